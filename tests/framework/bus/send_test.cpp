/*
 * Checks the message bus: handlers registered for a SendType are called in registration order with
 * a payload of typed values. Listeners append their names to one shared list, so who heard a
 * message, and when, shows in a plain comparison of lists. Other tests change registrations, send
 * again or throw from inside a handler, read payloads by position and type, count allocations,
 * destroy a listener, and watch sends through the observer.
 */
#include "framework/bus/send.h"

#include <array>

#include "../allocations.h"
#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/bus/payload_json.h"
#include "framework/tables/table_enums.h"

namespace framework {
namespace {

using testing::FrameworkTest;

// A listener that records who heard what, and can be told to act during a send.
struct Listener {
  // Not owned: it points to the list of the test, which several listeners share to give one common
  // order.
  std::vector<std::string>* heard;
  std::string name;
  std::function<void()> during = nullptr;
  void On(const Payload&) {
    // The name is recorded before the action runs, so a nested send adds its names after this one,
    // and a listener that throws still counts as called.
    heard->push_back(name);
    if (during) during();
  }
};

// Makes a new handler on each call. Handlers for the same listener compare equal, which is how a
// test can unregister without keeping the one it registered.
BroadcastCallBack Handler(Listener& listener) { return BroadcastCallBack::Of<&Listener::On>(listener); }

class SendTest : public FrameworkTest {
 protected:
  std::vector<std::string> heard;
  Listener a{&heard, "a"}, b{&heard, "b"}, c{&heard, "c"};
};

TEST_F(SendTest, CallsEachHandlerOnceInRegistrationOrder) {
  Send::RegisterMsg(SendType::TrainArrival, Handler(a));
  Send::RegisterMsg(SendType::TrainArrival, Handler(b));
  Send::RegisterMsg(SendType::TrainArrival, Handler(a));  // equal handler: no second entry
  Send::SendMsg(SendType::TrainArrival);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));

  Send::UnregisterMsg(SendType::TrainArrival, Handler(a));  // a new handler for the same method removes it
  Send::UnregisterMsg(SendType::TrainArrival, Handler(c));  // not registered: nothing
  Send::UnregisterMsg(SendType::EnterStation, Handler(c));  // no list: nothing
  Send::SendMsg(SendType::EnterStation);                    // no list: nothing
  heard.clear();
  Send::SendMsg(SendType::TrainArrival);
  EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

TEST_F(SendTest, ATableOfHandlersIsRegisteredAndRemovedWhole) {
  const std::array<Subscription, 3> table{{{SendType::TrainArrival, Handler(a)},
                                           {SendType::EnterStation, Handler(a)},
                                           {SendType::TrainArrival, Handler(b)}}};
  Send::RegisterMsgs(table);
  Send::RegisterMsg(SendType::TrainArrival, Handler(c));
  Send::SendMsg(SendType::TrainArrival);
  Send::SendMsg(SendType::EnterStation);
  // The first three names come from TrainArrival, with c last because it was registered after the
  // table; the final a comes from EnterStation.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a"}));

  Send::UnregisterMsgs(table);  // what was registered by hand stays
  heard.clear();
  Send::SendMsg(SendType::TrainArrival);
  Send::SendMsg(SendType::EnterStation);
  EXPECT_EQ(heard, (std::vector<std::string>{"c"}));
}

TEST_F(SendTest, ChangesDuringASendTakeEffectFromTheNextSend) {
  // As a is called first, it removes b before b's turn and adds c while the send is under way.
  // That send must still call b and leave c out.
  a.during = [&] {
    Send::UnregisterMsg(SendType::TrainArrival, Handler(b));
    Send::RegisterMsg(SendType::TrainArrival, Handler(c));
    Send::SendMsg(SendType::EnterStation);  // a nested send runs to its end first
  };
  Send::RegisterMsg(SendType::TrainArrival, Handler(a));
  Send::RegisterMsg(SendType::TrainArrival, Handler(b));
  Listener nested{&heard, "nested"};
  Send::RegisterMsg(SendType::EnterStation, Handler(nested));

  Send::SendMsg(SendType::TrainArrival);
  // The nested send stands between a and b: it finishes before the outer send goes on to its next
  // handler.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "nested", "b"}));
  // Cleared so that the second send shows just the changed registrations, without another nested
  // send.
  a.during = nullptr;
  heard.clear();
  Send::SendMsg(SendType::TrainArrival);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SendTest, AThrowingHandlerEndsTheSendAndReachesTheSender) {
  a.during = [] { throw std::runtime_error("boom"); };
  Send::RegisterMsg(SendType::TrainArrival, Handler(a));
  Send::RegisterMsg(SendType::TrainArrival, Handler(b));
  EXPECT_THROW(Send::SendMsg(SendType::TrainArrival), std::runtime_error);
  // b comes after the throwing handler and is not reached.
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));

  a.during = nullptr;
  heard.clear();
  // The exception must leave the bus usable: the next send reaches both handlers again.
  Send::SendMsg(SendType::TrainArrival);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

// Keeps plain numbers where Listener keeps strings, so that the handler itself allocates nothing
// while allocations are counted.
struct Received {
  double change = 0, coins = 0;
  void On(const Payload& objs) {
    change = objs.Get<double>(0);
    coins = objs.Get<double>(1);
  }
};

