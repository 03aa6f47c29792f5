// The free-format record reader, rule by rule: input text -> stored values,
// kept values or the failure code. The expected values are gfortran 12's
// list-directed READ of the same text into targets preset to -99 (texts to
// "XXXXXXXX"), checked with a small Fortran program.
#include "textout/freeread.h"
#include "base/status.h"
#include "control/test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One row is one file and one walk over it: text is written to disk, plan picks a reader call per
// letter, and the values come back as one string to compare with expect. For "1,2\n3\n4\n9\n" the
// plan "iiii;i" makes four integer reads run over three lines, then a new record that reads 9,
// which gives "1 2 3 4 | 9".
struct Case {
  const char* text;   // the file
  const char* plan;   // records separated by ';': i integer, r real, c text of 8,
                      // L whole line of 8, S empty record
  const char* expect; // values read, records separated by " | "
  // With a nonzero code the row is judged by the code alone, so its expect stays empty even when
  // values were read before the failure.
  int code;           // 0, IRS_EOF or IRS_VALUE
  const char* why;
};

// Reads the plan from the text; stops at the first failure.
std::string readplan(const Case& c, int& code) {
  writetext("t.txt", c.text);
  // EXPECT rather than ASSERT, because a fatal gtest assertion can be used only in a function that
  // returns void and this one returns the string.
  EXPECT_EQ(stream_open(LUNINP, "t.txt", STR_READ), 0);
  // A new zeroed reader for each row, so that a pending repeat or slash from the row before cannot
  // reach this one.
  FreeRd fr{};
  free_read_start(fr, LUNINP);
  std::string out;
  // Cleared here because the caller passes in -1; a plan that runs to its end leaves the 0 of its
  // last read.
  code = 0;
  std::string plan(c.plan);
  // True at the start as well as after a ';', so the first value read opens a record just as later
  // records do.
  bool newrec = true;
  for (char k : plan) {
    // The separator adds " |" and the next value brings its own leading blank, which together form
    // the " | " of the expected strings.
    if (k == ';') {
      out += " |";
      newrec = true;
      continue;
    }
    // L and S take the next line themselves, so no record is opened for them. In the plan "i;L" on
    // "1 2 3\nNEXT\n" the i takes 1, and the L that follows drops "2 3" and returns NEXT.
    if (newrec && k != 'L' && k != 'S') free_read_new_record(fr);
    // Cleared after the first item of a record; otherwise each value would start a new record and
    // "iiii" could not read four values from one line.
    newrec = false;
    char buf[64];
    if (k == 'i') {
      // The preset shows through when the reader succeeds without storing: "1,,3,4" prints as "1
      // -99 3 4" because the empty second position leaves v alone.
      int v = -99;
      code = free_read_int(fr, v);
      std::snprintf(buf, sizeof buf, " %d", v);
    } else if (k == 'r') {
      double v = -99.0;
      code = free_read_real(fr, v);
      // 17 significant digits tell any two doubles apart, so 0.1 prints as 0.10000000000000001 and
      // a result one bit off the nearest double fails the comparison.
      std::snprintf(buf, sizeof buf, " %.17g", v);
    } else if (k == 'c' || k == 'L') {
      char f[8];
      // The fill separates a kept field from a blank one: the empty position in ",x 5" leaves
      // XXXXXXXX, while the quoted empty text '' stores eight blanks.
      std::memset(f, 'X', 8);
      code = k == 'c' ? free_read_text(fr, f, 8) : free_read_line(fr, f, 8);
      // The field has no terminating null, so the precision .8 is what stops snprintf at its end.
      // The brackets make trailing blanks visible in a failure message.
      std::snprintf(buf, sizeof buf, " [%.8s]", f);
    } else {
      // Nothing is stored by a skip; the letter S stands in the output to show that the step was
      // passed.
      code = free_read_skip(fr);
      std::snprintf(buf, sizeof buf, " S");
    }
    // Leaves before the append, so the value of a failed read is not in the result. It breaks
    // rather than returns so that the unit is still closed below.
    if (code != 0) break;
    out += buf;
  }
  // Reached after success and failure alike; the next row writes t.txt again and opens the same
  // unit.
  stream_close(LUNINP);
  // Each piece was added with a blank in front, and this drops the first one. The empty case is
  // tested because substr(1) on an empty string throws, which would happen when the first read
  // fails.
  return out.empty() ? out : out.substr(1);
}

} // namespace

