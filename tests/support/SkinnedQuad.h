#pragma once
// A quad facing a camera at the origin that looks along +x: the plane x = 5, y and z from -1 to 1, skinned to two
// bones at the skin's origin in one partition. Its left edge (z = -1) follows bone 0 alone, its right edge (z = 1)
// both bones, bone 1 by the weight given (half and half unless said otherwise). Both windings, so that it is drawn whichever way the cull mode counts; white by its
// emittance alone.

#include "engine/scene/NiCamera.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriShape.h"
#include "platform/testing/d3d9.h"

#include <gtest/gtest.h>

#include <vector>

namespace talveri::test {

struct FacingSkinnedQuad
{
    NiNodePtr spRoot = new NiNode;
    std::vector<NiNodePtr> kBones;
    NiRefHandle<NiTriShape> spShape;
    NiSkinInstancePtr spSkin;
    NiRefHandle<NiCamera> spCamera = new NiCamera;

    explicit FacingSkinnedQuad(float fRightSecondWeight = 0.5f);
};

// Every pixel clearly inside the quad's rectangle, its right edge at `fRight` in z, is white, every one clearly
// outside it the black of the clear. At depth 5 the projection gives screen x = W/2 (1 + 0.4 z) and
// y = H/2 (1 - 0.4 y), pixel centres on integers; the pixels within 0.6 of an edge are left to the fill rule.
::testing::AssertionResult ShowsTheQuad(const plat::testing::d3d9::Image& kShown, float fRight);

} // namespace talveri::test
