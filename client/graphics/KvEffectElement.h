#pragma once
// One element of an effect file: a model, a billboard quad or a particle system shown for a
// span of effect frames, its colour, position, scale and rotation driven by thirteen
// five-key tracks with random ranges and by random start offsets.

#include "client/graphics/KvEffectNode.h"
#include "client/graphics/KvModelBase.h"
#include "engine/system/NiMatrix3.h"

#include <cstdint>
#include <memory>

class KvFlipbook;
class KvParticleSet;
class NiNode;

// The names the particle code gives these objects.
using KvParticleSystem = KvParticleSet;
using KvParticleAnimation = KvFlipbook;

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

    // The same on a five-key track of 60 bytes anywhere (the particle headers hold them too);
    // the typed form keeps the random it used in fLast.
    static void SampleTrackBytes(const uint8_t* pucTrack, int iFrame, float& fValue, float& fRange);
    static float EvalTrackBytes(const uint8_t* pucTrack, int iFrame);
    static float EvalTrackBytesTyped(const uint8_t* pucTrack, int iFrame, int iKind, float& fLast);
    // The jitter kinds of the three scale tracks for the track flags (0: a fresh random).
    static void ScaleJitterKinds(uint8_t ucFlags, int aiKinds[3]);
    // A colour component above 1 loses 1 until it is at most 1.
    static float WrapColor(float fValue);

    // The resource path of an element path inside an effect folder (null: none), as the
    // element requests it, with its kind ('m' model, 't' texture, 'p' ".par", 'a' ".p2a"):
    // 1 resolved, 0 no recognised extension, -1 a result of 256 characters or more. The
    // folder text pcFrom (the first occurrence) becomes the folder of the resource's kind.
    static int ResolvePath(const char* pcElementPath, const char* pcEffectFolder, char* pcOut, char& cKind,
                           const char* pcFrom = "/eff/");
    // The first occurrence of pcFind replaced by pcWith into a path buffer of 256 bytes (which
    // may be pcIn itself); false, with pcOut unchanged, when the result would not fit.
    static bool ReplaceFirst(const char* pcIn, const char* pcFind, const char* pcWith, char* pcOut);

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
    const NiColorA& GetColor() const { return m_kNode.GetColor(); }
    void SetColor(const NiColorA& kColor) { m_kNode.SetColor(kColor); }
    void SetTranslate(const NiPoint3& kTranslation) { m_kNode.SetTranslation(kTranslation); }
    void SetRotate(const NiMatrix3& kRotation) { m_kNode.SetRotation(kRotation); }
    KvParticleSet* GetParticleSet() const { return m_pkParticles.get(); }
    KvFlipbook* GetFlipbook() const { return m_pkFlipbook.get(); }
    const NiMatrix3& GetParticleScale() const { return m_kParticleScale; }
    const NiColorA& GetParticleColor() const { return m_kParticleColor; }
    // How many times the effect clock updates the element in one frame: a flipbook's layers.
    unsigned int GetUpdateCount() const;
    KvModelBase* GetHolder() const { return m_spHolder; }
    float GetLastRandom() const { return m_fLastRandom; }
    const float* GetPositionOffset() const { return m_afPositionOffset; }
    const float* GetScaleOffset() const { return m_afScaleOffset; }
    const float* GetRotationOffset() const { return m_afRotationOffset; }
    const float* GetColorOffset() const { return m_afColorOffset; }

    // The element's rotation matrix for the order of byte 262 (engine axes after the swap).
    static NiMatrix3 RotationForOrder(uint8_t ucOrder, float fX, float fY, float fZ);
    // The model elements' texture scroll: the first time controller of every property of the
    // node's first child that is a texture-transform controller runs at the frequency (0 for
    // a negative one).
    static void SetTextureScroll(NiNode* pkNode, float fFrequency);
    // A quad's colour: the material of the child "pelorinu" gets the colour, black ambient
    // and emissive, and a new revision.
    static void ApplyQuadColor(NiNode* pkNode, const NiColorA& kColor);
    static float Random();

private:
    void ApplyElementColor(const NiColorA& kColor);
    void CaptureTransforms(const NiTransform& kPlacement, const NiTransform& kWorld);
    void ShowNode(bool bShow);
    bool IsReady() const;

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
    std::unique_ptr<KvParticleSet> m_pkParticles;
    std::unique_ptr<KvFlipbook> m_pkFlipbook;
    KvModelBasePtr m_spHolder;
    bool m_bAsync;
    int m_iPriority;
    bool m_bActive;
    const char* m_pcFileNameBuffer;
};

// The rotation of Euler angles a, b, c (engine axes) in one of the six axis orders of an
// element's rotation-order byte; any other order leaves the matrix as it is.
void EulerToRotationByOrder(NiMatrix3& kOut, float fA, float fB, float fC, uint8_t ucOrder);
