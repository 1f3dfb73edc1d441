/*
 * Turns a receipt and its project into what the print dialog shows, and the dialog's answers back
 * into the copy that prints. masukanCetak gives the fields their first values, bagianNomorKwt
 * works out the number section anew from the typed text, and nomorCetak and salinanCetak apply the
 * choices. BahanKuitansi::untuk joins the project lookup with SimpananKuitansi, which stores a
 * load while it is still pending, so a second request for the same project joins the first.
 * Failures to read the layout, the accounts, the numbers in use or the project end here as a
 * default or empty value, not as an exception.
 */
#include "services/cetak_kuitansi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <cmath>

#include "models/titipan_qmt.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "services/spr.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Dates and accounts

QDate tanggalKwitansiAwal(const QDate &tanggal, const QDate &hariIni)
{
    if (!tanggal.isValid())
        return hariIni;
    // Seen on 5 May, a transaction of 3 May starts at 5 May and one dated 8 May starts at 8 May.
    return std::max(tanggal, hariIni);
}

QString hanyaAngka(const QString &teks)
{
    QString hasil;
    hasil.reserve(teks.size());
    // Only ASCII digits pass; QChar::isDigit would also let the digits of other scripts through.
    for (const QChar c : teks)
        if (c >= u'0' && c <= u'9')
            hasil += c;
    return hasil;
}

std::optional<Rekening> rekeningPenerima(const QList<Rekening> &daftar, const QString &nomor)
{
    QList<Rekening> bank;
    for (const Rekening &r : daftar)
        if (!r.kas())
            bank.append(r);
    const QString angka = hanyaAngka(nomor);
    // Without this test a `nomor` with no digits would match the first account whose own number
    // has none either.
    if (!angka.isEmpty())
        for (const Rekening &r : bank)
            if (hanyaAngka(r.nomor) == angka)
                return r;
    if (bank.isEmpty())
        return std::nullopt;
    return bank.first();
}

// ---------------------------------------------------------------------------------------------
// The receipt-number section

BagianNomorKwt bagianNomorKwt(const QString &ketik, const SumberCekKwt &sumber, const std::optional<DataCekKwt> &data)
{
    BagianNomorKwt b;
    const QString diketik = ketik.trimmed();
    const QString tersimpan = sumber.kuitansi.trimmed();
    // Until the data is there the trimmed text stands for the number as it is; afterwards the
    // format builds it from the text and the transaction date.
    b.nomor = data ? data->format.susun(ketik, sumber.tanggal) : diketik;
    if (data) {
        QStringList dipakai;
        dipakai.reserve(data->dipakai.size());
        for (const NomorDipakai &d : data->dipakai)
            dipakai.append(d.kuitansi);
        b.berikut = data->format.berikut(dipakai);
        b.temuan =
            cekNomorKwt(sumber.kuitansi, data->format, b.nomor, data->dipakai, sumber.tanggal, sumber.nomorTransaksi);
    }
    // Stays empty while the data loads, because the number then equals the typed text.
    if (!diketik.isEmpty() && diketik != b.nomor)
        b.catatan = QStringLiteral("Tercetak: ") + b.nomor;
    b.hint = b.berikut ? b.berikut->nomor : QStringLiteral("ketik angkanya, mis. 3849");
    // Both sides are trimmed, so blanks around the number do not count as a change. Restoring goes
    // first: with nothing stored, typing "12" offers kembalikan, and pakaiBerikutnya comes only
    // when the field is empty again and a next number is known.
    if (diketik != tersimpan)
        b.aksi = AksiNomorKwt::kembalikan;
    else if (b.berikut && tersimpan.isEmpty())
        b.aksi = AksiNomorKwt::pakaiBerikutnya;
    if (b.berikut)
        b.terakhir = QStringLiteral("Terakhir dipakai: ") + b.berikut->terakhir;
    return b;
}

QString catatanTanggalKwitansi(const QDate &tanggalTransaksi, bool adaTransfer)
{
    QStringList bagian{QStringLiteral("Tgl transaksi ") + dmy(tanggalTransaksi),
                       QStringLiteral("kwitansi = hari dibuat")};
    if (adaTransfer)
        bagian.append(QStringLiteral("transfer = sesuai bukti transfer konsumen"));
    return bagian.join(QStringLiteral(" · "));
}

