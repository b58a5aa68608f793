#pragma once
// The COMP shop's menu (window 374, 276 x 606), left of the prize window 376: a description box and a scrolled
// list of twenty rows naming the offered shops under heading rows, each with a short state tag, and three buttons.
// The window shows what its task gives it and reports row presses (value = entry, kind 1) and the buttons
// (values 0-2, kind 0); the task decides what they do.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// One row of the COMP shop's list.
struct CompShopEntry
{
    static constexpr size_t LABEL_BYTES = 192;
    int32_t isHeading = 0; // 1: a heading, not pressable
    int32_t kind = 0;      // 0 gacha, 1 buying, 2 cash-point boxes
    int32_t tag = 0;       // the prize entry's second value: the row's state tag 0-4
    char label[LABEL_BYTES] = {};
    int32_t shopId = 0;
};

class RvUI_Window_COMP_Shop : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_COMP_Shop)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_COMP_SHOP;
    static constexpr int WIDTH = 276;
    static constexpr int HEIGHT = 606;
    static constexpr int ROWS = 20;
    static constexpr int ROW_TOP = 227;
    static constexpr int ROW_HEIGHT = 18;
    static constexpr int SCROLL_WIDTH = 11;
    static constexpr int BUTTONS = 3;
    static constexpr int32_t KIND_BUTTON = 0;
    static constexpr int32_t KIND_ROW = 1;
    static constexpr int32_t TEXT_BUTTONS = 72000;
    static constexpr int32_t TEXT_CAPTIONS = 72100;
    static constexpr int32_t TEXT_TITLE = 72102;
    static constexpr int32_t TEXT_TAGS = 72103; // tags 1-4
    static constexpr int32_t IMAGE_MARKER = 62064;
    static constexpr int32_t IMAGE_BUTTON_BAR = 62031;
    static constexpr uint32_t ROW_COLOR = 0x6300253Cu;
    static constexpr uint32_t ROW_SELECTED_COLOR = 0x8059C1AFu;
    static constexpr uint32_t HEADING_COLOR = 0xFF239EE7u;
    static constexpr uint32_t NAME_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t TAG_NEW_COLOR = 0xFFFFFAA2u;
    static constexpr uint32_t TAG_COLOR = 0xFFCC4C4Cu;
    static constexpr size_t DESCRIPTION_UNITS = 24576;

    struct Row
    {
        GRef<KvUI_ImgButtonCtrl> button;
        GRef<KvUI_LabelCtrl> tag;
        GRef<KvUI_LabelCtrl> name;
        GRef<GImageCtrl> marker;
    };

    RvUI_Window_COMP_Shop();
    RvUI_Window_COMP_Shop(const RvUI_Window_COMP_Shop& kOther);
    ~RvUI_Window_COMP_Shop() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetEntryList(const std::vector<CompShopEntry>& kEntries);
    void SelectEntry(int32_t iIndex);
    void PressEntry(int32_t iIndex);
    void SetDescription(const char* pcUtf8);
    // 1: normal; any other value: dimmed while a purchase is pending.
    void SetInputEnabled(int32_t iFlag);
    void RefreshRows();

    const std::vector<CompShopEntry>& GetEntries() const { return entries; }
    int32_t GetSelectedEntry() const { return selectedEntry; }
    const Row& GetRow(int i) const { return rows[i >= 0 && i < ROWS ? i : 0]; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_EditCtrl* GetDescription() const { return description; }
    GImageCtrl* GetOverlay() const { return overlay; }

private:
    void EnableButton(int i, bool bEnable);
    int32_t ScrollValue() const;

    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<KvUI_EditCtrl> description;
    GRef<GScrollCtrl> scrollBar;
    Row rows[ROWS];
    GRef<GImageCtrl> overlay;
    int32_t selectedEntry = -1;
    std::vector<CompShopEntry> entries;
};
