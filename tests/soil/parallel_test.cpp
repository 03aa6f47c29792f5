// The lookups and the node generators inside an OpenMP loop over many
// piles, as the pile-cap solvers run them: every value, node table and
// status equals the serial run's, and the warning and fatal blocks of the
// threads reach the output results file whole.
#include "pile/node.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pywords.h"
#include "records/soil.h"
#include "soil/soil_support.h"
#include "soil/soillook.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int NP = 600;      // piles
constexpr int NQ = 13;       // values per node
constexpr double DEEP = 700; // below the profile

void model() {
  OPTIONS.IUNITS = 1;
  OPTIONS.IBATDP = 1;
  OPTIONS.IPYUSR = 0;
  OPTIONS.IPYPRT = 0;
  CONST.EPS6 = 1e-6;
  CONST.PI = 3.141592653589793;
  UNITCAP(1, 0);
  soilpoints({0, 100, 100, 300, 300, 600});
  SoilcrvRec& s = SOILCRV;
  curve(s.CRVGAM, {0.03, 0.04, 0.05, 0.06, 0.07, 0.07});
  curve(s.CRVC, {2, 4, 0, 0, 10, 14});
  curve(s.CRVPHI, {0, 0, 0.5, 0.6, 0, 0});
  curve(s.CRVK, {0, 0, 60, 90, 500, 0});
  curve(s.CRVE50, {0.02, 0.01, 0, 0, 0.005, 0.004});
  curve(s.CRVFMX, {1, 2, 3, 4, 5, 6});
  curve(s.CRVQMX, {10, 20, 30, 40, 50, 60});
  curve(s.CRVJ, {0.5, 0.5, 0, 0, 0.25, 0.25});
  curve(s.CRVER, {0, 0, 0, 0, 1000, 2000});
  // Properties 1..3 fit in the profile from any head used below; property
  // 4 reaches below it.
  const double len[5] = {0, 240, 300, 410, 700};
  const int ninc[5] = {0, 24, 50, 100, 35};
  for (int m = 1; m <= 4; ++m) {
    PROPTAB.PLEN[m] = len[m];
    PROPTAB.NINC[m] = ninc[m];
    PROPTAB.NSECT[m] = 1;
    PSECT.SECFROM[m][1] = 0;
    PSECT.SECTO[m][1] = len[m];
    PSECT.SECD1[m][1] = 10 + m;
    PSECT.SECD2[m][1] = 12 + m;
    PSECT.SECFROM[m][2] = 1.2000000476837158 * len[m];
  }
  PILEDAT.NPILE = NP;
  for (int p = 1; p <= NP; ++p) {
    PILEDAT.PILPROP[p] = p % 50 == 0 ? 4 : 1 + p % 3;
    PILEDAT.CORX[p] = -10 + p % 17;
    PILEDAT.XHEAD[p] = PILEDAT.CORX[p];
    PILEDAT.SLOPE[p] = 0.01 * (p % 5);
    PILEDAT.PYCRV[p] = 0;
    PYWORDS.XGS[p] = PILEDAT.CORX[p] + 3;
  }
}

// One pile as a pile-cap solver's loop body would run it.
void onepile(int p, std::vector<double>& val, std::vector<int>& stat, int& shared) {
  int st = 0;
  if (p % 2 == 0)
    NODE(p, st);
  else
    NODE2D(p, st);
  if (st != 0) std::atomic_ref<int>(shared).store(st, std::memory_order_relaxed);
  const int m = PILEDAT.PILPROP[p];
  double* v = &val[static_cast<std::size_t>(p) * MXNDSLT * NQ];
  if (st == 0) {
    for (int k = 1; k <= PROPTAB.NINC[m] + 1; ++k) {
      const double x = NODTAB.NDEPTH[p][k];
      double* q = v + k * NQ;
      q[0] = SOILK(x);
      q[1] = SOILC(x, st);
      q[2] = SOILGAVG(x, st);
      q[3] = SOILCAVG(x, st);
      q[4] = SOILPHI(x, st);
      q[5] = SOILFMX(x, st);
      q[6] = SOILQMX(x, st);
      q[7] = SOILBPHI(x, st);
      q[8] = SOILKDEF(x);
      q[9] = SOILE50(x) + SOILJ(x) + SOILER(x);
      q[10] = ASCOEF(p, m, x);
      q[11] = ACCOEF(p, m, x);
      q[12] = HYPOT(x, q[0]);
    }
  }
  if (p % 7 == 0) v[0] = SOILC(DEEP, st);
  if (p % 11 == 0) v[1] = SOILFMX(DEEP, st);
  stat[p] = st;
}

struct PileRun {
  std::vector<double> val;
  std::vector<int> stat;
  std::vector<double> depth, dist;
  std::vector<int> first, last;
  int shared = 0;
  std::string results, runtime;
};

// The loop over piles: serial, parallel, or parallel with each pile's
// report text captured and written in pile order after the loop.
enum Mode { SERIAL, PARALLEL, CAPTURED };

