// The record forms of the curve file (see crvrec.h): text records through
// the shared numeric edits, binary records built byte by byte in the file's
// little-endian order whatever the host's byte order.
#include "report/crvrec.h"

#include "records/input.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <bit>
#include <cstdint>
#include <string>

namespace {

bool binary() {
  return OPTIONS.ICRVUF != 0;
}

// One binary record under construction: at most 3 integers or 6 doubles.
struct BinRec {
  unsigned char b[64];
  int n = 0;
  void put(std::uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
      b[n++] = static_cast<unsigned char>((v >> (8 * k)) & 0xFFu);
  }
  void i4(int v) { put(static_cast<std::uint32_t>(v), 4); }
  void r8(double v) { put(std::bit_cast<std::uint64_t>(v), 8); }
  void write() const { stream_write_record(LUNCRV, b, n); }
};

// 1X,G15.8 under the scale factor 1P.
void gfield(std::string& s, double x) {
  s.push_back(' ');
  edit_general(s, 15, 8, x, 1);
}

void textline(const std::string& s) {
  stream_write(LUNCRV, s);
  stream_end_line(LUNCRV);
}

} // namespace

void curve_ints(std::initializer_list<int> v) {
  if (binary()) {
    BinRec r;
    for (int x : v)
      r.i4(x);
    r.write();
    return;
  }
  std::string s;
  for (int x : v)
    edit_integer(s, 10, x);
  textline(s);
}

void curve_position(int k, double x) {
  if (binary()) {
    BinRec r;
    r.i4(k);
    r.r8(x);
    r.write();
    return;
  }
  std::string s;
  edit_integer(s, 10, k);
  edit_fixed(s, 10, 4, x);
  textline(s);
}

void curve_values(std::initializer_list<double> v) {
  if (binary()) {
    BinRec r;
    int n = 0;
    for (double x : v)
      if (n++ < 6) r.r8(x);
    r.write();
    return;
  }
  std::string s(10, ' ');
  int n = 0;
  for (double x : v)
    if (n++ < 6) gfield(s, x);
  textline(s);
}

void curve_point(int j, double d, double f) {
  if (binary()) {
    BinRec r;
    r.i4(j);
    r.r8(d);
    r.r8(f);
    r.write();
    return;
  }
  std::string s;
  edit_integer(s, 10, j);
  gfield(s, d);
  gfield(s, f);
  textline(s);
}
