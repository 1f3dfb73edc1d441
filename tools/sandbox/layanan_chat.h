#pragma once

#include <string>

namespace lotwise::sandbox {

class DataSandbox;
class Kabar;
class Pelayan;
struct Permintaan;

// Notes a companion request for /_sandbox/kiriman under `path` ("api/chat/KRS"): the query's
// parameters in the order sent (decoded), then, for a JSON object body, each top-level key with
// its value (a text as it stands, anything else as JSON text), in the body's order.
void catatKirimanJson(DataSandbox &data, const Permintaan &p, const std::string &path);

// The companion server's staff chat (/api/chat/<CO>): the summary of the rooms a user may read
// with the unread counts from the read marks sent, pages of a room's messages, and sends, each
// pushed as "chat" to the streams that may read its room. Group rooms belong to the company,
// a private room only to its two employees. Also the test hook /_sandbox/chat_rusak.
// `banyak`: "semua" starts with 10,000 messages.
void pasangChat(Pelayan &pelayan, DataSandbox &data, Kabar &kabar, bool banyak);

} // namespace lotwise::sandbox
