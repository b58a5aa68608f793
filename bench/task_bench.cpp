// The task manager's tick: 200 tasks and 300 messages of mixed addressing (every task, one
// task by serial, the tasks of one type) posted and delivered in one tick, against the budget
// of 1 % of a 16.67 ms frame. The table after the run gives budget / time (bench_pairs.h).

#include "bench/bench_pairs.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kBenchTasks = 200;
constexpr int kBenchTypes = 20; // ten tasks of each type
constexpr int kBenchMessages = 300;
constexpr double kBenchBudget = 0.01 * (1.0 / 60.0);

class BenchTask : public RvTask
{
public:
    explicit BenchTask(int32_t iTypeId) { SetTypeId(iTypeId); }
    bool Update() override { return true; }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (m_bRecord)
            m_kSeen.push_back(pkMessage->GetCode());
        ++m_uiCount;
        return true;
    }
    bool m_bRecord = false;
    size_t m_uiCount = 0;
    std::vector<uint32_t> m_kSeen;
};

struct BenchTasks
{
    RvTaskManager kManager;
    std::vector<std::unique_ptr<BenchTask>> kTasks;
    float fTime = 0.0f;

    BenchTasks()
    {
        kManager.SetActive(true);
        for (int i = 0; i < kBenchTasks; ++i) {
            kTasks.push_back(std::make_unique<BenchTask>(1 + i % kBenchTypes));
            // Run orders that interleave the types.
            kManager.RegisterTask(kTasks.back().get(), nullptr, (i * 7) % 50, 0.0f, false, true);
        }
        Tick(); // every task initialised
    }
    ~BenchTasks() { kManager.Shutdown(); }

    // Message m: to every task, to a serial or to a type, in turn.
    void Post()
    {
        for (int m = 0; m < kBenchMessages; ++m) {
            auto* pkMessage = new RvTaskMessage(static_cast<uint32_t>(m));
            switch (m % 3) {
            case 0:
                kManager.PostMessage(pkMessage);
                break;
            case 1:
                kManager.PostMessageToSerial(pkMessage, kTasks[(m * 13) % kBenchTasks]->GetSerial());
                break;
            default:
                kManager.PostMessageToType(pkMessage, 1 + (m * 7) % kBenchTypes);
                break;
            }
        }
    }

    void Tick()
    {
        fTime += 1.0f / 60.0f;
        kManager.Tick(fTime);
    }

    // Each task got, in posting order, exactly the messages addressed to it.
    bool Check()
    {
        for (auto& pkTask : kTasks) {
            pkTask->m_bRecord = true;
            pkTask->m_kSeen.clear();
        }
        Post();
        Tick();
        bool bOk = true;
        for (auto& pkTask : kTasks) {
            std::vector<uint32_t> kExpected;
            for (int m = 0; m < kBenchMessages; ++m) {
                bool bTo = m % 3 == 0 || (m % 3 == 1 && kTasks[(m * 13) % kBenchTasks].get() == pkTask.get()) ||
                           (m % 3 == 2 && 1 + (m * 7) % kBenchTypes == pkTask->GetTypeId());
                if (bTo)
                    kExpected.push_back(static_cast<uint32_t>(m));
            }
            bOk = bOk && pkTask->m_kSeen == kExpected;
            pkTask->m_bRecord = false;
        }
        return bOk;
    }
};

void BM_TaskTick_Project(benchmark::State& state)
{
    BenchTasks kTasks;
    if (!kTasks.Check()) {
        state.SkipWithError("the messages were not delivered as addressed");
        return;
    }
    for (auto _ : state) {
        kTasks.Post();
        kTasks.Tick();
    }
    state.counters["messages"] = kBenchMessages;
    state.counters["tasks"] = kBenchTasks;
}

BENCHMARK(BM_TaskTick_Project)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::Ratios ratios;
    ratios.AddBudget("task tick, 200 tasks, 300 messages / 1 % of a frame", "BM_TaskTick_Project", kBenchBudget, 1.0);
    return bench::Run(argc, argv, ratios);
}
