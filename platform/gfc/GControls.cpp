// Windows, images, labels and tabs.

#include <gfc/GFont.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GWindowCtrl.h>

#include "platform/gfc/KitTables.h"

#include <algorithm>

// Implements window, image, label and tab controls on top of GCtrl, together with the default
// measure for tab items. Bitmaps set on windows, images and labels are reference counted by hand
// in their setters, which constructors and destructors reuse. Fonts, paint notes and tab
// rectangles are cached and checked against the shared property generation and the control's own
// property revision, so a lookup or measure is repeated only after a change. In the tab control, a
// click is matched to an item through those cached rectangles, reported as the user's pick, and
// then made the selection by SelectItem.
GFC_IMPLEMENT_TYPE(GWindowCtrl)
GFC_IMPLEMENT_TYPE(GImageCtrl)
GFC_IMPLEMENT_TYPE(GLabelCtrl)
GFC_IMPLEMENT_TYPE(GTabCtrl)
GFC_IMPLEMENT_TYPE(GTabItemRenderer)

bool GTabItemRenderer::GetItemSize(GTabItemSize& out, uint32_t options, const GString& caption, int, GTabCtrl* tab,
                                   uint32_t)
{
    // Without a tab the default font is used, so the measure also works on its own.
    const GFont& font = tab ? *tab->GetFont() : *GDefaultFont();
    // Padding is 16 across and 6 down: a caption 40 wide in a font with lines of 14 gives 56x20.
    // Selected and unselected items get the same size, so selecting one does not move its
    // neighbours.
    const GSize size{GSaturatedAdd(font.MeasureWidth(caption.GetBuffer(), static_cast<size_t>(caption.GetLength())), 16),
                     font.GetLineHeight() + 6};
    out = GTabItemSize();
    out.natural = size;
    out.selected = size;
    out.options = options;
    return true;
}

// The base part draws nothing and answers false; ItemRects uses it for measuring alone.
bool GTabItemRenderer::PaintItem(uint32_t, const GString&, int, GTabCtrl*, GDrawContext&, const GRect&, const GRect&,
                                 uint32_t, const GRect&, int)
{
    return false;
}

// ---- window ---------------------------------------------------------------------------------------
GWindowCtrl::GWindowCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2, styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardWindow_Style))
{
}

// The image goes through the setter so that the copy takes a reference of its own, matching the
// release in the destructor.
GWindowCtrl::GWindowCtrl(const GWindowCtrl& other)
    : GCtrl(other), m_uiWindowFlags1(other.m_uiWindowFlags1), m_uiWindowFlags2(other.m_uiWindowFlags2),
      m_iWindowState(other.m_iWindowState), m_kTitle(other.m_kTitle)
{
    SetTitleImage(other.m_pkTitleImage);
}

GWindowCtrl::~GWindowCtrl()
{
    SetTitleImage(nullptr);
}

// The new image is referenced before the old one is released. Setting the image already held would
// otherwise drop what may be its last reference before taking it again.
void GWindowCtrl::SetTitleImage(GBitmap* image)
{
    if (image)
        image->AddRef();
    if (m_pkTitleImage)
        m_pkTitleImage->Release();
    m_pkTitleImage = image;
    MarkLayoutDirty();
}

void GWindowCtrl::SetWindowFlags(uint32_t word1, uint32_t word2)
{
    m_uiWindowFlags1 = word1;
    // The top byte of the second word cannot be changed from here: with 0x12000000 stored, passing
    // 0xFF000005 leaves 0x12000005.
    m_uiWindowFlags2 = (word2 & 0x00FFFFFFu) | (m_uiWindowFlags2 & 0xFF000000u);
    MarkLayoutDirty();
}

