// The control events applied to the client's controls through the queue: icons, buttons with their balloon
// help, option byte and click sound, radio buttons and check boxes, edits, gauges, images and the table
// settings; and the shop picture with its fallback.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PointBarCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "client/data/RvTableFileWriter.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"
#include "platform/testing/d3d9.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gfc/GBitmap.h>
#include <gfc/GDataAccess.h>
#include <gfc/GProperty.h>

#include <d3d9.h>

namespace ui_test {
namespace {

// A window holding one client control of each kind the events below address, resolved by GCD kind.
class ControlWindow : public TestWindow
{
public:
    // The button is put into check mode while the window is built, before any event can reach it;
    // the button test later expects IsChecked after a payload with SetCheck(1).
    ControlWindow()
    {
        m_pkIcon = Add(new KvUI_IconCtrl(0, false, -1), 10, 10, 32, 32);
        m_pkButton = Add(new KvUI_ButtonCtrl(), 50, 10, 59, 17);
        m_pkButton->SetCheckMode(true, false);
        m_pkRadio = Add(new KvUI_RadioButtonCtrl(), 50, 30, 20, 20);
        m_pkCheck = Add(new KvUI_CheckBoxCtrl(), 80, 30, 20, 20);
        m_pkEdit = Add(new KvUI_EditCtrl(), 10, 50, 150, 20);
        m_pkBar = Add(new KvUI_PointBarCtrl(), 10, 75, 120, 9);
        m_pkImage = Add(new KvUI_ImageCtrl(), 140, 50, 16, 16);
    }
    // Places the control, hands it to the window and gives up the reference from new, so that the
    // window's child list is what keeps it alive. The pointer comes back with its concrete type,
    // which spares the caller a cast, and must not be used once the window has gone.
    template <class T>
    T* Add(T* pkControl, int iX, int iY, int iWidth, int iHeight)
    {
        pkControl->SetPlacement(0, iX, iY, iWidth, iHeight);
        AddChild(pkControl);
        pkControl->Release();
        return pkControl;
    }
    // Looks at the kind alone: the handle in the address has already led to this window. A kind
    // without a control here is left to the base class.
    GCtrl* GetControlByGCD(const GCD& kGCD) override
    {
        switch (kGCD.m_iKind) {
        case KvUI_IconCtrl::GCD_KIND: return m_pkIcon;
        case KvUI_ButtonCtrl::GCD_KIND: return m_pkButton;
        case KvUI_RadioButtonCtrl::GCD_KIND: return m_pkRadio;
        case KvUI_CheckBoxCtrl::GCD_KIND: return m_pkCheck;
        case KvUI_EditCtrl::GCD_KIND: return m_pkEdit;
        case KvUI_PointBarCtrl::GCD_KIND: return m_pkBar;
        // The image control is addressed by the plain number 14, the same one the tests pass to
        // Queue and GCD. Changing it here alone would send those events to the default branch.
        case 14: return m_pkImage;
        default: return TestWindow::GetControlByGCD(kGCD);
        }
    }
    // These pointers hold no reference of their own, because Add has released it; they are valid
    // for as long as the window keeps its children.
    KvUI_IconCtrl* m_pkIcon;
    KvUI_ButtonCtrl* m_pkButton;
    KvUI_RadioButtonCtrl* m_pkRadio;
    KvUI_CheckBoxCtrl* m_pkCheck;
    KvUI_EditCtrl* m_pkEdit;
    KvUI_PointBarCtrl* m_pkBar;
    KvUI_ImageCtrl* m_pkImage;
};

// A Direct3D 9 device of the stand-in given to the test host's draw device, released after the host.
class TestDevice
{
public:
    // Needs a host whose main window exists. An ASSERT in here ends only this function, not the
    // calling test, so a caller that goes on to use the device has to check Device() for null
    // itself.
    void Create(plat::testing::GfcTestHost& kHost)
    {
        plat::testing::d3d9::Reset(plat::testing::d3d9::ShaderModel2());
        HWND hWindow = kHost.WindowManager().GetMainWindow();
        // The client area has the same 64 by 32 pixels as the back buffer requested below.
        plat::testing::d3d9::SetClientSize(hWindow, 64, 32);
        m_pkDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_pkDirect3D, nullptr);
        D3DPRESENT_PARAMETERS kParameters{};
        kParameters.BackBufferWidth = 64;
        kParameters.BackBufferHeight = 32;
        kParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        kParameters.BackBufferCount = 1;
        kParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        kParameters.hDeviceWindow = hWindow;
        kParameters.Windowed = TRUE;
        ASSERT_EQ(m_pkDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWindow,
                                             D3DCREATE_HARDWARE_VERTEXPROCESSING, &kParameters, &m_pkDevice),
                  D3D_OK);
        ASSERT_TRUE(kHost.Display().Initialize(m_pkDevice));
    }
    // Copes with a Create that stopped half way, since each pointer is tested first. The device
    // goes before the Direct3D object that made it, and the nulls make a second call harmless.
    void Release()
    {
        if (m_pkDevice)
            m_pkDevice->Release();
        if (m_pkDirect3D)
            m_pkDirect3D->Release();
        m_pkDevice = nullptr;
        m_pkDirect3D = nullptr;
    }
    IDirect3DDevice9* Device() const { return m_pkDevice; }

private:
    IDirect3D9* m_pkDirect3D = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
};

