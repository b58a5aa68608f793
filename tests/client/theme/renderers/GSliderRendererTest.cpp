// The slider renderers through a compiled theme: the track split at the thumb by the fill mode, its state
// and border, the hit-test pass, and the tick, text and picture items.

#include "tests/client/theme/renderers/ControlRendererFixture.h"

#include "client/theme/renderers/GSliderCtrlRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderImageItemRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderTextItemRenderer_Bitmap.h"
#include "client/theme/renderers/GSliderTickItemRenderer_Bitmap.h"

#include <gfc/GRangeCtrl.h>

#include <set>

namespace talveri::test {
namespace {

// Every skin and fallback colour has its own value, so the colour of a drawn operation tells which
// source it came from. kSliderSurface and kSliderFillColour repeat the GColor literals in the
// style text of SliderTheme; each pair has to change together, or the expected lists no longer
// match the theme.
constexpr GColor kSliderInnerSkin = 0xFF000011, kSliderFillSkin = 0xFF000022, kSliderFillColorSkin = 0xFF000033,
                 kSliderBorderSkin = 0xFF000044, kSliderSurface = 0xFF505050, kSliderFillColour = 0xFF909090;

// Builds the theme text and the slider the cases share. A test loads the text from SliderTheme,
// adds a slider with AddSlider, and compares the operations Paint returns with a list written out
// by hand. Only HTrack skins are named here, so the sliders stay horizontal.
class SliderRendererTest : public ControlRendererFixture
{
protected:
    // Default skins of every track part; the Winoff border (the desktop's controls are in no active window).
    std::string SliderTheme(bool fillSkins, const std::string& extra = "", const std::string& body = "")
    {
        // The border exists for Winoff alone, with no Default to fall back on. A test that expects
        // a border in another state has to supply its skin through extra, as the Focus border
        // below does.
        std::string text = Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_Default", kSliderInnerSkin) +
                           Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_Winoff", kSliderBorderSkin);
        // Leaving both skins out makes the filled part fall back to GFC_Control_Slider_Color_Fill.
        if (fillSkins)
            text += Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Fill_Default", kSliderFillSkin) +
                    Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_FillColor_Default", kSliderFillColorSkin);
        // The two optional texts land at different levels: extra holds whole skin entries and goes
        // before the style, while body is appended to the style's property list, so each of its
        // entries needs its own closing semicolon.
        return text + extra +
               Style("GFC_Control_DefaultSlider_Style", "GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_Control",
                     "GFC_Control_Color_Surface = GColor(0xFF505050);"
                     " GFC_Control_Slider_Color_Fill = GColor(0xFF909090);"
                     " GFC_Control_Slider_Renderer_TickItem = GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TickItem;"
                     " GFC_Control_Slider_Renderer_TextItem = GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TextItem; " +
                         body);
    }
    // The flags fill only the first word of Setup and the second stays 0. A flag from the upper 32
    // bits, such as GFC_CF_SLIDER_NOINNERFILL, cannot pass through here and needs a separate Setup
    // call.
    GSliderCtrl* AddSlider(uint32_t sliderFlags, int value)
    {
        // The range 0..99 matches the 100 columns set below, so a value is also the column of its
        // thumb and the expected rectangles can be read straight from it.
        auto* slider = Add(new GSliderCtrl(GRange{0, 99}, 0, value));
        slider->SetPlacement(0, GRect{0, 0, 99, 19});
        slider->Setup(sliderFlags, 0);
        return slider;
    }
};

TEST_F(SliderRendererTest, TrackSplitsAtTheThumbByFillMode)
{
    // A 100 x 20 slider: the track is the whole slider; the thumb of value v lies at column 99 v / 99 = v.
    const GRect TT{0, 0, 99, 19};
    // Rectangles include their right and bottom edges. The thumb's column belongs to the first
    // part: 0..50 is 51 columns, 51..99 is 49, together the 100 of the track with no gap or
    // overlap.
    const GRect first50{0, 0, 50, 19}, second50{51, 0, 99, 19};
    struct Case
    {
        const char* what;
        bool fillSkins;
        uint32_t flags;
        bool reversed;
        int value;
        std::vector<Drawn> track; // between the background and the border
    };
    // A split skin is still laid out over the whole track TT, with the second rectangle giving the
    // part that shows, so the picture is not rescaled to each part. A plain colour needs only the
    // part itself. At value 0 or 99 one side vanishes and the other is drawn over TT without a
    // part, rather than leaving a sliver one column wide. Reversing swaps which side is filled but
    // keeps the split at column 50.
    const Case cases[] = {
        {"no fill mode: the inner skin alone", true, 0, false, 50, {Skinned(kSliderInnerSkin, TT)}},
        {"fill down: filled up to the thumb",
         true,
         GFC_CF_SLIDER_FILL_DOWN,
         false,
         50,
         {Skinned(kSliderFillSkin, TT, first50), Skinned(kSliderInnerSkin, TT, second50)}},
        {"fill down reversed",
         true,
         GFC_CF_SLIDER_FILL_DOWN,
         true,
         50,
         {Skinned(kSliderInnerSkin, TT, first50), Skinned(kSliderFillSkin, TT, second50)}},
        {"fill up: filled past the thumb",
         true,
         GFC_CF_SLIDER_FILL_UP,
         false,
         50,
         {Skinned(kSliderInnerSkin, TT, first50), Skinned(kSliderFillSkin, TT, second50)}},
        {"fill all",
         true,
         GFC_CF_SLIDER_FILL_ALL,
         false,
         50,
         {Skinned(kSliderFillSkin, TT, first50), Skinned(kSliderFillSkin, TT, second50)}},
        {"fill colour skins",
         true,
         GFC_CF_SLIDER_FILL_DOWN | GFC_CF_SLIDER_FILL_COLOR,
         false,
         50,
         {Skinned(kSliderFillColorSkin, TT, first50), Skinned(kSliderInnerSkin, TT, second50)}},
        {"fill down, thumb at the start: all inner",
         true,
         GFC_CF_SLIDER_FILL_DOWN,
         false,
         0,
         {Skinned(kSliderInnerSkin, TT)}},
        {"fill down, thumb at the end: all filled",
         true,
         GFC_CF_SLIDER_FILL_DOWN,
         false,
         99,
         {Skinned(kSliderFillSkin, TT)}},
        {"no fill skin: the filled part in the fill colour",
         false,
         GFC_CF_SLIDER_FILL_DOWN,
         false,
         50,
         {Filled(kSliderFillColour, first50), Skinned(kSliderInnerSkin, TT, second50)}},
        {"hidden track", true, GFC_CF_SLIDER_FILL_DOWN | GFC_CF_SLIDER_TRACK_HIDDEN, false, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The theme is compiled again for each case because fillSkins changes which skins it
        // holds.
        Load(SliderTheme(c.fillSkins));
        GSliderCtrl* slider = AddSlider(c.flags, c.value);
        slider->SetReversed(c.reversed);
        // The order matters in the comparison: background first, then the track parts, then the
        // border on top. A hidden track loses its border as well, so only the background is left.
        std::vector<Drawn> expected{Filled(kSliderSurface, TT)};
        expected.insert(expected.end(), c.track.begin(), c.track.end());
        if (!(c.flags & GFC_CF_SLIDER_TRACK_HIDDEN))
            expected.push_back(Skinned(kSliderBorderSkin, TT));
        EXPECT_EQ(Paint(slider), expected);
        Remove(slider);
    }
}

TEST_F(SliderRendererTest, TrackStateOfPressedFocusedAndInactiveSliders)
{
    Load(SliderTheme(false, Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_WinoffRollover", 0xFF0000A1) +
                                Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Inner_FocusPress", 0xFF0000A2) +
                                Skin("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTrack_Border_Focus", 0xFF0000A3)));
    GSliderCtrl* slider = AddSlider(0, 50);
    // Entry 0 is the background and entry 1 the inner track. With fewer than two operations the
    // result is 0, which equals none of the skin colours, so a missing track fails the comparison
    // instead of reading past the end.
    auto trackSkin = [&] {
        const std::vector<Drawn> drawn = Paint(slider);
        return drawn.size() >= 2 ? drawn[1].color : 0u;
    };
    EXPECT_EQ(GSliderCtrlRenderer_Bitmap::TrackState(slider), 8);
    EXPECT_EQ(trackSkin(), kSliderInnerSkin); // Winoff is missing: the Default skin
    // Pressed on the track (not the thumb), then another window takes the focus: a pressed slider in a window
    // that is not active is WinoffRollover, there is no WinoffPress.
    auto* other = Add(new GSliderCtrl());
    // Rows 50..69 lie below the slider's 0..19, so the press at (5, 10) can reach only the first
    // slider.
    other->SetPlacement(0, GRect{0, 50, 99, 69});
    // Column 5 is far from the thumb at 50. Even if the press changes the value, the skin checks
    // hold, because without a fill mode the inner skin covers the whole track wherever the thumb
    // is.
    host->Press(5, 10);
    ASSERT_TRUE(slider->IsPressed());
    // The focus has to move while the button is still held, so the release comes only after the
    // state and skin have been checked.
    ASSERT_TRUE(other->SetFocus());
    EXPECT_EQ(GSliderCtrlRenderer_Bitmap::TrackState(slider), 10);
    EXPECT_EQ(trackSkin(), 0xFF0000A1u);
    host->Release(5, 10);
    // Focused (its window is then active) and pressed: FocusPress, and the Focus border.
    slider->SetFocus();
    host->Press(5, 10);
    // The state picks a skin for each track part separately: the inner part has a FocusPress skin,
    // while the theme has no FocusPress border and the Focus one is expected.
    EXPECT_EQ(GSliderCtrlRenderer_Bitmap::TrackState(slider), 6);
    const std::vector<Drawn> drawn = Paint(slider);
    // Background, inner track and border; the count is asserted first because the next lines index
    // entries 1 and 2.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].color, 0xFF0000A2u);
    EXPECT_EQ(drawn[2], Skinned(0xFF0000A3, GRect{0, 0, 99, 19}));
    host->Release(5, 10);
    Remove(other);
    Remove(slider);
}

TEST_F(SliderRendererTest, HitTestPassAndOversizedTrack)
{
    Load(SliderTheme(true));
    GSliderCtrl* slider = AddSlider(GFC_CF_SLIDER_FILL_DOWN, 50);
    // Gives the slider an item, so that the hit-test list below also shows that items are left
    // out.
    slider->AddTickItem(10, 0, 0, 0);
    GDrawPass hit;
    hit.kind = 2;
    // The hit-test pass marks the slider in red and draws neither track nor items.
    EXPECT_EQ(Paint(slider, hit), (std::vector<Drawn>{Filled(0xFF0000, GRect{0, 0, 99, 19})}));
    // With no inner fill, the body rectangle (the kit's is the whole slider) is marked, and no background drawn.
    slider->Setup(GFC_CF_SLIDER_FILL_DOWN, static_cast<uint32_t>(GFC_CF_SLIDER_NOINNERFILL >> 32));
    // The whole list is compared, so one marked rectangle also means that nothing else was drawn.
    EXPECT_EQ(Paint(slider, hit), (std::vector<Drawn>{Filled(0xFF0000, slider->GetBodyRect())}));
    EXPECT_NE(Paint(slider).front().color, kSliderSurface);
    // A track longer than 100000 pixels draws nothing and fails.
    slider->SetPlacement(0, GRect{0, 0, 100000, 19});
    // Starts as true, so the check below passes only if Paint reports the failure. With inclusive
    // edges, 0..100000 is 100001 columns, one more than the limit.
    bool painted = true;
    EXPECT_TRUE(Paint(slider, GDrawPass(), &painted).empty());
    EXPECT_FALSE(painted);
    Remove(slider);
}

TEST_F(SliderRendererTest, ItemsInTheirStates)
{
    // The position in this list is the state number the cases expect, and the second four repeat
    // the first four for a window that is not active.
    const char* ticks[8] = {"Default", "Toggle",       "Rollover",       "Disable",
                            "Winoff",  "WinoffToggle", "WinoffRollover", "WinoffDisable"};
    std::string skins;
    // The index goes into the lowest byte of the colour, so state 5, WinoffToggle, draws
    // 0xFF00B005.
    for (int i = 0; i < 8; ++i)
        skins += Skin(std::string("GFC_CtrlTheme_Bitmap_Control_Slider_Skin_HTickItem_") + ticks[i],
                      0xFF00B000u | static_cast<GColor>(i));
    Load(SliderTheme(false, skins));
    GSliderCtrl* slider = AddSlider(0, 50);
    const GRect rect{10, 14, 10, 19};
    struct Case
    {
        uint32_t flags;
        int state;
    };
    // Disabled wins over the pointer, and the pointer over current. Without
    // kGSliderItemWindowActive the state moves up by 4: current goes from 1 to 5, disabled from 3
    // to 7.
    const Case cases[] = {
        {kGSliderItemWindowActive, 0},
        {kGSliderItemWindowActive | kGSliderItemCurrent, 1},
        // Current and under the pointer: Rollover, not Toggle.
        {kGSliderItemWindowActive | kGSliderItemCurrent | kGSliderItemPointerInside, 2},
        {kGSliderItemWindowActive | kGSliderItemDisabled | kGSliderItemPointerInside, 3},
        {kGSliderItemCurrent, 5},
        {kGSliderItemDisabled, 7},
    };
    for (const Case& c : cases) {
        // A new context for each case keeps the operations of earlier cases out of the list. The
        // renderer is called directly with a null item, so the state comes from the flags passed
        // in and not from a real tick.
        GDrawContext context;
        context.Begin(kTarget);
        EXPECT_TRUE(GSliderTickItemRenderer_Bitmap().PaintItem(context, slider, nullptr, c.flags, rect, GDrawPass()));
        EXPECT_EQ(Read(context), (std::vector<Drawn>{Skinned(0xFF00B000u | static_cast<GColor>(c.state), rect)}))
            << c.flags;
    }
    Remove(slider);
}

TEST_F(SliderRendererTest, TextAndPictureItems)
{
    // Tick and picture get Winoff colours, the text only Default ones, so one theme covers both
    // the direct lookup and the fallback. No tick skin is defined, which forces the tick to its
    // colour.
    Load(SliderTheme(false, "",
                     "GFC_Control_Slider_Color_Tick_Winoff = GColor(0xFF00C000);"
                     " GFC_Control_Slider_Combine_Tick_Winoff = GColorCombine(Source, Source);"
                     " GFC_Control_Slider_Color_Text_Default = GColor(0xFFE0E0E0);"
                     " GFC_Control_Slider_Color_TextShadow_Default = GColor(0xFF101010);"
                     " GFC_Control_Slider_Combine_TextShadow_Default_Dest = GColorCombine(Source, Source);"
                     " GFC_Control_Slider_Color_Image_Winoff = GColor(0xFF808080);"));
    GSliderCtrl* slider = AddSlider(0, 50);
    GSliderTickItem* tick = slider->AddTickItem(10, 0, 0, 0);
    auto* text = new GSliderTextItem();
    text->text = GString(u"50");
    text->position = 50;
    slider->AddItem(text);
    // Drops the reference from new. The slider's own reference keeps the item alive, and the
    // pointer is used again below until the slider is removed.
    text->Release();
    std::vector<Drawn> drawn = Paint(slider);
    // After the track the items: the tick (no skin) filled in its Winoff colour, the text's shadow and text.
    std::set<GColor> textColours;
    bool tickFilled = false;
    for (const Drawn& d : drawn) {
        if (d.type == GDrawOpType::Fill && d.rect == tick->GetRect() && d.color == 0xFF00C000)
            tickFilled = true;
        // Text may arrive as glyphs or as a text box. Collecting the colours in a set makes the
        // number of operations irrelevant, so two glyphs for "50" count the same as one box.
        if (d.type == GDrawOpType::Glyph || d.type == GDrawOpType::TextBox)
            textColours.insert(d.color);
    }
    EXPECT_TRUE(tickFilled);
    // The text's Winoff colours are unset: an item that is not enabled in an active window takes the Default ones.
    EXPECT_EQ(textColours, (std::set<GColor>{0xFFE0E0E0, 0xFF101010}));
    // The text item is laid out at its measured size.
    GSize size;
    ASSERT_TRUE(GSliderTextItemRenderer_Bitmap().GetItemSize(size, slider, text));
    EXPECT_EQ(text->GetRect().Width(), size.width);
    EXPECT_EQ(text->GetRect().Height(), size.height);
    // A picture item: its natural size, blitted unscaled at its rectangle in the image colour of its state.
    GRef<GBitmap> bitmap;
    bitmap.Adopt(GBitmap::Create(6, 4));
    auto* picture = new GSliderImageItem();
    picture->image.Set(bitmap.Get());
    ASSERT_TRUE(GSliderImageItemRenderer_Bitmap().GetItemSize(size, slider, picture));
    EXPECT_EQ(size, (GSize{6, 4}));
    GDrawContext context;
    context.Begin(kTarget);
    // Inclusive edges make this 6 by 4, exactly the bitmap's size, so the blit needs no scaling.
    const GRect at{30, 2, 35, 5};
    // Flags of 0 mean an item in a window that is not active, hence the Winoff image colour.
    EXPECT_TRUE(GSliderImageItemRenderer_Bitmap().PaintItem(context, slider, picture, 0, at, GDrawPass()));
    ASSERT_EQ(context.Operations().size(), 1u);
    EXPECT_EQ(context.Operations()[0].type, GDrawOpType::Blit);
    EXPECT_EQ(context.Operations()[0].rect, at);
    EXPECT_EQ(context.Operations()[0].color, 0xFF808080u);
    // The picture was never added to the slider, so this gives up the test's own reference.
    picture->Release();
    Remove(slider);
}

TEST_F(SliderRendererTest, InstallFillsTheDefaultStyle)
{
    Load(SliderTheme(false));
    GPropertyInterface* style = theme->GetStyle(GFC_Control_DefaultSlider_Style);
    ASSERT_NE(style, nullptr);
    struct Case
    {
        uint16_t id;
        int32_t classId;
    };
    // The style text in SliderTheme's body assigns none of these ids.
    const Case cases[] = {
        {GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_Control, GSliderCtrlRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Child_HGripButton, GClassId::Get("GButtonCtrl")},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Child_VPopupMenu, GClassId::Get("GMenuCtrl")},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Child_ValueItem, GSliderValueItem::StaticType()->classId},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Child_TickItem, GSliderTickItem::StaticType()->classId},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Child_TextItem, GSliderTextItem::StaticType()->classId},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TickItem, GSliderTickItemRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_TextItem, GSliderTextItemRenderer_Bitmap::ClassId()},
        {GFC_CtrlTheme_Bitmap_Control_Slider_Renderer_ImageItem, GSliderImageItemRenderer_Bitmap::ClassId()},
        {GFC_Control_Range_Bindings, GClassId::Get("GInputBinding")},
    };
    for (const Case& c : cases) {
        const GPropertyValue* value = style->FindProperty(c.id);
        // Stops the test at the first absent entry, since the next line goes through its object.
        ASSERT_TRUE(value && value->object) << GPropertyId::GetName(c.id);
        EXPECT_TRUE(value->object->IsKindOf(c.classId)) << GPropertyId::GetName(c.id);
    }
    // Both orientations share one grip template, so a change made to it through one id shows under
    // the other.
    EXPECT_EQ(style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Slider_Child_HGripButton)->object,
              style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Slider_Child_VGripButton)->object);
    // Pictures have a renderer in the style but no child template, unlike value, tick and text
    // items.
    EXPECT_EQ(style->FindProperty(GFC_CtrlTheme_Bitmap_Control_Slider_Child_ImageItem), nullptr);
    GRef<GPropertyInterface> empty;
    empty.Adopt(new GPropertyInterface());
    // Install reports failure when given a bare property set instead of a theme's style.
    EXPECT_FALSE(GSliderCtrlRenderer_Bitmap().Install(empty.Get(), 0));
}

} // namespace
} // namespace talveri::test
