#include "client/theme/generator/TalveriThemeWriter.h"

#include "client/theme/generator/TalveriThemeImage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace {

constexpr const char* kFolder = "Interface/Themes/Talveri/";
constexpr const char* kSkinFolder = "Interface/Themes/Talveri/Skins/"; // paths from the working folder
constexpr const char* kBitmap = "GFC_CtrlTheme_Bitmap_Control_";

// The palette: dark slate surfaces, light warm text, a blue selection and a gold accent.
constexpr uint32_t kInk = 0xFF07080B;
constexpr uint32_t kLight = 0xFF6E7A94;
constexpr uint32_t kShade = 0xFF12151C;
constexpr uint32_t kSlateTop = 0xFF3E475C, kSlateBottom = 0xFF262B38;
constexpr uint32_t kHoverTop = 0xFF515C77, kHoverBottom = 0xFF323A4D;
constexpr uint32_t kPressTop = 0xFF1B1F28, kPressBottom = 0xFF2D3343;
constexpr uint32_t kToggleTop = 0xFF33537C, kToggleBottom = 0xFF1F3452;
constexpr uint32_t kDisableTop = 0xFF2E3035, kDisableBottom = 0xFF25272B;
constexpr uint32_t kWell = 0xFF0D1016, kWellEdge = 0xFF3B4354;
constexpr uint32_t kPanel = 0xEC161A22, kPanelEdge = 0xFF414A5E;
constexpr uint32_t kSelect = 0xFF34568A, kSelectHover = 0xFF4268A2, kOffSelect = 0xFF2A3850;
constexpr uint32_t kGold = 0xFFD4B262;
constexpr uint32_t kText = 0xFFE9E5D9, kTextDim = 0xFF7C7F86, kTextHot = 0xFFFFEBA8, kTextShadow = 0xC0000000;

// The 13 client fonts: IPA Gothic at an em of N pixels.
struct ClientFont
{
    const char* name;
    int pixels;
    const char* features;
    bool shadow;
};
constexpr ClientFont kClientFonts[] = {
    {"KvUI_Theme_Font_10pt", 10, nullptr, false},
    {"KvUI_Theme_Font_12pt", 12, nullptr, false},
    {"KvUI_Theme_Font_13pt_AAOFF", 13, "GFC_FONT_AA_OFF", false},
    {"KvUI_Theme_Font_14pt", 14, nullptr, false},
    {"KvUI_Theme_Font_16pt", 16, nullptr, false},
    {"KvUI_Theme_Font_16ptShadow", 16, nullptr, true},
    {"KvUI_Theme_Font_20pt", 20, nullptr, false},
    {"KvUI_Theme_Font_Negotiation", 14, nullptr, false},
    {"KvUI_Theme_Font_CenterAnnounce", 16, nullptr, false},
    {"KvUI_Theme_Font_CinescoAnnounce", 16, nullptr, false},
    {"KvUI_Theme_Font_ScrollAnnounce", 16, nullptr, false},
    {"KvUI_Theme_Font_EPAnnounceUpper", 16, nullptr, false},
    {"KvUI_Theme_Font_EPAnnounceLower", 16, nullptr, false},
};

std::string FontValue(int pixels, const char* features)
{
    std::string text = "GFont(\"IPAGothic\", \"Regular\", GSize(0, " + std::to_string(pixels) + ")";
    if (features)
        text += std::string(", GFlags(GFontFeature, ") + features + ")";
    return text + ")";
}

std::string Hex(uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

std::string Color(uint32_t argb)
{
    return "GColor(" + Hex(argb) + ")";
}

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// What a state name asks of a look.
struct StateLook
{
    bool disabled, dim, press, hover, select, offselect, toggle, focus;
};

StateLook ReadState(const std::string& state)
{
    StateLook s{};
    s.disabled = Has(state, "Disable") || Has(state, "Itemdisable");
    s.dim = Has(state, "Winoff");
    s.press = Has(state, "Press") || Has(state, "Popupselect");
    s.hover = Has(state, "Rollover");
    s.offselect = Has(state, "Offselect");
    s.select = !s.offselect && (Has(state, "Select") || Has(state, "select"));
    s.toggle = Has(state, "Toggle");
    s.focus = Has(state, "Focus");
    return s;
}

// The button's 32 states: base names under the Focus, Toggle, Inactive and Winoff groups.
std::vector<std::string> ButtonStates()
{
    std::vector<std::string> out;
    for (const char* group :
         {"", "Focus", "Toggle", "ToggleFocus", "Inactive", "InactiveToggle", "Winoff", "WinoffToggle"})
        for (const char* base : {"Default", "Press", "Disable", "Rollover"}) {
            std::string g = group, b = base;
            out.push_back(g.empty() ? b : (b == "Default" ? g : g + b));
        }
    return out;
}

std::vector<std::string> TableStates()
{
    std::vector<std::string> out;
    for (const char* cls : {"", "Select", "Offselect", "Multiselect"})
        for (const char* inactive : {"", "Inactive"})
            for (const char* disabled : {"", "Disable"})
                for (const char* rollover : {"", "Rollover"}) {
                    std::string name = std::string(inactive) + disabled + cls + rollover;
                    out.push_back(name.empty() ? "Default" : name);
                }
    return out;
}

} // namespace

TalveriThemeWriter::TalveriThemeWriter(IdLookup registered) : m_kRegistered(std::move(registered))
{
}

const std::map<std::string, std::string>& TalveriThemeWriter::Build()
{
    m_kFiles.clear();
    m_kLooks.clear();
    m_kSkinText.clear();
    m_kSkinIds.clear();
    m_kStyleIds.clear();
    m_kFontIds.clear();
    m_kValueIds.clear();
    MakeImages();
    WriteValues();
    WriteSkins();
    WriteStyles();
    m_kFiles[kMainFile] = "// The client's theme. Written by make_talveri_theme from its code: change the generator,\n"
                          "// not this file.\n"
                          "include \"Interface/Themes/Talveri/Values.thm\";\n"
                          "include \"Interface/Themes/Talveri/Skins.thm\";\n"
                          "include \"Interface/Themes/Talveri/Styles.thm\";\n";
    return m_kFiles;
}

bool TalveriThemeWriter::Write(const std::string& folder, std::string& error)
{
    Build();
    for (const auto& [path, bytes] : m_kFiles) {
        const std::filesystem::path full = std::filesystem::path(folder) / path;
        std::error_code code;
        std::filesystem::create_directories(full.parent_path(), code);
        std::ofstream file(full, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = "cannot write " + full.string();
            return false;
        }
    }
    return true;
}

void TalveriThemeWriter::Value(std::string& out, const std::string& id, const std::string& type,
                               const std::string& value)
{
    // One value per id: a second declaration of an id in one load is an error.
    if (!m_kValueIds.insert(id).second)
        return;
    out += (m_kRegistered(id) ? "" : type + " ") + id + " = " + value + ";\n";
}

void TalveriThemeWriter::Wire(std::string& out, const std::string& target, const std::string& source)
{
    if (m_kRegistered(target) && m_kRegistered(source))
        out += "    " + target + " = " + source + ";\n";
}

// ---- pictures ----------------------------------------------------------------------------------

