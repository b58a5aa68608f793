// The bridge's life cycle, control registry, stacking layers, screen geometry and hit test.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ColorKeyTrack.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ZPosCtrl.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GLayout.h>

// Every static method of the manager reaches its data through this one object. It is built on the
// first call and lives until the program ends, so pointers into it outlast any KvUI_GFCManager
// instance; Initialize and Shutdown reset its contents, not the object.
KvUI_GFCManagerState& KvUI_State()
{
    static KvUI_GFCManagerState kState;
    return kState;
}

namespace {

// Accepts 0 to 8. The -1 that callers pass for "no particular layer" fails here, so it has to be
// dealt with before this test.
bool IsLayer(int32_t iLayer)
{
    return iLayer >= 0 && iLayer < KvUI_GFCManager::LAYER_COUNT;
}

// Routes the main window's messages to the input method's handler; a false answer there consumes them.
bool ImeMessageHook(HWND, UINT uiMessage, WPARAM wParam, LPARAM, LRESULT* plResult, void*)
{
    // The sense is inverted between the two: a true answer lets the message go on, so the hook
    // returns false for it. Only a consumed message returns true, with 0 as its result.
    if (KvUI_GFCManager::OnImeWindowMessage(uiMessage, wParam))
        return false;
    if (plResult)
        *plResult = 0;
    return true;
}

} // namespace

KvUI_GFCManager* KvUI_GFCManager::GetInstance()
{
    return KvUI_State().pkInstance;
}

// Stores the pointer and nothing more; no state is built or torn down with it, which is the work
// of Initialize and Shutdown.
void KvUI_GFCManager::SetInstance(KvUI_GFCManager* pkInstance)
{
    KvUI_State().pkInstance = pkInstance;
}

// Can run again over the state of an earlier run: the references still held by the image cache,
// the registry and the layer slots are given back before the new desktop is built. The handle
// counter is not reset, so handles from the earlier run are not given out again.
void KvUI_GFCManager::Initialize(GApplication* pkApplication, GDisplayDriverD3D9* pkDrawDevice,
                                 GWindowManagerWin32* pkWindowManager)
{
    KvUI_GFCManagerState& s = KvUI_State();
    for (auto& kEntry : s.kImageCache)
        kEntry.second->Release();
    s.kImageCache.clear();
    s.kMissingImages.clear();
    for (auto& kEntry : s.kRegistry)
        kEntry.second->Release();
    s.kRegistry.clear();
    s.kHandles.clear();
    s.kQueue.clear();
    s.stApplied = 0;
    for (KvUI_ZPosCtrl*& pkMarker : s.apkLayers) {
        if (pkMarker)
            pkMarker->Release();
        pkMarker = nullptr;
    }
    // The slots are emptied without a Release, after the cache has dropped its own references, so
    // nothing should count on them to keep an image alive.
    for (GBitmap*& pkImage : s.apkStandardImages)
        pkImage = nullptr;

    s.pkApplication = pkApplication;
    s.pkDrawDevice = pkDrawDevice;
    s.pkWindowManager = pkWindowManager;

    if (s.pkDesktop)
        s.pkDesktop->Release();
    // The creation's reference belongs to the state and is given back in Shutdown or by the next
    // Initialize.
    s.pkDesktop = new GFormCtrl(0x1100, GRect(), 0x40010C0, 0, 0x8000000);
    s.pkDesktop->SetCtrlFlags((s.pkDesktop->GetFlagWord1() & ~0x3000u) | 0x4000u, s.pkDesktop->GetFlagWord2());
    s.pkDesktop->SetCtrlFlags(s.pkDesktop->GetFlagWord1() & ~0xF0u, s.pkDesktop->GetFlagWord2());
    s.pkDesktop->SetName("KvUI_Desktop");
    if (pkApplication)
        pkApplication->SetRootCtrl(s.pkDesktop);

    // The markers go in from layer 0 upwards and before any other control, because
    // AddControlToMainFormWithZPos refuses a layer whose marker is missing.
    for (int32_t iLayer = 0; iLayer < LAYER_COUNT; ++iLayer) {
        KvUI_ZPosCtrl* pkMarker = new KvUI_ZPosCtrl(iLayer);
        s.apkLayers[iLayer] = pkMarker; // the creation's reference
        // The registry takes a second reference, so unregistering all controls leaves the markers
        // alive in their slots. The -1 is never used as a layer, since RegisterControl inserts
        // markers directly.
        RegisterControl(pkMarker, -1);
    }

    CreateBalloonWindow();
    LoadStandardImages();
    KvUI_AnimationManager::CreateInstance();

    // The flag keeps a repeated Initialize from installing the hook twice.
    if (pkWindowManager && !s.bImeHookInstalled) {
        pkWindowManager->AddMessageHook(&ImeMessageHook, nullptr);
        s.bImeHookInstalled = true;
    }
}

