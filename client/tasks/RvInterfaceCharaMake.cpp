/*
 * Runs character creation: the choice of a world, the choice of an appearance with a live preview
 * model, then the create request and its result. Window events arrive in RecvMsg as a group and a
 * value and change small index members; static lookup methods turn these indices into the ids used
 * by both preview and request. A new base type or variant rebuilds the preview, while face, list
 * and colour changes only redress or recolour the standing model. The preview is removed as the
 * stage's last model, with previewPlace guarding that removal. Sending a request locks the buttons
 * until a result or a timeout.
 */
#include "client/tasks/RvInterfaceCharaMake.h"

#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WorldSelect.h"
#include "client/app/RvCharacterScene.h"
#include "client/app/RvCharacterSceneStage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvCharacterStage.h"
#include "engine/system/NiLog.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>

RV_INTERFACE_TASK(RvInterfaceCharaMake);

namespace {

constexpr uint32_t MAKE_MSG_WINDOW_EVENT = 0;
constexpr uint32_t MAKE_MSG_LIST_CHANGE = 1;
constexpr uint32_t MAKE_MSG_PREVIEW_PLACE = 2;
constexpr uint32_t MAKE_MSG_BACK_TO_SELECT = 4;
// Used in both directions: confirming a world row sends it to the scene, and this task acts on it
// when it comes back addressed to its own type.
constexpr uint32_t MAKE_MSG_WORLD_CHOSEN = 5;
constexpr uint32_t MAKE_MSG_START = 6;
constexpr uint32_t MAKE_MSG_CREATE_REQUEST = 146;
constexpr uint32_t MAKE_MSG_WORLD_LIST = 155;
constexpr uint32_t MAKE_MSG_CREATE_RESULT = 156;

constexpr int32_t MAKE_TEXT_SENDING = 28000;
constexpr int32_t MAKE_TEXT_NAME_REFUSED = 28001;
constexpr int32_t MAKE_TEXT_CREATE_FAILED = 28002;
constexpr int32_t MAKE_TEXT_WORLD_GUIDE = 28004;
constexpr int32_t MAKE_TEXT_NO_ANSWER = 28005;
constexpr int32_t MAKE_TEXT_CREATED = 28006;
constexpr int32_t MAKE_TEXT_EMPTY_NAME = 28007;

// Flags for SetButtonStatus: locked while a create request is out, normal again after a failure, a
// timeout or a newly chosen world.
constexpr int MAKE_STATE_LOCKED = 1;
constexpr int MAKE_STATE_NORMAL = 2;

// The window's button groups.
constexpr int32_t MAKE_GROUP_BASE_TYPE = RvUI_Window_CharaMake::GROUP_GENDER;
constexpr int32_t MAKE_GROUP_VARIANT = RvUI_Window_CharaMake::GROUP_BODY;
constexpr int32_t MAKE_GROUP_FACE = RvUI_Window_CharaMake::GROUP_FACE;
constexpr int32_t MAKE_GROUP_PART_STYLE = RvUI_Window_CharaMake::GROUP_FIRST_LIST;
constexpr int32_t MAKE_GROUP_WEAPON = RvUI_Window_CharaMake::GROUP_FIRST_LIST + 1;
constexpr int32_t MAKE_GROUP_EQUIP_D = RvUI_Window_CharaMake::GROUP_LAST_LIST;
constexpr int32_t MAKE_GROUP_COLOUR_A = RvUI_Window_CharaMake::GROUP_HAIR_COLOR;
constexpr int32_t MAKE_GROUP_COLOUR_B = RvUI_Window_CharaMake::GROUP_EYE_COLOR;
constexpr int32_t MAKE_GROUP_ACTIONS = RvUI_Window_CharaMake::GROUP_ACTIONS;
constexpr int32_t MAKE_GROUP_CAMERA = RvUI_Window_CharaMake::GROUP_CAMERA;
constexpr int32_t MAKE_GROUP_WORLD_ROW = RvUI_Window_WorldSelect::GROUP_ROWS;
constexpr int32_t MAKE_GROUP_WORLD_BUTTONS = RvUI_Window_WorldSelect::GROUP_BUTTONS;

constexpr int32_t MAKE_SLOT_EQUIP_A = 3;
constexpr int32_t MAKE_SLOT_EQUIP_B = 5;
constexpr int32_t MAKE_SLOT_EQUIP_C = 6;
constexpr int32_t MAKE_SLOT_EQUIP_D = 7;
constexpr int32_t MAKE_SLOT_WEAPON = 13;

// Rows are base types and columns are variants, so base type 1 with variant 2 gives 202. The other
// two-row tables are indexed by base type in the same way.
constexpr int32_t MAKE_MODEL_IDS[2][3] = {{101, 100, 102}, {201, 200, 202}};
// Six faces share three values here: for base type 0, face 4 gives 2 from this table and 5 from
// the next one. The preview uses both values, the create request only the second.
constexpr int32_t MAKE_FACE_PART_A[2][6] = {{1, 2, 3, 1, 2, 3}, {101, 102, 103, 101, 102, 103}};
constexpr int32_t MAKE_FACE_PART_B[2][6] = {{1, 2, 3, 4, 5, 6}, {101, 102, 103, 104, 105, 106}};
constexpr int32_t MAKE_WEAPON_ITEMS[3] = {1201, 1301, 1403};
constexpr int32_t MAKE_EQUIP_A_ITEMS[2][6] = {{3135, 3150, 3151, 3136, 3152, 3153},
                                              {3137, 3154, 3155, 3138, 3156, 3157}};
constexpr int32_t MAKE_EQUIP_B_ITEMS[2][6] = {{3428, 3442, 3443, 3429, 3444, 3445},
                                              {3431, 3446, 3447, 3432, 3448, 3449}};
constexpr int32_t MAKE_EQUIP_C_ITEMS[2][4] = {{3508, 3532, 3510, 3533}, {3511, 3534, 3513, 3535}};
constexpr int32_t MAKE_EQUIP_D_ITEMS[2][2] = {{4401, 4403}, {4402, 4404}};
constexpr int32_t MAKE_COLOURS_A[18] = {8, 15, 48, 98, 100, 42, 91, 21, 27, 13, 79, 95, 88, 50, 56, 55, 62, 63};
constexpr int32_t MAKE_COLOURS_B[12] = {8, 15, 98, 100, 42, 91, 21, 95, 50, 56, 55, 63};

// The index ranges of groups 5 to 10 (part style, weapon, equipment A to D).
constexpr int MAKE_LIST_COUNTS[6] = {10, 3, 6, 6, 4, 2};
// The equipment slot of groups 6 to 10.
constexpr int32_t MAKE_LIST_SLOTS[5] = {MAKE_SLOT_WEAPON, MAKE_SLOT_EQUIP_A, MAKE_SLOT_EQUIP_B, MAKE_SLOT_EQUIP_C,
                                        MAKE_SLOT_EQUIP_D};

bool ValidMakeBase(int iBaseType)
{
    return iBaseType == 0 || iBaseType == 1;
}

// The length is deduced from the table, so the bounds check follows when entries are added. An
// index outside it gives -1, which SetEquipmentSlots takes as an empty slot.
template <size_t N> int32_t PickMakeShared(const int32_t (&aiTable)[N], int iIndex)
{
    return iIndex >= 0 && static_cast<size_t>(iIndex) < N ? aiTable[iIndex] : -1;
}

// The base type is checked before it selects a row, so an invalid one gives -1 without touching
// the array.
template <size_t N> int32_t PickMakeHalf(const int32_t (&aiTable)[2][N], int iBaseType, int iIndex)
{
    return ValidMakeBase(iBaseType) ? PickMakeShared(aiTable[iBaseType], iIndex) : -1;
}

void LogMake(const char* pcText)
{
    NiLogMessage(0, "RvInterfaceCharaMake> %s\n", pcText);
}

const RvGameInfoTask* FindModelTables(RvTaskManager* pkManager)
{
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

} // namespace

int32_t RvInterfaceCharaMake::ModelId(int iBaseType, int iVariant)
{
    return PickMakeHalf(MAKE_MODEL_IDS, iBaseType, iVariant);
}

int32_t RvInterfaceCharaMake::FacePartA(int iBaseType, int iFace)
{
    return PickMakeHalf(MAKE_FACE_PART_A, iBaseType, iFace);
}

int32_t RvInterfaceCharaMake::FacePartB(int iBaseType, int iFace)
{
    return PickMakeHalf(MAKE_FACE_PART_B, iBaseType, iFace);
}

// Computed instead of looked up: base type 0 covers 1 to 10 and base type 1 covers 101 to 110.
// Style 4 of base type 1 is 100 + 1 + 4 = 105.
int32_t RvInterfaceCharaMake::PartStyle(int iBaseType, int iStyle)
{
    return ValidMakeBase(iBaseType) && iStyle >= 0 && iStyle < 10 ? 100 * iBaseType + 1 + iStyle : -1;
}

int32_t RvInterfaceCharaMake::WeaponItem(int iWeapon)
{
    return PickMakeShared(MAKE_WEAPON_ITEMS, iWeapon);
}

// The weapon table is shared by both base types, so iBaseType is ignored for that slot, while the
// other four slots pick their half by it. An unknown slot gives -1.
int32_t RvInterfaceCharaMake::EquipItem(int iSlot, int iBaseType, int iIndex)
{
    switch (iSlot) {
    case MAKE_SLOT_WEAPON:
        return WeaponItem(iIndex);
    case MAKE_SLOT_EQUIP_A:
        return PickMakeHalf(MAKE_EQUIP_A_ITEMS, iBaseType, iIndex);
    case MAKE_SLOT_EQUIP_B:
        return PickMakeHalf(MAKE_EQUIP_B_ITEMS, iBaseType, iIndex);
    case MAKE_SLOT_EQUIP_C:
        return PickMakeHalf(MAKE_EQUIP_C_ITEMS, iBaseType, iIndex);
    case MAKE_SLOT_EQUIP_D:
        return PickMakeHalf(MAKE_EQUIP_D_ITEMS, iBaseType, iIndex);
    default:
        return -1;
    }
}

int32_t RvInterfaceCharaMake::ColourA(int iIndex)
{
    return PickMakeShared(MAKE_COLOURS_A, iIndex);
}

int32_t RvInterfaceCharaMake::ColourB(int iIndex)
{
    return PickMakeShared(MAKE_COLOURS_B, iIndex);
}

RvInterfaceCharaMake::RvInterfaceCharaMake()
    : requestStart(NO_REQUEST), stage(nullptr), makeWindow(0), worldWindow(0), selectedWorldRow(0),
      previewPlace(-1), nameBuffer{}, baseType(0), modelVariant(0), face(0), partStyle(0), weapon(0), equipA(0),
      equipB(0), equipC(0), equipD(0), colourA(0), colourB(0), zoom(0), worldId(1)
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceCharaMake");
    // Seeds rand for the draws in RandomChoice, so that they differ from one run to the next.
    srand(static_cast<unsigned>(time(nullptr)));
    stage = Stage();
    // Both windows are created here and closed at once; StartCreation and OnWorldChosen open them
    // when their step begins.
    makeWindow = RvUI_InterfaceManager::CreateWindow(MAKE_WINDOW, nullptr, nullptr, true);
    worldWindow = RvUI_InterfaceManager::CreateWindow(WORLD_WINDOW, nullptr, nullptr, true);
    for (int32_t iHandle : {makeWindow, worldWindow})
        if (KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr)
            pkWindow->Close(nullptr);
}

