// What a run leaves in a folder where an earlier run left its files: every
// output or working file of "Names.dat" that this run did not write is empty
// after the run, so that the host program and the engineer never take an
// earlier run's curve file, plot file or trace for this run's; the files it
// wrote hold what a run in a fresh folder writes; the files it reads keep
// their bytes, whatever record names them. Whole runs through ITARNO, each in
// a folder of its own inside the test's scratch folder.
#include "base/status.h"
#include "control/run.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string OLD = "TEXT THAT AN EARLIER RUN LEFT IN THIS FILE\n";

// Record r of the default "Names.dat" names this file.
std::string f(int r) {
  return "f" + std::to_string(r) + ".txt";
}

// Whether record r names an output or working file of the run: neither the
// input data file, the progress file, the stop file nor the
// moment-curvature report.
bool outputrecord(int r) {
  return r >= 6 && r <= 26 && r != 13 && r != 18;
}

// Runs a whole analysis in the folder dir (made when missing) and returns
// its status; the current folder is the test's scratch folder again after.
class InFolder {
public:
  explicit InFolder(const std::string& dir) : home_(fs::current_path()) {
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  ~InFolder() { fs::current_path(home_); }

private:
  fs::path home_;
};

// The 27 records of the example's "Names.dat".
std::vector<std::string> examplenames(const std::string& example) {
  std::vector<std::string> r =
      lines(readtext(std::string(TARNO_EXAMPLES) + "/" + example + "/Names.dat"));
  r.resize(27);
  return r;
}

// Puts the example's input and a "Names.dat" (its own, or names) into dir.
void setupexample(const std::string& dir, const std::string& example,
                  const std::vector<std::string>& names) {
  InFolder in(dir);
  fs::copy_file(std::string(TARNO_EXAMPLES) + "/" + example + "/" + example + ".inp",
                example + ".inp");
  writenames(names);
}

int runin(const std::string& dir) {
  InFolder in(dir);
  return ITARNO(12);
}

// A file's text with the lines that change from run to run masked.
std::string masked(const std::string& path) {
  std::string out;
  for (const std::string& l : lines(readtext(path)))
    out += (masked_report_line(l) ? std::string("(masked)") : l) + "\n";
  return out;
}

bool isempty(const std::string& path) {
  return fs::exists(path) && fs::file_size(path) == 0;
}

} // namespace

TEST(EarlierOutputs, AreEmptiedUnlessTheRunWritesThem) {
  // The 3 x 3 example writes its reports, the generated curves (plot,
  // transfer curve report, axial load profile) and its working files, but
  // neither the curve file nor the files of a cap stiffness estimation.
  // Run once in a fresh folder, once in a folder where every output file of
  // "Names.dat" but the point results file holds an earlier run's text.
  const std::vector<std::string> names = examplenames("group3x3");
  setupexample("fresh", "group3x3", names);
  setupexample("used", "group3x3", names);
  for (int r = 6; r <= 26; ++r)
    if (r != 16) writetext("used/" + names[r - 1], OLD);
  writetext("used/" + names[17], "0\n"); // a stop file without a request
  ASSERT_EQ(runin("fresh"), 0);
  ASSERT_EQ(runin("used"), 0);

  int emptied = 0;
  for (int r = 6; r <= 26; ++r) {
    const std::string fresh = "fresh/" + names[r - 1];
    const std::string used = "used/" + names[r - 1];
    const std::string what = "record " + std::to_string(r) + ", " + names[r - 1];
    if (r == 18) {
      EXPECT_EQ(readtext(used), "0\n") << what << ": the stop file is never written";
    } else if (!fs::exists(fresh)) {
      // A name that a run in a fresh folder does not create stays missing.
      EXPECT_EQ(fs::exists(used), r != 16) << what;
      if (r != 16) {
        EXPECT_TRUE(isempty(used)) << what;
      }
    } else if (fs::file_size(fresh) == 0) {
      EXPECT_TRUE(isempty(used)) << what << ": an earlier run's text stays\n"
                                 << readtext(used).substr(0, 200);
      ++emptied;
    } else {
      EXPECT_EQ(masked(used), masked(fresh)) << what;
    }
  }
  // The curve file, the stiffness matrix and stiffness trace files at least.
  for (int r : {24, 20, 25})
    EXPECT_TRUE(isempty("used/" + names[r - 1])) << names[r - 1];
  EXPECT_GE(emptied, 3);
  EXPECT_FALSE(fs::exists("used/" + names[15])) << "the point results file was created";
}

