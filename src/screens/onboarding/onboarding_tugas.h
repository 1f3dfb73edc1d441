#pragma once

// The full-window dialog that walks the user through one session of today's tasks before work
// starts: a greeting, one page per section of items, an end page. The state and its rules are
// services/keadaan_onboarding; this is the view.

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include "services/auth_service.h"
#include "services/langkah_tugas.h"

namespace lotwise {

class KeadaanOnboarding;

// Shows the dialog for `sesi` over the window of `konteks` and completes when it closes: true
// when at least one item was filled at once (the caller reloads its data). Records
// "onboarding_mulai" / "onboarding_selesai" and runs the session's saatSelesai, except in a
// demonstration, which stores nothing and always gives false.
QCoro::Task<bool> mulaiOnboarding(QWidget *konteks, SesiOnboarding sesi, UserSession session, bool demo = false);

// The dialog now open, or null (tests and the guide's wait).
QWidget *onboardingTerbuka();
KeadaanOnboarding *keadaanOnboardingTerbuka();

} // namespace lotwise
