/*
 * Turns KPR files, their stages and the payments on a unit into short texts, colours and badges
 * for display. teksTahapFile sums up a whole file in one line, while barisTahap builds the row of
 * a single stage with the help of namaTahap, idBiasa and lencanaExpired. On the payment side
 * persenBayarBulat and lunas feed teksPembayaran. Nothing is kept between calls, and the current
 * day comes in as `hariIni`.
 */
#include "models/tahap_kpr.h"

#include <QStringList>

#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise::kpr {

// Short words and words with a digit are taken for abbreviations and go to upper case, the rest
// get one capital: "BERKAS sp3k bank" becomes "Berkas SP3K Bank". Splitting keeps empty words, so
// double spaces survive the join.
QString namaTahap(const QString &nama)
{
    QStringList kata = nama.split(u' ');
    for (QString &k : kata) {
        bool adaAngka = false;
        for (const QChar c : k)
            adaAngka = adaAngka || c.isDigit();
        if (k.size() > 3 && !adaAngka)
            k = k.left(1).toUpper() + k.mid(1).toLower();
        else
            k = k.toUpper();
    }
    return kata.join(u' ');
}

TeksTahapFile teksTahapFile(const ProsesKpr &file)
{
    // Tested before anything else, so a file without stages gets this text whatever its status,
    // and the flag is set although nothing is late.
    if (file.tanpaTahap())
        return {QStringLiteral("Tahapan KPR belum diatur di Kavera"), true};
    const bool telat = file.status() == StatusKpr::telat;
    if (file.status() == StatusKpr::akad) {
        QString teks = QStringLiteral("Akad ");
        if (const std::optional<TahapKpr> t = file.tahapTerakhir(); t && t->tanggal())
            teks += dmy(t->tanggal()->date());
        return {teks, telat};
    }
    const std::optional<TahapKpr> b = file.tahapBerikut();
    if (!b)
        return {QStringLiteral("Semua tahap selesai"), telat};
    QString teks = QStringLiteral("Berikutnya: ") + namaTahap(b->nama());
    if (b->telat())
        teks += QStringLiteral(" · ") + QString::number(b->selisihHari()) + QStringLiteral(" hari (target ") +
                QString::number(b->targetHari()) + u')';
    return {teks, telat};
}

QString keduaKonsumen(const ProsesKpr &file)
{
    return gabungIsi({file.blok(), judulKapital(file.cluster()), file.ppjb()});
}

QString teksMarketing(const QString &nama)
{
    // A blank name gives an empty text, so the prefix never stands alone.
    const QString n = nama.trimmed();
    return n.isEmpty() ? QString() : QStringLiteral("Marketing ") + judulKapital(n);
}

PeranWarna warnaStatus(StatusKpr status)
{
    switch (status) {
    case StatusKpr::belum:
        return PeranWarna::redup;
    case StatusKpr::proses:
        return PeranWarna::aksenTeks;
    case StatusKpr::telat:
        return PeranWarna::peringatan;
    case StatusKpr::ditolak:
        return PeranWarna::bahaya;
    case StatusKpr::akad:
        return PeranWarna::sukses;
    }
    // Reached only by a value outside the enum, as each case above returns.
    return PeranWarna::redup;
}

QString keduaKonsumen(const AkadUnit &unit)
{
    return gabungIsi({unit.blok(), judulKapital(unit.cluster()), unit.ppjb()});
}

int persenBayarBulat(const AkadUnit &unit)
{
    const qint64 harga = unit.hargaJual();
    // A negative total counts as nothing paid, so the result stays within 0 to 100.
    const qint64 bayar = std::max<qint64>(0, unit.totalBayar());
    // Also guards the divisions below against a price of 0.
    if (harga < 1)
        return 0;
    if (bayar >= harga)
        return 100;
    // On the amounts, so that 29 % of a price never reads 28 through a rounding of a fraction.
    if (const std::optional<qint64> kali = kaliCek(bayar, 100))
        return int(*kali / harga);
    // Used when the payment times 100 does not fit in qint64. Dividing the price first avoids the
    // overflow at the cost of a little precision, so a payment just short of such a price can come
    // out as 100.
    return int(bayar / std::max<qint64>(1, harga / 100));
}

// A unit without a price of at least 1 is never paid off, whatever was paid.
bool lunas(const AkadUnit &unit)
{
    return unit.hargaJual() >= 1 && unit.totalBayar() >= unit.hargaJual();
}

QString teksPembayaran(const AkadUnit &unit)
{
    const QString jumlah = rupiah(unit.totalBayar());
    if (lunas(unit))
        return QStringLiteral("Lunas · ") + jumlah;
    // The cap keeps "100%" from showing for a unit that lunas has just found not fully paid.
    return QString::number(std::min(99, persenBayarBulat(unit))) + QStringLiteral("% · ") + jumlah;
}

// A date stored on a unit without akad is ignored; the flag decides, not the date.
std::optional<QDate> tanggalAkadCash(const AkadUnit &unit)
{
    if (!unit.sudahAkad())
        return std::nullopt;
    if (const std::optional<QDateTime> t = unit.tanggalAkad())
        return t->date();
    return std::nullopt;
}

