/*
 * Shows a figure of the player on which items and looks can be tried without touching the real
 * character. Messages drive it: RecvMsg sorts them into window commands, avatar input, refreshes
 * and appearance changes. ApplyAppearance edits the private copy of the looks and RebuildAvatar
 * carries that copy over to the stage's model. Input only collects flags and drag distance, which
 * Update consumes once per call. The window is looked up by handle at each use, so the task goes
 * on working when it is gone.
 */
#include "client/tasks/RvInterfaceShopFitting.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Fitting.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvAvatar.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvShopTaskSupport.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderedTexture.h"

#include <cstdio>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceShopFitting);

namespace {

constexpr int FITTING_LOG = 12;
// The commands of the fitting window: restore and refresh, restore and close, turn one way (+1) or the other (-1),
// reset the camera.
constexpr int32_t FITTING_COMMAND_RESTORE = 0;
constexpr int32_t FITTING_COMMAND_CLOSE = 1;
constexpr int32_t FITTING_COMMAND_TURN_PLUS = 2;
constexpr int32_t FITTING_COMMAND_TURN_MINUS = 3;
constexpr int32_t FITTING_COMMAND_RESET_CAMERA = 4;
// The input kinds of the avatar view: activity, a turn starts, a turn ends, a drag.
constexpr int32_t FITTING_INPUT_ACTIVITY = 1;
constexpr int32_t FITTING_INPUT_TURN_START = 2;
constexpr int32_t FITTING_INPUT_TURN_END = 3;
constexpr int32_t FITTING_INPUT_DRAG = 4;
constexpr float FITTING_FAR_PLANE = 10000.0f;
// These four numbers lie above the last equipment slot, 14, so a single slot argument can name
// either an equipment slot or one of the look bytes.
constexpr int32_t FITTING_SLOT_HAIR = 16;
constexpr int32_t FITTING_SLOT_FACE = 17;
constexpr int32_t FITTING_SLOT_HAIR_COLOR = 22;
constexpr int32_t FITTING_SLOT_EYE_COLOR = 23;
// The status entries that fill the twelve parameter rows, in row order.
constexpr int FITTING_PARAMETER_ENTRIES[12] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 19, 20};

const RvPlayerInfo* FittingPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

const RvGameInfoTask* FittingGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// Gives null when the stage has no render target, when its renderer data is not of the DX9 kind,
// or when there is no texture behind it. No reference is added here, so the pointer is only good
// while the stage keeps its target.
IDirect3DTexture9* FittingTexture(const KvModelViewer& kStage)
{
    NiRenderedTexture* pkRendered = kStage.GetRenderTexture();
    const NiDX9BaseTextureData* pkData =
        pkRendered ? dynamic_cast<const NiDX9BaseTextureData*>(pkRendered->GetRendererData()) : nullptr;
    return pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
}

} // namespace

// Slot 0 gives picture 5; slot 15 or a negative slot gives -1 without reading the table.
int RvInterfaceShopFitting::SlotPicture(int iSlot)
{
    return iSlot >= 0 && iSlot < EQUIPMENT_SLOTS ? slotPicture[iSlot] : -1;
}

// Searches the same table backwards. Each picture from 0 to 14 appears in it once, so the answer
// is unique: picture 0 leads back to slot 13, the weapon.
int RvInterfaceShopFitting::PictureSlot(int iPicture)
{
    for (int i = 0; i < EQUIPMENT_SLOTS; ++i)
        if (slotPicture[i] == iPicture)
            return i;
    return -1;
}

RvInterfaceShopFitting::RvInterfaceShopFitting()
{
    SetName(TASK_NAME);
    SetTypeId(TYPE_ID);
    windowHandle = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    // The window is created up front but closed at once; Refresh calls OnRestore on it when there
    // is something to show.
    if (RvUI_Window_Shop_Fitting* pkWindow = Window())
        pkWindow->Close(nullptr);
    const RvPlayerInfo* pkPlayer = FittingPlayer();
    const RvCModelDataRecord* pkModel = pkPlayer ? pkPlayer->GetPlayerBlock48() : nullptr;
    char acPath[320];
    std::snprintf(acPath, sizeof(acPath), "Avatar/Bone/%s", RvMotionInfo::GetModelName(pkModel).c_str());
    // Without the stage the window still shows the tried-on slots; only the figure is missing.
    if (!pkModel || !stage.Initialize(STAGE_WIDTH, STAGE_HEIGHT, FITTING_FAR_PLANE, nullptr) ||
        !stage.SetAvatar(true, MakeTestDataPath(acPath), true)) {
        NiLogMessage(FITTING_LOG, "RvInterfaceShopFitting> the fitting stage could not be set up\n");
        // The copy of the looks and the slot icons are filled on this path too, so later try-ons
        // start from the player's real equipment.
        ApplyAppearance(-1, -1);
        return;
    }
    ApplyAppearance(-1, -1);
    // The texture is taken only after the stage has been initialised, since its render target is
    // where the texture comes from.
    stageImage = FittingTexture(stage);
    if (RvUI_Window_Shop_Fitting* pkWindow = Window())
        pkWindow->SetAvatarTexture(stageImage);
    stage.ResetCamera();
}

