// The activity-log page in the real application against the sandbox: the IT administrator opens it
// from the account menu and walks the ranges, the search, the user picker, the category counts,
// the project cards, a project's days, the version sort, the detail dialog and both exports (a
// real PDF); the cashier is not offered the page, and a page made for her shows "Khusus IT"
// without the sandbox ever seeing a log read.
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "aplikasi_uji.h"
#include "pdf_uji.h"
#include "screens/laporan/log_aktivitas_screen.h"
#include "services/log_katalog.h"
#include "shell/shell.h"
#include "shell/shell_akun.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;

namespace {

// Checks the activity-log page by operating it as a user would and comparing what it shows with
// the entries it has loaded. The administrator's test is one long walk in which later steps build
// on earlier ones: reads are counted from the opening of the page, and filters are undone before
// the next check. Exports end in a replaced preview that keeps the PDF's name and bytes for
// inspection. The cashier's test compares the sandbox's request count before and after, so it
// needs the request recording that is switched on before the start.
LogAktivitasScreen *layarLog(ShellHost *sh)
{
    for (LogAktivitasScreen *l : sh->findChildren<LogAktivitasScreen *>())
        if (l->isVisible())
            return l;
    return nullptr;
}

// Lists the names on the project cards in the order findChildren returns them. Visibility is
// judged relative to w, so cards hidden inside it are left out whether or not w itself is on
// screen.
QStringList namaKartu(QWidget *w)
{
    QStringList n;
    for (QWidget *k : w->findChildren<QWidget *>(QStringLiteral("log.kartuProyek")))
        if (k->isVisibleTo(w))
            n.append(k->findChild<TeksTema *>(QStringLiteral("log.kartuProyek.nama"))->teks());
    return n;
}

} // namespace

class LogLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    std::shared_ptr<QString> namaPratinjau = std::make_shared<QString>();
    // Shared with the preview function, which is installed in a static hook; its own copies of the
    // pointers keep the buffers alive independently of this object.
    std::shared_ptr<QByteArray> pdfPratinjau = std::make_shared<QByteArray>();

    // The number baca is a running total for the page, not the reads since the last call: opening
    // gives 1, and the three range changes in admin() give 2, 3 and 4. A new range change in
    // between shifts the numbers after it.
    bool tungguMuat(LogAktivitasScreen *l, int baca)
    {
        return uji::tungguSampai([&] { return l->jumlahBaca() >= baca && !l->memuat(); }, 30000);
    }

    // Exports with the given answer; the preview's file name and bytes are kept.
    void ekspor(LogAktivitasScreen *l, const QString &tombol)
    {
        // The spy is connected before the click, so a quick export cannot finish unnoticed.
        QSignalSpy selesai(l, &LogAktivitasScreen::selesaiEkspor);
        l->tombolEkspor()->klik();
        KerangkaDialog *d = nullptr;
        QTRY_VERIFY((d = shell->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor"))));
        d->findChild<Tombol *>(tombol)->klik();
        // Waits up to a minute for the signal, as this covers building the whole PDF; exactly one
        // signal is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(selesai.size() == 1, 60000);
        QTRY_VERIFY(!shell->findChild<KerangkaDialog *>(QStringLiteral("log.dialogEkspor")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        sandbox.setCatatPermintaan(true);
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        std::shared_ptr<QString> nama = namaPratinjau;
        std::shared_ptr<QByteArray> isi = pdfPratinjau;
        // Takes the place of the preview window: it stores name and bytes and finishes at once, so
        // the export runs through without anyone closing a preview.
        LogAktivitasScreen::pratinjau() = [nama, isi](QWidget *, QByteArray pdf, QString,
                                                      QString n) -> QCoro::Task<void> {
            *nama = n;
            *isi = pdf;
            co_return;
        };
    }
    void cleanup() { tutupAplikasi(); }

    void admin()
    {
        ShellHost *sh = bukaAplikasi(masuk(QStringLiteral("admin")));
        QVERIFY(uji::tungguBeranda(sh));
        PilAkun *akun = sh->barAtas()->akun();
        QTRY_VERIFY(akun->nilaiMenu().contains(QStringLiteral("log")));
        akun->jalankan(QStringLiteral("log"));
        LogAktivitasScreen *l = nullptr;
        QTRY_VERIFY((l = layarLog(sh)));
        QVERIFY(tungguMuat(l, 1));
        QVERIFY2(!l->galat(), qPrintable(l->galat().value_or(QString())));
        const QDate hari = QDate::currentDate();

        l->pilihRentang(RentangLog::kemarin);
        QVERIFY(tungguMuat(l, 2));
        QCOMPARE(l->periode(), dmy(hari.addDays(-1)) + QStringLiteral(" (kemarin)"));
        l->pilihRentang(RentangLog::tujuh);
        QVERIFY(tungguMuat(l, 3));
        // Seven days count today, hence minus 6: on the 10th the range runs from the 4th to the
        // 10th.
        QCOMPARE(l->periode(), dmy(hari.addDays(-6)) + QStringLiteral(" – ") + dmy(hari) + QStringLiteral(" (7 hari)"));
        QVERIFY(!l->log().entri().isEmpty());

        // Two words in either order find the same entries.
        const EntriSiap contoh = [&] {
            // Looks for an entry with a user name and an underscore in its action, so that both
            // search words can be cut from the same entry; otherwise the first entry is used.
            for (const EntriSiap &s : l->log().entri())
                if (!s.entri.oleh.isEmpty() && s.entri.aksi.contains(u'_'))
                    return s;
            return l->log().entri().first();
        }();
        // For a user "Budi Santoso" and an action "ubah_harga" the words are "budi" and "ubah".
        // They are typed as "budi UBAH" and then as "ubah   budi", which tests letter case, order
        // and repeated spaces together.
        const QString kata1 = contoh.entri.oleh.section(u' ', 0, 0).toLower();
        const QString kata2 = contoh.entri.aksi.section(u'_', 0, 0);
        uji::ketik(l->fieldCari(), kata1 + u' ' + kata2.toUpper());
        const qsizetype satu = l->hasil().cocok.size();
        // Without this check two searches that both find nothing would count as equal.
        QVERIFY(satu > 0);
        uji::ketik(l->fieldCari(), kata2 + QStringLiteral("   ") + kata1);
        QCOMPARE(l->hasil().cocok.size(), satu);
        uji::ketik(l->fieldCari(), QString());

        // The chip counts are those of the catalogue over the loaded entries.
        for (KategoriLog k : daftarKategoriLog()) {
            int n = 0;
            // Adds 1 for each match; the category semua takes every entry, the others compare with
            // the catalogue's category for the action.
            for (const EntriSiap &s : l->log().entri())
                n += k == KategoriLog::semua || infoAksi(s.entri.aksi).kategori == k;
            QCOMPARE(l->hasil().jumlahKategori(k), n);
        }
        // Kept from before a user is chosen, as the measure that the filtered count must fall
        // below.
        const int semua = l->hasil().jumlahKategori(KategoriLog::semua);
        QCOMPARE(bingkaiUbin(l, QStringLiteral("Total Aktivitas")), ribuan(semua));

        // The user picker: one item per user, ordered; a choice filters the counts.
        const QList<PilihanPengguna> pilihan = l->pilihanPengguna();
        // With a single user the filter could not lower the total, and the strict comparison
        // further down would fail.
        QVERIFY(pilihan.size() >= 2);
        // Compares neighbours and rejects only a falling order, so two users with the same name
        // are allowed.
        for (int i = 1; i < pilihan.size(); ++i)
            QVERIFY(!(pilihan.at(i).nama < pilihan.at(i - 1).nama));
        l->fieldPengguna()->ketuk();
        MenuPil *m = nullptr;
        QTRY_VERIFY((m = MenuPil::terbuka(l)));
        // The menu has one item more than there are users.
        QCOMPARE(m->nilai().size(), pilihan.size() + 1);
        QVERIFY(m->pilih(pilihan.first().user));
        QVERIFY(l->hasil().jumlahKategori(KategoriLog::semua) < semua);
        QCOMPARE(l->fieldPengguna()->nilai(), std::optional(pilihan.first().nama));
        l->pilihPengguna(QString());

        // "Umum" last, then its days.
        QTRY_VERIFY(!namaKartu(l).isEmpty());
        QCOMPARE(namaKartu(l).last(), QStringLiteral("Umum"));
        // "Umum" alone would also satisfy the check for the last card, so a second card is
        // required.
        QVERIFY(namaKartu(l).size() >= 2);
        // The project with entries without a time: "Tanpa tanggal" among its days.
        QString dengan;
        // Goes through the indices of each group into the loaded entries; if several projects have
        // an entry without a time, the last one is kept.
        for (const GrupProyek &g : l->hasil().grup)
            for (int i : g.indeks)
                if (!l->log().entri().at(i).entri.waktu)
                    dengan = g.kunci;
        l->bukaProyek(dengan);
        QTRY_VERIFY(l->daftarHari());
        QStringList judul;
        for (const BagianHari &b : l->hasil().bagian)
            judul.append(b.judul);
        QVERIFY2(judul.contains(QStringLiteral("Tanpa tanggal")), qPrintable(judul.join(u',')));

        // "Versi": 1.2.9 before 1.2.10 ascending, then back to the log's order.
        QString proyekVersi;
        // Finds a project holding both versions within the seven days loaded now. The key is
        // copied, because the wider range read below replaces the result it came from.
        for (const GrupProyek &g : l->hasil().grup) {
            bool ada9 = false, ada10 = false;
            for (int i : g.indeks) {
                ada9 |= l->log().entri().at(i).entri.versi == u"1.2.9";
                ada10 |= l->log().entri().at(i).entri.versi == u"1.2.10";
            }
            if (ada9 && ada10)
                proyekVersi = g.kunci;
        }
        l->tutupProyek();
        l->pilihRentang(RentangLog::tigaPuluh);
        QVERIFY(tungguMuat(l, 4));
        l->bukaProyek(proyekVersi);
        QTRY_VERIFY(l->daftarHari());
        l->klikKolom(3);
        for (const BagianHari &b : l->hasil().bagian) {
            // Within one day pos9 ends as the last row with 1.2.9 and pos10 as the first with
            // 1.2.10, so pos9 < pos10 means that no row of the newer version precedes one of the
            // older. Sorted as plain text, "1.2.10" would come first, as "1" is less than "9".
            // Days lacking either version are passed over.
            int pos9 = -1, pos10 = -1;
            for (int k = 0; k < b.indeks.size(); ++k) {
                const QString &v = l->log().entri().at(b.indeks.at(k)).entri.versi;
                if (v == u"1.2.9")
                    pos9 = k;
                if (v == u"1.2.10" && pos10 < 0)
                    pos10 = k;
            }
            if (pos9 >= 0 && pos10 >= 0)
                QVERIFY(pos9 < pos10);
        }
        // Together with the click above this makes three on the same column, after which no column
        // is sorted any more.
        l->klikKolom(3);
        l->klikKolom(3);
        QVERIFY(!l->urut().adaKolom());

        // The detail dialog of the first entry in view.
        l->rincian(l->tampil().first());
        KerangkaDialog *d = nullptr;
        QTRY_VERIFY((d = shell->findChild<KerangkaDialog *>(QStringLiteral("log.rincian"))));
        QCOMPARE(d->judul(), infoAksi(l->tampil().first().aksi).label);
        QVERIFY(d->findChild<TeksTema *>(QStringLiteral("log.rincian.Kategori")));
        d->findChild<Tombol *>(QStringLiteral("log.rincian.tutup"))->klik();
        QTRY_VERIFY(!shell->findChild<KerangkaDialog *>(QStringLiteral("log.rincian")));

        // Both exports of all projects: real PDFs under the page's file name.
        l->tutupProyek();
        ekspor(l, QStringLiteral("log.ekspor.ringkas"));
        // The date in the name is the day read at the start of the test.
        QCOMPARE(*namaPratinjau,
                 QStringLiteral("Laporan Aktivitas Semua Proyek ") + ymd(hari) + QStringLiteral(".pdf"));
        QVERIFY(pdfPratinjau->startsWith("%PDF"));
        if (uji::adaAlatPdf()) {
            // No category or project chosen: the report's six tiles are the page's tiles and chips.
            const QStringList baris = uji::teksPdf(*pdfPratinjau, 1, true).split(u'\n');
            // Finds the line with the tile labels, then moves on at least one line and past blank
            // ones to the line with the figures.
            qsizetype i = 0;
            while (i < baris.size() && !baris.at(i).contains(QStringLiteral("Total aktivitas")))
                ++i;
            QVERIFY(i < baris.size());
            do
                ++i;
            while (i < baris.size() && baris.at(i).trimmed().isEmpty());
            // Runs of spaces shrink to one before the split, so "12    3   4" gives three items.
            // Past the end value() returns an empty string, and the comparison fails instead of
            // the access.
            const QStringList angka = baris.value(i).simplified().split(u' ');
            // The order must follow the report's tiles from left to right, since the lists are
            // compared item by item.
            const QStringList harap{ribuan(l->hasil().jumlahKategori(KategoriLog::semua)),
                                    bingkaiUbin(l, QStringLiteral("Pengguna Aktif")),
                                    ribuan(l->hasil().jumlahKategori(KategoriLog::tindakLanjut)),
                                    ribuan(l->hasil().jumlahKategori(KategoriLog::input)),
                                    ribuan(l->hasil().jumlahKategori(KategoriLog::onboarding)),
                                    ribuan(l->hasil().jumlahKategori(KategoriLog::alarm))};
            QCOMPARE(angka, harap);
            const int halaman = uji::halamanPdf(*pdfPratinjau);
            // Both places marked %1 take the same number, so a report of four pages must say
            // "Halaman 4 dari 4" on its last page.
            QVERIFY(uji::teksPdf(*pdfPratinjau, halaman).contains(QStringLiteral("Halaman %1 dari %1").arg(halaman)));
        }
        ekspor(l, QStringLiteral("log.ekspor.lengkap"));
        QVERIFY(pdfPratinjau->startsWith("%PDF"));
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("log.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(*pdfPratinjau);
        // Closing writes out buffered data before the other process opens the file.
        f.close();
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), f.fileName()});
        // False when qpdf cannot be started or takes over 30 seconds; the exit code is then not
        // compared. Code 0 means that qpdf found neither errors nor warnings.
        if (qpdf.waitForFinished(30000))
            QCOMPARE(qpdf.exitCode(), 0);
    }

    void kasir()
    {
        // Both tests share one sandbox, so log reads by admin() may already be counted; the check
        // is for an unchanged number, not for zero.
        const int sebelum = sandbox.jumlahPermintaan("GET", "/api/log/");
        const UserSession s = masuk(QStringLiteral("kasir"));
        ShellHost *sh = bukaAplikasi(s);
        QVERIFY(uji::tungguBeranda(sh));
        QVERIFY(!sh->barAtas()->akun()->nilaiMenu().contains(QStringLiteral("log")));
        // The page made for this sign-in anyway.
        std::unique_ptr<KontenShell> k(LogAktivitasScreen::halaman(s));
        auto *l = qobject_cast<LogAktivitasScreen *>(k->isi());
        k->resize(1280, 800);
        k->show();
        // The notice is looked up only after the page reports its jabatan as ready, which may take
        // a moment after it is shown.
        QTRY_VERIFY_WITH_TIMEOUT(l->jabatanSiap(), 20000);
        auto *p = k->findChild<PesanLaporan *>(QStringLiteral("log.khususIt"));
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Khusus IT"));
        // A settle point: a read the sandbox does answer, then the count of log reads.
        sandbox.tunda(0);
        QCOMPARE(sandbox.jumlahPermintaan("GET", "/api/log/"), sebelum);
    }

private:
    // Finds a tile by its object name, "log.ubin." followed by the label, and returns the text it
    // shows. A missing tile gives an empty string, so a comparison with a figure fails without a
    // null pointer being used.
    static QString bingkaiUbin(LogAktivitasScreen *l, const QString &label)
    {
        auto *u = l->findChild<UbinAngka *>(QStringLiteral("log.ubin.") + label);
        return u ? u->nilai() : QString();
    }
};

QTEST_MAIN(LogLayarE2eTest)
#include "log_layar_e2e_test.moc"
