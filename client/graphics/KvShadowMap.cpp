/*
 * Renders the depth of shadow-casting models as seen from a distant light, and publishes the
 * matrix and depth values that shaders need to read the map. Create builds the target, the light
 * camera and the shadow shaders, and only when all three succeed is the map on. Each Render then
 * moves the light camera with the viewer, sets the shader constants, culls the flagged models and
 * draws them through the accumulator. Release drops the target and camera, after which Create can
 * build them anew.
 */
#include "client/graphics/KvShadowMap.h"

#include "client/graphics/KvCharacterBase.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiDrawVisibleArray.h"
#include "engine/system/NiRenderer.h"

#include <cmath>

namespace {

const NiPoint3 kDefaultLightDirection(-0.4f, -0.4f, -1.0f);

} // namespace

KvShadowMap::KvShadowMap()
    : m_bOn(false), m_fNear(30000.0f), m_fFar(50000.0f), m_fSpread(0.0f), m_kLightDirection(kDefaultLightDirection),
      m_kVisible(1024, 1024), m_kCuller(&m_kVisible), m_spAccumulator(new KvShadowAccumulator),
      m_kFocus(0.0f, 0.0f, 0.0f)
{
}

KvShadowMap::~KvShadowMap()
{
    Release();
}

bool KvShadowMap::Create(unsigned int uiSize, float fSpread)
{
    // While the map is on, a new size or spread is ignored; Release has to come first.
    if (m_bOn)
        return true;
    if (!CreateTarget(uiSize, uiSize) || !SetupLightCamera(fSpread) || !m_spAccumulator->Initialize())
        return false;
    m_bOn = true;
    return true;
}

bool KvShadowMap::CreateTarget(unsigned int uiWidth, unsigned int uiHeight)
{
    // Both handles are emptied first, so a failure further down leaves no half of an old pair
    // behind.
    m_spTarget = nullptr;
    m_spTexture = nullptr;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer)
        return false;
    NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::ALPHA_NONE,
                                  NiTexture::FormatPrefs::MIP_NO);
    m_spTexture = NiRenderedTexture::Create(uiWidth, uiHeight, pkRenderer, kPrefs);
    if (!m_spTexture)
        return false;
    m_spTarget = NiRenderTargetGroup::Create(m_spTexture->GetBuffer(), pkRenderer, true, false);
    if (!m_spTarget) {
        m_spTexture = nullptr;
        return false;
    }
    return true;
}

bool KvShadowMap::SetupLightCamera(float fSpread)
{
    m_fSpread = fSpread;
    const NiPoint3 kUp(0.0f, 0.0f, 1.0f);
    // The spread is given in degrees and converted to radians here.
    m_spLightCamera = new KvCameraController(fSpread * 3.14159265f / 180.0f, m_fNear, m_fFar, &kUp);
    m_spLightCamera->GetCamera()->SetViewPort(NiRect<float>(0.001f, 0.999f, 0.999f, 0.001f));
    const NiPoint3 kOrigin(0.0f, 0.0f, 0.0f);
    AimLightCamera(&kOrigin);
    return true;
}

void KvShadowMap::AimLightCamera(const NiPoint3* pkFocus)
{
    if (!m_spLightCamera || !pkFocus)
        return;
    // The light direction points from the light to the scene; reversed, it leads from the focus to
    // the camera's place. The distance of 40000 puts the focus midway between the near plane at
    // 30000 and the far plane at 50000.
    NiPoint3 kDirection = -m_kLightDirection;
    kDirection.Normalize();
    m_spLightCamera->LookAt(*pkFocus + kDirection * 40000.0f, *pkFocus);
    m_spLightCamera->GetCamera()->Update(0.0f);
}

bool KvShadowMap::Render(NiCamera* pkCamera, const std::vector<KvCharacterBase*>& kModels)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    // Nothing to draw counts as success. With m_bOn set, the light camera used below is known to
    // exist.
    if (!m_bOn || !pkCamera || !pkRenderer)
        return true;
    // The focus lies ahead of the viewer, farther for a wider spread: 3.5 gives 2000 units, 7
    // gives 4000.
    m_kFocus = pkCamera->GetWorldLocation() + pkCamera->GetWorldDirection() * (2000.0f * m_fSpread / 3.5f);
    AimLightCamera(&m_kFocus);
    NiCamera* pkLight = m_spLightCamera->GetCamera();

    // Bias (rows) times the light camera's world-to-screen matrix, D3DX order.
    const float aafBias[4][4] = {
        {0.499f, 0.0f, 0.0f, 0.499f}, {0.0f, -0.499f, 0.0f, 0.499f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    const float(*aafM)[4] = pkLight->GetWorldToCameraMatrix();
    float afWVP[16];
    // Row i of the bias times column j of the camera matrix. After the division by w, x in -1..1
    // becomes 0..0.998; y does the same but flipped, since texture rows run downwards.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float fSum = 0.0f;
            for (int k = 0; k < 4; ++k)
                fSum += aafBias[i][k] * aafM[k][j];
            afWVP[i * 4 + j] = fSum;
        }
    }
    SetGlobalShaderConstant("ZEV_ShadowWVP", sizeof(afWVP), afWVP);
    const float fRange = m_fFar - m_fNear;
    // With the constructor's planes, fRange is 20000 and the first two values are 0.00006 and
    // -1.125.
    const float afDepth[4] = {1.2f / fRange, -0.45f * m_fFar / fRange, m_fNear, 0.0f};
    SetGlobalShaderConstant("ZEV_DepthValue", sizeof(afDepth), afDepth);

    pkRenderer->SetBackgroundColor(NiColor(0.0f, 0.0f, 0.0f));
    pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, NiRenderer::CLEAR_ALL);
    NiSetCameraData(pkRenderer, pkLight);
    pkRenderer->SetSorter(m_spAccumulator);
    m_spAccumulator->StartAccumulating(pkLight);
    // Casting mode has to be on before the visible set is registered, because RegisterObjects
    // stores nothing while it is off.
    m_spAccumulator->SetCastingMode(true);
    m_kVisible.RemoveAll();
    for (KvCharacterBase* pkModel : kModels) {
        if (!pkModel || !pkModel->TestFlags(FLAG_SHADOW_CASTER))
            continue;
        if (NiAVObject* pkObject = pkModel->GetSceneObject())
            m_kCuller.Process(pkLight, pkObject, &m_kVisible);
    }
    NiDrawVisibleArray(m_kVisible);
    m_spAccumulator->EndAccumulating();
    pkRenderer->SetSorter(nullptr);
    pkRenderer->EndUsingRenderTargetGroup();
    return true;
}

void KvShadowMap::Release()
{
    m_bOn = false;
    // The target goes before the texture whose buffer it was built on. The accumulator stays, with
    // its shaders, for a later Create.
    m_spTarget = nullptr;
    m_spTexture = nullptr;
    m_spLightCamera = nullptr;
    m_kLightDirection = kDefaultLightDirection;
}
