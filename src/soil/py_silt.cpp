// The silt p-y criterion (soil code 7), a soil with cohesion and friction:
// the frictional resistance of sand plus a cohesive resistance, on a curve
// of an initial line k z y, a parabola, a straight line and the ultimate
// resistance; where the initial line meets the rest decides each node's
// shape. A friction angle of 0 stops the run. PYGEN calls it per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/piledat.h"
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

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double F12 = 1.2000000476837158;          // 1.2 as a float
constexpr double F11 = 1.100000023841858;           // 1.1
constexpr double F105 = 1.0499999523162842;         // 1.05
constexpr double F115 = 1.149999976158142;          // 1.15
constexpr double SINMIN = 1.000000013351432e-10;    // 1e-10 as a float
constexpr double GROUNDTOL = 9.999999747378752e-06; // 1e-5 as a float

constexpr const char* W_PHI0 =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE FRICTION ANGLE IS 0 "
    "FOR SILT ACCORING TO THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT "
    "AGAIN.')";
constexpr const char* W_SLOPE =
    "(/,/,7X,'WARNING-------The Angle of the slope can not',/,7X,'              be greater than "
    "the internal  ',/,7X,'              friction angle of the silt.   ',/)";

// The values of one node: inputs, resistances, curve.
struct Silt {
  bool stat;
  double b, gam, c, x, z;
  PyWedge w;
  double es;                      // initial modulus k z
  double pst, psd, ps, pc, a, bf; // frictional (wedge, flow) and cohesive resistance, A, B
  double pu, pm, yu, ym;
  double m = 0, r = 0, cp = 0; // line slope, parabola exponent 1/n and factor C
  double yk = 0, yk2 = 0, yk3 = 0;
  int shape = 1;
  bool none; // no resistance at all
};

// The cohesive resistance Np c b, Np = 3 + gamma x / c + 0.5 z / b up to 9;
// none without cohesion.
double cohesive(const Silt& s) {
  if (!(s.c > 0.0)) return 0.0;
  const double np = 3 + s.gam * s.x / s.c + 0.5 * s.z / s.b;
  return np < 9 ? np * s.c * s.b : 9 * s.c * s.b;
}

// Where the initial line meets the parabola: (C / Es)^(n / (n - 1)); with
// n = 1 both are lines and the smaller slope holds from 0.
double meeting(double cp, double es, double n) {
  if (n == 1.0) return cp < es ? 0.0 : INF;
  if (std::isinf(n)) return cp / es;
  return std::pow(cp / es, n / (n - 1));
}

// The resistances and the shape of a node whose z, b, gamma, c, wedge and
// es are known. Where z is 0 the previous node's shape and parameters hold
// and the initial line reaches to 2b.
void resistance(Silt& s, int pile, int prop) {
  const double sigma = s.gam * s.x;
  s.pst = wedge_pst(s.w, sigma, s.b, s.z);
  s.psd = wedge_psd(s.w, sigma, s.b);
  s.ps = std::min(s.pst, s.psd);
  s.pc = cohesive(s);
  const double xz = PYWORDS.XGS[pile] + s.z;
  s.a = COEFXB(pile, prop, xz, s.stat ? SAND_A_STATIC : SAND_A_CYCLIC, SAND_XB);
  s.bf = COEFXB(pile, prop, xz, s.stat ? SAND_B_STATIC : SAND_B_CYCLIC, SAND_XB);
  s.pu = s.a * s.ps;
  s.yu = 3 * s.b / 80;
  s.pm = 1.5 * s.ps + s.pc;
  s.ym = s.b / 60;
  s.none = !(s.pm > 0.0) || !(s.b > 0.0);
  if (!(s.z > 0.0) || s.none) {
    s.yk = 2 * s.b;
    return;
  }
  s.m = (s.pu - s.pm) / (s.yu - s.ym);
  const double n = s.pm / (std::fabs(s.m) * s.ym);
  s.r = 1 / n;
  s.cp = s.pm / std::pow(s.ym, s.r);
  if (!(s.es > 0.0)) { // no initial modulus: the curve is 0 (shape 1 from 0)
    s.shape = 1;
    s.yk = 0.0;
    return;
  }
  s.yk = meeting(s.cp, s.es, n);
  if (s.yk >= 0 && s.yk < s.ym) {
    s.shape = 1;
    return;
  }
  // The initial line and the straight line through (ym, pm): parallel lines
  // never meet.
  s.yk2 = s.es != s.m ? (s.pm - s.m * s.ym) / (s.es - s.m) : INF;
  if (s.yk2 >= s.ym && s.yk2 < s.yu) {
    s.shape = 2;
    return;
  }
  s.yk3 = s.pu / s.es;
  s.shape = s.yk3 >= s.yu ? 3 : 1;
}

// p(y) of the node's shape, never above the initial line.
double curve(const Silt& s, double y) {
  if (s.none) return 0.0;
  double p;
  switch (s.shape) {
  case 2: p = y <= s.yk2 ? s.es * y : y <= s.yu ? s.es * s.yk2 + s.m * (y - s.yk2) : s.pu; break;
  case 3: p = y <= s.yk3 ? s.es * y : s.pu; break;
  default:
    if (y <= s.yk)
      p = s.es * y;
    else if (y <= s.ym)
      p = s.cp * std::pow(y, s.r);
    else if (y <= s.yu)
      p = s.pm + s.m * (y - s.ym);
    else
      p = s.pu;
  }
  return std::min(p, s.es * y);
}

