// Edit descriptors and layouts: the characters of every report field. The
// expected strings were printed by gfortran 12 (the '\' layouts with '$',
// gfortran's spelling of it) unless the case's why names an engine rule.
#include "control/test_support.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Quiet, so it can be negated and passed on without a floating-point exception. The table also
// uses -NaN, which must print without a sign.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Brings the four edit functions to one call so that a table row can name its descriptor by
// letter. They append, hence the empty string; another letter would return it unchanged.
std::string edit(char code, int w, int d, int scale, double x) {
  std::string s;
  switch (code) {
  // F takes no scale factor, so the scale of an F row has no effect on the text.
  case 'F': edit_fixed(s, w, d, x); break;
  case 'E': edit_exponent(s, w, d, x, scale); break;
  case 'G': edit_general(s, w, d, x, scale); break;
  // The double is cut to a whole number here, and d and scale are ignored. The smallest 64-bit
  // integer survives the trip because -2^63 is exact as a double.
  case 'I': edit_integer(s, w, static_cast<std::int64_t>(x)); break;
  }
  return s;
}

} // namespace

// Rounding comes before the choice of form and before the width check. Under G10.3 the value
// 999.96 rounds to 1000, which needs more than three digits, so it takes the E form; 100.0 takes
// the fixed form, "  100." in w-4 = 6 columns and then 4 blanks. Under F3.1 the value 99.5 needs
// four columns and fills its three with asterisks.
TEST(Layout, EditDescriptorsMatchTheFortranRuntime) {
  struct Case {
    char code; // F, E, G (kP scale), I (value converted to an integer)
    // w is the full width, sign and exponent included. A scale k moves the point: E12.3 of 1.25
    // with k = 2 gives 12.50E-01, with k = -1 it gives 0.012E+02, where two digits are left and
    // the tie goes to the even 12.
    int w, d, scale;
    double x;
    const char* want;
    const char* why;
  };
  // gfortran 12, WRITE with '(kP,Xw.d)'.
  const Case cases[] = {
      {'F', 4, 3, 0, 0.5, ".500", "the leading 0 goes only when the field is too narrow"},
      {'F', 10, 3, 0, 0.5, "     0.500", "the leading 0 stays when there is room"},
      {'F', 5, 3, 0, -0.5, "-.500", "negative value loses the 0, not the sign"},
      {'F', 4, 0, 0, 123.7, "124.", "Fw.0 rounds and ends with the point"},
      {'F', 2, 0, 0, 0.3, "0.", "Fw.0 of a fraction keeps its 0"},
      {'F', 1, 0, 0, 0.3, "*", "the 0 is never dropped when no digit would remain"},
      {'F', 6, 3, 0, -0.0001, "-0.000", "a negative value rounding to zero keeps its sign"},
      {'F', 4, 1, 0, 9.96, "10.0", "rounding carries into a new digit"},
      {'F', 3, 1, 0, 99.5, "***", "too wide after rounding: asterisks in all columns"},
      {'F', 10, 2, 0, 1e300, "**********", "huge value: asterisks, no runaway text"},
      {'F', 5, 2, 0, 0.125, " 0.12", "exact tie rounds half to even"},
      {'F', 4, 1, 0, 0.25, " 0.2", "exact tie rounds half to even"},
      {'F', 4, 1, 0, 0.75, " 0.8", "exact tie rounds half to even (up)"},
      {'F', 3, 0, 0, 2.5, " 2.", "exact tie at Fw.0 to even"},
      {'F', 4, 1, 0, 0.35, " 0.3", "0.35 is below the tie in binary"},
      {'E', 12, 4, 0, 1234.5678, "  0.1235E+04", "E form 0.dddd without scale factor"},
      {'E', 12, 4, 1, 1234.5678, "  1.2346E+03", "1P: one digit before the point, d decimals"},
      {'E', 12, 3, 2, 1.25, "   12.50E-01", "2P: two digits before the point, d-1 decimals"},
      {'E', 12, 3, -1, 1.25, "   0.012E+02", "-1P: a zero after the point, d-1 digits"},
      {'E', 10, 4, 1, 1.5e100, "1.5000+100", "three-digit exponent drops the E"},
      {'E', 10, 4, 0, 1.5e100, "0.1500+101", "three-digit exponent without scale factor"},
      {'E', 12, 4, 1, 1.5e-100, "  1.5000-100", "negative three-digit exponent"},
      {'E', 9, 4, 0, 1.0, ".1000E+01", "E drops its leading 0 when too narrow"},
      {'E', 8, 4, 0, 1.0, "********", "E too narrow even without the 0"},
      {'E', 12, 4, 0, 0.0, "  0.0000E+00", "zero has exponent +00"},
      {'E', 12, 4, 1, 0.0, "  0.0000E+00", "zero under 1P"},
      {'E', 12, 4, 1, 9.99995, "  1.0000E+01", "rounding carries into the exponent"},
      {'E', 10, 0, 1, 2.5, "    2.E+00", "1PEw.0: tie to even, point kept"},
      {'G', 10, 3, 0, 999.96, " 0.100E+04", "rounds to 1000 = 10^d: E form"},
      {'G', 10, 3, 0, 0.09996, " 0.100    ", "rounds up to 0.1: fixed form"},
      {'G', 10, 3, 0, 0.09994, " 0.999E-01", "stays below 0.1: E form"},
      {'G', 10, 3, 0, 100.0, "  100.    ", "fixed form with d significant digits, 4 blanks"},
      {'G', 10, 1, 0, 0.95, "    1.    ",
       "binary 0.95 is just below the boundary, gfortran counts it"},
      {'G', 12, 4, 0, 9999.5, "  0.1000E+05", "tie to even reaches 10^d: E form"},
      {'G', 12, 4, 0, 9998.5, "   9998.    ", "tie to even stays below 10^d: fixed form"},
      {'G', 15, 8, 1, 1234.5678, "  1234.5678    ", "1P does not touch the fixed form"},
      {'G', 15, 8, 1, 123456789.0, " 1.23456789E+08", "1P in the E form: d decimals"},
      {'G', 15, 8, 1, -0.012345, "-1.23450000E-02", "below 0.1: E form under 1P"},
      {'G', 8, 3, 0, 0.5, ".500    ", "fixed form drops its 0 in w-4 columns"},
      {'G', 7, 3, 0, 1.5, "*******", "fixed form too wide: asterisks in all w columns"},
      {'G', 10, 3, 0, 0.0, " 0.000E+00",
       "engine rule: zero takes the E form (gfortran 12 writes \"  0.00    \")"},
      {'G', 10, 3, 1, 0.0, " 0.000E+00", "engine rule: zero takes the E form under 1P too"},
      {'I', 5, 0, 0, -42, "  -42", "negative integer right-aligned"},
      {'I', 2, 0, 0, -42, "**", "the sign needs its column"},
      {'I', 1, 0, 0, 0, "0", "zero fills a one-column field"},
      {'I', 20, 0, 0, -9223372036854775807.0 - 1, "-9223372036854775808", "most negative integer"},
      {'F', 2, 1, 0, NaN, "**", "NaN needs 3 columns"},
      {'F', 10, 3, 0, NaN, "       NaN", "NaN right-aligned"},
      {'E', 10, 3, 0, -NaN, "       NaN", "NaN has no sign"},
      {'F', 3, 1, 0, Inf, "Inf", "short infinity"},
      {'F', 7, 1, 0, Inf, "    Inf", "Infinity needs 8 columns"},
      {'F', 8, 1, 0, Inf, "Infinity", "long infinity from 8 columns"},
      {'F', 3, 1, 0, -Inf, "***", "-Inf needs 4 columns"},
      {'F', 8, 1, 0, -Inf, "    -Inf", "-Infinity needs 9 columns"},
      {'F', 9, 1, 0, -Inf, "-Infinity", "long negative infinity"},
      {'E', 12, 4, 1, Inf, "    Infinity", "infinity under E"},
      {'G', 12, 4, 0, -Inf, "   -Infinity", "infinity under G"},
  };
  for (const Case& c : cases) {
    // Compares the whole field, so padding and width are checked along with the digits. The
    // message rebuilds the descriptor, for example "F4.3 scale 0 of 0.5".
    EXPECT_EQ(edit(c.code, c.w, c.d, c.scale, c.x), c.want)
        << c.code << c.w << "." << c.d << " scale " << c.scale << " of " << c.x << ": " << c.why;
  }
}

