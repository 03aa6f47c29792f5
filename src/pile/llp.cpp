// LLP, the laterally loaded pile in three dimensions (see llp.h): the
// preparation of one call, the passes to closure and the failure paths. The
// closing stage is in llp_results.cpp.
#include "pile/llp.h"

#include "base/loadtab.h"
#include "base/status.h"
#include "pile/axial.h"
#include "pile/flexr.h"
#include "pile/llp_kernel.h"
#include "pile/nodeloads.h"
#include "records/dltab.h"
#include "records/input.h"
#include "records/mctab.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "soil/pslookup.h"
#include "soil/pycache.h"
#include "soil/pygen.h"
#include "soil/pyspring.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/fatal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double XGROUND = 9.999999974752427e-07; // 1e-6 as a float: at the ground surface

using Slots = double[MXNODE + 1];

int stat(int& status) {
  return std::atomic_ref<int>(status).load(std::memory_order_relaxed);
}

bool finite(const double* a, int last) {
  for (int s = 1; s <= last; ++s)
    if (!std::isfinite(a[s])) return false;
  return true;
}

// First-pass moduli of a pile on the soil profile: k of the layer times the
// depth below the ground surface, 0 above the first layer's top and at or
// above the ground surface.
void initialmoduli(LlpWork& w) {
  const PiledatRec& d = PILEDAT;
  const SoillayRec& sl = SOILLAY;
  const int nlay = std::min(sl.NLAY, MXLSLT);
  const double ground = d.GROUND[w.pile] + d.XHEAD[w.pile];
  int L = 1;
  for (int s = 4; s <= w.t; ++s) {
    const double X = NODTAB.NDEPTH[w.pile][s - 3];
    if (L <= nlay && sl.LTOP[L] <= X) ++L;
    const double depth = X - ground;
    w.Es[s] = L > 1 && depth >= XGROUND ? SOILKDEF(X) * depth : 0.0;
  }
}

// Status 44 for a pile the analysis cannot index; reported once per call.
void refuse_pile_range(int& status, int pile, const char* field, int value, int lo, int hi) {
  int st = 0;
  write_fatal_message(st, IRS_RANGE,
                      {"LATERALLY LOADED PILE: A VALUE OUTSIDE ITS RANGE",
                       "PILE " + std::to_string(pile), std::string("FIELD: ") + field,
                       "VALUE: " + std::to_string(value),
                       "ALLOWED: " + std::to_string(lo) + " TO " + std::to_string(hi)});
  int zero = 0;
  std::atomic_ref<int>(status).compare_exchange_strong(zero, st, std::memory_order_relaxed);
}

} // namespace

// The no-closure record, written whole to each file.
void warn_no_closure(int passes, int pile) {
  static constexpr const char* FMT =
      "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,"
      "'PILE GROUP',I5)";
  write_formatted(LUNRES, FMT, {passes, pile});
  write_formatted(LUNRUN, FMT, {passes, pile});
  std::atomic_ref<int>(ASTATE.IAERR).store(1, std::memory_order_relaxed);
}

// Soil moduli from the pile's user p-y curves at the resultant deflections
// rho (by slot). PYSPRING writes every node slot in order and stops at the
// first node below its curves; a tip slot left unwritten is that failure
// (its message and IAERR = 5 are PYSPRING's). Returns false on it.
bool user_curve_moduli(LlpWork& w, const double* rho, double* esm) {
  Slots es;
  es[w.t] = std::numeric_limits<double>::quiet_NaN();
  PYSPRING(w.pile, rho, es, w.SMy, w.SMz, esm, w.Pn);
  if (std::isnan(es[w.t])) {
    std::atomic_ref<int>(ASTATE.IAERR).store(5, std::memory_order_relaxed);
    return false;
  }
  for (int s = 4; s <= w.t; ++s)
    w.Es[s] = es[s];
  return true;
}

