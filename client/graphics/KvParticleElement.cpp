/*
 * Plays one particle described by a raw byte header: a textured quad, a model or a flipbook, moved
 * by one of eight motion kinds. Load requests the resource, SetUp is polled until it has arrived
 * and builds the node once, and Start rewinds the element. The first Update after Start draws the
 * random base values and calls MotionStart; every running update then takes a MotionStep and joins
 * its position with the header's tracks into the node's colour and transform. The same header has
 * to be passed throughout, since its bytes are read again on each call.
 */
#include "client/graphics/KvParticleElement.h"

#include "client/graphics/KvEffectElement.h"
#include "client/graphics/KvFlipbook.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvParticleSet.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiSourceTexture.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kDegrees = kPi / 180.0f;

// Copied bytewise because a field inside the byte header need not be aligned for a float, and a
// pointer cast would break the aliasing rules.
float H(const uint8_t* pucHeader, unsigned int uiOffset)
{
    float fValue;
    memcpy(&fValue, pucHeader + uiOffset, 4);
    return fValue;
}

uint32_t HU32(const uint8_t* pucHeader, unsigned int uiOffset)
{
    uint32_t uiValue;
    memcpy(&uiValue, pucHeader + uiOffset, 4);
    return uiValue;
}

float R01()
{
    return KvEffectElement::Random();
}

// 2 r01 - 1: a random value in -1 .. 1.
float RSigned()
{
    return 2.0f * R01() - 1.0f;
}

NiPoint3 Unit(const NiPoint3& kPoint)
{
    NiPoint3 kUnit = kPoint;
    float fLength = sqrtf(kUnit.x * kUnit.x + kUnit.y * kUnit.y + kUnit.z * kUnit.z);
    // Written as a negated test so that a NaN length also gives the zero vector; callers can thus
    // pass a zero velocity without dividing by zero.
    if (!(fLength > 0.0f))
        return NiPoint3(0.0f, 0.0f, 0.0f);
    return NiPoint3(kUnit.x / fLength, kUnit.y / fLength, kUnit.z / fLength);
}

// The second axis is up: elevation pi / 2 gives about (0, 1, 0), and azimuth turns in the plane of
// the first and third axes.
NiPoint3 Direction(float fAzimuth, float fElevation)
{
    return NiPoint3(cosf(fElevation) * cosf(fAzimuth), sinf(fElevation), cosf(fElevation) * sinf(fAzimuth));
}

// Into 0 .. 2 pi; fmod, because stepping by 2 pi never ends on a huge value.
float FoldAngle(float fAngle)
{
    if (!std::isfinite(fAngle))
        return 0.0f;
    fAngle = fmodf(fAngle, kTwoPi);
    if (fAngle < 0.0f)
        fAngle += kTwoPi;
    // A tiny negative angle plus 2 pi can round to exactly 2 pi, which would fall outside the
    // half-open range; this brings it back to 0.
    if (fAngle >= kTwoPi)
        fAngle -= kTwoPi;
    return fAngle;
}

// An angle in degrees: the first value when both are equal, else drawn between them.
float DrawDegrees(float fA, float fB)
{
    float fDegrees = fA;
    // The bounds may come in either order, but the draw does not go across 0: 350 and 10 give a
    // value from 10 to 350. Equal bounds use up no random number.
    if (fA != fB) {
        float fLow = fA < fB ? fA : fB, fHigh = fA < fB ? fB : fA;
        fDegrees = fLow + (fHigh - fLow) * R01();
    }
    return FoldAngle(kTwoPi * fDegrees / 360.0f);
}

} // namespace

void StartSubtreeControllers(NiObjectNET* pkObject, float fTime)
{
    pkObject->StartControllersInTree(fTime);
}

NiMatrix3 EulerToMatrix(float fX, float fY, float fZ)
{
    NiMatrix3 kMatrix;
    kMatrix.FromEulerAnglesXYZ(fX, fY, fZ);
    return kMatrix;
}