// A press of button 0 on a movable window starts a drag and is consumed. Without a manager, or for
// other input, the answer is false.
bool GWindowCtrl::HandleInput(GInputMessage& input)
{
    if (input.id == GFC_Input_Mouse_Message_OnDown && input.button == 0 && IsMovable()) {
        if (GCtrlManager* manager = GetCtrlManager()) {
            GPoint origin = GetScreenOrigin();
            GCtrl* parent = GetParentCtrl();
            GPoint parentOrigin = parent ? parent->GetScreenOrigin() : GPoint{0, 0};
            // The drag works in the parent's coordinates: pointer minus the parent's origin.
            (void)origin;
            manager->BeginDrag(this, input.x + m_kRect.left + parentOrigin.x, input.y + m_kRect.top + parentOrigin.y,
                               IsMovableX(), IsMovableY());
            return true;
        }
    }
    return false;
}

// Closing only hides the window; the object stays in the tree and can be shown again.
bool GWindowCtrl::HandleMessage(const GMessage& message)
{
    if (message.id == GFC_Control_Window_Message_DoClose) {
        Show(false);
        return true;
    }
    return GCtrl::HandleMessage(message);
}

uint16_t GWindowCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultWindow_Style;
}

// ---- image ----------------------------------------------------------------------------------------
GImageCtrl::GImageCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId,
                       GBitmap* bitmap, uint32_t imageFlags)
    : GCtrl(placement, rect, flags, flags2, styleId), m_uiImageFlags(imageFlags)
{
    SetBitmap(bitmap);
}

GImageCtrl::GImageCtrl(const GImageCtrl& other)
    : GCtrl(other), m_iSelected(other.m_iSelected), m_uiImageFlags(other.m_uiImageFlags), m_kOrigin(other.m_kOrigin)
{
    SetBitmap(other.m_pkBitmap);
    SetBitmapList(other.m_kList.data(), static_cast<int>(other.m_kList.size()));
    // SetBitmapList resets the selection to -1, so the copied index has to be put back after it.
    m_iSelected = other.m_iSelected;
}

// Passing no bitmap and an empty list releases the references this control holds.
GImageCtrl::~GImageCtrl()
{
    SetBitmap(nullptr);
    SetBitmapList(nullptr, 0);
}

void GImageCtrl::SetBitmap(GBitmap* bitmap)
{
    if (bitmap)
        bitmap->AddRef();
    if (m_pkBitmap)
        m_pkBitmap->Release();
    m_pkBitmap = bitmap;
    Invalidate();
}

// A valid index into the list wins over the single bitmap; -1 falls back to the latter. List
// entries may be null, so the result can be null even while a single bitmap is set.
GBitmap* GImageCtrl::GetBitmap() const
{
    if (m_iSelected >= 0 && static_cast<size_t>(m_iSelected) < m_kList.size())
        return m_kList[static_cast<size_t>(m_iSelected)];
    return m_pkBitmap;
}

// References to the new bitmaps are taken before the old ones are dropped, so a bitmap present in
// both lists survives. Null entries are kept, so indices match the caller's array. A null array
// gives an empty list whatever the count.
void GImageCtrl::SetBitmapList(GBitmap* const* bitmaps, int count)
{
    std::vector<GBitmap*> list;
    for (int i = 0; bitmaps && i < count; ++i) {
        if (bitmaps[i])
            bitmaps[i]->AddRef();
        list.push_back(bitmaps[i]);
    }
    m_kList.swap(list);
    // After the swap, list holds the previous entries.
    for (GBitmap* old : list)
        if (old)
            old->Release();
    m_iSelected = -1;
    Invalidate();
}

// An index of -1 is accepted and returns the control to its single bitmap. A refused index leaves
// the selection as it was.
bool GImageCtrl::SelectBitmap(int index)
{
    if (index < -1 || index >= static_cast<int>(m_kList.size()))
        return false;
    m_iSelected = index;
    Invalidate();
    return true;
}

uint16_t GImageCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultImage_Style;
}

void GImageCtrl::PrefetchPaintData() const
{
#if defined(__GNUC__) || defined(__clang__)
    // Prefetching is a hint to the processor and has no effect on results. It covers members that
    // painting is about to read.
    __builtin_prefetch(&m_pkBitmap);
    __builtin_prefetch(&m_kImageSize);
#endif
    GCtrl::PrefetchPaintData();
}

