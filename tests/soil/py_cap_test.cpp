// The cap pass of the criteria: with the cap option, node 1 below the
// ground gets the cap's own curve (width CAPWZ, no group factor) in PCAP,
// while its springs come from the section; the criteria without a cap pass
// (vuggy limestone, weak rock) and liquefied sand never write PCAP. The
// invariant: PCAP equals the reaction of a pile as wide as the cap, where
// no factor is read by depth over the section diameter.
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"

#include <gtest/gtest.h>

namespace {

// Head 12 in below the ground (X 0, ground X -12), nodes every 24 in; one
// layer of the code from the ground; springs of node 1 at deflection 0.2.
PyNodeOut node1(int code, double b, int icap) {
  pyreset(1);
  pyprop(b, 10, 24);
  pypile(1, 0, -12);
  pysoil({{code, -12, 1200, 0.06, code == 9 || code == 6 ? 500.0 : 8.0, 0, 0.005, 40, 33, 1e5}});
  PYWORDS.PCAP[1] = -5;
  OPTIONS.ICAP = icap;
  PILECAP.CAPWZ = 60;
  PILEDAT.RFP1[1] = 0.5;
  return pynode(0.2, 1);
}

} // namespace

TEST(PyCap, CapCurveOfEachCriterion) {
  for (int code : {2, 3, 4, 7, 8, 10, 6, 9, 11}) {
    const PyNodeOut wide = node1(code, 60, 0); // a pile as wide as the cap
    const PyNodeOut pile = node1(code, 24, 0);
    const PyNodeOut capped = node1(code, 24, 1);
    ASSERT_EQ(capped.status, 0) << code;
    const bool cappass = code != 6 && code != 9 && code != 11;
    // The depth factors of codes 2, 4 and 7 (As, A, B) are read by depth
    // over the section diameter, for the cap curve too: only a cap reaction
    // is asked of them.
    const bool xbtable = code == 2 || code == 4 || code == 7;
    if (cappass && !xbtable)
      EXPECT_DOUBLE_EQ(PYWORDS.PCAP[1], -wide.p / 0.5) << code << ": unfactored cap curve";
    else if (cappass)
      EXPECT_GT(PYWORDS.PCAP[1], 0.0) << code;
    else
      EXPECT_EQ(PYWORDS.PCAP[1], -5.0) << code << ": no cap reaction";
    EXPECT_EQ(capped.es, pile.es) << code << ": node 1's springs from the section";
    EXPECT_EQ(capped.p, pile.p) << code;
  }
}

TEST(PyCap, CurveKindOfEachCodeInTheCurveFile) {
  // Curve-file mode at 5 ft: the kind written is the soil code (the elastic
  // subgrade writes 6, the soft clays 1); a node on the ground gets no curve.
  const int kinds[15] = {1, 1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, 6, 1, 1};
  for (int code = 1; code <= 14; ++code) {
    if (code == 5) continue; // user curves report no kind
    for (const double x : {60.0, 0.0}) {
      pyone(code, 1, 1, 24, 60, {0, 0, 0, 0.06, 8, 100, 0.005, 40, 33, 1e5});
      pyreport(1, x, 1, 1, 1);
      CRVOPT.CRVY[1] = 0.01;
      ASSERT_EQ(pynode(0.0).status, 0) << code;
      EXPECT_EQ(PYSTATE.CRVCODE, kinds[code]) << code;
      EXPECT_EQ(PYSTATE.CRVGEN, x > 0 ? 1 : 0) << code;
    }
  }
}
