#pragma once
// The bases a pass holds its programs, constant maps and a shader its vertex declaration by.
// Only the operations the passes call are declared here; the program, constant-map and
// declaration kinds derive from them.

#include "engine/dx9/NiShaderDeclaration.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

class NiBoundSphere;
class NiDX9GeometryBufferSet;
class NiDynamicEffectState;
class NiGeometry;
class NiPropertyState;
class NiSkinInstance;
class NiTransform;

class NiD3DShaderProgram : public NiRefObject
{
public:
    // The device's vertex or pixel shader object (a vertex program answers its vertex shader).
    virtual void* GetShaderHandle() const = 0;
    // Whether a vertex program runs with software vertex processing.
    virtual bool GetSoftwareVertexProcessing() const = 0;
};

class NiD3DShaderConstantMap : public NiRefObject
{
public:
    // Writes the map's constants for one draw of a pass; 0 on success.
    virtual unsigned int SetShaderConstants(NiD3DShaderProgram* pkProgram, NiGeometry* pkGeometry,
                                            const NiSkinInstance* pkSkin, const NiSkinPartition::Partition* pkPartition,
                                            NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                            const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                            const NiBoundSphere& kWorldBound, unsigned int uiPass) = 0;
};

typedef NiRefHandle<NiD3DShaderProgram> NiD3DShaderProgramPtr;
typedef NiRefHandle<NiD3DShaderConstantMap> NiD3DShaderConstantMapPtr;
