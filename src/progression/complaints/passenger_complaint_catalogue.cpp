// The fixed catalogue of complaints: one rule a kind, the rest targets, the passengers' names and the eight lines
// a passenger can say for each kind. The lines are English language keys; the language table translates them.
#include <algorithm>
#include <array>

#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_sleep.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_kinds.h"
#include "train/reception/special_building_base.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;
using Mode = ComplaintResolveMode;
using State = ComplaintTargetState;
using Group = ComplaintTriggerGroup;
using Type = PassengerComplaintType;

// A variable template gives each pair its own one-element array with static storage, which a
// constexpr rule table needs if its rules are to refer to these arrays. Rules that name the same
// pair share one array, as both Toilet rules share kOne<C::Toilet, U::WC>. C and U are values
// here; the aliases of the same names further down are types, and they are declared after this
// template.
template <CarriageType C, CarriageUpgradeType U>
constexpr std::array<ComplaintUpgradeTarget, 1> kOne{ComplaintUpgradeTarget{C, U}};

// A reference, not a copy: the RestSeatInsufficient rule and RestComplaintUpgradeTargets both read
// this one list, so a change in carriage_kinds reaches both together.
constexpr auto& kRestTargets = carriage_kinds::kRestTargets;

using C = CarriageType;
using U = CarriageUpgradeType;

// In ascending order of kind; every lookup takes the first match. None and EntertainmentInsufficient have no rule,
// so they are never raised.
constexpr std::array kRules{
    PassengerComplaintRule{Type::ToiletInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kOne<C::Toilet, U::WC>},
    PassengerComplaintRule{Type::ToiletUpgradeInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Toilet, U::WC>},
    PassengerComplaintRule{Type::DiningSeatInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kOne<C::Dining, U::DiningTable>},
    PassengerComplaintRule{Type::FoodInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel, Group::DiningUpgrade,
                           kOne<C::Dining, U::Food>},
    PassengerComplaintRule{Type::DrinkInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel, Group::DiningUpgrade,
                           kOne<C::Dining, U::Drink>},
    PassengerComplaintRule{Type::RestSeatInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kRestTargets},
    PassengerComplaintRule{Type::SleeperBedInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel, Group::SleepUpgrade,
                           kOne<C::Sleeper, U::Bed>},
    PassengerComplaintRule{Type::SleeperAirConditionerInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::SleepUpgrade, kOne<C::Sleeper, U::AC>},
    PassengerComplaintRule{Type::SleeperPlusBedInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::SleepUpgrade, kOne<C::SleeperPlus, U::Bed>},
    PassengerComplaintRule{Type::SleeperPlusToiletInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::SleepUpgrade, kOne<C::SleeperPlus, U::Toilet>},
    PassengerComplaintRule{Type::LobbyRestSeatInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::SleepUpgrade, kOne<C::Lobby, U::Bed2>},
    PassengerComplaintRule{Type::LobbyTelevisionInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::SleepUpgrade, kOne<C::Lobby, U::TV>},
    PassengerComplaintRule{Type::BathInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kOne<C::Bathroom, U::Bath>},
    PassengerComplaintRule{Type::BarSeatInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kOne<C::Bar, U::Stools>},
    PassengerComplaintRule{Type::BarLiquorInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Bar, U::Liquor>},
    PassengerComplaintRule{Type::BarStoolUpgradeInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Bar, U::Stools>},
    PassengerComplaintRule{Type::ComputerSeatInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kOne<C::Cybercafe, U::GameSeat>},
    PassengerComplaintRule{Type::CybercafeComputerInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Cybercafe, U::ComputerDesk>},
    PassengerComplaintRule{Type::CybercafeAirConditionerInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Cybercafe, U::AC>},
    PassengerComplaintRule{Type::CinemaSeatInsufficient, Mode::UnlockOnce, State::UntilUnlocked, Group::Equipment,
                           kOne<C::Cinema, U::MovieSeat>},
    PassengerComplaintRule{Type::CinemaScreenInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Cinema, U::Screen>},
    PassengerComplaintRule{Type::CinemaSeatUpgradeInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Cinema, U::MovieSeat>},
    PassengerComplaintRule{Type::AttendantInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::SpecialEquipment, kOne<C::Reception, U::Attendant>},
    PassengerComplaintRule{Type::ReceptionTableInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::ReceptionUpgrade, kOne<C::Reception, U::Table>},
    PassengerComplaintRule{Type::ReceptionDecorationInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::ReceptionUpgrade, kOne<C::Reception, U::Decoration>},
    PassengerComplaintRule{Type::BathUpgradeInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Bathroom, U::Bath>},
    PassengerComplaintRule{Type::BathTowelInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::FacilityUpgrade, kOne<C::Bathroom, U::Towel>},
    PassengerComplaintRule{Type::TooMuchRelaxationYimeInsufficient,
                           Mode::EveryCleanerUpgrade,
                           State::UntilCleanerMax,
                           Group::CleanerManagement,
                           {}},
    PassengerComplaintRule{Type::WaiterTooSlowInBringingTheDrinksInsufficient, Mode::EveryUpgrade, State::UntilMaxLevel,
                           Group::WaiterService, kOne<C::Waiter, U::Waiter>},
};

