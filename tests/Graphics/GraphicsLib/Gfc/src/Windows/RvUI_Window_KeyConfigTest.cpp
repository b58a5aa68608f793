// The key-binding window (323): the three entry lists, headings and actions in the rows as the list scrolls, key
// texts and states stored for tabs not shown, the focused key box, the swallowed Tab key and the reset button.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_KeyConfig.h"

#include <string>

namespace window_test {
namespace {

void PrepareKeyConfig(WindowTest& kTest)
{
    Texts kTexts = {{53000, "決定"},
                    {53001, "初期設定"},
                    {53002, "キャンセル"},
                    {53100, "基本操作"},
                    {53101, "ショートカット"},
                    {53102, "ウィンドウ"},
                    {53105, "キーコンフィグ"},
                    {53106, "操作            キー"},
                    {53107, "ショートカット    キー"}};
    static const char* const HEADINGS[] = {"移動", "攻撃", "行動", "エモート", "表示", "選択"};
    const int aiHeadings[] = {0, 11, 14, 20, 30, 32};
    for (int i = 0, h = 0; i < 35; ++i)
        kTexts.push_back({53108 + i, h < 6 && aiHeadings[h] == i ? HEADINGS[h++] : "操作" + std::to_string(i)});
    for (int i = 0; i < 29; ++i)
        kTexts.push_back({53143 + i, "ショートカット" + std::to_string(i)});
    for (int i = 0; i < 47; ++i)
        kTexts.push_back({53172 + i, "ウィンドウ" + std::to_string(i)});
    kTest.GfcTexts(kTexts);
    kTest.Image(62024, 370, 72, 0xFF10303Au);
    kTest.Image(62031, 370, 19, 0xFF1B3A4Au);
}

void FillKeyConfig(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_KeyConfig>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    const char* const KEYS[] = {"", "W", "S", "A", "D", "PageUp", "PageDown", "Up", "Down", "Left", "Right"};
    for (int i = 1; i <= 10; ++i)
        pkWindow->SetKeyText(i, KEYS[i], 0);
    pkWindow->SetKeyText(12, "Space", 0);
    pkWindow->SetKeyState(12, 1, 0);
    pkWindow->SetKeyText(13, "Ctrl+Space", 0);
    pkWindow->SetKeyState(13, 2, 0);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_KeyConfig, &PrepareKeyConfig, &FillKeyConfig);

class KeyConfigWindow : public WindowTest
{
protected:
    RvUI_Window_KeyConfig* OpenKeyConfig()
    {
        PrepareKeyConfig(*this);
        RegisterListedWindow("RvUI_Window_KeyConfig");
        return KvUI_Cast<RvUI_Window_KeyConfig>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_KEY_CONFIG)));
    }
    static std::string LabelOf(const KeyConfigRow& kRow) { return GString(kRow.label->GetText()).ToUtf8(); }
    static std::string KeyOf(const KeyConfigRow& kRow) { return GString(kRow.keyEdit->GetText()).ToUtf8(); }
    static uint32_t ColorOf(const GCtrl* pkControl, uint16_t usProperty)
    {
        const GPropertyValue* pkValue = pkControl->FindProperty(usProperty);
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
};

TEST_F(KeyConfigWindow, TheListsHoldTheirEntriesAndHeadingsAndScrollThroughTheRows)
{
    RvUI_Window_KeyConfig* pkWindow = OpenKeyConfig();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 370);
    EXPECT_EQ(pkWindow->GetHeight(), 460);
    // Entry counts, label texts and heading positions of the three tabs.
    EXPECT_EQ(pkWindow->GetEntries(0).size(), 35u);
    EXPECT_EQ(pkWindow->GetEntries(1).size(), 29u);
    EXPECT_EQ(pkWindow->GetEntries(2).size(), 47u);
    EXPECT_STREQ(pkWindow->GetEntries(1)[28].label, "ショートカット28");
    int iHeadings = 0;
    for (const KeyConfigEntry& kEntry : pkWindow->GetEntries(2))
        iHeadings += kEntry.heading;
    EXPECT_EQ(iHeadings, 9);
    EXPECT_EQ(pkWindow->GetEntries(2)[41].heading, 1);

    FillKeyConfig(*this, pkWindow->GetHandle());
    EXPECT_EQ(LabelOf(pkWindow->GetRow(0)), "移動");
    EXPECT_FALSE(pkWindow->GetRow(0).keyBox->IsVisible());
    EXPECT_EQ(KeyOf(pkWindow->GetRow(1)), "W");
    EXPECT_EQ(ColorOf(pkWindow->GetRow(12).keyBox, GFC_Control_Image_Color_Inner), 0x4CFF0000u);
    EXPECT_EQ(ColorOf(pkWindow->GetRow(13).keyBox, GFC_Control_Image_Color_Inner), 0x4CFF8000u);
    SaveScreen("RvUI_Window_KeyConfig-filled");

    // With the scroll bar at 20 the rows show entries 20 to 34; entry 20 is a heading: no key box, blue.
    pkWindow->GetScrollBar()->SetValue(20);
    Settle();
    EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 20);
    EXPECT_EQ(LabelOf(pkWindow->GetRow(0)), "エモート");
    EXPECT_FALSE(pkWindow->GetRow(0).keyBox->IsVisible());
    EXPECT_EQ(ColorOf(pkWindow->GetRow(0).label, GFC_Control_Label_Color_Text_Default), 0xFF239EE7u);
    EXPECT_EQ(LabelOf(pkWindow->GetRow(1)), "操作21");
    EXPECT_TRUE(pkWindow->GetRow(1).keyBox->IsVisible());
    EXPECT_EQ(ColorOf(pkWindow->GetRow(1).label, GFC_Control_Label_Color_Text_Default), 0xFFFFFFFFu);
    EXPECT_EQ(LabelOf(pkWindow->GetRow(14)), "操作34");
    EXPECT_EQ(pkWindow->GetRow(14).keyEdit->GetEditGCD().m_iMainIndex, 34);
    // A key text set for a visible entry shows at once in its row.
    pkWindow->SetKeyText(22, "F5", -1);
    EXPECT_EQ(KeyOf(pkWindow->GetRow(2)), "F5");
}

