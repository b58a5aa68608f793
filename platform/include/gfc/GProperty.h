#pragma once
// Property values, property maps, styles (GPropertyInterface) and the kit's own message and property ids.

#include <gfc/GObject.h>
#include <gfc/GTypes.h>

#include <string>
#include <vector>

// Every id the kit declares: name and type signature. Messages have "v".
#define GFC_KIT_IDS(X) \
    X(GFC_Control_Message_DoSetFocus, "v") \
    X(GFC_Control_Message_OnKeyFocus, "v") \
    X(GFC_Control_Message_DoUpdateCalcSize, "v") \
    X(GFC_Control_Message_OnLayoutChildren, "v") \
    X(GFC_Control_Message_OnActivate, "v") \
    X(GFC_Control_Message_OnCalcSizeChange, "v") \
    X(GFC_Control_Tab_Message_OnSelectItem, "v") \
    X(GFC_Control_Tab_Message_OnUISelectItem, "v") \
    X(GFC_Control_Tab_Message_OnViewChange, "v") \
    X(GFC_Control_Tab_Message_DoSelectItem, "v") \
    X(GFC_Control_Button_Message_OnExecute, "v") \
    X(GFC_Control_ComboBox_Message_OnShowPopup, "v") \
    X(GFC_Control_ComboBox_Message_OnUIItemSelect, "v") \
    X(GFC_Control_Edit_Message_OnTextChange, "v") \
    X(GFC_Control_Edit_Message_OnUITextChange, "v") \
    X(GFC_Control_Range_Message_OnPosChange, "v") \
    X(GFC_Control_Range_Message_OnUIPosChange, "v") \
    X(GFC_Control_Range_Message_OnGripPos, "v") \
    X(GFC_Control_Range_Message_OnUIGripPos, "v") \
    X(GFC_Control_Timer_ToolTip_Show, "v") \
    X(GFC_Control_Timer_ToolTip_Hide, "v") \
    X(GFC_Control_Timer_Repeat, "v") \
    X(GFC_Input_Mouse_Message_OnEnter, "v") \
    X(GFC_Input_Mouse_Message_OnLeave, "v") \
    X(GFC_Input_Mouse_Message_OnDown, "v") \
    X(GFC_Input_Mouse_Message_OnUp, "v") \
    X(GFC_Input_Mouse_Message_OnMove, "v") \
    X(GFC_Input_Mouse_Message_OnWheel, "v") \
    X(GFC_Input_Mouse_Message_OnDblClick, "v") \
    X(GFC_Input_Keyboard_Message_OnKeyDown, "v") \
    X(GFC_Input_Keyboard_Message_OnKeyUp, "v") \
    X(GFC_Input_Keyboard_Message_OnKeyChar, "v") \
    X(GFC_Input_Keyboard_Message_OnCompose, "v") \
    X(GFC_Input_Gamepad_Message_OnNavDown, "v") \
    X(GFC_Input_Gamepad_Message_OnNavUp, "v") \
    X(GFC_Input_Gamepad_Message_OnNavChange, "v") \
    X(GFC_Control_Renderer_Control, "p<c GCtrlRenderer>") \
    X(GFC_Control_StandardWindow_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultWindow_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_ToolWindow_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardButton_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_ImageButton_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardCheckBox_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardRadioButton_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardComboBox_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardLabel_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardScrollPanel_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardScroll_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardSlider_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardTab_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardTable_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_ClearEdit_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_MultilineEdit_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultPanel_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultImage_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultLabel_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultEdit_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultTab_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultButton_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultBorder_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_Image_Color_Inner, "GColor") \
    X(GFC_Control_Image_Combine_Inner, "GColorCombine") \
    X(GFC_Control_Image_Color_Bitmap_Default, "GColor") \
    X(GFC_Control_Image_Combine_Bitmap_Default_Dest, "GColorCombine") \
    X(GFC_Control_Image_Combine_Bitmap_Default_Factor, "GColorCombine") \
    X(GFC_Control_Label_Color_Text_Default, "GColor") \
    X(GFC_Control_Label_Color_TextShadow_Default, "GColor") \
    X(GFC_Control_Label_Font_Text_Default, "p<c GFont>") \
    X(GFC_Control_Color_Text_Default, "GColor") \
    X(GFC_Control_Button_Color_Text_Default, "GColor") \
    X(GFC_Control_Button_Font_Text, "p<c GFont>") \
    X(GFC_Control_Border_Color_Frame, "GColor") \
    X(GFC_Control_Edit_Font_Text, "p<c GFont>") \
    X(GFC_Control_Edit_Size_MaxCharCount, "i32") \
    X(GFC_Control_Edit_Size_MaxLineCount, "i32") \
    X(GFC_Control_Edit_Size_MaxStringWidth, "i32") \
    X(GFC_Control_Edit_Size_ViewMargin, "GRectMargin") \
    X(GFC_Control_Font_Normal, "p<c GFont>") \
    X(GFC_Control_Font_Bold, "p<c GFont>") \
    X(GFC_Control_Font_Italic, "p<c GFont>") \
    X(GFC_Control_Font_BoldItalic, "p<c GFont>") \
    X(GFC_Control_Cursor_Arrow, "p<c GCursor>") \
    X(GFC_Control_Cursor_Size_DownLeft, "p<c GCursor>") \
    X(GFC_Control_Cursor_Size_DownRight, "p<c GCursor>") \
    X(GFC_Control_Cursor_Size_LeftRight, "p<c GCursor>") \
    X(GFC_Control_Cursor_Size_UpDown, "p<c GCursor>") \
    X(GFC_Control_Cursor_Size_UpLeft, "p<c GCursor>") \
    X(GFC_Control_Cursor_Size_UpRight, "p<c GCursor>") \
    X(GFC_Control_Table_Font_Text_Default, "p<c GFont>") \
    X(GFC_Control_Table_Font_Text_Select, "p<c GFont>") \
    X(GFC_Control_Table_Renderer_Cell, "p<c GTableCellRenderer>") \
    X(GFC_Control_Table_Size_CellContentMargin, "GRectMargin") \
    X(GFC_Control_Table_Size_CellHeight, "i32") \
    X(GFC_Control_Table_Size_CellItemSpace, "i32") \
    X(GFC_Control_Table_Size_CellTextMargin, "GRectMargin") \
    X(GFC_Control_Slider_Child_TickItem, "p<c GCtrl>") \
    X(GFC_Control_Window_Message_DoClose, "v") \
    X(GFC_Control_Timer_Caret, "v") \
    X(GFC_Control_DefaultScroll_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultSlider_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultComboBox_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultScrollPanel_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultScrollFrame_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_StandardScrollFrame_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_DefaultTable_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_Button_Bindings, "p<c GInputBinding>") \
    X(GFC_Control_Button_Binding_ButtonPress, "v") \
    X(GFC_Control_Button_Binding_ButtonRelease, "v") \
    X(GFC_Control_Button_Binding_ButtonCancel, "v") \
    X(GFC_Control_Button_Binding_ButtonExecute, "v") \
    X(GFC_Control_ComboBox_Bindings, "p<c GInputBinding>") \
    X(GFC_Control_ComboBox_Binding_Cursor_ShowPopup, "v") \
    X(GFC_Control_ComboBox_Binding_CommitItem, "v") \
    X(GFC_Control_ComboBox_Binding_ShowPopup, "v") \
    X(GFC_Control_ComboBox_Binding_Execute, "v") \
    X(GFC_Control_ComboBox_Binding_Cancel, "v") \
    X(GFC_Control_ComboBox_Child_PopupBoxTable, "p<c GCtrl>") \
    X(GFC_Control_ComboBox_Child_ItemEdit, "p<c GCtrl>") \
    X(GFC_Control_ComboBox_Child_PopupButton, "p<c GCtrl>") \
    X(GFC_Control_ComboBox_StyleId_PopupButton, "c GPropertyId") \
    X(GFC_Control_ComboBox_Renderer_TextItem, "p<c GComboBoxTextItemRenderer>") \
    X(GFC_Control_Range_Bindings, "p<c GInputBinding>") \
    X(GFC_Control_Range_Binding_LineBack, "v") \
    X(GFC_Control_Range_Binding_LineForward, "v") \
    X(GFC_Control_Range_Binding_PageBack, "v") \
    X(GFC_Control_Range_Binding_PageForward, "v") \
    X(GFC_Control_Range_Binding_First, "v") \
    X(GFC_Control_Range_Binding_Last, "v") \
    X(GFC_Control_Scroll_Child_UpButton, "p<c GCtrl>") \
    X(GFC_Control_Scroll_Child_DownButton, "p<c GCtrl>") \
    X(GFC_Control_Scroll_Child_LeftButton, "p<c GCtrl>") \
    X(GFC_Control_Scroll_Child_RightButton, "p<c GCtrl>") \
    X(GFC_Control_Scroll_Child_HGripButton, "p<c GCtrl>") \
    X(GFC_Control_Scroll_Child_VGripButton, "p<c GCtrl>") \
    X(GFC_Control_Scroll_StyleId_UpButton, "c GPropertyId") \
    X(GFC_Control_Scroll_StyleId_DownButton, "c GPropertyId") \
    X(GFC_Control_Scroll_StyleId_LeftButton, "c GPropertyId") \
    X(GFC_Control_Scroll_StyleId_RightButton, "c GPropertyId") \
    X(GFC_Control_Scroll_Size_Thickness, "i32") \
    X(GFC_Control_Slider_Child_HGripButton, "p<c GCtrl>") \
    X(GFC_Control_Slider_Child_VGripButton, "p<c GCtrl>") \
    X(GFC_Control_Slider_Renderer_TickItem, "p<c GSliderTickItemRenderer>") \
    X(GFC_Control_Slider_Size_Grip, "GSize") \
    X(GFC_Control_ScrollPanel_Child_ScrollFrame, "p<c GCtrl>") \
    X(GFC_Control_ScrollFrame_Child_HScroll, "p<c GCtrl>") \
    X(GFC_Control_ScrollFrame_Child_VScroll, "p<c GCtrl>") \
    X(GFC_Control_Update_ChildLayout, "b(p<c GCtrl>, i32)") \
    X(GFC_Control_Table_Child_VScroll, "p<c GCtrl>") \
    X(GFC_Control_StandardBorder_Style, "p<c GPropertyInterface>") \
    X(GFC_Control_Border_Child_TitleLabel, "p<c GLabelCtrl>") \
    X(GFC_Control_Edit_Binding_CaretLeft, "v") \
    X(GFC_Control_Edit_Binding_CaretRight, "v") \
    X(GFC_Control_Edit_Binding_CaretUp, "v") \
    X(GFC_Control_Edit_Binding_CaretDown, "v") \
    X(GFC_Control_Edit_Binding_CaretHome, "v") \
    X(GFC_Control_Edit_Binding_CaretEnd, "v") \
    X(GFC_Control_Edit_Binding_WordLeft, "v") \
    X(GFC_Control_Edit_Binding_WordRight, "v") \
    X(GFC_Control_Edit_Binding_SelectLeft, "v") \
    X(GFC_Control_Edit_Binding_SelectRight, "v") \
    X(GFC_Control_Edit_Binding_SelectUp, "v") \
    X(GFC_Control_Edit_Binding_SelectDown, "v") \
    X(GFC_Control_Edit_Binding_SelectHome, "v") \
    X(GFC_Control_Edit_Binding_SelectEnd, "v") \
    X(GFC_Control_Edit_Binding_SelectWordLeft, "v") \
    X(GFC_Control_Edit_Binding_SelectWordRight, "v") \
    X(GFC_Control_Edit_Binding_BackSpace, "v") \
    X(GFC_Control_Edit_Binding_Delete, "v") \
    X(GFC_Control_Edit_Binding_NewLine, "v") \
    X(GFC_Control_Edit_Binding_ToggleOverwrite, "v") \
    X(GFC_Control_Edit_Binding_SelectAll, "v") \
    X(GFC_Control_Edit_Binding_Copy, "v") \
    X(GFC_Control_Edit_Binding_Cut, "v") \
    X(GFC_Control_Edit_Binding_Paste, "v") \
    X(GFC_Control_Edit_Binding_Undo, "v") \
    X(GFC_Control_Edit_Binding_Redo, "v") \
    X(GFC_Control_Edit_Bindings, "p<c GInputBinding>") \
    X(GFC_Control_Edit_Child_ScrollFrame, "p<c GCtrl>") \
    X(GFC_Control_Edit_Child_DefaultHistory, "p<c GEditActionHistory>") \
    X(GFC_Control_Edit_Renderer_Text, "p<c GCtrlRenderer>") \
    X(GFC_Control_Edit_Renderer_Select, "p<c GCtrlRenderer>") \
    X(GFC_Control_Edit_Renderer_Caret, "p<c GCtrlRenderer>") \
    X(GFC_Control_Edit_Renderer_DragCaret, "p<c GCtrlRenderer>") \
    X(GFC_Control_Edit_Color_Select, "GColor") \
    X(GFC_Control_Table_Child_HScroll, "p<c GCtrl>") \
    X(GFC_Draw_TextFormat_TextColor, "GColor") \
    X(GFC_Draw_TextFormat_Font, "p<c GFont>") \
    X(GFC_Draw_TextFormat_Underline, "i32") \
    X(GFC_Draw_TextFormat_Image, "p<c GBitmap>") \
    X(GFC_Draw_TextFormat_ImageSize, "GSize") \
    X(GFC_Draw_TextFormat_ImageDestCombine, "GColorCombine") \
    X(GFC_Draw_TextFormat_ImageFactorCombine, "GColorCombine") \
    X(GFC_Control_Tab_Renderer_Item, "p<c GTabItemRenderer>") \
    X(GFC_Control_Tab_Font_Text, "p<c GFont>") \
    X(GFC_Draw_FontDevice_Default, "p<c GPropertyInterface>") \
    X(GFC_Draw_FontDevice_InterfaceList, "p<c GObjectList>") \
    X(GFC_Draw_FontDevice_DefaultObject, "p<c GFontDevice>") \
    X(GFC_Draw_FontDevice_Desc_Query, "p<c GFontDevice>()") \
    X(GFC_Draw_FontDevice_Desc_InterfaceId, "u32") \
    X(GFC_Control_Menu_Message_OnExecuteItem, "v")

