/*
 * Builds the radar window in BuildContents and afterwards only recolours, swaps or repaints the
 * controls made there. A moon phase event comes in through ApplyRadarEvent, which was registered
 * with the interface manager during static initialization, and ends in SetMoonPhaseStep. Pointer
 * messages of the image button come in through HandleMessage and change its tint, while enter and
 * leave input makes the radar control redraw. The methods that use child controls test their
 * references first, so they can be called before the contents exist.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Radar.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RadarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GDraw.h>
#include <gfc/GInputNames.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Radar, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Radar);

using rvui_dialog::Place;

namespace {

// Used for the pictures that decorate the window: it takes them out of hit testing so that the
// pointer reaches what lies behind them. The flag word is read, changed and written back, so flags
// set earlier survive, and the second word goes back unchanged.
void SetRadarWindowImageFlags(GCtrl* pkControl)
{
    uint32_t uiFlags = (pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT;
    // Clears bits 5 to 7 and sets bit 4, so a low byte of 0xE3 becomes 0x13. The clearing has to
    // come first because the old value of the field would otherwise mix with the new one.
    uiFlags = (uiFlags & ~0xE0u) | 0x10u;
    pkControl->SetCtrlFlags(uiFlags, pkControl->GetFlagWord2());
}

// Event 32 (the moon phase step) reaches window 9 through the interface manager.
bool ApplyRadarEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    // Both casts give null for a wrong type, so a different window or another kind of event is
    // turned down with false before any value is read.
    RvUI_Window_Radar* pkRadar = KvUI_Cast<RvUI_Window_Radar>(pkWindow);
    const KvUI_GameEvent* pkGameEvent = dynamic_cast<const KvUI_GameEvent*>(pkEvent);
    if (!pkRadar || !pkGameEvent || pkGameEvent->m_iType != RvUI_Window_Radar::EVENT_MOON_PHASE)
        return false;
    pkRadar->SetMoonPhaseStep(pkGameEvent->m_aiValues[0]);
    return true;
}

// The lambda runs once, when the statics of this source are initialized, and its result is kept
// only so that the registration has something to initialize.
const bool g_bRadarOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &ApplyRadarEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Radar::WINDOW_ID, kOperations);
}();

} // namespace

// Sets just the name and the size; the child controls stay empty until BuildContents runs.
RvUI_Window_Radar::RvUI_Window_Radar() : KvUI_WindowCtrl({.titleBar = 1})
{
    (void)g_bRadarOperations;
    SetName("Radar");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// Copies the references and not the controls behind them, so the copy points at the same labels,
// radar and button as the source.
RvUI_Window_Radar::RvUI_Window_Radar(const RvUI_Window_Radar& kOther)
    : KvUI_WindowCtrl(kOther), phaseLabel(kOther.phaseLabel), textLine(kOther.textLine), radar(kOther.radar),
      moonPhaseStep(kOther.moonPhaseStep), buttonFrame(kOther.buttonFrame), buttonBackdrop(kOther.buttonBackdrop),
      mapButton(kOther.mapButton)
{
}

RvUI_Window_Radar::~RvUI_Window_Radar()
{
    // Takes the handle out of the interface manager while the window can still report it, so that
    // the manager does not keep an entry for a destroyed window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Works from top to bottom: the divider row, the labels at fixed positions, the row with the
// minimize button, the radar picture, and last the map button, which is nested in its frame.
void RvUI_Window_Radar::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The icon is set only when the palette delivers the picture; without it the window is built
    // all the same.
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);

    KvUI_ImageCtrl* pkLabel = new KvUI_ImageCtrl(nullptr, 0);
    SetRadarWindowImageFlags(pkLabel);
    pkLabel->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, PHASE_LABEL_TINT);
    phaseLabel = Place(static_cast<GCtrl*>(this), pkLabel, "PhaseLabel", 8, 4, 65, 11);
    KvUI_BitmapFontCtrl* pkText = new KvUI_BitmapFontCtrl(2, 50, 11);
    // The text line gets this window's handle and the bitmap-font kind, the same kind by which
    // GetControlByGCD finds it.
    pkText->SetGCD(GCD(iHandle, KvUI_BitmapFontCtrl::GCD_KIND, 0));
    textLine = Place(static_cast<GCtrl*>(this), pkText, "TextLine", 97, 5, 50, 11);

    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    pkLayout->AddLayout(pkRow);
    pkRow->AddSpacer(0, 0); // stretches
    KvUI_Held<GVBoxLayout> pkColumn = new GVBoxLayout(0, 0);
    pkRow->AddLayout(pkColumn);
    pkColumn->AddSpacer(2, 2);
    AddMinimizeButtonToLayout(pkColumn, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE), 0);
    pkRow->AddSpacer(2, 2);

    pkLayout->AddSpacer(3, 3);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
    RvUI_RadarCtrl* pkRadar = new RvUI_RadarCtrl(iHandle);
    AddCtrlToLayout(pkLayout, pkRadar, RvUI_RadarCtrl::SIZE, RvUI_RadarCtrl::SIZE, 0, -1);
    radar.Adopt(pkRadar);

    // Transparent over the field. A colour of its own (type 5): the reset of the type's colour when the window
    // becomes active or inactive would put the frame's pane over the field.
    SetBackgroundType(5, false);
    SetBackgroundColor(0x00000000u);

    // The order matters here: the helper first turns hit testing off, then the frame's own flags
    // replace that with hits for its children. Calling the helper afterwards would make the map
    // button unreachable again.
    GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_BUTTON_FRAME, 0);
    SetRadarWindowImageFlags(pkFrame);
    // The frame holds the map button: a frame that takes no hits would hide the button from the pointer too.
    pkFrame->SetCtrlFlags((pkFrame->GetFlagWord1() & ~GFC_CF_HITTEST) | GFC_CF_HITTEST_CHILDREN,
                          pkFrame->GetFlagWord2());
    buttonFrame = Place(static_cast<GCtrl*>(this), pkFrame, "MapButtonFrame", 131, 55, 24, 24);
    GImageCtrl* pkBackdrop = rvui_dialog::MakePaletteImage(IMAGE_BUTTON_BACKDROP, 0);
    SetRadarWindowImageFlags(pkBackdrop);
    // The backdrop goes into the frame before the button and keeps the no-hit flags, as it fills
    // the same 24 x 24 area as the button.
    buttonBackdrop = Place(static_cast<GCtrl*>(buttonFrame), pkBackdrop, "Backdrop", 0, 0, 24, 24);

    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, 24, 24);
    AddOwnedObject(pkButton);
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MAP_BUTTON)) {
        pkButton->SetBitmap(pkImage);
    }
    pkButton->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkButton->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    // Starts with the idle tint; from then on HandleMessage is what changes this colour.
    pkButton->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, BUTTON_TINT_IDLE);
    pkButton->SetMessageParams(MAP_BUTTON_MAIN, MAP_BUTTON_SUB);
    mapButton = Place(static_cast<GCtrl*>(buttonFrame), pkButton, "MapButton", 0, 0, 24, 24);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

int32_t RvUI_Window_Radar::PhaseLabelImage(int32_t iStep)
{
    if (iStep < 0 || iStep > 31)
        return -1;
    // Two steps share one label, and the second half of the cycle runs back through the same
    // pictures. Steps 0 and 1 give 62121, steps 16 and 17 give 62129 (half 8), step 18 gives 62128
    // (16 - 9 = 7) and step 31 gives 62122 (16 - 15 = 1).
    const int32_t iHalf = iStep / 2;
    return IMAGE_PHASE_LABEL + (iHalf <= 8 ? iHalf : 16 - iHalf);
}

void RvUI_Window_Radar::SetMoonPhaseStep(int32_t iStep)
{
    // The step is stored even when it is out of range, so GetMoonPhaseStep returns exactly what
    // was passed in.
    moonPhaseStep = iStep;
    const int32_t iImage = PhaseLabelImage(iStep);
    if (iImage < 0) {
        // An out-of-range step empties the label only; the moon icon keeps the cell it showed
        // before.
        if (phaseLabel)
            phaseLabel->SetBitmap(nullptr);
        return;
    }
    // The strip is shifted left by whole cells, so step 3 puts the origin at minus three cell
    // widths and the fourth cell comes into view.
    if (radar && radar->GetMoonIcon())
        radar->GetMoonIcon()->SetImageOrigin(GPoint{-RvUI_RadarCtrl::MOON_CELL * iStep, 0});
    if (phaseLabel) {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImage);
        phaseLabel->SetBitmap(pkImage);
    }
}

bool RvUI_Window_Radar::HandleMessage(const GMessage& kMessage)
{
    // Zero stands for "no tint change". This works because the three button tints are all
    // non-zero, and it lets other messages pass without touching the button.
    uint32_t uiTint = 0;
    if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
        uiTint = BUTTON_TINT_IDLE;
    else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        uiTint = BUTTON_TINT_OVER;
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        uiTint = BUTTON_TINT_DOWN;
    if (uiTint != 0 && mapButton) {
        mapButton->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiTint);
        mapButton->Invalidate();
    }
    // The base class gets every message, including those that have just changed the tint.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Radar::HandleInput(GInputMessage& kInput)
{
    // The flag is updated before the radar is invalidated, so the redraw that follows sees the new
    // state.
    if (kInput.id == GFC_Input_Mouse_Message_OnEnter || kInput.id == GFC_Input_Mouse_Message_OnLeave) {
        m_ucMouseInside = kInput.id == GFC_Input_Mouse_Message_OnEnter ? 1 : 0;
        if (radar)
            radar->Invalidate();
    }
    return KvUI_WindowCtrl::HandleInput(kInput);
}

GCtrl* RvUI_Window_Radar::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == KvUI_BitmapFontCtrl::GCD_KIND)
        return textLine;
    // The picture belongs to the radar control, so the lookup goes through it and gives null while
    // there is none.
    if (kGCD.m_iKind == GCD_KIND_PICTURE)
        return radar ? radar->GetRadarPicture() : nullptr;
    return KvUI_WindowCtrl::GetControlByGCD(kGCD);
}

// Fills only a strip at the top, from y 1 to 17 and one pixel short of the right edge, and leaves
// the rest of the window unpainted. The pushed fill effect is popped again so that the colour does
// not leak into later drawing. The radar is invalidated so that it is drawn again along with the
// background.
void RvUI_Window_Radar::PaintBackground(GDrawContext& kContext)
{
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().color = GetBackgroundColor();
    kContext.FillRect(GRect{0, 1, GetWidth() - 1, 17});
    kContext.PopEffect(GFx_Fill);
    if (radar)
        radar->Invalidate();
}
