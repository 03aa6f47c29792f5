// The report records of the point of definition and of the passive
// resistance on the cap, against text written by hand from their layouts
// (cells by the OUTREAL rule: precision 5, fixed form with 5 - k decimals
// for k the decimal exponent truncated towards zero, less 1 when that is
// negative, and exponent form beyond 7 decimals), and the dump
// records of the augmented system with their step bookkeeping.
#include "control/test_support.h"
#include "equilib/pointcap_report.h"
#include "records/input.h"
#include "records/runctl.h"
#include "report/report_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text right-aligned in w columns.
std::string cell(int w, const std::string& s) {
  // The text must not be longer than w: the difference is unsigned, so a longer one would wrap to
  // a huge count and the string constructor would throw. "2.00000" in 19 columns gets 12 blanks in
  // front.
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// A value row: lead blanks, three cells, the blank before the line end.
std::string row(int lead, int w, const char* a, const char* b, const char* c) {
  // With lead 5 and w 19 the row is 5 + 57 + 1 = 63 characters before the line end; the
  // two-dimensional value rows use 10 and 18, giving 65.
  return std::string(static_cast<size_t>(lead), ' ') + cell(w, a) + cell(w, b) + cell(w, c) +
         " \n";
}

} // namespace

// Prints the same point, loads and displacements to two streams, with and without markers, and
// compares each file's whole text, so a shifted column or a lost blank line fails too.
TEST(PointcapReport, PointBlocksOfAThreeDimensionalSolve) {
  TempDir dir;
  rptreset(1, 0, 3);
  rptopen();
  // The point (24, 36, -12) in = (2, 3, -1) ft; flags 0 1 1 0 1 1.
  const double loc[4] = {0, 24, 36, -12};
  // Slots count from 1, with slot 0 unused: three forces, then three moments. 100 has k = 2 and
  // prints with 3 decimals, 1000 has k = 3 and prints with 2.
  const double L[7] = {0, 100, 200, 300, 1000, 2000, 3000};
  const double D[7] = {0, 0.5, 0.25, 0.125, 0.001, 0, -0.002};
  // The markers count from 0, so component k has its marker at k - 1. A load is starred where its
  // flag is 1 and a displacement where it is 0, which leaves exactly one star per component across
  // the two arrays. The stars appear in the headings, not beside the values.
  const char lm[6] = {' ', '*', '*', ' ', '*', '*'};
  const char dm[6] = {'*', ' ', ' ', '*', ' ', ' '};
  point_blocks(LUNRES, loc, L, D, lm, dm, true);
  point_blocks(LUNSUM, loc, L, D, lm, dm, false);
  const RptFiles f = rptclose();

  const std::string head = "\n\n     * POINT OF DEFINITION DISPLACEMENT/LOADS *\n"
                           "\n\n          " // 10X
                           "  COORD. X ,FT      "
                           "   COORD. Y ,FT     "
                           "   COORD. Z ,FT\n" +
                           row(5, 19, "2.00000", "3.00000", "-1.00000") +
                           "\n\n     * CONCENTRATED LOAD AT SPECIFIED POINT *\n";
  const std::string loads = row(5, 19, "100.000", "200.000", "300.000");
  const std::string moments = row(5, 19, "1000.00", "2000.00", "3000.00");
  const std::string disp = "\n\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *\n";
  const std::string trans = row(5, 19, "0.50000", "0.25000", "0.12500");
  // 0.001 has exponent -3, less 1 is -4, which would need 9 decimals, so it turns to exponent
  // form. For -0.002 the exponent -2.7 truncates to -2, less 1 is -3, and 8 decimals are still too
  // many. Zero stays in fixed form.
  const std::string rots = row(5, 19, "1.00000E-03", "0.00000", "-2.00000E-03");
  const std::string res = head +
                          "\n\n           VERT. LOAD, LBS    HOR. LOAD Y, LBS*  HOR. LOAD Z, LBS*\n" +
                          loads +
                          "\n          MOMENT X ,LBS-IN    MOMENT Y,LBS-IN*   MOMENT Z,LBS-IN*\n" +
                          moments + disp +
                          "\n\n            VERTICAL ,IN*     HORIZONTAL Y,IN     HORIZONTAL Z,IN \n" +
                          trans +
                          "\n          ANGLE ROT. X,RAD*   ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD \n" +
                          rots;
  EXPECT_EQ(f.res, res);
  const std::string sum = head +
                          "\n\n           VERT. LOAD, LBS    HOR. LOAD Y, LBS   HOR. LOAD Z, LBS\n" +
                          loads +
                          "\n          MOMENT X ,LBS-IN    MOMENT Y,LBS-IN    MOMENT Z,LBS-IN\n" +
                          moments + disp +
                          "\n\n            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN\n" +
                          trans +
                          "\n          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD\n" +
                          rots;
  EXPECT_EQ(f.sum, sum) << "the summary file has no markers";
}

