// The curve file of whole runs: the two fixtures of tests/report/data, whose
// expected text files crvexpect.py computes from the curve rules by hand
// (soft clay after Matlock 1970, elastic subgrade, the unit t-z shapes and
// the tip curves, half-increment sums), written in the text form and, by
// the same run with ICRVUF 1, in the binary form read back independently.
#include "control/run.h"
#include "control/status.h"
#include "control/test_support.h"
#include "report/crv_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string data(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/report/data/" + name);
}

// The input with option 21 (ICRVUF) of its control record set to v.
std::string withform(std::string input, int v) {
  const size_t at = input.find("CONTROL OPTIONS\n");
  const size_t eol = input.find('\n', at + 16);
  std::string rec = input.substr(at + 16, eol - at - 16);
  rec.back() = static_cast<char>('0' + v);
  return input.replace(at + 16, eol - at - 16, rec);
}

// One whole run of input in a fresh directory; the curve file (record 24).
struct CrvRun {
  int status;
  std::string curves, runtime;
};
CrvRun wholerun(const std::string& input) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  CrvRun r;
  r.status = ITARNO(12);
  r.curves = readtext("f24.txt");
  r.runtime = readtext("f10.txt");
  return r;
}

// The first line where two texts differ, for the failure message.
std::string firstdiff(const std::string& a, const std::string& b) {
  const auto la = lines(a), lb = lines(b);
  for (size_t k = 0; k < std::max(la.size(), lb.size()); ++k) {
    const std::string x = k < la.size() ? la[k] : "<none>", y = k < lb.size() ? lb[k] : "<none>";
    if (x != y) return "line " + std::to_string(k + 1) + ":\n got  [" + x + "]\n want [" + y + "]";
  }
  return "same lines, different line ends";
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
       "2-D, English: drilled shafts, modified soft clay over soft clay with J, a user list of 5 "
       "deflections (9 points), no torsional block, the second row's axes from the stored PI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string want = data(c.expected);
    const CrvRun text = wholerun(withform(data(c.input), 0));
    ASSERT_EQ(text.status, 0) << text.runtime;
    EXPECT_EQ(text.curves, want) << firstdiff(text.curves, want);

    const CrvRun bin = wholerun(withform(data(c.input), 1));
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
    const CrvRun r = wholerun(input);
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
