// Result storage: every column and quantity at its place (one distinct
// value each), the envelopes of the first and later stores, the columns the
// two-dimensional store leaves alone, the node rotation against the pile's
// transformation matrix, and the equivalent springs handed back.
#include "pile/pilestore.h"

#include "base/numeric.h"
#include "base/ptran.h"
#include "records/curves.h"
#include "records/envctl.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "records/runctl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using Slots = double[MXNODE + 1];
const double PI = 3.141592653589793;

void clearall() {
  std::memset(&PHRES, 0, sizeof PHRES);
  std::memset(&APRES, 0, sizeof APRES);
  RUNCTL.IAXVAR = 0;
}

// Pile p of property 1, whose generated curve carries the load-transfer
// solution, in a case with IAXVAR 1: its axial load varies along it.
void axialpile(int p) {
  PILEDAT.PILPROP[p] = 1;
  PILEDAT.LSCRV[p] = -1;
  LSMOVE.LSMSET[1] = 3;
  RUNCTL.IAXVAR = 1;
}

bool axialcolumn(int q) {
  for (int k : AXIAL_COLUMNS)
    if (k == q) return true;
  return false;
}

} // namespace

TEST(PileStore, SavtopColumnsAndEnvelopes) {
  clearall();
  const int p = 7;
  // UG = 1..6, FG = 11..16, uP = 21..26, FP = 31..36, sigma = 50.
  double UG[7], uP[7], FG[7], FP[7];
  for (int i = 1; i <= 6; ++i)
    UG[i] = i, FG[i] = 10 + i, uP[i] = 20 + i, FP[i] = 30 + i;
  ENVCTL.NENV = 1;
  SAVTOP(p, 50.0, UG, uP, FG, FP);
  const double want[27] = {0,  1,  2,  3,  4,  5,  6,  11, 12, 13, 14, 15, 16, 50,
                           21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 50};
  for (int c = 1; c <= NPHCOL; ++c) {
    EXPECT_EQ(PHRES.PHCUR[p][c], want[c]) << "column " << c;
    EXPECT_EQ(PHRES.PHMIN[p][c], want[c]) << "first store: MIN = CUR, column " << c;
    EXPECT_EQ(PHRES.PHMAX[p][c], want[c]) << "first store: MAX = CUR, column " << c;
  }
  EXPECT_EQ(PHRES.PHCUR[p - 1][1], 0.0);
  EXPECT_EQ(PHRES.PHCUR[p + 1][1], 0.0);

  // Later stores keep the signed extremes; NENV = 1 starts them again.
  for (int i = 1; i <= 6; ++i)
    UG[i] = -UG[i];
  ENVCTL.NENV = 2;
  SAVTOP(p, 60.0, UG, uP, FG, FP);
  EXPECT_EQ(PHRES.PHCUR[p][2], -2.0);
  EXPECT_EQ(PHRES.PHMIN[p][2], -2.0);
  EXPECT_EQ(PHRES.PHMAX[p][2], 2.0);
  EXPECT_EQ(PHRES.PHMAX[p][13], 60.0);
  EXPECT_EQ(PHRES.PHMIN[p][26], 50.0);
  ENVCTL.NENV = 1;
  SAVTOP(p, 60.0, UG, uP, FG, FP);
  EXPECT_EQ(PHRES.PHMAX[p][2], -2.0);

  // A pile outside the slots is ignored.
  SAVTOP(0, 1.0, UG, uP, FG, FP);
  SAVTOP(MXPSLT + 1, 1.0, UG, uP, FG, FP);
}

TEST(PileStore, Savtop2dWritesItsFourteenColumnsOnly) {
  clearall();
  const int p = 3;
  for (int c = 1; c <= NPHCOL; ++c)
    PHRES.PHCUR[p][c] = PHRES.PHMIN[p][c] = PHRES.PHMAX[p][c] = -100.0 - c;
  ENVCTL.NENV = 1;
  const double u[4] = {0, 8.0, 99.0, 99.0};
  SAVTOP2D(p, 1, 2, 3, u, 9, 10, 4, 5, 6, 11, 12, 13, 7);
  const double want[21] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 8, 9, 10, 11, 12, 13, 7};
  for (int c = 1; c <= NPHCOL; ++c) {
    const bool written = c <= 7 || (c >= 14 && c <= 20);
    const double w = written ? want[c] : -100.0 - c;
    EXPECT_EQ(PHRES.PHCUR[p][c], w) << "column " << c;
    EXPECT_EQ(PHRES.PHMIN[p][c], w) << "column " << c;
    EXPECT_EQ(PHRES.PHMAX[p][c], w) << "column " << c;
  }
  ENVCTL.NENV = 2;
  SAVTOP2D(p, -1, 2, 3, u, 9, 10, 4, 5, 6, 11, 12, 13, 7);
  EXPECT_EQ(PHRES.PHMIN[p][1], -1.0);
  EXPECT_EQ(PHRES.PHMAX[p][1], 1.0);
}

