#pragma once
// The drawing half of culling and drawing: the visible geometry goes to the current
// renderer's sorter when it has one, else each object is drawn at once.

class NiVisibleArray;

// The number of objects handed on or drawn; 0 without a current renderer (or, with no sorter,
// without the scene graph's draw hook).
unsigned int NiDrawVisibleArray(NiVisibleArray& kArray);
