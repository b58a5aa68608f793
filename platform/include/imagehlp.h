#pragma once
// The image-help function the updater uses to make the folders of a file it writes.

#include <windows.h>

// Makes every folder of the path up to its last separator ('\' or '/'), so a trailing file
// name is not made; folders that exist are kept. FALSE, with the last error of the folder
// that could not be made (or ERROR_ALREADY_EXISTS when a file stands in its place).
BOOL MakeSureDirectoryPathExists(LPCSTR DirPath);
