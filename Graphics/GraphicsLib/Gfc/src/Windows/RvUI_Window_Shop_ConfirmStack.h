#pragma once
// The shops' count confirmation (window 258): how many of an item to buy (mode 0, over the dimmed shop window)
// or to sell (mode 1), typed on a keypad, clamped to a maximum, with the total price. OK and Cancel reach the
// owning task as a list selection of the window itself carrying the answer and the count.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShopItemPanel.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/game/ShopItemView.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>
#include <string>

class RvUI_Window_Shop_ConfirmStack : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shop_ConfirmStack)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_CONFIRM_STACK;
    static constexpr int WIDTH = 243;
    static constexpr int HEIGHT = 339;
    static constexpr int KEYS = 14;
    static constexpr int32_t KEY_DOUBLE_ZERO = 10;
    static constexpr int32_t KEY_MAXIMUM = 11;
    static constexpr int32_t KEY_BACKSPACE = 12;
    static constexpr int32_t KEY_CLEAR = 13;
    static constexpr int32_t MODE_BUY = 0;
    static constexpr int32_t MODE_SELL = 1;
    static constexpr int32_t ANSWER_OK = 0;
    static constexpr int32_t ANSWER_CANCEL = 1;
    static constexpr int NAME_COLUMNS = 32;
    static constexpr int NAME_LINES = 2;
    static constexpr uint32_t TEXT_COLOR = 0xFFDCFFFFu;

    RvUI_Window_Shop_ConfirmStack();
    RvUI_Window_Shop_ConfirmStack(const RvUI_Window_Shop_ConfirmStack& kOther);
    ~RvUI_Window_Shop_ConfirmStack() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetItem(const ShopItemView& kView, int32_t iLimit, int32_t iMode);
    // A key of the keypad (0-13); a disabled key does nothing.
    void PressKey(int32_t iKey);
    // Event 45 with target 1: the record's view and the event's two numbers as limit and mode.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

    int32_t GetMaxCount() const { return maxCount; }
    int32_t GetMode() const { return mode; }
    const std::string& GetCountText() const { return countText; }
    int32_t GetCount() const;
    const ShopItemView& GetView() const { return view; }
    const RvUI_ShopItemPanel& GetPanel() const { return panel; }
    KvUI_LabelCtrl* GetMessageLabel() const { return messageLabel; }
    KvUI_BitmapFontCtrl* GetCountDisplay() const { return countDisplay; }
    KvUI_BitmapFontCtrl* GetTotalDisplay() const { return totalDisplay; }
    KvUI_BitmapFontCtrl* GetMaximumDisplay() const { return maximumDisplay; }
    GImageCtrl* GetIcon() const { return note.GetIcon(); }
    KvUI_EditCtrl* GetTextBox() const { return note.GetTextBox(); }
    KvUI_ImgButtonCtrl* GetKey(int i) const { return i >= 0 && i < KEYS ? keys[i].Get() : nullptr; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i == 0 || i == 1 ? buttons[i].Get() : nullptr; }

private:
    void ReleaseControls();
    void UpdateTotal();
    void PostAnswer(int32_t iValue, int32_t iNumber);

    int32_t maxCount = 0;
    RvUI_ShopItemPanel panel;
    ShopItemView view;
    int32_t mode = MODE_BUY;
    GRef<KvUI_LabelCtrl> title;
    GRef<KvUI_LabelCtrl> messageLabel;
    GRef<KvUI_BitmapFontCtrl> countDisplay;
    GRef<KvUI_BitmapFontCtrl> totalDisplay;
    GRef<KvUI_BitmapFontCtrl> maximumDisplay;
    RvUI_ShopItemNote note;
    GRef<KvUI_ImgButtonCtrl> keys[KEYS];
    GRef<KvUI_ButtonCtrl> buttons[2];
    std::string countText = "0";
};
