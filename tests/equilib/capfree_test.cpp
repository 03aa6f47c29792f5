// The freedoms that a singular cap matrix leaves without stiffness and the
// warning that names them. First the rule on cap matrices built here from
// pile-head springs by the kinematics of a rigid cap (a head at r moves by
// u + theta x r; a pinned head carries no moment and no torque), whose null
// spaces are known by hand: a pinned head leaves the cap free to turn about
// any axis through it, piles in one line about that line. Then whole runs:
// the lines the warning prints in the results and runtime files, one
// warning per attempt at the load step as before, the case status record,
// and the remedies of a single pile (a fixed head under a free cap is a free
// head: Hetényi's closed form; pinned heads under a cap whose rotations are
// given as 0 at a point of definition).
#include "equilib/capfree.h"

#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"
#include "equilib/pointdef.h"
#include "records/piledat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Freedom masks: bit k - 1 for freedom k.
constexpr unsigned V = 1, HY = 2, HZ = 4, RX = 8, RY = 16, RZ = 32;
constexpr unsigned R2 = 4; // the rotation in two dimensions

// A pile head of a test matrix: its position (in) and its springs, axial
// (along X, vertical piles), lateral (Y and Z) and, for a fixed head, the
// rotational and torsional ones.
struct Head {
  double x = 0, y = 0, z = 0;
  double kv = 1e6, kh = 3e4, km = 0, kt = 0;
};

// K = sum over the heads of B^T k B, B the head's displacement for a cap
// displacement: d = u + theta x r, the head's rotations those of the cap.
// 6 x 6 by columns from slot 1.
std::vector<double> capmatrix(const std::vector<Head>& heads) {
  std::vector<double> K(37, 0.0);
  for (const Head& h : heads) {
    double B[7][7] = {}; // B[i][j]: head freedom i per cap freedom j
    for (int i = 1; i <= 6; ++i)
      B[i][i] = 1.0;
    // theta x r: (ty z - tz y, tz x - tx z, tx y - ty x)
    B[1][5] = h.z, B[1][6] = -h.y;
    B[2][4] = -h.z, B[2][6] = h.x;
    B[3][4] = h.y, B[3][5] = -h.x;
    const double k[7] = {0, h.kv, h.kh, h.kh, h.kt, h.km, h.km};
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c)
        for (int i = 1; i <= 6; ++i)
          K[(c - 1) * 6 + r] += B[i][r] * k[i] * B[i][c];
  }
  return K;
}

// The two-dimensional twin: freedoms vertical, horizontal, rotation; a head
// at (x, y) moves by (u1 - y t, u2 + x t).
std::vector<double> capmatrix2(const std::vector<Head>& heads) {
  std::vector<double> K(10, 0.0);
  for (const Head& h : heads) {
    const double B[3][4] = {{0, 1, 0, -h.y}, {0, 0, 1, h.x}, {0, 0, 0, 1}};
    const double k[3] = {h.kv, h.kh, h.km};
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c)
        for (int i = 0; i < 3; ++i)
          K[(c - 1) * 3 + r] += B[i][r] * k[i] * B[i][c];
  }
  return K;
}

Head pinned(double y, double z, double x = 0) {
  Head h;
  h.x = x, h.y = y, h.z = z;
  return h;
}

Head fixed(double y, double z) {
  Head h = pinned(y, z);
  h.km = 5e8, h.kt = 1e8;
  return h;
}

} // namespace

