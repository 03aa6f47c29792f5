// The pile results scratch file and the pile-top summary tables (see
// toptab.h). The tables really write the per-pile values to the scratch
// file and read them back at fixed character positions, so the summary
// carries the precision of the scratch records.
#include "report/toptab.h"

#include "base/convert.h"
#include "base/nthread.h"
#include "base/platform.h"
#include "base/status.h"
#include "records/capacity.h"
#include "records/files.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/captions.h"
#include "report/coltab.h"
#include "report/rowitems.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// ---- Fortran input fields ---------------------------------------------------

// The characters of columns c1..c2 (1-based) of a record, blanks dropped; a
// record shorter than the field is padded with blanks. Returns the count,
// or -1 when the field holds more characters than the buffer.
int squeeze(std::string_view line, int c1, int c2, char* out, int cap) {
  int n = 0;
  for (int c = c1; c <= c2 && c <= static_cast<int>(line.size()); ++c) {
    const char ch = line[c - 1];
    if (ch == ' ' || ch == '\t') continue;
    if (n == cap) return -1;
    out[n++] = ch;
  }
  return n;
}

bool isdig(char c) {
  return c >= '0' && c <= '9';
}

// A real field by Fortran input rules, d implied decimals.
bool fieldreal(std::string_view line, int c1, int c2, int d, double& v) {
  char f[64];
  const int n = squeeze(line, c1, c2, f, sizeof f);
  if (n < 0) return false;
  v = 0.0;
  if (n == 0) return true;
  int i = 0;
  bool neg = false;
  if (f[i] == '+' || f[i] == '-') neg = f[i++] == '-';
  // Not-a-number and infinities, as a formatted read accepts them.
  std::string_view rest(f + i, n - i);
  char up[16];
  if (rest.size() < sizeof up) {
    for (std::size_t k = 0; k < rest.size(); ++k)
      up[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[k])));
    const std::string_view u(up, rest.size());
    if (u == "NAN") return v = std::numeric_limits<double>::quiet_NaN(), true;
    if (u == "INF" || u == "INFINITY")
      return v = neg ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity(),
             true;
  }
  // Mantissa: digits, an optional point, digits.
  char num[96];
  int m = 0;
  int digits = 0;
  bool point = false;
  for (; i < n && (isdig(f[i]) || (f[i] == '.' && !point)); ++i) {
    if (f[i] == '.')
      point = true;
    else
      ++digits;
    num[m++] = f[i];
  }
  if (digits == 0) return false;
  // Exponent: a letter E, D or Q with an optional sign, or a sign alone.
  int exp = 0;
  if (i < n) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(f[i])));
    if (c == 'E' || c == 'D' || c == 'Q')
      ++i;
    else if (c != '+' && c != '-')
      return false;
    bool eneg = false;
    if (i < n && (f[i] == '+' || f[i] == '-')) eneg = f[i++] == '-';
    if (i == n) return false;
    for (; i < n; ++i) {
      if (!isdig(f[i])) return false;
      if (exp < 100000) exp = exp * 10 + (f[i] - '0');
    }
    if (eneg) exp = -exp;
  }
  if (!point) exp -= d;
  num[m++] = 'e';
  const auto r = std::to_chars(num + m, num + sizeof num, exp);
  m = static_cast<int>(r.ptr - num);
  double x = 0.0;
  const auto p = std::from_chars(num, num + m, x);
  if (p.ec != std::errc() && p.ec != std::errc::result_out_of_range) return false;
  v = neg ? -x : x;
  return true;
}

// An integer field by Fortran input rules.
bool fieldint(std::string_view line, int c1, int c2, int& v) {
  char f[32];
  const int n = squeeze(line, c1, c2, f, sizeof f);
  if (n < 0) return false;
  v = 0;
  if (n == 0) return true;
  int i = f[0] == '+' ? 1 : 0;
  const auto r = std::from_chars(f + i, f + n, v);
  return r.ec == std::errc() && r.ptr == f + n;
}

// ---- Files ------------------------------------------------------------------

