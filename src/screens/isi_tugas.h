#pragma once

// The forms that today's task items open when they are filled at once: the sales form in a
// content page above the onboarding dialog, the contract preview, the booking-fee receipt, the
// payment form, the mortgage bank form, the mortgage detail panel and the notice of a missing
// contract. Set once at start-up (the items read them when a session is built).

namespace lotwise {

void pasangAksiIsiTugas();

} // namespace lotwise
