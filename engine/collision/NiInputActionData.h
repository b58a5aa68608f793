#pragma once
// One triggered action in the input system's queue.

class NiInputActionData
{
public:
    unsigned int m_uiAppData = 0;
    unsigned int m_uiDeviceID = 0xFFFFFFFF;
    int m_iValue = 0;
    unsigned int m_uiContext = 0;
    unsigned int m_uiSequence = 0;
};
