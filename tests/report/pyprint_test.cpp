// TABLE N, the report of generated p-y curves: the request statuses and
// their refusals in the output echo file and the plot output file, written
// from the layouts; a generated soft-clay curve checked against Matlock's
// soft-clay curve computed by hand; the pile-cap level curve, printed
// where the cap solvers apply the passive resistance; a pile reference
// outside the piles.
#include "control/test_support.h"
#include "equilib/capsol_support.h"
#include "report/report_support.h"
#include "soil/pymodel.h"

#include "base/status.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "report/pyprint.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Piles of 10 increments of 12 in (120 in long), 24 in wide, in soft clay
// (c 5 psi, unit weight 0.04 pci, e50 0.01) from X 0 to 60, user p-y
// curves (code 5) from 60 to 100, soft clay again down to 1200:
//   pile 1 head and ground at X 0;       pile 2 head at 0, ground at 24;
//   pile 3 head at 0 with a user p-y set; pile 4 head at -50, ground at -30;
//   pile 5 head at 1100, ground at 1100.
void model() {
  pyreset(1);
  pyprop(24, 10, 12);
  pypile(1, 0, 0);
  pypile(2, 0, 24);
  pypile(3, 0, 0);
  pypile(4, -50, 20);
  pypile(5, 1100, 0);
  pysoil({{1, 0, 60, 0.04, 5, 0, 0.01, 0.5},
          {5, 60, 100, 0.04, 5, 0, 0.01, 0.5},
          {1, 100, 1200, 0.04, 5, 0, 0.01, 0.5}},
         5);
  LAYERS.NLAYER = 3;
  SOILLAY.NLAY = 2; // the analysis profile may differ; the report takes the input count
  PILEDAT.PYCRV[3] = 2;
  OPTIONS.IPYUSR = 1;
  OPTIONS.IPYPRT = 1;
  CRVOPT.CRVUSE = 0;
}

// The model with a cap 24 in thick and 120 in wide, the cap option icap,
// pile 1's head at X 0 buried 30 in below the ground, and one layer of the
// same soft clay from the ground down.
void capmodel(int icap) {
  model();
  OPTIONS.ICAP = icap;
  PILECAP.CAPTX = 24;
  PILECAP.CAPWZ = 120;
  PILEDAT.GROUND[1] = -30;
  pysoil({{1, -30, 1200, 0.04, 5, 0, 0.01, 0.5}}, 1);
  LAYERS.NLAYER = 1;
}

void request(int r, int pile, double x, std::vector<double> ys = {}) {
  PyreqRec& q = PYREQ;
  if (q.NPYREQ < r) q.NPYREQ = r;
  q.PYRGRP[r] = pile;
  q.PYRDEP[r] = x;
  q.PYRNY[r] = static_cast<int>(ys.size());
  for (std::size_t k = 0; k < ys.size(); ++k)
    q.PYRY[r][k + 1] = ys[k];
}

struct Report {
  std::string echo, plot, run;
  int status;
};

Report run(int status = 0) {
  rptopen();
  PYPRINT(status);
  const RptFiles f = rptclose();
  return {f.ech, f.plt, f.run, status};
}

std::string join(const std::vector<std::string>& l) {
  std::string s;
  for (const std::string& x : l)
    s += x + "\n";
  return s;
}

const std::string NUM = "         CURVE NUMBER              =";
const std::string PILE = "         PILE GROUP NUMBER         =";
const std::string LEAD = "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ";
const std::string LEAD5 = "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ";

} // namespace

