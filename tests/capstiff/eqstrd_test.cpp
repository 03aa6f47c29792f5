// The equivalent-stiffness file read back: what the writers put out is read
// by column position into EQSTOR, in three and two dimensions, with the
// larger of a node's two springs and the tributary lengths h/2, h, ..., h/2;
// a file that is missing, short or not numeric ends the run with its
// status. And the load factor of a target-deflection search.
#include "capstiff/capstiff_support.h"
#include "control/test_support.h"

#include "capstiff/eqstrd.h"
#include "capstiff/tgtfac.h"
#include "base/status.h"
#include "records/input.h"
#include "records/pntctl.h"
#include "records/results.h"
#include "report/eqstwr.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The file of one solve with its equivalent-stiffness pass: the load-case
// line, the matrix block (its values are not read), the pile blocks.
void writefile(int ndof) {
  stream_open_named(LUNEQS, STR_TEXT);
  write_formatted(LUNEQS, "('LOAD CASE : ',I5)", {3});
  write_formatted(LUNEQS, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int r = 1; r <= ndof; ++r)
    write_formatted(LUNEQS, "(5X,6F19.2)", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
  if (ndof == 6) {
    EQSTWR();
  } else {
    EQSTWR2D();
  }
  stream_close(LUNEQS);
}

// Values of at most 8 digits (they print exactly), some in the exponent form.
void fillstif(int pile, int ninc, double h) {
  EqstifRec& e = EQSTIF;
  e.ESTOP[pile][1] = -12345.678 * pile;
  e.ESTOP[pile][2] = 98765.432;
  e.ESTOP[pile][3] = OPTIONS.NDIM == 3 ? 4.5e10 : h;
  e.ESTOP[pile][4] = h;
  for (int j = 0; j <= ninc; ++j) {
    e.ESDEP[pile][j + 4] = j * h;
    e.ESPY[pile][j + 4] = j % 2 == 0 ? 1234.5678 + j : 1.2345678e-5;
    e.ESPZ[pile][j + 4] = j % 2 == 0 ? 17.25 : 3.75e4 + j;
  }
}

} // namespace

TEST(Eqstrd, ThreeDimensionalRoundTrip) {
  TempDir dir;
  cstreset(1, 0, 3);
  cstopen();
  cstpile(1, 1, 4, 12.5, 1e9, 1e9);
  cstpile(2, 2, 1, 30.0, 1e9, 1e9);
  fillstif(1, 4, 12.5);
  fillstif(2, 1, 30.0);
  writefile(6);
  int status = 0;
  EQSTRD(status);
  cstclose();
  ASSERT_EQ(status, 0);
  const EqstorRec& q = EQSTOR;
  EXPECT_EQ(q.ESRP[1], -12345.678);
  EXPECT_EQ(q.ESRP[2], -24691.356);
  EXPECT_EQ(q.ESRAX[2], 98765.432);
  EXPECT_EQ(q.ESRTR[1], 4.5e10);
  // Pile 1, h = 12.5: the even nodes keep y (1234.5678 + j > 17.25), the odd
  // ones z (3.75e4 + j > 1.2345678e-5); weights h/2, h, h, h, h/2.
  const double w1[5] = {6.25, 12.5, 12.5, 12.5, 6.25};
  for (int j = 0; j <= 4; ++j) {
    const double s = j % 2 == 0 ? 1234.5678 + j : 3.75e4 + j;
    EXPECT_EQ(q.ESRSPR[1][j], s * w1[j]) << "node " << j;
  }
  // Pile 2, one increment: both nodes times h/2.
  EXPECT_EQ(q.ESRSPR[2][0], 1234.5678 * 15.0);
  EXPECT_EQ(q.ESRSPR[2][1], 37501.0 * 15.0);
}

TEST(Eqstrd, TwoDimensionalRoundTripLeavesTheTorsionalValue) {
  TempDir dir;
  cstreset(2, 0, 2);
  cstopen();
  cstpile(1, 1, 3, 0.5, 1e5, 1e5);
  fillstif(1, 3, 0.5);
  EQSTOR.ESRTR[1] = 77.0;
  writefile(3);
  int status = 0;
  EQSTRD(status);
  cstclose();
  ASSERT_EQ(status, 0);
  const EqstorRec& q = EQSTOR;
  EXPECT_EQ(q.ESRP[1], -12345.678);
  EXPECT_EQ(q.ESRAX[1], 98765.432);
  EXPECT_EQ(q.ESRTR[1], 77.0) << "two dimensions have no torsional value";
  const double w[4] = {0.25, 0.5, 0.5, 0.25};
  for (int j = 0; j <= 3; ++j) {
    const double s = j % 2 == 0 ? 1234.5678 + j : 1.2345678e-5;
    EXPECT_EQ(q.ESRSPR[1][j], s * w[j]) << "the y spring alone, node " << j;
  }
}

