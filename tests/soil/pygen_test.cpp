// PYGEN's frame over a small profile in the analysis: the ground surface
// and XGS, the layers it skips, lookup failures, the cap pass and CPFLAG,
// multipliers, soil movement, the resistance integral and the equivalent
// depth kept over a run, and thread-count independence. Expected values by
// hand or from a separate script of the soft-clay curve (anchor: c 5 psi,
// gamma 0.04 pci, b 24 in, e50 0.01).
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "control/itarno_api.h"
#include "base/status.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/pygen.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The caller's arrays of one pile, prefilled with a marker.
struct Arrays {
  double Y[110], ES[110], SMY[110], SMZ[110], ESM[110], P[110];
  explicit Arrays(double y = 1.0) {
    for (int i = 0; i < 110; ++i) {
      Y[i] = y;
      ES[i] = P[i] = ESM[i] = 99.0;
      SMY[i] = SMZ[i] = 0.0;
    }
  }
  int run(int pile = 1, int status = 0) {
    PYGEN(PILEDAT.PILPROP[pile], status, pile, pile, Y, ES, SMY, SMZ, ESM, P);
    return status;
  }
};

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// The soft-clay anchor layer from the ground at X = xg down to 1200.
PySoil clay(double xg, double xb = 1200) {
  return {1, xg, xb, 0.04, 5, 0, 0, 0.5};
}

} // namespace

TEST(Pygen, HeadAboveTheGroundAndTheGroundWord) {
  // Head at X = 0, ground 2 ft below (GROUND 24 in), nodes every 12 in:
  // nodes 1, 2 lie above the ground (no layer), node 3 on it (x = 0).
  pyreset(1);
  pyprop(24, 10, 12);
  pypile(1, 0, 24);
  pysoil({clay(24)});
  Arrays a;
  ASSERT_EQ(a.run(), 0);
  EXPECT_EQ(a.ES[1], 0.0);
  EXPECT_EQ(a.ES[2], 0.0);
  EXPECT_EQ(a.P[1], 99.0) << "P of a node in no layer is the caller's";
  EXPECT_EQ(a.ES[3], 0.0) << "a node on the ground surface";
  EXPECT_EQ(a.P[3], 99.0) << "nor P of a node on the ground surface";
  EXPECT_GT(a.ES[4], 0.0);
  EXPECT_DOUBLE_EQ(PYWORDS.XGS[1], 24.0) << "X distance from node 1 down to the ground";
  // A print flag other than 0 or 1 still sets the ground word.
  OPTIONS.IPYPRT = -1;
  PYWORDS.XGS[1] = 1e9;
  Arrays b;
  ASSERT_EQ(b.run(), 0);
  EXPECT_DOUBLE_EQ(PYWORDS.XGS[1], 24.0);
}

TEST(Pygen, TipAloneInTheLastLayerIsSkippedInTheAnalysisOnly) {
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({clay(0, 600), {1, 600, 1200, 0.04, 5, 0, 0, 0.5}});
  ASSERT_EQ(NODTAB.LFIRST[1][2], 6);
  ASSERT_EQ(NODTAB.LLAST[1][2], 6);
  Arrays a;
  ASSERT_EQ(a.run(), 0);
  EXPECT_EQ(a.ES[6], 99.0) << "analysis: the tip layer's criterion is not called";
  EXPECT_GT(a.ES[5], 0.0);
  OPTIONS.IPYPRT = 1;
  Arrays b;
  ASSERT_EQ(b.run(), 0);
  EXPECT_NE(b.ES[6], 99.0) << "p-y print flag set: the tip layer is evaluated";
}