TEST_F(KeyConfigWindow, TabsChangeTheRangeAndCaptionAndTextsForHiddenTabsAreOnlyStored)
{
    RvUI_Window_KeyConfig* pkWindow = OpenKeyConfig();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iTab;
        int iMaximum;
        const char* pcCaption;
        const char* pcFirstLabel;
    };
    // The maxima are the list sizes less 14; an unknown tab shows tab 0 and keeps the caption.
    const Case akCases[] = {
        {1, 15, "ショートカット    キー", "ショートカット0"},
        {2, 33, "操作            キー", "ウィンドウ0"},
        {0, 21, "操作            キー", "移動"},
        {1, 15, "ショートカット    キー", "ショートカット0"},
        {7, 21, "ショートカット    キー", "移動"},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.iTab);
        pkWindow->HandleMessage(GMessage{MID_KEYCONFIG_TAB, {c.iTab}});
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, c.iMaximum);
        EXPECT_EQ(GString(pkWindow->GetListCaption()->GetText()).ToUtf8(), c.pcCaption);
        EXPECT_EQ(LabelOf(pkWindow->GetRow(0)), c.pcFirstLabel);
        EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
    }
    EXPECT_EQ(pkWindow->GetCurrentTab(), 0);

    // State 1 for tab 1's entry 5 while tab 0 is shown: stored, no row coloured.
    pkWindow->SetKeyState(5, 1, 1);
    pkWindow->SetKeyText(5, "F9", 1);
    EXPECT_EQ(pkWindow->GetEntries(1)[5].state, 1);
    EXPECT_STREQ(pkWindow->GetEntries(1)[5].keyText, "F9");
    EXPECT_EQ(ColorOf(pkWindow->GetRow(5).keyBox, GFC_Control_Image_Color_Inner), 0x4C000000u);
    EXPECT_EQ(KeyOf(pkWindow->GetRow(5)), "");
    // Entry indexes past a list change nothing.
    pkWindow->SetKeyText(29, "X", 1);
    pkWindow->SetKeyState(48, 1, 2);
    pkWindow->SetKeyText(-1, "X", 0);
    EXPECT_EQ(pkWindow->GetEntries(1).size(), 29u);
    // A key text longer than its field keeps 191 bytes and no broken character.
    const std::string kLong(100, 'x');
    pkWindow->SetKeyText(1, (kLong + std::string(40, 'y') + "ああああああああああああああああああ").c_str(), 0);
    const std::string kStored = pkWindow->GetEntries(0)[1].keyText;
    EXPECT_LE(kStored.size(), 191u);
    EXPECT_EQ((kStored.size() - 140) % 3, 0u);

    // Tab 1 shown with the key text stored before.
    pkWindow->HandleMessage(GMessage{MID_KEYCONFIG_TAB, {1}});
    EXPECT_EQ(KeyOf(pkWindow->GetRow(5)), "F9");
    EXPECT_EQ(ColorOf(pkWindow->GetRow(5).keyBox, GFC_Control_Image_Color_Inner), 0x4CFF0000u);
}

TEST_F(KeyConfigWindow, OnlyAFocusedKeyBoxIsReportedAndItsTabKeyGoesNoFurther)
{
    RvUI_Window_KeyConfig* pkWindow = OpenKeyConfig();
    ASSERT_NE(pkWindow, nullptr);
    // After opening the scroll bar holds the focus.
    EXPECT_TRUE(pkWindow->GetScrollBar()->HasFocus());
    EXPECT_EQ(pkWindow->GetFocusedKeyRow(0), -1);
    pkWindow->GetScrollBar()->SetValue(3);
    Settle();
    ASSERT_TRUE(Click("KeyConfig/List/Row2/KeyBox/Key"));
    Settle();
    EXPECT_EQ(pkWindow->GetFocusedKeyRow(0), 5);
    // Tab in the key box: the window swallows it; the focus stays.
    TakeEvents();
    EXPECT_TRUE(Key("KeyConfig/List/Row2/KeyBox/Key", 0xFF09));
    Settle();
    EXPECT_TRUE(pkWindow->GetRow(2).keyEdit->HasFocus());
    EXPECT_EQ(pkWindow->GetFocusedKeyRow(0), 5);

    // The middle button shows tab 0 from the top, whichever tab was shown.
    pkWindow->HandleMessage(GMessage{MID_KEYCONFIG_TAB, {2}});
    pkWindow->GetScrollBar()->SetValue(10);
    Settle();
    ASSERT_TRUE(Click("KeyConfig/ButtonBar/Defaults"));
    Settle();
    EXPECT_EQ(pkWindow->GetCurrentTab(), 0);
    EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
    EXPECT_EQ(LabelOf(pkWindow->GetRow(0)), "移動");
    EXPECT_EQ(pkWindow->GetFocusedKeyRow(0), -1);
}

} // namespace
} // namespace window_test
