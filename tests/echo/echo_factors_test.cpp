// The last step of the input echo: TABLE J1 and J2 as read and TABLE K with
// the group reduction factors, against golden lines written by hand from
// the layouts, the factors it leaves for the analysis (estimated in the
// direction of load case 1 or of the defined movement, merged in three
// dimensions) and the input it refuses before writing anything.
#include "echo/echo_factors.h"

#include "base/status.h"
#include "control/test_support.h"
#include "echo/echo_support.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Pair factors of the curves with the float constants (an independent
// python3 evaluation of 0.64 (s/b)^0.34, 0.70 (s/b)^0.26, 0.48 (s/b)^0.38):
constexpr double SIDE3 = 0.929824943913298;
constexpr double LEAD3 = 0.9314285683778132;
constexpr double TRAIL3 = 0.7286975379667823;

// Two piles of property 1 (top diameter d) in line along Y, 3 d apart:
// for +Y pile 1 trails and pile 2 leads; along Z they stand side by side.
void twopiles(int iunits, int ndim, double d) {
  ECHORESET(iunits, ndim);
  PILEDAT.NPILE = 2;
  for (int i = 1; i <= 2; ++i) {
    PILEDAT.PILPROP[i] = 1;
    PILEDAT.NOPILE[i] = 1.0;
    PILEDAT.CORY[i] = (i - 1) * 3 * d;
  }
  PSECT.SECD1[1][1] = d;
  LOADCASE.NLC = 0;
}

// Load case 1 with one concentrated load (FX, FY, MZ, FZ, MY, MX) at the
// origin.
void case1(std::vector<double> l, int lckind = 0) {
  LOADCASE.NLC = 1;
  LOADCASE.NCL[1] = 1;
  LOADCASE.SCALE[1] = 1.0;
  LOADCASE.LCKIND[1] = lckind;
  for (int k = 1; k <= 9; ++k)
    LOADCASE.CL[1][1][k] = k <= 6 ? l[k - 1] : 0.0;
}

Lines step(int& status) {
  return ECHOLINES([&] { echo_reduction_factors(status); });
}

std::string row(int i, const char* p, const char* y) {
  return sp(12) + "    " + std::to_string(i) + sp(5) + p + sp(1) + y + " ";
}

const std::string BLANK33 = sp(7) + sp(33);
const std::string COLS = "            GROUP NO     P-FACTOR     Y-FACTOR        ";

} // namespace

