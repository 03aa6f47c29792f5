// TORSION and TRSLOPE: interpolation in a torque-rotation curve, a zero twist
// looked up like any other, the end rules with the same texts at both ends,
// the warning records byte for byte and the counter; and the thread test of
// the pile warnings: many piles past their curves on several threads give
// one whole record per counted pile.
#include "pile/torsion.h"

#include "pile/axial.h"
#include "pile/axial_support.h"
#include "records/curves.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// User curve 1 of pile 3: (0.001, 10), (0.01, 50), (0.02, 60).
void usercurve() {
  AxModel m;
  m.npile = 3;
  axmodel(m);
  TrcurvRec& t = TRCURV;
  t.NTRUC = 1;
  t.TRUNP[1] = 3;
  const double r[] = {0, 0.001, 0.01, 0.02};
  const double q[] = {0, 10, 50, 60};
  for (int k = 1; k <= 3; ++k) {
    t.TRUR[1][k] = r[k];
    t.TRUT[1][k] = q[k];
  }
  PILEDAT.TRCRV[3] = 1;
}

std::string record(const std::string& text, const std::string& values) {
  return "\n     ** WARNING **  " + text + "  PILE GROUP    3\n" +
         "                    ROTATION =" + values + "\n";
}

TEST(Torsion, CurveCasesEndRulesAndRecords) {
  struct Case {
    int extend;
    int warn;
    double theta;
    double torque;
    int count;
    std::string rec;
    const char* why;
  };
  const std::string maxt = "MAXIMUM MOMENT REACHED IN TORSION ";
  const std::string fail = "APPARENT FAILURE IN TORSION     ";
  const Case cases[] = {
      {0, 1, 0.0055, 30, 0, "", "inside"},
      {0, 1, 0.01, 50, 0, "", "at a curve point"},
      {0, 1, 0.02, 60, 0, "", "at R(n)"},
      {1, 1, 0.0, 10, 1, record(maxt, "  0.0000E+00 >   0.1000E-02     T. MOMENT=  0.1000E+02"),
       "a zero twist is looked up: below R(1), extended"},
      {0, 1, 0.0, 0, 1, record(fail, "  0.0000E+00 >   0.1000E-02     T. MOMENT=  0.0000E+00"),
       "a zero twist below R(1), apparent failure"},
      {1, 1, 0.03, 60, 1, record(maxt, "  0.3000E-01 >   0.2000E-01     T. MOMENT=  0.6000E+02"),
       "beyond R(n), extended: the same text as the other end"},
      {0, 1, -0.5, 0, 1, record(fail, " -0.5000E+00 >   0.1000E-02     T. MOMENT=  0.0000E+00"),
       "beyond R(1), apparent failure"},
      {1, 0, 0.03, 60, 0, "", "no warning pass: end torque, nothing counted"},
      {0, 0, 0.03, 0, 0, "", "no warning pass, no extension"},
  };
  for (const Case& c : cases) {
    std::string text;
    {
      AxFiles files;
      usercurve();
      OPTIONS.IEXTLS = c.extend;
      ASTATE.IWARN = c.warn;
      const double u[7] = {0, 1, 2, 3, c.theta, 5, 6};
      double torque = -1;
      TORSION(3, torque, u);
      EXPECT_DOUBLE_EQ(torque, c.torque) << c.why;
      EXPECT_EQ(ASTATE.NFTOR, c.count) << c.why;
      text = files.text(LUNWRN);
    }
    EXPECT_EQ(text, c.rec) << c.why;
  }
}

TEST(Torsion, InitialSlope) {
  struct Case {
    double r[4];
    double t[4];
    double slope;
    const char* why;
  };
  const Case cases[] = {
      {{0, 0.001, 0.01, 0.02}, {0, 10, 50, 60}, 40 / 0.009, "R(2) >= 0: segment 1..2"},
      {{0, -0.01, 0, 0.02}, {0, -40, 0, 60}, 4000, "R(2) = 0: the segment ending there"},
      {{0, -0.03, -0.02, -0.01}, {0, -60, -50, -10}, 4000, "all negative: the last segment"},
  };
  for (const Case& c : cases) {
    usercurve();
    for (int k = 1; k <= 3; ++k) {
      TRCURV.TRUR[1][k] = c.r[k];
      TRCURV.TRUT[1][k] = c.t[k];
    }
    double slope = 0;
    TRSLOPE(3, 1, slope);
    EXPECT_DOUBLE_EQ(slope, c.slope) << c.why;
  }
  PILEDAT.TRCRV[3] = 0; // no curve: no torque, no slope
  double slope = -1, torque = -1;
  const double u[7] = {0, 0, 0, 0, 0.005, 0, 0};
  TRSLOPE(3, 1, slope);
  TORSION(3, torque, u);
  EXPECT_EQ(slope, 0.0);
  EXPECT_EQ(torque, 0.0);
}

