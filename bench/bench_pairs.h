#pragma once
// What every benchmark program shares: pairs of the project's code and a reference on the
// same input, run interleaved with repetitions, and the median of project speed / reference
// speed per pair (above 1: the project is faster) printed with its aim and "meets" or
// "misses". A reference may be the sum of several runs (the plain echo plus the cipher alone)
// or a fixed time budget. With TALVERI_BENCH_TABLE naming a file, the rows are appended to it
// as well, so that scripts/bench can end with one table of every ratio.
//
// Under OPENSSL_ia32cap the project's own instruction choice follows the same mask (AES-NI,
// SHA-NI, AVX2, SSSE3, BMI1), so that the portable paths are compared with each other.

#include "client/net/transport/qnt_blowfish.h"
#include "client/net/transport/qnt_rijndael_aesni.h"
#include "client/net/transport/qnt_sha1_blocks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace bench {

// Every benchmark program works in a temporary folder of its own from before its main to its end (the folder is
// removed then), so the logs and files the measured code writes beside itself never land in the folder it was
// started from.
class WorkFolder
{
public:
    WorkFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/talveri-bench-work-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        std::error_code ec;
        std::filesystem::current_path(folder, ec);
    }
    ~WorkFolder()
    {
        if (folder.empty())
            return;
        std::error_code ec;
        std::filesystem::current_path(folder.parent_path(), ec);
        std::filesystem::remove_all(folder, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    std::filesystem::path folder;
};
inline WorkFolder g_workFolder;

// The CPU time the calling thread has used, in seconds: what a step costs the program, whatever else the machine
// is doing and however long the step sleeps.
inline double ThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time of one call of f, over the iterations.
template <class F> double ThreadSecondsOf(F&& f, int iterations = 1)
{
    const double start = ThreadSeconds();
    for (int i = 0; i < iterations; ++i)
        f();
    return (ThreadSeconds() - start) / iterations;
}

// The median of the values (0 for none).
inline double MedianValue(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median over the pairs of reference time / project time, one call of each timed back to back
// on the thread's clock, which of the two goes first swapped every pair. For two codes at the same
// bound of the processor, where the drift of the machine's speed between repetitions seconds apart
// outweighs their difference.
template <class P, class R> double AlternatingRatio(P&& project, R&& reference, int pairs)
{
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const bool projectFirst = i % 2 == 0;
        const double start = ThreadSeconds();
        projectFirst ? project() : reference();
        const double middle = ThreadSeconds();
        projectFirst ? reference() : project();
        const double end = ThreadSeconds();
        const double projectTime = projectFirst ? middle - start : end - middle;
        const double referenceTime = projectFirst ? end - middle : middle - start;
        if (projectTime > 0)
            ratios.push_back(referenceTime / projectTime);
    }
    return MedianValue(std::move(ratios));
}

// The reference of the UI frames: a memcpy of a 1024 x 768 x 4 screen.
struct ScreenCopy
{
    std::vector<uint32_t> source = std::vector<uint32_t>(1024 * 768, 0x11223344u);
    std::vector<uint32_t> target = std::vector<uint32_t>(1024 * 768, 0);
    void Run()
    {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
};

// The number --benchmark_repetitions=N asks for, for benchmarks that run their own rounds (the given number
// without the flag or with a bad one).
inline int Repetitions(int argc, char** argv, int fallback)
{
    const char* flag = "--benchmark_repetitions=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            const int value = std::atoi(argv[i] + std::strlen(flag));
            return value > 0 ? value : fallback;
        }
    return fallback;
}

// The capability words OpenSSL reads from OPENSSL_ia32cap ("[~]word0[:[~]word1]"), as the bits
// that the variable takes away: word 0 is CPUID 1 (EDX low, ECX high), word 1 CPUID 7 (EBX low,
// ECX high). Read as OpenSSL reads it: a number without '~' replaces its word, taking away every
// bit it does not have; a value that starts with ':' keeps word 0; without a ':' part word 1 is
// taken away whole (SHA-NI and AVX2 with it); "~" with FXSR (bit 24) takes PCLMULQDQ, XOP,
// AES-NI and AVX away as well. Numbers are C literals (0x hexadecimal, 0 octal, else decimal).
struct CpuMask
{
    uint64_t cleared[2] = {0, 0};
    std::string text;

    static CpuMask FromEnvironment()
    {
        const char* value = std::getenv("OPENSSL_ia32cap");
        return value ? FromText(value) : CpuMask{};
    }

    static CpuMask FromText(const char* value)
    {
        CpuMask mask;
        mask.text = *value ? value : "\"\"";
        const char* at = value;
        if (*at == '~') {
            uint64_t bits = std::strtoull(at + 1, nullptr, 0);
            if (bits & (uint64_t{1} << 24))
                bits |= uint64_t{(1u << 1) | (1u << 11) | (1u << 25) | (1u << 28)} << 32;
            mask.cleared[0] = bits;
        } else if (*at != ':') {
            mask.cleared[0] = ~std::strtoull(at, nullptr, 0);
        }
        const char* colon = std::strchr(value, ':');
        if (!colon) {
            mask.cleared[1] = ~uint64_t{0};
        } else if (colon[1] == '~') {
            mask.cleared[1] = std::strtoull(colon + 2, nullptr, 0);
        } else {
            mask.cleared[1] = ~std::strtoull(colon + 1, nullptr, 0);
        }
        return mask;
    }

    bool Cleared(int word, int bit) const { return (cleared[word] >> bit) & 1; }
    bool Any() const { return !text.empty(); }

    // Sets the project's switches from the mask.
    void Apply() const
    {
        if (!Any())
            return;
        if (Cleared(0, 32 + 25)) // AES-NI
            qnt_rijndael_aesni_allow(0);
        if (Cleared(1, 32 + 9) || Cleared(1, 5)) // VAES, AVX2
            qnt_rijndael_vaes_allow(0);
        int sha = QNT_SHA1_ALL;
        if (Cleared(1, 29)) // SHA-NI
            sha &= ~QNT_SHA1_SHANI;
        if (Cleared(1, 5) || Cleared(1, 3) || Cleared(1, 8) || Cleared(0, 32 + 28)) // AVX2, BMI1, BMI2, AVX
            sha &= ~QNT_SHA1_AVX2;
        if (Cleared(0, 32 + 9)) // SSSE3
            sha &= ~(QNT_SHA1_SSSE3 | QNT_SHA1_AVX2);
        qnt_sha1_allow(sha);
        if (Cleared(1, 3)) // BMI1
            qnt_blowfish_bmi_allow(0);
    }
};

inline const CpuMask& Mask()
{
    static const CpuMask mask = CpuMask::FromEnvironment();
    return mask;
}

struct Pair
{
    std::string label;
    std::string project;
    std::vector<std::string> references; // their times add up
    double budget_seconds = 0;           // instead of references: a fixed time
    double aim = 1.0;                    // the least acceptable ratio
    double measured = -1;                // a ratio measured outside the benchmarks, when not negative
    size_t measuredRepetitions = 1;      // the repetitions that ratio is the median of
    // When not 0: the project's time above the references' (without the budget), per unit, is
    // shown beside the ratio (the renderer's own cost per draw call above the device calls it
    // makes; a load's time per object against a budget).
    double ownCostUnits = 0;
    std::string ownCostUnit = {};
    std::string ownCostWhat = {};
    // When not empty: a benchmark run for scale only, whose time is shown beside the ratio (it is no
    // row of its own: a row always has an aim).
    std::string scale = {};
    std::string scaleWhat = {};
};

class Ratios : public benchmark::ConsoleReporter
{
public:
    void Add(const std::string& label, const std::string& project, std::vector<std::string> references, double aim)
    {
        m_pairs.push_back({label, project, std::move(references), 0, aim});
    }
    void AddBudget(const std::string& label, const std::string& project, double seconds, double aim)
    {
        m_pairs.push_back({label, project, {}, seconds, aim});
    }
    void AddMeasured(const std::string& label, double ratio, double aim, size_t repetitions = 1)
    {
        m_pairs.push_back({label, "", {}, 0, aim, ratio, repetitions});
    }
    // The last pair added shows its own cost per unit beside its ratio.
    void ShowOwnCost(double units, const std::string& unit, const std::string& what = "own cost")
    {
        if (!m_pairs.empty()) {
            m_pairs.back().ownCostUnits = units;
            m_pairs.back().ownCostUnit = unit;
            m_pairs.back().ownCostWhat = what;
        }
    }
    // The last pair added shows the time of a benchmark run for scale only beside its ratio, and how
    // many times of it the project takes.
    void ShowScale(const std::string& benchmark, const std::string& what)
    {
        if (!m_pairs.empty()) {
            m_pairs.back().scale = benchmark;
            m_pairs.back().scaleWhat = what;
        }
    }

    // Keeps the seconds per iteration of every repetition (processor time, or wall time for
    // the benchmarks that ask for it with UseRealTime, such as the round trips that wait on the
    // network); prints the aggregates only.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            m_seen[Key(run)] = true;
            if (run.run_type == Run::RT_Iteration) {
                if (!run.error_occurred && run.iterations > 0)
                    m_times[Key(run)].push_back((UsesRealTime(run) ? run.real_accumulated_time
                                                                   : run.cpu_accumulated_time) /
                                                static_cast<double>(run.iterations));
                if (run.repetitions <= 1 || run.error_occurred)
                    shown.push_back(run);
            } else if (run.aggregate_name == "median") {
                shown.push_back(run);
            }
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The table of this program's pairs; appended to TALVERI_BENCH_TABLE too. Returns the
    // number of pairs that miss their aim or have no ratio.
    int PrintTable() const
    {
        std::string table;
        int misses = 0;
        for (const Pair& pair : m_pairs) {
            // A pair left out by --benchmark_filter has no row.
            if (pair.measured < 0 && !m_seen.count(pair.project))
                continue;
            double ratio = 0;
            size_t repetitions = 0;
            bool ok = Median(pair, &ratio, &repetitions);
            char row[256];
            std::string label = pair.label;
            if (Mask().Any())
                label += " [OPENSSL_ia32cap=" + Mask().text + "]";
            if (!ok) {
                std::snprintf(row, sizeof(row), "%-72s %8s  aim >= %.2f  misses (a run is missing)\n", label.c_str(),
                              "-", pair.aim);
                ++misses;
            } else if (!(pair.aim > 0)) {
                // Any ratio meets an aim of 0: such a row would say nothing.
                std::snprintf(row, sizeof(row), "%-72s %8.3f  aim >= %.2f  misses (a row needs an aim above 0)",
                              label.c_str(), ratio, pair.aim);
                ++misses;
            } else {
                bool meets = ratio >= pair.aim;
                misses += meets ? 0 : 1;
                std::snprintf(row, sizeof(row), "%-72s %8.3f  aim >= %.2f  %s (median of %zu)", label.c_str(), ratio,
                              pair.aim, meets ? "meets" : "misses", repetitions);
            }
            table += row;
            if (ok && pair.ownCostUnits > 0) {
                double project = MedianOf(pair.project);
                double reference = 0;
                for (const std::string& name : pair.references)
                    reference += MedianOf(name);
                std::snprintf(row, sizeof(row), "; %s %.0f ns a %s", pair.ownCostWhat.c_str(),
                              (project - reference) * 1e9 / pair.ownCostUnits, pair.ownCostUnit.c_str());
                table += row;
            }
            if (ok && !pair.scale.empty() && MedianOf(pair.scale) > 0) {
                double project = pair.measured < 0 ? MedianOf(pair.project) : 0;
                std::snprintf(row, sizeof(row), "; %s %.1f us", pair.scaleWhat.c_str(), MedianOf(pair.scale) * 1e6);
                table += row;
                if (project > 0) {
                    std::snprintf(row, sizeof(row), " (the project %.0f x it)", project / MedianOf(pair.scale));
                    table += row;
                }
            }
            if (table.empty() || table.back() != '\n')
                table += "\n";
        }
        std::printf("\n%-72s %8s\n%s", "project speed / reference speed", "ratio", table.c_str());
        if (const char* path = std::getenv("TALVERI_BENCH_TABLE")) {
            if (FILE* file = std::fopen(path, "a")) {
                std::fputs(table.c_str(), file);
                std::fclose(file);
            }
        }
        return misses;
    }

    // The median seconds per iteration of one benchmark over its repetitions (0 when it did not run).
    double MedianSeconds(const std::string& name) const { return MedianOf(name); }

private:
    double MedianOf(const std::string& name) const
    {
        auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty())
            return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        size_t mid = times.size() / 2;
        return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
    }

    // UseRealTime names "real_time" in the run's time type; MeasureProcessCPUTime alone names "process_time", and
    // its processor time of every thread is the CPU time the run reports.
    static bool UsesRealTime(const Run& run) { return run.run_name.time_type.find("real_time") != std::string::npos; }

    static std::string Key(const Run& run)
    {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    // The median over the repetitions of reference time / project time, repetition i of each
    // side with repetition i of the other.
    bool Median(const Pair& pair, double* ratio, size_t* repetitions) const
    {
        if (pair.measured >= 0) {
            *ratio = pair.measured;
            *repetitions = pair.measuredRepetitions;
            return true;
        }
        auto project = m_times.find(pair.project);
        if (project == m_times.end() || project->second.empty())
            return false;
        size_t n = project->second.size();
        std::vector<const std::vector<double>*> references;
        for (const std::string& name : pair.references) {
            auto found = m_times.find(name);
            if (found == m_times.end() || found->second.empty())
                return false;
            references.push_back(&found->second);
            n = std::min(n, found->second.size());
        }
        std::vector<double> ratios;
        for (size_t i = 0; i < n; ++i) {
            double reference = pair.budget_seconds;
            for (const std::vector<double>* times : references)
                reference += (*times)[i];
            if (project->second[i] > 0)
                ratios.push_back(reference / project->second[i]);
        }
        if (ratios.empty())
            return false;
        std::sort(ratios.begin(), ratios.end());
        size_t mid = ratios.size() / 2;
        *ratio = ratios.size() % 2 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2;
        *repetitions = ratios.size();
        return true;
    }

    std::vector<Pair> m_pairs;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, bool> m_seen;
};

// Runs the registered benchmarks with at least 10 repetitions, interleaved, unless the command
// line says otherwise, and prints the table. The mask of OPENSSL_ia32cap is applied first.
// 1 when a pair misses its aim or has no ratio, else 0.
inline int Run(int argc, char** argv, Ratios& ratios)
{
    Mask().Apply();
    std::vector<std::string> args(argv, argv + argc);
    auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(), [&](const std::string& a) { return a.rfind(flag, 0) == 0; });
    };
    if (!given("--benchmark_repetitions"))
        args.push_back("--benchmark_repetitions=10");
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back("--benchmark_enable_random_interleaving=true");
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    benchmark::RunSpecifiedBenchmarks(&ratios);
    const int misses = ratios.PrintTable();
    benchmark::Shutdown();
    return misses > 0 ? 1 : 0;
}

} // namespace bench
