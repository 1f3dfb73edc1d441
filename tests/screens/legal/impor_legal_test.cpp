// The legal import: the batches and their details, the dialog's counts, problems, changes and
// buttons, the save batch by batch with its stop at a refusal or when the dialog has gone, and
// the two entry points with the file dialogs replaced.
#include <QBuffer>
#include <QCoroSignal>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <zlib.h>

#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/legalitas.h"
#include "screens/legal/impor_legal.h"
#include "services/legal_excel.h"
#include "services/xlsx.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

namespace {

namespace bj = boost::json;

// The first value is the id that the request bodies carry as lt_id. Texts show this type as
// "Sertifikat", with only the first letter a capital.
const JenisDokumen kSertifikat{"1", "biaya_Sertifikat", "SERTIFIKAT"};
const JenisDokumen kImb{"2", "biaya_imb", "IMB"};

// A paper for block A-i: berkas(3) has sprop_id "3" and block "A-3". The default customer has
// mixed case and two blanks so that isiDialog() can check how names are displayed.
BerkasUnit berkas(int i, const QString &konsumen = QStringLiteral("BUDI  santoso"))
{
    const std::string n = std::to_string(i);
    return BerkasUnit(Baris::dari(bj::object{{"sprop_id", n},
                                             {"sprop_blok", "A-" + n},
                                             {"cus_nm", konsumen.toStdString()},
                                             {"plt_status", "2"},
                                             {"plt_no", "-"}}));
}

// One change that sets the status alone; the arguments passed as nullopt are left unset. The
// detail line is a fixed text and is not worked out from the paper.
PerubahanLegal ubah(const JenisDokumen &j, int i)
{
    const BerkasUnit b = berkas(i);
    return {j,
            b,
            b.item(std::nullopt, StatusBerkas::tersedia, std::nullopt, std::nullopt),
            {QStringLiteral("Status: Proses \u2192 Tersedia")}};
}

// Builds an import result by counts. hasilDengan(2, 130, 1250) has certificates for A-1 and A-2,
// problems in rows 2 to 131, and 1250 papers that are the same.
HasilImporLegal hasilDengan(int sertifikat, int masalah = 0, int sama = 0)
{
    HasilImporLegal h;
    for (int i = 1; i <= sertifikat; ++i)
        h.perubahan.append(ubah(kSertifikat, i));
    // Rows are numbered as in the sheet, where row 1 holds the headings, so the first problem is
    // reported for row 2.
    for (int i = 1; i <= masalah; ++i)
        h.masalah.append({QStringLiteral("IMB"), i + 1, QStringLiteral("Blok kosong")});
    h.sama = sama;
    return h;
}

// Holds back the answer to a save until buka() is called. A signal that no one awaits is lost, so
// tests first wait until the request has been recorded and only then open it.
class Pintu : public QObject {
    Q_OBJECT
public:
    void buka() { emit dibuka(); }
Q_SIGNALS:
    void dibuka();
};

// The saves sent, answered from a list (ok when the list has run out); a held save waits for the
// gate.
struct Penyimpan {
    // Grows by one per request and before the gate is awaited, so its size tells how many saves
    // have gone out, including one still waiting for its answer.
    QList<FormBody> body;
    QStringList detail;
    QList<BookingResult> jawaban;
    // Null means that a save is answered at once. It is looked up anew for each save, so a test
    // can set or drop it between batches.
    std::shared_ptr<Pintu> pintu;
};

// Collects the texts below a widget in the order findChildren() returns them, hidden ones
// included. isiDialog() relies on that order when it picks problem lines by index.
QStringList teksDi(const QWidget *w)
{
    QStringList t;
    for (const TeksTema *x : w->findChildren<TeksTema *>())
        t.append(x->teks());
    return t;
}

// A workbook of ours without one of its entries.
QByteArray buatXlsxTanpa(const QString &nama)
{
    // Copies a valid workbook entry by entry into a second archive and leaves one out. The result
    // is still a well-formed ZIP, so the reader gets past the archive itself and fails on the
    // missing part.
    QByteArray asli = buatXlsx({{QString("A-1")}}, {"Blok"}, {10}, "Sertifikat");
    QBuffer masuk(&asli);
    QuaZip dari(&masuk);
    dari.open(QuaZip::mdUnzip);
    QByteArray hasil;
    QBuffer keluar(&hasil);
    QuaZip ke(&keluar);
    ke.open(QuaZip::mdCreate);
    for (bool ada = dari.goToFirstFile(); ada; ada = dari.goToNextFile()) {
        const QString n = dari.getCurrentFileName();
        QuaZipFile a(&dari);
        a.open(QIODevice::ReadOnly);
        const QByteArray data = a.readAll();
        a.close();
        if (n == nama)
            continue;
        QuaZipFile b(&ke);
        b.open(QIODevice::WriteOnly, QuaZipNewInfo(n));
        b.write(data);
        b.close();
    }
    // Closing writes the archive's central directory. Without it the bytes in hasil would not open
    // as a ZIP.
    ke.close();
    return hasil;
}

// A small archive whose workbook part unpacks to more than any workbook may hold.
QByteArray bomZip()
{
    QByteArray hasil;
    QBuffer keluar(&hasil);
    QuaZip ke(&keluar);
    ke.open(QuaZip::mdCreate);
    QuaZipFile b(&ke);
    // Compressed at the highest level. A long run of blanks shrinks to very little, so the archive
    // stays small and it is the unpacked size that has to be refused.
    b.open(QIODevice::WriteOnly, QuaZipNewInfo("xl/workbook.xml"), nullptr, 0, Z_DEFLATED, 9);
    const QByteArray potong(1 << 20, ' ');
    // The comparison is <= so that the total ends up above the limit. With a limit of 3 MiB the
    // loop would run for n = 0, 1, 2 and 3 MiB and write 4 MiB.
    for (qint64 n = 0; n <= xlsx::kBagianMaks; n += potong.size())
        b.write(potong);
    b.close();
    ke.close();
    return hasil;
}

// Paints the children over the page colour. The window's own background is left out of the render
// flags because it would hide that colour.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

// No server is involved here: the dialog and the entry points get a null KaveraApi, and every
// batch goes to the simpanBatch() hook that init() installs. A test that let a real save through
// would have no api to send it with.
class ImporLegalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> jendela;
    // Empty while the dialog is open. Afterwards true means that at least one batch was saved,
    // even if a later one was refused, and false that the dialog closed with nothing saved.
    std::shared_ptr<std::optional<bool>> hasil;
    std::shared_ptr<Penyimpan> penyimpan;

