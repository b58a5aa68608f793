// The stub theme: every style the kit and the client name, each kind's default style holding a plain
// renderer of the kit's own (fills, bitmaps, boxed text).

#include <gfc/GApplication.h>
#include <gfc/GBorderCtrl.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GComboBoxCtrl.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GInputBinding.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTabCtrl.h>
#include <gfc/GTableCtrl.h>

#include <algorithm>

namespace {

// Images: inner fill (0x300 or no bitmap with an inner colour), then the bitmap modulated by its colour.
class PlainImageRenderer : public GCtrlRenderer
{
public:
    // Answers only kinds 1 and 2, and only when a bitmap is set; otherwise it returns false and
    // leaves out untouched, so the caller must check the result before reading the size. An inner
    // colour alone gives no size.
    bool GetSize(GSize& out, int kind, GCtrl* control) override
    {
        // The cast is unchecked: this renderer may only sit in a style used by image controls,
        // which is why GCreateStubTheme puts it in the default image style.
        GImageCtrl* image = static_cast<GImageCtrl*>(control);
        GBitmap* bitmap = image->GetBitmap();
        if ((kind != 1 && kind != 2) || !bitmap)
            return false;
        out = bitmap->GetSize();
        return true;
    }
    // Draws back to front: the fill covers the whole local rectangle first and the bitmap goes
    // over it. In the other order an opaque fill would hide the picture. The update area and the
    // pass are ignored, so each call paints everything.
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GImageCtrl* image = static_cast<GImageCtrl*>(control);
        GRect local = control->GetLocalRect();
        GBitmap* bitmap = image->GetBitmap();
        GColor inner = 0;
        bool hasInner = control->GetPropertyColor(GFC_Control_Image_Color_Inner, inner);
        // The flag forces the fill even behind a bitmap. Without the flag the fill needs both an
        // inner colour and no bitmap, so an image with a bitmap and an inner colour but no flag
        // shows the bitmap alone.
        if ((image->GetImageFlags() & GFC_CF_IMAGE_INNERFILL) || (!bitmap && hasInner)) {
            GColorCombine combine{BlendSource, Disable};
            control->GetPropertyCombine(GFC_Control_Image_Combine_Inner, combine);
            // Every PushEffect in these renderers is matched by a PopEffect of the same kind
            // before the method returns. The settings go in between, so they last for this drawing
            // only; an early return added between the two would leave them in force for later
            // drawing.
            context.PushEffect(GFx_Fill);
            context.GetFillFx().color = inner;
            context.GetFillFx().combine = combine;
            context.FillRect(local);
            context.PopEffect(GFx_Fill);
        }
        if (bitmap) {
            GColor factor = 0xFFFFFFFF;
            // The lookup's result, not the colour, picks the blend: a control with the property
            // multiplies the bitmap by it, even if that colour is white, and one without it uses
            // the plain source blend.
            bool modulate = control->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, factor);
            context.PushEffect(GFx_Blit);
            context.GetBlitFx().factorColor = factor;
            context.GetBlitFx().destCombine = modulate ? GColorCombine{Modulate, Modulate}
                                                       : GColorCombine{BlendSource, Disable};
            GPoint origin = image->GetImageOrigin();
            // Scaling uses the control's full width and height wherever the origin lies: the
            // origin moves the picture and does not shrink it. Unscaled, the bitmap keeps its own
            // size.
            if (image->GetImageFlags() & GFC_CF_IMAGE_SCALE)
                context.StretchBlit(origin.x, origin.y, control->GetWidth(), control->GetHeight(), bitmap,
                                    kGBlitStretched, nullptr);
            else
                context.Blit(origin.x, origin.y, bitmap, kGBlitPlain, nullptr);
            context.PopEffect(GFx_Blit);
        }
        return true;
    }
};

// Labels: the control's own text layout is both measured and drawn, so the size reported and the
// text painted come from the same object. This class supplies only the text and shadow colours.
class PlainLabelRenderer : public GCtrlRenderer
{
public:
    bool GetSize(GSize& out, int kind, GCtrl* control) override
    {
        // Kinds other than 1 and 2 are refused and out stays as it was. The size is the bare text
        // extent, with no margin added, unlike the button's.
        if (kind != 1 && kind != 2)
            return false;
        out = static_cast<GLabelCtrl*>(control)->GetTextExtent();
        return true;
    }
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GLabelCtrl* label = static_cast<GLabelCtrl*>(control);
        GColor color = 0xFFFFFFFF;
        control->GetPropertyColor(GFC_Control_Label_Color_Text_Default, color);
        GColor shadow = 0;
        control->GetPropertyColor(GFC_Control_Label_Color_TextShadow_Default, shadow);
        // The colours travel in the text effect, because Draw is given nothing but the context.
        // They have to be set after the push and before the draw.
        context.PushEffect(GFx_Text);
        context.GetTextFx().color = color;
        context.GetTextFx().shadowColor = shadow;
        label->GetTextLayout().Draw(context);
        context.PopEffect(GFx_Text);
        return true;
    }
};

// The edit paints its parts itself (selection, text, caret, drag caret); the field has no background.
class PlainEditRenderer : public GCtrlRenderer
{
public:
    bool Paint(GDrawContext&, GCtrl*, const GRect&, const GDrawPass&) override { return true; }
};

