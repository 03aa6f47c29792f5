// The pile-head stiffness from beam-column elements (see phstf.h). The chain
// is built from the tip upwards: each element takes the stiffness carried up
// from the elements below on its lower node, the spring of its upper node
// (and, for the tip element, the tip spring), and is condensed onto its upper
// node. Each element's first node is its lower node, so its local axis runs
// up the pile; with the signs of the element table this gives the head
// stiffness in the pile axes (rotation about z = dv/dx, rotation about
// y = -dw/dx, x down the pile).
#include "capstiff/phstf.h"

#include "base/numeric.h"
#include "pile/pilestore.h"
#include "records/capacity.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "soil/pslookup.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>

namespace {

// Sets entry (r, c) and its symmetric partner of a matrix with ld rows.
void put(double* K, int ld, int r, int c, double v) {
  K[MIDX(r, c, ld)] = v;
  K[MIDX(c, r, ld)] = v;
}

// Adds v to entry (r, c) and to its symmetric partner (once on the diagonal).
void add(double* K, int ld, int r, int c, double v) {
  K[MIDX(r, c, ld)] += v;
  if (r != c) K[MIDX(c, r, ld)] += v;
}

// The chain data of one pile; false when the pile, its property or its
// increment count lies outside the records.
struct Chain {
  int prop = 0;
  int ninc = 0;
  double h = 0.0;
};

bool chainof(int pile, Chain& c) {
  if (pile < 1 || pile > MXPSLT) return false;
  c.prop = PILEDAT.PILPROP[pile];
  if (c.prop < 1 || c.prop > MXPTAB) return false;
  c.ninc = PROPTAB.NINC[c.prop];
  c.h = PROPTAB.INCLEN[c.prop];
  return c.ninc >= 1 && c.ninc <= MXINC;
}

// The head connection for bending with lateral DOF t and head rotation d
// (matrix of order n): a pinned head (code 1, or code 3 without a spring)
// releases the rotation by static condensation; a rotational spring k (code
// 3) acts in series between the cap and the head; a fixed head (any other
// code) is left as it is. A rotation without stiffness has nothing to
// release: its row and column are cleared as a released head's are.
void headconn(double* Kh, int n, int t, int d, int conn, double k) {
  auto at = [&](int r, int c) -> double& { return Kh[MIDX(r, c, n)]; };
  if (conn == 1 || (conn == 3 && k == 0.0)) {
    const double c = at(d, d);
    if (c != 0.0) {
      double col[7], row[7];
      for (int r = 1; r <= n; ++r) {
        col[r] = at(r, d);
        row[r] = at(d, r);
      }
      for (int s = 1; s <= n; ++s)
        for (int r = 1; r <= n; ++r)
          at(r, s) -= col[r] * row[s] / c;
    }
    for (int r = 1; r <= n; ++r)
      at(r, d) = at(d, r) = 0.0;
  } else if (conn == 3) {
    const double c = at(d, d), b = at(t, d);
    const double f = 1.0 + c / k;
    if (f == 0.0) return; // a spring that cancels the head's own stiffness
    at(t, t) -= b * b / (k * f);
    at(t, d) = at(d, t) = b / f;
    at(d, d) = c / f;
  }
}

// The trace records of a pile: its number and node count, the head secant
// stiffnesses, then one record per node spring S(0..ninc).
void trace(int pile, int ninc, const double* S, bool three) {
  const EqstorRec& q = EQSTOR;
  write_formatted(LUNTRK, "(5X,'PILE=',I5,5X,'NNODES=',I5)", {pile, ninc + 1});
  if (three) {
    write_list_directed(LUNTRK, {q.ESRAX[pile], q.ESRTR[pile]});
  } else {
    write_list_directed(LUNTRK, {q.ESRAX[pile]});
  }
  for (int j = 0; j <= ninc; ++j)
    write_list_directed(LUNTRK, {S[j]});
}

} // namespace

