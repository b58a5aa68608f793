// The game session's receive path on a stream of typical server records (chat lines, ping
// echoes, clock packets, channel lists, unit moves and stops, status effects and skill
// results): header check, handler lookup, field reads, the
// task message posted and delivered by the task manager. The reference, on the same bytes in
// the same run, copies each record with memcpy and makes and frees one message-sized block.
// The repetitions of the two sides are interleaved and timed in processor time; the printed
// figure is the median of project speed / reference speed (aim: at least 0.25).

#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskMessage246.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"

#include "bench/bench_pairs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// 4096 is 341 full rounds of the twelve-way mix in BenchStream plus four more records, which are
// chat lines: 1368 chat lines, 682 records with id 87 and 341 of each other kind. main compares
// both sides' counts with this constant, so a record that yields no message, or two, stops the
// run.
constexpr int kBenchStreamRecords = 4096;
// The stream length is a multiple of this, so BenchProject ticks 64 times inside its loop and the
// last of those ticks falls on the last record.
constexpr int kBenchBatch = 64; // records between two deliveries

// One ready-made packet and the size of the message type paired with it. The size serves the
// reference alone, which allocates a block that big; the project side sees just the bytes.
struct BenchRecord
{
    std::string m_kBytes;
    size_t m_stMessageSize;
};

// Receives the messages that the session posts and counts them whatever their type. The count
// keeps growing over all runs, so callers work with differences.
class BenchCounterTask : public RvTask
{
public:
    BenchCounterTask()
    {
        SetTypeId(9100);
        SetName("BenchCounter");
    }
    bool RecvMsg(RvTaskMessage*) override
    {
        ++m_llMessages;
        return true;
    }
    long long m_llMessages = 0;
};

// The explicit length keeps zero bytes inside the packet, which a plain C string conversion would
// cut off. The copy is needed because the packer lives for one loop pass only.
std::string BenchBytes(const KvPacker& kPacker)
{
    return std::string(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize());
}

// Builds the records before any timing, so that packing costs neither side anything. The content
// depends on the index alone, which makes the stream the same in every run.
std::vector<BenchRecord> BenchStream()
{
    std::vector<BenchRecord> kStream;
    for (int i = 0; i < kBenchStreamRecords; ++i) {
        KvPacker kPacker;
        // The remainder sets the mix: out of twelve records four are chat lines, two have id 87,
        // and the other six remainders give one record of a kind each. Field order and widths must
        // match what the handler for that id reads.
        switch (i % 12) {
        case 0:
        case 1:
        case 2:
        case 3:
            kPacker.Init(40, "");
            kPacker.AddUShort(static_cast<uint16_t>(41 + i % 7));
            kPacker.AddString("Speaker" + std::to_string(i % 50));
            kPacker.AddString("a chat line of ordinary length, number " + std::to_string(i));
            kStream.push_back({BenchBytes(kPacker), sizeof(RvTaskMessage247)});
            break;
        case 4:
        case 5:
            kPacker.Init(87, "");
            kPacker.AddULong(static_cast<uint32_t>(i * 1000));
            kStream.push_back({BenchBytes(kPacker), sizeof(RvTaskMessage248)});
            break;
        case 6:
            kPacker.Init(115, "");
            kPacker.AddChar(1);
            // Here i leaves remainder 6 on division by 12, so this field is 6 or 18 and the next
            // one 6, 18, 30, 42 or 54, all within int8_t.
            kPacker.AddChar(static_cast<int8_t>(i % 24));
            kPacker.AddChar(static_cast<int8_t>(i % 60));
            kStream.push_back({BenchBytes(kPacker), sizeof(RvTaskMessage246)});
            break;
        case 8:
            kPacker.Init(29, "");
            // Since i % 12 is 8 here, i % 40 takes the ten multiples of 4 from 0 to 36, and the
            // values run 1000, 1004 up to 1036.
            kPacker.AddInt(1000 + i % 40);
            for (int f = 0; f < 7; ++f)
                kPacker.AddFloat(static_cast<float>(i + f));
            kStream.push_back({BenchBytes(kPacker), sizeof(RvUnitMoveMessage)});
            break;
        case 9:
            kPacker.Init(112, "");
            kPacker.AddInt(1000 + i % 40);
            for (int f = 0; f < 3; ++f)
                kPacker.AddFloat(static_cast<float>(i + f));
            kStream.push_back({BenchBytes(kPacker), sizeof(RvUnitStopMessage)});
            break;
        case 10:
            kPacker.Init(68, "");
            kPacker.AddInt(1000 + i % 40);
            // This 2 has to agree with the number of entries the loop below writes.
            kPacker.AddUInt(2);
            for (uint32_t uiId : {40u, 41u}) {
                kPacker.AddUInt(uiId);
                kPacker.AddInt(30000);
                kPacker.AddUChar(1);
            }
            kStream.push_back({BenchBytes(kPacker), sizeof(RvTaskMessage316)});
            break;
        case 11:
            kPacker.Init(56, "");
            kPacker.AddInt(1000 + i % 40);
            kPacker.AddUInt(3001);
            kPacker.AddChar(0);
            kPacker.AddUInt(1);
            kPacker.AddInt(-120);
            kPacker.AddInt(2000 + i % 40);
            kPacker.AddUChar(1);
            kPacker.AddInt(0);
            kPacker.AddUChar(0);
            kPacker.AddUShort(0);
            kPacker.AddUChar(0);
            kPacker.AddInt(0);
            for (int f = 0; f < 6; ++f)
                kPacker.AddFloat(static_cast<float>(f));
            kPacker.AddUChar(0);
            kPacker.AddUInt(1);
            kPacker.AddUInt(0);
            kPacker.AddUInt(42);
            kPacker.AddInt(5000);
            kPacker.AddUChar(1);
            kStream.push_back({BenchBytes(kPacker), sizeof(RvTaskMessage308)});
            break;
        // Reached for remainder 7 alone. The leading 8 must equal the number of channel entries
        // that follow.
        default:
            kPacker.Init(100, "");
            kPacker.AddChar(8);
            for (int c = 0; c < 8; ++c) {
                kPacker.AddString("Channel " + std::to_string(c + 1));
                kPacker.AddChar(1);
                kPacker.AddChar(static_cast<int8_t>(c));
            }
            kStream.push_back({BenchBytes(kPacker), sizeof(RvTaskMessage219)});
            break;
        }
    }
    return kStream;
}

