// Elasticity and strain matrices of the flexible cap's flat-shell element at
// one integration point: the plane-stress membrane and the Mindlin plate,
// uncoupled. Called by SLABSTF.
#include "flexcap/elmat.h"

#include "flexcap/slabrec.h"

namespace {

void material(int m, double& e, double& nu, double& t) {
  const double* p = &SLABWRK.MATPR[at2(1, m, SLABCTL.NPROP)];
  e = p[0];
  nu = p[1];
  t = p[2];
}

// out = d b over the first n columns (matrices from slot 1).
template <int R, int C>
void product(double (&out)[R][C], const double (&d)[R][R], const double (&b)[R][C], int n) {
  for (int r = 1; r < R; ++r)
    for (int c = 1; c <= n; ++c) {
      double sum = 0.0;
      for (int k = 1; k < R; ++k)
        sum += d[r][k] * b[k][c];
      out[r][c] = sum;
    }
}

// Clears d and sets its leading 3 x 3 block to c [1, nu, 0; nu, 1, 0;
// 0, 0, (1 - nu)/2], the plane-stress pattern.
template <int N> void isotropic(double (&d)[N][N], double c, double nu) {
  for (auto& row : d)
    for (double& x : row)
      x = 0.0;
  d[1][1] = d[2][2] = c;
  d[1][2] = d[2][1] = c * nu;
  d[3][3] = c * (1.0 - nu) / 2.0;
}

} // namespace

void DMEMB(int m) {
  double e, nu, t;
  material(m, e, nu, t);
  isotropic(SLABEL.DM, e / (1.0 - nu * nu), nu);
}

void DPLATE(int m) {
  double e, nu, t;
  material(m, e, nu, t);
  double(&d)[6][6] = SLABEL.DP;
  isotropic(d, e * t * t * t / (12.0 * (1.0 - nu * nu)), nu);
  d[4][4] = d[5][5] = e * t / ((1.0 + nu) * 2.4000000953674316); // 2.4 as a float
}

void BMEMB() {
  SlabElem& s = SLABEL;
  const int nn = SLABCTL.NNODE;
  for (int i = 1; i <= nn; ++i) {
    const int cu = 2 * i - 1, cv = 2 * i;
    const double dx = s.SHPC[1][i], dy = s.SHPC[2][i];
    s.BM[1][cu] = dx;
    s.BM[1][cv] = 0.0;
    s.BM[2][cu] = 0.0;
    s.BM[2][cv] = dy;
    s.BM[3][cu] = dy;
    s.BM[3][cv] = dx;
  }
}

void DBMEMB() {
  product(SLABEL.DBM, SLABEL.DM, SLABEL.BM, 2 * SLABCTL.NNODE);
}

void BPLATE() {
  SlabElem& s = SLABEL;
  const int nn = SLABCTL.NNODE;
  for (int i = 1; i <= nn; ++i) {
    const int cw = 3 * i - 2, c1 = 3 * i - 1, c2 = 3 * i;
    const double dx = s.SHPC[1][i], dy = s.SHPC[2][i], n = s.SHPN[i];
    for (int r = 1; r <= 5; ++r)
      s.BP[r][cw] = s.BP[r][c1] = s.BP[r][c2] = 0.0;
    s.BP[1][c1] = -dx;
    s.BP[2][c2] = -dy;
    s.BP[3][c1] = -dy;
    s.BP[3][c2] = -dx;
    s.BP[4][cw] = dx;
    s.BP[4][c1] = -n;
    s.BP[5][cw] = dy;
    s.BP[5][c2] = -n;
  }
}

void DBPLATE() {
  product(SLABEL.DBP, SLABEL.DP, SLABEL.BP, 3 * SLABCTL.NNODE);
}
