#pragma once

namespace lotwise::sandbox {

class DataSandbox;
class Kabar;
class Pelayan;

// The companion server's follow-up notes (/api/tim/<CO>), pushed as "tim" to every open stream
// of the company, and their test hook /_sandbox/tim_rusak.
void pasangTim(Pelayan &pelayan, DataSandbox &data, Kabar &kabar);

} // namespace lotwise::sandbox
