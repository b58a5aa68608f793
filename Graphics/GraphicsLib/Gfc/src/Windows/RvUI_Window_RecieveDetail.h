#pragma once
// One received or sent reply whole (windows 292-297, one per board kind 0-5, 370 x 397): the sender with the state
// picture and status, the kind, the item of a sell or buy reply, the comment in a read-only edit, and three
// buttons (the kind's first answer, the action and close). The detail task of its kind fills it.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RecieveRecords.h"

#include <gfc/GImageCtrl.h>

#include <cstdint>

class RvUI_Window_RecieveDetail : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_RecieveDetail)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 397;
    static constexpr int BUTTONS = 3;
    static constexpr int COMMENT_COLUMNS = 50;
    static constexpr int32_t IMAGE_STATE_1 = 62267;
    static constexpr int32_t IMAGE_STATE_2 = 62268;
    static constexpr int32_t TEXT_FIRST_STATUS = 87108;

    explicit RvUI_Window_RecieveDetail(int32_t iKind = 0);
    RvUI_Window_RecieveDetail(const RvUI_Window_RecieveDetail& kOther);
    ~RvUI_Window_RecieveDetail() override;

    void BuildContents(int iArgument) override;
    // The toolkit's own handling, not the window base's.
    bool HandleMessage(const GMessage& kMessage) override;

    void SetHeader(const RecieveDetailHeader& kHeader);
    // The item (kinds 4 and 5) and the comment.
    void SetTradeDetail(const RecieveTradeDetailBody& kBody);
    void SetPartyDetail(const RecievePartyDetailBody& kBody);
    void SetClanDetail(const RecieveClanDetailBody& kBody);
    // Every button enabled, then bit 0 disables buttons 0 and 1, bit 1 button 1, bit 2 button 0.
    void SetButtonFlags(int32_t iFlags);

    // The detail tasks' names of these operations.
    void SetTradeBody(RecieveTradeDetailBody kBody) { SetTradeDetail(kBody); }
    void SetPartyBody(RecievePartyDetailBody kBody) { SetPartyDetail(kBody); }
    void SetClanBody(RecieveClanDetailBody kBody) { SetClanDetail(kBody); }
    void SetButtonDisableFlags(int32_t iFlags) { SetButtonFlags(iFlags); }

    int32_t GetKind() const { return kind; }
    KvUI_LabelCtrl* GetNameLabel() const { return nameLabel; }
    KvUI_LabelCtrl* GetStatusLabel() const { return statusLabel; }
    KvUI_LabelCtrl* GetDetailLabel(int i) const
    {
        return i == 0 ? firstDetail.Get() : i == 1 ? secondDetail.Get() : nullptr;
    }
    KvUI_LabelCtrl* GetKindLabel() const { return kindLabel; }
    GImageCtrl* GetKindImage() const { return kindImage; }
    GImageCtrl* GetStateImage() const { return stateImage; }
    GImageCtrl* GetItemPanel() const { return itemPanel; }
    GImageCtrl* GetItemImage() const { return itemImage; }
    KvUI_LabelCtrl* GetCategoryLabel() const { return categoryLabel; }
    KvUI_LabelCtrl* GetItemNameLabel() const { return itemNameLabel; }
    KvUI_EditCtrl* GetComment() const { return comment; }
    KvUI_ButtonCtrl* GetButton(int i) const { return i >= 0 && i < BUTTONS ? buttons[i].Get() : nullptr; }

private:
    void ShowCategory(const GString& kText);
    void ReleaseControls();
    void ShowComment(const char* pcComment, size_t stSize);

    GRef<GImageCtrl> portraitFrame;
    GRef<GImageCtrl> portrait;
    GRef<GImageCtrl> stateImage;
    GRef<KvUI_LabelCtrl> nameLabel;
    GRef<KvUI_LabelCtrl> statusLabel;
    GRef<KvUI_LabelCtrl> firstDetail;
    GRef<KvUI_LabelCtrl> secondDetail;
    GRef<GImageCtrl> kindImage;
    GRef<KvUI_LabelCtrl> kindLabel;
    GRef<KvUI_EditCtrl> comment;
    GRef<GFormattedString> commentText;
    GRef<KvUI_ButtonCtrl> buttons[BUTTONS];
    GRef<GImageCtrl> itemPanel;
    GRef<GImageCtrl> itemFrame;
    GRef<GImageCtrl> itemImage;
    GRef<KvUI_LabelCtrl> categoryLabel;
    GRef<KvUI_LabelCtrl> itemNameLabel;
    int32_t kind;
};
