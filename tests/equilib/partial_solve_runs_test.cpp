// A rigid-cap solve that gives up part of its load ("2 SOLUTION AT xx.xx %")
// reports the state of its last converged step: every table of it equals
// the full solve of the load it reached, and its piles balance its TABLE L.
//
// Each case runs an input whose solve gives its load up, reads the share it
// reached from its TABLE L, and runs the same input again with the load (and
// whatever the solver steps with the load: the soil movement) times that
// share, which then completes. The two TABLE L and pile-head rows of the
// compact results file must agree to the tolerance of the iterations, and
// the pile-head forces of the partial solve, carried to the origin, must sum
// to its TABLE L loads (statics; the moment arms are the heads' coordinates
// of the inputs).
//
// The inputs are the examples group3d and group2d with their loads raised
// until the piles pass the ends of their axial curves.
#include "control/test_support.h"
#include "equilib/capsol_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Replaces the first occurrence of what (which must be there) by with.
void patch(std::string& s, const std::string& what, const std::string& with) {
  const std::size_t at = s.find(what);
  ASSERT_NE(at, std::string::npos) << what;
  s.replace(at, what.size(), with);
}

// One solve of the compact results file: TABLE L, the pile-head rows
// (displacements, then forces) of its TABLE M and the group reduction
// factors printed before its TABLE L (pile, P-FACTOR, Y-FACTOR), if any.
struct Solve {
  std::vector<double> P, U;
  std::vector<std::vector<double>> heads;
  std::vector<std::vector<double>> factors;
};