    // Starts the dialog and leaves its coroutine suspended while the test works on it. Replacing
    // jendela also destroys the window, and with it the dialog, of an earlier call.
    DialogImporLegal *buka(HasilImporLegal h, int lebar = 1280)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, 860);
        jendela->show();
        hasil = std::make_shared<std::optional<bool>>();
        // All inputs are parameters, because a suspended coroutine keeps copies of those, while
        // captures would vanish with the temporary lambda.
        [](QWidget *w, HasilImporLegal hl, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            QCoro::Task<bool> t =
                DialogImporLegal::buka(w, nullptr, QStringLiteral("17"), hl, QStringLiteral("legal.xlsx"));
            *out = co_await std::move(t);
        }(jendela.get(), std::move(h), hasil);
        DialogImporLegal *d = nullptr;
        // The macro's bare return needs a function returning void. If no dialog turns up, the test
        // is marked failed and the caller gets a null pointer.
        [&] { QTRY_VERIFY((d = jendela->findChild<DialogImporLegal *>())); }();
        return d;
    }

private slots:
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        penyimpan = std::make_shared<Penyimpan>();
        // The hook stays installed after a test until the next init() replaces it. Holding the
        // recorder weakly keeps the hook from being what prolongs its life.
        std::weak_ptr<Penyimpan> p = penyimpan;
        DialogImporLegal::simpanBatch() = [p](std::shared_ptr<KaveraApi>, FormBody body,
                                              QString detail) -> QCoro::Task<BookingResult> {
            std::shared_ptr<Penyimpan> s = p.lock();
            s->body.append(body);
            s->detail.append(detail);
            // The local copy keeps the gate alive during the wait, even when the test has already
            // dropped its own pointer from the recorder, as simpanSemua() does.
            if (std::shared_ptr<Pintu> pintu = s->pintu) {
                co_await qCoro(pintu.get(), &Pintu::dibuka);
                s = p.lock();
                if (!s)
                    co_return BookingResult{false, QStringLiteral("selesai"), false};
            }
            // An empty list counts as success, so a test only has to list the answers up to its
            // last refusal.
            if (s->jawaban.isEmpty())
                co_return BookingResult{true, QStringLiteral("Berhasil"), false};
            co_return s->jawaban.takeFirst();
        };
    }

    void cleanup()
    {
        jendela.reset();
        uji::tenang();
        // Tests install choosers that capture their locals by reference. Clearing them here makes
        // sure that none is called after those locals are gone.
        legal::setPemilihBuka({});
        pratinjau_pdf::setPemilihSimpan({});
    }

    void batch_data()
    {
        QTest::addColumn<QList<int>>("jenis"); // per change: 1 certificate, 2 building permit
        QTest::addColumn<QList<int>>("ukuran");
        QTest::addColumn<QStringList>("detail");
        QList<int> seratus(120, 1);
        // A batch holds at most 50 changes, so 120 split into 50, 50 and 20. The second batch
        // starts at A-51 and the third at A-101.
        QTest::newRow("120") << seratus << QList<int>{50, 50, 20}
                             << QStringList{
                                    "Impor Excel Sertifikat: 50 unit (A-1, A-2, A-3, A-4, A-5, A-6, …)",
                                    "Impor Excel Sertifikat: 50 unit (A-51, A-52, A-53, A-54, A-55, A-56, …)",
                                    "Impor Excel Sertifikat: 20 unit (A-101, A-102, A-103, A-104, A-105, A-106, …)"};
        // Changes are grouped by type and not by runs: the 30 certificates and the 5 after the
        // permits form one batch of 35. The permits are changes 31 to 40, so their detail starts
        // at A-31.
        QList<int> campur = QList<int>(30, 1) + QList<int>(10, 2) + QList<int>(5, 1);
        QTest::newRow("A30 B10 A5") << campur << QList<int>{35, 10}
                                    << QStringList{"Impor Excel Sertifikat: 35 unit (A-1, A-2, A-3, A-4, A-5, A-6, …)",
                                                   "Impor Excel IMB: 10 unit (A-31, A-32, A-33, A-34, A-35, A-36, …)"};
        // Six blocks are listed in full. The next row has seven, of which the first six are named
        // and the ellipsis stands for the rest.
        QTest::newRow("enam") << QList<int>(6, 1) << QList<int>{6}
                              << QStringList{"Impor Excel Sertifikat: 6 unit (A-1, A-2, A-3, A-4, A-5, A-6)"};
        QTest::newRow("tujuh") << QList<int>(7, 2) << QList<int>{7}
                               << QStringList{"Impor Excel IMB: 7 unit (A-1, A-2, A-3, A-4, A-5, A-6, …)"};
    }
    void batch()
    {
        QFETCH(QList<int>, jenis);
        QFETCH(QList<int>, ukuran);
        QFETCH(QStringList, detail);
        QList<PerubahanLegal> p;
        // The block number runs on across the types, which lets the details show which changes
        // went into which batch.
        for (int i = 0; i < jenis.size(); ++i)
            p.append(ubah(jenis[i] == 1 ? kSertifikat : kImb, i + 1));
        const QList<legal::BatchLegal> b = legal::batchImpor(p, QStringLiteral("17"));
        QList<int> n;
        QStringList d;
        for (const legal::BatchLegal &x : b) {
            n.append(x.jumlah);
            d.append(x.detail);
            QCOMPARE(x.body["lt_id"], x.jenis.id);
            QCOMPARE(x.body["prj_id"], QString("17"));
            // The papers travel as a JSON array in a text field. Its length has to match jumlah,
            // the number by which the dialog counts what has been saved.
            QCOMPARE(bj::parse(x.body["item_berkas"].toStdString()).as_array().size(), std::size_t(x.jumlah));
        }
        QCOMPARE(n, ukuran);
        QCOMPARE(d, detail);
    }

    void namaTemplate_data()
    {
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<QString>("nama");
        // Capitals are turned into title case, while the two blanks between the words stay.
        QTest::newRow("dua spasi") << "PROYEK  CONTOH"
                                   << "Legalitas Proyek  Contoh 05-01-2026";
        // Characters that file names may not contain are dropped and not replaced: the slash
        // disappears, so "griya/asri" becomes one word, and the colon and the asterisks go as
        // well.
        QTest::newRow("terlarang") << "griya/asri: *1*"
                                   << "Legalitas Griyaasri 1 05-01-2026";
    }
    void namaTemplate()
    {
        QFETCH(QString, proyek);
        QFETCH(QString, nama);
        QCOMPARE(legal::namaTemplate(proyek, QDate(2026, 1, 5)), nama);
    }

    void namaBerkas()
    {
        // A Windows path has to be cut at its backslashes on every platform, so this check also
        // has to pass on Linux.
        QCOMPARE(legal::namaBerkas("C:\\Data\\legal.xlsx"), QString("legal.xlsx"));
        QCOMPARE(legal::namaBerkas("/home/a/legal.xlsx"), QString("legal.xlsx"));
    }

    void isiDialog()
    {
        // Two certificate changes here and one permit below make the 3 in the dialog; 130 problems
        // and the one put in front make 131.
        HasilImporLegal h = hasilDengan(2, 130, 1250);
        h.perubahan.append(ubah(kImb, 9));
        // Without a customer name the line shows the block alone. A-2 keeps its customer and is
        // shown with the separator and the name.
        h.perubahan[0].berkas = BerkasUnit(Baris::dari(bj::object{{"sprop_blok", "A-1"}, {"cus_nm", ""}}));
        h.diabaikan = QStringList{"Catatan", "Lain"};
        // Row 0 marks a problem of the whole sheet, so its line is shown without "baris" and a
        // number.
        h.masalah.prepend({QStringLiteral("IMB"), 0, QStringLiteral("kolom \"Blok\" tidak ditemukan di baris judul")});
        DialogImporLegal *d = buka(h);
        QCOMPARE(d->judul(), QString("Impor Legalitas dari Excel"));
        QCOMPARE(d->subjudul(), QString("legal.xlsx"));
        QCOMPARE(d->findChild<TeksTema *>("impor.angka.ubah")->teks(), QString("3"));
        QCOMPARE(d->findChild<TeksTema *>("impor.angka.sama")->teks(), QString("1.250"));
        QCOMPARE(d->findChild<TeksTema *>("impor.angka.masalah")->teks(), QString("131"));
        QCOMPARE(d->findChild<TeksTema *>("impor.diabaikan")->teks(),
                 QString("Sheet diabaikan (namanya bukan jenis dokumen proyek ini): Catatan, Lain."));
        const QStringList masalah = teksDi(d->findChild<QWidget *>("impor.masalah"));
        // A heading, the first 100 problems and one closing line. The 131 problems leave 31 for
        // that last line, and the heading at index 0 puts the first problem at index 1.
        QCOMPARE(masalah.size(), 1 + 100 + 1);
        QCOMPARE(masalah[1], QString("• IMB: kolom \"Blok\" tidak ditemukan di baris judul"));
        QCOMPARE(masalah[2], QString("• IMB baris 2: Blok kosong"));
        QCOMPARE(masalah.last(), QString("… dan 31 lainnya"));
        QVERIFY(!d->findChild<TeksTema *>("impor.kosong"));
        const QStringList semua = teksDi(d);
        QVERIFY(semua.contains("Sertifikat · 2 unit"));
        QVERIFY(semua.contains("IMB · 1 unit"));
        QVERIFY(semua.contains("A-1"));
        QVERIFY(semua.contains("A-2  ·  Budi  Santoso"));
        QCOMPARE(d->tombolSimpan()->label(), QString("Simpan 3 Perubahan"));
        QVERIFY(d->tombolSimpan()->isEnabled());
        QCOMPARE(d->tombolBatal()->label(), QString("Batal"));
        QVERIFY(!d->teksGalat()->isVisible());
        // Closing with nothing saved reports false, so the caller can tell that no data changed.
        d->tutup();
        QTRY_COMPARE(*hasil, std::optional<bool>(false));
    }

    void tanpaPerubahan()
    {
        DialogImporLegal *d = buka(hasilDengan(0, 0, 4));
        QCOMPARE(d->findChild<TeksTema *>("impor.angka.ubah")->teks(), QString("0"));
        QCOMPARE(d->findChild<TeksTema *>("impor.kosong")->teks(),
                 QString("Tidak ada perubahan: isi Excel sama dengan data di Kavera."));
        QVERIFY(!d->tombolSimpan()->isEnabled());
        // A tap outside never closes it.
        QVERIFY(!d->dialog()->barrierDismissible());
    }

    // 1.250 changes in 25 batches; the count while saving, the message at the end, true.
    void simpanSemua()
    {
        DialogImporLegal *d = buka(hasilDengan(1250));
        QCOMPARE(d->tombolSimpan()->label(), QString("Simpan 1.250 Perubahan"));
        // The gate is put in place before the press, because the first save looks for it as soon
        // as it is sent.
        penyimpan->pintu = std::make_shared<Pintu>();
        d->tombolSimpan()->klik();
        // Checked straight after the click with no event loop in between: the save runs up to its
        // first wait inside the click, so the buttons are already locked.
        QVERIFY(d->menyimpan());
        QCOMPARE(d->tombolSimpan()->label(), QString("Menyimpan 0/1.250…"));
        QVERIFY(!d->tombolBatal()->isEnabled());
        QVERIFY(!d->tombolTutup()->isEnabled());
        QVERIFY(tungguSampai([&] { return penyimpan->body.size() == 1; }));
        // Lets the first save finish. The gate is still set in the recorder, so the second save
        // waits behind it as well.
        penyimpan->pintu->buka();
        QVERIFY(tungguSampai([&] { return penyimpan->body.size() == 2; }));
        // One request at a time: the second waits, the first is counted.
        QCOMPARE(d->tombolSimpan()->label(), QString("Menyimpan 50/1.250…"));
        QCOMPARE(d->tersimpan(), 50);
        // The order matters here. Dropping the gate from the recorder first lets batches 3 to 25
        // pass without waiting; the kept pointer then releases the second. Opened first, the third
        // batch could find the gate and wait behind it with no one to open it.
        std::shared_ptr<Pintu> pintu = penyimpan->pintu;
        penyimpan->pintu.reset();
        pintu->buka();
        QTRY_COMPARE(*hasil, std::optional<bool>(true));
        QCOMPARE(penyimpan->body.size(), 25);
        // The message writes the number without the thousands dot that the button label uses.
        QCOMPARE(snack::sekarang(jendela.get()), QString("1250 perubahan legalitas dari Excel tersimpan di Kavera."));
    }

    void ditolakKedua()
    {
        DialogImporLegal *d = buka(hasilDengan(120));
        // The 120 changes make batches of 50, 50 and 20. The first is accepted and the second
        // refused, so the third is not sent and only two bodies are recorded.
        penyimpan->jawaban = {BookingResult{true, "ok", false},
                              BookingResult{false, "Tidak dapat terhubung ke server.", false}};
        // Runs simpan() directly and waits for its end, so the state after the refusal can be
        // checked without polling.
        QCoro::waitFor(d->simpan());
        QCOMPARE(penyimpan->body.size(), 2);
        QVERIFY(!d->menyimpan());
        QCOMPARE(d->teksGalat()->teks(),
                 QString("Berhenti setelah 50 dari 120 perubahan tersimpan: Tidak dapat terhubung ke server."));
        QVERIFY(d->teksGalat()->isVisible());
        QCOMPARE(d->tombolBatal()->label(), QString("Tutup"));
        QVERIFY(d->tombolBatal()->isEnabled());
        QCOMPARE(d->tombolSimpan()->label(), QString("Simpan 120 Perubahan"));
        // With 50 changes already stored, pressing again would send them a second time. The button
        // therefore stays off, although its label still names 120.
        QVERIFY(!d->tombolSimpan()->isEnabled());
        d->tombolTutup()->klik();
        // True in spite of the refusal, because 50 changes did reach the server and the caller's
        // data is out of date.
        QTRY_COMPARE(*hasil, std::optional<bool>(true));
    }

    void ditolakPertama()
    {
        DialogImporLegal *d = buka(hasilDengan(120));
        // One refusal only. Once it is used up the list is empty, and the hook accepts all batches
        // of the second attempt.
        penyimpan->jawaban = {BookingResult{false, "Tanggal tidak valid", false}};
        QCoro::waitFor(d->simpan());
        QCOMPARE(d->teksGalat()->teks(),
                 QString("Berhenti setelah 0 dari 120 perubahan tersimpan: Tanggal tidak valid"));
        // Nothing was stored, so the button keeps the label "Batal" and a new attempt remains
        // possible, unlike after a partial save.
        QCOMPARE(d->tombolBatal()->label(), QString("Batal"));
        QVERIFY(d->tombolSimpan()->isEnabled());
        // A new press starts over with the first batch.
        QCoro::waitFor(d->simpan());
        QTRY_COMPARE(*hasil, std::optional<bool>(true));
        // One refused request, then the three batches of the new attempt.
        QCOMPARE(penyimpan->body.size(), 1 + 3);
        QCOMPARE(penyimpan->detail[1], penyimpan->detail[0]);
    }

    // The dialog gone while a batch is out: nothing more is sent or shown.
    void ditutupSaatMenyimpan()
    {
        DialogImporLegal *d = buka(hasilDengan(120));
        penyimpan->pintu = std::make_shared<Pintu>();
        d->tombolSimpan()->klik();
        QVERIFY(tungguSampai([&] { return penyimpan->body.size() == 1; }));
        // Closes the layer directly, since the dialog's own buttons are disabled while a batch is
        // out.
        d->dialog()->tutup(QVariant(false));
        QTRY_VERIFY(hasil->has_value());
        // The answer arrives after the dialog has gone. The save has to notice that when it
        // resumes, or it would send the second of its three batches.
        penyimpan->pintu->buka();
        uji::tenang();
        QCOMPARE(penyimpan->body.size(), 1);
        QCOMPARE(snack::sekarang(jendela.get()), QString());
    }

    void bukaBerkas()
    {
        QTemporaryDir dir;
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 860);
        jendela->show();
        const QList<JenisDokumen> jenis{kSertifikat};
        UnitBerkas u;
        u.dasar = berkas(1);
        // The paper is filed under the type's id, "1", the same id that kSertifikat carries.
        u.dok.insert("1", berkas(1));
        const QList<UnitBerkas> unit{u};

        // Cancelled: false, nothing shown.
        std::optional<QString> pilihan;
        legal::PermintaanBuka diminta;
        // Captures by reference, so each step below changes what the user picks by assigning
        // pilihan, without installing another chooser.
        legal::setPemilihBuka([&](QWidget *, legal::PermintaanBuka m) -> QCoro::Task<std::optional<QString>> {
            diminta = m;
            co_return pilihan;
        });
        QVERIFY(!QCoro::waitFor(legal::bukaImporLegal(jendela.get(), nullptr, jenis, "17", unit)));
        QCOMPARE(diminta.labelJenis, QString("Excel"));
        QCOMPARE(diminta.ekstensi, QString("xlsx"));
        QCOMPARE(snack::sekarang(jendela.get()), QString());

        // An old .xls: the snack, no dialog.
        const QString xls = dir.filePath("lama.xls");
        QFile f(xls);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A few leading bytes and padding are enough: an .xlsx has to be a ZIP archive, and this
        // is not one.
        f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
        f.close();
        pilihan = xls;
        QVERIFY(!QCoro::waitFor(legal::bukaImporLegal(jendela.get(), nullptr, jenis, "17", unit)));
        QCOMPARE(
            snack::sekarang(jendela.get()),
            QString(
                "File tidak bisa dibaca: File bukan Excel .xlsx (file .xls lama: simpan ulang sebagai .xlsx dulu)."));
        QVERIFY(!jendela->findChild<DialogImporLegal *>());

        // A workbook: the dialog with the file's name, the changes it found.
        const QString xlsx = dir.filePath("isi.xlsx");
        QFile g(xlsx);
        QVERIFY(g.open(QIODevice::WriteOnly));
        // One row that sets A-1 to Tersedia. The paper from berkas(1) has another status, so the
        // comparison finds exactly one change.
        g.write(buatXlsx({{QString("A-1"), QString("Tersedia")}}, {"Blok", "Status"}, {10}, "Sertifikat"));
        g.close();
        pilihan = xlsx;
        auto jawab = std::make_shared<std::optional<bool>>();
        // The call stays pending until the preview is closed, so it runs in a coroutine of its
        // own. Waiting for it here would leave no chance to operate the dialog.
        [](QWidget *w, QList<JenisDokumen> j, QList<UnitBerkas> un,
           std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            QCoro::Task<bool> t = legal::bukaImporLegal(w, nullptr, j, "17", un);
            *out = co_await std::move(t);
        }(jendela.get(), jenis, unit, jawab);
        DialogImporLegal *d = nullptr;
        QTRY_VERIFY((d = jendela->findChild<DialogImporLegal *>()));
        QCOMPARE(d->subjudul(), QString("isi.xlsx"));
        QCOMPARE(d->hasil().perubahan.size(), 1);
        QCoro::waitFor(d->simpan());
        // A save that goes through to the end closes the dialog by itself, and true travels back
        // through bukaImporLegal().
        QTRY_COMPARE(*jawab, std::optional<bool>(true));
        QCOMPARE(penyimpan->body.size(), 1);
        QCOMPARE(penyimpan->body[0]["lt_id"], QString("1"));
        QCOMPARE(penyimpan->detail[0], QString("Impor Excel Sertifikat: 1 unit (A-1)"));
    }

    // The workbook is read off the UI thread: while the read waits (here on a pipe that has no
    // writer yet) the event loop runs with the progress line on screen, and the preview follows
    // once the bytes come. Closing the line stops the read: no preview, nothing sent.
    void bacaDiLatar()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a named pipe");