KvParticleElement::KvParticleElement()
    : m_ucFlags(0), m_ucActive(0), m_ucEmissionIndex(0), m_afBasePosition{}, m_afBaseScale{}, m_afBaseRotation{},
      m_kBaseColor(1.0f, 1.0f, 1.0f, 1.0f), m_fJitter(0.0f), m_uiFrame(0), m_fStartTime(0.0f), m_fLastTime(0.0f),
      m_fPhase(0.0f), m_ucMotionFlags(0), m_ucBlendMode(0), m_ucKind(0), m_ucSetUpDone(0), m_ucAsync(0),
      m_iPriority(2), m_ucValid(0), m_apvGeometry{}, m_acPath{}
{
}

KvParticleElement::~KvParticleElement() = default;

// Refuses a null or empty name and one without a terminator in its first 256 bytes. With an
// override directory the name must also contain a separator: "a/b" goes on to the path lookup, "b"
// does not.
bool KvParticleElement::ResolveName(const char* pcName, const char* pcDirectoryOverride, char* pcOut, char& cKind)
{
    cKind = 0;
    if (!pcName || !memchr(pcName, '\0', 256) || !pcName[0])
        return false;
    if (pcDirectoryOverride && !strchr(pcName, '/') && !strchr(pcName, '\\'))
        return false;
    return KvEffectElement::ResolvePath(pcName, pcDirectoryOverride, pcOut, cKind, "/par/") == 1;
}

bool KvParticleElement::Load(const uint8_t* pucHeader, const char* pcName, uint8_t ucAsync, int iPriority,
                             const char* pcDirectoryOverride, const void* pvValue)
{
    // One resource per element: a second Load is refused until Release has dropped the holder. A
    // failed Load leaves the holder null, so it may be tried again.
    if (m_spHolder)
        return false;
    m_ucBlendMode = pucHeader[3];
    m_ucKind = pucHeader[1320];
    m_ucAsync = ucAsync;
    m_iPriority = iPriority;
    // Both pointers are kept as they are and handed to the geometry build in SetUp, possibly many
    // frames later, so what they point to must live until then.
    m_apvGeometry[0] = pcName;
    m_apvGeometry[1] = pvValue;
    m_ucValid = 0;
    char cKind = 0;
    if (!ResolveName(pcName, pcDirectoryOverride, m_acPath, cKind))
        return false;
    // The kind's set-up draws what the resource gives: a texture, a model or a flipbook.
    if (!(m_ucKind == KIND_QUAD && cKind == 't') && !(m_ucKind == KIND_MODEL && cKind == 'm') &&
        !(m_ucKind == KIND_FLIPBOOK && cKind == 'a'))
        return false;
    if (cKind == 'a') {
        m_pkFlipbook.reset(new KvFlipbook(m_acPath, nullptr));
        if (!m_pkFlipbook->IsPathValid()) {
            m_pkFlipbook.reset();
            return false;
        }
        m_pkFlipbook->SetLooping(pucHeader[2] == 0);
    }
    // The holder becomes a member only once the request has succeeded. With ucAsync the data may
    // still be on its way at that point, which is why SetUp asks IsLoaded before it builds.
    KvModelBasePtr spHolder = new KvModelBase;
    bool bLoaded = ucAsync ? LoadResourceAsync(m_acPath, spHolder, iPriority, KV_COPY_CLONE, KV_DESTROY_TIMER, 0)
                           : LoadResource(m_acPath, spHolder, KV_COPY_CLONE, KV_DESTROY_TIMER, 0);
    m_ucValid = bLoaded ? 1 : 0;
    if (!bLoaded) {
        m_pkFlipbook.reset();
        return false;
    }
    m_spHolder = spHolder;
    m_ucSetUpDone = 0;
    return true;
}

