/*
 * Builds and drives a strip docked to the right screen edge. BuildContents creates the controls at
 * a provisional height and registers the window for animation; OnRestore then fits the strip to
 * the current screen and restarts the blink. After that Animate swaps the images of the visible
 * marks, while the setters write phase, clock, flags and colour straight into the panel's
 * controls, skipping controls that do not exist yet. Button presses arrive in HandleMessage, which
 * acts on the title buttons only.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WebSystem.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_WebSystem, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_WebSystem);

using rvui_dialog::Place;

namespace {

constexpr int32_t WEB_IMAGE_MINIMIZED = 61064;
constexpr int32_t WEB_IMAGE_TITLE_BUTTONS = 62339;
constexpr int32_t WEB_IMAGE_COMMANDS = 62484;
constexpr int32_t WEB_IMAGE_PANEL = 62485;
constexpr int32_t WEB_IMAGE_MOON = 62138;
constexpr int32_t WEB_HELP_COMMANDS = 2101;
constexpr uint32_t WEB_BACKGROUND = 0xF000253Cu;
constexpr uint32_t WEB_BUTTON_NORMAL = 0x6300253Cu;
constexpr uint32_t WEB_BUTTON_OVER = 0x3359C1AFu;
constexpr uint32_t WEB_BUTTON_SELECTED = 0x8059C1AFu;
constexpr uint32_t WEB_TEXT_COLORS[4] = {0xFF5F9939u, 0xFF4E90AAu, 0xFFC4C4C4u, 0xFF98246Au};
constexpr int32_t WEB_BACKGROUND_NONE = 5;
constexpr int WEB_INITIAL_HEIGHT = 100;
constexpr uint32_t WEB_INITIAL_MOON_PHASE = 8;

const char16_t* const WEB_MOON_TEXTS[9] = {u"NEWMOON",  u"1/8 MOON", u"2/8 MOON", u"3/8 MOON", u"HALFMOON",
                                           u"5/8 MOON", u"6/8 MOON", u"7/8 MOON", u"FULLMOON"};

GImageCtrl* WebPaletteImage(int32_t iImageId)
{
    GImageCtrl* pkImage = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
    if (KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId)) {
        pkImage->SetBitmap(pkBitmap);
    }
    return pkImage;
}

// iValue and iType come back as param[0] and param[1] of the button event, so they decide what
// HandleMessage does with a press.
KvUI_ImgButtonCtrl* WebButton(RvUI_Window_WebSystem* pkWindow, int iSize, int32_t iImageId, int iOffsetX,
                              int32_t iValue, int32_t iType)
{
    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkWindow, iSize, iSize, true, false, WEB_BUTTON_NORMAL,
                                                          WEB_BUTTON_OVER, WEB_BUTTON_SELECTED, false, false);
    if (KvUI_Held<GBitmap> pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId)) {
        pkButton->SetImageWithOffset(pkBitmap, iOffsetX, 0);
    }
    pkButton->SetMessageParams(iValue, iType);
    return pkButton;
}

} // namespace

RvUI_Window_WebSystem::RvUI_Window_WebSystem() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("WebSystem");
}

// The copy refers to the same controls, but animating keeps its default of false: the new object
// was never registered with the animation manager, so its destructor must not unregister it.
RvUI_Window_WebSystem::RvUI_Window_WebSystem(const RvUI_Window_WebSystem& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), panel(kOther.panel), panelParts(kOther.panelParts),
      blink(kOther.blink)
{
    for (int i = 0; i < 2; ++i) {
        titleButtons[i] = kOther.titleButtons[i];
        markShown[i] = kOther.markShown[i];
    }
    for (int c = 0; c < 3; ++c)
        sideButtons[c] = kOther.sideButtons[c];
}

RvUI_Window_WebSystem::~RvUI_Window_WebSystem()
{
    if (animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_WebSystem::ReleaseControls()
{
    panelParts = WebSystemPanelParts();
    panel.Reset();
    for (int c = 2; c >= 0; --c)
        sideButtons[c].Reset();
    for (int i = 1; i >= 0; --i)
        titleButtons[i].Reset();
}

void RvUI_Window_WebSystem::BuildContents(int)
{
    ReleaseControls();
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, WEB_INITIAL_HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(WEB_IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    SetBackgroundType(WEB_BACKGROUND_NONE, true);
    SetBackgroundColor(WEB_BACKGROUND);
    // The flag keeps a second build from registering the window twice. Without a manager it stays
    // false, and the next build tries again.
    if (!animating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            animating = pkAnimations->AddAnimation(this);
    const int w = GetWidth();

    static const char* const TITLE_NAMES[2] = {"Minimize", "Close"};
    for (int i = 0; i < 2; ++i) {
        KvUI_ImgButtonCtrl* pkButton = WebButton(this, 24, WEB_IMAGE_TITLE_BUTTONS + i, 0, i, TYPE_TITLE_BUTTON);
        titleButtons[i] = Place(this, pkButton, TITLE_NAMES[i], w - 50 + 26 * i, 5, 24, 24);
    }
    titleButtons[0]->Show(false);

    // The three commands share one image with 32 pixels per cell: button 2 uses offset 64, help
    // text 2103 and y = 42 + 80 = 122.
    for (int c = 0; c < 3; ++c) {
        KvUI_ImgButtonCtrl* pkButton = WebButton(this, 32, WEB_IMAGE_COMMANDS, 32 * c, c, TYPE_COMMAND_BUTTON);
        const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(WEB_HELP_COMMANDS + c, 0);
        if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(pcHelp ? pcHelp : u"")) {
            pkButton->SetFormattedText(pkHelp);
        }
        char acName[16];
        snprintf(acName, sizeof(acName), "Command%d", c);
        sideButtons[c] = Place(this, pkButton, acName, w - 40, 42 + 40 * c, 32, 32);
    }

    GImageCtrl* pkPanel = WebPaletteImage(WEB_IMAGE_PANEL);
    // The panel takes the size of its picture and stays 0 by 0 when the picture is missing.
    GSize kSize{0, 0};
    if (GBitmap* pkBitmap = pkPanel->GetBitmap())
        kSize = GSize{pkBitmap->GetWidth(), pkBitmap->GetHeight()};
    panel = Place(this, pkPanel, "Panel", 0, 0, kSize.width, kSize.height);

    // The readouts are children of the panel, not of the window, so their coordinates are relative
    // to it and they follow when OnRestore moves it.
    KvUI_BitmapFontCtrl* pkMoonText = new KvUI_BitmapFontCtrl(16, -1, -1);
    pkMoonText->SetText(WEB_MOON_TEXTS[0]);
    pkMoonText->SetColor(WEB_TEXT_COLORS[0]);
    panelParts.moonText = Place(pkPanel, pkMoonText, "MoonText", 82, 39, 80, 20);
    GImageCtrl* pkMoon = WebPaletteImage(WEB_IMAGE_MOON);
    pkMoon->SetImageOrigin(GPoint{-MOON_CELL * static_cast<int>(WEB_INITIAL_MOON_PHASE), 0});
    panelParts.moonImage = Place(pkPanel, pkMoon, "Moon", 209, 36, MOON_CELL, MOON_CELL);
    KvUI_BitmapFontCtrl* pkClock = new KvUI_BitmapFontCtrl(15, -1, -1);
    pkClock->SetText(u"00:00");
    pkClock->SetColor(WEB_TEXT_COLORS[0]);
    panelParts.clockText = Place(pkPanel, pkClock, "Clock", 200, 100, 50, 20);
    for (int k = 0; k < 2; ++k) {
        char acName[16];
        snprintf(acName, sizeof(acName), "Mark%d", k);
        panelParts.markIcons[k] = Place(pkPanel, WebPaletteImage(IMAGE_MARKS + 2 * k), acName, 17 + 38 * k, 84, 32, 32);
        markShown[k] = 1;
    }
}

bool RvUI_Window_WebSystem::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    // The screen size is read at each restore, so the strip follows a changed resolution. The
    // window height must be set before the panel is moved, because the panel is aligned to the
    // bottom through GetHeight(): a height of 768 and a 200 pixel panel give y = 568.
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo(iScreenWidth - WIDTH, 0);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, iScreenHeight);
    if (panel)
        panel->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, GetHeight() - panel->GetHeight(), 0, 0);
    blink.Setup(AnimatedValue::KIND_LINEAR, 0.0f, 2.0f, 1.0f);
    blink.elapsed = 0.0f;
    blink.speed = 1.0f;
    blink.Start(KvUI_GFCManager::GetFrameTime(), AnimatedValue::MODE_REPEAT, 0);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

void RvUI_Window_WebSystem::Animate(float fNow)
{
    blink.Update(fNow);
    // The cast cuts off the fraction and leaves an image step: 1.3 becomes 1, which for mark 1
    // means image 62277 + 2 + 1 = 62280. Hidden marks are skipped and catch up on the first call
    // after they are shown.
    const int n = static_cast<int>(blink.GetValue());
    for (int k = 0; k < 2; ++k)
        if (GImageCtrl* pkMark = panelParts.markIcons[k]; pkMark && pkMark->IsVisible())
            rvui_dialog::SetPaletteImage(pkMark, IMAGE_MARKS + 2 * k + n);
}

bool RvUI_Window_WebSystem::HandleMessage(const GMessage& kMessage)
{
    // Command buttons carry type 1 and pass straight to the base class. Title button presses reach
    // it too, after Minimize or Close has run.
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[1] == TYPE_TITLE_BUTTON) {
        if (kMessage.param[0] == 0)
            Minimize(nullptr);
        else if (kMessage.param[0] == 1)
            Close(nullptr);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

const char16_t* RvUI_Window_WebSystem::MoonPhaseText(uint32_t uiPhase)
{
    // Large phases must be caught first: 16 - uiStep is unsigned and would wrap to a huge index
    // once uiStep exceeds 16.
    if (uiPhase >= 32)
        return WEB_MOON_TEXTS[0];
    // Two phases share a text, and the second half of the cycle mirrors the first: phase 16 gives
    // step 8, the full moon, and phase 24 gives step 12, which becomes 16 - 12 = 4, the half moon.
    const uint32_t uiStep = uiPhase / 2;
    return WEB_MOON_TEXTS[uiStep <= 8 ? uiStep : 16 - uiStep];
}

uint32_t RvUI_Window_WebSystem::TextColorOf(uint32_t uiKind)
{
    // Values 0 to 3 select a table colour; anything larger is taken as the colour itself.
    return uiKind < 4 ? WEB_TEXT_COLORS[uiKind] : uiKind;
}

void RvUI_Window_WebSystem::ShowMoonPhase(uint32_t uiPhase)
{
    if (panelParts.moonText)
        panelParts.moonText->SetText(MoonPhaseText(uiPhase));
    // The picture is a strip of 24 pixel cells, one per phase, and a negative origin slides the
    // wanted cell into view: phase 8 gives -192. Phases out of range use cell 0, matching the
    // text.
    if (panelParts.moonImage)
        panelParts.moonImage->SetImageOrigin(GPoint{-MOON_CELL * static_cast<int>(uiPhase < 32 ? uiPhase : 0), 0});
}

void RvUI_Window_WebSystem::SetClock(int32_t iFirst, int32_t iSecond)
{
    char acText[32];
    snprintf(acText, sizeof(acText), "%02d:%02d", iFirst, iSecond);
    if (panelParts.clockText)
        panelParts.clockText->SetText(KvUI_Utf8ToBoundedText(acText, sizeof(acText)).GetBuffer());
}

void RvUI_Window_WebSystem::ShowMark(int k, uint8_t ucFlag)
{
    // k must be 0 or 1, as the two public wrappers pass it. The flag is stored as given, but only
    // the value 1 shows the mark: a 2 hides it while GetMarkShown still returns 2.
    markShown[k] = ucFlag;
    if (GImageCtrl* pkMark = panelParts.markIcons[k]) {
        pkMark->Show(false);
        if (ucFlag == 1)
            pkMark->Show(true);
    }
}

void RvUI_Window_WebSystem::SetTextColor(uint32_t uiKind)
{
    const uint32_t uiColor = TextColorOf(uiKind);
    if (panelParts.moonText)
        panelParts.moonText->SetColor(uiColor);
    if (panelParts.clockText)
        panelParts.clockText->SetColor(uiColor);
}
