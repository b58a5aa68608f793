#pragma once
// The skills learned through one expert (window 282), class number by class number and rank by rank: eleven
// rows of a class caption or a rank with up to five skill icons. A skill icon's click posts event type 25 with
// main index = the row's list index and item index = its slot; the close button posts item index 0.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GObject.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <list>

struct ExpertSkillRow
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr int SLOTS = 5;
    static constexpr size_t DESCRIPTION_SIZE = 768;

    struct Slot
    {
        uint8_t levelMark = 0; // 1 shows "L"
        int32_t icon = 0;
        char description[DESCRIPTION_SIZE] = {};
        uint8_t learned = 0; // 1 leaves the icon undimmed
    };

    uint8_t kind = 0; // 1 a class caption row, otherwise a rank row
    char expertName[NAME_SIZE] = {};
    char classText[NAME_SIZE] = {};
    int32_t classNumber = 0;
    int32_t rank = 0;
    int32_t skillCount = 0;
    int32_t shownCount = 0;
    Slot slots[SLOTS];
};
typedef std::list<ExpertSkillRow> ExpertSkillRowList;

class RvUI_Window_Expert_Skill : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Expert_Skill)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_EXPERT_SKILL;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 479;
    static constexpr int ROWS = 11;
    static constexpr int32_t TEXT_CLOSE = 46000;
    static constexpr int32_t TEXT_TITLE = 46100;
    static constexpr int32_t IMAGE_CLASS_ICON = 62471;
    static constexpr int32_t IMAGE_FRAME = 62030;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;

    struct Row
    {
        GRef<GImageCtrl> background;
        GRef<GImageCtrl> classIcon;
        GRef<KvUI_BitmapFontCtrl> text;
        GRef<KvUI_BitmapFontCtrl> countText;
        GRef<GImageCtrl> frames[ExpertSkillRow::SLOTS];
        GRef<KvUI_ListBase> holders[ExpertSkillRow::SLOTS];
        GRef<KvUI_BitmapFontCtrl> levelTexts[ExpertSkillRow::SLOTS];
    };

    RvUI_Window_Expert_Skill();
    RvUI_Window_Expert_Skill(const RvUI_Window_Expert_Skill& kOther);
    ~RvUI_Window_Expert_Skill() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetSkillList(ExpertSkillRowList kRows);

    const Row& GetRow(int i) const { return rows[i]; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ButtonCtrl* GetCloseButton() const { return closeButton; }
    const ExpertSkillRowList& GetSkillRows() const { return skillRows; }

private:
    void ReleaseControls();
    void FillSkillRows();

    GRef<GImageCtrl> cover;
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> closeButton;
    Row rows[ROWS];
    ExpertSkillRowList skillRows;
};
