#pragma once
// The skill information task (type 164, "RvInterfaceSkillInfo"): drives the skill list (window 368). Tab 0
// lists the own skills in pages, one per expert class (the first class of the skill's list); tab 1 the 37
// basic commands in five fixed pages. Each frame it keeps the rows' states (ready, unusable, casting, in use,
// on) current, sending a row to the window only when its state changed; a row activated twice is used. The
// shortcut bar task asks it what a row dragged out of the window holds.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SkillList.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvSkillListAccess.h"

#include <cstdint>
#include <map>
#include <vector>

class RvTaskMessage;
class RvGameInfoTask;
class RvGameSystem;
class RvPlayerData;
class RvUnitStatus;
struct RvSkillEntry;

struct SkillListEntry
{
    int32_t id = 0;
    SkillIconEntry icon;
};

struct SkillPage
{
    int32_t classId = 0;
    char name[64] = {};
    std::map<int32_t, SkillListEntry> skills; // by sort key
};

struct CommandPage
{
    char name[64] = {};
    std::vector<SkillListEntry> commands;
};

class RvInterfaceSkillInfoTask : public RvTask, public RvSkillListAccess
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_SKILL_INFO;
    static constexpr const char* TASK_NAME = "RvInterfaceSkillInfoTask";
    static constexpr int32_t COMMAND_COUNT = RvCoomon::BASIC_COMMAND_COUNT;
    static constexpr int32_t HIDDEN_SKILL = 5704;
    static constexpr uint8_t UNLISTED_KIND = 2;

    RvInterfaceSkillInfoTask(int32_t iMode, int32_t iTab);
    explicit RvInterfaceSkillInfoTask(const RvTaskMessage* pkRequest);
    ~RvInterfaceSkillInfoTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // For the shortcut bar: the window's tab (-1 without a window), and the id of a row (-1 outside).
    int32_t GetShownTab() const override;
    int32_t GetSkillIdAt(int32_t iPage, int32_t iRow) const override;
    int32_t GetCommandIdAt(int32_t iPage, int32_t iRow) const override;

    const std::vector<SkillPage>& GetSkillPages() const { return skillPages; }
    const std::vector<CommandPage>& GetCommandPages() const { return commandPages; }
    int32_t GetSkillSelection(int32_t& iRow) const
    {
        iRow = skillRow;
        return skillPage;
    }

    bool BuildSkillPages();
    bool BuildCommandPages();
    bool SendSkillPages();
    bool SendCommandPages();

private:
    struct Context;
    bool ReadContext(Context& kContext) const;
    // The part of the context the command rows need.
    bool ReadCommandContext(Context& kContext) const;
    bool FillSkillEntry(const Context& kContext, const RvSkillEntry& kSkill, SkillListEntry& kEntry) const;
    void FillCommandEntry(const Context& kContext, int32_t iIndex, SkillListEntry& kEntry) const;
    void RefreshSkills();
    void RefreshCommands();
    void OnRowActivated(int32_t iPage, int32_t iRow);
    void UseSelected();
    void OnToggle(int32_t iMode, int32_t iTab);
    void EndSelf();

    int32_t windowHandle = 0;
    RvUI_Window_SkillList* window = nullptr;
    std::vector<SkillPage> skillPages;
    std::vector<CommandPage> commandPages;
    int32_t skillPage = -1;
    int32_t skillRow = -1;
    int32_t commandPage = -1;
    int32_t commandRow = -1;
    int32_t mode;
    int32_t tab;
    uint32_t endPosted = 0;
};
