// The object stream reader on animation files: the scene graph's and the animation library's
// classes loaded from arbitrary bytes, then again with one engine allocation failing part way
// and with all from one on failing.
// Every outcome must be a clean one: no crash, no overrun, nothing left behind. A file that
// loads is saved again and read back.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the
// folder given as its argument) with the stream's own writer: one scene holding every key
// kind, interpolator, blend and controller of the library.

#include "engine/animation/NiAlphaController.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiGeomMorpherController.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiBSplineColorInterpolator.h"
#include "engine/animation/NiBSplineCompFloatInterpolator.h"
#include "engine/animation/NiBSplinePoint3Interpolator.h"
#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiColorExtraDataController.h"
#include "engine/animation/NiFlipController.h"
#include "engine/animation/NiFloatExtraDataController.h"
#include "engine/animation/NiFloatsExtraDataController.h"
#include "engine/animation/NiFloatsExtraDataPoint3Controller.h"
#include "engine/animation/NiRollController.h"
#include "engine/animation/NiTextureTransformController.h"
#include "engine/animation/NiUVController.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiBlendQuaternionInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiLightColorController.h"
#include "engine/animation/NiLightDimmerController.h"
#include "engine/animation/NiMaterialColorController.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiVisController.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "fuzz/FuzzEngine.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <string>

