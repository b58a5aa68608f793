// The controller sequence: its time mapping, states, fades, blends and morphs as the blend
// entries of its bindings see them, its text-key lookups, and its records (current and the
// palette form), with the string palette.

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiStringPalette.h"
#include "tests/engine/animation/NiOldFormWriters.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef NiControllerSequence Seq;

// A sequence over [fBegin, fEnd] with one slot (of a constant value) mixed by the given blend.
NiControllerSequencePtr MakeSequence(const char* pcName, float fBegin, float fEnd, NiBlendInterpolator* pkBlend,
                                     std::vector<NiTextKey> kKeys = {}, float fValue = 1.0f)
{
    NiControllerSequencePtr spSeq = new Seq(NiSharedString(pcName), 1, 1);
    spSeq->SetBeginKeyTime(fBegin);
    spSeq->SetEndKeyTime(fEnd);
    spSeq->AddBinding(new NiFloatInterpolator(fValue), NiSharedString("node"), NiSharedString(), NiSharedString(),
                      NiSharedString(), NiSharedString());
    spSeq->SetBlendInterpolatorAt(pkBlend, 0);
    if (!kKeys.empty())
        spSeq->SetTextKeys(new NiTextKeyExtraData(kKeys.data(), static_cast<unsigned int>(kKeys.size())));
    return spSeq;
}

struct Entry
{
    float fWeight;
    float fEase;
    float fTime;
};

Entry EntryOf(const NiBlendInterpolator* pkBlend, const Seq* pkSeq)
{
    uint8_t uc = pkSeq->GetBindingAt(0).m_ucBlendIndex;
    return Entry{pkBlend->GetWeight(uc), pkBlend->GetEaseSpinner(uc), pkBlend->GetTime(uc)};
}

} // namespace

TEST(NiControllerSequenceTest, MapTimeLoopsAndClamps)
{
    struct Step
    {
        float fInput;
        float fExpected;
    };
    struct Case
    {
        const char* pcWhat;
        uint32_t eCycle;
        float fBegin, fEnd;
        std::vector<Step> kSteps;
    };
    const Case akCases[] = {
        // The end is not wrapped to the beginning; past it the time wraps.
        {"loop", NiTimeController::LOOP, 0, 2, {{2.0f, 2.0f}, {2.5f, 0.5f}, {5.25f, 1.25f}}},
        // Below the beginning the time wraps forwards.
        {"loop from 1", NiTimeController::LOOP, 1, 3, {{0.5f, 2.5f}, {3.0f, 3.0f}, {3.5f, 1.5f}}},
        // A span of 0 always gives the beginning.
        {"span 0", NiTimeController::LOOP, 4, 4, {{0.0f, 4.0f}, {9.0f, 4.0f}}},
        // Clamp stays at its end and below its beginning gives the beginning.
        {"clamp", NiTimeController::CLAMP, 0.5f, 2, {{0.25f, 0.5f}, {1.5f, 1.5f}, {7.0f, 2.0f}, {30.0f, 2.0f}}},
    };
    for (const Case& kCase : akCases) {
        NiControllerSequencePtr spSeq = new Seq;
        ASSERT_TRUE(spSeq->SetCycleType(kCase.eCycle));
        spSeq->SetBeginKeyTime(kCase.fBegin);
        spSeq->SetEndKeyTime(kCase.fEnd);
        for (const Step& kStep : kCase.kSteps)
            EXPECT_FLOAT_EQ(spSeq->MapTime(kStep.fInput, true), kStep.fExpected) << kCase.pcWhat << " " << kStep.fInput;
    }

    // A frequency change takes effect from the last stored time, without a jump.
    NiControllerSequencePtr spSeq = new Seq;
    spSeq->SetCycleType(NiTimeController::CLAMP);
    spSeq->SetBeginKeyTime(0);
    spSeq->SetEndKeyTime(100);
    EXPECT_FLOAT_EQ(spSeq->MapTime(4.0f, true), 4.0f);
    spSeq->SetFrequency(2.0f);
    EXPECT_FLOAT_EQ(spSeq->MapTime(5.0f, true), 6.0f);
    // Without store nothing moves on.
    EXPECT_FLOAT_EQ(spSeq->MapTime(6.0f, false), 8.0f);
    EXPECT_FLOAT_EQ(spSeq->MapTime(6.0f, false), 8.0f);
    EXPECT_FLOAT_EQ(spSeq->GetLastTime(), 5.0f);

    // The setters refuse what is not a sequence's.
    EXPECT_FALSE(spSeq->SetCycleType(NiTimeController::REVERSE));
    EXPECT_EQ(spSeq->GetCycleType(), uint32_t(NiTimeController::CLAMP));
    spSeq->SetWeight(-1.0f);
    EXPECT_EQ(spSeq->GetWeight(), 0.0f);
    EXPECT_FLOAT_EQ(spSeq->GetLengthInSeconds(), 50.0f);
}

