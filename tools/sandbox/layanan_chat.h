#pragma once

namespace lotwise::sandbox {

class DataSandbox;
class Kabar;
class Pelayan;

// The companion server's staff chat (/api/chat/<CO>): the summary of the rooms a user may read
// with the unread counts from the read marks sent, pages of a room's messages, and sends, each
// pushed as "chat" to the streams that may read its room. Group rooms belong to the company,
// a private room only to its two employees. Also the test hook /_sandbox/chat_rusak.
// `banyak`: "semua" starts with 10,000 messages.
void pasangChat(Pelayan &pelayan, DataSandbox &data, Kabar &kabar, bool banyak);

} // namespace lotwise::sandbox
