// Reading back one record of the flexibility points or point results file,
// as the cap solvers wrote it (see pointrec.h). Used by CAPFLX and PNTTAB.
#include "capstiff/pointrec.h"

#include "textout/streams.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool separator(char c) {
  return c == ' ' || c == ',' || c == '\t';
}

// The next value of the line from pos, as text.
std::string_view token(std::string_view s, size_t& pos) {
  while (pos < s.size() && separator(s[pos]))
    ++pos;
  const size_t start = pos;
  while (pos < s.size() && !separator(s[pos]))
    ++pos;
  return s.substr(start, pos - start);
}

bool toint(std::string_view t, int& n) {
  if (t.empty()) return false;
  const std::string s(t);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size() || v < -2147483647L || v > 2147483647L)
    return false;
  n = static_cast<int>(v);
  return true;
}

bool toreal(std::string_view t, double& x) {
  if (t.empty()) return false;
  std::string s(t);
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  x = v;
  return true;
}

} // namespace

bool readpointrec(int lun, int& n, double* v, int m) {
  std::string_view line;
  if (stream_read(lun, line) != 0) return false;
  size_t pos = 0;
  int k = 0;
  if (!toint(token(line, pos), k)) return false;
  double w[8] = {};
  for (int i = 1; i <= m && i <= 7; ++i)
    if (!toreal(token(line, pos), w[i])) return false;
  n = k;
  for (int i = 1; i <= m && i <= 7; ++i)
    v[i] = w[i];
  return true;
}
