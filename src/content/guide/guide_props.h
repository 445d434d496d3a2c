// The tutorial's props: the tap hand over its focus ring, and the worn reception carriage the first tutorial has
// the player repair.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddGuideProps(engine::Engine& engine);

}  // namespace content
