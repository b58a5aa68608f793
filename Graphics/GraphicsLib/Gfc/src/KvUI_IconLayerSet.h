#pragma once
// The look of an icon: three mouse states (0 normal, 1 pointer over, 2 pressed), each a block of three
// layers (0 background, 1 frame or tint, 2 picture). Every attribute carries a set flag, so that a state
// only overrides what it sets and falls back to state 0 for the rest. Bitmaps are held by reference; copies
// take their own. The named presets below fill a set the way the windows use it.

#include <gfc/GBitmap.h>
#include <gfc/GTypes.h>

#include <cstdint>

class KvUI_IconLayerState
{
public:
    static constexpr int LAYER_COUNT = 3;
    static constexpr uint32_t FLAG_IMAGE = 0x1;
    static constexpr uint32_t FLAG_COLOR = 0x2;
    static constexpr uint32_t FLAG_RECT = 0x4;
    static constexpr uint32_t FLAG_OFFSET = 0x8;
    static constexpr uint32_t FLAG_SIZE = 0x10;

    // Insets of a layer's area inside the drawing size; negative values reach outside.
    struct Insets
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    KvUI_IconLayerState() = default;
    KvUI_IconLayerState(const KvUI_IconLayerState& kOther) { *this = kOther; }
    KvUI_IconLayerState& operator=(const KvUI_IconLayerState& kOther);
    virtual ~KvUI_IconLayerState() { Reset(); }

    void Reset();
    static bool ValidLayer(int iLayer) { return iLayer >= 0 && iLayer < LAYER_COUNT; }

    uint32_t GetFlags(int iLayer) const { return ValidLayer(iLayer) ? m_auiFlags[iLayer] : 0; }
    bool Has(int iLayer, uint32_t uiFlag) const { return (GetFlags(iLayer) & uiFlag) != 0; }
    GBitmap* GetImage(int iLayer) const { return ValidLayer(iLayer) ? m_apkBitmap[iLayer] : nullptr; }
    uint32_t GetColor(int iLayer) const { return ValidLayer(iLayer) ? m_auiColor[iLayer] : 0; }
    Insets GetRect(int iLayer) const { return ValidLayer(iLayer) ? m_akRect[iLayer] : Insets(); }
    GPoint GetOffset(int iLayer) const { return ValidLayer(iLayer) ? m_akOffset[iLayer] : GPoint(); }
    GSize GetSize(int iLayer) const { return ValidLayer(iLayer) ? m_akSize[iLayer] : GSize{-1, -1}; }

    // A null bitmap changes nothing (false).
    bool SetImage(int iLayer, GBitmap* pkBitmap);
    void SetColor(int iLayer, uint32_t uiArgb);
    void SetRect(int iLayer, int32_t iLeft, int32_t iTop, int32_t iRight, int32_t iBottom);
    void SetOffset(int iLayer, GPoint kOffset);
    void SetSize(int iLayer, GSize kSize);

private:
    uint32_t m_auiFlags[LAYER_COUNT] = {};
    GBitmap* m_apkBitmap[LAYER_COUNT] = {}; // referenced
    uint32_t m_auiColor[LAYER_COUNT] = {};
    Insets m_akRect[LAYER_COUNT];
    GPoint m_akOffset[LAYER_COUNT];
    GSize m_akSize[LAYER_COUNT] = {{-1, -1}, {-1, -1}, {-1, -1}};
};

class KvUI_IconLayerSet
{
public:
    static constexpr int STATE_COUNT = 3;
    static constexpr int LAYER_COUNT = KvUI_IconLayerState::LAYER_COUNT;
    static constexpr uint32_t LAYER_BITMAP = KvUI_IconLayerState::FLAG_IMAGE;
    static constexpr uint32_t LAYER_COLOR = KvUI_IconLayerState::FLAG_COLOR;

    struct ImageById
    {
        int iLayer;
        int32_t iImageId;
        int iState;
    };

    // What a layer shows in a state: each attribute from that state when it sets it, else from state 0.
    struct Layer
    {
        uint32_t uiFlags = 0;
        GBitmap* pkBitmap = nullptr; // not referenced
        uint32_t uiColor = 0;
        KvUI_IconLayerState::Insets kRect;
        GPoint kOffset;
        GSize kSize{-1, -1};
    };

    KvUI_IconLayerSet() = default;
    KvUI_IconLayerSet(const KvUI_IconLayerSet&) = default;
    KvUI_IconLayerSet& operator=(const KvUI_IconLayerSet&) = default;
    virtual ~KvUI_IconLayerSet() = default;

    static bool ValidState(int iState) { return iState >= 0 && iState < STATE_COUNT; }

    void Reset();
    // A null bitmap (or a missing image) is ignored: 0, nothing changes.
    int SetLayerImage(int iLayer, GBitmap* pkBitmap, int iState = 0);
    int SetLayerImageById(const ImageById& kImage);
    void SetLayerColor(int iLayer, uint32_t uiArgb, int iState = 0);
    void SetLayerRect(int iLayer, int32_t iLeft, int32_t iTop, int32_t iRight, int32_t iBottom, int iState = 0);
    void SetLayerOffset(int iLayer, GPoint kOffset, int iState = 0);
    void SetLayerImageOffset(int iLayer, int32_t iX, int32_t iY, int iState = 0)
    {
        SetLayerOffset(iLayer, GPoint{iX, iY}, iState);
    }
    void SetLayerSize(int iLayer, GSize kSize, int iState = 0);

