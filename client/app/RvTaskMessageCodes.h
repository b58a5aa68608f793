#pragma once
// Task message codes that more than one task sends or handles.

// Task messages of the application shell.
#define RV_TMES_CLOSE_APPLICATION 1 // to the first system task: close the main window
#define RV_TMES_DRAW_2D 6           // sent at once each frame: add 2D elements now
#define RV_TMES_DRAW_3D_BEGIN 7     // sent at once before the 3D scene is drawn
#define RV_TMES_DRAW_3D_END 8       // sent at once after the 3D scene
#define RV_TMES_DRAW_OFFSCREEN 9    // sent at once after 7: draw into own render targets
#define RV_TMES_CLOCK_SYNCHRONISED 11
#define RV_TMES_END_PROCESS 19        // param1 = task type to end
#define RV_TMES_PAUSE_PROCESS 20      // param1 = task type: one more pause request
#define RV_TMES_RESUME_PROCESS 21     // param1 = task type: one pause request less
#define RV_TMES_BLOCK_PROCESS 22      // param1 = task type: one more block request
#define RV_TMES_UNBLOCK_PROCESS 23    // param1 = task type: one block request less
#define RV_TMES_LOGOUT_REQUEST 25     // param1 = mode, param2 = channel for mode 3
#define RV_TMES_FADE_OUT 29           // param1 = milliseconds, param2 = colour
#define RV_TMES_FADE_OUT_ENDED 30     // to all tasks when a fade-out has run out
#define RV_TMES_FADE_IN 31            // param1 = milliseconds, param2 = colour
#define RV_TMES_FADE_IN_ENDED 32      // to all tasks when a fade-in has run out
#define RV_TMES_EVENT_SKIP 44         // the cancel key while an event plays: skip the cut scene
#define RV_TMES_SERVICE_ENDED 48      // to all tasks: a shop, the bazaar or another service has closed
#define RV_TMES_OPEN_PROCESS 846      // param1 = interface number
#define RV_TMES_OPEN_SHOP 860         // param1 = shop kind 1-7, param2 = catalogue entry
#define RV_TMES_FULL_SCREEN_EVENT 975 // param1 0: close the chat and field windows, 1: restore them

// A feature's key, command or menu entry again while its task runs (the task toggles, ends or restores its window).
#define RV_TMES_PARTNER_LIST_AGAIN 835 // param1 = 0
#define RV_TMES_INVENTORY_AGAIN 851    // param1 = 0
#define RV_TMES_OPTION_AGAIN 868
#define RV_TMES_MAP_AGAIN 885 // closes the map
#define RV_TMES_FRIEND_AGAIN 906
#define RV_TMES_FEATURE_AGAIN 955 // the other features; param2 = the tab of the skill and expert lists

// Requests to show something in a running task.
#define RV_TMES_DEVIL_DETAIL_SHOW 825  // param1 = source, param2 = slot or page
#define RV_TMES_QUEST_EPISODE_SHOW 899 // param1 = list (0 quests, 1 episodes, 2 trials), param2 = unit id or -1