// These forms write into a caller's buffer instead of appending to a string, and return the number
// of columns written. They add no terminating null, so the caller must supply at least w bytes.
TEST(Layout, FieldWritersFillExactlyTheirWidth) {
  char field[12];
  // Marks the buffer so that a write past the field shows up: the field takes 10 of the 12 bytes
  // and the last two must still be '#'.
  std::memset(field, '#', sizeof field);
  EXPECT_EQ(edit_fixed(field, 10, 3, 0.5), 10);
  // The length is given because the buffer has no terminating null; it also takes in the two
  // marks.
  EXPECT_EQ(std::string(field, 12), "     0.500##");
  // A width of zero returns 0 and must leave the buffer alone, which the next line checks.
  EXPECT_EQ(edit_exponent(field, 0, 3, 0.5, 1), 0); // no field at all
  // Still the first of the five blanks that the ten-column edit above put before 0.500.
  EXPECT_EQ(field[0], ' ');
}

TEST(Layout, TextFieldsAreCutOrRightAlignedNeverTrimmed) {
  struct Case {
    // Counted in bytes, not letters: "ab" and a two-byte letter fill a width of 4. With the
    // three-byte dash and a width of 3, one byte goes to the a and the two left over become
    // blanks. The bytes E9 B0 before an x do not form a complete UTF-8 letter, so they are kept as
    // they stand.
    int w;
    const char* text;
    const char* want;
    const char* why;
  };
  // gfortran 12, '(Aw)'.
  const Case cases[] = {
      {6, "3  ", "   3  ", "a shorter text goes right, its own blanks kept"},
      {2, "ABCDE", "AB", "a longer text is cut to its first w characters"},
      {3, "ABC", "ABC", "exact width"},
      // Engine rule: a UTF-8 letter is never cut in part (gfortran cuts at
      // byte w); its bytes that the field would hold become blanks.
      {4, "ab\xC3\xA4x", "ab\xC3\xA4", "a two-byte letter that fits whole is kept"},
      {3, "ab\xC3\xA4x", "ab ", "a two-byte letter cut after its first byte"},
      {3, "a\xE2\x80\x94x", "a  ", "a three-byte dash cut after its second byte"},
      {3, "a\xE9\xB0x", "a\xE9\xB0", "Latin-1 bytes that are no UTF-8 letter are cut at bytes"},
  };
  for (const Case& c : cases) {
    // A new string for each row, because edit_text appends.
    std::string s;
    edit_text(s, c.w, c.text);
    EXPECT_EQ(s, c.want) << c.why;
  }
}

