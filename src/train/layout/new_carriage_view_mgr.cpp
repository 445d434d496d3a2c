#include "train/layout/new_carriage_view_mgr.h"
