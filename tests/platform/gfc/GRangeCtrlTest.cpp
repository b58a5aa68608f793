// Range controls (scroll bars, sliders) and the scrolling views through the test host.

#include <gfc/GFont.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GRangeCtrl.h>
#include <gfc/GScrollPanelCtrl.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <functional>

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

class GRangeCtrlTest : public GfcFixture
{
protected:
    // A spy form holding the control, so the form sees the control's notifications.
    template <class T>
    T* Host(T* control, const GRect& rect)
    {
        spy = new GfcSpyCtrl(GRect{0, 0, 399, 299});
        Desktop()->AddChild(spy);
        spy->Release();
        control->SetPlacement(0x4, rect);
        spy->AddChild(control);
        control->Release();
        return control;
    }
    // The range messages the form saw since the last call, as "Name value".
    std::string Messages()
    {
        std::string out;
        for (const std::string& line : spy->log)
            if (line.rfind("message GFC_Control_Range_Message_", 0) == 0)
                out += line.substr(34) + ";";
        spy->log.clear();
        return out;
    }
    GfcSpyCtrl* spy = nullptr;
};

TEST_F(GRangeCtrlTest, ValuesStayInsideTheRange)
{
    struct Case
    {
        const char* what;
        GRange range;
        int32_t page, lineStep, pageStep, value;
        int32_t expected, expectedLine, expectedPage;
    } cases[] = {
        {"inside", {0, 99}, 10, 1, 0, 40, 40, 1, 10},
        {"above the maximum", {0, 99}, 10, 1, 0, 500, 99, 1, 10},
        {"below the minimum", {-5, 5}, 0, 2, 3, -9, -5, 2, 3},
        {"maximum below minimum is the empty range at the minimum", {0, -7}, 3, 1, 0, 4, 0, 1, 3},
        {"page 0 and steps 0 count as 1", {0, 9}, 0, 0, 0, 9, 9, 1, 1},
        {"the int limits", {INT_MIN, INT_MAX}, INT_MAX, 1, 0, INT_MAX, INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        GScrollCtrl bar(c.range, c.page);
        bar.SetPlacement(0x4, 0, 0, 11, 200);
        bar.SetSteps(c.lineStep, c.pageStep);
        bar.SetValue(c.value);
        EXPECT_EQ(bar.GetValue(), c.expected) << c.what;
        EXPECT_EQ(bar.GetLineStep(), c.expectedLine) << c.what;
        EXPECT_EQ(bar.GetPageStep(), c.expectedPage) << c.what;
        // The grip stays on the track whatever the numbers.
        GRect track = bar.GetTrackRect(), grip = bar.GetGripRect();
        EXPECT_GE(grip.top, track.top) << c.what;
        EXPECT_LE(grip.bottom, track.bottom) << c.what;
        EXPECT_TRUE(bar.GetDataAccess()->IsKindOf(GInt32Access::StaticType()->classId)) << c.what;
    }
}

TEST_F(GRangeCtrlTest, ProgramChangesSendOnlyPositionMessagesAndUserInputAlsoTheUIOnes)
{
    // A vertical bar of 11 x 111: arrows 11 long, track 89 (11..99), range 0..9, page 1.
    GScrollCtrl* bar = Host(new GScrollCtrl(GRange{0, 9}, 1), GRectFromSize(100, 50, 11, 111));
    bar->SetSteps(1, 3);
    host->Frame();
    EXPECT_TRUE(bar->SetValue(4));
    EXPECT_EQ(Messages(), "OnPosChange 4;OnGripPos 4;");
    EXPECT_FALSE(bar->SetValue(4)); // no change, no message
    EXPECT_EQ(Messages(), "");

    host->Click(105, 55); // the up arrow
    EXPECT_EQ(Messages(), "OnPosChange 3;OnGripPos 3;OnUIPosChange 3;OnUIGripPos 3;");
    host->Click(105, 155); // the down arrow
    EXPECT_EQ(bar->GetValue(), 4);
    Messages();
    host->Click(105, 145); // the track below the grip: a page
    EXPECT_EQ(Messages(), "OnPosChange 7;OnGripPos 7;OnUIPosChange 7;OnUIGripPos 7;");
    ASSERT_TRUE(bar->SetFocus());
    Messages();
    host->Key(0xFF50); // Home
    EXPECT_EQ(Messages(), "OnPosChange 0;OnGripPos 0;OnUIPosChange 0;OnUIGripPos 0;");
    host->Key(0xFF54); // Down
    EXPECT_EQ(bar->GetValue(), 1);
    host->Key(0xFF57); // End
    EXPECT_EQ(bar->GetValue(), 9);
    host->Wheel(105, 100, 2); // two notches away: two lines back
    EXPECT_EQ(bar->GetValue(), 7);
    Messages();
    // A wheel handed to the message handler scrolls too, as the input hook does it.
    GMessage wheel;
    wheel.id = GFC_Input_Mouse_Message_OnWheel;
    wheel.param[0] = -128;
    EXPECT_TRUE(bar->HandleMessage(wheel));
    EXPECT_EQ(Messages(), "OnPosChange 8;OnGripPos 8;OnUIPosChange 8;OnUIGripPos 8;");

    // Dragging the grip: the track's 89 pixels less the 11-pixel grip map 0..9 onto 78 pixels.
    bar->SetValue(0);
    Messages();
    GRect grip = bar->GetGripRect();
    EXPECT_EQ(grip, (GRect{0, 11, 10, 21}));
    host->Press(105, 50 + 15);
    EXPECT_TRUE(bar->IsDragging());
    host->Move(105, 50 + 15 + 39); // half the free length
    EXPECT_EQ(bar->GetValue(), 5);  // 39 * 9 / 78 = 4.5, rounded
    host->Move(105, 400);            // far past the end
    EXPECT_EQ(bar->GetValue(), 9);
    host->Release(105, 400);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(Messages(), "OnPosChange 5;OnGripPos 5;OnUIPosChange 5;OnUIGripPos 5;"
                          "OnPosChange 9;OnGripPos 9;OnUIPosChange 9;OnUIGripPos 9;");
    // A new range that cuts the value moves it, as the program's change.
    bar->SetRange(GRange{0, 3}, 1);
    EXPECT_EQ(Messages(), "OnPosChange 3;OnGripPos 3;");
    // The parts follow the orientation.
    EXPECT_TRUE(bar->FindChildByName("UpButton", false)->IsVisible());
    EXPECT_FALSE(bar->FindChildByName("LeftButton", false)->IsVisible());
}

TEST_F(GRangeCtrlTest, HeldArrowsAndTrackRepeatWhileThePointerStaysOnThem)
{
    GScrollCtrl* bar = Host(new GScrollCtrl(GRange{0, 99}, 1), GRectFromSize(100, 50, 11, 111));
    bar->SetSteps(1, 10);
    host->Frame();
    host->Press(105, 155); // the down arrow: one step at once
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_EQ(bar->GetRepeatPart(), kGRangeForwardButton);
    const struct
    {
        double seconds;
        int x, y; // the pointer during the frame
        int value;
    } frames[] = {{0.399, 105, 155, 1}, {0.001, 105, 155, 2}, {0.05, 105, 155, 3}, {0.05, 105, 155, 4},
                  {0.05, 105, 100, 4}, // off the arrow: held, no step
                  {0.05, 300, 155, 4}, // outside the bar, captured: no step
                  {0.05, 105, 156, 5}};
    for (const auto& f : frames) {
        host->Move(f.x, f.y);
        host->Frame(f.seconds);
        EXPECT_EQ(bar->GetValue(), f.value) << f.seconds << " at " << f.x << "," << f.y;
    }
    host->Release(105, 156);
    host->Frame(1.0);
    EXPECT_EQ(bar->GetValue(), 5);
    EXPECT_EQ(bar->GetRepeatPart(), kGRangeNone);
    EXPECT_EQ(host->Capture(), nullptr);

    // The track pages until the grip reaches the pointer, then stays.
    bar->SetValue(0);
    host->Press(105, 100); // the track's middle (local 50)
    host->Frame(0.4);
    for (int i = 0; i < 40; ++i)
        host->Frame(0.05);
    const int reached = bar->GetValue();
    EXPECT_GT(reached, 10);
    EXPECT_LT(reached, 99);
    EXPECT_EQ(bar->PartAt(5, 50), kGRangeGrip);
    host->Frame(0.5);
    EXPECT_EQ(bar->GetValue(), reached);
    host->Release(105, 100);
    Messages();
}

TEST_F(GRangeCtrlTest, LinkedHandlerReadsTheNewValue)
{
    // A handler reached through a link reads the bar after the change, as a scroll panel does.
    struct Reader : GfcSpyCtrl
    {
        Reader() : GfcSpyCtrl(GRect{}) {}
        bool HandleMessage(const GMessage& message) override
        {
            if (message.id == GFC_Control_Message_OnCalcSizeChange)
                seen = bar->GetValue();
            return true;
        }
        GScrollCtrl* bar = nullptr;
        int seen = -1;
    };
    GScrollCtrl* bar = Host(new GScrollCtrl(GRange{0, 20}, 5), GRectFromSize(0, 0, 11, 100));
    Reader* reader = new Reader();
    reader->bar = bar;
    spy->AddChild(reader);
    reader->Release();
    bar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, reader, GFC_Control_Message_OnCalcSizeChange, 26);
    bar->SetValue(12);
    EXPECT_EQ(reader->seen, 12);
}

