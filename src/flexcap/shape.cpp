// Gauss rule, quadrilateral shape functions and the Jacobian of the flexible
// cap's flat-shell element. Called for every integration point of the element
// matrices and loads, for point location and for the stress pass.
#include "flexcap/shape.h"

#include "flexcap/slabfail.h"
#include "flexcap/slabrec.h"
#include "textout/layout.h"

#include <cmath>
#include <string>

namespace {

// Local coordinates of the nine node slots.
constexpr double XIN[10] = {0, -1, 1, 1, -1, 0, 1, 0, -1, 0};
constexpr double ETN[10] = {0, -1, -1, 1, 1, -1, 0, 1, 0, 0};

// Each corner function is the product of two straight lines that reach 2 at the node's own
// coordinate and 0 at the opposite side, so the factor 0.25 makes it 1 at its own corner and 0 at
// the other three. Only slots 1 to 4 are written; higher slots keep what an earlier call left.
void bilinear(double xi, double eta) {
  SlabElem& s = SLABEL;
  for (int i = 1; i <= 4; ++i) {
    const double a = 1.0 + xi * XIN[i];
    const double b = 1.0 + eta * ETN[i];
    s.SHPN[i] = 0.25 * a * b;
    s.SHPD[1][i] = 0.25 * XIN[i] * b;
    s.SHPD[2][i] = 0.25 * ETN[i] * a;
  }
}

void serendipity(double xi, double eta) {
  SlabElem& s = SLABEL;
  for (int i = 1; i <= 4; ++i) {
    const double xx = xi * XIN[i];
    const double ee = eta * ETN[i];
    // The last factor makes a corner function vanish at the mid-side nodes next to it: for corner
    // 1 at node 5 (0, -1), xx = 0 and ee = 1 give 0, while at the corner itself xx = ee = 1 gives
    // 0.25 x 2 x 2 x 1 = 1.
    s.SHPN[i] = 0.25 * (1.0 + xx) * (1.0 + ee) * (xx + ee - 1.0);
    s.SHPD[1][i] = 0.25 * XIN[i] * (1.0 + ee) * (2.0 * xx + ee);
    s.SHPD[2][i] = 0.25 * ETN[i] * (1.0 + xx) * (xx + 2.0 * ee);
  }
  for (int i = 5; i <= 8; i += 2) { // on eta = -1 and eta = 1
    const double ee = 1.0 + eta * ETN[i];
    s.SHPN[i] = 0.5 * (1.0 - xi * xi) * ee;
    s.SHPD[1][i] = -xi * ee;
    s.SHPD[2][i] = 0.5 * ETN[i] * (1.0 - xi * xi);
  }
  for (int i = 6; i <= 8; i += 2) { // on xi = 1 and xi = -1
    const double xx = 1.0 + xi * XIN[i];
    s.SHPN[i] = 0.5 * xx * (1.0 - eta * eta);
    s.SHPD[1][i] = 0.5 * XIN[i] * (1.0 - eta * eta);
    s.SHPD[2][i] = -eta * xx;
  }
}

// The one-dimensional quadratics through -1, 0, 1 and their slopes.
void quadratic(double s, int at, double& v, double& d) {
  // Each branch is 1 at its own position and 0 at the other two.
  if (at < 0) {
    v = 0.5 * s * (s - 1.0);
    d = s - 0.5;
  } else if (at == 0) {
    v = 1.0 - s * s;
    d = -2.0 * s;
  } else {
    v = 0.5 * s * (s + 1.0);
    d = s + 0.5;
  }
}

// The products of the one-dimensional quadratics need the node coordinates as exact -1, 0 or 1,
// which the casts to int rely on.
void lagrange(double xi, double eta) {
  SlabElem& s = SLABEL;
  for (int i = 1; i <= 9; ++i) {
    double fx, dx, fe, de;
    quadratic(xi, static_cast<int>(XIN[i]), fx, dx);
    quadratic(eta, static_cast<int>(ETN[i]), fe, de);
    s.SHPN[i] = fx * fe;
    s.SHPD[1][i] = dx * fe;
    s.SHPD[2][i] = fx * de;
  }
}

} // namespace

void GAUSPT() {
  SlabCtl& c = SLABCTL;
  // An NGAUS outside 1 to 3 leaves the whole rule at zero.
  for (int i = 0; i <= 3; ++i)
    c.GAUSX[i] = c.GAUSW[i] = 0.0;
  switch (c.NGAUS) {
  case 1:
    c.GAUSX[1] = 0.0;
    c.GAUSW[1] = 2.0;
    break;
  case 2:
    c.GAUSX[1] = -0.5773502588272095; // 0.577350269 as a float
    c.GAUSW[1] = 1.0;
    break;
  case 3:
    c.GAUSX[1] = -0.7745966911315918; // 0.774596669 as a float
    c.GAUSX[2] = 0.0;
    c.GAUSW[1] = 0.5555555820465088; // 5/9 as a float
    c.GAUSW[2] = 0.8888888955116272; // 8/9 as a float
    break;
  default: return;
  }
  // Mirror the first half: point NGAUS + 1 - i of point i.
  for (int i = 1; i <= c.NGAUS / 2; ++i) {
    // With NGAUS = 3 the loop runs once and fills slot 3 from slot 1, leaving the centre point
    // alone; with NGAUS = 1 it does not run.
    c.GAUSX[c.NGAUS + 1 - i] = -c.GAUSX[i];
    c.GAUSW[c.NGAUS + 1 - i] = c.GAUSW[i];
  }
}

