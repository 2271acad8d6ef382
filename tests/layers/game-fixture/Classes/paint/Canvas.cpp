#include "paint/Canvas.h"

// Planted: relative to this file, beside it, in angle brackets, a host's.
#include "../core/Low.h"
// (each on its own)
#include "Canvas.h"
// (each on its own)
#include <core/Low.h>
// (each on its own)
#include "hosts/headless/Host.h"

#include <vector>
