#include "train/views/unlock_preview.h"
