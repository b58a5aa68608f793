/*
 * Holds one borrowed UI pointer, which callers fetch when needed and test for null.
 */
#include "client/app/RvCharacterSceneUI.h"

namespace {

RvCharacterSceneUI* g_pkCharacterSceneUI = nullptr;

} // namespace

void SetCharacterSceneUI(RvCharacterSceneUI* pkUI)
{
    g_pkCharacterSceneUI = pkUI;
}

RvCharacterSceneUI* GetCharacterSceneUI()
{
    return g_pkCharacterSceneUI;
}