TEST_F(SendTest, SendingAFewValuesAllocatesNothing) {
  Received received;
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Received::On>(received));
  // Sent outside the counted part, so that storage set up by the first send is not counted.
  Send::SendMsg(SendType::GoldChange, {1.0, 2.0});  // warms the send stack
  const int made = testing::CountAllocations([] {
    for (int i = 0; i < 100; ++i) Send::SendMsg(SendType::GoldChange, {static_cast<double>(i), 5.0});
  });
  EXPECT_EQ(made, 0);
  // The loop's last i is 99, which shows that the counted sends really reached the handler.
  EXPECT_EQ(received.change, 99.0);
  EXPECT_EQ(received.coins, 5.0);
}

struct CarriageInfo {
  int id = 7;
};
// Unrelated to CarriageInfo; used to ask for an object pointer by the wrong type.
struct Other {};

TEST_F(SendTest, PayloadAccessIsCheckedByPositionAndType) {
  CarriageInfo info;
  const Value values[] = {17, 2.5, MissionType::Earn, &info, nullptr, "Win_Main", engine::vec3(1, 2, 3)};
  // The name given here opens the error messages, as in "Test payload: element 0".
  const Payload objs("Test", values);
  EXPECT_EQ(objs.Get<int32_t>(0), 17);
  EXPECT_EQ(objs.Get<double>(1), 2.5);
  EXPECT_EQ(objs.Get<MissionType>(2), MissionType::Earn);
  EXPECT_EQ(objs.Get<CarriageInfo*>(3)->id, 7);
  EXPECT_EQ(objs.Get<CarriageInfo*>(4), nullptr);  // a null object reads as null
  EXPECT_EQ(objs.Get<std::string_view>(5), "Win_Main");
  EXPECT_EQ(objs.Get<engine::vec3>(6), engine::vec3(1, 2, 3));
  EXPECT_FALSE(objs.Has(7));
  // Enums are written by name and vectors as arrays, while an object pointer is written as null
  // whether or not it points to something.
  EXPECT_EQ(PayloadToJson(objs).dump(), R"([17,2.5,"Earn",null,null,"Win_Main",[1.0,2.0,3.0]])");

  // Reads that must throw. Nothing is converted, not even int to double or double to float, and
  // index 7 is the first one past the seven values.
  const struct {
    std::function<void()> read;
    std::string_view message;
  } wrong[] = {
      {[&] { (void)objs.Get<double>(0); }, "Test payload: element 0 is int, not double"},
      {[&] { (void)objs.Get<float>(1); }, "element 1 is double, not float"},
      {[&] { (void)objs.Get<CarriageType>(2); }, "element 2 is MissionType, not CarriageType"},
      {[&] { (void)objs.Get<Other*>(3); }, "element 3 is CarriageInfo, not Other"},
      {[&] { (void)objs.Get<int32_t>(7); }, "element 7 asked for, 7 sent"},
  };
  for (const auto& [read, message] : wrong) {
    try {
      read();
      // Records the failure without leaving the loop, so the remaining cases are still tried.
      ADD_FAILURE() << "no error for: " << message;
    } catch (const PayloadError& error) {
      // Looks for the text anywhere in the message, so a case may leave out the payload's name.
      EXPECT_NE(std::string_view(error.what()).find(message), std::string_view::npos) << error.what();
    }
  }
}

// A component, so its life ends with the object that holds it, unlike the plain Listener structs
// above.
struct Ear : engine::Component {
  int heard = 0;
  void On(const Payload&) { ++heard; }
};

TEST_F(SendTest, ADestroyedListenerIsNeverCalled) {
  engine::Object& object = engine.scene().Create("Ear");
  Ear& ear = object.Add<Ear>();
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&Ear::On>(ear));
  Send::SendMsg(SendType::LangChange);
  EXPECT_EQ(ear.heard, 1);

  // Two stages are checked: right after Destroy the ear still exists and its count can be read,
  // but after the frame it may no longer be touched, so the last send just has to return without a
  // crash.
  object.Destroy();  // gone at the end of the frame, silent already
  Send::SendMsg(SendType::LangChange);
  EXPECT_EQ(ear.heard, 1);
  engine.Frame();
  Send::SendMsg(SendType::LangChange);  // its memory is gone: calling it would be a use after free
  SUCCEED();
}

TEST_F(SendTest, TheObserverHearsSendsInTheOrderTheyBegan) {
  std::vector<std::string> seen;
  // Records the message's name and the number of values sent, so WorldChange_View with one value
  // reads WorldChange_View/1.
  Send::Instance().SetObserver(
      [&](SendType type, const Payload& objs) { seen.push_back(fmt::format("{}/{}", EnumName(type), objs.size())); });
  a.during = [] { Send::SendMsg(SendType::RefreshPath); };
  Send::RegisterMsg(SendType::TrainArrival, Handler(a));
  Send::SendMsg(SendType::TrainArrival);
  Send::SendMsg(SendType::WorldChange_View, {2});
  // TrainArrival comes before the RefreshPath sent from within its handler, so the observer is
  // told before the handlers run. RefreshPath is seen although this test registers no handler for
  // it.
  EXPECT_EQ(seen, (std::vector<std::string>{"TrainArrival/0", "RefreshPath/0", "WorldChange_View/1"}));
}

}  // namespace
}  // namespace framework
