/*
 * Draws a sun's lens flare in two steps a frame that feed each other. Update places the sprites on
 * the line from the sun through the screen centre, using the visibility and pixel count left by
 * the last Draw. Draw repeats the occlusion test and renders the slots that Update marked as
 * shown, so the strength lags by one frame and the first frame after Create shows no flare. Create
 * has to come first, as both steps return false until then.
 */
#include "client/graphics/KvLensFlare.h"

#include "client/app/TestDataPath.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvTexBlendElement.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiSourceTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// One row of fixed flare settings; row ui - 1 belongs to slot ui, so slot 0 has none and stays
// unused.
struct FlareRow
{
    // Place on the line: 0 is the sun, 0.5 the screen centre, 1 the sun's mirror point. With the
    // sun at x 1100 on a screen 1600 wide the mirror is at 500, and a flare at 0.75 is centred at
    // x 650.
    float fPosition;
    float fSize;
    float fMinScale;
    float fAlpha;
};

// Slots 1 to 7.
const FlareRow g_akFlareRows[7] = {{0.75f, 2.3f, 0.9f, 1.0f},  {0.65f, 1.3f, 0.9f, 1.0f},  {0.45f, 1.0f, 0.7f, 1.0f},
                                   {0.35f, 1.2f, 0.7f, 0.75f}, {0.22f, 1.15f, 0.7f, 0.5f}, {0.1f, 0.5f, 0.7f, 0.5f},
                                   {0.0f, 2.5f, 0.7f, 1.0f}};

} // namespace

KvLensFlare::KvLensFlare()
    : m_bVisible(false), m_bCreated(false), m_pkQuery(nullptr), m_uiPixelCount(0), m_fPixelScale(0.0f),
      m_uiSlotCount(0), m_kOccluderPosition(0.0f, 0.0f, 0.0f), m_fCentreFactor(0.0f)
{
}

KvLensFlare::~KvLensFlare()
{
    Release();
}

bool KvLensFlare::Create()
{
    m_bVisible = false;
    m_bCreated = true;
    m_fCentreFactor = 2.0f;
    for (KvLensFlareSlot& kSlot : m_akSlots)
        kSlot = KvLensFlareSlot();
    m_uiSlotCount = 0;
    for (unsigned int ui = 1; ui <= 7; ++ui) {
        char acPath[64];
        snprintf(acPath, sizeof(acPath), "Map/Zone/Sky/LensFlare/LensFlare%02u.dds", ui);
        KvModelBasePtr spHolder = new KvModelBase;
        // A texture that fails to load leaves its slot unused and the others keep their numbers;
        // Create still returns true, even with no slot filled.
        if (!LoadResource(MakeTestDataPath(acPath), spHolder, 0, 2, 0))
            continue;
        NiRefHandle<NiSourceTexture> spTexture = GetLoadedTexture(spHolder);
        if (!spTexture)
            continue;
        KvLensFlareSlot& kSlot = m_akSlots[ui];
        const FlareRow& kRow = g_akFlareRows[ui - 1];
        kSlot.m_spHolder = spHolder;
        kSlot.m_fTextureWidth = static_cast<float>(spTexture->GetWidth());
        kSlot.m_fTextureHeight = static_cast<float>(spTexture->GetHeight());
        kSlot.m_fPosition = kRow.fPosition;
        kSlot.m_fSize = kRow.fSize;
        kSlot.m_fMinScale = kRow.fMinScale;
        kSlot.m_fAlpha = kRow.fAlpha;
        kSlot.m_bUsed = kSlot.m_bEnabled = true;
        kSlot.m_spQuad = KvMakeScreenQuad(1, true);
        kSlot.m_spQuad->GetScreenElementsData()->SetRectangle(0, 0.0f, 0.0f, 0.2f, 0.2f);
        kSlot.m_spQuad->AddProperty(KvMakeBaseTexturing(spTexture, NiTexturingProperty::FILTER_BILERP,
                                                        NiTexturingProperty::APPLY_MODULATE));
        NiShaderRegistry::AttachShaderByName(kSlot.m_spQuad, "ZEV_LensFlare", 0);
        KvRefreshQuad(kSlot.m_spQuad);
        ++m_uiSlotCount;
    }
    CreateOccluder();
    return true;
}

