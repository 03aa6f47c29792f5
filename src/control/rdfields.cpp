// The field readers of the input data file: each reads one value, row or
// line of a record through the free-format reader, stores the status word
// and writes the fatal message block that names the line, record, section,
// field and text of a value that cannot be read. Called by the section
// readers of RDINPUT.
#include "control/rdfields.h"

#include "base/platform.h"
#include "base/status.h"
#include "records/capacity.h"
#include "textout/fatal.h"
#include "textout/freeread.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

FreeRd inrd{};

// What is being read, for the messages.
struct ReadCtx {
  int section;         // 0: the title lines
  char header[LTITLE]; // header line of the section
  bool blankhdr;       // the header line was blank
  const char* what;    // e.g. "LOAD CASE"
  int n;               // its number
};
ReadCtx ctx{};

std::string fieldname(const char* name, int i, int j, int k) {
  std::string s(name);
  if (i != 0) {
    s += "(" + std::to_string(i);
    if (j != 0) s += "," + std::to_string(j);
    if (k != 0) s += "," + std::to_string(k);
    s += ")";
  }
  if (ctx.what != nullptr && ctx.what[0] != '\0') {
    s += " OF ";
    s += ctx.what;
    if (ctx.n != 0) s += " " + std::to_string(ctx.n);
  }
  return s;
}

std::string sectionline() {
  if (ctx.section == 0) return "SECTION: THE TITLE LINES";
  std::string s = "SECTION " + std::to_string(ctx.section) + ", HEADER: ";
  if (ctx.blankhdr)
    s += "(A BLANK LINE)";
  else
    s.append(trim_right(std::string_view(ctx.header, LTITLE)));
  return s;
}

std::string fileline() {
  std::string s = "INPUT DATA FILE: ";
  s.append(stream_name(LUNINP));
  return s;
}

// The allowed range of a count as its message says it: "0 TO 50", or for
// a range open at one end (a bound at the end of the integers) "AT MOST 25"
// (lo INT_MIN) or "AT LEAST 0" (hi negative, no upper limit, or INT_MAX).
std::string allowedrange(int lo, int hi) {
  if (hi < 0 || hi == INT_MAX) return "AT LEAST " + std::to_string(lo);
  if (lo == INT_MIN) return "AT MOST " + std::to_string(hi);
  return std::to_string(lo) + " TO " + std::to_string(hi);
}

constexpr const char* UNDERFLOW = "A NUMBER TOO SMALL FOR A DOUBLE";

constexpr const char* BLANKNOTE1 = "NOTE: A BLANK LINE WAS TAKEN AS THE HEADER OF THIS SECTION,";
constexpr const char* BLANKNOTE2 = "SO THE HEADER TEXT THAT FOLLOWS IT WAS READ AS DATA";

// The refusal of a value that a later section decides (keep_last_read_refusal):
// the lines of its block, the first one of the file only.
struct KeptRefusal {
  bool kept;
  std::string where, rec, sect, fld, text;
  bool note;
};
KeptRefusal kept{};

// A failed read of the input data file: code 42 or 43 with the reason.
void readfail(int& status, int code, const std::string& field) {
  std::string where;
  if (code == IRS_EOF) {
    where = "AFTER LINE " + std::to_string(stream_line_number(LUNINP)) + ": " + inrd.why;
  } else {
    where = "LINE " + std::to_string(inrd.valline) + ": " + inrd.why;
  }
  const std::string rec = inrd.recline > 0 ? "RECORD BEGINS ON LINE " + std::to_string(inrd.recline)
                                           : std::string("RECORD BEGINS AFTER THE END OF THE FILE");
  const std::string sect = sectionline();
  const std::string fld = "FIELD: " + field;
  std::string text;
  if (code == IRS_VALUE) {
    text = "TEXT READ: ";
    text.append(whole_characters(free_read_value_as_written(inrd), 80));
  }
  const bool note = ctx.blankhdr && ctx.section != 0;
  if (code == IRS_EOF) {
    if (note)
      write_fatal_message(status, code,
                          {fileline(), where, rec, sect, fld, BLANKNOTE1, BLANKNOTE2});
    else
      write_fatal_message(status, code, {fileline(), where, rec, sect, fld});
  } else {
    if (note)
      write_fatal_message(status, code,
                          {fileline(), where, rec, sect, fld, text, BLANKNOTE1, BLANKNOTE2});
    else
      write_fatal_message(status, code, {fileline(), where, rec, sect, fld, text});
  }
}

} // namespace

