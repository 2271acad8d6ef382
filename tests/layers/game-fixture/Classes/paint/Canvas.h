#pragma once
// Fine: a layer below, and the engine.
#include "core/Low.h"
#include "engine/base/Ref.h"
