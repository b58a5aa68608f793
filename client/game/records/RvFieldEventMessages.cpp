#include "client/game/records/RvFieldEventMessages.h"

RvTaskMessage777::RvTaskMessage777() : RvTaskMessage(CODE), m_spUnitData(new RvUnitData(RV_MASK_FIELD_OBJECT))
{
}

// A copy shares the unit data.
RvTaskMessage777::RvTaskMessage777(const RvTaskMessage777& kOther) = default;

RvTaskMessage777::~RvTaskMessage777() = default;
