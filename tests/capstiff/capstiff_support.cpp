#include "capstiff/capstiff_support.h"

#include "control/test_support.h"
#include "base/numeric.h"
#include "records/files.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/proptab.h"
#include "records/results.h"
#include "report/report_support.h"
#include "textout/streams.h"

#include <cmath>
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

// The pile axes in global axes (the columns of the rotation): the pile axis
// x from the batter beta above the horizontal and the azimuth alpha from +Y
// towards +Z; with theta = 0 the section axis z is horizontal, y = z x x;
// theta turns y and z about x.
void pileaxes(double alpha, double beta, double theta, M6& R) {
  const double x[3] = {std::sin(beta), std::cos(beta) * std::cos(alpha),
                       std::cos(beta) * std::sin(alpha)};
  const double z0[3] = {0.0, -std::sin(alpha), std::cos(alpha)};
  const double y0[3] = {z0[1] * x[2] - z0[2] * x[1], z0[2] * x[0] - z0[0] * x[2],
                        z0[0] * x[1] - z0[1] * x[0]};
  for (int r = 0; r < 3; ++r) {
    R[r + 1][1] = x[r];
    R[r + 1][2] = y0[r] * std::cos(theta) + z0[r] * std::sin(theta);
    R[r + 1][3] = -y0[r] * std::sin(theta) + z0[r] * std::cos(theta);
  }
}

// K += T^T Kg T with Kg = diag(R, R) Kh diag(R, R)^T and T the rigid transfer
// from the origin to the head at (X, Y, Z): head translation = u + rot x r.
void addpile(const double* Kh, const M6& R, double X, double Y, double Z, M6& K) {
  double G[7][7] = {};
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      double s = 0.0;
      for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) {
          const double Ra = (r - 1) / 3 == (a - 1) / 3 ? R[(r - 1) % 3 + 1][(a - 1) % 3 + 1] : 0.0;
          const double Rb = (c - 1) / 3 == (b - 1) / 3 ? R[(c - 1) % 3 + 1][(b - 1) % 3 + 1] : 0.0;
          s += Ra * Kh[MIDX(a, b, 6)] * Rb;
        }
      G[r][c] = s;
    }
  // T: rows 1-3 (I, [rot x r]), rows 4-6 (0, I); rot x r for r = (X, Y, Z):
  // (rY Z - rZ Y, rZ X - rX Z, rX Y - rY X).
  double T[7][7] = {};
  for (int k = 1; k <= 6; ++k)
    T[k][k] = 1.0;
  T[1][5] = Z, T[1][6] = -Y;
  T[2][4] = -Z, T[2][6] = X;
  T[3][4] = Y, T[3][5] = -X;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      double s = 0.0;
      for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
          s += T[a][r] * G[a][b] * T[b][c];
      K[r][c] += s;
    }
}
