// The check of the load input, after the input is read and converted and
// before the echo: every reference that the distributed-load tables and the
// case loop follow is refused here, with its fatal message, when it lies
// outside its count, and so is a load that the scale factor, a combination
// factor or its lever arm carries beyond the range of the numbers. Called by
// the run driver.
#include "control/loadchk.h"

#include "base/loadres.h"
#include "base/loadtab.h"
#include "base/status.h"
#include "records/capacity.h"
#include "records/dltab.h"
#include "records/input.h"
#include "records/piledat.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string where(const char* what, int n) {
  return std::string(what) + " " + std::to_string(n);
}

// A value outside its allowed set or range: the fatal block.
void refuse(int& status, int code, const std::string& place, const std::string& field,
            const std::string& value, const std::string& allowed) {
  write_fatal_message(status, code,
                      {code == IRS_VALUE ? "LOAD DATA: A VALUE THAT CANNOT BE USED"
                                         : "LOAD DATA: A REFERENCE OUTSIDE ITS RANGE",
                       place, "FIELD: " + field, "VALUE: " + value, "ALLOWED: " + allowed});
}
void refuse(int& status, int code, const std::string& place, const std::string& field, int value,
            const std::string& allowed) {
  refuse(status, code, place, field, std::to_string(value), allowed);
}

// The highest pile a line's walk visits, or 0 when it visits none.
long long lastpile(const int* dli) {
  int lo, hi, step;
  load_line_walk(dli, lo, hi, step);
  if (lo <= 0) return 0;
  if (step < 0) return lo;
  return lo + (static_cast<long long>(hi) - lo) / step * step;
}

void checkline(int& status, int i, int k) {
  const LoadcaseRec& c = LOADCASE;
  const int* dli = c.DLI[i][k];
  const std::string place =
      "SECTION 3, LOAD CASE " + std::to_string(i) + ", " + where("DISTRIBUTED-LOAD LINE", k);
  const int npile = PILEDAT.NPILE;
  const int ndls = DLSETS.NDLS;
  if (dli[2] != 0 && dli[2] != 1) {
    refuse(status, IRS_VALUE, place, "AXIS CODE", dli[2], "0 (LOCAL) OR 1 (GLOBAL)");
    return;
  }
  const long long last = lastpile(dli);
  if (last > npile) {
    refuse(status, IRS_RANGE, place, "PILES (FIRST, LAST, INCREMENT)",
           std::to_string(dli[3]) + ", " + std::to_string(dli[4]) + ", " + std::to_string(dli[5]) +
               ": THE LINE REACHES PILE " + std::to_string(last),
           "PILES 1 TO " + std::to_string(npile) + ", THE NUMBER OF PILES");
    return;
  }
  const std::string sets = "0 TO " + std::to_string(ndls) + ", THE NUMBER OF SETS";
  if (dli[6] < 0 || dli[6] > ndls) {
    refuse(status, IRS_RANGE, place, "SET FOR Y", dli[6], sets);
    return;
  }
  // The Z set is not used in two dimensions.
  if (OPTIONS.NDIM != 2 && (dli[7] < 0 || dli[7] > ndls))
    refuse(status, IRS_RANGE, place, "SET FOR Z", dli[7], sets);
}

constexpr const char* NOTFINITE = "NOT A FINITE NUMBER (BEYOND THE RANGE OF THE NUMBERS)";

bool finite6(const double* R) {
  for (int k = 1; k <= 6; ++k)
    if (!std::isfinite(R[k])) return false;
  return true;
}

// The loads of case i as the echo prints them (each one times the scale
// factor) and as the cap solver takes them (their resultant at the origin).
void checkcaseloads(int& status, int i) {
  const LoadcaseRec& c = LOADCASE;
  const std::string place = where("SECTION 3, LOAD CASE", i);
  const int ncl = std::min(c.NCL[i], MXCL);
  for (int k = 1; k <= ncl; ++k)
    for (int m = 1; m <= 6; ++m) {
      if (std::isfinite(c.SCALE[i] * c.CL[i][k][m])) continue;
      const std::string cl = "CL(" + std::to_string(i) + "," + std::to_string(k) + "," +
                             std::to_string(m) + ") TIMES SCALE(" + std::to_string(i) + ")";
      return refuse(status, IRS_VALUE, place, cl, NOTFINITE, "A SCALED LOAD THAT IS A NUMBER");
    }
  double R[7];
  CASERES(i, R);
  if (!finite6(R))
    return refuse(status, IRS_VALUE, place,
                  "THE RESULTANT OF THE CONCENTRATED LOADS AT THE ORIGIN", NOTFINITE,
                  "A RESULTANT THAT IS A NUMBER");
  // Estimating the cap stiffness by load points, each load level scales it.
  const int nlev = std::clamp(c.NFS[i], 0, MXFS) - 12;
  if (c.LCOPT[i][2] < 11) return;
  for (int k = 1; k <= nlev; ++k) {
    double L[7];
    for (int m = 1; m <= 6; ++m)
      L[m] = c.FSL[i][k] * R[m];
    if (finite6(L)) continue;
    const std::string fsl = "FSL(" + std::to_string(i) + "," + std::to_string(k) + ")";
    return refuse(status, IRS_VALUE, place, "THE RESULTANT TIMES THE LOAD LEVEL " + fsl,
                  NOTFINITE, "A LOADING THAT IS A NUMBER");
  }
}

} // namespace

void check_load_input(int& status) {
  if (status != 0) return;
  const LoadcaseRec& c = LOADCASE;
  for (int i = 1; i <= c.NLC && i <= MXLC; ++i) {
    if (c.LCKIND[i] != 0 && c.LCKIND[i] != 1) {
      refuse(status, IRS_VALUE, where("SECTION 3, LOAD CASE", i), "LCKIND", c.LCKIND[i],
             "0 OR 1 (GIVEN DISPLACEMENTS OR LOADS AT A POINT)");
      return;
    }
    for (int k = 1; k <= c.NDL[i] && k <= MXDL; ++k) {
      checkline(status, i, k);
      if (status != 0) return;
    }
    checkcaseloads(status, i);
    if (status != 0) return;
  }
  const LoadcombRec& b = LOADCOMB;
  for (int j = 1; j <= b.NCOMB && j <= MXCB; ++j)
    for (int k = 1; k <= b.NLCB[j] && k <= MXLCB; ++k) {
      const int ic = b.ICASE[j][k];
      if (ic >= 1 && ic <= c.NLC) continue;
      refuse(status, IRS_RANGE,
             "SECTION 4, LOAD COMBINATION " + std::to_string(j) + ", " + where("PAIR", k), "ICASE",
             ic, "1 TO " + std::to_string(c.NLC) + ", THE NUMBER OF LOAD CASES");
      return;
    }
  for (int j = 1; j <= b.NCOMB && j <= MXCB; ++j) {
    double R[7];
    COMBRES(j, R);
    if (finite6(R)) continue;
    refuse(status, IRS_VALUE, where("SECTION 4, LOAD COMBINATION", j),
           "THE RESULTANT OF THE FACTORED LOAD CASES AT THE ORIGIN", NOTFINITE,
           "A RESULTANT THAT IS A NUMBER");
    return;
  }
}
