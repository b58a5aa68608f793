/*
 * Collects the visible geometries that cast shadows and draws them with a replacement shader when
 * accumulation ends. StartAccumulating empties the lists, RegisterObjects fills them, and
 * EndAccumulating draws and empties them again. Initialize has to come before the first drawing,
 * because it fetches the shaders that are swapped in.
 */
#include "client/graphics/KvShadowAccumulator.h"

#include "engine/scene/NiGeometry.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiVisibleArray.h"

#include <cstring>

NI_DEFINE_CLASS(KvShadowAccumulator, KvAccumulator)

KvShadowAccumulator::KvShadowAccumulator() : m_bCasting(false), m_bShadersFetched(false)
{
    m_kCasters.reserve(1000);
    m_kSkinned.reserve(1000);
}

KvShadowAccumulator::~KvShadowAccumulator() = default;

bool KvShadowAccumulator::Initialize()
{
    if (m_bShadersFetched)
        return true;
    // Set before the lookup, so the registry is asked once only, whatever it returns.
    m_bShadersFetched = true;
    if (NiShaderRegistry* pkRegistry = NiShaderRegistry::GetInstance()) {
        m_spShadow = pkRegistry->RetrieveShader("ZEV_Shadow", 0, false);
        m_spShadowSkin = pkRegistry->RetrieveShader("ZEV_ShadowSkin", 0, false);
    }
    return true;
}

void KvShadowAccumulator::StartAccumulating(const NiCamera* pkCamera)
{
    m_uiDrawnCount = 0;
    m_kCasters.clear();
    m_kSkinned.clear();
    NiAccumulator::StartAccumulating(pkCamera);
}

void KvShadowAccumulator::RegisterObjects(NiVisibleArray& kArray)
{
    for (unsigned int ui = 0; ui < kArray.GetCount(); ++ui) {
        NiGeometry* pkGeometry = kArray.GetAt(ui);
        NiShader* pkShader = pkGeometry->GetShader();
        // A geometry casts only if it has a shader and carries the "ModelColor" extra data.
        if (!pkShader || !pkGeometry->GetExtraData("ModelColor"))
            continue;
        const char* pcName = pkShader->GetName().c_str();
        bool bSkinned = pcName && (!strcmp(pcName, "ZEV_Skinning") || !strcmp(pcName, "ZEV_SkinningDX"));
        if (m_bCasting) {
            // The two vectors run in parallel: entry i of m_kSkinned chooses the shader for entry
            // i of m_kCasters, so they must grow and be cleared together.
            m_kCasters.push_back(pkGeometry);
            m_kSkinned.push_back(bSkinned);
        }
    }
}

void KvShadowAccumulator::EndAccumulating()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    for (size_t i = 0; i < m_kCasters.size(); ++i) {
        NiGeometry* pkGeometry = m_kCasters[i];
        // The counted handle keeps the geometry's own shader alive while the shadow shader is in
        // its place.
        NiShaderPtr spOwn = pkGeometry->GetShader();
        pkGeometry->SetShader(m_kSkinned[i] ? m_spShadowSkin : m_spShadow);
        if (pkRenderer)
            pkGeometry->RenderImmediate(pkRenderer);
        pkGeometry->SetShader(spOwn);
        ++m_uiDrawnCount;
    }
    // The casters are plain pointers, so they are not kept past the pass that registered them.
    m_kCasters.clear();
    m_kSkinned.clear();
    NiAccumulator::EndAccumulating();
}
