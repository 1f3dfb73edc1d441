// The activity-log report as a real PDF, read back with qpdf and poppler's tools (the cases
// that need them skip when they are not installed). With LOTWISE_GAMBAR set, the pages looked
// at are written there as PNG.

#include <QObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "pdf_uji.h"
#include "services/log_aktivitas_pdf.h"
#include "services/log_katalog.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

QDateTime pada(int hari, int jamKe, int menit = 0)
{
    return QDateTime(QDate(2027, 1, hari), QTime(jamKe, menit));
}

EntriLog entri(const QString &aksi, const QString &user, const QString &oleh, const std::optional<QDateTime> &waktu,
               const QString &proyek = {}, const QString &detail = QStringLiteral("Catatan"),
               const QString &jabatan = QStringLiteral("kasir"))
{
    EntriLog e;
    e.aksi = aksi;
    e.detail = detail;
    e.user = user;
    e.oleh = oleh;
    e.waktu = waktu;
    e.proyek = proyek;
    e.jabatan = jabatan;
    return e;
}

LaporanLog laporan(QList<EntriLog> e, bool rincian)
{
    LaporanLog l;
    l.entri = std::move(e);
    l.proyekDari = [](const EntriLog &x) { return x.proyek; };
    l.namaProyek = [](const QString &k) {
        if (k.isEmpty())
            return QStringLiteral("Umum");
        return k == u"11" ? QStringLiteral("Griya Asri Residence") : QStringLiteral("Proyek ") + k;
    };
    l.perusahaan = QStringLiteral("PT Kencana Raya · KRS");
    l.periode = QStringLiteral("01/01/2027 – 07/01/2027 (7 hari)");
    l.saringan = {QStringLiteral("Semua proyek")};
    l.dicetakOleh = QStringLiteral("Admin IT");
    l.dicetakPada = QDateTime(QDate(2027, 1, 7), QTime(16, 5));
    l.rincian = rincian;
    return l;
}

// Three users over two projects and the general group; one entry without a time.
QList<EntriLog> contoh()
{
    return {
        entri(QStringLiteral("pembayaran"), QStringLiteral("siti"), QStringLiteral("SITI AMINAH"), pada(6, 9), "11"),
        entri(QStringLiteral("tindak_lanjut"), QStringLiteral("siti"), QStringLiteral("siti aminah"), pada(6, 10),
              "11"),
        entri(QStringLiteral("alarm_shown"), QStringLiteral("siti"), QStringLiteral("Siti Aminah"), pada(5, 8), "12"),
        entri(QStringLiteral("login"), QStringLiteral("budi"), QString(), pada(4, 7, 30), QString(),
              QStringLiteral("Masuk"), QStringLiteral("adm kpr")),
        entri(QStringLiteral("onboarding_mulai"), QStringLiteral("budi"), QString(), std::nullopt, "11"),
        entri(QStringLiteral("penjualan"), QString(), QStringLiteral("rina wati"), std::nullopt, "11",
              QStringLiteral("Unit A-1"), QString()),
    };
}

// The line of the layout text that holds `teks`, its runs of blanks made one.
QString barisDengan(const QString &tata, const QString &teks)
{
    for (const QString &b : tata.split(u'\n'))
        if (b.simplified().contains(teks))
            return b.simplified();
    return {};
}

void lihat(const QByteArray &pdf, int halaman, const QString &nama)
{
    const QString folder = uji::folderGambarPolos();
    if (!folder.isEmpty())
        QVERIFY(!uji::pngPdf(pdf, halaman, folder, nama, 80).isEmpty());
}

} // namespace

class LogAktivitasPdfTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!uji::adaAlatPdf())
            QSKIP("qpdf / poppler-utils tidak terpasang");
    }

    void kosong()
    {
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan({}, true)));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        QCOMPARE(uji::halamanPdf(pdf), 1);
        const QString teks = uji::teksPdf(pdf);
        QVERIFY(teks.contains(QStringLiteral("Tidak ada aktivitas pada periode & saringan ini.")));
        QVERIFY(teks.contains(QStringLiteral("Halaman 1 dari 1")));
        QVERIFY(teks.contains(QStringLiteral("Saringan: Semua proyek")));
        QVERIFY(!teks.contains(QStringLiteral("Total aktivitas")));
        QVERIFY(!teks.contains(QStringLiteral("Rekap per Pengguna")));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Title")), QStringLiteral("Laporan Aktivitas Pengguna"));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Creator")), QStringLiteral("Lotwise"));
        QCOMPARE(uji::infoPdf(pdf, QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));
        lihat(pdf, 1, QStringLiteral("log_pdf_kosong"));
    }

    // The header, the six tiles and both recap tables of a small fixture, exactly.
    void ringkasan()
    {
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan(contoh(), false)));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        QCOMPARE(uji::halamanPdf(pdf), 1);
        const QString tata = uji::teksPdf(pdf, 1, true);
        QCOMPARE(barisDengan(tata, QStringLiteral("Laporan Aktivitas Pengguna")),
                 QStringLiteral("Laporan Aktivitas Pengguna Periode: 01/01/2027 – 07/01/2027 (7 hari)"));
        QCOMPARE(barisDengan(tata, QStringLiteral("Lotwise ·")), QStringLiteral("Lotwise · PT Kencana Raya · KRS"));
        QCOMPARE(barisDengan(tata, QStringLiteral("Dicetak")),
                 QStringLiteral("Dicetak 07/01/2027 16:05 oleh Admin IT"));
        QCOMPARE(barisDengan(tata, QStringLiteral("Total aktivitas")),
                 QStringLiteral("Total aktivitas Pengguna aktif Tindak lanjut Input data Onboarding Alarm"));
        // The tiles' numbers: 6 entries, 3 user keys (siti, budi, Rina Wati), one of each kind.
        const QStringList baris = tata.split(u'\n');
        const qsizetype label = baris.indexOf(QRegularExpression(QStringLiteral(".*Total aktivitas.*")));
        QVERIFY(label >= 0);
        QCOMPARE(baris.mid(label + 1).join(u'\n').trimmed().split(u'\n').front().simplified(),
                 QStringLiteral("6 3 1 2 1 1"));
        // "Tindak lanjut" takes two lines in its narrow heading.
        QCOMPARE(
            barisDengan(tata, QStringLiteral("PENGGUNA JABATAN")),
            QStringLiteral("PENGGUNA JABATAN PROYEK TOTAL TINDAK INPUT ONBOARDING ALARM HARI AKTIF TERAKHIR AKTIF"));
        QCOMPARE(
            barisDengan(tata, QStringLiteral("(siti)")),
            QStringLiteral("Siti Aminah (siti) Kasir Griya Asri Residence, Proyek 12 3 1 1 0 1 2 06/01/2027 10:00"));
        // No display name: the user name twice; one entry without a time.
        QCOMPARE(barisDengan(tata, QStringLiteral("(budi)")),
                 QStringLiteral("budi (budi) ADM KPR Griya Asri Residence 2 0 0 1 0 1 04/01/2027 07:30"));
        // Only a display name; no job title, no time.
        QCOMPARE(barisDengan(tata, QStringLiteral("Rina Wati –")),
                 QStringLiteral("Rina Wati – Griya Asri Residence 1 0 1 0 0 0 –"));
        // Projects: the largest first, "Umum" last whatever its size.
        const QString proyek = tata.mid(tata.indexOf(QStringLiteral("Rekap per Proyek")));
        QVERIFY(!proyek.isEmpty());
        QCOMPARE(barisDengan(proyek, QStringLiteral("Griya Asri Residence")),
                 QStringLiteral("Griya Asri Residence 4 3 1 2 Rina Wati, Siti Aminah, budi"));
        QVERIFY(proyek.indexOf(QStringLiteral("Proyek 12")) < proyek.indexOf(QStringLiteral("Umum")));
        QCOMPARE(barisDengan(proyek, QStringLiteral("Umum")), QStringLiteral("Umum 1 1 0 0 budi"));
        QVERIFY(!tata.contains(QStringLiteral("Rincian Aktivitas")));
        QVERIFY(tata.contains(QStringLiteral("Halaman 1 dari 1")));
        lihat(pdf, 1, QStringLiteral("log_pdf_ringkasan"));
    }

    void satuProyekTanpaRekapProyek()
    {
        QList<EntriLog> e{entri(QStringLiteral("login"), QStringLiteral("siti"), QString(), pada(6, 9), "11"),
                          entri(QStringLiteral("login"), QStringLiteral("budi"), QString(), pada(6, 9), "11")};
        const QString teks = uji::teksPdf(tunggu(buatLaporanLogPdf(laporan(e, true))));
        QVERIFY(teks.contains(QStringLiteral("Rekap per Pengguna")));
        QVERIFY(!teks.contains(QStringLiteral("Rekap per Proyek")));
        QVERIFY(teks.contains(QStringLiteral("Rincian Aktivitas")));
    }

    // Days newest first, "Tanpa tanggal" last, each with its count; server texts as typed.
    void rincian()
    {
        QList<EntriLog> e = contoh();
        e.append(entri(QStringLiteral("kode_baru"), QStringLiteral("<b>tono</b>"),
                       QStringLiteral("<b>Tono</b> &amp; Co"), pada(6, 11), "11",
                       QStringLiteral("<i>miring</i> &amp; <b>tebal</b>")));
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan(e, true)));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        const QString tata = uji::teksPdf(pdf, 0, true);
        const qsizetype awal = tata.indexOf(QStringLiteral("Rincian Aktivitas"));
        QVERIFY(awal > 0);
        const QString r = tata.mid(awal);
        const qsizetype h6 = r.indexOf(QStringLiteral("Rabu, 6 Januari 2027 · 3 aktivitas"));
        const qsizetype h5 = r.indexOf(QStringLiteral("Selasa, 5 Januari 2027 · 1 aktivitas"));
        const qsizetype h4 = r.indexOf(QStringLiteral("Senin, 4 Januari 2027 · 1 aktivitas"));
        const qsizetype tanpa = r.indexOf(QStringLiteral("Tanpa tanggal · 2 aktivitas"));
        QVERIFY2(h6 >= 0 && h6 < h5 && h5 < h4 && h4 < tanpa, qPrintable(r));
        // Newest first inside the day; an uncatalogued code reads as itself in title case.
        QCOMPARE(barisDengan(r, QStringLiteral("11:00")),
                 QStringLiteral("11:00 ") + namaEntri(e.back()) +
                     QStringLiteral(" Griya Asri Residence Kode Baru <i>miring</i> &amp; <b>tebal</b>"));
        QVERIFY(namaEntri(e.back()).contains(QStringLiteral("</b> &amp; Co")));
        QVERIFY(r.indexOf(QStringLiteral("11:00")) < r.indexOf(QStringLiteral("10:00")));
        QCOMPARE(barisDengan(r, QStringLiteral("07:30")), QStringLiteral("07:30 budi Umum Masuk Masuk"));
        QCOMPARE(barisDengan(r.mid(tanpa), QStringLiteral("Unit A-1")),
                 QStringLiteral("– Rina Wati Griya Asri Residence Input penjualan Unit A-1"));
        lihat(pdf, 1, QStringLiteral("log_pdf_rincian"));
    }

    // A long range: the table continues over many pages, each starting with its heading row
    // under the short header; a detail of 20,000 characters is cut at six lines.
    void panjang()
    {
        QList<EntriLog> e;
        for (int i = 0; i < 300; ++i)
            e.append(entri(QStringLiteral("pembayaran"), QStringLiteral("u%1").arg(i % 7), QString(),
                           pada(1 + i % 7, i % 24, i % 60), "11", QStringLiteral("Pembayaran ke-%1").arg(i)));
        QString panjang;
        for (int i = 0; panjang.size() < 20000; ++i)
            panjang += QStringLiteral("kata%1 ").arg(i);
        e.append(entri(QStringLiteral("master"), QStringLiteral("u1"), QString(), pada(7, 23, 59), "11", panjang));
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan(e, true)));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        const int n = uji::halamanPdf(pdf);
        QVERIFY2(n >= 5, qPrintable(QString::number(n)));
        for (int h = 2; h <= n; ++h) {
            const QString t = uji::teksPdf(pdf, h, true).simplified();
            QVERIFY2(t.contains(QStringLiteral("Laporan Aktivitas Pengguna · 01/01/2027 – 07/01/2027 (7 hari)")),
                     qPrintable(t.left(300)));
            QVERIFY(t.contains(QStringLiteral("Halaman %1 dari %2").arg(h).arg(n)));
            QVERIFY2(t.contains(QStringLiteral("JAM PENGGUNA PROYEK AKTIVITAS DETAIL")), qPrintable(t.left(600)));
            QVERIFY(!t.contains(QStringLiteral("Dicetak ")));
        }
        const QString semua = uji::teksPdf(pdf);
        QVERIFY(semua.contains(QStringLiteral("kata0 kata1")));
        QVERIFY(semua.contains(QStringLiteral("\u2026")));
        QVERIFY(!semua.contains(QStringLiteral("kata400 ")));
        QVERIFY(semua.contains(QStringLiteral("Pembayaran ke-0")));
        QVERIFY(semua.contains(QStringLiteral("Pembayaran ke-299")));
        lihat(pdf, 1, QStringLiteral("log_pdf_panjang"));
        lihat(pdf, 2, QStringLiteral("log_pdf_lanjutan"));
    }

    // Past the bound the detail stops with a line saying how many were left out; the tiles
    // count them all. The event loop gets turns while it is made.
    void batasRincian()
    {
        QList<EntriLog> e;
        const int n = kBatasRincianLog + 7;
        for (int i = 0; i < n; ++i)
            e.append(entri(QStringLiteral("login"), QStringLiteral("u"), QString(), pada(1 + (i / 1000), 8, i % 60),
                           QString(), QStringLiteral("r%1").arg(i)));
        int putaran = 0;
        QTimer detak;
        detak.setInterval(0);
        connect(&detak, &QTimer::timeout, this, [&putaran] { ++putaran; });
        detak.start();
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan(e, true)));
        detak.stop();
        const int halaman = uji::halamanPdf(pdf);
        QVERIFY2(putaran >= halaman, qPrintable(QStringLiteral("%1 putaran, %2 halaman").arg(putaran).arg(halaman)));
        const QString akhir = uji::teksPdf(pdf, halaman);
        QVERIFY2(akhir.contains(QStringLiteral("7 aktivitas lainnya tidak dirinci")), qPrintable(akhir));
        QVERIFY(uji::teksPdf(pdf, 1, true).contains(QStringLiteral("5.007")));
    }

    void penulis()
    {
        const QByteArray pdf = tunggu(buatLaporanLogPdf(laporan(contoh(), false)));
        QVERIFY(pdf.contains("<rdf:li>Admin IT</rdf:li>"));
    }
};

QTEST_MAIN(LogAktivitasPdfTest)
#include "log_aktivitas_pdf_test.moc"
