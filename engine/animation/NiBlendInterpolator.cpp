/*
 * Keeps child interpolators in numbered slots and turns their weights, priorities and ease
 * spinners into normalised weights for the value blends to mix by. Changes to the items mark those
 * weights stale, and ComputeNormalizedWeights rebuilds them. Only the two highest priorities get a
 * share, and the largest spinner at the top priority decides the split. A lone item is also
 * tracked by index and pointer, so code that changes the slots has to keep count, index and
 * pointer in step. Loading and copying rebuild this state, and nesting is checked so that a blend
 * does not end up inside itself.
 */
#include "engine/animation/NiBlendInterpolator.h"

#include "engine/animation/NiInterpolatorNesting.h"
#include "engine/animation/NiTransformInterpolator.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBlendInterpolator, NiInterpolator)

uint8_t NiBlendInterpolator::ms_ucArrayGrowBy = 2;

namespace {

// From this version on, flags, counts and priorities come ahead of the items; older records have
// them after the items.
constexpr unsigned int BLEND_CURRENT_FORM_FROM = 0x0A010070;
// Before this version, counts and indices took 16 bits and priorities 32.
constexpr unsigned int BLEND_BYTE_FIELDS_FROM = 0x0A01006E;
// Among the older records, those from this version on also carry the single item's link and update
// time.
constexpr unsigned int BLEND_SINGLE_LINK_FROM = 0x0A01006C;
// Link, weight, normalised weight, priority byte, ease spinner.
constexpr unsigned int BLEND_ITEM_RECORD_LEAST = 17;

int8_t ReadOldPriority(NiObjectStream& kStream)
{
    int32_t iPriority = 0;
    kStream.Read(iPriority);
    // The low byte of INT32_MIN is 0, which would turn the lowest priority into a middling one, so
    // it is mapped to the lowest int8_t by hand. Other values keep their low byte: -1 stays -1.
    if (iPriority == INT32_MIN)
        return -128;
    return static_cast<int8_t>(static_cast<uint8_t>(iPriority & 0xFF));
}

} // namespace

// Asked before an item is stored. The candidate is walked as if it already hung one level below
// this blend, hence the starting depth of 1.
bool NiBlendInterpolator::CanHold(NiInterpolator* pkInterpolator) const
{
    if (pkInterpolator == this)
        return false;
    unsigned int uiVisits = 0;
    return NiInterpolatorNestingWithinBounds(pkInterpolator, this, 1, uiVisits);
}

// The same walk from the blend itself, for when the items are already in place after a load.
bool NiBlendInterpolator::NestingWithinBounds() const
{
    unsigned int uiVisits = 0;
    return NiInterpolatorNestingWithinBounds(this, this, 0, uiVisits);
}

void NiBlendInterpolator::BlendItem::SetInterpolator(NiInterpolator* pkInterpolator)
{
    m_spInterp = pkInterpolator;
    // Compares the exact class, so an interpolator of a derived class with its own class info does
    // not count as plain. The flag is cached here, which is why slots should be filled through
    // this method and not by assigning m_spInterp.
    m_bPlainTransform = pkInterpolator && pkInterpolator->GetClassInfo() == &NiTransformInterpolator::ms_kClassInfo;
}

void NiBlendInterpolator::BlendItem::ClearValues()
{
    SetInterpolator(nullptr);
    m_fWeight = 0.0f;
    m_fNormWeight = 0.0f;
    m_cPriority = 0;
    m_fEaseSpinner = 0.0f;
    // -FLT_MAX means never updated; zero would be an ordinary time.
    m_fUpdateTime = -FLT_MAX;
    m_spFeed = nullptr;
}

NiBlendInterpolator::NiBlendInterpolator() : NiBlendInterpolator(false, 0.0f, 0)
{
}

// Priorities start at the lowest int8_t, so any higher one replaces them. The weight sums start at
// -FLT_MAX, the mark by which ComputeNormalizedWeights knows it has to gather them.
NiBlendInterpolator::NiBlendInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize)
    : m_uFlags(bManagerControlled ? MANAGER_CONTROLLED_MASK : 0), m_ucArraySize(ucArraySize), m_ucInterpCount(0),
      m_ucSingleIdx(INVALID_INDEX), m_cTopPriority(-128), m_cSecondPriority(-128), m_pkItems(nullptr),
      m_pkSingleInterp(nullptr), m_fWeightThreshold(fWeightThreshold), m_fSingleUpdateTime(-FLT_MAX),
      m_fTopWeightSum(-FLT_MAX), m_fSecondWeightSum(-FLT_MAX), m_fTopEaseSpinner(-FLT_MAX)
{
    m_pkItems = AllocateItems(m_ucArraySize);
}