std::string scrname() {
  const int r = names_record(LUNSCR);
  return "FILE: " + std::string(trim_right(std::string_view(FNAMES.NAMES[r - 1], LNAME)));
}

// A scratch record that cannot be read: status 41, the file is closed.
void readfail(int& status, int line, int record, const char* why) {
  stream_close(LUNSCR);
  write_fatal_message(status, IRS_FILE,
                      {"THE PILE RESULTS SCRATCH FILE CANNOT BE READ", scrname(),
                       "LINE " + std::to_string(line) + " (RECORD " + std::to_string(record) +
                           " OF A PILE): " + why});
}

// ---- The tables -------------------------------------------------------------

#define STARS6                                                                                     \
  "2X,'***********',2X,'***********',2X,'***********',2X,'***********',2X,'***********',2X,'***"   \
  "********'"
#define STARS3 "2X,'***********',2X,'***********',2X,'***********'"

// Three-dimensional headings H1 to H5; the temporary-summary variants have
// no leading empty line and blanks in place of the pile label and of the
// first run of asterisks.
constexpr const char* H1S = "(/,5X,' PILE GROUP  ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',"
                            "A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,3X,'ROT. Z,',A3,2X,/,6X,'*******"
                            "***'," STARS6 ")";
constexpr const char* H1T = "(5X,'             ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,"
                            "3X,'ROT. X,',A3,3X,'ROT. Y,',A3,3X,'ROT. Z,',A3,2X,/,6X,'          ',"
                            "" STARS6 ")";
constexpr const char* H3S = "(/,5X,' PILE GROUP  ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',"
                            "A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,'ROT. z,',A3,2X,/,6X,'*******"
                            "***'," STARS6 ")";
constexpr const char* H3T = "(5X,'             ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,"
                            "3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,'ROT. z,',A3,2X,/,6X,'          ',"
                            "" STARS6 ")";
constexpr const char* H2S = "(/,5X,' PILE GROUP  ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,"
                            "1X,'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,A1,A2,1X,'MOM Z,',A3,A1,A2,/,6X,"
                            "'**********'," STARS6 ")";
constexpr const char* H2T = "(5X,'             ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,1X,"
                            "'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,A1,A2,1X,'MOM Z,',A3,A1,A2,/,6X,'  "
                            "        '," STARS6 ")";
constexpr const char* H4S = "(/,5X,' PILE GROUP ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,"
                            "1X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,A2,1X,'MOM z,',A3,A1,A2,/,6X,"
                            "'**********'," STARS6 ")";
constexpr const char* H4T = "(5X,'            ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,1X,"
                            "'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,A2,1X,'MOM z,',A3,A1,A2,/,6X,'  "
                            "        '," STARS6 ")";
constexpr const char* H5S = "(/,5X,' PILE GROUP ',2X,'STRESS,',A3,A1,A2,A2,A1,/,6X,'**********',"
                            "2X,'****************')";

// Two-dimensional headings.
constexpr const char* H1S2 = "(/,6X,' PILE GROUP ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'ROT. Z,',"
                             "A3,2X,/,7X,'**********'," STARS3 ")";
constexpr const char* H1T2 = "(6X,'            ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'ROT. Z,',A3,"
                             "2X,/,7X,'          '," STARS3 ")";
constexpr const char* H3S2 = "(/,6X,' PILE GROUP ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'ROT. z,',"
                             "A3,2X,/,7X,'**********'," STARS3 ")";
constexpr const char* H3T2 = "(6X,'            ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'ROT. z,',A3,"
                             "2X,/,7X,'          '," STARS3 ")";
#define STARS2D "2X,'***********',2X,'***********',2X,'************',2X,'****************'"
constexpr const char* H2S2 = "(/,6X,' PILE GROUP ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'MOM Z,',A3,"
                             "A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1,/,7X,'**********'," STARS2D ")";
constexpr const char* H2T2 = "(6X,'            ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'MOM Z,',A3,A1,"
                             "A2,2X,'STRESS,',A3,A1,A2,A2,A1,/,7X,'          '," STARS2D ")";
