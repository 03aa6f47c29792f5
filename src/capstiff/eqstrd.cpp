// Equivalent-stiffness read-back (see eqstrd.h). The records are read by
// position: the load-case line, the matrix heading and the matrix rows are
// skipped, then per pile the pile line and the top heading, the top values
// (17-column fields from column 1), the along-pile heading, the spacing
// (columns 7-22) and one record per node with its springs in 17-column
// fields from column 24. As in a formatted read, a field beyond the end of
// its line, or blank, reads as 0.
#include "capstiff/eqstrd.h"

#include "base/status.h"
#include "equilib/capsol_trace.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "textout/streams.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Reads the file line by line; the first failure is kept with the line it
// met, and every later read then fails at once.
struct EqsReader {
  std::string_view line;
  bool ok = true;
  const char* what = ""; // the record or field that failed
  bool missing = false;  // the record was missing (else a field was bad)
  int at = 0;            // the line of the failure

  bool next(const char* rec) {
    if (!ok) return false;
    if (stream_read(LUNEQS, line) == 0) return true;
    ok = false;
    what = rec;
    missing = true;
    at = stream_line_number(LUNEQS) + 1;
    return false;
  }
  // Columns a..b (from 1) of the current line as a real.
  double field(int a, int b, const char* rec) {
    if (!ok) return 0.0;
    double v = 0.0;
    if (realfield(a, b, v)) return v;
    ok = false;
    what = rec;
    at = stream_line_number(LUNEQS);
    return 0.0;
  }

private:
  bool realfield(int a, int b, double& v) const {
    char buf[32];
    int n = 0;
    for (int c = a; c <= b && c <= static_cast<int>(line.size()); ++c) {
      char ch = line[static_cast<size_t>(c - 1)];
      if (ch == ' ') continue;
      if (ch == 'D' || ch == 'd') ch = 'E';
      if (n >= 30) return false;
      buf[n++] = ch;
    }
    buf[n] = '\0';
    if (n == 0) {
      v = 0.0;
      return true;
    }
    char* end = nullptr;
    v = std::strtod(buf, &end);
    return end == buf + n && std::isfinite(v);
  }
};

int increments(int pile) {
  const int prop = PILEDAT.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) return 0;
  return std::clamp(PROPTAB.NINC[prop], 0, MXINC);
}

// One pile's block into EQSTOR.
void pileblock(EqsReader& rd, int pile, bool three) {
  EqstorRec& q = EQSTOR;
  rd.next("PILE LINE");
  rd.next("TOP HEADING");
  if (rd.next("TOP VALUES")) {
    q.ESRP[pile] = rd.field(1, 17, "TOP VALUE 1");
    q.ESRAX[pile] = rd.field(18, 34, "TOP VALUE 2");
    if (three) q.ESRTR[pile] = rd.field(35, 51, "TOP VALUE 3");
  }
  rd.next("ALONG-PILE HEADING");
  double h = 0.0;
  if (rd.next("SPACING LINE")) h = rd.field(7, 22, "NODE SPACING");
  const int ninc = increments(pile);
  for (int j = 0; j <= ninc && rd.ok; ++j) {
    if (!rd.next("NODE LINE")) break;
    double s = rd.field(24, 40, "SPRING IN Y");
    if (three) s = std::max(s, rd.field(41, 57, "SPRING IN Z"));
    const double trib = j == 0 || j == ninc ? 0.5 * h : h;
    q.ESRSPR[pile][j] = s * trib;
  }
}

} // namespace

void EQSTRD(int& status) {
  if (status != 0) return;
  if (open_solver_file(LUNEQS, STR_READ, status) != 0) return;
  const bool three = OPTIONS.NDIM == 3;
  EqsReader rd;
  const int skip = 2 + (three ? 6 : 3);
  for (int k = 1; k <= skip; ++k)
    rd.next(k <= 2 ? "HEADING" : "MATRIX ROW");
  const int np = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  for (int i = 1; i <= np && rd.ok; ++i)
    pileblock(rd, i, three);
  const std::string name(stream_name(LUNEQS));
  stream_close(LUNEQS);
  if (rd.ok) return;
  write_fatal_message(status, IRS_VALUE,
                      {rd.missing ? "EQUIVALENT-STIFFNESS FILE: A RECORD IS MISSING"
                                  : "EQUIVALENT-STIFFNESS FILE: A FIELD IS NOT A NUMBER",
                       "FILE: " + name, "LINE " + std::to_string(rd.at) + ": " + rd.what});
}
