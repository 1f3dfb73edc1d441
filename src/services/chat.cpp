/*
 * Holds the chat state of the signed-in user in one process-wide object and fills it from HTTP
 * answers and pushed events. Both are parsed into length-bounded records, merged into per-room
 * message lists, and announced by raising a revision counter that bindings can watch. The request
 * methods take the session first, remember the generation number and, once the answer is in, drop
 * it when a reset has changed that number. A send is listed as pending at once and later replaced
 * by its stored or failed copy, whether the answer or the event comes first. Read marks live in
 * the preferences and travel with the summary request. Nothing here locks, so calls belong on one
 * thread.
 */
#include "services/chat.h"

#include <QDateTime>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>

#include "models/baris.h"
#include "services/alamat.h"
#include "services/galat.h"
#include "services/http.h"
#include "services/pendamping.h"
#include "services/preferensi.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// Bytes of body taken from each answer: a summary of a few thousand users and rooms, a page of
// at most a hundred messages of 2,000 characters, one stored message.
constexpr qint64 kIsiRingkasMaks = 16 * 1024 * 1024;
constexpr qint64 kIsiHalamanMaks = 8 * 1024 * 1024;
constexpr qint64 kIsiKirimMaks = 1024 * 1024;
constexpr int kBatasMsBawaan = 20'000;
constexpr qsizetype kMaksPesanServer = 300; // characters of a refusal text shown

// Time limit in milliseconds shared by the summary, page and send requests; aturBatasUji changes
// it and pulihkanBatas puts the default back.
int batasMs = kBatasMsBawaan;

// The limit counts UTF-16 units, and the result can be shorter than it because potongUtuh does not
// split a character.
QString teksJson(const bj::object &o, std::string_view kunci, qsizetype maks)
{
    return potongUtuh(baca::s(o, kunci), maks);
}

// An ISO 8601 date-time in local time; a space may stand for the T.
std::optional<QDateTime> bacaWaktu(QString t)
{
    if (t.isEmpty() || t.size() > 64)
        return std::nullopt;
    // Index 10 is the place right after a yyyy-MM-dd date, so "2024-01-01 10:00:00" parses like
    // its T form.
    if (t.size() > 10 && t[10] == u' ')
        t[10] = u'T';
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    // Text with a Z or an offset is converted, so 10:00Z shows as 17:00 in a UTC+7 zone. Text
    // without either already parses as local time and is kept.
    if (d.timeSpec() != Qt::LocalTime)
        d = d.toLocalTime();
    return d;
}

// The two ids of a private room's name, when it splits into exactly two.
std::optional<std::pair<QString, QString>> duaId(const QString &ruang)
{
    if (!ruang.startsWith(QLatin1String("dm-")))
        return std::nullopt;
    // "dm-12--7" gives 12 and 7. An id that itself contains "--" yields three parts and is
    // refused. Empty ids pass here, as in "dm---5", and are ruled out by ruangSaya.
    const QStringList bagian = ruang.mid(3).split(QStringLiteral("--"));
    if (bagian.size() != 2)
        return std::nullopt;
    return std::pair{bagian[0], bagian[1]};
}

// Keys are what follows "bagian-" in the names of ruangGrup; judul looks them up, so a new
// department needs an entry in both places.
const QList<std::pair<QString, QString>> &judulBagian()
{
    static const QList<std::pair<QString, QString>> d = {
        {QStringLiteral("kasir"), QStringLiteral("Kasir")},
        {QStringLiteral("kpr"), QStringLiteral("Admin KPR")},
        {QStringLiteral("penjualan"), QStringLiteral("Penjualan")},
        {QStringLiteral("legal"), QStringLiteral("Legal")},
        {QStringLiteral("teknik"), QStringLiteral("Teknik")},
    };
    return d;
}

// ---------------------------------------------------------------------------------------------
// The state

struct Keadaan {
    std::optional<UserSession> sesi;
    // The trimmed employee id of the session at first, then the id the server's summary gives,
    // when it gives one.
    QString saya;
    // Becomes true only after a summary whose room list could be read has been applied.
    bool siap = false;
    // penggunaDenganId holds positions in this list, so the two have to be replaced together.
    QList<PenggunaChat> pengguna;
    QHash<QString, qsizetype> penggunaDenganId; // id to the first user of that id
    QSet<QString> online;
    // Oldest first. A room has an entry only once a page was loaded or a send was made there;
    // events alone do not create one.
    QHash<QString, QList<PesanChat>> pesan;
    // Whether older messages than those held can still be fetched from the server.
    QHash<QString, bool> lagi;
    // Kept for rooms without a message list too, since the room order and the read marks depend on
    // it.
    QHash<QString, std::optional<PesanChat>> terakhir;
    QHash<QString, int> belum;
    // Room name to the id of the last message read there.
    QHash<QString, QString> baca;
    // Kept in the order urutkanPribadi gives and within kMaksPribadi.
    QStringList pribadi;
    // One's own event without a client key, of the same text as a pending send, held under that
    // send's temporary id until its answer tells whether it is that send's stored copy or the
    // same text written on another machine.
    QHash<QString, PesanChat> ditahan;
};

// Iterators and references into this object must not be kept across a co_await: a reset assigns a
// fresh object, and events can change the lists meanwhile.
Keadaan k;
// Raised by every reset: an answer that finds another number belongs to a state that is gone.
quint64 generasi = 0;
// Running number of temporary ids for the whole run.
quint64 urut = 0;
// Lies outside Keadaan on purpose of lifetime: a reset at sign-out leaves the window's activity as
// it was.
bool jendela = true;

// The fields of Keadaan are not observable, so a change to them reaches bindings only through this
// counter. Setting a QProperty can run its observers at once, so the call comes after the state is
// consistent.
void naik()
{
    ChatStore::revisi = ChatStore::revisi.value() + 1;
}

// Seen means all three at once: the window is active, the chat is open, and it shows this very
// room.
bool dilihat(const QString &ruang)
{
    return jendela && ChatStore::terbuka.value() && ChatStore::ruangTerbuka.value() == ruang;
}

qsizetype posisiId(const QList<PesanChat> &daftar, const QString &id)
{
    for (qsizetype i = 0; i < daftar.size(); ++i)
        if (daftar[i].id == id)
            return i;
    return -1;
}

// Searches from the end and passes over pending and failed sends, which have no server id that
// could serve as a read mark.
std::optional<PesanChat> terakhirTersimpan(const QList<PesanChat> &daftar)
{
    for (qsizetype i = daftar.size() - 1; i >= 0; --i)
        if (daftar[i].status == StatusPesan::terkirim)
            return daftar[i];
    return std::nullopt;
}

