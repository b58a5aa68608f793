/*
 * Ties the scene's streamable classes to the engine's start-up and shut-down. A constant table
 * lists a loader for each class, and one library record points to that table and is passed to the
 * shared stream library functions. Register hands over the record with the Init and Shutdown
 * functions; Init and Shutdown later pass the same record on, so all three work on the same state.
 */
#include "engine/scene/NiSceneLibrary.h"

#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDefaultAVObjectPalette.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDitherProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiLines.h"
#include "engine/scene/NiLinesData.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiParticles.h"
#include "engine/scene/NiParticlesData.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiRangeLODData.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiScreenTexture.h"
#include "engine/scene/NiShadeProperty.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiSortAdjustNode.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiSwitchNode.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiTriShapeDynamicData.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiWireframeProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiStreamLoaders.h"

namespace {

// A new streamable scene class needs a line here as well as its own NI_DEFINE_CLASS; calling
// NiSceneLibraryRegister from its source file does not add it to the table. The abstract
// NiProperty has no entry, as no object of exactly that class can be created.
constexpr NiStreamLoader g_akSceneLoaders[] = {
    NI_STREAM_LOADER(NiAlphaProperty),
    NI_STREAM_LOADER(NiAmbientLight),
    NI_STREAM_LOADER(NiBillboardNode),
    NI_STREAM_LOADER(NiCamera),
    NI_STREAM_LOADER(NiDefaultAVObjectPalette),
    NI_STREAM_LOADER(NiDirectionalLight),
    NI_STREAM_LOADER(NiDitherProperty),
    NI_STREAM_LOADER(NiFogProperty),
    NI_STREAM_LOADER(NiLODNode),
    NI_STREAM_LOADER(NiLines),
    NI_STREAM_LOADER(NiLinesData),
    NI_STREAM_LOADER(NiMaterialProperty),
    NI_STREAM_LOADER(NiNode),
    NI_STREAM_LOADER(NiParticles),
    NI_STREAM_LOADER(NiParticlesData),
    NI_STREAM_LOADER(NiPointLight),
    NI_STREAM_LOADER(NiRangeLODData),
    NI_STREAM_LOADER(NiScreenElements),
    NI_STREAM_LOADER(NiScreenElementsData),
    NI_STREAM_LOADER(NiScreenTexture),
    NI_STREAM_LOADER(NiShadeProperty),
    NI_STREAM_LOADER(NiSkinData),
    NI_STREAM_LOADER(NiSkinInstance),
    NI_STREAM_LOADER(NiSkinPartition),
    NI_STREAM_LOADER(NiSortAdjustNode),
    NI_STREAM_LOADER(NiSpecularProperty),
    NI_STREAM_LOADER(NiSpotLight),
    NI_STREAM_LOADER(NiStencilProperty),
    NI_STREAM_LOADER(NiSwitchNode),
    NI_STREAM_LOADER(NiTextureEffect),
    NI_STREAM_LOADER(NiTexturingProperty),
    NI_STREAM_LOADER(NiTriShape),
    NI_STREAM_LOADER(NiTriShapeData),
    NI_STREAM_LOADER(NiTriShapeDynamicData),
    NI_STREAM_LOADER(NiTriStrips),
    NI_STREAM_LOADER(NiTriStripsData),
    NI_STREAM_LOADER(NiVertexColorProperty),
    NI_STREAM_LOADER(NiWireframeProperty),
    NI_STREAM_LOADER(NiZBufferProperty),
};

// The record must be ready before any dynamic initialiser runs, because other source files call
// NiSceneLibraryRegister from theirs, and C++ does not fix the order between source files.
// constinit enforces this: the build fails if the record would need run-time initialisation. The
// entry count is the table's size divided by the size of one entry, so it follows the table as
// lines are added or removed.
constinit NiStreamLibrary g_kSceneLibrary = {g_akSceneLoaders, sizeof(g_akSceneLoaders) / sizeof(g_akSceneLoaders[0]),
                                             0, false};

} // namespace

// Returns a bool so that a source file can make the call by initialising a static constant with
// it. Because many files do so, the call is repeated with the same record and the same two
// functions.
bool NiSceneLibraryRegister()
{
    return NiStreamLibraryRegister(g_kSceneLibrary, &NiSceneLibraryInit, &NiSceneLibraryShutdown);
}

void NiSceneLibraryInit()
{
    // Takes the record rather than the table, so the start-up works on the same object that
    // registration and shut-down use.
    NiStreamLibraryStartup(g_kSceneLibrary);
}

void NiSceneLibraryShutdown()
{
    // Counterpart of NiSceneLibraryInit on the same record; the loader table itself is constant
    // and stays as it is, ready for another start-up.
    NiStreamLibraryShutdown(g_kSceneLibrary);
}
