// The saved window layout: writing, reading on another screen size, states and stacking, and the bounded
// reader's answers to damaged files.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace ui_test {
namespace {

// The result is later copied out byte for byte by LayoutBytes, so each field that is not a
// parameter needs a definite value here. The default depth of -1 is also what a save writes for a
// window whose stacking is not kept.
WindowPlacementRecord Record(int32_t iId, int x, int y, float fCx, float fCy, int w, int h, int32_t iState = 0,
                             int32_t iDepth = -1)
{
    WindowPlacementRecord kRecord;
    // Clears the whole record first, so bytes that no assignment below reaches go into the file as
    // zeros, not as stack leftovers.
    memset(&kRecord, 0, sizeof(kRecord));
    kRecord.m_iWindowId = iId;
    kRecord.m_iX = x;
    kRecord.m_iY = y;
    kRecord.m_fCenterX = fCx;
    kRecord.m_fCenterY = fCy;
    kRecord.m_iIconX = -1;
    kRecord.m_iIconY = -1;
    kRecord.m_iWidth = w;
    kRecord.m_iHeight = h;
    kRecord.m_iState = iState;
    kRecord.m_iStackingDepth = iDepth;
    return kRecord;
}

// Builds a file image by hand: an 8-byte header, the records, then an optional 8-byte trailer.
// iCount is written as given and never compared with kRecords, which lets a test make a header
// that lies: a count of 2 with one record and no trailer gives 64 bytes where the header promises
// 120.
std::string LayoutBytes(int32_t iCount, const std::vector<WindowPlacementRecord>& kRecords, bool bTrailer,
                        int32_t iLayoutType = 0)
{
    std::string kBytes(8, '\0');
    // The count sits at offset 4; the first header word stays zero.
    memcpy(&kBytes[4], &iCount, 4);
    for (const WindowPlacementRecord& kRecord : kRecords)
        kBytes.append(reinterpret_cast<const char*>(&kRecord), sizeof(kRecord));
    if (bTrailer) {
        std::string kTrailer(8, '\0');
        // Same shape as the header: the first word stays zero and the layout type follows at
        // offset 4.
        memcpy(&kTrailer[4], &iLayoutType, 4);
        kBytes += kTrailer;
    }
    return kBytes;
}

// The block that keeps the shortcut bar's page after the trailer: a tag word and the page.
std::string PageBlock(uint32_t uiTag, int32_t iPage)
{
    // The tag takes bytes 0 to 3 and the page bytes 4 to 7, so cutting the block to 7 bytes leaves
    // the tag whole and the page incomplete.
    std::string kBlock(8, '\0');
    memcpy(&kBlock[0], &uiTag, 4);
    memcpy(&kBlock[4], &iPage, 4);
    return kBlock;
}

class RvUI_WindowLayoutTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterClass<20>("RvUI_Window_BICharacterStatusOfParty"); // 3
        RegisterClass<21>("RvUI_Window_MainMenu");                  // 8, state saved
        RegisterClass<22>("RvUI_Window_Radar");                     // 9, state saved
        RegisterClass<23>("RvUI_Window_SpeechBalloon");             // 200, never saved
        RegisterClass<24>("RvUI_Window_YesNo");                     // 451, never saved
        RegisterClass<25, 1>("RvUI_Window_Map");                    // 269, resizable
        // SaveWindowInfo fails when this folder is missing, so it must exist before a test saves
        // or writes a layout.
        std::filesystem::create_directories(Data().Path() + "/Interface");
        StartUi();
    }
    std::string FileBytes() const { return Data().Read("Interface/IFSaveData.bin"); }
    void WriteFile(const std::string& kBytes) const { Data().Write("Interface/IFSaveData.bin", kBytes); }
    TestWindow* Create(int32_t iId) { return Window(RvUI_InterfaceManager::CreateWindow(iId, nullptr, nullptr, true)); }
    // GRect's right and bottom are inclusive, hence the minus one: a width of 1024 ends at 1023.
    void SetScreen(int iWidth, int iHeight) { host->Application().SetMainFormRect(GRect{0, 0, iWidth - 1, iHeight - 1}); }
    // Depth 0 is the top of the layer and larger values lie further down. The result stays -1 if
    // FindZLayer writes no depth.
    static int32_t DepthOf(GCtrl* pkControl)
    {
        int32_t iDepth = -1;
        KvUI_GFCManager::FindZLayer(pkControl, nullptr, &iDepth);
        return iDepth;
    }
};

