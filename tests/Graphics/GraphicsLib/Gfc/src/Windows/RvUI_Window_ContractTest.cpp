// The contract window (window 344) on its own: its parts' places, the offered devil's picture, tint and names, and
// the accept button's strip.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Contract.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace window_test {
namespace {

// Checks the contract window by comparing pixel positions, colours and texts with fixed values.
// PrepareContract supplies the texts and images, and SampleDevil builds the record that SetDevil
// shows; the screen sample and the tests share both. Positions are taken relative to the window's
// origin, so the checks hold wherever the window opens. The tests drive the window through
// SetDevil, SetRemainingTime, a message and the pointer, then read the controls back.
GPoint ContractOffset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

std::string ContractLabel(const KvUI_LabelCtrl* pkLabel)
{
    return GString(pkLabel->GetText()).ToUtf8();
}

// Returns 0 when no colour is set. Every colour expected below has a full alpha byte, so a missing
// one fails the check instead of passing by chance.
uint32_t TintOf(GImageCtrl* pkTint)
{
    const GPropertyValue* pkColor = pkTint->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
    return pkColor ? static_cast<uint32_t>(pkColor->number) : 0u;
}

void PrepareContract(WindowTest& kTest)
{
    kTest.GfcTexts({{74000, "詳細"}, {74001, "閉じる"}, {74100, "契約する"}, {74101, "仲魔の贈り物"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Contract::IMAGE_CELL_FRAME, 37, 37, 0xFF203040u);
    // The tint frame takes its size from this image, and the layout test expects 32 x 32, so the
    // two change together.
    kTest.Image(RvUI_Window_Contract::IMAGE_TINT_FRAME, 32, 32, 0x80FFFFFFu);
    kTest.Image(62031, 173, 19, 0xFF102030u);
    // The height is four cells of 28 pixels, and 88 x 28 is the size the layout test expects of
    // the accept button. The image offsets checked at the end are multiples of that 28.
    kTest.Image(62075, 88, 112, 0xFF305070u);
    // The id must equal the pictureImageId set in SampleDevil, since the picture's bitmap is
    // expected to be present once a devil is shown.
    kTest.Image(60005, 32, 32, 0xFF806040u);
}

// Only the colour class varies between calls, so a change of tint can come from nothing else.
ContractDevilView SampleDevil(int32_t iClass)
{
    ContractDevilView kView;
    kView.pictureImageId = 60005;
    kView.colorClass = iClass;
    std::snprintf(kView.typeName, sizeof(kView.typeName), "妖精");
    std::snprintf(kView.devilName, sizeof(kView.devilName), "ピクシー");
    return kView;
}

void FillContract(WindowTest&, int32_t iHandle)
{
    if (RvUI_Window_Contract* pkWindow = KvUI_Cast<RvUI_Window_Contract>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetDevil(SampleDevil(1));
        // Minutes come first, then seconds: 2 and 30 stand for 02:30, just as 0 and 59 read
        // "00:59" in the test below.
        pkWindow->SetRemainingTime(2, 30);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Contract, &PrepareContract, &FillContract);

class ContractWindow : public WindowTest
{
protected:
    // No frame is run here, unlike in the clan fixture; a test that needs one before it measures
    // runs it itself.
    RvUI_Window_Contract* OpenContract()
    {
        PrepareContract(*this);
        RegisterListedWindow("RvUI_Window_Contract");
        return KvUI_Cast<RvUI_Window_Contract>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Contract::WINDOW_ID)));
    }
};

TEST_F(ContractWindow, PartsLieWhereTheLayoutPutsThem)
{
    RvUI_Window_Contract* pkWindow = OpenContract();
    ASSERT_NE(pkWindow, nullptr);
    Frame();
    EXPECT_EQ(pkWindow->GetWidth(), 173);
    EXPECT_EQ(pkWindow->GetHeight(), 161);
    struct Case
    {
        GCtrl* pkControl;
        int iX;
        int iY;
        int iWidth;
        int iHeight;
        const char* pcWhat;
    };
    // The places follow from one another: the band at 49 plus 3 gives 52, and the second name lies
    // 18 lower at 70. Both names start at 40 and run to the right edge, 173 - 40 = 133 wide. The
    // close button keeps 3 pixels from that edge, so it starts at 173 - 3 - 71 = 99.
    const Case akCases[] = {
        {pkWindow->GetPicture(), 3, 52, 32, 32, "the picture in the cell frame at (3, 3) of the band at 49"},
        {pkWindow->GetTintFrame(), 3, 52, 32, 32, "the tint frame over it at its image's size"},
        {pkWindow->GetTypeName(), 40, 52, 173 - 40, 18, "the type name"},
        {pkWindow->GetDevilName(), 40, 70, 173 - 40, 18, "the devil name"},
        {pkWindow->GetAcceptButton(), 42, 96, 88, 28, "the accept button"},
        {pkWindow->GetTimerText(), 121, 128, 45, 12, "the timer text in the bar at 126"},
        {pkWindow->GetButton(0), 3, 142, 71, 17, "details at the left of the bar at 142"},
        {pkWindow->GetButton(1), 173 - 3 - 71, 142, 71, 17, "close at the right"},
    };
    for (const Case& k : akCases) {
        ASSERT_NE(k.pkControl, nullptr) << k.pcWhat;
        const GPoint kAt = ContractOffset(k.pkControl, pkWindow);
        EXPECT_EQ(kAt.x, k.iX) << k.pcWhat;
        EXPECT_EQ(kAt.y, k.iY) << k.pcWhat;
        EXPECT_EQ(k.pkControl->GetWidth(), k.iWidth) << k.pcWhat;
        EXPECT_EQ(k.pkControl->GetHeight(), k.iHeight) << k.pcWhat;
    }
    EXPECT_EQ(pkWindow->GetButton(0)->GetText().ToUtf8(), "詳細");
    // The timer already shows a full text before any time has been set.
    EXPECT_EQ(GString(pkWindow->GetTimerText()->GetText().c_str()).ToUtf8(), "00:00");
}

TEST_F(ContractWindow, TheDevilShowsItsPictureNamesAndClassColour)
{
    RvUI_Window_Contract* pkWindow = OpenContract();
    ASSERT_NE(pkWindow, nullptr);
    // Empty until the task gives a devil.
    EXPECT_EQ(ContractLabel(pkWindow->GetTypeName()), "");
    EXPECT_EQ(ContractLabel(pkWindow->GetDevilName()), "");
    EXPECT_EQ(pkWindow->GetPicture()->GetBitmap(), nullptr);
    struct Case
    {
        int32_t iClass;
        uint32_t uiColor;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 0xFF0000FFu, "class 0: blue"},
        {2, 0xFFFF0000u, "class 2: red"},
        {7, 0xFFFF0000u, "a class outside 0-2 leaves the colour as it was"},
        {-1, 0xFFFF0000u, "so does a negative one"},
        {1, 0xFF00FF00u, "class 1: green"},
    };
    // The order carries meaning: classes 7 and -1 follow class 2 and must leave its red in place.
    // Class 1 comes last, so the screen saved at the end shows the green tint.
    for (const Case& k : akCases) {
        pkWindow->SetDevil(SampleDevil(k.iClass));
        EXPECT_EQ(TintOf(pkWindow->GetTintFrame()), k.uiColor) << k.pcWhy;
    }
    EXPECT_NE(pkWindow->GetPicture()->GetBitmap(), nullptr);
    EXPECT_EQ(ContractLabel(pkWindow->GetTypeName()), "妖精");
    EXPECT_EQ(ContractLabel(pkWindow->GetDevilName()), "ピクシー");
    // A name that fills its record to the last byte is read up to the record's end.
    ContractDevilView kFull = SampleDevil(1);
    // This overwrites the terminator as well, so the name has no end mark inside its array and the
    // window has to stop at the array's size.
    std::memset(kFull.devilName, 'a', sizeof(kFull.devilName));
    pkWindow->SetDevil(kFull);
    EXPECT_EQ(ContractLabel(pkWindow->GetDevilName()), std::string(sizeof(kFull.devilName), 'a'));
    pkWindow->SetRemainingTime(0, 59);
    EXPECT_EQ(GString(pkWindow->GetTimerText()->GetText().c_str()).ToUtf8(), "00:59");
    // The message goes straight to the window's handler, without a pointer event. An origin of -56
    // is two cells of 28, so the third cell of the strip shows.
    GMessage kDown;
    kDown.id = KVUI_MID_IMGBTN_DOWN;
    kDown.param[0] = 3;
    pkWindow->HandleMessage(kDown);
    EXPECT_EQ(pkWindow->GetAcceptButton()->GetImageOrigin().y, -56);
    // Pointed at by the player: the cell under the normal one, not two further.
    ASSERT_TRUE(Hover("Contract/Accept"));
    // Hovering must replace the cell left by the message: -28 is one cell down from the normal
    // one.
    EXPECT_EQ(pkWindow->GetAcceptButton()->GetImageOrigin().y, -28);
    Frame();
    SaveScreen("RvUI_Window_Contract-class1");
}

} // namespace
} // namespace window_test
