// REDFACY, REDFACZ and REDFAC: the group reduction factors of closely
// spaced piles, estimated from the plan spacing of every pair of piles and
// recombined in the direction of the cap's movement (see redfac.h).
#include "pile/redfac.h"

#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <algorithm>
#include <cmath>

namespace {

// Pair factors of the side-by-side, leading and trailing curves,
// f = a (s/b)^e: 0.64, 0.34; 0.70, 0.26; 0.48, 0.38, as floats.
constexpr double SIDEA = 0.6399999856948853, SIDEE = 0.3400000035762787;
constexpr double LEADA = 0.699999988079071, LEADE = 0.25999999046325684;
constexpr double TRAILA = 0.47999998927116394, TRAILE = 0.3799999952316284;
// A pair is side by side below 1e-5 diameters along the movement, in line
// below 1e-6 diameters across it (both as floats).
constexpr double SIDETOL = 9.999999747378752e-06;
constexpr double LINETOL = 9.999999974752427e-07;

// The plan positions of one estimate, grouped by pile in pile order.
struct Positions {
  int n;
  int pile[MXRFPOS + 1];
  double along[MXRFPOS + 1];
  double across[MXRFPOS + 1];
};
Positions POS;

// The estimate directions: along Y (across Z) or along Z (across Y).
enum Axis { ALONG_Y, ALONG_Z };

int pilecount() {
  return std::clamp(PILEDAT.NPILE, 0, MXPILE);
}

// The positions a row stands for: trunc(NOPILE), 0 below 1.
int rowcount(int pile) {
  const double g = std::trunc(PILEDAT.NOPILE[pile]);
  return g >= 1.0 ? static_cast<int>(std::min(g, double(MXRFPOS) + 1.0)) : 0;
}

// Offset m = 0, 1, 2, ... of a line of g piles at spacing s, centred on 0:
// 0, +s, -s, +2s, -2s, ... for odd g; +s/2, -s/2, +3s/2, ... for even g.
double lineoffset(int m, int g, double s) {
  if (g % 2 == 1) {
    if (m == 0) return 0.0;
    const double k = (m + 1) / 2;
    return (m % 2 == 1 ? k : -k) * s;
  }
  const double h = m / 2 + 0.5;
  return (m % 2 == 0 ? h : -h) * s;
}

// Builds the positions for the axis; false (and none) when they exceed
// the table.
bool buildpositions(Axis axis) {
  PiledatRec& d = PILEDAT;
  POS.n = 0;
  if (reduction_positions() > MXRFPOS) return false;
  const bool two = OPTIONS.NDIM == 2;
  for (int i = 1, np = pilecount(); i <= np; ++i) {
    const int g = rowcount(i);
    if (g < 1) continue;
    d.YHEAD[i] = d.CORY[i];
    const double along = axis == ALONG_Y ? d.CORY[i] : d.CORZ[i];
    const double across = axis == ALONG_Y ? d.CORZ[i] : d.CORY[i];
    for (int m = 0; m < g; ++m) {
      const int k = ++POS.n;
      POS.pile[k] = i;
      POS.along[k] = along;
      POS.across[k] = two ? lineoffset(m, g, d.SPACING[i]) : across;
    }
  }
  return true;
}

double topdiameter(int pile) {
  const int p = PILEDAT.PILPROP[pile];
  return p >= 1 && p <= MXPTAB ? PSECT.SECD1[p][1] : 0.0;
}

// The factor that position k gets from position l: sa and st are their
// offsets along and across the movement in diameters, dir its sign.
double pairfactor(double sa, double st, double dir) {
  const double a = std::fabs(sa), t = std::fabs(st);
  if (a < SIDETOL) return t > 5.0 ? 1.0 : std::min(1.0, SIDEA * std::pow(t, SIDEE));
  if (t < LINETOL) {
    if (a > 8.0) return 1.0;
    return sa * dir > 0.0 ? std::min(1.0, LEADA * std::pow(a, LEADE))
                          : std::min(1.0, TRAILA * std::pow(a, TRAILE));
  }
  const double r = std::sqrt(sa * sa + st * st);
  if (r > 8.0) return 1.0;
  const double th = std::atan(t / a);
  const double fs = std::min(1.0, SIDEA * std::pow(r, SIDEE));
  const double fl = sa * dir >= 0.0 ? std::min(1.0, LEADA * std::pow(r, LEADE))
                                    : std::min(1.0, TRAILA * std::pow(r, TRAILE));
  const double ss = std::sin(th) * fs, cc = std::cos(th) * fl;
  return std::min(1.0, std::sqrt(ss * ss + cc * cc));
}

// The diameter of the pair (k, l): pile 1's, or with IRFAVD 1 the mean.
double pairdiameter(int k, int l, double d1) {
  if (OPTIONS.IRFAVD != 1) return d1;
  return 0.5 * (topdiameter(POS.pile[k]) + topdiameter(POS.pile[l]));
}

// The factor of position k against every other position.
double positionfactor(int k, double dir, double d1) {
  double f = 1.0;
  for (int l = 1; l <= POS.n; ++l) {
    if (l == k) continue;
    const double D = pairdiameter(k, l, d1);
    if (!(D > 0.0)) continue; // refused by the echo; never a division by 0
    f *= pairfactor((POS.along[k] - POS.along[l]) / D, (POS.across[k] - POS.across[l]) / D, dir);
  }
  return f;
}

void estimate(double dir, Axis axis, double* rfp, double* rfy) {
  const int np = pilecount();
  if (np < 1) return;
  if (!buildpositions(axis)) return;
  const double d1 = OPTIONS.IRFAVD == 1 ? 0.0 : topdiameter(1);
  int k = 1;
  for (int i = 1; i <= np; ++i) {
    const int g = rowcount(i);
    double sum = 0.0;
    for (int m = 0; m < g; ++m, ++k)
      sum += positionfactor(k, dir, d1);
    rfp[i] = g >= 1 ? sum / g : 1.0;
    rfy[i] = 1.0;
  }
}

void copyyset() {
  PiledatRec& d = PILEDAT;
  for (int i = 1, np = pilecount(); i <= np; ++i) {
    d.RFP0[i] = d.RFP1[i];
    d.RFY0[i] = d.RFY1[i];
  }
}

double signof(double v) {
  return v < 0.0 ? -1.0 : 1.0;
}

} // namespace

