/*
 * Lists the worlds as cards and turns a tap on a card into a trip or a purchase. Each opening
 * moves the old cards into a cache, then takes one card per world from there or clones the hidden
 * template. Unlock state, price and coins are not stored in a card but read from the managers at
 * each refresh, so a gold or unlock message only has to run the refresh again. FreshIsUnlock
 * paints the texts and the lock state; RefreshBtn follows it, because it settles the button.
 */
#include "screens/map/map_window.h"

#include "engine/core/bind.h"
#include "engine/core/scene.h"
#include "framework/bus/send.h"
#include "framework/lang/lang_proxy.h"
#include "framework/tools/util.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace game {
namespace {
using framework::Util;

constexpr const char* kUiAtlas = "UI";
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

void SetColor(engine::Text* text, engine::Color color) {
  if (text) text->color = color;
}

void Show(const engine::Handle<engine::Object>& object, bool shown) { Util::SetExActive(object.get(), shown); }

// Takes the object from the component, so an empty handle has to be caught before object() is
// called.
template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
  if (part) Util::SetExActive(&part->object(), shown);
}

}  // namespace

// The tap listener is added once here and stays, because a recycled card keeps its button.
// UnlockConditionTip and TxtCondition are looked up by the same name, so hiding the tip hides its
// text too. btnTone_ reads btn and must stay declared after it: members are initialised in
// declaration order.
MapItem::MapItem(engine::Object& card)
    : Root(card.handle()),
      isUnlockBg(Util::FindHandle(card, "NOUnlockBG")),
      txtTitle(Util::FindHandle<engine::Text>(card, "Title")),
      txtDescribe(Util::FindHandle<engine::Text>(card, "Desc")),
      UnlockConditionTip(Util::FindHandle(card, "Condition")),
      TxtCondition(Util::FindHandle<engine::Text>(card, "Condition")),
      btn(Util::FindHandle<engine::Button>(card, "btnOpening")),
      btnBlock(Util::FindHandle(card, "btnOpening/btnClosed")),
      YouAreHearTip(Util::FindHandle(card, "Current location")),
      txt_Button(Util::FindHandle<engine::Text>(card, "btnOpening/txt")),
      txtUnlockMoney(Util::FindHandle<engine::Text>(card, "btnOpening/money")),
      MOney(Util::FindHandle(card, "btnOpening/Money")),
      Icon(Util::FindHandle<engine::Image>(card, "Train/staff")),
      priceCoin_(Util::FindHandle(card, "btnOpening/money/icon")),
      btnTone_(btn ? &btn->object() : nullptr, nullptr) {
  if (btn) btn->onClick.Add(engine::Bind(*this, &MapItem::OnClick));
}

void MapItem::ShowBlocked(bool blocked) {
  Show(btnBlock, blocked);
  btnTone_.Show(!blocked);
}

// WorldIndex and refWorld are set first, since the refreshes work from them; a reused card would
// otherwise be painted for its former world.
void MapItem::SetData(int _WorldIndex) {
  Util::SetExActive(Root.get(), true);
  WorldIndex = _WorldIndex;
  refWorld = framework::RefWorld::GetRef(WorldIndex);
  FreshIsUnlock();
  RefreshBtn();
}

void MapItem::SetOrder(int Order) {
  if (engine::Object* card = Root.get()) card->SetSiblingIndex(Order);
}

void MapItem::Hidden() {
  refWorld = nullptr;
  Util::SetExActive(Root.get(), false);
}

