// One animation frame of 200 characters of 60 bones, each playing two sequences blended half
// and half: the controller managers, then the multi-target transform controllers writing every
// bone's local transform. The reference does the same work in a plain loop over flat arrays:
// per bone two key-interpolated rotations (the engine's fast Slerp) and translations, their
// weighted blend and normalisation, and one quaternion-to-matrix build. Both write the same bone
// transforms, checked before timing.

#include "bench/bench_pairs.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kCharacters = 200;
constexpr int kBones = 60;
constexpr int kSequences = 2;
constexpr int kKeys = 5;
// Keys lie at times 0, 1, 2, 3 and 4, so the last key falls exactly on the loop length.
constexpr float kLength = float(kKeys - 1);

// Key data of one bone in one sequence, shared by every character.
struct BoneKeys
{
    float times[kKeys];
    NiQuaternion rotations[kKeys];
    NiPoint3 positions[kKeys];
};

// The keys lie sequence by sequence, bone by bone: bone 3 of sequence 1 is entry 1 * 60 + 3 = 63.
// TheWorld and ReferenceFrame index with the same formula.
std::vector<BoneKeys> MakeKeys()
{
    std::vector<BoneKeys> keys(kSequences * kBones);
    for (int s = 0; s < kSequences; ++s) {
        for (int b = 0; b < kBones; ++b) {
            BoneKeys& bone = keys[s * kBones + b];
            for (int k = 0; k < kKeys; ++k) {
                bone.times[k] = float(k);
                // Neighbouring keys of a bone differ by 0.3 radians in angle. The sequence adds
                // 1.1 and each bone 0.05, so the two sequences really have something to blend.
                float angle = 0.3f * float(k + 1) + 0.05f * float(b) + 1.1f * float(s);
                // The z part is at least 0.5, so the length divided by below can't be zero.
                NiPoint3 axis(std::sin(0.7f * b + s), std::cos(0.3f * b), 0.5f + 0.1f * k);
                float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
                // A rotation by an angle about a unit axis is the quaternion (cos(angle / 2),
                // sin(angle / 2) * axis), which has length 1 as Slerp expects.
                float half = 0.5f * angle;
                bone.rotations[k] = NiQuaternion(std::cos(half), std::sin(half) * axis.x / length,
                                                 std::sin(half) * axis.y / length, std::sin(half) * axis.z / length);
                bone.positions[k] = NiPoint3(0.1f * k + b, 0.2f * s - 0.05f * k, 0.01f * b * k);
            }
        }
    }
    return keys;
}

// Used for both the nodes and the sequence bindings, which must agree on the name for a binding to
// find its bone. Bone 7 is "Bone07".
std::string BoneName(int b)
{
    char name[16];
    std::snprintf(name, sizeof(name), "Bone%02d", b);
    return name;
}

// Turns the flat keys of one bone into the engine's key arrays, with the same times and values, so
// that both sides interpolate the same data.
NiTransformDataPtr MakeData(const BoneKeys& bone)
{
    NiTransformDataPtr data = new NiTransformData;
    NiAnimationKey* rot =
        NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR)(kKeys);
    uint8_t rotSize = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR);
    NiAnimationKey* pos =
        NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR)(kKeys);
    uint8_t posSize = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR);
    for (int k = 0; k < kKeys; ++k) {
        // The array is held by a pointer to the base key type, so plain indexing would step by the
        // wrong size; KeyAt steps by the size of the real key type.
        NiRotKey* r = static_cast<NiRotKey*>(NiAnimationKey::KeyAt(rot, k, rotSize));
        r->m_fTime = bone.times[k];
        r->m_kQuat = bone.rotations[k];
        NiPosKey* p = static_cast<NiPosKey*>(NiAnimationKey::KeyAt(pos, k, posSize));
        p->m_fTime = bone.times[k];
        p->m_kPos = bone.positions[k];
    }
    // The arrays are handed over to the data object and are not deleted here.
    data->ReplaceRotKeys(rot, kKeys, NiAnimationKey::KEY_LINEAR);
    data->ReplacePosKeys(pos, kKeys, NiAnimationKey::KEY_LINEAR);
    return data;
}

// The bones and multi are plain pointers to objects reached through root, so they must not be used
// after root is released.
struct Character
{
    NiNodePtr root;
    std::vector<NiNode*> bones;
    NiControllerManagerPtr manager;
    NiTimeController* multi = nullptr;
};

// The reference's state: a cached key index per character, sequence and bone, and the output.
struct Flat
{
    std::vector<BoneKeys> keys;
    std::vector<int> rotIndex;
    std::vector<int> posIndex;
    std::vector<NiTransform> out;
};

