#pragma once
// Task type ids that more than one subsystem uses to find or address a task. A task's constructor
// sets its type id; the others find the task with RvTaskManager::FindTask(type).

// The task message codes have their own header; included here until every user includes it itself.
#include "client/app/RvTaskMessageCodes.h"

// System tasks, registered by the first system task when the program starts.
#define RV_TASK_TYPE_FIRST 1       // "1st": input once a frame, message 1 closes the program
#define RV_TASK_TYPE_FRAME_BEGIN 2 // "FrameBegin"
#define RV_TASK_TYPE_GRAPHICS3D 3  // "Graphics3DDraw": messages 7, 9, the scene, 8
#define RV_TASK_TYPE_DRAW2D 4      // "Draw2D": message 6
#define RV_TASK_TYPE_FRAME_END 5   // "FrameEnd"
#define RV_TASK_TYPE_UPDATE_GFC 6  // "UpdateGFC": the UI's frame step
#define RV_TASK_TYPE_DRAW_GFC 8    // "DrawGFC": the toolkit's drawing, messages 30, 32, 42
#define RV_TASK_TYPE_SOUND 7       // "Sound" (the sound library's task)
#define RV_TASK_TYPE_LOW_LEVEL_LIBRARY 9
#define RV_TASK_TYPE_POLYGON_MOVIE 11 // "PolygonMovie", the cut-scene director
#define RV_TASK_TYPE_GAME_EXIT 12     // "GameExitTask"
#define RV_TASK_TYPE_FADE_IN_OUT 37   // "FadeInOut"
#define RV_TASK_TYPE_GAME_INFO 182    // "GameInfo", the data tables

// Scenes.
#define RV_TASK_TYPE_GAME_SCENE 13
#define RV_TASK_TYPE_CHARACTER_SCENE 85
#define RV_TASK_TYPE_TITLE_SCENE 87
#define RV_TASK_TYPE_RESTART_SCENE 10 // back from the field to the character list

// Tasks of the scenes.
#define RV_TASK_TYPE_LOGIN 14
#define RV_TASK_TYPE_GAME_PROC_MANAGER 17
#define RV_TASK_TYPE_LOGOUT_REQUEST 30
#define RV_TASK_TYPE_CHARA_MAKE 83
#define RV_TASK_TYPE_CHARA_SELECT 84
#define RV_TASK_TYPE_INTERFACE_CHAT 44 // "InterfaceChat"
#define RV_TASK_TYPE_INTERFACE_TITLE 86
#define RV_TASK_TYPE_LOGOUT 173
#define RV_TASK_TYPE_GAME_SYSTEM 176
#define RV_TASK_TYPE_CAMERA_MANAGER 177
#define RV_TASK_TYPE_USER_INFO 178
#define RV_TASK_TYPE_UNIT_INFO 179
#define RV_TASK_TYPE_PLAYER_INFO 180
#define RV_TASK_TYPE_FIELD_INFO 181
#define RV_TASK_TYPE_UNIT_INFO_UPDATE 184
#define RV_TASK_TYPE_PLAYER_INFO_UPDATE 185
#define RV_TASK_TYPE_NETWORK 188
#define RV_TASK_TYPE_LOBBY_NETWORK 189
#define RV_TASK_TYPE_GAMESV_NETWORK 190