// The array length follows from the initialiser, and RandomPassengerNames takes its size from it,
// so a name can be added or removed here without touching a count elsewhere.
constexpr std::string_view kNames[] = {"Emma",   "Liam",   "Olivia", "Noah",  "Ava",   "James",
                                       "Sophia", "Oliver", "Mia",    "Lucas", "Grace", "Henry"};

// The answer of GetComplaintTexts for a kind with no row in kTexts, such as None. It has one
// element, so a caller that takes index 0 of that answer still has something to read.
constexpr std::string_view EmptyComplaintTexts[] = {""};

// A PassengerComplaintRecord holds the position of its line, not the text. Reordering these lines,
// or inserting one before the end, therefore changes what an existing record says; this goes for
// every table below. The wording is also the lookup key, so an edited line needs the same edit in
// the language table. These lines complain of the number of toilets, in step with the UnlockOnce
// rule.
constexpr std::string_view ToiletComplaintTexts[] = {
    "There are far too few toilets on this train!",
    "I keep waiting to use the toilet. There clearly are not enough restrooms here.",
    "The toilets on this train are always packed. I have to queue forever every time.",
    "So many passengers share so few toilets. The experience is really poor.",
    "The restroom is always full. Could you add more toilet stalls?",
    "There are not enough toilets, and it really affects the mood of the trip.",
    "Using the toilet should not be this hard. The train needs more restrooms.",
    "The number of toilets cannot keep up with passenger demand. Please add more soon.",
};
// This kind has the same target as ToiletInsufficient, Toilet with WC, but its lines complain of
// quality, not number. Keep the two sets apart: the kind alone decides which one a passenger
// speaks from.
constexpr std::string_view ToiletUpgradeComplaintTexts[] = {
    "The toilet facility feels too basic. Please upgrade it soon.",
    "Using this toilet was not comfortable enough. It needs improvement.",
    "The restroom quality should be better for this many passengers.",
    "This toilet needs an upgrade to feel cleaner and more convenient.",
    "The WC setup is outdated. Please improve the restroom.",
    "A better toilet would make the trip feel much more comfortable.",
    "The restroom experience is not good enough yet.",
    "Please upgrade the toilet facilities before more passengers complain.",
};
// These go with the UnlockOnce rule on DiningTable, so they ask for more seats and tables. Food
// and drink in the same carriage are separate kinds with separate lines.
constexpr std::string_view DiningSeatComplaintTexts[] = {
    "I can never find a seat at mealtime. The dining seats are clearly not enough.",
    "There are too few seats in the dining car. Sitting down for a meal is inconvenient.",
    "The dining car is full every time I come here. It needs more seats.",
    "There are never enough dining seats, so I can hardly eat in peace.",
    "There are too few dining tables. Once more passengers arrive, they are gone.",
    "I want to eat in the dining car, but I can never get a seat.",
    "The dining car seating is too tight. The experience feels bad.",
    "The dining area cannot handle this many passengers. It needs more tables.",
};
// The lines are about quality and choice because the rule's target is the Food upgrade of the
// Dining carriage, which follows EveryUpgrade.
constexpr std::string_view FoodComplaintTexts[] = {
    "The food in the dining car is too limited. This meal was disappointing.",
    "I expected better food on this trip, but the dining car options are not enough.",
    "The meal quality really needs improvement. Please upgrade the food options.",
    "There are too few decent food choices here, and it hurts the dining experience.",
    "This dining car needs better food. The current meal does not feel satisfying.",
    "The food options are too basic. Passengers deserve a better meal.",
    "I came here for a proper meal, but the food quality is not good enough.",
    "The dining car should improve its food soon. This meal was not satisfying.",
};
// Same carriage, mode and trigger group as the food lines; only the upgrade, Drink in place of
// Food, tells the two kinds apart.
constexpr std::string_view DrinkComplaintTexts[] = {
    "The drink options in the dining car are too poor. This meal feels incomplete.",
    "There are not enough good drinks here. Please improve the beverage options.",
    "The dining car needs better drinks. The current choices are disappointing.",
    "I wanted something nice to drink with my meal, but the options are too limited.",
    "The beverage quality here is not satisfying. It should be upgraded soon.",
    "There are too few drink choices in the dining car, and the experience feels worse.",
    "A better meal needs better drinks. The current beverage options are not enough.",
    "Please improve the dining car drinks. Passengers notice when they are this limited.",
};
// Despite the name, the lines are about beds and boarding, not seats. The rule spans the whole
// rest target list, so the wording has to fit whichever of those targets is short.
constexpr std::string_view RestSeatComplaintTexts[] = {
    "There are not enough beds. Without a bed, passengers cannot board the train.",
    "I cannot get on this train if there is no bed for me. Please add more beds.",
    "Bed spaces are already full, so more passengers cannot board.",
    "This sleeper needs more beds. Passengers without a bed have to stay off the train.",
    "The train cannot accept more passengers until there are enough beds.",
    "I need a bed before I can board. The current beds are not enough.",
    "There are too few sleeper beds, and boarding is being blocked.",
    "Please expand the bed capacity so more passengers can get on the train.",
};
// For the Bed upgrade of Sleeper, which the lines call the four-person sleeper. SleeperPlus has a
// Bed upgrade too, with its own kind, so the text must name the right cabin for the player to know
// which carriage to improve.
constexpr std::string_view SleeperBedComplaintTexts[] = {
    "The bed in the four-person sleeper does not feel comfortable enough. Please upgrade it.",
    "I tried to rest in the four-person cabin, but the bed quality needs improvement.",
    "These sleeper beds feel too basic for a long trip.",
    "The four-person sleeper would feel much better with upgraded beds.",
    "I could not rest well on this bed. It should be improved soon.",
    "The bed setup in this sleeper carriage feels outdated. Please upgrade it.",
    "Passengers need better beds in the four-person sleeper.",
    "A better bed would make this sleeper cabin much more comfortable.",
};
// For the AC upgrade of Sleeper. Cybercafe has an AC upgrade as well, so the upgrade type alone
// does not pick a kind; it takes the carriage and the upgrade together.
constexpr std::string_view SleeperAirConditionerComplaintTexts[] = {
    "The four-person sleeper feels stuffy. The air conditioner needs an upgrade.",
    "It is not comfortable enough in this sleeper carriage. Please improve the AC.",
    "The air in the four-person sleeper does not feel fresh enough.",
    "A better air conditioner would make resting here much easier.",
    "The carriage temperature is not pleasant. The AC should be upgraded.",
    "This sleeper needs stronger air conditioning for a better rest.",
    "The four-person cabin feels too warm during the trip.",
    "Please upgrade the AC so this sleeper cabin feels more comfortable.",
};
// For the Bed upgrade of SleeperPlus, called the two-person or sleeper-plus cabin in these lines
// to set it off from the four-person one.
constexpr std::string_view SleeperPlusBedComplaintTexts[] = {
    "The bed in the two-person sleeper should be more comfortable.",
    "I expected a better bed in the two-person cabin.",
    "This sleeper-plus bed feels too simple for a private sleeper cabin.",
    "The two-person sleeper would feel much nicer with upgraded beds.",
    "The bed quality here still needs improvement.",
    "I could rest better if the two-person cabin had a better bed.",
    "Please upgrade the bed in this sleeper-plus cabin soon.",
    "A better bed would make the two-person sleeper worth choosing.",
};
// The target here is U::Toilet in SleeperPlus, not the U::WC of the Toilet carriage. The lines
// therefore speak of the toilet inside the cabin, while the ToiletUpgrade lines speak of the
// shared one.
constexpr std::string_view SleeperPlusToiletComplaintTexts[] = {
    "The toilet in the two-person sleeper needs an upgrade.",
    "This private sleeper cabin would feel much better with a better toilet.",
    "The toilet setup here is too basic for a sleeper-plus cabin.",
    "Please improve the toilet in the two-person sleeper.",
    "The toilet in this carriage is not comfortable enough to use.",
    "A better toilet would make this sleeper-plus cabin feel more complete.",
    "The two-person cabin needs a cleaner and more convenient toilet.",
    "The toilet quality here should be upgraded soon.",
};
// The rule's target is named Bed2, yet the lines speak of lounge seats, tables and chairs. Go by
// the row in kTexts and the rule, not by the upgrade's name, when matching text to target.
constexpr std::string_view LobbyRestSeatComplaintTexts[] = {
    "The lounge seats are not comfortable enough. Please upgrade them.",
    "I sat in the lounge, but the rest tables and chairs need improvement.",
    "The eight-person lounge would feel better with upgraded seating.",
    "These lounge seats feel too basic for passengers who want to relax.",
    "Please improve the tables and chairs in the lounge.",
    "The lounge cannot feel relaxing with seating like this.",
    "A better rest area setup would make the lounge much more comfortable.",
    "The eight-person lounge needs better seats and tables.",
};
// The second Lobby kind, for the TV upgrade. Its rule has the same mode, state and group as the
// lounge seats, so again the target is what separates them.
constexpr std::string_view LobbyTelevisionComplaintTexts[] = {
    "The TV in the rest lounge needs an upgrade.",
    "This lounge would be more relaxing with a better television.",
    "The current TV setup is too basic for the lounge.",
    "Please improve the TV in the eight-person lounge.",
    "The entertainment in the rest lounge does not feel good enough.",
    "A better TV would make waiting and resting here more enjoyable.",
    "The lounge television should be upgraded soon.",
    "Passengers need better TV entertainment in the lounge.",
};
// These complain that there are too few places to wash, for the UnlockOnce rule on Bath.
// BathUpgradeInsufficient has the same target and its own lines about quality.
constexpr std::string_view BathComplaintTexts[] = {
    "There are too few places to shower. I have to wait a long time just to wash up.",
    "There clearly are not enough bathrooms, so using them is very inconvenient.",
    "The bathing spots are too limited. A few more passengers already make a line.",
    "I wanted a comfortable shower, but I cannot even get a turn.",
    "There is not enough bathing space, and it really hurts the travel experience.",
    "There are too few bathrooms to keep up with passenger demand.",
    "I always have to wait for a bathroom. This train really needs more bathing spots.",
    "The shower facilities are clearly insufficient. Please add more bathrooms soon.",
};
// For the UnlockOnce rule on the bar's Stools: the lines ask for more seats. The comfort of the
// same stools is the matter of BarStoolUpgradeInsufficient.
constexpr std::string_view BarSeatComplaintTexts[] = {
    "It is hard to find anywhere to sit at the bar. There are too few seats.",
    "I wanted a drink to relax, but there is never a seat near the bar.",
    "The bar area clearly does not have enough seats. It fills up as soon as people arrive.",
    "There are too few stools here, so I cannot sit down and enjoy my drink.",
    "The bar area cannot handle this many passengers. It needs more seats.",
    "I came to the bar to relax, but I could not even get a seat.",
    "The bar seating is too limited, and the experience is not good.",
    "This place would be much more comfortable with more bar seats.",
};
// For the Liquor upgrade of the Bar. Drinks served in the Dining carriage have a separate kind and
// upgrade, so the lines here name the bar or its liquor.
constexpr std::string_view BarLiquorComplaintTexts[] = {
    "The liquor selection at the bar is too limited. Please upgrade it.",
    "I expected better drinks from this bar.",
    "The bar needs higher quality liquor options.",
    "This drink was disappointing. The liquor should be improved.",
    "The current liquor selection does not feel satisfying.",
    "Please upgrade the bar drinks so passengers can relax properly.",
    "A better liquor shelf would make this bar much more enjoyable.",
    "The bar experience needs better liquor choices.",
};
// Shares the target Bar with Stools with BarSeatInsufficient, which stands earlier in the rules. A
// lookup by target gives the earlier kind, so these lines are reached only through their own kind.
constexpr std::string_view BarStoolUpgradeComplaintTexts[] = {
    "The bar stools are not comfortable enough. Please upgrade them.",
    "Sitting at the bar does not feel good with these stools.",
    "The stools here feel too basic for a relaxing drink.",
    "The bar seating should be improved soon.",
    "A better stool would make the bar much more comfortable.",
    "These high stools need an upgrade.",
    "The bar area would feel better with upgraded stools.",
    "Please improve the bar stools for a better drinking experience.",
};
// The target is GameSeat, and the lines ask for more places to sit. The machines themselves are
// the ComputerDesk upgrade, with lines of their own.
constexpr std::string_view ComputerSeatComplaintTexts[] = {
    "There are too few computer seats. I cannot even get in line to use one.",
    "There are not enough computer spots here, so many passengers just have to wait.",
    "I want to work or have some fun, but the computer seats are always full.",
    "The computer area is too small to meet the demand.",
    "There are too few computer stations here, and the passenger experience suffers.",
    "There is no empty seat every time I come here. The computer area should be expanded.",
    "There are not enough computer seats. More people want to use them than there are spots.",
    "The current computer setup cannot keep up with passenger flow. Please add more soon.",
};
// For the ComputerDesk upgrade, so the lines ask for better computers rather than more seats.
constexpr std::string_view CybercafeComputerComplaintTexts[] = {
    "The computers in the computer carriage need an upgrade.",
    "This computer setup feels too basic for passengers.",
    "I wanted to use a better computer here.",
    "The computer carriage experience needs improved computers.",
    "Please upgrade the computer desks and equipment soon.",
    "The current computer area does not feel efficient enough.",
    "A better computer setup would make this carriage more useful.",
    "The computer carriage should provide better computers.",
};
// The AC counterpart of the sleeper lines; each line that names a place says computer carriage,
// since the upgrade type is the same in both.
constexpr std::string_view CybercafeAirConditionerComplaintTexts[] = {
    "The computer carriage feels stuffy. The air conditioner needs an upgrade.",
    "It is not comfortable enough to use computers in this carriage.",
    "Please improve the AC in the computer carriage.",
    "The computer carriage needs better air conditioning.",
    "The air here feels poor after sitting for a while.",
    "A better AC would make the computer carriage much more comfortable.",
    "The computer carriage temperature is not pleasant.",
    "Please upgrade the air conditioner in this carriage.",
};
// For the UnlockOnce rule on MovieSeat: too few seats. The lines about poor seats belong to
// CinemaSeatUpgradeInsufficient, which has the same target.
constexpr std::string_view CinemaSeatComplaintTexts[] = {
    "There are too few cinema seats. I cannot find a spot to watch a movie.",
    "The movie car is always full. There clearly are not enough viewing seats.",
    "I wanted to sit down and enjoy a movie, but the seats were gone right away.",
    "The cinema seating is too limited, so the experience is not satisfying.",
    "The cinema capacity is too small. It cannot seat everyone when there are many passengers.",
    "There are not enough movie seats, so many people have to give up.",
    "The movie area cannot handle enough passengers. It needs more viewing seats.",
    "Cinema seats are always in short supply. Please expand them soon.",
};
// The Screen upgrade is named by no other rule, so here the target leads back to this one kind.
constexpr std::string_view CinemaScreenComplaintTexts[] = {
    "The cinema screen needs an upgrade.",
    "The movie would be much better on a better screen.",
    "This screen does not feel impressive enough.",
    "Please improve the cinema screen for passengers.",
    "The viewing experience needs a better screen.",
    "A sharper screen would make this cinema carriage more enjoyable.",
    "The current screen is too basic for a cinema carriage.",
    "The cinema should upgrade its screen soon.",
};
// Same target as CinemaSeatInsufficient but with EveryUpgrade, so the lines are about comfort. As
// with the bar stools, the target alone finds the earlier kind.
constexpr std::string_view CinemaSeatUpgradeComplaintTexts[] = {
    "The cinema seats are not comfortable enough. Please upgrade them.",
    "Watching a movie here would be better with improved seats.",
    "These movie seats feel too basic for a full film.",
    "The viewing seats need an upgrade soon.",
    "A better seat would make the cinema experience much nicer.",
    "The cinema carriage seating is not satisfying enough.",
    "Please improve the cinema seats for passengers.",
    "The seats in this cinema carriage should be upgraded.",
};
// The lines ask for more staff, yet the rule is EveryUpgrade, not UnlockOnce. It is also the only
// rule in the SpecialEquipment group; the other two Reception kinds are in ReceptionUpgrade.
constexpr std::string_view AttendantComplaintTexts[] = {
    "There are too few reception staff. Waiting in line to register for the trip wastes a lot of time.",
    "The reception counter is always overwhelmed. I do not want to wait in such a long line again.",
    "Registration took too long. There clearly are not enough attendants.",
    "I have to wait forever just to register and rest. The reception counter needs more staff.",
    "The reception line is too long. Service efficiency on this train cannot keep up.",
    "The reception counter is understaffed, so passengers can only keep waiting when it gets busy.",
    "Registration is too slow. Please add more reception staff soon.",
    "The reception queue is too long, and the experience is really poor.",
};
// For the Table upgrade of Reception, so the lines speak of the counter itself and not of the
// people behind it.
constexpr std::string_view ReceptionTableComplaintTexts[] = {
    "The reception counter feels too basic. Registering for the trip should be more comfortable than this.",
    "This reception counter is not good enough for the number of passengers coming through.",
    "The reception counter needs an upgrade. The registration experience feels rough.",
    "I expected a better reception desk. This one makes the service feel less organized.",
    "The table at reception is too simple. Please improve it for smoother registration.",
    "The reception counter setup does not feel efficient enough. It should be upgraded soon.",
    "The reception table cannot keep up with this busy train. It needs improvement.",
    "A better reception counter would make registration feel much more pleasant.",
};
// For the Decoration upgrade of Reception: the lines are about how the carriage looks.
constexpr std::string_view ReceptionDecorationComplaintTexts[] = {
    "The reception carriage looks too plain. A better decoration would make it more welcoming.",
    "The front area feels empty and dull. Please improve the reception decoration.",
    "This reception space needs better decor. First impressions matter on a trip.",
    "The reception carriage does not feel comfortable enough. It could use more decoration.",
    "The decoration here is too basic. The registration area should feel warmer.",
    "The reception area feels unfinished. Please upgrade the reception decoration.",
    "A nicer reception carriage would make passengers feel much better when getting on the train.",
    "The reception decor is not impressive enough. It really needs an upgrade.",
};
// Shares its target, Bathroom with Bath, with BathInsufficient; these lines ask for better
// facilities where those ask for more.
constexpr std::string_view BathUpgradeComplaintTexts[] = {
    "The shower carriage feels too basic. Please upgrade the bath facilities.",
    "This bath area is not comfortable enough for passengers.",
    "The bathing experience needs improvement soon.",
    "A better shower setup would make this carriage much nicer.",
    "The bath facilities feel outdated and should be upgraded.",
    "I expected a better place to wash up on this train.",
    "Please improve the bath area so passengers can relax properly.",
    "The shower quality here is not satisfying enough.",
};
// For the Towel upgrade, the one Bathroom target with a single rule.
constexpr std::string_view BathTowelComplaintTexts[] = {
    "The towels in the shower carriage need an upgrade.",
    "A better towel would make showering here feel much more comfortable.",
    "The towel quality is too basic for this shower carriage.",
    "Please improve the bath towels for passengers.",
    "The towel service does not feel good enough yet.",
    "After a shower, passengers should have better towels.",
    "The shower carriage would feel cleaner with upgraded towels.",
    "These towels should be improved soon.",
};
// These belong to TooMuchRelaxationYimeInsufficient, whose name does not suggest cleaning; the row
// in kTexts is what ties them together. That kind's rule is the only one with EveryCleanerUpgrade
// and the only one with no carriage targets, so the lines ask for more cleaners rather than for a
// better carriage.
constexpr std::string_view CleanerTooSlowComplaintTexts[] = {
    "Why does cleaning take so long? Maybe this train needs more cleaning staff.",
    "The carriage stayed dirty for too long. Please hire more cleaners.",
    "Cleaning is taking forever. More cleaning staff would make the trip feel much better.",
    "It takes too long to clear the rubbish. The train really needs more cleaners.",
    "The cleaning speed cannot keep up with the mess. Please add more cleaning staff.",
    "I waited too long for the carriage to be cleaned. Are there enough cleaners here?",
    "The rubbish stayed around for too long. This train should hire more cleaners.",
    "Cleaning this train should not take that long. Please improve the cleaning team.",
};
// These belong to WaiterTooSlowInBringingTheDrinksInsufficient. The table's name says tea but the
// lines say drink, and the rule's target is Waiter in the Waiter carriage, not the Dining
// carriage's Drink upgrade.
constexpr std::string_view WaiterTeaTooSlowComplaintTexts[] = {
    "I waited too long for my drink. This train needs more attendants.",
    "The drink service is too slow. Please unlock more attendants.",
    "I asked for a drink ages ago. Are there enough attendants on this train?",
    "Passengers should not wait this long for drinks. More attendants would help.",
    "The attendants cannot keep up with drink orders. Please add more staff.",
    "Waiting for a drink took too long. This service needs more attendants.",
    "There are not enough attendants to bring drinks on time.",
    "Drink delivery is falling behind. Please improve the attendant team.",
};

