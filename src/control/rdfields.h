// The field readers of the input data file (stream 15): they store the
// status word and write the fatal message block that names line, record,
// section, field and text. Used by the section readers of RDINPUT.
#pragma once
#include <string_view>

// Begins reading the input data file (stream 15, open since RDNAMES); a
// UTF-8 byte-order mark at its start is skipped.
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
// A real that is a length, a depth, a coordinate, a deflection or an angle,
// and a row of them: no pile group reaches beyond MAXVALUE of the unit
// (feet, metres, inches, millimetres, degrees), and the geometry built from
// such a value would overflow, so a larger magnitude is status 43 with the
// field named.
constexpr double MAXVALUE = 1e15;
void read_length(int& status, double& v, const char* name, int i = 0, int j = 0, int k = 0);
void read_length_row(int& status, double* row, int from, int to, const char* name, int i,
                     int j = 0);
// A row of soil values (unit weights, strengths, friction angles, moduli,
// strains, side friction, tip resistance) or of p- and y-multipliers: no soil
// or rock has a property beyond MAXVALUE of its unit, and the p-y and load-
// transfer curves built from one would overflow; 43 with the field named.
void read_soil_row(int& status, double* row, int from, int to, const char* name, int i,
                   int j = 0);
// A whole line into a field.
void read_line_field(int& status, char* field, int len, const char* name, int i = 0);
// A record read with nothing to fill.
void skip_read_record(int& status, const char* name, int i = 0, int j = 0);
// Checks a count already stored: lo <= n <= hi, else status 44 with its
// message (hi < 0: no upper limit). The message gives the range as "ALLOWED:
// lo TO hi, CAPACITY hi", or open at one end as "ALLOWED: AT MOST hi,
// CAPACITY hi" (lo INT_MIN) and "ALLOWED: AT LEAST lo" (no upper limit).
void check_read_count(int& status, int n, int lo, int hi, const char* name, int i = 0, int j = 0);
// Checks a reference just read to one of the n things of an earlier section
// (what, e.g. "PILES (NG3)"): 1 <= v <= n, else status 44 with the block
// naming the line, "A REFERENCE OUTSIDE ITS RANGE", the field and the
// value, and "ALLOWED: 1 TO n, THE NUMBER OF what", or "ALLOWED: NONE, THE
// NUMBER OF what IS 0".
void check_read_reference(int& status, int v, int n, const char* what, const char* name,
                          int i = 0);
// A count of a record of its own: begin_read_record, read_int and check_read_count.
void read_count(int& status, int& n, int lo, int hi, const char* name, int i = 0, int j = 0);
// The value just read cannot be used: status 43 with the reason why, the
// line and text of that value and the field named as the readers name it.
void refuse_last_read(int& status, const char* why, const char* name, int i = 0, int j = 0,
                      int k = 0);
// The value just read cannot be used if a later section says so (a value
// that only some soils use): its refusal is kept, the first one of the file
// only, as refuse_last_read would write it, and written by
// write_kept_refusal with the line because (why it holds) after the text
// read: status 43. Reading the file anew forgets it.
void keep_last_read_refusal(const char* why, const char* name, int i = 0, int j = 0, int k = 0);
void write_kept_refusal(int& status, std::string_view because);
// A fatal value fault found after reading (status 43), with the lines given.
void refuse_read_value(int& status, std::string_view what, std::string_view value);
