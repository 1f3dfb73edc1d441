#pragma once

// The composition root: the pages this build has, registered with the shell's registry. The
// only place that knows every area; the areas know only the registry.

namespace lotwise {

// Registers every page this build has (the home page, the areas' pages, the master data hub and
// the sales entry). Pages already registered are kept, so a test may put its own first.
void daftarkanHalaman();

} // namespace lotwise
