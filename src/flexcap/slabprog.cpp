// The progress message of the flexible-cap analysis (see slabprog.h).
#include "flexcap/slabprog.h"

#include "flexcap/slabrec.h"
#include "records/loads.h"
#include "records/runstate.h"
#include "textout/progress.h"

void slab_progress() {
  const bool comb = LOADCOMB.ICB > 0;
  const SlabCtl& c = SLABCTL;
  // comb selects both the caption and the total after the slash, NCOMB or NLC; the number before
  // the slash is LOADCASE.ILC in either case.
  write_progress_layout(
      "(A,I3,'/',I3,' (',I2,'/',I2,' proc.)',/,' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5,/)",
      {comb ? "- ANALYSIS FOR LOAD COMB " : "- ANALYSIS FOR LOAD CASE ", LOADCASE.ILC,
       comb ? LOADCOMB.NCOMB : LOADCASE.NLC, RUNTIM.NTHUSE, RUNTIM.NPROC, c.ISTEP, c.TCUR,
       c.ITER + 1});
}