#else
        QTemporaryDir dir;
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 860);
        jendela->show();
        UnitBerkas u;
        u.dasar = berkas(1);
        u.dok.insert("1", berkas(1));
        const QList<UnitBerkas> unit{u};
        const QByteArray isi =
            buatXlsx({{QString("A-1"), QString("Tersedia")}}, {"Blok", "Status"}, {10}, "Sertifikat");
        const QString path = dir.filePath("pipa.xlsx");
        // Opening a named pipe for reading blocks until someone opens it for writing. That holds
        // the read at a known point for as long as the test likes.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        legal::setPemilihBuka(
            [path](QWidget *, legal::PermintaanBuka) -> QCoro::Task<std::optional<QString>> { co_return path; });
        const auto mulai = [&](std::shared_ptr<std::optional<bool>> out) {
            [](QWidget *w, QList<UnitBerkas> un, std::shared_ptr<std::optional<bool>> o) -> QCoro::Task<void> {
                QCoro::Task<bool> t = legal::bukaImporLegal(w, nullptr, {kSertifikat}, "17", un);
                *o = co_await std::move(t);
            }(jendela.get(), unit, out);
        };
        // Writes the bytes once the reader has opened the pipe.
        const auto tulis = [path](QByteArray bytes) {
            // Writing needs a thread of its own, because opening the pipe for writing blocks in
            // turn until there is a reader. When the lambda ends the QFile closes, and that end of
            // data lets the read finish.
            return std::thread([path, bytes] {
                QFile pipa(path);
                if (pipa.open(QIODevice::WriteOnly))
                    pipa.write(bytes);
            });
        };

        auto jawab = std::make_shared<std::optional<bool>>();
        mulai(jawab);
        DialogBacaImpor *baca = nullptr;
        QTRY_VERIFY((baca = jendela->findChild<DialogBacaImpor *>()));
        QTRY_COMPARE(baca->teksKemajuan()->teks(), QStringLiteral("Membuka file\u2026"));
        QVERIFY(!jawab->has_value());
        std::thread penulis = tulis(isi);
        DialogImporLegal *d = nullptr;
        QTRY_VERIFY((d = jendela->findChild<DialogImporLegal *>()));
        // A std::thread still joinable when it is destroyed or assigned to ends the program. It
        // has to be joined here, before the second half of the test uses the same variable.
        penulis.join();
        QCOMPARE(d->hasil().perubahan.size(), 1);
        QTRY_VERIFY(!jendela->findChild<DialogBacaImpor *>());
        d->tutup();
        QTRY_COMPARE(*jawab, std::optional<bool>(false));

        auto batal = std::make_shared<std::optional<bool>>();
        mulai(batal);
        QTRY_VERIFY((baca = jendela->findChild<DialogBacaImpor *>()));
        baca->tombolBatal()->klik();
        QTRY_VERIFY(!jendela->findChild<DialogBacaImpor *>());
        QVERIFY(!batal->has_value()); // the read still waits on the pipe
        // Cancelling removed the progress line, but the blocked read can only end once data
        // arrives. Without this writer the call would never return its false.
        penulis = tulis(isi);
        QTRY_COMPARE(*batal, std::optional<bool>(false));
        penulis.join();
        QVERIFY(!jendela->findChild<DialogImporLegal *>());
        QCOMPARE(snack::sekarang(jendela.get()), QString());
        QCOMPARE(penyimpan->body.size(), 0);