constexpr const char* H4S2 = "(/,6X,' PILE GROUP ','  AXIAL,',A3,3X,'LAT. y,',A3,3X,'MOM z,',A3,"
                             "A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1,/,7X,'**********'," STARS2D ")";
constexpr const char* H4T2 = "(6X,'            ','  AXIAL,',A3,3X,'LAT. y,',A3,3X,'MOM z,',A3,A1,"
                             "A2,2X,'STRESS,',A3,A1,A2,A2,A1,/,7X,'          '," STARS2D ")";

// Writes a heading with the captions its kind takes: displacements (caption_length2
// three times in three dimensions, twice in two, then caption_radian), reactions,
// stress.
void heading(int lun, const char* fmt, int s, int ndim) {
  if (s == 1) {
    if (ndim == 2) {
      write_formatted(lun, fmt, {caption_length2(), caption_length2(), caption_radian()});
    } else {
      write_formatted(lun, fmt,
                      {caption_length2(), caption_length2(), caption_length2(), caption_radian(),
                       caption_radian(), caption_radian()});
    }
  } else if (s == 2) {
    if (ndim == 2) {
      write_formatted(lun, fmt,
                      {caption_force3(), caption_force3(), caption_force3(), caption_dash(),
                       caption_length2(), caption_force3(), caption_slash(), caption_length2(),
                       caption_power(), caption_two()});
    } else {
      write_formatted(lun, fmt,
                      {caption_force3(), caption_force3(), caption_force3(), caption_force3(),
                       caption_dash(), caption_length2(), caption_force3(), caption_dash(),
                       caption_length2(), caption_force3(), caption_dash(), caption_length2()});
    }
  } else {
    write_formatted(
        lun, fmt,
        {caption_force3(), caption_slash(), caption_length2(), caption_power(), caption_two()});
  }
}

// The shape of one table.
struct Table {
  int rec;     // scratch record read (5 or 7 for the extremes, with 6 or 8)
  int n;       // values merged into the extremes
  int first;   // first printed value
  int lastv;   // last printed value
  bool tsm;    // the summary rows also go to the temporary summary file
  bool extrem; // an extreme-value table (t 3)
};

bool shape(int t, int s, int ndim, Table& tb) {
  const bool d2 = ndim == 2;
  if (t == 1 || t == 2) {
    if (s < 1 || s > (d2 ? 2 : 3)) return false;
    tb.rec = 2 * (t - 1) + (s == 1 ? 1 : 2);
    tb.n = d2 ? (s == 1 ? 3 : 4) : (s == 3 ? 7 : 6);
    tb.first = s == 3 ? 7 : 1;
    tb.lastv = tb.n;
    tb.tsm = s != 3;
    tb.extrem = false;
    return true;
  }
  if (t == 3 && (s == 1 || s == 2)) {
    tb = {s == 1 ? 5 : 7, NCOLS, 1, NCOLS, true, true};
    return true;
  }
  return false;
}

// Title and headings of a table.
void titles(int t, int s, int ndim, const int* flags) {
  const bool d2 = ndim == 2;
  if (t == 3) {
    write_formatted(LUNSUM, s == 1 ? "(/,7X,'* MINIMUM VALUES AND LOCATIONS *')"
                                   : "(/,7X,'* MAXIMUM VALUES AND LOCATIONS *')");
    COLHDR(ndim, 1, flags);
    if (s == 1) COLHDR(ndim, 2, flags);
    return;
  }
  if (s == 3) {
    heading(LUNSUM, H5S, 3, ndim);
    return;
  }
  const bool global = t == 1;
  if (s == 1) {
    write_formatted(LUNSUM, "(7X,'* PILE TOP DISPLACEMENTS *')");
    write_formatted(LUNTSM, global ? "(/,7X,'* PILE TOP DISPLACEMENTS, GLOBAL *')"
                                   : "(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')");
    heading(LUNSUM, global ? (d2 ? H1S2 : H1S) : (d2 ? H3S2 : H3S), 1, ndim);
    heading(LUNTSM, global ? (d2 ? H1T2 : H1T) : (d2 ? H3T2 : H3T), 1, ndim);
  } else {
    write_formatted(LUNSUM, "(/,7X,'* PILE TOP REACTIONS *')");
    write_formatted(LUNTSM, global ? "(/,7X,'* PILE TOP REACTIONS, GLOBAL *')"
                                   : "(/,7X,'* PILE TOP REACTIONS, LOCAL *')");
    heading(LUNSUM, global ? (d2 ? H2S2 : H2S) : (d2 ? H4S2 : H4S), 2, ndim);
    heading(LUNTSM, global ? (d2 ? H2T2 : H2T) : (d2 ? H4T2 : H4T), 2, ndim);
  }
}

