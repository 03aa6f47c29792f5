// The entry point of the engine and the run driver. ITARNO(12) runs one whole
// analysis in the current directory and returns its status; RUNMAIN calls the
// stages of a run in order, each only while the status word is 0, and always
// ends with the end-of-run report. The stages before the case loop (names,
// input, unit conversion, load check, echo) are one routine of their own.
#include "control/run.h"

#include "base/folder_lock.h"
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
#include <unistd.h>

AstateRec ASTATE{};
RuntimRec RUNTIM{};

namespace {
// Every record is process-wide: a second run while one is in progress would
// share them all.
std::atomic<bool> running{false};

// Takes the run byte of the folder lock of the current directory for this
// run and returns the open lock file, which the end of the run closes. While
// another run (of another program, or of another open of the lock file)
// holds it, sets status 45 with a fatal block on standard error: the run
// does not start, and opens, writes and empties no file of "Names.dat",
// which names the files of that run. A folder where the lock file cannot be
// made or locked (no write permission, a file system without such locks)
// runs unlocked, as a run did before the lock existed: -1.
int hold_run_byte(int& status) {
  int err = 0;
  const int fd = open_folder_lock(FOLDER_LOCK_FILE, err);
  if (fd < 0) return -1;
  err = take_folder_lock(fd, FOLDER_RUN_BYTE, false);
  if (err == 0) return fd;
  ::close(fd);
  if (err == EAGAIN)
    write_fatal_message(status, IRS_BUSY,
                        {"ANOTHER ANALYSIS IS IN PROGRESS IN THIS FOLDER",
                         "FILE: tarno.lock, LOCKED BY THAT ANALYSIS",
                         "THIS RUN DID NOT START AND WROTE NO FILE; RUN IT AGAIN WHEN THAT ONE "
                         "HAS ENDED"});
  return -1;
}
} // namespace

extern "C" __attribute__((visibility("default"))) int ITARNO(int code) {
  if (code != 12) return 1;
  bool expected = false;
  if (!running.compare_exchange_strong(expected, true)) return IRS_BUSY;
  int status = 0;
  const int lock = hold_run_byte(status);
  if (status == 0) RUNMAIN(status);
  if (lock >= 0) ::close(lock);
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
