// Point location in the flexible cap's mesh by Newton's iteration on each
// element's shape-function map, element by element until every point is
// found. Called by SLABIN for the concentrated loads, the concentrated
// springs and the pile points.
#include "flexcap/locpnt.h"

#include "flexcap/shape.h"
#include "flexcap/slabrec.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TOLCH = 1.000000013351432e-10; // 1e-10 as a float
constexpr int MXLOC = 50;                       // Newton steps per element

// Newton's iteration for (X, Y) in the current element (coordinates in
// SLABEL.ELXY); true with (xi, eta) when it converges inside the element.
bool locate(double X, double Y, double& xi, double& eta) {
  xi = eta = 0.0;
  for (int it = 1; it <= MXLOC; ++it) {
    SHAPFN(xi, eta, SLABCTL.NNODE);
    double x, y, j[2][2];
    element_map(x, y, j);
    const double xx = j[0][0], yx = j[0][1], xe = j[1][0], ye = j[1][1];
    const double rx = X - x, ry = Y - y;
    if (xx == 0.0 || ye == 0.0) return false;
    const double de = (ry * xx - yx * rx) / (ye * xx - yx * xe);
    const double dx = (rx - xe * de) / xx;
    const double x0 = xi, e0 = eta;
    xi += dx;
    eta += de;
    if (it == 1) continue;
    // Changes relative to the coordinate where it exceeds 1, absolute below:
    // a coordinate near 0 would otherwise never settle under its rounding.
    const double cx = dx / std::max(std::fabs(x0), 1.0);
    const double ce = de / std::max(std::fabs(e0), 1.0);
    if (std::fabs(cx) < TOLCH && std::fabs(ce) < TOLCH) {
      const double lim = 1.0 + TOLCH;
      return std::fabs(xi) <= lim && std::fabs(eta) <= lim;
    }
  }
  return false;
}

bool valid_nodes(int e) {
  const SlabCtl& c = SLABCTL;
  for (int k = 1; k <= c.NNODE; ++k) {
    const int n = SLABWRK.ELNOD[at2(k, e, c.NNODE)];
    if (n < 1 || n > c.NPOIN) return false;
  }
  return true;
}

} // namespace

void LOCPNT(int n, double* pos, int* elem) {
  const SlabCtl& c = SLABCTL;
  for (int k = 1; k <= n; ++k)
    elem[k] = 0;
  int found = 0;
  for (int e = 1; e <= c.NELEM && found < n; ++e) {
    if (!valid_nodes(e)) continue; // diagnosed by the mesh check
    gather_element_xy(e);
    for (int k = 1; k <= n; ++k) {
      if (elem[k] != 0) continue;
      double xi, eta;
      if (!locate(pos[at2(1, k, 2)], pos[at2(2, k, 2)], xi, eta)) continue;
      elem[k] = e;
      pos[at2(1, k, 2)] = xi;
      pos[at2(2, k, 2)] = eta;
      ++found;
    }
  }
}