// Keeps the newest stored messages of a room within its bound; older ones are left to the
// server ("Muat pesan sebelumnya").
bool batasiRuang(QList<PesanChat> &daftar)
{
    qsizetype tersimpan = 0;
    for (const PesanChat &m : std::as_const(daftar))
        if (m.status == StatusPesan::terkirim)
            ++tersimpan;
    qsizetype buang = tersimpan - ChatStore::kMaksPesanRuang;
    if (buang <= 0)
        return false;
    // The predicate runs from front to back, so the countdown is spent on the oldest stored
    // messages. With three too many, the first three stored ones go, while pending and failed
    // sends between them stay.
    daftar.removeIf([&](const PesanChat &m) {
        if (buang > 0 && m.status == StatusPesan::terkirim) {
            --buang;
            return true;
        }
        return false;
    });
    return true;
}

// The order of private rooms: by their last message, newest first. Ids made of digits compare
// as numbers (so "100" is newer than "99"), other ids by the message's time; rooms without a
// last message come last. A total order, so sorting never misbehaves.
using KunciUrut = std::tuple<bool, bool, qsizetype, QString, qint64, QString, QString>;

// Digit ids are compared by length and then as text, which orders numbers too long for an integer:
// "100" has length 3 and beats "99" with length 2. The leading flags put rooms with a message
// above those without, and digit ids above others. The id and the room name at the end settle ties
// such as "7" and "007".
KunciUrut kunciUrut(const QString &ruang)
{
    const std::optional<PesanChat> t = k.terakhir.value(ruang);
    if (!t)
        return {false, false, 0, QString(), std::numeric_limits<qint64>::min(), QString(), ruang};
    const QString &id = t->id;
    const bool angka =
        !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    QString digit;
    if (angka) {
        qsizetype nol = 0;
        // Stops before the last character, so an id of zeros only still leaves one digit.
        while (nol < id.size() - 1 && id[nol] == u'0')
            ++nol;
        digit = id.mid(nol);
    }
    const qint64 ms = t->waktu ? t->waktu->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    return {true, angka, digit.size(), digit, ms, id, ruang};
}

// Leaves the entry in k.pribadi to the caller, which is walking that list.
void buangRuang(const QString &ruang)
{
    k.pesan.remove(ruang);
    k.lagi.remove(ruang);
    k.terakhir.remove(ruang);
    k.belum.remove(ruang);
    k.baca.remove(ruang);
}

