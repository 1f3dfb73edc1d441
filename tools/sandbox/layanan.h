#pragma once

namespace lotwise::sandbox {

class DataSandbox;
class Kabar;
class Pelayan;

// Kavera's interface under /api: the sign-in and the lookups.
void pasangKavera(Pelayan &pelayan, DataSandbox &data);

// The companion server: role settings, activity log, event stream, update manifest and
// archive, and the test hooks under /_sandbox/.
void pasangPendamping(Pelayan &pelayan, DataSandbox &data, Kabar &kabar);

} // namespace lotwise::sandbox
