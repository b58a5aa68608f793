/*
 * Builds a fixed-size dialog of a picture, a caption, a terms line and two stacked buttons, and
 * fills in the terms on request. BuildContents creates the controls and keeps references to them,
 * OnRestore clears the buttons' selection and centres the window at each opening, and SetTerms
 * rewrites the terms line and the first button's text. SetTerms needs the controls to exist:
 * before BuildContents its null checks make it change nothing on screen.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BazaarConfirm.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BazaarConfirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_BazaarConfirm);

using rvui_dialog::Place;

namespace {

constexpr int BAZAAR_CONFIRM_TEXT_UNITS = 767;
constexpr uint32_t BAZAAR_CONFIRM_ALIGNMENT = 7;

} // namespace

RvUI_Window_BazaarConfirm::RvUI_Window_BazaarConfirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("BazaarConfirm");
}

RvUI_Window_BazaarConfirm::RvUI_Window_BazaarConfirm(const RvUI_Window_BazaarConfirm& kOther) = default;

RvUI_Window_BazaarConfirm::~RvUI_Window_BazaarConfirm()
{
    // Takes the handle out of the interface manager, so that it keeps no entry for a destroyed
    // window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_BazaarConfirm::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (GBoxLayout* pkMain = GetMainLayout())
        AddDividerRow(pkMain);
    picture = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_PICTURE, 0), "Picture", 266, 5, 64, 64);
    caption = Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(TEXT_CAPTION), GFC_CF_LABEL_LEFT),
                    "Caption", 30, 20, 230, 16);
    termsLabel = Place(this, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Terms", 30, 36, 230, 16);
    Place(this, rvui_dialog::MakeFilledBox(0x66000000u, 768), "Panel", 0, 70, WIDTH, 56);
    const int32_t aiTexts[2] = {TEXT_ACCEPT, TEXT_DECLINE};
    const char* apcNames[2] = {"Accept", "Decline"};
    // The two buttons fill the panel exactly: they start at y 70 and 98, are 28 high and end at
    // 126, as does the panel (70 + 56).
    for (int i = 0; i < 2; ++i) {
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 0, 0, true, true, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
        // The message parameter is the button's index, 0 for accept and 1 for decline, the same as
        // its place in buttons.
        pkButton->SetMessageParams(i, 0);
        pkButton->SetTextW(KvUI_GFCManager::GetGFCMessageText(aiTexts[i]), BAZAAR_CONFIRM_ALIGNMENT);
        pkButton->Resize(0, 70 + 28 * i, WIDTH, 28, kGPlaceKeepZOrder);
        pkButton->SetName(apcNames[i]);
        AddChild(pkButton);
        buttons[i].Adopt(pkButton);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_BazaarConfirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // A selection left from the previous opening would otherwise still show.
    for (KvUI_ImgButtonCtrl* pkButton : buttons)
        if (pkButton)
            pkButton->SetSelected(false);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // On a 1920 by 1080 screen this gives x 795 and y 476.
    MoveTo((iScreenWidth - WIDTH) / 2, (iScreenHeight - HEIGHT) / 2);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// Picks the text by which parts are nonzero: 90 seconds uses the minutes and seconds format with 1
// and 30, 120 only the minutes format with 2, and 45 only the seconds format. Zero seconds matches
// no branch, so the terms line becomes empty.
void RvUI_Window_BazaarConfirm::SetTerms(int32_t iSeconds, int32_t iFee)
{
    const int32_t iMinutes = iSeconds / 60;
    const int32_t iRest = iSeconds % 60;
    std::string kTerms;
    if (iMinutes != 0 && iRest != 0)
        kTerms = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_MINUTES_SECONDS),
                                          {iMinutes, iRest}, 4 * BAZAAR_CONFIRM_TEXT_UNITS);
    else if (iMinutes != 0)
        kTerms = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_MINUTES), {iMinutes},
                                          4 * BAZAAR_CONFIRM_TEXT_UNITS);
    else if (iRest != 0)
        kTerms = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_SECONDS), {iRest},
                                          4 * BAZAAR_CONFIRM_TEXT_UNITS);
    if (termsLabel)
        termsLabel->SetText(KvUI_Utf8ToBoundedText(kTerms.c_str(), BAZAAR_CONFIRM_TEXT_UNITS).GetBuffer());
    // The text that BuildContents set unformatted serves here as the format for the fee. It is
    // fetched afresh at each call, so a later call with another fee replaces the earlier one.
    if (buttons[0]) {
        const std::string kFee = FormatNumberWithCommas(iFee);
        const std::string kCaption = RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_ACCEPT),
                                                              {kFee.c_str()}, 4 * BAZAAR_CONFIRM_TEXT_UNITS);
        buttons[0]->SetTextUtf8(kCaption.c_str(), BAZAAR_CONFIRM_ALIGNMENT);
    }
}
