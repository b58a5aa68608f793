#pragma once
// The notifications of the chat window, the calculator window and the status display (UI event
// types 29, 31 and 34): the window posts them to the UI queue, the interface-event task reads them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"

#include <cstdint>
#include <string>

// Type 29: the chat input line was committed: the channel, the line and the tell target (UTF-8).
class RvUI_ChatInputEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 29;
    RvUI_ChatInputEvent() : KvUI_UIEvent(TYPE) {}
    int32_t m_iWord = 0;
    std::string m_kText1;
    std::string m_kText2;
    // The fields by the chat window's names: the tab, the message and the tell target.
    int32_t tab() const { return m_iWord; }
    const std::string& message() const { return m_kText1; }
    const std::string& tellTarget() const { return m_kText2; }
};

// Type 31: the calculator window's result: a byte and a value.
class RvUI_CalculatorEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 31;
    RvUI_CalculatorEvent() : KvUI_UIEvent(TYPE) {}
    uint8_t m_ucFlag = 0;
    int32_t m_iValue = 0;
};

// Type 34: the status display's value.
class RvUI_StatusDisplayEvent : public KvUI_UIEvent
{
public:
    static constexpr int32_t TYPE = 34;
    RvUI_StatusDisplayEvent() : KvUI_UIEvent(TYPE) {}
    int32_t m_iValue = 0;
};
// The party status window's row click, by the name its window posts it under.
using KvUI_IntEvent = RvUI_StatusDisplayEvent;
