#pragma once
// The program's option stores and the files that fill them.
//
// The outside options (GetOutsideOptions) are the program-wide store: the command line,
// "./cmdline.txt" and "./TalveriClient.dat" at start-up, then the display settings of
// "OutsideOption.txt" that the settings program writes. The inside options
// (GetInsideOptions) are the game options of "InsideOption.txt" (Gamma, Fog, BgmVolume,
// ...), which the options window changes and the client saves when it ends; they are kept
// apart so that the saved file holds game options only, never the command line's keys.
// The key configuration keeps its own store for "KeyConfigOption.txt".

#include "client/app/OptionStore.h"

#define OUTSIDE_OPTION_FILE "OutsideOption.txt"
#define INSIDE_OPTION_FILE "InsideOption.txt"
#define KEY_CONFIG_OPTION_FILE "KeyConfigOption.txt"
#define COMMAND_LINE_OPTION_FILE "./cmdline.txt"
#define CLIENT_OPTION_FILE "./TalveriClient.dat"

OptionStore& GetOutsideOptions();
OptionStore& GetInsideOptions();

// Clears the outside options and sets the display defaults: FullScreen "false",
// ResolutionX "1024", ResolutionY "768", Color "32".
void SetOutsideOptionDefaults();
// The same four defaults set into any store, without clearing it.
void AddOutsideOptionDefaults(OptionStore& kStore);

// Start-up: parses the command line (pairs "-key value"; null is empty) into the outside
// options, then "./cmdline.txt" and "./TalveriClient.dat" when they exist. A later source
// replaces the value of a key an earlier one gave.
void FillStartupOptions(const char* pcCommandLine);
