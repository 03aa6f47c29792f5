// Data checks of the flexible cap's model file with their diagnoses: the
// control values (CHECK1) and the mesh and restraints (CHECK2), the front
// capacity of the frontal solver, and the post-disaster listing of the
// records that follow a failed check. Called by SLABIN.
#include "flexcap/check.h"

#include "flexcap/slabfail.h"
#include "flexcap/slabrec.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Bound on |x| + |y| below which an unused node counts as lying at the origin in code 19.
constexpr double TINY = 1.0000000031710769e-30; // 1e-30 as a float

bool outside(int v, int lo, int hi) {
  return v < lo || v > hi;
}

// The listing runs first because it reads on from the model file's current position; only then is
// the failure stored in status.
void stop_with_listing(int& status, const char* which) {
  post_disaster_listing();
  slab_stop(status, IRS_SLAB, std::string("THE CAP MODEL FAILS ") + which);
}

// Code 13: pairs of nodes at exactly the same place.
int coincident_pairs() {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  std::vector<int> order(static_cast<std::size_t>(c.NPOIN));
  for (int n = 1; n <= c.NPOIN; ++n)
    order[static_cast<std::size_t>(n - 1)] = n;
  auto xy = [&](int n) {
    return std::pair<double, double>(w.XYNOD[at2(1, n, 2)], w.XYNOD[at2(2, n, 2)]);
  };
  // Sorting node numbers by (x, y) puts equal positions side by side, so one pass over the runs
  // replaces comparing every node with every other. The comparison is exact, without a tolerance.
  std::sort(order.begin(), order.end(), [&](int a, int b) { return xy(a) < xy(b); });
  int pairs = 0;
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i + 1;
    while (j < order.size() && xy(order[j]) == xy(order[i]))
      ++j;
    // A run of m nodes at one place holds m(m - 1)/2 pairs: three nodes count 3, a lone node 0.
    // The product is formed in 64 bits so that it cannot overflow before the halving.
    const long long m = static_cast<long long>(j - i);
    pairs += static_cast<int>(m * (m - 1) / 2);
    i = j;
  }
  return pairs;
}

} // namespace

void post_disaster_listing() {
  write_formatted(SLABFILES.LIST, "(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)");
  std::string_view line;
  while (stream_read(SLABFILES.MODEL, line) == 0) {
    std::string card(80, ' ');
    // A shorter line keeps its trailing blanks and a longer one is cut at 80, so the card is
    // always 80 characters.
    card.replace(0, std::min<std::size_t>(line.size(), 80), line.substr(0, 80));
    write_formatted(SLABFILES.LIST, "(5X,A80)", {card});
  }
}

void CHECK1(int& status) {
  SlabCtl& c = SLABCTL;
  // CHECK2 adds to most of its counters without clearing them, so it depends on this reset.
  for (int& n : c.IERCNT)
    n = 0;
  // Upper bound on the nodes that the elements can use, when no node is shared: 10 elements of 8
  // nodes allow 80. The product is taken in 64 bits because unchecked input could overflow an int.
  const long long most = static_cast<long long>(c.NELEM) * c.NNODE;
  // Slot 0 is a filler so that the index equals the error code. All conditions are evaluated
  // before any is reported, so one run shows every bad control value.
  const bool holds[13] = {false,
                          c.NPOIN <= 0,
                          c.NPOIN > most,
                          c.NVFIX < 0 || c.NVFIX > c.NPOIN,
                          c.NCASE <= 0,
                          outside(c.NTYPE, 0, 2),
                          outside(c.NNODE, 3, 9),
                          outside(c.NDOFN, 2, 6),
                          c.NMATS <= 0 || c.NMATS > c.NELEM,
                          outside(c.NPROP, 3, 5),
                          outside(c.NGAUS, 1, 3),
                          outside(c.NDIME, 1, 3),
                          outside(c.NSTRE, 2, 8)};
  bool any = false;
  for (int code = 1; code <= 12; ++code) {
    if (!holds[code]) continue;
    c.IERCNT[code] = 1;
    any = true;
    write_formatted(SLABFILES.LOG, "(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)", {code});
    write_formatted(SLABFILES.LIST, "(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)", {code});
  }
  if (any) stop_with_listing(status, "CHECK1");
}

