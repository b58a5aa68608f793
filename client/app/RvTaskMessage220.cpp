#include "client/app/RvTaskMessage220.h"

RvTaskMessage220::RvTaskMessage220(int32_t iConnectionNumber, const char* pcAddress)
    : RvTaskMessage(220), m_iConnectionNumber(iConnectionNumber)
{
    CopyTextField(m_acAddress, TEXT_SIZE, iConnectionNumber >= 0 ? pcAddress : nullptr);
}
