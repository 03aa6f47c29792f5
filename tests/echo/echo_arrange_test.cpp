// TABLE D and the per-pile model PILEDAT: the rows of the arrangement copied
// into the pile slots, the cap slot NPILE+1, angles in radians, and the
// marks of the curve columns. The input records are filled as UNITCONV
// leaves them (SI here, so lengths are shown as stored).
#include "base/status.h"
#include "control/test_support.h"
#include "echo/echo.h"
#include "echo/echo_support.h"
#include "records/input.h"
#include "records/piledat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

// The angle checks compare doubles for equality, so this must be bit for bit the value in
// CONST.PI. The test loop checks that after each run.
constexpr double PI = 3.141592653589793;

// A 2-D row: connection, identical piles, property, load-settlement curve,
// generated curve; head X, Y, batter (degrees), ground.
void row2(int g, int conn, int nop, int prop, int ls, int lsg, double x, double y, double deg,
          double ground) {
  // Arrays are used from index 1, as in the records. Column 5 is the L-S CURVE reference and
  // column 7 the generated curve that a reference of 0 falls back to; the zeros in 4 and 6 are
  // what the expected rows print as P-Y CURVE and R-F-L SET.
  int* v = ARRANGE.G2INT[g];
  v[1] = conn, v[2] = nop, v[3] = prop, v[4] = 0, v[5] = ls, v[6] = 0, v[7] = lsg;
  double* a = ARRANGE.G2RA[g];
  // The values differ from each other so that a mixed-up column shows: 0.8 must arrive in RFP1,
  // 1.2 in RFY1 and 0.75 in AXFAC.
  a[1] = 0, a[2] = 1.5, a[3] = 0.8, a[4] = 1.2, a[5] = 0.75;
  double* b = ARRANGE.G2RB[g];
  b[1] = x, b[2] = y, b[3] = deg, b[4] = ground;
}

// A 3-D pile with head X and the three angles (degrees).
void row3(int g, int prop, double x, double alpha, double beta, double theta) {
  int* v = ARRANGE.G3INT[g];
  // Connections 1 and 2 print as PIN and FIX. Column 5 names user curve 2; the 0 in column 6 makes
  // the T-R reference fall back to column 10, generated curve 4. Columns 4, 7 and 8 are not
  // written here and keep what they held after base().
  v[1] = 1, v[2] = 2, v[3] = prop, v[5] = 2, v[6] = 0, v[9] = 3, v[10] = 4;
  double* a = ARRANGE.G3RA[g];
  a[1] = 10, a[2] = 20, a[3] = 0.9, a[4] = 1.1, a[5] = 0.7, a[6] = 1.3, a[7] = 0.5;
  double* b = ARRANGE.G3RB[g];
  b[1] = x, b[2] = 1, b[3] = 2, b[4] = alpha, b[5] = beta, b[6] = theta, b[7] = 0.25;
}

// Every setup calls this before it fills rows, because the cases share global records. NPROP = 2
// makes 1 and 2 the valid pile properties, and npile goes into the row count of the chosen
// dimension.
void base(int ndim, int npile) {
  ECHORESET(2, ndim);
  PILEPROP.NPROP = 2;
  PILECAP.CAPTX = 3;
  PILECAP.CAPWZ = 4;
  LAYERS.NLAYER = 1;
  LAYERS.XTOP[1] = 0;
  (ndim == 2 ? ARRANGE.NG2 : ARRANGE.NG3) = npile;
}

} // namespace

