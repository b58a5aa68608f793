#pragma once
// The window test host: one fixture for every window and task test. The kit on the memory display with
// FreeType fonts, the fake clock, the UI manager started with the text and image tables the test wrote, and
// the program's task manager ticking with the interface-event task, a probe for every task type and a
// stand-in of the game-server network task that records what the protocol's senders send.
//
//     GfcTexts({{1223, "スタート"}});
//     RegisterWindow<RvUI_Window_CharaSelect>("RvUI_Window_CharaSelect");
//     Open(266);
//     Click("CharaSelect/Start");
//     Settle();
//     EXPECT_EQ(Messages().back().uiCode, 957u);
//
// Controls are found by a path of names from a window ("CharaSelect/Start"): the window by its name or by its
// class's name without "RvUI_Window_", then each name among the descendants reached through unnamed controls. A path
// that matches nothing or more than one control fails the test with the window's dump. Input goes where a player would
// put it (the middle of the control); a hidden control takes none. Images the test did not write are drawn as an
// outlined rectangle holding the image id. A failing test leaves its screen as a PNG with the dump beside it.

#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/UiRecords.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "client/app/RvTaskManager.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

using Texts = std::vector<std::pair<int32_t, std::string>>;

class WindowTest : public ui_test::UiTest
{
public:
    static constexpr int32_t PROBE_ORDER = 100000;

    plat::testing::GfcTestHost& Host() { return *host; }
    using ui_test::UiTest::Data;
    using ui_test::UiTest::LastLogLine;
    using ui_test::UiTest::LogLines;

    // ---- what the UI starts with: texts before Start (or the first Open), images at any time
    void GfcTexts(const Texts& kTexts);    // the UI's message texts (GetGFCMessageText)
    void ClientTexts(const Texts& kTexts); // the client's texts (GetMessage)
    void Image(int32_t iImageId, int iWidth, int iHeight, uint32_t uiColor);
    // An image of the test's own bytes (a TGA file; SampleImage.h draws some).
    void ImageFile(int32_t iImageId, const std::string& kTga);
    // The size an image the test did not write is drawn at (48 x 24 otherwise).
    void PlaceholderSize(int32_t iImageId, int iWidth, int iHeight);
    // The game's own pictures (TGA bytes by UI image id) in place of the test's: every one is written now, the
    // test's Image and ImageFile write nothing while they are in use, and an image the game has no picture of
    // shows a placeholder and is listed in PicturesLacking. Null: the test's own pictures again.
    void UseGamePictures(const std::map<int32_t, std::string>* pkPictures);
    const std::set<int32_t>& PicturesLacking() const { return m_kLacking; }
    // Every bitmap font's picture as a stand-in whose glyphs read as their characters (see BitmapFontTga);
    // fonts on a texture file keep the placeholder.
    void BitmapFontImages();
    void Start();
    bool Started() const { return m_bStarted; }
    // Shuts the UI down (windows, queue, images, the UI's texts) so that another Start begins afresh.
    void StopUi();

    // ---- window classes, registered for this test only
    template <class Window> void RegisterWindow(const char* pcClassName)
    {
        RegisterWindowClass(pcClassName, &RvUI_WindowClassList::Construct<Window>);
    }
    void RegisterWindowClass(const char* pcClassName, RvUI_InterfaceManager::WindowConstructor pfnConstruct);
    // A class of the windows library's list; fails the test when it is not listed.
    void RegisterListedWindow(const char* pcClassName);

    // ---- windows, opened by id as their task opens them
    int32_t Open(int32_t iWindowId, const void* pvArgument = nullptr, int32_t iOwnerHandle = 0,
                 bool bSingleInstance = true);
    KvUI_WindowCtrl* WindowOf(int32_t iHandle) const;
    bool Close(int32_t iWindowId);

    // ---- controls by path
    GCtrl* Find(const std::string& kPath);
    GCtrl* Find(GCtrl* pkFrom, const std::string& kPath);
    template <class T> T* FindAs(const std::string& kPath)
    {
        GCtrl* pkControl = Find(kPath);
        T* pkTyped = pkControl ? dynamic_cast<T*>(pkControl) : nullptr;
        if (pkControl && !pkTyped)
            ADD_FAILURE() << "\"" << kPath << "\" is not of the kind asked for\n" << host->Dump(pkControl);
        return pkTyped;
    }
    // Every control the path matches, without failing.
    std::vector<GCtrl*> Match(GCtrl* pkFrom, const std::string& kPath) const;
    // The same from the screen, where a window also answers to its class's name without "RvUI_Window_".
    std::vector<GCtrl*> MatchFromScreen(const std::string& kPath) const;
    // The middle of the control in screen coordinates.
    static GPoint Middle(const GCtrl* pkControl);
    // The control's text as the dump shows it ("" for none).
    std::string TextOf(const std::string& kPath);