// The order matters throughout: whatever needs handles runs before the registry is emptied, the
// controls leave the desktop before it is released, and the application and window manager
// pointers are cleared last because earlier steps still read them.
void KvUI_GFCManager::Shutdown()
{
    KvUI_GFCManagerState& s = KvUI_State();
    s.bSoundEnabled = false;
    // Hidden windows are recorded by handle, so both sets are ended while those handles can still
    // be looked up.
    if (s.akHideSets[HIDE_SET_A].ucActive)
        SetAllWindowsHidden(false);
    if (s.akHideSets[HIDE_SET_B].ucActive)
        SetGroupWindowsHidden(false);
    for (auto& kEntry : s.kModalWindows)
        kEntry.second->Release();
    s.kModalWindows.clear();
    s.ucModalFlag = 0;

    delete s.pkFadeTrack;
    s.pkFadeTrack = nullptr;
    // The pointer leaves the state now, so GetFadeWindow answers null during the teardown, but its
    // reference is kept until the registry and the desktop have let go of the window.
    KvUI_WindowCtrl* pkFade = s.pkFadeWindow;
    s.pkFadeWindow = nullptr;

    UnregisterAllControls();
    s.pkActiveWindow = nullptr;
    // The root is cleared only if it is still this desktop; a root installed by someone else
    // stays.
    if (s.pkApplication && s.pkApplication->GetRootCtrl() == s.pkDesktop)
        s.pkApplication->SetRootCtrl(nullptr);
    if (s.pkDesktop)
        s.pkDesktop->Release();
    s.pkDesktop = nullptr;

    for (auto& kEntry : s.kImageCache)
        kEntry.second->Release();
    s.kImageCache.clear();
    s.kMissingImages.clear();
    for (GBitmap*& pkImage : s.apkStandardImages)
        pkImage = nullptr;
    for (KvUI_ZPosCtrl*& pkMarker : s.apkLayers) {
        if (pkMarker)
            pkMarker->Release();
        pkMarker = nullptr;
    }
    if (pkFade)
        pkFade->Release();
    SetBalloonWindow(nullptr);
    KvUI_AnimationManager::DestroyInstance();
    s.pkPopupOwner = nullptr;
    if (s.pkShopImage) {
        s.pkShopImage->Release();
        s.pkShopImage = nullptr;
    }

    // GetMainWindowHandle reads the window manager pointer, so the saved input context has to go
    // back to the window before that pointer is cleared below.
    if (s.hSavedContext) {
        ImmAssociateContext(GetMainWindowHandle(), s.hSavedContext);
        s.hSavedContext = nullptr;
    }
    if (s.bImeHookInstalled && s.pkWindowManager)
        s.pkWindowManager->RemoveMessageHook(&ImeMessageHook, nullptr);
    s.bImeHookInstalled = false;
    ClearEventQueue();
    s.pkApplication = nullptr;
    s.pkDrawDevice = nullptr;
    s.pkWindowManager = nullptr;
}

// The result speaks for the events alone; animations, fade and sound run even when an event
// failed.
bool KvUI_GFCManager::Update(float fNow)
{
    KvUI_GFCManagerState& s = KvUI_State();
    // Stored before anything else, so code called during this pass reads the new time from
    // GetFrameTime.
    s.fFrameTime = fNow;
    const bool bAllApplied = ProcessAllEvents();
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        pkAnimations->Update(fNow);
    StepScreenFade(fNow);
    // Sound comes last, so one left pending by the steps above plays in this same update. -1 means
    // none, and setting it back keeps the sound from repeating in the next update.
    if (s.iPendingSound != -1) {
        PlayPendingSoundNow();
        s.iPendingSound = -1;
    }
    return bAllApplied;
}