// Hands out the cached notes for one renderer. When good comes back false the notes have just been
// reset and the caller must fill them in, because the next call with the same renderer and
// counters will report them as good.
GImageCtrl::PaintNotes& GImageCtrl::GetPaintNotes(const void* renderer, bool& good) const
{
    // What the notes were read from changes with the shared maps (their generation) or the own map (its
    // revision, which every change moves, a value written over another too).
    const uint32_t generation = GSharedPropertyGeneration();
    const uint32_t revision = m_kProperties.Revision();
    // Outside a tree nothing is kept: the owner is stored as null, so the notes start empty at
    // each call.
    const bool kept = GetParentCtrl() || GetCtrlManager();
    good = kept && renderer && m_pvPaintNotesOwner == renderer && m_uiPaintNotesGeneration == generation &&
           m_uiPaintNotesRevision == revision;
    if (!good) {
        m_kPaintNotes = PaintNotes();
        m_pvPaintNotesOwner = kept ? renderer : nullptr;
        m_uiPaintNotesGeneration = generation;
        m_uiPaintNotesRevision = revision;
    }
    return m_kPaintNotes;
}

// With the scale flag and no explicit size, the picture fills the control. Otherwise a positive
// explicit width or height replaces the content's own, separately for each axis.
GRect GImageCtrl::GetPictureRect(const GSize& content) const
{
    if ((m_uiImageFlags & GFC_CF_IMAGE_SCALE) && m_kImageSize.width <= 0 && m_kImageSize.height <= 0)
        return GetLocalRect();
    int w = m_kImageSize.width > 0 ? m_kImageSize.width : content.width;
    int h = m_kImageSize.height > 0 ? m_kImageSize.height : content.height;
    // Edges are inclusive: origin (5, 5), content 32x16 and an explicit width of 64 give left 5,
    // top 5, right 68, bottom 20.
    return GRect{m_kOrigin.x, m_kOrigin.y, m_kOrigin.x + w - 1, m_kOrigin.y + h - 1};
}

// ---- label ----------------------------------------------------------------------------------------
GLabelCtrl::GLabelCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2, styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardLabel_Style))
{
}

// The kept layout and font are not copied, so the new label works out its own.
GLabelCtrl::GLabelCtrl(const GLabelCtrl& other)
    : GCtrl(other), m_kText(other.m_kText), m_uiLabelFlags(other.m_uiLabelFlags), m_iMnemonic(other.m_iMnemonic)
{
    SetBitmap(other.m_pkBitmap);
}

GLabelCtrl::~GLabelCtrl()
{
    SetBitmap(nullptr);
}

void GLabelCtrl::SetBitmap(GBitmap* bitmap)
{
    if (bitmap)
        bitmap->AddRef();
    if (m_pkBitmap)
        m_pkBitmap->Release();
    m_pkBitmap = bitmap;
    Invalidate();
}

// Splits the label into an image at the left, centred vertically, and the text to its right.
// Without a bitmap or a positive image size the text gets the whole rectangle, and the image
// rectangle is empty because its right and bottom edges are -1.
void GLabelCtrl::GetLayout(const GSize& imageSize, GRect& text, GRect& image) const
{
    GRect local = GetLocalRect();
    text = local;
    image = GRect{0, 0, -1, -1};
    if (!m_pkBitmap || imageSize.width <= 0 || imageSize.height <= 0)
        return;
    // In a label 20 high, a 16x16 image gets top 2 and bottom 17, and the text starts at x = 16.
    int top = local.top + (local.Height() - imageSize.height) / 2;
    image = GRect{local.left, top, local.left + imageSize.width - 1, top + imageSize.height - 1};
    text.left = image.right + 1;
}

bool GLabelCtrl::Init(const char16_t* text, uint32_t labelFlags)
{
    m_uiLabelFlags = labelFlags;
    SetText(text);
    return true;
}

void GLabelCtrl::SetText(const char16_t* text)
{
    m_kText = GString(text);
    // The kept layout was made from the old text and must go with it.
    m_kLayout.Clear();
    Invalidate();
}

