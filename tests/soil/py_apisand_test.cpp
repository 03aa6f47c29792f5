// The API sand criterion (soil code 8) through PYGEN. Published anchors:
// O'Neill and Murchison (1983) as adopted by API RP 2A; expected values
// otherwise from tests/soil/data/pyref.py, a separate script of the curve
// with the engine's single-precision constants (tables "apisand",
// "apisand_layers", "apisand_report").
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

bool near(double got, double want) {
  return std::fabs(got - want) <= 1e-10 * (1 + std::fabs(want));
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

} // namespace

TEST(ApiSand, PublishedAnchors) {
  // API RP 2A, sand of 35 degrees: C1, C2, C3 = 2.970, 3.419, 53.79. SI,
  // submerged 10 kN/m3, 1 m pile at 5 m, static: A pu = 0.9 x 913.6 =
  // 822.2 kN/m (the plateau). English, 24 in pile, 0.06 pci at 120 in:
  // pu = pct = 3157.30 lb/in, A pu = 2841.57 lb/in. Within 0.5 %.
  pyone(8, 2, 1, 1.0, 5.0, {0, 0, 0, 10.0, 0, 0, 0, 0, 35});
  EXPECT_NEAR(-pynode(10.0).p, 822.2, 0.005 * 822.2);
  pyone(8, 1, 1, 24, 120, {0, 0, 0, 0.06, 0, 0, 0, 0, 35});
  EXPECT_NEAR(-pynode(100.0).p, 2841.57, 0.005 * 2841.57);
  EXPECT_NEAR(-pynode(100.0).p / 0.9, 3157.30, 0.005 * 3157.30);
}

