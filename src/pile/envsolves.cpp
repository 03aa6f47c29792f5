// The count of the solves that the envelopes hold (see envsolves.h). Called
// by the case loop and by the result passes of the cap solvers.
#include "pile/envsolves.h"

#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/runctl.h"

void start_envelope_count(int section) {
  ENVCTL.NENV = 1;
  ENVCTL.axial_passes = 1;
  ENVCTL.section = section;
  ENVCTL.npartial = 0;
  ENVCTL.nunsolved = 0;
}

void count_envelope_solve(double conv) {
  EnvctlRec& e = ENVCTL;
  ++e.NENV;
  if (RUNCTL.IAXVAR == 1) ++e.axial_passes;
  if (!(conv < 1.0 - CONST.EPS14)) return; // the whole load, as the case status record says
  ++e.npartial;
  if (e.npartial > MXENVPART) return;
  e.partial_number[e.npartial] = LOADCASE.ILC;
  e.partial_pct[e.npartial] = 100.0 * conv;
}

void count_envelope_unsolved(int number) {
  EnvctlRec& e = ENVCTL;
  ++e.nunsolved;
  if (e.nunsolved <= MXENVPART) e.unsolved_number[e.nunsolved] = number;
}

int envelope_solves(int section) {
  return ENVCTL.section == section && ENVCTL.NENV > 1 ? ENVCTL.NENV - 1 : 0;
}
