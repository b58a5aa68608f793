#pragma once
// Flag values of the kit's controls, by the names the theme uses: one header, from which the theme's
// flag-type tables are built later. Control words are 64-bit: the first word low, the second word high.

#include <cstdint>

// ---- buttons (button flags of GButtonCtrl::Init; 64-bit)
inline constexpr uint64_t GFC_CF_BUTTON_LEFT = 0x400;
inline constexpr uint64_t GFC_CF_BUTTON_VCENTER = 0x300;
inline constexpr uint64_t GFC_CF_BUTTON_MULTILINE_OFF = 0x2000;
inline constexpr uint64_t GFC_CF_BUTTON_WRAP_WORD = 0x8000;
inline constexpr uint64_t GFC_CF_BUTTON_JUST_LEFT = 0x10000;
inline constexpr uint64_t GFC_CF_BUTTON_TEXT_VCENTER = 0x300000;
inline constexpr uint64_t GFC_CF_BUTTON_TEXT_RIGHT = 0x800000;
inline constexpr uint64_t GFC_CF_BUTTON_CROP_NONE = 0x1000000;
inline constexpr uint64_t GFC_CF_BUTTON_CROP_DOTTED = 0x4000000;
inline constexpr uint64_t GFC_CF_BUTTON_TRACKEDPRESS_OFF = 0x20000000;
inline constexpr uint64_t GFC_CF_BUTTON_DOWNOFFSET_CONTENT = 0x4000000000;
inline constexpr uint64_t GFC_CF_BUTTON_HCENTER = 0xC00;
// The focus indicator's kind, the field 0x700000000 (shifted down by 32: 1 none ... 5 control).
inline constexpr uint64_t GFC_CF_BUTTON_FOCUS_NONE = 0x100000000;
inline constexpr uint64_t GFC_CF_BUTTON_FOCUS_TEXT = 0x200000000;
inline constexpr uint64_t GFC_CF_BUTTON_FOCUS_IMAGE = 0x300000000;
inline constexpr uint64_t GFC_CF_BUTTON_FOCUS_CONTENT = 0x400000000;
inline constexpr uint64_t GFC_CF_BUTTON_FOCUS_CONTROL = 0x500000000;
// Button modes (the mode word of GButtonCtrl::Init).
inline constexpr uint32_t GFC_BUTTON_MODE_CHECK = 0x1;  // toggles 0 and 1
inline constexpr uint32_t GFC_BUTTON_MODE_RADIO = 0x2;  // writes its toggle value into the shared int
inline constexpr uint32_t GFC_BUTTON_MODE_TOGGLE = 0x4; // stays down until pressed again (the combo's pop-up button)

// ---- scroll bars and sliders (range flag word)
inline constexpr uint32_t GFC_CF_SCROLL_HORIZONTAL = 0x1;
inline constexpr uint32_t GFC_CF_SLIDER_VERTICAL = 0x1;
inline constexpr uint32_t GFC_CF_SLIDER_TRACK_HIDDEN = 0x8;
inline constexpr uint32_t GFC_CF_SLIDER_FILL_COLOR = 0x8000;
inline constexpr uint32_t GFC_CF_SLIDER_FILL_UP = 0x1000;
inline constexpr uint32_t GFC_CF_SLIDER_FILL_DOWN = 0x2000;
inline constexpr uint32_t GFC_CF_SLIDER_FILL_ALL = 0x3000;
inline constexpr uint64_t GFC_CF_SLIDER_ITEMS_HIDDEN = 0x100000000ull;
inline constexpr uint64_t GFC_CF_SLIDER_NOINNERFILL = 0x100000000000ull;

// ---- edits (edit word 1)
inline constexpr uint32_t GFC_CF_EDIT_READONLY = 0x1;
inline constexpr uint32_t GFC_CF_EDIT_NOINNERFILL = 0x10; // in the field 0x30
inline constexpr uint32_t GFC_CF_EDIT_MULTILINE = 0x10000;
inline constexpr uint32_t GFC_CF_EDIT_OVERWRITE = 0x100000;
inline constexpr uint32_t GFC_CF_EDIT_OVERWRITE_DISABLE = 0x400000;
// Edit word 2: the edit makes its own scroll frame.
inline constexpr uint32_t GFC_CF_EDIT_SCROLLFRAME = 0x100000;
inline constexpr uint32_t GFC_CF_EDIT_SCROLLFRAME_V = 0x10000;

// ---- tabs
inline constexpr uint32_t GFC_CF_TAB_TOP = 0;
inline constexpr uint32_t GFC_CF_TAB_BOTTOM = 1;
inline constexpr uint32_t GFC_CF_TAB_LEFT = 2;
inline constexpr uint32_t GFC_CF_TAB_RIGHT = 3;

// ---- borders
inline constexpr uint32_t GFC_CF_BORDER_HSIZABLE = 0x1;
inline constexpr uint32_t GFC_CF_BORDER_VSIZABLE = 0x2;
inline constexpr uint32_t GFC_CF_BORDER_HMOVABLE = 0x4;
inline constexpr uint32_t GFC_CF_BORDER_VMOVABLE = 0x8;
inline constexpr uint32_t GFC_CF_BORDER_TITLE = 0x10;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_POS_INSIDE = 0x4000;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_POS_OUTSIDE = 0x8000;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_POS_CENTER = 0xC000;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_LOC_TOP = 0x10000;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_LOC_BOTTOM = 0x20000;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_LOC_LEFT = 0x30000;
inline constexpr uint32_t GFC_CF_BORDER_TITLE_LOC_RIGHT = 0x40000;