double py_deflection_in_moving_soil(double uy, double uz, double sy, double sz) {
  const double s = std::sqrt(sy * sy + sz * sz);
  if (s == 0.0) return std::sqrt(uy * uy + uz * uz);
  const double dy = uy - sy, dz = uz - sz;
  const double r = std::sqrt(dy * dy + dz * dz);
  return dy * sy + dz * sz <= 0.0 ? s - r : s + r;
}

void clear_llp_cache(LlpCache& c) {
  clear_py_cache(c.py);
  c.kept = false;
}

bool start_lateral_pile(LlpWork& w, int pile, double P, double T, const double* AXW,
                        const double* AXQ, int& status) {
  if (pile < 1 || pile > MXPSLT) {
    refuse_pile_range(status, pile, "PILE", pile, 1, MXPSLT);
    return false;
  }
  const int prop = PILEDAT.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) {
    refuse_pile_range(status, pile, "PILE PROPERTY", prop, 1, MXPTAB);
    return false;
  }
  const int n = PROPTAB.NINC[prop];
  if (n < 1 || n > MXINC) {
    refuse_pile_range(status, pile, "NINC", n, 1, MXINC);
    return false;
  }
  w.pile = pile, w.prop = prop, w.n = n, w.t = n + 4;
  w.h = PROPTAB.INCLEN[prop], w.P = P, w.T = T;
  for (int s = 1; s <= MXNODE; ++s)
    w.AXW[s] = AXW[s], w.AXQ[s] = AXQ[s];
  return true;
}

