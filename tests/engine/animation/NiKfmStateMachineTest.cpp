// The KFM state machine over a model, KF files and a KFM file written here: the first start, a
// blend that waits for its key, chains with a fixed stay and until "end", layers, a new model
// root, and events reaching a callback object in time order.

#include "engine/animation/NiKfmStateMachine.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/engine/system/NiStreamTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

using talveri::test::MakeCharacter;
using talveri::test::MakeSequence;
using talveri::test::SaveObjects;
using talveri::test::ScratchFolder;

namespace {

// Each test drives a state machine built afresh from files in a scratch folder, using a made-up
// clock. The fixture writes the model, the sequences and the transition table, then loads them
// back. A test requests a sequence with SetTargetSequence and calls Frame with chosen times, since
// a request takes effect in a later update. Within a run the times never go back; Reset comes
// before a clock that starts over. Expected times are sums of start time, key time and fade
// length, so changing a number in SetUp shifts the checks in several tests.
typedef NiKfmStateMachine Machine;
// The IDs link the transition table to the sequences. The tests use 9 as an ID that was never put
// in the KFM file.
constexpr uint32_t A = 1, B = 2, C = 3, L = 4;

// Used both for what the callback received and for the expected list, so the two can be compared
// field by field.
struct Recorded
{
    uint32_t eType;
    uint32_t uiID;
    float fEventTime;
};

// Appends one entry per call, so the vector's order is the order of delivery. It keeps the event's
// own time and drops the other time argument, which lets a test check when an event was due and
// not which frame delivered it.
class Recorder : public NiKfmCallback
{
public:
    void OnActivated(NiKfmStateMachine*, uint32_t uiID, float, float fEvent) override
    {
        m_kSeen.push_back({Machine::EVENT_ACTIVATED, uiID, fEvent});
    }
    void OnDeactivated(NiKfmStateMachine*, uint32_t uiID, float, float fEvent) override
    {
        m_kSeen.push_back({Machine::EVENT_DEACTIVATED, uiID, fEvent});
    }
    void OnTextKey(NiKfmStateMachine*, uint32_t uiID, const NiSharedString&, NiTextKeyMatcher*, float,
                   float fEvent) override
    {
        m_kSeen.push_back({Machine::EVENT_TEXT_KEY, uiID, fEvent});
    }
    void OnEnd(NiKfmStateMachine*, uint32_t uiID, float, float fEvent) override
    {
        m_kSeen.push_back({Machine::EVENT_END, uiID, fEvent});
    }
    std::vector<Recorded> m_kSeen;
};

} // namespace

class NiKfmStateMachineTest : public testing::Test
{
protected:
    // The files must exist before Create runs, because the machine is built from char.kfm on disk
    // and not from spKfm. A test that wants to change a transition therefore edits the machine's
    // copy through GetKfmFile.
    void SetUp() override
    {
        ASSERT_TRUE(SaveObjects(m_kFolder / "char.nif", {MakeCharacter()}));
        // A over [0, 1] with "plant" at 0.4; B with "start" at 0.25; every one ends at 1.
        ASSERT_TRUE(SaveObjects(m_kFolder / "a.kf",
                                {MakeSequence("A", NiPoint3(1, 0, 0), 1, {NiTextKey(0.4f, "plant"), NiTextKey(1, "end")})}));
        ASSERT_TRUE(SaveObjects(m_kFolder / "b.kf", {MakeSequence("B", NiPoint3(0, 1, 0), 1,
                                                                  {NiTextKey(0.25f, "start"), NiTextKey(1, "end")})}));
        ASSERT_TRUE(SaveObjects(m_kFolder / "c.kf", {MakeSequence("C", NiPoint3(0, 0, 1), 1, {NiTextKey(1, "end")}),
                                                     MakeSequence("L", NiPoint3(1, 1, 0), 1)}));
        NiKfmFilePtr spKfm = new NiKfmFile;
        spKfm->SetNifPath("char.nif");
        spKfm->SetRootName(NiSharedString("Char"));
        spKfm->PutSequence(A, "a.kf", 0);
        spKfm->PutSequence(B, "b.kf", 0);
        spKfm->PutSequence(C, "c.kf", 0);
        // C and L share one file; the last argument picks the sequence by its position there, 0
        // for C and 1 for L. L gets no transition at all, which the first test relies on.
        spKfm->PutSequence(L, "c.kf", 1);
        spKfm->PutTransition(A, B, KFM_KIND_FADE, 0.1f);
        spKfm->PutTransition(B, C, KFM_KIND_FADE, 0.1f);
        spKfm->PutTransition(A, C, KFM_KIND_CHAIN, 0);
        // The chain passes through B, so it uses the A to B and B to C fades of 0.1 put in above.
        spKfm->AppendChainStep(A, C, B, 0.5f);
        spKfm->PutTransition(C, A, KFM_KIND_BLEND, 0.2f);
        // The first name is a key of the sequence being left, the second a key of the one being
        // entered. C has no "plant" and A has no "start", so a test that needs a real wait must
        // replace this pair.
        spKfm->AppendKeyPair(C, A, NiSharedString("plant"), NiSharedString("start"));
        spKfm->PutTransition(B, A, KFM_KIND_BLEND, 0.2f);
        spKfm->AppendKeyPair(B, A, NiSharedString("plant"), NiSharedString("start"));
        ASSERT_EQ(spKfm->WriteFile((m_kFolder / "char.kfm").c_str(), true), KFM_OK);
        m_spMachine = Machine::Create((m_kFolder / "char.kfm").c_str(), false, true);
        ASSERT_NE(m_spMachine, nullptr);
    }