// The three ids left out are treated apart in barisTahap: once finished they are muted rather than
// green, and they get neither "Belum" nor "Lewat target".
bool idBiasa(const TahapKpr &t)
{
    const QString id = t.id();
    return id != u"5" && id != u"6" && id != u"9";
}

std::optional<LencanaTahap> lencanaExpired(const TahapKpr &tahap, const std::optional<TahapKpr> &tahapExpired,
                                           bool sudahAkad, const QDate &hariIni)
{
    // The badge needs both stages finished, and it goes away after akad.
    if (!tahap.sp3k() || !tahap.selesai() || sudahAkad || !tahapExpired || !tahapExpired->selesai())
        return std::nullopt;
    const std::optional<QDateTime> tgl = tahapExpired->tanggal();
    if (!tgl)
        return std::nullopt;
    // Counted from the start of the day, so the hour at which the page is opened does not matter.
    // An expiry at 10:00 three days on is 3 days and 10 hours away and gives 3.
    const QDateTime awal = hariIni.startOfDay();
    // Whole days, the fraction cut towards zero (integer division does).
    const qint64 d = awal.msecsTo(tgl->toLocalTime()) / (24LL * 3600 * 1000);
    // Day 14 still gets a badge, day 15 does not.
    if (d > 14)
        return std::nullopt;
    if (d < 0)
        return LencanaTahap{QStringLiteral("SP3K expired"), PeranWarna::bahaya};
    if (d == 0)
        return LencanaTahap{QStringLiteral("Expired hari ini"), PeranWarna::bahaya};
    return LencanaTahap{QStringLiteral("Expired ") + QString::number(d) + QStringLiteral(" hari lagi"),
                        PeranWarna::peringatan};
}

BarisTahap barisTahap(const TahapKpr &tahap, bool berikut, const std::optional<TahapKpr> &tahapExpired, bool sudahAkad,
                      const QDate &hariIni)
{
    BarisTahap b;
    const bool selesai = tahap.selesai();
    const bool biasa = idBiasa(tahap);
    // The order matters: rejection wins over every other finished state, and lateness colours only
    // an unfinished stage that is next.
    if (selesai && tahap.ditolak())
        b.warna = PeranWarna::bahaya;
    else if (selesai && biasa)
        b.warna = PeranWarna::sukses;
    else if (selesai)
        b.warna = PeranWarna::redup;
    else if (berikut)
        b.warna = tahap.telat() ? PeranWarna::peringatan : PeranWarna::aksenTeks;
    else
        b.warna = PeranWarna::redup;

    QStringList bagian;
    if (selesai) {
        const std::optional<QDateTime> t = tahap.tanggal();
        bagian << QStringLiteral("Selesai ") + (t ? dmy(t->date()) : QString());
        if (const QString h = tahap.hasil(); !h.isEmpty())
            bagian << h;
    }
    // Without an `acuan` the day count is left out, even for the next stage.
    if (!selesai && berikut && tahap.acuan())
        bagian << QString::number(tahap.selisihHari()) + QStringLiteral(" hari sejak tahap sebelumnya · target ") +
                      QString::number(tahap.targetHari()) + QStringLiteral(" hari");
    if (!selesai && !berikut && biasa)
        bagian << QStringLiteral("Belum");
    if (tahap.penanda() && !selesai)
        bagian << QStringLiteral("Belum diisi");
    if (tahap.sp3k() && selesai && tahapExpired) {
        // The date stays in the detail text however far off it is, unlike the badge from
        // lencanaExpired. A date on an unfinished expiry stage counts as not filled in.
        const std::optional<QDateTime> t = tahapExpired->selesai() ? tahapExpired->tanggal() : std::nullopt;
        bagian << (t ? QStringLiteral("Expired ") + dmy(t->date()) : QStringLiteral("Tanggal expired belum diisi"));
    }
    b.detail = bagian.join(QStringLiteral(" · "));

    // Reuses the colour chosen above, so `b.warna` has to be set before this point.
    if (berikut)
        b.status = LencanaTahap{tahap.telat() ? QStringLiteral("Terlambat") : QStringLiteral("Berikutnya"), b.warna};
    else if (selesai && tahap.telat() && biasa)
        b.status = LencanaTahap{QStringLiteral("Lewat target"), PeranWarna::peringatan};
    b.expired = lencanaExpired(tahap, tahapExpired, sudahAkad, hariIni);
    b.nama = namaTahap(tahap.nama());
    b.catatan = tahap.keterangan();
    // A stage that is neither finished nor a `penanda` keeps the icon a new BarisTahap starts
    // with.
    if (selesai)
        b.ikon = tahap.ditolak() ? BarisTahap::Ikon::silang : BarisTahap::Ikon::centang;
    else if (tahap.penanda())
        b.ikon = BarisTahap::Ikon::kalender;
    return b;
}

} // namespace lotwise::kpr
