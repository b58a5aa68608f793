// Placement, stacking, hit test, focus, hover, capture, double click, wheel, the input hook and the
// property chain, through the test host.

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GWindowCtrl.h>

#include "platform/testing/windowing.h"
#include "tests/platform/gfc/GfcFixture.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace talveri::test {
namespace {

using plat::testing::GfcSpyCtrl;

std::vector<std::string> Inputs(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.rfind("input ", 0) == 0)
            out.push_back(line);
    return out;
}

class GCtrlTest : public GfcFixture
{
protected:
    // Children of the desktop, their names in child order.
    std::string Order(const GCtrl* parent = nullptr) const
    {
        if (!parent)
            parent = Desktop();
        std::string out;
        for (int i = 0; i < parent->GetChildCount(); ++i)
            out += (out.empty() ? "" : ",") + parent->GetChild(i)->GetName();
        return out;
    }
    GfcSpyCtrl* Spy(const char* name, GRect rect, GCtrl* parent = nullptr, uint32_t flags = GFC_CF_FOCUSABLE)
    {
        GfcSpyCtrl* spy = new GfcSpyCtrl(rect, flags);
        spy->SetName(name);
        (parent ? parent : Desktop())->AddChild(spy);
        spy->Release();
        return spy;
    }
};

TEST_F(GCtrlTest, PlacementWordsAgainstRectanglesAndSiblingOrders)
{
    struct Case
    {
        uint32_t word;
        const char* target;
        bool hideB;
        GRect rect;
        const char* order;
    } cases[] = {
        {0x4, "A", false, {100, 100, 139, 139}, "A,B,C"},   // z-order kept, position and size taken
        {0x5, "A", false, {10, 10, 49, 49}, "A,B,C"},       // position kept too
        {0x6, "B", false, {100, 100, 119, 119}, "A,B,C"},   // size kept
        {0x13, "C", false, {10, 10, 29, 29}, "C,A,B"},      // to the back, rectangle kept
        {0x23, "A", false, {10, 10, 29, 29}, "B,C,A"},      // to the front
        {0x43, "A", false, {10, 10, 29, 29}, "B,A,C"},      // one place up
        {0x43, "A", true, {10, 10, 29, 29}, "B,A,C"},       // one place up over a hidden sibling too
        {0x43, "C", false, {10, 10, 29, 29}, "A,B,C"},      // already on top
        {0x3, "A", false, {10, 10, 29, 29}, "B,C,A"},       // no z-order bit: to the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " " << c.target);
        Desktop()->RemoveAllChildren();
        for (const char* name : {"A", "B", "C"})
            Spy(name, GRect{10, 10, 29, 29});
        if (c.hideB)
            Desktop()->FindChildByName("B")->Show(false);
        GCtrl* target = Desktop()->FindChildByName(c.target);
        EXPECT_TRUE(target->SetPlacement(c.word, GRect{100, 100, 139, 139}));
        EXPECT_EQ(target->GetRect(), c.rect);
        EXPECT_EQ(Order(), c.order);
    }
}

// A placement marks the control for painting when it moves, resizes or changes the sibling order; placing it
// where it already is, as layouts do every frame, leaves it as it was.
TEST_F(GCtrlTest, PlacementInvalidatesOnlyWhatChanged)
{
    struct Case
    {
        uint32_t word;
        GRect rect;
        bool invalid;
    } cases[] = {
        {0x4, {10, 10, 29, 29}, false}, // the same rectangle, z-order kept
        {0x5, {50, 50, 69, 69}, false}, // position kept, the same size
        {0x4, {11, 10, 30, 29}, true},  // moved
        {0x4, {10, 10, 39, 29}, true},  // resized
        {0x23, {10, 10, 29, 29}, true}, // the same rectangle, brought to the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << std::dec << " " << c.rect.left << "," << c.rect.top
                                        << "," << c.rect.right << "," << c.rect.bottom);
        Desktop()->RemoveAllChildren();
        for (const char* name : {"A", "B"})
            Spy(name, GRect{10, 10, 29, 29});
        GCtrl* target = Desktop()->FindChildByName("A");
        GDrawContext context;
        context.Begin(GRect{0, 0, 799, 599});
        target->Paint(context);
        ASSERT_FALSE(target->IsInvalid());
        EXPECT_TRUE(target->SetPlacement(c.word, c.rect));
        EXPECT_EQ(target->IsInvalid(), c.invalid);
    }
}

// The frame's update passes over subtrees with nothing to do; work that comes later into such a subtree
// (a new child of a laid-out container, a timer, work that a timer elsewhere makes) is still done, in the
// order of the walk.
TEST_F(GCtrlTest, FrameUpdateReachesWorkAddedToSettledSubtrees)
{
    struct TimerCtrl : GCtrl
    {
        void OnTimer(uint16_t) override
        {
            ++fired;
            if (onTimer)
                onTimer();
        }
        int fired = 0;
        std::function<void()> onTimer;
    };
    // A window-like control holding a container with a vertical layout, two levels below the desktop.
    auto Container = [&](int x) {
        GCtrl* outer = new GCtrl(0x1100, GRectFromSize(x, 0, 200, 200));
        Desktop()->AddChild(outer);
        outer->Release();
        GCtrl* inner = new GCtrl(0x1100, GRectFromSize(0, 0, 100, 100));
        outer->AddChild(inner);
        inner->Release();
        GVBoxLayout* layout = new GVBoxLayout(0, 0);
        inner->SetLayout(layout);
        layout->Release();
        return inner;
    };
    auto AddRow = [](GCtrl* container) {
        GCtrl* row = new GCtrl();
        static_cast<GBoxLayout*>(container->GetLayout())->AddControl(row, 0)->SetFixedHeight(10);
        row->Release();
        return row;
    };
    auto LaidOut = [](const GCtrl* row) { return !row->GetRect().IsEmpty() && row->GetRect().Height() == 10; };
    auto Timer = [](GCtrl* parent) {
        TimerCtrl* timer = new TimerCtrl();
        parent->AddChild(timer);
        timer->Release();
        return timer;
    };
    GCtrl* first = Container(0);
    GCtrl* second = Container(300);
    TimerCtrl* firstTimer = Timer(first->GetParentCtrl());
    TimerCtrl* secondTimer = Timer(second->GetParentCtrl());
    for (int i = 0; i < 3; ++i)
        host->Frame(0.1);

    // A row put into a settled container is laid out in the next frame.
    GCtrl* row = AddRow(first);
    EXPECT_FALSE(LaidOut(row));
    host->Frame(0.1);
    EXPECT_TRUE(LaidOut(row));

    // A timer set on a control of a settled subtree fires when due.
    secondTimer->SetTimer(1, 150, false);
    host->Frame(0.1);
    EXPECT_EQ(secondTimer->fired, 0);
    host->Frame(0.1);
    EXPECT_EQ(secondTimer->fired, 1);

    // A timer walked after the first container puts a row there: laid out in the following frame.
    GCtrl* late = nullptr;
    secondTimer->onTimer = [&] { late = AddRow(first); };
    secondTimer->SetTimer(2, 50, false);
    host->Frame(0.1);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(LaidOut(late));
    host->Frame(0.1);
    EXPECT_TRUE(LaidOut(late));

    // A timer walked before the second container puts a row there: laid out in the same frame.
    GCtrl* early = nullptr;
    firstTimer->onTimer = [&] { early = AddRow(second); };
    firstTimer->SetTimer(3, 50, false);
    host->Frame(0.1);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(LaidOut(early));

    // A repeating timer keeps firing every frame it is due, frames after its subtree last changed.
    firstTimer->onTimer = nullptr;
    const int before = firstTimer->fired;
    firstTimer->SetTimer(4, 100, true);
    for (int i = 0; i < 5; ++i)
        host->Frame(0.1);
    EXPECT_EQ(firstTimer->fired, before + 5);
}

