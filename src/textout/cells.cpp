// Output cell writers: the rows of the report tables, one cell per call. A
// real cell picks fixed or exponent form and its decimals from the magnitude
// of the value (format_real_cell); LINREAL and LINBLANK build the same cells into a
// line held by the caller, for the along-pile tables.
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Cells wider than this are written as leading blanks plus a cell of this
// width (the writers take widths up to 99).
constexpr int MAXCELL = 128;

constexpr char BLANKS[] = "                                                                "
                          "                                                                ";
constexpr int NBLANKS = sizeof BLANKS - 1;

// 10^e rounded to single precision and widened, for e in [-99, 99]: the
// bounds of the real cell are single-precision values compared with |x| in
// double (10^-46 and below are 0, 10^39 and above infinite).
float tenf(int e) {
  static const auto table = [] {
    struct T {
      float v[199];
    } t{};
    for (int i = 0; i < 199; ++i) {
      const double v = std::pow(10.0, i - 99);
      t.v[i] = v > FLT_MAX ? INFINITY : static_cast<float>(v);
    }
    return t;
  }();
  if (e < -99) e = -99;
  if (e > 99) e = 99;
  return table.v[e + 99];
}

void writeblanks(int lun, int count) {
  while (count > 0) {
    const int n = count < NBLANKS ? count : NBLANKS;
    stream_write(lun, std::string_view(BLANKS, n));
    count -= n;
  }
}

// Writes a cell of width w through fill(field, width), splitting widths above
// MAXCELL into blanks and a MAXCELL cell.
template <class Fill> void writecell(int lun, int w, Fill fill) {
  if (w < 1) return;
  if (w > MAXCELL) {
    writeblanks(lun, w - MAXCELL);
    w = MAXCELL;
  }
  char field[MAXCELL];
  fill(field, w);
  stream_write(lun, std::string_view(field, w));
}

// Copies len characters to positions col+1 .. col+len of a LINLEN line,
// dropping those outside 1 .. LINLEN.
void putline(char* line, int col, const char* s, int len) {
  int from = 0;
  if (col < 0) from = -col;
  int to = len;
  if (col + to > LINLEN) to = LINLEN - col;
  if (to > from) std::memcpy(line + col + from, s + from, to - from);
}

} // namespace

// The real cell of width w with n significant digits:
//  1. x = 0 or |x| < 1e-50: an exact zero in Fw.n (a tiny negative value is
//     written as a positive zero);
//  2. NaN: "NaN" right-aligned;
//  3. |x| <= P1 or |x| >= P2, with P1 = 10^(1-n) (10^(3-n) for a line cell)
//     and P2 = 10^n in single precision: 1PEw.n;
//  4. otherwise k = trunc(log10|x|), one less when that integer is negative
//     (k = 0 for 0.1 < |x| < 10, k = -2 for 0.01 < |x| <= 0.1), d = n - k:
//     1PEw.n when d > n + 2, else Fw.d.
// Values that do not fit are asterisks (the edits' own rule).
int format_real_cell(char* field, int w, int n, double x, bool lin) {
  if (w < 1) return 0;
  const double ax = std::fabs(x);
  if (std::isnan(x)) return edit_exponent(field, w, n, x, 1); // "NaN", right-aligned
  if (ax == 0 || ax < 1e-50) return edit_fixed(field, w, n, 0.0);
  const double p1 = tenf((lin ? 3 : 1) - n);
  const double p2 = tenf(n);
  if (ax <= p1 || ax >= p2) return edit_exponent(field, w, n, x, 1);
  int k = static_cast<int>(std::trunc(std::log10(ax)));
  if (k < 0) k -= 1;
  const int d = n - k;
  if (d > n + 2) return edit_exponent(field, w, n, x, 1);
  return edit_fixed(field, w, d, x);
}

void format_real_cell(std::string& out, int w, int n, double x, bool lin) {
  if (w < 1) return;
  const std::size_t at = out.size();
  out.resize(at + w);
  format_real_cell(out.data() + at, w, n, x, lin);
}

void OUTREAL(int lun, int w, int n, double x) {
  writecell(lun, w, [&](char* f, int cw) { format_real_cell(f, cw, n, x, false); });
}

void OUTINT(int lun, int w, int v) {
  writecell(lun, w, [&](char* f, int cw) { edit_integer(f, cw, v); });
}

void OUTBLANK(int lun, int count) {
  writeblanks(lun, count);
}

void OUTA1(int lun, std::string_view text) {
  stream_write(lun, text);
}
void OUTA2(int lun, std::string_view text) {
  stream_write(lun, text);
}
void OUTA3(int lun, std::string_view text) {
  stream_write(lun, text);
}

namespace {

// One blank, the first m characters of text (blank-padded), one blank.
void framed(int lun, std::string_view text, int m) {
  char cell[12];
  std::memset(cell, ' ', m + 2);
  const int len = text.size() < static_cast<std::size_t>(m) ? static_cast<int>(text.size()) : m;
  std::memcpy(cell + 1, text.data(), len);
  stream_write(lun, std::string_view(cell, m + 2));
}

} // namespace

void OUTA6(int lun, std::string_view text) {
  framed(lun, text, 6);
}
void OUTA10(int lun, std::string_view text) {
  framed(lun, text, 10);
}

void OUTTRIM(int lun, std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return;
  stream_write(lun, text.substr(0, last + 1));
}

void OUTEOL(int lun) {
  stream_write(lun, " \n");
}

// A line cell: format_real_cell with the line's lower bound, at positions col+1 ..
// col+w; positions past LINLEN are dropped, col grows by w all the same.
void LINREAL(char* line, int w, int n, double x, int& col) {
  if (w < 1) return;
  char cell[LINLEN];
  int cw = w;
  if (cw > LINLEN) { // a right-aligned cell: its leading blanks, then LINLEN columns
    LINBLANK(line, cw - LINLEN, col);
    cw = LINLEN;
  }
  format_real_cell(cell, cw, n, x, true);
  putline(line, col, cell, cw);
  col += cw;
}

// count blanks at positions col+1 .. col+count (clipped to the line); nothing,
// and no move, for count < 1.
void LINBLANK(char* line, int count, int& col) {
  if (count < 1) return;
  for (int done = 0; done < count; done += NBLANKS) {
    const int n = count - done < NBLANKS ? count - done : NBLANKS;
    putline(line, col + done, BLANKS, n);
  }
  col += count;
}
