// The class records of the icons, gauges, images, buttons, rows, option controls, list entries and panels:
// made by name, copied and destroyed through their lifecycle, distinct ids, kind-of tests, nothing left alive.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <set>
#include <string>

namespace ui_test {
namespace {

// Walks a table of control classes and takes each through creation by name, kind tests, a copy and
// two deletions, all by way of its type record and without naming the C++ type. The ids gathered
// on the way must all differ, and the count of live objects must end where it began.
class KvUI_ControlRecordsTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
};

TEST_F(KvUI_ControlRecordsTest, EveryControlClassLivesThroughItsLifecycle)
{
    struct Case
    {
        const char* pcName;
        const char* pcBase;
        // True when the class carries the KvUI_Base part. Two lookups must agree with it: the kind
        // test by class id and KvUI_Base::Of, which gives null for the others.
        bool bClientPart;
    };
    const Case akCases[] = {
        {"KvUI_IconCtrl", "GCtrl", true},
        {"KvUI_PointBarCtrl", "GCtrl", true},
        {"KvUI_ImageCtrl", "GImageCtrl", true},
        {"KvUI_BalloonHelpCtrl", "KvUI_WindowCtrl", false},
        {"KvUI_ScrollPanelCtrl", "GScrollPanelCtrl", true},
        {"KvUI_ButtonCtrl", "GButtonCtrl", true},
        {"KvUI_ImageButtonCtrl", "KvUI_ButtonCtrl", true},
        {"KvUI_ButtonGroupCtrl", "GCtrl", true},
        {"KvUI_ButtonGroupCombiner", "GMessageTarget", false},
        {"KvUI_RadioButtonCtrl", "GRadioButtonCtrl", true},
        {"KvUI_CheckBoxCtrl", "GCheckBoxCtrl", true},
        {"KvUI_ImgButtonCtrl", "GImageCtrl", false},
        {"KvUI_ListBase", "GImageCtrl", false},
        {"KvUI_ComboBoxCtrl", "GComboBoxCtrl", true},
    };
    const long lBefore = GLiveObjectCount();
    std::set<int32_t> kIds;
    for (const Case& kCase : akCases) {
        const GTypeInfo* pkType = GFindType(kCase.pcName);
        ASSERT_NE(pkType, nullptr) << kCase.pcName;
        EXPECT_NE(pkType->classId, 0) << kCase.pcName;
        kIds.insert(pkType->classId);
        GObject* pkObject = GCreateObjectByName(kCase.pcName);
        ASSERT_NE(pkObject, nullptr) << kCase.pcName;
        EXPECT_TRUE(pkObject->IsKindOf(pkType->classId)) << kCase.pcName;
        EXPECT_TRUE(pkObject->IsKindOf(GClassId::Get(kCase.pcBase))) << kCase.pcName;
        EXPECT_EQ(pkObject->IsKindOf(KvUI_BaseClassId()), kCase.bClientPart) << kCase.pcName;
        EXPECT_EQ(KvUI_Base::Of(pkObject) != nullptr, kCase.bClientPart) << kCase.pcName;
        // With no destination given, NewCopy makes a new object from the source and returns it
        // untyped. The copy and the original are both ended through the same record's Delete.
        void* pvCopy = pkType->lifecycle(GLifecycle_NewCopy, nullptr, pkObject);
        ASSERT_NE(pvCopy, nullptr) << kCase.pcName;
        pkType->lifecycle(GLifecycle_Delete, pvCopy, nullptr);
        pkType->lifecycle(GLifecycle_Delete, pkObject, nullptr);
    }
    // The set drops duplicates, so its size equals the number of cases only if no two classes
    // share an id.
    EXPECT_EQ(kIds.size(), std::size(akCases));
    // This check has to come before kIcon, which is itself a live object and would raise the
    // count.
    EXPECT_EQ(GLiveObjectCount(), lBefore);
    // a control of a derived class is of its bases' kinds
    KvUI_IconCtrl kIcon;
    EXPECT_FALSE(KvUI_IsKindOf<KvUI_ButtonCtrl>(&kIcon));
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_IconCtrl>(&kIcon));
}

} // namespace
} // namespace ui_test
