#pragma once
// The bases a pass holds its programs, constant maps and a shader its vertex declaration by.
// Only the operations the passes call are declared here; the program, constant-map and
// declaration kinds derive from them.

#include "engine/scene/NiSkinPartition.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

class NiBoundSphere;
class NiDX9GeometryBufferSet;
struct NiDX9StreamBuffer;
class NiGeometryData;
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
    // The renderer clears it when it lets the device shader go.
    virtual void SetShaderHandle(void*) {}
    // Whether a vertex program runs with software vertex processing.
    virtual bool GetSoftwareVertexProcessing() const = 0;
    // Around a device reset: the device object let go, then made again (false when it cannot).
    virtual void DestroyRendererData() {}
    virtual bool RecreateRendererData() { return false; }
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

class NiShaderDeclaration : public NiRefObject
{
public:
    // The device declaration (null when it cannot be made).
    virtual IDirect3DVertexDeclaration9* GetD3DDeclaration() = 0;
    // The layout's streams (0: the declaration cannot describe a layout) and their strides.
    virtual unsigned int GetStreamCount() const { return 0; }
    virtual unsigned int GetVertexStride(unsigned int) const { return 0; }
    virtual bool GetSoftwareVertexProcessing() const { return false; }
    // Writes stream i of a geometry (or of a partition) in this layout; null when it cannot.
    virtual NiDX9StreamBuffer* PackUntransformedVB(NiGeometryData*, const NiSkinInstance*, NiSkinPartition::Partition*,
                                                   unsigned int, NiDX9StreamBuffer*, unsigned int, void*)
    {
        return nullptr;
    }
};

typedef NiRefHandle<NiD3DShaderProgram> NiD3DShaderProgramPtr;
typedef NiRefHandle<NiD3DShaderConstantMap> NiD3DShaderConstantMapPtr;
typedef NiRefHandle<NiShaderDeclaration> NiShaderDeclarationPtr;
