#pragma once
// The devil bank window (window 289, 370 x 327): the 50 bank slots as a grid of devil icons with their
// descriptions as balloon help, the used-slot count, the days left on the bank's time limit and four buttons
// (withdraw, ticket, detail, close). The devil bank task fills it with whole views; icon events and button
// presses reach the task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstddef>
#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;
class KvUI_LabelCtrl;

// What the bank task hands the window, whole.
struct DevilBankView
{
    static constexpr int SLOT_COUNT = 50;
    static constexpr size_t DESCRIPTION_SIZE = 512;
    struct Row
    {
        int32_t iconId = -1;                     // -1: an empty slot
        uint8_t usable = 1;                      // not 1: the slot is dimmed and takes no input
        char description[DESCRIPTION_SIZE] = {}; // UTF-8, NUL-terminated
    };
    int32_t daysLeft = 0; // -1 no time limit, 0 expired, 1..360 days
    Row rows[SLOT_COUNT];
};

class RvUI_Window_DevilBank : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_DevilBank)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_DEVIL_BANK;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int SLOT_COUNT = DevilBankView::SLOT_COUNT;
    static constexpr int BUTTON_COUNT = 4;
    static constexpr int SLOT_SIZE = 37;
    static constexpr int GRID_TOP = 86;
    static constexpr int32_t TEXT_BUTTONS = 41000; // 41000..41003, 41004 the ticket caption with days left
    static constexpr int32_t TEXT_TICKET_EXTEND = 41004;
    static constexpr int32_t TEXT_TITLE = 41100;
    static constexpr int32_t TEXT_EXPIRED = 41101;
    static constexpr int32_t TEXT_NO_LIMIT = 41102;
    static constexpr int32_t TEXT_DAYS = 41103;
    static constexpr int32_t IMAGE_MINIMIZED = 61030;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62030;
    static constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr int32_t BITMAP_FONT = 6;
    static constexpr size_t CAPTION_UNITS = 96;

    RvUI_Window_DevilBank();
    RvUI_Window_DevilBank(const RvUI_Window_DevilBank& kOther);
    ~RvUI_Window_DevilBank() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;

    void SetContents(const DevilBankView& kView);

    KvUI_IconCtrl* GetSlotIcon(int iSlot) const
    {
        return iSlot >= 0 && iSlot < SLOT_COUNT ? slotIcons[iSlot].Get() : nullptr;
    }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTON_COUNT ? buttons[i].Get() : nullptr; }
    KvUI_LabelCtrl* GetDaysLabel() const { return daysLabel; }
    KvUI_BitmapFontCtrl* GetCountText() const { return countText; }

private:
    GRef<KvUI_LabelCtrl> titleLabel;
    GRef<KvUI_LabelCtrl> daysLabel;
    GRef<KvUI_BitmapFontCtrl> countText;
    GRef<GImageCtrl> slotFrames[SLOT_COUNT];
    GRef<KvUI_IconCtrl> slotIcons[SLOT_COUNT];
    KvUI_IconEventData* slotUpdates[SLOT_COUNT] = {};
    GRef<KvUI_ButtonCtrl> buttons[BUTTON_COUNT];
    char16_t captions[BUTTON_COUNT][CAPTION_UNITS] = {};
};
