#pragma once
// The learn skill task (type 96, "InterfaceLearnSkill"): the skills one expert teaches in window 367, class
// number by class number and rank by rank, with the expert's summary on top. A slot clicked twice (or the left
// button) asks for a yes/no confirmation; a yes sends the learn request (422, packet 81). The expert
// information task opens it through 846 kind 22 or message 901; a second request resets the running task.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LearnSkill.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;

struct LearnSkillEntry
{
    int32_t skillIds[4] = {};
    LearnSkillRow row;
};

class RvInterfaceLearnSkillTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_LEARN_SKILL;
    static constexpr const char* TASK_NAME = "RvInterfaceLearnSkillTask";
    static constexpr uint32_t ANSWER_CODE = 881;
    static constexpr int32_t CONFIRM_TEXT = 31010;

    RvInterfaceLearnSkillTask(int32_t iExpertId, int32_t iPoints, int8_t cClassNumber, int8_t cRank, bool bUseGiven,
                              bool bAllowLearn);
    explicit RvInterfaceLearnSkillTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceLearnSkillTask() override;

    static RvTask* Create(const RvTaskMessage* pkRequest);
    // A further request while the task runs: Reset with the request's values.
    static void OnRequestWhileRunning(RvTask* pkRunning, const RvTaskMessage* pkRequest);

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void Reset(int32_t iExpertId, int32_t iPoints, int8_t cClassNumber, int8_t cRank, bool bUseGiven, bool bAllowLearn);
    bool BuildHeader();
    bool BuildRows();
    bool SendRows();
    void RequestLearn();

    const std::vector<LearnSkillEntry>& GetEntries() const { return entries; }
    const ExpertView& GetHeader() const { return header; }
    int32_t GetSelectedRow() const { return selectedRow; }
    int32_t GetSelectedSlot() const { return selectedSlot; }

private:
    // The creation values of a request (846 kind 22 or 901); false for any other message.
    static bool ReadRequest(const RvTaskMessage* pkRequest, int32_t& iExpertId, int32_t& iPoints, int8_t& cClass,
                            int8_t& cRank, bool& bUseGiven, bool& bAllowLearn);
    void OpenWindow();
    void RefreshLearned();
    void EndSelf();

    int32_t windowHandle = 0;
    RvUI_Window_LearnSkill* window = nullptr;
    ExpertView header;
    std::vector<LearnSkillEntry> entries;
    int32_t expertId;
    int32_t points;
    int8_t classNumber;
    int8_t rank;
    bool useGiven;
    bool allowLearn;
    int32_t selectedSkillId = 0;
    int32_t selectedRow = -1;
    int32_t selectedSlot = -1;
    bool endRequested = false;
};
