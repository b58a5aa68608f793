#pragma once
// The clan's yes/no question (type 110, "RvInterfaceClanConfirm"): window 275 asks the question of a dialog
// request and every answer goes to all tasks under the request's answer code, with the request's value; the
// asking task ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvTaskMessage;
class RvUI_Window_ClanConfirm;

class RvInterfaceClanConfirmTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_CONFIRM;
    static constexpr size_t TEXT_BYTES = 255;

    explicit RvInterfaceClanConfirmTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceClanConfirmTask() override;
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetAnswerCode() const { return answerCode; }
    int32_t GetAnswerValue() const { return answerValue; }
    const std::string& GetText() const { return text; }

private:
    RvUI_Window_ClanConfirm* Window() const;

    int32_t mode = 0;
    int32_t answerCode = 0;
    std::string text;
    int32_t answerValue = 0;
    int32_t windowHandle = 0;
};
