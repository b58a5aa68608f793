// The icon slot and its layer set: the states' fallback and merge, the presets, the kinds, the painting of
// the layers, the icon events in the UI queue, the drag copy and the update payload.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <d3d9.h>

#include <string>
#include <vector>

namespace ui_test {
namespace {

// A window that notes the icon clicks it is sent.
class IconWindow : public TestWindow
{
public:
    bool HandleMessage(const GMessage& kMessage) override
    {
        if (kMessage.id == KVUI_MID_ICON_CLICK)
            m_kIconClicks.emplace_back(kMessage.param[0], kMessage.param[1]);
        return TestWindow::HandleMessage(kMessage);
    }
    // The window resolves its icons' addresses (sub id 77) to its first icon.
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        if (kGCD.m_iKind == KvUI_IconCtrl::GCD_KIND && kGCD.m_iSubId == 77 && m_pkFirstIcon)
            return m_pkFirstIcon;
        return TestWindow::GetControlByGCD(kGCD);
    }
    std::vector<std::pair<intptr_t, intptr_t>> m_kIconClicks;
    GCtrl* m_pkFirstIcon = nullptr;
};

std::vector<const KvUI_IconNotifyEvent*> QueuedIconEvents()
{
    std::vector<const KvUI_IconNotifyEvent*> kEvents;
    for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
        if (kEntry.second->m_iType == 3)
            kEvents.push_back(static_cast<const KvUI_IconNotifyEvent*>(kEntry.second));
    return kEvents;
}

std::string Actions()
{
    std::string kOut;
    for (const KvUI_IconNotifyEvent* pkEvent : QueuedIconEvents())
        kOut += (kOut.empty() ? "" : ",") + std::to_string(pkEvent->m_iAction);
    return kOut;
}

class KvUI_IconCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        KvUI_GFCManager::SetSoundPlayer(&RecordSound);
        KvUI_GFCManager::SetPendingSound(-1);
        KvUI_GFCManager::ClearEventQueue();
        Played().clear();
    }
    // A window at (10, 10) holding the icon at (20, 20) of the window.
    IconWindow* AddWindow()
    {
        IconWindow* pkWindow = new IconWindow();
        KvUI_GFCManager::RegisterControl(pkWindow, 3);
        pkWindow->Release();
        pkWindow->OnRestore(nullptr, nullptr);
        return pkWindow;
    }
    KvUI_IconCtrl* AddIcon(IconWindow* pkWindow, int32_t iKind, int iX = 20, int iY = 20, int32_t iMain = 4)
    {
        KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(iKind, false, -1);
        pkIcon->SetPlacement(0, iX, iY, pkIcon->GetIconSize()->width, pkIcon->GetIconSize()->height);
        pkIcon->SetGCD(GCD(pkWindow->GetHandle(), KvUI_IconCtrl::GCD_KIND, 77, iMain));
        pkWindow->AddChild(pkIcon);
        pkIcon->Release();
        if (!pkWindow->m_pkFirstIcon)
            pkWindow->m_pkFirstIcon = pkIcon;
        return pkIcon;
    }
    // The pending UI sound of the frame, then cleared.
    int32_t TakeSound()
    {
        const int32_t iSound = KvUI_GFCManager::GetPendingSound();
        KvUI_GFCManager::SetPendingSound(-1);
        return iSound;
    }
};

