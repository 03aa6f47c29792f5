// The unit t-z shapes and the q-w shape of the pile tip. The normalised
// tables are those of the drilled-shaft curves of Reese and O'Neill, the API
// RP 2A clay t-z curve and the driven-pile curves of the load-transfer
// method; every decimal below is a single-precision constant widened to
// double, as the curves have always been evaluated.
#include "soil/tzshapes.h"

#include "records/curves.h"
#include "records/input.h"

#include <cmath>

namespace {

using Table = double[NTZPT + 1];

// Normalised movements (z / d) and resistances (t / tmax), slot 1 the origin.
constexpr Table DSZ = {0,
                       0,
                       0.0010000000474974513, // 0.001
                       0.0020000000949949026, // 0.002
                       0.003000000026077032,  // 0.003
                       0.004999999888241291,  // 0.005
                       0.006000000052154064,  // 0.006
                       0.00800000037997961,   // 0.008
                       0.012000000104308128,  // 0.012
                       0.01600000075995922,   // 0.016
                       0.10000000149011612};  // 0.1
constexpr Table DSSANDT = {0,
                           0,
                           0.33500000834465027, // 0.335
                           0.5799999833106995,  // 0.58
                           0.7200000286102295,  // 0.72
                           0.8600000143051147,  // 0.86
                           0.9100000262260437,  // 0.91
                           0.949999988079071,   // 0.95
                           0.9649999737739563,  // 0.965
                           0.9599999785423279,  // 0.96
                           0.949999988079071};  // 0.95
// Read against the same DSZ movements as the sand table, but the peak of 0.955 comes earlier, in
// slot 7 at z = 0.008 d, and the loss after it is larger.
constexpr Table DSCLAYT = {0,
                           0,
                           0.5099999904632568,  // 0.51
                           0.7200000286102295,  // 0.72
                           0.8999999761581421,  // 0.9
                           0.925000011920929,   // 0.925
                           0.9449999928474426,  // 0.945
                           0.9549999833106995,  // 0.955
                           0.925000011920929,   // 0.925
                           0.8999999761581421,  // 0.9
                           0.8349999785423279}; // 0.835
constexpr Table APIZ = {0,
                        0,
                        0.0015999999595806003, // 0.0016
                        0.003100000089034438,  // 0.0031
                        0.00570000009611249,   // 0.0057
                        0.00800000037997961,   // 0.008
                        0.009999999776482582,  // 0.01
                        0.019999999552965164,  // 0.02
                        0.029999999329447746,  // 0.03
                        0.05000000074505806,   // 0.05
                        0.10000000149011612};  // 0.1
// Slots 8 to 10 repeat one residual value, so from 0.02 d to the end of the table at 0.1 d the
// resistance stays at 0.8 tmax.
constexpr Table APIT = {0,
                        0,
                        0.30000001192092896, // 0.3
                        0.5,
                        0.75,
                        0.8999999761581421, // 0.9
                        1.0,
                        0.800000011920929, // 0.8
                        0.800000011920929,
                        0.800000011920929,
                        0.800000011920929};
// Serves both movement tables that follow, so slot j of DPCLAYZIN and slot j of DPCLAYZM have to
// stand for the same physical movement.
constexpr Table DPCLAYT = {0,
                           0,
                           0.18000000715255737, // 0.18
                           0.3799999952316284,  // 0.38
                           0.7900000214576721,  // 0.79
                           0.9700000286102295,  // 0.97
                           1.0,
                           0.9700000286102295, // 0.97
                           0.9300000071525574, // 0.93
                           0.9300000071525574,
                           0.9300000071525574};
// Absolute movements in inches, not ratios to a diameter.
constexpr Table DPCLAYZIN = {0,
                             0,
                             0.009999999776482582, // 0.01 in
                             0.019999999552965164, // 0.02
                             0.03999999910593033,  // 0.04
                             0.05999999865889549,  // 0.06
                             0.07999999821186066,  // 0.08
                             0.11999999731779099,  // 0.12
                             0.1599999964237213,   // 0.16
                             0.5,
                             10.0};
// The inch table times 0.0254, slot by slot: 0.08 in becomes 0.002032 m. The values are stored
// rather than computed from INCH, so a change to the inch table has to be repeated here.
constexpr Table DPCLAYZM = {0,
                            0,
                            0.00025400001322850585, // 0.000254 m
                            0.0005080000264570117,  // 0.000508
                            0.0010160000529140234,  // 0.001016
                            0.0015239999629557133,  // 0.001524
                            0.002032000105828047,   // 0.002032
                            0.0030479999259114265,  // 0.003048
                            0.004064000211656094,   // 0.004064
                            0.01269999984651804,    // 0.0127
                            0.2540000081062317};    // 0.254
// Kept in inches for both unit systems, because the modulus of the hyperbola is per inch; TZDPSAND
// converts the movements only after evaluating the curve.
constexpr Table DPSANDZ = {0,
                           0,
                           0.009999999776482582, // 0.01 in
                           0.019999999552965164, // 0.02
                           0.03999999910593033,  // 0.04
                           0.05999999865889549,  // 0.06
                           0.07999999821186066,  // 0.08
                           0.11999999731779099,  // 0.12
                           0.1599999964237213,   // 0.16
                           0.5,
                           2.5};

constexpr double INCH = 0.02539999969303608; // 0.0254 m per inch, as a float
constexpr double PSFKPA = 20.8799991607666;  // 20.88 psf per kPa, as a float
// Rise per degree on the ramps of sandmodulus. Three degrees give 3999.9, so a three-degree ramp
// ends 0.1 below the plateau that follows it.
constexpr double SLOPE = 1333.300048828125;  // 1333.3 as a float

// z = d zr(j), t = tmax tr(j) for j = 1..10.
void scaled(int k, double d, double* t, double* z, double tm, const Table& zr, const Table& tr) {
  // Slot 0 of the tables is padding that lets j match the 1-based slots of the column, so it is
  // never copied.
  for (int j = 1; j <= NTZPT; ++j) {
    z[TZAT(k, j)] = d * zr[j];
    t[TZAT(k, j)] = tm * tr[j];
  }
}

// Initial modulus of the sand hyperbola (psf per inch) by the friction
// angle in degrees; a band edge takes the lower band's value.
double sandmodulus(double phi) {
  // The tests run upwards and the first match returns, so each line relies on the ones before it
  // for its lower bound. For phi = 30 the second line applies: 6000 + 1333.3 * 2 = 8666.6.
  if (phi <= 28) return 6000.0;
  if (phi <= 31) return 6000.0 + SLOPE * (phi - 28);
  if (phi <= 32) return 10000.0;
  if (phi <= 34) return 10000.0 + SLOPE * (phi - 32);
  if (phi <= 35) return 14000.0;
  if (phi <= 38) return 14000.0 + SLOPE * (phi - 35);
  return 18000.0;
}

// Shares no code with claytip. A code found in neither list makes tip_curve_shape return its
// default movements with zero resistance, so a new soil code has to be added to one of the two.
bool sandtip(int code) {
  switch (code) {
  case 4:
  case 7:
  case 8:
  case 9:
  case 11:
  case 12: return true;
  default: return false;
  }
}

bool claytip(int code) {
  switch (code) {
  case 1:
  case 2:
  case 3:
  case 5:
  case 6:
  case 10:
  case 13:
  case 14: return true;
  default: return false;
  }
}

// Default tip movements in inches.
constexpr Table QWDEF = {0,
                         0,
                         9.999999747378752e-05, // 1e-4
                         0.004999999888241291,  // 0.005
                         0.009999999776482582,  // 0.01
                         0.05000000074505806,   // 0.05
                         0.10000000149011612,   // 0.1
                         0.20000000298023224,   // 0.2
                         0.4000000059604645,    // 0.4
                         0.800000011920929,     // 0.8
                         5.0};
// Drilled shafts: w / d1 and q / qtip.
constexpr Table DSWD = {0,
                        0,
                        0.004999999888241291, // 0.005
                        0.009999999776482582, // 0.01
                        0.014999999664723873, // 0.015
                        0.02500000037252903,  // 0.025
                        0.029999999329447746, // 0.03
                        0.03999999910593033,  // 0.04
                        0.05000000074505806,  // 0.05
                        0.07000000029802322,  // 0.07
                        0.10000000149011612}; // 0.1
// The ratio passes 1 at w = 0.05 d1 and reaches 1.46 at 0.1 d1, so qtip is a reference resistance
// here and not an upper limit.
constexpr Table DSSANDQ = {0,
                           0,
                           0.17499999701976776, // 0.175
                           0.3449999988079071,  // 0.345
                           0.48500001430511475, // 0.485
                           0.6499999761581421,  // 0.65
                           0.7300000190734863,  // 0.73
                           0.8799999952316284,  // 0.88
                           1.0149999856948853,  // 1.015
                           1.1950000524520874,  // 1.195
                           1.4600000381469727}; // 1.46
// Paired with DSWD like the sand table, but it levels off just under qtip, at 0.99, instead of
// passing it.
constexpr Table DSCLAYQ = {0,
                           0,
                           0.39500001072883606, // 0.395
                           0.5600000023841858,  // 0.56
                           0.699999988079071,   // 0.7
                           0.8650000095367432,  // 0.865
                           0.8999999761581421,  // 0.9
                           0.949999988079071,   // 0.95
                           0.9700000286102295,  // 0.97
                           0.9800000190734863,  // 0.98
                           0.9900000095367432}; // 0.99
// Driven pile in the user-curve clay (code 5): w / d1 and q / qtip.
constexpr Table DP5WD = {0,
                         0,
                         0.0020000000949949026, // 0.002
                         0.013000000268220901,  // 0.013
                         0.041999999433755875,  // 0.042
                         0.0729999989271164,    // 0.073
                         0.10000000149011612,   // 0.1
                         0.11999999731779099,   // 0.12
                         0.15000000596046448,   // 0.15
                         0.18000000715255737,   // 0.18
                         0.20000000298023224};  // 0.2
// Full resistance is reached in slot 6, at w = 0.1 d1, and is held through the remaining slots.
constexpr Table DP5Q = {0, 0, 0.25, 0.5, 0.75, 0.8999999761581421, 1, 1, 1, 1, 1};

} // namespace

