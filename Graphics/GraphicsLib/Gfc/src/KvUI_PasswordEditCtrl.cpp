#include "Graphics/GraphicsLib/Gfc/src/KvUI_PasswordEditCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringObjectForPassword.h"

#include <string>

KVUI_IMPLEMENT_CLASS(KvUI_PasswordEditCtrl, KvUI_EditCtrl)

namespace {

void InstallPasswordObject(KvUI_EditCtrl& kEdit)
{
    if (KvUI_StringObjectForPassword* pkObject = new (std::nothrow) KvUI_StringObjectForPassword()) {
        kEdit.SetTextObject(pkObject);
        pkObject->Release(); // the edit holds the only reference
    }
    kEdit.SetIMEAllowed(false);
}

} // namespace

KvUI_PasswordEditCtrl::KvUI_PasswordEditCtrl(uint32_t uiFlags, uint32_t uiFlags2, uint16_t usStyleId)
    : KvUI_EditCtrl(uiFlags, uiFlags2, usStyleId)
{
    InstallPasswordObject(*this);
}

// The copy gets a masking object of its own, so its text never goes through a plain one.
KvUI_PasswordEditCtrl::KvUI_PasswordEditCtrl(const KvUI_PasswordEditCtrl& kOther) : KvUI_EditCtrl(kOther)
{
    if (!KvUI_IsKindOf<KvUI_StringObjectForPassword>(GetTextObject()) ||
        GetTextObject() == kOther.GetTextObject()) {
        const char16_t* pcText = kOther.GetPassword();
        InstallPasswordObject(*this);
        if (GetTextObject())
            GetTextObject()->InsertText(0, pcText, static_cast<int32_t>(std::char_traits<char16_t>::length(pcText)));
    }
    SetIMEAllowed(kOther.IsIMEAllowed());
}

const char16_t* KvUI_PasswordEditCtrl::GetPassword() const
{
    if (const KvUI_StringObjectForPassword* pkObject =
            KvUI_Cast<KvUI_StringObjectForPassword>(const_cast<GStringObject*>(static_cast<const GStringObject*>(GetTextObject()))))
        return pkObject->GetPassword();
    return u"";
}