RvInterfaceCharaMake::~RvInterfaceCharaMake()
{
    for (int32_t iWindowId : {MAKE_WINDOW, WORLD_WINDOW})
        RvUI_InterfaceManager::CloseWindow(iWindowId, nullptr);
    equipment.clear();
    worlds.clear();
}

bool RvInterfaceCharaMake::Initialize()
{
    return true;
}

// A stage once found is cached, but a failed search is not, so a call made before the scene has
// its stage is simply repeated by the next one. The task does not own the stage, which must stay
// valid for as long as it is used here.
KvCharacterStage* RvInterfaceCharaMake::Stage()
{
    if (stage)
        return stage;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    RvCharacterScene* pkScene = pkManager ? dynamic_cast<RvCharacterScene*>(pkManager->FindTask(SCENE_TYPE)) : nullptr;
    RvCharacterSceneStage* pkSceneStage = pkScene ? pkScene->GetStage() : nullptr;
    stage = pkSceneStage ? pkSceneStage->GetStage() : nullptr;
    return stage;
}

RvUI_Window_CharaMake* RvInterfaceCharaMake::GetMakeWindow() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(MAKE_WINDOW);
    return iHandle ? KvUI_Cast<RvUI_Window_CharaMake>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

RvUI_Window_WorldSelect* RvInterfaceCharaMake::GetWorldWindow() const
{
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(WORLD_WINDOW);
    return iHandle ? KvUI_Cast<RvUI_Window_WorldSelect>(KvUI_GFCManager::GetCtrl(iHandle)) : nullptr;
}

