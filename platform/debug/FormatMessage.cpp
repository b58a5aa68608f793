/*
 * Turns a system error number into its English text, ended by a carriage return and line feed, for
 * callers of FormatMessageA. KnownText looks the number up in a fixed table, and a number without
 * an entry gets a generic line that shows it. The text is built in a local buffer first and copied
 * only when it fits whole, so a caller gets the full message or a failure with the last error set.
 */
#include "win32/debug.h"

#include "win32/base.h"

#include <cstdio>
#include <cstring>

namespace {

struct SystemText
{
    DWORD code;
    const char* text;
};

// The error numbers the layer sets, with the platform's English texts.
constexpr SystemText kSystemTexts[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, "Incorrect function."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {ERROR_INVALID_DRIVE, "The system cannot find the drive specified."},
    {ERROR_NO_MORE_FILES, "There are no more files."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_READ_FAULT, "The system cannot read from the specified device."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, "This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
    {ERROR_NEGATIVE_SEEK, "An attempt was made to move the file pointer before the beginning of the file."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_BAD_PATHNAME, "The specified path is invalid."},
    {ERROR_BUSY, "The requested resource is in use."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_ENVVAR_NOT_FOUND, "The system could not find the environment option that was entered."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_NOT_OWNER, "Attempt to release mutex not owned by caller."},
    {ERROR_TOO_MANY_POSTS, "Too many posts were made to a semaphore."},
    {ERROR_NOACCESS, "Invalid access to memory location."},
    {ERROR_INVALID_FLAGS, "Invalid flags."},
    {ERROR_NO_UNICODE_TRANSLATION, "No mapping for the Unicode character exists in the target multi-byte code page."},
    {ERROR_INVALID_MSGBOX_STYLE, "Invalid message box style."},
    {ERROR_TIMEOUT, "This operation returned because the timeout period expired."},
};

// Null means the table has no entry. The code is a copy, so the reduction to the low word does not
// change the number the caller prints: 0x80070005 becomes 5, ERROR_ACCESS_DENIED, and finds
// "Access is denied."
const char* KnownText(DWORD code)
{
    // An HRESULT of the Win32 facility carries the error number in its low word.
    if ((code & 0xFFFF0000u) == 0x80070000u)
        code &= 0xFFFFu;
    for (const SystemText& entry : kSystemTexts) {
        if (entry.code == code)
            return entry.text;
    }
    return nullptr;
}

} // namespace

// Returns the length without the terminator, or 0 on failure. The source, language and argument
// parameters are unnamed because nothing here reads them.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPSTR lpBuffer, DWORD nSize, va_list*)
{
    // Any other flag is refused, not ignored. FORMAT_MESSAGE_ALLOCATE_BUFFER, for one, would make
    // lpBuffer the address of a pointer instead of the text buffer written below.
    constexpr DWORD kOffered = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || (dwFlags & ~kOffered) || !lpBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The longest table text is under 100 characters, so it fits with its line end. A longer entry
    // must keep within this size, or the call fails even for a large caller buffer.
    char text[160];
    const char* known = KnownText(dwMessageId);
    int length = known
                     ? std::snprintf(text, sizeof text, "%s\r\n", known)
                     : std::snprintf(text, sizeof text, "Unknown error %lu (0x%08lX).\r\n",
                                     static_cast<unsigned long>(dwMessageId), static_cast<unsigned long>(dwMessageId));
    // nSize counts the terminator too, hence the "or equal". "Access is denied." is 17 characters,
    // 19 with the line end, so nSize must be at least 20.
    if (length < 0 || static_cast<size_t>(length) >= sizeof text || static_cast<DWORD>(length) >= nSize) {
        // With nSize 0 there is no room even for the terminator, so the buffer is left alone.
        if (nSize > 0)
            lpBuffer[0] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The extra byte is the terminator; the check above has made sure of its room.
    std::memcpy(lpBuffer, text, static_cast<size_t>(length) + 1);
    return static_cast<DWORD>(length);
}
