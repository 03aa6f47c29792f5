// The stiff-clay p-y criteria: stiff clay with free water (soil code 2),
// whose curves rise as a square root and fall to a residual resistance by
// the depth coefficients As (static) and Ac (cyclic); stiff clay without
// free water (3), a quarter-power curve through half the ultimate
// resistance at y50, stretched by the number of cycles; and the same with
// an initial modulus k (10), capped by the line k z y. All three take an
// average strength near the surface. PYGEN calls them per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/pycrit.h"
#include "soil/pymult.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double C283 = 2.8299999237060547;    // 2.83 as a float
constexpr double C0055 = 0.054999999701976776; // 0.055
constexpr double C0411 = 0.41100001335144043;  // 0.411
constexpr double C0936 = 0.9359999895095825;   // 0.936
constexpr double C0418 = 0.4180000126361847;   // 0.418
constexpr double C1225 = 1.225000023841858;    // 1.225
constexpr double C41 = 4.099999904632568;      // 4.1
constexpr double C045 = 0.44999998807907104;   // 0.45
constexpr double C06 = 0.6000000238418579;     // 0.6
constexpr double C18 = 1.7999999523162842;     // 1.8
constexpr double C0085 = 0.08500000089406967;  // 0.085
constexpr double C0102 = 0.10199999809265137;  // 0.102
constexpr double C005 = 0.05000000074505806;   // 0.05
constexpr double C04 = 0.4000000059604645;     // 0.4
constexpr double C96 = 9.600000381469727;      // 9.6

// The E50 of a stiff clay: the input value, or the default by strength; in
// generic units no default exists and a value that is not positive ends the
// run (y50 would be 0 or negative).
bool stiff_e50(double x, double c, double& e50, int& status, const PyLayer& a) {
  e50 = SOILE50(x);
  if (e50 <= 0.0) E50STIFF(c, e50, OPTIONS.IUNITS);
  if (e50 > 0.0) return true;
  bad_soil_value(status, a, "E50", e50, "A VALUE ABOVE 0 (GENERIC UNITS HAVE NO DEFAULT)");
  return false;
}

// ---- Stiff clay with free water (code 2) ----------------------------------

struct Water {
  bool stat;
  double b, c, ca, gam, e50, k, x, z;
  double as, ac, es, pc, y50, yp; // yp = 4.1 Ac y50, the cyclic reference
};

void water_resistance(Water& s, int pile, int prop) {
  const double xz = PYWORDS.XGS[pile] + s.z;
  s.as = ASCOEF(pile, prop, xz);
  s.ac = ACCOEF(pile, prop, xz);
  s.es = s.k * s.z;
  s.pc = std::min(2 * s.ca * s.b + s.gam * s.b * s.x + C283 * s.ca * s.z, 11 * s.c * s.b);
  s.y50 = s.e50 * s.b;
  s.yp = C41 * s.ac * s.y50;
}

double water_curve(const Water& s, double y) {
  const double pc = s.pc, y50 = s.y50, as = s.as;
  if (!(pc > 0.0) || !(y50 > 0.0)) return 0.0; // no strength, or a pile cap of no width
  double p;
  if (s.stat) {
    const double ya = as * y50;
    if (y <= ya)
      p = 0.5 * pc * std::sqrt(y / y50);
    else if (y <= 6 * ya)
      p = 0.5 * pc * std::sqrt(y / y50) - C0055 * pc * std::pow(y / ya - 1, 1.25);
    else if (y <= 18 * ya)
      p = 0.5 * pc * std::sqrt(6 * as) - C0411 * pc - 0.0625 * pc * (y - 6 * ya) / y50;
    else
      p = 0.5 * pc * std::sqrt(6 * as) - C0411 * pc - 0.75 * as * pc;
  } else {
    const double yp = s.yp;
    if (y <= C06 * yp)
      p = s.ac * pc * (1 - std::pow(std::fabs((y - C045 * yp) / (C045 * yp)), 2.5));
    else if (y <= C18 * yp)
      p = C0936 * s.ac * pc - C0085 * pc * (y - C06 * yp) / y50;
    else
      p = C0936 * s.ac * pc - C0102 * pc * yp / y50;
  }
  return std::min(p, s.es * y);
}

