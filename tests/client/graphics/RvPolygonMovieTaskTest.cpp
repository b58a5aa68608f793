// The "PolygonMovie" task through the real task manager: the cut-scene messages 49, 50, 52,
// 161 and 405 turned into director calls, and the messages 35 and 51 it posts.

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/graphics/KvCharacterSceneStage.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/graphics/RvPolygonMovieTask.h"
#include "client/graphics/KvWorldRenderer.h"
#include "tests/client/graphics/CutSceneTestSupport.h"

#include <string>
#include <vector>

namespace talveri::test {
namespace {

// Keeps the messages 35 and 51 that reach it, as "35 on flag ms" and "51 id".
class Listener : public RvTask
{
public:
    Listener() { SetTypeId(9999); }
    // A code 35 that arrives in any class other than RvTaskMessage35 is passed over without an
    // entry, so a test would see it as a missing line. The value is cut to whole milliseconds,
    // which keeps the expected strings exact, as in "35 0 1 1000".
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage->GetCode() == 35) {
            if (auto* pkMusic = dynamic_cast<RvTaskMessage35*>(pkMessage))
                kHeard.push_back("35 " + std::to_string(pkMusic->GetFlag1()) + " " +
                                 std::to_string(pkMusic->GetFlag2()) + " " +
                                 std::to_string(static_cast<int>(pkMusic->GetValue())));
        } else if (pkMessage->GetCode() == 51) {
            kHeard.push_back("51 " + std::to_string(pkMessage->GetParam1()));
        }
        return true;
    }
    // Swapping empties the record, so each call returns just what was heard since the last one.
    // Tests that only want to peek read kHeard directly, as the waits for a report do.
    std::vector<std::string> Take()
    {
        std::vector<std::string> kOut;
        kOut.swap(kHeard);
        return kOut;
    }
    std::vector<std::string> kHeard;
};

// SetFieldRendererFunction takes a plain function, which cannot reach a fixture member. SetUp
// therefore points this global at the current test's m_kField, and TearDown clears it.
KvWorldRenderer* g_pkField = nullptr;

KvWorldRenderer* TestField()
{
    return g_pkField;
}

// Runs the task and a Listener side by side in the real manager. A posted message is delivered by
// the next Tick, and whatever the task posts in reply reaches the Listener one Tick later. That is
// why many tests tick twice between posting and reading.
class RvPolygonMovieTaskTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        WriteStage("Event/PolygonMovie/Model/stage.nif", {"Camera01"}, {});
        MovieRecord kShort;
        kShort.fLength = 0.3f;
        WriteMovie("Event/PolygonMovie/BinaryData/short.bin", {kShort});
        // Direction 5 plays the 0.3 s movie, and 6 is in the table but names no movie. The tests
        // also use 77, which is left out of the table on purpose.
        WriteDirections({{5, {"short.bin"}}, {6, {}}});
        g_pkField = &m_kField;
        RvPolygonMovieTask::SetFieldRendererFunction(&TestField);
        m_pkManager = RvTaskManager::GetInstance();
        m_pkManager->SetActive(true);
        m_pkListener = new Listener;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkListener, "Listener", 10, 0.0f, true, true), 0);
        m_pkTask = new RvPolygonMovieTask;
        ASSERT_NE(m_pkManager->RegisterTask(m_pkTask, RvPolygonMovieTask::TASK_NAME, 180, 0.0f, true, true), 0);
        Tick();
        Tick();
        ASSERT_NE(RvPolygonMovieTask::FindDirector(), nullptr);
    }
    void TearDown() override
    {
        // The manager goes down first, while the renderer function and m_kField are still in place
        // for a task that may be in the middle of a movie. Only then are the function and the
        // global pointer reset.
        m_pkManager->Shutdown();
        RvPolygonMovieTask::SetFieldRendererFunction(nullptr);
        g_pkField = nullptr;
        CutSceneTest::TearDown();
    }
    // One frame: the manager's tick and the frame's update message to the task.
    void Tick()
    {
        // Each call moves the clock on by 0.1 s, so ten calls make up the one-second fade. The
        // update message is sent directly to the task's type after the manager's tick, so a
        // message delivered in this frame is handled before the frame's update.
        InFrame([&] {
            m_pkManager->Tick(m_fTime += 0.1f);
            m_pkManager->SendMessageToType(new RvTaskMessage(RvPolygonMovieTask::MSG_UPDATE),
                                           RvPolygonMovieTask::TYPE_ID);
        });
        UpdateLoadItemCache(m_fTime);
    }
    void Post(uint32_t uiCode, int32_t iId = 0) { m_pkManager->PostMessage(new RvTaskMessage(uiCode, iId)); }
    // Ticks until the condition holds, at most the count given; whether it held.
    template <class F> bool TickUntil(F kDone, int iLimit = 400)
    {
        for (int i = 0; i < iLimit; ++i) {
            if (kDone())
                return true;
            Tick();
        }
        return kDone();
    }

    KvWorldRenderer m_kField;
    RvTaskManager* m_pkManager = nullptr;
    Listener* m_pkListener = nullptr;
    RvPolygonMovieTask* m_pkTask = nullptr;
    // Only Tick changes this, and it adds the step before using it, so the first frame runs at
    // 20.1.
    float m_fTime = 20.0f;
};

