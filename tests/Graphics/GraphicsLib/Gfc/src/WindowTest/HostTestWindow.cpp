/*
 * Builds a small window with known contents for the host's own tests. The constructor fixes the
 * window's name and place, and BuildContents fills it through Place, which positions, names and
 * attaches each control that Button and Picture create. The names repeat on purpose of lookup at
 * different depths: three controls are called "Twin" under two parents, one of which has no name.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/HostTestWindow.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"

#include "platform/testing/gfc.h"

namespace window_test {

namespace {

// Takes over the caller's reference to a new control. After the Release the parent keeps the
// control alive, so the returned pointer is borrowed and must not be released again.
template <class T> T* Place(GCtrl* pkParent, T* pkControl, const char* pcName, int x, int y, int w, int h)
{
    pkControl->SetPlacement(0, x, y, w, h);
    if (pcName)
        pkControl->SetName(pcName);
    pkParent->AddChild(pkControl);
    pkControl->Release();
    return pkControl;
}

KvUI_ButtonCtrl* Button(const char16_t* pcCaption, const GCD& kGCD)
{
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(80, 20);
    pkButton->SetText(pcCaption);
    pkButton->SetGCD(kGCD);
    return pkButton;
}

// A missing image gives a null bitmap; the control is still created, so the layout stays the same.
KvUI_ImageCtrl* Picture(int32_t iImageId)
{
    GBitmap* pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(iImageId);
    KvUI_ImageCtrl* pkImage = new KvUI_ImageCtrl(pkBitmap);
    // Drops the reference the palette lookup gave to this function.
    if (pkBitmap)
        pkBitmap->Release();
    return pkImage;
}

} // namespace

HostTestWindow::HostTestWindow() : KvUI_WindowCtrl()
{
    SetName("Host");
    SetPlacement(0, 50, 40, 300, 200);
}

// The mode is ignored: every mode gets the same controls.
void HostTestWindow::BuildContents(int)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    Place(this, Button(u"スタート", GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, START_SUB_ID, START_ITEM)), "Start", 10, 10,
          80, 20);
    Place(this, Button(u"隠し", GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 8, 3)), "Hidden", 100, 10, 80, 20)->Show(false);
    GCtrl* pkUnnamed = Place(this, new GCtrl(0x1100, GRect(), 0, 0, 0), nullptr, 10, 40, 200, 30);
    // The twins share sub id 9 and differ by item 0, 1 and 2, so their GCDs tell apart what their
    // names do not.
    Place(pkUnnamed, Button(u"一", GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 9, 0)), "Twin", 0, 0, 80, 20);
    Place(pkUnnamed, Button(u"二", GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 9, 1)), "Twin", 90, 0, 80, 20);
    GCtrl* pkPanel = Place(this, new GCtrl(0x1100, GRect(), 0, 0, 0), "Panel", 10, 80, 200, 30);
    Place(pkPanel, Button(u"三", GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 9, 2)), "Twin", 0, 0, 80, 20);
    Place(this, new KvUI_EditCtrl(), "Name", 10, 120, 150, 20);
    Place(this, Picture(WRITTEN_IMAGE), "Written", 10, 150, 40, 20);
    Place(this, Picture(MISSING_IMAGE), "Missing", 60, 150, 40, 20);
    Place(this, new plat::testing::GfcSpyCtrl(GRect()), "Spy", 200, 120, 60, 40);
}

} // namespace window_test