// 64 piles past the ends of their curves during the warning pass on four
// threads: each counter equals its number of records, the file holds three
// lines per count, and every record is whole. With the per-pile capture
// that the force assembly uses, the file is the same as on one thread.
TEST(Torsion, WarningPassOnSeveralThreads) {
  constexpr int NP = 64;
  std::string serial, captured, direct;
  for (int mode = 0; mode < 3; ++mode) {
    AxFiles files;
    AxModel m;
    m.npile = NP;
    axmodel(m);
    LSCURV.NLSUC = 1;
    LSCURV.LSUNP[1] = 2;
    LSCURV.LSUD[1][1] = -1, LSCURV.LSUD[1][2] = 1;
    LSCURV.LSUL[1][1] = -10, LSCURV.LSUL[1][2] = 10;
    TRCURV.NTRUC = 1;
    TRCURV.TRUNP[1] = 2;
    TRCURV.TRUR[1][1] = -0.01, TRCURV.TRUR[1][2] = 0.01;
    TRCURV.TRUT[1][1] = -5, TRCURV.TRUT[1][2] = 5;
    for (int i = 1; i <= NP; ++i)
      PILEDAT.LSCRV[i] = PILEDAT.TRCRV[i] = 1;
    OPTIONS.IEXTLS = 1;
    ASTATE.IWARN = 1;
    int status = 0;
    const auto pile = [&status](int i) {
      double axw[MXNODE + 1], axq[MXNODE + 1], force = 0, torque = 0;
      const double x = i % 2 == 0 ? 1.0 + i : -1.0 - i; // bearing or pull-out
      const double u[7] = {0, 0, 0, 0, i % 3 == 0 ? 0.5 : -0.5, 0, 0};
      AXIAL(i, force, x, axw, axq, status);
      TORSION(i, torque, u);
    };
    if (mode == 0) {
      for (int i = 1; i <= NP; ++i)
        pile(i);
    } else {
      // Four threads take every fourth pile, as a static schedule does.
      std::vector<std::thread> team;
      for (int t = 0; t < 4; ++t)
        team.emplace_back([&pile, mode, t] {
          for (int i = 1 + t; i <= NP; i += 4) {
            if (mode == 1) begin_pile_output(i);
            pile(i);
            if (mode == 1) end_pile_output();
          }
        });
      for (std::thread& th : team)
        th.join();
      if (mode == 1) flush_pile_output(1, NP);
    }
    EXPECT_EQ(ASTATE.NFBRG, NP / 2);
    EXPECT_EQ(ASTATE.NFPUL, NP / 2);
    EXPECT_EQ(ASTATE.NFTOR, NP);
    EXPECT_EQ(status, 0);
    (mode == 0 ? serial : mode == 1 ? captured : direct) = files.text(LUNWRN);
  }
  EXPECT_EQ(captured, serial);
  // Without the capture the order between piles is free, but each record is
  // its three lines in one piece.
  std::vector<std::string> ls = lines(direct);
  ASSERT_EQ(ls.size(), 3u * 2 * NP);
  int found = 0;
  for (std::size_t k = 0; k < ls.size(); k += 3) {
    EXPECT_EQ(ls[k], "");
    ASSERT_EQ(ls[k + 1].substr(0, 20), "     ** WARNING **  ");
    const std::string head = ls[k + 1] + "\n" + ls[k + 2];
    EXPECT_NE(serial.find("\n" + head + "\n"), std::string::npos) << head;
    ++found;
  }
  EXPECT_EQ(found, 2 * NP);
  EXPECT_EQ(lines(serial).size(), ls.size());
}

} // namespace
