// The printed pages of the stiffness estimation against text written by
// hand from the layouts: the heading of a case (English, kips, SI; two and
// three dimensions), the result lines of a point with and without a
// target, the stiffness from the flexibility points in the full and the
// diagonal form under kips, the point tables of a three-dimensional moment
// point and a two-dimensional moment point with a failed middle level, and
// a skipped degree of freedom.
//
// Cells are written by hand with the cell rule: with n digits a value takes
// n - k decimals, k its decimal exponent (less one below 1), zero n
// decimals, and the exponent form where the decimals would pass n + 2.
#include "capstiff/capstiff_support.h"
#include "control/test_support.h"
#include "report/report_support.h"

#include "capstiff/capflx.h"
#include "capstiff/cstfhdr.h"
#include "capstiff/pnttab.h"
#include "capstiff/pntwr.h"
#include "base/status.h"
#include "records/pntctl.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string sp(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}
// A cell: the text right-aligned in w columns.
std::string c(int w, const std::string& t) {
  return sp(w - static_cast<int>(t.size())) + t;
}
std::string rep(int n, const std::string& s) {
  std::string r;
  for (int k = 0; k < n; ++k)
    r += s;
  return r;
}
std::string text(const std::vector<std::string>& ls) {
  std::string r;
  for (const auto& l : ls)
    r += l + "\n";
  return r;
}

// The units rows of a 6 x 6 stiffness with force F and length L.
std::vector<std::string> units6(const std::string& F, const std::string& L) {
  std::vector<std::string> r;
  std::string h = "    DOF";
  for (int j = 1; j <= 6; ++j)
    h += c(11, std::to_string(j)) + sp(4);
  r.push_back(h);
  for (int j = 1; j <= 3; ++j)
    r.push_back("  " + c(5, std::to_string(j)) + sp(7) + F + "/" + L + sp(9) + F + "/" + L + sp(9) +
                F + "/" + L + sp(9) + F + "/RAD" + sp(8) + F + "/RAD" + sp(8) + F + "/RAD");
  for (int j = 4; j <= 6; ++j)
    r.push_back("  " + c(5, std::to_string(j)) + sp(9) + F + sp(12) + F + sp(12) + F + sp(8) + F +
                "-" + L + "/RAD" + sp(5) + F + "-" + L + "/RAD" + sp(5) + F + "-" + L + "/RAD");
  return r;
}

std::vector<std::string> heading3d(const std::string& F, const std::string& L, bool summary) {
  std::vector<std::string> r = {"", "", "     * PILE CAP STIFFNESS ESTIMATION *",
                                "     - BASED ON TOTAL APPLIED LOAD  "};
  if (!summary) {
    r.push_back("");
    r.push_back("    UNITS, LOAD AND DISP");
  }
  r.push_back("   LOAD   " + rep(3, sp(6) + F + sp(6)) + rep(3, sp(4) + F + "-" + L + sp(5)));
  r.push_back("   DISP   " + rep(3, sp(6) + L + sp(7)) + rep(3, sp(6) + "RAD" + sp(6)));
  r.push_back("");
  r.push_back("    UNITS, STIFFNESS");
  for (const auto& l : units6(F, L))
    r.push_back(l);
  return r;
}

} // namespace

TEST(Cstfhdr, ThreeDimensionsInPoundsAndInKips) {
  const struct {
    int kips;
    const char* F;
    const char* why;
  } cases[] = {{0, "LBS", "English units"}, {1, "KIP", "every force caption in kips"}};
  for (const auto& k : cases) {
    TempDir dir;
    cstreset(1, k.kips, 3);
    cstopen();
    CSTFHDR(0, 3);
    const CstFiles f = cstclose();
    EXPECT_EQ(f.res, text(heading3d(k.F, "IN", false))) << k.why;
    EXPECT_EQ(f.sum, text(heading3d(k.F, "IN", true))) << k.why;
    EXPECT_EQ(f.cmp, "     * PILE CAP STIFFNESS ESTIMATION *\n");
    EXPECT_EQ(f.run, "\n     * PILE CAP STIFFNESS ESTIMATION *\n");
  }
}

