// Soil lookups by depth over the layer curves of SOILCRV, the x/b
// coefficient tables of the stiff-clay and sand criteria, and HYPOT. The
// rules and the failure codes are listed in soillook.h.
#include "soil/soillook.h"

#include "base/numeric.h"
#include "records/input.h"
#include "records/pywords.h"
#include "records/soil.h"
#include "soil/pslookup.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace {

// A value below this counts as absent at a layer boundary.
constexpr double ABSENT = 1e-20;

// Warning blocks: an empty line, the warning line, the message with X.
constexpr const char* W_GAVG = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,"
                               "'IS BEYOND THE EXTENT OF',/,5X,'THE INPUT CURVE FOR UNIT WEIGHT')";
constexpr const char* W_C = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.1,"
                            "' IS BEYOND THE EXTENT OF',/,5X,'THE INPUT STRENGTH CURVE')";
constexpr const char* W_CAVG = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,"
                               "'IS BEYOND THE EXTENT OF THE',/,5X,'INPUT CURVE FOR STRENGTH')";
constexpr const char* W_PHI = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.1,"
                              "' IS BEYOND THE EXTENT OF',/,5X,'THE INPUT PHI CURVE')";
constexpr const char* W_FMX = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,"
                              "' IS BEYOND THE EXTENT OF',/,5X,'THE INPUT MAX. LOAD TRANSFER')";
constexpr const char* W_QMX = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,"
                              "'IS BEYOND THE EXTENT OF',/,5X,'THE INPUT MAX. LOAD TRANSFER')";
constexpr const char* W_BPHI = "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,"
                               "'IS BEYOND THE EXTENT OF',/,5X,'THE INPUT STRENGTH CURVE, BPHI')";

// Writes one warning block whole (one write per file) to the output
// results file and, when both is set, to the runtime file.
void warn(const char* layout, double x, bool both) {
  thread_local std::string block;
  block.clear();
  format_layout(block, layout, {x});
  stream_write(LUNRES, block);
  if (both) stream_write(LUNRUN, block);
}

void setstatus(int& status, int code) {
  std::atomic_ref<int>(status).store(code, std::memory_order_relaxed);
}

int npoints() {
  return std::clamp(SOILCRV.NCRV, 0, MXCPT);
}

// The straight line through (x0, y0) and (x1, y1) at x; the upper value
// when the two points share their X. Between two values of vastly different
// size the product (x - x0)(y1 - y0) alone may leave the range of the
// numbers: the fraction of the interval is then taken first.
double line(double x0, double y0, double x1, double y1, double x) {
  const double w = x1 - x0;
  if (w == 0.0) return y1;
  const double v = y0 + (x - x0) * (y1 - y0) / w;
  if (std::isfinite(v) || !std::isfinite(y1 - y0)) return v;
  return y0 + (x - x0) / w * (y1 - y0);
}

enum Rule { MEAN, DEEPER };

// The mean and deeper rules over curve y; false when X lies beyond the
// deepest point (or there are fewer than two points).
bool pointrule(const double* y, double x, Rule rule, double& v) {
  const double* px = SOILCRV.CRVX;
  const int n = npoints();
  int i = 2;
  while (i <= n && !(px[i] >= x))
    ++i;
  if (i > n) return false;
  if (x == px[n]) {
    v = y[i];
    return true;
  }
  if (x != px[i]) {
    v = line(px[i - 1], y[i - 1], px[i], y[i], x);
    return true;
  }
  // X is point i, and i < n since X is not the last point.
  if (px[i + 1] != x) {
    v = y[i];
    return true;
  }
  const double e = y[i], f = y[i + 1];
  if (rule == DEEPER)
    v = f < ABSENT ? e : f;
  else
    v = f < ABSENT ? e : e < ABSENT ? f : (e + f) / 2;
  return true;
}

// The mean rule over curve y, silently 0 beyond the deepest point.
double meanor0(const double* y, double x) {
  double v = 0.0;
  return pointrule(y, x, MEAN, v) ? v : 0.0;
}

// The deepest X that a layer reaches, its top or its bottom (the layers are
// used in the order given); false without layers.
bool profile_bottom(double& xbot) {
  const SoillayRec& s = SOILLAY;
  const int nlay = std::clamp(s.NLAY, 0, MXLSLT);
  if (nlay < 1) return false;
  xbot = std::max(s.LTOP[1], s.LBOT[1]);
  for (int l = 2; l <= nlay; ++l)
    xbot = std::max({xbot, s.LTOP[l], s.LBOT[l]});
  return true;
}

