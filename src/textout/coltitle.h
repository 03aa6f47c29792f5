// COLTAB, the titles of the 25 along-pile result columns (the columns that
// the output-column flags of a case select) with their unit cells, and the
// fixed header cells of the along-pile tables; built by COLTITLE once per
// run, after UNITCAP, and printed by the result-table writers. Cells are
// fixed-length and blank-padded; a column without a title or unit is blank.
#pragma once
#include "records/capacity.h"

struct ColtabRec {
  char COLT1[NCOLS + 1][10]; // title of column c (1..25)
  char COLT2[NCOLS + 1][10]; // second title line
  char COLT3[NCOLS + 1][10]; // unit
  char COLXH1[10];           // depth column: "     x    "
  char COLXH2[10];           // blanks
  char COLXH3[10];           // depth unit: 4 blanks, UDEPTH2, 4 blanks
  char COLST10[10];          // ten "*"
  char COLPILE[6];           // " PILE "
  char COLBL6[6];            // blanks
  char COLXUN[6];            // " x(", ULEN2, ")"
  char COLST6[6];            // six "*"
};

extern ColtabRec COLTAB;

// Builds every cell from the current captions of UCAPS, in the wording of a
// three-dimensional run when ndim is 3 and of a two-dimensional one
// otherwise. Every cell is blanked first.
void COLTITLE(int ndim);
