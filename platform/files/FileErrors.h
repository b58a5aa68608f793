#pragma once
// Error numbers of the file area: the system's errno as the platform's error code and back.

#include "win32/types.h"

#include <string>

namespace plat {

// The platform's error code for an errno value of a failed file call.
DWORD Win32ErrorFromErrno(int error);

// The errno value a C run-time call reports for a platform error code.
int ErrnoFromWin32Error(DWORD error);

// ERROR_FILE_NOT_FOUND when the folder of a missing path exists, else ERROR_PATH_NOT_FOUND.
DWORD NotFoundError(const std::string& nativePath);

// Win32ErrorFromErrno, with ENOENT told apart as NotFoundError does.
DWORD Win32ErrorForPath(int error, const std::string& nativePath);

} // namespace plat
