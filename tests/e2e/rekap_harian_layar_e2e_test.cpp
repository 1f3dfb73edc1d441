// The end-of-day recap end to end: the real application with the real client against the real
// sandbox process, signed in as the cashier: from the home tile to today's receipts of Griya
// Asri Residence in receipt order, a correction that survives a restart, a cleared field showing
// Kavera's value again, an image and a three-page PDF attached, the export with its file name and
// the approver kept for the project; then the bookings refused (rows without sales) and the
// payments refused (the failure panel).
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "pdf_uji.h"
#include "screens/home_screen.h"
#include "screens/laporan/rekap_harian_screen.h"
#include "services/lampiran_rekap.h"
#include "services/rekap_harian.h"
#include "services/rekap_harian_pdf.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

namespace {

// The project the application is opened on; the recap has to take over the same one.
const QString kProyek = QStringLiteral("11");

QByteArray jpg()
{
    QImage g(640, 480, QImage::Format_RGB32);
    g.fill(QColor(40, 120, 200));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    g.save(&buf, "JPG");
    return b;
}

// Makes a PDF of three pages in memory. The count matters later: the chip's "(3 hal)", the four
// attachment pages and the five pages of the export depend on it.
QByteArray pdfTiga()
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    // At 72 dots per inch one unit is one point, so the grey box below measures 200 by 120 points.
    w.setResolution(72);
    QPainter p(&w);
    for (int i = 0; i < 3; ++i) {
        // The writer starts with a page already open. Only rounds 1 and 2 add one, which gives
        // three; calling newPage in round 0 too would give four.
        if (i > 0)
            w.newPage();
        p.fillRect(QRect(40, 40, 200, 120), Qt::darkGray);
    }
    // Ending the painter writes the closing part of the PDF into the buffer, so it has to come
    // before b is returned.
    p.end();
    return b;
}

} // namespace