TEST(Eqstrd, MissingShortOrUnreadableFiles) {
  const struct {
    const char* content; // nullptr: no file
    int status;
    const char* message;
    const char* why;
  } cases[] = {
      {nullptr, IRS_FILE, "CANNOT BE OPENED", "no file"},
      {"LOAD CASE :     1\n", IRS_VALUE, "A RECORD IS MISSING", "a solve without the pass"},
      {"LOAD CASE :     1\n     * EQV\n1\n2\n3\n* PILE GROUP *     1\nX\n   ****  7.0\n", IRS_VALUE,
       "A FIELD IS NOT A NUMBER", "asterisks of an overflowing cell"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    cstreset(2, 0, 2);
    cstopen();
    cstpile(1, 1, 1, 1.0, 1e5, 1e5);
    if (k.content) writetext("eqs.txt", k.content);
    int status = 0;
    EQSTRD(status);
    const CstFiles f = cstclose();
    EXPECT_EQ(status, k.status) << k.why;
    EXPECT_NE(f.run.find(k.message), std::string::npos) << k.why << "\n" << f.run;
    EXPECT_FALSE(stream_is_open(LUNEQS)) << k.why;
  }
}

namespace {

// TGTFAC on the (displacement, factor) pairs and the target, every
// displacement and the target times sign; the files it wrote.
CstFiles tgtfac(const std::vector<std::pair<double, double>>& pairs, double target, double sign) {
  cstreset(1, 0, 3);
  cstopen();
  TgtdefRec& t = TGTDEF;
  t.NTDP = static_cast<int>(pairs.size());
  for (int i = 1; i <= t.NTDP; ++i) {
    t.TDDISP[i] = sign * pairs[static_cast<size_t>(i - 1)].first;
    t.TDFACT[i] = pairs[static_cast<size_t>(i - 1)].second;
  }
  t.TDTARG = sign * target;
  t.TDFAC = -99.0;
  TGTFAC();
  return cstclose();
}

} // namespace

// The load factor of the next target-deflection solve: a straight line
// through the two pairs around the target (extrapolated beyond them),
// after the newest pair is put in its place by load factor.
TEST(Tgtfac, InterpolationTable) {
  const struct {
    std::vector<std::pair<double, double>> pairs; // (displacement, factor)
    double target, want;
    std::vector<double> order; // factors after the call, when checked
    const char* why;
  } cases[] = {
      {{}, 1.0, 0.0, {}, "no pair: factor 0 (the origin solve)"},
      {{{0.0, 0.0}, {2.0, 1.0}}, 1.0, 0.5, {}, "between two pairs"},
      {{{0.0, 0.0}, {2.0, 1.0}}, 3.0, 1.5, {}, "beyond the last pair"},
      {{{0.0, 0.0}, {2.0, 1.0}}, -1.0, -0.5, {}, "below the first pair"},
      {{{0.0, 0.0}, {2.0, 1.0}, {1.2, 0.6}},
       1.5,
       0.6 + 0.3 * 0.4 / 0.8,
       {0.0, 0.6, 1.0},
       "the newest pair goes in its place: 0.6 + 0.3 x 0.4 / 0.8"},
      {{{0.0, 0.0}, {1.0, 0.5}, {1.0, 0.8}},
       2.0,
       0.8,
       {0.0, 0.5, 0.8},
       "two pairs with the same displacement: the later factor, no division by zero"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    const CstFiles f = tgtfac(k.pairs, k.target, 1.0);
    const TgtdefRec& t = TGTDEF;
    EXPECT_NEAR(t.TDFAC, k.want, 1e-15) << k.why;
    for (size_t i = 0; i < k.order.size(); ++i)
      EXPECT_EQ(t.TDFACT[i + 1], k.order[i]) << k.why;
    const bool warned = f.run.find("SAME DISPLACEMENT") != std::string::npos;
    EXPECT_EQ(warned, k.pairs.size() == 3 && k.pairs[1].first == k.pairs[2].first) << k.why;
  }
}

// A search towards a negative displacement is the mirror image of one
// towards a positive displacement: with every displacement and the target
// negated, the pairs chosen and the factor are the same. A softening
// search, (0, 0), (1 in, 1), (1.5 in, 2), towards 1.8 in extrapolates from
// its last two pairs: 2 + 0.3 / 0.5 = 2.6; its mirror image towards -1.8 in
// lay below every pair and took the first two, 1.8, at every solve.
TEST(Tgtfac, AMirroredSearchGivesTheSameFactor) {
  const struct {
    std::vector<std::pair<double, double>> pairs; // (displacement, factor)
    double target, want;
    const char* why;
  } cases[] = {
      {{{0.0, 0.0}, {1.0, 1.0}, {1.5, 2.0}}, 1.8, 2.6, "beyond the last pair"},
      {{{0.0, 0.0}, {1.0, 1.0}, {1.5, 2.0}}, 1.2, 1.4, "between the last two"},
      {{{0.0, 0.0}, {1.0, 1.0}, {1.5, 2.0}}, 0.5, 0.5, "between the first two"},
      {{{0.0, 0.0}, {1.0, 1.0}, {1.5, 2.0}}, -0.5, -0.5, "before the first pair"},
      {{{0.0, 0.0}, {1.5, 2.0}, {1.0, 1.0}}, 1.8, 2.6, "the newest pair put in its place"},
      {{{0.0, 0.0}, {-1.0, 1.0}, {-1.5, 2.0}}, 1.0, -1.0, "a target against the load"},
  };
  for (const auto& k : cases) {
    for (const double sign : {1.0, -1.0}) {
      TempDir dir;
      tgtfac(k.pairs, k.target, sign);
      EXPECT_NEAR(TGTDEF.TDFAC, k.want, 1e-15) << k.why << (sign < 0 ? ", mirrored" : "");
    }
  }
}

TEST(Tgtfac, OnePairLeavesTheFactor) {
  TGTDEF.NTDP = 1;
  TGTDEF.TDDISP[1] = 0.5;
  TGTDEF.TDFACT[1] = 1.0;
  TGTDEF.TDFAC = 1.0;
  TGTFAC();
  EXPECT_EQ(TGTDEF.TDFAC, 1.0);
}