void BCSTF(double EIz, double EIy, double EA, double GJ, double L, double P, int iax, double* K12) {
  std::fill(K12, K12 + 145, 0.0);
  const double L2 = L * L, L3 = L2 * L;
  const int n = 12;
  put(K12, n, 1, 1, EA / L);
  put(K12, n, 7, 7, EA / L);
  put(K12, n, 1, 7, -EA / L);
  put(K12, n, 4, 4, GJ / L);
  put(K12, n, 10, 10, GJ / L);
  put(K12, n, 4, 10, -GJ / L);
  put(K12, n, 2, 2, 12.0 * EIz / L3);
  put(K12, n, 8, 8, 12.0 * EIz / L3);
  put(K12, n, 2, 8, -12.0 * EIz / L3);
  put(K12, n, 2, 6, -6.0 * EIz / L2);
  put(K12, n, 2, 12, -6.0 * EIz / L2);
  put(K12, n, 6, 8, 6.0 * EIz / L2);
  put(K12, n, 8, 12, 6.0 * EIz / L2);
  put(K12, n, 6, 6, 4.0 * EIz / L);
  put(K12, n, 12, 12, 4.0 * EIz / L);
  put(K12, n, 6, 12, 2.0 * EIz / L);
  put(K12, n, 3, 3, 12.0 * EIy / L3);
  put(K12, n, 9, 9, 12.0 * EIy / L3);
  put(K12, n, 3, 9, -12.0 * EIy / L3);
  put(K12, n, 3, 5, 6.0 * EIy / L2);
  put(K12, n, 3, 11, 6.0 * EIy / L2);
  put(K12, n, 5, 9, -6.0 * EIy / L2);
  put(K12, n, 9, 11, -6.0 * EIy / L2);
  put(K12, n, 5, 5, 4.0 * EIy / L);
  put(K12, n, 11, 11, 4.0 * EIy / L);
  put(K12, n, 5, 11, 2.0 * EIy / L);
  if (iax != 1) return;
  // The axial force with coefficient 1 on the lateral terms.
  for (int d : {2, 8, 3, 9})
    add(K12, n, d, d, -P / L);
  add(K12, n, 2, 8, P / L);
  add(K12, n, 3, 9, P / L);
  static const int up[4][2] = {{2, 6}, {2, 12}, {5, 9}, {9, 11}};
  static const int down[4][2] = {{6, 8}, {8, 12}, {3, 5}, {3, 11}};
  for (const auto& rc : up)
    add(K12, n, rc[0], rc[1], P / 10.0);
  for (const auto& rc : down)
    add(K12, n, rc[0], rc[1], -P / 10.0);
  for (int d : {5, 11, 6, 12})
    add(K12, n, d, d, -2.0 * P * L / 15.0);
  add(K12, n, 5, 11, P * L / 30.0);
  add(K12, n, 6, 12, P * L / 30.0);
}

void BCSTF2D(double EI, double EA, double L, double P, int iax, double* K6) {
  // The in-plane part of the three-dimensional element: u, v and the
  // rotation about z of each node.
  static const int dof[7] = {0, 1, 2, 6, 7, 8, 12};
  double K12[145];
  BCSTF(EI, EI, EA, 1.0, L, P, iax, K12);
  K6[0] = 0.0;
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 6; ++r)
      K6[MIDX(r, c, 6)] = K12[MIDX(dof[r], dof[c], 12)];
}

void CONDENS(double* A, double* B, int n, int m, int& flag) {
  flag = 0;
  std::fill(B, B + m * m + 1, 0.0);
  auto a = [&](int r, int c) -> double& { return A[MIDX(r, c, n)]; };
  for (int p = 1; p <= n - m; ++p) {
    const double piv = a(p, p);
    if (piv == 0.0) {
      flag = 1;
      return;
    }
    for (int r = p + 1; r <= n; ++r) {
      const double f = a(r, p) / piv;
      if (f == 0.0) continue;
      for (int c = p; c <= n; ++c)
        a(r, c) -= f * a(p, c);
    }
  }
  for (int c = 1; c <= m; ++c)
    for (int r = 1; r <= m; ++r)
      B[MIDX(r, c, m)] = a(n - m + r, n - m + c);
}