// Positions are kept as the offset of the window's centre from the screen's centre, in units of
// half the screen. For the party window (300 + 100 - 400) / 400 = 0, so on 1024 x 768 its centre
// goes to (512, 384) and its corner to (412, 334).
TEST_F(RvUI_WindowLayoutTest, ACentredWindowStaysCentredOnALargerScreen)
{
    TestWindow* pkParty = Create(3);
    TestWindow* pkMap = Create(269);
    Create(200);
    Create(451);
    pkParty->MoveTo(300, 250); // 200 x 100 centred on 800 x 600
    pkMap->SetPlacement(0x4, 0, 10, 200, 120);
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());

    WindowLayoutFile kFile;
    const std::string kBytes = FileBytes();
    ASSERT_TRUE(RvUI_InterfaceManager::ParseWindowLayout(reinterpret_cast<const uint8_t*>(kBytes.data()),
                                                          kBytes.size(), kFile));
    // An ASSERT, because both records are indexed below.
    ASSERT_EQ(kFile.kRecords.size(), 2u); // 200 and 451 are never written
    EXPECT_EQ(kBytes.size(), 8u + 2 * 56 + 8 + 8); // the trailer, then the shortcut page block
    EXPECT_EQ(kFile.kRecords[0].m_iWindowId, 3);
    EXPECT_FLOAT_EQ(kFile.kRecords[0].m_fCenterX, 0.0f);
    EXPECT_FLOAT_EQ(kFile.kRecords[0].m_fCenterY, 0.0f);
    EXPECT_EQ(kFile.kRecords[0].m_iState, 0);          // not a state-saved id
    EXPECT_EQ(kFile.kRecords[0].m_iStackingDepth, -1);
    EXPECT_FLOAT_EQ(kFile.kRecords[1].m_fCenterX, -0.75f); // (0 + 100 - 400) / 400

    SetScreen(1024, 768);
    // Moves and shrinks the map after the save, so the checks below can pass only if the load puts
    // the saved values back.
    pkMap->SetPlacement(0x4, 0, 0, 50, 50);
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(pkParty->GetRect().left, 412);
    EXPECT_EQ(pkParty->GetRect().top, 334);
    EXPECT_EQ(pkMap->GetWidth(), 200); // resizable: the saved size
    // The saved centre is -0.75 of a half screen, thus 0.25 x 512 = 128 from the left edge; half
    // the restored width of 200 is then taken off.
    EXPECT_EQ(pkMap->GetRect().left, 28); // trunc(0.25 x 512) - 100
    EXPECT_TRUE(RvUI_InterfaceManager::GetUseSavedFlag());
    // The records stay for windows created later; a live window's own record is written first next time.
    EXPECT_EQ(RvUI_InterfaceManager::GetSavedPlacements().size(), 2u);
}