// The caller owns the returned reference. The tests hand the text to a payload and release it at
// once, so what is read later lives on the payload's or the control's reference.
GFormattedString* Text(const char16_t* pcText)
{
    return GFormattedString::Create(pcText);
}

// A missing text and an empty one both give an empty string. A test that has to know whether the
// text object is gone must compare the pointer with nullptr instead.
std::u16string PlainOf(const GFormattedString* pkText)
{
    return pkText ? std::u16string(pkText->GetPlainText().GetBuffer(), pkText->GetPlainText().GetLength())
                  : std::u16string();
}

class KvUI_ControlEventsTest : public UiTest
{
protected:
    // The UI must be running before the manager is given a sound player or a window. The window is
    // registered before it is placed and restored, and the handle from the registration goes into
    // the address of each event sent through Queue.
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        KvUI_GFCManager::SetSoundPlayer(&RecordSound);
        m_pkWindow = new ControlWindow;
        m_iHandle = KvUI_GFCManager::RegisterControl(m_pkWindow, 3);
        // Registration keeps the window alive from here on; the fixture's pointer is only
        // borrowed.
        m_pkWindow->Release();
        m_pkWindow->SetPlacement(0x4, 0, 0, 300, 200);
        m_pkWindow->OnRestore(nullptr, nullptr);
        // Registering and restoring the window may have left events or a sound behind. Both are
        // dropped, so that a test sees just what it queued and starts from -1, no sound pending.
        KvUI_GFCManager::ClearEventQueue();
        KvUI_GFCManager::SetPendingSound(-1);
    }
    // The queued event of the address's kind; its payload as the type the kind gets.
    template <class Payload>
    Payload* Queue(int32_t iKind)
    {
        // The event is already in the queue when its payload is returned. The caller may still
        // fill it in, because nothing is applied before the next Update. A payload of another type
        // than the one asked for comes back as null.
        KvUI_ControlEvent* pkEvent = KvUI_GFCManager::PostCtrlEventByGCD(GCD(m_iHandle, iKind), 0);
        EXPECT_NE(pkEvent, nullptr) << iKind;
        return pkEvent ? dynamic_cast<Payload*>(pkEvent->m_pkPayload) : nullptr;
    }
    // Applies the queue the way the frame does and empties it.
    bool Apply()
    {
        // The result is taken before the queue is cleared. No test touches a payload after Apply;
        // the table test, which reads values written back into its payload, calls Update and
        // ClearEventQueue separately for that reason.
        const bool bResult = KvUI_GFCManager::Update(1.0f);
        KvUI_GFCManager::ClearEventQueue();
        return bResult;
    }
    // Reading also resets the pending sound to -1, so each click is judged by itself and an
    // earlier sound cannot satisfy a later check.
    int32_t TakeSound()
    {
        const int32_t iSound = KvUI_GFCManager::GetPendingSound();
        KvUI_GFCManager::SetPendingSound(-1);
        return iSound;
    }
    ControlWindow* m_pkWindow = nullptr;
    int32_t m_iHandle = 0;
};

