// Storage of the envelope records of the pile cap and of their controls.
#include "records/capenv.h"
#include "records/envctl.h"

CapenvRec CAPENV{};
EnvctlRec ENVCTL{};