// The game's tasks and the interface tasks, by class.
#define RV_TASK_TYPE_CAMERA_CONTROL 18                        // RvCameraControlTask
#define RV_TASK_TYPE_PLAYER_MOVE 19                           // RvPlayerMoveTask
#define RV_TASK_TYPE_PLAYER_MOVE_PROC 20                      // the own player's move processes (RvPlayerMoveProc_*)
#define RV_TASK_TYPE_PLAYER_MOVE_PROC_MOVE_ACTIVATE 21        // RvPlayerMoveProc_MoveActivate
#define RV_TASK_TYPE_SELECT_TARGET 22                         // RvSelectTargetTask
#define RV_TASK_TYPE_TARGET_ACCESS 23                         // RvTargetAccessTask
#define RV_TASK_TYPE_CURSOR_PICK 24                           // RvCursorPickTask
#define RV_TASK_TYPE_KEYBOARD_OPERATE 25                      // RvKeyboardOperateTask
#define RV_TASK_TYPE_PARTNER_MOVE_PROC 26                     // the partner's move processes (RvPartner_*)
#define RV_TASK_TYPE_PARTNER_ACTIVATE 27                      // RvPartner_Activate
#define RV_TASK_TYPE_SKILL_EXECUTE 28                         // RvSkillExecuteTask
#define RV_TASK_TYPE_SKILL_SHOOT 29                           // RvSkillShootTask
#define RV_TASK_TYPE_EFFECT_DEVIL_CONTRACT 32                 // RvEffectDevilContractTask
#define RV_TASK_TYPE_SKILL_DEVIL_FUSION 33                    // RvSkillDevilFusionTask
#define RV_TASK_TYPE_PARTNER_SUMMON 38                        // RvPartnerSummonTask
#define RV_TASK_TYPE_PARTNER_AI 39                            // RvPartnerAITask
#define RV_TASK_TYPE_EVENT_PLAY 41                            // RvEventPlayTask, found through RvEventPlayAccess
#define RV_TASK_TYPE_INTERFACE 42                             // RvInterfaceTask
#define RV_TASK_TYPE_SKIP_NONVISUAL 43                        // RvSkipNonvisualTask
#define RV_TASK_TYPE_INTERFACE_MENU 46                        // RvInterfaceMenuTask
#define RV_TASK_TYPE_INTERFACE_INFORMATION 47                 // RvInterfaceInformationTask
#define RV_TASK_TYPE_INTERFACE_INFORMATION_LIST 48            // RvInterfaceInformationListTask
#define RV_TASK_TYPE_INTERFACE_CHARACTER_DETAIL 50            // the task of the character detail window 150
#define RV_TASK_TYPE_NAKAMA 51                                // RvNakamaTask
#define RV_TASK_TYPE_INTERFACE_PARTNER_LIST 52                // RvInterfacePartnerListTask
#define RV_TASK_TYPE_CONTINUE 53                              // RvContinueTask
#define RV_TASK_TYPE_INTERFACE_YES_NO 54                      // RvInterfaceYesNoTask
#define RV_TASK_TYPE_INTERFACE_YES_NO_EDIT 55                 // RvInterfaceYesNoEditTask
#define RV_TASK_TYPE_INTERFACE_YES_NO_WIDE 56                 // RvInterfaceYesNoWideTask
#define RV_TASK_TYPE_INTERFACE_YES_NO_WARP 57                 // RvInterfaceYesNoWarpTask
#define RV_TASK_TYPE_INTERFACE_ITEM_USE 58                    // RvInterfaceItemUseTask
#define RV_TASK_TYPE_INTERFACE_INVENTORY 59                   // RvInterfaceInventoryTask
#define RV_TASK_TYPE_INTERFACE_CALCULATOR 60                  // RvInterfaceCalculatorTask
#define RV_TASK_TYPE_INTERFACE_TRADE 61                       // RvInterfaceTradeTask, found through RvTradeOfferAccess
#define RV_TASK_TYPE_INTERFACE_FRIEND 62                      // RvInterfaceFriendTask
#define RV_TASK_TYPE_INTERFACE_SYSTEM_NOTICE 63               // RvInterfaceSystemNoticeTask
#define RV_TASK_TYPE_INTERFACE_SHORT_CUT 64                   // RvInterfaceShortCutTask
#define RV_TASK_TYPE_INTERFACE_SHOP 66                        // RvInterfaceShop
#define RV_TASK_TYPE_INTERFACE_SHOP_BUY 67                    // RvInterfaceShopBuy
#define RV_TASK_TYPE_INTERFACE_SHOP_SELL 68                   // RvInterfaceShopSell
#define RV_TASK_TYPE_INTERFACE_SHOP_REPAIR 69                 // RvInterfaceShopRepair
#define RV_TASK_TYPE_INTERFACE_SHOP_COSMETIC 70               // RvInterfaceShopCosmetic
#define RV_TASK_TYPE_INTERFACE_SHOP_FITTING 71                // RvInterfaceShopFitting
#define RV_TASK_TYPE_INTERFACE_SHOP_GACHA 72                  // RvInterfaceShopGacha
#define RV_TASK_TYPE_INTERFACE_SHOP_ASSORT 73                 // RvInterfaceShopAssort
#define RV_TASK_TYPE_INTERFACE_COMP_SHOP 74                   // RvInterfaceCOMPShopTask
#define RV_TASK_TYPE_INTERFACE_MASTER_TALK 75                 // RvInterfaceMasterTalk
#define RV_TASK_TYPE_INTERFACE_EXPERT_RANK_DOWN 76            // RvInterfaceExpertRankDown
#define RV_TASK_TYPE_INTERFACE_LOOT 77                        // RvInterfaceLootTask
#define RV_TASK_TYPE_INTERFACE_NEGOTIATE 78                   // RvInterfaceNegotiateTask
#define RV_TASK_TYPE_INTERFACE_ITEM_GIFT 79                   // RvInterfaceItemGiftTask
#define RV_TASK_TYPE_INTERFACE_DEVIL_GIFT 80                  // RvInterfaceDevilGiftTask
#define RV_TASK_TYPE_INTERFACE_BOSS_CHEST 81                  // RvInterfaceBossChestTask
#define RV_TASK_TYPE_INTERFACE_CHANNEL 82                     // RvInterfaceChannelTask
#define RV_TASK_TYPE_INTERFACE_PARTY_INFO 88                  // RvInterfacePartyInfoTask
#define RV_TASK_TYPE_INTERFACE_PARTY_OPERATE 89               // RvInterfacePartyOperateTask
#define RV_TASK_TYPE_INTERFACE_MINI_RADAR 90                  // RvInterfaceMiniRadarTask
#define RV_TASK_TYPE_INTERFACE_MAP 91                         // RvInterfaceMapTask
#define RV_TASK_TYPE_INTERFACE_UNION 92                       // RvInterfaceUnionTask
#define RV_TASK_TYPE_INTERFACE_OPTION 93                      // RvInterfaceOptionTask
#define RV_TASK_TYPE_INTERFACE_BANK_TICKET 94                 // RvInterfaceBankTicket
#define RV_TASK_TYPE_INTERFACE_BANK 95                        // RvInterfaceBankTask
#define RV_TASK_TYPE_INTERFACE_LEARN_SKILL 96                 // RvInterfaceLearnSkillTask
#define RV_TASK_TYPE_INTERFACE_ZONE_FLAG_LIST 97              // RvInterfaceZoneFlagListTask
#define RV_TASK_TYPE_INTERFACE_PRECIOUS_LIST 98               // RvInterfacePreciousListTask
#define RV_TASK_TYPE_INTERFACE_POST 100                       // RvInterfacePostTask
#define RV_TASK_TYPE_INTERFACE_BAZAAR 101                     // RvInterfaceBazaarTask
#define RV_TASK_TYPE_INTERFACE_BAZAAR_POST 102                // RvInterfaceBazaarPostTask
#define RV_TASK_TYPE_INTERFACE_QUEST_EPISODE 103              // RvInterfaceQuestEpisodeTask
#define RV_TASK_TYPE_INTERFACE_QUEST_EPISODE_DETAIL 104       // RvInterfaceQuestEpisodeDetailTask
#define RV_TASK_TYPE_INTERFACE_DEVIL_BANK 105                 // RvInterfaceDevilBankTask
#define RV_TASK_TYPE_INTERFACE_DEVIL_BANK_LIST 106            // RvInterfaceDevilBankListTask
#define RV_TASK_TYPE_INTERFACE_DEVIL_BANK_TICKET 107          // RvInterfaceDevilBankTicket
#define RV_TASK_TYPE_INTERFACE_CLAN 108                       // RvInterfaceClanTask
#define RV_TASK_TYPE_INTERFACE_CLAN_BAND 109                  // RvInterfaceClanBandTask
#define RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM 110               // RvInterfaceClanConfirmTask
#define RV_TASK_TYPE_INTERFACE_CLAN_CONFIRM_EDIT 111          // RvInterfaceClanConfirmEditTask
#define RV_TASK_TYPE_INTERFACE_CLAN_SEARCH 112                // RvInterfaceClanSearchTask
#define RV_TASK_TYPE_INTERFACE_PARTY_SEARCH 113               // RvInterfacePartySearchTask
#define RV_TASK_TYPE_INTERFACE_TRADE_SEARCH 114               // RvInterfaceTradeSearchTask
#define RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_SELL 117           // RvInterfaceTradeEntrySellTask
#define RV_TASK_TYPE_INTERFACE_TRADE_ENTRY_BUY 118            // RvInterfaceTradeEntryBuyTask
#define RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_SELL 119        // RvInterfaceTradeMyEntrySellTask
#define RV_TASK_TYPE_INTERFACE_TRADE_MY_ENTRY_BUY 120         // RvInterfaceTradeMyEntryBuyTask
#define RV_TASK_TYPE_INTERFACE_TRADE_DETAIL 121               // RvInterfaceTradeDetailTask
#define RV_TASK_TYPE_INTERFACE_TRADE_MESSAGE 124              // RvInterfaceTradeMessageTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_LIST 125               // RvInterfaceRecieveListTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_SELL 126        // RvInterfaceRecieveDetailSellTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_BUY 127         // RvInterfaceRecieveDetailBuyTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY 128       // RvInterfaceRecieveDetailPartyTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_PARTY_ENTRY 129 // RvInterfaceRecieveDetailPartyEntryTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN 130        // RvInterfaceRecieveDetailClanTask
#define RV_TASK_TYPE_INTERFACE_RECIEVE_DETAIL_CLAN_ENTRY 131  // RvInterfaceRecieveDetailClanEntryTask
#define RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE 132         // RvInterfacePartyEntryInviteTask
#define RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE 133         // RvInterfacePartyEntryAspireTask
#define RV_TASK_TYPE_INTERFACE_PARTY_MESSAGE 134              // RvInterfacePartyMessageTask
#define RV_TASK_TYPE_INTERFACE_PARTY_DETAIL 135               // RvInterfacePartyDetailTask
#define RV_TASK_TYPE_INTERFACE_WARP 139                       // RvInterfaceWarpTask
#define RV_TASK_TYPE_INTERFACE_STATUS_RESET 140               // RvInterfaceStatusResetTask
#define RV_TASK_TYPE_INTERFACE_SKILL_ALL_RESET 141            // RvInterfaceSkillAllResetTask
#define RV_TASK_TYPE_INTERFACE_LUCKY_BAG 142                  // RvInterfaceLuckyBagTask
#define RV_TASK_TYPE_INTERFACE_SUB_MENU 143                   // RvInterfaceSubMenuTask
#define RV_TASK_TYPE_INTERFACE_ANALYZE 144                    // RvInterfaceAnalyzeTask
#define RV_TASK_TYPE_INTERFACE_DEVIL_BOOK 145                 // RvInterfaceDevilBookTask
#define RV_TASK_TYPE_INTERFACE_PRECIOUS 146                   // RvInterfacePreciousTask
#define RV_TASK_TYPE_INTERFACE_REPAIR_MAX_ENDURANCE 147       // RvInterfaceRepairMaxEnduranceTask
#define RV_TASK_TYPE_INTERFACE_KEY_CONFIG 148                 // RvInterfaceKeyConfigTask
#define RV_TASK_TYPE_INTERFACE_ENCHANT 149                    // RvInterfaceEnchantTask
#define RV_TASK_TYPE_DUNGEON_TIMER 150                        // RvDungeonTimerTask
#define RV_TASK_TYPE_INTERFACE_ITEM_DETAIL 151                // RvInterfaceItemDetailTask
#define RV_TASK_TYPE_OPEN_ALL 152                             // RvOpenAllTask
#define RV_TASK_TYPE_CLAN_INFO 153                            // RvClanInfoTask
#define RV_TASK_TYPE_CLAN_EMBLEM 154                          // RvClanEmblemTask
#define RV_TASK_TYPE_INTERFACE_TRI_UNION 155                  // RvInterfaceTriUnionTask
#define RV_TASK_TYPE_INTERFACE_COLLECT 156                    // RvInterfaceCollectTask
#define RV_TASK_TYPE_INTERFACE_PICK_ITEM 157                  // RvInterfacePickItemTask
#define RV_TASK_TYPE_INTERFACE_TIME_LIMIT 158                 // RvInterfaceTimeLimitTask
#define RV_TASK_TYPE_INTERFACE_RESOLUT 159                    // RvInterfaceResolutTask
#define RV_TASK_TYPE_INTERFACE_PRODUCT 160                    // RvInterfaceProductTask
#define RV_TASK_TYPE_INTERFACE_RECONST 161                    // RvInterfaceReconstTask
#define RV_TASK_TYPE_INTERFACE_TANK 162                       // RvInterfaceTankTask
#define RV_TASK_TYPE_INTERFACE_LNC_INFO 163                   // RvInterfaceLNCInfoTask
#define RV_TASK_TYPE_INTERFACE_SKILL_INFO 164                 // RvInterfaceSkillInfoTask
#define RV_TASK_TYPE_INTERFACE_EXPERT_INFO 165                // RvInterfaceExpertInfoTask
#define RV_TASK_TYPE_INTERFACE_DETAIL_PC 166                  // RvInterfaceDetailPCTask
#define RV_TASK_TYPE_INTERFACE_EXCHANGE_TICKET 167            // RvInterfaceExchangeTicketTask
#define RV_TASK_TYPE_INTERFACE_WEB_SYSTEM 168                 // RvInterfaceWebSystemTask
#define RV_TASK_TYPE_INTERFACE_FUSION_GAUGE 169               // RvInterfaceFusionGaugeTask
#define RV_TASK_TYPE_INTERFACE_DEVIL_PRESENT 170              // RvInterfaceDevilPresentTask
#define RV_TASK_TYPE_EVENT_BALLOON 171                        // RvEventBalloonTask
#define RV_TASK_TYPE_EVENT_CHOICE 172                         // RvEventChoiceTask
#define RV_TASK_TYPE_EVENT_NPC_TALK 173                       // RvEventNpcTalkTask, the same type as the logout task
#define RV_TASK_TYPE_INTERFACE_SYSTEM_MSG 174                 // RvInterfaceSystemMsgTask
#define RV_TASK_TYPE_INTERFACE_RECEIVE_MSG 175                // RvInterfaceReceiveMsgTask
#define RV_TASK_TYPE_SKILL_PLAY 183                           // RvSkillPlayTask
#define RV_TASK_TYPE_REQUEST_UPDATE 186                       // RvRequestUpdateTask
#define RV_TASK_TYPE_SEARCH_LIST_UPDATE 187                   // RvSearchListUpdateTask
#define RV_TASK_TYPE_ZONE_CHANGE 191                          // RvZoneChangeTask
