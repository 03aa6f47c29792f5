// The pile-cap stiffness at the origin on synthetic piles: the sum of the
// pile-head stiffnesses carried to the origin, against the same sum built
// here from the pile axes (not through the transformation routines); its
// symmetry; the same bits and files on 1, 2 and 8 threads; the leading block
// of a two-dimensional run with a row of three piles; and the printed
// matrix in every file.
#include "capstiff/capstiff_support.h"
#include "control/test_support.h"
#include "report/report_support.h"

#include "capstiff/captstf.h"
#include "capstiff/phstf.h"
#include "base/numeric.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double DEG = M_PI / 180.0;

struct Pile3 {
  double alpha, beta, theta, X, Y, Z, EIz, EIy, k;
  int ninc, conn;
};

const Pile3 PILES[] = {
    {0.0, 90.0, 0.0, 0.0, 0.0, 0.0, 8e9, 1.2e10, 2e5, 40, 2},      // vertical, at the origin
    {30.0, 70.0, 25.0, 2.0, 30.0, -40.0, 6e9, 9e9, 1e5, 30, 2},    // battered, turned, off
    {200.0, 80.0, -60.0, -5.0, -20.0, 15.0, 9e9, 4e9, 3e5, 25, 1}, // pinned about z
    {90.0, 90.0, 0.0, 12.0, 60.0, 60.0, 7e9, 7e9, 2.5e5, 20, 3},   // vertical, spring head
};

void setup3d() {
  cstreset(1, 0, 3);
  int i = 0;
  for (const Pile3& p : PILES) {
    ++i;
    cstpile(i, i, p.ninc, 6.0, p.EIz, p.EIy, p.X);
    PiledatRec& d = PILEDAT;
    d.ALPHA[i] = p.alpha * DEG, d.BETA[i] = p.beta * DEG, d.THETA[i] = p.theta * DEG;
    d.CORY[i] = p.Y, d.CORZ[i] = p.Z;
    d.CONNZ[i] = p.conn, d.CONNY[i] = 2;
    d.SPRNGZ[i] = 4e9;
    d.NOPILE[i] = i == 2 ? 5.0 : 1.0; // a three-dimensional pile stands for itself
    cstsprings(i, winkler(p.k, 6.0, p.ninc), 1e6 * i, 2e7 * i, 0.0);
  }
  RUNTIM.NPROC = 8;
}

// A cell: the text right-aligned in w columns.
std::string c(int w, const std::string& t) {
  return std::string(static_cast<size_t>(w) - t.size(), ' ') + t;
}

double maxabs(const M6& K, int n) {
  double m = 0.0;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c)
      m = std::max(m, std::fabs(K[r][c]));
  return m;
}

} // namespace

TEST(Captstf, SumOfTransformedHeadStiffnessesInThreeDimensions) {
  TempDir dir;
  setup3d();
  M6 want = {};
  int i = 0;
  for (const Pile3& p : PILES) {
    ++i;
    double Kh[37];
    PHSTF(i, 0, Kh);
    M6 R = {};
    pileaxes(p.alpha * DEG, p.beta * DEG, p.theta * DEG, R);
    addpile(Kh, R, p.X, p.Y, p.Z, want);
  }
  cstopen();
  RUNCTL.NTHRD = 1;
  const double A[7] = {}, U[7] = {};
  double K[37];
  CAPTSTF(0, 0, 1, 1.0, A, U, K);
  cstclose();
  const double big = maxabs(want, 6);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      EXPECT_NEAR(K[MIDX(r, c, 6)], want[r][c], 1e-12 * big) << r << "," << c;
      EXPECT_NEAR(K[MIDX(r, c, 6)], K[MIDX(c, r, 6)], 1e-12 * big) << "symmetry " << r << "," << c;
    }
  EXPECT_GT(K[MIDX(2, 2, 6)], 0.0) << "the physical stiffness: positive diagonal";
}

TEST(Captstf, SameBitsAndFilesOnOneTwoAndEightThreads) {
  TempDir dir;
  setup3d();
  double ref[37] = {};
  CstFiles first;
  for (int nth : {1, 2, 8}) {
    cstopen();
    RUNCTL.NTHRD = nth;
    const double A[7] = {0, 1, 2, 3, 4, 5, 6}, U[7] = {0, 1e-3, 2e-3, 3e-3, 4e-4, 5e-4, 6e-4};
    double K[37];
    CAPTSTF(1, 0, 1, 1.0, A, U, K);
    const CstFiles f = cstclose();
    if (nth == 1) {
      std::memcpy(ref, K, sizeof K);
      first = f;
      EXPECT_NE(first.trk.find("PILE=    4"), std::string::npos);
      continue;
    }
    EXPECT_EQ(std::memcmp(ref, K, sizeof K), 0) << nth << " threads";
    EXPECT_EQ(f.trk, first.trk) << "trace records in pile order, " << nth << " threads";
    EXPECT_EQ(f.res, first.res);
    EXPECT_EQ(f.cmp, first.cmp);
    EXPECT_EQ(f.kmx, first.kmx);
  }
}

