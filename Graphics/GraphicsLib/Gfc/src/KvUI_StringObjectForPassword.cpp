#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringObjectForPassword.h"

#include <string>

KVUI_IMPLEMENT_CLASS(KvUI_StringObjectForPassword, GStringObject)

bool KvUI_StringObjectForPassword::GetText(GString& kOut, int32_t, int32_t) const
{
    const std::u16string kMask(static_cast<size_t>(m_kText.GetLength()), u'*');
    kOut = GString(kMask.c_str(), static_cast<int32_t>(kMask.size()));
    return true;
}
