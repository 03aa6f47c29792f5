// The loading of the printed p-y curves (TABLE N) and of the curve file in
// layered soil: a curve below the first layer starts its ultimate
// resistance at the equivalent depth of the layer top, which depends on the
// loading. Whole runs: the curves of a run whose cases are not analysed are
// those of a static (or cyclic) solve of the same loading, and after a
// cyclic case followed by a static one they are those of the static
// loading alone. The soft-clay curve of examples/group3x3 is checked
// against Matlock (1970) by hand. The curve file with factors estimated at
// every iteration is that of the last solve run alone.
#include "control/run.h"
#include "control/test_support.h"
#include "report/crv_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

void swap(std::string& s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
}

// examples/group3x3 (soft clay to 12 ft, a firmer soft clay to 25 ft, an
// elastic subgrade below; two static load cases and a static combination)
// with TABLE N asking for pile 5's curves at 15 ft (y 0.1, 0.5 and 1.0 in)
// and at 30 ft; with none, every case and the combination switched off.
std::string group3x3(bool analysed) {
  std::string s = readtext(std::string(TARNO_EXAMPLES) + "/group3x3/group3x3.inp");
  swap(s, "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0  IUNITS",
       "1 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0  IUNITS");
  swap(s, "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES",
       "P-Y CURVES TO PRINT\n2\n5 15.0\n3\n0.1 0.5 1.0\n5 30.0\n0\n"
       "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES");
  if (!analysed) {
    swap(s, "2 2 1.0 0 0 0 1 0 0         IPRINT", "2 2 1.0 0 0 0 1 1 0         IPRINT");
    swap(s, "2 2 1.0 0 0 0 1 0 0         IPRINT", "2 2 1.0 0 0 0 1 1 0         IPRINT");
    swap(s, "2 2 0 0 0 1 0 0             IPRINT", "2 2 0 0 0 1 1 0             IPRINT");
  }
  return s;
}

// One load case of the SI model: static (istat 1) or cyclic (0) with ncycl
// cycles, analysed or not.
struct SiCase {
  int istat, ncycl;
  bool analysed;
};

// SI, three dimensions: one vertical 0.6 m pipe pile 18 m long in soft clay
// to 3 m over sand (35 degrees, 10 kN/m3) to 25 m, 2000 kN down and 150 kN
// along Y; TABLE N asks for its curve at 8 m (y 0.01, 0.05 and 0.1 m), and
// the curve file cuts it into 3 increments. The load cases in order.
std::string simodel(const std::vector<SiCase>& cases) {
  std::string s = "PRINTED CURVES IN LAYERED SOIL: SOFT CLAY OVER SAND\n"
                  "SI UNITS, THREE-DIMENSIONAL\n"
                  "CONTROL OPTIONS\n"
                  "2 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 1 0\n"
                  "PILE CAP\n4 4 1 0 0 0\n"
                  "LOAD CASES\n" +
                  std::to_string(cases.size()) + " 0 1 1 0\n";
  int n = 0;
  for (const SiCase& c : cases) {
    s += std::to_string(++n) + " 0 0 " + std::to_string(c.istat) + " " + std::to_string(c.ncycl) +
         " 100 100\n0.0001 0.0001 0.25 0.01\nCASE\n1 0 0 0 0 0 0 0\n";
    s += c.analysed ? "2 2 1.0 0 0 0 1 0 0\n" : "2 2 1.0 0 0 0 1 1 0\n";
    s += "0\n25*1\n1\n2000 150 0 0 0 0 0 0 0\n0\n0\n";
  }
  s += "LOAD COMBINATIONS\n0 0 1 1 0\n"
       "DISTRIBUTED LOAD SETS\n0\n"
       "ARRANGEMENT\n1\n2 2 1 0 0 0 0 0 1 1\n0 0 1 1 1 1 1\n0 0 0 0 90 0 0\n"
       "PILE PROPERTIES\n1\n1 1\n18 18 1\n0 18 1\n"
       "CROSS SECTIONS\n1\n1 1 1 0\n'PIPE'\n600 580 0 0 0 0 0 0\n"
       "0 100000 5000000000 4000000000 0 250000 0 0 200000000 0 0\n0 0 10 1 0\nNONE\n"
       "SOIL LAYERS\n2\n1 1\n0 3\n2 9\n8 20 0 0 0 0.01 0.5 0 0\n8 25 0 0 0 0.01 0.5 0 0\n"
       "2 4\n3 25\n2 9\n10 0 35 0 0 0 0 0 0\n10 0 35 0 0 0 0 0 0\n"
       "P-Y CURVES TO PRINT\n1\n1 8\n3\n0.01 0.05 0.1\n"
       "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n"
       "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES\n1\n1\n"
       "MOMENT-CURVATURE DATA OF THE CROSS SECTIONS\n0\n"
       "CURVE FILE OPTIONS\n3 0 0\n";
  return s;
}

