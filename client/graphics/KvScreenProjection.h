#pragma once
// World points to viewport coordinates: the camera's world-to-clip matrix and viewport give x and
// y in 0..1 (y upwards) and the depth z / w. Unlike the camera's own projection it answers for
// points outside the view as long as they lie in front of the camera by more than the minimum
// depth. Screen pixel rows are H * (1 - y).

class NiCamera;
class NiPoint3;

// False, with the outputs untouched, when w is not above the minimum depth.
bool ProjectToScreen(const NiCamera* pkCamera, const NiPoint3* pkPoint, float* pfX, float* pfY, float* pfDepth,
                     float fMinDepth);

// The current renderer's back-buffer size; false without a renderer or a back buffer.
bool GetScreenBufferSize(unsigned int& uiWidth, unsigned int& uiHeight);

// Truncation towards zero of a screen coordinate, held inside the int range (NaN gives 0).
int TruncateToPixel(float fValue);
