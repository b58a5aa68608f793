/*
 * Places the parts of a list window by fixed coordinates: frame and title, column headers with
 * sort icons, a footer band and a strip of buttons. Captions come from the message table by text
 * id, and controls that can be clicked get an address made from the window's handle and their
 * index. The caller's arrays receive references to the icons and buttons. The strip is laid out by
 * one routine, which PlaceStripButtons uses at the start and the caller can run again when a width
 * changes.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SortedListParts.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ProductParts.h"

#include <string>

namespace rvui_sorted_list {

namespace {

// Left edges of the labels and of the sort icons, by column; both arrays are indexed together and
// must stay in step with the text ids the caller passes.
constexpr int HEADER_X[COLUMNS] = {0, 55, 128, 200, 310};
constexpr int ICON_X[COLUMNS] = {18, 83, 168, 266, 338};
constexpr int HEADER_Y = 58;

} // namespace

int CaptionWidth(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    // A caption of 6 display columns gives 6 * 7 + 14 = 56 pixels; a text that is not found counts
    // as empty and leaves the 14 pixels of margin.
    return CountDisplayColumns(pcText ? pcText : u"") * 7 + 14;
}

void PlaceListFrame(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int32_t iMinimizeImage, int32_t iTitleText,
                    int iMinimizeX, int iCloseX, int iButtonY)
{
    rvui_dialog::SetFramedLook(pkWindow, iMinimizeImage);
    pkWindow->AddTitleIcon(2, 3, iHandle, false);
    pkWindow->AddMinimizeButton(iMinimizeX, iButtonY, iHandle);
    pkWindow->AddCloseButton(iCloseX, iButtonY, iHandle);
    GLabelCtrl* pkTitle = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(iTitleText), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    rvui_expert::NoHits(rvui_dialog::Place(pkWindow, pkTitle, "Title", 47, 3, iMinimizeX - 47, 32));
}

void PlaceFooterBand(GCtrl* pkWindow, int32_t iTextId)
{
    const int w = pkWindow->GetWidth();
    GImageCtrl* pkBand = rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(0, 0), "FooterBand", 0, 420, w, 34);
    // The text is a child of the band, so its x 12 and y 0 count from the band's corner, and the
    // width w - 12 ends it at the band's right edge.
    rvui_expert::NoHits(rvui_dialog::Place(
        pkBand, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(iTextId), 23), "Text", 12, 0, w - 12, 34));
}

void PlaceSortHeaders(GCtrl* pkWindow, int32_t iHandle, const int32_t aiTexts[COLUMNS],
                      GRef<KvUI_IconCtrl> apkIcons[COLUMNS])
{
    for (int i = 0; i < COLUMNS; ++i) {
        // Text id 0 still gets an empty label and a sort icon, so names and sub ids keep matching
        // the column number.
        const char16_t* pcText = aiTexts[i] ? KvUI_GFCManager::GetGFCMessageText(aiTexts[i]) : u"";
        // A label is 60 wide and most icons lie over their own label: the first covers x 0 to 60
        // with its icon at 18 to 30. The label is therefore placed first and goes through NoHits,
        // leaving the clicks to the icon.
        rvui_expert::NoHits(rvui_dialog::Place(pkWindow, rvui_expert::MakeLabel(pcText ? pcText : u"", 7),
                                               ("Header" + std::to_string(i)).c_str(), HEADER_X[i], HEADER_Y, 60, 12));
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(2, false, -1);
        pkIcon->SetClickEnable(true);
        pkIcon->SetGCD(GCD(iHandle, GCD::KIND_WINDOW, i, 0));
        apkIcons[i] =
            rvui_dialog::Place(pkWindow, pkIcon, ("Sort" + std::to_string(i)).c_str(), ICON_X[i], HEADER_Y, 12, 12);
    }
}

void PlaceStripButtons(GCtrl* pkStrip, int32_t iHandle, const int32_t* aiTexts, const char* const* apcNames, int iCount,
                       GRef<KvUI_ButtonCtrl>* apkButtons)
{
    for (int i = 0; i < iCount; ++i) {
        const int iWidth = CaptionWidth(aiTexts[i]);
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]));
        pkButton->SetCheckMode(true, false);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        // The x of 0 is provisional; the buttons lie on top of each other until LineUpStripButtons
        // spreads them after the loop.
        apkButtons[i] = rvui_dialog::Place(pkStrip, pkButton, apcNames[i], 0, 1, iWidth, 17);
    }
    LineUpStripButtons(apkButtons, iCount);
}

void LineUpStripButtons(GRef<KvUI_ButtonCtrl>* apkButtons, int iCount)
{
    // Widths 56 and 42 put the first button at x 3, the second at 3 + 56 + 4 = 63, and a third at
    // 63 + 42 + 4 = 109.
    int iX = 3;
    for (int i = 0; i < iCount; ++i) {
        KvUI_ButtonCtrl* pkButton = apkButtons[i];
        // An empty entry takes no room, so the next button moves up into its place.
        if (!pkButton)
            continue;
        const GRect& kAt = pkButton->GetRect();
        pkButton->SetPlacement(kGPlaceKeepZOrder, iX, kAt.top, kAt.Width(), kAt.Height());
        iX += kAt.Width() + 4;
    }
}

void SetDisabled(GCtrl* pkControl, bool bDisabled)
{
    rvui_dialog::EnableControl(pkControl, !bDisabled);
}

} // namespace rvui_sorted_list
