/*
 * Plays one effect file from the request to the end callback. Open requests the file, and
 * LoadStep, called again until it answers true, parses it once and then builds the nodes of the
 * active elements. Play and Restart reset the elements and set the start state; the next Update
 * latches its time as frame 0, counts frames from there and passes the frame number to the
 * elements. The particle sets and flipbooks are updated after the clock, from the values the
 * elements have just worked out. Play and Restart refuse while the effect is playing.
 */
#include "client/graphics/KvEffect.h"

#include "client/graphics/KvFlipbook.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvParticleSet.h"
#include "engine/scene/NiCamera.h"

#include <cmath>
#include <cstring>

NI_DEFINE_CLASS(KvEffect, KvEffectBase)

KvEffect::KvEffect()
    : m_pkElements(nullptr), m_stFirstElement(HEADER_SIZE), m_fStartTime(0.0f), m_ucState(STATE_STOPPED),
      m_uiFirstWord(0), m_uiCount(0), m_uiLength(0), m_uiEndMode(0), m_uiLastWord(0), m_pkRootParent(nullptr),
      m_pkInnerParent(nullptr), m_bParsed(false), m_bAsync(false), m_iPriority(2), m_pfnEndCallback(nullptr),
      m_pvEndUserData(nullptr), m_bCallbackArmed(false)
{
    m_uiFlags |= FLAG_ALWAYS_UPDATE;
}

KvEffect::~KvEffect()
{
    delete[] m_pkElements;
    m_pkElements = nullptr;
    // The loops here are guarded by the count alone, so it has to drop to zero together with the
    // array.
    m_uiCount = 0;
    m_spFileHolder = nullptr;
}

// m_acFullPath has to be filled before this call. A request replaces the holder, and clearing
// m_bParsed makes LoadStep read the new file's bytes.
bool KvEffect::Open(NiNode* pkRootParent, NiNode* pkInnerParent, bool bAsync, int iPriority)
{
    if (!pkInnerParent)
        return false;
    m_pkRootParent = pkRootParent;
    m_pkInnerParent = pkInnerParent;
    m_spFileHolder = new KvModelBase;
    if (bAsync)
        LoadResourceAsync(m_acFullPath, m_spFileHolder, iPriority, KV_COPY_CLONE, KV_DESTROY_TIMER, 0);
    else
        LoadResource(m_acFullPath, m_spFileHolder, KV_COPY_CLONE, KV_DESTROY_TIMER, 0);
    m_bAsync = bAsync;
    m_iPriority = iPriority;
    m_bParsed = false;
    return true;
}

// The count is multiplied in 64 bits, since a large one would wrap in 32 bits and pass the size
// check. The members change only after both checks, so a refused file leaves the earlier elements
// in place.
bool KvEffect::ParseEffectFile(const uint8_t* pucBytes, size_t stSize)
{
    if (!pucBytes || stSize < HEADER_SIZE || pucBytes[0] != TAG)
        return false;
    uint32_t auiWords[5];
    memcpy(auiWords, pucBytes, sizeof(auiWords));
    // Every counted element must lie inside the file.
    if (static_cast<uint64_t>(stSize) <
        HEADER_SIZE + static_cast<uint64_t>(KvEffectElement::SIZE) * static_cast<uint64_t>(auiWords[1]))
        return false;
    m_uiFirstWord = auiWords[0];
    m_uiCount = auiWords[1];
    m_uiLength = auiWords[2];
    m_uiEndMode = auiWords[3];
    m_uiLastWord = auiWords[4];
    delete[] m_pkElements;
    m_pkElements = m_uiCount ? new KvEffectElement[m_uiCount] : nullptr;
    m_stFirstElement = HEADER_SIZE;
    return true;
}

bool KvEffect::ParseFileBytes(const uint8_t* pucBytes, size_t stSize)
{
    if (!ParseEffectFile(pucBytes, stSize))
        return false;
    // The file holds every counted element (checked above), so each read stays inside it.
    size_t stRead = m_stFirstElement;
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (pucBytes[stRead] == KvEffectElement::TAG) {
            ParseElement(m_pkElements[i], m_pkRootParent, m_pkInnerParent, pucBytes + stRead, m_bAsync, m_iPriority,
                         m_acFolder, m_acName);
            stRead += KvEffectElement::SIZE;
        }
    }
    m_bParsed = true;
    return true;
}

