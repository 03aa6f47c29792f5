// The sixteen pile-section lookups by position along the pile: nine
// interpolating, four end-search and three start-search lookups over the
// sections of a pile property (PSECT, built by the input echo).
#include "soil/pslookup.h"

#include "records/piledat.h"
#include "records/proptab.h"

namespace {

using Table = double[MXPTAB + 1][MXSSLT + 1];
using ITable = int[MXPTAB + 1][MXSSLT + 1];

// The section of the interpolating and end-search kinds: 1 above the first
// section, n below the last, else the first s with TO(s) >= d. Sets where:
// -1 above, +1 below, 0 inside.
int endsect(int p, double d, int& where) {
  const int n = PROPTAB.NSECT[p];
  where = 0;
  if (d < PSECT.SECFROM[p][1]) {
    where = -1;
    return 1;
  }
  if (d > PSECT.SECTO[p][n]) {
    where = 1;
    return n;
  }
  for (int s = 1; s < n; ++s)
    if (PSECT.SECTO[p][s] >= d) return s;
  return n;
}

double interp(int i, int p, double x, const Table& top, const Table& bot) {
  const double d = x - PILEDAT.XHEAD[i];
  int where = 0;
  const int s = endsect(p, d, where);
  if (where < 0) return top[p][s];
  if (where > 0) return bot[p][s];
  const double from = PSECT.SECFROM[p][s];
  const double len = PSECT.SECTO[p][s] - from;
  if (len == 0.0) return top[p][s]; // a section of no length: its top value
  return top[p][s] + (d - from) * (bot[p][s] - top[p][s]) / len;
}

int endsearch(int i, int p, double x, const ITable& v) {
  int where = 0;
  return v[p][endsect(p, x - PILEDAT.XHEAD[i], where)];
}

// The section of the start search, 0 when the depth lies at or below the end
// marker FROM(n+1) = 1.2 PLEN.
int startsect(int i, int p, double x) {
  const double d = x - PILEDAT.XHEAD[i];
  const int n = PROPTAB.NSECT[p];
  for (int s = 1; s <= n; ++s)
    if (d < PSECT.SECFROM[p][s + 1]) return s;
  return 0;
}

} // namespace

double PSDIAM(int i, int p, double x) {
  const double v = interp(i, p, x, PSECT.SECD1, PSECT.SECD2);
  // A diameter below 1e-5 (as a float) is taken from the last section's top.
  if (v < 9.999999747378752e-06) return PSECT.SECD1[p][PROPTAB.NSECT[p]];
  return v;
}
double PSIZ(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECIZ1, PSECT.SECIZ2);
}
double PSIY(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECIY1, PSECT.SECIY2);
}
double PSAREA(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECA1, PSECT.SECA2);
}
double PSGJ(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECGJ1, PSECT.SECGJ2);
}
double PSMN(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECP1A, PSECT.SECP2A);
}
double PSVN(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECP1B, PSECT.SECP2B);
}
double PSEIZ(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECEIZ1, PSECT.SECEIZ2);
}
double PSEIY(int i, int p, double x) {
  return interp(i, p, x, PSECT.SECEIY1, PSECT.SECEIY2);
}

// The pile model holds no section dimension for the bending stress: neither
// the input nor any step provides one, so every section answers 0.0.
double PSDIMZ(int, int, double) {
  return 0.0;
}
double PSDIMY(int, int, double) {
  return 0.0;
}
int PSTAPER(int i, int p, double x) {
  return endsearch(i, p, x, PSECT.SECTAP);
}
int PSNONL(int i, int p, double x) {
  return endsearch(i, p, x, PSECT.SECNL);
}

double PSEMOD(int i, int p, double x) {
  const int s = startsect(i, p, x);
  return s == 0 ? 0.0 : PSECT.SECE1[p][s];
}
int PSMCZ(int i, int p, double x) {
  const int s = startsect(i, p, x);
  return s == 0 ? 0 : PSECT.SECEIZX[p][s];
}
int PSMCY(int i, int p, double x) {
  const int s = startsect(i, p, x);
  return s == 0 ? 0 : PSECT.SECEIYX[p][s];
}