TEST(Pygen, LookupFailureInOneLayerEndsEveryLaterCriterionAtItsFirstCheck) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRES, "res.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  pyreset(1);
  pyprop(24, 10, 48);
  pypile(1, 6, 0);
  pysoil({{1, 6, 120, 0.04, 5, 0, 0, 0.5},
          {1, 120, 240, 0.04, 5, 0, 0, 0.5},
          {13, 240, 360, 0.04, 5, 0, 0, 0.5},
          {14, 360, 1200, 0.04, 5, 0, 0, 0.5}});
  SOILCRV.NCRVW = 2; // the unit weights reach down to the bottom of layer 1 only
  Arrays a;
  EXPECT_EQ(a.run(), 22);
  stream_close(LUNRES);
  stream_close(LUNRUN);
  EXPECT_EQ(count(readtext("res.txt"), "**** WARNING ****"), 1) << "one warning, from layer 2";
  EXPECT_EQ(count(readtext("res.txt"), "UNIT WEIGHT"), 1);
  EXPECT_DOUBLE_EQ(PYWORDS.XGS[1], 6.0) << "XGS keeps the ground X after a failure";
  EXPECT_GT(a.ES[2], 0.0) << "layer 1 was evaluated";
}

TEST(Pygen, StatusOnEntryReturnsAtOnce) {
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({clay(0)});
  PYWORDS.XGS[1] = -5;
  Arrays a;
  EXPECT_EQ(a.run(1, 23), 23);
  EXPECT_EQ(a.ES[2], 99.0);
  EXPECT_EQ(PYWORDS.XGS[1], -5.0);
}

TEST(Pygen, CapPassKeepsTheUnfactoredCapReaction) {
  // ICAP = 1, head 12 in below the ground: node 1 (x = z = 12) gets the cap
  // curve with b = CAPWZ = 60 in PCAP (y50 = 1.5, so p(1.5) = 0.5 pu =
  // 479.4, without the group factor 0.5), and its springs from the section
  // width 24: p(1.5) = 272.47324486407666.
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, -12);
  pysoil({clay(-12)});
  OPTIONS.ICAP = 1;
  PILECAP.CAPWZ = 60;
  PILEDAT.RFP1[1] = 0.5;
  Arrays a(1.5);
  ASSERT_EQ(a.run(), 0);
  EXPECT_NEAR(PYWORDS.PCAP[1], 479.4000035718085, 1e-9);
  EXPECT_NEAR(a.P[1], -0.5 * 272.47324486407666, 1e-9);
  EXPECT_NEAR(a.ES[1], 0.5 * 272.47324486407666 / 1.5, 1e-9);
  OPTIONS.ICAP = 0;
  PYWORDS.PCAP[1] = -1;
  Arrays b(1.5);
  ASSERT_EQ(b.run(), 0);
  EXPECT_EQ(PYWORDS.PCAP[1], -1.0) << "no cap pass without the cap option";
  EXPECT_EQ(b.ES[1], a.ES[1]);
  // A cap of no width offers no resistance, and nothing infinite.
  OPTIONS.ICAP = 1;
  PILECAP.CAPWZ = 0;
  Arrays c(1.5);
  ASSERT_EQ(c.run(), 0);
  EXPECT_EQ(PYWORDS.PCAP[1], 0.0);
  PYSTATE.CPFLAG = 1;
  Arrays d(1.5);
  ASSERT_EQ(d.run(), 0);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(d.ES[k], 0.0) << k;
    EXPECT_EQ(d.P[k], 0.0) << k;
  }
}

TEST(Pygen, CapPassOfLargerIcapOnlyInThreeDimensionalAnalysis) {
  // The three-dimensional cap solver applies the passive load for every
  // ICAP >= 1, so its analysis records the cap curve's p for ICAP 2 as for
  // ICAP 1 (479.4 of the test above); a two-dimensional run, which applies
  // it only with ICAP 1, records nothing.
  struct Case {
    int ndim, icap;
    double pcap;
    const char* why;
  };
  const Case cases[] = {
      {3, 2, 479.4000035718085, "3-D, ICAP 2: the cap curve as with ICAP 1"},
      {3, 1, 479.4000035718085, "3-D, ICAP 1"},
      {2, 2, -1.0, "2-D, ICAP 2: no cap curve"},
      {2, 1, 479.4000035718085, "2-D, ICAP 1"},
  };
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, -12);
    pysoil({clay(-12)});
    OPTIONS.NDIM = c.ndim;
    OPTIONS.ICAP = c.icap;
    PILECAP.CAPWZ = 60;
    PYWORDS.PCAP[1] = -1;
    Arrays a(1.5);
    ASSERT_EQ(a.run(), 0) << c.why;
    EXPECT_NEAR(PYWORDS.PCAP[1], c.pcap, 1e-9) << c.why;
    EXPECT_NEAR(a.ES[1], 272.47324486407666 / 1.5, 1e-9) << c.why << ": node 1 keeps its section";
  }
  OPTIONS.NDIM = 3;
  OPTIONS.ICAP = 0;
}

