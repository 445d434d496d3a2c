// The two ways the game reaches a manager by type. A plain singleton is made on first use; a component singleton
// is found in the scene or made there. Both live in the engine's services, never in a static, so they go with the
// engine and a new game starts from fresh ones.
#pragma once

#include <string>
#include <utility>  // before the engine headers: routine.h uses std::exchange without it

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"

namespace framework {

// Marks the plain singletons.
class ISingleton {};

// T needs a public parameterless constructor. Instance() creates it on first access; it lives until the engine
// ends. Main thread only.
template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() { return engine::Engine::Current().services().template Get<T>(); }
};

// A scene component reached by type. Instance() returns the held component; failing that, the first one active in
// the scene; failing that, a new object named after T carrying a new T. A second T wakes, sees it is not the
// instance, and destroys itself and its object. Subclasses with an Awake of their own call this one first.
template <class T>
class SingletonMonoBehavior : public engine::Component {
 public:
  static T& Instance();

  void Awake() override;

 private:
  // The held component, kept with the engine's services.
  struct Held {
    engine::Handle<T> component;
  };
};

template <class T>
T& SingletonMonoBehavior<T>::Instance() {
  engine::Engine& engine = engine::Engine::Current();
  auto& held = engine.services().template Get<Held>();
  if (T* current = held.component.get(); current && !current->removed()) return *current;
  held.component = engine.scene().template FindFirst<T>();
  if (T* found = held.component.get(); found && !found->removed()) return *found;
  // Adding T wakes it; its Awake finds it in the scene and keeps it.
  engine::Object& object = engine.scene().Create(std::string(engine::TypeName<T>()));
  T& made = object.Add<T>();
  held.component = &made;
  return made;
}

template <class T>
void SingletonMonoBehavior<T>::Awake() {
  if (&Instance() == static_cast<T*>(this)) return;
  Destroy();
  object().Destroy();
  engine::Engine::Current().log().Warning("has instance destory {}", engine::TypeName<T>());
}

}  // namespace framework
