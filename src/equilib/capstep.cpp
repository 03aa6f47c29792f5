// The stepping guards of the cap solvers (see capstep.h).
#include "equilib/capstep.h"

bool CAPDTOK(double dtinc) {
  return dtinc > 0.0;
}

bool CAPGIVUP(double dtcur, double tcur, double conv, double dtmin) {
  return dtcur < dtmin || !(dtcur > 0.0) || !(tcur - dtcur > conv) || tcur - dtcur == tcur;
}

bool CAPSTALL(double tcur, double conv) {
  return !(tcur > conv);
}