TEST_F(RvUI_WindowLayoutTest, StatesAndStackingOfStateSavedWindowsAreRestored)
{
    TestWindow* pkMenu = Create(8);
    TestWindow* pkRadar = Create(9);
    TestWindow* pkParty = Create(3);
    // Each raise puts its window on top, so the last one raised ends at depth 0.
    pkRadar->RaiseInLayer();
    pkMenu->RaiseInLayer(); // menu on top, then radar, then party
    EXPECT_EQ(DepthOf(pkMenu), 0);
    pkParty->Close(nullptr);
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());

    // From here all three windows are made to differ from the saved layout. The party window was
    // closed when saved and is open now, so it would close again if the load applied a state to an
    // id whose state is not kept.
    pkRadar->RaiseInLayer(); // the order changes after saving
    pkParty->OnRestore(nullptr, nullptr);
    pkMenu->Close(nullptr);
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(pkMenu->GetState(), KvUI_WindowCtrl::STATE_NORMAL); // state 1 restored
    EXPECT_LT(DepthOf(pkMenu), DepthOf(pkRadar));                  // the saved order again
    EXPECT_EQ(pkParty->GetState(), KvUI_WindowCtrl::STATE_NORMAL); // its state is not saved

    // A closed state-saved window is written with state 4 and depth -1.
    pkRadar->Close(nullptr);
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    const std::string kBytes = FileBytes();
    WindowLayoutFile kFile;
    ASSERT_TRUE(RvUI_InterfaceManager::ParseWindowLayout(reinterpret_cast<const uint8_t*>(kBytes.data()),
                                                          kBytes.size(), kFile));
    bool bFound = false;
    for (const WindowPlacementRecord& kRecord : kFile.kRecords) {
        // Only the first record of id 9 is checked: records kept from the earlier load may be
        // written too, and the live window's own comes before them.
        if (kRecord.m_iWindowId == 9 && !bFound) {
            bFound = true;
            EXPECT_EQ(kRecord.m_iState, 4);
            EXPECT_EQ(kRecord.m_iStackingDepth, -1);
        }
    }
    // Without this the test would pass when no record of id 9 was written at all.
    EXPECT_TRUE(bFound);
}

// A window created after the load takes the record's pixel position, not its centre. The centre
// (0, 0) would put a 200 x 100 window at (300, 250) on the 800 x 600 screen, while (50, 60) is
// expected.
TEST_F(RvUI_WindowLayoutTest, ASavedPlacementIsUsedOnceByTheFirstNewWindow)
{
    WriteFile(LayoutBytes(2, {Record(3, 50, 60, 0, 0, 200, 100), Record(3, 70, 80, 0, 0, 200, 100)}, true));
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    // Both records carry id 3; the first is kept and the second dropped.
    ASSERT_EQ(RvUI_InterfaceManager::GetSavedPlacements().size(), 1u); // the first of two records
    TestWindow* pkParty = Create(3);
    EXPECT_EQ(pkParty->GetRect().left, 50);
    EXPECT_EQ(pkParty->GetRect().top, 60);
    // Creating the window consumed the placement, which is why the second creation below finds
    // none.
    EXPECT_TRUE(RvUI_InterfaceManager::GetSavedPlacements().empty());
    // Destroyed and created again: the default place.
    const int32_t iHandle = pkParty->GetHandle();
    // The handle was read beforehand because pkParty must not be used once its control is
    // unregistered.
    RvUI_InterfaceManager::RemoveWindowHandle(iHandle);
    KvUI_GFCManager::UnregisterControl(iHandle);
    TestWindow* pkAgain = Create(3);
    EXPECT_EQ(pkAgain->GetRect().left, 3);
    EXPECT_EQ(pkAgain->GetRect().top, 70);
}

