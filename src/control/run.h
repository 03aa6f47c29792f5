// The stages of a run and the services of the run control: the report
// headers, the time report lines and the end-of-run report. Every routine takes the status word by
// reference and returns at once when it is not 0.
#pragma once
#include <initializer_list>
#include "textout/layout.h"

#include "control/itarno_api.h"

void RUNMAIN(int& status);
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
