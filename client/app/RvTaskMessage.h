#pragma once
// Base of every task message: a code, the sender's serial, a target (one task by serial, or
// every task of one type, or every task), a due time, two parameters, and in derived classes
// a payload after them.
//
// Messages are heap objects. A message handed to the task manager's post or send operations
// belongs to the manager from then on, which deletes it after delivery; a receiver reads it
// during RecvMsg and keeps no pointer to it (to pass it on, it builds a copy). Every message
// counts itself in a program-wide live count while it exists, copies included.
//
// Message storage is recycled: a freed message's block is kept per thread for the next
// message of about its size, since a session makes and frees messages per received packet.
// A kept block does not count as a live engine block; taking it again counts as an
// allocation, so leak checks and allocation-failure tests see messages as before.

#include "client/app/RvTaskMessageCodes.h"
#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>

#define RV_TMES_ZONEDATA_FINISHLOAD 28
#define RV_TMES_GAMESV_RECV_ITEMLIST 263

class RvTaskManager;

class RvTaskMessage : public NiMemObject
{
public:
    // Sender, target serial, target type and due time start at 0.
    explicit RvTaskMessage(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0);
    // A copy of the code, the addressing and the payload; not owned by any manager.
    RvTaskMessage(const RvTaskMessage& kOther);
    RvTaskMessage& operator=(const RvTaskMessage&) = delete;
    virtual ~RvTaskMessage();

    static void* operator new(size_t stSize);
    static void operator delete(void* pvMem, size_t stSize) noexcept;
    static void* operator new(size_t, void* pvWhere) noexcept { return pvWhere; }
    static void operator delete(void*, void*) noexcept {}
    static void* operator new[](size_t stSize) { return NiAllocObjectArray(stSize); }
    static void operator delete[](void* pvMem) noexcept { NiFreeObjectArray(pvMem, 0); }

    uint32_t GetCode() const { return m_uiCode; }
    void SetCode(uint32_t uiCode) { m_uiCode = uiCode; }
    int32_t GetParam1() const { return m_iParam1; }
    int32_t GetParam2() const { return m_iParam2; }
    void SetParam1(int32_t iValue) { m_iParam1 = iValue; }
    void SetParam2(int32_t iValue) { m_iParam2 = iValue; }

    // Set by the manager when the message is posted or sent.
    int32_t GetSender() const { return m_iSender; }
    int32_t GetTargetSerial() const { return m_iTargetSerial; } // 0 = any task
    int32_t GetTargetType() const { return m_iTargetType; }     // 0 = any type
    float GetDueTime() const { return m_fDueTime; }             // manager seconds, 0 = next dispatch

    // True while a manager holds the message (queued or being delivered).
    bool IsOwnedByManager() const { return m_bOwned; }

    // Messages alive in the program now.
    static int GetLiveCount();

protected:
    // Copies a text into a fixed field: the field is zero-filled, then takes at most
    // uiFieldSize - 1 bytes of the text (null copies nothing), so it always ends with a NUL.
    static void CopyTextField(char* pcField, size_t uiFieldSize, const char* pcText);
    // The same text for every reader, without the fill: at most uiFieldSize - 1 bytes of the
    // text and its NUL are written, the bytes after the NUL are left as they were. For large
    // fields of messages that are made per received packet and only read as texts.
    static void CopyText(char* pcField, size_t uiFieldSize, const char* pcText);

private:
    friend class RvTaskManager;

    uint32_t m_uiCode;
    int32_t m_iSender;
    int32_t m_iTargetSerial;
    int32_t m_iTargetType;
    float m_fDueTime;
    int32_t m_iParam1;
    int32_t m_iParam2;
    bool m_bOwned;
};