TEST(ApiSand, CurveAgainstTheScript) {
  // Nodes at the depth x (z = x): A above 0.9 near the surface, 2.2 at z =
  // b, 0.9 from 2.625 b; the shallow (pct) and the deep (pcd) resistance on
  // either side of the transition (407 in for 35 degrees and 24 in); the
  // default k of the API fit (142.527 pci above the water table at 35
  // degrees, 34.545 below at 30); a given k in generic units. Below 1e-14
  // the secant is k z.
  struct Case {
    int units, istat;
    double b, gam, phi, k, x, y, p, es;
    const char* why;
  } cases[] = {
      {1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, 0.0, 0.0, 1710.3240419626236,
       "English static, z = b/2, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, 1e-15, 1.7103240419626237e-12, 1710.3240419626236,
       "English static, z = b/2, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, 0.038649720537820585, 64.18932250228322,
       1660.7965493429874, "English static, z = b/2, 0.3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, 0.12883240179273528, 167.81358170897073,
       1302.5727951493764, "English static, z = b/2, yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, 0.38649720537820587, 219.25549310859824,
       567.2886894332039, "English static, z = b/2, 3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 12.0, 2.5766480358547055, 220.34515416990376, 85.51620209813119,
       "English static, z = b/2, plateau"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, 0.0, 0.0, 3420.648083925247,
       "English static, z = b: A = 2.2, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, 1e-15, 3.4206480839252474e-12, 3420.648083925247,
       "English static, z = b: A = 2.2, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, 0.04260739359245051, 141.52442450968067,
       3321.5930986859753, "English static, z = b: A = 2.2, 0.3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, 0.14202464530816838, 369.99487843831935,
       2605.145590298753, "English static, z = b: A = 2.2, yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, 0.42607393592450515, 483.41384942451884,
       1134.5773788664078, "English static, z = b: A = 2.2, 3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 24.0, 2.8404929061633677, 485.81633084354905,
       171.03240419626238, "English static, z = b: A = 2.2, plateau"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, 0.0, 0.0, 8979.201220303774,
       "English static, z = 2.625 b: A = 0.9, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, 1e-15, 8.979201220303774e-12, 8979.201220303774,
       "English static, z = 2.625 b: A = 0.9, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, 0.030597827745711702, 266.7880253717129,
       8719.181884050686, "English static, z = 2.625 b: A = 0.9, 0.3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, 0.10199275915237234, 697.4782152140396, 6838.507174534226,
       "English static, z = 2.625 b: A = 0.9, yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, 0.30597827745711703, 911.2845840718049, 2978.26561952432,
       "English static, z = 2.625 b: A = 0.9, 3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 63.0, 2.0398551830474467, 915.8135074431306, 448.96006101518867,
       "English static, z = 2.625 b: A = 0.9, plateau"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, 0.0, 0.0, 17103.240419626236,
       "English static, 10 ft, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, 1e-15, 1.7103240419626237e-11, 17103.240419626236,
       "English static, 10 ft, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, 0.049842680357350615, 827.7855154749341,
       16607.965493429874, "English static, 10 ft, 0.3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, 0.1661422678578354, 2164.1239823603705,
       13025.727951493764, "English static, 10 ft, yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, 0.4984268035735062, 2827.5188817759527,
       5672.8868943320385, "English static, 10 ft, 3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 120.0, 3.322845357156708, 2841.571151034499, 855.1620209813118,
       "English static, 10 ft, plateau"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.0, 0.0, 57010.80139875412,
       "English static above the transition: pct, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 1e-15, 5.7010801398754126e-11, 57010.80139875412,
       "English static above the transition: pct, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.14437879844961196, 7992.793675446741,
       55359.88497809959, "English static above the transition: pct, 0.3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.48126266149870656, 20895.988339646614,
       43419.09317164588, "English static above the transition: pct, yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 1.4437879844961197, 27301.486451473687,
       18909.622981106797, "English static above the transition: pct, 3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 9.625253229974131, 27437.17001533859, 2850.540069937706,
       "English static above the transition: pct, plateau"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.0, 0.0, 59861.341468691826,
       "English static below the transition: pcd, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 1e-15, 5.986134146869182e-11, 59861.341468691826,
       "English static below the transition: pcd, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.1467433791760722, 8529.881422109262, 58127.87922700457,
       "English static below the transition: pcd, 0.3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.48914459725357395, 22300.125584688136,
       45590.04783022818, "English static below the transition: pcd, yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 1.4674337917607219, 29136.050739527793,
       19855.104130162137, "English static below the transition: pcd, 3 yr"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 9.78289194507148, 29280.85176376193, 2993.0670734345913,
       "English static below the transition: pcd, plateau"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, 0.0, 0.0, 829.078018784523,
       "English cyclic below water, z = b, y = 0"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, 1e-15, 8.290780187845231e-13, 829.078018784523,
       "English cyclic below water, z = b, below 1e-14"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, 0.025764581539407066, 20.74228166140991,
       805.0696119276953, "English cyclic below water, z = b, 0.3 yr"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, 0.08588193846469022, 54.22765722903031, 631.4209739376765,
       "English cyclic below water, z = b, yr"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, 0.25764581539407067, 70.85071187202662, 274.992674589572,
       "English cyclic below water, z = b, 3 yr"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 24.0, 1.7176387692938044, 71.20282739167969, 41.45390093922615,
       "English cyclic below water, z = b, plateau"},
      {2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, 0.0, 0.0, 116201.29254751469, "SI static, 5 m, y = 0"},
      {2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, 1e-15, 1.162012925475147e-10, 116201.29254751469,
       "SI static, 5 m, below 1e-14"},
      {2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, 0.0021227316582156626, 239.52127183881197,
       112836.34034089361, "SI static, 5 m, 0.3 yr"},
      {2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, 0.0070757721940522085, 626.1932819329776, 88498.22531869335,
       "SI static, 5 m, yr"},
      {2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, 0.021227316582156625, 818.1478245879492, 38542.216177982315,
       "SI static, 5 m, 3 yr"},
      {2, 1, 1.0, 10.0, 35.0, 0.0, 5.0, 0.14151544388104417, 822.2138747206305, 5810.064627375734,
       "SI static, 5 m, plateau"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.0, 0.0, 170547.52830526436,
       "SI cyclic above water, y = 0"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 1e-15, 1.7054752830526435e-10, 170547.52830526436,
       "SI cyclic above water, below 1e-14"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.001262489233826571, 209.0793523514964, 165608.82005922735,
       "SI cyclic above water, 0.3 yr"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.00420829744608857, 546.6073423387277, 129888.0008699897,
       "SI cyclic above water, yr"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.012624892338265711, 714.1654516921113, 56568.04292322517,
       "SI cyclic above water, 3 yr"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.0841659489217714, 717.7147278037621, 8527.376415263217,
       "SI cyclic above water, plateau"},
      {3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, 0.0, 0.0, 3000.0, "generic k 50, y = 0"},
      {3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, 1e-15, 3e-12, 3000.0, "generic k 50, below 1e-14"},
      {3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, 0.0937033987126569, 272.9698187457712, 2913.126124515909,
       "generic k 50, 0.3 yr"},
      {3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, 0.312344662375523, 713.6396085275243, 2284.782467867294,
       "generic k 50, yr"},
      {3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, 0.9370339871265689, 932.400123256323, 995.0547536867305,
       "generic k 50, 3 yr"},
      {3, 1, 24.0, 0.06, 35.0, 50.0, 60.0, 6.24689324751046, 937.033987126569, 150.0,
       "generic k 50, plateau"},
  };
  for (const Case& c : cases) {
    pyone(8, c.units, c.istat, c.b, c.x, {0, 0, 0, c.gam, 0, c.k, 0, 0, c.phi});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

TEST(ApiSand, NoResistanceAtTheTopOfALayerWithoutResistanceAbove) {
  // Under an elastic layer (no resistance integral) the equivalent depth
  // of the API layer is 0: at its top node z = 0 (below 1e-10), so p = 0
  // for every deflection and the secant below 1e-14 is k z = 0.
  for (double y : {0.0, 1e-15, 0.05, 5.0}) {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({{12, 0, 120, 0.06, 0, 10, 0, 0}, {8, 120, 1200, 0.06, 0, 0, 0, 0, 35}});
    const PyNodeOut r = pynode(y);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(PYWORDS.EQDTOP[1][2], 0.0);
    EXPECT_EQ(r.p, 0.0) << y;
    EXPECT_EQ(r.es, 0.0) << y;
  }
}

TEST(ApiSand, ResistanceIntegralOfTheFirstLayerAndTheEquivalentDepthBelow) {
  // API sand (35 degrees, 0.06 pci) to X 96 over soft clay (c 5 psi) to
  // 1200, nodes every 24 in. Head at the ground: h A pu over the nodes and
  // (96 - 72) A pu from the last; head 12 in below the ground: half the
  // last node's A pu over the layer's 108 in instead. The clay's
  // equivalent depth is the closed form of that integral.
  struct Case {
    double ground, puint, eqdtop;
  } cases[] = {{0.0, 88625.85816974904, 139.57602462941287},
               {-12.0, 81218.03142076806, 131.28614162464928}};
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 10, 24);
    pypile(1, 0, c.ground);
    pysoil({{8, c.ground, 96, 0.06, 0, 0, 0, 0, 35}, {1, 96, 1200, 0.04, 5, 0, 0, 0.5}});
    ASSERT_EQ(pynode(0.1).status, 0);
    EXPECT_TRUE(near(PYWORDS.PUINT[1][1], c.puint)) << c.ground << ": " << PYWORDS.PUINT[1][1];
    EXPECT_TRUE(near(PYWORDS.EQDTOP[1][2], c.eqdtop)) << c.ground << ": " << PYWORDS.EQDTOP[1][2];
  }
}

