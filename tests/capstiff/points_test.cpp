// The points of a load case through whole runs of small linear elastic
// groups (10 increments a pile): the flexibility points with their solves,
// point tables and the stiffness from them; a degree of freedom without
// load; the load points on the total applied load; the target-deflection
// search, its pair table and its end; a rotation target in two dimensions;
// and the input that the estimation refuses.
#include "capstiff/estimation_support.h"
#include "control/test_support.h"
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"

#include "base/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

std::vector<std::string> starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines(text))
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// Four vertical and battered piles on elastic-subgrade springs with straight
// axial and torsional curves.
std::string group3(const std::vector<EstCase>& cases) {
  GroupInput g;
  g.title = "POINT LOOP FIXTURE";
  g.piles = {PileRow{-5, -4}, PileRow{5, -4}, PileRow{5, 4, 0, 80}, PileRow{-5, 4, 120, 75, 30}};
  g.length = 40;
  g.ninc = 10;
  LayerRow l;
  l.code = 12, l.c = 0, l.k = 1500;
  g.layers = {l};
  g.lscurve = {{-1e6, -1.0}, {0, 0}, {1e6, 1.0}};
  return withcases(groupinput(g), cases);
}

std::string group2(const std::vector<EstCase>& cases) {
  Group2 g;
  g.title = "POINT LOOP FIXTURE 2-D";
  Row2 a, b;
  a.y = -4, a.nopile = 2;
  b.y = 4, b.batter = 10;
  g.rows = {a, b};
  g.length = 40;
  g.ninc = 10;
  LayerRow l;
  l.code = 12, l.c = 0, l.k = 1500;
  g.layers = {l};
  g.lscurves = {{{-1e6, -1.0}, {0, 0}, {1e6, 1.0}}};
  return withcases(group2input(g), cases);
}

EstCase loaded(int ifstif, std::vector<double> fs) {
  EstCase c;
  c.cl = {10.0, 6.0, 800.0, -4.0, -600.0, 400.0};
  c.ifstif = ifstif;
  c.fs = std::move(fs);
  return c;
}

// The foundation-stiffness values of load points: levels, then the trailer.
std::vector<double> trailer(std::vector<double> levels, const std::vector<double>& t) {
  for (double v : t)
    levels.push_back(v);
  return levels;
}

} // namespace

// IFSTIF 5 in three dimensions with three levels: seven points, the first
// six with three solves each of the load of their degree of freedom alone,
// their tables, the stiffness from the flexibility points, the total load.
TEST(Points, FlexibilityCaseInThreeDimensions) {
  TempDir dir;
  ASSERT_EQ(wholerun(group3({loaded(5, {0.25, 0.5, 1.0})})), 0) << readtext("f10.txt");
  std::vector<std::string> sta = {"COMPUTATION RESULTS", lines(readtext("f11.txt"))[1],
                                  "LOAD CASES RESULTS ", "LOAD CASE :     1"};
  for (int j = 1; j <= 6; ++j)
    for (int l = 1; l <= 3; ++l) {
      std::ostringstream s;
      s << "      DOF :     " << j << " POINT :     " << l;
      sta.push_back(s.str());
      sta.push_back("    1 ANALYSIS COMPLETED");
    }
  sta.push_back("      ANALYSIS DUE TO TOTAL LOAD");
  sta.push_back("    1 ANALYSIS COMPLETED");
  EXPECT_EQ(lines(readtext("f11.txt")), sta);

  const std::string res = readtext("f7.txt");
  EXPECT_EQ(count(res, "     * PILE CAP FLEXIBILITY ESTIMATION *\n"), 1u);
  for (const char* h : {"     DOF   : 1 (FORCE X)", "     DOF   : 3 (FORCE Z)",
                        "     DOF   : 6 (MOMENT Z)", "     * ANALYSIS DUE TO TOTAL LOAD *"})
    EXPECT_EQ(count(res, std::string("\n") + h + "\n"), 1u) << h;
  EXPECT_EQ(count(res, "NO CONVERGENCE ON PILE CAP"), 0u);
  EXPECT_EQ(count(res, "* TABLE L *"), 1u) << "the total load only";
  EXPECT_LT(res.find("* PILE CAP STIFFNESS ESTIMATION *"), res.find("* TABLE L *"));
  // Three levels, one matrix each; the point tables of six points.
  const std::string cmp = readtext("f12.txt");
  EXPECT_EQ(compactmatrices(cmp, 6).size(), 3u);
  EXPECT_EQ(count(readtext("f8.txt"), "S66"), 1u) << "the flexibility table of point 6";
  // The flexibility points file holds 6 x 3 records; the point results file
  // the two records per level of the last point.
  EXPECT_EQ(lines(readtext("f15.txt")).size(), 18u);
  EXPECT_EQ(lines(readtext("f16.txt")).size(), 6u);
  EXPECT_EQ(starting(readtext("f10.txt"), "     DOF :").size(), 18u);
}

