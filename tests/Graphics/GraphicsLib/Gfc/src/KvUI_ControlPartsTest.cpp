// The small parts windows are built from: the plain container, the tab strip and tab pages, the selectable
// part and the cursor manager.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabContentsCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TabCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_CursorManager.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

namespace ui_test {
namespace {

// Exercises small UI parts against a UI that is started anew for each test, with sound on and the
// list of played sounds empty. Controls are built with new or Clone, except the cursor manager,
// which comes from the window factory and is looked up by its handle. Ownership runs through the
// tests: a new control comes with one reference, a parent adds its own, and a test releases what
// it made unless a handle does so. Played sounds are compared only after an Update call, so a test
// selects first, updates next and looks at the list last.
class KvUI_ControlPartsTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        KvUI_GFCManager::SetSoundPlayer(&RecordSound);
        // The sound settings are static state of the manager and would carry over from one test to
        // the next. The pending sound and the list are reset last, so that nothing from the start
        // counts as a sound of the test.
        KvUI_GFCManager::SetPendingSound(-1);
        Played().clear();
    }
};

TEST_F(KvUI_ControlPartsTest, APlainContainerTakesItsFixedSizeInALayout)
{
    // Along each box's axis the control takes its own length (the kit's boxes fill across).
    for (int iDirection : {0, 1}) {
        GCtrl* pkHost = new GCtrl(0x1100, GRect{0, 0, 99, 99}, 0, 0, 0);
        GBoxLayout* pkBox = new GBoxLayout(iDirection, 0);
        KvUI_Ctrl* pkControl = new KvUI_Ctrl(1, 30);
        // The control goes into the box, which measures it, and also into the host as a child.
        // LayoutChildren then applies the box that SetLayout has tied to the host.
        pkBox->AddControl(pkControl);
        pkHost->AddChild(pkControl);
        pkHost->SetLayout(pkBox);
        pkHost->LayoutChildren();
        // Direction 0 runs along the width, so the 1 of (1, 30) must come out; direction 1 runs
        // along the height and gives the 30.
        if (iDirection == 0) {
            EXPECT_EQ(pkControl->GetWidth(), 1);
        } else {
            EXPECT_EQ(pkControl->GetHeight(), 30);
        }
        pkControl->Release();
        pkBox->Release();
        pkHost->Release();
    }
    KvUI_Ctrl kTemplate(1, 30);
    KvUI_Ctrl* pkCopy = static_cast<KvUI_Ctrl*>(kTemplate.Clone());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->m_iHeight, 30);
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_Ctrl>(pkCopy));
    // The selectable part holds a pointer back to its control. A plain member copy would leave it
    // naming the template, so the copy must have set it to itself.
    EXPECT_EQ(KvUI_Base::Of(pkCopy)->Selectable().GetOwner(), pkCopy);
    pkCopy->Release();
}

TEST_F(KvUI_ControlPartsTest, AHeldControlEndsWithItsScopeAndLivesOnInItsParent)
{
    const long lBefore = GLiveObjectCount();
    KvUI_Ctrl* pkChild = nullptr;
    {
        KvUI_Held<GCtrl> pkHost = new GCtrl(0x1100, GRect{0, 0, 99, 99}, 0, 0, 0);
        {
            KvUI_Held<KvUI_Ctrl> pkMade = new KvUI_Ctrl(1, 30);
            // This raw pointer holds no reference. It may still be used after the inner scope only
            // because the host has its own reference by then.
            pkChild = pkMade;
            EXPECT_EQ(pkChild->GetRefCount(), 1) << "the handle takes over the reference the control came with";
            pkHost->AddChild(pkMade);
            EXPECT_EQ(pkChild->GetRefCount(), 2);
            // Assigning another made control ends the first's reference and takes over the second's.
            KvUI_Held<KvUI_Ctrl> pkOther = new KvUI_Ctrl(2, 2);
            // The three objects above the starting count are the host, the first control and the
            // new (3, 3) one; the (2, 2) control has gone. Setting the handle to null then ends
            // the third, which leaves the two counted after the scope.
            pkOther = new KvUI_Ctrl(3, 3);
            EXPECT_EQ(GLiveObjectCount(), lBefore + 3) << "the replaced control, held by no one, is gone";
            pkOther = nullptr;
        }
        EXPECT_EQ(pkChild->GetRefCount(), 1) << "only the parent holds the control";
        EXPECT_EQ(pkChild->GetParentCtrl(), pkHost.Get());
        EXPECT_EQ(GLiveObjectCount(), lBefore + 2);
    }
    EXPECT_EQ(GLiveObjectCount(), lBefore) << "the parent's end takes its child with it";
}

TEST_F(KvUI_ControlPartsTest, TheSelectablePartRefusesWhenNotSelectableButStillNotifies)
{
    struct Counting : KvUI_Selectable
    {
        void OnSelectionChanged() override { ++iNotified; }
        int iNotified = 0;
    };
    Counting kPart;
    EXPECT_TRUE(kPart.IsActive());
    EXPECT_TRUE(kPart.SetSelected(true, true));
    EXPECT_TRUE(kPart.IsSelected());
    kPart.SetSelectable(0);
    EXPECT_FALSE(kPart.SetSelected(false, true));
    EXPECT_TRUE(kPart.IsSelected()); // nothing stored
    EXPECT_FALSE(kPart.SetSelected(false, false));
    // The second argument asks for the notification. The first call stores and notifies, the
    // second is refused but notifies, and the third is refused in silence, which makes two.
    EXPECT_EQ(kPart.iNotified, 2);
    kPart.SetActive(false);
    EXPECT_FALSE(kPart.IsActive());
}