void TZDSSAND(int k, double d, double* t, double* z, const double* tmax) {
  scaled(k, d, t, z, tmax[k], DSZ, DSSANDT);
}

void TZDSCLAY(int k, double d, double* t, double* z, const double* tmax) {
  scaled(k, d, t, z, tmax[k], DSZ, DSCLAYT);
}

void TZDPAPI(int k, double d, double* t, double* z, const double* tmax) {
  scaled(k, d, t, z, tmax[k], APIZ, APIT);
}

void TZDPCLAY(int k, double* t, double* z, const double* tmax) {
  // A diameter of 1.0 makes scaled copy the movements unchanged, since these tables already hold
  // lengths. Any unit system other than 1 gets the metre table.
  scaled(k, 1.0, t, z, tmax[k], OPTIONS.IUNITS == 1 ? DPCLAYZIN : DPCLAYZM, DPCLAYT);
}

double driven_sand_tmax(double tmax) {
  // This replaces only values at or below the threshold and is not a clamp to 0.001: 0.0005 is
  // returned as it is. A zero would otherwise be a divisor in TZDPSAND, and a negative value could
  // cancel the modulus term there.
  return tmax <= 1.0000000036274937e-15 ? 0.0010000000474974513 : tmax; // 1e-15, 0.001
}

