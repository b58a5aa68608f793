#pragma once
// Rectangles cut from one texture and drawn straight onto the render target in pixels (the
// renderer's RenderScreenTexture). Each rectangle: top and left on the target (signed),
// width and height, the top-left texel of the texture region it shows, and a colour. The texture is
// the base map of the screen texture's own texturing property.
//
// Refresh flags tell the renderer what changed since it last built its buffers: bit 0 the
// positions, bit 1 the texture coordinates, bit 2 the colours, bit 3 the number (or sizes)
// of the rectangles. The renderer hangs its buffers on the screen texture (with a stamp that
// its streaming buffers use) and is told when the screen texture goes.

#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiObject.h"

#include <cstdint>

class NiDX9GeometryBufferSet;
class NiTexture;

NI_DECLARE_HANDLE(NiScreenTexture);

class NiScreenTexture : public NiObject
{
    NI_DECLARE_CLASS(NiScreenTexture);

public:
    struct ScreenRect
    {
        int16_t m_sPixTop = 0;
        int16_t m_sPixLeft = 0;
        uint16_t m_usPixWidth = 0;
        uint16_t m_usPixHeight = 0;
        uint16_t m_usTexTop = 0;
        uint16_t m_usTexLeft = 0;
        NiColorA m_kColor;

        bool operator==(const ScreenRect& kOther) const;
    };

    static constexpr uint16_t VERTEX_MASK = 0x0001;
    static constexpr uint16_t TEXTURE_MASK = 0x0002;
    static constexpr uint16_t COLOR_MASK = 0x0004;
    static constexpr uint16_t RECTANGLE_COUNT_MASK = 0x0008;
    static constexpr uint16_t EVERYTHING_MASK = 0x000F;

    // No texture, no rectangles.
    NiScreenTexture();
    // A texturing property with the replace apply mode whose base map is the texture,
    // clamped in both directions; no rectangles.
    explicit NiScreenTexture(NiTexture* pkTexture);
    ~NiScreenTexture() override;

    // Appends a rectangle (the array doubles when full) and answers its index; -1 when no
    // storage can be had.
    int AddRect(int16_t sTop, int16_t sLeft, uint16_t usWidth, uint16_t usHeight, uint16_t usTexTop, uint16_t usTexLeft,
                const NiColorA& kColor);
    int AddRect(int16_t sTop, int16_t sLeft, uint16_t usWidth, uint16_t usHeight, uint16_t usTexTop, uint16_t usTexLeft,
                float fR, float fG, float fB, float fA)
    {
        return AddRect(sTop, sLeft, usWidth, usHeight, usTexTop, usTexLeft, NiColorA(fR, fG, fB, fA));
    }
    // False past the count.
    bool RemoveRect(unsigned int uiIndex);
    // The count becomes 0; the storage stays.
    void ClearRects();
    unsigned int GetNumScreenRects() const { return m_uiRects; }
    unsigned int GetRectCapacity() const { return m_uiRectCapacity; }
    // Null past the count. A caller that changes a rectangle marks what it changed.
    ScreenRect* GetScreenRect(unsigned int uiIndex) const
    {
        return uiIndex < m_uiRects ? &m_pkRects[uiIndex] : nullptr;
    }

    NiTexturingProperty* GetTexturingProperty() const { return m_spTexProp; }
    void SetTexturingProperty(NiTexturingProperty* pkProperty) { m_spTexProp = pkProperty; }
    // The base map's texture, or null.
    NiTexture* GetTexture() const;

    uint16_t GetRefreshFlags() const { return m_usDirtyFlags; }
    void MarkAsChanged(uint16_t usFlags) { m_usDirtyFlags = static_cast<uint16_t>(m_usDirtyFlags | usFlags); }
    void ClearRefreshFlags() { m_usDirtyFlags = 0; }

    NiDX9GeometryBufferSet* GetRendererData() const { return m_pkBuffData; }
    void SetRendererData(NiDX9GeometryBufferSet* pkBuffData) { m_pkBuffData = pkBuffData; }
    uint32_t GetRefreshStamp() const { return m_uiRefreshStamp; }
    void SetRefreshStamp(uint32_t uiStamp) { m_uiRefreshStamp = uiStamp; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The rectangles and the texturing property.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

    // The rectangles are copied, the texturing property through the context.
    void CopyMembers(NiScreenTexture* pkDest, NiCopyContext& kContext);

protected:
    bool Reserve(unsigned int uiCapacity);

    ScreenRect* m_pkRects;
    unsigned int m_uiRects;
    unsigned int m_uiRectCapacity;
    NiTexturingPropertyPtr m_spTexProp;
    uint16_t m_usDirtyFlags;
    NiDX9GeometryBufferSet* m_pkBuffData;
    uint32_t m_uiRefreshStamp;
};

static_assert(sizeof(NiScreenTexture::ScreenRect) == 28, "six 16-bit values and a colour, packed");