void start_input_reading() {
  free_read_start(inrd, LUNINP, true);
  kept = KeptRefusal{};
  ctx = ReadCtx{};
  std::memset(ctx.header, ' ', sizeof ctx.header);
}

void read_section_header(int& status, int section) {
  if (status != 0) return;
  ctx.section = section;
  ctx.what = nullptr;
  ctx.n = 0;
  ctx.blankhdr = false;
  std::memset(ctx.header, ' ', sizeof ctx.header);
  if (int rc = free_read_line(inrd, ctx.header, LTITLE); rc != 0) {
    readfail(status, rc, "HEADER LINE OF SECTION " + std::to_string(section));
    return;
  }
  // A line of blanks and tabs is a blank line, as between values.
  ctx.blankhdr =
      std::string_view(ctx.header, LTITLE).find_first_not_of(" \t") == std::string_view::npos;
  write_formatted(LUNRUN, "(5X,'READING ',A80)", {std::string_view(ctx.header, LTITLE)});
}

void set_read_context(const char* what, int n) {
  ctx.what = what;
  ctx.n = n;
}

void begin_read_record() {
  free_read_new_record(inrd);
}

void read_int(int& status, int& v, const char* name, int i, int j, int k) {
  if (status != 0) return;
  if (int rc = free_read_int(inrd, v); rc != 0) readfail(status, rc, fieldname(name, i, j, k));
}

void read_real(int& status, double& v, const char* name, int i, int j, int k) {
  if (status != 0) return;
  if (int rc = free_read_real(inrd, v); rc != 0) {
    readfail(status, rc, fieldname(name, i, j, k));
    return;
  }
  // A value given as non-zero that a double cannot hold reads as 0, as
  // Fortran reads it: the run goes on, and says so.
  if (inrd.tozero && !inrd.isnull)
    write_formatted(
        LUNRUN, "(/,5X,'** WARNING **  ',A,/,5X,15X,A,/,5X,15X,A,/,5X,15X,A,/,5X,15X,A)",
        {"LINE " + std::to_string(inrd.valline) + ": " + UNDERFLOW, fileline(),
         "FIELD: " + fieldname(name, i, j, k),
         "TEXT READ: " + std::string(whole_characters(inrd.val, 80)), "IT IS READ AS 0"});
}

namespace {

constexpr const char* BEYONDLENGTH = "A LENGTH, DEPTH, COORDINATE OR ANGLE BEYOND 1E15 OF ITS UNIT";
constexpr const char* BEYONDSOIL = "A SOIL VALUE OR MULTIPLIER BEYOND 1E15 OF ITS UNIT";

// One real whose magnitude may not pass MAXVALUE; why names the kind.
void read_bounded(int& status, double& v, const char* why, const char* name, int i, int j,
                  int k) {
  read_real(status, v, name, i, j, k);
  if (status != 0 || std::fabs(v) <= MAXVALUE) return;
  refuse_last_read(status, why, name, i, j, k);
}

void read_bounded_row(int& status, double* row, int from, int to, const char* why,
                      const char* name, int i, int j) {
  for (int c = from; c <= to && status == 0; ++c) {
    if (j != 0)
      read_bounded(status, row[c], why, name, i, j, c);
    else
      read_bounded(status, row[c], why, name, i, c, 0);
  }
}

} // namespace

void read_length(int& status, double& v, const char* name, int i, int j, int k) {
  read_bounded(status, v, BEYONDLENGTH, name, i, j, k);
}

void read_length_row(int& status, double* row, int from, int to, const char* name, int i, int j) {
  read_bounded_row(status, row, from, to, BEYONDLENGTH, name, i, j);
}

void read_soil_row(int& status, double* row, int from, int to, const char* name, int i, int j) {
  read_bounded_row(status, row, from, to, BEYONDSOIL, name, i, j);
}

void read_text(int& status, char* field, int len, const char* name, int i) {
  if (status != 0) return;
  if (int rc = free_read_text(inrd, field, len); rc != 0)
    readfail(status, rc, fieldname(name, i, 0, 0));
}

void read_int_row(int& status, int* row, int from, int to, const char* name, int i, int j) {
  for (int c = from; c <= to && status == 0; ++c) {
    if (j != 0)
      read_int(status, row[c], name, i, j, c);
    else
      read_int(status, row[c], name, i, c);
  }
}

