/*
 * Draws a checkerboard that stands in for a texture's missing pixels and shows by its second
 * colour what went wrong. GetErrorImage filters the code and asks the hook; the default hook
 * builds the board in RGBA32 and converts it to the default layout when the image readers can.
 */
#include "engine/system/NiErrorImage.h"

#include "engine/system/NiImageReaders.h"

NiErrorImageFunction NiErrorImageHook = &NiDefaultErrorImage;

NiPixelDataPtr NiDefaultErrorImage(NiTexture*, int iCode)
{
    static constexpr unsigned int ERROR_IMAGE_SIZE = 8;
    // The second colour of the board tells the codes apart.
    static const unsigned char s_aaucCodeColors[8][3] = {
        {0, 0, 0}, {255, 255, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 128, 0}, {255, 255, 255},
    };
    // Unsigned, so that the remainder below is a valid index: 0x80000005 gives 5, cyan, where the
    // negative int would give -3.
    unsigned int uiCode = static_cast<unsigned int>(iCode);
    bool bCube = iCode == NI_ERROR_IMAGE_CUBE_NOT_CONVERTIBLE || iCode == NI_ERROR_IMAGE_CUBE_WITHOUT_SOURCE ||
                 iCode == NI_ERROR_IMAGE_CUBE_FACE_NOT_SQUARE;
    NiPixelDataPtr spImage =
        NiPixelData::Create(ERROR_IMAGE_SIZE, ERROR_IMAGE_SIZE, NiPixelLayout::RGBA32, 1, bCube ? 6 : 1);
    if (!spImage)
        return nullptr;
    const unsigned char* pucColor = s_aaucCodeColors[uiCode % 8];
    for (unsigned int f = 0; f < spImage->GetNumFaces(); ++f) {
        // The pointer runs through the whole face without a row step, so the rows of 8 x 4 bytes
        // must be tightly packed.
        unsigned char* pucPixel = spImage->GetPixels(0, f);
        for (unsigned int y = 0; y < ERROR_IMAGE_SIZE; ++y) {
            for (unsigned int x = 0; x < ERROR_IMAGE_SIZE; ++x, pucPixel += 4) {
                // Halving the coordinates makes the 2x2 squares: (0,0) and (2,2) are magenta,
                // (2,0) takes the colour of the code.
                bool bMagenta = ((x / 2) + (y / 2)) % 2 == 0;
                pucPixel[0] = bMagenta ? 255 : pucColor[0];
                pucPixel[1] = bMagenta ? 0 : pucColor[1];
                pucPixel[2] = bMagenta ? 255 : pucColor[2];
                pucPixel[3] = 255;
            }
        }
    }
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    NiPixelLayout kDefault = NiPixelLayout::GetDefault();
    if (!pkReaders->CanConvertPixelData(NiPixelLayout::RGBA32, kDefault))
        return spImage;
    return pkReaders->ConvertPixelData(spImage, kDefault, false);
}

NiPixelDataPtr GetErrorImage(NiTexture* pkTexture, int iCode)
{
    if (iCode >= 0 || !NiErrorImageHook)
        return nullptr;
    return NiErrorImageHook(pkTexture, iCode);
}
