/*
 * Builds the box shop's controls and plays the opening of one box as a chain of states. Callers
 * set the state through SetState, while SetSelection names the box and its revealed picture. From
 * STATE_TRAVEL on, Animate advances travel, zoom and fade by the time between calls until
 * FinishOpening shows the last two panels; a mouse release in that stretch reaches the same end
 * through ShowFinal. STATE_IDLE and STATE_CHOOSE run ResetBoxes, which restores those three
 * values, so one of them has to come before STATE_TRAVEL.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Assort.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvCoomon.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <algorithm>
#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Assort, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Assort);

using rvui_dialog::Place;

namespace {

constexpr const char* ASSORT_SOURCE_FILE = "RvUI_Window_Assort.cpp";
// Top left corners of the boxes, numbered row by row: box 2 is at 89, 199. The paths below start
// at the same numbers.
constexpr int ASSORT_GRID[4][2] = {{89, 38}, {260, 38}, {89, 199}, {260, 199}};
// Cubic Bezier control points of the glide, picked by column for x and by row for y, so box 3 runs
// from 260, 199 to 174, 118. The points move closer together, which slows the box down: from x 89,
// half the time gives 148, already 59 of the 85 pixels. The end 174, 118 is also where STATE_ZOOM
// places a box at scale 1; if just one of them changes, the box jumps.
constexpr float ASSORT_PATH_X[2][4] = {{89, 144, 164, 174}, {260, 204, 184, 174}};
constexpr float ASSORT_PATH_Y[2][4] = {{38, 88, 108, 118}, {199, 148, 128, 118}};
constexpr uint32_t ASSORT_PANEL_SHOWN_IDLE = 0x03;

void AssortAlpha(GImageCtrl* pkImage, float fAlpha)
{
    if (!pkImage)
        return;
    // The clamp has to come before the cast, because converting a negative float to an unsigned
    // integer is undefined. 127.5 becomes 127 and gives the colour 0x7FFFFFFF.
    const uint32_t uiAlpha = static_cast<uint32_t>(std::clamp(fAlpha, 0.0f, 255.0f));
    pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, (uiAlpha << 24) | 0x00FFFFFFu);
}

// The opening picture covers its closed picture at every size; at 276 it is the final picture. Kept at 276 while
// the closed picture is 138 it would reach past the window.
void AssortPlacePicture(GImageCtrl* pkClosed, GImageCtrl* pkOpening, int iX, int iY, int iSize)
{
    if (pkClosed)
        pkClosed->SetPlacement(kGPlaceKeepZOrder, iX, iY, iSize, iSize);
    // The opening picture is a child of the closed one, so 0, 0 keeps it exactly on top wherever
    // its parent goes.
    if (pkOpening)
        pkOpening->SetPlacement(kGPlaceKeepZOrder, 0, 0, iSize, iSize);
}

float AssortBezier(const float* pfPoints, float fT)
{
    return EvaluateCubicBezier(fT, pfPoints[0], pfPoints[1], pfPoints[2], pfPoints[3]);
}

} // namespace

std::string RvUI_Window_Assort::PicturePath(int iKind, int iIndex)
{
    if (iKind < 0 || iKind > 1 || iIndex < 0 || iIndex >= PICTURES)
        return std::string();
    char acRelative[64];
    std::snprintf(acRelative, sizeof(acRelative),
                  iKind == 0 ? "Interface/tga/box_a_close%02d.tga" : "Interface/tga/box_b_close%02d.tga", iIndex);
    return MakeTestDataPath(acRelative);
}

RvUI_Window_Assort::RvUI_Window_Assort() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("Assort");
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < PICTURES; ++i)
            paths[k][i] = GString::FromUtf8(PicturePath(k, i).c_str()).Units().substr(0, 259);
}

// animating is not copied and stays false: the registration belongs to the other window, so the
// copy's destructor must not try to end it.
RvUI_Window_Assort::RvUI_Window_Assort(const RvUI_Window_Assort& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), cashPointText(kOther.cashPointText), header(kOther.header),
      lastTime(kOther.lastTime), state(kOther.state), travel(kOther.travel), zoom(kOther.zoom), fade(kOther.fade),
      selectedBox(kOther.selectedBox), openingPlayed(kOther.openingPlayed)
{
    for (int i = 0; i < MENU_BUTTONS; ++i) {
        panels[i] = kOther.panels[i];
        menuButtons[i] = kOther.menuButtons[i];
        menuTexts[i] = kOther.menuTexts[i];
    }
    for (int i = 0; i < BOXES; ++i)
        boxes[i] = kOther.boxes[i];
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < PICTURES; ++i)
            paths[k][i] = kOther.paths[k][i];
}

RvUI_Window_Assort::~RvUI_Window_Assort()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (animating)
        rvui_announce::StopAnimating(this);
}

void RvUI_Window_Assort::SetBoxPicture(GImageCtrl* pkImage, int iKind, int iIndex)
{
    if (!pkImage || iKind < 0 || iKind > 1 || iIndex < 0 || iIndex >= PICTURES)
        return;
    KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPalette(paths[iKind][iIndex].c_str());
    pkImage->SetBitmap(pkBitmap);
}

void RvUI_Window_Assort::BuildContents(int iArgument)
{
    for (int k = 0; k < MENU_BUTTONS; ++k) {
        const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_MENU + k);
        menuTexts[k] = pcText ? pcText : "";
    }
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    SetBackgroundColor(0x00000000u);
    SetBackgroundType(5, true);
    // The flag keeps a second build from registering the window twice and tells the destructor
    // that there is a registration to end.
    if (!animating)
        animating = rvui_announce::StartAnimating(this);

    const GSize kPanel = rvui_dialog::PaletteImageSize(IMAGE_PANEL);
    GImageCtrl* pkHeader =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_PANEL, 0), "Header", 79, 0, kPanel.width, kPanel.height);
    header = pkHeader;
    cashPointText = rvui_dialog::PlaceCashPoints(pkHeader);

    for (int k = 0; k < BOXES; ++k) {
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, BOX_SIZE, BOX_SIZE, true, false, 0x00000000u, 0x3359C1AFu, 0x8059C1AFu);
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_BOX)) {
            pkButton->SetImageWithOffset(pkImage, 0, 0);
        }
        // The second number tells the senders apart: boxes carry 0 and the menu buttons below
        // carry 1.
        pkButton->SetMessageParams(k, 0);
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Box%d", k);
        boxes[k].button = Place(this, pkButton, acName, ASSORT_GRID[k][0], ASSORT_GRID[k][1], BOX_SIZE, BOX_SIZE);
        // The box's pictures are drawn at the size of their controls: the box grows with them as it opens (the
        // same pictures stand at their own size in the lucky bag's window).
        GImageCtrl* pkClosed = Place(static_cast<GCtrl*>(pkButton), rvui_dialog::MakeFilledBox(0, GFC_CF_IMAGE_SCALE),
                                     "Closed", 9, 9, PICTURE_SIZE, PICTURE_SIZE);
        // Every box starts as kind 0. ResetBoxes hands out the two kinds, in the first reset after
        // OnRestore has set openingPlayed.
        SetBoxPicture(pkClosed, 0, 0);
        AssortAlpha(pkClosed, 255.0f);
        boxes[k].closed = pkClosed;
        GImageCtrl* pkOpening = Place(static_cast<GCtrl*>(pkClosed), rvui_dialog::MakeFilledBox(0, GFC_CF_IMAGE_SCALE),
                                      "Opening", 0, 0, PICTURE_SIZE, PICTURE_SIZE);
        SetBoxPicture(pkOpening, 0, 1);
        AssortAlpha(pkOpening, 0.0f);
        boxes[k].opening = pkOpening;
        boxes[k].kind = 0;
    }

    for (int k = 0; k < MENU_BUTTONS; ++k) {
        // The five panels share two rows: 0, 2 and 3 lie on the same spot at 359, 1 and 4 at 393.
        // A state should therefore show at most one of each row: 0 and 1 when idle, 2 when
        // choosing, 3 and 4 when finished.
        const int iY = (k == 1 || k == 4) ? 393 : 359;
        char acName[16];
        std::snprintf(acName, sizeof(acName), "Panel%d", k);
        GImageCtrl* pkPanel =
            Place(this, rvui_dialog::MakePaletteImage(IMAGE_PANEL, 0), acName, 79, iY, kPanel.width, kPanel.height);
        panels[k] = pkPanel;
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 322, 28, true, false, 0x6300253Cu, 0x33FF6600u, 0x6300253Cu);
        pkButton->SetTextUtf8(menuTexts[k].c_str(), 15);
        pkButton->SetMessageParams(k, 1);
        menuButtons[k] = Place(static_cast<GCtrl*>(pkPanel), pkButton, "Button", 17, 3, 322, 28);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Assort::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    // Has to be set before SetState, so that the reset inside STATE_IDLE assigns kinds and closed
    // pictures anew, even if the window was last left in the middle of an opening.
    openingPlayed = 1;
    SetState(STATE_IDLE);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_Assort::SetCashPoints(int32_t iPoints)
{
    if (!cashPointText)
        return;
    const std::string kText = std::string("CP ") + FormatNumberWithCommas(iPoints);
    cashPointText->SetText(GString::FromUtf8(kText.c_str()).GetBuffer());
}

// Formats from the stored menuTexts and not from the caption on show, so a later call with another
// price starts from the raw text again.
void RvUI_Window_Assort::SetPrice(int32_t iPrice)
{
    for (int k : {0, 3}) {
        if (!menuButtons[k])
            continue;
        const std::string kCaption = RvCoomon::FormatDataText(menuTexts[k].c_str(), {iPrice}, 1024);
        menuButtons[k]->SetTextUtf8(kCaption.c_str(), 15);
    }
}

void RvUI_Window_Assort::SetSelection(int32_t iBox, int32_t iPicture)
{
    if (iBox < 0 || iBox >= BOXES || iPicture < 0 || iPicture >= PICTURES) {
        WriteInterfaceErrorLog("SetSelection Error!", ASSORT_SOURCE_FILE, __LINE__);
        return;
    }
    selectedBox = iBox;
    // The picture follows the box's present kind, so this has to come after the reset that assigns
    // the kinds. Nothing moves yet; the opening begins with STATE_TRAVEL.
    SetBoxPicture(boxes[iBox].opening, boxes[iBox].kind, iPicture);
}

int32_t RvUI_Window_Assort::GetSelectedBox() const
{
    return boxes[selectedBox].kind;
}

void RvUI_Window_Assort::SetLayout(int32_t iLayout)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // 0 centres the window, 1 puts it near the right edge, and another value is itself the x
    // position. With a 1024 wide screen and the window 512 wide, 0 gives 256 and 1 gives 507,
    // which leaves 5 pixels at the right.
    const int iX = iLayout == 0 ? (iScreenWidth - GetWidth()) / 2 : iLayout == 1 ? iScreenWidth - 517 : iLayout;
    MoveToPoint(GPoint{iX, (iScreenHeight - GetHeight()) / 2});
}

void RvUI_Window_Assort::ShowPanels(bool b0, bool b1, bool b2, bool b3, bool b4)
{
    const bool abShown[MENU_BUTTONS] = {b0, b1, b2, b3, b4};
    for (int k = 0; k < MENU_BUTTONS; ++k)
        if (panels[k])
            panels[k]->Show(abShown[k]);
}

// STATE_TRAVEL, STATE_ZOOM and STATE_FADE have no set-up here: the state is stored and the next
// Animate call goes on from the present travel, zoom and fade.
void RvUI_Window_Assort::SetState(int32_t iState)
{
    state = iState;
    switch (iState) {
    case STATE_IDLE:
        ShowPanels(true, true, false, false, false);
        for (Box& kBox : boxes)
            if (kBox.button)
                kBox.button->SetEnable(false, false);
        ResetBoxes();
        break;
    case STATE_CHOOSE:
        ShowPanels(false, false, true, false, false);
        for (Box& kBox : boxes) {
            if (!kBox.button)
                continue;
            kBox.button->SetEnable(true, false);
            // Clears the hit-test bits, so that the GFC_CF_HITTEST_NOHIT set by STATE_WAITING does
            // not block the next choice.
            kBox.button->SetCtrlFlags(kBox.button->GetFlagWord1() & ~GFC_CF_HITTEST, kBox.button->GetFlagWord2());
        }
        ResetBoxes();
        break;
    case STATE_WAITING:
        if (panels[0])
            panels[0]->Show(false);
        if (panels[1])
            panels[1]->Show(false);
        if (panels[2])
            panels[2]->Show(false);
        for (Box& kBox : boxes)
            if (kBox.button)
                kBox.button->SetCtrlFlags((kBox.button->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) |
                                              GFC_CF_HITTEST_NOHIT,
                                          kBox.button->GetFlagWord2());
        break;
    case STATE_FINISHED:
        if (panels[3])
            panels[3]->Show(true);
        if (panels[4])
            panels[4]->Show(true);
        openingPlayed = 1;
        break;
    default:
        break;
    }
}

void RvUI_Window_Assort::ResetBoxes()
{
    for (int k = 0; k < BOXES; ++k) {
        Box& kBox = boxes[k];
        if (kBox.button) {
            kBox.button->SetPlacement(kGPlaceKeepZOrder, ASSORT_GRID[k][0], ASSORT_GRID[k][1], BOX_SIZE, BOX_SIZE);
            AssortAlpha(kBox.button, 255.0f);
        }
        AssortPlacePicture(kBox.closed, kBox.opening, 9, 9, PICTURE_SIZE);
        AssortAlpha(kBox.closed, 255.0f);
        AssortAlpha(kBox.opening, 0.0f);
    }
    // fade goes back to 255 because STATE_TRAVEL counts it down as the alpha of the boxes that
    // were not chosen.
    travel = 0.0f;
    zoom = 0.0f;
    fade = 255.0f;
    // Kinds and closed pictures are set once per opening: going from STATE_IDLE to STATE_CHOOSE
    // resets again, but finds the flag cleared and skips this. Boxes 0 and 1 become kind 0, boxes
    // 2 and 3 kind 1.
    if (openingPlayed) {
        openingPlayed = 0;
        for (int k = 0; k < BOXES; ++k) {
            boxes[k].kind = k < 2 ? 0 : 1;
            SetBoxPicture(boxes[k].closed, boxes[k].kind, 0);
        }
    }
}

// Leaves the opened box on show; openingPlayed lets the next ResetBoxes know that kinds and closed
// pictures are due again.
void RvUI_Window_Assort::FinishOpening()
{
    state = STATE_FINISHED;
    if (panels[3])
        panels[3]->Show(true);
    if (panels[4])
        panels[4]->Show(true);
    openingPlayed = 1;
}

// Uses the numbers that STATE_ZOOM yields at scale 2: size 312, x (347 - 312) / 2 + 79 = 96, y
// (325 - 312) / 2 + 34 = 40, and a picture of 276 set in by 18. They have to change together with
// that formula.
void RvUI_Window_Assort::ShowFinal()
{
    for (int k = 0; k < BOXES; ++k) {
        Box& kBox = boxes[k];
        if (k == selectedBox) {
            if (kBox.button)
                kBox.button->SetPlacement(kGPlaceKeepZOrder, 96, 40, 312, 312);
            AssortPlacePicture(kBox.closed, kBox.opening, 18, 18, 2 * PICTURE_SIZE);
            AssortAlpha(kBox.closed, 0.0f);
            AssortAlpha(kBox.opening, 255.0f);
        } else {
            AssortAlpha(kBox.button, 0.0f);
            AssortAlpha(kBox.closed, 0.0f);
        }
    }
    FinishOpening();
}

bool RvUI_Window_Assort::HandleMessage(const GMessage& kMessage)
{
    // ShowFinal leaves STATE_FINISHED behind, so a second click does not run it again. The message
    // still goes on to the base class.
    if (kMessage.id == GFC_Input_Mouse_Message_OnUp && state >= STATE_TRAVEL && state <= STATE_FADE)
        ShowFinal();
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_Assort::Animate(float fNow)
{
    // The first call and a clock that runs backwards count as no time. lastTime is kept up to date
    // in every state, so an opening that begins after a long idle time does not skip ahead in its
    // first step.
    const float dt = lastTime < 0.0f || fNow < lastTime ? 0.0f : fNow - lastTime;
    lastTime = fNow;
    if (state < STATE_TRAVEL || state > STATE_FADE)
        return;
    Box& kSelected = boxes[selectedBox];
    // The steps are separate tests and not else branches: when one is done, the next begins in the
    // same call with the same dt.
    if (state == STATE_TRAVEL) {
        travel = std::min(1.0f, travel + dt);
        const float fX = AssortBezier(ASSORT_PATH_X[selectedBox % 2], travel);
        const float fY = AssortBezier(ASSORT_PATH_Y[selectedBox / 2], travel);
        if (kSelected.button)
            kSelected.button->SetPlacement(kGPlaceKeepZOrder, static_cast<int>(fX), static_cast<int>(fY), BOX_SIZE,
                                           BOX_SIZE);
        // At 510 per time unit the other boxes are gone after half a unit, while the chosen one
        // needs a full unit to arrive.
        fade = std::max(0.0f, fade - 510.0f * dt);
        for (int k = 0; k < BOXES; ++k) {
            if (k == selectedBox)
                continue;
            AssortAlpha(boxes[k].button, fade);
            AssortAlpha(boxes[k].closed, fade);
        }
        if (travel >= 1.0f)
            state = STATE_ZOOM;
    }
    if (state == STATE_ZOOM) {
        zoom = std::min(1.0f, zoom + 1.25f * dt);
        // The scale goes from 1 to 2 in 0.8 time units. Half way it is 1.6125: the box is 251 and
        // the picture 222 pixels, set in by (251 - 222) / 2 = 14, and the box stands at 127, 71.
        const float fScale = EvaluateCubicBezier(zoom, 1.0f, 1.5f, 1.8f, 2.0f);
        const int iSize = static_cast<int>(BOX_SIZE * fScale);
        const int iPicture = static_cast<int>(PICTURE_SIZE * fScale);
        if (kSelected.button)
            kSelected.button->SetPlacement(kGPlaceKeepZOrder, (347 - iSize) / 2 + 79, (325 - iSize) / 2 + 34, iSize,
                                           iSize);
        AssortPlacePicture(kSelected.closed, kSelected.opening, (iSize - iPicture) / 2, (iSize - iPicture) / 2,
                           iPicture);
        if (zoom >= 1.0f) {
            state = STATE_FADE;
            // fade changes its meaning here: so far an alpha counted down from 255, in STATE_FADE
            // it is a progress from 0 to 1.
            fade = 0.0f;
        }
    }
    if (state == STATE_FADE) {
        fade = std::min(1.0f, fade + dt / 1.5f);
        // Evenly spaced control points make this a straight line, so 0.5 gives 127.5. The two
        // alphas add up to 255.
        const float fAlpha = EvaluateCubicBezier(fade, 0.0f, 85.0f, 170.0f, 255.0f);
        AssortAlpha(kSelected.opening, fAlpha);
        AssortAlpha(kSelected.closed, 255.0f - fAlpha);
        if (fade >= 1.0f)
            FinishOpening();
    }
}
