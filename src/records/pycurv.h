// PYCURV, the working table of user p-y curves built by the echo from the
// user p-y sets. The unit conversion stores its set count; the echo stage
// completes the record.
#pragma once

struct PycurvRec {
  int NPYCS; // number of user p-y sets
};

extern PycurvRec PYCURV;
