/*
 * Builds dialog templates byte by byte and hands them to tests in memory of a known size.
 * TemplateBytes appends to one vector and returns itself, so the order of the chained calls is the
 * layout: a header, a font if the style asks for one, then as many items as the header counts.
 * None of this is checked, which lets tests write broken templates on purpose. StandardTemplate
 * chains such calls into a ready example, TemplateBlock copies bytes into a global block, and
 * DialogTest resets windows and dialogs around each test.
 */
#include "DialogTestSupport.h"

#include "platform/testing/dialogs.h"
#include "platform/testing/windowing.h"

#include <cstring>

namespace dialogs_test {

// Shifting writes the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34
// 12.
TemplateBytes& TemplateBytes::Dword(DWORD value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return *this;
}

TemplateBytes& TemplateBytes::Word(WORD value)
{
    m_bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    m_bytes.push_back(static_cast<unsigned char>(value >> 8));
    return *this;
}

// The closing zero word is part of the string, so u"OK" takes 6 bytes and an empty string takes 2.
TemplateBytes& TemplateBytes::String(const std::u16string& text)
{
    for (char16_t unit : text)
        Word(static_cast<WORD>(unit));
    return Word(0);
}

// Counts from the start of the template, not from a memory address. A length of 46 grows to 48,
// and one that is already a multiple of four stays as it is.
TemplateBytes& TemplateBytes::Align()
{
    while (m_bytes.size() % 4)
        m_bytes.push_back(0);
    return *this;
}

// The items argument is written as given, so the caller must keep it equal to the number of Item
// calls that follow.
TemplateBytes& TemplateBytes::Header(DWORD style, WORD items, short x, short y, short cx, short cy,
                                     const std::u16string& caption)
{
    Dword(style).Dword(0).Word(items);
    for (short value : {x, y, cx, cy})
        Word(static_cast<WORD>(value));
    return Word(0).Word(0).String(caption); // no menu, the dialog class
}

// Belongs directly after the header, and only when the style has DS_SETFONT; without that flag a
// reader would take these bytes for the first item.
TemplateBytes& TemplateBytes::Font(WORD pointSize, const std::u16string& face)
{
    return Word(pointSize).String(face);
}

TemplateBytes& TemplateBytes::Item(DWORD style, short x, short y, short cx, short cy, WORD id,
                                   const std::u16string& className, const std::u16string& text, WORD atom)
{
    // Items start on a four-byte boundary, and the preceding strings can end off one.
    Align().Dword(style).Dword(0);
    for (short value : {x, y, cx, cy})
        Word(static_cast<WORD>(value));
    Word(id);
    // The word 0xFFFF can't begin a class name here, so it marks the next word as an atom.
    if (className.empty())
        Word(0xFFFF).Word(atom);
    else
        String(className);
    return String(text).Word(0);
}

TemplateBytes& TemplateBytes::ExtendedHeader(DWORD style, DWORD exStyle, WORD items, short cx, short cy,
                                             const std::u16string& caption)
{
    // The extended form puts the extended style before the style, the reverse of the classic one.
    // The fixed help id lets a test recognise the field.
    Word(1).Word(0xFFFF).Dword(0x12345678).Dword(exStyle).Dword(style).Word(items);
    for (short value : {short(0), short(0), cx, cy})
        Word(static_cast<WORD>(value));
    return Word(0).Word(0).String(caption);
}

// Two single bytes sit between the weight and the face, which keeps the face on an even offset.
TemplateBytes& TemplateBytes::ExtendedFont(WORD pointSize, WORD weight, BYTE italic, BYTE charSet,
                                           const std::u16string& face)
{
    Word(pointSize).Word(weight);
    m_bytes.push_back(italic);
    m_bytes.push_back(charSet);
    return String(face);
}

TemplateBytes& TemplateBytes::ExtendedItem(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, DWORD id,
                                           const std::u16string& className, const std::u16string& text, WORD atom,
                                           const std::vector<unsigned char>& creationData)
{
    Align().Dword(0xABCD).Dword(exStyle).Dword(style);
    for (short value : {x, y, cx, cy})
        Word(static_cast<WORD>(value));
    Dword(id);
    if (className.empty())
        Word(0xFFFF).Word(atom);
    else
        String(className);
    // This size counts the data bytes alone, whereas the classic size includes its own word. Three
    // bytes of data give 3 and leave an odd length for the next Align to pad.
    String(text).Word(static_cast<WORD>(creationData.size()));
    m_bytes.insert(m_bytes.end(), creationData.begin(), creationData.end());
    return *this;
}

// GPTR gives fixed, zeroed memory whose handle is its address, which is why Get can cast it. A
// size larger than the bytes leaves zeros at the end.
TemplateBlock::TemplateBlock(const std::vector<unsigned char>& bytes, size_t size) : m_block(GlobalAlloc(GPTR, size))
{
    if (m_block)
        std::memcpy(m_block, bytes.data(), std::min(size, bytes.size()));
}

TemplateBlock::~TemplateBlock()
{
    GlobalFree(m_block);
}

// The count of 5 and the DS_SETFONT flag have to stay in step with the five Item calls and the
// Font call. Tests also rely on the order of the items and on the values given here.
std::vector<unsigned char> StandardTemplate(DWORD buttonSevenStyle)
{
    const DWORD child = WS_CHILD | WS_VISIBLE;
    TemplateBytes bytes;
    bytes.Header(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, 5, 10, 20, 160, 80, u"Test")
        .Font(8, u"Arial")
        .Item(child | CBS_DROPDOWNLIST | WS_TABSTOP, 5, 5, 100, 40, 10, u"COMBOBOX", u"")
        .Item(child, 5, 30, 40, 10, 0xFFFF, u"", u"Label", 0x0082)
        .Item(child | WS_TABSTOP, 10, 60, 40, 14, IDOK, u"BUTTON", u"OK")
        .Item(child, 60, 60, 40, 14, IDCANCEL, u"BUTTON", u"Cancel")
        .Item(child | buttonSevenStyle, 110, 60, 40, 14, 7, u"", u"Seven", 0x0080);
    return bytes.Bytes();
}

void DialogTest::SetUp()
{
    plat::testing::ResetWindows();
    plat::testing::ResetDialogs();
    plat::testing::SetPumpTurnLimit(0);
    plat::testing::SetMessageWaitLimit(5000);
    plat::testing::SetDialogIdleLimit(5000);
}

// Undoes the state in the opposite order from SetUp. GoogleTest calls this even when a fatal
// assertion has cut the test body short.
void DialogTest::TearDown()
{
    plat::testing::ResetDialogs();
    plat::testing::ResetWindows();
}

} // namespace dialogs_test