// Ties a kind to its lines. A rule and its lines are joined by the kind alone, so this table and
// kRules may differ in order, but a kind added to one needs a row in the other to have both a rule
// and lines.
struct KindTexts {
  PassengerComplaintType type;
  // A view that owns nothing. The arrays above live as long as the program, so the views handed
  // out from here stay valid, and tables of different lengths can share one row type.
  std::span<const std::string_view> texts;
};
// The count is written out by hand: 29 rows, one for each of the 29 rules. A row beyond it does
// not compile, but a count larger than the number of rows does, and fills the rest with a zero
// kind and an empty span. Change the count together with the rows. The outer braces are for
// std::array and the inner ones for the array it holds.
constexpr std::array<KindTexts, 29> kTexts{{
    {PassengerComplaintType::ToiletInsufficient, ToiletComplaintTexts},
    {PassengerComplaintType::ToiletUpgradeInsufficient, ToiletUpgradeComplaintTexts},
    {PassengerComplaintType::DiningSeatInsufficient, DiningSeatComplaintTexts},
    {PassengerComplaintType::FoodInsufficient, FoodComplaintTexts},
    {PassengerComplaintType::DrinkInsufficient, DrinkComplaintTexts},
    {PassengerComplaintType::RestSeatInsufficient, RestSeatComplaintTexts},
    {PassengerComplaintType::SleeperBedInsufficient, SleeperBedComplaintTexts},
    {PassengerComplaintType::SleeperAirConditionerInsufficient, SleeperAirConditionerComplaintTexts},
    {PassengerComplaintType::SleeperPlusBedInsufficient, SleeperPlusBedComplaintTexts},
    {PassengerComplaintType::SleeperPlusToiletInsufficient, SleeperPlusToiletComplaintTexts},
    {PassengerComplaintType::LobbyRestSeatInsufficient, LobbyRestSeatComplaintTexts},
    {PassengerComplaintType::LobbyTelevisionInsufficient, LobbyTelevisionComplaintTexts},
    {PassengerComplaintType::BathInsufficient, BathComplaintTexts},
    {PassengerComplaintType::BarSeatInsufficient, BarSeatComplaintTexts},
    {PassengerComplaintType::BarLiquorInsufficient, BarLiquorComplaintTexts},
    {PassengerComplaintType::BarStoolUpgradeInsufficient, BarStoolUpgradeComplaintTexts},
    {PassengerComplaintType::ComputerSeatInsufficient, ComputerSeatComplaintTexts},
    {PassengerComplaintType::CybercafeComputerInsufficient, CybercafeComputerComplaintTexts},
    {PassengerComplaintType::CybercafeAirConditionerInsufficient, CybercafeAirConditionerComplaintTexts},
    {PassengerComplaintType::CinemaSeatInsufficient, CinemaSeatComplaintTexts},
    {PassengerComplaintType::CinemaScreenInsufficient, CinemaScreenComplaintTexts},
    {PassengerComplaintType::CinemaSeatUpgradeInsufficient, CinemaSeatUpgradeComplaintTexts},
    {PassengerComplaintType::AttendantInsufficient, AttendantComplaintTexts},
    {PassengerComplaintType::ReceptionTableInsufficient, ReceptionTableComplaintTexts},
    {PassengerComplaintType::ReceptionDecorationInsufficient, ReceptionDecorationComplaintTexts},
    {PassengerComplaintType::BathUpgradeInsufficient, BathUpgradeComplaintTexts},
    {PassengerComplaintType::BathTowelInsufficient, BathTowelComplaintTexts},
    {PassengerComplaintType::TooMuchRelaxationYimeInsufficient, CleanerTooSlowComplaintTexts},
    {PassengerComplaintType::WaiterTooSlowInBringingTheDrinksInsufficient, WaiterTeaTooSlowComplaintTexts},
}};

}  // namespace

