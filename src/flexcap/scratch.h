// The unformatted scratch files of the flexible cap: "fort2" (the eliminated
// equations of the frontal solver), "fort3" (the stress matrices of every
// element, read back by the stress pass) and "fort4" (rewound, never written).
// A record is a run of items framed by its byte count, 4 bytes before and
// after, as a sequential unformatted file holds it; records are written and
// read at a current position, and the records of one solve of "fort2", which
// all have one length, are read back by their index.
#pragma once
#include <cstdint>
#include <initializer_list>

enum : int { SCRF2 = 0, SCRF3 = 1, SCRF4 = 2 };

struct ScrOut {
  const void* p;
  std::int32_t n; // bytes
};
struct ScrIn {
  void* p;
  std::int32_t n; // bytes
};

// Creates or empties the file and opens it at its start; returns 0 or an
// errno-style code. A file already open is closed first.
int scratch_open(int f, const char* name);
// The name the open file was opened with ("" once it is closed).
const char* scratch_name(int f);
// Writes what is buffered and closes; true when every write succeeded.
bool scratch_close(int f);
// Back to the start of the file (what is buffered is written first).
bool scratch_rewind(int f);
// Writes what is buffered; true when every write so far succeeded.
bool scratch_flush(int f);
// One record of the items at the current position; false on a write failure.
bool scratch_write(int f, std::initializer_list<ScrOut> items);
// The record at the current position into the items; false when there is no
// record, it cannot be read, or its length is not the items' total.
bool scratch_read(int f, std::initializer_list<ScrIn> items);
// Record k (from 0) of a file whose records all have the items' total length;
// reads ahead backwards, so records taken from the last to the first cost one
// read per block. Does not move the current position.
bool scratch_read_at(int f, long long k, std::initializer_list<ScrIn> items);
