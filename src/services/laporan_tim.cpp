/*
 * Turns the home data of one project into report sections. LaporanTim::muat starts five shared
 * reads, waits for them all and hands the results to builders that write each duty as an item with
 * a key and a kind. That pair links a duty to its follow-up notes, so changing either in a builder
 * detaches the duty from notes already stored. BagianLaporan stores no progress: its methods look
 * the notes up again on each call, so two calls may differ when a note arrives in between. The
 * summary and the down payments are required, while the other three reads may fail and then only
 * drop their sections.
 */
#include "services/laporan_tim.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "models/beranda.h"
#include "models/grup_tl.h"
#include "models/kontrak.h"
#include "models/legalitas.h"
#include "models/proses_kpr.h"
#include "models/tahap_kpr.h"
#include "services/beranda_data.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/hasil_bersama.h"
#include "utils/jam.h"

namespace lotwise {

namespace {

const QString kPemisah = QStringLiteral(" · ");

// Counts `nama` in `hitung`, keeping the order in which names first came.
void tambahHitung(QList<QPair<QString, int>> &hitung, const QString &nama)
{
    // A linear search keeps first-come order without a second index: the names A, B, A give (A,
    // 2), (B, 1).
    const auto it =
        std::find_if(hitung.begin(), hitung.end(), [&](const QPair<QString, int> &p) { return p.first == nama; });
    if (it != hitung.end())
        ++it->second;
    else
        hitung.append({nama, 1});
}

// The section builders all start here; `hanyaInfo` stays false and `ringkasan` empty unless the
// builder sets them afterwards.
BagianLaporan bagian(QString divisi, QString judul, IkonBagian ikon, QString kosong = QStringLiteral("Tidak ada"))
{
    BagianLaporan b;
    b.divisi = std::move(divisi);
    b.judul = std::move(judul);
    b.ikon = ikon;
    b.kosong = std::move(kosong);
    return b;
}

// The duty is reversed here: a day without sales yields one item to confirm, and a day with sales
// yields none. That is why the text for an empty section says there are sales.
BagianLaporan bagianPenjualan(const RingkasanBeranda &ringkasan, const QString &proyekId,
                              const std::optional<CatatanTL> &konfirmasi)
{
    BagianLaporan b = bagian(QStringLiteral("Kasir"), QStringLiteral("Penjualan hari ini"), IkonBagian::kasir,
                             QStringLiteral("Ada penjualan"));
    if (ringkasan.hariIni.isEmpty()) {
        // The key and kind must match those muat() uses to look up `konfirmasi`, or the summary
        // text and the state of the duty would disagree.
        b.item.append({kunciPenjualan(proyekId), QStringLiteral("penjualan"), QStringLiteral("Penjualan hari ini"),
                       QStringLiteral("Belum ada penjualan tercatat")});
        // The summary keeps the state of the moment of building; the duty itself follows the
        // notes live.
        b.ringkasan = konfirmasi ? QStringLiteral("Dikonfirmasi \"") + konfirmasi->alasan + u'"'
                                 : QStringLiteral("Belum ada penjualan & belum dikonfirmasi");
    } else {
        b.ringkasan = QString::number(ringkasan.hariIni.size()) + QStringLiteral(" penjualan tercatat hari ini");
    }
    return b;
}

BagianLaporan bagianBookingFee(const RingkasanBeranda &ringkasan)
{
    BagianLaporan b = bagian(QStringLiteral("Kasir"), QStringLiteral("Booking fee menunggu"), IkonBagian::uang);
    for (const BookingRingkas &bk : ringkasan.sisaBf)
        b.item.append({bk.id, QStringLiteral("bf"), judulKapital(bk.konsumen),
                       bk.blok + QStringLiteral(" · sisa Rp ") + ribuan(bk.sisaBookingFee)});
    return b;
}

BagianLaporan bagianUangMuka(const QList<JadwalUm> &jadwal, const QDate &hari)
{
    BagianLaporan b = bagian(QStringLiteral("Kasir"), QStringLiteral("Uang muka jatuh tempo"), IkonBagian::dompet);
    for (const JadwalUm &j : jadwal) {
        // The list holds the week ahead too; only what has fallen due is a duty today.
        if (!j.jatuhTempo.isValid() || j.jatuhTempo > hari)
            continue;
        // The instalment number is part of the key, so each instalment of a booking has notes of
        // its own: booking B7 with instalment 2 becomes "B7-2".
        const QString ke = QString::number(j.ke);
        b.item.append({j.booking.id + u'-' + ke, QStringLiteral("um"), judulKapital(j.booking.konsumen),
                       j.booking.blok + QStringLiteral(" · UM ") + ke + QStringLiteral(" · Rp ") + ribuan(j.nominal) +
                           QStringLiteral(" · tempo ") + dmy(j.jatuhTempo)});
    }
    return b;
}

// The detail of a mortgage file: block, bank when chosen, the next step and how late it is.
QString subKpr(const ProsesKpr &file)
{
    // This local list hides the function bagian() within this body.
    QStringList bagian{file.blok()};
    const QString bank = file.bank();
    if (!bank.isEmpty())
        bagian << bank;
    if (const std::optional<TahapKpr> t = file.tahapBerikut()) {
        bagian << kpr::namaTahap(t->nama());
        // The day count is added only for a late step: 12 days against a target of 7 reads "12/7
        // hari".
        if (t->telat())
            bagian << QString::number(t->selisihHari()) + u'/' + QString::number(t->targetHari()) +
                          QStringLiteral(" hari");
    }
    return bagian.join(kPemisah);
}

// Gives one section per row of the table, in table order, even when no file falls into that group,
// so a successful read always adds four sections.
QList<BagianLaporan> bagianKpr(const QList<ProsesKpr> &file)
{
    struct Susun {
        GrupTL grup;
        const char16_t *judul;
        IkonBagian ikon;
    };
    static const Susun susun[] = {{GrupTL::telat, u"KPR terlambat", IkonBagian::jam},
                                  {GrupTL::akad, u"Siap akad", IkonBagian::salaman},
                                  {GrupTL::bank, u"Bank KPR belum dipilih", IkonBagian::bank},
                                  {GrupTL::belum, u"Belum diproses", IkonBagian::daftarTambah}};
    const QList<KelompokTL> kelompok = kelompokKpr(file);
    QList<BagianLaporan> hasil;
    for (const Susun &s : susun) {
        BagianLaporan b = bagian(QStringLiteral("Admin KPR"), QString::fromUtf16(s.judul), s.ikon);
        // The group's id serves as the kind of its duties, so a file that moves to another group
        // is looked up under another kind, and a note made under the former group no longer counts
        // for it.
        const QString jenis = idGrupTL(s.grup);
        for (const KelompokTL &k : kelompok) {
            if (k.first != s.grup)
                continue;
            for (const ProsesKpr &f : k.second)
                b.item.append({f.kunci(), jenis, judulKapital(f.konsumen()), subKpr(f)});
        }
        hasil.append(std::move(b));
    }
    return hasil;
}

BagianLaporan bagianKontrak(const QList<BookingSiapKontrak> &siap, const QDate &hari)
{
    BagianLaporan b = bagian(QStringLiteral("Kasir"), QStringLiteral("Belum dibuatkan kontrak"), IkonBagian::dokumen);
    for (const BookingSiapKontrak &bk : siap) {
        // The age counts calendar days between local dates, not spans of 24 hours: a booking made
        // late yesterday evening already shows 1 this morning. Without a usable date the age is
        // left out and the item stays.
        QStringList sub{bk.s("sprop_blok")};
        // tanggal() gives nothing for an unreadable date or one before 1990.
        if (const std::optional<QDateTime> t = bk.tanggal())
            sub << QString::number(t->toLocalTime().date().daysTo(hari)) + QStringLiteral(" hari sejak booking");
        sub << bk.s("cara_bayar");
        b.item.append({bk.s("book_id"), QStringLiteral("kontrak"), judulKapital(bk.s("cus_nm")), gabungIsi(sub)});
    }
    return b;
}

BagianLaporan bagianLegal(const RingkasLegal &legal)
{
    BagianLaporan b =
        bagian(QStringLiteral("Legal"), QStringLiteral("Sertifikat/IMB unit akad belum tersedia"), IkonBagian::lencana);
    // Keeps these units out of the totals of hitungLaporan() and makes beres() ignore notes for
    // them.
    b.hanyaInfo = true;
    for (const BerkasUnit &u : legal.sertifikatImbAkad()) {
        // Without a buyer's name the block becomes the title, so it then appears both as title and
        // as detail.
        const QString nama = u.konsumen();
        b.item.append(
            {u.unitId(), QStringLiteral("legal"), nama.trimmed().isEmpty() ? u.blok() : judulKapital(nama), u.blok()});
    }
    b.ringkasan = QStringLiteral("AJB: ") + QString::number(legal.ajbBelum().size()) +
                  QStringLiteral(" unit akad belum dicatat · ") + QString::number(legal.ajbProses().size()) +
                  QStringLiteral(" proses");
    return b;
}

// The value of a read whose failure only leaves its sections out.
template <typename T> QCoro::Task<std::optional<T>> bolehGagal(HasilBersama<T> h)
{
    try {
        T nilai = co_await h;
        co_return std::optional<T>(std::move(nilai));
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

namespace {

// Today's note of each duty, in item order, from one pass over the notes.
QList<std::optional<CatatanTL>> catatanHariIni(const QList<ItemLaporan> &item)
{
    QList<std::pair<QString, QString>> kunci;
    kunci.reserve(item.size());
    for (const ItemLaporan &i : item)
        kunci.append({i.kunci, i.jenis});
    return TindakLanjutStore::hariIniBanyak(kunci);
}

// Relies on catatanHariIni() giving one entry per item at the same index. `sudah` picks the side:
// true keeps the items with a note today, false those without.
QList<ItemLaporan> pilih(const QList<ItemLaporan> &item, bool sudah)
{
    const QList<std::optional<CatatanTL>> catatan = catatanHariIni(item);
    QList<ItemLaporan> hasil;
    for (qsizetype i = 0; i < item.size(); ++i)
        if (catatan.at(i).has_value() == sudah)
            hasil.append(item.at(i));
    return hasil;
}

} // namespace

bool BagianLaporan::ditindaklanjuti(const ItemLaporan &item)
{
    return TindakLanjutStore::hariIni(item.kunci, item.jenis).has_value();
}

QList<ItemLaporan> BagianLaporan::sudah() const
{
    return pilih(item, true);
}

QList<ItemLaporan> BagianLaporan::belum() const
{
    return pilih(item, false);
}

bool BagianLaporan::beres() const
{
    // An informational section is done only when it is empty, whatever notes exist. Any other
    // empty section is done too, so the lookup below runs only when there are real duties.
    if (hanyaInfo || item.isEmpty())
        return item.isEmpty();
    const QList<std::optional<CatatanTL>> catatan = catatanHariIni(item);
    return std::all_of(catatan.cbegin(), catatan.cend(),
                       [](const std::optional<CatatanTL> &c) { return c.has_value(); });
}

QList<QPair<QString, int>> BagianLaporan::alasan() const
{
    QList<QPair<QString, int>> hasil;
    // Duties without a note add nothing, so the counts add up to the number of followed-up items,
    // not to the size of the section.
    for (const std::optional<CatatanTL> &c : catatanHariIni(item))
        if (c)
            tambahHitung(hasil, c->alasan);
    // Stable: reasons of one count keep the order in which they first came.
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const QPair<QString, int> &a, const QPair<QString, int> &b) { return a.second > b.second; });
    return hasil;
}

QList<QPair<QString, int>> BagianLaporan::oleh() const
{
    QList<QPair<QString, int>> hasil;
    for (const std::optional<CatatanTL> &c : catatanHariIni(item))
        if (c)
            tambahHitung(hasil, c->oleh.isEmpty() ? c->user : c->oleh);
    return hasil;
}

QPair<int, int> hitungLaporan(const QList<BagianLaporan> &bagian)
{
    int sudah = 0;
    int total = 0;
    for (const BagianLaporan &b : bagian) {
        // Skipped before either counter moves, so both leave out the same sections: duties of 3
        // and 2 with 2 and 1 notes, beside an informational section of 4, give {3, 5}.
        if (b.hanyaInfo)
            continue;
        total += int(b.item.size());
        for (const std::optional<CatatanTL> &c : catatanHariIni(b.item))
            if (c)
                ++sudah;
    }
    return {sudah, total};
}

int persenSelesai(int sudah, int total)
{
    // Besides the empty case this guards the lines below: the division needs a total other than
    // zero, and std::clamp needs an upper bound that is not below its lower one.
    if (total <= 0)
        return 100;
    // The 64-bit type keeps the multiplication by 200 from overflowing an int. For 1 of 8 the
    // result is (200 + 8) / 16 = 13, and a count above the total is held to 100.
    const qint64 f = std::clamp<qint64>(sudah, 0, total);
    // f × 100 / total to the nearest whole number, a half going up (both are not negative).
    return int((f * 200 + total) / (qint64(total) * 2));
}

QCoro::Task<QList<BagianLaporan>> LaporanTim::muat(const KaveraApi &api, QString proyekId)
{
    // Taken once before the reads, so due dates and booking ages are measured against the same day
    // even when loading runs past midnight.
    const QDate hari = jam::hariIni();
    // All five are started here, before the first suspension: `api` is read only now (the memo
    // makes a client of its own from the session), so the caller need not keep it alive.
    const HasilBersama<RingkasanBeranda> hRingkasan = BerandaData::ringkasan(api, proyekId);
    const HasilBersama<QList<JadwalUm>> hUm = BerandaData::jadwalUm(api, proyekId);
    // The wrapper catches the failure inside the task, so awaiting it later gives an empty
    // optional instead of throwing past the reads still running.
    QCoro::Task<std::optional<QList<ProsesKpr>>> tKpr = bolehGagal(BerandaData::kpr(api, proyekId));
    QCoro::Task<std::optional<QList<BookingSiapKontrak>>> tSiap = bolehGagal(BerandaData::siapKontrak(api, proyekId));
    QCoro::Task<std::optional<RingkasLegal>> tLegal = bolehGagal(BerandaData::legal(api, proyekId));

    // Every read finishes before the report (or its failure) is given: the summary's failure
    // is passed on only after the others have ended.
    std::exception_ptr galat;
    std::optional<RingkasanBeranda> ringkasan;
    std::optional<QList<JadwalUm>> jadwal;
    // The exception is kept rather than let through, because leaving here would skip the waits
    // below.
    try {
        RingkasanBeranda r = co_await hRingkasan;
        ringkasan = std::move(r);
    } catch (...) {
        galat = std::current_exception();
    }
    try {
        QList<JadwalUm> j = co_await hUm;
        jadwal = std::move(j);
    } catch (...) {
        // The first failure wins: when both required reads fail, the caller gets the one of the
        // summary.
        if (!galat)
            galat = std::current_exception();
    }
    const std::optional<QList<ProsesKpr>> kpr = co_await std::move(tKpr);
    const std::optional<QList<BookingSiapKontrak>> siap = co_await std::move(tSiap);
    const std::optional<RingkasLegal> legal = co_await std::move(tLegal);
    // Past this point `ringkasan` and `jadwal` both hold a value, which the dereferences below
    // depend on.
    if (galat)
        std::rethrow_exception(galat);

    // Looked up after the last wait, so a confirmation written while the reads were running is
    // still included.
    const std::optional<CatatanTL> konfirmasi =
        TindakLanjutStore::hariIni(kunciPenjualan(proyekId), QStringLiteral("penjualan"));

    QList<BagianLaporan> hasil;
    hasil.append(bagianPenjualan(*ringkasan, proyekId, konfirmasi));
    hasil.append(bagianBookingFee(*ringkasan));
    hasil.append(bagianUangMuka(*jadwal, hari));
    // A failed read leaves its sections out altogether, so that they do not look like sections
    // with nothing to do.
    if (kpr)
        hasil.append(bagianKpr(*kpr));
    // This section belongs to "Kasir" as well but follows the mortgage ones, so sections of one
    // division are not always next to each other in the result.
    if (siap)
        hasil.append(bagianKontrak(*siap, hari));
    if (legal)
        hasil.append(bagianLegal(*legal));
    co_return hasil;
}

} // namespace lotwise
