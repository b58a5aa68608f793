#pragma once
// The image a texture shows when its own pixels cannot be had. The renderer asks for one with
// the code of what went wrong; a program may install its own images through the hook.

#include "engine/system/NiPixelData.h"

class NiTexture;

// The renderer's codes (negative as 32-bit results).
constexpr int NI_ERROR_IMAGE_NO_USABLE_FORMAT = static_cast<int>(0x80000004u);
constexpr int NI_ERROR_IMAGE_FILE_NOT_FOUND = static_cast<int>(0x80000005u);
constexpr int NI_ERROR_IMAGE_NON_POWER_OF_TWO = static_cast<int>(0x80000006u);
constexpr int NI_ERROR_IMAGE_CUBE_NOT_CONVERTIBLE = static_cast<int>(0x80000007u);
constexpr int NI_ERROR_IMAGE_CUBE_WITHOUT_SOURCE = static_cast<int>(0x80000008u);
constexpr int NI_ERROR_IMAGE_CUBE_FACE_NOT_SQUARE = static_cast<int>(0x80000009u);

// (texture, code) -> the error image, or null.
typedef NiPixelDataPtr (*NiErrorImageFunction)(NiTexture* pkTexture, int iCode);

// GetErrorImage asks this hook; null makes it answer null.
extern NiErrorImageFunction NiErrorImageHook;

// The default: an 8x8 checkerboard of 2x2 squares, magenta and a colour of the code, one
// level, in the process-wide default layout (NiPixelLayout::GetDefault), or in the engine's
// 32-bit RGBA layout when the default is one nothing converts into. Null when no storage can
// be had. The three cube-map codes give six faces, so that a
// cube map can show it on every face. A new image on every call.
NiPixelDataPtr NiDefaultErrorImage(NiTexture* pkTexture, int iCode);

// Null for a code that is not negative; otherwise the hook's image.
NiPixelDataPtr GetErrorImage(NiTexture* pkTexture, int iCode);
