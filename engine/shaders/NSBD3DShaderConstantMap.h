#pragma once
// The renderer-side constant map of binary shaders: the library's own predefined constants
// (Taylor coefficients, time, material colours), and constant, attribute, global, operator and
// object values through the renderer's conversions. Values go to the pixel program when the
// map's program takes pixel constants, else to the vertex program.

#include "engine/dx9/NiD3DShaderConstantMap.h"

NI_DECLARE_HANDLE(NSBD3DShaderConstantMap);

class NSBD3DShaderConstantMap : public NiD3DShaderConstantMap
{
public:
    explicit NSBD3DShaderConstantMap(NiDX9Renderer* pkRenderer);
    ~NSBD3DShaderConstantMap() override;

    unsigned int SetupPredefinedEntry(NiD3DConstantEntry* pkEntry) override;
    unsigned int SetPredefinedConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetConstantConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetAttributeConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetGlobalConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetOperatorConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetupObjectEntry(NiD3DConstantEntry* pkEntry) override;
    unsigned int SetObjectConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;

    // The library's predefined mapping of a key (1 TaylorSin to 12 MaterialPower), 0 for none.
    static unsigned int LookUpMapping(const char* pcKey);

private:
    static unsigned int Send(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, const Value& kValue,
                             unsigned int uiOverride);
};
