#pragma once
// One element of a particle set: its render resource (a textured quad, a model or a flipbook),
// started at a burst, then moved every frame by the set header's keyframe tracks and one of
// eight motion models until its lifetime in frames is over. Frames run at 30 a second from the
// element's start.

#include "client/graphics/KvEffectNode.h"
#include "client/graphics/KvModelBase.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiTransform.h"

#include <cstdint>
#include <memory>

class KvFlipbook;
class NiObject;
class NiObjectNET;

class KvParticleElement
{
public:
    static constexpr unsigned int HEADER_SIZE = 1584;
    static constexpr unsigned int NAME_OFFSET = 1321;

    enum : uint8_t
    {
        FLAG_MADE = 0x01,
        FLAG_RUNNING = 0x02,
        FLAG_FINISHED = 0x04,
        FLAG_EXCLUDED = 0x20,
    };
    enum Kind : uint8_t
    {
        KIND_QUAD = 0,
        KIND_MODEL = 1,
        KIND_FLIPBOOK = 2,
    };

    // The motion models' state: position, velocity, acceleration, direction and the angles,
    // radii and speeds of the model in use.
    struct Motion
    {
        NiPoint3 kP = NiPoint3(0, 0, 0);
        NiPoint3 kV = NiPoint3(0, 0, 0);
        NiPoint3 kA = NiPoint3(0, 0, 0);
        NiPoint3 kD = NiPoint3(0, 0, 0);
        float fAngle = 0.0f;      // angle or azimuth
        float fAngle2 = 0.0f;     // elevation, or the sway angle of the drift
        float fSpeed = 0.0f;      // angular or azimuth speed
        float fSpeed2 = 0.0f;     // vertical or elevation speed
        float fAccel = 0.0f;      // vertical acceleration of the swing
        float fRadius0 = 0.0f;    // start radius, or the swing amplitude
        float fRadius1 = 0.0f;    // end radius
        float fFloor = 0.0f;
        float fRestitution = 0.0f; // or the sway amplitude of the drift
        float fFriction = 0.0f;
        bool bTurn = false;       // drift: the sway turns down
        bool bSwayDrawn = false;  // drift: the sway direction is drawn
        bool bClamp = false;      // ring: radii stay non-negative
    };

    KvParticleElement();
    ~KvParticleElement();
    KvParticleElement(const KvParticleElement&) = delete;
    KvParticleElement& operator=(const KvParticleElement&) = delete;

    bool Load(const uint8_t* pucHeader, const char* pcName, uint8_t ucAsync, int iPriority,
              const char* pcDirectoryOverride, const void* pvValue);
    bool SetUp();
    bool Start();
    bool Update(const uint8_t* pucHeader, float fNow, const NiTransform& kCaller, const NiMatrix3& kCallerRotation,
                const NiColorA& kCallerColor, const NiMatrix3* pkParentRotation);
    bool Finish();
    void Release();
    void SetColor(const NiColorA& kColor) { m_kNode.SetColor(kColor); }
    const NiColorA& GetColor() const { return m_kNode.GetColor(); }

    // The builders of the element's node, as the effect node has them.
    bool BuildParticleGeometry(KvQuadArrays& kQuad, NiTexture* pkTexture, uint8_t ucBlendMode, bool bAttach,
                               const void* pvParameter1, const void* pvParameter2, const char* pcName,
                               bool bUseSecondRoot)
    {
        return m_kNode.BuildQuad(kQuad, pkTexture, ucBlendMode, bAttach, pvParameter1, pvParameter2, pcName,
                                 bUseSecondRoot);
    }
    bool CreateNode(bool bAttach, bool bUseSecondRoot) { return m_kNode.CreateEmptyNode(bAttach, bUseSecondRoot); }
    bool SetModel(NiAVObject* pkModel, uint8_t ucBlendMode, bool bAttach, bool bUseSecondRoot)
    {
        return m_kNode.AttachModel(pkModel, ucBlendMode, bAttach, bUseSecondRoot);
    }

    void SetOwner(NiNode* pkOwner) { m_kNode.SetParents(pkOwner, nullptr); }
    NiNode* GetOwner() const { return m_kNode.m_pkParentA; }
    NiNode* GetNode() const { return m_kNode.GetNode(); }
    uint8_t GetFlags() const { return m_ucFlags; }
    bool IsMade() const { return (m_ucFlags & FLAG_MADE) != 0; }
    bool IsActive() const { return m_ucActive != 0; }
    void SetActive(bool bActive) { m_ucActive = bActive ? 1 : 0; }
    uint8_t GetEmissionIndex() const { return m_ucEmissionIndex; }
    void SetEmissionIndex(uint8_t ucIndex) { m_ucEmissionIndex = ucIndex; }
    uint32_t GetFrame() const { return m_uiFrame; }
    uint8_t GetKind() const { return m_ucKind; }
    bool IsValid() const { return m_ucValid != 0; }
    void SetValid(bool bValid) { m_ucValid = bValid ? 1 : 0; }
    KvFlipbook* GetFlipbook() const { return m_pkFlipbook.get(); }
    KvModelBase* GetHolder() const { return m_spHolder; }
    const Motion& GetMotion() const { return m_kMotion; }
    const char* GetResourcePath() const { return m_acPath; }
    const NiColorA& GetBaseColor() const { return m_kBaseColor; }

    // The resource path of an element's name under a directory override, with the kind of
    // resource it names ('m', 't', 'a'); false for a name the element cannot use.
    static bool ResolveName(const char* pcName, const char* pcDirectoryOverride, char* pcOut, char& cKind);

private:
    void MotionStart(const uint8_t* pucHeader);
    // False when the motion finished the element.
    bool MotionStep(const uint8_t* pucHeader);
    float Track(const uint8_t* pucHeader, unsigned int uiOffset, int iMode);
    void Hide(bool bHide);

    KvEffectNode m_kNode;
    uint8_t m_ucFlags;
    uint8_t m_ucActive;
    uint8_t m_ucEmissionIndex;
    float m_afBasePosition[3];
    float m_afBaseScale[3];
    float m_afBaseRotation[3];
    Motion m_kMotion;
    NiColorA m_kBaseColor;
    float m_fJitter;
    uint32_t m_uiFrame;
    float m_fStartTime;
    float m_fLastTime;
    float m_fPhase;
    uint8_t m_ucMotionFlags;
    uint8_t m_ucBlendMode;
    uint8_t m_ucKind;
    std::unique_ptr<KvFlipbook> m_pkFlipbook;
    KvModelBasePtr m_spHolder;
    uint8_t m_ucSetUpDone;
    uint8_t m_ucAsync;
    int m_iPriority;
    uint8_t m_ucValid;
    const void* m_apvGeometry[2];
    char m_acPath[256];
};

// Starts every time controller of the object and, down a node, of every child that has some.
void StartSubtreeControllers(NiObjectNET* pkObject, float fTime);
// The rotation of Euler angles about x, y and z (x first, then y, then z).
NiMatrix3 EulerToMatrix(float fX, float fY, float fZ);