GSize GLabelCtrl::GetTextExtent() const
{
    if (m_kText.GetLength() == 0)
        return GSize{0, 0};
    // The text's own size in the label's font, so a label sized to its text takes the line its font needs,
    // not the smaller line a lower rectangle draws.
    const GFont* font = GetFont();
    bool broken = false;
    // If the label's own font fits unbroken, the layout kept for painting already has the right
    // size. Otherwise a temporary layout is measured, which leaves the kept one untouched.
    if (font->FitToBox(GetHeight(), m_kText.GetBuffer(), static_cast<size_t>(m_kText.GetLength()), GetWidth(),
                       broken) == font &&
        !broken)
        return GetTextLayout().Measure();
    return GTextLayout(m_kText.GetBuffer(), static_cast<size_t>(m_kText.GetLength()), font, GetLocalRect(),
                       GetTextFormatFlags())
        .Measure();
}

// A size found by the base class takes precedence. The text's extent answers only for kinds 1 and
// 2; other kinds fail.
bool GLabelCtrl::CalcPreferredSize(GSize& out, int sizeKind)
{
    if (GCtrl::CalcPreferredSize(out, sizeKind))
        return true;
    if (sizeKind != 1 && sizeKind != 2)
        return false;
    out = GetTextExtent();
    return true;
}

// FitToBox may pick another font for the box and sets broken when the text has to run over several
// lines, which turns on wrapping here. The layout comes from m_kLayout, so the returned reference
// should not be kept across a SetText.
const GTextLayout& GLabelCtrl::GetTextLayout() const
{
    const GRect local = GetLocalRect();
    const size_t length = static_cast<size_t>(m_kText.GetLength());
    bool broken = false;
    const GFont* font = GetFont()->FitToBox(local.Height(), m_kText.GetBuffer(), length, local.Width(), broken);
    return m_kLayout.Get(m_kText.GetBuffer(), length, font, local,
                         GetTextFormatFlags() | (broken ? kGTextWrap : 0u));
}

// Left and top need no format bit. The default cases also catch both bits set, so 0xC centres like
// 0. For example, 0x9 is right and top and gives kGTextAlignRight alone.
uint32_t GLabelCtrl::GetTextFormatFlags() const
{
    // Label flags: 0xC horizontal (0 centre, 4 left, 8 right), 0x3 vertical (0 middle, 1 top, 2 bottom).
    uint32_t flags = 0;
    switch (m_uiLabelFlags & 0xC) {
    case GFC_CF_LABEL_LEFT:
        break;
    case GFC_CF_LABEL_RIGHT:
        flags |= kGTextAlignRight;
        break;
    default:
        flags |= kGTextAlignCentre;
    }
    switch (m_uiLabelFlags & 0x3) {
    case GFC_CF_LABEL_TOP:
        break;
    case GFC_CF_LABEL_BOTTOM:
        flags |= kGTextAlignBottom;
        break;
    default:
        flags |= kGTextAlignMiddle;
    }
    return flags;
}

// An empty label still answers true, with an empty text.
bool GLabelCtrl::GetDumpText(GString& out) const
{
    out = m_kText;
    return true;
}

uint16_t GLabelCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultLabel_Style;
}

void GLabelCtrl::PrefetchPaintData() const
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&m_kText);
    __builtin_prefetch(&m_kLayout);
    __builtin_prefetch(&m_iMnemonic);
#endif
    GCtrl::PrefetchPaintData();
}

const GFont* GLabelCtrl::GetFont() const
{
    // Every label paint asks; the answer is kept as the property answers are (a control in the tree only).
    const uint32_t generation = GSharedPropertyGeneration();
    const uint32_t revision = m_kProperties.Revision();
    // A null cached font is a valid answer: it means that no usable font property was found and
    // the default applies. The pointer is held without a reference, so it relies on a change of
    // property moving one of the two counters.
    if (GetParentCtrl() && m_uiFontGeneration == generation && m_uiFontRevision == revision)
        return m_pkFontCache ? m_pkFontCache : GDefaultFont();
    GObject* object = GetPropertyObject(GFC_Control_Label_Font_Text_Default);
    GFont* font = object ? static_cast<GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    m_pkFontCache = font;
    // An answer found without a parent is filed under generation 0 instead of the current one, so
    // that a label later placed in a tree looks its font up again once the shared generation is
    // past 0.
    m_uiFontGeneration = GetParentCtrl() ? generation : 0;
    m_uiFontRevision = revision;
    return font ? font : GDefaultFont();
}

