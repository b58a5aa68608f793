#pragma once
// The program-wide texture mip-map level-of-detail bias: the options and the loading screen
// set it, the world renderer takes it at its next frame and applies it to samplers 0 to 3,
// once per change.

#include <cstdint>

void SetTextureLodBias(float fBias);
// The bits of a float bias, as the option task hands them over.
void SetTextureLodBias(int32_t iBiasBits);
// The loading screen's form of the same: the value is the bias's bits.
void SetLoadScreenMode(int iValue);

// The bias last set.
float GetTextureLodBias();
bool IsTextureLodBiasPending();
// True once per change, with the bias; false while nothing changed since the last take.
bool TakeTextureLodBias(float& fBias);