// The failure of a lookup beyond the deepest point: its warning block in
// the output results file and the runtime file and its status code; the
// value is 0. Where X lies below every layer, the runtime file's block ends
// with two lines more that say so, with both depths in the analysis unit.
double beyond(const char* layout, double x, int& status, int code) {
  thread_local std::string block;
  block.clear();
  format_layout(block, layout, {x});
  stream_write(LUNRES, block);
  double xbot = 0.0;
  if (profile_bottom(xbot) && x > xbot) {
    std::string_view unit = caption_text(UCAPS.ULEN3);
    unit.remove_prefix(std::min(unit.find_first_not_of(' '), unit.size()));
    format_layout(
        block,
        "(5X,'THE PILE, OR THE CURVE BEING GENERATED, REACHES X = ',A,',',/,5X,"
        "'BELOW THE BOTTOM OF THE SOIL PROFILE AT X = ',A)",
        {fatal_number(x) + " " + std::string(unit), fatal_number(xbot) + " " + std::string(unit)});
  }
  stream_write(LUNRUN, block);
  setstatus(status, code);
  return 0.0;
}

// The interval rule over curve y; false beyond the deepest point.
bool intervalrule(const double* y, double x, double& v) {
  const double* px = SOILCRV.CRVX;
  const int n = npoints();
  int i = 2;
  while (i <= n && !(px[i] > x))
    ++i;
  if (i > n) {
    if (n < 2 || x != px[n]) return false;
    i = n;
  }
  if (px[i] - px[i - 1] < CONST.EPS6)
    v = (y[i - 1] + y[i]) / 2;
  else
    v = line(px[i - 1], y[i - 1], px[i], y[i], x);
  return true;
}

// The integral of the straight line of interval i - 1 .. i from its upper
// point down to x, over d; the upper point's value when the interval is
// thinner than the depth tolerance.
double partial(const double* px, const double* y, int i, double x, double d) {
  const double w = px[i] - px[i - 1];
  const double t = x - px[i - 1];
  if (w < CONST.EPS6) return t * y[i] / d;
  return 0.5 * t * (2 * y[i - 1] + t * (y[i] - y[i - 1]) / w) / d;
}

// The depth average of curve y over points px(1..n) from LTOP(1) down to
// x, for x at least the depth tolerance below LTOP(1); false beyond the
// deepest point, with the extended average of the last interval in v.
bool average(const double* px, const double* y, int n, double x, double& v) {
  const double d = x - SOILLAY.LTOP[1];
  double sum = 0.0;
  for (int i = 2; i <= n; ++i) {
    if (px[i] <= x) {
      sum += (y[i - 1] + y[i]) / 2 * (px[i] - px[i - 1]) / d;
      continue;
    }
    if (px[i] - px[i - 1] >= CONST.EPS6) sum += partial(px, y, i, x, d);
    v = sum;
    return true;
  }
  if (x == px[n]) {
    v = sum;
    return true;
  }
  sum = 0.0;
  for (int i = 2; i < n; ++i)
    sum += (y[i - 1] + y[i]) / 2 * (px[i] - px[i - 1]) / d;
  v = sum + partial(px, y, n, x, d);
  return false;
}

// One point of an x/b table val(1..npt) over xb(1..npt) at the pile's
// depth in widths.
double xbtable(int pile, int prop, double x, const double* val, const double* xb, int npt) {
  const double b = PSDIAM(pile, prop, x);
  const double r = (x - PYWORDS.XGS[pile]) / b;
  if (!std::isfinite(r)) return val[npt];
  int i = 2;
  while (i <= npt && !(xb[i] > r))
    ++i;
  if (i > npt) i = npt;
  return line(xb[i - 1], val[i - 1], xb[i], val[i], r);
}

} // namespace

double SOILGAVG(double x, int& status) {
  const SoilcrvRec& s = SOILCRV;
  const int n = std::clamp(s.NCRVW, 0, MXCPT);
  double v = 0.0;
  if (n >= 2) {
    if (x < SOILLAY.LTOP[1]) return 0.0;
    if (x - SOILLAY.LTOP[1] < CONST.EPS6) {
      for (int k = 1; k <= n; ++k)
        if (s.CRVGAM[k] > 0) return s.CRVGAM[k];
      return s.CRVGAM[n];
    }
    if (average(s.CRVXW, s.CRVGAM, n, x, v)) return v;
  }
  return beyond(W_GAVG, x, status, 22);
}

double SOILK(double x) {
  return meanor0(SOILCRV.CRVK, x);
}

