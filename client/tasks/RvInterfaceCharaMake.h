#pragma once
// The character creation task (type 83, "RvInterfaceCharaMake"): the world choice (window 268), the creation
// form (267) with its choices and the preview on the character stage, the creation request and the way back to
// the character selection. It is idle with both windows closed until the scene forwards message 6.
//
// Messages: takes 155 (worlds) and 156 (creation result) from the lobby, and from the scene 0 (window press:
// param1 value, param2 group), 1 (list choice: param1 position, param2 group), 5 (the chosen world) and 6 (start);
// posts 146 (the creation request), 2 (the preview's place) to the selection task (84), 4 (back to the
// selection) and 5 (the chosen world) to the scene (85).

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTask.h"
#include "client/app/RvTaskTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class KvCharacterStage;
class RvUI_Window_CharaMake;
class RvUI_Window_WorldSelect;

class RvInterfaceCharaMake : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_CHARA_MAKE;
    static constexpr int32_t SELECT_TASK_TYPE = RV_TASK_TYPE_CHARA_SELECT;
    static constexpr int32_t SCENE_TYPE = RV_TASK_TYPE_CHARACTER_SCENE;
    static constexpr int32_t MAKE_WINDOW = RV_WINDOW_CHARA_MAKE;
    static constexpr int32_t WORLD_WINDOW = RV_WINDOW_WORLD_SELECT;
    static constexpr int32_t GUIDE_WINDOW = RV_WINDOW_ANNOUNCE2_4;
    static constexpr uint32_t NO_REQUEST = 0xFFFFFFFFu;
    static constexpr uint32_t REQUEST_TIMEOUT_MS = 99999;
    static constexpr int32_t IDLE_MOTION = 510;
    static constexpr int32_t FIRST_PREVIEW_MOTION = 511;
    static constexpr int32_t REFUSED_NAME = -16;
    static constexpr size_t NAME_BYTES = 64;
    static constexpr int VALUE_COUNT = 10;

    enum Choice
    {
        CHOICE_MODEL_VARIANT,
        CHOICE_FACE,
        CHOICE_PART_STYLE,
        CHOICE_WEAPON,
        CHOICE_EQUIP_A,
        CHOICE_EQUIP_B,
        CHOICE_EQUIP_C,
        CHOICE_EQUIP_D,
        CHOICE_COLOUR_A,
        CHOICE_COLOUR_B,
    };

    RvInterfaceCharaMake();
    ~RvInterfaceCharaMake() override;

    bool Initialize() override;
    bool Update() override;
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The table values of a choice for the base type and index (the model id, face parts A and B, the part
    // style, the equipment and colour numbers); -1 outside the table.
    static int32_t ModelId(int iBaseType, int iVariant);
    static int32_t FacePartA(int iBaseType, int iFace);
    static int32_t FacePartB(int iBaseType, int iFace);
    static int32_t PartStyle(int iBaseType, int iStyle);
    static int32_t WeaponItem(int iWeapon);
    static int32_t EquipItem(int iSlot, int iBaseType, int iIndex);
    static int32_t ColourA(int iIndex);
    static int32_t ColourB(int iIndex);

    uint32_t GetRequestStart() const { return requestStart; }
    int GetSelectedWorldRow() const { return selectedWorldRow; }
    int GetPreviewPlace() const { return previewPlace; }
    int GetWorldId() const { return worldId; }
    int GetZoom() const { return zoom; }
    int GetBaseType() const { return baseType; }
    // The index of a choice other than the base type.
    int GetChoice(Choice eChoice) const;
    const char* GetNameBuffer() const { return nameBuffer; }
    const std::map<int32_t, uint32_t>& GetEquipment() const { return equipment; }
    const std::vector<WorldEntry>& GetWorlds() const { return worlds; }
    RvUI_Window_CharaMake* GetMakeWindow() const;
    RvUI_Window_WorldSelect* GetWorldWindow() const;

private:
    void OnWindowEvent(int32_t iGroup, int32_t iValue);
    void OnListChange(int32_t iGroup, int32_t iPosition);
    void OnWorldList(const RvTaskMessage& kMessage);
    void OnCreateResult(int32_t iResult);
    void OnWorldChosen(int32_t iWorldId);
    void StartCreation();
    void Create();
    void RandomChoice();
    void BackToWorlds();
    void CancelWorlds();
    void StepChoice(int32_t iGroup, int32_t iDirection);
    void FillChoiceLists();
    void ShowChoices();
    void BuildPreview(bool bRemoveFirst);
    void DressPreview();
    void ColourPreview();
    void SetEquipmentSlots();
    void ClearChoices();
    void ShowMakeMessage(int32_t iMessageId);
    void SetButtonStatus(int iFlags);
    void ShowWorldGuide();
    void ResetStage();
    int* ChoiceOf(int32_t iGroup);
    KvCharacterStage* Stage();

    uint32_t requestStart;
    KvCharacterStage* stage;
    int32_t makeWindow;
    int32_t worldWindow;
    int selectedWorldRow;
    std::vector<WorldEntry> worlds;
    int previewPlace;
    char nameBuffer[NAME_BYTES];
    int baseType;
    int modelVariant;
    int face;
    int partStyle;
    int weapon;
    int equipA;
    int equipB;
    int equipC;
    int equipD;
    int colourA;
    int colourB;
    int zoom;
    int worldId;
    std::map<int32_t, uint32_t> equipment;
};
