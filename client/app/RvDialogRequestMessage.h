#pragma once
// A request to the game process manager to open a dialog or another interface process
// (message 846; param1 = interface number, param2 = the requester's value, -1 when none).
// The requester fills in everything the process needs; what each field means belongs to the
// process (a yes/no dialog takes its style, reply code, texts, icon ids and owner window).

#include "client/app/RvTaskMessage.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskMessageCodes.h"

#include <cstddef>
#include <cstdint>

// The fields of a dialog request, named at the call site and left at their defaults otherwise:
//   RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO_WIDE, .secondValue = REPLY, .text1 = pcText})
// The fields are in the order of the message.
struct RvDialogRequest
{
    uint32_t code = RV_TMES_OPEN_PROCESS;
    int32_t interfaceNumber = 0;
    int32_t requesterValue = -1; // param2, kept again as its own field
    int32_t firstValue = 0;      // a dialog's style or flags
    int32_t secondValue = 0;     // a dialog's reply code
    const char* text1 = nullptr; // null: none
    uint16_t a1 = 0;             // A and B belong to their text (a highlight or the text's length)
    uint16_t b1 = 0;
    const char* text2 = nullptr;
    uint16_t a2 = 0;
    uint16_t b2 = 0;
    int32_t numbers[4] = {}; // a dialog's icon ids
    intptr_t object = 0;     // an owner window handle or an object of the requester's
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    int32_t idLow = 0; // the 64-bit id in two halves (a yes/no dialog's pass values)
    int32_t idHigh = 0;
    int32_t lastValue = -1;
};

class RvDialogRequestMessage : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 1536;

    // Both texts are zero-filled, then take at most 1535 bytes of their text (null: none).
    // The requester value is kept twice: as param2 and as its own field.
    explicit RvDialogRequestMessage(const RvDialogRequest& kRequest);

    int32_t GetInterfaceNumber() const { return GetParam1(); }
    int32_t GetRequesterValue() const { return m_iRequesterValue; }
    int32_t GetFirstValue() const { return m_iFirstValue; }
    int32_t GetSecondValue() const { return m_iSecondValue; }
    // Index 0 or 1; another index gives the empty text or 0.
    const char* GetText(int iIndex) const;
    uint16_t GetA(int iIndex) const { return iIndex == 0 || iIndex == 1 ? m_ausA[iIndex] : 0; }
    uint16_t GetB(int iIndex) const { return iIndex == 0 || iIndex == 1 ? m_ausB[iIndex] : 0; }
    // Index 0 to 3; another index gives 0.
    int32_t GetNumber(int iIndex) const { return iIndex >= 0 && iIndex < 4 ? m_aiNumbers[iIndex] : 0; }
    // A pointer-sized value of the requester's (an owner window handle, an object or 0).
    intptr_t GetObjectValue() const { return m_iObject; }
    uint8_t GetFlag1() const { return m_ucFlag1; }
    uint8_t GetFlag2() const { return m_ucFlag2; }
    // The 64-bit id: low half + high half x 2^32.
    int64_t GetId() const { return m_iId; }
    int32_t GetLastValue() const { return m_iLastValue; }

private:
    int32_t m_iFirstValue;
    int32_t m_iSecondValue;
    char m_aacText[2][TEXT_SIZE];
    uint16_t m_ausA[2];
    uint16_t m_ausB[2];
    int32_t m_iRequesterValue;
    int32_t m_aiNumbers[4];
    intptr_t m_iObject;
    uint8_t m_ucFlag1;
    uint8_t m_ucFlag2;
    int64_t m_iId;
    int32_t m_iLastValue;
};
