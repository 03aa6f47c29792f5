// The pile results scratch file and the pile-top summary tables. While the
// result writer walks the piles it writes eight records per pile into the
// scratch file (write_scratch_top: the pile-top records 1 to 4; PILEXT of coltab.h:
// the extreme-value records 5 to 8); the summary section (TOPRES in three
// dimensions, TOPRES2D in two) then re-reads the file once per table and
// compares all piles: pile-top displacements and reactions in global and
// pile axes, and the extremes along the piles, each table closed by the
// minimum and the maximum over all piles with the pile where each occurs.
// The tables go to the output summary file, a condensed copy (titles,
// headings, minimum and maximum rows) to the temporary summary file.
//
// Records of the scratch file, pile by pile (columns of the pile-top
// results PHRES; forces, moments and stresses through TOKIPS):
//   1 (5X,I6,6X,1P,6(G12.5,2X))  pile; 3-D columns 1-6, 2-D 1-3
//   2 (5X,I6,6X,1P,3(G12.5,2X),3(G12.5,2X),G12.5)
//                                pile; 3-D columns 7-12 and 13, 2-D 4-6 and 7
//   3 as 1                       pile; 3-D columns 14-19, 2-D 14-16
//   4 as 2                       pile; 3-D columns 20-25 and 13, 2-D 17-19 and 7
//   5 (1X,I8,2X,25(2X,E12.5))    pile; minima of the 25 along-pile quantities
//   6 (1X,4X,'x(',A2,')',1X,25(3X,F11.4))  depth caption; depths of the minima
//   7, 8 as 5, 6 for the maxima.
// They are read back by Fortran input rules at fixed character positions:
// records 1-4 by (5X,I6,4X,7E14.4) in three dimensions and
// (5X,I6,6X,6(E12.4,2X)) in two, records 5 and 7 by (I9,2X,25(2X,G12.5)),
// records 6 and 8 by (1X,4X,A5,1X,25(3X,F11.4)).
#pragma once
#include <string_view>

// Opens the scratch file (stream LUNSCR, record 17 of "Names.dat") for
// writing, emptied, or for reading from its start (reading true). A file
// that cannot be opened gives status 41 with its message. Returns the
// status.
int open_pile_scratch(bool reading, int& status);

// Records 1 to 4 of one pile from its pile-top columns top(1..26).
void write_scratch_top(int pile, int ndim, const double* top);

// Reads fields of a scratch record by Fortran input rules: blanks are
// ignored, a field without a decimal point has d implied decimals, the
// exponent letter may be E or D or left out before a signed exponent
// (1.23457+100), an empty field is 0. Each returns false on a field that is
// not a number. parse_scratch_top reads the pile and n values of records 1 to 4 by
// the layout of ndim; parse_scratch_extremes the pile and the 25 values of records 5 and
// 7; parse_scratch_depths the 5-character label and the 25 depths of records 6 and 8.
// Values are stored from slot 1.
bool parse_scratch_top(std::string_view line, int ndim, int n, int& pile, double* v);
bool parse_scratch_extremes(std::string_view line, int& pile, double* v);
bool parse_scratch_depths(std::string_view line, char* label, double* v);

// The summary section: TOPRES in three dimensions, TOPRES2D in two. flags
// are the 25 column flags (slot 1 on) of the extreme-value tables; mode,
// icb and allusr are not used. axial, when given, says per pile (slot 1
// on) whether its axial columns (AXIAL_COLUMNS of records/results.h) carry values:
// in the extreme-value tables a pile without them has blank cells there and
// no part in their minimum and maximum over the piles. Without it every
// pile has them. A scratch file that cannot be opened or read ends the
// section with status 41 and its message; a status found on entry returns
// at once.
void TOPRES(int mode, int npile, int icb, int allusr, int ndim, const int* flags, int& status,
            const bool* axial = nullptr);
void TOPRES2D(int mode, int npile, int icb, int allusr, int ndim, const int* flags, int& status,
              const bool* axial = nullptr);

// One summary table. t 1 global pile-top values, 2 local pile-top values, 3
// extremes along the piles; s for t 1 and 2: 1 displacements, 2 reactions,
// 3 the stress (three dimensions only); for t 3: 1 minima, 2 maxima. A
// (t, s) pair outside these writes nothing. axial as for TOPRES.
void TOPTAB(int t, int s, int mode, int npile, int icb, int allusr, int ndim, const int* flags,
            int& status, const bool* axial = nullptr);
void TOPTAB2D(int t, int s, int mode, int npile, int icb, int allusr, int ndim, const int* flags,
              int& status, const bool* axial = nullptr);

// Merges the n values v(1..n) of pile r into the running extremes: pile 1
// starts them; a later pile replaces an extreme only when strictly beyond
// it, so a tie keeps the earlier pile. n below 1 does nothing.
void COLEXT(int r, int n, int* minpile, int* maxpile, const double* v, double* vmin, double* vmax);
