// Result storage of the single-pile analyses: pile-top results, along-pile
// node records and equivalent springs (see pilestore.h). Called by the
// laterally loaded pile solvers in the result and equivalent-stiffness passes.
#include "pile/pilestore.h"

#include "base/numeric.h"
#include "records/envctl.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <cmath>

namespace {

bool goodpile(int pile) {
  return pile >= 1 && pile <= MXPSLT;
}

// One stored value with its envelope (none while the section prints no
// envelope).
void store(double& cur, double& mn, double& mx, double v) {
  if (ENVCTL.envelopes_off == 1) {
    cur = v;
    return;
  }
  if (ENVCTL.NENV == 1) {
    mn = v;
    mx = v;
  } else {
    UPMIN(mn, v);
    UPMAX(mx, v);
  }
  cur = v;
}

void storetop(int pile, int col, double v) {
  PhresRec& r = PHRES;
  store(r.PHCUR[pile][col], r.PHMIN[pile][col], r.PHMAX[pile][col], v);
}

void pack(double* rec, int q, const double* a) {
  double* out = rec + MXNODE * (q - 1);
  for (int s = 1; s <= MXNODE; ++s)
    out[s] = a[s];
}

} // namespace

void SAVTOP(int pile, double sigma, const double* UG, const double* uP, const double* FG,
            const double* FP) {
  if (!goodpile(pile)) return;
  for (int i = 1; i <= 6; ++i) {
    storetop(pile, i, UG[i]);
    storetop(pile, 6 + i, FG[i]);
    storetop(pile, 13 + i, uP[i]);
    storetop(pile, 19 + i, FP[i]);
  }
  storetop(pile, 13, sigma);
  storetop(pile, 26, sigma);
}

void SAVTOP2D(int pile, double X, double Y, double rot, const double* u, double w, double rotp,
              double FX, double FY, double M, double P, double V, double Mp, double sigma) {
  if (!goodpile(pile)) return;
  const double v[15] = {0, X, Y, rot, FX, FY, M, sigma, u[1], w, rotp, P, V, Mp, sigma};
  for (int i = 1; i <= 7; ++i) {
    storetop(pile, i, v[i]);
    storetop(pile, 13 + i, v[7 + i]);
  }
}

void PAKNOD(double* rec, const double* y, const double* z, const double* My, const double* Mz,
            const double* Vy, const double* Vz, const double* py, const double* pz,
            const double* sigma, const double* EIz, const double* EIy, const double* rho,
            const double* M, const double* p, const double* V, const double* DM, const double* DV,
            const double* AXW, const double* AXQ, const double* UX, const double* UY,
            const double* UZ, const double* UYZ, const double* Wy, const double* Wz) {
  const double* q[NCOLS + 1] = {nullptr, AXW, y,  z,  rho, UX,  UY,    UZ,  UYZ, My, Mz, M,  Vy,
                                Vz,      V,   py, pz, p,   AXQ, sigma, EIz, EIy, Wy, Wz, DM, DV};
  for (int k = 1; k <= NCOLS; ++k)
    pack(rec, k, q[k]);
}

void PAKNOD2D(double* rec, const double* y, const double* M, const double* V, const double* p,
              const double* sigma, const double* EI, const double* DM, const double* DV,
              const double* AXW, const double* AXQ, const double* UX, const double* UY,
              const double* W) {
  for (int i = 0; i <= NPAKREC; ++i)
    rec[i] = 0.0;
  pack(rec, 1, AXW);
  pack(rec, 2, y);
  pack(rec, 5, UX);
  pack(rec, 6, UY);
  pack(rec, 9, M);
  pack(rec, 12, V);
  pack(rec, 15, p);
  pack(rec, 18, AXQ);
  pack(rec, 19, sigma);
  pack(rec, 20, EI);
  pack(rec, 22, W);
  pack(rec, 24, DM);
  pack(rec, 25, DV);
}

void SAVNOD(int pile, int t, int /*dim*/, double /*h*/, const double* rec) {
  if (!goodpile(pile) || t < 4 || t > MXNODE) return;
  ApresRec& r = APRES;
  for (int s = 4; s <= t; ++s) {
    const int j = s - 4;
    for (int q = 1; q <= NCOLS; ++q)
      store(r.APCUR[pile][j][q], r.APMIN[pile][j][q], r.APMAX[pile][j][q],
            rec[MXNODE * (q - 1) + s]);
  }
}

void PILEROT(int pile, double a, double b, double c, double& X, double& Y, double& Z) {
  X = Y = Z = 0.0;
  if (!goodpile(pile)) return;
  const PiledatRec& d = PILEDAT;
  const double th = d.THETA[pile], be = d.BETA[pile], al = d.ALPHA[pile];
  const double b1 = b * std::cos(th) - c * std::sin(th);
  const double c1 = b * std::sin(th) + c * std::cos(th);
  X = a * std::sin(be) - b1 * std::cos(be);
  const double a2 = a * std::cos(be) + b1 * std::sin(be);
  Y = a2 * std::cos(al) - c1 * std::sin(al);
  Z = a2 * std::sin(al) + c1 * std::cos(al);
}

void EQSTGET(int pile, double* out) {
  if (!goodpile(pile)) return;
  const int prop = PILEDAT.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) return;
  const int n = PROPTAB.NINC[prop];
  if (n < 0 || n > MXINC) return;
  for (int i = 1; i <= n + 1; ++i)
    out[i] = EQSTOR.ESRSPR[pile][i - 1];
}
