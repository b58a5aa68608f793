#pragma once
// The partner's traits page ("特徴"): four framed text blocks, each a title line over a body text, with
// "閉じる". The texts start empty.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

class KvUI_ButtonGroupCtrl;

class RvUI_SpecialCtrl : public KvUI_TabContentsCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_SpecialCtrl)
    static constexpr int BLOCKS = 4;
    static constexpr int32_t IMAGE_TITLE = 62336;
    static constexpr int32_t IMAGE_BODY = 62337;

    struct Block
    {
        GRef<GImageCtrl> frame;
        GRef<GImageCtrl> titleBand;
        GRef<GImageCtrl> bodyBand;
        GRef<GLabelCtrl> title;
        GRef<GLabelCtrl> body;
    };

    RvUI_SpecialCtrl(int32_t iOwnerHandle = 0, int32_t iPage = -1);
    RvUI_SpecialCtrl(const RvUI_SpecialCtrl& kOther);
    ~RvUI_SpecialCtrl() override;

    const Block& GetBlock(int i) const { return blocks[i >= 0 && i < BLOCKS ? i : 0]; }
    KvUI_ButtonGroupCtrl* GetButtons() const { return buttons; }
    bool CalcPreferredSize(GSize& kOut, int iSizeKind) override;

private:
    GRef<KvUI_ButtonGroupCtrl> buttons;
    Block blocks[BLOCKS];
};
