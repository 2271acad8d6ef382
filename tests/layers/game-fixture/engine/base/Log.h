#pragma once
// Planted: an engine header in angle brackets.
#include <engine/base/Ref.h>