QString teksMm(double mm)
{
    if (!std::isfinite(mm))
        return QString();
    // Whole values print through an integer, 210.0 as "210"; the bound keeps the cast within the
    // range of qint64.
    if (mm == std::floor(mm) && std::fabs(mm) < 1e15)
        return QString::number(qint64(mm));
    // Fifteen significant digits hide the binary rounding of a double, so 215.9 shows as "215.9".
    return QString::number(mm, 'g', 15);
}

std::optional<double> bacaMm(const QString &teks)
{
    QString t = teks.trimmed();
    // The C locale reads "." as the decimal mark whatever the system's locale: "215,9" becomes
    // 215.9. A comma is never a thousands mark, so "1,000" reads as 1 and is refused below.
    t.replace(u',', u'.');
    bool ok = false;
    const double mm = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(mm) || mm < 50 || mm > 1000)
        return std::nullopt;
    return mm;
}

// Both parameters are taken by value, so they live in the coroutine while it waits for the
// numbers.
QCoro::Task<DataCekKwt> dataCekKwt(FormatKwt format, HasilBersama<QList<NomorDipakai>> dipakai)
{
    QList<NomorDipakai> daftar = co_await dipakai;
    co_return DataCekKwt{std::move(format), std::move(daftar)};
}

// ---------------------------------------------------------------------------------------------
// Sheets and paper layouts

QString teksLembar(LembarKwitansi lembar)
{
    return labelLembar(lembar) + QStringLiteral(" (") + warnaLembar(lembar) + u')';
}

// Returned by reference: the caller stores a new choice by assigning to it.
std::optional<QList<LembarKwitansi>> &lembarTerakhir()
{
    static std::optional<QList<LembarKwitansi>> terakhir;
    return terakhir;
}

QList<LembarKwitansi> urutLembar(GayaKwitansi gaya, const QList<LembarKwitansi> &dipilih)
{
    QList<LembarKwitansi> hasil;
    // Walking the style's list, not the chosen one, gives the style's order and drops sheets it
    // lacks; a sheet chosen twice is not added twice for it.
    for (const LembarKwitansi l : lembarBawaan(gaya))
        if (dipilih.contains(l))
            hasil.append(l);
    return hasil;
}

QList<LembarKwitansi> lembarAwal(GayaKwitansi gaya, const std::optional<QList<LembarKwitansi>> &terakhir)
{
    const QList<LembarKwitansi> semua = lembarBawaan(gaya);
    QList<LembarKwitansi> awal;
    if (terakhir)
        awal = urutLembar(gaya, *terakhir);
    else if (gaya == GayaKwitansi::bca)
        awal = {LembarKwitansi::konsumen};
    else
        awal = semua;
    return awal.isEmpty() ? semua : awal;
}

QString kunciTataCetak(GayaKwitansi gaya)
{
    return QStringLiteral("kwitansi.tata.") + namaGaya(gaya);
}

TataCetak tataCetakTersimpan(GayaKwitansi gaya)
{
    try {
        const QVariant v = preferensi().value(kunciTataCetak(gaya));
        // A missing key gives an invalid QVariant, which leaves here with the default layout, as
        // does a value of any other type.
        if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
            return TataCetak();
        // Needs a name of its own: the string_view below only points into these bytes.
        const QByteArray teks = v.toString().toUtf8();
        const std::optional<boost::json::value> nilai = json::urai(std::string_view(teks.constData(), teks.size()));
        return nilai ? TataCetak::dariJson(*nilai) : TataCetak();
    } catch (...) {
        // A store that cannot be read holds no layout.
    }
    return TataCetak();
}

void simpanTataCetak(GayaKwitansi gaya, const TataCetak &tata)
{
    try {
        QSettings &pref = preferensi();
        pref.setValue(kunciTataCetak(gaya), QString::fromStdString(json::tulis(tata.toJson())));
        // Writes the change out now instead of leaving it to a later event-loop pass.
        pref.sync();
    } catch (...) {
        // The layout is only a convenience: printing goes on without it.
    }
}

// ---------------------------------------------------------------------------------------------
// From the receipt to the dialog and back

