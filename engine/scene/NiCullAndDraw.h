#pragma once
// Culling and drawing a scene with one camera, for the callers that do not sort or collect
// themselves.
//
//   NiCullScene     the visible geometry of the scene goes into the array (emptied first
//                   unless told otherwise)
//   NiDrawScene     the renderer takes the camera, then the array is drawn: with a sorter
//                   between its StartAccumulating and EndAccumulating, else each object at once
//   NiCullAndDraw   both
// Each answers the number of objects culled into the array or drawn (handed on); the drawing
// ones answer 0 without a current renderer.

class NiAVObject;
class NiCamera;
class NiCuller;
class NiRenderer;
class NiVisibleArray;

unsigned int NiCullScene(const NiCamera* pkCamera, NiAVObject* pkScene, NiCuller& kCuller, NiVisibleArray& kVisible,
                         bool bResetArray = true);
unsigned int NiDrawScene(const NiCamera* pkCamera, NiVisibleArray& kVisible);
unsigned int NiCullAndDraw(const NiCamera* pkCamera, NiAVObject* pkScene, NiCuller& kCuller, NiVisibleArray& kVisible,
                           bool bResetArray = true);

// The renderer takes the camera's location, axes, frustum and viewport (only inside a frame
// with a render-target group in use, as the renderer's front end decides).
void NiSetCameraData(NiRenderer* pkRenderer, const NiCamera* pkCamera);