    // One frame: the state machine, then the character.
    void Frame(float fTime)
    {
        m_spMachine->Update(fTime);
        m_spMachine->GetModelRoot()->Update(fTime);
    }

    // Members are destroyed in reverse order, so the machine goes first and the engine last. Keep
    // the engine declared ahead of everything that holds engine objects.
    NiTestEngine m_kEngine;
    ScratchFolder m_kFolder;
    NiKfmStateMachinePtr m_spMachine;
};


TEST_F(NiKfmStateMachineTest, LoadsEverySequenceAndStartsTheFirstAtOnce)
{
    for (uint32_t uiID : {A, B, C, L})
        ASSERT_NE(m_spMachine->GetSequence(uiID), nullptr) << uiID;
    EXPECT_EQ(m_spMachine->FindSequenceID("L"), L);
    EXPECT_EQ(m_spMachine->GetManager()->GetSequenceCount(), 4u);
    // An ID without a sequence is refused by the return value, unlike L below, which exists but
    // cannot be reached from A.
    EXPECT_FALSE(m_spMachine->SetTargetSequence(9));

    ASSERT_TRUE(m_spMachine->SetTargetSequence(A));
    Frame(0.0f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), A);
    EXPECT_EQ(m_spMachine->GetTransitionState(), Machine::TRANS_NONE);
    // No transition from A to L: ignored until the target changes.
    m_spMachine->SetTargetSequence(L);
    Frame(0.1f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), A);
    EXPECT_EQ(m_spMachine->GetTransitionState(), Machine::TRANS_NONE);
    // None stops the current sequence at the next update.
    m_spMachine->SetTargetSequence(Machine::NO_SEQUENCE);
    Frame(0.2f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), Machine::NO_SEQUENCE);
    EXPECT_EQ(m_spMachine->GetSequence(A)->GetState(), NiControllerSequence::SEQ_INACTIVE);
}

