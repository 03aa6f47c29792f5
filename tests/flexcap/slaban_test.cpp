// The flexible-cap analysis driver run from "gslab.dat" and a cap model file:
// the listing, step data and log of a converged step against text written by
// hand from the layouts, the stepping of the load factor, halving down to the
// smallest increment, the fixed tolerance, prescribed displacements reached
// step by step, and the files it refuses.
#include "flexcap/slab_support.h"

#include "flexcap/slaban.h"
#include "flexcap/slabrec.h"
#include "textout/streams.h"

#include "control/test_support.h"
#include "equilib/capsol_support.h"
#include "records/capacity.h"
#include "records/loads.h"
#include "records/optional.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// One 2 x 1 element (labels: element 7, nodes 101..104), E = 1000, nu = 0,
// t = 0.1, every freedom prescribed: u = 0.001 x, all else 0. By hand: a
// uniform stretch of 0.001 gives sx = E 0.001 = 1 at every Gauss point (nu = 0,
// no other stress), and the end forces sx t b / 2 = 0.05 at each of the four
// nodes, outward.
CapFile stretched() {
  CapFile f;
  f.m.nnode = 4;
  f.m.xy = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  f.m.elems = {{1, 2, 3, 4}};
  f.m.mats = {{1000.0, 0.0, 0.1}};
  for (int n = 1; n <= 4; ++n) {
    const double u = n == 2 || n == 3 ? 0.002 : 0.0;
    f.m.fix.push_back({n, {1, 1, 1, 1, 1, 1}, {u, 0, 0, 0, 0, 0}});
  }
  f.nodelabel = 100;
  f.elemlabel = 6;
  return f;
}