TEST_F(GCtrlTest, PlacementSaturatesAtTheEndOfTheIntRange)
{
    GfcSpyCtrl* spy = Spy("A", GRect{0, 0, 9, 9});
    spy->SetPlacement(0x4, INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX);
    EXPECT_EQ(spy->GetRect(), (GRect{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}));
    spy->SetPlacement(0x4, 32000, 32000, 50, 40); // parking keeps the size
    EXPECT_EQ(spy->GetRect(), (GRect{32000, 32000, 32049, 32039}));
    EXPECT_EQ(spy->GetWidth(), 50);
}

// Painting adds origins and rectangles in every frame, saturating at the int range: near its ends and far from
// them the recorded fill and clip are those of the sums worked out wide.
TEST(GCtrlPaintTest, OriginsAndClipsSaturateLikeWideSums)
{
    auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    struct Filler : GCtrl
    {
        using GCtrl::GCtrl;
        void OnPaint(GDrawContext& context, const GRect& area) override { context.FillRect(area); }
    };
    const int edge = 1 << 29;
    const int origins[] = {0, 7, -7, edge - 1, edge, -edge, -edge - 1, INT_MAX - 10, INT_MIN + 10};
    const GRect rects[] = {{0, 0, 9, 9},
                           {edge - 5, -edge - 5, edge + 5, -edge + 5},
                           {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX},
                           {INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 5},
                           {-5, -5, INT_MAX, INT_MAX},
                           {INT_MIN, 3, INT_MAX, 8}};
    const GRect target{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    for (int ox : origins)
        for (int oy : origins)
            for (const GRect& rect : rects) {
                Filler* control = new Filler(0x1100, rect);
                control->SetPlacement(0x4, rect.left, rect.top, rect.Width(), rect.Height());
                const GRect placed = control->GetRect();
                GDrawContext context;
                context.Begin(target);
                context.SetOrigin({ox, oy});
                control->Paint(context);
                const long long x = clamp(1LL * ox + placed.left), y = clamp(1LL * oy + placed.top);
                const long long w = std::min<long long>(1LL * placed.right - placed.left + 1, INT_MAX);
                const long long h = std::min<long long>(1LL * placed.bottom - placed.top + 1, INT_MAX);
                const GRect expected{static_cast<int>(x), static_cast<int>(y), clamp(x + w - 1), clamp(y + h - 1)};
                ASSERT_EQ(context.Operations().size(), 1u) << ox << "," << oy << " " << rect.left << "," << rect.top;
                EXPECT_EQ(context.Operations()[0].rect, expected) << ox << "," << oy << " " << rect.left;
                EXPECT_EQ(context.Operations()[0].clip, expected) << ox << "," << oy << " " << rect.left;
                EXPECT_EQ(context.GetOrigin(), (GPoint{ox, oy}));
                EXPECT_EQ(context.GetClip(), target);
                control->Release();
            }
    for (int a : {0, 1, -1, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, edge, -edge})
        for (int b : {0, 1, -1, INT_MAX, INT_MIN, 2, -2})
            EXPECT_EQ(GSaturatedAdd(a, b), clamp(1LL * a + b)) << a << " + " << b;
}

// Before the kit has started, every type has the class id 0, so the kit's records cannot tell a form from any
// other control: a tree whose root is no form has no manager all the same. The check runs in a fresh process (the
// threadsafe style re-runs this test alone), where no test has started the kit. A form made the root has its manager.
TEST(GCtrlBeforeTheKitTest, ATreeWithoutARootFormHasNoManager)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto check = [] {
        const bool started = GfcKitStarted();
        GCtrl* root = new GCtrl(0x1100, GRect{0, 0, 99, 99});
        GCtrl* child = new GCtrl(0x1100, GRect{0, 0, 9, 9});
        root->AddChild(child);
        child->Release();
        GFormCtrl* form = new GFormCtrl();
        GCtrl* inForm = new GCtrl(0x1100, GRect{0, 0, 9, 9});
        form->AddChild(inForm);
        inForm->Release();
        const bool plain = root->GetCtrlManager() != nullptr || child->GetCtrlManager() != nullptr;
        const bool unmade = inForm->GetCtrlManager() != nullptr;
        form->MakeRoot();
        const bool made = form->GetOwnManager() && inForm->GetCtrlManager() == form->GetOwnManager() &&
                          form->GetCtrlManager() == form->GetOwnManager() && !child->GetCtrlManager();
        std::fprintf(stderr, "started %d plain %d form %d root %d\n", started, plain, unmade, made);
        form->Release();
        root->Release();
        std::exit(!started && !plain && !unmade && made ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "started 0 plain 0 form 0 root 1");
}

TEST_F(GCtrlTest, StackingAroundNineMarkersAndHitTest)
{
    // Nine invisible markers, layers 0 to 8, as the UI manager makes them.
    GCtrl* markers[9];
    for (int i = 0; i < 9; ++i) {
        markers[i] = new GCtrl(0x1100, GRect(), GFC_CF_NOTVISIBLE);
        markers[i]->SetName(("m" + std::to_string(i)).c_str());
        Desktop()->AddChild(markers[i]);
        markers[i]->Release();
    }
    auto window = [&](const char* name, int layer) {
        GWindowCtrl* w = new GWindowCtrl(0x1100, GRect{100, 100, 299, 299});
        w->SetName(name);
        if (layer == 0)
            Desktop()->InsertChild(w, markers[0], false); // before marker 0
        else
            Desktop()->InsertChild(w, markers[layer], true); // after marker n: directly behind it
        w->Release();
        return w;
    };
    window("w2a", 2);
    GWindowCtrl* w2b = window("w2b", 2);
    GWindowCtrl* w5 = window("w5", 5);
    window("w0", 0);
    window("w1", 1);
    EXPECT_EQ(Order(), "m0,w0,w1,m1,w2a,w2b,m2,m3,m4,w5,m5,m6,m7,m8");

    // The higher layer is hit first; hidden and no-hit controls are passed over; one may be excluded.
    GCtrlManager* manager = host->Manager();
    EXPECT_EQ(manager->GetControlAt(150, 150), w5);
    w5->Show(false);
    EXPECT_EQ(manager->GetControlAt(150, 150), w2b);
    w2b->SetCtrlFlags(w2b->GetFlagWord1() | GFC_CF_HITTEST_NOHIT, w2b->GetFlagWord2());
    EXPECT_EQ(manager->GetControlAt(150, 150)->GetName(), "w2a");
    EXPECT_EQ(manager->GetControlAt(150, 150, Desktop()->FindChildByName("w2a"))->GetName(), "w1");
    // Outside every window the desktop itself takes the point (0x4000).
    EXPECT_EQ(manager->GetControlAt(10, 10), Desktop());
    // 0x2000: only children are hit.
    GImageCtrl* child = new GImageCtrl(0x1100, GRect{0, 0, 9, 9});
    w2b->SetCtrlFlags(w2b->GetFlagWord1() & ~GFC_CF_HITTEST, w2b->GetFlagWord2());
    w2b->SetCtrlFlags(w2b->GetFlagWord1() | GFC_CF_HITTEST_CHILDREN, w2b->GetFlagWord2());
    w2b->AddChild(child);
    child->Release();
    EXPECT_EQ(manager->GetControlAt(105, 105), child);
    EXPECT_EQ(manager->GetControlAt(150, 150)->GetName(), "w2a");
}

TEST_F(GCtrlTest, FocusMessagesSwallowingAndLosingTheOwner)
{
    GfcSpyCtrl* a = Spy("a", GRect{0, 0, 49, 49});
    GfcSpyCtrl* b = Spy("b", GRect{100, 0, 149, 49});
    EXPECT_TRUE(a->SetFocus(0));
    EXPECT_EQ(host->Focus(), a);
    a->log.clear();
    EXPECT_TRUE(b->SetFocus(0));
    // The new owner is asked, the old one told first that it lost the focus, then the new one; as both are
    // desktop children, the activity moves with the focus.
    EXPECT_EQ(a->log, (std::vector<std::string>{"message GFC_Control_Message_OnKeyFocus 0",
                                                "message GFC_Control_Message_OnActivate 0"}));
    EXPECT_EQ(b->log, (std::vector<std::string>{"message GFC_Control_Message_DoSetFocus 1",
                                                "message GFC_Control_Message_OnKeyFocus 1",
                                                "message GFC_Control_Message_OnActivate 1"}));
    EXPECT_EQ(a->GetOwnerCtrl(), b);
    EXPECT_NE(b->GetCtrlFlags() & GFC_CF_ACTIVE, 0u);
    EXPECT_NE(b->GetCtrlFlags() & GFC_CF_WINDOWACTIVE, 0u);
    EXPECT_EQ(a->GetCtrlFlags() & GFC_CF_WINDOWACTIVE, 0u);

    // A control that swallows DoSetFocus (1) keeps the focus away.
    a->swallowFocus = true;
    EXPECT_FALSE(a->SetFocus(0));
    EXPECT_EQ(host->Focus(), b);
    // A press on it does not take the focus either.
    host->Click(10, 10);
    EXPECT_EQ(host->Focus(), b);
    // A press on the desktop's empty space takes the focus from the owner.
    b->log.clear();
    host->Click(300, 300);
    EXPECT_EQ(host->Focus(), Desktop());
    EXPECT_EQ(b->log.front(), "message GFC_Control_Message_OnKeyFocus 0");
    EXPECT_TRUE(b->SetFocus(0));

    // Hiding the owner gives the focus to the desktop; so does removing it.
    b->log.clear();
    b->Show(false);
    EXPECT_EQ(host->Focus(), Desktop());
    EXPECT_EQ(b->log, (std::vector<std::string>{"message GFC_Control_Message_OnKeyFocus 0"}));
    a->swallowFocus = false;
    EXPECT_TRUE(a->SetFocus(5));
    a->AddRef();
    Desktop()->RemoveChild(a);
    EXPECT_EQ(host->Focus(), Desktop());
    a->Release();
}

TEST_F(GCtrlTest, HoverCaptureDoubleClickAndWheel)
{
    GfcSpyCtrl* parent = Spy("parent", GRect{100, 100, 299, 299});
    GfcSpyCtrl* child = Spy("child", GRect{10, 10, 59, 59}, parent);
    host->Move(250, 250);
    host->Move(115, 118);
    host->Move(400, 400);
    EXPECT_EQ(parent->log, (std::vector<std::string>{"input GFC_Input_Mouse_Message_OnEnter 150,150 b0",
                                                     "input GFC_Input_Mouse_Message_OnMove 150,150 b0",
                                                     "input GFC_Input_Mouse_Message_OnLeave 300,300 b0"}));
    EXPECT_EQ(child->log, (std::vector<std::string>{"input GFC_Input_Mouse_Message_OnEnter 5,8 b0",
                                                    "input GFC_Input_Mouse_Message_OnMove 5,8 b0",
                                                    "input GFC_Input_Mouse_Message_OnLeave 290,290 b0"}));
    EXPECT_EQ(host->Hover(), Desktop());

    // The pressed control keeps move and up while the button is down, wherever the pointer goes.
    child->log.clear();
    parent->log.clear();
    host->Press(120, 120);
    EXPECT_EQ(host->Capture(), child);
    host->Move(500, 20);
    host->Release(500, 20);
    EXPECT_EQ(host->Capture(), nullptr);
    EXPECT_EQ(Inputs(child->log), (std::vector<std::string>{"input GFC_Input_Mouse_Message_OnDown 10,10 b0",
                                                    "input GFC_Input_Mouse_Message_OnMove 390,-90 b0",
                                                    "input GFC_Input_Mouse_Message_OnUp 390,-90 b0"}));
    EXPECT_TRUE(Inputs(parent->log).empty());

    // A second press within the double-click time is OnDblClick, then the press; past it, a press.
    plat::testing::SetSystemDoubleClickTime(500);
    host->AdvanceMilliseconds(1000);
    child->log.clear();
    host->Click(120, 120);
    host->AdvanceMilliseconds(500);
    host->Click(120, 120);
    host->AdvanceMilliseconds(501);
    host->Click(120, 120);
    std::vector<std::string> downs;
    for (const std::string& line : child->log)
        if (line.find("OnDown") != std::string::npos || line.find("OnDblClick") != std::string::npos)
            downs.push_back(line.substr(6, line.find(' ', 6) - 6));
    EXPECT_EQ(downs, (std::vector<std::string>{"GFC_Input_Mouse_Message_OnDown", "GFC_Input_Mouse_Message_OnDblClick",
                                               "GFC_Input_Mouse_Message_OnDown", "GFC_Input_Mouse_Message_OnDown"}));

    // The wheel keeps main-form coordinates and carries its amount in the button slot.
    child->log.clear();
    host->Wheel(130, 140, -2);
    EXPECT_EQ(child->log, (std::vector<std::string>{"input GFC_Input_Mouse_Message_OnWheel 130,140 b-256"}));
}

// A control that takes the capture on a press as the client's mouse part does: manager level and its
// parent's captured child, both without forcing, only when no control holds a capture; released on the up.
class CapturingCtrl : public GCtrl
{
public:
    CapturingCtrl(GRect rect) : GCtrl(0x1100, rect) {}
    bool HandleInput(GInputMessage& input) override
    {
        GCtrlManager* manager = GetCtrlManager();
        if (input.id == GFC_Input_Mouse_Message_OnDown) {
            sawHolder = manager->GetCaptureCtrl();
            took = !sawHolder && manager->SetCapture(this, false) && GetParentCtrl()->SetCapturedChild(this, false);
        } else if (input.id == GFC_Input_Mouse_Message_OnUp && manager->GetCaptureCtrl() == this) {
            manager->ReleaseCapture();
            GetParentCtrl()->ReleaseCapturedChild();
        }
        log.push_back(plat::testing::GfcIdName(input.id));
        return true;
    }
    GCtrl* sawHolder = nullptr;
    bool took = false;
    std::vector<std::string> log;
};

TEST_F(GCtrlTest, CaptureTakenByThePressedControlAndItsParentsCapturedChild)
{
    GfcSpyCtrl* parent = Spy("parent", GRect{100, 100, 299, 299});
    CapturingCtrl* button = new CapturingCtrl(GRect{10, 10, 59, 59});
    parent->AddChild(button);
    button->Release();
    GfcSpyCtrl* other = Spy("other", GRect{100, 100, 119, 119}, parent);
    GCtrlManager* manager = host->Manager();

    host->Press(120, 120);
    EXPECT_EQ(button->sawHolder, nullptr) << "the press sees no capture of the kit's own";
    EXPECT_TRUE(button->took);
    EXPECT_EQ(host->Capture(), button);
    EXPECT_EQ(parent->GetCapturedChild(), button);
    // Held by a control that took it: others are refused without force.
    EXPECT_FALSE(manager->SetCapture(other, false));
    EXPECT_FALSE(parent->SetCapturedChild(other, false));
    EXPECT_TRUE(parent->SetCapturedChild(button, false)) << "the holder may take it again";
    host->Move(500, 20);
    host->Release(500, 20);
    EXPECT_EQ(button->log, (std::vector<std::string>{"GFC_Input_Mouse_Message_OnDown", "GFC_Input_Mouse_Message_OnMove",
                                                     "GFC_Input_Mouse_Message_OnUp"}));
    EXPECT_EQ(host->Capture(), nullptr);
    EXPECT_EQ(parent->GetCapturedChild(), nullptr);

    // The kit's own hold on a pressed control gives way to a control asking without force.
    host->Press(205, 205); // on "other", which takes nothing itself
    EXPECT_EQ(host->Capture(), other);
    EXPECT_TRUE(manager->SetCapture(button, false));
    EXPECT_EQ(host->Capture(), button);
    EXPECT_TRUE(manager->SetCapture(other, true)) << "force takes it from a holder";
    manager->ReleaseCapture();

    // Only direct children become the captured child; removing or hiding it clears it.
    EXPECT_FALSE(Desktop()->SetCapturedChild(button));
    EXPECT_FALSE(parent->SetCapturedChild(nullptr));
    EXPECT_TRUE(parent->SetCapturedChild(other, true));
    other->Show(false);
    EXPECT_EQ(parent->GetCapturedChild(), nullptr);
    EXPECT_TRUE(parent->SetCapturedChild(button));
    GRef<GCtrl> keep(button);
    parent->RemoveChild(button);
    EXPECT_EQ(parent->GetCapturedChild(), nullptr);
    EXPECT_FALSE(manager->SetCapture(button)) << "a control outside the tree takes no capture";
}

// A control without a parent is measured as it is, or attached to a container for the measurement and
// detached again: the size is the same, the container is as before and the control lives on.
TEST_F(GCtrlTest, AttachAndDetachForMeasuring)
{
    GfcSpyCtrl* container = Spy("container", GRect{0, 0, 299, 99});
    GfcSpyCtrl* first = Spy("first", GRect{0, 0, 9, 9}, container);
    GLabelCtrl* label = new GLabelCtrl();
    label->Init(u"Abc", GFC_CF_LABEL_LEFT);
    label->Show(false);
    const long live = host->LiveObjects();
    GSize alone{-1, -1};
    ASSERT_TRUE(label->GetPreferredSize(alone, 1));
    EXPECT_EQ(alone.width, 3 * 7) << "three one-byte characters of the 14-point font";
    EXPECT_EQ(alone.height, 16);

    ASSERT_TRUE(container->AddChild(label));
    label->Show(true);
    GSize attached{-1, -1};
    ASSERT_TRUE(label->GetPreferredSize(attached, 1));
    EXPECT_EQ(Order(container), "first,");
    ASSERT_TRUE(container->RemoveChild(label));
    label->Show(false);
    EXPECT_EQ(attached.width, alone.width);
    EXPECT_EQ(attached.height, alone.height);
    EXPECT_EQ(Order(container), "first");
    EXPECT_EQ(label->GetParentCtrl(), nullptr);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_EQ(host->LiveObjects(), live);
    EXPECT_EQ(first->GetParentCtrl(), container);
    label->Release();
    EXPECT_EQ(host->LiveObjects(), live - 1);
}

// Keys arrive as X11 keysyms, characters and compositions as UTF-16 units, all through the main window.
class KeyRecorder : public GCtrl
{
public:
    KeyRecorder() : GCtrl(0x1100, GRect{0, 0, 9, 9}, GFC_CF_FOCUSABLE) {}
    bool HandleInput(GInputMessage& input) override
    {
        char line[96];
        snprintf(line, sizeof line, "%s %X %X %u", plat::testing::GfcIdName(input.id).c_str(), input.keysym,
                 static_cast<unsigned>(input.character), input.composeFlags);
        log.push_back(line);
        return true;
    }
    std::vector<std::string> log;
};

TEST_F(GCtrlTest, WindowManagerTranslatesKeysCharactersAndComposition)
{
    KeyRecorder* keys = new KeyRecorder();
    Desktop()->AddChild(keys);
    keys->Release();
    keys->SetFocus(0);
    host->Key(0xFF51);         // Left
    host->Key(0xFFBE, false);  // F1 released
    host->Key('q');            // a letter: its key, then the character the window system makes of it
    host->Char(u'\u3042');
    host->Compose(u'\u3044', false);
    host->Compose(u'\u3046', true);
    EXPECT_EQ(keys->log, (std::vector<std::string>{
                             "GFC_Input_Keyboard_Message_OnKeyDown FF51 0 0",
                             "GFC_Input_Keyboard_Message_OnKeyUp FFBE 0 0",
                             "GFC_Input_Keyboard_Message_OnKeyDown 71 0 0",
                             "GFC_Input_Keyboard_Message_OnKeyChar 71 71 0",
                             "GFC_Input_Keyboard_Message_OnKeyChar 3042 3042 0",
                             "GFC_Input_Keyboard_Message_OnCompose 0 3044 0",
                             "GFC_Input_Keyboard_Message_OnCompose 0 3046 1",
                         }));
}

// A hook of a counted object, as the client's InputHook carries one at its second base.
class TestHook : public GObject, public GCtrlManagerInputHook
{
public:
    bool OnPreInput(GCtrl* target, GInputMessage& input) override
    {
        pre.push_back(target ? target->GetName() : "-");
        (void)input;
        return consume;
    }
    void OnUnhandledInput(GCtrl* target, GInputMessage& input) override
    {
        unhandled.push_back(plat::testing::GfcIdName(input.id) + "@" + (target ? target->GetName() : "-"));
    }
    int32_t AddRef() override { return GObject::AddRef(); }
    int32_t Release() override { return GObject::Release(); }
    std::vector<std::string> pre;
    std::vector<std::string> unhandled;
    bool consume = false;
};

TEST_F(GCtrlTest, InputHookSeesInputFirstAndWhatNobodyHandled)
{
    GfcSpyCtrl* edit = Spy("edit", GRect{0, 0, 99, 19});
    edit->handleInput = false;
    edit->SetFocus(0);
    TestHook* hook = new TestHook();
    long live = GLiveObjectCount();
    host->Manager()->SetInputHook(hook);
    host->Key(0xFF0D);
    // The key and the character the window manager made of it.
    EXPECT_EQ(hook->pre, (std::vector<std::string>{"edit", "edit"}));
    EXPECT_EQ(hook->unhandled, (std::vector<std::string>{"GFC_Input_Keyboard_Message_OnKeyDown@edit",
                                                         "GFC_Input_Keyboard_Message_OnKeyChar@edit"}));
    EXPECT_EQ(edit->log.back(), "input GFC_Input_Keyboard_Message_OnKeyChar 0,0 b0");
    hook->consume = true;
    edit->log.clear();
    host->Key('a');
    EXPECT_TRUE(edit->log.empty());
    // Installing another hook releases this one; the kit held the only other reference.
    hook->Release();
    EXPECT_EQ(GLiveObjectCount(), live);
    host->Manager()->SetInputHook(nullptr);
    EXPECT_EQ(GLiveObjectCount(), live - 1);
}

TEST_F(GCtrlTest, PropertiesThroughControlStyleDefaultStyleAndTheme)
{
    GPropertyInterface* theme = host->Application().GetTheme();
    ASSERT_NE(theme, nullptr);
    const uint16_t id = GFC_Control_Image_Color_Inner;
    GImageCtrl* image = new GImageCtrl(0x1100, GRect{0, 0, 9, 9}, 0, 0, GFC_Control_StandardButton_Style);
    Desktop()->AddChild(image);
    image->Release();
    GColor value = 0x12345678;
    EXPECT_FALSE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 0x12345678u) << "the reader's start value stays when nobody has the property";
    theme->Properties().SetColor(id, 1);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 1u);
    theme->GetStyle(GFC_Control_DefaultImage_Style)->Properties().SetColor(id, 2);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 2u);
    theme->GetStyle(GFC_Control_StandardButton_Style)->Properties().SetColor(id, 3);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 3u);
    image->Properties().SetColor(id, 4);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 4u);
    // A style set on the control replaces the style id's.
    GPropertyInterface* own = new GPropertyInterface();
    image->Properties().Remove(id);
    image->SetStyle(own);
    own->Release();
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 2u);
    // Reads after a read: changes to the control's own style, and another id read in between, show at once.
    own->Properties().SetColor(id, 5);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 5u);
    for (uint16_t other = 1; other < 64; ++other)
        if (other != id)
            image->FindProperty(other);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 5u);
    GPropertyMap copied;
    copied.SetColor(id, 6);
    image->Properties() = copied;
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 6u);
    image->Properties().Clear();
    image->SetStyle(nullptr);
    EXPECT_TRUE(image->GetPropertyColor(id, value));
    EXPECT_EQ(value, 3u);
    // The renderer comes through the same chain: the stub theme's image renderer sizes the bitmap.
    EXPECT_NE(image->GetRenderer(), nullptr);
    GCtrl* plain = new GCtrl(0x1100, GRect{0, 0, 9, 9});
    GSize size{5, 5};
    EXPECT_FALSE(plain->GetPreferredSize(size, 4));
    EXPECT_EQ(size.width, INT_MAX);
    EXPECT_FALSE(plain->GetPreferredSize(size, 1));
    EXPECT_EQ(size.width, 0);
    size = {5, 5};
    EXPECT_FALSE(plain->GetPreferredSize(size, 3));
    EXPECT_EQ(size.width, 5);
    plain->Release();
}