#define GFC_DECLARE_KIT_ID(name, signature) extern GPropertyIdDecl name;
GFC_KIT_IDS(GFC_DECLARE_KIT_ID)
#undef GFC_DECLARE_KIT_ID
// The combo box's item part under its earlier name.
inline GPropertyIdDecl& GFC_Control_ComboBox_Renderer_Item = GFC_Control_ComboBox_Renderer_TextItem;

// A function value: its id's signature gives its real type, to which a reader casts it back.
using GPropertyFunction = void (*)();

// One property value: a number (bool, 8- to 32-bit integers, colour, flags, property id), a 64-bit integer, a
// float or double, a colour combine, a margin, a size, a rectangle, a point, a range, a range margin, wide or
// narrow text, an object or a function; or a link: a mapping reads another id (sourceId) in its place, an
// indirect look-up reads indexId from the style that sourceId holds.
struct GPropertyValue
{
    enum Kind : uint8_t {
        None, Int, Combine, Margin, Size, Object, Function,
        Int64, Double, Rect, Point, Range, RangeMargin, Text, CText, Mapping, Indirect
    };
    Kind kind = None;
    int32_t number = 0;
    GColorCombine combine;
    GRectMargin margin;
    GSize size;
    GObject* object = nullptr; // referenced by the map that holds the value
    class GPropertyInterface* style = nullptr; // the object as a style, when it is one
    GPropertyFunction function = nullptr;
    int64_t number64 = 0;
    double decimal = 0.0;
    GRect rect;
    GPoint point;
    GRange range;
    GRangeMargin rangeMargin;
    std::u16string text;
    std::string ctext;
    uint16_t sourceId = 0;
    uint16_t indexId = 0;
};

