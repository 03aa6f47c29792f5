// The freedoms that a singular cap matrix leaves without stiffness (see
// capfree.h): a Gauss-Jordan pass over the scaled columns of the matrix in a
// fixed order, and the names of the freedoms in the words of TABLE L.
// Called by the singular path of CAPSOL and CAPSOL2D.
#include "equilib/capfree.h"

#include "base/numeric.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest system: the 12 x 12 augmented matrix of a point of definition.
constexpr int MXFREE = 12;
// What may remain of a column that depends on the columns before it, and
// the smallest share of a freedom in a movement without force, both in the
// scaled matrix, whose largest term in each row and column is 1.
constexpr double DEPENDENT = 1e-8;

} // namespace

unsigned cap_free_freedoms(const double* A, int m, int nf) {
  if (m < 1 || m > MXFREE || nf < 1 || nf > m) return 0;
  auto a = [&](int r, int c) { return A[MIDX(r, c, m)]; };
  for (int c = 1; c <= m; ++c)
    for (int r = 1; r <= m; ++r)
      if (!std::isfinite(a(r, c))) return 0;
  // Row scales, then column scales of the row-scaled matrix.
  double rs[MXFREE + 1], cs[MXFREE + 1];
  for (int r = 1; r <= m; ++r) {
    double big = 0.0;
    for (int c = 1; c <= m; ++c)
      big = std::max(big, std::fabs(a(r, c)));
    rs[r] = big > 0.0 ? big : 1.0;
  }
  for (int c = 1; c <= m; ++c) {
    double big = 0.0;
    for (int r = 1; r <= m; ++r)
      big = std::max(big, std::fabs(a(r, c)) / rs[r]);
    cs[c] = big > 0.0 ? big : 1.0;
  }
  double B[MXFREE + 1][MXFREE + 1]; // B[r][c], the scaled matrix, reduced in place
  for (int r = 1; r <= m; ++r)
    for (int c = 1; c <= m; ++c)
      B[r][c] = a(r, c) / (rs[r] * cs[c]);

  // The given displacements first, then the cap's freedoms in order.
  int order[MXFREE];
  int n = 0;
  for (int c = nf + 1; c <= m; ++c)
    order[n++] = c;
  for (int c = 1; c <= nf; ++c)
    order[n++] = c;
  const int nt = nf == 6 ? 3 : 2; // the translations come first

  // Gauss-Jordan by columns in that order: a column that nothing remains of
  // outside the pivot rows depends on the columns before it, by the
  // coefficients it holds in their pivot rows. Each such column gives a
  // movement without force, which has its own freedom as 1 and no share of
  // any later column: together they span every movement without force.
  int pivrow[MXFREE + 1] = {};
  bool used[MXFREE + 1] = {};
  unsigned mask = 0;
  for (int k = 0; k < m; ++k) {
    const int c = order[k];
    int best = 0;
    double big = 0.0, size = 1.0;
    for (int r = 1; r <= m; ++r) {
      if (used[r]) {
        size = std::max(size, std::fabs(B[r][c]));
      } else if (std::fabs(B[r][c]) > big) {
        big = std::fabs(B[r][c]);
        best = r;
      }
    }
    if (big > DEPENDENT * size) {
      used[best] = true;
      pivrow[c] = best;
      const double p = B[best][c];
      for (int j = 1; j <= m; ++j)
        B[best][j] /= p;
      for (int r = 1; r <= m; ++r) {
        if (r == best || B[r][c] == 0.0) continue;
        const double f = B[r][c];
        for (int j = 1; j <= m; ++j)
          B[r][j] -= f * B[best][j];
      }
      continue;
    }
    if (c > nf) continue; // a given displacement: never a freedom of the cap
    // The movement: freedom c, less each earlier pivot column by its
    // coefficient. A rotation names every rotation it holds; a translation
    // (its movement holds no rotation) every translation.
    const bool turning = c > nt;
    mask |= 1u << (c - 1);
    for (int j = 1; j <= nf; ++j) {
      if (pivrow[j] == 0 || (j > nt) != turning) continue;
      if (std::fabs(B[pivrow[j]][c]) > DEPENDENT) mask |= 1u << (j - 1);
    }
  }
  return mask;
}

void CapMatrix::keep(const double* A, int n) {
  m = std::clamp(n, 0, MXFREE);
  std::copy(A, A + m * m + 1, M);
}

std::string cap_freedom_names(unsigned mask, int nf) {
  const bool three = nf == 6;
  const int nt = three ? 3 : 2;
  static const char* const MOVES3[3] = {"VERTICAL", "HORIZONTAL Y", "HORIZONTAL Z"};
  static const char* const MOVES2[2] = {"VERTICAL", "HORIZONTAL"};
  static const char* const AXES[3] = {"X", "Y", "Z"};
  std::string out;
  for (int k = 1; k <= nt; ++k) {
    if ((mask & (1u << (k - 1))) == 0) continue;
    if (!out.empty()) out += ", ";
    out += three ? MOVES3[k - 1] : MOVES2[k - 1];
  }
  // The rotations named together: "ROTATION ABOUT X, Y AND Z".
  std::string axes;
  int left = 0;
  for (int k = nt + 1; k <= nf; ++k)
    if ((mask & (1u << (k - 1))) != 0) ++left;
  if (left == 0) return out;
  if (!out.empty()) out += ", ";
  out += "ROTATION";
  if (!three) return out;
  out += " ABOUT ";
  for (int k = nt + 1; k <= nf; ++k) {
    if ((mask & (1u << (k - 1))) == 0) continue;
    --left;
    if (!axes.empty()) axes += left == 0 ? " AND " : ", ";
    axes += AXES[k - nt - 1];
  }
  return out + axes;
}

bool cap_turns_freely(unsigned mask, int nf) {
  const int nt = nf == 6 ? 3 : 2;
  const unsigned translations = (1u << nt) - 1u;
  return mask != 0 && (mask & translations) == 0;
}