TEST(NiControllerSequenceTest, FadesWriteWeightEaseAndTimeIntoTheBlend)
{
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    NiControllerSequencePtr spA = MakeSequence("a", 0, 10, spBlend);
    NiControllerSequencePtr spB = MakeSequence("b", 0, 10, spBlend);

    // States: active twice fails, a fade of 0 or less runs at once.
    EXPECT_FALSE(spA->Deactivate(0, false));
    ASSERT_TRUE(spA->Activate(3, true, 0.5f, 0.0f, nullptr, false));
    EXPECT_EQ(spA->GetState(), Seq::SEQ_RUNNING);
    EXPECT_FALSE(spA->Activate(3, true, 1.0f, 0.0f, nullptr, false));
    EXPECT_EQ(spA->GetWeight(), 0.5f);
    ASSERT_TRUE(spB->Activate(3, true, 2.0f, 1.0f, nullptr, false));
    EXPECT_EQ(spB->GetState(), Seq::SEQ_FADE_IN);
    EXPECT_EQ(spBlend->GetInterpCount(), 2);
    EXPECT_EQ(spBlend->GetPriority(spB->GetBindingAt(0).m_ucBlendIndex), 3);

    // The first update starts both clocks at 0 and B's fade over [10, 11].
    struct Check
    {
        float fTime;
        Entry kA, kB;
        Seq::SequenceState eB;
    };
    const Check akChecks[] = {
        {10.0f, {0.5f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, Seq::SEQ_FADE_IN},
        {10.25f, {0.5f, 1.0f, 0.25f}, {2.0f, 0.25f, 0.25f}, Seq::SEQ_FADE_IN},
        {11.0f, {0.5f, 1.0f, 1.0f}, {2.0f, 1.0f, 1.0f}, Seq::SEQ_RUNNING},
    };
    for (const Check& kCheck : akChecks) {
        spA->Update(kCheck.fTime, true);
        spB->Update(kCheck.fTime, true);
        Entry kA = EntryOf(spBlend, spA), kB = EntryOf(spBlend, spB);
        EXPECT_FLOAT_EQ(kA.fWeight, kCheck.kA.fWeight) << kCheck.fTime;
        EXPECT_FLOAT_EQ(kA.fEase, kCheck.kA.fEase) << kCheck.fTime;
        EXPECT_FLOAT_EQ(kA.fTime, kCheck.kA.fTime) << kCheck.fTime;
        EXPECT_FLOAT_EQ(kB.fWeight, kCheck.kB.fWeight) << kCheck.fTime;
        EXPECT_FLOAT_EQ(kB.fEase, kCheck.kB.fEase) << kCheck.fTime;
        EXPECT_FLOAT_EQ(kB.fTime, kCheck.kB.fTime) << kCheck.fTime;
        EXPECT_EQ(spB->GetState(), kCheck.eB) << kCheck.fTime;
    }

    // A fade-out over [12, 14]: the ease falls, then the sequence leaves the blend.
    ASSERT_TRUE(spA->Deactivate(2.0f, false));
    spA->Update(12.0f, true);
    spA->Update(13.5f, true);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spA).fEase, 0.25f);
    spA->Update(14.0f, true);
    EXPECT_EQ(spA->GetState(), Seq::SEQ_INACTIVE);
    EXPECT_EQ(spBlend->GetInterpCount(), 1);

    // Stopped at 14 and resumed at 17 without restart: the phase it would have had had it kept
    // playing (17 - 10); with restart it starts from its beginning.
    ASSERT_TRUE(spA->Activate(1, false, 1.0f, 0.0f, nullptr, false));
    spA->Update(17.0f, true);
    EXPECT_FLOAT_EQ(spA->GetLastSequenceTime(), 7.0f);
    ASSERT_TRUE(spA->Deactivate(0, false));
    ASSERT_TRUE(spA->Activate(1, true, 1.0f, 0.0f, nullptr, false));
    spA->Update(17.0f, true);
    EXPECT_FLOAT_EQ(spA->GetLastSequenceTime(), 0.0f);
}

