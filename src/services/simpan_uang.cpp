#include "services/simpan_uang.h"

#include "models/bayar_form.h"
#include "models/booking_fee.h"
#include "models/titipan_form.h"
#include "services/galat.h"
#include "services/kirim_penjualan.h"
#include "utils/format.h"

#include <exception>

namespace lotwise {

namespace {

template <class Isi> bool hadir(const SimpanRekam<Isi> &s)
{
    return !s.hidup || s.hidup();
}

template <class Isi> bool samaIsi(const JenisRekam<Isi> &j, const Isi &a, const Isi &b)
{
    return j.sama ? j.sama(a, b) : a == b;
}

// The look-up of a post whose answer was lost or refused: a look-up that cannot be made counts
// as not found (the outcome of the post stays as its answer said).
template <class Isi>
QCoro::Task<std::optional<TemuanRekam<Isi>>> cariSenyap(JenisRekam<Isi> jenis, KirimanRekam<Isi> kirim)
{
    try {
        QCoro::Task<std::optional<TemuanRekam<Isi>>> t = jenis.cari(std::move(kirim));
        std::optional<TemuanRekam<Isi>> ada = co_await std::move(t);
        co_return ada;
    } catch (...) {
    }
    co_return std::nullopt;
}

// The receipt-number check of a saved post: the record found by its voucher number (unless one
// is given), its receipt number put right where Kavera did not keep it. The finding, "" for none.
template <class Isi>
QCoro::Task<QString> pastikanKuitansi(JenisRekam<Isi> jenis, KirimanRekam<Isi> kirim,
                                      std::optional<TemuanRekam<Isi>> temuan)
{
    if (kirim.kuitansi.isEmpty())
        co_return QString();
    try {
        if (!temuan) {
            QCoro::Task<std::optional<TemuanRekam<Isi>>> t = jenis.cari(kirim);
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
        const QString galat = pesanGalat(std::current_exception());
        co_return jenis.kwtGagalDicek ? jenis.kwtGagalDicek(galat) : jenis.kwtBelumDicek;
    }
}

template <class Isi>
QCoro::Task<HasilRekam<Isi>> selesai(JenisRekam<Isi> jenis, AkhirSimpan akhir, KirimanRekam<Isi> kirim,
                                     std::optional<TemuanRekam<Isi>> temuan, QString pesan,
                                     std::optional<Isi> rekam = std::nullopt)
{
    QCoro::Task<QString> t = pastikanKuitansi(jenis, kirim, temuan);
    const QString peringatan = co_await std::move(t);
    HasilRekam<Isi> h;
    h.akhir = akhir;
    h.nomor = kirim.nomor;
    h.peringatan = peringatan;
    h.pesan = pesanSnackBayar(kirim.nomor, kirim.kuitansi, pesan, peringatan);
    if (!rekam && temuan)
        rekam = temuan->rekam;
    h.rekam = std::move(rekam);
    h.temuan = std::move(temuan);
    co_return h;
}

template <class Isi> HasilRekam<Isi> gagal(QString pesan, std::optional<KirimanRekam<Isi>> tertunda = std::nullopt)
{
    HasilRekam<Isi> h;
    h.akhir = AkhirSimpan::gagal;
    h.pesan = std::move(pesan);
    h.tertunda = std::move(tertunda);
    return h;
}

template <class Isi> HasilRekam<Isi> ditinggal()
{
    HasilRekam<Isi> h;
    h.akhir = AkhirSimpan::ditinggal;
    return h;
}

} // namespace

template <class Isi> QCoro::Task<HasilRekam<Isi>> SimpanRekam<Isi>::simpan(SimpanRekam s)
{
    using Hasil = HasilRekam<Isi>;
    using Kiriman = KirimanRekam<Isi>;
    using Temuan = TemuanRekam<Isi>;
    const JenisRekam<Isi> &jenis = s.jenis;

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
        co_return ditinggal<Isi>();
    const QString kuitansi = format.susun(s.teksKuitansi, s.tanggal);
    // Where the receipt number is the record's own number, there is no other to check.
    const QString kuitansiLain = jenis.nomorBaru ? kuitansi : QString();

    // A post that got no answer may have been recorded: it is looked up by its voucher number
    // first, and only when it is not held is a new one posted.
    std::optional<Kiriman> ubah;
    if (s.tertunda) {
        const Kiriman lama = *s.tertunda;
        std::optional<Temuan> ada;
        try {
            QCoro::Task<std::optional<Temuan>> t = jenis.cari(lama);
            ada = co_await std::move(t);
        } catch (...) {
            co_return gagal<Isi>(jenis.pesanCekGagal(lama.nomor, pesanGalat(std::current_exception())), lama);
        }
        if (ada) {
            if (!hadir(s))
                co_return ditinggal<Isi>();
            // It is held: what the form holds now must be what was posted, or the change is
            // said, not dropped (or posted as an edit of it, where the kind can).
            const QString nomor = jenis.nomorBaru ? lama.nomor : kuitansi;
            std::optional<Isi> kini;
            try {
                kini = s.body(nomor, kuitansiLain);
            } catch (const DataTidakValid &e) {
                if (jenis.jadikanUbah)
                    co_return gagal<Isi>(e.message, lama);
            }
            const bool sama = kini && samaIsi(jenis, lama.body, *kini);
            if (!sama && jenis.jadikanUbah) {
                ubah = Kiriman{jenis.jadikanUbah(std::move(*kini), *ada), nomor, kuitansiLain, s.jumlah};
            } else if (!sama) {
                Hasil h;
                h.akhir = AkhirSimpan::berbeda;
                h.nomor = lama.nomor;
                h.pesan = jenis.benda + u' ' + lama.nomor + QStringLiteral(" sudah tersimpan dengan ") +
                          rupiah(ada->adaJumlah ? ada->rupiah : lama.jumlah / jenis.perRupiah) +
                          QStringLiteral("; perubahan belum disimpan. ") + jenis.ubahLewat;
                h.tertunda = lama;
                h.temuan = ada;
                co_return h;
            } else {
                QCoro::Task<Hasil> t = selesai(jenis, AkhirSimpan::ditemukan, lama, ada, jenis.tersimpan);
                Hasil h = co_await std::move(t);
                co_return h;
            }
        }
    }

    Kiriman kirim;
    if (ubah) {
        kirim = std::move(*ubah);
    } else {
        // A fresh voucher number (or the receipt number, where it is the record's).
        QString nomor = kuitansi;
        if (jenis.nomorBaru) {
            try {
                QCoro::Task<QString> t = jenis.nomorBaru();
                nomor = co_await std::move(t);
            } catch (...) {
                if (!hadir(s))
                    co_return ditinggal<Isi>();
                co_return gagal<Isi>(pesanNomorGagal(pesanGalat(std::current_exception())));
            }
        }
        if (!hadir(s))
            co_return ditinggal<Isi>();
        try {
            kirim = Kiriman{s.body(nomor, kuitansiLain), nomor, kuitansiLain, s.jumlah};
        } catch (const DataTidakValid &e) {
            co_return gagal<Isi>(e.message);
        }
    }
    if (s.periksa) {
        QCoro::Task<std::optional<QString>> t = s.periksa(kirim.body);
        const std::optional<QString> tolak = co_await std::move(t);
        if (!hadir(s))
            co_return ditinggal<Isi>();
        // The earlier post stays open: the next try looks it up again.
        if (tolak)
            co_return gagal<Isi>(*tolak, s.tertunda);
    }

    // Once the number is in, the post is made and followed up even if the form closes meanwhile.
    QCoro::Task<JawabanKirim<Isi>> tk = jenis.kirim(kirim.body);
    const JawabanKirim<Isi> jawaban = co_await std::move(tk);
    const BookingResult &hasil = jawaban.hasil;
    std::optional<Temuan> ada;
    if (!hasil.ok) {
        // A refusal can follow a post that landed (a post resent on a closed connection is refused
        // as a double), and a lost answer says nothing: the records say what happened.
        QCoro::Task<std::optional<Temuan>> t = cariSenyap(jenis, kirim);
        ada = co_await std::move(t);
        if (!ada) {
            Hasil h;
            h.nomor = kirim.nomor;
            if (hasil.takPasti) {
                h.akhir = AkhirSimpan::takPasti;
                h.pesan = jenis.pesanTakPasti ? jenis.pesanTakPasti(kirim.nomor) : hasil.pesan;
                h.tertunda = kirim;
            } else {
                h.akhir = AkhirSimpan::ditolak;
                h.pesan = hasil.pesan;
            }
            co_return h;
        }
    }
    QCoro::Task<Hasil> t =
        selesai(jenis, AkhirSimpan::tersimpan, kirim, ada, hasil.ok ? hasil.pesan : jenis.tersimpan, jawaban.rekam);
    Hasil h = co_await std::move(t);
    co_return h;
}

template struct SimpanRekam<FormBody>;
template struct SimpanRekam<KwitansiLain>;

// ---- the kinds

namespace {

// Kavera's answer to a post is its outcome alone.
std::function<QCoro::Task<JawabanKirim<FormBody>>(FormBody)> jawabanSaja(KirimUang kirim)
{
    return [kirim = std::move(kirim)](FormBody b) -> QCoro::Task<JawabanKirim<FormBody>> {
        QCoro::Task<BookingResult> t = kirim(std::move(b));
        BookingResult r = co_await std::move(t);
        co_return JawabanKirim<FormBody>{std::move(r), std::nullopt};
    };
}

} // namespace

JenisUang jenisPembayaran(std::shared_ptr<KaveraApi> api, const KontrakBayar &kontrak, QString proyekId,
                          Rekening rekening, QDate tanggal, KirimUang kirim)
{
    JenisUang j;
    j.cari = [api, kontrak, proyekId](KirimanUang k) -> QCoro::Task<std::optional<TemuanUang>> {
        QCoro::Task<std::optional<PembayaranKonsumen>> t = api->cariPembayaran(k.nomor, proyekId);
        const std::optional<PembayaranKonsumen> p = co_await std::move(t);
        if (!p || !pembayaranKiriman(*p, kontrak, k.jumlah))
            co_return std::nullopt;
        co_return TemuanUang{p->id(), p->kuitansi(), p->total(), p->total() != 0, std::nullopt};
    };
    j.nomorBaru = [api, proyekId, rekening, tanggal]() -> QCoro::Task<QString> {
        QCoro::Task<QString> t = api->fetchNomorBuktiBayar(kodeBukti(rekening), proyekId, rekening.id, tanggal);
        QString nomor = co_await std::move(t);
        co_return nomor;
    };
    j.kirim = jawabanSaja(std::move(kirim));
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
        co_return TemuanUang{p->id(), p->kuitansi(), p->total, p->data.ada("total_pembayaran"), std::nullopt};
    };
    j.nomorBaru = [api, proyekDetail, rekeningId, tanggal]() -> QCoro::Task<QString> {
        QCoro::Task<QString> t = api->fetchNomorTitipan(proyekDetail, rekeningId, tanggal);
        QString nomor = co_await std::move(t);
        co_return nomor;
    };
    j.kirim = jawabanSaja(std::move(kirim));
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
        co_return TemuanUang{p->id, p->kuitansi, p->nominal, p->nominal != 0, std::nullopt};
    };
    j.nomorBaru = [api, proyekId, rekening, tanggal]() -> QCoro::Task<QString> {
        QCoro::Task<QString> t = api->fetchNomorBuktiBayar(kodeBukti(rekening), proyekId, rekening.id, tanggal);
        QString nomor = co_await std::move(t);
        co_return nomor;
    };
    j.kirim = jawabanSaja(std::move(kirim));
    j.benda = QStringLiteral("Penerimaan");
    j.tersimpan = QStringLiteral("Penerimaan tersimpan.");
    j.ubahLewat = QStringLiteral("Periksa di daftar Diterima.");
    j.pesanTakPasti = pesanTerimaBfTakPasti;
    j.pesanCekGagal = pesanCekTerimaBfGagal;
    j.kwtBelumDicek = QStringLiteral("Nomor kwitansi belum bisa dicek, periksa di daftar Diterima.");
    j.kwtHilang = QStringLiteral("Nomor kwitansi tidak ikut tersimpan — isi lewat web Kavera.");
    return j;
}