bool KvEffect::ParseElement(KvEffectElement& kElement, NiNode* pkRootParent, NiNode* pkInnerParent,
                            const uint8_t* pucBytes, bool bAsync, int iPriority, const char* pcFolder,
                            const char* pcFileNameBuffer)
{
    if (pucBytes[0] != KvEffectElement::TAG)
        return false;
    kElement.Setup(pucBytes, pkRootParent, pkInnerParent, bAsync, iPriority, pcFileNameBuffer);
    return kElement.LoadResource(reinterpret_cast<const char*>(kElement.GetBytes() + 2), pcFolder);
}

bool KvEffect::LoadStep()
{
    if (!m_spFileHolder)
        return false;
    if (!m_bParsed) {
        if (!m_spFileHolder->IsLoaded())
            return false;
        unsigned int uiSize = 0;
        const uint8_t* pucBytes = GetLoadedFileData(m_spFileHolder, &uiSize);
        if (!ParseFileBytes(pucBytes, uiSize))
            return false;
    }
    bool bReady = true;
    // Every active element gets its build step even after one was not ready, so that they load
    // side by side. An element whose build fails turns inactive: it holds the effect back for this
    // step and is passed over in the next.
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (m_pkElements[i].IsActive() && !m_pkElements[i].BuildNode())
            bReady = false;
    }
    return bReady;
}

void KvEffect::UpdateNodes(float fTime)
{
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        NiNode* pkNode = m_pkElements[i].GetEffectNode().GetNode();
        if (m_pkElements[i].IsActive() && pkNode)
            pkNode->Update(fTime, true);
    }
}

void KvEffect::MergeBound(NiBoundSphere& kBound)
{
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        NiNode* pkNode = m_pkElements[i].GetEffectNode().GetNode();
        if (!m_pkElements[i].IsActive() || !pkNode)
            continue;
        for (unsigned int c = 0; c < pkNode->GetArrayCount(); ++c) {
            if (NiAVObject* pkChild = pkNode->GetAt(c))
                kBound.Merge(pkChild->GetWorldBound());
        }
    }
}

void KvEffect::ResetElements()
{
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (m_pkElements[i].IsActive())
            m_pkElements[i].Reset();
    }
}

// The callback is armed for the natural end in end mode 0; Stop and Restart disarm it, so it is
// not called for an effect that was cut short. A second Play before the next Update is accepted
// and replaces the callback.
bool KvEffect::Play(KvEffectCallback pfnCallback, void* pvUserData)
{
    if (m_ucState == STATE_PLAYING)
        return false;
    m_ucState = STATE_START;
    ResetElements();
    m_pfnEndCallback = pfnCallback;
    m_pvEndUserData = pvUserData;
    m_bCallbackArmed = true;
    return true;
}

bool KvEffect::Restart()
{
    if (m_ucState == STATE_PLAYING)
        return false;
    m_ucState = STATE_START;
    ResetElements();
    m_bCallbackArmed = false;
    return true;
}

void KvEffect::FinishParticleSets()
{
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (KvParticleSet* pkSet = m_pkElements[i].GetParticleSet())
            pkSet->Finish();
    }
}

bool KvEffect::Stop()
{
    m_ucState = STATE_STOPPED;
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (m_pkElements[i].IsActive() && m_pkElements[i].IsBuilt())
            m_pkElements[i].Halt();
    }
    FinishParticleSets();
    m_bCallbackArmed = false;
    return true;
}

bool KvEffect::SetElementColor(const NiColorA& kColor)
{
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (!m_pkElements[i].IsActive())
            continue;
        m_pkElements[i].SetColor(kColor);
        if (KvParticleSet* pkSet = m_pkElements[i].GetParticleSet())
            pkSet->SetColor(kColor);
    }
    return true;
}

