// The scratch directory of the fuzz targets: every run of the engine gets a
// fresh folder holding the example inputs, so that no run sees the files of
// the one before and nothing is written outside it.
#pragma once
#include <cstddef>
#include <string>

// Creates the fuzzing folder once (under $TMPDIR or /tmp) and reads the
// example inputs that every run gets.
void scratch_setup();

// Empties the run folder, fills it again (the example inputs, and the
// special files that the "Names.dat" target may name: a FIFO "pipe", a
// folder "sub", a link "zero" to /dev/zero) and enters it.
void scratch_begin();

// Leaves the run folder (back to the folder the fuzzer started in).
void scratch_end();

// With TARNO_FUZZ_NONFINITE=1 in the environment: aborts, naming the file
// and the line, when a file that the run wrote prints "NaN" or "Infinity"
// (as the number cells write a value that is not finite), unless the
// fuzzed input itself holds such a word, which the echo may copy.
void check_nonfinite(const void* input, std::size_t size);

// Writes size bytes to path in the current folder.
void write_bytes(const std::string& path, const void* data, std::size_t size);

// The text of a "Names.dat" naming input as the input data file and
// "f6.txt" .. "f27.txt" as the other files.
std::string default_names(const std::string& input);
