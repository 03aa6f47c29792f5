// Storage of the single-pile result records: PHRES and APRES of the result
// pass and EQSTIF of the equivalent-stiffness pass, written by the pile
// solvers, and EQSTOR, the springs read back from the equivalent-stiffness file.
#include "records/results.h"

PhresRec PHRES{};
ApresRec APRES{};
EqstifRec EQSTIF{};
EqstorRec EQSTOR{};
