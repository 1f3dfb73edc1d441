#pragma once

// The fill-now panel of a mortgage item of today's tasks: one mortgage file with its progress
// and stages. A stage row opens the stage form; "Berkas Konsumen" the customer's documents.
// Every saved change is reported as a short text ("Update tahap <stage>", "Update berkas
// konsumen"). The file is read fresh from Kavera before each stage form, so that a stage form
// never starts from an old copy.

#include <QWidget>

#include <functional>

#include "models/proses_kpr.h"
#include "services/auth_service.h"

namespace lotwise {

QWidget *buatRincianKpr(UserSession session, ProsesKpr proses, std::function<void(const QString &)> saatBerubah);

} // namespace lotwise
