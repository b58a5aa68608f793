#pragma once
// The screen modes of full-screen features (type 43): while a mode runs every window of hide set A
// is hidden except the mode's own list; special dialogs are closed at its start and restored at
// its end. Modes queue; mode 1 (event scene) pre-empts the current mode, and mode 11 (open-all)
// gives way to any other. Feature tasks find the task by type and call RequestMode and
// ReleaseMode.

#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <deque>
#include <set>

// What the feature tasks that a screen mode closes and reopens (types 166, 51 and 151) report of
// themselves, so that the mode can open them again as they were. A task without it gives the
// defaults.
class RvScreenModeFeature
{
public:
    virtual ~RvScreenModeFeature() = default;
    // Type 166: its flag.
    virtual bool GetModeFlag() const { return false; }
    // Type 51: its two state bytes and its state.
    virtual uint8_t GetModeByte(int) const { return 255; }
    virtual int32_t GetModeState() const { return 0; }
    // Type 151: its three values.
    virtual int32_t GetModeValue(int) const { return -1; }
};

class RvSkipNonvisualTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_SKIP_NONVISUAL;
    static constexpr const char* TASK_NAME = "RvSkipNonvisualTask";
    static constexpr int32_t MODE_EVENT_SCENE = 1;
    static constexpr int32_t MODE_DIRECT_TRADE = 4;
    static constexpr int32_t MODE_WEB_PAGE = 9;
    static constexpr int32_t MODE_OPEN_ALL = 11;

    RvSkipNonvisualTask();
    ~RvSkipNonvisualTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    bool RequestMode(int32_t iMode);
    // False only when the mode is neither current nor waiting.
    bool ReleaseMode(int32_t iMode);
    bool OpenWindowId(int32_t iMode) { return RequestMode(iMode); }
    bool CloseWindowId(int32_t iMode) { return ReleaseMode(iMode); }

    int32_t GetCurrentMode() const { return m_iCurrentMode; }
    const std::deque<int32_t>& GetWaitingModes() const { return m_kWaiting; }
    const std::set<int32_t>& GetHiddenSpecialWindows() const { return m_kHiddenSpecial; }

    // The window list of a mode (null and 0 for a mode without one).
    static const int32_t* GetModeWindows(int32_t iMode, int* piCount);

private:
    void Switch(int32_t iMode, bool bOn);
    bool RunModeAction(int32_t iMode, bool bOn);
    void SaveEventSceneFeatures();
    void RestoreEventSceneFeatures();
    void SaveItemDetail();
    void RestoreItemDetail();

    int32_t m_iCurrentMode = 0;
    std::deque<int32_t> m_kWaiting;
    std::set<int32_t> m_kHiddenSpecial;

    // The feature state saved by modes 1 and 4.
    bool m_bHad166 = false;
    bool m_bHad51 = false;
    bool m_bHad151 = false;
    bool m_bFlag166 = false;
    bool m_bState51Was2 = false;
    uint8_t m_aucBytes51[2] = {255, 255};
    int32_t m_aiValues151[3] = {-1, -1, -1};
};