// The edit's layout (the text object's text), moved by (a, b).
class PlainEditTextRenderer : public GEditTextRenderer
{
public:
    // The offsets and the clip go straight to the layout's Draw, so the text can be shifted
    // without being laid out again. The font is the edit's layout font, the same one
    // PaintSelection measures with; using another here would part the highlight from the letters.
    bool PaintText(GDrawContext& context, GEditCtrl* edit, int a, int b, uint32_t, const GRect* clip) override
    {
        GColor color = 0xFFFFFFFF;
        edit->GetPropertyColor(GFC_Control_Color_Text_Default, color);
        context.PushEffect(GFx_Text);
        context.GetTextFx().font = edit->GetLayoutFont();
        context.GetTextFx().color = color;
        edit->GetTextLayout().Draw(context, a, b, clip);
        context.PopEffect(GFx_Text);
        return true;
    }
};

// Fills the selected stretch of the edit's text one line at a time, since a selection may begin
// and end in the middle of different lines. It draws no text.
class PlainEditSelectRenderer : public GEditSelectRenderer
{
public:
    // start and end are offsets into the whole text, with start not above end. A reversed or empty
    // range gives a >= b on every line, so nothing is filled, and the method still returns true.
    bool PaintSelection(GDrawContext& context, GEditCtrl* edit, int32_t start, int32_t end, const GRect&) override
    {
        // Held for the whole loop because units points into this string's buffer; the string must
        // outlive every measurement below.
        GString text = edit->GetText();
        GColor select = 0x800000FF;
        edit->GetPropertyColor(GFC_Control_Edit_Color_Select, select);
        const GFont* font = edit->GetLayoutFont();
        context.PushEffect(GFx_Fill);
        context.GetFillFx().color = select;
        for (int32_t line = 0; line < edit->GetLineCount(); ++line) {
            GRect rect;
            // A line without a rectangle ends the loop, so the lines after it are not looked at
            // either.
            if (!edit->GetLineRect(line, rect))
                break;
            const int32_t first = edit->GetLineStart(line), length = edit->GetLineLength(line);
            const char16_t* units = text.GetBuffer() + first;
            // Turns the selection into offsets within this line, cut to its length. With a
            // selection of 12 to 20, a line starting at 10 with length 5 gives a = 2 and b = 5, so
            // its last three units are filled. A line starting at 20 gives 0 and 0 and is skipped.
            const int32_t a = std::clamp(start - first, 0, length), b = std::clamp(end - first, 0, length);
            if (a < b) {
                // Both edges are measured from the start of the line, not from each other, so x0
                // is the width of the text before the selection and x1 the width up to its end.
                const int x0 = font->MeasureWidth(units, static_cast<size_t>(a));
                const int x1 = font->MeasureWidth(units, static_cast<size_t>(b));
                // The right edge is one less than the measured end: with x0 = 10 and x1 = 30 the
                // fill runs from rect.left + 10 to rect.left + 29. Height comes from the line's
                // rectangle, whatever the glyphs.
                context.FillRect(GRect{rect.left + x0, rect.top, rect.left + x1 - 1, rect.bottom});
            }
        }
        context.PopEffect(GFx_Fill);
        return true;
    }
};

// The caret filled in the text colour; the drag caret outlined.
class PlainEditCaretRenderer : public GEditCaretRenderer
{
public:
    // Serves two properties of the edit style, the caret and the drag caret, each with its own
    // instance. Only mode tells them apart: 1 outlines the rectangle, any other value fills it.
    bool PaintCaret(GDrawContext& context, GEditCtrl* edit, const GRect& caret, int mode) override
    {
        GColor color = 0xFFFFFFFF;
        edit->GetPropertyColor(GFC_Control_Color_Text_Default, color);
        if (mode == 1) {
            context.PushEffect(GFx_Line);
            context.GetLineFx().color = color;
            context.DrawRect(caret);
            context.PopEffect(GFx_Line);
            return true;
        }
        context.PushEffect(GFx_Fill);
        context.GetFillFx().color = color;
        context.FillRect(caret);
        context.PopEffect(GFx_Fill);
        return true;
    }
};

// Tabs: this renderer draws nothing itself. It walks the items and hands each one's flags,
// caption, image and rectangle to the item renderer found on the control.
class PlainTabRenderer : public GCtrlRenderer
{
public:
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass&) override
    {
        GTabCtrl* tab = static_cast<GTabCtrl*>(control);
        GTabItemRenderer* part = tab->GetItemRenderer();
        // The test on part sits in the loop condition, so a tab control without an item renderer
        // paints no tabs and still reports success.
        for (int i = 0; part && i < tab->GetItemCount(); ++i) {
            const GRect rect = tab->GetItemRect(i);
            // The same rectangle is passed as both the visible and the full one, so no tab is
            // shown as partly covered. The caption is dereferenced, so GetItemCaption must give a
            // string for every index below the count.
            part->PaintItem(tab->GetItemFlags(i), *tab->GetItemCaption(i), tab->GetItemImage(i), tab, context, rect,
                            rect, tab->GetItemLayoutWord(i), area, 0);
        }
        return true;
    }
};

