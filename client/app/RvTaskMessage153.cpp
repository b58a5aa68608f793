#include "client/app/RvTaskMessage153.h"

RvTaskMessage153::RvTaskMessage153(int32_t iValue, const char* pcText) : RvTaskMessage(153), m_iValue(iValue)
{
    CopyTextField(m_acText, TEXT_SIZE, iValue >= 0 ? pcText : nullptr);
}