    // ---- input by path; false (and nothing given) when the path fails or the control is hidden. A press starts
    // after the double-click time has passed, so two gestures never make a double click.
    bool Click(const std::string& kPath, int iButton = 0);
    // The same on a control the test holds (one that no path names alone).
    bool Click(GCtrl* pkControl, int iButton = 0);
    bool DoubleClick(const std::string& kPath, int iButton = 0);
    bool Press(const std::string& kPath, int iButton = 0);
    bool Release(const std::string& kPath, int iButton = 0);
    bool Hover(const std::string& kPath);
    // Presses on the control, moves by (dx, dy) in four steps and releases there.
    bool Drag(const std::string& kPath, int iDx, int iDy);
    // Presses on one control and releases on the other.
    bool DragTo(const std::string& kFrom, const std::string& kTo);
    bool Wheel(const std::string& kPath, int iNotches);
    // Key and text input go to the control, clicked first when it does not hold the focus.
    bool Key(const std::string& kPath, uint32_t uiKeysym);
    bool Type(const std::string& kPath, const std::u16string& kText);
    // The text as the input method's composition, then committed.
    bool Compose(const std::string& kPath, const std::u16string& kText);

    // ---- frames
    // One game frame: the UI events read, the UI manager's update, a tick of the tasks, a kit frame.
    void Frame(double dSeconds = 1.0 / 60);
    // Frames until no UI event and no task message waits (at most 20).
    void Settle();

    // ---- what happened
    // The UI events posted so far (those still queued included), in order.
    const std::vector<UiEventRecord>& Events();
    std::vector<UiEventRecord> TakeEvents();
    const std::vector<TaskMessageRecord>& Messages() const { return m_kMessages; }
    std::vector<TaskMessageRecord> TakeMessages();
    // The messages one task type received.
    std::vector<TaskMessageRecord> MessagesTo(int32_t iTypeId) const;
    const std::vector<RequestRecord>& Requests() const { return m_kRequests; }
    std::vector<RequestRecord> TakeRequests();

    // ---- tasks beside the windows (the manager owns them)
    RvTaskManager* Tasks() const { return m_pkTasks; }
    template <class Task> Task* AddTask(Task* pkTask, int32_t iRunOrder = 100)
    {
        m_pkTasks->RegisterTask(pkTask, nullptr, iRunOrder, 0.0f, true, true);
        return pkTask;
    }
    // A task of the factory's registrations (the tasks library's list among them), opened from the request.
    RvTask* OpenTask(int32_t iTypeId, const RvTaskMessage* pkRequest = nullptr, int32_t iRunOrder = 100);

    // ---- screens
    // The last frame as a player sees it, with every placeholder drawn as an outline holding its id (see
    // PlaceholderImage.h): kept until the next call; null when there is no screen.
    GBitmap* ShownScreen();
    // Saves the screen as <screens>/<name>.png (build/<preset>/screens, or TALVERI_SCREENS_DIR); the path or "".
    std::string SaveScreen(const std::string& kName);
    static std::string ScreensFolder();
    // The screen as a PNG and the dump beside it (<name>.png, <name>.txt) in the failing screens' folder.
    std::pair<std::string, std::string> LeaveScreenAndDump(const std::string& kName);

protected:
    void SetUp() override;
    void TearDown() override;
    // Task types that get no probe (the test runs real tasks of them whose lookups must find them).
    virtual std::set<int32_t> UnprobedTypes() const { return {}; }

private:
    void Collect();
    // The one control found, or null after a failure with the dump of the path's window.
    GCtrl* Pick(const std::vector<GCtrl*>& kFound, const GCtrl* pkFrom, const std::string& kPath,
                const std::vector<GCtrl*>& kWindow);
    GCtrl* Target(const std::string& kPath);
    // Moves the pointer to the middle of the visible control; false when the path fails or the control is hidden.
    bool PointAt(const std::string& kPath, GPoint& kAt);
    void NewGesture();
    bool Focus(GCtrl* pkControl);
    static const char16_t* ImageName(int32_t iImageId);
    const char16_t* PlaceholderImage(int32_t iImageId);

    bool m_bStarted = false;
    Texts m_kGfcTexts;
    Texts m_kClientTexts;
    std::map<int32_t, std::pair<int, int>> m_kPlaceholderSizes;
    std::map<int32_t, std::u16string> m_kImageNames;
    const std::map<int32_t, std::string>* m_pkGamePictures = nullptr;
    std::set<int32_t> m_kLacking;
    std::vector<std::string> m_kClasses;
    RvTaskManager* m_pkTasks = nullptr;
    float m_fTaskTime = 0.0f;
    std::vector<UiEventRecord> m_kEvents;
    std::set<const KvUI_UIEvent*> m_kSeen;
    std::vector<TaskMessageRecord> m_kMessages;
    std::vector<RequestRecord> m_kRequests;
    GBitmap* m_pkShownScreen = nullptr;
};

} // namespace window_test
