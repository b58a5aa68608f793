/*
 * Keeps numbered text areas in a map and writes printf-style text into them through one shared
 * PrintV. The constructor makes the font and then area 0, which spans the screen and receives what
 * Print and PrintAt write, while PrintTo and PrintToAt take the area's id.
 */
#include "client/graphics/KvTextOverlay.h"

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderer.h"

KvTextOverlay::KvTextOverlay(int iOption, int iFontHeight, const char* pcFaceName)
    : m_uiNextId(0), m_iOption(iOption)
{
    m_kFonts.push_back(new KvFont(pcFaceName, iFontHeight < 0 ? 16 : iFontHeight, 400, false, false, false, false));
    AddArea(0, 0, -1, -1);
}

KvTextOverlay::~KvTextOverlay()
{
    // The area strings were given the address of m_kFonts, so they are dropped first. The members'
    // own destructors would run the other way round, because m_kFonts is declared last.
    m_kAreas.clear();
    m_kFonts.clear();
}

int KvTextOverlay::AddArea(int iX, int iY, int iWidth, int iHeight)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    if (NiRenderer* pkRenderer = NiRenderer::GetRenderer())
        if (Ni2DBuffer* pkBuffer = pkRenderer->GetDefaultBackBuffer()) {
            iScreenWidth = static_cast<int>(pkBuffer->GetWidth());
            iScreenHeight = static_cast<int>(pkBuffer->GetHeight());
        }
    // A negative size reaches to the screen's edge: iX 100 on a 1280 wide buffer gives 1180.
    // Without a renderer or back buffer the screen counts as 0 by 0.
    if (iWidth < 0)
        iWidth = iScreenWidth - iX;
    if (iHeight < 0)
        iHeight = iScreenHeight - iY;
    const int iId = static_cast<int>(m_uiNextId++);
    KvTextOverlayArea& kArea = m_kAreas[iId];
    kArea.spString = new KvScreenFontString(&m_kFonts, NiColorA(1.0f, 1.0f, 1.0f, 1.0f), iX, iY, iWidth, iHeight, 0, "");
    kArea.bPrinted = 0;
    return iId;
}

bool KvTextOverlay::RemoveArea(int iId)
{
    // An unknown id is ignored and still gives true. Once area 0 is removed, Print and PrintAt
    // write nothing.
    m_kAreas.erase(iId);
    return true;
}

KvTextOverlayArea* KvTextOverlay::GetArea(int iId)
{
    auto kFound = m_kAreas.find(iId);
    return kFound == m_kAreas.end() ? nullptr : &kFound->second;
}

void KvTextOverlay::PrintV(int iId, int iX, int iY, const char* pcFormat, va_list kArgs)
{
    KvTextOverlayArea* pkArea = GetArea(iId);
    if (!pkArea)
        return;
    pkArea->spString->PrintV(pkArea->bPrinted != 0, nullptr, iX, iY, pcFormat, kArgs);
    pkArea->bPrinted = 1;
}

void KvTextOverlay::Print(const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    PrintV(0, -1, -1, pcFormat, kArgs);
    va_end(kArgs);
}

void KvTextOverlay::PrintTo(int iId, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    PrintV(iId, -1, -1, pcFormat, kArgs);
    va_end(kArgs);
}

void KvTextOverlay::PrintAt(int iX, int iY, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    PrintV(0, iX, iY, pcFormat, kArgs);
    va_end(kArgs);
}

void KvTextOverlay::PrintToAt(int iId, int iX, int iY, const char* pcFormat, ...)
{
    va_list kArgs;
    va_start(kArgs, pcFormat);
    PrintV(iId, iX, iY, pcFormat, kArgs);
    va_end(kArgs);
}