// A control keeps its chain's answers while no style, theme or other map changes and its own map stays: its own
// changes, and those of another control, reach it at once; a value set again changes nothing anywhere.
TEST_F(GCtrlTest, KeptAnswersFollowOwnStyleThemeAndCopiedMapChanges)
{
    GPropertyInterface* theme = host->Application().GetTheme();
    ASSERT_NE(theme, nullptr);
    const uint16_t id = GFC_Control_Image_Color_Inner;
    GImageCtrl* first = new GImageCtrl(0x1100, GRect{0, 0, 9, 9});
    GImageCtrl* second = new GImageCtrl(0x1100, GRect{0, 10, 9, 19});
    Desktop()->AddChild(first);
    Desktop()->AddChild(second);
    first->Release();
    second->Release();
    GPropertyInterface* kind = theme->GetStyle(GFC_Control_DefaultImage_Style);
    ASSERT_NE(kind, nullptr);
    kind->Properties().SetColor(id, 1);
    auto read = [id](const GCtrl* control) {
        GColor value = 0;
        return control->GetPropertyColor(id, value) ? value : 0xDEADu;
    };
    EXPECT_EQ(read(first), 1u);
    EXPECT_EQ(read(second), 1u);

    // A control's own change: its answer moves, the other's stays; every reader of the whole generation hears it.
    const uint32_t shared = GSharedPropertyGeneration();
    const uint32_t all = GPropertyGeneration();
    second->Properties().SetColor(id, 2);
    EXPECT_EQ(read(first), 1u);
    EXPECT_EQ(read(second), 2u);
    EXPECT_EQ(GSharedPropertyGeneration(), shared);
    EXPECT_NE(GPropertyGeneration(), all);

    // The same value set again, on a control or a style: nothing moves.
    const uint32_t before = GPropertyGeneration();
    second->Properties().SetColor(id, 2);
    kind->Properties().SetColor(id, 1);
    EXPECT_EQ(GPropertyGeneration(), before);
    EXPECT_EQ(GSharedPropertyGeneration(), shared);

    // The kind's style and the theme, after answers were kept.
    kind->Properties().SetColor(id, 3);
    EXPECT_EQ(read(first), 3u);
    EXPECT_EQ(read(second), 2u);
    kind->Properties().Remove(id);
    theme->Properties().SetColor(id, 4);
    EXPECT_EQ(read(first), 4u);
    theme->Properties().Remove(id);
    EXPECT_EQ(read(first), 0xDEADu);

    // A control's map copied into a style and into a copied map: the style's change reaches the style's readers,
    // and the copy is a map of its own.
    GRef<GPropertyInterface> style;
    style.Adopt(new GPropertyInterface());
    first->SetStyle(style.Get());
    EXPECT_EQ(read(first), 0xDEADu);
    style->Properties() = second->Properties();
    EXPECT_EQ(read(first), 2u);
    GPropertyMap copy(second->Properties());
    const uint32_t sharedBefore = GSharedPropertyGeneration();
    copy.SetColor(id, 5);
    EXPECT_NE(GSharedPropertyGeneration(), sharedBefore);
    style->Properties() = copy;
    EXPECT_EQ(read(first), 5u);
    first->SetStyle(nullptr);
    EXPECT_EQ(read(first), 0xDEADu);
}

