#pragma once
// Combo boxes: items (text, picture, user value), the selection shown in the "ItemEdit" part, the
// "PopupButton" part, and the "PopupBoxTable" list that opens below the box (on the desktop while open).
// OnShowPopup when the list opens; a choice by click or key sends OnUIItemSelect (index) and closes it;
// Escape and a click outside close it without a choice. SetSelection is silent.

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GString.h>

#include <vector>

class GButtonCtrl;
class GEditCtrl;
class GComboBoxCtrl;
class GDrawContext;
struct GDrawPass;

// Item flags the combo box hands its item part: the edit item, the shown (view) item, and selected (for the
// shown and the edit item: the box has the focus).
inline constexpr uint32_t kGComboItemEdit = 0x10;
inline constexpr uint32_t kGComboItemView = 0x20;
inline constexpr uint32_t kGComboItemSelected = 0x3;
// Combo flags: the box edits its text (its item edit is then its editor).
inline constexpr uint32_t GFC_CF_COMBOBOX_EDITABLE = 0x1;

// Item state bits.
inline constexpr uint32_t kGComboItemStateDisabled = 0x1;
inline constexpr uint32_t kGComboItemStateImageColumn = 0x100;

// The item part (GFC_Control_ComboBox_Renderer_TextItem): measures and paints one item, of the open list
// or the shown one. The base measures as the kit does (the text in the list's font, 2 pixels around) and
// paints nothing (false); the theme's replaces the stub theme's plain one.
class GComboBoxTextItemRenderer : public GCtrlRenderer
{
public:
    GFC_DECLARE_TYPE(GComboBoxTextItemRenderer)
    virtual bool GetItemSize(GSize& out, int item, GComboBoxCtrl* combo);
    virtual bool PaintItem(int item, GComboBoxCtrl* combo, GDrawContext& context, const GRect& rect, uint32_t flags,
                           const GDrawPass& pass);
};

// The pop-up list part: shows the combo box's items; the combo box takes the pointer while it is open.
class GComboBoxPopup : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GComboBoxPopup)
    GComboBoxPopup() : GCtrl(0x1100, GRect(), GFC_CF_HITTEST_NOHIT | GFC_CF_NOTVISIBLE, 0, 0) {}
    GComboBoxPopup(const GComboBoxPopup& other) = default;
    GComboBoxCtrl* GetComboBox() const { return m_pkCombo; }
    uint16_t GetDefaultStyleId() const override;

private:
    friend class GComboBoxCtrl;
    GComboBoxCtrl* m_pkCombo = nullptr;
};

class GComboBoxCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GComboBoxCtrl)
    GComboBoxCtrl(uint32_t placement = 0x1100, const GRect& rect = GRect(), uint32_t flags = GFC_CF_FOCUSABLE,
                  uint32_t flags2 = 0, uint16_t styleId = 0);
    GComboBoxCtrl(const GComboBoxCtrl& other);
    ~GComboBoxCtrl() override;

    bool Init(uint32_t comboFlags);
    uint32_t GetComboFlags() const { return m_uiComboFlags; }
    // The editor of an editable box (its item edit), else null.
    GEditCtrl* GetEditor() const { return (m_uiComboFlags & GFC_CF_COMBOBOX_EDITABLE) ? GetItemEdit() : nullptr; }
    // The pointer is over the box or one of its parts, or it has GFC_CF_FORCE_ROLLOVER.
    bool IsHot() const;
    // Whether the box or one of its parts holds the focus.
    bool HasFocusWithin() const;
    // Inserts at position (-1 or past the end: appended); the index given.
    int InsertItem(int position, const char16_t* text, int picture, intptr_t user);
    bool RemoveItem(int index);
    void RemoveAllItems();
    int GetItemCount() const { return static_cast<int>(m_kItems.size()); }
    GString GetItemText(int index) const;
    int GetItemPicture(int index) const;
    // An item's picture for the theme's item part (referenced), or null.
    bool SetItemBitmap(int index, GBitmap* bitmap);
    GBitmap* GetItemBitmap(int index) const;
    intptr_t GetItemUser(int index) const;
    // An item's state word (kGComboItemStateDisabled: shown disabled and not chosen; kGComboItemStateImageColumn:
    // the picture column kept without a picture) and its own font (referenced; null: the box's). False for an
    // index outside the items.
    bool SetItemState(int index, uint32_t state);
    uint32_t GetItemState(int index) const;
    bool SetItemFont(int index, GFont* font);
    GFont* GetItemFont(int index) const;
    // The selection without a message; false at or past the count (compared unsigned) and the selection
    // stays. -1 clears it.
    bool SetSelection(int index);
    int GetSelection() const { return m_iSelection; }
    // As SetSelection; with report, OnUIItemSelect as a user's choice.
    bool SelectItem(int index, bool report);

    // The pop-up list.
    bool ShowPopup(bool show);
    bool IsPopupShown() const { return m_bOpen; }
    int GetHotItem() const { return m_iHot; }
    // Item rectangle of the open list, in the combo box's local coordinates.
    GRect GetPopupItemRect(int index) const;
    int GetPopupItemHeight() const;
    GEditCtrl* GetItemEdit() const;
    GButtonCtrl* GetPopupButton() const;
    GComboBoxPopup* GetPopup() const { return m_pkPopup; }
    // The item part of the style, or null; the flags the renderer hands it for a list item.
    GComboBoxTextItemRenderer* GetItemRenderer() const;
    uint32_t GetPopupItemFlags(int index) const;

    bool HandleInput(GInputMessage& input) override;
    void OnShowChanged(bool shown) override;
    void HandleResize(int width, int height) override;
    uint16_t GetDefaultStyleId() const override;
    // The chosen item's text, for dumps (none for an editable box, or without a choice).
    bool GetDumpText(GString& out) const override;

protected:
    void UpdateChildLayout() override;

private:
    struct Item
    {
        GString text;
        int picture;
        intptr_t user;
        GRef<GBitmap> bitmap;
        uint32_t state = 0;
        GRef<GFont> font;
    };
    void Choose(int index);
    void MakeParts();
    int PopupItemAt(int x, int y) const;
    std::vector<Item> m_kItems;
    uint32_t m_uiComboFlags = 0;
    int m_iSelection = -1;
    int m_iHot = -1;
    bool m_bOpen = false;
    GComboBoxPopup* m_pkPopup = nullptr; // referenced: a child while closed, on the desktop while open
};