TEST_F(RvUI_WindowLayoutTest, TheReaderIsBoundedAndAppliesOnlyWhatIsSound)
{
    TestWindow* pkParty = Create(3);
    TestWindow* pkMap = Create(269);
    // NaN compares false with every bound, so a range clamp alone would let it through; the reader
    // has to test for it separately.
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* pcWhat;
        std::string kBytes;
        // False only for input shorter than the 8-byte header. Damage after the header still
        // counts as read, with whatever was whole.
        bool bRead;
        // The number of whole records present, not the count claimed: a header of 1000000 followed
        // by 56 bytes gives 1, and a negative count gives 0. Ids are not filtered at this stage,
        // so -7 and 99999 are both returned.
        size_t uiRecords;
        int32_t iLayoutType;
        // Defaults to 0, the page expected whenever no whole block with the right tag follows a
        // trailer.
        int32_t iPage = 0;
    } akCases[] = {
        {"short header", std::string(7, '\0'), false, 0, 0},
        {"count 0 without trailer", LayoutBytes(0, {}, false), true, 0, 0},
        {"count 0 with trailer", LayoutBytes(0, {}, true, 2), true, 0, 2},
        {"negative count", LayoutBytes(-3, {Record(3, 1, 1, 0, 0, 10, 10)}, true), true, 0, 0},
        {"count larger than the file", LayoutBytes(1000000, {Record(3, 1, 1, 0, 0, 10, 10)}, false), true, 1, 0},
        {"half a record", LayoutBytes(2, {Record(3, 1, 1, 0, 0, 10, 10)}, false) + std::string(20, 'x'), true, 1, 0},
        {"trailer cut short", LayoutBytes(0, {}, false) + std::string(6, '\x01'), true, 0, 0},
        {"ids outside the range", LayoutBytes(2, {Record(-7, 1, 1, 0, 0, 10, 10), Record(99999, 1, 1, 0, 0, 10, 10)}, true),
         true, 2, 0},
        // The shortcut page block after the trailer: read only when whole and of its tag.
        {"page block", LayoutBytes(0, {}, true, 2) + PageBlock(RvUI_InterfaceManager::PAGE_TAG, 7), true, 0, 2, 7},
        {"page block of another tag", LayoutBytes(0, {}, true, 2) + PageBlock(0x12345678u, 7), true, 0, 2, 0},
        {"page block cut short", LayoutBytes(0, {}, true, 2) + PageBlock(RvUI_InterfaceManager::PAGE_TAG, 7).substr(0, 7),
         true, 0, 2, 0},
        {"page block without trailer", LayoutBytes(1, {}, false) + PageBlock(RvUI_InterfaceManager::PAGE_TAG, 7), true, 0,
         0, 0},
    };
    for (const Case& kCase : akCases) {
        // A fresh result for each case, so values from the previous one cannot hide a field the
        // reader left unset.
        WindowLayoutFile kFile;
        EXPECT_EQ(RvUI_InterfaceManager::ParseWindowLayout(reinterpret_cast<const uint8_t*>(kCase.kBytes.data()),
                                                            kCase.kBytes.size(), kFile),
                  kCase.bRead)
            << kCase.pcWhat;
        // Also checked when the read fails: a short header must leave no records and zeros in the
        // other fields.
        EXPECT_EQ(kFile.kRecords.size(), kCase.uiRecords) << kCase.pcWhat;
        EXPECT_EQ(kFile.iShortcutLayoutType, kCase.iLayoutType) << kCase.pcWhat;
        EXPECT_EQ(kFile.iShortcutPage, kCase.iPage) << kCase.pcWhat;
    }

    // An unreadable file changes nothing; a missing one neither.
    WriteFile(LayoutBytes(1, {Record(3, 1, 1, 0, 0, 10, 10)}, true));
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    // Five bytes are less than a header, so the load fails and the placement kept from the load
    // before must survive.
    WriteFile(std::string(5, '\0'));
    EXPECT_FALSE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(RvUI_InterfaceManager::GetSavedPlacements().size(), 1u);

    // Not-finite centres leave the position alone, huge ones are clamped, sizes below 1 are not applied.
    pkParty->MoveTo(33, 44);
    // A known size, so that applying the record's width of 0 or height of -4 would show.
    pkMap->SetPlacement(0x4, 5, 5, 120, 60);
    WriteFile(LayoutBytes(2, {Record(3, 0, 0, fNaN, fInf, 200, 100), Record(269, 0, 0, 1e30f, -1e30f, 0, -4)}, true));
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(pkParty->GetRect().left, 33);
    EXPECT_EQ(pkParty->GetRect().top, 44);
    EXPECT_EQ(pkMap->GetWidth(), 120);
    EXPECT_EQ(pkMap->GetHeight(), 60);
}

