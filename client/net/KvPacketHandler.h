#pragma once
// The receive handler of one packet id, and the raw listener that takes whole records. Both
// belong to the session that registered them, which deletes them.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <string>

class KvNetwork;
class KvUnPacker;

class KvPacketHandler : public NiMemObject
{
public:
    KvPacketHandler();
    virtual ~KvPacketHandler();
    KvPacketHandler(const KvPacketHandler&) = delete;
    KvPacketHandler& operator=(const KvPacketHandler&) = delete;

    // Reads one packet whose header the session checked. The result goes back to the session.
    virtual int Handle(int iConnectionId, KvUnPacker& kPacket) = 0;

    // Set by the registration.
    KvNetwork* GetOwner() const { return m_pkOwner; }
    uint16_t GetPacketId() const { return m_usPacketId; }
    const std::string& GetName() const { return m_kName; }
    void SetName(const char* pcName) { m_kName = pcName ? pcName : ""; }

private:
    friend class KvNetwork;
    KvNetwork* m_pkOwner;
    uint16_t m_usPacketId;
    std::string m_kName;
};

class KvRawListener : public NiMemObject
{
public:
    KvRawListener();
    virtual ~KvRawListener();
    KvRawListener(const KvRawListener&) = delete;
    KvRawListener& operator=(const KvRawListener&) = delete;

    virtual int OnRecord(int iConnectionId, const unsigned char* pucRecord, int iLength) = 0;
    KvNetwork* GetOwner() const { return m_pkOwner; }

private:
    friend class KvNetwork;
    KvNetwork* m_pkOwner;
};
