/*
 * Moves the work of look-at, roll and path controllers on a loaded object tree into interpolators
 * held by transform controllers. PostLoad checks the file version and hands the top object to
 * ConvertTree, which walks its controller list, picks a conversion by class and then descends into
 * the children. List order matters, because ConvertRoll adds its keys to a look-at interpolator
 * that ConvertLookAt must already have put in place. The three conversions end by removing the old
 * controller, and do nothing if it has no target.
 */
#include "engine/animation/NiOldControllerConversion.h"

#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiRollController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"

namespace {

// One byte per version part: 0x0A, 0x01, 0x00 and 0x68 read as 10.1.0.104. A file of exactly this
// version is left unconverted.
constexpr unsigned int CONVERSION_BEFORE = 0x0A010068;
// Limits CopyTimeSettings to these bits, so the receiving controller's other flags keep their
// values.
constexpr uint16_t CONVERSION_TIME_BITS = NiTimeController::ANIMTYPE_MASK | NiTimeController::CYCLETYPE_MASK |
                                          NiTimeController::DIRECTION_MASK | NiTimeController::ACTIVE_MASK;

NiTransformController* ConversionFirstTransform(NiObjectNET* pkTarget)
{
    for (NiTimeController* pkWalk = pkTarget->GetControllers(); pkWalk; pkWalk = pkWalk->GetNext()) {
        if (NiTransformController* pkTransform = NiDynamicCast<NiTransformController>(pkWalk))
            return pkTransform;
    }
    return nullptr;
}

} // namespace

void NiOldControllerConversion::PostLoad(NiObjectStream& kStream, NiObject* pkTopObject)
{
    if (kStream.GetFileVersion() >= CONVERSION_BEFORE)
        return;
    if (NiObjectNET* pkObject = NiDynamicCast<NiObjectNET>(pkTopObject))
        ConvertTree(pkObject);
}

void NiOldControllerConversion::ConvertTree(NiObjectNET* pkObject)
{
    NiAVObject* pkAV = NiDynamicCast<NiAVObject>(pkObject);
    if (!pkAV)
        return;
    NiTimeControllerPtr spWalk = pkAV->GetControllers();
    while (spWalk) {
        // Taken before the conversion, which unlinks spWalk from the list. Both are counted
        // handles, so neither object goes away while the list changes.
        NiTimeControllerPtr spNext = spWalk->GetNext();
        if (NiRollController* pkRoll = NiDynamicCast<NiRollController>(spWalk.Get()))
            ConvertRoll(pkRoll);
        else if (NiLookAtController* pkLookAt = NiDynamicCast<NiLookAtController>(spWalk.Get()))
            ConvertLookAt(pkLookAt);
        else if (NiPathController* pkPath = NiDynamicCast<NiPathController>(spWalk.Get()))
            ConvertPath(pkPath);
        spWalk = spNext;
    }
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkAV)) {
        for (unsigned int ui = 0; ui < pkNode->GetArrayCount(); ++ui) {
            if (NiAVObject* pkChild = pkNode->GetAt(ui))
                ConvertTree(pkChild);
        }
    }
}

void NiOldControllerConversion::CopyTimeSettings(const NiTimeController* pkFrom, NiTimeController* pkTo)
{
    pkTo->SetBits(static_cast<uint16_t>(pkFrom->GetBits(CONVERSION_TIME_BITS, 0)), CONVERSION_TIME_BITS, 0);
    pkTo->SetFrequency(pkFrom->GetFrequency());
    pkTo->SetLoKeyTime(pkFrom->GetLoKeyTime());
    pkTo->SetHiKeyTime(pkFrom->GetHiKeyTime());
}

void NiOldControllerConversion::ConvertLookAt(NiLookAtController* pkOld)
{
    NiObjectNET* pkTarget = pkOld->GetTarget();
    if (!pkTarget)
        return;
    // Keeps the old controller alive until return, since RemoveController may drop the last other
    // reference to it.
    NiTimeControllerPtr spHoldOld = pkOld;
    NiTransformControllerPtr spController = ConversionFirstTransform(pkTarget);
    bool bCreated = false;
    // A transform controller is reused if its slot 0 holds a NiTransformInterpolator, whose keys
    // can be taken over below, and it then keeps its own timing. Otherwise a new one is made with
    // the look-at's timing.
    if (!spController || !NiDynamicCast<NiTransformInterpolator>(spController->InterpolatorAt(0))) {
        spController = new NiTransformController;
        CopyTimeSettings(pkOld, spController);
        bCreated = true;
    }
    NiLookAtInterpolatorPtr spLook = new NiLookAtInterpolator;
    spLook->SetLookAt(pkOld->GetLookAt());
    spLook->SetFlip((pkOld->GetLookAtFlags() & NiLookAtInterpolator::FLIP_MASK) != 0);
    spLook->SetAxis(static_cast<NiLookAtInterpolator::Axis>((pkOld->GetLookAtFlags() & NiLookAtInterpolator::AXIS_MASK) >>
                                                            NiLookAtInterpolator::AXIS_SHIFT));
    NiTransformInterpolator* pkOldInterp = NiDynamicCast<NiTransformInterpolator>(spController->InterpolatorAt(0));
    if (NiTransformData* pkData = pkOldInterp ? pkOldInterp->GetData() : nullptr) {
        NiKeyChannel& kPos = pkData->GetPosChannel();
        if (kPos.GetNumKeys() > 0) {
            NiPosDataPtr spPos = new NiPosData;
            // The key array changes owner instead of being copied. The channel is detached after
            // ReplaceKeys has been given its pointer, count and type; without that step both
            // objects would hold the same array.
            spPos->ReplaceKeys(kPos.GetKeys(), kPos.GetNumKeys(), kPos.GetType());
            kPos.SetNoDelete(nullptr, 0, NiAnimationKey::KEY_NONE);
            spLook->SetTranslateInterpolator(new NiPoint3Interpolator(spPos));
        }
        NiKeyChannel& kScale = pkData->GetScaleChannel();
        if (kScale.GetNumKeys() > 0) {
            NiFloatDataPtr spScale = new NiFloatData;
            spScale->ReplaceKeys(kScale.GetKeys(), kScale.GetNumKeys(), kScale.GetType());
            kScale.SetNoDelete(nullptr, 0, NiAnimationKey::KEY_NONE);
            spLook->SetScaleInterpolator(new NiFloatInterpolator(spScale));
        }
    }
    // This replaces the old interpolator and may free the data behind kPos and kScale, so the keys
    // must have been moved by now.
    spController->PutInterpolator(spLook, 0);
    spLook->CollapseToPose();
    if (bCreated)
        spController->SetTarget(pkTarget);
    pkTarget->RemoveController(pkOld);
}