// The array order must follow the Choice enumerators. The base type is not among them, and a value
// outside the ten gives -1.
int RvInterfaceCharaMake::GetChoice(Choice eChoice) const
{
    const int aiChoices[10] = {modelVariant, face, partStyle, weapon, equipA, equipB, equipC, equipD, colourA, colourB};
    return eChoice >= 0 && eChoice < 10 ? aiChoices[eChoice] : -1;
}

// Gives write access to the index behind a list group, or null for a group outside part style to
// equipment D. Callers without a null check rely on the group having been limited beforehand.
int* RvInterfaceCharaMake::ChoiceOf(int32_t iGroup)
{
    int* apiGroups[6] = {&partStyle, &weapon, &equipA, &equipB, &equipC, &equipD};
    return iGroup >= MAKE_GROUP_PART_STYLE && iGroup <= MAKE_GROUP_EQUIP_D ? apiGroups[iGroup - MAKE_GROUP_PART_STYLE]
                                                                           : nullptr;
}

bool RvInterfaceCharaMake::Update()
{
    RvUI_Window_CharaMake* pkMake = GetMakeWindow();
    // Without an answer in time the window is opened again and the buttons unlocked, so the player
    // can retry. Clearing the start first makes this happen once per request; a result that
    // arrives later is still handled by OnCreateResult.
    if (requestStart != NO_REQUEST && timeGetTime() - requestStart > REQUEST_TIMEOUT_MS) {
        requestStart = NO_REQUEST;
        RvUI_InterfaceManager::OpenWindow(MAKE_WINDOW, nullptr, nullptr, true);
        ShowMakeMessage(MAKE_TEXT_NO_ANSWER);
        SetButtonStatus(MAKE_STATE_NORMAL);
    }
    if (pkMake)
        pkMake->UpdateNameBlink(GetTaskTime());
    return true;
}

