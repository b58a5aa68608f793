#pragma once
// The button caption: measured and drawn in the button font, in the colour of the first state of the fallback
// walk that defines one (the Default or Disable colours otherwise), with a shadow when its combine is set.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrlTextRenderer.h>

class GButtonCtrl;
class GTextLayout;

class GButtonCtrlTextRenderer_Bitmap : public GCtrlTextRenderer
{
public:
    THEME_DECLARE_CLASS(GButtonCtrlTextRenderer_Bitmap)
    GButtonCtrlTextRenderer_Bitmap() = default;
    GButtonCtrlTextRenderer_Bitmap(const GButtonCtrlTextRenderer_Bitmap& other) = default;

    bool GetContentSize(GSize& out, GCtrl* control, int sizeKind) override;
    bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass) override;

    // The colours and combines a caption is drawn with.
    struct Colors
    {
        GColor text = 0, shadow = 0;
        GColorCombine textDest, textFactor, shadowDest, shadowFactor;
        bool shadowOn = false;
    };
    // link: the shadow is on when any shadow combine word is set, and a state's shadow colour is always read.
    static Colors ReadColors(const GButtonCtrl* button, bool link);
    // The caption's layout flags (bit 0x1000 always with them).
    static uint32_t FormatFlags(const GButtonCtrl* button);
    // The caption's layout in the target, and its drawing: the shadow first when it is on, then the text.
    static GTextLayout Layout(const GButtonCtrl* button, const GRect& target);
    static void Draw(GDrawContext& context, const GTextLayout& layout, const Colors& colors);
};
