/*
 * Turns world points into viewport coordinates by multiplying them with single rows of the
 * camera's matrix, and supplies the two helpers for getting from there to pixels: the back-buffer
 * size and a float-to-int conversion with a defined result for every input.
 */
#include "client/graphics/KvScreenProjection.h"

#include "engine/scene/NiCamera.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderer.h"

#include <climits>

namespace {

float RowTimesPoint(const float afRow[4], const NiPoint3& kPoint)
{
    return afRow[0] * kPoint.x + afRow[1] * kPoint.y + afRow[2] * kPoint.z + afRow[3];
}

} // namespace

bool ProjectToScreen(const NiCamera* pkCamera, const NiPoint3* pkPoint, float* pfX, float* pfY, float* pfDepth,
                     float fMinDepth)
{
    if (!pkCamera || !pkPoint)
        return false;
    const float(*aafMatrix)[4] = pkCamera->GetWorldToCameraMatrix();
    const float fW = RowTimesPoint(aafMatrix[3], *pkPoint);
    // The negated test also refuses a NaN w. With a minimum depth of zero or more it keeps the
    // divisions below from dividing by zero.
    if (!(fW > fMinDepth))
        return false;
    const float fX = RowTimesPoint(aafMatrix[0], *pkPoint) / fW;
    const float fY = RowTimesPoint(aafMatrix[1], *pkPoint) / fW;
    const NiRect<float>& kPort = pkCamera->GetViewPort();
    // Maps -1..1 onto the port: with left 0 and right 1, an fX of 0.5 becomes 0.75.
    if (pfX)
        *pfX = (kPort.m_right - kPort.m_left) * fX * 0.5f + (kPort.m_left + kPort.m_right) * 0.5f;
    if (pfY)
        *pfY = (kPort.m_top - kPort.m_bottom) * fY * 0.5f + (kPort.m_bottom + kPort.m_top) * 0.5f;
    if (pfDepth)
        *pfDepth = RowTimesPoint(aafMatrix[2], *pkPoint) / fW;
    return true;
}

bool GetScreenBufferSize(unsigned int& uiWidth, unsigned int& uiHeight)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    Ni2DBuffer* pkBuffer = pkRenderer ? pkRenderer->GetScreenBuffer() : nullptr;
    if (!pkBuffer)
        return false;
    uiWidth = pkBuffer->GetWidth();
    uiHeight = pkBuffer->GetHeight();
    return true;
}

int TruncateToPixel(float fValue)
{
    if (fValue != fValue)
        return 0;
    if (fValue <= -2147483520.0f)
        return INT_MIN;
    // This is the largest float below 2^31; casting anything above it to int would be undefined.
    if (fValue >= 2147483520.0f)
        return INT_MAX;
    return static_cast<int>(fValue);
}