RvInterfaceShopFitting::RvInterfaceShopFitting(const RvTaskMessage*) : RvInterfaceShopFitting()
{
}

// The order matters: Restore may rebuild the figure and so runs before the model is released. The
// window is only closed here, not destroyed, so it must drop the texture before the stage member,
// destroyed after this body, goes away.
RvInterfaceShopFitting::~RvInterfaceShopFitting()
{
    Restore();
    stage.ReleaseModel();
    if (RvUI_Window_Shop_Fitting* pkWindow = Window()) {
        pkWindow->SetAvatarTexture(nullptr);
        pkWindow->Close(nullptr);
    }
}

// Null when no window was created or the handle no longer leads to a window of this type; callers
// test the result each time instead of keeping the pointer.
RvUI_Window_Shop_Fitting* RvInterfaceShopFitting::Window() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Shop_Fitting>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

void RvInterfaceShopFitting::SetSlotPicture(int iSlot, uint32_t uiItemId)
{
    RvUI_Window_Shop_Fitting* pkWindow = Window();
    if (!pkWindow)
        return;
    const RvGameInfoTask* pkInfo = FittingGameInfo();
    // Item id 0 stands for an empty slot. It ends in icon 0, as does an id missing from the
    // tables, so an icon shown earlier is replaced.
    const RvCItemDataRecord* pkItem =
        pkInfo && uiItemId ? pkInfo->GetCItemData(static_cast<int32_t>(uiItemId)) : nullptr;
    pkWindow->SetSlotIcon(pkItem ? RvRecordValue<uint16_t>(*pkItem, RvTextField::CITEM_ICON) : 0, SlotPicture(iSlot));
}

void RvInterfaceShopFitting::Restore()
{
    ApplyAppearance(-1, -1);
}

// Takes one of three routes. The pair -1 and -1 copies the player's looks anew, slots 16, 17, 22
// and 23 set one look byte, and slots 0 to 14 put on an item. Any other slot, such as 18, returns
// without a rebuild. Body type and eye style change only through the full copy.
void RvInterfaceShopFitting::ApplyAppearance(int32_t iValue, int32_t iSlot)
{
    if (iValue == -1 && iSlot == -1) {
        const RvPlayerInfo* pkPlayer = FittingPlayer();
        const RvUnitAppearance* pkLooks = pkPlayer ? pkPlayer->GetPlayerAppearance() : nullptr;
        if (!pkLooks)
            return;
        appearance.bodyType = pkLooks->m_bodyType;
        appearance.hairStyle = pkLooks->m_hairStyle;
        appearance.hairColor = pkLooks->m_hairColor;
        appearance.eyeStyle = pkLooks->m_eyeStyle;
        appearance.eyeColor = pkLooks->m_eyeColor;
        appearance.face = pkLooks->m_face;
        // Emptied first, so that an item tried on in a slot the player has bare does not survive
        // the restore.
        appearance.equipment.clear();
        // Only slots 0 to 14 are copied, the ones that have a picture position in the window.
        for (const auto& [iEquipSlot, uiItem] : pkLooks->m_equipment)
            if (iEquipSlot >= 0 && iEquipSlot < EQUIPMENT_SLOTS)
                appearance.equipment[iEquipSlot] = uiItem;
        // Walks all slots, not just the filled ones, so that bare slots get icon 0 and lose the
        // picture of a tried-on item.
        for (int i = 0; i < EQUIPMENT_SLOTS; ++i) {
            auto it = appearance.equipment.find(i);
            SetSlotPicture(i, it == appearance.equipment.end() ? 0 : it->second);
        }
    } else if (iSlot == FITTING_SLOT_HAIR || iSlot == FITTING_SLOT_FACE || iSlot == FITTING_SLOT_HAIR_COLOR ||
               iSlot == FITTING_SLOT_EYE_COLOR) {
        // The looks are single bytes, so only the low eight bits of the value are kept.
        const uint8_t ucValue = static_cast<uint8_t>(iValue);
        if (iSlot == FITTING_SLOT_HAIR)
            appearance.hairStyle = ucValue;
        else if (iSlot == FITTING_SLOT_FACE)
            appearance.face = ucValue;
        else if (iSlot == FITTING_SLOT_HAIR_COLOR)
            appearance.hairColor = ucValue;
        else
            appearance.eyeColor = ucValue;
    } else if (iSlot >= 0 && iSlot < EQUIPMENT_SLOTS) {
        const RvGameInfoTask* pkInfo = FittingGameInfo();
        // An item id without a client record is turned away before the copy changes, leaving both
        // figure and icon as they were.
        if (!pkInfo || !pkInfo->GetCItemData(iValue))
            return;
        appearance.equipment[iSlot] = static_cast<uint32_t>(iValue);
        SetSlotPicture(iSlot, static_cast<uint32_t>(iValue));
    } else {
        return;
    }
    RebuildAvatar();
}