TEST_F(KvUI_IconCtrlTest, StatesFallBackToTheFirstAndMergeOnlyWhatIsSet)
{
    GBitmap* pkPicture = GBitmap::Create(8, 8);
    KvUI_IconLayerSet kSet;
    kSet.SetLayerImage(1, pkPicture, 0);
    kSet.SetLayerColor(1, 0xFF112233u, 0);
    kSet.SetLayerColor(1, 0xFF445566u, 1);
    // hovered: state 0's picture tinted with state 1's colour; nothing set in state 2 shows state 0
    EXPECT_EQ(kSet.GetLayer(1, 1).pkBitmap, pkPicture);
    EXPECT_EQ(kSet.GetLayer(1, 1).uiColor, 0xFF445566u);
    EXPECT_EQ(kSet.GetLayer(2, 1).uiColor, 0xFF112233u);
    // a null image keeps the previous one and its flag
    EXPECT_EQ(kSet.SetLayerImage(1, nullptr, 0), 0);
    EXPECT_EQ(kSet.GetLayerImage(1, 0), pkPicture);
    // merging a block whose image flag is set without a bitmap leaves the image; the colour is copied
    KvUI_IconLayerState kSource;
    kSource.SetImage(1, pkPicture);
    KvUI_IconLayerState kEmptyImage(kSource);
    kEmptyImage.Reset();
    kEmptyImage.SetColor(0, 0x80FFFFFFu);
    KvUI_IconLayerSet kTarget;
    GBitmap* pkOther = GBitmap::Create(4, 4);
    kTarget.SetLayerImage(1, pkOther, 2);
    kTarget.Merge(kEmptyImage, 2);
    EXPECT_EQ(kTarget.GetLayerImage(1, 2), pkOther);
    EXPECT_EQ(kTarget.GetLayerColor(0, 2), 0x80FFFFFFu);
    kTarget.Merge(kSource, 2);
    EXPECT_EQ(kTarget.GetLayerImage(1, 2), pkPicture);
    EXPECT_EQ(pkPicture->GetRefCount(), 4); // the creator, kSet, kSource, kTarget
    // a frame type past the table: a transparent background under the light frame
    SetFrameType(kTarget, 7, true);
    EXPECT_EQ(kTarget.GetLayerColor(0, 0), 0x00000000u);
    EXPECT_EQ(kTarget.GetLayerColor(1, 0), 0x99FFFFFFu);
    EXPECT_EQ(kTarget.GetLayerImage(1, 2), nullptr); // reset first
    SetSmallButtonLook(kTarget, 3, true);
    EXPECT_EQ(kTarget.GetLayerOffset(1, 0), (GPoint{36, 0}));
    EXPECT_EQ(kTarget.GetLayerOffset(1, 1), (GPoint{36, 12}));
    EXPECT_EQ(kTarget.GetLayerSize(1, 0), (GSize{12, 12}));
    pkOther->Release();
    pkPicture->Release();
}

TEST_F(KvUI_IconCtrlTest, EachKindHasItsSizeLookAndReaction)
{
    struct Case
    {
        int32_t iKind;
        bool bFramed;
        GSize kSize;
        bool bClick;
        bool bSound;
        uint32_t uiLayer1Color;
    };
    const Case akCases[] = {
        {0, false, {32, 32}, false, true, 0xFFFFFFFFu}, // plain slot: no click reaction, hover and press shift
        {0, true, {37, 37}, false, true, 0xFFFFFFFFu},  // the framed slot is larger
        {1, true, {19, 19}, false, false, 0xFFFFFFFFu}, // check look, silent
        {2, false, {12, 12}, true, true, 0xFFFFFFFFu},  // small button
        {3, false, {14, 14}, true, true, 0xFF000000u},  // tri-state 0: a black frame
        {4, false, {12, 12}, true, false, 0xFFFFFFFFu}, // title-row button
        {5, false, {9, 9}, true, true, 0xFFFFFFFFu},
        {6, false, {16, 16}, true, true, 0xFFA5AEB3u},
        {7, false, {45, 16}, true, true, 0xFFA5AEB3u},
        {8, true, {14, 14}, false, true, 0xFFFFFFFFu},
    };
    for (const Case& kCase : akCases) {
        KvUI_IconCtrl kIcon(kCase.iKind, kCase.bFramed, -1);
        EXPECT_EQ(*kIcon.GetIconSize(), kCase.kSize) << kCase.iKind;
        EXPECT_EQ(kIcon.IsClickEnable(), kCase.bClick) << kCase.iKind;
        EXPECT_EQ(kIcon.IsSoundOn(), kCase.bSound) << kCase.iKind;
        EXPECT_TRUE(kIcon.IsMouseEnable()) << kCase.iKind;
        EXPECT_FALSE(kIcon.Selectable().IsSelectable()) << kCase.iKind;
        EXPECT_EQ(kIcon.GetLayerSet().GetLayerColor(1, 0), kCase.uiLayer1Color) << kCase.iKind;
    }
    KvUI_IconCtrl kSlot(0, false, -1);
    EXPECT_TRUE(kSlot.IsHoverHighlight());
    EXPECT_TRUE(kSlot.IsPressShift());
    EXPECT_FALSE(kSlot.IsClickSoundOn());
    KvUI_IconCtrl kButton(4, false, -1);
    EXPECT_EQ(kButton.GetLayerOffset(1, 1), (GPoint{0, 12}));
    EXPECT_EQ(kButton.GetLayerOffset(1, 2), (GPoint{0, 24}));
    KvUI_IconCtrl kIndexed(6, false, 2);
    EXPECT_EQ(kIndexed.GetLayerOffset(1, 0), (GPoint{32, 0}));
    EXPECT_EQ(kIndexed.GetLayerSet().GetLayerColor(1, 2), 0xFFC29F70u);
}

