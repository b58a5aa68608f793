#pragma once
// The text object of the password field: it keeps the real text, but every query for a range of it answers
// as many asterisks as the real text has UTF-16 units, so the display, measuring, selection, clipboard and
// dumps see only the mask. Editing acts on the real text.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GString.h>

class KvUI_StringObjectForPassword : public GStringObject
{
public:
    KVUI_DECLARE_CLASS(KvUI_StringObjectForPassword)
    KvUI_StringObjectForPassword() = default;
    KvUI_StringObjectForPassword(const KvUI_StringObjectForPassword& kOther) = default;

    bool GetText(GString& kOut, int32_t iStart, int32_t iCount) const override;
    // The real text, NUL-terminated, valid until the text changes.
    const char16_t* GetPassword() const { return m_kText.GetBuffer(); }
};
