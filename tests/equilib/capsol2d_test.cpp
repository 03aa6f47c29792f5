// The two-dimensional cap solver: load stepping, failures and stops against
// the pile double of the FVEC2D seam; the reports of its end phase written
// by hand from their layouts; and, on real piles, a linear group against
// the test's own stiffness solution, equilibrium of the stored pile-head
// forces, mirror symmetry, agreement with the same group analysed in three
// dimensions, and whole runs that give the same files on any thread count.
#include "control/itarno_api.h"
#include "equilib/capsol2d.h"
#include "equilib/rfactab.h"
#include "equilib/capsol2d_support.h"
#include "equilib/capwork.h"
#include "equilib/capstep.h"
#include "equilib/fvec2d.h"
#include "base/numeric.h"
#include "records/capenv.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string B(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

LayerRow softclay(double top, double bot) {
  return LayerRow{1, top, bot, 62.4, 1440, 0, 0.01};
}
LayerRow elastic(double top, double bot, double k) {
  return LayerRow{12, top, bot, 62.4, 0, k, 0.01};
}

Case2 loadcase(std::array<double, 3> load, double tolcap = 1e-6) {
  Case2 c;
  c.load = load;
  c.tolcap = tolcap;
  c.tolpil = 1e-8;
  return c;
}

// Load case 1 of the records, prepared as the case loop prepares it (the
// moment in third position) and solved.
struct Solve {
  int status = 0, work = -1;
  double PAPP[7] = {}, UOUT[7] = {}, R[7] = {};
};
Solve solve1(int kind = 0) {
  Solve s;
  preparecase(1, s.R);
  s.R[3] = s.R[6];
  double PL[7] = {}, GD[7] = {}, LOC[7] = {};
  int FLAG[7] = {};
  CAPSOL2D(kind, s.work, s.status, s.PAPP, s.UOUT, s.R, PL, GD, LOC, FLAG);
  return s;
}

// A group of one vertical row at the origin for the pile double.
Group2 onerow(std::array<double, 3> load, double dtinc = 1.0, double dtmin = 0.01,
              int maxitf = 100) {
  Group2 g;
  g.rows = {Row2{}};
  Case2 c = loadcase(load);
  c.dtinc = dtinc;
  c.dtmin = dtmin;
  c.maxitf = maxitf;
  g.cases = {c};
  return g;
}

std::vector<std::string> grep(const std::string& text, const std::string& what) {
  std::vector<std::string> out;
  for (const std::string& l : lines(text))
    if (l.find(what) != std::string::npos) out.push_back(l);
  return out;
}

std::string stepline(int step, const char* tcur, const char* dtcur) {
  char s[80];
  std::snprintf(s, sizeof s, "     STEP %5d, TCUR %10s, DTCUR %10s", step, tcur, dtcur);
  return s;
}

} // namespace

// ---- Stepping, against the double -------------------------------------------

// DTINC 0.4: steps at 0.4, 0.8 and exactly 1.0 with DTCUR the 0.2 left; a
// step that fails once (a pile without closure at full load, the first
// time only) with DTINC 0.5 is retried at 0.75 under the same number, and
// the next step takes 0.25; with DTINC 0.4 the clipped step that fails so
// is retried at 0.9, half the 0.2 left above 0.8; a load beyond the capacity at full load is
// abandoned below DTMIN and reported at 50.00 per cent with the iteration
// limit; DTINC > 1 takes no step and reports 0.00 per cent, iterations 0,
// at zero displacement.
TEST(Capsol2dDouble, SteppingTable) {
  struct Case {
    const char* why;
    double dtinc, dtmin;
    double ucap, noclose; // axial capacity movement, no-closure movement
    int nofail;           // calls that may fail
    std::vector<std::string> steps;
    std::string status;
  } cases[] = {
      {"0.4, 0.8, 1.0",
       0.4,
       0.01,
       1e30,
       1e30,
       0,
       {stepline(1, "0.4000", "0.4000"), stepline(2, "0.8000", "0.4000"),
        stepline(3, "1.0000", "0.2000")},
       "    1 ANALYSIS COMPLETED"},
      {"a failure of the clipped step is retried at 0.9",
       0.4,
       0.01,
       1e30,
       0.009,
       1,
       {stepline(1, "0.4000", "0.4000"), stepline(2, "0.8000", "0.4000"),
        stepline(3, "1.0000", "0.2000"), stepline(3, "0.9000", "0.1000"),
        stepline(4, "1.0000", "0.1000")},
       "    1 ANALYSIS COMPLETED"},
      {"a failure in step 2 is retried at 0.75",
       0.5,
       0.01,
       1e30,
       0.008,
       1,
       {stepline(1, "0.5000", "0.5000"), stepline(2, "1.0000", "0.5000"),
        stepline(2, "0.7500", "0.2500"), stepline(3, "1.0000", "0.2500")},
       "    1 ANALYSIS COMPLETED"},
      {"abandoned after the first step",
       0.5,
       0.3,
       0.007,
       1e30,
       0,
       {stepline(1, "0.5000", "0.5000"), stepline(2, "1.0000", "0.5000")},
       "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD"},
      {"DTINC above 1: no step",
       1.5,
       0.01,
       1e30,
       1e30,
       0,
       {},
       "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    StageRun run(group2input(onerow({10.0, 5.0, 100.0}, c.dtinc, c.dtmin, 20)));
    ASSERT_EQ(run.status(), 0);
    UsePile2 use;
    PILE2.UCAP = c.ucap;
    PILE2.NOCLOSEAT = c.noclose;
    PILE2.NOCLOSEMAX = c.nofail;
    ASTATE.IAERR = 1; // left by an earlier solve: not this solve's outcome
    const Solve s = solve1();
    EXPECT_EQ(s.status, 0);
    const std::string rt = run.text(10), res = run.text(7), cmp = run.text(12);
    EXPECT_EQ(grep(rt, "     STEP "), c.steps);
    EXPECT_EQ(lines(run.text(11)).back(), c.status);
    const Cap2Result r = compactcap2(cmp, 1);
    ASSERT_TRUE(r.found);
    if (c.dtinc > 1) {
      for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(r.U[k], 0.0) << k;
        EXPECT_EQ(r.P[k], 0.0) << k;
      }
      EXPECT_EQ(grep(res, "NUMBER OF ITERATIONS"),
                std::vector<std::string>{B(10) + "NUMBER OF ITERATIONS =   0"});
      EXPECT_EQ(grep(rt, "NUMBER OF GLOBAL ITERATIONS"),
                std::vector<std::string>{B(10) + "NUMBER OF GLOBAL ITERATIONS =    0"});
      EXPECT_EQ(grep(res, "RESULTS ARE FOR").size(), 1u);
      EXPECT_NE(res.find("  RESULTS ARE FOR     0.00% OF THE TOTAL LOAD"), std::string::npos);
    } else if (c.ucap < 1) {
      // The reported state is the converged half load.
      EXPECT_NEAR(r.P[1], 5.0, 1e-12);
      EXPECT_NEAR(r.U[1], 5.0 / PILE2.KA, 1e-9);
      EXPECT_NE(res.find("PILE CAP DISPL DOES NOT CONVERGE AFTER,   20  ITERATIONS"),
                std::string::npos);
      EXPECT_EQ(grep(res, "NUMBER OF ITERATIONS"),
                std::vector<std::string>{B(10) + "NUMBER OF ITERATIONS =  21"});
      EXPECT_NE(res.find("  RESULTS ARE FOR    50.00% OF THE TOTAL LOAD"), std::string::npos);
    } else {
      EXPECT_NEAR(r.U[1], 10.0 / PILE2.KA, 1e-9);
      EXPECT_NEAR(r.U[2], 5.0 / PILE2.KL, 1e-9);
      EXPECT_NEAR(r.U[3], 100.0 / PILE2.KR, 1e-12);
      EXPECT_EQ(res.find("RESULTS ARE FOR"), std::string::npos);
      EXPECT_EQ(ASTATE.KFLAG, 1) << "KFLAG stays 1 after an ordinary solve";
    }
  }
}

