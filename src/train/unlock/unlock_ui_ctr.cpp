#include "train/unlock/unlock_ui_ctr.h"
