// Fine: the top uses every layer.
#include "core/Low.h"
#include "paint/Canvas.h"