void TalveriThemeWriter::MakeImages()
{
    auto add = [this](const std::string& name, const TalveriThemeImage& image) {
        m_kFiles[std::string(kFolder) + "Skins/" + name + ".tga"] = image.Tga();
    };
    auto bitmap = [](const std::string& name) { return "GBitmap(\"" + std::string(kSkinFolder) + name + ".tga\")"; };
    // A picture cut into nine: corners kept, sides and centre scaled; blended over what is under it.
    // A solid one is hit by the pointer over its whole rectangle.
    auto nine = [&](const std::string& name, int margin, bool hollow, bool solid = false) {
        return "layer { Image = " + bitmap(name) + "; Margin = GRectMargin(" + std::to_string(margin) +
               "); LayerFlags = GFlags(GCtrlBitmapSkin, " +
               (hollow ? "GFC_BITMAPSKIN_CENTER_EMPTY" : "GFC_BITMAPSKIN_CENTER_SCALE") +
               ", GFC_BITMAPSKIN_SIDES_SCALE" +
               (solid ? ", GFC_BITMAPSKIN_REGION_SOLID, GFC_BITMAPSKIN_SOLIDREGION" : "") +
               "); DestCombine = GColorCombine(BlendSource, Disable); }";
    };
    // A small picture centred in the rectangle at its own size.
    auto glyph = [&](const std::string& name) {
        return "layer { Center = " + bitmap(name) + "; DestCombine = GColorCombine(BlendSource, Disable); }";
    };

    // Raised surfaces (buttons, tabs, thumbs, headers): outline, light top-left edge, dark bottom-right, a blend.
    auto raised = [](uint32_t top, uint32_t bottom, uint32_t light, uint32_t dark) {
        TalveriThemeImage image(12, 12);
        image.Gradient(1, 1, 10, 10, top, bottom);
        image.Fill(1, 1, 10, 1, light);
        image.Fill(1, 1, 1, 10, TalveriThemeImage::Mix(light, top, 128));
        image.Fill(1, 10, 10, 10, dark);
        image.Fill(10, 1, 10, 10, dark);
        image.Outline(0, 0, 11, 11, kInk);
        return image;
    };
    struct Raised
    {
        const char* name;
        uint32_t top, bottom, light, dark;
    };
    const Raised raisedLooks[] = {
        {"normal", kSlateTop, kSlateBottom, kLight, kShade},
        {"hover", kHoverTop, kHoverBottom, 0xFF8A96B0, kShade},
        {"press", kPressTop, kPressBottom, kShade, kLight},
        {"disable", kDisableTop, kDisableBottom, 0xFF45484F, 0xFF1B1C20},
        {"toggle", kToggleTop, kToggleBottom, 0xFF5E82B4, kShade},
        {"togglehover", 0xFF3E639A, 0xFF284268, 0xFF7397C8, kShade},
    };
    for (const Raised& r : raisedLooks)
        for (bool dim : {false, true}) {
            auto d = [dim](uint32_t c) { return dim ? TalveriThemeImage::Scale(c, 180) : c; };
            const std::string name = std::string("raised_") + r.name + (dim ? "_dim" : "");
            TalveriThemeImage image = raised(d(r.top), d(r.bottom), d(r.light), d(r.dark));
            add(name, image);
            m_kLooks[name] = nine(name, 3, false);
            // Tabs: the raised face with the side towards the page left open, turned for each side.
            TalveriThemeImage tab = image;
            tab.Fill(1, 10, 10, 11, d(r.bottom));
            tab.Set(0, 0, 0);
            tab.Set(11, 0, 0);
            const char* sides[] = {"Top", "Right", "Bottom", "Left"};
            for (int turn = 0; turn < 4; ++turn) {
                const std::string tabName = std::string("tab_") + sides[turn] + "_" + r.name + (dim ? "_dim" : "");
                add(tabName, tab);
                m_kLooks[tabName] = nine(tabName, 3, false);
                tab = tab.Rotated();
            }
        }

    // Wells (edits, tracks, shafts, list backgrounds, combo boxes): dark, sunk in by a shaded top-left edge; the
    // pointer hits them anywhere.
    struct Well
    {
        const char* name;
        uint32_t fill, edge;
    };
    const Well wells[] = {{"well", kWell, kWellEdge},
                          {"well_hover", 0xFF121620, 0xFF56607A},
                          {"well_focus", kWell, kGold},
                          {"well_disable", 0xFF1A1B1F, 0xFF34363B},
                          {"well_dim", 0xFF0B0D11, 0xFF2C323E}};
    for (const Well& w : wells) {
        TalveriThemeImage image(12, 12, w.fill);
        image.Fill(1, 1, 10, 1, 0xFF050608);
        image.Fill(1, 1, 1, 10, 0xFF050608);
        image.Outline(0, 0, 11, 11, w.edge);
        add(w.name, image);
        m_kLooks[w.name] = nine(w.name, 2, false, true);
    }

    // Panels (windows, panels, menus, tool tips): a translucent dark pane with a thin edge and a lit top line.
    struct Pane
    {
        const char* name;
        uint32_t fill, edge;
    };
    const Pane panes[] = {{"panel", kPanel, kPanelEdge},
                          {"panel_dim", 0xE4121519, 0xFF30363F},
                          {"panel_disable", 0xEC1C1D21, 0xFF3A3C42},
                          {"menu", 0xF8181C25, 0xFF4C566C},
                          {"tip", 0xF4101319, kGold}};
    for (const Pane& p : panes) {
        TalveriThemeImage image(12, 12, p.fill);
        image.Fill(1, 1, 10, 1, TalveriThemeImage::Mix(p.fill, 0xFFFFFFFF, 24));
        image.Outline(0, 0, 11, 11, p.edge);
        add(p.name, image);
        m_kLooks[p.name] = nine(p.name, 2, false);
    }

    // Frames (borders): a three-pixel ring, dark, lit and dark again; the inside is not drawn.
    struct Frame
    {
        const char* name;
        uint32_t outer, mid, inner;
    };
    const Frame frames[] = {{"frame", kInk, 0xFF59647C, 0xFF1C2029},
                            {"frame_dim", kInk, 0xFF3A414F, 0xFF16191F},
                            {"frame_disable", kInk, 0xFF3E4046, 0xFF1D1E22},
                            {"frame_gold", kInk, kGold, 0xFF3A3220}};
    for (const Frame& f : frames) {
        TalveriThemeImage image(8, 8);
        image.Outline(0, 0, 7, 7, f.outer);
        image.Outline(1, 1, 6, 6, f.mid);
        image.Outline(2, 2, 5, 5, f.inner);
        add(f.name, image);
        m_kLooks[f.name] = nine(f.name, 3, true);
    }
    // An area the pointer hits that is never drawn.
    add("hit", TalveriThemeImage(4, 4, 0x00000000));
    m_kLooks["hit"] = "layer { Image = " + bitmap("hit") +
                      "; Margin = GRectMargin(0); LayerFlags = GFlags(GCtrlBitmapSkin, GFC_BITMAPSKIN_CENTER_SCALE, "
                      "GFC_BITMAPSKIN_SIDES_SCALE, GFC_BITMAPSKIN_NOTVISIBLE); }";
    // A one-pixel gold ring: the focus indicator.
    for (bool dim : {false, true}) {
        TalveriThemeImage image(4, 4);
        image.Outline(0, 0, 3, 3, dim ? 0xFF6A6C72 : kGold);
        const std::string name = dim ? "focus_dim" : "focus";
        add(name, image);
        m_kLooks[name] = nine(name, 1, true);
    }

    // Flat fills: selections, list items, fills of bars, the title bar.
    struct Solid
    {
        const char* name;
        uint32_t color;
    };
    const Solid solids[] = {{"select", kSelect},
                            {"select_hover", kSelectHover},
                            {"offselect", kOffSelect},
                            {"select_disable", 0xFF3A3D44},
                            {"item", 0x00000000},
                            {"item_hover", 0x30FFFFFF},
                            {"row_alt", 0x14FFFFFF},
                            {"fill", 0xFF3F6FB0},
                            {"fill_disable", 0xFF4A4D55},
                            {"fill_dim", 0xFF2A4468},
                            {"gold", kGold},
                            {"caret", kText},
                            {"caret_dim", kTextDim},
                            {"overcaret", 0x80E9E5D9},
                            {"dragcaret", kGold},
                            {"insert", kGold},
                            {"tick", 0xFF8088A0},
                            {"tick_hot", kGold},
                            {"tick_dim", 0xFF4A4F5A}};
    for (const Solid& s : solids) {
        add(s.name, TalveriThemeImage(4, 4, s.color));
        m_kLooks[s.name] = nine(s.name, 0, false);
    }
    // Bars: the title bar and the menu bar, lit along the top and closed by a dark line.
    for (bool dim : {false, true}) {
        auto d = [dim](uint32_t c) { return dim ? TalveriThemeImage::Scale(c, 170) : c; };
        TalveriThemeImage title(12, 12);
        title.Gradient(0, 0, 11, 11, d(0xFF46526E), d(0xFF222836));
        title.Fill(0, 0, 11, 0, d(0xFF7E8AA6));
        title.Fill(0, 11, 11, 11, kInk);
        const std::string name = dim ? "titlebar_dim" : "titlebar";
        add(name, title);
        m_kLooks[name] = nine(name, 2, false);
    }
    // Grooves: separators, a dark line beside a lit one.
    {
        TalveriThemeImage h(4, 2);
        h.Fill(0, 0, 3, 0, kInk);
        h.Fill(0, 1, 3, 1, 0xFF4A5366);
        add("hbar", h);
        m_kLooks["hbar"] = nine("hbar", 0, false);
        add("vbar", h.Rotated());
        m_kLooks["vbar"] = nine("vbar", 0, false);
        TalveriThemeImage dim(4, 2);
        dim.Fill(0, 0, 3, 0, kInk);
        dim.Fill(0, 1, 3, 1, 0xFF30343C);
        add("hbar_dim", dim);
        m_kLooks["hbar_dim"] = nine("hbar_dim", 0, false);
        add("vbar_dim", dim.Rotated());
        m_kLooks["vbar_dim"] = nine("vbar_dim", 0, false);
    }

    // Glyphs, drawn centred: arrows, check marks, radio marks, tree boxes, the size grip.
    for (bool dim : {false, true}) {
        const uint32_t ink = dim ? kTextDim : kText;
        const std::string tail = dim ? "_dim" : "";
        TalveriThemeImage arrow(7, 7); // pointing right
        for (int x = 0; x < 4; ++x)
            arrow.Fill(x + 1, x, x + 1, 6 - x, ink);
        add("arrow_right" + tail, arrow);
        m_kLooks["arrow_right" + tail] = glyph("arrow_right" + tail);
        // The scroll bars' and the combo boxes' arrows: the same triangle the other three ways.
        TalveriThemeImage left(7, 7), up(7, 7), down(7, 7);
        for (int i = 0; i < 4; ++i) {
            left.Fill(5 - i, i, 5 - i, 6 - i, ink);
            up.Fill(i, 5 - i, 6 - i, 5 - i, ink);
            down.Fill(i, i + 1, 6 - i, i + 1, ink);
        }
        for (const auto& [name, image] :
             std::vector<std::pair<std::string, const TalveriThemeImage*>>{{"arrow_left", &left},
                                                                            {"arrow_up", &up},
                                                                            {"arrow_down", &down}}) {
            add(name + tail, *image);
            m_kLooks[name + tail] = glyph(name + tail);
        }
        for (bool on : {false, true}) {
            TalveriThemeImage check(11, 11, kWell);
            check.Outline(0, 0, 10, 10, dim ? 0xFF3A3D44 : kWellEdge);
            if (on)
                for (int i = 0; i < 3; ++i) {
                    check.Fill(2 + i, 4 + i, 2 + i, 5 + i, dim ? kTextDim : kGold);
                    check.Fill(5 + i, 6 - i * 2, 5 + i, 7 - i * 2, dim ? kTextDim : kGold);
                }
            const std::string checkName = std::string("check") + (on ? "_on" : "") + tail;
            add(checkName, check);
            m_kLooks[checkName] = glyph(checkName);
            TalveriThemeImage radio(11, 11);
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 11; ++x) {
                    const int dx = x - 5, dy = y - 5, r2 = dx * dx + dy * dy;
                    if (r2 <= 25)
                        radio.Set(x, y, r2 >= 17 ? (dim ? 0xFF3A3D44 : kWellEdge) : kWell);
                    if (on && r2 <= 5)
                        radio.Set(x, y, dim ? kTextDim : kGold);
                }
            const std::string radioName = std::string("radio") + (on ? "_on" : "") + tail;
            add(radioName, radio);
            m_kLooks[radioName] = glyph(radioName);
        }
        // The tree's indent columns at the table's row height (16 by 18): the expander box with its sign and the
        // connector lines of each shape, or the lines alone beside a leaf and through the columns of its ancestors.
        const uint32_t line = dim ? 0xFF30343C : 0xFF4A5366;
        for (const char* shape :
             {"Empty", "EmptyUp", "EmptyDown", "EmptyUpDown", "ClosedBox", "ClosedBoxUp", "ClosedBoxDown",
              "ClosedBoxUpDown", "OpenBox", "OpenBoxUp", "OpenBoxDown", "OpenBoxUpDown"}) {
            const int x0 = 8, y0 = 9, bottom = 17, right = 15;
            const bool box = !Has(shape, "Empty"), up = Has(shape, "Up"), down = Has(shape, "Down");
            TalveriThemeImage column(16, 18);
            if (box) {
                column.Fill(x0 - 4, y0 - 4, x0 + 4, y0 + 4, kWell);
                column.Outline(x0 - 4, y0 - 4, x0 + 4, y0 + 4, dim ? 0xFF3A3D44 : 0xFF7C86A0);
                column.Fill(x0 - 2, y0, x0 + 2, y0, ink);
                if (Has(shape, "Closed"))
                    column.Fill(x0, y0 - 2, x0, y0 + 2, ink);
                column.Fill(x0 + 5, y0, right, y0, line);
                if (up)
                    column.Fill(x0, 0, x0, y0 - 5, line);
                if (down)
                    column.Fill(x0, y0 + 5, x0, bottom, line);
            } else if (!up && !down) {
                column.Fill(x0, 0, x0, bottom, line); // a line of an ancestor passing through
            } else {
                column.Fill(up ? x0 + 1 : x0, y0, right, y0, line);
                if (up)
                    column.Fill(x0, 0, x0, y0, line);
                if (down)
                    column.Fill(x0, y0 + 1, x0, bottom, line);
            }
            const std::string name = std::string("tree_") + shape + tail;
            add(name, column);
            m_kLooks[name] = glyph(name);
        }
        // The title bar's button signs, 9 by 9.
        struct Sign
        {
            const char* name;
            void (*draw)(TalveriThemeImage&, uint32_t);
        };
        const Sign signs[] = {
            {"close",
             [](TalveriThemeImage& i, uint32_t c) {
                 for (int k = 1; k < 8; ++k) {
                     i.Set(k, k, c);
                     i.Set(8 - k, k, c);
                 }
             }},
            {"minimize", [](TalveriThemeImage& i, uint32_t c) { i.Fill(1, 6, 7, 7, c); }},
            {"maximize",
             [](TalveriThemeImage& i, uint32_t c) {
                 i.Outline(1, 1, 7, 7, c);
                 i.Fill(1, 2, 7, 2, c);
             }},
            {"restore",
             [](TalveriThemeImage& i, uint32_t c) {
                 i.Outline(3, 0, 8, 5, c);
                 i.Fill(0, 3, 5, 8, 0);
                 i.Outline(0, 3, 5, 8, c);
             }},
            {"collapse",
             [](TalveriThemeImage& i, uint32_t c) {
                 for (int k = 0; k < 4; ++k)
                     i.Fill(4 - k, 2 + k, 4 + k, 2 + k, c);
             }},
            {"expand",
             [](TalveriThemeImage& i, uint32_t c) {
                 for (int k = 0; k < 4; ++k)
                     i.Fill(1 + k, 2 + k, 7 - k, 2 + k, c);
             }},
            {"help",
             [](TalveriThemeImage& i, uint32_t c) {
                 i.Fill(2, 0, 6, 0, c);
                 i.Fill(1, 1, 1, 2, c);
                 i.Fill(7, 1, 7, 3, c);
                 i.Fill(5, 4, 6, 4, c);
                 i.Fill(4, 5, 4, 6, c);
                 i.Fill(4, 8, 4, 8, c);
             }},
        };
        for (const Sign& sign : signs) {
            TalveriThemeImage image(9, 9);
            sign.draw(image, ink);
            const std::string name = std::string("sign_") + sign.name + tail;
            add(name, image);
            m_kLooks[name] = glyph(name);
        }
        TalveriThemeImage grip(11, 11);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j <= i; ++j) {
                const int x = 8 - 3 * j, y = 8 - 3 * (i - j);
                grip.Fill(x, y, x + 1, y + 1, dim ? 0xFF4A4F5A : 0xFF8A94AC);
            }
        add("grip" + tail, grip);
        m_kLooks["grip" + tail] = glyph("grip" + tail);
    }
}

