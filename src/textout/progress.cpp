// The progress and stop protocols that the case loop and the cap solvers
// repeat: the progress file holds only the latest message; the stop file is
// read, never written, and the integer 1 in it asks the run to stop.
#include "textout/progress.h"

#include "textout/freeread.h"
#include "textout/layout.h"
#include "textout/streams.h"

void write_progress_message(std::initializer_list<FItem> items) {
  if (stream_open_named(LUNPRG, STR_TEXT) != 0) return;
  write_list_directed(LUNPRG, items);
  stream_close(LUNPRG);
}

namespace {
// The stop file holds one integer: no more of it is ever read.
constexpr long long STOPMAX = 256;
} // namespace

int stop_requested() {
  if (stream_open_named(LUNSTP, STR_TEXT) != 0) return 0;
  stream_read_limit(LUNSTP, STOPMAX);
  // One free-format integer; an empty or unreadable file counts as 0.
  FreeRd fr{};
  free_read_start(fr, LUNSTP);
  int flag = 0;
  if (free_read_int(fr, flag) != 0) flag = 0;
  stream_close(LUNSTP);
  return flag == 1 ? 1 : 0;
}

void write_progress_layout(std::string_view fmt, std::initializer_list<FItem> items) {
  if (stream_open_named(LUNPRG, STR_TEXT) != 0) return;
  write_formatted(LUNPRG, fmt, items);
  stream_close(LUNPRG);
}
