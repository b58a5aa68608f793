#pragma once
// What a renderer keeps for one 2D buffer: its device surface (in the renderer's subclass) and
// the surface's pixel layout, which this data owns. The buffer holds the data by a counted
// reference; the data points back at the buffer it currently backs.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

class Ni2DBuffer;
class NiPixelLayout;

NI_DECLARE_HANDLE(Ni2DBufferData);

class Ni2DBufferData : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(Ni2DBufferData);

public:
    Ni2DBufferData();
    ~Ni2DBufferData() override;

    Ni2DBuffer* GetBuffer() const { return m_pkBuffer; }
    void SetBuffer(Ni2DBuffer* pkBuffer) { m_pkBuffer = pkBuffer; }

    // Null until the renderer knows the surface's format.
    const NiPixelLayout* GetPixelLayout() const { return m_pkPixelLayout; }
    // Takes ownership of the layout (from the engine allocator); the one held before is
    // deleted. Null only deletes.
    void SetPixelLayout(NiPixelLayout* pkLayout);

protected:
    Ni2DBuffer* m_pkBuffer;
    NiPixelLayout* m_pkPixelLayout;
};