// Property-map flags: a delegate reads the ids of a namespace from another property interface; an indirect
// style look-up reads an id from the style another id holds.
inline constexpr uint32_t GFC_PMI_DELEGATE = 0x10;
inline constexpr uint32_t GFC_PMI_INDIRECT_STYLELOOKUP = 0x20;

// Moves on whenever any property map, style or the theme changes, so readers may keep what they found.
uint32_t GPropertyGeneration();
void GBumpPropertyGeneration();
// Moves on with every change but those of a control's own property map (which moves that map's revision
// instead): a control keeps what its chain answered while this and its own map's revision stay.
uint32_t GSharedPropertyGeneration();
// The same two as ticks of 64 bits, which never come round: the tick of the last change of any kind, and of the last
// change of a map that is not a control's own (or a GBumpPropertyGeneration). A control notes the ticks of the
// changes of its own map (GCtrl::GetPropertyStamp).
uint64_t GPropertyChangeTick();
uint64_t GSharedPropertyChangeTick();
// A tick of its own without a change of any map (a control moved in the tree: what lies below it may read other
// holders' properties now).
uint64_t GNewPropertyChangeTick();
// How many times so far a property was looked up by id in a property map (a control's chain, a style, the theme):
// a steady frame's paint makes none, as its controls answer from what they kept.
uint64_t GPropertyLookUpCount();