// Sorts and also enforces the bound, so a room just appended may be gone again afterwards. The
// keys are built once per room before sorting rather than in every comparison.
void urutkanPribadi()
{
    QList<std::pair<KunciUrut, QString>> d;
    d.reserve(k.pribadi.size());
    for (const QString &r : std::as_const(k.pribadi))
        d.append({kunciUrut(r), r});
    std::stable_sort(d.begin(), d.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    k.pribadi.clear();
    for (const auto &[kunci, r] : std::as_const(d))
        k.pribadi.append(r);
    // The oldest rooms beyond the bound are forgotten, the open one excepted.
    while (k.pribadi.size() > ChatStore::kMaksPribadi) {
        qsizetype i = k.pribadi.size() - 1;
        // When the open room is the last one, the room before it is dropped in its place.
        if (ChatStore::ruangTerbuka.value() == k.pribadi[i] && i > 0)
            --i;
        buangRuang(k.pribadi[i]);
        k.pribadi.removeAt(i);
    }
}

// Tests only the prefix and not whose room it is, so callers check ruangSaya beforehand. The room
// is appended at the end, and urutkanPribadi has to follow to restore the order.
void tambahPribadi(const QString &ruang)
{
    if (ruang.startsWith(QLatin1String("dm-")) && !k.pribadi.contains(ruang))
        k.pribadi.append(ruang);
}

// Adds a message (the room's list when it has one, its last message, its private room).
void tambah(const PesanChat &m)
{
    // A room without a list does not get one here, because an entry stands for loaded history and
    // a single message would pass for all of it.
    const auto it = k.pesan.find(m.ruang);
    if (it != k.pesan.end() && posisiId(*it, m.id) < 0) {
        it->append(m);
        if (batasiRuang(*it))
            k.lagi[m.ruang] = true;
    }
    // A pending send does not count as the last message, since its temporary id must not become a
    // read mark or a sort key.
    if (m.status == StatusPesan::terkirim)
        k.terakhir[m.ruang] = m;
    tambahPribadi(m.ruang);
    urutkanPribadi();
    naik();
}

// After one's own stored message took its place: the room's last message, and one's own
// message counts as read when nothing came after it.
void sesudahMilikSendiri(const QString &ruang, const PesanChat &baru)
{
    const auto it = k.pesan.constFind(ruang);
    // Without a list there is nothing newer to compare with, so the stored message itself is the
    // last one. With a list, if 41 is one's own and 42 came after it, the last message is 42 and
    // the read mark is not moved.
    const std::optional<PesanChat> akhir = it != k.pesan.constEnd() ? terakhirTersimpan(*it) : std::optional(baru);
    if (akhir)
        k.terakhir[ruang] = *akhir;
    if (akhir && akhir->id == baru.id)
        k.baca[ruang] = baru.id;
}

// A pending message replaced by its successor (the stored message, or its failed copy).
void ganti(const PesanChat &lama, const PesanChat &baru)
{
    const auto it = k.pesan.find(lama.ruang);
    if (it != k.pesan.end()) {
        QList<PesanChat> &daftar = *it;
        // Answer and event can come in either order. If the event already added 41 beside tmp-1,
        // tmp-1 is removed; if the event already replaced tmp-1 with 41, nothing is left to
        // change; if neither has happened, 41 takes the place of tmp-1. A stored message whose
        // pending copy has vanished is appended.
        const qsizetype i = posisiId(daftar, lama.id);
        const bool dup = baru.status == StatusPesan::terkirim && posisiId(daftar, baru.id) >= 0;
        if (i >= 0 && dup)
            daftar.removeAt(i); // the event's copy came first and stays where it is
        else if (i >= 0)
            daftar[i] = baru;
        else if (!dup && baru.status == StatusPesan::terkirim)
            daftar.append(baru);
        // A failed copy of a message that is gone (its stored copy took its place) is not added.
        if (batasiRuang(daftar))
            k.lagi[lama.ruang] = true;
    }
    if (baru.status == StatusPesan::terkirim)
        sesudahMilikSendiri(lama.ruang, baru);
    tambahPribadi(lama.ruang);
    urutkanPribadi();
    naik();
}

// ---------------------------------------------------------------------------------------------
// The read marks

bool bentukRuang(const QString &ruang)
{
    // Judges the form of the name only; whether the room belongs to this user is decided by
    // ruangSaya.
    return ChatStore::ruangGrup().contains(ruang) || duaId(ruang).has_value();
}

// A missing, wrongly typed or unparsable preference counts as no marks at all, while a bad single
// entry is skipped and the rest are kept.
QHash<QString, QString> bacaTanda(const UserSession &session)
{
    QHash<QString, QString> hasil;
    const QVariant v = preferensi().value(ChatStore::kunciBaca(session));
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return hasil;
    // The string_view below points into this array, so it has to be a named variable that outlives
    // the parsing.
    const QByteArray teksTanda = v.toString().toUtf8();
    const std::optional<bj::object> o =
        json::uraiObjek(std::string_view(teksTanda.constData(), std::size_t(teksTanda.size())));
    if (!o)
        return hasil;
    // The group rooms' marks always; private rooms' as many as may be listed.
    int pribadi = 0;
    for (const bj::key_value_pair &kv : *o) {
        const QString ruang = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        const QString id = json::teksNilai(&kv.value()).value_or(QString());
        if (ruang.size() > ChatStore::kMaksId || id.size() > ChatStore::kMaksId || id.isEmpty() || !bentukRuang(ruang))
            continue;
        // The order of the tests matters: the counter rises only for a private room not yet taken,
        // so group rooms do not use up the bound.
        if (!ChatStore::ruangGrup().contains(ruang) && !hasil.contains(ruang) && ++pribadi > ChatStore::kMaksPribadi)
            continue;
        hasil.insert(ruang, id);
    }
    return hasil;
}

// The rooms whose marks are kept: the group rooms, the private rooms listed and the open room.
QStringList ruangTanda()
{
    // The open room is added because it may be a private room without any message, which k.pribadi
    // does not list.
    QStringList r = ChatStore::ruangGrup() + k.pribadi;
    if (const std::optional<QString> buka = ChatStore::ruangTerbuka.value(); buka && !r.contains(*buka))
        r.append(*buka);
    return r;
}

// Replaces the whole stored object, for example {"semua":"41"}, so marks of rooms outside
// ruangTanda disappear from the preferences. Without a session there is no key to write under.
void tulisTanda()
{
    if (!k.sesi)
        return;
    bj::object o;
    for (const QString &r : ruangTanda())
        if (const auto it = k.baca.constFind(r); it != k.baca.constEnd())
            o[json::keString(r)] = json::keString(*it);
    preferensi().setValue(ChatStore::kunciBaca(*k.sesi), QString::fromStdString(json::tulis(o)));
}

// The marks sent with a summary: the group rooms, then the private rooms newest first, then any
// others, as many as fit in the query's bound.
std::string teksTandaKueri()
{
    QStringList urutan = ruangTanda();
    QStringList lain;
    for (auto it = k.baca.constBegin(); it != k.baca.constEnd(); ++it)
        if (!urutan.contains(it.key()))
            lain.append(it.key());
    // The iteration order of a QHash is not stable, so sorting makes the choice of marks that fit
    // repeatable.
    lain.sort();
    urutan += lain;
    bj::object o;
    // Starts with the two braces; each entry then adds its quoted key and value plus a colon and a
    // comma. For "semua" and "41" that is 2 + 7 + 4 + 2 = 15, one more than the real 14 because
    // the last entry has no comma. The length is taken before percent-encoding.
    std::size_t panjang = 2;
    for (const QString &r : std::as_const(urutan)) {
        const auto it = k.baca.constFind(r);
        if (it == k.baca.constEnd())
            continue;
        const bj::string kunci = json::keString(r);
        const bj::string nilai = json::keString(*it);
        const std::size_t n = json::tulis(bj::value(kunci)).size() + json::tulis(bj::value(nilai)).size() + 2;
        // Stops at the first mark that does not fit instead of trying shorter ones further on,
        // which keeps the order of priority.
        if (panjang + n > std::size_t(ChatStore::kMaksBacaKueri))
            break;
        panjang += n;
        o[kunci] = nilai;
    }
    return json::tulis(o);
}

// ---------------------------------------------------------------------------------------------
// The requests

DaftarHeader headersChat(const UserSession &session)
{
    return {
        {"Authorization", "Bearer " + session.token.toUtf8()},
        {"Accept", "application/json"},
        {"Content-Type", "application/json"},
    };
}

// Encodes all but unreserved characters, so an & or = inside a room name or the JSON of the marks
// cannot split the query.
QString enkode(const QString &t)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(t));
}

