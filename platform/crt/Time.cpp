/*
 * Formats times in the "C" locale whatever locale the process has set; the locale object is
 * created on first use and kept.
 */
#include "win32/crt.h"

#include <locale.h>

namespace {

locale_t ClassicLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

size_t plat_crt_strftime(char* buffer, size_t size, const char* format, const struct tm* time)
{
    locale_t locale = ClassicLocale();
    if (!buffer || size == 0 || !format || !time || !locale)
        return 0;
    size_t written = strftime_l(buffer, size, format, time, locale);
    // After a result that did not fit, strftime leaves the buffer contents unspecified.
    if (written == 0)
        buffer[0] = '\0';
    return written;
}