TEST(EchoFactors, TablesJ1AndJ2AsRead) {
  TempDir tmp;
  const std::string J1 = "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ";
  const std::string J2 = "     * TABLE J2 *  SOIL MOVEMENT DATA       ";

  // No sets: the heading alone.
  ECHORESET(1, 3);
  OPTIONS.IRFDEP = 1;
  int st = 0;
  EXPECT_EQ(step(st), (Lines{"", "", "", J1}));

  // Sets of 3 and 1 points; depths stored in inches, shown in feet; the set
  // number shown is the position, not the number in the file.
  RfltabRec& t = RFLTAB;
  t.NRFSET = 2;
  t.RFSID[1] = 7, t.RFSID[2] = 9;
  t.RFSNPT[1] = 3, t.RFSNPT[2] = 1;
  const double rows1[3][3] = {{0, 0.5, 1}, {120, 0.75, 1}, {1200, 1, 2.5}};
  for (int k = 1; k <= 3; ++k) {
    t.RFDEP[1][k] = rows1[k - 1][0];
    t.RFPF[1][k] = rows1[k - 1][1];
    t.RFYF[1][k] = rows1[k - 1][2];
  }
  t.RFDEP[2][1] = -60, t.RFPF[2][1] = 0.25, t.RFYF[2][1] = 1;
  const std::string dep = "                 DEPTH,FT          P-FACTOR             Y-FACTOR   ";
  // OUTREAL(12, 5): 0, 0.5, 1 and 2.5 as F12.5, 10 as F12.4, 100 as F12.3.
  const Lines j1 = {"",
                    "",
                    "",
                    J1,
                    "",
                    "       NUM OF SETS :  2",
                    "",
                    "          SET  1          NUM OF POINTS  3",
                    "",
                    dep,
                    sp(11) + "     0.00000" + sp(9) + "     0.50000" + sp(9) + "     1.00000 ",
                    sp(11) + "     10.0000" + sp(9) + "     0.75000" + sp(9) + "     1.00000 ",
                    sp(11) + "     100.000" + sp(9) + "     1.00000" + sp(9) + "     2.50000 ",
                    "",
                    "          SET  2          NUM OF POINTS  1",
                    "",
                    dep,
                    sp(11) + "    -5.00000" + sp(9) + "     0.25000" + sp(9) + "     1.00000 "};
  st = 0;
  EXPECT_EQ(step(st), j1);
  EXPECT_EQ(st, 0);

  // Soil movement: 2-D without the Z column, SI captions; the movements as
  // read (SMVY0), not the working copy that the solvers rescale. Captions:
  // 12X, 5 blanks, 9X, 2X, then A2 " M"; 18X, A2. OUTREAL(12, 5) of 0.02 is
  // F12.7 (k = -2, d = 7); of 0.01 (log10 exactly -2, so k = -3, d = 8 > 7)
  // 1PE12.5.
  ECHORESET(2, 2);
  OPTIONS.ISMOVE = 1;
  SmvdatRec& m = SMVDAT;
  m.NSMV = 2;
  m.SMVDEP[1] = 0, m.SMVDEP[2] = 12.5;
  m.SMVY0[1] = 0.02, m.SMVY0[2] = 0;
  m.SMVZ0[1] = m.SMVZ0[2] = 0.01;
  m.SMVY[1] = m.SMVY[2] = 99.0;
  const Lines j2d = {"",
                     "",
                     "",
                     J2,
                     "            POINT         DEPTH             MOVE Y-DIR",
                     sp(29) + "M" + sp(19) + "M",
                     sp(10) + "    1" + sp(11) + "     0.00000" + sp(9) + "   0.0200000 ",
                     sp(10) + "    2" + sp(11) + "     12.5000" + sp(9) + "     0.00000 "};
  st = 0;
  EXPECT_EQ(step(st), j2d);

  // 3-D: the Z column; no points: the heading and the column header only.
  OPTIONS.NDIM = 3;
  const std::string h3 =
      "            POINT         DEPTH             MOVE Y-DIR             MOVE Z-DIR";
  Lines got = step(st);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[4], h3);
  EXPECT_EQ(got[5], sp(29) + "M" + sp(19) + "M" + sp(19) + "M");
  EXPECT_EQ(got[7], j2d[7] + sp(8) + " 1.00000E-02 ");
  m.NSMV = 0;
  EXPECT_EQ(step(st), (Lines{"", "", "", J2, h3, got[5]}));
}

TEST(EchoFactors, TableKEstimatedFromLoadCaseOne) {
  // 3-D, option 1, load case 1 a force along Z only: both marks (+), the Y
  // set in RFP0 and in the first table, the Z set in use.
  TempDir tmp;
  twopiles(1, 3, 12.0);
  OPTIONS.IRFOPT = 1;
  case1({0, 0, 0, 100, 0, 0});
  int st = 0;
  const Lines got = step(st);
  EXPECT_EQ(st, 0);
  const Lines want = {"",
                      "",
                      "",
                      "     * TABLE K *   REDUCTION FACTORS        ",
                      "",
                      "       PILE DIAMETER =     12.000  IN",
                      "",
                      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Y-DIRECTION",
                      "       ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Y-FORCE (+)",
                      BLANK33,
                      COLS,
                      "",
                      row(1, "      0.7287", "      1.0000"),
                      row(2, "      0.9314", "      1.0000"),
                      "",
                      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Z-DIRECTION",
                      "       ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Z-FORCE (+)",
                      BLANK33,
                      COLS,
                      "",
                      row(1, "      0.9298", "      1.0000"),
                      row(2, "      0.9298", "      1.0000")};
  EXPECT_EQ(got, want);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(PILEDAT.RFP1[i], SIDE3, 1e-13) << "the Z factors are in use";
    EXPECT_NEAR(PILEDAT.RFP2[i], SIDE3, 1e-13);
    EXPECT_NEAR(PILEDAT.RFY1[i], 1.0, 1e-15);
  }
  EXPECT_NEAR(PILEDAT.RFP0[1], TRAIL3, 1e-13) << "RFP0 keeps the Y factors";
  EXPECT_NEAR(PILEDAT.RFP0[2], LEAD3, 1e-13);
}

