// Storage of the p-y generation's state words.
#include "records/pystate.h"

PystateRec PYSTATE{};
