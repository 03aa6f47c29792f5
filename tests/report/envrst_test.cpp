// The envelope resets: what each clears, and what it must leave alone (the
// running results, the piles beyond NPILE, the 2-D columns a 2-D run does
// not use).
#include "report/envrst.h"

#include "records/capenv.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"

#include <gtest/gtest.h>

namespace {

constexpr double MARK = 7.5;

void fill() {
  for (int k = 1; k <= 6; ++k)
    CAPENV.CAPMNL[k] = CAPENV.CAPMND[k] = CAPENV.CAPMXL[k] = CAPENV.CAPMXD[k] = MARK;
  for (int i = 1; i <= 4; ++i) {
    for (int c = 1; c <= NPHCOL; ++c)
      PHRES.PHCUR[i][c] = PHRES.PHMIN[i][c] = PHRES.PHMAX[i][c] = MARK;
    for (int j = 0; j < NAPENT; ++j)
      for (int q = 1; q <= NCOLS; ++q)
        APRES.APCUR[i][j][q] = APRES.APMIN[i][j][q] = APRES.APMAX[i][j][q] = MARK;
  }
}

// Whether every column c of pile i in PHMIN and PHMAX holds want(c).
template <class F> void expecttop(int i, F want, const char* why) {
  for (int c = 1; c <= NPHCOL; ++c) {
    EXPECT_EQ(PHRES.PHMIN[i][c], want(c)) << why << " pile " << i << " column " << c;
    EXPECT_EQ(PHRES.PHMAX[i][c], want(c)) << why << " pile " << i << " column " << c;
    EXPECT_EQ(PHRES.PHCUR[i][c], MARK) << "the running results stay";
  }
}

void expectalong(int i, double want, const char* why) {
  for (int j = 0; j < NAPENT; ++j)
    for (int q = 1; q <= NCOLS; ++q) {
      ASSERT_EQ(APRES.APMIN[i][j][q], want) << why << " pile " << i << " node " << j;
      ASSERT_EQ(APRES.APMAX[i][j][q], want) << why << " pile " << i << " node " << j;
      ASSERT_EQ(APRES.APCUR[i][j][q], MARK) << "the running results stay";
    }
}

} // namespace

TEST(EnvelopeReset, ThreeDimensionsClearsEverythingOfTheRunsPiles) {
  fill();
  PILEDAT.NPILE = 2;
  ENVRST();
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(CAPENV.CAPMNL[k], 0.0);
    EXPECT_EQ(CAPENV.CAPMND[k], 0.0);
    EXPECT_EQ(CAPENV.CAPMXL[k], 0.0);
    EXPECT_EQ(CAPENV.CAPMXD[k], 0.0);
  }
  for (int i = 1; i <= 2; ++i) {
    expecttop(
        i, [](int) { return 0.0; }, "reset");
    expectalong(i, 0.0, "reset");
  }
  expecttop(
      3, [](int) { return MARK; }, "beyond NPILE");
  expectalong(3, MARK, "beyond NPILE");
}

TEST(EnvelopeReset, TwoDimensionsClearsOnlyItsColumns) {
  fill();
  PILEDAT.NPILE = 1;
  ENVRST2D();
  for (int k = 1; k <= 6; ++k) {
    const double want = k <= 3 ? 0.0 : MARK;
    EXPECT_EQ(CAPENV.CAPMNL[k], want) << k;
    EXPECT_EQ(CAPENV.CAPMND[k], want) << k;
    EXPECT_EQ(CAPENV.CAPMXL[k], want) << k;
    EXPECT_EQ(CAPENV.CAPMXD[k], want) << k;
  }
  expecttop(
      1, [](int c) { return (c <= 7 || (c >= 14 && c <= 20)) ? 0.0 : MARK; },
      "columns 1-7 and 14-20");
  expectalong(1, 0.0, "every quantity at every node");
  expecttop(
      2, [](int) { return MARK; }, "beyond NPILE");
}

TEST(EnvelopeReset, NoPilesOrABrokenCountLeaveThePileArraysAlone) {
  for (int n : {0, -3}) {
    fill();
    PILEDAT.NPILE = n;
    ENVRST();
    EXPECT_EQ(CAPENV.CAPMXL[1], 0.0) << n;
    expecttop(
        1, [](int) { return MARK; }, "no piles");
    fill();
    ENVRST2D();
    expecttop(
        1, [](int) { return MARK; }, "no piles");
  }
  // A count past the capacity (the reader refuses it) reaches no slot
  // beyond the arrays.
  PILEDAT.NPILE = MXPILE + 100;
  ENVRST();
  EXPECT_EQ(PHRES.PHMAX[MXPILE][NPHCOL], 0.0);
  PILEDAT.NPILE = 0;
}

TEST(EnvelopeReset, OnlyTheNodeEntriesAPileHas) {
  // The result pass stores and the envelope writer reads entries 0..NINC;
  // the slots beyond are never read and stay untouched, so that a run's
  // memory grows with its nodes. A pile without a usable property has no
  // node count and is cleared over every slot.
  for (bool two : {false, true}) {
    fill();
    PILEDAT.NPILE = 2;
    PILEDAT.PILPROP[1] = 1;
    PROPTAB.NINC[1] = 3;
    PILEDAT.PILPROP[2] = 0;
    two ? ENVRST2D() : ENVRST();
    for (int j = 0; j < NAPENT; ++j) {
      const double want = j <= 3 ? 0.0 : MARK;
      ASSERT_EQ(APRES.APMIN[1][j][1], want) << "node entry " << j;
      ASSERT_EQ(APRES.APMAX[1][j][NCOLS], want) << "node entry " << j;
      ASSERT_EQ(APRES.APMIN[2][j][7], 0.0) << "no property: every slot, entry " << j;
    }
  }
  PILEDAT.PILPROP[1] = 0;
  PROPTAB.NINC[1] = 0;
  PILEDAT.NPILE = 0;
}
