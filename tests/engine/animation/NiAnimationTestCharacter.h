/*
 * Builds test fixtures in memory and can write them to disk. MakeCharacter makes the node tree and
 * MakeSequence makes the animation for it, and the two are linked only by node names, so "Bip01"
 * and the BoneName strings must stay the same in both. SaveObjects then streams any such objects
 * to one file.
 */
#pragma once
// A character of a root, an accumulation root and a chain of bones, and sequences over it (one
// pose per bone, root motion along x), shared by the sequence-playing tests.

#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace talveri::test {

constexpr unsigned int BONES = 30;

inline std::string BoneName(unsigned int ui)
{
    // Sixteen bytes hold "Bone", the ten digits of the largest 32-bit value and the terminator.
    char acName[16];
    std::snprintf(acName, sizeof(acName), "Bone%02u", ui);
    return acName;
}

// Char -> Bip01 -> Bone00 -> Bone01 -> ...
inline NiNodePtr MakeCharacter()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName(NiSharedString("Char"));
    NiNode* pkParent = new NiNode;
    pkParent->SetName(NiSharedString("Bip01"));
    spRoot->AttachChild(pkParent);
    for (unsigned int ui = 0; ui < BONES; ++ui) {
        NiNode* pkBone = new NiNode;
        pkBone->SetName(NiSharedString(BoneName(ui).c_str()));
        pkParent->AttachChild(pkBone);
        // Stepping down makes each bone the child of the one before, so Bone29 sits thirty levels
        // below Bip01 rather than beside its siblings.
        pkParent = pkBone;
    }
    return spRoot;
}

// The root moves along x by fStride over [0, 1]; every bone holds one pose.
inline NiControllerSequencePtr MakeSequence(const char* pcName, const NiPoint3& kBonePose, float fStride,
                                            std::vector<NiTextKey> kKeys = {})
{
    // One slot per bone plus one for the root motion: 30 + 1 = 31.
    NiControllerSequencePtr spSeq = new NiControllerSequence(NiSharedString(pcName), BONES + 1, 4);
    spSeq->SetBeginKeyTime(0);
    spSeq->SetEndKeyTime(1);
    spSeq->SetAccumRootName(NiSharedString("Bip01"));
    NiSharedString kType("NiTransformController"), kNone;
    for (unsigned int ui = 0; ui < BONES; ++ui)
        spSeq->AddBinding(new NiTransformInterpolator(NiQuatTransform(kBonePose, NiQuaternion(1, 0, 0, 0), 1)),
                          NiSharedString(BoneName(ui).c_str()), kNone, kType, kNone, kNone);

    NiTransformDataPtr spData = new NiTransformData;
    NiAnimationKey* pkKeys = NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_POSITION,
                                                            NiAnimationKey::KEY_LINEAR)(2);
    // Keys are reached through KeyAt with this size, since indexing the base-class pointer would
    // step by the size of NiAnimationKey, not NiPosKey.
    uint8_t ucSize = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        NiPosKey* pkKey = static_cast<NiPosKey*>(NiAnimationKey::KeyAt(pkKeys, ui, ucSize));
        pkKey->m_fTime = float(ui);
        // Key 0 is at x = 0 and key 1 at x = fStride, so a stride of 4 passes x = 2 at time 0.5.
        pkKey->m_kPos = NiPoint3(fStride * float(ui), 0, 0);
    }
    spData->ReplacePosKeys(pkKeys, 2, NiAnimationKey::KEY_LINEAR);
    NiTransformInterpolator* pkRootMotion = new NiTransformInterpolator(spData);
    int iSlot = spSeq->AddBinding(pkRootMotion, NiSharedString("Bip01"), kNone, kType, kNone, kNone);
    // The root's controller travels with the sequence and is attached when it binds.
    NiTransformController* pkOwn = new NiTransformController;
    pkOwn->SetInterpolator(pkRootMotion);
    // The controller must go in the slot AddBinding returned, as both use the same interpolator.
    spSeq->SetControllerAt(pkOwn, static_cast<unsigned int>(iSlot));
    if (!kKeys.empty())
        spSeq->SetTextKeys(new NiTextKeyExtraData(kKeys.data(), static_cast<unsigned int>(kKeys.size())));
    return spSeq;
}

inline bool SaveObjects(const std::string& kPath, std::initializer_list<NiObject*> kObjects)
{
    NiObjectStream kOut;
    for (NiObject* pkObject : kObjects)
        kOut.InsertObject(pkObject);
    return kOut.Save(kPath.c_str());
}

} // namespace talveri::test
