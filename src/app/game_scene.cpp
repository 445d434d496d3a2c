#include "app/game_scene.h"

#include "app/launch.h"
#include "app/publisher.h"
#include "content/effects/effects.h"
#include "content/screens/progression/progression_screens.h"
#include "content/screens/screens.h"
#include "content/sound/sounds.h"
#include "content/train/lanes.h"
#include "content/train/stage.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "framework/sound/sound_mgr.h"

namespace app {

void BuildGameScene(engine::Engine& engine) {
  content::AddScreens(engine);
  content::AddEffects(engine);
  content::sound::RegisterSounds(engine, [](std::string_view path) {
    // The music is made last; the start-up asked for it long before.
    framework::SoundMgr::Instance().OnClipArrived(path);
  });
  content::AddLanes(engine);
  content::AddProgressionScreens(engine);
  content::BuildStage(engine);
  engine.resources().Instantiate(content::kUiRootTemplate);
  StartPublisher(engine);
  engine.scene().Create("Launch").Add<Launch>();
}

}  // namespace app
