#include "commands.h"

#include "autoplay.h"
#include "finger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "agents/rubbish/rubbish_proxy.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/bus/send_type.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"

namespace playtest {
namespace {

using nlohmann::json;

// Matches of one PATH looked through for one on screen (the slots of a carriage's rubbish, and more).
constexpr size_t kMostMatches = 64;

struct Failure {
  std::string error;
};

// The words of a command line after its name; PATH arguments take the rest of the line.
class Words {
 public:
  explicit Words(std::string_view rest) : rest_(rest) {}

  std::string_view Next(std::string_view what) {
    Skip();
    if (rest_.empty()) throw Failure{"missing " + std::string(what)};
    const size_t end = rest_.find_first_of(" \t");
    const std::string_view word = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end);
    return word;
  }
  std::string_view Rest(std::string_view what) {
    Skip();
    while (!rest_.empty() && (rest_.back() == ' ' || rest_.back() == '\t')) rest_.remove_suffix(1);
    if (rest_.empty()) throw Failure{"missing " + std::string(what)};
    return std::exchange(rest_, {});
  }
  [[nodiscard]] bool empty() {
    Skip();
    return rest_.empty();
  }
  double Number(std::string_view what) {
    const std::string_view word = Next(what);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
      throw Failure{std::string(what) + " must be a number, not '" + std::string(word) + "'"};
    return value;
  }

 private:
  void Skip() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

engine::Engine& Running(Session& session) {
  if (!session.running()) throw Failure{"the game is not running (use start)"};
  return session.engine();
}

json Tree(engine::Object& object) {
  json node{{"name", object.name()}};
  if (const auto* label = object.Get<engine::Text>()) node["text"] = label->text;
  // Where a widget stands on screen, in pixels from the bottom left: x, y, width, height.
  if (const auto rect = engine::Engine::Current().ui().ScreenRect(object))
    node["rect"] = {std::lround(rect->x), std::lround(rect->y), std::lround(rect->width), std::lround(rect->height)};
  json children = json::array();
  for (size_t i = 0; i < object.childCount(); ++i)
    if (object.child(i).activeInHierarchy()) children.push_back(Tree(object.child(i)));
  node["children"] = std::move(children);
  return node;
}

// The saved store, with the game running or, between runs, opened just for this call.
template <class F>
json WithStore(Session& session, F&& use) {
  if (session.running()) return use(session.engine().store());
  engine::Engine offline(session.host());
  offline.log().SetConsoleLevel(engine::LogLevel::Warning);
  if (auto error = offline.store().Open(session.host().DataDir())) throw Failure{*error};
  json answer = use(offline.store());
  if (!offline.store().Flush()) throw Failure{"the save could not be written"};
  return answer;
}

json CmdSet(Session& session, Words& words) {
  if (session.running()) throw Failure{"set writes the save only while the game is not running (use quit)"};
  const std::string_view type = words.Next("int, float or string");
  const std::string key(words.Next("KEY"));
  const std::string_view text = words.Rest("VALUE");
  engine::StoreValue value;
  if (type == "int") {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) throw Failure{"not an int: " + std::string(text)};
    value = number;
  } else if (type == "float") {
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) throw Failure{"not a float: " + std::string(text)};
    value = number;
  } else if (type == "string") {
    value = std::string(text);
  } else {
    throw Failure{"the type must be int, float or string, not '" + std::string(type) + "'"};
  }
  return WithStore(session, [&](engine::Store& store) {
    store.Set(key, value);
    return json{};
  });
}

// A saved key's value, or null.
json Saved(Session& session, const std::string& key) {
  return WithStore(session, [&](engine::Store& store) {
    const auto value = store.Find(key);
    if (!value) return json(nullptr);
    return std::visit([](const auto& v) { return json(v); }, *value);
  });
}

json CmdGet(Session& session, Words& words) { return {{"value", Saved(session, std::string(words.Rest("KEY")))}}; }