// SI captions keep their leading blanks inside the fields; any basis other
// than 0 is the target deflection.
TEST(Cstfhdr, TwoDimensionsInSIOnTargetDeflection) {
  TempDir dir;
  cstreset(2, 0, 2);
  cstopen();
  CSTFHDR(2, 2);
  const CstFiles f = cstclose();
  const std::string F = " KN", L = " M";
  const std::vector<std::string> stiff = {
      "",
      "    UNITS, STIFFNESS",
      "    DOF" + c(11, "1") + sp(4) + c(11, "2") + sp(4) + c(11, "3") + sp(4),
      "      1" + sp(7) + F + "/" + L + sp(9) + F + "/" + L + sp(9) + F + "/RAD",
      "      2" + sp(7) + F + "/" + L + sp(9) + F + "/" + L + sp(9) + F + "/RAD",
      "      3" + sp(9) + F + sp(12) + F + sp(8) + F + "-" + L + "/RAD",
  };
  const std::string load = "   LOAD   " + rep(2, sp(6) + F + sp(6)) + sp(4) + F + "-" + L + sp(5);
  const std::string disp = "   DISP   " + rep(2, sp(6) + L + sp(7)) + sp(6) + "RAD" + sp(6);
  std::vector<std::string> res = {"",
                                  "",
                                  "     * PILE CAP STIFFNESS ESTIMATION *",
                                  "     - BASED ON TARGET DEFLECTION   ",
                                  "",
                                  "    UNITS, LOAD AND DISP",
                                  load,
                                  disp};
  std::vector<std::string> sum = {
      "",   "",  "     * PILE CAP STIFFNESS ESTIMATION *", "     - BASED ON TARGET DEFLECTION   ",
      load, disp};
  for (const auto& l : stiff) {
    res.push_back(l);
    sum.push_back(l);
  }
  EXPECT_EQ(f.res, text(res));
  EXPECT_EQ(f.sum, text(sum));
}

// A point on the target-deflection basis controlling Y (English): the
// point line in the summary and compact files, the target line, the LOAD
// and DISP lines, the compact blocks in internal units.
TEST(Pntwr, TargetOnDisplacementYInEnglishUnits) {
  TempDir dir;
  cstreset(1, 0, 3);
  cstopen();
  double fs[26] = {};
  fs[1] = 0.5, fs[2] = 1.0, fs[3] = 1.0, fs[4] = 2.0; // two levels; basis 1, DOF 2
  const double A[7] = {0, 1000.0, 0.0, -500.0, 0.0, 25000.0, 0.0};
  const double U[7] = {0, 0.125, 0.49, 0.0, 0.0, 0.002, 0.0};
  PNTWR(2, 3, 3, 0.75, 0.49, 0.5, fs, A, U);
  const CstFiles f = cstclose();
  const std::string target = "       DISPLACEMENT Y,  TARGET =" + c(13, "0.50000") +
                             " IN , COMPUTED =" + c(13, "0.49000") + " IN ";
  const std::string load = "   LOAD" + c(15, "1000.00") + c(15, "0.00000") + c(15, "-500.000") +
                           c(15, "0.00000") + c(15, "25000.0") + c(15, "0.00000") + " ";
  const std::string disp = "   DISP" + c(15, "0.12500") + c(15, "0.49000") + c(15, "0.00000") +
                           c(15, "0.00000") + c(15, "2.00000E-03") + c(15, "0.00000") + " ";
  EXPECT_EQ(f.res, text({target, load, disp}));
  EXPECT_EQ(f.sum, text({"", "       N:    3  FACTOR :    0.7500", target, load, disp}));
  const std::string b5 = sp(5);
  EXPECT_EQ(f.cmp, text({"        1   N:    3  FACTOR :    0.7500",
                         "       * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *",
                         sp(7) + c(18, "1000.00000") + b5 + c(18, "0.00000000") + b5 +
                             c(18, "-500.000000") + b5 + c(18, "0.00000000") + b5 +
                             c(18, "25000.0000") + b5 + c(18, "0.00000000") + b5 + " ",
                         "       * DISPLACEMENT OF PILE CAP AT ORIGIN *",
                         sp(7) + c(18, "0.12500000") + b5 + c(18, "0.49000000") + b5 +
                             c(18, "0.00000000") + b5 + c(18, "0.00000000") + b5 +
                             c(18, "2.00000000E-03") + b5 + c(18, "0.00000000") + b5 + " "}));
}