// ---- tab ------------------------------------------------------------------------------------------
GTabCtrl::GTabCtrl(uint32_t placement, const GRect& rect, uint32_t flags, uint32_t flags2, uint16_t styleId)
    : GCtrl(placement, rect, flags, flags2, styleId ? styleId : static_cast<uint16_t>(GFC_Control_StandardTab_Style))
{
}

bool GTabCtrl::Init(GObject*, uint32_t word1, uint32_t word2)
{
    m_uiWord1 = word1;
    m_uiWord2 = word2;
    ItemsChanged();
    return true;
}

// A position that is negative or past the end appends, and the index used is returned. Selection
// is bit 1 of an item's flags and moves with the item, so no stored index needs adjusting.
int GTabCtrl::InsertItem(int position, const char16_t* caption, int image, intptr_t user)
{
    int count = GetItemCount();
    int index = position < 0 || position > count ? count : position;
    m_kItems.insert(m_kItems.begin() + index, Item{GString(caption), 0u, image, user, 0u});
    // The first item put into an empty strip becomes selected, with no message.
    if (m_kItems.size() == 1)
        m_kItems[0].flags |= 1;
    ItemsChanged();
    return index;
}

// SelectItem clears the bit everywhere before setting it, so the first match is the selection. An
// empty strip gives -1.
int GTabCtrl::GetSelectedIndex() const
{
    for (size_t i = 0; i < m_kItems.size(); ++i)
        if (m_kItems[i].flags & 1)
            return static_cast<int>(i);
    return -1;
}

uint32_t GTabCtrl::GetItemFlags(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_kItems[static_cast<size_t>(index)].flags : 0;
}

// Bit 2 marks a disabled item. Disabling the selected item leaves it selected; SelectItem merely
// refuses to pick it from then on.
bool GTabCtrl::SetItemEnabled(int index, bool enabled)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    uint32_t& flags = m_kItems[static_cast<size_t>(index)].flags;
    flags = enabled ? (flags & ~2u) : (flags | 2u);
    ItemsChanged();
    return true;
}

// The pointer goes into the item vector, so inserting an item can invalidate it.
const GString* GTabCtrl::GetItemCaption(int index) const
{
    return index >= 0 && index < GetItemCount() ? &m_kItems[static_cast<size_t>(index)].caption : nullptr;
}

// Refuses disabled items and indices out of range, and leaves the old selection in place then.
// Selecting the current item again succeeds and is reported again.
bool GTabCtrl::SelectItem(int index, bool report)
{
    if (index < 0 || index >= GetItemCount() || (m_kItems[static_cast<size_t>(index)].flags & 2))
        return false;
    for (Item& item : m_kItems)
        item.flags &= ~1u;
    m_kItems[static_cast<size_t>(index)].flags |= 1;
    ItemsChanged();
    if (report) {
        GMessage message;
        message.id = GFC_Control_Tab_Message_OnSelectItem;
        message.param[0] = index;
        message.param[1] = reinterpret_cast<intptr_t>(this);
        // The tab gets its own report first, and the parent sees it only if the tab did not handle
        // it.
        if (!HandleMessage(message) && GetParentCtrl())
            GetParentCtrl()->HandleMessage(message);
    }
    return true;
}

GRect GTabCtrl::GetItemRect(int index) const
{
    const std::vector<GRect>& rects = ItemRects();
    return index >= 0 && static_cast<size_t>(index) < rects.size() ? rects[static_cast<size_t>(index)] : GRect();
}