double SOILKDEF(double x) {
  const SoilcrvRec& s = SOILCRV;
  if (s.CRVX[1] > x) return 0.0;
  double k = meanor0(s.CRVK, x);
  if (std::fabs(k) > 9.999999747378752e-05) return k; // 0.0001 as a float
  double c = 0.0;
  if (!pointrule(s.CRVC, x, DEEPER, c)) {
    warn(W_C, x, true);
    c = 0.0;
  }
  const bool si = OPTIONS.IUNITS == 2;
  if (si) c /= 6.894999980926514; // 6.895 as a float: kPa to psi
  // Thresholds 3.47, 6.94, 13.9 and 27.8 psi as floats; k in pci.
  if (c <= 3.4700000286102295)
    k = 50;
  else if (c <= 6.940000057220459)
    k = 100;
  else if (c <= 13.899999618530273)
    k = 500;
  else if (c <= 27.799999237060547)
    k = 1000;
  else
    k = 2000;
  if (si) k *= 271.5;
  return k;
}

double SOILC(double x, int& status) {
  double v = 0.0;
  if (pointrule(SOILCRV.CRVC, x, DEEPER, v)) return v;
  return beyond(W_C, x, status, 23);
}

double SOILER(double x) {
  return meanor0(SOILCRV.CRVER, x);
}

double SOILE50(double x) {
  return meanor0(SOILCRV.CRVE50, x);
}

double SOILJ(double x) {
  return meanor0(SOILCRV.CRVJ, x);
}

double SOILCAVG(double x, int& status) {
  const SoilcrvRec& s = SOILCRV;
  const int n = npoints();
  if (n < 2) {
    warn(W_CAVG, x, false);
    return 0.0;
  }
  if (x < SOILLAY.LTOP[1]) return 0.0;
  if (x - SOILLAY.LTOP[1] < CONST.EPS6) return SOILC(x, status);
  double v = 0.0;
  if (!average(s.CRVX, s.CRVC, n, x, v)) warn(W_CAVG, x, false);
  return v;
}

double SOILPHI(double x, int& status) {
  double v = 0.0;
  if (pointrule(SOILCRV.CRVPHI, x, MEAN, v)) return v;
  return beyond(W_PHI, x, status, 24);
}

double SOILFMX(double x, int& status) {
  double v = 0.0;
  if (intervalrule(SOILCRV.CRVFMX, x, v)) return v;
  const int n = npoints();
  write_list_directed(LUNRES, {x, n, SOILCRV.CRVX[n]});
  return beyond(W_FMX, x, status, 25);
}

double SOILQMX(double x, int& status) {
  double v = 0.0;
  if (intervalrule(SOILCRV.CRVQMX, x, v)) return v;
  return beyond(W_QMX, x, status, 26);
}

double SOILBPHI(double x, int& status) {
  double v = 0.0;
  if (intervalrule(SOILCRV.CRVPHI, x, v)) return v;
  return beyond(W_BPHI, x, status, 27);
}

namespace {
// As of stiff clay with free water (static) at x/b = 0..5, and Ac (cyclic)
// at x/b = 0..3: 0.223, 0.46, 0.55, 0.59, 0.60, 0.60 and 0.20, 0.29, 0.30,
// 0.30 as floats.
constexpr double ASXB[] = {0, 0, 1, 2, 3, 4, 5};
constexpr double ASVAL[] = {0,
                            0.22300000488758087,
                            0.46000000834465027,
                            0.550000011920929,
                            0.5899999737739563,
                            0.6000000238418579,
                            0.6000000238418579};
constexpr double ACXB[] = {0, 0, 1, 2, 3};
constexpr double ACVAL[] = {0, 0.20000000298023224, 0.28999999165534973, 0.30000001192092896,
                            0.30000001192092896};
} // namespace

// The width is the section diameter in every p-y print mode.
double ASCOEF(int pile, int prop, double x) {
  return xbtable(pile, prop, x, ASVAL, ASXB, 6);
}

double ACCOEF(int pile, int prop, double x) {
  return xbtable(pile, prop, x, ACVAL, ACXB, 4);
}

double COEFXB(int pile, int prop, double x, const double (&val)[11], const double (&xb)[11]) {
  return xbtable(pile, prop, x, val, xb, 10);
}

double HYPOT(double a, double b) {
  if (a != 0.0 && std::fabs(a) < 1e-24) a = 0.0;
  if (b != 0.0 && std::fabs(b) < 1e-24) b = 0.0;
  return resultant(a, b);
}