TEST(Pntwr, TargetLineByBasisAndDegreeOfFreedom) {
  const struct {
    int ndim;
    double basis, dof;
    std::string want;
    const char* why;
  } cases[] = {
      {2, 1.0, 3.0,
       sp(5) + "      ROTATION Z,  TARGET =" + c(13, "4.00000E-03") +
           " , COMPUTED =" + c(13, "4.10000E-03") + " \n",
       "2-D freedom 3 is the rotation about Z: no caption"},
      {3, 1.0, 3.0,
       "       DISPLACEMENT Z,  TARGET =" + c(13, "4.00000E-03") +
           " IN , COMPUTED =" + c(13, "4.10000E-03") + " IN \n",
       "3-D freedom 3 is Z"},
      {3, 2.0, 5.0,
       sp(5) + "      ROTATION Y,  TARGET =" + c(13, "4.00000E-03") +
           " , COMPUTED =" + c(13, "4.10000E-03") + " \n",
       "any basis but 0 prints the line"},
      {3, 0.0, 2.0, "", "total applied load: no line"},
  };
  for (const auto& k : cases) {
    TempDir dir;
    cstreset(1, 0, k.ndim);
    cstopen();
    double fs[26] = {};
    fs[1] = 1.0, fs[2] = k.basis, fs[3] = k.dof;
    TGTWR(LUNRES, 1, k.ndim, 0.0041, 0.004, fs);
    EXPECT_EQ(cstclose().res, k.want) << k.why;
  }
}