// Gives the roll data to the first look-at interpolator found in slot 0 of a transform controller
// on the same target. If there is none, the roll controller is removed and nothing takes its
// place.
void NiOldControllerConversion::ConvertRoll(NiRollController* pkOld)
{
    NiObjectNET* pkTarget = pkOld->GetTarget();
    if (!pkTarget)
        return;
    NiTimeControllerPtr spHoldOld = pkOld;
    for (NiTimeController* pkWalk = pkTarget->GetControllers(); pkWalk; pkWalk = pkWalk->GetNext()) {
        NiTransformController* pkTransform = NiDynamicCast<NiTransformController>(pkWalk);
        NiLookAtInterpolator* pkLook =
            pkTransform ? NiDynamicCast<NiLookAtInterpolator>(pkTransform->InterpolatorAt(0)) : nullptr;
        if (!pkLook)
            continue;
        pkLook->SetRollInterpolator(new NiFloatInterpolator(pkOld->GetData()));
        // The roll's timing replaces that of the transform controller, key range included, so the
        // recomputation of the range has to come after this call.
        CopyTimeSettings(pkOld, pkTransform);
        float fBegin = 0.0f, fEnd = 0.0f;
        pkLook->GetKeyTimeRange(fBegin, fEnd);
        pkLook->ExtendKeysToRange(fBegin, fEnd);
        pkTransform->RecomputeKeyTimeRange();
        pkLook->CollapseToPose();
        break;
    }
    pkTarget->RemoveController(pkOld);
}

void NiOldControllerConversion::ConvertPath(NiPathController* pkOld)
{
    NiObjectNET* pkTarget = pkOld->GetTarget();
    if (!pkTarget)
        return;
    NiTimeControllerPtr spHoldOld = pkOld;
    NiTransformControllerPtr spFirst = ConversionFirstTransform(pkTarget);
    const NiPathCurve& kOldPath = pkOld->GetPath();
    NiPathInterpolatorPtr spPath = new NiPathInterpolator(kOldPath.m_spPathData, kOldPath.m_spPctData);
    NiPathCurve& kPath = spPath->GetPath();
    const uint16_t usCopied = NiPathCurve::OPEN_MASK | NiPathCurve::CURVE_NORMAL_MASK | NiPathCurve::BANK_MASK |
                              NiPathCurve::FOLLOW_MASK | NiPathCurve::FLIP_MASK;
    // Takes the masked bits from the old path and keeps the new path's other bits. With a mask of
    // 0x0F, for example, new flags 0xA3 and old flags 0x5C would give 0xAC.
    kPath.m_usFlags = static_cast<uint16_t>((kPath.m_usFlags & ~usCopied) | (kOldPath.m_usFlags & usCopied));
    kPath.m_iBankDir = kOldPath.m_iBankDir;
    kPath.m_fMaxBankAngle = kOldPath.m_fMaxBankAngle;
    kPath.m_fSmoothing = kOldPath.m_fSmoothing;
    kPath.m_sFollowAxis = kOldPath.m_sFollowAxis;
    // Constant velocity is not among the copied bits; it is passed on through SetConstVelocity,
    // with the rebuild flag raised first.
    if (kOldPath.GetFlag(NiPathCurve::CONSTANT_VELOCITY_MASK)) {
        kPath.SetFlag(NiPathCurve::REBUILD_MASK, true);
        spPath->SetConstVelocity(true);
    }
    // Only an empty slot 0 in the first transform controller is filled. If it is occupied, or
    // there is no such controller, a new one is made so that no existing interpolator is
    // displaced.
    if (!spFirst || spFirst->InterpolatorAt(0)) {
        NiTransformControllerPtr spNew = new NiTransformController;
        spNew->PutInterpolator(spPath, 0);
        spNew->SetTarget(pkTarget);
        CopyTimeSettings(pkOld, spNew);
        // Into the old controller's place: directly after it.
        pkTarget->RemoveController(spNew);
        // The old successor must be read before pkOld is relinked, or the rest of the list would
        // be lost. A list A, old, B becomes A, old, new, B, and then A, new, B after the final
        // removal.
        spNew->SetNext(pkOld->GetNext());
        pkOld->SetNext(spNew);
    } else {
        spFirst->PutInterpolator(spPath, 0);
        CopyTimeSettings(pkOld, spFirst);
    }
    spPath->CollapseToPose();
    pkTarget->RemoveController(pkOld);
}
