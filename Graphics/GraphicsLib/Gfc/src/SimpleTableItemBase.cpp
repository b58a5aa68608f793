/*
 * Holds what one table cell shows (plain or formatted text, an image or a hosted control), and
 * measures, draws and animates it. Drawing and measuring share the margin, font and image size
 * helpers, so a measured size leaves room for what is later drawn; both treat a hosted control
 * separately, because the control paints itself. Derived items change the outcome through small
 * virtual hooks such as IsTextShown and GetFixedImageSize. Animations are a sorted list created on
 * first use; UpdateAnimations moves their times and phases on, and DrawAnimations paints the
 * current state.
 */
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItemBase.h"

#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"

#include <gfc/GFont.h>
#include <gfc/GProperty.h>
#include <gfc/GTextLayout.h>

#include <climits>
#include <cmath>

KVUI_IMPLEMENT_CLASS_KIND(SimpleTableItemBase, GObject, kGTypeKindItem)

namespace {

// Replaces a counted pointer held in a field. The field must already be null or hold a counted
// object, since its old value is released.
template <class T>
void SetCounted(T*& pkField, T* pkValue)
{
    // The new reference is taken before the old one is dropped, so setting a field to the object
    // it already holds cannot destroy that object in between.
    if (pkValue)
        pkValue->AddRef();
    T* pkOld = pkField;
    pkField = pkValue;
    if (pkOld)
        pkOld->Release();
}

// Moves each edge inwards, saturating instead of overflowing, which matters for rectangles near
// the int limits. Edges are inclusive: 0..99 with margins of 4 becomes 4..95, which is 92 pixels.
GRect ShrinkRect(const GRect& kRect, const GRectMargin& kMargin)
{
    return {GSaturatedAdd(kRect.left, kMargin.left), GSaturatedAdd(kRect.top, kMargin.top),
            GSaturatedAdd(kRect.right, -kMargin.right), GSaturatedAdd(kRect.bottom, -kMargin.bottom)};
}

GRectMargin ThemeMargin(GTableCtrl* pkTable, uint16_t usId)
{
    GRectMargin kMargin;
    if (pkTable)
        pkTable->GetPropertyMargin(usId, kMargin);
    return kMargin;
}

// Gives 0 without a table, so spacing then simply disappears from the sums.
int32_t ThemeInt(GTableCtrl* pkTable, uint16_t usId)
{
    int32_t iValue = 0;
    if (pkTable)
        pkTable->GetPropertyInt(usId, iValue);
    return iValue;
}

// Returns null without a table or when the property is not a font; the kind check has to come
// before the static_cast. Callers must cope with a null font, as MeasureCell does by counting a
// line height of 0.
const GFont* ThemeFont(GTableCtrl* pkTable, uint16_t usId)
{
    GObject* pkObject = pkTable ? pkTable->GetPropertyObject(usId) : nullptr;
    return pkObject && pkObject->IsKindOf(GFont::StaticType()->classId) ? static_cast<const GFont*>(pkObject) : nullptr;
}

// Places one axis: 1 start, 2 centre, 3 end (anything else as 1).
void PlaceAxis(uint32_t uiCode, int iSize, int iFirst, int iLast, int& iOutFirst, int& iOutLast)
{
    // Both ends are inclusive, hence the + 1, and the sum is done in 64 bits so that extreme edges
    // cannot overflow. For 10..29 the space is 20: a size of 8 lands on 10..17 at the start,
    // 16..23 centred and 22..29 at the end. A size larger than the space sticks out before the
    // first edge when placed at the end, and on both sides when centred.
    const long long llSpace = static_cast<long long>(iLast) - iFirst + 1;
    long long llStart = iFirst;
    if (uiCode == 2)
        llStart = iFirst + (llSpace - iSize) / 2;
    else if (uiCode == 3)
        llStart = static_cast<long long>(iLast) + 1 - iSize;
    llStart = llStart < INT_MIN ? INT_MIN : llStart > INT_MAX ? INT_MAX : llStart;
    iOutFirst = static_cast<int>(llStart);
    // A size of 0 gives a last edge one before the first, which is how an empty span looks with
    // inclusive edges.
    iOutLast = GSaturatedAdd(iOutFirst, iSize - 1);
}

} // namespace

SimpleTableItemBase::SimpleTableItemBase()
{
    SetContent(u"", nullptr, 0, nullptr, 0, 0);
}

SimpleTableItemBase::SimpleTableItemBase(const char16_t* pcText, GBitmap* pkImage, uint32_t uiUserData, uint32_t uiFlags)
{
    SetContent(pcText, nullptr, 0, pkImage, uiUserData, uiFlags);
}

