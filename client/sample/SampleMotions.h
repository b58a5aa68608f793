#pragma once
// The sample folder's motions: the bones of a model, each motion's sequence file (".kf", bones turning about an axis
// of their own) and a model's motion file (".kfm") that names the sequences by the motion ids the client plays.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class NiNode;

namespace sample_motions {

// A bone under the model's "Bip01", at rest.
struct Bone
{
    const char* pcName;
    float fX, fY, fZ;
};

// A bone of a motion (its index in the model's bones) turning about an axis of its own (0 x, 1 y, 2 z, the bone's
// upright) by fDegrees * sin of the motion's phase (plus fPhase turns).
struct Swing
{
    uint8_t ucBone;
    int iAxis;
    float fDegrees;
    float fPhase;
};

struct Motion
{
    const char* pcFile;
    float fSeconds;
    std::vector<int> kIds; // the motion ids the client plays it by
    std::vector<Swing> kSwings;
    // A layer motion, played over the base motion on a layer of its own: it binds only the bones it turns, so the
    // base motion keeps the others, and no other motion cross-fades into it.
    bool bLayer = false;
    // A motion played once: each bone turns from rest to its fDegrees over the motion, slowing as it comes, and
    // stays there.
    bool bOnce = false;
};

// A motion's sequence file over the model's bones; empty when it cannot be written.
std::string SequenceBytes(const Motion& kMotion, const Bone* pkBones, size_t stBones);
// A model's motion file for the model pcName (its ".nif" beside it) and the motions (their files beside it);
// empty when it cannot be written.
std::string MotionSetBytes(const char* pcName, const Motion* pkMotions, size_t stMotions);
// The model's bones under its "Bip01" at rest, made and turned by one controller on the root that holds them all,
// as an exported figure has it; the bones in the order given.
std::vector<NiNode*> AttachBones(NiNode* pkRoot, NiNode* pkBip, const Bone* pkBones, size_t stBones);

} // namespace sample_motions
