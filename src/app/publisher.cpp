#include "app/publisher.h"

#include "content/dialogs/publisher_dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "sdk/core/sdk_behaviour.h"
#include "sdk/core/settings.h"
#include "services/local/install.h"

namespace app {

void StartPublisher(engine::Engine& engine) {
  // The dialogs first: the services that call them are torn down before them.
  auto& dialogs = content::dialogs::MakePublisherDialogs(engine);
  const bool repeatable = dynamic_cast<engine::FixedHost*>(&engine.host()) != nullptr;
  services::local::Install(engine, dialogs, {.deterministic = repeatable});
  sdk::SDKBundleSettings::Register(engine.resources());
  engine.scene().Create(sdk::VIZUROdovovBehaviour::TAG).Add<sdk::VIZUROdovovBehaviour>();
}

}  // namespace app
