// The records of the case status file (see casestat.h). The texts are the
// system's own, trailing blanks and spelling included, since the host
// program matches them.
#include "report/casestat.h"

#include "records/input.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <string_view>

void CSSTAT(int code, double pct) {
  switch (code) {
  case CS_COMPLETED: FWRITE(LUNSTA, "('    1 ANALYSIS COMPLETED')"); return;
  case CS_PARTIAL:
    FWRITE(LUNSTA, "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')", {pct});
    return;
  case CS_NOCAP: FWRITE(LUNSTA, "('    3 NO CONVERGENCE ON PILE CAP')"); return;
  case CS_SKIPPED:
    FWRITE(LUNSTA, "('    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO')");
    return;
  case CS_NOPILE: FWRITE(LUNSTA, "('    6 NO CONVERGENCE ON PILES   ')"); return;
  case CS_SINGULAR: FWRITE(LUNSTA, "('    7 SINGULAR STIFFNESS MATRIX ')"); return;
  case CS_NOTRUN: FWRITE(LUNSTA, "('     9 ANALYSIS NOT PERFORMED')"); return;
  case CS_TARGET: FWRITE(LUNSTA, "('    10 ANALYSIS COMPLETED')"); return;
  default: return;
  }
}

void CSHEAD() {
  FWRITE(LUNSTA, "('COMPUTATION RESULTS')");
  FWRITE(LUNSTA, "(A80)", {std::string_view(TITLE.TITLE1, LTITLE)});
}

void CSSECT(int kind) {
  if (kind == 0) {
    FWRITE(LUNSTA, "('LOAD CASES RESULTS ')");
  } else {
    FWRITE(LUNSTA, "('LOAD COMBINATIONS RESULTS ')");
  }
}

void CSCASE(int kind, int number) {
  if (kind == 0) {
    FWRITE(LUNSTA, "('LOAD CASE : ',I5)", {number});
  } else {
    FWRITE(LUNSTA, "('LOAD COMB. : ',I5)", {number});
  }
}

void CSNOTRUN() {
  FWRITE(LUNSTA, "('       ANALYSIS TO NOT RUN   ')");
  CSSTAT(CS_NOTRUN);
}

void CSTOTAL() {
  FWRITE(LUNSTA, "(6X,'ANALYSIS DUE TO TOTAL LOAD')");
}

void CSLEVEL(int point, int count, double factor) {
  FWRITE(LUNSTA, "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
         {point, count, factor});
}

void CSFLEX(int dof, int point) {
  FWRITE(LUNSTA, "(6X,'DOF : ',I5,' POINT : ',I5)", {dof, point});
}

void CSTITER(int iteration, double factor) {
  FWRITE(LUNSTA, "(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
         {iteration, factor});
}

void CSENVHD(int kind, int which) {
  const char* t = kind == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
  const char* d = which == 1 ? "1" : "2";
  const char* e = which == 1 ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
  FWRITE(LUNSTA, "(A,A,/,6X,A)", {t, d, e});
}

void CSENVDONE() {
  FWRITE(LUNSTA, "('    1 CALCULATED AND PRINTED')");
}