// The minimum and maximum rows of a pile-top table on one file.
void topsummary(int lun, const Table& tb, int ndim, const int* minpile, const int* maxpile,
                const double* vmin, const double* vmax) {
  for (int side = 0; side < 2; ++side) {
    const double* v = side == 0 ? vmin : vmax;
    const int* p = side == 0 ? minpile : maxpile;
    ItemRow<8> piles;
    for (int k = tb.first; k <= tb.lastv; ++k)
      piles.add(p[k]);
    if (ndim == 2) {
      write_formatted(lun, side == 0 ? "(7X,'  MINIMUM ',\\)" : "(7X,'  MAXIMUM ',\\)");
      OUTBLANK(lun, 2);
      for (int k = tb.first; k <= tb.lastv; ++k) {
        OUTREAL(lun, 11, 4, v[k]);
        OUTBLANK(lun, 2);
      }
      OUTEOL(lun);
      write_formatted(lun, "(7X,'  Pile G. ',2X,6(I6,7X),I8)", piles.items());
    } else {
      write_formatted(lun, side == 0 ? "(5X,'  MINIMUM  ',\\)" : "(5X,'  MAXIMUM  ',\\)");
      for (int k = tb.first; k <= tb.lastv; ++k)
        OUTREAL(lun, 13, 4, v[k]);
      OUTEOL(lun);
      write_formatted(lun, "(5X,'  Pile N. ',4X,6(I6,7X),I7)", piles.items());
    }
  }
}

// The summary rows of an extreme-value table on one file.
void extsummary(int lun, int s, const int* flags, const int* pile, const double* v) {
  write_formatted(lun, s == 1 ? "(6X,'Min.',\\)" : "(6X,'Max.',\\)");
  for (int k = 1; k <= NCOLS; ++k)
    if (flags[k] > 0) OUTREAL(lun, 12, 4, v[k]);
  OUTEOL(lun);
  write_formatted(lun, "(3X,'Pile N.  ',\\)");
  for (int k = 1; k <= NCOLS; ++k) {
    if (flags[k] <= 0) continue;
    OUTINT(lun, 6, pile[k]);
    OUTBLANK(lun, 6);
  }
  OUTEOL(lun);
}

// What a table reads of one pile in the scratch file: its record of the
// table and, for the extremes, the depths record after it, with their line
// numbers; then what they give.
struct PileRead {
  std::string line, next;
  int lineno, nextno;
  int pile;
  char label[5];
  double v[NCOLS + 1], x[NCOLS + 1];
  int failrec;      // the record that cannot be read as values; 0 when both can
  std::string rows; // the pile's rows of the table
};

// Kept between the tables so that their text buffers are reused.
std::vector<PileRead> piles_read;

// Whether column k is one of the axial columns.
bool axialcol(int k) {
  for (int c : AXIAL_COLUMNS)
    if (c == k) return true;
  return false;
}

// The cells of the flagged columns of an extreme-value row: the values, or
// blanks in the axial columns of a pile without them.
void extcells(std::string& out, const int* flags, const double* v, bool noaxial) {
  for (int k = 1; k <= NCOLS; ++k) {
    if (flags[k] <= 0) continue;
    if (noaxial && axialcol(k))
      out.append(12, ' ');
    else
      format_real_cell(out, 12, 4, v[k], false);
  }
}

