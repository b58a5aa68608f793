#pragma once
// A particle set: a ".par" file's 1584-byte header of emission settings and the elements it
// asks for, started in bursts by the set's clock at 30 frames a second from its start, ended
// or restarted by its end mode.

#include "client/graphics/KvParticleElement.h"
#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>

class KvEffectElement;
class NiObject;

class KvParticleSet : public NiMemObject
{
public:
    static constexpr unsigned int HEADER_SIZE = KvParticleElement::HEADER_SIZE;
    static constexpr uint8_t TAG = 0x12;
    // The elements are built from the header alone, so the file's size does not bound them.
    static constexpr uint32_t MAX_ELEMENTS = 4096;

    enum State : uint8_t
    {
        STATE_IDLE = 0,
        STATE_START = 1,
        STATE_RUNNING = 2,
        STATE_STOPPING = 3,
    };

    KvParticleSet();
    KvParticleSet(const char* pcPath, const char* pcDirectoryOverride);
    ~KvParticleSet();
    KvParticleSet(const KvParticleSet&) = delete;
    KvParticleSet& operator=(const KvParticleSet&) = delete;

    // False for a file shorter than the header, of another kind, or asking for too many elements.
    bool ParseHeader(const uint8_t* pucBytes, size_t stSize);
    bool Load(NiNode* pkOwner, const uint8_t* pucBytes, size_t stSize, bool bAsync, int iPriority,
              const void* pvValue, const KvEffectElement* pkOwningElement);
    bool LoadElements(NiNode* pkOwner, bool bAsync, int iPriority, const char* pcPathOverride,
                      const KvEffectElement* pkOwningElement, const void* pvValue);
    bool SetUpElements();
    void Update(float fNow, const NiTransform& kCaller, const NiMatrix3& kCallerRotation, const NiColorA& kCallerColor,
                const NiTransform* pkParent, uint32_t uiDelay);
    void DestroyElements();
    bool Start();
    bool Finish();
    bool Restart();
    bool SetColor(const NiColorA& kColor);
    // Emission off: the elements alive go on, the set ends when the last has finished.
    void StopEmitting() { m_bEmitting = 0; }

    const uint8_t* GetHeader() const { return m_aucHeader; }
    float GetFrameTime() const { return m_fFrameTime; }
    uint32_t GetElementCount() const { return m_uiElementCount; }
    KvParticleElement* GetElement(uint32_t ui) const { return ui < m_uiElementCount ? &m_pkElements[ui] : nullptr; }
    uint32_t GetActiveCount() const { return m_uiActive; }
    uint32_t GetBursts() const { return m_uiBursts; }
    uint8_t GetState() const { return m_ucState; }
    bool IsEmitting() const { return m_bEmitting != 0; }
    bool UsesOwnColour() const { return m_bOwnColour != 0; }
    const char* GetDirectory() const { return m_acDirectory; }

private:
    uint32_t HeaderU32(unsigned int uiOffset) const;

    uint8_t m_aucHeader[HEADER_SIZE];
    KvParticleElement* m_pkElements;
    uint32_t m_uiElementCount;
    uint32_t m_uiActive;
    uint32_t m_uiBursts;
    float m_fStartTime;
    uint8_t m_ucState;
    uint8_t m_bEmitting;
    uint8_t m_bUseDelay;
    uint8_t m_bOwnColour;
    uint8_t m_bEnabled;
    float m_fFrameTime;
    NiNode* m_pkOwner;
    char m_acDirectory[192];
    char m_acFileName[64];
    char m_acFullPath[256];
};

// Tints every geometry under the object that has "ModelColor" colour extra data.
void ApplyModelColor(const NiColorA& kColor, NiObject* pkObject);
