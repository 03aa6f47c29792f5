// The element matrices of the flexible cap: membrane and plate stiffness by
// Gauss integration, the drilling stiffness from the element's polar moment,
// the model's springs on the diagonal, the pile springs of the pile points,
// and the out-of-balance vector -K u. Called by SLABAN per iteration.
#include "flexcap/slabstf.h"

#include "flexcap/elmat.h"
#include "flexcap/scratch.h"
#include "flexcap/shape.h"
#include "flexcap/slabfail.h"
#include "flexcap/slabpil.h"
#include "flexcap/slabrec.h"
#include "textout/layout.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double TINY = 1.0000000031710769e-30; // 1e-30 as a float
constexpr int MXEV = 54;                        // NEVAB of a 9-node element

double EK[MXEV * MXEV + 1]; // element matrix, by columns from slot 1
double KM[19][19];          // membrane matrix, 2 NNODE square
double KP[28][28];          // plate matrix, 3 NNODE square

// Displacement component j of node n at the state ASDIS + TSDIS.
double disp(int j, int n) {
  const std::size_t i = at2(j, n, 6);
  return SLABWRK.ASDIS[i] + SLABWRK.TSDIS[i];
}

int node(int slot, int e) {
  const int n = SLABWRK.ELNOD[at2(slot, e, SLABCTL.NNODE)];
  return n < 0 ? -n : n;
}

double& ek(int r, int c) {
  return EK[at2(r, c, SLABCTL.NEVAB)];
}
double& elvec(int r, int e) {
  return SLABWRK.ELVEC[at2(r, e, SLABCTL.NEVAB)];
}

// A diagonal spring of stiffness k on DOF j of node slot i of element e.
void diagonal_spring(int e, int i, int j, double k) {
  const int r = 6 * (i - 1) + j;
  ek(r, r) += k;
  elvec(r, e) -= k * disp(j, node(i, e));
}

// k += B' (D B) dv over the n columns of the strain matrix B (R rows).
template <int R, int N, int C>
void add_btdb(double (&k)[N][N], const double (&b)[R][C], const double (&db)[R][C], int n,
              double dv) {
  for (int q = 1; q <= n; ++q)
    for (int p = 1; p <= n; ++p) {
      double sum = 0.0;
      for (int r = 1; r < R; ++r)
        sum += b[r][p] * db[r][q];
      k[p][q] += sum * dv;
    }
}

// The stress matrix of one Gauss slot, stress component fastest, from D B.
template <int R, int C, int S>
void stress_matrix(double (&out)[C][S], const double (&db)[R][C + 1], int n) {
  for (int q = 1; q <= n; ++q)
    for (int r = 1; r < R; ++r)
      out[q - 1][r - 1] = db[r][q];
}

// Membrane and plate integration over the element: KM, KP, the stress
// matrices of every Gauss slot, and the polar sum about the element centre.
bool integrate(int e, int m, double t, double& polar, int& status) {
  SlabElem& s = SLABEL;
  const SlabCtl& c = SLABCTL;
  const int nn = c.NNODE, nm = 2 * nn, np = 3 * nn;
  SHAPFN(0.0, 0.0, nn);
  gather_element_xy(e);
  double xc = 0.0, yc = 0.0;
  for (int i = 1; i <= nn; ++i) {
    xc += s.SHPN[i] * s.ELXY[1][i];
    yc += s.SHPN[i] * s.ELXY[2][i];
  }
  std::memset(KM, 0, sizeof KM);
  std::memset(KP, 0, sizeof KP);
  DPLATE(m);
  DMEMB(m);
  polar = 0.0;
  int g = 0;
  for (int a = 1; a <= c.NGAUS; ++a)
    for (int b = 1; b <= c.NGAUS; ++b) {
      double dv;
      if (!area_point(e, a, b, ++g, dv, status)) return false;
      BPLATE();
      DBPLATE();
      add_btdb(KP, s.BP, s.DBP, np, dv);
      stress_matrix(s.PLSTR[g - 1], s.DBP, np);
      BMEMB();
      DBMEMB();
      add_btdb(KM, s.BM, s.DBM, nm, t == 0.0 ? dv : dv * t);
      stress_matrix(s.MBSTR[g - 1], s.DBM, nm);
      const double dx = s.GPXY[g - 1][0] - xc, dy = s.GPXY[g - 1][1] - yc;
      polar += dv * (dx * dx + dy * dy);
    }
  return true;
}

// The element matrix from KM, KP and the drilling stiffness kt, which each
// node receives weighted by its shape function at the last Gauss point.
void assemble_element(double kt) {
  const int nn = SLABCTL.NNODE, nev = SLABCTL.NEVAB;
  std::memset(EK, 0, sizeof(double) * (static_cast<std::size_t>(nev) * nev + 1));
  for (int I = 1; I <= nn; ++I)
    for (int J = 1; J <= nn; ++J) {
      for (int a = 1; a <= 2; ++a)
        for (int b = 1; b <= 2; ++b)
          ek(6 * (I - 1) + a, 6 * (J - 1) + b) = KM[2 * (I - 1) + a][2 * (J - 1) + b];
      for (int a = 3; a <= 5; ++a)
        for (int b = 3; b <= 5; ++b)
          ek(6 * (I - 1) + a, 6 * (J - 1) + b) = KP[3 * (I - 1) + a - 2][3 * (J - 1) + b - 2];
    }
  for (int I = 1; I <= nn; ++I)
    ek(6 * I, 6 * I) = SLABEL.SHPN[I] * kt;
}