// Task messages that the interface-event task makes of a window's events, each for the task of that window.
#define RV_TMES_INFORMATION_DETAIL 815      // the detail button of the information windows
#define RV_TMES_MENU_CHOICE 816             // param1 = entry, param2 = group (bar buttons: -1, group)
#define RV_TMES_VSUB_MENU_1_CELL 817        // a table-cell click in the first vertical sub-menu
#define RV_TMES_VSUB_MENU_2_CELL 818        // a table-cell click in the second vertical sub-menu
#define RV_TMES_NAKAMA_BUTTON 826           // param1 = button
#define RV_TMES_NAKAMA_MODEL_MOUSE 829      // the mouse on the model picture
#define RV_TMES_PARTNER_LIST_BUTTON 836     // the partner lists' buttons
#define RV_TMES_PARTNER_LIST_ICON_DRAG 837  // the partner lists' icon drags
#define RV_TMES_PARTNER_LIST_ICON_CLICK 838 // the partner lists' icon clicks
#define RV_TMES_CONTINUE_ROW_CHOSEN 843     // param1 = row
#define RV_TMES_YES_NO_ANSWER 847
#define RV_TMES_YES_NO_ICON_CHOICE 848 // the icon's main index and the event's value
#define RV_TMES_YES_NO_EDIT_ANSWER 849
#define RV_TMES_YES_NO_WIDE_ANSWER 850
#define RV_TMES_CALCULATOR_ANSWER 863
#define RV_TMES_TRADE_CANCEL 864     // the trade window's close: the abort test
#define RV_TMES_TRADE_BUTTON 865     // the button's two values
#define RV_TMES_OPTION_CHOICE 869    // a choice in the option window
#define RV_TMES_OPTION_SLIDER 870    // a slider of the option window
#define RV_TMES_BANK_BUTTON 872      // param1 = button index
#define RV_TMES_BANK_ICON 873        // an icon event of a bank table
#define RV_TMES_BANK_ROW 874         // param1 = row, param2 = event kind
#define RV_TMES_LEARN_SKILL_ICON 879 // an icon event of the learn-skill windows
#define RV_TMES_ZONE_FLAG_LIST_ROW 882
#define RV_TMES_ZONE_FLAG_LIST_BUTTON 883  // the close button: param1 = 1
#define RV_TMES_PRECIOUS_LIST_WINDOW 886   // the precious list's close button and buttons
#define RV_TMES_FRIEND_BUTTON 907          // the friend window's button table
#define RV_TMES_FRIEND_PROFILE_ANSWER 908  // param2 = 1: the own profile's answer
#define RV_TMES_FRIEND_HEADER_CLICK 909    // a header click: sort by its column
#define RV_TMES_CLAN_HEADER_CLICK 930      // param1 = column: sort by it
#define RV_TMES_ENCHANT_ICON 943           // param1 = slot index, param2 = group
#define RV_TMES_ENCHANT_INVENTORY_PICK 944 // a click on an entry of the enchant inventory
#define RV_TMES_SKILL_INFO_ROW_ACTIVATED 948
#define RV_TMES_COMP_SHOP_PRIZE_COMMAND 951
#define RV_TMES_LIST_CELL 958         // param1 = row, param2 = event code (the response and channel lists)
#define RV_TMES_SHORT_CUT_WHEEL 962   // param1 = the wheel amount, a multiple of 128 a notch
#define RV_TMES_PARTY_INFO_ROW 970    // the party row event
#define RV_TMES_RESOLUT_SELECTION 979 // the candidate index
#define RV_TMES_RECONST_PICK 981      // a pick in the reconstruction inventory
#define RV_TMES_CONFIRM_CLOSE 983     // the close of the resolution and reconstruction confirmations
#define RV_TMES_CONFIRM_BUTTON 984    // param1 = button index (0 or 1) of a craft confirmation