// Three components instead of six: vertical, horizontal and in-plane rotation. The coordinates
// print as passed, since the lengths are already in m, and they keep the 19-column cells while the
// value rows use 18.
TEST(PointcapReport, PointBlockOfATwoDimensionalSolve) {
  TempDir dir;
  rptreset(2, 0, 2); // SI: forces in kN, lengths in m
  rptopen();
  const double loc[3] = {0, 2, -1.5};
  const double L[4] = {0, 100, 20, 5};
  const double D[4] = {0, 0.5, 0.01, 0.001};
  const char lm[3] = {'*', ' ', '*'};
  const char dm[3] = {' ', '*', ' '};
  point_blocks_2d(LUNRES, loc, L, D, lm, dm);
  const RptFiles f = rptclose();
  const std::string want =
      "\n\n     * POINT OF DEFINITION DISPLACEMENT/LOADS *\n"
      "\n\n            COORD. X , M         COORD. Y , M\n" +
      std::string(5, ' ') + cell(19, "2.00000") + cell(19, "-1.50000") + " \n" +
      "\n\n     * CONCENTRATED LOAD AT SPECIFIED POINT *\n"
      "\n             VERT. LOAD,  KN*   HORI. LOAD,  KN    MOMENT, KN- M*\n" +
      row(10, 18, "100.000", "20.0000", "5.00000") +
      "\n\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *\n"
      "\n                VERTICAL, M      HORIZONTAL, M*    ROTATION,RAD \n" +
      row(10, 18, "0.50000", "1.00000E-02", "1.00000E-03");
  EXPECT_EQ(f.res, want);
}

