// The free-format record reader (list-directed input, as Fortran reads
// it): typed values one record at a time from an open stream. Called by the
// field readers of the input data file (control/rdfields.cpp), the stop
// check and the reader of the flexible cap's model file.
#include "textout/freeread.h"

#include "base/platform.h"
#include "base/status.h"
#include "textout/streams.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isblankc(char c) {
  return c == ' ' || c == '\t';
}
bool issep(char c) {
  return isblankc(c) || c == ',' || c == '/';
}
bool isdig(char c) {
  return c >= '0' && c <= '9';
}
int size(const FreeRd& fr) {
  return static_cast<int>(fr.line.size());
}

constexpr const char* ENDSWITHIN = "THE FILE ENDS WITHIN THIS RECORD";

int nextline(FreeRd& fr) {
  int rc = stream_read(fr.lun, fr.line);
  fr.pos = 0;
  if (rc == 0) {
    if (fr.skipbom && stream_line_number(fr.lun) == 1) fr.line = without_byte_order_mark(fr.line);
    return 0;
  }
  fr.line = {};
  fr.why = rc < 0 ? ENDSWITHIN : "THE FILE CANNOT BE READ HERE";
  return IRS_EOF;
}

void putq(FreeRd& fr, char c) {
  if (fr.qlen < static_cast<int>(sizeof fr.qbuf)) fr.qbuf[fr.qlen++] = c;
}

// A quoted value from the quote at fr.pos; it may run over lines, which are
// joined without a separator. A doubled quote stands for one.
int quotedval(FreeRd& fr) {
  const char q = fr.line[fr.pos++];
  fr.qlen = 0;
  fr.quoted = true;
  fr.quote = q;
  fr.tail = {};
  for (;;) {
    if (fr.pos >= size(fr)) {
      if (nextline(fr) != 0) {
        fr.why = "THE FILE ENDS WITHIN A QUOTED TEXT";
        return IRS_EOF;
      }
      continue;
    }
    const char c = fr.line[fr.pos++];
    if (c == q) {
      if (fr.pos < size(fr) && fr.line[fr.pos] == q) {
        ++fr.pos;
        putq(fr, q);
        continue;
      }
      break;
    }
    putq(fr, c);
  }
  fr.val = std::string_view(fr.qbuf, static_cast<size_t>(fr.qlen));
  if (fr.pos < size(fr) && !issep(fr.line[fr.pos])) {
    const int g = fr.pos;
    while (fr.pos < size(fr) && !issep(fr.line[fr.pos]))
      ++fr.pos;
    fr.tail = fr.line.substr(static_cast<size_t>(g), static_cast<size_t>(fr.pos - g));
    fr.why = "TEXT FOLLOWS A QUOTED VALUE WITHOUT A SEPARATOR";
    return IRS_VALUE;
  }
  return 0;
}

// The next value of the record: sets isnull, or val and quoted.
int nextval(FreeRd& fr) {
  fr.isnull = false;
  if (fr.slash) {
    fr.isnull = true;
    return 0;
  }
  if (fr.nrep > 0) {
    --fr.nrep;
    fr.isnull = fr.repnull;
    return 0;
  }
  if (!fr.inrec) {
    if (int rc = nextline(fr); rc != 0) {
      fr.recline = 0; // the record never began
      if (fr.why == ENDSWITHIN) fr.why = "THE FILE ENDS BEFORE THIS RECORD";
      return rc;
    }
    fr.inrec = true;
    fr.needsep = false;
    fr.recline = stream_line_number(fr.lun);
  }
  for (;;) {
    while (fr.pos < size(fr) && isblankc(fr.line[fr.pos]))
      ++fr.pos;
    if (fr.pos >= size(fr)) { // the end of a line separates like a blank
      if (int rc = nextline(fr); rc != 0) return rc;
      continue;
    }
    const char c = fr.line[fr.pos];
    if (c == ',') {
      ++fr.pos;
      if (fr.needsep) { // the comma that ends the previous value
        fr.needsep = false;
        continue;
      }
      fr.isnull = true; // a comma with no value before it
      fr.valline = stream_line_number(fr.lun);
      return 0;
    }
    if (c == '/') {
      fr.slash = true;
      fr.isnull = true;
      return 0;
    }
    break;
  }
  fr.valline = stream_line_number(fr.lun);
  fr.needsep = true;
  fr.quoted = false;
  const int start = fr.pos;
  int p = fr.pos;
  while (p < size(fr) && isdig(fr.line[p]))
    ++p;
  long long r = 1;
  if (p > fr.pos && p < size(fr) && fr.line[p] == '*') { // a repeat count
    r = 0;
    for (int q = fr.pos; q < p && r <= INT_MAX; ++q)
      r = r * 10 + (fr.line[q] - '0');
    fr.pos = p + 1;
    if (r == 0 || r > INT_MAX) {
      while (fr.pos < size(fr) && !issep(fr.line[fr.pos]))
        ++fr.pos;
      fr.val = fr.line.substr(static_cast<size_t>(start), static_cast<size_t>(fr.pos - start));
      fr.why = r == 0 ? "A REPEAT COUNT OF ZERO" : "A REPEAT COUNT OUTSIDE 32 BITS";
      return IRS_VALUE;
    }
    if (fr.pos >= size(fr) || issep(fr.line[fr.pos])) { // "r*": r empty values
      fr.isnull = true;
      fr.repnull = true;
      fr.nrep = static_cast<int>(r - 1);
      return 0;
    }
  }
  if (fr.line[fr.pos] == '\'' || fr.line[fr.pos] == '"') {
    if (int rc = quotedval(fr); rc != 0) return rc;
  } else {
    const int s = fr.pos;
    while (fr.pos < size(fr) && !issep(fr.line[fr.pos]))
      ++fr.pos;
    fr.val = fr.line.substr(static_cast<size_t>(s), static_cast<size_t>(fr.pos - s));
  }
  fr.repnull = false;
  fr.nrep = static_cast<int>(r - 1);
  return 0;
}