// Codes of the clan, friend, notice, event and status panel tasks.
#define RV_TMES_ZONE_CHANGE 26      // param1 = zone id, param2 = the second zone value
#define RV_TMES_PLAYER_APPEARED 27  // the own character has appeared in the zone
#define RV_TMES_CONTROL_SWITCHED 42 // RvTaskMessage42: the player now controls the character (1) or the partner (0)
#define RV_TMES_EVENT_ANSWER 47     // the balloon and choice tasks' answer: param1 = value
#define RV_TMES_CUT_SCENE_START 50  // param1 = cut-scene id (-1: skip the running one)
#define RV_TMES_CUT_SCENE_ENDED 51  // the cut-scene player has reached a cut-scene's end
#define RV_TMES_CUT_SCENE_STOP 52   // param1 = the waiting cut-scene's id
#define RV_TMES_EVENT_DIRECTION_START 53      // param1 = direction id, param2 = the event's NPC unit id
#define RV_TMES_EVENT_DIRECTION_ENDED 54      // the event-direction player has reached a direction's end
#define RV_TMES_CLAN_MEMBERSHIP_CHANGED 75    // param1 = the own clan id, negative when the character has left it
#define RV_TMES_UNIT_REMOVED 232              // param1 = the removed unit's id
#define RV_TMES_UNIT_PARAMETER_TABLE 256      // RvUnitParamsMessage: a unit's parameter table (third form)
#define RV_TMES_UNIT_ALIGNMENT 259            // param1 = unit id, param2 = its new alignment (int16)
#define RV_TMES_DEVIL_BOND_CHANGED 289        // param1 = the devil's unit id, param2 = its new bond value
#define RV_TMES_SKILL_END_NOTE 304            // a skill execution's end note: unit, skill, option, last note
#define RV_TMES_SKILL_REFUSED 307             // a skill execution refused (always the last note)
#define RV_TMES_EXAMINE 326                   // the menu's examine request, to the network task
#define RV_TMES_FRIEND_DELETE 338             // to the network task: param1 = friend id
#define RV_TMES_FRIEND_REMOVED 344            // param1 = the removed friend's id
#define RV_TMES_SECOND_REQUEST_OWN_RESULT 376 // RvNoticeValueMessage: the result code of the own second-kind request
#define RV_TMES_SECOND_REQUEST 377            // RvNoticeValueMessage: another player's second-kind request by name
#define RV_TMES_SECOND_REQUEST_RESULT 378     // RvNoticeValueMessage: a second-kind request's result code
#define RV_TMES_TRADE_ACCEPT 380              // the answer to another player's trade request: accepted
#define RV_TMES_TRADE_REFUSE 384              // the answer to another player's trade request: refused or busy
#define RV_TMES_TRADE_REQUEST_RESULT 385      // param1 negative: the own trade request failed
#define RV_TMES_TRADE_REQUESTED 386           // param1 = the unit id of the player who asks to trade
#define RV_TMES_TRADE_START 387               // param1 negative: failed, else the trade window opens
#define RV_TMES_TRADE_ENDED 394               // param1 = the trade's outcome
#define RV_TMES_NPC_TALK_REQUEST 397          // param1 = the NPC's unit id: talk to it
#define RV_TMES_EVENT_TEXT 399                // param1 = message id: the event's texts to the chat
#define RV_TMES_EVENT_CUT_SCENE_STEP 402      // param1 = cut-scene id, param2 = wait flag
#define RV_TMES_EVENT_END 405                 // the server ends the running event
#define RV_TMES_EVENT_UNIT_POSE 406           // param1 = unit id, param2 = stance (bit 1) and draw (bit 0) flags
#define RV_TMES_EVENT_ANNOUNCEMENT 408        // param1 = message id, param2 = kind 0-3
#define RV_TMES_EVENT_DIRECTION_STEP 409      // param1 = direction id
#define RV_TMES_EVENT_SOUND 411               // param1 = sound id, param2 = delay in hundredths of a second
#define RV_TMES_BAZAAR_VISIT_REQUEST 455      // param1 = the clerk's unit id, param2 = its sub id
#define RV_TMES_CLAN_DISBAND 475              // to the network task: param1 = clan id
#define RV_TMES_CLAN_INVITE 476               // RvTaskMessage476: clan id and the invited character's name
#define RV_TMES_CLAN_EXPEL 479                // to the network task: param1 = clan id, param2 = member id
#define RV_TMES_CLAN_HAND_OVER 480            // to the network task: param1 = clan id, param2 = the new master
#define RV_TMES_CLAN_RANK_CHANGE 481          // to the network task: param1 = clan id, param2 = member id
#define RV_TMES_CLAN_LEAVE 482                // to the network task: param1 = clan id
#define RV_TMES_CLAN_FOUNDING_RESULT 488      // param1 = the clan id, param2 = the result (negative: refused)
#define RV_TMES_CLAN_DISBAND_ANSWER 489       // param2 = result (negative: refused)
#define RV_TMES_CLAN_DISBANDED 490            // param1 = clan id
#define RV_TMES_CLAN_INVITE_ANSWER 491        // param2 = result
#define RV_TMES_CLAN_INVITE_OUTCOME 494       // param2 = outcome
#define RV_TMES_CLAN_EXPEL_ANSWER 495         // param2 = result
#define RV_TMES_CLAN_MEMBER_EXPELLED 496      // param1 = clan id, param2 = member id
#define RV_TMES_CLAN_HAND_OVER_ANSWER 497     // param2 = result
#define RV_TMES_CLAN_MASTER_CHANGED 498       // the clan's master rank handed over
#define RV_TMES_CLAN_RANK_ANSWER 499          // param2 = result
#define RV_TMES_CLAN_LEAVE_ANSWER 501         // param2 = result (negative: refused)
#define RV_TMES_CLAN_MEMBER_LEFT 502          // param1 = clan id, param2 = member id
#define RV_TMES_FUSION_PARTICIPANT_LEFT 519   // param1 = the unit id of the player who left a shared fusion
#define RV_TMES_SKILL_REQUEST_ACCEPT 731      // the answer to a skill cast on the player: accepted
#define RV_TMES_SKILL_REQUEST_REFUSE 735      // the answer to a skill cast on the player: refused or busy
#define RV_TMES_SKILL_REQUEST_RESULT 747      // param1 = the result of the own skill request
#define RV_TMES_SKILL_REQUESTED 748           // param1 = skill, param2 = the caster's unit id
#define RV_TMES_SKILL_REQUEST_AGREED 749      // param1 = result (0: the skill goes ahead)
#define RV_TMES_SKILL_REQUEST_ENDED 754       // param1 = result
#define RV_TMES_CLOSE_EVENT_WINDOWS 812       // close the windows that an event conflicts with
#define RV_TMES_CONTINUE_ANSWER 844           // the continue screen's yes/no answer: param1 = button (0 yes)
#define RV_TMES_CONTINUE_AGAIN 845            // to the continue task: restore its window
#define RV_TMES_CLAN_NAME_ANSWER 891          // the clan name-input dialog's answer: cancel flag and the text
#define RV_TMES_LIST_ENTRY_EVENT 959          // a list entry, row or button event of a window, for its task
#define RV_TMES_CLAN_COMMENT_COMMITTED 963    // the clan window's comment field committed
#define RV_TMES_ENCHANT_GO_ON 973             // to the enchant task: the skill request goes ahead
#define RV_TMES_ENCHANT_STOP 974              // to the enchant task: the skill request has ended
// Codes of the party and trade boards.
#define RV_TMES_PARTY_WITHDRAW_INVITE 542 // withdraw the own invite-board entry: param1 = entry id
#define RV_TMES_PARTY_WITHDRAW_ASPIRE 572 // withdraw the own aspire-board entry: param1 = entry id
#define RV_TMES_PARTY_POSTED_INVITE 547   // the server's reply to a posted invite entry: the new entry id, -1 failed
#define RV_TMES_PARTY_POSTED_ASPIRE 577   // the server's reply to a posted aspire entry: the new entry id, -1 failed
#define RV_TMES_TRADE_WITHDRAW_BUY 662    // withdraw an own buy offer: param1 = entry id
#define RV_TMES_TRADE_WITHDRAW_SELL 692   // withdraw an own sell offer: param1 = entry id
#define RV_TMES_TRADE_POSTED_BUY 667      // a buy offer's post result: param1 non-zero = failure, param2 = entry id
#define RV_TMES_TRADE_POSTED_SELL 697     // a sell offer's post result: param1 non-zero = failure, param2 = entry id
#define RV_TMES_TRADE_WITHDRAWN_BUY 669   // an own buy offer was withdrawn
#define RV_TMES_TRADE_WITHDRAWN_SELL 699  // an own sell offer was withdrawn
#define RV_TMES_PLAYER_REQUEST_RESULT 342 // the server's answer to a request to another player
#define RV_TMES_PARTY_MEMBER_RECORD 361   // a party member's record arrived
#define RV_TMES_PARTY_MEMBER_LEFT 364     // a member left the party
#define RV_TMES_PARTY_DISSOLVED 366       // the party was dissolved
#define RV_TMES_PARTY_NEW_LEADER 368      // param1 = the new leader's unit id

