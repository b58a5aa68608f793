/*
 * Runs a game window's life on top of the GFC kit's window: building its parts, switching it
 * between normal, minimised, maximised and closed, painting it, blocking it behind a modal or
 * child window, and keeping a registry of selected controls. State changes meet in OnRestore,
 * Minimize, Maximize and Close, which move the window through SetParked, record the result through
 * WriteState and report it through PostStateEvent. m_iState holds what the window is now, while
 * m_iRequestedState holds what was asked for, so SetShown can replay it. m_kSaved carries
 * position, size, movability and resizability over a maximised or blocked phase. Handles,
 * stacking, modality, hide records and sounds go through KvUI_GFCManager. Pointers kept in slots
 * are counted references, and most builders drop their creation reference once a parent or slot
 * holds the object.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"

#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(KvUI_WindowCtrl, GWindowCtrl)

namespace {

constexpr const char* WINDOW_SOURCE_FILE = "KvUI_WindowCtrl";
constexpr int32_t SOUND_MINIMIZE_TO_RESTORE = 1004;
constexpr int32_t SOUND_MINIMIZE = 1002;
constexpr int32_t SOUND_MAXIMIZE = 1003;
constexpr int32_t SOUND_CLOSE = 1010;
// The flags name what a placement leaves alone, so the arguments for the kept parts are ignored
// and the callers pass 0 for them.
constexpr uint32_t PLACE_POSITION_ONLY = kGPlaceKeepSize | kGPlaceKeepZOrder;
constexpr uint32_t PLACE_SIZE_ONLY = kGPlaceKeepPosition | kGPlaceKeepZOrder;
constexpr uint32_t PLACE_TO_FRONT = kGPlaceToFront | kGPlaceKeepPosition | kGPlaceKeepSize; // 0x23

// Maps the open sound kind given at construction to a sound id: kind 2 gives 1006. Kinds outside 1
// to 5 give -1, which OnRestore must test for, as it means no sound.
int32_t OpeningSoundOf(int32_t iKind)
{
    switch (iKind) {
    case 1: return 1009;
    case 2: return 1006;
    case 3: return 1007;
    case 4: return 1008;
    case 5: return 1020;
    default: return -1;
    }
}

// Stores a counted pointer in a slot. The new object is referenced before the old one is released,
// so storing the object the slot already holds cannot destroy it midway. Null empties the slot.
// The slot takes a reference of its own, so a caller that created the object still has to release
// it.
template <class T>
void ReplaceRef(T*& pkSlot, T* pkObject)
{
    if (pkObject)
        pkObject->AddRef();
    if (pkSlot)
        pkSlot->Release();
    pkSlot = pkObject;
}

// A bar of one colour: an image control without a picture that fills itself.
GImageCtrl* MakeColorBar(uint32_t uiArgb)
{
    GImageCtrl* pkBar = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, GFC_CF_IMAGE_INNERFILL);
    pkBar->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    pkBar->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{BlendSource, Disable});
    // SetCtrlFlags takes both flag words, so the second is read and handed back unchanged.
    pkBar->SetCtrlFlags((pkBar->GetFlagWord1() & ~0x4000u) | GFC_CF_HITTEST_NOHIT, pkBar->GetFlagWord2());
    return pkBar;
}

// The piece comes back with its creation reference, which the caller releases after a slot or
// parent has taken it. A null bitmap is passed on as it is.
GImageCtrl* MakeImagePiece(GBitmap* pkBitmap, uint32_t uiImageFlags)
{
    return new GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBitmap, uiImageFlags);
}

} // namespace

// ---- construction -----------------------------------------------------------------------------------
KvUI_WindowCtrl::KvUI_WindowCtrl(const KvUI_WindowOptions& kOptions)
    : GWindowCtrl(0x1100, GRect(), 0x10440, 0x20, GFC_Control_StandardWindow_Style),
      m_ucActivatable(kOptions.activatable), m_ucSoundEnabled(kOptions.soundEnabled),
      m_iOpenSoundKind(kOptions.openSoundKind), m_ucTitleBar(kOptions.titleBar), m_iFrameKind(kOptions.frameKind)
{
    // These calls work on the flag words the base constructor has just set up, so the option flags
    // go in first and the movable and resizable options then adjust single bits in them.
    SetWindowFlags(kOptions.windowFlags1, kOptions.windowFlags2);
    SetMovable(kOptions.movable != 0);
    SetResizable(kOptions.resizable != 0);
    SetCtrlFlags(GetFlagWord1() & ~0x10000u, GetFlagWord2());
    // Each known frame kind fixes a background type and a style together. Another kind keeps the
    // standard window style given to the base class and the member's initial background type.
    switch (m_iFrameKind) {
    case 0:
        m_iBackgroundType = 2;
        SetStyleId(GFC_Control_DefaultWindow_Style);
        break;
    case 1:
        m_iBackgroundType = 0;
        SetStyleId(GFC_Control_DefaultWindow_Style);
        break;
    case 2:
        m_iBackgroundType = 0;
        SetStyleId(GFC_Control_ToolWindow_Style);
        break;
    default: break;
    }
    // The colour follows from the background type, so it has to be worked out after the switch
    // above. SetBackgroundColor also sets or clears the window face flag to match.
    uint32_t uiColor = 0;
    GetBackgroundTypeColor(uiColor);
    SetBackgroundColor(uiColor);
    if (m_ucTitleBar)
        m_pkTitleBarImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE_BAR);
    // The layout's creation reference stays with m_pkMainLayout until the destructor. The form's
    // is dropped as soon as the window holds it as a child, so m_pkForm is a plain pointer that
    // counts on the form staying a child.
    m_pkMainLayout = new GVBoxLayout(1, 0x4000015);
    m_pkForm = new GFormCtrl(0x1100, GRect(), 0x40010C0, 0, 0x8000000);
    m_pkForm->SetLayout(m_pkMainLayout);
    AddChild(m_pkForm);
    m_pkForm->Release();
}

// Copies settings, state values and the saved placement, but leaves out what ties the source to
// its place: its handle, the owner and child links, the title buttons, the frame pieces and the
// minimised icon.
KvUI_WindowCtrl::KvUI_WindowCtrl(const KvUI_WindowCtrl& kOther)
    : GWindowCtrl(0x1100, GRect(), 0x10440, 0x20, GFC_Control_StandardWindow_Style),
      m_ucActivatable(kOther.m_ucActivatable), m_ucSoundEnabled(kOther.m_ucSoundEnabled),
      m_iOpenSoundKind(kOther.m_iOpenSoundKind), m_ucInputEnabled(kOther.m_ucInputEnabled),
      m_ucHideGroup(kOther.m_ucHideGroup), m_ucExemptFromHideA(kOther.m_ucExemptFromHideA),
      m_ucExemptFromHideB(kOther.m_ucExemptFromHideB), m_ucShown(kOther.m_ucShown), m_ucModal(kOther.m_ucModal),
      m_ucOpensModal(kOther.m_ucOpensModal), m_ucExemptFromModal(kOther.m_ucExemptFromModal),
      m_ucDimWhenBlocked(kOther.m_ucDimWhenBlocked), m_ucStateEvents(kOther.m_ucStateEvents),
      m_ucKeepOnScreen(kOther.m_ucKeepOnScreen), m_ucTitleBar(kOther.m_ucTitleBar),
      m_iBackgroundType(kOther.m_iBackgroundType), m_iFrameKind(kOther.m_iFrameKind), m_kSelection(kOther.m_kSelection),
      m_iState(kOther.m_iState), m_iRememberedX(kOther.m_iRememberedX), m_iRememberedY(kOther.m_iRememberedY),
      m_uiBackgroundColor(kOther.m_uiBackgroundColor), m_iPendingIconX(kOther.m_iPendingIconX),
      m_iPendingIconY(kOther.m_iPendingIconY), m_kSaved(kOther.m_kSaved), m_iParkedState(kOther.m_iParkedState),
      m_iRequestedState(kOther.m_iRequestedState)
{
    AssignProperties(kOther);
    SetWindowFlags(kOther.GetWindowFlags1(), kOther.GetWindowFlags2());
    // The initialiser list copied the bare pointers of the selection, so a reference is added per
    // entry here to balance the releases in the destructor.
    for (const auto& kEntry : m_kSelection)
        kEntry.second->AddRef();
    ReplaceRef(m_pkMinimizeImage, kOther.m_pkMinimizeImage);
    ReplaceRef(m_pkTitleBarImage, kOther.m_pkTitleBarImage);
    // Goes through AddOwnedObject so that the copy takes its own reference on each control; both
    // windows then share the same objects.
    for (GCtrl* pkOwned : kOther.m_kOwned)
        AddOwnedObject(pkOwned);
    // The copy gets a content form and layout of its own; the controls and icons stay with the template.
    m_pkMainLayout = new GVBoxLayout(1, 0x4000015);
    m_pkForm = new GFormCtrl(0x1100, GRect(), 0x40010C0, 0, 0x8000000);
    m_pkForm->SetLayout(m_pkMainLayout);
    AddChild(m_pkForm);
    m_pkForm->Release();
}

KvUI_WindowCtrl::~KvUI_WindowCtrl()
{
    // Closing comes first, while the handle is still registered and the icon, tables and owner
    // link still exist, because Close uses them. As this runs in a destructor, it is this class's
    // Close that is called, not one from a derived class.
    Close(nullptr);
    DropMinimizedIcon();
    // The handle is given up just when it still leads to this window, so a control that has since
    // taken the same handle keeps its registration.
    if (m_iHandle > 0 && KvUI_GFCManager::GetCtrl(m_iHandle) == this)
        KvUI_GFCManager::UnregisterControl(m_iHandle);
    for (GImageCtrl*& pkPiece : m_apkFrame)
        ReplaceRef(pkPiece, static_cast<GImageCtrl*>(nullptr));
    for (GCtrl* pkOwned : m_kOwned)
        pkOwned->Release();
    m_kOwned.clear();
    SetIcon(m_pkMinimizeButton, nullptr);
    SetIcon(m_pkMaximizeButton, nullptr);
    SetIcon(m_pkCloseButton, nullptr);
    SetIcon(m_pkTitleIcon, nullptr);
    ReplaceRef(m_pkDimOverlay, static_cast<GImageCtrl*>(nullptr));
    ReplaceRef(m_pkTitleBarImage, static_cast<GBitmap*>(nullptr));
    ReplaceRef(m_pkMinimizeImage, static_cast<GBitmap*>(nullptr));
    // Here the references are dropped without deselecting the controls or posting events, unlike
    // in RemoveSelection.
    for (const auto& kEntry : m_kSelection)
        kEntry.second->Release();
    m_kSelection.clear();
    if (m_pkMainLayout)
        m_pkMainLayout->Release();
}

// ---- placement --------------------------------------------------------------------------------------
bool KvUI_WindowCtrl::MoveTo(int iX, int iY)
{
    // A hidden window sits at the parking place, so a move is merely remembered. SetParked(false)
    // brings it to the remembered point when it comes back.
    if (IsHidden()) {
        m_iRememberedX = iX;
        m_iRememberedY = iY;
        return true;
    }
    return SetPlacement(PLACE_POSITION_ONLY, iX, iY, 0, 0);
}

// Answers with the place the window has for its user rather than its raw rectangle: the remembered
// point while hidden, the point saved by Maximize when bKeep is set on a maximised window,
// otherwise the current corner.
GPoint KvUI_WindowCtrl::GetPosition(bool bKeep) const
{
    if (IsHidden())
        return {m_iRememberedX, m_iRememberedY};
    if (m_iState == STATE_MAXIMIZED && bKeep && m_kSaved.m_ucPositionSaved)
        return {m_kSaved.m_iX, m_kSaved.m_iY};
    return {GetRect().left, GetRect().top};
}

bool KvUI_WindowCtrl::SetPosition(const GPoint& kPoint, bool bKeep)
{
    if (IsHidden()) {
        m_iRememberedX = kPoint.x;
        m_iRememberedY = kPoint.y;
        return true;
    }
    // With bKeep a maximised window stays where it is. The request counts as done but is not
    // stored, so restoring still uses the point saved before.
    if (m_iState == STATE_MAXIMIZED && bKeep)
        return true;
    return MoveToPoint(kPoint);
}

GSize KvUI_WindowCtrl::GetSize(bool bKeep) const
{
    // For a maximised window bKeep asks for the size it will return to, not the screen size it has
    // at the moment.
    if (m_iState == STATE_MAXIMIZED && bKeep && m_kSaved.m_ucSizeSaved)
        return {m_kSaved.m_iWidth, m_kSaved.m_iHeight};
    return {GetWidth(), GetHeight()};
}

bool KvUI_WindowCtrl::SetSize(int iWidth, int iHeight, bool bKeep)
{
    // As in SetPosition, the request is dropped with success and the saved size stays as it was.
    if (m_iState == STATE_MAXIMIZED && bKeep)
        return true;
    return SetPlacement(PLACE_SIZE_ONLY, 0, 0, iWidth, iHeight);
}

// With bUseSaved the answer is the value from before the window was maximised. Maximize turns
// movability off, so a movable window gives false for IsMovable(false) and true for
// IsMovable(true) while it is maximised.
bool KvUI_WindowCtrl::IsMovable(bool bUseSaved) const
{
    if (bUseSaved && m_kSaved.m_ucMovableSaved)
        return m_kSaved.m_ucMovable != 0;
    // The bits have the opposite sense to the resizable ones: a set bit forbids moving, so movable
    // means that none of them is set.
    return (GetWindowFlags1() & NOT_MOVABLE_BITS) == 0;
}

// The saved value exists while the window is maximised and also while it is blocked, since
// ApplyBlockedState takes resizing away too.
bool KvUI_WindowCtrl::IsResizable(bool bUseSaved) const
{
    if (bUseSaved && m_kSaved.m_ucResizableSaved)
        return m_kSaved.m_ucResizable != 0;
    return (GetWindowFlags1() & RESIZABLE_BITS) != 0;
}

void KvUI_WindowCtrl::SetMovable(bool bMovable)
{
    // Compares with the live flags, not the saved value, so an unchanged setting does not write
    // the window flags again.
    if (IsMovable(false) == bMovable)
        return;
    const uint32_t uiWord = GetWindowFlags1();
    SetWindowFlags(bMovable ? (uiWord & ~NOT_MOVABLE_BITS) : (uiWord | NOT_MOVABLE_BITS), GetWindowFlags2());
}

void KvUI_WindowCtrl::SetResizable(bool bResizable)
{
    if (IsResizable(false) == bResizable)
        return;
    const uint32_t uiWord = GetWindowFlags1();
    SetWindowFlags(bResizable ? (uiWord | RESIZABLE_BITS) : (uiWord & ~RESIZABLE_BITS), GetWindowFlags2());
    if (bResizable) {
        const uint16_t uiStyleKey =
            GPropertyId::FindByName("GFC_CtrlTheme_Bitmap_Control_Window_StyleId_InFrameBorder_Normal");
        const uint16_t uiSizable = GPropertyId::FindByName("SF_CtrlTheme_RederUvazezo_Control_Border_Sizable_Style");
        // A lookup of 0 means the name is not known, and then the frame style is left alone. The
        // value stored is itself a property id, the one found for the sizable style.
        if (uiStyleKey && uiSizable)
            Properties().SetInt(uiStyleKey, uiSizable);
    }
}

void KvUI_WindowCtrl::LimitMove(int& iX, int& iY)
{
    KeepOnScreen(iX, iY);
}

// Corrects a wanted position in place so that a strip of KEEP_ON_SCREEN pixels stays reachable. If
// that strip were 20, a window 200 wide asked to go to x = -190 would end at pixel 9 and is put at
// x = -180 instead. At the top nothing may leave the screen, as y is raised to 0. SetParked
// switches m_ucKeepOnScreen off for its own move, or this would pull the parked window back.
void KvUI_WindowCtrl::KeepOnScreen(int& iX, int& iY)
{
    // A window not placed yet gets its size with this same placement; the resize hook keeps it on the screen.
    if (IsHidden() || !m_ucKeepOnScreen || GetRect().IsEmpty())
        return;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The sum is made in 64 bits so that a coordinate near the end of the int range cannot
    // overflow before it is compared.
    const long long llRight = static_cast<long long>(iX) + GetWidth() - 1;
    if (llRight < KEEP_ON_SCREEN)
        iX = KEEP_ON_SCREEN - GetWidth();
    else if (iX > iScreenWidth - KEEP_ON_SCREEN)
        iX = iScreenWidth - KEEP_ON_SCREEN;
    if (iY < 0)
        iY = 0;
    else if (iY > iScreenHeight - KEEP_ON_SCREEN)
        iY = iScreenHeight - KEEP_ON_SCREEN;
}

void KvUI_WindowCtrl::HandleResize(int iWidth, int iHeight)
{
    LayoutFrameParts(iWidth, iHeight);
}

// Fits the frame pieces, form and dim overlay to a new size and, for a visible window, first
// widens the size or shifts the corner until enough of the window lies on the screen. It then
// hands the final size to the base class.
void KvUI_WindowCtrl::LayoutFrameParts(int iWidth, int iHeight)
{
    if (m_apkFrame[0] && m_apkFrame[1] && m_apkFrame[2]) {
        const int iL = m_apkFrame[0]->GetWidth();
        const int iP = m_apkFrame[0]->GetHeight();
        // The end pieces keep their own width and the middle one takes the rest: with ends of 10
        // and a window of 200, the middle starts at 10 and is 180 wide, and the right end starts
        // at 190.
        m_apkFrame[1]->SetPlacement(kGPlaceKeepZOrder, iL, 0, iWidth - 2 * iL, iP);
        m_apkFrame[2]->SetPlacement(kGPlaceKeepZOrder, iWidth - iL, 0, iL, iP);
    }
    int iW = iWidth;
    int iH = iHeight;
    if (!IsHidden() && m_ucKeepOnScreen) {
        int iScreenWidth = 0;
        int iScreenHeight = 0;
        KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
        int iX = GetRect().left;
        int iY = GetRect().top;
        const int iOldX = iX;
        const int iOldY = iY;
        // A window too far left is widened, not moved. If KEEP_ON_SCREEN were 20, x = -50 with a
        // width of 40 would end at -10, so the width becomes 70 and the window ends at 20.
        if (static_cast<long long>(iW) + iX < KEEP_ON_SCREEN)
            iW = KEEP_ON_SCREEN - iX;
        // Too far right, the corner moves left and the width grows by the same amount, so the
        // right edge stays put. With a limit of 780, x = 790 and a width of 100 become x = 780 and
        // a width of 110.
        if (iX > iScreenWidth - KEEP_ON_SCREEN) {
            iW += iX - (iScreenWidth - KEEP_ON_SCREEN);
            iX = iScreenWidth - KEEP_ON_SCREEN;
        }
        if (static_cast<long long>(iH) + iY < KEEP_ON_SCREEN)
            iH = KEEP_ON_SCREEN - iY;
        if (iY > iScreenHeight - KEEP_ON_SCREEN) {
            iH += iY - (iScreenHeight - KEEP_ON_SCREEN);
            iY = iScreenHeight - KEEP_ON_SCREEN;
        }
        // The move has to come before the size below, because the nested call reads the corner
        // from the rectangle again and would otherwise correct it a second time.
        if (iX != iOldX || iY != iOldY)
            MoveToPoint({iX, iY});
        if (iW != iWidth || iH != iHeight) {
            // The size-only placement comes back here with the kept size.
            SetPlacement(PLACE_SIZE_ONLY, 0, 0, iW, iH);
            // The nested call has already laid out the form and overlay and told the base class.
            // Going on would repeat that with a size the nested pass has settled.
            return;
        }
    }
    if (m_pkForm)
        m_pkForm->SetPlacement(kGPlaceKeepZOrder, 0, 0, iW, iH);
    UpdateDimOverlayPlacement();
    GWindowCtrl::HandleResize(iW, iH);
}

// ---- appearance -------------------------------------------------------------------------------------
void KvUI_WindowCtrl::SetBackgroundColor(uint32_t uiArgb)
{
    m_uiBackgroundColor = uiArgb;
    // A fully transparent background shows what lies behind the window (the scene, the screens under it): the
    // theme's window face is left out with it, or the window would hide that behind its pane.
    const uint32_t uiNoFace = static_cast<uint32_t>(GFC_CF_WINDOW_NOINNERFILL >> 32);
    // The top byte of the colour is its alpha. 0x00000000 sets the no-face bit, while 0x8000253C
    // has alpha 0x80 and clears it, so the bit follows later colour changes in both directions.
    const uint32_t uiWord2 = (uiArgb >> 24) == 0 ? GetWindowFlags2() | uiNoFace : GetWindowFlags2() & ~uiNoFace;
    if (uiWord2 != GetWindowFlags2())
        SetWindowFlags(GetWindowFlags1(), uiWord2);
    Invalidate();
}

// Type 5 stands for a colour of the window's own, so no colour is computed for it and the present
// one stays. Without bApply the new type shows at the next RefreshBackgroundColor.
void KvUI_WindowCtrl::SetBackgroundType(int32_t iType, bool bApply)
{
    m_iBackgroundType = iType;
    if (bApply && iType != 5) {
        uint32_t uiColor = 0;
        GetBackgroundTypeColor(uiColor);
        SetBackgroundColor(uiColor);
    }
}

// Turns the background type into a colour. Types 2 and 3 share one tint and differ in alpha: both
// use 0xF0 while the window is active, and 0x80 or 0x8C when it is not. A window that cannot be
// activated gets the inactive value.
void KvUI_WindowCtrl::GetBackgroundTypeColor(uint32_t& uiArgb) const
{
    const bool bActive = m_ucActivatable && KvUI_GFCManager::GetActiveWindow() == this;
    switch (m_iBackgroundType) {
    case 0: uiArgb = 0x00000000u; break;
    case 1: uiArgb = 0xFFFFFFFFu; break;
    case 2: uiArgb = bActive ? 0xF000253Cu : 0x8000253Cu; break;
    case 3: uiArgb = bActive ? 0xF000253Cu : 0x8C00253Cu; break;
    case 4: uiArgb = 0x4C000000u; break;
    case 5: uiArgb = m_uiBackgroundColor; break;
    default: uiArgb = 0x00000000u; break;
    }
}

void KvUI_WindowCtrl::RefreshBackgroundColor()
{
    // A colour set by the window itself does not depend on being active, so it is left alone. For
    // the other types the colour is computed anew, as the active window may have changed.
    if (m_iBackgroundType == 5)
        return;
    uint32_t uiColor = 0;
    GetBackgroundTypeColor(uiColor);
    SetBackgroundColor(uiColor);
}

// Stores the picture that Minimize and AddTitleIcon read when they create their icons. Icons that
// already exist are not updated, so set it before they are built.
void KvUI_WindowCtrl::SetMinimizeIcon(GBitmap* pkBitmap)
{
    ReplaceRef(m_pkMinimizeImage, pkBitmap);
}

void KvUI_WindowCtrl::SetFillColor(uint32_t uiArgb)
{
    SetCtrlFlags((GetFlagWord1() | 0x1000000u) & ~0x2000000u, GetFlagWord2());
    // From here on OnPaint lays this colour over the background as an extra pass; m_uiFillColor is
    // not used until this is set.
    m_ucFillInstalled = 1;
    m_uiFillColor = uiArgb;
    Invalidate();
}

void KvUI_WindowCtrl::PaintBackground(GDrawContext& kContext)
{
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().color = m_uiBackgroundColor;
    // GRect edges are inclusive, hence the minus 1: a window 320 wide is filled from 0 to 319. The
    // effect pushed above must be popped again, or the fill colour would carry over into later
    // drawing.
    kContext.FillRect(GRect{0, 0, GetWidth() - 1, GetHeight() - 1});
    kContext.PopEffect(GFx_Fill);
}

// Paints from back to front: background colour, the optional fill that is modulated with it, the
// title bar picture, and then what the base class draws. Changing the order would let the
// background cover the title bar.
void KvUI_WindowCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    PaintBackground(kContext);
    if (m_ucFillInstalled) {
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().color = m_uiFillColor;
        kContext.GetFillFx().combine = GColorCombine{Modulate, Modulate2X};
        kContext.FillRect(GetLocalRect());
        kContext.PopEffect(GFx_Fill);
    }
    if (m_ucTitleBar && m_pkTitleBarImage) {
        // Inclusive edges again, so 1 is added; an empty rectangle is held at a width of 0 below.
        const int iWidth = GetLocalRect().right - GetLocalRect().left + 1;
        kContext.StretchBlit(0, 0, iWidth > 0 ? iWidth : 0, m_pkTitleBarImage->GetHeight(), m_pkTitleBarImage,
                             kGBlitStretched, nullptr);
    }
    GWindowCtrl::OnPaint(kContext, kArea);
}

// Builds the three-piece frame strip from two pictures per style: style 3 uses 62071 for both ends
// and 62072 for the middle. A style outside 0 to 4 returns false and leaves the present frame as
// it was.
bool KvUI_WindowCtrl::SetFrameImages(int32_t iStyle)
{
    if (iStyle < 0 || iStyle > 4)
        return false;
    GBitmap* pkA = KvUI_GFCManager::GetImageFromPaletteById(62065 + 2 * iStyle);
    GBitmap* pkB = KvUI_GFCManager::GetImageFromPaletteById(62066 + 2 * iStyle);
    const uint32_t auiFlags[3] = {0, GFC_CF_IMAGE_SCALE, 0};
    GBitmap* apkImages[3] = {pkA, pkB, pkA};
    for (int i = 0; i < 3; ++i) {
        // The old piece must leave the window before ReplaceRef drops the slot's reference and
        // overwrites the pointer.
        if (m_apkFrame[i])
            RemoveChild(m_apkFrame[i]);
        GImageCtrl* pkPiece = MakeImagePiece(apkImages[i], auiFlags[i]);
        ReplaceRef(m_apkFrame[i], pkPiece);
        pkPiece->Release();
    }
    const int iAWidth = pkA ? pkA->GetWidth() : 0;
    // One picture supplies both ends. If it is 20 wide, each end shows 10 pixels and the right
    // piece shifts its image by -10 to show the second half.
    const int iL = iAWidth / 2;
    const int iP = pkA ? pkA->GetHeight() : 0;
    m_apkFrame[0]->SetPlacement(kGPlaceKeepZOrder, 0, 0, iL, iP);
    m_apkFrame[1]->SetPlacement(kGPlaceKeepZOrder, iL, 0, GetWidth() - iAWidth, iP);
    m_apkFrame[2]->SetImageOrigin({-iL, 0});
    m_apkFrame[2]->SetPlacement(kGPlaceKeepZOrder, GetWidth() - iL, 0, iL, iP);
    for (GImageCtrl* pkPiece : m_apkFrame)
        AddChild(pkPiece);
    // The image lookup hands out a reference that the caller gives back; the pieces were created
    // with the bitmaps before this point.
    if (pkA)
        pkA->Release();
    if (pkB)
        pkB->Release();
    return true;
}

// Keeps a reference on a control until the window is destroyed. Close and NotifyTables search this
// list for tables, so a table outside it is not told about either. Null and repeated controls
// return false and take no reference, which keeps the releases in the destructor even.
bool KvUI_WindowCtrl::AddOwnedObject(GCtrl* pkControl)
{
    if (!pkControl)
        return false;
    for (GCtrl* pkOwned : m_kOwned)
        if (pkOwned == pkControl)
            return false;
    pkControl->AddRef();
    m_kOwned.push_back(pkControl);
    return true;
}

// ---- dim overlay and blocking -----------------------------------------------------------------------
void KvUI_WindowCtrl::ShowDimOverlay(bool bShow, uint32_t uiArgb)
{
    // Hiding removes and releases the overlay instead of making it invisible, so a null
    // m_pkDimOverlay means that the window is not dimmed.
    if (!bShow) {
        if (m_pkDimOverlay) {
            RemoveChild(m_pkDimOverlay);
            ReplaceRef(m_pkDimOverlay, static_cast<GImageCtrl*>(nullptr));
        }
        return;
    }
    if (!m_pkDimOverlay) {
        GImageCtrl* pkOverlay = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, GFC_CF_IMAGE_INNERFILL);
        pkOverlay->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{BlendSource, Disable});
        ReplaceRef(m_pkDimOverlay, pkOverlay);
        AddChild(pkOverlay);
        pkOverlay->Release();
    }
    m_pkDimOverlay->Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    GBumpPropertyGeneration();
    // With the keep-position flag taken out, this resets both position and size to zero.
    // UpdateDimOverlayPlacement then gives the real ones.
    m_pkDimOverlay->SetPlacement(PLACE_SIZE_ONLY & ~kGPlaceKeepPosition, 0, 0, 0, 0);
    UpdateDimOverlayPlacement();
    // Raised on every showing, not just on creation, so the overlay also covers controls added
    // since it was made.
    m_pkDimOverlay->SetPlacement(PLACE_TO_FRONT, 0, 0, 0, 0);
    m_pkDimOverlay->Invalidate();
}

// Also called from LayoutFrameParts, so that a dimmed window stays covered when its size changes.
// Position and size go in as two placements, and the stacking order is kept in both.
void KvUI_WindowCtrl::UpdateDimOverlayPlacement()
{
    if (!m_pkDimOverlay)
        return;
    GPoint kOrigin;
    GSize kSize;
    GetDimOverlayOrigin(kOrigin);
    GetDimOverlaySize(kSize);
    m_pkDimOverlay->SetPlacement(PLACE_POSITION_ONLY, kOrigin.x, kOrigin.y, 0, 0);
    m_pkDimOverlay->SetPlacement(PLACE_SIZE_ONLY, 0, 0, kSize.width, kSize.height);
}

// Without bApply this just records the wish; overlay, flags and focus stay as they are until
// ApplyBlockedState runs.
void KvUI_WindowCtrl::SetInputEnabled(bool bEnabled, bool bApply, uint32_t uiDimColor)
{
    m_ucInputEnabled = bEnabled ? 1 : 0;
    if (bApply)
        ApplyBlockedState(uiDimColor);
}

// Brings the overlay, activation, control flags, keyboard focus and resizing in line with
// m_ucInputEnabled. Callers set that field first and then call this, as OnRestore, Close and
// UpdateYesNoWindow do.
void KvUI_WindowCtrl::ApplyBlockedState(uint32_t uiDimColor)
{
    ShowDimOverlay(m_ucInputEnabled == 0, uiDimColor);
    // HandleMessage tests this field to swallow focus requests, so a blocked window cannot be
    // given the focus by the kit.
    m_ucActivatable = m_ucInputEnabled;
    // In the kit a control that takes input is focusable and not marked no-input.
    const uint32_t uiWord = GetFlagWord1();
    SetCtrlFlags(m_ucInputEnabled ? ((uiWord | GFC_CF_FOCUSABLE) & ~GFC_CF_NOINPUT)
                                  : ((uiWord & ~GFC_CF_FOCUSABLE) | GFC_CF_NOINPUT),
                 GetFlagWord2());
    if (m_ucInputEnabled) {
        // While the window is maximised the saved value belongs to that state as well, so it is
        // left for RestorePlacement to give back.
        if (m_iState != STATE_MAXIMIZED && m_kSaved.m_ucResizableSaved) {
            SetResizable(m_kSaved.m_ucResizable != 0);
            m_kSaved.m_ucResizableSaved = 0;
        }
        return;
    }
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    GCtrl* pkFocus = pkDesktop ? pkDesktop->GetOwnerCtrl() : nullptr;
    // Focus is taken away just when it lies inside this window. The focused control is told first,
    // by a key focus message with 0, and then the desktop clears its focus.
    if (pkFocus && pkFocus != pkDesktop && KvUI_GFCManager::GetOwnerWindow(pkFocus) == this) {
        GMessage kMessage;
        kMessage.id = GFC_Control_Message_OnKeyFocus;
        kMessage.param[0] = 0;
        pkFocus->SendMessage(kMessage);
        pkDesktop->SetFocus(0);
    }
    // Saved once only: blocking an already blocked window would otherwise store the switched-off
    // value and lose the real one.
    if (!m_kSaved.m_ucResizableSaved && IsResizable(false)) {
        m_kSaved.m_ucResizable = 1;
        m_kSaved.m_ucResizableSaved = 1;
        SetResizable(false);
    }
}

void KvUI_WindowCtrl::SetModal(bool bModal)
{
    // Turning modality on takes effect at the next OnRestore, which reads this flag. Turning it
    // off also ends a modal phase that is running.
    m_ucOpensModal = bModal ? 1 : 0;
    if (!bModal && m_ucModal)
        KvUI_GFCManager::SetModalWindow(false, this);
}

void KvUI_WindowCtrl::SetInputDisabled(bool bDisabled)
{
    // Sets a manager-wide flag as well as this window's own. Close resets the manager's flag if
    // the window still carries the no-input bit, so a closing window does not leave input switched
    // off.
    KvUI_GFCManager::SetInputDisabledFlag(bDisabled);
    const uint32_t uiWord = GetFlagWord1();
    SetCtrlFlags(bDisabled ? (uiWord | GFC_CF_NOINPUT) : (uiWord & ~GFC_CF_NOINPUT), GetFlagWord2());
}

// ---- states -----------------------------------------------------------------------------------------
bool KvUI_WindowCtrl::IsHeldHidden(const WindowRestoreParam* pkParam) const
{
    // A restore that asks to be shown in hide mode overrides both modes.
    if (pkParam && pkParam->m_ucShowInHideMode)
        return false;
    return (KvUI_GFCManager::IsAllWindowsHidden() && m_ucHideGroup == 0 && !m_ucExemptFromHideA) ||
           (KvUI_GFCManager::IsGroupWindowsHidden() && m_ucHideGroup == 1 && !m_ucExemptFromHideB);
}

void KvUI_WindowCtrl::WriteState(int32_t iState)
{
    m_iState = iState;
    // While a hide mode holds the window, its state may change but the request survives, so that
    // the wanted state can be replayed later.
    if (!IsHeldHidden())
        m_iRequestedState = iState;
}

// Without bApply the state is merely written, with no move, sound or event. With bViaButton the
// minimise, maximise and close paths do nothing unless the window has the matching button;
// restoring has no such condition.
void KvUI_WindowCtrl::SetState(int32_t iState, bool bApply, bool bViaButton)
{
    if (!bApply) {
        WriteState(iState);
        return;
    }
    switch (iState) {
    case STATE_NORMAL: bViaButton ? OnRestoreButton(nullptr, nullptr) : OnRestore(nullptr, nullptr); break;
    case STATE_MINIMIZED: bViaButton ? OnMinimizeButton(nullptr) : Minimize(nullptr); break;
    case STATE_MAXIMIZED: bViaButton ? OnMaximizeButton(nullptr) : Maximize(nullptr); break;
    case STATE_CLOSED: bViaButton ? OnCloseButton(nullptr) : Close(nullptr); break;
    default: break;
    }
}

GPoint KvUI_WindowCtrl::StatePosition() const
{
    if (IsHidden())
        return {m_iRememberedX, m_iRememberedY};
    if (m_iState == STATE_MAXIMIZED && m_kSaved.m_ucPositionSaved)
        return {m_kSaved.m_iX, m_kSaved.m_iY};
    return {GetRect().left, GetRect().top};
}

// Moves the window to the off-screen parking place or back from it. A window at (100, 60) that is
// closed remembers (100, 60) while its rectangle goes to PARK_POSITION, and unparking brings it
// back there.
void KvUI_WindowCtrl::SetParked(bool bPark)
{
    // Read before the state is changed below, because the answer depends on it: hidden, maximised
    // and normal windows take their position from different places.
    const GPoint kPosition = StatePosition();
    const int32_t iState = m_iState;
    const int32_t iRequested = m_iRequestedState;
    const uint8_t ucKeep = m_ucKeepOnScreen;
    // Treated as a normal window for the length of the move, since a hidden one would just have
    // its remembered point changed and not really move. State and request are put back at the end.
    m_iState = STATE_NORMAL;
    if (bPark) {
        m_iRememberedX = kPosition.x;
        m_iRememberedY = kPosition.y;
        // The keep-on-screen rule would otherwise reject the parking place and bring the window
        // back to the edge.
        m_ucKeepOnScreen = 0;
        MoveToPoint({PARK_POSITION, PARK_POSITION});
        m_ucKeepOnScreen = ucKeep;
        // Remembers the state it was parked from, so that OnRestore can bring a window parked
        // while maximised back as maximised.
        m_iParkedState = iState;
    } else {
        MoveToPoint(kPosition);
        m_iParkedState = 0;
    }
    m_iState = iState;
    m_iRequestedState = iRequested;
}

// Reports a change to listeners, with the new state in value 5 and the old one in value 6. Callers
// post it before they write the new state, so m_iState may still be the old one at that moment.
void KvUI_WindowCtrl::PostStateEvent(int32_t iNewState, int32_t iOldState)
{
    if (!m_ucStateEvents)
        return;
    KvUI_WindowStateEvent* pkEvent = new KvUI_WindowStateEvent(m_iHandle, KvUI_WindowStateEvent::SUB_STATE_CHANGED);
    pkEvent->m_aiValues[5] = iNewState;
    pkEvent->m_aiValues[6] = iOldState;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

void KvUI_WindowCtrl::ReleaseFocus()
{
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    GCtrl* pkFocus = pkDesktop ? pkDesktop->GetOwnerCtrl() : nullptr;
    if (pkFocus && pkFocus != pkDesktop && KvUI_GFCManager::GetOwnerWindow(pkFocus) == this)
        pkDesktop->SetFocus(0);
}

// Brings the window back to normal from any other state. It settles in turn whether the window may
// appear at all, whether a modal window blocks it, and where it stacks, and changes state and
// placement last. It returns true even if the window stays hidden; the request is then recorded
// for later.
bool KvUI_WindowCtrl::OnRestore(const void*, const WindowRestoreParam* pkParam)
{
    Show(true);
    if (m_iParkedState == STATE_MAXIMIZED) {
        m_iRequestedState = STATE_MAXIMIZED;
        // Cleared before the call, because Maximize comes back into OnRestore for a window that is
        // not normal and would end up here again without end.
        m_iParkedState = 0;
        return Maximize(nullptr);
    }
    m_iRequestedState = STATE_NORMAL;
    if (pkParam)
        UpdateYesNoWindow(pkParam);
    // A held window is entered in the hide record of its group. Its shown flag is then cleared,
    // which makes the next step hide it and stop.
    if (IsHeldHidden(pkParam)) {
        KvUI_GFCManager::HideControl(m_ucHideGroup ? KvUI_GFCManager::HIDE_SET_B : KvUI_GFCManager::HIDE_SET_A,
                                     m_iHandle, true);
        m_ucShown = 0;
    }
    if (!m_ucShown) {
        if (IsVisible())
            Show(false);
        return true;
    }
    // A window that opens modally takes the modal role and goes to the front of its layer. If
    // another modal window is active, this one is blocked and sent to the back unless it is
    // exempt, with a clear overlay in place of the dim one when dimming is off.
    if (m_ucOpensModal) {
        KvUI_GFCManager::SetModalWindow(true, this);
        KvUI_GFCManager::MoveToLayerFront(this);
    } else if (KvUI_GFCManager::IsModalWindowActive() && !m_ucExemptFromModal) {
        m_ucModal = 0;
        m_ucInputEnabled = 0;
        ApplyBlockedState(m_ucDimWhenBlocked == 1 ? DIM_COLOR : 0u);
        KvUI_GFCManager::MoveToLayerBack(this);
    }
    WindowRestoreOption kOption = pkParam ? pkParam->m_kOption : WindowRestoreOption();
    // The window returns in the layer where its icon is now, which replaces the layer asked for by
    // the caller.
    if (m_iState == STATE_MINIMIZED && m_pkMinimizedIcon) {
        int32_t iIconLayer = -1;
        if (KvUI_GFCManager::FindZLayer(m_pkMinimizedIcon, &iIconLayer, nullptr))
            kOption.m_iLayer = iIconLayer;
    }
    // A blocked window stays behind the modal one.
    if (m_ucInputEnabled || m_ucOpensModal || m_ucExemptFromModal)
        KvUI_GFCManager::BringToFront(this, &kOption);
    const int32_t iOld = m_iState;
    if (iOld != STATE_NORMAL) {
        PostStateEvent(STATE_NORMAL, iOld);
        const bool bSound = !pkParam || pkParam->m_ucOpeningEffects;
        if (iOld == STATE_MINIMIZED) {
            if (m_pkMinimizedIcon)
                m_pkMinimizedIcon->Show(false);
            if (bSound)
                KvUI_GFCManager::RequestSound(SOUND_MINIMIZE_TO_RESTORE, this);
        } else if (bSound && OpeningSoundOf(m_iOpenSoundKind) != -1) {
            KvUI_GFCManager::RequestSound(OpeningSoundOf(m_iOpenSoundKind), this);
        }
        // A maximised window was not parked, so it needs no move back here; RestorePlacement below
        // gives it its old place.
        if (iOld == STATE_MINIMIZED || iOld == STATE_CLOSED)
            SetParked(false);
        // Has to come after SetParked, which takes the position from the old state, and before
        // RestorePlacement, which does not move or resize a window still marked maximised.
        WriteState(STATE_NORMAL);
        // All four parts are saved together by Maximize, whereas blocking saves the resizable part
        // alone. The test therefore keeps a window that was merely blocked from being placed with
        // unset values.
        if (m_kSaved.m_ucPositionSaved && m_kSaved.m_ucSizeSaved && m_kSaved.m_ucMovableSaved &&
            m_kSaved.m_ucResizableSaved)
            RestorePlacement();
    }
    UpdateMaximizeButtonImage();
    return true;
}

bool KvUI_WindowCtrl::OnRestoreButton(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    return OnRestore(pvCreationArg, pkParam);
}

bool KvUI_WindowCtrl::Minimize(const WindowStateParam* pkParam)
{
    if (m_iState == STATE_MINIMIZED)
        return true;
    // Recorded before the check below, so a window that is held or not shown becomes minimised
    // once SetShown replays the request.
    m_iRequestedState = STATE_MINIMIZED;
    if (IsHeldHidden() || !m_ucShown)
        return true;
    const int32_t iOld = m_iState;
    PostStateEvent(STATE_MINIMIZED, iOld);
    // The icon is created once and then just shown and hidden, so it keeps its place between uses.
    // A new picture or pending position has no effect on an icon that exists.
    if (m_pkMinimizedIcon) {
        m_pkMinimizedIcon->Show(true);
    } else {
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, 1, -1);
        KvUI_GFCManager::RegisterControl(pkIcon, 2);
        pkIcon->SetWindowHandle(m_iHandle);
        pkIcon->SetGCD(GCD(m_iHandle, GCD::KIND_MINIMIZED_ICON, 0));
        pkIcon->SetClickEnable(1);
        pkIcon->SetDragEnable(1);
        pkIcon->SetFrameMode(1);
        pkIcon->SetFrameType(5);
        pkIcon->SetLayerBitmap(1, m_pkMinimizeImage);
        GSize kSize;
        pkIcon->GetPreferredSize(kSize, 1);
        GPoint kAt;
        // -1 in both means that no position is waiting. A pending position is used once; without
        // one the icon goes near the window's top right corner, KEEP_ON_SCREEN pixels in from the
        // right edge.
        if (m_iPendingIconX != -1 || m_iPendingIconY != -1) {
            kAt = {m_iPendingIconX, m_iPendingIconY};
            m_iPendingIconX = -1;
            m_iPendingIconY = -1;
        } else {
            const GPoint kPosition = GetPosition(false);
            kAt = {kPosition.x + GetWidth() - KEEP_ON_SCREEN, kPosition.y};
        }
        pkIcon->SetPlacement(kGPlaceKeepZOrder, kAt.x, kAt.y, kSize.width, kSize.height);
        ReplaceRef(m_pkMinimizedIcon, pkIcon);
        pkIcon->Release();
    }
    // The icon takes the layer its window has now, as OnRestore later takes the icon's layer for
    // the window.
    int32_t iLayer = -1;
    KvUI_GFCManager::FindZLayer(this, &iLayer, nullptr);
    const WindowRestoreOption kOption(iLayer, 1);
    KvUI_GFCManager::BringToFront(m_pkMinimizedIcon, &kOption);
    // A closed window is already parked. Parking it again would record the closed state over the
    // one it was parked from.
    if (iOld != STATE_MINIMIZED && iOld != STATE_CLOSED)
        SetParked(true);
    WriteState(STATE_MINIMIZED);
    if (!pkParam || pkParam->m_ucPlaySound)
        KvUI_GFCManager::RequestSound(SOUND_MINIMIZE, this);
    ReleaseFocus();
    return true;
}

bool KvUI_WindowCtrl::OnMinimizeButton(const WindowStateParam* pkParam)
{
    return m_pkMinimizeButton ? Minimize(pkParam) : false;
}

bool KvUI_WindowCtrl::Maximize(const WindowMaximizeParam* pkParam)
{
    if (m_iState == STATE_MAXIMIZED)
        return true;
    const WindowRestoreParam* pkRestore = pkParam ? &pkParam->m_kRestore : nullptr;
    // Goes through normal first, so that the window is unparked and its real placement is in force
    // before it is saved below.
    if (m_iState != STATE_NORMAL)
        OnRestore(nullptr, pkRestore);
    m_iRequestedState = STATE_MAXIMIZED;
    if (IsHeldHidden(pkRestore) || !m_ucShown)
        return true;
    PostStateEvent(STATE_MAXIMIZED, m_iState);
    // Must come before the placement and the two switches that follow, or the screen size and the
    // switched-off values would be saved as the ones to return to.
    SavePlacement();
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    SetPlacement(kGPlaceKeepZOrder, 0, 0, iScreenWidth, iScreenHeight);
    SetMovable(false);
    SetResizable(false);
    WriteState(STATE_MAXIMIZED);
    UpdateMaximizeButtonImage();
    if (!pkParam || pkParam->m_ucPlaySound)
        KvUI_GFCManager::RequestSound(SOUND_MAXIMIZE, this);
    return true;
}

bool KvUI_WindowCtrl::OnMaximizeButton(const WindowMaximizeParam* pkParam)
{
    return m_pkMaximizeButton ? Maximize(pkParam) : false;
}

// Closes by parking and hiding the window, not by destroying it, so it can be restored later. A
// window that is already closed just has its modal role ended and its request set.
bool KvUI_WindowCtrl::Close(const WindowStateParam* pkParam)
{
    if (m_ucOpensModal)
        KvUI_GFCManager::SetModalWindow(false, this);
    m_iRequestedState = STATE_CLOSED;
    if (m_iState == STATE_CLOSED)
        return true;
    const int iSet = m_ucHideGroup ? KvUI_GFCManager::HIDE_SET_B : KvUI_GFCManager::HIDE_SET_A;
    // Hiding had cleared the shown flag, so the value from before is taken back from the record,
    // and the record is removed so that leaving hide mode does not bring the closed window back.
    if (const KvUI_GFCManager::HideRecord* pkRecord = KvUI_GFCManager::FindHiddenRecord(iSet, m_iHandle)) {
        m_ucShown = pkRecord->ucWasVisible;
        KvUI_GFCManager::RestoreHiddenControl(iSet, m_iHandle, false);
    }
    const int32_t iOld = m_iState;
    PostStateEvent(STATE_CLOSED, iOld);
    // A minimised window is parked already, so hiding its icon is enough.
    if (iOld == STATE_MINIMIZED) {
        if (m_pkMinimizedIcon)
            m_pkMinimizedIcon->Show(false);
    } else if (iOld != STATE_CLOSED) {
        SetParked(true);
    }
    WriteState(STATE_CLOSED);
    // Undoes what UpdateYesNoWindow did: the owner takes input again without an overlay, and the
    // link is cleared on both sides. An owner that no longer exists is skipped.
    if (m_iOwnerHandle) {
        if (KvUI_WindowCtrl* pkOwner = KvUI_GFCManager::GetWindowCtrl(m_iOwnerHandle)) {
            if (!pkOwner->m_ucInputEnabled) {
                pkOwner->m_ucInputEnabled = 1;
                pkOwner->ApplyBlockedState(0);
            }
            pkOwner->m_iChildHandle = 0;
        }
        m_iOwnerHandle = 0;
    }
    if (m_iChildHandle) {
        const int32_t iChild = m_iChildHandle;
        // Cleared before the child closes, because the child's own Close comes back to this window
        // through its owner handle. The child stays open if this window is closed while marked as
        // not shown, as SetShown(false) does.
        m_iChildHandle = 0;
        KvUI_WindowCtrl* pkChild = KvUI_GFCManager::GetWindowCtrl(iChild);
        if (pkChild && m_ucShown)
            pkChild->Close(nullptr);
    }
    if (KvUI_GFCManager::GetActiveWindow() == this)
        KvUI_GFCManager::SetActiveWindow(nullptr, false);
    if (!pkParam || pkParam->m_ucPlaySound)
        KvUI_GFCManager::RequestSound(SOUND_CLOSE, this);
    for (GCtrl* pkOwned : m_kOwned)
        if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(pkOwned))
            pkTable->DeselectIfRegisteredInWindow();
    ReleaseFocus();
    if (GetFlagWord1() & GFC_CF_NOINPUT)
        KvUI_GFCManager::SetInputDisabledFlag(false);
    // The window disappears last, after focus, tables and links have been dealt with.
    Show(false);
    return true;
}

bool KvUI_WindowCtrl::OnCloseButton(const WindowStateParam* pkParam)
{
    return m_pkCloseButton ? Close(pkParam) : false;
}

// Shows or hides the window without losing the state it should have. Showing replays
// m_iRequestedState; for the length of the call m_ucSoundEnabled is off and m_ucReapplyingState
// marks the change as a replay.
void KvUI_WindowCtrl::SetShown(bool bShown, bool bApply)
{
    m_ucShown = bShown ? 1 : 0;
    if (!bApply)
        return;
    const uint8_t ucSound = m_ucSoundEnabled;
    m_ucSoundEnabled = 0;
    m_ucReapplyingState = 1;
    if (bShown) {
        switch (m_iRequestedState) {
        case STATE_NORMAL: OnRestore(nullptr, nullptr); break;
        case STATE_MINIMIZED: Minimize(nullptr); break;
        case STATE_MAXIMIZED: Maximize(nullptr); break;
        case STATE_CLOSED: Close(nullptr); break;
        default: break;
        }
    } else {
        const int32_t iRequested = m_iRequestedState;
        Close(nullptr);
        // Close has just set the request to closed. Putting the old one back lets a later
        // SetShown(true) bring a maximised window back as maximised.
        m_iRequestedState = iRequested;
    }
    m_ucSoundEnabled = ucSound;
    m_ucReapplyingState = 0;
}

// Each part is saved once and then left until RestorePlacement clears its flag. This matters for a
// blocked window: its real resizable value is saved already, and the live one is off.
void KvUI_WindowCtrl::SavePlacement()
{
    if (!m_kSaved.m_ucPositionSaved) {
        const GPoint kPosition = IsHidden() ? GPoint{m_iRememberedX, m_iRememberedY} : GPoint{GetRect().left, GetRect().top};
        // A maximised window's rectangle is the screen, so it is not taken as a place to return
        // to.
        if (m_iState != STATE_MAXIMIZED) {
            m_kSaved.m_iX = kPosition.x;
            m_kSaved.m_iY = kPosition.y;
        }
        m_kSaved.m_ucPositionSaved = 1;
    }
    if (!m_kSaved.m_ucSizeSaved) {
        if (m_iState != STATE_MAXIMIZED) {
            m_kSaved.m_iWidth = GetWidth();
            m_kSaved.m_iHeight = GetHeight();
        }
        m_kSaved.m_ucSizeSaved = 1;
    }
    if (!m_kSaved.m_ucMovableSaved) {
        m_kSaved.m_ucMovable = IsMovable(false) ? 1 : 0;
        m_kSaved.m_ucMovableSaved = 1;
    }
    if (!m_kSaved.m_ucResizableSaved) {
        m_kSaved.m_ucResizable = IsResizable(false) ? 1 : 0;
        m_kSaved.m_ucResizableSaved = 1;
    }
}

void KvUI_WindowCtrl::RestorePlacement()
{
    // The saved values are given up just when the window takes input and is no longer maximised.
    // For a blocked window they stay, and ApplyBlockedState can still give resizing back when it
    // is unblocked.
    const bool bClear = m_ucInputEnabled == 1 && m_iState != STATE_MAXIMIZED;
    if (m_kSaved.m_ucPositionSaved) {
        if (IsHidden()) {
            m_iRememberedX = m_kSaved.m_iX;
            m_iRememberedY = m_kSaved.m_iY;
        } else if (m_iState != STATE_MAXIMIZED) {
            MoveToPoint({m_kSaved.m_iX, m_kSaved.m_iY});
        }
        if (bClear)
            m_kSaved.m_ucPositionSaved = 0;
    }
    if (m_kSaved.m_ucSizeSaved) {
        if (m_iState != STATE_MAXIMIZED)
            SetPlacement(PLACE_SIZE_ONLY, 0, 0, m_kSaved.m_iWidth, m_kSaved.m_iHeight);
        if (bClear)
            m_kSaved.m_ucSizeSaved = 0;
    }
    if (m_kSaved.m_ucMovableSaved) {
        SetMovable(m_kSaved.m_ucMovable != 0);
        if (bClear)
            m_kSaved.m_ucMovableSaved = 0;
    }
    if (m_kSaved.m_ucResizableSaved) {
        SetResizable(m_kSaved.m_ucResizable != 0);
        if (bClear)
            m_kSaved.m_ucResizableSaved = 0;
    }
}

// ---- owner link -------------------------------------------------------------------------------------
void KvUI_WindowCtrl::UpdateYesNoWindow(const WindowRestoreParam* pkParam)
{
    if (!pkParam)
        return;
    // The owner handle is set before the position is worked out, since CalcPositionOverOwner reads
    // it.
    m_iOwnerHandle = pkParam->m_iOwnerHandle;
    if (!m_iOwnerHandle)
        return;
    KvUI_WindowCtrl* pkOwner = KvUI_GFCManager::GetWindowCtrl(m_iOwnerHandle);
    if (!pkOwner || pkOwner == this) {
        // A stale owner makes no link.
        m_iOwnerHandle = 0;
        WriteInterfaceErrorLog("UpdateYesNoWindow Error!", WINDOW_SOURCE_FILE, 2430);
        return;
    }
    pkOwner->m_iChildHandle = m_iHandle;
    GPoint kAt;
    if (CalcPositionOverOwner(&kAt))
        MoveToPoint(kAt);
    pkOwner->m_ucInputEnabled = 0;
    pkOwner->ApplyBlockedState(DIM_COLOR);
}

// Centres this window over its owner, or on the screen if it has none. An owner at (100, 100) of
// 400 x 300 and a window of 200 x 100 give x = 100 + 200 - 100 = 200 and y = 100 + 150 - 50 = 200.
// The result is then pulled inside the screen.
bool KvUI_WindowCtrl::CalcPositionOverOwner(GPoint* pkOut) const
{
    if (!pkOut)
        return false;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    KvUI_WindowCtrl* pkOwner = m_iOwnerHandle ? KvUI_GFCManager::GetWindowCtrl(m_iOwnerHandle) : nullptr;
    if (!pkOwner) {
        *pkOut = {(iScreenWidth - GetWidth()) / 2, (iScreenHeight - GetHeight()) / 2};
        return true;
    }
    const GPoint kOwner = pkOwner->GetPosition(true);
    int iX = kOwner.x + pkOwner->GetWidth() / 2 - GetWidth() / 2;
    int iY = kOwner.y + pkOwner->GetHeight() / 2 - GetHeight() / 2;
    iX = iX < 0 ? 0 : iX;
    iY = iY < 0 ? 0 : iY;
    if (iX + GetWidth() > iScreenWidth)
        iX = iScreenWidth - GetWidth();
    if (iY + GetHeight() > iScreenHeight)
        iY = iScreenHeight - GetHeight();
    *pkOut = {iX, iY};
    return true;
}

// ---- stacking ---------------------------------------------------------------------------------------
GCtrl* KvUI_WindowCtrl::GetMinimizedIcon() const
{
    return m_pkMinimizedIcon;
}

void KvUI_WindowCtrl::DropMinimizedIcon()
{
    if (!m_pkMinimizedIcon)
        return;
    // Unregistered by object while the pointer is still held; the slot's reference is released
    // afterwards.
    KvUI_GFCManager::UnregisterControlByObject(m_pkMinimizedIcon);
    ReplaceRef(m_pkMinimizedIcon, static_cast<KvUI_IconCtrl*>(nullptr));
}

bool KvUI_WindowCtrl::RaiseInLayer()
{
    if (m_iState == STATE_CLOSED)
        return false;
    // A minimised window is parked, so its icon is what the user sees and what has to come
    // forward.
    GCtrl* pkTarget = m_iState == STATE_MINIMIZED && m_pkMinimizedIcon ? static_cast<GCtrl*>(m_pkMinimizedIcon) : this;
    return KvUI_GFCManager::BringToFront(pkTarget, nullptr);
}

// Gives the depth in the stacking order of what stands for the window, the icon when it is
// minimised. The result is -1 for a closed window and also when the target is found in no layer.
int32_t KvUI_WindowCtrl::GetStackingDepth() const
{
    if (m_iState == STATE_CLOSED)
        return -1;
    GCtrl* pkTarget = m_iState == STATE_MINIMIZED && m_pkMinimizedIcon ? static_cast<GCtrl*>(m_pkMinimizedIcon)
                                                                       : const_cast<KvUI_WindowCtrl*>(this);
    int32_t iDepth = -1;
    KvUI_GFCManager::FindZLayer(pkTarget, nullptr, &iDepth);
    return iDepth;
}

void KvUI_WindowCtrl::BuildContents(int) {}

void KvUI_WindowCtrl::NotifyTables(bool bActive)
{
    // Tables are told about deactivation alone; activating the window needs nothing from them.
    if (bActive)
        return;
    for (GCtrl* pkOwned : m_kOwned)
        if (KvUI_TableCtrl* pkTable = KvUI_Cast<KvUI_TableCtrl>(pkOwned))
            pkTable->OnWindowDeactivated();
}

// Finds the icons the window holds itself, without looking at the handle in the address. The
// minimised icon is recognised by its kind, the title icon by its sub id. Null means no match, or
// an icon that has not been built.
GCtrl* KvUI_WindowCtrl::GetControlByGCD(const GCD& kGCD)
{
    if (kGCD.m_iKind == GCD::KIND_MINIMIZED_ICON)
        return m_pkMinimizedIcon;
    if (kGCD.m_iSubId == GCD::SUB_TITLE_ICON)
        return m_pkTitleIcon;
    return nullptr;
}

// ---- input and messages -----------------------------------------------------------------------------
bool KvUI_WindowCtrl::IsDragPoint(int, int iY) const
{
    // With a title bar a drag can start in the rows 0 to 18, so y = 18 drags and y = 19 does not.
    // Without one the whole window can be dragged.
    return !(m_ucTitleBar && iY > 18);
}

bool KvUI_WindowCtrl::HandleInput(GInputMessage& kInput)
{
    // Input can still reach a window after a hide mode began. It is then hidden on the spot and
    // the input is used up.
    if (IsHeldHidden()) {
        Show(false);
        return true;
    }
    if (kInput.id == GFC_Input_Mouse_Message_OnDown) {
        // Windows that are not movable (maximised ones among them) never start a drag.
        if (!IsDragPoint(kInput.x, kInput.y) || !IsMovable(false))
            return true;
    }
    if (kInput.id == KvUI_Input_Mouse_Message_OnDown || kInput.id == KvUI_Input_Mouse_Message_OnDblClick)
        KvUI_GFCManager::BringToFront(this, nullptr);
    return GWindowCtrl::HandleInput(kInput);
}

bool KvUI_WindowCtrl::HandleMessage(const GMessage& kMessage)
{
    // Setting the focus is refused by reporting the message as handled, so the base class does not
    // see it.
    if (kMessage.id == GFC_Control_Message_DoSetFocus && kMessage.param[0] == 1 && !m_ucActivatable)
        return true;
    // The kit's close message is held back: windows close through Close, which keeps the state, parking,
    // owner links and hide records right.
    if (kMessage.id == GFC_Control_Window_Message_DoClose)
        return true;
    return GWindowCtrl::HandleMessage(kMessage);
}

// ---- builders ---------------------------------------------------------------------------------------
void KvUI_WindowCtrl::SetIcon(KvUI_IconCtrl*& pkSlot, KvUI_IconCtrl* pkIcon)
{
    ReplaceRef(pkSlot, pkIcon);
}

void KvUI_WindowCtrl::SetMinimizeButton(KvUI_IconCtrl* pkIcon)
{
    SetIcon(m_pkMinimizeButton, pkIcon);
}

// Makes the icon without placing it. The caller gets the creation reference and must release it
// once a slot or layout holds the button.
KvUI_IconCtrl* KvUI_WindowCtrl::MakeWindowButton(int32_t iImageId, const GCD& kGCD)
{
    KvUI_IconCtrl* pkButton = new KvUI_IconCtrl(4, 0, -1);
    GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    pkButton->SetLayerBitmap(1, pkImage);
    if (pkImage)
        pkImage->Release();
    pkButton->SetGCD(kGCD);
    pkButton->SetClickEnable(1);
    return pkButton;
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddWindowButton(KvUI_IconCtrl*& pkSlot, int32_t iImageId, const GCD& kGCD,
                                                GBoxLayout* pkRow, uint32_t uiItemFlags, GPoint kAt)
{
    KvUI_IconCtrl* pkButton = MakeWindowButton(iImageId, kGCD);
    // With a row the layout decides the position and kAt is unused; without one the button becomes
    // a direct child of 12 x 12 pixels at kAt.
    if (pkRow) {
        pkRow->AddControl(pkButton, uiItemFlags);
    } else {
        pkButton->SetPlacement(kGPlaceKeepZOrder, kAt.x, kAt.y, 12, 12);
        AddChild(pkButton);
    }
    SetIcon(pkSlot, pkButton);
    // The returned pointer is borrowed: it lives on through the slot and its parent, and callers
    // must not release it.
    pkButton->Release();
    // Needed for a maximise button added while the window is already maximised, which would
    // otherwise show the wrong half of its picture.
    UpdateMaximizeButtonImage();
    return pkButton;
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddMinimizeButton(int iX, int iY, int32_t iHandle)
{
    return AddWindowButton(m_pkMinimizeButton, IMAGE_MINIMIZE, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE),
                           nullptr, 0, {iX, iY});
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddMaximizeButton(int iX, int iY, int32_t iHandle)
{
    return AddWindowButton(m_pkMaximizeButton, IMAGE_MAXIMIZE, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MAXIMIZE),
                           nullptr, 0, {iX, iY});
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddCloseButton(int iX, int iY, int32_t iHandle)
{
    return AddWindowButton(m_pkCloseButton, IMAGE_CLOSE, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE), nullptr,
                           0, {iX, iY});
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddMinimizeButtonToLayout(GBoxLayout* pkRow, const GCD& kGCD, uint32_t uiItemFlags)
{
    return pkRow ? AddWindowButton(m_pkMinimizeButton, IMAGE_MINIMIZE, kGCD, pkRow, uiItemFlags, {}) : nullptr;
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddMaximizeButtonToLayout(GBoxLayout* pkRow, const GCD& kGCD, uint32_t uiItemFlags)
{
    return pkRow ? AddWindowButton(m_pkMaximizeButton, IMAGE_MAXIMIZE, kGCD, pkRow, uiItemFlags, {}) : nullptr;
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddCloseButtonToLayout(GBoxLayout* pkRow, const GCD& kGCD)
{
    return pkRow ? AddWindowButton(m_pkCloseButton, IMAGE_CLOSE, kGCD, pkRow, 0, {}) : nullptr;
}

KvUI_IconCtrl* AddMinimizeButtonToLayoutFor(KvUI_WindowCtrl* pkWindow, GBoxLayout* pkRow, const GCD& kGCD,
                                            uint32_t uiItemFlags)
{
    return pkWindow ? pkWindow->AddMinimizeButtonToLayout(pkRow, kGCD, uiItemFlags) : nullptr;
}

void KvUI_WindowCtrl::UpdateMaximizeButtonImage()
{
    if (!m_pkMaximizeButton)
        return;
    // The picture is a grid of 12 x 12 cells, with a column for normal and one for maximised and a
    // row for each of three button states. A maximised window in button state 2 uses the offset
    // (12, 24).
    const int iColumn = m_iState == STATE_MAXIMIZED ? 12 : 0;
    for (int iState = 0; iState < 3; ++iState)
        m_pkMaximizeButton->SetLayerOffset(1, iState, {iColumn, 12 * iState});
    m_pkMaximizeButton->Invalidate();
}

// Lays the title bar out from top to bottom: divider 1, gap 2, button row 12, gap 3 and a black
// line of 1. That makes 19 pixels, matching the rows 0 to 18 in which IsDragPoint allows a drag.
// The buttons stand in the order minimise, maximise, close.
void KvUI_WindowCtrl::BuildTitleRow(GBoxLayout* pkLayout, int32_t iHandle, bool bClose, bool bMinimize, bool bMaximize)
{
    if (!pkLayout)
        return;
    AddDividerRow(pkLayout);
    pkLayout->AddSpacer(2, 2);
    GHBoxLayout* pkRow = new GHBoxLayout(0, 2);
    GLayoutItem* pkItem = pkLayout->AddLayout(pkRow, 0);
    if (pkItem)
        pkItem->SetFixedHeight(12);
    if (bMinimize) {
        AddMinimizeButtonToLayout(pkRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MINIMIZE), 0);
        pkRow->AddSpacer(3, 3);
    }
    if (bMaximize) {
        AddMaximizeButtonToLayout(pkRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_MAXIMIZE), 0);
        pkRow->AddSpacer(3, 3);
    }
    if (bClose) {
        AddCloseButtonToLayout(pkRow, GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_CLOSE));
        pkRow->AddSpacer(2, 2);
    }
    // Released after the buttons are in, as the row pointer is still used until then.
    pkRow->Release();
    pkLayout->AddSpacer(3, 3);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);
}

void KvUI_WindowCtrl::AddDividerRow(GBoxLayout* pkLayout)
{
    if (!pkLayout)
        return;
    GHBoxLayout* pkRow = new GHBoxLayout(0, 0x4080000);
    pkLayout->AddLayout(pkRow, 0);
    GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_DIVIDER);
    GImageCtrl* pkEnd = MakeImagePiece(pkImage, 0);
    pkEnd->SetCtrlFlags((pkEnd->GetFlagWord1() & ~0x4000u) | GFC_CF_HITTEST_NOHIT, pkEnd->GetFlagWord2());
    if (pkImage)
        pkImage->Release();
    // The picture end is fixed at 40 x 1, and the white bar after it stretches over the rest of
    // the row.
    AddCtrlToLayout(pkRow, pkEnd, 40, 1, 0, -1);
    pkEnd->Release();
    GImageCtrl* pkBar = MakeColorBar(0xFFFFFFFFu);
    AddCtrlToLayout(pkRow, pkBar, 0, 1, kGLayoutItemStretch, -1);
    pkBar->Release();
    pkRow->Release();
}

void KvUI_WindowCtrl::AddImageCtrlToLayout(GBoxLayout* pkLayout, uint32_t uiArgb, int iHeight, uint32_t uiItemFlags)
{
    if (!pkLayout)
        return;
    GImageCtrl* pkBar = MakeColorBar(uiArgb);
    AddCtrlToLayout(pkLayout, pkBar, 0, iHeight, uiItemFlags, -1);
    pkBar->Release();
}

void KvUI_WindowCtrl::AddVerticalDividerToLayout(GBoxLayout* pkLayout, uint32_t uiArgb, int iLength, int iMargin,
                                                 int iIndex)
{
    if (!pkLayout)
        return;
    // The margin lies above the bar alone: a length of 20 with a margin of 4 gives a control 24
    // high whose bar starts at 4. iIndex applies to the place in the outer layout.
    KvUI_Ctrl* pkDivider = new KvUI_Ctrl(1, iLength + iMargin);
    GVBoxLayout* pkInner = new GVBoxLayout(1, 0);
    pkInner->AddSpacer(iMargin, iMargin);
    GImageCtrl* pkBar = MakeColorBar(uiArgb);
    AddCtrlToLayout(pkInner, pkBar, 1, iLength, 0, -1);
    pkBar->Release();
    pkDivider->SetLayout(pkInner);
    pkInner->Release();
    AddCtrlToLayout(pkLayout, pkDivider, 1, iLength + iMargin, 0, iIndex);
    pkDivider->Release();
}

void KvUI_WindowCtrl::AddHeaderBar(int iX, int iY, int iWidth, int iTabWidth)
{
    struct Piece
    {
        int32_t iImage;
        int iX, iY, iW, iH;
    };
    // The three pieces meet without a gap. With iX = 0, iWidth = 300 and iTabWidth = 100, the left
    // strip covers 0 to 188, the 11 pixel joint starts at 189 and the tab at 200. iWidth has to be
    // at least iTabWidth + 11, or the left strip gets a negative width.
    const Piece akPieces[3] = {{62414, iX + iWidth - iTabWidth, iY, iTabWidth, 15},
                               {62415, iX + iWidth - iTabWidth - 11, iY, 11, 15},
                               {62416, iX, iY, iWidth - iTabWidth - 11, 4}};
    for (const Piece& kPiece : akPieces) {
        GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(kPiece.iImage);
        GImageCtrl* pkControl = MakeImagePiece(pkImage, GFC_CF_IMAGE_SCALE);
        if (pkImage)
            pkImage->Release();
        pkControl->SetPlacement(kGPlaceKeepZOrder, kPiece.iX, kPiece.iY, kPiece.iW, kPiece.iH);
        AddChild(pkControl);
        pkControl->Release();
    }
}

// Takes its picture from m_pkMinimizeImage as it is now, so SetMinimizeIcon has to be called
// before. The returned pointer is borrowed, as the window and the title icon slot hold the icon.
KvUI_IconCtrl* KvUI_WindowCtrl::AddTitleIcon(int iX, int iY, int32_t iHandle, bool bInteractive)
{
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, 1, -1);
    pkIcon->SetFrameType(4);
    pkIcon->SetLayerBitmap(1, m_pkMinimizeImage);
    pkIcon->SetPlacement(kGPlaceKeepZOrder, iX, iY, 37, 37);
    pkIcon->SetGCD(GCD(iHandle, GCD::KIND_WINDOW_PART, GCD::SUB_TITLE_ICON));
    if (GFormattedString* pkHelp = CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(1, 0))) {
        pkIcon->SetBalloonHelp(pkHelp);
        pkHelp->Release();
    }
    pkIcon->SetClickEnable(bInteractive ? 1 : 0);
    pkIcon->SetDragEnable(bInteractive ? 1 : 0);
    AddChild(pkIcon);
    SetIcon(m_pkTitleIcon, pkIcon);
    pkIcon->Release();
    return pkIcon;
}

KvUI_IconCtrl* KvUI_WindowCtrl::AddTitleIconToLayout(GBoxLayout* pkLayout, int32_t iHandle, bool bInteractive)
{
    if (!pkLayout)
        return nullptr;
    KvUI_IconCtrl* pkIcon = AddTitleIcon(0, 0, iHandle, bInteractive);
    // AddTitleIcon made it a direct child; it is taken out again so that the layout can place it.
    // The title icon slot keeps it alive in between.
    RemoveChild(pkIcon);
    GVBoxLayout* pkBox = new GVBoxLayout(1, 0);
    AddCtrlToLayout(pkBox, pkIcon, 37, 37, 0, -1);
    pkBox->AddSpacer(0, 0);
    pkLayout->AddLayout(pkBox, 0);
    pkBox->Release();
    return pkIcon;
}

// ---- selection registry -----------------------------------------------------------------------------
bool KvUI_WindowCtrl::IsSelectionRegistered(GCtrl* pkControl) const
{
    // Looks through all groups, so a control can be registered in one group at most.
    for (const auto& kEntry : m_kSelection)
        if (kEntry.second == pkControl)
            return true;
    return false;
}

void KvUI_WindowCtrl::AddSelection(GCtrl* pkControl, int32_t iGroup)
{
    if (!pkControl || IsSelectionRegistered(pkControl))
        return;
    if (KvUI_Base* pkBase = KvUI_Base::Of(pkControl)) {
        // A control that refuses to be selected is not registered and sends no event. A control
        // without a KvUI_Base is registered silently.
        if (!pkBase->Selectable().SetSelected(true, true))
            return;
        KvUI_GFCManager::PostEventMessage(new KvUI_ValueEvent(22, pkBase->GetGCD(), 1), false);
    }
    // This reference belongs to the registry entry and is given back by RemoveSelection or the
    // destructor.
    pkControl->AddRef();
    m_kSelection.emplace(iGroup, pkControl);
}

// Takes one control out, posting value event 22 with 0, the counterpart of the 1 sent by
// AddSelection. A control that is not registered changes nothing.
void KvUI_WindowCtrl::RemoveSelection(GCtrl* pkControl)
{
    for (auto kIt = m_kSelection.begin(); kIt != m_kSelection.end(); ++kIt) {
        if (kIt->second != pkControl)
            continue;
        if (KvUI_Base* pkBase = KvUI_Base::Of(pkControl)) {
            KvUI_GFCManager::PostEventMessage(new KvUI_ValueEvent(22, pkBase->GetGCD(), 0), false);
            pkBase->Selectable().SetSelected(false, true);
        }
        // The entry goes before the reference is released, so the registry does not hold a pointer
        // to a control that may just have been destroyed. The erased iterator is no longer valid,
        // hence the return.
        m_kSelection.erase(kIt);
        pkControl->Release();
        return;
    }
}

// A null control empties the group whatever bSelect says. Selecting a registered control again
// does nothing, even with bExclusive, so the rest of its group stays selected.
void KvUI_WindowCtrl::Select(GCtrl* pkControl, bool bSelect, int32_t iGroup, bool bExclusive)
{
    if (!pkControl) {
        ClearSelectionGroup(iGroup);
        return;
    }
    if (bSelect) {
        if (IsSelectionRegistered(pkControl))
            return;
        if (bExclusive)
            ClearSelectionGroup(iGroup);
        AddSelection(pkControl, iGroup);
    } else if (IsSelectionRegistered(pkControl)) {
        RemoveSelection(pkControl);
    }
}

void KvUI_WindowCtrl::ClearSelectionGroup(int32_t iGroup)
{
    // The controls are collected first because RemoveSelection erases entries, which would
    // invalidate the iterator of a loop running over the range itself.
    std::vector<GCtrl*> kControls;
    auto kRange = m_kSelection.equal_range(iGroup);
    for (auto kIt = kRange.first; kIt != kRange.second; ++kIt)
        kControls.push_back(kIt->second);
    for (GCtrl* pkControl : kControls)
        RemoveSelection(pkControl);
}

void KvUI_WindowCtrl::ClearAllSelections()
{
    // Ends because each call removes an entry; the first one is fetched anew each time, as the
    // previous one is gone.
    while (!m_kSelection.empty())
        RemoveSelection(m_kSelection.begin()->second);
}