TEST(ReaderTable, ListDirectedRules) {
  // Each row is a file of its own, so rows can be added or moved freely. A ';' in the plan matters
  // as much as the text: with "ii;ii" on "3*1\n8 9\n" two of the three ones are used, the third is
  // discarded at the ';', and the second record reads 8 and 9.
  const Case cases[] = {
      // Records and lines.
      {"1 2 3 4 5\n6\n", "iiii;i", "1 2 3 4 | 6", 0, "the rest of the last line is dropped"},
      {"1,2\n3\n4\n9\n", "iiii;i", "1 2 3 4 | 9", 0, "values run on over lines"},
      {"1\n\n\n2 3 4\n9\n", "iiii;i", "1 2 3 4 | 9", 0, "blank lines are skipped"},
      {"1\t2\t3\t4\n", "iiii", "1 2 3 4", 0, "tabs separate"},
      {"1 , 2 , 3 , 4\n", "iiii", "1 2 3 4", 0, "a comma with blanks is one separator"},
      {"1,2,\n3,4\n", "iiii", "1 2 3 4", 0, "a comma before the line end is one separator"},
      {"1\n,2,3,4\n", "iiii", "1 2 3 4", 0, "the line end and a comma are one separator"},
      {"1 2 3 4,\n9\n", "iiii;i", "1 2 3 4 | 9", 0, "a trailing comma ends the value only"},
      // Kept values.
      {"1 2/ 3 4\n9\n", "iiii;i", "1 2 -99 -99 | 9", 0, "slash: later positions keep"},
      {"1 2 3 4/\n9\n", "iiii;i", "1 2 3 4 | 9", 0, "a slash after the last value"},
      {"/\n9\n", "iiii;i", "-99 -99 -99 -99 | 9", 0, "a record of a slash alone"},
      {"\n/\n9\n", "iiii;i", "-99 -99 -99 -99 | 9", 0, "blank line, then slash"},
      {"1,,3,4\n", "iiii", "1 -99 3 4", 0, "an empty position between commas"},
      {",2,3,4\n", "iiii", "-99 2 3 4", 0, "a leading comma is an empty first value"},
      {"1 2 3,,\n", "iiii", "1 2 3 -99", 0, "two commas at the end: one empty value"},
      {"1 2 ,\n,4\n", "iiii", "1 2 -99 4", 0, "comma, line end, comma: an empty value"},
      {"2*,3,4\n", "iiii", "-99 -99 3 4", 0, "r* gives r empty values"},
      {"4*\n", "iiii", "-99 -99 -99 -99", 0, "r* at the end of the line"},
      {"2*7 3 4\n", "iiii", "7 7 3 4", 0, "r*c repeats c"},
      {"3*1\n8 9\n", "ii;ii", "1 1 | 8 9", 0, "a repeat does not reach the next record"},
      {"3*2.5/ 9\n", "rrrr", "2.5 2.5 2.5 -99", 0, "repeat, then slash"},
      // Integers.
      {"1 2 3 +7\n", "iiii", "1 2 3 7", 0, "a plus sign"},
      {"1 2 3 -2147483648\n", "iiii", "1 2 3 -2147483648", 0, "the smallest 32-bit integer"},
      {"1 2 3 4.\n", "iiii", "", IRS_VALUE, "a decimal point in an integer position"},
      {"1 2 3 4.0\n", "iiii", "", IRS_VALUE, "a real in an integer position"},
      {"1 2 3 4e1\n", "iiii", "", IRS_VALUE, "an exponent in an integer position"},
      {"1 2 3 2147483648\n", "iiii", "", IRS_VALUE, "outside 32 bits"},
      {"1 2 3 abc\n", "iiii", "", IRS_VALUE, "letters for a number"},
      {"1 2 3 4x\n", "iiii", "", IRS_VALUE, "a number with letters after it"},
      {"1 2 3 1+3\n", "iiii", "", IRS_VALUE, "an exponent form is not an integer"},
      {"- 1 2 3\n", "iiii", "", IRS_VALUE, "a sign alone"},
      {"'5' 1 2 3\n", "iiii", "", IRS_VALUE, "a quoted value is not a number"},
      {"0*5 1 2 3 4\n", "iiii", "", IRS_VALUE, "a repeat count of zero"},
      {"1 2 3\n", "iiii", "", IRS_EOF, "the file ends within the record"},
      {"", "i", "", IRS_EOF, "the file ends before the record"},
      // Reals: every Fortran form.
      {"5 5. .5 1e3\n", "rrrr", "5 5 0.5 1000", 0,
       "integer, trailing point, leading point, exponent"},
      {"1.5D3 1.5+3 1.5-3 1+3\n", "rrrr", "1500 1500 0.0015 1000", 0,
       "D exponent and exponents without a letter"},
      {"1.5d+3 1.5E-3 -.5 +2.\n", "rrrr", "1500 0.0015 -0.5 2", 0,
       "signed exponents and mantissas"},
      {"1.5q3 1 2 3\n", "rrrr", "1500 1 2 3", 0, "Q exponent, as gfortran reads it"},
      {"0.1 0.2 0.3 3.14159\n", "rrrr",
       "0.10000000000000001 0.20000000000000001 0.29999999999999999 3.1415899999999999", 0,
       "decimal values read to the nearest double"},
      {"1e-400 1 2 3\n", "rrrr", "0 1 2 3", 0, "an underflow reads as zero"},
      {"1,5 2 3 4\n", "rrrr", "1 5 2 3", 0, "a comma is never a decimal point"},
      {". 1 2 3\n", "rrrr", "", IRS_VALUE, "a point without digits"},
      {"1.5E 1 2 3\n", "rrrr", "", IRS_VALUE, "an exponent letter without digits"},
      {"1.5+ 1 2 3\n", "rrrr", "", IRS_VALUE, "an exponent sign without digits"},
      {"e5 1 2 3\n", "rrrr", "", IRS_VALUE, "an exponent without a mantissa"},
      {"1.5.3 1 2 3\n", "rrrr", "", IRS_VALUE, "two points"},
      {"inf 1 2 3\n", "rrrr", "", IRS_VALUE, "an infinity cannot be used"},
      {"NaN 1 2 3\n", "rrrr", "", IRS_VALUE, "NaN cannot be used"},
      {"1e400 1 2 3\n", "rrrr", "", IRS_VALUE, "beyond the double range"},
      // Texts.
      {"abc def 5\n", "cci", "[abc     ] [def     ] 5", 0, "unquoted texts end at a blank"},
      {"abc,def 5\n", "cci", "[abc     ] [def     ] 5", 0, "or at a comma"},
      {"abc/def x 5\n", "cci", "[abc     ] [XXXXXXXX] -99", 0,
       "or at a slash, which ends the record"},
      {"'a b' \"c'd\" 5\n", "cci", "[a b     ] [c'd     ] 5", 0,
       "quotes keep blanks, either quote"},
      {"'it''s' x 5\n", "cci", "[it's    ] [x       ] 5", 0, "a doubled quote stands for one"},
      {"'a/b,c' x 5\n", "cci", "[a/b,c   ] [x       ] 5", 0, "quotes keep slashes and commas"},
      {"'abc\ndef' x 5\n", "cci", "[abcdef  ] [x       ] 5", 0, "a quoted text runs over lines"},
      {"abcdefghijk x 5\n", "cci", "[abcdefgh] [x       ] 5", 0, "cut to the field"},
      {"2*'x y' 5\n", "cci", "[x y     ] [x y     ] 5", 0, "a repeated quoted text"},
      {",x 5\n", "cci", "[XXXXXXXX] [x       ] 5", 0, "an empty text keeps the field"},
      {"'' x 5\n", "cci", "[        ] [x       ] 5", 0, "an empty quoted text is blank"},
      {"a'b x 5\n", "cci", "[a'b     ] [x       ] 5", 0, "a quote inside an unquoted text"},
      {"'abc'def x 5\n", "cci", "", IRS_VALUE, "text glued to a quoted value"},
      {"'abc\n", "c", "", IRS_EOF, "an unclosed quote at the end of the file"},
      // Whole lines and empty records.
      {"HEADER\n5\n", "L;i", "[HEADER  ] | 5", 0, "a whole line, then a record"},
      {"\nHEADER\n5\n", "L;i", "", IRS_VALUE,
       "a stray blank line is taken as the header; the header then fails as a number"},
      {"A\tB  1234567890\n", "L", "[A\tB  123]", 0, "a whole line keeps tabs and is cut"},
      // Engine rule: a field of 8 bytes never ends in part of a UTF-8 letter
      // (gfortran cuts at byte 8); the bytes left are blanks.
      {"abcdefg\xC3\xA4\n", "L", "[abcdefg ]", 0, "a whole line cut inside the letter ä"},
      {"abcdef\xC3\xA4x\n", "L", "[abcdef\xC3\xA4]", 0, "a letter that fits whole is kept"},
      {"abcdefg\xC3\xA4 5\n", "ci", "[abcdefg ] 5", 0, "a free-format text likewise"},
      {"'abcdef\xE2\x80\x94' 5\n", "ci", "[abcdef  ] 5", 0, "a quoted dash of three bytes"},
      {"1 2 3\nNEXT\n", "i;L", "1 | [NEXT    ]", 0, "a line after a record is the next line"},
      {"", "L", "", IRS_EOF, "no line left"},
      {"skip me\n1 2\n", "S;ii", "S | 1 2", 0, "an empty record consumes one line"},
      {"\n1 2\n", "S;ii", "S | 1 2", 0, "also a blank one"},
      {"", "S", "", IRS_EOF, "no line to consume"},
  };
  // One directory serves the whole loop and is created before the first file is written; the rows
  // overwrite the same t.txt in turn.
  TempDir tmp;
  for (const Case& c : cases) {
    int code = -1;
    const std::string got = readplan(c, code);
    // The row's reason and input go into the message, since the loop gives all rows the same
    // source line. EXPECT lets the remaining rows run after a mismatch.
    EXPECT_EQ(code, c.code) << c.why << " [" << c.text << "]";
    // A failing row may still return the values before the failure: "1 2 3 4." yields "1 2 3"
    // together with IRS_VALUE. Those are not compared.
    if (c.code == 0) {
      EXPECT_EQ(got, c.expect) << c.why << " [" << c.text << "]";
    }
  }
}