// Codes of the three-way fusion.
#define RV_TMES_CONNECTION_LOST 161             // the game server's connection is lost
#define RV_TMES_TRI_UNION_INVITATION 520        // param1 = the unit id of the inviting host (the shared fusion partner)
#define RV_TMES_TRI_UNION_CLOSED 534            // the session was closed
#define RV_TMES_TRI_UNION_REWARD_ICON 945       // an icon event of the reward window
#define RV_TMES_TRI_UNION_INVENTORY_ICON 946    // an icon event of the fusion inventory window
#define RV_TMES_TRI_UNION_REWARD_COMMAND 976    // a command of the reward window: param1 = value
#define RV_TMES_TRI_UNION_INVENTORY_COMMAND 977 // a command of the fusion inventory window: param1 = value
#define RV_TMES_TRI_UNION_CONFIRM_COMMAND 978   // a command of the confirmation window: param1 = value, param2 = kind

// Codes of the bazaar.
#define RV_TMES_BAZAAR_PAY_FEE 442            // param1 = the fee: pay it and open the own bazaar
#define RV_TMES_BAZAAR_CLOSE 443              // close the own bazaar
#define RV_TMES_BAZAAR_ASK_CONTENTS 444       // ask the contents of the bazaar being visited
#define RV_TMES_BAZAAR_ASK_TERMS 451          // ask the terms of a new bazaar at the stall being talked to
#define RV_TMES_BAZAAR_FIX_CLERK 452          // param1 = the clerk id of the own bazaar
#define RV_TMES_BAZAAR_ASK_RECORD 454         // ask the own bazaar's record
#define RV_TMES_BAZAAR_FEE_PAID 457           // the reply to the fee payment
#define RV_TMES_BAZAAR_CLOSED 458             // the own bazaar was closed
#define RV_TMES_BAZAAR_CONTENTS 459           // a bazaar's contents
#define RV_TMES_BAZAAR_ENTRY_REGISTERED 460   // an entry was registered for sale
#define RV_TMES_BAZAAR_ENTRY_WITHDRAWN 461    // an entry was taken back
#define RV_TMES_BAZAAR_PRICE_CHANGED 462      // an entry's price was changed
#define RV_TMES_BAZAAR_PURCHASE_RESULT 463    // the reply to a purchase
#define RV_TMES_BAZAAR_ENTRY_SOLD 464         // an entry of the own bazaar was sold
#define RV_TMES_BAZAAR_PROCEEDS_COLLECTED 465 // the proceeds of a sold entry were collected
#define RV_TMES_BAZAAR_TERMS 467              // the terms of a new bazaar
#define RV_TMES_BAZAAR_CLERK_FIXED 468        // the reply to fixing the clerk
#define RV_TMES_BAZAAR_ENTRY_GONE 469         // an entry of the visited bazaar is gone
#define RV_TMES_BAZAAR_PRICE_INFO 470         // the price information of an item
#define RV_TMES_BAZAAR_RECORD 471             // the own bazaar's record was refreshed
#define RV_TMES_BAZAAR_STALL_CHANGED 473      // a stall changed state
#define RV_TMES_BAZAAR_COMMENT_SAVED 474      // the reply to saving the comment
#define RV_TMES_BAZAAR_SALE_INDICATOR 972     // param1 = whether the bazaar sale indicator shows
// Codes of the bag, storage, shop, skill, quest, craft and event-window tasks.
#define RV_TMES_EQUIPPED_DETAIL_CLOSE 81  // to the item detail task: param1 = the unit it shows
#define RV_TMES_UNIT_DEPOP 234            // param1 = unit id, param2 = reason: the unit left the field
#define RV_TMES_QUEST_PHASE 417           // param1 = quest id, param2 = its new phase (negative: done)
#define RV_TMES_INVENTORY_BUTTON 852      // a bag window button: param1 = button index, param2 = row
#define RV_TMES_TRADE_SELL_ENTRY_ITEM 895 // a bag item offered to the selling trade entry window (303)
#define RV_TMES_TRADE_BUY_ENTRY_ITEM 896  // a bag item offered to the buying trade entry window (304)
#define RV_TMES_ANALYZE_TARGET 900        // to a running analysis task: param1 = the new unit
#define RV_TMES_COMBO_CHOICE 964          // a combo box choice: param1 = combo or kind, param2 = index
#define RV_TMES_INVENTORY_RESELECT 965    // the bag window asks to select its selected icon again
#define RV_TMES_UNIT_POINTS_SPENT 255     // RvUnitParamTableMessage: a unit's parameters after points were spent
#define RV_TMES_UNIT_POINTS_GAINED 262    // RvUnitParamTableMessage: the same after status points were gained
#define RV_TMES_DETAIL_MODEL_MOUSE 823    // the mouse on a detail window's avatar: param1 = action, param2 = button
#define RV_TMES_STATUS_UP_BUTTON 949      // a status-up window button: param1 = index, param2 = group
#define RV_TMES_TIME_LIMIT_RESTART 902    // to a running time-limit task: the open request again
#define RV_TMES_TIME_LIMIT_RESET 903      // to the time-limit task: the interface was reset
#define RV_TMES_DEVIL_LIST_REQUEST 182    // ask the server for the devil list again (after a refused fusion)
#define RV_TMES_BANK_TICKET_USED 280      // the answer to a storage or devil bank ticket's use
#define RV_TMES_PARTNER_LIST_UNSELECT 839 // the partner lists' selection cleared
#define RV_TMES_BANK_TICKET_BOX 878       // to the ticket task: param1 = the box of the storage list's row

