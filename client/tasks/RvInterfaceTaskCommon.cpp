/*
 * Turns process requests and window messages into simple answers for interface tasks, and posts
 * their end request; no state is kept between calls.
 */
#include "client/tasks/RvInterfaceTaskCommon.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"

bool RvAskProcManagerToEnd(const RvTask& kTask, int32_t iTypeId)
{
    // The task's own manager is preferred, with the global one as fallback. The message is
    // allocated only once a manager is found.
    RvTaskManager* pkManager = kTask.GetManager() ? kTask.GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->PostMessageToType(new RvTaskMessage(RV_TMES_END_PROCESS, iTypeId, 0),
                                                     RV_TASK_TYPE_GAME_PROC_MANAGER);
}

int32_t RvProcRequestValue(const RvTaskMessage* pkRequest, int iIndex, int32_t iDefault)
{
    // The cast gives null for a null request as well as for another message class, so both end in
    // iDefault.
    const RvProcRequestMessage* pkProc = dynamic_cast<const RvProcRequestMessage*>(pkRequest);
    return pkProc ? pkProc->GetValue(iIndex) : iDefault;
}

// Message 956 must match in both parameters, while 957 is judged by parameter 1 alone: 0 is the
// action, 1 the close, and 2 gives NONE. The source window is not compared.
RvFootAsk RvFootAskOf(const RvTaskMessage& kMessage)
{
    if (kMessage.GetCode() == RvTaskMessage956::CODE)
        return kMessage.GetParam1() == GCD::SUB_CLOSE && kMessage.GetParam2() == RV_CLOSE_CONTROL_ACTION
                   ? RvFootAsk::CLOSE
                   : RvFootAsk::NONE;
    if (kMessage.GetCode() != RvTaskMessage957::CODE)
        return RvFootAsk::NONE;
    if (kMessage.GetParam1() == RV_FOOT_BUTTON_ACTION)
        return RvFootAsk::ACTION;
    return kMessage.GetParam1() == RV_FOOT_BUTTON_CLOSE ? RvFootAsk::CLOSE : RvFootAsk::NONE;
}
