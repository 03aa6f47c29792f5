// REDSTIFF: the cap tangent with moving group reduction factors, by
// central differences of the cap force vector (see redstiff.h).
#include "equilib/redstiff.h"

#include "equilib/fvec.h"
#include "base/numeric.h"
#include "pile/redfac.h"
#include "pile/topforce.h"
#include "records/input.h"

void REDSTIFF(double* Kr, const double* U, const double* dU, const double* P, int iter, int mode,
              int torsion, int& status) {
  double ht = 0.0, hr = 0.0;
  head_stiffness_steps(OPTIONS.IUNITS, dU, iter, mode, ht, hr);
  const double h[7] = {0.0, ht, ht, ht, hr, hr, hr};
  double W[7];
  for (int k = 0; k <= 6; ++k)
    W[k] = U[k];
  // The twelve states in their order: U + h_j e_j for j = 1..6, then
  // U - h_j e_j; the factors are recombined at each before its forces.
  double Fs[2][37] = {};
  for (int s = 0; s < 12; ++s) {
    const int j = s % 6 + 1, side = s / 6;
    W[j] = side == 0 ? U[j] + h[j] : U[j] - h[j];
    REDFAC(W, P, iter, torsion);
    double F[7] = {};
    FVEC(F, W, status);
    for (int i = 1; i <= 6; ++i)
      Fs[side][MIDX(i, j, 6)] = F[i];
    W[j] = U[j];
  }
  Kr[0] = 0.0;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i)
      Kr[MIDX(i, j, 6)] = 0.5 * (Fs[0][MIDX(i, j, 6)] - Fs[1][MIDX(i, j, 6)]) / h[j];
}