// Iteration 1 never converges: a linear double converges at iteration 2,
// whose count both files report; the dump file holds the tangent and the
// vectors in 7E18.10 records; the progress file the last message.
TEST(Capsol2dDouble, IterationsDumpAndProgress) {
  TempDir tmp;
  StageRun run(group2input(onerow({10.0, 5.0, 100.0})));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  OPTIONS.IPYPRT = 1;
  const Solve s = solve1();
  ASSERT_EQ(s.status, 0);
  EXPECT_EQ(s.work, 1) << "the p-y print option handed out";
  EXPECT_EQ(OPTIONS.IPYPRT, 0) << "and cleared for the solve";
  // The result pass: the cap envelopes start from this solve, NENV counts
  // it, KFLAG stays 1.
  EXPECT_EQ(CAPENV.CAPMNL[3], 100.0);
  EXPECT_EQ(CAPENV.CAPMXL[2], 5.0);
  EXPECT_NEAR(CAPENV.CAPMXD[1], 0.01, 1e-12);
  EXPECT_EQ(ENVCTL.NENV, 2);
  EXPECT_EQ(ASTATE.KFLAG, 1);
  EXPECT_EQ(grep(run.text(7), "NUMBER OF ITERATIONS"),
            std::vector<std::string>{B(10) + "NUMBER OF ITERATIONS =   2"});
  const std::string dump = run.text(22);
  const auto ss = grep(dump, "SS  ");
  ASSERT_EQ(ss.size(), 6u) << "three rows per iteration";
  EXPECT_EQ(ss[0].substr(0, 5 + 18), "SS  1  0.1000000000E+04");
  EXPECT_EQ(ss[0].size(), 5u + 3 * 18);
  EXPECT_EQ(ss[1].substr(5 + 18, 18), "  0.5000000000E+03");
  EXPECT_EQ(ss[2].substr(5 + 36, 18), "  0.2000000000E+06");
  const auto starting = [&](const char* name) {
    std::vector<std::string> out;
    for (const std::string& l : lines(dump))
      if (l.rfind(name, 0) == 0) out.push_back(l);
    return out;
  };
  const auto dv = starting("DV   ");
  ASSERT_EQ(dv.size(), 2u);
  EXPECT_EQ(dv[0], "DV     0.1000000000E-01  0.1000000000E-01  0.5000000000E-03");
  EXPECT_EQ(starting("FV   ")[0], "FV     0.1000000000E+02  0.5000000000E+01  0.1000000000E+03");
  EXPECT_EQ(lines(run.text(13)),
            (std::vector<std::string>{"- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)",
                                      " STEP:    1 TCUR:    1.0000 ITERATION:    2", ""}));
  EXPECT_EQ(grep(run.text(10), "     ITERATION ").size(), 2u);
}

// The three forms of the progress message: a combination, a
// target-deflection point (" POINT:", F9.3) and another estimation point
// (" DOF:").
TEST(Capsol2dDouble, ProgressForms) {
  struct Case {
    const char* why;
    int kind, npoint, ipnt, iloop, tdmode;
    std::string line1, line2;
  } cases[] = {
      {"combination", 1, 1, 1, 1, 0, "- ANALYSIS FOR LOAD COMB   1/  0 ( 1/ 4 proc.)",
       " STEP:    1 TCUR:    1.0000 ITERATION:    2"},
      {"total-load point", 0, 3, 3, 1, 0, "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)",
       " STEP:    1 TCUR:    1.0000 ITERATION:    2"},
      {"target point", 0, 3, 2, 4, 1, "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)",
       " POINT:  2/  4 STEP:    1 TCUR:    1.000 ITERATION:    2"},
      {"flexibility point", 0, 4, 2, 3, 0, "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)",
       " DOF:  2/  3 STEP:    1 TCUR:    1.0000 ITERATION:    2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    StageRun run(group2input(onerow({10.0, 5.0, 100.0})));
    ASSERT_EQ(run.status(), 0);
    UsePile2 use;
    double R[7];
    preparecase(1, R);
    R[3] = R[6];
    PNTCTL.NPOINT = c.npoint, PNTCTL.IPNT = c.ipnt, PNTCTL.ILOOP = c.iloop;
    TGTDEF.TDMODE = c.tdmode;
    TGTDEF.TDSTAT = 0;
    if (c.kind == 1) LOADCOMB.ICB = 1;
    int work = 0, status = 0;
    double PAPP[7] = {}, UOUT[7] = {}, Z[7] = {};
    const int F[7] = {};
    CAPSOL2D(c.kind, work, status, PAPP, UOUT, R, Z, Z, Z, F);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines(run.text(13)), (std::vector<std::string>{c.line1, c.line2, ""}));
  }
}