NiBlendInterpolator::~NiBlendInterpolator()
{
    ReleaseItems();
}

// Small arrays use the slots inside the object and save a heap allocation. Since the same slots
// are handed out each time, earlier items have to be released first, as LoadBinary and CopyMembers
// do.
NiBlendInterpolator::BlendItem* NiBlendInterpolator::AllocateItems(uint8_t ucCount)
{
    if (!ucCount)
        return nullptr;
    if (ucCount <= OWN_ITEM_COUNT)
        return m_akOwnItems;
    return new BlendItem[ucCount];
}

// The built-in slots are not heap memory and must never reach delete[]. Clearing them drops their
// references and leaves them empty for the next use.
void NiBlendInterpolator::FreeItems(BlendItem* pkItems)
{
    if (pkItems != m_akOwnItems) {
        delete[] pkItems;
        return;
    }
    for (BlendItem& kItem : m_akOwnItems)
        kItem.ClearValues();
}

// Returns the blend to having no slots and no single item. Flags, priorities and the threshold are
// left alone.
void NiBlendInterpolator::ReleaseItems()
{
    FreeItems(m_pkItems);
    m_pkItems = nullptr;
    m_ucArraySize = 0;
    m_ucInterpCount = 0;
    m_ucSingleIdx = INVALID_INDEX;
    m_pkSingleInterp = nullptr;
}

// Finds the two highest distinct priorities in one pass over the occupied slots. Priorities 5, 5
// and 3 give top 5 and second 3, because a repeat of the top is not taken as second. With one
// distinct priority the second stays at -128.
void NiBlendInterpolator::ComputePriorities()
{
    m_cTopPriority = -128;
    m_cSecondPriority = -128;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        if (!m_pkItems[uc].m_spInterp)
            continue;
        int8_t cPriority = m_pkItems[uc].m_cPriority;
        if (cPriority > m_cSecondPriority) {
            if (cPriority > m_cTopPriority) {
                m_cSecondPriority = m_cTopPriority;
                m_cTopPriority = cPriority;
            } else if (cPriority < m_cTopPriority) {
                m_cSecondPriority = cPriority;
            }
        }
    }
}

// Puts the item into the first free slot and returns its index, which stays valid until the item
// is removed, since slots are never compacted. Returns INVALID_INDEX, with the blend unchanged,
// for a null, unsupported or too deeply nested interpolator, or when the array cannot grow.
uint8_t NiBlendInterpolator::AddItem(NiInterpolator* pkInterpolator, float fWeight, int8_t cPriority,
                                     float fEaseSpinner)
{
    if (!pkInterpolator || !AcceptsInterpolator(pkInterpolator) || !CanHold(pkInterpolator))
        return INVALID_INDEX;
    uint8_t ucIndex = 0;
    while (ucIndex < m_ucArraySize && m_pkItems[ucIndex].m_spInterp)
        ++ucIndex;
    // After a successful growth ucIndex still equals the old size, which is now the first new
    // slot.
    if (ucIndex == m_ucArraySize && !GrowItemArray())
        return INVALID_INDEX;
    BlendItem& kItem = m_pkItems[ucIndex];
    kItem.SetInterpolator(pkInterpolator);
    kItem.m_fWeight = fWeight;
    kItem.m_cPriority = cPriority;
    kItem.m_fEaseSpinner = fEaseSpinner;
    // Adding can only raise the two priorities, so no scan is needed. From top 5 and second 3,
    // adding 4 gives 5 and 4, while adding 7 gives 7 and 5.
    if (cPriority > m_cSecondPriority) {
        if (cPriority > m_cTopPriority) {
            m_cSecondPriority = m_cTopPriority;
            m_cTopPriority = cPriority;
        } else if (cPriority != m_cTopPriority) {
            m_cSecondPriority = cPriority;
        }
    }
    ++m_ucInterpCount;
    if (m_ucInterpCount == 1) {
        m_ucSingleIdx = ucIndex;
        m_pkSingleInterp = pkInterpolator;
    } else {
        // From the second item on there is no single item, and a leftover index or pointer would
        // send the single-item paths to one of several.
        m_ucSingleIdx = INVALID_INDEX;
        m_pkSingleInterp = nullptr;
        m_fSingleUpdateTime = -FLT_MAX;
    }
    InvalidateWeights();
    return ucIndex;
}

