// Step 12 of ECHOINP: the p-y print requests, the user p-y curves (TABLE G)
// and the working table PYCURV that the user-curve springs read.
#pragma once

// Clears the words the p-y generation keeps over a run (clear_py_state); writes the
// block of requested p-y printouts when the print option IPYPRT is 1; copies
// the user p-y sets of the input into PYCURV when IPYUSR is 1 (NPYCS 0
// otherwise) and prints TABLE G when a set exists. Then checks what the p-y
// springs will index: fails with 44 for a user curve without points, for a
// pile attached to a user set (or reaching a soil-code-5 layer) whose set
// is not one of the NPYCS sets or has no curve, and with 43 for a
// y-multiplier of the arrangement that is not positive.
void check_user_py_curves(int& status);
