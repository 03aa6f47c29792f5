// The regular 8-node mesh over the pile cap (see capmesh.h).
#include "flexcap/capmesh.h"

#include "records/input.h"

namespace {

// The number of the first node of row r.
int row_start(const CapMesh& m, int r) {
  const int pair = 3 * m.nx + 2; // an even row and an odd row
  return (r / 2) * pair + (r % 2 == 1 ? 2 * m.nx + 1 : 0) + 1;
}

} // namespace

CapMesh cap_mesh(double length, double width) {
  const PilecapRec& c = PILECAP;
  CapMesh m;
  m.nx = c.SLBNX;
  m.ny = c.SLBNY;
  m.dx = length / m.nx;
  m.dy = width / m.ny;
  m.x0 = c.SLBX0 - length / 2.0;
  m.y0 = width / 2.0 - c.SLBY0;
  m.npoin = (2 * m.nx + 1) * (m.ny + 1) + m.ny * (m.nx + 1);
  m.nelem = m.nx * m.ny;
  return m;
}

void cap_mesh_node(const CapMesh& m, int n, double& x, double& y) {
  const int pair = 3 * m.nx + 2;
  const int q = (n - 1) / pair, k = (n - 1) % pair;
  if (k < 2 * m.nx + 1) {
    x = m.x0 + k * (m.dx / 2.0);
    y = m.y0 - (2 * q) * (m.dy / 2.0);
  } else {
    x = m.x0 + (k - (2 * m.nx + 1)) * m.dx;
    y = m.y0 - (2 * q + 1) * (m.dy / 2.0);
  }
}

void cap_mesh_element(const CapMesh& m, int e, int& c, int& mid, int& t) {
  const int j = (e - 1) / m.nx + 1, i = (e - 1) % m.nx + 1;
  c = row_start(m, 2 * (j - 1)) + 2 * i - 2;
  mid = row_start(m, 2 * j - 1) + i - 1;
  t = row_start(m, 2 * j) + 2 * i - 2;
}