// Two dimensions, full form, kips: level 1 inverts a coupled flexibility
// matrix, level 2 has a unit record for freedom 3 (a failed solve). By
// hand: D1 = [0.004 0 0; 0 0.04 0.002; 0 0.002 0.0005] gives K1 = [250 0 0;
// 0 31.25 -125; 0 -125 2500]; D2 = [0.004 0 0; 0 0.04 0; 0 0.002 1] gives
// K2 = [250 0 0; 0 25 0; 0 -0.05 1], K33 not estimated: 1000 before the kips
// conversion, so that it prints as 1.0; the compact file (two dimensions)
// shows the adjusted 1000. K2's other terms are those of the cap with
// freedom 3 free (the full form's warning says so): 25 = 1 / 0.04, where
// the coupled level gives 31.25.
TEST(Flxstf, TwoDimensionalFullFormInKips) {
  TempDir dir;
  cstreset(1, 1, 2);
  cstopen();
  writetext("flx.txt", "    1  4.0E-03 0 0\n    2  4.0E-03 0 0\n"
                       "    1  0 4.0E-02 2.0E-03\n    2  0 4.0E-02 2.0E-03\n"
                       "    1  0 2.0E-03 5.0E-04\n    2  0.0 0.0 1.0\n");
  double fs[26] = {0, 0.5, 1.0};
  int status = 0;
  CAPFLX(1, 0, 2, 3, 6, fs, status);
  const CstFiles f = cstclose();
  EXPECT_EQ(status, 0);
  const std::string F = "KIP", L = "IN";
  const std::string dofs =
      sp(5) + " DOF " + sp(4) + c(9, "1") + sp(9) + c(9, "2") + sp(9) + c(9, "3") + sp(9);
  const std::vector<std::string> units = {
      "",
      "    UNITS",
      dofs,
      "         1" + sp(8) + F + "/" + L + sp(12) + F + "/" + L + sp(13) + F + "/RAD",
      "         2" + sp(8) + F + "/" + L + sp(12) + F + "/" + L + sp(13) + F + "/RAD",
      "         3" + sp(10) + F + sp(15) + F + sp(11) + F + "-" + L + "/RAD",
  };
  auto row = [&](int i, const std::string& a, const std::string& b, const std::string& d) {
    return "     " + c(5, std::to_string(i)) + "    " + c(14, a) + sp(4) + c(14, b) + sp(4) +
           c(14, d) + sp(4) + " ";
  };
  std::vector<std::string> page = {"", "", "     * PILE CAP STIFFNESS ESTIMATION *"};
  for (const auto& l : units)
    page.push_back(l);
  for (const std::string& l :
       {std::string(""), std::string("       N:    1  FACTOR :    0.5000"), dofs,
        row(1, "0.25000", "0.00000", "0.00000"), row(2, "0.00000", "0.0312500", "-0.12500"),
        row(3, "0.00000", "-0.12500", "2.50000"), std::string(""),
        std::string("       N:    2  FACTOR :    1.0000"), dofs,
        row(1, "0.25000", "0.00000", "0.00000"), row(2, "0.00000", "0.0250000", "0.00000"),
        row(3, "0.00000", "-5.00000E-05", "1.00000"), std::string(""),
        std::string("     WARNING : STIFFNESS VALUES FOR COMPONENT(S): K33  "),
        std::string("     WERE NOT ESTIMATED SINCE THERE WAS NO CONVERGENCE ON PILE CAP OR APPLIED "
                    "FORCE AT CAP IS ZERO"),
        std::string("     VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)"),
        std::string("     THE OTHER TERMS ARE THOSE OF THE CAP WITH THESE FREEDOMS FREE AND "
                    "UNLOADED,"),
        std::string("     NOT THOSE OF THE FULL MATRIX; THE ROWS OF THESE FREEDOMS HOLD NO "
                    "STIFFNESSES"),
        std::string("")})
    page.push_back(l);
  EXPECT_EQ(f.res, text(page));
  EXPECT_EQ(f.sum, text(page));
  auto crow = [&](int i, const std::string& a, const std::string& b, const std::string& d) {
    return "     " + c(5, std::to_string(i)) + "    " + c(18, a) + sp(4) + c(18, b) + sp(4) +
           c(18, d) + sp(4) + " ";
  };
  auto cdiag = [&](const std::string& a, const std::string& b, const std::string& d) {
    return sp(14) + c(18, a) + sp(4) + c(18, b) + sp(4) + c(18, d) + sp(4) + " ";
  };
  EXPECT_EQ(
      f.cmp,
      text({"     * PILE CAP STIFFNESS ESTIMATION *", "       N:    1  FACTOR :    0.5000",
            cdiag("250.000000", "31.2500000", "2500.00000"),
            crow(1, "250.000000", "0.00000000", "0.00000000"),
            crow(2, "0.00000000", "31.2500000", "-125.000000"),
            crow(3, "0.00000000", "-125.000000", "2500.00000"),
            "       N:    2  FACTOR :    1.0000", cdiag("250.000000", "25.0000000", "1000.00000"),
            crow(1, "250.000000", "0.00000000", "0.00000000"),
            crow(2, "0.00000000", "25.0000000", "0.00000000"),
            crow(3, "0.00000000", "-0.0500000000", "1000.00000")}));
  EXPECT_EQ(f.run, "     * PILE CAP STIFFNESS ESTIMATION *\n");
}

