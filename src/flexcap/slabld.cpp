// The applied loads of the flexible cap, element by element at the current
// load factor, and the vector operations of the driver's Newton iteration.
// Called by SLABAN.
#include "flexcap/slabld.h"

#include "flexcap/shape.h"
#include "flexcap/slabrec.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double TINY = 1.0000000031710769e-30; // 1e-30 as a float

double& elvec(int r, int e) {
  return SLABWRK.ELVEC[at2(r, e, SLABCTL.NEVAB)];
}

// Adds lambda * vals(1..6) weighted by each node's shape function value wt
// into element e, skipping scaled values below 1e-30.
void spread(int e, const double* vals, double lambda, double wt) {
  for (int i = 1; i <= SLABCTL.NNODE; ++i)
    for (int d = 1; d <= 6; ++d) {
      const double v = lambda * vals[d - 1];
      // The threshold tests lambda times the value before SHPN and wt scale it, so a component is
      // added or skipped at all nodes alike. SHPN must already hold the shape functions of the
      // load's point.
      if (std::fabs(v) >= TINY) elvec(6 * (i - 1) + d, e) += SLABEL.SHPN[i] * wt * v;
    }
}

void nodal_loads(double lambda) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NNLOD; ++k) {
    for (int e = 1; e <= c.NELEM; ++e) {
      int slot = 0;
      for (int i = 1; i <= c.NNODE && slot == 0; ++i)
        if (std::abs(w.ELNOD[at2(i, e, c.NNODE)]) == w.NLNOD[k]) slot = i;
      if (slot == 0) continue;
      for (int d = 1; d <= 6; ++d) {
        const double v = lambda * w.NLVAL[at2(d, k, 6)];
        if (std::fabs(v) >= TINY) elvec(6 * (slot - 1) + d, e) += v;
      }
      // ASSEMV sums the element shares at each node, so one element is enough; without this break
      // a node shared by four elements would receive the load four times.
      break;
    }
  }
}

bool distributed_loads(double lambda, int& status) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NDLOD; ++k) {
    const int e = w.DLELM[k];
    gather_element_xy(e);
    int g = 0;
    for (int i = 1; i <= c.NGAUS; ++i)
      for (int j = 1; j <= c.NGAUS; ++j) {
        double dv;
        // A false return leaves the shares of earlier points in ELVEC, and SLABLD then ends
        // without the concentrated and edge loads.
        if (!area_point(e, i, j, ++g, dv, status)) return false;
        spread(e, &w.DLINT[at2(1, k, 6)], lambda, dv);
      }
  }
  return true;
}

void concentrated_loads(double lambda) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NCLOD; ++k) {
    // This call must come first, because spread takes its nodal weights from SHPN; a point load
    // needs no area, so wt is 1.
    SHAPFN(w.CLXY[at2(1, k, 2)], w.CLXY[at2(2, k, 2)], c.NNODE);
    spread(w.CLELM[k], &w.CLVAL[at2(1, k, 6)], lambda, 1.0);
  }
}

void edge_loads(double lambda) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int k = 1; k <= c.NELOD; ++k) {
    const int e = w.EDLDF[at2(1, k, 3)], s = w.EDLDF[at2(2, k, 3)], d = w.EDLDF[at2(3, k, 3)];
    const double p1 = w.EDLVL[at2(1, k, 3)], p2 = w.EDLVL[at2(2, k, 3)], p3 = w.EDLVL[at2(3, k, 3)];
    // Side s runs from corner s to corner s + 1, and side 4 closes the loop at corner 1.
    const int c2 = s == 4 ? 1 : s + 1;
    gather_element_xy(e);
    for (int j = 1; j <= c.NGAUS; ++j) {
      double n1, n2, n5, len;
      edge_shape(s, c.GAUSX[j], n1, n2, n5, len);
      const double q = p1 * n1 + p2 * n2 + p3 * n5;
      const double f = lambda * q * c.GAUSW[j] * len;
      elvec(6 * (s - 1) + d, e) += n1 * f;
      elvec(6 * (c2 - 1) + d, e) += n2 * f;
      // The midside node of side s is slot s + 4, present only above 4 nodes: side 2 gives slot 6,
      // whose entries follow 6 * 5 = 30, so d = 3 lands in entry 33.
      if (c.NNODE > 4) elvec(6 * (s + 3) + d, e) += n5 * f;
    }
  }
}

} // namespace

double slab_load_factor() {
  const SlabCtl& c = SLABCTL;
  // With TINI = 0, TEND = 2 and TCUR = 0.5 the factor is 0.25; the equality test keeps a zero span
  // out of the division.
  return c.TEND == c.TINI ? 1.0 : (c.TCUR - c.TINI) / (c.TEND - c.TINI);
}

void SLABLD(int& status) {
  const SlabCtl& c = SLABCTL;
  const double lambda = slab_load_factor();
  if (c.NNLOD > 0) nodal_loads(lambda);
  if (c.NDLOD > 0 && !distributed_loads(lambda, status)) return;
  if (c.NCLOD > 0) concentrated_loads(lambda);
  if (c.NELOD > 0) edge_loads(lambda);
}

void ASSEMV(const double* ELVEC, double* vec, const int* ELNOD) {
  const SlabCtl& c = SLABCTL;
  for (int e = 1; e <= c.NELEM; ++e)
    for (int k = 1; k <= c.NNODE; ++k) {
      const int n = std::abs(ELNOD[at2(k, e, c.NNODE)]);
      for (int d = 1; d <= 6; ++d)
        vec[at2(d, n, 6)] += ELVEC[at2(6 * (k - 1) + d, e, c.NEVAB)];
    }
}

void VECADD(double* a, const double* b, long long n) {
  for (long long i = 1; i <= n; ++i)
    a[i] += b[i];
}

void SLABNRM(const double* v, double& tnorm, double& rnorm, long long n) {
  double t = 0.0, r = 0.0;
  for (long long b = 0; b < n / 6; ++b) {
    // The offset makes x[1]..x[6] the block's components: for b = 1, x[1] is v[7]. Entries beyond
    // the last full block of six are ignored.
    const double* x = v + 6 * b;
    t += x[1] * x[1] + x[2] * x[2] + x[3] * x[3];
    r += x[4] * x[4] + x[5] * x[5] + x[6] * x[6];
  }
  tnorm = std::sqrt(t);
  rnorm = std::sqrt(r);
}
