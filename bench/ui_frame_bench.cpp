// One UI frame of 100 open game windows (title row with its three buttons, a divider row, a label, a bitmap-font
// number and a table of 12 icon cells each) with 20 queued UI events applied (label and number texts, a table
// row inserted and removed), then layout and paint into the recorder; against the kit's own frame of the same
// control tree built from kit controls alone, with the same changes made directly. Both trees must end in the
// same state, and neither tree may grow from frame to frame; the ratio is the median of project speed /
// reference speed over interleaved rounds. The reference is the project's own UI kit stand-in; the same
// frame is also set against a memcpy of a 1024 x 768 x 4 screen.

#include "bench/bench_pairs.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "platform/testing/gfc.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// kCells must stay a multiple of kColumns: the reference builds kCells / kColumns = 3 full rows,
// and a remainder would leave its tree with fewer cells than the project's table.
constexpr int kWindows = 100;
constexpr int kCells = 12;
constexpr int kColumns = 4;
constexpr int kTextWindows = 9; // two text events each, and the table's insert and remove: 20 events

// Depends on nothing but its arguments, so both scenes produce equal texts as long as their frame
// counters agree. Frame 3, window 8 gives 93 + 8 = "101". The modulo caps the text at five digits,
// and since a frame adds 31, a window's text differs from the one it had a frame earlier. Digits
// are plain ASCII, so widening char by char is exact.
std::u16string NumberText(int frame, int window)
{
    std::string text = std::to_string((frame * 31 + window) % 100000);
    return std::u16string(text.begin(), text.end());
}

// ---- the project: client windows through the UI manager --------------------------------------------
class BenchWindow : public KvUI_WindowCtrl
{
public:
    BenchWindow() : KvUI_WindowCtrl({.titleBar = 1}) {}
    // Each control is created, given a GCD built from this window's handle, added to the main
    // layout and then released. The release drops the creator's reference; the member pointers own
    // nothing and rely on the window's tree keeping the controls alive. Frame() builds the same
    // handle and kind pairs to address its events.
    void BuildContents(int) override
    {
        BuildTitleRow(GetMainLayout(), GetHandle(), true, true, true);
        AddDividerRow(GetMainLayout());
        m_pkLabel = new KvUI_LabelCtrl(u"label");
        m_pkLabel->SetGCD(GCD(GetHandle(), KvUI_LabelCtrl::GCD_KIND));
        AddCtrlToLayout(GetMainLayout(), m_pkLabel, 0, 14, 0, -1);
        m_pkLabel->Release();
        m_pkNumber = new KvUI_BitmapFontCtrl(1);
        m_pkNumber->SetGCD(GCD(GetHandle(), KvUI_BitmapFontCtrl::GCD_KIND));
        AddCtrlToLayout(GetMainLayout(), m_pkNumber, 0, 9, 0, -1);
        m_pkNumber->Release();
        m_pkTable = new KvUI_TableCtrl(3, kColumns);
        m_pkTable->SetGCD(GCD(GetHandle(), KvUI_TableCtrl::GCD_KIND));
        AddCtrlToLayout(GetMainLayout(), m_pkTable, 0, 0, kGLayoutItemStretch, -1);
        m_pkTable->Release();
        // The 12 inserts go in with both flags off, and the cells are renumbered once after the
        // loop instead of once per insert.
        for (int i = 0; i < kCells; ++i)
            m_pkTable->InsertItem(-1, 0, false, false);
        m_pkTable->RenumberCells();
    }
    // Resolves by kind alone, which works because a window holds one label, one number and one
    // table of its own. Any other kind, such as those of the title row, goes to the base class.
    // Before BuildContents() has run, the three kinds yield null.
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        switch (kGCD.m_iKind) {
        case KvUI_LabelCtrl::GCD_KIND:
            return m_pkLabel;
        case KvUI_BitmapFontCtrl::GCD_KIND:
            return m_pkNumber;
        case KvUI_TableCtrl::GCD_KIND:
            return m_pkTable;
        default:
            return KvUI_WindowCtrl::GetControlByGCD(kGCD);
        }
    }
    KvUI_LabelCtrl* m_pkLabel = nullptr;
    KvUI_BitmapFontCtrl* m_pkNumber = nullptr;
    KvUI_TableCtrl* m_pkTable = nullptr;
};

// The window pointers are borrowed, since the constructor gives up its own reference after
// registering each window. The host is a member, so it is built before the constructor body
// initializes the manager and destroyed after the destructor body has shut it down.
struct ProjectScene
{
    plat::testing::GfcTestHost host{1024, 768};
    std::vector<BenchWindow*> windows;
    int frame = 0;

