#pragma once
// The bounds-checked reader of dialog templates in memory, classic and extended.

#include "win32/dialogs.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// A name field of a template: a UTF-16 string, or 0xFFFF and a 16-bit number.
struct TemplateName
{
    bool isNumber = false;
    WORD number = 0;
    std::u16string text;
};

struct DialogTemplateHeader
{
    bool extended = false; // DLGTEMPLATEEX: version 1, signature 0xFFFF
    DWORD helpId = 0;      // extended only
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD itemCount = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    TemplateName menu;        // empty text: none
    TemplateName windowClass; // empty text: the dialog class
    std::u16string caption;
    bool hasFont = false; // DS_SETFONT (DS_SHELLFONT holds it)
    WORD pointSize = 0;
    WORD weight = 0;   // extended only
    BYTE italic = 0;   // extended only
    BYTE charSet = 0;  // extended only
    std::u16string faceName;
};

struct DialogTemplateItem
{
    size_t offset = 0; // from the start of the template, a multiple of 4
    DWORD helpId = 0;  // extended only
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD id = 0; // 16 bits in a classic template, 32 in an extended one
    TemplateName windowClass;
    TemplateName text;
    // Classic: 0 or the size of the data including its own word; extended: the bytes of
    // data that follow the word.
    WORD creationDataSize = 0;
};

struct DialogTemplate
{
    DialogTemplateHeader header;
    std::vector<DialogTemplateItem> items;
    size_t size = 0; // bytes the template takes, up to the end of its last item
};

// Reads a template from the size bytes at bytes: the extended form when it starts with the
// version 1 and the signature 0xFFFF, else the classic one. False for another version under
// the signature, a template that ends before its header, a string or its last item is
// complete, a string without its terminator, or a classic creation-data size of 1 (that size
// counts its own word).
bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& out);

// The class name a control of the template asks for: the name, or the one its atom stands
// for ("BUTTON", "STATIC", "COMBOBOX"); empty for another atom.
std::u16string ControlClassName(const TemplateName& windowClass);

} // namespace plat