void read_real_row(int& status, double* row, int from, int to, const char* name, int i, int j) {
  for (int c = from; c <= to && status == 0; ++c) {
    if (j != 0)
      read_real(status, row[c], name, i, j, c);
    else
      read_real(status, row[c], name, i, c);
  }
}


void read_line_field(int& status, char* field, int len, const char* name, int i) {
  if (status != 0) return;
  if (int rc = free_read_line(inrd, field, len); rc != 0)
    readfail(status, rc, fieldname(name, i, 0, 0));
}

void skip_read_record(int& status, const char* name, int i, int j) {
  if (status != 0) return;
  if (int rc = free_read_skip(inrd); rc != 0) readfail(status, rc, fieldname(name, i, j, 0));
}

namespace {

// Status 44 for the integer v just read, a count or a reference (what: "A
// COUNT", "A REFERENCE"): the block names its line, the record, the section
// and the field, and gives the value and what is allowed.
void rangefail(int& status, const char* what, int v, const std::string& allowed, const char* name,
               int i, int j) {
  const std::string where =
      "LINE " + std::to_string(inrd.valline) + ": " + what + " OUTSIDE ITS RANGE";
  const std::string rec = "RECORD BEGINS ON LINE " + std::to_string(inrd.recline);
  write_fatal_message(status, IRS_RANGE,
                      {fileline(), where, rec, sectionline(), "FIELD: " + fieldname(name, i, j, 0),
                       "VALUE: " + std::to_string(v), "ALLOWED: " + allowed});
}

} // namespace

void check_read_count(int& status, int n, int lo, int hi, const char* name, int i, int j) {
  if (status != 0) return;
  if (n >= lo && (hi < 0 || n <= hi)) return;
  std::string range = allowedrange(lo, hi);
  if (hi >= 0 && hi != INT_MAX) range += ", CAPACITY " + std::to_string(hi);
  rangefail(status, "A COUNT", n, range, name, i, j);
}

void check_read_reference(int& status, int v, int n, const char* what, const char* name, int i) {
  if (status != 0 || (v >= 1 && v <= n)) return;
  const std::string number = std::string("THE NUMBER OF ") + what;
  const std::string allowed =
      n >= 1 ? "1 TO " + std::to_string(n) + ", " + number : "NONE, " + number + " IS 0";
  rangefail(status, "A REFERENCE", v, allowed, name, i, 0);
}

void read_count(int& status, int& n, int lo, int hi, const char* name, int i, int j) {
  if (status != 0) return;
  begin_read_record();
  read_int(status, n, name, i, j);
  check_read_count(status, n, lo, hi, name, i, j);
}

void refuse_last_read(int& status, const char* why, const char* name, int i, int j, int k) {
  if (status != 0) return;
  inrd.why = why;
  // An empty position keeps the value the field held before; the text of
  // the value read before it would mislead.
  if (inrd.isnull) inrd.val = "(AN EMPTY POSITION: THE FIELD KEPT ITS EARLIER VALUE)";
  readfail(status, IRS_VALUE, fieldname(name, i, j, k));
}

void keep_last_read_refusal(const char* why, const char* name, int i, int j, int k) {
  if (kept.kept) return;
  kept.kept = true;
  kept.where = "LINE " + std::to_string(inrd.valline) + ": " + why;
  kept.rec = "RECORD BEGINS ON LINE " + std::to_string(inrd.recline);
  kept.sect = sectionline();
  kept.fld = "FIELD: " + fieldname(name, i, j, k);
  kept.text = "TEXT READ: ";
  kept.text.append(inrd.isnull
                       ? std::string_view("(AN EMPTY POSITION: THE FIELD KEPT ITS EARLIER VALUE)")
                       : whole_characters(free_read_value_as_written(inrd), 80));
  kept.note = ctx.blankhdr && ctx.section != 0;
}

void write_kept_refusal(int& status, std::string_view because) {
  if (status != 0 || !kept.kept) return;
  if (kept.note)
    write_fatal_message(status, IRS_VALUE,
                        {fileline(), kept.where, kept.rec, kept.sect, kept.fld, kept.text, because,
                         BLANKNOTE1, BLANKNOTE2});
  else
    write_fatal_message(
        status, IRS_VALUE,
        {fileline(), kept.where, kept.rec, kept.sect, kept.fld, kept.text, because});
}

void refuse_read_value(int& status, std::string_view what, std::string_view value) {
  if (status != 0) return;
  std::string v = "VALUE: ";
  v.append(value);
  write_fatal_message(status, IRS_VALUE, {fileline(), what, v});
}
