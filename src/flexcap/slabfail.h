// How the flexible-cap analysis ends when it cannot go on: the caller gets a
// status and the runtime file one line saying why; the analysis's own message
// has already gone to the cap listing file. Used by every flexcap routine that
// can stop the analysis.
#pragma once
#include "base/status.h"

#include <string_view>

// Codes: IRS_FILE (41) for a file that cannot be opened or written, IRS_SLAB
// (47) for every other end (a diagnosis of the model, a Jacobian or a pivot
// that stops the analysis, an unreadable record, memory that cannot be had).
//
// When the status word is still 0: stores code in it and writes one line,
// " FLEXIBLE CAP ANALYSIS ENDED: " and the reason, to the runtime file when
// the run has it open. A status already set is left with its line, so an
// analysis that ends leaves exactly one.
void slab_stop(int& status, int code, std::string_view reason);
