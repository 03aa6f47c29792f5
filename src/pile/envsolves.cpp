// The count of the solves that the envelopes hold (see envsolves.h). Called
// by the case loop and by the result passes of the cap solvers.
#include "pile/envsolves.h"

#include "records/envctl.h"
#include "records/runctl.h"

void start_envelope_count(int section) {
  ENVCTL.NENV = 1;
  ENVCTL.axial_passes = 1;
  ENVCTL.section = section;
}

void count_envelope_solve() {
  ++ENVCTL.NENV;
  if (RUNCTL.IAXVAR == 1) ++ENVCTL.axial_passes;
}

int envelope_solves(int section) {
  return ENVCTL.section == section && ENVCTL.NENV > 1 ? ENVCTL.NENV - 1 : 0;
}