// A tab: its frame, lit when current, and the caption in the tab's font (the measure's 8 and 3 pixels in).
class PlainTabItemRenderer : public GTabItemRenderer
{
public:
    // Bits 1 and 2 of options act separately: 1 turns the frame from grey to white, 2 turns the
    // caption grey over whatever colour the control asks for. With options at 3 a white frame
    // holds a grey caption. The image index is not used.
    bool PaintItem(uint32_t options, const GString& caption, int, GTabCtrl* tab, GDrawContext& context,
                   const GRect& visible, const GRect&, uint32_t, const GRect&, int) override
    {
        context.PushEffect(GFx_Line);
        context.GetLineFx().color = (options & 1) ? 0xFFFFFFFF : 0xFF808080;
        context.DrawRect(visible);
        context.PopEffect(GFx_Line);
        GColor color = 0xFFFFFFFF;
        // A null tab is allowed here: the caption is then white and in the default font. Any new
        // use of tab in this method needs the same test.
        if (tab)
            tab->GetPropertyColor(GFC_Control_Color_Text_Default, color);
        context.PushEffect(GFx_Text);
        context.GetTextFx().font = tab ? tab->GetFont() : GDefaultFont();
        context.GetTextFx().color = (options & 2) ? 0xFF808080 : color;
        context.DrawText(visible.left + 8, visible.top + 3, caption.GetBuffer(),
                         static_cast<size_t>(caption.GetLength()));
        context.PopEffect(GFx_Text);
        return true;
    }
};

// Buttons: a frame lit by the state, the caption centred; check marks and radio dots as a filled box.
class PlainButtonRenderer : public GCtrlRenderer
{
public:
    bool GetSize(GSize& out, int kind, GCtrl* control) override
    {
        if (kind != 1 && kind != 2)
            return false;
        GButtonCtrl* button = static_cast<GButtonCtrl*>(control);
        GString text = button->GetText();
        const GFont* font = button->GetFont();
        // Adds 14 pixels to the text's width and 4 to the line height: a caption 40 wide in a font
        // with lines of 14 asks for 54 by 18.
        out = GSize{GSaturatedAdd(font->MeasureWidth(text.GetBuffer(), static_cast<size_t>(text.GetLength())), 14),
                    font->GetLineHeight() + 4};
        return true;
    }
    // Paints the frame, then the mark, then the caption, so the caption lies on top where they
    // meet. Where the caption goes is the button's decision, taken from GetTextRect.
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GButtonCtrl* button = static_cast<GButtonCtrl*>(control);
        int state = button->GetVisualState();
        context.PushEffect(GFx_Line);
        // Only the low two bits choose the colour: 1 is white, 2 is dark, and 0 and 3 are the
        // middle grey. A state of 5 is white as well, since 5 & 3 is 1.
        context.GetLineFx().color = (state & 3) == 1 ? 0xFFFFFFFF : (state & 3) == 2 ? 0xFF404040 : 0xFF808080;
        context.DrawRect(control->GetLocalRect());
        context.PopEffect(GFx_Line);
        // Being toggled is not enough: the mode must also have the check or the radio bit, so a
        // toggled button of another mode gets no mark.
        if (button->IsToggled() && (button->GetMode() & (GFC_BUTTON_MODE_CHECK | GFC_BUTTON_MODE_RADIO))) {
            GRect box = control->GetLocalRect();
            context.PushEffect(GFx_Fill);
            context.GetFillFx().color = 0xFFFFFFFF;
            context.FillRect(GRect{box.left + 3, box.top + 3, box.left + 6, box.top + 6});
            context.PopEffect(GFx_Fill);
        }
        GString text = button->GetText();
        GRect rect = button->GetTextRect();
        GColor color = 0xFFFFFFFF;
        control->GetPropertyColor(GFC_Control_Button_Color_Text_Default, color);
        context.PushEffect(GFx_Text);
        context.GetTextFx().font = button->GetTextFont();
        context.GetTextFx().color = color;
        context.DrawText(rect.left, rect.top, text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        context.PopEffect(GFx_Text);
        return true;
    }
};

// Range controls: the track filled dark; the arrow and grip parts paint as buttons.
class PlainRangeRenderer : public GCtrlRenderer
{
public:
    // Shared by scroll bars and sliders. The track goes first so that a slider's ticks land on top
    // of it; the class lookup after the fill decides whether there are ticks at all, and for a
    // scroll bar the method ends with the track.
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass) override
    {
        GRangeCtrlBase* range = static_cast<GRangeCtrlBase*>(control);
        context.PushEffect(GFx_Fill);
        context.GetFillFx().color = 0xFF202020;
        context.FillRect(range->GetTrackRect());
        context.PopEffect(GFx_Fill);
        // A slider's ticks and texts, through their parts.
        if (auto* slider = static_cast<GSliderCtrl*>(control->CastToClass(GSliderCtrl::StaticType()->classId)))
            slider->PaintItems(context, pass);
        return true;
    }
};

