#include "platform/windowing/WindowClassTable.h"

#include "win32/base.h"

#include <cstring>

namespace plat {

std::string WindowClassTable::Key(const char* name, size_t length)
{
    std::string key(name, length);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

ATOM WindowClassTable::Register(const WNDCLASSEXA& description)
{
    const char* name = description.lpszClassName;
    if (!name || IS_INTRESOURCE(name) || !description.lpfnWndProc || description.cbClsExtra < 0 ||
        description.cbClsExtra > kMaxExtraBytes || description.cbWndExtra < 0 ||
        description.cbWndExtra > kMaxExtraBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t length = strnlen(name, kMaxNameLength + 1);
    if (length == 0 || length > kMaxNameLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string key = Key(name, length);
    if (m_classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    if (m_nextAtom == 0) { // every atom of the range has been given out
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name.assign(name, length);
    windowClass->atom = m_nextAtom++;
    windowClass->style = description.style;
    windowClass->procedure = description.lpfnWndProc;
    windowClass->classExtra = description.cbClsExtra;
    windowClass->windowExtra = description.cbWndExtra;
    windowClass->instance = description.hInstance;
    windowClass->icon = description.hIcon;
    windowClass->smallIcon = description.hIconSm;
    windowClass->cursor = description.hCursor;
    windowClass->background = description.hbrBackground;
    m_classes.emplace(key, windowClass);
    return windowClass->atom;
}

std::shared_ptr<WindowClass> WindowClassTable::Find(LPCSTR nameOrAtom) const
{
    if (!nameOrAtom)
        return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
        for (const auto& entry : m_classes) {
            if (entry.second->atom == atom)
                return entry.second;
        }
        return nullptr;
    }
    size_t length = strnlen(nameOrAtom, kMaxNameLength + 1);
    if (length > kMaxNameLength)
        return nullptr;
    auto found = m_classes.find(Key(nameOrAtom, length));
    return found == m_classes.end() ? nullptr : found->second;
}

bool WindowClassTable::Unregister(LPCSTR nameOrAtom)
{
    std::shared_ptr<WindowClass> windowClass = Find(nameOrAtom);
    if (!windowClass) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if (windowClass->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    m_classes.erase(Key(windowClass->name.data(), windowClass->name.size()));
    return true;
}

void WindowClassTable::Clear()
{
    m_classes.clear();
}

} // namespace plat
