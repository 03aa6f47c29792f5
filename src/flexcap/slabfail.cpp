// The end of a flexible-cap analysis that cannot go on: one status word for
// the caller, one line in the runtime file.
#include "flexcap/slabfail.h"

#include "textout/layout.h"
#include "textout/streams.h"

#include <string>

void slab_stop(int& status, int code, std::string_view reason) {
  // The first reason ends the analysis; what fails after it (the closing of
  // its files) keeps the status and the line of the first.
  if (status != 0) return;
  status = code;
  if (!stream_is_open(LUNRUN)) return;
  if (stream_line_open(LUNRUN)) stream_end_line(LUNRUN);
  std::string line = "FLEXIBLE CAP ANALYSIS ENDED: ";
  line.append(reason);
  write_list_directed(LUNRUN, {std::string_view(line)});
}
