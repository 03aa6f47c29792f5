// Result storage of the single-pile analyses: pile-top results, along-pile
// node records and equivalent springs (see pilestore.h). Called by the
// laterally loaded pile solvers in the result and equivalent-stiffness passes.
#include "pile/pilestore.h"

#include "base/numeric.h"
#include "pile/axial.h"
#include "records/envctl.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <cmath>

namespace {

bool goodpile(int pile) {
  return pile >= 1 && pile <= MXPSLT;
}

// One value into an envelope: the first value since the envelope started
// sets both sides, a later one widens them (nothing while the section
// prints no envelope).
void envelope(double& mn, double& mx, double v, bool first) {
  if (ENVCTL.envelopes_off == 1) return;
  if (first) {
    mn = v;
    mx = v;
  } else {
    UPMIN(mn, v);
    UPMAX(mx, v);
  }
}

// One stored value with its envelope.
void store(double& cur, double& mn, double& mx, double v) {
  envelope(mn, mx, v, ENVCTL.NENV == 1);
  cur = v;
}

bool axialcolumn(int q) {
  for (int k : AXIAL_COLUMNS)
    if (k == q) return true;
  return false;
}

// The head value of axial column q in a solve whose axial load does not vary
// along the pile, from the pile-top columns that SAVTOP or SAVTOP2D stored
// in the same result pass: the axial movement of the head, its global
// displacements and the head force; v, the stored value, for any other
// column.
double axialhead(int pile, int q, int dim, double v) {
  const double* top = PHRES.PHCUR[pile];
  switch (q) {
  case 1: return top[14]; // the axial head displacement, in both models
  case 5: return top[1];
  case 6: return top[2];
  case 7: return dim == 2 ? v : top[3];
  case 8: return dim == 2 ? v : std::hypot(top[2], top[3]);
  case 18: return dim == 2 ? top[17] : top[20];
  default: return v;
  }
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

void SAVNOD(int pile, int t, int dim, double /*h*/, const double* rec) {
  if (!goodpile(pile) || t < 4 || t > MXNODE) return;
  ApresRec& r = APRES;
  const bool axial = axial_load_varies(pile);
  for (int s = 4; s <= t; ++s) {
    const int j = s - 4;
    for (int q = 1; q <= NCOLS; ++q) {
      double& cur = r.APCUR[pile][j][q];
      double& mn = r.APMIN[pile][j][q];
      double& mx = r.APMAX[pile][j][q];
      const double v = rec[MXNODE * (q - 1) + s];
      if (!axialcolumn(q)) {
        store(cur, mn, mx, v);
      } else if (axial) {
        // Below the head the axial columns have values in such passes only:
        // their envelopes there start with the first of them.
        const bool first = ENVCTL.NENV == 1 || (j > 0 && ENVCTL.axial_passes == 1);
        envelope(mn, mx, v, first);
        cur = v;
      } else {
        // No axial columns in this solve: only its head, whose movement and
        // force the pile top gives, enters their envelopes.
        cur = v;
        if (j == 0) envelope(mn, mx, axialhead(pile, q, dim, v), ENVCTL.NENV == 1);
      }
    }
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
