/*
 * Fills the engine with the game's content, then adds the UI root, the publisher and the start-up
 * object. The order matters: later steps use what earlier ones have added, so a new content call
 * belongs after everything it draws on and before the UI root.
 */
#include "app/game_scene.h"

#include "app/launch.h"
#include "app/publisher.h"
#include "content/effects/effects.h"
#include "content/figures/figures.h"
#include "content/guide/guide_props.h"
#include "content/rubbish/rubbish_content.h"
#include "content/screens/lost/lost_items_window_content.h"
#include "content/screens/progression/progression_screens.h"
#include "content/screens/screens.h"
#include "content/sound/sounds.h"
#include "content/train/carriages/carriages.h"
#include "content/train/lanes.h"
#include "content/train/platform/platform.h"
#include "content/train/scenery/scenery.h"
#include "content/train/stage.h"
#include "content/train/unlock/unlock_panel.h"
#include "content/trees/staff/staff_agents.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "framework/sound/sound_mgr.h"

namespace app {

void BuildGameScene(engine::Engine& engine) {
  // The people and the stations before the screens: the icons are drawn from their models.
  content::AddFigures(engine);
  content::AddPlatforms(engine);
  content::AddScreens(engine);
  content::AddEffects(engine);
  content::AddRubbishContent(engine);
  content::AddLostItemsWindow(engine);
  // The callback outlives this function and captures nothing; it reaches the sound manager through
  // its singleton when a clip arrives.
  content::sound::RegisterSounds(engine, [](std::string_view path) {
    // The music is made last; the start-up asked for it long before.
    framework::SoundMgr::Instance().OnClipArrived(path);
  });
  content::AddLanes(engine);
  content::AddStaffAgents(engine);
  content::AddUnlockPanel(engine);
  content::AddGuideProps(engine);
  content::AddCarriages(engine);
  content::AddStaffCarriages(engine);
  content::AddScenery(engine);
  content::AddProgressionScreens(engine);
  content::BuildStage(engine);
  // Instantiated by template, so the content that provides the template has to be in the resources
  // by now.
  engine.resources().Instantiate(content::kUiRootTemplate);
  StartPublisher(engine);
  // Created last, so that Launch finds the content, the UI root and the publisher in place.
  engine.scene().Create("Launch").Add<Launch>();
}

}  // namespace app