// Combo boxes: a frame (the item edit and pop-up button paint themselves); the open list: its items, the
// hot one filled.
class PlainComboBoxRenderer : public GCtrlRenderer
{
public:
    // One renderer paints both the closed box and its open list, and the control's class says
    // which is at hand. The list reaches its items through the combo box that owns it.
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass& pass) override
    {
        GComboBoxPopup* popup =
            static_cast<GComboBoxPopup*>(control->CastToClass(GComboBoxPopup::StaticType()->classId));
        GComboBoxCtrl* combo = popup ? popup->GetComboBox() : static_cast<GComboBoxCtrl*>(control);
        // A list with no combo box falls in here too and gets only the frame. For that reason
        // combo is looked up again below with a checked cast: the earlier one took for granted
        // that a control which is no list must be a combo box.
        if (!popup || !combo) {
            context.PushEffect(GFx_Line);
            context.GetLineFx().color = 0xFF808080;
            context.DrawRect(control->GetLocalRect());
            context.PopEffect(GFx_Line);
            // A box that is not editable shows its current item where the item edit would show its text.
            combo = static_cast<GComboBoxCtrl*>(control->CastToClass(GComboBoxCtrl::StaticType()->classId));
            GComboBoxTextItemRenderer* part = combo ? combo->GetItemRenderer() : nullptr;
            // The text is drawn here only when there is an item renderer, no edit that would draw
            // it, and a current item; a negative selection means nothing is chosen and leaves the
            // box empty.
            if (part && !combo->GetEditor() && combo->GetSelection() >= 0) {
                const GRect local = control->GetLocalRect();
                // Space for the pop-up button is taken as a square with the box's shorter side: a
                // box 120 wide and 20 high keeps 20 pixels free at its right. The item starts at
                // 1, 1 to stay inside the frame.
                const int button = std::min(local.Height(), local.Width());
                part->PaintItem(combo->GetSelection(), combo, context, GRect{1, 1, local.right - button, local.bottom},
                                kGComboItemView, pass);
            }
            return true;
        }
        GComboBoxTextItemRenderer* part = combo->GetItemRenderer();
        // Rows are stacked from the top of the list at one fixed height: at 16 pixels, item 3
        // starts at y = 48. Every item is passed on at each paint, with no regard to the area that
        // needs drawing.
        int height = combo->GetPopupItemHeight();
        for (int i = 0; part && i < combo->GetItemCount(); ++i)
            part->PaintItem(i, combo, context, GRectFromSize(0, i * height, control->GetWidth(), height),
                            combo->GetPopupItemFlags(i), pass);
        return true;
    }
};

// A combo item: filled when highlighted, its text.
class PlainComboTextItemRenderer : public GComboBoxTextItemRenderer
{
public:
    // Draws a row of the open list and also the current item of a closed box, so rect may be in
    // either control's coordinates while combo is the box in both cases. The fill must come before
    // the text, or it would cover it.
    bool PaintItem(int item, GComboBoxCtrl* combo, GDrawContext& context, const GRect& rect, uint32_t flags,
                   const GDrawPass&) override
    {
        if (flags & kGComboItemSelected) {
            context.PushEffect(GFx_Fill);
            context.GetFillFx().color = 0xFF404080;
            context.FillRect(rect);
            context.PopEffect(GFx_Fill);
        }
        // The list's font, the one its rows are measured in.
        GColor color = 0xFFFFFFFF;
        combo->GetPropertyColor(GFC_Control_Color_Text_Default, color);
        GString text = combo->GetItemText(item);
        context.PushEffect(GFx_Text);
        context.GetTextFx().font = GGetControlFont(combo, GFC_Control_Table_Font_Text_Default);
        context.GetTextFx().color = color;
        context.DrawText(rect.left + 2, rect.top + 1, text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        context.PopEffect(GFx_Text);
        return true;
    }
};

// A slider tick: filled light, grey when disabled.
class PlainSliderTickItemRenderer : public GSliderTickItemRenderer
{
public:
    bool PaintItem(GDrawContext& context, GSliderCtrl*, GCtrl*, uint32_t flags, const GRect& rect,
                   const GDrawPass&) override
    {
        context.PushEffect(GFx_Fill);
        context.GetFillFx().color = (flags & kGSliderItemDisabled) ? 0xFF606060 : 0xFFC0C0C0;
        context.FillRect(rect);
        context.PopEffect(GFx_Fill);
        return true;
    }
};

// Table cells: the selected one (0x80) filled, the current one (0x10) outlined.
class PlainTableCellRenderer : public GTableCellRenderer
{
public:
    // Returns true only if something was drawn: 0x90 is 0x80 and 0x10 together, so a cell with
    // neither bit returns false. With both bits the outline is drawn over the fill. A new bit that
    // draws must also join the mask in the return.
    bool DrawCell(GDrawContext& context, GTableCtrl*, const GTableCellState& state, uint32_t& value) override
    {
        value = 0;
        if (state.flags & 0x80) {
            context.PushEffect(GFx_Fill);
            context.GetFillFx().color = 0xFF404080;
            context.FillRect(state.rect);
            context.PopEffect(GFx_Fill);
        }
        if (state.flags & 0x10) {
            context.PushEffect(GFx_Line);
            context.GetLineFx().color = 0xFF8080C0;
            context.DrawRect(state.rect);
            context.PopEffect(GFx_Line);
        }
        return (state.flags & 0x90) != 0;
    }
};

// Borders: the frame in the frame colour (the title label paints itself).
class PlainBorderRenderer : public GCtrlRenderer
{
public:
    // The outline follows GetFrameRect, not the control's full local rectangle as buttons do, so
    // the border control itself decides where its frame runs.
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GColor color = 0xFF808080;
        control->GetPropertyColor(GFC_Control_Border_Color_Frame, color);
        context.PushEffect(GFx_Line);
        context.GetLineFx().color = color;
        context.DrawRect(static_cast<GBorderCtrl*>(control)->GetFrameRect());
        context.PopEffect(GFx_Line);
        return true;
    }
};

// Finds the style under this id or creates an empty one, so repeated calls are harmless and never
// discard what a style already holds. Id 0 gives null, which lets a name lookup that found nothing
// be passed straight in; callers that use the result at once must pass a real id.
GPropertyInterface* NewStyle(GPropertyInterface* theme, uint16_t id)
{
    if (id == 0)
        return nullptr;
    if (GPropertyInterface* existing = theme->GetStyle(id))
        return existing;
    GRef<GPropertyInterface> style;
    // Adopt takes over the reference from new, and SetObject gives the theme one of its own. The
    // local reference ends on return, so the pointer handed back is borrowed and lives only as
    // long as the theme keeps the style.
    style.Adopt(new GPropertyInterface());
    theme->Properties().SetObject(id, style.Get());
    return style.Get();
}