// After a refusal the reader must still hold what a message needs: the reason, the value, its
// spelling in the file and its line. The rows also fix which reason wins: "2.5e999" in an integer
// position is refused for its point, not its size, while "1.5.3" is no number at all and so gets
// the general reason.
TEST(ReaderTable, FailureNamesTheReasonAndTheText) {
  // kind: i integer, r real, c text of 8. shown: the text of the fatal
  // block, the value as written (nullptr: val), so that a quoted number
  // keeps the quotes it is refused for.
  struct Msg {
    const char* text;
    char kind;
    const char* why;
    // The value after quotes are resolved: 'it''s' is held as it's, with the outer quotes gone and
    // the doubled one reduced to one.
    const char* val;
    // Given where the spelling in the file differs from val. For 'abc'def it also includes the
    // letters glued on after the closing quote, while val stops at abc.
    const char* shown = nullptr;
  } cases[] = {
      {"12.5\n", 'i', "A DECIMAL POINT IN AN INTEGER POSITION", "12.5"},
      {"3.\n", 'i', "A DECIMAL POINT IN AN INTEGER POSITION", "3."},
      {"1.5D3\n", 'i', "A DECIMAL POINT IN AN INTEGER POSITION", "1.5D3"},
      {"2.5e999\n", 'i', "A DECIMAL POINT IN AN INTEGER POSITION", "2.5e999"},
      // A dot in text that is no number at all does not make it one.
      {"ABC.DEF\n", 'i', "NOT AN INTEGER", "ABC.DEF"},
      {"1.5.3\n", 'i', "NOT AN INTEGER", "1.5.3"},
      {".\n", 'i', "NOT AN INTEGER", "."},
      {"4e1\n", 'i', "NOT AN INTEGER", "4e1"},
      {"9999999999\n", 'i', "AN INTEGER OUTSIDE 32 BITS", "9999999999"},
      {"ten\n", 'r', "NOT A NUMBER", "ten"},
      {"-Infinity\n", 'r', "NOT A FINITE NUMBER", "-Infinity"},
      {"'0.0001'\n", 'r', "A QUOTED TEXT IN A NUMERIC POSITION", "0.0001", "'0.0001'"},
      {"\"12\"\n", 'i', "A QUOTED TEXT IN A NUMERIC POSITION", "12", "\"12\""},
      {"'it''s' \n", 'r', "A QUOTED TEXT IN A NUMERIC POSITION", "it's", "'it''s'"},
      {"'abc'def\n", 'c', "TEXT FOLLOWS A QUOTED VALUE WITHOUT A SEPARATOR", "abc", "'abc'def"},
  };
  TempDir tmp;
  for (const Msg& m : cases) {
    writetext("t.txt", m.text);
    // ASSERT ends the test here, as the checks below mean nothing without an open unit.
    ASSERT_EQ(stream_open(LUNINP, "t.txt", STR_READ), 0);
    FreeRd fr{};
    // Each row reads a single value, so the first read follows the start directly, without
    // free_read_new_record.
    free_read_start(fr, LUNINP);
    int iv = 0;
    double rv = 0.0;
    char field[8];
    // A kind other than i or r is read as a text. The targets are not checked afterwards, because
    // each row is expected to fail.
    const int code = m.kind == 'i'   ? free_read_int(fr, iv)
                     : m.kind == 'r' ? free_read_real(fr, rv)
                                     : free_read_text(fr, field, 8);
    EXPECT_EQ(code, IRS_VALUE) << m.text;
    // Compares the characters of the two C strings; EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(fr.why, m.why) << m.text;
    EXPECT_EQ(fr.val, m.val) << m.text;
    EXPECT_EQ(free_read_value_as_written(fr), m.shown ? m.shown : m.val) << m.text;
    // The value in each row begins on the first line of its file, and lines count from 1.
    EXPECT_EQ(fr.valline, 1);
    stream_close(LUNINP);
  }
}

