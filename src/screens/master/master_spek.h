#pragma once

// The page descriptions beside the table sort, for the master screens: every file of this
// folder includes this one.

#include "services/data_master_spek.h"

#include "models/data_master.h"
#include "utils/urut.h"
