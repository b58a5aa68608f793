#pragma once
// The bounds-checked reader of dialog templates in memory.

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
    bool hasFont = false; // DS_SETFONT
    WORD pointSize = 0;
    std::u16string faceName;
};

struct DialogTemplateItem
{
    size_t offset = 0; // from the start of the template, a multiple of 4
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    WORD id = 0;
    TemplateName windowClass;
    TemplateName text;
    WORD creationDataSize = 0;
};

struct DialogTemplate
{
    DialogTemplateHeader header;
    std::vector<DialogTemplateItem> items;
    size_t size = 0; // bytes the template takes, up to the end of its last item
};

// Reads a classic template from the size bytes at bytes; false for an extended template,
// one that ends before its header, a string or its last item is complete, a string without
// its terminator, or a creation-data size of 1 (the size counts its own word).
bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& out);

// The class name a control of the template asks for: the name, or the one its atom stands
// for ("BUTTON", "STATIC", "COMBOBOX"); empty for another atom.
std::u16string ControlClassName(const TemplateName& windowClass);

} // namespace plat