TEST(EarlierOutputs, AnOutputNamedForAFileTheRunReadsIsRefused) {
  // An output record that names a file the run reads (or the progress
  // file, which the host reads) would write over it, at the start or late in
  // the run: the run ends with 41 before any file is opened, that file keeps
  // its bytes, and an earlier stiffness trace (record 25) is emptied. The
  // message names both records, in the runtime file, or on standard error
  // when the runtime file's own record is the one at fault.
  struct Case {
    int rec;
    std::string name;
    int other; // the record named again, 0 for "Names.dat"
    const char* why;
  } cases[] = {
      {6, "in.dat", 5, "the output echo file naming the input data file"},
      {24, "./in.dat", 5, "the curve file naming the input by another path"},
      {20, "in.dat", 5, "the stiffness matrix file, opened by the case loop"},
      {9, f(18), 18,
       "the plot output file, open all the run and never written, naming the stop file"},
      {15, f(18), 18, "the flexibility points file, never opened, naming the stop file"},
      {7, f(13), 13, "the results file naming the progress file"},
      {21, "Names.dat", 0, "the pile warnings file, never opened, naming Names.dat"},
      {23, f(27), 27, "the axial load profile file naming the moment-curvature report"},
      {16, f(27), 27, "the point results file, never opened, naming the moment-curvature report"},
      {10, "in.dat", 5, "the runtime file naming the input: the message goes to standard error"},
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string dir = "case" + std::to_string(++k);
    std::string guarded, namesdat;
    {
      InFolder in(dir);
      auto names = defaultnames();
      names[c.rec - 1] = c.name;
      writenames(names);
      writetext("in.dat", minimalinput());
      writetext(f(18), "0\n");
      writetext(f(27), "A MOMENT-CURVATURE REPORT MADE OUTSIDE\n");
      writetext(f(25), OLD);
      guarded = readtext(c.name);
      namesdat = readtext("Names.dat");
    }
    EXPECT_EQ(runin(dir), IRS_FILE) << c.why;
    InFolder in(dir);
    EXPECT_EQ(readtext(c.name), guarded) << c.why;
    EXPECT_EQ(readtext("Names.dat"), namesdat) << c.why;
    EXPECT_TRUE(isempty(f(25))) << c.why << ": the earlier stiffness trace stays";
    if (c.rec == 10) continue;
    const std::string run = readtext(f(10));
    EXPECT_NE(run.find("RECORD " + std::to_string(c.rec) + " OF Names.dat"), std::string::npos)
        << c.why << "\n"
        << run;
    const std::string again =
        c.other == 0 ? "REASON: IT IS Names.dat"
                     : "RECORD " + std::to_string(c.other) + " OF Names.dat NAMES THE SAME FILE";
    EXPECT_NE(run.find(again), std::string::npos) << c.why << "\n" << run;
  }
}

TEST(EarlierOutputs, TwoRecordsOfOneFileAreOneFile) {
  // A file that the run writes through one record is never emptied because
  // another record that names it is not written; a file that neither of its
  // records writes is emptied.
  struct Case {
    std::vector<int> recs; // records naming the file
    std::string name;      // the file they name ("" the example's own)
    std::string reference; // the file of a run with distinct names ("" empty)
    const char* why;
  } cases[] = {
      {{15, 16}, "old.txt", "", "two records of cap stiffness points, never opened"},
      {{16, 7}, "", "group3x3.out", "the results file as the point results file too"},
      {{15, 17},
       "",
       "group3x3.scr",
       "the pile results scratch file, written, closed and read "
       "back, as the flexibility points file too"},
      {{16, 9}, "", "group3x3.plt", "the plot output file, written, as the point results file too"},
  };
  const std::vector<std::string> names = examplenames("group3x3");
  setupexample("reference", "group3x3", names);
  ASSERT_EQ(runin("reference"), 0);
  int k = 0;
  for (const Case& c : cases) {
    const std::string dir = "case" + std::to_string(++k);
    const std::string name = c.name.empty() ? c.reference : c.name;
    auto own = names;
    for (int r : c.recs)
      own[r - 1] = name;
    setupexample(dir, "group3x3", own);
    writetext(dir + "/" + name, OLD);
    ASSERT_EQ(runin(dir), 0) << c.why;
    if (c.reference.empty()) {
      EXPECT_TRUE(isempty(dir + "/" + name)) << c.why;
    } else {
      ASSERT_GT(fs::file_size("reference/" + c.reference), 0u) << c.why;
      EXPECT_EQ(masked(dir + "/" + name), masked("reference/" + c.reference)) << c.why;
    }
  }
}