JenisRekam<KwitansiLain> jenisKwitansiLain(std::function<QCoro::Task<KwitansiLain>(KwitansiLain)> simpan,
                                           std::function<QCoro::Task<QList<KwitansiLain>>()> daftar)
{
    using Temuan = TemuanRekam<KwitansiLain>;
    JenisRekam<KwitansiLain> j;
    // A new receipt is found by its number, payer, amount, kind and date; a changed one by its
    // id, holding every field the edit sent.
    j.cari = [daftar](KirimanRekam<KwitansiLain> k) -> QCoro::Task<std::optional<Temuan>> {
        if (!daftar)
            throw ApiException(QStringLiteral("Daftar kwitansi tidak tersedia."));
        QCoro::Task<QList<KwitansiLain>> t = daftar();
        const QList<KwitansiLain> semua = co_await std::move(t);
        std::optional<KwitansiLain> ada;
        if (k.body.id.isEmpty()) {
            ada = cariTersimpan(semua, k.body);
        } else {
            for (const KwitansiLain &r : semua)
                if (r.id == k.body.id && r.toJson() == k.body.toJson())
                    ada = r;
        }
        if (!ada)
            co_return std::nullopt;
        co_return Temuan{ada->id, ada->nomor, ada->nominal, true, ada};
    };
    j.kirim = [simpan](KwitansiLain k) -> QCoro::Task<JawabanKirim<KwitansiLain>> {
        JawabanKirim<KwitansiLain> jw;
        try {
            QCoro::Task<KwitansiLain> t = simpan(std::move(k));
            jw.rekam = co_await std::move(t);
            jw.hasil.ok = true;
        } catch (const KwitansiTakPasti &e) {
            jw.hasil = BookingResult{false, e.message, true};
        } catch (...) {
            jw.hasil = BookingResult{false, pesanGalat(std::current_exception()), false};
        }
        co_return jw;
    };
    // The receipt found is changed in place: the form's input goes out as an edit of it.
    j.jadikanUbah = [](KwitansiLain k, const Temuan &ada) {
        k.id = ada.id;
        return k;
    };
    j.benda = QStringLiteral("Kwitansi");
    j.tersimpan = QStringLiteral("Kwitansi tersimpan.");
    j.pesanCekGagal = [](const QString &, const QString &galat) -> QString {
        return QStringLiteral("Belum dapat memastikan kwitansi sebelumnya tersimpan: ") + galat;
    };
    return j;
}

std::optional<QString> kuitansiSudahDipakai(const QString &kuitansi, const QStringList &dipakai)
{
    const QString nomor = kuitansi.trimmed();
    if (nomor.isEmpty())
        return std::nullopt;
    for (const QString &d : dipakai)
        if (d.trimmed().compare(nomor, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Nomor kwitansi ") + nomor + QStringLiteral(" sudah dipakai.");
    return std::nullopt;
}

namespace {

QCoro::Task<std::optional<QString>> periksaDipakai(HasilBersama<QStringList> dipakai, QString kuitansi)
{
    if (kuitansi.trimmed().isEmpty() || !dipakai.sah())
        co_return std::nullopt;
    QStringList daftar;
    try {
        daftar = co_await dipakai;
    } catch (...) {
        co_return std::nullopt;
    }
    co_return kuitansiSudahDipakai(kuitansi, daftar);
}

} // namespace

std::function<QCoro::Task<std::optional<QString>>(const FormBody &)>
periksaKuitansiDipakai(HasilBersama<QStringList> dipakai)
{
    return [dipakai](const FormBody &body) { return periksaDipakai(dipakai, body[QStringLiteral("kui_no")]); };
}

} // namespace lotwise
