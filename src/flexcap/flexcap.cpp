// The flexible-cap entry of the run and "gslab.dat" (see flexcap.h).
#include "flexcap/flexcap.h"

#include "base/platform.h"
#include "flexcap/capmodel.h"
#include "flexcap/slaban.h"
#include "flexcap/slabexp.h"
#include "records/files.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <cmath>

namespace {

constexpr std::size_t GSLABWIDTH = 75;

std::string names_record_text(int rec) {
  return std::string(trim_right(std::string_view(FNAMES.NAMES[rec - 1], LNAME)));
}

// The record of "gslab.dat": a short name padded to 75 characters.
std::string padded(std::string name) {
  if (name.size() < GSLABWIDTH) name.resize(GSLABWIDTH, ' ');
  return name;
}

void headings() {
  for (int lun : {LUNRES, LUNSUM}) {
    write_formatted(lun, "(///,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
    write_formatted(lun, "(///,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
  }
}

// Every pile head lies on the cap's mesh: model x = global Z within the
// width, model y = global Y within the length (a rounding's worth of slack).
bool heads_on_cap(int& status) {
  const PilecapRec& c = PILECAP;
  const PiledatRec& d = PILEDAT;
  const double w = c.CAPWZ0, l = c.CAPLY;
  const double slack = 1e-10 * std::max(w, l);
  for (int i = 1; i <= d.NPILE; ++i) {
    const double z = d.CORZ[i] + c.SLBY0, y = d.CORY[i] - c.SLBX0;
    if (std::fabs(z) <= w / 2.0 + slack && std::fabs(y) <= l / 2.0 + slack) continue;
    write_fatal_message(
        status, IRS_SLAB,
        {"FLEXIBLE PILE CAP: THE HEAD OF PILE " + std::to_string(i) + " LIES OUTSIDE THE CAP",
         "HEAD Y = " + fatal_number(d.CORY[i]) + ", Z = " + fatal_number(d.CORZ[i]),
         "CAP Y FROM " + fatal_number(c.SLBX0 - l / 2.0) + " TO " +
             fatal_number(c.SLBX0 + l / 2.0) + ", Z FROM " + fatal_number(-c.SLBY0 - w / 2.0) +
             " TO " + fatal_number(-c.SLBY0 + w / 2.0)});
    return false;
  }
  return true;
}

} // namespace

std::string flexcap_file_name(const char* suffix) {
  return names_record_text(5) + suffix;
}

void GSLABWR(std::string& name5, std::string& name9, std::string_view model, int& status) {
  name5 = names_record_text(5);
  name9 = names_record_text(9);
  const std::string lines[5] = {name9, model.empty() ? name5 : std::string(model),
                                names_record_text(6), names_record_text(7), names_record_text(8)};
  if (const int err = stream_open_regular(LUNGSL, "gslab.dat", STR_TEXT); err != 0) {
    write_fatal_message(status, IRS_FILE,
                        {"A FILE CANNOT BE OPENED", "FILE: gslab.dat",
                         "REASON: " + open_failure_reason(err, "gslab.dat")});
    return;
  }
  for (const std::string& l : lines)
    write_formatted(LUNGSL, "(A)", {padded(l)});
  stream_close(LUNGSL);
  if (stream_failed_write() == LUNGSL)
    write_fatal_message(status, IRS_FILE, {"A FILE CANNOT BE WRITTEN", "FILE: gslab.dat"});
}

void FLEXCAP(const double* P, int& status) {
  if (OPTIONS.ISLAB == 2) {
    SLABEXP(P, status);
    return;
  }
  write_list_directed(LUNPLT, {RUNCTL.IFSTIF});
  write_list_directed(LUNPLT, {PILEDAT.NPILE, 1, OPTIONS.IUNITS});
  headings();
  if (!heads_on_cap(status)) return;
  const std::string model = flexcap_file_name(SLABMODEL);
  if (model.size() > LNAME) {
    // "gslab.dat" carries names of up to 256 characters.
    write_fatal_message(
        status, IRS_FILE,
        {"THE NAME OF THE CAP MODEL FILE IS LONGER THAN 256 CHARACTERS", "FILE: " + model});
    return;
  }
  write_cap_model(model, P, status);
  if (status != 0) return;
  std::string name5, name9;
  GSLABWR(name5, name9, model, status);
  if (status != 0) return;
  ASTATE.IWARN = 0;
  SLABAN(status);
}
