// Layout interpreter and edit descriptors: every number and text of every
// report passes through here, either under a layout (format_layout, write_formatted), as a
// free-format line (write_list_directed) or as one output cell (the edit_* field writers).
// The edit rules are those of gfortran, character for character, apart from
// the engine's own choices listed in layout.h.
#include "textout/layout.h"
#include "base/platform.h"
#include "textout/decimal.h"
#include "textout/streams.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Numeric fields wider than this are formatted in their last MAXNUMW columns
// after leading blanks; it bounds the scratch buffers below.
constexpr int MAXNUMW = 200;
constexpr int SCRATCH = 512;

// Deepest nesting of parenthesised groups inside a layout.
constexpr int MAXDEPTH = 16;

void stars(char* p, int w) {
  std::memset(p, '*', w);
}

// Puts the fields of width above MAXNUMW into blanks plus a MAXNUMW field.
void narrow(char*& p, int& w) {
  if (w <= MAXNUMW) return;
  std::memset(p, ' ', w - MAXNUMW);
  p += w - MAXNUMW;
  w = MAXNUMW;
}

// NaN and infinities under F, E and G, as gfortran writes them: "NaN" (no
// sign), "Infinity" from 8 columns on and "Inf" below, "-Infinity" from 9
// and "-Inf" below; asterisks when even the short form does not fit.
void nonfinite(char* p, int w, double x) {
  const char* s;
  if (std::isnan(x))
    s = "NaN";
  else if (x > 0)
    s = w >= 8 ? "Infinity" : "Inf";
  else
    s = w >= 9 ? "-Infinity" : "-Inf";
  const int len = static_cast<int>(std::strlen(s));
  if (len > w) return stars(p, w);
  std::memset(p, ' ', w - len);
  std::memcpy(p + w - len, s, len);
}

// A number's text, right-aligned in its w columns: blanks, a minus sign for
// neg, the body, then the tail. When the field is otherwise too narrow and
// lead allows it, the body's first character (the optional "0" before the
// point) goes; asterisks when the text still does not fit.
void place(char* p, int w, bool neg, const char* body, int blen, bool lead, const char* tail,
           int tlen) {
  int len = (neg ? 1 : 0) + blen + tlen;
  int skip = 0;
  if (len > w && lead) {
    skip = 1;
    --len;
  }
  if (len > w) return stars(p, w);
  char* q = p;
  std::memset(q, ' ', w - len);
  q += w - len;
  if (neg) *q++ = '-';
  std::memcpy(q, body + skip, blen - skip);
  q += blen - skip;
  std::memcpy(q, tail, tlen);
}

