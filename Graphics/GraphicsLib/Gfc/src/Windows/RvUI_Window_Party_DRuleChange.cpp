/*
 * Builds the drop-rule dialog and keeps its chosen rule in step with the radio buttons.
 * BuildContents gives the three buttons one shared integer, so the selection is a single number
 * from 0 to 2. SetRule writes that number and GetRule reads it back, while chosenRule keeps a copy
 * that outlives a rebuild of the controls. OnRestore and Close work as a pair on the party window:
 * the first covers it and the second uncovers it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party_DRuleChange.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Party.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Party_DRuleChange, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Party_DRuleChange);

using rvui_dialog::Place;

namespace drule_window {

constexpr uint32_t HELP_COLOR = 0xFFFFFFFFu;
constexpr int RADIO_Y = 70;

// GetLast alone is not enough, since the instance constructed last need not be the one registered
// under the party window's id. The handles must match and be nonzero, otherwise the result is null
// and callers leave the party window alone.
RvUI_Window_Party* PartyWindow()
{
    RvUI_Window_Party* pkParty = RvUI_Window_Party::GetLast();
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RvUI_Window_Party::WINDOW_ID);
    return pkParty && iHandle && pkParty->GetHandle() == iHandle ? pkParty : nullptr;
}

} // namespace drule_window

RvUI_Window_Party_DRuleChange::RvUI_Window_Party_DRuleChange() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("DropRule");
    // The two keep flags leave position and depth as they are, so the zeros are not used as
    // coordinates; only the size takes effect.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// Takes over only the chosen rule. The control references start empty and are filled when
// BuildContents runs on the copy.
RvUI_Window_Party_DRuleChange::RvUI_Window_Party_DRuleChange(const RvUI_Window_Party_DRuleChange& kOther)
    : KvUI_WindowCtrl(kOther), chosenRule(kOther.chosenRule)
{
}

RvUI_Window_Party_DRuleChange::~RvUI_Window_Party_DRuleChange()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references held from an earlier build, including the shared value, so that
// BuildContents starts with empty ones. chosenRule is left untouched and is applied again at the
// end of the build.
void RvUI_Window_Party_DRuleChange::ReleaseControls()
{
    for (int i = 1; i >= 0; --i)
        answers[i].Reset();
    for (int i = RULES - 1; i >= 0; --i)
        radios[i].Reset();
    ruleValue.Reset();
}

void RvUI_Window_Party_DRuleChange::BuildContents(int iArgument)
{
    namespace w = drule_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    BuildTitleRow(GetMainLayout(), iHandle, false, false, false);

    for (int i = 0; i < 2; ++i) {
        KvUI_LabelCtrl* pkCaption = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_CAPTIONS[i]), 7);
        rvui_dialog::SetThemeStyle(pkCaption, GFC_Control_StandardLabel_Style);
        Place(this, pkCaption, i == 0 ? "Caption0" : "Caption1", 10, 29 + 18 * i, WIDTH - 20, 16);
    }
    // Three captions side by side in the 12-point font, each button as wide as its mark and caption, and the room
    // left shared out before, between and after them; captions too long for that share the width equally.
    GString akTexts[RULES];
    // Widths are measured in a first pass because the gap and the starting x depend on the total
    // of all three.
    int aiWidths[RULES];
    int iTotal = 0;
    for (int i = 0; i < RULES; ++i) {
        akTexts[i] = GString(KvUI_GFCManager::GetGFCMessageText(TEXT_RULES[i]));
        aiWidths[i] = rvui_dialog::ToggleWidthForCaption(akTexts[i].GetBuffer(), 6);
        iTotal += aiWidths[i];
    }
    // In the fallback each button gets 192 / 3 = 64 pixels, which makes the total 192 and both the
    // gap and the left margin 0.
    if (iTotal > WIDTH) {
        for (int& iWidth : aiWidths)
            iWidth = WIDTH / RULES;
        iTotal = WIDTH / RULES * RULES;
    }
    // With widths 40, 50 and 60 the total is 150, the gap is 42 / 4 = 10 and the first x is (192 -
    // 150 - 20) / 2 = 11. The buttons then start at 11, 61 and 121, and 11 pixels remain on the
    // right.
    const int iGap = (WIDTH - iTotal) / (RULES + 1);
    int iX = (WIDTH - iTotal - iGap * (RULES - 1)) / 2;
    for (int i = 0; i < RULES; ++i) {
        KvUI_RadioButtonCtrl* pkRadio = new KvUI_RadioButtonCtrl();
        pkRadio->SetText(akTexts[i].GetBuffer() ? akTexts[i].GetBuffer() : u"");
        rvui_dialog::SetThemeFont(pkRadio, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_12pt);
        pkRadio->SetToggleState(i);
        // The first button supplies the integer and the other two are attached to it, so button 0
        // has to be made first. Without the shared value the three would not exclude each other.
        if (i == 0)
            ruleValue = pkRadio->GetToggleAccess();
        else
            pkRadio->SetInt32Access(ruleValue);
        pkRadio->SetGCD(GCD(iHandle, KvUI_RadioButtonCtrl::GCD_KIND, 0, i));
        if (KvUI_Held<GFormattedString> pkHelp =
                CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(HELP_RULES[i], 0))) {
            pkHelp->SetTextColor(0, kGRangeEnd, w::HELP_COLOR);
            pkRadio->Mouse().SetBalloonHelp(pkHelp);
        }
        radios[i] = Place(this, pkRadio, ("Rule" + std::to_string(i)).c_str(), iX, w::RADIO_Y, aiWidths[i], 16);
        iX += aiWidths[i] + iGap;
    }
    Place(this, rvui_dialog::MakePaletteImage(IMAGE_DECORATION, 0), "Picture", (WIDTH - 64) / 2, 98, 64, 64);
    rvui_dialog::BuildAnswerBar(this, TEXT_OK, TEXT_CANCEL, answers);

    KvUI_WindowCtrl::BuildContents(iArgument);
    // Has to come after the loop, because ruleValue is empty until the first button exists. A rule
    // set before the build is held in chosenRule and reaches the buttons here.
    SetRule(chosenRule);
}

void RvUI_Window_Party_DRuleChange::SetRule(int32_t iDisplayValue)
{
    if (iDisplayValue < 0 || iDisplayValue >= RULES)
        return;
    chosenRule = iDisplayValue;
    // The value is written directly rather than through a button, so all three are invalidated
    // afterwards to redraw their marks.
    if (ruleValue)
        ruleValue->SetValue(iDisplayValue);
    for (KvUI_RadioButtonCtrl* pkRadio : radios)
        if (pkRadio)
            pkRadio->Invalidate();
}

// Not const, because a click changes only the shared value and this call copies it into
// chosenRule. After SetRule(1) and a click on the third button it stores and returns 2. With no
// controls, or a value outside 0-2, the last stored rule is returned.
int32_t RvUI_Window_Party_DRuleChange::GetRule()
{
    if (ruleValue && ruleValue->GetValue() >= 0 && ruleValue->GetValue() < RULES)
        chosenRule = ruleValue->GetValue();
    return chosenRule;
}

bool RvUI_Window_Party_DRuleChange::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The answers are list entries that can stay selected, so a choice from the previous opening
    // is cleared first.
    rvui_dialog::UnselectAnswers(answers);
    if (RvUI_Window_Party* pkParty = drule_window::PartyWindow()) {
        const GPoint kAt = pkParty->GetPosition(false);
        // Half the size difference centres the window: for 370 x 360 against 192 x 192 the offset
        // is 89 across and 84 down. Without a party window the position is left as it was.
        MoveTo(kAt.x + (pkParty->GetWidth() - GetWidth()) / 2, kAt.y + (pkParty->GetHeight() - GetHeight()) / 2);
        pkParty->SetCovered(true);
    }
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Party_DRuleChange::Close(const WindowStateParam* pkParam)
{
    // Undoes the cover set in OnRestore; if this were skipped, the party window would stay dimmed
    // and disabled.
    if (RvUI_Window_Party* pkParty = drule_window::PartyWindow())
        pkParty->SetCovered(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

bool RvUI_Window_Party_DRuleChange::HandleMessage(const GMessage& kMessage)
{
    // The selection is handled here and the message still goes on to the base class, whose result
    // is returned.
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::HandleAnswerSelect(this, answers);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