// Items are handed out to the data edits from left to right. When items remain at the closing
// parenthesis, a new line starts at the last top-level group. With "(I2,2(I3),'/')" and six items
// the first pass takes 1, 2 and 3, the next restarts at 2(I3) with 4 and 5, and the third writes 6
// and stops at the following I3, so no slash is written after it.
TEST(Layout, LayoutsFollowFortranFormatControl) {
  struct Case {
    const char* fmt;
    // The C++ type of each literal decides its kind: 42 under G is edited as an integer and "AB"
    // as a text, and 2.5 under I5 gives asterisks. Changing 1 to 1.0 in a row therefore changes
    // what is tested.
    std::vector<FItem> items;
    // Includes the line end, which a layout writes when it finishes. It is missing where a
    // trailing backslash was reached, but present in "(A,I3,\\)" with one item, which stops at the
    // I3 before the backslash.
    const char* want;
    const char* why;
  };
  // gfortran 12, WRITE(*,fmt) items.
  const Case cases[] = {
      {"(5X,'READING ',A8)", {"NAMES"}, "     READING    NAMES\n", "X, quoted piece, Aw"},
      {"(1P,3E12.4)",
       {1234.5678, -0.001, 0.0},
       "  1.2346E+03 -1.0000E-03  0.0000E+00\n",
       "scale factor then a repeated edit"},
      {"(3(2X,F8.2))",
       {1.0, 2.0, 3.0, 4.0},
       "      1.00      2.00      3.00\n      4.00  \n",
       "reversion: a new line from the last group, stop at the first item missing; engine "
       "rule: the 2X before that item is written (gfortran 12 drops it)"},
      {"(I2,2(I3),'/')",
       {1, 2, 3, 4, 5, 6},
       " 1  2  3/\n  4  5/\n  6\n",
       "reversion restarts the group with its repeat count"},
      {"('A',2(I2,(I3)))",
       {1, 2, 3, 4, 5, 6},
       "A 1  2 3  4\n 5  6\n",
       "reversion to the last top-level group, not the inner one"},
      {"(1P,E10.2,(E10.2))",
       {1.0, 2.0, 3.0},
       "  1.00E+00  2.00E+00\n  3.00E+00\n",
       "the scale factor survives reversion"},
      {"(2(I3,'-'),I3)",
       {1, 2, 3, 4, 5, 6, 7},
       "  1-  2-  3\n  4-  5-  6\n  7-\n",
       "pieces before the first missing item are written"},
      {"(1PE12.4,5X'TEXT')", {1.0}, "  1.0000E+00     TEXT\n", "commas are optional"},
      {"('it''s',\"say \"\"hi\"\"\")", {}, "it'ssay \"hi\"\n", "doubled quotes in both kinds"},
      {"(2/,'A')", {}, "\n\nA\n", "a repeated slash: two empty lines"},
      {"(/,'X')", {}, "\nX\n", "a leading slash ends the line the layout begins"},
      {"(5X,'TEXT',I5)", {}, "     TEXT\n", "no items: stop at the first data edit"},
      {"(A,I3,\\)", {"a"}, "a\n", "a backslash not reached does not keep the line"},
      {"(5X,'- DOF 1 , ',\\)", {}, "     - DOF 1 , ", "a trailing backslash keeps the line open"},
      {"(I3,:,'X',I3)", {1}, "  1\n", "a colon stops when no item remains"},
      {"(I2.2,I4.2,I4.0,I3.3,'|',I4.0)",
       {5, -5, 0, -5, 7},
       "05 -05    ***|   7\n",
       "Iw.m: zero-padded to m digits, Iw.0 of 0 is blank"},
      {"(G6.2,G6.2)", {42, "AB"}, "    42    AB\n", "G on an integer is Iw, on a text Aw"},
      {"(1P,G12.4,G12.4)",
       {1e5, 0.5},
       "  1.0000E+05  0.5000    \n",
       "1PG: E form outside the range, plain fixed form inside"},
      {"(   1F 8. 3,\\)", {2.5}, "   2.500", "blanks inside a layout carry no meaning"},
      {"(i3,f6.2,a)", {7, 1.5, "x"}, "  7  1.50x\n", "lower-case descriptors"},
      {"(A,A6)", {"3  ", "3  "}, "3     3  \n", "A writes the whole text, blanks included"},
      {"(I3,5X)",
       {1},
       "  1     \n",
       "engine rule: X writes its blanks also at the end (gfortran 12 drops them)"},
      {"(1P,F8.2,E10.2)",
       {1.5, 1.5},
       "    1.50  1.50E+00\n",
       "engine rule: the scale factor leaves F alone (gfortran 12 writes \"   15.00\")"},
      {"(F6.2)", {3}, "  3.00\n", "engine rule: an integer under F is edited as a real"},
      {"(I5)", {2.5}, "*****\n", "engine rule: a real under I fills the field with asterisks"},
      {"('A')", {1}, "A\n", "engine rule: a layout without data edits stops, items left over"},
  };
  for (const Case& c : cases) {
    // Text already in the string must survive, which shows that the call appends and does not
    // count the bracket as a column of its own.
    std::string s = "[";
    format_layout(s, c.fmt, c.items);
    EXPECT_EQ(s, std::string("[") + c.want) << c.fmt << ": " << c.why;
  }
}

