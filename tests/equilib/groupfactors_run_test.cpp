// Whole runs through the host program with group reduction factors,
// reduction factors along depth and soil movement, in three and two
// dimensions: a reduced group moves more than the same group without
// reduction; constant factors along depth act exactly as the same P-FACTOR
// in the arrangement table; a uniform soil movement of elastic piles
// carries the cap along with it and adds to the movement under a load.
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

struct Outcome {
  int rc = -1;
  std::string ech, out, cmp, sta;
};

// Runs an input through the host program in a fresh directory.
Outcome hostrun(const std::string& input) {
  TempDir tmp;
  writetext("g.inp", input);
  Outcome r;
  const int w = std::system((std::string(TARNO_HOST) + " g.inp --quiet").c_str());
  r.rc = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  r.ech = readtext("g.ech");
  r.out = readtext("g.out");
  r.cmp = readtext("g.cmp");
  r.sta = readtext("g.sta");
  return r;
}

bool has(const std::string& text, const std::string& line) {
  for (const std::string& l : lines(text))
    if (l == line) return true;
  return false;
}

// Every number of a results file, lines with the date and time left out.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> v;
  for (const std::string& l : lines(text)) {
    if (l.find("Date:") != std::string::npos) continue;
    std::istringstream s(l);
    std::string w;
    while (s >> w) {
      char* end = nullptr;
      const double x = std::strtod(w.c_str(), &end);
      if (end != w.c_str() && *end == '\0') v.push_back(x);
    }
  }
  return v;
}

// The first n values after "PILE TOP DISP. AND REACT. GLOBAL" of each pile
// in the compact results file: head displacements, then forces (1-6, 7-12
// in three dimensions; 1-3, 4-6 in two).
std::vector<std::vector<double>> pileheads(const std::string& cmp, int n) {
  std::vector<std::vector<double>> r;
  const auto ls = lines(cmp);
  for (size_t k = 0; k + 1 < ls.size(); ++k) {
    if (ls[k].find("PILE TOP DISP. AND REACT. GLOBAL") == std::string::npos) continue;
    std::istringstream s(ls[k + 1]);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v)
      s >> x;
    r.push_back(v);
  }
  return r;
}

// A 3 x 3 group of 12 in piles 3 diameters (3 ft) apart.
std::vector<PileRow> grid3() {
  std::vector<PileRow> p;
  for (double y : {-3.0, 0.0, 3.0})
    for (double z : {-3.0, 0.0, 3.0})
      p.push_back(PileRow{y, z});
  return p;
}

GroupInput softclay3(int irfopt) {
  GroupInput g;
  g.piles = grid3();
  CaseRow c;
  c.load = {1e5, 3e4, 1e4, 0, 0, 0};
  c.tolcap = 1e-6;
  g.cases = {c};
  g.factors.irfopt = irfopt;
  return g;
}

// Three rows of three piles at 3 ft (3 diameters), rows 3 ft apart.
Group2 softclay2(int irfopt) {
  Group2 g;
  for (double y : {-3.0, 0.0, 3.0}) {
    Row2 r;
    r.y = y;
    r.nopile = 3;
    g.rows.push_back(r);
  }
  Case2 c;
  c.load = {1e5, 3e4, 0};
  c.tolcap = 1e-6;
  g.cases = {c};
  g.factors.irfopt = irfopt;
  return g;
}

} // namespace

TEST(GroupFactorRuns, ReducedGroupMovesMore3D) {
  const Outcome none = hostrun(groupinput(softclay3(0)));
  const Outcome est = hostrun(groupinput(softclay3(1)));
  ASSERT_EQ(none.rc, 0);
  ASSERT_EQ(est.rc, 0) << est.sta;
  EXPECT_TRUE(has(est.sta, "    1 ANALYSIS COMPLETED")) << est.sta;
  EXPECT_TRUE(has(est.ech, "     * TABLE K *   REDUCTION FACTORS        "));
  EXPECT_TRUE(has(est.out,
                  "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND "
                  "Z DIRECTIONS"));
  const CapResult a = compactcap(none.cmp, 1), b = compactcap(est.cmp, 1);
  ASSERT_TRUE(a.found && b.found);
  EXPECT_GT(b.U[2], a.U[2] * 1.05) << "a reduced group is softer along the load";
  EXPECT_GT(b.U[3], a.U[3] * 1.05);
  // Both carry the same load.
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(a.P[k], b.P[k]);
}

