// The flexible pile cap under the options of the run, in whole runs of
// inputs derived from examples/flexcap3d: a load case gives the same results
// whatever runs before it, and a slab a million times as stiff as concrete
// gives the rigid cap's pile heads under every option the flexible cap
// takes.
#include "control/test_support.h"
#include "equilib/capsol_support.h"
#include "flexcap/flexrun_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int NPILE = 6;

// Where the records of flexcap3d's load cases begin (the lines that name
// LCCTL) and where the load combinations begin.
struct CaseRecords {
  size_t one, two, end;
};
CaseRecords caserecords(const std::string& in) {
  const size_t l1 = in.find("LCCTL"), l2 = in.find("LCCTL", l1 + 1);
  CaseRecords r{in.rfind('\n', l1) + 1, in.rfind('\n', l2) + 1, in.find("LOAD COMBINATIONS\n")};
  EXPECT_NE(l2, std::string::npos);
  EXPECT_LT(r.one, r.two);
  EXPECT_LT(r.two, r.end);
  return r;
}

// Load case 2 of flexcap3d alone: the same input with NLC 1 and load case
// 1's records left out.
std::string case2alone(const std::string& in) {
  const CaseRecords r = caserecords(in);
  const std::string out = in.substr(0, r.one) + "1" + in.substr(r.two + 1);
  return replaced(out, "2 0 1 1 0                   NLC", "1 0 1 1 0                   NLC");
}

// The two load cases of flexcap3d in the other order.
std::string reversed(const std::string& in) {
  const CaseRecords r = caserecords(in);
  const std::string one = in.substr(r.one, r.two - r.one), two = in.substr(r.two, r.end - r.two);
  return in.substr(0, r.one) + "1" + two.substr(1) + "2" + one.substr(1) + in.substr(r.end);
}

