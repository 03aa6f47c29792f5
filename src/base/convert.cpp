// Unit conversion functions between the units of the input data file, the
// analysis and the reports; see convert.h. Each factor is applied on its
// own so that the results match the engine's reference values bit for bit.
#include "base/convert.h"

#include "records/input.h"

#include <cmath>
#include <initializer_list>

namespace {
bool si() {
  return OPTIONS.IUNITS == 2;
}
bool kips() {
  return OPTIONS.IUNITS == 1 && OPTIONS.IKIPS == 1;
}
} // namespace

double FROMFT(double x) {
  return si() ? x : x * 12.0;
}
double PERIN2(double x) {
  return si() ? x : x / 12.0 / 12.0;
}
double PERIN3(double x) {
  return si() ? x : x / 12.0 / 12.0 / 12.0;
}
double FROMMM(double x) {
  return si() ? x / 1000.0 : x;
}
double FROMMM2(double x) {
  return si() ? x / 1000.0 / 1000.0 : x;
}
double FROMMM4(double x) {
  return si() ? x / 1000.0 / 1000.0 / 1000.0 / 1000.0 : x;
}
double TOFT(double x) {
  return si() ? x : x / 12.0;
}
double PERFT2(double x) {
  return si() ? x : x * 12.0 * 12.0;
}
double PERFT3(double x) {
  return si() ? x : x * 12.0 * 12.0 * 12.0;
}
double TOMM(double x) {
  return si() ? x * 1000.0 : x;
}
double TOMM2(double x) {
  return si() ? x * 1000.0 * 1000.0 : x;
}
double TOMM4(double x) {
  return si() ? x * 1000.0 * 1000.0 * 1000.0 * 1000.0 : x;
}
double TOKIPS(double x) {
  return kips() ? x / 1000.0 : x;
}
double FROMKIPS(double x) {
  return kips() ? x * 1000.0 : x;
}

int TORSONLY(const double* p) {
  constexpr double TINY = 1e-14;
  if (!(std::fabs(p[3]) > TINY)) return 0;
  for (int k : {0, 1, 2, 4, 5})
    if (!(std::fabs(p[k]) <= TINY)) return 0;
  return 1;
}
