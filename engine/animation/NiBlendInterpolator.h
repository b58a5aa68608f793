#pragma once
// The base of the blend interpolators: a small array of items (an interpolator with its
// weight, priority and ease spinner) turned into normalised weights. Only the two highest
// priority levels take part; the top level wins as its ease spinner rises; weights below the
// threshold are dropped; optionally only the heaviest item counts. With one item the single
// interpolator is evaluated directly; the value-type subclasses mix two or more.
//
// A manager-controlled blend evaluates each item at the item's own update time (the single
// item at m_fSingleUpdateTime), which its owner writes before updating it. An item with a feed
// (a playing sequence's) takes its time from the feed instead, and, while it is not the single
// item, its weight and ease spinner too; a setter called for an item drops its feed.

#include "engine/animation/NiBlendItemFeed.h"
#include "engine/animation/NiInterpolator.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiBlendInterpolator);

class NiBlendInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS(NiBlendInterpolator);

public:
    static constexpr uint8_t INVALID_INDEX = 255;
    static constexpr uint8_t MANAGER_CONTROLLED_MASK = 0x01;
    static constexpr uint8_t ONLY_USE_HIGHEST_WEIGHT_MASK = 0x02;
    // WeightsDirty: the normalised weights are recomputed at the next multi-item update.
    static constexpr uint8_t WEIGHTS_DIRTY_MASK = 0x04;

    class BlendItem : public NiMemObject
    {
    public:
        void ClearValues();
        // Sets m_spInterp and notes whether it is exactly a key-based transform interpolator,
        // which the transform blend then updates without the virtual call.
        void SetInterpolator(NiInterpolator* pkInterpolator);
        NiInterpolatorPtr m_spInterp;
        float m_fWeight = 0.0f;
        float m_fNormWeight = 0.0f;
        int8_t m_cPriority = 0;
        // Written by SetInterpolator only.
        bool m_bPlainTransform = false;
        float m_fEaseSpinner = 0.0f;
        float m_fUpdateTime = -FLT_MAX;
        NiBlendItemFeedPtr m_spFeed;
        // The item's time: its feed's when it has one.
        float UpdateTime() const { return m_spFeed ? m_spFeed->GetTime() : m_fUpdateTime; }
    };

    ~NiBlendInterpolator() override;

    // The first empty slot (the array grows when full); INVALID_INDEX when there is none, or
    // when the interpolator is this blend, holds it through other blends, or nests too deep.
    virtual uint8_t AddItem(NiInterpolator* pkInterpolator, float fWeight, int8_t cPriority, float fEaseSpinner);
    virtual NiInterpolatorPtr RemoveItem(uint8_t ucIndex);
    virtual bool AcceptsInterpolator(NiInterpolator* pkInterpolator) = 0;
    virtual bool GrowItemArray();

    void SetPriority(int8_t cPriority, uint8_t ucIndex);
    void SetWeight(float fWeight, uint8_t ucIndex);
    void SetEaseSpinner(float fEaseSpinner, uint8_t ucIndex);
    void SetTime(float fTime, uint8_t ucIndex);
    // SetWeight, SetEaseSpinner and SetTime of one item in one step.
    void SetWeightEaseTime(float fWeight, float fEaseSpinner, float fTime, uint8_t ucIndex);
    // The item's weight, ease spinner and time come from the feed from now on (null: its own).
    void SetItemFeed(NiBlendItemFeed* pkFeed, uint8_t ucIndex);
    // Runs before every update of two or more items: inline, the weights are rarely dirty.
    void NormalizeWeights();
    void NormalizeWeightsForTwo();
    uint8_t GetTopWeightIndex() const;

    uint8_t GetArraySize() const { return m_ucArraySize; }
    uint8_t GetInterpCount() const { return m_ucInterpCount; }
    uint8_t GetSingleIdx() const { return m_ucSingleIdx; }
    NiInterpolator* GetSingleInterpolator() const { return m_pkSingleInterp; }
    int8_t GetHighPriority() const { return m_cTopPriority; }
    int8_t GetNextHighPriority() const { return m_cSecondPriority; }
    NiInterpolator* GetInterpolator(uint8_t ucIndex) const;
    float GetWeight(uint8_t ucIndex) const;
    float GetNormalizedWeight(uint8_t ucIndex) const;
    int8_t GetPriority(uint8_t ucIndex) const;
    float GetEaseSpinner(uint8_t ucIndex) const;
    float GetTime(uint8_t ucIndex) const;
    float GetWeightThreshold() const { return m_fWeightThreshold; }
    void SetWeightThreshold(float fThreshold) { m_fWeightThreshold = fThreshold; }

    bool GetManagerControlled() const { return GetFlagBits(MANAGER_CONTROLLED_MASK); }
    void SetManagerControlled(bool bValue) { SetFlagBits(bValue, MANAGER_CONTROLLED_MASK); }
    bool GetOnlyUseHighestWeight() const { return GetFlagBits(ONLY_USE_HIGHEST_WEIGHT_MASK); }
    void SetOnlyUseHighestWeight(bool bValue);
    bool GetComputeNormalizedWeights() const { return GetFlagBits(WEIGHTS_DIRTY_MASK); }
    bool GetFlagBits(uint8_t ucMask) const { return (m_uFlags & ucMask) != 0; }
    void SetFlagBits(bool bValue, uint8_t ucMask)
    {
        m_uFlags = static_cast<uint8_t>(bValue ? (m_uFlags | ucMask) : (m_uFlags & ~ucMask));
    }

    // Prefetch hints for loops over many blends: the item array, then the items' interpolators
    // (their first two lines).
    void PrefetchItems() const { NiPrefetch(m_pkItems); }
    // A blend's own lines (its own item slots among them), from its address alone; null is passed over.
    static void PrefetchOwnLines(const NiBlendInterpolator* pkBlend)
    {
        if (!pkBlend)
            return;
        const char* pcBlend = reinterpret_cast<const char*>(pkBlend);
        NiPrefetch(pcBlend);
        NiPrefetch(pcBlend + 64);
        NiPrefetch(pcBlend + sizeof(NiBlendInterpolator) - 1);
    }
    void PrefetchInterpolators() const
    {
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            const char* pcInterp = reinterpret_cast<const char*>(m_pkItems[uc].m_spInterp.Get());
            if (pcInterp) {
                NiPrefetch(pcInterp);
                NiPrefetch(pcInterp + 64);
            }
        }
    }

    static uint8_t GetArrayGrowBy() { return ms_ucArrayGrowBy; }
    static void SetArrayGrowBy(uint8_t ucGrowBy) { ms_ucArrayGrowBy = ucGrowBy; }

    void Collapse() override;
    void AddRangeBoundaryKeys(float fStart, float fEnd) override;
    // A blend that holds itself (directly or through others) or nests too deep fails the load.
    void LoadBinary(NiObjectStream& kStream) override;
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;
    void CopyMembers(NiBlendInterpolator* pkDest, NiCopyContext& kContext);

