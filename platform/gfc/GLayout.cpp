// Box layouts.

#include <gfc/GLayout.h>

#include <gfc/GCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <climits>

GFC_IMPLEMENT_TYPE(GLayout)
GFC_IMPLEMENT_TYPE(GBoxLayout)
GFC_IMPLEMENT_TYPE(GVBoxLayout)
GFC_IMPLEMENT_TYPE(GHBoxLayout)

GLayoutItem::GLayoutItem(GCtrl* control, GLayout* layout, GSize spacer, uint32_t itemFlags)
    : m_pkControl(control), m_pkLayout(layout), m_kSpacer(spacer), m_uiItemFlags(itemFlags)
{
    if (m_pkControl)
        m_pkControl->AddRef();
    if (m_pkLayout)
        m_pkLayout->AddRef();
}

GLayoutItem::~GLayoutItem()
{
    if (m_pkControl)
        m_pkControl->Release();
    if (m_pkLayout)
        m_pkLayout->Release();
}

void GLayoutItem::SetFixedWidth(int width)
{
    m_kFixed.width = width;
    if (!(m_uiPolicy & kGLayoutFixedWidth))
        m_uiPolicy |= kGLayoutFixedWidth;
}

void GLayoutItem::SetFixedHeight(int height)
{
    m_kFixed.height = height;
    if (!(m_uiPolicy & kGLayoutFixedHeight))
        m_uiPolicy |= kGLayoutFixedHeight;
}

GSize GLayoutItem::GetSize() const
{
    GSize size = m_kSpacer;
    if (m_pkControl)
        m_pkControl->GetPreferredSize(size, 1);
    else if (m_pkLayout)
        size = m_pkLayout->GetPreferredSize();
    if (m_uiPolicy & kGLayoutFixedWidth)
        size.width = m_kFixed.width;
    if (m_uiPolicy & kGLayoutFixedHeight)
        size.height = m_kFixed.height;
    size.width = std::max(size.width, 0);
    size.height = std::max(size.height, 0);
    return size;
}

int GLayoutItem::GetLength(bool horizontal) const
{
    if (m_uiPolicy & (horizontal ? kGLayoutFixedWidth : kGLayoutFixedHeight))
        return std::max(horizontal ? m_kFixed.width : m_kFixed.height, 0);
    GSize size = GetSize();
    return horizontal ? size.width : size.height;
}

bool GLayoutItem::Stretches(bool horizontal) const
{
    if (horizontal ? (m_uiPolicy & kGLayoutFixedWidth) : (m_uiPolicy & kGLayoutFixedHeight))
        return false;
    if (IsSpacer())
        return m_kSpacer.width == 0 && m_kSpacer.height == 0;
    return (m_uiItemFlags & kGLayoutItemStretch) != 0;
}

GLayout::~GLayout()
{
    for (GLayoutItem* item : m_kItems)
        delete item;
}

GLayoutItem* GLayout::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_kItems[static_cast<size_t>(index)] : nullptr;
}

GLayoutItem* GLayout::InsertItem(int index, GLayoutItem* item)
{
    if (!item)
        return nullptr;
    size_t position = index < 0 || index > GetItemCount() ? m_kItems.size() : static_cast<size_t>(index);
    m_kItems.insert(m_kItems.begin() + static_cast<ptrdiff_t>(position), item);
    if (m_pkOwner && item->GetControl() && !item->GetControl()->GetParentCtrl())
        m_pkOwner->AddChild(item->GetControl());
    return item;
}

bool GLayout::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    GLayoutItem* item = m_kItems[static_cast<size_t>(index)];
    m_kItems.erase(m_kItems.begin() + index);
    delete item;
    return true;
}

void GLayout::SetRect(int left, int top, int right, int bottom)
{
    m_kMargins = GRectMargin{left, top, right, bottom};
}

void GLayout::SetOwner(GCtrl* owner)
{
    m_pkOwner = owner;
    if (!owner)
        return;
    for (GLayoutItem* item : m_kItems) {
        if (item->GetControl() && !item->GetControl()->GetParentCtrl())
            owner->AddChild(item->GetControl());
        if (item->GetLayout())
            item->GetLayout()->SetOwner(owner);
    }
}