TEST(Pyprint, RefusalsByStatusAndBySoil) {
  TempDir tmp;
  model();
  request(1, 2, 12);   // ground at 24: at or above the ground (3)
  request(2, 1, 130);  // tip at 120 (4)
  request(3, 1, 80);   // in the layer of user p-y curves (layer 2)
  request(4, 3, 36);   // the pile has user p-y curves
  request(5, 1, -6);   // above the pile head (6), also above the ground
  request(6, 4, -10);  // above the top of the soil (X 0)
  request(7, 5, 1200); // at the bottom of the soil
  const Report r = run();
  EXPECT_EQ(r.status, 0);
  const std::string want = join({
      "",
      "",
      "     * GENERATED P-Y CURVES *",
      "",
      "     NUMBER OF CURVES  :    7",
      // 1
      "",
      "",
      NUM + "    1",
      "",
      PILE + "    2",
      "",
      LEAD + "      1.00 FT,",
      "         IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE,       2.00 FT",
      // 2
      "",
      "",
      NUM + "    2",
      "",
      PILE + "    1",
      "",
      LEAD + "     10.83 FT,",
      "         IS BELOW TIP OF REQUIRED PILE,      10.00 FT",
      // 3
      "",
      "",
      NUM + "    3",
      "",
      PILE + "    1",
      "",
      LEAD5 + "      6.67 FT,",
      "         IS WITHIN LAYER   2, WHICH IS SET AS USER DEFINED P-Y CURVES",
      // 4
      "",
      "",
      NUM + "    4",
      "",
      PILE + "    3",
      "",
      "         CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE",
      "         IS SET FOR THIS PILE (  2)",
      // 5
      "",
      "",
      NUM + "    5",
      "",
      PILE + "    1",
      "",
      LEAD + "     -0.50 FT,",
      "         IS ABOVE TOP OF REQUIRED PILE,       0.00 FT",
      // 6
      "",
      "",
      NUM + "    6",
      "",
      PILE + "    4",
      "",
      LEAD + "     -0.83 FT,",
      "         IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP,       0.00 FT",
      // 7
      "",
      "",
      NUM + "    7",
      "",
      PILE + "    5",
      "",
      LEAD5 + "    100.00 FT,",
      "         IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM,     100.00 FT",
  });
  EXPECT_EQ(r.echo, want);
  EXPECT_EQ(r.plot, join({"     * GENERATED P-Y CURVES *", "         7", "    1    2    0",
                          "    2    1    0", "    3    1    0", "    4    3    0",
                          "    5    1    0", "    6    4    0", "    7    5    0"}));
  const int sta[] = {0, 3, 4, 0, 0, 6, 0, 0};
  for (int k = 1; k <= 7; ++k)
    EXPECT_EQ(PYREQ.PYRSTA[k], sta[k]) << "request " << k;
  // The report switch and the input layer count are set for the criteria.
  EXPECT_EQ(RUNCTL.IPYREP, 1);
  EXPECT_EQ(SOILLAY.NLAY, 3);
}

TEST(Pyprint, SoftClayCurveAgainstMatlock) {
  // Request 1 at X 36 in (3 ft below the ground), deflections 0.1, 0.5 and
  // 2 in; request 2 at 5 ft with the 17 built-in deflections.
  TempDir tmp;
  model();
  request(1, 1, 36, {0.1, 0.5, 2.0});
  request(2, 1, 60);
  const Report r = run();
  EXPECT_EQ(r.status, 0);
  const auto echo = lines(r.echo);
  const std::vector<std::string> head = {"",
                                         "",
                                         "     * GENERATED P-Y CURVES *",
                                         "",
                                         "     NUMBER OF CURVES  :    2",
                                         "",
                                         "",
                                         NUM + "    1",
                                         "",
                                         PILE + "    1",
                                         "",
                                         "         DEPTH BELOW ORIGIN        =      3.00 FT",
                                         "",
                                         "         NUMBER OF POINTS ON CURVE =    3",
                                         "",
                                         "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"};
  ASSERT_GE(echo.size(), head.size());
  for (std::size_t k = 0; k < head.size(); ++k)
    EXPECT_EQ(echo[k], head[k]) << "line " << k + 1;
  // A depth on the boundary of layers 1 and 2 belongs to the lower layer,
  // whose user p-y curves refuse it.
  EXPECT_NE(r.echo.find("IS WITHIN LAYER   2, WHICH IS SET AS USER DEFINED P-Y CURVES"),
            std::string::npos);

  // Plot file: the block heading, the request record, the criterion's
  // record of the node's X, then the points (deflection, p).
  std::istringstream plot(r.plot);
  std::string l;
  std::getline(plot, l);
  EXPECT_EQ(l, "     * GENERATED P-Y CURVES *");
  std::getline(plot, l);
  EXPECT_EQ(l, "         2");
  std::getline(plot, l);
  EXPECT_EQ(l, "    1    1    3");
  std::getline(plot, l);
  EXPECT_DOUBLE_EQ(std::stod(l), 36.0);
  // Matlock (1970), static soft clay: Np = 3 + gamma x / c + J x / b with
  // J 0.5, pu = Np c b, y50 = 2.5 e50 b, p = 0.5 pu (y / y50)^(1/3) up to
  // 8 y50: Np = 3 + 0.04 x 36 / 5 + 0.5 x 36 / 24 = 4.038, pu = 484.56
  // lb/in, y50 = 0.6 in; the exponent is the float 1/3.
  const double pu = 4.038 * 5 * 24, y50 = 0.6;
  for (double y : {0.1, 0.5, 2.0}) {
    std::getline(plot, l);
    double yy = 0, p = 0;
    std::istringstream(l) >> yy >> p;
    EXPECT_DOUBLE_EQ(yy, y);
    EXPECT_NEAR(p, 0.5 * pu * std::pow(y / y50, 0.3333333432674408), 5e-6 * p) << l;
  }
  std::getline(plot, l);
  EXPECT_EQ(l, "    2    1    0");
}