void SHAPFN(double xi, double eta, int nnode) {
  switch (nnode) {
  case 4: bilinear(xi, eta); break;
  case 8: serendipity(xi, eta); break;
  case 9: lagrange(xi, eta); break;
  default: break;
  }
}

void JACOB2(int ielem, int g, double& det, int& status) {
  SlabElem& s = SLABEL;
  const int nn = SLABCTL.NNODE;
  double x, y, j[2][2];
  element_map(x, y, j);
  const double j11 = j[0][0], j12 = j[0][1], j21 = j[1][0], j22 = j[1][1];
  s.GPXY[g - 1][0] = x;
  s.GPXY[g - 1][1] = y;
  det = j11 * j22 - j12 * j21;
  // The negated test also catches a NaN, which det <= 0.0 would let through to the divisions
  // below.
  if (!(det > 0.0)) {
    write_formatted(SLABFILES.LIST,
                    "(/,/,' PROGRAM HALTED IN SUBROUTINE JACOB2',/,11X,' ZERO OR "
                    "NEGATIVE AREA',/,10X,' ELEMENT NUMBER ',I5)",
                    {ielem});
    slab_stop(status, IRS_SLAB, "ZERO OR NEGATIVE AREA OF ELEMENT " + std::to_string(ielem));
    return;
  }
  for (int i = 1; i <= nn; ++i) {
    // The inverse Jacobian applied to the local derivatives. For a 4 by 2 rectangle along the
    // axes, j11 = 2, j22 = 1 and det = 2, so the x derivative is half the xi derivative.
    s.SHPC[1][i] = (j22 * s.SHPD[1][i] - j12 * s.SHPD[2][i]) / det;
    s.SHPC[2][i] = (-j21 * s.SHPD[1][i] + j11 * s.SHPD[2][i]) / det;
  }
}

void element_map(double& x, double& y, double (&j)[2][2]) {
  const SlabElem& s = SLABEL;
  x = y = j[0][0] = j[0][1] = j[1][0] = j[1][1] = 0.0;
  for (int i = 1; i <= SLABCTL.NNODE; ++i) {
    x += s.SHPN[i] * s.ELXY[1][i];
    y += s.SHPN[i] * s.ELXY[2][i];
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b)
        j[a][b] += s.SHPD[a + 1][i] * s.ELXY[b + 1][i];
  }
}

void gather_element_xy(int ielem) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  for (int i = 1; i <= c.NNODE; ++i) {
    const int n = w.ELNOD[at2(i, ielem, c.NNODE)];
    // The frontal solver gives node numbers a sign while it works, so the magnitude is the node.
    const int a = n < 0 ? -n : n;
    SLABEL.ELXY[1][i] = w.XYNOD[at2(1, a, 2)];
    SLABEL.ELXY[2][i] = w.XYNOD[at2(2, a, 2)];
  }
}

void edge_shape(int s, double xi, double& n1, double& n2, double& n5, double& len) {
  const SlabElem& e = SLABEL;
  const bool quad = SLABCTL.NNODE > 4;
  // The 9-node element can use the 8-node shape here because both reduce to the same three
  // quadratics on a side. The call overwrites SHPN and SHPD, so values of an earlier point are
  // lost.
  SHAPFN(xi, -1.0, quad ? 8 : 4);
  n1 = e.SHPN[1];
  n2 = e.SHPN[2];
  n5 = quad ? e.SHPN[5] : 0.0;
  const int c1 = s, c2 = s == 4 ? 1 : s + 1, m = s + 4;
  double dx = e.SHPD[1][1] * e.ELXY[1][c1] + e.SHPD[1][2] * e.ELXY[1][c2];
  double dy = e.SHPD[1][1] * e.ELXY[2][c1] + e.SHPD[1][2] * e.ELXY[2][c2];
  if (quad) {
    dx += e.SHPD[1][5] * e.ELXY[1][m];
    dy += e.SHPD[1][5] * e.ELXY[2][m];
  }
  // A straight side of length L with its mid-side node halfway gives L / 2, which the Gauss
  // weights, summing to 2, bring back to L.
  len = std::hypot(dx, dy);
}

bool area_point(int ielem, int a, int b, int g, double& dv, int& status) {
  const SlabCtl& c = SLABCTL;
  SHAPFN(c.GAUSX[a], c.GAUSX[b], c.NNODE);
  double det;
  JACOB2(ielem, g, det, status);
  if (status != 0) return false;
  // The weight products sum to 4 over the rule, so the 4 by 2 rectangle with det = 2 gets its area
  // 8.
  dv = det * c.GAUSW[a] * c.GAUSW[b];
  return true;
}