TEST(GroupFactorRuns, ReducedGroupMovesMore2D) {
  const Outcome none = hostrun(group2input(softclay2(0)));
  const Outcome est = hostrun(group2input(softclay2(1)));
  ASSERT_EQ(none.rc, 0);
  ASSERT_EQ(est.rc, 0) << est.sta;
  EXPECT_TRUE(has(est.sta, "    1 ANALYSIS COMPLETED")) << est.sta;
  EXPECT_TRUE(has(est.ech, "     * TABLE K *   REDUCTION FACTORS        "));
  EXPECT_TRUE(has(est.out, "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS"));
  const Cap2Result a = compactcap2(none.cmp, 1), b = compactcap2(est.cmp, 1);
  ASSERT_TRUE(a.found && b.found);
  EXPECT_GT(b.U[2], a.U[2] * 1.05);
}

TEST(GroupFactorRuns, ConstantFactorsAlongDepthActAsTheArrangementFactor) {
  // P 0.5, Y 1 from above the heads to below the tips, against P-FACTOR 0.5
  // in the arrangement table; no group reduction, no user p-y curves.
  const std::vector<std::array<double, 3>> set = {{-10, 0.5, 1}, {200, 0.5, 1}};
  for (int ndim : {3, 2}) {
    SCOPED_TRACE(ndim);
    std::string bydepth, byarr;
    if (ndim == 3) {
      GroupInput g = softclay3(0), h = softclay3(0);
      g.factors.irfdep = 1;
      g.factors.rflsets = {set};
      for (PileRow& p : g.piles)
        p.rflset = 1;
      for (PileRow& p : h.piles)
        p.pfac = 0.5;
      bydepth = groupinput(g);
      byarr = groupinput(h);
    } else {
      Group2 g = softclay2(0), h = softclay2(0);
      g.factors.irfdep = 1;
      g.factors.rflsets = {set};
      for (Row2& r : g.rows)
        r.rflset = 1;
      for (Row2& r : h.rows)
        r.pfac = 0.5;
      bydepth = group2input(g);
      byarr = group2input(h);
    }
    const Outcome a = hostrun(bydepth), b = hostrun(byarr);
    ASSERT_EQ(a.rc, 0);
    ASSERT_EQ(b.rc, 0);
    EXPECT_TRUE(has(a.ech, "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  "));
    // Cap displacements, pile deflections, moments, shears, soil reactions:
    // every number of the results files, within the solver tolerance.
    for (const auto& [x, y] : {std::pair{a.out, b.out}, std::pair{a.cmp, b.cmp}}) {
      const std::vector<double> u = numbers(x), v = numbers(y);
      ASSERT_EQ(u.size(), v.size());
      for (size_t k = 0; k < u.size(); ++k)
        ASSERT_NEAR(u[k], v[k], 1e-6 * std::max(std::fabs(u[k]), 1.0)) << k;
    }
    // And the factors reduced the soil: softer than the unreduced group.
    const Outcome c = hostrun(ndim == 3 ? groupinput(softclay3(0)) : group2input(softclay2(0)));
    double ua[7], pa[7], uc[7], pc[7];
    ASSERT_TRUE(compacttable(a.cmp, 1, ndim == 3 ? 6 : 3, pa, ua));
    ASSERT_TRUE(compacttable(c.cmp, 1, ndim == 3 ? 6 : 3, pc, uc));
    EXPECT_GT(ua[2], uc[2] * 1.05);
  }
}