TEST_F(GRangeCtrlTest, SliderTicksSitAtTheirPositions)
{
    // The option window's slider: steps 0..4, value 2, slider word 0x400000, 108 wide with an 8-pixel grip.
    GSliderCtrl* slider = Host(new GSliderCtrl(GRange{0, 4}, 4, 2, 1, 1), GRectFromSize(10, 10, 108, 20));
    slider->Setup(0x400000, 0);
    EXPECT_FALSE(slider->IsVertical());
    slider->AddTickItem(1, -2, 0, 1);
    GSliderTickItem* last = slider->AddTickItem(4, -1, 1, 0x81);
    ASSERT_EQ(slider->GetTickCount(), 2);
    EXPECT_EQ(last->type, -1);
    EXPECT_EQ(last->tickFlags, 0x81u);
    // Free track 100 pixels: position p at 100 * p / 4 + 4 (half the grip).
    EXPECT_EQ(slider->GetTickItem(0)->GetRect().left, 29);
    EXPECT_EQ(last->GetRect().left, 104);
    EXPECT_EQ(slider->GetGripRect(), (GRect{50, 0, 57, 19}));
    ASSERT_TRUE(slider->SetFocus());
    host->Key(0xFF53); // Right
    EXPECT_EQ(slider->GetValue(), 3);
    EXPECT_EQ(Messages(), "OnPosChange 3;OnGripPos 3;OnUIPosChange 3;OnUIGripPos 3;");
    EXPECT_EQ(slider->FindChildByName("HGripButton", false)->GetRect(), (GRect{75, 0, 82, 19}));
}