TEST_F(RvPolygonMovieTaskTest, PlayWaitsForTheFadeAndReportsTheEnd)
{
    KvPolyMovieDirector* pkDirector = m_pkTask->GetDirector();
    Post(RvPolygonMovieTask::MSG_PLAY, 5);
    Tick(); // delivered: fade to black over 1 s, zone music off
    EXPECT_TRUE(m_pkTask->IsFaded());
    EXPECT_TRUE(pkDirector->IsFadeRunning());
    EXPECT_EQ(pkDirector->GetFadeDuration(), 1.0f);
    Tick();
    // Music off, second flag set, 1000 ms: the same length as the fade to black checked above.
    EXPECT_EQ(m_pkListener->Take(), (std::vector<std::string>{"35 0 1 1000"}));
    // Nothing starts before the second is over.
    for (int i = 0; i < 7; ++i)
        Tick();
    // Eight ticks have passed since the one that delivered the message, about 0.8 s, so the fade
    // of 1 s is still running. The five ticks allowed next reach about 1.3 s, which leaves room
    // for rounding in the clock's sum.
    EXPECT_FALSE(m_pkTask->IsRunning());
    EXPECT_TRUE(m_kField.IsDrawEnabled());
    ASSERT_TRUE(TickUntil([&] { return m_pkTask->IsRunning(); }, 5));
    // The field is drawn until the movie really starts, not just until the fade begins. It stays
    // off after the end report too, until the close message brings it back.
    EXPECT_FALSE(m_kField.IsDrawEnabled());
    EXPECT_TRUE(pkDirector->IsPlaying());
    EXPECT_EQ(pkDirector->GetDirectionId(), 5);

    ASSERT_TRUE(TickUntil([&] { return !m_pkListener->kHeard.empty(); }));
    EXPECT_EQ(m_pkListener->Take(), (std::vector<std::string>{"51 5"}));
    EXPECT_FALSE(m_pkTask->IsRunning());
    Tick();
    EXPECT_TRUE(m_pkListener->Take().empty()); // reported once

    // 52 with another id is ignored; with the played id it fades back in and the music returns.
    Post(RvPolygonMovieTask::MSG_CLOSE, 9);
    Tick();
    EXPECT_TRUE(m_pkTask->IsFaded());
    Post(RvPolygonMovieTask::MSG_CLOSE, 5);
    // The first tick delivers the close, and the second brings the music message to the Listener.
    Tick();
    Tick();
    EXPECT_EQ(m_pkListener->Take(), (std::vector<std::string>{"35 1 1 2000"}));
    EXPECT_FALSE(m_pkTask->IsFaded());
    EXPECT_TRUE(m_kField.IsDrawEnabled());
    EXPECT_EQ(pkDirector->GetFadeDuration(), 2.0f);
    EXPECT_EQ(m_pkTask->GetPendingId(), -1);
    EXPECT_EQ(pkDirector->GetPlayer(), nullptr);
}

TEST_F(RvPolygonMovieTaskTest, ClosingAtOnceSendsNoEnd)
{
    struct Case
    {
        const char* pcName;
        uint32_t uiClose;
        bool bWhileRunning;
        std::vector<std::string> kHeard;
    };
    // The cases share one task and run in order, so each must leave it closed for the next. They
    // show how the two codes differ: with nothing playing, 161 still sends the music back on,
    // while 405 sends nothing.
    const Case akCases[] = {
        {"161 while playing", RvPolygonMovieTask::MSG_CLOSE_NOW, true, {"35 1 1 2000"}},
        {"405 while playing", RvPolygonMovieTask::MSG_CLOSE_RUNNING, true, {"35 1 1 2000"}},
        {"161 with nothing playing still closes", RvPolygonMovieTask::MSG_CLOSE_NOW, false, {"35 1 1 2000"}},
        {"405 with nothing playing does nothing", RvPolygonMovieTask::MSG_CLOSE_RUNNING, false, {}},
    };
    for (const Case& kCase : akCases) {
        if (kCase.bWhileRunning) {
            Post(RvPolygonMovieTask::MSG_PLAY, 5);
            ASSERT_TRUE(TickUntil([&] { return m_pkTask->IsRunning(); })) << kCase.pcName;
        }
        Tick();
        // Throws away the "35 0 1 1000" left from starting the movie, so the comparison below sees
        // only what the close caused.
        m_pkListener->Take();
        Post(kCase.uiClose);
        Tick();
        Tick();
        EXPECT_EQ(m_pkListener->Take(), kCase.kHeard) << kCase.pcName;
        EXPECT_FALSE(m_pkTask->IsRunning()) << kCase.pcName;
        // No end report follows.
        for (int i = 0; i < 10; ++i)
            Tick();
        EXPECT_TRUE(m_pkListener->Take().empty()) << kCase.pcName;
    }
}

