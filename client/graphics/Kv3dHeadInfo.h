#pragma once
// The name plate above a unit: two text lines, a hit-point gauge, a status mark and a clan emblem,
// drawn as flat quads under one camera-facing node placed at a node of the unit's character and
// scaled every frame so that one model unit covers one screen pixel. Coordinates are model units
// (screen pixels): +x right, +y up, the anchor point at the origin. Created and driven only by
// the head-information manager, which addresses it by id.

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvScreenFontString.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiTexture.h"

#include <cstdint>
#include <string>

class NiCamera;

// The parts of a head information, wherever an operation takes a part number.
enum HeadInfoPart : int
{
    HEADINFO_NAME = 0,
    HEADINFO_SUBNAME = 1,
    HEADINFO_GAUGE = 2,
    HEADINFO_MARK = 3,
    HEADINFO_EMBLEM = 4,
    HEADINFO_PART_COUNT = 5
};

NI_DECLARE_HANDLE(Kv3dHeadInfo);

class Kv3dHeadInfo : public KvCharacterBase
{
    NI_DECLARE_CLASS(Kv3dHeadInfo);

public:
    static constexpr int MARK_KINDS = 15;
    static constexpr int EMBLEM_BASE_CELLS = 33;
    static constexpr int EMBLEM_PATTERN_CELLS = 224;
    static constexpr uint32_t NO_REQUEST = 0xFFFFFFFFu;
    static constexpr float ATLAS_SIZE = 512.0f;

    // A texel rectangle of an atlas.
    struct Cell
    {
        float u, v, w, h;
    };
    static const Cell ms_akMarkCells[MARK_KINDS];

    Kv3dHeadInfo();
    ~Kv3dHeadInfo() override;

    bool Build(NiTexture* pkPlateTexture, NiTexture* pkEmblemTexture);

    void SetPartVisible(int iPart, uint8_t bVisible);
    uint8_t IsPartVisible(int iPart) const;
    void SetMaxValue(uint32_t uiMax);
    void AnimateValueTo(uint32_t uiValue, float fSeconds);
    // The hit-point animation on the given clock; false once the object was removed.
    bool AdvanceValue(float fTime);
    void SetMark(int iKind);
    void SetEmblem(int iBaseCell, int iPatternCell);
    void SetEmblemColors(const float afBase[4], const float afPattern[4]);
    void SetName(const char* pcText) { SetLineText(m_kName, pcText); }
    void SetSubName(const char* pcText) { SetLineText(m_kSubName, pcText); }
    void SetNameColor(const float afRGBA[4]) { SetLineColor(m_kNameColor, afRGBA); }
    void SetSubNameColor(const float afRGBA[4]) { SetLineColor(m_kSubColor, afRGBA); }
    void SetFixedPosition(const NiPoint3& kPosition);
    void SetAnchor(int iModelId, const char* pcNodeName);
    void SetMasterVisible(uint8_t bVisible);
    uint8_t IsMasterVisible() const { return m_bMasterVisible; }
    void MarkRemoved() { m_bRemoved = 1; }
    bool IsRemoved() const { return m_bRemoved != 0; }

    // The world renderer's per-frame update: placement, constant-pixel scale, rebuilds of what
    // is dirty, pick rectangles and the shown state.
    void UpdateFrame(float fTime, NiCamera* pkCamera, bool bUnused);
    bool GetBound(NiBoundSphere& kBound) const;

    float GetDrawDistance() const override;
    NiNode* GetRootNode() const override { return m_spRoot; }
    bool GetWorldBound(NiBoundSphere& kBound) const override { return GetBound(kBound); }
    void Update(float fTime, NiCamera* pkCamera, bool bRun) override { UpdateFrame(fTime, pkCamera, bRun); }

    int GetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    uint32_t GetMaxValue() const { return m_uiMaxValue; }
    uint32_t GetDisplayedValue() const { return m_uiDisplayedValue; }
    uint32_t GetRequestedValue() const { return m_uiRequestedValue; }
    bool IsAnimating() const { return m_bAnimating != 0; }
    int GetMark() const { return m_iMarkKind; }
    int GetEmblemBaseCell() const { return m_iEmblemBaseCell; }
    int GetEmblemPatternCell() const { return m_iEmblemPatternCell; }
    float GetScale() const { return m_fScale; }
    int GetFoundCount() const { return m_iFoundCount; }
    bool IsInRange() const { return m_bInRange != 0; }
    const NiPoint3& GetPosition() const { return m_kPosition; }
    int GetAnchorModelId() const { return m_iAnchorModelId; }
    float GetScreenX() const { return m_fScreenX; }
    float GetScreenY() const { return m_fScreenY; }
    float GetDepth() const { return m_fDepth; }
    int GetPickId(int iPart) const { return m_aiPickId[iPart]; }
    float GetPartOffsetX(int iPart) const { return m_akPartOffset[iPart][0]; }
    float GetPartOffsetY(int iPart) const { return m_akPartOffset[iPart][1]; }
    float GetPartWidth(int iPart) const { return m_akPartSize[iPart][0]; }
    float GetPartHeight(int iPart) const { return m_akPartSize[iPart][1]; }
    const Cell& GetEmblemBaseCellRect(int i) const { return m_akEmblemBase[i]; }
    const Cell& GetEmblemPatternCellRect(int i) const { return m_akEmblemPattern[i]; }