TEST_F(GRangeCtrlTest, ScrollFrameShowsBarsAndScrollsItsContent)
{
    GScrollFrameCtrl* frame = Host(new GScrollFrameCtrl(), GRectFromSize(0, 0, 100, 100));
    GCtrl* content = new GCtrl(0x1100, GRectFromSize(0, 0, 80, 300));
    frame->AddChild(content);
    content->Release();
    host->Frame();
    ASSERT_NE(frame->GetVScroll(), nullptr);
    EXPECT_TRUE(frame->GetVScroll()->IsVisible());
    EXPECT_FALSE(frame->GetHScroll()->IsVisible()); // 80 fits beside the bar
    EXPECT_EQ(frame->GetVScroll()->GetRange().last, 200);
    host->Wheel(50, 50, -2); // two notches towards the user: down two lines of 16
    EXPECT_EQ(frame->GetScrollPosition().y, 32);
    EXPECT_EQ(content->GetRect().top, -32);
    EXPECT_EQ(frame->GetVScroll()->GetValue(), 32);
    frame->SetScrollPosition(0, 5000); // kept inside
    EXPECT_EQ(frame->GetScrollPosition().y, 200);

    // A panel sizes its content to its preferred size; its frame part scrolls the panel.
    GScrollPanelCtrl* panel = new GScrollPanelCtrl(0x1100, GRectFromSize(200, 0, 100, 100));
    spy->AddChild(panel);
    panel->Release();
    GCtrl* rows = new GCtrl(0x1100, GRect());
    panel->AddChild(rows);
    rows->Release();
    panel->SetLineStep(37);
    host->Frame();
    EXPECT_EQ(panel->GetContent(), rows);
    EXPECT_EQ(panel->GetVScroll(), nullptr); // the panel's bar is its owner's
    GMessage wheel;
    wheel.id = GFC_Input_Mouse_Message_OnWheel;
    wheel.param[0] = -128;
    ASSERT_NE(panel->GetScrollFrame(), nullptr);
    EXPECT_TRUE(panel->GetScrollFrame()->HandleMessage(wheel));
    EXPECT_EQ(panel->GetScrollPosition().y, 0); // the content (0 high) fits: nothing to scroll
}


