// The receipt-number format: a fuzzed pattern, code and digit count read fuzzed numbers back,
// propose the next number from fuzzed used numbers and check a number before printing; a
// composed number reads back under its own pattern. The amount texts of the receipts keep
// their forms for every amount.

#include "fuzz_umum.h"

#include "models/format_kwt.h"
#include "utils/format_kwitansi.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

using namespace lotwise;

QString teksDari(FuzzedDataProvider &fdp, std::size_t panjang)
{
    const std::string s = fdp.ConsumeRandomLengthString(panjang);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool angka(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The braces of a pattern all belong to its placeholders.
bool bracePlaceholderSaja(const QString &pola)
{
    QString sisa = pola;
    for (const char *t : {"{NO}", "{KODE}", "{BLN}", "{BULAN}", "{TAHUN}", "{TH}"})
        sisa.remove(QLatin1String(t));
    return !sisa.contains(u'{') && !sisa.contains(u'}');
}

void periksaUang(qint64 n)
{
    const QString kata = terbilang(n);
    LOTWISE_FUZZ_PASTI(kata.endsWith(QLatin1String(" Rupiah")));
    LOTWISE_FUZZ_PASTI(!kata.startsWith(u' ') && !kata.contains(QLatin1String("  ")));
    LOTWISE_FUZZ_PASTI(terbilang(n) == terbilang(n == std::numeric_limits<qint64>::min() ? n : -n));
    const QString magnitudo = n < 0 ? QString::number(quint64(0) - quint64(n)) : QString::number(n);
    QString rp = rpKwitansi(n);
    LOTWISE_FUZZ_PASTI(rp.startsWith(QLatin1String("Rp. ")) && rp.endsWith(QLatin1String(",00")));
    rp = rp.mid(4, rp.size() - 7);
    LOTWISE_FUZZ_PASTI(rp.startsWith(u'-') == (n < 0));
    LOTWISE_FUZZ_PASTI(rp.remove(u'-').remove(u'.') == magnitudo);
    QString koma = rpKoma(n).mid(4);
    LOTWISE_FUZZ_PASTI(koma.remove(u'-').remove(u',') == magnitudo);
}

} // namespace

LOTWISE_FUZZ_AWAL(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return -1;
    FuzzedDataProvider fdp(data, size);
    periksaUang(fdp.ConsumeIntegral<qint64>());
    const int digit = fdp.ConsumeIntegral<int>();
    const QDate tanggal(fdp.ConsumeIntegralInRange<int>(1000, 9999), fdp.ConsumeIntegralInRange<int>(1, 12),
                        fdp.ConsumeIntegralInRange<int>(1, 28));
    const QString kode = teksDari(fdp, 16);
    const QString pola = teksDari(fdp, 64);
    const QString ketik = teksDari(fdp, 32);
    QStringList dipakai;
    QList<NomorDipakai> pasangan;
    const int banyak = fdp.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < banyak; ++i) {
        dipakai.append(teksDari(fdp, 48));
        pasangan.append({dipakai.last(), teksDari(fdp, 8)});
    }
    const std::string sisa = fdp.ConsumeRemainingBytesAsString();
    const QString bebas = QString::fromUtf8(sisa.data(), qsizetype(sisa.size()));
    dipakai.append(bebas);

    const FormatKwt f(kode, pola, digit);
    LOTWISE_FUZZ_PASTI(f.digit() >= 1 && f.digit() <= 10);
    (void)f.urai(bebas);
    (void)f.urai(ketik);

    if (const std::optional<NomorBerikut> b = f.berikut(dipakai)) {
        LOTWISE_FUZZ_PASTI(angka(b->nomor) && b->nomor.size() >= f.digit());
        LOTWISE_FUZZ_PASTI(b->nomor.size() <= 19 || b->nomor.size() == f.digit());
        LOTWISE_FUZZ_PASTI(f.urai(b->terakhir).has_value());
    }

    // What was typed as a running number reads back under the pattern it was put into (a number
    // is read trimmed, so one that begins or ends with white space cannot be).
    const QString nomor = f.susun(ketik, tanggal);
    if (f.dikenal() && angka(ketik.trimmed()) && !kode.contains(u'{') && !kode.contains(u'}') &&
        bracePlaceholderSaja(pola) && nomor == nomor.trimmed()) {
        const std::optional<QMap<QString, QString>> bagian = f.urai(nomor);
        LOTWISE_FUZZ_PASTI(bagian.has_value());
        if (pola.count(QLatin1String("{NO}")) == 1) {
            QString no = ketik.trimmed();
            if (no.size() < f.digit())
                no = QString(f.digit() - no.size(), u'0') + no;
            LOTWISE_FUZZ_PASTI(bagian->value(QStringLiteral("NO")) == no);
        }
    }

    const QList<CekKwt> temuan = cekNomorKwt(bebas, f, nomor, pasangan, tanggal, ketik);
    LOTWISE_FUZZ_PASTI(!temuan.isEmpty());
    (void)cekNomorKwt(ketik, std::nullopt, bebas, pasangan, QDate(), QString());
    (void)f.susun(bebas, QDate());

    (void)kotaKuitansi(bebas);
    (void)namaBankLengkap(bebas);
    (void)pecahBlok(bebas);
    (void)_l1(bebas);
    (void)namaFileKwitansi(bebas);
    return 0;
}
