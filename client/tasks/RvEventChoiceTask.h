#pragma once
// The event choice task (type 172, "EventChoice"): shows a question and its answers in the response window
// (window 207) and reports the chosen answer's value (47) when the player picks a row (958 with kind 3).
// The end of the event (405) ends it.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/RvTaskTypes.h"
#include "client/tasks/RvEventTalkTask.h"

#include <cstdint>
#include <utility>
#include <vector>

class RvTaskMessage;

class RvEventChoiceTask : public RvEventTalkTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_EVENT_CHOICE;
    static constexpr const char* TASK_NAME = "EventChoice";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_RESPONSE_0;
    static constexpr int32_t KIND_QUESTION = 11;
    static constexpr int32_t KIND_ANSWER_LIST = 4;
    static constexpr int32_t KIND_ANSWER_TEXT = 5;
    static constexpr uint32_t LIST_EVENT = RV_TMES_LIST_CELL;
    static constexpr int32_t ROW_CHOSEN = 3;

    RvEventChoiceTask(int32_t iSpeaker, int32_t iQuestionId, std::vector<std::pair<int32_t, int32_t>> kAnswers);
    ~RvEventChoiceTask() override;
    // The task from a 46 request; null for another message.
    static RvTask* Create(const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;
    bool Show() override;

    const std::vector<std::pair<int32_t, int32_t>>& GetAnswers() const { return answers; }

private:
    int32_t speakerUnitId;
    int32_t questionMessageId;
    std::vector<std::pair<int32_t, int32_t>> answers;
};