TEST(Pygen, CapFlagGivesEveryNodeTheCapWidth) {
  // The invariant: with CPFLAG set the springs equal those of a pile whose
  // section is as wide as the cap.
  auto springs = [](double b, int flag) {
    pyreset(1);
    pyprop(b, 5, 120);
    pypile(1, 0, 0);
    pysoil({clay(0)});
    PILECAP.CAPWZ = 60;
    PYSTATE.CPFLAG = flag;
    Arrays a(0.8);
    EXPECT_EQ(a.run(), 0);
    return std::vector<double>(a.ES + 1, a.ES + 7);
  };
  EXPECT_EQ(springs(24, 1), springs(60, 0));
  EXPECT_NE(springs(24, 0), springs(60, 0));
}

TEST(Pygen, MultipliersOnModulusAndReaction) {
  // p(y) of the anchor node at y = 1.5 is 526.0541428039256. A P-FACTOR of
  // 0.5 and Y-FACTOR of 2 (TABLE J1 or group factors) give ES = 0.25 p / y
  // and P = -0.5 p.
  const double p = 526.0541428039256, y = 1.5;
  struct Case {
    double pf, yf, rfp, rfy, es, pp;
    const char* why;
  } cases[] = {
      {0.5, 2, 1, 1, 0.25 * p / y, 0.5 * p, "TABLE J1 factors"},
      {1, 1, 0.5, 2, 0.25 * p / y, 0.5 * p, "group reduction factors"},
      {0.5, 2, 0.5, 2, 0.0625 * p / y, 0.25 * p, "both"},
      {1, 0, 1, 1, 0.0, p, "a Y-FACTOR of 0: no infinite modulus"},
      {1, 1, 1, -1, 0.0, p, "a negative group y-multiplier: no negative modulus"},
  };
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({clay(0)});
    OPTIONS.IRFDEP = 1;
    PILEDAT.RFLSET[1] = 1;
    RFLTAB.NRFSET = 1;
    RFLTAB.RFSNPT[1] = 2;
    RFLTAB.RFDEP[1][1] = 0, RFLTAB.RFPF[1][1] = c.pf, RFLTAB.RFYF[1][1] = c.yf;
    RFLTAB.RFDEP[1][2] = 1200, RFLTAB.RFPF[1][2] = c.pf, RFLTAB.RFYF[1][2] = c.yf;
    PILEDAT.RFP1[1] = c.rfp;
    PILEDAT.RFY1[1] = c.rfy;
    Arrays a(y);
    ASSERT_EQ(a.run(), 0) << c.why;
    EXPECT_NEAR(a.ES[2], c.es, 1e-9) << c.why;
    EXPECT_NEAR(a.P[2], -c.pp, 1e-9) << c.why;
    EXPECT_TRUE(std::isfinite(a.ES[2])) << c.why;
  }
}

