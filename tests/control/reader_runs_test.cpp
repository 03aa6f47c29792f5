// The input stages of a run (names, reader, unit conversion, end-of-run
// report): records that persist between two runs in one process, the curve
// file, an analysis type the file cannot be used with, and robustness: every
// cut of a fixture and a seeded set of mutated inputs end with status 0 or
// 42 to 44, the fatal message block and every file closed.
#include "control/run.h"
#include "base/status.h"
#include "control/unitconv.h"
#include "records/input.h"
#include "records/optional.h"
#include "test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string fixture(const char* name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/control/data/" + name);
}

// Runs the stages of a run up to the unit conversion, then the end-of-run
// report, as the run driver does, started as it starts a run: the streams
// forget the files an earlier run wrote, which (gone with their folder) may
// have left their inode numbers to this run's files.
int run(const std::string& input) {
  writenames(defaultnames());
  writetext("in.dat", input);
  int status = 0;
  stream_start_run();
  RDNAMES(status);
  if (status == 0) RDINPUT(status);
  if (status == 0) UNITCONV();
  ENDRUN(status);
  return status;
}

// The first stream still open after a run, or -1.
int openstream() {
  for (int lun = 0; lun < NLUN; ++lun)
    if (stream_is_open(lun)) return lun;
  return -1;
}

// The lines of a text with their line ends.
std::vector<std::string> splitlines(const std::string& t) {
  std::vector<std::string> out;
  size_t b = 0;
  while (b < t.size()) {
    size_t e = t.find('\n', b);
    e = e == std::string::npos ? t.size() : e + 1;
    out.push_back(t.substr(b, e - b));
    b = e;
  }
  return out;
}

} // namespace

TEST(ReaderRuns, FieldsOfAnAbsentSectionDoNotSurviveTheirRun) {
  TempDir tmp;
  // Section 19 and IRFOPT 3 with movements -1.0, 0.5.
  ASSERT_EQ(run(fixture("reader2d_en.inp")), 0) << readtext("f10.txt");
  EXPECT_EQ(SMVDAT.NSMV, 2);
  EXPECT_EQ(OPTIONS.RFMOVY, -1.0);
  // Neither in the second input.
  ASSERT_EQ(run(fixture("reader3d_si.inp")), 0) << readtext("f10.txt");
  EXPECT_EQ(SMVDAT.NSMV, 0);
  EXPECT_EQ(OPTIONS.RFMOVY, 1.0);
  EXPECT_EQ(OPTIONS.RFMOVZ, 1.0);
  EXPECT_EQ(PILECAP.ICPEQV, 0) << "no passive-resistance record in the second input";
}