// ELVEC(., e) -= K u_e.
void internal_forces(int e) {
  const int nn = SLABCTL.NNODE, nev = SLABCTL.NEVAB;
  double ue[MXEV + 1];
  for (int i = 1; i <= nn; ++i)
    for (int j = 1; j <= 6; ++j)
      ue[6 * (i - 1) + j] = disp(j, node(i, e));
  for (int r = 1; r <= nev; ++r) {
    double sum = 0.0;
    for (int q = 1; q <= nev; ++q)
      sum += ek(r, q) * ue[q];
    elvec(r, e) -= sum;
  }
}

void nodal_springs(int e, std::vector<char>& used) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int i = 1; i <= c.NNODE; ++i)
    for (int k = 1; k <= c.NNSTI; ++k) {
      if (used[k] || w.NSNOD[k] != node(i, e)) continue;
      for (int j = 1; j <= 6; ++j)
        diagonal_spring(e, i, j, w.NSVAL[at2(j, k, 6)]);
      used[k] = 1; // the spring acts once, in the first element holding its node
    }
}

bool distributed_springs(int e, int& status) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NDSTI; ++k) {
    if (w.DSELM[k] != e) continue;
    int g = 0;
    for (int a = 1; a <= c.NGAUS; ++a)
      for (int b = 1; b <= c.NGAUS; ++b) {
        double dv;
        if (!area_point(e, a, b, ++g, dv, status)) return false;
        for (int i = 1; i <= c.NNODE; ++i)
          for (int j = 1; j <= 6; ++j) {
            const double v = w.DSINT[at2(j, k, 6)];
            if (std::fabs(v) >= TINY) diagonal_spring(e, i, j, SLABEL.SHPN[i] * dv * v);
          }
      }
  }
  return true;
}

void concentrated_springs(int e) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NCSTI; ++k) {
    if (w.CSELM[k] != e) continue;
    SHAPFN(w.CSXY[at2(1, k, 2)], w.CSXY[at2(2, k, 2)], c.NNODE);
    for (int i = 1; i <= c.NNODE; ++i)
      for (int j = 1; j <= 6; ++j) {
        const double v = w.CSVAL[at2(j, k, 6)];
        if (std::fabs(v) >= TINY) diagonal_spring(e, i, j, SLABEL.SHPN[i] * v);
      }
  }
}

void edge_springs(int e) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NESTI; ++k) {
    if (w.EDSDF[at2(1, k, 3)] != e) continue;
    const int s = w.EDSDF[at2(2, k, 3)], d = w.EDSDF[at2(3, k, 3)];
    const double k1 = w.EDSVL[at2(1, k, 3)], k2 = w.EDSVL[at2(2, k, 3)], k3 = w.EDSVL[at2(3, k, 3)];
    const int c2 = s == 4 ? 1 : s + 1;
    for (int g = 1; g <= c.NGAUS; ++g) {
      double n1, n2, n5, len;
      edge_shape(s, c.GAUSX[g], n1, n2, n5, len);
      const double q = k1 * n1 + k2 * n2 + k3 * n5;
      const double wt = q * c.GAUSW[g] * len;
      diagonal_spring(e, s, d, n1 * wt);
      diagonal_spring(e, c2, d, n2 * wt);
      if (c.NNODE > 4) diagonal_spring(e, s + 4, d, n5 * wt);
    }
  }
}

bool write_stress_record(int& status) {
  const SlabElem& s = SLABEL;
  if (scratch_write(
          SCRF3, {{s.PLSTR, sizeof s.PLSTR}, {s.MBSTR, sizeof s.MBSTR}, {s.GPXY, sizeof s.GPXY}}))
    return true;
  write_formatted(SLABFILES.LIST, "(/,' *** THE SCRATCH FILE ',A,' CANNOT BE WRITTEN')",
                  {scratch_name(SCRF3)});
  slab_scratch_failed(status, scratch_name(SCRF3));
  return false;
}

} // namespace

void SLABSTF(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  const std::size_t nk = static_cast<std::size_t>(c.NEVAB) * static_cast<std::size_t>(c.NEVAB);
  std::vector<char> used(static_cast<std::size_t>(c.NNSTI > 0 ? c.NNSTI : 0) + 1, 0);
  for (int e = 1; e <= c.NELEM; ++e) {
    const int m = w.ELMAT[e];
    const double E = w.MATPR[at2(1, m, c.NPROP)], nu = w.MATPR[at2(2, m, c.NPROP)],
                 t = w.MATPR[at2(3, m, c.NPROP)];
    double polar;
    if (!integrate(e, m, t, polar, status)) return;
    const double G = E * 0.5 / (nu + 1.0);
    assemble_element(polar * G / t);
    internal_forces(e);
    nodal_springs(e, used);
    if (!distributed_springs(e, status)) return;
    concentrated_springs(e);
    edge_springs(e);
    slab_pile_springs(e, EK, status);
    if (status != 0) return;
    std::memcpy(&w.ELSTF[atk(1, 1, e, c.NEVAB)], &EK[1], nk * sizeof(double));
    if (!write_stress_record(status)) return;
  }
}