// Empties the slot and returns the interpolator, or null for a bad index or an empty slot. The
// other items keep their indices.
NiInterpolatorPtr NiBlendInterpolator::RemoveItem(uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize || !m_pkItems[ucIndex].m_spInterp)
        return nullptr;
    // Holds a reference before ClearValues drops the slot's own, which might be the last one.
    NiInterpolatorPtr spRemoved = m_pkItems[ucIndex].m_spInterp;
    int8_t cPriority = m_pkItems[ucIndex].m_cPriority;
    m_pkItems[ucIndex].ClearValues();
    // An item below both tracked priorities cannot change them, so the scan is skipped.
    if (cPriority == m_cTopPriority || cPriority == m_cSecondPriority)
        ComputePriorities();
    --m_ucInterpCount;
    if (m_ucInterpCount == 1) {
        uint8_t ucSingle = INVALID_INDEX;
        if (m_ucArraySize == 2) {
            ucSingle = ucIndex == 0 ? 1 : 0;
        } else {
            for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
                if (m_pkItems[uc].m_spInterp)
                    ucSingle = uc;
            }
        }
        m_ucSingleIdx = ucSingle;
        m_pkSingleInterp = ucSingle != INVALID_INDEX ? m_pkItems[ucSingle].m_spInterp.Get() : nullptr;
        // The survivor becomes the single item, whose update time is kept in the blend, so its
        // slot's time is carried over.
        m_fSingleUpdateTime = ucSingle != INVALID_INDEX ? m_pkItems[ucSingle].UpdateTime() : -FLT_MAX;
    } else if (m_ucInterpCount == 0) {
        m_ucSingleIdx = INVALID_INDEX;
        m_pkSingleInterp = nullptr;
        m_fSingleUpdateTime = -FLT_MAX;
    }
    InvalidateWeights();
    return spRemoved;
}

bool NiBlendInterpolator::GrowItemArray()
{
    // The sum is computed as int, so it does not wrap: growing by 2, a size of 253 becomes 255 and
    // 254 is refused. A growth step of zero turns growth off.
    if (ms_ucArrayGrowBy == 0 || m_ucArraySize + ms_ucArrayGrowBy > 255)
        return false;
    uint8_t ucNewSize = static_cast<uint8_t>(m_ucArraySize + ms_ucArrayGrowBy);
    if (ucNewSize <= OWN_ITEM_COUNT && (!m_pkItems || m_pkItems == m_akOwnItems)) {
        // The blend's own slots past the old size are empty.
        m_pkItems = m_akOwnItems;
        m_ucArraySize = ucNewSize;
        return true;
    }
    BlendItem* pkNew = new BlendItem[ucNewSize];
    // Items move to the same indices, so indices held by callers and m_ucSingleIdx stay right.
    // m_pkSingleInterp also stays right, as it points to the interpolator and not to the slot.
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc)
        pkNew[uc] = std::move(m_pkItems[uc]);
    FreeItems(m_pkItems);
    m_pkItems = pkNew;
    m_ucArraySize = ucNewSize;
    return true;
}

void NiBlendInterpolator::SetPriority(int8_t cPriority, uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize || m_pkItems[ucIndex].m_cPriority == cPriority)
        return;
    m_pkItems[ucIndex].m_cPriority = cPriority;
    if (cPriority > m_cTopPriority) {
        m_cSecondPriority = m_cTopPriority;
        m_cTopPriority = cPriority;
    } else {
        ComputePriorities();
    }
    InvalidateWeights();
}

void NiBlendInterpolator::SetOnlyUseHighestWeight(bool bValue)
{
    SetFlagBits(bValue, ONLY_USE_HIGHEST_WEIGHT_MASK);
    InvalidateWeights();
}

NiInterpolator* NiBlendInterpolator::GetInterpolator(uint8_t ucIndex) const
{
    return ucIndex < m_ucArraySize ? m_pkItems[ucIndex].m_spInterp.Get() : nullptr;
}

// Attaches a feed to an occupied slot, or detaches it when pkFeed is null. GetWeight and
// GetEaseSpinner then answer from the feed.
void NiBlendInterpolator::SetItemFeed(NiBlendItemFeed* pkFeed, uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize || !m_pkItems[ucIndex].m_spInterp)
        return;
    if (!pkFeed) {
        DropFeed(ucIndex);
        return;
    }
    m_pkItems[ucIndex].m_spFeed = pkFeed;
    InvalidateWeights();
}

float NiBlendInterpolator::GetWeight(uint8_t ucIndex) const
{
    if (ucIndex >= m_ucArraySize)
        return 0.0f;
    const BlendItem& kItem = m_pkItems[ucIndex];
    // While the item is the only one, its stored weight answers even if it has a feed.
    // GetEaseSpinner follows the same rule.
    bool bFed = kItem.m_spFeed && !(m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx);
    return bFed ? kItem.m_spFeed->GetWeight() : kItem.m_fWeight;
}

float NiBlendInterpolator::GetNormalizedWeight(uint8_t ucIndex) const
{
    return ucIndex < m_ucArraySize ? m_pkItems[ucIndex].m_fNormWeight : 0.0f;
}

