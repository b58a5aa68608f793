/*
 * Shows one unit's state in a fixed set of child controls. BuildContents creates the controls,
 * keeps references to those that change later and registers the window with the animation manager.
 * The setters then write images, texts, colours and visibility into the kept controls, so data
 * sent before BuildContents has nowhere to appear. The manager's Animate calls drive two alpha
 * pulses, which rest while their control is hidden. Mouse messages that pass through HandleMessage
 * choose the look of the detail button, and the destructor undoes the registrations.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Information.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GDraw.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <cstdio>
#include <utility>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Information, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Information);

using rvui_dialog::Place;

namespace {

// The button colours are ARGB with alpha in the top byte, the same layout that the two pulses rely
// on when they shift an alpha by 24 bits.
constexpr uint32_t INFO_BUTTON_NORMAL = 0x6300253Cu;
constexpr uint32_t INFO_BUTTON_OVER = 0x3359C1AFu;
constexpr uint32_t INFO_BUTTON_DOWN = 0x8059C1AFu;
constexpr int INFO_GAUGE_Y[3] = {22, 32, 45};
constexpr int INFO_NAME_UNITS = 384;
// One less than the 6144 bytes of InformationEntry::text, whose last byte SetEntries keeps for the
// terminator.
constexpr size_t INFO_ENTRY_UNITS = 6143;

// An id of 0 or less gives an image control without a bitmap. It serves as a placeholder for the
// portrait, which gets its picture later, and as a plain coloured area for the mark and the gauge
// bars.
GImageCtrl* InfoImage(int32_t iImageId, uint32_t uiImageFlags)
{
    return iImageId > 0 ? rvui_dialog::MakePaletteImage(iImageId, uiImageFlags)
                        : new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, uiImageFlags);
}

// A missing bitmap counts as 0 x 0, so a control sized from it collapses instead of failing on a
// null pointer.
GSize InfoImageSize(const GImageCtrl* pkImage)
{
    const GBitmap* pkBitmap = pkImage->GetBitmap();
    return pkBitmap ? GSize{pkBitmap->GetWidth(), pkBitmap->GetHeight()} : GSize{0, 0};
}

// Changing the property alone does not ask for a repaint, hence the Invalidate after it.
void InfoSetInner(GCtrl* pkControl, uint32_t uiArgb)
{
    pkControl->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    pkControl->Invalidate();
}

uint32_t InfoInner(const GCtrl* pkControl)
{
    uint32_t uiColor = 0;
    pkControl->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
    return uiColor;
}

// Used for the ring and the overlay, the two images whose default bitmap colour is rewritten at
// run time by SetInformation and AnimateOverlay.
void InfoBitmapTint(GCtrl* pkControl)
{
    pkControl->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkControl->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
}

KvUI_ImgButtonCtrl* InfoButton(GCtrl* pkOwner, int iWidth, int iHeight, bool bReactive)
{
    KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(pkOwner, iWidth, iHeight, bReactive, false,
                                                          INFO_BUTTON_NORMAL, INFO_BUTTON_OVER, INFO_BUTTON_DOWN);
    pkButton->SetImageFlags(0);
    return pkButton;
}

} // namespace

RvUI_Window_Information::RvUI_Window_Information(int32_t iPanelKind) : KvUI_WindowCtrl(), panelKind(iPanelKind)
{
    // Any kind other than 1 gets the player's name, whereas BuildContents sets a minimize icon for
    // kinds 0 and 1 alone.
    SetName(iPanelKind == 1 ? "PartnerInformation" : "PlayerInformation");
}

// The control members are copied as references, so no new controls are built here, while the entry
// list is copied by value. The arrays are filled in the body because a member initializer cannot
// copy one array from another.
RvUI_Window_Information::RvUI_Window_Information(const RvUI_Window_Information& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), panelKind(kOther.panelKind), entries(kOther.entries),
      portrait(kOther.portrait), ringImage(kOther.ringImage), nameLabel(kOther.nameLabel), levelText(kOther.levelText),
      detailButton(kOther.detailButton), markFill(kOther.markFill), overlayImage(kOther.overlayImage),
      lastAnimateTime(kOther.lastAnimateTime), overlayStep(kOther.overlayStep), markStep(kOther.markStep),
      markAlpha(kOther.markAlpha), overlayAlpha(kOther.overlayAlpha)
{
    for (int i = 0; i < 3; ++i) {
        gaugeBars[i] = kOther.gaugeBars[i];
        gaugeTexts[i] = kOther.gaugeTexts[i];
    }
    for (int i = 0; i < ENTRY_COUNT; ++i)
        entryButtons[i] = kOther.entryButtons[i];
}

RvUI_Window_Information::~RvUI_Window_Information()
{
    // Both registrations must end before the object does: the animation manager was given a plain
    // pointer to this window and would otherwise call Animate on a destroyed object. The manager
    // itself may already be gone, hence the null test.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->RemoveAnimation(this);
    entries.clear();
}

// Drops the members' references in the reverse of their declaration order. BuildContents calls it
// first, so that a second build does not start with references to the earlier controls.
void RvUI_Window_Information::ReleaseControls()
{
    for (int i = ENTRY_COUNT - 1; i >= 0; --i)
        entryButtons[i].Reset();
    for (int i = 2; i >= 0; --i) {
        gaugeTexts[i].Reset();
        gaugeBars[i].Reset();
    }
    overlayImage.Reset();
    markFill.Reset();
    detailButton.Reset();
    levelText.Reset();
    nameLabel.Reset();
    ringImage.Reset();
    portrait.Reset();
}

void RvUI_Window_Information::BuildContents(int iArgument)
{
    ReleaseControls();
    // Position and depth are kept and only the size is set, which also takes back any height that
    // SetEntries added for icon rows.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (panelKind == 0 || panelKind == 1) {
        if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(panelKind == 0 ? 61000 : 61001)) {
            SetMinimizeIcon(pkIcon);
        }
    }
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->AddAnimation(this);

    // One side image supplies both ends of the frame: the left piece shows its left half, and the
    // right piece shows its right half by moving the image iHalf pixels to the left. The middle
    // fills the gap. With a side image 12 wide, iHalf is 6: left covers x 5 to 11, middle starts
    // at 11 and is 160 wide, right starts at 171 and ends at 177. The pieces meet exactly when the
    // side width is even.
    GImageCtrl* pkLeft = InfoImage(IMAGE_FRAME_SIDE, 0);
    const GSize kSide = InfoImageSize(pkLeft);
    const int iHalf = kSide.width / 2;
    rvui_announce::PassPresses(pkLeft);
    Place(this, pkLeft, "FrameLeft", 5, 5, iHalf, kSide.height);
    GImageCtrl* pkMiddle = InfoImage(IMAGE_FRAME_MIDDLE, 16);
    rvui_announce::PassPresses(pkMiddle);
    Place(this, pkMiddle, "FrameMiddle", iHalf + 5, 5, 172 - kSide.width, kSide.height);
    GImageCtrl* pkRight = InfoImage(IMAGE_FRAME_SIDE, 0);
    rvui_announce::PassPresses(pkRight);
    pkRight->SetImageOrigin(GPoint{-iHalf, 0});
    Place(this, pkRight, "FrameRight", 177 - iHalf, 5, iHalf, kSide.height);

    AddMinimizeButton(163, 8, KvUI_GFCManager::GetControlHandle(this));

    GImageCtrl* pkPortrait = InfoImage(0, 0);
    rvui_announce::PassPresses(pkPortrait);
    portrait = Place(this, pkPortrait, "Portrait", 6, 7, 32, 32);

    // The mark has no bitmap; its inner colour is all there is to see. Being a child of the
    // portrait, it is placed relative to the portrait's corner, as is the ring.
    GImageCtrl* pkMark = InfoImage(0, 768);
    pkMark->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    pkMark->Properties().SetColor(GFC_Control_Image_Color_Inner, MARK_COLORS[0]);
    markFill = Place(static_cast<GCtrl*>(portrait), pkMark, "Mark", 0, 0, 32, 32);

    GImageCtrl* pkRing = InfoImage(IMAGE_RING, 0);
    InfoBitmapTint(pkRing);
    const GSize kRing = InfoImageSize(pkRing);
    ringImage = Place(static_cast<GCtrl*>(portrait), pkRing, "Ring", 0, 0, kRing.width, kRing.height);

    GLabelCtrl* pkName = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkName->Init(u"", GFC_CF_LABEL_LEFT);
    nameLabel = Place(this, pkName, "Name", 40, 7, 96, 14);

    levelText = Place(this, new KvUI_BitmapFontCtrl(0, -1, -1), "Level", 138, 9, 24, 10);

    // Each gauge is a frame holding a bar and a number. The bar is inset by one pixel and starts
    // at full width; SetGauge later changes its width and colour.
    for (int i = 0; i < 3; ++i) {
        GImageCtrl* pkFrame = InfoImage(IMAGE_GAUGE_FRAME, 768);
        rvui_announce::PassPresses(pkFrame);
        pkFrame->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
        pkFrame->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x80000000u);
        const GSize kFrame = InfoImageSize(pkFrame);
        char acName[16];
        snprintf(acName, sizeof(acName), "Gauge%d", i);
        Place(this, pkFrame, acName, 47, INFO_GAUGE_Y[i], kFrame.width, kFrame.height);
        GImageCtrl* pkBar = InfoImage(0, 784);
        pkBar->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
        gaugeBars[i] = Place(static_cast<GCtrl*>(pkFrame), pkBar, "Bar", 1, 1, GAUGE_WIDTH, 7);
        KvUI_Held<GBoxLayout> pkLayout = new GBoxLayout(0, 0x33);
        pkFrame->SetLayout(pkLayout);
        // The number is positioned by the frame's layout instead of a fixed rectangle, so it
        // bypasses Place and the member takes the pointer through Adopt.
        KvUI_BitmapFontCtrl* pkText = new KvUI_BitmapFontCtrl(1, -1, -1);
        pkText->SetColor(0x99FFFFFFu);
        pkText->SetName("Value");
        pkLayout->AddControl(pkText, 0);
        gaugeTexts[i].Adopt(pkText);
    }

    // The button is 15 high and shows one cell of a taller strip; UpdateDetailButtonImage picks
    // the cell.
    KvUI_ImgButtonCtrl* pkDetail = InfoButton(this, 32, 15, true);
    rvui_dialog::SetPaletteImage(pkDetail, IMAGE_DETAIL);
    pkDetail->SetMessageParams(0, -1);
    detailButton = Place(this, pkDetail, "Detail", 6, 40, 32, 15);

    for (int iRow = 0; iRow < 2; ++iRow) {
        for (int iColumn = 0; iColumn < 8; ++iColumn) {
            // Entries run left to right, eight to a row, on a 20 pixel grid. Entry 10 is row 1,
            // column 2, at x 45 and y 86. Both rows start below the initial height of 61, so
            // SetEntries has to enlarge the window before icons can be seen.
            const int k = iRow * 8 + iColumn;
            char acName[16];
            snprintf(acName, sizeof(acName), "Entry%d", k);
            KvUI_ImgButtonCtrl* pkEntry = InfoButton(this, 17, 17, false);
            entryButtons[k] = Place(this, pkEntry, acName, 5 + 20 * iColumn, 66 + 20 * iRow, 17, 17);
        }
    }

    GImageCtrl* pkOverlay = InfoImage(IMAGE_OVERLAY, 0);
    rvui_announce::PassPresses(pkOverlay);
    InfoBitmapTint(pkOverlay);
    const GSize kOverlay = InfoImageSize(pkOverlay);
    overlayImage = Place(this, pkOverlay, "Overlay", 0, 0, kOverlay.width, kOverlay.height);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Information::HandleMessage(const GMessage& kMessage)
{
    UpdateDetailButtonImage(kMessage);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// The strip holds three looks stacked 15 pixels apart, and a negative origin moves the picture up
// to the wanted one: 0 at rest, -15 under the pointer, -30 pressed. A release goes back to -15
// because the pointer is still over the button. The sender is not checked, which works as long as
// the entry buttons stay non-reactive.
void RvUI_Window_Information::UpdateDetailButtonImage(const GMessage& kMessage)
{
    if (!detailButton)
        return;
    if (kMessage.id == KVUI_MID_IMGBTN_LEAVE)
        detailButton->SetImageOrigin(GPoint{0, 0});
    else if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        detailButton->SetImageOrigin(GPoint{0, -15});
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        detailButton->SetImageOrigin(GPoint{0, -30});
}

bool RvUI_Window_Information::Close(const WindowStateParam* pkParam)
{
    // Balloon popups belong to the entry buttons and are closed before the window, so that none is
    // left standing without it.
    for (KvUI_ImgButtonCtrl* pkEntry : entryButtons)
        if (pkEntry)
            KvUI_GFCManager::ClosePopupOf(pkEntry);
    return KvUI_WindowCtrl::Close(pkParam);
}

bool RvUI_Window_Information::IsDragPoint(int iX, int iY) const
{
    // Both ends are inclusive, and the area stops well above the icon rows, which start at y 66.
    return iX >= 5 && iX <= 166 && iY >= 5 && iY <= 45;
}

void RvUI_Window_Information::PaintBackground(GDrawContext& kContext)
{
    // The fill effect is pushed and popped as a pair so that this colour does not carry over into
    // later drawing. The rectangle is constant: the background does not grow when SetEntries adds
    // icon rows.
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().color = GetBackgroundColor();
    kContext.FillRect(GRect{5, 5, 176, 55});
    kContext.PopEffect(GFx_Fill);
}

void RvUI_Window_Information::Animate(float fTime)
{
    // The last time is stored even while both images are hidden, so showing one later does not
    // produce a jump. On the first call the step is the whole of fTime, since lastAnimateTime
    // starts at 0; the clamps in both pulses absorb it.
    const float fStep = fTime - lastAnimateTime;
    lastAnimateTime = fTime;
    AnimateMark(fStep);
    AnimateOverlay(fStep);
}

void RvUI_Window_Information::AnimateMark(float fStep)
{
    if (!markFill || !markFill->IsVisible())
        return;
    // The alpha moves 510 per unit of fTime, so the way from 0 to 153 takes 0.3 units and a full
    // pulse 0.6. A step of 0.1 adds 51. The peak of 153 is 0x99, the alpha that all MARK_COLORS
    // carry.
    markAlpha += fStep * 3.3333333f * markStep * 153.0f;
    if (markAlpha <= 0.0f || markAlpha >= 153.0f) {
        markStep = -markStep;
        markAlpha = markAlpha <= 0.0f ? 0.0f : 153.0f;
    }
    // Only the alpha byte is replaced; the lower 24 bits are read back so that the colour chosen
    // by SetStatusMark survives.
    InfoSetInner(markFill, (InfoInner(markFill) & 0x00FFFFFFu) | (static_cast<uint32_t>(markAlpha) << 24));
}

void RvUI_Window_Information::AnimateOverlay(float fStep)
{
    if (!overlayImage || !overlayImage->IsVisible())
        return;
    // Runs between 128 and 255, so the overlay never fades out completely; one way takes 1.0 unit
    // of fTime. Clamping at a limit keeps a long step from carrying the value outside the byte
    // that is shifted below.
    overlayAlpha += fStep * overlayStep * 127.0f;
    if (overlayAlpha <= 128.0f || overlayAlpha >= 255.0f) {
        overlayStep = -overlayStep;
        overlayAlpha = overlayAlpha <= 128.0f ? 128.0f : 255.0f;
    }
    overlayImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default,
                                        0x00FFFFFFu | (static_cast<uint32_t>(overlayAlpha) << 24));
    overlayImage->Invalidate();
}

void RvUI_Window_Information::SetGauge(int iGauge, float fRatio, int32_t iValue, int32_t iMax, const char* pcText,
                                       uint32_t uiColor)
{
    (void)iValue;
    (void)iMax;
    if (gaugeTexts[iGauge])
        gaugeTexts[iGauge]->SetText(rvui_announce::ToText(pcText, 64).GetBuffer());
    if (GImageCtrl* pkBar = gaugeBars[iGauge]) {
        // A ratio that is not a number (a maximum of 0) or out of range gives no width rather than an overflow.
        const float fWidth = fRatio * static_cast<float>(GAUGE_WIDTH);
        // The fraction is cut off: a ratio of 0.5 gives 59 of 118 pixels, and a ratio below 1/118
        // gives no bar at all.
        const int iWidth = fWidth > 0.0f && fWidth < 100000.0f ? static_cast<int>(fWidth) : 0;
        rvui_announce::SizeKeepPosition(pkBar, iWidth, 7);
        InfoSetInner(pkBar, uiColor);
    }
}

// Taken by value because the name is terminated in place; a name filling all 64 bytes loses its
// last byte.
void RvUI_Window_Information::SetInformation(UnitInformationView kView)
{
    rvui_dialog::SetPaletteImage(portrait, kView.imageId);
    // The range test also guards the index into RING_COLORS.
    if (ringImage && kView.colorType >= 0 && kView.colorType <= 2) {
        ringImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, RING_COLORS[kView.colorType]);
        ringImage->Invalidate();
    }
    kView.name[sizeof(kView.name) - 1] = '\0';
    if (nameLabel)
        nameLabel->SetText(rvui_announce::ToText(kView.name, INFO_NAME_UNITS).GetBuffer());
    char acText[64];
    if (levelText) {
        // The level is padded to two places, so 5 becomes "l 5" and takes as many characters as
        // "l12".
        snprintf(acText, sizeof(acText), "l%2d", kView.level);
        levelText->SetText(rvui_announce::ToText(acText, 64).GetBuffer());
    }

    // Both sides are converted to float first, so a maximum of 0 yields infinity or not-a-number
    // instead of an integer division by zero; SetGauge turns either into an empty bar.
    float fRatio = static_cast<float>(kView.gauge1Value) / static_cast<float>(kView.gauge1Max);
    snprintf(acText, sizeof(acText), "%d/%d", kView.gauge1Value, kView.gauge1Max);
    // The limits are inclusive: 30 of 100 is still red and 50 of 100 still orange. A not-a-number
    // ratio fails both comparisons and takes the last colour.
    SetGauge(0, fRatio, kView.gauge1Value, kView.gauge1Max, acText,
             fRatio <= 0.3f   ? 0xFFBE0000u
             : fRatio <= 0.5f ? 0xFFDE7F32u
                              : 0xFF729311u);

    fRatio = static_cast<float>(kView.gauge2Value) / static_cast<float>(kView.gauge2Max);
    snprintf(acText, sizeof(acText), "%d/%d", kView.gauge2Value, kView.gauge2Max);
    SetGauge(1, fRatio, kView.gauge2Value, kView.gauge2Max, acText, 0xFF139BB4u);

    fRatio = static_cast<float>(kView.gauge3Value) / static_cast<float>(kView.gauge3Max);
    // A full third gauge reads 99.99%, not 100.00%. Ratios from 0.9999 are lowered too, since two
    // decimals could round them up to 100.00.
    if (fRatio >= 0.9999f && fRatio <= 1.0f)
        fRatio = 0.9999f;
    snprintf(acText, sizeof(acText), "%6.2f%%", static_cast<double>(fRatio * 100.0f));
    SetGauge(2, fRatio, kView.gauge3Value, kView.gauge3Max, acText, 0xFFAC4F18u);
}

void RvUI_Window_Information::SetEntries(InformationEntryList kEntries)
{
    const size_t stCount = kEntries.size();
    // Size and visibility depend on the count alone, so they are redone only when it changes;
    // images and texts are refreshed on every call below.
    if (stCount != entries.size()) {
        // One to eight entries give a height of 86, nine to sixteen give 106, and none gives the
        // plain 61. Zero is handled apart because stCount - 1 would wrap around in an unsigned
        // type.
        const int iHeight = stCount == 0 ? HEIGHT : 86 + 20 * static_cast<int>((stCount - 1) / 8);
        rvui_announce::SizeKeepPosition(this, WIDTH, iHeight);
        for (int k = 0; k < ENTRY_COUNT; ++k) {
            if (!entryButtons[k])
                continue;
            // Hiding the button and closing its popup first keeps a balloon of the old list from
            // staying open over a changed one.
            entryButtons[k]->Show(false);
            KvUI_GFCManager::ClosePopupOf(entryButtons[k]);
            if (static_cast<size_t>(k) < stCount)
                entryButtons[k]->Show(true);
        }
    }
    // The comparison above needs the old size, so the list is replaced only now. The loop then
    // works on the stored entries, whose texts it terminates in place.
    entries = std::move(kEntries);
    int k = 0;
    for (InformationEntry& kEntry : entries) {
        if (k >= ENTRY_COUNT)
            break;
        if (KvUI_ImgButtonCtrl* pkButton = entryButtons[k]) {
            rvui_dialog::SetPaletteImage(pkButton, kEntry.imageId);
            kEntry.text[sizeof(kEntry.text) - 1] = '\0';
            KvUI_Held<GFormattedString> pkText =
                CreateGTMLText(rvui_announce::ToText(kEntry.text, INFO_ENTRY_UNITS).GetBuffer());
            pkButton->SetFormattedText(pkText);
        }
        // Counted even when a button is missing, so entry and button indices stay in step.
        ++k;
    }
}

void RvUI_Window_Information::SetStatusMark(int32_t iKind)
{
    if (!markFill)
        return;
    markFill->Show(false);
    if (iKind == 0)
        return;
    markFill->Show(true);
    // Kind 4, for example, takes MARK_COLORS[3]. Another non-zero kind shows the mark in its
    // previous colour. The table's alpha lasts until the next Animate, which continues the pulse
    // from the stored markAlpha.
    if (iKind >= 1 && iKind <= 5)
        InfoSetInner(markFill, MARK_COLORS[iKind - 1]);
}

// Hiding the overlay also pauses its pulse, because AnimateOverlay returns early for an invisible
// control.
void RvUI_Window_Information::ShowOverlay(bool bShow)
{
    if (overlayImage)
        overlayImage->Show(bShow);
}