SimpleTableItemBase::SimpleTableItemBase(GFormattedString* pkText, GBitmap* pkImage, uint32_t uiUserData,
                                         uint32_t uiFlags)
{
    SetContent(u"", pkText, 0, pkImage, uiUserData, uiFlags);
}

SimpleTableItemBase::SimpleTableItemBase(GCtrl* pkControl, uint32_t uiUserData)
{
    // SetContent leaves the hosted control alone, so it is set separately here, with its own
    // reference.
    SetContent(u"", nullptr, 0, nullptr, uiUserData, 0);
    SetCounted(childCtrl, pkControl);
}

// The fields are brought to a known empty state first, then CopyFrom takes over the shared
// content. Running animations are not carried over to the copy.
SimpleTableItemBase::SimpleTableItemBase(const SimpleTableItemBase& kOther) : GObject(kOther)
{
    SetContent(u"", nullptr, 0, nullptr, 0, 0);
    CopyFrom(&kOther);
}

SimpleTableItemBase::~SimpleTableItemBase()
{
    delete m_pkAnimations;
    SetCounted<GCtrl>(childCtrl, nullptr);
    SetCounted<GBitmap>(m_pkImage, nullptr);
    SetCounted<GFormattedString>(formattedText, nullptr);
}

// Resets the whole content in one go: the toggle state is cleared and all animations are dropped,
// but a hosted control stays. Null text is stored as empty text.
void SimpleTableItemBase::SetContent(const char16_t* pcText, GFormattedString* pkFormatted, uint16_t usImageId,
                                     GBitmap* pkImage, uint32_t uiUserData, uint32_t uiFlags)
{
    m_kText = GString(pcText ? pcText : u"");
    SetCounted(formattedText, pkFormatted);
    m_usImageId = usImageId;
    SetCounted(m_pkImage, pkImage);
    m_uiUserData = uiUserData;
    m_uiFlags = uiFlags;
    m_uiToggled = 0;
    delete m_pkAnimations;
    m_pkAnimations = nullptr;
}

void SimpleTableItemBase::SetFormattedText(GFormattedString* pkText)
{
    SetCounted(formattedText, pkText);
}

// The flag stores the opposite of the argument: set means disabled.
void SimpleTableItemBase::SetEnabled(bool bEnabled)
{
    m_uiFlags = bEnabled ? (m_uiFlags & ~FLAG_DISABLED) : (m_uiFlags | FLAG_DISABLED);
}

intptr_t SimpleTableItemBase::QueryCell(GTableCtrl*, const GTableCell&)
{
    return 0;
}

// The item's own image wins; the theme image id is used only when there is none, the id is not 0
// and a table is there to look it up. A property that is not a bitmap counts as no image.
GBitmap* SimpleTableItemBase::GetImage(GTableCtrl* pkTable)
{
    if (m_pkImage)
        return m_pkImage;
    if (m_usImageId && pkTable) {
        GObject* pkObject = pkTable->GetPropertyObject(m_usImageId);
        if (pkObject && pkObject->IsKindOf(GBitmap::StaticType()->classId))
            return static_cast<GBitmap*>(pkObject);
    }
    return nullptr;
}

// Formatted text takes precedence even when it is empty: the plain text is then not considered,
// matching GetPlainText and the drawing code.
bool SimpleTableItemBase::IsTextEmpty() const
{
    return formattedText ? formattedText->GetTextLength() == 0 : m_kText.GetLength() == 0;
}

// Default for items that know no table setting; SimpleTableItem overrides it to follow the table's
// show-texts switch.
bool SimpleTableItemBase::IsTextShown(GTableCtrl*)
{
    return true;
}

// A 0 on an axis means that the bitmap's own size is used there, see GetImageSize.
GSize SimpleTableItemBase::GetFixedImageSize(GTableCtrl*)
{
    return GSize{0, 0};
}

// Gives the time that loops with syncLoop are aligned to, in the same unit as the phase durations.
// With this constant 0 such loops start at their beginning.
float SimpleTableItemBase::GetAnimationClock(GTableCtrl*)
{
    return 0.0f;
}

GString SimpleTableItemBase::GetPlainText() const
{
    return formattedText ? formattedText->GetPlainText() : m_kText;
}

// Orders by text alone, so "10" comes before "9", and ignores image, user data and flags. Any item
// sorts after a null one. The result is reduced to -1, 0 or 1.
int SimpleTableItemBase::Compare(const SimpleTableItemBase* pkOther) const
{
    if (!pkOther)
        return 1;
    const GString kMine = GetPlainText();
    const GString kTheirs = pkOther->GetPlainText();
    const int iOrder = kMine.Units().compare(kTheirs.Units());
    return iOrder < 0 ? -1 : iOrder > 0 ? 1 : 0;
}

