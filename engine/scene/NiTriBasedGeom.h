#pragma once
// Geometry drawn as triangles over NiTriBasedGeomData: the triangle counts and each
// triangle's vertex indices come from the data (0 and false without data).

#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiTriBasedGeomData.h"

NI_DECLARE_HANDLE(NiTriBasedGeom);

class NiTriBasedGeom : public NiGeometry
{
    NI_DECLARE_CLASS(NiTriBasedGeom);

public:
    ~NiTriBasedGeom() override;

    const NiClassInfo* GetModelDataClass() const override;
    NiTriBasedGeomData* GetTriBasedGeomData() const;

    virtual uint16_t GetTriangleCount() const;
    virtual uint16_t GetActiveTriangleCount() const;
    virtual bool GetTriangleIndices(unsigned int uiTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const;

    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiTriBasedGeom* pkDest, NiCopyContext& kContext);

protected:
    NiTriBasedGeom();
    explicit NiTriBasedGeom(NiTriBasedGeomData* pkData);
};