// Codes of the dialog, menu and partner tasks.
#define RV_TMES_PARTNER_DEVIL_ANSWER 832 // the partner devil task's yes/no answer (refused when the partner cannot act)
// Codes of the interface-event routing and the packet handlers.
// The small codes 0 to 3 are posted to one task type only and mean what that task reads them as.
#define RV_TMES_SHOP_CONTROL 0                      // to the shop tasks: an icon event of a shop window
#define RV_TMES_SHOP_COMMAND 1                      // to the shop tasks: a button of a shop window
#define RV_TMES_SHOP_VALUE 2                        // to the shop tasks: a list choice of a shop window
#define RV_TMES_SHOP_FITTING_INPUT 3                // to the fitting task: the mouse on the fitting model
#define RV_TMES_RANK_DOWN_BUTTON 0                  // to the expert rank-down task: window handle, button
#define RV_TMES_RANK_DOWN_LIST_CHOICE 1             // to the expert rank-down task: a list or confirmation choice
#define RV_TMES_RANK_DOWN_SKILL_CHOICE 2            // to the expert rank-down task: a choice in the skill list
#define RV_TMES_EXCHANGE_TICKET_CONFIRM_COMMAND 966 // a command of the ticket exchange confirmation
#define RV_TMES_UNION_CONFIRM_CHOICE 969            // a choice in the fusion confirmation window
#define RV_TMES_SCREEN_GIVES_WAY 985                // to all tasks: a screen of its own gives way
#define RV_TMES_UNIT_PLACE_REQUEST 179              // RvTaskMessage179: place a unit at a point facing a direction
#define RV_TMES_UNIT_PLACED 243                     // the server placed a unit: unit id, position, facing angle
#define RV_TMES_PARTNER_AI_HIT 120                  // to the partner AI: param1 = caster, param2 = its target
#define RV_TMES_PARTNER_AI_CAST 121                 // to the partner AI: the partner cast a skill
#define RV_TMES_PARTNER_AI_TARGET_HIT 122           // to the partner AI: param1 = the target the partner reached
#define RV_TMES_PARTNER_AI_SKILL_STOPPED 123        // to the partner AI: the partner's skill was refused or stopped
#define RV_TMES_PARTNER_AI_COMMAND 125              // to the partner AI: param1 = the AI on or off command skill
#define RV_TMES_PARTNER_AI_PLAYER_HIT 126           // to the partner AI: param1 = the own player's skill target
#define RV_TMES_PARTNER_AI_ATTACKED 127             // to the partner AI: param1 = attacker, param2 = player or partner
#define RV_TMES_PARTNER_AI_SKILL_DONE 129           // to the partner AI: param1 = the finished skill's category
#define RV_TMES_LOBBY_CONNECTION_LOST 139           // the lobby server's connection is lost
#define RV_TMES_GAMESV_CHALLENGE 215                // param1 = the game server's login challenge
#define RV_TMES_GAMESV_LOGIN_RESULT 216             // param1 = the game-server login result, negative for failure
#define RV_TMES_LOGOUT_ANSWER 217                   // param1 = 0: the logout request was accepted, -1: refused
#define RV_TMES_LOGOUT_DONE 218                     // ends the logout task: param1 = 0 or -1
#define RV_TMES_UNIT_REMOVED_SECOND_FORM 233        // param1 = the unit id: the unit manager removes the unit
#define RV_TMES_PARTNER_SUMMON 235                  // the partner devil's object id: param1 low, param2 high 32 bits
#define RV_TMES_UNIT_REMOVED_WITH_VALUE 236         // param1 = unit id, param2 = the value the removal uses
#define RV_TMES_ENCHANT_CONFIRM_REPLY 752           // param1 = the reply's byte, param2 = result
#define RV_TMES_ENCHANT_AGREE_REPLY 753             // param1 = result
#define RV_TMES_ENCHANT_EXECUTE_REPLY 757           // param1 = result of an enchantment of kind 0
#define RV_TMES_ENCHANT_EXECUTE_OTHER_REPLY 761     // param1 = result of an enchantment of kind 1 or 2
#define RV_TMES_CHAT_TEXT 40                        // RvTaskMessage40: a text for the chat window under a category
#define RV_TMES_SERVER_ADDRESS 220       // the next server's connection number and address for the reconnection
#define RV_TMES_INTERFACE_STARTED 811    // to all tasks when the interface-event task starts (the chat resets)
#define RV_TMES_CHAT_INPUT 813           // RvTwoTextTaskMessage: the chat window's committed input line
#define RV_TMES_PLAYER_MOVE_DIRECTION 56 // RvTaskMessage56: the own player walks in a direction
#define RV_TMES_PLAYER_MOVE_FOLLOW 58    // RvTaskMessage58: the own player follows a unit
#define RV_TMES_PLAYER_MOVE_OPEN_LOOT 59 // param1 = unit id, param2 = sub id: walk to a box and open it
#define RV_TMES_PLAYER_MOVE_STOP 61      // the own player stops (the skill execution's posture change)
#define RV_TMES_PARTNER_FOLLOW 66        // the partner starts following the player
#define RV_TMES_CAMERA_BEHIND_PLAYER 36  // to the camera task: look from behind the own player
#define RV_TMES_CONTROL_TOGGLE 41        // switch control between the own character and the partner
#define RV_TMES_PLAYER_FOCUS 43 // param1 = 1: the camera keeps to the player (a skill's camera sequence), 0: off
#define RV_TMES_SKILL_PLAY_TARGET_DONE                                                                                 \
    119                               // param1 = target: the skill play of a downing or stunning hit has finished on it
