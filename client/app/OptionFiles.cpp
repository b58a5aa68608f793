/*
 * Holds two independent option stores, sets display defaults in them and fills the outside one
 * from the command line and two files.
 */
#include "client/app/OptionFiles.h"

OptionStore& GetOutsideOptions()
{
    static OptionStore s_kOutsideOptions;
    return s_kOutsideOptions;
}

OptionStore& GetInsideOptions()
{
    static OptionStore s_kInsideOptions;
    return s_kInsideOptions;
}

void AddOutsideOptionDefaults(OptionStore& kStore)
{
    kStore.Set("FullScreen", "false");
    kStore.Set("ResolutionX", "1024");
    kStore.Set("ResolutionY", "768");
    kStore.Set("Color", "32");
}

void SetOutsideOptionDefaults()
{
    OptionStore& kStore = GetOutsideOptions();
    kStore.Clear();
    AddOutsideOptionDefaults(kStore);
}

void FillStartupOptions(const char* pcCommandLine)
{
    OptionStore& kStore = GetOutsideOptions();
    // A "-Color 16" here gives way to "-Color 32" in either file, since both are parsed
    // afterwards.
    kStore.ParseText(pcCommandLine);
    kStore.ParseFile(COMMAND_LINE_OPTION_FILE);
    kStore.ParseFile(CLIENT_OPTION_FILE);
}
