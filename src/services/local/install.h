// Puts the local services in place of the outside ones for the current engine: their answers from services.json
// in the data folder, their events in events.jsonl there, and their dialogs through `dialogs`, which must outlive
// the engine. Nothing leaves the computer.
#pragma once

#include "engine/core/engine.h"
#include "services/dialog_host.h"
#include "services/local/runtime.h"

namespace services::local {

struct InstallOptions {
  // Answers from other threads arrive at fixed frames (tests and play-tests).
  bool deterministic = false;
};

Runtime& Install(engine::Engine& engine, DialogHost& dialogs, InstallOptions options = {});

}  // namespace services::local
