#pragma once
// The records a window is opened, restored, minimised, maximised and closed with. A null record means the
// defaults of each.

#include <cstdint>

// Bring-to-front options: the stacking layer (-1 keeps the current one), whether the window becomes the
// active window, and a byte passed through.
class WindowRestoreOption
{
public:
    WindowRestoreOption() = default;
    WindowRestoreOption(int32_t iLayer, uint8_t ucMakeActive) : m_iLayer(iLayer), m_ucMakeActive(ucMakeActive) {}
    virtual ~WindowRestoreOption() = default;

    int32_t m_iLayer = -1;
    uint8_t m_ucMakeActive = 1;
    uint8_t m_ucPassThrough = 0;
};

class WindowRestoreParam
{
public:
    WindowRestoreParam() = default;
    virtual ~WindowRestoreParam() = default;

    int32_t m_iOwnerHandle = 0;
    uint8_t m_ucOpeningEffects = 1;   // play the sound (and a window's own fade) of the change
    uint8_t m_ucShowInHideMode = 0;   // open even while the window's hide switch is on
    WindowRestoreOption m_kOption;
};

// For minimising and closing: whether the change plays its sound.
class WindowStateParam
{
public:
    WindowStateParam() = default;
    explicit WindowStateParam(uint8_t ucPlaySound) : m_ucPlaySound(ucPlaySound) {}
    virtual ~WindowStateParam() = default;

    uint8_t m_ucPlaySound = 1;
};

// For maximising: the restore record used when the window must first be restored, and the sound switch.
class WindowMaximizeParam
{
public:
    virtual ~WindowMaximizeParam() = default;

    WindowRestoreParam m_kRestore;
    uint8_t m_ucPlaySound = 1;
};
