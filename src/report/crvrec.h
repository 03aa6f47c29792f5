// The records of the curve file (stream LUNCRV), in its two forms. The text
// form writes fixed layouts; the binary form (ICRVUF not 0) writes the same
// items as one sequential record each: a 4-byte little-endian byte count,
// the items, the count again, with 4-byte little-endian integers and 8-byte
// little-endian IEEE doubles and no padding. Callers: the curve-file driver
// (the file header) and the blocks CRVSEC, CRVPY, CRVTZ and CRVTQ.
//
// A failed write is recorded by the stream (status 41 at the end of the
// run); nothing here sets a status.
#pragma once
#include <initializer_list>

// Integers in I10 each: block and node headers (3I10, 2I10).
void curve_ints(std::initializer_list<int> v);

// A position: k and a coordinate, I10,F10.4.
void curve_position(int k, double x);

// Up to six reals in the layout 1P,10X,6(1X,G15.8); the record ends after
// its last value.
void curve_values(std::initializer_list<double> v);

// One curve point: its number, deflection and force, 1P,I10,2(1X,G15.8).
void curve_point(int j, double d, double f);
