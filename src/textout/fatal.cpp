// The fatal message block of the engine's own failures: what failed, where,
// and which value; written where the user will look for it.
#include "textout/fatal.h"

#include "base/platform.h"
#include "records/files.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// Builds the block that reports a fatal error and records its code in the caller's status word,
// where the first nonzero code stays. The serial path writes line by line to LUNRUN and flushes,
// or goes to standard error when that stream is closed or is itself the one that failed. The
// parallel variants set the status atomically and hand the block over as one string. Two helpers
// turn an open error or a number into text for such lines.
void write_fatal_message(int& status, int code, std::initializer_list<std::string_view> lines) {
  if (status == 0) status = code;
  if (stream_is_open(LUNRUN) && stream_failed_write() != LUNRUN) {
    if (stream_line_open(LUNRUN)) stream_end_line(LUNRUN);
    write_list_directed(LUNRUN, {"**** FATAL ERROR ****"});
    for (std::string_view l : lines)
      write_list_directed(LUNRUN, {l});
    stream_flush(LUNRUN);
    return;
  }
  // The leading blank matches the one write_list_directed puts before each line, so both routes
  // give the same text.
  std::fputs(" **** FATAL ERROR ****\n", stderr);
  for (std::string_view l : lines) {
    std::string s(" ");
    s.append(l);
    s.push_back('\n');
    std::fputs(s.c_str(), stderr);
  }
}

int check_write_failure(int& status) {
  int lun = stream_failed_write();
  // A status already set ends the check here, so a failed stream is reported at most once per
  // status word.
  if (lun == 0 || status != 0) return status;
  int r = names_record(lun);
  std::string rec = "RECORD " + std::to_string(r) + " OF Names.dat";
  std::string name = "FILE: ";
  // Record numbers count from 1, hence r - 1; with r of 0 or less the name stays empty.
  if (r > 0) name.append(trim_right(std::string_view(FNAMES.NAMES[r - 1], LNAME)));
  write_fatal_message(status, IRS_FILE, {"A FILE CANNOT BE WRITTEN", name, rec});
  return status;
}

namespace {

// The whole block of the lines, in this thread's buffer.
const std::string& fatal_block(std::initializer_list<std::string_view> lines) {
  // The returned reference holds only until the same thread builds its next block.
  thread_local std::string block;
  block.assign(" **** FATAL ERROR ****\n");
  for (std::string_view l : lines) {
    block.push_back(' ');
    block.append(l);
    block.push_back('\n');
  }
  return block;
}

} // namespace

void write_fatal_message_parallel(int& status, int code,
                                  std::initializer_list<std::string_view> lines) {
  int zero = 0;
  // Of several threads failing together, the first to swap out the 0 sets the code; the others
  // leave it.
  std::atomic_ref<int>(status).compare_exchange_strong(zero, code, std::memory_order_relaxed);
  stream_write(LUNRUN, fatal_block(lines));
}

void write_fatal_message_once(int& status, int code,
                              std::initializer_list<std::string_view> lines) {
  int zero = 0;
  std::atomic_ref<int>(status).compare_exchange_strong(zero, code, std::memory_order_relaxed);
  if (!stream_is_open(LUNRUN) || stream_failed_write() == LUNRUN) {
    // A local status keeps write_fatal_message's plain store away from the shared word, already
    // set atomically above.
    int own = 0;
    write_fatal_message(own, code, lines); // to standard error
    return;
  }
  stream_write_once_per_loop(LUNRUN, fatal_block(lines));
}

std::string open_failure_reason(int err, std::string_view path) {
  if (err == STR_NOTREGULAR) {
    const char* kind = special_file_kind(path);
    return std::string("NOT A REGULAR FILE, IT IS ") + (kind != nullptr ? kind : "NOT A FILE");
  }
  if (err == EEXIST) return "the file is named for another file of the run";
  return std::strerror(err);
}

std::string fatal_number(double v) {
  if (!std::isfinite(v)) return "NOT A FINITE NUMBER";
  char b[32];
  // For example, 1234567.0 gives 1.23457E+06.
  std::snprintf(b, sizeof b, "%.6G", v);
  return b;
}
