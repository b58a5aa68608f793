/*
 * Runs a set of particle elements from a 1584-byte header that says how many there are, when they
 * burst out and how the set ends. ParseHeader copies the header and makes the elements,
 * LoadElements and SetUpElements ready their resources, and Start arms the clock. The first Update
 * after that fixes time zero; each Update of a set that is not idle then starts a burst if one is
 * due, moves the live elements and ends or loops the set. Bursts, delay and end are all counted in
 * frames of a thirtieth of a second.
 */
#include "client/graphics/KvParticleSet.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvEffectElement.h"
#include "client/graphics/KvFlipbook.h"

#include <cmath>
#include <cstring>

void ApplyModelColor(const NiColorA& kColor, NiObject* pkObject)
{
    if (pkObject)
        KvCharacterBase::SetModelColorTree(pkObject, kColor);
}

KvParticleSet::KvParticleSet()
    : m_aucHeader{}, m_pkElements(nullptr), m_uiElementCount(0), m_uiActive(0), m_uiBursts(0), m_fStartTime(0.0f),
      m_ucState(STATE_IDLE), m_bEmitting(0), m_bUseDelay(0), m_bOwnColour(0), m_bEnabled(1),
      m_fFrameTime(1.0f / 30.0f), m_pkOwner(nullptr), m_acDirectory{}, m_acFileName{}, m_acFullPath{}
{
}

KvParticleSet::KvParticleSet(const char* pcPath, const char* pcDirectoryOverride) : KvParticleSet()
{
    KvFlipbook::SplitPath(pcPath, pcDirectoryOverride, m_acDirectory, m_acFileName, m_acFullPath);
}

KvParticleSet::~KvParticleSet()
{
    DestroyElements();
}

uint32_t KvParticleSet::HeaderU32(unsigned int uiOffset) const
{
    uint32_t uiValue;
    memcpy(&uiValue, m_aucHeader + uiOffset, 4);
    return uiValue;
}

bool KvParticleSet::ParseHeader(const uint8_t* pucBytes, size_t stSize)
{
    if (!pucBytes || stSize < HEADER_SIZE || pucBytes[0] != TAG)
        return false;
    uint32_t uiCount;
    memcpy(&uiCount, pucBytes + 4, 4);
    if (uiCount > MAX_ELEMENTS)
        return false;
    // Allocated before the old elements go: if new throws, the set still has its former header,
    // elements and count.
    KvParticleElement* pkElements = uiCount ? new KvParticleElement[uiCount] : nullptr;
    DestroyElements();
    memcpy(m_aucHeader, pucBytes, HEADER_SIZE);
    m_pkElements = pkElements;
    m_uiElementCount = uiCount;
    m_uiActive = 0;
    return true;
}

bool KvParticleSet::Load(NiNode* pkOwner, const uint8_t* pucBytes, size_t stSize, bool bAsync, int iPriority,
                         const void* pvValue, const KvEffectElement* pkOwningElement)
{
    if (!pkOwner || !ParseHeader(pucBytes, stSize))
        return false;
    return LoadElements(pkOwner, bAsync, iPriority, m_acDirectory[0] ? m_acDirectory : nullptr, pkOwningElement,
                        pvValue);
}

bool KvParticleSet::LoadElements(NiNode* pkOwner, bool bAsync, int iPriority, const char* pcPathOverride,
                                 const KvEffectElement* pkOwningElement, const void* pvValue)
{
    m_pkOwner = pkOwner;
    // An owning element's blend mode replaces byte 3 of the set's own header copy. This has to
    // come before the loop, which hands that header to each element's Load. The flag makes Update
    // use the caller's rotation and colour instead of identity and white.
    if (pkOwningElement) {
        m_aucHeader[3] = pkOwningElement->GetBlendMode();
        m_bOwnColour = 1;
    }
    const char* pcName = reinterpret_cast<const char*>(m_aucHeader + KvParticleElement::NAME_OFFSET);
    for (uint32_t i = 0; i < m_uiElementCount; ++i) {
        KvParticleElement& kElement = m_pkElements[i];
        kElement.SetOwner(pkOwner);
        if (!kElement.Load(m_aucHeader, pcName, bAsync ? 1 : 0, iPriority, pcPathOverride, pvValue))
            kElement.Release();
    }
    return true;
}

bool KvParticleSet::SetUpElements()
{
    // There is no early exit, so an element that is not ready does not keep later ones from their
    // SetUp in this call.
    bool bReady = true;
    for (uint32_t i = 0; i < m_uiElementCount; ++i) {
        if (m_pkElements[i].IsValid() && !m_pkElements[i].SetUp())
            bReady = false;
    }
    return bReady;
}

void KvParticleSet::DestroyElements()
{
    for (uint32_t i = m_uiElementCount; i > 0; --i) {
        if (m_pkElements[i - 1].IsValid())
            m_pkElements[i - 1].Release();
    }
    delete[] m_pkElements;
    m_pkElements = nullptr;
    m_uiElementCount = 0;
    m_uiActive = 0;
}

bool KvParticleSet::Start()
{
    // The old state must be read before it is overwritten. A set already running has its clock,
    // burst count and delay rewound, but its live elements play on and stay counted in m_uiActive.
    uint8_t ucWas = m_ucState;
    m_bEmitting = 1;
    m_bUseDelay = 1;
    m_ucState = STATE_START;
    m_fStartTime = 0.0f;
    m_uiBursts = 0;
    if (ucWas == STATE_RUNNING)
        return false;
    m_uiActive = 0;
    for (uint32_t i = 0; i < m_uiElementCount; ++i)
        m_pkElements[i].Start();
    return true;
}