// A degree of freedom without applied force (Z): no solve, the skip lines
// and status records, unit records, and the stiffness printed as 1.0 with
// the warning naming K33 at every level.
TEST(Points, ADegreeOfFreedomWithoutLoadIsSkipped) {
  TempDir dir;
  EstCase c = loaded(5, {0.5, 1.0});
  c.cl[3] = 0.0; // Z
  ASSERT_EQ(wholerun(group3({c})), 0) << readtext("f10.txt");
  const std::string sta = readtext("f11.txt");
  EXPECT_EQ(count(sta, "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"), 2u);
  EXPECT_EQ(count(sta, "      DOF :     3 POINT :     1\n"), 1u);
  EXPECT_EQ(count(sta, "    1 ANALYSIS COMPLETED\n"), 5u * 2 + 1);
  const std::string res = readtext("f7.txt");
  EXPECT_EQ(count(res, "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO\n"), 1u);
  EXPECT_EQ(count(res, "     WARNING : STIFFNESS VALUES FOR COMPONENT(S): K33  \n"), 2u);
  const auto k = compactmatrices(readtext("f12.txt"), 6);
  ASSERT_EQ(k.size(), 2u);
  for (const Mat& m : k)
    for (int r = 1; r <= 6; ++r)
      EXPECT_EQ(m.m[r][3], r == 3 ? 1.0 : 0.0) << "the column of a skipped freedom is e3";
  EXPECT_EQ(count(readtext("f10.txt"), "     DOF :     3"), 0u) << "no solve";
}

// IFSTIF 11 on the total applied load with two levels: three points, the
// first two one solve each followed by the stiffness at the origin, the
// third the total load.
TEST(Points, LoadPointsOnTheTotalAppliedLoad) {
  TempDir dir;
  ASSERT_EQ(wholerun(group3({loaded(11, trailer({0.5, 1.0}, std::vector<double>(12, 0.0)))})), 0)
      << readtext("f10.txt");
  EXPECT_EQ(starting(readtext("f11.txt"), "      "),
            (std::vector<std::string>{
                "      STIFFNESS ESTIMATION, POINT :    1/   2 FACTOR :      0.50000",
                "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.50000",
                "      STIFFNESS ESTIMATION, POINT :    2/   2 FACTOR :      1.00000",
                "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000",
                "      ANALYSIS DUE TO TOTAL LOAD"}));
  EXPECT_EQ(count(readtext("f11.txt"), "    1 ANALYSIS COMPLETED\n"), 3u);
  const std::string res = readtext("f7.txt");
  EXPECT_EQ(count(res, "     - BASED ON TOTAL APPLIED LOAD  \n"), 1u);
  EXPECT_EQ(count(res, "          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *\n"), 2u);
  EXPECT_EQ(count(res, "* TABLE L *"), 1u);
  EXPECT_EQ(count(readtext("f20.txt"), "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n"), 2u);
  const std::string trk = readtext("f25.txt");
  EXPECT_EQ(count(trk, "     LOAD CASE=    1     NPOINTS=    2\n"), 1u);
  EXPECT_EQ(count(trk, "     POINT=    2\n"), 1u);
  EXPECT_EQ(count(trk, "PILE=    4     NNODES=   11"), 2u);
  const auto k = compactmatrices(readtext("f12.txt"), 6);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_LT(scaleddiff(k[0], k[1]), 1e-7) << "a linear group: both levels alike";
}

