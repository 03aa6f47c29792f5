// PYMULT and EQDEPTH: the reduction factors along depth of a pile and the
// equivalent depth of a layer top in layered soil (see pymult.h).
#include "soil/pymult.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/py_wedge.h"
#include "soil/soillook.h"

#include <algorithm>
#include <cmath>

void PYMULT(int pile, int& set, double x, double& pm, double& ym) {
  pm = 1.0;
  ym = 1.0;
  set = PILEDAT.RFLSET[pile];
  const RfltabRec& t = RFLTAB;
  if (set < 1 || set > t.NRFSET || set > MXRFS) return;
  const int n = std::min(t.RFSNPT[set], MXRFP);
  if (n < 1) return;
  const double* d = t.RFDEP[set];
  if (x < d[1] || x > d[n]) return;
  if (x == d[1]) {
    pm = t.RFPF[set][1];
    ym = t.RFYF[set][1];
    return;
  }
  if (x == d[n]) {
    pm = t.RFPF[set][n];
    ym = t.RFYF[set][n];
    return;
  }
  for (int k = 2; k <= n; ++k) {
    if (x > d[k]) continue;
    const double span = d[k] - d[k - 1];
    if (!(span > 0.0)) { // two points at one depth: the deeper one's factors
      pm = t.RFPF[set][k];
      ym = t.RFYF[set][k];
      return;
    }
    const double f = (x - d[k - 1]) / span;
    pm = t.RFPF[set][k - 1] + f * (t.RFPF[set][k] - t.RFPF[set][k - 1]);
    ym = t.RFYF[set][k - 1] + f * (t.RFYF[set][k] - t.RFYF[set][k - 1]);
    return;
  }
}

namespace {

constexpr double CYC = 0.7200000286102295; // 0.72 as a float

// The depth below the ground surface of the top of layer L of pile.
double truetop(int pile, int layer) {
  return SOILLAY.LTOP[layer] - PILEDAT.XHEAD[pile] - PILEDAT.GROUND[pile];
}

// Closed-form branches: the integral (aI xr + B) xr down to the transition
// depth xr, the quadratic aq z^2 + B z above it, the deep resistance D per
// unit depth below it.
double closedform(double s, double xr, double bq, double ai, double aq, double d, double fac) {
  const double ixr = (ai * xr + bq) * xr * fac;
  if (s > ixr) return xr + (s - ixr) / (d * fac);
  return (std::sqrt(bq * bq + 4 * aq * s) - bq) / (2 * aq);
}

// Stiff clay with free water: 40 steps of the resistance integral down to
// the transition depth zt, then the deep resistance 11 c F b.
double stiffwater(int pile, int prop, double s, double b, double c, double ca, double gam) {
  constexpr double C283 = 2.8299999237060547; // 2.83 as a float
  const bool stat = RUNCTL.ISTAT == 1;
  const double zt = (11 * c - 2 * ca) * b / (gam * b + C283 * ca);
  const double dz = zt / 40;
  double sum = 0.0, f = 0.0;
  for (int j = 1; j <= 40; ++j) {
    const double z = j * dz;
    const double xx = PYWORDS.XGS[pile] + z;
    const double as = ASCOEF(pile, prop, xx);
    const double ac = ACCOEF(pile, prop, xx);
    f = stat ? 1.225000023841858 * std::sqrt(as) - 0.41100001335144043 - 0.75 * as // 1.225, 0.411
             : 0.9359999895095825 * ac - 0.4180000126361847 * as;                  // 0.936, 0.418
    const double next = sum + dz * f * ((gam * b + C283 * ca) * z + 2 * ca * b);
    if (next > s) return z - dz * (next - s) / (next - sum);
    sum = next;
  }
  return zt + (s - sum) / (11 * c * f * b);
}

// Sand, silt and API sand: 50 steps of the resistance integral down to the
// transition depth, then the deep resistance D (x the depth of the layer's
// first node below the ground, as the caller passes it).
double sandlike(int code, int pile, int prop, double s, double b, double c, double gam, double phi,
                double alpha, double beta, double k0, double ka, double t, double x,
                const PyXbPts& xb) {
  constexpr double A09 = 0.8999999761581421;  // 0.9 as a float
  constexpr double A08 = 0.800000011920929;   // 0.8 as a float
  constexpr double A088 = 0.8799999952316284; // 0.88 as a float
  const bool stat = RUNCTL.ISTAT == 1;
  const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi);
  const double sb = std::sin(beta), ca = std::cos(alpha), tbp = std::tan(beta - phi);
  const double c1 = tb * (t * ta + k0 * (tp * sb * (1 + 1 / ca) - ta));
  const double c2 = t - ka;
  const double c3 = t * t * (t + k0 * tp) - ka;
  const double zt = (c3 - c2) * b / c1;
  const double dz = zt / 50;
  double sum = 0.0;
  for (int j = 1; j <= 50; ++j) {
    const double z = j * dz;
    double step;
    if (code == 8) {
      const double a = stat ? std::max(A09, 3 - A08 * z / b) : A09;
      step = a * gam * (c1 * z * z + c2 * b * z);
    } else {
      const double a =
          COEFXB(pile, prop, PYWORDS.XGS[pile] + z, stat ? SAND_A_STATIC : SAND_A_CYCLIC, xb);
      if (code == 4)
        step = a * gam * z *
               (k0 * z * tp * sb / (tbp * ca) + tb / tbp * (b + z * tb * ta) +
                k0 * z * tb * (tp * sb - ta) - ka * b);
      else
        step = a * gam * (c1 * z * z + c2 * b * z) + gam * b * z + c * (3 * b + 0.5 * z);
    }
    const double next = sum + step * dz;
    if (next > s) return z - dz * (next - s) / (next - sum);
    sum = next;
  }
  double d = A088 * c3 * gam * b * x;
  if (code == 7) d += 9 * c * b;
  return zt + (s - sum) / d;
}

} // namespace

