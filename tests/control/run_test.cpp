// A whole run through the entry point: the driver's stages, "Names.dat", the
// opening of the files, the stop request, the report headers and the
// end-of-run report, as a host program sees them in the files.
#include "base/platform.h"
#include "control/run.h"
#include "base/status.h"
#include "test_support.h"
#include "textout/progress.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace {

void fixedclock(DateTime& dt) {
  dt = {2026, 1, 5, 9, 7, 3};
}

// Record r of the default "Names.dat" names this file.
std::string f(int r) {
  return "f" + std::to_string(r) + ".txt";
}

const std::string EQ73(73, '=');
const std::string DASH73(73, '-');

// The banner block, written by hand from its layout.
std::string bannerblock() {
  return "     " + EQ73 + "\n\n" + std::string(20, ' ') +
         "  TARNO for Windows, Version TEST 1.0    \n\n" + std::string(20, ' ') +
         "ANALYSIS OF A GROUP OF PILES JOINED BY A CAP\n" + std::string(20, ' ') +
         "UNDER AXIAL AND LATERAL LOADING\n\n     " + EQ73 + "\n\n\n";
}

std::string dateblock() {
  return "     " + DASH73 + "\n" + std::string(26, ' ') + "Time and Date of Analysis\n     " +
         DASH73 + "\n\n" + std::string(15, ' ') + "Date:  January 05, 2026     Time:  09:07:03\n";
}

std::string fileblock(const std::string& path) {
  return "     Path to file locations      : " + path +
         "\n"
         "     Name of input data file     : in.dat\n"
         "     Name of output echo file    : f6.txt\n"
         "     Name of output results file : f7.txt\n"
         "     Name of output summary file : f8.txt\n"
         "     Name of plot output file    : f9.txt\n"
         "     Name of runtime file        : f10.txt\n\n\n";
}

std::string summaryheading() {
  return "\n\n\n\n" + std::string(17, ' ') +
         "*****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\n";
}

// What the case loop writes at its start (the minimal input has no case to
// run): the computation banner and the first title line in 80 columns.
std::string title80() {
  std::string t = "SMALLEST COMPLETE INPUT: EVERY COUNT ZERO";
  t.resize(80, ' ');
  return t;
}
std::string computationblock() {
  return "\n\n\n\n" + std::string(17, ' ') + "*****     COMPUTATION RESULTS     *****\n\n\n\n" +
         "     " + title80() + "\n";
}

class RunTest : public ::testing::Test {
protected:
  void SetUp() override { set_clock(fixedclock); }
  void TearDown() override { set_clock(nullptr); }
  TempDir tmp;
};

} // namespace

TEST_F(RunTest, OnlyTwelveRunsAndNothingIsTouched) {
  for (int code : {0, 11, 13, -12}) {
    EXPECT_EQ(ITARNO(code), 1) << code;
  }
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST_F(RunTest, HeadersAreByteExactAndShareOneStamp) {
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  ASSERT_EQ(ITARNO(12), 0);
  const std::string res = readtext(f(7));
  EXPECT_EQ(res, bannerblock() + fileblock("") + dateblock() + computationblock());
  EXPECT_EQ(readtext(f(12)), bannerblock() + fileblock("") + dateblock() + " \n" +
                                 "** COMPUTATION RESULTS **\n" + title80() + "\n");
  const std::string head = bannerblock() + fileblock("") + dateblock();
  EXPECT_EQ(readtext(f(6)).substr(0, head.size()), head); // the input echo follows
  EXPECT_EQ(readtext(f(8)), bannerblock() + dateblock() + computationblock() + summaryheading());
  const std::string run = readtext(f(10));
  const std::string runhead = "\n          "
                              "  TARNO for Windows, Version TEST 1.0    \n\n";
  ASSERT_EQ(run.substr(0, runhead.size() + dateblock().size()), runhead + dateblock());
  auto l = lines(run);
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[l.size() - 4], "     ");
  EXPECT_EQ(l[l.size() - 3], "     ANALYSIS COMPLETED");
  EXPECT_EQ(l[l.size() - 2].substr(0, 24), "     Execution Time    :");
  EXPECT_EQ(l[l.size() - 1].substr(0, 24), "     Number Processors :");
  // The progress file holds only the latest message.
  EXPECT_EQ(readtext(f(13)), " - ANALYSIS STARTED\n");
}

