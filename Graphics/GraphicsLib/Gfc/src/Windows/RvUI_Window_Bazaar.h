#pragma once
// The fifteen slots of the player's own bazaar with a price entry on a keypad. Window 309 (mode 0) stands at the
// stall beside the bazaar inventory window and shows the fee of the entered price; window 310 (mode 1) is the
// free-standing view of the bazaar post, with minimise and close buttons. It shows what its task hands it and
// raises the player's clicks; the entered digits are its only state.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <memory>
#include <string>

// One slot as the bazaar windows show it (15 for windows 309 and 310, 50 for window 312).
struct BazaarSlotView
{
    static constexpr size_t TEXT_SIZE = 6144;
    int32_t iconId = -1; // -1: an empty slot
    int32_t count = -1;  // negative hides the number
    uint8_t enabled = 1;
    uint8_t mark = 0; // "B" on window 309/310, "E" on window 312
    char text[TEXT_SIZE] = {};
};

class RvUI_Window_Bazaar : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Bazaar)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_BAZAAR_0;
    static constexpr int32_t POST_WINDOW_ID = RV_WINDOW_BAZAAR_1;
    static constexpr int SLOTS = 15;
    static constexpr int KEYS = 14;
    static constexpr int WIDTH = 190;
    static constexpr int HEIGHT = 367;
    static constexpr size_t ENTRY_DIGITS = 7;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr int32_t TEXT_TITLE = 22100;
    static constexpr int32_t TEXT_POST_TITLE = 22101;
    static constexpr int32_t TEXT_FEE = 22102;
    static constexpr int32_t TEXT_HOURS_MINUTES = 22103;
    static constexpr int32_t TEXT_HOURS = 22104;
    static constexpr int32_t TEXT_MINUTES = 22105;
    static constexpr int32_t TEXT_REFERENCE = 22106;
    static constexpr int32_t TEXT_RANGE = 22107;
    static constexpr int32_t TEXT_BUTTONS = 22000; // mode 0: 22000, 22001; mode 1: 22002, 22003
    static constexpr int32_t HELP_ON_SALE = 1401;

    explicit RvUI_Window_Bazaar(int32_t iMode = 0);
    RvUI_Window_Bazaar(const RvUI_Window_Bazaar& kOther);
    ~RvUI_Window_Bazaar() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    void SetSlots(const BazaarSlotView* pkSlots);
    void SetRemainingTime(int32_t iMinutes);
    void SetPrice(int32_t iPrice);
    void SetPriceRange(int32_t iMin, int32_t iMax);
    void SetKeypadEnabled(int32_t iEnabled);
    void SelectSlot(int32_t iSlot);
    void SetOnSaleMark(int32_t iOn);
    void SetActionEnabled(int32_t iOn);
    void SetCollectMode(int32_t iMode) { collectMode = iMode; }
    void SetFeeRate(int32_t iRate) { feeRate = iRate; }
    int32_t GetPrice() const;
    int32_t GetFee() const;

    int32_t GetMode() const { return mode; }
    int32_t GetCollectMode() const { return collectMode; }
    int32_t GetFeeRate() const { return feeRate; }
    const std::string& GetEntryText() const { return entryText; }
    KvUI_IconCtrl* GetSlot(int i) const { return i >= 0 && i < SLOTS ? slots[i].Get() : nullptr; }
    const KvUI_IconEventData* GetSlotRecord(int i) const { return i >= 0 && i < SLOTS ? records[i].get() : nullptr; }
    KvUI_LabelCtrl* GetRemainingLabel() const { return remainingLabel; }
    KvUI_BitmapFontCtrl* GetPriceLabel() const { return priceLabel; }
    KvUI_BitmapFontCtrl* GetRangeLabel() const { return rangeLabel; }
    KvUI_LabelCtrl* GetRangeCaption() const { return rangeCaption; }
    KvUI_ImgButtonCtrl* GetOnSaleMark() const { return onSaleMark; }
    KvUI_BitmapFontCtrl* GetFeeLabel() const { return feeLabel; }
    KvUI_ImgButtonCtrl* GetKey(int i) const { return i >= 0 && i < KEYS ? keys[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetActionButton(int i) const { return i == 0 || i == 1 ? actionButtons[i].Get() : nullptr; }

private:
    void PressKey(int32_t iKey);
    void ShowEntry();

    GRef<KvUI_IconCtrl> slots[SLOTS];
    std::unique_ptr<KvUI_IconEventData> records[SLOTS];
    GRef<KvUI_LabelCtrl> remainingLabel;
    GRef<KvUI_BitmapFontCtrl> priceLabel;
    GRef<KvUI_BitmapFontCtrl> rangeLabel;
    GRef<KvUI_LabelCtrl> rangeCaption;
    GRef<KvUI_ImgButtonCtrl> onSaleMark;
    GRef<KvUI_BitmapFontCtrl> feeLabel;
    GRef<KvUI_ImgButtonCtrl> keys[KEYS];
    GRef<KvUI_ButtonCtrl> actionButtons[2];
    std::string entryText = "0";
    int32_t rangeMin = -1;
    int32_t rangeMax = -1;
    int32_t collectMode = 0;
    int32_t feeRate = 15;
    int32_t mode = 0;
};

namespace rvui_bazaar {

// The slot's record rebuilt from the view as the bazaar windows show a slot (the mark's caption is the window's)
// and applied to the icon.
void ApplySlot(KvUI_IconCtrl* pkIcon, std::unique_ptr<KvUI_IconEventData>& spRecord, const BazaarSlotView& kView,
               const char16_t* pcMark);
// The selected look of one slot changed and applied.
void ApplySelected(KvUI_IconCtrl* pkIcon, std::unique_ptr<KvUI_IconEventData>& spRecord, bool bSelected);

} // namespace rvui_bazaar
