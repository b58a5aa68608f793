/*
 * Declares the window together with the records it displays and the numbers that identify its
 * buttons. A caller fills the list with SetList and a detail page with SetHeader and SetDetail,
 * and chooses between them with SetPage. Text travels in fixed-size UTF-8 fields that are
 * converted when a label is set. The getters return null for an index out of range, which callers
 * have to expect.
 */
#pragma once
// The devil compendium (window 321, 800 x 600). The list page (0) shows the compendium's devils ten rows at a time
// with five sortable columns and the completion counters; the detail pages (1-3) show one registered devil's title,
// description, data sheet and the motion buttons over its turning model. Every button reports (value, kind); the
// compendium task decides what follows. The records the task hands over are copied.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// One row of the list (owned devils carry the devil's data; unowned ones icon id -1).
struct DevilBookRow
{
    // Also the test for ownership: at -1 the list shows fixed texts and the other fields are
    // ignored.
    int32_t iconId = -1;
    // 0 to 2 choose the frame colour; other values leave the frame's colour unchanged.
    int32_t lncClass = 0;
    char familyText[96] = {};
    char raceText[96] = {};
    char name[96] = {};
    int32_t level = 0;
    std::string nameString;
};

// Data for the title line of the detail pages. The title is composed as name and level, so "Abc"
// at level 5 reads "Abc  Lv5".
struct DevilBookHeader
{
    int32_t iconId = 0;
    int32_t lncClass = 0;
    char familyText[96] = {};
    char raceText[96] = {};
    char name[96] = {};
    int32_t level = 0;
};

// One devil's whole data sheet, more than 55,000 bytes, so it is better kept on the heap than on
// the stack. The fields have no default values, unlike those of the row and header, so the code
// that fills it must set them all or value-initialise it.
struct DevilBookDetail
{
    struct Skill
    {
        // 1 or more for a skill; anything lower leaves the slot empty and its text unread.
        int32_t iconId;
        char text[6144];
    };
    char description[6144];
    char name[96];
    int32_t lncClass;
    int32_t level;
    char raceLine[96];
    int32_t number;
    int32_t levelProduct;
    char typeText[96];
    char growthName[96];
    int32_t parameters[16];
    Skill skills[8];
    // Runs parallel to resistanceValues: the text is what the label shows, and the number at the
    // same index decides its colour.
    char resistanceTexts[23][48];
    int32_t resistanceValues[23];
    char skillNames[4][192];
};