class GCtrl;

// Properties by id, sorted, one per id. Object values hold a reference.
class GPropertyMap
{
public:
    GPropertyMap() = default;
    // A control's own map: its changes move its revision and GPropertyGeneration, not GSharedPropertyGeneration,
    // and the control hears of each (it notes the tick for the layouts they can reach).
    explicit GPropertyMap(GCtrl* owner) : m_pkOwner(owner), m_controlOwn(true) {}
    GPropertyMap(const GPropertyMap& other);
    GPropertyMap& operator=(const GPropertyMap& other);
    ~GPropertyMap();

    void Set(uint16_t id, const GPropertyValue& value);
    void SetInt(uint16_t id, int32_t value);
    void SetColor(uint16_t id, GColor value) { SetInt(id, static_cast<int32_t>(value)); }
    void SetCombine(uint16_t id, GColorCombine value);
    void SetMargin(uint16_t id, GRectMargin value);
    void SetSize(uint16_t id, GSize value);
    void SetObject(uint16_t id, GObject* object);
    void SetFunction(uint16_t id, GPropertyFunction function);
    // id reads sourceId in its place (false for 0 or for the id itself).
    bool SetMapping(uint16_t id, uint16_t sourceId);
    // id reads indexId from the style that sourceId holds.
    bool SetIndirect(uint16_t id, uint16_t sourceId, uint16_t indexId);
    // The ids of namespaceId that the map lacks are read from the property interface sourceId holds.
    bool AddDelegate(uint16_t namespaceId, uint16_t sourceId);
    bool Remove(uint16_t id);
    void Clear();
    // The value kept under id, else the value a delegate's interface holds for it.
    const GPropertyValue* Find(uint16_t id) const;
    size_t Count() const { return m_entries.size(); }
    // Moves on with every change of this map.
    uint32_t Revision() const { return m_revision; }
    // Moves on with the changes that can leave a reader's pointer to one of this map's values, or an answer that
    // went through one, wrong: an entry added or removed, a link, object or delegate set or let go, the map cleared
    // or copied over. A plain value (a number, colour, size, text ...) written over in place moves Revision only:
    // readers that kept where it is read the new value there.
    uint32_t EntriesRevision() const { return m_entriesRevision; }
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Entry& entry : m_entries)
            visit(entry.id, entry.value);
    }

