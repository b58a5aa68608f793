/*
 * Builds the program's one cursor from an image, tracks its position and hands it to the renderer.
 * Create cuts out the cell, wraps it in a screen texture with a single rectangle and stores the
 * cursor in ms_spCursor. SetPosition then moves that rectangle through RefreshGeometry. Draw does
 * nothing until the show count, which starts at 0, has been raised by Show.
 */
#include "engine/scene/NiSystemCursor.h"

#include "engine/system/NiImageReaders.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <new>

NiSystemCursorPtr NiSystemCursor::ms_spCursor;

NiSystemCursor* NiSystemCursor::Create(NiRenderer* pkRenderer, int iLeft, int iRight, int iTop, int iBottom, int iKind,
                                       int iKindCount, const char* pcImageFile)
{
    // A repeated call ignores all its arguments. The failure returns below leave ms_spCursor null,
    // so a later call tries again.
    if (ms_spCursor)
        return ms_spCursor;
    const char* pcFile = pcImageFile ? pcImageFile : DEFAULT_IMAGE;
    NiPixelDataPtr spPixels = NiImageReaders::GetInstance()->ReadImageFile(pcFile);
    if (!spPixels) {
        NiLogMessage(0, "NiSystemCursor> cursor image %s could not be read\n", pcFile);
        return nullptr;
    }
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spPixels);
    if (!spTexture) {
        NiLogMessage(0, "NiSystemCursor> cursor image %s could not be made into a texture\n", pcFile);
        return nullptr;
    }

    // The cell of the kind, when the image holds it whole.
    const unsigned int uiWidth = spPixels->GetWidth();
    const unsigned int uiHeight = spPixels->GetHeight();
    const unsigned int uiColumns = uiWidth / CURSOR_SIZE;
    const unsigned int uiRows = uiHeight / CURSOR_SIZE;
    unsigned int uiCell = 0;
    // In a 128 x 64 image there are 4 columns and 2 rows: kind 5 of 8 is in row 1 and is used,
    // while kind 9 of 10 would be in row 2 and falls back to cell 0. Testing uiColumns first
    // prevents a division by zero for images narrower than a cell.
    if (iKind > 0 && iKind < iKindCount && uiColumns > 0 &&
        static_cast<unsigned int>(iKind) / uiColumns < uiRows)
        uiCell = static_cast<unsigned int>(iKind);
    // In that image cell 5 starts at left 32 and top 32.
    const unsigned int uiTexLeft = uiColumns > 0 ? (uiCell % uiColumns) * CURSOR_SIZE : 0;
    const unsigned int uiTexTop = uiColumns > 0 ? (uiCell / uiColumns) * CURSOR_SIZE : 0;
    // An image smaller than a cell shows what it has.
    const unsigned int uiShowWidth = std::min(CURSOR_SIZE, uiWidth);
    const unsigned int uiShowHeight = std::min(CURSOR_SIZE, uiHeight);

    NiScreenTexturePtr spScreen = new NiScreenTexture(spTexture);
    // The texture's top is passed before its left. The rectangle starts at 0, 0 and is moved by
    // RefreshGeometry below.
    if (spScreen->AddRect(0, 0, static_cast<uint16_t>(uiShowWidth), static_cast<uint16_t>(uiShowHeight),
                          static_cast<uint16_t>(uiTexTop), static_cast<uint16_t>(uiTexLeft), 1.0f, 1.0f, 1.0f,
                          1.0f) < 0) {
        NiLogMessage(0, "NiSystemCursor> no storage for the cursor's rectangle\n");
        return nullptr;
    }
    // The cursor keeps the kind asked for, even when the first cell is shown instead.
    NiSystemCursor* pkCursor = new NiSystemCursor(pkRenderer, spScreen, iKind);
    // This reference keeps the cursor alive; the caller gets a plain pointer.
    ms_spCursor = pkCursor;
    pkCursor->SetRect(iLeft, iRight, iTop, iBottom);
    pkCursor->m_iX = iLeft;
    pkCursor->m_iY = iTop;
    pkCursor->RefreshGeometry();
    return pkCursor;
}

void NiSystemCursor::Release()
{
    ms_spCursor = nullptr;
}

NiSystemCursor::NiSystemCursor(NiRenderer* pkRenderer, NiScreenTexture* pkScreen, int iKind)
    : m_pkRenderer(pkRenderer), m_spScreen(pkScreen), m_iKind(iKind)
{
}

NiSystemCursor::~NiSystemCursor() = default;

bool NiSystemCursor::SetPosition(unsigned int, int iX, int iY)
{
    bool bMoved = false;
    // Each axis is judged alone: in a rectangle of 0 to 800 by 0 to 600, a move to 900, 300 keeps
    // x and takes y.
    if (iX != m_iX && iX >= m_aiRect[0] && iX < m_aiRect[1]) {
        m_iX = iX;
        bMoved = true;
    }
    if (iY != m_iY && iY >= m_aiRect[2] && iY < m_aiRect[3]) {
        m_iY = iY;
        bMoved = true;
    }
    if (bMoved)
        RefreshGeometry();
    return bMoved;
}

void NiSystemCursor::SetRect(int iLeft, int iRight, int iTop, int iBottom)
{
    m_aiRect[0] = iLeft;
    m_aiRect[1] = iRight;
    m_aiRect[2] = iTop;
    m_aiRect[3] = iBottom;
}

void NiSystemCursor::GetRect(int& iLeft, int& iRight, int& iTop, int& iBottom) const
{
    iLeft = m_aiRect[0];
    iRight = m_aiRect[1];
    iTop = m_aiRect[2];
    iBottom = m_aiRect[3];
}

bool NiSystemCursor::Draw()
{
    // The show count, renderer and texture are checked first, so false means nothing was handed
    // over.
    if (!IsShown() || !m_pkRenderer || !m_spScreen)
        return false;
    m_pkRenderer->DrawScreenTexture(m_spScreen);
    return true;
}

void NiSystemCursor::RefreshGeometry()
{
    NiScreenTexture::ScreenRect* pkRect = m_spScreen->GetScreenRect(0);
    if (!pkRect)
        return;
    // Screen rectangles hold 16-bit corners.
    pkRect->m_sPixLeft = static_cast<int16_t>(std::clamp(m_iX, -32768, 32767));
    pkRect->m_sPixTop = static_cast<int16_t>(std::clamp(m_iY, -32768, 32767));
    // Marks the vertices as changed so that the new corner is picked up.
    m_spScreen->MarkAsChanged(NiScreenTexture::VERTEX_MASK);
}
