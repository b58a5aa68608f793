/*
 * Builds the keyed tracks for the three animations, steps them once per frame, draws the
 * clock-hand shade and turns mouse input into posted UI events. An animation is set up by its Set
 * method, then run by its Start method, which registers the control with the animation manager.
 * Animate evaluates the running tracks, writes the results into the bitmap selection, the colour
 * properties or the paint value, and stops a finished track before telling the parent. The colour
 * pulse and the shade both use the bitmap default colour property, so a change to one can show in
 * the other. The tracks are owned here, and the Stop methods are where they are deleted.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

#include <gfc/GBitmap.h>

#include <algorithm>
#include <cmath>

KVUI_IMPLEMENT_CLASS_2(KvUI_ImageCtrl, GImageCtrl, KvUI_Base)

namespace {

constexpr int32_t FRAME_IMAGES_1[] = {62076, 62077, 62078, 62079};
constexpr int32_t FRAME_IMAGES_2[] = {62086, 62087, 62088, 62089, 62090, 62091, 62092, 62093};

uint8_t ColorByte(float fValue)
{
    // Written as a negated comparison so that NaN also gives 0. With the upper clamp this keeps
    // the cast within a byte; 177.9 becomes 177, since the cast cuts the fraction off.
    if (!(fValue > 0.0f))
        return 0;
    return fValue >= 255.0f ? 255 : static_cast<uint8_t>(fValue);
}

void FillShadeRect(GDrawContext& kContext, int iX, int iY, int iWidth, int iHeight)
{
    // The right and bottom edges passed here are the last pixels covered, hence the minus one: x 5
    // with width 10 gives 5 to 14.
    kContext.FillRect(GRect{iX, iY, iX + iWidth - 1, iY + iHeight - 1});
}

} // namespace

// Picks the frame of the key that Locate finds and holds it until the next key. pbValid may be
// null, the other two outputs may not. Before the start time a frame is still written, but pbValid
// reports false, and callers must then ignore it.
bool KvUI_FrameKeyTrack::Evaluate(float fNow, int32_t* piFrame, bool* pbFinished, bool* pbValid)
{
    if (!piFrame || !pbFinished || m_kTimes.empty())
        return false;
    const Position kAt = Locate(fNow);
    *piFrame = m_kFrames[kAt.uiKey];
    *pbFinished = kAt.eKind != Position::NotStarted && kAt.uiKey + 1 >= m_kTimes.size() && !m_bLoop;
    if (pbValid)
        *pbValid = kAt.eKind != Position::NotStarted;
    return true;
}

KvUI_ImageCtrl::KvUI_ImageCtrl(GBitmap* pkBitmap, uint32_t uiFlags)
    : GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBitmap, uiFlags | 0x300), KvUI_Base(GCD_KIND)
{
    Selectable().SetOwner(this);
    Properties().SetColor(GFC_Control_Image_Color_Inner, 0x00000000u);
    Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFFFFFFu);
    Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
}

// The animation members are left out of the initializer list on purpose of ownership: they take
// their defaults, so the two controls never delete the same track. The owner and the drag object
// are cleared too, and the selectable part is pointed at this control instead of the source.
KvUI_ImageCtrl::KvUI_ImageCtrl(const KvUI_ImageCtrl& kOther) : GImageCtrl(kOther), KvUI_Base(kOther)
{
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
}

KvUI_ImageCtrl::~KvUI_ImageCtrl()
{
    // Takes the control out of the animation manager if a track is still running, so that the
    // manager is not left stepping a destroyed control, and deletes the tracks.
    StopAllAnimations();
}

// False when there is no manager or it refuses the control. The Start methods then leave their
// track unstarted, as nothing would step it.
bool KvUI_ImageCtrl::Register()
{
    KvUI_AnimationManager* pkManager = KvUI_AnimationManager::GetInstance();
    return pkManager && pkManager->AddAnimation(this);
}

void KvUI_ImageCtrl::Unregister()
{
    if (KvUI_AnimationManager* pkManager = KvUI_AnimationManager::GetInstance())
        pkManager->RemoveAnimation(this);
}

// Type 0 only stops the current animation. Types 1 and 2 load four or eight palette images as the
// bitmap list and key them evenly over the track. The track does not run until
// StartBitmapAnimation.
void KvUI_ImageCtrl::SetBitmapAnimation(int32_t iType, float fDuration)
{
    StopBitmapAnimation();
    m_iBitmapAnimType = iType;
    if (iType == 0)
        return;
    m_pkBitmapAnim = new KvUI_FrameKeyTrack();
    m_pkBitmapAnim->SetDuration(fDuration);
    const int32_t* piImages = nullptr;
    int iCount = 0;
    if (iType == 1) {
        piImages = FRAME_IMAGES_1;
        iCount = 4;
    } else if (iType == 2) {
        piImages = FRAME_IMAGES_2;
        iCount = 8;
    }
    // For an unlisted type the track stays without keys, so Evaluate returns false and no finish
    // message is ever sent.
    if (!piImages)
        return; // an animation without keys and frames
    std::vector<GBitmap*> kFrames;
    for (int i = 0; i < iCount; ++i) {
        // Key times are fractions of the duration: four images give 0, 0.25, 0.5 and 0.75 for
        // frames 0 to 3.
        m_pkBitmapAnim->AddKey(static_cast<float>(i) / static_cast<float>(iCount), i);
        kFrames.push_back(KvUI_GFCManager::GetImageFromPaletteById(piImages[i]));
    }
    // This closing key gives the last image its full share of time. Without it a track of four
    // images would finish at 0.75, the moment frame 3 appears. Frame 0 here also makes a loop join
    // up.
    m_pkBitmapAnim->AddKey(1.0f, 0);
    // A missing image leaves its frame empty.
    std::vector<GBitmap*> kPresent;
    for (GBitmap* pkFrame : kFrames)
        kPresent.push_back(pkFrame ? pkFrame : GBitmap::Create(1, 1));
    SetBitmapList(kPresent.data(), static_cast<int>(kPresent.size()));
    // Gives up the references obtained from the palette or from Create, now that the list has been
    // handed to the control.
    for (size_t i = 0; i < kPresent.size(); ++i)
        if (kPresent[i])
            kPresent[i]->Release();
    // No key holds -1, so the first valid step is sure to select a bitmap.
    m_iShownFrame = -1;
}

// The pulse changes opacity alone, with white kept throughout: type 1 goes from 178 down to 51 and
// back, type 2 from 255 to 128 and back. Equal first and last keys let a loop run without a jump.
// Other nonzero types get a track without keys.
void KvUI_ImageCtrl::SetColorAnimation(int32_t iType, float fDuration)
{
    StopColorAnimation();
    m_iColorAnimType = iType;
    if (iType == 0)
        return;
    m_pkColorAnim = new KvUI_ColorKeyTrack();
    m_pkColorAnim->SetDuration(fDuration);
    if (iType == 1 || iType == 2) {
        const float fHigh = iType == 1 ? 178.0f : 255.0f;
        const float fLow = iType == 1 ? 51.0f : 128.0f;
        m_pkColorAnim->SetKeyCount(3);
        m_pkColorAnim->SetKey(0, 0.0f, 255.0f, 255.0f, 255.0f, fHigh);
        m_pkColorAnim->SetKey(1, 0.5f, 255.0f, 255.0f, 255.0f, fLow);
        m_pkColorAnim->SetKey(2, 1.0f, 255.0f, 255.0f, 255.0f, fHigh);
    }
}

// The track runs from 0 to 1 whatever the type, but OnPaint draws a shade for types 1 and 2 only.
void KvUI_ImageCtrl::SetPaintAnimation(int32_t iType, float fDuration)
{
    StopPaintAnimation();
    m_iPaintAnimType = iType;
    if (iType == 0)
        return;
    m_pkPaintAnim = new KvUI_FloatKeyTrack();
    m_pkPaintAnim->SetDuration(fDuration);
    m_pkPaintAnim->SetKeyCount(2);
    m_pkPaintAnim->SetKey(0, 0.0f, 0.0f);
    m_pkPaintAnim->SetKey(1, 1.0f, 1.0f);
    // PaintShade reads its colour back from this property. Type 1 is white at opacity 0x66 (102 of
    // 255), type 2 a dark blue at 0xB2 (178 of 255).
    if (iType == 1)
        Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0x66FFFFFFu);
    else if (iType == 2)
        Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xB200005Au);
}

// Does nothing unless SetBitmapAnimation has made a track. The other two Start methods work the
// same way.
void KvUI_ImageCtrl::StartBitmapAnimation(bool bLoop, float fElapsed)
{
    if (!m_pkBitmapAnim || !Register())
        return;
    m_pkBitmapAnim->SetLoop(bLoop);
    // Backdating the start lets an animation be joined midway: at frame time 10 with 2 elapsed,
    // the track behaves as if started at 8.
    m_pkBitmapAnim->Start(KvUI_GFCManager::GetFrameTime() - fElapsed);
}

void KvUI_ImageCtrl::StartColorAnimation(bool bLoop, float fElapsed)
{
    if (!m_pkColorAnim || !Register())
        return;
    m_pkColorAnim->SetLoop(bLoop);
    m_pkColorAnim->Start(KvUI_GFCManager::GetFrameTime() - fElapsed);
}

void KvUI_ImageCtrl::StartPaintAnimation(bool bLoop, float fElapsed)
{
    if (!m_pkPaintAnim || !Register())
        return;
    m_pkPaintAnim->SetLoop(bLoop);
    m_pkPaintAnim->Start(KvUI_GFCManager::GetFrameTime() - fElapsed);
}

void KvUI_ImageCtrl::StopBitmapAnimation()
{
    // Without this return, the Stop call that opens SetBitmapAnimation would clear a bitmap list
    // on a control that never had a frame animation.
    if (m_iBitmapAnimType == 0 && !m_pkBitmapAnim)
        return;
    // Must come before the delete, since it asks the track whether it is running; a track that was
    // set but never started is only deleted.
    if (m_pkBitmapAnim && m_pkBitmapAnim->IsRunning())
        Unregister();
    delete m_pkBitmapAnim;
    m_pkBitmapAnim = nullptr;
    m_iBitmapAnimType = 0;
    SetBitmapList(nullptr, 0);
    m_iShownFrame = -1;
    Invalidate();
}

void KvUI_ImageCtrl::StopColorAnimation()
{
    // Protects the colours of a control without a colour animation, because the code below sets
    // both of them to fully transparent.
    if (m_iColorAnimType == 0 && !m_pkColorAnim)
        return;
    if (m_pkColorAnim && m_pkColorAnim->IsRunning())
        Unregister();
    delete m_pkColorAnim;
    m_pkColorAnim = nullptr;
    m_iColorAnimType = 0;
    Properties().SetColor(GFC_Control_Image_Color_Inner, 0x00000000u);
    Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0x00000000u);
    Invalidate();
}

void KvUI_ImageCtrl::StopPaintAnimation()
{
    if (m_iPaintAnimType == 0 && !m_pkPaintAnim)
        return;
    if (m_pkPaintAnim && m_pkPaintAnim->IsRunning())
        Unregister();
    delete m_pkPaintAnim;
    m_pkPaintAnim = nullptr;
    m_iPaintAnimType = 0;
    // A value of 0 makes OnPaint skip the shade, so a stopped or finished sweep leaves nothing
    // drawn.
    m_fPaintValue = 0.0f;
    Invalidate();
}

void KvUI_ImageCtrl::StopAllAnimations()
{
    // Has to be read before the stops, which null the pointers. It is needed for the paint
    // animation, whose own stop leaves the colour properties as they are.
    const bool bAny = m_pkBitmapAnim || m_pkColorAnim || m_pkPaintAnim;
    StopBitmapAnimation();
    StopColorAnimation();
    StopPaintAnimation();
    if (bAny) {
        Properties().SetColor(GFC_Control_Image_Color_Inner, 0x00000000u);
        Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0x00000000u);
    }
}

void KvUI_ImageCtrl::SetTexture(IDirect3DTexture9* pkTexture)
{
    GBitmapD3D9* pkBitmap = new GBitmapD3D9(pkTexture);
    SetBitmap(pkBitmap);
    // Drops the creation reference once the control has been given the bitmap.
    pkBitmap->Release();
}

// PaintShade uses the result without releasing it, unlike the palette images fetched by id in
// SetBitmapAnimation.
GBitmap* KvUI_ImageCtrl::GetQuadrantImage(int iIndex)
{
    return KvUI_GFCManager::GetStandardImage(iIndex);
}

// Without a parent the notice is dropped. The type travels in the first parameter, so the parent
// can tell which animation ended.
void KvUI_ImageCtrl::SendFinished(uint16_t uiMessageId, int32_t iType)
{
    GCtrl* pkParent = GetParentCtrl();
    if (!pkParent)
        return;
    GMessage kMessage;
    kMessage.id = uiMessageId;
    kMessage.param[0] = iType;
    pkParent->SendMessage(kMessage);
}

// Each block tests its track pointer afresh, because a finish message from the block before may
// have let the parent stop or replace the other animations.
void KvUI_ImageCtrl::Animate(float fNow)
{
    // The control lives through the step even when its parent lets it go on a finish message.
    GRef<GImageCtrl> kHold(this);
    if (m_pkBitmapAnim && m_pkBitmapAnim->IsRunning()) {
        int32_t iFrame = 0;
        bool bFinished = false;
        bool bValid = false;
        if (m_pkBitmapAnim->Evaluate(fNow, &iFrame, &bFinished, &bValid) && bValid) {
            if (iFrame != m_iShownFrame) {
                m_iShownFrame = iFrame;
                SelectBitmap(iFrame);
            }
            if (bFinished) {
                // The type is saved because the stop resets it to 0. Stopping before sending
                // matters too: a parent that sets a new animation in answer to the message would
                // otherwise have it deleted straight away.
                const int32_t iType = m_iBitmapAnimType;
                StopBitmapAnimation();
                SendFinished(MID_Image_FinishBitmapAnimation, iType);
            }
        }
    }
    if (m_pkColorAnim && m_pkColorAnim->IsRunning()) {
        KvUI_ColorKeyTrack::Value kPrevious;
        // A component of -1 lies outside the colour range, so the first evaluated colour counts as
        // a change and gets written.
        for (float& fComponent : kPrevious.afComponents)
            fComponent = -1.0f;
        // Copied out before Evaluate, so the comparison does not depend on what that call does to
        // the track's last value.
        if (const KvUI_ColorKeyTrack::Value* pkLast = m_pkColorAnim->GetLastValue())
            kPrevious = *pkLast;
        KvUI_ColorKeyTrack::Value kValue;
        bool bFinished = false;
        bool bValid = false;
        if (m_pkColorAnim->Evaluate(fNow, &kValue, &bFinished, &bValid) && bValid) {
            if (!(kValue == kPrevious)) {
                // The track holds red, green, blue, alpha, while the packed colour has alpha on
                // top: 255, 255, 255, 178 becomes 0xB2FFFFFF.
                const GColor uiColor = (static_cast<GColor>(ColorByte(kValue.afComponents[3])) << 24) |
                                       (static_cast<GColor>(ColorByte(kValue.afComponents[0])) << 16) |
                                       (static_cast<GColor>(ColorByte(kValue.afComponents[1])) << 8) |
                                       ColorByte(kValue.afComponents[2]);
                Properties().SetColor(GFC_Control_Image_Color_Inner, uiColor);
                Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiColor);
                Invalidate();
            }
            if (bFinished) {
                const int32_t iType = m_iColorAnimType;
                StopColorAnimation();
                SendFinished(MID_Image_FinishColorAnimation, iType);
            }
        }
    }
    if (m_pkPaintAnim && m_pkPaintAnim->IsRunning()) {
        const KvUI_FloatKeyTrack::Value* pkLast = m_pkPaintAnim->GetLastValue();
        // As with the colour, -1 forces a repaint on the first step, even when the value is 0.
        const float fPrevious = pkLast ? pkLast->afComponents[0] : -1.0f;
        float fValue = 0.0f;
        bool bFinished = false;
        bool bValid = false;
        if (m_pkPaintAnim->Evaluate(fNow, &fValue, &bFinished, &bValid) && bValid) {
            if (fValue != fPrevious) {
                m_fPaintValue = fValue;
                Invalidate();
            }
            if (bFinished) {
                const int32_t iType = m_iPaintAnimType;
                StopPaintAnimation();
                SendFinished(MID_Image_FinishOnPaintAnimation, iType);
            }
        }
    }
}

// Draws the part of the turn still to come. Quadrants run clockwise from the top right; passed
// ones are left bare, later ones are filled, and the current one combines a stretched corner
// picture with a plain rectangle. With b and c both 32 and a value of 0.3125, quadrant 0 is bare,
// quadrant 1 gets a 32 by 16 picture above a 32 by 16 fill, and quadrants 2 and 3 are full.
void KvUI_ImageCtrl::PaintShade(GDrawContext& kContext)
{
    const int b = GetWidth() / 2;
    const int c = GetHeight() / 2;
    const float fValue = m_fPaintValue;
    float r = fValue;
    // Leaves the progress inside the current quarter: 0.3125 becomes 0.0625.
    while (r >= 0.25f)
        r -= 0.25f;
    struct Box
    {
        GBitmap* pkImage;
        int x, y, w, h;
    };
    struct Fill
    {
        int x, y, w, h;
    };
    std::vector<Box> kBoxes;
    std::vector<Fill> kFills;
    // Maps the clockwise quadrant number to the index of its corner picture, which is stored in a
    // different order.
    static constexpr int s_aiCorner[4] = {1, 2, 0, 3};
    const GPoint akOrigins[4] = {{b, 0}, {b, c}, {0, c}, {0, 0}};
    for (int q = 0; q < 4; ++q) {
        const float fStart = 0.25f * static_cast<float>(q);
        const float fEnd = 0.25f * static_cast<float>(q + 1);
        if (fStart > fValue) {
            kFills.push_back({akOrigins[q].x, akOrigins[q].y, b, c}); // not reached yet
            continue;
        }
        if (fValue > fEnd)
            continue; // passed completely
        const bool bFirstHalf = r < 0.125f;
        // Rises from 0 to 1 over the first half of the quadrant and falls back over the second:
        // progress 0.0625 and 0.1875 both give 0.5.
        const float f = bFirstHalf ? r * 8.0f : (0.25f - r) * 8.0f;
        // The picture's width varies while the hand crosses a top or bottom edge, its height while
        // it crosses a side. Quadrants 0 and 2 begin at a top or bottom edge, 1 and 3 at a side,
        // so the choice flips at each half.
        const bool bWidthFirst = (q == 0 || q == 2) == bFirstHalf;
        int u = 0;
        int iBoxW = 0;
        int iBoxH = 0;
        if (bWidthFirst) {
            u = static_cast<int>(f * static_cast<float>(b));
            iBoxW = std::min(b, u);
            iBoxH = c;
        } else {
            u = static_cast<int>(f * static_cast<float>(c));
            iBoxW = b;
            iBoxH = u;
        }
        iBoxH = std::min(iBoxH, c);
        int iX = 0;
        int iY = 0;
        // Anchors the picture at the control's centre, the pivot of the hand, whatever its size.
        switch (q) {
        case 0: iX = b, iY = c - iBoxH; break;
        case 1: iX = b, iY = c; break;
        case 2: iX = b - iBoxW, iY = c; break;
        default: iX = b - iBoxW, iY = c - iBoxH; break;
        }
        if (iBoxH > 0)
            kBoxes.push_back({GetQuadrantImage(s_aiCorner[q]), iX, iY, iBoxW, iBoxH});
        // Only in the first half is there an area beyond the picture that the hand has not
        // touched; in the second half the picture covers all that remains.
        if (bFirstHalf) {
            switch (q) {
            case 0:
                if (b - u > 0)
                    kFills.push_back({b + u, 0, b - u, c});
                break;
            case 1:
                if (c - u > 0)
                    kFills.push_back({b, c + u, b, c - u});
                break;
            case 2:
                if (b - u > 0)
                    kFills.push_back({0, c, b - u, c});
                break;
            default:
                if (c - u > 0)
                    kFills.push_back({0, 0, b, c - u});
                break;
            }
        }
    }
    GColor uiShade = 0;
    GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiShade);
    // Both effects are pushed and popped in pairs so that the shade's settings do not leak into
    // later drawing.
    kContext.PushEffect(GFx_Blit);
    kContext.GetBlitFx().factorCombine = GColorCombine{Modulate, Modulate};
    kContext.GetBlitFx().factorColor = uiShade;
    for (const Box& kBox : kBoxes)
        if (kBox.pkImage && kBox.w > 0)
            kContext.StretchBlit(kBox.x, kBox.y, kBox.w, kBox.h, kBox.pkImage, kGBlitStretched, nullptr);
    kContext.PopEffect(GFx_Blit);
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().mode = 2;
    kContext.GetFillFx().color = uiShade;
    kContext.GetFillFx().combine = GColorCombine{BlendSource, Disable};
    for (const Fill& kFill : kFills)
        FillShadeRect(kContext, kFill.x, kFill.y, kFill.w, kFill.h);
    kContext.PopEffect(GFx_Fill);
}

// The shade goes down first and the kit's own painting follows it.
void KvUI_ImageCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    if ((m_iPaintAnimType == 1 || m_iPaintAnimType == 2) && m_fPaintValue != 0.0f)
        PaintShade(kContext);
    GImageCtrl::OnPaint(kContext, kArea);
}

// Hiding is reported as the mouse leaving, after the base class has dealt with the change.
void KvUI_ImageCtrl::OnShowChanged(bool bShown)
{
    GImageCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

// The event is not released here; it is handed over with the post. It carries the control's GCD,
// by which the receiver can tell the source.
void KvUI_ImageCtrl::PostImageEvent(int iButton, int32_t iAction, GPoint kPoint)
{
    KvUI_ImageEvent* pkEvent = new KvUI_ImageEvent();
    pkEvent->m_iButton = iButton;
    pkEvent->m_iAction = iAction;
    pkEvent->m_kGCD = GetGCD();
    pkEvent->m_iX = kPoint.x;
    pkEvent->m_iY = kPoint.y;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

// This and the three handlers below post their event first and then run the shared mouse handling.
// The wheel amount travels in the button field.
void KvUI_ImageCtrl::OnMouseWheel(GPoint kPoint, int iAmount)
{
    PostImageEvent(iAmount, KvUI_ImageEvent::ACTION_WHEEL, kPoint);
    KvUI_OnMouseBase::OnMouseWheel(kPoint, iAmount);
}

void KvUI_ImageCtrl::OnDrag(int iButton, GPoint kPoint)
{
    PostImageEvent(iButton, KvUI_ImageEvent::ACTION_DRAG, kPoint);
    KvUI_OnMouseBase::OnDrag(iButton, kPoint);
}

void KvUI_ImageCtrl::OnMouseDown(int iButton, GPoint kPoint)
{
    PostImageEvent(iButton, KvUI_ImageEvent::ACTION_PRESS, kPoint);
    KvUI_OnMouseBase::OnMouseDown(iButton, kPoint);
}

void KvUI_ImageCtrl::OnMouseUp(int iButton, GPoint kPoint)
{
    PostImageEvent(iButton, KvUI_ImageEvent::ACTION_RELEASE, kPoint);
    KvUI_OnMouseBase::OnMouseUp(iButton, kPoint);
}
