#pragma once
// What the client reads of a zone model's nodes: the words of a node's "UserPropBuffer"
// text, which name what the node becomes.

#include <set>
#include <string>

class NiAVObject;

class KvFieldData
{
public:
    typedef std::set<std::string> WordSet;

    // Adds the words of the node's "UserPropBuffer" string extra data, split at blanks, tabs,
    // line ends and commas, and for an object that is not a node its parent's as well.
    static void ReadUserPropWords(NiAVObject* pkObject, WordSet& kWords);
    // Removes the word; whether it was there.
    static bool TakeWord(WordSet& kWords, const char* pcWord);
    // Removes and returns the smallest word; false when none is left.
    static bool TakeFirstWord(WordSet& kWords, std::string& kWord);
};