TEST(NiControllerSequenceTest, BlendIntoHoldsBothPoses)
{
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    NiControllerSequencePtr spSource = MakeSequence("walk", 0, 4, spBlend);
    NiControllerSequencePtr spTarget = MakeSequence("run", 0, 4, spBlend, {NiTextKey(1.5f, "plant")});
    spTarget->SetFrequency(2.0f);
    ASSERT_TRUE(spSource->Activate(0, true, 1.0f, 0, nullptr, false));
    spSource->Update(0.0f, true);
    spSource->Update(1.25f, true);

    ASSERT_TRUE(spSource->BlendIntoAtKey(spTarget, 0.5f, "plant", 2, 1.0f, 1.0f, nullptr));
    EXPECT_EQ(spSource->GetState(), Seq::SEQ_BLEND_OUT);
    EXPECT_EQ(spTarget->GetState(), Seq::SEQ_BLEND_IN);
    // The source freezes at its last pose, the target shows its key's frame (in seconds).
    EXPECT_FLOAT_EQ(spSource->GetHoldTime(), 1.25f);
    EXPECT_FLOAT_EQ(spTarget->GetHoldTime(), 0.75f);

    // Over [2, 2.5] the weights cross: the source falls, the target rises.
    for (float fTime : {2.0f, 2.125f, 2.25f}) {
        spSource->Update(fTime, true);
        spTarget->Update(fTime, true);
        float fRise = (fTime - 2.0f) / 0.5f;
        EXPECT_FLOAT_EQ(EntryOf(spBlend, spSource).fWeight, 1.0f - fRise) << fTime;
        EXPECT_FLOAT_EQ(EntryOf(spBlend, spTarget).fWeight, fRise) << fTime;
        EXPECT_FLOAT_EQ(EntryOf(spBlend, spSource).fTime, 1.25f) << fTime;
        EXPECT_FLOAT_EQ(EntryOf(spBlend, spTarget).fTime, 1.5f) << fTime;
    }
    // At the end the target continues from the held frame.
    spSource->Update(2.5f, true);
    spTarget->Update(2.5f, true);
    EXPECT_EQ(spSource->GetState(), Seq::SEQ_INACTIVE);
    EXPECT_EQ(spTarget->GetState(), Seq::SEQ_RUNNING);
    spTarget->Update(3.0f, true);
    EXPECT_FLOAT_EQ(spTarget->GetLastSequenceTime(), 2.5f);

    // A blend of duration 0 still fades over 0.0001.
    ASSERT_TRUE(spTarget->BlendInto(spSource, 0.0f, 0.0f, 0, 1, 1, nullptr));
    spSource->Update(10.0f, true);
    EXPECT_FLOAT_EQ(spSource->GetEndTime(), 10.0001f);
}

