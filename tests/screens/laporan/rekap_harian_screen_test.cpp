/*
 * Drives the daily receipts screen in a real window, with its server reads and file picker
 * replaced by coroutines the test controls. init() sets these hooks before buka() opens the page,
 * because the page starts its first load as it opens. A load copies barisAwal, enters itself in
 * muatan and waits for its own lepas flag, so a case can let overlapping loads finish in the order
 * it needs. Cases act through the screen and its dialogs, then read the outcome back from the
 * screen. cleanup() deletes the page before it gives the hooks back.
 */
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "screens/laporan/rekap_harian_screen.h"
#include "services/galat.h"
#include "services/rekap_harian.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;

namespace {

// Read once at start-up, so the fixture rows and the expected dates agree with one another. The
// screen picks its own opening day; bukaDanUbin() checks that it is this one.
const QDate kHari = QDate::currentDate();

// The amount is in sen: 150'000'050 stands for Rp 1.500.000,50. The key is built from the number
// alone, so two rows with the same nomor share one kunci, which barisSeKunci() relies on. Without
// an id the number serves as id too.
BarisRekap baris(const QString &nomor, const QString &konsumen, qint64 sen, const QString &kwitansi = {},
                 const QString &id = {})
{
    BarisRekap b;
    b.jenis = QStringLiteral("BAYAR");
    b.kunci = QStringLiteral("BAYAR:") + nomor;
    b.nomor = nomor;
    b.id = id.isEmpty() ? nomor : id;
    b.konsumen = konsumen;
    b.tanggal = kHari;
    b.kwitansi = kwitansi;
    b.blok = QStringLiteral("A-1");
    b.jumlahSen = sen;
    b.ket = QStringLiteral("DP");
    b.via = QStringLiteral("TRANSFER");
    b.petugas = QStringLiteral("kasir1");
    return b;
}

// The city carries the prefix "Kota " so that ekspor() can check that the document gets "Sidoarjo"
// alone.
Proyek proyek(const QString &id, const QString &nama)
{
    Proyek p;
    p.id = id;
    p.nama = nama;
    p.kota = QStringLiteral("Kota Sidoarjo");
    return p;
}

// One load held until the test lets it go (with its rows or a failure).
struct Muatan {
    QString proyekId;
    QDate hari;
    // Filled from barisAwal when the load starts, so a later change of barisAwal reaches later
    // loads and not this one.
    std::optional<QList<BarisRekap>> baris;
    std::optional<QString> galat;
    bool lepas = false;
};

// A PDF writer starts on its first page, so newPage() is called before the second and later pages
// only: n = 3 makes two calls and three pages.
QByteArray pdfHalaman(int n)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setResolution(72);
    QPainter p(&w);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            w.newPage();
        p.fillRect(QRect(20, 20, 50, 50), Qt::black);
    }
    // Ending the painter writes the end of the document into the buffer. It has to happen before
    // the return, since the painter's destructor would run only after b is taken as the result.
    p.end();
    return b;
}