// A locked world is offered for sale only when possible and fromHere both hold. With possible true
// and fromHere false, the card keeps its locked look and the word "Lock", and goFirst picks the
// tip that tells the player to go to another world first.
void MapItem::FreshIsUnlock() {
  const CarriageWorldInfo* world = CarriageMgr::Instance().GetCarriageWorldInfo(WorldIndex);
  if (!world) return;
  const bool unlocked = world->WorldIsUnlock();
  const bool possible = unlocked || world->IsCanUnlock();
  const bool fromHere = world->IsInCanUnlockWorld();
  if (unlocked) {
    Show(UnlockConditionTip, false);
    Show(isUnlockBg, false);
    SetColor(txtTitle.get(), kBlack);
    SetColor(txtDescribe.get(), kGrey);
    Show(txtUnlockMoney, false);
    Show(txt_Button, true);
  } else {
    const bool open = fromHere && possible;
    Show(UnlockConditionTip, !open);
    Show(isUnlockBg, !open);
    SetColor(txtTitle.get(), open ? kBlack : kWhite);
    SetColor(txtDescribe.get(), open ? kGrey : kWhite);
    Show(txtUnlockMoney, true);
    Show(priceCoin_, open);  // beside a price, not beside "Lock"
    if (open)
      Util::SetText(txtUnlockMoney.get(), static_cast<double>(CarriageMgr::Instance().GetWorldUnlockPrice(WorldIndex)));
    else
      Util::SetText(txtUnlockMoney.get(), Lock);
    Show(txt_Button, false);
  }
  const bool goFirst = possible && !fromHere;
  if (WorldSwitchMgr::Instance().isSHowMes(WorldIndex)) {
    if (refWorld) {
      Util::SetText(txtTitle.get(), refWorld->WorldName);
      Util::SetText(txtDescribe.get(), refWorld->Desc);
      Util::SetSprite(Icon.get(), refWorld->Icon, kUiAtlas);
    }
    // The tip names the world one below: the card of world 3 asks for world 2. World 1 has none
    // below it, so its tip is left alone.
    if (WorldIndex > 1)
      if (const auto* previous = framework::RefWorld::GetRef(WorldIndex - 1)) {
        const framework::Value args[] = {std::string_view(previous->WorldName)};
        Util::SetTextFormat_ValueMulLanguage(TxtCondition.get(), goFirst ? UnlockTip2 : UnlockTip, args);
      }
  } else {
    Util::SetText(txtTitle.get(), "New World");
    Util::SetText(txtDescribe.get(), "Travel to the New World and build a new train");
    Util::SetSprite(Icon.get(), "NewWorld", kUiAtlas);
    Util::SetText(TxtCondition.get(), goFirst ? NeedUnlockAllzirarEzeraTip2 : NeedUnlockAllzirarEzera);
  }
}

void MapItem::RefreshBtn() {
  const CarriageWorldInfo* world = CarriageMgr::Instance().GetCarriageWorldInfo(WorldIndex);
  if (!world) return;
  // In the current world the marker replaces the button, and the price no longer matters.
  if (WorldMgr::Instance().CurWorldIndex == WorldIndex) {
    Show(YouAreHearTip, true);
    Show(btn, false);
    return;
  }
  Show(YouAreHearTip, false);
  Show(btn, true);
  if (world->WorldIsUnlock()) {
    ShowBlocked(false);
    Show(txt_Button, true);
    Util::SetText(txt_Button.get(), "GO");
    return;
  }
  Show(txt_Button, false);
  // Having exactly the price is enough: at 500, a player with 500 coins passes here, and OnClick
  // refuses only a smaller sum.
  const bool affordable = CurrencyMgr::Instance().GetCoin() >= CarriageMgr::Instance().GetWorldUnlockPrice(WorldIndex);
  ShowBlocked(!(affordable && world->IsCanUnlock()));
}

void MapItem::OnClick() {
  const CarriageWorldInfo* world = CarriageMgr::Instance().GetCarriageWorldInfo(WorldIndex);
  if (!world || !(world->WorldIsUnlock() || world->IsCanUnlock())) return;
  MapWindow* map = MapWindow::Instance();
  if (world->WorldIsUnlock()) {
    // One change a visit: the map closes only once the screen is dark, and taps until then change nothing more.
    if (!map || map->travelling) return;
    // Set before the change starts and cleared by the next OnPreOpen, so a second tap on this card
    // or another one finds it set.
    map->travelling = true;
    WorldMgr::Instance().ChangeToWorld(WorldIndex);
    return;
  }
  // Read once, so the amount compared with the player's coins is also the amount taken.
  const double price = CarriageMgr::Instance().GetWorldUnlockPrice(WorldIndex);
  if (!world->IsInCanUnlockWorld() || CurrencyMgr::Instance().GetCoin() < price) return;
  CurrencyMgr::Instance().MinusCoin(price);
  WorldMgr::Instance().UnlockWorld(WorldIndex);
  FreshIsUnlock();
  RefreshBtn();
  // Off and on again, so the object is activated afresh even if it was already showing.
  Show(MOney, false);
  Show(MOney, true);
}

