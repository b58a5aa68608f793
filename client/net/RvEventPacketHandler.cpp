#include "client/net/RvEventPacketHandler.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"

#include <new>

int RvEventPacketHandler::Handle(int iConnectionId, KvUnPacker& kPacket)
{
    try {
        Read(iConnectionId, kPacket);
    } catch (const std::bad_alloc&) {
        // Nothing was posted; whatever was built is gone with the stack.
    }
    return 0;
}

void RvEventPacketHandler::Post(RvTaskMessage* pkMessage, float fDelay)
{
    if (pkMessage)
        RvTaskManager::GetInstance()->PostMessage(pkMessage, fDelay);
}