// ---- registry ----------------------------------------------------------------------------------

int32_t KvUI_GFCManager::RegisterControl(GCtrl* pkControl, int32_t iLayer)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (!pkControl || !s.pkDesktop)
        return 0;
    // A marker defines a layer rather than sitting in one, so it goes straight onto the desktop
    // and the layer argument is ignored.
    if (KvUI_IsKindOf<KvUI_ZPosCtrl>(pkControl)) {
        if (!s.pkDesktop->InsertChild(pkControl))
            return 0;
    } else if (!AddControlToMainFormWithZPos(pkControl, iLayer)) {
        return 0;
    }
    // A number is used up only after the insertion succeeded; 0 stays the answer for failure.
    const int32_t iHandle = ++s.iHandleCounter;
    pkControl->AddRef();
    s.kRegistry[iHandle] = pkControl;
    // emplace leaves an existing entry alone. A control registered as 12 and again as 15 has two
    // registry entries, each with its own reference, while GetControlHandle goes on answering 12.
    s.kHandles.emplace(pkControl, iHandle);
    if (KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl))
        pkWindow->SetHandle(iHandle);
    return iHandle;
}

// Changes the desktop's children only and gives out no handle, which lets BringToFront use it to
// move a registered control to another layer.
bool KvUI_GFCManager::AddControlToMainFormWithZPos(GCtrl* pkControl, int32_t iLayer)
{
    KvUI_GFCManagerState& s = KvUI_State();
    bool bAdded = false;
    if (pkControl && s.pkDesktop && IsLayer(iLayer) && s.apkLayers[iLayer]) {
        // A layer's controls sit just before its marker in the child list, so inserting before the
        // marker puts the newcomer at the front of the layer. Layer 0 differs: its newcomer goes
        // before the first child, at the very back of the desktop.
        if (iLayer == 0)
            bAdded = s.pkDesktop->InsertChild(pkControl, s.pkDesktop->GetChild(0), true);
        else
            bAdded = s.pkDesktop->InsertChild(pkControl, s.apkLayers[iLayer], true);
    }
    if (!bAdded) {
        KVUI_ERROR("AddControlToMainFormWithZPos Error!");
        return false;
    }
    if (KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl))
        pkWindow->SetLayer(iLayer);
    return true;
}

// Once the handle is found, its entry and its reference are dropped whatever happens next; a false
// answer then means only that the desktop would not remove the child. A control already off the
// desktop counts as removed.
bool KvUI_GFCManager::UnregisterControl(int32_t iHandle)
{
    KvUI_GFCManagerState& s = KvUI_State();
    auto kFound = s.kRegistry.find(iHandle);
    if (kFound == s.kRegistry.end())
        return false;
    GCtrl* pkControl = kFound->second;
    // The active window is cleared while the control is still alive, as the Release at the end may
    // destroy it.
    if (s.pkActiveWindow == pkControl)
        SetActiveWindow(nullptr, false);
    bool bRemoved = true;
    if (s.pkDesktop && pkControl->GetParentCtrl() == s.pkDesktop)
        bRemoved = s.pkDesktop->RemoveChild(pkControl);
    s.kRegistry.erase(iHandle);
    auto kHandle = s.kHandles.find(pkControl);
    if (kHandle != s.kHandles.end() && kHandle->second == iHandle) {
        // A control registered more than once keeps its next handle.
        s.kHandles.erase(kHandle);
        // The map is ordered, so the lowest remaining handle is taken: with 12, 15 and 20 on one
        // control, removing 12 makes 15 its handle. Removing 15 first would have left 12 in place.
        for (const auto& kEntry : s.kRegistry)
            if (kEntry.second == pkControl) {
                s.kHandles.emplace(pkControl, kEntry.first);
                break;
            }
    }
    pkControl->Release();
    return bRemoved;
}

bool KvUI_GFCManager::UnregisterControlByObject(GCtrl* pkControl)
{
    const int32_t iHandle = GetControlHandle(pkControl);
    return iHandle != 0 && UnregisterControl(iHandle);
}