    ProjectScene()
    {
        RvUI_InterfaceManager::Initialize(&host.Application(), &host.Display(), &host.WindowManager(), false);
        for (int w = 0; w < kWindows; ++w) {
            BenchWindow* window = new BenchWindow();
            KvUI_GFCManager::RegisterControl(window, 2);
            window->Release();
            // Ten windows to a row, with steps smaller than the window size, so neighbours
            // overlap. Window 57 lands in column 7, row 5, at (602, 280); window 99 at (774, 504)
            // ends at 934 x 704, still inside the 1024 x 768 screen. ReferenceScene uses the same
            // grid.
            window->SetPlacement(0, (w % 10) * 86, (w / 10) * 56, 160, 200);
            window->BuildContents(-1);
            window->OnRestore(nullptr, nullptr);
            windows.push_back(window);
        }
        // Drops what building the windows may have queued, so that the first Frame() handles its
        // own 20 events and nothing else.
        KvUI_GFCManager::ClearEventQueue();
    }
    ~ProjectScene() { RvUI_InterfaceManager::Shutdown(); }

    // Queues the events, lets the manager apply them in Update(), empties the queue so nothing
    // carries over, and then has the host run the frame on the changed tree.
    void Frame()
    {
        ++frame;
        for (int w = 0; w < kTextWindows; ++w) {
            const int32_t handle = windows[static_cast<size_t>(w)]->GetHandle();
            auto* label = KvUI_GFCManager::PostCtrlEventByGCD(GCD(handle, KvUI_LabelCtrl::GCD_KIND), 0);
            // The text is written into the payload after the event is already posted, so this has
            // to happen before Update() below. The static_cast is unchecked: the payload type has
            // to match the kind in the GCD on the line above.
            static_cast<KvUI_LabelEventData*>(label->m_pkPayload)->SetText(NumberText(frame, w) + u" label");
            auto* number = KvUI_GFCManager::PostCtrlEventByGCD(GCD(handle, KvUI_BitmapFontCtrl::GCD_KIND), 0);
            static_cast<KvUI_BitmapFontEventData*>(number->m_pkPayload)->SetText(NumberText(frame, w));
        }
        const GCD table(windows[0]->GetHandle(), KvUI_TableCtrl::GCD_KIND, 0, 3);
        // The two operations cancel out within one frame; SameState() expects the table back at
        // kCells items afterwards.
        for (int32_t operation : {1, 2}) {
            KvUI_TableEvent* event = new KvUI_TableEvent();
            event->m_kGCD = table;
            event->m_iOperation = operation;
            event->m_iItemMode = 0;
            event->m_ucRefresh = 1;
            KvUI_GFCManager::PostEventMessage(event, false);
        }
        KvUI_GFCManager::Update(static_cast<float>(frame) / 60.0f);
        KvUI_GFCManager::ClearEventQueue();
        host.Frame(0);
    }
};

// ---- the reference: the same tree of kit controls, changed directly -----------------------------------
struct ReferenceScene
{
    GApplication application;
    GDisplayDriverD3D9 display;
    // These vectors hold borrowed pointers; the control tree under the desktop keeps the objects
    // alive.
    std::vector<GWindowCtrl*> windows;
    std::vector<GLabelCtrl*> labels;
    std::vector<GLabelCtrl*> numbers;
    // Holds a single row, the last one of the first window, because that is the one row Frame()
    // changes.
    std::vector<GHBoxLayout*> cellRows;
    int frame = 0;