QByteArray png()
{
    QImage g(30, 20, QImage::Format_RGB32);
    g.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    g.save(&buf, "PNG");
    return b;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, on this one object. Members
// therefore keep their values from case to case unless init() sets them again.
class RekapHarianScreenTest : public QObject {
    Q_OBJECT

    uji::PenjagaHook penjaga;
    // Owns the page and all widgets in it. layar points into it and is valid only until the next
    // reset(), so pointers to dialogs or tiles must not be kept across a reopening either.
    std::unique_ptr<KontenShell> bingkai;
    RekapHarianScreen *layar = nullptr;
    // Loads are shared with their running coroutines, so clearing the list does not free one that
    // is still waiting.
    QList<std::shared_ptr<Muatan>> muatan;
    QList<BarisRekap> barisAwal;
    QList<Proyek> daftarProyek;
    QStringList berkas;
    UserSession sesi;
    // Not reset by init(): the cases get the companies UJI1, UJI2 and so on, and what one case
    // stores cannot show up in the next.
    int nomorSesi = 0;
    // New loads wait for the test to let them go.
    bool tahan = false;

    // The rows of the next loads, given at once.
    void langsung(QList<BarisRekap> b) { barisAwal = std::move(b); }

    // Opens the page anew and waits until one load has finished and none is running. An id that no
    // project has is allowed and leaves the choice to the screen. The page is handed over in a
    // member because QVERIFY needs a function returning void.
    void buka(std::optional<QString> proyekId = std::nullopt, bool tanpaTunggu = false)
    {
        bingkai.reset(RekapHarianScreen::halaman(sesi, proyekId));
        layar = qobject_cast<RekapHarianScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(1280, 900);
        bingkai->show();
        if (!tanpaTunggu)
            QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 10000));
    }

    // Looks through the whole window by object name until the dialog is visible. After 5 seconds
    // it returns what the last poll found, which is null if there is no such dialog, so callers
    // check the pointer before using it.
    template <typename T> T *tungguDialog(const QString &nama)
    {
        T *d = nullptr;
        const bool ada = QTest::qWaitFor(
            [&] {
                d = bingkai->window()->findChild<T *>(nama);
                return d != nullptr && d->isVisible();
            },
            5000);
        Q_UNUSED(ada);
        return d;
    }

    static void isi(QWidget *dialog, const QString &nama, const QString &teks)
    {
        auto *f = dialog->findChild<IsianForm *>(nama);
        QVERIFY2(f, qPrintable(nama));
        // Typed as a user types (the field follows its editor's edits).
        QLineEdit *e = f->lineEdit();
        e->setFocus();
        e->selectAll();
        // Removes the selected text in a step of its own. With an empty teks nothing is typed
        // afterwards, and the old value would otherwise stay; ubahDisimpan() clears a field this
        // way.
        QTest::keyClick(e, Qt::Key_Backspace);
        if (!teks.isEmpty())
            QTest::keyClicks(e, teks);
    }

    static void klik(QWidget *dialog, const QString &nama)
    {
        auto *t = dialog->findChild<Tombol *>(nama);
        QVERIFY2(t, qPrintable(nama));
        t->klik();
    }