TEST_F(KvUI_ControlPartsTest, SelectingATabSoundsOncePerSelection)
{
    KvUI_TabCtrl* pkTabs = new KvUI_TabCtrl(0x110100, 0);
    pkTabs->InsertItem(-1, u"One", -1, 0);
    pkTabs->InsertItem(-1, u"Two", -1, 0);
    pkTabs->SetPlacement(0, 10, 10, 300, 30);
    KvUI_GFCManager::GetDesktop()->AddChild(pkTabs);
    EXPECT_TRUE(pkTabs->SelectItem(1, true));
    KvUI_GFCManager::Update(1.0f);
    EXPECT_EQ(Played(), std::vector<int32_t>{1016});
    Played().clear();
    EXPECT_TRUE(pkTabs->SelectItem(0, false)); // no selection message, no sound
    KvUI_GFCManager::Update(2.0f);
    EXPECT_TRUE(Played().empty());

    host->Frame();
    const GRect kSecond = pkTabs->GetItemRect(1);
    // The item's rectangle is relative to the tab strip, which was placed at (10, 10), so that
    // offset is added; the extra 2 lands inside the tab. Item 0 is selected at this point, so the
    // click is a real change.
    host->Click(10 + kSecond.left + 2, 10 + kSecond.top + 2);
    KvUI_GFCManager::Update(3.0f);
    EXPECT_EQ(pkTabs->GetSelectedIndex(), 1);
    EXPECT_EQ(Played(), std::vector<int32_t>{1016});
    KvUI_GFCManager::GetDesktop()->RemoveChild(pkTabs);
    pkTabs->Release();
}

TEST_F(KvUI_ControlPartsTest, ATabPageKeepsOneReferencePerRegisteredControl)
{
    KvUI_TabContentsCtrl* pkPage = new KvUI_TabContentsCtrl();
    GCtrl* pkTable = new GCtrl(0x1100, GRect(), 0, 0, 0);
    const int32_t iBefore = pkTable->GetRefCount();
    EXPECT_TRUE(pkPage->AddControl(pkTable));
    // A second registration of the same control is refused and takes no reference. The count goes
    // from n to n + 1 once, and back to n when the page ends.
    EXPECT_FALSE(pkPage->AddControl(pkTable));
    EXPECT_EQ(pkPage->GetControls().size(), 1u);
    EXPECT_EQ(pkTable->GetRefCount(), iBefore + 1);
    EXPECT_TRUE(pkPage->AddControl(nullptr));
    pkPage->ResetTables(); // no tables: nothing happens
    pkPage->Release();
    EXPECT_EQ(pkTable->GetRefCount(), iBefore);
    pkTable->Release();
}

TEST_F(KvUI_ControlPartsTest, TheCursorManagerGivesTheDesktopItsCursorsAndTheArrowByType)
{
    WriteUIImage(61072, 46, 46, 0xFF0000FFu);
    WriteUIImage(61082, 46, 46, 0xFF00FF00u);
    const int32_t iHandle = RvUI_InterfaceManager::CreateWindow(RvUI_CursorManager::WINDOW_ID, nullptr, nullptr, true);
    RvUI_CursorManager* pkManager = KvUI_Cast<RvUI_CursorManager>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkManager, nullptr);
    GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop();
    // The arrow is read from the desktop at each call, because SetCursor puts another object into
    // that property.
    auto Arrow = [&] { return static_cast<GCursor*>(pkDesktop->GetPropertyObject(GFC_Control_Cursor_Arrow)); };
    for (int i = 0; i < RvUI_CursorManager::CURSOR_COUNT; ++i) {
        ASSERT_NE(pkManager->GetCursor(i), nullptr) << i;
        EXPECT_EQ(pkManager->GetCursor(i)->GetSource(), (GRect{0, 0, 45, 45}));
        EXPECT_EQ(pkManager->GetCursor(i)->GetFlags(), 0x40000000u);
    }
    EXPECT_EQ(pkDesktop->GetPropertyObject(GFC_Control_Cursor_Size_DownRight), pkManager->GetCursor(4));
    EXPECT_EQ(pkDesktop->GetPropertyObject(GFC_Control_Cursor_Size_LeftRight), pkManager->GetCursor(6));
    EXPECT_EQ(Arrow(), pkManager->GetCursor(0));

    struct Case
    {
        int iType;
        int iSlot;
        GPoint kHotSpot;
    };
    // The order of the cases matters, as each starts from the arrow the one before it left. Type 3
    // keeps slot 10 because 10 was set just before, and 13 and -1 keep slot 0 because of the 0
    // before them.
    const Case akCases[] = {
        {10, 10, {23, 23}}, // a field cursor
        {3, 10, {23, 23}},  // not selectable: unchanged
        {0, 0, {6, 6}},     // back to the arrow
        {13, 0, {6, 6}},    // past the table: unchanged
        {-1, 0, {6, 6}},    {7, 7, {23, 23}},
    };
    for (const Case& kCase : akCases) {
        pkManager->SetCursor(kCase.iType);
        EXPECT_EQ(Arrow(), pkManager->GetCursor(kCase.iSlot)) << kCase.iType;
        EXPECT_EQ(Arrow()->GetHotSpot(), kCase.kHotSpot) << kCase.iType;
    }
    pkManager->SetCursor(0);
    ASSERT_NE(Arrow()->GetBitmap(), nullptr);
    // The two images differ in colour to show which one a slot uses: slot 0 shows 61072 and slot
    // 10 shows 61072 + 10 = 61082.
    EXPECT_EQ(Arrow()->GetBitmap()->GetPixel(0, 0), 0xFF0000FFu);
    pkManager->SetCursor(10);
    EXPECT_EQ(Arrow()->GetBitmap()->GetPixel(0, 0), 0xFF00FF00u);
}

} // namespace
} // namespace ui_test
