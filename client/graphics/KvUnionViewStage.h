#pragma once
// The preview model stage of the fusion tasks is the fusion result view; its operations under
// the names the fusion tasks use them by.

#include "client/graphics/KvUnionView.h"

using KvUnionViewStage = KvUnionView;
