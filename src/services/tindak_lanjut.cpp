#include "services/tindak_lanjut.h"

#include <QHash>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <memory>
#include <vector>

#include "models/baris.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "services/pendamping.h"
#include "services/preferensi.h"
#include "utils/format.h"
#include "utils/hasil_bersama.h"
#include "utils/jam.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

constexpr int kBatasMs = 20'000;
constexpr int kHariMundur = 30;
// The most notes taken from one list (cache, queue or the server's answer); the rest is ignored.
constexpr std::size_t kBatasCatatan = 100'000;
// How far the server's time of a stored note may lie before the time the note was made here
// (the two clocks differ) for it to be taken as that note.
constexpr qint64 kSelisihJamMs = 10 * 60 * 1000;

using Catatan = std::shared_ptr<const CatatanTL>;

struct Keadaan {
    QList<Catatan> semua;           // sent and pending, in the order they were added
    QList<Catatan> kabarBaru;       // received or confirmed since the running refresh began its read
    std::optional<QString> pemilik; // "<company>|<user name>"
    QString company;
    QString user;
    quint64 angkatan = 0; // raised whenever the store is bound anew
    std::optional<HasilBersama<bool>> segarBerjalan;
    quint64 nomorSegar = 0;
    QSet<const CatatanTL *> dikirim; // notes whose send is in flight
    // Pending notes whose write was answered 200 without a readable body, or not answered at
    // all after it went out: the server may hold them. They are looked for among the server's notes before they are
    // sent again.
    QList<Catatan> takPasti;
    std::function<QDateTime()> jam = &jam::sekarang;
    int batasMs = kBatasMs;
};

Keadaan &st()
{
    static Keadaan k;
    return k;
}

QString kunciPemilik(const UserSession &s)
{
    return s.company + u'|' + s.username;
}

bool milik(const UserSession &s)
{
    return st().pemilik == kunciPemilik(s);
}

void naikkanRevisi()
{
    TindakLanjutStore::revisi = TindakLanjutStore::revisi.value() + 1;
}

// The queue's own mark of a note whose write went unanswered (see Keadaan::takPasti). It is
// kept with the queued note so that a restart looks the note up before sending it again.
constexpr std::string_view kTandaTakPasti = "takPasti";

// The notes of a JSON array; nothing when the text is not one. Queued notes carrying the
// unanswered-write mark are also listed in `takPasti` when it is given.
std::optional<QList<Catatan>> bacaDaftar(std::string_view teks, bool tertunda, QList<Catatan> *takPasti = nullptr)
{
    const std::optional<bj::value> v = json::urai(teks);
    if (!v || !v->is_array())
        return std::nullopt;
    QList<Catatan> hasil;
    const bj::array &a = v->get_array();
    for (std::size_t i = 0; i < a.size() && i < kBatasCatatan; ++i)
        if (std::optional<CatatanTL> c = CatatanTL::dariJson(a[i], tertunda)) {
            hasil.append(std::make_shared<const CatatanTL>(std::move(*c)));
            const bj::value *tanda = a[i].is_object() ? a[i].get_object().if_contains(kTandaTakPasti) : nullptr;
            if (takPasti && tertunda && tanda && tanda->is_bool() && tanda->get_bool())
                takPasti->append(hasil.back());
        }
    return hasil;
}

// A stored list (JSON text); an absent key reads as an empty list.
std::optional<QList<Catatan>> bacaTersimpan(const QSettings &pref, const QString &kunci, bool tertunda,
                                            QList<Catatan> *takPasti = nullptr)
{
    const QVariant v = pref.value(kunci);
    if (!v.isValid())
        return QList<Catatan>();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QByteArray teks = v.toString().toUtf8();
    return bacaDaftar(std::string_view(teks.constData(), std::size_t(teks.size())), tertunda, takPasti);
}