std::optional<bj::object> objekJawaban(const JawabanHttp &j)
{
    // Gives nothing when the body cannot be decoded as text or is not a JSON object. The decoded
    // bytes need a name here because the view taken from them below owns no data.
    const std::optional<QByteArray> isi = http::teksUtf8(j, http::TanpaCharset::utf8);
    if (!isi)
        return std::nullopt;
    const QByteArrayView rapi = http::rapikan(*isi);
    return json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

// The server's refusal text ("message"), plain and short, when it gave one.
QString pesanServer(const JawabanHttp &j)
{
    // "message" is tried before "pesan", and a value that is no string or is blank passes the turn
    // on. Trimming comes before the cut so that leading blanks do not use up the limit.
    if (const std::optional<bj::object> o = objekJawaban(j))
        for (const char *kunci : {"message", "pesan"})
            if (const bj::value *v = o->if_contains(kunci); v && v->is_string())
                if (const QString t = potongUtuh(json::q(v->get_string()).trimmed(), kMaksPesanServer); !t.isEmpty())
                    return t;
    return QString();
}

QString pesanGagalHttp(const GagalHttp &g)
{
    switch (g.jenis()) {
    case GagalHttp::Jenis::WaktuHabis:
        return QStringLiteral("Server chat tidak menjawab. Coba lagi.");
    case GagalHttp::Jenis::Isi:
        return QStringLiteral("Jawaban server chat terlalu besar.");
    default:
        return QStringLiteral("Tidak dapat terhubung ke server chat.");
    }
}

// Takes the session: another token (or none held) resets the store for it and reads its marks.
void pastikanSesi(const UserSession &session)
{
    // Only the token is compared; other changed fields of the session do not cause a reset.
    if (k.sesi && k.sesi->token == session.token)
        return;
    // The reset has to come first, as it clears the fields filled below. It also raises generasi,
    // which is why callers read that number only after this function has returned.
    ChatStore::reset();
    k.sesi = session;
    k.saya = potongUtuh(session.idKaryawan.trimmed(), ChatStore::kMaksId);
    k.baca = bacaTanda(session);
}

// The summary applied, as far as it reads.
void terapkan(const RingkasanChat &r)
{
    // An id, user list or presence list the summary lacks leaves the value already held untouched.
    if (!r.saya.isEmpty())
        k.saya = r.saya;
    if (r.pengguna) {
        k.pengguna = *r.pengguna;
        k.penggunaDenganId.clear();
        // From the end, so that the first user of an id is the one kept.
        for (qsizetype i = k.pengguna.size() - 1; i >= 0; --i)
            k.penggunaDenganId.insert(k.pengguna[i].id, i);
    }
    if (r.online)
        k.online = QSet<QString>(r.online->begin(), r.online->end());
    // With no readable room list, the rooms, counts and marks stay as they were and siap is not
    // set.
    if (!r.ruang) {
        naik();
        return;
    }
    // Only the listing is rebuilt from the answer; message lists already loaded stay in k.pesan.
    k.pribadi.clear();
    for (const RingkasanChat::Ruang &ruang : *r.ruang) {
        // Only rooms this user may see are listed; others' private rooms, unknown and nameless
        // rooms are dropped.
        if (!ChatStore::ruangSaya(ruang.ruang))
            continue;
        tambahPribadi(ruang.ruang);
        std::optional<PesanChat> t = ruang.terakhir;
        // A last message that names no room takes the room of its entry, while one that names a
        // different room is discarded.
        if (t && t->ruang.isEmpty())
            t->ruang = ruang.ruang;
        if (t && t->ruang != ruang.ruang)
            t.reset();
        k.terakhir[ruang.ruang] = t;
        // The open room in an active window shows no unread messages, even if the server counted
        // some before the mark reached it.
        k.belum[ruang.ruang] = dilihat(ruang.ruang) ? 0 : ruang.belum;
    }
    // Sorting may drop rooms beyond the bound, so it has to run before the marks are compared with
    // the remaining rooms.
    urutkanPribadi();
    // Marks of private rooms no longer listed are forgotten.
    const QStringList tetap = ruangTanda();
    k.baca.removeIf([&](const QHash<QString, QString>::iterator it) { return !tetap.contains(it.key()); });
    k.siap = true;
    naik();
}

// A send under a client key (the first try's temporary id when empty).
QCoro::Task<bool> kirimDengan(UserSession session, QString ruang, QString teksAsli,
                              std::optional<LampiranChat> lampiran, QString klien)
{
    const QString isi = teksAsli.trimmed();
    // A message without text is allowed only with an attachment. A false from here or from the
    // room check below leaves no failed entry in the list.
    if (isi.isEmpty() && !lampiran)
        co_return false;
    pastikanSesi(session);
    if (!ChatStore::ruangSaya(ruang))
        co_return false;
    // Read after pastikanSesi, which may itself have raised the number; read earlier, it would
    // make the send discard its own answer.
    const quint64 gen = generasi;

    const qint64 mikro =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    PesanChat sementara;
    // The running number separates two sends made within the same microsecond, and as a reset does
    // not restart it, ids do not repeat during the run.
    sementara.id = QStringLiteral("tmp-%1-%2").arg(mikro).arg(urut++);
    sementara.ruang = ruang;
    sementara.teks = isi;
    sementara.waktu = QDateTime::currentDateTime();
    sementara.oleh = session.namaKaryawan;
    sementara.user = session.username.toLower();
    sementara.kry = k.saya;
    sementara.lampiran = lampiran;
    sementara.status = StatusPesan::mengirim;
    // A first try uses its own temporary id as the key. A retry gets a new temporary id but keeps
    // the first key, so a late event for the first try still finds the entry now shown.
    sementara.klien = klien.isEmpty() ? sementara.id : klien;
    // Creates the list if the room was not loaded, because tambah would otherwise not show the
    // pending message.
    if (!k.pesan.contains(ruang))
        k.pesan.insert(ruang, {});
    tambah(sementara);

    bj::object body;
    body["ruang"] = json::keString(ruang);
    body["teks"] = json::keString(isi);
    if (lampiran)
        body["lampiran"] = lampiran->toJson();
    body["klien"] = json::keString(sementara.klien);

    JawabanHttp j;
    // Tells a request that got no answer from one that was refused; only a refusal has a server
    // text to show.
    bool dijawab = false;
    try {
        QCoro::Task<JawabanHttp> t =
            http::kirim("POST", pendamping::url(QStringLiteral("api/chat"), session), headersChat(session),
                        json::tulisBytes(body), batasMs, http::Ulang::sekali, kIsiKirimMaks);
        j = co_await std::move(t);
        dijawab = true;
    } catch (const GagalHttp &) {
    }
    // This check comes before any use of k, which now belongs to another session. A status of 200
    // still returns true because the server accepted the message.
    if (gen != generasi)
        co_return dijawab &&j.status == 200; // signed out meanwhile: nothing of it is kept
    // An event held for this send: unless the answer names it, it is another machine's message.
    const std::optional<PesanChat> ditahan =
        k.ditahan.contains(sementara.id) ? std::optional(k.ditahan.take(sementara.id)) : std::nullopt;
    // Success needs more than status 200: the answer must hold a message with an id and of this
    // room. Otherwise control falls through to the failed copy below.
    if (dijawab && j.status == 200)
        if (const std::optional<bj::object> o = objekJawaban(j))
            if (const bj::value *v = o->if_contains("pesan"); v && v->is_object()) {
                PesanChat baru = PesanChat::fromJson(v->get_object());
                if (baru.ruang.isEmpty())
                    baru.ruang = ruang;
                if (!baru.id.isEmpty() && baru.ruang == ruang) {
                    ganti(sementara, baru);
                    // If the ids are equal, the held event was this send's stored copy, already
                    // placed by ganti. If they differ, it is a separate message and is added after
                    // it.
                    if (ditahan && ditahan->id != baru.id)
                        tambah(*ditahan);
                    co_return true;
                }
            }
    // Keeps the temporary id and the client key, so ganti finds the pending entry and ulang can
    // send again under the same key.
    PesanChat gagal = sementara.dengan(StatusPesan::gagal);
    if (dijawab && j.status != 200)
        gagal.galat = pesanServer(j);
    ganti(sementara, gagal);
    // No answer claimed the held event, so it is shown as a message of its own beside the failed
    // send.
    if (ditahan)
        tambah(*ditahan);
    co_return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Records

QString potongUtuh(const QString &teksAsli, qsizetype maks)
{
    // The limit is in UTF-16 units and the cut goes back to the nearest grapheme boundary. With a
    // limit of 2, "a" followed by a two-unit emoji has its cut inside the emoji and becomes "a". A
    // first character longer than the limit leaves an empty string.
    if (teksAsli.size() <= maks)
        return teksAsli;
    if (maks <= 0)
        return QString();
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, teksAsli);
    f.setPosition(maks);
    if (!f.isAtBoundary())
        f.toPreviousBoundary();
    // The finder reports -1 when it has no position, and left() would take a negative length as
    // the whole string.
    const qsizetype p = std::max<qsizetype>(f.position(), 0);
    return teksAsli.left(p);
}

// Uses the same five keys as fromJson, so a new field has to be added to both.
bj::object LampiranChat::toJson() const
{
    bj::object o;
    o["jenis"] = json::keString(jenis);
    o["id"] = json::keString(id);
    o["judul"] = json::keString(judul);
    o["sub"] = json::keString(sub);
    o["proyek"] = json::keString(proyek);
    return o;
}

LampiranChat LampiranChat::fromJson(const bj::object &o)
{
    return {teksJson(o, "jenis", ChatStore::kMaksId), teksJson(o, "id", ChatStore::kMaksId),
            teksJson(o, "judul", ChatStore::kMaksNama), teksJson(o, "sub", ChatStore::kMaksNama),
            teksJson(o, "proyek", ChatStore::kMaksId)};
}

PenggunaChat PenggunaChat::fromJson(const bj::object &o)
{
    PenggunaChat p;
    p.id = teksJson(o, "id", ChatStore::kMaksId);
    p.nama = teksJson(o, "nama", ChatStore::kMaksNama);
    p.jabatan = teksJson(o, "jabatan", ChatStore::kMaksNama);
    const bj::value *a = o.if_contains("aplikasi");
    // Only an explicit false turns this off; a missing key, null or a string counts as true.
    p.aplikasi = !(a && a->is_bool() && !a->get_bool());
    return p;
}

PesanChat PesanChat::fromJson(const bj::object &o)
{
    PesanChat m;
    m.id = teksJson(o, "id", ChatStore::kMaksId);
    m.ruang = teksJson(o, "ruang", ChatStore::kMaksId);
    m.teks = teksJson(o, "teks", ChatStore::kMaksTeks);
    // An unreadable time leaves the field empty and does not reject the message; kunciUrut then
    // ranks it with the smallest time.
    m.waktu = bacaWaktu(baca::s(o, "waktu"));
    m.oleh = teksJson(o, "oleh", ChatStore::kMaksNama);
    // Lowercase as in kirimDengan, so pending and stored copies carry the same form of the name.
    m.user = teksJson(o, "user", ChatStore::kMaksNama).toLower();
    m.kry = teksJson(o, "kry", ChatStore::kMaksId);
    m.jabatan = teksJson(o, "jabatan", ChatStore::kMaksNama);
    if (const bj::value *l = o.if_contains("lampiran"); l && l->is_object())
        m.lampiran = LampiranChat::fromJson(l->get_object());
    m.klien = teksJson(o, "klien", ChatStore::kMaksId);
    // Whatever is parsed from the server counts as stored; the pending and failed states are set
    // only by kirimDengan.
    m.status = StatusPesan::terkirim;
    return m;
}

PesanChat PesanChat::dengan(StatusPesan s) const
{
    PesanChat m = *this;
    m.status = s;
    return m;
}

// The ids are ordered as text, so both partners arrive at the same name: 9 and 10 give "dm-10--9"
// in either argument order.
QString ruangPribadi(const QString &a, const QString &b)
{
    return a <= b ? QStringLiteral("dm-") + a + QStringLiteral("--") + b
                  : QStringLiteral("dm-") + b + QStringLiteral("--") + a;
}

// Accepts an integer, a whole-valued double or a decimal string and limits it to 0..kMaksBelum.
// Anything else, such as 2.5 or "12a", counts as 0.
int bacaBelum(const bj::value *v)
{
    const auto batasi = [](qint64 n) { return int(std::clamp<qint64>(n, 0, ChatStore::kMaksBelum)); };
    if (!v)
        return 0;
    if (v->is_int64())
        return batasi(v->get_int64());
    // The parser uses the unsigned kind only for numbers beyond the signed 64-bit range, so the
    // result is the upper bound.
    if (v->is_uint64())
        return ChatStore::kMaksBelum;
    if (v->is_double()) {
        const double d = v->get_double();
        if (!std::isfinite(d) || d != std::floor(d))
            return 0;
        // Compared as a double before the cast, because converting a value outside the range of
        // int is undefined.
        return d <= 0 ? 0 : d >= ChatStore::kMaksBelum ? ChatStore::kMaksBelum : int(d);
    }
    if (!v->is_string())
        return 0;
    const QString t = json::q(v->get_string()).trimmed();
    qsizetype i = 0;
    bool negatif = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negatif = t[i++] == u'-';
    if (i >= t.size())
        return 0;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return 0;
        // Capping after each digit keeps a very long string from overflowing. One above the bound
        // is enough, since batasi cuts it to the bound at the end.
        n = std::min<qint64>(n * 10 + (t[i].unicode() - u'0'), qint64(ChatStore::kMaksBelum) + 1);
    }
    return negatif ? 0 : batasi(n);
}

