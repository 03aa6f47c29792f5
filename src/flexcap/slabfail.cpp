// The end of a flexible-cap analysis that cannot go on: one status word for
// the caller, one line in the runtime file.
#include "flexcap/slabfail.h"

#include "textout/fatal.h"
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

void slab_write_failed(int& status, std::string_view name, std::string_view where) {
  if (status != 0) return;
  write_fatal_message(status, IRS_FILE,
                      {"A FILE CANNOT BE WRITTEN", "FILE: " + std::string(name), where});
}

void slab_scratch_failed(int& status, std::string_view name) {
  slab_write_failed(status, name,
                    "SCRATCH FILE OF THE FLEXIBLE CAP ANALYSIS, IN THE CURRENT DIRECTORY");
}
