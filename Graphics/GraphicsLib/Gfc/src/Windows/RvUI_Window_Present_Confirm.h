#pragma once
// The present confirmation (window 288, 255 x 260): the present's item with its icon and name, the sender's message
// in a read-only field, the sender's line and the two choices, accept and decline. While it is open the current
// post window is covered and disabled.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstddef>
#include <cstdint>

class KvUI_EditCtrl;
class KvUI_LabelCtrl;
class KvUI_ListBase;

// What the post task hands the window: UTF-8 texts, each NUL-terminated.
struct PresentConfirmView
{
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t MESSAGE_SIZE = 6144;
    int32_t icon;
    char itemName[NAME_SIZE];
    char sender[NAME_SIZE];
    char message[MESSAGE_SIZE];
};

class RvUI_Window_Present_Confirm : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Present_Confirm)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_PRESENT_CONFIRM;
    static constexpr int WIDTH = 255;
    static constexpr int HEIGHT = 260;
    static constexpr int32_t CHOICE_ACCEPT = 0;
    static constexpr int32_t CHOICE_DECLINE = 1;
    static constexpr int32_t TEXT_CHOICES[2] = {56000, 56001};
    static constexpr int32_t TEXT_LINES[2] = {56100, 56101};
    static constexpr int32_t IMAGE_ITEM_FRAME = 62030;
    static constexpr uint32_t CHOICE_BAR_COLOR = 0x4C000000u;
    static constexpr size_t TEXT_UNITS = 12288;

    RvUI_Window_Present_Confirm();
    RvUI_Window_Present_Confirm(const RvUI_Window_Present_Confirm& kOther);
    ~RvUI_Window_Present_Confirm() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;

    void SetData(const PresentConfirmView& kView);

    GImageCtrl* GetItemImage() const { return itemImage; }
    KvUI_LabelCtrl* GetItemName() const { return itemName; }
    KvUI_EditCtrl* GetMessageEdit() const { return messageEdit; }
    KvUI_LabelCtrl* GetSenderLine() const { return senderLine; }
    KvUI_LabelCtrl* GetChoiceLabel(int i) const { return i == 0 || i == 1 ? choiceLabels[i].Get() : nullptr; }
    KvUI_ListBase* GetChoice(int i) const { return i == 0 || i == 1 ? choices[i].Get() : nullptr; }

private:
    void ReleaseControls();
    // The current post window covered and disabled, or given back.
    static void CoverPostWindow(bool bCover);

    GRef<GImageCtrl> itemImage;
    GRef<KvUI_LabelCtrl> itemName;
    GRef<KvUI_EditCtrl> messageEdit;
    GRef<KvUI_LabelCtrl> senderLine;
    GRef<KvUI_LabelCtrl> choiceLabels[2];
    GRef<KvUI_ListBase> choices[2];
};
