// LLP2D, the laterally loaded pile of the two-dimensional model (see
// llp2d.h): preparation, the passes to closure on the shared plane solve,
// and the closing stage with the result and equivalent-stiffness passes.
#include "pile/llp2d.h"

#include "base/loadtab.h"
#include "base/numeric.h"
#include "pile/axial.h"
#include "pile/flexr.h"
#include "pile/llp_kernel.h"
#include "pile/nodeloads.h"
#include "pile/pilestore.h"
#include "records/dltab.h"
#include "records/input.h"
#include "records/mctab.h"
#include "records/loads.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "soil/pslookup.h"
#include "soil/pygen.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr double SMALL = 9.9999998245167e-15; // 1e-14 as a float

using Slots = double[MXNODE + 1];

int stat(int& status) {
  return std::atomic_ref<int>(status).load(std::memory_order_relaxed);
}

bool finite(const double* a, int last) {
  for (int s = 1; s <= last; ++s)
    if (!std::isfinite(a[s])) return false;
  return true;
}

// a / b, or 0 when b is not positive (a missing section value or factor).
double over(double a, double b) {
  return b > 0.0 ? a / b : 0.0;
}

// Under soil movement, the soil's force on the pile along +y per unit
// length that the analysis used at a node: its spring Es against the
// pile's deflection y relative to the moving soil sm, which with the load
// Es sm balances the head forces.
double reaction_along_y(double es, double sm, double y) {
  return -es * (y - sm);
}

// The deflections handed to the p-y routines, slots 4..t: under soil
// movement those against the moving soil (SMy; SMz stays 0), else y itself.
const double* py_deflections(const LlpWork& w, const double* y, double* out) {
  if (SMVDAT.NSMV <= 0) return y;
  for (int s = 4; s <= w.t; ++s)
    out[s] = py_deflection_in_moving_soil(y[s], 0.0, w.SMy[s], w.SMz[s]);
  return out;
}

// The along-pile results of the closed pile, slot arrays.
struct Along {
  Slots S, M, V, p, sig, DM, DV, UX, UY;
};

// Total stress and the moment and shear demand/capacity ratios of every
// node, for the one plane: the bending stress |M| c / 2Iz with c the
// section's dimension of a tapered section or its diameter.
void stresses(const LlpWork& w, Along& a) {
  const int pile = w.pile, prop = w.prop;
  const double brf = RUNCTL.BRF, srf = RUNCTL.SRF;
  for (int s = 4; s <= w.t; ++s) {
    const double x = NODTAB.NDIST[pile][s - 3];
    const double m = std::fabs(a.M[s]);
    double sb = 0.0;
    if (PSNONL(pile, prop, x) == 0) {
      const double c = PSTAPER(pile, prop, x) >= 2 ? PSDIMZ(pile, prop, x) : PSDIAM(pile, prop, x);
      sb = std::fabs(over(m * c, 2.0 * PSIZ(pile, prop, x)));
    }
    a.sig[s] = over(std::fabs(w.Qy[s]), PSAREA(pile, prop, x)) + sb;
    const double mn = PSMN(pile, prop, x), vn = PSVN(pile, prop, x);
    a.DM[s] = mn > SMALL ? over(m / mn, brf) : 0.0;
    a.DV[s] = vn > SMALL ? over(std::fabs(a.V[s]) / vn, srf) : 0.0;
  }
}

// The result pass: the pile top in global and pile axes, then the nodes.
void resultpass(LlpWork& w, Along& a, double S, double V, const double* u, const double* Tf) {
  const int pile = w.pile, t = w.t;
  const double FP[4] = {0.0, w.P, V, a.M[4]};
  double FG[4];
  MATMUL3(FG, Tf, FP, 1);
  const double phi = PILEDAT.SLOPE[pile];
  const double c = std::cos(phi), sn = std::sin(phi);
  const double X = u[1] * c - w.y[4] * sn, Y = u[1] * sn + w.y[4] * c;
  SAVTOP2D(pile, X, Y, S, u, w.y[4], S, FG[1], FG[2], a.M[4], w.P, V, a.M[4], a.sig[4]);

  const bool smove = SMVDAT.NSMV > 0;
  const bool axvar = axial_load_varies(pile);
  const bool cases = LOADCOMB.ICB == 0;
  for (int s = 4; s <= t; ++s) {
    a.M[s] = -a.M[s]; // stored as EI times curvature
    if (smove) a.p[s] = reaction_along_y(w.Es[s], w.SMy[s], w.y[s]);
    if (!axvar) {
      w.AXW[s] = 0.0;
      w.AXQ[s] = w.P;
    }
    a.UX[s] = w.AXW[s] * c - w.y[s] * sn;
    a.UY[s] = w.AXW[s] * sn + w.y[s] * c;
    if (cases) a.DM[s] = a.DV[s] = 0.0; // only combinations store the ratios
  }
  // The stored load is the applied load, without the soil movement's part.
  if (smove)
    for (int s = 4; s <= t; ++s)
      w.Wy[s] = w.DLy[s];

  double rec[NPAKREC + 1];
  PAKNOD2D(rec, w.y, a.M, a.V, a.p, a.sig, w.EIz, a.DM, a.DV, w.AXW, w.AXQ, a.UX, a.UY, w.Wy);
  SAVNOD(pile, t, 2, w.h, rec);
}

