// The message ids of the bus. Numbers are fixed: ids the game does not use keep their numbers (32 and 63 to 66
// have no name at all). The payload of each id, by position, is agreed between its senders and listeners; the
// comment after an id gives it ("-": not sent).
#pragma once

#include "framework/core/enum_names.h"

namespace framework {

// clang-format off
#define FRAMEWORK_SEND_TYPES(X)                                                                                  \
  X(None, 0)                        /* - */                                                                     \
  X(TimeUpdate, 1)                  /* - */                                                                     \
  X(LoadingProgress, 2)             /* [float progress] */                                                      \
  X(SignChane, 3)                   /* - */                                                                     \
  X(GradeChange, 4)                 /* - */                                                                     \
  X(ExpChange, 5)                   /* - */                                                                     \
  X(GoldChange, 6)                  /* [double change, double new coins] */                                     \
  X(ScoreChange, 7)                 /* - */                                                                     \
  X(RoleChange, 8)                  /* - */                                                                     \
  X(SignDayChange, 9)               /* - */                                                                     \
  X(TryUnLockItem, 10)              /* - */                                                                     \
  X(UnLockItemSuccess, 11)          /* - */                                                                     \
  X(UseItemChange, 12)              /* - */                                                                     \
  X(TaskComplete, 13)               /* - */                                                                     \
  X(TaskValueChange, 14)            /* - */                                                                     \
  X(LangChange, 15)                 /* empty */                                                                 \
  X(DiamondChange, 16)              /* empty */                                                                 \
  X(CarriageUpgrade, 17)            /* [int CarriageSID, CarriageUpgradeInfo] */                                \
  X(CarriageUnlcok, 18)             /* [CarriageInfo] */                                                        \
  X(CheatAddCarriage, 19)           /* empty */                                                                 \
  X(ChooseSelectChange, 20)         /* [CarriageUpgradeInfo chosen (may be null), previous] */                  \
  X(MoveCameraNear, 21)             /* [Transform target, bool recentre, optional vec3 offset] */               \
  X(MoveCameraBack, 22)             /* empty */                                                                 \
  X(CheatCreateCustomer, 23)        /* empty */                                                                 \
  X(TrainArrival, 24)               /* empty */                                                                 \
  X(RefreshDayTime, 25)             /* empty */                                                                 \
  X(RewardTimeChange, 26)           /* [RewardItemType, float seconds left] */                                  \
  X(AddRewardTime, 27)              /* [RewardItemType] */                                                      \
  X(ShowRewardBtn, 28)              /* [RewardItemType] */                                                      \
  X(HideRewardBtn, 29)              /* [RewardItemType] */                                                      \
  X(ResetRewardLimitTime, 30)       /* [RewardItemType] */                                                      \
  X(ShopReward, 31)                 /* [NewShopItemInfo] */                                                     \
  X(EnterStation, 33)               /* empty */                                                                 \
  X(LeaveTrainEvent, 34)            /* empty */                                                                 \
  X(CleanerOverEvent, 35)           /* empty */                                                                 \
  X(HireCleaner, 36)                /* - */                                                                     \
  X(CheatCreateCleaner, 37)         /* empty */                                                                 \
  X(RefreshPath, 38)                /* empty */                                                                 \
  X(RefreshPathSuccess, 39)         /* empty */                                                                 \
  X(CheatEnterStation, 40)          /* empty */                                                                 \
  X(ShowCleaner, 41)                /* empty */                                                                 \
  X(MoveOutCleaner, 42)             /* empty */                                                                 \
  X(CameraFocus, 43)                /* [Transform target, optional int view size] */                            \
  X(MissionValueChange, 44)         /* empty */                                                                 \
  X(MissionComplete, 45)            /* [int mission index, int data id, int world] */                           \
  X(MissionValueAdd, 46)            /* [MissionType, double amount, int world] */                               \
  X(MissionGo, 47)                  /* empty */                                                                 \
  X(TrainRotate, 48)                /* [bool turning] */                                                        \
  X(DoRegister, 49)                 /* [int desk index] */                                                      \
  X(HiddenWall, 50)                 /* [bool show] */                                                           \
  X(BuildingStartClear, 51)         /* [BuildingBase] */                                                        \
  X(TrackDriveOut, 52)              /* empty */                                                                 \
  X(OfflineTimeGain, 53)            /* [int64 seconds away] */                                                  \
  X(ClearOneRubbish, 54)            /* empty */                                                                 \
  X(ChangeSpeed, 55)                /* empty */                                                                 \
  X(UploadClearnerNum, 56)          /* [int cleaners, int world] */                                             \
  X(UploadCarriageUpgrade, 57)      /* [string line SID, CarriageUpgradeInfo] */                                \
  X(UploadCarriageUnlcok, 58)       /* [CarriageInfo] */                                                        \
  X(WorldChange_View, 59)           /* [int world] */                                                           \
  X(WorldChange_Info, 60)           /* [int world] */                                                           \
  X(WindowClose, 61)                /* [string window class name] */                                            \
  X(WindowOPen, 62)                 /* [string window class name] */                                            \
  X(LossLanguage, 67)               /* [string text key] */                                                     \
  X(OfflineManagerAdded, 68)        /* empty */                                                                 \
  X(CleanerNumUp, 69)               /* empty */                                                                 \
  X(PlatformLvUp, 70)               /* [int platform level, int world] */                                       \
  X(WorldUnlockNumChange, 71)       /* empty */                                                                 \
  X(SwitchWorldStartClean, 72)      /* empty */                                                                 \
  X(WorldUnlock, 73)                /* [int world] */                                                           \
  X(RichManLeave, 74)               /* empty */                                                                 \
  X(RichManPreReception, 75)        /* empty */                                                                 \
  X(RichManReception, 76)           /* [EquipmentSleep the VIP's bed] */                                        \
  X(RegistrationOver, 77)           /* [int desk index, int queue count] */                                     \
  X(RichManCanClick, 78)            /* empty */                                                                 \
  X(OnCameraFocusOver, 79)          /* empty */                                                                 \
  X(RegistrationNoBed, 80)          /* [int desk index, int waiting count] */                                   \
  X(CallChefAnim, 81)               /* [int dining carriage index] */                                           \
  X(StopReception, 82)              /* empty */                                                                 \
  X(ForceEquipmentBeNoInuse, 83)    /* empty */                                                                 \
  X(CallBar, 84)                    /* [vec3 drinker's position] */                                             \
  X(ClearStart, 85)                 /* empty */                                                                 \
  X(CallForCup, 86)                 /* empty */                                                                 \
  X(PlayerClick, 87)                /* empty */                                                                 \
  X(WaitersStateChange, 88)         /* - */                                                                     \
  X(FinishRegister, 89)             /* empty */                                                                 \
  X(PassengerComplaintCreated, 90)  /* [int world] */                                                           \
  X(PassengerComplaintHandled, 91)  /* [PassengerComplaintRecord, int world] */                                 \
  X(FirstPlayerGuideOver, 92)       /* empty */                                                                 \
  X(PlatformPassengerCountChanged, 93) /* [int passengers on the platform] */
// clang-format on

FRAMEWORK_ENUM(SendType, FRAMEWORK_SEND_TYPES)

}  // namespace framework
