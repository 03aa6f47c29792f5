// The stiffness estimation by load points and target deflections, checked
// against itself on the examples: the mirror image of a case (its group
// symmetric about the mirror plane, its loads and targets mirrored) must
// give the mirrored points and matrices, and a search must meet a target of
// either sign in every controlled freedom, in two and in three dimensions;
// a search that ends off its target estimates nothing and says so; a point
// whose solve gave up part of its load is the state of the part reached;
// with a point of definition a point's load is the one the piles carry; a
// flexibility point is the cap under its one load alone.
#include "capstiff/estimation_support.h"
#include "control/test_support.h"
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"
#include "host.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Lines joined into a text, each ended.
std::string joined(const std::vector<std::string>& l) {
  std::string text;
  for (const std::string& s : l)
    text += s + "\n";
  return text;
}

// The input data file of an example with lines (1-based) replaced, from the
// first given one on: lines [from, to] give way to the new lines.
std::string example(const std::string& name, int from, int to,
                    const std::vector<std::string>& with) {
  auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + name + ".inp"));
  l.erase(l.begin() + (from - 1), l.begin() + to);
  l.insert(l.begin() + (from - 1), with.begin(), with.end());
  return joined(l);
}

// A target search at levels 0.5 and 1.0 (1 %, up to 10 solves, axial forces
// in the stiffness): the trailer of the freedom dof (1..6) with its target
// per unit level in its place among t3..t8; only scales the controlled
// freedom's load alone.
std::vector<std::string> search(int dof, double target, int only) {
  std::vector<std::string> t = {"14", "0.5", "1.0", "1", std::to_string(dof)};
  for (int k = 1; k <= 6; ++k)
    t.push_back(k == dof ? num(target) : "0");
  for (const char* v : {"1.0", "10", "1"})
    t.push_back(v);
  t.push_back(std::to_string(only));
  return t;
}

// examples/captarget2d with its concentrated load (vertical, horizontal,
// moment) and a search on dof (1 X, 2 Y, 6 the rotation) in place of its
// own; the level scales the controlled freedom's load alone.
std::string twod(const std::array<double, 3>& load, int dof, double target) {
  std::string in =
      example("captarget2d", 17, 17,
              {num(load[0]) + " " + num(load[1]) + " " + num(load[2]) + " 0 0 0 0 0 0"});
  auto l = lines(in);
  const auto t = search(dof, target, 1);
  l.erase(l.begin() + 18, l.begin() + 33); // NFS and its 14 values
  l.insert(l.begin() + 18, t.begin(), t.end());
  return joined(l);
}

// examples/capflex3d turned into a target search (IFSTIF 11) on dof with
// its concentrated load (FX FY MZ FZ MY MX, the record's order); the level
// scales the whole load.
std::string threed(const std::array<double, 6>& load, int dof, double target) {
  std::string cl;
  for (double v : load)
    cl += num(v) + " ";
  std::string in = example("capflex3d", 17, 17, {cl + "0 0 0"});
  auto l = lines(in);
  l.at(11) = "1 11 0 0 0 0 0 0";
  const auto t = search(dof, target, 0);
  l.erase(l.begin() + 18, l.begin() + 21); // NFS and its two levels
  l.insert(l.begin() + 18, t.begin(), t.end());
  return joined(l);
}

// One point of the compact results file's stiffness estimation: its line
// ("    1   N:    1  FACTOR :    0.5000"), its loads and displacements at
// the origin.
struct CmpPoint {
  std::string head;
  std::vector<double> load, disp;
};

std::vector<double> numbers(const std::string& line) {
  std::istringstream s(line);
  std::vector<double> v;
  for (std::string w; s >> w;)
    v.push_back(std::stod(w));
  return v;
}

// The estimation section of a compact results file, up to the total-load
// TABLE L.
std::string estimation(const std::string& cmp) {
  const size_t a = cmp.find("* PILE CAP STIFFNESS ESTIMATION *");
  const size_t b = cmp.find("* TABLE L *", a);
  return a == std::string::npos ? "" : cmp.substr(a, b - a);
}

std::vector<CmpPoint> cmppoints(const std::string& section) {
  std::vector<CmpPoint> out;
  const auto l = lines(section);
  for (size_t k = 0; k < l.size(); ++k) {
    if (l[k].find("   N:") != std::string::npos) out.push_back({l[k], {}, {}});
    if (out.empty() || k + 1 >= l.size()) continue;
    if (l[k].find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") != std::string::npos)
      out.back().load = numbers(l[k + 1]);
    if (l[k].find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos)
      out.back().disp = numbers(l[k + 1]);
  }
  return out;
}

// b against s(i) a(i), each entry to 1e-7 of the largest of a.
void expect_signed(const std::vector<double>& a, const std::vector<double>& b,
                   const std::vector<double>& s, const std::string& why) {
  ASSERT_EQ(a.size(), s.size()) << why;
  ASSERT_EQ(b.size(), s.size()) << why;
  double big = 0.0;
  for (double v : a)
    big = std::max(big, std::fabs(v));
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(b[i], s[i] * a[i], 1e-7 * big) << why << ", value " << i + 1;
}

// The target lines of the results file: (target, computed) per point.
std::vector<std::pair<double, double>> targetlines(const std::string& out) {
  std::vector<std::pair<double, double>> v;
  for (const std::string& l : lines(out)) {
    const size_t t = l.find("TARGET =");
    const size_t c = l.find("COMPUTED =");
    if (t == std::string::npos || c == std::string::npos) continue;
    v.emplace_back(std::stod(l.substr(t + 8)), std::stod(l.substr(c + 10)));
  }
  return v;
}

struct Mirror {
  bool two;
  std::vector<double> load, mirrored; // 2-D: X, Y, moment; 3-D: the record's order
  int dof;
  double target;
  std::vector<double> sign; // of each freedom in the reports' order under the mirror
  const char* why;
};

std::string input(const Mirror& m, const std::vector<double>& load, double target) {
  if (m.two) return twod({load[0], load[1], load[2]}, m.dof, target);
  std::array<double, 6> l{};
  for (size_t k = 0; k < 6; ++k)
    l[k] = load[k];
  return threed(l, m.dof, target);
}

void check_mirror(const Mirror& m) {
  const int n = m.two ? 3 : 6;
  std::string cmp[2], out[2], run[2];
  for (int k = 0; k < 2; ++k) {
    TempDir dir;
    ASSERT_EQ(wholerun(input(m, k == 0 ? m.load : m.mirrored, k == 0 ? m.target : -m.target)), 0)
        << m.why;
    cmp[k] = estimation(readtext("f12.txt"));
    out[k] = readtext("f7.txt");
    run[k] = readtext("f10.txt");
  }
  for (int k = 0; k < 2; ++k) {
    // Every point of both runs meets its target within the tolerance.
    EXPECT_EQ(run[k].find("MAX. ITER. REACHED"), std::string::npos) << m.why << " run " << k;
    const auto tg = targetlines(out[k]);
    ASSERT_EQ(tg.size(), 2u) << m.why << " run " << k;
    for (const auto& [target, computed] : tg)
      EXPECT_NEAR(computed, target, 0.01 * std::fabs(target)) << m.why << " run " << k;
  }
  const auto a = cmppoints(cmp[0]), b = cmppoints(cmp[1]);
  ASSERT_EQ(a.size(), 2u) << m.why << "\n" << cmp[0];
  ASSERT_EQ(b.size(), 2u) << m.why << "\n" << cmp[1];
  for (size_t p = 0; p < 2; ++p) {
    EXPECT_EQ(a[p].head, b[p].head) << m.why;
    expect_signed(a[p].load, b[p].load, m.sign, std::string(m.why) + ": load");
    expect_signed(a[p].disp, b[p].disp, m.sign, std::string(m.why) + ": displacement");
  }
  const auto ka = compactmatrices(cmp[0], n), kb = compactmatrices(cmp[1], n);
  ASSERT_EQ(ka.size(), 2u) << m.why;
  ASSERT_EQ(kb.size(), 2u) << m.why;
  for (size_t p = 0; p < 2; ++p) {
    // K of the mirror image: S K S, S the diagonal of the signs.
    Mat s = ka[p];
    for (int r = 1; r <= n; ++r)
      for (int c = 1; c <= n; ++c)
        s.m[r][c] *= m.sign[static_cast<size_t>(r - 1)] * m.sign[static_cast<size_t>(c - 1)];
    EXPECT_LT(scaleddiff(s, kb[p]), 1e-7) << m.why << ", point " << p + 1;
  }
}

} // namespace