// Failures that are outcomes: a pile without closure at every attempt
// (status 6), a tangent that is not a number (the singular path, status 7;
// nothing non-finite reaches the piles), a load increment that is not
// positive (status 3 before any step). None writes a table.
TEST(Capsol2dDouble, FailedSolvesWriteTheirRecordOnly) {
  struct Case {
    const char* why;
    double dtinc;
    bool noclose, nan;
    std::string status;
    size_t warnings; // singular-matrix warnings in the results file
  } cases[] = {
      {"no closure", 1.0, true, false, "    6 NO CONVERGENCE ON PILES   ", 0},
      {"NaN tangent", 1.0, false, true, "    7 SINGULAR STIFFNESS MATRIX ", 7},
      {"DTINC 0", 0.0, false, false, "    3 NO CONVERGENCE ON PILE CAP", 0},
      {"DTINC NaN", std::nan(""), false, false, "    3 NO CONVERGENCE ON PILE CAP", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    StageRun run(group2input(onerow({10.0, 5.0, 100.0}, 1.0, 0.01)));
    ASSERT_EQ(run.status(), 0);
    UsePile2 use;
    if (c.noclose) PILE2.NOCLOSEAT = -1.0;
    if (c.nan) PILE2.KL = std::nan("");
    LOADCASE.LCTOL[1][3] = c.dtinc;
    const Solve s = solve1();
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(lines(run.text(11)).back(), c.status);
    const std::string res = run.text(7);
    EXPECT_EQ(res.find("TABLE L"), std::string::npos);
    EXPECT_EQ(grep(res, "DETERMINANT OF STIFFNESS MATRIX IS ZERO").size(), c.warnings);
    for (int i = 1; i <= 1; ++i)
      for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(std::isfinite(PILE2.D[i][k]));
    EXPECT_EQ(ASTATE.KFLAG, 0);
    if (c.noclose) {
      EXPECT_NE(res.find("NO CLOSURE ON LATERAL PILE ANALYSIS"), std::string::npos);
    }
  }
}

// A stop file set to 1 by the double during iteration 3: the poll of
// iteration 4 stops the solve with status 4; no status record, no table.
TEST(Capsol2dDouble, StopDuringIterationThree) {
  TempDir tmp;
  StageRun run(group2input(onerow({10.0, 5.0, 100.0}, 1.0, 0.01, 50)));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  PILE2.UCAP = 0.005; // beyond the capacity: the iterations go on
  PILE2.STOPAT = 2 * 7 + 1;
  const Solve s = solve1();
  EXPECT_EQ(s.status, 4);
  EXPECT_EQ(PILE2.CALLS.load(), 3 * 7);
  EXPECT_TRUE(lines(run.text(11)).empty());
  EXPECT_EQ(run.text(7).find("TABLE L"), std::string::npos);
  EXPECT_EQ(lines(run.text(13))[1], " STEP:    1 TCUR:    1.0000 ITERATION:    4");
}

// Piles past the end of their curve during the base evaluation: the 2-D
// warning block in the results file and the short one in the runtime file,
// then 3 x count records of 256 characters, IAERR 3, and still the results.
TEST(Capsol2dDouble, PileWarningsAreCopied) {
  TempDir tmp;
  Group2 g = onerow({10.0, 5.0, 100.0});
  g.rows = {Row2{}, Row2{}};
  StageRun run(group2input(g));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  PILE2.WARNAT = 0.001;
  const Solve s = solve1();
  ASSERT_EQ(s.status, 0);
  EXPECT_EQ(ASTATE.IAERR, 3);
  EXPECT_EQ(ASTATE.NFBRG, 2);
  const auto res = lines(run.text(7));
  size_t at = 0;
  while (at < res.size() && res[at].find("SOME PILES") == std::string::npos)
    ++at;
  ASSERT_LT(at + 9, res.size());
  EXPECT_EQ(res[at - 1], "");
  EXPECT_EQ(res[at], "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!");
  EXPECT_EQ(res[at + 1], B(20) + "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN");
  EXPECT_EQ(res[at + 2], B(20) + "MAXIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE");
  for (int k = 3; k <= 8; ++k)
    EXPECT_EQ(res[at + k].size(), 256u) << k;
  EXPECT_EQ(res[at + 4].find("** WARNING **  APPARENT FAILURE IN BEARING"), 5u);
  EXPECT_NE(run.text(7).find("TABLE L"), std::string::npos);
  const auto rt = grep(run.text(10), "SOME PILES");
  EXPECT_EQ(rt, std::vector<std::string>{"     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!"});
  EXPECT_EQ(lines(run.text(11)).back(), "    1 ANALYSIS COMPLETED");
}

// A count larger than the warnings file holds (three records per count):
// the file is copied up to its end, and the solve goes on to its results.
TEST(Capsol2dDouble, AShortWarningsFileIsCopiedToItsEnd) {
  TempDir tmp;
  StageRun run(group2input(onerow({10.0, 5.0, 100.0})));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  PILE2.WARNAT = 0.001;
  PILE2.WARNCOUNT = 4;
  const Solve s = solve1();
  ASSERT_EQ(s.status, 0);
  EXPECT_EQ(ASTATE.NFBRG, 4);
  size_t wide = 0;
  for (const std::string& l : lines(run.text(7)))
    wide += l.size() == 256;
  EXPECT_EQ(wide, 3u) << "one warning of three records, not twelve";
  EXPECT_NE(run.text(7).find("TABLE L"), std::string::npos);
}

// Flexibility points: converged (the applied load and displacements, then
// the displacements per unit load) and failed (zeros and the unit vector).
TEST(Capsol2dDouble, FlexibilityPointRecords) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "converged" : "failed");
    TempDir tmp;
    StageRun run(group2input(onerow({10.0, 5.0, 100.0})));
    ASSERT_EQ(run.status(), 0);
    ASSERT_EQ(stream_open_named(LUNPNT, STR_TEXT), 0);
    ASSERT_EQ(stream_open_named(LUNFLX, STR_TEXT), 0);
    UsePile2 use;
    if (!ok) PILE2.NOCLOSEAT = -1.0;
    double R[7];
    preparecase(1, R);
    R[3] = R[6];
    PNTCTL.IPMODE = 2, PNTCTL.NPOINT = 4, PNTCTL.IPNT = 2, PNTCTL.ILOOP = 3;
    int work = 0, status = 0;
    double PAPP[7] = {}, UOUT[7] = {}, Z[7] = {};
    const int F[7] = {};
    CAPSOL2D(0, work, status, PAPP, UOUT, R, Z, Z, Z, F);
    ASSERT_EQ(status, 0);
    run.close();
    const auto p = lines(readtext("f16.txt")), f = lines(readtext("f15.txt"));
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(f.size(), 1u);
    // 5X, I5, 2X, then G18.8 fields each followed by 3X (1P: exponent form
    // with one digit before the point, zero included).
    const std::string g0 = "    0.00000000E+00   ";
    auto g = [](const char* e) { return "    " + std::string(e) + "   "; };
    if (ok) {
      const std::string five = "     5.0000000       ";
      EXPECT_EQ(p[0], B(9) + "3  " + five + g("1.00000000E-02") + g("1.00000000E-02") +
                          g("5.00000000E-04"));
      const std::string per = g("2.00000000E-03") + g("2.00000000E-03") + g("1.00000000E-04");
      EXPECT_EQ(p[1], B(9) + "3  " + per);
      EXPECT_EQ(f[0], B(9) + "3  " + per);
      EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED");
    } else {
      EXPECT_EQ(p[0], B(8) + "-3  " + g0 + g0 + g0 + g0);
      EXPECT_EQ(p[1], B(8) + "-3  " + g0 + g0 + g0);
      EXPECT_EQ(f[0], B(9) + "3  " + g0 + "     1.0000000       " + g0);
      EXPECT_EQ(lines(readtext("f11.txt")).back(), "    6 NO CONVERGENCE ON PILES   ");
    }
  }
}

