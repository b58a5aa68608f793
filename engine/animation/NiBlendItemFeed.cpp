/*
 * Defines the feed's virtual destructor out of line, with default behaviour.
 */
#include "engine/animation/NiBlendItemFeed.h"

NiBlendItemFeed::~NiBlendItemFeed() = default;
