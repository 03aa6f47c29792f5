// CPFVEC, CPSTIFF, CPNODE and CPREAC: the pile cap as an extra pile for its
// passive resistance (see passive_pile.h).
#include "equilib/passive_pile.h"

#include "base/numeric.h"
#include "base/ptran.h"
#include "equilib/fvec.h"
#include "pile/node.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "soil/pygen.h"
#include "soil/pyspring.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>

// Treats the embedded cap as one more pile, in the slot after the last, and gives the soil's
// resistance to its movement as a load vector at the cap origin. CPFVEC turns the cap displacement
// into that member's head movement, CPNODE builds its nodes and has CPREAC sum the spring
// reactions over the cap depth, and the force transforms carry the sum back. CPSTIFF differences
// CPFVEC. PTRAN, CORX and NOPILE are used at the cap's slot, so its pile data must be set
// beforehand.
static_assert(MXPSLT >= MXPILE + 1, "the cap member needs the slot after the last pile");

namespace {

// The node slots of the member's p-y arrays: node k (1 the top) at k.
constexpr int NSLOT = MXNODE + 1;

// With 8 piles the member takes slot 9, with none slot 1; the clamp keeps it at MXPILE + 1 at
// most.
int capslot() {
  return std::clamp(PILEDAT.NPILE, 0, MXPILE) + 1;
}

// The member's increments; the input check keeps them within 1 .. MXINC.
int increments() {
  return std::clamp(PILECAP.NCPINC, 1, MXINC);
}

// The property that serves the section lookups of criteria that keep the
// section width for the cap member: that of the first pile.
int lookupprop() {
  const int p = PILEDAT.NPILE >= 1 ? PILEDAT.PILPROP[1] : 1;
  return p >= 1 ? p : 1;
}

} // namespace

void cap_pile_nodes(int& status) {
  const int c = capslot();
  const int n = increments();
  const double h = PILECAP.CAPTX / n;
  NodtabRec& t = NODTAB;
  for (int l = 0; l < MXLNSLT; ++l) {
    t.LFIRST[c][l] = 0;
    t.LLAST[c][l] = 0;
  }
  t.NDEPTH[c][1] = t.NDIST[c][1] = PILEDAT.CORX[c];
  if (OPTIONS.IPYUSR == 1) {
    for (int k = 2; k <= n + 1; ++k)
      t.NDEPTH[c][k] = t.NDIST[c][k] = t.NDEPTH[c][k - 1] + h;
    return;
  }
  if (!layer_nodes(c, n, h, h)) node_too_long(PILECAP.CAPTX, 3, status);
}

void CPREAC(double dy, double rz, double dz, double ry, double& Fy, double& Fz, double& Mz,
            double& My, int& status) {
  Fy = Fz = Mz = My = 0.0;
  const int c = capslot();
  const int n = increments();
  const double h = PILECAP.CAPTX / n;
  double y[NSLOT], z[NSLOT], d[NSLOT], ES[NSLOT], SM[NSLOT], ESM[NSLOT], P[NSLOT];
  double yj[NSLOT + 3], ESj[NSLOT + 3], SMj[NSLOT + 3], ESMj[NSLOT + 3], Pj[NSLOT + 3];
  for (int k = 0; k < NSLOT; ++k)
    y[k] = z[k] = d[k] = ES[k] = SM[k] = ESM[k] = P[k] = 0.0;
  for (int k = 0; k < NSLOT + 3; ++k)
    yj[k] = ESj[k] = SMj[k] = ESMj[k] = Pj[k] = 0.0;
  for (int k = 1; k <= n + 1; ++k) {
    const double a = (k - 1) * h;
    // The cap moves as a rigid body with small rotations: dy 0.01 and rz 0.002 give 0.011 at a =
    // 0.5. The rotation about Y enters with a minus because it moves deeper points towards
    // negative Z.
    y[k] = dy + rz * a;
    z[k] = dz - ry * a;
    d[k] = std::sqrt(y[k] * y[k] + z[k] * z[k]);
    yj[k + 3] = d[k];
  }

  PystateRec& ps = PYSTATE;
  ps.CPFLAG = 1;
  if (OPTIONS.IPYUSR == 1) PYSPRING(c, yj, ESj, SMj, SMj, ESMj, Pj);
  PYGEN(lookupprop(), status, c, c, d, ES, SM, SM, ESM, P);
  // Lowered before the status test, so a failed evaluation cannot leave the flag up for later pile
  // evaluations.
  ps.CPFLAG = 0;
  if (status != 0) return;

  double Sy = 0.0, Sz = 0.0, Tz = 0.0, Ty = 0.0;
  write_list_directed(LUNRES, {});
  write_list_directed(LUNRES, {"REACTIONS CAP"});
  for (int k = 1; k <= n + 1; ++k) {
    const double s = ES[k];
    const double py = s * y[k], pz = s * z[k];
    write_list_directed(LUNRES, {k + 3, s, h});
    write_list_directed(LUNRES, {"DISP  ", y[k], z[k]});
    write_list_directed(LUNRES, {"RES   ", py, pz});
    write_list_directed(LUNRES, {"FORCE ", Sy, Sz});
    write_list_directed(LUNRES, {"MOMENT", Tz, -Ty});
    const bool end = k == 1 || k == n + 1;
    // End nodes stand for half an increment, acting at its middle. For n = 2 and h = 1 the weights
    // 0.5, 1, 0.5 at 0.25, 1, 1.75 add up to the full depth 2, and a uniform unit reaction gives
    // the exact moment 2.
    const double w = end ? 0.5 * h : h;
    const double b = k == 1 ? 0.25 * h : k == n + 1 ? (n - 0.25) * h : (k - 1) * h;
    Sy += w * py;
    Sz += w * pz;
    Tz += w * py * b;
    Ty += w * pz * b;
  }
  write_list_directed(LUNRES, {"FORCE ", Sy, Sz});
  write_list_directed(LUNRES, {"MOMENT", Tz, -Ty});
  // The soil pushes against the movement, hence the minus signs; My keeps its plus because a Z
  // force at positive depth turns negatively about Y.
  Fy = -Sy;
  Fz = -Sz;
  Mz = -Tz;
  My = Ty;
}