void PHSTF(int pile, int iax, double* Kh) {
  std::fill(Kh, Kh + 37, 0.0);
  Chain ch;
  if (!chainof(pile, ch)) return;
  const int n = ch.ninc + 1;
  const double P = EQSTOR.ESRP[pile];

  // Node k takes the bending stiffness at the position of node k - 1 along
  // the pile axis (the head and the node below it both the head's).
  double EIz[MXINC + 3], EIy[MXINC + 3];
  for (int k = 1; k <= n; ++k) {
    const double x = NODTAB.NDIST[pile][std::max(k - 1, 1)];
    EIz[k] = PSEIZ(pile, ch.prop, x);
    EIy[k] = PSEIY(pile, ch.prop, x);
  }
  double S[MXINC + 1];
  for (int j = 0; j <= ch.ninc; ++j)
    S[j] = EQSTOR.ESRSPR[pile][j];
  trace(pile, ch.ninc, S, true);

  double C[37] = {};
  for (int e = ch.ninc; e >= 1; --e) {
    double Ke[145];
    BCSTF(0.5 * (EIz[e] + EIz[e + 1]), 0.5 * (EIy[e] + EIy[e + 1]), 1.0, 1.0, ch.h, P, iax, Ke);
    for (int c = 1; c <= 6; ++c)
      for (int r = 1; r <= 6; ++r)
        Ke[MIDX(r, c, 12)] += C[MIDX(r, c, 6)];
    if (e == ch.ninc) {
      Ke[MIDX(2, 2, 12)] += S[ch.ninc];
      Ke[MIDX(3, 3, 12)] += S[ch.ninc];
    }
    Ke[MIDX(8, 8, 12)] += S[e - 1];
    Ke[MIDX(9, 9, 12)] += S[e - 1];
    // A zero pivot drops the stiffness of the chain below (C = 0).
    int flag = 0;
    CONDENS(Ke, C, 12, 6, flag);
  }

  std::copy(C, C + 37, Kh);
  Kh[MIDX(1, 1, 6)] = EQSTOR.ESRAX[pile];
  Kh[MIDX(4, 4, 6)] = EQSTOR.ESRTR[pile];
  const PiledatRec& d = PILEDAT;
  headconn(Kh, 6, 2, 6, d.CONNZ[pile], d.SPRNGZ[pile]);
  headconn(Kh, 6, 3, 5, d.CONNY[pile], d.SPRNGY[pile]);
}

void PHSTF2D(int pile, int iax, double* Kh) {
  std::fill(Kh, Kh + 10, 0.0);
  Chain ch;
  if (!chainof(pile, ch)) return;
  const int n = ch.ninc + 1;
  const double P = EQSTOR.ESRP[pile];

  // Node k takes the bending stiffness at the depth of node k - 1.
  double EI[MXINC + 3];
  for (int k = 1; k <= n; ++k)
    EI[k] = PSEIZ(pile, ch.prop, NODTAB.NDEPTH[pile][std::max(k - 1, 1)]);
  double node[MXINC + 3] = {};
  EQSTGET(pile, node);
  const double* S = node + 1; // S[j] is the spring of node j + 1
  trace(pile, ch.ninc, S, false);

  double C[10] = {};
  for (int e = ch.ninc; e >= 1; --e) {
    double Ke[37];
    BCSTF2D(0.5 * (EI[e] + EI[e + 1]), 1.0, ch.h, P, iax, Ke);
    for (int c = 1; c <= 3; ++c)
      for (int r = 1; r <= 3; ++r)
        Ke[MIDX(r, c, 6)] += C[MIDX(r, c, 3)];
    if (e == ch.ninc) Ke[MIDX(2, 2, 6)] += S[ch.ninc];
    Ke[MIDX(5, 5, 6)] += S[e - 1];
    int flag = 0;
    CONDENS(Ke, C, 6, 3, flag);
  }

  std::copy(C, C + 10, Kh);
  Kh[MIDX(1, 1, 3)] = EQSTOR.ESRAX[pile];
  headconn(Kh, 3, 2, 3, PILEDAT.CONNZ[pile], PILEDAT.SPRNGZ[pile]);
}
