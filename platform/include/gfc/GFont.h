#pragma once
// Fonts: GFont is the fixed-metric font every character of which is a box (p points: line height p + 2,
// advance ceil(p / 2) for a one-byte character and p for any other); the FreeType device's fonts and the
// shadow font answer the same queries with their own metrics and draw their own glyphs. Font devices make
// fonts from a description, FreeType first, the fixed-metric device last (it always answers).

#include <gfc/GObject.h>
#include <gfc/GProperty.h>
#include <gfc/GString.h>
#include <gfc/GTypes.h>

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

class GDrawContext;

// GFontFeature bits read by the devices now; the others are kept for the theme stage.
inline constexpr uint32_t GFC_FONT_AA_MASK = 0xC0;
inline constexpr uint32_t GFC_FONT_AA_OFF = 0x40;
inline constexpr uint32_t GFC_FONT_BOLD = 0x100;
inline constexpr uint32_t GFC_FONT_ITALIC = 0x200;

struct GFontPixelSize
{
    int32_t Width = 0;
    int32_t Height = 0;
};

// A font description: a pixel height wins over the point size; resolutions of 0 mean 96 dots per inch.
struct GFontInfo
{
    GString FamilyName;
    GString StyleName;
    uint32_t FeatureFlags = 0;
    float PointSize = 14.0f;
    int32_t ResolutionX = 0;
    int32_t ResolutionY = 0;
    GFontPixelSize PixelSize;
    int32_t Weight = 0;
    bool IsBold() const { return (FeatureFlags & GFC_FONT_BOLD) || Weight >= 600; }
    bool IsItalic() const { return (FeatureFlags & GFC_FONT_ITALIC) != 0; }
    // The pixel height the description asks for (at least 1).
    int PixelHeight() const;
};

class GFont : public GObject
{
public:
    GFC_DECLARE_TYPE(GFont)
    explicit GFont(int points = 14);
    GFont(const GFont& other) = default;

    int GetPointSize() const { return m_iPoints; }
    virtual int GetLineHeight() const { return m_iPoints + 2; }
    // Pixels from a line's top to its baseline.
    virtual int GetAscent() const { return m_iPoints; }
    // Advance of one character: half width for ASCII, full width otherwise.
    virtual int GetAdvance(char32_t character) const { return FixedAdvance(character); }
    int FixedAdvance(char32_t character) const { return character < 0x80 ? (m_iPoints + 1) / 2 : m_iPoints; }
    // True for the fixed-metric font itself (no subclass's metrics): its advances are FixedAdvance's.
    bool IsFixedMetric() const { return typeid(*this) == typeid(GFont); }
    // The advances of the basic plane a font keeps (65536 entries, -1 where GetAdvance was not asked yet, which
    // fills it in, and always for U+0000 to U+0020 and the surrogates), for layout to read per character; null
    // when the font keeps none.
    virtual const int16_t* GetAdvanceTable() const { return nullptr; }
    // Width of length UTF-16 units (a surrogate pair is one character, a lone half U+FFFD), saturated at INT_MAX.
    int MeasureWidth(const char16_t* text, size_t length) const;
    // Draws length units with the line's top-left at (x, y) in the context's text effect colour.
    virtual void Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const;
    // The family a device made the font for (empty for the fixed-metric font).
    virtual GString GetFamilyName() const { return GString(); }
    // The em the font is drawn at: its size in pixels (the fixed-metric font's points).
    virtual int GetEm() const { return m_iPoints; }
    // The rows a line of the font draws in: its line box, and a shadow's rows below it.
    virtual int GetDrawnRows() const { return GetLineHeight(); }
    // The same face at another em, with the same rendering (and a shadow font's shadow and offset), one
    // reference; null when the font cannot make one.
    virtual GFont* CreateAtEm(int em) const;
    // The font a line of text is drawn and measured in within a row of the given height (DECISIONS.md, a text
    // in a row lower than its line): this font when its drawn rows fit the row (or rows < 1), else this face at
    // the largest em whose drawn rows do, at least 1. The font keeps the fonts it made for as long as it lives.
    const GFont* FitToRows(int rows) const;
    // A line of text in a box (DECISIONS.md, a text wider than its control): FitToRows, and when the line is
    // still wider than the box, the largest em at which it fits, not under the smallest client em (10).
    const GFont* FitToBox(int rows, const char16_t* text, size_t length, int width) const;
    // A line of text in a box that holds two or more of the font's lines (DECISIONS.md, a text wider than its
    // control): when the line is wider than the box, it is broken at the box's width (broken true) in this face
    // at the largest em at which the broken lines fit the rows, not under the smallest client em; otherwise
    // FitToBox's font (broken false).
    const GFont* FitToBox(int rows, const char16_t* text, size_t length, int width, bool& broken) const;
    // The smallest em FitToBox makes a text for its width.
    static constexpr int kSmallestFittedEm = 10;
    // Told of every text FitToBox draws at a smaller em because the box is too narrow for it (not because its
    // row is lower than the font's line): the font the row allows, the one chosen and the text. One observer at a
    // time; null: none.
    using FitObserver = void (*)(const GFont& asked, const GFont& chosen, const char16_t* text, size_t length);
    static void SetFitObserver(FitObserver observer);

private:
    // This face at a smaller em, kept.
    const GFont* AtEm(int em) const;
    struct FittedFont
    {
        int em;
        GRef<GFont> font;
    };
    int m_iPoints;
    mutable std::vector<FittedFont> m_kFitted;
};

