// The load-transfer curves of a pile: the rigidity lookup of the section
// table and the default side resistance of TZPILE against the rules that the
// soil table prints (SIDETIP).
#include "soil/loadtransfer.h"

#include "pile/axial_support.h"
#include "soil/sidetip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Driven pile, English units, 50 ft long, 100 increments, head at the
// ground, one uniform clay layer (f = 5 psi, q = 500 psi, E50 = 0.01).
AxModel clay() {
  return AxModel{};
}

} // namespace

// The rigidity of the section table: linear inside a section, the value of
// the bound for a zero-width section, the last value past the last bound.
TEST(LoadTransfer, RigidityLookupGuards) {
  TzworkRec w;
  w.NSEC = 3;
  const double bnd[] = {0, 0, 0, 0, 100, 100, 200};
  const double ea[] = {0, 7, 8, 1, 2, 5, 6};
  for (int b = 0; b <= 6; ++b) {
    w.BND[b] = bnd[b];
    w.EA[b] = ea[b];
  }
  struct Case {
    double d, ea;
    const char* why;
  } cases[] = {{0, 8, "zero-width first section: its bound's value"},
               {50, 1.5, "inside section 2"},
               {100, 2, "at a bound: the upper section's end"},
               {150, 5.5, "inside section 3"},
               {250, 6, "past the last bound: the last rigidity"}};
  for (const Case& c : cases)
    EXPECT_EQ(section_rigidity(w, c.d), c.ea) << c.why;
}

// The side resistance of a driven pile or drilled shaft without input side
// friction follows the rules that SIDETIP prints in the soil table; with the
// ground at the top of the first layer the two agree at every sample point.
// A zero unit weight gives no NaN.
TEST(LoadTransfer, DefaultSideResistanceAgreesWithTheSoilTable) {
  for (int ptype : {1, 2}) {
    for (int code = 1; code <= 14; ++code) {
      for (double gamma : {0.04, 0.0}) {
        AxFiles files;
        AxModel m = clay();
        m.ptype = ptype;
        m.code = code;
        m.f = 0;
        m.c = 2;
        m.gamma = gamma;
        m.phideg = 32;
        axmodel(m);
        TzworkRec w;
        int status = 0;
        TZPILE(1, 1, status, w);
        ASSERT_EQ(status, 0);
        for (int k = 3; k <= w.NSMP; ++k) {
          int sflag = 0, tflag = 0;
          double sdp = 0, sds = 0, tdp = 0, tds = 0;
          SIDETIP(code, w.SDEP[k], sflag, sdp, sds, tflag, tdp, tds, status);
          ASSERT_TRUE(std::isfinite(w.TMAX[k]));
          const double want = ptype == 1 ? sdp : sds;
          if (code == 4 || code == 7 || code == 8) {
            // The sand shape raises a zero tmax to 0.001 (a float).
            if (want <= 1e-15) continue;
          }
          EXPECT_DOUBLE_EQ(w.TMAX[k], want)
              << "type " << ptype << " code " << code << " point " << k << " gamma " << gamma;
        }
      }
    }
  }
}
