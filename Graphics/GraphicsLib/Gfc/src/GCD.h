#pragma once
// The control address record: tasks and windows name a control by its window's handle, a kind and indexes,
// never by pointer. Kind 1 is the window itself, kind 2 its minimised icon, kind 3 the window's own title-row
// parts (sub ids below); other kinds are resolved by the window.

#include <cstdint>

class GCD
{
public:
    static constexpr int32_t KIND_WINDOW = 1;
    static constexpr int32_t KIND_MINIMIZED_ICON = 2;
    static constexpr int32_t KIND_WINDOW_PART = 3;
    static constexpr int32_t SUB_MINIMIZE = 0x10000;
    static constexpr int32_t SUB_MAXIMIZE = 0x20000;
    static constexpr int32_t SUB_CLOSE = 0x40000;
    static constexpr int32_t SUB_TITLE_ICON = 0x100000;

    GCD() = default;
    GCD(int32_t iWindowHandle, int32_t iKind, int32_t iSubId = 0, int32_t iMainIndex = -1, int32_t iSubIndex = -1,
        int32_t iPartIndex = -1)
        : m_iWindowHandle(iWindowHandle), m_iKind(iKind), m_iSubId(iSubId), m_iMainIndex(iMainIndex),
          m_iSubIndex(iSubIndex), m_iPartIndex(iPartIndex)
    {
    }
    GCD(const GCD&) = default;
    GCD& operator=(const GCD&) = default;
    virtual ~GCD() = default;

    int32_t m_iWindowHandle = 0;
    int32_t m_iKind = 0;
    int32_t m_iReserved1 = -1;
    int32_t m_iReserved2 = -1;
    int32_t m_iSubId = 0;
    int32_t m_iMainIndex = -1;
    int32_t m_iSubIndex = -1;
    int32_t m_iPartIndex = -1;
};