TEST_F(KvUI_ControlEventsTest, TheButtonEventSizesTheCaptionAndSetsBalloonCheckOptionAndSound)
{
    KvUI_ButtonCtrl* pkButton = m_pkWindow->m_pkButton;
    // 7 x display columns + 14 by 17: two ASCII letters are two columns, two Japanese characters four.
    const struct
    {
        const char16_t* pcCaption;
        int iWidth;
    } akCaptions[] = {{u"OK", 28}, {u"\u65E5\u672C", 42}, {u"", 14}};
    // The same button goes through the three captions in turn. The empty one comes last and gives
    // 7 x 0 + 14 = 14, the width that the check after the next payload expects to find unchanged.
    for (const auto& kCase : akCaptions) {
        Queue<KvUI_ButtonEventData>(KvUI_ButtonCtrl::GCD_KIND)->SetCaption(kCase.pcCaption);
        EXPECT_TRUE(Apply());
        EXPECT_EQ(pkButton->GetText(), GString(kCase.pcCaption));
        EXPECT_EQ(pkButton->GetSize().width, kCase.iWidth);
        EXPECT_EQ(pkButton->GetWidth(), kCase.iWidth);
        EXPECT_EQ(pkButton->GetHeight(), 17);
    }

    // Balloon help, check, option byte and click sound off, in one payload.
    KvUI_ButtonEventData* pkData = Queue<KvUI_ButtonEventData>(KvUI_ButtonCtrl::GCD_KIND);
    GFormattedString* pkHelp = Text(u"press me");
    pkData->SetBalloonHelp(pkHelp);
    pkHelp->Release();
    pkData->SetCheck(1);
    pkData->SetOption(7);
    pkData->SetClickSound(0);
    EXPECT_TRUE(Apply());
    EXPECT_EQ(PlainOf(pkButton->GetBalloonHelp()), u"press me");
    EXPECT_TRUE(pkButton->IsChecked());
    EXPECT_EQ(pkButton->GetOption(), 7);
    EXPECT_FALSE(pkButton->IsSoundOn());
    EXPECT_EQ(pkButton->GetSize().width, 14); // no caption bit: the size stays

    // The pointer over the button opens the balloon with the text; a click plays nothing.
    KvUI_BalloonHelpCtrl* pkBalloon = KvUI_Cast<KvUI_BalloonHelpCtrl>(KvUI_GFCManager::GetBalloonWindow());
    ASSERT_NE(pkBalloon, nullptr);
    const GPoint kAt = pkButton->GetScreenOrigin();
    // Three pixels in from the corner is still inside the button, which is 14 by 17 at this point.
    host->Move(kAt.x + 3, kAt.y + 3);
    EXPECT_FALSE(pkBalloon->IsClosed());
    EXPECT_EQ(KvUI_GFCManager::GetPopupOwner(), pkButton);
    EXPECT_EQ(std::u16string(pkBalloon->GetText().GetBuffer()), u"press me");
    // Execute stands for the click here. TakeSound then reads what it left pending: -1 with the
    // sound off, 1016 once it is on again.
    pkButton->Execute();
    EXPECT_EQ(TakeSound(), -1);

    // Sound on again; the other fields stay as they were without their bits.
    Queue<KvUI_ButtonEventData>(KvUI_ButtonCtrl::GCD_KIND)->SetClickSound(1);
    EXPECT_TRUE(Apply());
    pkButton->Execute();
    EXPECT_EQ(TakeSound(), 1016);
    EXPECT_EQ(pkButton->GetOption(), 7);
    EXPECT_NE(pkButton->GetBalloonHelp(), nullptr);

    // An empty balloon text removes the help.
    KvUI_ButtonEventData* pkClear = Queue<KvUI_ButtonEventData>(KvUI_ButtonCtrl::GCD_KIND);
    // The help is removed by a text object with no characters, not by a null pointer. The result
    // is compared with nullptr because PlainOf would give the same answer for an empty help text.
    GFormattedString* pkEmpty = Text(u"");
    pkClear->SetBalloonHelp(pkEmpty);
    pkEmpty->Release();
    EXPECT_TRUE(Apply());
    EXPECT_EQ(pkButton->GetBalloonHelp(), nullptr);
}

TEST_F(KvUI_ControlEventsTest, RadioAndCheckBoxEventsSetTheToggleValueAndTheBalloon)
{
    // The radio button keeps the number it is sent, while the check box turns it into 0 or 1. So 5
    // gives 5 and 1, and -3 gives -3 and 1: a negative number counts as checked.
    const struct
    {
        int32_t iCheck;
        int32_t iRadio;
        int32_t iCheckBox;
    } akCases[] = {{5, 5, 1}, {0, 0, 0}, {-3, -3, 1}};
    // Both events wait in the queue together and one Apply carries them out.
    for (const auto& kCase : akCases) {
        Queue<KvUI_RadioEventData>(KvUI_RadioButtonCtrl::GCD_KIND)->SetCheck(kCase.iCheck);
        Queue<KvUI_CheckBoxEventData>(KvUI_CheckBoxCtrl::GCD_KIND)->SetCheck(kCase.iCheck);
        EXPECT_TRUE(Apply());
        EXPECT_EQ(m_pkWindow->m_pkRadio->GetToggleAccess()->GetValue(), kCase.iRadio) << kCase.iCheck;
        EXPECT_EQ(m_pkWindow->m_pkCheck->GetToggleAccess()->GetValue(), kCase.iCheckBox) << kCase.iCheck;
    }
    GFormattedString* pkHelp = Text(u"one of three");
    Queue<KvUI_RadioEventData>(KvUI_RadioButtonCtrl::GCD_KIND)->SetBalloonHelp(pkHelp);
    Queue<KvUI_CheckBoxEventData>(KvUI_CheckBoxCtrl::GCD_KIND)->SetBalloonHelp(pkHelp);
    // One text object serves both payloads, so it is released only after the second has received
    // it.
    pkHelp->Release();
    EXPECT_TRUE(Apply());
    EXPECT_EQ(PlainOf(m_pkWindow->m_pkRadio->GetBalloonHelp()), u"one of three");
    EXPECT_EQ(PlainOf(m_pkWindow->m_pkCheck->GetBalloonHelp()), u"one of three");
    // The 1 is left from the last case above, where -3 checked the box.
    EXPECT_EQ(m_pkWindow->m_pkCheck->GetToggleAccess()->GetValue(), 1); // no check bit: unchanged
}

