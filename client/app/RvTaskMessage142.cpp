#include "client/app/RvTaskMessage142.h"

RvTaskMessage142::RvTaskMessage142(const char* pcAccountName, const char* pcPassword) : RvTaskMessage(142)
{
    CopyTextField(m_acAccountName, TEXT_SIZE, pcAccountName);
    CopyTextField(m_acPassword, TEXT_SIZE, pcPassword);
}
