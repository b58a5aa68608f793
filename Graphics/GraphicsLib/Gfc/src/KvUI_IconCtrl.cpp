/*
 * Paints a small icon from layered images and colours chosen by mouse state, and reports mouse
 * actions on it as events. The kind given at construction picks size, layers and default
 * behaviour; later changes come one by one or together through ApplyIconEventData. Overlays,
 * gauge, caption and number are child controls made on first use, stacked in a fixed order, and
 * held by a reference of the icon's own besides the parent's. Press, release, click and drop go
 * through PostIconEvent, which decides whether to post them, while selection is carried out by the
 * window that the manager finds for the icon.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <algorithm>
#include <cstdio>
#include <string>

KVUI_IMPLEMENT_CLASS_2(KvUI_IconCtrl, GCtrl, KvUI_Base)

namespace {

// Puts pkNew in the slot with a reference of its own and ends the old one. Adding comes before
// releasing, so that storing the object already held cannot destroy it in between. A null pkNew
// just empties the slot.
template <class T> void ReplaceRef(T*& pkSlot, T* pkNew)
{
    if (pkNew)
        pkNew->AddRef();
    if (pkSlot)
        pkSlot->Release();
    pkSlot = pkNew;
}

// Children draw over the icon and take no hits of their own.
void PrepareChild(GCtrl* pkChild)
{
    pkChild->SetCtrlFlags((pkChild->GetFlagWord1() & ~0x4000u) | 0x3000u, pkChild->GetFlagWord2());
    // Reads the flag word back, so the bits set by the call above survive. Bits 4 to 7 end up as 1
    // whatever they were: 0xF0 becomes 0x10.
    pkChild->SetCtrlFlags((pkChild->GetFlagWord1() & ~0xE0u) | 0x10u, pkChild->GetFlagWord2());
}

void SendIconClick(const GCD& kGCD)
{
    // The window is looked up by handle at the time of sending; if the handle finds nothing, the
    // message is dropped.
    GCtrl* pkWindow = KvUI_GFCManager::GetCtrl(kGCD.m_iWindowHandle);
    if (!pkWindow)
        return;
    GMessage kMessage;
    kMessage.id = KVUI_MID_ICON_CLICK;
    kMessage.param[0] = kGCD.m_iMainIndex;
    kMessage.param[1] = kGCD.m_iSubId;
    pkWindow->SendMessage(kMessage);
}

} // namespace

KvUI_IconCtrl::KvUI_IconCtrl(int32_t iKind, bool bFramed, int32_t iIndex)
    : GCtrl(0x1100, GRect(), 0, 0, 0), KvUI_Base(GCD_KIND), m_iKind(iKind), m_ucFramed(bFramed ? 1 : 0)
{
    Selectable().SetOwner(this);
    SetMouseEnable(true);
    Selectable().SetSelectable(0);
    // Must come before the placement below, which uses the m_kSize set here. iIndex has an effect
    // for kind 6 only.
    ApplyKindLook(iIndex);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, m_kSize.width, m_kSize.height);
}

KvUI_IconCtrl::KvUI_IconCtrl(const KvUI_IconCtrl& kOther)
    : GCtrl(kOther), KvUI_Base(kOther), m_kSize(kOther.m_kSize), m_iKind(kOther.m_iKind),
      m_iLinkedWindow(kOther.m_iLinkedWindow), m_ucFramed(kOther.m_ucFramed), m_ucPressShift(kOther.m_ucPressShift),
      m_kLayers(kOther.m_kLayers), m_iOverlayType(kOther.m_iOverlayType), m_iMarkType(kOther.m_iMarkType),
      m_fOverlayDuration(kOther.m_fOverlayDuration), m_fOverlayElapsed(kOther.m_fOverlayElapsed),
      m_fSecondDuration(kOther.m_fSecondDuration), m_fSecondElapsed(kOther.m_fSecondElapsed),
      m_iSelectGroup(kOther.m_iSelectGroup), m_ucHoverHighlight(kOther.m_ucHoverHighlight),
      m_ucSoundOn(kOther.m_ucSoundOn), m_ucClickSoundOn(kOther.m_ucClickSoundOn),
      m_iTriStateValue(kOther.m_iTriStateValue), m_iFrameMode(kOther.m_iFrameMode),
      m_ucShortcutSlot(kOther.m_ucShortcutSlot)
{
    // The owner and drag object belong to the source icon, so the copy starts with neither, and
    // its selection part has to point to the copy itself.
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
    ReplaceRef(m_pkFrameImage, kOther.m_pkFrameImage);
    // The children are the copy's own: the kit copied none of them into the tree.
    RemoveAllChildren();
    // Calling the setters builds a new gauge for the copy. The maximum goes first, as it creates
    // the bar with value 0, and then the real value is filled in.
    if (kOther.m_pkGauge) {
        SetGaugeMax(kOther.m_pkGauge->GetMaxValue());
        SetGaugeValue(kOther.m_pkGauge->GetValue());
    }
    if (kOther.m_pkNumberBadge) {
        // The 0 serves only to create the badge; its text is replaced at once by the source's.
        SetNumber(0);
        m_pkNumberBadge->SetText(kOther.m_pkNumberBadge->GetText().c_str());
    }
    if (kOther.m_pkCaption)
        SetText(kOther.m_pkCaption->GetText().c_str());
}

KvUI_IconCtrl::~KvUI_IconCtrl()
{
    // The popup and drag object go first, while the icon and its children are still whole.
    KvUI_GFCManager::ClosePopupOf(this);
    ReleaseDragObject();
    // Animations are stopped before the icon's own reference ends, because the image may live on
    // through another reference. The slots are emptied so that nothing later in the teardown
    // reaches a released image.
    for (KvUI_ImageCtrl** ppkImage :
         {&m_pkOverlayImage, &m_pkHoverImage, &m_pkSelectionImage, &m_pkMarkImage, &m_pkSecondOverlayImage}) {
        if (*ppkImage) {
            (*ppkImage)->StopAllAnimations();
            (*ppkImage)->Release();
            *ppkImage = nullptr;
        }
    }
    ReplaceRef(m_pkGauge, static_cast<KvUI_PointBarCtrl*>(nullptr));
    ReplaceRef(m_pkNumberBadge, static_cast<KvUI_BitmapFontCtrl*>(nullptr));
    ReplaceRef(m_pkCaption, static_cast<KvUI_BitmapFontCtrl*>(nullptr));
    ReplaceRef(m_pkFrameImage, static_cast<GBitmap*>(nullptr));
}

// Sets size, layers and default behaviour for m_iKind; an unknown kind changes nothing. For kinds
// with a framed form, m_kSize includes the frame while DrawingSize gives the inner area, such as
// 37 against 32 pixels for kind 0.
void KvUI_IconCtrl::ApplyKindLook(int32_t iIndex)
{
    const bool bFramed = m_ucFramed != 0;
    auto Image = [this](int iLayer, int32_t iImageId, int iState = 0) {
        m_kLayers.SetLayerImageById({iLayer, iImageId, iState});
    };
    auto FrameImage = [this](int32_t iImageId) {
        // The palette hands out the picture with one reference and SetFrameImage adds the icon's
        // own, so the first is released here.
        GBitmap* pkFrame = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
        SetFrameImage(pkFrame);
        if (pkFrame)
            pkFrame->Release();
    };
    switch (m_iKind) {
    case 0:
        m_kSize = bFramed ? GSize{37, 37} : GSize{32, 32};
        m_kLayers.Reset();
        // White as the tint leaves an image's own colours unchanged when PaintLayer modulates with
        // it.
        m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
        SetClickEnable(false);
        if (bFramed)
            FrameImage(62030);
        m_ucHoverHighlight = 1;
        m_ucPressShift = 1;
        m_ucClickSoundOn = 0;
        break;
    case 1:
        m_kSize = bFramed ? GSize{19, 19} : GSize{17, 17};
        SetCheckLook(m_kLayers, bFramed, false);
        SetClickEnable(false);
        m_ucSoundOn = 0;
        break;
    case 2:
        m_kSize = GSize{12, 12};
        SetSmallButtonLook(m_kLayers, 0, false);
        SetClickEnable(true);
        break;
    case 3:
        m_kSize = GSize{14, 14};
        SetTriStateLook(m_kLayers, m_iTriStateValue, false);
        SetClickEnable(true);
        break;
    case 4:
        m_kSize = GSize{12, 12};
        m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
        m_kLayers.SetLayerSize(1, GSize{12, 12});
        // The offsets select cells stacked 12 pixels apart: state 1 reads from y 12 and state 2
        // from y 24. The image itself is not set here.
        m_kLayers.SetLayerOffset(1, GPoint{0, 12}, 1);
        m_kLayers.SetLayerOffset(1, GPoint{0, 24}, 2);
        SetClickEnable(true);
        m_ucSoundOn = 0;
        break;
    case 5:
        m_kSize = GSize{9, 9};
        Image(1, 62023);
        m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
        m_kLayers.SetLayerSize(1, GSize{9, 9});
        m_kLayers.SetLayerColor(1, 0xFFFFC680u, 1);
        SetClickEnable(true);
        break;
    case 6:
    case 7: {
        const bool bWide = m_iKind == 7;
        // Both kinds share one layout and differ in cell width and image ids. Layer 0 moves down
        // 16 pixels per state, while layer 1 keeps its cell and changes only its tint.
        const GSize kCell = bWide ? GSize{45, 16} : GSize{16, 16};
        m_kSize = kCell;
        Image(0, bWide ? 62045 : 62043);
        m_kLayers.SetLayerColor(0, 0xFFFFFFFFu);
        m_kLayers.SetLayerSize(0, kCell);
        m_kLayers.SetLayerOffset(0, GPoint{0, 16}, 1);
        m_kLayers.SetLayerOffset(0, GPoint{0, 32}, 2);
        Image(1, bWide ? 62046 : 62044);
        m_kLayers.SetLayerSize(1, kCell);
        m_kLayers.SetLayerColor(1, 0xFFA5AEB3u, 0);
        m_kLayers.SetLayerColor(1, 0xFFA5B8C2u, 1);
        m_kLayers.SetLayerColor(1, 0xFFC29F70u, 2);
        // The index picks a 16-pixel cell along the row, so 2 reads from x 32. Any other index,
        // such as the -1 used for drag objects, leaves the offset alone.
        if (!bWide && iIndex >= 1 && iIndex <= 3)
            m_kLayers.SetLayerOffset(1, GPoint{16 * iIndex, 0});
        SetClickEnable(true);
        break;
    }
    case 8:
        m_kSize = bFramed ? GSize{14, 14} : GSize{12, 12};
        m_kLayers.Reset();
        m_kLayers.SetLayerColor(1, 0xFFFFFFFFu);
        SetClickEnable(false);
        if (bFramed)
            FrameImage(62489);
        break;
    default:
        break;
    }
}

void KvUI_IconCtrl::ApplyLayerSet(const KvUI_IconLayerSet& kSet, bool bRedraw)
{
    // Merges into the layers already there. A caller that wants to start from nothing resets them
    // first, as the payload does with FLAG_RESET_LAYERS.
    for (int i = 0; i < STATE_COUNT; ++i)
        m_kLayers.Merge(kSet.GetState(i), i);
    if (bRedraw)
        Invalidate();
}

// The icon takes its own reference and the caller keeps its own. OnPaint draws the image only for
// an icon made as framed, and no redraw is asked for here.
void KvUI_IconCtrl::SetFrameImage(GBitmap* pkBitmap)
{
    ReplaceRef(m_pkFrameImage, pkBitmap);
}

void KvUI_IconCtrl::SetLayerBitmap(int iLayer, GBitmap* pkBitmap)
{
    // Only state 0 receives the bitmap. The other states show it as long as they have nothing set
    // for this layer, since PaintLayer then falls back to state 0.
    m_kLayers.SetLayerImage(iLayer, pkBitmap, 0);
    Invalidate();
}

void KvUI_IconCtrl::SetLayerOffset(int iLayer, int iState, GPoint kOffset)
{
    m_kLayers.SetLayerOffset(iLayer, kOffset, iState);
    Invalidate();
}

// The leading :: is needed to reach the free function: inside the class the plain name finds this
// method, which takes other arguments. The same goes for SetFrameType.
void KvUI_IconCtrl::SetBaseColor(uint32_t uiArgb)
{
    ::SetBaseColor(m_kLayers, uiArgb, false);
    Invalidate();
}

void KvUI_IconCtrl::SetFrameType(int32_t iType)
{
    ::SetFrameType(m_kLayers, iType, false);
    Invalidate();
}

// ---- children

void KvUI_IconCtrl::AdoptChild(GCtrl* pkChild)
{
    // The child's member pointer must be set before this is called, because the restacking at the
    // end walks the members and would miss a child not yet stored there.
    PrepareChild(pkChild);
    AddChild(pkChild);
    RestackChildren();
}

// Ends both references: RemoveChild the parent's, Release the icon's own. Callers empty their
// member first and pass a local copy, so code run by the removal does not find the child through
// the icon.
void KvUI_IconCtrl::DropChild(GCtrl*& pkChild)
{
    if (!pkChild)
        return;
    RemoveChild(pkChild);
    pkChild->Release();
    pkChild = nullptr;
    Invalidate();
}

// Each child in turn is moved to the front, so the last in the array ends on top: the number
// covers the caption, and the first overlay lies lowest. Children are made on demand, and without
// this their order would depend on which was needed first.
void KvUI_IconCtrl::RestackChildren()
{
    GCtrl* const apkOrder[] = {m_pkOverlayImage,   m_pkSecondOverlayImage, m_pkMarkImage,
                               m_pkSelectionImage, m_pkHoverImage,         m_pkGauge,
                               m_pkCaption,        m_pkNumberBadge};
    for (GCtrl* pkChild : apkOrder)
        if (pkChild)
            pkChild->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepSize | kGPlaceToFront, GRect());
}

// A negative number removes the badge, while 0 is shown as a digit.
void KvUI_IconCtrl::SetNumber(int32_t iNumber)
{
    if (iNumber < 0) {
        RemoveNumberBadge();
        return;
    }
    if (!m_pkNumberBadge) {
        m_pkNumberBadge = new KvUI_BitmapFontCtrl(7);
        m_pkNumberBadge->SetFixedSize(30, 11);
        m_pkNumberBadge->SetPlacement(0, 1, 20, 30, 11);
        AdoptChild(m_pkNumberBadge);
    }
    char acDigits[16];
    snprintf(acDigits, sizeof(acDigits), "%d", iNumber);
    // The digits are plain ASCII, so each char can be widened to a char16_t without conversion.
    // The longest value, 2147483647, has ten digits and fits the buffer.
    const std::u16string kText(acDigits, acDigits + std::char_traits<char>::length(acDigits));
    m_pkNumberBadge->SetText(kText.c_str());
    Invalidate();
}

void KvUI_IconCtrl::SetText(const char16_t* pcText)
{
    if (!pcText || !*pcText) {
        RemoveCaption();
        return;
    }
    if (!m_pkCaption) {
        m_pkCaption = new KvUI_BitmapFontCtrl(8);
        m_pkCaption->SetPlacement(0, 0, 0, 16, 18);
        AdoptChild(m_pkCaption);
    }
    // Set before the placement below, which measures the new text: a width of 9 keeps the 16-pixel
    // box and a width of 23 widens it to 23.
    m_pkCaption->SetText(pcText);
    // One letter fits the 16-pixel box; two ("ET") need their glyphs' width.
    m_pkCaption->SetPlacement(kGPlaceKeepZOrder, 0, 0, std::max(16, m_pkCaption->GetTextWidth()), 18);
    Invalidate();
}

// Creates the gauge on first use, so a value alone is enough to make it appear.
void KvUI_IconCtrl::SetGaugeValue(float fValue)
{
    if (!m_pkGauge) {
        m_pkGauge = new KvUI_PointBarCtrl(KvUI_PointBarCtrl::Shape{28, 9, 1, 1});
        m_pkGauge->SetColorMode(3);
        m_pkGauge->SetTextVisible(false);
        m_pkGauge->SetPlacement(0, 2, 20, 28, 9);
        AdoptChild(m_pkGauge);
    }
    m_pkGauge->SetValue(fValue);
}

// A negative maximum removes the gauge. Otherwise a missing gauge is first created with value 0.
void KvUI_IconCtrl::SetGaugeMax(float fMaximum)
{
    if (fMaximum < 0.0f) {
        RemoveGauge();
        return;
    }
    if (!m_pkGauge)
        SetGaugeValue(0.0f);
    m_pkGauge->SetMaxValue(fMaximum);
}

void KvUI_IconCtrl::RemoveGauge()
{
    GCtrl* pkChild = m_pkGauge;
    m_pkGauge = nullptr;
    DropChild(pkChild);
}

void KvUI_IconCtrl::RemoveNumberBadge()
{
    GCtrl* pkChild = m_pkNumberBadge;
    m_pkNumberBadge = nullptr;
    DropChild(pkChild);
}

void KvUI_IconCtrl::RemoveCaption()
{
    GCtrl* pkChild = m_pkCaption;
    m_pkCaption = nullptr;
    DropChild(pkChild);
}

// With bApply false the type is only stored, so that the timings can be set before ApplyOverlay
// reads both.
void KvUI_IconCtrl::SetOverlayType(int32_t iType, bool bApply)
{
    m_iOverlayType = iType;
    if (bApply)
        ApplyOverlay();
}

// Takes the slot by reference so that the member is filled before AdoptChild restacks. An image
// already there is reused with its animations stopped, so that an old one does not run on beneath
// the new. The slot keeps the reference; callers must not release the result.
KvUI_ImageCtrl* KvUI_IconCtrl::PrepareImage(KvUI_ImageCtrl*& pkSlot)
{
    if (!pkSlot) {
        pkSlot = new KvUI_ImageCtrl(nullptr, 0);
        const GSize kDrawing = DrawingSize();
        pkSlot->SetPlacement(0, 0, 0, kDrawing.width, kDrawing.height);
        AdoptChild(pkSlot);
    }
    pkSlot->StopAllAnimations();
    return pkSlot;
}

void KvUI_IconCtrl::RemoveImage(KvUI_ImageCtrl*& pkSlot)
{
    if (!pkSlot)
        return;
    pkSlot->StopAllAnimations();
    GCtrl* pkChild = pkSlot;
    pkSlot = nullptr;
    DropChild(pkChild);
}

void KvUI_IconCtrl::ApplyOverlay()
{
    // Type 0 means no overlay, so the child is removed rather than left invisible.
    if (m_iOverlayType == 0) {
        RemoveOverlayImage();
        return;
    }
    KvUI_ImageCtrl* pkImage = PrepareImage(m_pkOverlayImage);
    switch (m_iOverlayType) {
    case 1:
        // Black with alpha 0x99, which is 153 of 255, or 60 %.
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x99000000u);
        break;
    case 2:
        pkImage->SetPaintAnimation(1, m_fOverlayDuration);
        // The elapsed time goes in as well, so with a duration of 10 and 4 elapsed the animation
        // is started at 4 instead of 0.
        pkImage->StartPaintAnimation(false, m_fOverlayElapsed);
        break;
    case 3:
        pkImage->SetColorAnimation(1, 0.5f);
        pkImage->StartColorAnimation(true, 0.0f);
        break;
    case 4:
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x6663FFE3u);
        break;
    default:
        break;
    }
    pkImage->Invalidate();
}

void KvUI_IconCtrl::ApplySecondOverlay()
{
    // Exactly -1 stands for no second overlay. The value has an exact float form, so the equality
    // test is reliable.
    if (m_fSecondDuration == -1.0f) {
        RemoveSecondOverlayImage();
        return;
    }
    KvUI_ImageCtrl* pkImage = PrepareImage(m_pkSecondOverlayImage);
    pkImage->SetPaintAnimation(2, m_fSecondDuration);
    pkImage->StartPaintAnimation(false, m_fSecondElapsed);
}

void KvUI_IconCtrl::SetMarkType(int32_t iType, bool bApply)
{
    m_iMarkType = iType;
    if (!bApply)
        return;
    // The type has already been stored by now. Type 0 drops the image, and only type 1 sets a
    // bitmap; other values leave the prepared image without a new one.
    if (iType == 0) {
        RemoveMarkImage();
        return;
    }
    KvUI_ImageCtrl* pkImage = PrepareImage(m_pkMarkImage);
    if (iType == 1) {
        GBitmap* pkMark = KvUI_GFCManager::GetImageFromPaletteById(62061);
        pkImage->SetBitmap(pkMark);
        if (pkMark)
            pkMark->Release();
    }
}

// ---- selection and the update payload

void KvUI_IconCtrl::DoSelect(bool bSelect, bool bExclusive, int iNotify)
{
    KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetSelectionWindow(this);
    if (!pkWindow) {
        WriteInterfaceErrorLog("DoSelect Error!", SOURCE_FILE, SELECT_ERROR_LINE);
        return;
    }
    // Deselecting skips the selectable test, so an icon that has been made unselectable can still
    // be cleared. It posts no event, whatever iNotify says.
    if (!bSelect) {
        pkWindow->Select(this, false, m_iSelectGroup, bExclusive);
        return;
    }
    if (!Selectable().IsSelectable())
        return;
    pkWindow->Select(this, true, m_iSelectGroup, bExclusive);
    if (iNotify == 1)
        PostIconEvent(0, ACTION_SELECTED, 0, 0);
}

// Applies only the fields whose flag is set, in a fixed order that matters in several places.
void KvUI_IconCtrl::ApplyIconEventData(const KvUI_IconEventData& kData)
{
    const uint32_t uiFlags = kData.m_uiFlags;
    // Resetting comes before the merge below; the other way round it would wipe the layers just
    // delivered.
    if (uiFlags & KvUI_IconEventData::FLAG_RESET_LAYERS)
        m_kLayers.Reset();
    if (uiFlags & KvUI_IconEventData::FLAG_LAYERS)
        ApplyLayerSet(kData.m_kLayers, true);
    if (uiFlags & KvUI_IconEventData::FLAG_CLICK)
        SetClickEnable(kData.m_ucClick != 0);
    if (uiFlags & KvUI_IconEventData::FLAG_DRAG)
        SetDragEnable(kData.m_ucDrag != 0);
    // The value comes before the maximum, so a payload with value 5 and maximum -1 ends without a
    // gauge.
    if (uiFlags & KvUI_IconEventData::FLAG_GAUGE_VALUE)
        SetGaugeValue(kData.m_fGaugeValue);
    if (uiFlags & KvUI_IconEventData::FLAG_GAUGE_MAXIMUM)
        SetGaugeMax(kData.m_fGaugeMaximum);
    if (uiFlags & KvUI_IconEventData::FLAG_NUMBER)
        SetNumber(kData.m_iNumber);
    if (uiFlags & KvUI_IconEventData::FLAG_TEXT)
        SetText(kData.m_kText.c_str());
    // Stored without being applied, so that type and values arriving together build the overlay
    // once, with the new timings. If only the type arrives, the branch further down applies it
    // with the timings from before.
    if (uiFlags & KvUI_IconEventData::FLAG_OVERLAY_TYPE)
        SetOverlayType(kData.m_iOverlayType, false);
    if (uiFlags & KvUI_IconEventData::FLAG_OVERLAY_VALUES) {
        SetOverlayValues(kData.m_afOverlay[0], kData.m_afOverlay[1]);
        ApplyOverlay();
    } else if (uiFlags & KvUI_IconEventData::FLAG_OVERLAY_TYPE) {
        ApplyOverlay();
    }
    if (uiFlags & KvUI_IconEventData::FLAG_SECOND_OVERLAY) {
        SetSecondOverlayValues(kData.m_afSecondOverlay[0], kData.m_afSecondOverlay[1]);
        ApplySecondOverlay();
    }
    if (uiFlags & KvUI_IconEventData::FLAG_SELECTED)
        DoSelect(kData.m_ucSelected != 0, true, 1);
    if (uiFlags & KvUI_IconEventData::FLAG_SELECTABLE)
        Selectable().SetSelectable(kData.m_ucSelectable);
    if (uiFlags & KvUI_IconEventData::FLAG_BALLOON)
        SetBalloonHelp(kData.m_kBalloonHelp.Get());
    // The payload's small-button index, tri-state value and sound flag.
    if (uiFlags & KvUI_IconEventData::FLAG_LAYER_IMAGE) {
        SetSmallButtonLook(m_kLayers, kData.m_iLayerImageId, true);
        Invalidate();
    }
    if (uiFlags & KvUI_IconEventData::FLAG_SLOT_IMAGE) {
        SetTriStateLook(m_kLayers, kData.m_iSlotImageId, true);
        m_iTriStateValue = kData.m_iSlotImageId;
        Invalidate();
    }
    if (uiFlags & KvUI_IconEventData::FLAG_OPTION)
        m_ucSoundOn = kData.m_ucOption;
    // The drag object carries a copy of the layers made before this payload, so it is dropped
    // instead of being kept with the old look.
    ReleaseDragObject();
}

// ---- icon events

bool KvUI_IconCtrl::PostIconEvent(int iButton, int iCode, int iX, int iY)
{
    // Fills the event first and then decides by action whether it goes out; the result tells
    // whether it was posted. Most actions need clicks enabled, but a press with button 1 passes
    // without them, and a drop depends only on what lies under the pointer.
    const bool bClick = IsClickEnable();
    KvUI_IconNotifyEvent* pkEvent = new KvUI_IconNotifyEvent();
    pkEvent->m_iButton = iButton;
    pkEvent->m_kGCD = GetGCD();
    pkEvent->m_iMouseX = iX;
    pkEvent->m_iMouseY = iY;
    pkEvent->m_iDragOffsetX = GetPressLocal()->x;
    pkEvent->m_iDragOffsetY = GetPressLocal()->y;
    pkEvent->m_iTargetKind = 0;
    bool bPost = false;
    switch (iCode) {
    case ACTION_CLICK:
    case ACTION_DOUBLE_CLICK:
        bPost = bClick;
        break;
    case ACTION_PRESS:
        bPost = bClick || iButton == 1;
        break;
    case ACTION_RELEASE:
    case ACTION_SELECTED:
        bPost = bClick;
        break;
    case ACTION_DROP: {
        GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
        GCtrlManager* pkManager = pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
        // The desktop's corner is added for the hit test: with left 100, an x of 40 is looked up
        // at 140.
        const GRect kDesktop = KvUI_GFCManager::GetDesktopRect();
        GCtrl* pkUnder =
            pkManager ? pkManager->GetControlAt(iX + kDesktop.left, iY + kDesktop.top, GetDragObject()) : nullptr;
        // An icon is tested before a window, because an icon inside a window would otherwise be
        // reported as that window. If the control found is neither an icon nor part of a top-level
        // window, nothing is posted.
        if (!pkUnder || pkUnder == pkDesktop) {
            pkEvent->m_iTargetKind = KvUI_IconNotifyEvent::TARGET_NOTHING;
            bPost = true;
        } else if (KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkUnder)) {
            pkEvent->m_iTargetKind = KvUI_IconNotifyEvent::TARGET_ICON;
            pkEvent->m_kTargetGCD = pkIcon->GetGCD();
            bPost = true;
        } else if (KvUI_WindowCtrl* pkWindow =
                       KvUI_Cast<KvUI_WindowCtrl>(KvUI_GFCManager::GetTopLevelControl(pkUnder))) {
            pkEvent->m_iTargetKind = KvUI_IconNotifyEvent::TARGET_WINDOW;
            pkEvent->m_iTargetWindowHandle = pkWindow->GetHandle();
            bPost = true;
        }
        break;
    }
    default:
        break;
    }
    // Up to here the event belongs to this method, so it has to be deleted when it is not posted.
    if (!bPost) {
        delete pkEvent;
        return false;
    }
    pkEvent->m_iAction = iCode;
    // Copied before the event is handed over; the click message below then needs nothing from
    // pkEvent, which is not touched after the post.
    const GCD kGCD = GetGCD();
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
    if (iCode == ACTION_CLICK || iCode == ACTION_DOUBLE_CLICK)
        SendIconClick(kGCD);
    return true;
}

// ---- mouse part

void KvUI_IconCtrl::OnMouseStateChange(int iState)
{
    // State 1 shows the highlight and state 0 removes it. State 2, the pressed one, changes
    // nothing, so the highlight stays during a press.
    if (m_ucHoverHighlight) {
        if (iState == 1) {
            KvUI_ImageCtrl* pkHover = PrepareImage(m_pkHoverImage);
            pkHover->SetBitmapAnimation(1, 0.5f);
            pkHover->StartBitmapAnimation(true, 0.0f);
        } else if (iState == 0) {
            RemoveHoverImage();
        }
    }
    KvUI_OnMouseBase::OnMouseStateChange(iState);
}

void KvUI_IconCtrl::OnClick(int iButton, GPoint kPoint)
{
    // Reported for every button; restoring the linked window and the sound follow for button 0
    // only.
    PostIconEvent(iButton, ACTION_CLICK, kPoint.x, kPoint.y);
    if (iButton != 0)
        return;
    if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(m_iLinkedWindow))
        pkWindow->OnRestore(nullptr, nullptr);
    if (m_ucSoundOn && m_ucClickSoundOn && !IsEmptyTriState())
        KvUI_GFCManager::RequestSound(1016, this);
}

void KvUI_IconCtrl::OnDoubleClick(int iButton, GPoint kPoint)
{
    PostIconEvent(iButton, ACTION_DOUBLE_CLICK, kPoint.x, kPoint.y);
}

void KvUI_IconCtrl::OnMouseDown(int iButton, GPoint kPoint)
{
    PostIconEvent(iButton, ACTION_PRESS, kPoint.x, kPoint.y);
}

void KvUI_IconCtrl::OnMouseUp(int iButton, GPoint kPoint)
{
    if (iButton == 0) {
        // Selection comes first because the choice of sound below asks whether the icon is now
        // selected. The selected event is therefore also posted ahead of the release event.
        KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetSelectionWindow(this);
        if (!pkWindow) {
            WriteInterfaceErrorLog("DoSelect Error!", SOURCE_FILE, SELECT_ERROR_LINE);
        } else if (Selectable().IsSelectable()) {
            pkWindow->Select(this, true, m_iSelectGroup, true);
            PostIconEvent(0, ACTION_SELECTED, 0, 0);
        }
        if (m_ucSoundOn) {
            if (Selectable().IsSelected())
                KvUI_GFCManager::RequestSound(1012, this);
            else if (IsEmptyTriState())
                KvUI_GFCManager::RequestSound(1017, this);
        }
    }
    PostIconEvent(iButton, ACTION_RELEASE, kPoint.x, kPoint.y);
}

void KvUI_IconCtrl::OnDrag(int iButton, GPoint kPoint)
{
    KvUI_OnMouseBase::OnDrag(iButton, kPoint);
}

void KvUI_IconCtrl::OnDrop(int iButton, GPoint kPoint)
{
    PostIconEvent(iButton, ACTION_DROP, kPoint.x, kPoint.y);
    KvUI_OnMouseBase::OnDrop(iButton, kPoint);
}

// The caller receives the new icon with its one reference. It is always framed and has only the
// default look of its kind; OnDragObjectCreated then gives it this icon's layers.
void KvUI_IconCtrl::CreateDragObject(GCtrl** ppkOut)
{
    if (ppkOut)
        *ppkOut = new KvUI_IconCtrl(m_iKind, true, -1);
}

void KvUI_IconCtrl::OnDragObjectCreated(GCtrl* pkDragObject)
{
    KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkDragObject);
    if (!pkIcon)
        return;
    KvUI_IconLayerSet& kTarget = pkIcon->GetLayerSet();
    // Cleared first, so that nothing of the kind's default look remains under the merged layers.
    kTarget.Reset();
    for (int i = 0; i < STATE_COUNT; ++i)
        kTarget.Merge(m_kLayers.GetState(i), i);
    pkIcon->Invalidate();
    // A 60 % translucent copy.
    for (int iLayer = 0; iLayer < LAYER_COUNT; ++iLayer) {
        // Scales the alpha by 153/255: 255 becomes 153 and 128 becomes 76. Only state 0 is
        // changed, and a layer without a colour of its own is left so, since giving it one would
        // make PaintLayer tint its image.
        const uint32_t uiColor = kTarget.GetLayerColor(iLayer, 0);
        const uint32_t uiAlpha = (uiColor >> 24) * 153 / 255;
        if (kTarget.GetLayerFlags(iLayer, 0) & KvUI_IconLayerState::FLAG_COLOR)
            kTarget.SetLayerColor(iLayer, (uiColor & 0x00FFFFFFu) | (uiAlpha << 24), 0);
    }
}

void KvUI_IconCtrl::OnSelectionChanged()
{
    if (Selectable().IsSelected()) {
        // The image exists only while the icon is selected; the fixed stacking order keeps it
        // below the hover highlight.
        KvUI_ImageCtrl* pkSelection = PrepareImage(m_pkSelectionImage);
        pkSelection->SetBitmapAnimation(2, 1.0f);
        pkSelection->StartBitmapAnimation(true, 0.0f);
    } else {
        RemoveSelectionImage();
    }
    Invalidate();
}

// ---- kit

GSize KvUI_IconCtrl::DrawingSize() const
{
    // The area the layers and overlay images fill. Kinds 0, 1 and 8 can have a frame, so their
    // inner size is fixed here; the others use the control's current size.
    switch (m_iKind) {
    case 0:
        return GSize{32, 32};
    case 1:
        return GSize{17, 17};
    case 8:
        return GSize{12, 12};
    default:
        return GSize{GetWidth(), GetHeight()};
    }
}

void KvUI_IconCtrl::PaintLayer(GDrawContext& kContext, int iLayer, GSize kDrawing, bool bShift)
{
    // Chooses the state to draw: the mouse state if this layer has something set for it, otherwise
    // state 0, and nothing if that is empty too. An icon with clicks disabled is drawn in state 0
    // whatever the mouse does.
    int iState = GetMouseState();
    if (!KvUI_IconLayerSet::ValidState(iState))
        iState = 0;
    if (m_kLayers.GetLayerFlags(iLayer, iState) == 0) {
        if (m_kLayers.GetLayerFlags(iLayer, 0) == 0)
            return;
        iState = 0;
    }
    if (!IsClickEnable())
        iState = 0;
    // A fill reads no image offset or size: those come only for an image.
    KvUI_IconLayerSet::Layer kLayer = m_kLayers.GetLayerLook(iState, iLayer);
    // An image on a layer given no colour (a reset layer set's) is drawn as it is, not tinted away.
    const uint32_t uiColor =
        kLayer.pkBitmap && !(kLayer.uiFlags & KvUI_IconLayerState::FLAG_COLOR) ? 0xFFFFFFFFu : kLayer.uiColor;
    GBitmapD3D9* pkTexture = dynamic_cast<GBitmapD3D9*>(kLayer.pkBitmap);
    // A colour with zero alpha would draw nothing, but a texture still goes on, as its path below
    // does not use the colour.
    if (!pkTexture && (uiColor >> 24) == 0)
        return;
    const int iLeft = kLayer.kRect.left + (bShift ? 2 : 0);
    const int iTop = kLayer.kRect.top + (bShift ? 2 : 0);
    // The rectangle holds insets from each side, not corners. With a drawing width of 32 and no
    // insets, the press shift gives left 2 and width 30, so the right edge stays at 32.
    const int iWidth = kDrawing.width - (iLeft + kLayer.kRect.right);
    const int iHeight = kDrawing.height - (iTop + kLayer.kRect.bottom);
    if (!kLayer.pkBitmap) {
        kContext.FillRectWith(GRect{iLeft, iTop, iLeft + iWidth - 1, iTop + iHeight - 1}, kLayer.uiColor,
                              GColorCombine{BlendSource, Disable});
        return;
    }
    if (iWidth <= 0 || iHeight <= 0)
        return;
    // The look read above served for the colour and the insets; the image's offset and size are
    // needed from here on, so the whole layer is read for the same state.
    kLayer = m_kLayers.GetLayer(iState, iLayer);
    kContext.PushEffect(GFx_Blit);
    GBlitFx& kBlit = kContext.GetBlitFx();
    if (pkTexture) {
        // Combining is disabled, so the texture is drawn without the layer's tint.
        kBlit.factorCombine = GColorCombine{Disable, Disable};
        kBlit.factorColor = 0xFFFFFFFFu;
        kContext.StretchBlit(iLeft, iTop, iWidth, iHeight, pkTexture, kGBlitStretched, nullptr);
    } else {
        // A size of -1 by -1 means the whole bitmap; otherwise offset and size cut one cell out of
        // it.
        const GSize kSource =
            kLayer.kSize.width == -1 && kLayer.kSize.height == -1 ? kLayer.pkBitmap->GetSize() : kLayer.kSize;
        const GRect kFrom = GRectFromSize(kLayer.kOffset.x, kLayer.kOffset.y, kSource.width, kSource.height);
        kBlit.factorCombine = GColorCombine{Modulate, Modulate};
        kBlit.factorColor = uiColor;
        // Equal sizes are copied plainly. A 32-pixel image on a pressed, shifted icon has only 30
        // pixels left and is therefore squeezed, not cut off.
        if (kSource.width == iWidth && kSource.height == iHeight)
            kContext.Blit(iLeft, iTop, kLayer.pkBitmap, kGBlitPlain, &kFrom);
        else
            kContext.StretchBlit(iLeft, iTop, iWidth, iHeight, kLayer.pkBitmap, kGBlitStretched, &kFrom);
    }
    // Pairs with the push above; a return added between the two would leave the effect on the
    // stack.
    kContext.PopEffect(GFx_Blit);
}

void KvUI_IconCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    // The layers move only while a clickable icon is pressed and its kind asks for it; an icon
    // linked to a window does not shift.
    const bool bShift = m_iLinkedWindow == 0 && GetMouseState() == 2 && IsClickEnable() && m_ucPressShift;
    const GSize kDrawing = DrawingSize();
    // The frame is painted first so that the layers lie over it, in rising order. It does not take
    // part in the press shift.
    if (m_ucFramed && m_pkFrameImage)
        kContext.Blit(0, 0, m_pkFrameImage, kGBlitPlain, nullptr);
    for (int iLayer = 0; iLayer < LAYER_COUNT; ++iLayer)
        PaintLayer(kContext, iLayer, kDrawing, bShift);
    GCtrl::OnPaint(kContext, kArea);
}

void KvUI_IconCtrl::PrefetchPaintData() const
{
#if defined(__GNUC__) || defined(__clang__)
    // The mouse state, the look's fields and the normal state's layers (the state OnPaint falls back on).
    __builtin_prefetch(GetMouseStateAddress());
    __builtin_prefetch(&m_iKind);
    const char* pcLayers = reinterpret_cast<const char*>(&m_kLayers.GetState(0));
    // Touches one address per 64 bytes. If the structure starts inside a cache line, its tail can
    // reach one line more: 100 bytes starting at offset 40 are touched at 40 and 104, yet end at
    // 139 in a third line, which the extra prefetch after the loop covers.
    for (size_t i = 0; i < sizeof(KvUI_IconLayerState); i += 64)
        __builtin_prefetch(pcLayers + i);
    __builtin_prefetch(pcLayers + sizeof(KvUI_IconLayerState) - 1);
#endif
    GCtrl::PrefetchPaintData();
}

void KvUI_IconCtrl::OnShowChanged(bool bShown)
{
    GCtrl::OnShowChanged(bShown);
    // An icon can vanish under a pointer that does not move, so the leave is sent by hand.
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_IconCtrl::CalcPreferredSize(GSize& kOut, int)
{
    // The size chosen for the kind, frame included, not the control's current size.
    kOut = m_kSize;
    return true;
}

void KvUI_IconCtrl::LimitMove(int& iX, int& iY)
{
    // The base limits apply to every icon; the screen limits below are added only for one linked
    // to a window, which has to stay reachable for restoring it.
    GCtrl::LimitMove(iX, iY);
    if (m_iLinkedWindow == 0)
        return;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The icon's own size: a move may come before the kit size is set.
    constexpr int KEEP = 37;
    // On the left, an icon 37 wide stops at x 0 and one 32 wide at x 5. On the right, a screen
    // 1920 wide gives a limit of 1883. The vertical limits work the same way.
    if (iX + m_kSize.width < KEEP)
        iX = KEEP - m_kSize.width;
    if (iX > iScreenWidth - KEEP)
        iX = iScreenWidth - KEEP;
    if (iY + m_kSize.height < KEEP)
        iY = KEEP - m_kSize.height;
    if (iY > iScreenHeight - KEEP)
        iY = iScreenHeight - KEEP;
}
