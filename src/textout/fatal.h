// The fatal message block of the engine's own failures and the turning of a
// failed report write into status 41. Used by every stage that refuses input
// or meets a file that cannot be written.
#pragma once
#include "base/status.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Stores code in the status word (when it is still 0) and writes a
// "**** FATAL ERROR ****" block with the given lines to the runtime file,
// or to standard error when the runtime file is not open.
void write_fatal_message(int& status, int code, std::initializer_list<std::string_view> lines);

// Turns a failed report write into status 41 with its message; returns the
// status.
int check_write_failure(int& status);

// A fatal message block as write_fatal_message writes it, written whole (one write to
// the runtime file) and safe inside the parallel pile loops; the status is
// stored only when it is still 0.
void write_fatal_message_parallel(int& status, int code,
                                  std::initializer_list<std::string_view> lines);

// A fatal message block as write_fatal_message_parallel writes it, for a
// fault that several piles of one parallel pile loop meet alike (a soil
// value of a layer that they all reach): of the piles of the loop that write
// one, only the first in pile order has its block in the runtime file
// (stream_write_once_per_loop), so the block appears once whatever the
// thread count. The status is stored only when it is still 0. Without the
// runtime file the block goes to standard error.
void write_fatal_message_once(int& status, int code, std::initializer_list<std::string_view> lines);

// Why stream_open or one of its kin refused path with err, for a "REASON:"
// line: what the path is when it is not a regular file, the other file of
// the run for EEXIST, otherwise the system's text.
std::string open_failure_reason(int err, std::string_view path);

// A value in a fatal message line, as printf's %.6G writes it; "NOT A FINITE
// NUMBER" for an infinity or a NaN.
std::string fatal_number(double v);
