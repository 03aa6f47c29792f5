// The number formatting of the reports against its previous implementation:
// the edit descriptors F, E, G and I and the output cells once wrote their
// digits through the C library's snprintf; they now compute them exactly in
// integers (textout/decimal.h). The previous implementation is kept here,
// unchanged, as the reference, and both must give the same characters for
// tens of millions of values (random magnitudes, random bit patterns,
// exact binary ties, values at rounding and power-of-ten boundaries, the
// extremes) under every width, decimal count and scale factor the reports
// use and many more.
#include "textout/cells.h"
#include "textout/layout.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ref {

// ---- The previous implementation, as it stood (textout/layout.cpp and the
// real cell of textout/cells.cpp). ----

// Numeric fields wider than this are formatted in their last MAXNUMW columns
// after leading blanks; it bounds the scratch buffers below.
constexpr int MAXNUMW = 200;
constexpr int SCRATCH = 512;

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



// Iw.m: at least m digits (leading zeros), right-aligned; Iw.0 of zero is all
// blanks; asterisks when the sign and digits do not fit or m exceeds w.
void editim(char* p, int w, int m, std::int64_t v) {
  const unsigned long long mag =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char t[24];
  int nd = std::snprintf(t, sizeof t, "%llu", mag);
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
  const int n = std::snprintf(t, sizeof t, "%.*f", d, ax);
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
  } else {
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
  char xp[8];
  const int xlen = aex <= 99 ? std::snprintf(xp, sizeof xp, "E%c%02d", ex < 0 ? '-' : '+', aex)
                             : std::snprintf(xp, sizeof xp, "%c%03d", ex < 0 ? '-' : '+', aex);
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

} // namespace ref