TEST_F(RvPolygonMovieTaskTest, DirectionThatCannotPlayEndsAtOnceAndNegativeIdOnlyReports)
{
    for (int32_t iId : {6, 77}) { // no file, unknown id
        Post(RvPolygonMovieTask::MSG_PLAY, iId);
        // The second character tells the two kinds of entry apart: "51 6" has '1' there and "35 0
        // 1 1000" has '5'. Waiting for any entry at all would stop at the music message. The 30
        // ticks, 3 s, leave room for the 1 s fade.
        ASSERT_TRUE(TickUntil([&] {
            for (const std::string& kHeard : m_pkListener->kHeard)
                if (kHeard[1] == '1')
                    return true;
            return false;
        }, 30)) << iId;
        EXPECT_EQ(m_pkListener->Take(), (std::vector<std::string>{"35 0 1 1000", "51 " + std::to_string(iId)}));
        Post(RvPolygonMovieTask::MSG_CLOSE, iId);
        Tick();
        Tick();
        // Drops the messages of the close, so the second id starts with an empty record.
        m_pkListener->Take();
    }
    // A negative id reports the pending one without stopping anything.
    Post(RvPolygonMovieTask::MSG_PLAY, 5);
    Tick();
    Post(RvPolygonMovieTask::MSG_PLAY, -1);
    Tick();
    Tick();
    // The report carries the pending 5, not the -1 that was sent. Only about 0.2 s have passed
    // since the play message arrived, well inside the fade, so no movie has begun.
    EXPECT_EQ(m_pkListener->Take(), (std::vector<std::string>{"35 0 1 1000", "51 5"}));
    EXPECT_EQ(m_pkTask->GetStartTime(), -1.0f);
}

TEST_F(RvPolygonMovieTaskTest, LetterboxMessageMovesTheBars)
{
    // The first argument chooses bars in (1) or out (0), the second whether they slide. Without
    // the slide the position is 1 after one tick. With it the bars are still on their way, so the
    // second half checks the target and not the position.
    m_pkManager->PostMessage(new RvTaskMessage49(1, 0));
    Tick();
    EXPECT_EQ(m_pkTask->GetDirector()->GetBarsPosition(), 1.0f);
    m_pkManager->PostMessage(new RvTaskMessage49(0, 1));
    Tick();
    EXPECT_TRUE(m_pkTask->GetDirector()->AreBarsMoving());
    EXPECT_EQ(m_pkTask->GetDirector()->GetBarsTarget(), 0.0f);
}

TEST_F(RvPolygonMovieTaskTest, TheCharacterScenesOpeningUsesTheTasksDirector)
{
    KvPolyMovieDirector* pkDirector = m_pkTask->GetDirector();
    KvCharacterSceneStage kStage;
    // The stage's calls act on the director directly: the checks that follow hold without a Tick
    // in between. StartDirection likewise plays at once, with no fade to wait for as with the play
    // message.
    ASSERT_TRUE(kStage.SetLetterbox(true, true));
    EXPECT_TRUE(pkDirector->AreBarsMoving());
    EXPECT_EQ(pkDirector->GetBarsTarget(), 1.0f);
    EXPECT_TRUE(kStage.AreBarsVisible());

    ASSERT_TRUE(kStage.StartDirection(5));
    EXPECT_EQ(pkDirector->GetDirectionId(), 5);
    EXPECT_TRUE(pkDirector->IsPlaying());
    EXPECT_FALSE(kStage.IsDirectionFinished());
    EXPECT_TRUE(TickUntil([&] { return kStage.IsDirectionFinished(); }));

    // Ending it: stopped, no fade left, the bars slide out.
    kStage.StopDirection();
    ASSERT_TRUE(kStage.SetLetterbox(false, true));
    EXPECT_EQ(pkDirector->GetPlayer(), nullptr);
    EXPECT_EQ(pkDirector->GetFadeDuration(), 0.0f);
    EXPECT_EQ(pkDirector->GetBarsTarget(), 0.0f);

    // A direction the table lacks ends at once rather than holding the scene.
    kStage.StartDirection(77);
    EXPECT_TRUE(kStage.IsDirectionFinished());

    // Without the task there is no director: no bars, and nothing to wait for.
    m_pkManager->Shutdown();
    // From here on pkDirector and m_pkTask are no longer used. A direction that cannot start must
    // count as finished, or a scene waiting for its end would never go on. TearDown calls Shutdown
    // again after this, so a second call has to be harmless.
    EXPECT_FALSE(kStage.SetLetterbox(true, true));
    EXPECT_FALSE(kStage.AreBarsVisible());
    EXPECT_FALSE(kStage.StartDirection(5));
    EXPECT_TRUE(kStage.IsDirectionFinished());
}

} // namespace
} // namespace talveri::test
