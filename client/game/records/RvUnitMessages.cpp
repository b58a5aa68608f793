/*
 * Allocates the unit data of the appearance messages with a mask fixed at construction; a message
 * and its copies then refer to the same data, so what is filled in through one shows through the
 * others.
 */
#include "client/game/records/RvUnitMessages.h"

RvUnitPopMessage::RvUnitPopMessage(uint32_t uiCode, uint32_t uiMask)
    : RvTaskMessage(uiCode), m_spUnitData(new RvUnitData(uiMask))
{
}

// A copy shares the unit data: the blocks are never copied.
RvUnitPopMessage::RvUnitPopMessage(const RvUnitPopMessage& kOther) = default;

RvUnitPopMessage::~RvUnitPopMessage() = default;

void RvUnitPopMessage::SetPlacement(float fX, float fY, float fDirection)
{
    m_fX = fX;
    m_fY = fY;
    m_fDirection = fDirection;
}

RvTaskMessage231::RvTaskMessage231() : RvTaskMessage(CODE), m_spUnitData(new RvUnitData(RV_MASK_DEVIL_LIST))
{
}

RvTaskMessage231::RvTaskMessage231(const RvTaskMessage231& kOther) = default;

RvTaskMessage231::~RvTaskMessage231() = default;