// examples/captarget2d mirrored about its vertical axis (its three rows at
// -4, 0 and 4 ft, the outer ones battered -10 and 10 degrees, are their own
// mirror image): the horizontal load, the moment, the horizontal
// displacement and the rotation change sign. Its search towards -0.05 in
// used to stay at the factor of its second interpolation for every later
// solve and print -0.10457 in for a target of -0.05 in.
TEST(TargetSearch, AMirrorImageGivesTheMirroredPointsInTwoDimensions) {
  const std::vector<double> s = {1, -1, -1};
  const Mirror cases[] = {
      {true, {900000, 60000, 0}, {900000, -60000, 0}, 2, 0.1, s, "the example, target Y"},
      {true,
       {900000, 60000, 3000000},
       {900000, -60000, -3000000},
       6,
       1e-4,
       s,
       "a moment added, target the rotation"},
  };
  for (const Mirror& m : cases)
    check_mirror(m);
}

// examples/capflex3d (four vertical piles at Y, Z = +-3 ft, their own mirror
// image about either vertical plane) as a target search, mirrored about the
// plane Y = 0 (Y, rotations about X and Z change sign) or Z = 0 (Z,
// rotations about X and Y), with the load mirrored too: each controlled
// freedom that the mirror turns round. The load in the record's order: FX
// FY MZ FZ MY MX.
const std::vector<double> LOAD_3D = {400000, 40000, 600000, 30000, 800000, 400000};

TEST(TargetSearch, AMirrorImageAboutYGivesTheMirroredPointsInThreeDimensions) {
  const std::vector<double> mirrored = {400000, -40000, -600000, 30000, 800000, -400000};
  const std::vector<double> s = {1, -1, 1, -1, 1, -1};
  const Mirror cases[] = {
      {false, LOAD_3D, mirrored, 2, 0.05, s, "target Y"},
      {false, LOAD_3D, mirrored, 4, 2e-4, s, "target rotation X"},
      {false, LOAD_3D, mirrored, 6, -1.5e-4, s, "target rotation Z"},
  };
  for (const Mirror& m : cases)
    check_mirror(m);
}

TEST(TargetSearch, AMirrorImageAboutZGivesTheMirroredPointsInThreeDimensions) {
  const std::vector<double> mirrored = {400000, 40000, 600000, -30000, -800000, -400000};
  const std::vector<double> s = {1, 1, -1, -1, -1, 1};
  const Mirror cases[] = {
      {false, LOAD_3D, mirrored, 3, 0.05, s, "target Z"},
      {false, LOAD_3D, mirrored, 5, 2e-4, s, "target rotation Y"},
  };
  for (const Mirror& m : cases)
    check_mirror(m);
}

