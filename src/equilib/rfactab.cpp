// The reduction-factor table of the cap solvers' result passes (see
// rfactab.h). The factors are printed as the solve left them: the 3-D
// solver's last iteration, or the input echo's in two dimensions.
#include "equilib/rfactab.h"

#include "records/input.h"
#include "records/piledat.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <string>

void write_reduction_table(int ndim) {
  const bool three = ndim == 3;
  const bool given = OPTIONS.IRFOPT == 3 || OPTIONS.IRFOPT == 4;
  std::string f = "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'GROUPS";
  f += three ? ", COMBINED Y AND Z DIRECTIONS',/,7X," : "',/,7X,";
  f += given ? "'USING A PREDEFINED MOVEMENT',7X,'                                 ',/,7X,"
             : "'ESTIMATED USING MOVEMENT IN',1X,'THE DIRECTION OF PILE CAP DISPLACEMENTS',/,"
               "7X,'                                 ',/,7X,";
  f += "'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";
  write_formatted(LUNRES, f);
  write_formatted(LUNSUM, f);
  write_formatted(LUNCMP, "(7X,'*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*')");
  const PiledatRec& d = PILEDAT;
  const int n = std::clamp(d.NPILE, 0, MXPILE);
  for (int i = 1; i <= n; ++i) {
    for (int lun : {LUNRES, LUNSUM}) {
      OUTBLANK(lun, 12);
      OUTINT(lun, 5, i);
      OUTBLANK(lun, 5);
      OUTREAL(lun, 12, 4, d.RFP1[i]);
      OUTBLANK(lun, 1);
      OUTREAL(lun, 12, 4, d.RFY1[i]);
      OUTEOL(lun);
    }
    OUTINT(LUNCMP, three ? 10 : 4, i);
    OUTBLANK(LUNCMP, 4);
    OUTREAL(LUNCMP, 18, 8, d.RFP1[i]);
    OUTBLANK(LUNCMP, 4);
    OUTREAL(LUNCMP, 18, 8, d.RFY1[i]);
    OUTEOL(LUNCMP);
  }
}
