// Unit conversion helpers: the conversion functions bit for bit and
// TORSONLY. Expected values are the correctly rounded result of each
// operation in turn, as IEEE double arithmetic gives them (checked with
// Python 3 floats, one operation at a time); where a single product or
// quotient would differ in the last bit the product value is noted beside
// the case.
#include "base/convert.h"
#include "base/convert_support.h"
#include "records/input.h"

#include <gtest/gtest.h>

#include <cstring>

// Each row runs one conversion through a function pointer under its own unit options. The
// comparison is on bits because the grouping of divisions and products is part of the expected
// result: PERIN3(125) in English units divides by 12 three times and ends in ...296, while one
// division by 1728 ends in ...297, a difference any tolerance would hide.
TEST(UnitConv, ConversionFunctionsBitForBit) {
  using Fn = double (*)(double);
  // Rows are filled by position. In them iunits 1 is English, 2 SI and 3 generic; ikips matters
  // only to the kips conversions, where it takes effect with iunits 1 alone: TOKIPS(2500) is 2.5
  // for (1, 1) but stays 2500 for (1, 0), (2, 1) and (3, 1).
  struct Case {
    Fn f;
    const char* name;
    int iunits, ikips;
    double x, want;
    const char* why;
  } cases[] = {
      {PERIN3, "PERIN3", 1, 0, 125.0, 0.07233796296296295, "x/12/12/12; x/1728 is ...297"},
      {PERIN3, "PERIN3", 1, 0, 10.0, 0.005787037037037038, "x/1728 is ...037"},
      {PERIN3, "PERIN3", 3, 0, 125.0, 0.07233796296296295, "generic units convert as English"},
      {PERIN3, "PERIN3", 2, 0, 125.0, 125.0, "SI: unchanged"},
      {PERIN3, "PERIN3", 1, 0, 120.0, 0.06944444444444445, "a unit weight of 120 pcf"},
      {PERIN2, "PERIN2", 1, 0, 0.7, 0.00486111111111111, "x/12/12; x/144 is ...111"},
      {PERIN2, "PERIN2", 1, 0, 1440.0, 10.0, "a cohesion of 1440 psf is 10 psi"},
      {FROMFT, "FROMFT", 1, 0, 10.0, 120.0, "a cap length of 10 ft"},
      {FROMFT, "FROMFT", 3, 0, 0.7, 8.399999999999999, "generic: x*12"},
      {FROMFT, "FROMFT", 2, 0, 0.7, 0.7, "SI lengths are metres already"},
      {FROMMM, "FROMMM", 2, 0, 610.0, 0.61, "a diameter of 610 mm"},
      {FROMMM, "FROMMM", 1, 0, 610.0, 610.0, "English: unchanged"},
      {FROMMM2, "FROMMM2", 2, 0, 1e6, 1.0, "an area of 1e6 mm2"},
      {FROMMM2, "FROMMM2", 2, 0, 3.3, 3.3e-06, "x/1000/1000; x/1e6 is 3.2999999999999997e-06"},
      {FROMMM4, "FROMMM4", 2, 0, 1e12, 1.0, "a second moment of 1e12 mm4"},
      {FROMMM4, "FROMMM4", 2, 0, 3.3, 3.3e-12,
       "x/1000^4 in steps; x/1e12 is 3.2999999999999997e-12"},
      {FROMMM4, "FROMMM4", 2, 0, 5.5, 5.4999999999999996e-12, "x/1e12 is 5.5e-12"},
      {FROMMM4, "FROMMM4", 3, 0, 3.3, 3.3, "generic: unchanged, as English"},
      {TOFT, "TOFT", 1, 0, 2.5, 0.20833333333333334, "inches to feet"},
      {TOFT, "TOFT", 2, 0, 2.5, 2.5, "SI: unchanged"},
      {PERFT2, "PERFT2", 1, 0, 0.1, 14.400000000000002, "x*12*12; x*144 is 14.4"},
      {PERFT2, "PERFT2", 3, 0, 3.3, 475.19999999999993, "x*144 is 475.2"},
      {PERFT3, "PERFT3", 1, 0, 2.5, 4320.0, "per cubic inch to per cubic foot"},
      {TOMM, "TOMM", 2, 0, 0.61, 610.0, "m to mm"},
      {TOMM2, "TOMM2", 2, 0, 1.0, 1e6, "m2 to mm2"},
      {TOMM4, "TOMM4", 2, 0, 1.0, 1e12, "m4 to mm4"},
      {TOMM4, "TOMM4", 1, 0, 1.0, 1.0, "English: unchanged"},
      {TOKIPS, "TOKIPS", 1, 1, 2500.0, 2.5, "English with kips"},
      {TOKIPS, "TOKIPS", 1, 0, 2500.0, 2500.0, "English without kips"},
      {TOKIPS, "TOKIPS", 2, 1, 2500.0, 2500.0, "SI ignores the kips option"},
      {TOKIPS, "TOKIPS", 3, 1, 2500.0, 2500.0, "generic units ignore it too"},
      {FROMKIPS, "FROMKIPS", 1, 1, 2.5, 2500.0, "back from kips"},
      {FROMKIPS, "FROMKIPS", 2, 1, 2.5, 2.5, "SI: unchanged"},
  };
  // The conversions take only the value, so the units reach them through the global OPTIONS and
  // must be set before the call. Setting both fields for every row keeps rows independent of their
  // order; the last row's settings remain in OPTIONS after the loop.
  for (const Case& c : cases) {
    units(c.iunits, c.ikips);
    const double x = c.x;
    const double got = c.f(x);
    // Comparing bytes also tells -0.0 from 0.0, which == would accept as equal.
    EXPECT_TRUE(same(got, c.want))
        << c.name << "(" << c.x << ") IUNITS " << c.iunits << " = " << got << ": " << c.why;
    EXPECT_TRUE(same(x, c.x)) << "the argument is not changed";
  }
}

// The torque sits at index 3 of the zero-based p and counts by magnitude, so -5 passes. The limit
// 1e-14 is strict on both sides: a lateral load of exactly 1e-14 is ignored, and a torque of
// exactly 1e-14 does not count.
TEST(UnitConv, TorsionOnly) {
  struct Case {
    double p[6];
    int want;
    const char* why;
  } cases[] = {
      {{0, 0, 0, 5, 0, 0}, 1, "pure torsion"},
      {{0, 1e-13, 0, 5, 0, 0}, 0, "a lateral load above 1e-14"},
      {{0, 1e-14, 0, 5, 0, 0}, 1, "exactly 1e-14 is still nothing"},
      {{0, 0, 0, 0, 0, 0}, 0, "no load at all"},
      {{0, 0, 0, -5, 0, 0}, 1, "either sign"},
      {{0, 0, 0, 1e-14, 0, 0}, 0, "a torque of 1e-14 is not a torque"},
      {{0, 0, 0, 5, 0, -1}, 0, "a moment about Z"},
  };
  // Comparing with the integer pins the result to exactly 1 or 0; another nonzero value would
  // fail.
  for (const Case& c : cases)
    EXPECT_EQ(TORSONLY(c.p), c.want) << c.why;
}