// The vertical freedom has no mirror image (the piles resist pull-out and
// bearing differently): a settlement target under a downward load and an
// uplift target under an upward one are each met within the tolerance.
TEST(TargetSearch, VerticalTargetsOfEitherSignAreMet) {
  const struct {
    bool two;
    std::vector<double> load;
    double target;
    const char* why;
  } cases[] = {
      {true, {900000, 60000, 0}, 0.08, "2-D, settlement"},
      {true, {-300000, 60000, 0}, -0.03, "2-D, uplift"},
      {false, LOAD_3D, 0.05, "3-D, settlement"},
      {false, {-400000, 40000, 600000, 30000, 800000, 400000}, -0.02, "3-D, uplift"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    std::string in;
    if (k.two) {
      in = twod({k.load[0], k.load[1], k.load[2]}, 1, k.target);
    } else {
      std::array<double, 6> l{};
      for (size_t i = 0; i < 6; ++i)
        l[i] = k.load[i];
      in = threed(l, 1, k.target);
    }
    ASSERT_EQ(wholerun(in), 0) << k.why;
    EXPECT_EQ(readtext("f10.txt").find("MAX. ITER. REACHED"), std::string::npos) << k.why;
    const auto tg = targetlines(readtext("f7.txt"));
    ASSERT_EQ(tg.size(), 2u) << k.why;
    for (const auto& [target, computed] : tg)
      EXPECT_NEAR(computed, target, 0.01 * std::fabs(target)) << k.why;
  }
}

// A search that ends off its target estimates nothing: examples/captarget2d
// with at most two solves per level. Point 1 (0.05 in) makes the origin
// solve and one at factor 1, 0.0103 in, 79 % off; point 2 (0.1 in) one at
// factor 1 and one at the factor interpolated from it, 0.1955 in, 96 % off.
// Both used to be printed as estimated points, with the stiffness of the
// state that missed the target.
TEST(TargetSearch, ASearchThatEndsOffItsTargetEstimatesNothing) {
  TempDir dir;
  auto l = lines(example("captarget2d", 31, 31, {"2"}));
  std::string in;
  for (const std::string& s : l)
    in += s + "\n";
  ASSERT_EQ(wholerun(in), 0);
  const std::string sta = readtext("f11.txt"), out = readtext("f7.txt"), sum = readtext("f8.txt"),
                    run = readtext("f10.txt");
  // Each point: its last solve's record says the target was not reached.
  std::vector<std::string> records;
  for (const std::string& r : lines(sta))
    if (r.rfind("    ", 0) == 0 && r.rfind("      ", 0) != 0) records.push_back(r);
  EXPECT_EQ(records, (std::vector<std::string>{
                         "    10 ANALYSIS COMPLETED", "    11 TARGET DEFLECTION NOT REACHED",
                         "    10 ANALYSIS COMPLETED", "    11 TARGET DEFLECTION NOT REACHED",
                         "    1 ANALYSIS COMPLETED"}))
      << sta;
  // The compact results file marks both points -1 and holds no matrix.
  const std::string est = estimation(readtext("f12.txt"));
  EXPECT_NE(est.find("   -1   N:    1  FACTOR :    0.5000\n"), std::string::npos) << est;
  EXPECT_NE(est.find("   -1   N:    2  FACTOR :    1.0000\n"), std::string::npos) << est;
  EXPECT_TRUE(compactmatrices(est, 3).empty()) << est;
  EXPECT_TRUE(cmppoints(est)[0].load.empty()) << est;
  // The reports warn at each point, with the target and the displacement
  // the search ended at, and print no stiffness.
  const std::string warning =
      "** WARNING **  NO STIFFNESS ESTIMATED AT THIS POINT: THE TARGET DEFLECTION WAS NOT REACHED";
  for (const std::string* f : {&out, &sum}) {
    EXPECT_EQ(count_text(*f, warning), 2u) << *f;
    EXPECT_EQ(count_text(*f, "EQUIVALENT STIFFNESS MATRIX AT ORIGIN"), 0u);
    EXPECT_EQ(count_text(*f, "EQV. STIFFNESS MATRIX AT ORIGIN"), 0u);
    const auto tg = targetlines(*f);
    ASSERT_EQ(tg.size(), 2u);
    EXPECT_GT(std::fabs(tg[0].second - tg[0].first), 0.7 * tg[0].first);
    EXPECT_GT(std::fabs(tg[1].second - tg[1].first), 0.9 * tg[1].first);
  }
  EXPECT_EQ(count_text(run, "NO STIFFNESS ESTIMATED, THE TARGET DEFLECTION WAS NOT REACHED"), 2u);
  // tarno says so after the run.
  EXPECT_NE(
      warnings_report("f11.txt", "f10.txt", "")
          .find("tarno: warning: target deflection not reached, no pile-cap stiffness estimated "
                "at those points (1 load case); see f7.txt\n"),
      std::string::npos)
      << warnings_report("f11.txt", "f10.txt", "");
}

// examples/captarget2d with one solve per level (t1 = 2): the level-0.5
// point (900 kip down, 30 kip along Y) gives up the rest of its load at
// 98.4375 % (PILE CAP DISPL DOES NOT CONVERGE AFTER 30 ITERATIONS). The
// point is the state of the load reached: 885.9375 and 29.53125 kip beside
// its displacement, status record 2, the partial-load warning as after a
// plain solve, and tarno's warning. Its stiffness is the stiffness of that
// state: the same input with that load as its level-0.5 load, which
// converges in full, gives the same displacement and matrix. The point
// used to print 900 and 30 kip beside the displacement and stiffness of
// 885.9 and 29.5 kip, with status record 1 and no warning.
TEST(EstimationPoint, ASolveThatGaveUpPartOfItsLoadIsThePartReached) {
  std::string est[2];
  {
    TempDir dir;
    ASSERT_EQ(wholerun(example("captarget2d", 22, 22, {"2"})), 0);
    const std::string sta = readtext("f11.txt"), out = readtext("f7.txt"), sum = readtext("f8.txt");
    EXPECT_NE(sta.find("      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.50000\n"
                       "    2 SOLUTION AT    98.44 % OF THE TOTAL LOAD\n"),
              std::string::npos)
        << sta;
    for (const std::string* f : {&out, &sum})
      EXPECT_EQ(count_text(*f, "RESULTS ARE FOR    98.44% OF THE TOTAL LOAD"), 1u) << *f;
    EXPECT_NE(warnings_report("f11.txt", "f10.txt", "")
                  .find("tarno: warning: results for part of the load only (1 load case)"),
              std::string::npos);
    est[0] = estimation(readtext("f12.txt"));
    const auto p = cmppoints(est[0]);
    ASSERT_EQ(p.size(), 2u) << est[0];
    expect_signed(p[0].load, {885937.5, 29531.25, 0.0}, {1, 1, 1}, "the load reached");
  }
  {
    TempDir dir;
    // 885.9375 kip down; 59.0625 kip along Y, of which the level takes half.
    std::string in = example("captarget2d", 22, 22, {"2"});
    in = in.replace(in.find("900000 60000 0 0 0 0 0 0 0"), 26, "885937.5 59062.5 0 0 0 0 0 0 0");
    ASSERT_EQ(wholerun(in), 0);
    EXPECT_EQ(readtext("f11.txt").find("    2 SOLUTION AT"), std::string::npos);
    est[1] = estimation(readtext("f12.txt"));
  }
  const auto a = cmppoints(est[0]), b = cmppoints(est[1]);
  ASSERT_EQ(b.size(), 2u) << est[1];
  expect_signed(a[0].load, b[0].load, {1, 1, 1}, "the same load");
  expect_signed(a[0].disp, b[0].disp, {1, 1, 1}, "the same displacement");
  const auto ka = compactmatrices(est[0], 3), kb = compactmatrices(est[1], 3);
  ASSERT_EQ(ka.size(), 2u);
  ASSERT_EQ(kb.size(), 2u);
  EXPECT_LT(scaleddiff(ka[0], kb[0]), 1e-6) << "the stiffness of the state printed";
}

// The same in three dimensions: examples/capflex3d with three times its
// forces, one solve per level (t1 = 2) at levels 0.5 and 1.0 that scale the
// Y force alone, at most six iterations a step: the level-1.0 point and the
// total load are the same solve, which gives up its load at 87.5 %. The
// point prints what TABLE L prints, the load reached and its displacement.
TEST(EstimationPoint, APartialPointIsTheStateThatTableLPrints) {
  TempDir dir;
  std::string in = example(
      "capflex3d", 19, 21,
      {"14", "0.5", "1.0", "2", "2", "0", "0.05", "0", "0", "0", "0", "1.0", "1", "1", "1"});
  auto l = lines(in);
  l.at(8) = "1 0 0 1 0 6 100";
  l.at(9) = "0.0001 0.0001 0.25 0.05";
  l.at(11) = "1 11 0 0 0 0 0 0";
  l.at(16) = "1200000 120000 600000 30000 800000 400000 0 0 0";
  in.clear();
  for (const std::string& s : l)
    in += s + "\n";
  ASSERT_EQ(wholerun(in), 0);
  EXPECT_EQ(count_text(readtext("f11.txt"), "    2 SOLUTION AT    87.50 % OF THE TOTAL LOAD\n"),
            2u);
  const std::string cmp = readtext("f12.txt");
  const auto p = cmppoints(estimation(cmp));
  ASSERT_EQ(p.size(), 2u);
  const auto t = lines(cmp.substr(cmp.find("* TABLE L *")));
  ASSERT_GT(t.size(), 4u);
  const std::vector<double> one(6, 1.0);
  expect_signed(numbers(t[2]), p[1].load, one, "the load of TABLE L");
  expect_signed(numbers(t[4]), p[1].disp, one, "the displacement of TABLE L");
  expect_signed({1050000, 105000, 26250, 350000, 700000, 525000}, p[1].load, one,
                "87.5 % of the load");
}

namespace {

// The loads of the last TABLE L of a compact results file (n values).
std::vector<double> lasttablel(const std::string& cmp) {
  const auto t = lines(cmp.substr(cmp.rfind("* TABLE L *")));
  return t.size() > 2 ? numbers(t[2]) : std::vector<double>{};
}

// Three rows of one pile at Y = -4, 0 and 5 ft in an elastic subgrade (k =
// 150 pci) with straight axial curves; no load case.
Group2 threerows() {
  Group2 g;
  for (double y : {-4.0, 0.0, 5.0})
    g.rows.push_back(Row2{1, 2, 1, 0, y});
  LayerRow soil;
  soil.code = 12, soil.c = 0, soil.k = 150;
  g.layers = {soil};
  g.lscurves = {{{-2e7, -2.0}, {0, 0}, {2e7, 2.0}}};
  return g;
}

// The estimation at levels 0.5 and 1.0 of the total applied load (t1 = 0)
// in place of a case's LCOPT line (index i of the lines, LCKIND 1) and of
// its NFS line (index nfs).
std::string withlevels(const std::string& in, size_t i, size_t nfs) {
  auto l = lines(in);
  l.at(i) = "1 11 0 0 0 0 0 1";
  l.at(nfs) = "14\n0.5\n1.0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0";
  return joined(l);
}

} // namespace

// With a point of definition the load at the origin beside a point's
// displacement is the one the piles carry, as TABLE L gives it: a given
// displacement is held by a reaction that the applied loads do not hold.
// examples/pointdef3d, its case 2 (0.5 in along Y given at the pier top)
// estimated at levels 0.5 and 1.0 of its load: the level-1.0 point and the
// total load are one solve, and the point printed the applied loads alone
// (400 kip down and 4800 kip-in about Y, no Y force) where TABLE L prints
// the 39.2 kip along Y and the moments that hold the pier top there. The
// same in two dimensions: three rows in an elastic subgrade, 100 kip down
// at a point 3 ft off the origin, 0.2 in along Y given there.
TEST(EstimationPoint, WithAPointOfDefinitionTheLoadIsTheOneThePilesCarry) {
  {
    TempDir dir;
    const std::string in = readtext(std::string(TARNO_EXAMPLES) + "/pointdef3d/pointdef3d.inp");
    ASSERT_EQ(wholerun(withlevels(in, 25, 31)), 0) << readtext("f10.txt");
    const std::string cmp = readtext("f12.txt");
    const auto p = cmppoints(estimation(cmp));
    ASSERT_EQ(p.size(), 2u);
    const auto tl = lasttablel(cmp);
    expect_signed(tl, p[1].load, std::vector<double>(6, 1.0), "3-D: the load of TABLE L");
    EXPECT_GT(std::fabs(tl[1]), 30000.0) << "the reaction along Y";
  }
  {
    TempDir dir;
    Group2 g = threerows();
    Case2 c;
    c.pd = true;
    c.point.at = {2.0, 3.0, 0};
    c.point.flag = {1, 0, 1, 1, 1, 1};
    c.point.disp = {0, 0.2, 0, 0, 0, 0};
    c.point.load = {100000, 0, 0, 0, 0, 0};
    g.cases = {c};
    const std::string in = group2input(g);
    const auto l = lines(in);
    size_t i = 0;
    while (i < l.size() && l[i] != "1 0 0 0 0 0 0 1")
      ++i;
    ASSERT_LT(i, l.size());
    ASSERT_EQ(wholerun(withlevels(in, i, i + 7)), 0) << readtext("f10.txt");
    const std::string cmp = readtext("f12.txt");
    const auto p = cmppoints(estimation(cmp));
    ASSERT_EQ(p.size(), 2u) << cmp;
    const auto tl = lasttablel(cmp);
    expect_signed(tl, p[1].load, {1, 1, 1}, "2-D: the load of TABLE L");
    EXPECT_GT(std::fabs(tl[1]), 1000.0) << "the reaction along Y";
  }
}

// Piles past the ends of their curves at an estimation point: the point is
// not estimated, and its solve is no result of the case. examples/
// captarget2d at 3500 kip down, the stiffness of the total applied load (t1
// = 0) at levels 0.5 and 1.0: at level 1.0, the same solve as the total
// load, piles pass the end of their load-settlement curves. The point used
// to print a TABLE L and the pile tables of its own, which also entered the
// load-case envelopes, and the compact file's -1 alone said it failed.
TEST(EstimationPoint, PilesPastTheirCurvesLeaveThePointWithoutResults) {
  TempDir dir;
  auto l = lines(example("captarget2d", 22, 22, {"0"}));
  l.at(16) = "3500000 60000 0 0 0 0 0 0 0";
  std::string in;
  for (const std::string& s : l)
    in += s + "\n";
  ASSERT_EQ(wholerun(in), 0);
  const std::string out = readtext("f7.txt"), cmp = readtext("f12.txt");
  EXPECT_EQ(count_text(out, "SOME PILES, MAY FAIL IN BEARING!"), 2u) << "the point and the total";
  EXPECT_EQ(count_text(out, "* TABLE L *"), 1u) << "the total load's alone";
  EXPECT_EQ(
      count_text(out, "NO STIFFNESS ESTIMATED AT THIS POINT: SOME PILES MAY FAIL AT ITS LOAD"), 1u);
  EXPECT_NE(estimation(cmp).find("   -1   N:    2  FACTOR :    1.0000\n"), std::string::npos);
  EXPECT_EQ(compactmatrices(estimation(cmp), 3).size(), 1u) << "point 1 estimated";
}

// A level of a flexibility point whose solve gave up the rest of its load
// is the level of the load reached, and says so as a plain solve does.
// examples/capflex3d with 600 kip along Y, steps of 0.25 (at least 0.05)
// and at most six iterations a step: six of its twelve flexibility solves
// give up part of their load, level 2 of freedom 2 at 87.5 % (525 of 600
// kip, the load its row prints). Each read 1 ANALYSIS COMPLETED, without a
// warning; now each writes status record 2 with its part and the
// partial-load warning, as the total load does.
TEST(EstimationPoint, AFlexibilityLevelThatGaveUpPartOfItsLoadSaysSo) {
  TempDir dir;
  auto l = lines(example("capflex3d", 17, 17, {"400000 600000 600000 30000 800000 400000 0 0 0"}));
  l.at(8) = "1 0 0 1 0 6 100";
  l.at(9) = "0.0001 0.0001 0.25 0.05";
  std::string in;
  for (const std::string& s : l)
    in += s + "\n";
  ASSERT_EQ(wholerun(in), 0);
  std::vector<std::string> records;
  for (const std::string& r : lines(readtext("f11.txt")))
    if (r.rfind("    ", 0) == 0 && r.rfind("      ", 0) != 0) records.push_back(r);
  const std::string done = "    1 ANALYSIS COMPLETED", part = "    2 SOLUTION AT ";
  const std::vector<std::string> want = {done,
                                         done,
                                         done,
                                         part + "   87.50 % OF THE TOTAL LOAD",
                                         part + "   43.75 % OF THE TOTAL LOAD",
                                         part + "   18.75 % OF THE TOTAL LOAD",
                                         done,
                                         done,
                                         done,
                                         part + "   62.50 % OF THE TOTAL LOAD",
                                         part + "   56.25 % OF THE TOTAL LOAD",
                                         part + "   25.00 % OF THE TOTAL LOAD",
                                         part + "   68.75 % OF THE TOTAL LOAD"};
  EXPECT_EQ(records, want);
  for (const char* f : {"f7.txt", "f8.txt"})
    EXPECT_EQ(count_text(readtext(f), "TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD"), 7u)
        << f;
  const std::string cmp = readtext("f12.txt");
  const auto rows = lines(cmp.substr(cmp.find("CAP FLEX., 2, FORCE Y")));
  ASSERT_GT(rows.size(), 2u);
  EXPECT_EQ(numbers(rows[2]).at(1), 525000.0) << "the load reached";
}

namespace {

// examples/pointdef3d cut to its load case 1 (400, 30 and 10 kip and 60
// kip-in about X given at the pier top, 20 ft above the cap and 1 ft off
// the origin along Z), its stiffness estimated at levels 0.5 and 1.0 with
// the trailer t1 .. t12. origin: the same loads as one concentrated load at
// the origin, their resultant (400, 30, 10 kip; -300, 7200, -7200 kip-in:
// M - r x F with r = (-240, 0, 12) in).
std::string pier(const std::vector<std::string>& trailer, bool origin) {
  auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/pointdef3d/pointdef3d.inp"));
  size_t c2 = 0;
  while (c2 < l.size() && l[c2].rfind("2 0 0 1 0 100 100", 0) != 0)
    ++c2;
  size_t comb = c2;
  while (comb < l.size() && l[comb].rfind("LOAD COMBINATIONS", 0) != 0)
    ++comb;
  l.erase(l.begin() + static_cast<long>(c2), l.begin() + static_cast<long>(comb));
  l.at(7) = "1 0 1 1 0";
  l.at(11) = std::string("1 11 0 0 0 0 0 ") + (origin ? "0" : "1");
  std::vector<std::string> fs = {"14", "0.5", "1.0"};
  fs.insert(fs.end(), trailer.begin(), trailer.end());
  if (origin) {
    // NCL 1 and the load (FX FY MZ FZ MY MX, X Y Z), NDL, the values; no
    // point records.
    l.erase(l.begin() + 15, l.begin() + 22);
    std::vector<std::string> with = {"1", "400000 30000 -7200000 10000 7200000 -300000 0 0 0",
                                     "0"};
    with.insert(with.end(), fs.begin(), fs.end());
    l.insert(l.begin() + 15, with.begin(), with.end());
  } else {
    l.erase(l.begin() + 17);
    l.insert(l.begin() + 17, fs.begin(), fs.end());
  }
  return joined(l);
}

// The estimation points of a run's compact results file, and the LOAD lines
// of its results and summary files (kip, kip-in; not the units line).
struct PointsRun {
  std::vector<CmpPoint> points;
  std::vector<std::vector<double>> out, sum;
};

std::vector<std::vector<double>> loadlines(const std::string& text) {
  std::vector<std::vector<double>> v;
  for (const std::string& l : lines(text)) {
    if (l.rfind("   LOAD  ", 0) != 0) continue;
    const size_t k = l.find_first_not_of(' ', 8);
    if (k != std::string::npos && std::string("-.0123456789").find(l[k]) != std::string::npos)
      v.push_back(numbers(l.substr(k)));
  }
  return v;
}

PointsRun pointsrun(const std::string& in) {
  TempDir dir;
  PointsRun r;
  EXPECT_EQ(wholerun(in), 0) << readtext("f10.txt");
  r.points = cmppoints(estimation(readtext("f12.txt")));
  r.out = loadlines(readtext("f7.txt"));
  r.sum = loadlines(readtext("f8.txt"));
  return r;
}

// b against a, each value to rel of the largest of a: the loads of a point
// of definition are those the piles carry, the given loads to the
// tolerance of the solve.
void expect_close(const std::vector<double>& a, const std::vector<double>& b, double rel,
                  const std::string& why) {
  ASSERT_EQ(a.size(), b.size()) << why;
  double big = 0.0;
  for (double v : a)
    big = std::max(big, std::fabs(v));
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(b[i], a[i], rel * big) << why << ", value " << i + 1;
}

// The trailer of a search on Y towards 0.05 in per unit level (1 %, up to
// 10 solves, axial forces in the stiffness), only: t12.
std::vector<std::string> ysearch(int only) {
  return {"1", "2", "0", "0.05", "0", "0", "0", "0", "1.0", "10", "1", std::to_string(only)};
}

} // namespace

// A point's load is the load its solve carried, with the loads given at a
// point of definition as without one. The estimation of pointdef3d's case 1
// against the same loads given at the origin: at level 0.5 the point used
// to print the given forces unscaled (400, 30 and 10 kip) beside the scaled
// moments, and a search printed 400 kip where its solve carried 400 kip
// times its factor. Both runs solve the same loads, so every point prints
// the same loads and displacements (the moments of the point's run are
// those the piles carry, to the solve's tolerance); the forces are the
// given ones times the point's factor, in the compact file and in the
// results and summary files (kip). The same in two dimensions below.
TEST(EstimationPoint, APointOfDefinitionPrintsTheLoadsItsSolveCarried) {
  const struct {
    std::vector<std::string> trailer;
    const char* why;
  } cases[] = {
      {{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, "total applied load"},
      {ysearch(0), "a search scaling the whole load"},
      {ysearch(1), "a search scaling the Y force alone"},
  };
  for (const auto& k : cases) {
    const PointsRun a = pointsrun(pier(k.trailer, true)), b = pointsrun(pier(k.trailer, false));
    ASSERT_EQ(a.points.size(), 2u) << k.why;
    ASSERT_EQ(b.points.size(), 2u) << k.why;
    for (size_t p = 0; p < 2; ++p) {
      const std::string why = std::string(k.why) + ", point " + std::to_string(p + 1);
      expect_close(a.points[p].load, b.points[p].load, 1e-5, why + ": the load");
      expect_signed(a.points[p].disp, b.points[p].disp, std::vector<double>(6, 1.0),
                    why + ": the displacement");
      // The forces at the point are those at the origin.
      for (size_t f = 0; f < 3; ++f)
        EXPECT_NEAR(b.points[p].load[f], a.points[p].load[f], 1e-9 * 400000.0) << why;
      ASSERT_EQ(b.out.size(), 2u);
      ASSERT_EQ(b.sum.size(), 2u);
      for (size_t f = 0; f < 6; ++f) {
        EXPECT_NEAR(b.out[p].at(f), b.points[p].load[f] / 1000.0, 1e-5 * 7200.0) << why;
        EXPECT_NEAR(b.sum[p].at(f), b.points[p].load[f] / 1000.0, 1e-5 * 7200.0) << why;
      }
    }
    if (k.trailer[0] == "0")
      expect_close({200000, 15000, 5000, -150000, 3600000, -3600000}, b.points[0].load, 1e-5,
                   "half the case's load at level 0.5");
  }
  // Two dimensions: three rows in an elastic subgrade, 100 kip down, 4 kip
  // along Y and 50 kip-in given at a point 2 ft above and 3 ft off the
  // origin; at the origin 100 kip, 4 kip and 50 - (24 x 4) - (36 x 100) =
  // -3646 kip-in (P3 - X P2 + Y P1 with X = -24, Y = 36 in).
  auto two = [](bool origin, int mode) {
    Group2 g = threerows();
    Case2 c;
    if (origin) {
      c.load = {100000, 4000, -3646000};
    } else {
      c.pd = true;
      c.point.at = {-2.0, 3.0, 0};
      c.point.load = {100000, 4000, 50000, 0, 0, 0};
    }
    g.cases = {c};
    auto l = lines(group2input(g));
    size_t i = 0;
    while (i < l.size() && l[i].rfind("1 0 0 0 0 0 0 ", 0) != 0)
      ++i;
    EXPECT_LT(i, l.size());
    l.at(i) = std::string("1 11 0 0 0 0 0 ") + (origin ? "0" : "1");
    std::string fs = "14\n0.5\n1.0\n";
    fs +=
        mode == 0 ? "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0" : "1\n2\n0\n0.02\n0\n0\n0\n0\n1\n10\n1\n0";
    l.at(i + 7) = fs;
    return joined(l);
  };
  for (int mode : {0, 1}) {
    const PointsRun a = pointsrun(two(true, mode)), b = pointsrun(two(false, mode));
    ASSERT_EQ(a.points.size(), 2u) << "2-D mode " << mode;
    ASSERT_EQ(b.points.size(), 2u) << "2-D mode " << mode;
    for (size_t p = 0; p < 2; ++p) {
      const std::string why =
          "2-D mode " + std::to_string(mode) + ", point " + std::to_string(p + 1);
      expect_close(a.points[p].load, b.points[p].load, 1e-5, why + ": the load");
      expect_signed(a.points[p].disp, b.points[p].disp, {1, 1, 1}, why + ": the displacement");
    }
    if (mode == 0) expect_close({50000, 2000, -1823000}, b.points[0].load, 1e-5, "2-D level 0.5");
  }
}

namespace {

// examples/pointdef3d cut to its load case 2 (400 kip down and 0.5 in along
// Y given at the pier top, 20 ft above the cap and 1 ft off the origin
// along Z): the lines of the input, the case's LCOPT line at index 11 and
// its NFS line at 17.
std::vector<std::string> pier2() {
  auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/pointdef3d/pointdef3d.inp"));
  size_t c1 = 0, c2 = 0;
  while (c1 < l.size() && l[c1].rfind("1 0 0 1 0 100 100", 0) != 0)
    ++c1;
  while (c2 < l.size() && l[c2].rfind("2 0 0 1 0 100 100", 0) != 0)
    ++c2;
  l.erase(l.begin() + static_cast<long>(c1), l.begin() + static_cast<long>(c2));
  l.at(7) = "1 0 1 1 0";
  l.at(c1) = "1" + l.at(c1).substr(1);
  return l;
}

// The part of a report from the line holding from up to the one holding to.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return "";
  return text.substr(a, text.find(to, a) - a);
}

} // namespace

// A flexibility point is the cap under its one load: a displacement given
// at a point of definition does not act in it. pointdef3d's case 2 (0.5 in
// given along Y at the pier top) with flexibility points at levels 0.5 and
// 1.0 (IFSTIF 5) against the same case with that displacement replaced by
// a Y load of 0: the flexibility tables and the stiffness from them are the
// same, in the results and compact files. Under FORCE X alone the cap used
// to move 0.15985 in along Y and -1.40E-03 rad about Z, pushed by the given
// 0.5 in: S11 30 % off, K11 5768.21 for 7489.70 kip/in and a K(5,1) of
// 33.3986 kip where the free cap has none.
TEST(FlexibilityPoint, AGivenDisplacementDoesNotActInIt) {
  std::string out[2], cmp[2];
  for (int k = 0; k < 2; ++k) {
    auto l = pier2();
    l.at(11) = "1 5 1 0 0 0 0 1";
    l.at(17) = "2\n0.5\n1.0";
    if (k == 1) {
      l.at(18) = "1 1 1 1 1 1";
      l.at(19) = "0 400000 0 0 0 0";
    }
    TempDir dir;
    ASSERT_EQ(wholerun(joined(l)), 0) << readtext("f10.txt");
    out[k] = between(readtext("f7.txt"), "* PILE CAP FLEXIBILITY ESTIMATION *", "* TABLE L *");
    cmp[k] = between(readtext("f12.txt"), "* PILE CAP FLEXIBILITY ESTIMATION *", "* TABLE L *");
  }
  ASSERT_NE(count_text(out[0], "S11"), 0u);
  EXPECT_EQ(out[0], out[1]);
  EXPECT_EQ(cmp[0], cmp[1]);
  // The free cap under a vertical force does not move along Y.
  const auto rows = lines(cmp[0].substr(cmp[0].find("CAP FLEX., 1, FORCE X")));
  ASSERT_GT(rows.size(), 2u);
  for (size_t r = 1; r <= 2; ++r)
    EXPECT_LT(std::fabs(numbers(rows[r]).at(4)), 1e-12) << rows[r];
}

namespace {

// examples/group3d or group2d (the same line numbers) cut to load case 1
// with flexibility points at levels 0.5 and 1.0 and the stiffness derived
// (LCOPT 1 5 1); with move, control option 19 (ISMOVE) 1 and a soil
// movement of 1.0, 0.5 and 0 in along Y and 0.5, 0.2 and 0 in along Z at
// X = 0, 10 and 20 ft (Z not used in two dimensions).
std::string flexcase1(const std::string& name, bool move) {
  auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + name + ".inp"));
  l.erase(l.begin() + 32, l.begin() + 42); // the combination's records, lines 33-42
  l.at(31) = "0 0 1 1 0";                  // NCOMB 0
  l.erase(l.begin() + 19, l.begin() + 30); // load case 2, lines 20-30
  l.at(18) = "2\n0.5\n1.0";                // NFS and the levels
  l.at(11) = "1 5 1 0 0 0 0 0";            // LCOPT, LCKIND
  l.at(7) = "1 0 1 1 0";                   // NLC 1
  if (!move) return joined(l);
  l.at(3).replace(36, 1, "1"); // the 19th control option, ISMOVE
  return joined(l) + "SOIL MOVEMENT\n3\n0 1.0 0.5\n10 0.5 0.2\n20 0 0\n";
}

} // namespace