TEST_F(KvUI_IconCtrlTest, LayersPaintInOrderWithThePressShiftAndSkipTransparentOnes)
{
    KvUI_IconCtrl kIcon(2, false, -1); // click reaction on, 12 x 12
    kIcon.SetPlacement(0, 0, 0, 12, 12);
    KvUI_IconLayerSet& kSet = kIcon.GetLayerSet();
    kSet.Reset();
    kSet.SetLayerColor(0, 0xFF0000FFu);
    kSet.SetLayerColor(1, 0x00FFFFFFu); // alpha 0: skipped, with or without image
    GBitmap* pkPicture = GBitmap::Create(24, 24);
    kSet.SetLayerImage(2, pkPicture);
    kSet.SetLayerColor(2, 0x80FFFFFFu);
    kSet.SetLayerOffset(2, GPoint{12, 0});
    kSet.SetLayerSize(2, GSize{12, 12});
    kIcon.SetPressShift(true);
    struct Case
    {
        int iState;
        GRect kFill;
        GRect kBlit;
    };
    const Case akCases[] = {
        {0, {0, 0, 11, 11}, {0, 0, 11, 11}}, // normal: the whole drawing size
        {2, {2, 2, 11, 11}, {2, 2, 11, 11}}, // pressed: the top-left moves in by 2, the bottom-right stays
    };
    for (const Case& kCase : akCases) {
        kIcon.SetMouseState(kCase.iState);
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 99, 99});
        kIcon.OnPaint(kContext, GRect{0, 0, 11, 11});
        const std::vector<GDrawOp>& kOps = kContext.Operations();
        ASSERT_GE(kOps.size(), 2u) << kContext.Describe();
        EXPECT_EQ(kOps[0].type, GDrawOpType::Fill);
        EXPECT_EQ(kOps[0].rect, kCase.kFill);
        EXPECT_EQ(kOps[0].color, 0xFF0000FFu);
        // the 12 x 12 source cell scaled into the shifted area, modulated by the layer colour
        EXPECT_EQ(kOps[1].rect, kCase.kBlit);
        EXPECT_EQ(kOps[1].source, (GRect{12, 0, 23, 11}));
        EXPECT_EQ(kOps[1].bitmap, pkPicture);
        EXPECT_EQ(kOps.size(), 2u);
    }
    // a texture bitmap is drawn whole and stretched, even on a transparent layer
    IDirect3DTexture9* pkNoTexture = nullptr;
    GBitmapD3D9* pkTexture = new GBitmapD3D9(pkNoTexture);
    kSet.Reset();
    kSet.SetLayerImage(1, pkTexture);
    kSet.SetLayerColor(1, 0x00000000u);
    kSet.SetLayerRect(1, 1, 1, 1, 1);
    kIcon.SetMouseState(0);
    GDrawContext kContext;
    kContext.Begin(GRect{0, 0, 99, 99});
    kIcon.OnPaint(kContext, GRect{0, 0, 11, 11});
    ASSERT_EQ(kContext.Operations().size(), 1u) << kContext.Describe();
    EXPECT_EQ(kContext.Operations()[0].type, GDrawOpType::StretchBlit);
    EXPECT_EQ(kContext.Operations()[0].rect, (GRect{1, 1, 10, 10}));
    // a picture on a layer given no colour of its own (as a reset set leaves it) is drawn as it is, untinted
    kSet.Reset();
    kSet.SetLayerColor(0, 0xFF0000FFu);
    kSet.SetLayerImage(1, pkPicture);
    GDrawContext kUncoloured;
    kUncoloured.Begin(GRect{0, 0, 99, 99});
    kIcon.OnPaint(kUncoloured, GRect{0, 0, 11, 11});
    ASSERT_EQ(kUncoloured.Operations().size(), 2u) << kUncoloured.Describe();
    EXPECT_EQ(kUncoloured.Operations()[1].bitmap, pkPicture);
    EXPECT_EQ(kUncoloured.Operations()[1].color, 0xFFFFFFFFu);
    pkTexture->Release();
    pkPicture->Release();
}

