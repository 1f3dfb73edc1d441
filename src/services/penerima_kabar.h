#pragma once

namespace lotwise {

// Connects the companion event stream to the services that receive its events. Called once at
// start-up; each service that takes events from the stream is connected here.
void pasangPenerimaKabar();

} // namespace lotwise