TEST_F(KvUI_ControlEventsTest, TheEditEventReplacesTheTextOfAReadOnlyEditAndKeepsItsSelection)
{
    KvUI_EditCtrl* pkEdit = m_pkWindow->m_pkEdit;
    pkEdit->SetText(u"old words");
    pkEdit->SetSelection(1, 3);
    // Both flag words are set by one call, so the second is read and passed back unchanged. The
    // read-only flag is added after SetText and SetSelection have prepared the edit.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() | kGEditReadOnly, pkEdit->GetEditFlags2());
    struct Case
    {
        const char* pcWhat;
        const char16_t* pcText; // null: the payload holds no text object
        const char16_t* pcResult;
        // The selection expected after the event, starting from 1 to 3 each time. In "ab", with
        // two characters, the end is cut from 3 to 2 and the start stays at 1; in an empty text
        // both become 0.
        int32_t iStart, iEnd;
    } akCases[] = {
        {"a longer text", u"new text here", u"new text here", 1, 3},
        {"a shorter text: the selection is cut to it", u"ab", u"ab", 1, 2},
        {"no text object empties the edit", nullptr, u"", 0, 0},
    };
    for (const Case& kCase : akCases) {
        KvUI_EditEventData* pkData = Queue<KvUI_EditEventData>(KvUI_EditCtrl::GCD_KIND);
        GFormattedString* pkText = kCase.pcText ? Text(kCase.pcText) : nullptr;
        // SetText is called even when there is no text object. That differs from not calling it: a
        // null text empties the edit, whereas the balloon event further down, without SetText,
        // leaves the words alone.
        pkData->SetText(pkText);
        if (pkText)
            pkText->Release();
        EXPECT_TRUE(Apply()) << kCase.pcWhat;
        EXPECT_EQ(pkEdit->GetText(), GString(kCase.pcResult)) << kCase.pcWhat;
        EXPECT_TRUE(pkEdit->IsReadOnly()) << kCase.pcWhat;
        // Both start at -1, which no case expects, so a GetSelection that wrote nothing would be
        // noticed.
        int32_t iStart = -1, iEnd = -1;
        pkEdit->GetSelection(iStart, iEnd);
        EXPECT_EQ(iStart, kCase.iStart) << kCase.pcWhat;
        EXPECT_EQ(iEnd, kCase.iEnd) << kCase.pcWhat;
        // Puts the selection back for the next case, since this one may have cut it.
        pkEdit->SetSelection(1, 3);
    }
    // A writable edit stays writable; the balloon bit alone leaves the text.
    pkEdit->SetEditFlags(pkEdit->GetEditFlags() & ~kGEditReadOnly, pkEdit->GetEditFlags2());
    pkEdit->SetText(u"kept");
    GFormattedString* pkHelp = Text(u"type here");
    Queue<KvUI_EditEventData>(KvUI_EditCtrl::GCD_KIND)->SetBalloonHelp(pkHelp);
    pkHelp->Release();
    EXPECT_TRUE(Apply());
    EXPECT_EQ(pkEdit->GetText(), GString(u"kept"));
    EXPECT_FALSE(pkEdit->IsReadOnly());
    EXPECT_EQ(PlainOf(pkEdit->GetBalloonHelp()), u"type here");
}