// The tables above have internal linkage, so these members are how other code reaches them. They
// are views, not copies: a pointer returned by GetComplaintRule points at an element of this same
// span. The initialiser is constant, so the span is ready before any dynamic initialisation runs.
const std::span<const PassengerComplaintRule> PassengerComplaintMgr::ComplaintRules = kRules;
// The same list that GetComplaintUpgradeTargets returns for RestSeatInsufficient.
const std::span<const ComplaintUpgradeTarget> PassengerComplaintMgr::RestComplaintUpgradeTargets = kRestTargets;
const std::span<const std::string_view> PassengerComplaintMgr::RandomPassengerNames = kNames;

// Walks the table and returns a pointer into it, so the result stays valid for the life of the
// program and the caller must not free it. DrinkInsufficient, for example, stops at the fifth
// rule, whose target is Dining with Drink.
const PassengerComplaintRule* PassengerComplaintMgr::GetComplaintRule(PassengerComplaintType type) {
  for (const auto& rule : kRules)
    if (rule.ComplaintType == type) return &rule;
  // An ordinary answer, not an error: None ends here, for instance. Callers have to test for null
  // before they read the rule.
  return nullptr;
}

// The reverse lookup, from what is being upgraded to the rule. Four pairs are named by two rules
// each: Toilet with WC, Bar with Stools, Cinema with MovieSeat and Bathroom with Bath. In each the
// UnlockOnce rule stands first and is the one returned, so Bar with Stools gives
// BarSeatInsufficient; to get BarStoolUpgradeInsufficient, look it up by kind. Moving a rule
// within the table can change these answers.
const PassengerComplaintRule* PassengerComplaintMgr::GetComplaintRule(CarriageType carriageType,
                                                                      CarriageUpgradeType upgradeType) {
  // The cleaner rule has an empty target list and names no pair, so it is to be found by its kind.
  // If the rest list holds a pair that a later rule also names, the rest rule wins.
  for (const auto& rule : kRules)
    if (rule.HasTarget(carriageType, upgradeType)) return &rule;
  return nullptr;
}