void TZDPSAND(int k, double* t, double* z, double* tmax, const double* phi) {
  // Written back before any use, so the caller's list and the curve agree on the same maximum.
  tmax[k] = driven_sand_tmax(tmax[k]);
  const double e = sandmodulus(phi[k]);
  t[TZAT(k, 1)] = 0.0;
  z[TZAT(k, 1)] = 0.0;
  if (OPTIONS.IUNITS == 1) {
    // t = z / (z / tmax + 144 / E): tmax in psi, E in psf per inch.
    for (int j = 2; j <= NTZPT; ++j) {
      const double zj = DPSANDZ[j];
      z[TZAT(k, j)] = zj;
      // The factor 144 turns the modulus from psf to psi. With tmax = 10 and phi = 28, E is 6000
      // and 144 / E is 0.024, so z = 0.04 gives 0.04 / 0.028 = 1.43 psi and z = 2.5 gives 9.12
      // psi. The curve approaches tmax without reaching it.
      t[TZAT(k, j)] = zj / (zj / tmax[k] + 144 / e);
    }
    return;
  }
  // The same hyperbola in psf with z in inches, brought back to kPa and
  // metres.
  tmax[k] = tmax[k] * PSFKPA;
  // During this loop tmax[k] in the caller's list holds psf, not kPa; the division after the loop
  // brings it back.
  for (int j = 2; j <= NTZPT; ++j) {
    const double zj = DPSANDZ[j];
    // No factor 144 here, as tmax and the modulus are both in psf. For 10 kPa (208.8 psf), E =
    // 6000 and zj = 0.04, the quotient is about 111.7 psf, or 5.35 kPa.
    t[TZAT(k, j)] = zj / (zj / tmax[k] + 1 / e) / PSFKPA;
    z[TZAT(k, j)] = zj * INCH;
  }
  tmax[k] = tmax[k] / PSFKPA;
}