TEST(Pygen, SoilMovementSetsTheDeflectionAndTheSign) {
  // Movement (0.3, 0.4): s = 0.5. Y = 2 gives y = 1.5 and a reaction
  // against the pile (P < 0); Y = 0.2 gives y = 0.3 and P > 0 (the soil
  // pushes the pile). ESM = ES s.
  struct Case {
    double Y, y, p, sign;
    const char* why;
  } cases[] = {
      {2.0, 1.5, 526.0541428039256, -1, "pile ahead of the soil"},
      {0.2, 0.3, 307.6383240451857, 1, "soil ahead of the pile"},
      {0.5, 1e-300, 0, 1, "pile moving with the soil: Y = s, P >= 0"},
  };
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({clay(0)});
    SMVDAT.NSMV = 1;
    Arrays a(c.Y);
    for (int k = 1; k <= 6; ++k)
      a.SMY[k] = 0.3, a.SMZ[k] = 0.4;
    ASSERT_EQ(a.run(), 0) << c.why;
    EXPECT_NEAR(a.P[2], c.sign * c.p, 1e-9) << c.why;
    if (c.p > 0) {
      EXPECT_NEAR(a.ES[2], c.p / c.y, 1e-9) << c.why;
    }
    EXPECT_DOUBLE_EQ(a.ESM[2], a.ES[2] * 0.5) << c.why;
  }
}

namespace {

// Head buried 24 in below the ground (X 24, ground X 0), nodes every 24 in;
// layer 1 soft clay (c 5) down to X 96, layer 2 code 13 (c 10, J 0.25).
void twolayers(int istat) {
  pyreset(1);
  pyprop(24, 10, 24);
  pypile(1, 24, -24);
  pysoil({{1, 0, 96, 0.04, 5, 0, 0, 0.5}, {13, 96, 1200, 0.04, 10, 0, 0, 0.25}});
  RUNCTL.ISTAT = istat;
}

// By hand: pu(x) = (3 + 0.008 x + x / 48) 120 in layer 1; PUINT(1) =
// -0.5 pu(24) GROUND + 24 (pu(24) + pu(48) + pu(72)); the code-13 closed
// form gives EQDTOP(2) from it; PUINT(2) sums 24 pu over layer 2's nodes
// after its first.
constexpr double PUINT1 = 43194.24000000001;
constexpr double EQDTOP2 = 49.748577233837054;
constexpr double PUINT2 = 213140.16243821158;
constexpr double EQDTOP2CYC = 37.403764109151034; // the same, cyclic

} // namespace

TEST(Pygen, ResistanceIntegralAndEquivalentDepthOfTwoLayers) {
  twolayers(1);
  Arrays a;
  ASSERT_EQ(a.run(), 0);
  EXPECT_NEAR(PYWORDS.PUINT[1][1], PUINT1, 1e-7);
  EXPECT_NEAR(PYWORDS.EQDTOP[1][2], EQDTOP2, 1e-9);
  EXPECT_NEAR(PYWORDS.PUINT[1][2], PUINT2, 1e-6);
  // A later cyclic analysis keeps the equivalent depth of the first.
  RUNCTL.ISTAT = 0;
  Arrays b;
  ASSERT_EQ(b.run(), 0);
  EXPECT_NEAR(PYWORDS.EQDTOP[1][2], EQDTOP2, 1e-9);
  EXPECT_NEAR(PYWORDS.PUINT[1][1], 0.7200000286102295 * PUINT1, 1e-7);
}

TEST(Pygen, EveryRunStartsWithoutTheEquivalentDepthsOfTheLast) {
  TempDir tmp;
  twolayers(1);
  Arrays a;
  ASSERT_EQ(a.run(), 0);
  ASSERT_NEAR(PYWORDS.EQDTOP[1][2], EQDTOP2, 1e-9);
  PYWORDS.PCAP[1] = 5;
  // A second run in the same process.
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  ITARNO(12);
  EXPECT_EQ(PYWORDS.EQDTOP[1][2], 0.0);
  EXPECT_EQ(PYWORDS.PUINT[1][1], 0.0);
  EXPECT_EQ(PYWORDS.PCAP[1], 0.0);
  twolayers(0);
  Arrays b;
  ASSERT_EQ(b.run(), 0);
  EXPECT_NEAR(PYWORDS.EQDTOP[1][2], EQDTOP2CYC, 1e-9) << "settled afresh, cyclic";
}