private slots:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        uji::terapkanTema();
        // Each case keeps its corrections and approvers under a company of its own.
        sesi = uji::sesiKasir();
        sesi.company = QStringLiteral("UJI") + QString::number(++nomorSesi);
        sesi.perusahaan = QStringLiteral("PT Uji");
        muatan.clear();
        tahan = false;
        // The sum is 500'000'100 sen, so Rp 5.000.001. Rounding each row first would give
        // 1.500.001 + 1.500.001 + 2.000.000 = 5.000.002, which is how the cases tell the two ways
        // apart. Only the third row lacks a receipt number.
        barisAwal = {baris(QStringLiteral("BYR/01"), QStringLiteral("Budi"), 150'000'050, QStringLiteral("KW-2")),
                     baris(QStringLiteral("BYR/02"), QStringLiteral("Ani"), 150'000'050, QStringLiteral("KW-10")),
                     baris(QStringLiteral("BYR/03"), QStringLiteral("Citra"), 200'000'000)};
        daftarProyek = {proyek(QStringLiteral("11"), QStringLiteral("GRIYA ASRI RESIDENCE")),
                        proyek(QStringLiteral("12"), QStringLiteral("Taman Sentosa"))};
        penjaga.ganti(RekapHarianScreen::pembacaProyek(), [this](UserSession) -> QCoro::Task<QList<Proyek>> {
            // A copy: a member named in co_return would be moved from.
            QList<Proyek> kopi = daftarProyek;
            co_return kopi;
        });
        penjaga.ganti(RekapHarianScreen::pemuat(),
                      [this](std::shared_ptr<KaveraApi>, QString id, QDate hari) -> QCoro::Task<QList<BarisRekap>> {
                          auto m = std::make_shared<Muatan>();
                          m->proyekId = id;
                          m->hari = hari;
                          m->baris = barisAwal;
                          // Decided when the load starts. Setting tahan to false later does not
                          // release a load that already waits; that takes its own lepas.
                          m->lepas = !tahan;
                          // Entered before the first co_await, so a case can take muatan.last()
                          // right after the call that started the load.
                          muatan.append(m);
                          // From here on only m is used, which lives in the coroutine's frame. The
                          // failure is looked at after the release, so it can still be set while
                          // the load is held.
                          while (!m->lepas)
                              co_await uji::tidur(5);
                          if (m->galat)
                              throw ApiException(*m->galat);
                          co_return *m->baris;
                      });
        penjaga.ganti(RekapHarianScreen::pemilihBerkas(), [this](QWidget *) -> QCoro::Task<QStringList> {
            QStringList kopi = berkas;
            co_return kopi;
        });
        penjaga.ganti(RekapHarianScreen::pembacaRekening(),
                      [](std::shared_ptr<KaveraApi>, QString) -> QCoro::Task<QList<Rekening>> {
                          throw ApiException(QStringLiteral("tidak terjangkau"));
                          // Never reached, but the co_return makes this lambda a coroutine.
                          // Without it the exception would leave the call itself instead of being
                          // kept in the task and thrown where the task is awaited.
                          co_return {};
                      });
    }

    // The page goes first, while the hooks it may still call are in place; only then are they put
    // back.
    void cleanup()
    {
        bingkai.reset();
        layar = nullptr;
        penjaga.pulihkan();
        // processEvents() alone does not carry out deleteLater() requests made at this event loop
        // level, so they are sent by hand. Several rounds are needed where one deletion asks for
        // another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // The project asked for, else the first; the tiles and the table in the load's order with
    // the sum carried in sen and rounded once.
    void bukaDanUbin()
    {
        buka(QStringLiteral("99"));
        QCOMPARE(layar->proyek()->id, QStringLiteral("11"));
        QCOMPARE(muatan.last()->hari, kHari);
        const QList<UbinAngka *> u = layar->ubin();
        QCOMPARE(u.size(), 2);
        QCOMPARE(u.at(0)->nilai(), QStringLiteral("3"));
        QCOMPARE(u.at(0)->sub().value_or(QString()), QStringLiteral("1 belum ada no. kwitansi"));
        // 1.500.000,50 twice is 3.000.001, not 3.000.002.
        QCOMPARE(u.at(1)->nilai(), rupiah(5'000'001));
        QCOMPARE(layar->konten()->findChildren<BarisDaftar *>().size(), 3);
        QVERIFY(layar->teksPetunjuk().startsWith(QStringLiteral("Klik baris")));
        QVERIFY(layar->tombolEkspor()->isEnabled());
    }

    // Overlapping loads: only the newest clears the busy state and shows its rows.
    void muatBasi()
    {
        buka();
        // Set after buka(), so the first load ran through and only the two loads below are held.
        tahan = true;
        barisAwal = {baris(QStringLiteral("LAMA"), QStringLiteral("Lama"), 100)};
        layar->gantiTanggal(kHari.addDays(-1));
        std::shared_ptr<Muatan> lama = muatan.last();
        barisAwal = {baris(QStringLiteral("BARU"), QStringLiteral("Baru"), 100)};
        layar->gantiTanggal(kHari.addDays(-2));
        std::shared_ptr<Muatan> baru = muatan.last();
        QVERIFY(layar->memuat());
        QVERIFY(!layar->tombolEkspor()->isEnabled());
        // The older load finishes first, while the newer one still waits. Its end must neither
        // clear the busy state nor put "LAMA" in the table.
        lama->lepas = true;
        // Nothing signals that a stale result was dropped, so a fixed wait is used; 60 ms is many
        // rounds of the loader's 5 ms poll.
        QTest::qWait(60);
        QVERIFY(layar->memuat());
        QVERIFY(layar->lapisan()->sibuk());
        baru->lepas = true;
        QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
        QCOMPARE(layar->barisTampil().first().nomor, QStringLiteral("BARU"));
        QCOMPARE(layar->tanggal(), kHari.addDays(-2));
    }

    // A failed load shows the panel with the server's text and allows no export.
    void gagal()
    {
        buka(std::nullopt, true);
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() > 0; }, 5000));
        // Replaced after the first load has succeeded, so the failure meets a page that already
        // shows tiles and rows. The last check proves that those old tiles are gone.
        penjaga.ganti(RekapHarianScreen::pemuat(),
                      [](std::shared_ptr<KaveraApi>, QString, QDate) -> QCoro::Task<QList<BarisRekap>> {
                          throw ApiException(QStringLiteral("Data dari cache (offline) <b>12:00</b>"));
                          co_return {};
                      });
        layar->segarkan();
        QVERIFY(QTest::qWaitFor([&] { return layar->galat().has_value() && !layar->memuat(); }, 5000));
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat penerimaan"));
        QCOMPARE(p->pesan(), QStringLiteral("Data dari cache (offline) <b>12:00</b>"));
        QVERIFY(p->tombolCoba());
        QVERIFY(!layar->tombolEkspor()->isEnabled());
        QVERIFY(layar->ubin().isEmpty());
    }

    // An edit is stored, shown, and shown again by a new page; a cleared field shows Kavera's
    // value again.
    void ubahDisimpan()
    {
        buka();
        layar->klikJudul(0); // Nama ascending: Ani, Budi, Citra
        // Citra is third both in the load's order and sorted by name, so index 2 means the same
        // row here and in barisTampil().
        layar->ketukBaris(2);
        KerangkaDialog *d = tungguDialog<KerangkaDialog>(QStringLiteral("rekap.dialogUbah"));
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Citra"));
        QCOMPARE(d->subjudul(), QStringLiteral("BYR/03 · ") + rupiah(2'000'000) + QStringLiteral(" · A-1"));
        QCOMPARE(d->findChild<IsianForm *>(QStringLiteral("rekap.isiVia"))->lineEdit()->text(),
                 QStringLiteral("TRANSFER"));
        isi(d, QStringLiteral("rekap.isiKwitansi"), QStringLiteral("  KW-77 "));
        isi(d, QStringLiteral("rekap.isiSales"), QStringLiteral("EKO"));
        klik(d, QStringLiteral("rekap.simpanUbah"));
        QVERIFY(QTest::qWaitFor([&] { return layar->barisTampil().at(2).kwitansi == QStringLiteral("KW-77"); }, 5000));
        QCOMPARE(layar->barisTampil().at(2).sales, QStringLiteral("EKO"));
        // All three rows now have a receipt number, so the line under the count changes from "1
        // belum ada no. kwitansi" to the date.
        QCOMPARE(layar->ubin().at(0)->sub().value_or(QString()), tanggalPanjang(kHari));

        // A fresh page reads the stored corrections.
        bingkai.reset();
        QTest::qWait(20);
        buka();
        QCOMPARE(layar->barisTampil().at(2).kwitansi, QStringLiteral("KW-77"));
        layar->ketukBaris(2);
        d = tungguDialog<KerangkaDialog>(QStringLiteral("rekap.dialogUbah"));
        QVERIFY(d);
        QCOMPARE(d->findChild<IsianForm *>(QStringLiteral("rekap.isiKwitansi"))->lineEdit()->text(),
                 QStringLiteral("KW-77"));
        // Clearing takes back this one field: sales returns to the loaded value, which is empty in
        // the fixture, while the corrected receipt number stays.
        isi(d, QStringLiteral("rekap.isiSales"), QString());
        klik(d, QStringLiteral("rekap.simpanUbah"));
        QVERIFY(QTest::qWaitFor([&] { return layar->barisTampil().at(2).sales.isEmpty(); }, 5000));
        QCOMPARE(layar->barisTampil().at(2).kwitansi, QStringLiteral("KW-77"));

        // "Batal" stores nothing.
        layar->ketukBaris(0);
        d = tungguDialog<KerangkaDialog>(QStringLiteral("rekap.dialogUbah"));
        QVERIFY(d);
        isi(d, QStringLiteral("rekap.isiKwitansi"), QStringLiteral("X"));
        klik(d, QStringLiteral("rekap.batalUbah"));
        QTest::qWait(50);
        QCOMPARE(layar->barisTampil().at(0).kwitansi, QStringLiteral("KW-2"));
    }

    // Two rows of one key: a tap on either opens the first of the load.
    void barisSeKunci()
    {
        // Same number and so the same key as the row before it, but Rp 9.000.000 against Rp
        // 1.000.000. The amount in the dialog's subtitle thus shows which of the two was opened.
        BarisRekap kedua = baris(QStringLiteral("BYR/01"), QStringLiteral("Budi"), 900'000'000, QStringLiteral("KW-2"));
        langsung({baris(QStringLiteral("BYR/01"), QStringLiteral("Budi"), 100'000'000, QStringLiteral("KW-2")), kedua});
        buka();
        layar->klikJudul(4);
        // The first click on a heading sorts ascending, the second descending.
        layar->klikJudul(4); // Jumlah descending: the second row first
        QCOMPARE(layar->barisTabel().first().jumlahSen, 900'000'000);
        layar->ketukBaris(0);
        KerangkaDialog *d = tungguDialog<KerangkaDialog>(QStringLiteral("rekap.dialogUbah"));
        QVERIFY(d);
        QVERIFY2(d->subjudul().contains(rupiah(1'000'000)), qPrintable(d->subjudul()));
        d->dialog()->tutup();
    }

    // Attachments: an image and a three-page PDF; an unreadable file is reported and skipped;
    // a change of day empties them, a change of project keeps them.
    void lampiran()
    {
        QTemporaryDir dir;
        const QString jpg = dir.filePath(QStringLiteral("tf.png"));
        const QString pdf = dir.filePath(QStringLiteral("scan.pdf"));
        const QString rusak = dir.filePath(QStringLiteral("rusak.jpg"));
        QVERIFY(uji::tulisFile(jpg, png()));
        QVERIFY(uji::tulisFile(pdf, pdfHalaman(3)));
        QVERIFY(uji::tulisFile(rusak, "<b>bukan</b>"));
        // The unreadable file stands in the middle, so the PDF after it shows that the reading
        // goes on past a failure.
        berkas = {jpg, rusak, pdf};
        buka();
        QSignalSpy selesai(layar, &RekapHarianScreen::selesaiLampiran);
        layar->tambahLampiran();
        // The signal may have come during the call above. wait() counts only new signals, so the
        // spy is checked first; otherwise the test would sit out the timeout and fail.
        QVERIFY(!selesai.isEmpty() || selesai.wait(15000));
        QStringList label;
        for (ChipPil *c : layar->chipLampiran())
            label << c->label();
        QCOMPARE(label, (QStringList{QStringLiteral("tf.png"), QStringLiteral("scan.pdf (3 hal)")}));
        // One page for the image and three for the PDF.
        QCOMPARE(jumlahHalamanLampiran(layar->lampiran()), 4);

        layar->pilihProyek(daftarProyek.at(1));
        QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
        QCOMPARE(layar->lampiran().size(), 2);
        layar->chipLampiran().first()->hapus();
        QCOMPARE(layar->lampiran().size(), 1);
        layar->gantiTanggal(kHari.addDays(-1));
        // Checked before the new day's load has ended: the list is emptied at once, and not when
        // rows arrive.
        QVERIFY(layar->lampiran().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
        QVERIFY(layar->chipLampiran().isEmpty());
        QVERIFY(layar->konten()->findChild<TeksTema *>(QStringLiteral("rekap.tanpaLampiran")));
    }

    void snackBerkasRusak()
    {
        QTemporaryDir dir;
        const QString rusak = dir.filePath(QStringLiteral("rusak.jpg"));
        QVERIFY(uji::tulisFile(rusak, "<b>bukan</b>"));
        berkas = {rusak};
        buka();
        QSignalSpy selesai(layar, &RekapHarianScreen::selesaiLampiran);
        layar->tambahLampiran();
        QVERIFY(!selesai.isEmpty() || selesai.wait(5000));
        QCOMPARE(snack::sekarang(layar), QStringLiteral("rusak.jpg tidak bisa dibaca: bukan gambar JPG/PNG yang utuh"));
        QVERIFY(layar->lampiran().isEmpty());
    }

    // The export takes the load's rows in their order, the day and the project at its start; the
    // approver is kept per project; the preview gets the file name.
    void ekspor()
    {
        struct Panggilan {
            QList<BarisRekap> baris;
            QString kota, setuju, pembuat, pt, proyek;
            QDate hari;
            qsizetype gambar = 0;
        };
        // Shared pointers copied into the hooks, because the hooks stay installed until cleanup(),
        // when this function's locals are already gone.
        auto dipanggil = std::make_shared<std::optional<Panggilan>>();
        auto namaPratinjau = std::make_shared<QString>();
        auto tahanRekening = std::make_shared<bool>(true);
        penjaga.ganti(RekapHarianScreen::pembacaRekening(),
                      [tahanRekening](std::shared_ptr<KaveraApi>, QString) -> QCoro::Task<QList<Rekening>> {
                          // Holds the export between the dialog and the making of the PDF, then
                          // fails. The export must still go on to the PDF without the accounts.
                          while (*tahanRekening)
                              co_await uji::tidur(5);
                          throw ApiException(QStringLiteral("offline"));
                          co_return {};
                      });
        penjaga.ganti(RekapHarianScreen::pembuatPdf(),
                      [dipanggil](QList<BarisRekap> b, QString kota, QList<QImage> g, QString setuju, QString pembuat,
                                  QString pt, QString proyek, QDate hari) -> QCoro::Task<QByteArray> {
                          *dipanggil = Panggilan{b, kota, setuju, pembuat, pt, proyek, hari, g.size()};
                          co_return QByteArray("%PDF-1.4");
                      });
        penjaga.ganti(RekapHarianScreen::pratinjau(),
                      [namaPratinjau](QWidget *, QByteArray, QString judul, QString nama) -> QCoro::Task<void> {
                          *namaPratinjau = judul + u'|' + nama;
                          co_return;
                      });
        buka();
        layar->klikJudul(0); // the table by name; the document keeps the load's order
        QSignalSpy selesai(layar, &RekapHarianScreen::selesaiEkspor);
        layar->ekspor();
        KerangkaDialog *d = tungguDialog<KerangkaDialog>(QStringLiteral("rekap.dialogEkspor"));
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Ekspor Rekap PDF"));
        QCOMPARE(d->subjudul(), QStringLiteral("3 transaksi · ") + rupiah(5'000'001));
        QCOMPARE(d->findChild<IsianForm *>(QStringLiteral("rekap.isiPembuat"))->lineEdit()->text(),
                 QStringLiteral("KASIR1"));
        isi(d, QStringLiteral("rekap.isiPenyetuju"), QStringLiteral("  Ir. Hadi  "));
        klik(d, QStringLiteral("rekap.buatPdf"));
        QVERIFY(QTest::qWaitFor([&] { return layar->mengekspor(); }, 5000));
        QVERIFY(!layar->tombolEkspor()->isEnabled());
        // The day changes while the accounts are read: the document keeps its own day.
        layar->gantiTanggal(kHari.addDays(-3));
        *tahanRekening = false;
        QVERIFY(!selesai.isEmpty() || selesai.wait(5000));
        QVERIFY(dipanggil->has_value());
        const Panggilan &p = **dipanggil;
        // The screen already stands three days earlier, yet the document has the day on which the
        // export began.
        QCOMPARE(p.hari, kHari);
        QCOMPARE(p.baris.size(), 3);
        // By name the table starts with Ani, BYR/02; the document starts with BYR/01 as loaded.
        QCOMPARE(p.baris.at(0).nomor, QStringLiteral("BYR/01"));
        QCOMPARE(p.baris.at(2).nomor, QStringLiteral("BYR/03"));
        QCOMPARE(p.setuju, QStringLiteral("Ir. Hadi"));
        QCOMPARE(p.pembuat, QStringLiteral("KASIR1"));
        QCOMPARE(p.pt, QStringLiteral("PT Uji"));
        QCOMPARE(p.proyek, QStringLiteral("GRIYA ASRI RESIDENCE"));
        QCOMPARE(p.kota, QStringLiteral("Sidoarjo"));
        QCOMPARE(*namaPratinjau, QStringLiteral("Rekap Penjualan Harian|Rekap UM UTJ Griya Asri Residence ") +
                                     ymd(kHari) + QStringLiteral(".pdf"));
        QCOMPARE(penyetujuRekap(sesi.company, QStringLiteral("11")), QStringLiteral("Ir. Hadi"));
        QCOMPARE(penyetujuRekap(sesi.company, QStringLiteral("12")), QString());
    }

    // A failing document is reported and the export can run again.
    void eksporGagal()
    {
        penjaga.ganti(RekapHarianScreen::pembuatPdf(),
                      [](QList<BarisRekap>, QString, QList<QImage>, QString, QString, QString, QString,
                         QDate) -> QCoro::Task<QByteArray> {
                          // Not an ApiException: the screen has to catch other standard exceptions
                          // too, or it would stay in its exporting state.
                          throw std::runtime_error("Font Inter tidak bisa dimuat");
                          co_return {};
                      });
        buka();
        QSignalSpy selesai(layar, &RekapHarianScreen::selesaiEkspor);
        layar->ekspor();
        KerangkaDialog *d = tungguDialog<KerangkaDialog>(QStringLiteral("rekap.dialogEkspor"));
        QVERIFY(d);
        klik(d, QStringLiteral("rekap.buatPdf"));
        QVERIFY(!selesai.isEmpty() || selesai.wait(5000));
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Gagal membuat PDF: Font Inter tidak bisa dimuat"));
        QVERIFY(!layar->mengekspor());
        QVERIFY(layar->tombolEkspor()->isEnabled());
    }

    // A day without rows: the empty panel, the attachments and the export stay.
    void kosong()
    {
        langsung({});
        buka();
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Belum ada penerimaan"));
        QCOMPARE(p->pesan(),
                 QStringLiteral("Tidak ada booking fee, pembayaran, atau titipan tercatat di Kavera pada ") +
                     tanggalPanjang(kHari) + u'.');
        QVERIFY(layar->konten()->findChild<Tombol *>(QStringLiteral("rekap.tambahLampiran")));
        QVERIFY(layar->tombolEkspor()->isEnabled());
        // The page opens on today, and there is no stepping past it. One step back makes the
        // button usable again.
        QVERIFY(!layar->tombolBerikut()->isEnabled());
        layar->tombolSebelum()->klik();
        QCOMPARE(layar->tanggal(), kHari.addDays(-1));
        QVERIFY(layar->tombolBerikut()->isEnabled());
    }
};

// Provides main() for this one test class. Since a class with Q_OBJECT is declared in a .cpp, its
// generated .moc has to be included here, after the class.
QTEST_MAIN(RekapHarianScreenTest)
#include "rekap_harian_screen_test.moc"
