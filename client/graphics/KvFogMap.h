#pragma once
// The sky dome's texture: a small render target redrawn every frame from one of a set of
// named textures, or from a cross-fade of the previous picture and a new texture through
// "ZEV_Fogmap" (the weight in the blend quad's vertex alpha).

#include "client/graphics/KvTexBlendElement.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderedTexture.h"

#include <string>
#include <vector>

class KvFogMap : public NiMemObject
{
public:
    static constexpr unsigned int WIDTH = 64;
    static constexpr unsigned int HEIGHT = 256;

    KvFogMap();
    ~KvFogMap();
    KvFogMap(const KvFogMap&) = delete;
    KvFogMap& operator=(const KvFogMap&) = delete;

    bool Create();
    void Release();
    bool AddTexture(const char* pcPath, bool bMakeCurrent);
    bool SetElement(const char* pcName, float fSeconds);
    bool Update(float fTime);

    NiRenderedTexture* GetOutputTexture() const { return m_spOutput; }
    NiRenderTargetGroup* GetOutputTarget() const { return m_spTarget; }
    NiScreenElements* GetBlendQuad() const { return m_spBlendQuad; }
    const std::vector<KvTexBlendElementPtr>& GetElements() const { return m_kElements; }
    const std::string& GetCurrentName() const { return m_kCurrent; }
    const std::string& GetTargetName() const { return m_kTarget; }
    bool IsBlending() const { return m_bBlending; }

private:
    KvTexBlendElement* FindElement(const std::string& kName) const;

    NiRenderedTexturePtr m_spOutput;
    NiRenderTargetGroupPtr m_spTarget;
    std::vector<KvTexBlendElementPtr> m_kElements;
    std::string m_kCurrent;
    std::string m_kTarget;
    bool m_bBlending;
    float m_fTime;
    float m_fBlendStart;
    float m_fBlendEnd;
    NiScreenElementsPtr m_spBlendQuad;
    NiRenderedTexturePtr m_spPrevious;
};
