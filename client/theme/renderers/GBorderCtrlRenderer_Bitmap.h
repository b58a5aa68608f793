#pragma once
// The border control's renderer: one class, three instances that differ in their painter (the frame from
// skins, from two colours, or nothing), the border's region from its skins, and the install into the default
// border style.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

class GBorderCtrl;

class GBorderCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GBorderCtrlRenderer_Bitmap)
    // Draws a frame: outer rectangle, line rectangle, client rectangle.
    using Painter = void (*)(GDrawContext& context, GCtrl* border, const GRect& outer, const GRect& line,
                             const GRect& client, const GDrawPass& pass);

    // Made by the factory: the empty painter.
    GBorderCtrlRenderer_Bitmap() = default;
    explicit GBorderCtrlRenderer_Bitmap(Painter painter) : m_pfnPainter(painter) {}
    GBorderCtrlRenderer_Bitmap(const GBorderCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;
    Painter GetPainter() const { return m_pfnPainter; }

    static void PaintSkinFrame(GDrawContext& context, GCtrl* border, const GRect& outer, const GRect& line,
                               const GRect& client, const GDrawPass& pass);
    static void PaintFlatFrame(GDrawContext& context, GCtrl* border, const GRect& outer, const GRect& line,
                               const GRect& client, const GDrawPass& pass);
    static void PaintNoFrame(GDrawContext& context, GCtrl* border, const GRect& outer, const GRect& line,
                             const GRect& client, const GDrawPass& pass);
    // Fills the ring between the rectangle and the rectangle shrunk by the margin with the current fill.
    static void FillFrameRing(GDrawContext& context, const GRect& rect, const GRectMargin& margin);

private:
    Painter m_pfnPainter = &PaintNoFrame;
};