// One long test walks the cashier's day, and its steps build on each other: the row corrected
// first is read again after the restart, the attachments added next are counted in the export, and
// the refusals come last because they replace the loaded data. Two hooks stand in for the file
// picker and the PDF preview, so no window outside the application has to be operated.
class RekapHarianLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;
    QPointer<RekapHarianScreen> layar;
    uji::PenjagaHook penjaga;
    QStringList berkas;
    // Filled by the preview hook with the export's bytes, and read by the test once selesaiEkspor
    // has arrived.
    QByteArray pdfTerakhir;
    QString namaTerakhir;

    bool tungguMuat(int sebelum)
    {
        // True once a load newer than the count given has finished and none is running. A page
        // that is gone counts as not loaded, so the wait then runs out.
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 30000);
    }

    // The app opened on the home page, then the recap from its tile.
    bool bukaDariBeranda()
    {
        ShellHost *sh = bukaAplikasi(sesi, kProyek);
        HomeScreen *home = uji::tungguBeranda(sh);
        if (!home)
            return false;
        UbinMenu *ubin = nullptr;
        if (!tungguSampai([&] { return (ubin = uji::ubinHalaman(home, Hal::rekapHarian)) != nullptr; }))
            return false;
        QTest::mouseClick(ubin, Qt::LeftButton);
        if (!tungguSampai([&] { return (layar = sh->findChild<RekapHarianScreen *>()) != nullptr; }))
            return false;
        // The page was created just now, so its first finished load is enough.
        return tungguMuat(0);
    }

    // Polls because a dialog appears some time after the tap. Null means that the last poll found
    // none by that name, so callers check it before use.
    KerangkaDialog *dialog(const QString &nama)
    {
        KerangkaDialog *d = nullptr;
        const bool ada =
            tungguSampai([&] { return (d = shell->findChild<KerangkaDialog *>(nama)) != nullptr && d->isVisible(); });
        Q_UNUSED(ada);
        return d;
    }

    static void isi(QWidget *d, const QString &nama, const QString &teks)
    {
        auto *f = d->findChild<IsianForm *>(nama);
        // QVERIFY2 returns from this helper only. A missing field fails the test under its name,
        // and the caller goes on to its next line.
        QVERIFY2(f, qPrintable(nama));
        uji::ketik(f->lineEdit(), teks);
    }

    static QString teks(QWidget *d, const QString &nama)
    {
        auto *f = d->findChild<IsianForm *>(nama);
        // The marker keeps a missing field apart from an empty one: a comparison with the expected
        // text then fails and shows "<tidak ada>".
        return f ? f->lineEdit()->text() : QStringLiteral("<tidak ada>");
    }

    // Gives the position in barisTabel, which is what ketukBaris is called with, or -1 when no row
    // has the number. Look it up again before each tap, since an edit may change the order.
    qsizetype indeksNomor(const QString &nomor) const
    {
        const QList<BarisRekap> b = layar->barisTabel();
        for (qsizetype i = 0; i < b.size(); ++i)
            if (b.at(i).nomor == nomor)
                return i;
        return -1;
    }

    // Returns a copy of the row as it is now, so it has to be called again after a change. An
    // unknown number gives a row with default values.
    BarisRekap barisNomor(const QString &nomor) const
    {
        for (const BarisRekap &b : layar->barisTampil())
            if (b.nomor == nomor)
                return b;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("kasir");
    }

    void init()
    {
        // Set before each test because cleanup takes the hooks out again.
        penjaga.ganti(RekapHarianScreen::pemilihBerkas(), [this](QWidget *) -> QCoro::Task<QStringList> {
            QStringList kopi = berkas;
            co_return kopi;
        });
        // Keeps the PDF and its file name instead of showing them, and returns at once so that the
        // export can run to its end.
        penjaga.ganti(RekapHarianScreen::pratinjau(),
                      [this](QWidget *, QByteArray pdf, QString, QString nama) -> QCoro::Task<void> {
                          pdfTerakhir = pdf;
                          namaTerakhir = nama;
                          co_return;
                      });
    }

    void cleanup()
    {
        layar = nullptr;
        penjaga.pulihkan();
        tutupAplikasi();
    }

    void jalanKasir()
    {
        QVERIFY(bukaDariBeranda());
        QCOMPARE(layar->proyek()->id, kProyek);
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        const QList<BarisRekap> awal = layar->barisTampil();
        QVERIFY(awal.size() >= 5);

        // Receipt order: every row with a number before those without, numbers ascending.
        bool tanpa = false;
        // The flag flips at the first row without a number, and a numbered row after that fails.
        // Numbers "A1", "A2", "" pass; "A1", "", "A2" fail at the third row. The comparison is by
        // text, so "10" would come before "9".
        for (qsizetype i = 0; i < awal.size(); ++i) {
            if (awal.at(i).kwitansi.isEmpty())
                tanpa = true;
            else
                QVERIFY2(!tanpa, qPrintable(awal.at(i).nomor));
            if (i > 0 && !awal.at(i).kwitansi.isEmpty())
                QVERIFY(awal.at(i - 1).kwitansi <= awal.at(i).kwitansi);
        }
        QCOMPARE(layar->subTransaksi(), QStringLiteral("1 belum ada no. kwitansi"));
        // Amounts are summed in sen and rounded to whole rupiah only once, at the end: 149 sen
        // give (149 + 50) / 100 = 1, and 150 give 2. Rounding row by row could give another total.
        QCOMPARE(layar->totalDiterima(), (jumlahkanSen(awal) + 50) / 100);

        // The row without a number gets one, a payment way and a sales name.
        const BarisRekap kosong = awal.last();
        // The subtitle counted one row without a number, and the order puts it last. This copy
        // also keeps the values from before the correction, for the comparison with via further
        // down.
        QVERIFY(kosong.kwitansi.isEmpty());
        layar->ketukBaris(int(indeksNomor(kosong.nomor)));
        KerangkaDialog *d = dialog(QStringLiteral("rekap.dialogUbah"));
        QVERIFY(d);
        QCOMPARE(d->judul(), kosong.konsumen);
        isi(d, QStringLiteral("rekap.isiKwitansi"), QStringLiteral("KW-E2E-01"));
        isi(d, QStringLiteral("rekap.isiVia"), QStringLiteral("M-MANDIRI 01/01/27"));
        isi(d, QStringLiteral("rekap.isiSales"), QStringLiteral("EKO/SARI"));
        d->findChild<Tombol *>(QStringLiteral("rekap.simpanUbah"))->klik();
        QTRY_COMPARE(barisNomor(kosong.nomor).kwitansi, QStringLiteral("KW-E2E-01"));
        // With the last missing number filled in, the subtitle changes from the count to today's
        // date.
        QCOMPARE(layar->subTransaksi(), tanggalPanjang(QDate::currentDate()));

        // After a restart the correction is still there.
        layar = nullptr;
        // The next page is built from nothing, so the corrected values can only come from what was
        // stored.
        tutupAplikasi();
        QVERIFY(bukaDariBeranda());
        BarisRekap b = barisNomor(kosong.nomor);
        QCOMPARE(b.kwitansi, QStringLiteral("KW-E2E-01"));
        QCOMPARE(b.via, QStringLiteral("M-MANDIRI 01/01/27"));
        QCOMPARE(b.sales, QStringLiteral("EKO/SARI"));

        // A cleared field shows Kavera's value again.
        layar->ketukBaris(int(indeksNomor(kosong.nomor)));
        d = dialog(QStringLiteral("rekap.dialogUbah"));
        QVERIFY(d);
        QCOMPARE(teks(d, QStringLiteral("rekap.isiVia")), QStringLiteral("M-MANDIRI 01/01/27"));
        isi(d, QStringLiteral("rekap.isiVia"), QString());
        d->findChild<Tombol *>(QStringLiteral("rekap.simpanUbah"))->klik();
        // Only the cleared field falls back to the value copied before the correction; the receipt
        // number typed in the same dialog stays.
        QTRY_COMPARE(barisNomor(kosong.nomor).via, kosong.via);
        QCOMPARE(barisNomor(kosong.nomor).kwitansi, QStringLiteral("KW-E2E-01"));

        // A JPG and a three-page PDF.
        QTemporaryDir dir;
        berkas = {dir.filePath(QStringLiteral("Bukti TF.jpg")), dir.filePath(QStringLiteral("scan kwitansi.pdf"))};
        QVERIFY(uji::tulisFile(berkas.at(0), jpg()));
        QVERIFY(uji::tulisFile(berkas.at(1), pdfTiga()));
        QSignalSpy lampiran(layar, &RekapHarianScreen::selesaiLampiran);
        layar->tambahLampiran();
        QVERIFY(!lampiran.isEmpty() || lampiran.wait(30000));
        QStringList chip;
        for (ChipPil *c : layar->chipLampiran())
            chip << c->label();
        // The PDF's label carries its page count, the picture's only the file name.
        QCOMPARE(chip, (QStringList{QStringLiteral("Bukti TF.jpg"), QStringLiteral("scan kwitansi.pdf (3 hal)")}));

        // The export: the summary, the maker, the approver; the file name; then the approver kept.
        QSignalSpy ekspor(layar, &RekapHarianScreen::selesaiEkspor);
        layar->tombolEkspor()->klik();
        d = dialog(QStringLiteral("rekap.dialogEkspor"));
        QVERIFY(d);
        // One page for the picture and three for the PDF.
        QVERIFY2(d->subjudul().endsWith(QStringLiteral(" · 4 halaman lampiran")), qPrintable(d->subjudul()));
        QVERIFY2(d->subjudul().startsWith(QString::number(awal.size()) + QStringLiteral(" transaksi · Rp ")),
                 qPrintable(d->subjudul()));
        QVERIFY(!teks(d, QStringLiteral("rekap.isiPembuat")).isEmpty());
        isi(d, QStringLiteral("rekap.isiPenyetuju"), QStringLiteral("Ir. Hadi Santoso"));
        d->findChild<Tombol *>(QStringLiteral("rekap.buatPdf"))->klik();
        QVERIFY(!ekspor.isEmpty() || ekspor.wait(60000));
        // Name and bytes come from the preview hook, so they are compared only after the export
        // has reported its end.
        QCOMPARE(namaTerakhir, QStringLiteral("Rekap UM UTJ Griya Asri Residence ") + ymd(QDate::currentDate()) +
                                   QStringLiteral(".pdf"));
        QVERIFY(pdfTerakhir.startsWith("%PDF"));
        // Kept beside the pictures, to be looked at.
        if (const QString folder = uji::folderGambar(); !folder.isEmpty())
            QVERIFY(uji::tulisFile(folder + QStringLiteral("/rekap_harian.pdf"), pdfTerakhir));
        // The content is checked only where the PDF tools are installed; elsewhere the test goes
        // on with the name and the "%PDF" start alone.
        if (uji::adaAlatPdf()) {
            QCOMPARE(uji::cekQpdf(pdfTerakhir), QString());
            const QString isiPdf = uji::teksPdf(pdfTerakhir);
            QVERIFY2(isiPdf.contains(QStringLiteral("REKAP UM & UTJ")), qPrintable(isiPdf.left(400)));
            QVERIFY2(isiPdf.contains(QStringLiteral("PROYEK GRIYA ASRI RESIDENCE TGL")), qPrintable(isiPdf.left(400)));
            QVERIFY2(isiPdf.contains(QStringLiteral("REKAP UM & UTJ PT GRIYA ASRI SEJAHTERA")),
                     qPrintable(isiPdf.left(400)));
            // Every amount and the total as the page shows them; one recap page and four images.
            const QString isiRata = uji::teksPdf(pdfTerakhir, 1, true).simplified();
            // The rows read before the correction still serve here, since the edit touched number,
            // payment way and sales but no amount. Runs of white space were collapsed above, so
            // column gaps can't break the match for "TOTAL " and its sum.
            for (const BarisRekap &r : awal)
                QVERIFY2(isiRata.contains(teksJumlahRekap(r.jumlahSen)), qPrintable(r.nomor));
            QVERIFY2(isiRata.contains(QStringLiteral("TOTAL ") + rpRekap(layar->totalDiterima())), qPrintable(isiRata));
            QCOMPARE(uji::halamanPdf(pdfTerakhir), 5);
        }
        // The spy still holds the signal of the first export, so the cancelled one is recognised
        // by a higher count. Cancelling has to send selesaiEkspor too.
        const qsizetype nEkspor = ekspor.size();
        layar->tombolEkspor()->klik();
        d = dialog(QStringLiteral("rekap.dialogEkspor"));
        QVERIFY(d);
        QCOMPARE(teks(d, QStringLiteral("rekap.isiPenyetuju")), QStringLiteral("Ir. Hadi Santoso"));
        d->findChild<Tombol *>(QStringLiteral("rekap.batalEkspor"))->klik();
        QVERIFY(ekspor.count() > nEkspor || ekspor.wait(10000));

        // The bookings refused: the booking-fee rows come without sales names.
        int muat = layar->jumlahSelesai();
        // The refusal must be set before segarkan, and the load count read before both.
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Booking/getAll"), 1));
        layar->segarkan();
        QVERIFY(tungguMuat(muat));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        // Without this flag, a list that holds no UTJ row would pass the loop with nothing
        // checked.
        bool adaUtj = false;
        // Reads hasil because barisTampil also carries the sales name typed in earlier, which
        // would not be empty.
        for (const BarisRekap &r : layar->hasil().value_or(QList<BarisRekap>()))
            if (r.jenis == QStringLiteral("UTJ")) {
                adaUtj = true;
                QCOMPARE(r.sales, QString());
            }
        QVERIFY(adaUtj);

        // The payments refused: the failure panel, and no export.
        muat = layar->jumlahSelesai();
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Pembayaran_konsumen/get_all"), 1));
        layar->segarkan();
        QVERIFY(tungguMuat(muat));
        // Unlike refused bookings, which only cost the sales names, refused payments leave nothing
        // to show: the page reports an error and the export button is disabled.
        QVERIFY(layar->galat().has_value());
        QVERIFY(layar->pesan());
        QCOMPARE(layar->pesan()->judul(), QStringLiteral("Gagal memuat penerimaan"));
        QVERIFY(!layar->tombolEkspor()->isEnabled());
    }
};

QTEST_MAIN(RekapHarianLayarE2eTest)
#include "rekap_harian_layar_e2e_test.moc"
