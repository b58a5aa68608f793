/*
 * Each result component is the source's dot product with one matrix column.
 */
#include "client/data/RvVectorTransform.h"

NiPoint3* TransformByMatrix3(NiPoint3* pkDestination, const NiPoint3* pkSource, const float afMatrix[9])
{
    // Copies taken before the first write keep an in-place call correct.
    const float fX = pkSource->x;
    const float fY = pkSource->y;
    const float fZ = pkSource->z;
    pkDestination->x = fX * afMatrix[0] + fY * afMatrix[3] + fZ * afMatrix[6];
    pkDestination->y = fX * afMatrix[1] + fY * afMatrix[4] + fZ * afMatrix[7];
    pkDestination->z = fX * afMatrix[2] + fY * afMatrix[5] + fZ * afMatrix[8];
    return pkDestination;
}