// What the results file holds of the n-th flexible-cap case (from 1): its
// step data and its pile-head table.
std::string caseresults(const std::string& out, int n) {
  size_t p = 0;
  for (int k = 0; k < n; ++k) {
    p = out.find("\nSTEP_DATA\n", p + 1);
    if (p == std::string::npos) return "(no case " + std::to_string(n) + ")";
  }
  size_t e = out.find(" PILE HEADS UNDER THE FLEXIBLE CAP", p);
  for (int row = 0; row < 3 + NPILE && e != std::string::npos; ++row)
    e = out.find('\n', e + 1);
  return out.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

// The results file of a run of in (the host program in a process of its
// own: no record of one run reaches the next).
std::string results(const std::string& in, const std::string& what) {
  return hostreport(in, "out", what);
}

// Record 1.2 (RFMOVY, RFMOVZ) after the control options record.
std::string movement(const std::string& in, const char* record) {
  const size_t c = in.find("CONTROL OPTIONS\n") + 16;
  const size_t e = in.find('\n', c) + 1;
  return in.substr(0, e) + record + "\n" + in.substr(e);
}

// Every pile's p- and y-multipliers along Y and along Z (G3RA 3 to 6) as
// given, unlike in the two directions.
std::string multipliers(std::string in) {
  const char* const rows[NPILE] = {"0 0 0.6 1.2 0.9 1.5 1", "0 0 0.7 1.2 0.4 1.5 1",
                                   "0 0 0.9 1.2 0.6 1.5 1", "0 0 0.5 1.2 0.7 1.5 1",
                                   "0 0 0.8 1.2 0.5 1.5 1", "0 0 1.0 1.2 0.8 1.5 1"};
  const std::string given = "0 0 1 1 1 1 1 ";
  size_t p = 0;
  for (const char* r : rows) {
    p = in.find(given, p);
    EXPECT_NE(p, std::string::npos);
    if (p == std::string::npos) break;
    in.replace(p, given.size(), std::string(r) + " ");
  }
  return in;
}

// The sections that follow the moment-curvature section of flexcap3d, added
// at the end of the input.
std::string appended(const std::string& in, const std::string& sections) {
  std::string out = in;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
    out.pop_back();
  return out + "\n" + sections;
}

// The rigid cap's pile heads and the stiff slab's, per solve, for the input
// in of the flexible cap with npile piles.
void rigidandstiff(const std::string& in, const std::string& why, std::vector<Heads>& rigid,
                   std::vector<Heads>& flex, int npile = NPILE) {
  rigid = rigidheads(hostreport(rigidtwin(in), "cmp", why), npile);
  flex = flexheads(results(in, why), npile);
}

// The input of examples/pointdef3d with the cap a slab when islab > 0 (10 x
// 10 x 3 ft, 4 x 4 elements of concrete), each (from, to) made everywhere:
// four piles under a pier whose top, 20 ft above the cap, is the point of
// definition; load case 1 gives loads there, load case 2 the vertical load
// and 0.5 in along Y.
std::string pointdef3d(int islab, const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string in = readtext(std::string(TARNO_EXAMPLES) + "/pointdef3d/pointdef3d.inp");
  if (islab > 0) {
    in = withoptions(in, {{4, islab}});
    const std::string cap = "10 10 3 0 0 0               CAPLY CAPWZ CAPTX CAPDEQ (ft) CAPR5 "
                            "LEGACY FLAG\n";
    in =
        replaced(in, cap, cap + "0 0 4 4 3.6e6 0.2           SLBX0 SLBY0 SLBNX SLBNY SLBE SLBNU\n");
  }
  for (const auto& [from, to] : edits)
    in = replaced(in, from, to);
  return in;
}

const std::string SDFLAG2 = "1 0 1 1 1 1                 SDFLAG\n";

// ---- Options of the run on flexcap3d ----

// flexcap3d on the stiff slab, its piles' torsion negligible.
std::string stiff3d() {
  return stiffslab(flexcap3d({}));
}

// Section 19: the soil moves 0.5 and 0.3 in along Y and Z at the ground,
// 0.3 and 0.2 in at 10 ft, not at 30 ft.
std::string soilmovement(const std::string& in) {
  return appended(withoptions(in, {{19, 1}}), "SOIL MOVEMENT\n3\n0 0.5 0.3\n10 0.3 0.2\n30 0 0\n");
}

// Section 18: every pile takes a set of p- and y-multipliers along depth,
// 0.5 and 1 at the head, 0.8 and 1.5 at 10 ft, 1 and 1 from 30 ft.
std::string factorsalongdepth(const std::string& in) {
  // G3INT 7 of every pile (the rows as stiffslab leaves them).
  const std::string rows = replaced(in, "2 2 1 0 0 1 0 0 1 0 ", "2 2 1 0 0 1 1 0 1 0 ");
  return appended(withoptions(rows, {{18, 1}}),
                  "REDUCTION FACTORS ALONG DEPTH\n1\n1 3\n0 0.5 1\n10 0.8 1.5\n30 1 1\n");
}

// The upper layer API sand (soil code 8, friction angle 35 degrees), load
// case 1 cyclic (ISTAT 0, 100 cycles): the cyclic sand curves differ from
// the static ones near the ground.
std::string cyclicsand(const std::string& in) {
  std::string out = replaced(in, "1 1                         LYID LSOIL (soil code)",
                             "1 8                         LYID LSOIL (soil code)");
  out = replaced(out, "50 600 0 0 0 0.01 0.5 500 5400", "60 0 35 0 0 0 0 500 5400");
  out = replaced(out, "55 900 0 0 0 0.007 0.5 700 8100", "60 0 35 0 0 0 0 700 8100");
  return replaced(out, "1 0 0 1 0 100 100           LCCTL", "1 0 0 0 100 100 100           LCCTL");
}

// Load case 1 without the variation of axial load (IAXVAR 0), load case 2
// with it.
std::string mixedaxial(const std::string& in) {
  const std::string one = "2 2 1.0 0 0 0 1 0 0         IPRINT NPREV SCALE IALTOL";
  return replaced(in, one, "2 2 1.0 0 0 0 0 0 0         IPRINT NPREV SCALE IALTOL");
}

// A set of distributed load, 100 lb/in at the head down to 0 at 20 ft: along
// Y on every pile in load case 1, half of it along Z on piles 1 to 3 in load
// case 2.
std::string distributed(const std::string& in) {
  const std::string none = "0                           NDL: distributed-load lines";
  std::string out = in;
  for (const char* line : {"1\n0 1 1 6 1 1 1.0 0 0", "1\n0 1 1 3 1 0 0 1 0.5"}) {
    const size_t p = out.find(none);
    EXPECT_NE(p, std::string::npos);
    if (p != std::string::npos) out.replace(p, none.size(), line);
  }
  return replaced(out, "0                           NDLS: sets of distributed load",
                  "1\n2\n0 100\n20 0");
}

// The steel pipe as a nonlinear section (NLTYPE 10) bending by a user
// moment-curvature set (section 16): its first segment is the elastic E I
// (3.05E+10 lb-in2), its secant at the heads' moments of about 5E+05 lb-in
// about half of it.
std::string nonlinearsection(const std::string& in) {
  const std::string elastic =
      "1 1 1 0                     XSID XSID XSHAPE XKIND\n'STEEL PIPE 18 X 0.5 IN'\n"
      "18 17 0 0 0 0 0 0           XPROP(1..8): diameter, ... (in)\n"
      "0 27.49 1053.2 1053.2 0 2.36e10 0 0 29e6 0 0  XPROP(9..18): G, A (in2), Iz Iy (in4), -, "
      "GJ, Mn, Vn, E (psi), -; ITAPER\n0 0 0.5 1 0                 XEI1 XEI2 XTHICK XEI4 XEI5\n"
      "NONE\n";
  const std::string nonlinear =
      "1 1 1 1\n'STEEL PIPE 18 X 0.5 IN'\n18 27.49 1053.2 1053.2 2.36e10 0 0 29e6\n"
      "10 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\nNONE\n0 0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n0 0 1 1 0 0 0 0 0 0 0\n";
  std::string out = replaced(withoptions(in, {{9, 1}}), elastic, nonlinear);
  return replaced(out, "MOMENT-CURVATURE DATA OF THE CROSS SECTIONS\n",
                  "USER MOMENT-CURVATURE SETS\n1\n1 1\n200000\n5 5\n0 0\n1.52e5 5e-6\n"
                  "4e5 2e-5\n1.2e6 1e-4\n2e6 1e-3\nMOMENT-CURVATURE DATA OF THE CROSS SECTIONS\n");
}

// Two load combinations: load case 1 plus half of load case 2, and 0.8
// times load case 2.
std::string combinations(const std::string& in) {
  return replaced(in, "0 0 1 1 0                   NCOMB IENVCB IPRECB NPRECB CBHDR5",
                  "2 0 1 1 0\n"
                  "1 0 0 1 0 100 100\n0.0001 0.000001 0.5 0.01\nCASE 1 AND HALF OF CASE 2\n"
                  "1.0 1.0 2\n0 1 0 0 0 0 0 0\n0\n25*1\n2\n1 1.0\n2 0.5\n"
                  "2 0 0 1 0 100 100\n0.0001 0.000001 0.5 0.01\nCASE 2 TIMES 0.8\n"
                  "1.0 1.0 1\n0 1 0 0 0 0 0 0\n0\n25*1\n1\n2 0.8");
}

} // namespace

