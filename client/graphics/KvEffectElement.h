#pragma once
// One element of an effect file: a model, a billboard quad or a particle system shown for a
// span of effect frames, its colour, position, scale and rotation driven by thirteen
// five-key tracks with random ranges and by random start offsets.

#include "client/graphics/KvEffectNode.h"
#include "client/graphics/KvModelBase.h"
#include "engine/system/NiMatrix3.h"

#include <cstdint>

class KvEffectElement
{
public:
    static constexpr unsigned int SIZE = 1500;
    static constexpr uint8_t TAG = 0x16;

    enum Kind : uint8_t
    {
        KIND_MODEL = 0,
        KIND_BILLBOARD = 1,
        KIND_PARTICLES = 2,
        KIND_FLIPBOOK = 3,
    };
    enum : uint8_t
    {
        STATE_BUILT = 0x01,
        STATE_RUNNING = 0x02,
        STATE_FINISHED = 0x04,
        STATE_STOPPED = 0x20,
    };
    enum Track
    {
        TRACK_ALPHA,
        TRACK_RED,
        TRACK_GREEN,
        TRACK_BLUE,
        TRACK_POS_X,
        TRACK_POS_Y,
        TRACK_POS_Z,
        TRACK_SCALE_X,
        TRACK_SCALE_Y,
        TRACK_SCALE_Z,
        TRACK_ROT_X,
        TRACK_ROT_Y,
        TRACK_ROT_Z,
        TRACK_COUNT
    };

    KvEffectElement();
    ~KvEffectElement();
    KvEffectElement(const KvEffectElement&) = delete;
    KvEffectElement& operator=(const KvEffectElement&) = delete;

    // Copies the element's bytes and stores what its load needs.
    void Setup(const uint8_t* pucBytes, NiNode* pkRootParent, NiNode* pkInnerParent, bool bAsync, int iPriority,
               const char* pcFileNameBuffer);
    bool LoadResource(const char* pcElementPath, const char* pcEffectFolder);
    bool BuildNode();
    bool Update(float fTime, uint32_t uiFrame, const NiTransform& kPlacement, const NiTransform& kWorld,
                const NiTransform* pkCameraFrame);
    void Reset();
    void Halt();
    void Randomize();

    // The track's value at the frame plus its range times a fresh random.
    float EvalTrack(int iTrack, int iFrame);
    float EvalTrackTyped(int iTrack, int iFrame, int iKind);
    // The value and range of the track at the frame, before any random.
    void SampleTrack(int iTrack, int iFrame, float& fValue, float& fRange) const;

    // The resource path of an element path inside an effect folder (null: none), as the
    // element requests it, with its kind ('m' model, 't' texture, 'p' ".par", 'a' ".p2a"):
    // 1 resolved, 0 no recognised extension, -1 a result of 256 characters or more.
    static int ResolvePath(const char* pcElementPath, const char* pcEffectFolder, char* pcOut, char& cKind);

    uint8_t GetKind() const { return m_aucBytes[1]; }
    uint8_t GetBlendMode() const { return m_aucBytes[258]; }
    uint8_t GetEndMode() const { return m_aucBytes[259]; }
    uint8_t GetPlacementMode() const { return m_aucBytes[260]; }
    uint8_t GetFacingMode() const { return m_aucBytes[261]; }
    uint8_t GetRotationOrder() const { return m_aucBytes[262]; }
    uint8_t GetFlags() const { return m_aucBytes[264]; }
    uint32_t GetDelay() const { return ReadU32(268); }
    uint32_t GetDuration() const { return ReadU32(272); }
    const uint8_t* GetBytes() const { return m_aucBytes; }
    uint32_t ReadU32(unsigned int uiOffset) const;
    float ReadFloat(unsigned int uiOffset) const;

    bool IsActive() const { return m_bActive; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsBuilt() const { return (m_ucState & STATE_BUILT) != 0; }
    uint8_t GetState() const { return m_ucState; }
    int GetLocalFrame() const { return m_iFrame; }
    uint32_t GetStartFrame() const { return m_uiStartFrame; }
    KvEffectNode& GetEffectNode() { return m_kNode; }
    KvModelBase* GetHolder() const { return m_spHolder; }
    float GetLastRandom() const { return m_fLastRandom; }
    const float* GetPositionOffset() const { return m_afPositionOffset; }
    const float* GetScaleOffset() const { return m_afScaleOffset; }
    const float* GetRotationOffset() const { return m_afRotationOffset; }
    const float* GetColorOffset() const { return m_afColorOffset; }

    // The element's rotation matrix for the order of byte 262 (engine axes after the swap).
    static NiMatrix3 RotationForOrder(uint8_t ucOrder, float fX, float fY, float fZ);
    static float Random();

private:
    void ApplyElementColor(const NiColorA& kColor);
    void CaptureTransforms(const NiTransform& kPlacement, const NiTransform& kWorld);
    void ShowNode(bool bShow);

    uint8_t m_aucBytes[SIZE];
    KvEffectNode m_kNode;
    float m_afPositionOffset[3];
    float m_afScaleOffset[3];
    float m_afRotationOffset[3];
    float m_afColorOffset[4];
    float m_fLastRandom;
    uint8_t m_ucState;
    int m_iFrame;
    uint32_t m_uiStartFrame;
    NiMatrix3 m_kParticleScale;
    NiColorA m_kParticleColor;
    KvModelBasePtr m_spHolder;
    bool m_bAsync;
    int m_iPriority;
    bool m_bActive;
    const char* m_pcFileNameBuffer;
};