std::vector<Solve> solves(const std::string& cmp) {
  std::vector<Solve> r;
  std::vector<std::vector<double>> factors;
  const auto ls = lines(cmp);
  for (std::size_t k = 0; k + 4 < ls.size(); ++k) {
    if (ls[k].find("*REDUCTION FACTORS") != std::string::npos) {
      factors.clear();
      while (k + 1 < ls.size() && line_numbers(ls[k + 1]).size() == 3)
        factors.push_back(line_numbers(ls[++k]));
    } else if (ls[k].find("* TABLE L *") != std::string::npos) {
      r.push_back({line_numbers(ls[k + 2]), line_numbers(ls[k + 4]), {}, factors});
      factors.clear();
    } else if (ls[k].find("PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos && !r.empty()) {
      r.back().heads.push_back(line_numbers(ls[k + 1]));
    }
  }
  return r;
}

// A pile head: X, Y, Z (in) and the piles it stands for (a 2-D row).
struct Head {
  double x, y, z, n;
};

// The pile-head forces of a solve summed at the origin: three forces and
// three moments (3-D), or the two forces and the moment (2-D), each with
// the sum of the magnitudes of its terms.
void resultant(const Solve& s, const std::vector<Head>& at, int dim, double* F, double* scale) {
  const int n = dim == 3 ? 6 : 3;
  for (int i = 0; i < n; ++i)
    F[i] = scale[i] = 0.0;
  for (std::size_t p = 0; p < s.heads.size() && p < at.size(); ++p) {
    const Head& h = at[p];
    const double* f = s.heads[p].data() + n; // the forces follow the displacements
    std::vector<std::vector<double>> terms;
    if (dim == 3) {
      terms = {{f[0]},
               {f[1]},
               {f[2]},
               {f[3], h.y * f[2], -h.z * f[1]},
               {f[4], h.z * f[0], -h.x * f[2]},
               {f[5], h.x * f[1], -h.y * f[0]}};
    } else {
      terms = {{f[0]}, {f[1]}, {f[2], h.x * f[1], -h.y * f[0]}};
    }
    for (int i = 0; i < n; ++i)
      for (double t : terms[i]) {
        F[i] += h.n * t;
        scale[i] += h.n * std::fabs(t);
      }
  }
}

struct PartialCase {
  const char* why;
  int dim;
  // The input whose solve number `solve` gives its load up (share 1) and the
  // same input with that solve's load and soil movement times share.
  std::function<std::string(double share)> input;
  int solve;
  int dof;     // a load component of that solve that is not 0
  double full; // its value at the whole load
  std::vector<Head> heads;
};

// group3d: four vertical pipe piles with heads at Y, Z = -+3 ft.
const std::vector<Head> HEADS3 = {
    {0, -36, -36, 1}, {0, 36, -36, 1}, {0, -36, 36, 1}, {0, 36, 36, 1}};
// group2d: three rows of three piles at Y = -4, 0, 4 ft.
const std::vector<Head> HEADS2 = {{0, -48, 0, 3}, {0, 0, 0, 3}, {0, 48, 0, 3}};

// An example as its input gives it: the control options, load case 1's
// concentrated load and the combination's two (case, factor) records.
struct Example {
  const char* name;
  bool two;
  const char* options;
  const char* load;
  const char* pairs[2];
  double factors[2];
};

const Example GROUP3D{"group3d",
                      false,
                      "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0",
                      "400000 40000 0 0 0 0 0 0 0",
                      {"1 1.2                       ICASE", "2 1.0                       ICASE"},
                      {1.2, 1.0}};
const Example GROUP2D{"group2d",
                      true,
                      "1 2 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0",
                      "900000 60000 0 0 0 0 0 0 0",
                      {"1 1.0                       ICASE", "2 0.6                       ICASE"},
                      {1.0, 0.6}};

// What a fixture changes in its example: the control options, load case
// 1's load record, distributed loads, the iteration limit, the soil
// movement of section 19 (ISMOVE 1 in the options;
// three points to 20 ft, moving 1.0, 0.5 and 0 in along Y and, in three
// dimensions, 0.5, 0.2 and 0 in along Z). The share of the full solve
// multiplies the soil movement and either load case 1 (its SCALE) or, with
// comb, the combination's factors.
struct Variant {
  std::string options, load;
  bool movement = false;
  bool comb = false;
  // Distributed loads on every pile (a line in each load case: sets 1 and 2
  // along Y and Z in load case 1, set 1 along Y and 2 along Z in load case
  // 2 in three dimensions; set 1 on every row in load case 1, set 2 in load
  // case 2 in two), set 1 from 100 lb/in at the head to 0 at 20 ft, set 2
  // from 50 lb/in to 0 at 10 ft.
  bool distributed = false;
  // An iteration limit of the solve at the whole load (its run only; the
  // full solve of the share reached keeps the example's 100): a step that
  // needs more is halved, and the rest of the load given up.
  int maxitf = 0;
};

std::string fixture(const Example& e, const Variant& v, double share) {
  std::string s = example_file(e.name, std::string(e.name) + ".inp");
  patch(s, e.options, v.options);
  patch(s, e.load, v.load);
  if (v.comb) {
    for (int k = 0; k < 2; ++k)
      patch(s, e.pairs[k], std::to_string(k + 1) + " " + num(e.factors[k] * share) + " ICASE");
  } else {
    patch(s, "2 2 1.0 0 0 0 1 0 0", "2 2 " + num(share) + " 0 0 0 1 0 0");
  }
  if (v.distributed) {
    const char* none = "0                           NDL: distributed-load lines";
    patch(s, none, e.two ? "1\n0 0 1 3 1 1 1.0 0 0" : "1\n0 0 1 4 1 1 1.0 2 1.0");
    patch(s, none, e.two ? "1\n0 0 1 3 1 2 1.0 0 0" : "1\n0 0 1 4 1 1 1.0 2 1.0");
    patch(s, "0                           NDLS: sets of distributed load",
          "2\n2\n0 100\n20 0\n2\n0 50\n10 0");
  }
  if (v.maxitf > 0 && share == 1.0) {
    const std::string limit = " " + std::to_string(v.maxitf) + " 100 ";
    if (v.comb) {
      patch(s, "1 0 0 1 0 100 100           CBCTL", "1 0 0 1 0" + limit + "CBCTL");
    } else {
      patch(s, "1 0 0 1 0 100 100           LCCTL", "1 0 0 1 0" + limit + "LCCTL");
    }
  }
  if (v.movement) {
    const double z1 = e.two ? 0.0 : 0.5, z2 = e.two ? 0.0 : 0.2;
    s += "SOIL MOVEMENT\n3\n0 " + num(share) + " " + num(z1 * share) + "\n10 " + num(0.5 * share) +
         " " + num(z2 * share) + "\n20 0 0\n";
  }
  return s;
}

// The share of the load that solve n of a run reached, from its TABLE L.
double reached(const PartialCase& c, const std::vector<Solve>& s) {
  if (static_cast<int>(s.size()) < c.solve) return 0.0;
  return s[c.solve - 1].P[c.dof - 1] / c.full;
}

void check_partial(const PartialCase& c) {
  ASSERT_EQ(wholerun(c.input(1.0)), 0) << c.why;
  const auto part = solves(readtext("f12.txt"));
  const double share = reached(c, part);
  ASSERT_GT(share, 0.0) << c.why;
  ASSERT_LT(share, 1.0) << c.why << ": the fixture must give part of its load up\n"
                        << readtext("f11.txt");
  const Solve a = part[c.solve - 1];

  ASSERT_EQ(wholerun(c.input(share)), 0) << c.why;
  const auto whole = solves(readtext("f12.txt"));
  ASSERT_GE(static_cast<int>(whole.size()), c.solve) << c.why;
  const Solve b = whole[c.solve - 1];
  ASSERT_NEAR(reached(c, whole), share, 1e-12) << c.why << ": the full solve completes\n"
                                               << readtext("f11.txt");

  const int n = c.dim == 3 ? 6 : 3;
  // The same load and cap displacement, to the cap tolerance (1E-04 of the
  // displacement of a step).
  double umax = 0.0;
  for (int k = 0; k < n; ++k)
    umax = std::max(umax, std::fabs(b.U[k]));
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(a.P[k], b.P[k], 1e-9 * std::fabs(b.P[k]) + 1e-9) << c.why << ", load " << k + 1;
    EXPECT_NEAR(a.U[k], b.U[k], 1e-4 * umax) << c.why << ", displacement " << k + 1;
  }
  // The same pile heads: each value within 1E-03 of the largest of its kind
  // (translations, rotations, forces, moments) over the piles.
  ASSERT_EQ(a.heads.size(), b.heads.size()) << c.why;
  ASSERT_EQ(a.heads.size(), c.heads.size()) << c.why;
  const auto kind = [&](int k) {
    return c.dim == 3 ? k / 3 : (k % 3 == 2 ? 2 * (k / 3) + 1 : 2 * (k / 3));
  };
  for (int k = 0; k < 2 * n; ++k) {
    double big = 0.0;
    for (const auto& h : b.heads)
      for (int j = 0; j < 2 * n; ++j)
        if (kind(j) == kind(k)) big = std::max(big, std::fabs(h[j]));
    for (std::size_t p = 0; p < a.heads.size(); ++p)
      EXPECT_NEAR(a.heads[p][k], b.heads[p][k], 1e-3 * big + 1e-9)
          << c.why << ", pile " << p + 1 << ", head value " << k + 1;
  }
  // The same reduction factors, to the tolerance of the cap displacement
  // whose direction they follow.
  ASSERT_EQ(a.factors.size(), b.factors.size()) << c.why;
  for (std::size_t p = 0; p < a.factors.size(); ++p)
    for (int k = 1; k <= 2; ++k)
      EXPECT_NEAR(a.factors[p][k], b.factors[p][k], 1e-4)
          << c.why << ", pile " << p + 1 << ", reduction factor " << k;
  // The piles of the partial solve balance its TABLE L.
  double F[6], scale[6];
  resultant(a, c.heads, c.dim, F, scale);
  for (int k = 0; k < n; ++k)
    EXPECT_NEAR(F[k], a.P[k], 1e-3 * scale[k] + 1e-6) << c.why << ", equilibrium " << k + 1;
}

} // namespace