RingkasanChat RingkasanChat::fromJson(const bj::object &o)
{
    RingkasanChat r;
    r.saya = teksJson(o, "saya", ChatStore::kMaksId);
    // The list under a key: empty when missing, none when it is something else.
    const auto daftar = [&](std::string_view kunci) -> std::optional<const bj::array *> {
        const bj::value *v = o.if_contains(kunci);
        if (!v)
            return nullptr;
        if (!v->is_array())
            return std::nullopt;
        return &v->get_array();
    };

    const std::optional<const bj::array *> pengguna = daftar("pengguna");
    // A list of the wrong type ends the reading here. The lists after it stay unset rather than
    // empty, so terapkan keeps the old values for them; the order of users, presence and rooms
    // therefore decides what survives.
    if (!pengguna) {
        r.utuh = false;
        return r;
    }
    // Set even when the key is missing: an empty list is applied and clears the old users, unlike
    // an unset one.
    r.pengguna.emplace();
    if (*pengguna)
        for (const bj::value &v : **pengguna) {
            if (r.pengguna->size() >= ChatStore::kMaksPengguna)
                break;
            if (v.is_object())
                r.pengguna->append(PenggunaChat::fromJson(v.get_object()));
        }

    const std::optional<const bj::array *> online = daftar("online");
    if (!online) {
        r.utuh = false;
        return r;
    }
    r.online.emplace();
    if (*online)
        for (const bj::value &v : **online) {
            if (r.online->size() >= ChatStore::kMaksOnline)
                break;
            const QString id = potongUtuh(baca::s(&v), ChatStore::kMaksId);
            if (!id.isEmpty())
                r.online->append(id);
        }

    const std::optional<const bj::array *> ruang = daftar("ruang");
    if (!ruang) {
        r.utuh = false;
        return r;
    }
    r.ruang.emplace();
    if (*ruang) {
        int dibaca = 0;
        for (const bj::value &v : **ruang) {
            // Counts the entries looked at, including skipped ones, so a long list of unusable
            // entries also ends at the bound.
            if (++dibaca > ChatStore::kMaksRuangJawaban)
                break;
            if (!v.is_object())
                continue;
            const bj::object &ro = v.get_object();
            const QString nama = baca::s(ro, "ruang");
            // An overlong name is skipped and not cut, because a shortened name would denote a
            // different room.
            if (nama.size() > ChatStore::kMaksId)
                continue;
            Ruang x;
            x.ruang = nama;
            if (const bj::value *t = ro.if_contains("terakhir"); t && t->is_object()) {
                PesanChat m = PesanChat::fromJson(t->get_object());
                // A last message without an id could not serve as a read mark, so the room is
                // treated as having none.
                if (!m.id.isEmpty())
                    x.terakhir = std::move(m);
            }
            x.belum = bacaBelum(ro.if_contains("belum"));
            r.ruang->append(std::move(x));
        }
    }
    return r;
}

