#pragma once
// What the crafting and reconstruction windows do alike with the texts and pictures their tasks hand them:
// UTF-8 fields to wide texts, icons by image id, markup balloons and read-only markup edits, styled labels, the
// disabled flag and the rate's "%6.2f%%".

#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class GCtrl;
class GImageCtrl;
class KvUI_EditCtrl;
class KvUI_ImgButtonCtrl;
class KvUI_LabelCtrl;

namespace rvui_product {

constexpr size_t TEXT_UNITS = 767;

GString Text(const char* pcUtf8, size_t stUnits = TEXT_UNITS);
// A record's text field, read up to its terminator within the field.
template <size_t N> GString Field(const char (&acField)[N], size_t stUnits = TEXT_UNITS)
{
    return Text(std::string(acField, strnlen(acField, N)).c_str(), stUnits);
}
// A UI text used as a format with the numbers given.
GString Formatted(int32_t iTextId, int32_t iFirst, int32_t iSecond);
GString Formatted(int32_t iTextId, int32_t iFirst);
GString Rate(float fPercent);
GString Number(const char* pcFormat, int32_t iValue);
void SetBalloonMarkup(KvUI_ImgButtonCtrl* pkButton, const char* pcMarkup);
KvUI_LabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiFlags);

} // namespace rvui_product
