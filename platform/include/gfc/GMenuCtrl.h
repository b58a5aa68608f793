#pragma once
// Menus and menu bars: a list of items (text items, separators, toggle items, items that open a menu), each
// measured and painted by the item part its style names; the program sets which item is highlighted and
// which is opened. Pop-up menus lay their items out top to bottom, menu bars left to right in their item area.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GString.h>

#include <string>
#include <vector>

inline constexpr uint32_t GFC_CF_MENU_NOINNERFILL = 0x4; // menu flags, in the field 0xC
inline constexpr uint32_t GFC_CF_MENU_NOINNERFILL_OFF = 0x8;
inline constexpr uint32_t GFC_CF_MENUBAR_NOINNERFILL = 0x4; // menu-bar flags, in the field 0xC
inline constexpr uint32_t GFC_CF_MENUBAR_NOINNERFILL_OFF = 0x8;

// Item paint flags: highlighted, opened (its menu shown).
inline constexpr uint32_t kGMenuItemHighlighted = 0x1;
inline constexpr uint32_t kGMenuItemOpened = 0x2;
// Item state bits: disabled, and (combo items) a reserved image column.
inline constexpr uint32_t kGMenuItemDisabled = 0x1;

class GMenuItem : public GObject
{
public:
    GFC_DECLARE_TYPE(GMenuItem)
    GMenuItem() = default;
    GMenuItem(const GMenuItem& other) = default;
    explicit GMenuItem(const char16_t* text, bool separator = false) : m_kText(text), m_bSeparator(separator) {}

    bool IsSeparator() const { return m_bSeparator; }
    uint32_t GetState() const { return m_uiState; }
    void SetState(uint32_t state) { m_uiState = state; }
    bool IsDisabled() const { return (m_uiState & kGMenuItemDisabled) != 0; }
    const GString& GetText() const { return m_kText; }
    void SetText(const char16_t* text) { m_kText = GString(text); }
    // The second text (a shortcut's name), shown at the right.
    const GString& GetSecondText() const { return m_kSecondText; }
    void SetSecondText(const char16_t* text) { m_kSecondText = GString(text); }
    int GetMnemonic() const { return m_iMnemonic; }
    void SetMnemonic(int index) { m_iMnemonic = index; }
    // The item's own font (referenced), or null.
    GFont* GetFont() const { return m_kFont.Get(); }
    void SetFont(GFont* font) { m_kFont.Set(font); }
    // The picture for a control (the same for every control here), or null.
    GBitmap* GetBitmap(const GCtrl*) const { return m_kBitmap.Get(); }
    void SetBitmap(GBitmap* bitmap) { m_kBitmap.Set(bitmap); }
    // An image combine of the item's own, which replaces the state's destination combine.
    bool GetImageCombine(GColorCombine& out) const
    {
        if (m_bHasImageCombine)
            out = m_kImageCombine;
        return m_bHasImageCombine;
    }
    void SetImageCombine(const GColorCombine& combine)
    {
        m_kImageCombine = combine;
        m_bHasImageCombine = true;
    }

private:
    GString m_kText;
    GString m_kSecondText;
    bool m_bSeparator = false;
    uint32_t m_uiState = 0;
    int m_iMnemonic = -1;
    GRef<GFont> m_kFont;
    GRef<GBitmap> m_kBitmap;
    GColorCombine m_kImageCombine;
    bool m_bHasImageCombine = false;
};

// A check or radio item (kind 1 radio).
class GMenuToggleItem : public GMenuItem
{
public:
    GFC_DECLARE_TYPE(GMenuToggleItem)
    GMenuToggleItem() = default;
    GMenuToggleItem(const GMenuToggleItem& other) = default;
    GMenuToggleItem(const char16_t* text, int kind, bool toggled) : GMenuItem(text), m_iKind(kind), m_bToggled(toggled)
    {
    }
    int GetKind() const { return m_iKind; }
    bool IsToggled() const { return m_bToggled; }
    void SetToggled(bool toggled) { m_bToggled = toggled; }

private:
    int m_iKind = 0;
    bool m_bToggled = false;
};

// An item that opens a menu of its own.
class GSubMenuItem : public GMenuItem
{
public:
    GFC_DECLARE_TYPE(GSubMenuItem)
    GSubMenuItem() = default;
    GSubMenuItem(const GSubMenuItem& other) = default;
    explicit GSubMenuItem(const char16_t* text) : GMenuItem(text) {}
};

// The item parts (GFC_Control_Menu_Renderer_TextItem / _SeparatorItem, the same for menu bars). The bases
// measure as the kit does: a text item its caption in the kit's default font (its own font when it has one)
// with 4 pixels left and right and 2 above and below; a separator (0, 4). The text part paints nothing
// (false); the separator part draws one grey line across the middle.
class GMenuTextItemRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GMenuTextItemRenderer)
    virtual bool GetItemSize(GSize& out, GMenuItem* item, GCtrl* menu);
    virtual bool PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& rect, uint32_t flags,
                           const GDrawPass& pass);
};

class GMenuSeparatorItemRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GMenuSeparatorItemRenderer)
    virtual bool GetItemSize(GSize& out, GMenuItem* item, GCtrl* menu);
    virtual bool PaintItem(GMenuItem* item, GCtrl* menu, GDrawContext& context, const GRect& rect, uint32_t flags,
                           const GDrawPass& pass);
};

// What menus and menu bars share: the items, the highlighted and opened item, the item parts.
class GMenuCtrlBase : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GMenuCtrlBase)
    GMenuCtrlBase(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                  uint16_t styleId = 0);
    GMenuCtrlBase(const GMenuCtrlBase& other) = default;

    // Appends an item (referenced); its index.
    int AddItem(GMenuItem* item);
    int GetItemCount() const { return static_cast<int>(m_kItems.size()); }
    GMenuItem* GetItem(int index) const;
    void SetHighlightedItem(int index)
    {
        m_iHighlighted = index;
        Invalidate();
    }
    int GetHighlightedItem() const { return m_iHighlighted; }
    void SetOpenedItem(int index)
    {
        m_iOpened = index;
        Invalidate();
    }
    int GetOpenedItem() const { return m_iOpened; }
    // The paint flags of an item (kGMenuItem...).
    uint32_t GetItemPaintFlags(int index) const;
    void SetMenuFlags(uint32_t flags)
    {
        m_uiMenuFlags = flags;
        Invalidate();
    }
    uint32_t GetMenuFlags() const { return m_uiMenuFlags; }
    // The item's size through its part (separator or text), (0, 0) without one.
    GSize GetItemSize(int index);
    virtual GRect GetItemRect(int index) = 0;
    // The renderer paints the background, then every item through its part, then the children.
    void OnPaint(GDrawContext& context, const GRect& area) override;
    // The item under a local point, -1 for none.
    int ItemAt(int x, int y);
    // Executes an item that is neither a separator nor disabled (in an enabled menu): a sub-menu item becomes the
    // opened item; a check item flips, a radio item is set and the radio items next to it (up to a separator)
    // cleared; then GFC_Control_Menu_Message_OnExecuteItem (item index, menu) is notified. False otherwise.
    bool ExecuteItem(int index);
    // The kind's bindings (read by name from the style chain) and the pointer: a move highlights the item under
    // it, a press on an item highlights it (a menu bar executes it), a release on the highlighted item executes it
    // (menus).
    bool HandleInput(GInputMessage& input) override;

protected:
    virtual uint16_t TextPartId() const = 0;
    virtual uint16_t SeparatorPartId() const = 0;
    // The binding list's id and the command a binding names, by their names' ends ("Execute").
    virtual const char* KindName() const = 0;
    // One binding command of the kind; true when it did something.
    virtual bool RunCommand(const std::string& command);
    // The next item from index in direction step (+1 or -1) that can be executed, wrapping; -1 for none.
    int NextSelectable(int index, int step) const;
    bool IsSelectable(int index) const;

private:
    std::vector<GRef<GMenuItem>> m_kItems;
    int m_iHighlighted = -1;
    int m_iOpened = -1;
    uint32_t m_uiMenuFlags = GFC_CF_MENU_NOINNERFILL_OFF;
};

// A pop-up menu: items top to bottom, each the menu's width, inside GFC_Control_Menu_Size_Margin.
class GMenuCtrl : public GMenuCtrlBase
{
public:
    GFC_DECLARE_TYPE(GMenuCtrl)
    GMenuCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
              uint16_t styleId = 0);
    GMenuCtrl(const GMenuCtrl& other) = default;
    GRect GetItemRect(int index) override;
    // "GFC_Control_DefaultMenu_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

protected:
    uint16_t TextPartId() const override;
    uint16_t SeparatorPartId() const override;
    const char* KindName() const override { return "Menu"; }
    // Up, Down, Home and End move the highlight; Cancel hides the menu; Left and Right belong to a menu bar the
    // menu does not know, so they do nothing here.
    bool RunCommand(const std::string& command) override;
};

// A menu bar: items left to right in the item area, each its measured width and the area's height.
class GMenuBarCtrl : public GMenuCtrlBase
{
public:
    GFC_DECLARE_TYPE(GMenuBarCtrl)
    GMenuBarCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = 0, uint32_t flags2 = 0,
                 uint16_t styleId = 0);
    GMenuBarCtrl(const GMenuBarCtrl& other) = default;
    // The local rectangle less 2 pixels left and right and 1 above and below.
    GRect GetItemAreaRect() const;
    GRect GetItemRect(int index) override;
    // "GFC_Control_DefaultMenuBar_Style" when a theme declared it, else none.
    uint16_t GetDefaultStyleId() const override;

protected:
    uint16_t TextPartId() const override;
    uint16_t SeparatorPartId() const override;
    const char* KindName() const override { return "MenuBar"; }
    // DropDown opens the highlighted item; Cancel closes the opened item, or else drops the highlight.
    bool RunCommand(const std::string& command) override;
};
