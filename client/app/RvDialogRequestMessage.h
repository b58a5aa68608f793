#pragma once
// A request to the game process manager to open a dialog or another interface process
// (message 846; param1 = interface number, param2 = the requester's value, -1 when none).
// The requester fills in everything the process needs; what each field means belongs to the
// process (a yes/no dialog takes its style, reply code, texts, icon ids and owner window).

#include "client/app/RvTaskMessage.h"

#include <cstddef>
#include <cstdint>

class RvDialogRequestMessage : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 1536;

    // Both texts are zero-filled, then take at most 1535 bytes of their text (null: none).
    // The requester value is kept twice: as param2 and as its own field.
    RvDialogRequestMessage(uint32_t uiCode, int32_t iInterfaceNumber, int32_t iRequesterValue, int32_t iFirstValue,
                           int32_t iSecondValue, const char* pcText1, uint16_t usA1 = 0, uint16_t usB1 = 0,
                           const char* pcText2 = nullptr, uint16_t usA2 = 0, uint16_t usB2 = 0, int32_t iNumber0 = 0,
                           int32_t iNumber1 = 0, int32_t iNumber2 = 0, int32_t iNumber3 = 0, intptr_t iObject = 0,
                           uint8_t ucFlag1 = 0, uint8_t ucFlag2 = 0, int32_t iIdLow = 0, int32_t iIdHigh = 0,
                           int32_t iLastValue = -1);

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
