// The along-pile tables: column choice, heading widths, the node walk of the
// output results table, the compact table and the extremes along a pile.
// Expected lines are written from the layouts (cells of width 12 and
// precision 4 with the line lower bound; G16.8 under 1P with a zero in
// exponent form).
#include "control/test_support.h"
#include "report/report_support.h"

#include "records/loads.h"
#include "report/coltab.h"
#include "report/toptab.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::set<int> selected(const int* flags) {
  std::set<int> s;
  for (int k = 1; k <= 25; ++k)
    if (flags[k] > 0) s.insert(k);
  return s;
}

NodeVals NODES[107];

// An OUTA10 or OUTA6 cell: one blank, the text, one blank.
std::string a10(const std::string& t) {
  return " " + t + " ";
}
std::string a6(const std::string& t) {
  return " " + t + " ";
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k)
    r += s;
  return r;
}

void clearnodes() {
  for (auto& n : NODES)
    for (double& v : n)
      v = 0.0;
}

} // namespace

TEST(Colsel, SourceAndClearedColumns) {
  rptreset(1, 0, 3);
  // Each source of flags lacks one column of its own, so the test sees
  // which one was copied.
  for (int k = 1; k <= 25; ++k) {
    LOADCASE.OUTFLG[1][k] = k != 2;
    LOADCOMB.OUTFLG[2][k] = k != 9;
    LOADCASE.ENVCLC[k] = k != 12;
    LOADCOMB.ENVCCB[k] = k != 15;
  }
  LOADCASE.ILC = 1;
  const std::set<int> plane = {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23};
  const std::set<int> axial = {1, 5, 6, 7, 8, 18};
  for (int mode : {0, 1})
    for (int icb : {0, 2})
      for (int ndim : {2, 3})
        for (int ls : {-1, 0, 1})
          for (int iax : {0, 1}) {
            LOADCOMB.ICB = icb;
            int flags[26] = {};
            COLSEL(mode, ls, iax, ndim, flags);
            const int missing = mode == 0 ? (icb != 0 ? 9 : 2) : (icb != 0 ? 15 : 12);
            std::set<int> want;
            for (int k = 1; k <= 25; ++k) {
              if (k == missing) continue;
              if (ndim == 2 && plane.count(k)) continue;
              if ((ls > 0 || iax == 0) && axial.count(k)) continue;
              if (icb == 0 && (k == 24 || k == 25)) continue;
              want.insert(k);
            }
            EXPECT_EQ(selected(flags), want) << "mode " << mode << " icb " << icb << " ndim "
                                             << ndim << " lsflag " << ls << " iaxvar " << iax;
          }
  // A running case outside the table selects nothing.
  LOADCOMB.ICB = 0;
  LOADCASE.ILC = 0;
  int flags[26];
  COLSEL(0, 0, 1, 3, flags);
  EXPECT_TRUE(selected(flags).empty());
}

TEST(Colhdr, LineWidthsAndCells) {
  TempDir tmp;
  rptreset(1, 0, 3);
  rptopen();
  int none[26] = {}, three[26] = {}, all[26] = {};
  three[2] = three[9] = three[25] = 1;
  for (int k = 1; k <= 25; ++k)
    all[k] = 1;
  const struct {
    int sel, lun;
    const int* flags;
    int n;
  } cases[] = {{0, LUNRES, none, 0},
               {0, LUNRES, three, 3},
               {1, LUNSUM, all, 25},
               {2, LUNTSM, three, 3},
               {7, LUNRES, all, 25}};
  for (const auto& c : cases)
    COLHDR(3, c.sel, c.flags);
  const RptFiles f = rptclose();
  // Per file, the headings in call order: one blank line, four lines.
  std::vector<std::string> res = lines(f.res), sum = lines(f.sum), tsm = lines(f.tsm);
  const std::vector<std::string>* files[] = {&res, &res, &sum, &tsm, &res};
  int at[3] = {0, 0, 0};
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const auto& c = cases[k];
    const auto& l = *files[k];
    int& i = at[c.lun == LUNRES ? 0 : c.lun == LUNSUM ? 1 : 2];
    ASSERT_LT(i + 4, static_cast<int>(l.size())) << k;
    EXPECT_EQ(l[i], " ") << "OUTEOL on a closed line writes one blank";
    const std::size_t width = (c.sel == 1 || c.sel == 2 ? 11 : 14) + 12 * c.n + 1;
    for (int r = 1; r <= 4; ++r)
      EXPECT_EQ(l[i + r].size(), width) << "case " << k << " row " << r;
    i += 5;
  }
  // The cells of the depth and pile columns and of columns 2, 9, 25.
  const std::string b10(10, ' '), st10(10, '*');
  EXPECT_EQ(res[6], "  " + a10("     x    ") + a10("  DISPL.  ") + a10("  MOMENT  ") +
                        a10(" DEM./CAP.") + " ");
  EXPECT_EQ(res[7],
            "  " + a10(b10) + a10("   y-DIR  ") + a10("   z-DIR  ") + a10("   SHEAR  ") + " ");
  EXPECT_EQ(res[8],
            "  " + a10("    FT    ") + a10("    IN    ") + a10("  LBS-IN  ") + a10(b10) + " ");
  EXPECT_EQ(res[9], "  " + a10(st10) + a10(st10) + a10(st10) + a10(st10) + " ");
  EXPECT_EQ(tsm[1],
            "   " + a6(" PILE ") + a10("  DISPL.  ") + a10("  MOMENT  ") + a10(" DEM./CAP.") + " ");
  EXPECT_EQ(tsm[3], "   " + a6("      ") + a10("    IN    ") + a10("  LBS-IN  ") + a10(b10) + " ");
  EXPECT_EQ(tsm[4], "   " + a6("******") + a10(st10) + a10(st10) + a10(st10) + " ");
}