// --------------------------------------------------------------------------------------------------- the window

MapWindow::~MapWindow() = default;

void MapWindow::InitCtrl() {
  engine::Object& root = object();
  btnCLose = Util::FindHandle<engine::Button>(root, "Root/BG/TitleBg/btnClose");
  if (btnCLose) btnCLose->onClick.Add(engine::Bind(*this, &MapWindow::CloseWindow));
  BlueObj = Util::FindHandle(root, "Root/BG/Common/BG/panel/Map_Blue");
  Util::SetExActive(BlueObj.get(), false);
  scrollRect = Util::FindHandle<engine::ScrollRect>(root, "Root/BG/Common/BG");
  panel = Util::FindHandle<engine::RectTransform>(root, "Root/BG/Common/BG/panel");
  // Kept before the first resize; later openings take the width from here and work out the height
  // anew.
  if (panel) defaultSize = panel->sizeDelta;
}

void MapWindow::OnPreOpen() {
  BaseWindow::OnPreOpen();
  // A map opened again during its close animation never ran OnClose: its cards go back first.
  RecycleCards();
  travelling = false;
  RefreshMaptItemNum();
}

void MapWindow::RefreshMaptItemNum() {
  auto& worlds = WorldSwitchMgr::Instance();
  const int shown = worlds.HasShowWorldNum();
  for (int world = 1; world <= shown; ++world) AddCard(world, world - 1);
  if (worlds.HasNextUnlockWorld()) AddCard(shown + 1, shown);
  // Three revealed worlds and the next one make four cards: 4 * 200 + 60 = 860. The scroll
  // position is a share of this size, so it is set afterwards.
  if (panel) panel->sizeDelta = {defaultSize.x, static_cast<float>(mapItems.size()) * kCardHeight + kListExtra};
  if (scrollRect) scrollRect->SetNormalizedPosition({0, 1});
}

// World numbers start at 1 and the order at 0. The cache hands out its last card first, so after
// three cards were recycled, the one that showed world 3 now serves world 1; SetOrder puts it in
// its new place in the list.
void MapWindow::AddCard(int world, int order) {
  Built<MapItem> card;
  if (!Cache.empty()) {
    card = std::move(Cache.back());
    Cache.pop_back();
  } else if (engine::Object* original = BlueObj.get()) {
    engine::Object& made = engine::Engine::Current().scene().Instantiate(*original, original->parent());
    card = std::make_unique<MapItem>(made);
  } else {
    return;
  }
  card->SetData(world);
  card->SetOrder(order);
  mapItems.push_back(std::move(card));
}

void MapWindow::OnClose() {
  BaseWindow::OnClose();
  RecycleCards();
}

// Moving the cards out leaves empty pointers in mapItems, so the list must be cleared before
// anything walks it again.
void MapWindow::RecycleCards() {
  for (auto& card : mapItems) {
    card->Hidden();
    Cache.push_back(std::move(card));
  }
  mapItems.clear();
}

// Registering and unregistering share this list, so a message added here is also removed again.
std::array<framework::Subscription, 2> MapWindow::Subscriptions() {
  return {{{framework::SendType::GoldChange, framework::BroadcastCallBack::Of<&MapWindow::OnGoldChange>(*this)},
           {framework::SendType::WorldUnlock,
            framework::BroadcastCallBack::Of<&MapWindow::OnWorldUnlockNumChange>(*this)}}};
}

void MapWindow::InitMsg() { framework::Send::RegisterMsgs(Subscriptions()); }

void MapWindow::ClearMsg() { framework::Send::UnregisterMsgs(Subscriptions()); }

// The coin balance affects only the button's look, so the texts and the lock state are not painted
// again.
void MapWindow::OnGoldChange(const framework::Payload& /*objs*/) {
  for (auto& card : mapItems) card->RefreshBtn();
}

void MapWindow::OnWorldUnlockNumChange(const framework::Payload& /*objs*/) {
  for (auto& card : mapItems) {
    card->FreshIsUnlock();
    card->RefreshBtn();
  }
}

}  // namespace game
