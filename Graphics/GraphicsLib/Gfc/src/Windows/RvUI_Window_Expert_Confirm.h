#pragma once
// The confirmation of one rank-down (window 281, over window 280): the expert's name and the points lowered,
// the skills the lowering takes away (up to eight icons with their descriptions) and two answers, entry 0 to
// confirm and entry 1 to cancel (event type 25, item index 0 or 1). While it is open window 280 is covered and
// takes no input.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GObject.h>

#include <cstddef>
#include <cstdint>

struct ExpertConfirmView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr int MAX_SKILLS = 8;
    static constexpr size_t DESCRIPTION_SIZE = 768;

    char name[NAME_SIZE] = {};
    int32_t points = 0; // hundredths of a point
    int32_t skillCount = 0;
    int32_t skillIcons[MAX_SKILLS] = {};
    char skillDescriptions[MAX_SKILLS][DESCRIPTION_SIZE] = {};
};

class RvUI_Window_Expert_Confirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Expert_Confirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EXPERT_CONFIRM;
    static constexpr int32_t LIST_WINDOW_ID = RV_WINDOW_EXPERT_RANK_DOWN;
    static constexpr int WIDTH = 256;
    static constexpr int HEIGHT = 192;
    static constexpr int TALL_HEIGHT = 229;
    static constexpr int32_t TEXT_ANSWERS[2] = {45000, 45001};
    static constexpr int32_t TEXT_SKILLS = 45100;
    static constexpr int32_t TEXT_QUESTION = 45101;
    static constexpr int32_t TEXT_FIRST_LINE[2] = {45103, 45104};
    static constexpr int32_t TEXT_SECOND_LINE = 45105;
    static constexpr int32_t IMAGE_TITLE_BAR = 62019;
    static constexpr int32_t IMAGE_PICTURE = 62150;
    static constexpr int32_t IMAGE_FRAME = 62030;

    RvUI_Window_Expert_Confirm();
    RvUI_Window_Expert_Confirm(const RvUI_Window_Expert_Confirm& kOther);
    ~RvUI_Window_Expert_Confirm() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override { return GCtrl::HandleMessage(kMessage); }

    // Mode 0 one rank, 1 one class number.
    void SetConfirm(const ExpertConfirmView* pkView, int32_t iMode);

    GLabelCtrl* GetFirstLine() const { return firstLine; }
    GLabelCtrl* GetSecondLine() const { return secondLine; }
    GImageCtrl* GetSkillPanel() const { return skillPanel; }
    GImageCtrl* GetBottomPanel() const { return bottomPanel; }
    GImageCtrl* GetFrame(int i) const { return i >= 0 && i < 8 ? frames[i].Get() : nullptr; }
    KvUI_ListBase* GetHolder(int i) const { return i >= 0 && i < 8 ? holders[i].Get() : nullptr; }
    KvUI_ListBase* GetAnswer(int i) const { return i == 0 || i == 1 ? answers[i].Get() : nullptr; }

private:
    void ReleaseControls();
    // Window 280 covered and blocked, or given back.
    static void BlockList(bool bBlock);

    GRef<GLabelCtrl> firstLine;
    GRef<GLabelCtrl> secondLine;
    GRef<GImageCtrl> bottomPanel;
    GRef<GImageCtrl> skillPanel;
    GRef<GImageCtrl> frames[8];
    GRef<KvUI_ListBase> holders[8];
    GRef<KvUI_ListBase> answers[2];
};
