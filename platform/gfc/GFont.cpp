// The fixed-metric font, the shadow font and the font devices: FreeType over fontconfig, then fixed metrics.

#include <gfc/GFont.h>

#include <gfc/GDraw.h>
#include <gfc/GTextLayout.h>

#include "platform/gfc/GFreeTypeFont.h"
#include "platform/gfc/KitTables.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <sys/stat.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <tuple>

// Measures, fits and draws text with fixed-metric, shadow and FreeType fonts, and makes those
// fonts through two devices. GCreateFont asks the FreeType device first when it is switched on and
// otherwise, or on failure, takes the fixed one. The FreeType device turns a family or file name
// into a path and shares one face among fonts of the same path, pixel height and antialiasing.
// Fitting steps down through smaller sizes, which each font makes once and keeps. The default
// font, the devices and their registry are made on first use and taken out of the live object
// count.
GFC_IMPLEMENT_TYPE(GFont)
GFC_IMPLEMENT_TYPE(GShadowFont)
GFC_IMPLEMENT_TYPE(GFreeTypeFont)

char32_t GNextCharacter(const char16_t* text, size_t length, size_t& i)
{
    // The index must be below the length on entry. It moves on by one unit, or by two for a pair,
    // so a loop over the text always ends.
    const char32_t c = text[i++];
    if (c < 0xD800 || c >= 0xE000)
        return c;
    // The second unit is taken only if it is a low half; otherwise it stays for the next call.
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c < 0xDC00 && i < length && text[i] >= 0xDC00 && text[i] < 0xE000)
        return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return 0xFFFD; // a lone half
}

int GFontInfo::PixelHeight() const
{
    // A pixel height wins over the point size and ignores the resolution.
    if (PixelSize.Height > 0)
        return std::min(PixelSize.Height, 1000);
    // Both factors are capped before they are multiplied, so the rounded product fits an int. With
    // no resolution, 14 points give 14 * 96 / 72 = 18.67, so 19 pixels.
    const int dpi = ResolutionY > 0 ? std::min(ResolutionY, 10000) : 96;
    // A size that is NaN, infinite, zero or negative counts as 14 points.
    const double points = std::isfinite(PointSize) && PointSize > 0 ? std::min<double>(PointSize, 1000) : 14.0;
    return std::clamp(static_cast<int>(std::lround(points * dpi / 72.0)), 1, 1000);
}

GFont::GFont(int points) : m_iPoints(points < 1 ? 1 : (points > 1000 ? 1000 : points))
{
}