// Adds to Fc rather than setting it, so the caller clears it first; on a failure Fc stays as it
// was.
void CPNODE(double* Fc, const double* hd, int& status) {
  const int c = capslot();
  MAT6 tf, td, tl, tg;
  PTRAN(c, tf, td, tl, tg);
  double u[7] = {};
  MATMUL6(u, tg, hd, 1);
  cap_pile_nodes(status);
  if (status != 0) return;
  double Fy, Fz, Mz, My;
  CPREAC(u[2], u[6], u[3], u[5], Fy, Fz, Mz, My, status);
  if (status != 0) return;
  const double N = PILEDAT.NOPILE[c];
  const double r[7] = {0.0, 0.0, N * Fy, N * Fz, 0.0, N * My, N * Mz};
  double g[7] = {};
  MATMUL6(g, tl, r, 1);
  for (int k = 1; k <= 6; ++k)
    Fc[k] += g[k];
}

void CPFVEC(double* Fc, const double* U, int& status) {
  for (int k = 0; k <= 6; ++k)
    Fc[k] = 0.0;
  if (status != 0) return;
  MAT6 tf, td, tl, tg;
  PTRAN(capslot(), tf, td, tl, tg);
  double hd[7] = {}, Fh[7] = {};
  MATMUL6(hd, td, U, 1);
  CPNODE(Fh, hd, status);
  if (status != 0) return;
  MATMUL6(Fc, tf, Fh, 1);
}

// A failure on the plus side leaves Kc zero, one on the minus side leaves the columns already
// finished.
void CPSTIFF(double* Kc, const double* U, const double* dU, int iter, int mode, int& status) {
  for (int k = 0; k <= 36; ++k)
    Kc[k] = 0.0;
  double ht = OPTIONS.IUNITS == 2 ? 2.539999998986295e-09   // 1e-7 in, as metres, as a float
                                  : 1.0000000116860974e-07; // 1e-7 as a float
  double hr = 1.0000000091613401e-13;                       // about 1e-13, as the engine holds it
  // The step rule of the cap tangent, here with the previous increment.
  FDSTEP(dU, ht, hr, mode, iter);
  double w[7], F[7], Fc[7], Fplus[37];
  for (int k = 0; k <= 6; ++k)
    w[k] = U[k];
  for (int side = 0; side < 2; ++side)
    for (int j = 1; j <= 6; ++j) {
      const double h = j <= 3 ? ht : hr;
      w[j] = side == 0 ? U[j] + h : U[j] - h;
      FVEC(F, w, status);
      CPFVEC(Fc, w, status);
      w[j] = U[j];
      if (status != 0) return;
      for (int i = 1; i <= 6; ++i) {
        if (side == 0)
          Fplus[MIDX(i, j, 6)] = Fc[i];
        else
          Kc[MIDX(i, j, 6)] = 0.5 * (Fplus[MIDX(i, j, 6)] - Fc[i]) / h;
      }
    }
}
