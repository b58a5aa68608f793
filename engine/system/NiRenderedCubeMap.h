#pragma once
// A cube texture the renderer draws into, face by face: an edge length and one 2D buffer per
// face (in the order +x, -x, +y, -y, +z, -z), which the renderer fills in when it makes the
// texture's data.

#include "engine/system/NiRenderedTexture.h"

NI_DECLARE_HANDLE(NiRenderedCubeMap);

class NiRenderedCubeMap : public NiRenderedTexture
{
    NI_DECLARE_CLASS(NiRenderedCubeMap);

public:
    enum FaceID : unsigned int
    {
        FACE_POS_X = 0,
        FACE_NEG_X = 1,
        FACE_POS_Y = 2,
        FACE_NEG_Y = 3,
        FACE_POS_Z = 4,
        FACE_NEG_Z = 5,
        FACE_COUNT = 6,
    };

    // As NiRenderedTexture::Create, with the edge length as both sizes.
    static NiRenderedCubeMapPtr Create(unsigned int uiEdge, NiRenderer* pkRenderer,
                                       const FormatPrefs& kPrefs = FormatPrefs());

    ~NiRenderedCubeMap() override;

    unsigned int GetEdgeLength() const { return m_uiWidth; }
    // Null for a face past the last or an empty one.
    Ni2DBuffer* GetFaceBuffer(unsigned int uiFace) const;
    // False for a face past the last.
    bool SetFaceBuffer(unsigned int uiFace, Ni2DBuffer* pkBuffer);

protected:
    explicit NiRenderedCubeMap(unsigned int uiEdge, const FormatPrefs& kPrefs);

    Ni2DBufferPtr m_aspFaceBuffers[FACE_COUNT];
};
