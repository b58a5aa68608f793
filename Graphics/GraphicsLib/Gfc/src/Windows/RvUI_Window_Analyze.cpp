/*
 * Shows the analysis of one unit on one of two pages that lie over each other in the same window.
 * BuildContents makes the controls of both pages once and leaves the player page visible.
 * SetPlayerAnalysis and SetDevilAnalysis then each show their own page, hide the other, change the
 * face picture and write the view's values into the existing controls. The values are matched to
 * labels by array index, so the heading, position and fill order must agree. HandleMessage only
 * moves the button pictures and passes every message on to the base window.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Analyze.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Analyze, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Analyze);

using rvui_dialog::Place;

namespace {

constexpr int ANALYZE_PANEL_TOP = 24;
// The limit applies to slot balloon texts as well as to labels.
constexpr size_t ANALYZE_LABEL_UNITS = 767;
constexpr int32_t ANALYZE_CHOICE_TEXTS[3] = {20102, 20103, 20104};

struct AnalyzeSpot
{
    int iX, iY;
};

// The view's texts are fixed arrays, and strnlen stops at the array's end, so a field filled to
// its last byte without a terminator is still read within bounds. A name[192] gives at most 192
// bytes before the conversion.
template <size_t N> GString AnalyzeText(const char (&acText)[N])
{
    const std::string kText(acText, strnlen(acText, N));
    return KvUI_Utf8ToBoundedText(kText.c_str(), ANALYZE_LABEL_UNITS);
}

// Unlike AnalyzeText, this needs a terminated string. A null label is skipped, so a fill does
// nothing here before BuildContents has run.
void AnalyzeShow(KvUI_LabelCtrl* pkLabel, const char* pcUtf8)
{
    if (pkLabel)
        pkLabel->SetText(KvUI_Utf8ToBoundedText(pcUtf8, ANALYZE_LABEL_UNITS).GetBuffer());
}

// Pads each number to at least four places: 85 of 120 becomes "  85/ 120". Two 32-bit numbers of
// up to 11 characters, the slash and the terminator take 24 bytes, so the buffer holds any pair.
void AnalyzeShowPair(KvUI_LabelCtrl* pkLabel, int32_t iCurrent, int32_t iMaximum)
{
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%4d/%4d", iCurrent, iMaximum);
    AnalyzeShow(pkLabel, acText);
}

// A choice outside 0 to iCount - 1 leaves the label's text as it was.
void AnalyzeShowChoice(KvUI_LabelCtrl* pkLabel, const int32_t* aiTexts, int iCount, int32_t iChoice)
{
    if (pkLabel && iChoice >= 0 && iChoice < iCount)
        pkLabel->SetText(KvUI_GFCManager::GetGFCMessageText(aiTexts[iChoice]));
}

// A label of the page: flags 7; widths end at the panel's edge.
KvUI_LabelCtrl* AnalyzeLabel(GCtrl* pkPanel, const char16_t* pcText, const char* pcName, int iX, int iY, int iWidth,
                             int iHeight, uint32_t uiColor)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText, 7);
    // Colour 0 means that the label keeps its own text colour.
    if (uiColor)
        pkLabel->SetTextColor(uiColor);
    // A width of 0 asks for the measured width of the text, and the height grows if the text is
    // taller than the given one. The value labels ask for 240 instead, more than the panel has, so
    // that the limit below runs them to its right edge: at x 34 in the 232 wide panel, 198 remain.
    if (iWidth <= 0) {
        const GSize kExtent = pkLabel->GetTextExtent();
        iWidth = kExtent.width;
        iHeight = std::max(iHeight, kExtent.height);
    }
    return Place(pkPanel, pkLabel, pcName, iX, iY, std::min(iWidth, pkPanel->GetWidth() - iX), iHeight);
}

// A slot; the equipment slots also execute on a right press, which the task takes for the item detail.
KvUI_ImgButtonCtrl* AnalyzeSlot(GCtrl* pkOwner, GCtrl* pkPanel, const char* pcName, int iX, int iY,
                                bool bRightExecute = false)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkOwner, 32, 32, true, true, 0, 0, 0x6300253Cu, false, bRightExecute);
    return Place(pkPanel, pkButton, pcName, iX, iY, 32, 32);
}

// The icon id alone decides whether a slot is empty. With 0 both the picture and the text are
// cleared, whatever the entry's name holds, so nothing of the previously shown unit stays in the
// slot.
void AnalyzeFillSlot(KvUI_ImgButtonCtrl* pkButton, const AnalysisSlotEntry& kEntry)
{
    if (!pkButton)
        return;
    KvUI_Held<GBitmap> pkImage = kEntry.iconId == 0 ? nullptr : KvUI_GFCManager::GetImageFromPaletteById(kEntry.iconId);
    pkButton->SetBitmap(pkImage);
    // The entry's text is the slot's balloon: a whole tooltip does not fit a 32-pixel caption.
    pkButton->SetText(kEntry.iconId == 0 ? u"" : AnalyzeText(kEntry.name).GetBuffer());
}

// Both pages get this same area, 232 x 253 from y 24, which is why only one is shown at a time.
// Positions on a page count from the panel's corner, so y 14 on the page is y 38 in the window.
GImageCtrl* AnalyzePanel(GCtrl* pkWindow, const char* pcName)
{
    // The panel ends at the window's bottom edge.
    return Place(pkWindow, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), pcName, 0, ANALYZE_PANEL_TOP,
                 RvUI_Window_Analyze::WIDTH, RvUI_Window_Analyze::HEIGHT - ANALYZE_PANEL_TOP);
}

} // namespace

// Makes no controls; BuildContents does, and until then the setters find null members and skip
// them.
RvUI_Window_Analyze::RvUI_Window_Analyze() : KvUI_WindowCtrl()
{
    SetName("Analyze");
    SetBackgroundType(5, true);
    SetBackgroundColor(0);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

RvUI_Window_Analyze::RvUI_Window_Analyze(const RvUI_Window_Analyze& kOther) = default;

RvUI_Window_Analyze::~RvUI_Window_Analyze()
{
    // Drops the handle, so that the manager does not keep one for a window that no longer exists.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Gives the picture its own size, cut to the window: a 256 x 256 image is placed as 232 x 256.
// Without an image the control covers the whole window. The z order is kept because this also runs
// on each fill, when the panels already lie over the picture.
void RvUI_Window_Analyze::SetFace(int32_t iImageId)
{
    if (!background)
        return;
    KvUI_Held<GBitmap> pkFace = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    background->SetBitmap(pkFace);
    background->SetPlacement(kGPlaceKeepZOrder, 0, 0, pkFace ? std::min(pkFace->GetWidth(), WIDTH) : WIDTH,
                             pkFace ? std::min(pkFace->GetHeight(), HEIGHT) : HEIGHT);
}

void RvUI_Window_Analyze::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    background = Place(this, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Face", 0, 0, WIDTH, HEIGHT);
    // SetFace returns at once while background is null, so it must follow the line above.
    SetFace(IMAGE_PLAYER_FACE);

    KvUI_ImgButtonCtrl* pkClose = new KvUI_ImgButtonCtrl(this, 12, 12, true, false, 0, 0, 0);
    // The first value tells the buttons apart and the second is their group, as HandleMessage
    // reads them: close is (0, 0), partner (1, 0) and an equipment slot (position, 1).
    pkClose->SetMessageParams(0, 0);
    if (KvUI_Held<GBitmap> pkStrip = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_CLOSE)) {
        pkClose->SetBitmap(pkStrip);
    }
    closeButton = Place(this, pkClose, "Close", 213, 6, 12, 12);

    // The player page.
    playerPanel = AnalyzePanel(this, "PlayerPage");
    // The three arrays share one index with SetPlayerAnalysis: 0 name, 1 level, 2 and 3 the
    // choices, 4 and 5 the pairs. Reordering one means reordering all of them.
    const int32_t aiPlayerHeadings[PLAYER_VALUES] = {20105, 20106, 20107, 20108, 20109, 20110};
    const AnalyzeSpot akPlayerHeadings[PLAYER_VALUES] = {{4, 14}, {10, 38}, {81, 38}, {147, 38}, {10, 66}, {10, 80}};
    const AnalyzeSpot akPlayerValues[PLAYER_VALUES] = {{34, 14}, {40, 38}, {111, 38}, {177, 38}, {40, 66}, {40, 80}};
    for (int i = 0; i < PLAYER_VALUES; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Heading%d", i);
        AnalyzeLabel(playerPanel, KvUI_GFCManager::GetGFCMessageText(aiPlayerHeadings[i]), acName,
                     akPlayerHeadings[i].iX, akPlayerHeadings[i].iY, i == 0 ? 36 : 0, 14, HEADING_COLOR);
        std::snprintf(acName, sizeof(acName), "Value%d", i);
        playerValues[i] =
            AnalyzeLabel(playerPanel, u"", acName, akPlayerValues[i].iX, akPlayerValues[i].iY, 240, 14, 0);
    }
    // Five slots to a row, 37 apart, which leaves 5 between the 32 wide slots. Position 7 is
    // column 2 of row 1, at (98, 140).
    for (int iPosition = 0; iPosition < EQUIPMENT; ++iPosition) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Equipment%d", iPosition);
        KvUI_ImgButtonCtrl* pkSlot =
            AnalyzeSlot(this, playerPanel, acName, 24 + 37 * (iPosition % 5), 103 + 37 * (iPosition / 5), true);
        pkSlot->SetMessageParams(iPosition, 1);
        equipment[iPosition] = pkSlot;
    }
    // Starts with width 0 because the final width depends on the caption, which must be set before
    // it is measured. The button takes 20 for the icon, the text and 4 more, up to the window's
    // edge: a 60 wide caption gives a button of 84, with 64 left for the caption label.
    KvUI_ImgButtonCtrl* pkPartner = new KvUI_ImgButtonCtrl(this, 0, 18, true, false);
    pkPartner->SetMessageParams(1, 0);
    pkPartner->SetTextW(KvUI_GFCManager::GetGFCMessageText(TEXT_PARTNER), 15);
    pkPartner->SetTextColor(HEADING_COLOR);
    const GSize kCaption = pkPartner->GetCaption()->GetTextExtent();
    const int iPartnerWidth = std::min(20 + kCaption.width + 4, WIDTH - 5);
    pkPartner->Resize(5, 226, iPartnerWidth, 18, kGPlaceKeepZOrder);
    pkPartner->GetCaption()->SetPlacement(kGPlaceKeepZOrder, 20, 0, iPartnerWidth - 20, 18);
    partnerButton = Place(playerPanel, pkPartner, "Partner", 5, 226, iPartnerWidth, 18);
    // The icon is a control of its own inside the button, so HandleMessage moves the icon's
    // picture and not the button's.
    GImageCtrl* pkIcon = rvui_dialog::MakePaletteImage(IMAGE_PARTNER, 0);
    partnerIcon = Place(pkPartner, pkIcon, "Icon", 1, 1, 18, 18);

    // The devil page.
    devilPanel = AnalyzePanel(this, "DevilPage");
    // The index order here is the one SetDevilAnalysis fills: 0 name, 1 race, 2 level, 3 choice, 4
    // number, 5 text, 6 and 7 the pairs.
    const int32_t aiDevilHeadings[DEVIL_VALUES] = {20105, 20111, 20106, 20108, 20112, 20113, 20109, 20110};
    const AnalyzeSpot akDevilHeadings[DEVIL_VALUES] = {{58, 7},  {58, 30},  {10, 55},  {147, 55},
                                                       {10, 78}, {10, 101}, {10, 129}, {10, 141}};
    const AnalyzeSpot akDevilValues[DEVIL_VALUES] = {{88, 7},  {88, 30},  {40, 55},  {177, 55},
                                                     {88, 78}, {88, 101}, {40, 129}, {40, 141}};
    for (int i = 0; i < DEVIL_VALUES; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Heading%d", i);
        AnalyzeLabel(devilPanel, KvUI_GFCManager::GetGFCMessageText(aiDevilHeadings[i]), acName, akDevilHeadings[i].iX,
                     akDevilHeadings[i].iY, i == 0 ? 84 : 0, 12, HEADING_COLOR);
        std::snprintf(acName, sizeof(acName), "Value%d", i);
        // The level shares its row with the choice, whose heading starts at 147, so its label is
        // only 50 wide and ends at 90.
        devilValues[i] =
            AnalyzeLabel(devilPanel, u"", acName, akDevilValues[i].iX, akDevilValues[i].iY, i == 2 ? 50 : 240, 12, 0);
    }
    portrait = Place(devilPanel, new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0), "Portrait", 14, 9, 32, 32);
    // Four slots to a row: skill 5 is column 1 of row 1, at (81, 202).
    for (int i = 0; i < SKILLS; ++i) {
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Skill%d", i);
        skills[i] = AnalyzeSlot(this, devilPanel, acName, 44 + 37 * (i % 4), 165 + 37 * (i / 4));
    }
    // Matches the player face set above, so that page and picture agree before the first fill.
    devilPanel->Show(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Analyze::SetPlayerAnalysis(const PlayerAnalysisView& kView)
{
    if (playerPanel)
        playerPanel->Show(true);
    if (devilPanel)
        devilPanel->Show(false);
    SetFace(IMAGE_PLAYER_FACE);
    // The conditional serves as a null check. The converted string lives until the end of the
    // statement, so its buffer stays valid during the SetText call.
    playerValues[0] ? playerValues[0]->SetText(AnalyzeText(kView.name).GetBuffer()) : void();
    AnalyzeShow(playerValues[1], std::to_string(kView.level).c_str());
    const int32_t aiFirst[2] = {20100, 20101};
    AnalyzeShowChoice(playerValues[2], aiFirst, 2, kView.firstChoice);
    AnalyzeShowChoice(playerValues[3], ANALYZE_CHOICE_TEXTS, 3, kView.secondChoice);
    // The view stores each maximum ahead of its current value, while the label shows the current
    // value first.
    AnalyzeShowPair(playerValues[4], kView.firstCurrent, kView.firstMaximum);
    AnalyzeShowPair(playerValues[5], kView.secondCurrent, kView.secondMaximum);
    for (int i = 0; i < EQUIPMENT; ++i)
        AnalyzeFillSlot(equipment[i], kView.equipment[i]);
}

// Works like SetPlayerAnalysis with the pages swapped. The view's parameters are not read.
void RvUI_Window_Analyze::SetDevilAnalysis(const DevilAnalysisView& kView)
{
    if (devilPanel)
        devilPanel->Show(true);
    if (playerPanel)
        playerPanel->Show(false);
    SetFace(IMAGE_DEVIL_FACE);
    devilValues[0] ? devilValues[0]->SetText(AnalyzeText(kView.name).GetBuffer()) : void();
    devilValues[1] ? devilValues[1]->SetText(AnalyzeText(kView.race).GetBuffer()) : void();
    char acLevel[16];
    // Pads to two places, so level 7 becomes " 7"; the player page writes its level without
    // padding.
    std::snprintf(acLevel, sizeof(acLevel), "%2d", kView.level);
    AnalyzeShow(devilValues[2], acLevel);
    AnalyzeShowChoice(devilValues[3], ANALYZE_CHOICE_TEXTS, 3, kView.choice);
    // Only -1 gives the dashes; 0 is shown as a number.
    AnalyzeShow(devilValues[4], kView.number == -1 ? "----" : std::to_string(kView.number).c_str());
    devilValues[5] ? devilValues[5]->SetText(AnalyzeText(kView.text).GetBuffer()) : void();
    AnalyzeShowPair(devilValues[6], kView.firstCurrent, kView.firstMaximum);
    AnalyzeShowPair(devilValues[7], kView.secondCurrent, kView.secondMaximum);
    if (portrait) {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.portraitId);
        portrait->SetBitmap(pkImage);
    }
    for (int i = 0; i < SKILLS; ++i)
        AnalyzeFillSlot(skills[i], kView.skills[i]);
}

bool RvUI_Window_Analyze::HandleMessage(const GMessage& kMessage)
{
    const bool bLeave = kMessage.id == KVUI_MID_IMGBTN_LEAVE;
    const bool bOver = kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP;
    const bool bDown = kMessage.id == KVUI_MID_IMGBTN_DOWN;
    // Equipment slots send group 1, so they pass by here and reach only the base window.
    if ((bLeave || bOver || bDown) && kMessage.param[1] == 0) {
        // The strips hold their states one below the other: 0 at rest, 1 under the pointer, 2
        // pressed. A release counts as state 1, since the pointer is still over the button. The
        // negative origin moves the strip up by whole states, so a press puts the close picture at
        // -24 and the partner icon at -36.
        const int iOffset = bLeave ? 0 : bOver ? 1 : 2;
        if (kMessage.param[0] == 0 && closeButton) {
            closeButton->SetImageOrigin(GPoint{0, -12 * iOffset});
            closeButton->Invalidate();
        } else if (kMessage.param[0] == 1 && partnerIcon) {
            partnerIcon->SetImageOrigin(GPoint{0, -18 * iOffset});
            partnerIcon->Invalidate();
            if (bOver && partnerButton)
                partnerButton->Properties().SetColor(GFC_Control_Image_Color_Inner, PARTNER_HOVER_COLOR);
        }
    }
    // Reached for handled messages too, so the base window's own handling still runs.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