TEST(FlexcapOptions, ALoadCaseGivesTheSameResultsWhateverRunsBeforeIt) {
  // flexcap3d with group reduction factors estimated at every iteration
  // (IRFOPT 1): load case 2 alone, after load case 1 and before it print the
  // same step data and pile heads. The factors of load case 1's direction,
  // kept for load case 2, made its pile 1 move 0.0151 in along Y where it
  // moves 0.0217 in alone. Load case 2 without its moment about X is
  // symmetric about Y = 0: the heads at Y = -6 and 6 ft move alike along X
  // and Z after load case 1 too. The last case takes every option of the
  // run that acts on the flexible cap at once.
  const struct {
    std::function<std::string()> input;
    bool symmetric;
    const char* why;
  } cases[] = {
      {[] {
         return withoptions(flexcap3d({}), {{8, 1}});
       },
       false, "IRFOPT 1"},
      {[] {
         return replaced(withoptions(flexcap3d({}), {{8, 1}}), "1200000 0 0 40000 3.0e6 1.5e6",
                         "1200000 0 0 40000 3.0e6 0");
       },
       true, "IRFOPT 1, load case 2 without its twist"},
      {[] {
         const std::string in = movement(withoptions(flexcap3d({}), {{8, 4}}), "0.3 0.8");
         return nonlinearsection(distributed(mixedaxial(
             cyclicsand(soilmovement(factorsalongdepth(negligibletorsion(multipliers(in))))))));
       },
       false,
       "IRFOPT 4, factors along depth, soil movement, cyclic sand, IAXVAR mixed, distributed "
       "loads and a nonlinear section"},
  };
  for (const auto& c : cases) {
    const std::string in = c.input();
    const std::string alone = caseresults(results(case2alone(in), c.why), 1);
    const std::string both = results(in, c.why);
    EXPECT_EQ(caseresults(both, 2), alone) << c.why << ", after load case 1";
    EXPECT_EQ(caseresults(results(reversed(in), c.why), 1), alone)
        << c.why << ", before load case 1";
    if (!c.symmetric) continue;
    const auto heads = flexheads(both, NPILE);
    ASSERT_EQ(heads.size(), 2u);
    for (const auto& [a, b] : {std::pair{0, 2}, {3, 5}})
      for (const size_t q : {0u, 2u, 6u, 8u})
        EXPECT_NEAR(heads[1][static_cast<size_t>(a)][q], heads[1][static_cast<size_t>(b)][q],
                    1e-5 * std::fabs(heads[1][static_cast<size_t>(a)][q]))
            << "piles " << a + 1 << " and " << b + 1 << ", column " << q;
  }
}

