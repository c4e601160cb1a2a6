#pragma once

// The GL headers, for the engine's GL sources only (never include this from a
// header game code sees). The build defines GL_GLEXT_PROTOTYPES: Mesa's libGL
// exports the 3.3 core entry points, so no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
