#pragma once
// The yes/no dialog's answer under the requester's reply code: the answer (0 yes, anything else no), the
// selected icon (-1 none) and the requester's two values handed back unchanged.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvDialogAnswerMessage : public RvTaskMessage
{
public:
    RvDialogAnswerMessage(uint32_t uiReplyCode, int32_t iAnswer, int32_t iSelection, int32_t iPassValue1,
                          int32_t iPassValue2)
        : RvTaskMessage(uiReplyCode, iAnswer, iSelection), passValue1(iPassValue1), passValue2(iPassValue2)
    {
    }

    int32_t passValue1;
    int32_t passValue2;
};