// The target-deflection search on a linear group: the first solve of point
// 1 applies no load (the origin pair), the second the point's load, the
// third the interpolated factor, which meets the target; point 2 starts from
// the origin pair and meets it at its second solve.
TEST(Points, TargetDeflectionSearchStopsWithinTheTolerance) {
  TempDir dir;
  // t1 = 1 (search), t2 = 2 (Y), target Y 0.001 in, 1 %, up to 10 solves.
  const std::vector<double> t = {1, 2, 0, 0.001, 0, 0, 0, 0, 1.0, 10, 0, 0};
  ASSERT_EQ(wholerun(group3({loaded(11, trailer({0.5, 1.0}, t))})), 0) << readtext("f10.txt");
  const auto sta = lines(readtext("f11.txt"));
  std::vector<std::string> outcome;
  for (const std::string& l : sta)
    if (l.rfind("    ", 0) == 0 && l.rfind("      ", 0) != 0) outcome.push_back(l);
  EXPECT_EQ(outcome,
            (std::vector<std::string>{"    10 ANALYSIS COMPLETED", "    10 ANALYSIS COMPLETED",
                                      "    1 ANALYSIS COMPLETED", "    10 ANALYSIS COMPLETED",
                                      "    1 ANALYSIS COMPLETED", "    1 ANALYSIS COMPLETED"}));
  const auto iters = starting(readtext("f11.txt"), "      STIFFNESS ESTIMATION, ITER");
  ASSERT_EQ(iters.size(), 5u);
  EXPECT_EQ(iters[0], "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000");
  EXPECT_EQ(iters[1], "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000");
  EXPECT_EQ(iters[3], "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000");
  // The target line of each point: computed within 1 % of the target.
  const auto tg = starting(readtext("f7.txt"), "       DISPLACEMENT Y,  TARGET =");
  ASSERT_EQ(tg.size(), 2u);
  for (const std::string& l : tg) {
    std::istringstream s(l.substr(l.find('=') + 1));
    double target = 0, computed = 0;
    std::string in, comma, word;
    s >> target >> in >> comma >> word;
    s.ignore(3);
    s >> computed;
    EXPECT_NEAR(computed, target, 0.01 * std::fabs(target)) << l;
  }
  EXPECT_EQ(count(readtext("f10.txt"), "MAX. ITER. REACHED"), 0u);
}

