// The key-value store on SQLite, with its values in memory.
#pragma once

namespace engine {

class Engine;

class Store {
 public:
  explicit Store(Engine& engine) : engine_(&engine) {}
  ~Store();
  Store(const Store&) = delete;

  void Flush();

 private:
  Engine* engine_;
};

}  // namespace engine