bool KvUI_GFCManager::UnregisterAllControls()
{
    KvUI_GFCManagerState& s = KvUI_State();
    bool bAll = true;
    // The first entry is fetched anew each round because UnregisterControl erases it. The call
    // must stay on the left of the &&: on the right it would be skipped after one failure, and the
    // loop would never end.
    while (!s.kRegistry.empty())
        bAll = UnregisterControl(s.kRegistry.begin()->first) && bAll;
    return bAll;
}

// The control keeps its handle and the registry's reference, so it can be inserted again. Without
// a desktop there is nothing to leave, and the answer is true.
bool KvUI_GFCManager::DetachFromDesktop(GCtrl* pkControl)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (!s.pkDesktop)
        return true;
    if (s.pkActiveWindow == pkControl)
        SetActiveWindow(nullptr, false);
    return s.pkDesktop->RemoveChild(pkControl);
}

// The pointer is borrowed: a caller that keeps it beyond the control's registration needs its own
// reference.
GCtrl* KvUI_GFCManager::GetCtrl(int32_t iHandle)
{
    KvUI_GFCManagerState& s = KvUI_State();
    auto kFound = s.kRegistry.find(iHandle);
    return kFound == s.kRegistry.end() ? nullptr : kFound->second;
}

KvUI_WindowCtrl* KvUI_GFCManager::GetWindowCtrl(int32_t iHandle)
{
    return KvUI_Cast<KvUI_WindowCtrl>(GetCtrl(iHandle));
}

int32_t KvUI_GFCManager::GetControlHandle(GCtrl* pkControl)
{
    if (!pkControl)
        return 0;
    const auto& kHandles = KvUI_State().kHandles;
    auto kFound = kHandles.find(pkControl);
    return kFound == kHandles.end() ? 0 : kFound->second;
}

GCtrl* KvUI_GFCManager::GetControlByGCD(const GCD& kGCD)
{
    KvUI_WindowCtrl* pkWindow = GetWindowCtrl(kGCD.m_iWindowHandle);
    if (!pkWindow) {
        KVUI_ERROR("GetControlByGCD error");
        return nullptr;
    }
    // The window handle alone settles this kind; for the others the window looks the control up
    // among its own.
    if (kGCD.m_iKind == GCD::KIND_WINDOW)
        return pkWindow;
    return pkWindow->GetControlByGCD(kGCD);
}

// Question 0 asks whether the control itself has the focus, 1 whether it or something in its
// window has it, and 2 whether the window is minimised. False is also the answer for an address
// that does not resolve, an unknown question, or question 2 on something that is not a window;
// those cases are logged.
bool KvUI_GFCManager::CheckControlStatus(const GCD& kGCD, int iQuestion)
{
    GCtrl* pkControl = GetControlByGCD(kGCD);
    if (pkControl) {
        KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
        switch (iQuestion) {
        case 0: return pkControl->GetOwnerCtrl() == pkControl;
        case 1: {
            if (pkControl->GetOwnerCtrl() == pkControl)
                return true;
            GCtrl* pkOwner = pkControl->GetOwnerCtrl();
            return pkOwner && pkOwner != GetDesktop() && pkWindow && GetOwnerWindow(pkOwner) == pkWindow;
        }
        case 2:
            if (pkWindow)
                return pkWindow->IsMinimized();
            break;
        default: break;
        }
    }
    KVUI_ERROR("CheckControlStatus error");
    return false;
}

// Climbs until the parent is the desktop. A control that is not on the desktop yields the topmost
// ancestor it has, so the result need not be a desktop child.
GCtrl* KvUI_GFCManager::GetTopLevelControl(GCtrl* pkControl)
{
    if (!pkControl)
        return nullptr;
    GFormCtrl* pkDesktop = GetDesktop();
    while (pkControl->GetParentCtrl() && pkControl->GetParentCtrl() != pkDesktop)
        pkControl = pkControl->GetParentCtrl();
    return pkControl;
}

KvUI_WindowCtrl* KvUI_GFCManager::GetOwnerWindow(GCtrl* pkControl)
{
    // Controls that carry their own address name their window by it (a minimised icon sits on the desktop);
    // the others answer through the window they sit in.
    if (const GCD* pkGCD = GetControlGCD(pkControl)) {
        // An address whose window is no longer registered does not end the search; the parent
        // chain is tried next.
        if (KvUI_WindowCtrl* pkWindow = GetWindowCtrl(pkGCD->m_iWindowHandle))
            return pkWindow;
    }
    return KvUI_Cast<KvUI_WindowCtrl>(GetTopLevelControl(pkControl));
}

