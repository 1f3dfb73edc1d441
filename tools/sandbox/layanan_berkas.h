#pragma once

namespace lotwise::sandbox {

class DataSandbox;
class Pelayan;

// Kavera's customer files under /api: the upload limit constant, a customer's document set
// of a booking, the upload or mark of a document, the deletion of a stored file and its fetch
// as a data URL. Uploaded files are kept in memory for the life of the process. Registered
// before pasangKavera(), whose catch-all route would otherwise answer these paths.
void pasangBerkas(Pelayan &pelayan, DataSandbox &data);

} // namespace lotwise::sandbox