// Built-in print deflection m (1..17) by shape.
double builtin(const Silt& s, int m) {
  if (m == 1) return 0.0;
  const double yk = s.yk, ym = s.ym, yu = s.yu;
  if (s.shape == 2) {
    static constexpr double F2[10] = {0, 0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.875, 1, 1};
    if (m <= 9) return F2[m] * s.yk2;
    if (m <= 14) return s.yk2 + (m - 9) * (yu - s.yk2) / 6;
    return m == 15 ? yu : m == 16 ? F11 * yu : F12 * yu;
  }
  if (s.shape == 3) {
    if (m <= 12) return (m - 1) * s.yk3 / 12;
    static constexpr double F3[18] = {0, 0, 0, 0, 0, 0,    0,   0,    0,
                                      0, 0, 0, 0, 1, F105, F11, F115, F12};
    return F3[m] * s.yk3;
  }
  int at; // the point of ym
  if (yk > 0.75 * ym) {
    if (m <= 7) return (m - 1) * yk / 6;
    if (m <= 12) return yk + (m - 7) * (ym - yk) / 6;
    at = 13;
  } else {
    if (m == 2) return yk / 2;
    if (m <= 12) return yk + (m - 3) * (ym - yk) / 10;
    at = 13;
  }
  switch (m - at) {
  case 0: return ym;
  case 1: return (yu + 2 * ym) / 3;
  case 2: return (2 * yu + ym) / 3;
  case 3: return yu;
  default: return F12 * yu;
  }
}

void header(const Silt& s, double xnode, double pi) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Puf',/,7X,"
      "A2,8X,A2,12X,A3,'/',A2,'**3',22X,A3,'/',A2,4X,A3,'/',A2,/,2F10.2,F10.1,E10.3,2F10.2,"
      "2E10.3)",
      {dep, caption_text(u.UDIM2), frc, dep, frc, len, frc, len, TOFT(s.x), TOMM(s.b),
       180 * s.w.phi / pi, TOKIPS(PERFT3(s.gam)), s.a, s.bf, TOKIPS(s.pc), TOKIPS(s.ps)});
  write_formatted(LUNECH, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {TOFT(s.z), dep});
  write_formatted(LUNECH, "(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)", {len, frc, "/", len});
  write_list_directed(LUNPLT, {xnode});
}

// The layer's running integral: a trapezoid of pu over the nodes (pu of
// the node treated before, 0 at the start of the call), reaching the layer
// bottom at the last node; the first layer starts from the ground-surface
// value of a buried head and, with the head more than 1e-5 below the
// ground, is the layer's mean of 3 c b and pu times its thickness instead.
void integral(PyLayer& a, const PyNode& nd, const Silt& s, double& puprev) {
  const int layer = a.layer;
  const double ground = PILEDAT.GROUND[a.pile];
  if (layer == 1 && ground <= 0.0 && a.integral <= 0.0) a.integral = -0.5 * s.pu * ground;
  if (!(nd.k == a.first && layer > 1)) {
    a.integral += a.h * 0.5 * (puprev + s.pu);
    if (nd.k == a.last) a.integral += (SOILLAY.LBOT[layer] - nd.X) * s.pu;
  }
  if (layer == 1 && ground < -GROUNDTOL)
    a.integral = 0.5 * (3 * s.c * s.b + s.pu) * (SOILLAY.LBOT[1] - SOILLAY.LTOP[1]);
  PYWORDS.PUINT[a.pile][layer] = a.integral;
  puprev = s.pu;
}

} // namespace

void PYSILT(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 7, 2, true)) return;
  const int units = OPTIONS.IUNITS;
  const bool analysis = OPTIONS.IPYPRT == 0; // the springs are written in the analysis only
  const double pi = pi_in_force();
  Silt s{};
  s.stat = RUNCTL.ISTAT == 1;
  double puprev = 0.0;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      s.c = SOILC(nd.X, status);
      if (status != 0) return;
      const double phi = SOILPHI(nd.X, status);
      if (status != 0) return;
      if (k != a.first && phi < 1e-10) return criterion_stop(status, 28, W_PHI0, LUNECH, LUNRUN);
      const double cp = std::cos(phi);
      if (1 - cp * cp < SINMIN) return criterion_stop(status, 29, W_SLOPE, LUNRUN, LUNECH);
      s.w = wedge_of(phi, pi);
      s.b = nd.b;
      s.x = nd.x;
      if (equivalent_depth_needed(a, k)) settle_sand_top(a, s.w, s.b, s.gam, s.c, s.x);
      double kin = SOILK(nd.X);
      if (kin <= 0.0) KSILT(s.gam, s.c, phi, kin, units, RUNCTL.ISTAT);
      if (kin < 0.0) return bad_soil_value(status, a, "K (P-Y MODULUS)", kin, "0 OR MORE");
      s.z = resistance_depth(a, nd);
      s.es = kin * s.z;
      resistance(s, pile, prop);
      keep_node(a, nd, s);
    }
    integral(a, nd, s, puprev);
    if (a.print) header(s, nd.X, pi);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, m <= 17 ? builtin(s, m) : 0.0, Y);
      const double p = curve(s, y);
      if (analysis) store_node_springs(a, nd, y, p, y < CONST.EPS14, s.es, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, p, "(1P,2(2X,G15.8))");
    }
  }
}