// The soil movement that the result pass takes is that of the last
// converged load factor, not that of the failed attempt beyond it.
TEST(PartialSolveRuns, SoilMovementIsThatOfTheLoadReached) {
  const Variant lc3{"1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 0 0", "6000000 40000 0 0 0 0 0 0 0",
                    true};
  const Variant lc2{"1 2 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 0 0", "4000000 60000 0 0 0 0 0 0 0",
                    true};
  Variant cb3 = lc3, cb2 = lc2;
  cb3.comb = cb2.comb = true;
  const PartialCase cases[] = {
      {"3-D load case under soil movement", 3, [&](double s) { return fixture(GROUP3D, lc3, s); },
       1, 1, 6000000, HEADS3},
      {"3-D combination under soil movement", 3, [&](double s) { return fixture(GROUP3D, cb3, s); },
       3, 1, 1.2 * 6000000 + 400000, HEADS3},
      {"2-D load case under soil movement", 2, [&](double s) { return fixture(GROUP2D, lc2, s); },
       1, 1, 4000000, HEADS2},
      {"2-D combination under soil movement", 2, [&](double s) { return fixture(GROUP2D, cb2, s); },
       3, 1, 4000000 + 0.6 * 900000, HEADS2},
  };
  for (const PartialCase& c : cases)
    check_partial(c);
}