HalamanChat HalamanChat::fromJson(const bj::object &o)
{
    HalamanChat h;
    // A "pesan" that is missing or no array gives an empty page and not an error; "lagi" counts
    // only when it is a real true.
    if (const bj::value *p = o.if_contains("pesan"); p && p->is_array())
        for (const bj::value &v : p->get_array()) {
            if (h.pesan.size() >= ChatStore::kMaksHalaman)
                break;
            if (v.is_object())
                h.pesan.append(PesanChat::fromJson(v.get_object()));
        }
    const bj::value *l = o.if_contains("lagi");
    h.lagi = l && l->is_bool() && l->get_bool();
    return h;
}

// ---------------------------------------------------------------------------------------------
// ChatStore

QProperty<bool> ChatStore::terbuka{false};
QProperty<std::optional<QString>> ChatStore::ruangTerbuka;
QProperty<std::optional<LampiranChat>> ChatStore::lampiranDraf;
// The latest message not recognised as one's own that arrived out of sight. A message in the room
// being viewed does not set it.
QProperty<std::optional<PesanChat>> ChatStore::masuk;
QProperty<int> ChatStore::revisi{0};

const QStringList &ChatStore::ruangGrup()
{
    static const QStringList r = {QStringLiteral("semua"),        QStringLiteral("bagian-kasir"),
                                  QStringLiteral("bagian-kpr"),   QStringLiteral("bagian-penjualan"),
                                  QStringLiteral("bagian-legal"), QStringLiteral("bagian-teknik")};
    return r;
}

// Built from company and username and not from the token, so the marks are found again after a new
// sign-in.
QString ChatStore::kunciBaca(const UserSession &session)
{
    return QStringLiteral("chat_baca_") + session.company + u'_' + session.username;
}

QHash<QString, QString> ChatStore::bacaSaatIni()
{
    return k.baca;
}

void ChatStore::aturBatasUji(int ms)
{
    batasMs = ms;
}

void ChatStore::pulihkanBatas()
{
    batasMs = kBatasMsBawaan;
}

bool ChatStore::ruangSaya(const QString &ruang)
{
    if (ruangGrup().contains(ruang))
        return true;
    // Until the user's own id is known, only the group rooms pass.
    if (ruang.size() > kMaksId || k.saya.isEmpty())
        return false;
    const std::optional<std::pair<QString, QString>> id = duaId(ruang);
    // For user 7, "dm-12--7" passes, while "dm-12--9" (someone else's) and "dm-7--7" (the same id
    // twice) do not.
    return id && !id->first.isEmpty() && !id->second.isEmpty() && id->first != id->second &&
           (id->first == k.saya || id->second == k.saya);
}

QCoro::Task<void> ChatStore::muatRingkas(UserSession session)
{
    pastikanSesi(session);
    const quint64 gen = generasi;
    // Has to follow pastikanSesi, which loads the marks that go into this query.
    const QString query = QStringLiteral("ringkas=1&baca=") + enkode(QString::fromStdString(teksTandaKueri()));
    JawabanHttp j;
    try {
        QCoro::Task<JawabanHttp> t =
            http::kirim("GET", pendamping::url(QStringLiteral("api/chat"), session, query), headersChat(session), {},
                        batasMs, http::Ulang::boleh, kIsiRingkasMaks);
        // A failed request ends quietly with the state unchanged; muatPesan, by contrast, reports
        // its failures by exception.
        j = co_await std::move(t);
    } catch (...) {
        co_return;
    }
    if (gen != generasi || j.status != 200)
        co_return;
    const std::optional<bj::object> o = objekJawaban(j);
    if (!o)
        co_return;
    const RingkasanChat r = RingkasanChat::fromJson(*o);
    terapkan(r);
    if (!r.utuh)
        co_return;

    const std::optional<QString> buka = ruangTerbuka.value();
    // Only an open room whose messages were loaded before is refreshed here; a first load is left
    // to a direct call of muatPesan.
    if (!buka || !k.pesan.contains(*buka))
        co_return;
    // A copy, because the user can switch rooms while the page is being fetched.
    const QString ruang = *buka;
    try {
        QCoro::Task<void> t = muatPesan(session, ruang);
        co_await std::move(t);
    } catch (...) {
        co_return;
    }
    // Checked again after the wait: the session may have ended, or the room may no longer be in
    // view, and then nothing may be marked as read.
    if (gen == generasi && dilihat(ruang))
        tandaiDibaca(ruang);
}

