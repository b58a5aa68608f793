#pragma once
// The key-item list: a titled window of ten rows and a scroll bar. Window 273 (mode 0) belongs to the key-item
// list task of the social menu, window 337 (mode 1) to the key-item task of the HUD; the owning task builds the
// entries and hands them over, the window shows them and scrolls through them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <gfc/GRangeCtrl.h>

#include <cstdint>
#include <list>
#include <string>

// One key item of the list: its name (UTF-8, at most 191 bytes) and its description (UTF-8).
struct KeyItemEntry
{
    static constexpr size_t NAME_SIZE = 192;
    char name[NAME_SIZE] = {};
    std::string description;
};
using PreciousListEntry = KeyItemEntry;

class RvUI_Window_Precious : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Precious)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int ROWS = 10;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_FOOTER = 62031;
    static constexpr int32_t TEXT_FOOTER_BUTTON = 8000;

    explicit RvUI_Window_Precious(int32_t iMode = 0);
    RvUI_Window_Precious(const RvUI_Window_Precious& kOther);
    ~RvUI_Window_Precious() override;

    void BuildContents(int iArgument) override;
    bool HandleMessage(const GMessage& kMessage) override;

    // Replaces the list, scrolls back to its first entry and sets the range so that the last ten rows can show.
    void SetItemList(const std::list<KeyItemEntry>& kEntries);
    // Shows the entries from the scroll value on in the ten rows; rows past the end are hidden.
    void RefreshRows();

    int32_t GetMode() const { return mode; }
    const std::list<KeyItemEntry>& GetItemList() const { return entries; }
    GScrollCtrl* GetScrollBar() const { return scrollBar; }
    KvUI_ListBase* GetRow(int i) const { return i >= 0 && i < ROWS ? rows[i].row.Get() : nullptr; }
    KvUI_LabelCtrl* GetRowLabel(int i) const { return i >= 0 && i < ROWS ? rows[i].label.Get() : nullptr; }
    KvUI_ButtonCtrl* GetFooterButton() const { return footerButton; }

private:
    struct Row
    {
        GRef<KvUI_ListBase> row;
        GRef<KvUI_LabelCtrl> label;
    };
    GRef<GScrollCtrl> scrollBar;
    GRef<KvUI_ButtonCtrl> footerButton;
    Row rows[ROWS];
    std::list<KeyItemEntry> entries;
    int32_t mode;
};
