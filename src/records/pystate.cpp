// Storage of the p-y generation's state words (PYSTATE), kept over a run by
// the p-y criteria and cleared at its start.
#include "records/pystate.h"

PystateRec PYSTATE{};
