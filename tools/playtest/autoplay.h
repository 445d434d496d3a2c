// `autoplay MINUTES`: a plain player who acts by taps alone, through the real input and hit tests. It taps
// where the tutorial hand points, answers dialogs, collects missions and buys the cheapest thing on offer.
// Once five minutes of its income would pay for the next world it saves for that world instead, buys it from
// the map and stays in its own. It watches no rewarded ads and never opens the shop.
//
// It reads prices and what is bought from the game's managers, as a player reads them off the screens.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "session.h"

namespace playtest {

struct Purchase {
  double at = 0;  // seconds of frames since start
  std::string what;
  double cost = 0;
};

// What a collected mission paid.
struct Reward {
  double at = 0;
  double coins = 0;
  int diamonds = 0;
};

// Plays for `minutes` of game time and answers with {purchases: [{at, what, cost}], missions: [{at, coins,
// diamonds}], complete_at, tutorial_done_at, samples: [{at, objects, rss_mb, coins, income, departures}]}, a sample
// every ten game minutes and one at the end.
nlohmann::json Autoplay(Session& session, double minutes);

}  // namespace playtest
