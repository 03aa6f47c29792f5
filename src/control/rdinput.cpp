// RDINPUT: writes the opening block of the reports and reads the input data
// file into the input records, in one pass from its first line to the end of
// its last section. The section readers live in rdinput_*.cpp; this file
// holds the order of the work and the records that the reader fills.
//
// A fault of the file (it ends early, a value cannot be read or used, a
// count exceeds its capacity) stores status 42, 43 or 44 with a message
// block naming line, record, section and field; nothing is stored beyond a
// capacity.
#include "control/run.h"

#include "control/rdfields.h"
#include "control/rdinput_sections.h"
#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"
#include "records/runctl.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/fatal.h"

#include <cstring>
#include <string>

// The input records (records/input.h, loads.h, optional.h).
TitleRec TITLE{};
ConstRec CONST{};
OptionsRec OPTIONS{};
PilecapRec PILECAP{};
LoadcaseRec LOADCASE{};
LoadcombRec LOADCOMB{};
DlsetsRec DLSETS{};
ArrangeRec ARRANGE{};
PilepropRec PILEPROP{};
XsectRec XSECT{};
LayersRec LAYERS{};
PyreqRec PYREQ{};
PyuserRec PYUSER{};
LsgenRec LSGEN{};
TrgenRec TRGEN{};
LsuserRec LSUSER{};
TruserRec TRUSER{};
McuserRec MCUSER{};
McsectRec MCSECT{};
RfltabRec RFLTAB{};
SmvdatRec SMVDAT{};
CrvoptRec CRVOPT{};
// Records of later stages whose first fields the input stage writes.
PiledatRec PILEDAT{};
RunctlRec RUNCTL{};
PycurvRec PYCURV{};

namespace {

// The values that every run sets before the title is read.
void startvalues() {
  CONST.PI = 3.1415901184082031; // 3.14159 as a float
  CONST.EPS14 = 1e-14;
  CONST.EPS6 = 1e-6;
  CONST.EPS5 = 1e-5;
  std::memcpy(TITLE.ENDMRK, "END ", 4);
  for (int p = 1; p <= MXPSLT; ++p) {
    PILEDAT.RFP1[p] = 1.0;
    PILEDAT.RFY1[p] = 1.0;
    PILEDAT.RFP2[p] = 1.0;
    PILEDAT.RFY2[p] = 1.0;
    PILEDAT.RFP0[p] = 1.0;
    PILEDAT.RFY0[p] = 1.0;
  }
  RUNCTL.IFSTIF = 1;
}

void rdtitle(int& status) {
  read_line_field(status, TITLE.TITLE1, LTITLE, "TITLE1");
  read_line_field(status, TITLE.TITLE2, LTITLE, "TITLE2");
  if (status != 0) return;
  write_formatted(LUNRUN, "(/12X,A80//)", {std::string_view(TITLE.TITLE1, LTITLE)});
  write_formatted(LUNRUN, "(5X,'READING * TITLE AND VERSION')");
}

} // namespace

void RDINPUT(int& status) {
  if (status != 0) return;
  write_report_headers();
  // A report that cannot be written ends the run before the input is read.
  stream_flush_all();
  if (check_write_failure(status) != 0) return;
  startvalues();
  start_input_reading();
  rdtitle(status);
  read_control_options(status);
  read_pile_cap(status);
  read_load_cases(status);
  read_load_combinations(status);
  read_distributed_load_sets(status);
  read_arrangement(status);
  read_pile_properties(status);
  read_cross_sections(status);
  read_soil_layers(status);
  refuse_cycles_below_one(status);
  read_optional_sections(status);
  stream_flush(LUNRUN);
  if (status != 0) return;
  // The file was read as its analysis type says; a type other than 2 or 3
  // left the arrangement unread, so no later stage can use this input.
  if (OPTIONS.NDIM != 2 && OPTIONS.NDIM != 3)
    refuse_read_value(status, "SECTION 1: THE ANALYSIS TYPE NDIM MUST BE 2 OR 3",
                      std::to_string(OPTIONS.NDIM));
}