TEST(FlexcapOptions, StiffSlabEqualsTheRigidCapUnderEveryGroupReductionOption) {
  // Every IRFOPT on the stiff slab against the rigid cap, the multipliers
  // along Z unlike those along Y and record 1.2 weighing Y by 0.3 and Z by
  // 0.8. Load case 1 pushes the cap along Y, load case 2 along Z. Without
  // group factors the two agree within 1.1E-05 of the largest value of each
  // kind (the pile heads print 6 digits); a tolerance of 1E-04 keeps a
  // margin, where the faults it guards against were 1.4E-01 (IRFOPT 1: load
  // case 1's factors kept for load case 2), 4.1E-01 (2: the Y multipliers
  // alone) and 3.7E-01 (4: likewise).
  const struct {
    int irfopt;
    const char* why;
  } cases[] = {
      {0, "the Y multipliers in every direction"},
      {1, "estimated at every iteration of every solve for the cap's movement"},
      {2, "the given multipliers combined by the cap's movement"},
      {3, "estimated for the movement of record 1.2"},
      {4, "the given multipliers combined by the weights of record 1.2"},
  };
  for (const auto& c : cases) {
    std::string in = multipliers(stiffslab(withoptions(flexcap3d({}), {{8, c.irfopt}})));
    if (c.irfopt == 3 || c.irfopt == 4) in = movement(in, "0.3 0.8");
    std::vector<Heads> rigid, flex;
    rigidandstiff(in, c.why, rigid, flex);
    ASSERT_EQ(rigid.size(), 2u) << c.why;
    ASSERT_EQ(flex.size(), 2u) << c.why;
    for (size_t k = 0; k < 2; ++k)
      EXPECT_LT(headdifference(rigid[k], flex[k], -1.0), 1e-4)
          << "IRFOPT " << c.irfopt << ", " << c.why << ", load case " << k + 1;
  }
}

