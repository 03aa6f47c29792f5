// The working state of a cap solve: the point of definition that the case
// loop hands both cap solvers (see capwork.h).
#include "equilib/capwork.h"

#include "records/loads.h"

void take_point(CapWork& w, int kind, const double* PL, const double* GD, const double* LOC,
                const int* FLAG) {
  const int ilc = LOADCASE.ILC;
  w.pd = kind == 0 && ilc >= 1 && ilc <= MXLC && LOADCASE.LCKIND[ilc] > 0;
  w.PL = PL;
  w.GD = GD;
  w.LOC = LOC;
  w.FLAG = FLAG;
}
