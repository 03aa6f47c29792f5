// Free-format reading, as Fortran list-directed input reads: one record per
// read, values typed by the position they fill.
//
// A record starts on a new line; blanks, tabs and commas separate values,
// which run on over lines (blank lines are skipped); the rest of the last
// line used is dropped. "/" ends the record and the positions after it keep
// their values, as do empty positions (",,") and "r*"; "r*c" repeats c.
// Integers take no decimal point; reals take every Fortran form (5, 5., .5,
// 1e3, 1.5D3, 1.5+3). Texts are quoted ('...' or "...", a doubled quote
// stands for one, blanks and "/" kept) or run up to a blank, comma or slash;
// they are cut or padded to their field. Whole lines (titles, headers, case
// names) are read with a fixed width and do not skip blank lines. A field's
// width counts bytes, and a text is cut at a character's edge: a UTF-8
// letter that does not fit whole is left out.
//
// The free_read_* routines read one stream and return a code (0, or IRS_EOF
// / IRS_VALUE with the reason in FreeRd::why); the field readers of the
// input data file (control/rdfields.h) build on them.
#pragma once
#include <string>
#include <string_view>

// The state of a free-format reader on one stream.
struct FreeRd {
  int lun;
  std::string_view line; // the line being read (valid until the next line)
  int pos;               // next character of line
  bool inrec;            // a line of the current record has been taken
  bool slash;            // "/" ended the current record
  bool needsep;          // a value was read and its comma not yet passed
  int nrep;              // values still to come from an "r*c" or "r*"
  bool repnull;          // they are empty values
  bool isnull;           // the last value was empty (the position keeps its value)
  bool quoted;           // the last value was quoted
  char quote;            // its quote, ' or "
  std::string_view tail; // text written right after its closing quote
  std::string_view val;  // text of the last value
  bool tozero;           // the last real, not zero as written, underflowed to 0
  int recline;           // line on which the current record began
  int valline;           // line of the last value
  const char* why;       // reason of the last failure
  bool skipbom;          // a byte-order mark opening the first line is skipped
  int qlen;              // length of a quoted value in qbuf (cut at its size)
  char qbuf[160];        // a quoted value, which may run over lines
};

// Starts reading a stream that is already open. With skipbom, a UTF-8
// byte-order mark at the start of the file (as some editors write it) is
// skipped.
void free_read_start(FreeRd& fr, int lun, bool skipbom = false);
// A line without the UTF-8 byte-order mark (EF BB BF) that may open it.
std::string_view without_byte_order_mark(std::string_view line);
// Begins a new record: the next value is taken from a new line.
void free_read_new_record(FreeRd& fr);
// The next value of the record into an integer, a real or a text field of
// len bytes. An empty value keeps the target. Returns 0 or the code. A real
// too small for a double reads as 0 (as gfortran reads it) and, when it was
// not zero as written, sets tozero for the caller to say so.
int free_read_int(FreeRd& fr, int& v);
int free_read_real(FreeRd& fr, double& v);
int free_read_text(FreeRd& fr, char* field, int len);
// The last value as it was written, for a message: a quoted value with its
// quotes (a quote inside doubled) and any text glued to it; another as read.
std::string free_read_value_as_written(const FreeRd& fr);
// A record read with nothing to fill: one line is consumed.
int free_read_skip(FreeRd& fr);
// A whole line into a field of len bytes, blank-padded.
int free_read_line(FreeRd& fr, char* field, int len);
