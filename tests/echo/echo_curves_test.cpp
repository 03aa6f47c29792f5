// Step 13 of the echo: TABLE H and TABLE I through whole runs of ITARNO
// (user and generated curves, forces in kips, the plot output file, the
// transfer curve report and axial load profile files, a second run in the
// same process), and the checks of the step on records set directly: curve
// references, counts, the runtime warning of a pile without a load-transfer
// table, and a soil lookup that ends the echo.
#include "echo/echo_curves.h"

#include "base/platform.h"
#include "control/run.h"
#include "base/status.h"
#include "control/test_support.h"
#include "pile/axial_support.h"
#include "records/curves.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

std::string fixture(const std::string& name) {
  return std::string(TARNO_TEST_DATA) + "/echo/data/" + name;
}

// The date stamp of the reports is fixed, so two runs can be compared whole.
void fixedclock(DateTime& dt) {
  dt = {2026, 1, 5, 9, 7, 3};
}

int run(const std::string& input) {
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  set_clock(fixedclock);
  const int status = ITARNO(12);
  set_clock(nullptr);
  return status;
}

std::string sp(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// The lines of a text from the first line equal to `from` (count lines).
Lines slice(const std::string& text, const std::string& from, size_t count) {
  const Lines l = lines(text);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == from) return Lines(l.begin() + i, l.begin() + std::min(l.size(), i + count));
  return {};
}

size_t find(const Lines& l, const std::string& s, size_t from = 0) {
  for (size_t i = from; i < l.size(); ++i)
    if (l[i].find(s) != std::string::npos) return i;
  return l.size();
}

std::string curves() {
  std::string m;
  m.append(reinterpret_cast<const char*>(&LSCURV), sizeof LSCURV);
  m.append(reinterpret_cast<const char*>(&TRCURV), sizeof TRCURV);
  m.append(reinterpret_cast<const char*>(&LSMOVE), sizeof LSMOVE);
  return m;
}

// TABLE H of the 3-D fixture up to its user rows, written by hand from the
// layouts: loads in kips (TOKIPS) under OUTREAL(12, 5), displacements as
// they stand.
const Lines TABLEH = {
    "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ",
    "",
    "     USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES",
    "",
    "       NUM OF CURVES  1",
    "",
    "        CURVE  1          NUM OF POINTS  4",
    "",
    "       DISPLACEMENT, IN       AXIAL LOAD,KIP",
    sp(10) + "    -0.20000" + sp(9) + "    -40.0000 ",
    sp(10) + "     0.00000" + sp(9) + "     0.00000 ",
    sp(10) + "   0.1000000" + sp(9) + "     50.0000 ",
    sp(10) + "     0.50000" + sp(9) + "     100.000 ",
    "",
    "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ",
    "",
    "       NUM OF CURVES  1",
    "",
    "        CURVE  1          NUM OF POINTS 19",
    "",
    "       DISPLACEMENT, IN       AXIAL LOAD,KIP",
};

const Lines TABLEI = {
    "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ",
    "",
    "     USER DEFINED TORQUE-ROTATION CURVE",
    "",
    "       NUM OF CURVES  1",
    "",
    "        CURVE  1          NUM OF POINTS  3",
    "",
    "         ROT. ANGLE,Rad.     TORS.MOMEN,KIP-IN",
    sp(10) + "-1.00000E-02" + sp(9) + "    -80.0000 ",
    sp(10) + "     0.00000" + sp(9) + "     0.00000 ",
    sp(10) + " 1.00000E-02" + sp(9) + "     80.0000 ",
};

// The q-w table of the fixture's tip by hand: clay, driven pile, Q = 500 psi
// x 113 in2 = 56500 lb, wmax = 8 x 12 in x 0.01 = 0.96 in; q = Q sqrt(w /
// wmax) at w = wmax j / 8, then Q at wmax and 10 wmax; layout (E18.4,E19.4).
const Lines QWTABLE = {
    "     Q-W CURVE, PILE PROPERTY:  1",     "",
    "         Q Value            W Value",   "          (LBS)              ( IN)",
    "        0.0000E+00         0.0000E+00", "        0.1998E+05         0.1200E+00",
    "        0.2825E+05         0.2400E+00", "        0.3460E+05         0.3600E+00",
    "        0.3995E+05         0.4800E+00", "        0.4467E+05         0.6000E+00",
    "        0.4893E+05         0.7200E+00", "        0.5285E+05         0.8400E+00",
    "        0.5650E+05         0.9600E+00", "        0.5650E+05         0.9600E+01",
};