// ---- skins ----------------------------------------------------------------------------------------

void TalveriThemeWriter::Skin(const std::string& id, const std::string& look)
{
    auto found = m_kLooks.find(look);
    if (found == m_kLooks.end())
        return;
    m_kSkinIds.push_back(id);
    m_kSkinText += "skin " + id + " { " + found->second + " }\n";
}

// The look of one state of a family: kind says what the control's part is.
std::string TalveriThemeWriter::LookFor(const std::string& kind, const std::string& state) const
{
    const StateLook s = ReadState(state);
    const std::string dim = s.dim ? "_dim" : "";
    if (kind == "raised" || kind.rfind("tab_", 0) == 0) {
        const std::string stem = kind == "raised" ? "raised_" : kind + "_";
        std::string face = s.disabled               ? "disable"
                           : s.press                ? "press"
                           : (s.toggle || s.select) ? (s.hover ? "togglehover" : "toggle")
                           : s.hover                ? "hover"
                                                    : "normal";
        return stem + face + dim;
    }
    if (kind == "well")
        return s.disabled ? "well_disable"
               : s.dim    ? "well_dim"
               : s.focus  ? "well_focus"
               : s.hover  ? "well_hover"
                          : "well";
    if (kind == "panel")
        return s.disabled ? "panel_disable" : (s.dim || Has(state, "Inactive")) ? "panel_dim" : "panel";
    if (kind == "frame")
        return s.disabled ? "frame_disable" : (s.dim || Has(state, "Inactive")) ? "frame_dim" : "frame";
    if (kind == "item" || kind == "row" || kind == "rowalt") {
        if (s.select || s.press || Has(state, "Multiselect"))
            return s.disabled ? "select_disable" : s.hover ? "select_hover" : "select";
        if (s.offselect)
            return "offselect";
        if (s.hover)
            return "item_hover";
        return kind == "rowalt" ? "row_alt" : "item";
    }
    if (kind == "fill")
        return s.disabled ? "fill_disable" : s.dim ? "fill_dim" : "fill";
    if (kind == "tick")
        return (s.disabled || s.dim) ? "tick_dim" : (s.toggle || s.hover) ? "tick_hot" : "tick";
    if (kind == "check" || kind == "radio")
        return kind + (s.toggle ? "_on" : "") + (s.disabled ? "_dim" : "");
    if (kind == "arrow")
        return std::string("arrow_right") + (s.disabled ? "_dim" : "");
    if (kind == "focuser")
        return (s.dim || Has(state, "Inactive")) ? "focus_dim" : "focus";
    if (kind == "caret")
        return (s.disabled || Has(state, "Inactive")) ? "caret_dim" : "caret";
    if (kind == "titlebar" || kind == "grip")
        return kind + dim;
    return kind + ((s.disabled || s.dim) && m_kLooks.count(kind + "_dim") ? "_dim" : "");
}