// Two dimensions: K = sum of NOPILE T^T Rl Kh Rl^T T over the rows, with the
// 3 x 3 transfers of a head at (X, Y) and the batter s from the vertical
// towards +Y; only the leading block of the caller's matrix is touched.
TEST(Captstf, TwoDimensionalRowsWithThreePilesInARow) {
  TempDir dir;
  cstreset(2, 0, 2);
  const struct {
    double X, Y, slope, nopile, EI, k;
    int ninc;
  } rows[] = {{0.0, -2.0, 0.0, 1.0, 5e4, 2e4, 30}, {0.5, 2.5, 15.0, 3.0, 8e4, 3e4, 24}};
  double want[4][4] = {};
  int i = 0;
  for (const auto& p : rows) {
    ++i;
    cstpile(i, i, p.ninc, 0.4, p.EI, p.EI, p.X);
    PILEDAT.YHEAD[i] = p.Y;
    PILEDAT.SLOPE[i] = p.slope * DEG;
    PILEDAT.NOPILE[i] = p.nopile;
    cstsprings(i, winkler(p.k, 0.4, p.ninc), 4e5 * i);
    double Kh[10];
    PHSTF2D(i, 0, Kh);
    const double c = std::cos(p.slope * DEG), s = std::sin(p.slope * DEG);
    const double Rl[4][4] = {{0, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, 0, 0, 1}};
    // Head displacement = (uX - Y rZ, uY + X rZ, rZ).
    const double T[4][4] = {{0, 0, 0, 0}, {0, 1, 0, -p.Y}, {0, 0, 1, p.X}, {0, 0, 0, 1}};
    for (int r = 1; r <= 3; ++r)
      for (int q = 1; q <= 3; ++q) {
        double sum = 0.0;
        for (int a = 1; a <= 3; ++a)
          for (int b = 1; b <= 3; ++b) {
            double g = 0.0; // (Rl Kh Rl^T)(a, b)
            for (int m = 1; m <= 3; ++m)
              for (int n = 1; n <= 3; ++n)
                g += Rl[a][m] * Kh[MIDX(m, n, 3)] * Rl[b][n];
            sum += T[a][r] * g * T[b][q];
          }
        want[r][q] += p.nopile * sum;
      }
  }
  RUNTIM.NPROC = 4;
  RUNCTL.NTHRD = 2;
  cstopen();
  double K[37];
  for (double& v : K)
    v = 7.0;
  const double A[7] = {}, U[7] = {};
  CAPTSTF(0, 0, 1, 1.0, A, U, K);
  cstclose();
  double big = 0.0;
  for (int r = 1; r <= 3; ++r)
    for (int q = 1; q <= 3; ++q)
      big = std::max(big, std::fabs(want[r][q]));
  for (int r = 1; r <= 6; ++r)
    for (int q = 1; q <= 6; ++q) {
      if (r <= 3 && q <= 3) {
        EXPECT_NEAR(K[MIDX(r, q, 6)], want[r][q], 1e-12 * big) << r << "," << q;
      } else {
        EXPECT_EQ(K[MIDX(r, q, 6)], 7.0) << "outside the leading block " << r << "," << q;
      }
    }
}

