#pragma once
// The learn-skill window (window 367): the skills one expert teaches, a class heading row per class number
// and a row of up to five skill icons per rank, with the expert's summary at the top. The learn skill task
// hands over the summary and the whole list; a skill icon's click carries the row's list index as sub-id and
// the slot 0-4 as item index, the bottom buttons sub-id -1 and item index 0 or 1.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/ExpertBlock.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_IconCtrl;

struct LearnSkillSlot
{
    static constexpr size_t HELP_SIZE = 6144;

    uint8_t marked = 0;
    uint8_t learned = 0;
    int32_t imageId = -1;
    char helpText[HELP_SIZE] = {};
};

// kind 0: a class heading (number = the class number); any other kind a rank row (number = the rank).
struct LearnSkillRow
{
    static constexpr int SLOTS = 5;

    int32_t kind = 0;
    int32_t number = 0;
    int32_t limit = 0;
    int32_t count = 0;
    LearnSkillSlot skills[SLOTS];
};

class RvUI_Window_LearnSkill : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_LearnSkill)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_LEARN_SKILL;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 479;
    static constexpr int ROWS = 11;
    static constexpr int ROW_HEIGHT = 35;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_CLASS_MARK = 62471;
    static constexpr int32_t IMAGE_MARK = 62473;
    static constexpr int32_t IMAGE_BOTTOM = 62031;
    static constexpr uint32_t CLASS_COLOR = 0xFF4088C2u;
    static constexpr uint32_t RANK_COLOR = 0xFF75C4D0u;

    struct LearnSkillGridRow
    {
        GRef<GImageCtrl> rowImage;
        GRef<GImageCtrl> classMark;
        GRef<KvUI_BitmapFontCtrl> headText;
        GRef<KvUI_BitmapFontCtrl> countText;
        GRef<GImageCtrl> frames[LearnSkillRow::SLOTS];
        GRef<KvUI_IconCtrl> icons[LearnSkillRow::SLOTS];
        GRef<GImageCtrl> marks[LearnSkillRow::SLOTS];
    };

    RvUI_Window_LearnSkill();
    RvUI_Window_LearnSkill(const RvUI_Window_LearnSkill& kOther);
    ~RvUI_Window_LearnSkill() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetRows(std::vector<LearnSkillRow> kRows);
    void SetExpert(ExpertView kView);
    void RefreshRows();

    const std::vector<LearnSkillRow>& GetList() const { return list; }
    const LearnSkillGridRow& GetGridRow(int r) const { return rows[r]; }
    GScrollCtrl* GetScroll() const { return scrollBar; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }
    const ExpertBlock& GetHeader() const { return header; }

private:
    void ReleaseControls();

    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> buttons[2];
    LearnSkillGridRow rows[ROWS];
    std::vector<LearnSkillRow> list;
    ExpertBlock header;
};