// Shares the formatted text, image and hosted control with the source by taking references instead
// of cloning them. This item's own animations stay as they are. Null and self are ignored.
void SimpleTableItemBase::CopyFrom(const SimpleTableItemBase* pkOther)
{
    if (!pkOther || pkOther == this)
        return;
    m_kText = pkOther->m_kText;
    SetCounted(formattedText, pkOther->formattedText);
    SetCounted(m_pkImage, pkOther->m_pkImage);
    SetCounted(childCtrl, pkOther->childCtrl);
    m_usImageId = pkOther->m_usImageId;
    m_uiUserData = pkOther->m_uiUserData;
    m_uiFlags = pkOther->m_uiFlags;
    m_uiToggled = pkOther->m_uiToggled;
}

// Makes an empty item of the same kind, without this item's content, or null when memory runs out.
// A derived class has to override it, otherwise it yields a plain base item.
SimpleTableItemBase* SimpleTableItemBase::CreateNew() const
{
    return new (std::nothrow) SimpleTableItemBase();
}

// ---- layout helpers ------------------------------------------------------------------------------------

GRect SimpleTableItemBase::PlaceBox(uint32_t uiCode, const GSize& kSize, const GRect& kIn)
{
    GRect kOut;
    // The code holds the horizontal placement in its high four bits and the vertical one in its
    // low four. 0x31 therefore means at the right edge and at the top.
    PlaceAxis((uiCode >> 4) & 0xF, kSize.width, kIn.left, kIn.right, kOut.left, kOut.right);
    PlaceAxis(uiCode & 0xF, kSize.height, kIn.top, kIn.bottom, kOut.top, kOut.bottom);
    return kOut;
}

// Translates the cell's alignment bits into layout flags: bits 2 and 3 choose across, bits 0 and 1
// choose down. Values without a case add nothing and leave the base flags' alignment.
uint32_t SimpleTableItemBase::TextLayoutFlags(uint32_t uiCellFlags)
{
    uint32_t uiFlags = (uiCellFlags & 0x20000000u) ? kGTextWrap : kGTextCellBase;
    switch (uiCellFlags & 0xC) {
    case 8: uiFlags += kGTextAlignCentre; break;
    case 12: uiFlags += kGTextAlignRight; break;
    default: break;
    }
    switch (uiCellFlags & 0x3) {
    case 2: uiFlags |= kGTextAlignMiddle; break;
    case 3: uiFlags |= kGTextAlignBottom; break;
    default: break;
    }
    return uiFlags;
}

// Turns the same alignment bits into a PlaceBox code. Cell flags 0xA have 2 in both pairs, giving
// 32 + 2 = 0x22, centred both ways.
uint32_t SimpleTableItemBase::ImagePlacementCode(uint32_t uiCellFlags)
{
    static const uint32_t auiAcross[4] = {48, 16, 32, 48};
    static const uint32_t auiDown[4] = {3, 1, 2, 3};
    return auiAcross[(uiCellFlags >> 2) & 0x3] + auiDown[uiCellFlags & 0x3];
}

// ---- drawing and measuring -----------------------------------------------------------------------------

bool SimpleTableItemBase::DrawCell(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState)
{
    // False tells the caller that nothing was drawn, neither background nor content.
    if (childCtrl)
        return false;
    if (GObject* pkRenderer = pkTable ? pkTable->GetPropertyObject(GFC_Control_Table_Renderer_Cell) : nullptr;
        pkRenderer && pkRenderer->IsKindOf(GTableCellRenderer::StaticType()->classId)) {
        // The extra flag goes into a copy, so the state used for the text and image below stays as
        // the caller passed it. The background has to be drawn first because the content goes on
        // top of it.
        GTableCellState kBackground = kState;
        kBackground.flags |= 0x2000000u;
        uint32_t uiValue = 0;
        static_cast<GTableCellRenderer*>(pkRenderer)->DrawCell(kContext, pkTable, kBackground, uiValue);
    }
    const GRect kContent = ShrinkRect(kState.rect, ThemeMargin(pkTable, GFC_Control_Table_Size_CellContentMargin));
    const bool bText = !IsTextEmpty() && IsTextShown(pkTable);
    GBitmap* pkImage = GetImage(pkTable);
    const int32_t iSpace = ThemeInt(pkTable, GFC_Control_Table_Size_CellItemSpace);
    GRect kTextRect = kContent;
    GSize kImageSize;
    if (pkImage) {
        GetImageSize(kImageSize, pkTable, kState, kContent, pkImage);
        // The image takes its width from the left of the text area, and the item space is added
        // only when there is text to separate. With content starting at 4, a 16 wide image and a
        // space of 3, the text area starts at 23.
        kTextRect.left = GSaturatedAdd(kTextRect.left, GSaturatedAdd(kImageSize.width, bText ? iSpace : 0));
    }
    if (bText) {
        const GRect kInner = ShrinkRect(kTextRect, ThemeMargin(pkTable, GFC_Control_Table_Size_CellTextMargin));
        const GFont* pkFont = ThemeFont(pkTable, (kState.flags & 0x10) ? GFC_Control_Table_Font_Text_Default
                                                                          : GFC_Control_Table_Font_Text_Select);
        const uint32_t uiFlags = TextLayoutFlags(kState.flags);
        if (formattedText) {
            GTextLayout kLayout(formattedText, pkFont, kInner, uiFlags, pkTable);
            DrawText(pkTable, kContext, kState, kInner, kLayout);
        } else {
            GTextLayout kLayout(m_kText.GetBuffer(), static_cast<size_t>(m_kText.GetLength()), pkFont, kInner,
                                uiFlags);
            DrawText(pkTable, kContext, kState, kInner, kLayout);
        }
    }
    if (pkImage) {
        GRect kPlaced;
        if (bText) {
            // Beside the text, the item space before it.
            const GRect kBeside{kContent.left, kTextRect.top, GSaturatedAdd(kTextRect.left, -iSpace - 1),
                                kTextRect.bottom};
            // In the example above this strip runs from 4 to 23 - 3 - 1 = 19, exactly the 16
            // pixels the image needs.
            kPlaced = PlaceBox(0x31, kImageSize, kBeside);
        } else {
            kPlaced = PlaceBox(ImagePlacementCode(kState.flags), kImageSize, kContent);
        }
        DrawImage(pkTable, kContext, kState, kPlaced, pkImage);
    }
    return true;
}

