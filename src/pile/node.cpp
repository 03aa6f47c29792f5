// NODE and NODE2D: the nodes of one pile, spaced one increment h along the
// axis from the head (h cos(SLOPE) vertically when depths are adjusted for
// batter piles), and the first and last node of the pile in every layer.
#include "pile/node.h"

#include "records/input.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A word that every pile's call stores with the same value. The echo has
// already stored it, so the store happens only when the value differs;
// both sides are relaxed atomics, so concurrent calls never race.
void storeshared(double& word, double v) {
  std::atomic_ref<double> w(word);
  if (w.load(std::memory_order_relaxed) != v) w.store(v, std::memory_order_relaxed);
}

void nodes(int p, double x0, int code, int& status) {
  NodtabRec& t = NODTAB;
  const SoillayRec& s = SOILLAY;
  const int m = PILEDAT.PILPROP[p];
  const int n = PROPTAB.NINC[m];
  const int nlay = s.NLAY;
  for (int l = 1; l <= nlay; ++l) {
    t.LFIRST[p][l] = 0;
    t.LLAST[p][l] = 0;
  }
  const double h = PROPTAB.PLEN[m] / n;
  storeshared(PROPTAB.INCLEN[m], h);
  const double hv = OPTIONS.IBATDP == 1 ? h * std::cos(PILEDAT.SLOPE[p]) : h;
  double* depth = t.NDEPTH[p];
  double* dist = t.NDIST[p];
  depth[1] = x0;
  dist[1] = x0;

  if (OPTIONS.IPYUSR == 1 && PILEDAT.PYCRV[p] > 0) {
    for (int k = 2; k <= n + 1; ++k) {
      depth[k] = depth[k - 1] + hv;
      dist[k] = dist[k - 1] + h;
    }
    return;
  }
  if (!layer_nodes(p, n, h, hv)) node_too_long(PROPTAB.PLEN[m], code, status);
}

} // namespace

bool layer_nodes(int p, int n, double h, double hv) {
  NodtabRec& t = NODTAB;
  const SoillayRec& s = SOILLAY;
  const int nlay = s.NLAY;
  // The lateral springs come from the layers: without layers every node
  // lies below the deepest one.
  if (nlay < 1) return false;
  double* depth = t.NDEPTH[p];
  double* dist = t.NDIST[p];
  const double xbot = s.LBOT[nlay];
  storeshared(SOILLAY.LTOP[nlay + 1], xbot);
  int* first = t.LFIRST[p];
  int* last = t.LLAST[p];
  int l = 1;
  for (int k = 1; k <= n + 1; ++k) {
    if (k >= 2) {
      dist[k] = dist[k - 1] + h;
      depth[k] = depth[k - 1] + hv;
      if (depth[k] > xbot) {
        // The depths are sums of k - 1 rounded steps: a tip that lies at the
        // deepest bottom may come out a few units in the last place below
        // it (80 ft in 50 steps of 19.2 in sums to 960.0000000000009 in).
        // Such a node is the bottom itself; anything farther leaves the soil.
        const double slack = k * std::numeric_limits<double>::epsilon() *
                             std::max(std::fabs(xbot), std::fabs(depth[k]));
        if (depth[k] - xbot > slack) {
          first[l] = k - 1;
          return false;
        }
        depth[k] = xbot;
      }
    }
    // One layer at most per node: a layer thinner than the node spacing
    // takes the next node, and the layers after it follow one node later.
    if (l <= nlay && s.LTOP[l] <= depth[k]) {
      first[l] = k;
      ++l;
    }
  }
  first[l] = n + 1;
  for (int j = 1; j <= nlay; ++j)
    last[j] = first[j + 1] - 1;
  for (int j = 1; j <= nlay; ++j)
    if (s.LBOT[j] >= depth[n + 1]) last[j] = n + 1;
  last[nlay] = n + 1;
  return true;
}

void node_too_long(double length, int code, int& status) {
  thread_local std::string block;
  block.clear();
  format_layout(block,
                "(/,/,/,5X,'**** FATAL ERROR ****',/,5X,'THE PILE LENGTH, ',E10.2,'(',A3,')',"
                "', EXTENDS BELOW THE',/,5X,'BOTTOM OF THE DEEPEST LAYER.')",
                {length, caption_text(UCAPS.ULEN3)});
  stream_write(LUNRES, block);
  stream_write(LUNRUN, block);
  std::atomic_ref<int>(status).store(code, std::memory_order_relaxed);
}

void NODE(int pile, int& status) {
  nodes(pile, PILEDAT.CORX[pile], 3, status);
}

void NODE2D(int pile, int& status) {
  nodes(pile, PILEDAT.XHEAD[pile], 13, status);
}