TEST_F(KvUI_IconCtrlTest, TheLayersShowOnTheScreenInTheirColours)
{
    IconWindow* pkWindow = AddWindow();
    KvUI_IconCtrl* pkIcon = AddIcon(pkWindow, 2, 20, 20);
    KvUI_IconLayerSet& kSet = pkIcon->GetLayerSet();
    kSet.Reset();
    kSet.SetLayerColor(0, 0xFF00FF00u);
    kSet.SetLayerColor(1, 0xFFFF0000u);
    kSet.SetLayerRect(1, 4, 4, 4, 4);
    pkIcon->Invalidate();
    host->Frame();
    GBitmap* pkScreen = host->Screen();
    ASSERT_NE(pkScreen, nullptr);
    const GPoint kAt = pkIcon->GetScreenOrigin();
    EXPECT_EQ(pkScreen->GetPixel(kAt.x + 1, kAt.y + 1), 0xFF00FF00u) << host->SaveScreenPng("icon_layers");
    EXPECT_EQ(pkScreen->GetPixel(kAt.x + 6, kAt.y + 6), 0xFFFF0000u) << host->SaveScreenPng("icon_layers");
}

TEST_F(KvUI_IconCtrlTest, MouseActionsBecomeIconEventsAndClickMessages)
{
    IconWindow* pkWindow = AddWindow();
    KvUI_IconCtrl* pkIcon = AddIcon(pkWindow, 2); // click reaction on
    const GPoint kAt = pkIcon->GetScreenOrigin();
    host->Move(kAt.x + 3, kAt.y + 3);
    host->Click(kAt.x + 3, kAt.y + 3);
    // press, release, click; the icon is not selectable
    EXPECT_EQ(Actions(), "4,5,1");
    ASSERT_EQ(pkWindow->m_kIconClicks.size(), 1u);
    EXPECT_EQ(pkWindow->m_kIconClicks[0], (std::pair<intptr_t, intptr_t>{4, 77}));
    const KvUI_IconNotifyEvent* pkClick = QueuedIconEvents()[1];
    EXPECT_EQ(pkClick->m_kGCD.m_iSubId, 77);
    EXPECT_EQ(pkClick->m_iMouseX, kAt.x + 3);
    EXPECT_EQ(pkClick->m_iDragOffsetX, 3); // the press inside the icon
    KvUI_GFCManager::ClearEventQueue();

    // without click reaction only a right press is reported, but a selectable icon is still selected
    pkIcon->SetClickEnable(false);
    pkIcon->Selectable().SetSelectable(1);
    host->AdvanceMilliseconds(1000);
    host->Click(kAt.x + 3, kAt.y + 3, 1);
    EXPECT_EQ(Actions(), "4");
    KvUI_GFCManager::ClearEventQueue();
    host->AdvanceMilliseconds(1000);
    host->Click(kAt.x + 3, kAt.y + 3);
    EXPECT_EQ(Actions(), "");
    EXPECT_TRUE(pkIcon->Selectable().IsSelected());
    EXPECT_TRUE(pkWindow->IsSelectionRegistered(pkIcon));
    EXPECT_EQ(pkWindow->m_kIconClicks.size(), 1u);
}