// Draws a prepared layout, preceded by an effect pass when the table's style defines one for this
// state. The layout's flags and colour word are only borrowed for that pass.
bool SimpleTableItemBase::DrawText(GTableCtrl*, GDrawContext& kContext, GTableCellState& kState, const GRect&,
                                   GTextLayout& kLayout)
{
    if (childCtrl)
        return false;
    if (kState.style) {
        const uint32_t uiSet = kState.flags & 0x90u;
        // Bits 0x80 and 0x10 select one of four effect sets: neither gives 0, only 0x80 gives 1,
        // both give 2 and only 0x10 gives 3.
        const int32_t* piEffect = kState.style->textEffects[uiSet == 0 ? 0 : uiSet == 0x80 ? 1 : uiSet == 0x90 ? 2 : 3];
        // Entries 0 and 2 decide whether the pass runs; an outline colour in entry 1 alone does
        // not start it.
        if (piEffect[0] != 0 || piEffect[2] != 0) {
            // The effect pass: the text once in the effect's colours, under the plain text.
            const GFont* pkFont = kContext.GetTextFx().font;
            kContext.PushEffect(GFx_Text);
            GTextFx& kFx = kContext.GetTextFx();
            kFx.mode = 0x10000;
            kFx.color = static_cast<GColor>(piEffect[0]);
            kFx.outlineColor = static_cast<GColor>(piEffect[1]);
            kFx.shadowColor = static_cast<GColor>(piEffect[2]);
            kFx.combine = GColorCombine{static_cast<uint32_t>(piEffect[3]), static_cast<uint32_t>(piEffect[4])};
            kFx.mask = 0xFFFFFF;
            kFx.font = pkFont;
            const uint32_t uiFlags = kLayout.GetFlags();
            const uint32_t uiColorWord = kLayout.GetColorWord();
            kLayout.SetFlags(uiFlags | kGTextEffectColors);
            kLayout.SetColorWord(0xFFF4D);
            kLayout.Draw(kContext);
            // Both values go back before the plain draw below, which would otherwise repeat the
            // effect colours. The pop matches the push above and must be kept on every path.
            kLayout.SetFlags(uiFlags);
            kLayout.SetColorWord(uiColorWord);
            kContext.PopEffect(GFx_Text);
        }
    }
    kLayout.Draw(kContext);
    return true;
}

bool SimpleTableItemBase::DrawImage(GTableCtrl* pkTable, GDrawContext& kContext, GTableCellState& kState,
                                    const GRect& kImageRect, GBitmap* pkBitmap)
{
    if (childCtrl || !pkBitmap)
        return false;
    GSize kSize;
    GetImageSize(kSize, pkTable, kState, kImageRect, pkBitmap);
    // A fixed size that differs from the bitmap on either axis needs stretching; only an image at
    // its natural size takes the plain copy below.
    if (kSize.width != pkBitmap->GetWidth() || kSize.height != pkBitmap->GetHeight()) {
        kContext.StretchBlit(kImageRect.left, kImageRect.top, kSize.width, kSize.height, pkBitmap, kGBlitStretched,
                             nullptr);
        return true;
    }
    const GRect kVisible = kImageRect.Intersect(kState.clip);
    if (kVisible.IsEmpty())
        return true;
    // The visible part is expressed in the bitmap's own coordinates. With the image at x 10 and
    // the clip starting at 14, the copy starts at source column 4.
    const GRect kSource = kVisible.Offset(-kImageRect.left, -kImageRect.top);
    kContext.Blit(kVisible.left, kVisible.top, pkBitmap, kGBlitPlain, &kSource);
    return true;
}

