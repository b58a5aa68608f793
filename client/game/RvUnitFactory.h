#pragma once
// The class of each unit kind: the unit manager creates units only through this.

#include <cstdint>

class RvBaseUnit;
class RvUnitData;

// A new unit of the class of the kind (not yet counted), or null for a kind outside the kind
// table, a class that is not there, or a refused construction.
RvBaseUnit* CreateUnitOfKind(int iKind, int32_t iUnitId, RvUnitData* pkData);