// A picture's paint notes hold while nothing the picture reads changed: each change of its own map (a value written
// over another, an entry added or removed), of its style, kind or theme, another renderer, and a picture outside
// the tree each have the renderer read the properties again; another picture's change does not.
TEST_F(GCtrlTest, PaintNotesHoldUntilAPropertyThePictureSeesChanges)
{
    GPropertyInterface* theme = host->Application().GetTheme();
    ASSERT_NE(theme, nullptr);
    GPropertyInterface* kind = theme->GetStyle(GFC_Control_DefaultImage_Style);
    ASSERT_NE(kind, nullptr);
    const uint16_t id = GFC_Control_Image_Color_Inner;
    GImageCtrl* image = new GImageCtrl(0x1100, GRect{0, 0, 9, 9});
    GImageCtrl* other = new GImageCtrl(0x1100, GRect{0, 10, 9, 19});
    Desktop()->AddChild(image);
    Desktop()->AddChild(other);
    image->Release();
    other->Release();
    image->Properties().SetColor(id, 1);
    other->Properties().SetColor(id, 1);
    GRef<GPropertyInterface> style;
    style.Adopt(new GPropertyInterface());
    const int renderer = 0, another = 0;
    // Whether the notes held, noting the picture afresh when they did not.
    auto heldFor = [](const GImageCtrl* picture, const void* by) {
        bool good = false;
        picture->GetPaintNotes(by, good);
        return good;
    };
    auto held = [&](const GImageCtrl* picture) { return heldFor(picture, &renderer); };
    EXPECT_FALSE(held(image));
    EXPECT_TRUE(held(image));

    struct Change
    {
        const char* what;
        std::function<void()> make;
        bool holds;
    };
    const Change changes[] = {
        {"nothing", [] {}, true},
        {"another picture's own colour", [&] { other->Properties().SetColor(id, 2); }, true},
        {"the same colour set again", [&] { image->Properties().SetColor(id, 1); }, true},
        {"its own colour written over", [&] { image->Properties().SetColor(id, 3); }, false},
        {"an entry added", [&] { image->Properties().SetInt(GFC_Control_Image_Combine_Inner, 7); }, false},
        {"an entry removed", [&] { image->Properties().Remove(GFC_Control_Image_Combine_Inner); }, false},
        {"its kind's style", [&] { kind->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 5); }, false},
        {"the theme", [&] { theme->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 6); }, false},
        {"a style of its own", [&] { image->SetStyle(style.Get()); }, false},
        {"that style's value", [&] { style->Properties().SetColor(id, 8); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(held(image) || held(image));
        change.make();
        EXPECT_EQ(held(image), change.holds);
    }
    kind->Properties().Remove(GFC_Control_Label_Color_Text_Default);
    theme->Properties().Remove(GFC_Control_Label_Color_Text_Default);
    image->SetStyle(nullptr);

    // Notes are one renderer's: another one's reading takes them over.
    held(image);
    EXPECT_TRUE(held(image));
    EXPECT_FALSE(heldFor(image, &another));
    EXPECT_FALSE(held(image));

    // A picture outside the tree keeps no answers, and no notes.
    GRef<GImageCtrl> loose;
    loose.Adopt(new GImageCtrl(0x1100, GRect{0, 0, 9, 9}));
    EXPECT_FALSE(held(loose.Get()));
    EXPECT_FALSE(held(loose.Get()));
}