TEST_F(KvUI_ControlEventsTest, TheGaugeEventAppliesOnlyTheFieldsItsBitsName)
{
    KvUI_PointBarCtrl* pkBar = m_pkWindow->m_pkBar;
    // Remembered before any event, to show that a value and a maximum alone do not touch the
    // colour in mode 0.
    const uint32_t uiStartColor = pkBar->GetBarColor();
    KvUI_PointBarEventData* pkData = Queue<KvUI_PointBarEventData>(KvUI_PointBarCtrl::GCD_KIND);
    pkData->SetValue(50);
    pkData->SetMaximum(200);
    EXPECT_TRUE(Apply());
    // The payload takes whole numbers and the bar holds floats, while the texts show them without
    // decimals.
    EXPECT_EQ(pkBar->GetValue(), 50.0f);
    EXPECT_EQ(pkBar->GetMaxValue(), 200.0f);
    EXPECT_EQ(pkBar->GetValueText()->GetText(), u"50");
    EXPECT_EQ(pkBar->GetMaximumText()->GetText(), u"200");
    EXPECT_EQ(pkBar->GetBarColor(), uiStartColor); // colour mode 0 keeps the colour
    // The number texts are kept up to date even while they are hidden.
    EXPECT_FALSE(pkBar->GetValueText()->IsVisible());

    // The display option picks the colour band by ratio: 0.25 is past the first band of mode 1.
    pkData = Queue<KvUI_PointBarEventData>(KvUI_PointBarCtrl::GCD_KIND);
    pkData->SetDisplayOption(1);
    pkData->SetVisible(1);
    // The payload takes colours as signed numbers, hence the cast. The bits are unchanged, so the
    // bar's unsigned colour can be compared with the same constant.
    pkData->SetTextColor(static_cast<int32_t>(0xFF00FF00u));
    GFormattedString* pkHelp = Text(u"health");
    pkData->SetBalloonHelp(pkHelp);
    pkHelp->Release();
    EXPECT_TRUE(Apply());
    EXPECT_EQ(pkBar->GetColorMode(), 1);
    // The ratio comes from the first event, 50 / 200 = 0.25, which this payload does not send
    // again. Choosing the mode is therefore enough to have the colour worked out anew.
    EXPECT_EQ(pkBar->GetBarColor(), 0xFFD18500u);
    EXPECT_TRUE(pkBar->GetValueText()->IsVisible());
    EXPECT_TRUE(pkBar->GetSeparatorText()->IsVisible());
    EXPECT_EQ(pkBar->GetValueText()->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(pkBar->GetMaximumText()->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(PlainOf(pkBar->GetBalloonHelp()), u"health");
    EXPECT_EQ(pkBar->GetValue(), 50.0f);

    // A value below a quarter moves into the first band; an explicit bar colour then replaces it.
    Queue<KvUI_PointBarEventData>(KvUI_PointBarCtrl::GCD_KIND)->SetValue(20);
    EXPECT_TRUE(Apply());
    // 20 / 200 = 0.1 lies below a quarter. The mode is still 1 from the event before, so a new
    // value by itself changes the colour.
    EXPECT_EQ(pkBar->GetBarColor(), 0xFFBE0000u);
    pkData = Queue<KvUI_PointBarEventData>(KvUI_PointBarCtrl::GCD_KIND);
    pkData->SetBarColor(static_cast<int32_t>(0xFF123456u));
    pkData->SetVisible(0);
    EXPECT_TRUE(Apply());
    // The colour mode is not sent again, yet the explicit colour is what remains after the event,
    // and the value of 20 is untouched.
    EXPECT_EQ(pkBar->GetBarColor(), 0xFF123456u);
    EXPECT_FALSE(pkBar->GetMaximumText()->IsVisible());
    EXPECT_EQ(pkBar->GetValue(), 20.0f);
}

TEST_F(KvUI_ControlEventsTest, TheImageEventWrapsTheTextureAndTintsTheBitmap)
{
    TestDevice kDevice;
    kDevice.Create(*host);
    IDirect3DDevice9* pkDevice = kDevice.Device();
    // Create's own assertions cannot stop this test, so the device is checked again before it is
    // used.
    ASSERT_NE(pkDevice, nullptr);
    IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(pkDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr), D3D_OK);
    KvUI_ImageEventData* pkData = Queue<KvUI_ImageEventData>(14);
    pkData->SetTexture(pkTexture);
    pkData->SetColor(0x80FF8040u);
    EXPECT_TRUE(Apply());
    // This pointer is also the yardstick for the colour-only event below: finding the same address
    // there means that no new bitmap was wrapped around the texture.
    GBitmapD3D9* pkBitmap = dynamic_cast<GBitmapD3D9*>(m_pkWindow->m_pkImage->GetBitmap());
    ASSERT_NE(pkBitmap, nullptr);
    EXPECT_EQ(pkBitmap->GetTexture(), pkTexture);
    // Set to a colour other than the expected one, so that the property has to be really read.
    GColor uiColor = 0;
    EXPECT_TRUE(m_pkWindow->m_pkImage->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiColor));
    EXPECT_EQ(uiColor, 0x80FF8040u);
    // The colour alone keeps the bitmap.
    Queue<KvUI_ImageEventData>(14)->SetColor(0xFFFFFFFFu);
    EXPECT_TRUE(Apply());
    EXPECT_EQ(m_pkWindow->m_pkImage->GetBitmap(), pkBitmap);
    // Gives up the test's own reference, which was kept until the comparisons were done. The
    // control then lets go of its bitmap before the device is released.
    pkTexture->Release();
    m_pkWindow->m_pkImage->SetBitmap(nullptr);
    kDevice.Release(); // the host's draw device keeps its own reference until the host goes
}