constexpr const char* BEYONDDOUBLE = "A NUMBER OUTSIDE THE RANGE OF A DOUBLE";
constexpr const char* QUOTEDNUMBER = "A QUOTED TEXT IN A NUMERIC POSITION";

bool parsereal(std::string_view s, double& v, const char*& why, bool& tozero);

// Whether s is a real number written with a decimal point (3., 0.5, 1.5D3),
// in or beyond the range of a double.
bool decimalnumber(std::string_view s) {
  if (s.find('.') == std::string_view::npos) return false;
  double v = 0.0;
  const char* why = "";
  bool tozero = false;
  return parsereal(s, v, why, tozero) || why == BEYONDDOUBLE;
}

// An integer: optional sign and digits, within 32 bits.
bool parseint(std::string_view s, int& v, const char*& why) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  const size_t d0 = i;
  long long x = 0;
  while (i < s.size() && isdig(s[i])) {
    if (x <= 2147483648LL) x = x * 10 + (s[i] - '0');
    ++i;
  }
  if (i == d0 || i != s.size()) {
    why = decimalnumber(s) ? "A DECIMAL POINT IN AN INTEGER POSITION" : "NOT AN INTEGER";
    return false;
  }
  if (neg) x = -x;
  if (x > INT_MAX || x < INT_MIN) {
    why = "AN INTEGER OUTSIDE 32 BITS";
    return false;
  }
  v = static_cast<int>(x);
  return true;
}

bool isword(std::string_view s, size_t i, const char* w) {
  const size_t n = std::strlen(w);
  if (s.size() - i < n) return false;
  for (size_t k = 0; k < n; ++k)
    if ((s[i + k] | 0x20) != w[k]) return false;
  return true;
}

