#pragma once
// Range controls: a value in [minimum, maximum] kept in a range access; scroll bars with arrow buttons, track
// and grip; sliders with a grip and tick items. Changes send OnPosChange and OnGripPos (the user's also
// OnUIPosChange and OnUIGripPos), each with the new value first and the control second, after the value
// changed.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GDataAccess.h>
#include <gfc/GFlags.h>

#include <vector>

// Parts of a range control a point can fall on.
enum GRangePart { kGRangeNone, kGRangeBackButton, kGRangeForwardButton, kGRangeTrackBack, kGRangeTrackForward, kGRangeGrip };

class GRangeCtrlBase : public GCtrl, public GDataAccessWrapper
{
public:
    GFC_DECLARE_TYPE(GRangeCtrlBase)
    GRangeCtrlBase(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
                   uint32_t flags2 = 0, uint16_t styleId = 0, const GRange& range = GRange{0, 99}, int32_t pageSize = 0,
                   int32_t value = 0, int32_t lineStep = 1, int32_t pageStep = 0);
    GRangeCtrlBase(const GRangeCtrlBase& other);

    // The range and page size; the value is kept inside (a change is reported as the program's).
    void SetRange(const GRange& range, int32_t pageSize);
    GRange GetRange() const;
    int32_t GetPageSize() const;
    // Clamped into the range; false when the value stays. Reported as a change by the program.
    bool SetValue(int32_t value);
    int32_t GetValue() const;
    void SetSteps(int32_t lineStep, int32_t pageStep);
    int32_t GetLineStep() const;
    int32_t GetPageStep() const;
    void SetRangeFlags(uint32_t flags) { m_uiRangeFlags = flags; UpdateChildLayout(); }
    uint32_t GetRangeFlags() const { return m_uiRangeFlags; }
    virtual bool IsVertical() const = 0;

    // ---- geometry for renderers (local coordinates)
    GRect GetBackButtonRect() const;
    GRect GetForwardButtonRect() const;
    GRect GetTrackRect() const;
    GRect GetGripRect() const;
    GRangePart PartAt(int x, int y) const;
    bool IsDragging() const { return m_bDragging; }
    // The part under the pointer while the pointer is over the control (or it holds the capture), else none.
    GRangePart GetPointerPart() const;
    // Where the value lies along the track, from its start: 0 at the minimum, the track's length - 1 at the
    // maximum.
    int GetThumbPosition() const;
    // The arrow or track part held down and stepping again while held (kGRangeNone when none).
    GRangePart GetRepeatPart() const { return m_eRepeatPart; }

    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    void HandleResize(int width, int height) override;
    void OnTimer(uint16_t timerId) override;

    // Auto-repeat of a held arrow or track: the first repeat after this delay, then at this interval.
    static constexpr uint32_t kRepeatDelay = 400;
    static constexpr uint32_t kRepeatInterval = 50;

protected:
    // A change by the program or the user; the messages when the value moved.
    bool ChangeValue(int64_t value, bool byUser);
    GRangeAccess* Access() const;
    // Arrow buttons' length along the axis (0: none, sliders) and the grip's length.
    virtual int ButtonLength() const { return 0; }
    virtual int GripLength() const;
    int64_t ValueAtGrip(int gripStart) const;
    void OnWheel(int amount);
    // One step of an arrow or track part, as the user's.
    void StepPart(GRangePart part);
    void StopRepeat();

    uint32_t m_uiRangeFlags = 0;
    bool m_bDragging = false;
    int m_iDragOffset = 0;
    GRangePart m_eRepeatPart = kGRangeNone;
    GPoint m_kRepeatPoint;
};

class GScrollCtrl : public GRangeCtrlBase
{
public:
    GFC_DECLARE_TYPE(GScrollCtrl)
    GScrollCtrl(const GRange& range = GRange{0, 99}, int32_t pageSize = 0, uint32_t flags = GFC_CF_FOCUSABLE,
                uint16_t styleId = 0, uint32_t scrollFlags = 0);
    GScrollCtrl(const GScrollCtrl& other);

    bool IsVertical() const override { return !(m_uiRangeFlags & GFC_CF_SCROLL_HORIZONTAL); }
    uint16_t GetDefaultStyleId() const override;

protected:
    int ButtonLength() const override;
    void UpdateChildLayout() override;
};

// One item of a slider, laid out by the slider along its track; the slider's renderer paints it through the
// item part the item names (a child that paints nothing itself).
class GSliderItem : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GSliderItem)
    GSliderItem() : GCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT, 0, 0) {}
    GSliderItem(const GSliderItem& other) = default;
    // The id of the slider's property naming this item's part.
    virtual uint16_t GetPartId() const;
    int32_t position = 0; // in range units
};

// One tick of a slider: position, type, second word and flags as given.
class GSliderTickItem : public GSliderItem
{
public:
    GFC_DECLARE_TYPE(GSliderTickItem)
    GSliderTickItem() = default;
    GSliderTickItem(const GSliderTickItem& other) = default;
    uint16_t GetPartId() const override;
    int32_t type = 0;
    int32_t word2 = 0;
    uint32_t tickFlags = 0;
};

// A text beside the track (GFC_Control_Slider_Renderer_TextItem).
class GSliderTextItem : public GSliderItem
{
public:
    GFC_DECLARE_TYPE(GSliderTextItem)
    GSliderTextItem() = default;
    GSliderTextItem(const GSliderTextItem& other) = default;
    uint16_t GetPartId() const override;
    GString text;
};

