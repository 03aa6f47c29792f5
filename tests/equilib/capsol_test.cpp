// The cap solver driven through its evaluation seam by a double of the
// pile heads (springs, one of them yielding and softening, see
// capsol_support.h): the load stepping and its retries, the convergence
// rules, the refusals of bad increments, the stop request, the singular
// path, the pile warnings, the records of the passes after the stepping and
// the lines of its reports. Expected values are hand calculations on the
// springs (u = load / stiffness) and hand-written record layouts.
//
// Then whole runs with real piles: a linear group against the test's own
// stiffness solution, equilibrium of the pile-head forces, symmetric and
// rotated groups, the case status file of a run, and byte-identical files
// on 1, 2 and 8 threads.
#include "equilib/capsol.h"

#include "equilib/capsol_support.h"
#include "report/casestat.h"
#include "pile/topforce.h"
#include "records/capacity.h"
#include "records/capenv.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

const std::string MINIMAL = std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp";

struct Solve {
  double P[7] = {}, PL[7] = {}, GD[7] = {}, LOC[7] = {}, PAPP[7] = {}, UOUT[7] = {};
  int FLAG[7] = {0, 1, 1, 1, 1, 1, 1};
  int status = 0;
};

Solve solve(double fx, int kind = 0) {
  Solve s;
  s.P[1] = fx;
  int work = 0;
  CAPSOL(kind, work, s.status, s.PAPP, s.UOUT, s.P, s.PL, s.GD, s.LOC, s.FLAG);
  return s;
}

// The lines of a text that start with a prefix.
std::vector<std::string> starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines(text))
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

std::string stepline(int step, const char* tcur, const char* dtcur) {
  char b[80];
  std::snprintf(b, sizeof b, "     STEP %5d, TCUR %10s, DTCUR %10s", step, tcur, dtcur);
  return b;
}

class CapsolDouble : public ::testing::Test {
protected:
  CapsolDouble() : run(readtext(MINIMAL)) {}
  void SetUp() override { ASSERT_EQ(run.status(), 0); }
  StageRun run;
  UseSpring spring;
};

} // namespace

TEST_F(CapsolDouble, SteppingTable) {
  run.close(); // each solve below has a directory of its own
  // Springs of 1000 lb/in under FX = 1000 lb: the cap moves u = TCUR.
  // Beyond UCAP the spring softens and Newton cycles, so a step past it
  // fails after MAXITF iterations (IAERR 0: the results of the last
  // converged step are reported).
  struct Case {
    double dtinc, dtmin, ucap;
    std::vector<std::string> steps;
    std::string status;
    double reported; // load factor of the reported results
    const char* why;
  } cases[] = {
      {0.3,
       0.01,
       1e30,
       {stepline(1, "0.3000", "0.3000"), stepline(2, "0.6000", "0.3000"),
        stepline(3, "0.9000", "0.3000"), stepline(4, "1.0000", "0.1000")},
       "    1 ANALYSIS COMPLETED",
       1.0,
       "the last step is clipped to exactly 1; its increment is the 0.1 left"},
      {0.3,
       0.01,
       0.97,
       {stepline(1, "0.3000", "0.3000"), stepline(2, "0.6000", "0.3000"),
        stepline(3, "0.9000", "0.3000"), stepline(4, "1.0000", "0.1000"),
        stepline(4, "0.9500", "0.0500"), stepline(5, "1.0000", "0.0500"),
        stepline(5, "0.9750", "0.0250"), stepline(5, "0.9625", "0.0125"),
        stepline(6, "0.9750", "0.0125")},
       "    2 SOLUTION AT    96.25 % OF THE TOTAL LOAD",
       0.9625,
       "a failure of the clipped step halves the 0.1 left: retries at 0.95, then 0.975 and "
       "0.9625 above 0.97 and below it; 0.00625 is below DTMIN"},
      {0.8,
       0.1,
       0.97,
       {stepline(1, "0.8000", "0.8000"), stepline(2, "1.0000", "0.2000"),
        stepline(2, "0.9000", "0.1000"), stepline(3, "1.0000", "0.1000")},
       "    2 SOLUTION AT    90.00 % OF THE TOTAL LOAD",
       0.9,
       "half the 0.2 left after 0.8 (0.09999999999999998 in doubles) is not below DTMIN 0.1"},
      {0.3,
       0.1,
       0.55,
       {stepline(1, "0.3000", "0.3000"), stepline(2, "0.6000", "0.3000"),
        stepline(2, "0.4500", "0.1500"), stepline(3, "0.6000", "0.1500")},
       "    2 SOLUTION AT    45.00 % OF THE TOTAL LOAD",
       0.45,
       "a failure at 0.6 is retried at 0.45 under the same STEP, then abandoned"},
      {0.3,
       0.2,
       0.55,
       {stepline(1, "0.3000", "0.3000"), stepline(2, "0.6000", "0.3000")},
       "    2 SOLUTION AT    30.00 % OF THE TOTAL LOAD",
       0.3,
       "a halved increment below DTMIN abandons the load at the last converged factor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StageRun r(readtext(MINIMAL));
    ASSERT_EQ(r.status(), 0);
    springsetup(1, c.dtinc, c.dtmin, 10);
    SPRING.UCAP = c.ucap;
    Solve s = solve(1000.0);
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(ASTATE.KFLAG, 0);
    EXPECT_NEAR(s.P[1], 1000.0 * c.reported, 1e-9) << "P leaves with the reported load";
    EXPECT_EQ(starting(r.text(10), "     STEP "), c.steps);
    auto st = lines(r.text(11));
    ASSERT_FALSE(st.empty());
    EXPECT_EQ(st.back(), c.status);
    CapResult cap = compactcap(r.text(12), 1);
    ASSERT_TRUE(cap.found);
    EXPECT_NEAR(cap.P[1], 1000.0 * c.reported, 1e-6);
    EXPECT_NEAR(cap.U[1], c.reported, 1e-8);
    const std::string res = r.text(7);
    if (c.reported < 1.0) {
      EXPECT_NE(res.find("PILE CAP DISPL DOES NOT CONVERGE AFTER,   10  ITERATIONS"),
                std::string::npos);
      char pct[64];
      std::snprintf(pct, sizeof pct, "  RESULTS ARE FOR %8.2f%% OF THE TOTAL LOAD",
                    100.0 * c.reported);
      EXPECT_NE(res.find(pct), std::string::npos) << pct;
    }
  }

  // DTINC 0.1: ten steps (the tenth ends at 0.9999999999999999, within
  // 1e-14 of the full load) and status 1.
  StageRun r(readtext(MINIMAL));
  springsetup(1, 0.1, 0.01, 10);
  ASSERT_EQ(solve(1000.0).status, 0);
  EXPECT_EQ(starting(r.text(10), "     STEP ").size(), 10u);
  EXPECT_EQ(lines(r.text(11)).back(), "    1 ANALYSIS COMPLETED");
}

TEST_F(CapsolDouble, IterationOneNeverConvergesAndTheCountIsReported) {
  // A linear spring is solved exactly by the first increment; the second
  // iteration finds a zero increment and converges.
  springsetup(1, 1.0, 0.01, 0);
  Solve s = solve(500.0);
  ASSERT_EQ(s.status, 0);
  const std::string rt = run.text(10);
  EXPECT_EQ(starting(rt, "     ITERATION").size(), 2u) << "MAXITF 0 still runs iteration 2";
  EXPECT_NE(rt.find("\n          NUMBER OF GLOBAL ITERATIONS =    2\n\n"), std::string::npos);
  EXPECT_NE(run.text(7).find("\n\n          NUMBER OF GLOBAL ITERATIONS =    2\n"),
            std::string::npos);
  // With TotDsp exactly 0 the ratio is the increment itself: iteration 2.
  EXPECT_NE(rt.find("- ErrDsp   0.00000E+00, IncDsp   0.00000E+00, TotDsp   0.50000E+00"),
            std::string::npos);
  EXPECT_NE(rt.find("- ErrRot   0.00000E+00, IncRot   0.00000E+00, TotRot   0.00000E+00"),
            std::string::npos);
  EXPECT_EQ(rt.find("MaxDsp"), std::string::npos) << "IALTOL 0 prints no MaxDsp line";
}

TEST_F(CapsolDouble, AlternativeToleranceAndLateFloor) {
  // IALTOL 1 prints the largest components; TOLCAP 0 with a cycling spring
  // would never converge, but the alternative limit on the largest
  // translation increment (0.2 > the cycle's 0.1) accepts iteration 2.
  springsetup(1, 1.0, 0.01, 5);
  SPRING.UCAP = 0.55;
  RUNCTL.TOLCAP = 0.0;
  RUNCTL.IALTOL = 1;
  RUNCTL.ALTOLD = 0.2;
  RUNCTL.ALTOLR = 0.0;
  Solve s = solve(600.0);
  ASSERT_EQ(s.status, 0);
  const std::string rt = run.text(10);
  EXPECT_EQ(starting(rt, "     ITERATION").size(), 2u);
  EXPECT_NE(rt.find("- MaxDsp   0.10000E+00, MaxRot   0.00000E+00"), std::string::npos);
  EXPECT_EQ(lines(run.text(11)).back(), "    1 ANALYSIS COMPLETED");
}

TEST_F(CapsolDouble, NoStepWhenTheFirstIncrementExceedsOne) {
  springsetup(1, 1.5, 0.01, 10);
  Solve s = solve(1000.0);
  ASSERT_EQ(s.status, 0);
  EXPECT_TRUE(starting(run.text(10), "     STEP ").empty());
  EXPECT_NE(run.text(10).find("NUMBER OF GLOBAL ITERATIONS =    0"), std::string::npos);
  EXPECT_EQ(lines(run.text(11)).back(), "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD");
  CapResult cap = compactcap(run.text(12), 1);
  ASSERT_TRUE(cap.found);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(cap.P[k], 0.0);
    EXPECT_EQ(cap.U[k], 0.0);
  }
  EXPECT_NE(run.text(7).find("  RESULTS ARE FOR     0.00% OF THE TOTAL LOAD"), std::string::npos);
}