// 10^n in double by repeated multiplication (exact up to 10^22), as the
// Fortran runtime forms the bounds of the G edit.
double tenpow(int n) {
  double r = 1.0;
  for (int i = 0; i < n; ++i)
    r *= 10.0;
  return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Field writers: exactly w characters at p.

namespace {

// Iw.m: at least m digits (leading zeros), right-aligned; Iw.0 of zero is all
// blanks; asterisks when the sign and digits do not fit or m exceeds w.
void editim(char* p, int w, int m, std::int64_t v) {
  const unsigned long long mag =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char t[24];
  int nd = unsigned_text(t, mag);
  if (mag == 0 && m == 0) nd = 0;
  const int ndigits = nd > m ? nd : m;
  const int len = (v < 0 ? 1 : 0) + ndigits;
  if (m > w || len > w) return stars(p, w);
  std::memset(p, ' ', w - len);
  char* q = p + w - len;
  if (v < 0) *q++ = '-';
  std::memset(q, '0', ndigits - nd);
  std::memcpy(q + ndigits - nd, t, nd);
}

} // namespace

int edit_integer(char* p, int w, std::int64_t v) {
  if (w < 1) return 0;
  const int total = w;
  editim(p, w, 1, v);
  return total;
}

// Fw.d: the value rounded to d decimals (exact binary value, ties to even, as
// glibc's printf and gfortran do), right-aligned. The "0" before the point
// goes only when the field is otherwise too narrow and a decimal remains; a
// negative value keeps its sign also when it rounds to zero ("-0.000").
int edit_fixed(char* p, int w, int d, double x) {
  if (w < 1) return 0;
  const int total = w;
  narrow(p, w);
  if (!std::isfinite(x)) {
    nonfinite(p, w, x);
    return total;
  }
  const double ax = std::fabs(x);
  // At least w digits before the point (or no room for the decimals) can
  // never fit; this also bounds the scratch text.
  if (d < 0 || d >= w || ax >= 1e200 || (w <= 22 && ax >= tenpow(w))) {
    stars(p, w);
    return total;
  }
  char t[SCRATCH];
  int n = fixed_text(t, sizeof t, ax, d);
  if (n < 0) n = std::snprintf(t, sizeof t, "%.*f", d, ax); // beyond the exact integers

  const int ndigits = d > 0 ? n - d - 1 : n; // digits before the point
  // Without decimals the point follows the digits.
  place(p, w, std::signbit(x), t, n, ndigits == 1 && t[0] == '0' && d > 0, ".", d == 0 ? 1 : 0);
  return total;
}

// Ew.d under scale factor k: k <= 0 gives 0.(−k zeros)(d+k digits), k > 0
// gives k digits, the point and d−k+1 decimals; exponent E+dd, or +ddd
// without the E from 100 on, asterisks from 1000 on. The "0" before the point
// goes when the field is otherwise too narrow. A scale factor outside
// −d < k < d+2 fills the field with asterisks.
int edit_exponent(char* p, int w, int d, double x, int scale) {
  if (w < 1) return 0;
  const int total = w;
  narrow(p, w);
  if (!std::isfinite(x)) {
    nonfinite(p, w, x);
    return total;
  }
  if (d < 0 || d >= w || (scale <= 0 ? d + scale <= 0 : scale >= d + 2)) {
    stars(p, w);
    return total;
  }
  const int nd = scale <= 0 ? d + scale : d + 1; // significant digits
  char t[SCRATCH];
  char digits[SCRATCH];
  int ex = 0;
  if (x == 0) {
    std::memset(digits, '0', nd);
  } else if (exponent_digits(std::fabs(x), nd, digits, ex)) {
    ex += 1 - scale;
  } else { // beyond the exact integers
    std::snprintf(t, sizeof t, "%.*e", nd - 1, std::fabs(x));
    digits[0] = t[0];
    if (nd > 1) std::memcpy(digits + 1, t + 2, nd - 1);
    const char* e = std::strchr(t, 'e');
    ex = (e != nullptr ? std::atoi(e + 1) : 0) + 1 - scale;
  }
  const int aex = ex < 0 ? -ex : ex;
  if (aex > 999) {
    stars(p, w);
    return total;
  }
  char m[SCRATCH]; // mantissa
  int mlen = 0;
  if (scale <= 0) {
    m[mlen++] = '0';
    m[mlen++] = '.';
    for (int i = 0; i < -scale; ++i)
      m[mlen++] = '0';
    std::memcpy(m + mlen, digits, nd);
    mlen += nd;
  } else {
    std::memcpy(m, digits, scale);
    mlen = scale;
    m[mlen++] = '.';
    std::memcpy(m + mlen, digits + scale, nd - scale);
    mlen += nd - scale;
  }
  // E+dd, or +ddd from 100 on.
  char xp[4];
  int xlen = 0;
  if (aex <= 99) xp[xlen++] = 'E';
  xp[xlen++] = ex < 0 ? '-' : '+';
  if (aex > 99) xp[xlen++] = static_cast<char>('0' + aex / 100);
  xp[xlen++] = static_cast<char>('0' + aex / 10 % 10);
  xp[xlen++] = static_cast<char>('0' + aex % 10);
  place(p, w, std::signbit(x), m, mlen, scale <= 0, xp, xlen);
  return total;
}

// Gw.d: fixed form F(w−4).(d−s) followed by 4 blanks when the value lies in
// the fixed range, else the E form with the scale factor. The range test and
// s, the digits before the point, follow gfortran: with r = 1 − 0.5/10^d,
// E form when |x| < 0.1 r or |x| >= 10^d − 0.5, and s the smallest count with
// |x| < 10^s r, all in double precision. This is the decision on the value
// rounded to d significant digits, except that a value whose binary form lies
// within an ulp below a rounding boundary counts as reaching it (G10.1 of 0.95
// is "1.", not "0.9"). Zero takes the E form: an engine rule, where gfortran
// would write "0.00" in the fixed form. The fixed form ignores the scale
// factor; when it does not fit, all w columns are asterisks.
int edit_general(char* p, int w, int d, double x, int scale) {
  if (w < 1) return 0;
  const int total = w;
  narrow(p, w);
  if (!std::isfinite(x)) {
    nonfinite(p, w, x);
    return total;
  }
  const double m = std::fabs(x);
  const double expd = tenpow(d);
  const double rsc = 1.0 - 0.5 / expd;
  if (x == 0 || d <= 0 || m < 0.1 * rsc || 0.5 >= expd - m) {
    edit_exponent(p, w, d, x, scale);
    return total;
  }
  int s = 0;
  double bound = rsc;
  while (s < d && !(m < bound)) {
    ++s;
    bound = tenpow(s) * rsc;
  }
  const int npad = w <= 4 ? w - 1 : 4;
  edit_fixed(p, w - npad, d - s, x);
  if (p[0] == '*') {
    stars(p, w);
  } else {
    std::memset(p + w - npad, ' ', npad);
  }
  return total;
}

// ---------------------------------------------------------------------------
// Appending forms.

namespace {

// Appends w characters written by one of the field writers.
template <class Edit> void appendfield(std::string& out, int w, Edit edit) {
  if (w < 1) return;
  const std::size_t at = out.size();
  out.resize(at + w);
  edit(out.data() + at);
}

} // namespace

void edit_integer(std::string& out, int w, std::int64_t v) {
  appendfield(out, w, [&](char* p) { edit_integer(p, w, v); });
}

void edit_fixed(std::string& out, int w, int d, double x) {
  appendfield(out, w, [&](char* p) { edit_fixed(p, w, d, x); });
}

void edit_exponent(std::string& out, int w, int d, double x, int scale) {
  appendfield(out, w, [&](char* p) { edit_exponent(p, w, d, x, scale); });
}

void edit_general(std::string& out, int w, int d, double x, int scale) {
  appendfield(out, w, [&](char* p) { edit_general(p, w, d, x, scale); });
}

// Aw: a shorter text right-aligned after blanks, a longer one cut to its first
// w characters; never trimmed.
void edit_text(std::string& out, int w, std::string_view s) {
  if (w < 1) return;
  const int len = static_cast<int>(s.size());
  if (len >= w) {
    // Cut at a character's edge; the bytes of a letter cut off are blanks.
    const std::string_view cut = whole_characters(s, static_cast<size_t>(w));
    out.append(cut);
    out.append(static_cast<size_t>(w) - cut.size(), ' ');
  } else {
    out.append(w - len, ' ');
    out.append(s);
  }
}

// ---------------------------------------------------------------------------
// Layout interpreter. It walks the layout text directly (no parsed form, no
// allocation besides the output), with a small stack of open groups.

namespace {

struct Walker {
  std::string_view f;
  std::size_t i = 0;

  bool atend() const { return i >= f.size(); }
  char peek() const { return atend() ? '\0' : f[i]; }
  void blanks() {
    while (!atend() && f[i] == ' ')
      ++i;
  }
  bool digit() const { return !atend() && std::isdigit(static_cast<unsigned char>(f[i])); }
  // An unsigned number; blanks between digits carry no meaning, as in Fortran.
  int number() {
    int v = 0;
    while (digit()) {
      if (v < 100000) v = v * 10 + (f[i] - '0');
      ++i;
      blanks();
    }
    return v;
  }
};

// Writes a quoted piece starting at the opening quote; a doubled quote inside
// stands for one. Returns the position after the closing quote.
std::size_t quoted(std::string& out, std::string_view f, std::size_t i) {
  const char q = f[i++];
  while (i < f.size()) {
    if (f[i] == q) {
      if (i + 1 < f.size() && f[i + 1] == q) {
        out += q;
        i += 2;
        continue;
      }
      return i + 1;
    }
    out += f[i++];
  }
  return i;
}

// Where the layout resumes when items remain at its end: the repeat count (or
// the opening parenthesis) of the last group at the top level, else just
// after the layout's own opening parenthesis.
std::size_t reversion(std::string_view f, std::size_t open) {
  std::size_t at = open + 1;
  int depth = 0;
  for (std::size_t i = open; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '\'' || c == '"') {
      for (++i; i < f.size(); ++i) {
        if (f[i] != c) continue;
        if (i + 1 < f.size() && f[i + 1] == c) {
          ++i;
          continue;
        }
        break;
      }
    } else if (c == '(') {
      if (++depth == 2) {
        std::size_t s = i;
        while (s > open + 1 &&
               (std::isdigit(static_cast<unsigned char>(f[s - 1])) || f[s - 1] == ' '))
          --s;
        while (s < i && f[s] == ' ')
          ++s;
        at = s;
      }
    } else if (c == ')') {
      if (--depth == 0) break;
    }
  }
  return at;
}

// One data item under one data edit descriptor (d is m of Iw.m). An integer
// under F or E is edited as a real; under G an integer takes Iw and a text
// Aw; any other mismatch of kinds fills the field with asterisks.
void edititem(std::string& out, char code, int w, int d, int scale, const FItem& it) {
  const int sw = w < 0 ? 1 : w;
  switch (code) {
  case 'I':
    if (it.kind != FItem::INT) break;
    if (w > 0) {
      const std::size_t at = out.size();
      out.resize(at + w);
      editim(out.data() + at, w, d, it.i);
    }
    return;
  case 'A':
    if (it.kind != FItem::TEXT) break;
    if (w < 0) return void(out.append(it.s));
    return edit_text(out, w, it.s);
  case 'F':
    if (it.kind == FItem::TEXT) break;
    return edit_fixed(out, w, d, it.kind == FItem::INT ? static_cast<double>(it.i) : it.r);
  case 'E':
    if (it.kind == FItem::TEXT) break;
    return edit_exponent(out, w, d, it.kind == FItem::INT ? static_cast<double>(it.i) : it.r,
                         scale);
  case 'G':
    if (it.kind == FItem::INT) return edit_integer(out, w, it.i);
    if (it.kind == FItem::TEXT) return edit_text(out, w, it.s);
    return edit_general(out, w, d, it.r, scale);
  }
  out.append(sw, '*');
}

void runlayout(std::string& out, std::string_view fmt, const FItem* it, const FItem* end) {
  Walker f{fmt};
  f.blanks();
  if (f.peek() != '(') {
    out += '\n';
    return;
  }
  const std::size_t open = f.i++;
  const std::size_t revert = reversion(fmt, open);

  struct Group {
    std::size_t start; // first character inside the group
    int left;          // passes still to run, this one included
  };
  Group stack[MAXDEPTH];
  int depth = 0;
  int scale = 0;
  bool keepopen = false;
  bool used = false; // an item was edited since the layout (re)started

  for (;;) {
    while (!f.atend() && (f.peek() == ' ' || f.peek() == ','))
      ++f.i;
    if (f.atend()) break;
    char c = f.peek();
    if (c == ')') {
      if (depth > 0) {
        if (--stack[depth - 1].left > 0) {
          f.i = stack[depth - 1].start;
        } else {
          --depth;
          ++f.i;
        }
        continue;
      }
      // End of the layout: done, or a new record from the reversion point
      // (a layout without a data descriptor never consumes an item: stop).
      if (it == end || !used) break;
      out += '\n';
      used = false;
      f.i = revert;
      continue;
    }
    if (c == '\'' || c == '"') {
      f.i = quoted(out, fmt, f.i);
      continue;
    }
    if (c == '\\' || c == '$') {
      keepopen = true;
      ++f.i;
      continue;
    }
    if (c == ':') {
      if (it == end) break;
      ++f.i;
      continue;
    }
    int count = 1;
    bool counted = false;
    if (c == '-' || c == '+' || f.digit()) {
      const bool minus = c == '-';
      if (!f.digit()) ++f.i;
      f.blanks();
      count = f.number();
      if (minus) count = -count;
      counted = true;
      c = f.peek();
    }
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ++f.i;
    if (c == 'P') {
      scale = count;
    } else if (c == 'X') {
      if (count > 0) out.append(count, ' ');
    } else if (c == '/') {
      if (count > 0) out.append(count, '\n');
    } else if (c == '(') {
      if (depth == MAXDEPTH) break;
      stack[depth++] = {f.i, count};
    } else if (c == 'I' || c == 'A' || c == 'F' || c == 'E' || c == 'G') {
      f.blanks();
      int w = -1;
      int d = c == 'I' ? 1 : 0; // Iw is Iw.1
      if (f.digit()) w = f.number();
      if (f.peek() == '.') {
        ++f.i;
        f.blanks();
        d = f.number();
      }
      if (w < 0 && c != 'A') break; // a numeric edit needs its width
      for (int r = 0; r < (counted ? count : 1); ++r) {
        if (it == end) goto done;
        edititem(out, c, w, d, scale, *it++);
        used = true;
      }
    } else {
      break; // not a descriptor of this interpreter: the layout ends here
    }
  }
done:
  if (!keepopen) out += '\n';
}

// The scratch text of write_formatted and write_list_directed: one per thread, kept between calls
// so that a report line allocates nothing once the buffer has grown.
std::string& scratch() {
  thread_local std::string s;
  s.clear();
  return s;
}

// A real of a free-format line: the shortest of 15, 16 or 17 significant
// digits (printf %G) that reads back as the same double; an integral value
// keeps a ".0" so that it reads as a real.
void freereal(std::string& out, double x) {
  if (std::isnan(x)) return void(out.append("NaN"));
  if (std::isinf(x)) return void(out.append(x > 0 ? "Infinity" : "-Infinity"));
  char t[40];
  int n = 0;
  for (int prec = 15; prec <= 17; ++prec) {
    n = std::snprintf(t, sizeof t, "%.*G", prec, x);
    if (std::strtod(t, nullptr) == x) break;
  }
  out.append(t, n);
  if (std::strspn(t, "-0123456789") == static_cast<std::size_t>(n)) out.append(".0");
}

} // namespace