protected:
    NiBlendInterpolator();
    NiBlendInterpolator(bool bManagerControlled, float fWeightThreshold, uint8_t ucArraySize);

    // The time at which the single item (an item) is evaluated; false when it does not count.
    bool GetSingleUpdateTime(float& fTime) const;
    bool GetUpdateTimeForItem(float& fTime, const BlendItem& kItem) const;

    // The typed update of the value blends, shared through NiBlendValueOps.h.
    template <class TValue> using ValueUpdate = bool (NiInterpolator::*)(float, NiObjectNET*, TValue&);
    template <class TValue, class TSum, class TSet, class TMix>
    bool UpdateBlendedValue(float fTime, NiObjectNET* pkTarget, ValueUpdate<TValue> pfnUpdate, const TValue& kInvalid,
                            const TSum& kZero, TSet&& fnSet, TMix&& fnMix);
    void InvalidateWeights();
    // Turns a fed item back into one driven by its setters.
    void DropFeed(uint8_t ucIndex);
    // Takes the fed items' weights and ease spinners (two or more items).
    void ApplyFeeds();
    void ComputeNormalizedWeights();
    // The single item's time, its feed's when it has one.
    float SingleUpdateTime() const;
    void ComputePriorities();
    // Frees the items (their interpolators released) and empties the blend.
    void ReleaseItems();
    // Empty items for the array (the blend's own two slots for up to two, so that the usual
    // blend of two sequences reads its items from the blend's own lines), and their release.
    BlendItem* AllocateItems(uint8_t ucCount);
    void FreeItems(BlendItem* pkItems);
    // Whether the record is consistent: count equals the occupied slots, single index right.
    bool CheckLoadedItems() const;
    // Whether holding the interpolator keeps this blend free of itself and within the nesting
    // bounds; whether the blends under this one are.
    bool CanHold(NiInterpolator* pkInterpolator) const;
    bool NestingWithinBounds() const;

    uint8_t m_uFlags;
    uint8_t m_ucArraySize;
    uint8_t m_ucInterpCount;
    uint8_t m_ucSingleIdx;
    int8_t m_cTopPriority;
    int8_t m_cSecondPriority;
    BlendItem* m_pkItems;
    NiInterpolator* m_pkSingleInterp;
    float m_fWeightThreshold;
    float m_fSingleUpdateTime;
    float m_fTopWeightSum;
    float m_fSecondWeightSum;
    float m_fTopEaseSpinner;

    static constexpr uint8_t OWN_ITEM_COUNT = 2;
    // Empty (no interpolator held) wherever m_pkItems does not use them.
    BlendItem m_akOwnItems[OWN_ITEM_COUNT];

    static uint8_t ms_ucArrayGrowBy;
};

