#pragma once
// The buttons a title bar can hold: for each, the title-bar flags that want it, its name, its eight property
// ids and the request it sends. Built once on first use; a last row without a name ends it.

#include <cstdint>

inline constexpr uint32_t GFC_CF_TITLEBAR_CLOSEBOX = 0x1;
inline constexpr uint32_t GFC_CF_TITLEBAR_MINBOX = 0x2;
inline constexpr uint32_t GFC_CF_TITLEBAR_MAXBOX = 0x4;
inline constexpr uint32_t GFC_CF_TITLEBAR_COLLAPSEBOX = 0x8;
inline constexpr uint32_t GFC_CF_TITLEBAR_MINRESTOREBOX = 0x10;
inline constexpr uint32_t GFC_CF_TITLEBAR_MAXRESTOREBOX = 0x20;
inline constexpr uint32_t GFC_CF_TITLEBAR_COLLAPSERESTOREBOX = 0x40;
inline constexpr uint32_t GFC_CF_TITLEBAR_HELPBOX = 0x80;

struct GTitleBarButton
{
    uint32_t mask;  // the button is wanted when flags & mask == value
    uint32_t value;
    const char* name;
    uint16_t childTemplate;
    uint16_t style;
    uint16_t alignFlags;
    uint16_t sizeIndex;
    uint16_t sizeWidth;
    uint16_t sizeSpacing;
    uint16_t toolTip;
    uint16_t message;
    int32_t code; // 0 close, 1 minimise, 2 maximise, 3 collapse, 4 restore (the help button: 0)
};

// The table, by address: Close, Collapse, CollapseRestore, Max, MaxRestore, Min, MinRestore, Help, then the end.
const GTitleBarButton* GetTitleBarButtonTable();
