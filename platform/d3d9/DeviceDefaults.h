#pragma once
// The device's states after creation and after every Reset, and which state numbers exist.

#include "platform/testing/d3d9.h"

namespace plat::d3d9 {

// Render, texture-stage and sampler states, transforms (identity), viewport, material, no
// lights, no FVF. Bindings (textures, buffers, shaders, surfaces) are the device's to clear.
void ApplyDefaultStates(testing::d3d9::DeviceState& state, bool depthBuffer, UINT width, UINT height);

bool IsRenderState(DWORD state);
bool IsStageState(DWORD type);
bool IsSamplerState(DWORD type);
// The number of render states that exist (every one has a default).
UINT RenderStateCount();

} // namespace plat::d3d9
