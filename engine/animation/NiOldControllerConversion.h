#pragma once
// After a file older than 10.1.0.104 loads, its look-at, roll and path controllers become
// transform controllers driven by look-at and path interpolators, which sequences and blends
// work with. The animation library installs the post-load callback at start-up.

class NiObjectNET;
class NiObjectStream;
class NiLookAtController;
class NiPathController;
class NiRollController;
class NiTimeController;

class NiOldControllerConversion
{
public:
    static void PostLoad(NiObjectStream& kStream, class NiObject* pkTopObject);
    static void ConvertTree(NiObjectNET* pkObject);
    static void ConvertLookAt(NiLookAtController* pkOld);
    static void ConvertRoll(NiRollController* pkOld);
    static void ConvertPath(NiPathController* pkOld);
    // Animation type, cycle type, direction, active state, frequency and key range.
    static void CopyTimeSettings(const NiTimeController* pkFrom, NiTimeController* pkTo);
};