// The text of a pile's rows of a table on the output summary file: the
// pile and its values in cells (as OUTINT and OUTREAL write them), each row
// ended by a blank; for the extremes a second row with the depth caption
// and the depths, the axial columns blank for a pile without them
// (noaxial).
void pilerows(const Table& tb, int ndim, const int* flags, bool noaxial, PileRead& p) {
  std::string& out = p.rows;
  out.clear();
  if (tb.extrem) {
    out.append(1, ' ');
    edit_integer(out, 8, p.pile);
    out.append(1, ' ');
    extcells(out, flags, p.v, noaxial);
    out.append(" \n     ");
    out.append(p.label, 5);
    extcells(out, flags, p.x, noaxial);
  } else if (ndim == 2) {
    out.append(7, ' ');
    edit_integer(out, 6, p.pile);
    out.append(6, ' ');
    for (int k = tb.first; k <= tb.lastv; ++k) {
      format_real_cell(out, 11, 4, p.v[k], false);
      out.append(2, ' ');
    }
  } else {
    out.append(5, ' ');
    edit_integer(out, 6, p.pile);
    out.append(5, ' ');
    for (int k = tb.first; k <= tb.lastv; ++k)
      format_real_cell(out, 13, 4, p.v[k], false);
  }
  out.append(" \n");
}

// The minimum and maximum of the axial columns over the piles that have
// them (axial), piles 1 .. rows, with the rule of COLEXT: the first such
// pile starts them, a tie keeps the earlier pile. Columns that no pile has
// keep what COLEXT gave.
void axialextremes(int rows, const bool* axial, int* minpile, int* maxpile, double* vmin,
                   double* vmax) {
  for (int k : AXIAL_COLUMNS) {
    bool seen = false;
    for (int r = 1; r <= rows; ++r) {
      if (!axial[r]) continue;
      const double v = piles_read[r].v[k];
      if (!seen) {
        vmin[k] = vmax[k] = v;
        minpile[k] = maxpile[k] = r;
        seen = true;
      }
      if (v > vmax[k]) vmax[k] = v, maxpile[k] = r;
      if (v < vmin[k]) vmin[k] = v, minpile[k] = r;
    }
  }
}