TEST(GroupFactorRuns, UniformSoilMovementCarriesTheCap) {
  // Elastic-subgrade piles (linear springs) in a uniform free-field movement
  // s0 over their whole length: with no cap load the piles and the cap move
  // by s0 and no pile carries a shear or a moment; with a horizontal load H
  // the cap moves by the displacement under H alone plus s0.
  const double s0y = 0.5, s0z = 0.2, H = 2e4, tol = 1e-6;
  auto group = [&](bool move, double h) {
    GroupInput g;
    g.piles = {PileRow{-3, 0}, PileRow{3, 0}, PileRow{0, 3}};
    CaseRow c;
    c.load = {0, h, 0, 0, 0, 0};
    c.tolcap = tol;
    g.cases = {c};
    g.layers = {LayerRow{12, 0, 100, 62.4, 0, 200, 0.01}};
    if (move) {
      g.factors.ismove = 1;
      g.factors.smv = {{-10, s0y, s0z}, {200, s0y, s0z}};
    }
    return hostrun(groupinput(g));
  };
  const Outcome m = group(true, 0), mh = group(true, H), h = group(false, H);
  for (const Outcome* r : {&m, &mh, &h}) {
    ASSERT_EQ(r->rc, 0);
    ASSERT_TRUE(has(r->sta, "    1 ANALYSIS COMPLETED")) << r->sta;
  }
  EXPECT_TRUE(has(m.ech, "     * TABLE J2 *  SOIL MOVEMENT DATA       "));
  const CapResult um = compactcap(m.cmp, 1), umh = compactcap(mh.cmp, 1), uh = compactcap(h.cmp, 1);
  EXPECT_NEAR(um.U[2], s0y, tol * s0y);
  EXPECT_NEAR(um.U[3], s0z, tol * s0y);
  for (int k : {1, 4, 5, 6})
    EXPECT_NEAR(um.U[k], 0.0, 1e-9) << k;
  const auto heads = pileheads(m.cmp, 12);
  ASSERT_EQ(heads.size(), 3u);
  for (const auto& p : heads)
    for (int k = 7; k <= 12; ++k)
      EXPECT_NEAR(p[k - 1], 0.0, tol * H) << "head force " << k;
  // Superposition of the load and the movement (linear piles).
  EXPECT_NEAR(umh.U[2], uh.U[2] + s0y, tol * (uh.U[2] + s0y));
  EXPECT_NEAR(umh.U[3], uh.U[3] + s0z, tol * (uh.U[2] + s0y));
  for (int k : {1, 4, 5, 6})
    EXPECT_NEAR(umh.U[k], uh.U[k], tol * std::fabs(uh.U[2])) << k;
}

TEST(GroupFactorRuns, ThreeDimensionalOptionBeyondFourIsRefused) {
  // The solver recombines the factors for any positive option, the echo
  // knows 1 to 4: the input is refused where it is read.
  GroupInput g = softclay3(5);
  const Outcome r = hostrun(groupinput(g));
  EXPECT_EQ(r.rc, 43);
  // The same option in two dimensions prints the arrangement's factors.
  Group2 g2 = softclay2(5);
  const Outcome r2 = hostrun(group2input(g2));
  EXPECT_EQ(r2.rc, 0);
  EXPECT_TRUE(has(r2.ech, "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS"));
}

TEST(GroupFactorRuns, UniformSoilMovementCarriesTheCap2D) {
  // The same in two dimensions: rows of elastic-subgrade piles, a uniform
  // movement s0 along Y.
  const double s0 = 0.5, H = 2e4, tol = 1e-6;
  auto group = [&](bool move, double h) {
    Group2 g;
    for (double y : {-3.0, 3.0}) {
      Row2 r;
      r.y = y;
      r.nopile = 2;
      g.rows.push_back(r);
    }
    Case2 c;
    c.load = {0, h, 0};
    c.tolcap = tol;
    g.cases = {c};
    g.layers = {LayerRow{12, 0, 100, 62.4, 0, 200, 0.01}};
    if (move) {
      g.factors.ismove = 1;
      g.factors.smv = {{-10, s0, 0}, {200, s0, 0}};
    }
    return hostrun(group2input(g));
  };
  const Outcome m = group(true, 0), mh = group(true, H), h = group(false, H);
  for (const Outcome* r : {&m, &mh, &h}) {
    ASSERT_EQ(r->rc, 0);
    ASSERT_TRUE(has(r->sta, "    1 ANALYSIS COMPLETED")) << r->sta;
  }
  const Cap2Result um = compactcap2(m.cmp, 1), umh = compactcap2(mh.cmp, 1),
                   uh = compactcap2(h.cmp, 1);
  EXPECT_NEAR(um.U[2], s0, tol * s0);
  EXPECT_NEAR(um.U[1], 0.0, 1e-9);
  EXPECT_NEAR(um.U[3], 0.0, 1e-9);
  EXPECT_NEAR(umh.U[2], uh.U[2] + s0, tol * (uh.U[2] + s0));
  EXPECT_NEAR(umh.U[1], uh.U[1], tol * uh.U[2]);
  EXPECT_NEAR(umh.U[3], uh.U[3], tol * uh.U[2]);
  const auto heads = pileheads(m.cmp, 6);
  ASSERT_EQ(heads.size(), 2u);
  for (const auto& p : heads)
    for (int k = 4; k <= 6; ++k)
      EXPECT_NEAR(p[k - 1], 0.0, tol * H) << "head force " << k;
}
