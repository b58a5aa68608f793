/*
 * Renders one named texture, or a fade between two pictures, into an offscreen target. AddTexture
 * loads the elements, SetElement picks one by name, and Update redraws the output on each call. A
 * fade starts from a copy of the last output, so SetElement depends on what Update drew before and
 * on the time it was given.
 */
#include "client/graphics/KvFogMap.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiPath.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiSourceTexture.h"

#include <windows.h>

namespace {

const NiTexture::FormatPrefs kFogMapPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::ALPHA_NONE,
                                          NiTexture::FormatPrefs::MIP_NO);

} // namespace

KvFogMap::KvFogMap() : m_bBlending(false), m_fTime(0.0f), m_fBlendStart(0.0f), m_fBlendEnd(0.0f) {}

KvFogMap::~KvFogMap()
{
    Release();
}

// Starts by releasing everything, the added elements included, so textures must be added again
// afterwards. Each failure also releases, which is why a non-null m_spTarget can stand for a
// complete set-up elsewhere.
bool KvFogMap::Create()
{
    Release();
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer)
        return false;
    m_spOutput = NiRenderedTexture::Create(WIDTH, HEIGHT, pkRenderer, kFogMapPrefs);
    // Same size and format as the output, since SetElement copies one whole surface onto the
    // other.
    m_spPrevious = NiRenderedTexture::Create(WIDTH, HEIGHT, pkRenderer, kFogMapPrefs);
    if (!m_spOutput || !m_spPrevious) {
        Release();
        return false;
    }
    m_spTarget = NiRenderTargetGroup::Create(m_spOutput->GetBuffer(), pkRenderer, false, true);
    if (!m_spTarget) {
        Release();
        return false;
    }
    m_spBlendQuad = KvMakeScreenQuad(2, true);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(false);
    m_spBlendQuad->AddProperty(pkAlpha);
    // The first map is the saved picture; SetElement puts the incoming texture in map 1.
    m_spBlendQuad->AddProperty(
        KvMakeBaseTexturing(m_spPrevious, NiTexturingProperty::FILTER_NEAREST, NiTexturingProperty::APPLY_REPLACE));
    m_spBlendQuad->AddProperty(KvMakeNoDepth());
    NiShaderRegistry::AttachShaderByName(m_spBlendQuad, "ZEV_Fogmap", 0);
    KvRefreshQuad(m_spBlendQuad);
    m_kElements.clear();
    return true;
}

void KvFogMap::Release()
{
    m_bBlending = false;
    m_spBlendQuad = nullptr;
    m_spPrevious = nullptr;
    for (KvTexBlendElementPtr& spElement : m_kElements)
        spElement->ReleaseQuad();
    m_kElements.clear();
    m_spTarget = nullptr;
    m_spOutput = nullptr;
}

// The first match wins, so a later element with the same name is not reached.
KvTexBlendElement* KvFogMap::FindElement(const std::string& kName) const
{
    for (const KvTexBlendElementPtr& spElement : m_kElements) {
        if (spElement->GetName() == kName)
            return spElement;
    }
    return nullptr;
}

bool KvFogMap::AddTexture(const char* pcPath, bool bMakeCurrent)
{
    if (!pcPath)
        return false;
    if (!m_spTarget && !Create())
        return false;
    DWORD dwAttributes = GetFileAttributesA(pcPath);
    // A file without the archive attribute is refused just like a missing file or a directory.
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !(dwAttributes & FILE_ATTRIBUTE_ARCHIVE))
        return false;
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(pcPath, kFogMapPrefs);
    if (!spTexture)
        return false;
    NiPathName kPath;
    kPath.Split(pcPath);
    KvTexBlendElementPtr spElement = new KvTexBlendElement(kPath.GetName(), spTexture);
    m_kElements.push_back(spElement);
    if (bMakeCurrent)
        SetElement(spElement->GetName().c_str(), 0.0f);
    return true;
}

// An unknown or null name returns false and leaves a running fade alone. Zero or negative seconds
// switch at once.
bool KvFogMap::SetElement(const char* pcName, float fSeconds)
{
    KvTexBlendElement* pkElement = pcName ? FindElement(pcName) : nullptr;
    if (!pkElement)
        return false;
    if (fSeconds <= 0.0f) {
        m_bBlending = false;
        m_kCurrent = pcName;
        return true;
    }
    m_fBlendStart = m_fTime;
    m_fBlendEnd = m_fTime + fSeconds;
    m_bBlending = true;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    // Copied before the next Update clears the output. If a fade is already running, its
    // half-blended picture becomes the new starting point.
    if (pkRenderer && m_spOutput && m_spPrevious)
        pkRenderer->Copy(m_spOutput->GetBuffer(), m_spPrevious->GetBuffer(), nullptr, nullptr,
                         NiRenderer::COPY_FILTER_NONE);
    m_kTarget = pcName;
    if (m_spBlendQuad) {
        auto* pkTexturing =
            static_cast<NiTexturingProperty*>(m_spBlendQuad->GetPropertyOfType(NiProperty::TEXTURING));
        if (pkTexturing)
            pkTexturing->SetMap(1, new NiTexturingProperty::Map(pkElement->GetTexture(), 1,
                                                                NiTexturingProperty::CLAMP_S_CLAMP_T,
                                                                NiTexturingProperty::FILTER_NEAREST));
        // The vertex alpha carries the fade weight, which starts at 0 and is raised by Update.
        m_spBlendQuad->GetScreenElementsData()->SetColors(0, NiColorA(1.0f, 1.0f, 1.0f, 0.0f));
        KvRefreshQuad(m_spBlendQuad);
    }
    return true;
}

bool KvFogMap::Update(float fTime)
{
    if (!m_spTarget)
        Create();
    m_fTime = fTime;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!m_spTarget || !pkRenderer)
        return false;
    NiColorA kSaved;
    // The target is cleared with the renderer's background colour, so that is set to zero for this
    // pass and put back at the end.
    pkRenderer->GetBackgroundColor(kSaved);
    pkRenderer->SetBackgroundColor(NiColorA(0.0f, 0.0f, 0.0f, 0.0f));
    pkRenderer->BeginUsingRenderTargetGroup(m_spTarget, NiRenderer::CLEAR_ALL);
    KvUseScreenSpace();
    bool bDrawn = false;
    if (m_bBlending) {
        float fSpan = m_fBlendEnd - m_fBlendStart;
        // A fade of 4 seconds begun at 10 has weight 0.25 at 11.
        float fWeight = fSpan > 0.0f ? (fTime - m_fBlendStart) / fSpan : 1.0f;
        if (fWeight > 1.0f)
            fWeight = 1.0f;
        if (fWeight < 1.0f) {
            m_spBlendQuad->GetScreenElementsData()->SetColors(0, NiColorA(1.0f, 1.0f, 1.0f, fWeight));
            m_spBlendQuad->RenderImmediate(pkRenderer);
            bDrawn = true;
        } else {
            // Once the weight reaches 1 the target becomes current, and bDrawn stays false so that
            // the same call draws it alone, without an empty frame.
            m_kCurrent = m_kTarget;
            m_kTarget.clear();
            m_bBlending = false;
        }
    }
    if (!bDrawn) {
        // If no element bears the current name, the output stays cleared.
        if (KvTexBlendElement* pkElement = FindElement(m_kCurrent))
            pkElement->GetQuad()->RenderImmediate(pkRenderer);
    }
    pkRenderer->EndUsingRenderTargetGroup();
    pkRenderer->SetBackgroundColor(kSaved);
    return true;
}
