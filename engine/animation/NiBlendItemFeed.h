#pragma once
// What a playing sequence gives every blend item it owns: its item weight, ease spinner and
// sequence time, written once per update and read by the items when their blend is evaluated,
// instead of being written into each item. Shared by reference, so that an item outliving its
// sequence still reads valid (last) values.

#include "engine/system/NiRefObject.h"
#include "engine/system/NiRefHandle.h"

#include <cfloat>

NI_DECLARE_HANDLE(NiBlendItemFeed);

class NiBlendItemFeed : public NiRefObject
{
public:
    NiBlendItemFeed() = default;
    ~NiBlendItemFeed() override;

    // What a newly added item holds before its sequence's first update.
    void Reset() { Set(0.0f, 1.0f, -FLT_MAX); }
    void Set(float fWeight, float fEaseSpinner, float fTime)
    {
        m_fWeight = fWeight;
        m_fEaseSpinner = fEaseSpinner;
        m_fTime = fTime;
    }

    float GetWeight() const { return m_fWeight; }
    float GetEaseSpinner() const { return m_fEaseSpinner; }
    float GetTime() const { return m_fTime; }

private:
    float m_fWeight = 0.0f;
    float m_fEaseSpinner = 1.0f;
    float m_fTime = -FLT_MAX;
};