TEST(Colhdr, EndsALineLeftOpen) {
  TempDir tmp;
  rptreset(1, 0, 3);
  rptopen();
  write_formatted(LUNRES, "('STR,',\\)");
  int flags[26] = {};
  COLHDR(3, 0, flags);
  const RptFiles f = rptclose();
  EXPECT_EQ(lineof(f.res, 1), "STR, ");
  EXPECT_EQ(lineof(f.res, 2), "  " + a10("     x    ") + " ");
}

TEST(Nodrow, NextNodeWalk) {
  // NINC 10, increment length 12 in: node m lies m ft below the head.
  const struct {
    int incr;
    std::vector<int> nodes;
    const char* why;
  } cases[] = {
      {3, {0, 3, 6, 9}, "the tip only when NINC is a multiple of the increment"},
      {5, {0, 5, 10}, "head, middle, tip"},
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "every node"},
      {0, {0}, "a zero increment prints the head and ends"},
      {-2, {0}, "a negative increment prints the head and ends"},
      {20, {0, 10}, "an increment beyond NINC prints head and tip"},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    rptreset(1, 0, 3);
    rptopen();
    clearnodes();
    int flags[26] = {};
    flags[2] = 1;
    NODROW(flags, 14, c.incr, 3, 12.0, NODES);
    const RptFiles f = rptclose();
    std::vector<int> got;
    for (const std::string& l : lines(f.res)) {
      EXPECT_EQ(l.size(), 25u) << c.why << ": 13 + 12 per column, no closing blank";
      got.push_back(static_cast<int>(std::stod(l.substr(1, 12))));
    }
    EXPECT_EQ(got, c.nodes) << c.why;
  }
}

TEST(Nodrow, RowCellsInKips) {
  // Node 1 at 30 in (2.5 ft); y deflection 0.05 in (at most 0.1: exponent
  // form in a line cell), moment 123456 lb-in (123.46 kip-in), stress 2500
  // psi (2.5 ksi); the axial column 1 is not flagged.
  TempDir tmp;
  rptreset(1, 1, 3);
  rptopen();
  clearnodes();
  NODES[1][1] = 7.0;
  NODES[1][2] = 0.05;
  NODES[1][9] = 123456.0;
  NODES[1][19] = 2500.0;
  int flags[26] = {};
  flags[2] = flags[9] = flags[19] = 1;
  NODROW(flags, 5, 1, 3, 30.0, NODES);
  const RptFiles f = rptclose();
  EXPECT_EQ(lineof(f.res, 1), "       0.0000      0.0000      0.0000      0.0000");
  EXPECT_EQ(lineof(f.res, 2), "       2.5000  5.0000E-02      123.46      2.5000");
}

TEST(Nodlst, HeaderAndRowsInInternalUnits) {
  TempDir tmp;
  rptreset(1, 1, 2);
  rptopen();
  clearnodes();
  const double row1[] = {0.012345678912, -1e-60, 12345.678, 1e9, -0.1, 3.0, 0.0};
  const int cols[] = {2, 9, 12, 15, 19, 20, 22};
  for (int k = 0; k < 7; ++k)
    NODES[1][cols[k]] = row1[k];
  NODES[1][1] = 99.0; // axial column, dropped by the user curve
  // Two dimensions, a user load-settlement curve, a load case: columns 2,
  // 9, 12, 15, 19, 20, 22 remain; values in pounds although kips are on.
  NODLST(5, 1, 1, 0, 2, 36.0, NODES);
  const RptFiles f = rptclose();
  std::string head = "        25";
  for (int k = 1; k <= 25; ++k) {
    const bool on = k == 2 || k == 9 || k == 12 || k == 15 || k == 19 || k == 20 || k == 22;
    head += on ? "    1" : "    0";
  }
  EXPECT_EQ(lineof(f.cmp, 1), head);
  EXPECT_EQ(lineof(f.cmp, 2), "      " + repeat("  0.00000000E+00", 8));
  EXPECT_EQ(lineof(f.cmp, 3), "      " + std::string("   36.000000    ") + "  1.23456789E-02" +
                                  "  0.00000000E+00" + "   12345.678    " + "  1.00000000E+09" +
                                  " -0.10000000    " + "   3.0000000    " + "  0.00000000E+00");
  EXPECT_EQ(lines(f.cmp).size(), 3u);
}

