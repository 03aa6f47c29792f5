// The sand p-y criterion (soil code 4): the ultimate resistance of a wedge
// near the surface and of flow around the pile at depth, scaled by the
// empirical factors A and B by depth over width, and a four-part curve: the
// initial line k z y, a parabola, a straight line to A ps at 3b/80 and the
// constant ultimate resistance beyond. PYGEN calls it per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/py_wedge.h"
#include "soil/pycrit.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double F12 = 1.2000000476837158; // 1.2 as a float

// The values of one node: inputs first, then the curve they give.
struct Sand {
  bool stat;
  double b, gam, x, z;
  PyWedge w;
  double es; // initial modulus k z
  // Resistances and the curve.
  double pst, psd, a, bf;     // wedge and flow-around resistance at z, A and B
  double pu, pm, yu, ym;      // ultimate and intermediate points
  double m = 0, n = 0, c = 0; // line slope, parabola exponent and factor
  double yk;                  // where the initial line meets the parabola
  bool none;                  // no frictional resistance at all
};

// Where the initial line es y meets the parabola c y^(1/n): (c / es)^(n /
// (n - 1)); with n = 1 both are lines and the smaller slope holds from 0.
double meeting(double c, double es, double n) {
  if (n == 1.0) return c < es ? 0.0 : std::numeric_limits<double>::infinity();
  return std::pow(c / es, n / (n - 1));
}

// The resistances and the curve parameters of a node whose z, b, gamma,
// wedge and es are known. Where z is 0 the parabola keeps the previous
// node's parameters and the initial line reaches to 2b.
void resistance(Sand& s, int pile, int prop) {
  const double sigma = s.gam * s.x;
  s.pst = wedge_pst(s.w, sigma, s.b, s.z);
  s.psd = wedge_psd(s.w, sigma, s.b);
  const double ps = std::min(s.pst, s.psd);
  const double xz = PYWORDS.XGS[pile] + s.z;
  s.a = COEFXB(pile, prop, xz, s.stat ? SAND_A_STATIC : SAND_A_CYCLIC, SAND_XB);
  s.bf = COEFXB(pile, prop, xz, s.stat ? SAND_B_STATIC : SAND_B_CYCLIC, SAND_XB);
  s.pu = s.a * ps;
  s.yu = 3 * s.b / 80;
  s.pm = s.bf * ps;
  s.ym = s.b / 60;
  // A friction angle of 0 (or no overburden, or no width) leaves no
  // resistance: the curve is 0 rather than the 0/0 of its parameters.
  s.none = !(s.pm > 0.0) || !(s.b > 0.0);
  if (s.none || !(s.z > 0.0)) {
    s.yk = 2 * s.b;
    return;
  }
  s.m = (s.pu - s.pm) / (s.yu - s.ym);
  s.n = s.pm / (s.m * s.ym);
  s.c = s.pm / std::pow(s.ym, 1 / s.n);
  s.yk = meeting(s.c, s.es, s.n);
}

// p(y), never above the initial line.
double curve(const Sand& s, double y) {
  if (s.none) return 0.0;
  double p;
  if (y < s.ym)
    p = y <= s.yk ? s.es * y : s.c * std::pow(y, 1 / s.n);
  else if (y < s.yu)
    p = s.pm + s.m * (y - s.ym);
  else
    p = s.pu;
  return std::min(p, s.es * y);
}

// Built-in print deflection m (1..17): 0, y1/2, y1, nine steps to ym, ym,
// two thirds between ym and yu, yu and 1.2 yu; y1 = yk when the initial
// line meets the parabola below ym, else ym / 10.
double builtin(const Sand& s, int m) {
  const double y1 = s.yk <= s.ym ? s.yk : s.ym / 10;
  if (m == 1) return 0.0;
  if (m == 2) return y1 / 2;
  if (m <= 12) return y1 + (m - 3) * (s.ym - y1) / 10;
  switch (m) {
  case 13: return s.ym;
  case 14: return (s.yu + 2 * s.ym) / 3;
  case 15: return (2 * s.yu + s.ym) / 3;
  case 16: return s.yu;
  default: return F12 * s.yu;
  }
}

void header(const Sand& s, double xnode, double pi) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,11X,'DEPTH BELOW GS',6X,'DIAM',6X,'PHI',5X,'GAMMA',10X,'A',9X,'B',15X,'PCT',7X,'PCD',"
      "/,17X,A2,13X,A2,13X,A3,A1,A2,A2,A1,/,10X,F10.2,5X,2F10.2,E10.2,2F10.2,10X,2E10.2)",
      {dep, caption_text(u.UDIM2), frc, "/", dep, "**", "3", TOFT(s.x), TOMM(s.b),
       180 * s.w.phi / pi, TOKIPS(PERFT3(s.gam)), s.a, s.bf, TOKIPS(s.pst), TOKIPS(s.psd)});
  write_formatted(LUNECH, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {TOFT(s.z), dep});
  write_formatted(LUNECH, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)", {len, frc, "/", len});
  write_list_directed(LUNPLT, {xnode});
}

} // namespace

void PYSAND(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 4, 2, true)) return;
  const int units = OPTIONS.IUNITS;
  const double pi = pi_in_force();
  Sand s{};
  s.stat = RUNCTL.ISTAT == 1;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      const double phi = SOILPHI(nd.X, status);
      if (status != 0) return;
      s.w = wedge_of(phi, pi);
      s.b = nd.b;
      s.x = nd.x;
      if (equivalent_depth_needed(a, k)) settle_sand_top(a, s.w, s.b, s.gam, 0, s.x);
      double kin = SOILK(nd.X);
      if (kin <= 0.0) KAPIFIT(phi, s.gam, kin, units);
      if (kin < 0.0) return bad_soil_value(status, a, "K (P-Y MODULUS)", kin, "0 OR MORE");
      s.z = resistance_depth(a, nd);
      s.es = kin * s.z;
      resistance(s, pile, prop);
      keep_node(a, nd, s);
    }
    add_integral_term(a, nd, s.pu);
    if (k == a.last) {
      a.integral += (SOILLAY.LBOT[layer] - nd.X) * s.pu;
      PYWORDS.PUINT[pile][layer] = a.integral;
    }
    if (a.print) header(s, nd.X, pi);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, m <= 17 ? builtin(s, m) : 0.0, Y);
      store_node_springs(a, nd, y, curve(s, y), y < CONST.EPS14, s.es, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, curve(s, y), "(1P,2(1X,G15.8))");
    }
  }
}