// Brings the model in line with the whole copy after each accepted change, not just with the part
// that changed. Without a model it does nothing, while the copy and the icons stay valid.
void RvInterfaceShopFitting::RebuildAvatar()
{
    KvAvatar* pkAvatar = stage.GetModel();
    if (!pkAvatar)
        return;
    SetupAvatarEquipment(pkAvatar, appearance.bodyType, appearance.hairStyle, appearance.eyeStyle, appearance.face,
                         appearance.equipment);
    SetAvatarColorIndices(pkAvatar, appearance.eyeColor, appearance.hairColor);
    // The pose follows the weapon: the item in slot 13 is looked up and its type chooses the
    // motion. With the slot bare, the item unknown or the tables absent, the default kind 2
    // remains.
    int iMotionKind = DEFAULT_MOTION_KIND;
    auto it = appearance.equipment.find(WEAPON_SLOT);
    const RvGameInfoTask* pkInfo = FittingGameInfo();
    const RvItemDataRecord* pkWeapon =
        it != appearance.equipment.end() && pkInfo ? pkInfo->GetItemData(static_cast<int32_t>(it->second)) : nullptr;
    if (pkWeapon)
        iMotionKind = RvCoomon::GetEquipSlotFromItemType(RvRecordValue<uint8_t>(*pkWeapon, RvItemField::TYPE));
    pkAvatar->PlayMotion(RvCoomon::GetEquipModelPart(iMotionKind), 1, 0, 1.0f, 0.0f, 1);
}

void RvInterfaceShopFitting::Refresh()
{
    RvUI_Window_Shop_Fitting* pkWindow = Window();
    const RvPlayerInfo* pkPlayer = FittingPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkWindow)
        return;
    RvShopFittingStatus kStatus;
    if (pkStatus) {
        // The length is bounded because the stored name may fill its array without a terminator.
        // CutUtf8 then shortens it to one byte less than the target, so the copy never writes the
        // last byte.
        const std::string kName =
            RvCoomon::CutUtf8(std::string(pkStatus->m_name, strnlen(pkStatus->m_name, RvUnitStatus::NAME_SIZE)),
                              sizeof(kStatus.name) - 1);
        std::memcpy(kStatus.name, kName.data(), kName.size());
        kStatus.level = pkStatus->m_level;
        kStatus.gender = pkStatus->m_gender;
        kStatus.alignment = 1;
        kStatus.hp = pkStatus->m_hp;
        kStatus.hpMax = pkStatus->m_maxHp;
        kStatus.mp = pkStatus->m_mp;
        kStatus.mpMax = pkStatus->m_maxMp;
        // The table skips unused entries: row 6 reads entry 12 and row 11 reads entry 20. Each row
        // holds the value first and the second value beside it.
        for (int i = 0; i < 12; ++i) {
            kStatus.parameters[i][0] = pkStatus->m_params[FITTING_PARAMETER_ENTRIES[i]].m_value;
            kStatus.parameters[i][1] = pkStatus->m_params[FITTING_PARAMETER_ENTRIES[i]].m_secondValue;
        }
    }
    // The status is handed over before the window is restored, so it does not come up with old
    // figures. Without a player status the default record is passed on.
    pkWindow->SetCharacterStatus(kStatus);
    pkWindow->OnRestore(nullptr, nullptr);
}

