// The declarations the client makes to the kit: its message and theme ids in their order, and the class
// records of the UI classes, each created, copied and destroyed by name through its lifecycle function.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_NumberEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PasswordEditCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace ui_test {
namespace {

// The UI classes of the controls and the simple table, with the kind flags of their records.
const struct
{
    const char* pcName;
    // Compared as a whole with the record's Kind(), so one extra flag fails as well as a missing
    // one.
    uint32_t uiKind;
    int iClientPart; // 1: the client part stands behind the kit part; 0: none; -1: not checked here
} g_akClasses[] = {
    {"KvUI_WindowCtrl", 0xB8, 0},
    {"KvUI_BitmapFontCtrl", 0xB8, 1},
    {"KvUI_LabelCtrl", 0xB8, 1},
    {"KvUI_TableAccess", 0xB8, 0},
    {"KvUI_TableCtrl", 0xB8, 1},
    {"KvUI_TableCellCtrl", 0xB8, 1},
    {"InputHook", 0xB8, 0},
    {"KvUI_IconCtrl", 0xB8, 1},
    {"KvUI_BalloonHelpCtrl", 0xB8, 0},
    {"KvUI_EditCtrl", 0xB8, 1},
    {"KvUI_NumberEditCtrl", 0xB8, 1},
    {"KvUI_PasswordEditCtrl", 0xB8, 1},
    {"KvUI_StringObjectForPassword", 0xB8, 0},
    {"KvUI_SliderCtrl", 0xB8, 1},
    {"KvUI_TabCtrl", 0xB8, 0},
    {"KvUI_TabContentsCtrl", 0xB8, 0},
    {"KvUI_Ctrl", 0xB8, 1},
    {"SimpleTableDragObject", 0xB8, 0},
    {"SimpleTableItem", 0x78, 0},
    {"SimpleTableAccess", 0xB8, 0},
    {"SimpleTableCtrl", 0xB8, 0},
    {"GTMLLinkObject", 0xB8, 0},
    {"SimpleTableItemBase", 0x78, 0},
    {"KvUI_ZPosCtrl", 0xB8, 0},
    {"KvUI_PropertyCtrl", 0xB8, 1},
    {"RvUI_CursorManager", 0xB8, 0},
    {"KvUI_ButtonCtrl", 0xB8, -1},
    {"KvUI_ButtonGroupCombiner", 0xB8, -1},
    {"KvUI_ButtonGroupCtrl", 0xB8, -1},
    {"KvUI_CheckBoxCtrl", 0xB8, -1},
    {"KvUI_ComboBoxCtrl", 0xB8, -1},
    {"KvUI_ImageCtrl", 0xB8, -1},
    {"KvUI_PointBarCtrl", 0xB8, -1},
    {"KvUI_RadioButtonCtrl", 0xB8, -1},
};

class KvUI_ClassRegistryTest : public UiTest
{
protected:
    // The tests look classes and ids up by name, which they do on a started UI.
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
};

TEST_F(KvUI_ClassRegistryTest, MessageAndThemeIdsAreDeclaredOnceInTheirOrder)
{
    const uint16_t usFirst = MID_YESNOEDIT_USERINPUT;
    ASSERT_NE(usFirst, 0);
    // The last id lies exactly count - 1 above the first. An id added, dropped or declared out of
    // turn moves this distance, so the count must change along with the list.
    EXPECT_EQ(static_cast<uint16_t>(MID_Press_NextPageButton), usFirst + KVUI_CLIENT_ID_COUNT - 1);
    EXPECT_EQ(static_cast<uint16_t>(RVUI_MID_CHAT_COMMIT_MSG), usFirst + 1);
    // The mouse ids follow one another as well: the double click is the sixth after the enter.
    EXPECT_EQ(static_cast<uint16_t>(KvUI_Input_Mouse_Message_OnEnter) + 6,
              static_cast<uint16_t>(KvUI_Input_Mouse_Message_OnDblClick));
    // Looking an id up by its name must lead to the same number as the variable holds.
    EXPECT_EQ(GPropertyId::FindByName("KVUI_MID_BUTTON_EXEC"), static_cast<uint16_t>(KVUI_MID_BUTTON_EXEC));
    EXPECT_EQ(GPropertyId::FindByName("MID_PosChange"), static_cast<uint16_t>(MID_PosChange));
    EXPECT_EQ(GPropertyId::FindByName("GFC_Control_Theme_KvUI_Theme_Font_14pt"),
              static_cast<uint16_t>(GFC_Control_Theme_KvUI_Theme_Font_14pt));
    // The theme ids form a run of their own, checked in the same way from its first to its last
    // entry.
    EXPECT_EQ(static_cast<uint16_t>(GFC_Control_Theme_GFC_Control_CommonButton_00),
              static_cast<uint16_t>(GFC_Control_Theme_KvUI_Theme_Font_10pt) + KVUI_THEME_ID_COUNT - 1);
    const GPropertyIdDecl* pkLink = GPropertyId::Find(SF_GTML_Link);
    ASSERT_NE(pkLink, nullptr);
    // The signature names the class of the object that the property carries, so renaming that
    // class breaks the match.
    EXPECT_STREQ(pkLink->signature, "p<c GTMLLinkObject>");
    EXPECT_EQ(pkLink->nameSpace, nullptr);
    // The theme's fonts reach the controls through the ids.
    EXPECT_NE(KvUI_GFCManager::GetDesktop()->GetPropertyObject(GFC_Control_Theme_KvUI_Theme_Font_12pt), nullptr);
}

// A class derived from one with the client part as its second base finds that part before any object of the
// base itself told its type, also after a kind test without an object. The check runs in a fresh process (the
// threadsafe style re-runs this test alone), so no edit was made before it.
TEST_F(KvUI_ClassRegistryTest, DerivedObjectsFindTheirClientPartFirstThing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The order matters: the kind test runs while no edit exists yet, and only then is the first
    // one created. An edit made earlier would hide what is tested here.
    auto check = [] {
        const GTypeInfo* pkType = GFindType("KvUI_NumberEditCtrl");
        const bool bKind = pkType && GTypeIsKindOf(pkType, KvUI_BaseClassId());
        KvUI_NumberEditCtrl* pkEdit = new KvUI_NumberEditCtrl();
        // The inner cast moves the pointer to the second base inside the object, which is a
        // different address from the object's own. CastToClass has to return that one.
        const bool bPart = pkEdit->CastToClass(KvUI_BaseClassId()) == static_cast<void*>(static_cast<KvUI_Base*>(pkEdit));
        pkEdit->Release();
        // The death test matches its pattern against the error stream, so the result is printed
        // there. On a failure the line tells which half went wrong.
        fprintf(stderr, "kind %d part %d\n", bKind, bPart);
        // The lambda must end the process itself, because returning from it would count as a
        // failure.
        std::exit(bKind && bPart ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "kind 1 part 1");
}

TEST_F(KvUI_ClassRegistryTest, EveryClassLivesThroughItsLifecycleByName)
{
    // The base's id is in the set from the start, so a class that shares it is caught like any
    // other duplicate.
    std::set<int32_t> kIds{KvUI_BaseClassId()};
    const GTypeInfo* pkBase = GFindType("KvUI_Base");
    ASSERT_NE(pkBase, nullptr);
    EXPECT_EQ(pkBase->Kind(), 0x40u);
    // The base has no lifecycle function and so cannot be created by name. The classes of the
    // table must all have one.
    EXPECT_EQ(pkBase->lifecycle, nullptr);
    for (const auto& kClass : g_akClasses) {
        SCOPED_TRACE(kClass.pcName);
        // Taken anew for each class before anything is created, so a leak is reported under the
        // class that caused it.
        const long lLive = GLiveObjectCount();
        const GTypeInfo* pkType = GFindType(kClass.pcName);
        ASSERT_NE(pkType, nullptr);
        EXPECT_EQ(pkType->Kind(), kClass.uiKind);
        EXPECT_GT(pkType->Size(), 0u);
        // insert reports false in second when the id is already there, which reveals two classes
        // with one id.
        EXPECT_TRUE(kIds.insert(pkType->classId).second) << "class ids differ";
        ASSERT_NE(pkType->lifecycle, nullptr);

        // The function returns an untyped pointer, so this cast relies on the GObject part lying
        // at the start of the object.
        GObject* pkObject = static_cast<GObject*>(pkType->lifecycle(GLifecycle_New, nullptr, nullptr));
        ASSERT_NE(pkObject, nullptr);
        EXPECT_TRUE(pkObject->IsKindOf(pkType->classId));
        // The copy takes the first object as its source, and both exist side by side until the end
        // of the pass.
        GObject* pkCopy = static_cast<GObject*>(pkType->lifecycle(GLifecycle_NewCopy, nullptr, pkObject));
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_TRUE(pkCopy->IsKindOf(pkType->classId));
        if (kClass.iClientPart == 1) {
            void* pvPart = pkCopy->CastToClass(KvUI_BaseClassId());
            EXPECT_NE(pvPart, nullptr);
            // Both ways to the client part must agree on the address. Rows with -1 skip this check
            // and the one for its absence.
            EXPECT_EQ(pvPart, static_cast<void*>(KvUI_Base::Of(pkCopy)));
        } else if (kClass.iClientPart == 0) {
            EXPECT_EQ(pkCopy->CastToClass(KvUI_BaseClassId()), nullptr);
        }
        // In place on a block of the record's size: construct, destroy, copy, destroy.
        void* pvBlock = GHeapAlloc(pkType->Size());
        ASSERT_NE(pvBlock, nullptr);
        EXPECT_EQ(pkType->lifecycle(GLifecycle_Construct, pvBlock, nullptr), pvBlock);
        EXPECT_EQ(pkType->lifecycle(GLifecycle_DestroyInPlace, pvBlock, nullptr), pvBlock);
        // The block may be built on again because the destroy before it ended the first object
        // without freeing the memory.
        EXPECT_EQ(pkType->lifecycle(GLifecycle_Copy, pvBlock, pkObject), pvBlock);
        EXPECT_EQ(pkType->lifecycle(GLifecycle_DestroyInPlace, pvBlock, nullptr), pvBlock);
        // Destroying in place leaves the block itself to the caller, so it is freed separately and
        // only after the second destroy.
        GHeapFree(pvBlock);
        // The returned pointer is only compared. The object behind it is gone and must not be
        // touched.
        EXPECT_EQ(pkType->lifecycle(GLifecycle_Delete, pkCopy, nullptr), pkCopy);
        pkType->lifecycle(GLifecycle_Delete, pkObject, nullptr);
        // Two heap objects and two in-place ones were made and ended, so the count must match the
        // one from the start of the pass.
        EXPECT_EQ(GLiveObjectCount(), lLive) << "the live objects are back";
    }
}

TEST_F(KvUI_ClassRegistryTest, KindOfTestsFollowTheBases)
{
    KvUI_PasswordEditCtrl* pkPassword = new KvUI_PasswordEditCtrl();
    KvUI_NumberEditCtrl* pkNumber = new KvUI_NumberEditCtrl();
    // The two edits have different types, and the casts bring them to the common base for the
    // list.
    for (GObject* pkEdit : {static_cast<GObject*>(pkPassword), static_cast<GObject*>(pkNumber)}) {
        EXPECT_TRUE(KvUI_IsKindOf<KvUI_EditCtrl>(pkEdit));
        EXPECT_TRUE(pkEdit->IsKindOf(GEditCtrl::StaticType()->classId));
        EXPECT_NE(pkEdit->CastToClass(KvUI_BaseClassId()), nullptr);
    }
    // Sharing a base does not make siblings of one kind.
    EXPECT_FALSE(KvUI_IsKindOf<KvUI_PasswordEditCtrl>(pkNumber));
    EXPECT_NE(KvUI_EditCtrl::ClassId(), KvUI_PasswordEditCtrl::ClassId());
    pkPassword->Release();
    pkNumber->Release();
}

TEST_F(KvUI_ClassRegistryTest, TheKindTestByClassIdAcceptsTheClassAndItsBases)
{
    KvUI_PasswordEditCtrl* pkPassword = new KvUI_PasswordEditCtrl();
    // A control of the kit without any client class behind it, for the case where the asked class
    // lies further down than the object's own.
    GCtrl* pkPlain = new GCtrl(0x1100, GRect(), 0, 0, 0);
    // Besides the relations between classes, the cases cover a null object and a class id of 0.
    // Both must give false without the object being used.
    struct Case
    {
        const char* pcWhat;
        GObject* pkObject;
        int32_t iClassId;
        bool bExpected;
    } akCases[] = {
        {"its own class", pkPassword, KvUI_PasswordEditCtrl::ClassId(), true},
        {"the client base class", pkPassword, KvUI_EditCtrl::ClassId(), true},
        {"the kit's base class", pkPassword, GEditCtrl::StaticType()->classId, true},
        {"a sibling class", pkPassword, KvUI_NumberEditCtrl::ClassId(), false},
        {"a kit control and a client class", pkPlain, KvUI_EditCtrl::ClassId(), false},
        {"no object", nullptr, KvUI_EditCtrl::ClassId(), false},
        {"no class id", pkPassword, 0, false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(IsKindOfType(kCase.pkObject, kCase.iClassId), kCase.bExpected) << kCase.pcWhat;
    pkPlain->Release();
    pkPassword->Release();
}

} // namespace
} // namespace ui_test