// Both benchmarks advance the same time, so the second to run goes on from where the first
// stopped.
struct World
{
    std::vector<Character> characters;
    Flat flat;
    float time = 0.0f;
};

World& TheWorld()
{
    // Built at the first call, and returned as it is while it has characters. The engine must be
    // started before that first call.
    static World world;
    if (!world.characters.empty())
        return world;
    world.flat.keys = MakeKeys();
    // One data object for each bone and sequence, 120 in all, serves all 200 characters; each
    // binding gets an interpolator of its own.
    std::vector<NiTransformDataPtr> data;
    for (const BoneKeys& bone : world.flat.keys)
        data.push_back(MakeData(bone));
    NiSharedString type("NiTransformController"), none;
    world.characters.resize(kCharacters);
    for (Character& character : world.characters) {
        character.root = new NiNode;
        character.root->SetName(NiSharedString("Char"));
        for (int b = 0; b < kBones; ++b) {
            NiNode* bone = new NiNode;
            bone->SetName(NiSharedString(BoneName(b).c_str()));
            character.root->AttachChild(bone);
            character.bones.push_back(bone);
        }
        character.manager = new NiControllerManager(character.root, false);
        for (int s = 0; s < kSequences; ++s) {
            NiControllerSequencePtr sequence = new NiControllerSequence(NiSharedString(s ? "B" : "A"), kBones, 4);
            sequence->SetBeginKeyTime(0.0f);
            sequence->SetEndKeyTime(kLength);
            sequence->SetCycleType(NiTimeController::LOOP);
            for (int b = 0; b < kBones; ++b)
                sequence->AddBinding(new NiTransformInterpolator(data[s * kBones + b]),
                                     NiSharedString(BoneName(b).c_str()), none, type, none, none);
            character.manager->AddSequence(sequence, NiSharedString(), true);
            // Both sequences are activated with the same priority and weight, so they count
            // equally. The two factors of 0.5 in ReferenceFrame depend on this.
            character.manager->ActivateSequence(sequence, 0, true, 1.0f, 0.0f, nullptr);
        }
        // Nothing here creates this controller directly, so it is looked up on the root once the
        // manager and its sequences exist.
        character.multi = character.root->GetControllerOfType(&NiMultiTargetTransformController::ms_kClassInfo);
        // One scene update starts the sequences at time 0. In a full character the accumulation
        // root's own transform controller marks the bones below it for selective update; these
        // bones hang straight off the root, so they are marked here.
        character.root->Update(0.0f);
        for (NiNode* bone : character.bones)
            bone->SetFlags(static_cast<uint16_t>(bone->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK));
    }
    // One cached index for each character, sequence and bone: 200 * 2 * 60 = 24000. The output has
    // one transform per character and bone, 12000.
    world.flat.rotIndex.assign(kCharacters * kSequences * kBones, 0);
    world.flat.posIndex.assign(kCharacters * kSequences * kBones, 0);
    world.flat.out.resize(kCharacters * kBones);
    return world;
}

float NextTime(World& world)
{
    // A loop of length 4 takes about 292 steps, so the frames spread over all the key intervals.
    // Past 1000 the time returns to 0, which FindKey handles like a loop's wrap.
    world.time += 0.0137f;
    if (world.time > 1000.0f)
        world.time = 0.0f;
    return world.time;
}

// A character's manager must have reached this time before its multi-target controller writes the
// bones, so the managers go first.
void ProjectFrame(World& world, float time)
{
    for (Character& character : world.characters)
        character.manager->Update(time);
    for (Character& character : world.characters)
        character.multi->Update(time);
}

// The key pair around t, from the cached index onwards (wrapping back at a loop).
inline int FindKey(const float* times, int& cached, float t)
{
    int i = cached;
    // A time before the cached key means that the loop has wrapped, so the search starts again
    // from the first key.
    if (t < times[i])
        i = 0;
    // The bound stops i at 3, so the pair i and i + 1 is always inside the five keys. With i = 1
    // and t = 3.4 the index moves to 2, then to 3, and stops.
    while (i + 2 < kKeys && t >= times[i + 1])
        ++i;
    cached = i;
    return i;
}