TEST(NiControllerSequenceTest, BlendEntriesFollowTheirSequenceUntilASetterTakesThemOver)
{
    // Sequences of the constant values 1 and 3 on one blend: its value is the weighted mean.
    auto fMean = [](float fWeightA, float fWeightB) {
        return (fWeightA * 1.0f + fWeightB * 3.0f) / (fWeightA + fWeightB);
    };
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    NiControllerSequencePtr spA = MakeSequence("a", 0, 10, spBlend, {}, 1.0f);
    NiControllerSequencePtr spB = MakeSequence("b", 0, 10, spBlend, {}, 3.0f);
    ASSERT_TRUE(spA->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    ASSERT_TRUE(spB->Activate(0, true, 3.0f, 0.0f, nullptr, false));
    uint8_t ucA = spA->GetBindingAt(0).m_ucBlendIndex;
    uint8_t ucB = spB->GetBindingAt(0).m_ucBlendIndex;
    auto fBlendAt = [&](float fTime) {
        if (spA)
            spA->Update(fTime, true);
        spB->Update(fTime, true);
        float fValue = 0.0f;
        EXPECT_TRUE(spBlend->UpdateFloat(fTime, nullptr, fValue)) << fTime;
        return fValue;
    };
    EXPECT_FLOAT_EQ(fBlendAt(0.0f), fMean(1, 3));
    // A weight changed on the sequence alone reaches the mix.
    spA->SetWeight(3.0f);
    EXPECT_FLOAT_EQ(fBlendAt(1.0f), fMean(3, 3));
    EXPECT_FLOAT_EQ(spBlend->GetWeight(ucA), 3.0f);
    EXPECT_FLOAT_EQ(spBlend->GetTime(ucA), 1.0f);

    // A setter takes the entry over: its own weight from then on, and the last time B gave it.
    spBlend->SetWeight(9.0f, ucB);
    spB->SetWeight(1.0f);
    EXPECT_FLOAT_EQ(fBlendAt(2.0f), fMean(3, 9));
    EXPECT_FLOAT_EQ(spBlend->GetWeight(ucB), 9.0f);
    EXPECT_FLOAT_EQ(spBlend->GetTime(ucB), 1.0f);
    EXPECT_FLOAT_EQ(spBlend->GetTime(ucA), 2.0f);

    // A sequence let go while it plays leaves its entry its last weight and time.
    spA = nullptr;
    EXPECT_FLOAT_EQ(fBlendAt(3.0f), fMean(3, 9));
    EXPECT_FLOAT_EQ(spBlend->GetWeight(ucA), 3.0f);
    EXPECT_FLOAT_EQ(spBlend->GetTime(ucA), 2.0f);

    // Alone on the blend, B's entry takes B's time, and its weight stays out of the blend.
    ASSERT_TRUE(spBlend->RemoveItem(ucA));
    spB->SetWeight(5.0f);
    EXPECT_FLOAT_EQ(fBlendAt(4.0f), 3.0f);
    EXPECT_FLOAT_EQ(spBlend->GetTime(ucB), 1.0f);
    ASSERT_TRUE(spB->Deactivate(0.0f, false));
    ASSERT_TRUE(spB->Activate(0, false, 5.0f, 0.0f, nullptr, false));
    ucB = spB->GetBindingAt(0).m_ucBlendIndex;
    spB->Update(5.0f, true);
    EXPECT_FLOAT_EQ(spBlend->GetTime(ucB), 5.0f);
    EXPECT_FLOAT_EQ(spBlend->GetWeight(ucB), 0.0f);
}

TEST(NiControllerSequenceTest, MorphFollowsTheSourcePhaseAndNeedsEqualKeys)
{
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    // Source: morph keys at 0 and 2 over [0, 4]; target: the same texts at 1 and 5 over [0, 8].
    NiControllerSequencePtr spSource = MakeSequence(
        "walk", 0, 4, spBlend, {NiTextKey(0.0f, "morph:left"), NiTextKey(2.0f, "morph:right"), NiTextKey(3.0f, "end")});
    NiControllerSequencePtr spTarget =
        MakeSequence("run", 0, 8, spBlend, {NiTextKey(1.0f, "morph:left"), NiTextKey(5.0f, "morph:right")});
    NiControllerSequencePtr spOther = MakeSequence("jump", 0, 8, spBlend, {NiTextKey(1.0f, "morph:left")});
    EXPECT_TRUE(spSource->CanSyncTo(spTarget));
    EXPECT_FALSE(spSource->CanSyncTo(spOther));
    // The other sequence lacks "morph:right": the morph fails and the source stays inactive.
    EXPECT_FALSE(spSource->MorphInto(spOther, 1.0f, 0, 1, 1));
    EXPECT_EQ(spSource->GetState(), Seq::SEQ_INACTIVE);
    EXPECT_EQ(spBlend->GetInterpCount(), 0);

    // Fresh sequences map input time directly. Source time 1 lies halfway from left (0) to
    // right (2): halfway from the target's left (1) to its right (5) is 3. Past the last morph
    // key the interval wraps: source 3 is halfway from right (2) to left (4 = 0 + span), and
    // the target goes from 5 to 9 (1 + span 8): 7.
    EXPECT_FLOAT_EQ(spTarget->MorphSyncTime(spSource, 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(spTarget->MorphSyncTime(spSource, 3.0f), 7.0f);

    // A morph at source time 1: the target jumps to 3, then the source follows the target.
    spSource->Activate(0, true, 1, 0, nullptr, false);
    spSource->Update(0.0f, true);
    spSource->Update(1.0f, true);
    ASSERT_TRUE(spSource->MorphInto(spTarget, 1.0f, 0, 1, 1));
    EXPECT_EQ(spSource->GetState(), Seq::SEQ_MORPH_OUT);
    EXPECT_EQ(spTarget->GetState(), Seq::SEQ_BLEND_IN);
    spSource->Update(1.0f, true);
    EXPECT_EQ(spSource->GetState(), Seq::SEQ_BLEND_OUT);
    EXPECT_FLOAT_EQ(spTarget->GetTimeOffset(), 2.0f);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spSource).fTime, 1.0f);
    spTarget->Update(1.0f, true);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spTarget).fTime, 3.0f);
    // Target time 3.5 is 2.5 of 4 from its left key: the source is at 2.5 / 4 * 2.
    spSource->Update(1.5f, true);
    spTarget->Update(1.5f, true);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spTarget).fTime, 3.5f);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spSource).fTime, 1.25f);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spSource).fWeight, 0.5f);
    EXPECT_FLOAT_EQ(EntryOf(spBlend, spTarget).fWeight, 0.5f);
}

