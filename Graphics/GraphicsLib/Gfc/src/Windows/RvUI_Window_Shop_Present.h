#pragma once
// The shop's present form (window 259): the item shown as in the purchase confirmation, the recipient's
// character name and a short message, and two answers whose selection reaches the owning task, which reads the
// two texts back. While it is open the shop window is dimmed and disabled.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ShopItemPanel.h"
#include "client/game/ShopItemView.h"

#include <cstdint>

class RvUI_Window_Shop_Present : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shop_Present)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_PRESENT;
    static constexpr int WIDTH = 245;
    static constexpr int HEIGHT = 341;
    static constexpr int NAME_CHARACTERS = 32;
    static constexpr int MESSAGE_CHARACTERS = 100;
    static constexpr int MESSAGE_LINES = 5;
    static constexpr size_t TEXT_BYTES = 768;

    RvUI_Window_Shop_Present();
    RvUI_Window_Shop_Present(const RvUI_Window_Shop_Present& kOther);
    ~RvUI_Window_Shop_Present() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    // The flag is not consulted.
    void SetItem(const ShopItemView& kView, int32_t iFlag);
    // The field's text in UTF-8 in the window's one buffer: the next call overwrites it.
    const char* GetRecipientName();
    const char* GetMessageText();
    // Event 45 with target 2: the record's view.
    static bool ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent);

    const ShopItemView& GetView() const { return view; }
    const RvUI_ShopItemPanel& GetPanel() const { return panel; }
    KvUI_EditCtrl* GetRecipientField() const { return recipientField; }
    KvUI_EditCtrl* GetMessageField() const { return messageField; }
    KvUI_ListBase* GetAnswer(int i) const { return i == 0 || i == 1 ? answers[i].Get() : nullptr; }

private:
    void ReleaseControls();
    const char* CopyOut(const KvUI_EditCtrl* pkField);

    RvUI_ShopItemPanel panel;
    ShopItemView view;
    GRef<KvUI_EditCtrl> recipientField;
    GRef<KvUI_EditCtrl> messageField;
    GRef<KvUI_ListBase> answers[2];
    char textBuffer[TEXT_BYTES] = {};
};