// Each axis is decided on its own: a fixed size of 16 by 0 with a 32 by 32 bitmap gives 16 by 32,
// which DrawImage then stretches.
void SimpleTableItemBase::GetImageSize(GSize& kOut, GTableCtrl* pkTable, const GTableCellState&, const GRect&,
                                       GBitmap* pkBitmap)
{
    kOut = GSize{0, 0};
    if (childCtrl || !pkBitmap)
        return;
    const GSize kFixed = GetFixedImageSize(pkTable);
    kOut.width = kFixed.width ? kFixed.width : pkBitmap->GetWidth();
    kOut.height = kFixed.height ? kFixed.height : pkBitmap->GetHeight();
}

// Asks the control for its preferred size. A control without a parent is made a visible child of
// the table for the duration of the call, then put back as it was; one that already has a parent
// is measured where it is, hidden or not. Without a control the size is 0 by 0.
void SimpleTableItemBase::MeasureHostedControl(GSize& kOut, GTableCtrl* pkTable, int iKind)
{
    kOut = GSize{0, 0};
    GCtrl* pkControl = childCtrl;
    if (!pkControl)
        return;
    const bool bAttach = !pkControl->GetParentCtrl() && pkTable;
    const bool bWasHidden = !pkControl->IsVisible();
    if (bAttach) {
        pkTable->AddChild(pkControl);
        if (bWasHidden)
            pkControl->Show(true);
    }
    pkControl->GetPreferredSize(kOut, iKind);
    if (bAttach) {
        if (bWasHidden)
            pkControl->Show(false);
        // The item's own reference keeps the control alive after it leaves the table.
        pkTable->RemoveChild(pkControl);
    }
}

// Adds up the widths of image, text and margins and takes the largest of the heights. Image 16,
// space 3, text 40, text margins 2 + 2 and content margins 4 + 4 make a width of 71, and DrawCell
// given 71 pixels leaves exactly 40 for the text.
void SimpleTableItemBase::MeasureCell(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState, int iKind)
{
    if (childCtrl) {
        MeasureHostedControl(kOut, pkTable, iKind);
        return;
    }
    const GRectMargin kContentMargin = ThemeMargin(pkTable, GFC_Control_Table_Size_CellContentMargin);
    GRect kTextRect = ShrinkRect(kState.rect, kContentMargin);
    const bool bText = !IsTextEmpty() && IsTextShown(pkTable);
    GBitmap* pkImage = GetImage(pkTable);
    const int32_t iSpace = ThemeInt(pkTable, GFC_Control_Table_Size_CellItemSpace);
    long long llWidth = 0;
    long long llHeight = 0;
    if (pkImage) {
        GSize kImage;
        // The rectangle stands for unlimited room: with inclusive edges 0..2147483646 is INT_MAX
        // pixels, the largest count that still fits an int.
        GetImageSize(kImage, pkTable, kState, GRect{0, 0, 2147483646, 2147483646}, pkImage);
        llWidth = kImage.width;
        if (kImage.height >= 0)
            llHeight = kImage.height;
        // Narrows the text area just as DrawCell does, so wrapped text is measured at the width it
        // will be drawn in.
        kTextRect.left = GSaturatedAdd(kTextRect.left, GSaturatedAdd(kImage.width, bText ? iSpace : 0));
    }
    if (bText) {
        const GRectMargin kTextMargin = ThemeMargin(pkTable, GFC_Control_Table_Size_CellTextMargin);
        const GFont* pkFont = ThemeFont(pkTable, GFC_Control_Table_Font_Text_Default);
        const long long llFontHeight =
            static_cast<long long>(pkFont ? pkFont->GetLineHeight() : 0) + kTextMargin.top + kTextMargin.bottom;
        // One font line plus its margins is the least height of a cell with text, whatever the
        // layout reports.
        if (llHeight < llFontHeight)
            llHeight = llFontHeight;
        const GRect kInner = ShrinkRect(kTextRect, kTextMargin);
        GSize kText;
        MeasureText(kText, pkTable, kState, kInner, nullptr);
        if (llHeight < kText.height)
            llHeight = kText.height;
        llWidth += static_cast<long long>(kText.width) + kTextMargin.left + kTextMargin.right + iSpace;
    }
    llWidth += static_cast<long long>(kContentMargin.left) + kContentMargin.right;
    llHeight += static_cast<long long>(kContentMargin.top) + kContentMargin.bottom;
    // The sums are kept in 64 bits and limited to 0..INT_MAX only here, so large parts or negative
    // margins cannot wrap round.
    auto Clip = [](long long llValue) {
        return static_cast<int>(llValue > INT_MAX ? INT_MAX : llValue < 0 ? 0 : llValue);
    };
    kOut = GSize{Clip(llWidth), Clip(llHeight)};
}