int8_t NiBlendInterpolator::GetPriority(uint8_t ucIndex) const
{
    return ucIndex < m_ucArraySize ? m_pkItems[ucIndex].m_cPriority : 0;
}

float NiBlendInterpolator::GetEaseSpinner(uint8_t ucIndex) const
{
    if (ucIndex >= m_ucArraySize)
        return 0.0f;
    const BlendItem& kItem = m_pkItems[ucIndex];
    bool bFed = kItem.m_spFeed && !(m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx);
    return bFed ? kItem.m_spFeed->GetEaseSpinner() : kItem.m_fEaseSpinner;
}

// The lone item's time is held by the blend and not by its slot, so reading the slot directly
// could give an old time.
float NiBlendInterpolator::GetTime(uint8_t ucIndex) const
{
    if (ucIndex >= m_ucArraySize)
        return -FLT_MAX;
    return m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx ? SingleUpdateTime() : m_pkItems[ucIndex].UpdateTime();
}

// Uses the normalised weights as last computed and does not refresh them. On a tie the lower slot
// wins, and INVALID_INDEX comes back when no weight is above zero.
uint8_t NiBlendInterpolator::GetTopWeightIndex() const
{
    if (m_ucInterpCount == 1)
        return m_ucSingleIdx;
    uint8_t ucTop = INVALID_INDEX;
    float fTop = 0.0f;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        if (m_pkItems[uc].m_fNormWeight > fTop) {
            fTop = m_pkItems[uc].m_fNormWeight;
            ucTop = uc;
        }
    }
    return ucTop;
}

// One item gets the full weight, two have a closed form, and other counts take the general path
// below. It reads the weight and spinner stored in the slots, not those of a feed.
void NiBlendInterpolator::ComputeNormalizedWeights()
{
    SetFlagBits(false, WEIGHTS_DIRTY_MASK);
    if (m_ucInterpCount == 1) {
        if (m_ucSingleIdx < m_ucArraySize)
            m_pkItems[m_ucSingleIdx].m_fNormWeight = 1.0f;
        return;
    }
    if (m_ucInterpCount == 2) {
        NormalizeWeightsForTwo();
        return;
    }
    // The sums are gathered only when marked missing and are otherwise reused.
    if (m_fTopWeightSum == -FLT_MAX) {
        m_fTopWeightSum = 0.0f;
        m_fSecondWeightSum = 0.0f;
        m_fTopEaseSpinner = 0.0f;
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            BlendItem& kItem = m_pkItems[uc];
            if (!kItem.m_spInterp)
                continue;
            float fWeight = kItem.m_fWeight * kItem.m_fEaseSpinner;
            if (kItem.m_cPriority == m_cTopPriority) {
                m_fTopWeightSum += fWeight;
                if (kItem.m_fEaseSpinner > m_fTopEaseSpinner)
                    m_fTopEaseSpinner = kItem.m_fEaseSpinner;
            } else if (kItem.m_cPriority == m_cSecondPriority) {
                m_fSecondWeightSum += fWeight;
            }
        }
    }
    // The top priority gets the share fEase and the second the rest. Take a top item of weight 1
    // and spinner 0.5 over two second items of weight 1 and spinner 1: the sums are 0.5 and 2, the
    // total is 2 * 0.5 + 0.5 * 0.5 = 1.25, and the weights come out as 0.2, 0.4 and 0.4.
    float fEase = m_fTopEaseSpinner;
    float fTotal = m_fSecondWeightSum * (1.0f - fEase) + m_fTopWeightSum * fEase;
    // With nothing to share out, all weights become zero instead of dividing by zero.
    float fOneOverTotal = fTotal > 0.0f ? 1.0f / fTotal : 0.0f;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        if (!kItem.m_spInterp)
            continue;
        if (kItem.m_cPriority == m_cTopPriority)
            kItem.m_fNormWeight = kItem.m_fEaseSpinner * kItem.m_fWeight * fEase * fOneOverTotal;
        else if (kItem.m_cPriority == m_cSecondPriority)
            kItem.m_fNormWeight = kItem.m_fEaseSpinner * kItem.m_fWeight * fOneOverTotal * (1.0f - fEase);
        else
            kItem.m_fNormWeight = 0.0f;
    }
    // Weights below the threshold are dropped and the rest scaled back to a sum of one. With a
    // threshold of 0.1, the weights 0.5, 0.45 and 0.05 become about 0.526, 0.474 and 0.
    if (m_fWeightThreshold > 0.0f) {
        float fSum = 0.0f;
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            BlendItem& kItem = m_pkItems[uc];
            if (!kItem.m_spInterp || kItem.m_fNormWeight == 0.0f)
                continue;
            if (kItem.m_fNormWeight < m_fWeightThreshold)
                kItem.m_fNormWeight = 0.0f;
            fSum += kItem.m_fNormWeight;
        }
        if (fSum != 1.0f) {
            float fScale = fSum != 0.0f ? 1.0f / fSum : 0.0f;
            for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
                if (m_pkItems[uc].m_fNormWeight != 0.0f)
                    m_pkItems[uc].m_fNormWeight *= fScale;
            }
        }
    }
    // Each weight is compared before it is cleared, so a single pass is enough; on a tie the lower
    // slot stays the best.
    if (GetOnlyUseHighestWeight()) {
        float fBest = -1.0f;
        uint8_t ucBest = INVALID_INDEX;
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            if (m_pkItems[uc].m_fNormWeight > fBest) {
                fBest = m_pkItems[uc].m_fNormWeight;
                ucBest = uc;
            }
            m_pkItems[uc].m_fNormWeight = 0.0f;
        }
        if (ucBest != INVALID_INDEX)
            m_pkItems[ucBest].m_fNormWeight = 1.0f;
    }
}

