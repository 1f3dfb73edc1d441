/*
 * Turns the home page's reads and today's follow-up notes into the tasks of four reminder cards.
 * The entry points kasir, marketing, kpr and legal receive reads that may still be running or have
 * failed, and append tasks in display order, so a card can be built again at each stage of
 * loading. Each task gets its detail text, tick, urgency, action and, where it has one, a compact
 * list. The cashier's and the mortgage tasks tick according to what was checked today, while the
 * marketing and legal ones tick when their list is empty. Ages and due texts use the moment passed
 * in, but the note store is asked without a date.
 */
#include "services/pengingat_tugas.h"

#include <QSet>

#include <algorithm>

#include "services/tindak_lanjut_kpr.h"
#include "utils/format.h"

namespace lotwise {

namespace {

using Item = std::pair<QString, QString>;

QString n(qsizetype x)
{
    return QString::number(x);
}

// A booking has several instalments, so the booking id alone would let a note on one of them cover
// the others. Booking "B7" with instalment 2 gives "B7-2". Notes are looked up by this exact text,
// so a new format would no longer find notes kept under this one.
QString kunciUm(const JadwalUm &j)
{
    return j.booking.id + u'-' + QString::number(j.ke);
}

// The start of the day in local time. Measuring an age up to this point keeps it the same all day
// long, whatever the hour at which the card is built.
QDateTime tengahMalam(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The age of a booking ready for a contract: whole days from its date to today, 0 undated.
qint64 umurBooking(const BookingSiapKontrak &b, const QDate &hariIni)
{
    const std::optional<QDateTime> t = b.tanggal();
    // A booking of 1 May 00:00 is 30 days old on 31 May; one of 1 May 10:00 is only 29, because 14
    // hours of the last day count as nothing. A booking made later today gives a negative part of
    // a day, which is cut to 0.
    return t ? pengingat::hariUtuh(*t, tengahMalam(hariIni)) : 0;
}

// A booking's date; the backend's "0000-00-00" and anything before 1990 is no date.
std::optional<QDateTime> tanggalBooking(const BookingRingkas &b)
{
    // An invalid date-time is dropped here as well, since an invalid QDate orders before every
    // valid one.
    if (!b.tanggal || b.tanggal->date() < QDate(1990, 1, 1))
        return std::nullopt;
    return b.tanggal;
}

// Both limits are compared with "greater than", so day 30 and day 7 themselves still count as
// recent. The contract task's detail text spells out "30 hari" by hand and has to change together
// with this constant.
constexpr qint64 kHariKontrakLama = 30;
constexpr qint64 kHariBfLama = 7;

} // namespace

namespace pengingat {

// Counts elapsed spans of 24 hours, not calendar dates: 47 hours give 1, 25 hours backwards give
// -1, and 23 hours in either direction give 0. For a difference in dates, as in kapan, use
// QDate::daysTo.
qint64 hariUtuh(const QDateTime &dari, const QDateTime &ke)
{
    // Integer division cuts towards zero, also for a negative span.
    return dari.secsTo(ke) / 86400;
}

// The leading space is part of the result, so callers can put it straight after their sentence and
// before the full stop without testing whether there is anything to name.
QString akhiranOleh(const UserSession &session, const QList<Item> &item)
{
    const HitungOleh hitung = TindakLanjutStore::olehTim(session, item);
    if (hitung.isEmpty())
        return QString();
    return QStringLiteral(" (oleh ") + daftarOleh(hitung) + u')';
}

// Compares calendar dates, so the hour plays no part. With today 10 May, a due date of 7 May gives
// d = -3 and "3 hari lalu", while 12 May gives "2 hari lagi". Yesterday has no word of its own and
// reads "1 hari lalu".
QString kapan(const QDate &jatuhTempo, const QDate &hariIni)
{
    const qint64 d = hariIni.daysTo(jatuhTempo);
    if (d == 0)
        return QStringLiteral("hari ini");
    if (d == 1)
        return QStringLiteral("besok");
    if (d < 0)
        return QString::number(-d) + QStringLiteral(" hari lalu");
    return QString::number(d) + QStringLiteral(" hari lagi");
}

// Rows keep the order of the given list; nothing is sorted or filtered here, so callers narrow the
// list first.
QList<BarisPengingat> barisUm(const QList<JadwalUm> &jadwal, const QDate &hariIni)
{
    QList<BarisPengingat> hasil;
    hasil.reserve(jadwal.size());
    for (const JadwalUm &j : jadwal) {
        BarisPengingat b;
        b.judul = j.booking.konsumen;
        b.kanan = QStringLiteral("Rp ") + ribuan(j.nominal);
        b.sub = j.booking.blok + QStringLiteral(" · UM ") + QString::number(j.ke) + QStringLiteral(" · ") +
                kapan(j.jatuhTempo, hariIni);
        // An instalment due today is not marked yet, although tugasUmKasir already counts it among
        // those that are due.
        b.waspada = j.jatuhTempo < hariIni;
        hasil.append(b);
    }
    return hasil;
}

QList<BarisPengingat> barisBf(const QList<BookingRingkas> &booking, const QDateTime &sekarang)
{
    QList<BarisPengingat> hasil;
    hasil.reserve(booking.size());
    for (const BookingRingkas &bk : booking) {
        BarisPengingat b;
        b.judul = bk.konsumen;
        b.kanan = QStringLiteral("Rp ") + ribuan(bk.sisaBookingFee);
        const std::optional<QDateTime> tanggal = tanggalBooking(bk);
        b.sub = bk.blok + QStringLiteral(" · booking ") + (tanggal ? dmy(tanggal->date()) : QString());
        // The date is tested first because an undated booking has nothing to measure, and it is
        // left unmarked. The age runs up to the present moment, not to midnight as for contracts:
        // booked on 1 May 00:00, the row is unmarked on 8 May at 23:00 (7 whole days) and marked
        // from 9 May 00:00 (8).
        b.waspada = tanggal && hariUtuh(*tanggal, sekarang) > kHariBfLama;
        hasil.append(b);
    }
    return hasil;
}

QList<BarisPengingat> barisKpr(const QList<ProsesKpr> &file)
{
    QList<BarisPengingat> hasil;
    hasil.reserve(file.size());
    for (const ProsesKpr &f : file) {
        BarisPengingat b;
        b.judul = f.konsumen();
        // bank() already reads "-" as no bank.
        b.kanan = f.bank();
        b.sub = keteranganUnit(f);
        // The marketing card passes late files only, so each of its rows is marked; the test
        // matters for a caller with a mixed list.
        b.waspada = f.status() == StatusKpr::telat;
        hasil.append(b);
    }
    return hasil;
}

TugasPengingat tugasPenjualan(const Bacaan<RingkasanBeranda> &ringkasan, const std::optional<CatatanTL> &catatan)
{
    TugasPengingat t;
    t.id = QStringLiteral("penjualan");
    t.judul = QStringLiteral("Input penjualan hari ini");
    t.ikon = QStringLiteral("point_of_sale");
    // A summary that has not arrived counts as no sales, so during loading only a note can tick
    // the task.
    const qsizetype hariIni = ringkasan.nilai ? ringkasan.nilai->hariIni.size() : 0;
    t.otomatis = hariIni > 0 || catatan.has_value();
    // The order of the branches decides what is said. A missing summary comes first, because its 0
    // is not a real count. Recorded sales outrank a note: with 3 sales and a note saying there
    // were none, the text reports the 3 sales. A failed summary also lands in the first branch,
    // and kasir hands its error text to the card.
    if (!ringkasan.nilai)
        t.keterangan = QStringLiteral("Memeriksa penjualan hari ini…");
    else if (hariIni == 0 && catatan)
        t.keterangan = QStringLiteral("Ditandai \"") + catatan->alasan + QStringLiteral("\" oleh ") +
                       judulNama(catatan->oleh) + QStringLiteral(" pukul ") + jam(catatan->waktu) + u'.';
    else if (hariIni == 0)
        t.keterangan =
            QStringLiteral("Belum ada penjualan tercatat hari ini. Jangan lupa input setiap ada booking baru.");
    else
        t.keterangan = n(hariIni) + QStringLiteral(" penjualan tercatat hari ini. Tetap input kalau ada booking baru.");
    t.bisaManual = true;
    t.labelCentang = QStringLiteral("Tidak ada penjualan hari ini");
    t.labelAksi = QStringLiteral("Input Penjualan");
    t.aksi = AksiPengingat::inputPenjualan;
    return t;
}

// Lists the bookings that still need a contract and ticks itself once each of them has a note of
// today. The early returns below leave the task without rows, tick or action.
TugasPengingat tugasKontrak(const UserSession &session, const Bacaan<QList<BookingSiapKontrak>> &siap,
                            const QDate &hariIni)
{
    TugasPengingat t;
    t.id = QStringLiteral("kontrak");
    t.judul = QStringLiteral("Buat kontrak (PPJB)");
    t.ikon = QStringLiteral("description");
    t.bisaManual = true;
    t.labelCentang = QStringLiteral("Sudah dicek");
    t.labelAksi = QStringLiteral("Buat Kontrak");
    t.kataLebih = QStringLiteral("booking lainnya");
    // Failure has to be tested before the missing value: a failed read has no value either and
    // would otherwise be described as still being checked.
    if (siap.galat) {
        t.keterangan = QStringLiteral("Booking yang belum dibuatkan kontrak gagal dimuat.");
        return t;
    }
    if (!siap.nilai) {
        t.keterangan = QStringLiteral("Memeriksa booking yang belum dibuatkan kontrak…");
        return t;
    }
    // Oldest first; an undated booking first of all.
    QList<BookingSiapKontrak> urut = *siap.nilai;
    // Sorting works on a copy because the read is const. Two undated bookings must compare as
    // equal, hence "!ta && tb" and not just "!ta"; otherwise each would come before the other and
    // break the ordering std::stable_sort requires. Equal elements keep the order in which they
    // arrived.
    std::stable_sort(urut.begin(), urut.end(), [](const BookingSiapKontrak &a, const BookingSiapKontrak &b) {
        const std::optional<QDateTime> ta = a.tanggal();
        const std::optional<QDateTime> tb = b.tanggal();
        if (!ta || !tb)
            return !ta && tb;
        return *ta < *tb;
    });
    QList<Item> item;
    qsizetype lama = 0;
    for (const BookingSiapKontrak &b : urut) {
        item.append({b.s("book_id"), QStringLiteral("kontrak")});
        // An undated booking has age 0, so it heads the list but is not counted as old.
        const qint64 umur = umurBooking(b, hariIni);
        const bool tua = umur > kHariKontrakLama;
        lama += tua ? 1 : 0;
        t.baris.append(
            {b.s("cus_nm"), b.s("cara_bayar"),
             b.s("sprop_blok") + QStringLiteral(" · ") + QString::number(umur) + QStringLiteral(" hari sejak booking"),
             tua});
    }
    const QList<std::optional<CatatanTL>> catatan = TindakLanjutStore::hariIniBanyak(item);
    // The comparison with nullopt looks only at whether a note exists, not at what it says or who
    // wrote it. Five bookings with two notes leave belum at 3.
    const qsizetype belum = std::count(catatan.cbegin(), catatan.cend(), std::nullopt);
    const qsizetype jumlah = urut.size();
    t.otomatis = belum == 0;
    // The empty list has to be caught first: belum is 0 there too, and the last branch would claim
    // that 0 bookings were checked.
    if (jumlah == 0)
        t.keterangan = QStringLiteral("Semua booking sudah dibuatkan kontrak.");
    else if (belum > 0)
        t.keterangan =
            n(jumlah) + QStringLiteral(" booking belum dibuatkan kontrak") +
            (lama > 0 ? QString(QStringLiteral(", ") + n(lama) + QStringLiteral(" di antaranya lebih dari 30 hari"))
                      : QString()) +
            u'.';
    else
        t.keterangan = n(jumlah) + QStringLiteral(" booking belum dibuatkan kontrak — semua sudah dicek hari ini") +
                       akhiranOleh(session, item) + u'.';
    // With nothing to open, the action stays tidakAda while the label is kept, so the button shows
    // disabled.
    if (jumlah > 0)
        t.aksi = AksiPengingat::bukaKontrak;
    // Urgency depends on age alone. Notes of today tick the task but do not lower it, as lama also
    // counts bookings that were already checked.
    t.mendesak = lama > 0;
    return t;
}

namespace {

// Counts notes in the way of tugasKontrak, here under the kind "bf", but fills no rows: the
// cashier gets the number of bookings and, while some are unchecked, the total still open.
TugasPengingat tugasBfKasir(const UserSession &session, const Bacaan<RingkasanBeranda> &ringkasan)
{
    TugasPengingat t;
    t.id = QStringLiteral("bf");
    t.judul = QStringLiteral("Terima booking fee");
    t.ikon = QStringLiteral("payments");
    t.bisaManual = true;
    t.labelCentang = QStringLiteral("Sudah dicek");
    t.labelAksi = QStringLiteral("Terima");
    // A failed summary ends here too; its error text reaches the card through IsiPengingat::galat,
    // set in kasir.
    if (!ringkasan.nilai) {
        t.keterangan = QStringLiteral("Memeriksa booking fee…");
        return t;
    }
    const QList<BookingRingkas> &sisa = ringkasan.nilai->sisaBf;
    QList<Item> item;
    for (const BookingRingkas &b : sisa)
        item.append({b.id, QStringLiteral("bf")});
    const QList<std::optional<CatatanTL>> catatan = TindakLanjutStore::hariIniBanyak(item);
    const qsizetype belum = std::count(catatan.cbegin(), catatan.cend(), std::nullopt);
    t.otomatis = belum == 0;
    if (sisa.isEmpty())
        t.keterangan = QStringLiteral("Tidak ada booking fee yang menunggu.");
    else if (belum > 0)
        t.keterangan = n(sisa.size()) + QStringLiteral(" booking menunggu pembayaran · ") +
                       rupiah(ringkasan.nilai->sisaBookingFee());
    else
        t.keterangan = n(sisa.size()) + QStringLiteral(" booking menunggu pembayaran — semua sudah dicek hari ini") +
                       akhiranOleh(session, item) + u'.';
    if (!sisa.isEmpty())
        t.aksi = AksiPengingat::bukaBookingFee;
    // Stays set as long as a booking fee is open, even after each booking has been checked today.
    t.mendesak = !sisa.isEmpty();
    return t;
}

// Works with two sets: the whole schedule, shown as rows, and the part already due, which alone
// needs notes. The action is set before the early returns, so payments can be recorded even when
// the schedule could not be read.
TugasPengingat tugasUmKasir(const UserSession &session, const Bacaan<QList<JadwalUm>> &jadwal, const QDate &hariIni)
{
    TugasPengingat t;
    t.id = QStringLiteral("um");
    t.judul = QStringLiteral("Update uang muka");
    t.ikon = QStringLiteral("account_balance_wallet");
    t.bisaManual = true;
    t.labelCentang = QStringLiteral("Sudah dicek & dicatat");
    t.labelAksi = QStringLiteral("Catat Pembayaran");
    t.aksi = AksiPengingat::bukaBayar;
    t.kataLebih = QStringLiteral("jadwal lainnya");
    if (jadwal.galat) {
        // A failed list is no sign that nothing is due: say it could not be read.
        t.keterangan = QStringLiteral("Jadwal uang muka gagal dimuat.");
        return t;
    }
    if (!jadwal.nilai) {
        t.keterangan = QStringLiteral("Memeriksa jadwal uang muka…");
        return t;
    }
    const QList<JadwalUm> &semua = *jadwal.nilai;
    QList<Item> jatuh;
    // Today counts as due. With five instalments, of which two are past, one is today and two are
    // still to come, jatuh holds three; one note then gives belum 2, dicek 1 and the text "1 dari
    // 3".
    for (const JadwalUm &j : semua)
        if (j.jatuhTempo <= hariIni)
            jatuh.append({kunciUm(j), QStringLiteral("um")});
    const QList<std::optional<CatatanTL>> catatan = TindakLanjutStore::hariIniBanyak(jatuh);
    const qsizetype belum = std::count(catatan.cbegin(), catatan.cend(), std::nullopt);
    const qsizetype dicek = jatuh.size() - belum;
    // An empty due list does not tick the task, unlike in tugasKontrak, so instalments that are
    // merely coming up leave it open for a manual tick.
    t.otomatis = !jatuh.isEmpty() && belum == 0;
    t.mendesak = !jatuh.isEmpty();
    t.baris = barisUm(semua, hariIni);
    // Leaving here with the flags already set is correct, since an empty schedule makes jatuh
    // empty and both flags false.
    if (semua.isEmpty()) {
        t.keterangan = QStringLiteral("Tidak ada uang muka jatuh tempo ±7 hari ini.");
        return t;
    }
    t.keterangan = n(semua.size()) + QStringLiteral(" uang muka jatuh tempo ±7 hari. ");
    if (dicek > 0)
        t.keterangan += n(dicek) + QStringLiteral(" dari ") + n(jatuh.size()) +
                        QStringLiteral(" yang sudah jatuh tempo sudah dicek hari ini") + akhiranOleh(session, jatuh) +
                        u'.';
    else
        t.keterangan += QStringLiteral("Cek pembayarannya lalu catat yang sudah dibayar.");
    return t;
}

} // namespace

IsiPengingat kasir(const UserSession &session, const DataKasir &data, const QDateTime &sekarang)
{
    const QDate hariIni = sekarang.date();
    IsiPengingat isi;
    // The contract list counts only when it was asked for. A read that was not asked for does not
    // finish, and the card would stay in its loading state.
    isi.memuat = !data.ringkasan.selesai() || !data.jadwalUm.selesai() ||
                 (data.siapKontrak.diminta && !data.siapKontrak.selesai());
    // Only the summary's failure speaks for the whole card; the contract and down payment tasks
    // describe their own failures in their detail text.
    isi.galat = data.ringkasan.galat;
    std::optional<CatatanTL> catatan;
    // The note on sales belongs to a project, so without a chosen one there is no key to look up
    // and the task relies on the summary alone.
    if (data.proyekId)
        catatan = TindakLanjutStore::hariIni(kunciPenjualan(*data.proyekId), QStringLiteral("penjualan"));
    isi.tugas.append(tugasPenjualan(data.ringkasan, catatan));
    if (data.siapKontrak.diminta)
        isi.tugas.append(tugasKontrak(session, data.siapKontrak, hariIni));
    isi.tugas.append(tugasBfKasir(session, data.ringkasan));
    isi.tugas.append(tugasUmKasir(session, data.jadwalUm, hariIni));
    return isi;
}

IsiPengingat marketing(const UserSession &session, const DataMarketing &data, const QDateTime &sekarang)
{
    const QDate hariIni = sekarang.date();
    IsiPengingat isi;
    isi.memuat = !data.ringkasan.selesai() || !data.jadwalUm.selesai() || !data.kpr.selesai();
    // When both reads failed, the summary's error is the one shown.
    isi.galat = data.ringkasan.galat ? data.ringkasan.galat : data.kpr.galat;
    // Sets what the three tasks share. Action and label are left at their defaults, and the down
    // payment task keeps them so: it offers no button.
    const auto dasar = [](const QString &id, const QString &judul, const QString &ikon) {
        TugasPengingat t;
        t.id = id;
        t.judul = judul;
        t.ikon = ikon;
        t.bisaManual = true;
        t.labelCentang = QStringLiteral("Sudah dihubungi");
        return t;
    };

    TugasPengingat bf = dasar(QStringLiteral("bf"), QStringLiteral("Ingatkan booking fee"), QStringLiteral("payments"));
    bf.labelAksi = QStringLiteral("Data Booking");
    bf.aksi = AksiPengingat::bukaBooking;
    bf.kataLebih = QStringLiteral("konsumen lainnya");
    if (!data.ringkasan.nilai) {
        bf.keterangan = QStringLiteral("Memeriksa booking fee…");
    } else {
        // The element type is spelled out because a lambda cannot be used to deduce T through the
        // std::function parameter.
        const QList<BookingRingkas> milik = milikSaya<BookingRingkas>(
            session, data.ringkasan.nilai->sisaBf, [](const BookingRingkas &b) { return b.marketing; });
        // milikSaya falls back to the full list when nothing matches, so milik is empty only if
        // sisaBf is. The task ticks when no booking fee is open for anyone, and a user without
        // open ones of their own sees those of colleagues.
        bf.otomatis = milik.isEmpty();
        bf.keterangan = milik.isEmpty() ? QStringLiteral("Semua booking fee sudah masuk.")
                                        : n(milik.size()) + QStringLiteral(" konsumen belum melunasi booking fee.");
        bf.baris = barisBf(milik, sekarang);
    }
    isi.tugas.append(bf);

    TugasPengingat um = dasar(QStringLiteral("um"), QStringLiteral("Ingatkan uang muka jatuh tempo"),
                              QStringLiteral("account_balance_wallet"));
    um.kataLebih = QStringLiteral("jadwal lainnya");
    if (!data.jadwalUm.nilai) {
        um.keterangan = QStringLiteral("Memeriksa jadwal uang muka…");
    } else {
        const QList<JadwalUm> milik =
            milikSaya<JadwalUm>(session, *data.jadwalUm.nilai, [](const JadwalUm &j) { return j.booking.marketing; });
        um.otomatis = milik.isEmpty();
        um.keterangan = milik.isEmpty() ? QStringLiteral("Tidak ada uang muka jatuh tempo ±7 hari ini.")
                                        : n(milik.size()) + QStringLiteral(" uang muka jatuh tempo ±7 hari.");
        um.baris = barisUm(milik, hariIni);
    }
    isi.tugas.append(um);

    TugasPengingat kp = dasar(QStringLiteral("kpr"), QStringLiteral("Bantu berkas KPR yang terlambat"),
                              QStringLiteral("account_balance"));
    kp.labelAksi = QStringLiteral("Proses KPR");
    kp.aksi = AksiPengingat::bukaKpr;
    kp.kataLebih = QStringLiteral("konsumen lainnya");
    if (!data.kpr.nilai) {
        kp.keterangan = QStringLiteral("Memeriksa proses KPR…");
    } else {
        QList<ProsesKpr> telat;
        // Ownership is filtered before lateness, and the order matters because of milikSaya's
        // fallback. A user with four files on time gets an empty list here, even if colleagues
        // have two late ones; filtering for lateness first would leave no match and show the
        // colleagues' files as the user's own.
        for (const ProsesKpr &f :
             milikSaya<ProsesKpr>(session, *data.kpr.nilai, [](const ProsesKpr &p) { return p.marketing(); }))
            if (f.status() == StatusKpr::telat)
                telat.append(f);
        kp.otomatis = telat.isEmpty();
        kp.keterangan = telat.isEmpty() ? QStringLiteral("Tidak ada proses KPR yang terlambat.")
                                        : n(telat.size()) + QStringLiteral(" konsumen tertahan di tahap KPR.");
        kp.baris = barisKpr(telat);
    }
    isi.tugas.append(kp);
    return isi;
}

// Builds one task per row of a fixed table. These tasks leave bisaManual false, so they are ticked
// only through the checks on their individual files.
IsiPengingat kpr(const Bacaan<QList<ProsesKpr>> &proses)
{
    // The fixed wording of one group. frasa starts with a space because the number of units is put
    // directly in front of it; kosong is a complete sentence for a group without files.
    struct Baris {
        GrupTL grup;
        const char16_t *ikon;
        const char16_t *frasa;
        const char16_t *kosong;
    };
    // The order of the rows is the order of the tasks on the card.
    static const Baris tabel[] = {
        {GrupTL::telat, u"schedule", u" unit melewati target hari tahapnya.", u"Tidak ada tahap yang terlambat."},
        {GrupTL::belum, u"playlist_add", u" unit KPR belum dimulai prosesnya.", u"Semua unit sudah mulai diproses."},
        {GrupTL::akad, u"handshake", u" unit tinggal menunggu akad.", u"Tidak ada unit yang menunggu akad."},
        {GrupTL::bank, u"account_balance", u" unit sudah berjalan tapi bank KPR belum dipilih.",
         u"Semua unit yang berjalan sudah punya bank KPR."},
    };
    IsiPengingat isi;
    isi.memuat = !proses.selesai();
    isi.galat = proses.galat;
    const QList<KelompokTL> kelompok = kelompokKpr(proses.nilai);
    for (const Baris &b : tabel) {
        // The groups are looked up by key and not by position, and a group that is absent is
        // treated as one with no files.
        const auto it =
            std::find_if(kelompok.cbegin(), kelompok.cend(), [&](const KelompokTL &k) { return k.first == b.grup; });
        const QList<ProsesKpr> file = it != kelompok.cend() ? it->second : QList<ProsesKpr>{};
        const qsizetype jumlah = file.size();
        const qsizetype belum = belumDicek(file, b.grup).size();
        const qsizetype dicek = jumlah - belum;
        TugasPengingat t;
        t.id = idGrupTL(b.grup);
        t.judul = judulGrupTL(b.grup);
        t.ikon = QString::fromUtf16(b.ikon);
        // The read must have arrived: without that test, a list that is empty only because nothing
        // was loaded would count as done.
        t.otomatis = proses.nilai.has_value() && belum == 0;
        if (!proses.nilai)
            t.keterangan = QStringLiteral("Memeriksa data KPR…");
        else if (jumlah == 0)
            t.keterangan = QString::fromUtf16(b.kosong);
        else
            t.keterangan =
                n(jumlah) + QString::fromUtf16(b.frasa) +
                (dicek > 0 ? QString(QStringLiteral(" ") + n(dicek) + QStringLiteral(" sudah dicek hari ini."))
                           : QString());
        // The group and its files are handed over together, and only when there is something to
        // list.
        if (jumlah > 0) {
            t.grupTL = b.grup;
            t.fileTL = file;
        }
        // Only the late and no-bank groups get a button and can be urgent. The late group can open
        // the mortgage page even with no files, the no-bank group only when it has some. Here
        // urgency ends once the files are checked, unlike in the cashier's booking fee task.
        if (b.grup == GrupTL::telat) {
            t.labelAksi = QStringLiteral("Buka Proses KPR");
            t.aksi = AksiPengingat::bukaKpr;
            t.mendesak = !t.otomatis;
        } else if (b.grup == GrupTL::bank) {
            t.labelAksi = QStringLiteral("Buka Proses KPR");
            if (jumlah > 0)
                t.aksi = AksiPengingat::bukaKpr;
            t.mendesak = !t.otomatis;
        }
        isi.tugas.append(t);
    }
    return isi;
}

namespace {

// Shared by the three legal lists, which differ only in the text at the right. That text comes
// from the kanan callback, called once per unit before this function returns, so it may capture
// the caller's locals by reference.
QList<BarisPengingat> barisLegal(const QList<BerkasUnit> &berkas,
                                 const std::function<QString(const BerkasUnit &)> &kanan)
{
    QList<BarisPengingat> hasil;
    hasil.reserve(berkas.size());
    for (const BerkasUnit &u : berkas) {
        BarisPengingat b;
        // A unit without a customer name is titled by its block, which then appears in the second
        // line as well.
        b.judul = u.konsumen().isEmpty() ? u.blok() : u.konsumen();
        b.kanan = kanan(u);
        b.sub = u.blok();
        if (const std::optional<QDate> akad = u.tanggalAkad())
            b.sub += QStringLiteral(" · akad ") + dmy(*akad);
        hasil.append(b);
    }
    return hasil;
}

// Collects ids for quick membership tests; a unit listed twice counts once, which also affects the
// size used in texts.
QSet<QString> idUnit(const QList<BerkasUnit> &berkas)
{
    QSet<QString> hasil;
    for (const BerkasUnit &u : berkas)
        hasil.insert(u.unitId());
    return hasil;
}

} // namespace

IsiPengingat legal(const Bacaan<RingkasLegal> &ringkas)
{
    IsiPengingat isi;
    isi.memuat = !ringkas.selesai();
    isi.galat = ringkas.galat;
    // Points into the caller's read and is used only during this call. It is null both while the
    // read runs and after it failed; the failure text travels in isi.galat.
    const RingkasLegal *r = ringkas.nilai ? &*ringkas.nilai : nullptr;
    const QString memeriksa = QStringLiteral("Memeriksa legalitas unit…");
    const auto dasar = [](const QString &id, const QString &judul, const QString &ikon, const QString &centang,
                          const QString &aksi) {
        TugasPengingat t;
        t.id = id;
        t.judul = judul;
        t.ikon = ikon;
        t.bisaManual = true;
        t.labelCentang = centang;
        t.labelAksi = aksi;
        t.kataLebih = QStringLiteral("unit lainnya");
        return t;
    };

    TugasPengingat sert =
        dasar(QStringLiteral("sertifikat"), QStringLiteral("Lengkapi sertifikat & IMB unit akad"),
              QStringLiteral("verified"), QStringLiteral("Sudah dicek"), QStringLiteral("Buka Sertifikat"));
    if (!r) {
        sert.keterangan = memeriksa;
    } else {
        const QList<BerkasUnit> item = r->sertifikatImbAkad();
        const QSet<QString> s = idUnit(r->sertifikatAkad());
        const QSet<QString> i = idUnit(r->imbAkad());
        sert.otomatis = item.isEmpty();
        // The two numbers in brackets may add up to more than the first. A unit missing both
        // papers is in both sets: one such unit and one lacking only the certificate read as 2
        // units, sertifikat 2, IMB 1.
        sert.keterangan = item.isEmpty()
                              ? QStringLiteral("Sertifikat & IMB semua unit akad sudah tersedia.")
                              : n(item.size()) +
                                    QStringLiteral(" unit sudah akad tapi dokumennya belum tersedia "
                                                   "(sertifikat ") +
                                    n(s.size()) + QStringLiteral(", IMB ") + n(i.size()) + QStringLiteral(").");
        if (!item.isEmpty())
            sert.aksi = AksiPengingat::legalSertifikat;
        sert.mendesak = !item.isEmpty();
        // Names what each unit lacks by looking its id up in the two sets, giving "Sertifikat",
        // "IMB" or "Sertifikat & IMB".
        sert.baris = barisLegal(item, [&](const BerkasUnit &u) {
            QStringList k;
            if (s.contains(u.unitId()))
                k << QStringLiteral("Sertifikat");
            if (i.contains(u.unitId()))
                k << QStringLiteral("IMB");
            return k.join(QStringLiteral(" & "));
        });
    }
    isi.tugas.append(sert);

    TugasPengingat ajb =
        dasar(QStringLiteral("ajb"), QStringLiteral("Catat AJB unit yang sudah akad"), QStringLiteral("history_edu"),
              QStringLiteral("Sudah dicek"), QStringLiteral("Buka AJB"));
    if (!r) {
        ajb.keterangan = memeriksa;
    } else {
        const QList<BerkasUnit> item = r->ajbBelum();
        ajb.otomatis = item.isEmpty();
        ajb.keterangan = item.isEmpty()
                             ? QStringLiteral("AJB semua unit akad sudah dicatat.")
                             : n(item.size()) + QStringLiteral(" unit sudah akad tapi AJB-nya belum dicatat.");
        // As with the certificates, the action is set only when there are units, but this task and
        // the next one are not raised to urgent.
        if (!item.isEmpty())
            ajb.aksi = AksiPengingat::legalAjb;
        ajb.baris = barisLegal(item, [](const BerkasUnit &u) { return u.ppjb(); });
    }
    isi.tugas.append(ajb);

    TugasPengingat pro = dasar(QStringLiteral("proses"), QStringLiteral("Pantau AJB dalam proses"),
                               QStringLiteral("autorenew"), QStringLiteral("Sudah dipantau"), QStringLiteral("Lihat"));
    if (!r) {
        pro.keterangan = memeriksa;
    } else {
        const QList<BerkasUnit> item = r->ajbProses();
        pro.otomatis = item.isEmpty();
        pro.keterangan = item.isEmpty() ? QStringLiteral("Tidak ada AJB yang sedang diproses.")
                                        : n(item.size()) + QStringLiteral(" AJB masih berstatus proses.");
        if (!item.isEmpty())
            pro.aksi = AksiPengingat::legalProses;
        // A deed without a submission date leaves the right-hand text empty, and the unit still
        // gets its row.
        pro.baris = barisLegal(item, [](const BerkasUnit &u) {
            const std::optional<QDate> aju = u.tanggalAju();
            return aju ? QStringLiteral("diajukan ") + dmy(*aju) : QString();
        });
    }
    isi.tugas.append(pro);
    return isi;
}

} // namespace pengingat

} // namespace lotwise
