// Report mode of PYGEN (IPYREP set, node 1 moved to the depth asked): the
// print-mode text of the soft clays and the elastic subgrade, compared with
// golden files written from the layouts (gfortran's edit descriptors, the
// engine's blanks at line ends) and the published curves; and the curve-file
// mode, which prints nothing and leaves the points.
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/runctl.h"
#include "soil/pygen.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void runpy() {
  double Y[110] = {}, ES[110], SM[110] = {}, ESM[110], P[110];
  int status = 0;
  PYGEN(1, status, 1, 1, Y, ES, SM, SM, ESM, P);
  EXPECT_EQ(status, 0);
}

} // namespace

TEST(Pyreport, SoftClayEnglishBuiltInList) {
  // c 5 psi, gamma 0.04 pci, b 24 in, e50 0.01 by default, node at 10 ft:
  // the 17 built-in deflections f 8 y50.
  TempDir tmp;
  const PyText r = pycapture([] {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({{1, 0, 1200, 0.04, 5, 0, 0, 0.5}});
    pyreport(1, 120, 1, 0);
    runpy();
  });
  EXPECT_EQ(r.echo, pygolden("py_softclay_en.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_softclay_en.plot.txt"));
}

TEST(Pyreport, SoftClayWithJInSIUserListAndSmallDeflectionWarning) {
  // Code 13, cyclic, c 30 kPa, gamma 9 kN/m3, e50 0.007, J 0.3, b 0.6 m at
  // 3 m; the request's deflections 0.005, 0, 0.02, 0.1 m; group factors 0.5
  // and 2 print (2 y, 0.5 p); the zero deflection of point 2 is warned.
  TempDir tmp;
  const PyText r = pycapture([] {
    pyreset(2);
    pyprop(0.6, 5, 3);
    pypile(1, 0, 0);
    pysoil({{13, 0, 30, 9, 30, 0, 0.007, 0.3}});
    RUNCTL.ISTAT = 0;
    PILEDAT.RFP1[1] = 0.5;
    PILEDAT.RFY1[1] = 2;
    pyreport(1, 3, 1, 0, 4);
    PYREQ.PYRCUR = 2;
    PYREQ.PYRY[2][1] = 0.005, PYREQ.PYRY[2][2] = 0, PYREQ.PYRY[2][3] = 0.02;
    PYREQ.PYRY[2][4] = 0.1;
    runpy();
  });
  EXPECT_EQ(r.echo, pygolden("py_softclayj_si.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_softclayj_si.plot.txt"));
}

TEST(Pyreport, ModifiedSoftClayCapThicknessRuleInKips) {
  // Code 14 (k 30 pci) with the cap option: cap 24 in thick above the head
  // (X 0), 120 in wide, ground at X -30. Node 1 at X -6 lies within the cap:
  // the cap curve (width 120, without the group factor 0.5) is printed and
  // the node pass skips it; node 1 at X 12 lies below the cap: the cap pass
  // ends and the pile's curve follows with its factor. Forces in kips.
  TempDir tmp;
  const PyText r = pycapture([] {
    pyreset(1);
    OPTIONS.IKIPS = 1;
    UNITCAP(1, 1);
    OPTIONS.ICAP = 1;
    PILECAP.CAPWZ = 120;
    PILECAP.CAPTX = 24;
    pyprop(24, 5, 120);
    pypile(1, 0, -30);
    pysoil({{14, -30, 1200, 0.05, 4, 30, 0.02, 0.5}});
    PILEDAT.RFP1[1] = 0.5;
    for (double x : {-6.0, 12.0}) {
      pyreport(1, x, 1, 0, 3);
      PYREQ.PYRY[1][1] = 0.1, PYREQ.PYRY[1][2] = 0.5, PYREQ.PYRY[1][3] = 2.0;
      runpy();
    }
  });
  EXPECT_EQ(r.echo, pygolden("py_softclayk_cap.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_softclayk_cap.plot.txt"));
}

