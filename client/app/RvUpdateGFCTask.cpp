#include "client/app/RvUpdateGFCTask.h"

#include "client/app/RvClientApplication.h"
#include "client/app/RvKeyInputState.h"

#include <gfc/GApplication.h>

RvUpdateGFCTask::RvUpdateGFCTask()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
}

bool RvUpdateGFCTask::Update()
{
    NiAppFramework* pkApp = NiAppFramework::GetInstance();
    if (!pkApp)
        return true;
    const float fNow = pkApp->GetAppTime();
    if (GApplication* pkKit = pkApp->GetUIApplication())
        pkKit->Update(fNow);
    const RvClientApplication::UIHooks& kHooks = RvClientApplication::GetUIHooks();
    if (kHooks.pfnUpdate)
        kHooks.pfnUpdate(fNow);
    if (kHooks.pfnIsTextInputFocused)
        RvKeyInputState::GetInstance()->SetInputFocus(kHooks.pfnIsTextInputFocused());
    return true;
}
