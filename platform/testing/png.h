#pragma once
// PNG files of 32-bit ARGB pixels (rows top first), for looking at the kit's rasterised screen.

#include <cstdint>
#include <string>
#include <vector>

namespace plat::testing {

// Writes width x height pixels (0xAARRGGBB) as an 8-bit RGBA PNG; false when the file cannot be written.
bool WritePng(const char* path, int width, int height, const uint32_t* pixels);
// Reads a PNG written by WritePng back into ARGB pixels; false for anything else.
bool ReadPng(const char* path, int& width, int& height, std::vector<uint32_t>& pixels);

} // namespace plat::testing
