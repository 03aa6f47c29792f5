// The pile results scratch file and the pile-top summary tables: field
// positions and read-back precision of the scratch records, Fortran input
// rules of the reader, the running extremes, and the summary section against
// golden files written from the layouts (the scratch records of two piles,
// the tables read back from them, the condensed copy).
#include "control/test_support.h"
#include "report/report_support.h"

#include "base/status.h"
#include "records/files.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/coltab.h"
#include "report/toptab.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string golden(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/report/data/" + name);
}

NodeVals NODES[107];

// Pile 1: 4 increments of 24 in, value (q - 10) 100 (m - 1.5) at node m;
// pile 2: no increment, (q - 13) 37.5 at its head.
void writescratch(int ndim) {
  double t[3][27];
  rpttops(t);
  for (int m = 0; m <= 4; ++m)
    for (int q = 1; q <= 25; ++q)
      NODES[m][q] = (q - 10) * 100.0 * (m - 1.5);
  write_scratch_top(1, ndim, t[1]);
  PILEXT(1, 8, ndim, 24.0, NODES);
  for (int q = 1; q <= 25; ++q)
    NODES[0][q] = (q - 13) * 37.5;
  write_scratch_top(2, ndim, t[2]);
  PILEXT(2, 4, ndim, 36.0, NODES);
}

int FLAGS[26];

void summaryflags() {
  std::memset(FLAGS, 0, sizeof FLAGS);
  for (int k : {2, 9, 12, 18, 19, 24})
    FLAGS[k] = 1;
}

} // namespace

TEST(Colext, RunningExtremes) {
  int minp[4] = {}, maxp[4] = {};
  double vmin[4] = {}, vmax[4] = {};
  const double r1[] = {0, 5, -1, 0};
  const double r2[] = {0, 5, -3, 7};
  const double r3[] = {0, 2, -3, 9};
  COLEXT(1, 3, minp, maxp, r1, vmin, vmax);
  COLEXT(2, 3, minp, maxp, r2, vmin, vmax);
  COLEXT(3, 3, minp, maxp, r3, vmin, vmax);
  // Column 1: a tie at the maximum keeps pile 1; column 2: a tie at the
  // minimum keeps pile 2; column 3: pile 1 starts at 0, below the later 7, 9.
  EXPECT_EQ(maxp[1], 1);
  EXPECT_EQ(vmax[1], 5);
  EXPECT_EQ(minp[1], 3);
  EXPECT_EQ(minp[2], 2);
  EXPECT_EQ(vmin[2], -3);
  EXPECT_EQ(maxp[2], 1);
  EXPECT_EQ(minp[3], 1);
  EXPECT_EQ(vmin[3], 0);
  EXPECT_EQ(maxp[3], 3);
  EXPECT_EQ(vmax[3], 9);
  // No value: nothing changes.
  COLEXT(4, 0, minp, maxp, r1, vmin, vmax);
  EXPECT_EQ(maxp[3], 3);
}

