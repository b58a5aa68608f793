/*
 * Builds a fixed-size option window and gives outside code access to its check boxes by index.
 * BuildContents creates the controls and keeps references in optionBoxes and answerButtons.
 * SetOptionChecked and IsOptionChecked work through those references, so before the build the one
 * does nothing and the other answers false. Clicks are not acted on here: boxes and buttons carry
 * a GCD made of the window handle, a control kind and an index, and HandleMessage passes
 * everything to the base class.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ChatOption.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GBorderCtrl.h>
#include <gfc/GDataAccess.h>
#include <gfc/GLabelCtrl.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_ChatOption, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_ChatOption);

using rvui_dialog::Place;

namespace {

struct ChatOptionSpot
{
    int iX;
    int iY;
};
// Window coordinates by option index. Entries 0 to 5 fall inside the first group frame, 6 and 7
// inside the second, and 8 to 10 stand alone above the bar. Moving a frame in BuildContents does
// not move its boxes, because they are children of the window.
constexpr ChatOptionSpot g_akChatOptionSpots[RvUI_Window_ChatOption::OPTION_COUNT] = {
    {12, 41},  {124, 41},  {12, 57},  {124, 57}, {12, 73}, {124, 73},
    {12, 120}, {124, 120}, {12, 149}, {12, 170}, {12, 191}};

} // namespace

RvUI_Window_ChatOption::RvUI_Window_ChatOption() : KvUI_WindowCtrl()
{
    SetName("ChatOption");
}

// The control references are not copied, so a copy has no boxes or buttons to work on until its
// own BuildContents runs.
RvUI_Window_ChatOption::RvUI_Window_ChatOption(const RvUI_Window_ChatOption& kOther)
    : KvUI_WindowCtrl(kOther), RvChatOptionWindowOps(kOther)
{
}

RvUI_Window_ChatOption::~RvUI_Window_ChatOption()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_ChatOption::HandleMessage(const GMessage& kMessage)
{
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_ChatOption::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_ChatOption::Close(const WindowStateParam* pkParam)
{
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_ChatOption::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetFrameImages(0);
    const int32_t iHandle = GetHandle();
    GLabelCtrl* pkTitle = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkTitle->Init(KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE), 7);
    Place(static_cast<GCtrl*>(this), pkTitle, "Title", 0, 0, WIDTH, 18);
    // Over the title line, which would take its clicks.
    AddCloseButton(WIDTH - 13, 2, iHandle);

    // The +1 below treats right and bottom as the last pixel inside: a frame from x 4 that is 228
    // wide ends at 231, and 231 - 4 + 1 gives 228 again.
    const GRect akGroups[2] = {GRectFromSize(4, 23, 228, 74), GRectFromSize(4, 102, 228, 42)};
    for (int g = 0; g < 2; ++g) {
        char acName[16];
        snprintf(acName, sizeof(acName), "Group%d", g + 1);
        GImageCtrl* pkArea =
            Place(static_cast<GCtrl*>(this), new GImageCtrl(), acName, akGroups[g].left, akGroups[g].top,
                  akGroups[g].right - akGroups[g].left + 1, akGroups[g].bottom - akGroups[g].top + 1);
        GBorderCtrl* pkBorder = new GBorderCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardBorder_Style);
        pkBorder->Init(KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_GROUP + g), GFC_CF_BORDER_TITLE);
        pkBorder->Properties().SetColor(GFC_Control_Border_Color_Frame, 0xFF1E5071u);
        Place(static_cast<GCtrl*>(pkArea), pkBorder, "Border", 0, 0, pkArea->GetWidth(), pkArea->GetHeight());
    }

    for (int i = 0; i < OPTION_COUNT; ++i) {
        KvUI_CheckBoxCtrl* pkBox = new KvUI_CheckBoxCtrl();
        // Text ids follow the option index without gaps: 32102 for option 0 up to 32112 for option
        // 10, and 32113 is already the title.
        pkBox->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_OPTION + i));
        // The index in the GCD is the same one that GetCheck and SetCheck take.
        pkBox->SetGCD(GCD(iHandle, KvUI_CheckBoxCtrl::GCD_KIND, i));
        char acName[16];
        snprintf(acName, sizeof(acName), "Option%d", i);
        optionBoxes[i] = Place(static_cast<GCtrl*>(this), pkBox, acName, g_akChatOptionSpots[i].iX,
                               g_akChatOptionSpots[i].iY, i < 8 ? 100 : 200, 16);
    }

    // The bar: a 3-pixel gap, confirm, the stretch, cancel, a 3-pixel gap.
    GImageCtrl* pkBar =
        Place(static_cast<GCtrl*>(this), rvui_dialog::MakePaletteImage(IMAGE_BAR, 0), "Bar", 0, 212, WIDTH, 19);
    // The bar gives up its own hit testing but keeps it for its children, so the two buttons still
    // get clicks.
    pkBar->SetCtrlFlags((pkBar->GetFlagWord1() & ~GFC_CF_HITTEST) | GFC_CF_HITTEST_CHILDREN, pkBar->GetFlagWord2());
    const int32_t aiTexts[2] = {TEXT_CONFIRM, TEXT_CANCEL};
    const char* const apcNames[2] = {"Confirm", "Cancel"};
    for (int b = 0; b < 2; ++b) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(aiTexts[b]);
        // Two spare columns at 7 pixels each pad the caption: 7 columns give (7 + 2) * 7 = 63
        // pixels, which puts cancel at x 236 - 3 - 63 = 170.
        const int iWidth = (CountDisplayColumns(pcCaption) + 2) * 7;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, b));
        pkButton->SetText(pcCaption);
        answerButtons[b] =
            Place(static_cast<GCtrl*>(pkBar), pkButton, apcNames[b], b == 0 ? 3 : WIDTH - 3 - iWidth, 1, iWidth, 17);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_ChatOption::SetOptionChecked(int32_t iIndex, uint8_t ucChecked)
{
    if (iIndex < 0 || iIndex >= OPTION_COUNT || !optionBoxes[iIndex])
        return;
    // Nonzero input is stored as 1, the one value that IsOptionChecked counts as checked.
    if (GInt32Access* pkAccess = optionBoxes[iIndex]->GetToggleAccess())
        pkAccess->SetValue(ucChecked != 0 ? 1 : 0);
    optionBoxes[iIndex]->Invalidate();
}

bool RvUI_Window_ChatOption::IsOptionChecked(int32_t iIndex) const
{
    if (iIndex < 0 || iIndex >= OPTION_COUNT || !optionBoxes[iIndex])
        return false;
    const GInt32Access* pkAccess = optionBoxes[iIndex]->GetToggleAccess();
    return pkAccess && pkAccess->GetValue() == 1;
}