// The window keeps no link to the records passed in: SetList takes over the list's nodes, and
// SetDetail copies. Controls appear in BuildContents, so the getters give null before it has run.
class RvUI_Window_DevilBook : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_DevilBook)
    static constexpr int32_t WINDOW_ID = 321;
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
    static constexpr int ROWS = 10;
    static constexpr int COLUMNS = 5;
    static constexpr int TABS = 3;
    static constexpr int MOTIONS = 9;
    static constexpr int PARAMETERS = 16;
    static constexpr int SKILLS = 8;
    static constexpr int RESISTANCES = 23;
    static constexpr int FURTHER_SKILLS = 4;
    // Button kinds.
    static constexpr int32_t KIND_TITLE = 0;
    // Kinds tell apart buttons that report the same value: 1 is Show on the list bar but List on
    // the detail bar. FindButton and HandleMessage both switch on them, so a new kind may need a
    // case in each.
    static constexpr int32_t KIND_LIST_BAR = 1;
    static constexpr int32_t KIND_DETAIL_BAR = 2;
    static constexpr int32_t KIND_TAB = 3;
    static constexpr int32_t KIND_MOTION = 4;
    static constexpr int32_t KIND_SORT = 5;
    static constexpr int32_t KIND_ROW = 6;
    static constexpr int32_t KIND_VARIANT = 7;
    // Has to stay equal to MOTIONS, since it is also the button's index in motionButtons.
    static constexpr int32_t CAMERA_RESET = 9;
    static constexpr int32_t IMAGE_UNOWNED = 62207;
    static constexpr int32_t IMAGE_TAB_OVERLAY = 62357;

    RvUI_Window_DevilBook();
    RvUI_Window_DevilBook(const RvUI_Window_DevilBook& kOther);
    ~RvUI_Window_DevilBook() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    bool HandleMessage(const GMessage& kMessage) override;

    void SetPage(int32_t iPage);
    // Takes the rows over (the list given is emptied).
    void SetList(std::list<DevilBookRow>& kRows, int32_t iPercentage, int32_t iOwned, int32_t iTotal);
    // aucOrderFlags holds one flag per column and may be null; a flag of 1 selects the second
    // direction look.
    void ShowSortButtons(int32_t iColumn, const uint8_t aucOrderFlags[COLUMNS]);
    void SetStageTexture(IDirect3DTexture9* pkTexture);
    bool IsCursorOnStage() const;
    void SetHeader(const DevilBookHeader& kHeader);
    void SetDetail(const DevilBookDetail& kDetail);
    // Redraws the visible rows from the stored list and the current scroll position. It doesn't
    // touch the selection, which the scroll handler clears first.
    void RefreshRows();

    int32_t GetPage() const { return page; }
    int32_t GetRowCount() const { return static_cast<int32_t>(rows.size()); }
    // Null until the first SetDetail; the record belongs to the window.
    const DevilBookDetail* GetDetail() const { return detail.get(); }
    int32_t GetSelectedTab() const;
    GRangeCtrlBase* GetScrollBar() const { return ui.scrollBar; }
    KvUI_ImgButtonCtrl* GetRowButton(int i) const { return i >= 0 && i < ROWS ? ui.rowButtons[i] : nullptr; }
    GImageCtrl* GetRowIcon(int i) const { return i >= 0 && i < ROWS ? ui.rowIcons[i] : nullptr; }
    GImageCtrl* GetRowFrame(int i) const { return i >= 0 && i < ROWS ? ui.rowFrames[i] : nullptr; }
    // Labels 0 family, 1 race, 2 name, 3 level.
    KvUI_LabelCtrl* GetRowLabel(int i, int j) const
    {
        return i >= 0 && i < ROWS && j >= 0 && j < 4 ? ui.rowLabels[i][j] : nullptr;
    }
    KvUI_ImgButtonCtrl* GetSortButton(int i) const { return i >= 0 && i < COLUMNS ? ui.sortButtons[i] : nullptr; }
    KvUI_ImgButtonCtrl* GetTabButton(int i) const { return i >= 0 && i < TABS ? ui.tabButtons[i] : nullptr; }
    GImageCtrl* GetTabOverlay(int i) const { return i >= 0 && i < TABS ? ui.tabOverlays[i] : nullptr; }
    KvUI_ImgButtonCtrl* GetMotionButton(int i) const { return i >= 0 && i <= MOTIONS ? ui.motionButtons[i] : nullptr; }
    KvUI_ImgButtonCtrl* GetSkillButton(int i) const { return i >= 0 && i < SKILLS ? ui.skillButtons[i] : nullptr; }
    KvUI_LabelCtrl* GetCounter(int i) const { return i >= 0 && i < 2 ? ui.counters[i] : nullptr; }
    KvUI_LabelCtrl* GetTitleLabel() const { return ui.titleLabel; }
    GImageCtrl* GetTitleFrame() const { return ui.titleFrame; }
    GImageCtrl* GetTitleIcon() const { return ui.titleIcon; }
    GImageCtrl* GetStage() const { return ui.stage; }
    KvUI_LabelCtrl* GetDescription() const { return ui.description; }
    // Figures 0-3, boxes 4-6, growth 7.
    KvUI_LabelCtrl* GetFigure(int i) const { return i >= 0 && i < 8 ? ui.figures[i] : nullptr; }
    KvUI_LabelCtrl* GetParameter(int i) const { return i >= 0 && i < PARAMETERS ? ui.parameterLabels[i] : nullptr; }
    KvUI_LabelCtrl* GetResistance(int i) const { return i >= 0 && i < RESISTANCES ? ui.resistanceLabels[i] : nullptr; }
    KvUI_LabelCtrl* GetFurtherSkill(int i) const
    {
        return i >= 0 && i < FURTHER_SKILLS ? ui.furtherLabels[i] : nullptr;
    }
    GImageCtrl* GetPanel(int iPage) const { return iPage >= 1 && iPage <= 3 ? ui.panels[iPage - 1] : nullptr; }