// Gathers what the cached rectangles are checked against. Hover, focus and enabled state belong
// here because GetItemLayoutWord passes them to the renderer's measure, so hovering alone can
// change sizes. A new input to the measure needs a field here too.
GTabCtrl::RectsKey GTabCtrl::CurrentRectsKey() const
{
    RectsKey key;
    key.items = m_uiItemsRevision;
    key.sharedGeneration = GSharedPropertyGeneration();
    key.properties = m_kProperties.Revision();
    key.width = GetWidth();
    key.hover = m_iHover;
    key.focused = HasFocus();
    key.enabled = IsEnabled();
    return key;
}

// Returns the cached rectangles, or measures the items again when the key or the item count
// differs. The reference points at the cache, so a later call may rewrite what it shows.
const std::vector<GRect>& GTabCtrl::ItemRects() const
{
    // A tab out of a tree keeps nothing: its class's style is not known while it is built.
    const bool keeps = GetParentCtrl() || GetCtrlManager();
    if (keeps && m_kRectsKey == CurrentRectsKey() && m_kItemRects.size() == m_kItems.size())
        return m_kItemRects;
    // Side by side at their natural sizes, as the item part measures them (the kit's measure without one).
    GTabItemRenderer* part = GetItemRenderer();
    GTabItemRenderer base;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    m_kItemRects.clear();
    m_kItemRects.reserve(m_kItems.size());
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = m_kItems[static_cast<size_t>(i)];
        GTabItemSize size;
        // The kit's measure steps in both when no renderer is set and when the renderer declines
        // an item.
        if (!(part && part->GetItemSize(size, item.flags, item.caption, item.image, const_cast<GTabCtrl*>(this),
                                        GetItemLayoutWord(i))))
            base.GetItemSize(size, item.flags, item.caption, item.image, const_cast<GTabCtrl*>(this), 0);
        const int w = std::max(size.natural.width, 0);
        const int h = std::max(size.natural.height, 0);
        // With a width of 200 and items 90, 80 and 60 wide, the third would end at 230, so it
        // starts a new row below the tallest item of the first. The x > 0 test keeps an item wider
        // than the strip from leaving an empty row before it.
        if (m_bWrap && x > 0 && GSaturatedAdd(x, w) > GetWidth()) {
            x = 0;
            y = GSaturatedAdd(y, rowHeight);
            rowHeight = 0;
        }
        m_kItemRects.push_back(GRectFromSize(x, y, w, h));
        x = GSaturatedAdd(x, w);
        rowHeight = std::max(rowHeight, h);
    }
    // The key is taken after the measure, which may have kept answers of the chain for the first time.
    m_kRectsKey = keeps ? CurrentRectsKey() : RectsKey{};
    return m_kItemRects;
}

int GTabCtrl::GetItemImage(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_kItems[static_cast<size_t>(index)].image : -1;
}

GTabItemRenderer* GTabCtrl::GetItemRenderer() const
{
    GObject* object = GetPropertyObject(GFC_Control_Tab_Renderer_Item);
    return static_cast<GTabItemRenderer*>(object ? object->CastToClass(GTabItemRenderer::StaticType()->classId) : nullptr);
}

const GFont* GTabCtrl::GetFont() const
{
    return GGetControlFont(this, GFC_Control_Tab_Font_Text);
}

// The focus bit goes only to the selected item, and the hot bit only to the hovered one while the
// strip is enabled.
uint32_t GTabCtrl::GetItemLayoutWord(int index) const
{
    uint32_t word = 0;
    if (index == m_iHover && IsEnabled())
        word |= kGTabItemHot;
    if ((GetItemFlags(index) & 1) && HasFocus())
        word |= kGTabItemFocused;
    return word;
}

void GTabCtrl::SetItemOptions(int index, uint32_t options)
{
    if (index >= 0 && index < GetItemCount()) {
        // Bit 0 is stripped because GetItemOptionWord derives it from the disabled flag. Stored
        // options of 0x10 read back as 0x11 while the item is disabled.
        m_kItems[static_cast<size_t>(index)].options = options & ~1u;
        ItemsChanged();
    }
}

uint32_t GTabCtrl::GetItemOptionWord(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    const Item& item = m_kItems[static_cast<size_t>(index)];
    return item.options | ((item.flags & 2) ? 1u : 0u);
}

