#pragma once
// What the geometry, camera, culling and skin tests share: vertex arrays in the engine's
// allocator, small shapes with a known bound, a test renderer brought into a frame with a
// render-target group in use, and stream round trips.

#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include "tests/engine/system/NiTestRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace talveri::test {

// An NiAllocGeometryArray block holding the values (the data classes take such arrays over).
template <class T> T* GeometryArray(std::initializer_list<T> kValues)
{
    T* pkArray = NiAllocGeometryArray<T>(kValues.size());
    std::copy(kValues.begin(), kValues.end(), pkArray);
    return pkArray;
}

// One triangle (0, 1, 2) over the three points, no other arrays.
inline NiTriShapeDataPtr GeometryTriangleData(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC)
{
    return new NiTriShapeData(3, GeometryArray<NiPoint3>({kA, kB, kC}), nullptr, nullptr, nullptr, 0,
                              NiGeometryData::NBT_METHOD_NONE, 1, GeometryArray<uint16_t>({0, 1, 2}));
}

// A triangle shape named pcName at kAt whose model bound is radius fRadius about its origin.
inline NiTriShapePtr GeometrySphereShape(const char* pcName, const NiPoint3& kAt, float fRadius)
{
    NiTriShapeDataPtr spData =
        GeometryTriangleData(NiPoint3(-fRadius, 0, 0), NiPoint3(fRadius, 0, 0), NiPoint3(0, fRadius, 0));
    spData->SetBound(NiBoundSphere(NiPoint3::ZERO, fRadius));
    NiTriShapePtr spShape = new NiTriShape(spData);
    spShape->SetName(pcName);
    spShape->SetTranslate(kAt);
    return spShape;
}

// The test renderer, current while it lives, that can be brought inside a frame with a
// render-target group in use (and is taken out again before it goes).
class GeometryTestFrame
{
public:
    GeometryTestFrame() : m_spGroup(NiRenderTargetGroup::CreateEmpty(1, &m_kRenderer))
    {
        NiGeometry::InstallSceneHooks();
    }
    ~GeometryTestFrame()
    {
        Leave();
        // Dropped while the renderer is whole: the last reference to a state may take a
        // material with it, whose destructor calls back into the current renderer.
        m_kRenderer.SetPropertyState(nullptr);
        m_kRenderer.SetEffectState(nullptr);
        m_kRenderer.SetSorter(nullptr);
    }
    GeometryTestFrame(const GeometryTestFrame&) = delete;
    GeometryTestFrame& operator=(const GeometryTestFrame&) = delete;

    // Inside a frame, with or without a group in use; the calls recorded so far are dropped.
    void Enter(bool bWithGroup = true)
    {
        Leave();
        ASSERT_TRUE(m_kRenderer.BeginFrame());
        if (bWithGroup) {
            ASSERT_TRUE(m_kRenderer.BeginUsingRenderTargetGroup(m_spGroup, 0));
        }
        m_kRenderer.m_kCalls.clear();
    }
    // Back between frames.
    void Leave()
    {
        if (m_kRenderer.IsRenderTargetGroupActive())
            m_kRenderer.EndUsingRenderTargetGroup();
        if (m_kRenderer.GetFrameState() == NiRenderer::FRAME_INSIDE)
            m_kRenderer.EndFrame();
        if (m_kRenderer.GetFrameState() == NiRenderer::FRAME_ENDED)
            m_kRenderer.PresentFrame();
    }
    unsigned int Count(const char* pcCall) const
    {
        return static_cast<unsigned int>(std::count(m_kRenderer.m_kCalls.begin(), m_kRenderer.m_kCalls.end(), pcCall));
    }

    NiTestRenderer m_kRenderer;
    NiRenderTargetGroupPtr m_spGroup;
};

// The object saved alone and loaded back (null when the load is refused).
inline NiObjectPtr GeometryRoundTrip(NiObject* pkObject)
{
    return pkObject->CopyThroughStream();
}

// Whether the saved object loads.
inline bool GeometryLoads(NiObject* pkObject)
{
    return GeometryRoundTrip(pkObject) != nullptr;
}

} // namespace talveri::test