TEST(CapFree, TheFreedomsOfTheNullSpaceOfKnownGroups) {
  Head noaxial = pinned(36, 36);
  noaxial.kv = 0;
  struct Case {
    std::vector<Head> heads;
    unsigned want;
    const char* why;
  } cases[] = {
      {{pinned(0, 0)}, RX | RY | RZ, "one pinned head at the origin: every rotation is free"},
      {{pinned(36, -36)},
       RX | RY | RZ,
       "away from the origin the cap turns about axes through the head, which also moves the "
       "origin: still the rotations are named, the translations before them hold"},
      {{pinned(0, 0, 24)}, RX | RY | RZ, "a head below the origin: the same"},
      {{pinned(-36, 0), pinned(36, 0)}, RY, "a line along Y: the cap turns about Y only"},
      {{pinned(-36, 24), pinned(36, 24)}, RY, "a line along Y off the axis: about that line"},
      {{pinned(0, -36), pinned(0, 36)}, RZ, "a line along Z: about Z"},
      {{pinned(-36, -36), pinned(36, 36)},
       RY | RZ,
       "a diagonal line: the turn about it is made of turns about Y and Z, both named"},
      {{pinned(-36, -36), pinned(36, -36), pinned(-36, 36), pinned(36, 36)},
       0,
       "four pinned heads at the corners of a square hold the cap: no freedom"},
      {{fixed(0, 0)}, 0, "one fixed head holds every freedom itself"},
      {{noaxial, pinned(-36, -36), pinned(36, -36)},
       RY,
       "three pinned heads not in a line, one without axial stiffness: the cap turns about the "
       "line of the other two (along Y at Z = -36 in), which moves the third head vertically "
       "only"},
      {{noaxial, pinned(-36, -36), pinned(36, -36), pinned(-36, 36)}, 0, "a fourth holds it"},
      {{[] {
         Head h = pinned(0, 0);
         h.kv = 0;
         return h;
       }()},
       V | RX | RY | RZ,
       "a single head without axial stiffness: the vertical freedom as well"},
      {{}, V | HY | HZ | RX | RY | RZ, "no pile at all: every freedom"},
  };
  for (const Case& c : cases) {
    const std::vector<double> K = capmatrix(c.heads);
    EXPECT_EQ(cap_free_freedoms(K.data(), 6, 6), c.want) << c.why;
    // Units drop out: the rotations in milliradians and the forces in kips
    // (K' = D K D with D scaling the rotations, the whole matrix by 1e-3).
    std::vector<double> S = K;
    for (int r = 1; r <= 6; ++r)
      for (int col = 1; col <= 6; ++col)
        S[(col - 1) * 6 + r] *= 1e-3 * (r > 3 ? 1e-3 : 1.0) * (col > 3 ? 1e-3 : 1.0);
    EXPECT_EQ(cap_free_freedoms(S.data(), 6, 6), c.want) << "scaled: " << c.why;
  }

  // Two dimensions: vertical, horizontal, rotation.
  const struct {
    std::vector<Head> heads;
    unsigned want;
    const char* why;
  } cases2[] = {
      {{pinned(0, 0)}, R2, "one pinned row at the origin"},
      {{pinned(36, 0)}, R2, "one pinned row at Y = 3 ft: the cap turns about its head"},
      {{pinned(36, 0), pinned(36, 0)}, R2, "two rows at the same place"},
      {{pinned(-36, 0), pinned(36, 0)}, 0, "two rows apart hold the cap"},
  };
  for (const auto& c : cases2) {
    const std::vector<double> K = capmatrix2(c.heads);
    EXPECT_EQ(cap_free_freedoms(K.data(), 3, 3), c.want) << c.why;
  }

  // A point of definition: the augmented system of PDMAT. One pinned head
  // at the origin, the loads given along the translations. With the three
  // rotations given (flag 0) nothing is free; with the rotation about X
  // load-given the twist is, as nothing resists it.
  const std::vector<double> K = capmatrix({pinned(0, 0)});
  const double loc[4] = {0, 24, -12, 36};
  const struct {
    int flag[7];
    unsigned want;
    const char* why;
  } points[] = {
      {{0, 1, 1, 1, 0, 0, 0}, 0, "the rotations given hold the cap"},
      {{0, 1, 1, 1, 1, 0, 0}, RX, "the twist load-given: free"},
      {{0, 1, 1, 1, 1, 1, 1}, RX | RY | RZ, "every freedom load-given: as without the point"},
  };
  for (const auto& p : points) {
    double A[145];
    PDMAT(A, K.data(), loc, p.flag);
    EXPECT_EQ(cap_free_freedoms(A, 12, 6), p.want) << p.why;
  }

  // A matrix holding a number that is not one names nothing.
  std::vector<double> bad = capmatrix({pinned(0, 0)});
  bad[8] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(cap_free_freedoms(bad.data(), 6, 6), 0u);
}

