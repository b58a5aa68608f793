#pragma once
// The base of the interpolators driven by key arrays: each channel (a key array of one
// content held by a key data object) is reached through the channel operations, so that
// sequences and tools can read and edit keys without knowing the interpolator.

#include "engine/animation/NiAnimationKey.h"
#include "engine/animation/NiInterpolator.h"
#include "engine/animation/NiKeyChannel.h"

class NiKeyBasedInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS(NiKeyBasedInterpolator);

public:
    ~NiKeyBasedInterpolator() override;

    virtual uint16_t GetKeyChannelCount() const = 0;
    virtual unsigned int GetKeyCount(uint16_t usChannel) const = 0;
    virtual NiAnimationKey::KeyType GetKeyType(uint16_t usChannel) const = 0;
    virtual NiAnimationKey::KeyContent GetKeyContent(uint16_t usChannel) const = 0;
    virtual NiAnimationKey* GetKeyArray(uint16_t usChannel) const = 0;
    virtual uint8_t GetKeyStride(uint16_t usChannel) const = 0;
    virtual bool IsKeyChannelPosed(uint16_t usChannel) const = 0;

    uint16_t GetChannelCount() const { return GetKeyChannelCount(); }
    unsigned int GetChannelKeyCount(uint16_t usChannel) const { return GetKeyCount(usChannel); }
    NiAnimationKey::KeyType GetChannelKeyType(uint16_t usChannel) const { return GetKeyType(usChannel); }
    NiAnimationKey::KeyContent GetChannelContent(uint16_t usChannel) const { return GetKeyContent(usChannel); }
    NiAnimationKey* GetChannelKeys(uint16_t usChannel) const { return GetKeyArray(usChannel); }
    uint8_t GetChannelKeySize(uint16_t usChannel) const { return GetKeyStride(usChannel); }
    bool IsChannelPosed(uint16_t usChannel) const { return IsKeyChannelPosed(usChannel); }

    // Count, type, stride and array of a channel in one call.
    NiAnimationKey* GetKeyData(uint16_t usChannel, unsigned int& uiCount, NiAnimationKey::KeyType& eType,
                               uint8_t& ucStride) const;
    // Key uiIndex of the channel; the caller keeps the index below the key count.
    NiAnimationKey* GetKeyAt(unsigned int uiIndex, uint16_t usChannel) const;
    unsigned int GetKeysAllocatedSize(uint16_t usChannel) const;
    void ComputeDerivedKeyValues(uint16_t usChannel);

    // Smallest first-key and largest last-key time over the channels; 0 and 0 without keys.
    void GetKeyTimeRange(float& fBegin, float& fEnd) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    NiKeyBasedInterpolator();

    // The update shared by the single-channel interpolators: the cached value at the same
    // time, else the keys' value (when there are keys) stored as the posed value.
    template <class V, class Search>
    bool UpdateKeyed(float fTime, const NiKeyChannel* pkChannel, unsigned int& uiLastIndex, V& kPosed, V& kValue,
                     Search pfnSearch)
    {
        if (fTime == m_fLastTime) {
            kValue = kPosed;
            return !IsInvalid(kPosed);
        }
        if (pkChannel && pkChannel->GetNumKeys())
            kPosed = pfnSearch(fTime, pkChannel->GetKeys(), pkChannel->GetType(), pkChannel->GetNumKeys(), uiLastIndex,
                               pkChannel->GetKeySize());
        if (IsInvalid(kPosed))
            return false;
        kValue = kPosed;
        m_fLastTime = fTime;
        return true;
    }
};
