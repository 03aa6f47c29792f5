// Output cell writers: the form and decimals a real cell picks, the line
// cells of the along-pile tables and the rows written to a stream.
#include "control/test_support.h"
#include "textout/cells.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

// The expected forms follow from k, the truncated log10 of |x|, less one when that is negative,
// with n - k decimals. With n = 3, 0.011 has log10 of about -1.96, truncated to -1, so k = -2 and
// five decimals; 12.5 gives k = 1 and two. Exponent form takes over at or outside the two
// power-of-ten bounds, and also when more than n + 2 decimals would be needed. The cases sit on
// both sides of each switch, so a changed comparison or truncation shows up here.
TEST(Cells, RealCellPicksFormAndDecimalsByMagnitude) {
  struct Case {
    // w is the full cell width; n is the decimal count of the exponent form and the starting point
    // for the fixed one.
    int w, n;
    double x;
    bool lin; // line cell: lower bound 10^(3-n)
    const char* want;
    const char* why;
  };
  // The rule picks the edit (noted in each why); the strings are that edit's
  // output from gfortran 12.
  const Case cases[] = {
      {10, 3, 0.0, false, "     0.000", "zero: F10.3"},
      {10, 3, -1e-60, false, "     0.000", "below 1e-50: an exact zero, no minus sign (F10.3)"},
      {10, 3, 0.009, false, " 9.000E-03", "at or below 10^(1-n): 1PE10.3"},
      {10, 3, 0.01, false, " 1.000E-02", "log10 = -2 gives k = -3, d = 6 > n+2: 1PE10.3"},
      {10, 3, 0.011, false, "   0.01100", "k = -2, d = 5: F10.5"},
      {10, 3, 0.05, false, "   0.05000", "k = -2: F10.5"},
      {10, 3, 0.1, false, "   0.10000", "log10 = -1 gives k = -2: F10.5"},
      {10, 3, 0.2, false, "     0.200", "log10 = -0.7 truncates to 0, not negative: F10.3"},
      {10, 3, 0.5, false, "     0.500", "k = 0: F10.3"},
      {10, 3, 1.0, false, "     1.000", "k = 0: F10.3"},
      {10, 3, -7.25, false, "    -7.250", "sign does not change the form: F10.3"},
      {10, 3, 12.5, false, "     12.50", "k = 1: F10.2"},
      {10, 3, 123.0, false, "     123.0", "k = 2: F10.1"},
      {10, 3, 999.9, false, "     999.9", "just below 10^n: F10.1"},
      {10, 3, 1000.0, false, " 1.000E+03", "at 10^n: 1PE10.3"},
      {10, 3, std::numeric_limits<double>::quiet_NaN(), false, "       NaN", "NaN right-aligned"},
      {10, 3, -std::numeric_limits<double>::infinity(), false, " -Infinity", "above 10^n: 1PE10.3"},
      {8, 2, 3.14159, false, "    3.14", "F8.2"},
      {8, 2, 0.5, false, "    0.50", "F8.2"},
      {8, 2, 0.09, false, "9.00E-02", "below 10^(1-n): 1PE8.2"},
      {8, 2, -0.11, false, "   -0.11", "F8.2"},
      {8, 2, 0.100000001, false, "1.00E-01",
       "at or below 0.1 in single precision (0.10000000149): 1PE8.2"},
      {8, 2, 99.999, false, "   100.0", "k = 1 then F8.1 rounds up to 100.0"},
      {12, 4, 2e4, false, "  2.0000E+04", "at or above 10^4: 1PE12.4"},
      {12, 4, 1e5, false, "  1.0000E+05", "1PE12.4"},
      {12, 4, 0.5, false, "      0.5000", "F12.4"},
      {12, 4, 0.05, false, "    0.050000", "k = -2, d = 6: F12.6"},
      {12, 4, 0.005, false, "  5.0000E-03", "k = -3, d = 7 > n+2: 1PE12.4"},
      {12, 4, 250.0, false, "      250.00", "100 .. 1000: F12.2"},
      {12, 4, -2.5e-7, false, " -2.5000E-07", "tiny but above 1e-50: 1PE12.4"},
      {5, 3, -123.4, false, "*****", "F5.1 too narrow: asterisks"},
      {8, 3, -1234.0, false, "********", "1PE8.3 too narrow: asterisks"},
      {12, 4, 0.1, true, "  1.0000E-01", "line cell: at or below 10^(3-n) = 0.1: 1PE12.4"},
      {12, 4, 0.05, true, "  5.0000E-02", "line cell: 1PE12.4 where the stream cell has F12.6"},
      {12, 4, 0.5, true, "      0.5000", "line cell: F12.4"},
      {12, 4, 12.5, true, "      12.500", "line cell: F12.3"},
      {12, 4, 999.0, true, "      999.00", "line cell: F12.2"},
  };
  for (const Case& c : cases) {
    // A new string for each case keeps the comparison to one cell, leading blanks included.
    std::string s;
    format_real_cell(s, c.w, c.n, c.x, c.lin);
    EXPECT_EQ(s, c.want) << "w " << c.w << " n " << c.n << " x " << c.x << ": " << c.why;
  }
}