TEST_F(KvUI_ControlEventsTest, TheIconUpdateRunsEveryFieldThroughTheQueue)
{
    KvUI_IconCtrl* pkIcon = m_pkWindow->m_pkIcon;
    // A recognisable colour on layer 0. It must survive the first event and give way to 0xFF010203
    // in the second.
    pkIcon->GetLayerSet().SetLayerColor(0, 0xFF445566u);
    KvUI_IconEventData* pkData = Queue<KvUI_IconEventData>(KvUI_IconCtrl::GCD_KIND);
    pkData->SetDragEnable(1);
    pkData->SetOverlayType(1);
    // The first number is the overlay's duration and the second the time already elapsed, so this
    // overlay starts a quarter of the way through: 0.5 of 2.0.
    pkData->SetOverlayValues(2.0f, 0.5f);
    pkData->SetSecondOverlay(3.0f, 1.0f);
    GFormattedString* pkHelp = Text(u"a sword");
    pkData->SetBalloonHelp(pkHelp);
    pkHelp->Release();
    EXPECT_TRUE(Apply());
    EXPECT_TRUE(pkIcon->IsDragEnable());
    EXPECT_EQ(pkIcon->GetOverlayType(), 1);
    EXPECT_EQ(pkIcon->GetOverlayDuration(), 2.0f);
    EXPECT_EQ(pkIcon->GetOverlayElapsed(), 0.5f);
    EXPECT_NE(pkIcon->GetOverlayImage(), nullptr);
    EXPECT_EQ(pkIcon->GetSecondDuration(), 3.0f);
    EXPECT_NE(pkIcon->GetSecondOverlayImage(), nullptr);
    EXPECT_EQ(PlainOf(pkIcon->GetBalloonHelp()), u"a sword");
    EXPECT_EQ(pkIcon->GetLayerSet().GetLayerColor(0, 0), 0xFF445566u); // no reset bit: the look stays

    // The reset runs before the payload's own look is applied.
    pkData = Queue<KvUI_IconEventData>(KvUI_IconCtrl::GCD_KIND);
    pkData->SetBaseColor(0xFF010203u);
    // A duration of -1 takes the second overlay image away again.
    pkData->SetSecondOverlay(-1.0f, 0.0f);
    pkData->SetDragEnable(0);
    EXPECT_TRUE(Apply());
    EXPECT_EQ(pkIcon->GetLayerSet().GetLayerColor(0, 0), 0xFF010203u);
    EXPECT_EQ(pkIcon->GetSecondOverlayImage(), nullptr);
    EXPECT_FALSE(pkIcon->IsDragEnable());

    // Without an icon or a payload nothing is applied.
    KvUI_IconEventData kData;
    // Called directly, past the queue. A payload in which no field was set still counts as
    // applied; only a missing icon or a missing payload gives false.
    EXPECT_FALSE(KvUI_GFCManager::ApplyIconEventData(nullptr, &kData));
    EXPECT_FALSE(KvUI_GFCManager::ApplyIconEventData(pkIcon, nullptr));
    EXPECT_TRUE(KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData));
    // Built by hand, because the payload has to be null. The address leads to the existing icon,
    // so the payload is the sole reason for the failure, which shows both in Update's result and
    // in the log.
    KvUI_GFCManager::PostEventMessage(new KvUI_ControlEvent(2, GCD(m_iHandle, KvUI_IconCtrl::GCD_KIND), nullptr),
                                      false);
    EXPECT_FALSE(Apply());
    EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos);
}