QString teksDaftar(const QList<Catatan> &daftar, bool tertunda, const QList<Catatan> &takPasti = {})
{
    bj::array a;
    for (const Catatan &c : daftar)
        if (c->tertunda == tertunda) {
            bj::object o = c->toJson();
            if (tertunda && takPasti.contains(c))
                o[kTandaTakPasti] = true;
            a.push_back(std::move(o));
        }
    return QString::fromStdString(json::tulis(a));
}

// Writes the sent notes of the company and the owner's queue. A changed queue goes to the disk
// at once: it holds the only copy of the ticks the server has not accepted.
void simpanLokal()
{
    Keadaan &k = st();
    if (!k.pemilik)
        return;
    QSettings &pref = preferensi();
    pref.setValue(TindakLanjutStore::_kunciTerkirim(k.company), teksDaftar(k.semua, false));
    const QString kunciAntre = TindakLanjutStore::_kunciAntre(k.company, k.user);
    const QString antre = teksDaftar(k.semua, true, k.takPasti);
    const bool berubah = pref.value(kunciAntre).toString() != antre;
    pref.setValue(kunciAntre, antre);
    if (berubah)
        pref.sync();
}

void simpanDanNaikkan()
{
    simpanLokal();
    naikkanRevisi();
}

std::optional<bj::object> objekJawaban(const JawabanHttp &j)
{
    const std::optional<QByteArray> teks = http::teksUtf8(j, http::TanpaCharset::utf8);
    if (!teks)
        return std::nullopt;
    const QByteArrayView rapi = http::rapikan(*teks);
    return json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

// The earlier per-user form: today's entries become pending notes; the key goes.
void pindahkanLama(const UserSession &session)
{
    QSettings &pref = preferensi();
    const QString kunci = TindakLanjutStore::_kunciLama(session.company, session.username);
    if (!pref.contains(kunci))
        return;
    const QVariant v = pref.value(kunci);
    const QDate hariIni = st().jam().date();
    const QByteArray teks = v.typeId() == QMetaType::QString ? v.toString().toUtf8() : QByteArray();
    if (const std::optional<bj::object> o =
            json::uraiObjek(std::string_view(teks.constData(), std::size_t(teks.size())))) {
        std::size_t n = 0;
        for (const bj::key_value_pair &kv : *o) {
            if (!kv.value().is_array() || kv.key().empty())
                continue;
            for (const bj::value &e : kv.value().get_array()) {
                if (!e.is_object() || ++n > kBatasCatatan)
                    continue;
                const bj::object &entri = e.get_object();
                const std::optional<QDateTime> t = baca::tanggal(baca::sMentah(entri, "waktu"));
                if (!t || t->toLocalTime().date() != hariIni)
                    continue;
                CatatanTL c;
                c.kunci = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
                c.grup = baca::sMentah(entri, "grup");
                c.alasan = baca::sMentah(entri, "alasan");
                c.waktu = t->toLocalTime();
                c.oleh = session.displayName();
                c.user = session.username.toLower();
                c.tertunda = true;
                st().semua.append(std::make_shared<const CatatanTL>(std::move(c)));
            }
        }
    }
    pref.remove(kunci);
    simpanLokal();
}

bj::object bodyKirim(const CatatanTL &c)
{
    bj::object o;
    o["kunci"] = json::keString(c.kunci);
    o["grup"] = json::keString(c.grup);
    o["alasan"] = json::keString(c.alasan);
    o["proyek"] = json::keString(c.proyek);
    if (const std::optional<QString> p = idProyekTerakhir())
        o["proyek_log"] = json::keString(*p);
    else
        o["proyek_log"] = nullptr;
    o["batal"] = c.batal;
    if (c.isi)
        o["isi"] = true;
    return o;
}

// Sends one note. True when the server accepted it; the note then becomes the server's copy.
QCoro::Task<bool> kirim(UserSession session, Catatan c)
{
    Keadaan &k = st();
    const quint64 angkatan = k.angkatan;
    k.dikirim.insert(c.get());
    JawabanHttp j;
    bool sampai = true;
    // A post that went out but got no answer (time-out, dropped connection) may be stored by
    // the server all the same; only a connection that never opened surely left nothing there.
    bool mungkinTersimpan = false;
    try {
        QCoro::Task<JawabanHttp> t =
            http::kirim("POST", pendamping::url(QStringLiteral("api/tim"), session), pendamping::headers(session),
                        json::tulisBytes(bodyKirim(*c)), k.batasMs);
        j = co_await std::move(t);
    } catch (const GagalHttp &e) {
        sampai = false;
        mungkinTersimpan = e.jenis() != GagalHttp::Jenis::Koneksi;
    } catch (...) {
        sampai = false;
    }
    st().dikirim.remove(c.get());
    const auto tandaiTakPasti = [&] {
        if (st().angkatan == angkatan && !st().takPasti.contains(c)) {
            st().takPasti.append(c);
            simpanLokal();
        }
    };
    if (!sampai) {
        // Not sent again before the server's notes say whether it arrived.
        if (mungkinTersimpan)
            tandaiTakPasti();
        co_return false;
    }
    if (j.status != 200)
        co_return false;
    // Only a readable answer counts: a 200 from a proxy or a broken server is no confirmation,
    // yet the note may have been stored; it is not sent again before the server's notes say.
    const std::optional<bj::object> o = objekJawaban(j);
    if (!o) {
        tandaiTakPasti();
        co_return false;
    }
    st().takPasti.removeAll(c);
    if (const bj::value *s = o->if_contains("status"); s && s->is_bool() && !s->get_bool())
        co_return false;
    if (st().angkatan != angkatan)
        co_return true; // the store was bound anew meanwhile; that owner's notes stay as they are

    std::optional<CatatanTL> dariServer;
    if (const bj::value *v = o->if_contains("catatan"))
        dariServer = CatatanTL::dariJson(*v);
    const Catatan konfirmasi = std::make_shared<const CatatanTL>(dariServer ? *dariServer : c->terkirim());

    QList<Catatan> &semua = st().semua;
    const qsizetype i = semua.indexOf(c);
    if (i >= 0) {
        const bool sudahAda = std::any_of(semua.cbegin(), semua.cend(),
                                          [&](const Catatan &x) { return !x->tertunda && x->sama(*konfirmasi); });
        if (sudahAda) {
            semua.removeAt(i);
        } else {
            semua[i] = konfirmasi;
            // A refresh whose read is under way may answer without it; the merge keeps it.
            st().kabarBaru.append(konfirmasi);
        }
    }
    simpanDanNaikkan();
    co_return true;
}

// The server's note that is the pending note `c` whose write had no readable answer: same
// item, author, kind and reason, stored no earlier than the note was made (less the clock
// margin), and not taken for another note. One the store did not hold yet is preferred.
std::optional<qsizetype> cariDiServer(const CatatanTL &c, const QList<Catatan> &server, const QList<Catatan> &dikenal,
                                      const QSet<qsizetype> &terpakai)
{
    std::optional<qsizetype> dikenalSaja;
    for (qsizetype i = 0; i < server.size(); ++i) {
        const CatatanTL &x = *server.at(i);
        if (terpakai.contains(i) || x.kunci != c.kunci || x.grup != c.grup || x.user != c.user || x.batal != c.batal ||
            x.alasan != c.alasan || x.waktu.toMSecsSinceEpoch() < c.waktu.toMSecsSinceEpoch() - kSelisihJamMs)
            continue;
        if (std::none_of(dikenal.cbegin(), dikenal.cend(),
                         [&](const Catatan &d) { return !d->tertunda && d->sama(x); }))
            return i;
        if (!dikenalSaja)
            dikenalSaja = i;
    }
    return dikenalSaja;
}

QCoro::Task<bool> segarkanSekali(UserSession session)
{
    const quint64 angkatan = st().angkatan;
    const QList<Catatan> antre = [] {
        QList<Catatan> a;
        for (const Catatan &c : std::as_const(st().semua))
            if (c->tertunda)
                a.append(c);
        return a;
    }();
    for (const Catatan &c : antre) {
        if (st().angkatan != angkatan)
            co_return false;
        // A note whose own send is still in flight is not sent a second time; one the server
        // may already hold waits for the server's notes.
        if (st().dikirim.contains(c.get()) || !st().semua.contains(c) || st().takPasti.contains(c))
            continue;
        QCoro::Task<bool> t = kirim(session, c);
        co_await std::move(t);
    }
    if (st().angkatan != angkatan)
        co_return false;

    st().kabarBaru.clear();
    const QDate hariIni = st().jam().date();
    const QString query =
        QStringLiteral("dari=%1&sampai=%2").arg(ymd(st().jam().addDays(-kHariMundur).date()), ymd(hariIni));
    JawabanHttp j;
    try {
        QCoro::Task<JawabanHttp> t = http::kirim("GET", pendamping::url(QStringLiteral("api/tim"), session, query),
                                                 pendamping::headers(session), {}, st().batasMs);
        j = co_await std::move(t);
    } catch (...) {
        co_return false;
    }
    Keadaan &k = st();
    if (k.angkatan != angkatan || j.status != 200)
        co_return false;
    const std::optional<bj::object> o = objekJawaban(j);
    const bj::value *daftar = o ? o->if_contains("catatan") : nullptr;
    if (!daftar || !daftar->is_array())
        co_return false;

    QList<Catatan> baru;
    const bj::array &a = daftar->get_array();
    for (std::size_t i = 0; i < a.size() && i < kBatasCatatan; ++i)
        if (std::optional<CatatanTL> c = CatatanTL::dariJson(a[i]))
            baru.append(std::make_shared<const CatatanTL>(std::move(*c)));
    // What came by event or was confirmed while the read was under way stays, unless the
    // server's list already holds it.
    const qsizetype jumlahServer = baru.size();
    for (const Catatan &c : std::as_const(k.kabarBaru))
        if (std::none_of(baru.cbegin(), baru.cend(), [&](const Catatan &x) { return x->sama(*c); }))
            baru.append(c);
    // A note whose write went unanswered is either among the server's notes (then it is the
    // server's copy now) or not stored at all (then it is sent again below).
    QSet<qsizetype> terpakai;
    QList<Catatan> kirimLagi;
    const QList<Catatan> serverSaja = baru.mid(0, jumlahServer);
    for (const Catatan &c : std::as_const(k.semua)) {
        if (!c->tertunda)
            continue;
        if (k.takPasti.contains(c) && !k.dikirim.contains(c.get())) {
            k.takPasti.removeAll(c);
            if (const std::optional<qsizetype> i = cariDiServer(*c, serverSaja, k.semua, terpakai)) {
                terpakai.insert(*i);
                continue;
            }
            kirimLagi.append(c);
        }
        baru.append(c);
    }
    k.semua = std::move(baru);
    k.kabarBaru.clear();
    simpanDanNaikkan();
    for (const Catatan &c : std::as_const(kirimLagi)) {
        if (st().angkatan != angkatan)
            break;
        if (st().dikirim.contains(c.get()) || !st().semua.contains(c))
            continue;
        QCoro::Task<bool> t = kirim(session, c);
        co_await std::move(t);
    }
    co_return true;
}

// The notes of one item, oldest first.
QList<Catatan> untuk(const QString &kunci, const QString &grup)
{
    QList<Catatan> hasil;
    for (const Catatan &c : std::as_const(st().semua))
        if (c->kunci == kunci && c->grup == grup)
            hasil.append(c);
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const Catatan &a, const Catatan &b) { return a->waktu < b->waktu; });
    return hasil;
}

