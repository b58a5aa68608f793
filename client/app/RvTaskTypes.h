#pragma once
// Task type ids that more than one subsystem uses to find or address a task, and the task
// message codes of the application shell. A task's constructor sets its type id; the others
// find the task with RvTaskManager::FindTask(type).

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

// Task messages of the application shell.
#define RV_TMES_CLOSE_APPLICATION 1 // to the first system task: close the main window
#define RV_TMES_DRAW_2D 6           // sent at once each frame: add 2D elements now
#define RV_TMES_DRAW_3D_BEGIN 7     // sent at once before the 3D scene is drawn
#define RV_TMES_DRAW_3D_END 8       // sent at once after the 3D scene
#define RV_TMES_DRAW_OFFSCREEN 9    // sent at once after 7: draw into own render targets
#define RV_TMES_CLOCK_SYNCHRONISED 11
#define RV_TMES_END_PROCESS 19     // param1 = task type to end
#define RV_TMES_PAUSE_PROCESS 20   // param1 = task type: one more pause request
#define RV_TMES_RESUME_PROCESS 21  // param1 = task type: one pause request less
#define RV_TMES_BLOCK_PROCESS 22   // param1 = task type: one more block request
#define RV_TMES_UNBLOCK_PROCESS 23 // param1 = task type: one block request less
#define RV_TMES_LOGOUT_REQUEST 25  // param1 = mode, param2 = channel for mode 3
#define RV_TMES_FADE_OUT 29        // param1 = milliseconds, param2 = colour
#define RV_TMES_FADE_IN 31         // param1 = milliseconds, param2 = colour
#define RV_TMES_OPEN_PROCESS 846   // param1 = interface number
#define RV_TMES_OPEN_SHOP 860      // param1 = shop kind 1-7, param2 = catalogue entry