// The head of the t-z table: the first sample point at the ground surface
// carries 1e-6 psi (a float) times the driven-clay ratios.
const Lines TZHEAD = {
    "     T-Z CURVES, PILE PROPERTY:  1",
    "",
    "          CURVE   N. POINTS     DEPTH           T Value         Z Value",
    sp(32) + "( IN)" + sp(11) + "( PSI )" + sp(10) + "( IN)",
    "            1         10      0.0000E+00",
    sp(40) + "       0.0000E+00      0.0000E+00",
    sp(40) + "       0.1800E-06      0.1000E-01",
};

TEST(EchoCurves, ThreeDimensionalRunInKips) {
  TempDir tmp;
  ASSERT_EQ(run(readtext(fixture("curves3d_en.inp"))), 0) << readtext("f10.txt");
  // References of 0 became the generated curve; user references stay.
  EXPECT_EQ(PILEDAT.LSCRV[1], -1);
  EXPECT_EQ(PILEDAT.TRCRV[1], -1);
  EXPECT_EQ(PILEDAT.LSCRV[2], 1);
  EXPECT_EQ(PILEDAT.TRCRV[2], 1);

  const std::string echo = readtext("f6.txt");
  EXPECT_EQ(slice(echo, TABLEH[0], TABLEH.size()), TABLEH);
  EXPECT_EQ(slice(echo, TABLEI[0], TABLEI.size()), TABLEI);

  // The generated curves: the echo in kips, the plot output file in pounds.
  const Lines e = lines(echo);
  const Lines p = lines(readtext("f9.txt"));
  const size_t eh = find(e, "AXIAL LOAD-DISPLACEMENT CURVES GENERATED") + 6;
  const size_t ph = find(p, "* AXIAL LOAD-DISPLACEMENT CURVES *");
  ASSERT_LT(ph + 2, p.size());
  EXPECT_EQ(p[ph + 1], "         1");
  EXPECT_EQ(p[ph + 2], "         1    1   19");
  for (int k = 1; k <= 19; ++k) {
    const std::vector<double> ev = line_numbers(e[eh + k]);
    const std::vector<double> pv = line_numbers(p[ph + 2 + k]);
    ASSERT_EQ(ev.size(), 2u) << k;
    ASSERT_EQ(pv.size(), 3u) << k;
    EXPECT_EQ(pv[0], k);
    EXPECT_NEAR(pv[1], LSCURV.LSGL[1][k], 1e-6 * std::abs(pv[1]) + 1e-8)
        << "plot load, point " << k;
    EXPECT_NEAR(pv[2], LSCURV.LSGD[1][k], 1e-7 * std::abs(pv[2]) + 1e-10) << k;
    EXPECT_NEAR(ev[1], pv[1] / 1000, 1e-4 * std::abs(ev[1]) + 1e-5) << "echo load in kips " << k;
    EXPECT_NEAR(ev[0], pv[2], 1e-4 * std::abs(ev[0])) << k;
  }
  EXPECT_NE(find(p, "* TORQUE-ROTATION CURVES *"), p.size());

  // Transfer curve report: t-z curves with branch 1, the q-w curve with
  // branch 2, a point table after each branch; then the torsion tables.
  const std::string trc = readtext("f14.txt");
  const Lines t = lines(trc);
  EXPECT_EQ(slice(trc, TZHEAD[0], TZHEAD.size()), TZHEAD);
  EXPECT_EQ(slice(trc, QWTABLE[0], QWTABLE.size()), QWTABLE);
  const size_t tz = find(t, "T-Z CURVES");
  const size_t p1 = find(t, "TOP  LOAD");
  const size_t qw = find(t, "Q-W CURVE");
  const size_t p2 = find(t, "TOP  LOAD", p1 + 1);
  const size_t tq = find(t, "T-q CURVES");
  const size_t m1 = find(t, "TOP  MOM.");
  const size_t m2 = find(t, "TOP  MOM.", m1 + 1);
  EXPECT_TRUE(tz < p1 && p1 < qw && qw < p2 && p2 < tq && tq < m1 && m1 < m2 && m2 < t.size());
  EXPECT_EQ(find(t, "T-Z CURVES", tz + 1), t.size()) << "one t-z table per curve";
  EXPECT_EQ(find(t, "Q-W CURVE", qw + 1), t.size()) << "one q-w table per curve";
  EXPECT_EQ(t[p1 + 1], sp(11) + "LBS" + sp(13) + " IN" + sp(14) + " IN" + sp(12) + "LBS");

  // Axial load profile: the heading of branch 1, then nine blocks per branch,
  // each from the tip (N = 1 at 600 in) to the head (N = 11 at 0).
  const Lines a = lines(readtext("f23.txt"));
  ASSERT_GE(a.size(), 9u);
  EXPECT_EQ(a[1], "     T-Z CURVES, PILE PROPERTY:    1");
  EXPECT_EQ(a[3], " 9 1 9 10 60.0");
  EXPECT_EQ(a[5], "       N    DEPTH      AXIAL LOAD           MOVEMENT");
  EXPECT_EQ(a[6], sp(13) + " IN" + sp(12) + "LBS" + sp(16) + " IN");
  EXPECT_EQ(a[7].substr(0, 18), "       1   600.000"); // 3X, I5, F10.3
  EXPECT_EQ(a[17].substr(0, 18), "      11     0.000");
  int blocks = 0;
  for (const std::string& l : a)
    blocks += l == "       N    DEPTH      AXIAL LOAD           MOVEMENT";
  EXPECT_EQ(blocks, 18);

  // A second run in the same process builds the same curves and files.
  const std::string first = curves();
  const std::string files[] = {echo, readtext("f9.txt"), trc, readtext("f23.txt")};
  ASSERT_EQ(run(readtext(fixture("curves3d_en.inp"))), 0);
  EXPECT_TRUE(curves() == first);
  EXPECT_EQ(readtext("f6.txt"), files[0]);
  EXPECT_EQ(readtext("f9.txt"), files[1]);
  EXPECT_EQ(readtext("f14.txt"), files[2]);
  EXPECT_EQ(readtext("f23.txt"), files[3]);
}

