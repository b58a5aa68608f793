/*
 * Builds full-screen quads with the properties to draw them, and wraps one such quad as a named
 * texture. The KvTexBlendElement constructor chains the helpers: quad, properties, then
 * KvRefreshQuad once everything is attached. The element keeps no texture pointer of its own, so
 * GetTexture finds it through the quad's texturing property.
 */
#include "client/graphics/KvTexBlendElement.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiRenderer.h"

#include <memory>

NiScreenElementsPtr KvMakeScreenQuad(unsigned int uiTextureSets, bool bColors, const NiColorA& kColor)
{
    // Held until the quad holds it: making the quad may run out of memory.
    NiRefHandle<NiScreenElementsData> spData = new NiScreenElementsData(false, bColors, uiTextureSets, 1, 1, 4, 1, 2, 1);
    NiScreenElementsData* pkData = spData;
    NiScreenElementsPtr spQuad = new NiScreenElements(pkData);
    // The index returned here names the polygon in the rectangle, texture and colour calls, so it
    // has to come first.
    int iPolygon = pkData->Insert(4);
    pkData->SetRectangle(iPolygon, 0.0f, 0.0f, 1.0f, 1.0f);
    for (unsigned int ui = 0; ui < uiTextureSets; ++ui)
        pkData->SetTextureCoordRect(iPolygon, ui, 0.0f, 0.0f, 1.0f, 1.0f);
    if (bColors)
        pkData->SetColors(iPolygon, kColor);
    // The bound is computed from the vertices, so it follows the rectangle.
    pkData->UpdateBound();
    return spQuad;
}

NiRefHandle<NiTexturingProperty> KvMakeBaseTexturing(NiTexture* pkTexture, int iFilter, int iApplyMode)
{
    // Each made thing held until its owner holds it: any step may run out of memory.
    NiRefHandle<NiTexturingProperty> spTexturing = new NiTexturingProperty;
    auto pkMap = std::make_unique<NiTexturingProperty::Map>(pkTexture, 0, NiTexturingProperty::CLAMP_S_CLAMP_T,
                                                            static_cast<NiTexturingProperty::FilterMode>(iFilter));
    // The property owns the map only if it accepts it; otherwise the unique_ptr still deletes it.
    if (spTexturing->SetBaseMap(pkMap.get()))
        pkMap.release();
    spTexturing->SetApplyMode(static_cast<NiTexturingProperty::ApplyMode>(iApplyMode));
    return spTexturing;
}

NiRefHandle<NiZBufferProperty> KvMakeNoDepth()
{
    NiRefHandle<NiZBufferProperty> spZBuffer = new NiZBufferProperty;
    spZBuffer->SetZBufferTest(false);
    spZBuffer->SetZBufferWrite(false);
    return spZBuffer;
}

// Needed after properties are attached or changed, since the quad draws with its last refreshed
// state.
void KvRefreshQuad(NiAVObject* pkQuad)
{
    pkQuad->Update(0.0f);
    pkQuad->RefreshPropertyState();
}

// Does nothing without a renderer, a bound target group or an open frame, so callers need not test
// for these.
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
    // With blending off, the quad overwrites the target instead of mixing with it.
    pkAlpha->SetAlphaBlending(false);
    m_spQuad->AddProperty(pkAlpha);
    // Nearest filtering and replace mode bring the texels through unblended and untinted by the
    // white vertex colours.
    m_spQuad->AddProperty(KvMakeBaseTexturing(pkTexture, NiTexturingProperty::FILTER_NEAREST,
                                              NiTexturingProperty::APPLY_REPLACE));
    m_spQuad->AddProperty(KvMakeNoDepth());
    KvRefreshQuad(m_spQuad);
}

KvTexBlendElement::~KvTexBlendElement() = default;

// Null after ReleaseQuad, while the name remains.
NiTexture* KvTexBlendElement::GetTexture() const
{
    if (!m_spQuad)
        return nullptr;
    // The cast relies on the property type asked for; a missing property or base map gives null.
    auto* pkTexturing = static_cast<NiTexturingProperty*>(m_spQuad->GetPropertyOfType(NiProperty::TEXTURING));
    return pkTexturing && pkTexturing->GetBaseMap() ? pkTexturing->GetBaseMap()->GetTexture() : nullptr;
}
