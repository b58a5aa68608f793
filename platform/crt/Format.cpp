/*
 * Gives the Windows rules for bounded formatting on top of the standard vsnprintf: the text is
 * measured first, and the terminator is written only if there is room for it.
 */
#include "win32/crt.h"

#include <cerrno>
#include <vector>

int _vsnprintf(char* buffer, size_t count, const char* format, va_list args)
{
    if (!format || (!buffer && count > 0)) {
        errno = EINVAL;
        return -1;
    }
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
    va_copy(measure, args);
    int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        errno = EINVAL;
        return -1;
    }
    size_t needed = static_cast<size_t>(length);
    if (!buffer)
        return length;
    if (needed < count) {
        vsnprintf(buffer, count, format, args);
        return length;
    }
    // glibc always terminates, so the text is formatted whole and its first count characters
    // are copied without one.
    std::vector<char> whole(needed + 1);
    vsnprintf(whole.data(), whole.size(), format, args);
    memcpy(buffer, whole.data(), count);
    // With count 3, "abc" fills the buffer unterminated and returns 3, while "abcd" leaves "abc"
    // and returns -1.
    return needed == count ? length : -1;
}

int _snprintf(char* buffer, size_t count, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = _vsnprintf(buffer, count, format, args);
    va_end(args);
    return result;
}