TEST(CapFree, RoundingBesideAFreedomWithoutStiffnessIsNotNamed) {
  // The tangent of a single fixed pile at the origin whose 400 kip settled
  // it past the end of its axial curve (group3d cut to that pile, load case
  // 2, as its solver dump file prints it, lb and in): the vertical term is
  // 1.6E-28 lb/in and its coupling terms are rounding, 2.5E-12 lb/in and
  // 2.3E-10 lb/rad beside 4.2E+04 lb/in and 5.3E+08 lb-in/rad. Scaled row by
  // row, the rounding of the first row took the size of a stiffness and the
  // finding was the turn about Z, which holds 5.3E+08 lb-in/rad.
  const double rows[6][6] = {
      {-0.15564E-27, 0.25417E-11, 0.63435E-27, 0.0, -0.42744E-25, 0.23333E-09},
      {0.25417E-11, -0.41510E+05, -0.10360E-10, 0.0, 0.69807E-09, -0.38105E+07},
      {0.0, 0.0, -0.25694E+05, 0.0, 0.28292E+07, 0.0},
      {0.0, 0.0, 0.0, -0.41141E+08, 0.0, 0.0},
      {0.0, 0.0, 0.28289E+07, 0.0, -0.46048E+09, 0.0},
      {0.23333E-09, -0.38105E+07, -0.70474E-09, 0.0, 0.55176E-07, -0.53237E+09}};
  std::vector<double> K(37, 0.0), S(37, 0.0);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      K[(c - 1) * 6 + r] = rows[r - 1][c - 1];
      // The same in kips and milliradians: each term against its own kind.
      S[(c - 1) * 6 + r] = K[(c - 1) * 6 + r] * 1e-3 * (r > 3 ? 1e-3 : 1.0) * (c > 3 ? 1e-3 : 1.0);
    }
  EXPECT_EQ(cap_free_freedoms(K.data(), 6, 6), V);
  EXPECT_EQ(cap_free_freedoms(S.data(), 6, 6), V) << "kips and milliradians";

  // The same pile pinned to the cap with an axial-force factor of 0 (lb,
  // in): no rotation has a diagonal term, and its coupling terms, 7.3E-09
  // lb/rad beside 1.0E+07 lb/in, are rounding over a lever of an inch. The
  // cap has no stiffness but in the two horizontal movements.
  const double pin[6][6] = {{-0.38351E-25, 0.62585E-09, 0.0, 0.0, 0.0, 0.0},
                            {0.62632E-09, -0.10221E+08, 0.0, 0.0, 0.0, 0.0},
                            {0.0, 0.0, -0.10221E+08, 0.0, 0.0, 0.0},
                            {0.0, 0.0, -0.44503E-24, 0.0, 0.0, 0.0},
                            {0.0, 0.0, 0.72679E-08, 0.0, 0.0, 0.0},
                            {0.45630E-24, -0.72679E-08, 0.0, 0.0, 0.0, 0.0}};
  std::vector<double> P(37, 0.0);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c)
      P[(c - 1) * 6 + r] = pin[r - 1][c - 1];
  EXPECT_EQ(cap_free_freedoms(P.data(), 6, 6), V | RX | RY | RZ);
  // A real coupling is no rounding: the same pile with a real vertical
  // stiffness and a lever arm that couples it with the turn about Z holds
  // every freedom.
  K[1] = 6e5;
  K[(6 - 1) * 6 + 1] = K[(1 - 1) * 6 + 6] = 6e5 * 36.0;
  K[36] = -0.53237E+09 - 6e5 * 36.0 * 36.0;
  EXPECT_EQ(cap_free_freedoms(K.data(), 6, 6), 0u);
}

