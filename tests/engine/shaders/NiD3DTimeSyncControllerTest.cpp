#include "engine/scene/NiTriShape.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DTimeSyncController.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSharedString.h"

#include <gtest/gtest.h>

// The controller keeps the geometry's "WBT_UpdateTime" current; two controllers share it, and a
// name taken by another kind of extra data stays with its owner.
TEST(NiD3DTimeSyncController, KeepsTheTimeOnItsTarget)
{
    NiRefHandle<NiTriShape> spGeometry = new NiTriShape;
    NiD3DTimeSyncControllerPtr spFirst = new NiD3DTimeSyncController;
    spFirst->SetTarget(spGeometry);
    ASSERT_NE(spFirst->GetTimeData(), nullptr);
    EXPECT_EQ(spFirst->GetTimeData()->GetValue(), 0.0f);
    NiD3DTimeSyncControllerPtr spSecond = new NiD3DTimeSyncController;
    spSecond->SetTarget(spGeometry);
    EXPECT_EQ(spSecond->GetTimeData(), spFirst->GetTimeData());
    EXPECT_TRUE(spFirst->TargetIsRequiredType());
    spFirst->Update(2.5f);
    EXPECT_EQ(spFirst->GetTimeData()->GetValue(), 2.5f);
    // An inactive controller leaves the time alone.
    spFirst->Stop();
    spFirst->Update(4.0f);
    EXPECT_EQ(spFirst->GetTimeData()->GetValue(), 2.5f);

    NiRefHandle<NiTriShape> spOther = new NiTriShape;
    NiRefHandle<NiIntegerExtraData> spTaken = new NiIntegerExtraData(3);
    spOther->AddExtraData(NiSharedString("WBT_UpdateTime"), spTaken);
    NiD3DTimeSyncControllerPtr spOwn = new NiD3DTimeSyncController;
    spOwn->SetTarget(spOther);
    ASSERT_NE(spOwn->GetTimeData(), nullptr);
    EXPECT_EQ(spOther->GetExtraData(NiSharedString("WBT_UpdateTime")), spTaken.Get());
}

// The library's start-up makes the controller known by class name, with bit 6 cleared.
TEST(NiD3DTimeSyncController, CreatedByName)
{
    NSBShaderLibStartup();
    NiObjectStream::CreateFunction pfnCreate = NiObjectStream::GetLoader("NiD3DTimeSyncController");
    ASSERT_NE(pfnCreate, nullptr);
    NiRefHandle<NiObject> spObject = pfnCreate();
    NiD3DTimeSyncController* pkController = NiDynamicCast<NiD3DTimeSyncController>(spObject.Get());
    ASSERT_NE(pkController, nullptr);
    EXPECT_FALSE(pkController->GetBit(NiTimeController::SKIPUNCHANGED_MASK));
    NSBShaderLibShutdown();
    EXPECT_EQ(NiObjectStream::GetLoader("NiD3DTimeSyncController"), nullptr);
}