TEST_F(NiKfmStateMachineTest, BlendWaitsForItsKey)
{
    m_spMachine->SetTargetSequence(B);
    Frame(0.0f);
    m_spMachine->SetTargetSequence(A);
    // B has no "plant" key: the blend cannot wait for it and starts at once.
    Frame(0.05f);
    EXPECT_EQ(m_spMachine->GetTransitionState(), Machine::TRANS_BLEND);
    // The start is the time of the frame that saw the new target. With a length of 0.2 the blend
    // ends at 0.25, so the frame at 0.3 finds A current.
    EXPECT_FLOAT_EQ(m_spMachine->GetTransitionStartTime(), 0.05f);
    Frame(0.3f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), A);

    // C to A waits for C's "end" key, which C (started at 1) reaches 0.4 later; A then shows
    // its "plant" frame while it fades in.
    m_spMachine->Reset();
    m_spMachine->GetKfmFile()->DeleteKeyPair(C, A, NiSharedString("plant"), NiSharedString("start"));
    m_spMachine->GetKfmFile()->AppendKeyPair(C, A, NiSharedString("end"), NiSharedString("plant"));
    // Moving the sequence's end to 2 while the "end" text key sits at 0.4 keeps the two apart: a
    // start at 1.4 can only come from the text key.
    m_spMachine->GetSequence(C)->SetEndKeyTime(2.0f);
    NiTextKey akKeys[] = {NiTextKey(0.4f, "end")};
    m_spMachine->GetSequence(C)->SetTextKeys(new NiTextKeyExtraData(akKeys, 1));
    m_spMachine->SetTargetSequence(C);
    Frame(1.0f);
    m_spMachine->SetTargetSequence(A);
    Frame(1.0f);
    // The state already reads TRANS_BLEND while the blend is waiting; the start time, 1.0 + 0.4 =
    // 1.4, tells that it lies ahead. A stays inactive until then, as the frame at 1.3 shows.
    EXPECT_EQ(m_spMachine->GetTransitionState(), Machine::TRANS_BLEND);
    EXPECT_FLOAT_EQ(m_spMachine->GetTransitionStartTime(), 1.4f);
    EXPECT_FLOAT_EQ(m_spMachine->GetTransitionEndTime(), 1.6f);
    Frame(1.3f);
    EXPECT_EQ(m_spMachine->GetSequence(A)->GetState(), NiControllerSequence::SEQ_INACTIVE);
    Frame(1.4f);
    EXPECT_EQ(m_spMachine->GetSequence(A)->GetState(), NiControllerSequence::SEQ_BLEND_IN);
    // A is held at 0.4, the time of its own "plant" key, the second name of the pair.
    EXPECT_FLOAT_EQ(m_spMachine->GetSequence(A)->GetHoldTime(), 0.4f);
    EXPECT_FLOAT_EQ(m_spMachine->GetTransitionEndTime(), 1.6f);
    // The current ID changes only once the blend is over: at 1.55 it is still C, and after 1.6 it
    // is A.
    Frame(1.55f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), C);
    Frame(1.65f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), A);
}

TEST_F(NiKfmStateMachineTest, ChainsThroughAnIntermediate)
{
    struct Step
    {
        float fTime;
        uint32_t uiCurrent;
    };
    struct Case
    {
        const char* pcWhat;
        // Seconds to stay on B once it has settled; the negative value stands for staying until
        // B's "end" key.
        float fStay;
        std::vector<Step> kSteps;
    };
    // B arrives with the update at 0.25 (the fade 0.1-0.2 is over) and is settled at 0.3.
    const Case akCases[] = {
        // 0.5 s on B from 0.3: it leaves with the first update after 0.8.
        {"fixed stay", 0.5f, {{0.15f, A}, {0.25f, B}, {0.3f, B}, {0.75f, B}, {0.85f, B}, {1.0f, C}, {1.05f, C}}},
        // Until "end": B (started at 0.1) reaches its end at 1.1; it leaves 0.0333 before.
        {"until end", -1.0f, {{0.15f, A}, {0.25f, B}, {0.3f, B}, {1.05f, B}, {1.1f, B}, {1.25f, C}, {1.3f, C}}},
    };
    for (const Case& kCase : akCases) {
        // The first case leaves the clock at 1.05 and C current; without the reset the second
        // could not begin again at 0 with A.
        m_spMachine->Reset();
        m_spMachine->GetKfmFile()->FindTransition(A, C)->m_kChainSteps[0].m_fSeconds = kCase.fStay;
        m_spMachine->SetTargetSequence(A);
        Frame(0.0f);
        m_spMachine->SetTargetSequence(C);
        Frame(0.1f);
        EXPECT_TRUE(m_spMachine->IsChainActive()) << kCase.pcWhat;
        // The next ID is the chain's coming step, not the final target C.
        EXPECT_EQ(m_spMachine->GetNextID(), B) << kCase.pcWhat;
        // In the fixed case the frame at 0.85 starts the fade to C, which lasts until 0.95, so B
        // is still current there and C is at 1.0. Until "end", the frame at 1.1 is the first past
        // 1.0667; that fade ends at 1.2, before the frame at 1.25.
        for (const Step& kStep : kCase.kSteps) {
            Frame(kStep.fTime);
            EXPECT_EQ(m_spMachine->GetCurrentID(), kStep.uiCurrent) << kCase.pcWhat << " " << kStep.fTime;
        }
        EXPECT_FALSE(m_spMachine->IsChainActive()) << kCase.pcWhat;
    }
}

