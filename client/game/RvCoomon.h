#pragma once
// The client's shared helpers: free functions as static members, no instance state. Windows,
// interface tasks and unit code use them to turn table texts into what the player reads, to
// dress avatars and to read unit data.
//
// Each group's bodies live in a source of its own (RvCoomon<Group>.cpp).

#include <cstdint>

class RvCoomon
{
public:
    RvCoomon() = delete;

    // --- Avatar parts and the colour palette ---

    // --- Message tags, system messages and text helpers ---

    // --- Tooltips, commands, requests and unit data helpers ---
};
