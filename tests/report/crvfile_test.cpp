// The curve file of whole runs: the two fixtures of tests/report/data, whose
// expected text files crvexpect.py computes from the curve rules by hand
// (soft clay after Matlock 1970, elastic subgrade, the unit t-z shapes and
// the tip curves, half-increment sums), written in the text form and, by
// the same run with ICRVUF 1, in the binary form read back independently.
#include "control/run.h"
#include "base/status.h"
#include "control/test_support.h"
#include "report/crv_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <string>
#include <vector>

namespace {

std::string data(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/report/data/" + name);
}

// The input with option 21 (ICRVUF) of its control record set to v: the
// 21st value of the line, whatever note follows it.
std::string withform(std::string input, int v) {
  size_t p = input.find("CONTROL OPTIONS\n") + 16;
  for (int k = 1; k <= 21; ++k) {
    p = input.find_first_not_of(' ', p);
    if (k < 21) p = input.find(' ', p);
  }
  input[p] = static_cast<char>('0' + v);
  return input;
}

} // namespace

TEST(CurveFile, FixturesInTextAndBinaryForm) {
  struct Case {
    const char* input;
    const char* expected;
    const char* why;
  } cases[] = {
      {"crv3d_si.inp", "crv3d_si.crv.txt",
       "3-D, SI: two piles, 3 increments, soft clay over elastic subgrade, the second pile's "
       "first increment above the ground, a static case not analysed; the built-in deflections"},
      {"crv2d_en.inp", "crv2d_en.crv.txt",
       "2-D, English: drilled shafts, modified soft clay over soft clay with J (its curves from "
       "the equivalent depth of its top, settled although the case is not analysed), a user "
       "list of 6 deflections from 0 (11 points, the origin among them), no torsional block, "
       "the second row's axes from the stored PI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string want = data(c.expected);
    const CurveRun text = curve_run(withform(data(c.input), 0));
    ASSERT_EQ(text.status, 0) << text.runtime;
    EXPECT_EQ(text.curves, want) << firstdiff(text.curves, want);

    const CurveRun bin = curve_run(withform(data(c.input), 1));
    ASSERT_EQ(bin.status, 0) << bin.runtime;
    // The header record: 12 data bytes framed by two counts of 12.
    ASSERT_GE(bin.curves.size(), 20u);
    EXPECT_EQ(bin.curves.substr(0, 4), std::string("\x0c\0\0\0", 4));
    EXPECT_EQ(bin.curves.substr(16, 4), std::string("\x0c\0\0\0", 4));
    const std::string decoded = crvbintotext(bin.curves);
    EXPECT_EQ(decoded, want) << firstdiff(decoded, want);
  }
}

TEST(CurveFile, IncrementCountBelowOneIsRefusedAtInput) {
  // L / 0 would put every node of the curve file at X0 + 0 x inf = NaN.
  for (const char* n : {"0", "-2"}) {
    std::string input = data("crv3d_si.inp");
    const std::string opts = "CURVE FILE OPTIONS\n3 0 0\n";
    ASSERT_NE(input.find(opts), std::string::npos);
    input.replace(input.find(opts), opts.size(),
                  "CURVE FILE OPTIONS\n" + std::string(n) + " 0 0\n");
    const CurveRun r = curve_run(input);
    EXPECT_EQ(r.status, IRS_VALUE) << n;
    EXPECT_NE(r.runtime.find("SECTION 20, FIELD CRVNINC: THE NUMBER OF INCREMENTS MUST BE AT "
                             "LEAST 1"),
              std::string::npos)
        << r.runtime;
    EXPECT_NE(r.runtime.find(" VALUE: " + std::string(n) + "\n"), std::string::npos) << n;
    EXPECT_NE(r.runtime.find("AN INPUT VALUE CANNOT BE READ OR USED"), std::string::npos) << n;
    EXPECT_EQ(r.curves, "") << "nothing analysed, nothing written: " << n;
  }
}

TEST(CurveFile, DeflectionCountAboveThePointTableIsRefusedAtInput) {
  // The curve-point table holds 25 deflections: a user list of 26 ends the
  // run with status 44 and a block naming the field, before any analysis.
  std::string input = data("crv2d_en.inp");
  const std::string opts = "CURVE FILE OPTIONS\n2 1 0\n6\n";
  ASSERT_NE(input.find(opts), std::string::npos);
  std::string list = "CURVE FILE OPTIONS\n2 1 0\n26\n";
  for (int k = 1; k <= 26; ++k)
    list += std::to_string(0.01 * (k - 1)) + "\n";
  input = input.substr(0, input.find(opts)) + list;
  const CurveRun r = curve_run(input);
  EXPECT_EQ(r.status, IRS_RANGE);
  EXPECT_NE(r.runtime.find("FIELD: CRVNY"), std::string::npos) << r.runtime;
  EXPECT_NE(r.runtime.find("VALUE: 26"), std::string::npos) << r.runtime;
  EXPECT_NE(r.runtime.find("ALLOWED: 0 TO 25"), std::string::npos) << r.runtime;
  EXPECT_EQ(r.curves, "") << "nothing analysed, nothing written";
}

TEST(CurveFile, DeflectionListNotRisingFromZeroIsRefusedAtInput) {
  // The p-y block writes each curve as the mirror of the y list from its
  // second value and then the list: a list that does not start at 0 loses
  // the mirror of its first point and the origin (0.02 first gave 9 points
  // from -1.5 to -0.1 and then 0.02 up), and the half-increment curves are
  // added by interpolation on a rising list. Such a list ends the run with
  // status 43 and a block naming the value, before any analysis.
  struct Case {
    const char* list; // the CRVNY record and the deflections
    int status;
    const char* field;
    const char* text;
    const char* why;
  } cases[] = {
      {"4\n0.02\n0.1\n0.3\n0.6", IRS_VALUE, "CRVY(1)", "0.02",
       "no 0 first: the curves lost -0.02 and the origin"},
      {"4\n0\n0.1\n0.1\n0.6", IRS_VALUE, "CRVY(3)", "0.1", "two equal deflections"},
      {"4\n0\n0.3\n0.1\n0.6", IRS_VALUE, "CRVY(3)", "0.1", "a deflection below the one before"},
      {"2\n0\n-0.1", IRS_VALUE, "CRVY(2)", "-0.1", "a list falling from 0"},
      {"1\n0", 0, nullptr, nullptr, "the origin alone is a list that starts at 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string input = data("crv2d_en.inp");
    const std::string opts = "CURVE FILE OPTIONS\n2 1 0\n";
    ASSERT_NE(input.find(opts), std::string::npos);
    input = input.substr(0, input.find(opts) + opts.size()) + c.list + "\n";
    const CurveRun r = curve_run(input);
    EXPECT_EQ(r.status, c.status) << r.runtime;
    if (c.status == 0) continue;
    EXPECT_NE(r.runtime.find(" FIELD: " + std::string(c.field) + "\n"), std::string::npos)
        << r.runtime;
    EXPECT_NE(r.runtime.find(" TEXT READ: " + std::string(c.text) + "\n"), std::string::npos)
        << r.runtime;
    EXPECT_NE(r.runtime.find("(THE LIST STARTS AT 0 AND RISES)"), std::string::npos) << r.runtime;
    EXPECT_EQ(r.curves, "") << "nothing analysed, nothing written";
  }
  // The z list is stored and used by no block: it is read as given.
  std::string input = data("crv2d_en.inp");
  const std::string opts = "CURVE FILE OPTIONS\n2 1 0\n";
  input.replace(input.find(opts), opts.size(), "CURVE FILE OPTIONS\n2 1 1\n");
  input += "2\n0.5\n0.1\n";
  const CurveRun r = curve_run(input);
  EXPECT_EQ(r.status, 0) << r.runtime;
}

TEST(CurveFile, WrittenAfterAFailedPrintedCurve) {
  // The elastic layer of the 3-D fixture becomes silt without friction
  // angle and a p-y curve is asked in it (TABLE N): its criterion fails
  // (status 29, the slope test of the layer's first node) when the pile's
  // equivalent depths are settled for the printed curves, as a solve of
  // the pile would fail. The curve file is still written: section and p-y
  // blocks complete, and each axial and torsional block ends at its first
  // soil lookup.
  std::string input = data("crv3d_si.inp");
  auto swap = [&](const std::string& from, const std::string& to) {
    ASSERT_NE(input.find(from), std::string::npos) << from;
    input.replace(input.find(from), from.size(), to);
  };
  swap("2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 0", "2 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 1 0");
  swap("2 12\n6 12\n2 9\n8 100 0 20000 0 0.005 0 50 2000\n8 100 0 20000 0 0.005 0 50 2000\n",
       "2 7\n6 12\n2 9\n8 0 0 0 0 0.005 0 50 2000\n8 0 0 0 0 0.005 0 50 2000\n");
  swap("PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES",
       "P-Y CURVES TO PRINT\n1\n1 7.5\n0\nPILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES");
  const CurveRun r = curve_run(input);
  EXPECT_EQ(r.status, 29);
  const std::vector<std::string> l = lines(r.curves);
  auto at = [&](const std::string& s) {
    for (size_t k = 0; k < l.size(); ++k)
      if (l[k] == s) return k;
    return l.size();
  };
  // Pile 1: 4 nodes of 2 + 33 records in its p-y block; its head lies 1 m
  // above the ground, so node 1 has a curve and the lookup ends the block.
  const size_t py1 = at("         1         4         1"),
               tz1 = at("         1         4         2");
  ASSERT_LT(tz1, l.size());
  EXPECT_EQ(tz1 - py1, 1u + 4 * 35);
  const std::vector<std::string> pile1 = {
      "         1         4         2", "         1    0.0000", "         1        19",
      "         1         4         3", "         1    0.0000", "         1        19",
      "         2         3         0"};
  EXPECT_EQ(std::vector<std::string>(l.begin() + tz1, l.begin() + tz1 + 7), pile1);
  // Pile 2: node 1's increment lies above the ground (no lookup), node 2's
  // lookup ends the block.
  const size_t tz2 = at("         2         4         2");
  ASSERT_LE(tz2 + 10, l.size());
  const std::vector<std::string> pile2 = {
      "         2         4         2", "         1    0.0000",
      "         0         0",           "         2    3.0000",
      "         1        19",           "         2         4         3",
      "         1    0.0000",           "         0         0",
      "         2    3.0000",           "         1        19"};
  EXPECT_EQ(std::vector<std::string>(l.begin() + tz2, l.end()), pile2);
}

TEST(CurveFile, WriteFailureIsStatusFortyOneAndTheOtherReportsComplete) {
  TempDir tmp;
  auto names = defaultnames("in.dat");
  // Record 24 names a regular file (a device is refused when the files are
  // opened); a file-size limit of 20000 bytes makes its writes fail: the
  // curve file of this input is the only report that grows past it.
  names[23] = "curves.txt";
  writenames(names);
  writetext("in.dat", withform(data("crv3d_si.inp"), 0));
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 20000;
  auto* oldsig = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int rc = ITARNO(12);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldsig);
  EXPECT_EQ(rc, IRS_FILE);
  const std::string run = readtext("f10.txt");
  EXPECT_NE(run.find(" A FILE CANNOT BE WRITTEN\n FILE: curves.txt\n RECORD 24 OF Names.dat\n"),
            std::string::npos)
      << run;
  EXPECT_NE(run.find("A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN"), std::string::npos);
  EXPECT_NE(run.find("Execution Time"), std::string::npos) << "the runtime file is closed normally";
  EXPECT_NE(readtext("f6.txt").find("* TABLE F *"), std::string::npos) << "the echo is complete";
  EXPECT_NE(readtext("f8.txt").find("SUMMARY FOR LOAD CASES AND COMBINATIONS"), std::string::npos)
      << "the summary is completed at the end";
}

TEST(CurveFile, ExampleWritesTheSameRecordsInBothForms) {
  // examples/group3x3crv: group3x3 with the curve file (its text form is
  // pinned with the example's reports and was checked against crvexpect.py).
  const std::string dir = std::string(TARNO_EXAMPLES) + "/group3x3crv/";
  std::string forms[2];
  for (int form : {0, 1}) {
    TempDir tmp;
    writetext("Names.dat", readtext(dir + "Names.dat"));
    writetext("group3x3crv.inp", withform(readtext(dir + "group3x3crv.inp"), form));
    ASSERT_EQ(ITARNO(12), 0) << readtext("group3x3crv.run");
    forms[form] = readtext("group3x3crv.crv");
  }
  ASSERT_FALSE(forms[0].empty());
  EXPECT_EQ(forms[0].substr(0, 31), "         9         3         1\n");
  const std::string decoded = crvbintotext(forms[1]);
  EXPECT_EQ(decoded, forms[0]) << firstdiff(decoded, forms[0]);
}