    // The caller receives the creator's reference and has to give it up: Add() does so for the
    // tree, Frame() does it by hand for its temporary cell.
    static GImageCtrl* Bar(GColor color)
    {
        GImageCtrl* image = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, GFC_CF_IMAGE_INNERFILL);
        image->Properties().SetColor(GFC_Control_Image_Color_Inner, color);
        return image;
    }
    // Consumes the caller's reference once the layout has taken the control. Pointers stored
    // before the call, like those in labels, stay usable only because the tree holds on to the
    // control. A height of 0 or less would leave the item without a fixed height.
    static void Add(GBoxLayout* layout, GCtrl* control, int height)
    {
        GLayoutItem* item = layout->AddControl(control, 0);
        if (height > 0)
            item->SetFixedHeight(height);
        control->Release();
    }

    ReferenceScene()
    {
        // The theme driver, display, form size and theme file are all in place before
        // Initialize().
        GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
        application.SetDisplayDriver(&display);
        application.SetMainFormRect(GRect{0, 0, 1023, 767});
        application.SetThemeFile("BitmapTheme.thm");
        application.Initialize();
        GFormCtrl* desktop = new GFormCtrl(0x1100, GRect(), 0x40014C0);
        application.SetRootCtrl(desktop);
        desktop->Release();
        // Builds 20 controls per window: two dividers, three buttons, the title bar line, label,
        // number and 12 cells, so 2,000 in all. The fixed heights add up to 1 + 12 + 1 + 1 + 14 +
        // 9 + 3 * 37 = 149 of the window's 200. The window gets its layout before anything is
        // added to it.
        for (int w = 0; w < kWindows; ++w) {
            GWindowCtrl* window = new GWindowCtrl(0x1100, GRectFromSize((w % 10) * 86, (w / 10) * 56, 160, 200));
            GVBoxLayout* layout = new GVBoxLayout(1, 0);
            window->SetLayout(layout);
            GHBoxLayout* divider = new GHBoxLayout(0, 0);
            layout->AddLayout(divider, 0)->SetFixedHeight(1);
            Add(divider, Bar(0xFFFFFFFFu), 1);
            divider->Release();
            GHBoxLayout* buttons = new GHBoxLayout(0, 2);
            layout->AddLayout(buttons, 0)->SetFixedHeight(12);
            for (int b = 0; b < 3; ++b)
                Add(buttons, Bar(0xFF808080u), 12);
            buttons->Release();
            Add(layout, Bar(0xFF000000u), 1);
            GHBoxLayout* second = new GHBoxLayout(0, 0);
            layout->AddLayout(second, 0)->SetFixedHeight(1);
            Add(second, Bar(0xFFFFFFFFu), 1);
            second->Release();
            GLabelCtrl* label = new GLabelCtrl();
            label->Init(u"label", 0);
            labels.push_back(label);
            Add(layout, label, 14);
            GLabelCtrl* number = new GLabelCtrl();
            number->Init(u"", 0);
            numbers.push_back(number);
            Add(layout, number, 9);
            for (int r = 0; r < kCells / kColumns; ++r) {
                GHBoxLayout* row = new GHBoxLayout(0, 0);
                layout->AddLayout(row, 0)->SetFixedHeight(37);
                for (int c = 0; c < kColumns; ++c)
                    Add(row, Bar(0x1A9EC0E3u), 37);
                if (w == 0 && r == kCells / kColumns - 1)
                    cellRows.push_back(row);
                row->Release();
            }
            layout->Release();
            desktop->AddChild(window);
            windows.push_back(window);
            window->Release();
        }
    }
    // Runs while the application and the display are both still alive, as members are destroyed
    // after this body.
    ~ReferenceScene() { application.Shutdown(); }

    // Makes the changes ProjectScene::Frame() sends as events by direct calls, then updates, lays
    // out every window, changed or not, and draws.
    void Frame()
    {
        ++frame;
        for (int w = 0; w < kTextWindows; ++w) {
            labels[static_cast<size_t>(w)]->SetText((NumberText(frame, w) + u" label").c_str());
            numbers[static_cast<size_t>(w)]->SetText(NumberText(frame, w).c_str());
        }
        // A cell added to the first window's table and taken away again, from the layout and the window.
        GImageCtrl* cell = Bar(0x1A9EC0E3u);
        // The row goes from 4 items to 5 and, with index 4 removed, back to 4. Removing the layout
        // item does not take the control out of the window, hence the separate RemoveChild();
        // without it the window would gain a child per frame and the ChildCounts() check in main
        // would fail. The creator's reference keeps the cell valid until the last step.
        GBoxLayout* row = cellRows[0];
        row->AddControl(cell, 0)->SetFixedHeight(37);
        row->RemoveItem(row->GetItemCount() - 1);
        windows[0]->RemoveChild(cell);
        cell->Release();
        application.Update(frame / 60.0);
        for (GWindowCtrl* window : windows)
            window->LayoutChildren();
        application.Draw();
    }
};

// The median ratio of the rounds, and the median time of each side in seconds.
struct Measured
{
    // Reference time over project time, so above 1 the project is faster. It is the median of the
    // per-round ratios and need not equal the quotient of the two medians below: project times 1,
    // 2, 4 against 4, 2, 6 give ratios 4, 1, 1.5 with median 1.5, while the medians 2 and 4 would
    // give 2.
    double ratio = 0;
    double project = 0;
    double reference = 0;
};

