// The records of the case status file (see casestat.h). The texts are the
// system's own, trailing blanks and spelling included, since the host
// program matches them.
#include "report/casestat.h"

#include "records/input.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <string_view>

// Each known code maps to one fixed record and returns at once, so a call appends at most one
// line. The number is part of each literal and its leading blanks differ (code 9 has five, the
// others four), so it can't be generated from code without changing the file.
void casestat_record(int code, double pct) {
  switch (code) {
  case CS_COMPLETED: write_formatted(LUNSTA, "('    1 ANALYSIS COMPLETED')"); return;
  case CS_PARTIAL:
    // pct is a percentage, not a fraction: 62.5 fills the eight columns as "   62.50".
    write_formatted(LUNSTA, "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')", {pct});
    return;
  case CS_NOCAP: write_formatted(LUNSTA, "('    3 NO CONVERGENCE ON PILE CAP')"); return;
  case CS_SKIPPED:
    write_formatted(LUNSTA, "('    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO')");
    return;
  case CS_NOPILE: write_formatted(LUNSTA, "('    6 NO CONVERGENCE ON PILES   ')"); return;
  case CS_SINGULAR: write_formatted(LUNSTA, "('    7 SINGULAR STIFFNESS MATRIX ')"); return;
  case CS_NOTRUN: write_formatted(LUNSTA, "('     9 ANALYSIS NOT PERFORMED')"); return;
  case CS_TARGET: write_formatted(LUNSTA, "('    10 ANALYSIS COMPLETED')"); return;
  case CS_NOTREACHED: write_formatted(LUNSTA, "('    11 TARGET DEFLECTION NOT REACHED')"); return;
  case CS_NOSTIFF:
    write_formatted(LUNSTA, "('    12 NO STIFFNESS ESTIMATED: SOME PILES MAY FAIL AT ITS LOAD')");
    return;
  default: return;
  }
}

// Kept apart from casestat_record because CS_TARGET already gives number 10 another text; only the
// wording tells the two records apart.
void casestat_partial_search_solve(double pct) {
  write_formatted(LUNSTA, "('    10 SOLUTION AT ',F8.2,' % OF THE LOAD OF THIS SOLVE')", {pct});
}

// The slashes at both ends of the format set the warning off with blank lines, and the 15-blank
// literal aligns its second line under the first.
void write_partial_load_warning(int lun, double pct) {
  write_formatted(
      lun,
      "(/,5X,'** WARNING **  ','  TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD',/,5X,"
      "'               ','  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)",
      {pct});
}

void casestat_heading() {
  write_formatted(LUNSTA, "('COMPUTATION RESULTS')");
  // The view takes its length from LTITLE, so TITLE1 needs no terminating null.
  write_formatted(LUNSTA, "(A80)", {std::string_view(TITLE.TITLE1, LTITLE)});
}

void casestat_section(int kind) {
  if (kind == 0) {
    write_formatted(LUNSTA, "('LOAD CASES RESULTS ')");
  } else {
    write_formatted(LUNSTA, "('LOAD COMBINATIONS RESULTS ')");
  }
}

void casestat_case(int kind, int number) {
  if (kind == 0) {
    write_formatted(LUNSTA, "('LOAD CASE : ',I5)", {number});
  } else {
    write_formatted(LUNSTA, "('LOAD COMB. : ',I5)", {number});
  }
}

// Writes two records, the explanation first and then the status line.
void casestat_not_run() {
  write_formatted(LUNSTA, "('       ANALYSIS TO NOT RUN   ')");
  casestat_record(CS_NOTRUN);
}

void casestat_total_load() {
  write_formatted(LUNSTA, "(6X,'ANALYSIS DUE TO TOTAL LOAD')");
}

// Point 3 of 12 with factor 1.5 ends in "   3/  12 FACTOR :      1.50000".
void casestat_stiffness_point(int point, int count, double factor) {
  write_formatted(LUNSTA, "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                  {point, count, factor});
}

void casestat_flexibility_point(int dof, int point) {
  write_formatted(LUNSTA, "(6X,'DOF : ',I5,' POINT : ',I5)", {dof, point});
}

void casestat_stiffness_iteration(int iteration, double factor) {
  write_formatted(LUNSTA, "(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
                  {iteration, factor});
}

// Here kind 1 means load cases, whereas casestat_section and casestat_case use 0 for them. The
// slash in the format splits the heading into two records: kind 1, which 2 gives "LOAD CASE ENV :
// 2", then the indented "MAXIMUM ENVELOPE".
void casestat_envelope_heading(int kind, int which) {
  const char* t = kind == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
  const char* d = which == 1 ? "1" : "2";
  const char* e = which == 1 ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
  write_formatted(LUNSTA, "(A,A,/,6X,A)", {t, d, e});
}

void casestat_envelope_done() {
  write_formatted(LUNSTA, "('    1 CALCULATED AND PRINTED')");
}

// Shares number 9 with CS_NOTRUN but has its own text and one blank less before the number.
void casestat_envelope_empty() {
  write_formatted(LUNSTA, "('    9 ENVELOPE NOT PRINTED: IT HOLDS NO SOLVE')");
}
