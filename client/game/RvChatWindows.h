#pragma once
// What the chat task asks of the chat window (6), the chat option window (7), the popup menu (320)
// and the speech balloon window (200). Those window classes implement these; the chat task finds
// them through the window's control and a class test, so a window of another class counts as
// missing.

#include <cstddef>
#include <cstdint>

class GFormattedString;

class RvChatWindowOps
{
public:
    virtual ~RvChatWindowOps() = default;
    // Each line list keeps at most 140 lines.
    virtual void AddLine(const char* pcText, int32_t iLineNumber, int32_t iLineKind, bool bHighlight) = 0;
    virtual void SelectTab(int32_t iTab) = 0;
    virtual void FocusInput() = 0;
    virtual int32_t GetSelectedTab() const = 0;
    virtual void SetMessageText(const char* pcText) = 0;
    // The input line, at most stSize - 1 bytes and a NUL; the byte count.
    virtual size_t GetMessageText(char* pcBuffer, size_t stSize) const = 0;
    virtual void SetTargetName(const char* pcName) = 0;
    virtual size_t GetTargetName(char* pcBuffer, size_t stSize) const = 0;
    virtual void AddTargetName(const char* pcName) = 0;
    virtual void ClearTargetNames() = 0;
    virtual void ClearLines() = 0;
    // 0 to 4 the channel tabs, 5 and 6 two further parts.
    virtual void SetPartEnabled(int32_t iIndex, bool bOn) = 0;
    virtual void SetTabFlag(int32_t iIndex, int32_t iValue) = 0;
    virtual void RefreshTabs() = 0;
    virtual void SetExtraControlsShown(int32_t iValue) = 0;
};

class RvChatOptionWindowOps
{
public:
    virtual ~RvChatOptionWindowOps() = default;
    // The check state of option 0 to 10.
    virtual uint8_t GetCheck(int iOption) const = 0;
    virtual void SetCheck(int iOption, uint8_t ucValue) = 0;
};

class RvPopupMenuOps
{
public:
    virtual ~RvPopupMenuOps() = default;
    // The entries of the text that the mask selects, and the menu's context value.
    virtual void SetEntries(const char* pcText, uint32_t uiMask, int32_t iContext) = 0;
    virtual int32_t GetContext() const = 0;
};

class RvSpeechBalloonOps
{
public:
    virtual ~RvSpeechBalloonOps() = default;
    // The text object is referenced by the window as it needs.
    virtual void SetText(GFormattedString* pkText, bool bReplace) = 0;
    virtual void SetAnchor(int32_t iX, int32_t iY, bool bReplace) = 0;
    virtual void Place() = 0;
    virtual void SetStyle(int32_t iStyle) = 0;
};
