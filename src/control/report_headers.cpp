// The opening block of every report: the banner with the version text of
// "Names.dat", the names of the input and output files, and the date stamp
// that all five reports share.
#include "control/run.h"

#include "base/platform.h"
#include "records/files.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <string>

namespace {

// Builds the opening text of the reports from the records in FNAMES, which must be filled first.
// The results, comparison and echo streams get the banner and the file block, the summary only the
// banner, and the runtime file a single version line. One date stamp then goes to all five, below
// what each already holds.
constexpr const char* BANNER_TITLE1 = "ANALYSIS OF A GROUP OF PILES JOINED BY A CAP";
constexpr const char* BANNER_TITLE2 = "UNDER AXIAL AND LATERAL LOADING";

std::string_view version() {
  // The explicit length of 12 matches the A12 fields and needs no terminator.
  return std::string_view(FNAMES.VERSN, 12);
}

// rec counts from 1, so record 5 is NAMES[4]; the blanks that pad the fixed-width field are cut.
std::string_view name(int rec) {
  return trim_right(std::string_view(FNAMES.NAMES[rec - 1], LNAME));
}

void banner(int lun) {
  write_formatted(lun, "(5X,73('=')/)");
  write_formatted(lun, "(20X,'  TARNO for Windows, Version ',A12/)", {version()});
  write_formatted(lun, "(20X,A/20X,A/)", {BANNER_TITLE1, BANNER_TITLE2});
  write_formatted(lun, "(5X,73('=')//)");
}

// Prints name and extension only, since fileblock gives the directory once.
void nameline(int lun, std::string_view label, int rec) {
  PathParts p = split_path(name(rec));
  std::string file(p.name);
  file.append(p.ext);
  write_formatted(lun, "(5X,A,A)", {label, std::string_view(file)});
}

void fileblock(int lun) {
  // The path shown is that of record 5, the input data file, alone.
  PathParts p = split_path(name(5));
  std::string path(p.drive);
  path.append(p.dir);
  write_formatted(lun, "(5X,A,A)", {"Path to file locations      : ", std::string_view(path)});
  nameline(lun, "Name of input data file     : ", 5);
  nameline(lun, "Name of output echo file    : ", 6);
  nameline(lun, "Name of output results file : ", 7);
  nameline(lun, "Name of output summary file : ", 8);
  nameline(lun, "Name of plot output file    : ", 9);
  nameline(lun, "Name of runtime file        : ", 10);
  write_formatted(lun, "(/)");
}

constexpr const char* MONTHS[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

} // namespace

void write_report_headers() {
  banner(LUNSUM);
  write_formatted(LUNRUN, "(/10X,'  TARNO for Windows, Version ',A12/)", {version()});
  stream_flush(LUNRUN);
  for (int lun : {LUNRES, LUNCMP, LUNECH}) {
    banner(lun);
    fileblock(lun);
  }
  WRDATE();
  write_list_directed(LUNCMP, {});
}

void WRDATE() {
  DateTime dt{};
  local_date_time(dt);
  // Month 3 gives index 2, "March"; a value outside 1 to 12 falls back to index 0, which keeps the
  // lookup within MONTHS.
  int m = dt.month >= 1 && dt.month <= 12 ? dt.month - 1 : 0;
  std::string stamp;
  format_layout(stamp, "(5X,73('-')/26X,'Time and Date of Analysis'/5X,73('-')/)", {});
  format_layout(stamp, "(15X,'Date:  ',A,1X,I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
                {MONTHS[m], dt.day, dt.year, dt.hour, dt.minute, dt.second});
  // The clock was read once, so all five streams carry the same second.
  for (int lun : {LUNRUN, LUNCMP, LUNRES, LUNSUM, LUNECH})
    stream_write(lun, stamp);
}