// Three dimensions, diagonal form, kips, one level: only D(j, j) enters
// (the off-diagonal 9s of the file are ignored), K(j, j) = 1 / D(j, j);
// freedom 4 has a unit record. The compact file (three dimensions) comes
// before the kips adjustment and shows 1.0 for K44.
TEST(Flxstf, ThreeDimensionalDiagonalFormInKips) {
  TempDir dir;
  cstreset(1, 1, 3);
  cstopen();
  writetext("flx.txt", "    1  2.0E-03 9 9 9 9 9\n    1  9 4.0E-03 9 9 9 9\n"
                       "    1  9 9 8.0E-03 9 9 9\n    1  0 0 0 1.0 0 0\n"
                       "    1  9 9 9 9 2.0E-08 9\n    1  9 9 9 9 9 4.0E-08\n");
  double fs[26] = {0, 1.0};
  int status = 0;
  CAPFLX(1, 1, 1, 6, 6, fs, status);
  const CstFiles f = cstclose();
  const std::string F = "KIP", L = "IN";
  std::string labels = sp(7);
  for (int j = 1; j <= 6; ++j)
    labels += sp(9) + "K" + std::to_string(j) + std::to_string(j) + sp(3);
  const std::string units = sp(14) + F + "/" + L + sp(9) + F + "/" + L + sp(9) + F + "/" + L +
                            sp(7) + F + "-" + L + "/RAD" + sp(5) + F + "-" + L + "/RAD" + sp(5) +
                            F + "-" + L + "/RAD";
  const std::string diag = sp(7) + c(15, "0.50000") + c(15, "0.25000") + c(15, "0.12500") +
                           c(15, "1.00000") + c(15, "50000.0") + c(15, "25000.0") + " ";
  const std::vector<std::string> page = {
      "",
      "",
      "     * PILE CAP STIFFNESS ESTIMATION *",
      "",
      "    UNITS",
      labels,
      units,
      "",
      "       N:    1  FACTOR :    1.0000",
      labels,
      diag,
      "",
      "     WARNING : STIFFNESS VALUES FOR COMPONENT(S): K44  ",
      "     WERE NOT ESTIMATED SINCE THERE WAS NO CONVERGENCE ON PILE CAP OR APPLIED FORCE AT CAP "
      "IS ZERO",
      "     VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)",
      ""};
  EXPECT_EQ(f.res, text(page));
  EXPECT_EQ(f.sum, text(page));
  const std::vector<std::string> vals = {"500.000000", "250.000000", "125.000000",
                                         "1.00000000", "50000000.0", "25000000.0"};
  std::vector<std::string> cmp = {"     * PILE CAP STIFFNESS ESTIMATION *",
                                  "       N:    1  FACTOR :    1.0000"};
  std::string d = sp(14);
  for (const auto& v : vals)
    d += c(18, v) + sp(4);
  cmp.push_back(d + " ");
  for (int i = 1; i <= 6; ++i) {
    std::string r = "     " + c(5, std::to_string(i)) + "    ";
    for (int j = 1; j <= 6; ++j)
      r += c(18, i == j ? vals[static_cast<size_t>(i - 1)] : "0.00000000") + sp(4);
    cmp.push_back(r + " ");
  }
  EXPECT_EQ(f.cmp, text(cmp));
}

// Three dimensions, point 5 (moment about Y), kips, three levels of which
// the second failed: the moment headings, the load in kips, the
// flexibilities per kip (times 1000), the compact rows in pounds with the
// negated level and zeros for the failed one, labels S15 .. S65.
TEST(Pnttab, ThreeDimensionalMomentPointWithAFailedMiddleLevel) {
  TempDir dir;
  cstreset(1, 1, 3);
  cstopen();
  writetext("pnt.txt", "    1  12000.0 0.25 -0.0125 0.5 0.002 0.015 -0.03\n"
                       "    1  2.0E-05 -1.0E-06 4.0E-05 1.5E-07 8.0E-07 -2.5E-06\n"
                       "   -2  0 0 0 0 0 0 0\n   -2  0 0 0 0 0 0\n"
                       "    3  24000.0 0.5 -0.025 1.0 0.004 0.03 -0.06\n"
                       "    3  2.0E-05 -1.0E-06 4.0E-05 1.5E-07 8.0E-07 -2.5E-06\n");
  int flag = 1, status = 0;
  PNTTAB(2, 5, 3, 3, 6, flag, status);
  const CstFiles f = cstclose();
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(status, 0);
  std::string labres = "         N", labsum = "         N  ";
  for (int k = 1; k <= 6; ++k) {
    labres += sp(9) + "S" + std::to_string(k) + "5" + sp(3);
    labsum += sp(9) + "S" + std::to_string(k) + "5" + sp(6);
  }
  const std::string units =
      sp(9) + rep(3, sp(5) + "IN/IN-KIP ") + rep(2, sp(5) + "RAD/IN-KIP") + sp(5) + "RAD/IN-KIP";
  const std::string flex = "         1" + c(15, "0.0200000") + c(15, "-1.00000E-03") +
                           c(15, "0.0400000") + c(15, "1.50000E-04") + c(15, "8.00000E-04") +
                           c(15, "-2.50000E-03") + " ";
  const std::string flex3 = "         3" + flex.substr(10);
  const std::string failed = "         2     NO CONVERGENCE ON PILE CAP";
  EXPECT_EQ(f.res,
            text({"", "         N  MOMENT,KIP-IN",
                  "               DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT "
                  "Y,RAD      ROT Z,RAD",
                  "         1" + c(15, "12.0000") + " ",
                  sp(10) + c(15, "0.25000") + c(15, "-0.0125000") + c(15, "0.50000") +
                      c(15, "2.00000E-03") + c(15, "0.0150000") + c(15, "-0.0300000") + " ",
                  failed, "         3" + c(15, "24.0000") + " ",
                  sp(10) + c(15, "0.50000") + c(15, "-0.0250000") + c(15, "1.00000") +
                      c(15, "4.00000E-03") + c(15, "0.0300000") + c(15, "-0.0600000") + " ",
                  "", labres, units, flex, failed, flex3}));
  EXPECT_EQ(f.sum, text({"", labsum, units, flex, failed, flex3}));
  auto crow = [&](const std::string& n, const std::vector<std::string>& v) {
    std::string r = "     " + c(5, n) + "    ";
    for (const auto& x : v)
      r += c(18, x) + sp(4);
    return r + " ";
  };
  const std::string z = "0.00000000";
  EXPECT_EQ(f.cmp,
            text({crow("1", {"12000.0000", "0.0150000000", "0.25000000", "-0.0125000000",
                             "0.50000000", "2.00000000E-03", "0.0150000000", "-0.0300000000"}),
                  crow("-2", {z, z, z, z, z, z, z, z}),
                  crow("3", {"24000.0000", "0.0300000000", "0.50000000", "-0.0250000000",
                             "1.00000000", "4.00000000E-03", "0.0300000000", "-0.0600000000"})}));
}