// The residual factor of the resistance integral.
double water_residual(const Water& s) {
  return s.stat ? C1225 * std::sqrt(s.as) - C0411 - 0.75 * s.as : C0936 * s.ac - C0418 * s.as;
}

// Built-in print deflection m (1..17). Static: steps of 0.5 As y50 up to
// 6 As y50, then 10, 14, 18 and 26 As y50; cyclic: steps of 0.05 yp up to
// 0.6 yp, steps of 0.4 yp up to 1.8 yp, then 10 yp.
double water_builtin(const Water& s, int m) {
  if (s.stat) {
    const double ya = s.as * s.y50;
    if (m <= 13) return (m - 1) * 0.5 * ya;
    if (m <= 16) return (6 + 4 * (m - 13)) * ya;
    return 26 * ya;
  }
  if (m <= 13) return (m - 1) * C005 * s.yp;
  if (m <= 16) return 12 * C005 * s.yp + (m - 13) * C04 * s.yp;
  return 10 * s.yp;
}

void water_header(const Water& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',6X,'GAMMA',8X,'E50',/,15X,A2,13X,A2,"
      "5X,2(A3,'/',A2,'**2',2X),A3,'/',A2,'**3',/,9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)",
      {dep, caption_text(u.UDIM2), frc, dep, frc, dep, frc, dep, TOFT(s.x), TOMM(s.b),
       TOKIPS(PERFT2(s.c)), TOKIPS(PERFT2(s.ca)), TOKIPS(PERFT3(s.gam)), s.e50});
  write_formatted(LUNECH, "(9X,'AS =',F5.2,',',4X,'AC =',F5.2,',',4X,'EQ. DEPTH =',F8.2,1X,A2)",
                  {s.as, s.ac, TOFT(s.z), dep});
  write_formatted(LUNECH, "(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)", {len, frc, "/", len});
  write_list_directed(LUNPLT, {xnode});
}

// ---- Stiff clay without free water (codes 3 and 10) -------------------------

struct Dry {
  int code;
  bool stat;
  double b, c, ca, gam, e50, k, x, z;
  double pu, y50, stretch, yref; // stretch: the cyclic factor of y, 1 + 0.6 log10 N
  double kz, es0;                // the k line (code 10); the small-deflection modulus
};

void dry_resistance(Dry& s) {
  s.pu = std::min((s.gam * s.x + 3 * s.ca) * s.b + 0.5 * s.ca * s.z, 9 * s.c * s.b);
  s.y50 = 2.5 * s.e50 * s.b;
  s.stretch = 1.0;
  if (s.stat) {
    s.yref = 16 * s.y50;
  } else {
    double n = cycles_in_force();
    if (!(n > 0.0)) n = 1.0; // no cycles count as one: log10 has no value at 0
    s.stretch = 1 + C06 * std::log10(n);
    s.yref = (C96 * std::log10(n) + 16) * s.y50;
  }
  s.kz = s.k * s.z;
  s.es0 = s.code == 10 ? s.kz : 0.5 * s.pu * std::pow(s.y50 / CONST.EPS14, 0.75) / s.y50;
  if (!(s.y50 > 0.0)) s.es0 = 0.0; // a pile cap of no width
}

double dry_curve(const Dry& s, double y) {
  if (!(s.pu > 0.0) || !(s.y50 > 0.0)) return 0.0; // no strength, or a pile cap of no width
  double p;
  if (s.stat)
    p = y <= 16 * s.y50 ? 0.5 * s.pu * std::pow(y / s.y50, 0.25) : s.pu;
  else
    p = std::min(s.pu, 0.5 * s.pu * std::pow(y / (s.stretch * s.y50), 0.25));
  if (s.code == 10) p = std::min(p, s.kz * y);
  return p;
}

void dry_header(const Dry& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  write_list_directed(LUNPLT, {xnode});
  write_formatted(
      LUNECH,
      "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',6X,'GAMMA',7X,'E50',/,16X,A2,12X,A2,"
      "5X,2(A3,'/',A2,'**2',1X),A3,'/',A2,'**3',1X,/,10X,F10.2,5X,F10.3,3E10.2,E12.4)",
      {dep, caption_text(u.UDIM2), frc, dep, frc, dep, frc, dep, TOFT(s.x), TOMM(s.b),
       TOKIPS(PERFT2(s.c)), TOKIPS(PERFT2(s.ca)), TOKIPS(PERFT3(s.gam)), s.e50});
  write_formatted(LUNECH, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {TOFT(s.z), dep});
  write_formatted(LUNECH, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)", {len, frc, "/", len});
}

