// Storage of the moment-curvature table.
#include "records/mctab.h"

MctabRec MCTAB{};
