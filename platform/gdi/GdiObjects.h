#pragma once
// The GDI text area's objects: fonts with what draws them, memory DCs and DIB sections, kept in one
// table under one lock so that a handle is checked before it is used.

#include "platform/testing/gdi.h"

#include <fonts/FontFace.h>

#include <cstdlib>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::gdi {

// What a font draws with: its metrics in pixels and its glyphs.
class FontRenderer
{
public:
    struct Metrics
    {
        int ascent = 0;
        int descent = 0;
        int maxCharWidth = 0;
        int aveCharWidth = 0;
        int underlineOffset = 0; // top of the line below the baseline
        int underlineThickness = 1;
        int strikeoutOffset = 0; // top of the line above the baseline
        int strikeoutThickness = 1;
    };

    virtual ~FontRenderer() = default;
    const Metrics& GetMetrics() const { return m_metrics; }
    virtual int GetAdvance(char32_t character) = 0;
    virtual const fonts::Glyph& GetGlyph(char32_t character) = 0;

protected:
    Metrics m_metrics;
};

enum class Kind
{
    Font,
    DC,
    Bitmap,
};

struct Object
{
    explicit Object(Kind made) : kind(made) {}
    virtual ~Object() = default;
    const Kind kind;
};

struct Font : Object
{
    Font() : Object(Kind::Font) {}
    testing::GdiFontInfo info;
    std::unique_ptr<FontRenderer> renderer;
    int selections = 0; // DCs it is selected into
};

struct Bitmap : Object
{
    Bitmap() : Object(Kind::Bitmap) {}
    int width = 0;
    int height = 0;
    bool topDown = true;
    // Zeroed by calloc: a large section gets its pages as they are touched, not all at once.
    struct FreePixels
    {
        void operator()(uint32_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<uint32_t, FreePixels> pixels;
    HDC selectedInto = nullptr;
    uint32_t* Row(int y) { return pixels.get() + static_cast<size_t>(topDown ? y : height - 1 - y) * width; }
};

struct DC : Object
{
    DC() : Object(Kind::DC) {}
    Font* font = nullptr;     // null: the stock font
    Bitmap* bitmap = nullptr; // null: the DC's own 1 x 1 bitmap
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    UINT align = TA_LEFT | TA_TOP;
};

// The area's state: every live object, the fakes and the failures. Lock() is held for a whole call.
class System
{
public:
    static System& Instance();
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }

    // The live object behind a handle, when it is of that kind; null otherwise.
    template <typename T> T* Find(const void* handle, Kind kind)
    {
        Object* object = FindAny(handle);
        return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
    }
    Object* FindAny(const void* handle);
    void* Add(std::unique_ptr<Object> object);
    void Remove(const void* handle);
    testing::GdiObjectCounts Counts() const;

    // True when the next call of the creator is to fail (and counts it).
    bool ShouldFail(testing::GdiCreator creator);
    void SetFailure(testing::GdiCreator creator, int count, int skip);
    const testing::GdiFakeFont* FindFake(const std::string& faceName) const;
    void SetFake(const std::string& faceName, const testing::GdiFakeFont& font);
    void ResetSteering();
    void SetLastFont(const testing::GdiFontInfo& info);
    bool GetLastFont(testing::GdiFontInfo& info) const;

private:
    struct Failure
    {
        int skip = 0;
        int count = 0;
    };
    std::mutex m_mutex;
    std::unordered_map<const void*, std::unique_ptr<Object>> m_objects;
    Failure m_failures[3];
    std::map<std::string, testing::GdiFakeFont> m_fakes;
    testing::GdiFontInfo m_lastFont;
    bool m_hasLastFont = false;
};

// The default bitmap a memory DC holds before a DIB section is selected.
HGDIOBJ DefaultBitmap();

// A font renderer for a fake of exact metrics.
std::unique_ptr<FontRenderer> MakeFakeRenderer(const testing::GdiFakeFont& fake);

// One code point of UTF-16 text; a lone surrogate stands for itself.
char32_t NextCodePoint(const char16_t*& text, const char16_t* end);

} // namespace plat::gdi