// The two ends of the double range differ: "1e400" is refused in the table above, whereas a value
// too small is accepted as zero and marked. A subnormal result such as 1e-310 is not zero and so
// is not marked.
TEST(ReaderTable, ARealTooSmallForADoubleReadsAsZeroAndIsFlagged) {
  // Values from gfortran 12's list-directed READ into a REAL(8): 1e-400 and
  // 2e-324 read as 0, 1e-310 and 4.9e-324 as subnormal values, all without
  // an error. tozero marks the value that was not zero as written.
  struct Case {
    const char* text;
    double value;
    // Depends on the digits written, not on the stored value alone: "1e-400" and "0e-400" both
    // store 0, but only the first had a nonzero digit to lose.
    bool tozero;
  } cases[] = {
      {"1e-400\n", 0.0, true},
      {"-2.5D-999\n", -0.0, true},
      {"2e-324\n", 0.0, true},
      {"1.5-99999999999\n", 0.0, true},
      {"4.9e-324\n", 4.9406564584124654e-324, false},
      {"1e-310\n", 9.9999999999999694e-311, false},
      {"0e-400\n", 0.0, false},
      {"0.000\n", 0.0, false},
      {"2.5\n", 2.5, false},
  };
  TempDir tmp;
  for (const Case& c : cases) {
    writetext("t.txt", c.text);
    ASSERT_EQ(stream_open(LUNINP, "t.txt", STR_READ), 0);
    FreeRd fr{};
    free_read_start(fr, LUNINP);
    // Preset to a value no row expects, so a zero found below was stored by the reader and not
    // left over.
    double v = -99.0;
    EXPECT_EQ(free_read_real(fr, v), 0) << c.text;
    // An exact comparison, since the expected literals name the very doubles. -0.0 equals 0.0
    // here, so the sign of a zero plays no part.
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(fr.tozero, c.tozero) << c.text;
    stream_close(LUNINP);
  }
}
