#pragma once
// The base of every bitmap control renderer: the kit's renderer interface plus Install, which stores the
// renderer and its parts into its kind's default style of a theme. A bare one neither sizes nor paints; its
// region answer leaves the region set as the caller gave it.

#include "client/theme/language/ThemeClassRecord.h"

#include <gfc/GCtrl.h>

class GCtrlBitmapSkin;

// The blit effect's bilinear filter.
inline constexpr uint32_t GFC_BFX_FILTER_BILINEAR = 0x1000;

class GCtrlRenderer_Bitmap : public GCtrlRenderer
{
public:
    THEME_DECLARE_CLASS(GCtrlRenderer_Bitmap)
    GCtrlRenderer_Bitmap() = default;
    GCtrlRenderer_Bitmap(const GCtrlRenderer_Bitmap& other) = default;

    bool GetRegion(GRegionSet& regions, int backCapsMode, GCtrl* control) override;
    virtual bool Install(GPropertyInterface* theme, int flag);

    // The control's local rectangle (0, 0, width - 1, height - 1); a width or height below 1 gives -1.
    static GRect LocalRect(const GCtrl* control);
    // The skin under skinIds[state], or under skinIds[0] when that one is missing (and state is not 0).
    static GCtrlBitmapSkin* FindSkin(const GCtrl* control, const uint16_t* skinIds, int state);
    // The six-state skin index: 1 disabled, plus 4 when the window is not active, else plus 2 when the control
    // is not.
    static int SkinState(const GCtrl* control);
    // The control's background (kind 0: GFC_Control_Color_Surface with GFC_Control_Combine_Surface); false
    // when the control has none.
    static bool GetBackground(const GCtrl* control, int& kind, GColor& color, GColorCombine& combine);
    // Fills the rectangle with the control's background when it has one whose kind is not 1.
    static void FillBackground(GDrawContext& context, const GCtrl* control, const GRect& rect);
    // Fills the rectangle with one colour and combine through the context's fill effect.
    static void FillWith(GDrawContext& context, const GRect& rect, GColor color, const GColorCombine& combine);
    // Fills the rectangle with the colour and combine the control's properties give (0 and the default
    // combine where a property is unset).
    static void FillFromProperties(GDrawContext& context, const GCtrl* control, uint16_t colorId,
                                   uint16_t combineId, const GRect& rect);
    // Sets the context's blit effect: factor colour and combines, colour key 0 under the mask 0xFFFFFF.
    static void SetBlitFx(GDrawContext& context, GColor factor, const GColorCombine& dest,
                          const GColorCombine& factorCombine, uint32_t flags);
};
