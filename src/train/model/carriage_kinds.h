// What the game knows of each carriage type beyond its tables, one record a type: which complaint a passenger
// raises when its seats run short, which line adds those seats, and whether it is a place to rest. The complaints,
// the jump to a complaint's line and the seat search read these; nothing else lists carriage types by kind.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "framework/tables/table_enums.h"
#include "progression/complaints/passenger_complaint_record.h"

namespace game {

struct CarriageKind {
  framework::CarriageType type;
  // Raised when a passenger finds no free seat here; None where passengers take no seat.
  PassengerComplaintType seatsShort = PassengerComplaintType::None;
  // The line whose levels add the seats; the lobby's seat may be of either of its two lines, as its equipment says.
  framework::CarriageUpgradeType seatLine = framework::CarriageUpgradeType::Table;
  // A passenger who wants rest may be helped here, in the order of this list.
  bool rest = false;
};

namespace carriage_kinds {
using C = framework::CarriageType;
using U = framework::CarriageUpgradeType;
using P = PassengerComplaintType;

inline constexpr std::array kAll{
    CarriageKind{C::Reception},
    CarriageKind{C::Sleeper, P::RestSeatInsufficient, U::Bed, true},
    CarriageKind{C::SleeperPlus, P::RestSeatInsufficient, U::Bed, true},
    CarriageKind{C::Dining, P::DiningSeatInsufficient, U::DiningTable},
    CarriageKind{C::Bar, P::BarSeatInsufficient, U::Stools},
    CarriageKind{C::Toilet, P::ToiletInsufficient, U::WC},
    CarriageKind{C::Reception_SmallTalk},
    CarriageKind{C::Cybercafe, P::ComputerSeatInsufficient, U::GameSeat},
    CarriageKind{C::Cinema, P::CinemaSeatInsufficient, U::MovieSeat},
    CarriageKind{C::Lobby, P::RestSeatInsufficient, U::Bed2, true},
    CarriageKind{C::Bathroom, P::BathInsufficient, U::Bath},
    CarriageKind{C::Waiter},
};

constexpr std::optional<CarriageKind> Of(framework::CarriageType type) {
  for (const CarriageKind& kind : kAll)
    if (kind.type == type) return kind;
  return std::nullopt;
}

// Where a passenger wanting rest may be helped: the seat lines of the rest carriages, in order.
inline constexpr auto kRestTargets = [] {
  constexpr auto count = std::ranges::count_if(kAll, &CarriageKind::rest);
  std::array<ComplaintUpgradeTarget, count> targets{};
  size_t next = 0;
  for (const CarriageKind& kind : kAll)
    if (kind.rest) targets[next++] = {kind.type, kind.seatLine};
  return targets;
}();
}  // namespace carriage_kinds

}  // namespace game
