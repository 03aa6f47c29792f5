// The end of every run: the files of "Names.dat" that the run did not write
// emptied, the closing message of the status word and the execution time in
// the runtime file, the summary tables copied from the temporary summary
// file, and every file closed. CASETIME writes the time report of one load
// case or combination.
#include "control/run.h"

#include "base/platform.h"
#include "base/status.h"
#include "control/endrun_messages.h"
#include "records/capacity.h"
#include "records/files.h"
#include "records/runstate.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/fatal.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

void closing(int status) {
  if (status == 0) {
    write_list_directed(LUNRUN, {CLOSING_COMPLETED});
    return;
  }
  if (status == IRS_STOP) {
    write_list_directed(LUNRUN, {CLOSING_STOPPED});
    return;
  }
  write_list_directed(LUNRUN, {CLOSING_ERRHEAD});
  if (const ClosingMessage* c = closing_message(status)) {
    for (const char* l : c->lines)
      if (l != nullptr) write_list_directed(LUNRUN, {l});
    return;
  }
  std::string l = "    " + std::to_string(status) + ", UNKNOWN CODE";
  write_list_directed(LUNRUN, {std::string_view(l)});
}

// Empties the output and working files that the run did not write, so that
// no earlier run's report, curve file or trace passes for this run's (a run
// whose names were not read touches nothing). Every write of the run is done
// by now; a file that ENDRUN itself writes later (the runtime, results and
// summary files) is emptied by its first write anyway. A file that cannot be
// emptied is named in a warning of the runtime file.
void emptyleftovers() {
  if (FNAMES.allread != 1) return;
  int err = 0;
  for (int rec = stream_empty_unwritten(6, err); rec != 0;
       rec = stream_empty_unwritten(rec + 1, err)) {
    std::string name = "FILE: ";
    name.append(trim_right(std::string_view(FNAMES.NAMES[rec - 1], LNAME)));
    write_formatted(LUNRUN,
                    "(/,5X,'** WARNING **  ',A,/,5X,15X,A,/,5X,15X,A,/,5X,15X,A,/,5X,15X,A)",
                    {WARN_NOT_EMPTIED, name,
                     "RECORD " + std::to_string(rec) + " OF Names.dat",
                     std::string("REASON: ") + std::strerror(err),
                     "IT STILL HOLDS WHAT AN EARLIER RUN LEFT IN IT"});
  }
}

// Appends the temporary summary file to the output summary file: each line
// as its first 120 characters, up to its last non-blank, and one blank more.
void copysummary() {
  // Only a temporary summary that this run opened (and so emptied) is copied.
  bool ours = stream_is_open(LUNTSM);
  std::string path(stream_name(LUNTSM));
  stream_close(LUNTSM);
  if (!stream_is_open(LUNSUM)) return;
  write_formatted(LUNSUM,
                  "(////17X,'*****',5X,'SUMMARY FOR LOAD CASES AND COMBINATIONS ',5X,'*****')");
  if (!ours || stream_open(LUNTSM, path, STR_READ) != 0) return;
  std::string_view line;
  while (stream_read(LUNTSM, line) == 0) {
    if (line.size() > 120) line = line.substr(0, 120);
    size_t n = line.find_last_not_of(' ');
    std::string out(n == std::string_view::npos ? std::string_view(" ") : line.substr(0, n + 1));
    out.append(" \n");
    stream_write(LUNSUM, out);
  }
  stream_close(LUNTSM);
}

} // namespace

void write_time_lines(double t, int nthreads) {
  if (!(t >= 0.0)) t = 0.0;
  double whole = std::floor(t);
  long s = static_cast<long>(whole);
  long ms = static_cast<long>((t - whole) * 1000.0);
  if (t < 1.0) {
    write_formatted(LUNRUN, "(A,I5,A)",
                    {"     Execution Time    :", static_cast<long>(t * 1000.0), " ms"});
  } else if (t < 60.0) {
    write_formatted(LUNRUN, "(A,I5,A,I5,A)", {"     Execution Time    :", s, " sec", ms, " ms"});
  } else if (t < 3600.0) {
    write_formatted(LUNRUN, "(A,I5,A,I5,A,I5,A)",
                    {"     Execution Time    :", s / 60, " min", s % 60, " sec", ms, " ms"});
  } else {
    write_formatted(LUNRUN, "(A,I8,A,I5,A,I5,A,I5,A)",
                    {"     Execution Time    :", s / 3600, " hr", (s % 3600) / 60, " min", s % 60,
                     " sec", ms, " ms"});
  }
  write_formatted(LUNRUN, "(A,I3,A,I2)", {"     Number Processors :", nthreads, "/", RUNTIM.NPROC});
}

void EXECTIME() {
  write_time_lines(RUNTIM.TRUN, RUNTIM.NTHMAX);
}

void CASETIME(int /*kind*/) {
  write_time_lines(RUNTIM.TCASE, RUNTIM.NTHUSE);
  RUNTIM.TSER = RUNTIM.TCASE - RUNTIM.TPAR - RUNTIM.TPRT;
  write_formatted(LUNRUN, "(A24,F10.3,A)", {"     Serial processing :", RUNTIM.TSER, " sec"});
  write_formatted(LUNRUN, "(A24,F10.3,A)", {"     Paral. processing :", RUNTIM.TPAR, " sec"});
  write_formatted(LUNRUN, "(A24,F10.3,A)", {"     Print. processing :", RUNTIM.TPRT, " sec"});
}

void ENDRUN(int& status) {
  // Warnings still held per pile (a run that ended inside a pile loop) and
  // reports still in their buffers are pushed out first, so that nothing is
  // lost and a failed write is reported as such, not as a completed run.
  flush_pile_output(1, MXPSLT);
  stream_flush_all();
  check_write_failure(status);
  emptyleftovers();

  if (status == IRS_STOP) {
    for (int lun : {LUNRES, LUNSUM}) {
      write_list_directed(lun, {"     "});
      write_list_directed(lun, {CLOSING_STOPPED});
    }
  }
  copysummary();
  // Every file but the runtime file is closed before the closing message
  // (files that their users close after each use too, should a failed run
  // have left one open), so that a write that fails now, the summary's copy
  // or a last buffer, is named in the runtime file and closes the run as
  // status 41 instead of after its ANALYSIS COMPLETED.
  for (int lun = 0; lun < NLUN; ++lun)
    if (lun != LUNRUN) stream_close(lun);
  check_write_failure(status);

  if (stream_line_open(LUNRUN)) stream_end_line(LUNRUN);
  write_list_directed(LUNRUN, {"    "});
  closing(status);
  stream_flush(LUNRUN);
  EXECTIME();
  stream_close(LUNRUN);
  // The runtime file itself cannot be written: nothing is left to say why.
  if (status == 0 && stream_failed_write() != 0) status = IRS_FILE;
}