// Two dimensions, point 3 (the moment), SI, three levels with a failed
// middle one; the third level's record pair is missing altogether (a file
// that ends early): it prints as a failed level and nothing runs past the
// end of the file.
TEST(Pnttab, TwoDimensionalMomentPointWithAFailedMiddleLevel) {
  TempDir dir;
  cstreset(2, 0, 2);
  cstopen();
  writetext("pnt.txt", "    1  250.0 0.25 -0.5 0.75\n    1  1.0E-03 -2.0E-03 3.0E-03\n"
                       "   -2  0 0 0 0\n   -2  0 0 0\n");
  int flag = 1, status = 0;
  PNTTAB(2, 3, 3, 2, 3, flag, status);
  const CstFiles f = cstclose();
  EXPECT_EQ(flag, 0);
  const std::string lab = "         N  " + rep(1, sp(9) + "S13" + sp(6)) + sp(9) + "S23" + sp(6) +
                          sp(9) + "S33" + sp(6);
  const std::string units =
      sp(19) + " M/ M- KN" + sp(9) + " M/ M- KN" + sp(8) + "RAD/ M- KN" + sp(8);
  const std::string flex = "         1  " + sp(5) + c(14, "1.00000E-03") + sp(4) +
                           c(14, "-2.00000E-03") + sp(4) + c(14, "3.00000E-03") + sp(4) + " ";
  EXPECT_EQ(f.res, text({"",
                         "         N     MOMENT, KN- M   VERT. DISP, M    HOR. DISP Y, M    "
                         "ROTATION Z,RAD",
                         "         1  " + sp(5) + c(14, "250.000") + " ",
                         sp(29) + c(14, "0.25000") + sp(4) + c(14, "-0.50000") + sp(4) +
                             c(14, "0.75000") + sp(4) + " ",
                         "         2     NO CONVERGENCE ON PILE CAP",
                         "         3     NO CONVERGENCE ON PILE CAP", "", lab, units, flex,
                         "         2     NO CONVERGENCE ON PILE CAP",
                         "         3     NO CONVERGENCE ON PILE CAP"}));
  EXPECT_EQ(f.sum, text({"", lab, units, flex, "         2     NO CONVERGENCE ON PILE CAP",
                         "         3     NO CONVERGENCE ON PILE CAP"}));
  const std::string z = c(18, "0.00000000") + sp(4);
  EXPECT_EQ(f.cmp, text({"         1    " + c(18, "250.000000") + sp(4) + c(18, "0.75000000") +
                             sp(4) + c(18, "0.25000000") + sp(4) + c(18, "-0.50000000") + sp(4) +
                             c(18, "0.75000000") + sp(4) + " ",
                         "        -2    " + z + z + z + z + z + " ",
                         "        -3    " + z + z + z + z + z + " "}));
}