// col is a running count of columns used, so it is also the index where the next cell starts: 4
// plus a width of 12 gives 16.
TEST(Cells, LineCellGoesAfterTheCountedColumns) {
  char line[LINLEN];
  // Dots mark untouched columns, so a write before or after the cell would be seen.
  std::memset(line, '.', LINLEN);
  int col = 4; // four characters already in the line
  LINREAL(line, 12, 4, 0.5, col);
  EXPECT_EQ(col, 16);
  EXPECT_EQ(std::string(line, 18), "....      0.5000..") << "positions 5 .. 16";
  LINBLANK(line, 2, col);
  EXPECT_EQ(col, 18);
  EXPECT_EQ(line[16], ' ');
  EXPECT_EQ(line[17], ' ');
  EXPECT_EQ(line[18], '.');
  LINBLANK(line, 0, col);
  EXPECT_EQ(col, 18) << "no blanks, no move";
}

// col moves by the full width even when the cell is cut off: LINLEN - 5 + 12 is LINLEN + 7.
TEST(Cells, LineCellsStopAtTheLineEnd) {
  // One more character past the line, so an overflow would show.
  char buf[LINLEN + 1];
  std::memset(buf, '.', sizeof buf);
  int col = LINLEN - 5;
  LINREAL(buf, 12, 4, 12.5, col);
  EXPECT_EQ(col, LINLEN + 7);
  // The cell has six leading blanks and only five columns remain, so no digit is visible; the dot
  // is the column before the cell.
  EXPECT_EQ(std::string(buf + LINLEN - 6, 6), ".     ") << "first 5 columns of \"      12.500\"";
  EXPECT_EQ(buf[LINLEN], '.') << "nothing past position 500";
  // Here col is already past the end: nothing is stored, yet the count still grows by 20 and then
  // 12.
  LINBLANK(buf, 20, col);
  LINREAL(buf, 12, 4, 12.5, col);
  EXPECT_EQ(buf[LINLEN], '.');
  EXPECT_EQ(col, LINLEN + 39);
}

TEST(Cells, RowOfCellsEndsInOneBlank) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNDMP, "row.txt", STR_TEXT), 0);
  OUTBLANK(LUNDMP, 2);
  OUTINT(LUNDMP, 4, 17);
  // Zero and negative counts write nothing; the five blanks before 12.50 belong to its ten-column
  // cell.
  OUTBLANK(LUNDMP, 0);
  OUTBLANK(LUNDMP, -3);
  OUTREAL(LUNDMP, 10, 3, 12.5);
  OUTA6(LUNDMP, "PILE");
  // Eleven characters are cut to ten, so the final S is missing from the row.
  OUTA10(LUNDMP, "GLOBAL AXES");
  OUTA1(LUNDMP, "/");
  OUTA3(LUNDMP, " IN");
  OUTTRIM(LUNDMP, "NAME   ");
  // An all-blank text trims to nothing, so the single blank after NAME comes from ending the line.
  OUTTRIM(LUNDMP, "    ");
  OUTEOL(LUNDMP);
  // -42 needs three columns and has two, hence the asterisks.
  OUTINT(LUNDMP, 2, -42);
  OUTEOL(LUNDMP);
  stream_close(LUNDMP);
  EXPECT_EQ(readtext("row.txt"), "    17     12.50 PILE    GLOBAL AXE / INNAME \n"
                                 "** \n");
}