TEST(Scratch, FieldPositionsAndReadBack) {
  // Displacements as stored, forces in kips; 0, negative, tiny and huge
  // values, fixed and exponent forms.
  const double vals[] = {0.0, -123.456789, 1e-7, 1e12, 0.123456789, -98765.4321, 7.0};
  const struct { int ndim, n, c0; } kinds[] = {{3, 6, 1}, {2, 3, 1}};
  for (const auto& kd : kinds) {
    TempDir tmp;
    rptreset(1, 1, kd.ndim);
    rptopen();
    ASSERT_EQ(stream_open(LUNSCR, "scr.txt", STR_TEXT), 0);
    double top[27] = {};
    for (int c = 1; c <= 26; ++c)
      top[c] = vals[(c - 1) % 7] * (c >= 7 && c != 14 && c != 15 && c != 16 ? 1000 : 1);
    write_scratch_top(2500, kd.ndim, top);
    const RptFiles f = rptclose();
    const auto l = lines(f.scr);
    ASSERT_EQ(l.size(), 4u);
    for (int rec = 1; rec <= 4; ++rec) {
      const std::string& s = l[rec - 1];
      const bool forces = rec == 2 || rec == 4;
      const int nv = kd.n + (forces ? 1 : 0);
      EXPECT_EQ(s.substr(0, 5), "     ");
      EXPECT_EQ(s.substr(5, 6), "  2500") << "pile number in columns 6-11";
      EXPECT_EQ(s.substr(11, 6), "      ");
      int pile = 0;
      double v[8] = {};
      ASSERT_TRUE(parse_scratch_top(s, kd.ndim, nv, pile, v)) << s;
      EXPECT_EQ(pile, 2500);
      for (int k = 1; k <= nv; ++k) {
        // Value k sits in columns 18 + 14(k - 1) to 29 + 14(k - 1) with
        // blanks between.
        const std::string field = s.substr(17 + 14 * (k - 1), 12);
        if (k > 1) {
          EXPECT_EQ(s.substr(15 + 14 * (k - 1), 2), "  ");
        }
        const int n = kd.n;
        const int sig = 2 * n + 1;
        const int col = rec == 1   ? k
                        : rec == 2 ? (k <= n ? n + k : sig)
                        : rec == 3 ? 13 + k
                                   : (k <= n ? 13 + n + k : sig);
        const double want = forces ? top[col] / 1000 : top[col];
        // 5 significant digits in fixed form, 6 in exponent form.
        const double tol = want == 0 ? 0 : std::fabs(want) * 5e-5;
        EXPECT_NEAR(v[k], want, tol) << "record " << rec << " value " << k << " " << field;
      }
    }
    // Exact fields of record 1 (three dimensions).
    if (kd.ndim == 3) {
      EXPECT_EQ(l[0], "       2500       0.00000E+00   -123.46       1.00000E-07   1.00000E+12"
                      "   0.12346       -98765.      ");
    } else {
      EXPECT_EQ(l[0], "       2500       0.00000E+00   -123.46       1.00000E-07  ");
      EXPECT_EQ(l[1].size(), 17u + 14 * 4) << "four values, each followed by 2X";
    }
  }
}

TEST(Scratch, FortranInputRules) {
  // Records 5 and 7 are read by (I9,2X,25(2X,G12.5)), records 6 and 8 by
  // (1X,4X,A5,1X,25(3X,F11.4)).
  std::string line = "       42  ";
  const char* fields[] = {" 1.23457+100", "  0.12346E+1", "   1.5D3    ", "      12345 ",
                          "  1 2.5     ", "            ", "-0.50000E-01", "  -.25      "};
  const double want[] = {1.23457e100, 1.2346, 1500.0, 0.12345, 12.5, 0.0, -0.05, -0.25};
  for (const char* f : fields)
    line += std::string("  ") + f;
  int pile = 0;
  double v[26] = {};
  ASSERT_TRUE(parse_scratch_extremes(line, pile, v));
  EXPECT_EQ(pile, 42);
  for (int k = 1; k <= 8; ++k)
    EXPECT_DOUBLE_EQ(v[k], want[k - 1]) << "field " << k << " '" << fields[k - 1] << "'";
  for (int k = 9; k <= 25; ++k)
    EXPECT_EQ(v[k], 0.0) << "a record shorter than its fields reads blanks as zero";
  const char* bad[] = {"  1.2.3     ", "   abc      ", "  1.0E      ", "  1.0E+1x   "};
  for (const char* b : bad) {
    std::string l2 = "        1    " + std::string(b);
    EXPECT_FALSE(parse_scratch_extremes(l2, pile, v)) << b;
  }
  char label[5];
  double x[26];
  ASSERT_TRUE(parse_scratch_depths("     x( M)          7.25", label, x));
  EXPECT_EQ(std::string(label, 5), "x( M)");
  EXPECT_DOUBLE_EQ(x[1], 7.25);
  ASSERT_TRUE(parse_scratch_depths("     x(FT)           725", label, x));
  EXPECT_DOUBLE_EQ(x[1], 0.0725) << "F11.4 without a point: four implied decimals";
}