private:
    struct Entry
    {
        uint16_t id;
        GPropertyValue value;
    };
    struct Delegate
    {
        uint16_t namespaceId;
        uint16_t sourceId;
    };
    const GPropertyValue* FindOwn(uint16_t id) const;
    const GPropertyValue* FindDelegated(uint16_t id, int depth) const;
    // entries: whether the change moves EntriesRevision too.
    void Changed(bool entries = true);
    std::vector<Entry> m_entries;
    std::vector<Delegate> m_delegates;
    uint32_t m_revision = 0;
    uint32_t m_entriesRevision = 0;
    GCtrl* m_pkOwner = nullptr; // not referenced: the control holds the map; null while the map goes
    bool m_controlOwn = false;
};

// A list of objects as one property value (GFC_Draw_FontDevice_InterfaceList); holds a reference to each.
class GObjectList : public GObject
{
public:
    GFC_DECLARE_TYPE(GObjectList)
    GObjectList() = default;
    GObjectList(const GObjectList& other) = default;
    void Add(GObject* object) { m_kItems.emplace_back(object); }
    size_t GetCount() const { return m_kItems.size(); }
    GObject* Get(size_t index) const { return index < m_kItems.size() ? m_kItems[index].Get() : nullptr; }

private:
    std::vector<GRef<GObject>> m_kItems;
};