TEST(NiControllerSequenceTest, TextKeyLookups)
{
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    NiControllerSequencePtr spSeq =
        MakeSequence("walk", 0, 4, spBlend, {NiTextKey(1.0f, "step"), NiTextKey(3.0f, "step"), NiTextKey(2.0f, "end")});
    spSeq->SetFrequency(2.0f);
    spSeq->Activate(0, true, 1, 0, nullptr, false);
    spSeq->Update(10.0f, true);
    // The first key of a name, and in seconds.
    EXPECT_EQ(spSeq->FindKeyTime("step"), 1.0f);
    EXPECT_EQ(spSeq->FindKeyTimeInSeconds("end"), 1.0f);
    EXPECT_EQ(spSeq->FindKeyTime("none"), -FLT_MAX);
    EXPECT_EQ(spSeq->FindKeyTimeInSeconds("none"), -FLT_MAX);

    struct Case
    {
        const char* pcName;
        float fTime;
        float fExpected;
    };
    const Case akCases[] = {
        // At sequence time 1 the next "step" is now.
        {"step", 10.5f, 10.5f},
        // At sequence time 2, the key at 3 comes half a second later.
        {"step", 11.0f, 11.5f},
        // At sequence time 3.5 it loops: first key 1 + span 4 = 5, 1.5 later -> 0.75 s.
        {"step", 11.75f, 12.5f},
        {"missing", 11.0f, -FLT_MAX},
    };
    for (const Case& kCase : akCases)
        EXPECT_FLOAT_EQ(spSeq->TimeOfNextKey(kCase.pcName, kCase.fTime), kCase.fExpected) << kCase.fTime;
    // A clamped sequence past its keys reports its beginning.
    spSeq->SetCycleType(NiTimeController::CLAMP);
    EXPECT_FLOAT_EQ(spSeq->TimeOfNextKey("step", 11.75f), 10.0f);

    // A matcher remembers what it accepted.
    NiTextKeyMatcherPtr spMatcher = new NiTextKeyMatcher(NiSharedString("end"));
    EXPECT_EQ(spSeq->FindKeyTime(spMatcher), 2.0f);
    EXPECT_STREQ(spMatcher->GetLastMatch().c_str(), "end");
}

namespace {

// A palette whose record says size 16 and end 40; its last text has no terminator.
class PaletteWriter : public NiStringPalette
{
public:
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        const std::string kTexts("Bip01\0NiTrans\0ab", 16);
        kStream.Write(uint32_t(16));
        kStream.WriteArray(reinterpret_cast<const uint8_t*>(kTexts.data()), 16);
        kStream.Write(uint32_t(40));
    }
};

// The 10.1.0.113 sequence record: tags as palette offsets.
class PaletteSequenceWriter : public NiControllerSequence
{
public:
    NiRefHandle<PaletteWriter> m_spPalette = new PaletteWriter;
    uint32_t m_auiOffsets[5] = {0, 0xFFFFFFFFu, 6, 16, 14};
    bool m_bWithPalette = true;

    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiControllerSequence::RegisterForSave(kStream))
            return false;
        m_spPalette->RegisterForSave(kStream);
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        kStream.WriteSharedString(m_kName);
        kStream.Write(uint32_t(1));
        kStream.Write(uint32_t(2));
        kStream.WriteLinkId(m_pkBindings[0].m_spInterpolator);
        kStream.WriteLinkId(nullptr);
        kStream.WriteLinkId(m_spPalette);
        for (uint32_t uiOffset : m_auiOffsets)
            kStream.Write(uiOffset);
        kStream.Write(0.75f);
        kStream.WriteLinkId(nullptr);
        kStream.Write(uint32_t(NiTimeController::CLAMP));
        kStream.Write(1.5f);
        // Phase (dropped), begin and end key times.
        kStream.Write(9.0f);
        kStream.Write(0.0f);
        kStream.Write(2.0f);
        kStream.WriteLinkId(nullptr);
        kStream.WriteSharedString(m_kAccumRootName);
        kStream.WriteLinkId(m_bWithPalette ? m_spPalette.Get() : nullptr);
    }
};