TEST(EchoCurves, TwoDimensionalRunHasNoTableI) {
  TempDir tmp;
  ASSERT_EQ(run(readtext(fixture("curves2d_en.inp"))), 0) << readtext("f10.txt");
  const Lines e = lines(readtext("f6.txt"));
  EXPECT_NE(find(e, "* TABLE H *"), e.size());
  EXPECT_EQ(find(e, "* TABLE I *"), e.size());
  EXPECT_EQ(PILEDAT.LSCRV[1], -1);
  EXPECT_EQ(TRCURV.NTRUC, 0) << "user torque curves are not kept in 2-D";
  EXPECT_EQ(TRCURV.NTRGC, 0);
  // Forces in pounds without the kips option.
  EXPECT_NE(find(e, "       DISPLACEMENT, IN       AXIAL LOAD,LBS"), e.size());
  EXPECT_EQ(find(lines(readtext("f9.txt")), "TORQUE"), lines(readtext("f9.txt")).size());
}

// A model set directly: pile 1 on generated curves of section 12 and 13
// (defined by pile 1), pile 2 on user curve 1 of each kind.
void twopiles() {
  AxModel m;
  m.npile = 2;
  axmodel(m);
  OPTIONS.ILSUSR = OPTIONS.ITRUSR = 1;
  LSUSER.NLSU = TRUSER.NTRU = 1;
  LSUSER.LSUNPT[1] = TRUSER.TRUNPT[1] = 2;
  LSUSER.LSUDS[1][1] = -1, LSUSER.LSUDS[1][2] = 1;
  LSUSER.LSULD[1][1] = -100, LSUSER.LSULD[1][2] = 100;
  TRUSER.TRURT[1][1] = -1, TRUSER.TRURT[1][2] = 1;
  TRUSER.TRUTQ[1][1] = -100, TRUSER.TRUTQ[1][2] = 100;
  PILEDAT.LSCRV[2] = PILEDAT.TRCRV[2] = 1;
  LSGEN.NLSGEN = TRGEN.NTRGEN = 1;
  LSGEN.LSGPIL[1] = TRGEN.TRGPIL[1] = 1;
  LOADCASE.NLC = 0;
  LOADCOMB.NCOMB = 0;
}

