#pragma once
// What the dialogs area's tests share: a fresh window system and dialogs area with every
// wait bounded, and a writer of classic templates that knows nothing of the layer's reader.

#include "win32/dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dialogs_test {

// The bytes of a classic template, written field by field.
class TemplateBytes
{
public:
    TemplateBytes& Header(DWORD style, WORD items, short x, short y, short cx, short cy, const std::u16string& caption);
    TemplateBytes& Font(WORD pointSize, const std::u16string& face);
    // A class given by name, or by atom when the name is empty.
    TemplateBytes& Item(DWORD style, short x, short y, short cx, short cy, WORD id, const std::u16string& className,
                        const std::u16string& text, WORD atom = 0);
    // The extended form: its header (version 1, signature 0xFFFF), its font and its items.
    TemplateBytes& ExtendedHeader(DWORD style, DWORD exStyle, WORD items, short cx, short cy,
                                  const std::u16string& caption);
    TemplateBytes& ExtendedFont(WORD pointSize, WORD weight, BYTE italic, BYTE charSet, const std::u16string& face);
    TemplateBytes& ExtendedItem(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, DWORD id,
                                const std::u16string& className, const std::u16string& text, WORD atom = 0,
                                const std::vector<unsigned char>& creationData = {});
    TemplateBytes& Word(WORD value);
    TemplateBytes& Dword(DWORD value);
    TemplateBytes& String(const std::u16string& text);
    TemplateBytes& Align();

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

// The first size bytes of a template in a block of exactly that size from GlobalAlloc.
class TemplateBlock
{
public:
    TemplateBlock(const std::vector<unsigned char>& bytes, size_t size);
    explicit TemplateBlock(const std::vector<unsigned char>& bytes) : TemplateBlock(bytes, bytes.size()) {}
    ~TemplateBlock();
    TemplateBlock(const TemplateBlock&) = delete;
    TemplateBlock& operator=(const TemplateBlock&) = delete;

    LPCDLGTEMPLATEA Get() const { return static_cast<LPCDLGTEMPLATEA>(m_block); }

private:
    HGLOBAL m_block;
};

// A dialog of 160 x 80 units captioned "Test": a combo box 10 (tab stop), a static text, the
// buttons IDOK ("OK", tab stop) and IDCANCEL, and a button 7 with the given style.
std::vector<unsigned char> StandardTemplate(DWORD buttonSevenStyle = BS_PUSHBUTTON);

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace dialogs_test