TEST_F(KvUI_IconCtrlTest, AReleaseWithoutASelectionWindowIsLoggedAndStillReported)
{
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(2, false, -1);
    pkIcon->SetPlacement(0, 300, 300, 12, 12);
    KvUI_GFCManager::RegisterControl(pkIcon, 3);
    pkIcon->Release();
    pkIcon->SetGCD(GCD(0, KvUI_IconCtrl::GCD_KIND)); // the icon is its own top level and names no window
    host->Click(303, 303);
    EXPECT_NE(LastLogLine().find("DoSelect Error!"), std::string::npos);
    EXPECT_NE(LastLogLine().find("KvUI_IconCtrl"), std::string::npos);
    EXPECT_NE(LastLogLine().find("1960"), std::string::npos);
    EXPECT_EQ(Actions(), "4,5,1");
}

TEST_F(KvUI_IconCtrlTest, ADropNamesWhatLiesUnderThePointer)
{
    IconWindow* pkWindow = AddWindow();
    KvUI_IconCtrl* pkSource = AddIcon(pkWindow, 2, 20, 20, 1);
    KvUI_IconCtrl* pkTarget = AddIcon(pkWindow, 2, 60, 20, 2);
    pkSource->SetDragEnable(true);
    struct Case
    {
        const char* pcWhere;
        GPoint kDrop;
        int32_t iKind;
    };
    const GPoint kOnTarget = pkTarget->GetScreenOrigin();
    const Case akCases[] = {
        {"another icon", {kOnTarget.x + 4, kOnTarget.y + 4}, KvUI_IconNotifyEvent::TARGET_ICON},
        {"the window", {pkWindow->GetScreenOrigin().x + 150, pkWindow->GetScreenOrigin().y + 80},
         KvUI_IconNotifyEvent::TARGET_WINDOW},
        {"the desktop", {700, 500}, KvUI_IconNotifyEvent::TARGET_NOTHING},
    };
    const GPoint kFrom = pkSource->GetScreenOrigin();
    for (const Case& kCase : akCases) {
        KvUI_GFCManager::ClearEventQueue();
        host->Move(kFrom.x + 3, kFrom.y + 3);
        host->Press(kFrom.x + 3, kFrom.y + 3);
        host->Move(kFrom.x + 20, kFrom.y + 3);
        KvUI_IconCtrl* pkDrag = KvUI_Cast<KvUI_IconCtrl>(pkSource->GetDragObject());
        ASSERT_NE(pkDrag, nullptr) << kCase.pcWhere;
        host->Move(kCase.kDrop.x, kCase.kDrop.y);
        host->Release(kCase.kDrop.x, kCase.kDrop.y);
        EXPECT_EQ(pkSource->GetDragObject(), nullptr);
        const KvUI_IconNotifyEvent* pkDrop = nullptr;
        int iDrops = 0;
        for (const KvUI_IconNotifyEvent* pkEvent : QueuedIconEvents()) {
            if (pkEvent->m_iAction == KvUI_IconCtrl::ACTION_DROP) {
                pkDrop = pkEvent;
                ++iDrops;
            }
        }
        ASSERT_EQ(iDrops, 1) << kCase.pcWhere;
        EXPECT_EQ(pkDrop->m_iTargetKind, kCase.iKind) << kCase.pcWhere;
        if (kCase.iKind == KvUI_IconNotifyEvent::TARGET_ICON) {
            EXPECT_EQ(pkDrop->m_kTargetGCD.m_iMainIndex, 2);
        }
        if (kCase.iKind == KvUI_IconNotifyEvent::TARGET_WINDOW) {
            EXPECT_EQ(pkDrop->m_iTargetWindowHandle, pkWindow->GetHandle());
        }
        host->AdvanceMilliseconds(1000);
    }
}

