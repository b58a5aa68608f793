// The code-signature check of a program the size of the client (256 MB): VerifyProgramSignatureA
// reads the file (from the page cache) and verifies its Ed25519 trailer, against OpenSSL
// verifying the same bytes already in memory.

#include "bench/bench_pairs.h"

#include "tests/support/ProgramSigning.h"

#include <wintrust.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// 256u << 20 is 268,435,456 bytes, the signed part alone; the trailer comes on top of it.
constexpr size_t kProgramBytes = 256u << 20;

// Built once, on the first Get(), and shared by both checks. It has no destructor, so main frees
// the key and removes the folder.
struct SignedProgram
{
    std::string folder;
    std::string path;
    std::string bytes; // the signed file, trailer included
    EVP_PKEY* key = nullptr;

    static SignedProgram& Get()
    {
        static SignedProgram program;
        return program;
    }

private:
    SignedProgram()
    {
        char pattern[] = "/tmp/signature-bench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        path = folder + "/TalveriClient";
        std::string program(kProgramBytes, '\0');
        uint32_t seed = 2718;
        // A fixed seed gives the same bytes on every run. The top byte of each step is taken
        // because the low bits of a generator modulo a power of two repeat after short periods.
        for (char& c : program) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>(seed >> 24);
        }
        talveri::test::SigningKey signer;
        const std::string pem = folder + "/publisher.pem";
        signer.WritePublicKey(pem);
        setenv("TALVERI_PLATFORM_PUBLISHER_KEY", pem.c_str(), 1);
        bytes = signer.Sign(program);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a check can open it.
        std::ofstream(path, std::ios::binary) << bytes;
        FILE* file = std::fopen(pem.c_str(), "r");
        // Stays null if the PEM cannot be opened or parsed; main tests for that before either
        // check runs.
        key = file ? PEM_read_PUBKEY(file, nullptr, nullptr, nullptr) : nullptr;
        if (file)
            std::fclose(file);
    }
};

bool ProjectCheck()
{
    return VerifyProgramSignatureA(SignedProgram::Get().path.c_str(), nullptr, 0) != FALSE;
}

bool ReferenceCheck()
{
    const SignedProgram& program = SignedProgram::Get();
    const auto* bytes = reinterpret_cast<const unsigned char*>(program.bytes.data());
    // The message ends where the trailer starts, and the signature is the trailer's first
    // PROGRAM_SIGNATURE_SIZE bytes.
    const size_t signed_length = program.bytes.size() - PROGRAM_SIGNATURE_TRAILER_SIZE;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing and takes the whole message in one
    // call. Comparing with 1 matters: a mismatch gives 0, but other errors can be negative, which
    // would count as true.
    const bool valid =
        context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, program.key) == 1 &&
        EVP_DigestVerify(context, bytes + signed_length, PROGRAM_SIGNATURE_SIZE, bytes, signed_length) == 1;
    EVP_MD_CTX_free(context);
    return valid;
}

void BM_ProgramSignature_Project(benchmark::State& state)
{
    for (auto _ : state)
        if (!ProjectCheck()) {
            state.SkipWithError("the program did not verify");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kProgramBytes));
}

void BM_ProgramSignature_EvpInMemory(benchmark::State& state)
{
    for (auto _ : state)
        if (!ReferenceCheck()) {
            state.SkipWithError("the program did not verify");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kProgramBytes));
}

// Wall time, so that waiting on file reads counts too.
BENCHMARK(BM_ProgramSignature_Project)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramSignature_EvpInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    SignedProgram& program = SignedProgram::Get();
    // Building the program and one run of each check happen here, ahead of the timed loops.
    if (!program.key || !ProjectCheck() || !ReferenceCheck()) {
        std::fprintf(stderr, "signature: the check and OpenSSL disagree\n");
        return 1;
    }
    bench::Ratios ratios;
    // The aim is a speed ratio: at 0.8, a reference of 200 ms allows the project 250 ms.
    ratios.Add("code-signature check of a 256 MB program (read + Ed25519) / EVP verify in memory",
               "BM_ProgramSignature_Project", {"BM_ProgramSignature_EvpInMemory"}, 0.8);
    const int result = bench::Run(argc, argv, ratios);
    // Only after the run, since the benchmarks use the key and the file until then.
    EVP_PKEY_free(program.key);
    std::filesystem::remove_all(program.folder);
    return result;
}