TEST(EchoArrange, PileModelCases) {
  TempDir tmp;
  struct Case {
    const char* why;
    std::function<void()> setup;
    std::function<void(const Lines&)> check;
  };
  const PiledatRec& d = PILEDAT;
  const Case cases[] = {
      {"heads at X = 2 and 5 under a cap 3 thick: cap slot at X = -1, ground 1",
       [] {
         base(2, 2);
         row2(1, 1, 4, 1, 0, 3, 2, 0, 0, 0);
         row2(2, 1, 1, 2, 0, 3, 5, 0, 0, 0);
       },
       [&](const Lines& t) {
         EXPECT_EQ(d.NPILE, 2);
         // The cap slot lies one cap thickness above the head of pile 1: 2 - 3 = -1. Its ground is
         // the distance from there to the top layer at 0, so 0 - (-1) = 1.
         EXPECT_EQ(d.CORX[3], -1.0);
         EXPECT_EQ(d.XHEAD[3], -1.0);
         EXPECT_EQ(d.GROUND[3], 1.0);
         EXPECT_EQ(d.NOPILE[3], 1.0);
         EXPECT_EQ(d.NOPILE[1], 4.0);
         EXPECT_EQ(d.CPXTOP, -1.0);
         EXPECT_EQ(d.CPTHK, 3.0);
         EXPECT_EQ(d.CPWIDTH, 4.0);
         ASSERT_GE(t.size(), 7u);
         EXPECT_EQ(t[6].substr(0, 30), "         1       PIN         4");
       }},
      {"no rows: the cap is slot 1 at X = -CAPTX; headings only", [] { base(2, 0); },
       [&](const Lines& t) {
         EXPECT_EQ(d.NPILE, 0);
         // Without a head to start from, the cap is placed from X = 0: 0 - 3 = -3, which leaves 3
         // to the ground.
         EXPECT_EQ(d.CORX[1], -3.0);
         EXPECT_EQ(d.GROUND[1], 3.0);
         EXPECT_EQ(t.size(), 8u); // heading, first header, second header, blank lines
       }},
      {"a 45 degree batter shows tan = 1 and is stored as pi/4",
       [] {
         base(2, 1);
         row2(1, 1, 1, 1, 0, 1, 0, 0, 45, 0);
       },
       [&](const Lines& t) {
         EXPECT_EQ(d.ALPHA[1], PI / 4);
         EXPECT_EQ(d.SLOPE[1], PI / 4);
         // Each pile adds one row to both parts of the table, so one pile gives 8 + 2 = 10 lines
         // and its second row is t[9].
         ASSERT_EQ(t.size(), 10u);
         EXPECT_EQ(t[9].substr(39, 13), "      1.00000"); // 5X, I5, 3X, X, Y, then SLOPE
       }},
      {"3-D: BETA 90 gives SLOPE 0; the cap slot has BETA pi/2 and ANG4 0",
       [] {
         base(3, 2);
         row3(1, 1, 1, 0, 90, 0);
         row3(2, 2, 2, 30, 60, 45);
         PILEDAT.ANG4[2] = 9; // left by an earlier run
       },
       [&](const Lines&) {
         EXPECT_EQ(d.SLOPE[1], 0.0);
         EXPECT_EQ(d.BETA[1], PI / 2);
         EXPECT_EQ(d.ALPHA[2], 30 * PI / 180);
         EXPECT_EQ(d.THETA[2], 45 * PI / 180);
         // SLOPE is the complement of BETA: 90 - 60 = 30 degrees. The expectation is written as a
         // difference of radians, not as PI / 6, because an exact comparison depends on the
         // rounding of each operation.
         EXPECT_EQ(d.SLOPE[2], PI / 2 - 60 * PI / 180);
         EXPECT_EQ(d.ANG4[2], 0.0);
         EXPECT_EQ(d.BETA[3], PI / 2);
         EXPECT_EQ(d.ANG4[3], 0.0);
         EXPECT_EQ(d.CORX[3], 1.0 - 3.0);
         // A 3-D row has no column for identical piles here, so each one counts as a single pile.
         EXPECT_EQ(d.NOPILE[1], 1.0);
         // Both pairs of factors for movement along Y come from columns 3 and 4.
         EXPECT_EQ(d.RFP1[1], 0.9);
         EXPECT_EQ(d.RFP0[1], 0.9);
         EXPECT_EQ(d.RFY0[1], 1.1);
         EXPECT_EQ(d.RFP2[1], 0.7);
         EXPECT_EQ(d.RFY2[1], 1.3);
         EXPECT_EQ(d.LSGNO[1], 3);
         EXPECT_EQ(d.TRGNO[1], 4);
         EXPECT_EQ(d.CPWIDTH, 4.0); // the width as step 3 left it
       }},
      {"L-S CURVE 0 shows the generated curve with G, a user curve with U; IFAXL 0",
       [] {
         base(2, 2);
         row2(1, 1, 1, 1, 0, 3, 0, 0, 0, 0);
         row2(2, 2, 1, 1, 2, 3, 0, 0, 0, 0);
       },
       [&](const Lines& t) {
         ASSERT_GE(t.size(), 8u);
         // Header and rows without the axial-factor column:
         // (5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5).
         EXPECT_EQ(t[5], "       GROUP   CONNECT   NO OF PILE   PILE PROP    P-Y CURVE    L-S "
                         "CURVE    R-F-L SET");
         EXPECT_EQ(t[6], sp(9) + "1" + sp(7) + "PIN" + sp(9) + "1" + sp(12) + "1" + sp(11) + "0" +
                             sp(11) + "3 G" + sp(11) + "0");
         EXPECT_EQ(t[7], sp(9) + "2" + sp(7) + "FIX" + sp(9) + "1" + sp(12) + "1" + sp(11) + "0" +
                             sp(11) + "2 U" + sp(11) + "0");
         EXPECT_EQ(d.AXFAC[1], 0.75); // stored all the same
         EXPECT_EQ(d.LSCRV[1], 0);
         EXPECT_EQ(d.LSGNO[1], 3);
       }},
      {"a negative L-S CURVE -n names generated curve n, whatever column 7 says: n G, not -n U",
       [] {
         base(2, 2);
         row2(1, 1, 1, 1, -2, 3, 0, 0, 0, 0);
         // The negation of INT_MIN does not fit an int, so this row needs the curve number worked
         // out in a wider type.
         row2(2, 1, 1, 1, INT_MIN, 3, 0, 0, 0, 0);
       },
       [&](const Lines& t) {
         ASSERT_GE(t.size(), 8u);
         // (5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5)
         EXPECT_EQ(t[6], sp(9) + "1" + sp(7) + "PIN" + sp(9) + "1" + sp(12) + "1" + sp(11) + "0" +
                             sp(11) + "2 G" + sp(11) + "0");
         // The lowest integer names a curve of 2147483648, too wide for I5.
         EXPECT_EQ(t[7].substr(62, 7), "***** G");
         EXPECT_EQ(d.LSCRV[1], -2) << "stored as read";
       }},
      {"3-D: negative L-S and T-R CURVE name generated curves 5 and 1",
       [] {
         base(3, 1);
         row3(1, 1, 0, 0, 90, 0);
         // These replace the 2 and 0 set by row3(), while columns 9 and 10 still hold 3 and 4. The
         // expected 5 G and 1 G therefore show that a negative reference wins over the fallback
         // columns.
         ARRANGE.G3INT[1][5] = -5;
         ARRANGE.G3INT[1][6] = -1;
       },
       [&](const Lines& t) {
         ASSERT_GE(t.size(), 7u);
         // (3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)
         EXPECT_EQ(t[6], sp(7) + "1" + sp(7) + "PIN" + sp(8) + "FIX" + sp(9) + "1" + sp(10) + "0" +
                             sp(10) + "5 G" + sp(8) + "1 G" + sp(8) + "0");
       }},
      {"3-D curve marks and the axial factor with IFAXL 1",
       [] {
         base(3, 1);
         OPTIONS.IFAXL = 1;
         row3(1, 1, 0, 0, 90, 0);
       },
       [&](const Lines& t) {
         ASSERT_GE(t.size(), 7u);
         // (3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5,5X,1X,F10.4)
         EXPECT_EQ(t[6], sp(7) + "1" + sp(7) + "PIN" + sp(8) + "FIX" + sp(9) + "1" + sp(10) + "0" +
                             sp(10) + "2 U" + sp(8) + "4 G" + sp(8) + "0" + sp(10) + "0.5000");
       }},
      {"no soil layers: the ground of the cap slot runs to X = 0, not to a stale top",
       [] {
         base(2, 1);
         row2(1, 1, 1, 1, 0, 1, 2, 0, 0, 0);
         LAYERS.NLAYER = 0;
         // The cap slot is at 2 - 3 = -1. If XTOP[1] were read despite NLAYER = 0, its ground
         // would come out as 7 + 1 = 8 instead of 1.
         LAYERS.XTOP[1] = 7;
       },
       [&](const Lines&) { EXPECT_EQ(d.GROUND[2], 1.0); }},
      {"a 2-D run after a 3-D one: the 3-D fields are cleared, the reader's factors kept",
       [] {
         base(2, 1);
         row2(1, 9, 1, 1, 0, 1, 2, 0, 0, 0);
         PILEDAT.CONNY[1] = 2;
         PILEDAT.TRGNO[1] = 5;
         PILEDAT.SPRNGY[1] = 3;
         // With one pile, slot 2 is the cap slot, so this checks that clearing reaches NPILE+1 and
         // does not stop at the last pile.
         PILEDAT.BETA[2] = 1;
         PILEDAT.CPWIDTH = 99;
       },
       [&](const Lines& t) {
         EXPECT_EQ(d.CONNY[1], 0);
         EXPECT_EQ(d.TRGNO[1], 0);
         EXPECT_EQ(d.SPRNGY[1], 0.0);
         EXPECT_EQ(d.BETA[2], 0.0);
         EXPECT_EQ(d.RFP1[1], 0.8);
         EXPECT_EQ(d.RFY1[1], 1.2);
         // Factors that the 2-D row does not supply are expected to be 1, not 0, both here and in
         // the cap slot.
         EXPECT_EQ(d.RFP0[1], 1.0);
         EXPECT_EQ(d.RFP1[2], 1.0);
         // A connection code without a text shows blanks.
         ASSERT_GE(t.size(), 7u);
         // The 25 characters cover the group number, the gap, the three-character connection text
         // and the next gap, so an unknown code must leave its width blank and not shift the row.
         EXPECT_EQ(t[6].substr(0, 25), sp(9) + "1" + sp(15));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.setup();
    int status = 0;
    const Lines t = ECHOLINES([&] { echo_arrangement(status); });
    // A failed ASSERT here returns from the test and skips the remaining cases, whereas one inside
    // a check lambda leaves only that lambda and the loop goes on.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(CONST.PI, PI);
    ASSERT_FALSE(t.empty());
    // The title is read at index 3, so at least four lines must exist before the next line.
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[3], "     * TABLE D *   ARRANGEMENT OF PILE GROUPS");
    c.check(t);
  }
}

// The values 0, 3 and -1 lie just outside 1 to NPROP = 2 on both sides, plus a negative one.
TEST(EchoArrange, PilePropertyOutsideItsRangeIsFatal) {
  TempDir tmp;
  for (int ndim : {2, 3})
    for (int prop : {0, 3, -1}) {
      SCOPED_TRACE("ndim " + std::to_string(ndim) + " prop " + std::to_string(prop));
      base(ndim, 2);
      if (ndim == 2) {
        row2(1, 1, 1, 1, 0, 1, 0, 0, 0, 0);
        // Row 1 is valid and only row 2 is bad, so a check of the first row alone would miss it,
        // and printing rows while checking them would leave output behind.
        row2(2, 1, 1, prop, 0, 1, 0, 0, 0, 0);
      } else {
        row3(1, 1, 0, 0, 90, 0);
        row3(2, prop, 0, 0, 90, 0);
      }
      int status = 0;
      const Lines t = ECHOLINES([&] { echo_arrangement(status); });
      EXPECT_EQ(status, IRS_RANGE);
      EXPECT_TRUE(t.empty()); // refused before the table
    }
}
