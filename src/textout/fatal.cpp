// The fatal message block of the engine's own failures: what failed, where,
// and which value; written where the user will look for it.
#include "textout/fatal.h"

#include "base/platform.h"
#include "records/files.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <atomic>
#include <cstdio>
#include <string>

void FATALMSG(int& status, int code, std::initializer_list<std::string_view> lines) {
  if (status == 0) status = code;
  if (STRISOPEN(LUNRUN) && STRWFAIL() != LUNRUN) {
    if (STRLINEOPEN(LUNRUN)) STREOL(LUNRUN);
    LWRITE(LUNRUN, {"**** FATAL ERROR ****"});
    for (std::string_view l : lines)
      LWRITE(LUNRUN, {l});
    STRFLUSH(LUNRUN);
    return;
  }
  std::fputs(" **** FATAL ERROR ****\n", stderr);
  for (std::string_view l : lines) {
    std::string s(" ");
    s.append(l);
    s.push_back('\n');
    std::fputs(s.c_str(), stderr);
  }
}

int WFAILCHK(int& status) {
  int lun = STRWFAIL();
  if (lun == 0 || status != 0) return status;
  int r = NAMEREC(lun);
  std::string rec = "RECORD " + std::to_string(r) + " OF Names.dat";
  std::string name = "FILE: ";
  if (r > 0) name.append(TRIMR(std::string_view(FNAMES.NAMES[r - 1], LNAME)));
  FATALMSG(status, IRS_FILE, {"A FILE CANNOT BE WRITTEN", name, rec});
  return status;
}

void FATALPAR(int& status, int code, std::initializer_list<std::string_view> lines) {
  int zero = 0;
  std::atomic_ref<int>(status).compare_exchange_strong(zero, code, std::memory_order_relaxed);
  thread_local std::string block;
  block.assign(" **** FATAL ERROR ****\n");
  for (std::string_view l : lines) {
    block.push_back(' ');
    block.append(l);
    block.push_back('\n');
  }
  STRWRITE(LUNRUN, block);
}

std::string TZNUM(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6G", v);
  return b;
}