// The numbers that follow "EQ. DEPTH =" in TABLE N, in order.
std::vector<double> eqdepths(const std::string& tablen) {
  std::vector<double> v;
  for (size_t at = tablen.find("EQ. DEPTH ="); at != std::string::npos;
       at = tablen.find("EQ. DEPTH =", at + 1))
    v.push_back(std::stod(tablen.substr(at + 11, 8)));
  return v;
}

} // namespace

TEST(PrintedCurveLoading, TableNAndCurveFileAreThoseOfTheLoadingWhetherOrNotASolveRan) {
  struct Case {
    std::string input, reference;
    const char* why;
  } cases[] = {
      {group3x3(false), group3x3(true),
       "group3x3, nothing analysed: the curves of its last loading (the static combination); "
       "the firmer clay's curve at 15 ft started at its layer top (EQ. DEPTH 3.00 FT)"},
      {simodel({{1, 0, false}}), simodel({{1, 0, true}}),
       "soft clay over sand, static, not analysed: the sand's equivalent depth was 0 and "
       "its curves started at the layer top, in TABLE N and in the curve file"},
      {simodel({{0, 100, false}}), simodel({{0, 100, true}}),
       "the same under cyclic loading of 100 cycles"},
      {simodel({{0, 100, true}, {1, 0, true}}), simodel({{1, 0, true}}),
       "a cyclic case, then the static case that names the loading: the sand's equivalent "
       "depth was the cyclic case's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const CurveRun got = curve_run(c.input), want = curve_run(c.reference);
    ASSERT_EQ(want.status, 0) << want.runtime;
    EXPECT_EQ(got.status, 0) << got.runtime;
    ASSERT_FALSE(want.tablen.empty());
    EXPECT_TRUE(got.tablen == want.tablen) << "TABLE N, " << firstdiff(got.tablen, want.tablen);
    EXPECT_TRUE(got.curves == want.curves) << "curve file, " << firstdiff(got.curves, want.curves);
  }
}

TEST(PrintedCurveLoading, Group3x3FirmerClayAgainstMatlock) {
  // Matlock (1970), soft clay, static: Np = 3 + g x / c + J z / b (at most
  // 9), pu = Np c b, y50 = 2.5 E50 b, p = 0.5 pu (y / y50)^(1/3). Pile 5 at
  // X = 15 ft, 3 ft into the firmer clay (12 to 25 ft: c 900 to 1400
  // lb/ft2, E50 0.007 to 0.005, gamma 55 to 57 lb/ft3, over 50 to 52 lb/ft3
  // to 12 ft), b = 18 in, J = 0.5. The layer lies under a layer of the same
  // criterion, so its resistance depth is the depth itself, z = x = 15 ft:
  // c = 1015.38 lb/ft2, E50 = 0.0065385, mean gamma (12 x 51 + 3 x
  // 55.2308) / 15 = 51.846 lb/ft3, Np = 3 + 0.7659 + 5 = 8.7659, pu =
  // 1112.60 lb/in, y50 = 0.29423 in. Whether or not a solve ran.
  const double c = (900 + 500 * 3.0 / 13) / 144,
               g = (51 * 12 + (110 + 6.0 / 13) / 2 * 3) / 15 / 1728;
  const double e50 = 0.007 - 0.002 * 3.0 / 13, x = 180, b = 18;
  const double pu = std::min(3 + g * x / c + 0.5 * x / b, 9.0) * c * b, y50 = 2.5 * e50 * b;
  for (const bool analysed : {true, false}) {
    SCOPED_TRACE(analysed ? "analysed" : "nothing analysed");
    const CurveRun r = curve_run(group3x3(analysed));
    ASSERT_EQ(r.status, 0) << r.runtime;
    const std::vector<double> z = eqdepths(r.tablen);
    ASSERT_EQ(z.size(), 1u) << r.tablen; // the elastic subgrade at 30 ft prints none
    EXPECT_DOUBLE_EQ(z[0], 15.0);
    const std::vector<std::string> l = lines(r.tablen);
    size_t k = 0;
    while (k < l.size() && l[k].find("Y,IN") == std::string::npos)
      ++k;
    ASSERT_LT(k + 3, l.size());
    for (const double y : {0.1, 0.5, 1.0}) {
      const std::vector<double> v = line_numbers(l[++k]);
      ASSERT_EQ(v.size(), 2u) << l[k];
      EXPECT_NEAR(v[0], y, 1e-9);
      const double p = 0.5 * pu * std::pow(y / y50, 0.3333333432674408) / 1000; // kip/in
      EXPECT_NEAR(v[1], p, 6e-6) << l[k];
    }
  }
}

TEST(PrintedCurveLoading, CurveFileIsThatOfTheLastSolveAlone) {
  // examples/group3x3crv without its combination and with group reduction
  // factors estimated at every iteration (IRFOPT 1): the curve file takes
  // the factors of the last solve, so its two load cases (load case 1
  // along Y, load case 2 along Z) write the file of the last one run
  // alone, in either order, and the two orders write different files
  // (pile 3 takes 0.4839 after load case 2, 0.8024 after load case 1).
  std::string base = readtext(std::string(TARNO_EXAMPLES) + "/group3x3crv/group3x3crv.inp");
  swap(base, "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 1 0  IUNITS",
       "1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 1 0  IUNITS");
  const size_t c1 = base.find("1 0 0 1 0 100 100           LCCTL"),
               c2 = base.find("2 0 0 1 0 100 100           LCCTL"),
               cb = base.find("LOAD COMBINATIONS"), dl = base.find("DISTRIBUTED LOAD SETS");
  ASSERT_TRUE(c1 < c2 && c2 < cb && cb < dl && dl != std::string::npos);
  const std::string head = base.substr(0, c1), one = base.substr(c1 + 1, c2 - c1 - 1),
                    two = base.substr(c2 + 1, cb - c2 - 1),
                    tail = "LOAD COMBINATIONS\n0 0 1 1 0\n" + base.substr(dl);
  // The load cases given, numbered in order.
  auto run = [&](std::vector<std::string> cases) {
    std::string s = head;
    for (size_t n = 0; n < cases.size(); ++n)
      s += std::to_string(n + 1) + cases[n];
    if (cases.size() == 1)
      swap(s, "2 0 1 1 0                   NLC", "1 0 1 1 0                   NLC");
    const CurveRun r = curve_run(s + tail);
    EXPECT_EQ(r.status, 0) << r.runtime;
    return r.curves;
  };
  const std::string forward = run({one, two}), backward = run({two, one});
  const std::string alone1 = run({one}), alone2 = run({two});
  ASSERT_FALSE(forward.empty());
  EXPECT_TRUE(forward == alone2) << firstdiff(forward, alone2);
  EXPECT_TRUE(backward == alone1) << firstdiff(backward, alone1);
  EXPECT_TRUE(forward != backward) << "the two orders wrote the same file";
}

TEST(PrintedCurveLoading, UserCurvesThatStopShortWarnOnlyWhenASolveMeetsThem) {
  // group3x3crv with its first layer (X 0 to 12 ft) of user p-y curves
  // (code 5) whose last curve lies at X = 6 ft: a solve fails the piles
  // below it ("P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE"). With every
  // case and the combination switched off no solve runs: the curve file is
  // written (the nodes beside increments below that curve get none) and the
  // depths settled for it raise no such warning.
  std::string s = readtext(std::string(TARNO_EXAMPLES) + "/group3x3crv/group3x3crv.inp");
  swap(s, "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 1 0  IUNITS",
       "1 3 0 0 1 0 0 0 0 0 0 0 0 0 1 0 1 0 0 1 0  IUNITS");
  for (int p = 0; p < 9; ++p)
    swap(s, "2 2 1 0 0 0 0 0 1 1         G3INT", "2 2 1 -1 0 0 0 0 1 1        G3int");
  swap(s, "1 1                         LYID", "1 5                         LYID");
  swap(s, "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES",
       "USER P-Y CURVES\n1\n1 2\n0\n2\n100 0.1\n200 1\n6\n2\n200 0.1\n400 1\n"
       "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES");
  swap(s, "2 2 1.0 0 0 0 1 0 0         IPRINT", "2 2 1.0 0 0 0 1 1 0         IPRINT");
  swap(s, "2 2 1.0 0 0 0 1 0 0         IPRINT", "2 2 1.0 0 0 0 1 1 0         IPRINT");
  swap(s, "2 2 0 0 0 1 0 0             IPRINT", "2 2 0 0 0 1 1 0             IPRINT");
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", s);
  EXPECT_EQ(ITARNO(12), 0) << readtext("f10.txt");
  EXPECT_FALSE(readtext("f24.txt").empty());
  for (const char* file : {"f7.txt", "f10.txt"})
    EXPECT_EQ(readtext(file).find("P-Y CURVES DO NOT EXTEND"), std::string::npos) << file;
}
