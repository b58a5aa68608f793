#pragma once
// The shops' single confirmation (window 257): kind 0 confirms a purchase with the item's picture, price and
// details; kinds 1-3 (sale, repair, cosmetic change) a sentence about the item beside its icon. The two answers
// are list entries whose selection reaches the owning task. While a purchase is confirmed the shop window is
// dimmed and disabled.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShopItemPanel.h"
#include "client/game/ShopItemView.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

// The item's icon with a read-only text box below it, which the shops' confirmations show in place of the item
// panel when the item is not being bought. Both are made hidden.
class RvUI_ShopItemNote
{
public:
    // The icon at (11, 35), 32 x 32, and the text box at (11, 80) of the given size, both children of the window.
    void Build(GCtrl* pkWindow, int iTextWidth, int iTextHeight);
    void Release();
    // The view's palette icon and the text box shown, the box holding the text (the caller keeps its reference).
    void Show(const ShopItemView& kView, GFormattedString* pkText);
    // Both hidden; nothing when they are not built.
    void Hide();

    GImageCtrl* GetIcon() const { return icon; }
    KvUI_EditCtrl* GetTextBox() const { return textBox; }

private:
    GRef<GImageCtrl> icon;
    GRef<KvUI_EditCtrl> textBox;
};

// The view's name, up to its first zero unit.
GString ShopItemViewName(const ShopItemView& kView);

class RvUI_Window_Shop_Confirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shop_Confirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_CONFIRM;
    static constexpr int WIDTH = 282;
    static constexpr int HEIGHT = 245;
    static constexpr int32_t KIND_PURCHASE = 0;
    static constexpr int32_t KIND_SALE = 1;
    static constexpr int32_t KIND_REPAIR = 2;
    static constexpr int32_t KIND_COSMETIC = 3;
    static constexpr int SENTENCE_COLUMNS = 50;
    static constexpr int SENTENCE_LINES = 7;
    static constexpr uint32_t TEXT_COLOR = 0xFFDCFFFFu;
    static constexpr int32_t UI_EVENT_SET_ITEM = 45;

    RvUI_Window_Shop_Confirm();
    RvUI_Window_Shop_Confirm(const RvUI_Window_Shop_Confirm& kOther);
    ~RvUI_Window_Shop_Confirm() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetItem(const ShopItemView& kView, int32_t iKind);
    // Event 45 with target 0: the record's view and the event's second number as the kind.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

    int32_t GetKind() const { return kind; }
    const ShopItemView& GetView() const { return view; }
    const RvUI_ShopItemPanel& GetPanel() const { return panel; }
    KvUI_LabelCtrl* GetMessageLabel() const { return messageLabel; }
    KvUI_ListBase* GetAnswer(int i) const { return i == 0 || i == 1 ? answers[i].Get() : nullptr; }
    GImageCtrl* GetIcon() const { return note.GetIcon(); }
    KvUI_EditCtrl* GetTextBox() const { return note.GetTextBox(); }
    const GString& GetSentence() const { return sentence; }

private:
    void ReleaseControls();

    RvUI_ShopItemPanel panel;
    GRef<KvUI_LabelCtrl> messageLabel;
    GRef<KvUI_ListBase> answers[2];
    ShopItemView view;
    int32_t kind = KIND_PURCHASE;
    RvUI_ShopItemNote note;
    GString sentence;
};

// The payload of UI event 45 for windows 257, 258 and 259: the view, and the event's numbers (the kind, or the
// limit and the mode) in its values.
class ShopItemViewEvent : public KvUI_EventPayload
{
public:
    ShopItemView view;
};