// The equivalent-stiffness pass: the axial secant stiffness (0 without an
// axial head movement) and the secant springs of the nodes.
void stiffpass(const LlpWork& w, const Along& a, const double* u) {
  const int pile = w.pile;
  EqstifRec& e = EQSTIF;
  e.ESTOP[pile][1] = w.P;
  e.ESTOP[pile][2] = std::fabs(u[1]) > SMALL ? w.P / u[1] : 0.0;
  e.ESTOP[pile][3] = w.h;
  for (int j = 0; j <= w.n; ++j) {
    const int s = j + 4;
    e.ESDEP[pile][s] = j * w.h;
    e.ESPY[pile][s] = std::fabs(w.y[s]) > SMALL ? a.p[s] / w.y[s] : 0.0;
  }
}

// The closing stage: head forces in every pass, then by KFLAG the results
// or the equivalent stiffnesses.
void done(LlpWork& w, double S, double& V, double& M, const double* u, const double* Tf) {
  double vh, mh;
  plane_head_forces(w.n, w.h, w.EIz, w.Es, w.Wy, w.y, vh, mh);
  V = vh, M = mh;
  const int kflag = ASTATE.KFLAG;
  if (kflag != 1 && kflag != 2) return;

  Along a{};
  plane_moments_and_shears(w.n, w.h, w.EIz, w.Qy, w.y, a.S, a.M, a.V);
  for (int s = 4; s <= w.t; ++s)
    a.p[s] = w.Es[s] * w.y[s];
  if (kflag == 1) {
    stresses(w, a);
    resultpass(w, a, S, vh, u, Tf);
  } else {
    stiffpass(w, a, u);
  }
}

} // namespace

void initial_soil_moduli_2d(LlpWork& w, double y0, int& status, PyCache* py) {
  const bool user = OPTIONS.IPYUSR == 1 && PILEDAT.PYCRV[w.pile] > 0;
  if (user) {
    // The distance below the head stands in for the first-pass modulus.
    w.Es[4] = 0.0;
    for (int j = 1; j <= w.n; ++j)
      w.Es[4 + j] = j * w.h;
    return;
  }
  Slots rho{}, moved{}, es{}, esm{};
  const float fn = static_cast<float>(w.n);
  for (int j = 0; j <= w.n; ++j) {
    const double frac = static_cast<float>(j) / fn; // formed in single precision
    rho[j + 4] = y0 * (1.0 - frac);
  }
  const double* Y = py_deflections(w, rho, moved);
  PYGEN(w.prop, status, w.pile, w.pile, Y + 3, es + 3, w.SMy + 3, w.SMz + 3, esm + 3, w.Pn + 3, py);
  if (stat(status) != 0) return;
  for (int s = 4; s <= w.t; ++s)
    w.Es[s] = es[s];
}

