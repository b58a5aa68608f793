/*
 * Works out a window's client size by taking the frame, as its styles and menu give it, off its
 * rectangle.
 */
#include "platform/windowing/WindowObject.h"

#include "platform/windowing/WindowFrame.h"

#include <algorithm>

namespace plat {

RECT WindowObject::Insets() const
{
    return FrameInsets(style, exStyle, menu && !IsChild());
}

SIZE WindowObject::ClientSize() const
{
    if (style & WS_MINIMIZE)
        return SIZE{0, 0};
    RECT insets = Insets();
    LONG width = rect.right - rect.left - insets.left - insets.right;
    LONG height = rect.bottom - rect.top - insets.top - insets.bottom;
    // A rectangle smaller than its frame gives 0, not a negative size.
    return SIZE{std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

} // namespace plat
