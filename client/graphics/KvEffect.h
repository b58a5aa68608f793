#pragma once
// An effect that plays one effect file: it reads the file into its elements and runs the
// effect clock at 30 frames per second.

#include "client/graphics/KvEffectBase.h"
#include "client/graphics/KvEffectElement.h"

#include <cstdint>

class KvEffect : public KvEffectBase
{
    NI_DECLARE_CLASS(KvEffect);

public:
    static constexpr unsigned int HEADER_SIZE = 20;
    static constexpr uint8_t TAG = 0x13;
    static constexpr uint32_t HOUR_OF_FRAMES = 108000;

    enum State : uint8_t
    {
        STATE_STOPPED = 0,
        STATE_START = 1,
        STATE_PLAYING = 2,
        STATE_WRAPPED = 4,
    };

    KvEffect();
    ~KvEffect() override;

    using KvEffectBase::Update;
    bool IsPlaying() const override { return m_ucState == STATE_PLAYING; }
    bool IsLooping() const override { return m_uiEndMode == 1 || m_uiEndMode == 2; }
    void Update(float fTime, const NiTransform& kPlacement, const NiTransform& kWorld, NiCamera* pkCamera) override;
    bool LoadStep() override;
    void UpdateNodes(float fTime) override;
    void MergeBound(NiBoundSphere& kBound) override;
    bool Open(NiNode* pkRootParent, NiNode* pkInnerParent, bool bAsync, int iPriority) override;
    bool Play(KvEffectCallback pfnCallback, void* pvUserData) override;
    bool Restart() override;
    bool Stop() override;
    bool SetElementColor(const NiColorA& kColor) override;

    // False for a bad header, or for a file shorter than its elements.
    bool ParseEffectFile(const uint8_t* pucBytes, size_t stSize);
    // The header, then every element with its resource request, as the load does.
    bool ParseFileBytes(const uint8_t* pucBytes, size_t stSize);
    bool ParseElement(KvEffectElement& kElement, NiNode* pkRootParent, NiNode* pkInnerParent,
                      const uint8_t* pucBytes, bool bAsync, int iPriority, const char* pcFolder,
                      const char* pcFileNameBuffer);

    unsigned int GetElementCount() const { return m_uiCount; }
    KvEffectElement* GetElement(unsigned int ui) const { return ui < m_uiCount ? &m_pkElements[ui] : nullptr; }
    uint8_t GetState() const { return m_ucState; }
    uint32_t GetLength() const { return m_uiLength; }
    uint32_t GetEndMode() const { return m_uiEndMode; }
    float GetStartTime() const { return m_fStartTime; }
    bool IsParsed() const { return m_bParsed; }

protected:
    void ResetElements();
    // Steps 2 to 7 of the clock: start, frame count, element updates and the effect's end.
    void RunClock(float fTime, const NiTransform& kPlacement, const NiTransform& kWorld,
                  const NiTransform* pkCameraFrame);
    // The particle sets and flipbooks run in every state, so that they can wind down.
    void UpdateParticles(float fTime, const NiTransform& kPlacement, const NiTransform* pkCameraFrame);
    void FinishParticleSets();

    KvEffectElement* m_pkElements;
    size_t m_stFirstElement;
    float m_fStartTime;
    uint8_t m_ucState;
    uint32_t m_uiFirstWord;
    uint32_t m_uiCount;
    uint32_t m_uiLength;
    uint32_t m_uiEndMode;
    uint32_t m_uiLastWord;
    NiNode* m_pkRootParent;
    NiNode* m_pkInnerParent;
    KvModelBasePtr m_spFileHolder;
    bool m_bParsed;
    bool m_bAsync;
    int m_iPriority;
    KvEffectCallback m_pfnEndCallback;
    void* m_pvEndUserData;
    bool m_bCallbackArmed;
};
