// PROPTAB and PSECT from the pile properties and cross sections: the
// section values and their defaults, the end marker of the lookups, the
// numbering of the moment-curvature sets, and the input that the echo must
// refuse (a property without sections, a cross section or a set that does
// not exist, more sets than the moment-curvature table holds).
#include "base/status.h"
#include "control/test_support.h"
#include "echo/echo.h"
#include "echo/echo_support.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/proptab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

// Properties 1..n of one section each, 0 to 10, naming cross sections
// xs[0..n-1].
void props(std::initializer_list<int> xs) {
  int p = 0;
  for (int k : xs) {
    ++p;
    PILEPROP.PPNSEC[p] = 1;
    PILEPROP.PPINC[p] = 10;
    PILEPROP.PPLEN[p] = 10;
    PILEPROP.PPTYPE[p] = 1;
    PILEPROP.PPFROM[p][1] = 0;
    PILEPROP.PPTO[p][1] = 10;
    PILEPROP.PPXSEC[p][1] = k;
  }
  PILEPROP.NPROP = p;
}

void elastic(int j, double d, double iz, double e) {
  XSECT.XKIND[j] = 0;
  double* v = XSECT.XPROP[j];
  v[1] = v[19] = d;
  v[11] = v[29] = iz;
  v[12] = v[30] = iz;
  v[17] = v[35] = e;
}

// A nonlinear section of a type with set numbers (z, y) as read.
void nonlinear(int j, int type, int z = 0, int y = 0) {
  XSECT.XKIND[j] = 1;
  XSECT.NLTYPE[j] = type;
  XSECT.NLI6[j][3] = z;
  XSECT.NLI6[j][4] = y;
  XSECT.XPROP[j][1] = XSECT.XPROP[j][19] = 1;
  XSECT.XPROP[j][12] = XSECT.XPROP[j][30] = 5e-3; // Iy, shown by a type-10 section
  XSECT.XPROP[j][17] = XSECT.XPROP[j][35] = 7;
}

// Steps 6, 7 and 9; returns the status.
int build(Lines* out = nullptr) {
  int status = 0;
  const Lines t = ECHOLINES([&] {
    echo_pile_properties(status);
    number_moment_curvature_sets(status);
    echo_section_properties(status);
  });
  if (out != nullptr) *out = t;
  return status;
}

} // namespace

TEST(EchoProps, SectionValuesOfPsect) {
  TempDir tmp;
  ECHORESET(2, 3);
  XSECT.NXS = 2;
  double* v = XSECT.XPROP[1];
  for (int c = 1; c <= 36; ++c)
    v[c] = 100 + c; // every column its own value
  XSECT.ITAPER[1] = 1;
  nonlinear(2, 3);
  XSECT.ITAPER[2] = 1; // left by an earlier run: a nonlinear section has no taper
  PILEPROP.NPROP = 1;
  PILEPROP.PPNSEC[1] = 2;
  PILEPROP.PPINC[1] = 20;
  PILEPROP.PPLEN[1] = 15;
  PILEPROP.PPTYPE[1] = 2;
  PILEPROP.PPFROM[1][1] = 0, PILEPROP.PPTO[1][1] = 5, PILEPROP.PPXSEC[1][1] = 1;
  PILEPROP.PPFROM[1][2] = 5, PILEPROP.PPTO[1][2] = 15, PILEPROP.PPXSEC[1][2] = 2;
  PSECT.SECD1[2][1] = 9; // a property this run does not have
  ASSERT_EQ(build(), 0);
  const PsectRec& s = PSECT;
  EXPECT_EQ(PROPTAB.NSECT[1], 2);
  EXPECT_EQ(PROPTAB.NINC[1], 20);
  EXPECT_EQ(PROPTAB.PTYPE[1], 2);
  EXPECT_EQ(PROPTAB.PLEN[1], 15.0);
  EXPECT_EQ(s.SECFROM[1][2], 5.0);
  EXPECT_EQ(s.SECTO[1][2], 15.0);
  EXPECT_EQ(s.SECCS[1][2], 2);
  EXPECT_EQ(s.SECTAP[1][1], 1);
  EXPECT_EQ(s.SECTAP[1][2], 0);
  EXPECT_EQ(s.SECNL[1][1], 0);
  EXPECT_EQ(s.SECNL[1][2], 1);
  // Top from columns 1, 10, 11, 12, 14-17; bottom from 19, 28-30, 32-35.
  EXPECT_EQ(s.SECD1[1][1], 101.0);
  EXPECT_EQ(s.SECA1[1][1], 110.0);
  EXPECT_EQ(s.SECIZ1[1][1], 111.0);
  EXPECT_EQ(s.SECIY1[1][1], 112.0);
  EXPECT_EQ(s.SECGJ1[1][1], 114.0);
  EXPECT_EQ(s.SECP1A[1][1], 115.0);
  EXPECT_EQ(s.SECP1B[1][1], 116.0);
  EXPECT_EQ(s.SECE1[1][1], 117.0);
  EXPECT_EQ(s.SECD2[1][1], 119.0);
  EXPECT_EQ(s.SECA2[1][1], 128.0);
  EXPECT_EQ(s.SECIZ2[1][1], 129.0);
  EXPECT_EQ(s.SECIY2[1][1], 130.0);
  EXPECT_EQ(s.SECGJ2[1][1], 132.0);
  EXPECT_EQ(s.SECP2A[1][1], 133.0);
  EXPECT_EQ(s.SECP2B[1][1], 134.0);
  EXPECT_EQ(s.SECE2[1][1], 135.0);
  EXPECT_EQ(s.SECEIZ1[1][1], 111.0 * 117.0);
  EXPECT_EQ(s.SECEIY1[1][1], 112.0 * 117.0);
  EXPECT_EQ(s.SECEIZ2[1][1], 129.0 * 135.0);
  EXPECT_EQ(s.SECEIY2[1][1], 130.0 * 135.0);
  // The end marker of the lookups: 1.2 PLEN with 1.2 as a float.
  EXPECT_EQ(s.SECFROM[1][3], 1.2000000476837158 * 15.0);
  EXPECT_EQ(s.SECD1[2][1], 0.0);
}

