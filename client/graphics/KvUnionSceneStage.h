#pragma once
// The fusion scene stage of the fusion tasks is the fusion cut-scene (the fade, the movie with
// the source devils, the debut with its jingle and message, the music around it); it stops
// when destroyed, and IsIdle is its finished query.

#include "client/graphics/KvUnionCutScene.h"

using KvUnionSceneStage = KvUnionCutScene;
