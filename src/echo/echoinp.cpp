// ECHOINP: the steps of the input echo and pre-analysis, in their order.
// Each step is one call followed by the status test; a step that is not
// built yet keeps its numbered slot here so that the order never changes.
#include "echo/echo.h"
#include "echo/echo_curves.h"
#include "echo/echo_loads.h"
#include "echo/echo_mcurv.h"
#include "echo/echo_pyuser.h"
#include "echo/echo_soil.h"

#include "base/status.h"
#include "records/input.h"
#include "textout/fatal.h"

#include <string>

namespace {

// The reduction factors along depth, the soil movement and the group
// reduction factors are echoed (and the latter computed) by the last step,
// which this version does not have: an input that needs it is refused
// rather than analysed without it. A two-dimensional run uses the group
// factors for any non-zero option; a three-dimensional one is refused for
// every positive option (a negative one means none there).
void refuselast(int& status) {
  if (status != 0) return;
  const OptionsRec& o = OPTIONS;
  const bool rfopt = o.NDIM == 2 ? o.IRFOPT != 0 : o.IRFOPT > 0;
  const char* what = nullptr;
  int value = 0;
  if (rfopt) {
    what = "OPTION IRFOPT (GROUP REDUCTION FACTORS)";
    value = o.IRFOPT;
  } else if (o.IRFDEP == 1) {
    what = "OPTION IRFDEP (REDUCTION FACTORS ALONG DEPTH)";
    value = o.IRFDEP;
  } else if (o.ISMOVE == 1) {
    what = "OPTION ISMOVE (SOIL MOVEMENT)";
    value = o.ISMOVE;
  }
  if (what == nullptr) return;
  write_fatal_message(status, IRS_NOTBUILT,
                      {"SECTION 1, CONTROL OPTIONS: AN OPTION THIS VERSION CANNOT ANALYSE YET",
                       std::string("FIELD: ") + what, "VALUE: " + std::to_string(value),
                       "ALLOWED: 0 (REDUCTION FACTORS AND SOIL MOVEMENT ARE NOT AVAILABLE)"});
}

} // namespace

void ECHOINP(int& status) {
  if (status != 0) return;
  echo_heading(status); // 1  opening lines, banner, title line
  if (status != 0) return;
  echo_options(status); // 2  options block
  if (status != 0) return;
  echo_pile_cap(status); // 3  TABLE B, pile cap; cap-width adjustment
  if (status != 0) return;
  echo_load_tables(status); // 4  TABLE C, loads and control parameters; RUNCTL, default levels
  if (status != 0) return;
  echo_arrangement(status); // 5  TABLE D, arrangement; PILEDAT and the cap slot
  if (status != 0) return;
  echo_pile_properties(status); // 6  PROPTAB, section limits of PSECT; TABLE E
  if (status != 0) return;
  number_moment_curvature_sets(status); // 7  moment-curvature set numbers; moduli in PSECT
  if (status != 0) return;
  echo_cross_sections(status); // 8  "* PILE CROSS SECTIONS *"
  if (status != 0) return;
  echo_section_properties(status); // 9  cross-section property tables; section values of PSECT
  if (status != 0) return;
  build_soil_model(status); // 10 SOILLAY and SOILCRV from the soil layers
  if (status != 0) return;
  echo_soil_table(status); // 11 TABLE F, soil data
  if (status != 0) return;
  check_user_py_curves(status); // 12 p-y print requests; TABLE G, input p-y curves, PYCURV
  if (status != 0) return;
  echo_axial_torsional_curves(status); // 13 TABLE H and I, LSCURV and TRCURV; generated curves
  if (status != 0) return;
  echo_moment_curvature(status); // 14 TABLE J, moment-curvature sets; MCTAB
  if (status != 0) return;
  // 15 TABLE J1, J2 and K: not built yet; the options that need it are refused.
  refuselast(status);
}
