// The rock p-y criteria. Weak rock (soil code 9): a straight initial branch
// with the rock's initial modulus, joined to a quarter-power branch that
// reaches the ultimate resistance at 16 times the reference deflection.
// Vuggy limestone (6): two straight lines of slopes 2000 su and 100 su up
// to the resistance b su, constant beyond. Both evaluate the section
// diameter only (no cap curve) and use no equivalent depth. PYGEN calls
// them per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/pywords.h"
#include "records/soil.h"
#include "soil/pycrit.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>

namespace {

// ---- Weak rock ------------------------------------------------------------

constexpr double XSHIFT = 9.99999993922529e-09; // 1e-8 as a float
constexpr double RQDF = 0.006666666828095913;   // 1/150 as a float
constexpr double C14 = 1.399999976158142;       // 1.4 as a float
constexpr double C104 = 10.399999618530273;     // 10.4 as a float
constexpr double QMIN = 1e-10;

// Built-in print deflections as multiples of yrm (floats widened).
constexpr double ROCKF[18] = {0,
                              0.0005000000237487257,
                              0.0010000000474974513,
                              0.003000000026077032,
                              0.006000000052154064,
                              0.008999999612569809,
                              0.019999999552965164,
                              0.03999999910593033,
                              0.05999999865889549,
                              0.07999999821186066,
                              0.10000000149011612,
                              0.25,
                              0.5,
                              0.75,
                              1.0,
                              4.0,
                              8.0,
                              12.0};

constexpr const char* W_ROCK0 =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE UNIAXIAL COMPRESION "
    "STRENGTH IS 0 FOR WEAK ROCK ',/,7X,'ACCORDING TO THE INPUT DATA.',/,7X,'PLEASE ENTER THE "
    "CORRECT VALUE AND RUN IT AGAIN.')";

struct Rock {
  double b, qh, qa, rqd, gam, krm, er, x;
  double pu, kir, yrm, ya; // ultimate resistance, initial modulus, reference, end of the line
};

// The rock mass reduction 1 - RQD / 150, never below 0: an RQD above 150
// would turn the resistance negative.
double mass_factor(double rqd) {
  return std::max(0.0, 1 - rqd * RQDF);
}

void rock_resistance(Rock& s) {
  const double xs = s.x + XSHIFT, ar = mass_factor(s.rqd);
  if (xs <= 3 * s.b) {
    s.pu = ar * 2 * (C14 * xs + s.b) * s.qa;
    s.kir = ((400 * xs / 3) / s.b + 100) * s.er;
  } else {
    s.pu = ar * C104 * s.qa * s.b;
    s.kir = 500 * s.er;
  }
  s.yrm = s.b * s.krm;
  if (s.yrm > 0.0)
    s.ya = std::pow((0.5 * s.pu / std::pow(s.yrm, 0.25)) / s.kir, 1.3333333333333333);
  else // no reference deflection: the quarter-power branch is pu from 0 on
    s.ya = s.pu / s.kir;
}

// True where y lies on the straight branch (y = 0 always does).
bool straight(const Rock& s, double y) {
  return !(y >= s.ya) || y <= 0.0;
}

double rock_curve(const Rock& s, double y) {
  if (straight(s, y)) return s.kir * y;
  if (!(s.pu > 0.0)) return 0.0;
  if (!(s.yrm > 0.0)) return s.pu;
  return std::min(s.pu, 0.5 * s.pu * std::pow(y / s.yrm, 0.25));
}

void rock_header(const Rock& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto frc = caption_text(u.UOFRC3), len = caption_text(u.ULEN2),
             dep = caption_text(u.UDEPTH2);
  write_list_directed(LUNPLT, {xnode});
  write_formatted(
      LUNECH,
      "(/,/,14X,'DEPTH',5X,'DIAM',7X,'C',8X,' PU ',3X,'GAMMA AVG',6X,'KRM',/,16X,A2,7X,A2,4X,"
      "A3,'/',A2,'**2',1X,A3,'/',A2,3X,1X,A3,'/',A2,'**3',1X,/,10X,F10.2,F10.3,3E10.2,E12.3,/,/,"
      "37X,'Y',19X,'P',/,37X,A2,16X,A3,'/',A2)",
      {dep, caption_text(u.UDIM2), frc, len, frc, len, frc, dep, TOFT(s.x), TOMM(s.b), TOKIPS(s.qh),
       TOKIPS(s.pu), TOKIPS(PERFT3(s.gam)), s.krm, len, frc, len});
}

// ---- Vuggy limestone ------------------------------------------------------

constexpr double Y1F = 0.00039999998989515007; // 0.0004 as a float

struct Vuggy {
  double b, su, x;
  double y1, p1, y2;
};

void vuggy_points(Vuggy& s) {
  s.y1 = Y1F * s.b;
  s.p1 = 2000 * s.su * s.y1;
  if (s.su > 0.0)
    s.y2 = s.y1 + (s.b * s.su - s.p1) / (100 * s.su);
  else // no strength: the same deflection without the 0/0
    s.y2 = s.y1 + (s.b - 2000 * s.y1) / 100;
}

// p(y): the two lines up to b su at y2 and b su beyond (the resistance the
// second line reaches, with the usual factors).
double vuggy_curve(const Vuggy& s, double y) {
  if (!(s.su > 0.0)) return 0.0;
  if (y < s.y1) return 2000 * s.su * y;
  if (y < s.y2) return s.p1 + 100 * s.su * (y - s.y1);
  return s.b * s.su;
}

void vuggy_header(const Vuggy& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto frc = caption_text(u.UOFRC3), len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,/,16X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,10X,"
      "F10.2,5X,F10.3,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
      {caption_text(u.UDEPTH2), caption_text(u.UDIM2), frc, "/", len, "**", "2", TOFT(s.x),
       TOMM(s.b), TOKIPS(s.su), len, frc, "/", len});
  write_list_directed(LUNPLT, {xnode});
}

} // namespace