#endif
    }

    void berkasBuruk_data()
    {
        QTest::addColumn<QByteArray>("isi");
        QTest::addColumn<QString>("pesan");
        const QByteArray sah = buatXlsx({{QString("A-1")}}, {"Blok"}, {10}, "Sertifikat");
        // A ZIP's directory is found through a record of 22 bytes at its very end. Cutting 40
        // bytes removes that record, so the file no longer opens as an archive.
        QTest::newRow("terpotong") << sah.left(sah.size() - 40) << xlsx::kPesanBukanXlsx;
        QTest::newRow("tanpa workbook") << buatXlsxTanpa("xl/workbook.xml") << xlsx::kPesanTanpaWorkbook;
        QTest::newRow("bom zip") << bomZip() << xlsx::kPesanTerlaluBesar;
    }
    // Each unreadable file: the snack, no dialog, nothing sent.
    void berkasBuruk()
    {
        QFETCH(QByteArray, isi);
        QFETCH(QString, pesan);
        QTemporaryDir dir;
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 860);
        jendela->show();
        const QString path = dir.filePath("buruk.xlsx");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(isi);
        f.close();
        // path is captured by value, so the chooser does not depend on the locals of this test.
        legal::setPemilihBuka(
            [path](QWidget *, legal::PermintaanBuka) -> QCoro::Task<std::optional<QString>> { co_return path; });
        QVERIFY(!QCoro::waitFor(legal::bukaImporLegal(jendela.get(), nullptr, {kSertifikat}, "17", {})));
        // The reader's own message is passed on word for word behind a fixed beginning, so each
        // row only names the message.
        QCOMPARE(snack::sekarang(jendela.get()), u"File tidak bisa dibaca: " + pesan);
        QVERIFY(!jendela->findChild<DialogImporLegal *>());
        QCOMPARE(penyimpan->body.size(), 0);
    }

    void unduhTemplate()
    {
        QTemporaryDir dir;
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 860);
        jendela->show();
        UnitBerkas u;
        u.dasar = berkas(1);
        u.dok.insert("1", berkas(1));
        QString saran;
        const QString path = dir.filePath("templat.xlsx");
        pratinjau_pdf::setPemilihSimpan(
            [&](QWidget *, pratinjau_pdf::PermintaanSimpan m) -> QCoro::Task<std::optional<QString>> {
                saran = m.namaSaran;
                co_return path;
            });
        QCoro::waitFor(legal::unduhTemplateLegal(jendela.get(), {kSertifikat}, "GRIYA ASRI", {u}));
        // Only the beginning is compared, because the suggested name ends with the current date.
        // namaTemplate() checks the full form with a fixed one.
        QVERIFY(saran.startsWith("Legalitas Griya Asri "));
        QWidget *k = pratinjau_pdf::kabarSekarang(jendela.get());
        QVERIFY(k);
        // The confirmation with the saved path is a widget separate from the snack; its text is
        // read from the accessible name.
        QCOMPARE(k->accessibleName(), u"Templat Excel disimpan: " + path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<SheetTerbaca> s = bacaXlsx(f.readAll());
        QCOMPARE(s.size(), 2);
        // The papers are on the second sheet. Row 0 holds the headings, so the first unit is in
        // row 1. value() gives an empty entry for a missing row or cell, and the comparison then
        // fails without a crash.
        QCOMPARE(s[1].baris.value(1).value(0), QString("A-1"));

        // A file that cannot be written: the snack.
        pratinjau_pdf::setPemilihSimpan(
            [&](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                // The folder inside the temporary directory does not exist, so the file cannot be
                // created there.
                co_return dir.filePath("tidak/ada/folder.xlsx");
            });
        QCoro::waitFor(legal::unduhTemplateLegal(jendela.get(), {kSertifikat}, "GRIYA", {u}));
        QVERIFY2(snack::sekarang(jendela.get()).startsWith("Gagal menyimpan templat: "),
                 qPrintable(snack::sekarang(jendela.get())));
    }

    // Writes twelve pictures when a folder is set: the preview, the refused save and the empty
    // import, each in two themes and two widths.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                HasilImporLegal h = hasilDengan(3, 4, 12);
                h.perubahan.append(ubah(kImb, 7));
                h.perubahan[1].rincian.append(QStringLiteral("Nomor: \u2013 \u2192 SHM 0012"));
                h.diabaikan = {"Catatan"};
                DialogImporLegal *d = buka(h, lebar);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(diLatar(jendela.get()).save(keluar + u"/impor_legal_" + akhir));
                // Refuses the first batch, so the dialog stays open and the picture shows the
                // error message.
                penyimpan->jawaban = {BookingResult{false, "Tidak dapat terhubung ke server.", false}};
                QCoro::waitFor(d->simpan());
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(diLatar(jendela.get()).save(keluar + u"/impor_legal_galat_" + akhir));
                buka(hasilDengan(0, 0, 5), lebar);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(diLatar(jendela.get()).save(keluar + u"/impor_legal_kosong_" + akhir));
                // Called by hand so that the next round starts with a new window and an empty
                // recorder, and no answers are carried over.
                cleanup();
                init();
            }
        }
        uji::terapkanTema();
    }
};

// Pintu and the test class carry Q_OBJECT in this .cpp file, which is why the moc output is
// included after them.
QTEST_MAIN(ImporLegalTest)
#include "impor_legal_test.moc"
