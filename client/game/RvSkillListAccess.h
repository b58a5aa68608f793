#pragma once
// What the shortcut bar asks of the skill information task (type 164) when a row is dragged out of its skill
// list window (368): the tab shown and the skill or basic command at a place of it. The skill information task
// implements it; the bar finds it by type.

#include "client/app/RvTaskTypes.h"

#include <cstdint>

class RvSkillListAccess
{
public:
    static constexpr int TYPE_ID = RV_TASK_TYPE_INTERFACE_SKILL_INFO;
    static constexpr int32_t TAB_SKILLS = 0;
    static constexpr int32_t TAB_COMMANDS = 1;
    virtual ~RvSkillListAccess() = default;
    // The window's tab, -1 without the window.
    virtual int32_t GetShownTab() const = 0;
    // The skill at (page, row) of the skill pages, -1 outside them.
    virtual int32_t GetSkillIdAt(int32_t iPage, int32_t iRow) const = 0;
    // The basic command at (page, row) of the command pages, -1 outside them.
    virtual int32_t GetCommandIdAt(int32_t iPage, int32_t iRow) const = 0;
};