void TalveriThemeWriter::SkinFamily(const std::string& stem, const std::vector<std::string>& states,
                                    const std::string& kind)
{
    for (const std::string& state : states)
        Skin(std::string(kBitmap) + stem + state, LookFor(kind, state));
}

void TalveriThemeWriter::WriteSkins()
{
    const std::vector<std::string> six = {"Default",         "Disable", "Inactive",
                                          "InactiveDisable", "Winoff",  "WinoffDisable"};
    const std::vector<std::string> four = {"Default", "Disable", "Winoff", "WinoffDisable"};
    // Borders, panels, separators, tool tips, windows, size grips, title bars.
    SkinFamily("Border_Skin_Full_", six, "frame");
    // A plain panel is how windows group their controls and the base of controls that paint themselves: it draws
    // nothing of its own (the window's pane shows) but takes the pointer over its rectangle.
    SkinFamily("Panel_Skin_Inner_", four, "hit");
    SkinFamily("Separator_Skin_HBar_", {"Default", "Disable"}, "hbar");
    SkinFamily("Separator_Skin_VBar_", {"Default", "Disable"}, "vbar");
    Skin(std::string(kBitmap) + "ToolTip_Skin_Border_Default", "frame_gold");
    Skin(std::string(kBitmap) + "ToolTip_Skin_Inner_Default", "tip");
    SkinFamily("Window_Skin_Inner_", {"Default", "Winoff"}, "panel");
    SkinFamily("SizeGrip_Skin_", {"Default", "Rollover", "Disable", "Winoff", "WinoffRollover", "WinoffDisable"},
               "grip");
    SkinFamily("TitleBar_Skin_Full_", {"Default", "Winoff"}, "titlebar");
    // Buttons: the face of each of the 32 states, and the focus ring of the 18 focus states.
    SkinFamily("Button_Skin_", ButtonStates(), "raised");
    SkinFamily("Button_Skin_Focuser_",
               {"Default", "Press", "Rollover", "Toggle", "TogglePress", "ToggleRollover", "Inactive", "InactivePress",
                "InactiveRollover", "InactiveToggle", "InactiveTogglePress", "InactiveToggleRollover", "Winoff",
                "WinoffPress", "WinoffRollover", "WinoffToggle", "WinoffTogglePress", "WinoffToggleRollover"},
               "focuser");
    // Combo boxes, menus, menu bars.
    const std::vector<std::string> comboItem = {"Default",        "Rollover",    "Select",
                                                "SelectRollover", "Popupselect", "Disable"};
    SkinFamily("ComboBox_Skin_ViewItem_", comboItem, "well");
    SkinFamily("ComboBox_Skin_EditItem_", comboItem, "well");
    SkinFamily("ComboBox_Skin_PopupItem_", {"Default", "Select", "Disable", "DisableSelect"}, "item");
    SkinFamily("Menu_Skin_Inner_", {"Default", "Disable", "Inactive", "InactiveDisable"}, "menu");
    const std::vector<std::string> menuItem = {"Default", "Select", "Submenuselect", "Disable", "DisableSelect"};
    SkinFamily("Menu_Skin_TextItem_", menuItem, "item");
    SkinFamily("Menu_Skin_Arrow_", menuItem, "arrow");
    SkinFamily("Menu_Skin_Check_", {"Default", "Disable", "Toggle", "ToggleDisable"}, "check");
    SkinFamily("Menu_Skin_Radio_", {"Default", "Disable", "Toggle", "ToggleDisable"}, "radio");
    SkinFamily("Menu_Skin_SeparatorItem_", {"Default", "Disable"}, "hbar");
    SkinFamily("MenuBar_Skin_Inner_", four, "titlebar");
    SkinFamily("MenuBar_Skin_TextItem_",
               {"Default", "Rollover", "Select", "Disable", "DisableRollover", "DisableSelect", "Winoff",
                "WinoffRollover", "WinoffDisable", "WinoffDisableRollover", "Nomenuselect"},
               "item");
    SkinFamily("MenuBar_Skin_SeparatorItem_", {"Default", "Disable"}, "vbar");
    // Edits: the field, the carets.
    SkinFamily("Edit_Skin_Inner_", {"Default", "Inactive", "Disable"}, "well");
    const std::vector<std::string> caret = {"Default",        "Select",  "Inactive",
                                            "InactiveSelect", "Disable", "DisableSelect"};
    SkinFamily("Edit_Skin_Caret_Insert_", caret, "caret");
    for (const std::string& state : caret)
        Skin(std::string(kBitmap) + "Edit_Skin_Caret_Overwrite_" + state, "overcaret");
    for (const char* drag : {"DragCopy", "DragMove", "DragLink"})
        Skin(std::string(kBitmap) + "Edit_Skin_Caret_" + drag, "dragcaret");
    // Scroll bars and progress bars.
    const std::vector<std::string> shaft = {"Default", "Rollover",       "Press",       "Disable",
                                            "Winoff",  "WinoffRollover", "WinoffPress", "WinoffDisable"};
    SkinFamily("Scroll_Skin_HShaft_", shaft, "well");
    SkinFamily("Scroll_Skin_VShaft_", shaft, "well");
    for (const char* part : {"HTrack", "VTrack"})
        SkinFamily(std::string("Progress_Skin_") + part + "_", four, "well");
    for (const char* part : {"HBorder", "VBorder"})
        SkinFamily(std::string("Progress_Skin_") + part + "_", four, "frame");
    for (const char* part : {"HInner", "VInner"})
        SkinFamily(std::string("Progress_Skin_") + part + "_", four, "item");
    for (const char* part : {"HFillLeft", "HFillRight", "VFillUp", "VFillDown"})
        SkinFamily(std::string("Progress_Skin_") + part + "_", four, "fill");
    // Sliders: track parts, borders, ticks.
    const std::vector<std::string> track = {"Default", "Rollover",       "Press",        "Disable",
                                            "Focus",   "FocusRollover",  "FocusPress",   "FocusDisable",
                                            "Winoff",  "WinoffRollover", "WinoffDisable"};
    for (const char* side : {"HTrack_", "VTrack_"}) {
        SkinFamily(std::string("Slider_Skin_") + side + "Inner_", track, "well");
        SkinFamily(std::string("Slider_Skin_") + side + "Fill_", track, "fill");
        SkinFamily(std::string("Slider_Skin_") + side + "FillColor_", track, "gold");
        SkinFamily(std::string("Slider_Skin_") + side + "Border_",
                   {"Default", "Disable", "Focus", "FocusDisable", "Winoff", "WinoffDisable"}, "frame");
    }
    for (const char* side : {"HTickItem_", "VTickItem_"})
        SkinFamily(
            std::string("Slider_Skin_") + side,
            {"Default", "Toggle", "Rollover", "Disable", "Winoff", "WinoffToggle", "WinoffRollover", "WinoffDisable"},
            "tick");
    // Tables and trees: the background, rows in both stripes, insert indicators, the tree's indent boxes.
    // Tables are lists on the window's pane: no well of their own, but the pointer hits them anywhere.
    SkinFamily("Table_Skin_Inner_", {"Default", "Inactive", "Disable", "InactiveDisable"}, "hit");
    SkinFamily("Table_Skin_Row_", TableStates(), "row");
    SkinFamily("Table_Skin_Row_Alt_", TableStates(), "rowalt");
    Skin(std::string(kBitmap) + "Table_Skin_HInsertIndicator_Default", "insert");
    Skin(std::string(kBitmap) + "Table_Skin_VInsertIndicator_Default", "insert");
    // Every shape but None (no line, nothing drawn): the box or the lines of the shape.
    for (const char* shape :
         {"Empty", "EmptyUp", "EmptyDown", "EmptyUpDown", "ClosedBox", "ClosedBoxUp", "ClosedBoxDown",
          "ClosedBoxUpDown", "OpenBox", "OpenBoxUp", "OpenBoxDown", "OpenBoxUpDown"})
        for (const char* state : {"Default", "Select", "Disable", "DisableSelect"})
            Skin(std::string(kBitmap) + "Tree_Skin_Indent_" + shape + "_" + state,
                 std::string("tree_") + shape + (Has(state, "Disable") ? "_dim" : ""));
    m_kFiles[std::string(kFolder) + "Skins.thm"] =
        "// Skins of every control kind and state; each names a picture under Skins/.\n" + m_kSkinText;
}

// ---- values ---------------------------------------------------------------------------------------

