#include "train/views/register_carriage_view.h"