// Passes the items as a braced list in the call, where the table above passes a vector, and makes
// two calls on one string.
TEST(Layout, InitializerListFormAppends) {
  std::string s = "> ";
  // The I3 gives two blanks and 7 and the F6.2 two blanks and 1.50, followed by a line end, so the
  // next call begins on a new line.
  format_layout(s, "(I3,F6.2)", {7, 1.5});
  // With no items a layout of quoted text is still written in full.
  format_layout(s, "('END')", {});
  EXPECT_EQ(s, ">   7  1.50\nEND\n");
}

// The state under test is the open line of the unit, which must last from one write to the next.
// The order of the calls is therefore part of the test: each write begins where the one before
// left the line.
TEST(Layout, StreamWritesContinueTheOpenLine) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNDMP, "f.txt", STR_TEXT), 0);
  // The trailing backslash leaves "abc" without a line end.
  write_formatted(LUNDMP, "(A,\\)", {"abc"});
  // The leading slash ends the open "abc" line, so no empty line appears between the two texts. On
  // a fresh line the same slash would give an empty one, as in the "(/,'X')" row above.
  write_formatted(LUNDMP, "(/,A)", {"def"}); // gfortran 12: "abc", then "def"
  // Left open after five blanks, so the number written next lands on the same line, two blanks
  // further on because 1.50 takes four of its six columns.
  write_formatted(LUNDMP, "(5X,'VERT. LOAD,',A3,5X,\\)", {" IN"});
  write_formatted(LUNDMP, "(F6.2)", {1.5});
  // An empty list still writes a line, made of the single blank that starts each list-directed
  // record.
  write_list_directed(LUNDMP, {});
  // Fields have no fixed width here. The reals show the forms: 2.0 keeps a decimal, 1.0 / 3.0
  // prints 16 digits, and 1e-20 changes to an exponent.
  write_list_directed(LUNDMP, {"AB ", "CD", 3, -4, "X", 0.1, 2.0, 1.0 / 3.0, 1e-20});
  // Closed before the file is read back, so that the comparison sees the complete output.
  stream_close(LUNDMP);
  EXPECT_EQ(readtext("f.txt"), "abc\n"
                               "def\n"
                               "     VERT. LOAD, IN       1.50\n"
                               " \n"
                               " AB CD 3 -4 X 0.1 2.0 0.3333333333333333 1E-20\n");
}
