#pragma once
// The expert task (type 165, label "RvInterfaceSkillInfo"): builds the 38 basic experts and the chain experts
// (whose standing is the weighted experience of their component classes) with the spent experience against its
// cap, hands them to window 366, switches an expert on or off through request 421, and opens the learn-skill
// task (type 96) for the selected expert: 846 kind 22 for a basic class, 901 for a chain.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewExpert.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <vector>

class RvGameInfoTask;
class RvPlayerData;
class RvTaskMessage;

class RvInterfaceExpertInfoTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_EXPERT_INFO;
    static constexpr const char* TASK_NAME = "RvInterfaceExpertInfoTask";
    static constexpr int BASIC_CLASSES = 38;
    static constexpr int32_t FIRST_CHAIN = 38;
    static constexpr int32_t LAST_CHAIN = 58;
    static constexpr int32_t LEARN_SKILL_TASK = RV_TASK_TYPE_INTERFACE_LEARN_SKILL;

    struct ExpertSlot
    {
        int32_t classId = 0;
        ExpertView view;
        uint8_t present = 0;
    };
    struct ChainExpert
    {
        int32_t classId = 0;
        uint8_t unlocked = 0;
        ChainExpertView view;
    };

    RvInterfaceExpertInfoTask(int32_t iMode, int32_t iTab);
    // From the 846 request: mode = its second value, tab = its third.
    explicit RvInterfaceExpertInfoTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceExpertInfoTask() override;

    bool Initialize() override;
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    const ExpertSlot& GetSlot(int i) const { return slots[i]; }
    const std::vector<ChainExpert>& GetChains() const { return chains; }
    int32_t GetTotalExperience() const { return totalExperience; }
    float GetExperienceCap() const { return experienceCap; }
    int32_t GetSelectedBase() const { return selectedBase; }
    int32_t GetSelectedChain() const { return selectedChain; }
    int32_t GetLearnSource() const { return learnSource; }
    int32_t GetLearnIndex() const { return learnIndex; }

    // The learnable rule: some step up to (class number, rank) counts fewer held-or-unmarked skills than it asks.
    static bool IsLearnable(const RvGameInfoTask& kInfo, const RvPlayerData& kData, int32_t iClassId,
                            int32_t iClassNumber, int32_t iRank);

private:
    RvUI_Window_NewExpert* Window() const;
    bool BuildSlots();
    bool RefreshSlot(int32_t iClassId);
    bool BuildTotal();
    bool BuildChains();
    bool RefreshChain(int32_t iClassId);
    bool MakeChain(int32_t iClassId, ChainExpert& kOut) const;
    bool SendExperts();
    bool SendChains();
    bool SendTotals();
    bool RebuildAll();
    void ReopenLearnSkill(const std::vector<int32_t>& kClasses);
    int32_t SlotOfListIndex(int32_t iIndex) const;
    void OnWindowEvent(int32_t iValue, int32_t iKind);
    void OnToggle(int32_t iMode, int32_t iTab);
    void OpenLearnForSlot(int32_t iSlot);
    void OpenLearnForChain(int32_t iIndex);
    bool LearnSkillRuns() const;
    void PostToProc(RvTaskMessage* pkMessage) const;
    void EndSelf();

    int32_t windowHandle = 0;
    RvUI_Window_NewExpert* window = nullptr;
    ExpertSlot slots[BASIC_CLASSES];
    std::vector<ChainExpert> chains;
    int32_t totalExperience = 0;
    float experienceCap = 10000.0f;
    int32_t selectedBase = 0;
    int32_t selectedChain = 0;
    int32_t learnSource = 0;
    int32_t learnIndex = -1;
    int32_t mode;
    int32_t tab;
    uint32_t endPosted = 0;
};