namespace {

// PILEDAT holds the heads given: vertical piles (3-D) at (y, z) in, or
// rows (2-D) at y, with their connections (both planes), springs and
// axial-force factors.
struct Layout {
  double y = 0, z = 0;
  int conn = 1;
  double spring = 0, axfac = 1;
};

void layout(const std::vector<Layout>& heads, int nf) {
  PiledatRec& d = PILEDAT;
  d.NPILE = static_cast<int>(heads.size());
  for (int i = 1; i <= d.NPILE; ++i) {
    const Layout& h = heads[i - 1];
    d.CORX[i] = d.XHEAD[i] = 0.0;
    d.CORY[i] = d.YHEAD[i] = h.y;
    d.CORZ[i] = h.z;
    d.ALPHA[i] = d.THETA[i] = d.SLOPE[i] = 0.0;
    d.BETA[i] = nf == 6 ? M_PI / 2 : 0.0;
    d.CONNZ[i] = d.CONNY[i] = h.conn;
    d.SPRNGZ[i] = d.SPRNGY[i] = h.spring;
    d.AXFAC[i] = h.axfac;
  }
}

} // namespace

TEST(CapFree, TheLikelyCauseIsTheOneThePilesExplain) {
  // The layout and connections alone (every pile holding its axial,
  // lateral, twist and held rotations), then without the axial or the
  // twist resistance: what the piles leave the cap by hand, and the cause
  // of a finding: pinned heads only where they leave the freedoms found.
  const Layout pin{}, fix{0, 0, 2}, spring0{0, 0, 3, 0.0}, spring{0, 0, 3, 1e9};
  Layout noaxial = pin;
  noaxial.axfac = 0.0;
  const auto at = [](Layout h, double y, double z) {
    h.y = y, h.z = z;
    return h;
  };
  struct Case {
    std::vector<Layout> heads;
    int nf;
    unsigned layout, noaxial, notwist; // the free freedoms of each model
    unsigned mask;                     // a finding
    bool axial, torsion, held;
    int cause;
    const char* why;
  } cases[] = {
      {{pin}, 6, RX | RY | RZ, V | RX | RY | RZ, RX | RY | RZ, RX | RY | RZ, false, false, false,
       CAUSE_PINNED, "one pinned pile: it holds no rotation and no twist"},
      {{pin}, 6, RX | RY | RZ, V | RX | RY | RZ, RX | RY | RZ, RZ, false, false, true,
       CAUSE_PINNED, "a part of what the pinned head leaves"},
      {{pin}, 6, RX | RY | RZ, V | RX | RY | RZ, RX | RY | RZ, V, true, false, true, CAUSE_CURVES,
       "the settlement of a pinned pile is no rotation: its axial curve"},
      {{fix}, 6, 0, V, RX, RZ, true, false, true, CAUSE_SOFTENED,
       "a fixed pile past its axial curve that loses the turn about Z: its axial curve does not "
       "explain it, an earlier matrix held it: the piles stopped resisting"},
      {{fix}, 6, 0, V, RX, V, true, false, true, CAUSE_CURVES,
       "the fixed pile past its axial curve loses the vertical freedom"},
      {{fix}, 6, 0, V, RX, RX, false, true, true, CAUSE_CURVES,
       "past its torque-rotation curve it loses the twist"},
      {{fix}, 6, 0, V, RX, RZ, false, false, false, CAUSE_NONE,
       "a fixed pile whose first matrix was singular: no cause fits"},
      {{spring0}, 6, RY | RZ, V | RY | RZ, RX | RY | RZ, RY | RZ, false, false, false,
       CAUSE_PINNED, "springs of 0 hold no rotation; the head still holds the twist"},
      {{spring}, 6, 0, V, RX, RY | RZ, false, false, false, CAUSE_NONE,
       "springs above 0 hold the rotations"},
      {{at(pin, -36, 0), at(pin, 36, 0)}, 6, RY, V | RY | RZ, RY, RY, false, false, false,
       CAUSE_PINNED, "two pinned piles along Y"},
      {{at(pin, -36, 0), at(pin, 36, 0)}, 6, RY, V | RY | RZ, RY, RZ, false, false, true,
       CAUSE_SOFTENED, "the turn about Z is held by their axial springs: not the connections"},
      {{at(pin, -36, -36), at(pin, 36, -36), at(pin, -36, 36), at(pin, 36, 36)}, 6, 0,
       V | RY | RZ, 0, RY | RZ, true, false, true, CAUSE_CURVES,
       "four pinned piles past their axial curves: they turned on their axial springs"},
      {{at(fix, -36, 0), at(noaxial, 36, 0)}, 6, 0, V, 0, RZ, false, false, false, CAUSE_NONE,
       "a fixed head holds the turns, whatever the other's axial factor"},
      {{at(pin, -36, 0), at(noaxial, 36, 0)}, 6, RY | RZ, V | RY | RZ, RY | RZ, RY | RZ, false,
       false, false, CAUSE_PINNED,
       "two pinned piles along Y, one without axial force: the cap turns about Y, and about Z "
       "through the other's head"},
      {{noaxial}, 6, V | RX | RY | RZ, V | RX | RY | RZ, V | RX | RY | RZ, V | RX | RY | RZ, false,
       false, false, CAUSE_NONE,
       "a single pinned pile without axial force: its layout leaves a translation too, which no "
       "pinned head explains"},
      {{pin}, 3, R2, V | R2, R2, R2, false, false, false, CAUSE_PINNED, "one pinned row"},
      {{fix}, 3, 0, V, 0, V, true, false, true, CAUSE_CURVES, "one fixed row past its axial curve"},
      {{at(pin, -36, 0), at(pin, 36, 0)}, 3, 0, V | R2, 0, R2, false, false, true, CAUSE_SOFTENED,
       "two pinned rows apart hold the cap"},
  };
  for (const Case& c : cases) {
    layout(c.heads, c.nf);
    EXPECT_EQ(pile_layout_free_freedoms(c.nf, true, true), c.layout) << c.why;
    EXPECT_EQ(pile_layout_free_freedoms(c.nf, false, true), c.noaxial) << c.why;
    if (c.nf == 6) {
      EXPECT_EQ(pile_layout_free_freedoms(6, true, false), c.notwist) << c.why;
    }
    EXPECT_EQ(singular_cause(c.mask, c.nf, c.axial, c.torsion, c.held), c.cause) << c.why;
  }
  EXPECT_STREQ(singular_cause_line(CAUSE_PINNED, false, false), SINGULAR_PINNED);
  EXPECT_STREQ(singular_cause_line(CAUSE_CURVES, true, false), SINGULAR_AXIAL_CURVES);
  EXPECT_STREQ(singular_cause_line(CAUSE_CURVES, false, true), SINGULAR_TORSION_CURVES);
  EXPECT_STREQ(singular_cause_line(CAUSE_CURVES, true, true), SINGULAR_BOTH_CURVES);
  EXPECT_STREQ(singular_cause_line(CAUSE_SOFTENED, false, false), SINGULAR_SOFTENED);
  EXPECT_EQ(singular_cause_line(CAUSE_NONE, true, true), nullptr);
}