// The one default style whose lists are installed, or 0 for all.
uint16_t g_uiBindingStyleOnly = 0;
// Lists a style already holds stay (a renderer's install wrote them).
bool g_bBindingKeepExisting = false;

// Decides whether a binding list may be written, from the two globals above: the first limits the
// work to one style, the second spares lists already present. With both at rest every list is
// wanted and replaces what was there.
bool BindingListWanted(GPropertyInterface* theme, uint16_t styleId, uint16_t listId)
{
    if (g_uiBindingStyleOnly && styleId != g_uiBindingStyleOnly)
        return false;
    if (!g_bBindingKeepExisting)
        return true;
    GPropertyInterface* style = theme->GetStyle(styleId);
    const GPropertyValue* list = style ? style->Properties().Find(listId) : nullptr;
    // A missing style, a missing property and a property with a null object all count as no list,
    // so each of them gets the default.
    return !list || !list->object;
}

// Writes a complete list under listId; an existing list is replaced as a whole, never merged with.
// The check comes before NewStyle so that an unwanted list does not leave an empty style behind.
void InstallBindings(GPropertyInterface* theme, uint16_t styleId, uint16_t listId,
                     std::initializer_list<GInputBinding::Entry> entries)
{
    if (!BindingListWanted(theme, styleId, listId))
        return;
    GRef<GInputBinding> bindings;
    bindings.Adopt(new GInputBinding());
    bindings->SetBindings(entries.begin(), static_cast<int>(entries.size()));
    NewStyle(theme, styleId)->Properties().SetObject(listId, bindings.Get());
}

// Takes over the caller's reference: the style holds its own after SetObject, and the Release
// gives up the one from new. Callers can therefore pass a fresh object inline, but must not use
// the pointer afterwards. styleId must not be 0, since the style is used unchecked.
void InstallRenderer(GPropertyInterface* theme, uint16_t styleId, GCtrlRenderer* renderer)
{
    GPropertyInterface* style = NewStyle(theme, styleId);
    style->Properties().SetObject(GFC_Control_Renderer_Control, renderer);
    renderer->Release();
}