// Describes an item's place in the strip. With three unselected items the first gets 0x10100, the
// middle 0x200 and the last 0x300; selection adds 0x4. A lone item gets no position value, only
// the edge bits.
uint32_t GTabCtrl::GetItemPlacementWord(int index) const
{
    const int count = GetItemCount();
    if (index < 0 || index >= count)
        return 0;
    uint32_t word = (GetItemFlags(index) & 1) ? 0x4u : 0u;
    if (count > 1)
        word |= index == 0 ? 0x100u : index == count - 1 ? 0x300u : 0x200u;
    if (index == 0)
        word |= 0x10000;
    // Edges are inclusive, so in a strip 200 wide the last item reaches the end when its right
    // edge is at least 199.
    if (index == count - 1 && GetItemRect(index).right >= GetWidth() - 1)
        word |= 0x20000;
    return word;
}

int GTabCtrl::GetStripThickness() const
{
    int thickness = 0;
    // The 1 turns an inclusive bottom edge into a height: two rows of 20 end at 39 and give 40.
    for (int i = 0; i < GetItemCount(); ++i)
        thickness = std::max(thickness, GetItemRect(i).bottom + 1); // rows of wrapped items add up
    return thickness;
}

// Entries keep their positions, null ones included, because items refer to images by index.
void GTabCtrl::SetImageList(const std::vector<GBitmap*>& images)
{
    m_kImages.clear();
    for (GBitmap* image : images)
        m_kImages.emplace_back(image);
    ItemsChanged();
}

GBitmap* GTabCtrl::GetImage(int image) const
{
    return image >= 0 && image < static_cast<int>(m_kImages.size()) ? m_kImages[static_cast<size_t>(image)].Get()
                                                                     : nullptr;
}

int GTabCtrl::ItemAt(int x, int y) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).Contains(x, y))
            return i;
    return -1;
}

// The reports that SelectItem sends are not handled here, which is why they go on to the parent.
bool GTabCtrl::HandleMessage(const GMessage& message)
{
    if (message.id == GFC_Control_Tab_Message_DoSelectItem)
        return SelectItem(static_cast<int>(message.param[0]), true);
    return false;
}

bool GTabCtrl::HandleInput(GInputMessage& input)
{
    if (input.id == GFC_Input_Mouse_Message_OnMove || input.id == GFC_Input_Mouse_Message_OnEnter) {
        // The hover index is part of the rectangles' key, so a change makes the next query measure
        // again with the new hot item.
        m_iHover = ItemAt(input.x, input.y);
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnLeave) {
        m_iHover = -1;
        return true;
    }
    if (input.id == GFC_Input_Mouse_Message_OnDown && input.button == 0) {
        int index = ItemAt(input.x, input.y);
        // A press beside the items or on a disabled one is consumed without a report.
        if (index < 0 || (GetItemFlags(index) & 2))
            return true;
        GMessage ui;
        // This pick is reported before the selection changes, so its handlers still find the old
        // one. SelectItem then sends its own OnSelectItem report.
        ui.id = GFC_Control_Tab_Message_OnUISelectItem;
        ui.param[0] = index;
        ui.param[1] = reinterpret_cast<intptr_t>(this);
        // The report of the player's pick runs the strip's message links (a window links it to a message of its
        // own), then goes to the parent.
        if (!RunLinks(ui, false, 0) && !HandleMessage(ui) && GetParentCtrl())
            GetParentCtrl()->HandleMessage(ui);
        // SelectItem checks the index again, which matters because the handlers above may have
        // changed or disabled items.
        SelectItem(index, true);
        return true;
    }
    return input.id == GFC_Input_Mouse_Message_OnUp || input.id == GFC_Input_Mouse_Message_OnDblClick;
}

// A point on an item is answered here; the base class decides for the rest of the strip.
bool GTabCtrl::HitByPass(int x, int y)
{
    return ItemAt(x, y) >= 0 || GCtrl::HitByPass(x, y);
}

uint16_t GTabCtrl::GetDefaultStyleId() const
{
    return GFC_Control_DefaultTab_Style;
}
