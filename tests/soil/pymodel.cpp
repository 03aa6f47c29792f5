// The p-y test model (see pymodel.h).
#include "soil/pymodel.h"

#include "control/test_support.h"

#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "soil/pygen.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cstring>

// Fills the global records with a small pile and soil model, then runs the p-y generation on it.
// The helpers share no state but those records, so their order matters: pyreset first, then
// pyprop, whose increments pypile turns into node depths, then pysoil, which sorts those nodes
// into layers. pyreport and pystep rewrite parts of a finished model, and pynode reads the springs
// back.
template <class T> static void zero(T& rec) {
  std::memset(&rec, 0, sizeof rec);
}

void pyreset(int units) {
  zero(PILEDAT), zero(PROPTAB), zero(PSECT), zero(SOILLAY), zero(SOILCRV), zero(NODTAB);
  zero(PYWORDS), zero(PYSTATE), zero(PYCURV), zero(RFLTAB), zero(SMVDAT), zero(PYREQ);
  zero(CRVOPT), zero(OPTIONS), zero(RUNCTL), zero(PILECAP), zero(ASTATE);
  CONST.PI = 3.141592653589793;
  CONST.EPS14 = 1e-14;
  CONST.EPS6 = 1e-6;
  CONST.EPS5 = 1e-5;
  OPTIONS.IUNITS = units;
  OPTIONS.NDIM = 3;
  UNITCAP(units == 1 ? 1 : units == 2 ? -1 : 0, 0);
  RUNCTL.ISTAT = 1;
  // The factors multiply the springs, so the zeros left by the clearing above would cancel every
  // reaction; 1.0 is neutral.
  for (int i = 0; i <= MXPSLT; ++i)
    PILEDAT.RFP1[i] = PILEDAT.RFY1[i] = 1.0;
}

void pyprop(double b, int n, double h) {
  PROPTAB.NSECT[1] = 1;
  PROPTAB.NINC[1] = n;
  PROPTAB.PLEN[1] = n * h;
  PROPTAB.INCLEN[1] = h;
  PSECT.SECFROM[1][1] = 0.0;
  PSECT.SECTO[1][1] = n * h;
  PSECT.SECD1[1][1] = PSECT.SECD2[1][1] = b;
  // The entry after the last section starts past the pile's end, at 1.2 (as a float) times the
  // length: 4 increments of 60 give about 288 against 240.
  PSECT.SECFROM[1][2] = 1.2000000476837158 * n * h;
}

// Needs pyprop first: it reads PLEN and overwrites the end marker in entry 2, setting a new one in
// entry 3.
void pystep(double at, double b2) {
  const double len = PROPTAB.PLEN[1];
  PROPTAB.NSECT[1] = 2;
  PSECT.SECTO[1][1] = at;
  PSECT.SECFROM[1][2] = at;
  PSECT.SECTO[1][2] = len;
  PSECT.SECD1[1][2] = PSECT.SECD2[1][2] = b2;
  PSECT.SECFROM[1][3] = 1.2000000476837158 * len;
}

void pypile(int i, double xhead, double ground) {
  PiledatRec& d = PILEDAT;
  // The count only grows, and an index above MXPILE gets its tables without being counted.
  if (d.NPILE < i && i <= MXPILE) d.NPILE = i;
  d.PILPROP[i] = 1;
  d.CORX[i] = d.XHEAD[i] = xhead;
  d.GROUND[i] = ground;
  const int n = PROPTAB.NINC[1];
  for (int k = 1; k <= n + 1; ++k)
    NODTAB.NDEPTH[i][k] = NODTAB.NDIST[i][k] = xhead + (k - 1) * PROPTAB.INCLEN[1];
}

void pysoil(const std::vector<PySoil>& layers, int npile) {
  SoillayRec& s = SOILLAY;
  SoilcrvRec& c = SOILCRV;
  s.NLAY = static_cast<int>(layers.size());
  for (int l = 1; l <= s.NLAY; ++l) {
    const PySoil& v = layers[l - 1];
    s.LCODE[l] = v.code;
    s.LTOP[l] = v.top;
    s.LBOT[l] = v.bot;
    // Each layer owns two curve points, odd for its top and even for its bottom: layer 2 fills
    // points 3 and 4.
    for (int p : {2 * l - 1, 2 * l}) {
      c.CRVX[p] = c.CRVXW[p] = p % 2 ? v.top : v.bot;
      c.CRVGAM[p] = v.gam;
      c.CRVC[p] = v.c;
      c.CRVK[p] = v.k;
      c.CRVE50[p] = v.e50;
      c.CRVJ[p] = v.j;
      c.CRVPHI[p] = v.phi * 3.141592653589793 / 180;
      c.CRVER[p] = v.er;
    }
  }
  s.LTOP[s.NLAY + 1] = s.LBOT[s.NLAY];
  c.NCRV = c.NCRVW = 2 * s.NLAY;
  for (int i = 1; i <= npile; ++i)
    pylayers(i);
}

