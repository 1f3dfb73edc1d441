#include "services/kirim_penjualan.h"

#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/master_data.h"

#include <QSet>
#include <QStringList>

#include <exception>
#include <optional>
#include <utility>

namespace lotwise {

QList<PenjualanInput *> BatchPenjualan::ubah() const
{
    QList<PenjualanInput *> hasil;
    hasil.reserve(qsizetype(items.size()));
    for (const auto &p : items)
        hasil.append(p.get());
    return hasil;
}

QList<const PenjualanInput *> BatchPenjualan::semua() const
{
    QList<const PenjualanInput *> hasil;
    hasil.reserve(qsizetype(items.size()));
    for (const auto &p : items)
        hasil.append(p.get());
    return hasil;
}

bool KeluaranPenjualan::gagal() const
{
    switch (hasil) {
    case HasilPenjualan::nomorGanda:
    case HasilPenjualan::nomorDipakai:
    case HasilPenjualan::nomorTakTerperiksa:
    case HasilPenjualan::nomorTakDiambil:
    case HasilPenjualan::ditolak:
    case HasilPenjualan::takPasti:
        return true;
    case HasilPenjualan::terkirim:
    case HasilPenjualan::sudahTerkirim:
    case HasilPenjualan::tidakDikirim:
    case HasilPenjualan::aksesDitolak:
    case HasilPenjualan::belumLengkap:
        break;
    }
    return false;
}

namespace {

bool masihAda(const KirimPenjualan &k)
{
    return !k.hidup || k.hidup();
}

// Asks for the go-ahead: nothing when the send goes on, else how it ended (refused, or the
// page went away while it asked).
QCoro::Task<std::optional<AkhirKirim>> mintaPersetujuan(const KirimPenjualan &k, QList<PenjualanInput *> daftar)
{
    bool ya = true;
    if (k.konfirmasi) {
        QCoro::Task<bool> tk = k.konfirmasi(std::move(daftar));
        ya = co_await std::move(tk);
    }
    if (!masihAda(k))
        co_return AkhirKirim::ditinggal;
    if (!ya)
        co_return AkhirKirim::batal;
    co_return std::nullopt;
}

void beriTahu(const KirimPenjualan &k, TahapKirim tahap, PenjualanInput *p = nullptr)
{
    if (k.kemajuan)
        k.kemajuan(KemajuanKirim{tahap, p});
}

// Every sale of the batch not yet tried; the ones an earlier send delivered are left alone.
HasilKirim hasilAwal(const BatchPenjualan &batch)
{
    HasilKirim h;
    for (const auto &p : batch.items) {
        KeluaranPenjualan k;
        if (p->status == KirimStatus::success)
            k.hasil = HasilPenjualan::sudahTerkirim;
        h.penjualan.append(k);
    }
    return h;
}

// Marks the unsent sales that fail the test; true when one does. `pertama` is the first.
template <typename Uji>
bool tandai(const BatchPenjualan &batch, HasilKirim &h, HasilPenjualan hasil, QStringList &posisi, Uji uji)
{
    for (size_t i = 0; i < batch.items.size(); ++i) {
        const PenjualanInput &p = *batch.items[i];
        if (p.status != KirimStatus::success && uji(p)) {
            h.penjualan[qsizetype(i)].hasil = hasil;
            posisi << QString::number(i + 1);
            if (h.pertama < 0)
                h.pertama = int(i);
        }
    }
    return h.pertama >= 0;
}

// The checks before anything is posted: projects the account may not use, then incomplete
// sales. Nothing when the batch may go on; the ending, with its message, when it stops (also
// when the caller went away meanwhile).
QCoro::Task<std::optional<HasilKirim>> periksa(const KirimPenjualan &k)
{
    std::shared_ptr<BatchPenjualan> batch = k.batch;
    std::optional<QSet<QString>> akses;
    try {
        std::shared_ptr<MasterData> master = k.master;
        QCoro::Task<QSet<QString>> ta = master->aksesIds();
        akses = co_await std::move(ta);
    } catch (...) {
        akses.reset();
    }
    HasilKirim h = hasilAwal(*batch);
    if (!masihAda(k)) {
        h.akhir = AkhirKirim::ditinggal;
        co_return h;
    }
    QStringList posisi;
    if (akses && tandai(*batch, h, HasilPenjualan::aksesDitolak, posisi,
                        [&](const PenjualanInput &p) { return p.proyek && !akses->contains(p.proyek->id); })) {
        h.akhir = AkhirKirim::aksesDitolak;
        h.pesan = QStringLiteral("Penjualan %1 memakai proyek yang tidak bisa Anda akses. Ganti proyeknya atau "
                                 "hubungi admin.")
                      .arg(posisi.join(QStringLiteral(", ")));
        co_return h;
    }
    if (tandai(*batch, h, HasilPenjualan::belumLengkap, posisi, [](const PenjualanInput &p) { return !p.lengkap(); })) {
        h.akhir = AkhirKirim::belumLengkap;
        h.pesan = QStringLiteral("Penjualan %1 belum lengkap.").arg(posisi.join(QStringLiteral(", ")));
        co_return h;
    }
    co_return std::nullopt;
}

QList<PenjualanInput *> belumTerkirim(const BatchPenjualan &batch)
{
    QList<PenjualanInput *> daftar;
    for (const auto &p : batch.items)
        if (p->status != KirimStatus::success)
            daftar.append(p.get());
    return daftar;
}

qsizetype posisiDi(const BatchPenjualan &batch, const PenjualanInput *p)
{
    for (size_t i = 0; i < batch.items.size(); ++i)
        if (batch.items[i].get() == p)
            return qsizetype(i);
    return -1;
}

// A sale stopped by its number: failed, with the message it shows.
void gagalNomor(KeluaranPenjualan &keluaran, PenjualanInput *p, HasilPenjualan hasil, const QString &nomor,
                const QString &pesan)
{
    p->status = KirimStatus::failed;
    p->gagal = pesan;
    keluaran.hasil = hasil;
    keluaran.nomor = nomor;
    keluaran.pesan = pesan;
}

void catatJawaban(KeluaranPenjualan &keluaran, PenjualanInput *p, const BookingResult &jawab)
{
    // A refused session is told as the rest of the app tells it, not in Kavera's words.
    const QString pesan = jawab.sesiBerakhir ? teksSesiBerakhir : jawab.pesan;
    p->status = jawab.ok ? KirimStatus::success : KirimStatus::failed;
    p->gagal = pesan;
    keluaran.hasil = jawab.ok ? HasilPenjualan::terkirim : HasilPenjualan::ditolak;
    keluaran.pesan = pesan;
}

bool samaTeks(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Whether the booking Kavera holds under the sale's number is this sale: its unit and its
// customer.
bool bookingIni(const BookingRingkas &b, const PenjualanInput &p)
{
    return p.unit && samaTeks(b.blok, p.unit->blok) && samaTeks(b.konsumen, p.nama.teks());
}

void catatTerkirim(KeluaranPenjualan &keluaran, PenjualanInput *p, const QString &nomor)
{
    const QString pesan = QStringLiteral("Booking %1 tersimpan di Kavera.").arg(nomor);
    p->status = KirimStatus::success;
    p->gagal = pesan;
    p->nomorTakPasti.clear();
    keluaran.hasil = HasilPenjualan::terkirim;
    keluaran.pesan = pesan;
}

// The outcome stays unknown: the sale keeps its draft and the number, which the next send
// looks up before it posts anything.
void catatTakPasti(KeluaranPenjualan &keluaran, PenjualanInput *p, const QString &nomor, const QString &sebab)
{
    const QString pesan = QStringLiteral("Belum pasti terkirim: server tidak menjawab dan daftar booking belum bisa "
                                         "diperiksa (%2); booking %1 akan dicek ulang sebelum dikirim lagi.")
                              .arg(nomor, sebab);
    p->status = KirimStatus::failed;
    p->gagal = pesan;
    p->nomorTakPasti = nomor;
    keluaran.hasil = HasilPenjualan::takPasti;
    keluaran.nomor = nomor;
    keluaran.pesan = pesan;
}

// Looks the number up in Kavera: the booking held under it, none, or the failure of the read.
struct Cari {
    std::optional<BookingRingkas> booking;
    std::optional<QString> galat;
};

QCoro::Task<Cari> cariNomor(std::shared_ptr<KaveraApi> api, const PenjualanInput *p, QString nomor)
{
    Cari c;
    try {
        QCoro::Task<std::optional<BookingRingkas>> t =
            api->cariBookingNomor(p->proyek ? p->proyek->id : QString(), std::move(nomor));
        c.booking = co_await std::move(t);
    } catch (...) {
        c.galat = pesanGalat(std::current_exception(), kavera::tidakTerhubung);
    }
    co_return c;
}

// Whether the booking Kavera holds carries the edit that was posted: every edited value the
// row holds reads the same (numbers by their value: "1500000" and "1500000.00" agree).
bool ubahTersimpan(const FormBody &body, const BookingDetail &d)
{
    static const char *const kunci[] = {"book_tgl", "book_jthtempo", "cus_id",    "cr_byr",   "mrk_id",
                                        "book_nom", "book_nom_jual", "book_disc", "book_ppn", "book_nom_lain",
                                        "nom_um",   "disc_um",       "persen_um", "book_ket", "book_exclude"};
    const auto sama = [](const QString &a, const QString &b) {
        if (a == b)
            return true;
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        return okA && okB && x == y;
    };
    int dibanding = 0;
    for (const char *k : kunci) {
        const QString nama = QString::fromLatin1(k);
        const std::optional<QString> dikirim = body.value(nama);
        if (!dikirim || !d.data.objek().contains(k))
            continue;
        if (!sama(dikirim->trimmed(), d.s(k)))
            return false;
        ++dibanding;
    }
    return dibanding > 0;
}

} // namespace

QCoro::Task<HasilKirim> KirimPenjualan::kirim(KirimPenjualan k)
{
    std::shared_ptr<BatchPenjualan> batch = k.batch;
    std::shared_ptr<KaveraApi> api = k.api;
    const DraftStore store = k.draf;

    QCoro::Task<std::optional<HasilKirim>> tp = periksa(k);
    std::optional<HasilKirim> berhenti = co_await std::move(tp);
    if (berhenti)
        co_return std::move(*berhenti);
    HasilKirim h = hasilAwal(*batch);
    const QList<PenjualanInput *> daftar = belumTerkirim(*batch);
    if (daftar.isEmpty())
        co_return h;
    QCoro::Task<std::optional<AkhirKirim>> tk = mintaPersetujuan(k, daftar);
    if (const std::optional<AkhirKirim> akhir = co_await std::move(tk)) {
        h.akhir = *akhir;
        co_return h;
    }

    beriTahu(k, TahapKirim::mulai);
    for (PenjualanInput *p : daftar) {
        if (!masihAda(k)) {
            h.akhir = AkhirKirim::ditinggal;
            co_return h;
        }
        KeluaranPenjualan &keluaran = h.penjualan[posisiDi(*batch, p)];
        p->status = KirimStatus::sending;
        beriTahu(k, TahapKirim::penjualan, p);

        // An earlier post of this sale got no answer: Kavera is asked first, and the sale is
        // never posted a second time while it may hold it.
        if (!p->nomorTakPasti.isEmpty()) {
            const QString nomor = p->nomorTakPasti;
            QCoro::Task<Cari> tc = cariNomor(api, p, nomor);
            const Cari c = co_await std::move(tc);
            keluaran.nomor = nomor;
            if (c.galat || (c.booking && bookingIni(*c.booking, *p))) {
                if (c.galat)
                    catatTakPasti(keluaran, p, nomor, *c.galat);
                else
                    catatTerkirim(keluaran, p, nomor);
                if (!masihAda(k)) {
                    h.akhir = AkhirKirim::ditinggal;
                    co_return h;
                }
                beriTahu(k, TahapKirim::dijawab, p);
                continue;
            }
            // Kavera does not hold it: the sale goes out as any other.
            p->nomorTakPasti.clear();
            if (!masihAda(k)) {
                h.akhir = AkhirKirim::ditinggal;
                co_return h;
            }
        }

        if (p->nomorManual) {
            const QString nomor = p->bookNo.teks().trimmed();
            bool ganda = false;
            for (const PenjualanInput *q : daftar)
                if (q != p && q->nomorManual && q->bookNo.teks().trimmed().compare(nomor, Qt::CaseInsensitive) == 0)
                    ganda = true;
            bool dipakai = false;
            std::optional<QString> tidakTerperiksa;
            if (!ganda) {
                // A check that could not be made fails the sale rather than letting it go out
                // on a number nobody checked: that could make a duplicate booking number.
                try {
                    QCoro::Task<bool> tc = api->nomorBookingDipakai(p->proyek ? p->proyek->id : QString(), nomor);
                    dipakai = co_await std::move(tc);
                } catch (...) {
                    tidakTerperiksa = pesanGalat(std::current_exception(), kavera::tidakTerhubung);
                }
            }
            if (!masihAda(k)) {
                h.akhir = AkhirKirim::ditinggal;
                co_return h;
            }
            if (ganda || dipakai || tidakTerperiksa) {
                if (tidakTerperiksa)
                    gagalNomor(keluaran, p, HasilPenjualan::nomorTakTerperiksa, nomor,
                               QStringLiteral("Nomor booking %1 belum bisa diperiksa (%2) — coba kirim ulang.")
                                   .arg(nomor, *tidakTerperiksa));
                else
                    gagalNomor(keluaran, p, ganda ? HasilPenjualan::nomorGanda : HasilPenjualan::nomorDipakai, nomor,
                               QStringLiteral("Nomor booking %1 sudah dipakai — ganti nomornya atau kembali ke "
                                              "nomor otomatis.")
                                   .arg(nomor));
                beriTahu(k, TahapKirim::dijawab, p);
                continue;
            }
        } else {
            try {
                QCoro::Task<QString> tn = api->fetchNomorBooking(p->proyek ? p->proyek->id : QString(), p->tanggal);
                const QString nomor = co_await std::move(tn);
                if (!masihAda(k)) {
                    h.akhir = AkhirKirim::ditinggal;
                    co_return h;
                }
                p->bookNo.setTeks(nomor);
            } catch (...) {
                if (!masihAda(k)) {
                    h.akhir = AkhirKirim::ditinggal;
                    co_return h;
                }
                // The number the sale already shows still serves.
                if (p->bookNo.teks().trimmed().isEmpty()) {
                    gagalNomor(keluaran, p, HasilPenjualan::nomorTakDiambil, QString(),
                               QStringLiteral(
                                   "Nomor booking tidak bisa diambil — periksa koneksi internet lalu kirim ulang."));
                    beriTahu(k, TahapKirim::dijawab, p);
                    continue;
                }
                keluaran.nomorPratinjau = true;
            }
        }

        const FormBody body = p->toBookingFields(k.company);
        keluaran.nomor = body[QStringLiteral("book_no")];
        QCoro::Task<BookingResult> tb = api->createBooking(body);
        beriTahu(k, TahapKirim::posting, p);
        const BookingResult jawab = co_await std::move(tb);
        // The answer is recorded even when the caller went away meanwhile: the sale's draft
        // must not outlive a booking Kavera now holds.
        if (jawab.ok) {
            catatJawaban(keluaran, p, jawab);
        } else {
            // A lost answer, or a refusal (a create sent twice is refused for its number),
            // says nothing sure: Kavera may hold this very booking. It is looked up first.
            QCoro::Task<Cari> tc = cariNomor(api, p, keluaran.nomor);
            const Cari c = co_await std::move(tc);
            if (c.booking && bookingIni(*c.booking, *p))
                catatTerkirim(keluaran, p, keluaran.nomor);
            else if (jawab.takPasti && c.galat)
                catatTakPasti(keluaran, p, keluaran.nomor, *c.galat);
            else if (jawab.takPasti)
                catatJawaban(keluaran, p,
                             BookingResult{false, QStringLiteral("Server tidak menjawab dan booking tidak tersimpan "
                                                                 "di Kavera — kirim ulang.")});
            else
                catatJawaban(keluaran, p, jawab);
        }
        if (!masihAda(k)) {
            try {
                QCoro::Task<int> ts = store.simpan(batch->semua());
                co_await std::move(ts);
            } catch (...) {
            }
            h.akhir = AkhirKirim::ditinggal;
            co_return h;
        }
        beriTahu(k, TahapKirim::dijawab, p);
    }

    beriTahu(k, TahapKirim::selesai);
    try {
        QCoro::Task<int> ts = store.simpan(batch->semua());
        co_await std::move(ts);
    } catch (...) {
        h.drafGagal = true;
    }
    // A sale whose outcome is unknown is not told as a failure: it may be in Kavera already.
    int gagal = 0;
    int takPasti = 0;
    for (qsizetype i = 0; i < h.penjualan.size(); ++i)
        if (h.penjualan[i].gagal()) {
            ++(h.penjualan[i].hasil == HasilPenjualan::takPasti ? takPasti : gagal);
            if (h.pertama < 0)
                h.pertama = int(i);
        }
    if (gagal + takPasti > 0) {
        h.akhir = AkhirKirim::adaGagal;
        if (takPasti == 0)
            h.pesan = QStringLiteral("%1 penjualan gagal dikirim.").arg(gagal);
        else if (gagal == 0)
            h.pesan = QStringLiteral("%1 penjualan belum pasti terkirim; akan dicek ulang sebelum dikirim lagi.")
                          .arg(takPasti);
        else
            h.pesan = QStringLiteral("%1 penjualan gagal dikirim, %2 belum pasti terkirim; yang belum pasti akan dicek "
                                     "ulang sebelum dikirim lagi.")
                          .arg(gagal)
                          .arg(takPasti);
    } else {
        h.akhir = AkhirKirim::semuaTerkirim;
    }
    co_return h;
}

QCoro::Task<HasilKirim> KirimPenjualan::simpanUbah(KirimPenjualan k)
{
    std::shared_ptr<BatchPenjualan> batch = k.batch;
    std::shared_ptr<KaveraApi> api = k.api;

    QCoro::Task<std::optional<HasilKirim>> tp = periksa(k);
    std::optional<HasilKirim> berhenti = co_await std::move(tp);
    if (berhenti)
        co_return std::move(*berhenti);
    HasilKirim h = hasilAwal(*batch);
    const QList<PenjualanInput *> daftar = belumTerkirim(*batch);
    if (daftar.isEmpty())
        co_return h;
    PenjualanInput *p = daftar.first();
    KeluaranPenjualan &keluaran = h.penjualan[posisiDi(*batch, p)];
    const QString nama = p->nama.teks().trimmed();
    const QString blok = p->unit ? p->unit->blok : QString();
    QCoro::Task<std::optional<AkhirKirim>> tk = mintaPersetujuan(k, {p});
    if (const std::optional<AkhirKirim> akhir = co_await std::move(tk)) {
        h.akhir = *akhir;
        co_return h;
    }
    p->status = KirimStatus::sending;
    beriTahu(k, TahapKirim::mulai, p);
    QStringList detail;
    if (!nama.isEmpty())
        detail << nama;
    if (!blok.isEmpty())
        detail << blok;
    const FormBody body = p->toUpdateFields(k.company);
    keluaran.nomor = body[QStringLiteral("book_no")];
    QCoro::Task<BookingResult> tu = api->updateBooking(body, detail.join(QStringLiteral(" · ")));
    BookingResult jawab = co_await std::move(tu);
    if (jawab.takPasti) {
        // The update may have landed: the booking is read again and compared before anything
        // else is offered.
        const QString nomor = p->bookNo.teks().trimmed();
        try {
            QCoro::Task<BookingDetail> td = api->fetchBookingDetailSegar(p->bookId);
            const BookingDetail d = co_await std::move(td);
            if (ubahTersimpan(body, d))
                jawab = BookingResult{true, QStringLiteral("Perubahan tersimpan di Kavera.")};
            else
                jawab = BookingResult{false, QStringLiteral("Server tidak menjawab dan perubahan booking %1 belum "
                                                            "tersimpan di Kavera — simpan lagi.")
                                                 .arg(nomor)};
        } catch (...) {
            jawab.pesan =
                QStringLiteral("Belum pasti tersimpan: server tidak menjawab dan booking %1 belum bisa dibaca "
                               "ulang (%2). Buka lagi bookingnya untuk memeriksa sebelum menyimpan lagi.")
                    .arg(nomor, pesanGalat(std::current_exception(), kavera::tidakTerhubung));
        }
    }
    catatJawaban(keluaran, p, jawab);
    // Shown as outcome unknown until a later save answers.
    p->nomorTakPasti = jawab.takPasti ? p->bookNo.teks().trimmed() : QString();
    if (jawab.takPasti)
        keluaran.hasil = HasilPenjualan::takPasti;
    if (!masihAda(k)) {
        h.akhir = AkhirKirim::ditinggal;
        co_return h;
    }
    beriTahu(k, TahapKirim::dijawab, p);
    if (jawab.ok) {
        h.akhir = AkhirKirim::semuaTerkirim;
        h.pesan = QStringLiteral("Booking %1 diubah — %2").arg(p->bookNo.teks(), jawab.pesan);
    } else {
        h.akhir = AkhirKirim::adaGagal;
        h.pertama = int(posisiDi(*batch, p));
        h.pesan = jawab.takPasti ? jawab.pesan : QStringLiteral("Gagal menyimpan: ") + jawab.pesan;
    }
    co_return h;
}

} // namespace lotwise