void CHECK2(int& status) {
  SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  int* cnt = c.IERCNT;
  cnt[13] = coincident_pairs();
  for (int e = 1; e <= c.NELEM; ++e)
    if (outside(w.ELMAT[e], 1, c.NMATS)) ++cnt[14];
  for (int e = 1; e <= c.NELEM; ++e)
    for (int k = 1; k <= c.NNODE; ++k) {
      const int n = w.ELNOD[at2(k, e, c.NNODE)];
      if (n == 0) ++cnt[15];
      // Zero is left to code 15, so an empty slot is not counted twice.
      if (n < 0 || n > c.NPOIN) ++cnt[16];
    }

  // Each node's first and last element, and its repetitions within one
  // element; the front grows by NDOFN at a node's first element and shrinks
  // by NDOFN after its last one.
  std::vector<int> first(static_cast<std::size_t>(c.NPOIN) + 1, 0);
  std::vector<int> last(static_cast<std::size_t>(c.NPOIN) + 1, 0);
  for (int e = 1; e <= c.NELEM; ++e)
    for (int k = 1; k <= c.NNODE; ++k) {
      const int n = w.ELNOD[at2(k, e, c.NNODE)];
      // Numbers out of range are already counted above and would index outside first and last.
      if (outside(n, 1, c.NPOIN)) continue;
      // Each slot that repeats an earlier one counts once: a node in three slots of an element
      // adds 2.
      for (int j = 1; j < k; ++j)
        if (w.ELNOD[at2(j, e, c.NNODE)] == n) {
          ++cnt[17];
          break;
        }
      if (first[static_cast<std::size_t>(n)] == 0) first[static_cast<std::size_t>(n)] = e;
      last[static_cast<std::size_t>(n)] = e;
    }
  // Holds changes of the front, not its size. With NDOFN 5, a node used from element 2 to element
  // 4 adds 5 at 2 and takes 5 off at 5.
  std::vector<long long> grow(static_cast<std::size_t>(c.NELEM) + 2, 0);
  for (int n = 1; n <= c.NPOIN; ++n) {
    const int f = first[static_cast<std::size_t>(n)];
    if (f == 0) {
      write_formatted(SLABFILES.LIST, "(/,' CHECK WHY NODE',I4,' NEVER APPEARS')", {n});
      ++cnt[18];
      if (std::fabs(w.XYNOD[at2(1, n, 2)]) + std::fabs(w.XYNOD[at2(2, n, 2)]) > TINY) ++cnt[19];
      for (int r = 1; r <= c.NVFIX; ++r)
        if (w.FIXNOD[r] == n) ++cnt[20];
      continue;
    }
    grow[static_cast<std::size_t>(f)] += c.NDOFN;
    const int l = last[static_cast<std::size_t>(n)];
    if (l < c.NELEM) grow[static_cast<std::size_t>(l + 1)] -= c.NDOFN;
  }
  long long front = 0, kfron = 0;
  for (int e = 1; e <= c.NELEM; ++e) {
    // The running sum gives the front with all of element e entered and nothing yet eliminated,
    // the order in which FRNTSLV works.
    front += grow[static_cast<std::size_t>(e)];
    kfron = std::max(kfron, front);
  }
  write_formatted(SLABFILES.LIST, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)", {kfron});
  c.MFRONT = 60;
  // A largest front of 75 gives MFRONT 76. The limit keeps the value within an int, so code 21 can
  // arise only for a front beyond that range.
  if (kfron > 60) c.MFRONT = static_cast<int>(std::min<long long>(kfron + 1, 2147483647));
  if (kfron > c.MFRONT) ++cnt[21];

  std::map<int, int> named; // restraint records so far per node
  for (int r = 1; r <= c.NVFIX; ++r) {
    const int n = w.FIXNOD[r];
    if (outside(n, 1, c.NPOIN)) ++cnt[22];
    bool held = false;
    for (int j = 1; j <= c.NDOFN; ++j)
      if (w.FIXCOD[at2(j, r, c.NDOFN)] > 0) held = true;
    if (!held) ++cnt[23];
    // Each record adds the number of earlier ones on its node, so three records add 0 + 1 + 2 = 3,
    // the number of pairs. The map also accepts node numbers out of range.
    cnt[24] += named[n]++;
  }

  bool any = false;
  for (int code = 13; code <= 24; ++code) {
    if (cnt[code] == 0) continue;
    any = true;
    write_formatted(SLABFILES.LIST,
                    "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)",
                    {code, cnt[code]});
  }
  if (any) stop_with_listing(status, "CHECK2");
}
