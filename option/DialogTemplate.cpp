#include "option/DialogTemplate.h"

#include <cstring>
#include <string>

namespace {

// The text as UTF-16 with its terminator; false when it cannot be converted.
bool ToTemplateText(const char* pcText, std::u16string& kOut)
{
    const char* pcFrom = pcText ? pcText : "";
    int iUnits = MultiByteToWideChar(CP_ACP, 0, pcFrom, -1, nullptr, 0);
    if (iUnits <= 0)
        return false;
    kOut.assign(static_cast<size_t>(iUnits), u'\0');
    return MultiByteToWideChar(CP_ACP, 0, pcFrom, -1, reinterpret_cast<LPWSTR>(kOut.data()), iUnits) == iUnits;
}

void Put(BYTE*& pbyCursor, const void* pvBytes, size_t uiSize)
{
    std::memcpy(pbyCursor, pvBytes, uiSize);
    pbyCursor += uiSize;
}

} // namespace

bool AppendDialogString(BYTE*& pbyCursor, const BYTE* pbyEnd, const char* pcText)
{
    std::u16string kText;
    if (!ToTemplateText(pcText, kText))
        return false;
    const size_t uiSize = kText.size() * sizeof(char16_t);
    if (pbyCursor > pbyEnd || static_cast<size_t>(pbyEnd - pbyCursor) < uiSize)
        return false;
    Put(pbyCursor, kText.data(), uiSize);
    return true;
}

bool AppendDialogItem(BYTE*& pbyCursor, const BYTE* pbyEnd, DWORD uiStyle, short sX, short sY, short sWidth,
                      short sHeight, WORD usId, const char* pcClassName, const char* pcText)
{
    std::u16string kClass;
    std::u16string kText;
    if (!ToTemplateText(pcClassName, kClass) || !ToTemplateText(pcText, kText))
        return false;
    const size_t uiPadding = (4 - reinterpret_cast<uintptr_t>(pbyCursor) % 4) % 4;
    const size_t uiSize =
        uiPadding + sizeof(DLGITEMTEMPLATE) + (kClass.size() + kText.size()) * sizeof(char16_t) + sizeof(WORD);
    if (pbyCursor > pbyEnd || static_cast<size_t>(pbyEnd - pbyCursor) < uiSize)
        return false;

    BYTE* pbyAt = pbyCursor + uiPadding;
    DLGITEMTEMPLATE kItem = {};
    kItem.style = uiStyle | WS_CHILD | WS_VISIBLE;
    kItem.dwExtendedStyle = 0;
    kItem.x = sX;
    kItem.y = sY;
    kItem.cx = sWidth;
    kItem.cy = sHeight;
    kItem.id = usId;
    Put(pbyAt, &kItem, sizeof(kItem));
    Put(pbyAt, kClass.data(), kClass.size() * sizeof(char16_t));
    Put(pbyAt, kText.data(), kText.size() * sizeof(char16_t));
    const WORD usCreationData = 0;
    Put(pbyAt, &usCreationData, sizeof(usCreationData));
    pbyCursor = pbyAt;
    return true;
}
