// A window's contents built from its placement rows: kinds, places, texts, fonts, addresses and parents.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowBuilder.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gfc/GProperty.h>

namespace ui_test {
namespace {

// The picture row and the image written in SetUp share this number. The row gives its size as 0 x
// 0, so the 30 x 18 pixels of that image become the control's size.
constexpr int32_t BAND_IMAGE = 62019;

class RowWindow : public KvUI_WindowCtrl
{
public:
    RowWindow() : KvUI_WindowCtrl() { SetPlacement(0, 10, 10, 320, 240); }
    void BuildContents(int) override
    {
        // Row order matters: the last value names a parent by its row index. "Title" gives 1 and
        // so lands in "Panel"; "Orphan" gives 9, which is past the six rows. Rows without that
        // value go straight into the window.
        static const KvUI_BuildRow s_akRows[] = {
            {KvUI_BuildKind::PICTURE, "Band", 0, 1, 0, 0, BAND_IMAGE},
            {KvUI_BuildKind::PANEL, "Panel", 10, 30, 200, 60},
            {KvUI_BuildKind::LABEL, "Title", 5, 5, 100, 20, -1, 75100, "KvUI_Theme_Font_16pt", 0x17, -1, 1},
            {KvUI_BuildKind::BUTTON, "Ok", 120, 200, 59, 17, -1, 1001, nullptr, 0, 4},
            {KvUI_BuildKind::EDIT, "Input", 10, 100, 150, 20},
            {KvUI_BuildKind::LABEL, "Orphan", 0, 0, 10, 10, -1, -1, nullptr, 0, -1, 9},
        };
        // One entry comes back for each row, null for a row left out, so an index into this vector
        // is also a row number.
        m_kControls = KvUI_WindowBuilder::Build(*this, s_akRows);
    }
    std::vector<GCtrl*> m_kControls;
};

class KvUI_WindowBuilderTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const std::string kClient = "BinaryData/Client/";
        Data().Write(kClient + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        // The two records carry the texts of rows 2 and 3, looked up by the message numbers 75100
        // and 1001.
        Data().Write(kClient + "CMessageData_GFC.bin",
                     catalogue_test::MessageRecordFile({{75100, "\xE5\x90\x88\xE4\xBD\x93"}, {1001, "OK"}}));
        WriteUIImage(BAND_IMAGE, 30, 18, 0xFF204060u);
        StartUi();
        m_pkWindow = new RowWindow();
        // Registering comes before building because the button's address carries the window's
        // handle, which exists from here on.
        m_iHandle = KvUI_GFCManager::RegisterControl(m_pkWindow, 2);
        m_pkWindow->BuildContents(0);
        // Gives up the reference from new. The tests go on using m_pkWindow, so from here it
        // relies on the registration to keep the window alive.
        m_pkWindow->Release();
    }
    RowWindow* m_pkWindow = nullptr;
    int32_t m_iHandle = 0;
};

TEST_F(KvUI_WindowBuilderTest, BuildsEachRowInItsParentAtItsPlace)
{
    const std::vector<GCtrl*>& k = m_pkWindow->m_kControls;
    ASSERT_EQ(k.size(), 6u);
    struct Case
    {
        size_t stRow;
        const char* pcName;
        GCtrl* pkParent;
        GRect kRect;
    };
    const Case akCases[] = {
        {0, "Band", m_pkWindow, GRectFromSize(0, 1, 30, 18)}, // 0 x 0: the bitmap's size
        {1, "Panel", m_pkWindow, GRectFromSize(10, 30, 200, 60)},
        {2, "Title", k[1], GRectFromSize(5, 5, 100, 20)}, // inside the panel of row 1
        {3, "Ok", m_pkWindow, GRectFromSize(120, 200, 59, 17)},
        {4, "Input", m_pkWindow, GRectFromSize(10, 100, 150, 20)},
    };
    for (const Case& c : akCases) {
        // An assertion that stops the test, because the next lines dereference the control.
        ASSERT_NE(k[c.stRow], nullptr) << c.pcName;
        EXPECT_EQ(k[c.stRow]->GetName(), c.pcName);
        EXPECT_EQ(k[c.stRow]->GetParentCtrl(), c.pkParent) << c.pcName;
        EXPECT_EQ(k[c.stRow]->GetRect(), c.kRect) << c.pcName;
    }
    EXPECT_NE(KvUI_Cast<KvUI_ImageCtrl>(k[0]), nullptr);
    EXPECT_EQ(KvUI_Cast<KvUI_LabelCtrl>(k[1]), nullptr);
    ASSERT_NE(KvUI_Cast<KvUI_LabelCtrl>(k[2]), nullptr);
    ASSERT_NE(KvUI_Cast<KvUI_ButtonCtrl>(k[3]), nullptr);
    EXPECT_NE(KvUI_Cast<KvUI_EditCtrl>(k[4]), nullptr);
    // Texts from the GFC messages, the label's font from the theme, the button's address.
    GString kText;
    ASSERT_TRUE(k[2]->GetDumpText(kText));
    EXPECT_EQ(kText, GString(u"合体"));
    EXPECT_EQ(KvUI_Cast<KvUI_ButtonCtrl>(k[3])->GetText(), GString(u"OK"));
    const GPropertyValue* pkFont = GGetCurrentTheme()->FindProperty(GFC_Control_Theme_KvUI_Theme_Font_16pt);
    ASSERT_NE(pkFont, nullptr);
    // Compares the object pointers, so the label must hold the very font object of the theme and
    // not an equal one.
    EXPECT_EQ(k[2]->Properties().Find(GFC_Control_Label_Font_Text_Default)->object, pkFont->object);
    const GCD& kAddress = KvUI_Base::Of(k[3])->GetGCD();
    EXPECT_EQ(kAddress.m_iWindowHandle, m_iHandle);
    EXPECT_EQ(kAddress.m_iKind, KvUI_ButtonCtrl::GCD_KIND);
    // The 4 is the value after the style field in row 3; the 1001 of the same row is its text.
    EXPECT_EQ(kAddress.m_iSubId, 4);
    // A row whose parent is no earlier row is left out, with a line in the error log.
    EXPECT_EQ(k[5], nullptr);
    EXPECT_NE(LastLogLine().find("BuildContents Error! row 5 has no parent row 9"), std::string::npos) << LastLogLine();
}

} // namespace
} // namespace ui_test