void ReferenceFrame(World& world, float time)
{
    Flat& flat = world.flat;
    // Brings the time into one loop, from 0 to just below 4: 9.3 becomes 1.3, which lies between
    // keys 1 and 2 with a fraction of 0.3.
    float t = std::fmod(time, kLength);
    for (int c = 0; c < kCharacters; ++c) {
        for (int b = 0; b < kBones; ++b) {
            NiQuaternion q[kSequences];
            NiPoint3 p[kSequences];
            for (int s = 0; s < kSequences; ++s) {
                const BoneKeys& keys = flat.keys[s * kBones + b];
                // Each character has its own slots: character 1, sequence 1, bone 3 uses (1 * 2 +
                // 1) * 60 + 3 = 183.
                int slot = (c * kSequences + s) * kBones + b;
                int r = FindKey(keys.times, flat.rotIndex[slot], t);
                float u = (t - keys.times[r]) / (keys.times[r + 1] - keys.times[r]);
                q[s] = NiQuaternion::Slerp(u, keys.rotations[r], keys.rotations[r + 1]);
                // Positions are searched for separately although their times equal those of the
                // rotations, as the engine data also holds two key arrays.
                int k = FindKey(keys.times, flat.posIndex[slot], t);
                float v = (t - keys.times[k]) / (keys.times[k + 1] - keys.times[k]);
                p[s] = keys.positions[k] + (keys.positions[k + 1] - keys.positions[k]) * v;
            }
            // q and -q are the same rotation. With a negative dot product the halves would partly
            // cancel, so the second is negated and the blend takes the shorter way.
            NiQuaternion second = NiQuaternion::Dot(q[0], q[1]) < 0.0f ? -q[1] : q[1];
            NiQuaternion blend = q[0] * 0.5f + second * 0.5f;
            // The mean of two different unit quaternions is shorter than 1: a dot product of 0.5
            // gives a length of about 0.87. The matrix build needs a unit quaternion.
            blend.Normalize();
            NiTransform& out = flat.out[c * kBones + b];
            blend.ToRotation(out.m_Rotate);
            out.m_Translate = p[0] * 0.5f + p[1] * 0.5f;
            out.m_fScale = 1.0f;
        }
    }
}

// Runs both sides at one time inside the interval from key 2 to key 3 and compares translations
// and rotation entries with a tolerance of 0.001. The first difference is printed and ends the
// check.
bool SameTransforms(World& world)
{
    float time = 2.3f;
    ProjectFrame(world, time);
    ReferenceFrame(world, time);
    for (int c = 0; c < kCharacters; ++c) {
        for (int b = 0; b < kBones; ++b) {
            const NiNode* bone = world.characters[c].bones[b];
            const NiTransform& want = world.flat.out[c * kBones + b];
            NiPoint3 d = bone->GetTranslate() - want.m_Translate;
            if (std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) > 1e-3f) {
                std::fprintf(stderr, "character %d bone %d: translation (%g %g %g), expected (%g %g %g)\n", c, b,
                             bone->GetTranslate().x, bone->GetTranslate().y, bone->GetTranslate().z, want.m_Translate.x,
                             want.m_Translate.y, want.m_Translate.z);
                return false;
            }
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    if (std::fabs(bone->GetRotate().GetEntry(i, j) - want.m_Rotate.GetEntry(i, j)) > 1e-3f) {
                        std::fprintf(stderr, "character %d bone %d: rotation entry %d %d is %g, expected %g\n", c, b, i,
                                     j, bone->GetRotate().GetEntry(i, j), want.m_Rotate.GetEntry(i, j));
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

void BM_Animation_Project(benchmark::State& state)
{
    // The world is fetched before the timed loop, so building it is not measured.
    World& world = TheWorld();
    for (auto _ : state)
        ProjectFrame(world, NextTime(world));
    benchmark::DoNotOptimize(world.characters[0].bones[0]->GetTranslate());
}

void BM_Animation_PlainLoop(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state)
        ReferenceFrame(world, NextTime(world));
    benchmark::DoNotOptimize(world.flat.out[0]);
}

// The function names are also the keys that main gives to ratios.Add; after a rename there, the
// pair would find no times.
BENCHMARK(BM_Animation_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animation_PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    NiEngineStartup();
    // The check comes before the timing, since a ratio between codes with different results would
    // mean nothing.
    if (!SameTransforms(TheWorld())) {
        std::fprintf(stderr, "animation: the project and the plain loop wrote different bone transforms\n");
        return 1;
    }
    bench::Ratios ratios;
    // The aim of 0.5 lets the project take up to twice the time of the plain loop.
    ratios.Add("Animation frame, 200 characters x 60 bones / plain loop on the engine's own quaternions (project code)",
               "BM_Animation_Project", {"BM_Animation_PlainLoop"}, 0.5);
    int result = bench::Run(argc, argv, ratios);
    // The world is static and would otherwise release its engine objects after main, when the
    // engine is already shut down.
    TheWorld().characters.clear();
    NiEngineShutdown();
    return result;
}