// Array a of quantity q holds 1000 q + s at slot s; the record must hold it
// at 107 (q - 1) + s whatever the argument order of the packer.
TEST(PileStore, PackedRecordsAndNodeStore) {
  static Slots a[NCOLS + 1];
  for (int q = 1; q <= NCOLS; ++q)
    for (int s = 0; s <= MXNODE; ++s)
      a[q][s] = 1000.0 * q + s;
  // The quantities: 1 AXW, 2 y, 3 z, 4 rho, 5 UX, 6 UY, 7 UZ, 8 UYZ, 9 My,
  // 10 Mz, 11 M, 12 Vy, 13 Vz, 14 V, 15 py, 16 pz, 17 p, 18 AXQ, 19 sigma,
  // 20 EIz, 21 EIy, 22 Wy, 23 Wz, 24 DM, 25 DV.
  static double rec[NPAKREC + 1];
  PAKNOD(rec, a[2], a[3], a[9], a[10], a[12], a[13], a[15], a[16], a[19], a[20], a[21], a[4], a[11],
         a[17], a[14], a[24], a[25], a[1], a[18], a[5], a[6], a[7], a[8], a[22], a[23]);
  for (int q = 1; q <= NCOLS; ++q)
    for (int s = 1; s <= MXNODE; ++s)
      ASSERT_EQ(rec[MXNODE * (q - 1) + s], 1000.0 * q + s) << "quantity " << q << ", slot " << s;

  clearall();
  const int p = 12, t = 14; // NINC = 10
  for (int j = 0; j < NAPENT; ++j)
    APRES.APCUR[p][j][1] = -1.0;
  axialpile(p); // every column has values
  ENVCTL.NENV = 1;
  SAVNOD(p, t, 3, 1.0, rec);
  for (int j = 0; j <= t - 4; ++j)
    for (int q = 1; q <= NCOLS; ++q) {
      const double v = 1000.0 * q + j + 4;
      ASSERT_EQ(APRES.APCUR[p][j][q], v) << j << "," << q;
      ASSERT_EQ(APRES.APMIN[p][j][q], v) << j << "," << q;
      ASSERT_EQ(APRES.APMAX[p][j][q], v) << j << "," << q;
    }
  EXPECT_EQ(APRES.APCUR[p][t - 3][1], -1.0) << "entries past the tip keep their contents";
  // Slot counts outside 4..107 store nothing.
  SAVNOD(p, MXNODE + 1, 3, 1.0, rec);
  SAVNOD(p, 3, 3, 1.0, rec);
  EXPECT_EQ(APRES.APCUR[p][t - 3][1], -1.0);

  // The two-dimensional record: thirteen quantities, zeros in the others.
  for (int i = 0; i <= NPAKREC; ++i)
    rec[i] = 7.0;
  PAKNOD2D(rec, a[2], a[9], a[12], a[15], a[19], a[20], a[24], a[25], a[1], a[18], a[5], a[6],
           a[22]);
  const bool two[NCOLS + 1] = {false, true,  true,  false, false, true,  true, false, false,
                               true,  false, false, true,  false, false, true, false, false,
                               true,  true,  true,  false, true,  false, true, true};
  for (int q = 1; q <= NCOLS; ++q)
    for (int s = 1; s <= MXNODE; ++s)
      ASSERT_EQ(rec[MXNODE * (q - 1) + s], two[q] ? 1000.0 * q + s : 0.0)
          << "quantity " << q << ", slot " << s;
}