TEST_F(KvUI_ControlEventsTest, EachTypeRefusesAControlOfAnotherClassAndAKitOnlyControl)
{
    // Every control event type, addressed to the window's image control (or, for the image type, to the
    // button): the class test fails, one record is written and nothing changes.
    const struct
    {
        int32_t iType;
        KvUI_EventPayload* pkPayload;
        // The control's kind, which is a different numbering from iType: type 14 is the label
        // event, but kind 14 is the image control. The image event goes to kind 6, the button,
        // because the image control would accept it.
        int32_t iKind;
    } akCases[] = {
        {2, new KvUI_IconEventData(), 14},       {5, new KvUI_ButtonEventData(), 14},
        {7, new KvUI_RadioEventData(), 14},      {8, new KvUI_CheckBoxEventData(), 14},
        {9, new KvUI_ComboEventData(), 14},      {11, new KvUI_SliderEventData(), 14},
        {13, new KvUI_BitmapFontEventData(), 14}, {14, new KvUI_LabelEventData(), 14},
        {15, new KvUI_EditEventData(), 14},      {17, new KvUI_PointBarEventData(), 14},
        {18, new KvUI_ImageEventData(), 6},      {20, new KvUI_TableSettingsEventData(), 14},
        {21, new KvUI_ScrollEventData(), 14},
    };
    for (const auto& kCase : akCases) {
        // Counted anew in each pass, so that the check below demands exactly one more record for
        // this very event.
        const size_t uiLines = LogLines().size();
        KvUI_ControlEvent kEvent(kCase.iType, GCD(m_iHandle, kCase.iKind), kCase.pkPayload);
        // The event goes straight to the processing function and never enters the queue, so each
        // refusal can be told apart by its own result.
        EXPECT_FALSE(KvUI_GFCManager::ProcessEventMessage(&kEvent, false)) << kCase.iType;
        EXPECT_EQ(LogLines().size(), uiLines + 1) << kCase.iType;
        EXPECT_NE(LastLogLine().find("ProcessEventMessage error"), std::string::npos) << kCase.iType;
    }

    // A kit button without the client part is not a client button.
    GButtonCtrl* pkKitButton = m_pkWindow->Add(new GButtonCtrl(), 200, 100, 40, 17);
    pkKitButton->Init(u"kit", nullptr, nullptr, nullptr, 0, 0);
    class KitWindow : public TestWindow
    {
    public:
        GCtrl* m_pkTarget = nullptr;
        // Any address gives the target. The fixture's window could not be used for this, since it
        // answers the button kind with its client button.
        GCtrl* GetControlByGCD(const GCD&) override { return m_pkTarget; }
    };
    KitWindow* pkKitWindow = new KitWindow;
    pkKitWindow->m_pkTarget = pkKitButton;
    const int32_t iKitHandle = KvUI_GFCManager::RegisterControl(pkKitWindow, 3);
    pkKitWindow->Release();
    KvUI_ButtonEventData* pkData = new KvUI_ButtonEventData();
    pkData->SetCaption(u"no");
    // Type, kind and payload all fit a button here. The class of the control found is the one
    // thing that does not, and the caption must stay "kit".
    KvUI_ControlEvent kEvent(5, GCD(iKitHandle, KvUI_ButtonCtrl::GCD_KIND), pkData);
    EXPECT_FALSE(KvUI_GFCManager::ProcessEventMessage(&kEvent, false));
    EXPECT_EQ(pkKitButton->GetText(), GString(u"kit"));
}

TEST_F(KvUI_ControlEventsTest, TableSettingsMarkSelectAndSetTheKitTablesSettings)
{
    class TableWindow : public TestWindow
    {
    public:
        GCtrl* GetControlByGCD(const GCD& kGCD) override
        {
            return kGCD.m_iKind == KvUI_TableCtrl::GCD_KIND ? m_pkTable : TestWindow::GetControlByGCD(kGCD);
        }
        // Stays null until the table has been built, which needs the window's handle and so comes
        // after the registration.
        KvUI_TableCtrl* m_pkTable = nullptr;
    };
    TableWindow* pkWindow = new TableWindow;
    const int32_t iHandle = KvUI_GFCManager::RegisterControl(pkWindow, 2);
    pkWindow->Release();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(3, 2, 0, 0, nullptr);
    // The table gets the same address that the events below are sent to.
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    pkTable->SetPlacement(0, 0, 0, 200, 100);
    pkWindow->AddChild(pkTable);
    pkWindow->m_pkTable = pkTable;
    pkTable->Release();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pkTable->InsertItem(-1, 0, false, false));
    pkTable->RenumberCells();
    // Cell selection is switched on before the first event, which selects a row and a column
    // together.
    pkTable->m_ucCellSelect = 1;

    // Posts a new event with each call and returns its payload to be filled. The static_cast
    // relies on the table kind being given a payload of exactly this type.
    auto Settings = [&] {
        return static_cast<KvUI_TableSettingsEventData*>(
            KvUI_GFCManager::PostCtrlEventByGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND), 0)->m_pkPayload);
    };
    KvUI_TableSettingsEventData* pkData = Settings();
    pkData->SetSecond(1, 1);
    pkData->SetMarkedRow(1);
    pkData->SetMarkedColumn(0);
    pkData->SetSoundOn(0);
    pkData->SetValue(9);
    // Update is called without Apply, so the queue has to be cleared by hand before the next event
    // is posted; otherwise this one would still be in it.
    EXPECT_TRUE(KvUI_GFCManager::Update(1.0f));
    EXPECT_EQ(pkTable->m_iSelectedRow, 1);
    EXPECT_EQ(pkTable->m_iSelectedColumn, 1);
    EXPECT_EQ(pkTable->m_iMarkedRow, 1);
    EXPECT_EQ(pkTable->m_iMarkedColumn, 0);
    EXPECT_EQ(pkTable->m_ucSoundOn, 0);
    // One SetValue shows up in both setting 13 and setting 6.
    EXPECT_EQ(pkTable->GetSetting(13), 9);
    EXPECT_EQ(pkTable->GetSetting(6), 9);
    KvUI_GFCManager::ClearEventQueue();

    // A -1 means none, not the last line: written back as -2, and the pair's column turns both to -2.
    pkData = Settings();
    pkData->SetSecond(-1, 1);
    pkData->SetRow(-1);
    // Kept for reading the numbers that Update writes back. The queue may be cleared only after
    // these checks, because the payload belongs to a queued event.
    KvUI_TableSettingsEventData* pkSecond = pkData;
    EXPECT_TRUE(KvUI_GFCManager::Update(2.0f));
    EXPECT_EQ(pkSecond->m_iRow, -2);
    // SetSecond(-1, 1) named a valid column, but without a row the pair is no cell, so the column
    // loses its 1 as well.
    EXPECT_EQ(pkSecond->m_iSecondColumn, -2);
    EXPECT_EQ(pkSecond->m_iSecondRow, -2);
    EXPECT_NE(pkTable->m_iSelectedRow, 1); // the last row was not selected
    EXPECT_EQ(pkTable->m_ucHasSelection, 0);
    EXPECT_EQ(pkTable->GetSetting(13), 9); // no value bit: the settings stay
    KvUI_GFCManager::ClearEventQueue();
}