namespace {

// ---- Values and descriptors. ----

std::uint64_t mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double unit(std::uint64_t r) {
  return static_cast<double>(r >> 11) * 0x1.0p-53;
}

// Value i of the sequence: each draw picks a family that stresses one part
// of the conversion.
double value(std::uint64_t i) {
  const std::uint64_t r = mix(i), r2 = mix(r), r3 = mix(r2);
  const double sign = (r3 & 1) != 0 ? -1.0 : 1.0;
  switch (r % 10) {
  case 0:
  case 1:
  case 2: // magnitudes from 1e-40 to 1e40, evenly in the logarithm
    return sign * std::pow(10.0, unit(r2) * 80.0 - 40.0);
  case 3: { // any bit pattern: subnormals, extremes, NaN and infinities
    return std::bit_cast<double>(r2);
  }
  case 4: { // odd multiples of 2^-j: exact ties at j - 1 decimals
    const double m = static_cast<double>((r2 % (1u << 24)) | 1u);
    return sign * std::ldexp(m, -static_cast<int>(r3 % 40));
  }
  case 5: { // near the midpoint k + 1/2 of d decimals, a few ulps either way
    const int d = static_cast<int>(r2 % 21);
    const double k = std::floor(unit(r3) * std::pow(10.0, static_cast<double>(r3 % 12)));
    double x = (k + 0.5) / std::pow(10.0, d);
    for (int s = static_cast<int>(r % 7) - 3; s != 0; s += s > 0 ? -1 : 1)
      x = std::nextafter(x, s > 0 ? INFINITY : 0.0);
    return sign * x;
  }
  case 6: { // at powers of ten and at the carries 9.99..95 below them
    const int e = static_cast<int>(r2 % 61) - 30;
    const int p = static_cast<int>(r3 % 18);
    double x = std::pow(10.0, e);
    if ((r2 >> 40) & 1) x *= 1.0 - 5.0 * std::pow(10.0, -(p + 1));
    for (int s = static_cast<int>((r3 >> 8) % 7) - 3; s != 0; s += s > 0 ? -1 : 1)
      x = std::nextafter(x, s > 0 ? INFINITY : 0.0);
    return sign * x;
  }
  default: { // short decimals and integers, as the reports mostly hold
    const double k = std::floor(unit(r2) * std::pow(10.0, static_cast<double>(r2 % 16)));
    return sign * k / std::pow(10.0, static_cast<double>(r3 % 9));
  }
  }
}

struct Desc {
  char code; // F, E, G, C (output cell; d is n, scale 1 for a line cell)
  int w, d, scale;
};

std::vector<Desc> descriptors() {
  std::vector<Desc> v;
  std::vector<int> widths;
  for (int w = 1; w <= 34; ++w)
    widths.push_back(w);
  for (int w : {199, 200, 201, 230}) // the wide fields formatted in their last 200 columns
    widths.push_back(w);
  for (int w : widths)
    for (int d = 0; d <= w && d <= 26; ++d) {
      v.push_back({'F', w, d, 0});
      for (int k = -2; k <= 3; ++k)
        v.push_back({'E', w, d, k});
      for (int k = 0; k <= 2; ++k)
        v.push_back({'G', w, d, k});
    }
  for (int w = 1; w <= 34; ++w)
    for (int n = 1; n <= 14; ++n)
      for (int lin = 0; lin <= 1; ++lin)
        v.push_back({'C', w, n, lin});
  return v;
}

int edit_new(char* p, const Desc& c, double x) {
  switch (c.code) {
  case 'F': return edit_fixed(p, c.w, c.d, x);
  case 'E': return edit_exponent(p, c.w, c.d, x, c.scale);
  case 'G': return edit_general(p, c.w, c.d, x, c.scale);
  default: return format_real_cell(p, c.w, c.d, x, c.scale != 0);
  }
}

int edit_ref(char* p, const Desc& c, double x) {
  switch (c.code) {
  case 'F': return ref::edit_fixed(p, c.w, c.d, x);
  case 'E': return ref::edit_exponent(p, c.w, c.d, x, c.scale);
  case 'G': return ref::edit_general(p, c.w, c.d, x, c.scale);
  default: return ref::format_real_cell(p, c.w, c.d, x, c.scale != 0);
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::uint64_t NVALUES = 2'000'000; // the sanitizers' builds run ten times slower
#else
constexpr std::uint64_t NVALUES = 20'000'000;
#endif

} // namespace

TEST(Decimal, EditsAndCellsMatchThePreviousImplementation) {
  const std::vector<Desc> desc = descriptors();
  const std::uint64_t nd = desc.size();
  long long mismatches = 0;
  std::string first;
#pragma omp parallel num_threads(8) reduction(+ : mismatches)
  {
    char a[256], b[256];
    std::string mine;
#pragma omp for schedule(static)
    for (long long i = 0; i < static_cast<long long>(NVALUES); ++i) {
      const Desc& c = desc[static_cast<std::uint64_t>(i) % nd];
      const double x = value(static_cast<std::uint64_t>(i) / 3 * 7919 + i % 3);
      const int na = edit_new(a, c, x), nb = edit_ref(b, c, x);
      if (na == nb && std::memcmp(a, b, na) == 0) continue;
      ++mismatches;
      if (mine.empty()) {
        char t[128];
        std::snprintf(t, sizeof t, "%c w %d d %d k %d x %a (%.17g): ", c.code, c.w, c.d, c.scale,
                      x, x);
        mine = std::string(t) + "new '" + std::string(a, na) + "' previous '" +
               std::string(b, nb) + "'";
      }
    }
#pragma omp critical
    if (first.empty()) first = mine;
  }
  EXPECT_EQ(mismatches, 0) << NVALUES << " values over " << nd << " descriptors; first: " << first;
}

TEST(Decimal, IntegerEditsMatchThePreviousImplementation) {
  // Iw.m through the layout interpreter against the previous field writer,
  // over integers of every length and both extremes.
  long long mismatches = 0;
  std::string first;
  std::string s;
  for (int w = 1; w <= 22; ++w)
    for (int m = 0; m <= w + 1; ++m) {
      char layout[32];
      std::snprintf(layout, sizeof layout, "(I%d.%d)", w, m);
      for (std::uint64_t i = 0; i < 400; ++i) {
        const std::uint64_t r = mix(i * 131 + w * 7 + m);
        std::int64_t v = static_cast<std::int64_t>(r >> (r % 64));
        if (i == 0) v = INT64_MIN;
        if (i == 1) v = INT64_MAX;
        if (i == 2) v = 0;
        if (i % 2 != 0) v = -v;
        s.clear();
        format_layout(s, layout, {static_cast<long long>(v)});
        char b[64];
        ref::editim(b, w, m, v);
        if (s == std::string(b, w) + "\n") continue;
        if (mismatches++ == 0) first = std::string(layout) + " " + std::to_string(v) + ": " + s;
      }
    }
  EXPECT_EQ(mismatches, 0) << first;
}