TEST_F(CapsolDouble, IncrementsThatCouldNeverEndAreRefusedOrAbandoned) {
  run.close(); // each solve below has a directory of its own
  // DTINC 0 or less (or not a number) never reaches the load: a warning,
  // status record 3, no step.
  for (double dtinc : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
    StageRun r(readtext(MINIMAL));
    ASSERT_EQ(r.status(), 0);
    springsetup(1, dtinc, 0.01, 10);
    TGTDEF.TDMODE = 1;
    TGTDEF.TDSTAT = 2;
    ASSERT_EQ(solve(1000.0).status, 0) << dtinc;
    EXPECT_EQ(TGTDEF.TDSTAT, -1) << "a refused target point counts as failed";
    EXPECT_TRUE(starting(r.text(10), "     STEP ").empty()) << dtinc;
    EXPECT_NE(r.text(10).find("LOAD INCREMENT FACTOR DTINC ="), std::string::npos);
    EXPECT_NE(r.text(7).find("THE LOAD IS NOT APPLIED"), std::string::npos);
    EXPECT_EQ(lines(r.text(11)).back(), "    3 NO CONVERGENCE ON PILE CAP") << dtinc;
  }
  // DTMIN 0 or not a number would halve for ever: the load is given up once
  // the retried load factor no longer lies above the last converged one.
  // The piles stop closing beyond 0.55 in, which the converged factor
  // approaches from below; the solve ends on the piles (status 6).
  for (double dtmin : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
    StageRun r(readtext(MINIMAL));
    ASSERT_EQ(r.status(), 0);
    springsetup(1, 1.0, dtmin, 10);
    SPRING.CLOSEAT = 0.55;
    ASSERT_EQ(solve(1000.0).status, 0) << dtmin;
    EXPECT_EQ(lines(r.text(11)).back(), "    6 NO CONVERGENCE ON PILES   ");
    const std::string rt = r.text(10);
    EXPECT_EQ(count_text(rt, "NO CLOSURE ON LATERAL PILE ANALYSIS    \n"), 1u);
    EXPECT_LT(count_text(rt, "     STEP "), 400u);
    EXPECT_EQ(r.text(7).find("TABLE L"), std::string::npos);
  }
}