// The table goes to the results and summary files only when IPRINT is not negative; the compact
// record is written in all four cases.
TEST(PointcapReport, PassiveTables) {
  struct Case {
    int ndim, iprint;
    const char* why;
  };
  const Case cases[] = {
      {3, 0, "3-D, printed"},
      {3, -1, "3-D, IPRINT < 0: the compact line only"},
      {2, 0, "2-D, printed"},
      {2, -1, "2-D, IPRINT < 0: the compact line only"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    rptreset(1, 1, c.ndim); // forces in kips
    rptopen();
    RUNCTL.IPRINT = c.iprint;
    // The width reaches the EQ. DIAM column through this global, not through an argument, so it
    // must be set before the table is printed.
    PILECAP.CAPWZ = 120; // 10 ft
    if (c.ndim == 3)
      passive_table(2500, 500, -6);
    else
      passive_table_2d(2500, -6);
    const RptFiles f = rptclose();
    std::string table, compact;
    if (c.ndim == 3) {
      table = "\n\n     * PASSIVE RESISTANCE IN PILE CAP *\n"
              "\n             HOR. LOAD Y,KIP    HOR. LOAD Z,KIP      POSITION, FT      EQ. DIAM,"
              " FT\n" +
              std::string(5, ' ') + cell(19, "2.50000") + cell(19, "0.50000") +
              cell(19, "-0.50000") + cell(19, "10.0000") + " \n";
      // The compact record keeps the units of the arguments, 2500 and -6, where the table scales
      // them to 2.5 kips and -0.5 ft. Its cells carry nine significant digits.
      compact = "* PASSIVE RESISTANCE IN PILE CAP *\n" + cell(18, "2500.00000") +
                std::string(5, ' ') + cell(18, "500.000000") + std::string(5, ' ') +
                cell(18, "-6.00000000") + " \n";
    } else {
      table = "\n\n     * PASSIVE RESISTANCE IN PILE CAP *\n"
              "\n              HORI. LOAD,KIP      POSITION, FT      EQ. DIAM, FT\n" +
              std::string(5, ' ') + cell(18, "2.50000") + cell(18, "-0.50000") +
              cell(18, "10.0000") + " \n";
      compact = "* PASSIVE RESISTANCE IN PILE CAP *\n" + cell(18, "2500.00000") +
                std::string(5, ' ') + cell(18, "-6.00000000") + " \n";
    }
    EXPECT_EQ(f.res, c.iprint >= 0 ? table : "") << c.why;
    EXPECT_EQ(f.sum, c.iprint >= 0 ? table : "") << c.why;
    EXPECT_EQ(f.cmp, compact) << c.why;
  }
}

TEST(PointcapReport, DumpRecordsOfTheAugmentedSystem) {
  TempDir dir;
  stream_close(LUNDMP);
  stream_open(LUNDMP, "dmp.txt", STR_TEXT);
  PdDump d{};
  // Two iterations of a step, then the step converges and a new one
  // begins: the step's sum, the latest loads at the point, the solve's sum.
  double y1[13], y2[13], b[13], f[13];
  // Values proportional to the slot number show which slot a sum came from; b + f is 3 in every
  // slot.
  for (int k = 0; k <= 12; ++k) {
    y1[k] = k;
    y2[k] = 0.5 * k;
    b[k] = 1.0;
    f[k] = 2.0;
  }
  pd_dump_step(d);
  pd_dump_add(d, y1, 6);
  pd_dump_add(d, y2, 6);
  EXPECT_EQ(d.YS[3], 4.5) << "translations summed: 3 + 1.5";
  EXPECT_EQ(d.YS[9], 4.5) << "loads at the point: the latest, 0.5 x 9";
  // Keeps the finished step's 1.5 k and 0.5 k for the solve's sum before the next step starts. The
  // first DUV term, 1.5 + 1 = 2.5, depends on it.
  pd_dump_converged(d);
  pd_dump_step(d);
  pd_dump_add(d, y1, 6);
  pd_dump_vectors(d, y1, b, f, 6);
  // Only slots 1 to 6 exist here, enough for the two-dimensional layout. Two additions of 1 give 2
  // in slot 6, where keeping just the latest would give 1.
  double y3[7] = {0, 1, 1, 1, 1, 1, 1};
  PdDump e{};
  pd_dump_add(e, y3, 3);
  pd_dump_add(e, y3, 3);
  EXPECT_EQ(e.YS[6], 2.0) << "two dimensions sum all six";
  pd_dump_vectors(e, y3, b, f, 3);
  stream_close(LUNDMP);
  const auto l = lines(readtext("dmp.txt"));
  // Six records from each of the two dumps. This is an ASSERT because the checks below index up to
  // record 10 and would run past the end of a shorter dump.
  ASSERT_EQ(l.size(), 12u);
  // DUV of the second step: terms 1..6 are 1.5 k + k, terms 7..12 0.5 k + k.
  EXPECT_EQ(l[3].substr(0, 5 + 13), "DUV    0.25000E+01");
  EXPECT_EQ(l[4].substr(0, 5 + 13), "FFUV  -0.30000E+01") << "-(b + f) in three dimensions";
  EXPECT_EQ(l[10].substr(0, 5 + 18), "FFUV   0.3000000000E+01") << "b + f in two";
  EXPECT_EQ(l[6].size(), 5u + 6 * 18u) << "six values of the two-dimensional layout";
}