// Builds a 16 by 16 square in the local x-z plane with its normal along -y, as two triangles that
// share points 1 and 2.
void KvLensFlare::CreateOccluder()
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    pkPoints[0] = NiPoint3(-8, 0, 8);
    pkPoints[1] = NiPoint3(-8, 0, -8);
    pkPoints[2] = NiPoint3(8, 0, 8);
    pkPoints[3] = NiPoint3(8, 0, -8);
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(4);
    NiColorA* pkColors = NiAllocGeometryArray<NiColorA>(4);
    NiPoint2* pkUV = NiAllocGeometryArray<NiPoint2>(4);
    const NiPoint2 akUV[4] = {NiPoint2(0, 0), NiPoint2(1, 0), NiPoint2(0, 1), NiPoint2(1, 1)};
    for (int i = 0; i < 4; ++i) {
        pkNormals[i] = NiPoint3(0, -1, 0);
        pkColors[i] = NiColorA(1, 1, 1, 1);
        pkUV[i] = akUV[i];
    }
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausList[6] = {0, 1, 2, 1, 3, 2};
    std::copy(ausList, ausList + 6, pusList);
    auto* pkShape = new NiTriShape(new NiTriShapeData(4, pkPoints, pkNormals, pkColors, pkUV, 1,
                                                      NiGeometryData::NBT_METHOD_NONE, 2, pusList));
    auto* pkAlpha = new NiAlphaProperty;
    // Source times zero plus destination times one leaves the picture as it was, yet the pixels
    // still go through the depth test and are counted. Depth writes are off so that the square
    // hides nothing drawn later.
    pkAlpha->SetAlphaBlending(true);
    pkAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_ZERO);
    pkAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_ONE);
    pkShape->AddProperty(pkAlpha);
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferTest(true);
    pkZBuffer->SetZBufferWrite(false);
    pkShape->AddProperty(pkZBuffer);
    m_spOccluder = new NiNode;
    m_spOccluder->AttachChild(pkShape);
    m_spOccluder->Update(0.0f);
    m_spOccluder->RefreshPropertyState();
    // 1225 passing pixels or more give full strength; 245 give 0.2.
    m_fPixelScale = 1.0f / 1225.0f;
}

// May run twice, as the destructor calls it too: the pointers are null afterwards, and a false
// m_bCreated stops Update before it touches the occluder.
void KvLensFlare::Release()
{
    if (m_pkQuery) {
        m_pkQuery->Release();
        m_pkQuery = nullptr;
    }
    m_spOccluder = nullptr;
    for (KvLensFlareSlot& kSlot : m_akSlots)
        kSlot = KvLensFlareSlot();
    m_bVisible = m_bCreated = false;
    m_uiPixelCount = 0;
    m_fPixelScale = 0.0f;
    m_uiSlotCount = 0;
    m_fCentreFactor = 0.0f;
}

float KvLensFlare::GetStrength() const
{
    return std::min(1.0f, m_fPixelScale * static_cast<float>(m_uiPixelCount));
}