    enum Dirty : uint8_t
    {
        DIRTY_GEOMETRY = 0x1,
        DIRTY_TEXT = 0x2,
        DIRTY_TEXT_COLOR = 0x4,
        DIRTY_VISIBILITY = 0x8,
        DIRTY_EMBLEM_COLOR = 0x10
    };
    // The rebuild requests still pending, as Dirty bits.
    uint8_t GetDirtyFlags() const;

    // The quads, for what draws and checks them.
    NiTriShape* GetFrameQuad() const { return m_pkFrame; }
    NiTriShape* GetBarQuad() const { return m_pkBar; }
    NiTriShape* GetRestQuad() const { return m_pkRest; }
    NiTriShape* GetMarkQuad() const { return m_pkMark; }
    NiTriShape* GetEmblemPatternQuad() const { return m_pkEmblemPattern; }
    NiTriShape* GetEmblemBaseQuad() const { return m_pkEmblemBase; }
    NiTriShape* GetNameMesh() const { return m_pkNameMesh; }
    NiTriShape* GetSubMesh() const { return m_pkSubMesh; }

    static NiTriShape* BuildQuad(NiTexture* pkTexture, float fX0, float fY0, float fX1, float fY1);
    static NiTriShape* BuildTextMesh(float fX, float fY, NiTexture* pkTexture, int iCount, const float* pfAdvances,
                                     float fGlyphHeight, const float* pfCoordinates);

private:
    // Null clears the line; only a change marks the text dirty.
    void SetLineText(std::string& kLine, const char* pcText);
    void SetLineColor(NiColorA& kColor, const float afRGBA[4]);
    void RefreshPlacement(NiCamera* pkCamera);
    void UpdatePickRects(NiCamera* pkCamera);
    void RebuildText();
    void RebuildLine(int iPart, const std::string& kText, float fOffsetY, KvScreenFontStringPtr& spString,
                     NiTriShape*& pkMesh);
    void LayoutGaugeFrame();
    void LayoutGaugeBar();
    void LayoutGaugeRest();
    void LayoutMark();
    void LayoutEmblem();
    void ApplyEmblemColors();
    void ApplyTextColors();
    void DetachMesh(NiTriShape*& pkMesh);
    // Writes a quad's four corners and coordinates; the part's flag decides whether it shows.
    static void WriteQuad(NiTriShape* pkQuad, bool bShown, const float afX[2], const float afY[2], const float afU[2],
                          const float afV[2], float fZ);
    static void WriteCellQuad(NiTriShape* pkQuad, bool bShown, const Cell& kTexels, float fX, float fY, float fZ);
    static bool PickingOn();

    NiRefHandle<NiBillboardNode> m_spRoot;
    NiTriShape* m_pkFrame;
    NiTriShape* m_pkBar;
    NiTriShape* m_pkRest;
    NiTriShape* m_pkMark;
    NiTriShape* m_pkNameMesh;
    NiTriShape* m_pkSubMesh;
    NiTriShape* m_pkEmblemPattern;
    NiTriShape* m_pkEmblemBase;
    NiTexturePtr m_spPlateTexture;
    float m_fScale;
    int m_iId;
    uint8_t m_bRemoved;
    uint8_t m_bInRange;
    uint8_t m_bMasterVisible;
    uint8_t m_abPartVisible[HEADINFO_PART_COUNT];
    int m_iFoundCount;
    uint8_t m_bGeometryDirty;
    uint8_t m_bTextDirty;
    uint8_t m_bTextColorDirty;
    uint8_t m_bVisibilityDirty;
    uint8_t m_bEmblemColorDirty;
    float m_fScreenX;
    float m_fScreenY;
    float m_fDepth;
    NiPoint3 m_kPosition;
    int m_iAnchorModelId;
    std::string m_kAnchorNode;
    uint32_t m_uiRequestedValue;
    uint32_t m_uiMaxValue;
    uint32_t m_uiDisplayedValue;
    int m_iMarkKind;
    int m_iEmblemBaseCell;
    int m_iEmblemPatternCell;
    NiColorA m_kEmblemBaseColor;
    NiColorA m_kEmblemPatternColor;
    std::string m_kName;
    std::string m_kSubName;
    Cell m_akEmblemBase[EMBLEM_BASE_CELLS];
    Cell m_akEmblemPattern[EMBLEM_PATTERN_CELLS];
    float m_akPartOffset[HEADINFO_PART_COUNT][2];
    float m_akPartSize[HEADINFO_PART_COUNT][2];
    NiColorA m_kNameColor;
    NiColorA m_kSubColor;
    uint8_t m_bAnimating;
    float m_fFromValue;
    float m_fToValue;
    float m_fStartTime;
    float m_fEndTime;
    KvScreenFontStringPtr m_spNameString;
    KvScreenFontStringPtr m_spSubString;
    int m_aiPickId[HEADINFO_PART_COUNT];
};