TEST_F(NiKfmStateMachineTest, LayersAndANewModelRoot)
{
    m_spMachine->SetTargetSequence(A);
    Frame(0.0f);
    EXPECT_FALSE(m_spMachine->ActivateLayer(9, 2, true, 1, 0));
    // A layer needs no transition from the current sequence, so L can be played here although A
    // has none to it. The fade-in of 0.2 covers the frame at 0.1 and is over at 0.3.
    ASSERT_TRUE(m_spMachine->ActivateLayer(L, 2, true, 1.0f, 0.2f));
    EXPECT_EQ(m_spMachine->GetLayerCount(), 1u);
    // Still fading in: it cannot be taken off yet.
    Frame(0.1f);
    EXPECT_FALSE(m_spMachine->DeactivateLayer(L, 0.0f));
    Frame(0.3f);
    EXPECT_EQ(m_spMachine->GetSequence(L)->GetState(), NiControllerSequence::SEQ_RUNNING);
    // With a fade-out of 0 the layer is gone within the call; no frame is needed before the
    // checks.
    EXPECT_TRUE(m_spMachine->DeactivateLayer(L, 0.0f));
    EXPECT_EQ(m_spMachine->GetLayerCount(), 0u);
    EXPECT_EQ(m_spMachine->GetSequence(L)->GetState(), NiControllerSequence::SEQ_INACTIVE);

    // A new model: every sequence moves to its manager and binds to it.
    NiControllerManager* pkOld = m_spMachine->GetManager();
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.Load((m_kFolder / "char.nif").c_str()));
    NiAVObject* pkRoot = NiDynamicCast<NiAVObject>(kIn.GetObjectAt(0));
    // The new model's bone level-of-detail controller (on Bip01) is found too.
    EXPECT_EQ(m_spMachine->GetBoneLOD(), nullptr);
    // The first model has no such controller, so finding this one proves that the search ran on
    // the new root. It must be attached before ReplaceModelRoot is called.
    NiBoneLODControllerPtr spLOD = new NiBoneLODController;
    spLOD->SetTarget(NiDynamicCast<NiNode>(pkRoot)->GetAt(0));
    ASSERT_TRUE(m_spMachine->ReplaceModelRoot(pkRoot));
    EXPECT_EQ(m_spMachine->GetBoneLOD(), spLOD.Get());
    EXPECT_NE(m_spMachine->GetManager(), pkOld);
    EXPECT_EQ(m_spMachine->GetModelRoot(), pkRoot);
    // Replacing the root leaves no sequence current, so a target has to be set again; B then
    // starts at once, as any first sequence does.
    EXPECT_EQ(m_spMachine->GetCurrentID(), Machine::NO_SEQUENCE);
    NiTimeController* pkMulti = pkRoot->GetControllerOfType(&NiMultiTargetTransformController::ms_kClassInfo);
    ASSERT_NE(pkMulti, nullptr);
    for (uint32_t uiID : {A, B, C, L}) {
        NiControllerSequence* pkSequence = m_spMachine->GetSequence(uiID);
        ASSERT_NE(pkSequence, nullptr);
        EXPECT_EQ(pkSequence->GetOwner(), m_spMachine->GetManager());
        // One binding from the middle of the list is sampled; it must point at the controller on
        // the new root.
        EXPECT_EQ(pkSequence->GetControllerAt(pkSequence->GetBindingCount() / 2), pkMulti);
    }
    m_spMachine->SetTargetSequence(B);
    Frame(5.0f);
    EXPECT_EQ(m_spMachine->GetCurrentID(), B);
    EXPECT_FALSE(m_spMachine->ReplaceModelRoot(nullptr));
}