void pylayers(int i) {
  const SoillayRec& s = SOILLAY;
  const int n = PROPTAB.NINC[PILEDAT.PILPROP[i]] + 1;
  for (int l = 1; l <= s.NLAY; ++l) {
    NODTAB.LFIRST[i][l] = NODTAB.LLAST[i][l] = 0;
    for (int k = 1; k <= n; ++k) {
      const double x = NODTAB.NDEPTH[i][k];
      // A node on a shared boundary belongs to the lower layer: with layers 0 to 240 and 240 to
      // 1200, X 240 falls in layer 2, as does X 1200 because the deepest layer includes its
      // bottom.
      const bool in = x >= s.LTOP[l] && (x < s.LBOT[l] || (l == s.NLAY && x <= s.LBOT[l]));
      if (!in) continue;
      // Zero means no node found yet, so the first match sticks while LLAST keeps advancing.
      if (NODTAB.LFIRST[i][l] == 0) NODTAB.LFIRST[i][l] = k;
      NODTAB.LLAST[i][l] = k;
    }
  }
}

void pyreport(int i, double x, int layer, int crvuse, int npt) {
  const double h = PROPTAB.INCLEN[PILEDAT.PILPROP[i]];
  NODTAB.NDEPTH[i][1] = NODTAB.NDIST[i][1] = x;
  NODTAB.NDEPTH[i][2] = NODTAB.NDIST[i][2] = x + h;
  for (int l = 1; l <= SOILLAY.NLAY; ++l)
    NODTAB.LFIRST[i][l] = NODTAB.LLAST[i][l] = l == layer ? 1 : 0;
  RUNCTL.IPYREP = 1;
  OPTIONS.IPYPRT = 1;
  CRVOPT.CRVUSE = crvuse;
  PYREQ.PYRNPT = npt;
  PYREQ.PYRCUR = 1;
}

// Every call rewrites set 1, so piles sharing it all get the factors of the last call.
void pyrfset(int i, double d1, double pf1, double yf1, double d2, double pf2, double yf2) {
  OPTIONS.IRFDEP = 1;
  PILEDAT.RFLSET[i] = 1;
  RFLTAB.NRFSET = 1;
  RFLTAB.RFSNPT[1] = 2;
  RFLTAB.RFDEP[1][1] = d1, RFLTAB.RFPF[1][1] = pf1, RFLTAB.RFYF[1][1] = yf1;
  RFLTAB.RFDEP[1][2] = d2, RFLTAB.RFPF[1][2] = pf2, RFLTAB.RFYF[1][2] = yf2;
}

void pycurve(int s, double x, const std::vector<std::pair<double, double>>& pts) {
  PycurvRec& t = PYCURV;
  if (t.NPYCS < s) t.NPYCS = s;
  // Curves are stored in call order without sorting, so add them from the shallowest down.
  const int c = ++t.PYCNC[s];
  t.PYCNP[s][c] = static_cast<int>(pts.size());
  // Slot 0 of both arrays holds the curve's depth; the points start at 1.
  t.PYCY[s][c][0] = t.PYCP[s][c][0] = x;
  for (int k = 1; k <= t.PYCNP[s][c]; ++k) {
    t.PYCY[s][c][k] = pts[k - 1].first;
    t.PYCP[s][c][k] = pts[k - 1].second;
  }
}

void pyone(int code, int units, int istat, double b, double x, PySoil soil) {
  pyreset(units);
  pyprop(b, 5, x);
  pypile(1, 0, 0);
  soil.code = code;
  soil.top = 0;
  soil.bot = 10 * x;
  pysoil({soil});
  // Must follow pyreset, which selects static loading.
  RUNCTL.ISTAT = istat;
}

PyNodeOut pynode(double y, int k) {
  double Y[110], ES[110], SM[110] = {}, ESM[110] = {}, P[110];
  // The -7 marks slots that PYGEN leaves unwritten.
  for (int i = 0; i < 110; ++i)
    Y[i] = y, ES[i] = P[i] = -7;
  int status = 0;
  PYGEN(1, status, 1, 1, Y, ES, SM, SM, ESM, P);
  return {ES[k], P[k], status};
}

PyText pycapture(void (*body)()) {
  PyText r;
  stream_open(LUNECH, "echo.txt", STR_TEXT);
  stream_open(LUNPLT, "plot.txt", STR_TEXT);
  body();
  // Closed before reading, so that the text is complete on disk.
  stream_close(LUNECH);
  stream_close(LUNPLT);
  r.echo = readtext("echo.txt");
  r.plot = readtext("plot.txt");
  return r;
}

std::string pygolden(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/soil/data/" + name);
}
