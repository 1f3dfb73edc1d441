// The chat's readers: each object of a fuzzed JSON value is read as a summary answer, as a page
// answer and as a "chat" and a "hadir" event given to the store. Reading never fails; every list
// and text keeps its bound; unread counts stay within 0..9,999; and the store lists no room the
// user may not see, whatever the events name.

#include "fuzz_umum.h"

#include "services/chat.h"

namespace {

namespace bj = boost::json;
using namespace lotwise;

void periksaPesan(const PesanChat &m)
{
    LOTWISE_FUZZ_PASTI(m.id.size() <= ChatStore::kMaksId && m.ruang.size() <= ChatStore::kMaksId);
    LOTWISE_FUZZ_PASTI(m.klien.size() <= ChatStore::kMaksId && m.kry.size() <= ChatStore::kMaksId);
    LOTWISE_FUZZ_PASTI(m.teks.size() <= ChatStore::kMaksTeks);
    LOTWISE_FUZZ_PASTI(m.oleh.size() <= ChatStore::kMaksNama && m.jabatan.size() <= ChatStore::kMaksNama);
    LOTWISE_FUZZ_PASTI(m.status == StatusPesan::terkirim);
    LOTWISE_FUZZ_PASTI(!m.waktu || m.waktu->isValid());
    LOTWISE_FUZZ_PASTI(m.user == m.user.toLower());
}

void bacaObjek(const bj::object &o)
{
    const RingkasanChat r = RingkasanChat::fromJson(o);
    LOTWISE_FUZZ_PASTI(r.saya.size() <= ChatStore::kMaksId);
    LOTWISE_FUZZ_PASTI(r.utuh == (r.pengguna && r.online && r.ruang));
    if (r.pengguna)
        LOTWISE_FUZZ_PASTI(r.pengguna->size() <= ChatStore::kMaksPengguna);
    if (r.online)
        LOTWISE_FUZZ_PASTI(r.online->size() <= ChatStore::kMaksOnline);
    if (r.ruang) {
        LOTWISE_FUZZ_PASTI(r.ruang->size() <= ChatStore::kMaksRuangJawaban);
        for (const RingkasanChat::Ruang &x : *r.ruang) {
            LOTWISE_FUZZ_PASTI(x.belum >= 0 && x.belum <= ChatStore::kMaksBelum);
            if (x.terakhir)
                periksaPesan(*x.terakhir);
        }
    }

    const HalamanChat h = HalamanChat::fromJson(o);
    LOTWISE_FUZZ_PASTI(h.pesan.size() <= ChatStore::kMaksHalaman);
    for (const PesanChat &m : h.pesan)
        periksaPesan(m);

    ChatStore::terima(o);
    ChatStore::hadir(o);
    // The message inside a summary's room, and each item of a list, as events too.
    for (const auto &kv : o)
        if (kv.value().is_object())
            ChatStore::terima(kv.value().get_object());
        else if (kv.value().is_array())
            for (const bj::value &v : kv.value().get_array())
                if (v.is_object())
                    ChatStore::terima(v.get_object());

    for (const QString &ruang : ChatStore::ruangPribadiSaya()) {
        LOTWISE_FUZZ_PASTI(ChatStore::ruangSaya(ruang));
        LOTWISE_FUZZ_PASTI(ChatStore::belum(ruang) >= 0 && ChatStore::belum(ruang) <= ChatStore::kMaksBelum);
    }
    LOTWISE_FUZZ_PASTI(ChatStore::ruangPribadiSaya().size() <= ChatStore::kMaksPribadi);
    LOTWISE_FUZZ_PASTI(ChatStore::totalBelum() >= 0);
    if (const std::optional<PesanChat> m = ChatStore::masuk.value())
        LOTWISE_FUZZ_PASTI(ChatStore::ruangSaya(m->ruang) && m->kry != ChatStore::saya());
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > lotwise::fuzz::kIsiMaks)
        return -1;
    // Each input starts from an empty store of one user, employee 7, with the room list loaded.
    lotwise::UserSession s;
    s.token = QStringLiteral("fuzz");
    s.idKaryawan = QStringLiteral("7");
    lotwise::ChatStore::reset();
    lotwise::ChatStore::aturSesi(s);
    lotwise::fuzz::setiapObjek(data, size, bacaObjek);
    return 0;
}
