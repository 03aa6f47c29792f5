// The report records of the point of definition and of the passive
// resistance on the cap (see pointcap_report.h).
#include "equilib/pointcap_report.h"

#include "base/convert.h"
#include "base/numeric.h"
#include "records/input.h"
#include "records/runctl.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <span>
#include <string_view>

namespace {

// Passed as its own A1 item between the force and length captions, so a moment heading shows its
// unit as force, dash, length.
const char* const SEP = "-";

// Markers are counted from 1 here but stored from 0, so freedom 4 reads m[3]. The view points into
// the caller's array and needs no terminating zero, so the array must outlive the write.
std::string_view mark(const char* m, int i) {
  return std::string_view(m + i - 1, 1);
}

// OUTBLANK(lead), three cells of width w with 5 digits, the line end.
void row3(int lun, int lead, int w, double a, double b, double c) {
  OUTBLANK(lun, lead);
  OUTREAL(lun, w, 5, a);
  OUTREAL(lun, w, 5, b);
  OUTREAL(lun, w, 5, c);
  OUTEOL(lun);
}

// One dump record: the name's layout and the 2n values of v.
void dumprec(const char* fmt, const double* v, int n) {
  // Twelve slots hold the largest case, n = 6; a larger n would overrun the array. With n = 3 the
  // span passes on the first six alone, so the unused zeros never reach the record.
  FItem items[12] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (int k = 0; k < 2 * n; ++k)
    items[k] = FItem(v[k + 1]);
  write_formatted(LUNDMP, fmt, std::span<const FItem>(items, static_cast<size_t>(2 * n)));
}

} // namespace

// YC is left alone here: the converged sum has to survive from one load step to the next, and its
// starting value is the caller's business.
void pd_dump_step(PdDump& d) {
  for (double& v : d.YS)
    v = 0.0;
}

// YS keeps its value, so a second call without pd_dump_step in between would count the same step
// twice.
void pd_dump_converged(PdDump& d) {
  for (int k = 0; k < 13; ++k)
    d.YC[k] += d.YS[k];
}

void pd_dump_add(PdDump& d, const double* y, int n) {
  // With n = 6, solutions of 5 and then 3 leave YS[1] = 8 but YS[7] = 3; with n = 3 the terms 4 to
  // 6 would also reach 8.
  for (int k = 1; k <= 2 * n; ++k)
    d.YS[k] = n == 6 && k > 6 ? y[k] : d.YS[k] + y[k];
}

void pd_dump_matrix(const double* A, int n) {
  const int m = 2 * n;
  // A is stored by columns but dumped by rows, hence the outer loop over i and MIDX with the full
  // size m = 2n.
  for (int i = 1; i <= m; ++i) {
    FItem items[13] = {i, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int j = 1; j <= m; ++j)
      items[j] = FItem(A[MIDX(i, j, m)]);
    // The row number needs two digits in three dimensions (up to 12) and one in two (up to 6); the
    // extra blank in the second tag keeps the values starting in the same column.
    write_formatted(LUNDMP, n == 6 ? "('SE ',I2,12E13.5)" : "('SE  ',I1,7E18.10)",
           std::span<const FItem>(items, static_cast<size_t>(m + 1)));
  }
}

void pd_dump_vectors(const PdDump& d, const double* y, const double* b, const double* f, int n) {
  const bool three = n == 6;
  double tot[13] = {}, ff[13] = {};
  for (int k = 1; k <= 2 * n; ++k) {
    // The running step is added to the converged sum here, so this must come after pd_dump_add and
    // before pd_dump_converged; after the latter the step would be counted twice.
    tot[k] = d.YC[k] + d.YS[k];
    // For b = 2 and f = -5 the record shows 3 in three dimensions and -3 in two.
    ff[k] = three ? -(b[k] + f[k]) : b[k] + f[k];
  }
  dumprec(three ? "('DDUV ',12E13.5)" : "('DDUV ',7E18.10)", y, n);
  dumprec(three ? "('DFUV ',12E13.5)" : "('DFUV ',7E18.10)", b, n);
  dumprec(three ? "('UDUV ',12E13.5)" : "('UDUV ',7E18.10)", d.YS, n);
  dumprec(three ? "('DUV  ',12E13.5)" : "('DUV  ',7E18.10)", tot, n);
  dumprec(three ? "('FFUV ',12E13.5)" : "('FFUV ',7E18.10)", ff, n);
  dumprec(three ? "('RUV  ',12E13.5)" : "('RUV  ',7E18.10)", f, n);
}