QCoro::Task<void> ChatStore::muatPesan(UserSession session, QString ruang, bool lebihLama)
{
    pastikanSesi(session);
    const quint64 gen = generasi;
    // Refused before any request goes out. The text depends on whether the name has the form of a
    // private room or no known form.
    if (!ruangSaya(ruang))
        throw ApiException(duaId(ruang) ? QStringLiteral("Ruang pribadi ini bukan milik Anda.")
                                        : QStringLiteral("Nama ruang tidak valid."));

    // What the list held when the request went out: stored messages that are not in the newest
    // page are dropped, but only those; a message that arrives meanwhile stays.
    QSet<QString> awal;
    QString sebelum;
    for (const PesanChat &m : k.pesan.value(ruang))
        if (m.status == StatusPesan::terkirim) {
            awal.insert(m.id);
            // The list runs from oldest to newest, so the first stored message is the point before
            // which an older page is requested.
            if (sebelum.isEmpty())
                sebelum = m.id;
        }
    QString query =
        QStringLiteral("ruang=") + enkode(ruang) + QStringLiteral("&batas=") + QString::number(kBatasHalaman);
    // Without a stored message there is no such point, so a request for older messages loads the
    // newest page instead.
    const bool pakaiSebelum = lebihLama && !sebelum.isEmpty();
    if (pakaiSebelum)
        query += QStringLiteral("&sebelum=") + enkode(sebelum);

    JawabanHttp j;
    try {
        QCoro::Task<JawabanHttp> t =
            http::kirim("GET", pendamping::url(QStringLiteral("api/chat"), session, query), headersChat(session), {},
                        batasMs, http::Ulang::boleh, kIsiHalamanMaks);
        j = co_await std::move(t);
    } catch (const GagalHttp &g) {
        throw ApiException(pesanGagalHttp(g));
    }
    if (gen != generasi)
        co_return; // the store was reset meanwhile: the answer belongs to nobody
    if (j.status != 200) {
        const QString p = pesanServer(j);
        throw ApiException(p.isEmpty() ? QStringLiteral("HTTP %1").arg(j.status) : p);
    }
    const std::optional<bj::object> o = objekJawaban(j);
    if (!o)
        throw ApiException(QStringLiteral("Jawaban server chat tidak terbaca."));
    const HalamanChat h = HalamanChat::fromJson(*o);

    // The page's own messages of this room, once each.
    QList<PesanChat> halaman;
    QSet<QString> idHalaman;
    QSet<QString> klienHalaman;
    for (PesanChat m : h.pesan) {
        if (m.ruang.isEmpty())
            m.ruang = ruang;
        if (m.id.isEmpty() || m.ruang != ruang || idHalaman.contains(m.id))
            continue;
        idHalaman.insert(m.id);
        // These keys show below which pending or failed sends the server has already stored.
        if (!m.klien.isEmpty())
            klienHalaman.insert(m.klien);
        halaman.append(std::move(m));
    }

    // Read afresh after the wait, since events and sends may have changed the list since awal was
    // taken.
    const QList<PesanChat> kini = k.pesan.value(ruang);
    QList<PesanChat> baru;
    if (pakaiSebelum) {
        // An older page joins only the list it was asked for: when a reload replaced the list
        // meanwhile, it would leave a gap, and is dropped.
        const std::optional<PesanChat> pertama = [&]() -> std::optional<PesanChat> {
            for (const PesanChat &m : kini)
                if (m.status == StatusPesan::terkirim)
                    return m;
            return std::nullopt;
        }();
        // If the list began at 51 when asked and a reload has made it begin at 81, a page ending
        // at 50 would hide 51 to 80.
        if (!pertama || pertama->id != sebelum)
            co_return;
        QSet<QString> ada;
        for (const PesanChat &m : kini)
            ada.insert(m.id);
        for (const PesanChat &m : std::as_const(halaman))
            if (!ada.contains(m.id))
                baru.append(m);
        baru += kini;
    } else {
        // The result is the page, then stored messages that arrived during the request, then
        // unsent ones. If the list held 1 to 50, the page brings 60 to 100 and 101 came meanwhile,
        // then 1 to 50 go and 101 stays.
        baru = halaman;
        QList<PesanChat> tertunda;
        for (const PesanChat &m : kini) {
            if (m.status == StatusPesan::terkirim) {
                // Stored messages that came while the page was read, and are not in it, stay.
                if (!awal.contains(m.id) && !idHalaman.contains(m.id))
                    baru.append(m);
            } else if (!klienHalaman.contains(m.klien.isEmpty() ? m.id : m.klien)) {
                // A pending or failed send whose stored copy the page holds is gone; the rest stay.
                tertunda.append(m);
            }
        }
        baru += tertunda;
    }
    const bool dipotong = batasiRuang(baru);
    k.pesan[ruang] = baru;
    // Messages cut off by the bound are still on the server, so they count as more to load even
    // when the server reported none.
    k.lagi[ruang] = h.lagi || dipotong;
    // An older page says nothing about the newest message, so only a reload updates the last one.
    // An empty page leaves it as it was.
    if (!pakaiSebelum)
        if (const std::optional<PesanChat> akhir = terakhirTersimpan(baru))
            k.terakhir[ruang] = *akhir;
    tambahPribadi(ruang);
    urutkanPribadi();
    naik();
}

// The empty key makes kirimDengan use the new temporary id. A false after the message was listed
// means that it now stands there as failed.
QCoro::Task<bool> ChatStore::kirim(UserSession session, QString ruang, QString teks,
                                   std::optional<LampiranChat> lampiran)
{
    QCoro::Task<bool> t =
        kirimDengan(std::move(session), std::move(ruang), std::move(teks), std::move(lampiran), QString());
    const bool hasil = co_await std::move(t);
    co_return hasil;
}

QCoro::Task<bool> ChatStore::ulang(UserSession session, PesanChat pesan)
{
    const auto it = k.pesan.find(pesan.ruang);
    if (it == k.pesan.end())
        co_return false;
    const qsizetype i = posisiId(*it, pesan.id);
    if (i < 0 || (*it)[i].status != StatusPesan::gagal)
        co_return false; // no longer a failed send (its stored copy took its place)
    // Copied before the removal below, which invalidates the iterator. Text, attachment and key
    // come from the stored entry and not from the caller's argument.
    const PesanChat gagal = (*it)[i];
    // The failed entry goes first because kirimDengan lists the retry as a new pending message at
    // the end; otherwise both would show.
    it->removeIf([&](const PesanChat &m) { return m.id == gagal.id; });
    naik();
    QCoro::Task<bool> t = kirimDengan(std::move(session), gagal.ruang, gagal.teks, gagal.lampiran,
                                      gagal.klien.isEmpty() ? gagal.id : gagal.klien);
    const bool hasil = co_await std::move(t);
    co_return hasil;
}