// The project: every record through the session; the count of messages delivered.
long long BenchProject(RvGameNetwork& kNetwork, BenchCounterTask& kCounter, const std::vector<BenchRecord>& kStream)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // The counter is not reset between runs, so the result is the growth since this point.
    const long long llBefore = kCounter.m_llMessages;
    for (size_t i = 0; i < kStream.size(); ++i) {
        const std::string& kBytes = kStream[i].m_kBytes;
        kNetwork.OnReceive(0, reinterpret_cast<const unsigned char*>(kBytes.data()), static_cast<int>(kBytes.size()));
        // Delivery happens after records 64, 128 and so on up to 4096, which keeps the queue short
        // and puts the cost of the ticks inside the timed work.
        if ((i + 1) % kBenchBatch == 0)
            pkManager->Tick(pkManager->GetTime() + 0.016f);
    }
    // Two further ticks let messages that are still pending arrive before the counter is read; a
    // late one would otherwise be counted in the next run.
    pkManager->Tick(pkManager->GetTime() + 0.016f);
    pkManager->Tick(pkManager->GetTime() + 0.016f);
    return kCounter.m_llMessages - llBefore;
}

// The reference: a copy of every record and one message-sized block made and freed.
long long BenchReference(const std::vector<BenchRecord>& kStream, std::vector<unsigned char>& kCopy)
{
    long long llHandled = 0;
    for (const BenchRecord& kRecord : kStream) {
        // The one buffer is overwritten for each record and must hold the largest of them, which
        // BenchSetup ensures by sizing it to MAX_PACKET_SIZE.
        std::memcpy(kCopy.data(), kRecord.m_kBytes.data(), kRecord.m_kBytes.size());
        void* pvBlock = ::operator new(kRecord.m_stMessageSize);
        // Letting the pointer escape stops the compiler from removing the new and delete pair. The
        // byte stored next touches the block and depends on the copy, and ClobberMemory keeps the
        // memcpy from being dropped.
        benchmark::DoNotOptimize(pvBlock);
        static_cast<unsigned char*>(pvBlock)[0] = kCopy[0];
        ::operator delete(pvBlock);
        benchmark::ClobberMemory();
        ++llHandled;
    }
    return llHandled;
}

// State shared by both benchmarks and by main's check. The counter must be registered before the
// first BenchProject call, since a message that does not reach it is missing from the count.
struct BenchSetup
{
    BenchSetup()
    {
        RvTaskManager::GetInstance()->SetActive(true);
        pkCounter = new BenchCounterTask;
        RvTaskManager::GetInstance()->RegisterTask(pkCounter, "BenchCounter", 1, 0.0f, true, true);
        kNetwork.Connect("", 0); // client mode; the records come from the stream, not a socket
        kStream = BenchStream();
        kCopy.resize(KvPacketHeader::MAX_PACKET_SIZE);
    }
    RvGameNetwork kNetwork;
    BenchCounterTask* pkCounter;
    std::vector<BenchRecord> kStream;
    std::vector<unsigned char> kCopy;
};

// Built on the first call and kept until exit. main calls it before the benchmarks run, so
// construction stays out of the timings.
BenchSetup& Setup()
{
    static BenchSetup s_kSetup;
    return s_kSetup;
}

// One iteration is the whole stream with its ticks, so the item count is iterations times 4096 and
// the rate reads as records per second.
void BM_ProtocolReceive_Project(benchmark::State& state)
{
    BenchSetup& kSetup = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchProject(kSetup.kNetwork, *kSetup.pkCounter, kSetup.kStream));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBenchStreamRecords);
}

void BM_ProtocolReceive_Reference(benchmark::State& state)
{
    BenchSetup& kSetup = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchReference(kSetup.kStream, kSetup.kCopy));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBenchStreamRecords);
}

// main refers to both functions by their names as strings, so renaming one here means changing it
// there too.
BENCHMARK(BM_ProtocolReceive_Project)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProtocolReceive_Reference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Both sides must handle every record of the stream before either is timed.
    BenchSetup& kSetup = Setup();
    // These untimed runs also warm up both sides before the benchmarks start.
    const long long llProject = BenchProject(kSetup.kNetwork, *kSetup.pkCounter, kSetup.kStream);
    const long long llReference = BenchReference(kSetup.kStream, kSetup.kCopy);
    if (llProject != kBenchStreamRecords || llReference != kBenchStreamRecords) {
        std::fprintf(stderr, "protocol receive: project handled %lld, reference %lld of %d records\n", llProject,
                     llReference, kBenchStreamRecords);
        return 1;
    }
    bench::Ratios kRatios;
    kRatios.Add("protocol receive path (session and tasks / memcpy and one block)", "BM_ProtocolReceive_Project",
                {"BM_ProtocolReceive_Reference"}, 0.25);
    return bench::Run(argc, argv, kRatios);
}