// LOC, L and D are read from slot 1, LM and DM from slot 0; the two marker arrays are read only
// when marks is set.
void point_blocks(int lun, const double* LOC, const double* L, const double* D, const char* LM,
                  const char* DM, bool marks) {
  const auto c2 = caption_text(UCAPS.UDEPTH2);
  const auto f4 = caption_text(UCAPS.UOFRC4), f3 = caption_text(UCAPS.UOFRC3);
  const auto l2 = caption_text(UCAPS.ULEN2), rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
  write_formatted(lun, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)",
         {c2, c2, c2});
  row3(lun, 5, 19, TOFT(LOC[1]), TOFT(LOC[2]), TOFT(LOC[3]));

  write_formatted(lun, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
  if (marks) {
    write_formatted(lun, "(/,/,11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)",
           {f4, mark(LM, 1), f4, mark(LM, 2), f4, mark(LM, 3)});
  } else {
    // Each gap is one column wider than in the marked heading, taking the place of the A1 marker,
    // so both forms line up over the same row of numbers.
    write_formatted(lun, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
           {f4, f4, f4});
  }
  row3(lun, 5, 19, TOKIPS(L[1]), TOKIPS(L[2]), TOKIPS(L[3]));
  if (marks) {
    write_formatted(lun,
           "(/,10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,A2,"
           "A1)",
           {f3, SEP, l2, mark(LM, 4), f3, SEP, l2, mark(LM, 5), f3, SEP, l2, mark(LM, 6)});
  } else {
    write_formatted(lun,
           "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
           {f3, SEP, l2, f3, SEP, l2, f3, SEP, l2});
  }
  row3(lun, 5, 19, TOKIPS(L[4]), TOKIPS(L[5]), TOKIPS(L[6]));

  write_formatted(lun, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
  if (marks) {
    write_formatted(lun,
           "(/,/,10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)",
           {l2, mark(DM, 1), l2, mark(DM, 2), l2, mark(DM, 3)});
  } else {
    write_formatted(lun, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
           {l2, l2, l2});
  }
  // Displacements and rotations are printed as passed in, whereas the coordinates go through TOFT
  // and the loads through TOKIPS.
  row3(lun, 5, 19, D[1], D[2], D[3]);
  if (marks) {
    write_formatted(lun,
           "(/,10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)",
           {rad, mark(DM, 4), rad, mark(DM, 5), rad, mark(DM, 6)});
  } else {
    write_formatted(lun, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
           {rad, rad, rad});
  }
  row3(lun, 5, 19, D[4], D[5], D[6]);
}

// Slot 3 of L and D is the moment and the rotation here, not a Z component, and its marker is the
// third character.
void point_blocks_2d(int lun, const double* LOC, const double* L, const double* D, const char* LM,
                     const char* DM) {
  // Here l2 is the depth caption and s2 the length one; in point_blocks l2 is the length caption,
  // so heading code cannot be copied between the two unchanged.
  const auto l2 = caption_text(UCAPS.UDEPTH2), s2 = caption_text(UCAPS.ULEN2);
  const auto f4 = caption_text(UCAPS.UOFRC4), f3 = caption_text(UCAPS.UOFRC3);
  const auto rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
  write_formatted(lun, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2)", {l2, l2});
  // Only two coordinates exist, so the row is written out cell by cell instead of through row3.
  OUTBLANK(lun, 5);
  OUTREAL(lun, 19, 5, TOFT(LOC[1]));
  OUTREAL(lun, 19, 5, TOFT(LOC[2]));
  OUTEOL(lun);
  write_formatted(lun, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
  write_formatted(lun, "(/,13X,'VERT. LOAD,',A4,A1,3X,'HORI. LOAD,',A4,A1,3X,'MOMENT,',A3,A1,A2,A1)",
         {f4, mark(LM, 1), f4, mark(LM, 2), f3, SEP, s2, mark(LM, 3)});
  row3(lun, 10, 18, TOKIPS(L[1]), TOKIPS(L[2]), TOKIPS(L[3]));
  write_formatted(lun, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
  write_formatted(lun, "(/,16X,'VERTICAL,',A2,A1,5X,'HORIZONTAL,',A2,A1,4X,'ROTATION,',A3,A1)",
         {s2, mark(DM, 1), s2, mark(DM, 2), rad, mark(DM, 3)});
  row3(lun, 10, 18, D[1], D[2], D[3]);
}

void passive_table(double fy, double fz, double pos) {
  // IPRINT gates the two readable tables only; the compact record below sits outside the test.
  if (RUNCTL.IPRINT >= 0) {
    const auto f3 = caption_text(UCAPS.UOFRC3);
    for (int lun : {LUNRES, LUNSUM}) {
      write_formatted(lun, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
      write_formatted(lun,
             "(/,5X,8X,'HOR. LOAD Y,',A3,4X,'HOR. LOAD Z,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',"
             "A3)",
             {f3, f3, caption_text(UCAPS.UDEPTH3), caption_text(UCAPS.UDEPTH2)});
      OUTBLANK(lun, 5);
      OUTREAL(lun, 19, 5, TOKIPS(fy));
      OUTREAL(lun, 19, 5, TOKIPS(fz));
      OUTREAL(lun, 19, 5, TOFT(pos));
      // The equivalent diameter is read from the shared PILECAP record rather than passed in, so
      // CAPWZ must still hold the value used for the solve.
      OUTREAL(lun, 19, 5, TOFT(PILECAP.CAPWZ));
      OUTEOL(lun);
    }
  }
  write_formatted(LUNCMP, "('* PASSIVE RESISTANCE IN PILE CAP *')");
  // The compact record takes the values without TOKIPS or TOFT and with 8 digits instead of 5, so
  // its numbers can differ from the table's; it also leaves out the diameter.
  OUTREAL(LUNCMP, 18, 8, fy);
  OUTBLANK(LUNCMP, 5);
  OUTREAL(LUNCMP, 18, 8, fz);
  OUTBLANK(LUNCMP, 5);
  OUTREAL(LUNCMP, 18, 8, pos);
  OUTEOL(LUNCMP);
}

// One horizontal force replaces the Y and Z pair, and the table cells are 18 wide instead of 19.
void passive_table_2d(double fh, double pos) {
  if (RUNCTL.IPRINT >= 0) {
    const auto d3 = caption_text(UCAPS.UDEPTH3);
    for (int lun : {LUNRES, LUNSUM}) {
      write_formatted(lun, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
      write_formatted(lun, "(/,5X,9X,'HORI. LOAD,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
             {caption_text(UCAPS.UOFRC3), d3, d3});
      OUTBLANK(lun, 5);
      OUTREAL(lun, 18, 5, TOKIPS(fh));
      OUTREAL(lun, 18, 5, TOFT(pos));
      OUTREAL(lun, 18, 5, TOFT(PILECAP.CAPWZ));
      OUTEOL(lun);
    }
  }
  write_formatted(LUNCMP, "('* PASSIVE RESISTANCE IN PILE CAP *')");
  // As in passive_table, these are the unconverted arguments, here two values rather than three.
  OUTREAL(LUNCMP, 18, 8, fh);
  OUTBLANK(LUNCMP, 5);
  OUTREAL(LUNCMP, 18, 8, pos);
  OUTEOL(LUNCMP);
}