QCoro::Task<void> tambah(UserSession session, CatatanTL c)
{
    if (!milik(session)) {
        QCoro::Task<void> t = TindakLanjutStore::muat(session);
        co_await std::move(t);
    }
    c.oleh = session.displayName();
    c.user = session.username.toLower();
    c.tertunda = true;
    const Catatan catatan = std::make_shared<const CatatanTL>(std::move(c));
    st().semua.append(catatan);
    simpanDanNaikkan();
    QCoro::Task<bool> t = kirim(std::move(session), catatan);
    co_await std::move(t);
}

} // namespace

// ---- CatatanTL ----

bj::object CatatanTL::toJson() const
{
    bj::object o;
    o["kunci"] = json::keString(kunci);
    o["grup"] = json::keString(grup);
    o["alasan"] = json::keString(alasan);
    o["waktu"] = json::keString(waktu.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    o["oleh"] = json::keString(oleh);
    o["user"] = json::keString(user);
    o["batal"] = batal;
    o["proyek"] = json::keString(proyek);
    if (isi)
        o["isi"] = true;
    return o;
}

std::optional<CatatanTL> CatatanTL::dariJson(const bj::value &v, bool tertunda)
{
    if (!v.is_object())
        return std::nullopt;
    const bj::object &o = v.get_object();
    const std::optional<QDateTime> t = baca::tanggal(baca::sMentah(o, "waktu"));
    if (!t || !t->isValid())
        return std::nullopt;
    CatatanTL c;
    c.kunci = baca::sMentah(o, "kunci");
    if (c.kunci.isEmpty())
        return std::nullopt;
    c.grup = baca::sMentah(o, "grup");
    c.alasan = baca::sMentah(o, "alasan");
    c.waktu = t->toLocalTime();
    c.oleh = baca::sMentah(o, "oleh");
    c.user = baca::sMentah(o, "user").toLower();
    const auto benar = [&](std::string_view k) {
        const bj::value *x = o.if_contains(k);
        return x && x->is_bool() && x->get_bool();
    };
    c.batal = benar("batal");
    c.proyek = baca::sMentah(o, "proyek");
    c.isi = benar("isi");
    c.tertunda = tertunda;
    return c;
}

CatatanTL CatatanTL::terkirim() const
{
    CatatanTL c = *this;
    c.tertunda = false;
    return c;
}

bool CatatanTL::sama(const CatatanTL &lain) const
{
    return kunci == lain.kunci && grup == lain.grup && user == lain.user && batal == lain.batal &&
           waktu.toMSecsSinceEpoch() == lain.waktu.toMSecsSinceEpoch();
}

bool CatatanTL::bukanMilik(const UserSession &session) const
{
    return !user.isEmpty() && user != session.username.toLower();
}

QString kunciPenjualan(const QString &idProyek)
{
    return QStringLiteral("penjualan-") + idProyek;
}

QString judulNama(const QString &nama)
{
    QStringList potongan = nama.toLower().split(u' ');
    for (QString &p : potongan) {
        if (p.isEmpty())
            continue;
        // The first character alone, as one code point: "ß" stays one letter.
        if (p.size() > 1 && p.at(0).isHighSurrogate() && p.at(1).isLowSurrogate()) {
            const char32_t besar = QChar::toUpper(QChar::surrogateToUcs4(p.at(0), p.at(1)));
            if (QChar::requiresSurrogates(besar)) {
                p[0] = QChar(QChar::highSurrogate(besar));
                p[1] = QChar(QChar::lowSurrogate(besar));
            }
        } else {
            p[0] = p.at(0).toUpper();
        }
    }
    return potongan.join(u' ');
}

QString daftarOleh(const HitungOleh &hitung)
{
    QStringList baris;
    baris.reserve(hitung.size());
    for (const auto &[nama, n] : hitung)
        baris.append(n > 1 ? judulNama(nama) + QStringLiteral(" (%1)").arg(n) : judulNama(nama));
    return baris.join(QStringLiteral(", "));
}

// ---- TindakLanjutStore ----

QProperty<int> TindakLanjutStore::revisi{0};

QString TindakLanjutStore::_kunciTerkirim(const QString &company)
{
    return QStringLiteral("tindak_lanjut2.") + company;
}

QString TindakLanjutStore::_kunciAntre(const QString &company, const QString &user)
{
    return QStringLiteral("tindak_lanjut2.antre.") + company + u'.' + user;
}

QString TindakLanjutStore::_kunciLama(const QString &company, const QString &user)
{
    return QStringLiteral("tindak_lanjut.") + company + u'.' + user;
}

QCoro::Task<void> TindakLanjutStore::muat(UserSession session)
{
    Keadaan &k = st();
    const QString pemilik = kunciPemilik(session);
    if (k.pemilik == pemilik)
        co_return;
    k.pemilik = pemilik;
    k.company = session.company;
    k.user = session.username;
    ++k.angkatan;
    k.semua.clear();
    k.kabarBaru.clear();
    k.segarBerjalan.reset();
    ++k.nomorSegar;
    k.takPasti.clear();

    // Each list on its own: a cache that does not read must not cost the queue, which the next
    // save would otherwise write back empty.
    const QSettings &pref = preferensi();
    const std::optional<QList<Catatan>> terkirim = bacaTersimpan(pref, _kunciTerkirim(k.company), false);
    const std::optional<QList<Catatan>> antre = bacaTersimpan(pref, _kunciAntre(k.company, k.user), true, &k.takPasti);
    if (terkirim)
        k.semua = *terkirim;
    if (antre)
        k.semua += *antre;
    pindahkanLama(session);
    naikkanRevisi();
    segarkan(std::move(session));
}

QCoro::Task<void> TindakLanjutStore::segarkan(UserSession session)
{
    Keadaan &k = st();
    if (!milik(session))
        co_return;
    if (!k.segarBerjalan) {
        const quint64 nomor = ++k.nomorSegar;
        const HasilBersama<bool> h(segarkanSekali(std::move(session)));
        k.segarBerjalan = h;
        std::function<void(bool)> lupakan = [nomor](bool) {
            if (st().nomorSegar == nomor)
                st().segarBerjalan.reset();
        };
        h.saatSelesai(std::move(lupakan));
    }
    if (!k.segarBerjalan)
        co_return; // it has already ended
    const HasilBersama<bool> h = *k.segarBerjalan;
    try {
        co_await h;
    } catch (...) {
    }
}

QCoro::Task<void> TindakLanjutStore::catat(UserSession session, QString kunci, QString grup, QString alasan, bool isi)
{
    CatatanTL c;
    c.kunci = std::move(kunci);
    c.grup = std::move(grup);
    c.alasan = alasan.trimmed();
    c.waktu = st().jam();
    c.isi = isi;
    QCoro::Task<void> t = tambah(std::move(session), std::move(c));
    co_await std::move(t);
}

QCoro::Task<void> TindakLanjutStore::batal(UserSession session, QString kunci, QString grup)
{
    CatatanTL c;
    c.kunci = std::move(kunci);
    c.grup = std::move(grup);
    c.waktu = st().jam();
    c.batal = true;
    QCoro::Task<void> t = tambah(std::move(session), std::move(c));
    co_await std::move(t);
}

QCoro::Task<void> TindakLanjutStore::terima(UserSession session, bj::object data)
{
    // Only the signed-in owner's store takes a push: a note of another company or for another
    // user's store never reaches what this machine shows.
    if (!milik(session))
        co_return;
    const std::optional<CatatanTL> c = CatatanTL::dariJson(bj::value(std::move(data)));
    if (!c)
        co_return;
    Keadaan &k = st();
    if (std::any_of(k.semua.cbegin(), k.semua.cend(), [&](const Catatan &x) { return !x->tertunda && x->sama(*c); }))
        co_return;
    const Catatan baru = std::make_shared<const CatatanTL>(*c);
    k.semua.append(baru);
    k.kabarBaru.append(baru);
    simpanDanNaikkan();
}

std::optional<CatatanTL> TindakLanjutStore::hariIni(const QString &kunci, const QString &grup)
{
    const QDate hari = st().jam().date();
    const QList<Catatan> daftar = untuk(kunci, grup);
    for (auto it = daftar.crbegin(); it != daftar.crend(); ++it) {
        if ((*it)->waktu.toLocalTime().date() != hari)
            continue;
        if ((*it)->batal)
            return std::nullopt;
        return **it;
    }
    return std::nullopt;
}

QList<std::optional<CatatanTL>> TindakLanjutStore::hariIniBanyak(const QList<std::pair<QString, QString>> &item)
{
    const QDate hari = st().jam().date();
    // Each asked item's latest note of today: the latest time wins, and of equal times the one
    // added last (as hariIni reads the stably sorted notes from their end).
    QHash<std::pair<QString, QString>, Catatan> terbaru;
    terbaru.reserve(item.size());
    for (const auto &i : item)
        terbaru.insert(i, nullptr);
    for (const Catatan &c : std::as_const(st().semua)) {
        const auto it = terbaru.find(std::pair{c->kunci, c->grup});
        if (it == terbaru.end() || (*it && c->waktu < (*it)->waktu))
            continue;
        if (c->waktu.toLocalTime().date() != hari)
            continue;
        *it = c;
    }
    QList<std::optional<CatatanTL>> hasil;
    hasil.reserve(item.size());
    for (const auto &i : item) {
        const Catatan c = terbaru.value(i);
        hasil.append(c && !c->batal ? std::optional<CatatanTL>(*c) : std::nullopt);
    }
    return hasil;
}

std::optional<CatatanTL> TindakLanjutStore::terakhir(const QString &kunci, const QString &grup)
{
    const QList<Catatan> daftar = untuk(kunci, grup);
    for (auto it = daftar.crbegin(); it != daftar.crend(); ++it)
        if (!(*it)->batal)
            return **it;
    return std::nullopt;
}

HitungOleh TindakLanjutStore::olehTim(const UserSession &session, const QList<std::pair<QString, QString>> &item)
{
    HitungOleh hasil;
    const QString saya = session.username.toLower();
    for (const auto &[kunci, grup] : item) {
        const std::optional<CatatanTL> c = hariIni(kunci, grup);
        if (!c || c->user.isEmpty() || c->user == saya)
            continue;
        const QString nama = c->oleh.isEmpty() ? c->user : c->oleh;
        const auto it =
            std::find_if(hasil.begin(), hasil.end(), [&](const std::pair<QString, int> &p) { return p.first == nama; });
        if (it != hasil.end())
            ++it->second;
        else
            hasil.append({nama, 1});
    }
    return hasil;
}

QList<CatatanTL> TindakLanjutStore::semua()
{
    QList<CatatanTL> hasil;
    hasil.reserve(st().semua.size());
    for (const Catatan &c : std::as_const(st().semua))
        hasil.append(*c);
    return hasil;
}

void TindakLanjutStore::aturJamUji(std::function<QDateTime()> jam)
{
    st().jam = jam ? std::move(jam) : std::function<QDateTime()>(&jam::sekarang);
}

void TindakLanjutStore::aturBatasUji(int ms)
{
    st().batasMs = ms > 0 ? ms : kBatasMs;
}

void TindakLanjutStore::pulihkanUntukUji()
{
    Keadaan &k = st();
    k.semua.clear();
    k.kabarBaru.clear();
    k.pemilik.reset();
    k.company.clear();
    k.user.clear();
    ++k.angkatan;
    k.segarBerjalan.reset();
    ++k.nomorSegar;
    k.dikirim.clear();
    k.takPasti.clear();
}

} // namespace lotwise