NiObjectPtr LoadFirst(const std::string& kBytes, const char* pcClass)
{
    NiObjectStream kIn;
    if (!kIn.LoadFromMemory(kBytes.data(), kBytes.size()))
        return nullptr;
    for (unsigned int ui = 0; ui < kIn.GetObjectCount(); ++ui) {
        if (std::strcmp(kIn.GetObjectAt(ui)->GetClassInfo()->GetName(), pcClass) == 0)
            return kIn.GetObjectAt(ui);
    }
    return nullptr;
}

} // namespace

TEST(NiControllerSequenceTest, RecordsOfTheCurrentAndThePaletteForm)
{
    NiTestEngine kEngine;
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    NiControllerSequencePtr spSeq = MakeSequence("walk", 0.5f, 3, spBlend, {NiTextKey(1, "end")});
    spSeq->SetAccumRootName(NiSharedString("Bip01"));
    spSeq->SetCycleType(NiTimeController::CLAMP);
    spSeq->SetFrequency(1.5f);
    NiObjectPtr spBack = LoadFirst(NiTestSaveToBytes(spSeq), "NiControllerSequence");
    ASSERT_NE(spBack, nullptr);
    EXPECT_TRUE(spSeq->IsEqual(spBack));
    spSeq->SetWeight(0.25f);
    EXPECT_FALSE(spSeq->IsEqual(spBack));

    // Palette offsets: 0 and 6 are texts, -1 is empty, 16 lies at the size (empty), 14 reads
    // up to the buffer's end only; a missing palette leaves every tag empty.
    for (bool bWithPalette : {true, false}) {
        NiRefHandle<PaletteSequenceWriter> spOld = new PaletteSequenceWriter;
        spOld->SetName(NiSharedString("old"));
        spOld->SetBindingCount(1);
        spOld->SetInterpolatorAt(new NiFloatInterpolator(2.0f), 0);
        spOld->m_bWithPalette = bWithPalette;
        NiObjectPtr spLoaded = LoadFirst(talveri::test::SaveAt({spOld}, 0x0A010071), "NiControllerSequence");
        ASSERT_NE(spLoaded, nullptr);
        const Seq* pkSeq = static_cast<const Seq*>(spLoaded.Get());
        const Seq::BindingTag& kTag = pkSeq->GetBindingTagAt(0);
        if (bWithPalette) {
            EXPECT_STREQ(kTag.m_kObjectName.c_str(), "Bip01");
            EXPECT_STREQ(kTag.m_kControllerType.c_str(), "NiTrans");
            EXPECT_STREQ(kTag.m_kInterpolatorID.c_str(), "ab");
        } else {
            EXPECT_EQ(kTag.m_kObjectName.c_str(), nullptr);
            EXPECT_EQ(kTag.m_kControllerType.c_str(), nullptr);
            EXPECT_EQ(kTag.m_kInterpolatorID.c_str(), nullptr);
        }
        EXPECT_EQ(kTag.m_kPropertyType.c_str(), nullptr);
        EXPECT_EQ(kTag.m_kControllerID.c_str(), nullptr);
        EXPECT_EQ(pkSeq->GetCycleType(), uint32_t(NiTimeController::CLAMP));
        EXPECT_EQ(pkSeq->GetWeight(), 0.75f);
        EXPECT_EQ(pkSeq->GetEndKeyTime(), 2.0f);
        EXPECT_NE(pkSeq->GetBindingAt(0).m_spInterpolator, nullptr);
    }

    // The palette's end never lies past its bytes; saving writes only the bytes in use.
    NiObjectPtr spPalette = LoadFirst(NiTestSaveToBytes(new PaletteWriter), "NiStringPalette");
    ASSERT_NE(spPalette, nullptr);
    NiStringPalette* pkPalette = static_cast<NiStringPalette*>(spPalette.Get());
    EXPECT_EQ(pkPalette->GetAllocatedSize(), 16u);
    EXPECT_EQ(pkPalette->GetEndOfBuffer(), 16u);
    NiObjectPtr spEmpty = LoadFirst(NiTestSaveToBytes(new NiStringPalette), "NiStringPalette");
    ASSERT_NE(spEmpty, nullptr);
    NiStringPalettePtr spOtherEmpty = new NiStringPalette;
    EXPECT_TRUE(spEmpty->IsEqual(spOtherEmpty));
}