// Static loading counts one cycle: the running case's NCYCL reads 1.
void one_cycle_if_static(bool stat) {
  if (stat && cycles_in_force() != 1.0) store_one_cycle();
}

void stiffdry(int code, int prop, int layer, int& status, int pile, int rfpile, const double* Y,
              double* ES, const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, code, 2, true)) return;
  Dry s{};
  s.code = code;
  s.stat = RUNCTL.ISTAT == 1;
  PyAverage avg;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.c = SOILC(nd.X, status);
      if (status != 0) return;
      s.ca = layer_average(avg, a, nd, s.c, 1.0, status);
      if (status != 0) return;
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      if (!stiff_e50(nd.X, s.c, s.e50, status, a)) return;
      if (code == 10 && !clay_k(nd.X, s.c, s.k, status, a)) return;
      one_cycle_if_static(s.stat);
      s.b = nd.b;
      s.x = nd.x;
      if (equivalent_depth_needed(a, k)) {
        static constexpr PyXbPts NOXB{};
        if ((s.gam * s.b + 0.5 * s.ca) * s.x + 3 * s.ca * s.b > 9 * s.c * s.b)
          store_true_layer_depth(a);
        else
          EQDEPTH(pile, layer, prop, s.b, s.c, s.ca, s.gam, 0, 0, 0, 0, 0, 0, s.x, 0, NOXB);
      }
      s.z = resistance_depth(a, nd);
      dry_resistance(s);
      keep_node(a, nd, s);
    }
    add_integral_term(a, nd, s.pu);
    if (a.print) dry_header(s, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, m <= 17 ? CLAY_FRACTIONS[m] * s.yref : 0.0, Y);
      const double p = dry_curve(s, y);
      store_node_springs(a, nd, y, p, y < CONST.EPS14, s.es0, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, p, "(1P,2(1X,G15.8))");
    }
  }
}

} // namespace

void PYSCFW(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 2, 2, true)) return;
  Water s{};
  s.stat = RUNCTL.ISTAT == 1;
  PyAverage avg;
  double pcprev = 0.0; // pc of the node treated just before in this call
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.c = SOILC(nd.X, status);
      if (status != 0) return;
      s.ca = layer_average(avg, a, nd, s.c, 1.0, status);
      if (status != 0) return;
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      if (!stiff_e50(nd.X, s.c, s.e50, status, a)) return;
      if (!clay_k(nd.X, s.c, s.k, status, a)) return;
      s.b = nd.b;
      s.x = nd.x;
      if (equivalent_depth_needed(a, k)) {
        static constexpr PyXbPts NOXB{};
        if ((s.gam * s.b + C283 * s.ca) * s.x + 2 * s.ca * s.b > 11 * s.c * s.b)
          store_true_layer_depth(a);
        else
          EQDEPTH(pile, layer, prop, s.b, s.c, s.ca, s.gam, 0, 0, 0, 0, 0, 0, s.x, 0, NOXB);
      }
      s.z = resistance_depth(a, nd);
      water_resistance(s, pile, prop);
      keep_node(a, nd, s);
    }
    // The resistance integral: a trapezoid of pc times the residual factor.
    if (!(k == a.first && layer > 1)) a.integral += a.h * 0.5 * (pcprev + s.pc) * water_residual(s);
    PYWORDS.PUINT[pile][layer] = a.integral;
    pcprev = s.pc;
    if (a.print) water_header(s, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, m <= 17 ? water_builtin(s, m) : 0.0, Y);
      const bool small = y < CONST.EPS14;
      const double p = small ? s.es * y : water_curve(s, y);
      store_node_springs(a, nd, y, p, small, s.es, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, p, "(1P,2(1X,G15.8))");
    }
  }
}

void PYSCNFW(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P) {
  stiffdry(3, prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
}

void PYSCNFWK(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P) {
  stiffdry(10, prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
}