// The same test as question 1 of CheckControlStatus, but it hands back the control that has the
// focus: the given one, or one inside it when it is a window. On failure the output is null. No
// reference is added.
bool KvUI_GFCManager::ResolveOwnedWindow(GCtrl* pkControl, GCtrl** ppkOut)
{
    if (ppkOut)
        *ppkOut = nullptr;
    if (!pkControl || !ppkOut)
        return false;
    GCtrl* pkOwner = pkControl->GetOwnerCtrl();
    if (pkOwner == pkControl) {
        *ppkOut = pkControl;
        return true;
    }
    KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
    if (pkWindow && pkOwner && pkOwner != GetDesktop() && GetOwnerWindow(pkOwner) == pkWindow) {
        *ppkOut = pkOwner;
        return true;
    }
    return false;
}

const GCD* KvUI_GFCManager::GetControlGCD(GCtrl* pkControl)
{
    const KvUI_Base* pkBase = KvUI_Base::Of(pkControl);
    return pkBase ? &pkBase->GetGCD() : nullptr;
}

GLayoutItem* AddCtrlToLayout(GLayout* pkLayout, GCtrl* pkControl, int iWidth, int iHeight, uint32_t uiItemFlags,
                             int iIndex)
{
    if (!pkLayout || !pkControl)
        return nullptr;
    GLayoutItem* pkItem = new GLayoutItem(pkControl, nullptr, GSize{0, 0}, uiItemFlags);
    if (iWidth > 0) {
        const uint32_t uiPolicy = pkItem->GetSizePolicy();
        // The side's old policy bits are cleared before the fixed flag goes in, so the two cannot
        // mix; the mask leaves the other side's bits alone. An item that is already fixed keeps
        // its policy and only takes the size.
        if (!(uiPolicy & kGLayoutFixedWidth))
            pkItem->SetSizePolicy((uiPolicy & ~0xF0000u) | kGLayoutFixedWidth);
        pkItem->SetFixedWidth(iWidth);
    }
    if (iHeight > 0) {
        const uint32_t uiPolicy = pkItem->GetSizePolicy();
        if (!(uiPolicy & kGLayoutFixedHeight))
            pkItem->SetSizePolicy((uiPolicy & ~0xF00000u) | kGLayoutFixedHeight);
        pkItem->SetFixedHeight(iHeight);
    }
    return pkLayout->InsertItem(iIndex, pkItem);
}

GFormCtrl* KvUI_GFCManager::GetDesktop()
{
    return KvUI_State().pkDesktop;
}

// This is the live map, not a copy: registering or unregistering while walking it changes it under
// the caller, and erasing the current entry invalidates the iterator.
const std::map<int32_t, GCtrl*>& KvUI_GFCManager::GetRegistry()
{
    return KvUI_State().kRegistry;
}

// ---- stacking ----------------------------------------------------------------------------------

KvUI_ZPosCtrl* KvUI_GFCManager::GetZLayerMarker(int32_t iLayer)
{
    return IsLayer(iLayer) ? KvUI_State().apkLayers[iLayer] : nullptr;
}

bool KvUI_GFCManager::SetZLayerMarker(int32_t iLayer, KvUI_ZPosCtrl* pkMarker)
{
    if (!IsLayer(iLayer))
        return false;
    KvUI_ZPosCtrl*& pkSlot = KvUI_State().apkLayers[iLayer];
    // The new reference is taken before the old one is released, so setting the marker already in
    // the slot cannot destroy it. The desktop's children are not touched.
    if (pkMarker)
        pkMarker->AddRef();
    if (pkSlot)
        pkSlot->Release();
    pkSlot = pkMarker;
    return true;
}

