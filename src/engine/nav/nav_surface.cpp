/*
 * Enters each enabled surface in the walking graph's roster and turns its local box into a world
 * box at every call.
 */
#include "engine/nav/nav_surface.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/nav/navigation.h"

namespace engine {

OrientedBox NavSurface::worldBox() const { return PlaceBox(transform().localToWorld(), center, size); }

void NavSurface::OnEnable() { Engine::Current().navigation().Join(*this); }

void NavSurface::OnDisable() { Engine::Current().navigation().Leave(*this); }

}  // namespace engine
