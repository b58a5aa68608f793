#pragma once
// The mini radar (type 90, "InterfaceMiniRadar"): each frame, before the scene is drawn, it lays out the radar
// picture of window 9: the disc, the compass marks that turn with the camera, the own arrow and a marker for
// the partner devil, party members, other players, devils and NPCs within 2500 world units. It keeps the
// window's moon phase current and opens or closes the zone map from the radar's map button.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"
#include "client/graphics/KvModelBase.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderedTexture.h"

#include <cstdint>
#include <vector>

class RvTaskMessage;
struct IDirect3DTexture9;

class RvInterfaceMiniRadarTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_MINI_RADAR;
    static constexpr const char* TASK_NAME = "InterfaceMiniRadar";
    static constexpr int32_t WINDOW_ID = RV_WINDOW_RADAR;
    static constexpr int32_t MAP_TASK = RV_TASK_TYPE_INTERFACE_MAP;
    static constexpr float RANGE = 2500.0f;
    static constexpr uint32_t HIDDEN_EFFECT = 901;
    static constexpr int32_t MAP_BUTTON = 10;
    static constexpr unsigned int PICTURE_SIZE = 128;
    static constexpr const char* ATLAS_PATH = "interface/dds/IF.dds";

    // The atlas regions of the sprites.
    enum Region
    {
        DISC_BACKGROUND,
        DISC_OVERLAY,
        RING,
        COMPASS_A,
        COMPASS_B,
        COMPASS_C,
        COMPASS_D,
        OWN_ARROW,
        MARKER_PARTNER,
        MARKER_PARTY,
        MARKER_PLAYER,
        MARKER_KIND16,
        MARKER_NPC,
        REGION_COUNT
    };
    static const float REGIONS[REGION_COUNT][4];

    // A unit of the scene as the radar reads it.
    struct SceneUnit
    {
        int32_t iUnitId = 0;
        int iKind = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        bool bHasStatus = false;
        bool bHidden = false; // holds status effect 901
    };
    struct PartyEntry
    {
        int32_t iUnitId = 0;
        int32_t iPartnerUnitId = 0;
    };
    struct Scene
    {
        int32_t iOwnUnitId = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        float fFacingX = 1.0f;
        float fFacingY = 0.0f;
        int32_t iPartnerUnitId = 0;
        std::vector<SceneUnit> kUnits; // ascending unit id
        std::vector<PartyEntry> kParty;
    };
    // One sprite of the first pass: rectangle (left, top, width, height in the 128 x 128 target's texture
    // space), atlas region, translation and rotation in radians (about the sprite's origin).
    struct Sprite
    {
        int iRegion = 0;
        float afRect[4] = {};
        float afTranslation[2] = {};
        float fRotation = 0.0f;
    };

    RvInterfaceMiniRadarTask();
    ~RvInterfaceMiniRadarTask() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    void DrawRadar();
    void UpdateMoonPhase();
    void ToggleMapWindow();
    static void OpenWindow();
    static void CloseWindow();
    // Hands the window the radar picture when it is another than the one it shows.
    void PublishRadarTexture(IDirect3DTexture9* pkTexture);
    // The radar picture of window 9 (a control event of kind 14); null empties it.
    static void SetRadarTexture(IDirect3DTexture9* pkTexture);

    // The radar point (u, v) of a world point seen from (fOwnX, fOwnY).
    static void RadarPoint(float fOwnX, float fOwnY, float fX, float fY, float& fU, float& fV);
    static bool InRange(float fOwnX, float fOwnY, float fX, float fY);
    // The arrow angle in degrees of a facing vector.
    static float ArrowAngle(float fFacingX, float fFacingY);
    // The compass angle h in degrees of the camera's second rotation row (the 3.14-radian turn not included).
    static float CompassAngle(float fM10, float fM11, float fM12);
    // The first pass's sprites of a scene and compass rotation (radians), in drawing order.
    static std::vector<Sprite> LayOut(const Scene& kScene, float fCompass);

    // The renderer's texture of the radar picture, null before it is made.
    IDirect3DTexture9* GetRadarTexture() const;

    int32_t lastMoonValue = 100;
    KvModelBasePtr atlasHolder;
    NiScreenElementsPtr spriteQuad;
    NiRenderedTexturePtr finalTexture;
    NiRenderTargetGroupPtr finalTarget;
    NiRenderedTexturePtr workTexture;
    NiRenderTargetGroupPtr workTarget;
    NiScreenElementsPtr turnQuad;
    IDirect3DTexture9* publishedTexture = nullptr;
    std::vector<Sprite> lastSprites; // the last frame's first pass
    float lastCompassAngle = 0.0f;   // the last frame's turn of the second pass in radians, 3.14 included

protected:
    // Makes the two 128 x 128 targets and the quads over the atlas; false when the atlas cannot be loaded.
    bool BuildPicture();
    // Draws the sprites into the work target, then turns it by the compass into the final target under the ring.
    void RenderPicture(const std::vector<Sprite>& kSprites, float fCompass);
    void ReleasePicture();

    // False without the player information task, an own unit or the unit manager.
    virtual bool ReadScene(Scene& kOut) const;
    // The own character's zone; false without the player information task or an own unit id above 0.
    virtual bool ReadOwnZone(int32_t& iZoneId) const;
    // The camera's second rotation row; false without a camera.
    virtual bool ReadCameraRow(float afRow[3]) const;
};