// Runs the step on the model of twopiles() as change leaves it: the status
// and the lines of the runtime file.
struct Checked {
  int status;
  Lines run;
};
Checked checked(void (*change)()) {
  AxFiles files;
  twopiles();
  change();
  int status = 0;
  echo_axial_torsional_curves(status);
  return {status, lines(files.text(LUNRUN))};
}

std::string joinlines(const Lines& l) {
  std::string t;
  for (const std::string& x : l)
    t += x + "\n";
  return t;
}

TEST(EchoCurves, ReferencesAndCountsAreChecked) {
  struct Case {
    void (*change)();
    int status;
    const char* line; // a line of the fatal message in the runtime file
    const char* why;
  };
  const Case cases[] = {
      {[] {}, 0, nullptr, "the model as set is complete"},
      {[] { PILEDAT.LSCRV[2] = 5; }, IRS_RANGE, " VALUE: 5", "a user curve beyond the count"},
      {[] { LSUSER.LSUNPT[1] = 1; }, IRS_RANGE, " VALUE: 1", "a user curve of one point"},
      {[] { PILEDAT.TRCRV[2] = -2; }, IRS_RANGE, " VALUE: -2, GENERATED CURVE 2",
       "a generated torque curve that was not built"},
      {[] { PILEDAT.LSGNO[1] = 3; }, IRS_RANGE, " VALUE: 0, GENERATED CURVE 3",
       "a reference of 0 to a generated curve beyond the count"},
      {[] { SOILLAY.NLAY = 0; }, IRS_RANGE, " VALUE: 0, GENERATED CURVE 1",
       "no soil layers: nothing generated, the reference stays 0"},
      {[] { LSGEN.LSGPIL[1] = 3; }, IRS_RANGE, " FIELD: LSGPIL", "a defining pile beyond NPILE"},
      {[] { TRGEN.TRGPIL[1] = 0; }, IRS_RANGE, " FIELD: TRGPIL", "a defining pile of 0"},
      {[] { TRGEN.NTRGEN = 51; }, IRS_RANGE, " CAPACITY: 50",
       "more generated torque curves than TRCURV holds"},
      {[] {
         OPTIONS.NDIM = 2;
         PILEDAT.TRCRV[2] = 7;
       },
       0, nullptr, "2-D runs have no torque curves to check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto [status, run] = checked(c.change);
    EXPECT_EQ(status, c.status);
    if (c.line != nullptr) {
      EXPECT_NE(find(run, "**** FATAL ERROR ****"), run.size());
      bool has = false;
      for (const std::string& l : run)
        has = has || l == c.line;
      EXPECT_TRUE(has) << joinlines(run);
    } else {
      EXPECT_EQ(find(run, "FATAL"), run.size());
    }
  }
}

// A pile without its curve: the block quotes the reference as the input
// gave it (a 0 with the generated curve that column 7, 9 or 10 names, -n as
// generated curve n) and lists the curves the run holds, or says plainly why
// it holds none of a kind. The model of twopiles(): pile 1 on the generated
// curves, pile 2 on user curve 1 of each kind, one user and one generated
// curve of each kind.
TEST(EchoCurves, AMissingCurveIsQuotedAsReadWithTheCurvesThatExist) {
  struct Case {
    void (*change)();
    Lines block; // the lines after " **** FATAL ERROR ****"
    const char* why;
  };
  const std::string ls = " INPUT ECHO: A PILE WITHOUT ITS LOAD-SETTLEMENT CURVE";
  const std::string pile1 = " SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE 1";
  const std::string both = " ALLOWED: USER CURVE 1 TO 1 OR GENERATED CURVE 1 TO 1, OF AT LEAST 2 POINTS";
  const Case cases[] = {
      {[] {
         PILEDAT.LSCRV[1] = PILEDAT.LSCRV[2] = -1;
         LSGEN.NLSGEN = 0;
         OPTIONS.ILSUSR = 0;
       },
       {ls, pile1, " FIELD: L-S CURVE", " VALUE: -1, GENERATED CURVE 1", " ALLOWED: NONE",
        " NO USER CURVE: SECTION 14 IS NOT READ (ILSUSR = 0)",
        " NO GENERATED CURVE: SECTION 12 HAS NO ROWS, NO PILE HAS L-S CURVE 0"},
       "every pile -1, no row in section 12, no user curves: the input's -1, no curve at all"},
      {[] {
         PILEDAT.LSCRV[1] = -1;
         LSGEN.NLSGEN = 0;
       },
       {ls, pile1, " FIELD: L-S CURVE", " VALUE: -1, GENERATED CURVE 1",
        " ALLOWED: USER CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO GENERATED CURVE: SECTION 12 HAS NO ROWS, NO PILE HAS L-S CURVE 0"},
       "the user curve exists, no generated one"},
      {[] { PILEDAT.LSCRV[1] = -1; },
       {ls, pile1, " FIELD: L-S CURVE", " VALUE: -1, GENERATED CURVE 1",
        " ALLOWED: USER CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO GENERATED CURVE: NO PILE HAS L-S CURVE 0"},
       "section 12 has its row, but no pile has 0, so none is generated"},
      {[] { SOILLAY.NLAY = 0; },
       {ls, pile1, " FIELD: L-S CURVE", " VALUE: 0, GENERATED CURVE 1",
        " ALLOWED: USER CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO GENERATED CURVE: THE INPUT HAS NO SOIL LAYERS"},
       "a reference of 0 without soil layers"},
      {[] { TRGEN.NTRGEN = 0; },
       {" INPUT ECHO: A PILE WITHOUT ITS TORQUE-ROTATION CURVE", pile1, " FIELD: T-R CURVE",
        " VALUE: 0, GENERATED CURVE 1", " ALLOWED: USER CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO GENERATED CURVE: SECTION 13 HAS NO ROWS"},
       "a torque reference of 0 with no row in section 13"},
      {[] { LSUSER.NLSU = 0; },
       {ls, " SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE 2", " FIELD: L-S CURVE", " VALUE: 1",
        " ALLOWED: GENERATED CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO USER CURVE: SECTION 14 HAS NO CURVES"},
       "section 14 read but empty"},
      {[] { OPTIONS.ITRUSR = 2; },
       {" INPUT ECHO: A PILE WITHOUT ITS TORQUE-ROTATION CURVE",
        " SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE 2", " FIELD: T-R CURVE", " VALUE: 1",
        " ALLOWED: GENERATED CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO USER CURVE: SECTION 15 IS NOT READ (ITRUSR = 2)"},
       "only ITRUSR 1 reads section 15"},
      {[] { PILEDAT.LSCRV[2] = 5; },
       {ls, " SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE 2", " FIELD: L-S CURVE", " VALUE: 5",
        both},
       "a user curve beyond the count: both kinds exist, no line more"},
      {[] { PILEDAT.LSGNO[1] = 3; },
       {ls, pile1, " FIELD: L-S CURVE", " VALUE: 0, GENERATED CURVE 3", both},
       "a 0 whose column names a generated curve beyond the count"},
      {[] {
         OPTIONS.NDIM = 2;
         PILEDAT.LSCRV[1] = PILEDAT.LSCRV[2] = -2;
         LSGEN.NLSGEN = 0;
       },
       {ls, " SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE GROUP 1", " FIELD: L-S CURVE",
        " VALUE: -2, GENERATED CURVE 2", " ALLOWED: USER CURVE 1 TO 1, OF AT LEAST 2 POINTS",
        " NO GENERATED CURVE: SECTION 12 HAS NO ROWS, NO PILE HAS L-S CURVE 0"},
       "two dimensions: a row of piles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto [status, run] = checked(c.change);
    EXPECT_EQ(status, IRS_RANGE);
    const size_t at = find(run, "**** FATAL ERROR ****");
    ASSERT_LT(at, run.size()) << joinlines(run);
    EXPECT_EQ(Lines(run.begin() + at + 1, run.end()), c.block);
  }
}

// A pile whose generated curve comes from another pile property has no
// start table for the load-transfer solution: one warning in the runtime
// file when some case asks for the variation of axial load.
TEST(EchoCurves, PileWithoutALoadTransferTableIsReported) {
  for (int iaxvar : {0, 1}) {
    AxFiles files;
    twopiles();
    PROPTAB.NSECT[2] = PROPTAB.NSECT[1];
    PROPTAB.NINC[2] = PROPTAB.NINC[1];
    PILEDAT.PILPROP[2] = 2;
    PILEDAT.LSCRV[2] = 0; // generated curve 1, built from property 1
    LOADCASE.NLC = 2;
    LOADCASE.IAXVAR[1] = 0;
    LOADCASE.IAXVAR[2] = iaxvar;
    int status = 0;
    echo_axial_torsional_curves(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(PILEDAT.LSCRV[2], -1);
    const std::string want =
        "\n     ** WARNING **  NO LOAD-TRANSFER TABLE FOR PILE PROPERTY  2 OF PILE GROUP    2\n" +
        sp(20) + "THE GENERATED CURVE COMES FROM ANOTHER PILE PROPERTY:\n" + sp(20) +
        "AXIAL LOAD TAKEN CONSTANT ALONG    1 PILE GROUP(S)\n";
    EXPECT_EQ(files.text(LUNRUN), iaxvar == 1 ? want : "");
  }
}

// A status of a generator ends the step at once: TABLE H (or I) stops
// before its generated curves, the plot output file gets nothing of them,
// and the warning of the status is in the output results file.
TEST(EchoCurves, GeneratorStatusEndsTheStep) {
  struct Case {
    void (*change)();
    int status;
    const char* stops; // the table whose generated part is missing
    const char* warning;
    const char* why;
  };
  const Case cases[] = {
      {[] {
         PROPTAB.PLEN[1] = 1300; // the soil ends at 1200
         PSECT.SECTO[1][1] = 1300;
       },
       23, "AXIAL LOAD-DISPLACEMENT CURVES GENERATED", "THE INPUT STRENGTH CURVE",
       "a soil lookup beyond its curve at the tip"},
      {[] {
         SOILLAY.LCODE[1] = 6;
         SOILCRV.CRVE50[1] = SOILCRV.CRVE50[2] = 0;
       },
       32, "AXIAL LOAD-DISPLACEMENT CURVES GENERATED",
       "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE",
       "no E50 at the tip of a driven pile in rock"},
      {[] {
         SOILCRV.CRVQMX[1] = SOILCRV.CRVQMX[2] = 0;
         SOILCRV.CRVC[1] = SOILCRV.CRVC[2] = 0;
       },
       33, "AXIAL LOAD-DISPLACEMENT CURVES GENERATED",
       "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE",
       "no tip resistance in clay"},
      {[] {
         PILEDAT.LSCRV[1] = 1; // only the torque curve is generated
         SOILLAY.LCODE[1] = 6;
         SOILCRV.CRVE50[1] = SOILCRV.CRVE50[2] = 0;
       },
       34, "TORQUE-ROTATION CURVES GENERATED",
       "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE",
       "no E50 at the tip, torque curve"},
      {[] {
         PILEDAT.LSCRV[1] = 1;
         SOILCRV.CRVQMX[1] = SOILCRV.CRVQMX[2] = 0;
         SOILCRV.CRVC[1] = SOILCRV.CRVC[2] = 0;
       },
       35, "TORQUE-ROTATION CURVES GENERATED",
       "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE",
       "no tip resistance, torque curve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    AxFiles files;
    twopiles();
    c.change();
    int status = 0;
    echo_axial_torsional_curves(status);
    EXPECT_EQ(status, c.status);
    const Lines e = lines(files.text(LUNECH));
    EXPECT_NE(find(e, "* TABLE H *"), e.size());
    EXPECT_EQ(find(e, c.stops), e.size());
    EXPECT_EQ(find(e, "CURVES GENERATED"), e.size());
    EXPECT_EQ(files.text(LUNPLT), "");
    const Lines r = lines(files.text(LUNRES));
    EXPECT_NE(find(r, c.warning), r.size()) << files.text(LUNRES);
  }
}

} // namespace
