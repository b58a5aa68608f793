#include "Graphics/GraphicsLib/Gfc/src/KvUI_NumberEditCtrl.h"

#include <climits>
#include <string>

KVUI_IMPLEMENT_CLASS(KvUI_NumberEditCtrl, KvUI_EditCtrl)

KvUI_NumberEditCtrl::KvUI_NumberEditCtrl(uint32_t uiFlags, uint32_t uiFlags2, uint16_t usStyleId)
    : KvUI_EditCtrl(uiFlags, uiFlags2, usStyleId)
{
    if (GStringObject* pkObject = new (std::nothrow) GStringObject()) {
        SetTextObject(pkObject);
        pkObject->Release();
    }
    SetIMEAllowed(false);
}

int32_t KvUI_NumberEditCtrl::GetValue() const
{
    const GString kText = GetText();
    const char16_t* pc = kText.GetBuffer();
    while (*pc == u' ' || (*pc >= 9 && *pc <= 13))
        ++pc;
    bool bNegative = false;
    if (*pc == u'-' || *pc == u'+')
        bNegative = *pc++ == u'-';
    long long llValue = 0;
    for (; *pc >= u'0' && *pc <= u'9'; ++pc)
        if ((llValue = llValue * 10 + (*pc - u'0')) > static_cast<long long>(INT_MAX) + 1)
            llValue = static_cast<long long>(INT_MAX) + 1;
    if (bNegative)
        llValue = -llValue;
    return llValue > INT_MAX ? INT_MAX : static_cast<int32_t>(llValue);
}

bool KvUI_NumberEditCtrl::FilterInsertion(GString& kText, int32_t iPosition, GEditInputPath ePath)
{
    const bool bResult = KvUI_EditCtrl::FilterInsertion(kText, iPosition, ePath);
    std::u16string kDigits;
    for (char16_t c : kText.Units())
        if (c >= u'0' && c <= u'9')
            kDigits.push_back(c);
    std::u16string kCurrent = GetText().Units();
    const size_t uiAt = iPosition < 0 ? 0 : std::min(static_cast<size_t>(iPosition), kCurrent.size());
    if (!kDigits.empty()) {
        std::u16string kNew = kCurrent;
        kNew.insert(uiAt, kDigits);
        if (kNew.size() == 2 && kNew[0] == u'0')
            SetText(u""); // a lone "0" gives way to the digit
    } else {
        std::u16string kNew = kCurrent;
        if (uiAt < kNew.size())
            kNew.erase(uiAt, 1);
        if (kNew.empty())
            kDigits = u"0";
    }
    kText = GString(kDigits.c_str(), static_cast<int32_t>(kDigits.size()));
    return bResult;
}
