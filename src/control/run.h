// The stages of a run and the services of the run control: the report
// headers, the time report lines and the end-of-run report. Every routine takes the status word by
// reference and returns at once when it is not 0.
#pragma once
#include <initializer_list>
#include "textout/layout.h"

#include "control/itarno_api.h"

void RUNMAIN(int& status);
// The stages of a run before its case loop, from a fresh start of the
// streams and clocks: the names, the input, its unit conversion, the load
// check and the echo (with the model it derives), each only while the
// status word is 0; status is set to 0 on entry. RUNMAIN runs them, then
// the case loop; the echo fuzz target runs them, then ENDRUN.
void run_input_stages(int& status);
void RDNAMES(int& status);
void RDINPUT(int& status);
void ENDRUN(int& status);
void EXECTIME();
void CASETIME(int kind);

// Report headers: the banner, the file-name block and the date stamp.
void write_report_headers();
void WRDATE();

// A time report line of the runtime file for t seconds with the thread count.
void write_time_lines(double t, int nthreads);