// Both sides are timed back to back in each round, so a slow spell of the machine tends to hit
// both and largely cancels in that round's ratio.
template <class P, class R> Measured MedianRatio(P&& project, R&& reference, int rounds = 11, int iterations = 10)
{
    std::vector<double> ratios, projectTimes, referenceTimes;
    for (int r = 0; r < rounds; ++r) {
        const double p = bench::ThreadSecondsOf(project, iterations);
        const double q = bench::ThreadSecondsOf(reference, iterations);
        ratios.push_back(q / p);
        projectTimes.push_back(p);
        referenceTimes.push_back(q);
    }
    return {bench::MedianValue(ratios), bench::MedianValue(projectTimes), bench::MedianValue(referenceTimes)};
}

// Both trees show the same texts and the same number of cells after the same frames.
bool SameState(const ProjectScene& project, const ReferenceScene& reference)
{
    // Windows past the first nine get no events, so for them this confirms that their initial
    // texts are untouched.
    for (int w = 0; w < kWindows; ++w) {
        const BenchWindow* window = project.windows[static_cast<size_t>(w)];
        if (!(window->m_pkLabel->GetText() == reference.labels[static_cast<size_t>(w)]->GetText()))
            return false;
        // The number's text is turned into a GString first, so both sides are compared as the same
        // type.
        if (GString(window->m_pkNumber->GetText().c_str()) != reference.numbers[static_cast<size_t>(w)]->GetText())
            return false;
        if (window->m_pkTable->GetItemCount(0) != kCells)
            return false;
    }
    return reference.cellRows[0]->GetItemCount() == kColumns;
}

// The number of controls of every window, to see that a frame leaves each tree as large as it was.
template <class Windows> std::vector<int> ChildCounts(const Windows& windows)
{
    // Counts are compared with earlier counts of the same tree, not across the trees.
    std::vector<int> counts;
    for (const auto* window : windows)
        counts.push_back(window->GetChildCount());
    return counts;
}

} // namespace

int main(int argc, char** argv)
{
    ProjectScene* project = new ProjectScene();
    ReferenceScene* reference = new ReferenceScene();
    // Three untimed frames let first-use work finish before the child counts are taken as the
    // baseline.
    for (int i = 0; i < 3; ++i) {
        project->Frame();
        reference->Frame();
    }
    if (!SameState(*project, *reference)) {
        std::fprintf(stderr, "ui_frame_bench: the two trees differ after the same frames\n");
        return 1;
    }
    const std::vector<int> projectCounts = ChildCounts(project->windows);
    const std::vector<int> referenceCounts = ChildCounts(reference->windows);
    // Read before benchmark::Initialize(), which removes the flags it recognizes from argv.
    const int rounds = bench::Repetitions(argc, argv, 11);
    benchmark::Initialize(&argc, argv);
    const Measured kit = MedianRatio([&] { project->Frame(); }, [&] { reference->Frame(); }, rounds);
    // The counters are compared first because the texts derive from them; unequal counts would
    // make the trees differ for no other reason.
    if (project->frame != reference->frame || !SameState(*project, *reference)) {
        std::fprintf(stderr, "ui_frame_bench: the two trees differ after the timed frames\n");
        return 1;
    }
    if (ChildCounts(project->windows) != projectCounts || ChildCounts(reference->windows) != referenceCounts) {
        std::fprintf(stderr, "ui_frame_bench: a tree grew during the timed frames\n");
        return 1;
    }
    bench::ScreenCopy copy;
    // Advances the project alone, so the trees no longer match afterwards. That is why the state
    // and growth checks come before this measurement.
    const Measured screen = MedianRatio([&] { project->Frame(); }, [&] { copy.Run(); }, rounds);
    std::printf("UI manager frame %.0f us, UI kit frame %.0f us; UI manager frame %.0f us, memcpy %.0f us\n",
                kit.project * 1e6, kit.reference * 1e6, screen.project * 1e6, screen.reference * 1e6);
    bench::Ratios ratios;
    // At a ratio of 0.5 the project frame takes twice as long as its reference.
    ratios.AddMeasured("UI manager frame, 100 windows, 20 events / UI kit frame (project code)", kit.ratio, 0.5,
                       static_cast<size_t>(rounds));
    ratios.AddMeasured("UI manager frame, 100 windows, 20 events / memcpy of 1024 x 768 x 4", screen.ratio, 0.5,
                       static_cast<size_t>(rounds));
    const int misses = ratios.PrintTable();
    benchmark::Shutdown();
    delete reference;
    delete project;
    // The exit code tells a calling script whether any ratio missed its aim.
    return misses > 0 ? 1 : 0;
}