// A flexibility point is the cap under its one load: soil movement does
// not act in it, as neither the case's distributed loads nor a displacement
// given at its point of definition do. group3d and group2d cut to load case
// 1 with flexibility points, with and without a soil movement: the
// flexibility and stiffness tables of the results, summary and compact
// files and the flexibility points and point results files are the same,
// byte for byte; the case's total load keeps the movement. Under FORCE X
// alone the 3-D cap used to move 0.753 in along Y and 0.336 in along Z,
// S21 3.77E-03 in/kip, K22 at level 0.5 24.59 kip/in for 1010.31 and a
// K21 of -692.5 kip/in; in 2-D 0.509 in along Y, K22 54.66 kip/in for
// 3294.71.
TEST(FlexibilityPoint, SoilMovementDoesNotActInIt) {
  const char* const FLEX = "* PILE CAP FLEXIBILITY ESTIMATION *";
  const char* const TOTAL = "* ANALYSIS DUE TO TOTAL LOAD *";
  for (const char* name : {"group3d", "group2d"}) {
    std::string out[2], sum[2], cmp[2], flx[2], pnt[2], table[2];
    for (int k = 0; k < 2; ++k) {
      TempDir dir;
      ASSERT_EQ(wholerun(flexcase1(name, k == 1)), 0) << name << readtext("f10.txt");
      out[k] = between(readtext("f7.txt"), FLEX, TOTAL);
      sum[k] = between(readtext("f8.txt"), FLEX, TOTAL);
      cmp[k] = between(readtext("f12.txt"), FLEX, "* TABLE L *");
      flx[k] = readtext("f15.txt");
      pnt[k] = readtext("f16.txt");
      table[k] = between(readtext("f12.txt"), "* TABLE L *", "* TABLE M");
    }
    ASSERT_NE(count_text(out[0], "S21"), 0u) << name;
    ASSERT_NE(count_text(out[0], "* PILE CAP STIFFNESS ESTIMATION *"), 0u) << name;
    ASSERT_FALSE(flx[0].empty()) << name;
    ASSERT_FALSE(pnt[0].empty()) << name;
    EXPECT_EQ(out[1], out[0]) << name;
    EXPECT_EQ(sum[1], sum[0]) << name;
    EXPECT_EQ(cmp[1], cmp[0]) << name;
    EXPECT_EQ(flx[1], flx[0]) << name;
    EXPECT_EQ(pnt[1], pnt[0]) << name;
    // The groups are symmetric about Y = 0: under a vertical force alone
    // the cap does not move along Y (the compact row: level, load, the
    // displacement of the freedom loaded, then X, Y, ...).
    const auto rows = lines(cmp[1].substr(cmp[1].find("CAP FLEX., 1, FORCE X")));
    ASSERT_GT(rows.size(), 2u);
    for (size_t r = 1; r <= 2; ++r)
      EXPECT_LT(std::fabs(numbers(rows[r]).at(4)), 1e-8) << name << rows[r];
    // The total load is the case under its movement.
    ASSERT_FALSE(table[0].empty()) << name;
    EXPECT_NE(table[1], table[0]) << name;
  }
}