void KvEffect::Update(float fTime, const NiTransform& kPlacement, const NiTransform& kWorld, NiCamera* pkCamera)
{
    NiTransform kCameraFrame;
    if (pkCamera) {
        const NiMatrix3& kRotate = pkCamera->GetRotate();
        // The camera's columns move round in a cycle (2, 0, 1), which is an even permutation, so
        // the frame stays a rotation and does not mirror the elements.
        kCameraFrame.m_Rotate.SetCol(0, kRotate.GetCol(2));
        kCameraFrame.m_Rotate.SetCol(1, kRotate.GetCol(0));
        kCameraFrame.m_Rotate.SetCol(2, kRotate.GetCol(1));
        kCameraFrame.m_Translate = pkCamera->GetTranslate();
        kCameraFrame.m_fScale = 1.0f;
    }
    if (m_ucState != STATE_STOPPED)
        RunClock(fTime, kPlacement, kWorld, pkCamera ? &kCameraFrame : nullptr);
    UpdateParticles(fTime, kPlacement, pkCamera ? &kCameraFrame : nullptr);
}

void KvEffect::RunClock(float fTime, const NiTransform& kPlacement, const NiTransform& kWorld,
                        const NiTransform* pkCameraFrame)
{
    if (m_ucState == STATE_START) {
        m_fStartTime = fTime;
        m_ucState = STATE_PLAYING;
    }
    if (fTime < m_fStartTime) {
        m_fStartTime = fTime;
        Restart();
    }
    // Frames are counted from the start time, not added up, so a slow update skips frames instead
    // of slowing the effect: 0.5 s gives frame 15 and 0.55 s gives 16.
    uint32_t uiFrame = static_cast<uint32_t>(truncf((fTime - m_fStartTime) * 30.0f));
    if (uiFrame >= HOUR_OF_FRAMES) {
        // 108000 frames are one hour at 30 per second. The state has to leave STATE_PLAYING first,
        // because Restart refuses in that state.
        m_ucState = STATE_WRAPPED;
        Restart();
    } else {
        for (uint32_t i = 0; i < m_uiCount; ++i) {
            if (!m_pkElements[i].IsActive())
                continue;
            // A flipbook takes one update per layer in the same frame, other kinds take one.
            for (unsigned int uiCall = m_pkElements[i].GetUpdateCount(); uiCall > 0; --uiCall)
                m_pkElements[i].Update(fTime, uiFrame, kPlacement, kWorld, pkCameraFrame);
        }
    }
    // The frame equal to the length still plays: with length 60 the end comes at frame 61. End
    // mode 0 halts the elements, 1 starts over and 2 runs on until the hour is full.
    if (m_uiEndMode != 2 && uiFrame > m_uiLength) {
        if (m_uiEndMode == 0) {
            m_ucState = STATE_STOPPED;
            for (uint32_t i = 0; i < m_uiCount; ++i) {
                if (m_pkElements[i].IsActive())
                    m_pkElements[i].Halt();
            }
            FinishParticleSets();
            if (m_bCallbackArmed && m_pfnEndCallback)
                m_pfnEndCallback(m_pvEndUserData);
            m_bCallbackArmed = false;
        } else if (m_uiEndMode == 1) {
            // The next RunClock takes a fresh start time, so the loop begins at frame 0 again.
            m_ucState = STATE_START;
            ResetElements();
        }
    }
}

void KvEffect::UpdateParticles(float fTime, const NiTransform& kPlacement, const NiTransform* pkCameraFrame)
{
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        KvEffectElement& kElement = m_pkElements[i];
        if (!kElement.IsActive())
            continue;
        if (KvParticleSet* pkSet = kElement.GetParticleSet())
            pkSet->Update(fTime, kPlacement, kElement.GetParticleScale(), kElement.GetParticleColor(), pkCameraFrame,
                          kElement.GetDelay());
        KvFlipbook* pkFlipbook = kElement.GetFlipbook();
        // An element still waiting out its delay is not yet running, so its flipbook does not
        // advance.
        if (pkFlipbook && (kElement.GetState() & KvEffectElement::STATE_RUNNING))
            pkFlipbook->Animate(fTime, static_cast<uint32_t>(kElement.GetLocalFrame()), nullptr);
    }
}
