#pragma once
// Box layouts: items (controls, spacers, nested layouts) along one axis, each at its preferred size unless
// fixed, stretching items sharing what is left. All sums saturate.

#include <gfc/GObject.h>
#include <gfc/GTypes.h>

#include <vector>

class GCtrl;
class GLayout;

inline constexpr uint32_t kGLayoutFixedWidth = 0x10000;   // horizontal size policy: fixed
inline constexpr uint32_t kGLayoutFixedHeight = 0x100000; // vertical size policy: fixed
inline constexpr uint32_t kGLayoutItemStretch = 0x4;      // item flag: takes a share of the free space

class GLayoutItem
{
public:
    GLayoutItem(GCtrl* control, GLayout* layout, GSize spacer, uint32_t itemFlags);
    ~GLayoutItem();
    GLayoutItem(const GLayoutItem&) = delete;
    GLayoutItem& operator=(const GLayoutItem&) = delete;

    GCtrl* GetControl() const { return m_pkControl; }
    GLayout* GetLayout() const { return m_pkLayout; }
    uint32_t GetItemFlags() const { return m_uiItemFlags; }
    uint32_t GetSizePolicy() const { return m_uiPolicy; }
    void SetSizePolicy(uint32_t policy) { m_uiPolicy = policy; }
    void SetFixedWidth(int width);
    void SetFixedHeight(int height);
    GSize GetFixedSize() const { return m_kFixed; }
    bool IsSpacer() const { return !m_pkControl && !m_pkLayout; }
    GSize GetSpacerSize() const { return m_kSpacer; }
    // Preferred size (kind 1) unless fixed.
    GSize GetSize() const;
    // One side of GetSize; asks the control or nested layout only when that side is not fixed.
    int GetLength(bool horizontal) const;
    bool Stretches(bool horizontal) const;

private:
    GCtrl* m_pkControl;  // referenced
    GLayout* m_pkLayout; // referenced
    GSize m_kSpacer;
    GSize m_kFixed;
    uint32_t m_uiItemFlags;
    uint32_t m_uiPolicy = 0;
};

class GLayout : public GObject
{
public:
    GFC_DECLARE_TYPE(GLayout)
    GLayout() = default;
    ~GLayout() override;

    int GetItemCount() const { return static_cast<int>(m_kItems.size()); }
    GLayoutItem* GetItem(int index) const;
    // Inserts at index (-1 or past the end: appends). The layout owns the item.
    GLayoutItem* InsertItem(int index, GLayoutItem* item);
    bool RemoveItem(int index);
    // The layout's margins inside its control: left, top, right and bottom.
    void SetRect(int left, int top, int right, int bottom);
    const GRectMargin& GetMargins() const { return m_kMargins; }
    virtual void Apply(const GRect& area) = 0;
    virtual GSize GetPreferredSize() const = 0;
    // The control whose children the layout places (set by GCtrl::SetLayout).
    void SetOwner(GCtrl* owner);

protected:
    std::vector<GLayoutItem*> m_kItems;
    GRectMargin m_kMargins;
    GCtrl* m_pkOwner = nullptr;
};

class GBoxLayout : public GLayout
{
public:
    GFC_DECLARE_TYPE(GBoxLayout)
    // direction 0 horizontal, 1 vertical; flags kept (the kit reads none of them yet).
    GBoxLayout(int direction = 1, uint32_t flags = 0);
    bool IsHorizontal() const { return m_iDirection == 0; }
    uint32_t GetFlags() const { return m_uiFlags; }

    GLayoutItem* AddSpacer(int width, int height);
    GLayoutItem* AddControl(GCtrl* control, uint32_t itemFlags = 0, int index = -1);
    GLayoutItem* AddLayout(GLayout* layout, uint32_t itemFlags = 0, int index = -1);
    void Apply(const GRect& area) override;
    GSize GetPreferredSize() const override;

protected:
    int m_iDirection;
    uint32_t m_uiFlags;
};

// Vertical and horizontal boxes: (spacing word, flags), both kept.
class GVBoxLayout : public GBoxLayout
{
public:
    GFC_DECLARE_TYPE(GVBoxLayout)
    GVBoxLayout(int arg = 1, uint32_t flags = 0) : GBoxLayout(1, flags), m_iArg(arg) {}
    int m_iArg;
};

class GHBoxLayout : public GBoxLayout
{
public:
    GFC_DECLARE_TYPE(GHBoxLayout)
    GHBoxLayout(int arg = 0, uint32_t flags = 0) : GBoxLayout(0, flags), m_iArg(arg) {}
    int m_iArg;
};