bool KvParticleSet::Finish()
{
    m_ucState = STATE_IDLE;
    m_bEmitting = 0;
    m_bUseDelay = 0;
    for (uint32_t i = 0; i < m_uiElementCount; ++i)
        m_pkElements[i].Finish();
    return true;
}

bool KvParticleSet::Restart()
{
    // A running set is refused, which is why Update moves to STATE_STOPPING before it loops. The
    // delay is switched off here, so it holds back just the first cycle after Start.
    if (m_ucState == STATE_RUNNING)
        return false;
    m_ucState = STATE_START;
    m_fStartTime = 0.0f;
    m_uiBursts = 0;
    m_bEmitting = 1;
    m_bUseDelay = 0;
    return true;
}

bool KvParticleSet::SetColor(const NiColorA& kColor)
{
    for (uint32_t i = 0; i < m_uiElementCount; ++i)
        m_pkElements[i].SetColor(kColor);
    return true;
}

void KvParticleSet::Update(float fNow, const NiTransform& kCaller, const NiMatrix3& kCallerRotation,
                           const NiColorA& kCallerColor, const NiTransform* pkParent, uint32_t uiDelay)
{
    if (m_ucState == STATE_IDLE)
        return;
    if (m_ucState == STATE_START) {
        m_fStartTime = fNow;
        m_ucState = STATE_RUNNING;
    }
    float fFrames = (fNow - m_fStartTime) * 30.0f;
    // Negative time counts as frame 0, and the cap keeps the cast in range. At 1.5 seconds the
    // frame is 45; with a delay of 50 llSince is -5, so it has to be signed to hold the burst
    // back.
    int64_t llFrame = fFrames > 0.0f ? (fFrames < 4.0e9f ? static_cast<int64_t>(fFrames) : 4000000000) : 0;
    int64_t llDelay = m_bUseDelay ? uiDelay : 0;
    int64_t llSince = llFrame - llDelay;
    uint32_t uiBurstSize = HeaderU32(8);
    uint64_t ullPeriod = HeaderU32(12);
    uint64_t ullInterval = HeaderU32(20);

    // Burst n is due at frame n times the interval while the period lasts: interval 10 and period
    // 30 give bursts at frames 0, 10 and 20, none at 30. One call starts at most one burst, so
    // after a long gap the missed ones follow one per call. A burst counts even if no element was
    // free.
    if (llSince >= 0 && m_bEmitting == 1 && m_bEnabled == 1 &&
        static_cast<uint64_t>(llSince) >= ullInterval * m_uiBursts && static_cast<uint64_t>(llSince) < ullPeriod) {
        uint32_t uiBudget = uiBurstSize;
        for (uint32_t i = 0; i < m_uiElementCount && m_uiActive < m_uiElementCount && uiBudget > 0; ++i) {
            KvParticleElement& kElement = m_pkElements[i];
            if (!kElement.IsValid() || kElement.IsActive())
                continue;
            kElement.Start();
            kElement.SetActive(true);
            kElement.SetEmissionIndex(static_cast<uint8_t>(i));
            ++m_uiActive;
            --uiBudget;
        }
        ++m_uiBursts;
    }

    NiMatrix3 kRotation = m_bOwnColour ? kCallerRotation : NiMatrix3::IDENTITY;
    NiColorA kColor = m_bOwnColour ? kCallerColor : NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    const NiMatrix3* pkParentRotation = pkParent ? &pkParent->m_Rotate : nullptr;
    bool bFlipbooks = m_aucHeader[1320] == KvParticleElement::KIND_FLIPBOOK;
    for (uint32_t i = 0; i < m_uiElementCount; ++i) {
        KvParticleElement& kElement = m_pkElements[i];
        if (!kElement.IsActive())
            continue;
        unsigned int uiCalls = bFlipbooks && kElement.GetFlipbook() ? kElement.GetFlipbook()->GetLayerCount() : 1;
        for (unsigned int uiCall = 0; uiCall < (uiCalls ? uiCalls : 1); ++uiCall) {
            // An element whose update ends it (its lifetime, or the arc model's end) is counted out once.
            if (!kElement.Update(m_aucHeader, fNow, kCaller, kRotation, kColor, pkParentRotation) ||
                !kElement.IsActive()) {
                kElement.SetActive(false);
                if (m_uiActive > 0)
                    --m_uiActive;
                break;
            }
        }
    }

    // Past the period, end mode 1 waits for the last live element and then finishes, while mode 0
    // starts the next cycle at once and leaves live elements playing. The Finish below serves a
    // set whose emission is off and whose last element is gone, whatever its mode.
    if (m_bEmitting || m_uiActive > 0) {
        if (llSince >= 0 && static_cast<uint64_t>(llSince) > ullPeriod) {
            if (m_aucHeader[2] == 1) {
                if (m_uiActive == 0)
                    Finish();
            } else if (m_aucHeader[2] == 0) {
                m_ucState = STATE_STOPPING;
                Restart();
            }
        }
    } else {
        Finish();
    }

    if (bFlipbooks) {
        for (uint32_t i = 0; i < m_uiElementCount; ++i) {
            KvParticleElement& kElement = m_pkElements[i];
            if (kElement.IsActive() && (kElement.GetFlags() & KvParticleElement::FLAG_RUNNING) &&
                kElement.GetFlipbook())
                kElement.GetFlipbook()->Animate(fNow, kElement.GetFrame(), nullptr);
        }
    }
}
