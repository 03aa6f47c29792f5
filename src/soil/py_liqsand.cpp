// The liquefied sand p-y criterion (soil code 11): the upward-curving power
// curve p = A (B y)^C Pd of liquefied sand, with y in millimetres, the depth
// in metres and p in kilonewtons per metre, its coefficients growing with
// depth, limited to 15 kN/m and to its value at 150 mm. English units are
// turned into these units here and the reaction back into pounds per inch.
// PYGEN calls it per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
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

constexpr double INM = 0.02539999969303608;   // metres per inch, as a float
constexpr double MMIN = 25.399999618530273;   // millimetres per inch, as a float
constexpr double KNM = 5.714300155639648;     // lb/in per kN/m, as a float
constexpr double PSIKPA = 0.6894000172615051; // psi to kPa, over 10 kN/m3, as a float
constexpr double CA = 3.000000106112566e-07, EA = 6.050000190734863; // 3e-7, 6.05
constexpr double CB = 2.799999952316284, EB = 0.10999999940395355;   // 2.8, 0.11
constexpr double CC = 2.8499999046325684, EC = -0.4099999964237213;  // 2.85, -0.41
constexpr double BM03 = 0.30000001192092896;                         // 0.3 m
constexpr double PD1 = 3.809999942779541, PD0 = 5.599999904632568;   // 3.81, 5.6
constexpr double HALFB = 12.699999809265137;                         // 12.7 mm per inch

// Built-in print deflections as fractions of ymax (floats widened).
constexpr double FRAC[18] = {0,
                             9.999999747378752e-05,
                             0.019999999552965164,
                             0.03999999910593033,
                             0.07999999821186066,
                             0.10000000149011612,
                             0.15000000596046448,
                             0.20000000298023224,
                             0.25,
                             0.30000001192092896,
                             0.4000000059604645,
                             0.5,
                             0.6000000238418579,
                             0.699999988079071,
                             0.800000011920929,
                             0.8999999761581421,
                             1.0,
                             1.100000023841858};

struct Liq {
  bool english;
  double b, gam, x;
  double ca, cb, cc, pd; // A, B, C and the diameter factor Pd
  double pu, ymax;       // ultimate resistance; reference deflection (m)
};

// The reaction in kN/m at a deflection in mm.
double q(const Liq& s, double ymm) {
  return s.ca * std::pow(s.cb * ymm, s.cc);
}

// The coefficients, the ultimate resistance and the reference deflection
// of a node.
void resistance(Liq& s, int layer) {
  double zp;
  if (s.english)
    zp = layer == 1 ? INM * s.x : PSIKPA * s.gam * s.x;
  else
    zp = layer == 1 ? s.x : s.gam * s.x / 10;
  const double zp1 = zp + 1;
  s.ca = CA * std::pow(zp1, EA);
  s.cb = CB * std::pow(zp1, EB);
  s.cc = CC * std::pow(zp1, EC);
  const double bm = s.english ? INM * s.b : s.b;
  s.pd = bm >= BM03 ? PD1 * std::log(bm) + PD0 : bm / BM03;
  const double q150 = q(s, 150);
  if (s.english)
    s.pu = std::min({15.0, q(s, HALFB * s.b), q150}) * KNM * s.pd;
  else
    s.pu = std::min({15.0, q(s, 500 * s.b), q150}) * s.pd;
  s.ymax = std::min(150.0, std::pow(15 / s.ca, 1 / s.cc) / s.cb) / 1000;
}

double curve(const Liq& s, double y) {
  const double ymm = s.english ? MMIN * y : 1000 * y;
  double p = std::min({15.0, q(s, ymm), q(s, 150)}) * s.pd;
  if (s.english) p *= KNM;
  return std::min(p, s.pu);
}

// Built-in print deflection m (1..17): a fraction of ymax, in inches in
// English units.
double builtin(const Liq& s, int m) {
  const double y = FRAC[m] * s.ymax;
  return s.english ? y * 1000 / MMIN : y;
}

void header(const Liq& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,9X,'Depth below ground surface       = ',F12.3,1X,A2,/,9X,'Diameter                "
      "         = ',F12.3,1X,A2,/,9X,'Gamma Avg                        = ',F12.5,1X,A3,A1,A2,"
      "A2,A1,/,9X,'Pu                               = ',F12.3,1X,A3,A1,A2)",
      {TOFT(s.x), dep, TOMM(s.b), caption_text(u.UDIM2), TOKIPS(PERFT3(s.gam)), frc, "/", dep, "**",
       "3", TOKIPS(s.pu), frc, "/", len});
  write_formatted(LUNECH,
                  "(26X,'         y, ',A2,'            p, ',A3,A1,A2,/,30X,'------------       "
                  "-------------')",
                  {len, frc, "/", len});
  write_list_directed(LUNPLT, {xnode});
}

// The deflection of the analysis: the node's deflection over the group
// y-factor, or its deflection against the moving soil (not divided); a zero
// deflection takes the first print deflection, so the secant has a value.
double analysis_deflection(const PyLayer& a, const PyNode& nd, const Liq& s, const double* Y) {
  if (SMVDAT.NSMV > 0) {
    const double y = std::fabs(Y[nd.k] - nd.s);
    return y > 0.0 ? y : builtin(s, 1);
  }
  return Y[nd.k] != 0.0 ? std::fabs(Y[nd.k]) / a.rfy : builtin(s, 1);
}

// The layer's running integral: a trapezoid of pu over the nodes, reaching
// the layer bottom at the last node.
void integral(PyLayer& a, const PyNode& nd, const Liq& s, double& puprev) {
  if (nd.k != a.first)
    a.integral += (NODTAB.NDEPTH[a.pile][2] - NODTAB.NDEPTH[a.pile][1]) * 0.5 * (puprev + s.pu);
  if (nd.k == a.last) a.integral += (SOILLAY.LBOT[a.layer] - nd.X) * s.pu;
  PYWORDS.PUINT[a.pile][a.layer] = a.integral;
  puprev = s.pu;
}

} // namespace

void PYLIQSND(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P) {
  if (!(cycles_in_force() > 0.0)) store_one_cycle();
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 11, 2, false)) return;
  Liq s{};
  s.english = OPTIONS.IUNITS == 1;
  double puprev = 0.0;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    if (!reuse_node(a, nd, s)) {
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      SOILC(nd.X, status);
      if (status != 0) return;
      s.b = nd.b;
      s.x = nd.x;
      resistance(s, layer);
      keep_node(a, nd, s);
    }
    integral(a, nd, s, puprev);
    if (a.print) header(s, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = a.report ? node_deflection(a, nd, m, m <= 17 ? builtin(s, m) : 0.0, Y)
                                : analysis_deflection(a, nd, s, Y);
      const double p = curve(s, y);
      store_node_springs(a, nd, y, p, false, 0.0, Y, ES, ESM, P);
      if (!a.report) break;
      double yw, pw;
      report_values(a, nd, y, p, yw, pw);
      if (a.print) {
        echo_point(27, 14, yw, pw);
        write_formatted(LUNPLT, "(7X,1P,2G20.8)", {yw, pw});
      }
      store_curve_point(a, m, yw, pw);
    }
  }
}
