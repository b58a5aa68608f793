#pragma once
// The account web page task (type 168): opens the account site's authentication page in the in-game web page
// (the account's credentials in the body of an HTTPS POST, never in the address or a log), frames it with
// the side strip 377, docks the chat window beside it and holds back a group of game tasks while the page is
// shown, and follows the site's colour setting, the moon phase and the game clock in the strip.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <string>

class RvInterfaceWebSystemTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_WEB_SYSTEM;
    static constexpr const char* TASK_NAME = "RvInterfaceWebSystemTask";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_WEB_SYSTEM;
    static constexpr int32_t CHAT_WINDOW_ID = RV_WINDOW_CHAT;
    static constexpr int32_t PAGE_MODE = 9;
    static constexpr const char* SITE_SETTING = "AccountSiteAddress";
    static constexpr const char* AUTH_PATH = "index/auth";
    static constexpr float COLOUR_CHECK_INTERVAL = 0.5f;
    static constexpr int32_t HOLD_TYPES[9] = {19, 18, 22, 23, 39, 25, 64, 65, 24};

    RvInterfaceWebSystemTask();
    ~RvInterfaceWebSystemTask() override;

    bool Initialize() override { return true; }
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // "key=value&..." with every value escaped as a form field.
    static std::string FormEscape(const std::string& kValue);
    // The site's authentication page under the base address: empty unless the base is an https address
    // without query, fragment or credentials.
    static std::string AuthAddress(const std::string& kBase);
    // The colour kind a "layout_color" cookie value gives (blue 1, white 2, pink 3, other 0); -1 without one.
    static int32_t LayoutColourOf(const std::string& kCookies);

    float lastColourCheck = 0.0f;
    int32_t lastMoonPhase = -1;
    int32_t lastMinutes = -1;
    int32_t frameWindow = 0;

private:
    void OpenAccountPage();
    void ShowPage();
    void HidePage();
    void SendHoldGroup(uint32_t uiCode);
    void SetModeOpen(bool bOpen) const;
    void DockChat(bool bDock) const;
    void EndSelf();
    void Finish();

    std::string siteBase;
    bool pageShown = false;
    bool holdRaised = false;
    bool ended = false;
};