// Walks the children from front to back. A marker closes its layer at the front, so each one
// passed sets the layer and restarts the depth. With children a, M0, b, c, M1 at the back of the
// list, b is reached after M1 and c: layer 1, depth 1. The depth is thus the number of controls
// ahead of it in its own layer.
bool KvUI_GFCManager::FindZLayer(GCtrl* pkControl, int32_t* piLayer, int32_t* piDepth)
{
    GFormCtrl* pkDesktop = GetDesktop();
    if (!pkDesktop || !pkControl || pkControl->GetParentCtrl() != pkDesktop)
        return false;
    // Anything in front of the last marker counts as layer 8.
    int32_t iLayer = LAYER_COUNT - 1;
    int32_t iDepth = 0;
    for (int i = pkDesktop->GetChildCount() - 1; i >= 0; --i) {
        GCtrl* pkChild = pkDesktop->GetChild(i);
        if (pkChild == pkControl) {
            if (piLayer)
                *piLayer = iLayer;
            if (piDepth)
                *piDepth = iDepth;
            return true;
        }
        if (KvUI_ZPosCtrl* pkMarker = KvUI_Cast<KvUI_ZPosCtrl>(pkChild)) {
            iLayer = pkMarker->GetLayer();
            iDepth = 0;
        } else {
            ++iDepth;
        }
    }
    return false;
}

bool KvUI_GFCManager::MoveToLayerFront(GCtrl* pkControl)
{
    if (!pkControl)
        return false;
    int32_t iLayer = 0;
    int32_t iDepth = 0;
    if (!FindZLayer(pkControl, &iLayer, &iDepth))
        return pkControl->SetPlacement(0x23, GRect());
    // Each placement raises the control past one sibling, so as many steps as its depth bring it
    // right behind its marker and no further; one more would carry it into the next layer.
    for (int32_t i = 0; i < iDepth; ++i)
        pkControl->SetPlacement(0x43, GRect());
    return true;
}

bool KvUI_GFCManager::MoveToLayerBack(GCtrl* pkControl)
{
    GFormCtrl* pkDesktop = GetDesktop();
    if (!pkControl)
        return false;
    int32_t iLayer = 0;
    if (!FindZLayer(pkControl, &iLayer, nullptr))
        return pkControl->SetPlacement(0x13, GRect());
    // Keep a reference while the control changes place among the desktop's children.
    pkControl->AddRef();
    pkDesktop->RemoveChild(pkControl);
    bool bPlaced;
    // The control is already off the desktop here, so child 0 is a sibling and not the control
    // itself. The back of a higher layer is the place just after the marker of the layer below.
    if (iLayer == 0 || !GetZLayerMarker(iLayer - 1))
        bPlaced = pkDesktop->InsertChild(pkControl, pkDesktop->GetChild(0), true);
    else
        bPlaced = pkDesktop->InsertChild(pkControl, GetZLayerMarker(iLayer - 1), false);
    pkControl->Release();
    return bPlaced;
}

// Raises a desktop child within its layer or moves it to the layer the option asks for, then makes
// it active unless the option says otherwise.
bool KvUI_GFCManager::BringToFront(GCtrl* pkControl, const WindowRestoreOption* pkOption)
{
    if (!pkControl)
        return false;
    KvUI_WindowCtrl* pkWindow = KvUI_Cast<KvUI_WindowCtrl>(pkControl);
    // A window that cannot be activated, or that is having its state reapplied, is left where it
    // is, and this counts as success.
    if (pkWindow && (!pkWindow->m_ucActivatable || pkWindow->m_ucReapplyingState))
        return true;
    int32_t iLayer = 0;
    int32_t iDepth = 0;
    if (!FindZLayer(pkControl, &iLayer, &iDepth))
        return false;
    const int32_t iRequested = pkOption ? pkOption->m_iLayer : -1;
    if (iRequested == -1 || iRequested == iLayer) {
        for (int32_t i = 0; i < iDepth; ++i)
            pkControl->SetPlacement(0x43, GRect());
    } else {
        if (!IsLayer(iRequested)) {
            KVUI_ERROR("BringToFront Error!");
            return false;
        }
        // The focus holder is noted before the control leaves the desktop, so that focus inside
        // the control can be restored after the move. The added reference keeps the control alive
        // while it has no parent.
        GCtrl* pkFocusOwner = pkControl->GetOwnerCtrl();
        pkControl->AddRef();
        bool bMoved = DetachFromDesktop(pkControl) && AddControlToMainFormWithZPos(pkControl, iRequested);
        // This restores the layer but not the depth: the control returns to the front of its old
        // layer, or to the back in layer 0.
        if (!bMoved && !pkControl->GetParentCtrl())
            AddControlToMainFormWithZPos(pkControl, iLayer); // back where it was
        pkControl->Release();
        if (!bMoved)
            return false;
        if (pkFocusOwner && pkFocusOwner != GetDesktop() && pkControl->IsAncestorOf(pkFocusOwner))
            pkFocusOwner->SetFocus(0);
    }
    if (!pkOption || pkOption->m_ucMakeActive) {
        GCtrl* pkActivate = pkControl;
        // A window with a child window passes activation on to it; if the child's handle no longer
        // resolves, the window itself becomes active.
        if (pkWindow && pkWindow->m_iChildHandle)
            if (KvUI_WindowCtrl* pkChild = GetWindowCtrl(pkWindow->m_iChildHandle))
                pkActivate = pkChild;
        SetActiveWindow(pkActivate, false);
    }
    return true;
}

