#pragma once
// Base of the game's receive handlers: each reads its packet's fields in order and posts one
// task message to every task. A handler always answers 0; a message that cannot be allocated
// is not posted, and no allocation failure leaves the handler.

#include "client/net/KvPacketHandler.h"

class RvTaskMessage;

class RvEventPacketHandler : public KvPacketHandler
{
public:
    int Handle(int iConnectionId, KvUnPacker& kPacket) final;

    // Posts to every task through the program's task manager, due after the delay in seconds;
    // null is ignored.
    static void Post(RvTaskMessage* pkMessage, float fDelay = 0.0f);

protected:
    virtual void Read(int iConnectionId, KvUnPacker& kPacket) = 0;
};

// The handler of one packet id, made by the session's registration table.
template <class T> KvPacketHandler* RvCreatePacketHandler()
{
    return new T;
}
