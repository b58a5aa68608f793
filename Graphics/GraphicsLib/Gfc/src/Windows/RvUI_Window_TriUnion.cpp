/*
 * Lays out a fusion screen, with a candidate list on the left and source slots, result panes and a
 * fuse button on the right, and creates a companion list window that it restores, feeds and closes
 * along with itself. Data arrives through the setters, which copy each view, end its texts and
 * then draw either a filled or an empty look. Clicks come back as messages carrying an index and a
 * group; HandleMessage turns them into cursor and selection changes and still passes them to the
 * base class. Animate runs beside this and reads the selection words and the fuse state to decide
 * what pulses. BuildContents must come before OnRestore, which empties the whole screen for a new
 * use.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnion.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>
#include <gfc/GRangeCtrl.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

KVUI_IMPLEMENT_CLASS(RvUI_Window_TriUnion, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TriUnion);

namespace {
using rvui_dialog::Place;

constexpr uint32_t TRI_LINE_COLOR = 0xFF1D5C89u;

// A section's header strip at (iX, iY) in its own size, its caption over the whole strip.
void TriSectionHeader(GCtrl* pkParent, const char* pcName, int iX, int iY, int32_t iTextId)
{
    GImageCtrl* pkHeader = rvui_dialog::PlacePicture(pkParent, 62437, pcName, iX, iY);
    Place(pkHeader,
          rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(iTextId), 7, rvui_triunion::CAPTION_COLOR),
          "Text", 0, 0, pkHeader->GetWidth(), pkHeader->GetHeight());
}

// The callers pass 0x00000000 to take the fill away and FILLED_COLOR to mark a box as occupied.
// Writing the property is followed by Invalidate so that the new colour gets drawn.
void TriInner(GImageCtrl* pkImage, uint32_t uiColor)
{
    if (!pkImage)
        return;
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, uiColor);
    pkImage->Invalidate();
}

void TriLabelColor(GLabelCtrl* pkLabel, uint32_t uiColor)
{
    if (pkLabel)
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiColor);
}

// Takes null so that the setters can run over controls that BuildContents has not created.
void TriShow(GCtrl* pkControl, bool bShow)
{
    if (pkControl)
        pkControl->Show(bShow);
}

// The strip cell whose top is at -iCellY (the image origin).
void TriCell(KvUI_ImgButtonCtrl* pkButton, int32_t iImageId, int iCellY)
{
    if (!pkButton)
        return;
    // The held reference lasts to the end of the function, so the bitmap is still alive while the
    // button takes it over.
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkButton->SetImageWithOffset(pkBitmap, 0, -iCellY);
}

// The button must not be null. When no text can be made for the id, the button simply keeps having
// no balloon.
void TriHelp(KvUI_ImgButtonCtrl* pkButton, int32_t iHelpId)
{
    if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(iHelpId, 0))) {
        pkButton->SetBalloonHelp(pkHelp);
    }
}

KvUI_ImgButtonCtrl* TriRowButton(GCtrl* pkOwner, int iWidth, int iHeight, int32_t iValue, int32_t iKind)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, true, false, 0x00000000u, 0x33FF6600u, 0x33FF6600u);
    // The value and the kind return as param[0] and param[1] of the button's messages.
    // HandleMessage and UpdateHoverLooks tell the buttons apart by them alone, so the kind has to
    // be one of the rvui_triunion groups.
    pkButton->SetMessageParams(iValue, iKind);
    return pkButton;
}

// Wired like TriRowButton, but with other colours, for the buttons whose look is a cell of an
// image strip, chosen with TriCell or SetImageOrigin.
KvUI_ImgButtonCtrl* TriStripButton(GCtrl* pkOwner, int iWidth, int iHeight, int32_t iValue, int32_t iKind)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, true, false, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
    pkButton->SetMessageParams(iValue, iKind);
    return pkButton;
}

void TriText(KvUI_BitmapFontCtrl* pkText, const char* pcText)
{
    // The converted string is a temporary that lives until the end of this statement, so its
    // buffer is valid just for the call.
    if (pkText)
        pkText->SetText(GString::FromUtf8(pcText).GetBuffer());
}

// Packs an opaque colour whose green part is the animated one. Green is cut to a whole number, so
// 102.7 counts as 102: TriPulse(255, 102.7f, 0) gives 0xFFFF6600. Red and blue are not masked and
// must lie in 0-255, or they would spill into the neighbouring bytes.
uint32_t TriPulse(int iRed, float fGreen, int iBlue)
{
    const uint32_t uiGreen = static_cast<uint32_t>(static_cast<int>(fGreen)) & 0xFFu;
    return 0xFF000000u | (static_cast<uint32_t>(iRed) << 16) | (uiGreen << 8) | static_cast<uint32_t>(iBlue);
}

} // namespace

RvUI_Window_TriUnion::RvUI_Window_TriUnion() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("TriUnion");
}

// The references are copied, so both windows point at the same controls and the same list window.
// animationAdded is left out, because the registration was made for the other object's address and
// the copy has not been added to the manager.
RvUI_Window_TriUnion::RvUI_Window_TriUnion(const RvUI_Window_TriUnion& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), listWindow(kOther.listWindow),
      candidateHeading(kOther.candidateHeading), candidateScroll(kOther.candidateScroll),
      candidateCursor(kOther.candidateCursor), slotCursor(kOther.slotCursor), fuseButton(kOther.fuseButton),
      fuseReady(kOther.fuseReady), arrow(kOther.arrow), candidates(kOther.candidates),
      lastAnimationTime(kOther.lastAnimationTime), cursorPulseDirection(kOther.cursorPulseDirection),
      selectionPulseDirection(kOther.selectionPulseDirection), cursorPulseValue(kOther.cursorPulseValue),
      selectionPulseValue(kOther.selectionPulseValue), arrowPhase(kOther.arrowPhase)
{
    // Arrays cannot be initialised from another array in the list above, so they are copied
    // element by element here.
    std::copy(std::begin(kOther.amounts), std::end(kOther.amounts), amounts);
    std::copy(std::begin(kOther.bottomButtons), std::end(kOther.bottomButtons), bottomButtons);
    std::copy(std::begin(kOther.candidateRows), std::end(kOther.candidateRows), candidateRows);
    std::copy(std::begin(kOther.sourceSlots), std::end(kOther.sourceSlots), sourceSlots);
    std::copy(std::begin(kOther.resultPanes), std::end(kOther.resultPanes), resultPanes);
    selectionWords[0] = kOther.selectionWords[0];
    selectionWords[1] = kOther.selectionWords[1];
}

// Undoes what BuildContents set up outside this object: the list window, the animation entry and
// the window handle.
RvUI_Window_TriUnion::~RvUI_Window_TriUnion()
{
    if (listWindow)
        listWindow->Close(nullptr);
    // The animation manager would go on calling Animate on a destroyed window if the entry stayed.
    // The instance is tested because it may already be gone at shutdown.
    if (animationAdded)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(static_cast<KvUI_AnimationClient*>(this));
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    candidates.clear();
}

void RvUI_Window_TriUnion::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, WIDTH, HEIGHT);
    SetBackgroundType(5, false);
    SetBackgroundColor(0xF000253Cu);
    // The manager gets the KvUI_AnimationClient part of this object, and the destructor hands over
    // the same pointer to remove it. The result is kept so that a failed registration is not
    // undone.
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        animationAdded = pkAnimations->AddAnimation(static_cast<KvUI_AnimationClient*>(this));

    const int32_t iList =
        RvUI_InterfaceManager::CreateWindow(RvUI_Window_TriUnionList::WINDOW_ID, nullptr, nullptr, true);
    // The handle is looked up and cast to the list type. Every later use tests listWindow first,
    // so this window also works without its companion.
    listWindow = KvUI_Cast<RvUI_Window_TriUnionList>(KvUI_GFCManager::GetCtrl(iList));

    GBoxLayout* pkMain = GetMainLayout();
    if (pkMain)
        AddDividerRow(pkMain);
    GImageCtrl* pkTitle = Place(this, rvui_dialog::MakePaletteImage(61029, 0), "TitlePicture", 26, 4, 32, 32);
    TriInner(pkTitle, TRI_LINE_COLOR);
    GLabelCtrl* pkTitleText = rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(77100), 7);
    rvui_dialog::SetThemeFont(pkTitleText, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    Place(this, pkTitleText, "Title", 67, 1, 100, 38);
    AddCloseButton(WIDTH - 14, 3, iHandle);

    // Two amount boxes, one above the other at y 7 and 23, with the icons 62035 and 62036.
    // SetAmounts fills them in this order.
    for (int r = 0; r < 2; ++r) {
        GImageCtrl* pkBox =
            Place(this, rvui_dialog::MakePaletteImage(62032, 16), r ? "Amount1" : "Amount0", 346, 7 + 16 * r, 96, 14);
        rvui_dialog::PlacePicture(pkBox, 62035 + r, "Icon", 5, 3);
        amounts[r] = Place(pkBox, rvui_expert::MakeFontText(0, 0, "0"), "Value", 20, 2, 72, 10);
    }
    if (pkMain) {
        rvui_dialog::Spacer(pkMain, 38);
        AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    }

    Place(this, rvui_dialog::MakePaletteImage(62431, 0), "LeftPanel", 1, 41, 258, 526);
    Place(this, rvui_dialog::MakePaletteImage(62432, 0), "ListPanel", 0, 80, 245, 448);
    // Each entry is x, y, width and height of a line one pixel thick. {245, 79, 1, 450} runs down
    // x 245 from y 79 to 528 and so meets the horizontal line at 528.
    static constexpr int LINES[8][4] = {{0, 40, 260, 1}, {0, 79, 260, 1}, {0, 528, 260, 1},  {0, 567, 260, 1},
                                        {0, 40, 1, 40},  {0, 528, 1, 40}, {245, 79, 1, 450}, {259, 40, 1, 528}};
    for (const auto& aiLine : LINES)
        Place(this, rvui_dialog::MakeFilledBox(TRI_LINE_COLOR, 768), nullptr, aiLine[0], aiLine[1], aiLine[2],
              aiLine[3]);

    GLabelCtrl* pkHeading = rvui_triunion::MakeLabel(u"", 7);
    rvui_dialog::SetThemeFont(pkHeading, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    candidateHeading = Place(this, pkHeading, "Heading", 1, 41, 256, 38);
    // The range starts empty; OnRestore puts it back to that while keeping the page size.
    candidateScroll =
        Place(this, new GScrollCtrl(GRange{0, 0}, ROWS, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0),
              "Scroll", 234, 80, 11, 448);

    for (int i = 0; i < ROWS; ++i) {
        CandidateRow& kRow = candidateRows[i];
        // Rows are 36 high with a gap of 8: row 0 starts at 88, row 1 at 132, row 2 at 176.
        const int y = 88 + 44 * i;
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Candidate%d", i);
        kRow.frame = Place(this, rvui_dialog::MakePaletteImage(62435, 0), acName, 1, y, 230, 36);
        kRow.picture = rvui_dialog::PlacePicture(kRow.frame, IMAGE_NO_DEVIL, "Picture", 25, 2);
        // The marker is a child of the picture, not of the row, so its (0, 0) is the picture's
        // corner.
        kRow.marker = rvui_dialog::PlacePicture(kRow.picture, rvui_triunion::IMAGE_MARKER, "Marker", 0, 0);
        char acNumber[8];
        // The printed number counts from one and has two digits, so row 0 reads "01", while the
        // button's message carries the index 0.
        std::snprintf(acNumber, sizeof(acNumber), "%02d", i + 1);
        kRow.number =
            Place(kRow.frame, rvui_expert::MakeFontText(5, rvui_triunion::LEVEL_COLOR, acNumber), "No", 2, 13, 20, 12);
        kRow.level = Place(kRow.frame, rvui_expert::MakeFontText(6, rvui_triunion::LEVEL_COLOR, nullptr), "Level", 195,
                           5, 40, 12);
        kRow.name = Place(kRow.frame, rvui_triunion::MakeLabel(u"", 7), "Name", 60, 3, 132, 12);
        kRow.secondText = Place(kRow.frame, rvui_triunion::MakeLabel(u"", 7), "SecondText", 60, 15, 132, 12);
        // Covers the whole row when shown; RefreshCandidateRows uses it for entries that can be
        // seen but not selected.
        kRow.dim = Place(kRow.frame, rvui_dialog::MakeFilledBox(0x8000253Cu, 768), "Dim", 0, 0, 230, 36);
        kRow.dim->Show(false);
        // The button spans the entire row. It is placed in the frame but owned by the window,
        // whose HandleMessage deals with its clicks.
        kRow.button =
            Place(kRow.frame, TriRowButton(this, 230, 36, i, rvui_triunion::GROUP_CANDIDATE), "Button", 0, 0, 230, 36);
    }
    GImageCtrl* pkCursor = rvui_dialog::MakePaletteImage(62447, 0);
    pkCursor->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFF6600u);
    // The cursor lies on top of a row, so it is taken out of hit testing; otherwise it would catch
    // clicks meant for the row's button.
    pkCursor->SetCtrlFlags((pkCursor->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                           pkCursor->GetFlagWord2());
    const GSize kCursor = rvui_expert::BitmapSize(pkCursor, GSize{230, 36});
    candidateCursor = Place(this, pkCursor, "CandidateCursor", 22, 0, kCursor.width, kCursor.height);

    TriSectionHeader(this, "SlotHeader", 260, 40, 77104);
    for (int t = 0; t < SLOTS; ++t) {
        SourceSlot& kSlot = sourceSlots[t];
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Slot%d", t);
        // Slots are 69 apart and 52 high: slot 0 starts at y 79, slot 1 at 148. The container is a
        // box without colour at first, and SetSourceDevil tints it when the slot is filled.
        kSlot.container = Place(this, rvui_dialog::MakeFilledBox(0x00000000u, 768), acName, 245, 79 + 69 * t, 222, 52);
        kSlot.decoration = rvui_dialog::PlacePicture(kSlot.container, 62434, "Decoration", 0, 0);
        kSlot.highlight = rvui_dialog::PlacePicture(kSlot.container, 62449, "Highlight", 0, 0);
        kSlot.highlight->Show(false);
        rvui_dialog::PlacePicture(kSlot.container, 62441, "CaptionBar", 14, 0);
        kSlot.frame = Place(kSlot.container, rvui_dialog::MakePaletteImage(62435, 0), "Frame", 15, 16, 207, 36);
        kSlot.picture = rvui_dialog::PlacePicture(kSlot.container, IMAGE_NO_DEVIL, "Picture", 17, 18);
        kSlot.marker = rvui_dialog::PlacePicture(kSlot.picture, rvui_triunion::IMAGE_MARKER, "Marker", 0, 0);
        // The caption and level boxes end at the slot's (and the window's) right edge.
        kSlot.caption = Place(kSlot.container, rvui_triunion::MakeLabel(u"", 7), "Caption", 21, 0, 201, 17);
        kSlot.name = Place(kSlot.container, rvui_triunion::MakeLabel(u"", 7), "Name", 52, 20, 132, 12);
        kSlot.secondText = Place(kSlot.container, rvui_triunion::MakeLabel(u"", 7), "SecondText", 52, 32, 132, 12);
        kSlot.level = Place(kSlot.container, rvui_expert::MakeFontText(6, rvui_triunion::LEVEL_COLOR, nullptr), "Level",
                            187, 22, 35, 12);
        kSlot.badge = rvui_dialog::PlacePicture(kSlot.container, 62443, "Badge", 173, 36);
        KvUI_ImgButtonCtrl* pkButton = TriRowButton(this, 207, 52, t, rvui_triunion::GROUP_SOURCE_SLOT);
        // The first slot has a help text of its own; the others share one.
        TriHelp(pkButton, t == 0 ? 1802 : 1803);
        kSlot.button = Place(kSlot.container, pkButton, "Button", 15, 0, 207, 52);
    }
    GImageCtrl* pkSlotCursor = rvui_dialog::MakePaletteImage(62448, 0);
    // As with the candidate cursor, clicks must reach the slot's button beneath.
    pkSlotCursor->SetCtrlFlags((pkSlotCursor->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                               pkSlotCursor->GetFlagWord2());
    const GSize kSlotCursor = rvui_expert::BitmapSize(pkSlotCursor, GSize{207, 52});
    slotCursor = Place(this, pkSlotCursor, "SlotCursor", 22, 0, kSlotCursor.width, kSlotCursor.height);

    TriSectionHeader(this, "ResultHeader", 260, 314, 77107);
    for (int n = 0; n < PANES; ++n) {
        ResultPane& kPane = resultPanes[n];
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Result%d", n);
        kPane.pane = Place(this, rvui_dialog::MakePaletteImage(62438, 0), acName, 260, 346 + 95 * n, 207, 92);
        kPane.name = Place(kPane.pane, rvui_triunion::MakeLabel(u"", 7), "Name", 37, 4, 132, 12);
        kPane.secondText = Place(kPane.pane, rvui_triunion::MakeLabel(u"", 7), "SecondText", 37, 16, 132, 12);
        kPane.level = Place(kPane.pane, rvui_expert::MakeFontText(6, rvui_triunion::LEVEL_COLOR, nullptr), "Level", 172,
                            6, 35, 12);
        // Both boxes end at the pane's right edge, 87 + 120 = 207 and 17 + 190 = 207. The value
        // starts at 66 and is 70 narrower than the box, which leaves 4 pixels free on the right:
        // 50 wide for the rate, 120 for the cost.
        static constexpr int BOXES[2][4] = {{87, 52, 120, 16}, {17, 70, 190, 16}};
        for (int b = 0; b < 2; ++b) {
            GImageCtrl* pkBox = Place(kPane.pane, rvui_dialog::MakeFilledBox(0x96002130u, 768),
                                      b ? "CostBox" : "RateBox", BOXES[b][0], BOXES[b][1], BOXES[b][2], BOXES[b][3]);
            kPane.captions[b] = Place(pkBox, rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(77105 + b), 7),
                                      "Caption", 6, 0, 60, 16);
            KvUI_BitmapFontCtrl* pkValue = rvui_expert::MakeFontText(b ? 4 : 5, 0, nullptr);
            // Box 0 holds the rate and box 1 the cost. The caption ids follow the same order,
            // 77105 and 77106.
            if (b)
                kPane.cost = Place(pkBox, pkValue, "Cost", 66, 3, BOXES[b][2] - 70, 10);
            else
                kPane.rate = Place(pkBox, pkValue, "Rate", 66, 3, BOXES[b][2] - 70, 10);
        }
        // The pane-wide button and the small one send different groups. HandleMessage selects a
        // result just for the small one; a click on the pane goes on to the base class without a
        // change here.
        KvUI_ImgButtonCtrl* pkPaneButton = TriRowButton(this, 207, 92, n, rvui_triunion::GROUP_RESULT_PANE);
        TriHelp(pkPaneButton, 1805);
        kPane.paneButton = Place(kPane.pane, pkPaneButton, "Button", 0, 0, 207, 92);
        KvUI_ImgButtonCtrl* pkSmall = TriStripButton(this, 32, 32, n, rvui_triunion::GROUP_RESULT_BUTTON);
        // A new pane has no result yet, so it starts with the empty picture; SetResultDevil swaps
        // in the real strip.
        TriCell(pkSmall, IMAGE_NO_DEVIL, 0);
        TriHelp(pkSmall, 1804);
        kPane.smallButton = Place(kPane.pane, pkSmall, "Small", 2, 2, 32, 32);
    }

    Place(this, rvui_triunion::MakeLabel(KvUI_GFCManager::GetGFCMessageText(77108), 7, rvui_triunion::CAPTION_COLOR),
          "FuseCaption", 260, 483, 206, 24);
    KvUI_ImgButtonCtrl* pkFuse = TriStripButton(this, 206, 25, 0, rvui_triunion::GROUP_FUSE);
    TriCell(pkFuse, IMAGE_FUSE, 0);
    fuseButton = Place(this, pkFuse, "Fuse", 260, 507, 206, 25);
    arrow = Place(this, rvui_dialog::MakePaletteImage(IMAGE_ARROW, 0), "Arrow", 343, 272, 42, 42);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(rvui_dialog::IMAGE_BOTTOM_BAR, 16), "BottomBar", 0,
                              HEIGHT - 19, WIDTH, 19);
    static const char* const BUTTON_NAMES[3] = {"Button0", "Button1", "Button2"};
    int iX = 3;
    for (int j = 0; j < 3; ++j) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(77000 + j);
        KvUI_ButtonCtrl* pkButton = rvui_expert::MakeCommonButton(iHandle, j, pcCaption, 2);
        const int iWidth = rvui_expert::CommonButtonWidth(pcCaption);
        // The first two buttons run from the left with a gap of one pixel, while the third is set
        // against the right edge, 3 pixels in. Its place therefore depends on its own caption
        // width and not on the others.
        if (j == 2)
            iX = WIDTH - 3 - iWidth;
        bottomButtons[j] = Place(pkBar, pkButton, BUTTON_NAMES[j], iX, 1, iWidth, 17);
        iX += iWidth + 1;
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Puts the window at the right edge of the screen and halfway down, then clears whatever the last
// use left behind. On a screen 1080 high, a window of height 600 lands at y 240.
bool RvUI_Window_TriUnion::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo(iScreenWidth - GetWidth(), (iScreenHeight - GetHeight()) / 2);
    if (listWindow)
        listWindow->OnRestore(nullptr, nullptr);
    if (candidateScroll)
        candidateScroll->SetRange(GRange{0, 0}, candidateScroll->GetPageSize());
    if (listWindow)
        listWindow->SetRows({});
    SetAmounts(0, 0);
    // An empty list blanks all rows and makes their buttons unreactive.
    SetCandidates("", {});
    // Without a caption each slot falls back to the unused look, with its name lines hidden.
    for (int t = 0; t < SLOTS; ++t)
        ResetSourceSlot(t, nullptr, 0);
    // Writing pane 0 also hides pane 1, so one call resets both.
    SetResultDevil(0, TriUnionResultView());
    SetFuseReady(0);
    // The cursor would otherwise stay on a row that is now empty; SelectCandidate shows it again.
    TriShow(candidateCursor, false);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// The list window goes first, then popups that belong to the slot and result buttons, so that none
// of them is left standing once this window is closed.
bool RvUI_Window_TriUnion::Close(const WindowStateParam* pkParam)
{
    if (listWindow)
        listWindow->Close(nullptr);
    for (SourceSlot& kSlot : sourceSlots)
        if (kSlot.button)
            KvUI_GFCManager::ClosePopupOf(kSlot.button);
    for (ResultPane& kPane : resultPanes) {
        if (kPane.smallButton)
            KvUI_GFCManager::ClosePopupOf(kPane.smallButton);
        if (kPane.paneButton)
            KvUI_GFCManager::ClosePopupOf(kPane.paneButton);
    }
    return KvUI_WindowCtrl::Close(pkParam);
}

void RvUI_Window_TriUnion::SetAmounts(int32_t iFirst, int32_t iSecond)
{
    TriText(amounts[0], FormatNumberWithCommas(iFirst));
    TriText(amounts[1], FormatNumberWithCommas(iSecond));
}

void RvUI_Window_TriUnion::SetFuseReady(uint8_t ucReady)
{
    // Stored before the button is tested, because Animate and UpdateHoverLooks read it on their
    // own. Just the exact value 1 counts as ready; 2 is treated like 0.
    fuseReady = ucReady;
    if (!fuseButton)
        return;
    fuseButton->SetEnable(ucReady == 1, false);
    TriCell(fuseButton, IMAGE_FUSE, ucReady == 1 ? 0 : -75);
    // Animate leaves the arrow alone while the fusion is not ready, so the resting cell has to be
    // put back here or the arrow would freeze in mid-run.
    if (ucReady != 1 && arrow)
        arrow->SetImageOrigin(GPoint{0, 0});
}

// Fills a slot or gives it the empty look, but touches neither caption nor badge, which belong to
// ResetSourceSlot. When both are needed, ResetSourceSlot comes first, since it wipes picture,
// marker and level.
void RvUI_Window_TriUnion::SetSourceDevil(int32_t iSlot, const TriUnionResultView& kView)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return;
    SourceSlot& kSlot = sourceSlots[iSlot];
    // ResetSourceSlot may have hidden these lines, so they are shown again before the view decides
    // what they say.
    TriShow(kSlot.name, true);
    TriShow(kSlot.secondText, true);
    TriShow(kSlot.level, true);
    // The view is const, so the texts are ended in a copy. A text that fills its array without a
    // terminator loses its last byte instead of being read past the end.
    TriUnionResultView kCopy = kView;
    kCopy.firstText[sizeof(kCopy.firstText) - 1] = '\0';
    kCopy.secondText[sizeof(kCopy.secondText) - 1] = '\0';
    if (kCopy.imageId != -1) {
        TriInner(kSlot.container, FILLED_COLOR);
        rvui_dialog::SetPaletteImage(kSlot.picture, kCopy.imageId);
        TriShow(kSlot.marker, true);
        rvui_triunion::TintMarker(kSlot.marker, kCopy.alignment);
        rvui_triunion::SetLabelUtf8(kSlot.name, kCopy.firstText);
        rvui_triunion::SetLabelUtf8(kSlot.secondText, kCopy.secondText);
        TriLabelColor(kSlot.name, rvui_triunion::TEXT_COLOR);
        TriLabelColor(kSlot.secondText, rvui_triunion::TEXT_COLOR);
        rvui_triunion::SetLevel(kSlot.level, kCopy.level);
        return;
    }
    // An imageId of -1 means no devil: the slot keeps two placeholder lines in the empty colour
    // and drops marker and level.
    TriInner(kSlot.container, 0x00000000u);
    rvui_dialog::SetPaletteImage(kSlot.picture, IMAGE_NO_DEVIL);
    TriShow(kSlot.marker, false);
    TriShow(kSlot.level, false);
    if (kSlot.name)
        kSlot.name->SetText(KvUI_GFCManager::GetGFCMessageText(77102));
    if (kSlot.secondText)
        kSlot.secondText->SetText(KvUI_GFCManager::GetGFCMessageText(77103));
    TriLabelColor(kSlot.name, EMPTY_TEXT_COLOR);
    TriLabelColor(kSlot.secondText, EMPTY_TEXT_COLOR);
}

// Has two outcomes. With a caption the slot is in use but waiting for a devil; with a null caption
// it is unused and shows only a stock caption. An empty string is not null and counts as the first
// case.
void RvUI_Window_TriUnion::ResetSourceSlot(int32_t iSlot, const char* pcCaption, int32_t iBadgeKind)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return;
    SourceSlot& kSlot = sourceSlots[iSlot];
    TriInner(kSlot.container, 0x00000000u);
    rvui_dialog::SetPaletteImage(kSlot.picture, IMAGE_NO_DEVIL);
    TriShow(kSlot.marker, false);
    TriShow(kSlot.level, false);
    TriShow(kSlot.badge, false);
    if (pcCaption) {
        rvui_triunion::SetLabelUtf8(kSlot.caption, pcCaption);
        TriLabelColor(kSlot.caption, rvui_triunion::TEXT_COLOR);
        // Kinds 1 and 2 have a badge picture; any other kind leaves the badge hidden as set above.
        if (iBadgeKind == 1 || iBadgeKind == 2) {
            rvui_dialog::SetPaletteImage(kSlot.badge, iBadgeKind == 1 ? 62443 : 62444);
            TriShow(kSlot.badge, true);
        }
        // Brings back the name lines with their placeholder texts. This counts on a default view
        // having an imageId of -1, which is what SetSourceDevil takes as empty.
        SetSourceDevil(iSlot, TriUnionResultView());
        return;
    }
    if (kSlot.caption)
        kSlot.caption->SetText(KvUI_GFCManager::GetGFCMessageText(77101));
    TriLabelColor(kSlot.caption, EMPTY_TEXT_COLOR);
    TriShow(kSlot.name, false);
    TriShow(kSlot.secondText, false);
}

// Draws one pane with a result or without one, and the pane number also decides whether the second
// pane is visible at all.
void RvUI_Window_TriUnion::SetResultDevil(int32_t iPane, const TriUnionResultView& kView)
{
    if (iPane < 0 || iPane >= PANES)
        return;
    // Pane 1 is visible only after a call for pane 1. To show two results, write pane 0 first and
    // pane 1 second; the other way round the second call hides pane 1 again.
    TriShow(resultPanes[1].pane, iPane == 1);
    ResultPane& kPane = resultPanes[iPane];
    TriUnionResultView kCopy = kView;
    kCopy.firstText[sizeof(kCopy.firstText) - 1] = '\0';
    kCopy.secondText[sizeof(kCopy.secondText) - 1] = '\0';
    // The rate is the sign of a result, and -1 means none. A rate of 0 is still a result and is
    // drawn as such.
    const bool bResult = kCopy.successRate != -1;
    for (GCtrl* pkText :
         {static_cast<GCtrl*>(kPane.name), static_cast<GCtrl*>(kPane.secondText), static_cast<GCtrl*>(kPane.level),
          static_cast<GCtrl*>(kPane.rate), static_cast<GCtrl*>(kPane.cost)})
        TriShow(pkText, bResult);
    // Without a result neither button reacts, so an empty pane cannot be selected by a click.
    if (kPane.smallButton)
        kPane.smallButton->SetReactive(bResult);
    if (kPane.paneButton)
        kPane.paneButton->SetReactive(bResult);
    const uint32_t uiCaption = bResult ? rvui_triunion::TEXT_COLOR : NO_RESULT_COLOR;
    TriLabelColor(kPane.captions[0], uiCaption);
    TriLabelColor(kPane.captions[1], uiCaption);
    if (!bResult) {
        TriInner(kPane.pane, 0x00000000u);
        TriCell(kPane.smallButton, IMAGE_NO_DEVIL, 0);
        return;
    }
    TriInner(kPane.pane, FILLED_COLOR);
    rvui_triunion::SetLabelUtf8(kPane.name, kCopy.firstText);
    rvui_triunion::SetLabelUtf8(kPane.secondText, kCopy.secondText);
    TriLabelColor(kPane.name, rvui_triunion::TEXT_COLOR);
    TriLabelColor(kPane.secondText, rvui_triunion::TEXT_COLOR);
    rvui_triunion::SetLevel(kPane.level, kCopy.level);
    // Three places keep the percent sign in the same column: 85 gives " 85%" and 100 gives "100%".
    rvui_expert::SetFontTextInt(kPane.rate, "%3d%%", kCopy.successRate);
    char acCost[32];
    // The number is padded on the left to ten characters, so 12,500 becomes "h", four spaces and
    // "12,500". A longer number is not cut by the width, and even the largest 32-bit value with
    // commas fits the buffer.
    std::snprintf(acCost, sizeof(acCost), "h%10s", FormatNumberWithCommas(kCopy.cost));
    TriText(kPane.cost, acCost);
    TriCell(kPane.smallButton, IMAGE_RESULT_BUTTON, 0);
}

void RvUI_Window_TriUnion::SelectSourceSlot(int32_t iSlot)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return;
    if (slotCursor && sourceSlots[iSlot].container) {
        const GRect& kAt = sourceSlots[iSlot].container->GetRect();
        // Size is kept, so the two zeros at the end are ignored. The 15 is the offset of the
        // slot's frame and button inside its container, which puts the cursor exactly over them.
        slotCursor->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepSize, kAt.left + 15, kAt.top, 0, 0);
    }
    for (int t = 0; t < SLOTS; ++t)
        TriShow(sourceSlots[t].highlight, t == iSlot);
    if (listWindow) {
        // The overlay is set to 0 for any slot and then to 1 for slot 0 alone, so leaving slot 0
        // always takes that second step back.
        listWindow->ShowDimOverlay(0);
        if (iSlot == 0)
            listWindow->ShowDimOverlay(1);
    }
}

// Marks one pane as selected and clears the others. A number that matches no pane, such as -1,
// clears the selection altogether.
void RvUI_Window_TriUnion::SelectResult(int32_t iPane)
{
    for (int n = 0; n < PANES; ++n) {
        KvUI_ImgButtonCtrl* pkButton = resultPanes[n].smallButton;
        if (pkButton) {
            // Animate leaves its last pulse colour on a button it stops driving. White resets that
            // for the pane losing the selection, while the selected one is tinted again at the
            // next step.
            pkButton->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFFFFFFu);
            pkButton->SetImageOrigin(GPoint{0, n == iPane ? -32 : 0});
        }
        // Animate pulses the pane whose word is 1, and UpdateHoverLooks leaves that pane's picture
        // alone.
        selectionWords[n] = n == iPane ? 1 : 0;
    }
}

void RvUI_Window_TriUnion::SelectCandidate(int32_t iRow)
{
    // The row must hold a selectable entry; a click on a dimmed row is ignored and the cursor
    // stays where it was. Testing the size before the access keeps the index inside the vector.
    if (iRow < 0 || static_cast<size_t>(iRow) >= candidates.size() || iRow >= ROWS ||
        candidates[static_cast<size_t>(iRow)].selectable != 1 || !candidateCursor || !candidateRows[iRow].frame)
        return;
    candidateCursor->Show(true);
    const GRect& kAt = candidateRows[iRow].frame->GetRect();
    candidateCursor->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepSize, kAt.left, kAt.top, 0, 0);
}

void RvUI_Window_TriUnion::SetCandidates(const char* pcHeading, const std::vector<TriUnionCandidateView>& kCandidates)
{
    rvui_triunion::SetLabelUtf8(candidateHeading, pcHeading);
    // The caller may pass the window's own vector to redraw it, and then there is nothing to copy.
    if (&kCandidates != &candidates)
        candidates = kCandidates;
    RefreshCandidateRows();
}

void RvUI_Window_TriUnion::SetParticipants(const std::vector<TriUnionParticipantView>& kRows)
{
    if (listWindow)
        listWindow->SetRows(kRows);
}

void RvUI_Window_TriUnion::SetParticipantMarks(int32_t iCount, const std::vector<uint32_t>& kBits)
{
    if (listWindow)
        listWindow->SetRowMarks(iCount, kBits);
}

// Row i shows entry i of the vector, and the scroll position plays no part, so the vector must
// begin with the entry meant for the top row. Entries past the last row are not drawn.
void RvUI_Window_TriUnion::RefreshCandidateRows()
{
    for (int i = 0; i < ROWS; ++i) {
        CandidateRow& kRow = candidateRows[i];
        if (!kRow.frame || !kRow.button)
            continue;
        // Each row is first blanked completely and then filled, so the early exits below leave a
        // proper empty row and no remains of the previous list.
        TriInner(kRow.frame, 0x00000000u);
        rvui_dialog::SetPaletteImage(kRow.picture, IMAGE_NO_DEVIL);
        for (GCtrl* pkPart :
             {static_cast<GCtrl*>(kRow.marker), static_cast<GCtrl*>(kRow.level), static_cast<GCtrl*>(kRow.name),
              static_cast<GCtrl*>(kRow.secondText), static_cast<GCtrl*>(kRow.dim)})
            TriShow(pkPart, false);
        kRow.button->SetReactive(false);
        kRow.button->SetSelected(false);
        if (static_cast<size_t>(i) >= candidates.size())
            continue;
        TriUnionCandidateView kView = candidates[static_cast<size_t>(i)];
        // An entry without an image holds its place as a blank row that cannot be clicked; the
        // entries after it do not move up.
        if (kView.imageId == -1)
            continue;
        kView.firstText[sizeof(kView.firstText) - 1] = '\0';
        kView.secondText[sizeof(kView.secondText) - 1] = '\0';
        TriInner(kRow.frame, FILLED_COLOR);
        TriShow(kRow.level, true);
        TriShow(kRow.name, true);
        TriShow(kRow.secondText, true);
        // Set for entries that are not selectable as well: their clicks still arrive as messages,
        // and SelectCandidate turns them down.
        kRow.button->SetReactive(true);
        rvui_dialog::SetPaletteImage(kRow.picture, kView.imageId);
        TriShow(kRow.marker, true);
        rvui_triunion::TintMarker(kRow.marker, kView.alignment);
        rvui_triunion::SetLabelUtf8(kRow.name, kView.firstText);
        rvui_triunion::SetLabelUtf8(kRow.secondText, kView.secondText);
        rvui_triunion::SetLevel(kRow.level, kView.level);
        if (kView.selectable != 1)
            TriShow(kRow.dim, true);
    }
}

// Swaps strip cells as the mouse moves over the result and fuse buttons. Messages of other groups
// fall through without effect.
void RvUI_Window_TriUnion::UpdateHoverLooks(const GMessage& kMessage)
{
    const intptr_t iIndex = kMessage.param[0];
    const intptr_t iKind = kMessage.param[1];
    const bool bLeave = kMessage.id == KVUI_MID_IMGBTN_LEAVE;
    // A release counts as hovering, which brings the fuse button back from its pressed cell while
    // the mouse is still over it.
    const bool bOver = kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP;
    // The selected pane keeps its lit cell; without this test, moving the mouse away would make it
    // look unselected.
    if (iKind == rvui_triunion::GROUP_RESULT_BUTTON && iIndex >= 0 && iIndex < PANES && selectionWords[iIndex] != 1) {
        if (KvUI_ImgButtonCtrl* pkButton = resultPanes[iIndex].smallButton) {
            if (bLeave)
                pkButton->SetImageOrigin(GPoint{0, 0});
            else if (bOver)
                pkButton->SetImageOrigin(GPoint{0, -32});
        }
    } else if (iKind == rvui_triunion::GROUP_FUSE && fuseReady == 1 && fuseButton) {
        // The cells are 25 high: 0 at rest, -25 under the mouse, -50 while pressed. An unready
        // button is skipped, so the picture set by SetFuseReady stays.
        if (bLeave)
            fuseButton->SetImageOrigin(GPoint{0, 0});
        else if (bOver)
            fuseButton->SetImageOrigin(GPoint{0, -25});
        else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
            fuseButton->SetImageOrigin(GPoint{0, -50});
    }
}

bool RvUI_Window_TriUnion::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        // For this window's image buttons param[0] is the index given at creation and param[1] the
        // group. The select methods check the range themselves.
        const int32_t iIndex = static_cast<int32_t>(kMessage.param[0]);
        switch (kMessage.param[1]) {
        case rvui_triunion::GROUP_CANDIDATE:
            SelectCandidate(iIndex);
            break;
        case rvui_triunion::GROUP_SOURCE_SLOT:
            SelectSourceSlot(iIndex);
            break;
        case rvui_triunion::GROUP_RESULT_BUTTON:
            SelectResult(iIndex);
            break;
        default:
            break;
        }
    }
    // Comes after the selection, so that a pane just chosen is already protected from the hover
    // change.
    UpdateHoverLooks(kMessage);
    // Clicks handled above are passed on too; what is done here changes only the looks.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Drives three effects from the time passed since the last call: the cursors' colour, the selected
// result's colour and the running arrow.
void RvUI_Window_TriUnion::Animate(float fTime)
{
    const float fElapsed = fTime - lastAnimationTime;
    lastAnimationTime = fTime;
    // Green moves at 132 per unit of time between 102 and 168, a span of 66, so one way takes half
    // a unit.
    cursorPulseValue += fElapsed * 2.0f * cursorPulseDirection * 66.0f;
    if (cursorPulseValue <= 102.0f || cursorPulseValue >= 168.0f) {
        cursorPulseDirection = -cursorPulseDirection;
        // A long step is cut to the limit it crossed: after 0.6 units the value would have risen
        // by 79, more than the whole span, and so it stops at 168 and turns round. The clamp also
        // keeps green within one byte.
        cursorPulseValue = cursorPulseValue < 102.0f ? 102.0f : (cursorPulseValue > 168.0f ? 168.0f : cursorPulseValue);
    }
    const uint32_t uiCursor = TriPulse(255, cursorPulseValue, 0);
    for (GImageCtrl* pkCursor : {candidateCursor, slotCursor})
        if (pkCursor) {
            pkCursor->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiCursor);
            pkCursor->Invalidate();
        }
    // Same scheme with a span of 105 at 105 per unit, so one way takes a full unit. The pulse runs
    // on even without a selection and is applied just to panes whose word is 1.
    selectionPulseValue += fElapsed * selectionPulseDirection * 105.0f;
    if (selectionPulseValue <= 150.0f || selectionPulseValue >= 255.0f) {
        selectionPulseDirection = -selectionPulseDirection;
        selectionPulseValue =
            selectionPulseValue < 150.0f ? 150.0f : (selectionPulseValue > 255.0f ? 255.0f : selectionPulseValue);
    }
    for (int n = 0; n < PANES; ++n)
        if (selectionWords[n] == 1 && resultPanes[n].smallButton) {
            resultPanes[n].smallButton->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default,
                                                              TriPulse(56, selectionPulseValue, 255));
            resultPanes[n].smallButton->Invalidate();
        }
    if (fuseReady == 1 && arrow) {
        // The phase runs from 0 up to 3 at two cells per unit, so a full round takes one and a
        // half units.
        arrowPhase += 2.0f * fElapsed;
        if (arrowPhase >= 3.0f)
            arrowPhase = 0.0f;
        // Cell 0 is the resting picture, so the run uses cells 1 to 3: a phase of 0.5 gives -42,
        // 1.5 gives -84 and 2.5 gives -126. Wrapping before this line keeps a fifth cell from
        // being asked for.
        arrow->SetImageOrigin(GPoint{0, -42 * (static_cast<int>(arrowPhase) + 1)});
    }
}
