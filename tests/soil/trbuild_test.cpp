// TRBUILD: the generated torque-rotation branch against the closed form of a
// shaft on a uniform torsional spring bed, the antisymmetric curve of the two
// equal branches, the tip rotations ck / r, the torsional-rigidity line and
// status, and the tip failures.
#include "soil/trbuild.h"

#include "pile/axial_support.h"
#include "records/curves.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The nine rows of each point table of the transfer curve report:
// head torque, head rotation, tip rotation, tip torque.
std::vector<std::vector<double>> pointrows(const std::string& report) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> ls = lines(report);
  for (std::size_t i = 0; i < ls.size(); ++i) {
    if (ls[i].find("TOP  MOM.") == std::string::npos) continue;
    for (std::size_t k = i + 2; k < i + 11 && k < ls.size(); ++k) {
      std::istringstream in(ls[k]);
      std::vector<double> v(4);
      in >> v[0] >> v[1] >> v[2] >> v[3];
      rows.push_back(v);
    }
  }
  return rows;
}

// A shaft of rigidity GJ with torsional springs kt per length and a free
// tip: T / theta at the head = GJ lam tanh(lam L), lam = sqrt(kt / GJ), with
// kt = pi D1 r^2 (0.18 f / 0.01) from the first interval of the t-z curve.
TEST(TrBuild, FirstPointsMatchTheClosedForm) {
  AxFiles files;
  AxModel m;
  m.gj = 4e10;
  axmodel(m);
  const double r = m.diam / 2;
  const double kt = M_PI * m.diam * r * r * 0.18 * m.f / 0.01;
  const double lam = std::sqrt(kt / m.gj);
  const double stiff = m.gj * lam * std::tanh(lam * m.len);
  double t[10], th[10];
  int n = 0, status = 0;
  TRBUILD(1, 2, 1, 1, status, n, t, th);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(n, 9);
  for (int k : {1, 2}) {
    ASSERT_LT(th[k] * r, 0.01) << "in the linear range of the t-z curve";
    EXPECT_NEAR(t[k] / th[k], stiff, 0.01 * stiff) << "point " << k;
  }
}

TEST(TrBuild, BranchesAreEqualAndTipRotationsAreCkOverR) {
  const double ck[10] = {0, 0.0001, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};
  for (double diam : {12.0, 24.0}) {
    AxFiles files;
    AxModel m;
    m.diam = diam;
    axmodel(m);
    int status = 0;
    axgenerate(status);
    ASSERT_EQ(status, 0);
    const TrcurvRec& c = TRCURV;
    ASSERT_EQ(c.NTRGC, 1);
    ASSERT_EQ(c.TRGNP[1], 19);
    EXPECT_EQ(c.TRGR[1][10], 0.0);
    for (int k = 1; k <= 9; ++k) {
      EXPECT_EQ(c.TRGT[1][10 - k], -c.TRGT[1][10 + k]) << k;
      EXPECT_EQ(c.TRGR[1][10 - k], -c.TRGR[1][10 + k]) << k;
      EXPECT_GT(c.TRGR[1][10 + k], c.TRGR[1][9 + k]) << k;
    }
    // Point tables of branch 1 (negated) and branch 2 in the report.
    const auto rows = pointrows(files.text(LUNTRC));
    ASSERT_EQ(rows.size(), 18u);
    for (int k = 1; k <= 9; ++k) {
      const double tip = ck[k] / (diam / 2);
      EXPECT_NEAR(rows[k - 1][2], -tip, 5e-4 * tip) << diam << " branch 1 point " << k;
      EXPECT_NEAR(rows[8 + k][2], tip, 5e-4 * tip) << diam << " branch 2 point " << k;
      EXPECT_EQ(rows[8 + k][3], 0.0);
    }
  }
}

// A section whose rigidity at its top is at most 1e-6 writes its error line
// and the integration goes on; a rigidity of 0 reached by it is status 43.
TEST(TrBuild, TorsionalRigidityLineAndZeroRigidity) {
  const std::string line = "\n\n       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO\n\n\n";
  {
    AxFiles files;
    AxModel m;
    m.gj = 1e-7;
    axmodel(m);
    double t[10], th[10];
    int n = 0, status = 0;
    TRBUILD(1, 2, 1, 1, status, n, t, th);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(n, 9);
    EXPECT_TRUE(std::isfinite(th[9]));
    EXPECT_EQ(files.text(LUNRES), line);
  }
  {
    AxFiles files;
    AxModel m;
    m.gj = 0;
    axmodel(m);
    double t[10], th[10];
    int n = -1, status = 0;
    TRBUILD(1, 2, 1, 1, status, n, t, th);
    EXPECT_EQ(status, 43);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(files.text(LUNRES), line);
    const std::string run = files.text(LUNRUN);
    EXPECT_EQ(run.substr(0, line.size()), line);
    EXPECT_NE(run.find("**** FATAL ERROR ****"), std::string::npos);
  }
}

TEST(TrBuild, TipFailures) {
  struct Case {
    int code;
    double e50;
    double q;
    double c;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {6, 0.0, 500, 10, 34, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE"},
      {1, 0.0, 0.0, 0.0, 35, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE"},
      {6, 0.01, 0.0, 0.0, 35, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE"},
  };
  for (const Case& c : cases) {
    AxFiles files;
    AxModel m;
    m.code = c.code;
    m.e50 = c.e50;
    m.q = c.q;
    m.c = c.c;
    axmodel(m);
    double t[10], th[10];
    int n = -1, status = 0;
    TRBUILD(1, 1, 1, 1, status, n, t, th);
    EXPECT_EQ(status, c.status) << c.code;
    EXPECT_EQ(n, 0);
    const std::string block =
        std::string("\n                             **** WARNING ****\n     ") + c.text + "\n";
    EXPECT_EQ(files.text(LUNRES), block);
    EXPECT_EQ(files.text(LUNRUN), block);
  }
  // A drilled shaft has no such check.
  AxFiles files;
  AxModel m;
  m.ptype = 2;
  m.code = 6;
  m.e50 = 0;
  axmodel(m);
  double t[10], th[10];
  int n = -1, status = 0;
  TRBUILD(1, 1, 1, 1, status, n, t, th);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(n, 9);
}

} // namespace
