// How the flexible-cap analysis ends when it cannot go on: the caller gets a
// status and the runtime file one line saying why, or, for a file that cannot
// be written, the fatal message block naming it; the analysis's own message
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

// A file of the analysis that cannot be written (a full disk, a device that
// takes no data): when the status word is still 0, stores IRS_FILE and
// writes the fatal message block of a failed write, as every other file of
// the run reports it: "A FILE CANNOT BE WRITTEN", "FILE: " and the name, and
// where (the file's record of "Names.dat", or what the file is). A status
// already set is left with its message.
void slab_write_failed(int& status, std::string_view name, std::string_view where);

// slab_write_failed for a scratch file of the analysis ("fort2", "fort3",
// "fort4"), which lies in the current directory.
void slab_scratch_failed(int& status, std::string_view name);