GBoxLayout::GBoxLayout(int direction, uint32_t flags) : m_iDirection(direction == 0 ? 0 : 1), m_uiFlags(flags) {}

GLayoutItem* GBoxLayout::AddSpacer(int width, int height)
{
    return InsertItem(-1, new GLayoutItem(nullptr, nullptr, GSize{width, height}, 0));
}

GLayoutItem* GBoxLayout::AddControl(GCtrl* control, uint32_t itemFlags, int index)
{
    if (!control)
        return nullptr;
    return InsertItem(index, new GLayoutItem(control, nullptr, GSize{}, itemFlags));
}

GLayoutItem* GBoxLayout::AddLayout(GLayout* layout, uint32_t itemFlags, int index)
{
    if (!layout || layout == this)
        return nullptr;
    GLayoutItem* item = InsertItem(index, new GLayoutItem(nullptr, layout, GSize{}, itemFlags));
    if (m_pkOwner)
        layout->SetOwner(m_pkOwner);
    return item;
}

namespace {
long long Clamp(long long v)
{
    return std::min<long long>(std::max<long long>(v, 0), INT_MAX);
}
} // namespace

GSize GBoxLayout::GetPreferredSize() const
{
    long long along = 0, across = 0;
    bool horizontal = IsHorizontal();
    for (const GLayoutItem* item : m_kItems) {
        GSize size = item->GetSize();
        along += horizontal ? size.width : size.height;
        across = std::max<long long>(across, horizontal ? size.height : size.width);
    }
    GSize out;
    out.width = static_cast<int>(Clamp(horizontal ? along : across));
    out.height = static_cast<int>(Clamp(horizontal ? across : along));
    return out;
}

namespace {
// A box's placing, one copy per direction: every window's layout runs each frame, so the direction's choices are
// made once here rather than in every item's steps.
template <bool kHorizontal>
void ApplyBox(const std::vector<GLayoutItem*>& items, const GRect& area)
{
    const long long total = kHorizontal ? area.Width() : area.Height();
    const int across = kHorizontal ? area.Height() : area.Width();
    constexpr uint32_t kFixedAcross = kHorizontal ? kGLayoutFixedHeight : kGLayoutFixedWidth;
    long long used = 0;
    int stretchers = 0;
#if defined(__GNUC__) || defined(__clang__)
    // The placing loop below calls on every control and writes its rectangle: the items and then the controls'
    // lines are asked for all at once here, so that the misses overlap instead of coming one after the other.
    for (const GLayoutItem* item : items)
        __builtin_prefetch(item);
#endif
    for (const GLayoutItem* item : items) {
#if defined(__GNUC__) || defined(__clang__)
        if (const GCtrl* control = item->GetControl()) {
            __builtin_prefetch(control, 1);
            __builtin_prefetch(&control->GetRect(), 1);
        }
#endif
        if (item->Stretches(kHorizontal))
            ++stretchers;
        else
            used += item->GetLength(kHorizontal);
    }
    const long long free = std::max<long long>(total - used, 0);
    // Lengths are never negative and the position is kept at most INT_MAX, so it is each item's start as it is.
    long long pos = kHorizontal ? area.left : area.top;
    int share = 0;
    for (GLayoutItem* item : items) {
        long long length;
        if (item->Stretches(kHorizontal)) {
            ++share;
            // The free space split so the shares add up exactly.
            length = free * share / stretchers - free * (share - 1) / stretchers;
        } else {
            length = item->GetLength(kHorizontal);
        }
        const int start = static_cast<int>(pos);
        const int crossSize = (item->GetSizePolicy() & kFixedAcross) ? item->GetLength(!kHorizontal) : across;
        const int len = static_cast<int>(Clamp(length));
        const GRect rect = kHorizontal ? GRectFromSize(start, area.top, len, crossSize)
                                       : GRectFromSize(area.left, start, crossSize, len);
        if (GCtrl* control = item->GetControl())
            control->PlaceInLayout(rect);
        else if (GLayout* nested = item->GetLayout())
            nested->Apply(rect);
        pos = std::min<long long>(pos + length, INT_MAX);
    }
}
} // namespace

void GBoxLayout::Apply(const GRect& area)
{
    if (IsHorizontal())
        ApplyBox<true>(m_kItems, area);
    else
        ApplyBox<false>(m_kItems, area);
}
