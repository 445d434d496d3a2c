// The OpenGL driver keeps memory past its unloading, where the leak checker of a sanitised build no longer sees
// who holds it; its allocations are not ours to answer for. Hold a DriverAllocations over calls into the driver
// that allocate (making the context, compiling shaders, uploading, drawing).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {};
#endif

}  // namespace engine
