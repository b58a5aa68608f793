#pragma once
// Whole files read and written through the layer's file functions, so that the platform's
// paths (either separator, any letter case) reach the right file.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace plat::d3dx9 {

// The file's bytes, or nothing when it cannot be opened or read whole.
std::optional<std::vector<BYTE>> ReadWholeFile(const char* path);
bool WriteWholeFile(const char* path, const std::vector<BYTE>& bytes);
// A wide path as UTF-8, or nothing when it is not valid UTF-16.
std::optional<std::string> NarrowPath(const WCHAR* path);

} // namespace plat::d3dx9
