/*
 * Assembles the parts that option pages are made of. A page calls BuildOptionPageFrame first, puts
 * its rows into the inner column returned, and hands the outer layout to AddOptionButtonBar for
 * the bottom bar. The choice functions differ only in the arguments they give to AddChoiceCaption,
 * which makes the place for the buttons, and MakeChoiceButtons, which fills it and links the
 * buttons to one value. No state is kept here between calls; what lasts is in the controls and
 * layouts.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GDataAccess.h>

#include <string>

namespace rvui_option {

namespace {

namespace rd = rvui_detail;

// The kit gives radio buttons and check boxes no size of its own: the box and its caption in the 14-point font.
int CaptionedWidth(const GButtonCtrl* pkButton)
{
    // Measures the caption the button already carries, so SetText has to come before this call, as
    // it does in both callers.
    return rvui_dialog::ToggleWidthForCaption(pkButton->GetText().GetBuffer(), 7);
}

// The pointer leads into the manager's reused buffer: use or copy the text before looking up
// another. An id without text gives an empty string, so callers need no null test.
const char16_t* OptionText(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return pcText ? pcText : u"";
}

// The caption and its gap in a column of the container; the buttons' row under it.
GBoxLayout* AddChoiceCaption(GBoxLayout* pkContainer, int32_t iCaptionId, bool bColumn)
{
    GVBoxLayout* pkColumn = rd::AddColumn(pkContainer);
    AddOptionLabel(pkColumn, iCaptionId, 0);
    rd::AddGap(pkColumn, 7, 7);
    GHBoxLayout* pkRow = rd::AddRow(pkColumn);
    rd::AddGap(pkRow, 12, 12);
    // Side-by-side buttons go straight into the indented row. Stacked ones get a column inside it,
    // so the indent of 12 applies to the whole stack.
    if (!bColumn)
        return pkRow;
    return rd::AddColumn(pkRow);
}

// The buttons of one row share the first one's selection: the group's value is the toggle value of the checked one.
void MakeChoiceButtons(GRef<KvUI_RadioButtonCtrl>* apkButtons, int iCount, GBoxLayout* pkLayout, const int32_t* aiTexts,
                       int32_t iHandle, int32_t iPage, const int32_t* aiSubIds, bool bSideBySide, uint32_t uiItemFlags)
{
    for (int i = 0; i < iCount; ++i) {
        KvUI_RadioButtonCtrl* pkButton = new KvUI_RadioButtonCtrl();
        pkButton->SetText(OptionText(aiTexts[i]));
        pkButton->SetName(("Choice" + std::to_string(aiSubIds[i])).c_str());
        // The toggle value is the button's position, not its sub id: sub ids 7 and 8 would still
        // give the values 0 and 1.
        pkButton->SetToggleState(i);
        // Later buttons take over the first one's value access, which makes them exclude each
        // other. This relies on the first pass having stored its button in apkButtons[0] at the
        // end of the loop body.
        if (i > 0 && apkButtons[0])
            pkButton->SetInt32Access(apkButtons[0]->GetToggleAccess());
        pkButton->SetGCD(rd::PageGCD(iHandle, KvUI_RadioButtonCtrl::GCD_KIND, iPage, aiSubIds[i]));
        // Side by side, a cell is 80 wide whatever its caption. Four of them take 4 * (80 + 2) =
        // 328, with the indent 340, which fits the 359 left beside the frame's margin of 11. The
        // item flags have no effect on stacked buttons.
        if (bSideBySide)
            rd::AddFixed(pkLayout, pkButton, 80, 16, uiItemFlags);
        else
            rd::AddFixed(pkLayout, pkButton, CaptionedWidth(pkButton), 16);
        rd::AddGap(pkLayout, 2, 2);
        apkButtons[i].Adopt(pkButton);
    }
}

} // namespace

GString Text(int32_t iTextId)
{
    return GString(OptionText(iTextId));
}

// Gives back two layouts because rows and button bar go to different places: rows into the column
// indented by 11, the bar into the outer layout below it. The page keeps the outer layout after
// SetLayout, so the pointer in rpkOuter outlives the local holder.
GVBoxLayout* BuildOptionPageFrame(GCtrl* pkPage, GBoxLayout*& rpkOuter)
{
    KvUI_Held<GVBoxLayout> pkOuter = new GVBoxLayout(1, 0);
    pkPage->SetLayout(pkOuter);
    rd::AddBlackLine(pkOuter);
    rd::AddGap(pkOuter, 10, 10);
    GHBoxLayout* pkRow = rd::AddRow(pkOuter);
    rd::AddGap(pkRow, 11, 11);
    rpkOuter = pkOuter;
    return rd::AddColumn(pkRow);
}

KvUI_ButtonGroupCtrl* AddOptionButtonBar(GBoxLayout* pkOuter, int32_t iHandle, int32_t iPage)
{
    // The stretch takes up the height left over and so pushes the bar down; anything added to the
    // outer layout after this call lands below the bar.
    rd::AddStretch(pkOuter);
    KvUI_ButtonGroupCtrl* pkGroup = new KvUI_ButtonGroupCtrl(PAGE_WIDTH, 19, 2);
    pkGroup->SetName("Buttons");
    pkGroup->SetGCD(rd::PageGCD(iHandle, KvUI_ButtonGroupCtrl::GCD_KIND, iPage));
    if (GImageCtrl* pkBack = rvui_dialog::MakePaletteImage(IMAGE_BUTTON_BAR, 16)) {
        rvui_dialog::Place(pkGroup, pkBack, "Back", 0, 0, PAGE_WIDTH, 19);
    }
    // The three arrays run in parallel: entry i gives the name, text and spacing of one button. A
    // change of order must be made in all of them, and in the sound test below, which singles out
    // entry 1.
    const char* const apcNames[3] = {"Confirm", "Defaults", "Cancel"};
    const int32_t aiTexts[3] = {TEXT_CONFIRM, TEXT_DEFAULTS, TEXT_CANCEL};
    const int32_t aiSpacing[3] = {3, 1, -1};
    for (int i = 0; i < 3; ++i)
        if (KvUI_ButtonCtrl* pkButton = pkGroup->AddButton(OptionText(aiTexts[i]), aiSpacing[i])) {
            pkButton->SetName(apcNames[i]);
            pkButton->SetSoundType(i == 1 ? 1 : 0);
        }
    if (GHBoxLayout* pkRow = pkGroup->GetRowLayout())
        pkRow->AddSpacer(3, 3);
    rd::AddFixed(pkOuter, pkGroup, PAGE_WIDTH, 19, 0x20);
    rd::AddGap(pkOuter, 19, 19);
    rd::AddBlackLine(pkOuter);
    return pkGroup;
}

GLabelCtrl* AddOptionLabel(GBoxLayout* pkLayout, int32_t iTextId, uint32_t uiLabelFlags)
{
    return rd::AddCaption(pkLayout, OptionText(iTextId), -1, uiLabelFlags);
}

KvUI_SliderCtrl* AddOptionSliderRow(GBoxLayout* pkInner, int32_t iCaptionId, const char16_t* pcLeft,
                                    const char16_t* pcRight, int32_t iHandle, int32_t iPage, int32_t iSubId, int n)
{
    // Without a caption its gap is dropped too, so the slider row moves up to the previous row.
    if (iCaptionId) {
        AddOptionLabel(pkInner, iCaptionId, 0);
        rd::AddGap(pkInner, 7, 7);
    }
    GHBoxLayout* pkRow = rd::AddRow(pkInner);
    rd::AddGap(pkRow, 12, 12);
    rd::AddCaption(pkRow, pcLeft, -1, 0);
    rd::AddGap(pkRow, 3, 3);
    // With n = 0 the slider keeps its default range; n = 5 gives the positions 0 to 4.
    KvUI_SliderCtrl* pkSlider =
        n == 0 ? new KvUI_SliderCtrl()
               : new KvUI_SliderCtrl(GRange{0, n - 1}, 0, true, 0x400000, 0, 0, GFC_Control_StandardSlider_Style);
    if (n > 0 && pkSlider->GetRangeAccess())
        pkSlider->SetRange(GRange{0, n - 1}, 2);
    pkSlider->SetName(("Slider" + std::to_string(iSubId)).c_str());
    pkSlider->SetGCD(rd::PageGCD(iHandle, KvUI_SliderCtrl::GCD_KIND, iPage, iSubId));
    // In the frame's column of 359, the indent of 12, the slider and the two gaps of 3 leave 41
    // for both end captions together.
    rd::AddFixed(pkRow, pkSlider, 300, -1);
    rd::AddGap(pkRow, 3, 3);
    rd::AddCaption(pkRow, pcRight, -1, 0);
    rd::AddGap(pkInner, 10, 10);
    return pkSlider;
}

// Stacks the buttons, each as wide as its caption needs. The closing gap goes into the container,
// not the caption's column, so it separates this list from whatever is added next.
void AddOptionChoiceList(GRef<KvUI_RadioButtonCtrl> apkButtons[2], GBoxLayout* pkContainer, int32_t iCaptionId,
                         int32_t iFirstText, int32_t iSecondText, int32_t iHandle, int32_t iPage,
                         const int32_t aiSubIds[2])
{
    const int32_t aiTexts[2] = {iFirstText, iSecondText};
    MakeChoiceButtons(apkButtons, 2, AddChoiceCaption(pkContainer, iCaptionId, true), aiTexts, iHandle, iPage, aiSubIds,
                      false, 0);
    rd::AddGap(pkContainer, 7, 7);
}

void AddOptionChoiceRow(GRef<KvUI_RadioButtonCtrl> apkButtons[2], GBoxLayout* pkContainer, int32_t iCaptionId,
                        int32_t iFirstText, int32_t iSecondText, int32_t iHandle, int32_t iPage,
                        const int32_t aiSubIds[2])
{
    const int32_t aiTexts[2] = {iFirstText, iSecondText};
    MakeChoiceButtons(apkButtons, 2, AddChoiceCaption(pkContainer, iCaptionId, false), aiTexts, iHandle, iPage,
                      aiSubIds, true, 0);
    rd::AddGap(pkContainer, 7, 7);
}

// Entry i of aiTexts and aiSubIds and the toggle value i belong to the same button, so both arrays
// must be in the same order.
void AddOptionChoiceRow4(GRef<KvUI_RadioButtonCtrl> apkButtons[4], GBoxLayout* pkContainer, int32_t iCaptionId,
                         const int32_t aiTexts[4], int32_t iHandle, int32_t iPage, const int32_t aiSubIds[4])
{
    MakeChoiceButtons(apkButtons, 4, AddChoiceCaption(pkContainer, iCaptionId, false), aiTexts, iHandle, iPage,
                      aiSubIds, true, 1);
    rd::AddGap(pkContainer, 7, 7);
}

KvUI_CheckBoxCtrl* AddOptionCheckRow(GBoxLayout* pkContainer, int32_t iTextId, int32_t iHandle, int32_t iPage,
                                     int32_t iSubId)
{
    GHBoxLayout* pkRow = rd::AddRow(pkContainer);
    rd::AddGap(pkRow, 12, 12);
    KvUI_CheckBoxCtrl* pkCheck = new KvUI_CheckBoxCtrl();
    pkCheck->SetText(OptionText(iTextId));
    pkCheck->SetName(("Check" + std::to_string(iSubId)).c_str());
    pkCheck->SetGCD(rd::PageGCD(iHandle, KvUI_CheckBoxCtrl::GCD_KIND, iPage, iSubId));
    rd::AddFixed(pkRow, pkCheck, CaptionedWidth(pkCheck), 16);
    rd::AddGap(pkContainer, 7, 7);
    return pkCheck;
}

// Compares the sub ids given to the buttons at creation. Empty references are skipped, and if two
// buttons had the same sub id the first would be returned.
GCtrl* FindChoice(const GRef<KvUI_RadioButtonCtrl>* apkButtons, int iCount, int32_t iSubId)
{
    for (int i = 0; i < iCount; ++i)
        if (apkButtons[i] && apkButtons[i]->GetGCD().m_iSubId == iSubId)
            return apkButtons[i];
    return nullptr;
}

} // namespace rvui_option
