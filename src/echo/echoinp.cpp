// ECHOINP: the steps of the input echo and pre-analysis, in their order.
// Each step is one call followed by the status test.
#include "echo/echo.h"
#include "echo/echo_curves.h"
#include "echo/echo_factors.h"
#include "echo/echo_loads.h"
#include "echo/echo_mcurv.h"
#include "echo/echo_pyuser.h"
#include "echo/echo_soil.h"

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
  echo_reduction_factors(status); // 15 TABLE J1, J2 and K; group reduction factors
}
