// The node curves of the curve file as the sum of the two half-increment
// curves beside each node (see crvhalves.h). Used by the p-y, axial and
// torsional blocks.
#include "report/crvhalves.h"

double curve_force_at(const double* d, const double* f, int m, double x) {
  for (int l = 2; l <= m; ++l) {
    if (x > d[l]) continue;
    if (d[l] == d[l - 1]) return f[l - 1];
    if (x == d[l]) return f[l];
    return f[l - 1] + (x - d[l - 1]) * (f[l] - f[l - 1]) / (d[l] - d[l - 1]);
  }
  return f[m];
}

void add_half_curves(const CrvCurve& prev, const CrvCurve& cur, int m, CrvCurve& node) {
  const bool own = cur.d[m] <= prev.d[m];
  const CrvCurve& base = own ? cur : prev;
  const CrvCurve& other = own ? prev : cur;
  CrvCurve sum;
  for (int j = 1; j <= m; ++j) {
    sum.d[j] = base.d[j];
    sum.f[j] = base.f[j] + curve_force_at(other.d, other.f, m, base.d[j]);
  }
  node = sum;
}
