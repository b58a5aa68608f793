#pragma once
// The shortcut bar of the field HUD (window 345): 24 icon slots, ten pages of them, two page buttons and the
// page number. The window keeps every page's slot records itself, so that paging and the running cool-down
// overlays need nobody else; the shortcut task fills the records, chooses the layout and the page count.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationClient.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GObject.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;
class KvUI_ImgButtonCtrl;

// One slot as the window shows it; the task builds it and hands it over by value.
struct RvUI_ShortcutSlotData
{
    static constexpr size_t TEXT_SIZE = 6144;

    int32_t iconId = -1;
    int32_t number = -1;
    char text[TEXT_SIZE] = {};
    uint8_t captionE = 0;
    uint8_t captionS = 0;
    uint8_t usable = 0;
    uint8_t highlight = 0;
    int32_t overlayType = 0;
    float overlayDuration = -1.0f;
    float overlayElapsed = -1.0f;
    float secondDuration = -1.0f;
    float secondElapsed = -1.0f;
};
// The task's name of the record: its fusion mark is the highlight byte, its state the overlay type, its
// preparation the first overlay pair and its cool-down the second.
using ShortcutSlotDisplay = RvUI_ShortcutSlotData;

class RvUI_Window_NewShortcut : public KvUI_WindowCtrl, public KvUI_AnimationClient
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_NewShortcut)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_SHORTCUT;
    static constexpr int32_t SLOT_COUNT = 24;
    static constexpr int32_t PAGE_COUNT = 10;
    static constexpr int32_t WIDTH = 477;
    static constexpr int32_t HEIGHT = 81;
    static constexpr int32_t IMAGE_MINIMIZE = 61043;
    static constexpr int32_t IMAGE_KEY_LABELS = 62456;
    static constexpr int32_t IMAGE_BACKGROUNDS = 62457;
    static constexpr int32_t IMAGE_PAGE_BUTTONS = 62458;
    static constexpr int32_t IMAGE_HIGHLIGHT = 62482;
    static constexpr int32_t PAGE_FONT = 11;
    static constexpr uint32_t BASE_COLOR = 0x1A9EC0E3u;
    // The layout types of the 24 slots (a saved or set type outside them lays the bar out as the first).
    static constexpr int32_t LAYOUT_TWO_ROWS_OF_12 = 0;
    static constexpr int32_t LAYOUT_THREE_ROWS_OF_8 = 1;
    static constexpr int32_t LAYOUT_SIX_ROWS_OF_4 = 2;
    static constexpr int32_t LAYOUT_TWO_COLUMNS_OF_12 = 3;

    RvUI_Window_NewShortcut();
    RvUI_Window_NewShortcut(const RvUI_Window_NewShortcut& kOther);
    ~RvUI_Window_NewShortcut() override;

    // Slot 0-23, page 0-9; a record for another page than the one shown is only stored.
    void SetSlotData(int32_t iSlot, const RvUI_ShortcutSlotData& kData, int32_t iPage);
    void SetSlotDisplay(int32_t iSlot, const ShortcutSlotDisplay& kData, int32_t iPage)
    {
        SetSlotData(iSlot, kData, iPage);
    }
    void SetPage(int32_t iPage);
    int32_t GetPage() const { return currentPage; }
    // Count 1-10; the page shown stays within it.
    void SetPageCount(int32_t iCount);
    int32_t GetPageCount() const { return lastPage + 1; }
    void SetLayoutType(int32_t iType);
    void ApplyLayoutType(int32_t iType) { SetLayoutType(iType); }
    int32_t GetLayoutType() const { return layoutType; }
    void ShowKeyLabels(bool bShow);
    void RefreshSlot(int32_t iSlot, int32_t iPage);
    void RefreshPage();

    // Null outside the table.
    const RvUI_ShortcutSlotData* GetSlotData(int32_t iSlot, int32_t iPage) const;
    KvUI_IconCtrl* GetSlotIcon(int32_t iSlot) const;
    GImageCtrl* GetSlotFrame(int32_t iSlot) const;
    GImageCtrl* GetHighlight(int32_t iSlot) const;
    GImageCtrl* GetKeyLabel(int32_t iSlot) const;
    KvUI_ImgButtonCtrl* GetPageButton(int32_t iButton) const;
    KvUI_BitmapFontCtrl* GetPageLabel() const { return pageLabel; }

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam) override;
    void Animate(float fNow) override;
    // A press on a page button presses the button; anywhere else it moves the bar.
    bool IsDragPoint(int iX, int iY) const override;

    // The background colour of an icon's layer 0 by its image id.
    static uint32_t IconBackgroundColor(int32_t iIconId);

private:
    static bool ValidSlot(int32_t iSlot, int32_t iPage)
    {
        return iSlot >= 0 && iSlot < SLOT_COUNT && iPage >= 0 && iPage < PAGE_COUNT;
    }
    RvUI_ShortcutSlotData& Record(int32_t iSlot, int32_t iPage) { return slotTable[iPage * SLOT_COUNT + iSlot]; }
    void PlaceChildren();

    int32_t lastPage = PAGE_COUNT - 1;
    int32_t currentPage = 0;
    std::array<GRef<GImageCtrl>, SLOT_COUNT> slotFrames;
    std::array<GRef<KvUI_IconCtrl>, SLOT_COUNT> slotIcons;
    std::array<std::unique_ptr<KvUI_IconEventData>, SLOT_COUNT> slotPayloads;
    std::array<GRef<KvUI_ImgButtonCtrl>, 2> pageButtons;
    GRef<KvUI_BitmapFontCtrl> pageLabel;
    std::array<GRef<GImageCtrl>, SLOT_COUNT> keyLabels;
    std::array<GRef<GImageCtrl>, SLOT_COUNT> highlights;
    std::vector<RvUI_ShortcutSlotData> slotTable;
    float lastAnimateTime = 0.0f;
    bool animateStarted = false;
    bool animationRegistered = false;
    int32_t layoutType = 0;
};
