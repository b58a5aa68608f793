// The balloon-help window and its placement beside the cursor.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManagerState.h"

#include "engine/system/NiLog.h"

// Creates the shared balloon window, tracks which control owns the balloon, and fills and places
// it when that control asks for help. ShowBalloonHelp is the switch: mode 1 goes to
// RegisterBalloonHelp, which records the owner, sets the text and calls PlaceBalloonHelp, while
// mode 0 goes to ClosePopupOf. The window and the owner live in the state returned by KvUI_State,
// so CreateBalloonWindow has to succeed before a balloon can show.
void KvUI_GFCManager::CreateBalloonWindow()
{
    KvUI_BalloonHelpCtrl* pkBalloon = new KvUI_BalloonHelpCtrl;
    if (RegisterControl(pkBalloon, 4) != 0) {
        pkBalloon->BuildContents(0);
        WindowStateParam kQuiet(0);
        pkBalloon->Close(&kQuiet);
        SetBalloonWindow(pkBalloon);
    }
    // Drops the reference held since creation. After a successful registration the window lives on
    // through the reference SetBalloonWindow took.
    pkBalloon->Release();
}

KvUI_WindowCtrl* KvUI_GFCManager::GetBalloonWindow()
{
    return KvUI_State().pkBalloonWindow;
}

// Takes the new reference before dropping the old one, so setting the window that is already
// stored can't destroy it in between. Null clears the slot.
void KvUI_GFCManager::SetBalloonWindow(KvUI_WindowCtrl* pkWindow)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (pkWindow)
        pkWindow->AddRef();
    if (s.pkBalloonWindow)
        s.pkBalloonWindow->Release();
    s.pkBalloonWindow = pkWindow;
}

GCtrl* KvUI_GFCManager::GetPopupOwner()
{
    return KvUI_State().pkPopupOwner;
}

// Stores the bare pointer without AddRef, unlike the balloon window.
void KvUI_GFCManager::SetPopupOwner(GCtrl* pkControl)
{
    KvUI_State().pkPopupOwner = pkControl;
}

bool KvUI_GFCManager::RegisterBalloonHelp(GCtrl* pkControl)
{
    KvUI_WindowCtrl* pkWindow = GetBalloonWindow();
    if (!pkWindow || !pkControl)
        return false;
    GFormCtrl* pkDesktop = GetDesktop();
    GCtrlManager* pkManager = pkDesktop ? pkDesktop->GetOwnManager() : nullptr;
    GCtrl* pkUnder = pkManager ? pkManager->GetControlAt(pkManager->GetPointer().x, pkManager->GetPointer().y) : nullptr;
    if (!pkUnder) {
        WriteInterfaceErrorLog("RegisterBalloonHelp Error!", SOURCE_FILE, __LINE__);
        return false;
    }
    // Another client control under the pointer with a text of its own keeps the balloon it shows.
    if (pkUnder != pkControl) {
        const KvUI_Base* pkUnderBase = KvUI_Base::Of(pkUnder);
        if (pkUnderBase && pkUnderBase->GetBalloonHelp())
            return true;
    }
    // The owner is set before the text is looked up because ClosePopupOf acts only for the current
    // owner. A control without text thereby also closes a balloon left by the previous owner.
    SetPopupOwner(pkControl);
    const KvUI_Base* pkBase = KvUI_Base::Of(pkControl);
    GFormattedString* pkText = pkBase ? pkBase->GetBalloonHelp() : nullptr;
    if (const KvUI_ImgButtonCtrl* pkImgButton = pkBase ? nullptr : KvUI_Cast<KvUI_ImgButtonCtrl>(pkControl))
        pkText = pkImgButton->GetBalloonHelp();
    else if (const KvUI_ListBase* pkEntry = pkBase ? nullptr : KvUI_Cast<KvUI_ListBase>(pkControl))
        pkText = pkEntry->GetBalloonHelp();
    if (!pkText || pkText->GetTextLength() == 0)
        return ClosePopupOf(pkControl);
    pkWindow->OnRestore(nullptr, nullptr);
    if (KvUI_BalloonHelpCtrl* pkBalloon = KvUI_Cast<KvUI_BalloonHelpCtrl>(pkWindow))
        pkBalloon->SetText(pkText);
    // Placement reads the balloon's width and height, so it runs after the window is restored and
    // the text is set.
    PlaceBalloonHelp();
    return true;
}

// Only the current owner can close the balloon. A late close from a control the pointer has
// already left returns false and leaves the newer balloon alone.
bool KvUI_GFCManager::ClosePopupOf(GCtrl* pkControl)
{
    KvUI_GFCManagerState& s = KvUI_State();
    if (!pkControl || s.pkPopupOwner != pkControl)
        return false;
    if (s.pkBalloonWindow)
        s.pkBalloonWindow->Close(nullptr);
    s.pkPopupOwner = nullptr;
    return true;
}

void KvUI_GFCManager::ShowBalloonHelp(int iMode, GCtrl* pkControl)
{
    if (iMode == 1)
        RegisterBalloonHelp(pkControl);
    else if (iMode == 0)
        ClosePopupOf(pkControl);
}

void KvUI_GFCManager::PlaceBalloonHelp()
{
    KvUI_GFCManagerState& s = KvUI_State();
    KvUI_WindowCtrl* pkBalloon = s.pkBalloonWindow;
    GCtrlManager* pkManager = s.pkDesktop ? s.pkDesktop->GetOwnManager() : nullptr;
    if (!pkBalloon || !s.pkPopupOwner || !pkManager)
        return;
    const GPoint kOwner = GetControlPositionOnDesktop(s.pkPopupOwner);
    const GRect kDesktop = GetDesktopRect();
    const GPoint kPointer = pkManager->GetPointer();
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    GetScreenSize(iScreenWidth, iScreenHeight);
    const int iWidth = pkBalloon->GetWidth();
    const int iHeight = pkBalloon->GetHeight();
    // Offsets the balloon 20 pixels from the pointer, in desktop coordinates. With a 1024 wide
    // screen, the pointer at 1000, a desktop left of 0 and a 200 wide balloon, 1020 + 200 passes
    // the edge and iX becomes 824.
    int iX = kPointer.x - kDesktop.left + 20;
    int iY = kPointer.y - kDesktop.top + 20;
    if (iX < 0)
        iX = 0;
    if (iX + iWidth > iScreenWidth)
        iX = iScreenWidth - iWidth;
    // At the bottom the balloon flips above its owner instead of sliding up: an owner at y 740 and
    // a height of 100 give 640.
    if (iY + iHeight > iScreenHeight)
        iY = kOwner.y - iHeight;
    pkBalloon->MoveToPoint(GPoint{iX, iY});
}
