// RDINPUT: writes the opening block of the reports and reads the input data
// file into the input records.
#include "control/run.h"

void RDINPUT(int& status) {
  if (status != 0) return;
  WRHEADS();
}
