/*
 * Builds the game's cursors from palette images and installs them on the UI desktop through its
 * cursor properties. A static initializer registers the class with the window layer, whose set-up
 * callback runs LoadCursors on the new control. LoadCursors fills the slots from one table and
 * gives the desktop the cursors whose row names a property. SetCursor later swaps the desktop's
 * arrow for a cursor already loaded, so it does nothing until LoadCursors has run.
 */
#include "Graphics/GraphicsLib/Gfc/src/RvUI_CursorManager.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_CursorManager, GCtrl)

namespace {

struct CursorRow
{
    int32_t iImageId;
    GPoint kHotSpot;
    GPropertyIdDecl* pkProperty; // the desktop's cursor property, or null
};

const CursorRow* CursorRows()
{
    // The row index is the cursor slot and also the type passed to SetCursor, so reordering rows
    // changes what callers get. Rows 7 to 12 have no property and reach the desktop only through
    // SetCursor.
    static const CursorRow s_akRows[RvUI_CursorManager::CURSOR_COUNT] = {
        {61072, {6, 6}, &GFC_Control_Cursor_Arrow},
        {61073, {23, 23}, &GFC_Control_Cursor_Size_UpDown},
        {61074, {23, 23}, &GFC_Control_Cursor_Size_UpLeft},
        {61075, {23, 23}, &GFC_Control_Cursor_Size_UpRight},
        {61077, {23, 23}, &GFC_Control_Cursor_Size_DownRight},
        {61076, {23, 23}, &GFC_Control_Cursor_Size_DownLeft},
        {61078, {23, 23}, &GFC_Control_Cursor_Size_LeftRight},
        {61079, {23, 23}, nullptr},
        {61080, {23, 23}, nullptr},
        {61081, {23, 23}, nullptr},
        {61082, {23, 23}, nullptr},
        {61083, {23, 23}, nullptr},
        {61084, {23, 23}, nullptr},
    };
    return s_akRows;
}

GCtrl* ConstructCursorManager(int32_t)
{
    return new RvUI_CursorManager();
}

void SetUpCursorManager(GCtrl* pkControl)
{
    if (RvUI_CursorManager* pkManager = KvUI_Cast<RvUI_CursorManager>(pkControl))
        pkManager->LoadCursors();
}

const bool g_bCursorManagerClass = RvUI_CursorManager::RegisterWindowClass();

} // namespace

bool RvUI_CursorManager::RegisterWindowClass()
{
    return RvUI_InterfaceManager::RegisterWindowClass("RvUI_CursorManager", &ConstructCursorManager,
                                                      &SetUpCursorManager);
}

RvUI_CursorManager::RvUI_CursorManager() : GCtrl(0x1100, GRect(), 0, 0, 0)
{
    (void)g_bCursorManagerClass;
}

RvUI_CursorManager::RvUI_CursorManager(const RvUI_CursorManager& kOther) : GCtrl(kOther)
{
    // The copy shares the cursor objects and takes its own reference on each, which its destructor
    // gives back.
    for (int i = 0; i < CURSOR_COUNT; ++i) {
        m_apkCursors[i] = kOther.m_apkCursors[i];
        if (m_apkCursors[i])
            m_apkCursors[i]->AddRef();
    }
    m_pkExtra = kOther.m_pkExtra;
    if (m_pkExtra)
        m_pkExtra->AddRef();
}

RvUI_CursorManager::~RvUI_CursorManager()
{
    for (GCursor*& pkCursor : m_apkCursors) {
        if (pkCursor)
            pkCursor->Release();
        pkCursor = nullptr;
    }
    if (m_pkExtra)
        m_pkExtra->Release();
}

void RvUI_CursorManager::LoadCursors()
{
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    for (int i = 0; i < CURSOR_COUNT; ++i) {
        const CursorRow& kRow = CursorRows()[i];
        GBitmap* pkImage = KvUI_GFCManager::GetImageFromPaletteById(kRow.iImageId);
        GCursor* pkCursor = new GCursor(pkImage, GRect{0, 0, 45, 45}, kRow.kHotSpot, 0x40000000u);
        // The palette lookup hands over a reference, dropped here once the cursor has been built
        // from the image.
        if (pkImage)
            pkImage->Release();
        if (m_apkCursors[i])
            m_apkCursors[i]->Release();
        // The slot keeps the reference that came with new; the previous cursor was released just
        // above, so loading again leaks nothing.
        m_apkCursors[i] = pkCursor;
        if (kRow.pkProperty && pkDesktop) {
            pkDesktop->Properties().SetObject(*kRow.pkProperty, pkCursor);
        }
    }
}

void RvUI_CursorManager::SetCursor(int iType)
{
    // Types 1 to 6 are the sizing cursors, which have desktop properties of their own. The test
    // also keeps the array index in range. Type 7 shows the image 61079 as the arrow, and type 0
    // brings the normal one back.
    if (iType != 0 && (iType < 7 || iType > 12))
        return;
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    if (!pkDesktop || !m_apkCursors[iType])
        return;
    pkDesktop->Properties().SetObject(GFC_Control_Cursor_Arrow, m_apkCursors[iType]);
}