// The same split as the general path, worked out directly for two items and without the cached
// sums. pkA is the item in the lower slot.
void NiBlendInterpolator::NormalizeWeightsForTwo()
{
    BlendItem* pkA = nullptr;
    BlendItem* pkB = nullptr;
    for (uint8_t uc = 0; uc < m_ucArraySize && !pkB; ++uc) {
        if (!m_pkItems[uc].m_spInterp)
            continue;
        (pkA ? pkB : pkA) = &m_pkItems[uc];
    }
    if (!pkA || !pkB)
        return;
    float fWA = pkA->m_fWeight * pkA->m_fEaseSpinner;
    float fWB = pkB->m_fWeight * pkB->m_fEaseSpinner;
    float fEA = pkA->m_fEaseSpinner;
    float fEB = pkB->m_fEaseSpinner;
    // Leaving here when both products are zero keeps the divisions below from having nothing to
    // divide by.
    if (fWA == 0.0f && fWB == 0.0f) {
        pkA->m_fNormWeight = 0.0f;
        pkB->m_fNormWeight = 0.0f;
        return;
    }
    if (pkA->m_cPriority > pkB->m_cPriority) {
        // A fully eased-in higher item takes everything, even with a weight of zero; the formula
        // below would then divide by zero.
        if (fEA == 1.0f) {
            pkA->m_fNormWeight = 1.0f;
            pkB->m_fNormWeight = 0.0f;
            return;
        }
        // With both weights 1, fEA 0.5 and fEB 1, the products are 0.5 and 1, r is 1 / (0.25 +
        // 0.5), and the shares are one third and two thirds.
        float r = 1.0f / (fWA * fEA + (1.0f - fEA) * fWB);
        pkA->m_fNormWeight = r * fEA * fWA;
        pkB->m_fNormWeight = r * (1.0f - fEA) * fWB;
    } else if (pkB->m_cPriority > pkA->m_cPriority) {
        if (fEB == 1.0f) {
            pkA->m_fNormWeight = 0.0f;
            pkB->m_fNormWeight = 1.0f;
            return;
        }
        float r = 1.0f / (fWA * (1.0f - fEB) + fWB * fEB);
        pkA->m_fNormWeight = r * (1.0f - fEB) * fWA;
        pkB->m_fNormWeight = r * fWB * fEB;
    } else {
        float r = 1.0f / (fWA + fWB);
        pkA->m_fNormWeight = fWA * r;
        pkB->m_fNormWeight = fWB * r;
    }
    if (GetOnlyUseHighestWeight()) {
        bool bA = pkA->m_fNormWeight >= pkB->m_fNormWeight;
        pkA->m_fNormWeight = bA ? 1.0f : 0.0f;
        pkB->m_fNormWeight = bA ? 0.0f : 1.0f;
        return;
    }
    // If one item falls below the threshold, the other takes the full weight. If both do, both
    // stay at zero.
    if (m_fWeightThreshold > 0.0f) {
        bool bZeroA = pkA->m_fNormWeight < m_fWeightThreshold;
        bool bZeroB = pkB->m_fNormWeight < m_fWeightThreshold;
        if (bZeroA)
            pkA->m_fNormWeight = 0.0f;
        if (bZeroB)
            pkB->m_fNormWeight = 0.0f;
        if (bZeroA && !bZeroB)
            pkB->m_fNormWeight = 1.0f;
        else if (bZeroB && !bZeroA)
            pkA->m_fNormWeight = 1.0f;
    }
}