// A font's FitToRows, the kit's default font for none.
const GFont* GFitFontToRows(const GFont* font, int rows);

// The character at text[i] (i < length), advancing i past it: a pair is one character, a lone half U+FFFD.
char32_t GNextCharacter(const char16_t* text, size_t length, size_t& i);

// GShadowFont: the shadow font at its offset in the text effect's shadow colour, then the main font; the main
// font's metrics.
class GShadowFont : public GFont
{
public:
    GFC_DECLARE_TYPE(GShadowFont)
    // Without fonts it is the 14-point fixed-metric font shadowed by itself.
    GShadowFont(GFont* main = nullptr, GFont* shadow = nullptr, GPoint offset = GPoint{1, 1});

    int GetLineHeight() const override { return Main().GetLineHeight(); }
    int GetAscent() const override { return Main().GetAscent(); }
    int GetAdvance(char32_t character) const override { return Main().GetAdvance(character); }
    const int16_t* GetAdvanceTable() const override { return Main().GetAdvanceTable(); }
    void Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const override;
    GString GetFamilyName() const override { return Main().GetFamilyName(); }
    int GetEm() const override { return Main().GetEm(); }
    int GetDrawnRows() const override;
    GFont* CreateAtEm(int em) const override;
    GPoint GetOffset() const { return m_kOffset; }

private:
    const GFont& Main() const;
    const GFont& Shadow() const;
    GRef<GFont> m_kMain;
    GRef<GFont> m_kShadow;
    GPoint m_kOffset;
};

// A font device: a kit object (created by its class name, "GFontDeviceFreeType" or "GFontDeviceFixed") that
// makes counted fonts from a file or from a description alone; null when it cannot, with the family used filled
// in when it fell back to another.
class GFontDevice : public GObject
{
public:
    GFC_DECLARE_TYPE(GFontDevice)
    virtual const char* GetDeviceClassName() const = 0;
    virtual uint32_t GetInterfaceId() const = 0;
    virtual void SetSearchDirectories(const std::vector<std::string>& directories) = 0;
    virtual GFont* CreateFont(const char* file, const GFontInfo& info, const GRectMargin& margin, GPoint point,
                              GString* familyUsed) = 0;
    virtual GFont* CreateFont(const GFontInfo& info, const GRectMargin& margin, GPoint point, GString* familyUsed) = 0;
};

// The two devices of the kit, in the order fonts are asked of them.
GFontDevice* GFreeTypeFontDevice();
GFontDevice* GFixedFontDevice();
// A new device by class name, one reference; null for a name that is no font device.
GFontDevice* GCreateFontDevice(const char* className);

// The font device registry, a kit property interface made when the kit starts: GFC_Draw_FontDevice_Default
// names the default interface (FreeType when GSetFreeTypeFonts(true), else the fixed-metric one) and
// GFC_Draw_FontDevice_InterfaceList lists both, FreeType first. An interface is a property interface with
// GFC_Draw_FontDevice_Desc_InterfaceId (1 FreeType, 2 fixed), GFC_Draw_FontDevice_Desc_Query (a
// GFontDeviceQuery) and GFC_Draw_FontDevice_DefaultObject (empty until a reader stores the queried device).
using GFontDeviceQuery = GFontDevice* (*)();
GPropertyInterface* GGetFontDeviceRegistry();
// Whether GCreateFont asks the FreeType device first (the client) or only the fixed-metric one (the default,
// which tests rely on).
void GSetFreeTypeFonts(bool enabled);
bool GGetFreeTypeFonts();
// A counted font for a description (and a file, when named): the devices in order, the fixed-metric font last.
// A named file that no device can open gives the fixed-metric font with one log line.
GFont* GCreateFont(const GFontInfo& info, const char* file = nullptr);

class GCtrl;
// The kit's default font (14 points) and a control's font property, or that default.
const GFont* GDefaultFont();
const GFont* GGetControlFont(const GCtrl* control, uint16_t fontId);