TEST(EarlierOutputs, ARunThatEndsEarlyEmptiesWhatItDidNotWrite) {
  // A run that ends before its load cases leaves its reports as far as they
  // got and every other output empty, once it has read "Names.dat"; a run
  // without the names touches nothing.
  struct Case {
    int status;
    int rec;          // a record given another name, 0 none
    std::string name; // that name
    const char* why;
  } cases[] = {
      {IRS_VALUE, 0, "", "a value of the control options that is not a number"},
      {IRS_STOP, 0, "", "a stop request before the input is read"},
      {IRS_FILE, 9, "nodir/plot.txt", "a plot output file in a folder that does not exist"},
      {IRS_FILE, 7, "sub", "a folder as the output results file, refused before any opening"},
      {IRS_NAMES, 0, "", "a Names.dat of 26 records: no name is known"},
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string dir = "case" + std::to_string(++k);
    InFolder in(dir);
    fs::create_directory("sub");
    auto names = defaultnames();
    if (c.rec > 0) names[c.rec - 1] = c.name;
    if (c.status == IRS_NAMES) names.resize(26);
    writenames(names);
    std::string input = minimalinput();
    if (c.status == IRS_VALUE) input.replace(input.find("\n1 3 ") + 1, 1, "X");
    writetext("in.dat", input);
    for (int r = 6; r <= 26; ++r)
      if (outputrecord(r) && r != 15) writetext(f(r), OLD);
    writetext(f(18), c.status == IRS_STOP ? "1\n" : "0\n");
    ASSERT_EQ(ITARNO(12), c.status) << c.why;

    EXPECT_EQ(readtext(f(18)), c.status == IRS_STOP ? "1\n" : "0\n") << c.why;
    EXPECT_FALSE(fs::exists(f(15))) << c.why << ": a missing file was created";
    for (int r = 6; r <= 26; ++r) {
      if (!outputrecord(r) || r == 15 || r == c.rec) continue;
      const std::string text = readtext(f(r));
      const std::string what = std::string(c.why) + ", " + f(r);
      if (c.status == IRS_NAMES) {
        EXPECT_EQ(text, OLD) << what << ": a run without names touched it";
      } else {
        EXPECT_EQ(text.find(OLD), std::string::npos) << what << ": an earlier run's text stays";
      }
    }
    if (c.status == IRS_NAMES) continue;
    // What the run wrote: its fatal message or the stop, in the runtime file.
    const std::string run = readtext(f(10));
    EXPECT_NE(run.find(c.status == IRS_STOP ? "ANALYSIS STOPPED BY USER" : "* ERROR IN ANALYSIS *"),
              std::string::npos)
        << c.why << "\n"
        << run;
    // Reports that the run never reached are empty.
    for (int r : {9, 14, 20, 23, 24, 25})
      if (r != c.rec) {
        EXPECT_TRUE(isempty(f(r))) << c.why << ", " << f(r);
      }
  }
}

TEST(EarlierOutputs, ThePileWarningsFileHoldsTheLastEvaluationOnly) {
  // group3x3 with 9,000 kip along Y in load case 1, whose piles then fail
  // in bearing, and a combination of load case 2 alone (case 1 taken 0
  // times), whose piles do not: the pile warnings file, written anew at
  // every iteration, holds nothing after the last solve, not load case 1's
  // records; the results file keeps case 1's warning.
  const std::vector<std::string> names = examplenames("group3x3");
  setupexample("run", "group3x3", names);
  const std::string inp = "run/group3x3.inp";
  std::string text = readtext(inp);
  for (auto [from, to] : {std::pair<std::string, std::string>{"\n900000 60000 0 0 0 0 0 0 0 ",
                                                              "\n900000 9000000 0 0 0 0 0 0 0 "},
                          {"\n1 1.0 ", "\n1 0.0 "}}) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  writetext(inp, text);
  ASSERT_EQ(runin("run"), 0);
  const std::string out = readtext("run/" + names[6]);
  EXPECT_NE(out.find("SOME PILES MAY FAIL IN BEARING!"), std::string::npos);
  EXPECT_TRUE(isempty("run/" + names[20])) << readtext("run/" + names[20]).substr(0, 300);
}