// The group reduction factors estimated in the direction of the cap's
// movement (IRFOPT 1) are those of the last converged step.
TEST(PartialSolveRuns, ReductionFactorsAreThoseOfTheLoadReached) {
  const Variant lc{"1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0", "6000000 40000 0 0 0 0 0 0 0"};
  Variant cb = lc;
  cb.comb = true;
  const PartialCase cases[] = {
      {"3-D load case with factors estimated in the cap's direction", 3,
       [&](double s) { return fixture(GROUP3D, lc, s); }, 1, 1, 6000000, HEADS3},
      {"3-D combination with factors estimated in the cap's direction", 3,
       [&](double s) { return fixture(GROUP3D, cb, s); }, 3, 1, 1.2 * 6000000 + 400000, HEADS3},
  };
  for (const PartialCase& c : cases)
    check_partial(c);
}

// A solve that takes no load step (DTINC above 1) reports the cap at rest
// under none of its load (0.00 %): its reduction factors are those a solve
// of no load gives, not those the solve before it left. group3d with
// IRFOPT 1, load case 1 along Z (whose factors are the Z estimate) and load
// case 2 without a step, against load case 2 without load.
TEST(PartialSolveRuns, ReductionFactorsOfASolveWithoutAStep) {
  std::string base = example_file("group3d", "group3d.inp");
  patch(base, GROUP3D.options, "1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0");
  patch(base, GROUP3D.load, "400000 0 0 40000 0 0 0 0 0");
  const std::size_t case2 = base.find("2 0 0 1 0 100 100           LCCTL");
  ASSERT_NE(case2, std::string::npos);
  std::string nostep = base, noload = base;
  nostep.replace(nostep.find("0.0001 0.0001 0.25 0.01", case2), 23, "0.0001 0.0001 2 0.01");
  noload.replace(noload.find("400000 0 0 30000 2.4e6 1.2e6 0 0 0", case2), 34, "0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(wholerun(nostep), 0);
  EXPECT_NE(readtext("f11.txt").find("    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD"),
            std::string::npos);
  const auto a = solves(readtext("f12.txt"));
  ASSERT_EQ(wholerun(noload), 0);
  const auto b = solves(readtext("f12.txt"));
  ASSERT_GE(a.size(), 2u);
  ASSERT_GE(b.size(), 2u);
  ASSERT_EQ(a[1].factors.size(), 4u);
  ASSERT_EQ(a[0].factors.size(), 4u);
  EXPECT_NE(a[0].factors[1][1], a[0].factors[2][1]) << "case 1 left the Z estimate";
  for (std::size_t p = 0; p < 4; ++p)
    for (int k = 1; k <= 2; ++k)
      EXPECT_EQ(a[1].factors[p][k], b[1].factors[p][k]) << "pile " << p + 1 << ", factor " << k;
}

namespace {

// The first equivalent stiffness matrix at the origin of the output results
// file (the first point of a stiffness estimation), six rows of six.
std::vector<std::vector<double>> first_point_matrix(const std::string& out) {
  std::vector<std::vector<double>> K;
  const auto ls = lines(out);
  for (std::size_t k = 0; k + 8 < ls.size(); ++k) {
    if (ls[k].find("* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *") == std::string::npos) continue;
    for (std::size_t i = k + 2; i < k + 8; ++i) {
      auto row = line_numbers(ls[i]);
      if (row.size() == 7) row.erase(row.begin()); // the freedom's number
      K.push_back(row);
    }
    break;
  }
  return K;
}

} // namespace

// A point of a stiffness estimation whose solve gives up part of its load
// estimates the stiffness of the part it reached, with the soil movement of
// that part: group3d with soil movement and load case 1 at 6000 kip down,
// estimated at the level 0.5 (IFSTIF 11, mode 0), gives the level up at
// 40.62 % of it; its matrix equals that of a level of 0.5 x 0.40625 under
// the movement times 0.40625, which completes.
TEST(PartialSolveRuns, EstimationPointIsThatOfTheLoadReached) {
  const auto input = [](double share, double level) {
    const Variant v{"1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 0 0", "6000000 40000 0 0 0 0 0 0 0",
                    false};
    std::string s = fixture(GROUP3D, v, 1.0);
    patch(s, "1 0 0 0 0 0 0 0             LCOPT", "1 11 0 0 0 0 0 0 LCOPT");
    patch(s, "2 2 0 0 0 1 0 0 ", "2 2 0 0 0 1 1 0 ");  // the combination is not analysed
    patch(s, "1 0 0 1 0 100 100", "1 0 0 1 0 30 100"); // MAXITF 30: a failed step ends sooner
    patch(s, "0                           NFS: foundation-stiffness values",
          "13\n" + num(level) + "\n0\n0\n0\n0\n0\n0\n0\n0\n5\n10\n0\n0");
    return s + "SOIL MOVEMENT\n3\n0 " + num(share) + " " + num(0.5 * share) + "\n10 " +
           num(0.5 * share) + " " + num(0.2 * share) + "\n20 0 0\n";
  };
  ASSERT_EQ(wholerun(input(1.0, 0.5)), 0);
  ASSERT_NE(readtext("f11.txt").find("    2 SOLUTION AT    40.62 % OF THE TOTAL LOAD"),
            std::string::npos)
      << readtext("f11.txt");
  const auto a = first_point_matrix(readtext("f7.txt"));
  ASSERT_EQ(wholerun(input(0.40625, 0.5 * 0.40625)), 0);
  const auto sta = lines(readtext("f11.txt"));
  const auto at = std::find_if(sta.begin(), sta.end(), [](const std::string& l) {
    return l.find("STIFFNESS ESTIMATION, ITER :     0") != std::string::npos;
  });
  ASSERT_TRUE(at != sta.end() && at + 1 != sta.end());
  EXPECT_EQ(*(at + 1), "    1 ANALYSIS COMPLETED") << "the point of the load reached completes";
  const auto b = first_point_matrix(readtext("f7.txt"));
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(a[i][j], b[i][j],
                  1e-3 * std::fabs(b[i][j]) + 1e-6 * std::sqrt(std::fabs(b[i][i] * b[j][j])))
          << "K(" << i + 1 << ", " << j + 1 << ")";
}

// The distributed loads on the piles grow with the load steps as the cap's
// loads do: a solve that gives up part of its load reports them at the
// share reached, as the full solve of that share (SCALE, or the
// combination's factors, times the share: concentrated and distributed
// loads alike) does.
TEST(PartialSolveRuns, DistributedLoadsAreThoseOfTheLoadReached) {
  Variant lc3{"1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "6000000 40000 0 0 0 0 0 0 0"};
  lc3.distributed = true;
  Variant lc2{"1 2 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 0 0", "4000000 60000 0 0 0 0 0 0 0", true};
  lc2.distributed = true;
  lc2.maxitf = 10;
  Variant cb3 = lc3, cb2 = lc2;
  cb3.comb = cb2.comb = true;
  const PartialCase cases[] = {
      {"3-D load case with distributed loads", 3,
       [&](double s) { return fixture(GROUP3D, lc3, s); }, 1, 1, 6000000, HEADS3},
      {"3-D combination with distributed loads", 3,
       [&](double s) { return fixture(GROUP3D, cb3, s); }, 3, 1, 1.2 * 6000000 + 400000, HEADS3},
      {"2-D load case with distributed loads and soil movement", 2,
       [&](double s) { return fixture(GROUP2D, lc2, s); }, 1, 1, 4000000, HEADS2},
      {"2-D combination with distributed loads and soil movement", 2,
       [&](double s) { return fixture(GROUP2D, cb2, s); }, 3, 1, 4000000 + 0.6 * 900000, HEADS2},
  };
  for (const PartialCase& c : cases)
    check_partial(c);
}

namespace {

// The load-step lines ("     STEP ...") of solve n (from 1) of a runtime
// file: each solve starts under its own GLOBAL ITERATIONS heading.
std::vector<std::string> step_lines(const std::string& run, int n) {
  std::vector<std::string> out;
  int solve = 0;
  for (const std::string& l : lines(run)) {
    if (l == "     GLOBAL ITERATIONS") ++solve;
    else if (solve == n && l.rfind("     STEP ", 0) == 0) out.push_back(l);
  }
  return out;
}

} // namespace

// The last step, clipped to reach the full load, has the part left as its
// increment, so a failure there halves that part and retries above the
// load reached. It kept the uncut increment, whose half put the retry at
// or below the last converged factor: the rest of the load was given up at
// once, whatever DTMIN allowed.
//
// group3d's load case 1 at SCALE 0.05 in steps of 0.8 (DTMIN 0.01): the
// step to 0.8 converges and the clipped step to 1 fails. Halving the 0.2
// left retries at 0.9 (fails), 0.85 (converges), 0.9 (fails), 0.875
// (converges), 0.9 (fails), 0.8875 (fails), and 0.00625 is below DTMIN:
// 0.8 + 0.2 x (1/4 + 1/8) = 87.50 % (it gave up at 80.00 %). captarget2d in
// steps of 0.3: the target search's solve at the factor 1 converges at 0.9
// and fails at 1; each retry halves what is left (0.95, 0.975, 0.9875
// converge, each next step to 1 fails) until 0.00625 is below DTMIN:
// 0.9 + 0.1 x (1/2 + 1/4 + 1/8) = 98.75 % (it gave up at 90.00 %).
TEST(PartialSolveRuns, AFailedClippedLastStepIsRetriedAboveTheLoadReached) {
  const auto line = [](int step, const char* tcur, const char* dtcur) {
    char b[80];
    std::snprintf(b, sizeof b, "     STEP %5d, TCUR %10s, DTCUR %10s", step, tcur, dtcur);
    return std::string(b);
  };
  std::string s3 = example_file("group3d", "group3d.inp");
  patch(s3, "0.0001 0.0001 0.25 0.01     LCTOL", "0.0001 0.0001 0.8 0.01     LCTOL");
  patch(s3, "2 2 1.0 0 0 0 1 0 0", "2 2 0.05 0 0 0 1 0 0");
  ASSERT_EQ(wholerun(s3), 0);
  EXPECT_NE(readtext("f11.txt").find("    2 SOLUTION AT    87.50 % OF THE TOTAL LOAD"),
            std::string::npos)
      << readtext("f11.txt");
  const std::vector<std::string> want3 = {
      line(1, "0.8000", "0.8000"), line(2, "1.0000", "0.2000"), line(2, "0.9000", "0.1000"),
      line(2, "0.8500", "0.0500"), line(3, "0.9000", "0.0500"), line(3, "0.8750", "0.0250"),
      line(4, "0.9000", "0.0250"), line(4, "0.8875", "0.0125")};
  EXPECT_EQ(step_lines(readtext("f10.txt"), 1), want3);
  const auto cmp3 = solves(readtext("f12.txt"));
  ASSERT_FALSE(cmp3.empty());
  EXPECT_NEAR(cmp3[0].P[1], 0.875 * 0.05 * 40000, 1e-9) << "TABLE L holds the load reached";

  std::string s2 = example_file("captarget2d", "captarget2d.inp");
  patch(s2, "0.0001 0.0001 0.5 0.01      LCTOL", "0.0001 0.0001 0.3 0.01      LCTOL");
  ASSERT_EQ(wholerun(s2), 0);
  const auto sta = lines(readtext("f11.txt"));
  const auto at = std::find(sta.begin(), sta.end(),
                            "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000");
  ASSERT_TRUE(at != sta.end() && at + 1 != sta.end()) << readtext("f11.txt");
  EXPECT_EQ(*(at + 1), "    10 SOLUTION AT    98.75 % OF THE LOAD OF THIS SOLVE");
  const std::vector<std::string> want2 = {
      line(1, "0.3000", "0.3000"), line(2, "0.6000", "0.3000"), line(3, "0.9000", "0.3000"),
      line(4, "1.0000", "0.1000"), line(4, "0.9500", "0.0500"), line(5, "1.0000", "0.0500"),
      line(5, "0.9750", "0.0250"), line(6, "1.0000", "0.0250"), line(6, "0.9875", "0.0125"),
      line(7, "1.0000", "0.0125")};
  EXPECT_EQ(step_lines(readtext("f10.txt"), 2), want2);
}