class SpyTickPart : public GSliderTickItemRenderer
{
public:
    bool PaintItem(GDrawContext&, GSliderCtrl* slider, GCtrl* item, uint32_t flags, const GRect& rect,
                   const GDrawPass&) override
    {
        painted.push_back({slider->GetTickItem(0) == item ? 0 : 1, flags, rect});
        return true;
    }
    struct Call
    {
        int tick;
        uint32_t flags;
        GRect rect;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> painted;
};

TEST_F(GRangeCtrlTest, SliderTicksPaintThroughTheTickPartWithTheSlidersFlags)
{
    SpyTickPart* part = new SpyTickPart();
    GGetCurrentTheme()->GetStyle(GFC_Control_DefaultSlider_Style)->Properties().SetObject(
        GFC_Control_Slider_Renderer_TickItem, part);
    part->Release();
    GSliderCtrl* slider = Host(new GSliderCtrl(GRange{0, 4}, 4, 2, 1, 1), GRectFromSize(10, 10, 108, 20));
    slider->Setup(0x400000, 0);
    slider->AddTickItem(1, -2, 0, 1);
    slider->AddTickItem(4, -1, 1, 0);
    EXPECT_EQ(slider->GetTickItemRenderer(), part);
    host->Frame();
    // Each tick at its own rectangle (one pixel wide, four high, at the slider's bottom), in the slider's
    // coordinates: the slider's renderer paints its items.
    const uint32_t active = slider->GetItemPaintFlags(nullptr) & kGSliderItemWindowActive;
    ASSERT_EQ(part->painted.size(), 2u);
    const GRect first = slider->GetTickItem(0)->GetRect(), second = slider->GetTickItem(1)->GetRect();
    EXPECT_EQ(first.Width(), 1);
    EXPECT_EQ(first.Height(), 4);
    EXPECT_EQ(first.bottom, 19);
    EXPECT_EQ(part->painted[0], (SpyTickPart::Call{0, active, first}));
    EXPECT_EQ(part->painted[1], (SpyTickPart::Call{1, active, second}));

    // Disabled, and a hidden tick is not painted.
    slider->SetCtrlFlags(slider->GetFlagWord1() | GFC_CF_DISABLED, slider->GetFlagWord2());
    slider->GetTickItem(1)->Show(false);
    part->painted.clear();
    host->Frame();
    ASSERT_EQ(part->painted.size(), 1u);
    EXPECT_EQ(part->painted[0].flags & (kGSliderItemDisabled | kGSliderItemHidden), kGSliderItemDisabled);
}

// A row whose preferred size is the size it was placed at; it counts how often a layout measures it.
class MeasuredRow : public GCtrl
{
public:
    explicit MeasuredRow(int height) : GCtrl(0x1100, GRectFromSize(0, 0, 50, height)) {}
    bool CalcPreferredSize(GSize& out, int sizeKind) override
    {
        ++measures;
        out = sizeKind == 1 ? GSize{GetWidth(), GetHeight()} : GSize{0, 0};
        return sizeKind == 1;
    }
    int measures = 0;
};

// The content of a scroll panel: a vertical box of a 30 pixels high measured row and a one-line label. The panel
// holds them all.
struct PanelRows
{
    GCtrl* rows;
    GVBoxLayout* layout;
    MeasuredRow* first;
    GLabelCtrl* label;
};

PanelRows AddRows(GScrollPanelCtrl* panel)
{
    GCtrl* rows = new GCtrl(0x1100, GRect());
    GRef<GVBoxLayout> layout;
    layout.Adopt(new GVBoxLayout());
    rows->SetLayout(layout.Get());
    panel->AddChild(rows);
    rows->Release();
    MeasuredRow* first = new MeasuredRow(30);
    layout->AddControl(first, 0);
    first->Release();
    GLabelCtrl* label = new GLabelCtrl(0x1100, GRect());
    label->Init(u"A", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    layout->AddControl(label, 0);
    label->Release();
    return {rows, layout.Get(), first, label};
}

// A panel lays its content out again only after something below it changed: steady frames measure nothing,
// and each change reaches the content's size at the next frame.
TEST_F(GRangeCtrlTest, ScrollPanelLaysOutAgainOnlyAfterAChangeBelowIt)
{
    GScrollPanelCtrl* panel = Host(new GScrollPanelCtrl(), GRectFromSize(0, 0, 100, 100));
    const PanelRows content = AddRows(panel);
    GCtrl* rows = content.rows;
    GVBoxLayout* layout = content.layout;
    MeasuredRow* first = content.first;
    GLabelCtrl* label = content.label;
    host->Frame();
    host->Frame();
    const int lineHeight = rows->GetHeight() - 30; // the label's one line of the kit's font
    ASSERT_GT(lineHeight, 0);
    auto measuresOfSteadyFrames = [&] {
        const int before = first->measures;
        host->Frame();
        host->Frame();
        return first->measures - before;
    };
    EXPECT_EQ(measuresOfSteadyFrames(), 0);

    struct Change
    {
        const char* what;
        std::function<void()> make;
        int height; // of the content, after
        int width;
    };
    MeasuredRow* added = nullptr;
    const Change changes[] = {
        {"a row added",
         [&] {
             added = new MeasuredRow(25);
             layout->AddControl(added, 0);
             added->Release();
         },
         30 + lineHeight + 25, 100},
        {"a row resized", [&] { first->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 50, 70); },
         70 + lineHeight + 25, 100},
        {"a row wider than the panel",
         [&] { added->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 160, 25); },
         70 + lineHeight + 25, 160},
        {"the label's text on two lines", [&] { label->SetText(u"A\nB"); }, 70 + 2 * lineHeight + 25, 160},
        {"the panel resized", [&] { panel->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, 200, 100); },
         70 + 2 * lineHeight + 25, 200},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        host->Frame();
        EXPECT_EQ(rows->GetHeight(), change.height);
        EXPECT_EQ(rows->GetWidth(), change.width);
        EXPECT_EQ(measuresOfSteadyFrames(), 0);
    }
}