TEST_F(CapsolDouble, TheSmallestIncrementsReachTheLoadWithinTheStepLimit) {
  run.close(); // each solve below has a directory of its own
  // A first increment just above the smallest the reader takes (DTLEAST,
  // 1E-04) runs to the full load within the step limit: a spring of
  // 1000 lb/in under 1000 lb moves the cap u = TCUR (hand: u = load /
  // stiffness), each step converges at its second iteration, and 9999 whole
  // steps of 1.0001E-04 reach 0.99999999, the 10000th is clipped to exactly
  // 1 with the 1E-08 left as its increment (DTCUR 0.0000 at F10.4).
  // (At DTLEAST itself the sum of 10000 increments rounds a hair below 1,
  // and a 10001st step, clipped to 1, ends the stepping.)
  {
    StageRun r(readtext(MINIMAL));
    ASSERT_EQ(r.status(), 0);
    springsetup(1, 1.0001e-4, 0.01, 10);
    Solve s = solve(1000.0);
    ASSERT_EQ(s.status, 0);
    const auto steps = starting(r.text(10), "     STEP ");
    ASSERT_EQ(steps.size(), static_cast<size_t>(MXSTEP));
    EXPECT_EQ(steps.back(), stepline(MXSTEP, "1.0000", "0.0000"));
    EXPECT_EQ(lines(r.text(11)).back(), "    1 ANALYSIS COMPLETED");
    const CapResult cap = compactcap(r.text(12), 1);
    ASSERT_TRUE(cap.found);
    EXPECT_NEAR(cap.U[1], 1.0, 1e-8);
  }
  // Past the yield the spring softens and every step beyond it fails: with
  // DTMIN 0 the halving stops below DTLEAST, not where the increment
  // vanishes. From 0.25 the factor closes in on the yield at 0.55 in; the
  // last level halved to is 0.25 / 2^11 = 1.2E-04 and the next gives up.
  StageRun r(readtext(MINIMAL));
  ASSERT_EQ(r.status(), 0);
  springsetup(1, 0.25, 0.0, 10);
  SPRING.UCAP = 0.55;
  ASSERT_EQ(solve(1000.0).status, 0);
  const std::string rt = r.text(10);
  EXPECT_FALSE(starting(rt, "     STEP ").empty());
  EXPECT_LE(starting(rt, "     STEP ").size(), 2u + 2u * 12u);
  EXPECT_EQ(count_text(rt, "DTCUR     0.0000"), 0u) << "no increment below DTLEAST";
  EXPECT_GT(count_text(rt, "DTCUR     0.0001"), 0u);
  const CapResult cap = compactcap(r.text(12), 1);
  ASSERT_TRUE(cap.found);
  EXPECT_LE(cap.U[1], 0.55);
  EXPECT_GT(cap.U[1], 0.55 - 2.0 * 0.25 / 2048.0) << "within two of the last increments";
  EXPECT_NE(r.text(7).find("RESULTS ARE FOR    54.9"), std::string::npos);
}

TEST_F(CapsolDouble, SingularMatrixWarnsAtEveryAttempt) {
  // No stiffness at all: every attempt meets a singular matrix (1.0, 0.5,
  // 0.25), then 0.125 < DTMIN abandons: status record 7, no results. Every
  // freedom is without stiffness, so no likely cause is named (that of
  // pinned heads holds for rotations alone).
  springsetup(1, 1.0, 0.2, 10);
  SPRING.K = 0.0;
  ASSERT_EQ(solve(1000.0).status, 0);
  EXPECT_EQ(ASTATE.IAERR, 2);
  const std::string res = run.text(7), rt = run.text(10);
  const std::string block = "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"
                            "                    FREEDOMS WITHOUT STIFFNESS: VERTICAL, HORIZONTAL "
                            "Y, HORIZONTAL Z, ROTATION ABOUT X, Y AND Z\n\n";
  EXPECT_EQ(count_text(res, block), 3u);
  EXPECT_EQ(count_text(rt, "\n\n" + block), 3u);
  EXPECT_EQ(res.find("LIKELY CAUSE"), std::string::npos);
  EXPECT_EQ(res.find("PILE CAP DISPL DOES NOT CONVERGE"), std::string::npos)
      << "the singular cause adds no abandonment record";
  EXPECT_EQ(res.find("TABLE L"), std::string::npos);
  EXPECT_EQ(lines(run.text(11)).back(), "    7 SINGULAR STIFFNESS MATRIX ");
  EXPECT_EQ(starting(rt, "     ITERATION").size(), 0u) << "no iteration reached its update";
}

TEST_F(CapsolDouble, ANonFiniteTangentNeverReachesThePiles) {
  // A tangent holding NaN takes the singular path; the double sees only
  // finite head displacements.
  springsetup(1, 1.0, 0.3, 10);
  SPRING.NANK = true;
  ASSERT_EQ(solve(1000.0).status, 0);
  EXPECT_EQ(SPRING.BADU.load(), 0);
  EXPECT_EQ(lines(run.text(11)).back(), "    7 SINGULAR STIFFNESS MATRIX ");
  // An infinite load gives a non-finite increment: the same path.
  run.close();
  StageRun r(readtext(MINIMAL));
  springsetup(1, 1.0, 0.3, 10);
  ASSERT_EQ(solve(std::numeric_limits<double>::infinity()).status, 0);
  EXPECT_EQ(SPRING.BADU.load(), 0);
  EXPECT_EQ(lines(r.text(11)).back(), "    7 SINGULAR STIFFNESS MATRIX ");
}