// A control's kept answers point at the values where they are kept: a plain value written over in place (a pulsing
// colour, a size, another plain kind) is read there at once without a look-up, by its id and by a mapping to it,
// while a change that can move an answer (an entry added or removed, a link or an object written) is looked up.
TEST_F(GCtrlTest, KeptAnswersReadPlainValuesWrittenOverInPlace)
{
    GPropertyInterface* theme = host->Application().GetTheme();
    ASSERT_NE(theme, nullptr);
    const uint16_t own = GFC_Control_Image_Color_Inner;             // the control's own colour
    const uint16_t mapped = GFC_Control_Image_Color_Bitmap_Default; // reads own, then another id
    const uint16_t styled = GFC_Control_Label_Color_Text_Default;   // the kind's style's, then the control's own
    const uint16_t through = GFC_Control_Border_Color_Frame;        // reads own from the style held under holder
    const uint16_t holder = GFC_Draw_FontDevice_Default;
    GImageCtrl* image = new GImageCtrl(0x1100, GRect{0, 0, 9, 9});
    Desktop()->AddChild(image);
    image->Release();
    GPropertyInterface* kind = theme->GetStyle(GFC_Control_DefaultImage_Style);
    ASSERT_NE(kind, nullptr);
    kind->Properties().SetColor(own, 10);
    kind->Properties().SetColor(styled, 20);
    GRef<GPropertyInterface> first, second;
    first.Adopt(new GPropertyInterface());
    second.Adopt(new GPropertyInterface());
    first->Properties().SetColor(own, 30);
    second->Properties().SetColor(own, 40);
    GPropertyMap& map = image->Properties();
    map.SetColor(own, 1);
    ASSERT_TRUE(map.SetMapping(mapped, own));
    map.SetObject(holder, first.Get());
    ASSERT_TRUE(map.SetIndirect(through, holder, own));

    struct Read
    {
        GColor own, mapped, styled, through;
        bool lookedUp;
    };
    auto read = [&] {
        auto colour = [&](uint16_t id) {
            GColor value = 0;
            return image->GetPropertyColor(id, value) ? value : 0xDEADu;
        };
        const uint64_t before = GPropertyLookUpCount();
        Read out{colour(own), colour(mapped), colour(styled), colour(through), false};
        out.lookedUp = GPropertyLookUpCount() != before;
        return out;
    };
    read();
    struct Case
    {
        const char* what;
        std::function<void()> make;
        Read expected;
    };
    const Case cases[] = {
        {"nothing", [] {}, {1, 1, 20, 30, false}},
        {"own colour over own colour", [&] { map.SetColor(own, 2); }, {2, 2, 20, 30, false}},
        {"a size over own colour",
         [&] {
             map.SetSize(own, GSize{3, 4});
         },
         {0xDEADu, 0xDEADu, 20, 30, false}},
        {"own colour over a size", [&] { map.SetColor(own, 5); }, {5, 5, 20, 30, false}},
        {"own colour added", [&] { map.SetColor(styled, 6); }, {5, 5, 6, 30, true}},
        {"own colour removed", [&] { map.Remove(own); }, {10, 10, 6, 30, true}},
        {"own colour back", [&] { map.SetColor(own, 7); }, {7, 7, 6, 30, true}},
        {"mapping moved", [&] { map.SetMapping(mapped, styled); }, {7, 6, 6, 30, true}},
        {"object over object", [&] { map.SetObject(holder, second.Get()); }, {7, 6, 6, 40, true}},
        {"colour over a mapping", [&] { map.SetColor(mapped, 8); }, {7, 8, 6, 40, true}},
        {"colour over colour again", [&] { map.SetColor(mapped, 9); }, {7, 9, 6, 40, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const Read got = read();
        EXPECT_EQ(got.own, c.expected.own);
        EXPECT_EQ(got.mapped, c.expected.mapped);
        EXPECT_EQ(got.styled, c.expected.styled);
        EXPECT_EQ(got.through, c.expected.through);
        EXPECT_EQ(got.lookedUp, c.expected.lookedUp);
        EXPECT_FALSE(read().lookedUp);
    }
    kind->Properties().Remove(own);
    kind->Properties().Remove(styled);
}

// A renderer reading many ids, more than the answers a control keeps by set, then filling the control with the
// colour under GFC_Control_Image_Color_Inner, read first, so that the reads after it push it out of its set.
class ManyIdsRenderer : public GCtrlRenderer
{
public:
    bool Paint(GDrawContext& context, GCtrl* control, const GRect& area, const GDrawPass&) override
    {
        GColor color = 0;
        control->GetPropertyColor(GFC_Control_Image_Color_Inner, color);
        int32_t value = 0;
        for (uint16_t id = 1; id <= 96; ++id)
            control->GetPropertyInt(id, value);
        context.FillRectWith(area, color, GColorCombine{BlendSource, Disable});
        return true;
    }
};

// A frame after which nothing changed paints without looking a property or a cast up in a map (the controls answer
// from what they kept), and a colour, a style's colour or a text changed after such frames shows in the next one.
TEST_F(GCtrlTest, ASteadyFrameLooksNothingUpAndChangesAfterItAreDrawn)
{
    GPropertyInterface* theme = host->Application().GetTheme();
    ASSERT_NE(theme, nullptr);
    GRef<ManyIdsRenderer> renderer;
    renderer.Adopt(new ManyIdsRenderer());
    GCtrl* many = Make<GCtrl>(0x1100, GRect{10, 10, 49, 49});
    GImageCtrl* image = Make<GImageCtrl>(0x1100, GRect{60, 10, 99, 49});
    GLabelCtrl* label = Make<GLabelCtrl>(0x1100, GRect{110, 10, 209, 49});
    for (GCtrl* control : {static_cast<GCtrl*>(many), static_cast<GCtrl*>(image), static_cast<GCtrl*>(label)}) {
        Desktop()->AddChild(control);
        control->Release();
    }
    many->Properties().SetObject(GFC_Control_Renderer_Control, renderer.Get());
    many->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFF102030u);
    GPropertyInterface* kind = theme->GetStyle(GFC_Control_DefaultImage_Style);
    ASSERT_NE(kind, nullptr);
    kind->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFF405060u);
    label->Init(u"", GFC_CF_LABEL_LEFT | GFC_CF_LABEL_TOP);
    label->Properties().SetColor(GFC_Control_Label_Color_Text_Default, 0xFFF0E0D0u);

    auto paintLookUps = [&] {
        host->Frame();
        host->Application().Update(1.0);
        const uint64_t properties = GPropertyLookUpCount(), casts = GCastMapLookUpCount();
        host->Application().Draw();
        return std::make_pair(GPropertyLookUpCount() - properties, GCastMapLookUpCount() - casts);
    };
    // The fixed-metric font's first box (14 points: 7 by 16) has its outline at the label's top-left.
    auto labelHasText = [&] { return host->Screen()->GetPixel(110, 10) == 0xFFF0E0D0u; };
    paintLookUps();
    EXPECT_EQ(paintLookUps(), std::make_pair(uint64_t{0}, uint64_t{0}));
    GBitmap* screen = host->Screen();
    EXPECT_EQ(screen->GetPixel(30, 30), 0xFF102030u);
    EXPECT_EQ(screen->GetPixel(80, 30), 0xFF405060u);
    EXPECT_FALSE(labelHasText());

    struct Change
    {
        const char* what;
        std::function<void()> make;
        GColor many, image;
        bool text;
    };
    const Change changes[] = {
        // the control's own map, for an id its kept answers had let go of
        {"own colour", [&] { many->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFF708090u); }, 0xFF708090u,
         0xFF405060u, false},
        // the kind's style, shared by every picture
        {"style colour", [&] { kind->Properties().SetColor(GFC_Control_Image_Color_Inner, 0xFFA0B0C0u); }, 0xFF708090u,
         0xFFA0B0C0u, false},
        // the label's text
        {"text", [&] { label->SetText(u"WW"); }, 0xFF708090u, 0xFFA0B0C0u, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        host->Frame();
        screen = host->Screen();
        EXPECT_EQ(screen->GetPixel(30, 30), change.many);
        EXPECT_EQ(screen->GetPixel(80, 30), change.image);
        EXPECT_EQ(labelHasText(), change.text);
        paintLookUps();
        EXPECT_EQ(paintLookUps(), std::make_pair(uint64_t{0}, uint64_t{0}));
    }
    kind->Properties().Remove(GFC_Control_Image_Color_Inner);
}

