#pragma once
// The treasure window (153 x 181): the eight cells of what a unit in the field holds, a take-all button, the time
// the contents stay, and the take and close buttons. One class for four window ids, whose mode picks the title
// and the minimised icon: 340 the loot of a defeated enemy (mode 0), 341 a boss chest (1), 342 an item gift (2),
// 343 a pick point (3). The loot tasks fill it; its cell and button events are theirs.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

// One cell as a task hands it over.
struct LootEntry
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    int32_t iconImageId = -1; // -1: an empty cell
    int32_t count = -1;       // -1: no number
    char description[DESCRIPTION_SIZE] = {};
    uint8_t clickable = 0;
    uint8_t draggable = 0;
};

class RvUI_Window_Treasure : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Treasure)
    static constexpr int WIDTH = 153;
    static constexpr int HEIGHT = 181;
    static constexpr int CELL_COUNT = 8;
    static constexpr int32_t CELL_GCD_KIND = 5;
    static constexpr int32_t TAKE_ALL_BUTTON = 3;
    static constexpr int32_t TEXT_NOTICE = 73106;
    static constexpr int32_t TEXT_TAKE_ALL = 73101;
    static constexpr int32_t TEXT_TAKE = 73000;
    static constexpr int32_t TEXT_CLOSE = 73001;
    static constexpr int32_t TEXT_CLOSE_MARKING = 73100;
    static constexpr int32_t IMAGE_CELL_FRAME = 62030;
    static constexpr uint32_t MARK_COLOR = 0xFFD3D554u;
    static constexpr uint32_t PLAIN_CAPTION_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t EMPTY_CELL_COLOR = 0x1A9EC0E3u;

    explicit RvUI_Window_Treasure(int32_t iMode = 0);
    RvUI_Window_Treasure(const RvUI_Window_Treasure& kOther);
    ~RvUI_Window_Treasure() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // On: the close button reads "close and mark" in the mark colour and the notice shows; off: plain close.
    void SetLootMarkState(bool bOn);
    // Button 3 the take-all image button, 0 and 1 the text buttons; any other number does nothing.
    void SetButtonEnabled(int32_t iButton, bool bEnabled);
    // Cells 0-7 from the entries in order; a cell the list does not reach is left empty.
    void SetItems(const std::vector<LootEntry>& kEntries);
    void SetRemainingTime(int32_t iMinutes, int32_t iSeconds);

    int32_t GetMode() const { return mode; }
    KvUI_IconCtrl* GetCell(int iCell) const { return iCell >= 0 && iCell < CELL_COUNT ? cells[iCell].Get() : nullptr; }
    KvUI_LabelCtrl* GetNotice() const { return notice; }
    KvUI_ImgButtonCtrl* GetTakeAllButton() const { return takeAllButton; }
    KvUI_BitmapFontCtrl* GetTimerText() const { return timerText; }
    KvUI_ButtonCtrl* GetButton(int iButton) const
    {
        return iButton == 0 || iButton == 1 ? buttons[iButton].Get() : nullptr;
    }

private:
    void SizeToCaption(KvUI_ButtonCtrl* pkButton, int32_t iTextId);

    int32_t mode;
    GRef<KvUI_LabelCtrl> notice;
    GRef<KvUI_IconCtrl> cells[CELL_COUNT];
    KvUI_IconEventData* cellUpdates[CELL_COUNT] = {};
    GRef<KvUI_ImgButtonCtrl> takeAllButton;
    GRef<KvUI_BitmapFontCtrl> timerText;
    GRef<KvUI_ButtonCtrl> buttons[2];
    GRef<GImageCtrl> buttonBar;
};
