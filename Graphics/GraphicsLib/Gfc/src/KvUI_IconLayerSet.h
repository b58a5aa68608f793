#pragma once
// The look of an icon: three icon states (normal, hovered, pressed), each with three layers of set flags,
// bitmap and ARGB colour, plus the frame type and the inner frame of the first state. Bitmaps are held by
// reference; copies take their own.

#include <gfc/GBitmap.h>

#include <cstdint>

class KvUI_IconLayerSet
{
public:
    static constexpr int STATE_COUNT = 3;
    static constexpr int LAYER_COUNT = 3;
    static constexpr uint32_t LAYER_BITMAP = 0x1;
    static constexpr uint32_t LAYER_COLOR = 0x2;

    struct Layer
    {
        uint32_t uiFlags = 0;
        GBitmap* pkBitmap = nullptr; // referenced
        uint32_t uiColor = 0;
    };

    KvUI_IconLayerSet() = default;
    KvUI_IconLayerSet(const KvUI_IconLayerSet& kOther) { *this = kOther; }
    KvUI_IconLayerSet& operator=(const KvUI_IconLayerSet& kOther);
    virtual ~KvUI_IconLayerSet() { Reset(); }

    void Reset();
    // The same bitmap (or colour) on a layer in every state.
    void SetLayerBitmap(int iLayer, GBitmap* pkBitmap);
    void SetLayerColor(int iLayer, uint32_t uiArgb);
    // Layer 0 of every state in one colour, the rest cleared first when reset is set.
    void SetBaseColor(uint32_t uiArgb, bool bReset);
    // The standard empty slot: a dark base under a light frame.
    void SetEmptySlotLook();
    void SetInnerFrame(const int32_t (&aiFrame)[5]);
    const Layer& GetLayer(int iState, int iLayer) const { return m_aakLayers[iState][iLayer]; }
    int32_t m_iFrameType = 0;
    int32_t m_aiInnerFrame[5] = {};

private:
    Layer m_aakLayers[STATE_COUNT][LAYER_COUNT];
};