// The default bindings of the kinds that take input through commands.
void InstallDefaultBindings(GPropertyInterface* theme)
{
    // Each list below passes through BindingListWanted on its own, so one function serves a full
    // install, an install that only fills gaps and an install for a single style.
    const uint16_t down = GFC_Input_Mouse_Message_OnDown, dbl = GFC_Input_Mouse_Message_OnDblClick,
                   up = GFC_Input_Mouse_Message_OnUp, key = GFC_Input_Keyboard_Message_OnKeyDown,
                   keyUp = GFC_Input_Keyboard_Message_OnKeyUp;
    const uint16_t press = GFC_Control_Button_Binding_ButtonPress, release = GFC_Control_Button_Binding_ButtonRelease;
    // OnDblClick presses just as OnDown does, so a second quick click that arrives under that
    // message still counts. Press and release come in pairs, for the mouse and for key 0x20; a
    // press without its release binding would have no command to end it.
    InstallBindings(theme, GFC_Control_DefaultButton_Style, GFC_Control_Button_Bindings,
                    {{down, 0, 0, 0, press},
                     {dbl, 0, 0, 0, press},
                     {key, 0x20, 0, 0, press},
                     {up, 0, 0, 0, release},
                     {keyUp, 0x20, 0, 0, release},
                     {key, 0xFF1B, 0, 0, GFC_Control_Button_Binding_ButtonCancel},
                     {key, 0xFF0D, 0, 0, GFC_Control_Button_Binding_ButtonExecute}});
    // Key 0xFF0D is listed twice, CommitItem ahead of Execute. Keys 0xFF52 and 0xFF54 both open
    // the list, as do the two mouse messages.
    InstallBindings(theme, GFC_Control_DefaultComboBox_Style, GFC_Control_ComboBox_Bindings,
                    {{down, 0, 0, 0x44, GFC_Control_ComboBox_Binding_Cursor_ShowPopup},
                     {dbl, 0, 0, 0x44, GFC_Control_ComboBox_Binding_Cursor_ShowPopup},
                     {key, 0xFF0D, 0, 0, GFC_Control_ComboBox_Binding_CommitItem},
                     {key, 0xFF52, 0, 0, GFC_Control_ComboBox_Binding_ShowPopup},
                     {key, 0xFF54, 0, 0, GFC_Control_ComboBox_Binding_ShowPopup},
                     {key, 0xFF0D, 0, 0, GFC_Control_ComboBox_Binding_Execute},
                     {key, 0xFF1B, 0, 0, GFC_Control_ComboBox_Binding_Cancel}});
    // Edits: caret keys with Shift extending and Control by words; deletion, line breaks, overwrite,
    // the clipboard and the history.
    {
        // SC serves two purposes in the entries: as the third value it asks for Shift and Control
        // together, as the fourth it names both as the modifiers that count.
        const uint32_t S = kGModShift, C = kGModControl, SC = kGModShift | kGModControl;
        GRef<GInputBinding> editList;
        editList.Adopt(new GInputBinding());
        GInputBinding* edit = editList.Get();
        // One row per caret key, with a command for each combination of Shift and Control. Where
        // moving by words has no command of its own, the word columns repeat the plain ones, so
        // Control with 0xFF52 still moves the caret up.
        struct Move
        {
            uint32_t key;
            uint16_t plain, extend, word, wordExtend;
        } moves[] = {
            {0xFF51, GFC_Control_Edit_Binding_CaretLeft, GFC_Control_Edit_Binding_SelectLeft,
             GFC_Control_Edit_Binding_WordLeft, GFC_Control_Edit_Binding_SelectWordLeft},
            {0xFF53, GFC_Control_Edit_Binding_CaretRight, GFC_Control_Edit_Binding_SelectRight,
             GFC_Control_Edit_Binding_WordRight, GFC_Control_Edit_Binding_SelectWordRight},
            {0xFF52, GFC_Control_Edit_Binding_CaretUp, GFC_Control_Edit_Binding_SelectUp,
             GFC_Control_Edit_Binding_CaretUp, GFC_Control_Edit_Binding_SelectUp},
            {0xFF54, GFC_Control_Edit_Binding_CaretDown, GFC_Control_Edit_Binding_SelectDown,
             GFC_Control_Edit_Binding_CaretDown, GFC_Control_Edit_Binding_SelectDown},
            {0xFF50, GFC_Control_Edit_Binding_CaretHome, GFC_Control_Edit_Binding_SelectHome,
             GFC_Control_Edit_Binding_CaretHome, GFC_Control_Edit_Binding_SelectHome},
            {0xFF57, GFC_Control_Edit_Binding_CaretEnd, GFC_Control_Edit_Binding_SelectEnd,
             GFC_Control_Edit_Binding_CaretEnd, GFC_Control_Edit_Binding_SelectEnd},
        };
        // Six rows give 24 bindings. For 0xFF51 these are CaretLeft with neither modifier,
        // SelectLeft with Shift, WordLeft with Control and SelectWordLeft with both. The mask SC
        // in all four keeps them apart; with a mask of 0 they could not be told from one another.
        for (const Move& m : moves) {
            edit->AddBinding({key, m.key, 0, SC, m.plain});
            edit->AddBinding({key, m.key, S, SC, m.extend});
            edit->AddBinding({key, m.key, C, SC, m.word});
            edit->AddBinding({key, m.key, SC, SC, m.wordExtend});
        }
        // The 0xFFFF row that wants Shift stands ahead of the one with an empty mask, so a search
        // from the front meets Cut before Delete when Shift is held. Keep the narrower row first
        // when adding others.
        const GInputBinding::Entry rest[] = {
            {key, 0xFF08, 0, 0, GFC_Control_Edit_Binding_BackSpace},
            {key, 0xFFFF, S, SC, GFC_Control_Edit_Binding_Cut},
            {key, 0xFFFF, 0, 0, GFC_Control_Edit_Binding_Delete},
            {key, 0xFF0D, 0, 0, GFC_Control_Edit_Binding_NewLine},
            {key, 0xFF8D, 0, 0, GFC_Control_Edit_Binding_NewLine},
            {key, 0xFF63, S, SC, GFC_Control_Edit_Binding_Paste},
            {key, 0xFF63, C, SC, GFC_Control_Edit_Binding_Copy},
            {key, 0xFF63, 0, SC, GFC_Control_Edit_Binding_ToggleOverwrite},
            {key, 'a', C, SC, GFC_Control_Edit_Binding_SelectAll},
            {key, 'c', C, SC, GFC_Control_Edit_Binding_Copy},
            {key, 'x', C, SC, GFC_Control_Edit_Binding_Cut},
            {key, 'v', C, SC, GFC_Control_Edit_Binding_Paste},
            {key, 'z', C, SC, GFC_Control_Edit_Binding_Undo},
            {key, 'y', C, SC, GFC_Control_Edit_Binding_Redo},
        };
        for (const GInputBinding::Entry& entry : rest)
            edit->AddBinding(entry);
        // The same check as in InstallBindings, made by hand because this list is built in loops.
        // An unwanted list is simply dropped when editList goes out of scope; a wanted one lives
        // on through the style's reference.
        if (BindingListWanted(theme, GFC_Control_DefaultEdit_Style, GFC_Control_Edit_Bindings))
            NewStyle(theme, GFC_Control_DefaultEdit_Style)->Properties().SetObject(GFC_Control_Edit_Bindings, edit);
    }
    // Scroll bars and sliders each get a separate list object with the same entries, and each
    // style is checked by itself. Both pairs of arrow keys are bound, so the same list works for
    // upright and level controls.
    for (uint16_t style : {static_cast<uint16_t>(GFC_Control_DefaultScroll_Style),
                           static_cast<uint16_t>(GFC_Control_DefaultSlider_Style)})
        InstallBindings(theme, style, GFC_Control_Range_Bindings,
                        {{key, 0xFF52, 0, 0, GFC_Control_Range_Binding_LineBack},
                         {key, 0xFF51, 0, 0, GFC_Control_Range_Binding_LineBack},
                         {key, 0xFF54, 0, 0, GFC_Control_Range_Binding_LineForward},
                         {key, 0xFF53, 0, 0, GFC_Control_Range_Binding_LineForward},
                         {key, 0xFF55, 0, 0, GFC_Control_Range_Binding_PageBack},
                         {key, 0xFF56, 0, 0, GFC_Control_Range_Binding_PageForward},
                         {key, 0xFF50, 0, 0, GFC_Control_Range_Binding_First},
                         {key, 0xFF57, 0, 0, GFC_Control_Range_Binding_Last}});
}