TEST_F(GCtrlTest, AClassStyleOfTheThemeIsTheKindStyleOfThatClassOnly)
{
    GPropertyInterface* theme = host->Application().GetTheme();
    ASSERT_NE(theme, nullptr);
    const uint16_t id = GFC_Control_Image_Color_Inner;
    GLabelCtrl* label = new GLabelCtrl(0x1100, GRect{0, 0, 9, 9});
    GImageCtrl* image = new GImageCtrl(0x1100, GRect{0, 10, 9, 19});
    Desktop()->AddChild(label);
    Desktop()->AddChild(image);
    label->Release();
    image->Release();
    theme->GetStyle(GFC_Control_DefaultLabel_Style)->Properties().SetColor(id, 1);
    theme->GetStyle(GFC_Control_DefaultImage_Style)->Properties().SetColor(id, 2);
    GRef<GPropertyInterface> set;
    set.Adopt(new GPropertyInterface());
    set->Properties().SetColor(id, 7);
    struct Case
    {
        GPropertyInterface* registered;
        GColor label, image;
    };
    const Case cases[] = {
        {nullptr, 1, 2},   // nothing registered: each kind's default style
        {set.Get(), 7, 2}, // the label class's set replaces its default style; the picture keeps its own
        {nullptr, 1, 2},   // removed again
    };
    for (const Case& c : cases) {
        theme->RegisterClassStyle(GLabelCtrl::StaticType()->classId, c.registered);
        GColor value = 0;
        EXPECT_TRUE(label->GetPropertyColor(id, value));
        EXPECT_EQ(value, c.label);
        EXPECT_TRUE(image->GetPropertyColor(id, value));
        EXPECT_EQ(value, c.image);
    }
    EXPECT_EQ(theme->GetClassStyle(GLabelCtrl::StaticType()->classId), nullptr);
    theme->GetStyle(GFC_Control_DefaultLabel_Style)->Properties().Remove(id);
    theme->GetStyle(GFC_Control_DefaultImage_Style)->Properties().Remove(id);
}

} // namespace
} // namespace talveri::test
