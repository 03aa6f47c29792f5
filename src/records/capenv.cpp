// Storage of the envelope records of the pile cap (CAPENV) and of their
// controls (ENVCTL), written by the result passes and the case loop.
#include "records/capenv.h"
#include "records/envctl.h"

CapenvRec CAPENV{};
EnvctlRec ENVCTL{};