// Meant to be called repeatedly: false means not ready yet or of an unknown kind. The build runs
// once, and m_ucValid keeps its outcome; for a quad or a model, true says only that the build has
// been run.
bool KvParticleElement::SetUp()
{
    if (!m_spHolder)
        return false;
    if (m_spHolder->IsLoaded() && !m_ucSetUpDone) {
        bool bValid = false;
        switch (m_ucKind) {
        case KIND_QUAD: {
            NiSourceTexturePtr spTexture = GetLoadedTexture(m_spHolder);
            if (spTexture) {
                KvQuadArrays kQuad(0.0f, 0.0f, 1.0f, 1.0f);
                bValid = BuildParticleGeometry(kQuad, spTexture, m_ucBlendMode, true, m_apvGeometry[0],
                                               m_apvGeometry[1], "Particle", false);
            }
            break;
        }
        case KIND_MODEL: {
            NiObjectPtr spModel = GetLoadedModel(m_spHolder);
            bValid = SetModel(NiDynamicCast<NiAVObject>(spModel.Get()), m_ucBlendMode, true, false);
            break;
        }
        case KIND_FLIPBOOK: {
            unsigned int uiSize = 0;
            // Missing bytes leave before m_ucSetUpDone is set, so the next call tries again; a
            // build that fails below is marked done and not repeated.
            const uint8_t* pucBytes = GetLoadedFileData(m_spHolder, &uiSize);
            if (!pucBytes)
                return false;
            bValid = m_pkFlipbook && CreateNode(true, false) &&
                     m_pkFlipbook->Load(GetNode(), pucBytes, uiSize, m_ucAsync != 0, m_iPriority, m_ucBlendMode);
            break;
        }
        default:
            break;
        }
        m_ucValid = bValid ? 1 : 0;
        m_ucFlags |= FLAG_MADE;
        m_ucSetUpDone = 1;
    }
    if (!m_ucSetUpDone)
        return false;
    switch (m_ucKind) {
    case KIND_FLIPBOOK:
        // The flipbook has a second stage of its own, so its Build is asked on every call after
        // the set-up.
        return m_pkFlipbook && m_pkFlipbook->Build();
    case KIND_QUAD:
    case KIND_MODEL:
        return true;
    default:
        return false;
    }
}

void KvParticleElement::Hide(bool bHide)
{
    if (NiNode* pkNode = GetNode())
        pkNode->SetAppCulled(bHide);
}

bool KvParticleElement::Start()
{
    if (!IsMade())
        return false;
    // Plain assignment drops every other flag, FLAG_RUNNING, FLAG_FINISHED and FLAG_EXCLUDED among
    // them; with FLAG_RUNNING clear, the next Update draws new base values and restarts the
    // motion.
    m_ucFlags = FLAG_MADE;
    m_ucActive = 0;
    m_uiFrame = 0;
    m_ucMotionFlags = 1;
    if (m_ucKind == KIND_FLIPBOOK && m_pkFlipbook)
        m_pkFlipbook->Restart();
    return false;
}

bool KvParticleElement::Finish()
{
    if (!IsMade())
        return false;
    // FLAG_RUNNING is left as it is, so updates can still move the element, and the lifetime test
    // in Update no longer ends it. A flipbook is stopped rather than hidden.
    m_ucFlags |= FLAG_FINISHED;
    if (m_ucKind == KIND_FLIPBOOK) {
        if (m_pkFlipbook)
            m_pkFlipbook->Stop();
    } else {
        Hide(true);
    }
    return false;
}

void KvParticleElement::Release()
{
    if (m_pkFlipbook)
        m_pkFlipbook->Release();
    m_pkFlipbook.reset();
    m_spHolder = nullptr;
}

float KvParticleElement::Track(const uint8_t* pucHeader, unsigned int uiOffset, int iMode)
{
    // Update lets the frame count reach 4000000000, beyond what an int holds, so it is capped
    // before the conversion.
    int iFrame = m_uiFrame > 0x7fffffffu ? 0x7fffffff : static_cast<int>(m_uiFrame);
    if (iMode == 0)
        return KvEffectElement::EvalTrackBytes(pucHeader + uiOffset, iFrame);
    return KvEffectElement::EvalTrackBytesTyped(pucHeader + uiOffset, iFrame, iMode, m_fJitter);
}

