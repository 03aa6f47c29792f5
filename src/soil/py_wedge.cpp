// The frictional resistance of sand by wedge and flow-around failure and the
// factor tables of the sand criteria (see py_wedge.h).
#include "soil/py_wedge.h"

#include <cmath>

// With pi / 4 - phi / 2 the complement of beta, Ka equals 1 / T, and the two resistance functions
// below reduce to these coefficients: pst = sigma (C1 d + C2 b) and psd = sigma b C3. For phi of
// 30 degrees, beta is 60 degrees, T = 3, Ka = 1/3, and C1, C2 and C3 come to about 1.91, 2.67 and
// 28.7.
PyWedge wedge_of(double phi, double pi) {
  PyWedge w;
  w.phi = phi;
  w.alpha = phi / 2;
  w.beta = pi / 4 + phi / 2;
  w.k0 = 0.4000000059604645; // 0.4 as a float
  const double tk = std::tan(pi / 4 - phi / 2);
  w.ka = tk * tk;
  const double tb = std::tan(w.beta), ta = std::tan(w.alpha), tp = std::tan(phi);
  w.t = tb * tb;
  w.c1 = tb * (w.t * ta + w.k0 * (tp * std::sin(w.beta) * (1 + 1 / std::cos(w.alpha)) - ta));
  w.c2 = w.t - w.ka;
  w.c3 = w.t * w.t * (w.t + w.k0 * tp) - w.ka;
  return w;
}

// The overburden belongs to the true depth while d may be another depth, so the two must not be
// merged. The divisor tan(beta - phi) is tan(pi / 4 - phi / 2), which stays above zero only while
// phi is below 90 degrees.
double wedge_pst(const PyWedge& w, double sigma, double b, double d) {
  const double tp = std::tan(w.phi), tb = std::tan(w.beta), ta = std::tan(w.alpha);
  const double sb = std::sin(w.beta), tbp = std::tan(w.beta - w.phi);
  return sigma * (w.k0 * d * tp * sb / (tbp * std::cos(w.alpha)) + tb / tbp * (b + d * tb * ta) +
                  w.k0 * d * tb * (tp * sb - ta) - w.ka * b);
}

double wedge_psd(const PyWedge& w, double sigma, double b) {
  // T is already a squared tangent, so t4 is tan^4 beta and its square below is tan^8 beta.
  const double tp = std::tan(w.phi), t4 = w.t * w.t;
  return sigma * b * (w.ka * (t4 * t4 - 1) + w.k0 * tp * t4);
}

void settle_sand_top(const PyLayer& a, const PyWedge& w, double b, double gam, double c, double x) {
  const double sigma = gam * x;
  // Both sides scale with sigma, so a positive unit weight does not move the transition: it lies
  // at x / b = (C3 - C2) / C1, about 13.6 widths for 30 degrees. With zero overburden both sides
  // are 0 and the strict test leads to EQDEPTH. The cohesion plays no part in this choice.
  if (wedge_pst(w, sigma, b, x) > wedge_psd(w, sigma, b))
    store_true_layer_depth(a);
  else
    EQDEPTH(a.pile, a.layer, a.prop, b, c, 0, gam, w.phi, w.alpha, w.beta, w.k0, w.ka, w.t, x, 0,
            SAND_XB);
}

// The step widens from 0.5 to 1 after slot 7, so a slot cannot be found by dividing by a fixed
// step. The factor tables below pair with these points by slot.
const PyXbPts SAND_XB = {0, 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
// 2.83 2.48 2.11 1.76 1.48 1.23 1.06 0.90 0.88 0.88
const PyXbPts SAND_A_STATIC = {0,
                               2.8299999237060547,
                               2.4800000190734863,
                               2.109999895095825,
                               1.7599999904632568,
                               1.4800000190734863,
                               1.2300000190734863,
                               1.059999942779541,
                               0.8999999761581421,
                               0.8799999952316284,
                               0.8799999952316284};
// 0.75 0.93 1.07 1.11 1.03 0.98 0.94 0.90 0.88 0.88
const PyXbPts SAND_A_CYCLIC = {0,
                               0.75,
                               0.9300000071525574,
                               1.0700000524520874,
                               1.1100000143051147,
                               1.0299999713897705,
                               0.9800000190734863,
                               0.9399999976158142,
                               0.8999999761581421,
                               0.8799999952316284,
                               0.8799999952316284};
// 2.14 1.83 1.54 1.27 1.05 0.86 0.71 0.53 0.50 0.50
const PyXbPts SAND_B_STATIC = {0,
                               2.140000104904175,
                               1.8300000429153442,
                               1.5399999618530273,
                               1.2699999809265137,
                               1.0499999523162842,
                               0.8600000143051147,
                               0.7099999785423279,
                               0.5299999713897705,
                               0.5,
                               0.5};
// 0.53 0.72 0.83 0.86 0.82 0.77 0.70 0.55 0.55 0.55
const PyXbPts SAND_B_CYCLIC = {0,
                               0.5299999713897705,
                               0.7200000286102295,
                               0.8299999833106995,
                               0.8600000143051147,
                               0.8199999928474426,
                               0.7699999809265137,
                               0.699999988079071,
                               0.550000011920929,
                               0.550000011920929,
                               0.550000011920929};