std::optional<double> NumberInText(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// A saved number, also one saved as text (the wallet keeps its coins so).
std::optional<double> NumberIn(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return NumberInText(value.get<std::string>());
  return std::nullopt;
}

// Whether `actual` stands in the relation `op` to `expected`: numbers compare as numbers (=, !=, <, <=, >, >=),
// anything else by its text (= and != only); `null` stands for a missing value.
bool Holds(const json& actual, std::string_view op, std::string_view expected) {
  if (expected == "null") {
    if (op == "=") return actual.is_null();
    if (op == "!=") return !actual.is_null();
    throw Failure{"null compares only with = or !="};
  }
  const std::optional<double> number = NumberInText(expected);
  const std::optional<double> actualNumber = NumberIn(actual);
  if (number && actualNumber) {
    const double value = *actualNumber;
    if (op == "=") return value == *number;
    if (op == "!=") return value != *number;
    if (op == "<") return value < *number;
    if (op == "<=") return value <= *number;
    if (op == ">") return value > *number;
    if (op == ">=") return value >= *number;
  } else {
    const std::string text = actual.is_string() ? actual.get<std::string>() : actual.dump();
    if (op == "=") return text == expected;
    if (op == "!=") return text != expected;
    if (op == "<" || op == "<=" || op == ">" || op == ">=")
      throw Failure{"only numbers compare with " + std::string(op)};
  }
  throw Failure{"OP must be one of = != < <= > >=, not '" + std::string(op) + "'"};
}

// `expect KEY OP VALUE`: fails unless the saved key stands so to the value.
json CmdExpect(Session& session, Words& words) {
  const std::string key(words.Next("KEY"));
  const std::string_view op = words.Next("OP");
  const std::string_view expected = words.Rest("VALUE");
  json actual = Saved(session, key);
  if (!Holds(actual, op, expected))
    throw Failure{fmt::format("{} is {}, expected {} {}", key, actual.dump(), op, expected)};
  return {{"value", std::move(actual)}};
}

// The two sides of "PATH = VALUE", the rest of a line.
std::pair<std::string_view, std::string_view> PathIs(Words& words, std::string_view command, std::string_view value) {
  const std::string usage = fmt::format("PATH = {}", value);
  const std::string_view line = words.Rest(usage);
  constexpr std::string_view kIs = " = ";
  const size_t split = line.find(kIs);
  if (split == std::string_view::npos) throw Failure{fmt::format("{} wants {}", command, usage)};
  return {line.substr(0, split), line.substr(split + kIs.size())};
}

// `expect-text PATH = TEXT`: fails unless the label at PATH (or the first label inside it) shows TEXT.
json CmdExpectText(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const auto [path, expected] = PathIs(words, "expect-text", "TEXT");
  engine::Object* object = FindActive(engine, path);
  if (!object) throw Failure{"no active object at " + std::string(path)};
  const auto* label = object->GetInChildren<engine::Text>();
  if (!label) throw Failure{std::string(path) + " shows no text"};
  if (label->text != expected) throw Failure{fmt::format("{} shows '{}', expected '{}'", path, label->text, expected)};
  return {{"text", label->text}};
}

// `expect-drawn PATH = yes|no`: fails unless the mesh renderer of the object at PATH is switched on (yes) or off.
json CmdExpectDrawn(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const auto [path, expected] = PathIs(words, "expect-drawn", "yes|no");
  if (expected != "yes" && expected != "no")
    throw Failure{"expect-drawn wants yes or no, not '" + std::string(expected) + "'"};
  engine::Object* object = FindActive(engine, path);
  if (!object) throw Failure{"no active object at " + std::string(path)};
  const auto* renderer = object->Get<engine::MeshRenderer>();
  if (!renderer) throw Failure{std::string(path) + " draws no mesh"};
  if (renderer->enabled() != (expected == "yes"))
    throw Failure{fmt::format("{} is {}", path, renderer->enabled() ? "drawn" : "switched off")};
  return {};
}

// `absent PATH`: fails if an object at PATH is active in the scene (a window that must not be open).
json CmdAbsent(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const std::string_view path = words.Rest("PATH");
  if (FindActive(engine, path)) throw Failure{std::string(path) + " is there"};
  return {};
}

json CmdStart(Session& session, Words&) {
  if (auto error = session.Start()) throw Failure{*error};
  return {};
}

json CmdQuit(Session& session, Words&) {
  Running(session);
  session.Quit();
  return {};
}

json CmdWait(Session& session, Words& words) {
  Running(session);
  RunSeconds(session, words.Number("SECONDS"));
  return {};
}

// `away SECONDS`: a negative amount sets the clock back, as a player who changes the device's date does.
json CmdAway(Session& session, Words& words) {
  const double seconds = words.Number("SECONDS");
  const auto by = std::chrono::milliseconds(std::llround(seconds * 1000));
  if (!session.running()) {
    session.host().MoveClock(by);
    return {};
  }
  engine::Engine& engine = session.engine();
  engine.SetFocus(false);
  engine.SetPaused(true);
  session.host().MoveClock(by);
  engine.SetPaused(false);
  engine.SetFocus(true);
  session.Frame();
  return {};
}

engine::vec2 Point(Words& words) {
  const double x = words.Number("X");
  const double y = words.Number("Y");
  return {static_cast<float>(x), static_cast<float>(y)};
}

json CmdTap(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const std::string_view path = words.Rest("PATH");
  engine::Object* object = FindActive(engine, path);
  if (!object) throw Failure{"no active object at " + std::string(path)};
  const auto at = TapPoint(engine, *object);
  if (!at) throw Failure{std::string(path) + " is not on screen, or something covers it"};
  Tap(session, *at);
  return {};
}

engine::Object& Active(engine::Engine& engine, std::string_view path) {
  engine::Object* object = FindActive(engine, path);
  if (!object) throw Failure{"no active object at " + std::string(path)};
  return *object;
}

// `tap-through PATH`: presses at the object's centre whatever takes the press there: a pointing hand that lets
// taps through to what it points at, or an object of the 3D scene (the middle of its collider, or else its
// position). Of several matches (a `*` in PATH) the first on screen counts. Fails if none is on screen.
json CmdTapThrough(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const std::string_view path = words.Rest("PATH");
  const auto found = FindActive(engine, path, kMostMatches);
  if (found.empty()) throw Failure{"no active object at " + std::string(path)};
  for (engine::Object* object : found)
    if (const auto at = ThroughPoint(engine, *object)) {
      Tap(session, *at);
      return {{"at", {std::lround(at->x), std::lround(at->y)}}};
    }
  throw Failure{std::string(path) + " is not on screen"};
}

// `look-at PATH`: drags the view along the train, as a player looks for something, until the object at PATH
// (where `tap-through` would press it) stands on screen in the middle quarter of its height, clear of the
// boards that stand at the screen's edges (or in the middle half, once the view stands at its end). The first drag
// learns how far and which way the view follows the finger, and each next one is as long as the object lies from
// the middle; the view settles between drags. Fails after a few drags.
json LookAt(Session& session, std::string_view path) {
  engine::Engine& engine = Running(session);
  constexpr int kMostDrags = 8;
  constexpr double kSettleSeconds = 1.5;
  constexpr int kDragSteps = 12;
  const engine::vec2 screen = engine.ui().screenSize();
  // Half the screen's height about its middle: the finger stays clear of the top and bottom bars.
  const float longest = screen.y / 2;
  const float middle = screen.y / 2;
  const auto where = [&] {
    const auto at = PressPoint(engine, Active(engine, path));
    if (!at) throw Failure{std::string(path) + " is behind the camera"};
    return *at;
  };
  float follow = 0;  // screen pixels the object moves for a pixel of the finger, with its sign
  float probe = longest;
  float band = screen.y / 8;  // how far from the middle the object may stand
  for (int drag = 0;; ++drag) {
    const engine::vec2 before = where();
    if (OnScreen(engine, before) && std::abs(before.y - middle) <= band)
      return {{"at", {std::lround(before.x), std::lround(before.y)}}, {"drags", drag}};
    if (drag == kMostDrags) break;
    const float finger = std::clamp(follow != 0 ? (middle - before.y) / follow : probe, -longest, longest);
    Drag(session, {screen.x / 2, middle - finger / 2}, {screen.x / 2, middle + finger / 2}, kDragSteps);
    RunSeconds(session, kSettleSeconds);
    const float moved = where().y - before.y;
    if (std::abs(moved) > 1)
      follow = moved / finger;
    else if (follow == 0)
      probe = -probe;  // the view stands at its end that way
    else
      band = screen.y / 4;  // it goes no farther this way
  }
  throw Failure{fmt::format("{} is not in the middle of the screen after {} drags", path, kMostDrags)};
}

json CmdLookAt(Session& session, Words& words) { return LookAt(session, words.Rest("PATH")); }

json CmdTapAt(Session& session, Words& words) {
  Running(session);
  Tap(session, Point(words));
  return {};
}

json CmdDrag(Session& session, Words& words) {
  Running(session);
  const engine::vec2 from = Point(words);
  const engine::vec2 to = Point(words);
  constexpr int kSteps = 12;
  Drag(session, from, to, kSteps);
  return {};
}

json CmdPinch(Session& session, Words& words) {
  Running(session);
  session.engine().input().InjectPinch(static_cast<float>(words.Number("PIXELS")));
  Frames(session, kFramesBetweenInputs);
  return {};
}

json CmdKey(Session& session, Words& words) {
  Running(session);
  const std::string name(words.Rest("NAME"));
  engine::Input& input = session.engine().input();
  input.InjectKey(name, true);
  session.Frame();
  input.InjectKey(name, false);
  Frames(session, kFramesBetweenInputs);
  return {};
}

json CmdShot(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const std::string file(words.Rest("FILE"));
  if (!engine.renderer()) throw Failure{"nothing can be drawn here (no offscreen graphics)"};
  session.Frame(true);
  if (!engine.renderer()->SavePng(file)) throw Failure{"cannot write " + file};
  return {};
}

json CmdMessages(Session& session, Words&) {
  json list = json::array();
  for (auto& message : session.messages()) list.push_back(std::move(message));
  session.messages().clear();
  return {{"messages", std::move(list)}};
}

json CmdUntil(Session& session, Words& words) {
  Running(session);
  const std::string name(words.Next("MESSAGE"));
  if (!framework::ParseEnum<framework::SendType>(name)) throw Failure{"no message is called " + name};
  const double limit = words.Number("SECONDS");
  const double end = session.seconds() + limit;
  auto& messages = session.messages();
  while (session.seconds() < end) {
    const uint64_t before = session.sendCount();
    session.Frame();
    const size_t fresh = std::min<uint64_t>(session.sendCount() - before, messages.size());
    for (size_t i = messages.size() - fresh; i < messages.size(); ++i)
      if (messages[i]["name"] == name) return {{"at", messages[i]["at"]}};
  }
  throw Failure{fmt::format("no {} within {} s", name, limit)};
}

// Runs frames until `done` holds, answering when; fails with `failure` after `limit` seconds.
template <class Done>
json RunUntil(Session& session, double limit, Done done, const std::string& failure) {
  const double end = session.seconds() + limit;
  while (!done()) {
    if (session.seconds() >= end) throw Failure{failure};
    session.Frame();
  }
  return {{"at", session.seconds()}};
}

// `until-shown SECONDS PATH`: runs until an object at PATH is active in the scene, as a player watches for
// something to turn up.
json CmdUntilShown(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const double limit = words.Number("SECONDS");
  const std::string_view path = words.Rest("PATH");
  return RunUntil(
      session, limit, [&] { return FindActive(engine, path) != nullptr; },
      fmt::format("nothing at {} within {} s", path, limit));
}

// `until-gone SECONDS PATH`: runs until the object first at PATH when the command begins is no longer active, as a
// player watches something go (the others at PATH do not count).
json CmdUntilGone(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const double limit = words.Number("SECONDS");
  const std::string_view path = words.Rest("PATH");
  const engine::Handle<engine::Object> watched = Active(engine, path).handle();
  return RunUntil(
      session, limit,
      [&] {
        const engine::Object* object = watched.get();
        return !object || !object->activeInHierarchy();
      },
      fmt::format("{} is still there after {} s", path, limit));
}

// Whether the object lies in a rubbish slot that shows it and that no staff agent has chosen to clear.
bool Unclaimed(const engine::Object& object) {
  for (const engine::Object* at = &object; at; at = at->parent())
    for (const auto& component : at->components())
      if (const auto* rubbish = dynamic_cast<const game::RubbishProxy*>(component.get()); rubbish && rubbish->IsUse)
        return !rubbish->BeClearingBook && rubbish->CanPlayerAutoClear();
  return false;
}

// `find-unclaimed SECONDS PATH`: waits for the first object at PATH to lie in a rubbish slot that no cleaner or
// waiter has chosen, and drags the view to it as `look-at` does; should one of them set out for it meanwhile, the
// next one is taken. A player goes for an item they can reach before the staff do.
json CmdFindUnclaimed(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const double limit = words.Number("SECONDS");
  const std::string_view path = words.Rest("PATH");
  const double end = session.seconds() + limit;
  const auto unclaimed = [&] {
    const engine::Object* object = FindActive(engine, path);
    return object && Unclaimed(*object);
  };
  for (;;) {
    RunUntil(session, end - session.seconds(), unclaimed,
             fmt::format("nothing unclaimed at {} within {} s", path, limit));
    try {
      json answer = LookAt(session, path);
      if (unclaimed()) return answer;
    } catch (const Failure&) {
      if (unclaimed()) throw;  // not the staff's doing
    }
  }
}

// `appears SECONDS PATH`: runs until something at PATH is active and on screen, where `tap-through` can press it
// (rubbish dropped in view, a guest come on screen).
json CmdAppears(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const double limit = words.Number("SECONDS");
  const std::string_view path = words.Rest("PATH");
  const auto inView = [&] {
    return std::ranges::any_of(FindActive(engine, path, kMostMatches),
                               [&](engine::Object* object) { return ThroughPoint(engine, *object).has_value(); });
  };
  return RunUntil(session, limit, inView, fmt::format("nothing at {} on screen within {} s", path, limit));
}

json CmdTree(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  if (words.empty()) {
    json roots = json::array();
    for (size_t i = 0; i < engine.scene().rootCount(); ++i)
      if (engine.scene().root(i).activeInHierarchy()) roots.push_back(Tree(engine.scene().root(i)));
    return {{"tree", {{"name", "scene"}, {"children", roots}}}};
  }
  const std::string_view path = words.Rest("PATH");
  engine::Object* object = FindActive(engine, path);
  if (!object) throw Failure{"no active object at " + std::string(path)};
  return {{"tree", Tree(*object)}};
}

// `monkey COUNT`: seeded random input a few frames apart. Half of it presses a button that is on screen and
// reachable; the rest taps, drags or pinches anywhere, or presses the back key.
class Monkey {
 public:
  explicit Monkey(Session& session) : session_(session), engine_(session.engine()) {}

  void Step() {
    if (random().value() < kButtonShare && TapButton()) return;
    switch (random().Range(0, 4)) {
      case 0:
        Tap(session_, AnyPoint());
        break;
      case 1:
        Drag(AnyPoint(), AnyPoint());
        break;
      case 2:
        Pinch();
        break;
      default:
        Key("Escape");
        break;
    }
  }

  int buttons = 0;

 private:
  static constexpr float kButtonShare = 0.5f;
  static constexpr float kMostPinch = 200;
  static constexpr int kMostExtraFrames = 6;

  engine::Random& random() { return session_.random(); }

  engine::vec2 AnyPoint() {
    const engine::vec2 screen = engine_.ui().screenSize();
    return {random().Range(0.f, screen.x), random().Range(0.f, screen.y)};
  }

  bool TapButton() {
    std::vector<engine::Button*> found;
    engine_.scene().FindAll(found);
    std::vector<engine::vec2> points;
    for (engine::Button* button : found)
      if (const auto at = TapPoint(engine_, button->object())) points.push_back(*at);
    if (points.empty()) return false;
    Tap(session_, points[static_cast<size_t>(random().Range(0, static_cast<int>(points.size())))]);
    ++buttons;
    Rest();
    return true;
  }

  void Drag(engine::vec2 from, engine::vec2 to) {
    constexpr int kSteps = 6;
    playtest::Drag(session_, from, to, kSteps);
    Rest();
  }

  void Pinch() {
    engine_.input().InjectPinch(random().Range(-kMostPinch, kMostPinch));
    Rest();
  }

  void Key(const std::string& name) {
    engine_.input().InjectKey(name, true);
    session_.Frame();
    engine_.input().InjectKey(name, false);
    Rest();
  }

  void Rest() { Frames(session_, random().Range(0, kMostExtraFrames)); }

  Session& session_;
  engine::Engine& engine_;
};

json CmdMonkey(Session& session, Words& words) {
  Running(session);
  const double count = words.Number("COUNT");
  if (count < 0) throw Failure{"COUNT must not be negative"};
  Monkey monkey(session);
  int done = 0;
  for (; done < static_cast<int>(count) && session.running(); ++done) monkey.Step();
  return {{"inputs", done}, {"buttons", monkey.buttons}};
}

json CmdAutoplay(Session& session, Words& words) {
  Running(session);
  const double minutes = words.Number("MINUTES");
  if (minutes < 0) throw Failure{"MINUTES must not be negative"};
  return Autoplay(session, minutes);
}

// `ad rewarded|interstitial`: shows a loaded ad of that kind at once, past the placement rules, so that its card
// can be seen and tapped; the rewarded one pays nothing to the game. Fails while none is loaded.
json CmdAd(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  const std::string_view kind = words.Next("KIND");
  auto* running = engine.scene().FindFirst<sdk::AdsHandler>();
  if (!running || !running->IsInitSuccess) throw Failure{"the ad service has not started"};
  auto& handler = *running;
  if (kind == "rewarded") {
    if (!handler.IsRewardADReady()) throw Failure{"no rewarded ad is loaded"};
    sdk::AdManager::Instance().ShowRewardAD("playtest", {}, {});
  } else if (kind == "interstitial") {
    if (!handler.IsInterstitialADReady()) throw Failure{"no interstitial is loaded"};
    handler.ShowInterstitialAD();
  } else {
    throw Failure{"KIND must be rewarded or interstitial, not '" + std::string(kind) + "'"};
  }
  session.Frame();
  return {};
}

// `census [N]`: the objects alive by name, inactive and template ones included: the N most numerous names (all
// without N). `outside` counts the live objects under neither the scene nor the template root (held detached).
// `census NAME`: where the objects of that name are, as the paths of their parents, with how many under each.
json CmdCensus(Session& session, Words& words) {
  engine::Engine& engine = Running(session);
  std::string where;
  double most = 0;
  if (!words.empty()) {
    const std::string_view word = words.Rest("N or NAME");
    if (const auto number = NumberInText(word)) {
      if (*number < 0) throw Failure{"N must not be negative"};
      most = *number;
    } else {
      where = word;
    }
  }
  std::map<std::string, size_t, std::less<>> counts;
  size_t seen = 0;
  const auto count = [&](engine::Object& object) {
    ++seen;
    if (where.empty())
      ++counts[object.name()];
    else if (object.name() == where)
      ++counts[object.parent() ? object.parent()->path() : std::string()];
    return true;
  };
  engine::Scene& scene = engine.scene();
  for (size_t i = 0; i < scene.rootCount(); ++i) scene.root(i).Visit(count);
  const engine::Object& templates = scene.templateRoot();
  for (size_t i = 0; i < templates.childCount(); ++i) templates.child(i).Visit(count);
  std::vector<std::pair<std::string_view, size_t>> ranked(counts.begin(), counts.end());
  std::ranges::stable_sort(ranked, std::greater{}, &std::pair<std::string_view, size_t>::second);
  if (most > 0 && ranked.size() > static_cast<size_t>(most)) ranked.resize(static_cast<size_t>(most));
  json census = json::object();
  for (const auto& [name, number] : ranked) census[std::string(name)] = number;
  json answer{{"objects", scene.objectCount()}, {"outside", scene.objectCount() - seen}};
  if (where.empty()) {
    answer["census"] = std::move(census);
    answer["names"] = counts.size();
  } else {
    answer["parents"] = std::move(census);
  }
  return answer;
}

json SpreadJson(const Spread& spread) { return {{"p50", spread.p50}, {"p99", spread.p99}, {"max", spread.max}}; }

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Of the labels on screen now: the characters no font has, and the texts that do not fit their box.
void ReportLabels(Session& session, json& report) {
  json missing = json::array();
  json clipped = json::array();
  if (session.running()) {
    for (const engine::Text* label : session.engine().ui().VisibleTexts()) {
      if (!label->missingGlyphs().empty())
        missing.push_back({{"path", label->object().path()}, {"characters", Utf8(label->missingGlyphs())}});
      if (!label->fits()) clipped.push_back({{"path", label->object().path()}, {"text", label->text}});
    }
  }
  report["missing_glyphs"] = std::move(missing);
  report["clipped_texts"] = std::move(clipped);
}

json CmdReport(Session& session, Words&) {
  json report{{"seconds", session.seconds()},
              {"departures", session.departures()},
              {"longest_stop", session.longestStop()},
              {"errors", session.errors()},
              {"missing_texts", session.missingTexts()},
              {"missing_glyphs", json::array()},
              {"clipped_texts", json::array()},
              {"objects", session.running() ? session.engine().scene().objectCount() : 0},
              {"rss_mb", ResidentMegabytes()},
              {"step_ms", SpreadJson(session.stepMs())},
              {"render_ms", SpreadJson(session.renderMs())},
              {"triangles", session.maxTriangles()},
              {"draw_calls", session.maxDrawCalls()}};
  ReportLabels(session, report);
  return report;
}

using Command = std::function<json(Session&, Words&)>;

const std::map<std::string, Command, std::less<>>& Commands() {
  // clang-format off
  static const std::map<std::string, Command, std::less<>> commands{
      {"ad", CmdAd},
      {"set", CmdSet},
      {"get", CmdGet},
      {"start", CmdStart},
      {"quit", CmdQuit},
      {"wait", CmdWait},
      {"until", CmdUntil},
      {"until-shown", CmdUntilShown},
      {"find-unclaimed", CmdFindUnclaimed},
      {"until-gone", CmdUntilGone},
      {"autoplay", CmdAutoplay},
      {"messages", CmdMessages},
      {"monkey", CmdMonkey},
      {"tap", CmdTap},
      {"tap-at", CmdTapAt},
      {"tap-through", CmdTapThrough},
      {"appears", CmdAppears},
      {"expect", CmdExpect},
      {"expect-text", CmdExpectText},
      {"expect-drawn", CmdExpectDrawn},
      {"absent", CmdAbsent},
      {"drag", CmdDrag},
      {"look-at", CmdLookAt},
      {"pinch", CmdPinch},
      {"key", CmdKey},
      {"tree", CmdTree},
      {"away", CmdAway},
      {"report", CmdReport},
      {"census", CmdCensus},
      {"shot", CmdShot},
  };
  // clang-format on
  return commands;
}

}  // namespace

json Run(Session& session, std::string_view line) {
  Words words(line);
  try {
    const std::string_view name = words.Next("command");
    const auto& commands = Commands();
    const auto command = commands.find(name);
    if (command == commands.end()) throw Failure{"unknown command '" + std::string(name) + "'"};
    json answer = command->second(session, words);
    if (answer.is_null()) answer = json::object();
    answer["ok"] = true;
    return answer;
  } catch (const Failure& failure) {
    return {{"ok", false}, {"error", failure.error}};
  } catch (const std::exception& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

}  // namespace playtest
