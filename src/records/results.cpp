// Storage of the single-pile result records.
#include "records/results.h"

PhresRec PHRES{};
ApresRec APRES{};
EqstifRec EQSTIF{};
EqstorRec EQSTOR{};
