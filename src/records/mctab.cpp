// Storage of the moment-curvature table (MCTAB), built by the input echo and
// read by the nonlinear bending stiffness of the pile solvers.
#include "records/mctab.h"

MctabRec MCTAB{};
