// The closing stage of the laterally loaded pile (finish_lateral_pile, see llp.h): from
// the closed deflections of both planes the head forces that LLP returns,
// and in the result pass the slopes, moments, shears, soil reactions,
// stresses and demand/capacity ratios along the pile with their storage, or
// in the equivalent-stiffness pass the pile's secant stiffnesses.
#include "base/numeric.h"
#include "pile/axial.h"
#include "pile/llp.h"
#include "pile/llp_kernel.h"
#include "pile/pilestore.h"
#include "pile/torsion.h"
#include "records/loads.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "soil/pslookup.h"
#include "soil/soillook.h"

#include <cmath>

namespace {

constexpr double SMALL = 9.9999998245167e-15; // 1e-14 as a float

using Slots = double[MXNODE + 1];

// a / b, or 0 when b is not positive (a missing section value).
double over(double a, double b) {
  return b > 0.0 ? a / b : 0.0;
}

// Along-pile results of the result pass, slot arrays.
struct Along {
  Slots Sy, Sz, My, Mz, Vy, Vz, py, pz;
  Slots sig, DM, DV, rho, M, V, p, UX, UY, UZ, UYZ;
};

// Total stress and the moment and shear demand/capacity ratios of every node.
void stresses(const LlpWork& w, Along& a) {
  const int pile = w.pile, prop = w.prop;
  const double brf = RUNCTL.BRF, srf = RUNCTL.SRF;
  for (int s = 4; s <= w.t; ++s) {
    const double x = NODTAB.NDIST[pile][s - 3];
    const double Iz = PSIZ(pile, prop, x), Iy = PSIY(pile, prop, x);
    double sb = 0.0;
    if (PSNONL(pile, prop, x) != 0) {
      sb = 0.0;
    } else if (PSTAPER(pile, prop, x) >= 2) {
      const double dz = PSDIMZ(pile, prop, x), dy = PSDIMY(pile, prop, x);
      sb = std::fabs(over(a.My[s] * dz, 2.0 * Iz)) + std::fabs(over(a.Mz[s] * dy, 2.0 * Iy));
    } else {
      const double D = PSDIAM(pile, prop, x);
      const double bz = over(a.My[s] * D, 2.0 * Iz), by = over(a.Mz[s] * D, 2.0 * Iy);
      sb = resultant(bz, by);
    }
    a.sig[s] = over(std::fabs(w.Qy[s]), PSAREA(pile, prop, x)) + sb;
    const double mn = PSMN(pile, prop, x), vn = PSVN(pile, prop, x);
    const double m = resultant(a.My[s], a.Mz[s]);
    const double v = resultant(a.Vy[s], a.Vz[s]);
    a.DM[s] = mn > SMALL ? over(m / mn, brf) : 0.0;
    a.DV[s] = vn > SMALL ? over(v / vn, srf) : 0.0;
  }
}

// Under soil movement, the soil reaction of node slot s that the analysis
// used: the node's spring Es times the pile's deflection relative to the
// moving soil, which with the load Es times the movement balances the head
// forces. Where the soil moves, py and pz are its two components (the sign
// of Es times the deflection, as without movement); where it does not they
// stay Es times the deflection itself. p is the signed size: positive where
// the pile lags behind the soil, so that the soil pushes it along the
// movement (the sign the p-y routines give their reaction), negative where
// it runs ahead, and, where the soil does not move, minus the size.
void moving_soil_reaction(const LlpWork& w, int s, double& py, double& pz, double& p) {
  const double sy = w.SMy[s], sz = w.SMz[s];
  const double dy = w.y[s] - sy, dz = w.z[s] - sz;
  const double es = w.Es[s];
  if (std::fabs(sy) > 0.0 || std::fabs(sz) > 0.0) {
    py = es * dy;
    pz = es * dz;
  }
  const double size = es * std::sqrt(dy * dy + dz * dz);
  const bool lags = py_deflection_in_moving_soil(w.y[s], w.z[s], sy, sz) <= std::sqrt(sy * sy + sz * sz);
  p = lags ? size : -size;
}

void resultpass(LlpWork& w, Along& a, const double* uP, const double* FP, const double* C) {
  const int pile = w.pile, t = w.t;
  double FG[7], UG[7];
  MATMUL6(FG, C, FP, 1);
  MATMUL6(UG, C, uP, 1);
  SAVTOP(pile, a.sig[4], UG, uP, FG, FP);

  const bool smove = SMVDAT.NSMV > 0;
  const bool axvar = axial_load_varies(pile);
  const bool cases = LOADCOMB.ICB == 0;
  for (int s = 4; s <= t; ++s) {
    a.My[s] = -a.My[s]; // stored as EI times curvature
    a.Mz[s] = -a.Mz[s];
    if (smove) moving_soil_reaction(w, s, a.py[s], a.pz[s], a.p[s]);
    a.rho[s] = HYPOT(w.y[s], w.z[s]);
    a.M[s] = HYPOT(a.My[s], a.Mz[s]);
    a.V[s] = HYPOT(a.Vy[s], a.Vz[s]);
    if (!smove) a.p[s] = HYPOT(a.py[s], a.pz[s]);
    if (!axvar) {
      w.AXW[s] = 0.0;
      w.AXQ[s] = w.P;
    }
    PILEROT(pile, w.AXW[s], w.y[s], w.z[s], a.UX[s], a.UY[s], a.UZ[s]);
    a.UYZ[s] = HYPOT(a.UY[s], a.UZ[s]);
    if (cases) a.DM[s] = a.DV[s] = 0.0; // only combinations store the ratios
  }
  // The stored load is the applied load, without the soil movement's part.
  if (smove)
    for (int s = 4; s <= t; ++s)
      w.Wy[s] = w.DLy[s], w.Wz[s] = w.DLz[s];

  double rec[NPAKREC + 1];
  PAKNOD(rec, w.y, w.z, a.My, a.Mz, a.Vy, a.Vz, a.py, a.pz, a.sig, w.EIz, w.EIy, a.rho, a.M, a.p,
         a.V, a.DM, a.DV, w.AXW, w.AXQ, a.UX, a.UY, a.UZ, a.UYZ, w.Wy, w.Wz);
  SAVNOD(pile, t, 3, w.h, rec);
}

void stiffpass(const LlpWork& w, const Along& a, const double* uP) {
  const int pile = w.pile;
  EqstifRec& e = EQSTIF;
  e.ESTOP[pile][1] = w.P;
  double slope = 0.0;
  if (std::fabs(uP[1]) > SMALL) {
    e.ESTOP[pile][2] = w.P / uP[1];
  } else {
    AXSLOPE(pile, 1, slope);
    e.ESTOP[pile][2] = slope;
  }
  if (std::fabs(uP[4]) > SMALL) {
    e.ESTOP[pile][3] = w.T / uP[4];
  } else {
    TRSLOPE(pile, 1, slope);
    e.ESTOP[pile][3] = slope;
  }
  e.ESTOP[pile][4] = w.h;
  for (int j = 0; j <= w.n; ++j) {
    const int s = j + 4;
    e.ESDEP[pile][s] = j * w.h;
    e.ESPY[pile][s] = std::fabs(w.y[s]) > SMALL ? a.py[s] / w.y[s] : 0.0;
    e.ESPZ[pile][s] = std::fabs(w.z[s]) > SMALL ? a.pz[s] / w.z[s] : 0.0;
  }
}

} // namespace

