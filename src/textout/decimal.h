// Exact decimal digits of a double for the layout descriptors: the text that
// C's printf gives under %.*f and the digits and exponent under %.*e, from
// the exact binary value rounded half to even, computed in 128-bit integer
// arithmetic without the C library. The edit descriptors of layout.cpp call
// them for every F, E and G field and every output cell of the reports; a
// value outside their range (more than 27 decimals, or numbers beyond 128
// bits) is left to the caller's general route.
#pragma once

// printf("%.*f", d, ax) for a finite ax >= 0 and d >= 0: writes the text
// (digits, and the point with d decimals when d > 0) to out, which holds at
// least cap characters, and returns its length; -1 when ax and d are
// outside the range, or the text longer than cap.
int fixed_text(char* out, int cap, double ax, int d);

// The nd significant digits (1 <= nd <= 19, written to digits without a
// terminator) and the decimal exponent ex of printf("%.*e", nd - 1, ax) for
// a finite ax > 0: ax rounded to nd digits is d1.d2d3... x 10^ex, d1 not 0.
// False outside the range.
bool exponent_digits(double ax, int nd, char* digits, int& ex);

// The decimal digits of v (printf's %llu) to out (at least 20 characters);
// returns their count.
int unsigned_text(char* out, unsigned long long v);
