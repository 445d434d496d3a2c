#include "train/actors/preventing_ai_freezing.h"
