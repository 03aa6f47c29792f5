// Point tables of a flexibility point (see pnttab.h). Loads are printed
// through TOKIPS and the flexibilities (displacement per unit load) through
// FROMKIPS; the compact results file keeps internal units.
#include "capstiff/pnttab.h"

#include "capstiff/pointrec.h"
#include "base/convert.h"
#include "equilib/capsol_trace.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <span>

namespace {

const char* const caption_dash = "-";
const char* const caption_slash = "/";

// Opens the point results file for reading from its start.
bool reopen(int& flag, int& status) {
  // Closing first ends any earlier use of the unit, so the open that follows starts at the first
  // record. The flag is cleared before the open and set only after it succeeds, so it stays 0 on
  // failure.
  stream_close(LUNPNT);
  flag = 0;
  if (open_solver_file(LUNPNT, STR_READ, status) != 0) return false;
  flag = 1;
  return true;
}

void closepnt(int& flag) {
  stream_close(LUNPNT);
  flag = 0;
}

// The heading of the load-displacement table (output results file).
void loadheading(bool two, bool moment) {
  const auto f = caption_text(UCAPS.UOFRC3), l = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  if (two) {
    if (moment) {
      write_formatted(
          LUNRES,
          "(/,5X,'    N',5X,'MOMENT,',A3,A1,A2,3X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,"
          "'ROTATION Z,',A3)",
          {f, caption_dash, l, l, l, rad});
    } else {
      write_formatted(LUNRES,
                      "(/,5X,'    N',7X,'FORCE,',A3,5X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,"
                      "'ROTATION Z,',A3)",
                      {f, l, l, rad});
    }
    return;
  }
  // Both 3-D headings share this second line. The item lists differ only in the dash and length
  // that follow the force caption of a moment, and their order must match the A fields.
  const char* second = "5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X,'DISP Z,',A2,1X,5X,"
                       "'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)";
  if (moment) {
    write_formatted(LUNRES, std::string("(/,5X,'    N',2X,'MOMENT,',A3,A1,A2,/,") + second,
                    {f, caption_dash, l, l, l, l, rad, rad, rad});
  } else {
    write_formatted(LUNRES, std::string("(/,5X,'    N',5X,'FORCE,',A3,1X,/,") + second,
                    {f, l, l, l, rad, rad, rad});
  }
}

// The label line (S k j) and the units line of the flexibility table.
void flexheading(int lun, bool two, bool moment, int j, int ndof) {
  // Each label takes three items, so six degrees of freedom fill all 18. With j = 2 and ndof = 3
  // the labels read S12, S22, S32: the displacement in k per unit load in j.
  FItem lab[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= ndof; ++k) {
    lab[3 * (k - 1)] = "S";
    lab[3 * (k - 1) + 1] = k;
    lab[3 * (k - 1) + 2] = j;
  }
  const std::span<const FItem> labs(lab, static_cast<size_t>(3 * ndof));
  // One group per degree of freedom, so that the line ends after the last.
  if (!two && lun == LUNRES) {
    write_formatted(lun, "(/,5X,'    N',6(9X,A1,I1,I1,3X))", labs);
  } else if (two) {
    // A label group is 18 columns wide, matching the 14-column value and 4 blanks that flexrow
    // prints in two dimensions.
    write_formatted(lun, "(/,5X,'    N',2X,3(9X,A1,I1,I1,6X))", labs);
  } else {
    write_formatted(lun, "(/,5X,'    N',2X,6(9X,A1,I1,I1,6X))", labs);
  }
  const auto f = caption_text(UCAPS.UOFRC3), l = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  // For a moment point the divisor of every unit is length-force instead of force, which needs
  // wider captions and therefore different blanks.
  if (two && moment) {
    write_formatted(lun, "(5X,'     ',5X,4X,A2,A1,A2,A1,A3,9X,A2,A1,A2,A1,A3,8X,A3,A1,A2,A1,A3,8X)",
                    {l, caption_slash, l, caption_dash, f, l, caption_slash, l, caption_dash, f,
                     rad, caption_slash, l, caption_dash, f});
  } else if (two) {
    write_formatted(lun, "(5X,'     ',5X,5X,A2,A1,A3,7X,5X,A2,A1,A3,7X,4X,A3,A1,A3,7X)",
                    {l, caption_slash, f, l, caption_slash, f, rad, caption_slash, f});
  } else if (moment) {
    write_formatted(
        lun, "(1X,'       ',1X,3(5X,A2,A1,A2,A1,A3,1X),2(5X,A3,A1,A2,A1,A3),5X,A3,A1,A2,A1,A3)",
        {l,   caption_slash, l, caption_dash, f, l,   caption_slash, l, caption_dash, f,
         l,   caption_slash, l, caption_dash, f, rad, caption_slash, l, caption_dash, f,
         rad, caption_slash, l, caption_dash, f, rad, caption_slash, l, caption_dash, f});
  } else {
    write_formatted(lun, "(1X,'       ',1X,3(7X,A2,A1,A3,2X),2(6X,A3,A1,A3,2X),6X,A3,A1,A3)",
                    {l, caption_slash, f, l, caption_slash, f, l, caption_slash, f, rad,
                     caption_slash, f, rad, caption_slash, f, rad, caption_slash, f});
  }
}

void noconv(int lun, int level) {
  write_formatted(lun, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')", {level});
}

// One level of the load-displacement table and its compact line.
void loadrow(bool two, int i, int j, int ndof) {
  int n = 0;
  double v[8] = {};
  // A level has two records: this one with the load and ndof displacements, then one with ndof
  // flexibilities. The sign of n carries the outcome: positive is a converged level, zero or
  // negative a failed one. If the record of level 3 is missing, n becomes -3 and the table reports
  // level 3 as not converged.
  if (!readpointrec(LUNPNT, n, v, ndof + 1)) {
    n = -i; // a missing record: a failed solve of this level
    std::fill(v, v + 8, 0.0);
  }
  const double p = v[1];
  const double* U = v + 1; // U[k] = v[k + 1]
  if (n <= 0) {
    noconv(LUNRES, -n);
  } else if (two) {
    write_formatted(LUNRES, "(5X,I5,2X,\\)", {n});
    OUTBLANK(LUNRES, 5);
    // Only the load is converted; the displacements below are printed as stored.
    OUTREAL(LUNRES, 14, 5, TOKIPS(p));
    OUTEOL(LUNRES);
    OUTBLANK(LUNRES, 29);
    for (int k = 1; k <= ndof; ++k) {
      OUTREAL(LUNRES, 14, 5, U[k]);
      OUTBLANK(LUNRES, 4);
    }
    OUTEOL(LUNRES);
  } else {
    OUTBLANK(LUNRES, 5);
    OUTINT(LUNRES, 5, n);
    OUTREAL(LUNRES, 15, 5, TOKIPS(p));
    OUTEOL(LUNRES);
    OUTBLANK(LUNRES, 10);
    for (int k = 1; k <= ndof; ++k)
      OUTREAL(LUNRES, 15, 5, U[k]);
    OUTEOL(LUNRES);
  }
  // This line is written for failed levels too, with n still signed, so the compact file has one
  // line per level.
  write_formatted(LUNCMP, "(5X,I5,2X,\\)", {n});
  OUTBLANK(LUNCMP, 2);
  OUTREAL(LUNCMP, 18, 8, p);
  OUTBLANK(LUNCMP, 4);
  // The displacement in the loaded direction comes first and is repeated in the full list that
  // follows; the range test keeps U[j] within the values read.
  OUTREAL(LUNCMP, 18, 8, j >= 1 && j <= ndof ? U[j] : 0.0);
  OUTBLANK(LUNCMP, 4);
  for (int k = 1; k <= ndof; ++k) {
    OUTREAL(LUNCMP, 18, 8, U[k]);
    OUTBLANK(LUNCMP, 4);
  }
  OUTEOL(LUNCMP);
  // Steps over the flexibility record of this level, even after a failed read, so that the next
  // call starts at the next level's load record. Without it the two record kinds would be
  // confused.
  double skip[8];
  readpointrec(LUNPNT, n, skip, ndof);
}

// One level of the flexibility table, to the results and then the summary
// file.
void flexrow(bool two, int i, int ndof) {
  int n = 0;
  double s[8] = {};
  // The load record is read only to move past it; the next read replaces its n and values, so the
  // second record alone decides whether the level counts as converged.
  readpointrec(LUNPNT, n, s, ndof + 1);
  if (!readpointrec(LUNPNT, n, s, ndof)) n = -i;
  for (int lun : {LUNRES, LUNSUM}) {
    if (n <= 0) {
      noconv(lun, -n);
      continue;
    }
    if (two) {
      write_formatted(lun, "(5X,I5,2X,\\)", {n});
      OUTBLANK(lun, 5);
    } else {
      OUTBLANK(lun, 5);
      OUTINT(lun, 5, n);
    }
    for (int k = 1; k <= ndof; ++k) {
      // A flexibility has force in its divisor, so it takes the conversion opposite to that of the
      // loads in loadrow.
      OUTREAL(lun, two ? 14 : 15, 5, FROMKIPS(s[k]));
      if (two) OUTBLANK(lun, 4);
    }
    OUTEOL(lun);
  }
}

} // namespace

// The records of the two tables alternate in the file while the tables are printed one after the
// other, so the file is read twice from the start. The compact lines come from the first pass
// only. A mode other than 2 or an earlier error returns with flag untouched.
void PNTTAB(int mode, int j, int nlev, int ndim, int ndof, int& flag, int& status) {
  if (mode != 2 || status != 0) return;
  const bool two = ndim == 2;
  // Keeps ndof + 1 values within the 8-element row buffers, whose slot 0 is unused, and the labels
  // within their 18 items.
  ndof = std::clamp(ndof, 1, 6);
  // Moments start at degree of freedom 3 in two dimensions and at 4 in three.
  const bool moment = two ? j >= 3 : j >= 4;
  if (!reopen(flag, status)) return;
  loadheading(two, moment);
  for (int i = 1; i <= nlev; ++i)
    loadrow(two, i, j, ndof);
  closepnt(flag);

  flexheading(LUNRES, two, moment, j, ndof);
  flexheading(LUNSUM, two, moment, j, ndof);
  // If this second open fails, the flexibility headings are already written and no rows follow
  // them.
  if (!reopen(flag, status)) return;
  for (int i = 1; i <= nlev; ++i)
    flexrow(two, i, ndof);
  closepnt(flag);
}