// ---- the shop picture

const char* const kIconSchema = "ind\tu16\tid\nary\tu8\t2\tpad\nary\ts8\t100\ttext\n";

class KvUI_ShopImageTest : public UiTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it provides the data folder and the host. The table
        // files and the device are in place before the UI starts.
        UiTest::SetUp();
        const std::string kClient = "BinaryData/Client/";
        std::vector<catalogue_test::RawRecord> kRecords;
        // A record is 104 bytes by the schema: a 2-byte id at 0, 2 bytes of padding and 100 bytes
        // of text at 4. The items stand for a name with a picture, a name without one and an empty
        // name.
        const std::pair<uint16_t, const char*> akItems[] = {{701, "sword01"}, {702, "noshop"}, {703, ""}};
        for (const auto& kItem : akItems)
            kRecords.push_back(catalogue_test::RawRecord(104).Put<uint16_t>(0, kItem.first).PutText(4, kItem.second));
        Data().Write(kClient + "CIconDataFormat.txt", kIconSchema);
        Data().Write(kClient + "CIconData_Item.bin", catalogue_test::PlainFile(kRecords));
        m_kDevice.Create(*host);
        StartUi();
    }
    void TearDown() override
    {
        // The UI goes down while the device still exists, since the shop texture is released only
        // then.
        UiTest::TearDown();
        m_kDevice.Release();
    }
    TestDevice m_kDevice;
    // The width of the texture's top level; 0 for none.
    static UINT WidthOf(IDirect3DTexture9* pkTexture)
    {
        D3DSURFACE_DESC kDesc = {};
        // A null texture and a failed query both give 0. No case expects that width, so a missing
        // picture cannot pass for a real one.
        return pkTexture && pkTexture->GetLevelDesc(0, &kDesc) == D3D_OK ? kDesc.Width : 0;
    }
};

TEST_F(KvUI_ShopImageTest, AnItemWithoutItsOwnPictureGetsTheNowPrintingPicture)
{
    // The loader knows the pictures by their contents, so a TGA under the ".dds" names serves.
    Data().Write("Interface/tga/shop_sword01.dds", TgaImage(8, 2, 0xFF00FF00u));
    EXPECT_EQ(KvUI_GFCManager::GetShopImage(702), nullptr); // no fallback picture yet: nothing
    // The fallback is written after a request has already failed for lack of it. Item 702 finds it
    // in the loop below, so the failure is not remembered.
    Data().Write("Interface/tga/icon_nowprinting.dds", TgaImage(4, 2, 0xFF0000FFu));
    const struct
    {
        const char* pcWhat;
        int32_t iItem;
        UINT uiWidth;
    } akCases[] = {
        {"its own picture", 701, 8},
        {"a name without a picture", 702, 4},
        {"an empty name", 703, 4},
        {"not in the icon table", 9999, 4},
        {"a negative id", -1, 4},
    };
    // The two pictures are told apart by width, 8 for the item's own and 4 for the fallback. It is
    // read at once, before the next call releases the texture.
    for (const auto& kCase : akCases)
        EXPECT_EQ(WidthOf(KvUI_GFCManager::GetShopImage(kCase.iItem)), kCase.uiWidth) << kCase.pcWhat;
    // Each call releases the previous texture; the last one goes with the shutdown.
    IDirect3DTexture9* pkLast = KvUI_GFCManager::GetShopImage(701);
    ASSERT_NE(pkLast, nullptr);
    // AddRef and Release together read the count, as Release returns what is left. A 1 means that
    // the manager's reference is the only one, and the repeated calls above have left none behind.
    pkLast->AddRef();
    EXPECT_EQ(pkLast->Release(), 1u);
}

} // namespace
} // namespace ui_test
