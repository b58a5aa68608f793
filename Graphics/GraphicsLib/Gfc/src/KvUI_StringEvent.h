#pragma once
// The click report of buttons, radio buttons and check boxes (UI event type 6): the control's address, its
// caption and a flag (a check box's state after the click). The poster fills the fields.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <gfc/GString.h>

#include <cstdint>

class KvUI_StringEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 6;

    KvUI_StringEvent() : KvUI_UIEvent(TYPE) {}

    GCD m_kGCD;
    GString m_kText;
    uint8_t m_ucFlag = 0;
};
