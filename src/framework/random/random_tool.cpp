#include "framework/random/random_tool.h"

namespace framework {

std::vector<int> RandomTool::GetRandomIntList(int Max_NoinRange, int Min_InRange) {
  std::vector<int> list;
  for (int64_t i = Min_InRange; i < Max_NoinRange; ++i) {
    const auto at = static_cast<std::ptrdiff_t>(Range(0, static_cast<int>(list.size()) + 1));
    list.insert(list.begin() + at, static_cast<int>(i));
  }
  return list;
}

void RandomTool::LogEmpty() { engine::Engine::Current().log().Error("getrandom list is null"); }
void RandomTool::LogMismatch() { engine::Engine::Current().log().Error("list and weight count is unique"); }

}  // namespace framework
