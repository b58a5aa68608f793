#pragma once
// The title bar's renderer: its child layout (border, buttons, image and title, placed in three groups with
// stretchable items and centring), its size, and its painting from one full skin or from positional segments.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include <cstdint>
#include <vector>

inline constexpr uint32_t GFC_BITMAPTHEME_ALIGN_LEFT = 0;
inline constexpr uint32_t GFC_BITMAPTHEME_ALIGN_RIGHT = 1;
inline constexpr uint32_t GFC_BITMAPTHEME_ALIGN_CENTER = 2;
inline constexpr uint32_t GFC_BITMAPTHEME_ALIGN_RELATIVECENTER = 3;
inline constexpr uint32_t GFC_BITMAPTHEME_WIDTH_HEIGHT = 0x10;
inline constexpr uint32_t GFC_BITMAPTHEME_STRETCHY = 0x100;

// One child placed in the bar.
struct TitleBarItem
{
    uint32_t align = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t spacing = 0;
    int32_t index = 0;
    GCtrl* child = nullptr;
    int32_t minimum = 0; // stretchable items: the child's minimum width
};

// The bar's three groups (0 Left, 1 Center, 2 Right) and what arranging them found.
struct TitleBarLayout
{
    std::vector<TitleBarItem> groups[3];
    GRectMargin margin[3];
    int32_t groupWidth[3] = {0, 0, 0};
    bool absolute = false;
    int32_t baseWidth[3] = {0, 0, 0};
    int32_t baseHeight[3] = {0, 0, 0};
    int32_t total[3] = {0, 0, 0};
    int32_t gapLeftCenter = 0;
    int32_t gapCenterRight = 0;
};

// A positional segment: its kind (0 LeftItem ... 10 LeftToRight) and width.
struct TitleBarSegment
{
    int kind;
    int32_t width;
};

class GTitleBarCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GTitleBarCtrlRenderer_Bitmap)
    GTitleBarCtrlRenderer_Bitmap() = default;
    GTitleBarCtrlRenderer_Bitmap(const GTitleBarCtrlRenderer_Bitmap& other) = default;

    bool GetSize(GSize& out, int sizeKind, GCtrl* control) override;
    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
};

void CollectTitleBarItems(GCtrl* bar, TitleBarLayout& layout, int32_t barHeight);
void ArrangeTitleBarItems(TitleBarLayout& layout, int32_t availableWidth);
void ComputeGroupTotals(TitleBarLayout& layout);
bool PlaceTitleBarItems(GCtrl* bar, TitleBarLayout& layout, const GRect& client);
std::vector<TitleBarSegment> BuildTitleBarSegments(const TitleBarLayout& layout, const GRectMargin& margin);
// The title bar's child layout (GFC_CtrlTheme_Bitmap_Control_TitleBar_Update_ChildLayout).
bool TitleBarUpdateChildLayout(GCtrl* control, int32_t layoutFlags);
