/*
 * Runs one element of an effect from its file record, which is kept as raw bytes and read by
 * offset. Setup copies the record, LoadResource turns its path into a resource request, and
 * BuildNode makes the scene node once the resource has arrived. From then on Update evaluates the
 * record's key tracks for the current frame and writes colour, scale, rotation and position to the
 * node; for particles, scale and colour are kept aside for the particle set. The state bits carry
 * the run: built, running, finished and stopped, and Reset takes an element back to built.
 */
#include "client/graphics/KvEffectElement.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvFlipbook.h"
#include "client/graphics/KvParticleSet.h"
#include "client/graphics/KvLoadItemManager.h"
#include "engine/animation/NiTextureTransformController.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiProperty.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPoint2.h"
#include "engine/system/NiSourceTexture.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned int kPathOffset = 2;
constexpr unsigned int kPathBytes = 256;
// The tracks follow one another from byte 720, each with five keys of 12 bytes, which makes the 60
// bytes of a track.
constexpr unsigned int kTrackOffset = 720;
constexpr unsigned int kTrackBytes = 60;
constexpr unsigned int kKeyCount = 5;

// Angles are in radians. The three helpers place their sine signs in the same sense; changing one
// alone would turn that axis against the others.
NiMatrix3 ElementRx(float fT)
{
    float c = cosf(fT), s = sinf(fT);
    return NiMatrix3(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
}

NiMatrix3 ElementRy(float fT)
{
    float c = cosf(fT), s = sinf(fT);
    return NiMatrix3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
}

NiMatrix3 ElementRz(float fT)
{
    float c = cosf(fT), s = sinf(fT);
    return NiMatrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

NiMatrix3 Diagonal(float fX, float fY, float fZ)
{
    return NiMatrix3(fX, 0.0f, 0.0f, 0.0f, fY, 0.0f, 0.0f, 0.0f, fZ);
}

} // namespace

KvEffectElement::KvEffectElement()
    : m_afPositionOffset{}, m_afScaleOffset{}, m_afRotationOffset{}, m_afColorOffset{}, m_fLastRandom(0.0f),
      m_ucState(0), m_iFrame(0), m_uiStartFrame(0), m_kParticleScale(NiMatrix3::IDENTITY),
      m_kParticleColor(1.0f, 1.0f, 1.0f, 1.0f), m_bAsync(false), m_iPriority(2), m_bActive(true),
      m_pcFileNameBuffer(nullptr)
{
    memset(m_aucBytes, 0, sizeof(m_aucBytes));
    // An element that no file record fills: 60 frames, rotation order 4, unit texture-scroll
    // bases, and keys that leave the node where it is.
    uint32_t uiDuration = 60;
    memcpy(m_aucBytes + 272, &uiDuration, 4);
    m_aucBytes[262] = 4;
    float fOne = 1.0f;
    memcpy(m_aucBytes + 700, &fOne, 4);
    memcpy(m_aucBytes + 704, &fOne, 4);
    // Update multiplies the track colour by this one, so at zero the element is black and fully
    // transparent until another colour is set.
    m_kNode.SetColor(NiColorA(0.0f, 0.0f, 0.0f, 0.0f));
}

KvEffectElement::~KvEffectElement() = default;

// The byte array gives no alignment for a 32-bit access, so the value is copied out. The offset is
// not checked.
uint32_t KvEffectElement::ReadU32(unsigned int uiOffset) const
{
    uint32_t uiValue;
    memcpy(&uiValue, m_aucBytes + uiOffset, 4);
    return uiValue;
}

float KvEffectElement::ReadFloat(unsigned int uiOffset) const
{
    float fValue;
    memcpy(&fValue, m_aucBytes + uiOffset, 4);
    return fValue;
}

// The record is copied, so the file buffer may go afterwards. pcFileNameBuffer is kept as a
// pointer and has to outlive the element.
void KvEffectElement::Setup(const uint8_t* pucBytes, NiNode* pkRootParent, NiNode* pkInnerParent, bool bAsync,
                            int iPriority, const char* pcFileNameBuffer)
{
    memcpy(m_aucBytes, pucBytes, SIZE);
    m_kNode.SetParents(pkRootParent, pkInnerParent);
    m_bAsync = bAsync;
    m_iPriority = iPriority;
    m_pcFileNameBuffer = pcFileNameBuffer;
}

// Only the first match is replaced. The result is put together in a local buffer, because pcOut
// may be the same memory as pcIn; pcOut needs room for 256 bytes. False leaves pcOut as it was.
bool KvEffectElement::ReplaceFirst(const char* pcIn, const char* pcFind, const char* pcWith, char* pcOut)
{
    const char* pcAt = strstr(pcIn, pcFind);
    if (!pcAt) {
        if (pcOut != pcIn)
            memmove(pcOut, pcIn, strlen(pcIn) + 1);
        return true;
    }
    size_t stHead = static_cast<size_t>(pcAt - pcIn);
    size_t stFind = strlen(pcFind);
    size_t stWith = strlen(pcWith);
    size_t stTail = strlen(pcAt + stFind);
    if (stHead + stWith + stTail >= kPathBytes)
        return false;
    char acResult[kPathBytes];
    memcpy(acResult, pcIn, stHead);
    memcpy(acResult + stHead, pcWith, stWith);
    memcpy(acResult + stHead + stWith, pcAt + stFind, stTail + 1);
    strcpy(pcOut, acResult);
    return true;
}

float KvEffectElement::Random()
{
    return static_cast<float>(rand() % 32768) / 32767.0f;
}

// Answers 1 for a resolved path, 0 for an extension it does not know and -1 when a path does not
// fit. On 1, cKind holds the letter that LoadResource compares with the element kind.
int KvEffectElement::ResolvePath(const char* pcElementPath, const char* pcEffectFolder, char* pcOut, char& cKind,
                                 const char* pcFrom)
{
    cKind = 0;
    pcOut[0] = '\0';
    if (strnlen(pcElementPath, kPathBytes) >= kPathBytes)
        return -1;
    char acPath[kPathBytes];
    strcpy(acPath, pcElementPath);
    // The element's file is looked for in the effect's folder: old/a.dds with the folder fx/
    // becomes fx/a.dds. A name above 61 characters keeps its own path.
    if (pcEffectFolder) {
        const char* pcSlash = strrchr(acPath, '/');
        const char* pcBack = strrchr(acPath, '\\');
        const char* pcLast = pcSlash > pcBack ? pcSlash : pcBack;
        const char* pcName = pcLast ? pcLast + 1 : acPath;
        size_t stName = strlen(pcName);
        size_t stFolder = strlen(pcEffectFolder);
        if (stName <= 61) {
            if (stFolder + stName >= kPathBytes)
                return -1;
            char acJoined[kPathBytes];
            memcpy(acJoined, pcEffectFolder, stFolder);
            memcpy(acJoined + stFolder, pcName, stName + 1);
            strcpy(acPath, acJoined);
        }
    }
    if (strstr(acPath, ".x") || strstr(acPath, ".X")) {
        // A model named with .x is loaded as .nif: the last character gives way to nif, so a.x
        // becomes a.nif, two characters longer.
        size_t stLength = strlen(acPath);
        if (stLength - 1 + 3 >= kPathBytes)
            return -1;
        strcpy(acPath + stLength - 1, "nif");
    }
    const char* pcTo = nullptr;
    if (strstr(acPath, ".nif") || strstr(acPath, ".NIF")) {
        cKind = 'm';
        pcTo = "/model/";
    } else if (strstr(acPath, ".dds") || strstr(acPath, ".DDS")) {
        cKind = 't';
        pcTo = "/tex/";
    } else if (strstr(acPath, ".par") || strstr(acPath, ".PAR")) {
        cKind = 'p';
        pcTo = "/par/";
    } else if (strstr(acPath, ".p2a") || strstr(acPath, ".P2A")) {
        cKind = 'a';
        pcTo = "/tex/";
    } else {
        strcpy(pcOut, acPath);
        return 0;
    }
    return ReplaceFirst(acPath, pcFrom, pcTo, pcOut) ? 1 : -1;
}

// Makes the request once: a second call answers false and leaves the first one in place. A path
// that does not fit, a kind that does not match or a refused request clears m_bActive, so that the
// effect's loops pass the element over.
bool KvEffectElement::LoadResource(const char* pcElementPath, const char* pcEffectFolder)
{
    if (m_spHolder)
        return false;
    // The file's 256 path bytes need not end in a NUL; such a path names no file we could
    // read safely.
    if (!pcElementPath || !memchr(pcElementPath, '\0', kPathBytes)) {
        m_bActive = false;
        return false;
    }
    char acResolved[kPathBytes];
    char cKind = 0;
    int iResolved = ResolvePath(pcElementPath, pcEffectFolder, acResolved, cKind);
    if (iResolved == 0)
        return false; // no file kind: the element stays without a resource
    if (iResolved < 0) {
        // A path that does not fit would name another file.
        m_bActive = false;
        return false;
    }
    // The object the path gives must be the one the element kind draws.
    uint8_t ucKind = GetKind();
    bool bMatches = (ucKind == KIND_MODEL && cKind == 'm') || (ucKind == KIND_BILLBOARD && cKind == 't') ||
                    (ucKind == KIND_PARTICLES && cKind == 'p') || (ucKind == KIND_FLIPBOOK && cKind == 'a') ||
                    ucKind > KIND_FLIPBOOK;
    if (!bMatches) {
        m_bActive = false;
        return false;
    }
    if (cKind == 'p') {
        m_pkParticles.reset(new KvParticleSet(acResolved, nullptr));
    } else if (cKind == 'a') {
        m_pkFlipbook.reset(new KvFlipbook(acResolved, nullptr));
        m_pkFlipbook->SetLooping(GetEndMode() == 0);
    }
    // The holder is stored only after the request was accepted, so a set m_spHolder means that
    // there is something to wait for.
    KvModelBasePtr spHolder = new KvModelBase;
    bool bRequested = m_bAsync ? ::LoadResourceAsync(acResolved, spHolder, m_iPriority, KV_COPY_CLONE,
                                                   KV_DESTROY_TIMER, 0)
                               : ::LoadResource(acResolved, spHolder, KV_COPY_CLONE, KV_DESTROY_TIMER, 0);
    if (!bRequested) {
        m_bActive = false;
        return false;
    }
    m_spHolder = spHolder;
    return true;
}

// Being built is not enough for particles and flipbooks: they are asked again on each call, so an
// element can become ready some steps after its node was made. BuildNode therefore has to be
// called until it answers true.
bool KvEffectElement::IsReady() const
{
    if (!m_bActive)
        return false;
    switch (GetKind()) {
    case KIND_MODEL:
    case KIND_BILLBOARD:
        return true;
    case KIND_PARTICLES:
        return m_pkParticles && m_pkParticles->SetUpElements();
    case KIND_FLIPBOOK:
        return m_pkFlipbook && m_pkFlipbook->Build();
    default:
        return false;
    }
}

unsigned int KvEffectElement::GetUpdateCount() const
{
    return GetKind() == KIND_FLIPBOOK && m_pkFlipbook ? m_pkFlipbook->GetLayerCount() : 1u;
}

bool KvEffectElement::BuildNode()
{
    uint8_t ucKind = GetKind();
    if (IsBuilt())
        return IsReady();
    if (!m_spHolder || !m_spHolder->IsLoaded())
        return false;
    bool bUseInner = GetPlacementMode() == 0;
    bool bBuilt = false;
    switch (ucKind) {
    case KIND_MODEL: {
        NiObjectPtr spRoot = GetLoadedSceneRoot(m_spHolder);
        bBuilt = m_kNode.AttachModel(NiDynamicCast<NiAVObject>(spRoot.Get()), GetBlendMode(), true, bUseInner);
        break;
    }
    case KIND_BILLBOARD: {
        NiSourceTexturePtr spTexture = GetLoadedTexture(m_spHolder);
        if (!spTexture)
            break;
        KvQuadArrays kQuad(0.0f, 0.0f, 1.0f, 1.0f);
        bBuilt = m_kNode.BuildQuad(kQuad, spTexture, GetBlendMode(), true, m_pcFileNameBuffer,
                                   m_aucBytes + kPathOffset, "BILLBOARD", bUseInner);
        break;
    }
    case KIND_PARTICLES:
    case KIND_FLIPBOOK: {
        unsigned int uiSize = 0;
        const uint8_t* pucBytes = GetLoadedFileData(m_spHolder, &uiSize);
        if (!pucBytes || !m_kNode.CreateEmptyNode(true, bUseInner))
            break;
        if (ucKind == KIND_PARTICLES)
            bBuilt = m_pkParticles && m_pkParticles->Load(m_kNode.GetNode(), pucBytes, uiSize, m_bAsync, m_iPriority,
                                                         m_pcFileNameBuffer, this);
        else
            bBuilt = m_pkFlipbook && m_pkFlipbook->Load(m_kNode.GetNode(), pucBytes, uiSize, m_bAsync, m_iPriority,
                                                       GetBlendMode());
        break;
    }
    default:
        bBuilt = true;
        break;
    }
    // The built bit is set even after a failure, so the build is not tried again; the cleared
    // m_bActive makes IsReady answer false.
    m_bActive = bBuilt;
    m_ucState |= STATE_BUILT;
    return IsReady();
}

// Draws the offsets for one run: each is base plus random times range, so base 2 and range 3 give
// 2 to 5. Update adds them to the track values in every frame until the next draw.
void KvEffectElement::Randomize()
{
    for (int i = 0; i < 4; ++i)
        m_afColorOffset[i] = Random() * ReadFloat(684 + 4 * i) + ReadFloat(668 + 4 * i);
    for (int i = 0; i < 3; ++i)
        m_afRotationOffset[i] = Random() * ReadFloat(592 + 4 * i) + ReadFloat(396 + 4 * i);
    for (int i = 0; i < 3; ++i)
        m_afPositionOffset[i] = Random() * ReadFloat(472 + 4 * i) + ReadFloat(276 + 4 * i);
    if (GetFlags() & 0x10) {
        // One draw for all three axes; with equal bases and ranges the element keeps its
        // proportions.
        float fShared = Random();
        for (int i = 0; i < 3; ++i)
            m_afScaleOffset[i] = fShared * ReadFloat(508 + 4 * i) + ReadFloat(312 + 4 * i);
    } else {
        for (int i = 0; i < 3; ++i)
            m_afScaleOffset[i] = Random() * ReadFloat(508 + 4 * i) + ReadFloat(312 + 4 * i);
    }
}

// A key is a frame, a value and a random range. The search takes the last key at or before iFrame
// and stops at the first later one, so the keys have to stand in rising order. Before the first
// key and from the fifth on, that key's value holds.
void KvEffectElement::SampleTrackBytes(const uint8_t* pucTrack, int iFrame, float& fValue, float& fRange)
{
    auto Word = [&](unsigned int k, unsigned int uiField) {
        uint32_t uiWord;
        memcpy(&uiWord, pucTrack + 12 * k + 4 * uiField, 4);
        return uiWord;
    };
    auto KeyFrame = [&](unsigned int k) { return static_cast<int32_t>(Word(k, 0)); };
    auto KeyFloat = [&](unsigned int k, unsigned int uiField) {
        uint32_t uiWord = Word(k, uiField);
        float fFloat;
        memcpy(&fFloat, &uiWord, 4);
        return fFloat;
    };
    int iLast = -1;
    for (unsigned int k = 0; k < kKeyCount; ++k) {
        if (KeyFrame(k) > iFrame)
            break;
        iLast = static_cast<int>(k);
    }
    if (iLast < 0) {
        fValue = KeyFloat(0, 1);
        fRange = KeyFloat(0, 2);
    } else if (iLast >= static_cast<int>(kKeyCount) - 1) {
        fValue = KeyFloat(kKeyCount - 1, 1);
        fRange = KeyFloat(kKeyCount - 1, 2);
    } else {
        unsigned int k = static_cast<unsigned int>(iLast);
        // Linear between the two keys: with 2 at frame 10 and 4 at frame 20, frame 15 gives fT 0.5
        // and value 3. The 64-bit difference cannot overflow for keys far apart.
        int64_t llFrom = KeyFrame(k), llTo = KeyFrame(k + 1);
        float fT = llTo == llFrom ? 1.0f
                                  : static_cast<float>(static_cast<int64_t>(iFrame) - llFrom) /
                                        static_cast<float>(llTo - llFrom);
        fValue = KeyFloat(k, 1) * (1.0f - fT) + KeyFloat(k + 1, 1) * fT;
        fRange = KeyFloat(k, 2) * (1.0f - fT) + KeyFloat(k + 1, 2) * fT;
    }
}

// Draws a new random number on every call, so a track with a range jitters from frame to frame.
float KvEffectElement::EvalTrackBytes(const uint8_t* pucTrack, int iFrame)
{
    float fValue, fRange;
    SampleTrackBytes(pucTrack, iFrame, fValue, fRange);
    return fValue + fRange * Random();
}

// iKind says when the range counts. Kinds 1 and 4 draw at frame 0 and give the plain value later,
// 2 draws on every call, 3 reuses the last draw every time, and 5 reuses it at frame 0 only. Other
// kinds never add the range.
float KvEffectElement::EvalTrackBytesTyped(const uint8_t* pucTrack, int iFrame, int iKind, float& fLast)
{
    float fValue, fRange;
    SampleTrackBytes(pucTrack, iFrame, fValue, fRange);
    bool bFirst = iFrame == 0;
    switch (iKind) {
    case 1:
    case 4:
        if (!bFirst)
            return fValue;
        fLast = Random();
        return fValue + fRange * fLast;
    case 2:
        fLast = Random();
        return fValue + fRange * fLast;
    case 3:
        return fValue + fRange * fLast;
    case 5:
        return bFirst ? fValue + fRange * fLast : fValue;
    default:
        return fValue;
    }
}

void KvEffectElement::SampleTrack(int iTrack, int iFrame, float& fValue, float& fRange) const
{
    SampleTrackBytes(m_aucBytes + kTrackOffset + kTrackBytes * static_cast<unsigned int>(iTrack), iFrame, fValue,
                     fRange);
}

float KvEffectElement::EvalTrack(int iTrack, int iFrame)
{
    return EvalTrackBytes(m_aucBytes + kTrackOffset + kTrackBytes * static_cast<unsigned int>(iTrack), iFrame);
}

float KvEffectElement::EvalTrackTyped(int iTrack, int iFrame, int iKind)
{
    return EvalTrackBytesTyped(m_aucBytes + kTrackOffset + kTrackBytes * static_cast<unsigned int>(iTrack), iFrame,
                               iKind, m_fLastRandom);
}

// Flag 0x04 limits the jitter to frame 0 and 0x10 gives the three axes one shared draw; both
// together give 4, 5, 5. Without either flag the kinds stay 0, which Update takes as a free draw
// for each axis and frame.
void KvEffectElement::ScaleJitterKinds(uint8_t ucFlags, int aiKinds[3])
{
    aiKinds[0] = aiKinds[1] = aiKinds[2] = 0;
    if ((ucFlags & 0x04) && (ucFlags & 0x10)) {
        aiKinds[0] = 4, aiKinds[1] = 5, aiKinds[2] = 5;
    } else if (ucFlags & 0x04) {
        aiKinds[0] = aiKinds[1] = aiKinds[2] = 1;
    } else if (ucFlags & 0x10) {
        aiKinds[0] = 2, aiKinds[1] = 3, aiKinds[2] = 3;
    }
}

// Brings a value above 1 back by whole steps: 2.5 becomes 0.5, and 2.0 becomes 1.0, not 0, so full
// colour stays full. Values of 1 or less, negative ones too, pass unchanged.
float KvEffectElement::WrapColor(float fValue)
{
    // Whole steps at once: a huge value would take forever one by one.
    if (fValue > 1.0f) {
        float fSteps = ceilf(fValue - 1.0f);
        fValue -= fSteps;
        while (fValue > 1.0f)
            fValue -= 1.0f;
    }
    return fValue;
}

// Matrix products depend on their order, so the record names one of six. An order above 5 gives no
// rotation.
NiMatrix3 KvEffectElement::RotationForOrder(uint8_t ucOrder, float fX, float fY, float fZ)
{
    NiMatrix3 kX = ElementRx(fX), kY = ElementRy(fY), kZ = ElementRz(fZ);
    switch (ucOrder) {
    case 0:
        return kY * kZ * kX;
    case 1:
        return kZ * kY * kX;
    case 2:
        return kY * kX * kZ;
    case 3:
        return kX * kY * kZ;
    case 4:
        return kZ * kX * kY;
    case 5:
        return kX * kZ * kY;
    default:
        return NiMatrix3::IDENTITY;
    }
}

void EulerToRotationByOrder(NiMatrix3& kOut, float fA, float fB, float fC, uint8_t ucOrder)
{
    // Unlike RotationForOrder, an unknown order leaves kOut as the caller had it.
    if (ucOrder <= 5)
        kOut = KvEffectElement::RotationForOrder(ucOrder, fA, fB, fC);
}

// Looks at the first child only, and at the first controller of each of its properties. A negative
// frequency becomes 0.
void KvEffectElement::SetTextureScroll(NiNode* pkNode, float fFrequency)
{
    NiAVObject* pkFirst = pkNode && pkNode->GetArrayCount() > 0 ? pkNode->GetAt(0) : nullptr;
    if (!pkFirst)
        return;
    const NiList<NiPropertyPtr>& kProperties = pkFirst->GetPropertyList();
    for (NiListPos kPos = kProperties.GetHeadPos(); kPos;) {
        NiProperty* pkProperty = kProperties.GetNext(kPos);
        NiTimeController* pkController = pkProperty ? pkProperty->GetControllers() : nullptr;
        if (NiDynamicCast<NiTextureTransformController>(pkController))
            pkController->SetFrequency(fFrequency > 0.0f ? fFrequency : 0.0f);
    }
}

void KvEffectElement::ApplyQuadColor(NiNode* pkNode, const NiColorA& kColor)
{
    NiAVObject* pkQuad = pkNode ? pkNode->GetObjectByName("pelorinu") : nullptr;
    NiMaterialProperty* pkMaterial =
        pkQuad ? static_cast<NiMaterialProperty*>(pkQuad->GetPropertyOfType(NiProperty::MATERIAL)) : nullptr;
    if (!pkMaterial)
        return;
    pkMaterial->SetDiffuseColor(NiColor(kColor.r, kColor.g, kColor.b));
    pkMaterial->SetAlpha(kColor.a);
    pkMaterial->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->IncRevisionID();
}

void KvEffectElement::ShowNode(bool bShow)
{
    if (NiNode* pkNode = m_kNode.GetNode())
        pkNode->SetAppCulled(!bShow);
}

// Keeps the placement as it is now. Elements with a placement mode other than 0 are placed by this
// copy, so they stay where their run began while the effect moves on.
void KvEffectElement::CaptureTransforms(const NiTransform& kPlacement, const NiTransform& kWorld)
{
    m_kNode.m_kPlacement = kPlacement;
    m_kNode.m_kWorld = kWorld;
}

void KvEffectElement::ApplyElementColor(const NiColorA& kColor)
{
    NiNode* pkNode = m_kNode.GetNode();
    if (!pkNode)
        return;
    uint8_t ucKind = GetKind();
    if (ucKind == KIND_BILLBOARD || ucKind == KIND_FLIPBOOK) {
        ApplyQuadColor(pkNode, kColor);
    } else if (ucKind == KIND_MODEL) {
        KvCharacterBase::SetModelColorTree(pkNode, kColor);
    } else {
        m_kParticleColor = kColor;
    }
}

bool KvEffectElement::Update(float, uint32_t uiFrame, const NiTransform& kPlacement, const NiTransform& kWorld,
                             const NiTransform* pkCameraFrame)
{
    if (!IsBuilt() || (m_ucState & STATE_STOPPED))
        return false;
    NiNode* pkNode = m_kNode.GetNode();
    uint32_t uiDelay = GetDelay();
    uint32_t uiLength = GetDuration();
    uint32_t uiElapsed = uiFrame - m_uiStartFrame;
    uint8_t ucKind = GetKind();
    // The delay is over: with a delay of 10 the run begins at elapsed frame 10. New offsets are
    // drawn and the placement is captured here, so both hold for the whole run.
    if (uiElapsed >= uiDelay && !(m_ucState & STATE_RUNNING)) {
        Randomize();
        ShowNode(true);
        m_ucState |= STATE_RUNNING;
        if (ucKind == KIND_MODEL && pkNode)
            pkNode->StartControllersInTree(0.0f);
        CaptureTransforms(kPlacement, kWorld);
    } else if (uiElapsed > uiDelay + uiLength && !(m_ucState & STATE_FINISHED)) {
        // With delay 10 and duration 60 this is reached at elapsed frame 71. Adding 61 to the
        // start frame brings elapsed back to 10, so a repeat starts at local frame 0 without
        // waiting out the delay again.
        switch (GetEndMode()) {
        case 1:
            if (m_pkParticles)
                m_pkParticles->StopEmitting();
            else
                ShowNode(false);
            // FINISHED just closes this branch. RUNNING stays set, so later calls still update the
            // node while the last particles live on.
            m_ucState |= STATE_FINISHED;
            return true;
        case 0:
            m_uiStartFrame += uiLength + 1;
            ShowNode(true);
            // Clearing RUNNING sends the next call through the start branch, which draws new
            // offsets; end mode 2 keeps the old offsets and placement and goes on at once.
            m_ucState &= ~STATE_RUNNING;
            CaptureTransforms(kPlacement, kWorld);
            if (m_pkParticles)
                m_pkParticles->Restart();
            break;
        case 2:
            m_uiStartFrame += uiLength + 1;
            ShowNode(true);
            if (m_pkParticles)
                m_pkParticles->Restart();
            break;
        default:
            break;
        }
        uiElapsed = uiFrame - m_uiStartFrame;
    }
    if (!(m_ucState & STATE_RUNNING) || !pkNode)
        return false;
    int iFrame = static_cast<int>(uiElapsed - uiDelay);
    m_iFrame = iFrame;
    uint8_t ucFlags = GetFlags();

    // Colour.
    float afColor[4];
    const int aiColorTracks[4] = {TRACK_RED, TRACK_GREEN, TRACK_BLUE, TRACK_ALPHA};
    // With flag 0x01 the track's range counts at frame 0 only, otherwise in every frame. The sum
    // is wrapped before the effect's own colour is multiplied in.
    for (int i = 0; i < 4; ++i) {
        float fTrack = (ucFlags & 0x01) ? EvalTrackTyped(aiColorTracks[i], iFrame, 1)
                                        : EvalTrack(aiColorTracks[i], iFrame);
        afColor[i] = WrapColor(fTrack + m_afColorOffset[i]);
    }
    const NiColorA& kElementColor = m_kNode.GetColor();
    ApplyElementColor(NiColorA(afColor[0] * kElementColor.r, afColor[1] * kElementColor.g,
                               afColor[2] * kElementColor.b, afColor[3] * kElementColor.a));

    // Position, in engine axes (the file's second and third axes swapped).
    float afPosition[3];
    for (int i = 0; i < 3; ++i) {
        if (ucFlags & 0x02)
            afPosition[i] = iFrame == 0 ? m_afPositionOffset[i]
                                        : EvalTrackTyped(TRACK_POS_X + i, iFrame, 1) + m_afPositionOffset[i];
        else
            afPosition[i] = EvalTrack(TRACK_POS_X + i, iFrame);
    }
    NiPoint3 kPosition(afPosition[0] + m_afPositionOffset[0], afPosition[2] + m_afPositionOffset[2],
                       afPosition[1] + m_afPositionOffset[1]);

    // Scale.
    int aiScaleKinds[3];
    ScaleJitterKinds(ucFlags, aiScaleKinds);
    float afScale[3];
    // X has to come first: kinds 3 and 5 on Y and Z reuse the random number that X has just drawn
    // into m_fLastRandom.
    for (int i = 0; i < 3; ++i) {
        afScale[i] = aiScaleKinds[i] ? EvalTrackTyped(TRACK_SCALE_X + i, iFrame, aiScaleKinds[i])
                                     : EvalTrack(TRACK_SCALE_X + i, iFrame);
        afScale[i] += m_afScaleOffset[i];
    }
    NiMatrix3 kScale = Diagonal(afScale[0], afScale[2], afScale[1]);
    // The particle set gets the scale by itself, so the node must not apply it as well.
    if (ucKind == KIND_PARTICLES) {
        m_kParticleScale = kScale;
        kScale = NiMatrix3::IDENTITY;
    }

    // Rotation.
    float afAngles[3];
    for (int i = 0; i < 3; ++i) {
        afAngles[i] = ((ucFlags & 0x08) ? EvalTrackTyped(TRACK_ROT_X + i, iFrame, 1)
                                        : EvalTrack(TRACK_ROT_X + i, iFrame)) +
                      m_afRotationOffset[i];
    }
    NiMatrix3 kRotation = RotationForOrder(GetRotationOrder(), afAngles[0], afAngles[2], afAngles[1]);

    // Facing the camera.
    bool bFaces = ucKind == KIND_BILLBOARD || ucKind == KIND_FLIPBOOK || (ucKind == KIND_MODEL && GetFacingMode() == 0);
    if (pkCameraFrame && bFaces) {
        NiMatrix3 kOwnerRotation;
        NiPoint3 kOwnerTranslation;
        if (GetPlacementMode() == 0 && m_kNode.m_pkParentB) {
            kOwnerRotation = m_kNode.m_pkParentB->GetWorldRotate();
            kOwnerTranslation = m_kNode.m_pkParentB->GetWorldTranslate();
        } else {
            kOwnerRotation = m_kNode.m_kPlacement.m_Rotate;
            kOwnerTranslation = m_kNode.m_kPlacement.m_Translate;
        }
        // The owner's rotation is applied again later, by the parent node or in the final
        // transform. Its inverse cancels that, so the element ends up turned as the camera frame
        // and its own rotation say.
        kRotation = kOwnerRotation.Inverse() * pkCameraFrame->m_Rotate * kRotation;
        if (ucFlags & 0x20) {
            // Moves the element along the line from the camera to its owner, in the owner's axes:
            // a positive distance takes it away from the camera, a negative one nearer. With the
            // camera exactly at the owner there is no direction and no move.
            NiPoint3 kDirection = NiPoint3::MultiplyTransposed(
                kOwnerRotation, kOwnerTranslation - pkCameraFrame->m_Translate);
            if (kDirection.Normalize() > 0.0f)
                kPosition += kDirection * ReadFloat(716);
        }
    }

    // Final transform.
    if (GetPlacementMode() == 0) {
        // The scale goes into the rotation matrix, because it can differ by axis and a transform
        // has just one scale factor.
        pkNode->SetRotate(kRotation * kScale);
        pkNode->SetTranslate(kPosition);
    } else {
        const NiTransform& kA = m_kNode.m_kPlacement;
        pkNode->SetRotate(kA.m_Rotate * kRotation * kScale * Diagonal(kA.m_fScale, kA.m_fScale, kA.m_fScale));
        pkNode->SetTranslate(kA.m_Translate + kA.m_Rotate * kPosition);
    }

    // Texture scroll of model elements.
    if (ucKind == KIND_MODEL && (ucFlags & 0x40))
        SetTextureScroll(pkNode, static_cast<float>(uiFrame) * ReadFloat(708) + ReadFloat(700));
    pkNode->RefreshPropertyState();
    pkNode->UpdateModelBound();
    return true;
}

// Leaves only the built bit, which also lifts a halt. Start frame 0 fits the effect clock, which
// begins at 0 again, and the node stays hidden until its delay is over.
void KvEffectElement::Reset()
{
    if (!IsBuilt())
        return;
    m_ucState = STATE_BUILT;
    m_uiStartFrame = 0;
    ShowNode(false);
    if (m_pkFlipbook)
        m_pkFlipbook->Restart();
    if (m_pkParticles)
        m_pkParticles->Start();
}

// The stopped bit keeps Update from doing anything until Reset clears it.
void KvEffectElement::Halt()
{
    if (!IsBuilt())
        return;
    m_ucState |= STATE_STOPPED;
    ShowNode(false);
    if (m_pkFlipbook)
        m_pkFlipbook->Stop();
    if (m_pkParticles)
        m_pkParticles->StopEmitting();
}
