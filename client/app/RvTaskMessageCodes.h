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

// Codes of the bag, storage, shop, skill, quest, craft and event-window tasks.
#define RV_TMES_ZONE_CHANGE 26             // param1 = zone id, param2 = the second zone value
#define RV_TMES_EVENT_ANSWER 47            // the balloon and choice tasks' answer: param1 = value
#define RV_TMES_EQUIPPED_DETAIL_CLOSE 81   // to the item detail task: param1 = the unit it shows
#define RV_TMES_UNIT_DEPOP 234             // param1 = unit id, param2 = reason: the unit left the field
#define RV_TMES_TRADE_ENDED 394            // param1 = the trade's outcome
#define RV_TMES_EVENT_END 405              // the server ends the running event
#define RV_TMES_QUEST_PHASE 417            // param1 = quest id, param2 = its new phase (negative: done)
#define RV_TMES_BAZAAR_STOCK_SET 460       // a stall's stock slot set (the answer to an entry)
#define RV_TMES_BAZAAR_STOCK_WITHDRAWN 461 // a stall's stock slot withdrawn
#define RV_TMES_BAZAAR_STOCK_AMOUNT 462    // a stall's stock amount changed
#define RV_TMES_BAZAAR_PROCEEDS_TAKEN 465  // a stall's proceeds taken
#define RV_TMES_SKILL_REQUEST_REFUSE 735   // end the skill request: refused, cancelled or the craft ended
#define RV_TMES_INVENTORY_BUTTON 852       // a bag window button: param1 = button index, param2 = row
#define RV_TMES_TRADE_SELL_ENTRY_ITEM 895  // a bag item offered to the selling trade entry window (303)
#define RV_TMES_TRADE_BUY_ENTRY_ITEM 896   // a bag item offered to the buying trade entry window (304)
#define RV_TMES_ANALYZE_TARGET 900         // to a running analysis task: param1 = the new unit
#define RV_TMES_LIST_ENTRY_EVENT 959       // a list entry, row or button event of a window, for its task
#define RV_TMES_COMBO_CHOICE 964           // a combo box choice: param1 = combo or kind, param2 = index
#define RV_TMES_INVENTORY_RESELECT 965     // the bag window asks to select its selected icon again
#define RV_TMES_ENCHANT_GO_ON 973          // to the enchant or production task: the request goes ahead
#define RV_TMES_ENCHANT_STOP 974           // to the enchant or production task: refused or ended
#define RV_TMES_UNIT_POINTS_SPENT 255      // RvUnitParamTableMessage: a unit's parameters after points were spent
#define RV_TMES_UNIT_POINTS_GAINED 262     // RvUnitParamTableMessage: the same after status points were gained
#define RV_TMES_DETAIL_MODEL_MOUSE 823     // the mouse on a detail window's avatar: param1 = action, param2 = button
#define RV_TMES_STATUS_UP_BUTTON 949       // a status-up window button: param1 = index, param2 = group
#define RV_TMES_TIME_LIMIT_RESTART 902     // to a running time-limit task: the open request again
#define RV_TMES_TIME_LIMIT_RESET 903       // to the time-limit task: the interface was reset
#define RV_TMES_DEVIL_LIST_REQUEST 182     // ask the server for the devil list again (after a refused fusion)
#define RV_TMES_BANK_TICKET_USED 280       // the answer to a storage or devil bank ticket's use
#define RV_TMES_PARTNER_LIST_UNSELECT 839  // the partner lists' selection cleared
#define RV_TMES_BANK_TICKET_BOX 878        // to the ticket task: param1 = the box of the storage list's row
