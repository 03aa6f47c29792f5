// The records a failed solve of a flexibility point leaves in the point
// results file and the flexibility points file: every failed solve writes
// them, also one that fails on its piles (status 6) after a converged load
// step and one refused for its load increment, so that both files keep one
// record position per solve. The piles are the doubles of the solver tests.
#include "control/test_support.h"
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"

#include "equilib/capsol.h"
#include "equilib/capsol2d.h"
#include "records/loads.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string MINIMAL = std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp";

// G18.8 under 1P: zero in the exponent form, 1.0 in 14 columns and 4
// blanks; three blanks after each.
const std::string G0 = "    0.00000000E+00   ";
const std::string G1 = "     1.0000000       ";

void flexpoint(int ipnt, int iloop, int npoint) {
  PntctlRec& p = PNTCTL;
  p.IPMODE = 2;
  p.IPNT = ipnt;
  p.ILOOP = iloop;
  p.NPOINT = npoint;
  ASSERT_EQ(stream_open_named(LUNPNT, STR_TEXT), 0);
  ASSERT_EQ(stream_open_named(LUNFLX, STR_TEXT), 0);
}

void solve3(double fx) {
  double P[7] = {0, fx}, Z[7] = {}, PAPP[7] = {}, UOUT[7] = {};
  const int F[7] = {0, 1, 1, 1, 1, 1, 1};
  int work = 0, status = 0;
  CAPSOL(0, work, status, PAPP, UOUT, P, Z, Z, Z, F);
  ASSERT_EQ(status, 0);
}

} // namespace

// Three dimensions: 1000 lb on a 1000 lb/in spring whose pile stops closing
// beyond 0.55 in; steps of 0.5 with DTMIN 0.2: the first converges at 0.5
// in, the second and its retry at 0.75 meet piles without closure, and the
// next halving lies below DTMIN: status 6 after a converged step. A load
// increment that is not positive fails before any step.
TEST(PointFiles, FailedSolvesOfAThreeDimensionalPoint) {
  const struct {
    double dtinc, dtmin;
    const char* status;
    const char* why;
  } cases[] = {
      {0.5, 0.2, "    6 NO CONVERGENCE ON PILES   ", "piles without closure after step 1"},
      {0.0, 0.2, "    3 NO CONVERGENCE ON PILE CAP", "a load increment of zero"},
  };
  for (const auto& c : cases) {
    StageRun run(readtext(MINIMAL));
    ASSERT_EQ(run.status(), 0);
    UseSpring spring;
    springsetup(1, c.dtinc, c.dtmin, 10);
    SPRING.CLOSEAT = 0.55;
    flexpoint(4, 2, 7);
    solve3(1000.0);
    EXPECT_EQ(lines(run.text(11)).back(), c.status) << c.why;
    EXPECT_EQ(lines(run.text(16)),
              (std::vector<std::string>{"        -2  " + G0 + G0 + G0 + G0 + G0 + G0 + G0,
                                        "        -2  " + G0 + G0 + G0 + G0 + G0 + G0}))
        << c.why;
    EXPECT_EQ(lines(run.text(15)),
              (std::vector<std::string>{"         2  " + G0 + G0 + G0 + G1 + G0 + G0}))
        << c.why;
  }
}

// Two dimensions: one row, DTINC 0.5 and DTMIN 0.3; the pile stops closing
// beyond an axial movement of 0.008 in, which the full load passes: step 1
// converges, step 2 fails and its halving lies below DTMIN (status 6). And a
// load increment of zero.
TEST(PointFiles, FailedSolvesOfATwoDimensionalPoint) {
  const struct {
    double dtinc;
    const char* status;
    const char* why;
  } cases[] = {
      {0.5, "    6 NO CONVERGENCE ON PILES   ", "piles without closure after step 1"},
      {0.0, "    3 NO CONVERGENCE ON PILE CAP", "a load increment of zero"},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    Group2 g;
    g.rows = {Row2{}};
    Case2 k;
    k.load = {10.0, 5.0, 100.0};
    k.dtinc = c.dtinc;
    k.dtmin = 0.3;
    k.tolcap = 1e-6;
    g.cases = {k};
    StageRun run(group2input(g));
    ASSERT_EQ(run.status(), 0);
    UsePile2 use;
    PILE2.NOCLOSEAT = 0.008;
    double R[7];
    preparecase(1, R);
    R[3] = R[6];
    flexpoint(2, 3, 4);
    int work = 0, status = 0;
    double PAPP[7] = {}, UOUT[7] = {}, Z[7] = {};
    const int F[7] = {};
    CAPSOL2D(0, work, status, PAPP, UOUT, R, Z, Z, Z, F);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines(run.text(11)).back(), c.status) << c.why;
    EXPECT_EQ(lines(run.text(16)), (std::vector<std::string>{"        -3  " + G0 + G0 + G0 + G0,
                                                             "        -3  " + G0 + G0 + G0}))
        << c.why;
    EXPECT_EQ(lines(run.text(15)), (std::vector<std::string>{"         3  " + G0 + G1 + G0}))
        << c.why;
  }
}

namespace {

// The values of a record of the point files (5X, I5, 2X, then G18.8 cells).
std::vector<double> recordvalues(const std::string& line) {
  std::istringstream s(line);
  int n = 0;
  s >> n;
  std::vector<double> v;
  double x = 0.0;
  while (s >> x)
    v.push_back(x);
  return v;
}

} // namespace

// A flexibility solve that gives up the rest of its load after converged
// steps keeps the displacement of its last converged step; its records
// divide that displacement by the load it belongs to (the load at the last
// converged factor, as TABLE L reports it), not by the load of the retried
// step that failed. 1000 lb along X on a 1000 lb/in spring: the flexibility
// is 1/k = 1e-3 in/lb whatever load was reached. With the spring yielding
// at 0.55 in, steps of 0.5 and DTMIN 0.2: step 1 converges at 500 lb
// (0.5 in); 1000 lb and the retry at 750 lb pass what the spring can carry
// (550 lb); the next halving lies below DTMIN.
TEST(PointFiles, AGivenUpLoadIsRecordedAtItsConvergedFactor) {
  const struct {
    double ucap;
    double load, disp; // record A: the load and X displacement it belongs to
    const char* why;
  } cases[] = {
      {1e30, 1000.0, 1.0, "the whole load"},
      {0.55, 500.0, 0.5, "the load given up after step 1: 500 lb, not the 750 lb retried"},
  };
  for (const auto& c : cases) {
    StageRun run(readtext(MINIMAL));
    ASSERT_EQ(run.status(), 0);
    UseSpring spring;
    springsetup(1, 0.5, 0.2, 10);
    SPRING.UCAP = c.ucap;
    flexpoint(1, 1, 7);
    solve3(1000.0);
    const auto pnt = lines(run.text(16));
    const auto flx = lines(run.text(15));
    ASSERT_EQ(pnt.size(), 2u) << c.why;
    ASSERT_EQ(flx.size(), 1u) << c.why;
    const auto a = recordvalues(pnt[0]), b = recordvalues(pnt[1]), f = recordvalues(flx[0]);
    ASSERT_EQ(a.size(), 7u) << c.why;
    EXPECT_NEAR(a[0], c.load, 1e-6 * c.load) << c.why;
    EXPECT_NEAR(a[1], c.disp, 1e-6 * c.disp) << c.why;
    EXPECT_NEAR(b[0], 1e-3, 1e-9) << c.why << ": U/p = 1/k";
    EXPECT_NEAR(f[0], 1e-3, 1e-9) << c.why << ": U/p = 1/k";
  }
}