void format_layout(std::string& out, std::string_view fmt, std::initializer_list<FItem> items) {
  runlayout(out, fmt, items.begin(), items.end());
}

void format_layout(std::string& out, std::string_view fmt, std::span<const FItem> items) {
  runlayout(out, fmt, items.data(), items.data() + items.size());
}

void write_formatted(int lun, std::string_view fmt, std::initializer_list<FItem> items) {
  write_formatted(lun, fmt, std::span<const FItem>(items.begin(), items.size()));
}

void write_formatted(int lun, std::string_view fmt, std::span<const FItem> items) {
  std::string& s = scratch();
  runlayout(s, fmt, items.data(), items.data() + items.size());
  stream_write(lun, s);
}

void write_list_directed(int lun, std::initializer_list<FItem> items) {
  std::string& s = scratch();
  s += ' ';
  const FItem* prev = nullptr;
  for (const FItem& it : items) {
    if (prev != nullptr && !(prev->kind == FItem::TEXT && it.kind == FItem::TEXT)) s += ' ';
    if (it.kind == FItem::TEXT) {
      s.append(it.s);
    } else if (it.kind == FItem::INT) {
      char t[24];
      s.append(t, std::snprintf(t, sizeof t, "%lld", static_cast<long long>(it.i)));
    } else {
      freereal(s, it.r);
    }
    prev = &it;
  }
  s += '\n';
  stream_write(lun, s);
}
