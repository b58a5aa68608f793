#include "client/graphics/KvTexBlendElement.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiRenderer.h"

NiScreenElementsPtr KvMakeScreenQuad(unsigned int uiTextureSets, bool bColors, const NiColorA& kColor)
{
    auto* pkData = new NiScreenElementsData(false, bColors, uiTextureSets, 1, 1, 4, 1, 2, 1);
    NiScreenElementsPtr spQuad = new NiScreenElements(pkData);
    int iPolygon = pkData->Insert(4);
    pkData->SetRectangle(iPolygon, 0.0f, 0.0f, 1.0f, 1.0f);
    for (unsigned int ui = 0; ui < uiTextureSets; ++ui)
        pkData->SetTextureCoordRect(iPolygon, ui, 0.0f, 0.0f, 1.0f, 1.0f);
    if (bColors)
        pkData->SetColors(iPolygon, kColor);
    pkData->UpdateBound();
    return spQuad;
}

NiTexturingProperty* KvMakeBaseTexturing(NiTexture* pkTexture, int iFilter, int iApplyMode)
{
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(pkTexture, 0, NiTexturingProperty::CLAMP_S_CLAMP_T,
                                                         static_cast<NiTexturingProperty::FilterMode>(iFilter)));
    pkTexturing->SetApplyMode(static_cast<NiTexturingProperty::ApplyMode>(iApplyMode));
    return pkTexturing;
}

NiZBufferProperty* KvMakeNoDepth()
{
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferTest(false);
    pkZBuffer->SetZBufferWrite(false);
    return pkZBuffer;
}

void KvRefreshQuad(NiAVObject* pkQuad)
{
    pkQuad->Update(0.0f);
    pkQuad->RefreshPropertyState();
}

void KvUseScreenSpace()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !pkRenderer->IsRenderTargetGroupActive())
        return;
    NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    if (eState == NiRenderer::FRAME_INSIDE || eState == NiRenderer::FRAME_INSIDE_OTHER)
        pkRenderer->SetScreenSpaceCameraData(nullptr);
}

KvTexBlendElement::KvTexBlendElement(const char* pcName, NiTexture* pkTexture) : m_kName(pcName ? pcName : "")
{
    m_spQuad = KvMakeScreenQuad(1, true);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(false);
    m_spQuad->AddProperty(pkAlpha);
    m_spQuad->AddProperty(KvMakeBaseTexturing(pkTexture, NiTexturingProperty::FILTER_NEAREST,
                                              NiTexturingProperty::APPLY_REPLACE));
    m_spQuad->AddProperty(KvMakeNoDepth());
    KvRefreshQuad(m_spQuad);
}

KvTexBlendElement::~KvTexBlendElement() = default;

NiTexture* KvTexBlendElement::GetTexture() const
{
    if (!m_spQuad)
        return nullptr;
    auto* pkTexturing = static_cast<NiTexturingProperty*>(m_spQuad->GetPropertyOfType(NiProperty::TEXTURING));
    return pkTexturing && pkTexturing->GetBaseMap() ? pkTexturing->GetBaseMap()->GetTexture() : nullptr;
}
