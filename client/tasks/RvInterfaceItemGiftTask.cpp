/*
 * Adapts the loot task by overriding its window opening and its validity check; everything else is
 * inherited.
 */
#include "client/tasks/RvInterfaceItemGiftTask.h"

#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"

RV_INTERFACE_TASK(RvInterfaceItemGiftTask);

RvInterfaceItemGiftTask::RvInterfaceItemGiftTask(const RvTaskMessage* pkRequest)
    : RvInterfaceLootTask(pkRequest, TYPE_ID, TASK_NAME)
{
}

bool RvInterfaceItemGiftTask::OpenWindow()
{
    RvUI_Window_Treasure* pkWindow = BindWindow(WINDOW_ID);
    // Contents are loaded before the restore, so a failed load does not bring the window up.
    if (!pkWindow || !LoadContents())
        return false;
    pkWindow->OnRestore(nullptr, nullptr);
    return true;
}

bool RvInterfaceItemGiftTask::IsStillValid()
{
    return UnitStillValid(false, true);
}