TEST(ReaderRuns, CurveFileIsOpenedInEveryRun) {
  struct Case {
    const char* input;
    int mode;
    const char* why;
  } cases[] = {
      {"reader2d_en.inp", STR_TEXT, "ICRVUF 0: text"},
      {"reader3d_si.inp", STR_BINARY, "ICRVUF 1: binary sequential records"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    writenames(defaultnames());
    writetext("in.dat", fixture(c.input));
    int status = 0;
    stream_start_run();
    RDNAMES(status);
    RDINPUT(status);
    ASSERT_EQ(status, 0) << c.why;
    EXPECT_TRUE(stream_is_open(LUNCRV)) << c.why;
    EXPECT_EQ(stream_mode(LUNCRV), c.mode) << c.why;
    ENDRUN(status);
    EXPECT_TRUE(exists("f24.txt")) << "created: " << c.why;
    EXPECT_EQ(readtext("f24.txt"), "") << c.why;
  }
  // An existing curve file that the run opens and does not write is emptied
  // at the end of the run: an earlier run's curves never pass for this one's.
  for (const Case& c : cases) {
    TempDir tmp;
    writetext("f24.txt", "CURVES OF AN EARLIER RUN\n");
    EXPECT_EQ(run(fixture(c.input)), 0) << c.why;
    EXPECT_EQ(readtext("f24.txt"), "") << c.why;
  }
}

TEST(ReaderRuns, AnalysisTypeOtherThanTwoOrThreeIsReadThenRefused) {
  TempDir tmp;
  // The 2-D fixture with NDIM 4 and no arrangement rows: section 6 is its
  // header alone, section 7's header follows it.
  std::vector<std::string> l = splitlines(fixture("reader2d_en.inp"));
  ASSERT_EQ(l[3].substr(0, 4), "1 2 ");
  l[3].replace(0, 4, "1 4 ");
  ASSERT_EQ(l[72], "ARRANGEMENT OF PILE GROUPS\n");
  l.erase(l.begin() + 73, l.begin() + 83);
  std::string input;
  for (const auto& s : l)
    input += s;
  EXPECT_EQ(run(input), IRS_VALUE);
  const std::string rt = readtext("f10.txt");
  EXPECT_NE(rt.find("READING ARRANGEMENT OF PILE GROUPS" + std::string(54, ' ') +
                    "\n     READING PILE PROPERTIES"),
            std::string::npos)
      << rt;
  EXPECT_NE(rt.find("READING CURVE FILE OPTIONS"), std::string::npos) << "read to the end";
  EXPECT_NE(rt.find("NDIM MUST BE 2 OR 3"), std::string::npos) << rt;
  EXPECT_NE(rt.find(" VALUE: 4\n"), std::string::npos) << rt;
  EXPECT_EQ(openstream(), -1);
}

TEST(ReaderRuns, EveryCutOfAFixtureEndsCleanly) {
  for (const char* name : {"reader2d_en.inp", "reader3d_si.inp"}) {
    TempDir tmp;
    const std::vector<std::string> l = splitlines(fixture(name));
    std::string cut;
    for (size_t n = 0; n <= l.size(); ++n) {
      const int code = run(cut);
      const std::string rt = readtext("f10.txt");
      if (n == l.size()) {
        EXPECT_EQ(code, 0) << name << " whole file";
      } else {
        EXPECT_EQ(code, IRS_EOF) << name << " cut after line " << n;
        EXPECT_NE(rt.find("**** FATAL ERROR ****"), std::string::npos) << name << " " << n;
        EXPECT_NE(rt.find("THE INPUT DATA FILE ENDS EARLY"), std::string::npos) << name << " " << n;
      }
      EXPECT_EQ(openstream(), -1) << name << " cut after line " << n;
      EXPECT_EQ(readtext("in.dat"), cut) << "the input is never written";
      if (n < l.size()) cut += l[n];
    }
  }
}

TEST(ReaderRuns, MutatedInputsEndWithAnInputStatus) {
  // Replacement values for one token: letters, decimals and exponents in
  // integer positions, huge, negative and out-of-range counts, and the
  // free-format forms that keep or repeat values.
  const char* const repl[] = {"abc", "1.0",        "2.5",   "1e3", "999999", "-7",  "-1",
                              "0",   "2147483648", "1e999", "3*",  "/",      "'x'", "100000",
                              "NaN", "2*5",        "",      "101", "2501",   "26",  "-2147483648"};
  std::mt19937 rng(20260105u);
  int counts[4] = {0, 0, 0, 0};
  TempDir tmp;
  for (const char* name : {"reader2d_en.inp", "reader3d_si.inp"}) {
    const std::vector<std::string> l = splitlines(fixture(name));
    for (int trial = 0; trial < 200; ++trial) {
      std::vector<std::string> m = l;
      std::string& line = m[rng() % m.size()];
      // The blank-separated tokens of the line; one is replaced.
      std::vector<std::pair<size_t, size_t>> tok;
      for (size_t i = 0; i < line.size();) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\n'))
          ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\n')
          ++j;
        if (j > i) tok.push_back({i, j - i});
        i = j;
      }
      const std::string r = repl[rng() % (sizeof repl / sizeof repl[0])];
      if (tok.empty())
        line.insert(0, r);
      else {
        const auto [b, n] = tok[rng() % tok.size()];
        line.replace(b, n, r);
      }
      std::string input;
      for (const auto& s : m)
        input += s;
      const int code = run(input);
      const std::string what = std::string(name) + " trial " + std::to_string(trial) + ": [" +
                               line.substr(0, line.size() - 1) + "]";
      ASSERT_TRUE(code == 0 || code == IRS_EOF || code == IRS_VALUE || code == IRS_RANGE)
          << code << " " << what;
      counts[code == 0 ? 0 : code - 41]++;
      if (code != 0) {
        const std::string rt = readtext("f10.txt");
        EXPECT_NE(rt.find("**** FATAL ERROR ****"), std::string::npos) << what;
        EXPECT_NE(rt.find(" FIELD: "), std::string::npos) << what;
        EXPECT_NE(rt.find("* ERROR IN ANALYSIS *"), std::string::npos) << what;
      }
      EXPECT_EQ(openstream(), -1) << what;
      EXPECT_EQ(readtext("in.dat"), input) << what;
    }
  }
  // The mutations reach every outcome.
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(counts[k], 0) << "outcome " << k;
}

TEST(ReaderRuns, BundledExampleReadsWithoutError) {
  TempDir tmp;
  const std::string dir = std::string(TARNO_EXAMPLES) + "/group3d/";
  writetext("Names.dat", readtext(dir + "Names.dat"));
  writetext("group3d.inp", readtext(dir + "group3d.inp"));
  EXPECT_EQ(ITARNO(12), 0) << readtext("group3d.run");
  EXPECT_EQ(OPTIONS.NDIM, 3);
  EXPECT_EQ(ARRANGE.NG3, 4);
  EXPECT_EQ(LOADCASE.NLC, 2);
  EXPECT_EQ(LOADCOMB.NCOMB, 1);
  EXPECT_EQ(LAYERS.NLAYER, 2);
}

TEST(ReaderRuns, SmallestCompleteInput) {
  // Ten sections, every count 0: the input that whole-run tests can use when
  // they look at other stages.
  TempDir tmp;
  EXPECT_EQ(run(fixture("minimal.inp")), 0) << readtext("f10.txt");
  EXPECT_EQ(run(fixture("minimal.inp").substr(0, fixture("minimal.inp").size() - 2)), IRS_EOF)
      << "without its last count";
}