void TalveriThemeWriter::WriteValues()
{
    std::string out = "// Fonts, colours and sizes the theme gives every control.\n";
    // The client's fonts: "N pt" is IPA Gothic at an em of N pixels; the shadow font is the 16 shadowed by itself.
    for (const ClientFont& font : kClientFonts) {
        const std::string id = std::string("GFC_Control_Theme_") + font.name;
        m_kFontIds.push_back(id);
        const std::string value = FontValue(font.pixels, font.features);
        out += "GFont " + id + " = " + (font.shadow ? "GShadowFont(" + value + ")" : value) + ";\n";
    }
    // The kit's four faces at 14 pixels, and every control's text in the client's 14-point font.
    Value(out, "GFC_Control_Font_Normal", "GFont", FontValue(14, nullptr));
    Value(out, "GFC_Control_Font_Bold", "GFont", FontValue(14, "GFC_FONT_BOLD"));
    Value(out, "GFC_Control_Font_Italic", "GFont", FontValue(14, "GFC_FONT_ITALIC"));
    Value(out, "GFC_Control_Font_BoldItalic", "GFont",
          "GFont(\"IPAGothic\", \"Regular\", GSize(0, 14), "
          "GFlags(GFontFeature, GFC_FONT_BOLD, GFC_FONT_ITALIC))");
    for (const char* id :
         {"GFC_Control_Label_Font_Text_Default", "GFC_Control_Button_Font_Text", "GFC_Control_Edit_Font_Text",
          "GFC_Control_Table_Font_Text_Default", "GFC_Control_Tab_Font_Text", "GFC_Control_ToolTip_Font_Text",
          "GFC_Control_ComboBox_Font_Default", "GFC_Control_Menu_Font_Default", "GFC_Control_MenuBar_Font_Default"})
        Value(out, id, "GFont", "GFC_Control_Theme_KvUI_Theme_Font_14pt");
    // A state's font is the default one, read again through the control's chain: the font a window sets on its
    // control holds in every state (the state fonts as mappings, decision 128).
    for (const auto& [id, source] : std::vector<std::pair<const char*, const char*>>{
             {"GFC_Control_Label_Font_Text_Disable", "GFC_Control_Label_Font_Text_Default"},
             {"GFC_Control_Label_Font_Text_Winoff", "GFC_Control_Label_Font_Text_Default"},
             {"GFC_Control_Label_Font_Text_WinoffDisable", "GFC_Control_Label_Font_Text_Default"},
             {"GFC_Control_Table_Font_Text_Select", "GFC_Control_Table_Font_Text_Default"},
             {"GFC_Control_ComboBox_Font_Select", "GFC_Control_ComboBox_Font_Default"},
             {"GFC_Control_Menu_Font_Select", "GFC_Control_Menu_Font_Default"},
             {"GFC_Control_MenuBar_Font_Select", "GFC_Control_MenuBar_Font_Default"}})
        Value(out, id, "GFont", source);
    // The text, shadow and picture colours and combines of every kind, state by state: text light, dimmed when
    // disabled, warm where the pointer is; blended over what is under it (the combines' start values of the
    // renderers: {BlendSource, Disable} with the destination, {Source, Source} with the factor).
    const std::string blend = "GColorCombine(BlendSource, Disable)", factor = "GColorCombine(Source, Source)";
    auto textColor = [](const std::string& state) {
        const StateLook s = ReadState(state);
        return Color(s.disabled ? kTextDim : s.hover ? kTextHot : s.dim ? 0xFFB8B5AC : kText);
    };
    auto colors = [&](const std::string& stem, const std::vector<std::string>& states,
                      const std::function<std::string(const std::string&)>& pick) {
        for (const std::string& state : states)
            Value(out, stem + state, "GColor", pick(state));
    };
    auto combines = [&](const std::string& stem, const std::vector<std::string>& states, bool pair) {
        for (const std::string& state : states) {
            const std::string id = state.empty() ? stem.substr(0, stem.size() - 1) : stem + state;
            if (pair) {
                Value(out, id + "_Dest", "GColorCombine", blend);
                Value(out, id + "_Factor", "GColorCombine", factor);
            } else {
                Value(out, id, "GColorCombine", blend);
            }
        }
    };
    auto shadow = [](const std::string&) { return Color(kTextShadow); };
    auto picture = [](const std::string& state) { return Color(ReadState(state).disabled ? 0xFF808080 : 0xFFFFFFFF); };
    auto fill = [](uint32_t plain, uint32_t selected) {
        return [plain, selected](const std::string& state) {
            const StateLook s = ReadState(state);
            return Color(s.disabled                                ? (s.select ? 0xFF3A3D44 : plain)
                         : (s.select || Has(state, "Multiselect")) ? selected
                         : s.offselect                             ? kOffSelect
                                                                   : plain);
        };
    };
    const std::vector<std::string> four = {"Default", "Disable", "Winoff", "WinoffDisable"};
    const std::vector<std::string> two = {"Default", "Disable"};
    // Labels. A label of a window that is not the active one looks as it does in the active one: its Winoff colours
    // are its Default and Disable ones, read again through its chain, so a colour its window set holds.
    for (const char* part : {"Text_", "TextShadow_"}) {
        const std::string stem = std::string("GFC_Control_Label_Color_") + part;
        Value(out, stem + "Winoff", "GColor", stem + "Default");
        Value(out, stem + "WinoffDisable", "GColor", stem + "Disable");
    }
    colors("GFC_Control_Label_Color_Text_", four, textColor);
    colors("GFC_Control_Label_Color_TextShadow_", four, shadow);
    combines("GFC_Control_Label_Combine_Text_", four, true);
    combines("GFC_Control_Label_Combine_TextShadow_", four, true);
    Value(out, "GFC_Control_Color_Text_Default", "GColor", Color(kText));
    // Buttons: 32 caption colours, the combines and pictures of the normal and the disabled button.
    colors("GFC_Control_Button_Color_Text_", ButtonStates(), textColor);
    colors("GFC_Control_Button_Color_TextShadow_", ButtonStates(), shadow);
    colors("GFC_Control_Button_Color_Image_", two, picture);
    for (const char* part : {"Text", "TextShadow", "Image"})
        combines(std::string("GFC_Control_Button_Combine_") + part + "_", two, true);
    // Pictures are tinted by the colour their control sets (white leaves them as they are).
    Value(out, "GFC_Control_Image_Combine_Bitmap_Default_Factor", "GColorCombine", "GColorCombine(Modulate, Modulate)");
    // Tool tips.
    Value(out, "GFC_Control_ToolTip_Color_Text", "GColor", Color(kText));
    Value(out, "GFC_Control_ToolTip_Color_TextShadow", "GColor", Color(kTextShadow));
    combines("GFC_Control_ToolTip_Combine_Text_", {""}, true);
    combines("GFC_Control_ToolTip_Combine_TextShadow_", {""}, true);
    // Combo boxes: the shown item and the list's items.
    for (const auto& [item, states] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"ViewItem", {"Default", "Rollover", "Select", "Disable"}},
             {"PopupItem", {"Default", "Select", "Disable", "DisableSelect"}}}) {
        const std::string c = "GFC_Control_ComboBox_Color_" + item + "_",
                          k = "GFC_Control_ComboBox_Combine_" + item + "_";
        colors(c + "Inner_", states, fill(kWell, kSelect));
        colors(c + "Text_", states, textColor);
        colors(c + "TextShadow_", states, shadow);
        colors(c + "Image_", states, picture);
        combines(k + "Inner_", states, false);
        for (const char* part : {"Image_", "Text_", "TextShadow_"})
            combines(k + part, states, true);
    }
    // Menus and menu bars.
    const std::vector<std::string> menu = {"Default", "Select", "InactiveSelect", "Disable", "DisableSelect"};
    colors("GFC_Control_Menu_Color_Inner_", menu, fill(0xFF181C25, kSelect));
    colors("GFC_Control_Menu_Color_Text_", menu, textColor);
    colors("GFC_Control_Menu_Color_TextShadow_", menu, shadow);
    colors("GFC_Control_Menu_Color_Image_", menu, picture);
    colors("GFC_Control_Menu_Color_ToggleImage_", menu, picture);
    combines("GFC_Control_Menu_Combine_Inner_", menu, false);
    for (const char* part : {"Text_", "TextShadow_", "Image_", "ToggleImage_"})
        combines(std::string("GFC_Control_Menu_Combine_") + part, menu, true);
    const std::vector<std::string> barItem = {"Default", "Select", "Disable", "DisableSelect"};
    const std::vector<std::string> barText = {
        "Default",       "Rollover", "Select",         "Disable",       "DisableRollover",
        "DisableSelect", "Winoff",   "WinoffRollover", "WinoffDisable", "WinoffDisableRollover",
        "Nomenuselect"};
    colors("GFC_Control_MenuBar_Color_Inner_", barItem, fill(0xFF262B38, kSelect));
    colors("GFC_Control_MenuBar_Color_Image_", barItem, picture);
    colors("GFC_Control_MenuBar_Color_Text_", barText, textColor);
    colors("GFC_Control_MenuBar_Color_TextShadow_", barText, shadow);
    combines("GFC_Control_MenuBar_Combine_Inner_", barItem, false);
    for (const char* part : {"Image_", "Text_", "TextShadow_"})
        combines(std::string("GFC_Control_MenuBar_Combine_") + part, barItem, true);
    Value(out, "GFC_Control_MenuBar_Color_Separator", "GColor", Color(kInk));
    Value(out, "GFC_Control_MenuBar_Color_SeparatorShadow", "GColor", Color(0xFF4A5366));
    // Edits: text in its twelve states, the selection, the field and the carets.
    std::vector<std::string> editText;
    for (const char* group : {"", "Inactive", "Disable"})
        for (const char* kind : {"Default", "Overwrite", "Select", "SelectOverwrite"}) {
            const std::string g = group, k = kind;
            editText.push_back(g.empty() ? k : (k == "Default" ? g : g + k));
        }
    colors("GFC_Control_Edit_Color_Text_", editText, textColor);
    combines("GFC_Control_Edit_Combine_Text_", editText, true);
    const std::vector<std::string> editState = {"Default", "Inactive", "Disable"};
    colors("GFC_Control_Edit_Color_Select_", editState, [](const std::string& state) {
        return Color(ReadState(state).disabled ? 0xFF3A3D44 : Has(state, "Inactive") ? kOffSelect : kSelect);
    });
    combines("GFC_Control_Edit_Combine_Select_", editState, false);
    colors("GFC_Control_Edit_Color_Inner_", editState,
           [](const std::string& state) { return Color(ReadState(state).disabled ? 0xFF1A1B1F : kWell); });
    combines("GFC_Control_Edit_Combine_Inner_", editState, false);
    std::vector<std::string> carets;
    for (const char* mode : {"Insert_", "Overwrite_"})
        for (const char* state : {"Default", "Select", "Inactive", "InactiveSelect", "Disable", "DisableSelect"})
            carets.push_back(std::string(mode) + state);
    for (const char* drag : {"DragCopy", "DragMove", "DragLink"})
        carets.push_back(drag);
    colors("GFC_Control_Edit_Color_Caret_", carets, [](const std::string& state) {
        return Color(Has(state, "Drag") ? kGold : (Has(state, "Inactive") || Has(state, "Disable")) ? kTextDim : kText);
    });
    combines("GFC_Control_Edit_Combine_Caret_", carets, false);
    // Progress bars and sliders.
    Value(out, "GFC_Control_Progress_Color_Fill_Default", "GColor", Color(0xFF3F6FB0));
    Value(out, "GFC_Control_Progress_Color_Inner_Default", "GColor", Color(kWell));
    Value(out, "GFC_Control_Progress_Combine_Fill_Default", "GColorCombine", blend);
    Value(out, "GFC_Control_Progress_Combine_Inner_Default", "GColorCombine", blend);
    Value(out, "GFC_Control_Slider_Color_Fill", "GColor", Color(0xFF3F6FB0));
    Value(out, "GFC_Control_Slider_Color_Inner", "GColor", Color(kWell));
    colors("GFC_Control_Slider_Color_Text_", four, textColor);
    colors("GFC_Control_Slider_Color_TextShadow_", four, shadow);
    colors("GFC_Control_Slider_Color_Image_", four, picture);
    colors("GFC_Control_Slider_Color_Tick_", four, [](const std::string& state) {
        return Color(ReadState(state).disabled || ReadState(state).dim ? 0xFF4A4F5A : 0xFF8088A0);
    });
    combines("GFC_Control_Slider_Combine_Tick_", four, false);
    for (const char* part : {"Text_", "TextShadow_", "Image_"})
        combines(std::string("GFC_Control_Slider_Combine_") + part, two, true);
    // Tabs.
    const std::vector<std::string> tab = {
        "Default", "Rollover",       "Select",       "SelectRollover",       "Disable",       "DisableSelect",
        "Winoff",  "WinoffRollover", "WinoffSelect", "WinoffSelectRollover", "WinoffDisable", "WinoffDisableSelect"};
    colors("GFC_Control_Tab_Color_Text_", tab, textColor);
    colors("GFC_Control_Tab_Color_TextShadow_", tab, shadow);
    colors("GFC_Control_Tab_Color_Image_", two, picture);
    for (const char* part : {"Text_", "TextShadow_", "Image_"})
        combines(std::string("GFC_Control_Tab_Combine_") + part, two, true);
    // Tables (and trees, which draw through them): a colour set per state and selection class.
    std::vector<std::string> table;
    for (const char* state : {"Default", "Inactive", "Disable"})
        for (const char* cls : {"", "Select", "Offselect", "Multiselect"}) {
            const std::string st = state, c = cls;
            table.push_back(c.empty() ? st : (st == "Default" ? c : st + c));
        }
    colors("GFC_Control_Table_Color_Inner_", table, fill(0x00000000, kSelect));
    colors("GFC_Control_Table_Color_Border_", table, fill(0x00000000, 0xFF5A7DB4));
    colors("GFC_Control_Table_Color_Text_", table, textColor);
    colors("GFC_Control_Table_Color_TextShadow_", table, shadow);
    colors("GFC_Control_Table_Color_Image_", table, picture);
    combines("GFC_Control_Table_Combine_Inner_", table, false);
    combines("GFC_Control_Table_Combine_Border_", table, false);
    for (const char* part : {"Text_", "TextShadow_", "Image_"})
        combines(std::string("GFC_Control_Table_Combine_") + part, table, true);
    colors("GFC_Control_Table_Color_Grid_", {"Default", "Inactive", "Disable"},
           [](const std::string&) { return Color(0x00000000); }); // no grid: rows are told apart by their stripes
    combines("GFC_Control_Table_Combine_Grid_", {"Default", "Inactive", "Disable"}, false);
    Value(out, "GFC_Control_Table_Color_InsertIndicator", "GColor", Color(kGold));
    Value(out, "GFC_Control_Table_Combine_InsertIndicator", "GColorCombine", blend);
    const std::vector<std::string> tree = {"Default",          "Offselect",          "Multiselect",
                                           "Select",           "InactiveSelect",     "Disable",
                                           "DisableOffselect", "DisableMultiselect", "DisableSelect"};
    colors("GFC_Control_Tree_Color_Indent_Connector_", tree, [](const std::string&) { return Color(0xFF4A5366); });
    colors("GFC_Control_Tree_Color_Indent_ExpandImage_", tree, textColor);
    combines("GFC_Control_Tree_Combine_Indent_Connector_", tree, false);
    combines("GFC_Control_Tree_Combine_Indent_ExpandImage_", tree, false);
    const std::vector<std::string> treeImage = {"Default", "Select", "Disable", "DisableSelect"};
    colors("GFC_Control_Tree_Color_ItemImage_", treeImage, picture);
    combines("GFC_Control_Tree_Combine_ItemImage_", treeImage, true);
    // Fills behind the skins: where a renderer has no skin it falls back to these.
    Value(out, "GFC_Control_Menu_Color_Inner_Default", "GColor", Color(0xFF181C25));
    Value(out, "GFC_Control_MenuBar_Color_Inner_Default", "GColor", Color(0xFF262B38));
    Value(out, "GFC_Control_Button_Color_Inner", "GColor", Color(kSlateBottom));
    Value(out, "GFC_Control_Color_Border_Default", "GColor", Color(kInk));
    // Margins: a button's content one pixel inside its top and bottom (a line of the 14-pixel font shows whole in
    // the 16 and 17-pixel buttons the windows give it) and reaching its sides (buttons as wide as their caption
    // show all of it, over the bevel), a tool tip's text inside its frame.
    Value(out, "GFC_Control_Button_Size_BorderMargin", "GRectMargin", "GRectMargin(0, 1, 0, 1)");
    Value(out, "GFC_Control_ToolTip_Size_BorderMargin", "GRectMargin", "GRectMargin(3)");
    Value(out, "GFC_Control_ToolTip_Size_ExtraMargin", "GRectMargin", "GRectMargin(3, 1, 3, 1)");
    // Sizes: the table's rows hold a 14-pixel line (decision of the stub theme kept), the border's line is the
    // frame's three pixels.
    Value(out, "GFC_Control_Table_Size_CellHeight", "SInt32", "18");
    Value(out, "GFC_Control_Table_Size_CellContentMargin", "GRectMargin", "GRectMargin(1, 0, 1, 0)");
    Value(out, "GFC_Control_Table_Size_CellTextMargin", "GRectMargin", "GRectMargin(2, 1, 2, 1)");
    Value(out, "GFC_Control_Table_Size_CellItemSpace", "SInt32", "2");
    m_kFiles[std::string(kFolder) + "Values.thm"] = out;
}

