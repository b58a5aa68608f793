#pragma once
// Tab strips: items with captions side by side; a click on an item selects it (OnUISelectItem, then
// OnSelectItem to the tab's parent); item flags bit 0 current, bit 1 disabled.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GFlags.h>

#include <vector>

class GDrawContext;
class GFont;
class GTabCtrl;

// The 64-bit tab flags (GetTabFlags): the strip's side and body in the first word; the focus outline and the
// items' default alignment and arrangement in the second.
// The side's values are GFC_CF_TAB_TOP .. GFC_CF_TAB_RIGHT (GFlags.h).
inline constexpr uint64_t GFC_CF_TAB_SIDE = 0x3;
inline constexpr uint64_t GFC_CF_TAB_FRAME = 0x300;
inline constexpr uint64_t GFC_CF_TAB_FRAME_PANEL = 0x0, GFC_CF_TAB_FRAME_BASELINE = 0x100, GFC_CF_TAB_FRAME_NONE = 0x200;
inline constexpr uint64_t GFC_CF_TAB_FOCUS = 0x70ull << 32;
inline constexpr uint64_t GFC_CF_TAB_FOCUS_NONE = 0x10ull << 32, GFC_CF_TAB_FOCUS_TEXT = 0x20ull << 32,
                          GFC_CF_TAB_FOCUS_IMAGE = 0x30ull << 32, GFC_CF_TAB_FOCUS_CONTENT = 0x40ull << 32,
                          GFC_CF_TAB_FOCUS_ITEM = 0x50ull << 32;
inline constexpr uint64_t GFC_CF_TAB_ITEM_VCENTER = 0x100ull << 32, GFC_CF_TAB_ITEM_TOP = 0x200ull << 32,
                          GFC_CF_TAB_ITEM_BOTTOM = 0x300ull << 32;
inline constexpr uint64_t GFC_CF_TAB_ITEM_HCENTER = 0x1000ull << 32, GFC_CF_TAB_ITEM_LEFT = 0x2000ull << 32,
                          GFC_CF_TAB_ITEM_RIGHT = 0x3000ull << 32;
inline constexpr uint64_t GFC_CF_TAB_ITEM_TEXT_VCENTER = 0x10000ull << 32, GFC_CF_TAB_ITEM_TEXT_TOP = 0x20000ull << 32,
                          GFC_CF_TAB_ITEM_TEXT_BOTTOM = 0x30000ull << 32, GFC_CF_TAB_ITEM_TEXT_INTOP = 0x40000ull << 32,
                          GFC_CF_TAB_ITEM_TEXT_INBOTTOM = 0x50000ull << 32;
inline constexpr uint64_t GFC_CF_TAB_ITEM_TEXT_HCENTER = 0x100000ull << 32, GFC_CF_TAB_ITEM_TEXT_LEFT = 0x200000ull << 32,
                          GFC_CF_TAB_ITEM_TEXT_RIGHT = 0x300000ull << 32, GFC_CF_TAB_ITEM_TEXT_INLEFT = 0x400000ull << 32,
                          GFC_CF_TAB_ITEM_TEXT_INRIGHT = 0x500000ull << 32;

// A tab's sizes as the item part measures them: natural and selected sizes, the skins' extents, the cut-off
// amounts and cut sizes (default and selected), and the item option word.
struct GTabItemSize
{
    GSize natural;
    GSize selected;
    GRectMargin extentDefault;
    GRectMargin extentSelected;
    uint32_t cutOffDefault = 0;
    uint32_t cutSizeDefault = 0;
    uint32_t cutOffSelected = 0;
    uint32_t cutSizeSelected = 0;
    uint32_t options = 0;
};

// Layout-word bits the tab adds for its item part: the pointer is over the item; the item is the selected one
// and the tab has the focus.
inline constexpr uint32_t kGTabItemHot = 0x1;
inline constexpr uint32_t kGTabItemFocused = 0x2;

// The item part (GFC_Control_Tab_Renderer_Item): measures and paints one tab. The option word is the item's
// flags (bit 0 current, bit 1 disabled). The base measures as the kit does (the caption in the tab's font,
// 16 pixels wider, 6 higher) and paints nothing (false).
class GTabItemRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GTabItemRenderer)
    virtual bool GetItemSize(GTabItemSize& out, uint32_t options, const GString& caption, int image, GTabCtrl* tab,
                             uint32_t layout);
    virtual bool PaintItem(uint32_t options, const GString& caption, int image, GTabCtrl* tab, GDrawContext& context,
                           const GRect& visible, const GRect& full, uint32_t layout, const GRect& clip, int mode);
};

class GTabCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GTabCtrl)
    GTabCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0x8040,
             uint32_t flags2 = 0, uint16_t styleId = 0);
    GTabCtrl(const GTabCtrl& other) = default;

    // Item access (null: the kit's default access) and the two set-up words.
    bool Init(GObject* access, uint32_t word1, uint32_t word2);
    // Inserts at position (-1: the end); the index given.
    int InsertItem(int position, const char16_t* caption, int image, intptr_t user);
    // Makes index current; report sends OnSelectItem. False for an index outside the items or disabled.
    bool SelectItem(int index, bool report = true);
    int GetItemCount() const { return static_cast<int>(m_kItems.size()); }
    int GetSelectedIndex() const;
    int GetHoverIndex() const { return m_iHover; }
    uint32_t GetItemFlags(int index) const;
    bool SetItemEnabled(int index, bool enabled);
    // The item rectangle in the tab's local coordinates.
    GRect GetItemRect(int index) const;
    // Items that would pass the strip's right edge start a new row below (off: one row, however long).
    void SetWrapItems(bool on)
    {
        m_bWrap = on;
        ItemsChanged();
    }
    bool IsWrapItems() const { return m_bWrap; }
    const GString* GetItemCaption(int index) const;
    int GetItemImage(int index) const;
    // The item part of the style, or null; the layout word of an item (kGTabItemHot, kGTabItemFocused).
    GTabItemRenderer* GetItemRenderer() const;
    // The captions' font: GFC_Control_Tab_Font_Text, else the kit's default font.
    const GFont* GetFont() const;
    uint32_t GetItemLayoutWord(int index) const;

    // ---- what the theme's tab painting reads
    // The two set-up words as the 64-bit tab flags: the first word (strip side 0x3, body 0x300) is Init's
    // word2, the second (item alignment and arrangement, focus outline 0x70) Init's word1.
    uint64_t GetTabFlags() const { return m_uiWord2 | static_cast<uint64_t>(m_uiWord1) << 32; }
    // The item option word: the item's own alignment and arrangement fields, bit 0x1 while it is disabled.
    void SetItemOptions(int index, uint32_t options);
    uint32_t GetItemOptionWord(int index) const;
    // The layout word of the kit's one row along the strip: 0x4 selected, the place in the row (0 single,
    // 0x100 first, 0x200 middle, 0x300 last), base level, alignment Begin, and the edges the row's ends touch
    // (0x10000 begin, 0x20000 end).
    uint32_t GetItemPlacementWord(int index) const;
    // The strip's thickness: the tallest item.
    int GetStripThickness() const;
    // The images items name by number (referenced); null for -1 or a number past the list.
    void SetImageList(const std::vector<GBitmap*>& images);
    GBitmap* GetImage(int image) const;

    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    // Its items take the pointer, whatever the theme draws for them.
    bool HitByPass(int x, int y) override;
    uint16_t GetDefaultStyleId() const override;

private:
    struct Item
    {
        GString caption;
        uint32_t flags;
        int image;
        intptr_t user;
        uint32_t options = 0;
    };
    int ItemAt(int x, int y) const;
    // The items' rectangles are measured again after this (an item, its flags or options, the images, the words).
    void ItemsChanged()
    {
        ++m_uiItemsRevision;
        Invalidate();
    }
    // The rectangles of every item, measured once for what they depend on and kept until it changes: a paint
    // asks for each item's place and the strip's thickness, and the measure reads the theme for every item.
    const std::vector<GRect>& ItemRects() const;
    struct RectsKey
    {
        uint32_t items = 0, sharedGeneration = 0, properties = 0;
        int width = 0, hover = 0;
        bool focused = false, enabled = false;
        bool operator==(const RectsKey&) const = default;
    };
    RectsKey CurrentRectsKey() const;
    std::vector<Item> m_kItems;
    uint32_t m_uiItemsRevision = 1;
    mutable RectsKey m_kRectsKey;
    mutable std::vector<GRect> m_kItemRects;
    int m_iHover = -1;
    bool m_bWrap = false;
    uint32_t m_uiWord1 = 0x110100;
    uint32_t m_uiWord2 = 0;
    std::vector<GRef<GBitmap>> m_kImages;
};
