// SIDETIP: unit side friction by the alpha method (clays), 0.8 sigma'v
// tan(phi - 5 deg) for driven piles and the beta method for drilled shafts
// (sands), 0.1 qu in rock; unit tip resistance 9 c in clay and rock,
// sigma'v Nq (driven) or fixed values by phi (drilled) in sand. The rules of
// the generated load-settlement curve, evaluated at one X.
#include "soil/sidetip.h"

#include "records/input.h"
#include "records/soil.h"
#include "soil/soillook.h"
#include "soil/tzshapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TINY = 1.000000013351432e-10; // 1e-10 as a float

bool clayside(int code) {
  switch (code) {
  case 1:
  case 2:
  case 3:
  case 10:
  case 11:
  case 13:
  case 14: return true;
  default: return false;
  }
}

// Bearing factor Nq of a sand, linear between 20, 25, 30, 35 and 40
// degrees with 8, 12, 20, 40 and 50.
double bearing(double d) {
  if (d <= 20) return 8;
  if (d <= 25) return 8 + (d - 20) * 4 / 5;
  if (d <= 30) return 12 + (d - 25) * 8 / 5;
  if (d <= 35) return 20 + (d - 30) * 20 / 5;
  if (d <= 40) return 40 + (d - 35) * 10 / 5;
  return 50;
}

} // namespace

void SIDETIP(int code, double x, int& sflag, double& sdriven, double& sdrilled, int& tflag,
             double& tdriven, double& tdrilled, int& status) {
  if (status != 0) return;
  const int units = OPTIONS.IUNITS;
  double z = x - SOILLAY.LTOP[1];
  double gamma = 0.0;

  // Side friction.
  const double f = SOILFMX(x, status);
  if (status != 0) return;
  sdriven = 0.0;
  sdrilled = 0.0;
  if (f >= TINY) {
    sflag = 0;
  } else {
    sflag = 1;
    gamma = SOILGAVG(x, status);
    if (status != 0) return;
    const double phi = SOILPHI(x, status);
    if (status != 0) return;
    if (z < TINY) z = 1.0;
    const double c = SOILC(x, status);
    if (status != 0) return;
    // A zero unit weight or depth gives no ratio (0/0); the floor stands.
    double ratio = c / (z * gamma);
    if (!(ratio >= TINY)) ratio = TINY;
    double alpha = ratio > 1 ? 0.5 / std::pow(ratio, 0.25) : 0.5 / std::sqrt(ratio);
    if (alpha < 0.5 && ((units == 1 && c < 3.4700000286102295) || (units == 2 && c < 24)))
      alpha = 1.0; // below 3.47 psi (a float) or 24 kPa
    const double sand = 0.800000011920929 * gamma * z * std::tan(phi - 0.08699999749660492);
    double zft = 0.0;
    if (units == 1) zft = z / 12;
    if (units == 2) zft = z / 0.30480000376701355; // 0.3048 as a float
    const double beta =
        std::max(0.25, std::min(1.2000000476837158,
                                1.5 - 0.13500000536441803 *
                                          std::sqrt(std::max(1.0000000116860974e-07, zft))));
    if (clayside(code)) {
      sdriven = alpha * c;
      sdrilled = 0.550000011920929 * c; // 0.55 c
    } else if (code == 6 || code == 9) {
      sdriven = 0.10000000149011612 * c; // 0.1 qu
      sdrilled = sdriven;
    } else if (code == 4 || code == 8) {
      // The driven pile's t-z shape of a sand raises an estimate that is not
      // positive (a friction angle below 5 degrees) to its floor: the value
      // the analysis works with.
      sdriven = driven_sand_tmax(sand);
      sdrilled = beta * gamma * z;
    } else if (code == 7) {
      sdriven = driven_sand_tmax(sand + alpha * c);
      sdrilled = 0.550000011920929 * c + beta * gamma * z;
    } else if (code == 5 || code == 12) {
      sdriven = f;
      sdrilled = f;
    }
  }

  // Tip resistance.
  tflag = 0;
  tdriven = 0.0;
  tdrilled = 0.0;
  const double q = SOILQMX(x, status);
  if (status != 0) return;
  if (q >= TINY) return;
  const double c = SOILC(x, status);
  if (status != 0) return;
  const double phi = SOILPHI(x, status);
  if (status != 0) return;
  int tcode = code;
  if (c > 0.10000000149011612 && phi < 9.999999747378752e-05) tcode = 3; // 0.1, 0.0001
  switch (tcode) {
  case 1:
  case 2:
  case 3:
  case 10:
  case 13:
  case 14:
  case 5:
  case 6:
  case 9:
  case 11:
    tdriven = 9 * c;
    tdrilled = tdriven;
    break;
  case 4:
  case 7:
  case 8: {
    const double d = phi * 57.29600143432617; // 57.296 as a float
    gamma = SOILGAVG(x, status);
    if (status != 0) return;
    tdriven = gamma * z * bearing(d);
    if (phi < 0.5235999822616577) // 30 degrees as a float
      tdrilled = 0.10000000149011612;
    else if (units == 1)
      tdrilled = phi < 0.628000020980835 ? 222.1999969482422 : 555.5599975585938;
    else if (units == 2)
      tdrilled = phi < 0.628000020980835 ? 1530.0 : 3830.0;
    else
      tdrilled = tdriven;
    if (tcode == 7) {
      tdriven += 9 * c;
      tdrilled += 9 * c;
    }
    break;
  }
  default: break;
  }
  tflag = 1;
}
