#pragma once
// The compiled skin: an ordered list of layers, each painting a rectangle from up to ten bitmap pieces (an
// Image cut by margins, or separate corner, edge and centre pieces) with its own tiling, scaling, clipping,
// colours, hit-test and region rules; the layout of a layer's sections in a rectangle, their drawing and the
// skin's region.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GDraw.h>
#include <gfc/GRegion.h>

#include <climits>
#include <memory>
#include <vector>

// Layer flags (flag type "GCtrlBitmapSkin").
namespace GBitmapSkinFlag {
inline constexpr uint32_t CenterField = 0x7, CenterFixed = 0, CenterTile = 1, CenterScale = 2, CenterBilinear = 3,
                          CenterFill = 4, CenterEmpty = 5;
inline constexpr uint32_t SidesField = 0x70, SidesScale = 0, SidesBilinear = 0x10, SidesTile = 0x20,
                          SidesFill = 0x30, SidesEmpty = 0x40;
inline constexpr uint32_t SidesStretched = 0x8, SidesNotVisible = 0x80;
inline constexpr uint32_t ClipField = 0x300, ClipCut = 0, ClipScale = 0x100, ClipBilinear = 0x200, ClipOverlap = 0x300;
inline constexpr uint32_t NoHitTest = 0x400, HitTestSolidCenter = 0x800, NotVisible = 0x1000, TopLayer = 0x2000,
                          ColorKey = 0x4000, NoAlpha = 0x8000;
inline constexpr uint32_t RegionField = 0x70000, RegionSolid = 0x10000, RegionTransparent = 0x20000,
                          RegionPartial = 0x40000;
inline constexpr uint32_t EmptyRegion = 0x100000, EmptyCenterRegion = 0x200000, SolidRegion = 0x400000,
                          SolidCenterRegion = 0x800000, ParentRegion = 0x1000000, NotParentRegion = 0x2000000;
inline constexpr uint32_t BackCapsRect = 0x10000000, BackCapsRegion = 0x20000000, BackCapsPartial = 0x80000000;
} // namespace GBitmapSkinFlag

// Section flags (flag type "GCtrlBitmapSkinSection").
namespace GBitmapSkinSectionFlag {
inline constexpr uint32_t HModeField = 0xF, VModeField = 0xF0;
inline constexpr uint32_t HClipField = 0x700, VClipField = 0x7000;
inline constexpr uint32_t TileOutCentered = 0x800, TileOutCenteredHidden = 0x8000;
inline constexpr uint32_t Fill = 0x10000, Empty = 0x20000, ColorKey = 0x40000, NoAlpha = 0x80000, NoHitTest = 0x100000,
                          SolidHitTest = 0x200000, NotVisible = 0x400000;
inline constexpr uint32_t RegionField = 0x7000000, RegionSolid = 0x1000000, RegionTransparent = 0x2000000,
                          RegionPartial = 0x4000000;
inline constexpr uint32_t EmptyRegion = 0x10000000, NotEmptyRegion = 0x20000000, SolidRegion = 0x40000000;
// Mode values of a field (H; V is the same times 16).
enum Mode : uint32_t {
    Tile = 1, TileRight, TileIn, TileInLeft, TileInRight, TileOut, TileOutLeft, TileOutRight, Fixed, FixedRight,
    FixedCenter, Scale, Bilinear
};
enum Clip : uint32_t { ClipNone = 0, Cut = 1, ClipScale = 2, ClipBilinear = 3, Overlap = 4 };
} // namespace GBitmapSkinSectionFlag

enum GBitmapSkinSectionIndex {
    kSectionImage = 0,
    kSectionCenter,
    kSectionTopLeft,
    kSectionTopRight,
    kSectionBottomLeft,
    kSectionBottomRight,
    kSectionTop,
    kSectionLeft,
    kSectionRight,
    kSectionBottom,
    kSectionCount
};

struct GCtrlBitmapSkinLayer
{
    struct Section
    {
        uint32_t flags = 0;
        uint32_t explicitFlags = 0; // the flags the theme named for the section (0: derived only)
        uint8_t order = 0;
        GRef<GBitmap> bitmap;
        uint16_t bitmapId = 0;
        GRect rect{0, 0, -1, -1};
        mutable std::unique_ptr<GRegion> regionCache; // made at the first region request, never copied
        Section() = default;
        Section(const Section& other);
        Section& operator=(const Section& other);
    };

    uint32_t flags = 0;
    Section sections[kSectionCount];
    GRectMargin margin;
    uint16_t marginId = 0;
    GRectMargin indent;
    uint16_t indentId = 0;
    GSize minSize{0, 0};
    uint16_t minSizeId = 0;
    GSize maxSize{INT_MAX, INT_MAX};
    uint16_t maxSizeId = 0;
    GSize skinSize{0, 0};
    uint16_t skinSizeId = 0;
    GColorCombine destCombine{1, 0};
    uint16_t destCombineId = 0;
    GColorCombine factorCombine{1, 1};
    uint16_t factorCombineId = 0;
    GColor factorColor = 0;
    uint16_t factorColorId = 0;
    GColor centerColor = 0xFFFFFF;
    uint16_t centerColorId = 0;
    GColor colorKey = 0;
    uint16_t colorKeyId = 0;
    GColor colorKeyMax = 0;
    uint16_t colorKeyMaxId = 0;
    GColor colorKeyMask = 0xFFFFFFFF;
    uint16_t colorKeyMaskId = 0;
};

