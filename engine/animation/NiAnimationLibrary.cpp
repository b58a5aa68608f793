/*
 * Ties the animation classes to the object stream through one table of creators, one library
 * record and a pair of start and stop functions. Registration passes the record and both functions
 * to a stream library helper. Start-up hands the record to the stream system, hooks in the
 * conversion that runs after a load and fills two shared names; shut-down takes these away again.
 * The record's started flag guards both functions. Neither writes the flag itself, so both rely on
 * the helpers they call to keep it right.
 */
#include "engine/animation/NiAnimationLibrary.h"

#include "engine/animation/NiAlphaController.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiBlendQuaternionInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiBSplineBasisData.h"
#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiBSplineColorInterpolator.h"
#include "engine/animation/NiBSplineCompColorInterpolator.h"
#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiBSplineFloatInterpolator.h"
#include "engine/animation/NiBSplinePoint3Interpolator.h"
#include "engine/animation/NiBSplineTransformInterpolator.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiColorExtraDataController.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiFlipController.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/animation/NiKeyframeManager.h"
#include "engine/animation/NiKfmStateMachine.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatExtraDataController.h"
#include "engine/animation/NiFloatsExtraDataController.h"
#include "engine/animation/NiFloatsExtraDataPoint3Controller.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiLightColorController.h"
#include "engine/animation/NiLightDimmerController.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiMaterialColorController.h"
#include "engine/animation/NiMorphData.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiOldControllerConversion.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiRollController.h"
#include "engine/animation/NiRotData.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTextureTransformController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/animation/NiUVController.h"
#include "engine/animation/NiUVData.h"
#include "engine/animation/NiVisController.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiStreamLoaders.h"

namespace {

// Each row pairs a class name with the function that makes an object for it. The rows written out
// by hand are for names that differ from the class they create, so both "NiVisData" and
// "NiBoolData" end in an NiBoolData. Being constexpr, the table is ready before any static
// initialiser runs.
constexpr NiStreamLoader g_akAnimationLoaders[] = {
    NI_STREAM_LOADER(NiAlphaController),
    NI_STREAM_LOADER(NiBlendAccumTransformInterpolator),
    NI_STREAM_LOADER(NiBlendBoolInterpolator),
    NI_STREAM_LOADER(NiBlendColorInterpolator),
    NI_STREAM_LOADER(NiBlendFloatInterpolator),
    NI_STREAM_LOADER(NiBlendPoint3Interpolator),
    NI_STREAM_LOADER(NiBlendQuaternionInterpolator),
    NI_STREAM_LOADER(NiBlendTransformInterpolator),
    NI_STREAM_LOADER(NiBSplineBasisData),
    NI_STREAM_LOADER(NiBSplineData),
    NI_STREAM_LOADER(NiBSplineColorInterpolator),
    NI_STREAM_LOADER(NiBSplineCompColorInterpolator),
    NI_STREAM_LOADER(NiBSplineCompFloatInterpolator),
    NI_STREAM_LOADER(NiBSplineCompPoint3Interpolator),
    NI_STREAM_LOADER(NiBSplineCompTransformInterpolator),
    NI_STREAM_LOADER(NiBSplineFloatInterpolator),
    NI_STREAM_LOADER(NiBSplinePoint3Interpolator),
    NI_STREAM_LOADER(NiBSplineTransformInterpolator),
    NI_STREAM_LOADER(NiBoneLODController),
    NI_STREAM_LOADER(NiBoolData),
    NI_STREAM_LOADER(NiBoolInterpolator),
    NI_STREAM_LOADER(NiBoolTimelineInterpolator),
    NI_STREAM_LOADER(NiColorData),
    NI_STREAM_LOADER(NiColorExtraDataController),
    NI_STREAM_LOADER(NiColorInterpolator),
    NI_STREAM_LOADER(NiControllerManager),
    NI_STREAM_LOADER(NiControllerSequence),
    NI_STREAM_LOADER(NiFlipController),
    NI_STREAM_LOADER(NiFloatData),
    NI_STREAM_LOADER(NiFloatExtraDataController),
    NI_STREAM_LOADER(NiFloatInterpolator),
    NI_STREAM_LOADER(NiFloatsExtraDataController),
    NI_STREAM_LOADER(NiFloatsExtraDataPoint3Controller),
    NI_STREAM_LOADER(NiGeomMorpherController),
    NI_STREAM_LOADER(NiKeyframeManager),
    {"NiKeyframeController", &NiCreateStreamObject<NiTransformController>},
    {"NiKeyframeData", &NiCreateStreamObject<NiTransformData>},
    NI_STREAM_LOADER(NiLightColorController),
    NI_STREAM_LOADER(NiLightDimmerController),
    NI_STREAM_LOADER(NiLookAtController),
    NI_STREAM_LOADER(NiLookAtInterpolator),
    NI_STREAM_LOADER(NiMaterialColorController),
    NI_STREAM_LOADER(NiMorphData),
    NI_STREAM_LOADER(NiMultiTargetTransformController),
    NI_STREAM_LOADER(NiPathController),
    NI_STREAM_LOADER(NiPathInterpolator),
    NI_STREAM_LOADER(NiPoint3Interpolator),
    NI_STREAM_LOADER(NiPosData),
    NI_STREAM_LOADER(NiQuaternionInterpolator),
    NI_STREAM_LOADER(NiRollController),
    NI_STREAM_LOADER(NiRotData),
    NI_STREAM_LOADER(NiSequence),
    NI_STREAM_LOADER(NiSequenceStreamHelper),
    NI_STREAM_LOADER(NiStringPalette),
    NI_STREAM_LOADER(NiTextKeyExtraData),
    NI_STREAM_LOADER(NiTextureTransformController),
    NI_STREAM_LOADER(NiTransformController),
    NI_STREAM_LOADER(NiTransformData),
    NI_STREAM_LOADER(NiTransformInterpolator),
    NI_STREAM_LOADER(NiUVController),
    NI_STREAM_LOADER(NiUVData),
    NI_STREAM_LOADER(NiVisController),
    {"NiVisData", &NiCreateStreamObject<NiBoolData>},
};

// Static initialisers in several source files reach this record through
// NiAnimationLibraryRegister, in an order C++ leaves open. constinit makes the compiler reject an
// initial value that would have to be computed at run time, so the record is valid for the
// earliest caller and is not reset afterwards. The row count comes from the array's size and
// follows when rows are added or removed.
constinit NiStreamLibrary g_kAnimationLibrary = {
    g_akAnimationLoaders, sizeof(g_akAnimationLoaders) / sizeof(g_akAnimationLoaders[0]), 0, false};

// Built on the first call, so it does not matter how early in the program's start a caller asks.
// The reference is mutable for the sake of start-up and shut-down; outside callers get it as const
// through NiAnimationEndKeyName.
NiSharedString& EndKeyName()
{
    static NiSharedString s_kName;
    return s_kName;
}

NiSharedString& StartKeyName()
{
    static NiSharedString s_kName;
    return s_kName;
}

} // namespace

