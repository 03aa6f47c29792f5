// Platform layer: the local calendar date and time of the report stamps, the
// wall clock of the execution times and the splitting of a file path into
// drive, directory, name and extension, on POSIX systems. Used by the run
// driver, the report headers and the timers of the solvers.
#include "base/platform.h"

#include <ctime>
#include <omp.h>

namespace {
ClockFn clockfn = nullptr;
}

void local_date_time(DateTime& dt) {
  if (clockfn != nullptr) {
    clockfn(dt);
    return;
  }
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  dt.year = tm.tm_year + 1900;
  dt.month = tm.tm_mon + 1;
  dt.day = tm.tm_mday;
  dt.hour = tm.tm_hour;
  dt.minute = tm.tm_min;
  dt.second = tm.tm_sec;
}

void set_clock(ClockFn fn) {
  clockfn = fn;
}

double wall_time() {
  return omp_get_wtime();
}

PathParts split_path(std::string_view path) {
  PathParts p;
  size_t slash = path.rfind('/');
  size_t base = slash == std::string_view::npos ? 0 : slash + 1;
  p.dir = path.substr(0, base);
  std::string_view rest = path.substr(base);
  size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    p.name = rest;
  } else {
    p.name = rest.substr(0, dot);
    p.ext = rest.substr(dot);
  }
  return p;
}

std::string_view trim_right(std::string_view field) {
  size_t n = field.size();
  while (n > 0 && field[n - 1] == ' ')
    --n;
  return field.substr(0, n);
}

std::string_view whole_characters(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  auto continuation = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  if (!continuation(bytes)) return text.substr(0, bytes); // the cut is at an edge
  // The lead byte of the character that holds the first byte cut off: at
  // most three continuation bytes before it.
  size_t k = bytes;
  while (k > 0 && bytes - k < 3 && continuation(k - 1))
    --k;
  if (k == 0) return text.substr(0, bytes);
  const size_t lead = k - 1;
  const unsigned char b = byte(lead);
  const size_t length = b >= 0xF0 && b <= 0xF7   ? 4
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xC0 && b <= 0xDF ? 2
                                                 : 0;
  if (length == 0 || lead + length <= bytes) return text.substr(0, bytes);
  // Text of another encoding whose bytes only look like a cut letter.
  for (size_t j = bytes; j < lead + length; ++j)
    if (j >= text.size() || !continuation(j)) return text.substr(0, bytes);
  return text.substr(0, lead);
}
