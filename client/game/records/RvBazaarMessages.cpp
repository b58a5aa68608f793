#include "client/game/records/RvBazaarMessages.h"

RvTaskMessage471* RvTaskMessage471::NewFailure(int32_t iResult)
{
    RvTaskMessage471* pkMessage = new RvTaskMessage471(iResult);
    pkMessage->m_value = static_cast<int8_t>(255);
    pkMessage->m_valueH = 0xFFFFFFFFu;
    pkMessage->m_valueJ = -1;
    pkMessage->m_valueK = -1;
    pkMessage->m_trailing = 15;
    return pkMessage;
}
