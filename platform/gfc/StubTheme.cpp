// The stub theme: every style the kit and the client name, each kind's default style holding a plain
// renderer of the kit's own (fills, bitmaps, boxed text).

#include <gfc/GApplication.h>
#include <gfc/GButtonCtrl.h>
#include <gfc/GInputBinding.h>
#include <gfc/GEditCtrl.h>
#include <gfc/GFont.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GTabCtrl.h>

#include <algorithm>

namespace {

// Images: inner fill (0x300 or no bitmap with an inner colour), then the bitmap modulated by its colour.
class PlainImageRenderer : public GCtrlRenderer
{
public:
    bool GetSize(GSize& out, int kind, GCtrl* control) override
    {
        GImageCtrl* image = static_cast<GImageCtrl*>(control);
        GBitmap* bitmap = image->GetBitmap();
        if ((kind != 1 && kind != 2) || !bitmap)
            return false;
        out = bitmap->GetSize();
        return true;
    }
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GImageCtrl* image = static_cast<GImageCtrl*>(control);
        GRect local = control->GetLocalRect();
        GBitmap* bitmap = image->GetBitmap();
        GColor inner = 0;
        bool hasInner = control->GetPropertyColor(GFC_Control_Image_Color_Inner, inner);
        if ((image->GetImageFlags() & GFC_CF_IMAGE_INNERFILL) || (!bitmap && hasInner)) {
            GColorCombine combine{BlendSource, Disable};
            control->GetPropertyCombine(GFC_Control_Image_Combine_Inner, combine);
            context.PushEffect(GFx_Fill);
            context.GetFillFx().color = inner;
            context.GetFillFx().combine = combine;
            context.FillRect(local);
            context.PopEffect(GFx_Fill);
        }
        if (bitmap) {
            GColor factor = 0xFFFFFFFF;
            bool modulate = control->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, factor);
            context.PushEffect(GFx_Blit);
            context.GetBlitFx().factorColor = factor;
            context.GetBlitFx().destCombine = modulate ? GColorCombine{Modulate, Modulate}
                                                       : GColorCombine{BlendSource, Disable};
            GPoint origin = image->GetImageOrigin();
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

void AlignText(uint32_t flags, const GRect& area, int width, int height, int& x, int& y)
{
    switch (flags & 0xC) {
    case GFC_CF_LABEL_LEFT:
        x = area.left;
        break;
    case GFC_CF_LABEL_RIGHT:
        x = area.right + 1 - width;
        break;
    default:
        x = area.left + (area.Width() - width) / 2;
    }
    switch (flags & 0x3) {
    case GFC_CF_LABEL_TOP:
        y = area.top;
        break;
    case GFC_CF_LABEL_BOTTOM:
        y = area.bottom + 1 - height;
        break;
    default:
        y = area.top + (area.Height() - height) / 2;
    }
}

class PlainLabelRenderer : public GCtrlRenderer
{
public:
    bool GetSize(GSize& out, int kind, GCtrl* control) override
    {
        if (kind != 1 && kind != 2)
            return false;
        GLabelCtrl* label = static_cast<GLabelCtrl*>(control);
        const GString& text = label->GetText();
        const GFont* font = label->GetFont();
        out = text.GetLength() == 0
                  ? GSize{0, 0}
                  : GSize{font->MeasureWidth(text.GetBuffer(), static_cast<size_t>(text.GetLength())),
                          font->GetLineHeight()};
        return true;
    }
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GLabelCtrl* label = static_cast<GLabelCtrl*>(control);
        const GString& text = label->GetText();
        const GFont* font = label->GetFont();
        int width = font->MeasureWidth(text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        int x = 0, y = 0;
        AlignText(label->GetLabelFlags(), control->GetLocalRect(), width, font->GetLineHeight(), x, y);
        GColor color = 0xFFFFFFFF;
        control->GetPropertyColor(GFC_Control_Label_Color_Text_Default, color);
        context.PushEffect(GFx_Text);
        context.GetTextFx().font = font;
        GColor shadow = 0;
        if (control->GetPropertyColor(GFC_Control_Label_Color_TextShadow_Default, shadow) && (shadow >> 24)) {
            context.GetTextFx().color = shadow;
            context.DrawTextBoxes(x + 1, y + 1, text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        }
        context.GetTextFx().color = color;
        context.DrawTextBoxes(x, y, text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        context.PopEffect(GFx_Text);
        return true;
    }
};

class PlainEditRenderer : public GCtrlRenderer
{
public:
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GEditCtrl* edit = static_cast<GEditCtrl*>(control);
        GString text = edit->GetText();
        GRectMargin margin;
        control->GetPropertyMargin(GFC_Control_Edit_Size_ViewMargin, margin);
        GColor color = 0xFFFFFFFF;
        control->GetPropertyColor(GFC_Control_Color_Text_Default, color);
        context.PushEffect(GFx_Text);
        context.GetTextFx().color = color;
        context.DrawTextBoxes(margin.left, margin.top, text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        context.PopEffect(GFx_Text);
        return true;
    }
};

class PlainTabRenderer : public GCtrlRenderer
{
public:
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GTabCtrl* tab = static_cast<GTabCtrl*>(control);
        for (int i = 0; i < tab->GetItemCount(); ++i) {
            GRect rect = tab->GetItemRect(i);
            context.PushEffect(GFx_Line);
            context.GetLineFx().color = (tab->GetItemFlags(i) & 1) ? 0xFFFFFFFF : 0xFF808080;
            context.DrawRect(rect);
            context.PopEffect(GFx_Line);
            const GString* caption = tab->GetItemCaption(i);
            context.DrawTextBoxes(rect.left + 8, rect.top + 3, caption->GetBuffer(),
                                  static_cast<size_t>(caption->GetLength()));
        }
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
        out = GSize{GSaturatedAdd(font->MeasureWidth(text.GetBuffer(), static_cast<size_t>(text.GetLength())), 14),
                    font->GetLineHeight() + 4};
        return true;
    }
    bool Paint(GDrawContext& context, GCtrl* control, const GRect&, const GDrawPass&) override
    {
        GButtonCtrl* button = static_cast<GButtonCtrl*>(control);
        int state = button->GetVisualState();
        context.PushEffect(GFx_Line);
        context.GetLineFx().color = (state & 3) == 1 ? 0xFFFFFFFF : (state & 3) == 2 ? 0xFF404040 : 0xFF808080;
        context.DrawRect(control->GetLocalRect());
        context.PopEffect(GFx_Line);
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
        context.GetTextFx().font = button->GetFont();
        context.GetTextFx().color = color;
        context.DrawTextBoxes(rect.left, rect.top, text.GetBuffer(), static_cast<size_t>(text.GetLength()));
        context.PopEffect(GFx_Text);
        return true;
    }
};

GPropertyInterface* NewStyle(GPropertyInterface* theme, uint16_t id)
{
    if (id == 0)
        return nullptr;
    if (GPropertyInterface* existing = theme->GetStyle(id))
        return existing;
    GPropertyInterface* style = new GPropertyInterface();
    theme->Properties().SetObject(id, style);
    style->Release();
    return style;
}

void InstallBindings(GPropertyInterface* theme, uint16_t styleId, uint16_t listId,
                     std::initializer_list<GInputBinding::Entry> entries)
{
    GInputBinding* bindings = new GInputBinding();
    bindings->SetBindings(entries.begin(), static_cast<int>(entries.size()));
    NewStyle(theme, styleId)->Properties().SetObject(listId, bindings);
    bindings->Release();
}

void InstallRenderer(GPropertyInterface* theme, uint16_t styleId, GCtrlRenderer* renderer)
{
    GPropertyInterface* style = NewStyle(theme, styleId);
    style->Properties().SetObject(GFC_Control_Renderer_Control, renderer);
    renderer->Release();
}

// The default bindings of the kinds that take input through commands.
void InstallDefaultBindings(GPropertyInterface* theme)
{
    const uint16_t down = GFC_Input_Mouse_Message_OnDown, dbl = GFC_Input_Mouse_Message_OnDblClick,
                   up = GFC_Input_Mouse_Message_OnUp, key = GFC_Input_Keyboard_Message_OnKeyDown,
                   keyUp = GFC_Input_Keyboard_Message_OnKeyUp;
    const uint16_t press = GFC_Control_Button_Binding_ButtonPress, release = GFC_Control_Button_Binding_ButtonRelease;
    InstallBindings(theme, GFC_Control_DefaultButton_Style, GFC_Control_Button_Bindings,
                    {{down, 0, 0, 0, press},
                     {dbl, 0, 0, 0, press},
                     {key, 0x20, 0, 0, press},
                     {up, 0, 0, 0, release},
                     {keyUp, 0x20, 0, 0, release},
                     {key, 0xFF1B, 0, 0, GFC_Control_Button_Binding_ButtonCancel},
                     {key, 0xFF0D, 0, 0, GFC_Control_Button_Binding_ButtonExecute}});
    InstallBindings(theme, GFC_Control_DefaultComboBox_Style, GFC_Control_ComboBox_Bindings,
                    {{down, 0, 0, 0x44, GFC_Control_ComboBox_Binding_Cursor_ShowPopup},
                     {dbl, 0, 0, 0x44, GFC_Control_ComboBox_Binding_Cursor_ShowPopup},
                     {key, 0xFF0D, 0, 0, GFC_Control_ComboBox_Binding_CommitItem},
                     {key, 0xFF52, 0, 0, GFC_Control_ComboBox_Binding_ShowPopup},
                     {key, 0xFF54, 0, 0, GFC_Control_ComboBox_Binding_ShowPopup},
                     {key, 0xFF0D, 0, 0, GFC_Control_ComboBox_Binding_Execute},
                     {key, 0xFF1B, 0, 0, GFC_Control_ComboBox_Binding_Cancel}});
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

} // namespace

GPropertyInterface* GCreateStubTheme(const char*)
{
    GPropertyInterface* theme = new GPropertyInterface();
    // Every style the kit declares.
    for (uint16_t id = 1;; ++id) {
        const GPropertyIdDecl* decl = GPropertyId::Find(id);
        if (!decl)
            break;
        if (decl->signature && std::string(decl->signature) == "p<c GPropertyInterface>")
            NewStyle(theme, id);
    }
    InstallRenderer(theme, GFC_Control_DefaultImage_Style, new PlainImageRenderer());
    InstallRenderer(theme, GFC_Control_DefaultLabel_Style, new PlainLabelRenderer());
    InstallRenderer(theme, GFC_Control_DefaultEdit_Style, new PlainEditRenderer());
    InstallRenderer(theme, GFC_Control_DefaultTab_Style, new PlainTabRenderer());
    InstallRenderer(theme, GFC_Control_DefaultButton_Style, new PlainButtonRenderer());
    InstallDefaultBindings(theme);
    // The client's 13 fonts at their point sizes (16 for the announcements).
    static const struct
    {
        const char* name;
        int points;
    } kFonts[] = {{"GFC_Control_Theme_KvUI_Theme_Font_10pt", 10},
                  {"GFC_Control_Theme_KvUI_Theme_Font_12pt", 12},
                  {"GFC_Control_Theme_KvUI_Theme_Font_13pt_AAOFF", 13},
                  {"GFC_Control_Theme_KvUI_Theme_Font_14pt", 14},
                  {"GFC_Control_Theme_KvUI_Theme_Font_16pt", 16},
                  {"GFC_Control_Theme_KvUI_Theme_Font_16ptShadow", 16},
                  {"GFC_Control_Theme_KvUI_Theme_Font_20pt", 20},
                  {"GFC_Control_Theme_KvUI_Theme_Font_Negotiation", 14},
                  {"GFC_Control_Theme_KvUI_Theme_Font_CenterAnnounce", 16},
                  {"GFC_Control_Theme_KvUI_Theme_Font_CinescoAnnounce", 16},
                  {"GFC_Control_Theme_KvUI_Theme_Font_ScrollAnnounce", 16},
                  {"GFC_Control_Theme_KvUI_Theme_Font_EPAnnounceUpper", 16},
                  {"GFC_Control_Theme_KvUI_Theme_Font_EPAnnounceLower", 16}};
    for (const auto& font : kFonts)
        if (uint16_t id = GPropertyId::FindByName(font.name)) {
            GFont* object = new GFont(font.points);
            theme->Properties().SetObject(id, object);
            object->Release();
        }
    // The client's styles that its declarations name.
    for (const char* name : {"GFC_Control_Theme_GFC_Control_Window_Style_00", "GFC_Control_Theme_GFC_Control_Window_Style_01",
                             "GFC_Control_Theme_GFC_Control_Window_Style_02", "GFC_Control_Theme_GFC_Control_Window_Style_Skill",
                             "GFC_Control_Theme_GFC_Control_CommonButton_00"})
        NewStyle(theme, GPropertyId::FindByName(name));
    GFont* normal = new GFont(14);
    theme->Properties().SetObject(GFC_Control_Font_Normal, normal);
    normal->Release();
    return theme;
}
