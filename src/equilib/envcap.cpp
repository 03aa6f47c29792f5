// Envelopes of the pile-cap loads and displacements at the origin. The cap
// solvers call these once per result pass of a plain solve; the result
// writer resets and prints CAPENV.
#include "equilib/envcap.h"

#include "base/numeric.h"
#include "records/capenv.h"
#include "records/envctl.h"

namespace {

void envupdate(const double* P, const double* U, int n) {
  if (ENVCTL.NENV == 1) {
    for (int k = 1; k <= n; ++k) {
      CAPENV.CAPMNL[k] = CAPENV.CAPMXL[k] = P[k];
      CAPENV.CAPMND[k] = CAPENV.CAPMXD[k] = U[k];
    }
  }
  for (int k = 1; k <= n; ++k) {
    UPMIN(CAPENV.CAPMNL[k], P[k]);
    UPMAX(CAPENV.CAPMXL[k], P[k]);
    UPMIN(CAPENV.CAPMND[k], U[k]);
    UPMAX(CAPENV.CAPMXD[k], U[k]);
  }
}

} // namespace

void ENVCAP(const double* P, const double* U) {
  envupdate(P, U, 6);
}

void ENVCAP2D(const double* P, const double* U) {
  envupdate(P, U, 3);
}
