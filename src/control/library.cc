// The engine as a shared library: the whole engine archive linked in, with
// only ITARNO exported (exports.map). This unit pins the entry point so that
// the library cannot be linked without it.
#include "control/itarno_api.h"

extern "C" __attribute__((visibility("default"), used)) int (*const TARNO_ENTRY)(int) = &ITARNO;
