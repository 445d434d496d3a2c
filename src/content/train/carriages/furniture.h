// The furniture of the carriages, one function per piece and level. Each builds into a Model around the origin on
// the floor (y = 0), facing the aisle at -x, chunky enough to be recognised from the camera. Levels run from 1 (a
// plain piece) to the line's top, each plainly nicer than the one below; the pieces of a decoration line are
// added one per level instead, and `piece` counts them from 1.
#pragma once

#include <string_view>

#include "content/train/carriages/carriage_kit.h"

namespace content::carriages::furniture {

// The staff a carriage shows once hired, in their work clothes.
enum class Role { Receptionist, Chef, Bartender, Waiter };
// The name of the role's animated model among the people's templates.
[[nodiscard]] std::string_view RoleName(Role role);

// A bed of a sleeper: the lower bunk stands on the floor, the upper one on the lower's posts.
void Bunk(Model& m, const Palette& p, int level, bool upper);
void DoubleBed(Model& m, const Palette& p, int level);
void LoungeChair(Model& m, const Palette& p, int level);
void AirConditioner(Model& m, const Palette& p, int level);
void Television(Model& m, const Palette& p, int level);
void PrivateToilet(Model& m, const Palette& p, int level);
// A strip of carpet along the furniture side, one more each level.
void Carpet(Model& m, const Palette& p, int piece);
void LoungeDecor(Model& m, const Palette& p, int piece);

void FrontDesk(Model& m, const Palette& p, int level);
void Telephone(Model& m, const Palette& p, int level);
// The reception's greenery, one piece a level around its own origin: the builder chooses where each stands.
void Plants(Model& m, const Palette& p, int piece);

// A low stand of slats that a passenger puts a case on, beside a bed or a seat.
void LuggageStand(Model& m, const Palette& p);

// The fixed furnishings of the reception hall, there from the first day.
void Rug(Model& m, const Palette& p, engine::vec2 size);
void LuggageTrolley(Model& m, const Palette& p);
void WaitingBench(Model& m, const Palette& p);
// Key hooks on the wall behind a desk, with a stool for the receptionist in front of them.
void KeyBoard(Model& m, const Palette& p);
// A board over the wall with a bell on it, `width` long, seen over the desks from afar.
void ReceptionSign(Model& m, const Palette& p, float width);

void DiningTable(Model& m, const Palette& p, int level);
void Kitchen(Model& m, const Palette& p, int level);
void DrinksCounter(Model& m, const Palette& p, int level);

void BarStool(Model& m, const Palette& p, int level);
void LiquorShelf(Model& m, const Palette& p, int level);
void BarCounter(Model& m, const Palette& p, int level);

void ToiletStall(Model& m, const Palette& p, int level);
void WashBasin(Model& m, const Palette& p, int level);
void Tiles(Model& m, const Palette& p, int piece);

void GamingChair(Model& m, const Palette& p, int level);
// A snack machine full of bright tins, its front to the aisle.
void VendingMachine(Model& m, const Palette& p);
void ComputerDesk(Model& m, const Palette& p, int level);

void CinemaSeat(Model& m, const Palette& p, int level);
// The dark carpet of the picture house with little lights along its edge, `length` long.
void CinemaCarpet(Model& m, const Palette& p, float length);
void Screen(Model& m, const Palette& p, int level);
void Projector(Model& m, const Palette& p, int level);

// A bath with a tap at its far end, pouring at kBathTap into water of kBathWaterSize centred at kBathWater.
void Bathtub(Model& m, const Palette& p, int level);
inline constexpr vec3 kBathTap{0.8f, 1.42f, 1.08f};
inline constexpr vec3 kBathWater{0, 0.9f, 0};
inline constexpr engine::vec2 kBathWaterSize{1.6f, 2.8f};
void Towels(Model& m, const Palette& p, int level);

void Mops(Model& m, const Palette& p, int level);
// The staff carriage's own corner: a row of lockers, and a little table where the crew takes its tea.
void StaffLockers(Model& m, const Palette& p);
// A stand of the waiters' jackets with a stack of trays beside it.
void UniformRack(Model& m, const Palette& p);
void BreakTable(Model& m, const Palette& p);
void WashingMachine(Model& m, const Palette& p, int level);
void Storage(Model& m, const Palette& p, int level);

// The things that make a room lived in, each in the world's own manner; none is walked to.
// A picture on the platform wall between two windows, facing in (+x): the world's own view in a gilt frame.
void WallPicture(Model& m, const Palette& p);
// A lamp on the platform wall, reaching in (+x), its shade glowing at night.
void WallLamp(Model& m, const Palette& p);
// A standing lamp of the world.
void FloorLamp(Model& m, const Palette& p);
// A potted plant of the world, `size` about its height.
void PottedPlant(Model& m, const Palette& p, float size);
// A low shelf against the far wall along z, facing the aisle, filled with the world's things: books, jars, mugs.
void LowShelf(Model& m, const Palette& p);
// Cases stacked where a traveller left them.
void Suitcases(Model& m, const Palette& p);
// A low chest along z with a banded lid, for blankets.
void BlanketChest(Model& m, const Palette& p);
// A round woven basket with a folded blanket on top.
void Basket(Model& m, const Palette& p);
// The warmth of the room: a stove with a glowing door in the snow, a brass brazier of coals in the desert, a
// basket of flowers in the meadow.
void Hearth(Model& m, const Palette& p);

// A member of staff standing, about 3 high, with a big head.
void StaffFigure(Model& m, Role role);

}  // namespace content::carriages::furniture