void NiBlendInterpolator::Collapse()
{
    if (m_ucInterpCount == 1) {
        if (m_pkSingleInterp)
            m_pkSingleInterp->Collapse();
        return;
    }
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        if (m_pkItems[uc].m_spInterp)
            m_pkItems[uc].m_spInterp->Collapse();
    }
}

void NiBlendInterpolator::AddRangeBoundaryKeys(float fStart, float fEnd)
{
    if (m_ucInterpCount == 1) {
        if (m_pkSingleInterp)
            m_pkSingleInterp->AddRangeBoundaryKeys(fStart, fEnd);
        return;
    }
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        if (m_pkItems[uc].m_spInterp)
            m_pkItems[uc].m_spInterp->AddRangeBoundaryKeys(fStart, fEnd);
    }
}

// The stored count has to match the occupied slots, and the single index has to name the one
// occupied slot, or be INVALID_INDEX when the count is not one.
bool NiBlendInterpolator::CheckLoadedItems() const
{
    unsigned int uiOccupied = 0;
    uint8_t ucLast = INVALID_INDEX;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        if (m_pkItems[uc].m_spInterp) {
            ++uiOccupied;
            ucLast = uc;
        }
    }
    if (uiOccupied != m_ucInterpCount)
        return false;
    return m_ucInterpCount == 1 ? m_ucSingleIdx == ucLast : m_ucSingleIdx == INVALID_INDEX;
}

// Reads either layout into an emptied blend. Stored counts, indices and links are not taken on
// trust: the items are checked against them, and a record that disagrees or nests too deeply fails
// the stream and leaves no items.
void NiBlendInterpolator::LoadBinary(NiObjectStream& kStream)
{
    NiInterpolator::LoadBinary(kStream);
    ReleaseItems();
    unsigned int uiVersion = kStream.GetFileVersion();
    bool bBytes = uiVersion >= BLEND_BYTE_FIELDS_FROM;
    auto readItems = [&]() {
        // The slot count comes from the file, so it is checked against the bytes left before slots
        // are allocated. With 100 bytes left, at most 5 items of 17 bytes fit.
        if (m_ucArraySize > kStream.GetRecordBytesLeft() / BLEND_ITEM_RECORD_LEAST) {
            kStream.SetFailed();
            m_ucArraySize = 0;
            return;
        }
        m_pkItems = AllocateItems(m_ucArraySize);
        for (uint8_t uc = 0; uc < m_ucArraySize && !kStream.HasFailed(); ++uc) {
            BlendItem& kItem = m_pkItems[uc];
            kItem.SetInterpolator(kStream.ReadObjectReferenceAs<NiInterpolator>());
            kStream.Read(kItem.m_fWeight);
            kStream.Read(kItem.m_fNormWeight);
            if (bBytes)
                kStream.Read(kItem.m_cPriority);
            else
                kItem.m_cPriority = ReadOldPriority(kStream);
            kStream.Read(kItem.m_fEaseSpinner);
        }
    };
    auto readByte = [&](uint8_t& ucValue) {
        if (bBytes) {
            kStream.Read(ucValue);
        } else {
            uint16_t usValue = 0;
            kStream.Read(usValue);
            ucValue = static_cast<uint8_t>(usValue & 0xFF);
        }
    };

    if (uiVersion >= BLEND_CURRENT_FORM_FROM) {
        kStream.Read(m_uFlags);
        // The dirty bit is saved along with the other flags but describes the blend that was
        // saved; it is set again at the end.
        SetFlagBits(false, WEIGHTS_DIRTY_MASK);
        kStream.Read(m_ucArraySize);
        kStream.Read(m_fWeightThreshold);
        // A manager-controlled record ends here, as SaveBinary writes no items for it. The slots
        // are allocated empty, and the count and single item keep the cleared state from
        // ReleaseItems.
        if (GetManagerControlled()) {
            m_pkItems = AllocateItems(m_ucArraySize);
            InvalidateWeights();
            return;
        }
        kStream.Read(m_ucInterpCount);
        kStream.Read(m_ucSingleIdx);
        kStream.Read(m_cTopPriority);
        kStream.Read(m_cSecondPriority);
        kStream.Read(m_fSingleUpdateTime);
        kStream.Read(m_fTopWeightSum);
        kStream.Read(m_fSecondWeightSum);
        kStream.Read(m_fTopEaseSpinner);
        readItems();
        // The single item's link is read only to stay in step with the stream; the pointer is
        // taken from the slots further down.
        kStream.ReadObjectReferenceAs<NiInterpolator>();
    } else {
        readByte(m_ucArraySize);
        if (!bBytes) {
            uint16_t usDiscarded = 0;
            kStream.Read(usDiscarded);
        }
        readItems();
        bool bFlag = false;
        kStream.Read(bFlag);
        SetManagerControlled(bFlag);
        kStream.Read(m_fWeightThreshold);
        kStream.Read(bFlag);
        SetFlagBits(bFlag, ONLY_USE_HIGHEST_WEIGHT_MASK);
        readByte(m_ucInterpCount);
        readByte(m_ucSingleIdx);
        if (uiVersion >= BLEND_SINGLE_LINK_FROM) {
            kStream.ReadObjectReferenceAs<NiInterpolator>();
            kStream.Read(m_fSingleUpdateTime);
        }
        if (bBytes) {
            kStream.Read(m_cTopPriority);
            kStream.Read(m_cSecondPriority);
        } else {
            m_cTopPriority = ReadOldPriority(kStream);
            m_cSecondPriority = ReadOldPriority(kStream);
        }
        InvalidateWeights();
        SetFlagBits(false, WEIGHTS_DIRTY_MASK);
    }
    // A count or single index that disagrees with the items would send the single-item
    // paths to the wrong slot.
    if (!kStream.HasFailed() && !CheckLoadedItems()) {
        kStream.SetFailed();
        m_ucInterpCount = 0;
        m_ucSingleIdx = INVALID_INDEX;
    }
    // The blend that closes a loop is the last of it to load: its items go, so the loop
    // never holds itself (not even when the load fails later). A record that failed part way
    // keeps nothing either.
    if (kStream.HasFailed() || !NestingWithinBounds()) {
        ReleaseItems();
        kStream.SetFailed();
    }
    // Taken from the slot and not from the stored link, so pointer and index cannot disagree.
    // After a failure the count is zero and this gives null.
    m_pkSingleInterp =
        m_ucInterpCount == 1 && m_ucSingleIdx < m_ucArraySize ? m_pkItems[m_ucSingleIdx].m_spInterp.Get() : nullptr;
    SetFlagBits(true, WEIGHTS_DIRTY_MASK);
}

