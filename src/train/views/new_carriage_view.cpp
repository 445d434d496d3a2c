#include "train/views/new_carriage_view.h"