// Gives the targets from the kind's rule, or a list of one made from the arguments when the kind
// has no rule. In the second case the span points at single, which the caller owns: it must
// outlive the span, and using it in another such call overwrites the earlier result.
std::span<const ComplaintUpgradeTarget> PassengerComplaintMgr::GetComplaintUpgradeTargets(
    PassengerComplaintType type, CarriageType carriageType, CarriageUpgradeType upgradeType,
    ComplaintUpgradeTarget& single) {
  // Once a rule is found, the carriage and upgrade arguments are ignored and single is left as it
  // was. RestSeatInsufficient thus gives the whole rest list whichever carriage was passed. The
  // cleaner kind gives an empty span, not the fallback, so callers must not read the first element
  // unchecked.
  if (const PassengerComplaintRule* rule = GetComplaintRule(type)) return rule->Targets;
  // For example, None with Dining and Food sets single to that pair and returns a span of length 1
  // over it.
  single = {carriageType, upgradeType};
  return {&single, 1};
}

// The answer comes from the carriage_kinds table, which also supplies the rest targets, so no
// second list of rest carriages is kept here.
bool PassengerComplaintMgr::IsRestCarriageType(CarriageType type) {
  const auto kind = carriage_kinds::Of(type);
  // A type with no entry yields an empty optional and counts as not a rest carriage. The test has
  // to come first, since reading through an empty optional is undefined.
  return kind && kind->rest;
}