// The target-deflection comparison: outside the tolerance, status record 10
// and no pass; within it, the equivalent-stiffness pass (the saved tangent
// in the equivalent-stiffness file, status record 1, KFLAG back to 0); a
// target of 0 compares the absolute deviation.
TEST(Capsol2dDouble, TargetDeflection) {
  struct Case {
    const char* why;
    double targ, tol;
    int tdstat;
    std::string status;
    int tdstatafter;
  } cases[] = {
      {"outside the tolerance", 0.02, 1.0, 2, "    10 ANALYSIS COMPLETED", 2},
      {"within the tolerance", 0.0101, 2.0, 2, "    1 ANALYSIS COMPLETED", 0},
      {"iteration limit reached", 0.5, 1.0, 1, "    1 ANALYSIS COMPLETED", 1},
      {"target 0: absolute deviation", 0.0, 2.0, 2, "    1 ANALYSIS COMPLETED", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    StageRun run(group2input(onerow({10.0, 5.0, 100.0})));
    ASSERT_EQ(run.status(), 0);
    ASSERT_EQ(stream_open_named(LUNEQS, STR_TEXT), 0);
    UsePile2 use;
    double R[7];
    preparecase(1, R);
    R[3] = R[6];
    TgtdefRec& t = TGTDEF;
    t.TDMODE = 1, t.TDSTAT = c.tdstat, t.TDDOF = 1, t.TDTARG = c.targ, t.TDTOL = c.tol;
    PNTCTL.NPOINT = 2, PNTCTL.IPNT = 1;
    int work = 0, status = 0;
    double PAPP[7] = {}, UOUT[7] = {}, Z[7] = {};
    const int F[7] = {};
    CAPSOL2D(0, work, status, PAPP, UOUT, R, Z, Z, Z, F);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(UOUT[1], 0.01, 1e-12);
    EXPECT_EQ(PAPP[2], 5.0);
    EXPECT_NEAR(t.TDCOMP, 0.01, 1e-12);
    EXPECT_EQ(t.TDSTAT, c.tdstatafter);
    EXPECT_EQ(ASTATE.KFLAG, 0);
    EXPECT_EQ(lines(run.text(11)).back(), c.status);
    const auto eqs = lines(run.text(19));
    if (c.status[4] == '1' && c.status[5] == ' ') {
      // The matrix block, then the pile blocks (EQSTWR2D) from line 5.
      ASSERT_GT(eqs.size(), 4u);
      EXPECT_EQ(eqs[4], "* PILE GROUP *     1");
      EXPECT_EQ(eqs[0], "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
      // OUTREAL(19, 5): 1000 in F19.2.
      EXPECT_EQ(eqs[1].substr(0, 24), B(5) + "            1000.00");
      EXPECT_EQ(PILE2.COUNT[1] % 7, 1) << "one more evaluation: the pass";
    } else {
      EXPECT_TRUE(eqs.empty());
    }
    const auto rt = grep(run.text(10), "STIFFNESS ESTIMATION");
    ASSERT_EQ(rt.size(), 1u);
    EXPECT_EQ(rt[0].find("MAX. ITER. REACHED") != std::string::npos, c.tdstat == 1);
  }
}

// ---- Report layouts, written by hand ------------------------------------------

// TABLE L in English units without kips: the origin blocks (OUTREAL(18, 5)
// cells after ten blanks), "NUMBER OF ITERATIONS = " I3 in the results file,
// "NUMBER OF GLOBAL ITERATIONS = " I4 in the runtime file, the temporary
// summary's one-row blocks (OUTREAL(15, 5)) and the compact file in
// internal units (OUTREAL(18, 8) and five blanks).
TEST(Capsol2dLayout, TableL) {
  TempDir tmp;
  StageRun run(group2input(onerow({1, 0, 0})));
  ASSERT_EQ(run.status(), 0);
  const double P[4] = {0, 1.0e5, -2.5e4, 3.0e6}, U[4] = {0, 0.0123, -4.5e-3, 1.0e-4};
  write_table_l_2d(P, U, 7);
  const std::string c18[3] = {"       1.00000E+05", "          -25000.0", "       3.00000E+06"};
  const std::string u18[3] = {"         0.0123000", "      -4.50000E-03", "       1.00000E-04"};
  const std::vector<std::string> block = {
      "",
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "",
      B(13) + "VERT. LOAD, LBS    HORI. LOAD, LBS    MOMENT,LBS-IN",
      B(10) + c18[0] + c18[1] + c18[2] + " ",
      "",
      "",
      "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *",
      "",
      B(16) + "VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD",
      B(10) + u18[0] + u18[1] + u18[2] + " ",
  };
  std::vector<std::string> res = {"", "", "", "     * TABLE L *   COMPUTATION ON PILE CAP"};
  res.insert(res.end(), block.begin(), block.end());
  std::vector<std::string> sum = res;
  res.insert(res.end(), {"", "", B(10) + "NUMBER OF ITERATIONS =   7"});
  const auto tail = [](const std::string& text, size_t n) {
    auto l = lines(text);
    return std::vector<std::string>(l.end() - static_cast<long>(n), l.end());
  };
  EXPECT_EQ(tail(run.text(7), res.size()), res);
  EXPECT_EQ(tail(run.text(8), sum.size()), sum);
  EXPECT_EQ(tail(run.text(10), 3),
            (std::vector<std::string>{"", B(10) + "NUMBER OF GLOBAL ITERATIONS =    7", ""}));
  const std::vector<std::string> tsm = {
      "",
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      B(11) + "LOAD X,LBS     LOAD Y,LBS    MOM Z,LBS-IN",
      B(7) + "    1.00000E+05       -25000.0    3.00000E+06 ",
      "",
      "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *",
      B(12) + "DISP X,IN      DISP Y,IN      ROT Z,RAD",
      B(7) + "      0.0123000   -4.50000E-03    1.00000E-04 ",
  };
  EXPECT_EQ(tail(run.text(26), tsm.size()), tsm);
  const std::vector<std::string> cmp = {
      "     * TABLE L *   COMPUTATION ON PILE CAP",
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
      "        100000.000" + B(5) + "       -25000.0000" + B(5) + "        3000000.00" + B(5) + " ",
      "* DISPLACEMENT OF PILE CAP AT ORIGIN *",
      "      0.0123000000" + B(5) + "   -4.50000000E-03" + B(5) + "    1.00000000E-04" + B(5) + " ",
  };
  EXPECT_EQ(tail(run.text(12), cmp.size()), cmp);
}

// The reduction-factor table as the echo left the factors: its heading by
// the option (estimated, or a predefined movement with IRFOPT 3 and 4) and
// one row per pile in the results and summary files and the compact file.
TEST(Capsol2dLayout, ReductionFactorTable) {
  for (int opt : {1, 3}) {
    SCOPED_TRACE(opt);
    TempDir tmp;
    Group2 g = onerow({1, 0, 0});
    g.rows = {Row2{}, Row2{}};
    StageRun run(group2input(g));
    ASSERT_EQ(run.status(), 0);
    OPTIONS.IRFOPT = opt;
    PILEDAT.RFP1[1] = 0.8, PILEDAT.RFY1[1] = 1.0;
    PILEDAT.RFP1[2] = 0.65, PILEDAT.RFY1[2] = 1.25;
    write_reduction_table(2);
    std::vector<std::string> want = {"", "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS"};
    if (opt == 3) {
      want.push_back("       USING A PREDEFINED MOVEMENT       " + B(33));
    } else {
      want.push_back("       ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS");
      want.push_back(B(7) + B(33));
    }
    want.push_back("            GROUP NO     P-FACTOR     Y-FACTOR        ");
    want.push_back("");
    // OUTREAL(12, 4): 0.8 and 1.25 in F12.4 (decimal exponent 0).
    want.push_back(B(12) + "    1" + B(5) + "      0.8000" + B(1) + "      1.0000 ");
    want.push_back(B(12) + "    2" + B(5) + "      0.6500" + B(1) + "      1.2500 ");
    EXPECT_EQ(lines(run.text(7)).size() >= want.size(), true);
    auto res = lines(run.text(7));
    EXPECT_EQ(std::vector<std::string>(res.end() - static_cast<long>(want.size()), res.end()),
              want);
    auto cmp = lines(run.text(12));
    const std::vector<std::string> cwant = {
        "       *REDUCTION FACTORS FOR CLOSELY-SPACED PILE*",
        "   1" + B(4) + "        0.80000000" + B(4) + "        1.00000000 ",
        "   2" + B(4) + "        0.65000000" + B(4) + "        1.25000000 ",
    };
    EXPECT_EQ(std::vector<std::string>(cmp.end() - 3, cmp.end()), cwant);
  }
}

// ---- Real piles ----------------------------------------------------------------

namespace {

// A whole run through the entry point in a fresh directory; the text of a
// "Names.dat" record afterwards.
class Run2 {
public:
  explicit Run2(const Group2& g) : status(wholerun(group2input(g))) {}
  std::string text(int record) const { return readtext("f" + std::to_string(record) + ".txt"); }
  TempDir tmp;
  int status;
};

// Solves K u = p for 3 x 3 K (rows), by Cramer's rule.
void solve3(const double K[3][3], const double* p, double* u) {
  auto det = [](double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  double m[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      m[i][j] = K[i][j];
  const double d = det(m);
  for (int c = 0; c < 3; ++c) {
    double a[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        a[i][j] = j == c ? p[i] : K[i][j];
    u[c] = det(a) / d;
  }
}

} // namespace

// Pinned vertical rows with heads at X = 0 in elastic subgrade, straight
// load-settlement curves: no row carries both an axial force and a lateral
// deflection, so the group is linear. With the head stiffnesses ka, kl of
// single-pile evaluations, d1 = U1 - Y U3 and d2 = U2 give
// K = [[S ka, 0, -S ka Y], [0, S kl, 0], [-S ka Y, 0, S ka Y^2]] (S the sum
// over rows of NOPILE times). U agrees with K^-1 P, and the tangent of the
// last iteration (solver dump file) with K.
TEST(Capsol2dPiles, LinearGroupAgreesWithTheStiffnessSolution) {
  Group2 g;
  const double ys[3] = {-5, 0, 6};
  for (int i = 0; i < 3; ++i) {
    Row2 r;
    r.conn = 1;
    r.y = ys[i];
    r.nopile = 1 + i % 2;
    g.rows.push_back(r);
  }
  g.layers = {elastic(0, 100, 100)};
  g.lscurves = {{{-1e6, -10}, {0, 0}, {1e6, 10}}};
  g.cases = {loadcase({2e5, 0, 3e6}, 1e-9), loadcase({0, 2e4, 0}, 1e-9)};
  Run2 run(g);
  ASSERT_EQ(run.status, 0) << run.text(10);
  EXPECT_EQ(grep(run.text(11), "ANALYSIS COMPLETED").size(), 2u);

  // The head stiffnesses, measured pile by pile.
  double ka[4], kl[4];
  const double A[10] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 1; i <= 3; ++i) {
    int st = 0;
    double f[4];
    const double da[4] = {0, 1e-3, 0, 0}, dl[4] = {0, 0, 1e-2, 0};
    pile_force_vector_2d(i, f, da, A, st);
    ka[i] = f[1] / 1e-3;
    pile_force_vector_2d(i, f, dl, A, st);
    kl[i] = f[2] / 1e-2;
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(ka[i], 1e5, 1e-6) << "the curve's slope";
  }
  double K[3][3] = {};
  for (int i = 1; i <= 3; ++i) {
    const double N = PILEDAT.NOPILE[i], Y = PILEDAT.YHEAD[i];
    K[0][0] += N * ka[i];
    K[0][2] -= N * ka[i] * Y;
    K[2][2] += N * ka[i] * Y * Y;
    K[1][1] += N * kl[i];
  }
  K[2][0] = K[0][2];
  const std::string cmp = run.text(12);
  for (int n = 1; n <= 2; ++n) {
    const Cap2Result r = compactcap2(cmp, n);
    ASSERT_TRUE(r.found) << n;
    double u[3];
    solve3(K, r.P + 1, u);
    const double scale[3] = {std::fabs(u[0]) + std::fabs(u[2]) * 72, std::fabs(u[1]),
                             std::fabs(u[2]) + std::fabs(u[0]) / 72};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(r.U[k + 1], u[k], 1e-5 * scale[k]) << "case " << n << ", U" << k + 1;
  }
  // The finite-difference tangent of iteration 1 of each case, taken at
  // U = 0, where the group is at rest and K is its tangent (later
  // iterations add the P-delta coupling of the loaded rows).
  const auto dump = lines(run.text(22));
  int blocks = 0;
  for (size_t at = 0; at < dump.size(); ++at) {
    if (dump[at].rfind("LOAD CASE : ", 0) != 0) continue;
    ++blocks;
    size_t k = at;
    while (k < dump.size() && dump[k].rfind("SS  ", 0) != 0)
      ++k;
    ASSERT_LE(k + 3, dump.size());
    for (int i = 0; i < 3; ++i) {
      std::istringstream row(dump[k + static_cast<size_t>(i)].substr(5));
      for (int j = 0; j < 3; ++j) {
        double kij = 0;
        row >> kij;
        EXPECT_NEAR(kij, K[i][j], 1e-6 * std::sqrt(K[i][i] * K[j][j]))
            << "block " << blocks << ": " << i << ", " << j;
      }
    }
  }
  EXPECT_EQ(blocks, 2);
}

// Three rows, one battered and one of two piles, fixed heads, soft clay
// over elastic subgrade: the stored pile-head forces in global axes, times
// NOPILE and carried to the origin (MZ + X FY - Y FX), sum to the reported
// load.
TEST(Capsol2dPiles, PileHeadForcesBalanceTheReportedLoad) {
  Group2 g;
  Row2 a, b, c;
  a.y = -4;
  b.batter = 15;
  b.nopile = 2;
  c.y = 5;
  c.x = 1;
  g.rows = {a, b, c};
  g.layers = {softclay(0, 15), elastic(15, 100, 200)};
  g.cases = {loadcase({3e5, 3e4, -2e6}, 1e-8)};
  Run2 run(g);
  ASSERT_EQ(run.status, 0) << run.text(10);
  EXPECT_EQ(lines(run.text(11)).back(), "    1 ANALYSIS COMPLETED");
  const Cap2Result r = compactcap2(run.text(12), 1);
  ASSERT_TRUE(r.found);
  double sum[4] = {};
  for (int i = 1; i <= 3; ++i) {
    const double N = PILEDAT.NOPILE[i], X = PILEDAT.XHEAD[i], Y = PILEDAT.YHEAD[i];
    const double* h = PHRES.PHCUR[i];
    sum[1] += N * h[4];
    sum[2] += N * h[5];
    sum[3] += N * (h[6] + X * h[5] - Y * h[4]);
  }
  const double pmax = std::max({std::fabs(r.P[1]), std::fabs(r.P[2]), std::fabs(r.P[3])});
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(sum[k], r.P[k], 1e-4 * pmax) << k;
  EXPECT_EQ(r.P[1], 3e5);
  EXPECT_NE(r.U[3], 0.0);
}

// Two rows battered +-10 degrees as mirror images about the vertical axis,
// under a vertical load: the same axial force and mirrored lateral forces
// and moments, and no horizontal or rotational cap movement.
TEST(Capsol2dPiles, MirrorRowsUnderAVerticalLoad) {
  Group2 g;
  Row2 a, b;
  a.y = -4, a.batter = -10;
  b.y = 4, b.batter = 10;
  g.rows = {a, b};
  g.layers = {softclay(0, 15), elastic(15, 100, 200)};
  g.cases = {loadcase({2e5, 0, 0}, 1e-8)};
  Run2 run(g);
  ASSERT_EQ(run.status, 0) << run.text(10);
  const Cap2Result r = compactcap2(run.text(12), 1);
  ASSERT_TRUE(r.found);
  EXPECT_GT(r.U[1], 0.0);
  EXPECT_NEAR(r.U[2], 0.0, 1e-9 * r.U[1]);
  EXPECT_NEAR(r.U[3], 0.0, 1e-9 * r.U[1] / 48);
  const double* h1 = PHRES.PHCUR[1];
  const double* h2 = PHRES.PHCUR[2];
  EXPECT_NEAR(h1[17], h2[17], 1e-8 * std::fabs(h1[17])) << "axial force";
  EXPECT_NEAR(h1[18], -h2[18], 1e-8 * std::fabs(h1[17])) << "lateral force";
  EXPECT_NEAR(h1[19], -h2[19], 1e-8 * std::fabs(h1[17]) * 12) << "moment";
  EXPECT_NEAR(h1[4], h2[4], 1e-8 * std::fabs(h1[4])) << "vertical force";
  EXPECT_NEAR(h1[5], -h2[5], 1e-8 * std::fabs(h1[4])) << "horizontal force";
}

// A distributed load given in global axes with its component along the
// pile applied at the pile head (IDLGLB 1) acts on each pile of a row: three
// rows of three piles (outer rows battered -10 and +10 degrees, heads at Y =
// -4, 0, 4 ft) under 100 lb/in along Y over the whole 50 ft piles move the
// cap as the same nine piles entered as nine rows of one pile, and the load
// at the origin is the hand figure. Per battered pile the load along the
// pile is a = q L sin(s) (q = 100 lb/in, L = 600 in), acting at the head as
// (FX, FY) = a (cos s, sin s): FY = q L sin^2(10) = 1809.22 lb on each of the
// six battered piles, FX = +-q L sin(10) cos(10) = +-10260.6 lb, whose
// moment -Y FX about the origin is -492,510 lb-in per pile; the vertical
// row adds nothing along its axis.
TEST(Capsol2dPiles, RowCarriesTheGlobalDistributedLoadOfEachPile) {
  const double ys[3] = {-4, 0, 4}, bat[3] = {-10, 0, 10};
  const std::array<double, 3> load = {3e5, 2e4, 0};
  auto group = [&](int perrow) {
    Group2 g;
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3 / perrow; ++k) {
        Row2 r;
        r.y = ys[i], r.batter = bat[i], r.nopile = perrow;
        g.rows.push_back(r);
      }
    g.layers = {softclay(0, 15), elastic(15, 100, 200)};
    g.dlsets = {{{0, 100}, {50, 100}}};
    Case2 c = loadcase(load, 1e-9);
    c.idlglb = 1;
    DlLine2 line;
    line.last = static_cast<int>(g.rows.size());
    c.dl = {line};
    g.cases = {c};
    return g;
  };
  Cap2Result rows, single;
  {
    Run2 run(group(3));
    ASSERT_EQ(run.status, 0) << run.text(10);
    rows = compactcap2(run.text(12), 1);
  }
  {
    Run2 run(group(1));
    ASSERT_EQ(run.status, 0) << run.text(10);
    single = compactcap2(run.text(12), 1);
  }
  ASSERT_TRUE(rows.found);
  ASSERT_TRUE(single.found);
  const double qL = 100.0 * 600.0, s = 10 * 3.141592653589793 / 180;
  const double fy = qL * std::sin(s) * std::sin(s), fx = qL * std::sin(s) * std::cos(s);
  EXPECT_NEAR(fy, 1809.22, 0.01);
  EXPECT_NEAR(fx * 48, 492510, 1);
  const double want[4] = {0, load[0], load[1] + 6 * fy, load[2] - 6 * 48 * fx};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(rows.P[k], want[k], 1e-5 * std::fabs(want[k])) << "row of three, load " << k;
    EXPECT_NEAR(single.P[k], want[k], 1e-5 * std::fabs(want[k])) << "nine rows, load " << k;
    EXPECT_NEAR(rows.U[k], single.U[k], 1e-6 * std::fabs(single.U[k])) << "displacement " << k;
  }
}

// The planar group analysed as a three-dimensional model (alpha = 0, beta =
// 90 - batter, theta = 0, Z = 0) under the same (FX, FY, MZ) moves the cap
// the same way.
TEST(Capsol2dPiles, AgreesWithTheSameGroupInThreeDimensions) {
  const double ys[3] = {-4, 0, 5}, bat[3] = {0, 12, -8};
  const std::array<double, 3> load = {2e5, 2e4, 1e6};
  Group2 g2;
  GroupInput g3;
  for (int i = 0; i < 3; ++i) {
    Row2 r;
    r.y = ys[i], r.batter = bat[i];
    g2.rows.push_back(r);
    PileRow p;
    p.y = ys[i], p.z = 0, p.alpha = 0, p.beta = 90 - bat[i], p.theta = 0;
    g3.piles.push_back(p);
  }
  g2.layers = g3.layers = {softclay(0, 15), elastic(15, 100, 200)};
  g2.cases = {loadcase(load, 1e-9)};
  CaseRow c3;
  c3.load = {load[0], load[1], 0, 0, 0, load[2]};
  c3.tolcap = 1e-9;
  c3.tolpil = 1e-8;
  g3.cases = {c3};
  Cap2Result two;
  CapResult three;
  {
    Run2 run(g2);
    ASSERT_EQ(run.status, 0) << run.text(10);
    two = compactcap2(run.text(12), 1);
  }
  {
    TempDir tmp;
    ASSERT_EQ(wholerun(groupinput(g3)), 0) << readtext("f10.txt");
    three = compactcap(readtext("f12.txt"), 1);
  }
  ASSERT_TRUE(two.found);
  ASSERT_TRUE(three.found);
  const int map[4] = {0, 1, 2, 6};
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(two.U[k], three.U[map[k]], 1e-4 * std::fabs(three.U[map[k]])) << k;
  EXPECT_NEAR(three.U[3], 0.0, 1e-9);
}

// Whole runs of the host program with eight processors and 1 and 8
// requested threads give byte-identical case status, results, summary and
// compact files once the date line is set aside.
TEST(Capsol2dPiles, ThreadCountsGiveTheSameFiles) {
  TempDir tmp;
  Group2 g;
  for (int i = 0; i < 9; ++i) {
    Row2 r;
    r.y = 2.0 * i - 8;
    r.batter = i % 3 == 0 ? 10.0 - 5.0 * i / 3 : 0.0;
    r.nopile = 1 + i % 2;
    g.rows.push_back(r);
  }
  g.layers = {softclay(0, 15), elastic(15, 100, 200)};
  CombRow cb;
  cb.pairs = {{1, 1.2}};
  std::string files[2];
  const int req[2] = {1, 8};
  for (int k = 0; k < 2; ++k) {
    Case2 c = loadcase({4e5, 3e4, -1e6}, 1e-6);
    c.nthrd = req[k];
    c.iprint = 2;
    cb.nthrd = req[k];
    g.cases = {c};
    g.combs = {cb};
    const std::string dir = "run" + std::to_string(k);
    std::filesystem::create_directory(dir);
    std::string all;
    for (const auto& n : defaultnames("in.dat"))
      all += n + "\n";
    writetext(dir + "/Names.dat", all);
    writetext(dir + "/in.dat", group2input(g));
    const std::string cmd =
        "OMP_NUM_THREADS=8 '" + std::string(TARNO_HOST) + "' " + dir + " --quiet >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readtext(dir + "/f10.txt");
    EXPECT_NE(
        readtext(dir + "/f10.txt").find("Number Processors :  " + std::to_string(req[k]) + "/ 8"),
        std::string::npos)
        << "the run used " << req[k] << " threads";
    for (int rec : {7, 8, 11, 12})
      for (const std::string& l : lines(readtext(dir + "/f" + std::to_string(rec) + ".txt")))
        if (l.find("Date:") == std::string::npos) files[k] += l + "\n";
  }
  EXPECT_GT(files[0].size(), 1000u);
  EXPECT_EQ(files[1], files[0]);
}

// Outcomes of whole runs on real piles, each with run status 0: ICAP 2
// applies no passive resistance and prints no table; MAXITP 1 closes no
// pile (status record 6); a single pinned pile at the origin resists no
// rotation (the warning at every attempt, status record 7, no table).
TEST(Capsol2dPiles, OutcomesOfWholeRuns) {
  struct Case {
    const char* why;
    int icap, maxitp, conn;
    std::string status;
    size_t singular;
    bool table;
  } cases[] = {
      {"ICAP 2", 2, 100, 2, "    1 ANALYSIS COMPLETED", 0, true},
      {"MAXITP 1", 0, 1, 2, "    6 NO CONVERGENCE ON PILES   ", 0, false},
      {"pinned pile at the origin", 0, 100, 1, "    7 SINGULAR STIFFNESS MATRIX ", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Group2 g;
    Row2 r;
    r.conn = c.conn;
    g.rows = {r};
    g.icap = c.icap;
    g.layers = {elastic(0, 100, 100)};
    Case2 k = loadcase({1e5, 1e4, 0});
    k.maxitp = c.maxitp;
    g.cases = {k};
    Run2 run(g);
    ASSERT_EQ(run.status, 0) << run.text(10);
    const std::string res = run.text(7);
    EXPECT_EQ(lines(run.text(11)).back(), c.status);
    EXPECT_EQ(grep(res, "DETERMINANT OF STIFFNESS MATRIX IS ZERO").size(), c.singular);
    EXPECT_EQ(grep(run.text(10), "DETERMINANT OF STIFFNESS MATRIX IS ZERO").size(), c.singular);
    EXPECT_EQ(res.find("* TABLE L *") != std::string::npos, c.table);
    EXPECT_EQ(res.find("PASSIVE RESISTANCE"), std::string::npos);
  }
}

// A row of no piles (NO OF PILE 0 or negative) would multiply its forces by
// nothing: the echo of TABLE D refuses it with status 43 and a message
// naming the row, before any analysis.
TEST(Capsol2dPiles, RowWithoutPilesIsRefused) {
  for (int n : {0, -2}) {
    SCOPED_TRACE(n);
    Group2 g;
    Row2 a, b;
    b.nopile = n;
    b.y = 3;
    g.rows = {a, b};
    g.cases = {loadcase({1e5, 0, 0})};
    Run2 run(g);
    EXPECT_EQ(run.status, 43);
    const std::string rt = run.text(10);
    EXPECT_NE(rt.find("PILE GROUP WITHOUT PILES"), std::string::npos) << rt;
    EXPECT_NE(rt.find("ARRANGEMENT OF PILE GROUPS: PILE GROUP 2"), std::string::npos);
    EXPECT_NE(rt.find("VALUE: " + std::to_string(n)), std::string::npos);
    EXPECT_EQ(run.text(7).find("TABLE L"), std::string::npos);
  }
}

// The bundled two-dimensional example: every solve completes and TABLE L
// reports the cap displacements of each case and the combination.
TEST(Capsol2dPiles, BundledExampleRunsToTheEnd) {
  TempDir tmp;
  const std::string dir = std::string(TARNO_EXAMPLES) + "/group2d/";
  writetext("Names.dat", readtext(dir + "Names.dat"));
  writetext("group2d.inp", readtext(dir + "group2d.inp"));
  ASSERT_EQ(ITARNO(12), 0) << readtext("group2d.run");
  EXPECT_EQ(grep(readtext("group2d.sta"), "    1 ANALYSIS COMPLETED").size(), 3u);
  const std::string cmp = readtext("group2d.cmp");
  for (int n = 1; n <= 3; ++n) {
    const Cap2Result cap = compactcap2(cmp, n);
    ASSERT_TRUE(cap.found) << n;
    EXPECT_GT(cap.U[1], 0.0) << "the cap settles under the vertical load";
  }
  EXPECT_EQ(grep(readtext("group2d.out"), "NUMBER OF ITERATIONS =").size(), 3u);
}

// The stepping guards shared with the three-dimensional solver, and a DTMIN
// below 0, which would otherwise halve the increment for ever: with a pile
// that does not close above half the load, the retried factors close in on
// the converged one, each halving after at most two attempts, and the load
// is given up once the increment falls below DTLEAST (1E-04): from 0.5,
// twelve halvings (0.5 / 2^12 = 1.2E-04) and the thirteenth gives up.
TEST(Capsol2dDouble, SteppingGuards) {
  const double nan = std::nan("");
  EXPECT_TRUE(load_increment_usable(0.25));
  for (double d : {0.0, -0.5, nan})
    EXPECT_FALSE(load_increment_usable(d)) << d;
  struct Case {
    double dtcur, tcur, conv, dtmin;
    bool giveup;
    const char* why;
  } cases[] = {
      {0.25, 1.0, 0.5, 0.01, false, "an ordinary retry at 0.75"},
      {0.005, 1.0, 0.5, 0.01, true, "below DTMIN"},
      {0.0, 1.0, 0.5, 0.0, true, "DTMIN 0: the increment vanished"},
      {nan, 1.0, 0.5, 0.01, true, "not a number"},
      {1e-17, 1.0, 0.5, -1.0, true, "too small to move the load factor"},
      {0.25, 0.75, 0.5, -1.0, true, "the retry would not rise above the converged factor"},
      {0.99e-4, 1.0, 0.5, 0.0, true, "below DTLEAST whatever DTMIN: more than 10000 steps"},
      {1.0e-4, 1.0, 0.5, 0.0, false, "DTLEAST itself is an increment the stepping takes"},
      {0.99e-4, 1.0, 0.5, nan, true, "a DTMIN that is not a number stops at DTLEAST too"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(load_given_up(c.dtcur, c.tcur, c.conv, c.dtmin), c.giveup) << c.why;
  EXPECT_TRUE(load_factor_stalled(0.7, 0.7));
  EXPECT_FALSE(load_factor_stalled(0.75, 0.7));

  TempDir tmp;
  StageRun run(group2input(onerow({10.0, 5.0, 100.0}, 0.5, -1.0, 5)));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  PILE2.NOCLOSEAT = 0.00500001;
  const Solve s = solve1();
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(lines(run.text(11)).back(), "    6 NO CONVERGENCE ON PILES   ");
  const auto steps = grep(run.text(10), "     STEP ");
  EXPECT_GE(steps.size(), 14u);
  EXPECT_LE(steps.size(), 1u + 2u * 13u);
  EXPECT_FALSE(grep(run.text(10), "DTCUR     0.0001").empty()) << "the last level, 1.2E-04";
  EXPECT_TRUE(grep(run.text(10), "DTCUR     0.0000").empty()) << "none below DTLEAST";
}