// ---- styles ---------------------------------------------------------------------------------------

void TalveriThemeWriter::WriteStyles()
{
    std::string out = "// The default style of every control kind, the standard styles and the client's styles.\n";
    auto style = [&](const std::string& id, const std::string& body) {
        m_kStyleIds.push_back(id);
        out += "style " + id + " {\n" + body + "}\n";
    };
    auto wire = [&](const std::string& kind, std::initializer_list<const char*> parts) {
        std::string body;
        Wire(body, "GFC_Control_Renderer_Control", std::string(kBitmap) + kind + "_Renderer_Control");
        // A part is "Name" where the kit's entry and the bitmap theme's have one name, else "KitName=ThemeName".
        for (const std::string part : parts) {
            const size_t split = part.find('=');
            const std::string generic = part.substr(0, split);
            const std::string own = split == std::string::npos ? part : part.substr(split + 1);
            Wire(body, std::string("GFC_Control_") + kind + "_Renderer_" + generic,
                 std::string(kBitmap) + kind + "_Renderer_" + own);
        }
        return body;
    };
    // Borders: the standard frame three pixels wide; the empty border draws nothing.
    {
        std::string body;
        Wire(body, "GFC_Control_Renderer_Control", std::string(kBitmap) + "Border_Renderer_ControlStandard");
        body += "    GFC_Control_Border_Size_Margin = GRectMargin(3);\n";
        style("GFC_Control_DefaultBorder_Style", body);
        style("GFC_Control_StandardBorder_Style", "");
        std::string empty;
        Wire(empty, "GFC_Control_Renderer_Control", std::string(kBitmap) + "Border_Renderer_ControlEmpty");
        empty += "    GFC_Control_Border_Size_Margin = GRectMargin(0);\n";
        style("GFC_Control_EmptyBorder_Style", empty);
    }
    style("GFC_Control_DefaultLabel_Style", wire("Label", {"Text", "Image=Bitmap"}));
    style("GFC_Control_DefaultImage_Style", wire("Image", {"Bitmap"}));
    style("GFC_Control_DefaultPanel_Style", wire("Panel", {}));
    style("GFC_Control_DefaultSeparator_Style", wire("Separator", {}));
    // The kinds whose children the theme lays out: the kit runs the kind's layout function through its own entry.
    // Its layout clones the children from the kit's child entries, which name the templates the installs made
    // ("KitName=ThemeName" as for the parts).
    auto laidOut = [&](const std::string& kind, std::initializer_list<const char*> children) {
        std::string body = wire(kind, {});
        Wire(body, "GFC_Control_Update_ChildLayout", std::string(kBitmap) + kind + "_Update_ChildLayout");
        for (const std::string child : children) {
            const size_t split = child.find('=');
            const std::string generic = child.substr(0, split);
            const std::string own = split == std::string::npos ? child : child.substr(split + 1);
            Wire(body, "GFC_Control_" + kind + "_Child_" + generic, std::string(kBitmap) + kind + "_Child_" + own);
        }
        return body;
    };
    style("GFC_Control_DefaultSplitPanel_Style",
          laidOut("SplitPanel", {"OneTouchUp", "OneTouchDown", "OneTouchLeft", "OneTouchRight", "HDivider", "VDivider",
                                 "HDragDivider", "VDragDivider", "HPopupMenu", "VPopupMenu"}));
    style("GFC_Control_DefaultScrollFrame_Style", wire("ScrollFrame", {}));
    style("GFC_Control_DefaultScrollPanel_Style", wire("ScrollPanel", {}));
    style("GFC_Control_DefaultToolTip_Style", wire("ToolTip", {"Text"}));
    style("GFC_Control_DefaultWindow_Style",
          laidOut("Window", {"TitleBar", "OuterBorder", "InnerBorder", "ResizeGrip", "PopupMenu"}));
    style("GFC_Control_DefaultSizeGrip_Style", wire("SizeGrip", {}));
    style("GFC_Control_DefaultTitleBar_Style",
          laidOut("TitleBar", {"Text=Label", "Image", "Border", "CloseButton", "CollapseButton",
                               "CollapseRestoreButton", "MaximizeButton", "MaximizeRestoreButton", "MinimizeButton",
                               "MinimizeRestoreButton", "HelpButton"}));
    style("GFC_Control_DefaultButton_Style", wire("Button", {"Text", "Image"}));
    style("GFC_Control_DefaultScroll_Style", wire("Scroll", {}));
    style("GFC_Control_DefaultProgress_Style", wire("Progress", {}));
    style("GFC_Control_DefaultSlider_Style", wire("Slider", {"TickItem", "TextItem", "ImageItem"}));
    style("GFC_Control_DefaultEdit_Style", wire("Edit", {"Text", "Select", "Caret", "DragCaret"}));
    style("GFC_Control_DefaultComboBox_Style", wire("ComboBox", {"TextItem"}));
    style("GFC_Control_DefaultMenu_Style", wire("Menu", {"SeparatorItem", "TextItem"}));
    style("GFC_Control_DefaultMenuBar_Style", wire("MenuBar", {"SeparatorItem", "TextItem"}));
    style("GFC_Control_DefaultTab_Style", wire("Tab", {"Text", "Image", "Item"}));
    style("GFC_Control_DefaultTable_Style", wire("Table", {"Cell"}));
    style("GFC_Control_DefaultHeaderTable_Style", wire("Header", {}));
    {
        // The tree's renderer is a mapping to the table's control renderer, which the table's default style holds:
        // the tree's chain reaches it through a look-up into that style.
        std::string tree = wire("Tree", {"Item", "Indent"});
        const std::string table = std::string(kBitmap) + "Table_Renderer_Control";
        if (m_kRegistered(table))
            tree += "    " + table + " = GFC_Control_DefaultTable_Style[" + table + "];\n";
        style("GFC_Control_DefaultTreeTable_Style", tree);
    }
    // The standard styles that children and windows name.
    {
        std::string button;
        Wire(button, "GFC_Control_Renderer_Control", std::string(kBitmap) + "Button_Renderer_ControlStandard");
        button += "    GFC_Control_Button_Size_BorderMargin = GRectMargin(0, 1, 0, 1);\n";
        style("GFC_Control_StandardButton_Style", button);
        // The scroll bars' arrow buttons and the combo boxes' pop-up button: the standard button with its arrow,
        // dimmed when disabled or in a window that is not the active one.
        struct Arrow
        {
            const char* kind;
            const char* button;
            const char* arrow;
        };
        for (const auto& [kind, word, arrow] : std::vector<Arrow>{{"Scroll", "UpButton", "arrow_up"},
                                                                  {"Scroll", "DownButton", "arrow_down"},
                                                                  {"Scroll", "LeftButton", "arrow_left"},
                                                                  {"Scroll", "RightButton", "arrow_right"},
                                                                  {"ComboBox", "PopupButton", "arrow_down"}}) {
            std::string body = button;
            body += "    GFC_Control_Button_Size_Image = GSize(7, 7);\n";
            for (const std::string& state : ButtonStates()) {
                const StateLook look = ReadState(state);
                body += "    skin " + std::string(kBitmap) + "Button_Skin_Image_" + state + " { " +
                        m_kLooks[std::string(arrow) + (look.disabled || look.dim ? "_dim" : "")] + " }\n";
            }
            const std::string id = std::string("Talveri_") + kind + "_" + word + "_Style";
            style(id, body);
            Value(out, std::string("GFC_Control_") + kind + "_StyleId_" + word, "GPropertyId",
                  "GPropertyId(" + id + ")");
        }
    }
    // Check boxes and radio buttons: the toggle look, the mark (off, on, dimmed when disabled) left of the caption on
    // no face of their own.
    for (const char* kind : {"check", "radio"}) {
        std::string body;
        Wire(body, "GFC_Control_Renderer_Control", std::string(kBitmap) + "Button_Renderer_ControlToggle");
        body += "    GFC_Control_Button_Size_Image = GSize(11, 11);\n";
        body += "    GFC_Control_Button_Color_Inner = GColor(0x00000000);\n";
        for (const std::string& state : ButtonStates())
            body += "    skin " + std::string(kBitmap) + "Button_Skin_Image_" + state + " { " +
                    m_kLooks[LookFor(kind, state)] + " }\n";
        style(std::string(kind) == "check" ? "GFC_Control_StandardCheckBox_Style"
                                           : "GFC_Control_StandardRadioButton_Style",
              body);
    }
    // The title bar's buttons: the standard button with its sign, dimmed when disabled or in a window that is not
    // the active one.
    for (const auto& [word, sign] :
         std::vector<std::pair<const char*, const char*>>{{"CloseButton", "close"},
                                                          {"MinimizeButton", "minimize"},
                                                          {"MinimizeRestoreButton", "restore"},
                                                          {"MaximizeButton", "maximize"},
                                                          {"MaximizeRestoreButton", "restore"},
                                                          {"CollapseButton", "collapse"},
                                                          {"CollapseRestoreButton", "expand"},
                                                          {"HelpButton", "help"}}) {
        std::string body;
        Wire(body, "GFC_Control_Renderer_Control", std::string(kBitmap) + "Button_Renderer_ControlStandard");
        body += "    GFC_Control_Button_Size_BorderMargin = GRectMargin(2);\n";
        body += "    GFC_Control_Button_Size_Image = GSize(9, 9);\n";
        for (const std::string& state : ButtonStates()) {
            const StateLook look = ReadState(state);
            body += "    skin " + std::string(kBitmap) + "Button_Skin_Image_" + state + " { " +
                    m_kLooks[std::string("sign_") + sign + (look.disabled || look.dim ? "_dim" : "")] + " }\n";
        }
        const std::string id = std::string("Talveri_TitleBar_") + word + "_Style";
        style(id, body);
        Value(out, std::string("GFC_Control_TitleBar_StyleId_") + word, "GPropertyId", "GPropertyId(" + id + ")");
        // Each 16 pixels wide at the bar's right; the title takes the rest.
        Value(out, std::string(kBitmap) + "TitleBar_Size_" + word + "_Width", "SInt32", "16");
        Value(out, std::string(kBitmap) + "TitleBar_Flag_" + word + "_Align", "UInt32", "1");
    }
    // Multi-line edits are the windows' message panes: their text lies on the window's pane, in no well.
    {
        std::string body;
        for (const char* state : {"Default", "Inactive", "Disable"})
            body += "    skin " + std::string(kBitmap) + "Edit_Skin_Inner_" + state + " { layer { } }\n";
        for (const char* state : {"Default", "Inactive", "Disable"})
            body += "    GFC_Control_Edit_Color_Inner_" + std::string(state) + " = GColor(0x00000000);\n";
        style("GFC_Control_MultilineEdit_Style", body);
    }
    for (const char* id :
         {"GFC_Control_StandardLabel_Style", "GFC_Control_StandardImage_Style", "GFC_Control_StandardPanel_Style",
          "GFC_Control_StandardEdit_Style", "GFC_Control_StandardMenu_Style", "GFC_Control_StandardTable_Style",
          "GFC_Control_StandardScrollFrame_Style", "GFC_Control_StandardScroll_Style",
          "GFC_Control_StandardSizeGrip_Style", "GFC_Control_StandardTitleBar_Style"})
        style(id, "");
    // Tabs: the look of a tab depends on the side of its strip; every position style of a side maps to that side's
    // style, so the 288 names share four sets of skins.
    const std::vector<std::string> tabStates = {
        "Default",     "Press",          "Rollover",          "Itemdisable", "Select",
        "SelectPress", "SelectRollover", "SelectItemdisable", "SelectFocus", "SelectFocusRollover"};
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        std::string body;
        const std::string kind = std::string("tab_") + side;
        for (const char* table : {"Full_", "BeginCut_", "EndCut_"})
            for (const std::string& state : tabStates) {
                const std::string id = std::string(kBitmap) + "Tab_Skin_" + table + state;
                body += "    skin " + id + " { " + m_kLooks[LookFor(kind, state)] + " }\n";
            }
        for (const char* state : {"Default", "Disable", "Winoff", "WinoffDisable"}) {
            body += "    skin " + std::string(kBitmap) + "Tab_Skin_Frame_" + state + " { " +
                    m_kLooks[LookFor("panel", state)] + " }\n";
            body += "    skin " + std::string(kBitmap) + "Tab_Skin_Baseline_" + state + " { " +
                    m_kLooks[LookFor(std::string(side) == "Top" || std::string(side) == "Bottom" ? "hbar" : "vbar",
                                     state)] +
                    " }\n";
        }
        // A tab's face holds its caption with 8 pixels beside it and 3 above and below, as the kit's own measure: the
        // item is measured with these margins and its content placed inside the same ones, so the caption keeps its
        // size and stays clear of the face's edge and the page under the strip. The face covers its item and no more.
        for (const char* extent : {"SkinSizeExtent_Default", "SkinSizeExtent_Select"})
            body += "    " + std::string(kBitmap) + "Tab_Size_" + extent + " = GRectMargin(8, 3, 8, 3);\n";
        for (const char* extent : {"SkinExtent_Default", "SkinExtent_Select"})
            body += "    " + std::string(kBitmap) + "Tab_Size_" + extent + " = GRectMargin(0);\n";
        body += "    skin " + std::string(kBitmap) + "Tab_Skin_Focus_Default { " + m_kLooks["focus"] + " }\n";
        body += "    skin " + std::string(kBitmap) + "Tab_Skin_Focus_Rollover { " + m_kLooks["focus"] + " }\n";
        style(std::string("Talveri_Tab_") + side + "_Style", body);
    }
    // The styles a window's layout gives its frame children, by border kind and window state: a standard frame,
    // none, or the standard frame for a system border; the title bar always standard; no in-frame or inner border.
    for (const char* kind : {"", "NoBorder", "SysBorder"})
        for (const char* state : {"Normal", "Minimized", "Maximized", "Collapsed"}) {
            const std::string suffix = std::string(kind) + state;
            const std::string outer =
                std::string(kind) == "NoBorder" ? "GFC_Control_EmptyBorder_Style" : "GFC_Control_StandardBorder_Style";
            Value(out, std::string(kBitmap) + "Window_StyleId_OuterBorder_" + suffix, "GPropertyId",
                  "GPropertyId(" + outer + ")");
            Value(out, std::string(kBitmap) + "Window_StyleId_TitleBar_" + suffix, "GPropertyId",
                  "GPropertyId(GFC_Control_StandardTitleBar_Style)");
            Value(out, std::string(kBitmap) + "Window_StyleId_InFrameBorder_" + suffix, "GPropertyId",
                  "GPropertyId(GFC_Control_EmptyBorder_Style)");
        }
    Value(out, std::string(kBitmap) + "Window_StyleId_InnerBorder_Normal", "GPropertyId",
          "GPropertyId(GFC_Control_EmptyBorder_Style)");
    Value(out, "GFC_Control_Window_StyleId_ResizeGrip", "GPropertyId",
          "GPropertyId(GFC_Control_StandardSizeGrip_Style)");
    Value(out, "GFC_Control_Window_Size_ResizeGrip", "GSize", "GSize(14, 14)");
    // The title bar 20 high: its items 16 high inside a margin of 2 above and below.
    Value(out, "GFC_Control_TitleBar_Size_BarThickness", "UInt32", "16");
    Value(out, "GFC_Control_TitleBar_Size_Margin", "GRectMargin", "GRectMargin(3, 2, 3, 2)");
    // A split panel's divider and one-touch buttons are standard buttons in every state.
    for (const char* state : {"HNormal", "FullLeft", "FullRight", "VNormal", "FullTop", "FullBottom"})
        for (const char* button :
             {"DividerButton", "OneTouchRightButton", "OneTouchLeftButton", "OneTouchDownButton", "OneTouchUpButton"}) {
            const bool horizontal = Has(state, "HNormal") || Has(state, "Left") || Has(state, "Right");
            if (horizontal ? (Has(button, "Down") || Has(button, "Up")) : (Has(button, "Left") || Has(button, "Right")))
                continue;
            Value(out, std::string(kBitmap) + "SplitPanel_StyleId_" + state + "_" + button, "GPropertyId",
                  "GPropertyId(GFC_Control_StandardButton_Style)");
        }
    for (const char* drag : {"VNormal_DragDividerButton", "HNormal_DragDividerButton"})
        Value(out, std::string(kBitmap) + "SplitPanel_StyleId_" + drag, "GPropertyId",
              "GPropertyId(GFC_Control_StandardButton_Style)");
    // The client's styles: the windows' panes and the common button, compact so a 17-pixel button holds a line of
    // the 14-point font.
    // Style 00 (announcements, panes inside windows): no pane and no frame, the window's own colour shows; 01 the
    // standard pane; 02 and the skill window's a darker pane with a gold frame.
    auto pane = [&](const std::string& inner, const std::string& frame) {
        std::string body;
        for (const char* state : {"Default", "Winoff"})
            body += "    skin " + std::string(kBitmap) + "Window_Skin_Inner_" + state + " { " +
                    (inner.empty() ? std::string("layer { }") : m_kLooks[inner]) + " }\n";
        if (!frame.empty())
            for (const char* state : {"Default", "Disable", "Inactive", "InactiveDisable", "Winoff", "WinoffDisable"})
                body +=
                    "    skin " + std::string(kBitmap) + "Border_Skin_Full_" + state + " { " + m_kLooks[frame] + " }\n";
        return body;
    };
    style("GFC_Control_Theme_GFC_Control_Window_Style_00",
          pane("", "") + "    " + std::string(kBitmap) +
              "Window_StyleId_OuterBorder_Normal = GPropertyId(GFC_Control_EmptyBorder_Style);\n");
    style("GFC_Control_Theme_GFC_Control_Window_Style_01", "");
    style("GFC_Control_Theme_GFC_Control_Window_Style_02", pane("menu", "frame_gold"));
    style("GFC_Control_Theme_GFC_Control_Window_Style_Skill", pane("menu", "frame_gold"));
    {
        std::string common;
        Wire(common, "GFC_Control_Renderer_Control", std::string(kBitmap) + "Button_Renderer_ControlStandard");
        common += "    GFC_Control_Button_Size_BorderMargin = GRectMargin(2, 1, 2, 1);\n";
        style("GFC_Control_Theme_GFC_Control_CommonButton_00", common);
    }
    // The position styles a tab renderer reads through the control; each is a mapping to its side's style.
    std::string positions;
    for (const char* side : {"Top", "Bottom", "Left", "Right"})
        for (const char* align : {"Begin", "Center", "End"})
            for (const char* level : {"TopLevel", "MidLevel", "BaseLevel"})
                for (const char* place : {"Single", "First", "Middle", "Last"})
                    for (const char* edge : {"", "BeginEdge", "EndEdge", "TwoEdge"}) {
                        if (*edge && std::string(level) != "BaseLevel")
                            continue;
                        const std::string id = std::string(kBitmap) + "Tab_SkinStyle_" + side + "_" + align + "_" +
                                               level + "_" + place + edge;
                        if (!m_kRegistered(id))
                            positions += "style " + id + " { }\n";
                        positions += id + " = Talveri_Tab_" + side + "_Style;\n";
                    }
    out += positions;
    m_kFiles[std::string(kFolder) + "Styles.thm"] = out;
}
