// The along-pile result tables of one pile (see coltab.h): column choice,
// heading lines, rows of the output results file, the compact results table
// and the extremes along the pile for the pile results scratch file.
#include "report/coltab.h"

#include "base/convert.h"
#include "records/loads.h"
#include "report/rowitems.h"
#include "textout/cells.h"
#include "textout/coltitle.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cassert>
#include <cmath>
#include <string_view>

namespace {

// Columns that a two-dimensional run never shows.
constexpr int PLANE3D[] = {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23};

// The rules that do not depend on the user's flags (COLSEL steps 3 to 5).
void clearcols(int* flags, int lsflag, int iaxvar, int ndim, int icb) {
  if (ndim == 2)
    for (int k : PLANE3D)
      flags[k] = 0;
  if (lsflag > 0 || iaxvar == 0)
    for (int k : AXIAL_COLUMNS)
      flags[k] = 0;
  if (icb == 0) flags[24] = flags[25] = 0;
}

// The node entries of a table: 0 .. LAST - 4. The reader keeps NINC within
// its capacity, so LAST never passes the last node slot.
int lastnode(int last) {
  assert(last >= 4 && last <= MXNODE);
  if (last > MXNODE) last = MXNODE;
  return last < 4 ? 0 : last - 4;
}

// Forces, moments, soil reactions, stresses, rigidities and distributed
// loads (columns 9 to 23) are reported in kips when asked.
double report(int k, double v) {
  return k >= 9 && k <= 23 ? TOKIPS(v) : v;
}

std::string_view cell(const char (&c)[10]) {
  return caption_text(c);
}
std::string_view cell6(const char (&c)[6]) {
  return caption_text(c);
}

} // namespace

void COLSEL(int mode, int lsflag, int iaxvar, int ndim, int* flags) {
  for (int k = 1; k <= NCOLS; ++k)
    flags[k] = 0;
  const int icb = LOADCOMB.ICB;
  const int ilc = LOADCASE.ILC;
  const int* from = nullptr;
  if (mode != 0) {
    from = icb != 0 ? LOADCOMB.ENVCCB : LOADCASE.ENVCLC;
  } else if (icb != 0) {
    if (icb >= 1 && icb <= MXCB) from = LOADCOMB.OUTFLG[icb];
  } else if (ilc >= 1 && ilc <= MXLC) {
    from = LOADCASE.OUTFLG[ilc];
  }
  if (from != nullptr)
    for (int k = 1; k <= NCOLS; ++k)
      flags[k] = from[k];
  clearcols(flags, lsflag, iaxvar, ndim, icb);
}

void COLHDR(int /*ndim*/, int selector, const int* flags) {
  const int lun = selector == 1 ? LUNSUM : selector == 2 ? LUNTSM : LUNRES;
  const ColtabRec& t = COLTAB;
  OUTEOL(lun);
  for (int r = 1; r <= 4; ++r) {
    if (selector != 1 && selector != 2) {
      const char(&lead)[10] = r == 1 ? t.COLXH1 : r == 2 ? t.COLXH2 : r == 3 ? t.COLXH3 : t.COLST10;
      OUTBLANK(lun, 2);
      OUTA10(lun, cell(lead));
    } else {
      const char(&lead)[6] = r == 1 ? t.COLPILE : r == 4 ? t.COLST6 : t.COLBL6;
      OUTBLANK(lun, 3);
      OUTA6(lun, cell6(lead));
    }
    for (int k = 1; k <= NCOLS; ++k) {
      if (flags[k] <= 0) continue;
      const char(&title)[10] = r == 1   ? t.COLT1[k]
                               : r == 2 ? t.COLT2[k]
                               : r == 3 ? t.COLT3[k]
                                        : t.COLST10;
      OUTA10(lun, cell(title));
    }
    OUTEOL(lun);
  }
}

void NODROW(const int* flags, int last, int incr, int /*ndim*/, double inclen,
            const NodeVals* values) {
  const int ninc = lastnode(last);
  const int step = incr < ninc ? incr : ninc;
  // The next node to print, advanced by the step after each printed row: a
  // step of 0 or less leaves it at the head, so the loop always ends.
  int next = 0;
  for (int m = 0; m <= ninc; ++m) {
    if (m != next) continue;
    next += step;
    char line[LINLEN];
    int col = 0;
    LINBLANK(line, 1, col);
    LINREAL(line, 12, 4, TOFT(m * inclen), col);
    for (int k = 1; k <= NCOLS; ++k)
      if (flags[k] > 0) LINREAL(line, 12, 4, report(k, values[m][k]), col);
    write_formatted(LUNRES, "(A)", {std::string_view(line, col)});
  }
}

void NODLST(int last, int lsflag, int iaxvar, int icb, int ndim, double inclen,
            const NodeVals* values) {
  int flags[NCOLS + 1];
  for (int k = 1; k <= NCOLS; ++k)
    flags[k] = 1;
  clearcols(flags, lsflag, iaxvar, ndim, icb);
  ItemRow<NCOLS + 1> head;
  head.add(NCOLS);
  for (int k = 1; k <= NCOLS; ++k)
    head.add(flags[k]);
  write_formatted(LUNCMP, "(I10,30I5)", head.items());
  const int ninc = lastnode(last);
  for (int m = 0; m <= ninc; ++m) {
    ItemRow<NCOLS + 1> row;
    row.add(m * inclen);
    for (int k = 1; k <= NCOLS; ++k) {
      if (flags[k] == 0) continue;
      const double v = values[m][k];
      row.add(std::fabs(v) < 1e-50 ? 0.0 : v);
    }
    write_formatted(LUNCMP, "(6X,1P,26G16.8)", row.items());
  }
}

void PILEXT(int pile, int last, int /*ndim*/, double inclen, const NodeVals* values) {
  double vmin[NCOLS + 1], vmax[NCOLS + 1], xmin[NCOLS + 1], xmax[NCOLS + 1];
  const int ninc = lastnode(last);
  for (int q = 1; q <= NCOLS; ++q) {
    vmin[q] = vmax[q] = values[0][q];
    xmin[q] = xmax[q] = 0.0;
    for (int m = 1; m <= ninc; ++m) {
      const double v = values[m][q];
      const double x = m * inclen;
      if (v < vmin[q]) vmin[q] = v, xmin[q] = x;
      if (v > vmax[q]) vmax[q] = v, xmax[q] = x;
    }
    vmin[q] = report(q, vmin[q]);
    vmax[q] = report(q, vmax[q]);
  }
  const std::string_view ft2 = caption_text(UCAPS.UDEPTH2);
  for (int side = 0; side < 2; ++side) {
    const double* v = side == 0 ? vmin : vmax;
    const double* x = side == 0 ? xmin : xmax;
    ItemRow<NCOLS + 1> values5;
    values5.add(pile);
    ItemRow<NCOLS + 1> depths;
    depths.add(ft2);
    for (int q = 1; q <= NCOLS; ++q) {
      values5.add(v[q]);
      depths.add(TOFT(x[q]));
    }
    write_formatted(LUNSCR, "(1X,I8,2X,25(2X,E12.5))", values5.items());
    write_formatted(LUNSCR, "(1X,4X,'x(',A2,')',1X,25(3X,F11.4))", depths.items());
  }
}
