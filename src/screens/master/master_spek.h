#pragma once

// The page descriptions and the table sort, for the master screens. The description header
// names its own column sort value NilaiUrut, as the table sort does; the two are different
// types, so here the description's one is read under the name NilaiUrutMaster and both
// headers can be used in one file. Every file of this folder includes this one in their place.

#define NilaiUrut NilaiUrutMaster
#include "services/data_master_spek.h"
#undef NilaiUrut

#include "models/data_master.h"
#include "utils/urut.h"