MasukanCetak masukanCetak(const DataKwitansi &data, bool tanyaTanggal)
{
    MasukanCetak m;
    if (!tanyaTanggal)
        return m;
    if (data.gaya() == GayaKwitansi::tarvel)
        m.bank = data.bankPengirim();
    m.tanggal = data.tanggal().date();
    // The method is matched in any letter case and anywhere in its text; the field starts at the
    // receipt's date when the receipt has no transfer date.
    if (data.gaya() != GayaKwitansi::kavera && data.metode().toUpper().contains(QLatin1String("TRANSFER")))
        m.tanggalTransfer = data.tanggalTransfer().value_or(data.tanggal().date());
    return m;
}

QString nomorCetak(const DataKwitansi &data, const std::optional<QString> &kuitansi, const QString &nomorTransaksi,
                   const QString &nomorDialog)
{
    // No stored number differs from an empty one: with none the dialog's number is ignored, while
    // "" goes on to the dialog's number and then the voucher number.
    if (!kuitansi)
        return data.nomor();
    if (!nomorDialog.isEmpty())
        return nomorDialog;
    if (!nomorTransaksi.isEmpty())
        return nomorTransaksi;
    return data.nomor();
}

DataKwitansi salinanCetak(const DataKwitansi &data, const PilihanCetak &pilihan, const QString &nomor,
                          bool tanyaTanggal)
{
    DataKwitansi::Ubah u;
    u.nomor = nomor;
    if (tanyaTanggal) {
        u.bankPengirim = pilihan.bank;
        // Only the day changes: a receipt of 3 May 14:20 given 5 May becomes 5 May 14:20. Without
        // a valid time to keep, it is midnight.
        if (pilihan.tanggal)
            u.tanggal = QDateTime(*pilihan.tanggal, data.tanggal().isValid() ? data.tanggal().time() : QTime(0, 0));
        u.tanggalTransfer = pilihan.tanggalTransfer;
    }
    return data.salin(u);
}

// ---------------------------------------------------------------------------------------------
// The caches

struct SimpananKuitansi::Inti {
    MuatRekening muatRekening;
    MuatLogo muatLogo;
    MuatDipakai muatDipakai;
    Jam jam;
    QHash<QString, HasilBersama<std::optional<QByteArray>>> logo;
    QHash<QString, HasilBersama<QList<Rekening>>> rekening;
    struct Dipakai {
        // The clock reading when the load was asked for, not when it ended.
        qint64 sejak = 0;
        HasilBersama<QList<NomorDipakai>> hasil;
    };
    QHash<QString, Dipakai> dipakai;
};

namespace {

qint64 jamMonoton()
{
    // Started once, at the first call; the readings are only good for differences.
    static QElapsedTimer jam = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return jam.elapsed();
}

// `muat` is a copy because the coroutine may outlive the caches, and a lambda's captures must last
// until its task ends.
QCoro::Task<QList<NomorDipakai>> dipakaiAtauKosong(SimpananKuitansi::MuatDipakai muat, QString proyekId)
{
    try {
        QCoro::Task<QList<NomorDipakai>> t = muat(proyekId);
        QList<NomorDipakai> hasil = co_await std::move(t);
        co_return hasil;
    } catch (...) {
        // Nothing to compare with: the check then finds no number in use.
    }
    co_return QList<NomorDipakai>();
}

} // namespace

SimpananKuitansi::SimpananKuitansi(MuatRekening rekening, MuatLogo logo, MuatDipakai dipakai, Jam jam)
    : _d(std::make_shared<Inti>())
{
    _d->muatRekening = std::move(rekening);
    _d->muatLogo = std::move(logo);
    _d->muatDipakai = std::move(dipakai);
    _d->jam = jam ? std::move(jam) : Jam(&jamMonoton);
}

HasilBersama<std::optional<QByteArray>> SimpananKuitansi::logo(const std::optional<Proyek> &proyek)
{
    const QString kunci = proyek ? proyek->id : QString();
    if (const auto ada = _d->logo.constFind(kunci); ada != _d->logo.cend())
        return *ada;
    HasilBersama<std::optional<QByteArray>> h(_d->muatLogo(proyek));
    _d->logo.insert(kunci, h);
    return h;
}

