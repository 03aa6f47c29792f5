// RUNCTL, the control values of the running load case or combination,
// copied by the case loop before each case. The input stage writes IFSTIF
// (1 before any case runs); the case loop completes the record.
#pragma once

struct RunctlRec {
  int IFSTIF; // foundation-stiffness mode of the running case
};

extern RunctlRec RUNCTL;