// Measures the given layout as it stands, or builds a temporary one from the item's text when none
// is passed. Wrapping depends on the rectangle's width, so the caller has to pass the real text
// area.
void SimpleTableItemBase::MeasureText(GSize& kOut, GTableCtrl* pkTable, const GTableCellState& kState,
                                      const GRect& kRect, const GTextLayout* pkLayout)
{
    kOut = GSize{0, 0};
    if (childCtrl)
        return;
    if (pkLayout) {
        kOut = pkLayout->Measure();
        return;
    }
    const GFont* pkFont = ThemeFont(pkTable, (kState.flags & 0x10) ? GFC_Control_Table_Font_Text_Default
                                                                      : GFC_Control_Table_Font_Text_Select);
    const uint32_t uiFlags = (kState.flags & 0x20000000u) ? kGTextWrap : kGTextOneLine;
    if (formattedText) {
        kOut = GTextLayout(formattedText, pkFont, kRect, uiFlags, pkTable).Measure();
    } else {
        kOut = GTextLayout(m_kText.GetBuffer(), static_cast<size_t>(m_kText.GetLength()), pkFont, kRect, uiFlags)
                   .Measure();
    }
}

// ---- cell animations ------------------------------------------------------------------------------------

void SimpleTableItemBase::AddAnimation(SimpleTableAnimationDef* def)
{
    if (!def)
        return;
    // A new entry starts at time 0 of its intro, running forward and with no stop requested.
    const SimpleTableCellAnimation kNew{def, 0.0f, SimpleTableCellAnimation::PHASE_INTRO, 1, 0};
    if (!m_pkAnimations) {
        m_pkAnimations = new std::vector<SimpleTableCellAnimation>{kNew};
        return;
    }
    for (auto it = m_pkAnimations->begin(); it != m_pkAnimations->end(); ++it) {
        // Each definition is listed once. Adding it again cancels a pending stop; an entry in its
        // loop carries on undisturbed, while one in its intro or outro starts again from the
        // intro.
        if (it->def == def) {
            it->stopRequested = 0;
            if (it->iPhase != SimpleTableCellAnimation::PHASE_LOOP) {
                it->iPhase = SimpleTableCellAnimation::PHASE_INTRO;
                it->fTime = 0.0f;
                it->ucForward = 1;
            }
            return;
        }
        // The list stays sorted by rising fOrder, and since it is drawn from front to back, higher
        // orders end up on top. With 1 and 3 listed, 2 goes between them and a second 1 goes after
        // the first. The duplicate check above relies on fOrder not changing while a definition is
        // listed.
        if (def->fOrder < it->def->fOrder) {
            m_pkAnimations->insert(it, kNew);
            return;
        }
    }
    m_pkAnimations->push_back(kNew);
}

// Without bImmediately the entry is only marked, and UpdateAnimations lets it run out. Returning
// straight after the erase matters, because the iterator is no longer valid.
void SimpleTableItemBase::RemoveAnimation(SimpleTableAnimationDef* def, bool bImmediately)
{
    if (!m_pkAnimations)
        return;
    for (auto it = m_pkAnimations->begin(); it != m_pkAnimations->end(); ++it)
        if (it->def == def) {
            if (bImmediately)
                m_pkAnimations->erase(it);
            else
                it->stopRequested = 1;
            return;
        }
}

void SimpleTableItemBase::ClearAnimations()
{
    if (m_pkAnimations)
        m_pkAnimations->clear();
}

void SimpleTableItemBase::SetAnimation(SimpleTableAnimationDef* def, bool bOn)
{
    if (bOn)
        AddAnimation(def);
    else
        RemoveAnimation(def, false);
}

int SimpleTableItemBase::GetAnimationCount() const
{
    return m_pkAnimations ? static_cast<int>(m_pkAnimations->size()) : 0;
}

SimpleTableAnimationDef* SimpleTableItemBase::GetAnimation(int iIndex) const
{
    if (!m_pkAnimations || iIndex < 0 || iIndex >= static_cast<int>(m_pkAnimations->size()))
        return nullptr;
    return (*m_pkAnimations)[static_cast<size_t>(iIndex)].def;
}

