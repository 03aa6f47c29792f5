// Every test of the test program starts from the state of a fresh process,
// whatever ran before it in the same process and in whatever order
// (--gtest_shuffle): the process-wide records at the values they held when
// the program started, every stream closed with no failed write and no
// remembered writes, and a scratch folder of its own as the current
// directory, removed when the test ends. The listener that does it is
// registered by the program's main (tests/main.cpp), so every test gets it,
// including tests added later, without naming it.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// One process-wide record: its name, where it lives and its size, and for a
// record that owns memory (not a plain byte image) how it is made new.
struct RecordSlot {
  const char* name;
  void* at;
  std::size_t bytes;
  void (*renew)();
};

// Every process-wide record of the engine (each `extern` record of src/),
// from the one list in fresh_state.cpp.
const std::vector<RecordSlot>& process_records();

// Takes the initial image of every record; main calls it before any test.
// Later calls do nothing.
void keep_initial_records();

// Puts every record back to its initial image.
void restore_initial_records();

// The listener: before each test, restores the records, closes the streams
// and enters a new scratch folder; after it, closes the streams, goes back
// to the folder the program started in and removes the scratch folder.
class FreshStateListener : public testing::EmptyTestEventListener {
public:
  void OnTestStart(const testing::TestInfo& test) override;
  void OnTestEnd(const testing::TestInfo& test) override;

private:
  std::string home_;
  std::string scratch_;
};
