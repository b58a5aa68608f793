#pragma once
// The constant map of vertex programs: every value goes to the program through its
// SetVertexShaderConstant, bone palettes through its SetVertexShaderConstantArray.

#include "engine/dx9/NiD3DShaderConstantMap.h"

class NiD3DVertexShaderConstantMap : public NiD3DShaderConstantMap
{
public:
    explicit NiD3DVertexShaderConstantMap(NiDX9Renderer* pkRenderer);
    ~NiD3DVertexShaderConstantMap() override;

    unsigned int SetupPredefinedEntry(NiD3DConstantEntry* pkEntry) override;
    unsigned int SetPredefinedConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetConstantConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetAttributeConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetGlobalConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetOperatorConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;
    unsigned int SetupObjectEntry(NiD3DConstantEntry* pkEntry) override;
    unsigned int SetObjectConstant(NI_D3D_CONSTANT_SETTER_ARGS) override;

    // The coefficient tables of the TaylorSin and TaylorCos entries.
    static const float ms_afTaylorSin[4];
    static const float ms_afTaylorCos[4];

private:
    // The value to the program; SETCONSTANTFAILED when refused.
    static unsigned int SendValue(NiD3DShaderProgram* pkProgram, NiD3DConstantEntry* pkEntry, const Value& kValue,
                                  unsigned int uiOverride);
};

typedef NiRefHandle<NiD3DVertexShaderConstantMap> NiD3DVertexShaderConstantMapPtr;