TEST(ApiSand, NoFrictionAngleStopsTheRun) {
  // Status 30 with its warning in the runtime file and then the echo file,
  // at a node below the layer's first and (a layer's wedge without
  // friction has no transition depth) at the first node too.
  for (const double xtop : {0.0, 120.0}) {
    TempDir tmp;
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    ASSERT_EQ(stream_open(LUNECH, "echo.txt", STR_TEXT), 0);
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({{1, 0, xtop, 0.04, 5, 0, 0, 0.5}, {8, xtop, 1200, 0.06, 0, 0, 0, 0, 0}});
    if (xtop == 0.0) pysoil({{8, 0, 1200, 0.06, 0, 0, 0, 0, 0}});
    EXPECT_EQ(pynode(0.1).status, 30) << xtop;
    stream_close(LUNRUN);
    stream_close(LUNECH);
    const std::string want = "\n       --------------------WARNING----------------------\n"
                             "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
                             "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
    EXPECT_EQ(readtext("run.txt"), want) << xtop;
    EXPECT_EQ(readtext("echo.txt"), want) << xtop;
  }
}

TEST(ApiSand, NegativeKWithoutDefaultEndsTheRun) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  pyone(8, 3, 1, 24, 60, {0, 0, 0, 0.06, 0, -1, 0, 0, 35});
  EXPECT_EQ(pynode(0.1).status, IRS_VALUE);
  stream_close(LUNRUN);
  const std::string run = readtext("run.txt");
  EXPECT_EQ(count(run, "**** FATAL ERROR ****"), 1);
  EXPECT_NE(run.find("SOIL LAYER 1, SOIL CODE 8"), std::string::npos) << run;
}

TEST(ApiSand, PrintModeEnglishAndSI) {
  // The 17 deflections yr f (tanh f = 0 .. 0.9999), English static at 10 ft
  // and SI cyclic at 3 m, both with the default k.
  TempDir tmp;
  const PyText r = pycapture([] {
    pyone(8, 1, 1, 24, 120, {0, 0, 0, 0.06, 0, 0, 0, 0, 35});
    pyreport(1, 120, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
    pyone(8, 2, 0, 0.6, 3, {0, 0, 0, 19, 0, 0, 0, 0, 38});
    pyreport(1, 3, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
  });
  EXPECT_EQ(r.echo, pygolden("py_apisand.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_apisand.plot.txt"));
}

TEST(ApiSand, CurveFileStoresThePointsWithoutFactors) {
  // The printed point carries the factors, the curve file's does not: with
  // group factors 0.5 and 2 the stored point is (y, p) of the curve.
  pyone(8, 1, 1, 24, 120, {0, 0, 0, 0.06, 0, 0, 0, 0, 35});
  PILEDAT.RFP1[1] = 0.5;
  PILEDAT.RFY1[1] = 2;
  pyreport(1, 120, 1, 1, 1);
  CRVOPT.CRVY[1] = 0.1661422678578354; // yr: p = A pu tanh 1
  EXPECT_EQ(pynode(0.0).status, 0);
  EXPECT_EQ(PYSTATE.CRVCODE, 8);
  EXPECT_EQ(PYSTATE.PYPTY[1], 0.1661422678578354);
  EXPECT_TRUE(near(PYSTATE.PYPTP[1], 2841.571151034499 * std::tanh(1.0)));
}