// A style or a theme: a kit object holding properties; read in a chain by the control that uses it.
class GPropertyInterface : public GObject
{
public:
    GFC_DECLARE_TYPE(GPropertyInterface)
    GPropertyInterface() = default;

    GPropertyMap& Properties() { return m_kProperties; }
    const GPropertyMap& Properties() const { return m_kProperties; }
    // A style's answers are kept while no shared map changes (GSharedPropertyGeneration): renderers ask their
    // style the same few ids for every control of every frame.
    const GPropertyValue* FindProperty(uint16_t id) const
    {
        const size_t slot = 2 * (id % Answers::kSets);
        if (m_kAnswers.generation == GSharedPropertyGeneration() && m_kAnswers.ids[slot] == id)
            return m_kAnswers.values[slot];
        return FindAndKeep(id);
    }
    // A style stored in this one under a "p<c GPropertyInterface>" id, or null.
    GPropertyInterface* GetStyle(uint16_t styleId) const
    {
        const GPropertyValue* value = m_kProperties.Find(styleId);
        return value ? value->style : nullptr;
    }
    // A theme's property set for one control class (referenced; null removes it): controls of exactly that class
    // read it as their kind's style.
    void RegisterClassStyle(int32_t classId, GPropertyInterface* style);
    GPropertyInterface* GetClassStyle(int32_t classId) const;
    bool HasClassStyles() const { return !m_kClassStyles.empty(); }

private:
    // Two answers for each set of ids, the one asked last first; a copy keeps none (its answers would point into
    // the other's map).
    struct Answers
    {
        static constexpr size_t kSets = 32;
        static constexpr size_t kSlots = 2 * kSets;
        Answers() = default;
        Answers(const Answers&) {}
        Answers& operator=(const Answers&)
        {
            generation = 0;
            return *this;
        }
        uint32_t generation = 0;
        uint16_t ids[kSlots] = {};
        const GPropertyValue* values[kSlots] = {};
    };
    const GPropertyValue* FindAndKeep(uint16_t id) const;
    GPropertyMap m_kProperties;
    std::vector<std::pair<int32_t, GRef<GPropertyInterface>>> m_kClassStyles;
    mutable Answers m_kAnswers;
};