TEST(EchoProps, DefaultSecondMoment) {
  TempDir tmp;
  struct Case {
    double iz, want;
    const char* why;
  };
  // 0.0491 D^4 with 0.0491 as a float (0.04910000041127205) and D = 2.
  const Case cases[] = {
      {0.0, 0.7856000065803528, "no second moment given"},
      {1e-11, 0.7856000065803528, "below 1e-10"},
      {1e-10, 0.7856000065803528, "1e-10 lies below 1e-10 as a float"},
      {1e-9, 1e-9, "kept"},
      {-1.0, 0.7856000065803528, "negative: replaced as well"},
  };
  for (const Case& c : cases) {
    ECHORESET(2, 3);
    XSECT.NXS = 1;
    elastic(1, 2.0, c.iz, 3.0);
    props({1});
    ASSERT_EQ(build(), 0);
    EXPECT_EQ(PSECT.SECIZ1[1][1], c.want) << c.why;
    EXPECT_EQ(PSECT.SECIY2[1][1], c.want) << c.why;
    EXPECT_EQ(PSECT.SECEIZ1[1][1], c.want * 3.0) << c.why;
  }
}

TEST(EchoProps, MomentCurvatureSetNumbers) {
  TempDir tmp;
  struct Set {
    int z, y;
  };
  struct Case {
    int ndim, nmcset, nmcs;
    Set want[4]; // SECEIZX, SECEIYX of properties 1..4 (cross sections 1..4)
    Set nli6[4]; // NLI6 columns 3 and 4 after the step
    const char* why;
  };
  // Cross sections: 1 elastic, 2 nonlinear type 3, 3 type 10 with sets
  // (2, 0) as read, 4 nonlinear type 1.
  const Case cases[] = {
      {3,
       1,
       2,
       {{0, 0}, {3, 4}, {2, 0}, {5, 6}},
       {{0, 0}, {3, 4}, {2, 0}, {5, 6}},
       "two user sets come first; type 10 keeps its numbers"},
      {2,
       1,
       2,
       {{0, 0}, {3, 9}, {2, 0}, {4, 9}},
       {{0, 0}, {3, 9}, {2, 0}, {4, 9}},
       "2-D numbers one set per section; column 4 stays as read"},
      {3,
       0,
       0,
       {{0, 0}, {1, 2}, {2, 0}, {3, 4}},
       {{0, 0}, {1, 2}, {2, 0}, {3, 4}},
       "no user sets: (1, 2) and (3, 4) in cross-section order"},
      {3,
       0,
       7,
       {{0, 0}, {1, 2}, {2, 0}, {3, 4}},
       {{0, 0}, {1, 2}, {2, 0}, {3, 4}},
       "a set count left by an earlier run does not count without its section"},
  };
  for (const Case& c : cases) {
    ECHORESET(2, c.ndim);
    OPTIONS.NMCSET = c.nmcset;
    MCUSER.NMCS = c.nmcs;
    XSECT.NXS = 4;
    elastic(1, 1, 1, 1);
    XSECT.NLI6[1][3] = 8; // ignored for an elastic section
    nonlinear(2, 3, 0, 9);
    nonlinear(3, 10, 2, 0);
    nonlinear(4, 1, 0, 9);
    props({1, 2, 3, 4});
    Lines t;
    ASSERT_EQ(build(&t), 0) << c.why;
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(PSECT.SECEIZX[p][1], c.want[p - 1].z) << c.why << " property " << p;
      EXPECT_EQ(PSECT.SECEIYX[p][1], c.want[p - 1].y) << c.why << " property " << p;
      if (p > 1) {
        EXPECT_EQ(XSECT.NLI6[p][3], c.nli6[p - 1].z) << c.why << " section " << p;
        EXPECT_EQ(XSECT.NLI6[p][4], c.nli6[p - 1].y) << c.why << " section " << p;
      }
      EXPECT_EQ(PSECT.SECE1[p][1], p == 1 ? 1.0 : 7.0) << c.why;
    }
    if (c.ndim != 3 || c.nmcset != 1) continue;
    // The nonlinear table shows the user's sets of type-10 sections only:
    // section 3 has 0.0 for Iz, its set 2, its Iy (5e-3 m^4 in mm^4) and set 0.
    ASSERT_GE(t.size(), 3u);
    const std::string row3 = t[t.size() - 2];
    // (2X,I5,1X), 4 x OUTREAL(11,4), 2X, GJ, 2X, I5, 4X, I5, 4X, Mn, Vn, end.
    EXPECT_EQ(row3, sp(6) + "3" + sp(1) + sp(5) + "1000.0" + sp(5) + "0.0000" + sp(5) + "0.0000" +
                        sp(1) + "5.0000E+09" + sp(2) + sp(5) + "0.0000" + sp(2) + "    2" + sp(4) +
                        "    0" + sp(4) + "     0.0000     0.0000 ");
    const std::string row2 = t[t.size() - 3];
    EXPECT_EQ(row2.substr(67, 18), "    0" + sp(4) + "    0" + sp(4));
  }
}

