#pragma once

// The master pages of the company's set-up: its housing projects and the officials who may
// approve what.

#include "services/data_master_spek.h"

namespace lotwise {

// "Proyek": the projects. A save or a delete makes the account's project list be read again
// (InfoAkun::lupakanAkses), so the home's picker and every project choice follow it.
SpekMaster spekProyek();
// "Pejabat Approval": who may approve which kinds. The approval password is asked only when
// adding and goes only into the add request. A change revokes, one by one, the kinds taken
// away from the official as Kavera holds them now, then sends the whole list.
SpekMaster spekPejabat();

} // namespace lotwise
