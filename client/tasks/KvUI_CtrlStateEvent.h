#pragma once
// The control-state UI event (type 16) the interface tasks post to show, hide, enable or disable a control:
// its address starts at the defaults and the tasks name the window, the kind and the index. The payload's
// setters set each field's flag, and the UI applies only the flagged fields.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <cstdint>

class KvUI_CtrlStateData : public KvUI_ControlEventData
{
public:
    KvUI_CtrlStateData() { m_uiFlags = 0; }
    void SetVisible(bool bVisible)
    {
        m_ucVisible = bVisible ? 1 : 0;
        m_uiFlags |= FLAG_VISIBLE;
    }
    void SetEnabled(bool bEnabled)
    {
        m_ucEnabled = bEnabled ? 1 : 0;
        m_uiFlags |= FLAG_ENABLED;
    }
};

class KvUI_CtrlStateEvent : public KvUI_ControlEvent
{
public:
    static constexpr int32_t TYPE = 16;
    // Owns the payload (null allowed).
    explicit KvUI_CtrlStateEvent(KvUI_CtrlStateData* pkData) : KvUI_ControlEvent(TYPE, GCD(), pkData) {}
};
