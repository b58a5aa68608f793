#pragma once
// The detail sheet of one devil (window 371), in four pages: values with stat bars, eight skill slots and a
// turnable 3D preview (0); the skills as slots, a grid and a scrolled list with mastery bars (1); six on/off
// settings (2); up to four boxes of heading and text (3). A bar at the bottom holds two buttons. The devil tasks
// fill it through the operations below; the value rows are those of the player detail sheet.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PCDetail.h"

#include <gfc/GBitmap.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GTabCtrl.h>

#include <cstdint>
#include <list>
#include <vector>

struct IDirect3DTexture9;

// What SetDetail shows, row by row (the devil task's status view).
struct DevilDetailView
{
    int8_t number = 0;    // row 0: level
    char text0[96] = {};  // row 1
    int8_t choice = 0;    // row 2: 0 to 2
    int32_t pair1Max = 0; // row 3
    int32_t pair1Value = 0;
    int32_t pair2Max = 0; // row 4
    int32_t pair2Value = 0;
    int32_t progressMax = 0; // row 5
    int32_t progressValue = 0;
    int32_t statsA[6][2] = {}; // rows 6-11: value, modifier
    int32_t statsB[6][2] = {}; // rows 12-17
    char textA[64] = {};       // row 18, text markup
    char textB[64] = {};       // row 19, text markup
    int32_t extra = 0;         // row 20
};
static_assert(sizeof(DevilDetailView) == 352);
using RvDevilStatusView = DevilDetailView;

// The master setting, then settings 0-4 of page 2: each the value of its radio pair (0 the first, 1 the second).
struct DevilSettingsView
{
    int32_t values[6] = {};
};

// One box of page 3.
struct DevilProfileText
{
    char name[192] = {};
    char description[768] = {};
};
typedef std::list<DevilProfileText> DevilProfileTextList;

// One skill icon: its picture (-1 none), balloon help (markup), whether it can be clicked, its overlay and the
// mastery percent. Overlay values are seconds (the cast's total and elapsed time; the cool-down's in the second pair).
struct DevilSkillEntry
{
    int32_t imageId = -1;
    char helpText[6144] = {};
    uint8_t usable = 0;
    int32_t overlayType = 0;
    float overlayA = -1.0f;
    float overlayB = -1.0f;
    float secondA = -1.0f;
    float secondB = -1.0f;
    int32_t percent = 0;
};
static_assert(sizeof(DevilSkillEntry) == 6176);
using RvDevilSkillView = DevilSkillEntry;
typedef std::vector<DevilSkillEntry> DevilSkillEntryList;
using RvDevilSkillViewList = DevilSkillEntryList;