// Cantilever membrane strip of two 8-node elements, held along x = 0, with
// the plate and drilling freedoms held everywhere: free u, v elsewhere.
CapFile strip() {
  CapFile f;
  SlabGrid g = makerect(2, 1, 8, 2.0, 1.0);
  f.m = g.model;
  f.m.mats = {{1000.0, 0.25, 0.1}};
  for (int j = 0; j <= g.jlast; ++j)
    for (int i = 0; i <= g.ilast; ++i) {
      const int n = g.node(i, j);
      if (n == 0) continue;
      if (i == 0)
        f.m.fix.push_back({n, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
      else
        f.m.fix.push_back({n, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
    }
  f.m.nload.push_back({g.node(g.ilast, g.jlast), {0.1, 0, 0, 0, 0, 0}});
  return f;
}

std::vector<std::string> matching(const std::string& text, const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& l : lines(text))
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

// A real pile under the slab: one vertical pile at the origin of a run's
// records (read through the input stages in a fresh directory), whose axial
// response is the user load-settlement curve given as (load, settlement)
// pairs with its ends extended; the case's control values are copied as
// the case loop does, since the pile analysis reads them.
struct AxialPile {
  static std::string input(const std::vector<std::pair<double, double>>& curve) {
    GroupInput g;
    g.piles = {PileRow{}};
    g.cases = {CaseRow{}};
    g.lscurve = curve;
    return groupinput(g);
  }
  explicit AxialPile(const std::vector<std::pair<double, double>>& curve) : run(input(curve)) {
    double R[7];
    preparecase(1, R);
  }
  StageRun run;
};

// One slope in pull-out, two in bearing (50 kip at 0.1 in, then 100 kip/in):
// 800, 500 and 100 kip/in. Under 120 kip of bearing from zero, the first
// tangent straddles the kink at zero (the mean, 650 kip/in) and falls short
// (0.092 in), the second (500) passes the kink at 0.1 in (0.12 in), the third
// (100) lands at 0.2 in: the attempt to a load factor of 0.5 needs a fourth
// iteration to see it. An attempt to 0.25 (30 kip, on the first bearing
// slope) lands at its second iteration, one from 0.25 to 0.5 crosses the
// kink at 0.1 in once and lands at its second, and the later ones lie on the
// last slope and land at once (by hand, Newton's method on the curve). The
// tolerance 0.5 would accept the second iteration of the first attempt
// (ERR1 0.23).
const std::vector<std::pair<double, double>> KINKCURVE = {
    {-80000, -0.1}, {0, 0}, {50000, 0.1}, {140000, 1.0}};
const double KINKLOAD = -120000; // along the slab's normal, -X: bearing

// Two 8-node elements of 2 x 1 that can only heave: u, v and the three
// rotations held at every node, w free; one pile point and a load fz along
// the normal at the node (1, 0), which both elements share.
CapFile heaving(double fz) {
  CapFile f;
  SlabGrid g = makerect(2, 1, 8, 2.0, 1.0);
  f.m = g.model;
  f.m.mats = {{1000.0, 0.25, 0.1}};
  for (int n = 1; n <= static_cast<int>(f.m.xy.size()); ++n)
    f.m.fix.push_back({n, {1, 1, 0, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
  f.m.nload.push_back({g.node(2, 0), {0, 0, fz, 0, 0, 0}});
  f.ipspr = 1;
  f.piles = {{1.0, 0.0}}; // node (2, 0), shared by both elements
  return f;
}

// The same slab free to slide along the model's y (global Y) only, with the
// pile at the same node and no load.
CapFile sliding() {
  CapFile f = heaving(0.0);
  f.m.nload.clear();
  for (SlabFix& x : f.m.fix)
    x.code = {1, 0, 1, 1, 1, 1};
  return f;
}

// Soil movement along Y at the pile: m inches at X = 0, none from 20 ft
// down (the records as the input reader leaves them, internal units).
void moving_soil(double m) {
  SmvdatRec& s = SMVDAT;
  s.NSMV = 2;
  s.SMVDEP[1] = 0.0;
  s.SMVDEP[2] = 240.0;
  s.SMVY[1] = s.SMVY0[1] = m;
  s.SMVY[2] = s.SMVY0[2] = 0.0;
  s.SMVZ[1] = s.SMVZ0[1] = s.SMVZ[2] = s.SMVZ0[2] = 0.0;
  s.SMVFAC = 1.0;
}

// The data row of node n (by position) in the first step block.
std::string from_step(const std::string& text, int n) {
  const auto l = lines(text);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == "STEP       1") return l[i + static_cast<size_t>(n)];
  return "";
}

} // namespace

TEST(SlabAnalysis, ListingStepDataAndLogOfOneConvergedStep) {
  TempDir dir;
  ASSERT_EQ(runcap(stretched()), 0);
  const std::string z13 = "  0.00000E+00", z14 = "  0.000000E+00";
  const std::string title = "CAP MODEL OF A TEST" + std::string(72 - 19, ' ');
  std::vector<std::string> want = {
      title,
      "",
      "",
      " NPOIN =   4     NELEM =   1     NVFIX =   4     NCASE =   1     NTYPE =   0     NNODE =   "
      "4     NDOFN =   6",
      "",
      " NMATS =   1     NPROP =   3     NGAUS =   2     NDIME =   2     NSTRE =   8     NEVAB =  "
      "24",
      "",
      " NNLOD =   0     NNSTI =   0     NDLOD =   0     NDSTI =   0     NCLOD =   0     NCSTI =   "
      "0 NCTSTI =   0",
      "",
      "    DT =    1.0000      TINI =    0.0000     TEND  =    1.0000     DTMIN =    0.0100     "
      "MAXITER =   10",
      "",
      "",
      " ELEMENT   PROPERTY      NODE NUMBERS",
      "       7       1       1       2       3       4",
      "",
      "",
      "   NODAL POINT COORDINATES",
      "     NODE          X            Y",
      "      101       0.0000       0.0000",
      "      102       2.0000       0.0000",
      "      103       2.0000       1.0000",
      "      104       0.0000       1.0000",
      "",
      "",
      " RESTRAINED NODES",
      "    NODF  CODF       FIXED VALUES",
      "     101  111111" + rep(z13, 6),
      "     102  111111  0.20000E-02" + rep(z13, 5),
      "     103  111111  0.20000E-02" + rep(z13, 5),
      "     104  111111" + rep(z13, 6),
      "",
      "",
      "  MATERIAL PROPERTIES",
      "  NUMBER       YOUNG MODULUS POISSON RATIO   THICKNESS   ",
      "     1         0.100000E+04  0.000000E+00  0.100000E+00",
      "",
      "",
      " MAXIMUM FRONTWIDTH ENCOUNTERED =   24",
      "   STEP =    1   TIME =    1.0000",
      "",
      "      DISPLACEMENTS",
      "",
      "      NODE     X-DISP        Y-DISP       Z-DISP        XZ-ROT.       YZ-ROT.       Z-ROT",
      "         1" + rep(z14, 6),
      "         2  0.200000E-02" + rep(z14, 5),
      "         3  0.200000E-02" + rep(z14, 5),
      "         4" + rep(z14, 6),
      "",
      "      REACTIONS",
      "",
      "      NODE    X-FORCE       Y-FORCE       Z-FORCE      XZ-MOMENT      YZ-MOMENT     "
      "Z-MOMENT",
      "         1 -0.500000E-01" + rep(z14, 5),
      "         2  0.500000E-01" + rep(z14, 5),
      "         3  0.500000E-01" + rep(z14, 5),
      "         4 -0.500000E-01" + rep(z14, 5),
      "",
      "          STRESSES",
      "",
      "",
      " G,P.  X-COORD.  Y-COORD.   SIGMA_XX    SIGMA_YY    SIGMA_XY   X-MOMENT    Y-MOMENT   "
      "XY-MOMENT  XZ-S,FORCE  YZ-S,FORCE",
      "",
      "     ELEMENT NO.=    7",
      // Gauss points (1 -+ g, (1 -+ g)/2), g = 0.57735: xi outer, eta inner.
      "    1    0.4226    0.2113  0.10000E+01" + rep(z13, 7),
      "    2    0.4226    0.7887  0.10000E+01" + rep(z13, 7),
      "    3    1.5774    0.2113  0.10000E+01" + rep(z13, 7),
      "    4    1.5774    0.7887  0.10000E+01" + rep(z13, 7),
  };
  const std::string heading = "                            SIGMA_XX    SIGMA_YY    SIGMA_XY   "
                              "X-MOMENT    Y-MOMENT   XY-MOMENT  XZ-S,FORCE  YZ-S,FORCE";
  for (const char* which : {"MAXIMUM", "MINIMUM"}) {
    // Every component is the same at every point: the first point of the
    // first element holds both extremes.
    const std::vector<std::string> block = {
        "",
        std::string("          ") + which + " STRESSES",
        "",
        heading,
        "          STRESS           0.10000E+01" + rep(z13, 7),
        std::string(10, ' ') + "ELEM. " + std::string(9, ' ') + "     7" + rep("           7", 7),
        std::string(10, ' ') + "IP    " + std::string(9, ' ') + "     1" + rep("           1", 7),
    };
    want.insert(want.end(), block.begin(), block.end());
  }
  expectlines(readtext("list.txt"), want, "cap listing file");

  const std::string z12 = "  0.0000E+00";
  std::vector<std::string> steps = {
      "STEP_DATA", "14", "UX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ",
      "STEP       1"};
  for (int n = 1; n <= 4; ++n) {
    const std::string u = n == 2 || n == 3 ? "  0.2000E-02" : z12;
    steps.push_back("  " + std::to_string(100 + n) + u + rep(z12, 5) + "  0.1000E+01" +
                    rep(z12, 7));
  }
  steps.push_back("END_STEP_DATA");
  expectlines(readtext("step.txt"), steps, "cap step data file");

  // Iteration 1 prescribes u = 0.002 at two nodes (D = U = 0.002 sqrt 2); in
  // iteration 2 nothing moves and the out-of-balance holds the four end
  // forces (RHS = 0.05 x 2). Nothing rotates: R = RU = 0 and ERR2 = 0.
  expectlines(readtext("log.txt"),
              {"", "STEP     1   TCUR   =    1.0000  DT =     1.0000",
               "ITER =    1 ERR1 = 0.1000E+01 D =  0.2828E-02 U = 0.2828E-02 RHS =  0.0000E+00",
               "            ERR2 = 0.0000E+00 R =  0.0000E+00 RU= 0.0000E+00 RRHS=  0.0000E+00",
               "ITER =    2 ERR1 = 0.0000E+00 D =  0.0000E+00 U = 0.2828E-02 RHS =  0.1000E+00",
               "            ERR2 = 0.0000E+00 R =  0.0000E+00 RU= 0.0000E+00 RRHS=  0.0000E+00"},
              "cap log file");
  const std::string trace = readtext(SLABTRCNAME);
  EXPECT_EQ(matching(trace, " ITER = ").size(), 2u);
  EXPECT_EQ(matching(trace, " DSDIS").size(), 2u);
  EXPECT_EQ(matching(trace, " ASDIS + TSDIS").size(), 2u);
}

TEST(SlabAnalysis, LoadFactorSteps) {
  const struct {
    double dt, tini, tend;
    std::vector<std::string> tcur; // TCUR of every step line (F10.4)
    const char* why;
  } cases[] = {
      {0.3,
       0.0,
       1.0,
       {"0.3000", "0.6000", "0.9000", "1.0000"},
       "0.3 + 0.3 + 0.3 = 0.8999999999999999, the step that passes 1 is clipped to 1"},
      {0.1,
       0.0,
       1.0,
       {"0.1000", "0.2000", "0.3000", "0.4000", "0.5000", "0.6000", "0.7000", "0.8000", "0.9000",
        "1.0000", "1.0000"},
       "the tenth sum is 0.9999999999999999: an eleventh step at exactly 1"},
      {0.025, 0.0, 1.0, {}, "1 + 0.025 - 0.025 rounds below 1: a step at TEND still ends it"},
      {1.5, 0.0, 1.0, {}, "TINI + DT > TEND: no step at all"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CapFile f = stretched();
    f.dt = c.dt;
    f.tini = c.tini;
    f.tend = c.tend;
    ASSERT_EQ(runcap(f), 0) << c.why;
    std::vector<std::string> tcur;
    for (const std::string& l : matching(readtext("log.txt"), "STEP "))
      tcur.push_back(l.substr(25, 6));
    if (c.dt == 0.025) {
      ASSERT_EQ(tcur.size(), 40u) << c.why;
      EXPECT_EQ(tcur.back(), "1.0000") << c.why;
    } else {
      EXPECT_EQ(tcur, c.tcur) << c.why;
    }
    const std::string steps = readtext("step.txt");
    EXPECT_EQ(matching(steps, "STEP ").size(), tcur.size()) << c.why;
    EXPECT_EQ(lines(steps).back(), "END_STEP_DATA") << c.why;
    if (tcur.empty()) {
      EXPECT_EQ(steps, "END_STEP_DATA\n") << c.why;
      EXPECT_TRUE(matching(readtext("list.txt"), "      DISPLACEMENTS").empty()) << c.why;
    }
  }
}

TEST(SlabAnalysis, PrescribedDisplacementIsReachedStepByStep) {
  // u = 0.002 prescribed at the free end at TEND: the strip is linear, the
  // end moves TCUR x 0.002, and every step converges in two iterations.
  const struct {
    double dt;
    size_t steps;
    double rel; // the step data's four significant digits hold these exactly, or to 5E-04
    const char* why;
  } cases[] = {
      {0.25, 4, 1e-9, "steps of 0.25: 0.0005 a step"},
      {0.0101, MXSTEPF, 5e-4,
       "just above the smallest first increment of the flexible cap (DTLEASTF, 0.01): 99 whole "
       "steps and a 100th clipped to TEND, within the step limit"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CapFile f = stretched();
    f.dt = c.dt;
    ASSERT_EQ(runcap(f), 0) << c.why;
    const auto rows = matching(readtext("step.txt"), "  102");
    ASSERT_EQ(rows.size(), c.steps) << c.why;
    for (size_t k = 0; k < c.steps; ++k) {
      const double u = std::stod(rows[k].substr(5, 12));
      const double hand = 0.002 * std::min(1.0, c.dt * static_cast<double>(k + 1));
      EXPECT_NEAR(u, hand, c.rel * hand) << c.why << ", step " << k + 1;
    }
    EXPECT_EQ(matching(readtext("log.txt"), "ITER =    3").size(), 0u) << c.why;
  }
}

TEST(SlabAnalysis, HalvingDownToTheSmallestIncrement) {
  const std::string giveup = "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED";
  const struct {
    int maxiter;
    double dt, dtmin;
    size_t attempts;      // step lines in the log
    const char* lastiter; // the largest iteration count of an attempt
    const char* why;
  } cases[] = {
      {3, 0.5, 0.1, 3, "ITER =    4", "0.5, 0.25, 0.125; 0.0625 < DTMIN; MAXITER + 1 iterations"},
      {0, 0.5, 0.1, 3, "ITER =    2", "MAXITER 0 still makes two iterations"},
      {0, 1.0, 0.0, 7, "ITER =    2",
       "DTMIN 0: the increment halves down to 0.015625 and gives up below 0.01 (DTLEASTF), "
       "which keeps the analysis within 100 load steps"},
      {0, 1.0, 0.001, 7, "ITER =    2", "a DTMIN below 0.01 stops at 0.01 too"},
  };
  for (const auto& c : cases) {
    // The soil of the pile moves 1 in along Y at the ground, nothing at 20 ft,
    // and the slab can only slide along Y: with no load at all, the cap must
    // move with the soil until the pile's head shear vanishes. That takes
    // ten Newton iterations (the pile's p-y curves are far from linear), the
    // same at every load factor, so no attempt of MAXITER + 1 <= 4
    // iterations converges and every load factor fails alike.
    AxialPile pile(KINKCURVE);
    moving_soil(1.0);
    CapFile f = sliding();
    f.maxiter = c.maxiter;
    f.dt = c.dt;
    f.dtmin = c.dtmin;
    ASSERT_EQ(runcap(f), 0) << c.why;
    const std::string log = readtext("log.txt");
    EXPECT_EQ(matching(log, "STEP ").size(), c.attempts) << c.why;
    EXPECT_EQ(lines(log).back(), giveup) << c.why;
    const auto iters = matching(log, "ITER =");
    EXPECT_EQ(iters.size(), c.attempts * (c.maxiter + 1 < 2 ? 2 : c.maxiter + 1)) << c.why;
    EXPECT_EQ(iters.back().substr(0, 11), c.lastiter) << c.why;
    EXPECT_EQ(readtext("step.txt"), "END_STEP_DATA\n") << c.why;
  }
}

TEST(SlabAnalysis, AfterAHalvingEveryStepTakesTheHalvedIncrement) {
  AxialPile pile(KINKCURVE);
  CapFile f = heaving(KINKLOAD);
  f.dt = 0.5;
  f.maxiter = 2;
  ASSERT_EQ(runcap(f), 0);
  std::vector<std::string> dt;
  for (const std::string& l : matching(readtext("log.txt"), "STEP "))
    dt.push_back(l.substr(l.size() - 6));
  EXPECT_EQ(dt, (std::vector<std::string>{"0.5000", "0.2500", "0.2500", "0.2500", "0.2500"}));
  EXPECT_EQ(matching(readtext("step.txt"), "STEP ").size(), 4u);
}

TEST(SlabAnalysis, ProgressFileShowsTheCaseStepAndIteration) {
  // Before each iteration the progress file is rewritten with the rigid-cap
  // solver's iteration message, carrying the slab's load step, load factor
  // and the iteration about to be made; after the analysis it holds its last
  // iteration. By hand (KINKCURVE above): heaving with DT 0.5 and MAXITER 2,
  // the attempt to 0.5 fails, then 0.25, 0.5, 0.75 and 1 converge, the last
  // at its second iteration: step 4 at 1.0, iteration 2. With the soil
  // moving and MAXITER 3, every attempt fails after four iterations and the
  // increment is given up below DTMIN after 0.5, 0.25 and 0.125: step 1 at
  // 0.125, iteration 4. A combination reads LOAD COMB and the combination
  // count; threads in use and processors come from the run (1 of 4 here).
  const struct {
    bool giveup, comb;
    std::vector<std::string> want;
    const char* why;
  } cases[] = {
      {false,
       false,
       {"- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)",
        " STEP:    4 TCUR:    1.0000 ITERATION:    2", ""},
       "converged to the full load"},
      {true,
       false,
       {"- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)",
        " STEP:    1 TCUR:    0.1250 ITERATION:    4", ""},
       "the load given up: its last attempt"},
      {false,
       true,
       {"- ANALYSIS FOR LOAD COMB   2/  3 ( 1/ 4 proc.)",
        " STEP:    4 TCUR:    1.0000 ITERATION:    2", ""},
       "a load combination"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    AxialPile pile(KINKCURVE);
    if (c.comb) {
      LOADCOMB.ICB = LOADCASE.ILC = 2;
      LOADCOMB.NCOMB = 3;
    }
    CapFile f;
    if (c.giveup) {
      moving_soil(1.0);
      f = sliding();
      f.maxiter = 3;
      f.dtmin = 0.1;
    } else {
      f = heaving(KINKLOAD);
      f.maxiter = 2;
    }
    f.dt = 0.5;
    ASSERT_EQ(runcap(f), 0) << c.why;
    EXPECT_EQ(lines(pile.run.text(13)), c.want) << c.why;
    // The log agrees: its last step line (ISTEP I5 from column 6, TCUR F10.4
    // from 22) and its last iteration line (I5 from 7).
    const std::string log = readtext("log.txt");
    const std::string step = matching(log, "STEP ").back(), iter = matching(log, "ITER =").back();
    EXPECT_EQ(c.want[1].substr(6, 5), step.substr(5, 5)) << c.why;
    EXPECT_EQ(c.want[1].substr(17, 10), step.substr(21, 10)) << c.why;
    EXPECT_EQ(c.want[1].substr(38, 5), iter.substr(6, 5)) << c.why;
  }
  LOADCOMB.ICB = LOADCOMB.NCOMB = 0;
}

TEST(SlabAnalysis, TheToleranceOfTheFileHasNoEffect) {
  std::string logs[2];
  const double tolers[2] = {0.5, 1e-30};
  for (int k = 0; k < 2; ++k) {
    AxialPile pile(KINKCURVE);
    CapFile f = heaving(KINKLOAD);
    f.dt = 0.5;
    f.maxiter = 2;
    f.toler = tolers[k];
    ASSERT_EQ(runcap(f), 0);
    logs[k] = readtext("log.txt");
  }
  EXPECT_EQ(logs[0], logs[1]);
}

TEST(SlabAnalysis, FilesAndSteppingItRefuses) {
  {
    TempDir dir;
    int status = 0;
    SLABAN(status);
    EXPECT_EQ(status, 41) << "no gslab.dat";
  }
  {
    TempDir dir;
    writetext("gslab.dat", "plot.txt\nmissing.dat\nlist.txt\nstep.txt\nlog.txt\n");
    int status = 0;
    SLABAN(status);
    EXPECT_EQ(status, 41) << "no cap model file";
  }
  {
    TempDir dir;
    writetext("gslab.dat", "plot.txt\nmodel.dat\nlist.txt\n");
    writetext("model.dat", capfiletext(stretched()));
    int status = 0;
    SLABAN(status);
    EXPECT_EQ(status, 47) << "gslab.dat holds three names";
  }
  for (double dt : {0.0, -0.1}) {
    TempDir dir;
    CapFile f = stretched();
    f.dt = dt;
    EXPECT_EQ(runcap(f), 47) << "DT " << dt << " would never reach TEND";
    const auto l = lines(readtext("list.txt"));
    EXPECT_EQ(l.back().substr(0, 26), " *** CAP MODEL ERROR: DT =");
    EXPECT_EQ(readtext("step.txt"), "");
  }
}

TEST(SlabAnalysis, ClockwiseElementAndScratchFileThatCannotBeCreated) {
  {
    // Element 2 runs clockwise: a negative Jacobian at its first point.
    TempDir dir;
    CapFile f = strip();
    std::vector<int>& e = f.m.elems[1];
    std::swap(e[1], e[3]);
    std::swap(e[4], e[7]);
    std::swap(e[5], e[6]);
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    EXPECT_EQ(runcap(f), 47);
    stream_close(LUNRUN);
    const auto l = lines(readtext("list.txt"));
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(l.end() - 5, l.end()),
              (std::vector<std::string>{"", "", " PROGRAM HALTED IN SUBROUTINE JACOB2",
                                        "            ZERO OR NEGATIVE AREA",
                                        "           ELEMENT NUMBER     2"}));
    EXPECT_EQ(lines(readtext("run.txt")),
              std::vector<std::string>{
                  " FLEXIBLE CAP ANALYSIS ENDED: ZERO OR NEGATIVE AREA OF ELEMENT 2"});
    EXPECT_EQ(readtext("step.txt"), "");
  }
  {
    TempDir dir;
    std::filesystem::create_directory("fort2");
    EXPECT_EQ(runcap(stretched()), 41);
  }
}

TEST(SlabAnalysis, ScratchFileThatCannotBeWritten) {
  // A scratch file that takes no data (the full device of the system): the
  // write fails, however the records are buffered ("fort2" fails while the
  // solver spills its equations, "fort3" when its buffered element records
  // are pushed to the disk before the solve), and the analysis ends with
  // status 41 and the fatal message block of a failed write naming the file,
  // as every other file of the run is named; the listing says it too.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const std::string file : {"fort2", "fort3"}) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/full", file);
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    EXPECT_EQ(runcap(strip()), 41) << file;
    stream_close(LUNRUN);
    const std::vector<std::string> block = {
        " **** FATAL ERROR ****", " A FILE CANNOT BE WRITTEN", " FILE: " + file,
        " SCRATCH FILE OF THE FLEXIBLE CAP ANALYSIS, IN THE CURRENT DIRECTORY"};
    EXPECT_EQ(lines(readtext("run.txt")), block) << file;
    EXPECT_NE(readtext("list.txt").find(" *** THE SCRATCH FILE " + file + " CANNOT BE WRITTEN"),
              std::string::npos)
        << file;
    EXPECT_EQ(readtext("step.txt"), "") << file;
  }
}

TEST(SlabAnalysis, NodalStressesAreInverseSquareDistanceMeans) {
  // A 2 x 2 mesh bent by w = x^2 y / 2 with its slopes, every freedom
  // prescribed: the moments differ from point to point. The centre node
  // (1, 1) belongs to all four elements: its stress in the step data is the
  // mean of the sixteen Gauss point stresses of the listing weighted by
  // 1 / distance^2.
  TempDir dir;
  CapFile f;
  SlabGrid g = makerect(2, 2, 4, 2.0, 2.0);
  f.m = g.model;
  f.m.mats = {{1000.0, 0.3, 0.2}};
  for (int n = 1; n <= 9; ++n) {
    const double x = f.m.xy[static_cast<size_t>(n - 1)][0],
                 y = f.m.xy[static_cast<size_t>(n - 1)][1];
    f.m.fix.push_back({n, {1, 1, 1, 1, 1, 1}, {0, 0, x * x * y / 2, x * y, x * x / 2, 0}});
  }
  ASSERT_EQ(runcap(f), 0);
  double sum[8] = {}, wsum = 0.0;
  int rows = 0;
  for (const std::string& l : lines(readtext("list.txt"))) {
    if (l.size() != 129 || l[4] < '1' || l[4] > '4' || l.substr(0, 4) != "    ") continue;
    const double x = std::stod(l.substr(5, 10)), y = std::stod(l.substr(15, 10));
    const double w = 1.0 / ((x - 1.0) * (x - 1.0) + (y - 1.0) * (y - 1.0));
    for (int q = 0; q < 8; ++q)
      sum[q] += w * std::stod(l.substr(static_cast<size_t>(25 + 13 * q), 13));
    wsum += w;
    ++rows;
  }
  ASSERT_EQ(rows, 16);
  const auto data = from_step(readtext("step.txt"), g.node(1, 1));
  for (int q = 3; q < 6; ++q) // the moments, printed to 5 and 4 digits
    EXPECT_NEAR(std::stod(data.substr(static_cast<size_t>(77 + 12 * q), 12)), sum[q] / wsum,
                2e-4 * std::fabs(sum[q] / wsum))
        << "moment " << q - 2;
}

TEST(SlabAnalysis, StressRecordsDoNotCarryAnEarlierAnalysis) {
  // The stress matrices' unused slots start from zero in every analysis: a
  // 4-node model writes the same "fort3" before and after a 9-node model
  // with three Gauss points has filled every slot.
  auto run = [](const CapFile& f) {
    TempDir dir;
    EXPECT_EQ(runcap(f), 0);
    return readtext("fort3");
  };
  const std::string first = run(stretched());
  CapFile big = strip();
  big.m = makerect(2, 1, 9, 2.0, 1.0).model;
  big.m.mats = {{1000.0, 0.25, 0.1}};
  big.m.ngaus = 3;
  for (int n : {1, 6, 11})
    big.m.fix.push_back({n, {1, 1, 1, 1, 1, 1}, {}});
  big.m.nload.push_back({15, {0.1, 0, 0.01, 0, 0, 0}});
  run(big);
  EXPECT_TRUE(run(stretched()) == first);
}