void REDFACY(double direction) {
  estimate(direction, ALONG_Y, PILEDAT.RFP1, PILEDAT.RFY1);
}

void REDFACZ(double direction) {
  estimate(direction, ALONG_Z, PILEDAT.RFP2, PILEDAT.RFY2);
}

void REDFAC(const double* U, const double* P, int iter, int torsion) {
  const OptionsRec& o = OPTIONS;
  const int opt = o.IRFOPT;
  const bool moved = opt == 3 || opt == 4; // the predefined movement steers
  if (opt == 1 || opt == 3) {
    REDFACY(signof(opt == 1 ? U[2] : o.RFMOVY));
    REDFACZ(signof(opt == 1 ? U[3] : o.RFMOVZ));
    copyyset();
  }

  double wy, wz;
  if (moved) {
    wy = std::fabs(o.RFMOVY);
    wz = std::fabs(o.RFMOVZ);
    if (wy == 0.0 && wz == 0.0) wy = wz = 1.0;
  } else {
    wy = std::fabs(U[2]);
    wz = std::fabs(U[3]);
    if (wy == 0.0 && wz == 0.0) {
      wy = std::fabs(P[2]);
      wz = std::fabs(P[3]);
    }
    if (wy == 0.0 && wz == 0.0) {
      wy = 1.0;
      wz = 0.0;
    }
  }

  // A pure torsion turns the cap about X with no lateral direction of its
  // own: late in a step both directions count alike.
  if (iter > 20 && torsion == 1) {
    if (opt == 1) {
      REDFACY(1.0);
      REDFACZ(1.0);
      copyyset();
    }
    if (opt == 1 || opt == 2) wy = wz = 1.0;
  }

  const double c = std::sqrt(wy * wy + wz * wz);
  wy /= c;
  wz /= c;
  PiledatRec& d = PILEDAT;
  for (int i = 1, np = pilecount(); i <= np; ++i) {
    const double py = d.RFP0[i] * wy, pz = d.RFP2[i] * wz;
    const double yy = d.RFY0[i] * wy, yz = d.RFY2[i] * wz;
    d.RFP1[i] = std::sqrt(py * py + pz * pz);
    d.RFY1[i] = std::sqrt(yy * yy + yz * yz);
  }
}

double reduction_positions() {
  double n = 0.0;
  for (int i = 1, np = pilecount(); i <= np; ++i) {
    const double g = std::trunc(PILEDAT.NOPILE[i]);
    if (g >= 1.0) n += g;
  }
  return n;
}

int coincident_piles(bool* coincident) {
  const int np = pilecount();
  for (int i = 1; i <= np; ++i)
    coincident[i] = false;
  const double d1 = OPTIONS.IRFAVD == 1 ? 0.0 : topdiameter(1);
  const int axes = OPTIONS.NDIM == 2 ? 1 : 2;
  for (int a = 0; a < axes; ++a) {
    if (!buildpositions(a == 0 ? ALONG_Y : ALONG_Z)) return 0;
    for (int k = 1; k <= POS.n; ++k)
      for (int l = k + 1; l <= POS.n; ++l) {
        const double D = pairdiameter(k, l, d1);
        if (!(D > 0.0)) continue;
        const double sa = (POS.along[k] - POS.along[l]) / D;
        const double st = (POS.across[k] - POS.across[l]) / D;
        if (pairfactor(sa, st, 1.0) == 0.0)
          coincident[POS.pile[k]] = coincident[POS.pile[l]] = true;
      }
  }
  int n = 0;
  for (int i = 1; i <= np; ++i)
    n += coincident[i] ? 1 : 0;
  return n;
}
