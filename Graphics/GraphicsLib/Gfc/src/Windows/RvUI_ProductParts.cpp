/*
 * Turns task data into window texts: UTF-8 strings, numbers and rates become GString values, and
 * two helpers put text on buttons and labels. Formatted and SetBalloonMarkup go through Text, so
 * its null handling and length bound hold for them too, while Rate and Number print into a small
 * stack buffer and convert it directly.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "client/game/RvCoomon.h"

#include <gfc/GImageCtrl.h>

#include <cstdio>

namespace rvui_product {

GString Text(const char* pcUtf8, size_t stUnits)
{
    return KvUI_Utf8ToBoundedText(pcUtf8 ? pcUtf8 : "", stUnits);
}

GString Formatted(int32_t iTextId, int32_t iFirst, int32_t iSecond)
{
    // The limit passed is 4 * 767 = 3068; Text then bounds the result to 767 units.
    const std::string kText =
        RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), {iFirst, iSecond}, 4 * TEXT_UNITS);
    return Text(kText.c_str());
}

GString Formatted(int32_t iTextId, int32_t iFirst)
{
    const std::string kText =
        RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), {iFirst}, 4 * TEXT_UNITS);
    return Text(kText.c_str());
}

GString Rate(float fPercent)
{
    char acRate[32];
    // Width 6 pads short rates on the left, so 5.5 gives "  5.50%" and 100 gives "100.00%".
    std::snprintf(acRate, sizeof(acRate), "%6.2f%%", static_cast<double>(fPercent));
    return GString::FromUtf8(acRate);
}

GString Number(const char* pcFormat, int32_t iValue)
{
    char acText[32];
    // The format must take exactly one int; output beyond 31 characters is cut.
    std::snprintf(acText, sizeof(acText), pcFormat, iValue);
    return GString::FromUtf8(acText);
}

void SetBalloonMarkup(KvUI_ImgButtonCtrl* pkButton, const char* pcMarkup)
{
    if (!pkButton)
        return;
    KvUI_Held<GFormattedString> pkText = CreateGTMLText(Text(pcMarkup, KvUI_ImgButtonCtrl::TEXT_UNITS - 1).GetBuffer());
    pkButton->SetFormattedText(pkText);
}

KvUI_LabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiFlags)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", uiFlags);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

} // namespace rvui_product
