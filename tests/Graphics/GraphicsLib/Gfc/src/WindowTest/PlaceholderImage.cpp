#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/PlaceholderImage.h"

#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace window_test {

namespace {

// Digits of 3 x 5 pixels, one row of three bits per entry, top row first.
constexpr uint8_t DIGIT_ROWS[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                       {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                       {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
constexpr uint8_t MINUS_ROWS[5] = {0, 0, 7, 0, 0};

} // namespace

std::string PlaceholderTga(int32_t iImageId, int iWidth, int iHeight)
{
    iWidth = std::max(iWidth, 8);
    iHeight = std::max(iHeight, 8);
    std::vector<uint32_t> kPixels(static_cast<size_t>(iWidth) * iHeight, 0u);
    auto Put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < iWidth && y < iHeight)
            kPixels[static_cast<size_t>(y) * iWidth + x] = PLACEHOLDER_COLOR;
    };
    for (int x = 0; x < iWidth; ++x) {
        Put(x, 0);
        Put(x, iHeight - 1);
    }
    for (int y = 0; y < iHeight; ++y) {
        Put(0, y);
        Put(iWidth - 1, y);
    }
    const std::string kDigits = std::to_string(iImageId);
    const int iCount = static_cast<int>(kDigits.size());
    int iScale = 2;
    while (iScale > 1 && (iCount * 4 * iScale > iWidth - 2 || 5 * iScale > iHeight - 4))
        --iScale;
    const int iTextWidth = iCount * 4 * iScale - iScale;
    const int iLeft = (iWidth - iTextWidth) / 2;
    const int iTop = (iHeight - 5 * iScale) / 2;
    for (int i = 0; i < iCount; ++i) {
        const uint8_t* pucRows = kDigits[i] == '-' ? MINUS_ROWS : DIGIT_ROWS[kDigits[i] - '0'];
        for (int iRow = 0; iRow < 5; ++iRow)
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                if (pucRows[iRow] & (4 >> iColumn))
                    for (int dy = 0; dy < iScale; ++dy)
                        for (int dx = 0; dx < iScale; ++dx)
                            Put(iLeft + (i * 4 + iColumn) * iScale + dx, iTop + iRow * iScale + dy);
    }
    std::string kTga = ui_test::TgaImage(iWidth, iHeight, 0u);
    memcpy(&kTga[18], kPixels.data(), kPixels.size() * sizeof(uint32_t));
    return kTga;
}

} // namespace window_test