TEST(PileStore, SectionWithoutEnvelopesKeepsTheCurrentValuesOnly) {
  // A section of the run that prints no envelope: the stores take the
  // current values and leave the minimum and maximum arrays untouched,
  // whatever NENV says; with envelopes back on they are widened again.
  clearall();
  const int p = 5, t = 9; // NINC = 5
  static double rec[NPAKREC + 1];
  for (int i = 0; i <= NPAKREC; ++i)
    rec[i] = 3.0;
  double UG[7] = {0, 1, 1, 1, 1, 1, 1}, uP[7] = {0, 2, 2, 2, 2, 2, 2};
  for (int nenv : {1, 2}) {
    ENVCTL.NENV = nenv;
    ENVCTL.envelopes_off = 1;
    SAVTOP(p, 9.0, UG, uP, UG, uP);
    SAVNOD(p, t, 3, 1.0, rec);
    EXPECT_EQ(PHRES.PHCUR[p][13], 9.0);
    EXPECT_EQ(APRES.APCUR[p][t - 4][NCOLS], 3.0);
    for (int c = 1; c <= NPHCOL; ++c) {
      EXPECT_EQ(PHRES.PHMIN[p][c], 0.0) << "NENV " << nenv << ", column " << c;
      EXPECT_EQ(PHRES.PHMAX[p][c], 0.0) << "NENV " << nenv << ", column " << c;
    }
    for (int j = 0; j <= t - 4; ++j) {
      EXPECT_EQ(APRES.APMIN[p][j][1], 0.0) << "NENV " << nenv << ", entry " << j;
      EXPECT_EQ(APRES.APMAX[p][j][NCOLS], 0.0) << "NENV " << nenv << ", entry " << j;
    }
  }
  ENVCTL.envelopes_off = 0;
  SAVNOD(p, t, 3, 1.0, rec);
  EXPECT_EQ(APRES.APMAX[p][0][2], 3.0) << "widened from 0";
  EXPECT_EQ(APRES.APMIN[p][0][2], 0.0);
  ENVCTL.NENV = 0;
}

// Solves with and without the axial columns in one envelope. A solve whose
// axial load does not vary along the pile (IAXVAR 0) stores 0 movement and
// the head force at every node: its current values stay as given, but only
// its head enters the envelopes of those columns, with the head's axial
// movement, global displacements and force of its pile top; the envelopes
// below the head start with the first solve that has the columns and are
// widened by the later ones only.
TEST(PileStore, AxialColumnsEnterTheEnvelopesOnlyWhereTheSolveHasThem) {
  clearall();
  const int p = 4, t = 7; // NINC = 3
  axialpile(p);
  static double rec[NPAKREC + 1];
  auto fill = [](double base) {
    for (int q = 1; q <= NCOLS; ++q)
      for (int s = 1; s <= MXNODE; ++s)
        rec[MXNODE * (q - 1) + s] = base + q + 0.01 * s;
  };
  // Pile top: UG (X, Y, Z) = (3, 4, 12), axial head movement uP(1) = 2.5,
  // head force P = 900; its rows are the pile-top values.
  double UG[7] = {0, 3, 4, 12, 0, 0, 0}, uP[7] = {0, 2.5, 0, 0, 0, 0, 0};
  double FG[7] = {}, FP[7] = {0, 900, 0, 0, 0, 0, 0};
  double head[NCOLS + 1] = {}; // the head values of the axial columns
  head[1] = 2.5, head[5] = 3, head[6] = 4, head[7] = 12, head[18] = 900;
  head[8] = std::hypot(4.0, 12.0);

  // 1: without the columns, the first solve since the envelopes started.
  RUNCTL.IAXVAR = 0;
  ENVCTL.NENV = ENVCTL.axial_passes = 1;
  SAVTOP(p, 1.0, UG, uP, FG, FP);
  fill(100.0);
  SAVNOD(p, t, 3, 1.0, rec);
  for (int j = 0; j <= t - 4; ++j)
    for (int q = 1; q <= NCOLS; ++q) {
      const double v = 100.0 + q + 0.01 * (j + 4);
      const std::string at = "entry " + std::to_string(j) + ", quantity " + std::to_string(q);
      ASSERT_EQ(APRES.APCUR[p][j][q], v) << at;
      const double e = !axialcolumn(q) ? v : j == 0 ? head[q] : 0.0; // 0: untouched
      ASSERT_EQ(APRES.APMIN[p][j][q], e) << at;
      ASSERT_EQ(APRES.APMAX[p][j][q], e) << at;
    }

  // 2: with the columns, values below the first: they start the envelopes
  // below the head and widen the rest.
  RUNCTL.IAXVAR = 1;
  ENVCTL.NENV = 2;
  fill(50.0);
  SAVNOD(p, t, 3, 1.0, rec);
  // 3: without them again, values above both: only the head moves.
  RUNCTL.IAXVAR = 0;
  ENVCTL.NENV = 3;
  ENVCTL.axial_passes = 2;
  uP[1] = 700.0, FP[1] = 1e6;
  SAVTOP(p, 1.0, UG, uP, FG, FP);
  fill(1000.0);
  SAVNOD(p, t, 3, 1.0, rec);
  for (int j = 0; j <= t - 4; ++j)
    for (int q : AXIAL_COLUMNS) {
      const std::string at = "entry " + std::to_string(j) + ", quantity " + std::to_string(q);
      const double with = 50.0 + q + 0.01 * (j + 4);
      EXPECT_EQ(APRES.APMIN[p][j][q], j == 0 ? std::min(head[q], with) : with) << at;
      const double top = q == 1 ? 700.0 : q == 18 ? 1e6 : head[q];
      EXPECT_EQ(APRES.APMAX[p][j][q], j == 0 ? std::max({head[q], with, top}) : with) << at;
    }
  // The two-dimensional head: X, Y from columns 1, 2, the axial movement
  // from 14 and the force from 17.
  clearall();
  ENVCTL.NENV = ENVCTL.axial_passes = 1;
  const double u2[2] = {0, 0.3};
  SAVTOP2D(p, 0.5, 0.25, 1e-3, u2, 0.2, 1e-3, 10, 20, 30, 40000, 50, 60, 7);
  fill(100.0);
  SAVNOD(p, t, 2, 1.0, rec);
  EXPECT_EQ(APRES.APMIN[p][0][1], 0.3);
  EXPECT_EQ(APRES.APMIN[p][0][5], 0.5);
  EXPECT_EQ(APRES.APMAX[p][0][6], 0.25);
  EXPECT_EQ(APRES.APMAX[p][0][18], 40000.0);
  EXPECT_EQ(APRES.APMAX[p][1][5], 0.0) << "below the head: untouched";
  ENVCTL.NENV = ENVCTL.axial_passes = 0;
}