TEST(CapFree, TheFreedomsAreNamedInTheWordsOfTableL) {
  const struct {
    unsigned mask;
    int nf;
    const char* names;
    bool turns;
  } cases[] = {
      {RY | RZ, 6, "ROTATION ABOUT Y AND Z", true},
      {RX | RY | RZ, 6, "ROTATION ABOUT X, Y AND Z", true},
      {RY, 6, "ROTATION ABOUT Y", true},
      {V, 6, "VERTICAL", false},
      {V | HZ | RX | RZ, 6, "VERTICAL, HORIZONTAL Z, ROTATION ABOUT X AND Z", false},
      {V | HY | HZ | RX | RY | RZ, 6,
       "VERTICAL, HORIZONTAL Y, HORIZONTAL Z, ROTATION ABOUT X, Y AND Z", false},
      {R2, 3, "ROTATION", true},
      {V | R2, 3, "VERTICAL, ROTATION", false},
      {2, 3, "HORIZONTAL", false},
      {0, 6, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cap_freedom_names(c.mask, c.nf), c.names) << c.mask;
    EXPECT_EQ(cap_turns_freely(c.mask, c.nf), c.turns) << c.mask;
  }
}

namespace {

class CapFreeRun : public ::testing::Test {
protected:
  TempDir tmp;
};

// An elastic subgrade of 150 lb/in3 from 0.001 ft above the heads, so that
// the head nodes take their springs.
LayerRow subgrade() {
  return LayerRow{12, -0.001, 100, 62.4, 0, 150, 0.01};
}

PileRow pile3(int conn, double y, double z) {
  PileRow p{y, z};
  p.conn = conn;
  p.ground = -0.001;
  return p;
}

Row2 row2(int conn, double y) {
  Row2 r;
  r.conn = conn;
  r.y = y;
  r.ground = -0.001;
  return r;
}

// One load case of 1000 lb along Y (3-D: and 50 kip down), steps of 1 and
// a smallest step of 0.3: a singular matrix at every attempt shows at 1 and
// at 0.5, then the load is given up.
std::string input3(std::vector<PileRow> piles, bool down = true, const PointDef* point = nullptr) {
  GroupInput g;
  g.piles = std::move(piles);
  g.layers = {subgrade()};
  g.ninc = 100;
  CaseRow c;
  c.load = {down ? 5e4 : 0.0, 1e3, 0, 0, 0, 0};
  c.tolcap = 1e-8;
  c.tolpil = 1e-8;
  c.dtmin = 0.3;
  if (point != nullptr) {
    c.pd = true;
    c.point = *point;
  }
  g.cases = {c};
  return groupinput(g);
}

std::string input2(std::vector<Row2> rows) {
  Group2 g;
  g.rows = std::move(rows);
  g.layers = {subgrade()};
  Case2 c;
  c.load = {5e4, 1e3, 0};
  c.tolcap = 1e-8;
  c.tolpil = 1e-8;
  c.dtmin = 0.3;
  g.cases = {c};
  return group2input(g);
}

} // namespace