// The caller owns the font returned and must adopt or release it. The size is in pixels, and
// whatever is not set here keeps GFontInfo's defaults.
GFont* CreateClientFont(int pixels, uint32_t features)
{
    GFontInfo info;
    info.PixelSize.Height = pixels;
    info.FeatureFlags = features;
    return GCreateFont(info);
}

// Every control's text in the client's 14-point font (the one most windows use), read by every kind from the
// theme; the table's sizes, so rows whose height is the theme's show their text.
void InstallControlFontsAndSizes(GPropertyInterface* theme)
{
    // Prefers the 14-pixel font already in the theme, so that replacing that font before this call
    // changes the text of all these controls. A name with no id, an empty property or an object
    // that is not a font all leave font null and lead to a new one.
    GRef<GFont> font;
    const uint16_t clientId = GPropertyId::FindByName("GFC_Control_Theme_KvUI_Theme_Font_14pt");
    const GPropertyValue* client = clientId ? theme->FindProperty(clientId) : nullptr;
    if (client && client->object)
        font.Set(static_cast<GFont*>(client->object->CastToClass(GFont::StaticType()->classId)));
    // Adopt is used for the font created here, whose reference is ours to take over; Set is used
    // above for one that the theme goes on holding.
    if (!font)
        font.Adopt(CreateClientFont(14, 0));
    // All six properties share one font object, so a change made to that object would show in
    // labels, buttons, edits, tables and tabs alike.
    for (uint16_t id : {static_cast<uint16_t>(GFC_Control_Label_Font_Text_Default),
                        static_cast<uint16_t>(GFC_Control_Button_Font_Text),
                        static_cast<uint16_t>(GFC_Control_Edit_Font_Text),
                        static_cast<uint16_t>(GFC_Control_Table_Font_Text_Default),
                        static_cast<uint16_t>(GFC_Control_Table_Font_Text_Select),
                        static_cast<uint16_t>(GFC_Control_Tab_Font_Text)})
        theme->Properties().SetObject(id, font.Get());
    GPropertyMap& map = theme->Properties();
    // The row height has to hold the font: an em of 14 with text margins of 1 above and below
    // comes to 16, which leaves 2 of the 18. A larger font above needs a larger value here.
    map.SetInt(GFC_Control_Table_Size_CellHeight, 18);
    map.SetMargin(GFC_Control_Table_Size_CellContentMargin, GRectMargin{1, 0, 1, 0});
    map.SetMargin(GFC_Control_Table_Size_CellTextMargin, GRectMargin{2, 1, 2, 1});
    map.SetInt(GFC_Control_Table_Size_CellItemSpace, 2);
}

} // namespace

