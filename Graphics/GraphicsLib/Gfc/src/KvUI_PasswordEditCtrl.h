#pragma once
// The login screen's password field: an edit over the masking text object, with the input method held off.
// Its real text leaves it only through GetPassword.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"

class KvUI_PasswordEditCtrl : public KvUI_EditCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_PasswordEditCtrl)
    explicit KvUI_PasswordEditCtrl(uint32_t uiFlags = 0, uint32_t uiFlags2 = 0,
                                   uint16_t usStyleId = GFC_Control_ClearEdit_Style);
    KvUI_PasswordEditCtrl(const KvUI_PasswordEditCtrl& kOther);

    // The real text; the empty text when the edit's text object is not the masking one.
    const char16_t* GetPassword() const;
};