TEST(Pyprint, CurveAtDepthTakesTheSectionThere) {
  // Pile 1 narrows from 24 in to 12 in at 30 in below its head. A curve
  // asked at X 48 (4 ft, layer 1, z = x) takes the 12 in section there, as
  // the analysis springs of that depth do, and not the head's 24 in.
  // Matlock (1970), static soft clay, J 0.5: Np = 3 + 0.04 x 48 / 5 + 0.5
  // x 48 / 12 = 5.384, pu = Np c b = 323.04 lb/in, y50 = 2.5 x 0.01 x 12 =
  // 0.3 in, p = 0.5 pu (y / y50)^(1/3) (with 24 in: pu = 470.4, y50 0.6).
  TempDir tmp;
  model();
  pystep(30, 12);
  request(1, 1, 48, {0.3, 0.6});
  const Report r = run();
  EXPECT_EQ(r.status, 0);
  std::istringstream plot(r.plot);
  std::string l;
  for (int k = 0; k < 4; ++k) // heading, count, request record, the node's X
    std::getline(plot, l);
  EXPECT_DOUBLE_EQ(std::stod(l), 48.0);
  const double pu = 5.384 * 5 * 12, y50 = 0.3;
  for (double y : {0.3, 0.6}) {
    std::getline(plot, l);
    double yy = 0, p = 0;
    std::istringstream(l) >> yy >> p;
    EXPECT_DOUBLE_EQ(yy, y);
    EXPECT_NEAR(p, 0.5 * pu * std::pow(y / y50, 0.3333333432674408), 5e-6 * p) << l;
  }
}

TEST(Pyprint, PileCapLevelCurveAndItsRefusals) {
  // Cap 24 in thick with passive resistance; pile 1 head at X 0 buried 30
  // in below the ground. The first request within the cap thickness is the
  // pile-cap level curve (status 1), a second one is refused (2), one above
  // the cap top (5), one above the ground (ground 3, then 5).
  TempDir tmp;
  capmodel(1);
  request(1, 1, -6, {0.5});
  request(2, 1, -12, {0.5});
  request(3, 1, -24);
  request(4, 1, -36);
  const Report r = run();
  EXPECT_EQ(r.status, 0);
  const int sta[] = {0, 1, 2, 5, 5};
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(PYREQ.PYRSTA[k], sta[k]) << "request " << k;
  const auto echo = lines(r.echo);
  const std::vector<std::string> first = {"",
                                          "",
                                          NUM + "    1",
                                          "",
                                          "         AT PILE CAP LEVEL, DEPTH  =     -0.50 FT",
                                          "",
                                          "         NUMBER OF POINTS ON CURVE =    1",
                                          "",
                                          "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"};
  for (std::size_t k = 0; k < first.size(); ++k)
    EXPECT_EQ(echo[5 + k], first[k]) << "line " << 6 + k;
  const std::string second =
      join({"", "", NUM + "    2", "", "         AT PILE CAP LEVEL, DEPTH  =     -1.00 FT", "",
            "         CURVE NOT GENERATED SINCE ONLY ONE CURVE ",
            "         AT PILE CAP LEVEL CAN BE PRINTED "});
  EXPECT_NE(r.echo.find(second), std::string::npos);
  const std::string captop =
      join({"", "", NUM + "    3", "", PILE + "    1", "", LEAD + "     -2.00 FT,",
            "         IS ABOVE TOP OF PILE CAP,      -2.00 FT"});
  EXPECT_NE(r.echo.find(captop), std::string::npos);
  EXPECT_NE(r.plot.find("    1    1    1\n"), std::string::npos);
  EXPECT_NE(r.plot.find("    2    1    0\n    3    1    0\n    4    1    0\n"), std::string::npos);
}

