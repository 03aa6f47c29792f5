// ENVCTL, the envelope controls of the running load cases or combinations:
// the counter that starts the envelopes afresh after a reset, and the print
// level and increment that the cap solvers hand to the result writer.
#pragma once

struct EnvctlRec {
  int NENV;   // result passes since the last envelope reset, plus one
  int IPRCUR; // print level of the running solve (from IPRINT)
  int NPRCUR; // print increment of the running solve (from NPREV)
  // 1 while the running section (the load cases, or the combinations)
  // prints no envelope: its result passes keep no minimum or maximum, so a
  // run touches the envelope arrays only when it reports them. Set by the
  // case loop with each section; 0 (keep them) otherwise.
  int envelopes_off;
};

extern EnvctlRec ENVCTL;
