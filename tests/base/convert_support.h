// Test support of the unit conversions: bitwise equality of doubles and the
// unit system of OPTIONS.
#pragma once
#include "records/input.h"

#include <cstring>

// Bitwise equality, NaN-safe and -0.0-aware.
inline bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline void units(int iunits, int ikips = 0) {
  OPTIONS.IUNITS = iunits;
  OPTIONS.IKIPS = ikips;
}