// Draws the start values of the motion kind in header byte 1. Most offsets from 24 on change
// meaning with the kind: 64 is the floor for a bounce but the speed spread for a drift. An unknown
// kind keeps the default state.
void KvParticleElement::MotionStart(const uint8_t* h)
{
    Motion& m = m_kMotion;
    m = Motion();
    uint32_t uiBurst = HU32(h, 8);
    // A burst size of 0 gives every element index 0.
    uint32_t uiIndex = uiBurst ? m_ucEmissionIndex % uiBurst : 0;
    // Spreads a burst evenly round the circle: emission index 5 in a burst of 4 becomes index 1, a
    // quarter turn or pi / 2.
    float fSpacing = uiIndex ? kTwoPi * static_cast<float>(uiIndex) / static_cast<float>(uiBurst) : 0.0f;
    switch (static_cast<int8_t>(h[1])) {
    case 0: // ring
        m.fAngle = fSpacing;
        m.fRadius0 = H(h, 24) + H(h, 48) * RSigned();
        m.fRadius1 = H(h, 28) + H(h, 52) * RSigned();
        m.fSpeed2 = H(h, 32);
        m.fSpeed = H(h, 40) * kDegrees;
        // A limit field that truncates to 0 keeps the ring's radius from going negative in
        // MotionStep.
        m.bClamp = truncf(H(h, 60)) == 0.0f;
        m.kP = NiPoint3(m.fRadius0 * cosf(m.fAngle), 0.0f, m.fRadius0 * sinf(m.fAngle));
        break;
    case 1: { // swing
        // Each draw gets its own statement because C++ leaves the evaluation order of function
        // arguments open; this way the random numbers go to x, y and z in a fixed order.
        float fX = H(h, 24) * RSigned();
        float fY = H(h, 28) * RSigned();
        float fZ = H(h, 24) * RSigned();
        m.kP = NiPoint3(fX, fY, fZ);
        float fSx = RSigned();
        float fSz = RSigned();
        m.kD = NiPoint3(fSx, 0.0f, fSz);
        m.fSpeed2 = H(h, 32) + H(h, 52) * R01();
        m.fAccel = H(h, 36);
        m.fSpeed = H(h, 40);
        // One drawn value serves both as the starting angle of the sine and as the width of the
        // swing.
        m.fAngle = m.fRadius0 = H(h, 44) + H(h, 56) * RSigned();
        break;
    }
    case 2: // cone
    case 3: // bounce
    case 7: { // drift
        bool bDrift = h[1] == 7;
        float fAzimuth = bDrift ? DrawDegrees(H(h, 48), H(h, 52)) : DrawDegrees(H(h, 44), H(h, 48));
        float fElevation = bDrift ? DrawDegrees(H(h, 56), H(h, 60)) : DrawDegrees(H(h, 52), H(h, 56));
        m.kD = Direction(fAzimuth, fElevation);
        m.kV = m.kD * H(h, 32);
        if (bDrift) {
            // A drift draws the extra speed separately for each axis, which bends the direction;
            // the cone and the bounce below use one draw for all three and so change only the
            // speed.
            if (H(h, 64) != 0.0f) {
                NiPoint3 kUnit = Unit(m.kV);
                m.kV.x += kUnit.x * H(h, 64) * R01();
                m.kV.y += kUnit.y * H(h, 64) * R01();
                m.kV.z += kUnit.z * H(h, 64) * R01();
            }
        } else if (H(h, 60) != 0.0f) {
            m.kV += Unit(m.kV) * (H(h, 60) * R01());
        }
        m.kA = m.kD * H(h, 36);
        float fX = H(h, 24) * RSigned();
        float fY = H(h, 28) * RSigned();
        float fZ = H(h, 24) * RSigned();
        // The start lies one unit out along the flight direction, shifted by a random offset
        // inside a box that has the same half width on the first and third axes.
        m.kP = m.kD + NiPoint3(fX, fY, fZ);
        if (h[1] == 3) {
            m.fFloor = H(h, 64);
            m.fRestitution = H(h, 68);
            m.fFriction = H(h, 72);
        } else if (bDrift) {
            m.fFloor = H(h, 76);
            m.fRestitution = H(h, 68);
            m.bTurn = false;
            m.fAngle2 = 0.0f;
        }
        break;
    }
    case 4: { // orbit
        float fStart = H(h, 24) + R01() * H(h, 40) * kTwoPi;
        float fEnd = H(h, 28) + R01() * H(h, 44) * kTwoPi;
        float fExtraAzimuth = R01() * H(h, 48) * kTwoPi;
        float fExtraElevation = R01() * H(h, 52) * kTwoPi;
        m.fAngle = R01() * kTwoPi;
        m.fAngle2 = R01() * kTwoPi;
        m.fRadius0 = fStart;
        m.fRadius1 = fEnd;
        m.fSpeed = fExtraAzimuth;
        m.fSpeed2 = fExtraElevation;
        m.kP = EulerToMatrix(m.fAngle, m.fAngle2, 0.0f) * (Unit(NiPoint3(1.0f, 1.0f, 1.0f)) * fStart);
        break;
    }
    case 5: // arc
        m.fRadius1 = H(h, 24);
        m.fRadius0 = H(h, 24) + H(h, 36) * RSigned();
        m.fAngle = fSpacing;
        // The arc starts straight down, at elevation -pi / 2, and climbs until MotionStep ends it
        // at +pi / 2.
        m.fAngle2 = -kPi / 2.0f;
        break;
    case 6: { // box
        m.fAngle = (R01() - 0.5f) * 4.0f * kPi;
        m.fAngle2 = (R01() - 0.5f) * 4.0f * kPi;
        m.kD = Direction(m.fAngle, m.fAngle2);
        float fX = RSigned();
        float fY = RSigned();
        float fZ = RSigned();
        m.kV = Unit(NiPoint3(fX, fY, fZ));
        m.kA = m.kV * H(h, 36);
        // The order matters: the acceleration above needs the unit vector, before this line scales
        // it to the drawn speed.
        m.kV = m.kV * (H(h, 32) + H(h, 40) * R01());
        fX = H(h, 24) * RSigned();
        fY = H(h, 24) * RSigned();
        fZ = H(h, 24) * RSigned();
        m.kP = m.kD + NiPoint3(fX, fY, fZ);
        m.fRestitution = H(h, 44);
        break;
    }
    default:
        break;
    }
}