// Names the complaint for a shortage of seats in a carriage of this type. A type with no entry
// gives None, for which GetComplaintRule returns null, so callers can go straight on to the rule
// lookup and stop there.
PassengerComplaintType PassengerComplaintMgr::MapComplaintType(CarriageType type) {
  const auto kind = carriage_kinds::Of(type);
  return kind ? kind->seatsShort : Type::None;
}

// Finds the upgrade line a building's complaint is about. For most kinds the carriage type settles
// it; a Lobby has more than one line, so there the building's own equipment decides.
CarriageUpgradeType PassengerComplaintMgr::MapTargetUpgradeType(const BuildingBase& building) {
  // A building may have no Data yet; the check turns that into the same empty optional as a
  // carriage type with no entry, and both end in the one fallback below.
  const auto kind = building.Data ? carriage_kinds::Of(building.Data->carriageType) : std::nullopt;
  // Table is also a real target, that of ReceptionTableInsufficient, so the returned value alone
  // does not tell a caller that the fallback was taken.
  if (!kind) return U::Table;
  // Safe to read kind only after the test above. The Lobby's own seatLine is passed over in favour
  // of what GetLobbyUpgradeType finds.
  return kind->type == C::Lobby ? GetLobbyUpgradeType(building) : kind->seatLine;
}

