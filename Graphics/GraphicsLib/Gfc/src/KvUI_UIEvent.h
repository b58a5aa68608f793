#pragma once
// UI events: heap records that tasks and windows post to the bridge's queue instead of calling controls.
// Each layout adds its fields after the type; deleting an event deletes what it owns.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"

#include <gfc/GString.h>

#include <cstdint>

class KvUI_UIEvent
{
public:
    explicit KvUI_UIEvent(int32_t iType) : m_iType(iType) {}
    KvUI_UIEvent(const KvUI_UIEvent&) = delete;
    KvUI_UIEvent& operator=(const KvUI_UIEvent&) = delete;
    virtual ~KvUI_UIEvent() = default;

    int32_t m_iType;
};

// A payload's flag word says which of its settings apply.
class KvUI_EventPayload
{
public:
    explicit KvUI_EventPayload(uint32_t uiFlags = 0) : m_uiFlags(uiFlags) {}
    virtual ~KvUI_EventPayload() = default;

    uint32_t m_uiFlags;
};

// Control payload (type 16): 0x1 visible, 0x2 enabled, 0x4 control flag 4, 0x8 focus, 0x10 to the front at a layer.
class KvUI_ControlEventData : public KvUI_EventPayload
{
public:
    static constexpr uint32_t FLAG_VISIBLE = 0x1;
    static constexpr uint32_t FLAG_ENABLED = 0x2;
    static constexpr uint32_t FLAG_FLAG4 = 0x4;
    static constexpr uint32_t FLAG_FOCUS = 0x8;
    static constexpr uint32_t FLAG_FRONT = 0x10;

    uint8_t m_ucVisible = 1;
    uint8_t m_ucEnabled = 1;
    uint8_t m_ucFlag4 = 0;
    int32_t m_iLayer = -1;
};

// Types 2, 5, 7-9, 11, 13-18, 20, 21: the target control and an owned payload.
class KvUI_ControlEvent : public KvUI_UIEvent
{
public:
    KvUI_ControlEvent(int32_t iType, const GCD& kGCD, KvUI_EventPayload* pkPayload)
        : KvUI_UIEvent(iType), m_kGCD(kGCD), m_pkPayload(pkPayload)
    {
    }
    ~KvUI_ControlEvent() override { delete m_pkPayload; }

    GCD m_kGCD;
    KvUI_EventPayload* m_pkPayload;
};

// Types 10, 12, 22: a control and a value.
class KvUI_ValueEvent : public KvUI_UIEvent
{
public:
    KvUI_ValueEvent(int32_t iType, const GCD& kGCD, int32_t iValue) : KvUI_UIEvent(iType), m_kGCD(kGCD), m_iValue(iValue)
    {
    }
    GCD m_kGCD;
    int32_t m_iValue;
};

// Type 1: an item operation on a table (1 insert, 2 remove, 3 layout, 4 set count).
class KvUI_TableEvent : public KvUI_UIEvent
{
public:
    KvUI_TableEvent() : KvUI_UIEvent(1) {}
    int32_t m_iOperation = 0;
    int32_t m_iItemMode = 1;
    GCD m_kGCD;
    int32_t m_iCount = 1;
    uint8_t m_ucRefresh = 0;
};

// Type 3: an icon's mouse notification.
class KvUI_IconNotifyEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t ACTION_CLICK = 1;
    static constexpr int32_t ACTION_DOUBLE_CLICK = 2;
    static constexpr int32_t ACTION_DROPPED = 3;
    static constexpr int32_t TARGET_ICON = 1;
    static constexpr int32_t TARGET_WINDOW = 2;
    static constexpr int32_t TARGET_NOTHING = 3;

    KvUI_IconNotifyEvent() : KvUI_UIEvent(3) {}
    int32_t m_iButton = 0;
    int32_t m_iAction = 0;
    GCD m_kGCD;
    int32_t m_iTargetKind = TARGET_NOTHING;
    GCD m_kTargetGCD;
    int32_t m_iTargetWindowHandle = 0;
    int32_t m_iMouseX = 0;
    int32_t m_iMouseY = 0;
    int32_t m_iDragOffsetX = 0;
    int32_t m_iDragOffsetY = 0;
};

// Type 23: sub-kind 1 a passed-on toolkit message, 2 the active window changed, 3 a window's state changed.
class KvUI_WindowStateEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t SUB_MESSAGE = 1;
    static constexpr int32_t SUB_ACTIVE_CHANGED = 2;
    static constexpr int32_t SUB_STATE_CHANGED = 3;

    KvUI_WindowStateEvent(int32_t iWindowHandle, int32_t iSubKind)
        : KvUI_UIEvent(23), m_iWindowHandle(iWindowHandle), m_iSubKind(iSubKind)
    {
    }
    int32_t m_iWindowHandle;
    int32_t m_iSubKind;
    int32_t m_aiValues[7] = {0, -1, 0, 0, 0, 0, 0};
};

// Type 35 and the other one-byte events.
class KvUI_ByteEvent : public KvUI_UIEvent
{
public:
    KvUI_ByteEvent(int32_t iType, uint8_t ucValue) : KvUI_UIEvent(iType), m_ucValue(ucValue) {}
    uint8_t m_ucValue;
};

// The game event types that the window layer's hook hands to windows (27, 28, 32, 33, 36-46): a few values
// and an owned record whose layout belongs to the poster and the window that reads it. Type 28 carries the
// status window's handle in the first value, type 45 the confirmation kind.
class KvUI_GameEvent : public KvUI_UIEvent
{
public:
    explicit KvUI_GameEvent(int32_t iType, int32_t iValue0 = 0, int32_t iValue1 = 0, KvUI_EventPayload* pkRecord = nullptr)
        : KvUI_UIEvent(iType), m_aiValues{iValue0, iValue1, 0}, m_pkRecord(pkRecord)
    {
    }
    ~KvUI_GameEvent() override { delete m_pkRecord; }

    int32_t m_aiValues[3];
    KvUI_EventPayload* m_pkRecord;
    GString m_kText;
};

// The party status window's two events: 27 (the member count in the first value) and 28 (the window handle, the
// row and the status icon value 0-5).
using RvUI_PartyStatusCountEvent = KvUI_GameEvent;
using RvUI_PartyStatusIconEvent = KvUI_GameEvent;

// Type 33's record for the character detail window's alignment page: the values it carries.
class KvUI_LNCPageEventData : public KvUI_EventPayload
{
public:
    static constexpr uint32_t FLAG_ALIGNMENT = 0x1;
    static constexpr uint32_t FLAG_LOWER_OFFSET = 0x2;
    static constexpr uint32_t FLAG_UPPER_OFFSET = 0x4;

    void SetAlignment(int32_t iValue) { m_iAlignment = iValue; m_uiFlags |= FLAG_ALIGNMENT; }
    void SetLowerOffset(int32_t iValue) { m_iLowerOffset = iValue; m_uiFlags |= FLAG_LOWER_OFFSET; }
    void SetUpperOffset(int32_t iValue) { m_iUpperOffset = iValue; m_uiFlags |= FLAG_UPPER_OFFSET; }

    int32_t m_iAlignment = 0;
    int32_t m_iLowerOffset = 0;
    int32_t m_iUpperOffset = 0;
};