void tip_curve_shape(int code, int ptype, double qtip, double d1, double dn, double e50,
                     double phlast, int units, double* w, double* q) {
  // Applies to the default movements only; the normalised curves and the clay parabola take their
  // length unit from d1 or dn.
  const double scale = units == 2 ? INCH : 1.0;
  // Fills the whole curve first, so every early exit below leaves defined values. The driven sand
  // branch also reads these movements as its input.
  for (int j = 1; j <= NTZPT; ++j) {
    w[j] = QWDEF[j] * scale;
    q[j] = 0.0;
  }
  // Overwrites all ten slots, default movements included.
  const auto normalised = [&](const Table& wd, const Table& qr) {
    for (int j = 1; j <= NTZPT; ++j) {
      w[j] = d1 * wd[j];
      q[j] = qtip * qr[j];
    }
  };
  if (sandtip(code)) {
    if (ptype == 1) {
      // The order of the two tests matters: an angle of 30 passes both and the later one must win,
      // giving 0.5. Above 38 neither applies and 0.25 stays.
      double e = 0.25;
      if (phlast <= 38) e = 0.3330000042915344; // 0.333 as a float
      if (phlast <= 31) e = 0.5;
      // The movement at which q equals qtip. There is no cap beyond it: with d1 = 20 in and e =
      // 0.5, wref is 1 in, so w = 0.4 gives 0.63 qtip and w = 5 gives 2.24 qtip.
      const double wref = 0.05000000074505806 * d1; // 0.05 d1
      for (int j = 2; j <= NTZPT; ++j)
        q[j] = qtip * std::pow(w[j] / wref, e);
    } else if (ptype == 2) {
      normalised(DSWD, DSSANDQ);
    }
    return;
  }
  if (!claytip(code)) return;
  if (ptype == 2) {
    normalised(DSWD, DSCLAYQ);
  } else if (ptype == 1 && code == 5) {
    // Has to be tested before the general driven case, which would otherwise take code 5 as well.
    normalised(DP5WD, DP5Q);
  } else if (ptype == 1) {
    // With dn = 20 and e50 = 0.01, wmax is 1.6 and slots 1 to 9 step by 0.2 from 0 to 1.6. Slot 3
    // is then w = 0.4 with q = qtip sqrt(0.25) = 0.5 qtip.
    const double wmax = 8 * dn * e50;
    for (int j = 1; j <= 9; ++j)
      w[j] = wmax * (j - 1) / 8;
    // A far point at ten times wmax, which with slot 9 forms the flat end of the curve at qtip.
    w[10] = wmax * 10;
    for (int j = 2; j <= 8; ++j)
      q[j] = qtip * std::sqrt(w[j] / wmax);
    q[9] = qtip;
    q[10] = qtip;
  }
}
