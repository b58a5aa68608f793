// Writes the Blowfish initial state (P-array, then the four S-boxes: 1042 words of pi's
// fraction) as a C++ source, run by the build so the program carries the table ready-made.
// Usage: qnt_blowfish_table_gen <output.cpp>

#include "client/net/transport/qnt_blowfish_pi.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    constexpr int kPWords = 18;
    constexpr int kWords = kPWords + 4 * 256;
    std::vector<uint32_t> words = qnt_blowfish_pi::qnt_pi_fraction_words(kWords);
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by qnt_blowfish_table_gen: the fraction of pi, %d words.\n\n", kWords);
    std::fprintf(out, "#include \"client/net/transport/qnt_blowfish.h\"\n\n");
    std::fprintf(out, "alignas(64) extern const qnt_blowfish_state qnt_blowfish_initial_table = {\n    {");
    for (int i = 0; i < kWords; ++i) {
        if (i == kPWords)
            std::fprintf(out, "},\n    {");
        if ((i < kPWords ? i : i - kPWords) % 6 == 0)
            std::fprintf(out, "\n        ");
        std::fprintf(out, "0x%08Xu,", words[static_cast<size_t>(i)]);
        if ((i < kPWords ? i : i - kPWords) % 6 != 5)
            std::fprintf(out, " ");
    }
    std::fprintf(out, "},\n};\n");
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