TEST(FlexcapOptions, StiffSlabEqualsTheRigidCapUnderTheOptionsItTakes) {
  // A slab a million times as stiff as concrete, its piles' torsion
  // negligible (stiffslab), against the rigid cap, each case of the table with options
  // of the run: flexcap3d's six piles (loads along Y in load case 1, along Z
  // with moments in load case 2) unless said, every solve compared. The
  // tolerance is that of the group reduction factors (1E-04 of each kind's
  // largest value, where the two agree within 1.4E-05). Soil movement was
  // ignored by the slab (0.89 of the largest displacement off); the others
  // held before: they guard the relation.
  const struct {
    std::function<std::string()> input;
    size_t solves;
    int npile;
    const char* why;
  } cases[] = {
      {[] { return soilmovement(stiff3d()); }, 2, NPILE, "soil movement in every case"},
      {[] { return factorsalongdepth(stiff3d()); }, 2, NPILE, "factors along depth (TABLE J1)"},
      {[] { return cyclicsand(stiff3d()); }, 2, NPILE, "cyclic loading in sand"},
      {[] { return mixedaxial(stiff3d()); }, 2, NPILE, "IAXVAR 0 in case 1, 1 in case 2"},
      {[] { return distributed(stiff3d()); }, 2, NPILE, "distributed loads on the piles"},
      {[] { return nonlinearsection(stiff3d()); }, 2, NPILE, "a nonlinear section"},
      {[] { return combinations(stiff3d()); }, 4, NPILE, "two load combinations"},
      {[] { return reversed(soilmovement(stiff3d())); }, 2, NPILE,
       "the load cases in the other order"},
      {[] {
         return stiffslab(pointdef3d(1, {{SDFLAG2, "1 1 1 1 1 1                 SDFLAG\n"}}));
       },
       2, 4, "loads given at a point of definition 20 ft above the cap (pointdef3d)"},
  };
  for (const auto& c : cases) {
    std::vector<Heads> rigid, flex;
    rigidandstiff(c.input(), c.why, rigid, flex, c.npile);
    ASSERT_EQ(rigid.size(), c.solves) << c.why;
    ASSERT_EQ(flex.size(), c.solves) << c.why;
    for (size_t k = 0; k < c.solves; ++k)
      EXPECT_LT(headdifference(rigid[k], flex[k], -1.0), 1e-4) << c.why << ", solve " << k + 1;
  }
}

TEST(FlexcapOptions, ALoadGivenUpUnderSoilMovementIsTheFullSolveOfTheLoadReached) {
  // flexcap3d with ten times its lateral load in load case 1 and soil
  // movement (section 19 as above), 20 iterations a step and DTMIN 0.1: the
  // stepping gives up at 87.5 %. Its pile heads are those of the full solve
  // of 87.5 % of the load under 87.5 % of the movement (the p-y springs keep
  // no history): within 3E-07 of each kind's largest value; with the
  // movement of the step that failed (0.9375) they were 2.3E-02 off.
  const auto input = [](double f, const char* dtmin, const char* maxitf) {
    const std::string v = [&] {
      std::ostringstream s;
      s << "SOIL MOVEMENT\n3\n0 " << 0.5 * f << " " << 0.3 * f << "\n10 " << 0.3 * f << " "
        << 0.2 * f << "\n30 0 0\n";
      return s.str();
    }();
    std::ostringstream load;
    load << 1.2e6 * f << " " << 6e5 * f << " 0 0 0 0 0 0 0";
    return appended(
        withoptions(
            flexcap3d({{"1 0 0 1 0 100 100", std::string("1 0 0 1 0 ") + maxitf + " 100"},
                       {"0.0001 0.000001 0.5 0.01", std::string("0.0001 0.000001 0.5 ") + dtmin},
                       {"1200000 60000 0 0 0 0 0 0 0", load.str()}}),
            {{19, 1}}),
        v);
  };
  const std::string partial = results(input(1.0, "0.1", "20"), "the load given up");
  ASSERT_NE(partial.find(" PILE HEADS UNDER THE FLEXIBLE CAP AT   87.50% OF THE TOTAL LOAD"),
            std::string::npos);
  const auto part = flexheads(partial, NPILE);
  const auto full = flexheads(results(input(0.875, "0.01", "100"), "the load reached"), NPILE);
  ASSERT_EQ(part.size(), 2u);
  ASSERT_EQ(full.size(), 2u);
  EXPECT_LT(headdifference(full[0], part[0], 1.0), 1e-5);
}

