/*
 * Defines the renderer data's virtual destructor, which does nothing of its own.
 */
#include "engine/system/NiTextureRendererData.h"

NiTextureRendererData::~NiTextureRendererData() = default;
