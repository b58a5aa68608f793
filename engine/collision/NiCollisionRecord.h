#pragma once
// What a collide callback is told of one contact: the two query roots, the two objects, the
// contact time and point, a normal for each object and, for triangle contacts, each
// triangle's three world vertices (null otherwise).

#include "engine/system/NiPoint3.h"

class NiAVObject;

struct NiCollisionRecord
{
    NiAVObject* m_pkRoot0 = nullptr;
    NiAVObject* m_pkRoot1 = nullptr;
    NiAVObject* m_pkObject0 = nullptr;
    NiAVObject* m_pkObject1 = nullptr;
    float m_fTime = 0.0f;
    NiPoint3 m_kPoint;
    NiPoint3 m_kNormal0;
    NiPoint3 m_kNormal1;
    const NiPoint3* const* m_ppkTriangle0 = nullptr;
    const NiPoint3* const* m_ppkTriangle1 = nullptr;

    // Object 0 and object 1 exchange everything but time and point.
    void Swap();
};

// A collide callback's answer: 0 goes on, 1 ends the whole query, 2 ends the current pair.
typedef unsigned int (*NiCollideCallback)(NiCollisionRecord& kRecord);
