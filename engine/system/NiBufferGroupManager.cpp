/*
 * Keeps one static pointer to the most recently constructed manager and answers each group
 * operation with a null or fixed result, so a derived manager has to override what it really
 * supports.
 */
#include "engine/system/NiBufferGroupManager.h"

NiBufferGroupManager* NiBufferGroupManager::ms_pkManager = nullptr;

NiBufferGroupManager::NiBufferGroupManager()
{
    ms_pkManager = this;
}

NiBufferGroupManager::~NiBufferGroupManager()
{
    // A later manager may have taken over the pointer, and destroying the older one must leave
    // that registration in place.
    if (ms_pkManager == this)
        ms_pkManager = nullptr;
}

NiBufferGroup* NiBufferGroupManager::CreateGroup(unsigned int)
{
    return nullptr;
}

bool NiBufferGroupManager::DestroyGroup(NiBufferGroup*)
{
    return false;
}

bool NiBufferGroupManager::IsGroupEmpty(NiBufferGroup*)
{
    return true;
}

bool NiBufferGroupManager::AddScreenTexture(NiBufferGroup*, NiScreenTexture*)
{
    return false;
}

bool NiBufferGroupManager::AddGeometry(NiBufferGroup*, NiGeometryData*, NiSkinInstance*)
{
    return false;
}

bool NiBufferGroupManager::RemoveScreenTexture(NiScreenTexture*)
{
    return false;
}

bool NiBufferGroupManager::RemoveGeometry(NiGeometryData*, NiSkinInstance*)
{
    return false;
}