TEST(Toptab, SummarySectionThreeDimensions) {
  TempDir tmp;
  rptreset(1, 1, 3);
  rptopen();
  int status = 0;
  ASSERT_EQ(open_pile_scratch(false, status), 0);
  writescratch(3);
  stream_close(LUNSCR);
  summaryflags();
  TOPRES(1, 2, 0, -1, 3, FLAGS, status);
  EXPECT_EQ(status, 0);
  const RptFiles f = rptclose();
  EXPECT_EQ(f.scr, golden("summary3d_en.scr.txt"));
  EXPECT_EQ(f.sum, golden("summary3d_en.sum.txt"));
  EXPECT_EQ(f.tsm, golden("summary3d_en.tsm.txt"));
}

TEST(Toptab, SummarySectionTwoDimensions) {
  TempDir tmp;
  rptreset(2, 0, 2);
  rptopen();
  int status = 0;
  ASSERT_EQ(open_pile_scratch(false, status), 0);
  writescratch(2);
  stream_close(LUNSCR);
  summaryflags();
  TOPRES2D(1, 2, 0, -1, 2, FLAGS, status);
  EXPECT_EQ(status, 0);
  const RptFiles f = rptclose();
  EXPECT_EQ(f.scr, golden("summary2d_si.scr.txt"));
  EXPECT_EQ(f.sum, golden("summary2d_si.sum.txt"));
  EXPECT_EQ(f.tsm, golden("summary2d_si.tsm.txt"));
  // The two-dimensional summary rows carry "Pile G." in both files.
  EXPECT_NE(f.tsm.find("\n         Pile G.   "), std::string::npos);
}

TEST(Toptab, NoPilesGiveZeroRowsOfPileOne) {
  for (int ndim : {3, 2}) {
    TempDir tmp;
    rptreset(1, 0, ndim);
    rptopen();
    int status = 0;
    ASSERT_EQ(open_pile_scratch(false, status), 0);
    stream_close(LUNSCR);
    int flags[26] = {};
    flags[2] = flags[9] = 1;
    if (ndim == 3) {
      TOPRES(0, 0, 0, 1, 3, flags, status);
    } else {
      TOPRES2D(0, 0, 0, 1, 2, flags, status);
    }
    EXPECT_EQ(status, 0);
    const RptFiles f = rptclose();
    const std::string name = ndim == 3 ? "summary3d_none" : "summary2d_none";
    EXPECT_EQ(f.sum, golden(name + ".sum.txt")) << ndim;
    EXPECT_EQ(f.tsm, golden(name + ".tsm.txt")) << ndim;
  }
}

TEST(Toptab, AnOutOfPlacePairWritesNothing) {
  TempDir tmp;
  rptreset(1, 0, 3);
  rptopen();
  int status = 0, flags[26] = {};
  TOPTAB(2, 4, 0, 0, 0, 1, 3, flags, status);
  TOPTAB(3, 3, 0, 0, 0, 1, 3, flags, status);
  TOPTAB2D(2, 3, 0, 0, 0, 1, 2, flags, status); // no stress table in two dimensions
  EXPECT_EQ(status, 0);
  const RptFiles f = rptclose();
  EXPECT_EQ(f.sum, "");
  EXPECT_EQ(f.tsm, "");
}

