// Exact decimal digits of a double (see decimal.h). A finite double is m 2^e
// with an integer m < 2^53; x 10^d is then m 5^d 2^(e+d), an integer times
// a power of two, which 128-bit integers hold exactly for the magnitudes and
// decimals of the reports, so the rounding to an integer (half to even on
// the exact value, as glibc's printf rounds) needs no floating point.
#include "textout/decimal.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using u128 = unsigned __int128;
using u64 = std::uint64_t;

constexpr int MAXPOW = 27; // 5^27 < 2^64

constexpr u64 pow5(int k) {
  u64 v = 1;
  for (int i = 0; i < k; ++i)
    v *= 5;
  return v;
}

constexpr u64 pow10(int k) {
  u64 v = 1;
  for (int i = 0; i < k; ++i)
    v *= 10;
  return v;
}

constexpr auto POW5 = [] {
  struct T {
    u64 v[MAXPOW + 1];
  } t{};
  for (int k = 0; k <= MAXPOW; ++k)
    t.v[k] = pow5(k);
  return t;
}();

constexpr auto POW10 = [] {
  struct T {
    u64 v[20];
  } t{};
  for (int k = 0; k < 20; ++k)
    t.v[k] = pow10(k);
  return t;
}();

// The 19 decimal digits of v < 10^19, with leading zeros.
int padded19(char* out, u64 v) {
  for (int i = 18; i >= 0; --i) {
    out[i] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  }
  return 19;
}

int bits(u128 v) {
  const u64 hi = static_cast<u64>(v >> 64);
  if (hi != 0) return 128 - std::countl_zero(hi);
  return 64 - std::countl_zero(static_cast<u64>(v));
}

// ax = m 2^e, ax finite and >= 0 (m < 2^53).
void split(double ax, u64& m, int& e) {
  const u64 b = std::bit_cast<u64>(ax);
  const int be = static_cast<int>((b >> 52) & 0x7ff);
  m = b & ((u64{1} << 52) - 1);
  if (be == 0) {
    e = -1074;
  } else {
    m |= u64{1} << 52;
    e = be - 1075;
  }
}

// q = ax 10^d rounded half to even, t = the same truncated; false when the
// numbers leave 128 bits or |d| > MAXPOW.
bool scaled(double ax, int d, u128& q, u128& t) {
  if (d > MAXPOW || d < -MAXPOW) return false;
  u64 m;
  int e;
  split(ax, m, e);
  if (m == 0) {
    q = t = 0;
    return true;
  }
  if (d >= 0) {
    const u128 n = static_cast<u128>(m) * POW5.v[d]; // below 2^116
    const int shift = e + d;
    if (shift >= 0) {
      if (bits(n) + shift > 127) return false;
      q = t = n << shift;
      return true;
    }
    const int s = -shift;
    if (s > 127) { // below a half
      q = t = 0;
      return true;
    }
    t = n >> s;
    const u128 rem = n - (t << s);
    const u128 half = static_cast<u128>(1) << (s - 1);
    q = t + ((rem > half || (rem == half && (t & 1) != 0)) ? 1 : 0);
    return true;
  }
  // ax / 10^j with j = -d: m 2^(e-j) / 5^j.
  const int j = -d;
  const u64 p = POW5.v[j];
  const int shift = e - j;
  if (shift >= 0) {
    if (bits(m) + shift > 127) return false;
    const u128 n = static_cast<u128>(m) << shift;
    t = n / p;
    const u128 rem = n - t * p;
    q = t + (2 * rem > p ? 1 : 0); // p is odd: no ties
    return true;
  }
  const int s = -shift;
  if (bits(p) + s > 126) { // the divisor beyond 2^126 > 2 m: below a half
    q = t = 0;
    return true;
  }
  const u128 den = static_cast<u128>(p) << s;
  t = m / den;
  const u128 rem = m - t * den;
  q = t + ((2 * rem > den || (2 * rem == den && (t & 1) != 0)) ? 1 : 0);
  return true;
}

// The decimal digits of v to out; their count. Chunks of 19 digits, so
// that only two 128-bit divisions are needed.
int digits128(char* out, u128 v) {
  constexpr u64 CHUNK = 10000000000000000000ULL; // 10^19
  const u64 low = static_cast<u64>(v % CHUNK);
  const u128 rest = v / CHUNK;
  int n = 0;
  if (rest > ~u64{0}) {
    n = unsigned_text(out, static_cast<u64>(rest / CHUNK));
    n += padded19(out + n, static_cast<u64>(rest % CHUNK));
  } else if (rest != 0) {
    n = unsigned_text(out, static_cast<u64>(rest));
  }
  if (n == 0) return unsigned_text(out, low);
  return n + padded19(out + n, low);
}

} // namespace

int unsigned_text(char* out, unsigned long long v) {
  char t[24];
  int n = 0;
  do {
    t[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  for (int i = 0; i < n; ++i)
    out[i] = t[n - 1 - i];
  return n;
}

int fixed_text(char* out, int cap, double ax, int d) {
  if (d < 0) return -1;
  u128 q, t;
  if (!scaled(ax, d, q, t)) return -1;
  // The digits with leading zeros up to at least d + 1 of them, so that one
  // stands before the point.
  char dg[80];
  const int n = q <= ~u64{0} ? unsigned_text(dg + 40, static_cast<u64>(q)) : digits128(dg + 40, q);
  const int lead = n <= d ? d + 1 - n : 0; // d <= MAXPOW < 40
  const char* all = dg + 40 - lead;
  std::memset(dg + 40 - lead, '0', lead);
  const int total = lead + n, whole = total - d;
  const int len = total + (d > 0 ? 1 : 0);
  if (len > cap) return -1;
  std::memcpy(out, all, whole);
  if (d > 0) {
    out[whole] = '.';
    std::memcpy(out + whole + 1, all + whole, d);
  }
  return len;
}

bool exponent_digits(double ax, int nd, char* digits, int& ex) {
  if (nd < 1 || nd > 19 || !(ax > 0)) return false;
  u64 m;
  int e;
  split(ax, m, e);
  // floor(log10(ax)), or one less: from the binary exponent of the leading bit.
  const int e2 = e + 63 - std::countl_zero(m);
  int k = (e2 * 78913) >> 18; // floor(e2 log10(2)), the shift flooring negative values
  const u128 lo = POW10.v[nd - 1];
  const u128 hi = POW10.v[nd];
  u128 q = 0, t = 0;
  for (int tries = 0;; ++tries) {
    if (tries == 4 || !scaled(ax, nd - 1 - k, q, t)) return false;
    if (t >= hi) {
      ++k;
    } else if (t < lo) {
      --k;
    } else {
      break;
    }
  }
  // k = floor(log10(ax)); a rounding up to 10^nd carries into the exponent.
  if (q == hi) {
    q = lo;
    ++k;
  }
  u64 v = static_cast<u64>(q);
  for (int i = nd - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  }
  ex = k;
  return true;
}
