#pragma once
// The UI image id table: ids 60000-60038, 61000-61084 and 62000-62552 name interface pictures; the
// lookup the bridge consults before its icon tables, the preload at UI start and the speech-balloon images.

#include <gfc/GBitmap.h>

#include <cstdint>

inline constexpr int UI_IMAGE_ROW_COUNT = 677;
inline constexpr int SPEECH_BALLOON_IMAGE_COUNT = 10;

// The row's path (relative to the data folder), or null for an id without a row.
const char16_t* GetUIImagePath(int32_t iImageId);
// Requests every image of the table; false when one could not be had (every row is still tried). With a count,
// it gets how many could be had.
bool PreloadUIImages(int* piLoaded = nullptr);
// Fills the speech-balloon set from ids 62140-62149 (plain handles; the image cache keeps the images).
void LoadSpeechBalloonImages();
GBitmap* GetSpeechBalloonImage(int iPosition);
// Forgets the set when the image cache goes.
void ClearSpeechBalloonImages();