TEST(Pnttab, OnlyAFlexibilityPointPrints) {
  TempDir dir;
  cstreset(1, 0, 3);
  cstopen();
  int flag = 1, status = 0;
  PNTTAB(0, 1, 2, 3, 6, flag, status);
  const CstFiles f = cstclose();
  EXPECT_EQ(flag, 1) << "the flag and the file are left as they were";
  EXPECT_EQ(f.res + f.sum + f.cmp, "");
}

// A degree of freedom without applied force: its heading, the message, a
// pair of case status records and a unit record per level, compact lines
// with the negated level; a loaded one writes only its heading.
TEST(Pntdof, ASkippedDegreeOfFreedom) {
  TempDir dir;
  cstreset(1, 0, 2);
  cstopen();
  stream_close(LUNFLX);
  stream_open(LUNFLX, "flx.txt", STR_TEXT);
  const double P[7] = {0, 100.0, 9.0e-13, 5.0};
  int skip = -1;
  PNTDOF(1, 2, 2, 3, P, skip);
  EXPECT_EQ(skip, 0);
  PNTDOF(2, 2, 2, 3, P, skip);
  EXPECT_EQ(skip, 1) << "9e-13 lies below 1e-12";
  PNTDOF(3, 2, 2, 3, P, skip);
  EXPECT_EQ(skip, 0);
  const CstFiles f = cstclose();
  const std::string msg = "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO";
  const std::vector<std::string> page = {
      "", "     DOF   : 1 (FORCE X)", "", "     DOF   : 2 (FORCE Y)", "", msg,
      "", "     DOF   : 3 (MOMENT Z)"};
  EXPECT_EQ(f.res, text(page));
  EXPECT_EQ(f.sum, text(page));
  EXPECT_EQ(f.sta, text({"      DOF :     2 POINT :     1",
                         "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO",
                         "      DOF :     2 POINT :     2",
                         "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO"}));
  EXPECT_EQ(f.cmp,
            text({"     CAP FLEX., 1, FORCE X", "     CAP FLEX., 2, FORCE Y",
                  "        -1    " + c(18, "0.00000000") + " ",
                  "        -2    " + c(18, "0.00000000") + " ", "     CAP FLEX., 3, MOMENT Z"}));
  // The unit records: 5X, I5, 2X, then 1P G18.8 cells each followed by 3X:
  // zero in the exponent form, 1.0 in 14 columns and 4 blanks.
  const std::string zero = c(18, "0.00000000E+00") + sp(3);
  const std::string one = c(14, "1.0000000") + sp(4) + sp(3);
  EXPECT_EQ(readtext("flx.txt"),
            text({"         1  " + zero + one + zero, "         2  " + zero + one + zero}));
}

// A flexibility matrix without an inverse (a zero own-DOF value in the
// diagonal form) is printed as the inversion leaves it, with a warning in
// the runtime file; a record missing at the end of the file counts as a
// failed solve of its freedom (a unit record: K33 not estimated).
TEST(Flxstf, SingularFlexibilityAndAMissingRecord) {
  TempDir dir;
  cstreset(2, 0, 2);
  cstopen();
  writetext("flx.txt", "    1  2.0E-03 0 0\n    1  0 0.0 0\n");
  double fs[26] = {0, 1.0};
  int status = 0;
  CAPFLX(1, 1, 1, 3, 6, fs, status);
  const CstFiles f = cstclose();
  EXPECT_EQ(status, 0);
  EXPECT_NE(f.run.find("THE FLEXIBILITY MATRIX OF LEVEL    1 IS SINGULAR"), std::string::npos)
      << f.run;
  EXPECT_NE(f.res.find("     WARNING : STIFFNESS VALUES FOR COMPONENT(S): K33  \n"),
            std::string::npos)
      << f.res;
}
