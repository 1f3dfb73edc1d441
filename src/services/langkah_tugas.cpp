/*
 * Builds the question sessions that precede the day's work: sesiKasir for sales, contracts,
 * booking fees and down payments, sesiKpr for KPR files by follow-up group. Each item carries a
 * question, ready-made reasons and, if a matching action was registered through aturAksiIsi before
 * the session was built, a callback or panel for doing the work at once. Items with a note for
 * today are left out unless `semua` is set. Contract and down-payment items of one cashier session
 * share a KontrakSesi, so the contract list is not fetched per item. The callbacks keep their own
 * copies or shared pointers, because they run after the builder has returned.
 */
#include "services/langkah_tugas.h"

#include <algorithm>

#include "models/grup_tl.h"
#include "models/tahap_kpr.h"
#include "services/beranda_data.h"
#include "services/kartu_tugas.h"
#include "services/kavera_api.h"
#include "services/tindak_lanjut.h"
#include "services/tindak_lanjut_kpr.h"
#include "utils/format.h"
#include "utils/hasil_bersama.h"
#include "utils/jam.h"

namespace lotwise {

// Matches the section name exactly and takes the first hit; a section without a question gives
// nullopt.
std::optional<QString> SesiOnboarding::tanya(const QString &bagian) const
{
    for (const std::pair<QString, QString> &t : tanyaBagian)
        if (t.first == bagian)
            return t.second;
    return std::nullopt;
}

namespace {

// The single registered set of actions, created on first use, so it does not depend on the
// initialisation order of other static objects.
AksiIsiTugas &aksiTersimpan()
{
    static AksiIsiTugas aksi;
    return aksi;
}

const QString kIkonRumah = QStringLiteral("home_outlined");
const QString kIkonOrang = QStringLiteral("person_outline");
const QString kIkonTelepon = QStringLiteral("phone_outlined");
const QString kIkonDokumen = QStringLiteral("description_outlined");
const QString kIkonBank = QStringLiteral("account_balance");

// Serves both as an offered reason and as the text that saatDijawab compares the answer with, so
// the two must stay the same string.
const QString kTidakAdaPenjualan = QStringLiteral("Tidak ada penjualan hari ini");

using Pasangan = std::pair<QString, QString>;

// A name as the items show it.
QString _nama(const QString &nama)
{
    return judulKapital(nama.trimmed());
}

// Whether anybody left a note today on (kunci, grup) that is not cancelled.
bool _adaCatatan(const QString &kunci, const QString &grup)
{
    return TindakLanjutStore::hariIni(kunci, grup).has_value();
}

// An empty tally becomes nullopt, so the session can tell "nobody yet" from a list of names.
std::optional<QString> _sudahOleh(const UserSession &session, const QList<Pasangan> &pasangan)
{
    const HitungOleh hitung = TindakLanjutStore::olehTim(session, pasangan);
    if (hitung.isEmpty())
        return std::nullopt;
    return daftarOleh(hitung);
}

// The contract list of a cashier session's down-payment items: fetched once and shared while
// pending; a failed fetch is forgotten, and a contract made from the session marks the list
// stale so that the next look-up fetches it again.
struct KontrakSesi {
    std::shared_ptr<KaveraApi> api;
    QString proyekId;
    HasilBersama<QList<KontrakBayar>> daftar;
    // Set when the contract form has closed or a look-up has missed, cleared when a fetch starts.
    // A mark set while that fetch is still pending therefore survives it and forces another one at
    // the next look-up.
    bool basi = false;
};

QCoro::Task<std::optional<KontrakBayar>> _kontrakUntuk(std::shared_ptr<KontrakSesi> k, QString bookId)
{
    // At most two rounds: a miss on a list fetched earlier asks the server once more, since the
    // contract may have been made since (here or by a colleague).
    for (int putaran = 0; putaran < 2; ++putaran) {
        // Tells whether this round started the fetch itself. A miss on such a list is final; a
        // miss on an older list marks it stale, and the second round fetches again.
        bool baru = false;
        if (!k->daftar.sah() || k->basi) {
            k->daftar = HasilBersama<QList<KontrakBayar>>(k->api->fetchKontrakBayar(k->proyekId));
            k->basi = false;
            baru = true;
        }
        // The await works on a local handle, because another item may replace k->daftar while this
        // one is suspended. The comparisons with h below then show whether the shared list is
        // still the one that was awaited.
        const HasilBersama<QList<KontrakBayar>> h = k->daftar;
        QList<KontrakBayar> daftar;
        try {
            daftar = co_await h;
        } catch (...) {
            // Forgotten, so that the next attempt fetches again; counts as no contract.
            if (k->daftar == h)
                k->daftar = {};
            co_return std::nullopt;
        }
        // An inactive contract of the same booking is passed over, and the search goes on.
        for (const KontrakBayar &c : daftar)
            if (c.bookId() == bookId && c.aktif())
                co_return c;
        if (baru)
            co_return std::nullopt;
        // Only the list that was searched is marked stale. If another item has put a newer one in
        // its place meanwhile, the next round searches that one instead of fetching again.
        if (k->daftar == h)
            k->basi = true;
    }
    // Reached when the second round searched a list that another item had fetched and missed there
    // too.
    co_return std::nullopt;
}

// ---- the builders ----------------------------------------------------------------------------

QCoro::Task<bool> _perluTanyaPenjualan(UserSession session, Proyek proyek, RingkasanBeranda ringkasan, bool semua,
                                       QDate hari)
{
    // A sale recorded today settles the question even when `semua` is set. `semua` in turn skips
    // the tick and the note, either of which would otherwise silence the question for the day.
    if (!ringkasan.hariIni.isEmpty())
        co_return false;
    if (semua)
        co_return true;
    QCoro::Task<bool> t = KartuTugas::sudahDicentang(session, hari);
    const bool dicentang = co_await std::move(t);
    if (dicentang)
        co_return false;
    co_return !_adaCatatan(kunciPenjualan(proyek.id), QStringLiteral("penjualan"));
}

LangkahTugas _langkahPenjualan(const UserSession &session, const Proyek &proyek, std::shared_ptr<KaveraApi> api,
                               const QDate &hari)
{
    const QString namaProyek = _nama(proyek.nama);
    LangkahTugas l;
    l.bagian = QStringLiteral("Penjualan");
    // kunci and grup together are the pair under which today's note is looked up. They must equal
    // the pair that _perluTanyaPenjualan checks and the one sesiKasir collects for this item.
    l.kunci = kunciPenjualan(proyek.id);
    l.grup = QStringLiteral("penjualan");
    l.judul = QStringLiteral("Penjualan hari ini · ") + namaProyek;
    l.pertanyaan = QStringLiteral("Ada penjualan baru hari ini?");
    l.keterangan = QStringLiteral("Belum ada penjualan tercatat hari ini di ") + namaProyek + QStringLiteral(".");
    l.pilihanAlasan = {kTidakAdaPenjualan, QStringLiteral("Sudah diinput oleh admin lain")};
    l.petunjukIsi = QStringLiteral("Input penjualannya sekarang.");
    // Only the answer "no sales today" ticks the sales card; any other reason leaves it as it is.
    // The tick goes to the day the session was built for, even if the answer comes after midnight.
    l.saatDijawab = [session, hari](QString jawaban) -> QCoro::Task<void> {
        if (jawaban != kTidakAdaPenjualan)
            co_return;
        QCoro::Task<void> t = KartuTugas::centang(session, QStringLiteral("penjualan"), hari);
        co_await std::move(t);
    };
    // Without a registered action isiSekarang stays unset, and the item can only be answered with
    // a reason.
    if (const auto &buka = langkah_tugas::aksiIsi().penjualan) {
        l.isiSekarang = [buka, session, proyekId = proyek.id,
                         api](QWidget *konteks) -> QCoro::Task<std::optional<QString>> {
            // Captures live in the lambda object and not in the coroutine frame, so what is needed
            // after a suspension is first copied into locals. The other callbacks here do the
            // same.
            const UserSession sesi = session;
            const QString id = proyekId;
            const std::shared_ptr<KaveraApi> klien = api;
            QCoro::Task<void> t = buka(konteks, sesi, id);
            co_await std::move(t);
            // The sales form returns no result, so success is read from the summary. The
            // remembered one must be forgotten after the form closes and before the new request,
            // or the count could predate the sale.
            BerandaData::lupakan(*klien, id);
            const HasilBersama<RingkasanBeranda> h = BerandaData::ringkasan(*klien, id);
            qsizetype k = 0;
            try {
                const RingkasanBeranda r = co_await h;
                // Counts all of today's sales, not just those entered through this form: with two
                // recorded the result reads "2 penjualan hari ini sudah diinput". Zero, like a
                // failed fetch, gives no result.
                k = r.hariIni.size();
            } catch (...) {
                co_return std::nullopt;
            }
            if (k <= 0)
                co_return std::nullopt;
            co_return QStringLiteral("%1 penjualan hari ini sudah diinput").arg(k);
        };
    }
    return l;
}

LangkahTugas _langkahKontrak(const BookingSiapKontrak &siap, std::shared_ptr<KaveraApi> api, const Proyek &proyek,
                             const QDate &hari, std::shared_ptr<KontrakSesi> kontrak)
{
    const QString nama = _nama(siap.s("cus_nm"));
    LangkahTugas l;
    l.bagian = QStringLiteral("Kontrak");
    l.kunci = siap.id();
    l.grup = QStringLiteral("kontrak");
    l.judul = nama;
    l.pertanyaan = QStringLiteral("Kenapa booking ") + nama + QStringLiteral(" belum dibuatkan kontrak?");
    QStringList ket;
    // A missing date or one before 1990 is treated as unknown and the age is left out. A booking
    // of 1 March seen on 5 March reads "4 hari sejak booking".
    if (const std::optional<QDateTime> tgl = siap.tanggal(); tgl && tgl->date().year() >= 1990)
        ket << QStringLiteral("%1 hari sejak booking").arg(tgl->date().daysTo(hari));
    ket << siap.s("cara_bayar");
    l.keterangan = gabungIsi(ket);
    l.rincian << InfoLangkah{kIkonRumah, langkah_tugas::barisUnit(siap.s("sprop_blok"), siap.cluster())};
    if (!siap.nomor().isEmpty())
        l.rincian << InfoLangkah{kIkonDokumen, siap.nomor()};
    l.pilihanAlasan = {QStringLiteral("Berkas konsumen belum lengkap"),
                       QStringLiteral("Menunggu tanda tangan konsumen"), QStringLiteral("Menunggu persetujuan atasan"),
                       QStringLiteral("Konsumen minta ditunda")};
    l.petunjukIsi = QStringLiteral("Buat kontrak (PPJB) langsung.");
    if (const auto &buka = langkah_tugas::aksiIsi().kontrak) {
        l.isiSekarang = [buka, siap, api, proyekId = proyek.id,
                         kontrak](QWidget *konteks) -> QCoro::Task<std::optional<QString>> {
            // Copied into the frame because the stale mark is set after the form has been awaited,
            // when the captures may be gone.
            const std::shared_ptr<KontrakSesi> k = kontrak;
            QCoro::Task<bool> t = buka(konteks, siap, api, proyekId);
            const bool dibuat = co_await std::move(t);
            // The contract may exist now (also when its answer was lost): the down payments
            // look the contracts up again.
            if (k)
                k->basi = true;
            if (!dibuat)
                co_return std::nullopt;
            co_return QStringLiteral("Kontrak dibuat");
        };
    }
    return l;
}

// Shared by the booking-fee and down-payment items. The unit row is always there; marketing, phone
// and booking number are added only when they are not blank.
QList<InfoLangkah> _infoBooking(const BookingRingkas &b)
{
    QList<InfoLangkah> info{{kIkonRumah, langkah_tugas::barisUnit(b.blok, b.cluster)}};
    if (!b.marketing.trimmed().isEmpty())
        info << InfoLangkah{kIkonOrang, QStringLiteral("Marketing ") + _nama(b.marketing)};
    if (!b.telepon.trimmed().isEmpty())
        info << InfoLangkah{kIkonTelepon, b.telepon.trimmed()};
    if (!b.nomor.trimmed().isEmpty())
        info << InfoLangkah{kIkonDokumen, b.nomor.trimmed()};
    return info;
}

LangkahTugas _langkahBf(const BookingRingkas &b, std::shared_ptr<KaveraApi> api)
{
    const QString nama = _nama(b.konsumen);
    LangkahTugas l;
    l.bagian = QStringLiteral("Booking fee");
    l.kunci = b.id;
    l.grup = QStringLiteral("bf");
    l.judul = nama;
    l.pertanyaan = QStringLiteral("Booking fee ") + nama + QStringLiteral(" sudah masuk?");
    QStringList ket;
    // The booking date is dropped when it is missing or tanggalKalender rejects it; the
    // outstanding fee is shown regardless.
    if (b.tanggal && tanggalKalender(b.tanggal->date()))
        ket << QStringLiteral("Booking ") + dmy(b.tanggal->date());
    ket << QStringLiteral("sisa booking fee ") + rupiah(b.sisaBookingFee);
    l.keterangan = ket.join(QStringLiteral(", "));
    l.rincian = _infoBooking(b);
    l.pilihanAlasan = {QStringLiteral("Konsumen belum transfer"), QStringLiteral("Sudah transfer, menunggu konfirmasi"),
                       QStringLiteral("Konsumen minta waktu"), QStringLiteral("Konsumen belum bisa dihubungi")};
    l.petunjukIsi = QStringLiteral("Catat penerimaan booking fee langsung di sini.");
    if (const auto &buka = langkah_tugas::aksiIsi().bookingFee) {
        l.isiSekarang = [buka, b, api](QWidget *konteks) -> QCoro::Task<std::optional<QString>> {
            QCoro::Task<bool> t = buka(konteks, b, api);
            const bool disimpan = co_await std::move(t);
            // A form closed without saving gives no result text, which tells the caller that the
            // item has not been dealt with.
            if (!disimpan)
                co_return std::nullopt;
            co_return QStringLiteral("Booking fee diterima");
        };
    }
    return l;
}

LangkahTugas _langkahUm(const JadwalUm &um, std::shared_ptr<KaveraApi> api, const Proyek &proyek, const QDate &hari,
                        std::shared_ptr<KontrakSesi> kontrak)
{
    const BookingRingkas &b = um.booking;
    const QString nama = _nama(b.konsumen);
    LangkahTugas l;
    l.bagian = QStringLiteral("Uang muka");
    // The instalment number is part of the key, so each instalment of a booking has its own note:
    // booking "B7", instalment 3, gives "B7-3". sesiKasir builds the same text in several places,
    // and a change here must be made there too, or notes will no longer be found.
    l.kunci = b.id + QStringLiteral("-") + QString::number(um.ke);
    l.grup = QStringLiteral("um");
    l.judul = nama;
    l.pertanyaan = QStringLiteral("Uang muka ") + nama + QStringLiteral(" sudah dibayar?");
    // The four values go through one arg call, which fills the markers in a single pass, so a "%"
    // sequence inside a value is not taken for a marker.
    l.keterangan = QStringLiteral("UM %1 sebesar %2 jatuh tempo %3 (%4).")
                       .arg(QString::number(um.ke), rupiah(um.nominal), dmy(um.jatuhTempo),
                            langkah_tugas::kapan(um.jatuhTempo, hari));
    l.rincian = _infoBooking(b);
    l.pilihanAlasan = {QStringLiteral("Belum bayar, sudah diingatkan"), QStringLiteral("Konsumen minta mundur jadwal"),
                       QStringLiteral("Sudah bayar, belum dicatat"), QStringLiteral("Konsumen belum bisa dihubungi")};
    l.petunjukIsi = QStringLiteral("Catat pembayarannya langsung di sini.");
    const AksiIsiTugas &aksi = langkah_tugas::aksiIsi();
    // Recording a payment needs the contract it belongs to, so the callback is offered only when
    // both the payment action and the shared contract list exist.
    if (aksi.bayar && kontrak) {
        l.isiSekarang = [bayar = aksi.bayar, beritahu = aksi.pemberitahuan, pantau = aksi.pantau, bookId = b.id,
                         blok = b.blok.trimmed(), ke = um.ke, api, proyek,
                         kontrak](QWidget *konteks) -> QCoro::Task<std::optional<QString>> {
            QWidget *const asal = konteks;
            // Must be set up before the first await, while the widget is still known to exist.
            // With a registered `pantau` the check follows the widget; without one it only
            // remembers whether a widget was given at all.
            const std::function<bool()> hidup =
                pantau ? pantau(konteks) : std::function<bool()>([ada = konteks != nullptr] { return ada; });
            const std::shared_ptr<KontrakSesi> k = kontrak;
            const auto fBayar = bayar;
            const auto fBeritahu = beritahu;
            const std::shared_ptr<KaveraApi> klien = api;
            const Proyek p = proyek;
            const QString teksBlok = blok;
            const int n = ke;
            QCoro::Task<std::optional<KontrakBayar>> tk = _kontrakUntuk(k, bookId);
            const std::optional<KontrakBayar> c = co_await std::move(tk);
            // The look-up can take a while, and the widget may be gone by now; no dialog is then
            // opened on it. An empty function from `pantau` counts as gone as well.
            if (!hidup || !hidup())
                co_return std::nullopt;
            // Without an active contract the payment form is not opened. The user is told so if a
            // notice action is registered, and the item stays open for a reason.
            if (!c) {
                if (fBeritahu) {
                    QCoro::Task<void> tb =
                        fBeritahu(asal, QStringLiteral("Kontrak belum ada"),
                                  QStringLiteral("Booking ") + teksBlok +
                                      QStringLiteral(" belum punya kontrak (PPJB), jadi pembayarannya belum bisa "
                                                     "dicatat. Pilih alasannya dulu."));
                    co_await std::move(tb);
                }
                co_return std::nullopt;
            }
            // c is a local of this coroutine, so the contract stays alive while the form is open,
            // even if the shared list is replaced meanwhile.
            QCoro::Task<bool> tb = fBayar(asal, *c, klien, p);
            const bool disimpan = co_await std::move(tb);
            if (!disimpan)
                co_return std::nullopt;
            co_return QStringLiteral("Pembayaran UM %1 dicatat").arg(n);
        };
    }
    return l;
}

LangkahTugas _langkahKpr(const UserSession &session, GrupTL grup, const ProsesKpr &proses,
                         std::shared_ptr<KaveraApi> api)
{
    const QString nama = _nama(proses.konsumen());
    // Either stage may be absent, so each text that uses one has a general wording to fall back
    // on.
    const std::optional<TahapKpr> berikut = proses.tahapBerikut();
    const std::optional<TahapKpr> terakhir = proses.tahapTerakhir();
    LangkahTugas l;
    l.kunci = proses.kunci();
    l.grup = idGrupTL(grup);
    l.judul = nama;
    // Each bagian set here must match a key of tanyaBagian in sesiKpr letter for letter, because
    // SesiOnboarding::tanya finds the section's question by that text.
    switch (grup) {
    case GrupTL::telat:
        l.bagian = QStringLiteral("Terlambat");
        l.pertanyaan = QStringLiteral("Kenapa ") + nama + QStringLiteral(" belum ter-update?");
        // With a next stage at 12 days and a target of 7, the line ends "sudah 12 hari, targetnya
        // 7 hari."
        l.keterangan = berikut ? QStringLiteral("Tahap %1 sudah %2 hari, targetnya %3 hari.")
                                     .arg(kpr::namaTahap(berikut->nama()), QString::number(berikut->selisihHari()),
                                          QString::number(berikut->targetHari()))
                               : QStringLiteral("Tahapnya sudah lewat target.");
        break;
    case GrupTL::belum: {
        l.bagian = QStringLiteral("Belum diproses");
        l.pertanyaan = QStringLiteral("Kenapa proses KPR ") + nama + QStringLiteral(" belum dimulai?");
        const std::optional<QDateTime> tgl = proses.tanggalBooking();
        // The explicit QString gives both branches of the conditional one type, also where +
        // yields a string-builder expression instead of a QString.
        l.keterangan = tgl && tanggalKalender(tgl->date()) ? QString(QStringLiteral("Booking ") + dmy(tgl->date()) +
                                                                     QStringLiteral(", belum ada tahap yang diproses."))
                                                           : QStringLiteral("Belum ada tahap yang diproses.");
        break;
    }
    case GrupTL::akad:
        l.bagian = QStringLiteral("Siap akad");
        l.pertanyaan = QStringLiteral("Bagaimana persiapan akad ") + nama + QStringLiteral("?");
        l.keterangan = QStringLiteral("Semua tahap sebelum akad sudah selesai.");
        break;
    case GrupTL::bank:
        l.bagian = QStringLiteral("Bank belum dipilih");
        l.pertanyaan = QStringLiteral("Bank KPR ") + nama + QStringLiteral(" belum dipilih");
        l.keterangan = terakhir ? QString(QStringLiteral("Sudah sampai ") + kpr::namaTahap(terakhir->nama()) +
                                          QStringLiteral(", tapi bank KPR di kontrak masih kosong."))
                                : QStringLiteral("Proses sudah berjalan, tapi bank KPR di kontrak masih kosong.");
        break;
    }
    l.rincian << InfoLangkah{kIkonRumah, langkah_tugas::barisUnit(proses.blok(), proses.cluster())};
    // The bank row is shown even when it is blank, with a text saying so, unlike the marketing and
    // PPJB rows below.
    l.rincian << InfoLangkah{kIkonBank, proses.bank().trimmed().isEmpty() ? QStringLiteral("Bank belum dipilih")
                                                                          : proses.bank().trimmed()};
    if (!proses.marketing().trimmed().isEmpty())
        l.rincian << InfoLangkah{kIkonOrang, QStringLiteral("Marketing ") + _nama(proses.marketing())};
    if (!proses.ppjb().trimmed().isEmpty())
        l.rincian << InfoLangkah{kIkonDokumen, proses.ppjb().trimmed()};
    l.pilihanAlasan = alasanGrupTL(grup);
    const AksiIsiTugas &aksi = langkah_tugas::aksiIsi();
    // The missing bank is filled in through a form that reports whether it saved, as in the
    // cashier items. The other groups get an embedded panel instead, which is handed the `jawab`
    // callback to report its answer.
    if (grup == GrupTL::bank) {
        l.petunjukIsi = QStringLiteral("Pilih bank KPR-nya langsung di sini.");
        if (aksi.bank)
            l.isiSekarang = [buka = aksi.bank, proses, api](QWidget *konteks) -> QCoro::Task<std::optional<QString>> {
                QCoro::Task<bool> t = buka(konteks, proses, api);
                const bool disimpan = co_await std::move(t);
                if (!disimpan)
                    co_return std::nullopt;
                co_return QStringLiteral("Bank KPR diisi");
            };
    } else {
        l.petunjukIsi = berikut ? QString(QStringLiteral("Update tahap ") + kpr::namaTahap(berikut->nama()) +
                                          QStringLiteral(" langsung di sini."))
                                : QStringLiteral("Update tahapnya langsung di sini.");
        if (aksi.rincianKpr)
            l.panelIsi = [bangun = aksi.rincianKpr, session,
                          proses](std::function<void(const QString &)> jawab) -> QWidget * {
                return bangun(session, proses, std::move(jawab));
            };
    }
    return l;
}

} // namespace

namespace langkah_tugas {

// Replaces the whole set, so an action left empty is switched off. Sessions already built keep the
// functions they copied.
void aturAksiIsi(AksiIsiTugas aksi)
{
    aksiTersimpan() = std::move(aksi);
}

// The reference stays valid for the life of the program, but what it refers to changes with the
// next aturAksiIsi; callbacks therefore copy the function they need.
const AksiIsiTugas &aksiIsi()
{
    return aksiTersimpan();
}

QString barisUnit(const QString &blok, const QString &cluster)
{
    return gabungIsi({blok.trimmed(), judulKapital(cluster.trimmed())});
}

// Expects a due date that is not after hariIni, which the filter in sesiKasir ensures; a later one
// would give a negative count. Due on 10 March and seen on 13 March reads "3 hari lalu".
QString kapan(const QDate &jatuhTempo, const QDate &hariIni)
{
    const qint64 k = jatuhTempo.daysTo(hariIni);
    if (k == 0)
        return QStringLiteral("hari ini");
    return QStringLiteral("%1 hari lalu").arg(k);
}

QCoro::Task<SesiOnboarding> sesiKasir(QList<JadwalUm> jadwalUm, Peran peran, Proyek proyek, RingkasanBeranda ringkasan,
                                      UserSession session, QList<BookingSiapKontrak> siapKontrak, bool semua)
{
    // One client and one day for the whole session.
    const auto api = std::make_shared<KaveraApi>(session);
    const QDate hari = jam::hariIni();
    // One holder for all contract and down-payment items: the first down-payment look-up fetches
    // the list, later ones reuse it, and a closed contract form marks it stale for them.
    auto kontrak = std::make_shared<KontrakSesi>();
    kontrak->api = api;
    kontrak->proyekId = proyek.id;

    // The one wait of this builder. Everything after it runs without suspending, so the candidate
    // lists and the notes are read in one go.
    QCoro::Task<bool> tp = _perluTanyaPenjualan(session, proyek, ringkasan, semua, hari);
    const bool tanyaPenjualan = co_await std::move(tp);

    // Contracts: oldest booking first; no readable date (or before 1990) counts as the earliest.
    QList<BookingSiapKontrak> calonKontrak = siapKontrak;
    // Uses the same 1990 limit as _langkahKontrak, so a booking whose age is not shown is also
    // sorted as undated.
    const auto tanggalUrut = [](const BookingSiapKontrak &b) -> QDate {
        const std::optional<QDateTime> t = b.tanggal();
        if (!t || t->date().year() < 1990)
            return {};
        return t->date();
    };
    // Two undated bookings compare as equal and an undated one comes before any dated one, which
    // keeps the ordering consistent as std::stable_sort requires. Equal dates stay in the order
    // they were given.
    std::stable_sort(calonKontrak.begin(), calonKontrak.end(),
                     [&](const BookingSiapKontrak &a, const BookingSiapKontrak &b) {
                         const QDate da = tanggalUrut(a);
                         const QDate db = tanggalUrut(b);
                         if (!da.isValid() || !db.isValid())
                             return !da.isValid() && db.isValid();
                         return da < db;
                     });
    // The pairs are collected before noted items are removed, so sudahOleh can also name
    // colleagues whose items are no longer asked about. The sales pair is included even when its
    // question is not asked.
    QList<Pasangan> pasangan{{kunciPenjualan(proyek.id), QStringLiteral("penjualan")}};
    for (const BookingSiapKontrak &b : calonKontrak)
        pasangan.append({b.id(), QStringLiteral("kontrak")});
    for (const BookingRingkas &b : ringkasan.sisaBf)
        pasangan.append({b.id, QStringLiteral("bf")});
    QList<JadwalUm> calonUm;
    // Only instalments due today or earlier are asked about. The validity test is needed because
    // an invalid QDate compares as earlier than a real one and would pass as overdue.
    for (const JadwalUm &u : jadwalUm)
        if (u.jatuhTempo.isValid() && u.jatuhTempo <= hari) {
            calonUm.append(u);
            pasangan.append({u.booking.id + QStringLiteral("-") + QString::number(u.ke), QStringLiteral("um")});
        }

    // Items with a note for today drop out only now, after their pairs were recorded above. With
    // `semua` set they all stay.
    if (!semua) {
        calonKontrak.removeIf(
            [](const BookingSiapKontrak &b) { return _adaCatatan(b.id(), QStringLiteral("kontrak")); });
        calonUm.removeIf([](const JadwalUm &u) {
            return _adaCatatan(u.booking.id + QStringLiteral("-") + QString::number(u.ke), QStringLiteral("um"));
        });
    }
    // Filtered in a copy, like the other kinds, with the same key and group that _langkahBf gives
    // its item.
    QList<BookingRingkas> calonBf = ringkasan.sisaBf;
    if (!semua)
        calonBf.removeIf([](const BookingRingkas &b) { return _adaCatatan(b.id, QStringLiteral("bf")); });

    SesiOnboarding sesi;
    sesi.hari = hari;
    // The items are asked in this order: sales, contracts, booking fees, then down payments.
    if (tanyaPenjualan)
        sesi.langkah.append(_langkahPenjualan(session, proyek, api, hari));
    for (const BookingSiapKontrak &b : calonKontrak)
        sesi.langkah.append(_langkahKontrak(b, api, proyek, hari, kontrak));
    for (const BookingRingkas &b : calonBf)
        sesi.langkah.append(_langkahBf(b, api));
    for (const JadwalUm &u : calonUm)
        sesi.langkah.append(_langkahUm(u, api, proyek, hari, kontrak));

    sesi.judul = QStringLiteral("Tugas Kasir");
    sesi.ikon = peran::ikon(peran);
    sesi.warna = peran::warna(peran);
    // Takes the number of items, so it has to come after all of them have been appended.
    sesi.pembuka = QStringLiteral("Sebelum mulai kerja, cek dulu %1 tugas kasir hari ini. Isi langsung, atau pilih "
                                  "alasannya — bisa sekaligus untuk beberapa item.")
                       .arg(sesi.langkah.size());
    // The keys repeat the bagian texts of the four cashier builders and must be changed together
    // with them.
    sesi.tanyaBagian = {{QStringLiteral("Penjualan"), QStringLiteral("Ada penjualan baru hari ini?")},
                        {QStringLiteral("Kontrak"), QStringLiteral("Kenapa booking ini belum dibuatkan kontrak?")},
                        {QStringLiteral("Booking fee"), QStringLiteral("Booking fee ini sudah masuk?")},
                        {QStringLiteral("Uang muka"), QStringLiteral("Uang muka ini sudah dibayar?")}};
    sesi.sudahOleh = _sudahOleh(session, pasangan);

    // After the dialog: a kind whose every candidate now has a note today is ticked, for the
    // session's day only.
    QList<QList<Pasangan>> perJenis(3);
    // Built from the filtered lists, so a kind with nothing left to ask is empty here and is not
    // ticked afterwards. Sales are not included, since the answer to that item does its own
    // ticking.
    for (const BookingSiapKontrak &b : calonKontrak)
        perJenis[0].append({b.id(), QStringLiteral("kontrak")});
    for (const BookingRingkas &b : calonBf)
        perJenis[1].append({b.id, QStringLiteral("bf")});
    for (const JadwalUm &u : calonUm)
        perJenis[2].append({u.booking.id + QStringLiteral("-") + QString::number(u.ke), QStringLiteral("um")});
    // Runs after this function has returned, so session, day and pairs are captured by value, then
    // copied into locals that survive the awaits below.
    sesi.saatSelesai = [session, hari, perJenis]() -> QCoro::Task<void> {
        const UserSession sesiPengguna = session;
        const QDate tanggal = hari;
        const QList<QList<Pasangan>> jenis = perJenis;
        for (const QList<Pasangan> &daftar : jenis) {
            if (daftar.isEmpty())
                continue;
            // The notes are looked up afresh at this moment. With three booking fees asked and
            // notes on two of them, the kind stays unticked.
            const bool semuaDijawab = std::all_of(daftar.cbegin(), daftar.cend(),
                                                  [](const Pasangan &p) { return _adaCatatan(p.first, p.second); });
            if (!semuaDijawab)
                continue;
            // All pairs in one list share the same group, so the first one names the kind to tick.
            // Ticks are awaited one after another.
            QCoro::Task<void> t = KartuTugas::centang(sesiPengguna, daftar.first().second, tanggal);
            co_await std::move(t);
        }
    };
    co_return sesi;
}

// Unlike sesiKasir this builder waits for nothing and returns the session directly; it also leaves
// saatSelesai unset.
SesiOnboarding sesiKpr(UserSession session, QList<ProsesKpr> prosesKpr, bool semua)
{
    const auto api = std::make_shared<KaveraApi>(session);
    SesiOnboarding sesi;
    sesi.hari = jam::hariIni();
    const QList<KelompokTL> kelompok = kelompokKpr(prosesKpr);
    // Gives an empty list for a group that kelompokKpr did not return, so the loop below needs no
    // special case.
    const auto daftarGrup = [&](GrupTL g) -> QList<ProsesKpr> {
        for (const KelompokTL &k : kelompok)
            if (k.first == g)
                return k.second;
        return {};
    };
    QList<Pasangan> pasangan;
    // This order decides how the items appear: late files, those ready for akad, those without a
    // bank, then those not started.
    for (GrupTL g : {GrupTL::telat, GrupTL::akad, GrupTL::bank, GrupTL::belum}) {
        const QList<ProsesKpr> semuaFile = daftarGrup(g);
        // As in sesiKasir, the pairs come from the full group, before belumDicek narrows it, so
        // that sudahOleh covers files which are no longer asked about.
        for (const ProsesKpr &p : semuaFile)
            pasangan.append({p.kunci(), idGrupTL(g)});
        const QList<ProsesKpr> dipakai = semua ? semuaFile : belumDicek(semuaFile, g);
        for (const ProsesKpr &p : dipakai)
            sesi.langkah.append(_langkahKpr(session, g, p, api));
    }
    sesi.judul = QStringLiteral("Tindak Lanjut KPR");
    sesi.ikon = kIkonBank;
    sesi.warna = peran::warna(Peran::admKpr);
    sesi.pembuka = QStringLiteral("Sebelum mulai kerja, cek dulu %1 unit KPR yang belum ter-update. Isi tahapnya "
                                  "sekarang, atau pilih alasannya — bisa sekaligus untuk beberapa unit.")
                       .arg(sesi.langkah.size());
    // The keys must equal the bagian texts set in _langkahKpr, one for each group.
    sesi.tanyaBagian = {{QStringLiteral("Terlambat"), QStringLiteral("Kenapa unit-unit ini belum ter-update?")},
                        {QStringLiteral("Siap akad"), QStringLiteral("Bagaimana persiapan akadnya?")},
                        {QStringLiteral("Bank belum dipilih"), QStringLiteral("Kenapa bank KPR-nya belum diisi?")},
                        {QStringLiteral("Belum diproses"), QStringLiteral("Kenapa proses KPR-nya belum dimulai?")}};
    sesi.sudahOleh = _sudahOleh(session, pasangan);
    return sesi;
}

} // namespace langkah_tugas

} // namespace lotwise
