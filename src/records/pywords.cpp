// Storage of the per-pile words of the p-y generation.
#include "records/pywords.h"

PywordsRec PYWORDS{};