namespace {

// Registers the loaders of both libraries and starts the engine, then looks up one class from each
// library as proof that registration took. The fuzz entry traps on false; the seed program exits
// with 1.
bool RegisterFuzzLoaders()
{
    NiSceneLibraryRegister();
    NiAnimationLibraryRegister();
    NiEngineStartup();
    return NiObjectStream::GetLoader("NiTransformController") != nullptr &&
           NiObjectStream::GetLoader("NiNode") != nullptr;
}

// Drives what loaded, so that updates run over loaded state too.
void UpdateLoaded(NiObjectStream& kIn)
{
    // The stream may hold top-level objects that are not scene objects, such as the two blends the
    // seed program saves beside its root. The cast gives null for those and they are passed over.
    for (unsigned int i = 0; i < kIn.GetObjectCount(); ++i) {
        if (NiAVObject* pkObject = NiDynamicCast<NiAVObject>(kIn.GetObjectAt(i))) {
            // KeysOf puts its keys at times 0, 1 and 2, so 0.25 falls between the first and second
            // key and 1.75 between the second and third. Two rising times also make the second
            // update start from the state the first one left.
            pkObject->Update(0.25f);
            pkObject->Update(1.75f);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    // A function-local static is initialised once per process, on the first input. It has to stand
    // before the two counts below, or whatever registration keeps allocated would be taken for a
    // leak of that first input.
    static bool s_bRegistered = RegisterFuzzLoaders();
    if (!s_bRegistered)
        __builtin_trap();
    // These are baselines, not zeros: the engine and its loaders may hold blocks and objects of
    // their own for the life of the process, so the check at the end compares against what was
    // there before this input.
    int64_t iBlocks = NiMemoryLiveBlocks();
    unsigned int uiObjects = NiRefObject::GetTotalObjectCount();

    // The whole operation once, then the load with one engine allocation failing and with all
    // from one on failing (every one in turn in the replay of saved inputs).
    FuzzAllocationSweep(FuzzHash(pucData, stSize), kFuzzEngineSources, 1, [&](bool bFailing) {
        // The streams live inside the callback, so each run destroys them, and with them their
        // hold on the loaded objects, before the next run starts and before the counts are
        // compared.
        NiObjectStream kIn;
        // The load stands first in the condition, so it runs in failing passes too; those stop
        // right after it. A refused load is an ordinary outcome for arbitrary bytes. Updating,
        // saving and reading back happen just in the pass where memory is granted.
        if (!kIn.LoadFromMemory(pucData, stSize) || bFailing)
            return;
        UpdateLoaded(kIn);
        NiObjectStream kOut;
        for (unsigned int i = 0; i < kIn.GetObjectCount(); ++i)
            kOut.InsertObject(kIn.GetObjectAt(i));
        // On success the buffer belongs to the caller and goes back through NiFreeBytes. If it
        // were kept, the live block count would differ at the end and trap.
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        if (kOut.SaveToMemory(pcBuffer, uiSize)) {
            NiObjectStream kAgain;
            // The result is not tested and the two object sets are not compared: this second load
            // is there to run the reader over the writer's output, under the same checks for
            // crashes and leftovers.
            kAgain.LoadFromMemory(pcBuffer, uiSize);
            NiFreeBytes(pcBuffer);
        }
    });
    // Blocks and objects are counted separately, so an object kept by a stray reference and a raw
    // buffer that was never freed both show. The test comes after the sweep, so a leak in one of
    // its passes is caught here, though not which pass.
    if (NiMemoryLiveBlocks() != iBlocks || NiRefObject::GetTotalObjectCount() != uiObjects)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
#include "engine/animation/NiBoneLODController.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/system/NiExtraData.h"
#include "tests/engine/animation/NiOldFormWriters.h"

namespace {

typedef NiAnimationKey Key;

// Three keys of the kind, times 0, 1 and 2.
NiAnimationKey* KeysOf(Key::KeyContent eContent, Key::KeyType eType, unsigned int& uiCount)
{
    // An Euler rotation is a single key that holds a separate float curve per axis, so its array
    // has one element; the other kinds get three, at times 0, 1 and 2. The count goes back to the
    // caller, who must pass it on with the array.
    uiCount = eType == Key::KEY_EULER ? 1 : 3;
    NiAnimationKey* pkKeys = Key::GetCreateArray(eContent, eType)(uiCount);
    // The array holds keys of a derived type behind a base pointer, so indexing it as pkKeys[ui]
    // would step by the base size and land inside a key. KeyAt steps by this size instead.
    uint8_t ucSize = Key::GetKeySize(eContent, eType);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiAnimationKey* pkKey = Key::KeyAt(pkKeys, ui, ucSize);
        pkKey->m_fTime = float(ui);
        // The casts are unchecked: the content kind given to GetCreateArray above decides which
        // class is really there, so the two have to agree. Floats take the values 0, 1 and 2,
        // while a bool key is true at time 1 alone.
        if (eContent == Key::CONTENT_FLOAT)
            static_cast<NiFloatKey*>(pkKey)->m_fValue = float(ui);
        else if (eContent == Key::CONTENT_POSITION)
            static_cast<NiPosKey*>(pkKey)->m_kPos = NiPoint3(float(ui), 1, 0);
        else if (eContent == Key::CONTENT_ROTATION)
            static_cast<NiRotKey*>(pkKey)->m_kQuat = NiQuaternion(1, 0, 0, 0);
        else if (eContent == Key::CONTENT_COLOR)
            static_cast<NiColorKey*>(pkKey)->m_kColor = NiColorA(0.5f, 0.5f, 0.5f, 1);
        else
            static_cast<NiBoolKey*>(pkKey)->SetBool(ui == 1);
    }
    // Axis 2 alone gets a curve here, so the other two axes are saved without keys. The call
    // recurses once: it asks for TCB float keys, which are not Euler, so it returns three of them
    // and sets uiAxis to 3.
    if (eType == Key::KEY_EULER) {
        unsigned int uiAxis = 0;
        static_cast<NiEulerRotKey*>(pkKeys)->SetEulerAxisKeys(2, KeysOf(Key::CONTENT_FLOAT, Key::KEY_TCB, uiAxis),
                                                              uiAxis, Key::KEY_TCB);
    }
    // The preparing function takes the whole array, so it runs after every key has its time and
    // value. Kinds that need no preparing give a null pointer and are left as they are.
    if (auto pfnPrepare = Key::GetPrepareKeys(eContent, eType))
        pfnPrepare(pkKeys, uiCount, ucSize);
    // No caller frees the array. Each hands it straight to a Replace or Set call together with its
    // count and key type, and the type named there must be the one the array was made with.
    return pkKeys;
}

// Builds a node with one transform controller whose position, rotation and scale channels each
// have a key type of their own. Scale is made from float keys, so the Euler type fits the rotation
// argument alone. The node comes back as a raw pointer, and the callers attach it to the root at
// once.
NiNode* AnimatedNode(const char* pcName, Key::KeyType ePos, Key::KeyType eRot, Key::KeyType eScale)
{
    NiNode* pkNode = new NiNode;
    pkNode->SetName(NiSharedString(pcName));
    // The smart pointer holds the data while its three channels are filled, and lets go at return,
    // when the interpolator built over it has its own reference.
    NiTransformDataPtr spData = new NiTransformData;
    unsigned int uiCount = 0;
    NiAnimationKey* pkKeys = KeysOf(Key::CONTENT_POSITION, ePos, uiCount);
    spData->ReplacePosKeys(pkKeys, uiCount, ePos);
    pkKeys = KeysOf(Key::CONTENT_ROTATION, eRot, uiCount);
    spData->ReplaceRotKeys(pkKeys, uiCount, eRot);
    pkKeys = KeysOf(Key::CONTENT_FLOAT, eScale, uiCount);
    spData->ReplaceScaleKeys(pkKeys, uiCount, eScale);
    NiTransformController* pkController = new NiTransformController;
    pkController->SetInterpolator(new NiTransformInterpolator(spData));
    pkController->SetTarget(pkNode);
    // The range is worked out from the keys, so this has to follow both the filling of the data
    // and SetInterpolator. With keys at 0, 1 and 2 the range ends at 2.
    pkController->RefreshKeyTimeRange();
    return pkNode;
}

// The root, and the blends that no controller of this library takes (colour, rotation).
NiNodePtr BuildScene(NiInterpolatorPtr& spColorBlend, NiInterpolatorPtr& spQuatBlend)
{
    // The root is held by a smart pointer from the start. What is built below it is mostly raw
    // pointers, which stay alive because the root, or something hanging from it, refers to them.
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName(NiSharedString("root"));
    // Every position, rotation and scale kind on a transform controller of its own.
    spRoot->AttachChild(AnimatedNode("linear", Key::KEY_LINEAR, Key::KEY_LINEAR, Key::KEY_LINEAR));
    spRoot->AttachChild(AnimatedNode("bezier", Key::KEY_BEZIER, Key::KEY_BEZIER, Key::KEY_BEZIER));
    spRoot->AttachChild(AnimatedNode("tcb", Key::KEY_TCB, Key::KEY_TCB, Key::KEY_TCB));
    spRoot->AttachChild(AnimatedNode("step", Key::KEY_STEP, Key::KEY_STEP, Key::KEY_STEP));
    // Euler applies to rotation keys alone, so the position and scale channels of this node stay
    // linear.
    spRoot->AttachChild(AnimatedNode("euler", Key::KEY_LINEAR, Key::KEY_EULER, Key::KEY_LINEAR));

    // Material and light controllers over float, point and colour data.
    NiMaterialProperty* pkMaterial = new NiMaterialProperty;
    spRoot->AddProperty(pkMaterial);
    unsigned int uiCount = 0;
    // This one data object is handed to several float interpolators below, so the saved file has
    // to hold it once with several links to it, and a load has to join them again.
    NiFloatDataPtr spFloat = new NiFloatData;
    NiAnimationKey* pkKeys = KeysOf(Key::CONTENT_FLOAT, Key::KEY_LINEAR, uiCount);
    spFloat->ReplaceKeys(pkKeys, uiCount, Key::KEY_LINEAR);
    NiAlphaController* pkAlpha = new NiAlphaController;
    pkAlpha->SetInterpolator(new NiFloatInterpolator(spFloat));
    pkAlpha->SetTarget(pkMaterial);
    NiPosDataPtr spPos = new NiPosData;
    pkKeys = KeysOf(Key::CONTENT_POSITION, Key::KEY_BEZIER, uiCount);
    spPos->ReplaceKeys(pkKeys, uiCount, Key::KEY_BEZIER);
    NiMaterialColorController* pkColor = new NiMaterialColorController;
    pkColor->SetColorFlags(NiMaterialColorController::DIFF);
    pkColor->SetInterpolator(new NiPoint3Interpolator(spPos));
    pkColor->SetTarget(pkMaterial);
    NiPointLight* pkLight = new NiPointLight;
    spRoot->AttachChild(pkLight);
    NiLightColorController* pkLightColor = new NiLightColorController;
    // This interpolator has a constant value and no key data, which makes the stream write an
    // interpolator whose data link is empty.
    pkLightColor->SetInterpolator(new NiPoint3Interpolator(NiPoint3(1, 0.5f, 0)));
    pkLightColor->SetTarget(pkLight);
    NiLightDimmerController* pkDimmer = new NiLightDimmerController;
    // The two items are made unlike on purpose of coverage: one reads keys and the other is a
    // constant 0.5, and their settings are (1, 2, 1) and (1, 1, 0.5), so a mix-up between items or
    // fields would change the result.
    NiBlendFloatInterpolator* pkFloatBlend = new NiBlendFloatInterpolator(false, 0.1f, 2);
    pkFloatBlend->AddItem(new NiFloatInterpolator(spFloat), 1, 2, 1);
    pkFloatBlend->AddItem(new NiFloatInterpolator(0.5f), 1, 1, 0.5f);
    pkDimmer->SetInterpolator(pkFloatBlend);
    pkDimmer->SetTarget(pkLight);

    // Visibility over bool and timeline interpolators in a bool blend.
    NiNode* pkShown = new NiNode;
    pkShown->SetName(NiSharedString("shown"));
    spRoot->AttachChild(pkShown);
    NiBoolDataPtr spBool = new NiBoolData;
    pkKeys = KeysOf(Key::CONTENT_BOOL, Key::KEY_STEP, uiCount);
    spBool->ReplaceKeys(pkKeys, uiCount, Key::KEY_STEP);
    // Both items read the same bool data, once through the plain interpolator and once through the
    // timeline one. The keys are false, true, false at times 0, 1 and 2, so the value switches
    // both ways.
    NiBlendBoolInterpolator* pkBoolBlend = new NiBlendBoolInterpolator;
    pkBoolBlend->AddItem(new NiBoolInterpolator(spBool), 1, 0, 1);
    pkBoolBlend->AddItem(new NiBoolTimelineInterpolator(spBool), 1, 0, 1);
    NiVisController* pkVis = new NiVisController;
    pkVis->SetInterpolator(pkBoolBlend);
    pkVis->SetTarget(pkShown);

    // The multi-target controller and the remaining blends and interpolators, kept as the
    // root's extra data and text keys.
    NiMultiTargetTransformController* pkMulti = new NiMultiTargetTransformController;
    // The slots have to exist before one can be filled. Slot 0 gets a target and slot 1 gets none,
    // so the stream also meets an unfilled slot.
    pkMulti->SetInterpolatorCount(2);
    pkMulti->SetTarget(uint16_t(0), pkShown);
    // This overload takes no slot: it attaches the controller itself to the root, which is what
    // makes it part of the saved scene. The call before it just names a node that slot 0 moves.
    pkMulti->SetTarget(spRoot);
    NiTextKey akKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(2.0f, "end")};
    spRoot->AddExtraData(NiSharedString("keys"), new NiTextKeyExtraData(akKeys, 2));
    NiColorDataPtr spColor = new NiColorData;
    pkKeys = KeysOf(Key::CONTENT_COLOR, Key::KEY_LINEAR, uiCount);
    spColor->ReplaceKeys(pkKeys, uiCount, Key::KEY_LINEAR);
    NiBlendColorInterpolator* pkColorBlend = new NiBlendColorInterpolator;
    pkColorBlend->AddItem(new NiColorInterpolator(spColor), 1, 0, 1);
    NiBlendPoint3Interpolator* pkPointBlend = new NiBlendPoint3Interpolator;
    pkPointBlend->AddItem(new NiPoint3Interpolator(spPos), 1, 0, 1);
    // No controller takes this blend or the colour blend, so nothing under the root leads to them.
    // They leave through the two reference parameters, and main saves them as top-level objects of
    // their own.
    NiBlendQuaternionInterpolator* pkQuatBlend = new NiBlendQuaternionInterpolator;
    NiRotDataPtr spRot = new NiRotData;
    pkKeys = KeysOf(Key::CONTENT_ROTATION, Key::KEY_TCB, uiCount);
    spRot->ReplaceKeys(pkKeys, uiCount, Key::KEY_TCB);
    pkQuatBlend->AddItem(new NiQuaternionInterpolator(spRot), 1, 0, 1);
    pkQuatBlend->AddItem(new NiQuaternionInterpolator(NiQuaternion(1, 0, 0, 0)), 1, 0, 1);
    NiBlendTransformInterpolator* pkTransformBlend = new NiBlendTransformInterpolator;
    pkTransformBlend->AddItem(
        new NiTransformInterpolator(NiQuatTransform(NiPoint3(1, 2, 3), NiQuaternion(1, 0, 0, 0), 1)), 1, 0, 1);
    NiTransformController* pkBlended = new NiTransformController;
    pkBlended->SetInterpolator(pkTransformBlend);
    pkBlended->SetTarget(pkShown);
    // No colour flag is set on this controller, unlike the one above that is set to DIFF, so the
    // same material carries two colour controllers, one of them with its initial flags.
    NiMaterialColorController* pkAmbient = new NiMaterialColorController;
    pkAmbient->SetInterpolator(pkPointBlend);
    pkAmbient->SetTarget(pkMaterial);
    spColorBlend = pkColorBlend;
    spQuatBlend = pkQuatBlend;

    // Texture controllers.
    NiTexturingProperty* pkTexturing = new NiTexturingProperty;
    // The map is added before the flip and the texture transform controller are targeted at this
    // property, so that there is a map for them to work on when the loaded scene is updated.
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map);
    pkShown->AddProperty(pkTexturing);
    NiFlipController* pkFlip = new NiFlipController;
    pkFlip->SetTexture(NiSourceTexture::CreateFromFile(NiSharedString("a.dds")), 0);
    pkFlip->SetTexture(NiSourceTexture::CreateFromFile(NiSharedString("b.dds")), 1);
    pkFlip->SetInterpolator(new NiFloatInterpolator(spFloat));
    pkFlip->SetTarget(pkTexturing);
    NiTextureTransformController* pkTextureTransform = new NiTextureTransformController;
    pkTextureTransform->SetAffectedMember(NiTextureTransformController::TT_SCALE_U);
    pkTextureTransform->SetInterpolator(new NiFloatInterpolator(spFloat));
    pkTextureTransform->SetTarget(pkTexturing);

    // A geometry with texture coordinates under a UV controller.
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(3);
    NiPoint2* pkUV = NiAllocGeometryArray<NiPoint2>(3);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t us = 0; us < 3; ++us) {
        pkVertex[us] = NiPoint3(float(us), float(us & 1), 0);
        pkUV[us] = NiPoint2(float(us) * 0.5f, 0);
        pusTriangles[us] = us;
    }
    NiTriShape* pkShape = new NiTriShape(
        new NiTriShapeData(3, pkVertex, nullptr, nullptr, pkUV, 1, NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    spRoot->AttachChild(pkShape);
    NiUVController* pkUVController = new NiUVController;
    pkKeys = KeysOf(Key::CONTENT_FLOAT, Key::KEY_BEZIER, uiCount);
    // One channel, the U offset, gets keys; the remaining UV channels stay empty and are written
    // that way.
    pkUVController->SetKeys(NiUVData::U_OFFSET, pkKeys, uiCount, Key::KEY_BEZIER, true);
    pkUVController->SetTarget(pkShape);

    // Extra-data controllers and a roll controller.
    pkShown->AddExtraData(NiSharedString("tint"), new NiColorExtraData(NiColorA(1, 1, 1, 1)));
    pkShown->AddExtraData(NiSharedString("weight"), new NiFloatExtraData(0.5f));
    const float afWeights[] = {1, 2, 3, 4};
    pkShown->AddExtraData(NiSharedString("weights"), new NiFloatsExtraData(4, afWeights));
    NiColorExtraDataController* pkTint = new NiColorExtraDataController(NiSharedString("tint"));
    pkTint->SetInterpolator(new NiColorInterpolator(spColor));
    pkTint->SetTarget(pkShown);
    NiFloatExtraDataController* pkWeight = new NiFloatExtraDataController(NiSharedString("weight"));
    pkWeight->SetInterpolator(new NiFloatInterpolator(spFloat));
    pkWeight->SetTarget(pkShown);
    NiFloatsExtraDataController* pkWeights = new NiFloatsExtraDataController(NiSharedString("weights"));
    // Index 1 picks the second of the four weights. The point controller below starts at index 0
    // and covers three floats, 0 to 2, so both stay inside the array and overlap at index 1.
    pkWeights->SetFloatsExtraDataIndex(1);
    pkWeights->SetInterpolator(new NiFloatInterpolator(spFloat));
    pkWeights->SetTarget(pkShown);
    NiFloatsExtraDataPoint3Controller* pkWeightsPoint =
        new NiFloatsExtraDataPoint3Controller(NiSharedString("weights"));
    pkWeightsPoint->SetFloatsExtraDataIndex(0);
    pkWeightsPoint->SetInterpolator(new NiPoint3Interpolator(spPos));
    pkWeightsPoint->SetTarget(pkShown);
    NiRollController* pkRoll = new NiRollController;
    pkKeys = KeysOf(Key::CONTENT_FLOAT, Key::KEY_LINEAR, uiCount);
    // The count comes before the array here, the reverse of the other Replace calls in this
    // function.
    pkRoll->ReplaceKeys(uiCount, pkKeys, Key::KEY_LINEAR);
    pkRoll->SetTarget(pkLight);

    // B-spline channels, one of each interpolator, and a root-motion blend over them.
    NiBSplineDataPtr spSpline = new NiBSplineData;
    // The same 20 floats are read at three widths: five points of 4 use all 20, five of 3 use the
    // first 15, five of 1 the first 5. At width 4 the points are (0,0,0,1), (1,0,0,1) and so on;
    // at width 3 they begin (0,0,0), (1,1,0), (0,1,2). The array may not be shorter than 5 times
    // the largest width.
    const float afPoints[20] = {0, 0, 0, 1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 0, 1, 4, 0, 0, 1};
    unsigned int uiFour = spSpline->AppendControlPoints(afPoints, 5, 4);
    unsigned int uiThree = spSpline->AppendControlPoints(afPoints, 5, 3);
    float fOffset = 0, fHalfRange = 0;
    // Compact points are stored scaled, and the scaling comes back in fOffset and fHalfRange. An
    // interpolator that is given this handle needs both numbers as well, or it cannot turn the
    // stored values back.
    unsigned int uiCompact = spSpline->AppendCompactControlPoints(afPoints, 5, 1, fOffset, fHalfRange);
    NiBSplineBasisDataPtr spSplineBasis = new NiBSplineBasisData;
    // The basis is shared by the spline interpolators below, so its count must equal the 5 points
    // appended for each handle. A larger count would make them read on into the next channel's
    // points.
    spSplineBasis->GetDegree3Basis().SetNumControlPoints(5);
    NiBSplineCompFloatInterpolator* pkSplineFloat =
        new NiBSplineCompFloatInterpolator(spSpline, uiCompact, spSplineBasis, fOffset, fHalfRange);
    // Spline points carry no times, so the interpolator has to be told its range. 0 to 2 matches
    // the keyed channels of the scene.
    pkSplineFloat->SetTimeRange(0, 2);
    // This replaces the keyed interpolator given to the same controller earlier, so the scene is
    // saved with the spline version. The same happens to the point and tint controllers below.
    pkWeight->SetInterpolator(pkSplineFloat);
    NiBSplinePoint3Interpolator* pkSplinePoint = new NiBSplinePoint3Interpolator(spSpline, uiThree, spSplineBasis);
    pkSplinePoint->SetTimeRange(0, 2);
    pkWeightsPoint->SetInterpolator(pkSplinePoint);
    NiBSplineColorInterpolator* pkSplineColor = new NiBSplineColorInterpolator(spSpline, uiFour, spSplineBasis);
    pkSplineColor->SetTimeRange(0, 2);
    pkTint->SetInterpolator(pkSplineColor);
    // Made empty and then given a scale channel alone; translation and rotation keep no handle.
    // Handle, offset and half-range must all come from the same append call, the compact one
    // above.
    NiBSplineCompTransformInterpolator* pkSplineTransform = new NiBSplineCompTransformInterpolator;
    pkSplineTransform->SetData(spSpline, spSplineBasis);
    pkSplineTransform->SetControlHandle(uiCompact, NiBSplineTransformInterpolator::SCALE);
    pkSplineTransform->SetOffset(fOffset, NiBSplineTransformInterpolator::SCALE);
    pkSplineTransform->SetHalfRange(fHalfRange, NiBSplineTransformInterpolator::SCALE);
    pkSplineTransform->SetTimeRange(0, 2);
    NiBlendAccumTransformInterpolator* pkAccum = new NiBlendAccumTransformInterpolator(false, 0.0f, 2);
    pkAccum->AddItem(pkSplineTransform, 1, 0, 1);
    // The second item covers what the first leaves out: plain points for translation (width 3) and
    // rotation (width 4), with INVALID_HANDLE marking that there is no scale channel.
    pkAccum->AddItem(
        new NiBSplineTransformInterpolator(spSpline, uiThree, uiFour, NiBSplineData::INVALID_HANDLE, spSplineBasis), 1,
        0, 1);
    NiTransformController* pkRootMotion = new NiTransformController;
    pkRootMotion->SetInterpolator(pkAccum);
    pkRootMotion->SetTarget(pkShape);
    return spRoot;
}

// A character with a controller manager and two sequences, path, look-at and morph animation,
// and the older path and look-at controllers.
NiNodePtr BuildSequenceScene()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName(NiSharedString("Char"));
    NiNode* pkBip = new NiNode;
    pkBip->SetName(NiSharedString("Bip01"));
    spRoot->AttachChild(pkBip);
    NiNode* pkArm = new NiNode;
    pkArm->SetName(NiSharedString("Arm"));
    pkBip->AttachChild(pkArm);
    // The manager is given the root as its target at construction, and the raw pointer is used
    // below on the strength of the root's reference to it.
    NiControllerManager* pkManager = new NiControllerManager(spRoot, true);
    NiTextKey akKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(0.5f, "morph:step"), NiTextKey(1.0f, "end")};
    for (const char* pcName : {"walk", "run"}) {
        // The two sequences differ in name alone. Each is made with room for 2 bindings, the
        // number added below.
        NiControllerSequencePtr spSeq = new NiControllerSequence(NiSharedString(pcName), 2, 2);
        spSeq->SetBeginKeyTime(0);
        spSeq->SetEndKeyTime(1);
        // The accumulation root is given by name, so it has to be spelled like the node attached
        // above and like the second binding, which supplies its motion.
        spSeq->SetAccumRootName(NiSharedString("Bip01"));
        spSeq->SetTextKeys(new NiTextKeyExtraData(akKeys, 3));
        NiSharedString kType("NiTransformController"), kNone;
        spSeq->AddBinding(new NiTransformInterpolator(NiQuatTransform(NiPoint3(1, 0, 0), NiQuaternion(1, 0, 0, 0), 1)),
                          NiSharedString("Arm"), kNone, kType, kNone, kNone);
        NiTransformInterpolator* pkRootMotion =
            new NiTransformInterpolator(NiQuatTransform(NiPoint3(0, 1, 0), NiQuaternion(1, 0, 0, 0), 1));
        // AddBinding returns the slot it used, and SetControllerAt needs that same slot to pair
        // the controller with its interpolator. pkRootMotion is then held by both the binding and
        // the controller, one object with two links, while the "Arm" binding gets no controller
        // here.
        int iSlot = spSeq->AddBinding(pkRootMotion, NiSharedString("Bip01"), kNone, kType, kNone, kNone);
        NiTransformController* pkOwn = new NiTransformController;
        pkOwn->SetInterpolator(pkRootMotion);
        spSeq->SetControllerAt(pkOwn, static_cast<unsigned int>(iSlot));
        pkManager->AddSequence(spSeq);
    }

    unsigned int uiCount = 0;
    NiNode* pkMover = new NiNode;
    spRoot->AttachChild(pkMover);
    NiPathInterpolator* pkPath = new NiPathInterpolator;
    NiAnimationKey* pkKeys = KeysOf(Key::CONTENT_POSITION, Key::KEY_TCB, uiCount);
    pkPath->ReplacePathKeys(pkKeys, uiCount, Key::KEY_TCB);
    pkKeys = KeysOf(Key::CONTENT_FLOAT, Key::KEY_LINEAR, uiCount);
    pkPath->ReplacePctKeys(pkKeys, uiCount, Key::KEY_LINEAR);
    pkPath->SetConstVelocity(true);
    pkPath->SetFollow(true);
    pkPath->SetBank(true);
    NiTransformController* pkPathController = new NiTransformController;
    pkPathController->SetInterpolator(pkPath);
    pkPathController->SetTarget(pkMover);
    NiNode* pkWatcher = new NiNode;
    spRoot->AttachChild(pkWatcher);
    // The node looked at is the one the path above moves, so its target changes between updates.
    // It is also a link from an interpolator to a node elsewhere in the scene, which the stream
    // has to restore after loading.
    NiLookAtInterpolator* pkLook = new NiLookAtInterpolator(pkMover, NiLookAtInterpolator::Y, true);
    pkLook->SetRollInterpolator(new NiFloatInterpolator(0.5f));
    NiTransformController* pkLookController = new NiTransformController;
    pkLookController->SetInterpolator(pkLook);
    pkLookController->SetTarget(pkWatcher);
    // The older controllers hold their keys directly, with no interpolator between. They go on the
    // arm and on "Bip01", nodes the sequences bind by name as well.
    NiPathController* pkOldPath = new NiPathController;
    pkKeys = KeysOf(Key::CONTENT_POSITION, Key::KEY_LINEAR, uiCount);
    pkOldPath->ReplacePathKeys(pkKeys, uiCount, Key::KEY_LINEAR);
    pkKeys = KeysOf(Key::CONTENT_FLOAT, Key::KEY_LINEAR, uiCount);
    pkOldPath->ReplacePctKeys(pkKeys, uiCount, Key::KEY_LINEAR);
    pkOldPath->SetTarget(pkArm);
    NiLookAtController* pkOldLook = new NiLookAtController;
    pkOldLook->SetLookAt(pkMover);
    pkOldLook->SetTarget(pkBip);

    // There are 4 vertices but one triangle over the first three. The count matters beyond the
    // mesh: each morph target below must have exactly as many.
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(4);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t us = 0; us < 4; ++us)
        pkVertex[us] = NiPoint3(float(us), 0, 0);
    for (uint16_t us = 0; us < 3; ++us)
        pusTriangles[us] = us;
    NiTriShape* pkShape = new NiTriShape(new NiTriShapeData(4, pkVertex, nullptr, nullptr, nullptr, 0,
                                                            NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    spRoot->AttachChild(pkShape);
    NiMorphData::MorphTarget* pkTargets = new NiMorphData::MorphTarget[2];
    for (unsigned int ui = 0; ui < 2; ++ui) {
        // The size is 4 points, the same number given to SetMorphTargets. Target 0 repeats the
        // mesh's positions and target 1 lifts them by 1 in y, so the vertex with index 2 goes from
        // (2,0,0) to (2,1,0).
        pkTargets[ui].m_pkVerts = static_cast<NiPoint3*>(NiAllocBytes(sizeof(NiPoint3) * 4));
        for (unsigned int uk = 0; uk < 4; ++uk)
            pkTargets[ui].m_pkVerts[uk] = NiPoint3(float(uk), float(ui), 0);
        pkTargets[ui].m_pcName = NiSharedString(ui ? "smile" : "base");
    }
    NiGeomMorpherController* pkMorpher = new NiGeomMorpherController;
    // This fixes the number of targets, so it comes before the interpolator for target 1 is set.
    // Target 0, the base, gets none.
    pkMorpher->SetMorphTargets(pkTargets, 2, 4, false);
    pkMorpher->SetInterpolator(new NiFloatInterpolator(0.5f), 1);
    pkMorpher->SetTarget(pkShape);
    return spRoot;
}

// A character whose bone LOD levels come from tags: two LODs, one skinned shape at both.
NiNodePtr BuildBoneLODScene()
{
    NiNodePtr spRoot = new NiNode;
    NiNode* pkBip = new NiNode;
    pkBip->SetName(NiSharedString("Bip01"));
    // The LOD setup is carried by string tags in extra data: this one marks the root of the bones,
    // the ones below give each bone a number, and the shape's tag lists 0 and 1. Nothing else here
    // describes the levels, so a misspelt tag would change what BuildFromTags finds.
    pkBip->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#BoneRoot#")));
    spRoot->AttachChild(pkBip);
    NiNode* pkSpine = new NiNode;
    pkSpine->SetName(NiSharedString("Spine"));
    pkSpine->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#Bone#1")));
    pkBip->AttachChild(pkSpine);
    NiNode* pkHand = new NiNode;
    pkHand->SetName(NiSharedString("Hand"));
    pkHand->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#Bone#0")));
    pkSpine->AttachChild(pkHand);
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(3);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t us = 0; us < 3; ++us) {
        pkVertex[us] = NiPoint3(float(us), 1, 0);
        pusTriangles[us] = us;
    }
    NiTriShape* pkShape = new NiTriShape(new NiTriShapeData(3, pkVertex, nullptr, nullptr, nullptr, 0,
                                                            NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    pkShape->SetName(NiSharedString("Body"));
    pkShape->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#Skin#0#1#")));
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
    for (unsigned int ui = 0; ui < 2; ++ui) {
        NiSkinData::BoneVertData* pkWeights = NiAllocGeometryArray<NiSkinData::BoneVertData>(2);
        // Bone 0 has vertex 0 alone, bone 1 has vertex 1 alone, and both share vertex 2 at 0.5
        // each, so the weights of every vertex add up to 1.
        pkWeights[0] = {static_cast<uint16_t>(ui), 1.0f};
        pkWeights[1] = {2, 0.5f};
        pkBones[ui].SetVertData(2, pkWeights);
    }
    // The order must match pkBones: entry 0 is the spine and entry 1 the hand, since weights and
    // nodes are paired by index.
    NiAVObject* apkBones[] = {pkSpine, pkHand};
    // pkVertex was already handed to the shape's data, which is still alive, so the pointer can be
    // read again here; it is not a second hand-over.
    pkShape->SetSkinInstance(
        new NiSkinInstance(new NiSkinData(2, pkBones, NiTransform(), pkVertex, 3), spRoot, apkBones));
    // The shape has to hang under the root before BuildFromTags runs, because that call is given
    // nothing but the root to search from.
    spRoot->AttachChild(pkShape);
    NiBoneLODController::BuildFromTags(spRoot);
    // The controller is looked for at the head of the bone root's controller list. Moving it to
    // level 1 makes the saved state differ from a freshly built one. If the cast gives null the
    // scene is still returned, without that step.
    if (NiBoneLODController* pkLOD = NiDynamicCast<NiBoneLODController>(pkBip->GetControllers()))
        pkLOD->ApplyLOD(1);
    return spRoot;
}

// Controllers in the older form for files before 10.1.0.104, else with interpolators.
NiRefHandle<talveri::test::SequenceWriter> BuildOldSequence(const char* pcName, bool bOldControllers)
{
    // SequenceWriter comes from the test helpers and stands in for a sequence when saving, so that
    // older layouts can be written. The handle is returned by value, which keeps it alive for the
    // caller.
    NiRefHandle<talveri::test::SequenceWriter> spSeq = new talveri::test::SequenceWriter(pcName, 2, 2);
    NiTextKey akKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(1.0f, "end")};
    spSeq->SetTextKeys(new NiTextKeyExtraData(akKeys, 2));
    for (const char* pcObject : {"Arm", "Bip01"}) {
        NiTransformController* pkController = nullptr;
        // The flag must suit the version the result is saved with. main pairs true with the two
        // older versions and false with the current one.
        if (bOldControllers) {
            pkController = new talveri::test::OldTransformWriter(1.0f);
        } else {
            pkController = new NiTransformController;
            pkController->SetInterpolator(
                new NiTransformInterpolator(NiQuatTransform(NiPoint3(0, 1, 0), NiQuaternion(1, 0, 0, 0), 1)));
        }
        spSeq->AddEntry(pcObject, pkController);
    }
    return spSeq;
}

// A stream helper of 4.0.0.2 files: text keys, object names and the controllers in order.
NiObjectPtr BuildStreamHelper()
{
    NiSequenceStreamHelperPtr spHelper = new NiSequenceStreamHelper;
    spHelper->SetName(NiSharedString("idle"));
    NiTextKey akKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(1.0f, "end")};
    spHelper->AddExtraData(new NiTextKeyExtraData(akKeys, 2));
    for (const char* pcName : {"Bip01", "Arm"}) {
        // The node name is stored twice, as the string's value and as the name of the extra data
        // itself.
        NiStringExtraData* pkName = new NiStringExtraData(NiSharedString(pcName));
        pkName->SetName(NiSharedString(pcName));
        // Name and controller are added in the same pass of the loop, so the two lists keep the
        // same length and order; that order is all that tells which controller belongs to which
        // node.
        spHelper->AddExtraData(pkName);
        (new talveri::test::OldTransformWriter(1.0f))->SetTarget(spHelper);
    }
    return NiObjectPtr(spHelper.Get());
}

NiNodePtr BuildKeyframeManagerScene(bool bOldControllers)
{
    NiNodePtr spRoot = new NiNode;
    NiRefHandle<talveri::test::ManagerWriter> spManager = new talveri::test::ManagerWriter;
    spManager->m_kEntries.push_back({BuildOldSequence("walk", bOldControllers), "", "", 0});
    spManager->m_kEntries.push_back({BuildOldSequence("run", bOldControllers), "", "", 0});
    // The third entry has no sequence, just a name and a file name, so the reader also meets an
    // entry whose sequence is not in the stream.
    spManager->m_kEntries.push_back({nullptr, "jump", "missing.kf", 0});
    spManager->SetTarget(spRoot);
    return spRoot;
}

// Saves the given objects at one file version, proves that the bytes load again, and writes them
// to the folder. It takes raw pointers and keeps none, so the caller has to hold the objects until
// it returns. False means the seed could not be saved, read back or written in full.
bool WriteSeed(const std::string& kFolder, const char* pcName, std::initializer_list<NiObject*> kTops,
               unsigned int uiVersion)
{
    NiObjectStream kOut;
    for (NiObject* pkTop : kTops)
        kOut.InsertObject(pkTop);
    // The version decides the layout that is written, so it is set before the save.
    kOut.SetSaveVersion(uiVersion);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return false;
    // Bytes the reader refuses never reach the folder: as a seed they would stop at the first line
    // of the fuzz run and cover nothing beyond the load.
    NiObjectStream kCheck;
    if (!kCheck.LoadFromMemory(pcBuffer, uiSize)) {
        NiFreeBytes(pcBuffer);
        return false;
    }
    std::string kPath = kFolder + "/" + pcName;
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    // A file that could not be opened skips the write through the short circuit, and a short write
    // counts as failure too. Both reach the clean-up below, so the buffer is freed either way.
    bool bWritten = pkFile && std::fwrite(pcBuffer, 1, uiSize, pkFile) == uiSize;
    if (pkFile)
        std::fclose(pkFile);
    NiFreeBytes(pcBuffer);
    return bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    // The argument test stands first, so a wrong call ends before the engine is started.
    if (argc != 2 || !RegisterFuzzLoaders())
        return 1;
    NiInterpolatorPtr spColorBlend, spQuatBlend;
    NiNodePtr spRoot = BuildScene(spColorBlend, spQuatBlend);
    // The scenes built in the argument lists are temporaries, which live until the whole return
    // expression ends, so the raw pointers in each list stay valid during the call. The chain
    // stops at the first seed that fails: the ones after it are not built, and the exit code is 1.
    return WriteSeed(argv[1], "animation-sequences", {BuildSequenceScene()}, NiObjectStream::CURRENT_VERSION) &&
                   WriteSeed(argv[1], "animation-current", {spRoot, spColorBlend, spQuatBlend},
                             NiObjectStream::CURRENT_VERSION) &&
                   WriteSeed(argv[1], "animation-bone-lod", {BuildBoneLODScene()}, NiObjectStream::CURRENT_VERSION) &&
                   WriteSeed(argv[1], "older-stream-helper", {BuildStreamHelper()}, talveri::test::V4_0_0_2) &&
                   WriteSeed(argv[1], "older-sequence", {BuildOldSequence("walk", true)}, talveri::test::V4_1_0_3) &&
                   WriteSeed(argv[1], "keyframe-manager", {BuildKeyframeManagerScene(false)},
                             NiObjectStream::CURRENT_VERSION) &&
                   WriteSeed(argv[1], "keyframe-manager-inline", {BuildKeyframeManagerScene(true)},
                             talveri::test::V4_1_0_2)
               ? 0
               : 1;
}
#endif
