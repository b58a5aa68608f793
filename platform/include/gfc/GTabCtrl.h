#pragma once
// Tab strips: items with captions side by side; a click on an item selects it (OnUISelectItem, then
// OnSelectItem to the tab's parent); item flags bit 0 current, bit 1 disabled.

#include <gfc/GCtrl.h>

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
    const GString* GetItemCaption(int index) const;

    bool HandleMessage(const GMessage& message) override;
    bool HandleInput(GInputMessage& input) override;
    uint16_t GetDefaultStyleId() const override;

private:
    struct Item
    {
        GString caption;
        uint32_t flags;
        int image;
        intptr_t user;
    };
    int ItemAt(int x, int y) const;
    std::vector<Item> m_kItems;
    int m_iHover = -1;
    uint32_t m_uiWord1 = 0x110100;
    uint32_t m_uiWord2 = 0;
};
