/*
 * Shows the fusion stocks and the skill slots and folds the window down to its gauge strip.
 * Whether it is folded is kept in no flag but read from the window's size, which the fold button
 * switches in HandleMessage. SetStockMax has to come before SetGauge, which compares the full
 * stocks with the stored maximum. SetSkillCount chooses the visible rows and the unfolded height
 * and empties the icons when the count changes, so the SetSkillIcon calls for the skills belong
 * after it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_FusionGauge.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GProperty.h>

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_FusionGauge, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_FusionGauge);

namespace {

// Also the distance by which SetGauge shifts the pip image to show its other half.
constexpr int GAUGE_PIP_WIDTH = 17;
constexpr int GAUGE_PIP_HEIGHT = 19;
constexpr int GAUGE_PIP_STEP = 19;
constexpr int GAUGE_PIP_Y = 30;
// A 36 wide frame plus a gap of 1: five columns from x 2 end at 2 + 4 * 37 + 36 = 186 of 188.
constexpr int GAUGE_SLOT_STEP = 37;

} // namespace

RvUI_Window_FusionGauge::RvUI_Window_FusionGauge() : KvUI_WindowCtrl()
{
    SetName("FusionGauge");
}

// The control references are taken over as they are, so the copy refers to the source's controls
// until its own BuildContents replaces them.
RvUI_Window_FusionGauge::RvUI_Window_FusionGauge(const RvUI_Window_FusionGauge& kOther)
    : KvUI_WindowCtrl(kOther), bottomLine(kOther.bottomLine), foldButton(kOther.foldButton), stockMax(kOther.stockMax),
      skillCount(kOther.skillCount), fullWidth(kOther.fullWidth), fullHeight(kOther.fullHeight)
{
    for (int i = 0; i < ICONS; ++i) {
        iconFrames[i] = kOther.iconFrames[i];
        icons[i] = kOther.icons[i];
    }
    gaugeGroup.bar = kOther.gaugeGroup.bar;
    gaugeGroup.percentText = kOther.gaugeGroup.percentText;
    for (int i = 0; i < FusionGaugeBarGroup::PIPS; ++i)
        gaugeGroup.pips[i] = kOther.gaugeGroup.pips[i];
}

RvUI_Window_FusionGauge::~RvUI_Window_FusionGauge()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_FusionGauge::BuildContents(int iArgument)
{
    using rvui_dialog::Place;
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // The size comes first because the buttons and the bottom line are placed from GetWidth and
    // GetHeight: the close button at 188 - 14 = 174, the minimize button at 160.
    SetSize(FULL_WIDTH, fullHeight, false);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }

    GImageCtrl* pkBackground = rvui_dialog::MakePaletteImage(IMAGE_BACKGROUND, 0);
    pkBackground->SetCtrlFlags((pkBackground->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                               pkBackground->GetFlagWord2());
    GBitmap* pkBackgroundImage = pkBackground->GetBitmap();
    // Without a palette image the background gets the size 0 x 0 instead of reading a null bitmap.
    Place(this, pkBackground, "Background", 0, 0, pkBackgroundImage ? pkBackgroundImage->GetWidth() : 0,
          pkBackgroundImage ? pkBackgroundImage->GetHeight() : 0);

    AddCloseButton(GetWidth() - 14, 3, iHandle);
    AddMinimizeButton(GetWidth() - 28, 3, iHandle);

    // Width 80 and the gray color are placeholders that the first SetGauge replaces.
    gaugeGroup.bar =
        Place(pkBackground, rvui_dialog::MakeFilledBox(BAR_COLOR_BEFORE, 768), "GaugeBar", 19, 19, 80, BAR_HEIGHT);
    KvUI_BitmapFontCtrl* pkPercent = new KvUI_BitmapFontCtrl(1, -1, -1);
    pkPercent->SetColor(0x99FFFFFFu);
    gaugeGroup.percentText = Place(pkBackground, pkPercent, "Percent", 79, 18, 30, 9);
    for (int k = 0; k < FusionGaugeBarGroup::PIPS; ++k) {
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Pip%d", k);
        // These are the places SetStockMax gives for six pips: 60, 79 and so on up to 155.
        gaugeGroup.pips[k] = Place(pkBackground, rvui_dialog::MakePaletteImage(IMAGE_PIP, 0), acName,
                                   60 + GAUGE_PIP_STEP * k, GAUGE_PIP_Y, GAUGE_PIP_WIDTH, GAUGE_PIP_HEIGHT);
    }

    KvUI_ImgButtonCtrl* pkFold =
        new KvUI_ImgButtonCtrl(this, 12, 12, true, false, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu, false, false);
    foldButton = Place(this, pkFold, "Fold", 2, 37, 12, 12);
    ApplyFoldImage(12);
    // The 0 matches the first message parameter by which HandleMessage knows the fold button.
    pkFold->SetMessageParams(0, -1);

    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Slots count row by row: row 1, column 2 is slot 7, its frame at x 76, y 90.
            const int i = 5 * r + c;
            char acName[16];
            std::snprintf(acName, sizeof(acName), "Frame%d", i);
            GImageCtrl* pkFrame = Place(this, rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0), acName,
                                        2 + GAUGE_SLOT_STEP * c, 53 + GAUGE_SLOT_STEP * r, 36, 36);
            iconFrames[i] = pkFrame;
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            pkIcon->GetGCD().m_iWindowHandle = iHandle;
            pkIcon->GetGCD().m_iSubId = -1;
            // The slot index and the window handle go into the icon's GCD, which identifies the
            // slot an icon event came from.
            pkIcon->GetGCD().m_iMainIndex = i;
            pkIcon->GetLayerSet().Reset();
            std::snprintf(acName, sizeof(acName), "Icon%d", i);
            // The icon is a child of its frame, so SetSkillCount needs to show or hide only the
            // frames.
            icons[i] = Place(pkFrame, pkIcon, acName, 2, 2, 32, 32);
        }
    }

    bottomLine =
        Place(this, rvui_dialog::MakeFilledBox(0xFF000000u, 768), "BottomLine", 0, GetHeight() - 1, GetWidth(), 1);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The offset picks the part of the fold image to show: 12, one button width, while unfolded and 0
// while folded. Does nothing before the button is built.
void RvUI_Window_FusionGauge::ApplyFoldImage(int32_t iOffsetX)
{
    if (!foldButton)
        return;
    KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_FOLD);
    foldButton->SetImageWithOffset(pkImage, iOffsetX, 0);
}

bool RvUI_Window_FusionGauge::IsFolded() const
{
    // The height of 51 is none of the unfolded heights 91, 128 and 165, so the size alone is
    // enough to tell.
    return GetWidth() == FULL_WIDTH && GetHeight() == FOLDED_HEIGHT;
}

void RvUI_Window_FusionGauge::SetStockMax(int32_t iCount)
{
    // Six pips are all there are.
    if (iCount > FusionGaugeBarGroup::PIPS)
        iCount = FusionGaugeBarGroup::PIPS;
    // Only the upper end is limited; a zero or negative count is stored as it is and hides all the
    // pips.
    stockMax = iCount;
    for (int j = 0; j < FusionGaugeBarGroup::PIPS; ++j) {
        GImageCtrl* pkPip = gaugeGroup.pips[j];
        if (!pkPip)
            continue;
        pkPip->Show(j < iCount);
        // The row is aligned to the right: three pips stand at 174 - 57 = 117, 136 and 155.
        if (j < iCount)
            pkPip->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepSize, 174 - GAUGE_PIP_STEP * (iCount - j), GAUGE_PIP_Y,
                                0, 0);
    }
}

void RvUI_Window_FusionGauge::SetGauge(int32_t iPartial, int32_t iFull)
{
    const float fRatio = static_cast<float>(iPartial) * 0.0001f;
    char acPercent[16];
    // The width is cut down while the text is rounded: 4500 gives a bar of 67 and 45%, and 9999
    // gives 150 and already 100%.
    int iBarWidth = static_cast<int>(fRatio * 151.0f);
    std::snprintf(acPercent, sizeof(acPercent), "%3.0f%%", static_cast<double>(fRatio * 100.0f));
    // With all stocks full there is no next one to fill, so the partial value is ignored. The test
    // also holds for 0 of 0, which is why the maximum must be set first.
    if (iFull == stockMax) {
        iBarWidth = BAR_WIDTH;
        std::snprintf(acPercent, sizeof(acPercent), "100%%");
    }
    if (gaugeGroup.bar) {
        gaugeGroup.bar->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, iBarWidth, BAR_HEIGHT);
        gaugeGroup.bar->Properties().SetColor(GFC_Control_Image_Color_Inner, BAR_COLOR);
        gaugeGroup.bar->Invalidate();
    }
    if (gaugeGroup.percentText)
        gaugeGroup.percentText->SetText(GString::FromUtf8(acPercent).GetBuffer());
    // Full pips show the image shifted left by one pip width: with two full stocks pips 0 and 1
    // are shifted, the others stay at the origin.
    for (int i = 0; i < FusionGaugeBarGroup::PIPS; ++i)
        if (GImageCtrl* pkPip = gaugeGroup.pips[i])
            pkPip->SetImageOrigin(GPoint{i < iFull ? -GAUGE_PIP_WIDTH : 0, 0});
}

void RvUI_Window_FusionGauge::SetSkillCount(int32_t iCount)
{
    // The same count keeps the icons as they are. The initial count of 15 goes with the initial
    // height of 165.
    if (iCount == skillCount)
        return;
    // Index -1 empties every slot and ignores the view, so a default one will do.
    SetSkillIcon(-1, RvFusionSkillView());
    skillCount = iCount;
    for (int i = 5; i < ICONS; ++i)
        if (iconFrames[i])
            iconFrames[i]->Show(false);
    int iShownTo = 5;
    // Each height is the end of the last row plus 2: 53 + 36 + 2 = 91, and 37 more per further
    // row. A count of 0 still shows the first row; a negative one or one above 10 shows all three.
    if (iCount >= 0 && iCount <= 5) {
        fullHeight = 91;
    } else if (iCount >= 6 && iCount <= 10) {
        fullHeight = 128;
        iShownTo = 10;
    } else {
        fullHeight = 165;
        iShownTo = ICONS;
    }
    for (int i = 0; i < iShownTo; ++i)
        if (iconFrames[i])
            iconFrames[i]->Show(true);
    if (bottomLine)
        bottomLine->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepSize, 0, fullHeight - 1, 0, 0);
    // A folded window keeps its size; the new fullHeight takes effect when HandleMessage unfolds
    // it.
    if (!IsFolded())
        SetSize(FULL_WIDTH, fullHeight, false);
}

void RvUI_Window_FusionGauge::SetSkillIcon(int32_t iIndex, RvFusionSkillView kView)
{
    if (iIndex < -1 || iIndex >= ICONS)
        return;
    // The neutral record filled here is what an emptied slot receives; for a skill the lines
    // further down override parts of it.
    KvUI_IconEventData kData;
    rvui_dialog::ResetIconRecord(kData);
    kData.SetBaseColor(SLOT_COLOR);
    kData.SetText(std::u16string());
    kData.SetBalloonHelp(nullptr);
    kData.SetOverlayValues(0.0f, 0.0f);
    kData.SetSecondOverlay(0.0f, 0.0f);
    if (iIndex == -1) {
        for (KvUI_IconCtrl* pkIcon : icons) {
            if (!pkIcon)
                continue;
            KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
            pkIcon->ReleaseBalloon();
        }
        return;
    }
    KvUI_IconCtrl* pkIcon = icons[iIndex];
    if (!pkIcon)
        return;
    // Returns before dragging and clicking are enabled, so an empty slot gets only the neutral
    // record.
    if (kView.iconId == -1) {
        KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
        return;
    }
    kData.SetDragEnable(1);
    // A usable skill takes clicks except in states 2 and 3. One that is not usable takes none and
    // is drawn dark (1) whatever its state, but can still be dragged.
    if (kView.usable == 1) {
        kData.SetClickEnable(kView.state == 2 || kView.state == 3 ? 0 : 1);
        kData.SetOverlayType(kView.state);
    } else {
        kData.SetClickEnable(0);
        kData.SetOverlayType(1);
    }
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kView.iconId)) {
        kData.SetImage(pkImage);
    }
    rvui_dialog::SetBalloonMarkupField(kData, kView.text);
    kData.SetOverlayValues(kView.actionTotal, kView.actionElapsed);
    // In states 2 and 3 the second overlay keeps the zeros set above, so the cooldown is not drawn
    // over the action sweep or the pulsing.
    if (kView.state != 2 && kView.state != 3)
        kData.SetSecondOverlay(kView.cooldownTotal, kView.cooldownElapsed);
    KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
    pkIcon->ReleaseBalloon();
}

bool RvUI_Window_FusionGauge::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_BUTTON_EXEC && kMessage.param[0] == 0) {
        // Only the exact unfolded size folds; any other size goes to the unfolded one, with the
        // height SetSkillCount stored last.
        if (GetWidth() == fullWidth && GetHeight() == fullHeight) {
            SetSize(FULL_WIDTH, FOLDED_HEIGHT, false);
            ApplyFoldImage(0);
            KvUI_GFCManager::RequestSound(SOUND_FOLD, this);
        } else {
            SetSize(fullWidth, fullHeight, false);
            ApplyFoldImage(12);
            KvUI_GFCManager::RequestSound(SOUND_UNFOLD, this);
        }
    }
    // The base class gets the fold click too, as it gets every other message.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
