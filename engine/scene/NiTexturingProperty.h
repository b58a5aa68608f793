#pragma once
// The textures of a surface. Flags: bits 1-3 the apply mode (how the base texture combines
// with the lit colour), bits 4-11 the number of decal maps present. The standard maps are an
// array of map pointers (slots: 0 base, 1 dark, 2 detail, 3 gloss, 4 glow, 5 bump, 6 and up
// decals; an empty slot is null); the shader maps are a second array. The property owns its
// maps; a map holds its texture as a counted reference and owns its texture transform.
//
// A map's flags: bits 0-7 the texture-coordinate set, bits 8-11 the filter mode, bits 12-13
// the clamp mode. Constructed with the apply mode APPLY_MODULATE and seven empty slots.

#include "engine/scene/NiProperty.h"
#include "engine/scene/NiTextureTransform.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiTexture.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiTexturingProperty);

class NiTexturingProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiTexturingProperty);

public:
    enum ApplyMode
    {
        APPLY_REPLACE = 0,
        APPLY_DECAL = 1,
        APPLY_MODULATE = 2,
        APPLY_MAX_MODES = 8
    };

    enum FilterMode
    {
        FILTER_NEAREST = 0,
        FILTER_BILERP = 1,
        FILTER_TRILERP = 2,
        FILTER_NEAREST_MIPNEAREST = 3,
        FILTER_NEAREST_MIPLERP = 4,
        FILTER_BILERP_MIPNEAREST = 5,
        FILTER_MAX_MODES = 6
    };

    enum ClampMode
    {
        CLAMP_S_CLAMP_T = 0,
        CLAMP_S_WRAP_T = 1,
        WRAP_S_CLAMP_T = 2,
        WRAP_S_WRAP_T = 3,
        CLAMP_MAX_MODES = 4
    };

    enum MapIndex
    {
        BASE_INDEX = 0,
        DARK_INDEX = 1,
        DETAIL_INDEX = 2,
        GLOSS_INDEX = 3,
        GLOW_INDEX = 4,
        BUMP_INDEX = 5,
        DECAL_BASE = 6,
        INDEX_MAX = 7
    };

    static constexpr uint16_t APPLY_MODE_MASK = 0x000E;
    static constexpr unsigned int APPLY_MODE_POS = 1;
    static constexpr uint16_t DECAL_COUNT_MASK = 0x0FF0;
    static constexpr unsigned int DECAL_COUNT_POS = 4;

    class Map : public NiMemObject
    {
    public:
        static constexpr uint16_t TEXCOORD_MASK = 0x00FF;
        static constexpr uint16_t FILTER_MASK = 0x0F00;
        static constexpr unsigned int FILTER_POS = 8;
        static constexpr uint16_t CLAMP_MASK = 0x3000;
        static constexpr unsigned int CLAMP_POS = 12;

        // The map takes the transform given to it.
        Map(NiTexture* pkTexture = nullptr, unsigned int uiIndex = 0, ClampMode eClamp = WRAP_S_WRAP_T,
            FilterMode eFilter = FILTER_BILERP, NiTextureTransform* pkTransform = nullptr);
        virtual ~Map();
        Map(const Map&) = delete;
        Map& operator=(const Map&) = delete;

        NiTexture* GetTexture() const { return m_spTexture; }
        void SetTexture(NiTexture* pkTexture) { m_spTexture = pkTexture; }
        uint16_t GetFlags() const { return m_usFlags; }
        void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
        unsigned int GetTextureIndex() const { return m_usFlags & TEXCOORD_MASK; }
        void SetTextureIndex(unsigned int uiIndex);
        FilterMode GetFilterMode() const { return static_cast<FilterMode>((m_usFlags & FILTER_MASK) >> FILTER_POS); }
        void SetFilterMode(FilterMode eFilter);
        ClampMode GetClampMode() const { return static_cast<ClampMode>((m_usFlags & CLAMP_MASK) >> CLAMP_POS); }
        void SetClampMode(ClampMode eClamp);
        NiTextureTransform* GetTextureTransform() const { return m_pkTextureTransform; }
        // Takes the transform (deleting the one it had).
        void SetTextureTransform(NiTextureTransform* pkTransform);

        // A new map of the same kind with the same values; the texture is shared.
        virtual Map* Clone() const;
        // Texture presence and equality, flags, transform.
        virtual bool IsEqual(const Map* pkOther) const;
        // The texture's link id is queued (resolved by the property), then the flags and the
        // transform.
        virtual void LoadBinary(NiObjectStream& kStream);
        virtual void SaveBinary(NiObjectStream& kStream) const;

    protected:
        void CopyValuesTo(Map* pkDest) const;

        NiTexturePtr m_spTexture;
        uint16_t m_usFlags;
        NiTextureTransform* m_pkTextureTransform;
    };

    // The bump map adds the luminance scale and offset and the 2 x 2 bump matrix.
    class BumpMap : public Map
    {
    public:
        BumpMap(NiTexture* pkTexture = nullptr, unsigned int uiIndex = 0, ClampMode eClamp = WRAP_S_WRAP_T,
                FilterMode eFilter = FILTER_BILERP, NiTextureTransform* pkTransform = nullptr);

        float GetLumaScale() const { return m_fLumaScale; }
        void SetLumaScale(float fScale) { m_fLumaScale = fScale; }
        float GetLumaOffset() const { return m_fLumaOffset; }
        void SetLumaOffset(float fOffset) { m_fLumaOffset = fOffset; }
        float GetBumpMat00() const { return m_fBumpMat00; }
        float GetBumpMat01() const { return m_fBumpMat01; }
        float GetBumpMat10() const { return m_fBumpMat10; }
        float GetBumpMat11() const { return m_fBumpMat11; }
        void SetBumpMat(float f00, float f01, float f10, float f11);

        Map* Clone() const override;
        bool IsEqual(const Map* pkOther) const override;
        void LoadBinary(NiObjectStream& kStream) override;
        void SaveBinary(NiObjectStream& kStream) const override;

    protected:
        float m_fLumaScale;
        float m_fLumaOffset;
        float m_fBumpMat00;
        float m_fBumpMat01;
        float m_fBumpMat10;
        float m_fBumpMat11;
    };

    // A map for a shader, with the shader's identifier for it.
    class ShaderMap : public Map
    {
    public:
        ShaderMap(NiTexture* pkTexture = nullptr, unsigned int uiIndex = 0, ClampMode eClamp = WRAP_S_WRAP_T,
                  FilterMode eFilter = FILTER_BILERP, uint32_t uiID = 0, NiTextureTransform* pkTransform = nullptr);

        uint32_t GetID() const { return m_uiID; }
        void SetID(uint32_t uiID) { m_uiID = uiID; }

        Map* Clone() const override;
        bool IsEqual(const Map* pkOther) const override;
        void LoadBinary(NiObjectStream& kStream) override;
        void SaveBinary(NiObjectStream& kStream) const override;

    protected:
        uint32_t m_uiID;
    };

    NiTexturingProperty();
    ~NiTexturingProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    ApplyMode GetApplyMode() const { return static_cast<ApplyMode>((m_usFlags & APPLY_MODE_MASK) >> APPLY_MODE_POS); }
    void SetApplyMode(ApplyMode eMode);

    // The standard maps: slots in use and the map of a slot (null when empty or past the
    // end). SetMap takes the map and deletes the one it replaces; false (the map is not
    // taken) past the array's largest size or when no storage can be had.
    unsigned int GetMapCount() const { return static_cast<unsigned int>(m_kMaps.GetSize()); }
    Map* GetMap(unsigned int uiIndex) const { return m_kMaps.GetAt(uiIndex); }
    bool SetMap(unsigned int uiIndex, Map* pkMap);

    Map* GetBaseMap() const { return GetMap(BASE_INDEX); }
    bool SetBaseMap(Map* pkMap) { return SetMap(BASE_INDEX, pkMap); }
    Map* GetDarkMap() const { return GetMap(DARK_INDEX); }
    bool SetDarkMap(Map* pkMap) { return SetMap(DARK_INDEX, pkMap); }
    Map* GetDetailMap() const { return GetMap(DETAIL_INDEX); }
    bool SetDetailMap(Map* pkMap) { return SetMap(DETAIL_INDEX, pkMap); }
    Map* GetGlossMap() const { return GetMap(GLOSS_INDEX); }
    bool SetGlossMap(Map* pkMap) { return SetMap(GLOSS_INDEX, pkMap); }
    Map* GetGlowMap() const { return GetMap(GLOW_INDEX); }
    bool SetGlowMap(Map* pkMap) { return SetMap(GLOW_INDEX, pkMap); }
    // Null when the bump slot is empty or holds a plain map.
    BumpMap* GetBumpMap() const { return dynamic_cast<BumpMap*>(GetMap(BUMP_INDEX)); }
    bool SetBumpMap(BumpMap* pkMap) { return SetMap(BUMP_INDEX, pkMap); }
    // Decal i lives in slot DECAL_BASE + i; the count is kept in the flags.
    unsigned int GetDecalMapCount() const { return (m_usFlags & DECAL_COUNT_MASK) >> DECAL_COUNT_POS; }
    Map* GetDecalMap(unsigned int uiDecal) const { return GetMap(DECAL_BASE + uiDecal); }
    bool SetDecalMap(unsigned int uiDecal, Map* pkMap) { return SetMap(DECAL_BASE + uiDecal, pkMap); }

    // The base map's texture, filter and clamp mode; the base map is made on first use.
    bool SetBaseMapTexture(NiTexture* pkTexture);
    bool SetBaseMapFilter(FilterMode eFilter);
    bool SetBaseMapWrap(ClampMode eClamp);
    NiTexture* GetBaseMapTexture() const;

    unsigned int GetShaderMapCount() const { return static_cast<unsigned int>(m_kShaderMaps.GetSize()); }
    ShaderMap* GetShaderMap(unsigned int uiIndex) const { return m_kShaderMaps.GetAt(uiIndex); }
    bool SetShaderMap(unsigned int uiIndex, ShaderMap* pkMap);

    // The engine's default texturing property: made on first use, released at engine
    // shut-down.
    static NiTexturingProperty* GetDefault();

    int Type() const override { return TEXTURING; }
    // The controllers, then the texture transforms that changed are rebuilt.
    void Update(float fTime) override;
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTexturingProperty* pkDest, NiCopyContext& kContext);

protected:
    Map* GetOrMakeBaseMap();
    void CountDecals();
    void DeleteMaps();

    uint16_t m_usFlags;
    NiArray<Map*> m_kMaps;
    NiArray<ShaderMap*> m_kShaderMaps;
};

// The name of the map type for code that does not know it as nested.
typedef NiTexturingProperty::Map NiTexturingMap;