// A picture beside the track (GFC_Control_Slider_Renderer_ImageItem), with an optional destination combine
// of its own.
class GSliderImageItem : public GSliderItem
{
public:
    GFC_DECLARE_TYPE(GSliderImageItem)
    GSliderImageItem() = default;
    GSliderImageItem(const GSliderImageItem& other) = default;
    uint16_t GetPartId() const override;
    GRef<GBitmap> image;
    bool hasDestCombine = false;
    GColorCombine destCombine;
};

// The template of a slider's value display: its kind and scale.
class GSliderValueItem : public GSliderItem
{
public:
    GFC_DECLARE_TYPE(GSliderValueItem)
    GSliderValueItem() = default;
    GSliderValueItem(const GSliderValueItem& other) = default;
    int32_t kind = 9;
    double scale = 1.0;
};

class GSliderCtrl;
class GDrawContext;
struct GDrawPass;

// Paint flags a slider computes per item for its item parts.
inline constexpr uint32_t kGSliderItemWindowActive = 0x4;
inline constexpr uint32_t kGSliderItemDisabled = 0x8;
inline constexpr uint32_t kGSliderItemCurrent = 0x10;
inline constexpr uint32_t kGSliderItemHidden = 0x20;
inline constexpr uint32_t kGSliderItemPressed = 0x40;
inline constexpr uint32_t kGSliderItemPointerInside = 0x80;

// A slider's item parts: measure and paint one item (a tick, later texts and images) at its rectangle in the
// slider's coordinates. The bases measure the item's rectangle and paint nothing (false).
class GSliderItemRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GSliderItemRenderer)
    virtual bool GetItemSize(GSize& out, GSliderCtrl* slider, GCtrl* item);
    virtual bool PaintItem(GDrawContext& context, GSliderCtrl* slider, GCtrl* item, uint32_t flags, const GRect& rect,
                           const GDrawPass& pass);
};

// The tick part (GFC_Control_Slider_Renderer_TickItem).
class GSliderTickItemRenderer : public GSliderItemRenderer
{
public:
    GFC_DECLARE_TYPE(GSliderTickItemRenderer)
};

class GSliderTextItemRenderer : public GSliderItemRenderer
{
public:
    GFC_DECLARE_TYPE(GSliderTextItemRenderer)
};

class GSliderImageItemRenderer : public GSliderItemRenderer
{
public:
    GFC_DECLARE_TYPE(GSliderImageItemRenderer)
};

class GSliderCtrl : public GRangeCtrlBase
{
public:
    GFC_DECLARE_TYPE(GSliderCtrl)
    GSliderCtrl(const GRange& range = GRange{0, 99}, int32_t pageSize = 99, int32_t value = 50, int32_t lineStep = 1,
                int32_t pageStep = 1, uint32_t flags = GFC_CF_FOCUSABLE, uint32_t flags2 = 0, uint16_t styleId = 0);
    GSliderCtrl(const GSliderCtrl& other);

    // Slider words (0x400000 in the client's) and the second word.
    void Setup(uint32_t sliderFlags, uint32_t word2)
    {
        m_uiRangeFlags = sliderFlags;
        m_uiWord2 = word2;
        UpdateChildLayout();
    }
    // Appends a tick (a part cloned from GFC_Control_Slider_Child_TickItem when the style has one).
    GSliderTickItem* AddTickItem(int32_t position, int32_t type, int32_t word2, uint32_t flags);
    int GetTickCount() const { return static_cast<int>(m_kTicks.size()); }
    GSliderTickItem* GetTickItem(int index) const;
    void RemoveAllTickItems();
    // Appends a text or picture item (the slider holds it as a child); every item, ticks included, in the
    // order added.
    void AddItem(GSliderItem* item);
    int GetItemCount() const { return static_cast<int>(m_kItems.size()); }
    GSliderItem* GetItem(int index) const;
    void SetCurrentItem(int index) { m_iCurrentItem = index; Invalidate(); }
    int GetCurrentItem() const { return m_iCurrentItem; }
    // Paints every item that is not hidden through its part, at its rectangle, with its paint flags.
    void PaintItems(GDrawContext& context, const GDrawPass& pass);
    // The slider's flags as one 64-bit word: the slider word low, the second word high.
    uint64_t GetSliderFlags() const { return m_uiRangeFlags | (static_cast<uint64_t>(m_uiWord2) << 32); }
    // The direction of the values along the track reversed (filled from the far end).
    void SetReversed(bool reversed) { m_bReversed = reversed; Invalidate(); }
    bool IsReversed() const { return m_bReversed; }
    bool IsPressed() const { return m_bDragging || m_eRepeatPart != kGRangeNone; }
    // The slider's body (its whole rectangle) and the margins the track reaches beyond its rectangle (none).
    GRect GetBodyRect() const { return GetLocalRect(); }
    GRectMargin GetTrackExtension() const { return GRectMargin{}; }
    // The paint flags of an item (kGSliderItem…): window active, disabled, current, hidden, pressed, pointer inside.
    uint32_t GetItemPaintFlags(const GCtrl* item) const;
    GSliderTickItemRenderer* GetTickItemRenderer() const;

    bool IsVertical() const override { return (m_uiRangeFlags & GFC_CF_SLIDER_VERTICAL) != 0; }
    uint16_t GetDefaultStyleId() const override;

protected:
    int GripLength() const override;
    void UpdateChildLayout() override;

private:
    uint32_t m_uiWord2 = 0;
    std::vector<GSliderTickItem*> m_kTicks; // children
    std::vector<GSliderItem*> m_kItems;     // children, ticks included
    int m_iCurrentItem = -1;
    bool m_bReversed = false;
};
