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
        if (m_size - m_offset < 2)
            return false;
        std::memcpy(&value, m_bytes + m_offset, 2);
        m_offset += 2;
        return true;
    }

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

    bool AlignTo4() { return Skip((4 - m_offset % 4) % 4); }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    size_t m_offset = 0;
};

} // namespace

bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& out)
{
    out = DialogTemplate{};
    if (!bytes)
        return false;
    TemplateCursor cursor(static_cast<const unsigned char*>(bytes), size);
    DLGTEMPLATE header;
    if (!cursor.Record(header))
        return false;
    // An extended template starts with its version 1 and the signature 0xFFFF.
    if (LOWORD(header.style) == 1 && HIWORD(header.style) == 0xFFFF)
        return false;
    DialogTemplateHeader& read = out.header;
    read.style = header.style;
    read.exStyle = header.dwExtendedStyle;
    read.itemCount = header.cdit;
    read.x = header.x;
    read.y = header.y;
    read.cx = header.cx;
    read.cy = header.cy;
    if (!cursor.Name(read.menu) || !cursor.Name(read.windowClass) || !cursor.String(read.caption))
        return false;
    if (header.style & DS_SETFONT) {
        read.hasFont = true;
        if (!cursor.Word(read.pointSize) || !cursor.String(read.faceName))
            return false;
    }
    for (WORD i = 0; i < header.cdit; ++i) {
        if (!cursor.AlignTo4())
            return false;
        DialogTemplateItem item;
        item.offset = cursor.Offset();
        DLGITEMTEMPLATE itemHeader;
        if (!cursor.Record(itemHeader))
            return false;
        item.style = itemHeader.style;
        item.exStyle = itemHeader.dwExtendedStyle;
        item.x = itemHeader.x;
        item.y = itemHeader.y;
        item.cx = itemHeader.cx;
        item.cy = itemHeader.cy;
        item.id = itemHeader.id;
        if (!cursor.Name(item.windowClass) || !cursor.Name(item.text) || !cursor.Word(item.creationDataSize))
            return false;
        if (item.creationDataSize == 1 || (item.creationDataSize > 1 && !cursor.Skip(item.creationDataSize - 2u)))
            return false;
        out.items.push_back(std::move(item));
    }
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
    default:
        return u"";
    }
}

} // namespace plat
