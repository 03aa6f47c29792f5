// Storage of the derived model records: the property and section tables,
// the soil profile and the node table. Constant-initialised statics, zero
// before the first run; the stages that build them clear them first.
#include "records/nodes.h"
#include "records/proptab.h"
#include "records/soil.h"

ProptabRec PROPTAB{};
PsectRec PSECT{};
SoillayRec SOILLAY{};
SoilcrvRec SOILCRV{};
NodtabRec NODTAB{};