bool RvInterfaceShopFitting::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage)
        return true;
    // Tested ahead of the target type, so the stage is drawn even when the draw message is not
    // addressed to this task.
    if (pkMessage->GetCode() == MSG_DRAW) {
        stage.Draw(KvUI_GFCManager::GetFrameTime());
        return true;
    }
    if (pkMessage->GetTargetType() != TYPE_ID)
        return true;
    switch (pkMessage->GetCode()) {
    case MSG_CONTROL: {
        const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(pkMessage);
        // Only a close event with first parameter 0 counts. The try-on is undone before the window
        // closes, so the next opening starts from the real looks.
        if (pkEvent && pkMessage->GetParam1() == 0 &&
            pkEvent->GetWord(RvGenericEventMessage::SUB_ID) == rv_shop::SUB_CLOSE) {
            Restore();
            if (RvUI_Window_Shop_Fitting* pkWindow = Window())
                pkWindow->Close(nullptr);
        }
        break;
    }
    case MSG_COMMAND:
        // The handle must be the task's own and not 0; otherwise a command carrying 0 would match
        // when no window had been created.
        if (windowHandle != 0 && pkMessage->GetParam1() == windowHandle)
            Command(pkMessage->GetParam2());
        break;
    case MSG_INPUT:
        Input(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case MSG_REFRESH:
        Refresh();
        break;
    // A try-on also refreshes the status and restores the window, whereas MSG_APPLY changes the
    // figure only and leaves the window as it is.
    case MSG_TRY_ON:
        ApplyAppearance(pkMessage->GetParam1(), pkMessage->GetParam2());
        Refresh();
        break;
    case MSG_APPLY:
        ApplyAppearance(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    default:
        break;
    }
    return true;
}

void RvInterfaceShopFitting::Command(int32_t iCommand)
{
    switch (iCommand) {
    case FITTING_COMMAND_RESTORE:
        Restore();
        Refresh();
        break;
    case FITTING_COMMAND_CLOSE:
        // Undone here as well, so closing by button and closing by control message leave the same
        // state behind.
        Restore();
        if (RvUI_Window_Shop_Fitting* pkWindow = Window())
            pkWindow->Close(nullptr);
        break;
    case FITTING_COMMAND_TURN_PLUS:
        rotation = 1.0f;
        break;
    case FITTING_COMMAND_TURN_MINUS:
        rotation = -1.0f;
        break;
    case FITTING_COMMAND_RESET_CAMERA:
        stage.ResetCamera();
        break;
    default:
        break;
    }
}

void RvInterfaceShopFitting::Input(int32_t iKind, int32_t iValue)
{
    switch (iKind) {
    case FITTING_INPUT_ACTIVITY:
        active = true;
        break;
    // Only the values 0 and 1 start or end a turn; others change nothing. The rotating flag then
    // holds over many updates until the matching end arrives.
    case FITTING_INPUT_TURN_START:
        if (iValue == 0 || iValue == 1) {
            rotating = true;
            active = true;
        }
        break;
    case FITTING_INPUT_TURN_END:
        if (iValue == 0 || iValue == 1) {
            rotating = false;
            active = true;
        }
        break;
    case FITTING_INPUT_DRAG:
        active = true;
        dragging = true;
        // Added up rather than overwritten, since several drags can arrive between two updates: 3
        // and then 4 make 7, which Update passes to the stage as 14.
        pendingDrag += iValue;
        break;
    default:
        break;
    }
}

bool RvInterfaceShopFitting::Update()
{
    // A held turn alone is not enough: some input must have set active since the last call. A drag
    // sets both flags itself and is therefore always taken up by the next update.
    if ((rotating || dragging) && active) {
        stage.UpdateInput(KvUI_GFCManager::GetFrameTime(), pendingDrag * 2, 0);
        // Cleared once consumed, so the same distance is not applied twice; rotating is left
        // alone.
        dragging = false;
        pendingDrag = 0;
    }
    // Reset on every call, moved or not, so the figure stands still unless activity is reported
    // again.
    active = false;
    return true;
}
