#pragma once

// The accounting master pages: the chart of accounts, the sub-accounts under its accounts and
// the cash-flow items its accounts refer to.

#include "services/data_master_spek.h"

namespace lotwise {

// "Kode Akun": the chart of accounts. A locked account (Kavera's edit permission) cannot be
// deleted and keeps its parent, code and name; an empty code asks Kavera for the next one.
SpekMaster spekAkun();
// "Sub Akun": cost breakdowns, each a code and a name under one account.
SpekMaster spekSubAkun();
// "Item Cashflow": the items of the cash-flow report.
SpekMaster spekCashflow();

} // namespace lotwise
