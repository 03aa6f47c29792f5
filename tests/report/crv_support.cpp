/*
 * Turns a binary curve file into records, and the records into text or structures that tests can
 * compare. crvrecords strips the length markers; crvbintotext then walks the records pile by pile,
 * and crvtzblock reads one block into a structure. Both take counts from header records to know
 * how many records follow, and both check a record's size before decoding it. The number
 * formatters fix the column layout of the text, while curve_run supplies the output files of a
 * complete run.
 */
#include "report/crv_support.h"

#include "control/run.h"
#include "control/test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Builds the value from the highest byte down, so bytes 0C 00 00 00 give 12 on any host. The cast
// to unsigned char keeps bytes above 7F from sign-extending. The caller must make sure that off +
// n stays inside s.
std::uint64_t le(const std::string& s, int off, int n) {
  std::uint64_t v = 0;
  for (int k = n - 1; k >= 0; --k)
    v = (v << 8) | static_cast<unsigned char>(s[off + k]);
  return v;
}

std::string rec_ints(const std::string& r) {
  std::string s;
  for (size_t o = 0; o < r.size(); o += 4)
    s += crvi10(crvint(r, static_cast<int>(o)));
  return s;
}

// Ten blanks stand in for the integer column, so the values line up with those of rec_point.
std::string rec_vals(const std::string& r) {
  std::string s(10, ' ');
  for (size_t o = 0; o < r.size(); o += 8)
    s += " " + crvg158(crvreal(r, static_cast<int>(o)));
  return s;
}

std::string rec_pos(const std::string& r) {
  return crvi10(crvint(r, 0)) + crvf104(crvreal(r, 4));
}

std::string rec_point(const std::string& r) {
  return crvi10(crvint(r, 0)) + " " + crvg158(crvreal(r, 4)) + " " + crvg158(crvreal(r, 12));
}

// The walk over the records.
struct Walk {
  explicit Walk(const std::vector<std::string>& v) : recs(v) {}
  // Held by reference: the vector must outlive the walk and stay unchanged while pointers from
  // take() are in use.
  const std::vector<std::string>& recs;
  size_t r = 0;
  std::string out;
  bool ok = true;

  // Returns the next record if it has the given size; a size of 0 accepts any length. The first
  // mismatch clears ok, and later calls return null without adding text, so only one bad record is
  // reported.
  const std::string* take(size_t bytes, const char* what) {
    if (!ok) return nullptr;
    if (r >= recs.size() || (bytes != 0 && recs[r].size() != bytes)) {
      out += std::string("BAD RECORD ") + std::to_string(r + 1) + " (" + what + ")\n";
      ok = false;
      return nullptr;
    }
    return &recs[r++];
  }
  void line(const std::string& s) { out += s + "\n"; }
};

} // namespace

// Each record is framed by its length in four bytes before and after, so 12 data bytes occupy 20.
// On failure recs keeps the records already read.
bool crvrecords(const std::string& bin, std::vector<std::string>& recs, std::string& why) {
  size_t at = 0;
  recs.clear();
  while (at < bin.size()) {
    if (at + 4 > bin.size()) {
      why = "a length marker cut at byte " + std::to_string(at);
      return false;
    }
    const auto n = static_cast<std::uint32_t>(le(bin, static_cast<int>(at), 4));
    // Checked before the closing marker is read, which keeps le() inside the buffer.
    if (at + 8 + n > bin.size()) {
      why = "record " + std::to_string(recs.size() + 1) + " runs past the end";
      return false;
    }
    const auto tail = static_cast<std::uint32_t>(le(bin, static_cast<int>(at + 4 + n), 4));
    if (tail != n) {
      why = "record " + std::to_string(recs.size() + 1) + ": markers " + std::to_string(n) +
            " and " + std::to_string(tail);
      return false;
    }
    recs.push_back(bin.substr(at + 4, n));
    at += 8 + n;
  }
  return true;
}

// Uses crv.bin in the current directory. The stream is closed before the file is read back, so
// that all output has reached it.
std::vector<std::string> crvblockrun(void (*block)(int, int&), int pile, int& status) {
  EXPECT_EQ(stream_open(LUNCRV, "crv.bin", STR_BINARY), 0);
  block(pile, status);
  stream_close(LUNCRV);
  std::vector<std::string> recs;
  std::string why;
  EXPECT_TRUE(crvrecords(readtext("crv.bin"), recs, why)) << why;
  return recs;
}

// Going through 32 bits restores the sign: FF FF FF FF gives -1.
int crvint(const std::string& rec, int offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(le(rec, offset, 4)));
}

double crvreal(const std::string& rec, int offset) {
  const std::uint64_t v = le(rec, offset, 8);
  double x;
  std::memcpy(&x, &v, 8);
  return x;
}

// Meant for texts already known to differ: equal texts also reach the last return.
std::string firstdiff(const std::string& a, const std::string& b) {
  const auto la = lines(a), lb = lines(b);
  for (size_t k = 0; k < std::max(la.size(), lb.size()); ++k) {
    const std::string x = k < la.size() ? la[k] : "<none>", y = k < lb.size() ? lb[k] : "<none>";
    if (x != y) return "line " + std::to_string(k + 1) + ":\n got  [" + x + "]\n want [" + y + "]";
  }
  return "same lines, different line ends";
}

std::string crvi10(int v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10d", v);
  return b;
}

