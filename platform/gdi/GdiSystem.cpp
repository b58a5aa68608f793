// The table of live GDI objects and the steering the tests give it.

#include "platform/gdi/GdiObjects.h"

#include <windows.h>

namespace plat::gdi {

// Keeps live GDI objects in a table keyed by their own address, which doubles as the handle, so a
// handle is looked up before it is dereferenced. The System methods here take no lock themselves:
// the caller holds Lock() for the whole call, as the plat::testing functions at the end do. The
// mutex is not recursive, so code holding the lock must not call those functions. The same object
// holds the planned failures, the fake fonts and the last font described, which ResetSteering
// clears without touching live objects.
System& System::Instance()
{
    static System* system = new System(); // never destroyed: DCs may be deleted by objects at exit
    return *system;
}

Object* System::FindAny(const void* handle)
{
    if (!handle)
        return nullptr;
    auto found = m_objects.find(handle);
    return found == m_objects.end() ? nullptr : found->second.get();
}

void* System::Add(std::unique_ptr<Object> object)
{
    // Read before the move, which empties the pointer. The handle is the Object address, so casts
    // back to a handle must go through Object too.
    void* handle = object.get();
    m_objects.emplace(handle, std::move(object));
    return handle;
}

void System::Remove(const void* handle)
{
    m_objects.erase(handle);
}

testing::GdiObjectCounts System::Counts() const
{
    testing::GdiObjectCounts counts;
    for (const auto& entry : m_objects) {
        switch (entry.second->kind) {
        case Kind::Font:
            ++counts.fonts;
            break;
        case Kind::DC:
            ++counts.dcs;
            break;
        case Kind::Bitmap:
            ++counts.bitmaps;
            break;
        }
    }
    return counts;
}

// The skip is used up only while failures remain. With count 2 and skip 1, the calls pass, fail,
// fail, then pass again.
bool System::ShouldFail(testing::GdiCreator creator)
{
    Failure& failure = m_failures[static_cast<int>(creator)];
    if (failure.count <= 0)
        return false;
    if (failure.skip > 0) {
        --failure.skip;
        return false;
    }
    --failure.count;
    return true;
}

void System::SetFailure(testing::GdiCreator creator, int count, int skip)
{
    m_failures[static_cast<int>(creator)] = {skip < 0 ? 0 : skip, count};
}

const testing::GdiFakeFont* System::FindFake(const std::string& faceName) const
{
    // A face without its own fake falls back to the one registered under the empty name, if there
    // is one.
    auto found = m_fakes.find(faceName);
    if (found == m_fakes.end())
        found = m_fakes.find(std::string());
    return found == m_fakes.end() ? nullptr : &found->second;
}

void System::SetFake(const std::string& faceName, const testing::GdiFakeFont& font)
{
    m_fakes[faceName] = font;
}

void System::ResetSteering()
{
    for (Failure& failure : m_failures)
        failure = Failure();
    m_fakes.clear();
    m_hasLastFont = false;
}

void System::SetLastFont(const testing::GdiFontInfo& info)
{
    m_lastFont = info;
    m_hasLastFont = true;
}

bool System::GetLastFont(testing::GdiFontInfo& info) const
{
    // The caller's info stays untouched when no font was recorded.
    if (m_hasLastFont)
        info = m_lastFont;
    return m_hasLastFont;
}

HGDIOBJ DefaultBitmap()
{
    // Only the address matters. It is never added to the table, so Find gives null for it.
    static unsigned char token;
    return &token;
}

char32_t NextCodePoint(const char16_t*& text, const char16_t* end)
{
    // The first unit is read unchecked, so text must be before end. The pair D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = 0x1F600 and moves text by two.
    char32_t unit = *text++;
    if (unit >= 0xD800 && unit < 0xDC00 && text < end && *text >= 0xDC00 && *text < 0xE000)
        return 0x10000 + ((unit - 0xD800) << 10) + (*text++ - 0xDC00);
    return unit;
}

} // namespace plat::gdi

namespace plat::testing {

using gdi::System;

void SetGdiFakeFont(const std::string& faceName, const GdiFakeFont& font)
{
    auto lock = System::Instance().Lock();
    System::Instance().SetFake(faceName, font);
}

void FailGdiCreator(GdiCreator creator, int count, int skip)
{
    auto lock = System::Instance().Lock();
    System::Instance().SetFailure(creator, count, skip);
}

GdiObjectCounts LiveGdiObjects()
{
    auto lock = System::Instance().Lock();
    return System::Instance().Counts();
}

bool DescribeGdiFont(HFONT font, GdiFontInfo& info)
{
    auto lock = System::Instance().Lock();
    const gdi::Font* found = System::Instance().Find<gdi::Font>(font, gdi::Kind::Font);
    if (!found)
        return false;
    info = found->info;
    return true;
}

HFONT SelectedGdiFont(HDC dc)
{
    auto lock = System::Instance().Lock();
    const gdi::DC* found = System::Instance().Find<gdi::DC>(dc, gdi::Kind::DC);
    // A DC holding the stock font gives null, the same answer as an unknown handle.
    return found ? reinterpret_cast<HFONT>(static_cast<gdi::Object*>(found->font)) : nullptr;
}

HBITMAP SelectedGdiBitmap(HDC dc)
{
    auto lock = System::Instance().Lock();
    const gdi::DC* found = System::Instance().Find<gdi::DC>(dc, gdi::Kind::DC);
    return found ? reinterpret_cast<HBITMAP>(static_cast<gdi::Object*>(found->bitmap)) : nullptr;
}

bool LastGdiFont(GdiFontInfo& info)
{
    auto lock = System::Instance().Lock();
    return System::Instance().GetLastFont(info);
}

void ResetGdi()
{
    auto lock = System::Instance().Lock();
    System::Instance().ResetSteering();
}

} // namespace plat::testing
