/*
 * Gives derived shaders their defaults: implementation 0 and a setup that succeeds.
 */
#include "engine/system/NiShader.h"

NI_DEFINE_ROOT_CLASS(NiShader)

NiShader::NiShader() : m_uiImplementation(0)
{
}

NiShader::~NiShader() = default;

bool NiShader::SetupGeometry(NiGeometry*)
{
    return true;
}
