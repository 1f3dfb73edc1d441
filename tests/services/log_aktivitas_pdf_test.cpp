// The activity-log report as a real PDF, read back with qpdf and poppler's tools (the cases
// that need them skip when they are not installed).

#include <QObject>
#include <QTest>

#include "pdf_uji.h"
#include "services/log_aktivitas_pdf.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

EntriLog entri(const QString &aksi, const QString &detail, const QString &user, const QDateTime &waktu)
{
    EntriLog e;
    e.aksi = aksi;
    e.detail = detail;
    e.user = user;
    e.oleh = user;
    if (waktu.isValid())
        e.waktu = waktu;
    return e;
}

LaporanLog laporan(QList<EntriLog> e, bool rincian)
{
    LaporanLog l;
    l.entri = std::move(e);
    l.proyekDari = [](const EntriLog &x) { return x.proyek; };
    l.namaProyek = [](const QString &k) { return k.isEmpty() ? QStringLiteral("Umum") : QStringLiteral("Proyek ") + k; };
    l.perusahaan = QStringLiteral("PT Kencana Raya · KRS");
    l.periode = QStringLiteral("01/01/2027 – 07/01/2027 (7 hari)");
    l.dicetakOleh = QStringLiteral("Admin IT");
    l.dicetakPada = QDateTime(QDate(2027, 1, 7), QTime(16, 5));
    l.rincian = rincian;
    return l;
}

} // namespace

class LogAktivitasPdfTest : public QObject {
    Q_OBJECT

private slots:
    void dokumenSah()
    {
        if (!uji::adaAlatPdf())
            QSKIP("qpdf / poppler-utils tidak terpasang");
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan(
            {entri(QStringLiteral("login"), QStringLiteral("Masuk"), QStringLiteral("siti"),
                   QDateTime(QDate(2027, 1, 6), QTime(8, 0)))},
            true)));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        QVERIFY(uji::teksPdf(pdf).contains(QStringLiteral("Laporan Aktivitas Pengguna")));
    }

    void kosong()
    {
        if (!uji::adaAlatPdf())
            QSKIP("qpdf / poppler-utils tidak terpasang");
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan({}, true)));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        QCOMPARE(uji::halamanPdf(pdf), 1);
        QVERIFY(uji::teksPdf(pdf).contains(QStringLiteral("Tidak ada aktivitas pada periode & saringan ini.")));
    }
};

QTEST_MAIN(LogAktivitasPdfTest)
#include "log_aktivitas_pdf_test.moc"