void EQDEPTH(int pile, int layer, int prop, double b, double c, double ca, double gam, double phi,
             double alpha, double beta, double k0, double ka, double t, double x, double j,
             const PyXbPts& xb) {
  double s = 0.0;
  for (int l = 1; l < layer; ++l)
    s += PYWORDS.PUINT[pile][l];
  const int code = SOILLAY.LCODE[layer];
  const double fac = RUNCTL.ISTAT == 0 ? CYC : 1.0;
  double z;
  switch (code) {
  case 5:
  case 6:
  case 9:
  case 11:
  case 12: return; // criteria without an equivalent depth
  case 13:
  case 14:
    z = closedform(s, 6 * c * b / (j * c + gam * b), 3 * c * b, j * b * gam + 0.25 * c,
                   0.25 * c + 0.5 * gam * b, 9 * c * b, fac);
    break;
  case 3:
  case 10: {
    const double a = 0.25 * c + 0.5 * gam * b;
    z = closedform(s, (9 * c - 3 * ca) * b / (0.5 * c + gam * b), 3 * c * b, a, a, 9 * c * b, 1.0);
    break;
  }
  case 2: z = stiffwater(pile, prop, s, b, c, ca, gam); break;
  case 4:
  case 7:
  case 8: z = sandlike(code, pile, prop, s, b, c, gam, phi, alpha, beta, k0, ka, t, x, xb); break;
  default: { // 1, and any code that the soft-clay criterion serves
    const double a = 0.25 * c + 0.5 * gam * b;
    z = closedform(s, 6 * c * b / (0.5 * c + gam * b), 3 * c * b, a, a, 9 * c * b, fac);
    break;
  }
  }
  // A zero width, strength or coefficient leaves the formulas without a
  // value: the layer then starts at its true depth.
  if (!(b > 0.0) || !std::isfinite(z)) z = truetop(pile, layer);
  PYWORDS.EQDTOP[pile][layer] = z;
}