void PYWROCK(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P) {
  if (cycles_in_force() == 0.0) store_one_cycle();
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 9, 1, false)) return;
  const double h = NODTAB.NDEPTH[pile][2] - NODTAB.NDEPTH[pile][1];
  Rock s{};
  PyAverage avg;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.qh = 0.5 * SOILC(nd.X, status);
      if (status != 0) return;
      if (k != a.first && s.qh < QMIN) return criterion_stop(status, 21, W_ROCK0, LUNECH, LUNRUN);
      s.rqd = SOILJ(nd.X);
      s.qa = layer_average(avg, a, nd, s.qh, 0.5, status);
      if (status != 0) return;
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      s.krm = SOILE50(nd.X);
      s.er = SOILER(nd.X);
      s.b = nd.b;
      s.x = nd.x;
      rock_resistance(s);
      keep_node(a, nd, s);
    }
    if (k != a.first) a.integral += h * s.pu;
    if (k == a.last) a.integral += (SOILLAY.LBOT[layer] - nd.X) * s.pu;
    PYWORDS.PUINT[pile][layer] = a.integral;
    if (a.print) rock_header(s, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, m <= 17 ? ROCKF[m] * s.yrm : 0.0, Y);
      const double p = rock_curve(s, y);
      // The straight branch returns Kir itself, without the factors.
      store_node_springs(a, nd, y, p, straight(s, y), s.kir, Y, ES, ESM, P);
      if (!a.report) break;
      double yw, pw;
      report_values(a, nd, y, p, yw, pw);
      if (a.print) {
        write_formatted(LUNECH, "(21X,2E20.3)", {yw, TOKIPS(pw)});
        write_formatted(LUNPLT, "(1P,2(2X,G15.8))", {yw, pw});
      }
      store_curve_point(a, m, yw, pw);
    }
  }
}

void PYVUGGY(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 6, 1, false)) return;
  PYWORDS.PUINT[pile][layer] = 0.0;          // the layers below see no resistance from it
  const bool analysis = OPTIONS.IPYPRT == 0; // the springs are written in the analysis only
  Vuggy s{};
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    if (!reuse_node(a, nd, s)) {
      s.su = 0.5 * SOILC(nd.X, status);
      if (status != 0) return;
      SOILGAVG(nd.X, status);
      if (status != 0) return;
      s.b = nd.b;
      s.x = nd.x;
      vuggy_points(s);
      keep_node(a, nd, s);
    }
    if (a.print) vuggy_header(s, nd.X);
    // The modulus below 1e-14: 2000 su / RFY1, with the depth factors.
    double es0 = 0.0;
    if (s.su > 0.0 && a.rfy > 0.0 && nd.ym > 0.0) {
      es0 = 2000 * s.su / a.rfy;
      if (a.mult) es0 = es0 * nd.pm / nd.ym;
    }
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, (m - 1) * s.y2 / 15, Y);
      const double p = vuggy_curve(s, y);
      if (analysis) store_node_springs(a, nd, y, p, y < CONST.EPS14, es0, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, p, "(1P,1X,2(G15.8,2X))");
    }
  }
}
