#pragma once
// The task messages with which the interface-event task hands window notifications to the
// interface tasks: the icon message 956, the button message 957, the ten-word generic message and
// the one-, two- and three-word messages. Each constructor takes its payload in field order.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class GCD;

// A message of the caller's code with one word (811: the chat window reset).
class RvTaskMessage1Int : public RvTaskMessage
{
public:
    RvTaskMessage1Int(uint32_t uiCode, int32_t iWord);
    int32_t GetWord() const { return m_iWord; }

private:
    int32_t m_iWord;
};

// A message of the caller's code with one word and a flag byte (kept in a word).
class RvTaskMessage2Int : public RvTaskMessage
{
public:
    RvTaskMessage2Int(uint32_t uiCode, int32_t iParam1, int32_t iParam2, int32_t iWord, uint8_t ucFlag);
    int32_t GetWord() const { return m_iWord; }
    int32_t GetFlag() const { return m_iFlag; }

private:
    int32_t m_iWord;
    int32_t m_iFlag;
};

// A message of the caller's code with three words.
class RvTaskMessage3Int : public RvTaskMessage
{
public:
    RvTaskMessage3Int(uint32_t uiCode, int32_t iParam1, int32_t iParam2, int32_t iWord1, int32_t iWord2,
                      int32_t iWord3);
    int32_t GetWord(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_aiWords[iIndex] : 0; }

private:
    int32_t m_aiWords[3];
};

// An icon notification (956): where it was dropped, how, the icon's control address and the
// target icon's; the target window's handle is kept in a pointer-sized word.
class RvTaskMessage956 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 956;
    RvTaskMessage956(int32_t iTargetKind, int32_t iButton, int32_t iAction, const GCD& kSource, const GCD& kTarget,
                     int32_t iTargetWindowHandle);
    int32_t GetTargetKind() const { return m_iTargetKind; }
    int32_t GetButton() const { return m_iButton; }
    int32_t GetAction() const { return m_iAction; }
    // The source GCD's words: window handle, kind, words 3 and 4, sub id, main, sub and part index.
    int32_t GetSourceWord(int iIndex) const { return iIndex >= 0 && iIndex < 8 ? m_aiSource[iIndex] : 0; }
    int32_t GetTargetIconWindowHandle() const { return m_iTargetIconWindowHandle; }
    int32_t GetTargetIconSubId() const { return m_iTargetIconSubId; }
    int32_t GetTargetIconMainIndex() const { return m_iTargetIconMainIndex; }
    intptr_t GetTargetWindowHandle() const { return m_iTargetWindowHandle; }

private:
    int32_t m_iTargetKind;
    int32_t m_iButton;
    int32_t m_iAction;
    int32_t m_aiSource[8];
    int32_t m_iTargetIconWindowHandle;
    int32_t m_iTargetIconSubId;
    int32_t m_iTargetIconMainIndex;
    intptr_t m_iTargetWindowHandle;
};

// A button notification (957): window handle, sub id, main index, sub index (-1 for none).
class RvTaskMessage957 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 957;
    RvTaskMessage957(int32_t iWindowHandle, int32_t iSubId, int32_t iMainIndex, int32_t iSubIndex);
    int32_t GetWindowHandle() const { return m_iWindowHandle; }
    int32_t GetSubId() const { return m_iSubId; }
    int32_t GetMainIndex() const { return m_iMainIndex; }
    int32_t GetSubIndex() const { return m_iSubIndex; }

private:
    int32_t m_iWindowHandle;
    int32_t m_iSubId;
    int32_t m_iMainIndex;
    int32_t m_iSubIndex;
};

// A message of the caller's code with ten words taken from a UI event.
class RvGenericEventMessage : public RvTaskMessage
{
public:
    static constexpr int WORD_COUNT = 10;
    enum Word
    {
        WINDOW_HANDLE = 0,
        MAIN_INDEX,
        SUB_ID,
        WORD3,
        WORD4,
        TARGET_ICON_WINDOW_HANDLE,
        TARGET_ICON_MAIN_INDEX,
        TARGET_WINDOW_HANDLE,
        TARGET_ICON_SUB_ID,
        TARGET_ICON_WORD4,
    };
    // Null words give ten zeros.
    RvGenericEventMessage(uint32_t uiCode, int32_t iParam1, int32_t iParam2, const int32_t* piWords);
    int32_t GetWord(int iIndex) const { return iIndex >= 0 && iIndex < WORD_COUNT ? m_aiWords[iIndex] : 0; }

private:
    int32_t m_aiWords[WORD_COUNT];
};
