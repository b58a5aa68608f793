/*
 * Gives the kit's label a second base that carries its address, makes each label the owner of its
 * own selectable part, and sends a mouse leave for a label that is being hidden.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_LabelCtrl, GLabelCtrl, KvUI_Base)

KvUI_LabelCtrl::KvUI_LabelCtrl(const char16_t* pcText, uint32_t uiOption)
    : GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style), KvUI_Base(GCD_KIND)
{
    Init(pcText ? pcText : u"", uiOption);
    Selectable().SetOwner(this);
}

KvUI_LabelCtrl::KvUI_LabelCtrl(const KvUI_LabelCtrl& kOther) : GLabelCtrl(kOther), KvUI_Base(kOther)
{
    // Set again for the copy, so that its selectable part names this label and not kOther.
    Selectable().SetOwner(this);
}

void KvUI_LabelCtrl::SetTextColor(uint32_t uiArgb)
{
    Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiArgb);
    Invalidate();
}

bool KvUI_LabelCtrl::HandleInput(GInputMessage& kInput)
{
    return GLabelCtrl::HandleInput(kInput);
}

void KvUI_LabelCtrl::OnShowChanged(bool bShown)
{
    GLabelCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}
