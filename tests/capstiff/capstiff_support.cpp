#include "capstiff/capstiff_support.h"

#include "control/test_support.h"
#include "records/files.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/proptab.h"
#include "records/results.h"
#include "report/report_support.h"
#include "textout/streams.h"

#include <cstring>

namespace {

template <class T> void zero(T& rec) {
  std::memset(&rec, 0, sizeof rec);
}

void name(int lun, const char* file) {
  char* f = FNAMES.NAMES[names_record(lun) - 1];
  std::memset(f, ' ', LNAME);
  std::memcpy(f, file, std::strlen(file));
}

} // namespace

void cstreset(int units, int kips, int ndim) {
  rptreset(units, kips, ndim);
  zero(PSECT), zero(EQSTOR), zero(PNTCTL), zero(TGTDEF);
  for (int i = 0; i <= 8; ++i) {
    zero(NODTAB.NDEPTH[i]), zero(NODTAB.NDIST[i]);
    zero(EQSTIF.ESTOP[i]), zero(EQSTIF.ESDEP[i]), zero(EQSTIF.ESPY[i]), zero(EQSTIF.ESPZ[i]);
  }
  PILEDAT.NPILE = 0;
}

void cstpile(int i, int prop, int ninc, double h, double EIz, double EIy, double x0) {
  rptpile(i, prop, ninc, h);
  PiledatRec& d = PILEDAT;
  d.CONNZ[i] = d.CONNY[i] = 2;
  d.SPRNGZ[i] = d.SPRNGY[i] = 0.0;
  d.NOPILE[i] = 1.0;
  d.CORX[i] = d.XHEAD[i] = x0;
  d.BETA[i] = 1.5707963267948966; // vertical
  PROPTAB.NSECT[prop] = 1;
  PsectRec& s = PSECT;
  s.SECFROM[prop][1] = 0.0;
  s.SECTO[prop][1] = ninc * h;
  s.SECFROM[prop][2] = 1.2000000476837158 * ninc * h;
  s.SECEIZ1[prop][1] = s.SECEIZ2[prop][1] = EIz;
  s.SECEIY1[prop][1] = s.SECEIY2[prop][1] = EIy;
  for (int k = 1; k <= ninc + 1; ++k)
    NODTAB.NDIST[i][k] = NODTAB.NDEPTH[i][k] = x0 + (k - 1) * h;
}

void cstsprings(int i, const std::vector<double>& s, double axial, double torsion, double force) {
  for (std::size_t j = 0; j < s.size(); ++j)
    EQSTOR.ESRSPR[i][j] = s[j];
  EQSTOR.ESRAX[i] = axial;
  EQSTOR.ESRTR[i] = torsion;
  EQSTOR.ESRP[i] = force;
}

std::vector<double> winkler(double k, double h, int ninc) {
  std::vector<double> s(static_cast<std::size_t>(ninc) + 1, k * h);
  s.front() = s.back() = 0.5 * k * h;
  return s;
}

void cstopen() {
  rptopen();
  stream_close(LUNKMX);
  stream_open(LUNKMX, "kmx.txt", STR_TEXT);
  stream_empty(LUNKMX);
  stream_close(LUNTRK);
  stream_open(LUNTRK, "trk.txt", STR_TEXT);
  stream_empty(LUNTRK);
  name(LUNEQS, "eqs.txt");
  name(LUNFLX, "flx.txt");
  name(LUNPNT, "pnt.txt");
}

CstFiles cstclose() {
  for (int lun : {LUNKMX, LUNTRK, LUNEQS, LUNFLX, LUNPNT})
    stream_close(lun);
  const RptFiles r = rptclose();
  return {r.res, r.sum, r.cmp, r.sta, r.run, readtext("kmx.txt"), readtext("trk.txt")};
}