// PILEROT is the rotation from pile axes into global axes, the matrix C of
// the pile's transformation (TLOC2G).
TEST(PileStore, PilerotIsThePileRotation) {
  struct Case {
    double al, be, th;
    const char* why;
  } cases[] = {
      {0, PI / 2, 0, "vertical pile"},
      {0, 0, 0, "beta = 0"},
      {PI / 6, 80 * PI / 180, PI / 18, "battered and turned"},
      {-PI / 4, 75 * PI / 180, 0, "battered the other way"},
  };
  const int p = 4;
  PILEDAT.NPILE = 5;
  for (const Case& c : cases) {
    PILEDAT.ALPHA[p] = c.al, PILEDAT.BETA[p] = c.be, PILEDAT.THETA[p] = c.th;
    MAT6 A, B, C, D;
    PTRAN(p, A, B, C, D);
    const double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int j = 0; j < 3; ++j) {
      double g[3];
      PILEROT(p, v[j][0], v[j][1], v[j][2], g[0], g[1], g[2]);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(g[i], C[MIDX(i + 1, j + 1, 6)], 1e-15)
            << c.why << ", (" << i << "," << j << ")";
    }
  }
  double X, Y, Z;
  PILEDAT.ALPHA[p] = 0, PILEDAT.BETA[p] = PI / 2, PILEDAT.THETA[p] = 0;
  PILEROT(p, 1, 2, 3, X, Y, Z);
  EXPECT_NEAR(X, 1, 1e-15);
  EXPECT_NEAR(Y, 2, 1e-15);
  EXPECT_NEAR(Z, 3, 1e-15);
  PILEDAT.BETA[p] = 0;
  PILEROT(p, 1, 2, 3, X, Y, Z);
  EXPECT_EQ(X, -2.0);
  EXPECT_EQ(Y, 1.0);
  EXPECT_EQ(Z, 3.0);
}

TEST(PileStore, EqstgetHandsBackTheSpringsOfEveryNode) {
  const int p = 9, prop = 2;
  PILEDAT.PILPROP[p] = prop;
  PROPTAB.NINC[prop] = 6;
  for (int j = 0; j < MXNODE; ++j)
    EQSTOR.ESRSPR[p][j] = 10.0 + j;
  Slots out{};
  out[8] = -1.0;
  EQSTGET(p, out);
  for (int i = 1; i <= 7; ++i)
    EXPECT_EQ(out[i], 9.0 + i) << i;
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[8], -1.0);
  // Counts the slots cannot hold index nothing.
  PROPTAB.NINC[prop] = 500;
  out[1] = -2.0;
  EQSTGET(p, out);
  EXPECT_EQ(out[1], -2.0);
}