TEST_F(CapFreeRun, TheWarningNamesTheFreedomsAndThePinnedHeads) {
  PointDef held; // the rotations given as 0 at the cap origin, 1000 lb along Y
  held.flag = {1, 1, 0, 1, 0, 0};
  held.load = {0, 1e3, 0, 0, 0, 0};
  PointDef twist = held; // the rotation about X load-given
  twist.flag = {1, 1, 0, 1, 0, 1};
  const std::string PAST = "    3 NO CONVERGENCE ON PILE CAP";
  const struct {
    std::string input;
    const char* freedoms; // empty: no warning
    bool pinned;          // the likely-cause line
    std::string record;   // the case status record
    const char* why;
  } cases[] = {
      {input3({pile3(1, 0, 0)}), "ROTATION ABOUT X, Y AND Z", true,
       "    7 SINGULAR STIFFNESS MATRIX ",
       "one pinned pile at the origin: its head holds no rotation and no twist"},
      {input3({pile3(1, 3, -3)}), "ROTATION ABOUT X, Y AND Z", true,
       "    7 SINGULAR STIFFNESS MATRIX ",
       "away from the origin: the first matrix of the step is singular to rounding only, its "
       "increment throws the cap away and the next is singular; the first one is named"},
      {input3({pile3(1, -3, 0), pile3(1, 3, 0)}), "ROTATION ABOUT Y", true,
       "    7 SINGULAR STIFFNESS MATRIX ", "two pinned piles along Y: one rotation free"},
      {input3({pile3(1, -3, 2), pile3(1, 3, 2)}), "ROTATION ABOUT Y", true, PAST,
       "the same line off the axis: thrown away by a first matrix singular to rounding only, "
       "the piles are past their curves when the load is given up"},
      {input3({pile3(1, -3, -3), pile3(1, 3, -3), pile3(1, -3, 3), pile3(1, 3, 3)}), "", false,
       "    1 ANALYSIS COMPLETED", "four pinned piles in a square: a well-posed group"},
      {input3({pile3(2, 0, 0)}, false), "", false, "    1 ANALYSIS COMPLETED",
       "one fixed pile under a free cap: a free head"},
      {input3({pile3(1, 0, 0)}, false, &held), "", false, "    1 ANALYSIS COMPLETED",
       "one pinned pile under a cap whose rotations are given as 0"},
      {input3({pile3(1, 0, 0)}, false, &twist), "ROTATION ABOUT X", true,
       "    7 SINGULAR STIFFNESS MATRIX ", "the same with the twist load-given"},
      {input2({row2(1, 0)}), "ROTATION", true, "    7 SINGULAR STIFFNESS MATRIX ",
       "two dimensions: one pinned row at the origin"},
      {input2({row2(1, 3)}), "ROTATION", true, PAST,
       "one pinned row at Y = 3 ft: by the failed iteration, the cap thrown far down by the "
       "first, the piles are past their curves and hold nothing vertically either; the first "
       "matrix of the step names the rotation alone"},
      {input2({row2(1, 3), row2(1, 3)}), "ROTATION", true, PAST,
       "two rows at the same place: one line"},
      {input2({row2(1, -3), row2(1, 3)}), "", false, "    1 ANALYSIS COMPLETED",
       "two pinned rows apart: well posed"},
  };
  const std::string margin(20, ' ');
  for (const auto& c : cases) {
    ASSERT_EQ(wholerun(c.input), 0) << c.why << "\n" << readtext("f10.txt");
    EXPECT_EQ(lines(readtext("f11.txt")).back(), c.record) << c.why;
    const std::string res = readtext("f7.txt"), rt = readtext("f10.txt");
    // Code 3 for a load given up on a singular matrix: piles past the ends
    // of their curves in the last iteration, whose warnings say so.
    if (c.record == PAST) {
      EXPECT_NE(res.find("SOME PILES"), std::string::npos) << c.why;
    }
    const std::string text = "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n";
    if (*c.freedoms == '\0') {
      EXPECT_EQ(count_text(res, text), 0u) << c.why;
      continue;
    }
    // One warning at each attempt, 1 and 0.5, as before; each with its lines.
    std::string block =
        "     " + text + margin + "FREEDOMS WITHOUT STIFFNESS: " + c.freedoms + "\n";
    if (c.pinned)
      block += margin + "LIKELY CAUSE: A SINGLE PILE, OR ONE LINE OF PILES, PINNED TO THE CAP\n";
    block += "\n";
    EXPECT_EQ(count_text(res, text), 2u) << c.why;
    EXPECT_EQ(count_text(res, block), 2u) << c.why << "\n" << res;
    EXPECT_EQ(count_text(rt, "\n\n" + block), 2u) << c.why;
    EXPECT_EQ(count_text(rt, text), 2u) << c.why;
  }
}

