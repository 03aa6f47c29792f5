// Output cell writers: each appends one cell to the open line of a stream
// without ending it; OUTEOL writes one blank and ends the line. LINREAL and
// LINBLANK do the same into a 500-character line held by the caller.
#pragma once
#include <string>
#include <string_view>

constexpr int LINLEN = 500;

// A real in w columns with n significant digits: fixed form with the
// decimals its magnitude leaves, or 1PEw.n for small and large values (the
// rule is given at format_real_cell).
void OUTREAL(int lun, int w, int n, double x);
void OUTINT(int lun, int w, int v);
void OUTBLANK(int lun, int count);
void OUTA1(int lun, std::string_view text);   // 1 character
void OUTA2(int lun, std::string_view text);   // 2 characters
void OUTA3(int lun, std::string_view text);   // 3 characters
void OUTA6(int lun, std::string_view text);   // blank, 6 characters, blank
void OUTA10(int lun, std::string_view text);  // blank, 10 characters, blank
void OUTTRIM(int lun, std::string_view text); // up to the last non-blank
void OUTEOL(int lun);

// col counts the characters already in the line (0 for an empty line); a
// cell goes to positions col+1 .. col+w and col grows by w. Nothing is written
// past position LINLEN.
void LINREAL(char* line, int w, int n, double x, int& col);
void LINBLANK(char* line, int count, int& col);

// The text of one OUTREAL cell (or LINREAL cell when lin is true), appended
// to out; used by the writers above and by the tests.
void format_real_cell(std::string& out, int w, int n, double x, bool lin);
// The same into a caller's field of w characters; returns the count written
// (w, or 0 when w < 1).
int format_real_cell(char* field, int w, int n, double x, bool lin);
