#pragma once
// The one place that includes the OpenGL ES 2.0 API; engine code includes
// this header instead of the system one so that a platform may swap it.

#include <GLES2/gl2.h>