TEST_F(KvUI_IconCtrlTest, TheDragImageIsAFramedSixtyPercentCopy)
{
    IconWindow* pkWindow = AddWindow();
    KvUI_IconCtrl* pkIcon = AddIcon(pkWindow, 0);
    pkIcon->GetLayerSet().SetLayerColor(0, 0xFF102030u);
    pkIcon->GetLayerSet().SetLayerColor(1, 0x80FFFFFFu, 1);
    pkIcon->SetDragEnable(true);
    const GPoint kAt = pkIcon->GetScreenOrigin();
    host->Move(kAt.x + 5, kAt.y + 5);
    host->Press(kAt.x + 5, kAt.y + 5);
    host->Move(kAt.x + 15, kAt.y + 5);
    KvUI_IconCtrl* pkDrag = KvUI_Cast<KvUI_IconCtrl>(pkIcon->GetDragObject());
    ASSERT_NE(pkDrag, nullptr);
    EXPECT_TRUE(pkDrag->IsFramed());
    EXPECT_EQ(pkDrag->GetWidth(), 37); // framed although the source is not
    // state 0 colours keep their RGB with alpha x 153 / 255; other states are copied as they are
    EXPECT_EQ(pkDrag->GetLayerSet().GetLayerColor(0, 0), 0x99102030u);
    EXPECT_EQ(pkDrag->GetLayerSet().GetLayerColor(1, 0), 0x99FFFFFFu);
    EXPECT_EQ(pkDrag->GetLayerSet().GetLayerColor(1, 1), 0x80FFFFFFu);
    EXPECT_NE(KvUI_GFCManager::GetControlHandle(pkDrag), 0);
    host->Release(kAt.x + 15, kAt.y + 5);
}

TEST_F(KvUI_IconCtrlTest, TheUpdatePayloadIsAppliedThroughTheQueue)
{
    IconWindow* pkWindow = AddWindow();
    KvUI_IconCtrl* pkIcon = AddIcon(pkWindow, 0);
    auto Post = [&](void (*pfnFill)(KvUI_IconEventData&)) {
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pfnFill(*pkData);
        KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(2, pkIcon->GetGCD(), pkData), false);
        EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));
    };
    Post([](KvUI_IconEventData& k) {
        k.SetNumber(0);
        k.SetText(u"ab");
        k.SetGaugeMaximum(100.0f);
        k.SetGaugeValue(40.0f);
        k.SetClickEnable(1);
        k.SetSelectable(1);
    });
    ASSERT_NE(pkIcon->GetNumberBadge(), nullptr);
    EXPECT_EQ(pkIcon->GetNumberBadge()->GetText(), u"0"); // 0 shows the digit
    ASSERT_NE(pkIcon->GetCaption(), nullptr);
    ASSERT_NE(pkIcon->GetGauge(), nullptr);
    EXPECT_EQ(pkIcon->GetGauge()->GetValue(), 40.0f);
    EXPECT_TRUE(pkIcon->IsClickEnable());
    EXPECT_TRUE(pkIcon->Selectable().IsSelectable());
    // the children stack gauge, caption, number badge from the bottom
    ASSERT_EQ(pkIcon->GetChildCount(), 3);
    EXPECT_EQ(pkIcon->GetChild(0), pkIcon->GetGauge());
    EXPECT_EQ(pkIcon->GetChild(2), pkIcon->GetNumberBadge());

    Post([](KvUI_IconEventData& k) {
        k.SetNumber(-1);
        k.SetText(u"");
        k.SetGaugeMaximum(-0.5f);
        k.SetSelected(1);
        k.SetLayerImageId(2); // the small-button cell
        k.SetOption(0);       // sounds off
    });
    EXPECT_EQ(pkIcon->GetNumberBadge(), nullptr);
    EXPECT_EQ(pkIcon->GetCaption(), nullptr);
    EXPECT_EQ(pkIcon->GetGauge(), nullptr);
    EXPECT_TRUE(pkIcon->Selectable().IsSelected());
    ASSERT_NE(pkIcon->GetSelectionImage(), nullptr); // the selection shows its animated image
    EXPECT_EQ(pkIcon->GetSelectionImage()->GetBitmapAnimType(), 2);
    EXPECT_EQ(pkIcon->GetChildCount(), 1);
    EXPECT_EQ(pkIcon->GetLayerOffset(1, 1), (GPoint{24, 12}));
    EXPECT_FALSE(pkIcon->IsSoundOn());
    EXPECT_EQ(Actions(), "6"); // the selection was reported

    Post([](KvUI_IconEventData& k) { k.SetSlotImageId(1); }); // the tri-state look of value 1
    EXPECT_EQ(pkIcon->GetTriStateValue(), 1);
    EXPECT_EQ(pkIcon->GetLayerSet().GetLayerColor(1, 0), 0xCCFF6868u);
    EXPECT_EQ(pkIcon->GetLayerSet().GetLayerOffset(0, 1), (GPoint{0, 14}));
}

