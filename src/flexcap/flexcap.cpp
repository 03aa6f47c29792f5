// The flexible-cap entry of the run and "gslab.dat" (see flexcap.h).
#include "flexcap/flexcap.h"

#include "base/convert.h"
#include "base/platform.h"
#include "flexcap/capmodel.h"
#include "flexcap/slaban.h"
#include "flexcap/slabexp.h"
#include "flexcap/slabpil.h"
#include "flexcap/slabrec.h"
#include "records/files.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/casestat.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t GSLABWIDTH = 75;
// The equilibrium check's tolerance in units of the slab's convergence
// tolerance TOLER (1E-04; see check_equilibrium): a step converges when
// its last Newton increment is within TOLER of the step's displacement,
// which leaves an out-of-balance of the order of TOLER times the load;
// sound analyses balance far better (1E-10 to 1E-06 of the load), so ten
// times TOLER, 0.1 % of the load, keeps three orders of margin and still
// flags any state that misses a visible share of it.
constexpr double EQFACTOR = 10.0;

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

// The share of the load the analysis reached, when short of the full load
// (the stepping gave up below DTMIN, or DTINC > 1 made no step): the rigid
// cap's warning with the percentage in the results and summary files; in
// the runtime file the line that ended the stepping and the same warning.
// No status: the results of the converged steps stand.
void report_load_reached() {
  const SlabCtl& c = SLABCTL;
  if (!slab_load_short(c.reached)) return;
  const double pct = 100.0 * c.reached;
  for (int lun : {LUNRES, LUNSUM})
    write_partial_load_warning(lun, pct);
  if (stream_line_open(LUNRUN)) stream_end_line(LUNRUN);
  if (c.ending == SLAB_ABANDONED)
    write_formatted(LUNRUN, "(/,5X,'error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED')");
  else if (c.ending == SLAB_NOTSTARTED)
    write_formatted(LUNRUN,
                    "(/,5X,'NO LOAD STEP: THE FIRST LOAD INCREMENT DTINC =',F10.4,"
                    "' GOES BEYOND THE FULL LOAD')",
                    {c.DT});
  write_partial_load_warning(LUNRUN, pct);
  stream_flush(LUNRUN);
}

// The equilibrium of the cap after the analysis: the resultant at the cap
// origin of the pile forces on the cap (SLABPIL) must balance the case's
// load P times the factor reached. Forces are compared as they stand,
// moments divided by the half diagonal of the cap's plan (the lever arm of
// the farthest corner), so that one number measures the worst component.
// The tolerance is EQFACTOR x TOLER (the slab's convergence tolerance on the
// displacement increment) x the largest component, so measured, of the load
// and of the piles' resultant. Beyond it, a warning with both sets of
// figures goes to the results and runtime files.
void check_equilibrium(const double* P) {
  const SlabCtl& c = SLABCTL;
  if (!c.pilepass) return;
  const double half = 0.5 * std::hypot(PILECAP.CAPLY, PILECAP.CAPWZ0);
  double applied[7], carried[7], diff[7];
  double scale = 0.0, worst = 0.0;
  for (int k = 1; k <= 6; ++k) {
    applied[k] = c.reached * P[k];
    carried[k] = -c.atorigin[k];
    diff[k] = applied[k] - carried[k];
    const double arm = k <= 3 ? 1.0 : half;
    scale = std::max({scale, std::fabs(applied[k]) / arm, std::fabs(carried[k]) / arm});
    worst = std::max(worst, std::fabs(diff[k]) / arm);
  }
  const double tol = EQFACTOR * c.TOLER * scale;
  if (worst <= tol) return;
  const char *len, *frc;
  slab_unit_names(len, frc);
  if (stream_line_open(LUNRUN)) stream_end_line(LUNRUN);
  for (int lun : {LUNRES, LUNRUN}) {
    write_formatted(lun, "(/,5X,'** WARNING **  ','  THE PILE FORCES DO NOT BALANCE THE LOAD "
                         "ON THE FLEXIBLE CAP')");
    write_formatted(lun,
                    "(5X,15X,'  RESULTANTS AT THE CAP ORIGIN, GLOBAL AXES, FORCE ',A,"
                    "', MOMENT ',A,'-',A)",
                    {frc, frc, len});
    write_formatted(lun, "(5X,22X,6A13)",
                    {"FORCE X", "FORCE Y", "FORCE Z", "MOMENT X", "MOMENT Y", "MOMENT Z"});
    write_formatted(
        lun, "(5X,'LOAD x FACTOR',F9.4,1P,6E13.5)",
        {c.reached, applied[1], applied[2], applied[3], applied[4], applied[5], applied[6]});
    write_formatted(lun, "(5X,'CARRIED BY THE PILES  ',1P,6E13.5)",
                    {carried[1], carried[2], carried[3], carried[4], carried[5], carried[6]});
    write_formatted(lun, "(5X,'DIFFERENCE            ',1P,6E13.5)",
                    {diff[1], diff[2], diff[3], diff[4], diff[5], diff[6]});
    write_formatted(lun,
                    "(5X,'LARGEST DIFFERENCE',1PE11.3,' ',A,', TOLERANCE',E11.3,' ',A,"
                    "' (A MOMENT DIVIDED BY THE HALF DIAGONAL OF THE CAP,',E11.3,' ',A,')',/)",
                    {worst, frc, tol, frc, half, len});
  }
  stream_flush(LUNRUN);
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
  for (int k = 0; k <= 6; ++k)
    SLABCASE.P[k] = k >= 1 ? P[k] : 0.0;
  SLABCASE.torsion = TORSONLY(P + 1);
  ASTATE.IWARN = 0;
  SLABAN(status);
  if (status != 0) return;
  report_load_reached();
  check_equilibrium(P);
}