bool RvInterfaceCharaMake::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // The world list and the create result are taken before the target type is checked, so they
    // also get through when posted to all tasks.
    const uint32_t uiCode = pkMessage->GetCode();
    if (uiCode == MAKE_MSG_WORLD_LIST) {
        OnWorldList(*pkMessage);
        return true;
    }
    if (uiCode == MAKE_MSG_CREATE_RESULT) {
        OnCreateResult(pkMessage->GetParam1());
        return true;
    }
    // The scene addresses the window events and its own forwards to this type; the same codes to every task
    // mean something else.
    if (pkMessage->GetTargetType() != TYPE_ID)
        return true;
    switch (uiCode) {
    case MAKE_MSG_WINDOW_EVENT:
        // Parameter 2 carries the group and parameter 1 the value, hence the swapped order in the
        // call.
        OnWindowEvent(pkMessage->GetParam2(), pkMessage->GetParam1());
        break;
    case MAKE_MSG_LIST_CHANGE:
        OnListChange(pkMessage->GetParam2(), pkMessage->GetParam1());
        break;
    case MAKE_MSG_WORLD_CHOSEN:
        OnWorldChosen(pkMessage->GetParam1());
        break;
    case MAKE_MSG_START:
        StartCreation();
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceCharaMake::OnWorldList(const RvTaskMessage& kMessage)
{
    // Any world list, even one without its records, also stops the create timeout.
    requestStart = NO_REQUEST;
    const RvTaskMessage155* pkList = dynamic_cast<const RvTaskMessage155*>(&kMessage);
    if (!pkList) {
        LogMake("a world list without its records");
        return;
    }
    // The window's rows are built in the same order as worlds, because the row number chosen later
    // is used as an index into this list.
    worlds = pkList->GetRecords();
    std::list<RvUI_Window_WorldSelect::WorldEntry> kRows;
    for (const WorldEntry& kWorld : worlds) {
        RvUI_Window_WorldSelect::WorldEntry kRow{};
        kRow.id = kWorld.m_cWorldId;
        std::string kName = kWorld.m_kName;
        // One byte is held back for the terminator, which the zeroed row supplies after the copy.
        RvCoomon::CutUtf8ToBytes(kName, sizeof(kRow.name) - 1);
        memcpy(kRow.name, kName.data(), kName.size());
        kRows.push_back(kRow);
    }
    if (RvUI_Window_WorldSelect* pkWindow = GetWorldWindow())
        pkWindow->SetWorldList(std::move(kRows));
}

void RvInterfaceCharaMake::OnCreateResult(int32_t iResult)
{
    requestStart = NO_REQUEST;
    // Negative results are failures. The choices and the preview stay, so the player can change
    // the name and send again.
    if (iResult < 0) {
        ShowMakeMessage(iResult == REFUSED_NAME ? MAKE_TEXT_NAME_REFUSED : MAKE_TEXT_CREATE_FAILED);
        SetButtonStatus(MAKE_STATE_NORMAL);
        return;
    }
    ShowMakeMessage(MAKE_TEXT_CREATED);
    ClearChoices();
    equipment.clear();
    // The preview's place goes to the selection task before the scene is told to return there. The
    // model itself is not taken off the stage here.
    PostToTaskType(new RvTaskMessage(MAKE_MSG_PREVIEW_PLACE, previewPlace), SELECT_TASK_TYPE);
    RvUI_InterfaceManager::CloseWindow(MAKE_WINDOW, nullptr);
    PostToTaskType(new RvTaskMessage(MAKE_MSG_BACK_TO_SELECT), SCENE_TYPE);
}

void RvInterfaceCharaMake::OnWorldChosen(int32_t iWorldId)
{
    // The request carries the world in a byte.
    if (iWorldId < INT8_MIN || iWorldId > INT8_MAX) {
        NiLogMessage(0, "RvInterfaceCharaMake> no world %d\n", iWorldId);
        return;
    }
    // Clears the message left by an earlier attempt; the next line unlocks the buttons that a sent
    // request had locked.
    if (RvUI_Window_CharaMake* pkMake = GetMakeWindow())
        pkMake->SetMessage("");
    SetButtonStatus(MAKE_STATE_NORMAL);
    worldId = iWorldId;
    // The choices are not reset here, so a player who went back to the worlds finds the earlier
    // appearance again under the new world.
    FillChoiceLists();
    // No removal is asked for: BackToWorlds has already taken its preview off, and a finished
    // creation leaves its model on the stage.
    BuildPreview(false);
    RvUI_InterfaceManager::OpenWindow(MAKE_WINDOW, nullptr, nullptr, true);
}

void RvInterfaceCharaMake::StartCreation()
{
    // Row 0 counts as selected from the start, so confirming without a click takes the first
    // world.
    selectedWorldRow = 0;
    if (RvUI_Window_CharaMake* pkMake = GetMakeWindow())
        pkMake->ResetSelection();
    RvUI_InterfaceManager::OpenWindow(WORLD_WINDOW, nullptr, nullptr, true);
    ShowWorldGuide();
}

void RvInterfaceCharaMake::ShowWorldGuide()
{
    RvUI_Window_WorldSelect::ShowGuideMessage(GetMessage(MAKE_TEXT_WORLD_GUIDE));
}

void RvInterfaceCharaMake::ShowMakeMessage(int32_t iMessageId)
{
    if (RvUI_Window_CharaMake* pkMake = GetMakeWindow())
        pkMake->SetMessage(GetMessage(iMessageId));
}

void RvInterfaceCharaMake::SetButtonStatus(int iFlags)
{
    if (RvUI_Window_CharaMake* pkMake = GetMakeWindow())
        pkMake->SetButtonStatus(iFlags);
}

// Zeroes the name and the indices, including the base type. The equipment map is separate: callers
// clear it themselves or let BuildPreview refill it.
void RvInterfaceCharaMake::ClearChoices()
{
    memset(nameBuffer, 0, sizeof(nameBuffer));
    baseType = modelVariant = face = partStyle = weapon = equipA = equipB = equipC = equipD = colourA = colourB = 0;
}

void RvInterfaceCharaMake::ResetStage()
{
    if (KvCharacterStage* pkStage = Stage()) {
        pkStage->SetCameraPreset(0);
        pkStage->ResetSelectedRotation();
        // Only the preview is taken off: without one the last model is a listed character.
        if (previewPlace >= 0)
            pkStage->RemoveLastModel();
    }
    // Marks the preview as gone, so that a second call does not remove a listed character.
    previewPlace = -1;
}

void RvInterfaceCharaMake::FillChoiceLists()
{
    RvUI_Window_CharaMake* pkMake = GetMakeWindow();
    if (!pkMake)
        return;
    // For part styles the last argument is the base type and there are no item ids; the item
    // groups below pass their number of ids instead.
    pkMake->SetItemList(nullptr, MAKE_GROUP_PART_STYLE, baseType);
    const int iHalf = ValidMakeBase(baseType) ? baseType : 0;
    pkMake->SetItemList(MAKE_WEAPON_ITEMS, MAKE_GROUP_WEAPON, 3);
    pkMake->SetItemList(MAKE_EQUIP_A_ITEMS[iHalf], MAKE_GROUP_WEAPON + 1, 6);
    pkMake->SetItemList(MAKE_EQUIP_B_ITEMS[iHalf], MAKE_GROUP_WEAPON + 2, 6);
    pkMake->SetItemList(MAKE_EQUIP_C_ITEMS[iHalf], MAKE_GROUP_WEAPON + 3, 4);
    pkMake->SetItemList(MAKE_EQUIP_D_ITEMS[iHalf], MAKE_GROUP_WEAPON + 4, 2);
    pkMake->SetItemList(nullptr, MAKE_GROUP_COLOUR_A, 0);
    pkMake->SetItemList(nullptr, MAKE_GROUP_COLOUR_B, 0);
    // The selections are shown last, once the lists they refer to have been set.
    ShowChoices();
}

void RvInterfaceCharaMake::ShowChoices()
{
    RvUI_Window_CharaMake* pkMake = GetMakeWindow();
    if (!pkMake)
        return;
    // The values stand in group order. The loop needs the window's group numbers to run without a
    // gap from base type to colour B, so a new group in between must be added here too.
    const int aiIndices[11] = {baseType, modelVariant, face,   partStyle, weapon, equipA,
                               equipB,   equipC,       equipD, colourA,   colourB};
    for (int32_t iGroup = MAKE_GROUP_BASE_TYPE; iGroup <= MAKE_GROUP_COLOUR_B; ++iGroup)
        pkMake->SetSelectItem(iGroup, aiIndices[iGroup - MAKE_GROUP_BASE_TYPE]);
}

void RvInterfaceCharaMake::SetEquipmentSlots()
{
    equipment.clear();
    for (int i = 0; i < 5; ++i) {
        // Groups and slots run in parallel: i = 0 pairs the weapon group with the weapon slot, i =
        // 4 pairs the last list group with equipment D. ChoiceOf does not return null for these
        // five groups, so its result is used directly.
        const int32_t iItem = EquipItem(MAKE_LIST_SLOTS[i], baseType, *ChoiceOf(MAKE_GROUP_WEAPON + i));
        if (iItem >= 0)
            equipment[MAKE_LIST_SLOTS[i]] = static_cast<uint32_t>(iItem);
    }
}

// Puts a model for the current base type and variant on the stage, then dresses and colours it.
// When there is a stage but the model can't be built, previewPlace ends as -1; dressing and
// colouring then do nothing, while the choices stay usable for the request.
void RvInterfaceCharaMake::BuildPreview(bool bRemoveFirst)
{
    KvCharacterStage* pkStage = Stage();
    if (!pkStage) {
        LogMake("no character stage: the preview is not shown");
        return;
    }
    // The old preview has to go before AddModel, because RemoveLastModel reaches only the last
    // model and would then take the new one.
    if (bRemoveFirst && previewPlace >= 0)
        pkStage->RemoveLastModel();
    previewPlace = -1;
    pkStage->ResetSelectedRotation();
    const int32_t iModelId = ModelId(baseType, modelVariant);
    const RvGameInfoTask* pkInfo = FindModelTables(GetManager());
    const RvCModelDataRecord* pkRecord = pkInfo ? pkInfo->GetCModelData1(iModelId) : nullptr;
    if (!pkRecord) {
        NiLogMessage(0, "RvInterfaceCharaMake> no model record %d: no preview\n", iModelId);
        return;
    }
    char acBone[128];
    snprintf(acBone, sizeof(acBone), "Avatar/Bone/%s", RvMotionInfo::GetModelName(pkRecord).c_str());
    const std::string kBonePath = MakeTestDataPath(acBone);
    const int iPlace = pkStage->AddModel(kBonePath.c_str(), IDLE_MOTION);
    if (iPlace < 0) {
        LogMake("the stage took no preview model");
        return;
    }
    previewPlace = iPlace;
    pkStage->FocusPlace(iPlace);
    pkStage->SelectModel(iPlace);
    // Refills the map from the current indices before DressPreview reads it; after a change of
    // base type the old entries would belong to the other half of the tables.
    SetEquipmentSlots();
    // A model without an avatar can't be dressed, so it is taken off again at once and no preview
    // is recorded.
    if (!pkStage->GetAvatar(previewPlace)) {
        pkStage->RemoveLastModel();
        previewPlace = -1;
        return;
    }
    DressPreview();
    ColourPreview();
}

// Applies scale, part style, face and equipment to the standing preview without replacing the
// model. Equipment comes from the map and not from the indices, so a changed index shows only
// after SetEquipmentSlots or OnListChange has updated the map.
void RvInterfaceCharaMake::DressPreview()
{
    KvCharacterStage* pkStage = Stage();
    KvAvatar* pkAvatar = pkStage && previewPlace >= 0 ? pkStage->GetAvatar(previewPlace) : nullptr;
    if (!pkAvatar)
        return;
    const int32_t iModelId = ModelId(baseType, modelVariant);
    const RvGameInfoTask* pkInfo = FindModelTables(GetManager());
    pkAvatar->SetScale(RvMotionInfo::GetModelScale(pkInfo ? pkInfo->GetCModelData1(iModelId) : nullptr));
    SetupAvatarEquipment(pkAvatar, iModelId, PartStyle(baseType, partStyle), FacePartA(baseType, face),
                         FacePartB(baseType, face), equipment);
}

void RvInterfaceCharaMake::ColourPreview()
{
    KvCharacterStage* pkStage = Stage();
    // Colour B is passed ahead of colour A, the reverse of their order in the create request.
    if (KvAvatar* pkAvatar = pkStage && previewPlace >= 0 ? pkStage->GetAvatar(previewPlace) : nullptr)
        SetAvatarColorIndices(pkAvatar, ColourB(colourB), ColourA(colourA));
}

// Moves a list selection by one place and wraps at both ends. The group must lie between part
// style and equipment D, as OnWindowEvent ensures, since neither the pointer nor the count's index
// is checked here. The equipment map and the preview are not touched.
void RvInterfaceCharaMake::StepChoice(int32_t iGroup, int32_t iDirection)
{
    int* piIndex = ChoiceOf(iGroup);
    // A negative remainder stays negative in C++, so the count is added before a second remainder.
    // With 3 weapons, stepping back from 0 gives (-1 % 3 + 3) % 3 = 2.
    const int iCount = MAKE_LIST_COUNTS[iGroup - MAKE_GROUP_PART_STYLE];
    *piIndex = ((iDirection == 1 ? *piIndex + 1 : *piIndex - 1) % iCount + iCount) % iCount;
    if (RvUI_Window_CharaMake* pkMake = GetMakeWindow())
        pkMake->SetSelectItem(iGroup, *piIndex);
}

void RvInterfaceCharaMake::OnListChange(int32_t iGroup, int32_t iPosition)
{
    int* piIndex = ChoiceOf(iGroup);
    // The null test has to come first: it also keeps the group within the bounds of
    // MAKE_LIST_COUNTS.
    if (!piIndex || iPosition < 0 || iPosition >= MAKE_LIST_COUNTS[iGroup - MAKE_GROUP_PART_STYLE]) {
        NiLogMessage(0, "RvInterfaceCharaMake> list %d has no position %d\n", iGroup, iPosition);
        return;
    }
    *piIndex = iPosition;
    // Part style has no equipment slot, so the map changes only from the weapon group on. The
    // position check above keeps EquipItem from returning -1 here, as long as the counts match the
    // table lengths.
    if (iGroup >= MAKE_GROUP_WEAPON) {
        const int32_t iSlot = MAKE_LIST_SLOTS[iGroup - MAKE_GROUP_WEAPON];
        equipment[iSlot] = static_cast<uint32_t>(EquipItem(iSlot, baseType, iPosition));
    }
    DressPreview();
}

// A handled event returns from its case, while a break leads to the log line at the end. An
// unknown group or a value out of range is therefore reported and changes nothing.
void RvInterfaceCharaMake::OnWindowEvent(int32_t iGroup, int32_t iValue)
{
    KvCharacterStage* pkStage = Stage();
    switch (iGroup) {
    case MAKE_GROUP_BASE_TYPE:
        if (!ValidMakeBase(iValue))
            break;
        // ClearChoices zeroes the base type as well, so the new one is stored after it. The lists
        // and the preview then both read the new half of the tables.
        ClearChoices();
        baseType = iValue;
        FillChoiceLists();
        BuildPreview(true);
        return;
    case MAKE_GROUP_VARIANT:
        if (iValue < 0 || iValue >= 3)
            break;
        modelVariant = iValue;
        // A variant has its own model id, so redressing the standing model would not be enough.
        BuildPreview(true);
        return;
    case MAKE_GROUP_FACE:
        if (iValue < 0 || iValue >= 6)
            break;
        face = iValue;
        DressPreview();
        return;
    case MAKE_GROUP_COLOUR_A:
    case MAKE_GROUP_COLOUR_B:
        if (iValue < 0 || iValue >= (iGroup == MAKE_GROUP_COLOUR_A ? 18 : 12))
            break;
        (iGroup == MAKE_GROUP_COLOUR_A ? colourA : colourB) = iValue;
        ColourPreview();
        return;
    case MAKE_GROUP_ACTIONS:
        if (iValue == 0)
            Create();
        else if (iValue == 1)
            RandomChoice();
        else if (iValue == 2)
            BackToWorlds();
        else
            break;
        return;
    case MAKE_GROUP_CAMERA:
        if (iValue >= 0 && iValue <= 2) {
            if (pkStage)
                pkStage->PlayMotion(FIRST_PREVIEW_MOTION + iValue);
        } else if (iValue == 3 || iValue == 4) {
            // Zoom stays between 0 and 2: value 3 at zoom 2 keeps 2, and value 4 at zoom 0 keeps
            // 0.
            zoom = iValue == 3 ? (zoom < 2 ? zoom + 1 : 2) : (zoom > 0 ? zoom - 1 : 0);
            if (pkStage)
                pkStage->SetCameraPreset(zoom);
        } else if (iValue == 5 || iValue == 6) {
            if (pkStage)
                iValue == 5 ? pkStage->TurnLeft() : pkStage->TurnRight();
        } else {
            break;
        }
        return;
    case MAKE_GROUP_WORLD_ROW:
        // Stored without a check; the range is tested when the choice is confirmed, against the
        // list held at that moment.
        selectedWorldRow = iValue;
        return;
    case MAKE_GROUP_WORLD_BUTTONS:
        if (iValue == 0) {
            if (selectedWorldRow < 0 || static_cast<size_t>(selectedWorldRow) >= worlds.size()) {
                NiLogMessage(0, "RvInterfaceCharaMake> no world in row %d of %zu\n", selectedWorldRow, worlds.size());
                return;
            }
            RvUI_InterfaceManager::CloseWindow(WORLD_WINDOW, nullptr);
            PostToTaskType(new RvTaskMessage(MAKE_MSG_WORLD_CHOSEN, worlds[selectedWorldRow].m_cWorldId), SCENE_TYPE);
        } else if (iValue == 1) {
            CancelWorlds();
        } else {
            break;
        }
        return;
    default:
        // Limits the group to what StepChoice can index. Value 1 steps forward and 0 steps back.
        if (iGroup >= MAKE_GROUP_PART_STYLE && iGroup <= MAKE_GROUP_EQUIP_D && (iValue == 0 || iValue == 1)) {
            StepChoice(iGroup, iValue);
            return;
        }
        break;
    }
    NiLogMessage(0, "RvInterfaceCharaMake> no action for group %d value %d\n", iGroup, iValue);
}

void RvInterfaceCharaMake::Create()
{
    RvUI_Window_CharaMake* pkMake = GetMakeWindow();
    memset(nameBuffer, 0, sizeof(nameBuffer));
    if (const char* pcName = pkMake ? pkMake->GetCharaName() : nullptr) {
        std::string kName = pcName;
        // Cuts the name to one byte less than the buffer, which was zeroed above and so still ends
        // it.
        RvCoomon::CutUtf8ToBytes(kName, sizeof(nameBuffer) - 1);
        memcpy(nameBuffer, kName.data(), kName.size());
    }
    // Nothing is sent or locked without a name. A missing window ends up here too, because the
    // buffer is still zeroed.
    if (!nameBuffer[0]) {
        ShowMakeMessage(MAKE_TEXT_EMPTY_NAME);
        return;
    }
    ShowMakeMessage(MAKE_TEXT_SENDING);
    // The numbers carry no labels, so their order is part of the message. The item ids are looked
    // up from the indices and not taken from the equipment map, so they do not depend on a preview
    // having been built.
    const int32_t aiValues[VALUE_COUNT] = {ModelId(baseType, modelVariant),
                                           FacePartB(baseType, face),
                                           PartStyle(baseType, partStyle),
                                           ColourA(colourA),
                                           ColourB(colourB),
                                           EquipItem(MAKE_SLOT_EQUIP_A, baseType, equipA),
                                           EquipItem(MAKE_SLOT_EQUIP_B, baseType, equipB),
                                           EquipItem(MAKE_SLOT_EQUIP_C, baseType, equipC),
                                           EquipItem(MAKE_SLOT_EQUIP_D, baseType, equipD),
                                           WeaponItem(weapon)};
    if (RvTaskManager* pkManager = GetManager())
        pkManager->PostMessage(
            new RvTaskMessage146(static_cast<int8_t>(worldId), nameBuffer, static_cast<uint8_t>(baseType), aiValues));
    // The lock prevents a second request while this one is out. The time taken next starts the
    // timeout that Update checks.
    SetButtonStatus(MAKE_STATE_LOCKED);
    requestStart = timeGetTime();
    RvUI_Window_CharaMake::ShowGuideMessage(nullptr);
}

void RvInterfaceCharaMake::RandomChoice()
{
    RvUI_Window_CharaMake* pkMake = GetMakeWindow();
    struct Draw
    {
        int* piIndex;
        int iCount;
        int32_t iGroup;
    };
    // Each count must match its table or list: rand() % 3 gives variants 0 to 2. The base type,
    // the world and the name are left as the player chose them.
    const Draw akDraws[10] = {{&modelVariant, 3, MAKE_GROUP_VARIANT},  {&face, 6, MAKE_GROUP_FACE},
                              {&partStyle, 10, MAKE_GROUP_PART_STYLE}, {&weapon, 3, MAKE_GROUP_WEAPON},
                              {&equipA, 6, MAKE_GROUP_WEAPON + 1},     {&equipB, 6, MAKE_GROUP_WEAPON + 2},
                              {&equipC, 4, MAKE_GROUP_WEAPON + 3},     {&equipD, 2, MAKE_GROUP_EQUIP_D},
                              {&colourA, 18, MAKE_GROUP_COLOUR_A},     {&colourB, 12, MAKE_GROUP_COLOUR_B}};
    for (const Draw& kDraw : akDraws) {
        *kDraw.piIndex = rand() % kDraw.iCount;
        if (pkMake)
            pkMake->SetSelectItem(kDraw.iGroup, *kDraw.piIndex);
    }
    // One rebuild after all the draws is enough, since BuildPreview refills the equipment map and
    // applies face, style and colours as well.
    BuildPreview(true);
    SetButtonStatus(MAKE_STATE_NORMAL);
}

void RvInterfaceCharaMake::BackToWorlds()
{
    // The preview is taken off before the world window returns; OnWorldChosen builds a new one
    // from the kept choices.
    ResetStage();
    RvUI_InterfaceManager::CloseWindow(MAKE_WINDOW, nullptr);
    RvUI_Window_CharaMake::ShowGuideMessage(nullptr);
    RvUI_InterfaceManager::OpenWindow(WORLD_WINDOW, nullptr, nullptr, true);
    ShowWorldGuide();
}

void RvInterfaceCharaMake::CancelWorlds()
{
    // Leaving creation altogether also forgets the name, the choices and the equipment, which
    // going back to the worlds keeps.
    ResetStage();
    ClearChoices();
    equipment.clear();
    RvUI_InterfaceManager::CloseWindow(WORLD_WINDOW, nullptr);
    PostToTaskType(new RvTaskMessage(MAKE_MSG_BACK_TO_SELECT), SCENE_TYPE);
}
