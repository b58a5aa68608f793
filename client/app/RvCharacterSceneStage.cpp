/*
 * Holds a single factory pointer that a new registration overwrites; whoever asks for a stage must
 * delete it.
 */
#include "client/app/RvCharacterSceneStage.h"

namespace {

RvCharacterSceneStageFactory g_pfnCharacterSceneStageFactory = nullptr;

} // namespace

void SetCharacterSceneStageFactory(RvCharacterSceneStageFactory pfnFactory)
{
    g_pfnCharacterSceneStageFactory = pfnFactory;
}

RvCharacterSceneStage* CreateCharacterSceneStage()
{
    return g_pfnCharacterSceneStageFactory ? g_pfnCharacterSceneStageFactory() : nullptr;
}
