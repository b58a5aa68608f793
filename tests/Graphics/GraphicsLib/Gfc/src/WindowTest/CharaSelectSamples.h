#pragma once
// The texts, images and records both forms of the character-selection window are shown with in their tests, the
// selection task's tests and the gallery.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharaSelectParts.h"

#include <cstdint>
#include <vector>

namespace window_test {

class WindowTest;

namespace charaselect_sample {

// Message ids 30000-30123 with short texts, the row pictures, the button frame and the bitmap fonts.
void Prepare(WindowTest& kTest);
CharaSelectCharacter Character(const char* pcName, int32_t iWorld, const char* pcWorld, int32_t iLevel,
                               int32_t iDeletionTime = 0, bool bLastPlayed = false, int32_t iLastChannel = 0);
CharaSelectChannel Channel(int32_t iId, const char* pcName, int32_t iLoad);
// World 1 "ノルン" with three channels (loads 30, 10, 100) and world 2 "ウルド" with one.
std::vector<CharaSelectWorld> Worlds();

} // namespace charaselect_sample
} // namespace window_test