// The setters the sequences call for every binding each frame, and the item times, inline.

inline void NiBlendInterpolator::InvalidateWeights()
{
    SetFlagBits(true, WEIGHTS_DIRTY_MASK);
    m_fTopWeightSum = -FLT_MAX;
    m_fSecondWeightSum = -FLT_MAX;
    m_fTopEaseSpinner = -FLT_MAX;
}

inline void NiBlendInterpolator::SetWeight(float fWeight, uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize || (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx))
        return;
    DropFeed(ucIndex);
    if (m_pkItems[ucIndex].m_fWeight == fWeight)
        return;
    m_pkItems[ucIndex].m_fWeight = fWeight;
    InvalidateWeights();
}

inline void NiBlendInterpolator::SetEaseSpinner(float fEaseSpinner, uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize || (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx))
        return;
    DropFeed(ucIndex);
    if (m_pkItems[ucIndex].m_fEaseSpinner == fEaseSpinner)
        return;
    m_pkItems[ucIndex].m_fEaseSpinner = fEaseSpinner;
    InvalidateWeights();
}

inline void NiBlendInterpolator::SetTime(float fTime, uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize)
        return;
    DropFeed(ucIndex);
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx)
        m_fSingleUpdateTime = fTime;
    else
        m_pkItems[ucIndex].m_fUpdateTime = fTime;
}

inline void NiBlendInterpolator::SetWeightEaseTime(float fWeight, float fEaseSpinner, float fTime, uint8_t ucIndex)
{
    if (ucIndex >= m_ucArraySize)
        return;
    DropFeed(ucIndex);
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) {
        m_fSingleUpdateTime = fTime;
        return;
    }
    BlendItem& kItem = m_pkItems[ucIndex];
    if (kItem.m_fWeight != fWeight || kItem.m_fEaseSpinner != fEaseSpinner) {
        kItem.m_fWeight = fWeight;
        kItem.m_fEaseSpinner = fEaseSpinner;
        InvalidateWeights();
    }
    kItem.m_fUpdateTime = fTime;
}

inline void NiBlendInterpolator::ApplyFeeds()
{
    for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
        BlendItem& kItem = m_pkItems[uc];
        const NiBlendItemFeed* pkFeed = kItem.m_spFeed;
        if (!pkFeed || (kItem.m_fWeight == pkFeed->GetWeight() && kItem.m_fEaseSpinner == pkFeed->GetEaseSpinner()))
            continue;
        kItem.m_fWeight = pkFeed->GetWeight();
        kItem.m_fEaseSpinner = pkFeed->GetEaseSpinner();
        InvalidateWeights();
    }
}

inline void NiBlendInterpolator::NormalizeWeights()
{
    if (m_ucInterpCount >= 2)
        ApplyFeeds();
    if (GetComputeNormalizedWeights())
        ComputeNormalizedWeights();
}

inline void NiBlendInterpolator::DropFeed(uint8_t ucIndex)
{
    BlendItem& kItem = m_pkItems[ucIndex];
    if (!kItem.m_spFeed)
        return;
    // The item keeps what its feed gave it last.
    if (m_ucInterpCount == 1 && ucIndex == m_ucSingleIdx) {
        m_fSingleUpdateTime = kItem.m_spFeed->GetTime();
    } else {
        kItem.m_fUpdateTime = kItem.m_spFeed->GetTime();
        if (kItem.m_fWeight != kItem.m_spFeed->GetWeight() ||
            kItem.m_fEaseSpinner != kItem.m_spFeed->GetEaseSpinner()) {
            kItem.m_fWeight = kItem.m_spFeed->GetWeight();
            kItem.m_fEaseSpinner = kItem.m_spFeed->GetEaseSpinner();
            InvalidateWeights();
        }
    }
    kItem.m_spFeed = nullptr;
}

inline float NiBlendInterpolator::SingleUpdateTime() const
{
    if (m_ucSingleIdx < m_ucArraySize && m_pkItems[m_ucSingleIdx].m_spFeed)
        return m_pkItems[m_ucSingleIdx].m_spFeed->GetTime();
    return m_fSingleUpdateTime;
}

inline bool NiBlendInterpolator::GetSingleUpdateTime(float& fTime) const
{
    if (GetManagerControlled())
        fTime = SingleUpdateTime();
    return fTime != -FLT_MAX;
}

inline bool NiBlendInterpolator::GetUpdateTimeForItem(float& fTime, const BlendItem& kItem) const
{
    if (!kItem.m_spInterp || kItem.m_fNormWeight == 0.0f)
        return false;
    if (GetManagerControlled())
        fTime = kItem.UpdateTime();
    return fTime != -FLT_MAX;
}