void LLP2D(int pile, double y0, double S, double P, double& V, double& M, int& status,
           const double* u, const double* Tf, const double* AXW, const double* AXQ,
           LlpCache* cache) {
  if (stat(status) != 0) return;
  // What the passes keep (or the caller's solves of the same pile).
  LlpCache own;
  if (cache == nullptr) {
    clear_llp_cache(own);
    cache = &own;
  }
  // Every working array starts at 0. Of the two-plane work record this
  // pile uses one plane: y, EIz, Qy, Wy, DLy, SMy; SMz is the second
  // movement array handed to the p-y routines, which stays 0.
  LlpWork w{};
  if (!start_lateral_pile(w, pile, P, 0.0, AXW, AXQ, status)) return;
  const PiledatRec& d = PILEDAT;
  const int prop = w.prop, n = w.n, t = w.t;
  const double h = w.h;
  Slots yp{}, EI2{}, esn{}, esm{}, moved{};

  // Soil movement of the nodes.
  const bool smove = SMVDAT.NSMV > 0;
  if (smove) {
    SOILMVAX(pile);
    ZERONOD(pile, w.Pn + 3);
    ZERONOD(pile, w.SMy + 3);
    ZERONOD(pile, w.SMz + 3);
    SOILMVY(pile, w.SMy + 3);
  }
  // Distributed load of the running case.
  if (DLTAB.DLNPT[pile] != 0) {
    DLOADY(prop, pile, w.DLy + 3);
    for (int s = 4; s <= t; ++s)
      w.Wy[s] = w.DLy[s];
  }
  // First-pass soil moduli.
  initial_soil_moduli_2d(w, y0, status, &cache->py);
  if (stat(status) != 0) return;
  // Axial force of each slot: the load-transfer node forces, or P.
  const bool axvar = axial_load_varies(pile);
  for (int s = 3; s <= n + 6; ++s)
    w.Qy[s] = axvar ? w.AXQ[std::min(std::max(s, 4), t)] : P;
  // Bending stiffness; nonlinear sections at zero deflection.
  if (cache->kept) {
    for (int s = 3; s <= n + 6; ++s)
      w.EIz[s] = cache->EIz[s];
  } else {
    for (int s = 3; s <= n + 6; ++s)
      w.EIz[s] = cache->EIz[s] =
          PSEIZ(pile, prop, NODTAB.NDIST[pile][std::min(std::max(s - 3, 1), n + 1)]);
    cache->kept = true;
  }
  // The moment-curvature sets, user or computed for the nonlinear cross
  // sections, apply whenever the echo built any (NMCSET only reads section
  // 16); a node in an elastic section keeps its EI.
  const bool mc = MCTAB.nsets > 0;
  const bool eiprev = RUNCTL.IEIPRV == 1;
  if (mc) {
    FLEXRY(pile, P, w.EIz, w.y);
    for (int s = 3; s <= n + 6; ++s)
      EI2[s] = w.EIz[s];
  }
  // The head condition: the plane solve's fixed head has slope -s, so the
  // head rotation S enters as s = -S (the spring head alike).
  const bool user = OPTIONS.IPYUSR == 1 && d.PYCRV[pile] > 0;
  const int conn = d.CONNZ[pile];
  const double K = d.SPRNGZ[pile];
  const double tol = RUNCTL.TOLPIL;
  const int maxitp = RUNCTL.MAXITP;

  for (int pass = 1;; ++pass) {
    if (mc && eiprev) FLEXRY(pile, P, w.EIz, w.y);
    for (int s = 4; s <= t; ++s)
      yp[s] = w.y[s];
    solve_plane_deflections(n, h, w.EIz, w.Qy, w.Es, w.Wy, conn, K, y0, -S, w.y);
    if (!finite(w.y, t + 3)) return warn_no_closure(pass, pile);
    if (mc && !eiprev) FLEXRY(pile, P, EI2, w.y);
    // Closure, tested before the moduli change.
    if (pass > 1) {
      bool closed = true;
      for (int s = 4; s <= t && closed; ++s)
        closed = std::fabs(yp[s] - w.y[s]) < tol;
      if (closed) return done(w, S, V, M, u, Tf);
    }
    if (pass + 1 > maxitp) return warn_no_closure(maxitp, pile);

    // New moduli at the signed deflections; under soil movement at the
    // deflections relative to the moving soil.
    const double* Y = py_deflections(w, w.y, moved);
    if (user) {
      if (!user_curve_moduli(w, Y, esm)) return;
    } else {
      PYGEN(prop, status, pile, pile, Y + 3, esn + 3, w.SMy + 3, w.SMz + 3, esm + 3, w.Pn + 3,
            &cache->py);
      if (stat(status) != 0) return;
      for (int s = 4; s <= t; ++s)
        w.Es[s] = esn[s];
    }
    // The soil movement loads the pile by Es times the movement.
    if (smove)
      for (int s = 4; s <= t; ++s)
        w.Wy[s] = w.Es[s] * w.SMy[s] + w.DLy[s];
    if (mc)
      for (int s = 4; s <= n + 5; ++s)
        w.EIz[s] = EI2[s];
  }
}
