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
// names) are read with a fixed width and do not skip blank lines.
//
// Two layers: the FR* routines read one stream and return a code (0, or
// IRS_EOF / IRS_VALUE with the reason in FreeRd::why); the RD* routines read
// the input data file (stream 15), store the status word and write the fatal
// message block that names line, record, section, field and text.
#pragma once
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
  std::string_view val;  // text of the last value
  int recline;           // line on which the current record began
  int valline;           // line of the last value
  const char* why;       // reason of the last failure
  int qlen;              // length of a quoted value in qbuf (cut at its size)
  char qbuf[160];        // a quoted value, which may run over lines
};

// Starts reading a stream that is already open.
void free_read_start(FreeRd& fr, int lun);
// Begins a new record: the next value is taken from a new line.
void free_read_new_record(FreeRd& fr);
// The next value of the record into an integer, a real or a text field of
// len characters. An empty value keeps the target. Returns 0 or the code.
int free_read_int(FreeRd& fr, int& v);
int free_read_real(FreeRd& fr, double& v);
int free_read_text(FreeRd& fr, char* field, int len);
// A record read with nothing to fill: one line is consumed.
int free_read_skip(FreeRd& fr);
// A whole line into a field of len characters, blank-padded.
int free_read_line(FreeRd& fr, char* field, int len);

// ---------------------------------------------------------------------------
// The input data file.

// Begins reading the input data file (stream 15, open since RDNAMES).
void start_input_reading();
// Names the part of the file being read for the messages: section 0 is the
// title lines. read_section_header reads the header line of a section, echoes it to the
// runtime file as "     READING " and its 80 characters, and names the
// section.
void read_section_header(int& status, int section);
// What the next values belong to, e.g. ("LOAD CASE", 3); ("", 0) clears.
void set_read_context(const char* what, int n);
// Begins a record.
void begin_read_record();
// One value into a field named for the messages by name and up to three
// indices (0: none).
void read_int(int& status, int& v, const char* name, int i = 0, int j = 0, int k = 0);
void read_real(int& status, double& v, const char* name, int i = 0, int j = 0, int k = 0);
void read_text(int& status, char* field, int len, const char* name, int i = 0);
// Values from..to of a row, named name(i, c) or name(i, j, c).
void read_int_row(int& status, int* row, int from, int to, const char* name, int i, int j = 0);
void read_real_row(int& status, double* row, int from, int to, const char* name, int i, int j = 0);
// A whole line into a field.
void read_line_field(int& status, char* field, int len, const char* name, int i = 0);
// A record read with nothing to fill.
void skip_read_record(int& status, const char* name, int i = 0, int j = 0);
// Checks a count already stored: lo <= n <= hi, else status 44 with its
// message (hi < 0: no upper limit).
void check_read_count(int& status, int n, int lo, int hi, const char* name, int i = 0, int j = 0);
// A count of a record of its own: begin_read_record, read_int and check_read_count.
void read_count(int& status, int& n, int lo, int hi, const char* name, int i = 0, int j = 0);
// A fatal value fault found after reading (status 43), with the lines given.
void refuse_read_value(int& status, std::string_view what, std::string_view value);
