// An NPC talk line on arbitrary bytes: the speaker before ">>", the picture between "[[" and
// "]]", the seconds after "//" and the line breaks around the text taken apart, and the time
// the line stays. Checked: the parts come from the line (never longer than it), the text keeps
// no line break at either end, and the time is a number the task clock can take.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes the saved inputs (into the folder
// given as its argument): lines of the forms the talk table holds.

#include "client/tasks/RvEventNpcTalkTask.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    if (stSize > (1u << 16))
        return 0;
    const std::string kLine(reinterpret_cast<const char*>(pucData), stSize);
    RvEventNpcTalkTask::TalkLine kParsed;
    FuzzHeapSweep(FuzzHash(pucData, stSize), [&](bool) { kParsed = RvEventNpcTalkTask::ParseLine(kLine); });
    if (kParsed.kSpeaker.size() + kParsed.kText.size() > stSize)
        __builtin_trap();
    if (kParsed.bHasSpeaker && kParsed.kSpeaker.find(">>") != std::string::npos)
        __builtin_trap(); // the speaker ends at the first marker
    if (!kParsed.kText.empty() && (kParsed.kText.front() == '\n' || kParsed.kText.back() == '\n'))
        __builtin_trap();
    const float fSeconds = RvEventNpcTalkTask::LineSeconds(kParsed);
    if (std::isnan(fSeconds) || fSeconds < 0.0f)
        __builtin_trap();
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const char* const apcLines[] = {
        "Kirin>>Welcome to the shrine.[[120]]//3.5\r\n",
        "\xE5\xB7\xAB\xE5\xA5\xB3>>\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF",
        "The gate is closed.//0",
        "[[7]]A picture only",
        "text [[99 without its end",
        "\n\r\nline breaks around\n\n",
    };
    int iIndex = 0;
    for (const char* pcLine : apcLines) {
        const std::string kPath = std::string(argv[1]) + "/line-" + std::to_string(iIndex++);
        FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        if (!pkFile)
            return 1;
        const size_t stLength = std::char_traits<char>::length(pcLine);
        const bool bWritten = std::fwrite(pcLine, 1, stLength, pkFile) == stLength;
        if (std::fclose(pkFile) != 0 || !bWritten)
            return 1;
    }
    return 0;
}
#endif