TEST(Pygen, ReferencesOutsideTheirRangeAreRefused) {
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({clay(0)});
  Arrays a;
  PROPTAB.NINC[1] = 101;
  EXPECT_EQ(a.run(), IRS_RANGE) << "more increments than node slots";
  PROPTAB.NINC[1] = 5;
  PILEDAT.PILPROP[1] = 0;
  EXPECT_EQ(a.run(), IRS_RANGE) << "no property";
  int status = 0;
  PYGEN(1, status, 0, 0, a.Y, a.ES, a.SMY, a.SMZ, a.ESM, a.P);
  EXPECT_EQ(status, IRS_RANGE) << "pile 0";
}

namespace {

// 300 piles with their own heads, ground levels and deflections over three
// layers, cyclic loading (equivalent depths and integrals per pile); the
// serial springs and equivalent depths, the arrays and the depths that
// `parallel` gives.
constexpr int NPMANY = 300;

void manypiles(std::vector<Arrays>& serial, std::vector<Arrays>& par) {
  pyreset(1);
  pyprop(24, 20, 30);
  RUNCTL.ISTAT = 0;
  for (int i = 1; i <= NPMANY; ++i)
    pypile(i, -20.0 + (i % 7) * 5, 10.0 - (i % 5) * 6);
  pysoil({{1, -40, 150, 0.04, 4, 0, 0, 0.5},
          {13, 150, 330, 0.05, 8, 0, 0, 0.3},
          {14, 330, 2000, 0.05, 12, 0, 0, 0.4}},
         NPMANY);
  serial.assign(NPMANY + 1, Arrays());
  par.assign(NPMANY + 1, Arrays());
  for (int i = 1; i <= NPMANY; ++i)
    for (int k = 0; k < 110; ++k)
      serial[i].Y[k] = par[i].Y[k] = 0.01 * ((i * 13 + k * 7) % 40) - 0.1;
}

std::vector<double> eqdtops() {
  return std::vector<double>(&PYWORDS.EQDTOP[1][0], &PYWORDS.EQDTOP[NPMANY][MXLAY] + 1);
}

void samesprings(const std::vector<Arrays>& serial, const std::vector<Arrays>& par) {
  for (int i = 1; i <= NPMANY; ++i)
    for (int k = 1; k <= 21; ++k) {
      ASSERT_EQ(par[i].ES[k], serial[i].ES[k]) << i << " " << k;
      ASSERT_EQ(par[i].P[k], serial[i].P[k]) << i << " " << k;
    }
}

} // namespace

TEST(Pygen, ManyPilesOnSeveralThreadsEqualTheSerialResult) {
  std::vector<Arrays> serial, par;
  manypiles(serial, par);
  for (int i = 1; i <= NPMANY; ++i)
    ASSERT_EQ(serial[i].run(i), 0);
  const std::vector<double> eqs = eqdtops();
  std::memset(&PYWORDS, 0, sizeof PYWORDS);
  int status = 0;
#pragma omp parallel for schedule(static) num_threads(4)
  for (int i = 1; i <= NPMANY; ++i)
    PYGEN(1, status, i, i, par[i].Y, par[i].ES, par[i].SMY, par[i].SMZ, par[i].ESM, par[i].P);
  ASSERT_EQ(status, 0);
  samesprings(serial, par);
  EXPECT_EQ(eqdtops(), eqs);
}

TEST(Pygen, ManyPilesOnPlainThreads) {
  // The same on threads whose start and join a race detector follows (the
  // OpenMP run-time's own barriers are invisible to it).
  std::vector<Arrays> serial, par;
  manypiles(serial, par);
  for (int i = 1; i <= NPMANY; ++i)
    ASSERT_EQ(serial[i].run(i), 0);
  const std::vector<double> eqs = eqdtops();
  std::memset(&PYWORDS, 0, sizeof PYWORDS);
  int status = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 1 + t; i <= NPMANY; i += 4)
        PYGEN(1, status, i, i, par[i].Y, par[i].ES, par[i].SMY, par[i].SMZ, par[i].ESM, par[i].P);
    });
  for (std::thread& th : threads)
    th.join();
  ASSERT_EQ(status, 0);
  samesprings(serial, par);
  EXPECT_EQ(eqdtops(), eqs);
}