// Blends the four colour bytes separately from start to end colour. From 100 to 200 at half time,
// f is 127 and the byte becomes 99 + 50 = 149.
GColor SimpleTableItemBase::GetAnimationColor(const SimpleTableAnimationPhase& kPhase, float fTime) const
{
    // The weight stays 0 for a phase without duration, which gives the start colour.
    uint32_t f = 0;
    if (kPhase.fDuration != 0.0f) {
        const double dValue = static_cast<double>(fTime) / kPhase.fDuration * 255.0;
        long long llWhole = 0;
        // Converting a non-finite or huge double to an integer is undefined, hence the check and
        // the limits. The mask then wraps times outside the phase instead of holding them at an
        // end colour.
        if (std::isfinite(dValue))
            llWhole = static_cast<long long>(dValue < -1e15 ? -1e15 : dValue > 1e15 ? 1e15 : dValue);
        f = static_cast<uint32_t>(llWhole) & 0xFFu;
    }
    GColor uiColor = 0;
    for (int iShift = 0; iShift < 32; iShift += 8) {
        const uint32_t uiEnd = (kPhase.uiEndColor >> iShift) & 0xFFu;
        const uint32_t uiStart = (kPhase.uiStartColor >> iShift) & 0xFFu;
        // The + 1 makes up for dividing by 256: at f = 255 an end byte of 255 gives 256 * 255 /
        // 256 = 255, and the start byte adds 0.
        const uint32_t uiByte = ((uiEnd + 1) * f) / 256 + ((uiStart + 1) * (255 - f)) / 256;
        uiColor |= (uiByte & 0xFFu) << iShift;
    }
    return uiColor;
}

// The pointer leads into the definition itself, not into a copy, so changes made through it reach
// every entry that uses the definition.
SimpleTableAnimationPhase* SimpleTableItemBase::PhaseOf(SimpleTableCellAnimation& kEntry)
{
    if (!kEntry.def)
        return nullptr;
    switch (kEntry.iPhase) {
    case SimpleTableCellAnimation::PHASE_INTRO: return &kEntry.def->kIntro;
    case SimpleTableCellAnimation::PHASE_LOOP: return &kEntry.def->kLoop;
    case SimpleTableCellAnimation::PHASE_OUTRO: return &kEntry.def->kOutro;
    default: return nullptr;
    }
}

// Looks the skin up by its id on first need and keeps it in the phase. Once found it is not looked
// up again here; a failed lookup is retried on the next call.
ThemeSkin* SimpleTableItemBase::LookUpSkin(GTableCtrl* pkTable, SimpleTableAnimationPhase& kPhase)
{
    if (!kPhase.kSkin && pkTable && kPhase.usSkinId) {
        GObject* pkObject = pkTable->GetPropertyObject(kPhase.usSkinId);
        if (KvUI_IsKindOf<ThemeSkin>(pkObject))
            kPhase.kSkin.Set(static_cast<ThemeSkin*>(pkObject));
    }
    return kPhase.kSkin.Get();
}

void SimpleTableItemBase::DrawAnimations(GTableCtrl* pkTable, GDrawContext& kContext, const GRect& kRect)
{
    if (!m_pkAnimations)
        return;
    const GPoint kOrigin = pkTable ? pkTable->GetClientOffset() : GPoint{};
    for (SimpleTableCellAnimation& kEntry : *m_pkAnimations) {
        SimpleTableAnimationPhase* pkPhase = PhaseOf(kEntry);
        if (!pkPhase)
            continue;
        ThemeSkin* pkSkin = LookUpSkin(pkTable, *pkPhase);
        if (!pkSkin || pkSkin->m_kFrames.empty())
            continue;
        const GColor uiColor = GetAnimationColor(*pkPhase, kEntry.fTime);
        // The colour is written into the skin itself, which other entries may share, so it must be
        // set directly before each draw.
        pkSkin->m_kFrames[0].uiColor1 = uiColor;
        pkSkin->m_kFrames[0].uiColor2 = uiColor;
        DrawThemeSkin(pkSkin, kContext, kRect.Offset(kOrigin.x, kOrigin.y), 0, nullptr);
    }
}

