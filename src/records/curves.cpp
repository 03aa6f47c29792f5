// Storage of the axial and torsional curve tables. Constant-initialised
// statics, zero before the first run; the input echo clears them at the start
// of its curve step in every run.
#include "records/curves.h"

LscurvRec LSCURV{};
TrcurvRec TRCURV{};
LsmoveRec LSMOVE{};
