// Layout descriptors: the one module that turns values into report text.
// A layout is a Fortran-style format list, e.g. "(5X,'READING ',A80)" or
// "(1P,3E12.4)", interpreted at run time with the edit rules of Fortran
// (Iw, Aw, A, Fw.d, Ew.d, Gw.d, kP, nX, /, \, repeat counts, quoted pieces);
// free-format lines are written by write_list_directed.
//
// Format control is Fortran's: a count repeats an edit or a group; commas
// are optional where Fortran allows them and blanks outside quoted pieces
// carry no meaning; items left over at the end of the layout start a new
// record at the last top-level group (with its count), keeping the scale
// factor; the layout stops at the first data edit for which no item remains;
// ':' stops when no item remains; '$' acts as '\'. The edits give gfortran's
// characters. The engine's own rules, where gfortran differs:
//  - nX always writes its n blanks, also before the stop, before '/', at the
//    end and before '\' (gfortran drops blanks that no character follows);
//  - kP changes only E and the exponent form of G (gfortran also scales F);
//  - zero under G takes the exponent form (" 0.000E+00" under G10.3);
//  - an integer under F or E is edited as a real; under G an integer takes Iw
//    and a text Aw; any other kind mismatch fills the field with asterisks
//    (gfortran stops the run);
//  - Aw cuts a longer text at a character's edge: the bytes of a UTF-8
//    letter that does not fit whole become blanks (gfortran cuts at byte w);
//  - any other descriptor (T, L, H, Ee exponent widths, ...) ends the layout.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One output item of a layout: an integer, a real or a text.
struct FItem {
  enum Kind { INT, REAL, TEXT } kind;
  std::int64_t i = 0;
  double r = 0.0;
  std::string_view s;
  FItem(int v) : kind(INT), i(v) {}
  FItem(long v) : kind(INT), i(v) {}
  FItem(long long v) : kind(INT), i(v) {}
  FItem(double v) : kind(REAL), r(v) {}
  FItem(std::string_view v) : kind(TEXT), s(v) {}
  FItem(const std::string& v) : kind(TEXT), s(v) {}
  FItem(const char* v) : kind(TEXT), s(v) {}
};

// Formats items under a layout and appends the text to out: every record end
// is a '\n'; the text ends with '\n' unless the layout ends with '\'.
void format_layout(std::string& out, std::string_view fmt, std::initializer_list<FItem> items);
void format_layout(std::string& out, std::string_view fmt, std::span<const FItem> items);

// Writes items under a layout to a stream. The layout continues a line left
// open by an earlier '\' or output cell; it ends its last line unless it ends
// with '\'.
void write_formatted(int lun, std::string_view fmt, std::initializer_list<FItem> items = {});
void write_formatted(int lun, std::string_view fmt, std::span<const FItem> items);

// Writes one free-format line: one blank, then the items; a blank separates
// two items unless both are texts; texts appear exactly as given, integers
// in their shortest form, reals in the shortest of 15, 16 or 17 significant
// digits (printf %G) that reads back as the same double, with ".0" added to
// an integral value ("2.0", "0.1", "1E-20"); NaN and infinities as
// "NaN", "Infinity", "-Infinity".
void write_list_directed(int lun, std::initializer_list<FItem> items);

// Single edit descriptors, appended to out; exact Fortran results, asterisks
// filling all w columns when the value does not fit.
void edit_integer(std::string& out, int w, std::int64_t v);
void edit_fixed(std::string& out, int w, int d, double x);
void edit_exponent(std::string& out, int w, int d, double x, int scale);
void edit_general(std::string& out, int w, int d, double x, int scale);
void edit_text(std::string& out, int w, std::string_view s);

// The same numeric edits into a caller's field: each writes exactly w
// characters at field (nothing when w < 1) and returns the count written.
// They allocate nothing; the output cell writers use them.
int edit_integer(char* field, int w, std::int64_t v);
int edit_fixed(char* field, int w, int d, double x);
int edit_exponent(char* field, int w, int d, double x, int scale);
int edit_general(char* field, int w, int d, double x, int scale);
