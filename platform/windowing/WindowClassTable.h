#pragma once
// The registered window classes. Not locked itself: the window system's lock guards it.

#include "win32/windowing.h"

#include <map>
#include <memory>
#include <string>

namespace plat {

struct WindowClass
{
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    unsigned windows = 0; // live windows of the class
};

class WindowClassTable
{
public:
    // Largest class name and extra byte count a registration accepts.
    static constexpr size_t kMaxNameLength = 256;
    static constexpr int kMaxExtraBytes = 4096;

    // The new class's atom, or 0 with the last error set.
    ATOM Register(const WNDCLASSEXA& description);
    // By name (ignoring ASCII case) or by atom (MAKEINTATOM); null when there is none.
    std::shared_ptr<WindowClass> Find(LPCSTR nameOrAtom) const;
    // False with the last error set when the class is unknown or still has windows.
    bool Unregister(LPCSTR nameOrAtom);
    void Clear();

private:
    static std::string Key(const char* name, size_t length);

    std::map<std::string, std::shared_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
};

} // namespace plat