TEST(FlexcapOptions, ALoadGivenUpWithDistributedLoadsIsTheFullSolveOfTheLoadReached) {
  // flexcap3d with distributed loads on its six piles in load case 1 (along
  // Y 100 lb/in at the heads to 0 at 20 ft, along Z 50 lb/in to 0 at 10 ft),
  // ten times its lateral load, 20 iterations a step and DTMIN 0.1: the
  // stepping gives up at 87.5 %. The distributed loads grow with the load
  // steps as the cap's loads do, so its pile heads are those of the full
  // solve of the load case at SCALE 0.875 (its concentrated and distributed
  // loads times 0.875): within 1E-05 of each kind's largest value. With the
  // distributed loads in full at every step they were 2.2E-02 off (pile 1
  // 3.29676 in along Y, against 3.22719 in).
  const auto input = [](const char* scale, const char* dtmin, const char* maxitf) {
    return flexcap3d(
        {{"1 0 0 1 0 100 100", std::string("1 0 0 1 0 ") + maxitf + " 100"},
         {"0.0001 0.000001 0.5 0.01", std::string("0.0001 0.000001 0.5 ") + dtmin},
         {"2 2 1.0 0 0 0 1 0 0", std::string("2 2 ") + scale + " 0 0 0 1 0 0"},
         {"1200000 60000 0 0 0 0 0 0 0", "1200000 600000 0 0 0 0 0 0 0"},
         {"0                           NDL: distributed-load lines", "1\n0 0 1 6 1 1 1.0 2 1.0"},
         {"0                           NDLS: sets of distributed load",
          "2\n2\n0 100\n20 0\n2\n0 50\n10 0"}});
  };
  const std::string partial = results(input("1.0", "0.1", "20"), "the load given up");
  ASSERT_NE(partial.find(" PILE HEADS UNDER THE FLEXIBLE CAP AT   87.50% OF THE TOTAL LOAD"),
            std::string::npos);
  const auto part = flexheads(partial, NPILE);
  const auto full = flexheads(results(input("0.875", "0.01", "100"), "the load reached"), NPILE);
  ASSERT_EQ(part.size(), 2u);
  ASSERT_EQ(full.size(), 2u);
  EXPECT_LT(headdifference(full[0], part[0], 1.0), 1e-5);
}

TEST(FlexcapOptions, ADisplacementGivenAtThePointOfDefinitionIsRefused) {
  // The flexible cap carries a case's loads to the cap origin and has no
  // freedom that a given displacement could hold: a displacement given at
  // the point of definition was echoed and left without effect (the heads
  // moved 1E-10 in along Y for the 0.5 in given, where the rigid cap moves
  // 0.1515 in at the origin). It is refused where its flag is read, for the
  // analysis and the export alike; a case that is not analysed, the loads
  // given at the point and the rigid cap are not.
  const struct {
    int islab;
    std::vector<std::pair<std::string, std::string>> edits;
    int status;
    const char* field;
    const char* why;
  } cases[] = {
      {1, {}, 43, "SDFLAG(2,2) OF LOAD CASE 2", "0.5 in given along Y in load case 2"},
      {2, {}, 43, "SDFLAG(2,2) OF LOAD CASE 2", "the export drops it alike"},
      {1,
       {{SDFLAG2, "1 1 1 1 1 0                 SDFLAG\n"}},
       43,
       "SDFLAG(2,6) OF LOAD CASE 2",
       "a rotation given (about X) is a displacement too"},
      {1,
       {{"1 2 1.0 0 0 0 0 0 0         IPRINT NPREV SCALE ...",
         "1 2 1.0 0 0 0 0 1 0         IPRINT NPREV SCALE ..."}},
       0,
       "",
       "load case 2 not analysed (INOANL 1)"},
      {1, {{SDFLAG2, "1 1 1 1 1 1                 SDFLAG\n"}}, 0, "", "loads given at the point"},
      {0, {}, 0, "", "the rigid cap holds the displacement"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    EXPECT_EQ(hostrun(pointdef3d(c.islab, c.edits)), c.status) << c.why;
    if (c.status == 0) continue;
    const std::string rt = readtext("cap.run");
    EXPECT_NE(rt.find(" **** FATAL ERROR ****\n INPUT DATA FILE: cap.inp\n LINE 34: A DISPLACEMENT "
                      "GIVEN AT THE POINT OF DEFINITION: THE FLEXIBLE PILE CAP (ISLAB ABOVE 0) "
                      "CANNOT HOLD IT; GIVE THE LOAD (SDFLAG 1) OR USE THE RIGID CAP (ISLAB 0)\n"),
              std::string::npos)
        << c.why << "\n"
        << rt;
    EXPECT_NE(rt.find(std::string(" FIELD: ") + c.field + "\n TEXT READ: 0\n"), std::string::npos)
        << c.why << "\n"
        << rt;
    EXPECT_FALSE(exists("gslab.dat")) << c.why;
  }
}
