// The soft-clay p-y criteria: soft clay (code 1, and any code without a
// criterion of its own), soft clay with a user J (13) and modified soft
// clay with an initial modulus k (14). The curve is the cube-root curve
// 0.5 pu (y / y50)^(1/3) with a plateau at pu under static loading, or a
// plateau of 0.72 pu that degrades towards the ground surface under cyclic
// loading; code 14 caps it by the line k z y. PYGEN calls them per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/runctl.h"
#include "soil/pycrit.h"
#include "soil/pymult.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>

// 0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15, 0.225, 0.3, 0.4,
// 0.5, 0.65, 0.8, 1.0, 1.2 as floats.
const double CLAY_FRACTIONS[18] = {0,
                                   0,
                                   0.0002500000118743628,
                                   0.0024999999441206455,
                                   0.007499999832361937,
                                   0.019999999552965164,
                                   0.03999999910593033,
                                   0.05999999865889549,
                                   0.10000000149011612,
                                   0.15000000596046448,
                                   0.22499999403953552,
                                   0.30000001192092896,
                                   0.4000000059604645,
                                   0.5,
                                   0.6499999761581421,
                                   0.800000011920929,
                                   1.0,
                                   1.2000000476837158};

namespace {

constexpr double CYC = 0.7200000286102295;       // 0.72 as a float
constexpr double THIRD = 0.3333333432674408;     // 1/3 as a float
constexpr double TWOTHIRDS = 0.6666666865348816; // 2/3 as a float

// The curve of one node.
struct Clay {
  int code;
  bool stat;
  double b, c, gam, e50, j, k; // k: the code-14 modulus, never below 0
  double x, z;                 // true depth and depth of the resistance
  double pu, y50, xr;
  double k0; // small-deflection modulus
};

// Transition depth 6 c b / (gam b + J c); 0 where it has no value.
double transition(const Clay& s) {
  const double den = s.gam * s.b + s.j * s.c;
  const double xr = 6 * s.c * s.b / den;
  return std::isfinite(xr) ? xr : 0.0;
}

// The ultimate resistance, y50 and the small-deflection modulus of a node
// whose z is known.
void resistance(Clay& s) {
  s.pu = 0.0;
  if (s.c > 0.0 && s.b > 0.0) {
    const double np = 3 + s.gam * s.x / s.c + s.j * s.z / s.b;
    s.pu = std::min(np, 9.0) * s.c * s.b;
  }
  s.y50 = 2.5 * s.e50 * s.b;
  if (s.code == 14)
    s.k0 = s.k * s.z;
  else if (s.y50 > 0.0)
    s.k0 = 0.5 * s.pu * std::pow(s.y50 / CONST.EPS14, TWOTHIRDS) / s.y50;
  else
    s.k0 = 0.0;
}

// p(y) for y >= EPS14.
double curve(const Clay& s, double y) {
  double p = 0.0;
  const double y50 = s.y50;
  if (s.pu > 0.0 && y50 > 0.0) {
    if (y <= 3 * y50 || (s.stat && y < 8 * y50)) {
      p = 0.5 * s.pu * std::pow(y / y50, THIRD);
    } else if (s.stat) {
      p = s.pu;
    } else {
      const double pr = CYC * s.pu;
      const double xr = s.xr < CONST.EPS6 ? s.b : s.xr;
      if (s.z >= xr)
        p = pr;
      else if (y <= 15 * y50)
        p = pr + (y - 3 * y50) * (pr * s.z / xr - pr) / (12 * y50);
      else
        p = pr * s.z / xr;
    }
  }
  if (s.code == 14) p = std::min(p, s.k * s.z * y);
  return p;
}

// The report block of a node in print mode: soil values, equivalent depth,
// column titles; the node's X to the plot output file.
void header(const Clay& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  const double cr = TOKIPS(PERFT2(s.c)), gr = TOKIPS(PERFT3(s.gam));
  if (s.code == 1)
    write_formatted(
        LUNECH,
        "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',/,15X,A2,13X,A2,7X,A3,"
        "'/',A2,'**2',4X,A3,'/',A2,'**3',/,8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)",
        {dep, caption_text(u.UDIM2), frc, dep, frc, dep, TOFT(s.x), TOMM(s.b), cr, gr, s.e50});
  else
    write_formatted(
        LUNECH,
        "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',11X,'J',/,15X,A2,13X,A2,"
        "7X,A3,'/',A2,'**2',4X,A3,'/',A2,'**3',/,8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,"
        "E12.4,E12.4)",
        {dep, caption_text(u.UDIM2), frc, dep, frc, dep, TOFT(s.x), TOMM(s.b), cr, gr, s.e50, s.j});
  write_formatted(LUNECH, "(13X,'EQ. DEPTH =',F8.2,1X,A2,/,/,37X,'Y,',A2,13X,'P,',A3,'/',A2)",
                  {TOFT(s.z), dep, len, frc, len});
  write_list_directed(LUNPLT, {xnode});
}

void softclay(int code, int prop, int layer, int& status, int pile, int rfpile, const double* Y,
              double* ES, const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 1, 2, true)) return;
  const int units = OPTIONS.IUNITS;
  Clay s{};
  s.code = code;
  s.stat = RUNCTL.ISTAT == 1;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.c = SOILC(nd.X, status);
      if (status != 0) return;
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      s.e50 = SOILE50(nd.X);
      if (s.e50 <= 0.0) E50CLAY(s.c, s.e50, units);
      s.j = code == 1 ? 0.5 : SOILJ(nd.X);
      // A negative k that no default replaces would give a negative line k z y.
      if (code == 14 && !clay_k(nd.X, s.c, s.k, status, a)) return;
      s.b = nd.b;
      s.x = nd.x;
      s.xr = transition(s);
      if (equivalent_depth_needed(a, k)) {
        static constexpr PyXbPts NOXB{};
        if (s.xr < nd.x)
          store_true_layer_depth(a);
        else
          EQDEPTH(pile, layer, prop, s.b, s.c, 0, s.gam, 0, 0, 0, 0, 0, 0, nd.x, s.j, NOXB);
      }
      s.z = resistance_depth(a, nd);
      resistance(s);
      keep_node(a, nd, s);
    }
    add_integral_term(a, nd, s.stat ? s.pu : CYC * s.pu);
    if (a.print) header(s, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double ylist = m <= 17 ? CLAY_FRACTIONS[m] * (8 * s.y50) : 0.0; // the built-in list
      const double y = node_deflection(a, nd, m, ylist, Y);
      const bool small = y < CONST.EPS14;
      const double p = small ? s.k0 * y : curve(s, y);
      store_node_springs(a, nd, y, p, small, s.k0, Y, ES, ESM, P);
      if (!a.report) break;
      const double yw = report_curve_point(a, nd, m, y, p, "(1P,2(1X,G15.8))");
      if (a.print && yw < CONST.EPS14 && m > 1)
        write_formatted(LUNECH,
                        "(/,29X,'**** WARNING ****',/,5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE "
                        "PROGRAM',/,5X,'USED A SOIL MODULUS OF ',E12.4)",
                        {s.k0});
    }
  }
}

} // namespace

void PYSOFT(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P) {
  softclay(1, prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
}

void PYSOFTJ(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P) {
  softclay(13, prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
}

void PYMSOFTK(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P) {
  softclay(14, prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
}