// The printed matrix of a one-pile run in English units with the kips
// option: the results and summary files in kips (TOKIPS), the compact
// results and stiffness matrix files in pounds; the point's lines of PNTWR
// between them. A vertical pile at the origin: K is its head stiffness.
TEST(Captstf, PrintedMatrixInEveryFile) {
  TempDir dir;
  cstreset(1, 1, 2);
  cstpile(1, 1, 1, 100.0, 1e6, 1e6);
  cstsprings(1, {0.0, 1e12 * 3.0}, 2500.0);
  RUNTIM.NPROC = 1;
  cstopen();
  double K[37];
  const double A[7] = {0, 1000.0, -2000.0, 3.0e5}, U[7] = {0, 0.5, -0.25, 1e-3};
  CAPTSTF(0, 0, 2, 0.5, A, U, K);
  const CstFiles f = cstclose();
  // Kh: 2500 axial; 3EI/L^3 = 3, 3EI/L^2 = 300, 3EI/L = 30000 (propped).
  EXPECT_NEAR(K[MIDX(1, 1, 6)], 2500.0, 0.0);
  EXPECT_NEAR(K[MIDX(2, 2, 6)], 3.0, 1e-9);
  EXPECT_NEAR(K[MIDX(2, 3, 6)], 300.0, 1e-7);
  EXPECT_NEAR(K[MIDX(3, 3, 6)], 30000.0, 1e-5);

  // The cells written by hand from the cell rule: n digits less the
  // decimal exponent as decimals (2500 with 5 digits: 2500.00), zero with n
  // decimals, the exponent form where the decimals would pass n + 2.
  const std::string b5(5, ' ');
  const std::string kmx = "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n" + b5 + c(19, "2500.00") +
                          c(19, "0.00000") + c(19, "0.00000") + " \n" + b5 + c(19, "0.00000") +
                          c(19, "3.00000") + c(19, "300.000") + " \n" + b5 + c(19, "0.00000") +
                          c(19, "300.000") + c(19, "30000.0") + " \n";
  EXPECT_EQ(f.kmx, kmx);
  // Results file: the LOAD and DISP lines of the point (loads in kips),
  // then the matrix in kips.
  const std::string res =
      "   LOAD" + c(15, "1.00000") + c(15, "-2.00000") + c(15, "300.000") + " \n   DISP" +
      c(15, "0.50000") + c(15, "-0.25000") + c(15, "1.00000E-03") +
      " \n\n          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *\n    DOF" + c(11, "1") + "    " +
      c(11, "2") + "    " + c(11, "3") + "    \n" + "      1" + c(15, "2.50000") +
      c(15, "0.00000") + c(15, "0.00000") + " \n      2" + c(15, "0.00000") + c(15, "3.00000E-03") +
      c(15, "0.30000") + " \n      3" + c(15, "0.00000") + c(15, "0.30000") + c(15, "30.0000") +
      " \n";
  EXPECT_EQ(f.res, res);
  // Compact results file, pounds: the point line, the load and the
  // displacement (cells of 18 with 8 digits and 5 blanks after each), the
  // diagonal and the rows (4 blanks after each cell).
  const std::string b4(4, ' '), b5c(5, ' ');
  const std::string cmp =
      "        1   N:    2  FACTOR :    0.5000\n"
      "       * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n       " +
      c(18, "1000.00000") + b5c + c(18, "-2000.00000") + b5c + c(18, "300000.000") + b5c +
      " \n       * DISPLACEMENT OF PILE CAP AT ORIGIN *\n       " + c(18, "0.50000000") + b5c +
      c(18, "-0.25000000") + b5c + c(18, "1.00000000E-03") + b5c + " \n" + std::string(14, ' ') +
      c(18, "2500.00000") + b4 + c(18, "3.00000000") + b4 + c(18, "30000.0000") + b4 + " \n" +
      "         1    " + c(18, "2500.00000") + b4 + c(18, "0.00000000") + b4 + c(18, "0.00000000") +
      b4 + " \n         2    " + c(18, "0.00000000") + b4 + c(18, "3.00000000") + b4 +
      c(18, "300.000000") + b4 + " \n         3    " + c(18, "0.00000000") + b4 +
      c(18, "300.000000") + b4 + c(18, "30000.0000") + b4 + " \n";
  EXPECT_EQ(f.cmp, cmp);
}