std::string crvf104(double x) {
  char b[64];
  std::snprintf(b, sizeof b, "%10.4f", x);
  return b;
}

// Fixed form with 8 significant digits in 11 columns and 4 blanks when |x|
// rounded to 8 significant digits lies in [0.1, 1e8), else d.ddddddddE+ee;
// zero in the exponent form.
std::string crvg158(double x) {
  char b[64];
  // Rounding comes before the choice of form: 99999999.96 becomes 1.0000000e+08 and so takes the
  // exponent form.
  std::snprintf(b, sizeof b, "%.7e", std::fabs(x));
  const double r = std::strtod(b, nullptr);
  if (x != 0 && r >= 0.1 && r < 1e8) {
    // s counts the digits before the point: 12.5 gives s = 2 and six decimals, 0.5 gives s = 0 and
    // eight.
    int s = 0;
    while (s < 8 && r >= std::pow(10.0, s))
      ++s;
    std::snprintf(b, sizeof b, "%#11.*f    ", 8 - s, x); // F11.0 keeps its point
  } else {
    std::snprintf(b, sizeof b, "%15.8E", x);
  }
  return b;
}

std::string crvbintotext(const std::string& bin) {
  std::vector<std::string> recs;
  std::string why;
  if (!crvrecords(bin, recs, why)) return "BAD FILE: " + why + "\n";
  Walk w(recs);
  const std::string* h = w.take(12, "file header");
  if (h == nullptr) return w.out;
  w.line(rec_ints(*h));
  const int npile = crvint(*h, 0), ndim = crvint(*h, 4);
  const size_t nv = ndim == 3 ? 3 : 2;
  for (int p = 1; p <= npile && w.ok; ++p) {
    // Section properties.
    const std::string* b = w.take(12, "section block header");
    if (b == nullptr) break;
    w.line(rec_ints(*b));
    const int n = crvint(*b, 4);
    if (const std::string* v = w.take(8, "length")) w.line(rec_vals(*v));
    // Gives nv + 1 records of nv values: four of 24 bytes in three dimensions, otherwise three of
    // 16.
    for (size_t row = 0; row <= nv; ++row) // the head, then the axis rows
      if (const std::string* v = w.take(8 * nv, "head or axis row")) w.line(rec_vals(*v));
    for (int k = 1; k <= n && w.ok; ++k) {
      if (const std::string* v = w.take(12, "increment position")) w.line(rec_pos(*v));
      if (const std::string* v = w.take(ndim == 3 ? 48 : 32, "properties")) w.line(rec_vals(*v));
    }
    // p-y, axial and torsional blocks.
    for (int kind = 1; kind <= (ndim == 3 ? 3 : 2) && w.ok; ++kind) {
      b = w.take(12, "block header");
      if (b == nullptr) break;
      w.line(rec_ints(*b));
      const int nodes = crvint(*b, 4);
      for (int k = 1; k <= nodes && w.ok; ++k) {
        if (const std::string* v = w.take(12, "node position")) w.line(rec_pos(*v));
        // Node headers differ in length by kind, but the point count is at offset 4 in both.
        const std::string* nh = w.take(kind == 1 ? 12 : 8, "node header");
        if (nh == nullptr) break;
        w.line(rec_ints(*nh));
        const int npt = crvint(*nh, 4);
        for (int j = 1; j <= npt && w.ok; ++j)
          if (const std::string* v = w.take(20, "point")) w.line(rec_point(*v));
      }
    }
  }
  // Reported only after a walk without errors, since a stopped walk leaves records unread anyway.
  if (w.ok && w.r != recs.size()) w.out += "EXTRA RECORDS AFTER THE LAST PILE\n";
  return w.out;
}

// Advances r past the block, so consecutive calls can read consecutive blocks. On false, r stays
// at the record that did not fit and b is partly filled. The 8-byte node header means that p-y
// blocks, which use 12 bytes, are rejected once they have a node.
bool crvtzblock(const std::vector<std::string>& recs, size_t& r, CrvTzBlock& b) {
  auto fits = [&](size_t bytes) { return r < recs.size() && recs[r].size() == bytes; };
  if (!fits(12)) return false;
  b.pile = crvint(recs[r], 0);
  b.nodes = crvint(recs[r], 4);
  b.kind = crvint(recs[r], 8);
  ++r;
  b.node.clear();
  for (int k = 1; k <= b.nodes; ++k) {
    CrvTzNode nd;
    if (!fits(12)) return false;
    nd.k = crvint(recs[r], 0);
    nd.z = crvreal(recs[r], 4);
    ++r;
    if (!fits(8)) return false;
    nd.flag = crvint(recs[r], 0);
    nd.npt = crvint(recs[r], 4);
    ++r;
    for (int j = 1; j <= nd.npt; ++j) {
      if (!fits(20)) return false;
      nd.d.push_back(crvreal(recs[r], 4));
      nd.f.push_back(crvreal(recs[r], 12));
      ++r;
    }
    b.node.push_back(nd);
  }
  return true;
}

CurveRun curve_run(const std::string& input) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  CurveRun r;
  r.status = ITARNO(12);
  const std::string echo = readtext("f6.txt");
  // Keeps the echo from the table's heading to its end, or an empty string if the heading was not
  // printed.
  const size_t at = echo.find("* TABLE N *");
  r.tablen = at == std::string::npos ? "" : echo.substr(at);
  r.curves = readtext("f24.txt");
  r.runtime = readtext("f10.txt");
  return r;
}
