#pragma once
// The clan's one-line input (type 111, "RvInterfaceClanConfirmEdit"): window 276 asks for a clan name (mode 0)
// or a member name (mode 1); OK is offered only for a text that does not start blank, and every answer goes to
// all tasks as message 891 with the text. The asking task ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvTaskMessage;
class RvUI_Window_ClanConfirmEdit;

class RvInterfaceClanConfirmEditTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT;
    static constexpr int32_t WINDOW_ID = RV_WINDOW_CLAN_CONFIRM_EDIT;
    static constexpr uint32_t ANSWER = RV_TMES_CLAN_NAME_ANSWER;
    static constexpr size_t TEXT_BYTES = 255;
    static constexpr int32_t INPUT_LIMIT = 8;

    explicit RvInterfaceClanConfirmEditTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceClanConfirmEditTask() override;
    static RvTask* Create(const RvTaskMessage* pkRequest);

    // False for an empty text, a single blank, two leading blanks or a leading full-width blank.
    static bool IsAcceptable(const char* pcText);

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return mode; }

private:
    RvUI_Window_ClanConfirmEdit* Window() const;

    int32_t mode = 0;
    int32_t answerCode = 0;
    std::string prompt;
    int32_t windowHandle = 0;
};