// One table: the records of every pile are read in file order, then read as
// values and turned into the text of their rows side by side on the threads
// of the pile loops, and the rows written and the extremes taken pile by
// pile. The file is the same as that of one pile after another: the rows
// stop before the first pile whose record cannot be read, and the failure
// names the line and record where a reading pile by pile meets it.
void table(int t, int s, int npile, int ndim, const int* flags, const bool* axial, int& status) {
  if (status != 0) return;
  Table tb{};
  if (!shape(t, s, ndim, tb)) return;
  titles(t, s, ndim, flags);
  int minpile[NCOLS + 1], maxpile[NCOLS + 1];
  double vmin[NCOLS + 1], vmax[NCOLS + 1];
  for (int k = 0; k <= NCOLS; ++k) {
    minpile[k] = maxpile[k] = 1;
    vmin[k] = vmax[k] = 0.0;
  }
  if (open_pile_scratch(true, status) != 0) return;
  const int n = npile < 0 ? 0 : npile > MXPILE ? MXPILE : npile;
  if (static_cast<int>(piles_read.size()) < n + 1) piles_read.resize(n + 1);
  // 1. The records, up to the first that cannot be read (pile stop, record
  // stoprec).
  int stop = n + 1, stoprec = 0;
  const char* why = "";
  for (int r = 1; r <= n && stop > n; ++r) {
    PileRead& p = piles_read[r];
    for (int rec = 1; rec <= 8; ++rec) {
      std::string_view line;
      const int rc = stream_read(LUNSCR, line);
      if (rc != 0) {
        stop = r, stoprec = rec;
        why = rc < 0 ? "THE FILE ENDS EARLY" : "READ ERROR";
        break;
      }
      if (rec == tb.rec) {
        p.line.assign(line);
        p.lineno = stream_line_number(LUNSCR);
      } else if (tb.extrem && rec == tb.rec + 1) {
        p.next.assign(line);
        p.nextno = stream_line_number(LUNSCR);
      }
    }
  }
  // 2. Their values and rows, of every pile up to that one (of its records
  // read).
  const int last = std::min(stop, n);
  const int nth = thread_count(RUNCTL.NTHRD, RUNTIM.NPROC, last, 0);
#pragma omp parallel for schedule(static) num_threads(nth)
  for (int r = 1; r <= last; ++r) {
    PileRead& p = piles_read[r];
    p.failrec = 0;
    p.pile = 0;
    for (int k = 0; k <= NCOLS; ++k)
      p.v[k] = p.x[k] = 0.0;
    if (r < stop || tb.rec < stoprec) {
      const bool ok = tb.extrem ? parse_scratch_extremes(p.line, p.pile, p.v)
                                : parse_scratch_top(p.line, ndim, tb.n, p.pile, p.v);
      if (!ok) p.failrec = tb.rec;
    }
    if (p.failrec == 0 && tb.extrem && (r < stop || tb.rec + 1 < stoprec) &&
        !parse_scratch_depths(p.next, p.label, p.x))
      p.failrec = tb.rec + 1;
    if (p.failrec == 0) pilerows(tb, ndim, flags, axial != nullptr && !axial[r], p);
  }
  // 3. The rows of the piles before the first failure.
  int rows = n;
  for (int r = 1; r <= last; ++r)
    if (piles_read[r].failrec != 0 || r == stop) {
      rows = r - 1;
      break;
    }
  for (int r = 1; r <= rows; ++r) {
    stream_write(LUNSUM, piles_read[r].rows);
    COLEXT(r, tb.n, minpile, maxpile, piles_read[r].v, vmin, vmax);
  }
  if (tb.extrem && axial != nullptr) axialextremes(rows, axial, minpile, maxpile, vmin, vmax);
  if (rows < n) {
    const PileRead& p = piles_read[rows + 1];
    if (p.failrec == 0) return readfail(status, stream_line_number(LUNSCR), stoprec, why);
    return readfail(status, p.failrec == tb.rec ? p.lineno : p.nextno, p.failrec,
                    "A VALUE CANNOT BE READ");
  }
  stream_close(LUNSCR);
  write_formatted(LUNSUM, ndim == 2 ? "(6X,I6,6X,6(E11.4,2X))" : "(5X,I6,6X,6(E11.4,2X))");
  if (tb.extrem) {
    const int* p = s == 1 ? minpile : maxpile;
    const double* v = s == 1 ? vmin : vmax;
    extsummary(LUNSUM, s, flags, p, v);
    extsummary(LUNTSM, s, flags, p, v);
    return;
  }
  topsummary(LUNSUM, tb, ndim, minpile, maxpile, vmin, vmax);
  if (tb.tsm) topsummary(LUNTSM, tb, ndim, minpile, maxpile, vmin, vmax);
}