    uint32_t GetLayerFlags(int iLayer, int iState) const { return GetState(iState).GetFlags(iLayer); }
    uint32_t GetLayerColor(int iLayer, int iState) const { return GetState(iState).GetColor(iLayer); }
    KvUI_IconLayerState::Insets GetLayerRect(int iLayer, int iState) const { return GetState(iState).GetRect(iLayer); }
    GPoint GetLayerOffset(int iLayer, int iState) const { return GetState(iState).GetOffset(iLayer); }
    GSize GetLayerSize(int iLayer, int iState) const { return GetState(iState).GetSize(iLayer); }
    GBitmap* GetLayerImage(int iLayer, int iState) const { return GetState(iState).GetImage(iLayer); }
    const KvUI_IconLayerState& GetState(int iState) const { return m_akStates[ValidState(iState) ? iState : 0]; }
    KvUI_IconLayerState& GetState(int iState) { return m_akStates[ValidState(iState) ? iState : 0]; }
    // The layer as shown in the state, state 0 filling in what the state does not set.
    Layer GetLayer(int iState, int iLayer) const;
    // GetLayer without the image offset and size (left as a new Layer has them): all a colour fill reads.
    Layer GetLayerLook(int iState, int iLayer) const;

    // Copies every attribute the source sets into the state's block; a null source image is not copied.
    void Merge(const KvUI_IconLayerState& kSource, int iState);

    // Shorthands of the payload builders: state 0 only.
    void SetLayerBitmap(int iLayer, GBitmap* pkBitmap) { SetLayerImage(iLayer, pkBitmap, 0); }
    // {layer, left, top, right, bottom}
    void SetInnerFrame(const int32_t (&aiFrame)[5])
    {
        SetLayerRect(aiFrame[0], aiFrame[1], aiFrame[2], aiFrame[3], aiFrame[4]);
    }
    void SetBaseColor(uint32_t uiArgb, bool bReset);
    void SetEmptySlotLook();
    // The default look: layer 0 0x1A9EC0E3, layer 1 white (SetDefaultLook).
    void SetDefaultColors(bool bReset);
    static void SetStandardColors(KvUI_IconLayerSet& kSet, bool bReset);

private:
    KvUI_IconLayerState m_akStates[STATE_COUNT];
};

// Every icon asks for each of its layers in every frame it is painted: inline.
inline KvUI_IconLayerSet::Layer KvUI_IconLayerSet::GetLayerLook(int iState, int iLayer) const
{
    const KvUI_IconLayerState& kState = GetState(iState);
    const KvUI_IconLayerState& kBase = m_akStates[0];
    auto From = [&](uint32_t uiFlag) -> const KvUI_IconLayerState& {
        return kState.Has(iLayer, uiFlag) ? kState : kBase;
    };
    Layer kLayer;
    kLayer.uiFlags = kState.GetFlags(iLayer) | kBase.GetFlags(iLayer);
    kLayer.pkBitmap = From(KvUI_IconLayerState::FLAG_IMAGE).GetImage(iLayer);
    kLayer.uiColor = From(KvUI_IconLayerState::FLAG_COLOR).GetColor(iLayer);
    kLayer.kRect = From(KvUI_IconLayerState::FLAG_RECT).GetRect(iLayer);
    return kLayer;
}

inline KvUI_IconLayerSet::Layer KvUI_IconLayerSet::GetLayer(int iState, int iLayer) const
{
    const KvUI_IconLayerState& kState = GetState(iState);
    const KvUI_IconLayerState& kBase = m_akStates[0];
    auto From = [&](uint32_t uiFlag) -> const KvUI_IconLayerState& {
        return kState.Has(iLayer, uiFlag) ? kState : kBase;
    };
    Layer kLayer = GetLayerLook(iState, iLayer);
    kLayer.kOffset = From(KvUI_IconLayerState::FLAG_OFFSET).GetOffset(iLayer);
    kLayer.kSize = From(KvUI_IconLayerState::FLAG_SIZE).GetSize(iLayer);
    return kLayer;
}

// The named looks; each runs Reset first when bReset is set, and writes state 0 unless told otherwise.
void SetBaseColor(KvUI_IconLayerSet& kSet, uint32_t uiArgb, bool bReset);
void SetPlainLook(KvUI_IconLayerSet& kSet, bool bReset);
void SetDefaultLook(KvUI_IconLayerSet& kSet, bool bReset);
void SetFrameType(KvUI_IconLayerSet& kSet, int32_t iType, bool bReset);
void SetEmptySlotLook(KvUI_IconLayerSet& kSet, bool bReset);
void SetCheckLook(KvUI_IconLayerSet& kSet, bool bFramed, bool bReset);
// Index 0..3 picks the cell of the small-button strip; another index leaves the offsets unset.
void SetSmallButtonLook(KvUI_IconLayerSet& kSet, int32_t iIndex, bool bReset);
void SetTriStateLook(KvUI_IconLayerSet& kSet, int32_t iValue, bool bReset);
