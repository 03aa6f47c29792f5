// Default and estimated soil parameters by strength and friction angle. The
// band limits and table values are single-precision constants of the
// engine widened to double; the comments give the original values.
#include "soil/soildefaults.h"

namespace {

// Reference strengths: c1 = 500 psf, c2 = 1000 psf, in psi or kPa.
constexpr double C1ENG = 3.472222328186035, C1SI = 23.94013023376465;
constexpr double C2ENG = 6.94444465637207, C2SI = 47.8802604675293;

// The band of c for reference strength c0: 1 below c0, 2 below 2 c0, 3
// below 4 c0, 4 below 8 c0, else 5.
int band(double c, double c0) {
  if (c < c0) return 1;
  if (c < 2 * c0) return 2;
  if (c < 4 * c0) return 3;
  if (c < 8 * c0) return 4;
  return 5;
}

// The degrees of an angle in radians, with the engine's full pi.
double degrees(double phi) {
  return phi * 180 / 3.141592653589793;
}

} // namespace

void E50CLAY(double c, double& e50, int units) {
  if (units != 1 && units != 2) {
    e50 = 0.0010000000474974513; // 0.001
    return;
  }
  // 0.02, 0.01, 0.005, 0.005, 0.004
  static constexpr double TAB[] = {0,
                                   0.019999999552965164,
                                   0.009999999776482582,
                                   0.004999999888241291,
                                   0.004999999888241291,
                                   0.004000000189989805};
  e50 = TAB[band(c, units == 1 ? C1ENG : C1SI)];
}

void E50STIFF(double c, double& e50, int units) {
  if (units != 1 && units != 2) return;
  // 0.011, 0.007, 0.005, 0.004 (the last band from 4 c2 on)
  static constexpr double TAB[] = {0,
                                   0.010999999940395355,
                                   0.007000000216066837,
                                   0.004999999888241291,
                                   0.004000000189989805,
                                   0.004000000189989805};
  e50 = TAB[band(c, units == 1 ? C2ENG : C2SI)];
}

void KCLAY(double c, double& k, int units, int loading) {
  if (units != 1 && units != 2) return;
  // pci, and kN/m3 as the pci values times 271.447 held as floats
  static constexpr double ENGS[] = {0, 250, 500, 1000, 2000, 2000};
  static constexpr double ENGC[] = {0, 100, 200, 400, 800, 800};
  static constexpr double SIS[] = {0, 67861.78125, 135723.5625, 271447.125, 542894.25, 542894.25};
  static constexpr double SIC[] = {0,           27144.7109375, 54289.421875, 108578.84375,
                                   217157.6875, 217157.6875};
  const int b = band(c, units == 1 ? C2ENG : C2SI);
  if (units == 1)
    k = loading == 1 ? ENGS[b] : ENGC[b];
  else
    k = loading == 1 ? SIS[b] : SIC[b];
}

void KSILT(double gamma, double c, double phi, double& k, int units, int loading) {
  if (units != 1 && units != 2) return;
  KCLAY(c, k, units, loading);
  const double d = degrees(phi);
  const int fb = d <= 30 ? 0 : d <= 36 ? 1 : 2;
  // Frictional part: +25, +90, +225 pci above the water table, +20, +60,
  // +125 below; SI: the same times 271.447, held as floats.
  static constexpr double ENGDRY[] = {25, 90, 225};
  static constexpr double ENGWET[] = {20, 60, 125};
  static constexpr double SIDRY[] = {6786.18017578125, 24430.240234375, 61075.6015625};
  static constexpr double SIWET[] = {5428.93994140625, 16286.830078125, 33930.8984375};
  if (units == 1)
    k += gamma > 0.04500000178813934 ? ENGDRY[fb] : ENGWET[fb]; // 0.045 pci
  else
    k += gamma > 12.225000381469727 ? SIDRY[fb] : SIWET[fb]; // 12.225 kN/m3
}

void KAPIFIT(double phi, double gamma, double& k, int units) {
  if (units != 1 && units != 2) return;
  const double d = degrees(phi);
  const double e = 27.64229965209961;
  const bool dry =
      units == 1 ? gamma > 0.04500000178813934 : gamma > 12.225000381469727; // 0.045, 12.225
  double v;
  if (dry) {
    if (d < e)
      v = 10.206787109375 * d / e;
    else if (d <= 45)
      v = (0.41679999232292175 * d - 8.125399589538574) * d - 83.66400146484375;
    else
      v = units == 1 ? 394.7129821777344 : 107143.7109375;
  } else {
    if (d < e)
      v = 10.20672607421875 * d / e;
    else if (d <= 45)
      v = ((0.016599999740719795 * d - 1.5526200532913208) * d + 58.42955017089844) * d -
          769.1835327148438;
    else
      v = units == 1 ? 228.76556396484375 : 62097.7578125;
  }
  if (units == 2 && d <= 45) v *= 271.4471435546875; // pci to kN/m3, as a float
  k = v;
}

void ESTK(double c, double phi, double gamma, double kin, double& kstat, double& kcyc, int units,
          int code, int& est, int& cycest) {
  kstat = kin;
  kcyc = kin;
  cycest = 0;
  if (kin > 0) {
    est = 0;
    return;
  }
  est = 1;
  switch (code) {
  case 2:
  case 10:
  case 14:
    KCLAY(c, kstat, units, 1);
    KCLAY(c, kcyc, units, 0);
    cycest = 1;
    break;
  case 4:
  case 8: KAPIFIT(phi, gamma, kstat, units); break;
  case 7:
    KSILT(gamma, c, phi, kstat, units, 1);
    KSILT(gamma, c, phi, kcyc, units, 0);
    cycest = 1;
    break;
  default: break;
  }
}

void ESTE50(double c, double e50in, double& e50out, int units, int code, int& est) {
  e50out = e50in;
  if (e50in > 0) {
    est = 0;
    return;
  }
  est = 1;
  E50SOIL(c, e50out, code, units);
}

void E50SOIL(double c, double& e50, int code, int units) {
  switch (code) {
  case 1:
  case 7:
  case 13:
  case 14: E50CLAY(c, e50, units); break;
  case 2:
  case 3:
  case 10: E50STIFF(c, e50, units); break;
  default: break;
  }
}