// A search that never meets its tolerance (-1 %) with 25 solves asked: the
// pair table holds 20, so point 1 makes 20 solves and point 2 (which starts
// from the origin pair) 19; the last of each ends the search off its
// target, and neither point is estimated. examples/captarget2d with that
// tolerance: its nonlinear piles give each factor a displacement of its
// own, so the search keeps moving (a linear group, whose interpolation is
// exact, proposes the same factor again and ends at once; see
// TargetSearch.ASearchThatCannotMoveEndsAtOnce).
TEST(Points, TheSearchStopsAtTwentyPairs) {
  TempDir dir;
  auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/captarget2d/captarget2d.inp"));
  l.at(29) = "-1.0"; // t9, the tolerance
  l.at(30) = "25";   // t10, the solves per level
  std::string in;
  for (const std::string& x : l)
    in += x + "\n";
  ASSERT_EQ(wholerun(in), 0) << readtext("f10.txt");
  const std::string sta = readtext("f11.txt");
  size_t tens = 0; // code 10, the solve at 98.44 % of its load included
  for (const std::string& r : lines(sta))
    tens += r.rfind("    10 ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(tens, 19u + 18u);
  EXPECT_EQ(count(sta, "      STIFFNESS ESTIMATION, ITER"), 39u);
  const std::string rt = readtext("f10.txt");
  EXPECT_EQ(count(rt, "MAX. ITER. REACHED"), 2u);
  EXPECT_EQ(count(rt, "SOLVES\n"), 2u) << "the warning of each point";
  EXPECT_EQ(count(sta, "    11 TARGET DEFLECTION NOT REACHED\n"), 2u);
  EXPECT_EQ(count(readtext("f7.txt"), "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *"), 0u);
}

// Two dimensions, a target on the rotation (t2 = 6, the third freedom of
// the cap) with the value of rotation Z (t8).
TEST(Points, RotationTargetInTwoDimensions) {
  TempDir dir;
  EstCase c;
  c.cl = {10.0, 6.0, 800.0, 0, 0, 0};
  c.ifstif = 12;
  const std::vector<double> t = {1, 6, 0, 0, 0, 0, 0, 2e-6, 0.5, 8, 0, 0};
  c.fs = trailer({1.0}, t);
  ASSERT_EQ(wholerun(group2({c})), 0) << readtext("f10.txt");
  const auto tg = starting(readtext("f7.txt"), "           ROTATION Z,  TARGET =");
  ASSERT_EQ(tg.size(), 1u);
  EXPECT_EQ(tg[0].find("IN"), std::string::npos) << "a rotation has no caption";
  std::istringstream s(tg[0].substr(tg[0].find('=') + 1));
  double target = 0, computed = 0;
  std::string comma, word;
  s >> target >> comma >> word;
  s.ignore(3);
  s >> computed;
  EXPECT_EQ(target, 2.0e-6);
  EXPECT_NEAR(computed, target, 0.005 * target);
  EXPECT_EQ(compactmatrices(readtext("f12.txt"), 3).size(), 1u);
}

// Input the estimation cannot use ends the run with status 43 before the
// analysis, its fatal block naming the case.
TEST(Points, RefusedInput) {
  const std::vector<double> ok = {1, 2, 0, 0.001, 0, 0, 0, 0, 1.0, 10, 0, 0};
  auto with = [&](int k, double v) {
    std::vector<double> t = ok;
    t[static_cast<size_t>(k - 1)] = v;
    return trailer({0.5, 1.0}, t);
  };
  const struct {
    bool two;
    std::vector<double> fs;
    const char* message;
    const char* why;
  } cases[] = {
      {false, std::vector<double>(12, 0.5), "NEEDS LOAD LEVELS AND TWELVE TRAILING VALUES",
       "no trailer: never the values of another case"},
      {false, with(2, 7), "MUST BE 1 TO 6", "no seventh freedom"},
      {false, with(2, 0), "MUST BE 1 TO 6", "a search needs a controlled freedom"},
      {true, with(2, 4), "MUST BE 1, 2, 3 OR 6", "a 2-D cap has no rotation about X"},
      {false, with(4, 0.0), "TARGET DISPLACEMENT OF THE CONTROLLED DEGREE OF FREEDOM IS ZERO",
       "a relative deviation from a zero target"},
      {false, trailer({0.5, 0.0}, ok), "LOAD LEVEL 2 IS ZERO", "a zero target at that level"},
      {false, with(10, 0), "AT LEAST 1", "a search without a solve"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    EstCase c = loaded(11, k.fs);
    EXPECT_EQ(wholerun(k.two ? group2({c}) : group3({c})), IRS_VALUE) << k.why;
    const std::string rt = readtext("f10.txt");
    EXPECT_NE(rt.find("**** FATAL ERROR ****"), std::string::npos) << k.why;
    EXPECT_NE(rt.find("SECTION 3, LOAD CASE 1: "), std::string::npos) << k.why;
    EXPECT_NE(rt.find(k.message), std::string::npos) << k.why << "\n" << rt;
    EXPECT_EQ(readtext("f11.txt").find("ANALYSIS"), std::string::npos) << k.why;
  }
  // Load points on the total applied load need no controlled freedom.
  TempDir dir;
  EXPECT_EQ(wholerun(group3({loaded(11, trailer({1.0}, std::vector<double>(12, 0.0)))})), 0);
}

TEST(Points, ANegativeHeadSpringIsRefused) {
  TempDir dir;
  GroupInput g;
  PileRow p;
  p.conn = 3;
  g.piles = {p};
  std::string in = groupinput(g);
  const std::string from = "3 3 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n";
  ASSERT_NE(in.find(from), std::string::npos);
  in.replace(in.find(from), from.size(), "3 3 1 0 1 1 0 0 0 0\n0 -5e8 1 1 1 1 1\n");
  EXPECT_EQ(wholerun(in), IRS_VALUE);
  const std::string rt = readtext("f10.txt");
  EXPECT_NE(rt.find("SECTION 6, PILE 1: A NEGATIVE ROTATIONAL HEAD SPRING G3RA(2)"),
            std::string::npos)
      << rt;
}

namespace {

// The factor of every search solve of a run, from the case status lines
// "STIFFNESS ESTIMATION, ITER : n FACTOR : f".
std::vector<double> searchfactors(const std::string& sta) {
  std::vector<double> f;
  for (const std::string& l : starting(sta, "      STIFFNESS ESTIMATION, ITER"))
    f.push_back(std::stod(l.substr(l.rfind(':') + 1)));
  return f;
}

} // namespace

// A search solve that gives up the rest of its load after converged steps
// reached its displacement at the last converged factor, and that is the
// factor its pair must carry into the interpolation. One vertical pile
// whose head is a spring of 1000 lb/in along its axis carrying at most 550
// lb (the doubles of the seams of both cap solvers); 1000 lb vertical,
// target 0.3 in, 1 %, at most three solves, steps of 0.4 with DTMIN 0.15.
// By hand: solve 1, factor 0, the origin pair (0, 0);
// solve 2, factor 1: step 0.4 converges at 400 lb (0.4 in), step 0.8 (800
// lb) and its retry at 0.6 (600 lb) exceed the 550 lb, the next halving
// lies below DTMIN: 0.4 in reached at 0.4 of the load, the pair (0.4, 0.4),
// not (0.4, 1). Solve 3: the line through (0, 0) and (0.4, 0.4) gives the
// factor 0.3 for 0.3 in; 300 lb move the cap 0.3 in, within the tolerance
// (the wrong pair gives 0.75, which gives up again, at 0.45 in, and with
// three solves allowed the point would end there, 50 % off its target).
TEST(Points, AGivenUpSearchSolveKeepsTheFactorItReached) {
  const std::vector<double> t = {1, 1, 0.3, 0, 0, 0, 0, 0, 1.0, 3, 0, 0};
  const struct {
    bool two;
    const char* why;
  } cases[] = {{false, "three dimensions"}, {true, "two dimensions"}};
  for (const auto& k : cases) {
    TempDir dir;
    UseSpring spring;
    UsePile2 pile2;
    SPRING.UCAP = 0.55;
    PILE2.KA = 1000.0;
    PILE2.UCAP = 0.55;
    EstCase c;
    c.cl = {1000.0, 0, 0, 0, 0, 0};
    c.ifstif = 11;
    c.fs = trailer({1.0}, t);
    c.dtinc = 0.4;
    c.dtmin = 0.15;
    c.maxitf = 10;
    std::string in;
    if (k.two) {
      Group2 g;
      g.rows = {Row2{}};
      in = withcases(group2input(g), {c});
    } else {
      GroupInput g;
      g.piles = {PileRow{}};
      in = withcases(groupinput(g), {c});
    }
    ASSERT_EQ(wholerun(in), 0) << k.why << readtext("f10.txt");
    const std::string sta = readtext("f11.txt");
    EXPECT_EQ(searchfactors(sta), (std::vector<double>{0.0, 1.0, 0.3})) << k.why << "\n" << sta;
    const auto tg = starting(readtext("f7.txt"), "       DISPLACEMENT X,  TARGET =");
    ASSERT_EQ(tg.size(), 1u) << k.why;
    const std::string computed = tg[0].substr(tg[0].find("COMPUTED =") + 10);
    EXPECT_NEAR(std::stod(computed), 0.3, 1e-6) << k.why << ": 300 lb on 1000 lb/in";
  }
}