void finish_lateral_pile(LlpWork& w, double& Vy, double& Vz, double& My, double& Mz,
                         const double* uP, const double* C) {
  // Head forces: the net soil reaction of each plane and the head moments.
  double vy, vz, my, mz;
  plane_head_forces(w.n, w.h, w.EIz, w.Es, w.Wy, w.y, vy, my);
  plane_head_forces(w.n, w.h, w.EIy, w.Es, w.Wz, w.z, vz, mz);
  Vy = vy, Vz = vz, My = my, Mz = mz;
  const int kflag = ASTATE.KFLAG;
  if (kflag != 1 && kflag != 2) return;

  Along a{};
  plane_moments_and_shears(w.n, w.h, w.EIz, w.Qy, w.y, a.Sy, a.My, a.Vy);
  plane_moments_and_shears(w.n, w.h, w.EIy, w.Qy, w.z, a.Sz, a.Mz, a.Vz); // both planes use Qy
  for (int s = 4; s <= w.t; ++s) {
    a.py[s] = w.Es[s] * w.y[s];
    a.pz[s] = w.Es[s] * w.z[s];
  }
  // Head forces in pile axes, order x, y, z, rx, ry, rz.
  const double FP[7] = {0.0, w.P, vy, vz, w.T, -mz, my};
  if (kflag == 1) {
    stresses(w, a);
    resultpass(w, a, uP, FP, C);
  } else {
    stiffpass(w, a, uP);
  }
}