void SimpleTableItemBase::UpdateAnimations(GTableCtrl* pkTable, GDrawContext& kContext, float fElapsed, bool bRedraw)
{
    if (m_pkAnimations) {
        // Walks by index because entries are erased on the way; i moves on only when the current
        // entry stays.
        for (size_t i = 0; i < m_pkAnimations->size();) {
            SimpleTableCellAnimation& kEntry = (*m_pkAnimations)[i];
            SimpleTableAnimationPhase* pkPhase = PhaseOf(kEntry);
            if (!pkPhase) {
                ++i;
                continue;
            }
            // Taken before any phase change below, so the time carried over is reckoned with the
            // length of the phase being left.
            const float d = pkPhase->fDuration;
            if (!LookUpSkin(pkTable, *pkPhase)) {
                if (kEntry.iPhase == SimpleTableCellAnimation::PHASE_OUTRO) {
                    m_pkAnimations->erase(m_pkAnimations->begin() + static_cast<long>(i));
                    continue;
                }
                ++kEntry.iPhase; // on with the missing phase's duration
            } else if (d == 0.0f) {
                ++i; // waits
                continue;
            }
            const SimpleTableAnimationDef& kDef = *kEntry.def;
            // Time runs backwards on the return leg of a bouncing loop and in an intro that was
            // asked to stop, which fades out the way it came. A stop during the return leg turns
            // the time forward again, so that the loop still ends at its end.
            const bool bBackward = (!kEntry.ucForward && !kEntry.stopRequested) ||
                                   (kEntry.iPhase == SimpleTableCellAnimation::PHASE_INTRO && kEntry.stopRequested);
            bool bErase = false;
            if (bBackward) {
                kEntry.fTime -= fElapsed;
                // Written as a negation so that a NaN time also counts as past the limit; the
                // forward check below does the same.
                if (!(kEntry.fTime >= 0.0f)) {
                    if (kEntry.iPhase == SimpleTableCellAnimation::PHASE_INTRO) {
                        bErase = true;
                    } else if (!kDef.ucRepeat) {
                        // Bounces at the start: -0.1 becomes 0.1, running forward.
                        kEntry.fTime = -kEntry.fTime;
                        kEntry.ucForward = 1;
                    } else if (kEntry.stopRequested) {
                        kEntry.fTime = -kEntry.fTime;
                        kEntry.iPhase = SimpleTableCellAnimation::PHASE_OUTRO;
                        kEntry.ucForward = 1;
                    } else {
                        kEntry.fTime = d == 0.0f ? 0.0f : kEntry.fTime + d;
                    }
                }
            } else {
                kEntry.fTime += fElapsed;
                if (!(kEntry.fTime <= d)) {
                    if (kEntry.iPhase == SimpleTableCellAnimation::PHASE_INTRO) {
                        kEntry.iPhase = SimpleTableCellAnimation::PHASE_LOOP;
                        // The part of the step beyond the intro counts towards the loop, so the
                        // pace does not depend on the frame rate.
                        kEntry.fTime -= d;
                        const float fLoop = kDef.kLoop.fDuration;
                        // Must come before the fmod calls, which give NaN for a zero divisor.
                        if (fLoop == 0.0f) {
                            kEntry.fTime = 0.0f;
                        } else if (kDef.syncLoop) {
                            const float fClock = GetAnimationClock(pkTable);
                            if (kDef.ucRepeat) {
                                // Cells that enter the loop at different moments share one
                                // position this way. With a loop of 2 and a clock of 7, the time
                                // becomes 1.
                                kEntry.fTime = std::fmod(fClock, fLoop);
                            } else {
                                // A bouncing loop repeats after twice its length. With a loop of 2
                                // and a clock of 7 the remainder is 3, past the turn, so the time
                                // is 2 - (3 - 2) = 1, running backwards.
                                const float fValue = std::fmod(fClock, 2.0f * fLoop);
                                if (fValue > fLoop) {
                                    kEntry.fTime = fLoop - (fValue - fLoop);
                                    kEntry.ucForward = 0;
                                } else {
                                    kEntry.fTime = fValue;
                                }
                            }
                        }
                    } else if (kEntry.iPhase == SimpleTableCellAnimation::PHASE_LOOP) {
                        // A stop waits for the end of the loop, then the outro starts with the
                        // time left over.
                        if (kEntry.stopRequested) {
                            kEntry.iPhase = SimpleTableCellAnimation::PHASE_OUTRO;
                            kEntry.fTime -= d;
                        } else if (kDef.ucRepeat) {
                            kEntry.fTime -= d;
                        } else {
                            kEntry.ucForward = 0;
                            // Mirrors the overshoot at the end: with a duration of 1, a time of
                            // 1.2 becomes 0.8 on the way back, whereas a repeating loop goes on at
                            // 0.2.
                            kEntry.fTime = d - (kEntry.fTime - d);
                        }
                    } else {
                        bErase = true;
                    }
                }
            }
            if (bErase) {
                // The next entry moves into position i, so i stays, and kEntry must not be used
                // after this.
                m_pkAnimations->erase(m_pkAnimations->begin() + static_cast<long>(i));
                continue;
            }
            ++i;
        }
    }
    if (bRedraw && pkTable) {
        // The difference of inclusive edges is the last coordinate, not the width: a table at
        // 10..109 gives 0..99. The animations cover the whole table area here, and a negative
        // extent becomes -1, an empty span.
        const int iWidth = pkTable->GetRect().right - pkTable->GetRect().left;
        const int iHeight = pkTable->GetRect().bottom - pkTable->GetRect().top;
        DrawAnimations(pkTable, kContext, GRect{0, 0, iWidth < 0 ? -1 : iWidth, iHeight < 0 ? -1 : iHeight});
    }
}
