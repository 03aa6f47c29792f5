// The node values that the p-y generation keeps over the passes of a solve:
// PYGEN handed a cache gives, in its first call and in every later call
// with new deflections, the springs, reactions, equivalent depths and
// resistance integrals of a call that works every node out afresh, bit for
// bit, for every criterion, both loadings, the cap pass and soil movement.
#include "soil/pymodel.h"

#include "records/capacity.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/pycache.h"
#include "soil/pygen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int NP = 12;

struct Arrays {
  double Y[110], ES[110], SMY[110], SMZ[110], ESM[110], P[110];
};

// A layer of every criterion (the profile of the threads test), piles with
// their own heads and ground levels.
void model(int istat, int icap, int nsmv) {
  pyreset(1);
  pyprop(24, 20, 36);
  RUNCTL.ISTAT = istat;
  RUNCTL.NCYCL = 5;
  OPTIONS.ICAP = icap;
  SMVDAT.NSMV = nsmv;
  for (int i = 1; i <= NP; ++i)
    pypile(i, -20.0 + (i % 7) * 5, 10.0 - (i % 5) * 6);
  pysoil({{4, -40, 60, 0.06, 0, 0, 0, 0, 34},
          {8, 60, 120, 0.065, 0, 0, 0, 0, 36},
          {2, 120, 180, 0.04, 8, 0, 0, 0},
          {3, 180, 240, 0.045, 12, 0, 0, 0},
          {10, 240, 300, 0.045, 15, 0, 0, 0},
          {7, 300, 360, 0.06, 2, 0, 0, 0, 32},
          {12, 360, 420, 0.07, 0, 200, 0, 0},
          {1, 420, 480, 0.04, 6, 0, 0, 0.5},
          {9, 480, 540, 0.08, 800, 0, 0.0005, 40, 0, 2e5},
          {6, 540, 600, 0.08, 300, 0, 0, 0},
          {11, 600, 2000, 0.065, 0, 0, 0, 0}},
         NP);
}

// Deflections of call c of pile i, and the soil movement when it is on.
void deflect(Arrays& a, int i, int c) {
  for (int k = 0; k < 110; ++k) {
    a.Y[k] = 0.01 * ((i * 13 + k * 7 + c * 5) % 40) - 0.1 + 1e-3 * c;
    a.SMY[k] = SMVDAT.NSMV > 0 ? 0.002 * ((k + i) % 5) : 0.0;
    a.SMZ[k] = SMVDAT.NSMV > 0 ? -0.001 * ((k + c) % 3) : 0.0;
    a.ES[k] = a.ESM[k] = a.P[k] = -7.0; // what no call writes stays
  }
}

struct Outcome {
  std::vector<Arrays> calls;
  std::vector<double> eq, pu;
  double pcap;
};

// Four calls on pile i, with one cache for all of them or none.
Outcome run(int i, bool cached) {
  static PyCache cache;
  clear_py_cache(cache);
  Outcome o;
  int status = 0;
  for (int c = 0; c < 4; ++c) {
    Arrays a;
    deflect(a, i, c);
    PYGEN(1, status, i, i, a.Y, a.ES, a.SMY, a.SMZ, a.ESM, a.P, cached ? &cache : nullptr);
    o.calls.push_back(a);
  }
  EXPECT_EQ(status, 0);
  o.eq.assign(PYWORDS.EQDTOP[i], PYWORDS.EQDTOP[i] + MXLAY + 1);
  o.pu.assign(PYWORDS.PUINT[i], PYWORDS.PUINT[i] + MXLAY + 1);
  o.pcap = PYWORDS.PCAP[i];
  return o;
}

} // namespace

TEST(PyCache, KeptNodeValuesGiveTheDoublesOfTheLookups) {
  struct Case {
    int istat, icap, nsmv;
    const char* why;
  };
  const Case cases[] = {
      {1, 0, 0, "static loading, node pass only"},
      {0, 0, 0, "cyclic loading: the cycle words and the degraded curves"},
      {1, 1, 0, "the cap pass keeps node 1 apart from the node pass"},
      {1, 0, 1, "soil movement is not kept: it follows the load factor"},
  };
  for (const Case& c : cases) {
    for (int i = 1; i <= NP; ++i) {
      model(c.istat, c.icap, c.nsmv);
      const Outcome fresh = run(i, false);
      model(c.istat, c.icap, c.nsmv);
      const Outcome kept = run(i, true);
      for (int call = 0; call < 4; ++call)
        for (int k = 0; k < 110; ++k) {
          ASSERT_EQ(kept.calls[call].ES[k], fresh.calls[call].ES[k])
              << c.why << ", pile " << i << ", call " << call << ", node " << k;
          ASSERT_EQ(kept.calls[call].P[k], fresh.calls[call].P[k])
              << c.why << ", pile " << i << ", call " << call << ", node " << k;
          ASSERT_EQ(kept.calls[call].ESM[k], fresh.calls[call].ESM[k])
              << c.why << ", pile " << i << ", call " << call << ", node " << k;
        }
      EXPECT_EQ(kept.eq, fresh.eq) << c.why << ", pile " << i;
      EXPECT_EQ(kept.pu, fresh.pu) << c.why << ", pile " << i;
      EXPECT_EQ(kept.pcap, fresh.pcap) << c.why << ", pile " << i;
    }
  }
}
