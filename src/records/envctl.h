// ENVCTL, the envelope controls of the running load cases or combinations:
// the counter that starts the envelopes afresh after a reset, and the print
// level and increment that the cap solvers hand to the result writer.
#pragma once

// The solves that gave up part of their load that an envelope lists by
// number; any beyond are counted.
constexpr int MXENVPART = 100;

struct EnvctlRec {
  int NENV;   // result passes since the last envelope reset, plus one
  int IPRCUR; // print level of the running solve (from IPRINT)
  int NPRCUR; // print increment of the running solve (from NPREV)
  // 1 while the running section (the load cases, or the combinations)
  // prints no envelope: its result passes keep no minimum or maximum, so a
  // run touches the envelope arrays only when it reports them. Set by the
  // case loop with each section; 0 (keep them) otherwise.
  int envelopes_off;
  // Result passes since the envelopes started (NENV = 1) in which the axial
  // load varied along the piles (IAXVAR 1), plus one. The axial columns
  // (AXIAL_COLUMNS of records/results.h) carry values below the pile heads
  // only in those passes: while it is 1 the next such pass starts their
  // envelopes there, and an envelope shows the columns when it is above 1.
  // Set to 1 by the case loop with NENV, raised by the cap solvers with it.
  int axial_passes;
  // The section whose solves the envelopes hold since they started: 1 the
  // load cases, 2 the combinations, 0 none (before the first load case).
  // Set by the case loop with NENV; an envelope of another section, or one
  // with NENV still 1, holds no solve.
  int section;
  // The result passes since the envelopes started whose solve gave up part
  // of its load: how many, and for the first MXENVPART of them the number
  // of the load case or combination (ILC) and the percentage of the load
  // reached, for the envelopes to say that they hold them.
  int npartial;
  int partial_number[MXENVPART + 1];
  double partial_pct[MXENVPART + 1];
  // The load cases or combinations since the envelopes started that were
  // analysed and left no result in them (no TABLE L: no step converged, a
  // singular matrix or piles without closure, the flexible cap): how many,
  // and the numbers of the first MXENVPART.
  int nunsolved;
  int unsolved_number[MXENVPART + 1];
};

extern EnvctlRec ENVCTL;
