#pragma once
// Planted: the lowest layer includes one above it.
#include "paint/Canvas.h"
// Fine: the engine.
#include "engine/base/Log.h"
