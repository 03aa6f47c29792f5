// RDNAMES: reads the 27 records of "Names.dat", opens the report and working
// files that live for the whole run, writes the first progress message and
// reads the stop file once. A name of the table that points at anything but
// a regular file (a device, a FIFO, a socket, a folder) ends the run before
// any file is opened: such a file would never end, block the run or refuse
// its reports; so does a name longer than its field, which cut would name
// another file.
#include "control/run.h"

#include "base/platform.h"
#include "base/status.h"
#include "records/files.h"
#include "records/runstate.h"
#include "textout/streams.h"
#include "textout/fatal.h"
#include "textout/freeread.h"
#include "textout/progress.h"

#include <cerrno>
#include <cstring>
#include <string>

FnamesRec FNAMES{};

namespace {

// "Names.dat" stays open on this stream for the whole run, so that no output
// can be opened over it.
constexpr int LUNNAM = 0;

// A record into a field of width bytes, cut at a character's edge.
void storefield(char* field, int width, std::string_view line) {
  line = whole_characters(line, static_cast<size_t>(width));
  int n = static_cast<int>(line.size()) < width ? static_cast<int>(line.size()) : width;
  std::memset(field, ' ', static_cast<size_t>(width));
  std::memcpy(field, line.data(), static_cast<size_t>(n));
}

// A file name of records 5 to 27 longer than its field (trailing blanks
// aside) ends the run with 40 before any file is opened: cut to the field,
// it would name another file, which the run would then write or read.
bool toolong(int rec, std::string_view line, int& status) {
  const size_t n = trim_right(line).size();
  if (n <= static_cast<size_t>(LNAME)) return false;
  std::string name = "NAME: ";
  name.append(line.substr(0, n));
  write_fatal_message(status, IRS_NAMES,
                      {"FILE Names.dat, LINE " + std::to_string(rec) +
                           ": A FILE NAME LONGER THAN " + std::to_string(LNAME) + " BYTES",
                       "RECORD " + std::to_string(rec) + " OF Names.dat", name,
                       "LENGTH: " + std::to_string(n) + " BYTES; CUT TO " + std::to_string(LNAME) +
                           " IT WOULD NAME ANOTHER FILE"});
  return true;
}

void readnames(int& status) {
  FNAMES.allread = 0;
  if (const char* kind = special_file_kind(NAMESDAT)) {
    write_fatal_message(status, IRS_NAMES,
                        {"FILE Names.dat IS NOT A REGULAR FILE", std::string("IT IS ") + kind});
    return;
  }
  int err = stream_open(LUNNAM, NAMESDAT, STR_READ);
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
    if (rec >= 5 && toolong(rec, line, status)) return;
    if (rec == 1) {
      line = without_byte_order_mark(line); // as some editors write one
      storefield(FNAMES.VERSN, 12, line);
    } else if (rec == 2)
      storefield(FNAMES.REC2, LNAME, line);
    else if (rec == 3)
      storefield(FNAMES.REC3, LNAME, line);
    else if (rec == 4)
      storefield(FNAMES.REC4, 12, line);
    storefield(FNAMES.NAMES[rec - 1], LNAME, line);
  }
  FNAMES.allread = 1;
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

std::string_view tablename(int rec) {
  return trim_right(std::string_view(FNAMES.NAMES[rec - 1], LNAME));
}

void reportfail(const OpenFail& failed, int& status) {
  if (failed.lun == 0) return;
  int rec = names_record(failed.lun);
  std::string name = "FILE: ";
  name.append(tablename(rec));
  std::string why = "REASON: ";
  if (failed.err == EEXIST)
    why.append("the file is named for another file of the run");
  else if (failed.err == STR_NOTREGULAR)
    why.append("NOT A REGULAR FILE");
  else
    why.append(std::strerror(failed.err));
  write_fatal_message(
      status, IRS_FILE,
      {"A FILE CANNOT BE OPENED", name, "RECORD " + std::to_string(rec) + " OF Names.dat", why});
}

// The first name of records 5 to 27 that exists and is not a regular file
// ends the run with 41 before any other file is opened or written; the
// message goes to the runtime file when that one is a file it can open.
bool specialname(int& status) {
  for (int rec = 5; rec <= NNAMES; ++rec) {
    const char* kind = special_file_kind(tablename(rec));
    if (kind == nullptr) continue;
    if (special_file_kind(tablename(names_record(LUNRUN))) == nullptr)
      stream_open_named(LUNRUN, STR_TEXT);
    std::string name = "FILE: ";
    name.append(tablename(rec));
    write_fatal_message(status, IRS_FILE,
                        {"A FILE OF THE RUN IS NOT A REGULAR FILE", name,
                         "RECORD " + std::to_string(rec) + " OF Names.dat",
                         std::string("REASON: NOT A REGULAR FILE, IT IS ") + kind});
    return true;
  }
  return false;
}

// An output or working record that names a file the run reads (or the
// progress file, which the host reads) would write over it: the run ends
// with 41 before any file is opened or written. The message goes to the
// runtime file unless its record names such a file too (then to standard
// error).
bool outputnamesinput(int& status) {
  int other = 0, rec = 6;
  while (rec <= NNAMES && !stream_record_names_input(rec, other))
    ++rec;
  if (rec > NNAMES) return false;
  int dummy = 0;
  const int runrec = names_record(LUNRUN);
  if (!stream_record_names_input(runrec, dummy) && special_file_kind(tablename(runrec)) == nullptr)
    stream_open_named(LUNRUN, STR_TEXT);
  std::string name = "FILE: ";
  name.append(tablename(rec));
  std::string why = "REASON: ";
  if (other == 0)
    why.append("IT IS Names.dat");
  else
    why.append("RECORD " + std::to_string(other) + " OF Names.dat NAMES THE SAME FILE, WHICH " +
               (other == names_record(LUNPRG) ? "THE HOST READS DURING THE RUN" : "THE RUN READS"));
  write_fatal_message(
      status, IRS_FILE,
      {"A FILE CANNOT BE OPENED", name, "RECORD " + std::to_string(rec) + " OF Names.dat", why});
  return true;
}

} // namespace

void RDNAMES(int& status) {
  ASTATE.METHOD = 2;
  ASTATE.IPAXES = 1;
  readnames(status);
  if (status != 0 || specialname(status) || outputnamesinput(status)) return;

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