int GFont::MeasureWidth(const char16_t* text, size_t length) const
{
    if (!text)
        return 0;
    // The sum is wider than an int, so a very long text stops at INT_MAX instead of wrapping round
    // to a small or negative width.
    long long width = 0;
    for (size_t i = 0; i < length;) {
        width += GetAdvance(GNextCharacter(text, length, i));
        if (width > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(width);
}

void GFont::Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const
{
    // The boxes take this font's metrics, whatever font the effect names.
    GTextFx& fx = context.GetTextFx();
    // The effect belongs to the context, so the font it named is put back once the boxes are
    // drawn.
    const GFont* named = fx.font;
    fx.font = this;
    context.DrawTextBoxes(x, y, text, length);
    fx.font = named;
}

GFont* GFont::CreateAtEm(int em) const
{
    // The new font's first reference goes to the caller; AtEm adopts it.
    return new GFont(em);
}

const GFont* GFont::AtEm(int em) const
{
    // Sizes are looked up by the em asked for, and the pointer returned is borrowed: it lives as
    // long as this font does.
    for (const FittedFont& fitted : m_kFitted)
        if (fitted.em == em)
            return fitted.font.Get();
    // The kit's own fonts live as long as the program, and so do the fonts they make: they are not objects a
    // caller made.
    const long before = GLiveObjectCount();
    GRef<GFont> made;
    made.Adopt(CreateAtEm(em));
    // A failure is not remembered, so the next call for this size tries again.
    if (!made)
        return nullptr;
    if (this == GDefaultFont())
        for (long count = GLiveObjectCount() - before; count > 0; --count)
            plat::gfc::ForgetKitLifetimeObject();
    // The list holds its own reference, which keeps the font alive after the local one is gone.
    m_kFitted.push_back(FittedFont{em, made});
    return made.Get();
}

namespace {

std::atomic<GFont::FitObserver> g_pfnFitObserver{nullptr};

const GFont* Fitted(const GFont& asked, const GFont* chosen, const char16_t* text, size_t length)
{
    // The observer hears only of a real reduction in em. It is loaded once into a local, so
    // clearing it on another thread cannot make it null between the test and the call.
    if (chosen && chosen->GetEm() < asked.GetEm())
        if (GFont::FitObserver observer = g_pfnFitObserver.load())
            observer(asked, *chosen, text, length);
    return chosen;
}

} // namespace

void GFont::SetFitObserver(FitObserver observer)
{
    g_pfnFitObserver.store(observer);
}

const GFont* GFont::FitToRows(int rows) const
{
    // Fewer than one row is no usable limit, so the font is returned as it is.
    if (rows < 1 || GetDrawnRows() <= rows)
        return this;
    const GFont* chosen = this;
    // Sizes above the row count are skipped: an em of 40 for 12 rows starts at 12, not 39. If even
    // em 1 is too tall it is still returned, so the result can exceed the rows.
    for (int em = std::min(GetEm() - 1, rows); em >= 1; --em) {
        const GFont* candidate = AtEm(em);
        if (!candidate)
            break;
        chosen = candidate;
        if (candidate->GetDrawnRows() <= rows)
            break;
    }
    return chosen;
}

const GFont* GFont::FitToBox(int rows, const char16_t* text, size_t length, int width) const
{
    // Height is settled first, and the width can then only make the font smaller.
    const GFont* fitted = FitToRows(rows);
    // Lines broken at line feeds are not one line.
    if (!text || length == 0 || width < 1 || std::find(text, text + length, u'\n') != text + length ||
        fitted->MeasureWidth(text, length) <= width)
        return fitted;
    const GFont* chosen = fitted;
    // Sizes come from this font rather than the fitted one, so they all share one cache. The
    // search ends at kSmallestFittedEm even if the text is still too wide.
    for (int em = fitted->GetEm() - 1; em >= kSmallestFittedEm; --em) {
        const GFont* candidate = AtEm(em);
        if (!candidate)
            break;
        chosen = candidate;
        if (candidate->MeasureWidth(text, length) <= width)
            break;
    }
    // The comparison is with the font already fitted to the rows, so a reduction for height alone
    // is not reported.
    return Fitted(*fitted, chosen, text, length);
}

const GFont* GFont::FitToBox(int rows, const char16_t* text, size_t length, int width, bool& broken) const
{
    broken = false;
    // Breaking needs room for two lines: one line height plus the drawn rows of the last. With a
    // line height of 14 and 16 drawn rows that is 30 rows; with less, the text is fitted as a
    // single line.
    if (!text || length == 0 || width < 1 || rows < GetLineHeight() + GetDrawnRows() ||
        std::find(text, text + length, u'\n') != text + length || MeasureWidth(text, length) <= width)
        return FitToBox(rows, text, length, width);
    broken = true;
    // The edges are inclusive, so a width of 100 runs from 0 to 99.
    const GRect box{0, 0, width - 1, rows - 1};
    const GFont* chosen = this;
    for (int em = GetEm(); em >= kSmallestFittedEm; --em) {
        // The first pass tries this font itself, so no copy is made when the broken lines already
        // fit at full size.
        const GFont* candidate = em == GetEm() ? this : AtEm(em);
        if (!candidate)
            break;
        chosen = candidate;
        // The lines broken at the width, the last one with a shadow's rows below it.
        const GTextLayout layout(text, length, candidate, box, kGTextWrap);
        const int lines = static_cast<int>(layout.GetLines().size());
        // Each line but the last counts its line height, and the last its drawn rows. Three lines
        // at 14 with 16 drawn rows take 42 + 16 - 14 = 44.
        if (lines * candidate->GetLineHeight() + candidate->GetDrawnRows() - candidate->GetLineHeight() <= rows)
            break;
    }
    // Here the comparison is with this font, so any reduction is reported, including one made for
    // height.
    return Fitted(*this, chosen, text, length);
}

const GFont* GFitFontToRows(const GFont* font, int rows)
{
    return (font ? font : GDefaultFont())->FitToRows(rows);
}

// ---- shadow font ----
GShadowFont::GShadowFont(GFont* main, GFont* shadow, GPoint offset)
    : GFont(main ? main->GetPointSize() : 14), m_kMain(main), m_kShadow(shadow), m_kOffset(offset)
{
}

const GFont& GShadowFont::Main() const
{
    // The default font stands in for a missing main font, so the other methods need no null check.
    return m_kMain ? *m_kMain.Get() : *GDefaultFont();
}

const GFont& GShadowFont::Shadow() const
{
    return m_kShadow ? *m_kShadow.Get() : Main();
}

int GShadowFont::GetDrawnRows() const
{
    // Only a shadow that falls downwards adds rows: a line height of 14 with an offset of 2 gives
    // 16, and with -2 it stays 14.
    return Main().GetLineHeight() + std::max(0, m_kOffset.y);
}

GFont* GShadowFont::CreateAtEm(int em) const
{
    GRef<GFont> main, shadow;
    main.Adopt(Main().CreateAtEm(em));
    if (!main)
        return nullptr;
    // A font without its own shadow font passes null on, so the copy also shadows with its main
    // font. The offset is carried over unscaled.
    if (m_kShadow)
        shadow.Adopt(Shadow().CreateAtEm(em));
    return new GShadowFont(main.Get(), m_kShadow ? shadow.Get() : nullptr, m_kOffset);
}

void GShadowFont::Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const
{
    GTextFx& fx = context.GetTextFx();
    // The shadow is drawn through the context's own colour, which is put back before the main
    // text. Text of 0x80FFFFFF with no shadow colour gets a shadow of 0x80000000.
    const GColor color = fx.color;
    // The shadow keeps the text's alpha; without a shadow colour it is black.
    fx.color = (fx.shadowColor ? fx.shadowColor : 0xFF000000u) & ((color & 0xFF000000u) | 0xFFFFFFu);
    // The shadow goes first so that the main text covers it where they overlap.
    Shadow().Draw(context, x + m_kOffset.x, y + m_kOffset.y, text, length);
    fx.color = color;
    Main().Draw(context, x, y, text, length);
}

// ---- FreeType fonts ----
GFreeTypeFont::GFreeTypeFont(std::shared_ptr<plat::fonts::Face> face, int points)
    : GFont(points), m_face(std::move(face))
{
}

// Keeping the path and description lets CreateAtEm open the same file at another size; a font made
// without them falls back to fixed metrics there.
GFreeTypeFont::GFreeTypeFont(std::shared_ptr<plat::fonts::Face> face, int points, std::string path,
                             const GFontInfo& info)
    : GFont(points), m_face(std::move(face)), m_path(std::move(path)), m_info(info)
{
}

int GFreeTypeFont::GetEm() const
{
    // This is the face's height in pixels, not the points given to the constructor, so the fitting
    // loops step in pixels.
    return m_face ? m_face->GetPixelHeight() : GFont::GetEm();
}

GFont* GFreeTypeFont::CreateAtEm(int em) const
{
    if (!m_face || m_path.empty())
        return GFont::CreateAtEm(em);
    GFontInfo info = m_info;
    // The pixel height overrides the point size in both PixelHeight and RequestedPoints, so the em
    // asked for decides, while the other settings stay.
    info.PixelSize.Height = em;
    auto* device = static_cast<GFontDeviceFreeType*>(GFreeTypeFontDevice());
    return device->Open(m_path, info);
}

int GFreeTypeFont::GetLineHeight() const
{
    return m_face ? m_face->GetLineHeight() : GFont::GetLineHeight();
}

int GFreeTypeFont::GetAscent() const
{
    return m_face ? m_face->GetAscent() : GFont::GetAscent();
}

int GFreeTypeFont::GetAdvance(char32_t character) const
{
    return m_face ? m_face->GetAdvance(character) : GFont::GetAdvance(character);
}

const int16_t* GFreeTypeFont::GetAdvanceTable() const
{
    return m_face ? m_face->GetAdvanceTable() : nullptr;
}

GString GFreeTypeFont::GetFamilyName() const
{
    return m_face ? GString::FromUtf8(m_face->GetFamily().c_str()) : GString();
}

const plat::fonts::Glyph& GFreeTypeFont::GlyphOf(char32_t character) const
{
    // Characters beyond the first 65536 go straight to the face, which bounds the page table. A
    // face must be present, as Draw has checked.
    if (character >= 0x10000)
        return m_face->GetGlyph(character);
    const size_t page = character / kGlyphPageSize, slot = character % kGlyphPageSize;
    // The pages only save work: without room for one the face answers.
    try {
        if (m_kGlyphPages.size() <= page)
            m_kGlyphPages.resize(page + 1);
        if (m_kGlyphPages[page].empty())
            m_kGlyphPages[page].assign(kGlyphPageSize, nullptr);
    } catch (const std::bad_alloc&) {
        return m_face->GetGlyph(character);
    }
    std::vector<const plat::fonts::Glyph*>& glyphs = m_kGlyphPages[page];
    // A null slot has not been asked for yet. The pages store addresses of the face's glyphs, so
    // they rely on the face keeping those glyphs in place; m_face keeps the face itself alive.
    if (!glyphs[slot])
        glyphs[slot] = &m_face->GetGlyph(character);
    return *glyphs[slot];
}

void GFreeTypeFont::Draw(GDrawContext& context, int x, int y, const char16_t* text, size_t length) const
{
    if (!m_face) {
        GFont::Draw(context, x, y, text, length);
        return;
    }
    if (!text)
        return;
    // The y passed in is the top of the line, and glyph tops count upwards from the baseline. With
    // y 10, ascent 12 and a glyph top of 9, the bitmap starts at row 22 - 9 = 13.
    const int baseline = y + m_face->GetAscent();
    const GRect& clip = context.GetClip();
    const GPoint origin = context.GetOrigin();
    long long pen = x;
    for (size_t i = 0; i < length;) {
        const plat::fonts::Glyph& glyph = GlyphOf(GNextCharacter(text, length, i));
        const long long left = pen + glyph.left;
        // The clip is compared after adding the origin, but DrawCoverage gets the position without
        // it. The INT_MAX / 2 limit keeps the later cast to int in range.
        if (left > INT_MAX / 2 || left + origin.x > clip.right)
            break; // glyphs only move right
        // A glyph wholly left of the clip is not drawn, but its advance still moves the pen, so
        // the visible ones keep their places.
        if (left + glyph.width + origin.x >= clip.left && left > INT_MIN / 2)
            context.DrawCoverage(static_cast<int>(left), baseline - glyph.top, glyph.width, glyph.height,
                                 glyph.coverage.data());
        pen += glyph.advance;
    }
}

// ---- devices ----
namespace {
// The size a description asks for, a pixel height counting as points (the client's "N pt" is N pixels).
// A relative path with a ".." component, which could leave the folder it is looked for in.
bool ClimbsOut(const std::string& path)
{
    size_t start = 0;
    // Both kinds of slash separate components and only a whole component counts: "a/../b" climbs,
    // "a..b/c" does not. After a trailing slash start equals the size, which compare still
    // accepts.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a regular file passes, while a folder or a missing
    // path does not.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int RequestedPoints(const GFontInfo& info)
{
    // Unlike PixelHeight this never applies the resolution: 14 points stay 14 here, while
    // PixelHeight gives 19 at 96 dpi.
    if (info.PixelSize.Height > 0)
        return std::min(info.PixelSize.Height, 1000);
    return std::isfinite(info.PointSize) && info.PointSize >= 1
               ? static_cast<int>(std::lround(std::min<double>(info.PointSize, 1000)))
               : 14;
}
} // namespace

GFC_IMPLEMENT_TYPE(GFontDevice)
GFC_IMPLEMENT_TYPE(GFontDeviceFixed)
GFC_IMPLEMENT_TYPE(GFontDeviceFreeType)

GFont* GFontDeviceFixed::CreateFont(const char*, const GFontInfo& info, const GRectMargin& margin, GPoint point,
                                    GString* familyUsed)
{
    // The file name plays no part, so this device still answers when the file does not exist.
    return CreateFont(info, margin, point, familyUsed);
}

GFont* GFontDeviceFixed::CreateFont(const GFontInfo& info, const GRectMargin&, GPoint, GString* familyUsed)
{
    if (familyUsed)
        *familyUsed = GString();
    return new GFont(RequestedPoints(info));
}

GFontDeviceFreeType::GFontDeviceFreeType(const GFontDeviceFreeType& other) : GFontDevice(other)
{
    // The source is locked while its lists are copied, and the copy has a mutex of its own. The
    // faces are shared pointers, so both devices use the same ones.
    std::lock_guard<std::mutex> lock(other.m_mutex);
    m_directories = other.m_directories;
    m_faces = other.m_faces;
}

void GFontDeviceFreeType::SetSearchDirectories(const std::vector<std::string>& directories)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_directories = directories;
}

GFont* GFontDeviceFreeType::CreateFont(const char* file, const GFontInfo& info, const GRectMargin&, GPoint,
                                       GString* familyUsed)
{
    if (!file || !*file)
        return nullptr;
    std::string path = file;
    if (path[0] != '/') {
        // A relative name is held in: it is looked for in the search directories, never climbing out of them
        // and never in the process's current folder; a bare file name then among the installed fonts.
        std::string found;
        if (!ClimbsOut(path)) {
            // The lock must end with this block: Open takes the same mutex, which is not
            // recursive, so holding it until then would deadlock.
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const std::string& directory : m_directories) {
                std::string candidate = directory + (directory.empty() || directory.back() == '/' ? "" : "/") + path;
                // The first directory holding a regular file of that name wins, so the order of
                // the search directories matters. Empty entries are passed over.
                if (!directory.empty() && IsRegularFile(candidate)) {
                    found = candidate;
                    break;
                }
            }
        }
        if (found.empty())
            found = plat::fonts::FindInstalledFontFileByName(path);
        if (found.empty())
            return nullptr;
        path = found;
    }
    GFont* font = Open(path, info);
    // The caller's family name is written only on success and comes from the opened face, not from
    // the request.
    if (font && familyUsed)
        *familyUsed = font->GetFamilyName();
    return font;
}

GFont* GFontDeviceFreeType::CreateFont(const GFontInfo& info, const GRectMargin&, GPoint, GString* familyUsed)
{
    std::string family = info.FamilyName.ToUtf8();
    std::string matched;
    std::string path =
        plat::fonts::FindFontFile(family.empty() ? "IPAGothic" : family, info.IsBold(), info.IsItalic(), &matched);
    // A family fontconfig cannot match (it answers its default instead) takes IPA Gothic.
    if (!family.empty() && matched != family)
        path = plat::fonts::FindFontFile("IPAGothic", info.IsBold(), info.IsItalic(), &matched);
    GFont* font = path.empty() ? nullptr : Open(path, info);
    if (font && familyUsed)
        *familyUsed = font->GetFamilyName();
    return font;
}

GFont* GFontDeviceFreeType::Open(const std::string& path, const GFontInfo& info)
{
    // Only AA_OFF turns smoothing off; every other value of the field, including 0, leaves it on.
    const bool antialias = (info.FeatureFlags & GFC_FONT_AA_MASK) != GFC_FONT_AA_OFF;
    const int pixels = info.PixelHeight();
    // The key uses pixels rather than points, so 14 pixels and 10.5 points at 96 dpi share a face.
    const auto key = std::make_tuple(path, pixels, antialias);
    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<plat::fonts::Face>& face = m_faces[key];
    if (!face) {
        // The em one pixel lower than wide: the line of an N-pixel font is then N rows, its glyphs inside
        // (DECISIONS.md, the client's fonts in pixels).
        face = plat::fonts::Face::Open(path, pixels, antialias, nullptr, {}, std::max(1, pixels - 1));
        if (!face) {
            // Indexing the map has already inserted an empty entry, which is removed again when
            // the file cannot be opened. The face reference is dead after this.
            m_faces.erase(key);
            return nullptr;
        }
    }
    // It answers the size asked for, as the fixed-metric device counts it.
    return new GFreeTypeFont(face, RequestedPoints(info), path, info);
}

namespace {

bool g_freeTypeFonts = false;

} // namespace

GFontDevice* GFreeTypeFontDevice()
{
    static GFontDeviceFreeType device;
    // The comma expression makes the call part of a static's initialisation, so the device is
    // taken out of the count exactly once.
    static const bool forgotten = (plat::gfc::ForgetKitLifetimeObject(), true);
    (void)forgotten;
    return &device;
}

GFontDevice* GFixedFontDevice()
{
    static GFontDeviceFixed device;
    static const bool forgotten = (plat::gfc::ForgetKitLifetimeObject(), true);
    (void)forgotten;
    return &device;
}

GFontDevice* GCreateFontDevice(const char* className)
{
    const GTypeInfo* type = GFindType(className);
    // The class is checked before anything is created, so asking for an unknown class or one that
    // is no font device makes no object.
    if (!type || !GTypeIsKindOf(type, GFontDevice::StaticType()->classId))
        return nullptr;
    GObject* object = GCreateObjectByName(className);
    // CastToClass returns an untyped pointer, so the class asked for here must be the one named in
    // the static_cast below.
    void* device = object ? object->CastToClass(GFontDevice::StaticType()->classId) : nullptr;
    if (!device && object)
        object->Release();
    return static_cast<GFontDevice*>(device);
}

namespace {
// The queries of the two interfaces: the kit's devices (not counted, so the reference costs nothing).
GFontDevice* QueryFreeTypeDevice()
{
    return GFreeTypeFontDevice();
}

GFontDevice* QueryFixedDevice()
{
    return GFixedFontDevice();
}

// The list and the registry hold the addresses of sibling members, so an instance must stay where
// it was built.
struct FontDeviceRegistry
{
    GPropertyInterface registry;
    GPropertyInterface freeType;
    GPropertyInterface fixed;
    GObjectList list;
    FontDeviceRegistry()
    {
        const struct
        {
            GPropertyInterface* desc;
            GFontDevice* device;
            GFontDeviceQuery query;
        } interfaces[] = {{&freeType, GFreeTypeFontDevice(), &QueryFreeTypeDevice},
                          {&fixed, GFixedFontDevice(), &QueryFixedDevice}};
        for (const auto& i : interfaces) {
            i.desc->Properties().SetInt(GFC_Draw_FontDevice_Desc_InterfaceId,
                                        static_cast<int32_t>(i.device->GetInterfaceId()));
            // The query is stored under a general function type; whoever reads it must cast it
            // back to GFontDeviceQuery before calling it.
            i.desc->Properties().SetFunction(GFC_Draw_FontDevice_Desc_Query,
                                             reinterpret_cast<GPropertyFunction>(i.query));
            list.Add(i.desc);
        }
        registry.Properties().SetObject(GFC_Draw_FontDevice_InterfaceList, &list);
        SetDefault();
        // Another interface member would need this count raised with it.
        for (int i = 0; i < 4; ++i) // the registry, its two interfaces and their list
            plat::gfc::ForgetKitLifetimeObject();
    }
    void SetDefault()
    {
        registry.Properties().SetObject(GFC_Draw_FontDevice_Default, g_freeTypeFonts ? &freeType : &fixed);
    }
};

FontDeviceRegistry*& Registry()
{
    // Returned by reference so that GGetFontDeviceRegistry can fill it in, while GSetFreeTypeFonts
    // can look without creating anything.
    static FontDeviceRegistry* registry = nullptr;
    return registry;
}
} // namespace

GPropertyInterface* GGetFontDeviceRegistry()
{
    FontDeviceRegistry*& registry = Registry();
    // Made once, with the kit's ids; the kit makes it when it starts, so it is never counted as a test's object.
    if (!registry && GfcKitStarted())
        registry = new FontDeviceRegistry(); // lives as long as the program
    return registry ? &registry->registry : nullptr;
}

void GSetFreeTypeFonts(bool enabled)
{
    // The flag is set first because SetDefault reads it. With no registry yet, its constructor
    // picks the choice up later. Fonts already made are not changed.
    g_freeTypeFonts = enabled;
    if (FontDeviceRegistry* registry = Registry())
        registry->SetDefault();
}

bool GGetFreeTypeFonts()
{
    return g_freeTypeFonts;
}

GFont* GCreateFont(const GFontInfo& info, const char* file)
{
    const GRectMargin margin;
    const GPoint point;
    if (g_freeTypeFonts) {
        GFontDevice* device = GFreeTypeFontDevice();
        // A named file that fails goes straight to fixed metrics; the family in the description is
        // not tried in its place.
        if (file && *file) {
            if (GFont* font = device->CreateFont(file, info, margin, point, nullptr))
                return font;
            fprintf(stderr, "GFC: the font file \"%s\" could not be loaded; the fixed-metric font is used\n", file);
            return GFixedFontDevice()->CreateFont(info, margin, point, nullptr);
        }
        if (GFont* font = device->CreateFont(info, margin, point, nullptr))
            return font;
        fprintf(stderr, "GFC: no installed font for \"%s\"; the fixed-metric font is used\n",
                info.FamilyName.ToUtf8().c_str());
    }
    return GFixedFontDevice()->CreateFont(info, margin, point, nullptr);
}

#include <gfc/GCtrl.h>

const GFont* GDefaultFont()
{
    // Made on first use and kept to the program's end like the font devices, so it is not one of the
    // objects a caller made (the first layout of an edit or label must not leave one behind).
    static const GFont font(14);
    static const bool forgotten = (plat::gfc::ForgetKitLifetimeObject(), true);
    (void)forgotten;
    return &font;
}

const GFont* GGetControlFont(const GCtrl* control, uint16_t fontId)
{
    // A null control, an unset property and an object that is no GFont all lead to the default
    // font, so the result is never null. The caller gets no reference to release.
    GObject* object = control ? control->GetPropertyObject(fontId) : nullptr;
    GFont* font = object ? static_cast<GFont*>(object->CastToClass(GFont::StaticType()->classId)) : nullptr;
    return font ? font : GDefaultFont();
}