TEST(Pyprint, PileCapLevelCurveOnlyWhereTheCapTakesPassiveResistance) {
  // The request of PileCapLevelCurveAndItsRefusals at X -6 in, 24 in below
  // the ground, one deflection of 0.5 in. Where the cap solvers apply the
  // passive resistance (a rigid cap in three dimensions with any ICAP from
  // 1 on and either method, ICAP 1 in two dimensions) it prints the cap's
  // curve once, 120 in wide; elsewhere (ICAP 0, the flexible cap, two
  // dimensions with ICAP 2) the request lies above the pile's head and is
  // refused (status 6), as with ICAP 0.
  // Matlock (1970), static soft clay at x = 24 in, b = 120 in: Np = 3 +
  // 0.04 x 24 / 5 + 0.5 x 24 / 120 = 3.292, pu = Np c b = 1975.2 lb/in,
  // y50 = 2.5 x 0.01 x 120 = 3 in, p = 0.5 pu (0.5 / 3)^(1/3) = 543.4 lb/in
  // (the pile's own 24 in would give 208.5).
  const double cap = 0.5 * 3.292 * 5 * 120 * std::pow(0.5 / 3.0, 0.3333333432674408);
  struct Case {
    int ndim, icap, icpeqv, islab;
    int status; // of the request: 1 the cap's curve, 6 above the pile's head
    const char* why;
  } cases[] = {
      {3, 1, 0, 0, 1, "three dimensions, ICAP 1: the cap's curve"},
      {3, 2, 0, 0, 1, "ICAP 2, the equivalent load: the cap's curve once, not the pile's twice"},
      {3, 2, 1, 0, 1, "ICAP 2, the cap as an extra pile: the same"},
      {2, 1, 0, 0, 1, "two dimensions, ICAP 1"},
      {3, 1, 0, 1, 6, "the flexible cap takes no passive resistance: refused as with ICAP 0"},
      {2, 2, 0, 0, 6, "two dimensions with ICAP 2 take none: refused"},
      {3, 0, 0, 0, 6, "ICAP 0"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    capmodel(c.icap);
    OPTIONS.NDIM = c.ndim;
    OPTIONS.ISLAB = c.islab;
    PILECAP.ICPEQV = c.icpeqv;
    request(1, 1, -6, {0.5});
    const Report r = run();
    EXPECT_EQ(r.status, 0) << c.why;
    EXPECT_EQ(PYREQ.PYRSTA[1], c.status) << c.why;
    const auto plot = lines(r.plot);
    ASSERT_GE(plot.size(), 3u) << c.why;
    if (c.status != 1) {
      EXPECT_EQ(plot[2], "    1    1    0") << c.why;
      EXPECT_NE(r.echo.find("IS ABOVE TOP OF REQUIRED PILE,       0.00 FT"), std::string::npos)
          << c.why << "\n"
          << r.echo;
      continue;
    }
    // The request, the node's X, one point, and nothing more.
    ASSERT_EQ(plot.size(), 5u) << c.why << "\n" << r.plot;
    EXPECT_EQ(plot[2], "    1    1    1") << c.why;
    EXPECT_DOUBLE_EQ(std::stod(plot[3]), -6.0) << c.why;
    double y = 0, p = 0;
    std::istringstream(plot[4]) >> y >> p;
    EXPECT_DOUBLE_EQ(y, 0.5) << c.why;
    EXPECT_NEAR(p, cap, 1e-4 * cap) << c.why;
    EXPECT_NE(r.echo.find("AT PILE CAP LEVEL, DEPTH  =     -0.50 FT"), std::string::npos) << c.why;
  }
}

TEST(Pyprint, APileOutsideThePilesEndsTheRunWithStatus44) {
  for (int pile : {0, 6, -1}) {
    TempDir tmp;
    model();
    request(1, 1, 36);
    request(2, pile, 36);
    const Report r = run();
    EXPECT_EQ(r.status, IRS_RANGE) << pile;
    EXPECT_EQ(r.echo, "") << "nothing printed";
    EXPECT_NE(r.run.find("PILE GROUP " + std::to_string(pile)), std::string::npos);
  }
  // A status on entry: nothing at all.
  TempDir tmp;
  model();
  request(1, 1, 36);
  const Report r = run(23);
  EXPECT_EQ(r.status, 23);
  EXPECT_EQ(r.echo + r.plot, "");
}

TEST(Pyprint, ACriterionFailureEndsOnlyItsCurve) {
  // Request 1 lies in an API sand layer without a friction angle (status
  // 30 and its warning); request 2 is still printed and the first status is
  // kept.
  TempDir tmp;
  model();
  SOILLAY.LCODE[3] = 8;
  request(1, 1, 110);
  request(2, 1, 36, {0.5});
  const Report r = run();
  EXPECT_EQ(r.status, 30);
  EXPECT_NE(r.echo.find("P-Y CURVE COMPUTED USING API SAND CRITERIA"), std::string::npos);
  EXPECT_NE(r.echo.find("THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT"),
            std::string::npos);
  EXPECT_NE(r.plot.find("    2    1    1\n"), std::string::npos);
  EXPECT_NE(r.echo.find(NUM + "    2"), std::string::npos);
  EXPECT_NE(r.echo.find("P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"), std::string::npos);
}

TEST(PyprintRun, TableNAtTheEndOfARun) {
  // One pile 30 ft long in soft clay (c 1440 psf, 62.4 pcf, e50 0.01), one
  // load case; three print requests: 10 ft with deflections 0.1, 0.5 and 2
  // in, 40 ft (below the tip), -1 ft (above the head).
  TempDir tmp;
  GroupInput g;
  g.piles = {PileRow{0, 0}};
  g.length = 30;
  g.ninc = 10;
  CaseRow c;
  c.load = {0, 1e3, 0, 0, 0, 0};
  g.cases = {c};
  std::string in = groupinput(g);
  // The eleventh control option is the p-y print option.
  const auto eol = in.find('\n', in.find("CONTROL OPTIONS\n") + 16);
  const auto opts = in.find("CONTROL OPTIONS\n") + 16;
  std::istringstream row(in.substr(opts, eol - opts));
  std::vector<std::string> v;
  for (std::string t; row >> t;)
    v.push_back(t);
  ASSERT_GE(v.size(), 11u);
  v[10] = "1";
  std::string line;
  for (const std::string& t : v)
    line += t + " ";
  in.replace(opts, eol - opts, line);
  const auto sec = in.find("PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES");
  ASSERT_NE(sec, std::string::npos);
  in.insert(sec, "P-Y CURVES TO PRINT\n3\n1 10\n3\n0.1 0.5 2.0\n1 40\n0\n1 -1\n0\n");
  ASSERT_EQ(wholerun(in), 0) << readtext("f10.txt");

  const std::string echo = readtext("f6.txt");
  const std::string table = join({"",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "     * TABLE N *   PRINTED P-Y CURVES",
                                  "",
                                  "",
                                  "     * GENERATED P-Y CURVES *",
                                  "",
                                  "     NUMBER OF CURVES  :    3",
                                  "",
                                  "",
                                  NUM + "    1",
                                  "",
                                  PILE + "    1",
                                  "",
                                  "         DEPTH BELOW ORIGIN        =     10.00 FT",
                                  "",
                                  "         NUMBER OF POINTS ON CURVE =    3",
                                  "",
                                  "         P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"});
  EXPECT_NE(echo.find(table), std::string::npos);
  const std::string refusals =
      join({"", "", NUM + "    2", "", PILE + "    1", "", LEAD + "     40.00 FT,",
            "         IS BELOW TIP OF REQUIRED PILE,      30.00 FT", "", "", NUM + "    3", "",
            PILE + "    1", "", LEAD + "     -1.00 FT,",
            "         IS ABOVE TOP OF REQUIRED PILE,       0.00 FT"});
  EXPECT_NE(echo.find(refusals), std::string::npos);

  // The plot output file ends with the block: the curve's points against
  // Matlock's static soft clay at 120 in: c 10 psi, unit weight 62.4 / 1728
  // pci, b 12 in, J 0.5: Np = 3 + gamma x / c + J x / b, pu = Np c b,
  // y50 = 2.5 e50 b = 0.3 in, p = 0.5 pu (y / y50)^(1/3) (all three below
  // 8 y50).
  const std::string plot = readtext("f9.txt");
  const auto blk = plot.find("     * GENERATED P-Y CURVES *\n");
  ASSERT_NE(blk, std::string::npos);
  const auto l = lines(plot.substr(blk));
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[1], "         3");
  EXPECT_EQ(l[2], "    1    1    3");
  EXPECT_DOUBLE_EQ(std::stod(l[3]), 120.0);
  const double gam = 62.4 / 1728, np = 3 + gam * 120 / 10 + 0.5 * 120 / 12;
  const double pu = np * 10 * 12;
  const double ys[] = {0.1, 0.5, 2.0};
  for (int k = 0; k < 3; ++k) {
    double y = 0, p = 0;
    std::istringstream(l[4 + k]) >> y >> p;
    EXPECT_DOUBLE_EQ(y, ys[k]);
    EXPECT_NEAR(p, 0.5 * pu * std::pow(ys[k] / 0.3, 0.3333333432674408), 1e-6 * p) << l[4 + k];
  }
  EXPECT_EQ(l[7], "    2    1    0");
  EXPECT_EQ(l[8], "    3    1    0");
}
