/*
 * Draws the UI toolkit on each Update and turns three task messages into calls of the
 * application's UI hooks. A missing application, toolkit or hook just leaves that step out.
 */
#include "client/app/RvDrawGFCTask.h"

#include "client/app/RvClientApplication.h"
#include "client/app/RvTaskMessage.h"

#include <gfc/GApplication.h>

RvDrawGFCTask::RvDrawGFCTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvDrawGFCTask::Update()
{
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    if (GApplication* pkKit = pkApp ? pkApp->GetUIApplication() : nullptr)
        pkKit->Draw();
    return true;
}

bool RvDrawGFCTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    const RvClientApplication::UIHooks& kHooks = RvClientApplication::GetUIHooks();
    switch (pkMessage->GetCode()) {
    // The two sound codes are the fade's end messages, so sounds return once a fade in has ended
    // and stop once a fade out has.
    case MESSAGE_SOUNDS_ON:
        if (kHooks.pfnSetSoundEnabled)
            kHooks.pfnSetSoundEnabled(true);
        break;
    case MESSAGE_SOUNDS_OFF:
        if (kHooks.pfnSetSoundEnabled)
            kHooks.pfnSetSoundEnabled(false);
        break;
    case MESSAGE_BYTE_EVENT:
        // The mask keeps the low byte: 0x123 is posted as 0x23.
        if (kHooks.pfnPostByteEvent)
            kHooks.pfnPostByteEvent(static_cast<uint8_t>(pkMessage->GetParam1() & 0xFF));
        break;
    default: break;
    }
    return true;
}