TEST(Pilext, ExtremesAndTheirDepths) {
  // NINC 3 at 12 in per increment: nodes at 0, 1, 2, 3 ft. English, kips.
  TempDir tmp;
  rptreset(1, 1, 3);
  rptopen();
  ASSERT_EQ(stream_open(LUNSCR, "scr.txt", STR_TEXT), 0);
  clearnodes();
  const double q1[] = {4, 4, 4, 4};              // constant: extremes at the head
  const double q2[] = {5, 1, 1, 9};              // a tied minimum: the shallower node
  const double q8[] = {3000, 0, 0, 0};           // not a force: never converted
  const double q9[] = {1000, -2000, 500, -2000}; // a moment, in kips
  const double q23[] = {0, 0, -12345, 0};        // the last converted column
  const double q24[] = {0.5, 0.9, 0.9, 0.1};     // a ratio: never converted
  for (int m = 0; m < 4; ++m) {
    NODES[m][1] = q1[m], NODES[m][2] = q2[m], NODES[m][8] = q8[m], NODES[m][9] = q9[m];
    NODES[m][23] = q23[m], NODES[m][24] = q24[m];
  }
  PILEXT(7, 7, 3, 12.0, NODES);
  const RptFiles f = rptclose();
  const auto l = lines(f.scr);
  ASSERT_EQ(l.size(), 4u);
  int pile = 0;
  double v[26], x[26];
  char label[5];
  struct {
    int q;
    double min, xmin, max, xmax;
  } want[] = {
      {1, 4, 0, 4, 0},  {2, 1, 1, 9, 3},        {8, 0, 1, 3000, 0},
      {9, -2, 1, 1, 0}, {23, -12.345, 2, 0, 0}, {24, 0.1, 3, 0.9, 1},
  };
  ASSERT_TRUE(parse_scratch_extremes(l[0], pile, v));
  EXPECT_EQ(pile, 7);
  ASSERT_TRUE(parse_scratch_depths(l[1], label, x));
  EXPECT_EQ(std::string(label, 5), "x(FT)");
  for (const auto& w : want) {
    EXPECT_DOUBLE_EQ(v[w.q], w.min) << "minimum of " << w.q;
    EXPECT_DOUBLE_EQ(x[w.q], w.xmin) << "its depth, " << w.q;
  }
  ASSERT_TRUE(parse_scratch_extremes(l[2], pile, v));
  ASSERT_TRUE(parse_scratch_depths(l[3], label, x));
  for (const auto& w : want) {
    EXPECT_DOUBLE_EQ(v[w.q], w.max) << "maximum of " << w.q;
    EXPECT_DOUBLE_EQ(x[w.q], w.xmax) << "its depth, " << w.q;
  }
  // The fields of the first columns, from the layouts.
  EXPECT_EQ(l[0].substr(0, 53), "        7     0.40000E+01   0.10000E+01   0.00000E+00");
  EXPECT_EQ(l[1].substr(0, 39), "     x(FT)         0.0000        1.0000");
  EXPECT_EQ(l[0].size(), 25u + 14 * 24) << "value 25 ends in column 361";
  EXPECT_EQ(l[1].size(), 25u + 14 * 24);
}

TEST(Pilext, NoIncrementsGiveTheHeadValues) {
  TempDir tmp;
  rptreset(2, 0, 3);
  rptopen();
  ASSERT_EQ(stream_open(LUNSCR, "scr.txt", STR_TEXT), 0);
  clearnodes();
  for (int q = 1; q <= 25; ++q)
    NODES[0][q] = -q;
  NODES[1][5] = -100; // beyond the tip: not read
  PILEXT(1, 4, 3, 5.0, NODES);
  const RptFiles f = rptclose();
  const auto l = lines(f.scr);
  ASSERT_EQ(l.size(), 4u);
  int pile;
  double v[26], x[26];
  char label[5];
  for (int rec : {0, 2}) {
    ASSERT_TRUE(parse_scratch_extremes(l[rec], pile, v));
    ASSERT_TRUE(parse_scratch_depths(l[rec + 1], label, x));
    EXPECT_EQ(std::string(label, 5), "x( M)");
    for (int q = 1; q <= 25; ++q) {
      EXPECT_DOUBLE_EQ(v[q], -q);
      EXPECT_DOUBLE_EQ(x[q], 0.0);
    }
  }
}