// A row as high as an int property of a control above it says (a part sized by its holder), 10 without one.
class HolderSizedRow : public MeasuredRow
{
public:
    HolderSizedRow(const GCtrl* holder, uint16_t id) : MeasuredRow(10), m_pkHolder(holder), m_uiId(id) {}
    bool CalcPreferredSize(GSize& out, int sizeKind) override
    {
        MeasuredRow::CalcPreferredSize(out, sizeKind);
        int32_t height = 10;
        Holder()->GetPropertyInt(m_uiId, height);
        out.height = height;
        return sizeKind == 1;
    }

protected:
    virtual const GCtrl* Holder() const { return m_pkHolder; }
    const GCtrl* m_pkHolder;

private:
    uint16_t m_uiId;
};

// A colour animated every frame on a control in another tree, or beside the panel, reaches nothing the panel's
// content measures: the panel stays as it was. A property change below the panel, above it, or in the theme does
// reach it, and the content takes its new size at the next frame.
TEST_F(GRangeCtrlTest, ScrollPanelLaysOutAgainOnlyForPropertyChangesThatReachItsContent)
{
    GScrollPanelCtrl* panel = Host(new GScrollPanelCtrl(), GRectFromSize(0, 0, 100, 100));
    GImageCtrl* beside = new GImageCtrl(0x1100, GRectFromSize(120, 0, 20, 20));
    spy->AddChild(beside);
    beside->Release();
    GImageCtrl* elsewhere = new GImageCtrl(0x1100, GRectFromSize(500, 0, 20, 20));
    Desktop()->AddChild(elsewhere);
    elsewhere->Release();
    const PanelRows content = AddRows(panel);
    GCtrl* rows = content.rows;
    GVBoxLayout* layout = content.layout;
    MeasuredRow* first = content.first;
    GLabelCtrl* label = content.label;
    const uint16_t holderId = GFC_Control_Image_Color_Inner; // an int nothing else of the panel reads
    HolderSizedRow* held = new HolderSizedRow(spy, holderId);
    layout->AddControl(held, 0);
    held->Release();
    host->Frame();
    host->Frame();

    // The line heights of the label's text in the fonts it is given, from layouts of their own.
    GRef<GFont> big, bigger;
    big.Adopt(new GFont(20));
    bigger.Adopt(new GFont(26));
    auto lineOf = [](const GFont* font) { return GTextLayout(u"A", 1, font, GRect{0, 0, 999, 999}, 0).Measure().height; };
    const GPropertyValue* themeFont = GGetCurrentTheme()->FindProperty(GFC_Control_Label_Font_Text_Default);
    ASSERT_TRUE(themeFont && themeFont->object);
    const int kitLine = lineOf(static_cast<const GFont*>(themeFont->object->CastToClass(GFont::StaticType()->classId)));
    ASSERT_GT(lineOf(big.Get()), kitLine);
    ASSERT_GT(lineOf(bigger.Get()), lineOf(big.Get()));
    ASSERT_EQ(rows->GetHeight(), 30 + kitLine + 10);

    uint32_t alpha = 0;
    auto measuresOfAnimatedFrames = [&] {
        const int before = first->measures;
        for (int frame = 0; frame < 3; ++frame) {
            ++alpha;
            beside->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, (alpha << 24) | 0xFFFFFFu);
            elsewhere->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, (alpha << 24) | 0x808080u);
            host->Frame();
        }
        return first->measures - before;
    };
    // The panel's scrolling part lays itself out once for the first property change that reaches it (the panel, its
    // holder, was placed in the form since), and that layout has the panel lay out again at the next frame.
    measuresOfAnimatedFrames();
    EXPECT_EQ(measuresOfAnimatedFrames(), 0);

    GPropertyInterface* labelKind = GGetCurrentTheme()->GetStyle(GFC_Control_DefaultLabel_Style);
    ASSERT_NE(labelKind, nullptr);
    struct Change
    {
        const char* what;
        std::function<void()> make;
        int height; // of the content, after
    };
    const Change changes[] = {
        {"the label's own font",
         [&] { label->Properties().SetObject(GFC_Control_Label_Font_Text_Default, big.Get()); },
         30 + lineOf(big.Get()) + 10},
        {"the label kind's font in the theme, the label's own let go",
         [&] {
             labelKind->Properties().SetObject(GFC_Control_Label_Font_Text_Default, bigger.Get());
             label->Properties().Remove(GFC_Control_Label_Font_Text_Default);
         },
         30 + lineOf(bigger.Get()) + 10},
        {"a property of a control above the panel that a row reads",
         [&] { spy->Properties().SetInt(holderId, 45); }, 30 + lineOf(bigger.Get()) + 45},
        {"the theme's font let go", [&] { labelKind->Properties().Remove(GFC_Control_Label_Font_Text_Default); },
         30 + kitLine + 45},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        host->Frame();
        EXPECT_EQ(rows->GetHeight(), change.height);
        host->Frame(); // the same settling for a change that reaches the scrolling part too
        EXPECT_EQ(measuresOfAnimatedFrames(), 0);
    }
}