// What the windows call by the names of their Parts: the overlay, the standard colours and the selectable
// value of the payload.
TEST_F(KvUI_IconCtrlTest, TheOverlayTheStandardColoursAndTheSelectGroupFlagByTheirWindowNames)
{
    IconWindow* pkWindow = AddWindow();
    KvUI_IconCtrl* pkIcon = AddIcon(pkWindow, 0);
    pkIcon->SetOverlay(1, true); // the dark shade
    ASSERT_NE(pkIcon->GetOverlayImage(), nullptr);
    GColor uiShade = 0;
    pkIcon->GetOverlayImage()->GetPropertyColor(GFC_Control_Image_Color_Inner, uiShade);
    EXPECT_EQ(uiShade, 0x99000000u);
    pkIcon->SetOverlay(0, false); // without refresh only the kind is stored
    EXPECT_NE(pkIcon->GetOverlayImage(), nullptr);
    pkIcon->SetOverlay(0, true);
    EXPECT_EQ(pkIcon->GetOverlayImage(), nullptr);

    GBitmap* pkImage = GBitmap::Create(4, 4);
    struct Case
    {
        const char* pcWhat;
        bool bStatic, bReset;
        bool bImageKept; // layer 2's picture survives
    } akCases[] = {
        {"SetDefaultColors with reset", false, true, false},
        {"SetDefaultColors without reset", false, false, true},
        {"SetStandardColors with reset", true, true, false},
        {"SetStandardColors without reset", true, false, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        KvUI_IconLayerSet kSet;
        kSet.SetLayerColor(0, 0x11111111u);
        kSet.SetLayerImage(2, pkImage);
        if (kCase.bStatic)
            KvUI_IconLayerSet::SetStandardColors(kSet, kCase.bReset);
        else
            kSet.SetDefaultColors(kCase.bReset);
        EXPECT_EQ(kSet.GetLayerColor(0, 0), 0x1A9EC0E3u);
        EXPECT_EQ(kSet.GetLayerColor(1, 0), 0xFFFFFFFFu);
        EXPECT_EQ(kSet.GetLayerImage(2, 0) == pkImage, kCase.bImageKept);
    }
    pkImage->Release();

    for (uint8_t ucSelectable : {0, 1}) {
        SCOPED_TRACE(ucSelectable);
        KvUI_IconEventData* pkData = new KvUI_IconEventData();
        pkData->SetSelectGroupFlag(ucSelectable);
        EXPECT_EQ(pkData->m_uiFlags, KvUI_IconEventData::FLAG_SELECTABLE);
        KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(2, pkIcon->GetGCD(), pkData), false);
        EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));
        EXPECT_EQ(pkIcon->Selectable().IsSelectable(), ucSelectable == 1);
    }
}

} // namespace
} // namespace ui_test