PileRun run(Mode mode) {
  SoilFiles files;
  model();
  PileRun r;
  r.val.assign(static_cast<std::size_t>(NP + 1) * MXNDSLT * NQ, 0.0);
  r.stat.assign(NP + 1, -1);
  if (mode == PARALLEL) {
#pragma omp parallel for schedule(static) num_threads(4)
    for (int p = 1; p <= NP; ++p)
      onepile(p, r.val, r.stat, r.shared);
  } else if (mode == CAPTURED) {
#pragma omp parallel for schedule(static) num_threads(4)
    for (int p = 1; p <= NP; ++p) {
      begin_pile_output(p);
      onepile(p, r.val, r.stat, r.shared);
      end_pile_output();
    }
    flush_pile_output(1, NP);
  } else {
    for (int p = 1; p <= NP; ++p)
      onepile(p, r.val, r.stat, r.shared);
  }
  for (int p = 1; p <= NP; ++p) {
    r.depth.insert(r.depth.end(), NODTAB.NDEPTH[p], NODTAB.NDEPTH[p] + MXNDSLT);
    r.dist.insert(r.dist.end(), NODTAB.NDIST[p], NODTAB.NDIST[p] + MXNDSLT);
    r.first.insert(r.first.end(), NODTAB.LFIRST[p], NODTAB.LFIRST[p] + MXLNSLT);
    r.last.insert(r.last.end(), NODTAB.LLAST[p], NODTAB.LLAST[p] + MXLNSLT);
  }
  r.results = files.results();
  r.runtime = files.runtime();
  return r;
}

// Cuts a results file into its records: the warning and fatal blocks and
// the free-format line of SOILFMX, each of which must appear whole.
std::map<std::string, int> records(const std::string& text, const std::vector<std::string>& known) {
  std::map<std::string, int> count;
  std::size_t at = 0;
  while (at < text.size()) {
    bool found = false;
    for (const std::string& k : known) {
      if (text.compare(at, k.size(), k) == 0) {
        ++count[k];
        at += k.size();
        found = true;
        break;
      }
    }
    if (!found) {
      ADD_FAILURE() << "a broken record at offset " << at << ": " << text.substr(at, 80);
      break;
    }
  }
  return count;
}

} // namespace

TEST(SoilParallel, LookupsAndNodesMatchTheSerialRun) {
  const PileRun serial = run(SERIAL);
  const PileRun par = run(PARALLEL);
  EXPECT_TRUE(serial.val == par.val) << "lookup values differ";
  EXPECT_EQ(serial.stat, par.stat);
  EXPECT_TRUE(serial.depth == par.depth);
  EXPECT_TRUE(serial.dist == par.dist);
  EXPECT_EQ(serial.first, par.first);
  EXPECT_EQ(serial.last, par.last);
  EXPECT_EQ(par.shared, 3) << "only the node generators of the long piles stored a code";
  EXPECT_EQ(PROPTAB.INCLEN[2], 6) << "300 / 50, stored by every thread";
  EXPECT_EQ(SOILLAY.LTOP[4], 600);

  // Each pile's own word holds the last code stored for it: the node
  // generator's 3 for property 4, then 23 from the strength curve and 25
  // from the side-friction curve where those were called beyond the profile.
  int n3 = 0;
  for (int p = 1; p <= NP; ++p) {
    int want = p % 50 == 0 ? 3 : 0;
    if (p % 7 == 0) want = 23;
    if (p % 11 == 0) want = 25;
    EXPECT_EQ(par.stat[p], want) << "pile " << p;
    n3 += p % 50 == 0;
  }

  const std::string w = "\n" + std::string(29, ' ') + "**** WARNING ****\n";
  const std::vector<std::string> known = {
      w + "     THE VALUE OF X =  0.7E+03 IS BEYOND THE EXTENT OF\n     THE INPUT STRENGTH CURVE\n",
      " 700.0 6 600.0\n",
      w + "     THE VALUE OF X = 0.70E+03 IS BEYOND THE EXTENT OF\n     THE INPUT MAX. LOAD "
          "TRANSFER\n",
      "\n\n\n     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.70E+03( IN), EXTENDS BELOW "
      "THE\n     BOTTOM OF THE DEEPEST LAYER.\n",
  };
  const auto cs = records(serial.results, known);
  const auto cp = records(par.results, known);
  EXPECT_EQ(cs, cp);
  EXPECT_EQ(cp.at(known[3]), n3);
  EXPECT_EQ(cp.at(known[1]), NP / 11);
  EXPECT_EQ(cp.at(known[2]), NP / 11);
  EXPECT_EQ(cp.at(known[0]), NP / 7);
}

TEST(SoilParallel, CapturedPileTextIsTheSerialText) {
  const PileRun serial = run(SERIAL);
  const PileRun cap = run(CAPTURED);
  EXPECT_TRUE(serial.val == cap.val);
  EXPECT_EQ(serial.stat, cap.stat);
  EXPECT_EQ(cap.results, serial.results) << "the free-format line stays with its warning";
  EXPECT_EQ(cap.runtime, serial.runtime);
}