// Passes the same record and functions on every call. The result lets a source file make the call
// from the initialiser of a static bool.
bool NiAnimationLibraryRegister()
{
    return NiStreamLibraryRegister(g_kAnimationLibrary, &NiAnimationLibraryInit, &NiAnimationLibraryShutdown);
}

void NiAnimationLibraryInit()
{
    // Without this test a second start would add the post-load callback again.
    if (g_kAnimationLibrary.m_bStarted)
        return;
    NiStreamLibraryStartup(g_kAnimationLibrary);
    NiObjectStream::AddPostLoadCallback(&NiOldControllerConversion::PostLoad);
    // Assigns into the existing objects, so a reference taken before start-up shows the name from
    // here on.
    EndKeyName() = NiSharedString("end");
    StartKeyName() = NiSharedString("start");
}

void NiAnimationLibraryShutdown()
{
    // A shut-down without a start, or a second one in a row, has nothing to undo.
    if (!g_kAnimationLibrary.m_bStarted)
        return;
    NiStreamLibraryShutdown(g_kAnimationLibrary);
    // Has to name the same function that start-up added.
    NiObjectStream::RemovePostLoadCallback(&NiOldControllerConversion::PostLoad);
    // The pool has no matching step in start-up.
    NiKfmEventPoolShutdown();
    // The two objects live until the program ends; emptying them here drops the text at shut-down
    // instead of during static destruction.
    EndKeyName() = NiSharedString();
    StartKeyName() = NiSharedString();
}

// Returns the shared object itself, so a kept reference turns empty at shut-down and is filled
// again by the next start.
const NiSharedString& NiAnimationEndKeyName()
{
    return EndKeyName();
}

const NiSharedString& NiAnimationStartKeyName()
{
    return StartKeyName();
}
