// Platform services of a run: the local date and time (behind a clock that
// tests can replace), the wall clock, and the splitting of a file name into
// drive, directory, name and extension.
#pragma once
#include <cstddef>
#include <string_view>

struct DateTime {
  int year, month, day; // month 1..12
  int hour, minute, second;
};

// Reads the local date and time; a test may install its own clock.
void local_date_time(DateTime& dt);
using ClockFn = void (*)(DateTime&);
void set_clock(ClockFn fn); // nullptr restores the system clock

// Seconds of the OpenMP wall clock.
double wall_time();

// Splits a path: the drive is always empty on this platform, the directory
// runs up to and including the last '/', the extension starts at the last '.'
// after it. The parts are views into path.
struct PathParts {
  std::string_view drive, dir, name, ext;
};
PathParts split_path(std::string_view path);

// A fixed-length field up to its last non-blank character.
std::string_view trim_right(std::string_view field);

// The longest start of text of at most bytes bytes that ends at a character's
// edge: a UTF-8 character that the cut would split is left out whole, so a
// text cut to a fixed field never ends in part of a letter. Bytes that are
// not UTF-8 (another encoding) are cut at bytes.
std::string_view whole_characters(std::string_view text, size_t bytes);