// Builds the whole theme in order: empty styles, control renderers, part renderers, bindings, then
// fonts. The order matters at the end, where the shared control font is looked up among those
// installed just before. The caller receives the reference from new; the string argument is
// ignored.
GPropertyInterface* GCreateStubTheme(const char*)
{
    GPropertyInterface* theme = new GPropertyInterface();
    // Every style the kit declares.
    for (uint16_t id = 1;; ++id) {
        // Ids are walked upwards from 1 until the first that has no declaration, so this relies on
        // declared ids having no gaps; a style beyond a gap would not be created here.
        const GPropertyIdDecl* decl = GPropertyId::Find(id);
        if (!decl)
            break;
        // The signature is compared by content, not by address, and a declaration without one is
        // skipped. Only properties that hold a property interface become styles.
        if (decl->signature && std::string(decl->signature) == "p<c GPropertyInterface>")
            NewStyle(theme, id);
    }
    // Every new renderer goes to InstallRenderer, which releases it, so nothing needs freeing
    // here. Tables get no control renderer in this group, only the cell renderer among the parts
    // below.
    InstallRenderer(theme, GFC_Control_DefaultImage_Style, new PlainImageRenderer());
    InstallRenderer(theme, GFC_Control_DefaultLabel_Style, new PlainLabelRenderer());
    InstallRenderer(theme, GFC_Control_DefaultEdit_Style, new PlainEditRenderer());
    InstallRenderer(theme, GFC_Control_DefaultTab_Style, new PlainTabRenderer());
    InstallRenderer(theme, GFC_Control_DefaultButton_Style, new PlainButtonRenderer());
    InstallRenderer(theme, GFC_Control_DefaultScroll_Style, new PlainRangeRenderer());
    InstallRenderer(theme, GFC_Control_DefaultSlider_Style, new PlainRangeRenderer());
    InstallRenderer(theme, GFC_Control_DefaultComboBox_Style, new PlainComboBoxRenderer());
    InstallRenderer(theme, GFC_Control_DefaultBorder_Style, new PlainBorderRenderer());
    {
        // The part renderers, each in its kind's default style.
        const struct
        {
            uint16_t style;
            uint16_t id;
            // The common base type lets renderers with quite different paint methods share one
            // table; the property id beside each one says which part it plays.
            GCtrlRenderer* part;
        } parts[] = {{GFC_Control_DefaultEdit_Style, GFC_Control_Edit_Renderer_Text, new PlainEditTextRenderer()},
                     {GFC_Control_DefaultEdit_Style, GFC_Control_Edit_Renderer_Select, new PlainEditSelectRenderer()},
                     {GFC_Control_DefaultEdit_Style, GFC_Control_Edit_Renderer_Caret, new PlainEditCaretRenderer()},
                     {GFC_Control_DefaultEdit_Style, GFC_Control_Edit_Renderer_DragCaret, new PlainEditCaretRenderer()},
                     {GFC_Control_DefaultTable_Style, GFC_Control_Table_Renderer_Cell, new PlainTableCellRenderer()},
                     {GFC_Control_DefaultComboBox_Style, GFC_Control_ComboBox_Renderer_TextItem,
                      new PlainComboTextItemRenderer()},
                     {GFC_Control_DefaultSlider_Style, GFC_Control_Slider_Renderer_TickItem,
                      new PlainSliderTickItemRenderer()},
                     {GFC_Control_DefaultTab_Style, GFC_Control_Tab_Renderer_Item, new PlainTabItemRenderer()}};
        // The same handover as in InstallRenderer, but under the part's own property id: the style
        // takes its reference first, then the one from new is released. Releasing first could
        // destroy the part before it is stored.
        for (const auto& part : parts) {
            NewStyle(theme, part.style)->Properties().SetObject(part.id, part.part);
            part.part->Release();
        }
    }
    InstallDefaultBindings(theme);
    // The client's 13 fonts: "N pt" is the Japanese Gothic face at an em of N pixels (the announcements
    // 16), so a full-width character is N pixels wide and a half-width one N / 2.
    static const struct
    {
        const char* name;
        int pixels;
        uint32_t features;
        bool shadow;
    } kFonts[] = {{"GFC_Control_Theme_KvUI_Theme_Font_10pt", 10, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_12pt", 12, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_13pt_AAOFF", 13, GFC_FONT_AA_OFF, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_14pt", 14, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_16pt", 16, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_16ptShadow", 16, 0, true},
                  {"GFC_Control_Theme_KvUI_Theme_Font_20pt", 20, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_Negotiation", 14, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_CenterAnnounce", 16, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_CinescoAnnounce", 16, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_ScrollAnnounce", 16, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_EPAnnounceUpper", 16, 0, false},
                  {"GFC_Control_Theme_KvUI_Theme_Font_EPAnnounceLower", 16, 0, false}};
    // A name that has no id is passed over before any font is created, so the list may name fonts
    // that are not declared.
    for (const auto& font : kFonts)
        if (uint16_t id = GPropertyId::FindByName(font.name)) {
            GFont* object = CreateClientFont(font.pixels, font.features);
            if (font.shadow) {
                // The shadow font is built on the plain one, which serves as both text and shadow,
                // shifted by one pixel each way. Our reference to the plain font is then dropped,
                // and object stands for the shadow font, so the code below stores and releases the
                // right one in both cases.
                GFont* shadowed = new GShadowFont(object, object, GPoint{1, 1});
                object->Release();
                object = shadowed;
            }
            theme->Properties().SetObject(id, object);
            object->Release();
        }
    // The kit's four styles at 14 pixels.
    const struct
    {
        uint16_t id;
        uint32_t features;
    } kKitFonts[] = {{GFC_Control_Font_Normal, 0},
                     {GFC_Control_Font_Bold, GFC_FONT_BOLD},
                     {GFC_Control_Font_Italic, GFC_FONT_ITALIC},
                     {GFC_Control_Font_BoldItalic, GFC_FONT_BOLD | GFC_FONT_ITALIC}};
    // These ids are constants of the kit, so no lookup by name is needed. Each style gets its own
    // font object, created, stored and released in turn.
    for (const auto& font : kKitFonts) {
        GFont* object = CreateClientFont(14, font.features);
        theme->Properties().SetObject(font.id, object);
        object->Release();
    }
    // Has to come after the loop over kFonts: before it the 14-pixel font would not be in the
    // theme yet, and the controls would get a separate font of their own.
    InstallControlFontsAndSizes(theme);
    // The client's styles that its declarations name.
    for (const char* name : {"GFC_Control_Theme_GFC_Control_Window_Style_00", "GFC_Control_Theme_GFC_Control_Window_Style_01",
                             "GFC_Control_Theme_GFC_Control_Window_Style_02", "GFC_Control_Theme_GFC_Control_Window_Style_Skill",
                             "GFC_Control_Theme_GFC_Control_CommonButton_00"})
        NewStyle(theme, GPropertyId::FindByName(name));
    return theme;
}

// The kit's standard table of control input bindings, for every theme that wants it.
void GApplyStandardControlBindings(GPropertyInterface* theme)
{
    if (!theme)
        return;
    // Raised for this one call, so lists that the theme already has are kept and only missing ones
    // are added. It must be lowered again: left on, the overload for a single style would no
    // longer replace that style's list.
    g_bBindingKeepExisting = true;
    InstallDefaultBindings(theme);
    g_bBindingKeepExisting = false;
}

// Resets one style to the default bindings. Unlike the overload above it replaces a list already
// present, because the flag that keeps existing lists is off. A style that InstallDefaultBindings
// has no list for is left unchanged.
void GApplyStandardControlBindings(GPropertyInterface* theme, uint16_t styleId)
{
    // A styleId of 0 must be turned away here, since 0 in g_uiBindingStyleOnly means no limit and
    // would overwrite the lists of every default style.
    if (!theme || !styleId)
        return;
    g_uiBindingStyleOnly = styleId;
    InstallDefaultBindings(theme);
    // Back to 0, so that later installs cover all styles again.
    g_uiBindingStyleOnly = 0;
}