// Takes the line from the first EquipmentLobby in list order; later ones are not looked at. With
// other equipment first, then a lobby item linked to TV, then one linked to Bed2, the result is
// TV.
CarriageUpgradeType PassengerComplaintMgr::GetLobbyUpgradeType(const BuildingBase& building) {
  // The cast gives null for equipment of another class, and for an empty pointer too, so such
  // entries are simply passed over.
  for (const auto& equipment : building.EquipmentsList)
    if (const auto* lobby = dynamic_cast<const EquipmentLobby*>(equipment.get())) return lobby->LinkCarriageUpgradeType;
  // Reached when the list is empty or holds no lobby equipment. Note that it is Bed, not the Table
  // that MapTargetUpgradeType falls back to.
  return U::Bed;
}

// The counterpart of MapComplaintType for special buildings. Only Reception has a complaint here;
// any other type gives None, which has no rule.
PassengerComplaintType PassengerComplaintMgr::MapSpecialComplaintType(CarriageType type) {
  return type == C::Reception ? Type::AttendantInsufficient : Type::None;
}

// Has to agree with MapSpecialComplaintType: for Reception the two give AttendantInsufficient and
// Attendant, which is just the kind and target of one rule in kRules. Change them together.
CarriageUpgradeType PassengerComplaintMgr::MapSpecialTargetUpgradeType(const SpecialBuildingBase& building) {
  // The && binds tighter than the ?:, so a building without Data skips the carriage test and gets
  // Table, as does one that is not a Reception.
  return building.Data && building.Data->carriageType == C::Reception ? U::Attendant : U::Table;
}