TEST_F(NiKfmStateMachineTest, EventsReachTheCallbackInTimeOrder)
{
    Recorder kRecorder;
    m_spMachine->SetCallbackObject(&kRecorder);
    // A text key registration needs a key name; null is refused.
    EXPECT_FALSE(m_spMachine->RegisterCallback(Machine::EVENT_TEXT_KEY, A, static_cast<const char*>(nullptr)));
    ASSERT_TRUE(m_spMachine->RegisterCallback(Machine::EVENT_ACTIVATED, Machine::ALL_SEQUENCES));
    ASSERT_TRUE(m_spMachine->RegisterCallback(Machine::EVENT_DEACTIVATED, Machine::ALL_SEQUENCES));
    ASSERT_TRUE(m_spMachine->RegisterCallback(Machine::EVENT_END, A));
    ASSERT_TRUE(m_spMachine->RegisterCallback(Machine::EVENT_TEXT_KEY, A, "plant"));

    m_spMachine->SetTargetSequence(A);
    Frame(0.0f);
    // "plant" at 0.4 and "end" at 1.0 are predicted; an event at the clock's own time waits.
    EXPECT_EQ(m_spMachine->GetEventCount(), 2u);
    EXPECT_FLOAT_EQ(m_spMachine->GetNextEventTime(), 0.4f);
    Frame(0.4f);
    // Only the activation of A has arrived. "plant" is due exactly at 0.4 and goes out with the
    // frame at 0.5.
    EXPECT_EQ(kRecorder.m_kSeen.size(), 1u);
    Frame(0.5f);
    Frame(1.05f);
    m_spMachine->SetTargetSequence(B);
    // The fade to B runs from 1.1 to 1.2: A counts as deactivated when it begins, B as activated
    // when it ends.
    Frame(1.1f);
    Frame(1.15f);
    Frame(1.25f);
    Frame(1.3f);

    const Recorded akExpected[] = {
        {Machine::EVENT_ACTIVATED, A, 0.0f},   {Machine::EVENT_TEXT_KEY, A, 0.4f},
        {Machine::EVENT_END, A, 1.0f},         {Machine::EVENT_DEACTIVATED, A, 1.1f},
        {Machine::EVENT_ACTIVATED, B, 1.2f},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the expected list by
    // the recorded count.
    ASSERT_EQ(kRecorder.m_kSeen.size(), sizeof(akExpected) / sizeof(akExpected[0]));
    for (size_t st = 0; st < kRecorder.m_kSeen.size(); ++st) {
        EXPECT_EQ(kRecorder.m_kSeen[st].eType, akExpected[st].eType) << st;
        EXPECT_EQ(kRecorder.m_kSeen[st].uiID, akExpected[st].uiID) << st;
        EXPECT_NEAR(kRecorder.m_kSeen[st].fEventTime, akExpected[st].fEventTime, 1e-5f) << st;
    }
    // Removing a registration takes its predicted events with it.
    m_spMachine->UnregisterCallback(Machine::EVENT_DEACTIVATED, Machine::ALL_SEQUENCES,
                                    static_cast<NiTextKeyMatcher*>(nullptr));
    // B has no "plant" key, so the blend to A starts at once at 1.35 and A is activated at 1.35 +
    // 0.2 = 1.55. B's deactivation is no longer registered, so just one entry joins the five.
    m_spMachine->SetTargetSequence(A);
    for (float fTime : {1.35f, 1.4f, 1.5f, 1.6f})
        Frame(fTime);
    ASSERT_EQ(kRecorder.m_kSeen.size(), 6u);
    EXPECT_EQ(kRecorder.m_kSeen[5].eType, uint32_t(Machine::EVENT_ACTIVATED));
    EXPECT_EQ(kRecorder.m_kSeen[5].uiID, A);
    EXPECT_NEAR(kRecorder.m_kSeen[5].fEventTime, 1.55f, 1e-5f);
}
