// ENVCTL, the envelope controls of the running load cases or combinations:
// the counter that starts the envelopes afresh after a reset, and the print
// level and increment that the cap solvers hand to the result writer.
#pragma once

struct EnvctlRec {
  int NENV;   // result passes since the last envelope reset, plus one
  int IPRCUR; // print level of the running solve (from IPRINT)
  int NPRCUR; // print increment of the running solve (from NPREV)
};

extern EnvctlRec ENVCTL;