TEST_F(RvUI_WindowLayoutTest, AFailedSaveKeepsThePreviousFile)
{
    Create(3);
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    const std::string kBefore = FileBytes();
    // A further window changes what a save would write. That gives the comparisons meaning: equal
    // bytes prove the old file was kept, different ones that the later save replaced it.
    Create(8);
    // The temporary file cannot be made where a folder of its name stands.
    std::filesystem::create_directories(Data().Path() + "/Interface/IFSaveData.bin.tmp");
    EXPECT_FALSE(RvUI_InterfaceManager::SaveWindowInfo());
    EXPECT_EQ(FileBytes(), kBefore);
    std::filesystem::remove_all(Data().Path() + "/Interface/IFSaveData.bin.tmp");
    EXPECT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    EXPECT_NE(FileBytes(), kBefore);
    // Without the folder nothing can be written.
    std::filesystem::remove_all(Data().Path() + "/Interface");
    EXPECT_FALSE(RvUI_InterfaceManager::SaveWindowInfo());
}

TEST_F(RvUI_WindowLayoutTest, TheShortcutLayoutTypeGoesThroughTheShortcutWindow)
{
    RegisterClass<26>("RvUI_Window_NewShortcut");
    // Static, so the lambdas below can reach it without a capture. It stands for the shortcut
    // window's own setting; s_iPage does the same for the page.
    static int32_t s_iLayoutType = 5;
    RvUI_WindowOperations kOperations;
    kOperations.pfnGetLayoutType = [](GCtrl*) { return s_iLayoutType; };
    kOperations.pfnSetLayoutType = [](GCtrl*, int32_t iType) { s_iLayoutType = iType; };
    static int32_t s_iPage = 6;
    kOperations.pfnGetPage = [](GCtrl*) { return s_iPage; };
    kOperations.pfnSetPage = [](GCtrl*, int32_t iPage) { s_iPage = iPage; };
    RegisterOperations(345, kOperations);
    // Type 3 and page 4 differ from the window's 5 and 6, so each later check tells whose value
    // was used.
    WriteFile(LayoutBytes(0, {}, true, 3) + PageBlock(RvUI_InterfaceManager::PAGE_TAG, 4));
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    // With no shortcut window alive, the manager itself holds the loaded values.
    EXPECT_EQ(RvUI_InterfaceManager::GetShortcutLayoutType(), 3);
    EXPECT_EQ(RvUI_InterfaceManager::GetShortcutPage(), 4);
    EXPECT_EQ(s_iLayoutType, 5); // no shortcut window yet
    EXPECT_EQ(s_iPage, 6);
    // Creating the bar does not push the held 3 and 4 into it: the save asks the live window and
    // writes 5 and 6.
    Create(345);
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    // The records (one: the bar's), the trailer with the type, then the page block.
    const std::string kBytes = FileBytes();
    // An ASSERT, because the copy below reads 16 bytes from offset 64 and needs the full 80.
    ASSERT_EQ(kBytes.size(), 8u + 56u + 8u + 8u);
    int32_t aiTail[4] = {};
    memcpy(aiTail, kBytes.data() + 8 + 56, 16);
    EXPECT_EQ(static_cast<uint32_t>(aiTail[0]), RvUI_InterfaceManager::TRAILER_TAG);
    EXPECT_EQ(aiTail[1], 5);
    EXPECT_EQ(static_cast<uint32_t>(aiTail[2]), RvUI_InterfaceManager::PAGE_TAG);
    EXPECT_EQ(aiTail[3], 6);
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(s_iLayoutType, 5);
    EXPECT_EQ(s_iPage, 6);
    // A file of the type alone gives page 0.
    WriteFile(LayoutBytes(0, {}, true, 1));
    // The bar is alive now, so the load reaches it through the setters. The page setter is called
    // even though the file has no page block, which turns 6 into 0.
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(s_iLayoutType, 1);
    EXPECT_EQ(s_iPage, 0);
}

} // namespace
} // namespace ui_test