// One colour record of a layout pass: a colour and a combine with their ids; the link to the colour-key record.
struct GCtrlBitmapSkinSectionColors
{
    GColor color = 0;
    uint16_t colorId = 0;
    bool colorResolved = false;
    GColorCombine combine{1, 1};
    uint16_t combineId = 0;
    bool combineResolved = false;
    GCtrlBitmapSkinSectionColors* colorKey = nullptr;
};

// The work record of one section in a layout pass.
struct GCtrlBitmapSkinSectionLayout
{
    bool valid = false;
    GBitmap* bitmap = nullptr;
    GRegion* regionCache = nullptr;
    uint32_t flags = 0;
    uint8_t order = 0;
    GRect source{0, 0, -1, -1};
    GRect clippedSource{0, 0, -1, -1};
    GRect dest{0, 0, -1, -1};
    GCtrlBitmapSkinSectionColors* colors = nullptr;
    GRegion* workRegion = nullptr;
};

// What cutting a layer's Image gives: the image rectangle and the four margin lines.
struct GCtrlBitmapSkinCut
{
    bool hasImage = false;
    GRect image{0, 0, -1, -1};
    int L = -1, T = -1, R = 0, B = 0;
};

// Section flags from layer flags: kind 0 centre, 1 corner, 2 side.
uint32_t DeriveSectionFlags(int kind, uint32_t layerFlags);
uint32_t MergeSectionFlags(uint32_t explicitFlags, uint32_t derived);
// Fits a pair of sections across (H) or down (V) the available extent (in: available, out: the middle that
// remains); the first section's extent after the fit.
void FitSectionPairH(GCtrlBitmapSkinSectionLayout& first, GCtrlBitmapSkinSectionLayout& second, int& available,
                     int& firstWidth);
void FitSectionPairV(GCtrlBitmapSkinSectionLayout& first, GCtrlBitmapSkinSectionLayout& second, int& available,
                     int& firstHeight);

class GCtrlBitmapSkin : public GObject
{
public:
    THEME_DECLARE_CLASS(GCtrlBitmapSkin)
    GCtrlBitmapSkin() = default;
    GCtrlBitmapSkin(const GCtrlBitmapSkin& other);

    // Appends a deep copy of every layer of another skin (bitmaps referenced again, region caches empty).
    void Copy(const GCtrlBitmapSkin& other);
    size_t GetMemorySize() const;
    std::vector<std::unique_ptr<GCtrlBitmapSkinLayer>>& Layers() { return m_kLayers; }
    const std::vector<std::unique_ptr<GCtrlBitmapSkinLayer>>& Layers() const { return m_kLayers; }

    // Pass descriptor: kind 1 top layers, 2 hit-test, else normal; back-caps mode 0 rect, 1 region, 2 partial.
    // A control in a tree keeps what its last draws of skins recorded: a draw of the same skin in the same place
    // with the same effects, origin and clip, while none of the control's properties changed, records the same
    // operations again without laying the layers out.
    void Draw(const GCtrl* control, GDrawContext& context, const GRect& dest, const GDrawPass& pass,
              const GRect* clip) const;
    // Whether draws keep and replay what they recorded (on unless a check turns it off to compare).
    static void SetDrawMemo(bool on);
    bool GetRegion(const GCtrl* control, GRegionSet& regions, int backCapsMode, const GRect& dest) const;
    void GetSkinSize(GSize& out, const GCtrl* control, const GRect& rect) const;

    // One layer laid out in dest with the indent: the nine layout records (Center to Bottom, index 0 = Center).
    // True when a section has an order index other than 0.
    static bool LayoutLayer(const GCtrl* control, const GCtrlBitmapSkinLayer& layer, const GRect& dest,
                            const GRectMargin& indent, GCtrlBitmapSkinSectionLayout* layouts,
                            GCtrlBitmapSkinSectionColors* general, GCtrlBitmapSkinSectionColors* center,
                            GCtrlBitmapSkinSectionColors* colorKey, const GBlitFx* effect, GRegion* work);
    static GCtrlBitmapSkinCut CutLayerImage(const GCtrl* control, const GCtrlBitmapSkinLayer& layer,
                                            const GRect& dest);
    static bool FillSectionLayout(const GCtrl* control, const GCtrlBitmapSkinLayer& layer,
                                  const GCtrlBitmapSkinCut& cut, int section, GCtrlBitmapSkinSectionLayout& layout);

    // One row band of a section: destination rows, source rows, and how the rows are treated (0 as they are,
    // 1 scaled, 2 scaled with filtering).
    struct Band
    {
        int destTop, destHeight, sourceTop, sourceHeight, treatment;
    };
    static void DrawSection(GDrawContext& context, GCtrlBitmapSkinSectionLayout& section, const GCtrl* control);
    // The vertical pass cuts a section into bands, the horizontal pass each band into pieces.
    static void DrawSectionColumn(GDrawContext& context, const GCtrlBitmapSkinSectionLayout& section);
    static void AddSectionRegionColumn(const GCtrlBitmapSkinSectionLayout& section, const GRegion& cache,
                                       GRegion& out, GRegion* scratch);
    static void AddSectionRegionRow(const GCtrlBitmapSkinSectionLayout& section, const Band& band,
                                    const GRegion& cache, GRegion& out, GRegion* scratch);

private:
    void DrawLayers(const GCtrl* control, GDrawContext& context, const GRect& dest, const GDrawPass& pass,
                    const GRect* clip) const;

    std::vector<std::unique_ptr<GCtrlBitmapSkinLayer>> m_kLayers;
};
