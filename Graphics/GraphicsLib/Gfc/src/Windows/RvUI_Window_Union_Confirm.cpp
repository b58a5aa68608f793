/*
 * Builds a fixed square dialog, fills it with two devils, their fusion result, a rate, a cost and
 * a bonus line, and keeps its two bottom choices exclusive. BuildContents creates the controls and
 * stores references to those that change later; the Set functions then write into them.
 * BuildContents does not put stored values back, so the Set functions have to run after it for
 * their values to show. Texts come from the message table, some as they are and some as formats
 * completed with names or numbers. Each restore clears the choice left from the last showing and
 * centers the window again.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Confirm.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/game/RvCoomon.h"

#include <gfc/GBitmap.h>
#include <gfc/GProperty.h>
#include <gfc/GString.h>

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Union_Confirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Union_Confirm);

using rvui_dialog::Place;

namespace union_confirm_window {

constexpr int32_t VALUE_FONT = 6;
// The cost is written with thousands separators and an 'h': the font that has both, as the fusion window's cost.
constexpr int32_t COST_FONT = 4;
// Upper limit handed to the formatter for one completed text, in bytes of UTF-8.
constexpr size_t LINE_BYTES = 1535;

// A message of the table used as a format with the arguments; a conversion of another kind stays as it stands.
GString TableFormat(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs)
{
    // The formatter works on UTF-8 bytes, so the table text is converted first and the result
    // converted back to a GString. The named string keeps the buffer behind c_str() valid during
    // the call.
    const std::string kFormat = GString(KvUI_GFCManager::GetGFCMessageText(iTextId)).ToUtf8();
    return GString::FromUtf8(RvCoomon::FormatDataText(kFormat.c_str(), kArgs, LINE_BYTES).c_str());
}

std::string Name(const UnionConfirmDevil& kDevil)
{
    // The search ends at the array's end if there is no terminator, so a name that fills all 96
    // bytes is taken whole and nothing beyond it is read.
    return std::string(kDevil.name, std::find(kDevil.name, kDevil.name + sizeof(kDevil.name), '\0'));
}

} // namespace union_confirm_window

// The window is created as not movable; its position comes from OnRestore, which centers it.
RvUI_Window_Union_Confirm::RvUI_Window_Union_Confirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Union_Confirm");
    SetBackgroundType(5, false);
}

// Copies the devils and the tint but no control references. The copy has none until its own
// BuildContents runs, which is why the setters test the references before they use them.
RvUI_Window_Union_Confirm::RvUI_Window_Union_Confirm(const RvUI_Window_Union_Confirm& kOther)
    : KvUI_WindowCtrl(kOther), rateTint(kOther.rateTint)
{
    std::copy(kOther.devils, kOther.devils + 3, devils);
}

RvUI_Window_Union_Confirm::~RvUI_Window_Union_Confirm()
{
    // Takes the handle out of the interface manager, so that it does not keep an entry for a
    // window that is gone.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Drops the references in the reverse order of their declaration. A new control member has to be
// added here too, or a rebuild would start with a stale reference.
void RvUI_Window_Union_Confirm::ReleaseControls()
{
    for (int k = 1; k >= 0; --k)
        choices[k].Reset();
    bonusLine.Reset();
    costText.Reset();
    rateText.Reset();
    for (int i = 2; i >= 0; --i)
        pictures[i].Reset();
    resultLabel.Reset();
    pairLabel.Reset();
}

void RvUI_Window_Union_Confirm::BuildContents(int iArgument)
{
    namespace w = union_confirm_window;
    // Lets go of the controls of an earlier build before new ones take their place in the same
    // members.
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, SIZE, SIZE);
    SetBackgroundColor(rvui_dialog::BACKGROUND_NORMAL);
    AddDividerRow(GetMainLayout());
    rvui_expert::NoHits(Place(this, rvui_dialog::MakePaletteImage(IMAGE_TITLE_BAR, 16), "TitleBar", 0, 1, SIZE, 18));
    GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(IMAGE_PICTURE, 0);
    const GSize kPicture = rvui_expert::BitmapSize(pkPicture, GSize{64, 64});
    rvui_expert::NoHits(Place(this, pkPicture, "Picture", 256, 220, kPicture.width, kPicture.height));
    pairLabel = Place(this, rvui_expert::MakeLabel(u"", 0x17), "Pair", 10, 25, 310, 39);
    resultLabel = Place(this, rvui_expert::MakeLabel(u"", 7), "Result", 10, 101, 310, 27);
    // With a frame 37 wide the second starts exactly where the first ends (10 + 37 = 47); the
    // third, for the result, stands below the first. The order matches the devils array.
    static const int FRAME_PLACES[3][2] = {{10, 64}, {47, 64}, {10, 128}};
    static const char* const FRAME_NAMES[3] = {"First", "Second", "Fused"};
    for (int i = 0; i < 3; ++i) {
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0);
        const GSize kFrame = rvui_expert::BitmapSize(pkFrame, GSize{37, 37});
        Place(this, pkFrame, FRAME_NAMES[i], FRAME_PLACES[i][0], FRAME_PLACES[i][1], kFrame.width, kFrame.height);
        // The picture is a child of its frame, so 0, 0 is the frame's corner and not the window's.
        // It is built with image id 0 and gets its real bitmap in SetFusionDevils.
        pictures[i] = Place(pkFrame, rvui_dialog::MakePaletteImage(0, 0), "Devil", 0, 0, 32, 32);
    }
    GLabelCtrl* pkRateCaption = Place(this, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_RATE), 7),
                                      "RateCaption", 10, 166, 65, 16);
    GLabelCtrl* pkCostCaption = Place(this, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_COST), 7),
                                      "CostCaption", 10, 182, 65, 16);
    (void)pkRateCaption;
    (void)pkCostCaption;
    rateText = Place(this, rvui_expert::MakeFontText(w::VALUE_FONT, 0, nullptr), "Rate", 85, 169, 45, 10);
    costText = Place(this, rvui_expert::MakeFontText(w::COST_FONT, 0, nullptr), "Cost", 85, 182, 120, 15);
    KvUI_EditCtrl* pkBonus = new KvUI_EditCtrl(kGEditReadOnly);
    // Ends at the window's right edge (200 wide it would overhang by 10).
    bonusLine = Place(this, pkBonus, "Bonus", 130, 166, SIZE - 130, 16);
    Place(this, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_NOTES[0]), 7), "Note0", 10, 210, 310,
          12);
    Place(this, rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_NOTES[1]), 0x17), "Note1", 10, 226, 310,
          36);

    // Starts at 320 - 19 = 301 and so ends flush with the bottom of the window. It is also the
    // parent of the two choices, whose positions are relative to it.
    GImageCtrl* pkBar =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "BottomBar", 0, SIZE - 19, SIZE, 19);
    static const char* const CHOICE_NAMES[2] = {"Fuse", "Back"};
    for (int k = 0; k < 2; ++k) {
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, true, 0x00000000u, 0x4CFF6600u, 0x33FF6600u);
        // Numbers the entry 0 or 1, the same numbering HandleMessage uses to index choices.
        pkEntry->SetUserData(k, 1);
        // Each choice takes half the width: entry 0 covers 0 to 159 and entry 1 covers 160 to 319.
        // The multiplication comes before the division, so k = 1 gives 320 / 2 = 160.
        choices[k] = Place(pkBar, pkEntry, CHOICE_NAMES[k], k * SIZE / 2, 1, SIZE / 2, 17);
        pkEntry->Resize(k * SIZE / 2, 1, SIZE / 2, 17, kGPlaceKeepZOrder);
        GLabelCtrl* pkLabel = rvui_expert::MakeLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_CHOICES[k]), 15);
        // The label covers the whole entry, so it is taken out of hit testing to leave the mouse
        // to the entry beneath.
        rvui_expert::NoHits(pkLabel);
        Place(pkEntry, pkLabel, "Text", 0, 0, SIZE / 2, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Union_Confirm::SetFusionDevils(const UnionConfirmDevil& kFirst, const UnionConfirmDevil& kSecond,
                                                const UnionConfirmDevil& kResult)
{
    namespace w = union_confirm_window;
    // The data is stored even when no controls exist; each control is then updated only if it is
    // there.
    devils[0] = kFirst;
    devils[1] = kSecond;
    devils[2] = kResult;
    for (int i = 0; i < 3; ++i) {
        if (!pictures[i])
            continue;
        KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(devils[i].imageId);
        pictures[i]->SetBitmap(pkBitmap);
    }
    // The format arguments below receive pointers into these strings, so they are named locals
    // that live until both labels are set.
    const std::string kFirstName = w::Name(devils[0]);
    const std::string kSecondName = w::Name(devils[1]);
    const std::string kResultName = w::Name(devils[2]);
    if (pairLabel)
        pairLabel->SetText(w::TableFormat(TEXT_PAIR, {RvCoomon::FormatArg(kFirstName.c_str()),
                                                      RvCoomon::FormatArg(kSecondName.c_str())})
                               .GetBuffer());
    if (resultLabel)
        resultLabel->SetText(w::TableFormat(TEXT_RESULT, {RvCoomon::FormatArg(kResultName.c_str())}).GetBuffer());
}

void RvUI_Window_Union_Confirm::SetRateAndCost(int iRate, int iCost, uint8_t, const char*)
{
    // The doubled percent sign prints one: a rate of 75 shows as 75%.
    rvui_expert::SetFontTextInt(rateText, "%d%%", iRate);
    if (costText) {
        // Ample for any int: the longest value, -2,147,483,648, takes 14 characters, and the h and
        // the terminator bring it to 16.
        char acText[64];
        std::snprintf(acText, sizeof(acText), "%sh", FormatNumberWithCommas(iCost));
        costText->SetText(GString::FromUtf8(acText).GetBuffer());
    }
}

void RvUI_Window_Union_Confirm::SetBonusText(int iValue)
{
    namespace w = union_confirm_window;
    // Only zero selects the fixed text without a bonus; any other value, negative ones included,
    // goes into the bonus format.
    const GString kText = iValue != 0 ? w::TableFormat(TEXT_BONUS, {RvCoomon::FormatArg(iValue)})
                                      : GString(KvUI_GFCManager::GetGFCMessageText(TEXT_NO_BONUS));
    // The bonus colors the rate, not the bonus line. The tint is stored before the test, so
    // GetRateTint reports it even when there is no rate text.
    rateTint = iValue != 0 ? BONUS_TINT : NO_BONUS_TINT;
    if (rateText)
        rateText->SetColor(rateTint);
    if (!bonusLine)
        return;
    KvUI_Held<GFormattedString> pkFormatted = CreateGTMLText(kText.GetBuffer());
    rvui_dialog::ShowInReadOnlyEdit(bonusLine, pkFormatted);
}

bool RvUI_Window_Union_Confirm::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // Clears both choices before one is set, so at most one stays selected. For entry 1, entry
        // 0 loses its mark and entry 1 gains it; an index other than 0 or 1 leaves both clear.
        for (KvUI_ListBase* pkChoice : choices)
            if (pkChoice)
                pkChoice->SetSelect(false);
        const int k = static_cast<int>(kMessage.param[0]);
        if ((k == 0 || k == 1) && choices[k])
            choices[k]->SetSelect(true);
    }
    // The message goes on to the base class in every case, as this method only updates the marks
    // and does not consume the selection.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Union_Confirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The marks set by HandleMessage last as long as the controls do, so without this a reopened
    // window would still show the previous choice.
    for (KvUI_ListBase* pkChoice : choices)
        if (pkChoice)
            pkChoice->SetSelect(false);
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