// A level scales all that the case gives, its given displacements too.
// pointdef3d's case 2 estimated at levels 0.5 and 1.0 of its load (t1 = 0):
// the level-0.5 point is the case at half its given values (SCALE 0.5):
// the same loads and displacements as that case's TABLE L, and the pier top
// moves 0.25 in along Y (u2 - z u4 + x u6 at X = -240, Z = 12 in). The
// point used to push the pier top the whole 0.5 in under half the load.
// The same in two dimensions: three rows, 100 kip down and 0.2 in along Y
// given at a point 2 ft below and 3 ft off the origin.
TEST(EstimationPoint, ALevelScalesTheGivenDisplacements) {
  {
    std::vector<double> load, disp, tl, tu;
    {
      auto l = pier2();
      TempDir dir;
      ASSERT_EQ(wholerun(withlevels(joined(l), 11, 17)), 0) << readtext("f10.txt");
      const auto p = cmppoints(estimation(readtext("f12.txt")));
      ASSERT_EQ(p.size(), 2u);
      load = p[0].load, disp = p[0].disp;
    }
    {
      auto l = pier2();
      l.at(12) = "1 2 0.5 0 0 0 0 0 0";
      TempDir dir;
      ASSERT_EQ(wholerun(joined(l)), 0) << readtext("f10.txt");
      const auto t = lines(between(readtext("f12.txt"), "* TABLE L *", "* TABLE M *"));
      ASSERT_GT(t.size(), 4u);
      tl = numbers(t[2]), tu = numbers(t[4]);
    }
    expect_close(tl, load, 1e-5, "3-D: the load of the case at half its values");
    expect_close(tu, disp, 1e-6, "3-D: the displacement of the case at half its values");
    ASSERT_EQ(disp.size(), 6u);
    EXPECT_NEAR(disp[1] - 12.0 * disp[3] - 240.0 * disp[5], 0.25, 1e-6) << "the pier top";
  }
  auto two = [](double scale, bool levels) {
    Group2 g = threerows();
    Case2 c;
    c.pd = true;
    c.point.at = {2.0, 3.0, 0};
    c.point.flag = {1, 0, 1, 1, 1, 1};
    c.point.disp = {0, 0.2 * scale, 0, 0, 0, 0};
    c.point.load = {100000 * scale, 0, 0, 0, 0, 0};
    g.cases = {c};
    const std::string in = group2input(g);
    if (!levels) return in;
    const auto l = lines(in);
    size_t i = 0;
    while (i < l.size() && l[i] != "1 0 0 0 0 0 0 1")
      ++i;
    return withlevels(in, i, i + 7);
  };
  std::vector<CmpPoint> p;
  {
    TempDir dir;
    ASSERT_EQ(wholerun(two(1.0, true)), 0) << readtext("f10.txt");
    p = cmppoints(estimation(readtext("f12.txt")));
    ASSERT_EQ(p.size(), 2u);
  }
  TempDir dir;
  ASSERT_EQ(wholerun(two(0.5, false)), 0) << readtext("f10.txt");
  const auto t = lines(between(readtext("f12.txt"), "* TABLE L *", "* TABLE M *"));
  ASSERT_GT(t.size(), 4u);
  expect_close(numbers(t[2]), p[0].load, 1e-5, "2-D: the load of the case at half its values");
  expect_close(numbers(t[4]), p[0].disp, 1e-6, "2-D: the displacement");
  EXPECT_NEAR(p[0].disp.at(1) + 24.0 * p[0].disp.at(2), 0.1, 1e-6) << "the point, u2 + X u3";
}

