// The entry point of the engine and the run driver. ITARNO(12) runs one whole
// analysis in the current directory and returns its status; RUNMAIN calls the
// stages of a run in order, each only while the status word is 0, and always
// ends with the end-of-run report. The stages before the case loop (names,
// input, unit conversion, load check, echo) are one routine of their own.
#include "control/run.h"

#include "base/loadtab.h"
#include "base/platform.h"
#include "control/runcases.h"
#include "base/status.h"
#include "control/unitconv.h"
#include "echo/echo.h"
#include "records/input.h"
#include "records/runstate.h"
#include "textout/streams.h"
#include "textout/fatal.h"
#include "control/loadchk.h"

#include <atomic>
#include <omp.h>

AstateRec ASTATE{};
RuntimRec RUNTIM{};

namespace {
// Every record is process-wide: a second run while one is in progress would
// share them all.
std::atomic<bool> running{false};
} // namespace

extern "C" __attribute__((visibility("default"))) int ITARNO(int code) {
  if (code != 12) return 1;
  bool expected = false;
  if (!running.compare_exchange_strong(expected, true)) return IRS_BUSY;
  int status = 0;
  RUNMAIN(status);
  running.store(false);
  return status;
}

void RUNMAIN(int& status) {
  run_input_stages(status);
  if (status == 0) {
    // The case loop gets the p-y print request; the analysis sees 0.
    int ipyprt = OPTIONS.IPYPRT;
    OPTIONS.IPYPRT = 0;
    ASTATE.KFLAG = 0;
    RUNCASES(ipyprt, status);
  }

  RUNTIM.TRUN = wall_time() - RUNTIM.TRUN;
  ENDRUN(status);
}

void run_input_stages(int& status) {
  status = 0;
  stream_start_run();
  RUNTIM.TCASE = wall_time();
  RUNTIM.TRUN = wall_time();
  RUNTIM.TDONE = 0.0;
  RUNTIM.TPAR = 0.0;
  RUNTIM.TSER = 0.0;
  RUNTIM.TPRT = 0.0;

  RDNAMES(status);
  if (check_write_failure(status) == 0) RDINPUT(status);
  RUNTIM.NPROC = omp_get_max_threads();
  RUNTIM.NTHUSE = 1;
  RUNTIM.NTHMAX = 1;
  check_write_failure(status);
  if (status == 0) UNITCONV();
  check_load_input(status);
  if (status == 0) ECHOINP(status);
}