// One battered pile without bending stiffness: its head takes only the
// axial secant stiffness ka along the pile axis n and the torsional one kt
// about it. By virtual work, with the head at r: a cap displacement (u, w)
// moves the head by u + w x r, which stretches the pile by n . (u + w x r)
// and twists it by n . w; the head force ka (n . (u + w x r)) n acts at r,
// so K = ka [n; r x n][n; r x n]^T + kt [0; n][0; n]^T, written here from
// the pile axis alone (no rotation matrix, no transfer matrix). In two
// dimensions a row of NOPILE piles with batter s from the vertical towards
// +Y and its head at (X, Y): K = NOPILE ka a a^T with a = (cos s, sin s,
// X sin s - Y cos s).
TEST(Captstf, BatteredPileWithAxialAndTorsionalSpringsByHand) {
  const double ka = 1e6, kt = 2e7;
  const struct {
    double alpha, beta, theta, X, Y, Z;
    const char* why;
  } piles[] = {
      {30.0, 70.0, 25.0, 2.0, 30.0, -40.0, "battered, turned, off the origin"},
      {200.0, 60.0, -60.0, -5.0, -20.0, 15.0, "azimuth past 180 degrees"},
      {0.0, 90.0, 0.0, 3.0, 12.0, 7.0, "vertical, off the origin"},
  };
  for (const auto& p : piles) {
    TempDir dir;
    cstreset(1, 0, 3);
    cstpile(1, 1, 4, 10.0, 0.0, 0.0, p.X);
    cstsprings(1, std::vector<double>(5, 0.0), ka, kt);
    PiledatRec& d = PILEDAT;
    d.ALPHA[1] = p.alpha * DEG, d.BETA[1] = p.beta * DEG, d.THETA[1] = p.theta * DEG;
    d.CORY[1] = p.Y, d.CORZ[1] = p.Z;
    RUNTIM.NPROC = 1;
    cstopen();
    const double A[7] = {}, U[7] = {};
    double K[37];
    CAPTSTF(0, 0, 1, 1.0, A, U, K);
    cstclose();
    const double a = p.alpha * DEG, b = p.beta * DEG;
    const double n[3] = {std::sin(b), std::cos(b) * std::cos(a), std::cos(b) * std::sin(a)};
    const double r[3] = {p.X, p.Y, p.Z};
    const double rxn[3] = {r[1] * n[2] - r[2] * n[1], r[2] * n[0] - r[0] * n[2],
                           r[0] * n[1] - r[1] * n[0]};
    const double g[7] = {0, n[0], n[1], n[2], rxn[0], rxn[1], rxn[2]};
    const double t[7] = {0, 0, 0, 0, n[0], n[1], n[2]};
    double big = 0.0;
    for (int i = 1; i <= 6; ++i)
      big = std::max(big, ka * g[i] * g[i] + kt * t[i] * t[i]);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(K[MIDX(i, j, 6)], ka * g[i] * g[j] + kt * t[i] * t[j], 1e-12 * big)
            << p.why << ": " << i << "," << j;
  }

  const struct {
    double X, Y, slope, nopile;
    const char* why;
  } rows[] = {
      {0.5, 2.5, 15.0, 3.0, "a row of three battered piles"},
      {-1.0, -3.0, -20.0, 1.0, "battered the other way"},
  };
  for (const auto& p : rows) {
    TempDir dir;
    cstreset(2, 0, 2);
    cstpile(1, 1, 4, 0.5, 0.0, 0.0, p.X);
    cstsprings(1, std::vector<double>(5, 0.0), ka);
    PILEDAT.YHEAD[1] = p.Y;
    PILEDAT.SLOPE[1] = p.slope * DEG;
    PILEDAT.NOPILE[1] = p.nopile;
    RUNTIM.NPROC = 1;
    cstopen();
    const double A[7] = {}, U[7] = {};
    double K[37];
    CAPTSTF(0, 0, 1, 1.0, A, U, K);
    cstclose();
    const double s = p.slope * DEG;
    const double g[4] = {0, std::cos(s), std::sin(s), p.X * std::sin(s) - p.Y * std::cos(s)};
    double big = 0.0;
    for (int i = 1; i <= 3; ++i)
      big = std::max(big, p.nopile * ka * g[i] * g[i]);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(K[MIDX(i, j, 6)], p.nopile * ka * g[i] * g[j], 1e-12 * big)
            << p.why << ": " << i << "," << j;
  }
}

// The two-dimensional sum gives the same bits on 1, 2 and 8 threads too.
TEST(Captstf, TwoDimensionalSumIsTheSameOnOneTwoAndEightThreads) {
  TempDir dir;
  cstreset(2, 0, 2);
  for (int i = 1; i <= 7; ++i) {
    cstpile(i, i, 10 + i, 0.4, 5e4 * i, 5e4 * i, 0.1 * i);
    PILEDAT.YHEAD[i] = -3.0 + i;
    PILEDAT.SLOPE[i] = (i - 4) * 5.0 * DEG;
    PILEDAT.NOPILE[i] = i % 3 + 1;
    cstsprings(i, winkler(2e4 * i, 0.4, 10 + i), 3e5 * i);
  }
  RUNTIM.NPROC = 8;
  double ref[37] = {};
  for (int nth : {1, 2, 8}) {
    cstopen();
    RUNCTL.NTHRD = nth;
    const double A[7] = {}, U[7] = {};
    double K[37] = {};
    CAPTSTF(0, 0, 1, 1.0, A, U, K);
    cstclose();
    if (nth == 1) {
      std::memcpy(ref, K, sizeof K);
      EXPECT_NE(K[MIDX(2, 2, 6)], 0.0);
      continue;
    }
    EXPECT_EQ(std::memcmp(ref, K, sizeof K), 0) << nth << " threads";
  }
}
