#pragma once
// The expert rank-down task (type 76, "InterfaceExpertRankDown", opened by request 862): lists the player's
// experts in window 280; mode 0 lowers the chosen one by a rank and mode 1 by a class number after a
// confirmation in window 281 that lists the skills taken away (request 298), mode 2 lists the skills learned
// through it in window 282 and forgets the one picked after a yes/no dialog (request 424). The server's skill
// results end it.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_RankDown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Expert_Skill.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <list>
#include <vector>

class RvGameInfoTask;
class RvPlayerData;
class RvTaskMessage;

class RvInterfaceExpertRankDown : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN;
    static constexpr const char* TASK_NAME = "RvInterfaceExpertRankDown";
    static constexpr int32_t MODE_RANK = 0;
    static constexpr int32_t MODE_CLASS = 1;
    static constexpr int32_t MODE_SKILL = 2;
    static constexpr int BASIC_CLASSES = 38;
    static constexpr uint32_t FORGET_ANSWER = 928;
    static constexpr int32_t TEXT_FORGET = 31000;
    static constexpr int32_t SYSTEM_CANNOT_LOWER = 923;
    static constexpr int32_t SYSTEM_FORGOTTEN = 929;
    static constexpr int32_t SYSTEM_FORGET_FAILED = 930;

    RvInterfaceExpertRankDown(int32_t iUnitId, uint8_t ucByte, int32_t iMode);
    explicit RvInterfaceExpertRankDown(const RvTaskMessage* pkRequest);
    ~RvInterfaceExpertRankDown() override;

    bool Initialize() override { return true; }
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    int32_t GetMode() const { return mode; }
    int32_t GetSelectedExpertKey() const { return selectedExpertKey; }
    int32_t GetSelectedSkillId() const { return selectedSkillId; }
    const std::list<ExpertSkillRow>& GetGroupList() const { return groupList; }
    const std::list<std::vector<int32_t>>& GetSkillIdList() const { return skillIdList; }
    // The class ids of window 280's entries, in list order.
    const std::vector<int32_t>& GetEntryClasses() const { return entryClasses; }

    // The skill ids never offered for forgetting.
    static bool IsExcludedSkill(int32_t iSkillId);

private:
    RvUI_Window_Expert_RankDown* ListWindow() const;
    RvUI_Window_Expert_Confirm* ConfirmWindow() const;
    RvUI_Window_Expert_Skill* SkillWindow() const;
    bool BuildExpertList();
    void Preview(int32_t iClassId);
    void BuildSkillList(int32_t iClassId);
    void AskForget(int32_t iRow, int32_t iColumn);
    void OnSkillResult(int32_t iUnitId, int32_t iSkillId, bool bPerformed, int32_t iValue);
    // A learned skill with its client record into the view's next slot; false when it is not shown.
    bool AddRemovedSkill(ExpertConfirmView& kView, int32_t iSkillId) const;
    void PostToAll(RvTaskMessage* pkMessage) const;
    void PostToProc(RvTaskMessage* pkMessage) const;
    void EndSelf();

    int32_t listHandle = 0;
    int32_t confirmHandle = 0;
    int32_t skillHandle = 0;
    RvPlayerData* playerData = nullptr;
    const RvGameInfoTask* gameInfo = nullptr;
    int32_t requesterUnitId;
    uint8_t requesterByte;
    int32_t selectedExpertKey = 0;
    int32_t mode;
    int32_t selectedSkillId = 0;
    std::list<ExpertSkillRow> groupList;
    std::list<std::vector<int32_t>> skillIdList;
    std::vector<int32_t> entryClasses;
    bool endAsked = false;
};
