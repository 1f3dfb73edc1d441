#include "services/simpan_uang.h"

#include "models/bayar_form.h"
#include "models/booking_fee.h"
#include "models/titipan_form.h"
#include "services/kirim_penjualan.h"
#include "utils/format.h"

#include <exception>

namespace lotwise {

namespace {

bool hadir(const SimpanUang &s)
{
    return !s.hidup || s.hidup();
}

bool samaIsi(const JenisUang &j, const FormBody &a, const FormBody &b)
{
    return j.sama ? j.sama(a, b) : a == b;
}

// The look-up of a post whose answer was lost or refused: a look-up that cannot be made counts
// as not found (the outcome of the post stays as its answer said).
QCoro::Task<std::optional<TemuanUang>> cariSenyap(JenisUang jenis, KirimanUang kirim)
{
    try {
        QCoro::Task<std::optional<TemuanUang>> t = jenis.cari(std::move(kirim));
        std::optional<TemuanUang> ada = co_await std::move(t);
        co_return ada;
    } catch (...) {
    }
    co_return std::nullopt;
}

// The receipt-number check of a saved post: the record found by its voucher number (unless one
// is given), its receipt number put right where Kavera did not keep it. The finding, "" for none.
QCoro::Task<QString> pastikanKuitansi(JenisUang jenis, KirimanUang kirim, std::optional<TemuanUang> temuan)
{
    if (kirim.kuitansi.isEmpty())
        co_return QString();
    try {
        if (!temuan) {
            QCoro::Task<std::optional<TemuanUang>> t = jenis.cari(kirim);
            temuan = co_await std::move(t);
        }
        if (!temuan)
            co_return jenis.kwtBelumDicek;
        if (temuan->kuitansi.trimmed() == kirim.kuitansi.trimmed())
            co_return QString();
        if (!jenis.betulkanKuitansi)
            co_return jenis.kwtHilang;
        QCoro::Task<BookingResult> t = jenis.betulkanKuitansi(kirim, *temuan);
        const BookingResult r = co_await std::move(t);
        co_return r.ok ? QString() : pesanKwtGagalDisimpan(r.pesan);
    } catch (...) {
        const QString galat = teksGalat(std::current_exception());
        co_return jenis.kwtGagalDicek ? jenis.kwtGagalDicek(galat) : jenis.kwtBelumDicek;
    }
}

QCoro::Task<HasilSimpan> selesai(JenisUang jenis, AkhirSimpan akhir, KirimanUang kirim,
                                 std::optional<TemuanUang> temuan, QString pesan)
{
    QCoro::Task<QString> t = pastikanKuitansi(jenis, kirim, temuan);
    const QString peringatan = co_await std::move(t);
    HasilSimpan h;
    h.akhir = akhir;
    h.nomor = kirim.nomor;
    h.peringatan = peringatan;
    h.pesan = pesanSnackBayar(kirim.nomor, kirim.kuitansi, pesan, peringatan);
    h.temuan = std::move(temuan);
    co_return h;
}

HasilSimpan gagal(QString pesan, std::optional<KirimanUang> tertunda = std::nullopt)
{
    HasilSimpan h;
    h.akhir = AkhirSimpan::gagal;
    h.pesan = std::move(pesan);
    h.tertunda = std::move(tertunda);
    return h;
}

HasilSimpan ditinggal()
{
    HasilSimpan h;
    h.akhir = AkhirSimpan::ditinggal;
    return h;
}

} // namespace

QCoro::Task<HasilSimpan> SimpanUang::simpan(SimpanUang s)
{
    const JenisUang &jenis = s.jenis;

    // The project's pattern (its read never fails the save: the default stands in).
    FormatKwt format = FormatKwt::bawaan();
    if (s.format.sah()) {
        const HasilBersama<FormatKwt> sumber = s.format;
        try {
            format = co_await sumber;
        } catch (...) {
        }
    }
    if (!hadir(s))
        co_return ditinggal();
    const QString kuitansi = format.susun(s.teksKuitansi, s.tanggal);

    // A post that got no answer may have been recorded: it is looked up by its voucher number
    // first, and only when Kavera does not hold it is a new one posted.
    if (s.tertunda) {
        const KirimanUang lama = *s.tertunda;
        std::optional<TemuanUang> ada;
        try {
            QCoro::Task<std::optional<TemuanUang>> t = jenis.cari(lama);
            ada = co_await std::move(t);
        } catch (...) {
            co_return gagal(jenis.pesanCekGagal(lama.nomor, teksGalat(std::current_exception())), lama);
        }
        if (ada) {
            if (!hadir(s))
                co_return ditinggal();
            // Kavera holds it: what the form holds now must be what was posted, or the change is
            // said, not dropped.
            bool sama = false;
            try {
                sama = samaIsi(jenis, lama.body, s.body(lama.nomor, kuitansi));
            } catch (const DataTidakValid &) {
            }
            if (!sama) {
                HasilSimpan h;
                h.akhir = AkhirSimpan::berbeda;
                h.nomor = lama.nomor;
                h.pesan = jenis.benda + u' ' + lama.nomor + QStringLiteral(" sudah tersimpan dengan ") +
                          rupiah(ada->adaJumlah ? ada->rupiah : lama.jumlah / jenis.perRupiah) +
                          QStringLiteral("; perubahan belum disimpan. ") + jenis.ubahLewat;
                h.tertunda = lama;
                h.temuan = ada;
                co_return h;
            }
            QCoro::Task<HasilSimpan> t = selesai(jenis, AkhirSimpan::ditemukan, lama, ada, jenis.tersimpan);
            HasilSimpan h = co_await std::move(t);
            co_return h;
        }
    }

    // A fresh voucher number.
    QString nomor;
    try {
        QCoro::Task<QString> t = jenis.nomorBaru();
        nomor = co_await std::move(t);
    } catch (...) {
        if (!hadir(s))
            co_return ditinggal();
        co_return gagal(pesanNomorGagal(teksGalat(std::current_exception())));
    }
    if (!hadir(s))
        co_return ditinggal();

    KirimanUang kirim;
    try {
        kirim = KirimanUang{s.body(nomor, kuitansi), nomor, kuitansi, s.jumlah};
    } catch (const DataTidakValid &e) {
        co_return gagal(e.message);
    }

    // Once the number is in, the post is made and followed up even if the form closes meanwhile.
    QCoro::Task<BookingResult> tk = jenis.kirim(kirim.body);
    const BookingResult hasil = co_await std::move(tk);
    std::optional<TemuanUang> ada;
    if (!hasil.ok) {
        // A refusal can follow a post that landed (a post resent on a closed connection is refused
        // as a double), and a lost answer says nothing: Kavera's records say what happened.
        QCoro::Task<std::optional<TemuanUang>> t = cariSenyap(jenis, kirim);
        ada = co_await std::move(t);
        if (!ada) {
            HasilSimpan h;
            h.nomor = nomor;
            if (hasil.takPasti) {
                h.akhir = AkhirSimpan::takPasti;
                h.pesan = jenis.pesanTakPasti(nomor);
                h.tertunda = kirim;
            } else {
                h.akhir = AkhirSimpan::ditolak;
                h.pesan = hasil.pesan;
            }
            co_return h;
        }
    }
    QCoro::Task<HasilSimpan> t =
        selesai(jenis, AkhirSimpan::tersimpan, kirim, ada, hasil.ok ? hasil.pesan : jenis.tersimpan);
    HasilSimpan h = co_await std::move(t);
    co_return h;
}

// ---- the kinds

JenisUang jenisPembayaran(std::shared_ptr<KaveraApi> api, const KontrakBayar &kontrak, QString proyekId,
                          Rekening rekening, QDate tanggal, KirimUang kirim)
{
    JenisUang j;
    j.cari = [api, kontrak, proyekId](KirimanUang k) -> QCoro::Task<std::optional<TemuanUang>> {
        QCoro::Task<std::optional<PembayaranKonsumen>> t = api->cariPembayaran(k.nomor, proyekId);
        const std::optional<PembayaranKonsumen> p = co_await std::move(t);
        if (!p || !pembayaranKiriman(*p, kontrak, k.jumlah))
            co_return std::nullopt;
        co_return TemuanUang{p->id(), p->kuitansi(), p->total(), p->total() != 0};
    };
    j.nomorBaru = [api, proyekId, rekening, tanggal]() -> QCoro::Task<QString> {
        QCoro::Task<QString> t = api->fetchNomorBuktiBayar(kodeBukti(rekening), proyekId, rekening.id, tanggal);
        QString nomor = co_await std::move(t);
        co_return nomor;
    };
    j.kirim = std::move(kirim);
    j.betulkanKuitansi = [api](const KirimanUang &k, const TemuanUang &p) -> QCoro::Task<BookingResult> {
        QCoro::Task<BookingResult> t = api->ubahPembayaran(bodyUbahPembayaran(k.body, p.id, k.kuitansi));
        const BookingResult r = co_await std::move(t);
        co_return r;
    };
    j.perRupiah = 100;
    j.benda = QStringLiteral("Pembayaran");
    j.tersimpan = QStringLiteral("Pembayaran tersimpan.");
    j.ubahLewat = QStringLiteral("Ubah lewat menu ⋮ di riwayat pembayaran.");
    j.pesanTakPasti = pesanBayarTakPasti;
    j.pesanCekGagal = pesanCekUlangGagal;
    j.kwtBelumDicek = kKwtBelumDicek;
    j.kwtGagalDicek = pesanKwtGagalDicek;
    return j;
}

JenisUang jenisTitipan(std::shared_ptr<KaveraApi> api, const KontrakTitipan &kontrak, QString proyekId,
                       QString proyekDetail, QString rekeningId, QDate tanggal, KirimUang kirim)
{
    JenisUang j;
    // Deposits are listed by date: the post is looked for around the day it carried.
    j.cari = [api, kontrak, proyekId, tanggal](KirimanUang k) -> QCoro::Task<std::optional<TemuanUang>> {
        const QDate hari = QDate::fromString(k.body[QStringLiteral("prop_ttp_tgl")].left(10), Qt::ISODate);
        QCoro::Task<std::optional<PembayaranTitipan>> t =
            api->cariPembayaranTitipan(k.nomor, proyekId, hari.isValid() ? hari : tanggal);
        const std::optional<PembayaranTitipan> p = co_await std::move(t);
        if (!p || !titipanKiriman(*p, kontrak, k.jumlah))
            co_return std::nullopt;
        co_return TemuanUang{p->id(), p->kuitansi(), p->total, p->data.ada("total_pembayaran")};
    };
    j.nomorBaru = [api, proyekDetail, rekeningId, tanggal]() -> QCoro::Task<QString> {
        QCoro::Task<QString> t = api->fetchNomorTitipan(proyekDetail, rekeningId, tanggal);
        QString nomor = co_await std::move(t);
        co_return nomor;
    };
    j.kirim = std::move(kirim);
    // The payment time carries the time of day of each try: the day is what the cashier chose.
    j.sama = [](const FormBody &a, const FormBody &b) {
        const QString waktu = QStringLiteral("prop_ttp_tgl");
        FormBody x = a;
        FormBody y = b;
        x.set(waktu, a[waktu].left(10));
        y.set(waktu, b[waktu].left(10));
        return x == y;
    };
    j.benda = QStringLiteral("Pembayaran");
    j.tersimpan = QStringLiteral("Pembayaran titipan tersimpan.");
    j.ubahLewat = QStringLiteral("Ubah lewat menu ⋮ di riwayat titipan.");
    j.pesanTakPasti = pesanBayarTakPasti;
    j.pesanCekGagal = pesanCekUlangGagal;
    j.kwtBelumDicek = kKwtTitipanBelumDicek;
    j.kwtHilang = kKwtTitipanHilang;
    return j;
}

JenisUang jenisTerimaBf(std::shared_ptr<KaveraApi> api, QString proyekId, QString bookId, Rekening rekening,
                        QDate tanggal, KirimUang kirim)
{
    JenisUang j;
    j.cari = [api, proyekId, bookId](KirimanUang k) -> QCoro::Task<std::optional<TemuanUang>> {
        QCoro::Task<QList<PenerimaanBf>> t = api->fetchPenerimaanBf(proyekId);
        const QList<PenerimaanBf> semua = co_await std::move(t);
        const std::optional<PenerimaanBf> p = cariTerimaBf(semua, k.nomor, bookId);
        if (!p)
            co_return std::nullopt;
        co_return TemuanUang{p->id, p->kuitansi, p->nominal, p->nominal != 0};
    };
    j.nomorBaru = [api, proyekId, rekening, tanggal]() -> QCoro::Task<QString> {
        QCoro::Task<QString> t = api->fetchNomorBuktiBayar(kodeBukti(rekening), proyekId, rekening.id, tanggal);
        QString nomor = co_await std::move(t);
        co_return nomor;
    };
    j.kirim = std::move(kirim);
    j.benda = QStringLiteral("Penerimaan");
    j.tersimpan = QStringLiteral("Penerimaan tersimpan.");
    j.ubahLewat = QStringLiteral("Periksa di daftar Diterima.");
    j.pesanTakPasti = pesanTerimaBfTakPasti;
    j.pesanCekGagal = pesanCekTerimaBfGagal;
    j.kwtBelumDicek = QStringLiteral("Nomor kwitansi belum bisa dicek, periksa di daftar Diterima.");
    j.kwtHilang = QStringLiteral("Nomor kwitansi tidak ikut tersimpan — isi lewat web Kavera.");
    return j;
}

} // namespace lotwise