// Matches on the kind, so the order of kTexts does not matter. ToiletInsufficient gives a span of
// eight lines; pick an index from the size of the span rather than from a fixed eight, because the
// fallback is shorter.
std::span<const std::string_view> PassengerComplaintMgr::GetComplaintTexts(PassengerComplaintType type) {
  for (const auto& kind : kTexts)
    if (kind.type == type) return kind.texts;
  return EmptyComplaintTexts;
}

// Accepts any index and brings it into range instead of failing. With eight lines, 5 stays 5, 12
// becomes 7 and -3 becomes 0. An index kept from a longer table therefore still gives a line,
// though not the one first chosen. The result is the English key, still to be translated.
std::string_view PassengerComplaintMgr::GetComplaintText(PassengerComplaintType type, int index) {
  const auto texts = GetComplaintTexts(type);
  // Must come before the clamp: for an empty span the upper bound would be -1, below the lower
  // bound 0, and std::clamp is undefined then.
  if (texts.empty()) return {};
  // The size is cast to int so that all three arguments of clamp have one type and a negative
  // index compares as negative; the cast back to size_t follows once the value is known to be 0 or
  // more.
  return texts[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(texts.size()) - 1))];
}

// Takes the kind and line position from the record, and accepts null, for which it returns an
// empty view. The text lies in the static tables, not in the record, so the view stays valid after
// the record is gone.
std::string_view PassengerComplaintMgr::GetComplaintText(const PassengerComplaintRecord* record) {
  return record ? GetComplaintText(record->ComplaintType, record->ComplaintTextIndex) : std::string_view{};
}

}  // namespace game