private:
    void BuildFrame();
    void BuildListPage();
    void BuildDescriptionPanel();
    void BuildDataPanel();
    void BuildMotionPanel();
    void ButtonFeedback(const GMessage& kMessage);
    void SelectTab(int32_t iTab);
    void SelectMotion(int32_t iMotion);
    KvUI_ImgButtonCtrl* FindButton(int32_t iKind, int32_t iValue) const;

    // The controls (each held once in held, plain pointers here) and the stage picture, copied with the window.
    struct Controls
    {
        GImageCtrl* listTitle = nullptr;
        GImageCtrl* detailTitle = nullptr;
        GImageCtrl* titleIcon = nullptr;
        GImageCtrl* titleFrame = nullptr;
        KvUI_LabelCtrl* titleLabel = nullptr;
        GImageCtrl* stage = nullptr;
        GImageCtrl* counterPanel = nullptr;
        GImageCtrl* tabPanel = nullptr;
        KvUI_LabelCtrl* counters[2] = {};
        KvUI_ImgButtonCtrl* titleButtons[2] = {};
        GImageCtrl* listBar = nullptr;
        GImageCtrl* detailBar = nullptr;
        KvUI_ImgButtonCtrl* listBarButtons[2] = {};
        KvUI_ImgButtonCtrl* detailBarButtons[3] = {};
        KvUI_ImgButtonCtrl* tabButtons[TABS] = {};
        GImageCtrl* tabOverlays[TABS] = {};
        GImageCtrl* listPanel = nullptr;
        KvUI_ImgButtonCtrl* sortButtons[COLUMNS] = {};
        KvUI_ImgButtonCtrl* rowButtons[ROWS] = {};
        GImageCtrl* rowIcons[ROWS] = {};
        GImageCtrl* rowFrames[ROWS] = {};
        KvUI_LabelCtrl* rowLabels[ROWS][4] = {};
        GRangeCtrlBase* scrollBar = nullptr;
        GImageCtrl* panels[3] = {};
        KvUI_LabelCtrl* description = nullptr;
        KvUI_LabelCtrl* figures[8] = {};
        KvUI_LabelCtrl* parameterLabels[PARAMETERS] = {};
        KvUI_ImgButtonCtrl* skillButtons[SKILLS] = {};
        KvUI_LabelCtrl* resistanceLabels[RESISTANCES] = {};
        KvUI_LabelCtrl* furtherLabels[FURTHER_SKILLS] = {};
        KvUI_ImgButtonCtrl* variantButtons[2] = {};
        KvUI_ImgButtonCtrl* motionButtons[MOTIONS + 1] = {};
        GRef<GBitmap> stageBitmap;
    };
    // Must be emptied before held, because its control pointers carry no references of their own.
    Controls ui;
    // One reference per control, in the order of building, parents first.
    std::vector<GRef<GObject>> held;

    // The whole list in the order given, of which at most ten records are on screen.
    std::list<DevilBookRow> rows;
    // At most one entry is 1; SelectTab rewrites all three together. It lets ButtonFeedback leave
    // the selected tab's overlay alone.
    uint8_t tabState[TABS] = {1, 0, 0};
    // Shared between copies of the window, so a record is replaced as a whole and not edited.
    std::shared_ptr<DevilBookDetail> detail;
    int32_t page = 0;
};
