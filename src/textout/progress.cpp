// The progress and stop protocols that the case loop and the cap solvers
// repeat: the progress file holds only the latest message; the stop file is
// read, never written, and the integer 1 in it asks the run to stop.
#include "textout/progress.h"

#include "textout/freeread.h"
#include "textout/layout.h"
#include "textout/streams.h"

void PROGMSG(std::initializer_list<FItem> items) {
  if (STROPENN(LUNPRG, STR_TEXT) != 0) return;
  LWRITE(LUNPRG, items);
  STRCLOSE(LUNPRG);
}

int STOPCHK() {
  if (STROPENN(LUNSTP, STR_TEXT) != 0) return 0;
  // One free-format integer; an empty or unreadable file counts as 0.
  FreeRd fr{};
  FRSTART(fr, LUNSTP);
  int flag = 0;
  if (FRINT(fr, flag) != 0) flag = 0;
  STRCLOSE(LUNSTP);
  return flag == 1 ? 1 : 0;
}