// A solve of a search that gives up the rest of its load says so, as a
// plain solve does, and the results file says that its warning belongs to
// that solve, not to the point. examples/captarget2d: point 1's solve at
// factor 1.0 (ITER 1) stops at 98.44 % of its load (PILE CAP DISPL DOES NOT
// CONVERGE AFTER, 30 ITERATIONS) and the search goes on from the
// displacement it reached to its target within 1 %; it was recorded
// "10 ANALYSIS COMPLETED", and the warning stood under the point's N: line
// as the point's own.
TEST(TargetSearch, ASearchSolveThatGaveUpPartOfItsLoadSaysSo) {
  TempDir dir;
  ASSERT_EQ(wholerun(readtext(std::string(TARNO_EXAMPLES) + "/captarget2d/captarget2d.inp")), 0);
  const std::string sta = readtext("f11.txt"), out = readtext("f7.txt");
  EXPECT_NE(sta.find("      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n"
                     "    10 SOLUTION AT    98.44 % OF THE LOAD OF THIS SOLVE\n"),
            std::string::npos)
      << sta;
  EXPECT_EQ(count_text(sta, "    10 SOLUTION AT"), 1u) << sta;
  EXPECT_EQ(count_text(sta, "    10 ANALYSIS COMPLETED"), 8u) << sta;
  EXPECT_EQ(count_text(sta, "    1 ANALYSIS COMPLETED"), 3u) << "both points and the total load";
  EXPECT_NE(out.find("     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER,   30  ITERATIONS\n"
                     "\n"
                     "     THE WARNING ABOVE IS OF A SOLVE OF THE TARGET-DEFLECTION SEARCH, NOT OF "
                     "THE POINT:\n"
                     "     ITER :    1 FACTOR :     1.00000 REACHED   98.44 % OF ITS LOAD; THE "
                     "SEARCH TAKES THE DISPLACEMENT REACHED\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(count_text(out, "THE WARNING ABOVE IS OF A SOLVE"), 1u);
  // No partial-load warning: the point and the total load reached their
  // whole loads.
  EXPECT_EQ(count_text(out, "TARNO COULD NOT GET SOLUTION"), 0u);
  EXPECT_EQ(warnings_report("f11.txt", "f10.txt", "").find("part of the load"), std::string::npos);
}

// A point without stiffness says so in the case status file and in tarno's
// warnings. examples/captarget2d with the stiffness of the total applied
// load (t1 = 0) at levels 0.5 and 1.0: at 3500 kip down the level-1.0
// point's piles pass the ends of their load-settlement curves, and the
// point was recorded "1 ANALYSIS COMPLETED" with tarno saying only that
// piles may fail in bearing; now status record 12. With at most two
// iterations a step in one step of 1.0 no solve converges (code 3): tarno
// said only that the cap did not converge. (Point 1's solve then gives no
// pair, and point 2's line counts none: ITER 0; it counted the pair of no
// solve, ITER 1.)
TEST(EstimationPoint, APointWithoutStiffnessIsRecordedAndWarned) {
  const std::string warning = "tarno: warning: no pile-cap stiffness estimated at points whose "
                              "solve failed or whose piles may fail (1 load case); see f7.txt\n";
  const struct {
    std::vector<std::pair<int, std::string>> lines; // (index, new line)
    std::string record;                             // after point 2's solve
    const char* iter;                               // pairs known before it
    const char* why;
  } cases[] = {
      {{{16, "3500000 60000 0 0 0 0 0 0 0"}},
       "    12 NO STIFFNESS ESTIMATED: SOME PILES MAY FAIL AT ITS LOAD",
       "1",
       "piles past their curves"},
      {{{8, "1 0 0 1 0 2 100"}, {9, "0.0001 0.0001 1.0 1.0"}},
       "    3 NO CONVERGENCE ON PILE CAP",
       "0",
       "no step converged"},
  };
  for (const auto& k : cases) {
    auto l = lines(example("captarget2d", 22, 22, {"0"}));
    for (const auto& [i, text] : k.lines)
      l.at(static_cast<size_t>(i)) = text;
    TempDir dir;
    ASSERT_EQ(wholerun(joined(l)), 0) << k.why;
    const std::string sta = readtext("f11.txt");
    EXPECT_NE(sta.find(std::string("      STIFFNESS ESTIMATION, ITER :     ") + k.iter +
                       " FACTOR :      1.00000\n" + k.record +
                       "\n      ANALYSIS DUE TO TOTAL LOAD\n"),
              std::string::npos)
        << k.why << "\n"
        << sta;
    EXPECT_EQ(sta.find(" ANALYSIS COMPLETED\n      ANALYSIS DUE"), std::string::npos) << k.why;
    const std::string w = warnings_report("f11.txt", "f10.txt", "");
    EXPECT_NE(w.find(warning), std::string::npos) << k.why << "\n" << w;
  }
}

// A search whose factor turns negative reverses the loads it scales: it
// says so. examples/capflex3d (four vertical piles) under 400 kip down and
// 20 kip towards -Y, searched along Y at levels 0.5 and 1.0: a target of
// +0.05 in per level, against the displacement the load gives, ends at the
// factors -2.23752 and -1.59994 (447.5 and 640.0 kip of uplift) with every
// solve read "ANALYSIS COMPLETED" and nothing to warn; the target -0.05 in
// ends at positive factors and warns nothing.
TEST(TargetSearch, ASearchEndingAtANegativeFactorWarns) {
  const struct {
    double target;
    size_t warnings; // per file
    const char* why;
  } cases[] = {
      {0.05, 2, "a target given as a magnitude"},
      {-0.05, 0, "the target with the sign of the displacement"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    ASSERT_EQ(wholerun(threed({400000, -20000, 0, 0, 0, 0}, 2, k.target)), 0) << k.why;
    const std::string run = readtext("f10.txt"), out = readtext("f7.txt"),
                      sum = readtext("f8.txt");
    EXPECT_EQ(count_text(run, "** WARNING **  STIFFNESS ESTIMATION, POINT    1: THE SEARCH ENDED "
                              "AT A NEGATIVE LOAD FACTOR,    -2.23752\n"),
              k.warnings / 2)
        << k.why;
    for (const std::string* f : {&run, &out, &sum})
      EXPECT_EQ(count_text(*f, "THE LOADS IT SCALES ARE REVERSED: A TARGET CARRIES THE SIGN OF "
                               "ITS DISPLACEMENT"),
                k.warnings)
          << k.why;
    for (const auto& [target, computed] : targetlines(out))
      EXPECT_NEAR(computed, target, 0.01 * std::fabs(target)) << k.why << ": the target is met";
    const bool warned =
        warnings_report("f11.txt", "f10.txt", "")
            .find("tarno: warning: a target search ended at a negative load factor: the loads it "
                  "scales are reversed (1 load case)") != std::string::npos;
    EXPECT_EQ(warned, k.warnings > 0) << k.why;
  }
}

// A search whose next factor is one it has tried would repeat that solve:
// it ends at once, off its target. examples/captarget2d in first steps of
// 0.1 with at most eight iterations a step: point 1's solve at 2.84649
// gives up at 8.75 % of its load, and the search proposed 2.84649 again for
// its five remaining solves (point 2 likewise three times at 2.30287); with
// no horizontal load the controlled freedom's load is 0 (t12 = 1), no
// factor moves the cap, and every solve ran at 1.0, nine at point 1 and ten
// at point 2.
TEST(TargetSearch, ASearchThatCannotMoveEndsAtOnce) {
  const struct {
    std::vector<std::pair<int, std::string>> lines; // (index, new line)
    size_t solves;                                  // both points
    const char* why;
  } cases[] = {
      {{{8, "1 0 0 1 0 8 100"}, {9, "0.0001 0.0001 0.1 0.01"}}, 5 + 8, "a partial solve repeated"},
      {{{16, "900000 0 0 0 0 0 0 0 0"}}, 2 + 1, "no load to scale"},
  };
  for (const auto& k : cases) {
    auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/captarget2d/captarget2d.inp"));
    for (const auto& [i, text] : k.lines)
      l.at(static_cast<size_t>(i)) = text;
    TempDir dir;
    ASSERT_EQ(wholerun(joined(l)), 0) << k.why;
    const std::string sta = readtext("f11.txt");
    // No factor twice within a point; each point ends off its target.
    std::vector<std::string> factors;
    size_t solves = 0;
    for (const std::string& r : lines(sta)) {
      if (r.find("POINT :") != std::string::npos) factors.clear();
      const size_t f = r.find("ITER :");
      if (f == std::string::npos) continue;
      ++solves;
      const std::string fac = r.substr(r.find("FACTOR :"));
      EXPECT_EQ(std::count(factors.begin(), factors.end(), fac), 0) << k.why << ": " << r;
      factors.push_back(fac);
    }
    EXPECT_EQ(solves, k.solves) << k.why << "\n" << sta;
    EXPECT_EQ(count_text(sta, "    11 TARGET DEFLECTION NOT REACHED"), 2u) << k.why;
    for (const char* f : {"f7.txt", "f8.txt", "f10.txt"})
      EXPECT_EQ(count_text(readtext(f), "THE SEARCH CANNOT MOVE: ITS NEXT LOAD FACTOR,"), 2u)
          << k.why << " " << f;
  }
}

// A freedom without load is not estimated, and the other terms of the
// matrix are then those of the cap with that freedom free and unloaded: the
// full matrix condensed, K(o,o) - K(o,2) K(2,2)^-1 K(2,o), the inverse of the
// flexibilities of the other freedoms. examples/capflex3d with its Y force
// 0 against capflex3d itself, whose flexibility points of the other
// freedoms are the same solves: at level 1 K66 prints 1.21739E+07 kip-in/rad
// where the full matrix holds 1.34763E+07, and the warning named K22 alone.
// The row of the missing freedom holds K(2,j) / K(2,2) of the full matrix,
// no stiffness; its column is 0 but K(2,2) = 1. The warning now says so in
// the full form; the diagonal form (IFSOP4 1, each term 1 / S(j,j) of its
// own column) is not changed by a missing freedom and does not say it.
TEST(FlexibilityPoint, AMissingFreedomLeavesTheOtherTermsOfTheFreeCap) {
  std::vector<Mat> full, part;
  std::string out[2];
  for (int k = 0; k < 2; ++k) {
    auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/capflex3d/capflex3d.inp"));
    if (k == 1) l.at(16) = "400000 0 600000 30000 800000 400000 0 0 0";
    TempDir dir;
    ASSERT_EQ(wholerun(joined(l)), 0);
    (k == 0 ? full : part) = compactmatrices(readtext("f12.txt"), 6);
    out[k] = readtext("f7.txt");
  }
  ASSERT_EQ(full.size(), 2u);
  ASSERT_EQ(part.size(), 2u);
  const int s = 2;
  for (size_t lev = 0; lev < 2; ++lev) {
    const Mat& K = full[lev];
    Mat c = K; // the condensed matrix in the other freedoms, the unit row and column in 2
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        c.m[i][j] = i == s   ? (j == s ? 1.0 : K.m[s][j] / K.m[s][s])
                    : j == s ? 0.0
                             : K.m[i][j] - K.m[i][s] * K.m[s][j] / K.m[s][s];
    EXPECT_LT(scaleddiff(c, part[lev]), 1e-6) << "level " << lev + 1;
  }
  EXPECT_NEAR(part[0].m[6][6], 1.21739e10, 1e5);
  EXPECT_NEAR(full[0].m[6][6], 1.34763e10, 1e5);
  const std::string said = "     THE OTHER TERMS ARE THOSE OF THE CAP WITH THESE FREEDOMS FREE AND "
                           "UNLOADED,\n     NOT THOSE OF THE FULL MATRIX; THE ROWS OF THESE "
                           "FREEDOMS HOLD NO STIFFNESSES\n";
  EXPECT_EQ(count_text(out[1], said), 2u) << "each level";
  EXPECT_EQ(count_text(out[0], "WARNING : STIFFNESS VALUES"), 0u);
  // The diagonal form, with and without the Y force: each other term the
  // same 1 / S(j,j), no such line.
  std::vector<Mat> d[2];
  for (int k = 0; k < 2; ++k) {
    auto l = lines(readtext(std::string(TARNO_EXAMPLES) + "/capflex3d/capflex3d.inp"));
    if (k == 1) l.at(16) = "400000 0 600000 30000 800000 400000 0 0 0";
    l.at(11) = "1 5 1 1 0 0 0 0";
    TempDir dir;
    ASSERT_EQ(wholerun(joined(l)), 0);
    const std::string diag = readtext("f7.txt");
    EXPECT_EQ(count_text(diag, "WARNING : STIFFNESS VALUES FOR COMPONENT(S): K22"),
              k == 1 ? 2u : 0u);
    EXPECT_EQ(count_text(diag, "THE OTHER TERMS"), 0u);
    d[k] = compactmatrices(readtext("f12.txt"), 6);
    ASSERT_EQ(d[k].size(), 2u);
  }
  for (size_t lev = 0; lev < 2; ++lev)
    for (int j : {1, 3, 4, 5, 6})
      EXPECT_NEAR(d[1][lev].m[j][j], d[0][lev].m[j][j], 1e-6 * d[0][lev].m[j][j])
          << "1 / S(j,j) whether K22 is estimated or not";
}

// A later point of a target search starts from the first displacement and
// factor pair of its own case, never from another case's. captarget2d's
// case (levels 0.5 and 1, the level scaling its lateral load alone) with a
// moment of 100 lb-in, in one load step that may not be halved (DTINC 1,
// DTMIN 0.6): point 1's first solve, at the factor 0 (900 kip down and the
// moment), swings about zero lateral movement and converges no step (code
// 3), so it leaves no pair. Point 2 took the pair that an earlier case had
// left (here load case 1, the same case with a moment of 1000 kip-in, whose
// origin moves the cap laterally) and searched from it: after that case its
// factors were 1, 3.56632, 2.12738, ..., alone 1, 3.60650, 2.12261, ... Now
// the pair is cleared at the start of each case's estimation and a point
// without one makes its own origin solve, which fails as point 1's did:
// both points are without stiffness, after load case 1 as alone.
TEST(TargetSearch, ALaterPointTakesNoFirstPairFromAnotherCase) {
  const std::string in = readtext(std::string(TARNO_EXAMPLES) + "/captarget2d/captarget2d.inp");
  const size_t a = in.find("1 0 0 1 0 30 100            LCCTL"), b = in.find("LOAD COMBINATIONS");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  const std::string block = in.substr(a, b - a);
  const auto withload = [&](const std::string& load) {
    std::string c = block;
    const std::string cl = "900000 60000 0 0 0 0 0 0 0";
    c.replace(c.find(cl), cl.size(), load);
    return c;
  };
  std::string second = withload("900000 60000 100 0 0 0 0 0 0");
  const std::string tol = "0.0001 0.0001 0.5 0.01      LCTOL";
  second.replace(second.find(tol), tol.size(), "0.0001 0.0001 1 0.6      LCTOL");
  const std::string alone = in.substr(0, a) + second + in.substr(b);
  std::string both = in.substr(0, a) + withload("900000 60000 1e6 0 0 0 0 0 0") + "2" +
                     second.substr(1) + in.substr(b);
  const std::string nlc = "1 0 1 1 0                   NLC";
  both.replace(both.find(nlc), nlc.size(), "2 0 1 1 0                   NLC");

  TempDir dir;
  ASSERT_EQ(wholerun(alone), 0);
  const std::string sta1 = between(readtext("f11.txt"), "LOAD CASE :     1", "ANALYSIS DUE TO");
  ASSERT_FALSE(sta1.empty());
  const std::string out1 = between(readtext("f7.txt"), "* PILE CAP STIFFNESS ESTIMATION *",
                                   "* ANALYSIS DUE TO TOTAL LOAD *");
  ASSERT_EQ(wholerun(both), 0);
  const std::string sta2 = between(readtext("f11.txt"), "LOAD CASE :     2", "ANALYSIS DUE TO");
  ASSERT_FALSE(sta2.empty());
  const std::string results = readtext("f7.txt");
  const std::string out2 =
      between(results.substr(results.find("     LOAD CASE :     2")),
              "* PILE CAP STIFFNESS ESTIMATION *", "* ANALYSIS DUE TO TOTAL LOAD *");
  EXPECT_EQ(sta2.substr(sta2.find('\n')), sta1.substr(sta1.find('\n')));
  EXPECT_EQ(out2, out1);
  EXPECT_EQ(count_text(out1, "NO STIFFNESS ESTIMATED AT THIS POINT: ITS SOLVE FAILED"), 2u) << out1;
  // Each point of the case makes its origin solve, which converges no step.
  EXPECT_EQ(count_text(sta2, "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000\n"
                             "    3 NO CONVERGENCE ON PILE CAP"),
            2u)
      << sta2;
  EXPECT_EQ(count_text(sta2, "ITER :     1"), 0u) << sta2;
}
