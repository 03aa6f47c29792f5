// The API sand p-y criterion (soil code 8): p = A pu tanh(k z y / (A pu)),
// with the ultimate resistance the smaller of the shallow (wedge) and the
// deep (flow-around) expressions of the API recommended practice, A for
// static or cyclic loading, and k from the soil data or by friction angle.
// PYGEN calls it per layer.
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

namespace {

constexpr double PI = 3.141592653589793;
constexpr double A09 = 0.8999999761581421;          // 0.9 as a float
constexpr double A08 = 0.800000011920929;           // 0.8 as a float
constexpr double ZMIN = 1.000000013351432e-10;      // 1e-10 as a float
constexpr double GROUNDTOL = 9.999999747378752e-06; // 1e-5 as a float
constexpr double PHIMIN = 1e-10;

// Built-in print deflections as multiples of yr: tanh of a, b' and c' is
// 0.95, 0.99 and 0.9999 (floats widened).
constexpr double TA = 1.8317806720733643, TB = 2.646652936935425, TC = 4.951635837554932;

constexpr const char* W_PHI0 =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE FRICTION ANGLE IS 0 "
    "FOR SAND ACCORING TO THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT "
    "AGAIN.')";

// The values of one node.
struct Api {
  bool stat;
  double b, gam, x, z;
  PyWedge w;
  double pct, pcd, pu, a, kz, yr; // yr = A pu / (k z): the reference deflection
};

// The shallow and deep resistances at the depth d of the failure geometry.
void ultimate(const Api& s, double d, double& pct, double& pcd) {
  pct = s.gam * s.x * (s.w.c2 * s.b + s.w.c1 * d);
  pcd = s.gam * s.x * s.w.c3 * s.b;
}

void resistance(Api& s, double k) {
  ultimate(s, s.z, s.pct, s.pcd);
  s.pu = s.z > (s.w.c3 - s.w.c2) * s.b / s.w.c1 ? s.pcd : s.pct;
  s.a = s.stat ? std::max(A09, 3 - A08 * s.z / s.b) : A09;
  s.kz = k * s.z;
  // No resistance (pu = 0) or no modulus (k z = 0) gives the curve 0; the
  // reference deflection is then 0 rather than 0/0.
  const double apu = s.a * s.pu;
  s.yr = s.z >= ZMIN && apu > 0.0 && s.kz > 0.0 ? apu / s.kz : 0.0;
}

double curve(const Api& s, double y) {
  if (!(s.yr > 0.0)) return 0.0;
  return s.a * s.pu * std::tanh(y / s.yr);
}

// Built-in print deflection m (1..17) as a multiple of yr.
double builtin(const Api& s, int m) {
  double f;
  if (m <= 11)
    f = (m - 1) / 10.0 * TA;
  else
    switch (m) {
    case 12: f = (TA + TB) / 2; break;
    case 13: f = TB; break;
    case 14: f = (TC + 2 * TB) / 3; break;
    case 15: f = (2 * TC + TB) / 3; break;
    case 16: f = TC; break;
    default: f = 1.2 * TC; break;
    }
  return s.yr * f;
}

void header(const Api& s, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto dep = caption_text(u.UDEPTH2), frc = caption_text(u.UOFRC3),
             len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'PCT',7X,'PCD',/,7X,"
      "A2,8X,A2,12X,A3,A1,A2,A2,A1,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
      {dep, caption_text(u.UDIM2), frc, "/", dep, "**", "3", TOFT(s.x), TOMM(s.b),
       s.w.phi * 180 / PI, TOKIPS(PERFT3(s.gam)), s.a, 0.0, TOKIPS(s.pct), TOKIPS(s.pcd)});
  write_formatted(LUNECH, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {TOFT(s.z), dep});
  write_formatted(LUNECH, "(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)", {len, frc, "/", len});
  write_list_directed(LUNPLT, {xnode});
}

// The layer's running integral of A pu: from the ground-surface start
// value (a buried head) down to the node, reaching the layer bottom at the
// last node; a head buried more than 1e-5 takes half the layer's A pu over
// the first layer instead.
void integral(PyLayer& a, const PyNode& nd, const Api& s) {
  const double apu = s.a * s.pu;
  const int layer = a.layer;
  if (!(nd.k == a.first && layer > 1)) {
    const double ground = PILEDAT.GROUND[a.pile];
    if (layer == 1 && ground <= 0.0 && a.integral <= 0.0)
      a.integral = -0.5 * ground * (s.z < ZMIN ? 0.0 : curve(s, 3 * s.b / 80));
    a.integral += a.h * apu;
    if (nd.k == a.last) a.integral += (SOILLAY.LBOT[layer] - nd.X) * apu;
    if (layer == 1 && ground < -GROUNDTOL)
      a.integral = 0.5 * apu * (SOILLAY.LBOT[1] - SOILLAY.LTOP[1]);
  }
  PYWORDS.PUINT[a.pile][layer] = a.integral;
}

} // namespace

void PYAPISND(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P) {
  store_full_pi();
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 8, 2, true)) return;
  const int units = OPTIONS.IUNITS;
  Api s{};
  s.stat = RUNCTL.ISTAT == 1;
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    const int k = nd.k;
    if (!reuse_node(a, nd, s)) {
      s.gam = SOILGAVG(nd.X, status);
      if (status != 0) return;
      const double c = SOILC(nd.X, status);
      if (status != 0) return;
      const double phi = SOILPHI(nd.X, status);
      if (status != 0) return;
      // A friction angle of 0 stops the run at every node, the layer's
      // first included (its wedge would have no transition depth).
      if (phi < PHIMIN) return criterion_stop(status, 30, W_PHI0, LUNRUN, LUNECH);
      s.w = wedge_of(phi, PI);
      s.b = nd.b;
      s.x = nd.x;
      if (equivalent_depth_needed(a, k)) {
        double pct, pcd;
        s.z = s.x;
        ultimate(s, s.x, pct, pcd);
        if (pct <= pcd)
          EQDEPTH(pile, layer, prop, s.b, c, 0, s.gam, phi, s.w.alpha, s.w.beta, s.w.k0, s.w.ka,
                  s.w.t, s.x, 0, SAND_XB);
        else
          store_true_layer_depth(a);
      }
      double kin = SOILK(nd.X);
      if (kin <= 0.0) KAPIFIT(phi, s.gam, kin, units);
      if (kin < 0.0) return bad_soil_value(status, a, "K (P-Y MODULUS)", kin, "0 OR MORE");
      s.z = resistance_depth(a, nd);
      resistance(s, kin);
      keep_node(a, nd, s);
    }
    integral(a, nd, s);
    if (a.print) header(s, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, m <= 17 ? builtin(s, m) : 0.0, Y);
      const double p = curve(s, y);
      store_node_springs(a, nd, y, p, y < CONST.EPS14, s.kz, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, p, "(1P,2(2X,G15.8))");
      // The curve file takes the point without the factors.
      store_curve_point(a, m, y, p);
    }
  }
}
