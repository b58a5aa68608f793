#pragma once
// Content renderers: the text or image content of a control, sized and painted into a target rectangle by the
// renderer of the control's kind. The bases size nothing and paint nothing.

#include <gfc/GCtrl.h>

class GCtrlTextRenderer : public GObject
{
public:
    GFC_DECLARE_TYPE(GCtrlTextRenderer)
    GCtrlTextRenderer() = default;
    GCtrlTextRenderer(const GCtrlTextRenderer& other) = default;
    virtual bool GetContentSize(GSize& out, GCtrl* control, int sizeKind);
    virtual bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass);
};

class GCtrlObjectRenderer : public GObject
{
public:
    GFC_DECLARE_TYPE(GCtrlObjectRenderer)
    GCtrlObjectRenderer() = default;
    GCtrlObjectRenderer(const GCtrlObjectRenderer& other) = default;
    virtual bool GetContentSize(GSize& out, GCtrl* control, int sizeKind);
    virtual bool PaintContent(GDrawContext& context, GCtrl* control, const GRect& target, const GDrawPass& pass);
};

class GImageCtrl;

// The picture of an image control: PaintPicture sets the blit effect from the control's picture colour and
// combines and calls PaintContent once per tile of the picture's size over the tiled rectangle.
class GImageBitmapRenderer : public GCtrlObjectRenderer
{
public:
    GFC_DECLARE_TYPE(GImageBitmapRenderer)
    GImageBitmapRenderer() = default;
    GImageBitmapRenderer(const GImageBitmapRenderer& other) = default;
    bool PaintPicture(GDrawContext& context, GImageCtrl* image, const GRect& picture, const GRect& tiled,
                      const GDrawPass& pass);
    // The same with the picture colour and combines given (a renderer that noted them from the control).
    bool PaintPictureWith(GDrawContext& context, GImageCtrl* image, const GRect& picture, const GRect& tiled,
                          const GDrawPass& pass, GColor factor, GColorCombine dest, GColorCombine factorCombine);

protected:
    // One tile of the picture: PaintContent with the image as its control, unless the renderer knows the image.
    virtual bool PaintTile(GDrawContext& context, GImageCtrl* image, const GRect& target, const GDrawPass& pass);
};