TEST(EchoProps, InputThatTheEchoRefuses) {
  TempDir tmp;
  struct Case {
    const char* why;
    void (*change)();
    int want;
  };
  const Case cases[] = {
      {"a sound input", [] {}, 0},
      {"a property without sections", [] { PILEPROP.PPNSEC[2] = 0; }, IRS_RANGE},
      {"a cross section beyond NXS", [] { PILEPROP.PPXSEC[2][1] = 4; }, IRS_RANGE},
      {"cross section 0", [] { PILEPROP.PPXSEC[1][1] = 0; }, IRS_RANGE},
      {"a type-10 set beyond the sets of the run", [] { XSECT.NLI6[3][3] = 5; }, IRS_RANGE},
      {"a negative y set in 3-D", [] { XSECT.NLI6[3][4] = -1; }, IRS_RANGE},
      {"an unused type-10 section is not checked",
       [] {
         XSECT.NLI6[3][3] = 40;
         PILEPROP.PPXSEC[3][1] = 1;
       },
       0},
  };
  for (const Case& c : cases) {
    ECHORESET(2, 3);
    OPTIONS.NMCSET = 1;
    MCUSER.NMCS = 2;
    XSECT.NXS = 3;
    elastic(1, 1, 1, 1);
    nonlinear(2, 3);
    nonlinear(3, 10, 2, 0);
    props({1, 2, 3});
    c.change();
    Lines t;
    EXPECT_EQ(build(&t), c.want) << c.why;
    if (c.want != 0 && std::string(c.why).find("set") == std::string::npos) {
      EXPECT_TRUE(t.empty()) << c.why << ": refused before TABLE E";
    }
  }
}

TEST(EchoProps, MomentCurvatureTableCapacity) {
  TempDir tmp;
  struct Case {
    int ndim, nmcs, want;
    const char* why;
  };
  const Case cases[] = {
      {3, 148, 0, "sets 149 and 150 fill the table"},
      {3, 149, IRS_RANGE, "set 151 does not fit"},
      {2, 149, 0, "2-D needs one set: 150"},
      {2, 150, IRS_RANGE, "2-D, set 151"},
  };
  for (const Case& c : cases) {
    ECHORESET(2, c.ndim);
    OPTIONS.NMCSET = 1;
    MCUSER.NMCS = c.nmcs;
    XSECT.NXS = 1;
    nonlinear(1, 2);
    props({1});
    EXPECT_EQ(build(), c.want) << c.why;
    if (c.want == 0) {
      EXPECT_EQ(PSECT.SECEIZX[1][1], c.nmcs + 1) << c.why;
    }
  }
}