// ---- geometry, hit test, focus -----------------------------------------------------------------

void KvUI_GFCManager::GetScreenSize(int& iWidth, int& iHeight)
{
    GApplication* pkApplication = KvUI_State().pkApplication;
    if (!pkApplication) {
        iWidth = iHeight = 0;
        return;
    }
    // Right and bottom are inclusive, hence the + 1: edges 0 and 1023 make a width of 1024.
    const GRect& kRect = pkApplication->GetMainFormRect();
    iWidth = kRect.right - kRect.left + 1;
    iHeight = kRect.bottom - kRect.top + 1;
}

// The screen stands in only when both area sizes are -1. Each half is rounded on its own: a width
// of 301 in 1024 gives 512 - 150 = 362. Something larger than the area gets a negative position:
// 1200 in 1024 gives -88.
void KvUI_GFCManager::CalcCenteredPosition(int iWidth, int iHeight, int iAreaWidth, int iAreaHeight, int& iX, int& iY)
{
    if (iAreaWidth == -1 && iAreaHeight == -1)
        GetScreenSize(iAreaWidth, iAreaHeight);
    iX = iAreaWidth / 2 - iWidth / 2;
    iY = iAreaHeight / 2 - iHeight / 2;
}

// Only these exact sizes are recognised. Any other size, including 0 by 0 without an application,
// is logged and answers 0, the same as 800 by 600.
int KvUI_GFCManager::GetScreenSizeType()
{
    int iWidth = 0;
    int iHeight = 0;
    GetScreenSize(iWidth, iHeight);
    if (iWidth == 800 && iHeight == 600)
        return 0;
    if (iWidth == 1024 && iHeight == 768)
        return 1;
    if (iWidth == 1280 && iHeight == 1011)
        return 2;
    KVUI_ERROR("GetScreenSizeType Error!");
    return 0;
}

GRect KvUI_GFCManager::GetDesktopRect()
{
    GFormCtrl* pkDesktop = GetDesktop();
    return pkDesktop ? pkDesktop->GetRect() : GRect{0, 0, 0, 0};
}

GPoint KvUI_GFCManager::GetControlPositionOnDesktop(GCtrl* pkControl)
{
    if (!pkControl)
        return {0, 0};
    const GPoint kAbsolute = pkControl->GetScreenOrigin();
    const GRect kDesktop = GetDesktopRect();
    // With the desktop's corner at 10, 20, a control at 150, 90 on screen is at 140, 70 here.
    // GetWindowHandleAtPoint adds the same corner to go the other way.
    return {kAbsolute.x - kDesktop.left, kAbsolute.y - kDesktop.top};
}

int32_t KvUI_GFCManager::GetWindowHandleAtPoint(int iX, int iY)
{
    GFormCtrl* pkDesktop = GetDesktop();
    if (!pkDesktop)
        return 0;
    const GRect kDesktop = pkDesktop->GetRect();
    GCtrl* pkFound = pkDesktop->HitTest(iX + kDesktop.left, iY + kDesktop.top, GetFadeWindow());
    if (!pkFound || pkFound == pkDesktop)
        return 0;
    // A hit on anything inside a window answers with the window's handle. Elsewhere the control
    // that was hit answers for itself, with 0 if it was never registered.
    GCtrl* pkTop = GetTopLevelControl(pkFound);
    if (KvUI_IsKindOf<KvUI_WindowCtrl>(pkTop))
        return GetControlHandle(pkTop);
    return GetControlHandle(pkFound);
}