TEST(Pyreport, ElasticSubgrade) {
  TempDir tmp;
  // English, ST 5 psi, ES 10 pci, b 24 in at 10 ft, built-in list.
  const PyText en = pycapture([] {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({{12, 0, 1200, 0.04, 5, 10, 0, 0}});
    pyreport(1, 120, 1, 0);
    runpy();
  });
  EXPECT_EQ(en.echo, pygolden("py_elastic_en.echo.txt"));
  EXPECT_EQ(en.plot, pygolden("py_elastic_en.plot.txt"));
  // SI, ST 0, ES 5000 kN/m3, b 0.5 m at 2 m, deflections 0.001, 0.01 m.
  const PyText si = pycapture([] {
    pyreset(2);
    pyprop(0.5, 5, 2);
    pypile(1, 0, 0);
    pysoil({{12, 0, 20, 9, 0, 5000, 0, 0}});
    pyreport(1, 2, 1, 0, 2);
    PYREQ.PYRY[1][1] = 0.001, PYREQ.PYRY[1][2] = 0.01;
    runpy();
  });
  EXPECT_EQ(si.echo, pygolden("py_elastic_si.echo.txt"));
  EXPECT_EQ(si.plot, pygolden("py_elastic_si.plot.txt"));
}

TEST(Pyreport, CurveFileModeLeavesThePointsAndPrintsNothing) {
  // The anchor node: the curve-file list 0.6, 1.8 in gives p = 387.6 and
  // 559.0159395521018; group factors 0.5 and 2 act on the stored points.
  struct Case {
    int code;
    double x;
    int gen;
    const char* why;
  } cases[] = {
      {1, 120, 1, "soft clay"},
      {13, 120, 1, "soft clay with J: curve kind 1"},
      {14, 120, 1, "modified soft clay: curve kind 1"},
      {1, 0, 0, "a node on the ground surface: no curve, no points"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    ASSERT_EQ(stream_open(LUNECH, "echo.txt", STR_TEXT), 0);
    ASSERT_EQ(stream_open(LUNPLT, "plot.txt", STR_TEXT), 0);
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({{c.code, 0, 1200, 0.04, 5, 1e9, 0, 0.5}});
    PILEDAT.RFP1[1] = 0.5;
    PILEDAT.RFY1[1] = 2;
    pyreport(1, c.x, 1, 1, 2);
    CRVOPT.CRVY[1] = 0.6, CRVOPT.CRVY[2] = 1.7999999597668648;
    PYSTATE.PYPTY[1] = PYSTATE.PYPTP[1] = -1;
    runpy();
    stream_close(LUNECH);
    stream_close(LUNPLT);
    EXPECT_EQ(readtext("echo.txt"), "") << c.why;
    EXPECT_EQ(readtext("plot.txt"), "") << c.why;
    EXPECT_EQ(PYSTATE.CRVCODE, 1) << c.why;
    EXPECT_EQ(PYSTATE.CRVGEN, c.gen) << c.why;
    EXPECT_DOUBLE_EQ(PYSTATE.CRVDEP, c.x) << c.why;
    if (c.gen == 0) {
      EXPECT_EQ(PYSTATE.PYPTY[1], -1.0) << c.why;
      continue;
    }
    EXPECT_DOUBLE_EQ(PYSTATE.PYPTY[1], 1.2) << c.why;
    EXPECT_NEAR(PYSTATE.PYPTP[1],
                0.5 * 0.5 * 775.2 * std::pow(0.6 / 0.5999999865889549, 0.3333333432674408), 1e-9)
        << c.why;
    EXPECT_NEAR(PYSTATE.PYPTP[2], 0.5 * 559.0159395521018, 1e-9) << c.why;
  }
}

TEST(Pyreport, ListsLongerThanThePointTableStopAt25) {
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({{1, 0, 1200, 0.04, 5, 0, 0, 0.5}});
  pyreport(1, 120, 1, 1, 40);
  for (int m = 1; m <= MXCRVY; ++m)
    CRVOPT.CRVY[m] = 0.1 * m;
  PYSTATE.PYPTP[0] = -5; // the word that a 26th point would overwrite
  runpy();
  EXPECT_DOUBLE_EQ(PYSTATE.PYPTY[25], 2.5);
  EXPECT_EQ(PYSTATE.PYPTP[0], -5.0);
  EXPECT_DOUBLE_EQ(PYSTATE.PYPTY[1], 0.1);
}
