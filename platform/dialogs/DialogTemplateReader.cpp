/*
 * Turns the bytes of a classic or extended dialog template into a DialogTemplate.
 * ReadDialogTemplate tells the form from the first two words, then reads the header, the names,
 * the optional font and, through ReadItems, the controls. One TemplateCursor carries the position
 * through all of it, so the reads must follow the order of the format exactly. The first read that
 * does not fit ends the work with false, and the output may then be partly filled.
 */
#include "platform/dialogs/DialogTemplateReader.h"

#include <cstring>

namespace plat {

namespace {

// A cursor over the template's bytes that never reads past them.
class TemplateCursor
{
public:
    TemplateCursor(const unsigned char* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    size_t Offset() const { return m_offset; }

    bool Word(WORD& value)
    {
        // m_offset never passes m_size, so the subtraction cannot wrap, as adding to the offset
        // could. With 5 bytes and offset 4, 1 < 2 fails and the offset stays put.
        if (m_size - m_offset < 2)
            return false;
        std::memcpy(&value, m_bytes + m_offset, 2);
        m_offset += 2;
        return true;
    }

    // Copies raw bytes, so T must be trivially copyable and laid out as in the template. Its
    // sizeof is also the advance: padding at the end of T would swallow bytes of the next field.
    template <class T> bool Record(T& value)
    {
        if (m_size - m_offset < sizeof(T))
            return false;
        std::memcpy(&value, m_bytes + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return true;
    }

    bool String(std::u16string& text)
    {
        text.clear();
        for (;;) {
            WORD unit = 0;
            if (!Word(unit))
                return false;
            // The terminator is consumed but not stored, which leaves the cursor at the next
            // field.
            if (unit == 0)
                return true;
            text.push_back(static_cast<char16_t>(unit));
        }
    }

    // 0 (empty), 0xFFFF and a number, or a string.
    bool Name(TemplateName& name)
    {
        name = TemplateName{};
        WORD first = 0;
        if (!Word(first))
            return false;
        if (first == 0)
            return true;
        if (first == 0xFFFF) {
            name.isNumber = true;
            return Word(name.number);
        }
        // The first word is already consumed and belongs to the text, so it goes in before the
        // rest: the words 'O', 'K', 0 give "OK", while 0xFFFF, 0x0080 gives the number 0x80.
        name.text.push_back(static_cast<char16_t>(first));
        std::u16string rest;
        if (!String(rest))
            return false;
        name.text += rest;
        return true;
    }

    bool Skip(size_t bytes)
    {
        if (m_size - m_offset < bytes)
            return false;
        m_offset += bytes;
        return true;
    }

    // Aligns the offset from the template's start, not the memory address. The outer remainder
    // turns 4 into 0: offset 26 skips 2 bytes, offset 28 none. Padding that would run past the end
    // fails.
    bool AlignTo4() { return Skip((4 - m_offset % 4) % 4); }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    size_t m_offset = 0;
};

} // namespace

namespace {

#pragma pack(push, 2)
// The packing matters here: with natural alignment the 26 bytes would be rounded up to 28, and
// Record would eat the first word of the menu name.
struct ExtendedHeader
{
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    WORD itemCount;
    short x;
    short y;
    short cx;
    short cy;
};
struct ExtendedItem
{
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD id;
};
#pragma pack(pop)
static_assert(sizeof(ExtendedHeader) == 26, "the extended template header is 26 bytes");
static_assert(sizeof(ExtendedItem) == 24, "the extended item header is 24 bytes");

// The styles are passed separately because the two forms name the extended one differently and
// ClassicHeader does not carry them.
template <class Header> void TakePlace(const Header& from, DWORD style, DWORD exStyle, DialogTemplateHeader& to)
{
    to.style = style;
    to.exStyle = exStyle;
    to.itemCount = from.itemCount;
    to.x = from.x;
    to.y = from.y;
    to.cx = from.cx;
    to.cy = from.cy;
}

template <class Item> void TakeItem(const Item& from, DialogTemplateItem& to)
{
    to.style = from.style;
    to.exStyle = from.exStyle;
    to.x = from.x;
    to.y = from.y;
    to.cx = from.cx;
    to.cy = from.cy;
    to.id = from.id;
}

// Not a layout read from the bytes: it only gives the fields of DLGTEMPLATE the names TakePlace
// expects.
struct ClassicHeader
{
    WORD itemCount;
    short x, y, cx, cy;
};

bool ReadItems(TemplateCursor& cursor, bool extended, WORD count, std::vector<DialogTemplateItem>& items)
{
    for (WORD i = 0; i < count; ++i) {
        // Aligning before each item, not after it, keeps padding behind the last one out of the
        // template's size. An item that ends at offset 45 puts the next at 48.
        if (!cursor.AlignTo4())
            return false;
        DialogTemplateItem item;
        item.offset = cursor.Offset();
        if (extended) {
            ExtendedItem itemHeader;
            if (!cursor.Record(itemHeader))
                return false;
            TakeItem(itemHeader, item);
            item.helpId = itemHeader.helpId;
        } else {
            DLGITEMTEMPLATE itemHeader;
            if (!cursor.Record(itemHeader))
                return false;
            // Renames dwExtendedStyle so that TakeItem fits both forms; the 16-bit id widens to a
            // DWORD there.
            struct
            {
                DWORD style, exStyle;
                short x, y, cx, cy;
                WORD id;
            } plain = {itemHeader.style, itemHeader.dwExtendedStyle, itemHeader.x, itemHeader.y,
                       itemHeader.cx,    itemHeader.cy,              itemHeader.id};
            TakeItem(plain, item);
        }
        if (!cursor.Name(item.windowClass) || !cursor.Name(item.text) || !cursor.Word(item.creationDataSize))
            return false;
        // A size of 6 skips 6 bytes in an extended template but 4 in a classic one, where the size
        // word counts itself. Classic 0 and 2 both skip nothing. The data itself is not kept.
        if (extended) {
            if (!cursor.Skip(item.creationDataSize))
                return false;
        } else if (item.creationDataSize == 1 ||
                   (item.creationDataSize > 1 && !cursor.Skip(item.creationDataSize - 2u))) {
            return false;
        }
        items.push_back(std::move(item));
    }
    return true;
}

} // namespace

bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& out)
{
    out = DialogTemplate{};
    if (!bytes)
        return false;
    TemplateCursor cursor(static_cast<const unsigned char*>(bytes), size);
    DialogTemplateHeader& read = out.header;
    // Peeks without moving the cursor, so the whole header can still be read from offset 0. Under
    // 4 bytes the words stay 0, and the classic branch then fails on its header.
    WORD start[2] = {0, 0};
    if (size >= sizeof(start))
        std::memcpy(start, bytes, sizeof(start));
    if (start[1] == 0xFFFF) {
        ExtendedHeader header;
        if (start[0] != 1 || !cursor.Record(header))
            return false;
        read.extended = true;
        read.helpId = header.helpId;
        TakePlace(header, header.style, header.exStyle, read);
    } else {
        DLGTEMPLATE header;
        if (!cursor.Record(header))
            return false;
        const ClassicHeader place = {header.cdit, header.x, header.y, header.cx, header.cy};
        TakePlace(place, header.style, header.dwExtendedStyle, read);
    }
    if (!cursor.Name(read.menu) || !cursor.Name(read.windowClass) || !cursor.String(read.caption))
        return false;
    // The font fields exist only under this style bit; reading them without it would eat into the
    // first item. Before the face name a classic template has 2 bytes, an extended one 6.
    if (read.style & DS_SETFONT) {
        read.hasFont = true;
        if (!cursor.Word(read.pointSize))
            return false;
        if (read.extended && (!cursor.Word(read.weight) || !cursor.Record(read.italic) || !cursor.Record(read.charSet)))
            return false;
        if (!cursor.String(read.faceName))
            return false;
    }
    if (!ReadItems(cursor, read.extended, read.itemCount, out.items))
        return false;
    // Set only on success. Bytes after the last item are no error; they are just not counted.
    out.size = cursor.Offset();
    return true;
}

std::u16string ControlClassName(const TemplateName& windowClass)
{
    if (!windowClass.isNumber)
        return windowClass.text;
    switch (windowClass.number) {
    case 0x0080:
        return u"BUTTON";
    case 0x0082:
        return u"STATIC";
    case 0x0085:
        return u"COMBOBOX";
    // An unknown atom looks the same to the caller as an empty class name.
    default:
        return u"";
    }
}

} // namespace plat