TEST_F(RunTest, PathLineShowsTheDirectoryOfTheInput) {
  std::filesystem::create_directory("data");
  auto names = defaultnames("data/in.dat");
  writenames(names);
  writetext("data/in.dat", minimalinput());
  ASSERT_EQ(ITARNO(12), 0);
  EXPECT_EQ(readtext(f(7)), bannerblock() + fileblock("data/") + dateblock() + computationblock());
}

TEST_F(RunTest, StopRequestAtTheStartEndsTheRunWithFour) {
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  writetext(f(18), "1\n");
  ASSERT_EQ(ITARNO(12), IRS_STOP);
  auto run = lines(readtext(f(10)));
  ASSERT_EQ(run.size(), 4u); // no banner: the input stage never ran
  EXPECT_EQ(run[0], "     ");
  EXPECT_EQ(run[1], "      *** ANALYSIS STOPPED BY USER ***");
  EXPECT_EQ(run[2].substr(0, 24), "     Execution Time    :");
  EXPECT_EQ(run[3].substr(0, 24), "     Number Processors :");
  EXPECT_EQ(readtext(f(7)), "      \n      *** ANALYSIS STOPPED BY USER ***\n");
  EXPECT_EQ(readtext(f(8)), "      \n      *** ANALYSIS STOPPED BY USER ***\n" + summaryheading());
  EXPECT_EQ(readtext(f(18)), "1\n"); // the stop file is never written
}

TEST_F(RunTest, StopFileWithoutARequestLetsTheRunGoOn) {
  struct Case {
    const char* content; // nullptr: no stop file
    const char* why;
  } cases[] = {
      {nullptr, "a missing stop file is created empty"},  {"2\n", "only 1 is a stop request"},
      {"abc\n", "text that is not a number counts as 0"}, {"", "an empty file counts as 0"},
      {"1.5\n", "a real is not the integer 1"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(f(18));
    writenames(defaultnames());
    writetext("in.dat", minimalinput());
    if (c.content) writetext(f(18), c.content);
    EXPECT_EQ(ITARNO(12), 0) << c.why;
    ASSERT_TRUE(exists(f(18))) << c.why;
    EXPECT_EQ(readtext(f(18)), c.content ? c.content : "") << c.why;
  }
}

TEST_F(RunTest, NamesFileFaultsEndWithFortyThroughTheReport) {
  // No "Names.dat": nothing can be opened, the status still comes back.
  EXPECT_EQ(ITARNO(12), IRS_NAMES);
  auto names = defaultnames();
  names.resize(26);
  writenames(names);
  EXPECT_EQ(ITARNO(12), IRS_NAMES);
  EXPECT_FALSE(exists("in.dat"));
  EXPECT_FALSE(exists(f(10)));
}

TEST_F(RunTest, FileNamesLongerThan256BytesAreRefusedWithFortyBeforeAnyFileIsTouched) {
  // A name is taken whole up to 256 bytes; a longer one, cut there, would
  // name another file, so the run is refused before anything is opened.
  const std::string x252 = "sub/" + std::string(252, 'x'); // 256 bytes
  std::string e127;
  for (int k = 0; k < 127; ++k)
    e127 += "\xC3\xA9"; // 127 letters e-acute: 254 bytes
  struct Case {
    int rec;
    std::string name;
    std::string cut; // the file the name cut to 256 bytes would name
    int status;
    const char* why;
  } cases[] = {
      {6, x252, "", 0, "256 bytes are taken whole"},
      {6, x252 + "    ", "", 0, "trailing blanks are not part of the name"},
      {7, e127 + "/f7.txt", e127 + "/f", IRS_NAMES,
       "139 characters in 261 bytes: the results would go to the folder's file f"},
      {18, x252 + "Z", x252, IRS_NAMES, "a stop file cut to an existing file holding 1"},
      {6, x252 + "IGNORED", x252, IRS_NAMES, "an echo file cut to another name"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directory("sub");
    if (c.rec == 7) std::filesystem::create_directory(e127);
    if (!c.cut.empty()) writetext(c.cut, "1\n");
    auto names = defaultnames();
    names[c.rec - 1] = c.name;
    writenames(names);
    writetext("in.dat", minimalinput());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ITARNO(12), c.status) << c.why;
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.status == 0) {
      EXPECT_TRUE(exists(x252)) << c.why;
      continue;
    }
    // The file the cut name points at is neither written nor emptied, and
    // no file of the run is created.
    EXPECT_EQ(readtext(c.cut), "1\n") << c.why;
    for (int r = 6; r <= 27; ++r)
      EXPECT_FALSE(exists(f(r))) << c.why << ": record " << r;
    // The block goes to standard error, since no runtime file is open.
    const size_t n = trim_right(c.name).size();
    for (const std::string& line :
         {std::string(" **** FATAL ERROR ****\n"),
          " FILE Names.dat, LINE " + std::to_string(c.rec) +
              ": A FILE NAME LONGER THAN 256 BYTES\n",
          " RECORD " + std::to_string(c.rec) + " OF Names.dat\n",
          " NAME: " + std::string(trim_right(c.name)) + "\n",
          " LENGTH: " + std::to_string(n) + " BYTES; CUT TO 256 IT WOULD NAME ANOTHER FILE\n"})
      EXPECT_NE(err.find(line), std::string::npos) << c.why << ": " << line << "\n" << err;
  }
}