// A row as high as an int property of the window it is in (the desktop's child above it) says.
class WindowSizedRow : public HolderSizedRow
{
public:
    WindowSizedRow(const GCtrl* desktop, uint16_t id) : HolderSizedRow(desktop, id) {}

protected:
    const GCtrl* Holder() const override
    {
        const GCtrl* window = this;
        while (window->GetParentCtrl() && window->GetParentCtrl() != m_pkHolder)
            window = window->GetParentCtrl();
        return window;
    }
};

// Windows that nothing changes are passed over by the frame's walk while another one animates; a panel moved into
// another window, alone or inside a container made outside the tree, still measures its content against the
// window it is in now, and a later change of that window's property reaches it too.
TEST_F(GRangeCtrlTest, ScrollPanelMovedToAnotherWindowMeasuresItsContentThere)
{
    const uint16_t heightId = GFC_Control_Image_Color_Inner; // an int nothing else of the panel reads
    auto window = [&](int x, int32_t height) {
        GCtrl* made = new GCtrl(0x1100, GRectFromSize(x, 0, 200, 200));
        made->Properties().SetInt(heightId, height);
        Desktop()->AddChild(made);
        made->Release();
        return made;
    };
    GCtrl* first = window(0, 20);
    GCtrl* second = window(220, 45);
    GCtrl* animated = window(440, 0);
    GScrollPanelCtrl* panel = new GScrollPanelCtrl();
    panel->SetPlacement(0x4, GRectFromSize(0, 0, 100, 100));
    first->AddChild(panel);
    panel->Release();
    const PanelRows content = AddRows(panel);
    WindowSizedRow* sized = new WindowSizedRow(Desktop(), heightId);
    content.layout->AddControl(sized, 0);
    sized->Release();
    int32_t step = 0;
    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            animated->Properties().SetInt(heightId, ++step);
            host->Frame();
        }
    };
    frames(2);
    const int fixed = content.rows->GetHeight() - 20; // the measured row and the label's line
    ASSERT_EQ(content.rows->GetHeight(), fixed + 20);

    struct Move
    {
        const char* what;
        std::function<void()> make;
        int height; // of the window's row, after
    };
    const Move moves[] = {
        {"into the second window",
         [&] {
             GRef<GCtrl> held(panel);
             first->RemoveChild(panel);
             second->AddChild(panel);
         },
         45},
        {"the second window's property changed", [&] { second->Properties().SetInt(heightId, 60); }, 60},
        {"into a container made outside the tree, then placed in the first window",
         [&] {
             GRef<GCtrl> held(panel);
             second->RemoveChild(panel);
             GCtrl* container = new GCtrl(0x1100, GRectFromSize(0, 0, 150, 150));
             container->AddChild(panel);
             first->AddChild(container);
             container->Release();
         },
         20},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.make();
        frames(2);
        EXPECT_EQ(content.rows->GetHeight(), fixed + move.height);
        const int before = content.first->measures;
        frames(3);
        EXPECT_EQ(content.first->measures, before);
    }
}

} // namespace
} // namespace talveri::test
