#pragma once
// Image controls: a bitmap (or one of a list) drawn at an origin, scaled with 16, over an inner fill with
// 0x300; the bitmap colour modulates it.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>

inline constexpr uint32_t GFC_CF_IMAGE_SCALE = 16;
inline constexpr uint32_t GFC_CF_IMAGE_HTILE = 0x40;
inline constexpr uint32_t GFC_CF_IMAGE_VTILE = 0x80;
inline constexpr uint32_t GFC_CF_IMAGE_INNERFILL_FRAME = 0x100;  // the margins around the picture
inline constexpr uint32_t GFC_CF_IMAGE_INNERFILL_BITMAP = 0x200; // the picture's own area
inline constexpr uint32_t GFC_CF_IMAGE_INNERFILL = 0x300;

class GImageCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GImageCtrl)
    GImageCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
               uint16_t styleId = 0, GBitmap* bitmap = nullptr, uint32_t imageFlags = 0);
    GImageCtrl(const GImageCtrl& other);
    ~GImageCtrl() override;

    void SetBitmap(GBitmap* bitmap);
    GBitmap* GetBitmap() const;
    void SetImageFlags(uint32_t flags) { m_uiImageFlags = flags; Invalidate(); }
    uint32_t GetImageFlags() const { return m_uiImageFlags; }
    // Where the bitmap's top-left lies in the control (negative shows a later cell).
    void SetImageOrigin(GPoint origin) { m_kOrigin = origin; Invalidate(); }
    GPoint GetImageOrigin() const { return m_kOrigin; }
    // A list of bitmaps (each referenced) and the one shown (-1: the plain bitmap).
    void SetBitmapList(GBitmap* const* bitmaps, int count);
    bool SelectBitmap(int index);
    uint16_t GetDefaultStyleId() const override;
    // The explicit picture size; a side of 0 is not set.
    void SetImageSize(GSize size) { m_kImageSize = size; Invalidate(); }
    GSize GetImageSize() const { return m_kImageSize; }
    // Where the picture lies: at the image origin, each side the explicit one or else the content's; scaled
    // without an explicit size, the whole control. The area the picture may tile over is the control.
    GRect GetPictureRect(const GSize& content) const;
    GRect GetPictureArea() const { return GetLocalRect(); }

    // Room for what a renderer read of the control's properties in its last paint, so that its next paint need not
    // look them up again. The renderer decides what each field holds.
    struct PaintNotes
    {
        GColor colors[2] = {};
        GColorCombine combines[4] = {};
        GObject* objects[2] = {}; // held by the property maps they were read from
        GSize sizes[2] = {};
        bool found[2] = {};
    };
    // The notes renderer filled, with good true while they hold: the control is in a tree (where its answers are
    // kept, see FindProperty) and sees no property change since. Otherwise good is false, and the renderer fills
    // the notes afresh before it reads the control's properties for anything else.
    PaintNotes& GetPaintNotes(const void* renderer, bool& good) const;

protected:
    // The picture fields its renderer reads lie past the control's first lines.
    void PrefetchPaintData() const override;

private:
    GBitmap* m_pkBitmap = nullptr;
    std::vector<GBitmap*> m_kList;
    int m_iSelected = -1;
    uint32_t m_uiImageFlags;
    GPoint m_kOrigin;
    GSize m_kImageSize{0, 0};
    mutable PaintNotes m_kPaintNotes;
    mutable const void* m_pvPaintNotesOwner = nullptr;
    mutable uint32_t m_uiPaintNotesGeneration = 0;
    mutable uint32_t m_uiPaintNotesRevision = 0;
};