TEST_F(RunTest, FilesThatCannotBeOpenedOrWrittenGiveFortyOne) {
  struct Case {
    int rec;
    std::string name;
    const char* why;
  } cases[] = {
      {5, "nothere.dat", "a missing input data file is an error, not created"},
      {6, "in.dat", "an output naming the input data file would overwrite it"},
      {7, "Names.dat", "an output naming Names.dat would overwrite it"},
      {8, "f7.txt", "one file on two streams"},
      {9, "nodir/plot.txt", "a missing directory"},
      {6, "/dev/full", "a write failure is not a completed run"},
  };
  for (const Case& c : cases) {
    auto names = defaultnames();
    names[c.rec - 1] = c.name;
    writenames(names);
    writetext("in.dat", "INPUT\n");
    const std::string namesdat = readtext("Names.dat");
    EXPECT_EQ(ITARNO(12), IRS_FILE) << c.why;
    EXPECT_EQ(readtext("in.dat"), "INPUT\n") << c.why;
    EXPECT_EQ(readtext("Names.dat"), namesdat) << c.why;
    if (c.rec == 5) {
      EXPECT_FALSE(exists("nothere.dat")) << c.why;
    }
    // The runtime file names the file that failed.
    const std::string run = readtext(f(10));
    EXPECT_NE(run.find("**** FATAL ERROR ****"), std::string::npos) << c.why;
    EXPECT_NE(run.find("FILE: " + c.name), std::string::npos) << c.why;
    EXPECT_NE(run.find("* ERROR IN ANALYSIS *"), std::string::npos) << c.why;
  }
}

namespace {
int nested = -1;
void reenteringclock(DateTime& dt) {
  nested = ITARNO(12);
  dt = {2026, 1, 5, 9, 7, 3};
}
} // namespace

TEST_F(RunTest, ACallDuringARunIsRefusedWithFortyFive) {
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  set_clock(reenteringclock); // the date stamp is taken in the middle of a run
  EXPECT_EQ(ITARNO(12), 0);
  EXPECT_EQ(nested, IRS_BUSY);
}

TEST_F(RunTest, AnEarlierTemporarySummaryIsNotCopied) {
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  writetext(f(26), "OLD SUMMARY LINE\n");
  writetext(f(18), "1\n");
  ASSERT_EQ(ITARNO(12), IRS_STOP);
  EXPECT_EQ(readtext(f(8)).find("OLD SUMMARY"), std::string::npos);
}

TEST(Library, ExportsOnlyTheEntryPoint) {
  void* h = dlopen(TARNO_SHARED_LIB, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  using Entry = int (*)(int);
  auto entry = reinterpret_cast<Entry>(dlsym(h, "ITARNO"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(0), 1);
  EXPECT_EQ(dlsym(h, "RUNMAIN"), nullptr);
  dlclose(h);

  std::string cmd = std::string("nm -D --defined-only ") + TARNO_SHARED_LIB;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> syms;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) {
    std::string l(buf);
    while (!l.empty() && (l.back() == '\n' || l.back() == ' '))
      l.pop_back();
    syms.insert(l.substr(l.rfind(' ') + 1));
  }
  pclose(p);
  EXPECT_EQ(syms, std::set<std::string>{"ITARNO"});
}

TEST(Progress, FileHoldsOnlyTheLatestMessage) {
  TempDir tmp;
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  int status = 0;
  RDNAMES(status); // reads the names; the run's files are opened
  ASSERT_EQ(status, 0);
  write_progress_message({"- ANALYSIS FOR LOAD CASE ", 1, "/", 2});
  write_progress_message({"- ANALYSIS FOR LOAD CASE ", 2, "/", 2});
  EXPECT_EQ(readtext(f(13)), " - ANALYSIS FOR LOAD CASE  2 / 2\n");
  ENDRUN(status);
}