TEST(Toptab, ScratchFaultsEndTheRunWithStatus41) {
  const struct {
    const char* text;
    int npile;
    const char* why;
  } cases[] = {
      {"", 1, "a file with fewer blocks than piles"},
      {"     x   1\n", 1, "an unreadable pile number"},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    rptreset(1, 0, 3);
    rptopen();
    int status = 0;
    ASSERT_EQ(open_pile_scratch(false, status), 0);
    stream_close(LUNSCR);
    writetext("scr.txt", c.text);
    int flags[26] = {};
    TOPRES(0, c.npile, 0, 1, 3, flags, status);
    EXPECT_EQ(status, IRS_FILE) << c.why;
    EXPECT_FALSE(stream_is_open(LUNSCR)) << c.why;
    const RptFiles f = rptclose();
    EXPECT_NE(f.run.find("THE PILE RESULTS SCRATCH FILE CANNOT BE READ"), std::string::npos)
        << c.why;
    EXPECT_NE(f.run.find("scr.txt"), std::string::npos) << c.why;
  }
  // A scratch file that cannot be opened.
  TempDir tmp;
  rptreset(1, 0, 3);
  rptopen();
  char* name = FNAMES.NAMES[names_record(LUNSCR) - 1];
  std::memcpy(name, "nodir/scr.txt", 13);
  int status = 0;
  EXPECT_EQ(open_pile_scratch(false, status), IRS_FILE);
  const RptFiles f = rptclose();
  EXPECT_NE(f.run.find("CANNOT BE OPENED"), std::string::npos);
}

TEST(Toptab, ScratchFaultsStopThePileTheyMeetOnAnyThreadCount) {
  // The two piles of the three-dimensional summary, their scratch file
  // spoiled at one line (cut from a line on, or a value replaced by letters).
  // Read pile by pile, table by table, the summary holds every row before the
  // pile whose record fails: the same text as the whole summary up to that
  // row, the rows of pile 2 of the tables read before it, and then the
  // failure naming the line and the record of the pile.
  const std::string scr = golden("summary3d_en.scr.txt");
  const std::string sum = golden("summary3d_en.sum.txt");
  const struct {
    int line;   // the line of the scratch file that is spoiled (from 1)
    bool cut;   // the file ends before it
    int column; // first column of the letters in it otherwise
    int rows2;  // rows of pile 2 written before the failure
    const char* message;
    const char* next; // the start of the row the summary stops before
    const char* why;
  } cases[] = {
      {11, false, 18, 2, "LINE 11 (RECORD 3 OF A PILE): A VALUE CANNOT BE READ", "          2 ",
       "pile-top displacements in pile axes, the third table"},
      {14, false, 20, 5, "LINE 14 (RECORD 6 OF A PILE): A VALUE CANNOT BE READ", "        2 ",
       "the depths of the minima: the first extremes row of pile 1 is written"},
      {13, true, 0, 0, "LINE 12 (RECORD 5 OF A PILE): THE FILE ENDS EARLY", "          2 ",
       "the file ends inside pile 2: its first row is not written"},
  };
  for (const auto& c : cases)
    for (int nthrd : {1, 8}) {
      TempDir tmp;
      rptreset(1, 1, 3);
      RUNTIM.NPROC = 8;
      RUNCTL.NTHRD = nthrd;
      rptopen();
      int status = 0;
      ASSERT_EQ(open_pile_scratch(false, status), 0);
      const auto l = lines(scr);
      for (int k = 1; k <= static_cast<int>(l.size()); ++k) {
        if (c.cut && k >= c.line) break;
        std::string s = l[k - 1];
        if (k == c.line) s.replace(c.column - 1, 3, "abc");
        stream_write(LUNSCR, s + "\n");
      }
      stream_close(LUNSCR);
      summaryflags();
      TOPRES(1, 2, 0, -1, 3, FLAGS, status);
      const RptFiles f = rptclose();
      EXPECT_EQ(status, IRS_FILE) << c.why;
      EXPECT_NE(f.run.find(c.message), std::string::npos) << c.why << "\n" << f.run;
      ASSERT_LE(f.sum.size(), sum.size()) << c.why;
      EXPECT_EQ(f.sum, sum.substr(0, f.sum.size())) << c.why << " on " << nthrd << " threads";
      EXPECT_EQ(sum.compare(f.sum.size(), std::strlen(c.next), c.next), 0)
          << c.why << ": stops before\n"
          << sum.substr(f.sum.size(), 80);
      int rows2 = 0;
      for (const std::string& s : lines(f.sum))
        if (s.rfind("          2 ", 0) == 0 || s.rfind("        2 ", 0) == 0) ++rows2;
      EXPECT_EQ(rows2, c.rows2) << c.why;
    }
}
