#pragma once
// The glow and grey-scale post pass: the scene texture is extracted into a half-size texture,
// blurred with a separable tap kernel and added back over the scene target. All image work is
// done by "ZEV_Glow" (one implementation per pass) from the constants set here.

#include "client/graphics/KvGlowKernel.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderedTexture.h"

#include <vector>

class KvGlowEffect : public NiMemObject
{
public:
    KvGlowEffect();
    ~KvGlowEffect();
    KvGlowEffect(const KvGlowEffect&) = delete;
    KvGlowEffect& operator=(const KvGlowEffect&) = delete;

    bool Create(NiTexture* pkSceneTexture, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiHalfWidth,
                unsigned int uiHalfHeight);
    void Release();
    bool Enable();
    bool Disable();
    bool SetGlowBlur(int iTaps, float fScale);
    // The most taps a table's tap count gives the blur: every four (or eight) taps are one more pass over the
    // screen each frame, and the tables use 8 to 24.
    static constexpr int MAX_TABLE_TAPS = 256;
    // A tap count a table gives as a float (a zone's glow, a movie's glow key), as an integer: truncated, within 0
    // and MAX_TABLE_TAPS; a count outside that, or not a number, is logged with the source named and bounded.
    static int TapCountOf(float fTaps, const char* pcSource);
    bool SetGrayScaleCoefficient(float fR, float fG, float fB, float fA);
    bool SetGrayScaleUnder(float fR, float fG, float fB, float fA);
    bool SetGrayScaleOver(float fR, float fG, float fB, float fA);
    bool Render();
    void Composite();

    bool IsEnabled() const { return m_bEnabled; }
    bool UsesEightTaps() const { return m_bVertexShader2 && m_bPixelShader2; }
    const std::vector<KvGlowRecord>& GetHorizontalWeights() const { return m_kHorizontalWeights; }
    const std::vector<KvGlowRecord>& GetHorizontalOffsets() const { return m_kHorizontalOffsets; }
    const std::vector<KvGlowRecord>& GetVerticalWeights() const { return m_kVerticalWeights; }
    const std::vector<KvGlowRecord>& GetVerticalOffsets() const { return m_kVerticalOffsets; }
    const KvGlowKernel& GetKernel() const { return m_kKernel; }
    NiRenderedTexture* GetTextureA() const { return m_spTextureA; }
    NiScreenElements* GetGlowQuad() const { return m_spGlowQuad; }
    const float* GetGrayScaleCoefficient() const { return m_afCoefficient; }

private:
    void BlurPass(NiRenderTargetGroup* pkTarget, NiScreenElements* pkQuad, const std::vector<KvGlowRecord>& kWeights,
                  const std::vector<KvGlowRecord>& kOffsets);
    static void DrawInto(NiRenderTargetGroup* pkTarget, NiScreenElements* pkQuad);

    bool m_bEnabled;
    bool m_bVertexShader2;
    bool m_bPixelShader2;
    NiScreenElementsPtr m_spExtractQuad;
    NiRenderedTexturePtr m_spTextureA;
    NiRenderTargetGroupPtr m_spTargetA;
    NiRenderedTexturePtr m_spTextureB;
    NiRenderTargetGroupPtr m_spTargetB;
    NiScreenElementsPtr m_spHorizontalQuad;
    NiRenderedTexturePtr m_spTextureC;
    NiRenderTargetGroupPtr m_spTargetC;
    NiScreenElementsPtr m_spVerticalQuad;
    NiScreenElementsPtr m_spGlowQuad;
    std::vector<KvGlowRecord> m_kHorizontalWeights;
    std::vector<KvGlowRecord> m_kHorizontalOffsets;
    std::vector<KvGlowRecord> m_kVerticalWeights;
    std::vector<KvGlowRecord> m_kVerticalOffsets;
    KvGlowKernel m_kKernel;
    float m_afCoefficient[4];
    float m_afUnder[4];
    float m_afOver[4];
};