void NiBlendInterpolator::AfterLink(NiObjectStream& kStream)
{
    NiInterpolator::AfterLink(kStream);
    // Only now are the items' own items all there.
    if (!NestingWithinBounds()) {
        ReleaseItems();
        kStream.SetFailed();
    }
}

bool NiBlendInterpolator::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiInterpolator::RegisterForSave(kStream))
        return false;
    // Has to follow the same condition as SaveBinary: a managed blend writes no links, so its
    // items are not drawn into the file on its account.
    if (!GetManagerControlled()) {
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            if (m_pkItems[uc].m_spInterp)
                m_pkItems[uc].m_spInterp->RegisterForSave(kStream);
        }
    }
    return true;
}

// Writes the current layout, so the order has to match the first branch of LoadBinary. Empty slots
// are written too, which keeps the item indices the same after loading.
void NiBlendInterpolator::SaveBinary(NiObjectStream& kStream)
{
    NiInterpolator::SaveBinary(kStream);
    kStream.Write(m_uFlags);
    kStream.Write(m_ucArraySize);
    kStream.Write(m_fWeightThreshold);
    if (GetManagerControlled())
        return;
    kStream.Write(m_ucInterpCount);
    kStream.Write(m_ucSingleIdx);
    kStream.Write(m_cTopPriority);
    kStream.Write(m_cSecondPriority);
    kStream.Write(SingleUpdateTime());
    kStream.Write(m_fTopWeightSum);
    kStream.Write(m_fSecondWeightSum);
    kStream.Write(m_fTopEaseSpinner);
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        const BlendItem& kItem = m_pkItems[uc];
        kStream.WriteLinkId(kItem.m_spInterp);
        // Goes through the getter so that a fed item is saved with its feed's present weight; the
        // feed itself is not in the record.
        kStream.Write(GetWeight(uc));
        kStream.Write(kItem.m_fNormWeight);
        kStream.Write(kItem.m_cPriority);
        kStream.Write(GetEaseSpinner(uc));
    }
    kStream.WriteLinkId(m_pkSingleInterp);
}