// Compares the pointer with the control's rectangle only, so a control that is covered by another
// still counts. The far edges are exclusive: a width of 100 takes offsets 0 to 99.
bool KvUI_GFCManager::IsMouseOverControl(GCtrl* pkControl)
{
    GFormCtrl* pkDesktop = GetDesktop();
    GCtrlManager* pkManager = pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
    if (!pkControl || !pkManager)
        return false;
    const GPoint kPointer = pkManager->GetPointer();
    const GPoint kOrigin = pkControl->GetScreenOrigin();
    const int iX = kPointer.x - kOrigin.x;
    const int iY = kPointer.y - kOrigin.y;
    return iX >= 0 && iX < pkControl->GetWidth() && iY >= 0 && iY < pkControl->GetHeight();
}

bool KvUI_GFCManager::HasFocusedControl()
{
    GFormCtrl* pkDesktop = GetDesktop();
    GCtrl* pkFocus = pkDesktop ? pkDesktop->GetOwnerCtrl() : nullptr;
    // Focus resting on the desktop itself counts as no focus.
    return pkFocus && pkFocus != pkDesktop;
}

bool KvUI_GFCManager::IsTextInputFocused()
{
    GFormCtrl* pkDesktop = GetDesktop();
    GCtrl* pkFocus = pkDesktop ? pkDesktop->GetOwnerCtrl() : nullptr;
    // The kit's own class id is checked before the cast, since any kind of control may hold the
    // focus. An edit control with bit 0 of its edit flags set does not count as text input.
    GEditCtrl* pkEdit = pkFocus && pkFocus->IsKindOf(GEditCtrl::StaticType()->classId) ? static_cast<GEditCtrl*>(pkFocus) : nullptr;
    return pkEdit && !(pkEdit->GetEditFlags() & 1u);
}

HWND KvUI_GFCManager::GetMainWindowHandle()
{
    GWindowManagerWin32* pkManager = KvUI_State().pkWindowManager;
    return pkManager ? pkManager->GetMainWindow() : nullptr;
}

// ---- accessors ----------------------------------------------------------------------------------

float KvUI_GFCManager::GetFrameTime() { return KvUI_State().fFrameTime; }
// Holds only until the next Update, which stores its own time.
void KvUI_GFCManager::SetFrameTime(float fTime) { KvUI_State().fFrameTime = fTime; }
GApplication* KvUI_GFCManager::GetApplication() { return KvUI_State().pkApplication; }
// Swaps the pointer only; unlike Initialize, it does not make the desktop the application's root.
void KvUI_GFCManager::SetApplication(GApplication* pkApplication) { KvUI_State().pkApplication = pkApplication; }
GDisplayDriverD3D9* KvUI_GFCManager::GetDrawDevice() { return KvUI_State().pkDrawDevice; }
void KvUI_GFCManager::SetDrawDevice(GDisplayDriverD3D9* pkDevice) { KvUI_State().pkDrawDevice = pkDevice; }
GWindowManagerWin32* KvUI_GFCManager::GetWindowManager() { return KvUI_State().pkWindowManager; }
// The message hook is not moved along: it stays with the manager it was added to, while Shutdown
// removes it from the one stored here.
void KvUI_GFCManager::SetWindowManager(GWindowManagerWin32* pkManager) { KvUI_State().pkWindowManager = pkManager; }
void KvUI_GFCManager::SetInputDisabledFlag(bool bDisabled) { KvUI_State().bInputDisabled = bDisabled; }
bool KvUI_GFCManager::GetInputDisabledFlag() { return KvUI_State().bInputDisabled; }
// Null when no fade window exists; the pointer is borrowed, without a reference for the caller.
KvUI_WindowCtrl* KvUI_GFCManager::GetFadeWindow() { return KvUI_State().pkFadeWindow; }
KvUI_ColorKeyTrack* KvUI_GFCManager::GetFadeTrack() { return KvUI_State().pkFadeTrack; }