#define RV_TMES_PARTY_STATE 76        // param1 = 0: the first party member arrived, -1: the party was dissolved
#define RV_TMES_PLAYER_TALK_SKILL 117 // param1 = a talk skill (kinds 8 to 10) the own player used
#define RV_TMES_SKILL_PLAY_TARGET_DOWNED 130 // to the skill play tasks: param1 = the downed target
#define RV_TMES_STATUS_EFFECT_EXPIRED 207    // param1 = unit id: a status effect outlived its end time
#define RV_TMES_ACTIVATION_TARGET 297 // to the network task: param1 = unit id, param2 = the target it goes to, -1 none
#define RV_TMES_TRADE_REQUEST 379     // to the network task: param1 = the unit id of the player asked to trade
#define RV_TMES_ITEM_SKILL 92     // RvTaskMessage92: the skill of a used item, with the item object id in two halves
#define RV_TMES_OWN_MOVE_STEP 169 // RvUnitMoveMessage: one move step of the own player, to the server
#define RV_TMES_PARTNER_MOVE_STEP 172           // RvUnitMoveMessage: the partner's copy of a move step (effect 801)
#define RV_TMES_OWN_MOVE_STOP 173               // RvUnitStopMessage: the own player stopped
#define RV_TMES_PARTNER_MOVE_STOP 174           // RvUnitStopMessage: the partner's copy of a stop
#define RV_TMES_OWN_STIFF 175                   // RvUnitStiffMessage: the own player's stiff position
#define RV_TMES_PARTNER_STIFF 176               // RvUnitStiffMessage: the partner's copy of it
#define RV_TMES_COLLECT_START_REPLY 778         // RvTaskMessage778: the gathering start's reply
#define RV_TMES_COLLECT_ANSWER_ACKNOWLEDGED 779 // RvTaskMessage779: the server took the gathering answer
#define RV_TMES_COLLECT_FINISHED 780            // RvTaskMessage780: the gathering has finished
