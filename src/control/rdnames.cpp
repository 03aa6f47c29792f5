// RDNAMES: reads the 27 records of "Names.dat", opens the report and working
// files that live for the whole run, writes the first progress message and
// reads the stop file once.
#include "control/run.h"

#include "base/platform.h"
#include "base/status.h"
#include "records/files.h"
#include "records/runstate.h"
#include "textout/streams.h"
#include "textout/fatal.h"
#include "textout/progress.h"

#include <cerrno>
#include <cstring>
#include <string>

FnamesRec FNAMES{};

namespace {

// "Names.dat" stays open on this stream for the whole run, so that no output
// can be opened over it.
constexpr int LUNNAM = 0;

void storefield(char* field, int width, std::string_view line) {
  int n = static_cast<int>(line.size()) < width ? static_cast<int>(line.size()) : width;
  std::memset(field, ' ', static_cast<size_t>(width));
  std::memcpy(field, line.data(), static_cast<size_t>(n));
}

void readnames(int& status) {
  int err = stream_open(LUNNAM, "Names.dat", STR_READ);
  if (err != 0) {
    write_fatal_message(
        status, IRS_NAMES,
        {"FILE Names.dat CANNOT BE READ", std::string("REASON: ") + std::strerror(err)});
    return;
  }
  for (int rec = 1; rec <= NNAMES; ++rec) {
    std::string_view line;
    int rc = stream_read(LUNNAM, line);
    if (rc != 0) {
      std::string what = "FILE Names.dat HAS " + std::to_string(rec - 1) + " RECORDS, 27 EXPECTED";
      if (rc > 0) what = "FILE Names.dat CANNOT BE READ AT RECORD " + std::to_string(rec);
      write_fatal_message(status, IRS_NAMES, {what});
      return;
    }
    if (rec == 1)
      storefield(FNAMES.VERSN, 12, line);
    else if (rec == 2)
      storefield(FNAMES.REC2, LNAME, line);
    else if (rec == 3)
      storefield(FNAMES.REC3, LNAME, line);
    else if (rec == 4)
      storefield(FNAMES.REC4, 12, line);
    storefield(FNAMES.NAMES[rec - 1], LNAME, line);
  }
}

// Opens one file of the table by its name. The first failure is kept in
// failed and reported once the others are open, so that the message reaches
// the runtime file whenever that one could be opened.
struct OpenFail {
  int lun = 0;
  int err = 0;
};

void openfile(int lun, int mode, OpenFail& failed) {
  int err = stream_open_named(lun, mode);
  if (err != 0 && failed.lun == 0) failed = {lun, err};
}

void reportfail(const OpenFail& failed, int& status) {
  if (failed.lun == 0) return;
  int rec = names_record(failed.lun);
  std::string name = "FILE: ";
  name.append(trim_right(std::string_view(FNAMES.NAMES[rec - 1], LNAME)));
  std::string why = "REASON: ";
  why.append(failed.err == EEXIST ? "the file is named for another file of the run"
                                  : std::strerror(failed.err));
  write_fatal_message(
      status, IRS_FILE,
      {"A FILE CANNOT BE OPENED", name, "RECORD " + std::to_string(rec) + " OF Names.dat", why});
}

} // namespace

void RDNAMES(int& status) {
  ASTATE.METHOD = 2;
  ASTATE.IPAXES = 1;
  readnames(status);
  if (status != 0) return;

  OpenFail failed;
  openfile(LUNINP, STR_READ, failed);
  for (int lun : {LUNECH, LUNRES, LUNSUM, LUNPLT, LUNRUN, LUNSTA, LUNCMP, LUNTRC, LUNMCR})
    openfile(lun, STR_TEXT, failed);
  reportfail(failed, status);
  if (status != 0) return;

  write_progress_message({"- ANALYSIS STARTED"});

  for (int lun : {LUNDMP, LUNAXP, LUNTRK, LUNTSM})
    openfile(lun, STR_TEXT, failed);
  reportfail(failed, status);
  if (status != 0) return;
  // The temporary summary is copied into the summary at the end of the run:
  // a run that writes none must not copy an earlier run's.
  stream_empty(LUNTSM);

  if (stop_requested() == 1) status = IRS_STOP;
}
