// The along-pile result tables of one pile: which of the 25 result columns a
// table shows (COLSEL), the four heading lines of a table (COLHDR), the rows
// of the output results file (NODROW), the table of the compact results file
// (NODLST), and the extremes along the pile with their depths (PILEXT), which
// go to the pile results scratch file for the summary tables. The result
// writer calls them once per pile; the summary tables call COLHDR.
//
// Column flags are 26 integers used from slot 1 (1 print the column, 0 not).
// The values of a pile are the writer's snapshot: entry m = 0 (the head) to
// NINC (the tip) of quantity q = 1..25, q being result column q, in internal
// units; node m lies m x INCLEN below the head. LAST = NINC + 4 (the slot of
// the tip in the single-pile model, the head being slot 4), at most MXNODE.
#pragma once
#include "records/capacity.h"
#include "records/results.h" // AXIAL_COLUMNS

using NodeVals = double[NCOLS + 1];

// The columns of a table. mode 0: the flags of the running load case or
// combination (OUTFLG of ICB when ICB is not 0, else of ILC); any other mode:
// the envelope flags (ENVCCB when ICB is not 0, else ENVCLC). Then ndim 2
// clears 3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23; lsflag > 0 (a pile
// whose axial response along the pile does not come from the load-transfer
// solution: a user load-settlement curve, or a property that made no
// generated curve; for the summary tables, no pile with that solution) or
// iaxvar 0 clears the axial columns; ICB 0 clears 24 and 25. A running case
// or combination number outside its table gives no flags.
void COLSEL(int mode, int lsflag, int iaxvar, int ndim, int* flags);

// The four heading lines of a table, after an OUTEOL that ends a line left
// open on the file (or writes a line of one blank). selector 1 writes to the
// output summary file, 2 to the temporary summary file, any other value to
// the output results file, whose tables lead with the depth column; the
// summary tables lead with the pile column. ndim is not used.
void COLHDR(int ndim, int selector, const int* flags);

// The rows of the along-pile table of the output results file: the head,
// then every incr-th node (incr capped at NINC); incr 0 or less prints the
// head only. A row: one blank, the depth in report units, the flagged
// columns (forces through TOKIPS), 12-character line cells, no closing
// blank. ndim is not used.
void NODROW(const int* flags, int last, int incr, int ndim, double inclen, const NodeVals* values);

// The along-pile table of the compact results file, in internal units: a
// header of 25 and the 25 column flags it chooses itself (every column that
// carries values: the rules of COLSEL without the user's flags), then one row
// per node with the depth and the flagged quantities.
void NODLST(int last, int lsflag, int iaxvar, int icb, int ndim, double inclen,
            const NodeVals* values);

// The four extreme-value records of a pile (records 5 to 8 of the scratch
// file): minima, their depths, maxima, their depths, of all 25 quantities;
// the shallowest node wins a tie; quantities 9 to 23 through TOKIPS, depths
// through TOFT. ndim is not used.
void PILEXT(int pile, int last, int ndim, double inclen, const NodeVals* values);