TEST_F(CapFreeRun, ASinglePileUnderAFreeCapWithAFixedHeadIsAFreeHead) {
  // A long pile on an elastic foundation, free head, load H at the head
  // (Hetényi, Beams on Elastic Foundation, 1946): y0 = 2 H beta / (k b) and
  // a slope of 2 H beta^2 / (k b), beta = (k b / (4 E I))^(1/4). Here k b =
  // 150 x 12 lb/in2, E I = 29E6 x pi 12^4 / 64 lb-in2, H = 1000 lb, beta L =
  // 6.7. A fixed head under a cap that nothing else holds turns with it; a
  // pinned head under a cap whose rotations are given as 0 is free too.
  const double kb = 150.0 * 12.0, EI = 29e6 * M_PI * std::pow(12.0, 4) / 64.0;
  const double beta = std::pow(kb / (4.0 * EI), 0.25);
  const double y0 = 2.0 * 1000.0 * beta / kb, t0 = 2.0 * 1000.0 * beta * beta / kb;
  PointDef held;
  held.flag = {1, 1, 0, 1, 0, 0};
  held.load = {0, 1e3, 0, 0, 0, 0};
  const struct {
    std::string input;
    double turn; // the cap's rotation about Z
    const char* why;
  } cases[] = {
      {input3({pile3(2, 0, 0)}, false), -t0, "a fixed head under a free cap turns with it"},
      {input3({pile3(1, 0, 0)}, false, &held), 0.0, "a pinned head under a held cap"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(wholerun(c.input), 0) << c.why;
    ASSERT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED") << c.why;
    const CapResult cap = compactcap(readtext("f12.txt"), 1);
    ASSERT_TRUE(cap.found) << c.why;
    EXPECT_NEAR(cap.U[2], y0, 0.005 * y0) << c.why;
    EXPECT_NEAR(cap.U[6], c.turn, 0.005 * t0) << c.why;
  }
}
