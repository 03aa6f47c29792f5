// The progress and stop protocols of the host program: the progress file
// holds only the latest message; the stop file is read, never written.
// Used by the run driver, the case loop and the cap solvers.
#pragma once
#include "textout/layout.h"

#include <initializer_list>
#include <string_view>

// Progress protocol: opens the progress file, writes one free-format line of
// the items, closes it; any failure is ignored.
void write_progress_message(std::initializer_list<FItem> items);

// Stop protocol: reads one integer from the stop file (created empty when
// missing); returns 1 on a stop request, else 0. Never an error.
int stop_requested();

// The progress protocol with a layout: opens the progress file anew, writes
// the items under fmt, closes it; a file that cannot be opened gets nothing
// and the run goes on. The file then holds only this message.
void write_progress_layout(std::string_view fmt, std::initializer_list<FItem> items = {});