// Advances the motion by m_fPhase and leaves the new position in m_kMotion.kP. False means that
// the motion itself ended the element, which only the arc does.
bool KvParticleElement::MotionStep(const uint8_t* h)
{
    Motion& m = m_kMotion;
    float fPhase = m_fPhase;
    float fFrame = static_cast<float>(m_uiFrame);
    switch (static_cast<int8_t>(h[1])) {
    case 0: {
        // While active, the radius runs linearly to its end value: from 10 to 4 over 30 frames,
        // frame 15 gives 7. The divisor cannot be zero here, as a frame count of 0 or more is
        // already below it.
        float fRadius = m_ucActive && fFrame < H(h, 56) ? m.fRadius0 - (m.fRadius0 - m.fRadius1) * fFrame / H(h, 56)
                                                        : m.fRadius1;
        if (m.bClamp && fRadius < 0.0f)
            fRadius = 0.0f;
        m.fSpeed += H(h, 44) * fPhase * kDegrees;
        m.fAngle += m.fSpeed * fPhase;
        m.fSpeed2 += H(h, 36) * fPhase;
        m.kP.y += m.fSpeed2 * fPhase;
        m.kP.x = fRadius * cosf(m.fAngle);
        m.kP.z = fRadius * sinf(m.fAngle);
        break;
    }
    case 1: {
        float fS0 = sinf(m.fAngle);
        m.fAngle += m.fSpeed * fPhase;
        // Takes the change of the sine over this step, not its value, so the sideways moves swing
        // back and forth instead of piling up.
        float fD = (sinf(m.fAngle) - fS0) * m.fRadius0;
        m.fSpeed2 += m.fAccel * fPhase;
        m.kP.x += fD * m.kD.x * fPhase;
        m.kP.y += m.fSpeed2 * fPhase;
        m.kP.z += fD * m.kD.z * fPhase;
        break;
    }
    case 2:
    case 3: {
        m.kP += m.kV * fPhase;
        if (h[1] == 3 && m.kP.y < m.fFloor) {
            m.kP.y = m.fFloor;
            // A vertical speed no larger than the gravity field counts as rest. With gravity 0.2
            // and restitution 0.5, a speed of -1 rebounds as 0.5 and -0.1 becomes 0. Without this
            // the element would keep making ever smaller hops.
            if (-H(h, 40) <= m.kV.y && m.kV.y <= H(h, 40))
                m.kV.y = 0.0f;
            else
                m.kV.y = -m.fRestitution * m.kV.y;
            m.kV.x *= m.fFriction;
            m.kV.z *= m.fFriction;
        }
        m.kV.x += m.kA.x * fPhase;
        m.kV.y += (m.kA.y - H(h, 40)) * fPhase;
        m.kV.z += m.kA.z * fPhase;
        break;
    }
    case 4: {
        // Once the radius has reached its end value the orbit goes on turning, unless the field at
        // 60 truncates to 1, which freezes it there.
        if (fFrame < H(h, 56) || truncf(H(h, 60)) != 1.0f) {
            m.fAngle += (H(h, 32) + m.fSpeed) * fPhase * kDegrees;
            m.fAngle2 += (H(h, 36) + m.fSpeed2) * fPhase * kDegrees;
        }
        float fRadius = m_ucActive && fFrame < H(h, 56) ? m.fRadius0 - (m.fRadius0 - m.fRadius1) * fFrame / H(h, 56)
                                                        : m.fRadius1;
        m.kP = Unit(Direction(m.fAngle, m.fAngle2)) * fRadius;
        break;
    }
    case 5: {
        m.fAngle += H(h, 28) * fPhase * kDegrees;
        m.fAngle2 += H(h, 32) * fPhase * kDegrees;
        m.kD = Unit(Direction(m.fAngle, m.fAngle2));
        // The switch at 40 picks the height radius: 1 takes the common one, so elements of a burst
        // reach the same height though their widths differ; otherwise the drawn radius serves all
        // axes.
        float fVertical = truncf(H(h, 40)) == 1.0f ? m.fRadius1 : m.fRadius0;
        m.kP = NiPoint3(m.kD.x * m.fRadius0, m.kD.y * fVertical, m.kD.z * m.fRadius0);
        // The climb covers 180 degrees, so a rate of 6 per phase unit ends it after 30 units,
        // about 0.96 seconds, whatever the lifetime in the header says.
        if (m.fAngle2 >= kPi / 2.0f) {
            Hide(true);
            m_ucFlags = static_cast<uint8_t>((m_ucFlags & ~FLAG_RUNNING) | FLAG_FINISHED);
            m_ucActive = 0;
            return false;
        }
        break;
    }
    case 6: {
        m.kP += m.kV * fPhase;
        float fWall = H(h, 24);
        // The axes are listed y, x, z, and the same index must mean the same axis in all three
        // tables, since a hit on one also slows the two others.
        float* apfP[3] = {&m.kP.y, &m.kP.x, &m.kP.z};
        float* apfV[3] = {&m.kV.y, &m.kV.x, &m.kV.z};
        float* apfA[3] = {&m.kA.y, &m.kA.x, &m.kA.z};
        for (int i = 0; i < 3; ++i) {
            // Mirrored back inside about the wall it passed, the way shortened by the restitution.
            float& fP = *apfP[i];
            // With the wall at 10 and restitution 0.5, a position of 12 comes back to 9 and -12 to
            // -9. A speed of 4 on that axis turns into -2, and the speeds on the other two are
            // halved.
            if (fP > fWall)
                fP = fWall - (fP - fWall) * m.fRestitution;
            else if (fP < -fWall)
                fP = -fWall - (fP + fWall) * m.fRestitution;
            else
                continue;
            *apfV[i] = -*apfV[i] * m.fRestitution;
            *apfV[(i + 1) % 3] *= m.fRestitution;
            *apfV[(i + 2) % 3] *= m.fRestitution;
            *apfA[i] = -*apfA[i];
        }
        m.kV += m.kA;
        break;
    }
    case 7: {
        // An element at or below its floor stays where it lies for the rest of its life.
        if (!(m.kP.y > m.fFloor))
            break;
        // From here on kD holds the random sway direction instead of the flight direction, drawn
        // once so that the sway keeps to one line.
        if (!m.bSwayDrawn) {
            float fDx = RSigned();
            float fDz = RSigned();
            m.kD.x = fDx;
            m.kD.z = fDz;
            m.bSwayDrawn = true;
        }
        m.kP += m.kV * fPhase;
        if (m.kV.y < 0.0f) {
            // The sway angle moves by a fixed step per call and turns round past 0.024 either way:
            // starting from 0, the first turn comes on the 15th falling step.
            m.fAngle2 += m.bTurn ? -0.0016650439f : 0.0016650439f;
            if (m.fAngle2 >= 0.024f)
                m.bTurn = true;
            else if (m.fAngle2 <= -0.024f)
                m.bTurn = false;
            // For a drift, fRestitution is the width of the sway and not a bounce factor; the
            // field at 72 widens it as the element falls.
            float fU = sinf(m.fAngle2) * m.fRestitution;
            m.kP.x += fU * m.kD.x;
            m.kP.z += fU * m.kD.z;
            m.kP.y += 0.02f * fU;
            m.fRestitution += H(h, 72) * fPhase;
            // Falling replaces the sideways speed instead of adding to it, so what is left of the
            // launch speed ends when the element begins to sink.
            m.kV.x = m.kA.x * fPhase;
            m.kV.y += (H(h, 44) - H(h, 40)) * fPhase;
            m.kV.z = m.kA.z * fPhase;
        } else {
            m.kV.x += m.kA.x * fPhase;
            // The field at 44 works against the movement: with 0.1 there and 0.3 at 40, a rising
            // element loses 0.4 per phase unit, while a falling one gains only 0.2.
            m.kV.y -= (H(h, 44) + H(h, 40)) * fPhase;
            m.kV.z += m.kA.z * fPhase;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Returns false when the element is not made, is excluded, has no node or has just ended. The
// header must hold at least 1321 bytes, as the kind is read from byte 1320.
bool KvParticleElement::Update(const uint8_t* h, float fNow, const NiTransform&, const NiMatrix3& kCallerRotation,
                               const NiColorA& kCallerColor, const NiMatrix3* pkParentRotation)
{
    NiNode* pkNode = GetNode();
    if (!IsMade() || (m_ucFlags & FLAG_EXCLUDED) || !pkNode)
        return false;
    uint8_t ucTrackFlags = h[88];
    if (!(m_ucFlags & FLAG_RUNNING)) {
        float afColor[4];
        for (unsigned int k = 0; k < 4; ++k)
            afColor[k] = H(h, 492 + 4 * k) + H(h, 508 + 4 * k) * R01();
        m_kBaseColor = NiColorA(afColor[0], afColor[1], afColor[2], afColor[3]);
        for (unsigned int i = 0; i < 3; ++i)
            m_afBasePosition[i] = H(h, 100 + 4 * i) + H(h, 296 + 4 * i) * R01();
        // With flag 0x10 a single random number serves all three axes, so equal base and spread
        // values keep the proportions of the element.
        float fShared = (ucTrackFlags & 0x10) ? R01() : 0.0f;
        for (unsigned int i = 0; i < 3; ++i)
            m_afBaseScale[i] = H(h, 136 + 4 * i) + H(h, 332 + 4 * i) * ((ucTrackFlags & 0x10) ? fShared : R01());
        for (unsigned int i = 0; i < 3; ++i)
            m_afBaseRotation[i] = H(h, 220 + 4 * i) + H(h, 416 + 4 * i) * R01();
        Hide(false);
        // Equal times make the first phase 0, so the first step shows the motion at its start
        // instead of jumping ahead.
        m_fStartTime = m_fLastTime = fNow;
        m_ucFlags |= FLAG_RUNNING;
        if (m_ucKind == KIND_MODEL)
            StartSubtreeControllers(pkNode, 0.0f);
        MotionStart(h);
    }
    float fFrames = (fNow - m_fStartTime) * 30.0f;
    // Converting a negative or too large float to an unsigned integer is undefined, so the count
    // is held between 0 and 4000000000; a NaN also gives 0.
    uint32_t uiFrame = fFrames > 0.0f ? (fFrames < 4.0e9f ? static_cast<uint32_t>(fFrames) : 4000000000u) : 0u;
    // Motion runs in units of about 0.032 seconds, unlike the tracks and the lifetime, which count
    // 30 frames per second.
    m_fPhase = (fNow - m_fLastTime) * 31.249998f;
    // The last frame is still shown: with a lifetime of 30, frame 30 at one second is drawn and
    // frame 31 hides the element.
    if (uiFrame > HU32(h, 16) && !(m_ucFlags & FLAG_FINISHED)) {
        Hide(true);
        m_ucFlags = static_cast<uint8_t>((m_ucFlags & ~FLAG_RUNNING) | FLAG_FINISHED);
        m_ucActive = 0;
        return false;
    }
    m_uiFrame = uiFrame;
    if (!MotionStep(h))
        return false;

    // Colour: tracks plus the base colour, wrapped, tinted by the element's and the caller's.
    const unsigned int auiColorTracks[4] = {584, 644, 704, 524};
    float afColor[4];
    // Listed red, green, blue, alpha to match the offsets above, where alpha comes last although
    // its track lies first in the header, at 524.
    const float afBase[4] = {m_kBaseColor.r, m_kBaseColor.g, m_kBaseColor.b, m_kBaseColor.a};
    for (int k = 0; k < 4; ++k)
        afColor[k] = KvEffectElement::WrapColor(Track(h, auiColorTracks[k], (ucTrackFlags & 0x01) ? 1 : 0) + afBase[k]);
    const NiColorA& kOwn = GetColor();
    NiColorA kColor(afColor[0] * kOwn.r * kCallerColor.r, afColor[1] * kOwn.g * kCallerColor.g,
                    afColor[2] * kOwn.b * kCallerColor.b, afColor[3] * kOwn.a * kCallerColor.a);
    if (h[1320] == KIND_QUAD || h[1320] == KIND_FLIPBOOK)
        KvEffectElement::ApplyQuadColor(pkNode, kColor);
    else
        ApplyModelColor(kColor, pkNode);

    // Position: the motion models have the second axis up, the element the third.
    float afOffset[3];
    for (unsigned int i = 0; i < 3; ++i) {
        if (ucTrackFlags & 0x02) {
            afOffset[i] = Track(h, 764 + 60 * i, 1);
            afOffset[i] = m_uiFrame == 0 ? m_afBasePosition[i] : afOffset[i] + m_afBasePosition[i];
        } else {
            afOffset[i] = Track(h, 764 + 60 * i, 0);
        }
    }
    const NiPoint3& kP = m_kMotion.kP;
    NiPoint3 kPosition(afOffset[0] + m_afBasePosition[0] + kP.x, afOffset[1] + m_afBasePosition[1] + kP.z,
                       afOffset[2] + m_afBasePosition[2] + kP.y);
    if (h[96] & 0x02)
        kPosition = kPosition * kCallerRotation;

    // Rotation, with the second and third angles exchanged as for the position.
    float afAngles[3];
    for (unsigned int i = 0; i < 3; ++i)
        afAngles[i] = m_afBaseRotation[i] + Track(h, 1124 + 60 * i, (ucTrackFlags & 0x08) ? 1 : 0);
    NiMatrix3 kRotation = NiMatrix3::IDENTITY;
    EulerToRotationByOrder(kRotation, afAngles[0], afAngles[2], afAngles[1], h[93]);
    bool bParent = h[1320] == KIND_QUAD || h[1320] == KIND_FLIPBOOK || (h[1320] == KIND_MODEL && h[92] == 0);
    if (pkParentRotation && bParent) {
        // The inverse in front cancels the owner's world rotation once that is applied over the
        // node, so the element turns as pkParentRotation says; without an owner nothing needs
        // cancelling.
        NiMatrix3 kOwner = GetOwner() ? GetOwner()->GetWorldRotate().Inverse() : NiMatrix3::IDENTITY;
        kRotation = kOwner * *pkParentRotation * kRotation;
    }

    // Scale, carried inside the node's rotation matrix.
    int aiKinds[3];
    KvEffectElement::ScaleJitterKinds(ucTrackFlags, aiKinds);
    float afScale[3];
    for (unsigned int i = 0; i < 3; ++i)
        afScale[i] = m_afBaseScale[i] + Track(h, 944 + 60 * i, aiKinds[i]);
    // The second and third factors change places here too. Multiplied on the right of the rotation
    // below, the scale acts along the element's own axes before it is turned; the node's matrix is
    // then no pure rotation, and its transpose is not its inverse.
    NiMatrix3 kScale(afScale[0], 0.0f, 0.0f, 0.0f, afScale[2], 0.0f, 0.0f, 0.0f, afScale[1]);
    if (h[96] & 0x04)
        kScale = kScale * kCallerRotation;
    m_kNode.SetTranslation(kPosition);
    m_kNode.SetRotation(kRotation * kScale);

    // The scroll is worked out from the frame and not accumulated: a start of 0.5 and a step of
    // 0.01 give 0.7 at frame 20, however many updates ran.
    if (h[1320] == KIND_MODEL && (ucTrackFlags & 0x40))
        KvEffectElement::SetTextureScroll(pkNode, H(h, 1304) + static_cast<float>(m_uiFrame) * H(h, 1312));
    pkNode->RefreshPropertyState();
    pkNode->Update(fNow, true);
    // Stored last, since the next phase is measured from the latest update that was carried
    // through.
    m_fLastTime = fNow;
    return true;
}
