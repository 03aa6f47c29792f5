// The freedoms that a singular cap matrix leaves without stiffness (see
// capfree.h): a Gauss-Jordan pass over the scaled columns of the matrix in a
// fixed order, and the names of the freedoms in the words of TABLE L.
// Called by the singular path of CAPSOL and CAPSOL2D.
#include "equilib/capfree.h"

#include "base/numeric.h"
#include "base/ptran.h"
#include "records/capacity.h"
#include "records/piledat.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest system: the 12 x 12 augmented matrix of a point of definition.
constexpr int MXFREE = 12;
// What may remain of a column that depends on the columns before it, and
// the smallest share of a freedom in a movement without force, both in the
// scaled matrix, whose largest term in each row and column is 1.
constexpr double DEPENDENT = 1e-8;
// A term of the cap tangent that is rounding beside the stiffness of its
// kind: at most this share of the largest diagonal term among the
// translations or among the rotations (the geometric mean of the two for a
// term that couples a translation with a rotation). Units do not mix: each
// term is compared with terms of its own unit. Only when one of the two
// kinds has no diagonal term at all is a coupling term compared with the
// other kind's, over a lever of one unit of length (an inch or a metre),
// where real couplings are lever arms of piles.
constexpr double ROUNDING = 1e-12;

// The matrix B (the scaled copy, from slot 1) with every term of its cap
// tangent (rows and columns 1 .. nf) that is rounding set to 0. A freedom
// that has lost its stiffness keeps the rounding of its coupling terms,
// which the scaling below would raise to the size of a stiffness: the
// settlement of a pile past the end of its axial curve would be named as
// the rotation that its rounding couples it with.
void drop_rounding(double (&B)[MXFREE + 1][MXFREE + 1], int nf) {
  const int nt = nf == 6 ? 3 : 2;
  double big[2] = {0.0, 0.0}; // translations, rotations
  for (int k = 1; k <= nf; ++k) {
    double& b = big[k > nt ? 1 : 0];
    b = std::max(b, std::fabs(B[k][k]));
  }
  for (int r = 1; r <= nf; ++r)
    for (int c = 1; c <= nf; ++c) {
      const double br = big[r > nt ? 1 : 0], bc = big[c > nt ? 1 : 0];
      const double ref = br > 0.0 && bc > 0.0 ? std::sqrt(br * bc) : std::max(br, bc);
      if (std::fabs(B[r][c]) <= ROUNDING * ref) B[r][c] = 0.0;
    }
}

} // namespace

unsigned cap_free_freedoms(const double* A, int m, int nf) {
  if (m < 1 || m > MXFREE || nf < 1 || nf > m) return 0;
  double B[MXFREE + 1][MXFREE + 1]; // B[r][c]: the matrix, then scaled and reduced in place
  for (int c = 1; c <= m; ++c)
    for (int r = 1; r <= m; ++r) {
      B[r][c] = A[MIDX(r, c, m)];
      if (!std::isfinite(B[r][c])) return 0;
    }
  drop_rounding(B, nf);
  // Row scales, then column scales of the row-scaled matrix.
  double rs[MXFREE + 1], cs[MXFREE + 1];
  for (int r = 1; r <= m; ++r) {
    double big = 0.0;
    for (int c = 1; c <= m; ++c)
      big = std::max(big, std::fabs(B[r][c]));
    rs[r] = big > 0.0 ? big : 1.0;
  }
  for (int c = 1; c <= m; ++c) {
    double big = 0.0;
    for (int r = 1; r <= m; ++r)
      big = std::max(big, std::fabs(B[r][c]) / rs[r]);
    cs[c] = big > 0.0 ? big : 1.0;
  }
  for (int r = 1; r <= m; ++r)
    for (int c = 1; c <= m; ++c)
      B[r][c] /= rs[r] * cs[c];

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

namespace {

// Whether a head connection holds the bending rotation of its plane: fixed
// (2), or a rotational spring (any code but pinned, 1) that is not 0.
bool holds_rotation(int conn, double spring) {
  return conn == 2 || (conn != 1 && spring != 0.0);
}

// K += B^T diag(k) B, all n x n by columns from slot 1.
void add_head(double* K, const double* B, const double* k, int n) {
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r) {
      double sum = 0.0;
      for (int i = 1; i <= n; ++i)
        sum += B[MIDX(i, r, n)] * k[i] * B[MIDX(i, c, n)];
      K[MIDX(r, c, n)] += sum;
    }
}

} // namespace

unsigned pile_layout_free_freedoms(int nf, bool axial, bool torsion) {
  if (nf != 6 && nf != 3) return 0;
  const PiledatRec& d = PILEDAT;
  const int npile = std::clamp(d.NPILE, 0, MXPILE);
  double K[37] = {};
  for (int i = 1; i <= npile; ++i) {
    const bool ax = axial && d.AXFAC[i] != 0.0;
    double B[37] = {}; // the head's movements in pile axes per cap movement
    if (nf == 6) {
      MAT6 tf, td, l2g, g2l;
      PTRAN(i, tf, td, l2g, g2l);
      MATMUL6(B, g2l, td, 6);
      const bool twist = torsion && d.CONNZ[i] != 1 && d.CONNY[i] != 1;
      // Pile axes: axial, y, z, the twist, the turns about y (plane X-Z,
      // CONNY) and about z (plane X-Y, CONNZ).
      const double k[7] = {0.0,
                           ax ? 1.0 : 0.0,
                           1.0,
                           1.0,
                           twist ? 1.0 : 0.0,
                           holds_rotation(d.CONNY[i], d.SPRNGY[i]) ? 1.0 : 0.0,
                           holds_rotation(d.CONNZ[i], d.SPRNGZ[i]) ? 1.0 : 0.0};
      add_head(K, B, k, 6);
    } else {
      MAT3 tf, l2g, td, g2l;
      PTRAN2D(i, tf, l2g, td, g2l);
      MATMUL3(B, g2l, td, 3);
      const double k[4] = {0.0, ax ? 1.0 : 0.0, 1.0,
                           holds_rotation(d.CONNZ[i], d.SPRNGZ[i]) ? 1.0 : 0.0};
      add_head(K, B, k, 3);
    }
  }
  return cap_free_freedoms(K, nf, nf);
}

int singular_cause(unsigned mask, int nf, bool axial, bool torsion, bool held) {
  if (mask == 0) return CAUSE_NONE;
  auto within = [mask](unsigned free) { return (mask & ~free) == 0; };
  const unsigned layout = pile_layout_free_freedoms(nf, true, true);
  if (cap_turns_freely(layout, nf) && within(layout)) return CAUSE_PINNED;
  if ((axial || torsion) && within(pile_layout_free_freedoms(nf, !axial, !torsion)))
    return CAUSE_CURVES;
  return held ? CAUSE_SOFTENED : CAUSE_NONE;
}

const char* singular_cause_line(int cause, bool axial, bool torsion) {
  switch (cause) {
  case CAUSE_PINNED: return SINGULAR_PINNED;
  case CAUSE_CURVES:
    return axial && torsion ? SINGULAR_BOTH_CURVES
                            : (axial ? SINGULAR_AXIAL_CURVES : SINGULAR_TORSION_CURVES);
  case CAUSE_SOFTENED: return SINGULAR_SOFTENED;
  default: return nullptr;
  }
}