bool KvLensFlare::Update(const NiPoint3* pkSunPosition, unsigned int uiScreenWidth, unsigned int uiScreenHeight,
                         NiCamera* pkCamera)
{
    if (!m_bCreated || !pkSunPosition || !pkCamera)
        return false;
    NiPoint3 kDirection = *pkSunPosition - pkCamera->GetWorldLocation();
    kDirection.Normalize();
    // The square sits at a fixed distance, whatever the sun's own, and TestOcclusion moves the far
    // plane out to the same 100000. Scaled by 350 it is 5600 units wide.
    m_kOccluderPosition = pkCamera->GetWorldLocation() + kDirection * 100000.0f;
    const NiMatrix3& kCamera = pkCamera->GetRotate();
    // Takes the camera's own axes in another order, so that the square turns with the camera and
    // keeps facing it.
    m_kOccluderRotation = NiMatrix3(kCamera.GetCol(2), kCamera.GetCol(0), kCamera.GetCol(1));
    m_spOccluder->SetTranslate(m_kOccluderPosition);
    m_spOccluder->SetRotate(m_kOccluderRotation);
    m_spOccluder->SetScale(350.0f);
    m_spOccluder->Update(0.0f);

    const float fW = static_cast<float>(uiScreenWidth);
    const float fH = static_cast<float>(uiScreenHeight);
    float fNX = 0.0f, fNY = 0.0f;
    // The size checks guard the divisions by fW, fH and fD below.
    bool bOnScreen = m_bVisible && fW > 0.0f && fH > 0.0f &&
                     pkCamera->WorldToNormalizedScreen(*pkSunPosition, fNX, fNY, 0.00001f);
    const float fSX = fNX * fW;
    const float fSY = (1.0f - fNY) * fH;
    if (!bOnScreen || fSX < 0.0f || fSX > fW || fSY < 0.0f || fSY > fH) {
        // Without this, a Draw whose own test finds the sun again would render the sprites at
        // their old places.
        for (KvLensFlareSlot& kSlot : m_akSlots)
            if (kSlot.m_bUsed)
                kSlot.m_bShown = false;
        return false;
    }
    const float fStrength = GetStrength();
    const float fHW = fW * 0.5f, fHH = fH * 0.5f;
    const float fD = std::sqrt(fHW * fHW + fHH * fHH);
    const float fDist = m_fCentreFactor * std::sqrt((fSX - fHW) * (fSX - fHW) + (fSY - fHH) * (fSY - fHH));
    // 1 with the sun at the centre, 0 from half the half-diagonal outwards, because
    // m_fCentreFactor doubles the distance. On 1600 by 1200 fD is 1000; a sun 300 pixels off the
    // centre gives fDist 600 and fV 0.4.
    const float fV = (fD - std::min(fDist, fD)) / fD;
    const float fMX = 2.0f * fHW - fSX, fMY = 2.0f * fHH - fSY;
    for (KvLensFlareSlot& kSlot : m_akSlots) {
        if (!kSlot.m_bUsed)
            continue;
        // The size stops at the slot's floor while the alpha goes on down to 0: at fV 0.4 a floor
        // of 0.9 wins, and the sprite stays large but faint.
        const float fS = std::max(fV, kSlot.m_fMinScale);
        const float fWidth = fS * kSlot.m_fTextureWidth * kSlot.m_fSize / fW;
        const float fHeight = fS * kSlot.m_fTextureHeight * kSlot.m_fSize / fH;
        const float fT = kSlot.m_fPosition;
        const float fX = ((1.0f - fT) * fSX + fT * fMX) / fW - fWidth * 0.5f;
        const float fY = ((1.0f - fT) * fSY + fT * fMY) / fH - fHeight * 0.5f;
        NiScreenElementsData* pkData = kSlot.m_spQuad->GetScreenElementsData();
        pkData->SetRectangle(0, fX, fY, fWidth, fHeight);
        pkData->SetColors(0, NiColorA(0.0f, 0.0f, 0.0f, fV * fStrength * kSlot.m_fAlpha));
        KvRefreshQuad(kSlot.m_spQuad);
        // m_bEnabled lets a caller switch one flare off through GetSlot without unloading it.
        kSlot.m_bShown = kSlot.m_bEnabled;
    }
    return true;
}

// Counts the occluder's pixels that pass the depth test. The count is zeroed first, so a missing
// device or a query that cannot be created hides the flares.
void KvLensFlare::TestOcclusion(NiCamera* pkCamera, NiCuller& kCuller, NiVisibleArray& kVisible)
{
    NiDX9Renderer* pkRenderer = NiDX9Renderer::GetDX9Renderer();
    IDirect3DDevice9* pkDevice = pkRenderer ? pkRenderer->GetD3DDevice() : nullptr;
    m_uiPixelCount = 0;
    if (pkDevice && pkDevice->CreateQuery(D3DQUERYTYPE_OCCLUSION, &m_pkQuery) == D3D_OK && m_pkQuery) {
        m_pkQuery->Issue(D3DISSUE_BEGIN);
        const NiViewFrustum kSaved = pkCamera->GetViewFrustum();
        NiViewFrustum kFar = kSaved;
        // A nearer far plane would cut the occluder off; the caller's frustum is put back straight
        // after the draw.
        kFar.SetFar(100000.0f);
        pkCamera->SetViewFrustum(kFar);
        NiCullAndDraw(pkCamera, m_spOccluder, kCuller, kVisible);
        pkCamera->SetViewFrustum(kSaved);
        m_pkQuery->Issue(D3DISSUE_END);
        // Only a successful answer gives a count; any other answer but "not yet" (a lost device
        // among them) ends the wait with none.
        DWORD dwPixels = 0;
        HRESULT hr;
        // Spins until the device has answered, so the count is ready on return and the query does
        // not outlive the call.
        while ((hr = m_pkQuery->GetData(&dwPixels, sizeof(dwPixels), D3DGETDATA_FLUSH)) == S_FALSE) {
        }
        m_uiPixelCount = hr == S_OK ? dwPixels : 0;
        m_pkQuery->Release();
        m_pkQuery = nullptr;
    }
    m_bVisible = m_uiPixelCount != 0;
}

bool KvLensFlare::Draw(NiCamera* pkCamera, NiCuller& kCuller, NiVisibleArray& kVisible)
{
    if (!m_bCreated || !pkCamera)
        return false;
    TestOcclusion(pkCamera, kCuller, kVisible);
    if (!m_bVisible)
        return false;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    KvUseScreenSpace();
    for (KvLensFlareSlot& kSlot : m_akSlots) {
        if (kSlot.m_bUsed && kSlot.m_bShown)
            kSlot.m_spQuad->RenderImmediate(pkRenderer);
    }
    return true;
}