void ChatStore::terima(const bj::object &data)
{
    const PesanChat m = PesanChat::fromJson(data);
    if (m.id.isEmpty() || m.ruang.isEmpty() || !ruangSaya(m.ruang))
        return; // a room this user may not see (another pair's private room, an unknown room)
    const auto it = k.pesan.find(m.ruang);
    if (it != k.pesan.end() && posisiId(*it, m.id) >= 0)
        return;
    // Recognised by employee id, so a message one sent from another machine is also one's own and
    // does not count as unread.
    const bool milikSendiri = !k.saya.isEmpty() && m.kry == k.saya;
    if (milikSendiri && it != k.pesan.end()) {
        // A send that timed out may still have reached the server. Its event then turns the failed
        // entry into the stored message, and ulang refuses to send it again.
        if (!m.klien.isEmpty()) {
            // The stored copy of one's own pending or failed send takes its place.
            for (PesanChat &p : *it)
                if (p.status != StatusPesan::terkirim && p.klien == m.klien) {
                    p = m;
                    sesudahMilikSendiri(m.ruang, m);
                    urutkanPribadi();
                    naik();
                    return;
                }
        } else {
            // No key: it may be a pending send's stored copy (a server that echoes no key), or
            // the same text sent from another machine. It waits for that send's answer.
            for (const PesanChat &t : std::as_const(k.ditahan))
                if (t.id == m.id)
                    return;
            // A pending send holds at most one event, so two events with the same text go to two
            // such sends in list order. An event that finds no free send is added as usual below.
            for (const PesanChat &p : std::as_const(*it))
                if (p.status == StatusPesan::mengirim && p.teks == m.teks && !k.ditahan.contains(p.id)) {
                    k.ditahan.insert(p.id, m);
                    return;
                }
        }
    }
    // Must come before tandaiDibaca, which takes the id to mark from the last message set here.
    tambah(m);
    if (milikSendiri)
        return;
    if (dilihat(m.ruang)) {
        tandaiDibaca(m.ruang);
        return;
    }
    // Stops at the bound instead of growing. The revision is raised again below because the one in
    // tambah came before this count changed.
    k.belum[m.ruang] = std::min(k.belum.value(m.ruang, 0) + 1, kMaksBelum);
    masuk = m;
    naik();
}

void ChatStore::hadir(const bj::object &data)
{
    const QString id = potongUtuh(baca::s(data, "id"), kMaksId);
    if (id.isEmpty())
        return;
    const bj::value *o = data.if_contains("online");
    // Anything but an explicit true counts as gone offline. At the bound, further ids are ignored
    // until others leave.
    if (o && o->is_bool() && o->get_bool()) {
        if (k.online.size() < kMaksOnline)
            k.online.insert(id);
    } else {
        k.online.remove(id);
    }
    naik();
}

// Without the connection no presence events arrive, so the old set would go stale. An already
// empty set raises no revision.
void ChatStore::sambunganPutus()
{
    if (k.online.isEmpty())
        return;
    k.online.clear();
    naik();
}

void ChatStore::tandaiDibaca(const QString &ruang)
{
    if (!jendela || !ruangSaya(ruang))
        return;
    const std::optional<PesanChat> akhir = k.terakhir.value(ruang);
    const int n = k.belum.value(ruang, 0);
    // Returning when nothing would change avoids a needless revision and a write to the
    // preferences on repeated calls.
    if (n == 0 && (!akhir || k.baca.value(ruang) == akhir->id))
        return;
    k.belum[ruang] = 0;
    if (akhir)
        k.baca[ruang] = akhir->id;
    naik();
    tulisTanda();
}

void ChatStore::buka(std::optional<LampiranChat> lampiran, std::optional<QString> ruang)
{
    // An argument that is not given leaves the earlier draft or room in place. The chat is opened
    // last so that observers of terbuka already find both set.
    if (lampiran)
        lampiranDraf = std::move(lampiran);
    if (ruang)
        ruangTerbuka = std::move(ruang);
    terbuka = true;
}

void ChatStore::reset()
{
    // Makes requests still under way discard their answers. The marks in the preferences are not
    // touched, so the next sign-in can read them again.
    ++generasi;
    k = Keadaan{};
    terbuka = false;
    ruangTerbuka = std::nullopt;
    lampiranDraf = std::nullopt;
    masuk = std::nullopt;
    naik();
}

void ChatStore::aturSesi(const UserSession &session)
{
    pastikanSesi(session);
}

void ChatStore::aturJendelaAktif(bool aktif)
{
    jendela = aktif;
    // Messages that came to the open room while the window was inactive were counted as unread;
    // returning to it marks them as read.
    if (aktif && terbuka.value())
        if (const std::optional<QString> r = ruangTerbuka.value())
            tandaiDibaca(*r);
}

bool ChatStore::jendelaAktif()
{
    return jendela;
}

// Returns a copy, so later changes to the store do not alter it; an unknown room gives an empty
// list.
QList<PesanChat> ChatStore::pesan(const QString &ruang)
{
    return k.pesan.value(ruang);
}

bool ChatStore::adaLagi(const QString &ruang)
{
    return k.lagi.value(ruang, false);
}

std::optional<PesanChat> ChatStore::terakhir(const QString &ruang)
{
    return k.terakhir.value(ruang);
}

int ChatStore::belum(const QString &ruang)
{
    return k.belum.value(ruang, 0);
}

int ChatStore::totalBelum()
{
    int n = 0;
    // Adds up group rooms and listed private rooms only, so 2 in "semua" and 3 in one private room
    // make 5.
    for (const QString &r : ruangGrup())
        n += k.belum.value(r, 0);
    for (const QString &r : std::as_const(k.pribadi))
        n += k.belum.value(r, 0);
    return n;
}

QStringList ChatStore::ruangPribadiSaya()
{
    return k.pribadi;
}

// Refers to the live state: the next summary or reset changes what the reference shows.
const QList<PenggunaChat> &ChatStore::pengguna()
{
    return k.pengguna;
}

const QSet<QString> &ChatStore::online()
{
    return k.online;
}

std::optional<PenggunaChat> ChatStore::orang(const QString &id)
{
    const auto it = k.penggunaDenganId.constFind(id);
    if (it == k.penggunaDenganId.constEnd())
        return std::nullopt;
    // The position is valid because terapkan rebuilds the index whenever it replaces the user
    // list.
    return k.pengguna[*it];
}

std::optional<QString> ChatStore::lawan(const QString &ruang)
{
    const std::optional<std::pair<QString, QString>> id = duaId(ruang);
    if (!id)
        return std::nullopt;
    // For user 7, "dm-12--7" gives 12. Ownership is not tested here: in a pair without one's own
    // id, the first id is returned.
    return id->first == k.saya ? id->second : id->first;
}

QString ChatStore::judul(const QString &ruang)
{
    if (ruang == u"semua")
        return QStringLiteral("Semua");
    if (ruang.startsWith(QLatin1String("bagian-"))) {
        // 7 is the length of "bagian-". A department without a title is shown by its bare key.
        const QString kunci = ruang.mid(7);
        for (const auto &[k2, j] : judulBagian())
            if (k2 == kunci)
                return j;
        return kunci;
    }
    if (const std::optional<QString> l = lawan(ruang)) {
        // Falls back from the name to the id, both for a user without a name and for one the
        // summary did not list.
        if (const std::optional<PenggunaChat> p = orang(*l))
            return p->nama.isEmpty() ? p->id : p->nama;
        return *l;
    }
    return ruang;
}

QString ChatStore::saya()
{
    return k.saya;
}

bool ChatStore::siap()
{
    return k.siap;
}

} // namespace lotwise