TEST(EchoFactors, DirectionsAndWeightsOfTheMerge) {
  struct Case {
    int opt;
    std::vector<double> load; // FX, FY, MZ, FZ, MY, MX of case 1; empty: no case
    int lckind;
    double movy, movz;
    double p1, p2;    // RFP1 of the piles after the merge
    const char* mark; // the two direction marks, Y then Z
    const char* why;
  };
  const double even1 = std::sqrt((TRAIL3 * TRAIL3 + SIDE3 * SIDE3) / 2);
  const double even2 = std::sqrt((LEAD3 * LEAD3 + SIDE3 * SIDE3) / 2);
  auto w = [](double y, double z, double a, double b) {
    return std::hypot(y * a, z * b) / std::hypot(a, b);
  };
  const Case cases[] = {
      {1, {0, 0, 0, 0, 0, 0}, 0, 1, 1, even1, even2, "++", "zero case 1: weights (1, 1)"},
      {1, {}, 0, 1, 1, even1, even2, "++", "no load cases: a zero resultant, never a stale case"},
      {1, {0, 50, 0, 0, 0, 0}, 1, 1, 1, even1, even2, "++", "a case at a point of definition"},
      {1,
       {0, -30, 0, 40, 0, 0},
       0,
       1,
       1,
       w(LEAD3, SIDE3, 3, 4),
       w(TRAIL3, SIDE3, 3, 4),
       "-+",
       "force -Y and +Z: directions and weights"},
      {1,
       {0, 0, 300, 0, -400, 0},
       0,
       1,
       1,
       w(TRAIL3, SIDE3, 3, 4),
       w(LEAD3, SIDE3, 3, 4),
       "++",
       "no horizontal force: weights (|MZ|, |MY|)"},
      {3,
       {0, 50, 0, 0, 0, 0},
       0,
       -1,
       0,
       LEAD3,
       TRAIL3,
       "-+",
       "option 3, movement (-1, 0): the Y factors in use"},
      {3, {0, 50, 0, 0, 0, 0}, 0, 0, 0, even1, even2, "++", "option 3 without movement: (1, 1)"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    twopiles(1, 3, 12.0);
    OPTIONS.IRFOPT = c.opt;
    OPTIONS.RFMOVY = c.movy;
    OPTIONS.RFMOVZ = c.movz;
    if (c.load.empty()) {
      case1({0, 77, 0, 0, 0, 0}); // an earlier run's case 1
      LOADCASE.NLC = 0;
    } else {
      case1(c.load, c.lckind);
    }
    int st = 0;
    const Lines got = step(st);
    EXPECT_EQ(st, 0) << c.why;
    EXPECT_NEAR(PILEDAT.RFP1[1], c.p1, 1e-13) << c.why;
    EXPECT_NEAR(PILEDAT.RFP1[2], c.p2, 1e-13) << c.why;
    const std::string ym = c.opt == 1 ? "THE DIRECTION OF Y-FORCE (" : "THE Y-DIRECTION OF (";
    const std::string zm = c.opt == 1 ? "THE DIRECTION OF Z-FORCE (" : "THE Z-DIRECTION OF (";
    int seen = 0;
    for (const std::string& l : got) {
      if (l.find(ym) != std::string::npos)
        seen += l.substr(l.size() - 2, 1) == std::string(1, c.mark[0]);
      if (l.find(zm) != std::string::npos)
        seen += l.substr(l.size() - 2, 1) == std::string(1, c.mark[1]);
    }
    EXPECT_EQ(seen, 2) << c.why;
  }
}

TEST(EchoFactors, DiameterLinesAndTwoDimensions) {
  struct Case {
    int iunits, ndim, opt, irfavd;
    Lines head; // the lines between the TABLE K heading and the first table head
    const char* firsthead;
    const char* why;
  };
  const char* YL = "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Y-DIRECTION";
  const char* T2 = "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS";
  const Case cases[] = {
      {2,
       3,
       1,
       0,
       {"", "       PILE DIAMETER =    300.000  MM", ""},
       YL,
       "SI, option 1: millimetres"},
      {2,
       3,
       3,
       0,
       {"", "       PILE DIAMETER =      0.300   M", ""},
       YL,
       "SI, option 3: as stored"},
      {1,
       3,
       1,
       1,
       {"", "       AVERAGE DIAMETER IS USED TO GET RATIO S/B", ""},
       YL,
       "option 1 with the average diameter"},
      {1, 3, 3, 1, {""}, YL, "option 3 with the average diameter: no line"},
      {2,
       3,
       1,
       2,
       {"", "       PILE DIAMETER =    300.000  MM", ""},
       YL,
       "IRFAVD 2 does not average (only 1 does): pile 1's diameter is named"},
      {2,
       3,
       3,
       -1,
       {"", "       PILE DIAMETER =      0.300   M", ""},
       YL,
       "option 3 with IRFAVD -1: pile 1's diameter"},
      {2,
       2,
       1,
       2,
       {"", "       PILE DIAMETER =    300.000  MM", ""},
       T2,
       "2-D, IRFAVD 2: pile 1's diameter"},
      {2, 2, 1, 0, {"", "       PILE DIAMETER =    300.000  MM", ""}, T2, "2-D, option 1"},
      {2, 2, 3, 1, {""}, T2, "2-D with the average diameter: no line"},
      {1, 2, 2, 0, {""}, T2, "2-D, option 2: the factors of the arrangement"},
      {1, 2, 4, 0, {""}, T2, "2-D, option 4"},
      {1, 2, 7, 0, {""}, T2, "2-D, another option prints like 2"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    twopiles(c.iunits, c.ndim, c.iunits == 2 ? 0.3 : 12.0);
    OPTIONS.IRFOPT = c.opt;
    OPTIONS.IRFAVD = c.irfavd;
    PILEDAT.RFP1[1] = 0.5, PILEDAT.RFY1[1] = 0.25; // the arrangement's, for options 2 and 4
    int st = 0;
    const Lines got = step(st);
    ASSERT_GE(got.size(), 4 + c.head.size() + 1) << c.why;
    EXPECT_EQ(got[3], "     * TABLE K *   REDUCTION FACTORS        ") << c.why;
    EXPECT_EQ(Lines(got.begin() + 4, got.begin() + 4 + c.head.size()), c.head) << c.why;
    EXPECT_EQ(got[4 + c.head.size()], c.firsthead) << c.why;
    if (c.ndim == 2 && c.opt != 1 && c.opt != 3) {
      EXPECT_EQ(got.back(), row(2, "      1.0000", "      1.0000")) << c.why;
      EXPECT_EQ(got[got.size() - 2], row(1, "      0.5000", "      0.2500")) << c.why;
    }
    if (c.ndim == 2 && c.opt == 1) {
      EXPECT_NEAR(PILEDAT.RFP1[1], TRAIL3, 1e-13) << c.why;
    }
  }
}

TEST(EchoFactors, GivenFactorsArePrintedAsTheyStand) {
  // 3-D option 2: the Y set (RFP0, RFY0) and the Z set (RFP2, RFY2) of the
  // arrangement, unchanged.
  TempDir tmp;
  twopiles(1, 3, 12.0);
  OPTIONS.IRFOPT = 2;
  PILEDAT.RFP0[1] = 0.5, PILEDAT.RFY0[1] = 0.75, PILEDAT.RFP2[2] = 0.25;
  PILEDAT.RFP1[1] = 0.125;
  int st = 0;
  const Lines want = {"",
                      "",
                      "",
                      "     * TABLE K *   REDUCTION FACTORS        ",
                      "",
                      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Y-DIRECTION",
                      BLANK33,
                      COLS,
                      "",
                      row(1, "      0.5000", "      0.7500"),
                      row(2, "      1.0000", "      1.0000"),
                      "",
                      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS ALONG Z-DIRECTION",
                      BLANK33,
                      COLS,
                      "",
                      row(1, "      1.0000", "      1.0000"),
                      row(2, "      0.2500", "      1.0000")};
  EXPECT_EQ(step(st), want);
  EXPECT_EQ(PILEDAT.RFP1[1], 0.125) << "no factor changes";
}

TEST(EchoFactors, SecondDirectionIsEstimatedForTwoDimensionalOptionThree) {
  // Option 3 takes the direction of RFMOVY even against the load of case 1.
  TempDir tmp;
  twopiles(1, 2, 12.0);
  OPTIONS.IRFOPT = 3;
  OPTIONS.RFMOVY = 2.0;
  case1({0, -50, 0, 0, 0, 0});
  int st = 0;
  step(st);
  EXPECT_NEAR(PILEDAT.RFP1[1], TRAIL3, 1e-13);
  EXPECT_NEAR(PILEDAT.RFP1[2], LEAD3, 1e-13);
}

TEST(EchoFactors, RefusedBeforeAnyTable) {
  struct Case {
    int ndim, opt, irfavd;
    double d1, d2; // top diameters of properties 1 and 2 (pile 2 has 2)
    double nopile; // NO OF PILE of both 2-D rows
    int want;
    const char* field; // a line of the fatal block
    const char* why;
  };
  const Case cases[] = {
      {3, 1, 0, 0.0, 12, 1, IRS_VALUE,
       "SECTION 7, PILE PROPERTIES: PILE PROPERTY 1, SECTION 1 (OF PILE 1)", "pile 1's diameter 0"},
      {3, 3, 1, 12, -1, 1, IRS_VALUE,
       "SECTION 7, PILE PROPERTIES: PILE PROPERTY 2, SECTION 1 (OF PILE 2)",
       "IRFAVD 1: every pile's diameter counts"},
      {2, 1, 0, 12, 12, 1250, IRS_RANGE, "CAPACITY: 2500", "2-D rows of 2 x 1250 positions fit"},
      {2, 1, 0, 12, 12, 1251, IRS_RANGE, "CAPACITY: 2500", "2-D rows of 2 x 1251 positions"},
      {2, 2, 0, 0.0, 12, 5000, 0, "", "given factors need neither"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    stream_open(LUNRUN, "run.txt", STR_TEXT);
    twopiles(1, c.ndim, 12.0);
    PILEDAT.PILPROP[2] = 2;
    PSECT.SECD1[1][1] = c.d1;
    PSECT.SECD1[2][1] = c.d2;
    PILEDAT.NOPILE[1] = PILEDAT.NOPILE[2] = c.nopile;
    PILEDAT.SPACING[1] = PILEDAT.SPACING[2] = 36;
    OPTIONS.IRFOPT = c.opt;
    OPTIONS.IRFAVD = c.irfavd;
    OPTIONS.IRFDEP = 1; // TABLE J1 would come first
    int st = 0;
    const Lines got = step(st);
    stream_close(LUNRUN);
    const bool fits = c.nopile == 1250;
    EXPECT_EQ(st, fits ? 0 : c.want) << c.why;
    if (st != 0) {
      EXPECT_TRUE(got.empty()) << c.why;
      const Lines log = lines(readtext("run.txt"));
      EXPECT_NE(std::find(log.begin(), log.end(), " **** FATAL ERROR ****"), log.end()) << c.why;
      EXPECT_NE(std::find(log.begin(), log.end(), std::string(" ") + c.field), log.end())
          << c.why << "\n"
          << readtext("run.txt");
    }
  }
}

TEST(EchoFactors, CoincidentPilesAreNamed) {
  TempDir tmp;
  stream_open(LUNRUN, "run.txt", STR_TEXT);
  twopiles(1, 3, 12.0);
  PILEDAT.NPILE = 3;
  PILEDAT.PILPROP[3] = 1, PILEDAT.NOPILE[3] = 1;
  PILEDAT.CORY[3] = PILEDAT.CORY[1];
  OPTIONS.IRFOPT = 1;
  int st = 0;
  const Lines got = step(st);
  stream_close(LUNRUN);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(PILEDAT.RFP1[1], 0.0);
  EXPECT_EQ(PILEDAT.RFP1[3], 0.0);
  const Lines warn = {
      "",
      "     ** WARNING **  PILES AT THE SAME PLAN POSITION AS ANOTHER PILE:",
      "                    THEIR GROUP REDUCTION FACTOR IS 0 AND THEY KEEP NO LATERAL SOIL "
      "RESISTANCE;",
      "                    GIVE THE FACTORS BY HAND WITH IRFOPT 2 IF THAT IS NOT MEANT",
      "                    PILES:",
      sp(20) + "     1     3 "};
  ASSERT_GE(got.size(), warn.size());
  EXPECT_EQ(Lines(got.end() - static_cast<long>(warn.size()), got.end()), warn);
  const Lines log = lines(readtext("run.txt"));
  EXPECT_EQ(log, warn);
}