// A real in any Fortran form: sign, digits with an optional point, and an
// optional exponent written with E, D or Q or as a bare signed integer
// (1.5+3). Infinities, NaN and values beyond the double range are refused;
// a value too small for a double reads as 0, with tozero set when its
// digits are not all zeros.
bool parsereal(std::string_view s, double& v, const char*& why, bool& tozero) {
  tozero = false;
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  // The digits without the point, and the exponent that the point implies.
  char buf[480];
  size_t nb = 0;
  buf[nb++] = neg ? '-' : '+';
  long long exp10 = 0;
  int ndig = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isdig(c)) {
      ++ndig;
      if (nb == 1 && c == '0') { // leading zeros carry no digit
        if (point) --exp10;
        continue;
      }
      if (nb >= 400) { // digits beyond 400 significant ones round as zeros
        if (!point) ++exp10;
        continue;
      }
      buf[nb++] = c;
      if (point) --exp10;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (ndig == 0) {
    why = (isword(s, i, "inf") || isword(s, i, "nan")) ? "NOT A FINITE NUMBER" : "NOT A NUMBER";
    return false;
  }
  if (i < s.size()) {
    const char c = s[i] | 0x20;
    if (c == 'e' || c == 'd' || c == 'q')
      ++i;
    else if (s[i] != '+' && s[i] != '-') {
      why = "NOT A NUMBER";
      return false;
    }
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    const size_t e0 = i;
    long long e = 0;
    for (; i < s.size() && isdig(s[i]); ++i)
      if (e < 100000000LL) e = e * 10 + (s[i] - '0');
    if (i == e0 || i != s.size()) {
      why = "NOT A NUMBER";
      return false;
    }
    exp10 += eneg ? -e : e;
  }
  if (nb == 1) { // only zeros
    v = neg ? -0.0 : 0.0;
    return true;
  }
  buf[nb++] = 'e';
  const int n = std::snprintf(buf + nb, sizeof buf - nb, "%lld", exp10);
  nb += static_cast<size_t>(n);
  buf[nb] = '\0';
  // No decimal point is left in buf, so the locale cannot change the result.
  const double x = std::strtod(buf, nullptr);
  if (!std::isfinite(x)) {
    why = BEYONDDOUBLE;
    return false;
  }
  v = x; // an underflow reads as zero or a subnormal value
  tozero = x == 0.0;
  return true;
}

// A text into a field of len bytes, cut at a character's edge and padded
// with blanks.
void putfield(char* field, int len, std::string_view s) {
  s = whole_characters(s, static_cast<size_t>(len));
  const int n = static_cast<int>(s.size());
  std::memcpy(field, s.data(), static_cast<size_t>(n));
  std::memset(field + n, ' ', static_cast<size_t>(len - n));
}

} // namespace

std::string_view without_byte_order_mark(std::string_view line) {
  if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  return line;
}

void free_read_start(FreeRd& fr, int lun, bool skipbom) {
  fr.lun = lun;
  fr.skipbom = skipbom;
  fr.line = {};
  fr.pos = 0;
  fr.recline = 0;
  fr.valline = 0;
  fr.why = "";
  fr.val = {};
  free_read_new_record(fr);
}

void free_read_new_record(FreeRd& fr) {
  fr.inrec = false;
  fr.slash = false;
  fr.needsep = false;
  fr.nrep = 0;
  fr.repnull = false;
  fr.isnull = false;
  fr.quoted = false;
}

std::string free_read_value_as_written(const FreeRd& fr) {
  if (!fr.quoted || fr.isnull) return std::string(fr.val);
  std::string s(1, fr.quote);
  for (char c : fr.val) {
    s.push_back(c);
    if (c == fr.quote) s.push_back(c);
  }
  s.push_back(fr.quote);
  s.append(fr.tail);
  return s;
}

int free_read_int(FreeRd& fr, int& v) {
  if (int rc = nextval(fr); rc != 0) return rc;
  if (fr.isnull) return 0;
  int x = 0;
  if (fr.quoted) {
    fr.why = QUOTEDNUMBER;
    return IRS_VALUE;
  }
  if (!parseint(fr.val, x, fr.why)) return IRS_VALUE;
  v = x;
  return 0;
}

int free_read_real(FreeRd& fr, double& v) {
  fr.tozero = false;
  if (int rc = nextval(fr); rc != 0) return rc;
  if (fr.isnull) return 0;
  double x = 0.0;
  if (fr.quoted) {
    fr.why = QUOTEDNUMBER;
    return IRS_VALUE;
  }
  if (!parsereal(fr.val, x, fr.why, fr.tozero)) return IRS_VALUE;
  v = x;
  return 0;
}

int free_read_text(FreeRd& fr, char* field, int len) {
  if (int rc = nextval(fr); rc != 0) return rc;
  if (!fr.isnull) putfield(field, len, fr.val);
  return 0;
}

int free_read_skip(FreeRd& fr) {
  free_read_new_record(fr);
  if (int rc = nextline(fr); rc != 0) return rc;
  fr.recline = fr.valline = stream_line_number(fr.lun);
  fr.val = fr.line;
  return 0;
}

int free_read_line(FreeRd& fr, char* field, int len) {
  free_read_new_record(fr);
  if (int rc = nextline(fr); rc != 0) {
    fr.why = "THE FILE ENDS BEFORE THIS LINE";
    return rc;
  }
  fr.recline = fr.valline = stream_line_number(fr.lun);
  fr.val = fr.line;
  putfield(field, len, fr.line);
  return 0;
}