class RvUI_Window_DevilDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_DevilDetail)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_DEVIL_DETAIL;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 522;
    static constexpr int PAGES = 4;
    static constexpr int ROW_COUNT = 21;
    static constexpr int SLOTS = 8;
    static constexpr int GRID = 16;
    static constexpr int LIST_ROWS = 8;
    static constexpr int SETTINGS = 6;
    static constexpr int BOXES = 4;
    static constexpr int32_t TEXT_TAB = 40100;    // 40100 to 40103
    static constexpr int32_t TEXT_BUTTON = 40000; // 40000, 40001
    static constexpr int32_t TEXT_SETTINGS_BUTTON = 40002;
    static constexpr int32_t TEXT_NAME = 40104;
    static constexpr int32_t TEXT_CHOICE = 40105;     // 40105 to 40107
    static constexpr int32_t TEXT_ROW_LABELS = 40108; // 40108 to 40125
    static constexpr int32_t IMAGE_MINIMIZE = 61025;
    static constexpr int32_t IMAGE_SLOT_STRIP = 62457;
    static constexpr int32_t IMAGE_PREVIEW_BUTTONS = 62476;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr int32_t IMAGE_GRID_CELL = 62436;
    static constexpr int32_t IMAGE_BAR_FRAME = 62028;
    static constexpr int32_t IMAGE_BOX_HEADING = 62336;
    static constexpr int32_t IMAGE_BOX_BODY = 62337;
    static constexpr uint32_t SLOT_COLOR = 0x1A9EC0E3u;
    // Sub-ids of the icons of page 1 (those of page 0 carry -1).
    static constexpr int32_t SUB_SLOTS = 0;
    static constexpr int32_t SUB_GRID = 1;
    static constexpr int32_t SUB_LIST = 2;

    struct ListRow
    {
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<KvUI_IconCtrl> icon;
        GRef<GImageCtrl> bar;
        GRef<GLabelCtrl> percent;
        GRef<GImageCtrl> shade;
    };
    struct ProfileBox
    {
        GRef<GImageCtrl> box;
        GRef<GImageCtrl> heading;
        GRef<GImageCtrl> body;
        GRef<GLabelCtrl> headingLabel;
        GRef<GLabelCtrl> bodyLabel;
    };

    RvUI_Window_DevilDetail();
    RvUI_Window_DevilDetail(const RvUI_Window_DevilDetail& kOther);
    ~RvUI_Window_DevilDetail() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override
    {
        return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
    }
    bool Close(const WindowStateParam* pkParam) override { return KvUI_WindowCtrl::Close(pkParam); }

    void SelectPage(int32_t iPage);
    int32_t GetSelectedPage() const;
    void SetDevilName(const char* pcName);
    void SetPreviewTexture(IDirect3DTexture9* pkTexture);
    void SetDetail(DevilDetailView kView);
    void SetStatRow(int32_t iValue, int32_t iModifier, int32_t iRow);
    void SetSettings(DevilSettingsView kView);
    DevilSettingsView GetSettings() const;
    void EnableButton(int32_t iIndex, bool bEnable);
    void SetProfileTexts(DevilProfileTextList kList);
    void EnableSettings(bool bEnable);

    // ---- the skill page
    void FillSkillIcon(KvUI_IconCtrl* pkIcon, const DevilSkillEntry& kEntry, int32_t iMode);
    void SetStatusSkillSlot(int32_t iSlot, DevilSkillEntry kEntry);
    void SetSkillSlots(DevilSkillEntryList kList);
    void SetSkillGrid(DevilSkillEntryList kList);
    void SetSkillList(DevilSkillEntryList kList);
    void RefreshSkillList();

    // The devil task's names of these operations.
    void SelectTab(int32_t iPage) { SelectPage(iPage); }
    int32_t GetSelectedTab() const { return GetSelectedPage(); }
    void SetTitleText(const char* pcText) { SetDevilName(pcText); }
    void SetModelImage(IDirect3DTexture9* pkTexture) { SetPreviewTexture(pkTexture); }
    void SetStatus(RvDevilStatusView kView) { SetDetail(kView); }
    void SetBehaviourChecks(DevilSettingsView kView) { SetSettings(kView); }
    DevilSettingsView GetBehaviourChecks() const { return GetSettings(); }
    void EnableBehaviour(bool bEnable) { EnableSettings(bEnable); }
    void SetSkillSlot(int32_t iSlot, RvDevilSkillView kView) { SetStatusSkillSlot(iSlot, kView); }
    void SetSlotList(RvDevilSkillViewList kList) { SetSkillSlots(std::move(kList)); }
    void SetSkillList1(RvDevilSkillViewList kList) { SetSkillGrid(std::move(kList)); }
    void SetSkillList2(RvDevilSkillViewList kList) { SetSkillList(std::move(kList)); }
    void SetTableSkills(DevilProfileTextList kList) { SetProfileTexts(std::move(kList)); }

    // What the tests and the gallery read.
    std::string GetRowText(int iRow) const;
    GCtrl* GetPage(int i) const { return i >= 0 && i < PAGES ? pages[i].Get() : nullptr; }
    const DevilSkillEntryList& GetSkillListEntries() const { return skillList; }

    GRef<GLabelCtrl> titleLabel;
    GRef<GTabCtrl> tabs;
    GRef<GImageCtrl> pages[PAGES];
    GRef<GBitmapD3D9> previewBitmap;
    GRef<KvUI_ImageCtrl> previewImage;
    GRef<KvUI_ButtonCtrl> bottomButtons[2];
    RvUI_Window_PCDetail::ValueRow rows[ROW_COUNT];
    GRef<KvUI_IconCtrl> statusIcons[SLOTS];
    GRef<KvUI_ImgButtonCtrl> previewButtons[3];
    GRef<KvUI_IconCtrl> slotIcons[SLOTS];
    GRef<KvUI_IconCtrl> gridIcons[GRID];
    GRef<GScrollCtrl> scrollBar;
    ListRow listRows[LIST_ROWS];
    DevilSkillEntryList slotList;
    DevilSkillEntryList gridList;
    DevilSkillEntryList skillList;
    GRef<GInt32Access> settingValues[SETTINGS];
    GRef<KvUI_RadioButtonCtrl> radios[2 * SETTINGS];
    ProfileBox boxes[BOXES];

private:
    void ReleaseControls();
    void BuildStatusPage(int32_t iHandle);
    void BuildSkillPage(int32_t iHandle);
    void BuildSettingsPage();
    void BuildProfilePage();
    void SetRowText(int iRow, const std::u16string& kText);
    void ShowButtonCaption(int32_t iTextId);
};
