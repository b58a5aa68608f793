#pragma once
// The direct trade window (window 283, 787 x 268): the partner's offer on the left and the own offer on the right,
// thirty slots each with the owner's name and two number boxes, a status line, the lock, trade and cancel buttons
// and the partner's status box. The trade task hands it each side's contents and each side's step; the window
// decides nothing about the trade. There is one trade window at a time (its confirmation window acts on it).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GObject.h>

#include <cstddef>
#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

struct TradeSlotView
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    int32_t iconId;                     // negative: an empty slot
    int32_t count;                      // negative: no badge
    uint8_t usable;                     // 1: normal; otherwise darkened and not clickable
    char description[DESCRIPTION_SIZE]; // UTF-8 in the UI markup
    uint8_t highlighted;
};

// One side of a trade as the task hands it over (the window copies it).
struct TradeSideView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr int SLOT_COUNT = 30;
    char name[NAME_SIZE];
    int32_t firstTotal;
    int32_t secondTotal;
    TradeSlotView slots[SLOT_COUNT];
};

class RvUI_Window_NewTrade : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_NewTrade)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_NEW_TRADE;
    static constexpr int WIDTH = 787;
    static constexpr int HEIGHT = 268;
    static constexpr int SLOT_COUNT = TradeSideView::SLOT_COUNT;
    static constexpr int SIDE_OWN = 0;
    static constexpr int SIDE_PARTNER = 1;
    static constexpr int32_t TEXT_TRADE = 15011;
    static constexpr int32_t TEXT_CANCEL = 15012;
    static constexpr int32_t TEXT_TITLE = 15100;
    static constexpr int32_t TEXT_EDITING = 15102;
    static constexpr int32_t TEXT_PARTNER_EDITING = 15103;
    static constexpr int32_t TEXT_LOCK = 15104;
    static constexpr int32_t TEXT_WAITING = 15105;
    static constexpr int32_t TEXT_BOTH_LOCKED = 15106;
    static constexpr int32_t TEXT_LOCKED = 15107;
    static constexpr int32_t IMAGE_TITLE = 61030;
    static constexpr int32_t IMAGE_MARKER = 62323;
    static constexpr int32_t IMAGE_FOOTER = 62031;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62030;
    static constexpr int32_t IMAGE_VALUE_BOX = 62032;
    static constexpr int32_t IMAGE_VALUE_ICONS[2] = {62035, 62036};
    static constexpr int32_t IMAGE_TRADE_BUTTON = 62075;
    static constexpr int32_t SOUND_PARTNER_CHANGE = 1014;
    static constexpr uint32_t BACKGROUND_COLOR = 0xF000253Cu;
    static constexpr uint32_t PANEL_COLOR = 0x992D71A0u;
    static constexpr uint32_t STATUS_COLOR = 0xFFD3D554u;
    static constexpr uint32_t READY_COLOR = 0xFFFF4600u;
    static constexpr uint32_t NAME_COLOR = 0xFFDCFFFFu;
    static constexpr uint32_t LOCKED_TEXT_COLOR = 0xFF808080u;
    static constexpr uint32_t PARTNER_BOX_COLOR = 0x80000000u;
    static constexpr uint32_t PARTNER_LOCKED_BOX_COLOR = 0x4C006600u;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr int TRADE_CELL = 28;
    // The totals are written with thousands separators: a font with a comma.
    static constexpr int32_t BITMAP_FONT = 0;

    RvUI_Window_NewTrade();
    RvUI_Window_NewTrade(const RvUI_Window_NewTrade& kOther);
    ~RvUI_Window_NewTrade() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    void SetOwnSide(const TradeSideView& kView);
    // With bSound: UI sound 1014.
    void SetPartnerSide(const TradeSideView& kView, bool bSound);
    // Steps 0 (editing), 1 (locked) and 2 (confirmed).
    void SetOwnStep(int32_t iStep);
    void SetPartnerStep(int32_t iStep);

    // The trade window that exists now (null when there is none).
    static RvUI_Window_NewTrade* GetCurrent() { return s_pkCurrent; }

    int32_t GetOwnStep() const { return ownStep; }
    int32_t GetPartnerStep() const { return partnerStep; }
    const TradeSideView& GetShownSide(int iSide) const { return iSide == SIDE_OWN ? *ownView : *partnerView; }
    KvUI_IconCtrl* GetSlotIcon(int iSide, int iSlot) const;
    KvUI_BitmapFontCtrl* GetTotalBox(int iSide, int iIndex) const;
    GImageCtrl* GetPanel(int iSide) const
    {
        return iSide == SIDE_OWN || iSide == SIDE_PARTNER ? sides[iSide].panel.Get() : nullptr;
    }
    KvUI_LabelCtrl* GetNameLabel(int iSide) const
    {
        return iSide == SIDE_OWN || iSide == SIDE_PARTNER ? sides[iSide].name.Get() : nullptr;
    }
    KvUI_LabelCtrl* GetStatusLine() const { return statusLine; }
    KvUI_LabelCtrl* GetPartnerStatusLabel() const { return partnerStatusLabel; }
    GImageCtrl* GetPartnerStatusBox() const { return partnerStatusBox; }
    KvUI_ButtonCtrl* GetLockButton() const { return lockButton; }
    KvUI_ButtonCtrl* GetCancelButton() const { return cancelButton; }
    KvUI_ImgButtonCtrl* GetTradeButton() const { return tradeButton; }
    GImageCtrl* GetDimmingOverlay() const { return dimmingOverlay; }

private:
    void FillSide(int iSide, const TradeSideView& kView);
    void EnableTrade(bool bOn);
    void SetTradeCell(int iOffset);

    static RvUI_Window_NewTrade* s_pkCurrent;

    struct Side
    {
        GRef<GImageCtrl> panel;
        GRef<KvUI_LabelCtrl> name;
        GRef<KvUI_BitmapFontCtrl> totals[2];
        GRef<KvUI_IconCtrl> icons[SLOT_COUNT];
        KvUI_IconEventData* updates[SLOT_COUNT] = {};
    };
    Side sides[2];
    TradeSideView* ownView = nullptr;
    TradeSideView* partnerView = nullptr;
    GRef<KvUI_LabelCtrl> statusLine;
    GRef<KvUI_ButtonCtrl> lockButton;
    GRef<KvUI_ButtonCtrl> cancelButton;
    GRef<KvUI_ImgButtonCtrl> tradeButton;
    GRef<GImageCtrl> partnerStatusBox;
    GRef<KvUI_LabelCtrl> partnerStatusLabel;
    GRef<GImageCtrl> dimmingOverlay;
    int32_t ownStep = 0;
    int32_t partnerStep = 0;
};