QCoro::Task<std::optional<Rekening>> SimpananKuitansi::rekening(QString proyekId, QString nomor)
{
    // Keeps the maps alive if the SimpananKuitansi goes away while this coroutine waits; from here
    // on the code uses `d`, not `this`.
    const std::shared_ptr<Inti> d = _d;
    HasilBersama<QList<Rekening>> h;
    if (const auto ada = d->rekening.constFind(proyekId); ada != d->rekening.cend()) {
        h = *ada;
    } else {
        h = HasilBersama<QList<Rekening>>(d->muatRekening(proyekId));
        // Stored before the callback is set, so that a load that has already failed finds its
        // entry to remove.
        d->rekening.insert(proyekId, h);
        // The callback must not keep the caches alive; when they are gone it does nothing.
        const std::weak_ptr<Inti> lemah = d;
        h.saatSelesai([lemah, proyekId, h](bool berhasil) {
            const std::shared_ptr<Inti> inti = lemah.lock();
            // Only this load's entry goes: a newer one may have taken its place.
            if (!berhasil && inti && inti->rekening.value(proyekId) == h)
                inti->rekening.remove(proyekId);
        });
    }
    try {
        const QList<Rekening> daftar = co_await h;
        // The account is picked on each call, so one cached list serves receipts with different
        // numbers.
        co_return rekeningPenerima(daftar, nomor);
    } catch (...) {
        // Without the accounts the receipt names none.
    }
    co_return std::nullopt;
}

HasilBersama<QList<NomorDipakai>> SimpananKuitansi::dipakai(const QString &proyekId)
{
    const qint64 sekarang = _d->jam();
    // The limit itself is too old: an entry asked at 1,000 ms is shared at 120,999 and loaded
    // again at 121,000. A pending load ages in the same way.
    if (const auto ada = _d->dipakai.constFind(proyekId);
        ada != _d->dipakai.cend() && sekarang - ada->sejak < umurDipakaiMs)
        return ada->hasil;
    Inti::Dipakai baru{sekarang, HasilBersama<QList<NomorDipakai>>(dipakaiAtauKosong(_d->muatDipakai, proyekId))};
    // Replaces an expired entry; whoever holds the old result keeps it.
    _d->dipakai.insert(proyekId, baru);
    return baru.hasil;
}

SimpananKuitansi SimpananKuitansi::untuk(std::shared_ptr<KaveraApi> api)
{
    // The lambdas share ownership of the client, so it lives as long as the loaders do.
    return SimpananKuitansi([api](QString proyekId) { return api->fetchRekeningProyek(std::move(proyekId)); },
                            [](std::optional<Proyek> proyek) { return logoKuitansi(std::move(proyek)); },
                            [api](QString proyekId) { return api->pemakaianKuitansi(std::move(proyekId)); });
}

QCoro::Task<std::optional<Proyek>> proyekKuitansi(UserSession sesi, QString proyekId)
{
    try {
        QCoro::Task<QList<Proyek>> t = InfoAkun::akses(sesi);
        const QList<Proyek> daftar = co_await std::move(t);
        for (const Proyek &p : daftar)
            if (p.id == proyekId)
                co_return p;
    } catch (...) {
        // Without the projects the receipt has none.
    }
    co_return std::nullopt;
}

BahanKuitansi BahanKuitansi::untuk(const UserSession &sesi)
{
    // The session is copied into the lambda, which outlives the reference. The project itself is
    // not cached here: each call asks for the list again.
    return BahanKuitansi{[sesi](QString proyekId) { return proyekKuitansi(sesi, std::move(proyekId)); },
                         SimpananKuitansi::untuk(std::make_shared<KaveraApi>(sesi))};
}

// ---------------------------------------------------------------------------------------------
// The logo

QCoro::Task<std::optional<QByteArray>> logoKuitansi(std::optional<Proyek> proyek, int batasMs)
{
    if (titipan_qmt::proyekKwl(proyek ? proyek->kode : QString(), proyek ? proyek->nama : QString())) {
        QFile f(QStringLiteral(":/images/logo-spr-kwl.png"));
        // If the built-in picture cannot be opened, the project's logo address is tried like any
        // other; `batasMs` matters only there.
        if (f.open(QIODevice::ReadOnly))
            co_return f.readAll();
    }
    QCoro::Task<std::optional<QByteArray>> t = ambilLogo(proyek, batasMs);
    co_return co_await std::move(t);
}

} // namespace lotwise
