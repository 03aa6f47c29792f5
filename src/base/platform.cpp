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