TEST_F(CapsolDouble, StopAtACapIterationLeavesNoRecord) {
  springsetup(1, 1.0, 0.01, 10);
  writetext("f18.txt", "1\n");
  ASTATE.KFLAG = 5; // left as it was
  Solve s = solve(1000.0);
  EXPECT_EQ(s.status, 4);
  EXPECT_EQ(ASTATE.KFLAG, 5);
  ASTATE.KFLAG = 0;
  EXPECT_EQ(run.text(13), "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)\n"
                          " STEP:    1 TCUR:    1.0000 ITERATION:    1\n\n");
  EXPECT_EQ(run.text(11).find("ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_EQ(lines(run.text(11)).size(), 0u) << "no status record";
  EXPECT_EQ(run.text(7).find("TABLE L"), std::string::npos);
  EXPECT_EQ(run.text(12).find("TABLE L"), std::string::npos);
}

TEST_F(CapsolDouble, ProgressMessagesOfACombinationAndOfAPoint) {
  springsetup(1, 1.0, 0.01, 10);
  LOADCOMB.NCOMB = 3;
  LOADCASE.ILC = 2;
  ASSERT_EQ(solve(100.0, 1).status, 0);
  EXPECT_EQ(run.text(13), "- ANALYSIS FOR LOAD COMB   2/  3 ( 1/ 4 proc.)\n"
                          " STEP:    1 COMPLETED\n\n");
  // A flexibility point's messages name the freedom and the level.
  run.close();
  StageRun r(readtext(MINIMAL));
  springsetup(1, 1.0, 0.01, 10);
  PNTCTL.NPOINT = 7;
  PNTCTL.IPNT = 3;
  PNTCTL.ILOOP = 2;
  PNTCTL.IPMODE = 2;
  writetext("f18.txt", "1\n");
  ASSERT_EQ(solve(100.0).status, 4);
  EXPECT_EQ(r.text(13), "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 4 proc.)\n"
                        " DOF:  3/  2 STEP:    1 TCUR:    1.000 ITERATION:    1\n\n");
}

TEST_F(CapsolDouble, PileWarningsAreSummarisedAndCopied) {
  // Three piles at the origin share FX = 3000 lb: u = 1 in, past the
  // warning level 0.5; each writes one three-record warning.
  springsetup(3, 1.0, 0.01, 10);
  SPRING.WARNAT = 0.5;
  TGTDEF.TDMODE = 1;
  TGTDEF.TDSTAT = 0;
  ASSERT_EQ(solve(3000.0).status, 0);
  EXPECT_EQ(ASTATE.NFBRG, 3);
  EXPECT_EQ(ASTATE.IAERR, 3);
  EXPECT_EQ(TGTDEF.TDSTAT, -3) << "a target point with piles past their limits is not estimated";
  const std::string res = run.text(7), rt = run.text(10);
  EXPECT_NE(res.find("\n     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"
                     "                    AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN\n"
                     "                    MAXIMUM DISPLACEMENT DEFINED IN AXIAL "
                     "LOAD-DISPLACEMENT CURVE\n"),
            std::string::npos);
  EXPECT_NE(rt.find("\n     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"), std::string::npos);
  // The nine records of the file, in pile order, each 256 characters wide.
  const auto wrn = lines(run.text(21));
  ASSERT_EQ(wrn.size(), 9u);
  for (int p = 1; p <= 3; ++p)
    EXPECT_NE(wrn[3 * (p - 1) + 1].find("PILE GROUP    " + std::to_string(p)), std::string::npos);
  for (const std::string* t : {&res, &rt}) {
    std::vector<std::string> copied;
    for (const std::string& l : lines(*t))
      if (l.size() == 256) copied.push_back(l);
    ASSERT_EQ(copied.size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
      std::string w = wrn[k];
      w.resize(256, ' ');
      EXPECT_EQ(copied[k], w);
    }
  }
  // The point has no stiffness, and its status record says so.
  EXPECT_EQ(lines(run.text(11)).back(),
            "    12 NO STIFFNESS ESTIMATED: SOME PILES MAY FAIL AT ITS LOAD");
}

TEST_F(CapsolDouble, AWarningsFileShorterThanItsCountIsCopiedToItsEnd) {
  // Each pile counts two warnings but writes one: the count asks for 18
  // records, the file holds 9. IEXTLS 1 words the runtime line otherwise.
  springsetup(3, 1.0, 0.01, 10);
  SPRING.WARNAT = 0.5;
  SPRING.WARNCOUNT = 2;
  OPTIONS.IEXTLS = 1;
  ASSERT_EQ(solve(3000.0).status, 0);
  EXPECT_EQ(ASTATE.NFBRG, 6);
  size_t wide = 0;
  for (const std::string& l : lines(run.text(7)))
    wide += l.size() == 256;
  EXPECT_EQ(wide, 9u);
  EXPECT_NE(run.text(10).find("\n     ** WARNING **  SOME PILES REACHED MAXIMUM IN BEARING!\n"),
            std::string::npos);
  OPTIONS.IEXTLS = 0;
}

TEST_F(CapsolDouble, ResultPassWritesTableLToFourFiles) {
  springsetup(1, 1.0, 0.01, 10);
  RUNCTL.IPRINT = 1;
  RUNCTL.NPREV = 3;
  ENVCTL.NENV = 1;
  Solve s = solve(1000.0);
  ASSERT_EQ(s.status, 0);
  EXPECT_EQ(ENVCTL.NENV, 2) << "a plain solve counts its result pass";
  EXPECT_EQ(ENVCTL.IPRCUR, 1);
  EXPECT_EQ(ENVCTL.NPRCUR, 3);
  EXPECT_EQ(CAPENV.CAPMNL[1], 1000.0) << "the envelopes start from the first pass";
  EXPECT_EQ(CAPENV.CAPMXD[1], 1.0);
  EXPECT_EQ(SPRING.KFLAGS.load() & 2, 2) << "the piles were evaluated with KFLAG 1";

  const std::string z = std::string(12, ' ') + "0.00000";
  const std::string loads =
      "\n\n\n     * TABLE L *   COMPUTATION ON PILE CAP\n"
      "\n\n     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n"
      "\n\n           VERT. LOAD, LBS    HOR. LOAD Y, LBS   HOR. LOAD Z, LBS\n"
      "     " +
      std::string(12, ' ') + "1000.00" + z + z +
      " \n"
      "\n          MOMENT X ,LBS-IN    MOMENT Y,LBS-IN    MOMENT Z,LBS-IN\n"
      "     " +
      z + z + z +
      " \n"
      "\n\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *\n"
      "\n\n            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN\n"
      "     " +
      std::string(12, ' ') + "1.00000" + z + z +
      " \n"
      "\n          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD\n"
      "     " +
      z + z + z + " \n";
  const std::string res = run.text(7);
  EXPECT_NE(res.find(loads + "\n\n          NUMBER OF GLOBAL ITERATIONS =    2\n"
                             "\n\n\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"),
            std::string::npos)
      << res;
  const std::string sum = run.text(8);
  EXPECT_NE(sum.find(loads + "\n\n\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"),
            std::string::npos)
      << sum;
  const std::string z15 = std::string(8, ' ') + "0.00000";
  const std::string tsm =
      "\n     * TABLE L *   COMPUTATION ON PILE CAP\n"
      "\n     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n"
      "           LOAD X,LBS     LOAD Y,LBS     LOAD Z,LBS    MOM X,LBS-IN   MOM Y,LBS-IN"
      "   MOM Z,LBS-IN\n"
      "       " +
      std::string(8, ' ') + "1000.00" + z15 + z15 + z15 + z15 + z15 +
      " \n"
      "\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *\n"
      "            DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT Y,RAD"
      "      ROT Z,RAD\n"
      "       " +
      std::string(8, ' ') + "1.00000" + z15 + z15 + z15 + z15 + z15 +
      " \n"
      "\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n";
  EXPECT_EQ(run.text(26).substr(0, tsm.size()), tsm); // the pile tables follow
  // Compact file: internal units, eight digits, five blanks after each.
  const std::string c8 = std::string(8, ' ') + "0.00000000" + std::string(5, ' ');
  const std::string cmp =
      "     * TABLE L *   COMPUTATION ON PILE CAP\n"
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n" +
      std::string(8, ' ') + "1000.00000" + std::string(5, ' ') + c8 + c8 + c8 + c8 + c8 +
      " \n"
      "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n" +
      std::string(8, ' ') + "1.00000000" + std::string(5, ' ') + c8 + c8 + c8 + c8 + c8 + " \n";
  const std::string compact = run.text(12);
  EXPECT_EQ(compact.substr(compact.find("     * TABLE L *"), cmp.size()), cmp);
  EXPECT_EQ(lines(run.text(11)).back(), "    1 ANALYSIS COMPLETED");
}

TEST_F(CapsolDouble, SolverDumpRecords) {
  springsetup(1, 1.0, 0.01, 10);
  ASSERT_EQ(solve(500.0).status, 0);
  const auto d = lines(run.text(22));
  ASSERT_GE(d.size(), 14u);
  const std::string e0 = "  0.00000E+00";
  EXPECT_EQ(d[2], "SS  1 -0.10000E+04" + e0 + e0 + e0 + e0 + e0);
  EXPECT_EQ(d[7], "SS  6" + e0 + e0 + e0 + e0 + e0 + " -0.10000E+04");
  EXPECT_EQ(d[8], "DDV    0.50000E+00" + e0 + e0 + e0 + e0 + e0);
  const std::string m0 = " -0.00000E+00"; // -(0 + 0) keeps its sign
  EXPECT_EQ(d[9], "DFV   -0.50000E+03" + m0 + m0 + m0 + m0 + m0) << "R = -(P + F) at U = 0";
  EXPECT_EQ(d[10], "UDV    0.50000E+00" + e0 + e0 + e0 + e0 + e0);
  EXPECT_EQ(d[11], "DV     0.50000E+00" + e0 + e0 + e0 + e0 + e0);
  EXPECT_EQ(d[12], "FV     0.50000E+03" + e0 + e0 + e0 + e0 + e0);
  EXPECT_EQ(d[13], "RV   " + e0 + e0 + e0 + e0 + e0 + e0);
}

TEST_F(CapsolDouble, FlexibilityPointRecords) {
  // Level 2 of the point of freedom 1: u = 1 in under 1000 lb.
  springsetup(1, 1.0, 0.01, 10);
  PNTCTL.IPMODE = 2;
  PNTCTL.IPNT = 1;
  PNTCTL.ILOOP = 2;
  PNTCTL.NPOINT = 7;
  ENVCTL.NENV = 1;
  ASSERT_EQ(stream_open_named(LUNPNT, STR_TEXT), 0);
  ASSERT_EQ(stream_open_named(LUNFLX, STR_TEXT), 0);
  ASSERT_EQ(solve(1000.0).status, 0);
  EXPECT_EQ(ENVCTL.NENV, 1) << "a flexibility point is no result pass";
  // G18.8 under 1P: a fixed form in 14 columns and 4 blanks, or the
  // exponent form in 18 (zero takes the exponent form); 3 blanks after each.
  auto gfix = [](const std::string& s) { return std::string(14 - s.size(), ' ') + s + "       "; };
  const std::string g0 = "    0.00000000E+00   ";
  const std::string gm3 = "    1.00000000E-03   ";
  EXPECT_EQ(lines(run.text(16)),
            (std::vector<std::string>{"         2  " + gfix("1000.0000") + gfix("1.0000000") + g0 +
                                          g0 + g0 + g0 + g0,
                                      "         2  " + gm3 + g0 + g0 + g0 + g0 + g0}));
  EXPECT_EQ(lines(run.text(15)),
            (std::vector<std::string>{"         2  " + gm3 + g0 + g0 + g0 + g0 + g0}));
  EXPECT_EQ(lines(run.text(11)).back(), "    1 ANALYSIS COMPLETED");
  EXPECT_EQ(run.text(7).find("TABLE L"), std::string::npos);

  // A failed point: zeros under the negative level, and the unit vector of
  // its freedom in the flexibility points file.
  run.close();
  StageRun r(readtext(MINIMAL));
  springsetup(1, 1.0, 0.6, 10);
  SPRING.K = 0.0;
  PNTCTL.IPMODE = 2;
  PNTCTL.IPNT = 3;
  PNTCTL.ILOOP = 1;
  PNTCTL.NPOINT = 7;
  ASSERT_EQ(stream_open_named(LUNPNT, STR_TEXT), 0);
  ASSERT_EQ(stream_open_named(LUNFLX, STR_TEXT), 0);
  ASSERT_EQ(solve(1000.0).status, 0);
  EXPECT_EQ(lines(r.text(16)),
            (std::vector<std::string>{"        -1  " + g0 + g0 + g0 + g0 + g0 + g0 + g0,
                                      "        -1  " + g0 + g0 + g0 + g0 + g0 + g0}));
  EXPECT_EQ(lines(r.text(15)), (std::vector<std::string>{"         1  " + g0 + g0 +
                                                         gfix("1.0000000") + g0 + g0 + g0}));
  EXPECT_EQ(lines(r.text(11)), (std::vector<std::string>{"    7 SINGULAR STIFFNESS MATRIX "}))
      << "the status record, then the failed point";
}

TEST_F(CapsolDouble, TargetDeflectionComparison) {
  run.close(); // each solve below has a directory of its own
  // u = 1 in under 1000 lb along X; TDDOF 1.
  struct Case {
    int tdstat;
    double target, tol;
    int tdstatafter;
    const char* line; // runtime line, "" for none
    bool pass;        // equivalent-stiffness pass (else status 10 or results)
    const char* record;
    const char* why;
  } cases[] = {
      {2, 1.0, 5.0, 0,
       "     STIFFNESS ESTIMATION,  COMPUTED DEF.:      1.0000 TARGET DEF.:      1.0000 "
       "ERROR(%):      0.0000",
       true, "    1 ANALYSIS COMPLETED", "within the tolerance: accepted"},
      {2, 1.25, 5.0, 2,
       "     STIFFNESS ESTIMATION,  COMPUTED DEF.:      1.0000 TARGET DEF.:      1.2500 "
       "ERROR(%):     20.0000",
       false, "    10 ANALYSIS COMPLETED", "outside: status 10, no pass"},
      {1, 1.25, 5.0, 1,
       "     STIFFNESS ESTIMATION,  MAX. ITER. REACHED,  COMPUTED DEF.:      1.0000 TARGET "
       "DEF.:      1.2500 ERROR(%):     20.0000",
       true, "    1 ANALYSIS COMPLETED", "the last solve of a level runs the pass anyway"},
      {3, 7.0, 0.0, 0, "", true, "    1 ANALYSIS COMPLETED", "mode 0: no comparison"},
      {4, 7.0, 0.0, 4, "", true, "    1 ANALYSIS COMPLETED", "above 3: the pass, unchanged"},
      {2, 0.0, 5.0, 2,
       "     STIFFNESS ESTIMATION,  COMPUTED DEF.:      1.0000 TARGET DEF.:      0.0000 "
       "ERROR(%):    100.0000",
       false, "    10 ANALYSIS COMPLETED", "a zero target compares the absolute deviation"},
      {2, 0.0, 200.0, 0,
       "     STIFFNESS ESTIMATION,  COMPUTED DEF.:      1.0000 TARGET DEF.:      0.0000 "
       "ERROR(%):    100.0000",
       true, "    1 ANALYSIS COMPLETED", "a zero target within an absolute tolerance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StageRun r(readtext(MINIMAL));
    ASSERT_EQ(r.status(), 0);
    springsetup(1, 1.0, 0.01, 10);
    TgtdefRec& t = TGTDEF;
    t.TDMODE = 1;
    t.TDSTAT = c.tdstat;
    t.TDDOF = 1;
    t.TDTARG = c.target;
    t.TDTOL = c.tol;
    t.TDCOMP = -9.0;
    ENVCTL.NENV = 1;
    ASSERT_EQ(stream_open_named(LUNEQS, STR_TEXT), 0);
    Solve s = solve(1000.0);
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(t.TDSTAT, c.tdstatafter);
    EXPECT_EQ(t.TDCOMP, 1.0);
    EXPECT_EQ(s.PAPP[1], 1000.0);
    EXPECT_EQ(s.UOUT[1], 1.0);
    EXPECT_EQ(ASTATE.KFLAG, 0);
    EXPECT_EQ(ENVCTL.NENV, 1) << "no result pass";
    const auto est = starting(r.text(10), "     STIFFNESS ESTIMATION,");
    if (*c.line) {
      EXPECT_EQ(est, std::vector<std::string>{c.line});
    } else {
      EXPECT_TRUE(est.empty());
    }
    const std::string eqs = r.text(19);
    if (c.pass) {
      const std::string z = std::string(12, ' ') + "0.00000";
      EXPECT_EQ(eqs, "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n     " + std::string(11, ' ') +
                         "-1000.00" + z + z + z + z + z + " \n" + eqs.substr(eqs.find(" \n") + 2));
      // The matrix block, then the pile blocks (EQSTWR) from line 8.
      ASSERT_GT(lines(eqs).size(), 7u);
      EXPECT_EQ(lines(eqs)[7], "* PILE GROUP *     1");
      EXPECT_EQ(SPRING.KFLAGS.load() & 4, 4) << "the piles were evaluated with KFLAG 2";
    } else {
      EXPECT_EQ(eqs, "");
    }
    EXPECT_EQ(lines(r.text(11)).back(), c.record);
    EXPECT_EQ(r.text(7).find("TABLE L"), std::string::npos);
  }
  // TDSTAT 0 in target mode: the arguments are written, then the result
  // pass runs.
  StageRun r(readtext(MINIMAL));
  springsetup(1, 1.0, 0.01, 10);
  TGTDEF.TDMODE = 1;
  TGTDEF.TDSTAT = 0;
  TGTDEF.TDCOMP = -9.0;
  Solve s = solve(1000.0);
  EXPECT_EQ(s.UOUT[1], 1.0);
  EXPECT_EQ(TGTDEF.TDCOMP, -9.0);
  EXPECT_NE(r.text(7).find("TABLE L"), std::string::npos);
}

// ---- Real piles: whole runs through the entry point ----

namespace {

// Solves A x = b (6 x 6, rows A[i][j]) by Gaussian elimination with partial
// pivoting; the test's own solver.
void gauss(double A[7][7], double* b, double* x) {
  for (int c = 1; c <= 6; ++c) {
    int p = c;
    for (int r = c + 1; r <= 6; ++r)
      if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
    std::swap(A[p], A[c]);
    std::swap(b[p], b[c]);
    for (int r = c + 1; r <= 6; ++r) {
      const double f = A[r][c] / A[c][c];
      for (int k = c; k <= 6; ++k)
        A[r][k] -= f * A[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int r = 6; r >= 1; --r) {
    double s = b[r];
    for (int k = r + 1; k <= 6; ++k)
      s -= A[r][k] * x[k];
    x[r] = s / A[r][r];
  }
}

// Rows of the cap-to-head transfer of a pile at (x, y, z): head = A U.
void leverrows(double x, double y, double z, double A[7][7]) {
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j)
      A[i][j] = i == j ? 1.0 : 0.0;
  A[1][5] = z;
  A[1][6] = -y;
  A[2][4] = -z;
  A[2][6] = x;
  A[3][4] = y;
  A[3][5] = -x;
}

double maxabs(const double* v) {
  double m = 0;
  for (int k = 1; k <= 6; ++k)
    m = std::max(m, std::fabs(v[k]));
  return m;
}

CaseRow loadcase(std::array<double, 6> load, double tolcap = 1e-8) {
  CaseRow c;
  c.load = load;
  c.tolcap = tolcap;
  c.tolpil = 1e-8;
  return c;
}

LayerRow softclay(double top, double bot) {
  return LayerRow{1, top, bot, 62.4, 1440, 0, 0.01};
}
LayerRow elastic(double top, double bot, double k) {
  return LayerRow{12, top, bot, 62.4, 0, k, 0.01};
}

class CapsolPiles : public ::testing::Test {
protected:
  TempDir tmp;
};

} // namespace

TEST_F(CapsolPiles, LinearGroupAgreesWithTheStiffnessSolution) {
  // Vertical pinned piles in an elastic subgrade with straight axial curves:
  // (FX, MY, MZ) moves the heads along the piles only and (FY, FZ, MX)
  // across them only, so every pile is linear and carries either an axial
  // force or a lateral deflection, never both.
  GroupInput g = lineargroup();
  g.cases = {loadcase({2e5, 0, 0, 0, 3e6, -2e6}), loadcase({0, 2e4, -1.5e4, 1e6, 0, 0})};
  ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
  const std::string compact = readtext("f12.txt");

  // Head stiffnesses of each pile by single-pile evaluations.
  RUNCTL.TOLPIL = 1e-10;
  ASTATE.KFLAG = 0;
  double K[7][7] = {};
  for (int i = 1; i <= 4; ++i) {
    double kh[4];
    for (int k = 1; k <= 3; ++k) {
      double d[7] = {}, h[7];
      d[k] = 0.01;
      int st = 0;
      TOPFVEC(i, h, d, st);
      ASSERT_EQ(st, 0);
      kh[k] = -h[k] / d[k];
      EXPECT_GT(kh[k], 0.0);
    }
    double A[7][7];
    leverrows(PILEDAT.CORX[i], PILEDAT.CORY[i], PILEDAT.CORZ[i], A);
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b)
        for (int k = 1; k <= 3; ++k)
          K[a][b] += A[k][a] * kh[k] * A[k][b];
  }
  for (int n = 1; n <= 2; ++n) {
    CapResult cap = compactcap(compact, n);
    ASSERT_TRUE(cap.found) << n;
    double Kc[7][7], P[7], U[7] = {};
    std::copy(&K[0][0], &K[0][0] + 49, &Kc[0][0]);
    std::copy(cap.P, cap.P + 7, P);
    gauss(Kc, P, U);
    const double m = maxabs(U);
    for (int k = 1; k <= 6; ++k)
      EXPECT_NEAR(cap.U[k], U[k], 1e-5 * m) << "case " << n << " U" << k;
  }
}

TEST_F(CapsolPiles, PileHeadForcesBalanceTheReportedLoad) {
  // Six fixed-head piles, two battered, soft clay over an elastic subgrade,
  // all six loads.
  GroupInput g;
  g.piles = {PileRow{-4, -3}, PileRow{0, -3},        PileRow{4, -3, 0, 78},
             PileRow{-4, 3},  PileRow{0, 3, 90, 80}, PileRow{4, 3}};
  g.layers = {softclay(0, 15), elastic(15, 100, 200)};
  g.cases = {loadcase({1e5, 1.2e4, -8e3, 5e5, 1e6, -8e5}, 1e-6)};
  ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
  EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED");
  CapResult cap = compactcap(readtext("f12.txt"), 1);
  ASSERT_TRUE(cap.found);
  // The head forces on the piles (global axes), carried to the origin.
  double S[7] = {};
  for (int i = 1; i <= 6; ++i) {
    const double* f = &PHRES.PHCUR[i][6];
    double A[7][7];
    leverrows(PILEDAT.CORX[i], PILEDAT.CORY[i], PILEDAT.CORZ[i], A);
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b)
        S[a] += A[b][a] * f[b];
  }
  const double m = maxabs(cap.P);
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(S[k], cap.P[k], 1e-4 * m) << k;
}

namespace {

GroupInput square(std::array<double, 6> load) {
  GroupInput g;
  for (auto [y, z] : {std::pair{-3.0, -3.0}, {3.0, -3.0}, {-3.0, 3.0}, {3.0, 3.0}})
    g.piles.push_back(PileRow{y, z});
  g.layers = {softclay(0, 100)};
  g.cases = {loadcase(load)};
  return g;
}

// Columns 1-26 of two piles' results agree within tol of the larger row.
void samepile(int a, int b, double tol, const char* why) {
  double m = 0;
  for (int c = 1; c <= NPHCOL; ++c)
    m = std::max({m, std::fabs(PHRES.PHCUR[a][c]), std::fabs(PHRES.PHCUR[b][c])});
  ASSERT_GT(m, 0.0);
  for (int c = 1; c <= NPHCOL; ++c)
    EXPECT_NEAR(PHRES.PHCUR[a][c], PHRES.PHCUR[b][c], tol * m)
        << why << ": piles " << a << ", " << b << " column " << c;
}

} // namespace

TEST_F(CapsolPiles, SymmetricGroupsGiveSymmetricResults) {
  // Vertical load on a square group: four equal piles, no other movement.
  ASSERT_EQ(wholerun(groupinput(square({2e5, 0, 0, 0, 0, 0}))), 0);
  CapResult u = compactcap(readtext("f12.txt"), 1);
  for (int i = 2; i <= 4; ++i)
    samepile(1, i, 1e-8, "FX");
  for (int k = 2; k <= 6; ++k)
    EXPECT_NEAR(u.U[k], 0.0, 1e-12 * std::fabs(u.U[1])) << k;

  // A load along Y: the piles mirrored across Z = 0 are equal; no movement
  // along Z, about X or about Y.
  ASSERT_EQ(wholerun(groupinput(square({0, 3e4, 0, 0, 0, 0}))), 0);
  u = compactcap(readtext("f12.txt"), 1);
  samepile(1, 3, 1e-8, "FY");
  samepile(2, 4, 1e-8, "FY");
  const double m = maxabs(u.U);
  for (int k : {3, 4, 5})
    EXPECT_NEAR(u.U[k], 0.0, 1e-10 * m) << k;

  // Four piles battered outward in the four directions under FX: equal
  // axial forces, no lateral or rotational movement of the cap.
  GroupInput b;
  b.piles = {PileRow{3, 0, 0, 80}, PileRow{0, 3, 90, 80}, PileRow{-3, 0, 180, 80},
             PileRow{0, -3, 270, 80}};
  b.layers = {softclay(0, 100)};
  b.cases = {loadcase({2e5, 0, 0, 0, 0, 0})};
  ASSERT_EQ(wholerun(groupinput(b)), 0);
  u = compactcap(readtext("f12.txt"), 1);
  for (int i = 2; i <= 4; ++i)
    EXPECT_NEAR(PHRES.PHCUR[i][20], PHRES.PHCUR[1][20], 1e-8 * std::fabs(PHRES.PHCUR[1][20]));
  for (int k = 2; k <= 6; ++k)
    EXPECT_NEAR(u.U[k], 0.0, 1e-9 * std::fabs(u.U[1])) << k;
}

TEST_F(CapsolPiles, RotatingGroupAndLoadAboutXRotatesTheDisplacement) {
  // A turn of 90 degrees about X takes Y to Z and Z to -Y: a head (y, z)
  // goes to (-z, y), a batter direction alpha to alpha + 90, a load (FY, FZ)
  // to (-FZ, FY) and (MY, MZ) to (-MZ, MY).
  const std::vector<PileRow> base = {PileRow{-3, -2}, PileRow{4, -1, 30, 80}, PileRow{1, 5}};
  const std::array<double, 6> load = {1.5e5, 2e4, -1e4, 3e5, 6e5, -4e5};
  GroupInput g;
  g.piles = base;
  g.layers = {softclay(0, 15), elastic(15, 100, 200)};
  g.cases = {loadcase(load)};
  GroupInput r = g;
  for (PileRow& p : r.piles) {
    const double y = p.y, z = p.z;
    p.y = -z;
    p.z = y;
    p.alpha += 90;
  }
  r.cases = {loadcase({load[0], -load[2], load[1], load[3], -load[5], load[4]})};
  ASSERT_EQ(wholerun(groupinput(g)), 0);
  const CapResult u = compactcap(readtext("f12.txt"), 1);
  ASSERT_EQ(wholerun(groupinput(r)), 0);
  const CapResult v = compactcap(readtext("f12.txt"), 1);
  const double want[7] = {0, u.U[1], -u.U[3], u.U[2], u.U[4], -u.U[6], u.U[5]};
  const double mt = std::max({std::fabs(u.U[1]), std::fabs(u.U[2]), std::fabs(u.U[3])});
  const double mr = std::max({std::fabs(u.U[4]), std::fabs(u.U[5]), std::fabs(u.U[6])});
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(v.U[k], want[k], 1e-6 * (k <= 3 ? mt : mr)) << k;
}

TEST_F(CapsolPiles, CaseStatusFileOfARun) {
  // Status 1, 2 (no step taken), 3 (one iteration allowed, a tiny
  // tolerance, and the first halving below DTMIN), 6 (the laterally loaded
  // piles get one pass), 9 (not analysed) and a combination.
  GroupInput g = square({1e5, 2e4, 0, 0, 0, 0});
  CaseRow c2 = loadcase({1e5, 2e4, 0, 0, 0, 0});
  c2.dtinc = 2.0;
  CaseRow c3 = loadcase({1e5, 2e4, 0, 0, 0, 0});
  c3.maxitf = 1;
  c3.dtmin = 0.6;
  c3.tolcap = 1e-15;
  CaseRow c4 = loadcase({1e5, 2e4, 0, 0, 0, 0});
  c4.maxitp = 1;
  CaseRow c5 = loadcase({1e5, 0, 0, 0, 0, 0});
  c5.inoanl = 1;
  g.cases.insert(g.cases.end(), {c2, c3, c4, c5});
  CombRow cb;
  cb.pairs = {{1, 0.5}, {2, 0.5}};
  g.combs = {cb};
  ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
  std::string title = "SOLVER FIXTURE";
  title.resize(80, ' ');
  const std::vector<std::string> want = {
      "COMPUTATION RESULTS",
      title,
      "LOAD CASES RESULTS ",
      "LOAD CASE :     1",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    1 ANALYSIS COMPLETED",
      "LOAD CASE :     2",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD",
      "LOAD CASE :     3",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    3 NO CONVERGENCE ON PILE CAP",
      "LOAD CASE :     4",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    6 NO CONVERGENCE ON PILES   ",
      "LOAD CASE :     5",
      "       ANALYSIS TO NOT RUN   ",
      "     9 ANALYSIS NOT PERFORMED",
      "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     1",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    1 ANALYSIS COMPLETED",
  };
  EXPECT_EQ(lines(readtext("f11.txt")), want);
  const std::string res = readtext("f7.txt");
  EXPECT_NE(res.find("NO CLOSURE ON LATERAL PILE ANALYSIS"), std::string::npos);
  EXPECT_NE(res.find("PILE CAP DISPL DOES NOT CONVERGE AFTER,    1  ITERATIONS"),
            std::string::npos);

  // One pinned pile at the origin resists no rotation: every attempt (1.0,
  // then 0.5) meets a singular matrix, then 0.25 < DTMIN ends the load.
  GroupInput p;
  PileRow pin;
  pin.conn = 1;
  p.piles = {pin};
  CaseRow c = loadcase({5e4, 1e3, 0, 0, 0, 0});
  c.dtmin = 0.3;
  p.cases = {c};
  ASSERT_EQ(wholerun(groupinput(p)), 0) << readtext("f10.txt");
  EXPECT_EQ(lines(readtext("f11.txt")).back(), "    7 SINGULAR STIFFNESS MATRIX ");
  EXPECT_EQ(count_text(readtext("f7.txt"), "DETERMINANT OF STIFFNESS MATRIX IS ZERO"), 2u);
  EXPECT_EQ(count_text(readtext("f10.txt"), "DETERMINANT OF STIFFNESS MATRIX IS ZERO"), 2u);
}

TEST_F(CapsolPiles, ThreadCountsGiveTheSameFiles) {
  // Whole runs of the host program with eight processors and 1, 2 and 8
  // requested threads: the case status, results, summary and compact files
  // are byte-identical once the date line is set aside.
  GroupInput g;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      PileRow p{3.0 * c - 3.0, 3.0 * r - 3.0};
      if (r != 1 && c != 1) {
        p.alpha = 45 + 90 * (2 * (r > 1) + (c > 1));
        p.beta = 80;
      }
      g.piles.push_back(p);
    }
  g.layers = {softclay(0, 15), elastic(15, 100, 200)};
  CombRow cb;
  cb.pairs = {{1, 1.2}};
  g.combs = {cb};
  std::string files[3];
  const int req[3] = {1, 2, 8};
  for (int k = 0; k < 3; ++k) {
    CaseRow c = loadcase({1e5, 2e4, -1e4, 1e5, 3e5, -2e5}, 1e-6);
    c.nthrd = req[k];
    cb.nthrd = req[k];
    g.cases = {c};
    g.combs = {cb};
    const std::string dir = "run" + std::to_string(k);
    std::filesystem::create_directory(dir);
    auto names = defaultnames("in.dat");
    std::string all;
    for (const auto& n : names)
      all += n + "\n";
    writetext(dir + "/Names.dat", all);
    writetext(dir + "/in.dat", groupinput(g));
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
  EXPECT_EQ(files[2], files[0]);
}
