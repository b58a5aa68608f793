/*
 * Runs real windows inside a test: it writes the tables and pictures they read, starts the UI,
 * opens windows, sends input to controls found by path, and records what comes out. Input goes
 * through the host as pointer and key actions at a control's middle. Frame then moves posted
 * events through the tasks and draws, while probes and the request recorder log the results. Texts
 * have to be given before the UI starts; Open and Frame start it when needed. When a test fails,
 * TearDown leaves a picture and a dump of the controls.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/UIImageTable.h"
#include "client/app/RvTaskFactory.h"
#include "client/data/FileCipherContext.h"
#include "client/data/RvCIconDataTable.h"
#include "client/data/RvClientMessageTable.h"
#include "client/game/RvInterfaceTask.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ClientTheme.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/PlaceholderImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/RequestRecorder.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include "platform/testing/png.h"

#include <gfc/GFont.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace window_test {

namespace {

// The image name hook is a static function with no object argument, so it reaches the running test
// through this pointer. It is null outside SetUp and TearDown.
WindowTest* g_pkCurrentWindowTest = nullptr;
// The image ids whose table file the current test's data folder was found to hold: tests write pictures, they
// do not take them away, so a picture once found is not looked for on disk again.
std::set<int32_t> g_kFoundImages;
// The image ids whose table file was missing while the interface runs: windows that animate ask for their
// pictures every frame. A picture written meanwhile is seen when the interface starts again.
std::set<int32_t> g_kMissingImages;

// SetUp registers probes for task types 1 up to and including this one; messages to a higher type
// are not logged.
constexpr int32_t LAST_PROBED_TYPE = 199;
constexpr int MAX_SETTLE_FRAMES = 20;
// The window tests and the screens draw through the client's own theme, as the client does; false leaves them on the
// kit's stub theme.
constexpr bool USE_CLIENT_THEME = true;

// Empty parts are kept: "a/b" gives "a" and "b", "a/" gives "a" and "", and "" gives one empty
// name. The result thus has at least one element, which the callers of front() rely on.
std::vector<std::string> SplitPath(const std::string& kPath)
{
    std::vector<std::string> kNames;
    size_t stStart = 0;
    while (stStart <= kPath.size()) {
        const size_t stEnd = kPath.find('/', stStart);
        kNames.push_back(kPath.substr(stStart, stEnd == std::string::npos ? std::string::npos : stEnd - stStart));
        if (stEnd == std::string::npos)
            break;
        stStart = stEnd + 1;
    }
    return kNames;
}

// The descendants named kName reached from pkFrom through unnamed controls only.
void CollectNamed(const GCtrl* pkFrom, const std::string& kName, std::vector<GCtrl*>& kOut)
{
    // Unnamed controls are looked through, but a control with another name stops the descent, so a
    // path must spell out every named level. A match is not searched further for a nested control
    // of the same name.
    for (int i = 0; i < pkFrom->GetChildCount(); ++i) {
        GCtrl* pkChild = pkFrom->GetChild(i);
        if (!pkChild)
            continue;
        if (pkChild->GetName() == kName) {
            if (std::find(kOut.begin(), kOut.end(), pkChild) == kOut.end())
                kOut.push_back(pkChild);
        } else if (pkChild->GetName().empty()) {
            CollectNamed(pkChild, kName, kOut);
        }
    }
}

// Parameterised tests have '/' in their names, which would be read as a folder when the name
// becomes a file name.
std::string CurrentTestName()
{
    const ::testing::TestInfo* pkInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string kName = pkInfo ? std::string(pkInfo->test_suite_name()) + "." + pkInfo->name() : "window-test";
    for (char& c : kName)
        if (c == '/')
            c = '_';
    return kName;
}

// The image table's paths may use backslashes, which std::filesystem does not treat as separators
// on POSIX systems.
std::string Utf8Path(const char16_t* pcPath)
{
    std::string kPath = GString(pcPath).ToUtf8();
    for (char& c : kPath)
        if (c == '\\')
            c = '/';
    return kPath;
}

} // namespace

void WindowTest::SetUp()
{
    // Switched on before the base SetUp and off after the base TearDown, so the setting covers the
    // whole life of the host.
    GSetFreeTypeFonts(true);
    ui_test::UiTest::SetUp();
    g_pkCurrentWindowTest = this;
    g_kFoundImages.clear();
    g_kMissingImages.clear();
    m_pkTasks = RvTaskManager::GetInstance();
    m_pkTasks->SetActive(true);
    m_pkTasks->RegisterTask(new RvInterfaceTask, RvInterfaceTask::TASK_NAME, 10, 0.0f, true, true);
    m_pkTasks->RegisterTask(new RequestRecorder(&m_kRequests), nullptr, PROBE_ORDER, 0.0f, true, true);
    const std::set<int32_t> kUnprobed = UnprobedTypes();
    // Goes to the first type that really gets a probe, not to type 1 as such. If type 1 is in the
    // unprobed set, the next probe takes over logging the messages to every task.
    bool bAll = true;
    for (int32_t iType = 1; iType <= LAST_PROBED_TYPE; ++iType) {
        if (kUnprobed.count(iType))
            continue;
        m_pkTasks->RegisterTask(new MessageProbe(iType, &m_kMessages, bAll), nullptr, PROBE_ORDER + iType, 0.0f, true,
                                true);
        bAll = false;
    }
    // The interface-event task's start-up message (811 to every task) is not the test's.
    m_pkTasks->Tick(0.0f);
    m_pkTasks->Tick(0.0f);
    m_kMessages.clear();
}

// The order matters. The picture and dump are taken while the windows still exist; then tasks and
// windows are shut down, and only after that are the classes unregistered. The message table is
// dropped so that the next test reads its own files.
void WindowTest::TearDown()
{
    if (HasFailure()) {
        const auto kLeft = LeaveScreenAndDump(CurrentTestName());
        std::printf("screen left at %s, dump at %s\n", kLeft.first.c_str(), kLeft.second.c_str());
    }
    m_pkTasks->Shutdown();
    RvUI_InterfaceManager::Shutdown();
    for (const std::string& kClass : m_kClasses)
        RvUI_InterfaceManager::UnregisterWindowClass(kClass.c_str());
    RvClientMessageTable::DeleteInstance();
    g_pkCurrentWindowTest = nullptr;
    if (host)
        ForgetClientTheme(*host);
    if (m_pkShownScreen)
        m_pkShownScreen->Release();
    m_pkShownScreen = nullptr;
    ui_test::UiTest::TearDown();
    GSetFreeTypeFonts(false);
}

// ---- tables and images

void WindowTest::GfcTexts(const Texts& kTexts)
{
    if (m_bStarted)
        ADD_FAILURE() << "the UI's texts are read when it starts: give them before Start or Open";
    m_kGfcTexts.insert(m_kGfcTexts.end(), kTexts.begin(), kTexts.end());
}

// Texts add up over calls, and each call writes the whole file again from the full list. Dropping
// the table's instance at the end makes the next use read the new file, so this also works while
// the UI is running.
void WindowTest::ClientTexts(const Texts& kTexts)
{
    m_kClientTexts.insert(m_kClientTexts.end(), kTexts.begin(), kTexts.end());
    if (!m_kClientTexts.empty()) {
        // The client's table is read, decrypted, on first use after this.
        const std::string kShield = "BinaryData/Shield/";
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        const std::pair<std::string, std::string> akFiles[] = {
            {kShield + RvClientMessageTable::SCHEMA_FILE, catalogue_test::kMessageRecordSchema},
            {kShield + RvClientMessageTable::BINARY_FILE, catalogue_test::MessageRecordFile(m_kClientTexts)}};
        for (const auto& kFile : akFiles) {
            // The file is written plain and then encrypted in place, since the client's table
            // expects it encrypted. The backup that step leaves is deleted.
            Data().Write(kFile.first, kFile.second);
            char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
            EXPECT_EQ(EncryptFileInPlace((Data() / kFile.first).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
            std::remove(acBackup);
        }
    }
    RvClientMessageTable::DeleteInstance();
}

// Does nothing while the game's pictures are in use, so a test page's own colours cannot overwrite
// them.
void WindowTest::Image(int32_t iImageId, int iWidth, int iHeight, uint32_t uiColor)
{
    if (!m_pkGamePictures)
        WriteUIImage(iImageId, iWidth, iHeight, uiColor);
}

// The map is kept by pointer and must outlive its use here. Null only ends the mode: the game
// files already written stay in the data folder, and the pictures removed earlier do not come
// back.
void WindowTest::UseGamePictures(const std::map<int32_t, std::string>* pkPictures)
{
    m_pkGamePictures = pkPictures;
    m_kLacking.clear();
    if (!pkPictures)
        return;
    // The pictures the test's pages wrote go first, and what was found or missed of them: the game's stand alone.
    constexpr int32_t LAST_IMAGE_ID = 100000;
    // With an error code, remove reports a failure instead of throwing, so ids that have no file
    // simply pass.
    std::error_code kError;
    for (int32_t iId = 0; iId <= LAST_IMAGE_ID; ++iId)
        if (const char16_t* pcPath = GetUIImagePath(iId))
            std::filesystem::remove(Data() / Utf8Path(pcPath), kError);
    std::filesystem::remove_all(Data() / "Interface/WindowTest", kError);
    m_kImageNames.clear();
    g_kFoundImages.clear();
    g_kMissingImages.clear();
    for (const auto& kPicture : *pkPictures)
        if (const char16_t* pcPath = GetUIImagePath(kPicture.first)) {
            Data().Write(GString(pcPath).ToUtf8(), kPicture.second);
            // The new picture has the same path as the old one, so a cached image under the full
            // path would hide it.
            KvUI_GFCManager::RemoveCachedImage(
                (GString::FromUtf8((Data().Path() + "/").c_str()).Units() + pcPath).c_str());
        }
}

void WindowTest::ImageFile(int32_t iImageId, const std::string& kTga)
{
    if (m_pkGamePictures)
        return;
    const char16_t* pcPath = GetUIImagePath(iImageId);
    ASSERT_NE(pcPath, nullptr) << iImageId;
    Data().Write(GString(pcPath).ToUtf8(), kTga);
}

// Takes effect only if given before the first request for that image: PlaceholderImage makes the
// file once and then reuses its name.
void WindowTest::PlaceholderSize(int32_t iImageId, int iWidth, int iHeight)
{
    m_kPlaceholderSizes[iImageId] = {iWidth, iHeight};
}

void WindowTest::BitmapFontImages()
{
    for (int32_t iFont = 0; iFont < GetFontUVInfoCount(); ++iFont) {
        // A font without an entry or an image path fails the test and ends the loop here, leaving
        // the later fonts unwritten.
        const FontUVInfo* pkFont = FindFontUVInfo(iFont);
        const char16_t* pcPath = pkFont ? GetUIImagePath(pkFont->iImageId) : nullptr;
        ASSERT_NE(pcPath, nullptr) << "bitmap font " << iFont;
        const std::string kPath = GString(pcPath).ToUtf8();
        // A texture file is read through the device, not as a picture: it keeps the host's placeholder.
        if (kPath.size() >= 4 && kPath.compare(kPath.size() - 4, 4, ".dds") == 0)
            continue;
        Data().Write(kPath, BitmapFontTga(pkFont->pkGlyphs, pkFont->iGlyphCount));
    }
}

// Safe to call repeatedly: only the first call after SetUp or StopUi does the work. The text files
// and the theme are put in place before StartUi because the UI reads its texts while starting.
void WindowTest::Start()
{
    if (m_bStarted)
        return;
    const std::string kClient = "BinaryData/Client/";
    Data().Write(kClient + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
    Data().Write(kClient + "CMessageData_GFC.bin", catalogue_test::MessageRecordFile(m_kGfcTexts));
    if (USE_CLIENT_THEME) {
        std::string kThemeErrors;
        EXPECT_TRUE(UseClientTheme(*host, kThemeErrors)) << kThemeErrors;
    }
    StartUi();
    // Images the test did not write become placeholders; the manager's own table answers the rest.
    KvUI_GFCManager::SetImageNameHook(&WindowTest::ImageName);
    m_bStarted = true;
}

// Ends the interface but keeps the test's tasks, logs and data folder, so a test can write other
// files and start again. The next Open or Frame does that start.
void WindowTest::StopUi()
{
    RvUI_InterfaceManager::Shutdown();
    g_kMissingImages.clear();
    m_kSeen.clear();
    // The UI's texts are written when it starts: the next start takes only the texts given after this.
    m_kGfcTexts.clear();
    m_bStarted = false;
}

// Names the file for an image id. A table path whose file exists is returned as it is; a table
// path without a file gets a placeholder. An id with no table path is first looked up in the icon
// tables, where a hit returns null to leave the naming to the manager, and otherwise it gets a
// placeholder too.
const char16_t* WindowTest::ImageName(int32_t iImageId)
{
    WindowTest* pkTest = g_pkCurrentWindowTest;
    const char16_t* pcPath = GetUIImagePath(iImageId);
    if (!pkTest)
        return pcPath;
    if (pcPath && g_kFoundImages.count(iImageId))
        return pcPath;
    // The disk is asked once per id: the answer goes into the found or the missing set. A missing
    // id falls through to the placeholder below on every later request.
    if (pcPath && !g_kMissingImages.count(iImageId)) {
        if (std::filesystem::exists(pkTest->Data() / Utf8Path(pcPath))) {
            g_kFoundImages.insert(iImageId);
            return pcPath;
        }
        g_kMissingImages.insert(iImageId);
    }
    if (!pcPath) {
        for (int i = 0; i < KvUI_GFCManager::ICON_TABLE_COUNT; ++i) {
            RvCIconDataTable* pkTable = KvUI_GFCManager::GetIconTable(i);
            if (pkTable && pkTable->FindIconText(iImageId))
                return nullptr; // an icon: the icon tables name its file
        }
    }
    return pkTest->PlaceholderImage(iImageId);
}

const char16_t* WindowTest::PlaceholderImage(int32_t iImageId)
{
    // Noted before the lookup of an existing placeholder, so the id is recorded even when its file
    // was made earlier.
    if (m_pkGamePictures)
        m_kLacking.insert(iImageId);
    auto kFound = m_kImageNames.find(iImageId);
    if (kFound != m_kImageNames.end())
        return kFound->second.c_str();
    const std::string kName = "Interface/WindowTest/placeholder_" + std::to_string(iImageId) + ".tga";
    auto kSize = m_kPlaceholderSizes.find(iImageId);
    // 48 by 24 is the size used for ids the test gave none for.
    const int iWidth = kSize != m_kPlaceholderSizes.end() ? kSize->second.first : 48;
    const int iHeight = kSize != m_kPlaceholderSizes.end() ? kSize->second.second : 24;
    Data().Write(kName, PlaceholderTga(iImageId, iWidth, iHeight));
    // The assignment yields the string stored in the map, so the pointer refers to that entry and
    // not to a temporary. It is good until the entry is changed or cleared, as UseGamePictures
    // does.
    return (m_kImageNames[iImageId] = GString::FromUtf8(kName.c_str()).Units()).c_str();
}

// ---- classes and windows

void WindowTest::RegisterWindowClass(const char* pcClassName, RvUI_InterfaceManager::WindowConstructor pfnConstruct)
{
    ASSERT_TRUE(RvUI_InterfaceManager::RegisterWindowClass(pcClassName, pfnConstruct)) << pcClassName;
    // Reached only when the registration succeeded, since the assertion returns on failure.
    // TearDown unregisters exactly the classes remembered here.
    m_kClasses.push_back(pcClassName);
}

void WindowTest::RegisterListedWindow(const char* pcClassName)
{
    const RvUI_WindowClassList::Entry* pkEntry = RvUI_WindowClassList::Find(pcClassName);
    ASSERT_NE(pkEntry, nullptr) << pcClassName << " is not in the windows library's list";
    // The list's entry supplies the constructor and the set-up function, so the window is
    // registered as the library describes it.
    ASSERT_TRUE(RvUI_InterfaceManager::RegisterWindowClass(pcClassName, pkEntry->pfnConstruct, pkEntry->pfnSetUp));
    m_kClasses.push_back(pcClassName);
}

// Starts the UI if needed and returns the handle, or 0 after recording a test failure, so callers
// that go on must check it.
int32_t WindowTest::Open(int32_t iWindowId, const void* pvArgument, int32_t iOwnerHandle, bool bSingleInstance)
{
    Start();
    WindowRestoreParam kParam;
    kParam.m_iOwnerHandle = iOwnerHandle;
    const int32_t iHandle = RvUI_InterfaceManager::OpenWindow(iWindowId, pvArgument, &kParam, bSingleInstance);
    if (!iHandle) {
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(iWindowId, nullptr);
        ADD_FAILURE() << "window id " << iWindowId << " (" << (pcClass ? pcClass : "no class")
                      << ") opened nothing; the error log ends: " << LastLogLine();
        return 0;
    }
    // One frame of zero length handles what opening posted and draws the window without moving the
    // time forward.
    Frame(0);
    return iHandle;
}

KvUI_WindowCtrl* WindowTest::WindowOf(int32_t iHandle) const
{
    return KvUI_GFCManager::GetWindowCtrl(iHandle);
}

bool WindowTest::Close(int32_t iWindowId)
{
    return RvUI_InterfaceManager::CloseWindow(iWindowId, nullptr);
}

// ---- controls by path

std::vector<GCtrl*> WindowTest::Match(GCtrl* pkFrom, const std::string& kPath) const
{
    std::vector<GCtrl*> kCurrent;
    if (!pkFrom)
        return kCurrent;
    kCurrent.push_back(pkFrom);
    // Each name narrows the set: "Panel/OK" first gathers every Panel below the start, then every
    // OK below any of those. The result may hold several controls; Pick decides whether that is
    // acceptable.
    for (const std::string& kName : SplitPath(kPath)) {
        std::vector<GCtrl*> kNext;
        for (GCtrl* pkControl : kCurrent)
            CollectNamed(pkControl, kName, kNext);
        kCurrent.swap(kNext);
        if (kCurrent.empty())
            break;
    }
    return kCurrent;
}

// Searches from the root by control name, then adds windows known by their class name, leaving out
// controls already found, so that one control reached both ways does not count as ambiguous.
std::vector<GCtrl*> WindowTest::MatchFromScreen(const std::string& kPath) const
{
    std::vector<GCtrl*> kFound = Match(host->Application().GetRootCtrl(), kPath);
    // A window also answers to its class's name without "RvUI_Window_" ("CharaSelect" for window 266).
    const std::vector<std::string> kNames = SplitPath(kPath);
    const std::string kClass = "RvUI_Window_" + kNames.front();
    // For "CharaSelect/OK" the first name has 11 characters, so the rest starts at 12 and is "OK".
    // Without a slash the rest is empty and the window itself is the match.
    const std::string kRest = kPath.size() > kNames.front().size() ? kPath.substr(kNames.front().size() + 1) : "";
    for (const auto& kEntry : KvUI_GFCManager::GetRegistry()) {
        const char* pcClass = RvUI_InterfaceManager::GetWindowClassName(
            RvUI_InterfaceManager::GetWindowIdOfHandle(kEntry.first), nullptr);
        // A window whose own name equals the first name is left to the search from the root above.
        if (!pcClass || kClass != pcClass || !kEntry.second || kEntry.second->GetName() == kNames.front())
            continue;
        const std::vector<GCtrl*> kBelow =
            kRest.empty() ? std::vector<GCtrl*>{kEntry.second} : Match(kEntry.second, kRest);
        for (GCtrl* pkControl : kBelow)
            if (std::find(kFound.begin(), kFound.end(), pkControl) == kFound.end())
                kFound.push_back(pkControl);
    }
    return kFound;
}

// The second search, for the first name alone, serves the failure message: it lets Pick dump just
// that window instead of the whole screen.
GCtrl* WindowTest::Find(const std::string& kPath)
{
    return Pick(MatchFromScreen(kPath), host->Application().GetRootCtrl(), kPath,
                MatchFromScreen(SplitPath(kPath).front()));
}

GCtrl* WindowTest::Find(GCtrl* pkFrom, const std::string& kPath)
{
    return Pick(Match(pkFrom, kPath), pkFrom, kPath, Match(pkFrom, SplitPath(kPath).front()));
}

// Only a single match counts. None or several record a test failure with a dump and give null, so
// an ambiguous path never silently picks a control.
GCtrl* WindowTest::Pick(const std::vector<GCtrl*>& kFound, const GCtrl* pkFrom, const std::string& kPath,
                        const std::vector<GCtrl*>& kWindow)
{
    if (kFound.size() == 1)
        return kFound.front();
    // The window's dump: the control of the path's first name when there is one, else where the search began.
    const GCtrl* pkDumped = kWindow.size() == 1 ? kWindow.front() : pkFrom;
    if (kFound.empty())
        ADD_FAILURE() << "no control at \"" << kPath << "\"\n" << host->Dump(pkDumped);
    else
        ADD_FAILURE() << "\"" << kPath << "\" matches " << kFound.size() << " controls\n" << host->Dump(pkDumped);
    return nullptr;
}

GPoint WindowTest::Middle(const GCtrl* pkControl)
{
    const GPoint kOrigin = pkControl->GetScreenOrigin();
    return {kOrigin.x + pkControl->GetWidth() / 2, kOrigin.y + pkControl->GetHeight() / 2};
}

// An empty result has two causes: a path that Find could not resolve, which has already failed the
// test, or a control without text, which has not.
std::string WindowTest::TextOf(const std::string& kPath)
{
    GCtrl* pkControl = Find(kPath);
    GString kText;
    return pkControl && pkControl->GetDumpText(kText) ? kText.ToUtf8() : std::string();
}

// ---- input

GCtrl* WindowTest::Target(const std::string& kPath)
{
    // A missing control fails the test inside Find, but a hidden one just gives null. The input
    // methods then return false and send no click or key, so a test can check that something
    // cannot be used.
    GCtrl* pkControl = Find(kPath);
    return pkControl && pkControl->IsVisibleOnScreen() ? pkControl : nullptr;
}

void WindowTest::NewGesture()
{
    // Moves the host's clock past the double-click time, so the next press is not joined with an
    // earlier click into a double click.
    host->AdvanceMilliseconds(GetDoubleClickTime() + 1);
}

bool WindowTest::PointAt(const std::string& kPath, GPoint& kAt)
{
    GCtrl* pkControl = Target(kPath);
    if (!pkControl)
        return false;
    // Set only on success. The pointer really moves there, so the control sees it arrive before
    // any button action that follows.
    kAt = Middle(pkControl);
    host->Move(kAt.x, kAt.y);
    return true;
}

bool WindowTest::Click(const std::string& kPath, int iButton)
{
    GPoint kAt;
    NewGesture();
    const bool bShown = PointAt(kPath, kAt);
    if (bShown)
        host->Click(kAt.x, kAt.y, iButton);
    return bShown;
}

bool WindowTest::Click(GCtrl* pkControl, int iButton)
{
    NewGesture();
    if (!pkControl || !pkControl->IsVisibleOnScreen())
        return false;
    const GPoint kAt = Middle(pkControl);
    host->Move(kAt.x, kAt.y);
    host->Click(kAt.x, kAt.y, iButton);
    return true;
}

bool WindowTest::DoubleClick(const std::string& kPath, int iButton)
{
    GPoint kAt;
    NewGesture();
    const bool bShown = PointAt(kPath, kAt);
    if (bShown)
        host->DoubleClick(kAt.x, kAt.y, iButton);
    return bShown;
}

bool WindowTest::Press(const std::string& kPath, int iButton)
{
    GPoint kAt;
    NewGesture();
    const bool bShown = PointAt(kPath, kAt);
    if (bShown)
        host->Press(kAt.x, kAt.y, iButton);
    return bShown;
}

// Starts no new gesture, because it finishes an earlier Press. Naming a different control than
// Press did moves the pointer there with the button still down.
bool WindowTest::Release(const std::string& kPath, int iButton)
{
    GPoint kAt;
    const bool bShown = PointAt(kPath, kAt);
    if (bShown)
        host->Release(kAt.x, kAt.y, iButton);
    return bShown;
}

bool WindowTest::Hover(const std::string& kPath)
{
    GPoint kAt;
    return PointAt(kPath, kAt);
}

bool WindowTest::Drag(const std::string& kPath, int iDx, int iDy)
{
    NewGesture();
    GCtrl* pkControl = Target(kPath);
    if (!pkControl)
        return false;
    const GPoint kFrom = Middle(pkControl);
    host->Move(kFrom.x, kFrom.y);
    host->Press(kFrom.x, kFrom.y);
    // The move is split into steps so the control sees motion while the button is down.
    // Multiplying before dividing makes the last step exact: an iDx of 10 gives 2, 5, 7 and 10.
    for (int i = 1; i <= 4; ++i)
        host->Move(kFrom.x + iDx * i / 4, kFrom.y + iDy * i / 4);
    host->Release(kFrom.x + iDx, kFrom.y + iDy);
    return true;
}

bool WindowTest::DragTo(const std::string& kFrom, const std::string& kTo)
{
    NewGesture();
    GCtrl* pkFrom = Target(kFrom);
    // The goal is looked up only when the start is usable, and both middles are fixed before the
    // press, so a layout change during the drag does not shift the end point.
    GCtrl* pkTo = pkFrom ? Target(kTo) : nullptr;
    if (!pkTo)
        return false;
    const GPoint kStart = Middle(pkFrom);
    const GPoint kEnd = Middle(pkTo);
    host->Move(kStart.x, kStart.y);
    host->Press(kStart.x, kStart.y);
    for (int i = 1; i <= 4; ++i)
        host->Move(kStart.x + (kEnd.x - kStart.x) * i / 4, kStart.y + (kEnd.y - kStart.y) * i / 4);
    host->Release(kEnd.x, kEnd.y);
    return true;
}

bool WindowTest::Wheel(const std::string& kPath, int iNotches)
{
    GPoint kAt;
    const bool bShown = PointAt(kPath, kAt);
    if (bShown)
        host->Wheel(kAt.x, kAt.y, iNotches);
    return bShown;
}

bool WindowTest::Focus(GCtrl* pkControl)
{
    // A control that already has the focus gets no further click, so successive Key, Type or
    // Compose calls do not disturb it, for instance by moving a caret.
    if (pkControl->HasFocus())
        return true;
    NewGesture();
    const GPoint kAt = Middle(pkControl);
    host->Move(kAt.x, kAt.y);
    host->Click(kAt.x, kAt.y);
    // Clicking is tried first, as a user would; setting the focus directly is the fallback for
    // controls that do not take it from a click.
    if (!pkControl->HasFocus())
        pkControl->SetFocus(5);
    return pkControl->HasFocus();
}

bool WindowTest::Key(const std::string& kPath, uint32_t uiKeysym)
{
    GCtrl* pkControl = Target(kPath);
    if (!pkControl || !Focus(pkControl))
        return false;
    host->Key(uiKeysym, true);
    host->Key(uiKeysym, false);
    return true;
}

bool WindowTest::Type(const std::string& kPath, const std::u16string& kText)
{
    GCtrl* pkControl = Target(kPath);
    if (!pkControl || !Focus(pkControl))
        return false;
    // Sends one UTF-16 unit at a time, so a character outside the basic plane arrives as two
    // calls.
    for (char16_t c : kText)
        host->Char(c);
    return true;
}

bool WindowTest::Compose(const std::string& kPath, const std::u16string& kText)
{
    GCtrl* pkControl = Target(kPath);
    if (!pkControl || !Focus(pkControl))
        return false;
    // Each unit is sent as unfinished composition, and the closing call with 0 and true ends it.
    for (char16_t c : kText)
        host->Compose(c, false);
    host->Compose(0, true);
    return true;
}

// ---- frames and records

void WindowTest::Collect()
{
    // Reads the queue without emptying it. m_kSeen remembers which events were recorded, so
    // calling this repeatedly between two ticks records each event once.
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
        if (kEntry.second && m_kSeen.insert(kEntry.second).second)
            m_kEvents.push_back(UiEventRecord::Of(*kEntry.second));
    }
}

// Events are recorded before the tick, since the tick empties the queue, and once more after it
// for those the tasks post. Update and Tick take the accumulated time, while the host takes only
// this frame's length.
void WindowTest::Frame(double dSeconds)
{
    Start();
    Collect();
    m_fTaskTime += static_cast<float>(dSeconds);
    RvUI_InterfaceManager::Update(m_fTaskTime);
    // The interface-event task turns the queue into task messages and empties it.
    m_pkTasks->Tick(m_fTaskTime);
    // The remembered events belong to the queue just emptied. Kept, they could make a new event at
    // a reused address look already recorded.
    m_kSeen.clear();
    Collect(); // what the tasks posted for the windows
    host->Frame(dSeconds);
}

// Runs at least one frame and stops after the first that leaves neither events nor messages
// waiting. A window that posts something every frame never settles and fails the test at the
// limit.
void WindowTest::Settle()
{
    for (int i = 0; i < MAX_SETTLE_FRAMES; ++i) {
        Frame();
        if (KvUI_GFCManager::GetEventQueue().empty() && m_pkTasks->GetQueuedMessageCount() == 0)
            return;
    }
    ADD_FAILURE() << "UI events or task messages still wait after " << MAX_SETTLE_FRAMES << " frames";
}

// The reference shows the live log: later frames add to it and TakeEvents empties it.
const std::vector<UiEventRecord>& WindowTest::Events()
{
    Collect();
    return m_kEvents;
}

// Leaves m_kSeen alone, so events still waiting in the queue are not handed out a second time by
// the next call.
std::vector<UiEventRecord> WindowTest::TakeEvents()
{
    Collect();
    std::vector<UiEventRecord> kEvents;
    kEvents.swap(m_kEvents);
    return kEvents;
}

std::vector<TaskMessageRecord> WindowTest::TakeMessages()
{
    std::vector<TaskMessageRecord> kMessages;
    kMessages.swap(m_kMessages);
    return kMessages;
}

// Copies and leaves the log as it is, unlike TakeMessages. A type of 0 selects the messages posted
// to every task.
std::vector<TaskMessageRecord> WindowTest::MessagesTo(int32_t iTypeId) const
{
    std::vector<TaskMessageRecord> kOut;
    for (const TaskMessageRecord& kMessage : m_kMessages)
        if (kMessage.iTargetType == iTypeId)
            kOut.push_back(kMessage);
    return kOut;
}

std::vector<RequestRecord> WindowTest::TakeRequests()
{
    std::vector<RequestRecord> kRequests;
    kRequests.swap(m_kRequests);
    return kRequests;
}

RvTask* WindowTest::OpenTask(int32_t iTypeId, const RvTaskMessage* pkRequest, int32_t iRunOrder)
{
    RvTask* pkTask = RvTaskFactory::Create(iTypeId, pkRequest);
    if (!pkTask) {
        ADD_FAILURE() << "the task factory made no task of type " << iTypeId;
        return nullptr;
    }
    return AddTask(pkTask, iRunOrder);
}

// ---- screens

std::string WindowTest::ScreensFolder()
{
    const char* pcFolder = getenv("TALVERI_SCREENS_DIR");
    // A variable that is set but empty counts as not set.
    return pcFolder && *pcFolder ? pcFolder : TALVERI_SCREENS_DEFAULT_DIR;
}

// Draws the host's recorded operations again, with the placeholder outlines added, into a bitmap
// of the test's own, so the host's screen stays untouched. The bitmap is reused while the size
// stays the same and belongs to the test: callers must not release it, and the next call
// overwrites it.
GBitmap* WindowTest::ShownScreen()
{
    GBitmap* pkScreen = host->Screen();
    if (!pkScreen)
        return nullptr;
    if (!m_pkShownScreen || m_pkShownScreen->GetWidth() != pkScreen->GetWidth() ||
        m_pkShownScreen->GetHeight() != pkScreen->GetHeight()) {
        if (m_pkShownScreen)
            m_pkShownScreen->Release();
        m_pkShownScreen = GBitmap::Create(pkScreen->GetWidth(), pkScreen->GetHeight());
    }
    if (!m_pkShownScreen)
        return nullptr;
    std::vector<GBitmap*> kDigits;
    GRasterise(WithPlaceholderOutlines(host->Display().GetDrawContext().Operations(), kDigits), *m_pkShownScreen);
    // Released only after rasterising, because the operations just drawn use these bitmaps.
    for (GBitmap* pkDigits : kDigits)
        pkDigits->Release();
    return m_pkShownScreen;
}

std::string WindowTest::SaveScreen(const std::string& kName)
{
    // The host's frame, not the test's: it redraws without ticking tasks or recording events, so
    // saving a picture does not change what the test sees.
    host->Frame(0);
    GBitmap* pkScreen = ShownScreen();
    if (!pkScreen)
        return "";
    std::error_code kError;
    // An error here is not reported by itself; writing the picture then fails and the method
    // returns an empty path.
    std::filesystem::create_directories(ScreensFolder(), kError);
    const std::string kPath = ScreensFolder() + "/" + kName + ".png";
    return plat::testing::WritePng(kPath.c_str(), pkScreen->GetWidth(), pkScreen->GetHeight(), pkScreen->GetPixels())
               ? kPath
               : "";
}

// Unlike SaveScreen it draws no new frame, so a failed test leaves the screen as last drawn.
// Without a picture there is no dump either, and both paths are empty.
std::pair<std::string, std::string> WindowTest::LeaveScreenAndDump(const std::string& kName)
{
    GBitmap* pkScreen = ShownScreen();
    const char* pcFolder = getenv("TALVERI_GFC_PNG_DIR");
    const std::string kFolder = pcFolder && *pcFolder ? pcFolder : TALVERI_GFC_DEFAULT_PNG_DIR;
    std::error_code kError;
    std::filesystem::create_directories(kFolder, kError);
    const std::string kPng = kFolder + "/" + kName + ".png";
    if (!pkScreen ||
        !plat::testing::WritePng(kPng.c_str(), pkScreen->GetWidth(), pkScreen->GetHeight(), pkScreen->GetPixels()))
        return {"", ""};
    // Swaps the four characters of ".png" for ".txt", so both files sit side by side under the
    // same name.
    const std::string kDump = kPng.substr(0, kPng.size() - 4) + ".txt";
    std::ofstream kFile(kDump, std::ios::binary);
    kFile << host->Dump();
    return {kPng, kFile ? kDump : ""};
}

} // namespace window_test