void LLP(int pile, double y0, double Sy, double z0, double Sz, double P, double T, double& Vy,
         double& Vz, double& My, double& Mz, int& status, const double* uP, const double* C,
         const double* AXW, const double* AXQ, LlpCache* cache) {
  if (stat(status) != 0) return;
  // What the passes keep (or the caller's solves of the same pile).
  LlpCache own;
  if (cache == nullptr) {
    clear_llp_cache(own);
    cache = &own;
  }
  // 1. Every working array starts at 0.
  LlpWork w{};
  if (!start_lateral_pile(w, pile, P, T, AXW, AXQ, status)) return;
  const PiledatRec& d = PILEDAT;
  const int prop = w.prop, n = w.n, t = w.t;
  const double h = w.h;
  Slots yp{}, zp{}, EIz2{}, EIy2{}, rho{}, esn{}, esm{};

  // 2. Soil movement of the nodes.
  const bool smove = SMVDAT.NSMV > 0;
  if (smove) {
    SOILMVAX(pile);
    ZERONOD(pile, w.SMy + 3);
    ZERONOD(pile, w.SMz + 3);
    ZERONOD(pile, w.Pn + 3);
    SOILMVY(pile, w.SMy + 3);
    SOILMVZ(pile, w.SMz + 3);
  }
  // 3. Distributed load of the running case.
  if (DLTAB.DLNPT[pile] != 0) {
    DLOADY(prop, pile, w.DLy + 3);
    DLOADZ(prop, pile, w.DLz + 3);
    for (int s = 4; s <= t; ++s)
      w.Wy[s] = w.DLy[s], w.Wz[s] = w.DLz[s];
  }
  // 4. First-pass soil moduli (user curves: at rest, u = 0, which is also
  // the deflection against a moving soil: |s| - |0 - s| = 0).
  const bool user = OPTIONS.IPYUSR == 1 && d.PYCRV[pile] > 0;
  if (user) {
    if (!user_curve_moduli(w, rho, esm)) return;
  } else if (cache->kept) {
    for (int s = 4; s <= t; ++s)
      w.Es[s] = cache->Es[s];
  } else {
    initialmoduli(w);
  }
  // 5. Axial force of each slot: the load-transfer node forces, or P.
  const bool axvar = axial_load_varies(pile);
  for (int s = 3; s <= n + 6; ++s)
    w.Qy[s] = w.Qz[s] = axvar ? w.AXQ[std::min(std::max(s, 4), t)] : P;
  // 6. Bending stiffness; nonlinear sections at zero deflection.
  if (cache->kept) {
    for (int s = 3; s <= n + 6; ++s)
      w.EIz[s] = cache->EIz[s], w.EIy[s] = cache->EIy[s];
  } else {
    for (int s = 3; s <= n + 6; ++s) {
      const double x = NODTAB.NDIST[pile][std::min(std::max(s - 3, 1), n + 1)];
      w.EIz[s] = cache->EIz[s] = PSEIZ(pile, prop, x);
      w.EIy[s] = cache->EIy[s] = PSEIY(pile, prop, x);
    }
    if (!user)
      for (int s = 4; s <= t; ++s)
        cache->Es[s] = w.Es[s];
    cache->kept = true;
  }
  // The moment-curvature sets, user or computed for the nonlinear cross
  // sections, apply whenever the echo built any (NMCSET only reads section
  // 16); a node in an elastic section keeps its EI.
  const bool mc = MCTAB.nsets > 0;
  const bool eiprev = RUNCTL.IEIPRV == 1;
  if (mc) {
    FLEXRY(pile, P, w.EIz, w.y);
    FLEXRZ(pile, P, w.EIy, w.z);
    for (int s = 3; s <= n + 6; ++s)
      EIz2[s] = w.EIz[s], EIy2[s] = w.EIy[s];
  }
  // 7. Head conditions of the two planes.
  const int connz = d.CONNZ[pile], conny = d.CONNY[pile];
  const double sprz = d.SPRNGZ[pile], spry = d.SPRNGY[pile];
  const double tol = RUNCTL.TOLPIL;
  const int maxitp = RUNCTL.MAXITP;

  for (int pass = 1;; ++pass) {
    if (mc && eiprev) {
      FLEXRY(pile, P, w.EIz, w.y);
      FLEXRZ(pile, P, w.EIy, w.z);
    }
    for (int s = 4; s <= t; ++s)
      yp[s] = w.y[s], zp[s] = w.z[s];
    solve_two_planes(n, h, w.Es, {w.EIz, w.Qy, w.Wy, connz, sprz, y0, Sy, w.y},
                     {w.EIy, w.Qz, w.Wz, conny, spry, z0, Sz, w.z});
    if (!finite(w.y, t + 3) || !finite(w.z, t + 3)) return warn_no_closure(pass, pile);
    if (mc && !eiprev) {
      FLEXRY(pile, P, EIz2, w.y);
      FLEXRZ(pile, P, EIy2, w.z);
    }
    // Closure, tested before the moduli change: at closure the moduli and
    // reactions are those the deflections were solved with.
    if (pass > 1) {
      bool closed = true;
      for (int s = 4; s <= t && closed; ++s)
        closed = std::fabs(yp[s] - w.y[s]) < tol && std::fabs(zp[s] - w.z[s]) < tol;
      if (closed) return finish_lateral_pile(w, Vy, Vz, My, Mz, uP, C);
    }
    if (pass + 1 > maxitp) return warn_no_closure(maxitp, pile);

    // New moduli at the resultant deflections; under soil movement at the
    // deflections relative to the moving soil.
    for (int s = 4; s <= t; ++s)
      rho[s] = smove ? py_deflection_in_moving_soil(w.y[s], w.z[s], w.SMy[s], w.SMz[s])
                     : std::sqrt(w.y[s] * w.y[s] + w.z[s] * w.z[s]);
    if (user) {
      if (!user_curve_moduli(w, rho, esm)) return;
    } else {
      PYGEN(prop, status, pile, pile, rho + 3, esn + 3, w.SMy + 3, w.SMz + 3, esm + 3, w.Pn + 3,
            &cache->py);
      if (stat(status) != 0) return;
      for (int s = 4; s <= t; ++s)
        w.Es[s] = esn[s];
    }
    // The soil movement loads the pile by Es times the movement.
    if (smove)
      for (int s = 4; s <= t; ++s) {
        w.Wy[s] = w.Es[s] * w.SMy[s] + w.DLy[s];
        w.Wz[s] = w.Es[s] * w.SMz[s] + w.DLz[s];
      }
    if (mc)
      for (int s = 4; s <= n + 5; ++s)
        w.EIz[s] = EIz2[s], w.EIy[s] = EIy2[s];
  }
}