// Compares the items by content, slot by slot, so the same items in a different order are not
// equal. Weights and spinners are compared as the getters report them, feeds included.
bool NiBlendInterpolator::IsEqual(const NiObject* pkOther) const
{
    if (!NiInterpolator::IsEqual(pkOther))
        return false;
    const NiBlendInterpolator* pkBlend = static_cast<const NiBlendInterpolator*>(pkOther);
    if (pkBlend->m_ucArraySize != m_ucArraySize)
        return false;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        const BlendItem& kA = m_pkItems[uc];
        const BlendItem& kB = pkBlend->m_pkItems[uc];
        // Both slots have to be empty or both filled, which also means the content comparison
        // below never receives a null.
        if (!kA.m_spInterp != !kB.m_spInterp)
            return false;
        if (kA.m_spInterp && !kA.m_spInterp->IsEqual(kB.m_spInterp))
            return false;
        if (GetWeight(uc) != pkBlend->GetWeight(uc) || kA.m_fNormWeight != kB.m_fNormWeight ||
            kA.m_cPriority != kB.m_cPriority || GetEaseSpinner(uc) != pkBlend->GetEaseSpinner(uc))
            return false;
    }
    if (pkBlend->m_uFlags != m_uFlags || pkBlend->m_fWeightThreshold != m_fWeightThreshold ||
        pkBlend->m_ucInterpCount != m_ucInterpCount || pkBlend->m_ucSingleIdx != m_ucSingleIdx)
        return false;
    if (!m_pkSingleInterp != !pkBlend->m_pkSingleInterp)
        return false;
    if (m_pkSingleInterp && !m_pkSingleInterp->IsEqual(pkBlend->m_pkSingleInterp))
        return false;
    return pkBlend->SingleUpdateTime() == SingleUpdateTime() && pkBlend->m_cTopPriority == m_cTopPriority &&
           pkBlend->m_cSecondPriority == m_cSecondPriority;
}

void NiBlendInterpolator::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiInterpolator::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBlendInterpolator"));
    kStrings.Append(NiMakeFieldStringU8("m_ucArraySize", m_ucArraySize));
    kStrings.Append(NiMakeFieldStringU8("ms_ucArrayGrowBy", ms_ucArrayGrowBy));
    kStrings.Append(NiMakeFieldStringBool("ManagerControlled", GetManagerControlled()));
    kStrings.Append(NiMakeFieldStringFloat("m_fWeightThreshold", m_fWeightThreshold));
    kStrings.Append(NiMakeFieldStringBool("m_bOnlyUseHighestWeight", GetOnlyUseHighestWeight()));
    kStrings.Append(NiMakeFieldStringU8("m_ucInterpCount", m_ucInterpCount));
    kStrings.Append(NiMakeFieldStringU8("m_ucSingleIdx", m_ucSingleIdx));
}

// Gives the copy its own slots and copies of the items. A managed blend copies only its settings
// and leaves the slots empty, just as it is saved.
void NiBlendInterpolator::CopyMembers(NiBlendInterpolator* pkDest, NiCopyContext& kContext)
{
    NiInterpolator::CopyMembers(pkDest, kContext);
    // The destination's old items have to go before AllocateItems, which may hand back the same
    // built-in slots.
    pkDest->ReleaseItems();
    pkDest->m_uFlags = m_uFlags;
    pkDest->m_ucArraySize = m_ucArraySize;
    pkDest->m_fWeightThreshold = m_fWeightThreshold;
    pkDest->m_pkItems = pkDest->AllocateItems(m_ucArraySize);
    pkDest->InvalidateWeights();
    if (GetManagerControlled())
        return;
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        const BlendItem& kFrom = m_pkItems[uc];
        BlendItem& kTo = pkDest->m_pkItems[uc];
        if (kFrom.m_spInterp)
            kTo.SetInterpolator(static_cast<NiInterpolator*>(kFrom.m_spInterp->CreateCopy(kContext)));
        // A feed stays with the original's sequence: the copy holds its last values.
        kTo.m_fWeight = GetWeight(uc);
        kTo.m_fNormWeight = kFrom.m_fNormWeight;
        kTo.m_cPriority = kFrom.m_cPriority;
        kTo.m_fEaseSpinner = GetEaseSpinner(uc);
        kTo.m_fUpdateTime = kFrom.UpdateTime();
    }
    pkDest->m_ucInterpCount = m_ucInterpCount;
    pkDest->m_ucSingleIdx = m_ucSingleIdx;
    pkDest->m_fSingleUpdateTime = SingleUpdateTime();
    pkDest->m_cTopPriority = m_cTopPriority;
    pkDest->m_cSecondPriority = m_cSecondPriority;
    // Points to the copy's own item; taking over m_pkSingleInterp would tie the copy to the
    // original's interpolator.
    pkDest->m_pkSingleInterp = m_ucInterpCount == 1 && m_ucSingleIdx < m_ucArraySize
                                   ? pkDest->m_pkItems[m_ucSingleIdx].m_spInterp.Get()
                                   : nullptr;
}

void NiBlendInterpolator::FixupCopy(NiCopyContext& kContext)
{
    NiInterpolator::FixupCopy(kContext);
    // The single item is reached through its slot, so handling m_pkSingleInterp as well would fix
    // it up twice.
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        if (m_pkItems[uc].m_spInterp)
            m_pkItems[uc].m_spInterp->FixupCopy(kContext);
    }
}