void section(int npile, int ndim, const int* flags, const bool* axial, int& status) {
  if (status != 0) return;
  write_formatted(LUNSUM, "(/,/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,"
                          "'---------------------------------------',/)");
  table(1, 1, npile, ndim, flags, axial, status);
  table(1, 2, npile, ndim, flags, axial, status);
  if (status != 0) return;
  write_formatted(LUNSUM, "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,"
                          "'---------------------------------------',/)");
  table(2, 1, npile, ndim, flags, axial, status);
  table(2, 2, npile, ndim, flags, axial, status);
  if (ndim != 2) table(2, 3, npile, ndim, flags, axial, status);
  if (status != 0) return;
  write_formatted(LUNSUM, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
  write_formatted(LUNTSM, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
  table(3, 1, npile, ndim, flags, axial, status);
  table(3, 2, npile, ndim, flags, axial, status);
}

} // namespace

int open_pile_scratch(bool reading, int& status) {
  if (status != 0) return status;
  stream_close(LUNSCR);
  if (stream_open_named(LUNSCR, reading ? STR_READ : STR_TEXT) != 0) {
    write_fatal_message(status, IRS_FILE,
                        {"THE PILE RESULTS SCRATCH FILE CANNOT BE OPENED", scrname()});
    return status;
  }
  // Written from its start: a result writer with no pile leaves it empty.
  if (!reading) stream_empty(LUNSCR);
  return status;
}

void write_scratch_top(int pile, int ndim, const double* top) {
  constexpr const char* DISP = "(5X,I6,6X,1P,6(G12.5,2X))";
  constexpr const char* FORC = "(5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)";
  // Column groups: displacements, forces, stress; global then pile axes.
  const int n = ndim == 2 ? 3 : 6;
  const int ug = 1, fg = n + 1, sig = 2 * n + 1, ul = 14, fl = 14 + n;
  for (int rec = 1; rec <= 4; ++rec) {
    ItemRow<8> row;
    row.add(pile);
    const bool forces = rec == 2 || rec == 4;
    const int c0 = rec == 1 ? ug : rec == 2 ? fg : rec == 3 ? ul : fl;
    for (int c = c0; c < c0 + n; ++c)
      row.add(forces ? TOKIPS(top[c]) : top[c]);
    if (forces) row.add(TOKIPS(top[sig]));
    write_formatted(LUNSCR, forces ? FORC : DISP, row.items());
  }
}

bool parse_scratch_top(std::string_view line, int ndim, int n, int& pile, double* v) {
  if (!fieldint(line, 6, 11, pile)) return false;
  // (5X,I6,4X,7E14.4) in three dimensions, (5X,I6,6X,6(E12.4,2X)) in two.
  const int w = ndim == 2 ? 12 : 14;
  const int c1 = ndim == 2 ? 18 : 16;
  for (int k = 1; k <= n; ++k) {
    const int from = c1 + 14 * (k - 1);
    if (!fieldreal(line, from, from + w - 1, 4, v[k])) return false;
  }
  return true;
}

bool parse_scratch_extremes(std::string_view line, int& pile, double* v) {
  if (!fieldint(line, 1, 9, pile)) return false;
  for (int k = 1; k <= NCOLS; ++k) {
    const int from = 14 + 14 * (k - 1);
    if (!fieldreal(line, from, from + 11, 5, v[k])) return false;
  }
  return true;
}

bool parse_scratch_depths(std::string_view line, char* label, double* v) {
  for (int c = 6; c <= 10; ++c)
    label[c - 6] = c <= static_cast<int>(line.size()) ? line[c - 1] : ' ';
  for (int k = 1; k <= NCOLS; ++k) {
    const int from = 15 + 14 * (k - 1);
    if (!fieldreal(line, from, from + 10, 4, v[k])) return false;
  }
  return true;
}

void TOPRES(int /*mode*/, int npile, int /*icb*/, int /*allusr*/, int /*ndim*/, const int* flags,
            int& status, const bool* axial) {
  section(npile, 3, flags, axial, status);
}

void TOPRES2D(int /*mode*/, int npile, int /*icb*/, int /*allusr*/, int /*ndim*/, const int* flags,
              int& status, const bool* axial) {
  section(npile, 2, flags, axial, status);
}

void TOPTAB(int t, int s, int /*mode*/, int npile, int /*icb*/, int /*allusr*/, int /*ndim*/,
            const int* flags, int& status, const bool* axial) {
  table(t, s, npile, 3, flags, axial, status);
}

void TOPTAB2D(int t, int s, int /*mode*/, int npile, int /*icb*/, int /*allusr*/, int /*ndim*/,
              const int* flags, int& status, const bool* axial) {
  table(t, s, npile, 2, flags, axial, status);
}

void COLEXT(int r, int n, int* minpile, int* maxpile, const double* v, double* vmin, double* vmax) {
  if (n < 1) return;
  if (r == 1) {
    for (int k = 1; k <= n; ++k) {
      vmin[k] = vmax[k] = v[k];
      minpile[k] = maxpile[k] = 1;
    }
  }
  for (int k = 1; k <= n; ++k) {
    if (v[k] > vmax[k]) vmax[k] = v[k], maxpile[k] = r;
    if (v[k] < vmin[k]) vmin[k] = v[k], minpile[k] = r;
  }
}
