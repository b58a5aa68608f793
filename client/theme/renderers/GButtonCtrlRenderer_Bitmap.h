#pragma once
// The plain button renderer, whose Install fills the default button style with the six looks, the content
// renderers and the button bindings; and the button drawing every look shares: the state skin walk, the content
// (focus indicator, image, caption in their order), the focus indicator and the content region.

#include "client/theme/renderers/GCtrlRenderer_Bitmap.h"

#include <initializer_list>

class GButtonCtrl;

class GButtonCtrlRenderer_Bitmap : public GCtrlRenderer_Bitmap
{
public:
    THEME_DECLARE_CLASS(GButtonCtrlRenderer_Bitmap)
    GButtonCtrlRenderer_Bitmap() = default;
    GButtonCtrlRenderer_Bitmap(const GButtonCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass& pass) override;
    bool Install(GPropertyInterface* theme, int flag) override;

    static GButtonCtrl* AsButton(GCtrl* control);
    // The next state to try when a per-state property is missing (32: none).
    static int PrimaryFallback(int state);
    static int SecondaryFallback(int state);
    // The 32 per-state ids of a table: 0 skins, 1 image skins, 2 caption colours, 3 shadow colours.
    static const uint16_t* StateIds(int table);
    // Pointer over it, tracking it, or forced.
    static bool IsHot(const GButtonCtrl* button);
    // The first state from the button's visual state on, by the fallback walk, at which found(id) holds; -1 none.
    template <class Found> static int WalkStates(const GButtonCtrl* button, const uint16_t* ids, Found&& found)
    {
        for (int s = VisualState(button); s >= 0 && s < 32;) {
            if (found(ids[s]))
                return s;
            const int p = PrimaryFallback(s);
            s = (p != 32 && IsHot(button)) ? p : SecondaryFallback(s);
        }
        return -1;
    }
    static int VisualState(const GButtonCtrl* button);
    static GCtrlBitmapSkin* FindStateSkin(const GButtonCtrl* button, int table);
    // The control rectangle inset by GFC_Control_Button_Size_BorderMargin when defined.
    static GRect BorderRect(const GButtonCtrl* button);
    // The standard hit-test fill (0xFF0000, destination combine {1, 0}). The toolkit's hit-test surface
    // (GDSHitTest) is not in the kit, whose hit test reads regions: a hit-test pass is drawn for its callers.
    static void HitTestFill(GDrawContext& context, const GRect& rect);
    // The focus rectangle of the indicator for the given control rectangle; false when no indicator is drawn.
    static bool FocusRect(const GButtonCtrl* button, const GRect& controlRect, GRect& out);
    static GCtrlBitmapSkin* FocuserSkin(const GButtonCtrl* button);
    static void PaintFocusIndicator(GDrawContext& context, GButtonCtrl* button, const GRect& controlRect,
                                    const GRect& update, const GDrawPass& pass);
    static void PaintImage(GDrawContext& context, GButtonCtrl* button, const GDrawPass& pass);
    static void PaintCaption(GDrawContext& context, GButtonCtrl* button, const GDrawPass& pass);
    // The content drawing of the looks.
    static void PaintContent(GDrawContext& context, GButtonCtrl* button, const GRect& update, const GDrawPass& pass);
    // The region of the plain, label, link, image and toggle looks.
    static bool ContentRegion(GRegionSet& regions, int backCapsMode, GButtonCtrl* button);
    // Writes a look's defaults into a button style and links its GFC_Control_Button ids to the default style.
    static void LinkToDefaultStyle(GPropertyInterface* style);
    static void SetFlagValue(GPropertyMap& map, uint16_t id, uint64_t value);
    // The label and image looks' defaults: the renderer, no border margin, the content's down offset, the
    // down-offset flag, then the alignment flags given (id, value), and the link to the default style.
    struct FlagValue
    {
        uint16_t id;
        uint64_t value;
    };
    static void WriteContentLook(GPropertyInterface* style, GCtrlRenderer* renderer, GPoint downOffset,
                                 std::initializer_list<FlagValue> flags);
};
