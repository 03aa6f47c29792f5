// Pile transformation matrices. The cap force and stiffness assembly, the
// pile-head force routine, the cap treated as an extra pile and the cap
// stiffness estimation call these once per pile:
//   head displacement = TDISP * cap displacement,
//   cap force         = TFORCE * head force (r x F added to the moments),
//   cap tangent       = TFORCE * head tangent * TDISP.
// The rotation R has the pile axes as its columns in global axes: beta is
// the angle of the pile axis above the horizontal plane (pi/2 for a vertical
// pile), alpha the direction of its horizontal projection from +Y towards
// +Z, theta the turn of the section axes about the pile axis.
#include "base/ptran.h"

#include "base/numeric.h"
#include "records/capacity.h"
#include "records/piledat.h"

#include <cassert>
#include <cmath>

namespace {

void clear(double* m, int n) {
  for (int k = 0; k <= n * n; ++k)
    m[k] = 0.0;
}

} // namespace

void PTRAN(int pile, MAT6& TFORCE, MAT6& TDISP, MAT6& TLOC2G, MAT6& TG2LOC) {
  assert(pile >= 1 && pile <= MXPSLT);
  clear(TFORCE, 6);
  clear(TDISP, 6);
  clear(TLOC2G, 6);
  clear(TG2LOC, 6);

  const double X = PILEDAT.CORX[pile];
  const double Y = PILEDAT.CORY[pile];
  const double Z = PILEDAT.CORZ[pile];
  for (int k = 1; k <= 6; ++k)
    TFORCE[MIDX(k, k, 6)] = TDISP[MIDX(k, k, 6)] = 1.0;
  // Moments at the origin gain r x F.
  TFORCE[MIDX(4, 2, 6)] = -Z;
  TFORCE[MIDX(4, 3, 6)] = Y;
  TFORCE[MIDX(5, 1, 6)] = Z;
  TFORCE[MIDX(5, 3, 6)] = -X;
  TFORCE[MIDX(6, 1, 6)] = -Y;
  TFORCE[MIDX(6, 2, 6)] = X;
  // Head translations gain theta x r: the transpose of the above.
  TDISP[MIDX(2, 4, 6)] = -Z;
  TDISP[MIDX(3, 4, 6)] = Y;
  TDISP[MIDX(1, 5, 6)] = Z;
  TDISP[MIDX(3, 5, 6)] = -X;
  TDISP[MIDX(1, 6, 6)] = -Y;
  TDISP[MIDX(2, 6, 6)] = X;

  const double sa = std::sin(PILEDAT.ALPHA[pile]);
  const double ca = std::cos(PILEDAT.ALPHA[pile]);
  const double sb = std::sin(PILEDAT.BETA[pile]);
  const double cb = std::cos(PILEDAT.BETA[pile]);
  const double st = std::sin(PILEDAT.THETA[pile]);
  const double ct = std::cos(PILEDAT.THETA[pile]);
  double R[4][4] = {};
  R[1][1] = sb;
  R[2][1] = ca * cb;
  R[3][1] = sa * cb;
  R[1][2] = -cb * ct;
  R[2][2] = ca * sb * ct - sa * st;
  R[3][2] = sa * sb * ct + ca * st;
  R[1][3] = cb * st;
  R[2][3] = -(ca * sb * st + sa * ct);
  R[3][3] = ca * ct - sa * sb * st;
  for (int b = 0; b <= 3; b += 3)
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) {
        TLOC2G[MIDX(b + r, b + c, 6)] = R[r][c];
        TG2LOC[MIDX(b + c, b + r, 6)] = R[r][c];
      }
}

void PTRAN2D(int pile, MAT3& TFORCE, MAT3& TLOC2G, MAT3& TDISP, MAT3& TG2LOC) {
  assert(pile >= 1 && pile <= MXPSLT);
  clear(TFORCE, 3);
  clear(TLOC2G, 3);
  clear(TDISP, 3);
  clear(TG2LOC, 3);

  const double X = PILEDAT.XHEAD[pile];
  const double Y = PILEDAT.YHEAD[pile];
  for (int k = 1; k <= 3; ++k)
    TFORCE[MIDX(k, k, 3)] = TDISP[MIDX(k, k, 3)] = 1.0;
  TFORCE[MIDX(3, 1, 3)] = -Y;
  TFORCE[MIDX(3, 2, 3)] = X;
  TDISP[MIDX(1, 3, 3)] = -Y;
  TDISP[MIDX(2, 3, 3)] = X;

  const double s = std::sin(PILEDAT.SLOPE[pile]);
  const double c = std::cos(PILEDAT.SLOPE[pile]);
  TLOC2G[MIDX(1, 1, 3)] = c;
  TLOC2G[MIDX(1, 2, 3)] = -s;
  TLOC2G[MIDX(2, 1, 3)] = s;
  TLOC2G[MIDX(2, 2, 3)] = c;
  TLOC2G[MIDX(3, 3, 3)] = 1.0;
  TG2LOC[MIDX(1, 1, 3)] = c;
  TG2LOC[MIDX(1, 2, 3)] = s;
  TG2LOC[MIDX(2, 1, 3)] = -s;
  TG2LOC[MIDX(2, 2, 3)] = c;
  TG2LOC[MIDX(3, 3, 3)] = 1.0;
}
