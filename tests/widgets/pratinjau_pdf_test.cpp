#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <QCoroTask>

#include <QCoroTimer>
#include <atomic>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QProcess>
#endif

#include "gerak_uji.h"
#include "services/kompres_berkas.h"
#include "services/preferensi.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

using namespace lotwise;
using namespace lotwise::pratinjau_pdf;

namespace {

#if defined(Q_OS_LINUX)
// Stands in for a file manager on a private session bus: records what it was asked to show.
class PengelolaFilePalsu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // The URIs of all calls so far, in call order; nothing empties it.
    QStringList diminta;

public slots:
    // A D-Bus caller finds this slot by its name and argument types, a string list and a string,
    // so changing either would make the call miss it.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        diminta << uris;
    }
};
#endif

// Builds an A4 document in memory with one text line and one black bar per page. At a resolution
// of 72 one painter unit is one point, so the rectangles below are in points.
QByteArray buatPdf(int halaman)
{
    QByteArray isi;
    // The buffer writes straight into `isi`, which therefore has to be declared before it and
    // outlive it.
    QBuffer buffer(&isi);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter p(&writer);
    for (int i = 0; i < halaman; ++i) {
        // The writer begins with a page already open, so a new one is needed only between pages:
        // `halaman` = 3 calls newPage twice.
        if (i > 0)
            writer.newPage();
        p.setFont(QFont(QStringLiteral("Sans"), 28));
        p.drawText(QRect(40, 40, 500, 80), Qt::AlignLeft, QStringLiteral("Halaman %1").arg(i + 1));
        p.fillRect(QRect(40, 140, 400, 20), Qt::black);
    }
    // Ending the painter writes the closing part of the PDF into the buffer. Without it `isi`
    // would be returned as an incomplete document.
    p.end();
    return isi;
}

// What the save dialog stand-in was asked and what it answers.
struct PemilihUji {
    QList<PermintaanSimpan> diminta;
    // Empty means the user cancelled the dialog.
    std::optional<QString> jawaban;
    QTimer *tahan = nullptr; // when set (and running), the answer waits for its timeout
};

// Plays the save dialog. The request is recorded before the wait, so a case can check it while the
// answer is still pending, and `jawaban` is read after the wait, so it may be set until then.
// `uji` has to stay valid until the coroutine ends; the request is taken by value and lives in the
// coroutine's own frame.
QCoro::Task<std::optional<QString>> jawabPemilih(PemilihUji *uji, PermintaanSimpan m)
{
    uji->diminta.append(m);
    if (uji->tahan)
        co_await uji->tahan; // resumes at its timeout
    co_return uji->jawaban;
}

struct PencetakUji {
    QList<QPair<QByteArray, QString>> tugas;
    // When set (and running), the job stays unfinished until its timeout.
    QTimer *tahan = nullptr;
    // Makes the job end with an exception instead of returning.
    bool gagal = false;
};

// Plays the print service in the same way as jawabPemilih: record first, then wait, then decide.
// An exception thrown here is kept in the task and reaches whoever awaits it, not the code that
// started the job.
QCoro::Task<void> jalankanCetak(PencetakUji *uji, QByteArray pdf, QString nama)
{
    uji->tugas.append({pdf, nama});
    if (uji->tahan)
        co_await uji->tahan; // resumes at its timeout
    if (uji->gagal)
        throw std::runtime_error("printer offline");
}

} // namespace

// One object serves all cases, so its members carry over from case to case. init resets the three
// records; `_pdf` and `_dir` stay the same for the whole run.
class PratinjauPdfTest : public QObject {
    Q_OBJECT

private:
    // Three pages, built once. It is the document buka shows by default, and saved or printed
    // copies are compared with it byte for byte.
    QByteArray _pdf;
    PemilihUji _pemilih;
    PencetakUji _pencetak;
    // The paths handed to the folder opener, in order.
    QStringList _dibuka;
    // Holds the preferences file as well as the files the cases save, and is removed with the test
    // object.
    QTemporaryDir _dir;

    // An open preview in `jendela`: the dialog's content widget.
    QWidget *buka(QWidget &jendela, std::optional<QCoro::Task<void>> &tugas,
                  const QString &judul = QStringLiteral("Kuitansi"),
                  const QString &nama = QStringLiteral("KW-0012.pdf"), std::optional<QByteArray> pdf = std::nullopt)
    {
        jendela.show();
        if (!QTest::qWaitForWindowExposed(&jendela))
            return nullptr;
        // The coroutine starts running here. The caller keeps the task, because tutup later waits
        // for it to finish.
        tugas.emplace(pratinjauPdf(&jendela, pdf.value_or(_pdf), judul, nama));
        QWidget *d = nullptr;
        // The dialog may appear only after some turns of the event loop. After 50 turns without it
        // the result is null, which callers check before going on.
        for (int i = 0; i < 50 && !d; ++i) {
            QCoreApplication::processEvents();
            d = jendela.findChild<QWidget *>(QStringLiteral("pratinjauPdf"));
        }
        // One more turn delivers events queued while the dialog was being built.
        QCoreApplication::processEvents();
        return d;
    }
    // Closes the preview the way a user would and returns once its coroutine has ended. The task
    // is moved out of `tugas`, so this is called once for each buka.
    void tutup(QWidget &jendela, std::optional<QCoro::Task<void>> &tugas)
    {
        auto *x = jendela.findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.tutup"));
        QVERIFY(x);
        x->klik();
        uji::tunggu(std::move(*tugas));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Preferences go to a file in the temporary folder, so `_dir` has to be valid first.
        aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini")));
        _pdf = buatPdf(3);
        QVERIFY(_pdf.startsWith("%PDF"));
        // The lambda is not a coroutine itself. It only passes on a pointer to `_pemilih`, so
        // nothing depends on the lambda's captures while the answer is pending. The member is read
        // at call time, which lets init replace its contents without installing the hook again.
        setPemilihSimpan([this](QWidget *, PermintaanSimpan m) { return jawabPemilih(&_pemilih, std::move(m)); });
        setPencetak([this](QWidget *, QByteArray pdf, QString nama) {
            return jalankanCetak(&_pencetak, std::move(pdf), std::move(nama));
        });
        setPembukaFolder([this](const QString &path) { _dibuka.append(path); });
        // Previews open their document through the helper program whose path the build passes in;
        // dibukaDiPekerja swaps it for a while.
        setProgramPekerjaPdf(QStringLiteral(LOTWISE_PDF_PEKERJA_BIN));
    }
    void init()
    {
        preferensi().clear();
        _pemilih = {};
        _pencetak = {};
        _dibuka.clear();
    }
    // Waits for the workers first and removes the hooks afterwards. Three of the hooks capture
    // this object, so they must not stay installed once it is gone.
    void cleanupTestCase()
    {
        QVERIFY(tungguPekerjaPdf(20000)); // previews closed before their helper answered let go of it
        aturPreferensiUji(QString());
        setKaitBukaPdf({});
        setBatasBukaPdf({});
        setPemilihSimpan({});
        setPencetak({});
        setPembukaFolder({});
        setProgramPekerjaPdf(std::nullopt);
    }

    // Each row pairs a suggested name with the file name expected from it. Separators turn into
    // dashes, while characters that Windows forbids and control characters turn into underscores.
    void namaAman_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("tanpa ekstensi") << "Kuitansi KW-01"
                                        << "Kuitansi KW-01.pdf";
        QTest::newRow("huruf besar") << "rekap.PDF"
                                     << "rekap.PDF";
        QTest::newRow("campuran") << "rekap.Pdf"
                                  << "rekap.Pdf";
        // Only the ending counts: a ".pdf" in the middle does not stand in for the extension.
        QTest::newRow("pdf di tengah") << "rekap.pdf.bak"
                                       << "rekap.pdf.bak.pdf";
        // A repeated extension shrinks to one, and the last spelling is kept.
        QTest::newRow("dua kali") << "rekap.pdf.PDF"
                                  << "rekap.PDF";
        QTest::newRow("garis miring") << "SPR/001/2024"
                                      << "SPR-001-2024.pdf";
        // Both steps show here: the slashes give "..-..-etc-x.pdf", then the leading dots go,
        // which leaves "-..-etc-x.pdf".
        QTest::newRow("naik folder") << "../../etc/x.pdf"
                                     << "-..-etc-x.pdf";
        // The colon becomes an underscore and each backslash a dash, so no drive or folder part
        // remains.
        QTest::newRow("windows") << "C:\\Users\\a.pdf"
                                 << "C_-Users-a.pdf";
        QTest::newRow("tak boleh") << "a*b?c<d>e|f\"g"
                                   << "a_b_c_d_e_f_g.pdf";
        // The newline and the tab give one underscore each, also at the end of the name.
        QTest::newRow("kendali") << "baris\nbaru\t"
                                 << "baris_baru_.pdf";
        QTest::newRow("kosong") << ""
                                << "dokumen.pdf";
        // Once the extension and the spaces are taken off nothing is left, so the same fallback
        // applies as for an empty name.
        QTest::newRow("hanya ekstensi") << "  .pdf"
                                        << "dokumen.pdf";
        // Dots and spaces at the end are dropped before the extension is added; otherwise the
        // result would be "laporan. .pdf".
        QTest::newRow("titik di ujung") << "laporan. "
                                        << "laporan.pdf";
        // Windows reserves "con" for a device, with or without an extension, so the name gets an
        // underscore in front.
        QTest::newRow("nama perangkat") << "con"
                                        << "_con.pdf";
    }
    // The extension is passed without its dot.
    void namaAman()
    {
        QFETCH(QString, nama);
        QFETCH(QString, hasil);
        QCOMPARE(namaBerkasAman(nama, QStringLiteral("pdf")), hasil);
    }

    // Unlike namaBerkasAman, denganEkstensi takes a whole path and leaves its separators alone; it
    // only adds an ending that is not there yet, ignoring case.
    void ekstensi_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("ekstensi");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("ditambah") << "/tmp/a"
                                  << "pdf"
                                  << "/tmp/a.pdf";
        QTest::newRow("sudah ada") << "/tmp/a.PDF"
                                   << "pdf"
                                   << "/tmp/a.PDF";
        // The ending has to match in full: ".pdfx" begins like ".pdf" but still gets the
        // extension.
        QTest::newRow("lebih panjang") << "/tmp/a.pdfx"
                                       << "pdf"
                                       << "/tmp/a.pdfx.pdf";
        // A different extension is kept and the wanted one added after it, not put in its place.
        QTest::newRow("excel") << "/tmp/a.pdf"
                               << "xlsx"
                               << "/tmp/a.pdf.xlsx";
    }
    void ekstensi()
    {
        QFETCH(QString, nama);
        QFETCH(QString, ekstensi);
        QFETCH(QString, hasil);
        QCOMPARE(denganEkstensi(nama, ekstensi), hasil);
    }

    // `dipilih` is what the save dialog answers and `ditulis` the file that should hold the
    // document afterwards.
    void simpanMenulisBerkas_data()
    {
        QTest::addColumn<QString>("dipilih");
        QTest::addColumn<QString>("ditulis");
        QTest::newRow("tanpa ekstensi") << "surat"
                                        << "surat.pdf";
        QTest::newRow("dengan ekstensi") << "surat.PDF"
                                         << "surat.PDF";
    }
    // An older, longer file is put at the target first, then the save runs and the returned path,
    // the bytes on disk and the request to the dialog are checked.
    void simpanMenulisBerkas()
    {
        QFETCH(QString, dipilih);
        QFETCH(QString, ditulis);
        const QString tujuan = _dir.filePath(ditulis);
        {
            // The block closes the old file, and so flushes it, before the save begins.
            QFile lama(tujuan);
            QVERIFY(lama.open(QIODevice::WriteOnly));
            lama.write(QByteArray(100000, 'x')); // replaced, not appended to
        }
        _pemilih.jawaban = _dir.filePath(dipilih);
        const std::optional<QString> hasil =
            uji::tunggu(simpanPdfSebagai(nullptr, _pdf, QStringLiteral("Surat/Pesanan")));
        // The returned path is the one really written, including an added extension: the answer
        // "surat" gives "surat.pdf".
        QCOMPARE(hasil, std::optional<QString>(tujuan));
        QFile f(tujuan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), _pdf);
        QCOMPARE(_pemilih.diminta.size(), 1);
        const PermintaanSimpan &m = _pemilih.diminta.first();
        // The suggested name has gone through the name cleaning: "Surat/Pesanan" arrives as
        // "Surat-Pesanan.pdf".
        QCOMPARE(m.namaSaran, QStringLiteral("Surat-Pesanan.pdf"));
        QCOMPARE(m.labelJenis, QStringLiteral("PDF"));
        QCOMPARE(m.ekstensi, QStringLiteral("pdf"));
        QCOMPARE(m.tombol, QStringLiteral("Simpan"));
    }

    // A cancelled dialog gives an empty result and no exception, and the list of files in the
    // folder is the same before and after.
    void simpanBatal()
    {
        _pemilih.jawaban = std::nullopt;
        const QStringList sebelum = QDir(_dir.path()).entryList(QDir::Files);
        QCOMPARE(uji::tunggu(simpanBerkasSebagai(nullptr, _pdf, QStringLiteral("a"), QStringLiteral("xlsx"),
                                                 QStringLiteral("Excel"))),
                 std::optional<QString>());
        QCOMPARE(QDir(_dir.path()).entryList(QDir::Files), sebelum);
        QCOMPARE(_pemilih.diminta.first().namaSaran, QStringLiteral("a.xlsx"));
        QCOMPARE(_pemilih.diminta.first().labelJenis, QStringLiteral("Excel"));
    }

    // A write that fails is thrown as GagalSimpan, which sets it apart from cancelling. The chosen
    // path lies in folders that do not exist, and saving does not create them.
    void simpanGagalDilempar()
    {
        _pemilih.jawaban = _dir.filePath(QStringLiteral("tidak/ada/folder/a.pdf"));
        QVERIFY_THROWS_EXCEPTION(GagalSimpan, uji::tunggu(simpanPdfSebagai(nullptr, _pdf, QStringLiteral("a"))));
        QVERIFY(!QFile::exists(_pemilih.jawaban.value()));
    }

    // The folder to start in is worked out afresh for each request: the first save finds no
    // download folder and suggests none, the second finds it and suggests it.
    void folderAwalUnduhan()
    {
        const QString unduhan = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(!unduhan.isEmpty());
        QVERIFY(QDir(unduhan).removeRecursively());
        _pemilih.jawaban = std::nullopt;
        uji::tunggu(simpanPdfSebagai(nullptr, _pdf, QStringLiteral("a")));
        QCOMPARE(_pemilih.diminta.last().folderAwal, QString()); // no such folder: the platform chooses
        QVERIFY(QDir().mkpath(unduhan));
        uji::tunggu(simpanPdfSebagai(nullptr, _pdf, QStringLiteral("a")));
        QCOMPARE(_pemilih.diminta.last().folderAwal, unduhan);
    }

    // The next save-as opens where the last file was saved, while that folder is there.
    void folderTerakhirDiingat()
    {
        const QString unduhan = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(QDir().mkpath(unduhan));
        const QString folder = _dir.filePath(QStringLiteral("arsip kwitansi"));
        QVERIFY(QDir().mkpath(folder));
        _pemilih.jawaban = folder + QStringLiteral("/KW-1.pdf");
        QVERIFY(uji::tunggu(simpanPdfSebagai(nullptr, _pdf, QStringLiteral("KW-1"))));
        // This request was made before the first save had finished, so there was no remembered
        // folder yet.
        QCOMPARE(_pemilih.diminta.last().folderAwal, unduhan);
        // The second dialog is cancelled, yet its request already carries the remembered folder.
        // The memory is shared between file types: a PDF was saved and an Excel file is asked for.
        _pemilih.jawaban = std::nullopt;
        uji::tunggu(
            simpanBerkasSebagai(nullptr, _pdf, QStringLiteral("b"), QStringLiteral("xlsx"), QStringLiteral("Excel")));
        QCOMPARE(_pemilih.diminta.last().folderAwal, folder);
        // With the remembered folder gone, the next request falls back to the download folder.
        QVERIFY(QDir(folder).removeRecursively());
        uji::tunggu(simpanPdfSebagai(nullptr, _pdf, QStringLiteral("c")));
        QCOMPARE(_pemilih.diminta.last().folderAwal, unduhan);
    }

    // The path holds a space, a semicolon and a tilde. Program and arguments are kept apart, so no
    // shell gets to split or expand them.
    void bukaFolderArgumen()
    {
        const PerintahBuka p = perintahBukaFolder(QStringLiteral("/home/u/Unduhan/a b; rm -rf ~.pdf"));
#if defined(Q_OS_WIN)
        QCOMPARE(p.program, QStringLiteral("explorer"));
        QCOMPARE(p.argumen.first(), QStringLiteral("/select,"));
#elif !defined(Q_OS_MACOS)
        QCOMPARE(p.program, QStringLiteral("xdg-open"));
        // xdg-open is given the folder alone, so the odd file name does not reach the command at
        // all.
        QCOMPARE(p.argumen, QStringList{QStringLiteral("/home/u/Unduhan")});
#endif
    }

#if defined(Q_OS_LINUX)
    // The file is shown selected by a file manager on the session bus; without one the folder
    // command is started instead.
    void tunjukkanBerkasLewatBus()
    {
        // The case needs a real bus daemon and is skipped on machines without one.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // Declared before `bus`, so the folder with the configuration and the socket is removed
        // only after the process object is gone.
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("bus.conf"));
        QVERIFY(
            uji::tulisFile(conf, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:dir=" +
                                     dir.path().toUtf8() +
                                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                     "<allow own=\"*\"/></policy></busconfig>\n"));
        QProcess bus;
        // Without forking, the daemon stays a direct child of this process, so terminate() below
        // reaches it. It prints its address to standard output, where the next lines read it.
        bus.start(daemon, {QStringLiteral("--config-file=") + conf, QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine() || bus.waitForReadyRead(100), 10000);
        const QByteArray alamat = bus.readLine().trimmed();
        QVERIFY(!alamat.isEmpty());
        // Has to be set before the first use of sessionBus() in this process: Qt opens that
        // connection once and keeps using it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", alamat);
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        const QString path = dir.filePath(QStringLiteral("SPR a b.pdf"));
        QList<PerintahBuka> dimulai;
        // Records the command and reports it as started, so nothing is launched.
        const MulaiPerintah mulai = [&dimulai](const PerintahBuka &p) {
            dimulai << p;
            return true;
        };
        // No file manager is on the bus yet, so the folder command is used, with the folder that
        // contains the file.
        uji::tunggu(tunjukkanBerkas(path, mulai));
        QCOMPARE(dimulai.size(), 1);
        QCOMPARE(dimulai.first().program, QStringLiteral("xdg-open"));
        QCOMPARE(dimulai.first().argumen, QStringList{dir.path()});

        // Lives outside the block below, because the bus connection goes on delivering calls to it
        // after `fm` has left its scope.
        PengelolaFilePalsu palsu;
        {
            QDBusConnection fm = QDBusConnection::connectToBus(QString::fromUtf8(alamat), QStringLiteral("fm"));
            QVERIFY(fm.isConnected());
            QVERIFY(fm.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &palsu,
                                      QDBusConnection::ExportAllSlots));
            // The name is claimed after the object is registered, so a caller that finds the
            // service also finds the object.
            QVERIFY(fm.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        }
        uji::tunggu(tunjukkanBerkas(path, mulai));
        // The file is passed as an encoded URI, with each space in its name as %20.
        QCOMPARE(palsu.diminta, QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
        QVERIFY(palsu.diminta.first().endsWith(QStringLiteral("/SPR%20a%20b.pdf")));
        // Still the one command from before: the file manager answered, so the folder command was
        // not started again.
        QCOMPARE(dimulai.size(), 1);

        QDBusConnection::disconnectFromBus(QStringLiteral("fm"));
        bus.terminate();
        QVERIFY(bus.waitForFinished(5000));
    }
#endif

    void kabarTersimpan()
    {
        QWidget jendela;
        jendela.resize(900, 600);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        // The kind word and the full path make up the accessible name, which is what the checks
        // below compare.
        QWidget *k = kabarPdfTersimpan(&jendela, QStringLiteral("/tmp/x/SPR-01.pdf"), QStringLiteral("SPR"));
        QVERIFY(k);
        QCOMPARE(k->accessibleName(), QStringLiteral("SPR disimpan: /tmp/x/SPR-01.pdf"));
        uji::tenang(); // nothing queued takes it away
        QCOMPARE(kabarSekarang(&jendela), k);
        // A newer notice replaces it; the default kind word is "Kwitansi".
        QWidget *k2 = kabarPdfTersimpan(&jendela, QStringLiteral("/tmp/x/b.pdf"));
        QCOMPARE(k2->accessibleName(), QStringLiteral("Kwitansi disimpan: /tmp/x/b.pdf"));
        QCOMPARE(kabarSekarang(&jendela), k2);
        auto *aksi = k2->findChild<Tombol *>(QStringLiteral("kabarTersimpan.bukaFolder"));
        QVERIFY(aksi);
        QCOMPARE(aksi->label(), QStringLiteral("Buka Folder"));
        // The action hands over the path of the file itself, not of its folder, and takes the
        // notice away.
        aksi->klik();
        QCOMPARE(_dibuka, QStringList{QStringLiteral("/tmp/x/b.pdf")});
        QCOMPARE(kabarSekarang(&jendela), nullptr);
    }

    // A page tree whose root lists itself is not handed to QtPdf, which would not come back.
    void cetakPohonMelingkarDitolak()
    {
        // Object 2 is the page tree root and names itself as its only child.
        const QList<QByteArray> objek{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"};
        QByteArray pdf("%PDF-1.4\n");
        // Entry 0 is the head of the free list that a cross-reference table begins with; the loop
        // adds the two real objects.
        QByteArray xref("xref\n0 3\n0000000000 65535 f \n");
        for (qsizetype i = 0; i < objek.size(); ++i) {
            // The entry holds the byte offset at which the object starts, so it has to be taken
            // before the object is appended. The header is 9 bytes long, so object 1 gets
            // "0000000009".
            xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + objek[i] + "\nendobj\n";
        }
        // The right-hand side is evaluated before anything is appended, so pdf.size() is the
        // offset at which the word "xref" will stand, just what startxref has to give.
        pdf += xref + "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(pdf.size()) + "\n%%EOF\n";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat); // no file: the pages are rendered
        // The refusal comes back as false; there is no exception and no endless wait.
        QVERIFY(!uji::tunggu(cetakKePrinter(printer, pdf)));
    }

    // The printer is set to Letter while the document is A4. The output is nevertheless the same
    // bytes, so printing to a PDF file passes the document through and does not render it again.
    void cetakKeBerkasPdfTanpaUbah()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(_dir.filePath(QStringLiteral("cetak.pdf")));
        QVERIFY(uji::tunggu(cetakKePrinter(printer, _pdf)));
        QFile f(printer.outputFileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), _pdf);
    }

    // From 720 wide the dialog is 48 smaller than the window in each direction, at most 980 by
    // 1000: 720x800 gives 672x752, and 1600x1200 reaches both limits. Below 720 it fills the
    // window. The rows 720 and 719 pin the boundary.
    void tata_data()
    {
        QTest::addColumn<QSize>("jendela");
        QTest::addColumn<bool>("sempit");
        QTest::addColumn<QSize>("dialog");
        QTest::newRow("lebar") << QSize(1200, 700) << false << QSize(980, 652);
        QTest::newRow("720") << QSize(720, 800) << false << QSize(672, 752);
        QTest::newRow("719") << QSize(719, 800) << true << QSize(719, 800);
        QTest::newRow("kecil") << QSize(380, 440) << true << QSize(380, 440);
        QTest::newRow("besar") << QSize(1600, 1200) << false << QSize(980, 1000);
    }
    void tata()
    {
        QFETCH(QSize, jendela);
        QFETCH(bool, sempit);
        QFETCH(QSize, dialog);
        uji::PenjagaHook durasi;
        // With the motion cut to 1 ms the dialog reaches its final size almost at once.
        durasi.ganti(DialogMotion::durasiMs(), 1);
        QWidget w;
        w.resize(jendela);
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas);
        QVERIFY(d);
        QTRY_COMPARE(d->size(), dialog);
        QCOMPARE(d->property("sempit").toBool(), sempit);
        auto *simpan = d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.simpan"));
        auto *cetak = d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.cetak"));
        auto *simpanIkon = d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.simpanIkon"));
        auto *cetakIkon = d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.cetakIkon"));
        // Both sets of buttons exist in either layout; the width only decides which set is
        // visible.
        QVERIFY(simpan && cetak && simpanIkon && cetakIkon);
        QCOMPARE(simpan->isVisible(), !sempit);
        QCOMPARE(cetak->isVisible(), !sempit);
        QCOMPARE(simpanIkon->isVisible(), sempit);
        QCOMPARE(cetakIkon->isVisible(), sempit);
        QCOMPARE(simpan->label(), QStringLiteral("Simpan PDF"));
        QCOMPARE(cetak->label(), QStringLiteral("Cetak"));
        QCOMPARE(simpanIkon->toolTip(), QStringLiteral("Bagikan / simpan PDF"));
        QCOMPARE(cetakIkon->toolTip(), QStringLiteral("Cetak"));
        if (sempit)
            QCOMPARE(d->geometry(), QRect(QPoint(0, 0), jendela));
        else
            QCOMPARE(d->geometry().center(), QRect(QPoint(0, 0), jendela).center());
        auto *judul = d->findChild<TeksTema *>(QStringLiteral("pratinjauPdf.judul"));
        auto *nama = d->findChild<TeksTema *>(QStringLiteral("pratinjauPdf.nama"));
        QCOMPARE(judul->teks(), QStringLiteral("Kuitansi"));
        QCOMPARE(nama->teks(), QStringLiteral("KW-0012.pdf"));
        tutup(w, tugas);
    }

    // Pages get their pictures only around the visible part. With three pages, the top shows pages
    // 0 and 1 and the end shows 1 and 2, counted from zero.
    void halamanDirender()
    {
        QWidget w;
        w.resize(1000, 800);
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas);
        QVERIFY(d);
        QWidget *panel = d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.halaman"));
        QVERIFY(panel);
        QTRY_COMPARE(panel->property("jumlahHalaman").toInt(), 3);
        // The pages in and near the view get their picture, then the progress circle goes.
        const QVariantList awal{0, 1};
        QTRY_COMPARE(panel->property("tergambar").toList(), awal);
        QVERIFY(!d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.putar"))->isVisible());
        // At the end the last page is rendered and the first, far out of view, let go.
        auto *gulir = d->findChild<QScrollArea *>(QStringLiteral("pratinjauPdf.gulir"));
        QVERIFY(gulir);
        // Without room to scroll, the jump to the end would not move anything and the check after
        // it would wait in vain.
        QVERIFY(gulir->verticalScrollBar()->maximum() > 0);
        gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
        const QVariantList akhir{1, 2};
        QTRY_COMPARE(panel->property("tergambar").toList(), akhir);
        QVERIFY(!d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.putar"))->isVisible());
        tutup(w, tugas);
    }

    // Without the helper process the document is opened on a worker, never on this thread; one
    // the worker does not open in time is shown as unreadable while this thread keeps running, and
    // the dialog still closes.
    void dibukaDiPekerja_data()
    {
        // Whether the worker may open the document within the limit; false keeps it stuck.
        QTest::addColumn<bool>("terbaca");
        QTest::newRow("tepat waktu") << true;
        QTest::newRow("macet") << false;
    }
    void dibukaDiPekerja()
    {
        QFETCH(bool, terbaca);
        // The hook runs on the worker, which may still hold it when this function returns, so its
        // data is shared instead of borrowed from the stack. It is atomic because one thread
        // writes it and another reads it.
        auto dibukaDi = std::make_shared<std::atomic<QThread *>>(nullptr);
        // A stuck worker is held until the end of the case (then let go and waited for, so that
        // none is still opening a document when the program ends).
        auto pintu = std::make_shared<QSemaphore>(terbaca ? 1 : 0);
        setKaitBukaPdf([dibukaDi, pintu] {
            // The thread is stored before the wait, so it is known in the stuck row too.
            dibukaDi->store(QThread::currentThread());
            pintu->acquire();
            // Giving the permit back lets the later print job pass the same gate.
            pintu->release();
        });
        const auto lepas = qScopeGuard([pintu] {
            pintu->release();
            QVERIFY(tungguPekerjaPdf(20000));
        });
        setBatasBukaPdf(std::chrono::milliseconds(300));
        // No helper program has this path, which leads to the worker thread that this case is
        // about.
        setProgramPekerjaPdf(_dir.filePath(QStringLiteral("tanpa-pekerja")));
        const auto pekerjaKembali = qScopeGuard([] { setProgramPekerjaPdf(QStringLiteral(LOTWISE_PDF_PEKERJA_BIN)); });
        uji::PenjagaHook durasi;
        durasi.ganti(DialogMotion::durasiMs(), 1);
        QWidget w;
        w.resize(1100, 800);
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas);
        QVERIFY(d);
        QWidget *panel = d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.halaman"));
        QVERIFY(panel);
        if (terbaca) {
            QTRY_COMPARE(panel->property("jumlahHalaman").toInt(), 3);
        } else {
            QTRY_VERIFY(panel->property("gagal").toBool()); // this thread did not wait for the worker
            auto *pesan = d->findChild<PesanKosong *>(QStringLiteral("pratinjauPdf.gagal"));
            QVERIFY(pesan);
            QCOMPARE(pesan->judul(), QStringLiteral("File tidak bisa ditampilkan"));
            QVERIFY(!d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.cetak"))->isEnabled());
            QVERIFY(!d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.simpan"))->isEnabled());
        }
        // Shows that the hook ran at all; a null pointer would also differ from the current thread
        // and pass the next check.
        QVERIFY(dibukaDi->load());
        QVERIFY(dibukaDi->load() != QThread::currentThread());
        tutup(w, tugas);
        // Printing opens the document on a worker as well.
        dibukaDi->store(nullptr);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString()); // no file: the pages are rendered
        const bool dicetak = uji::tunggu(cetakKePrinter(printer, _pdf));
        if (!terbaca)
            QVERIFY(!dicetak);
        QVERIFY(dibukaDi->load());
        QVERIFY(dibukaDi->load() != QThread::currentThread());
        setKaitBukaPdf({});
        setBatasBukaPdf({});
    }

    // A document that hangs its helper process fails its preview at the limit; the next preview
    // has a helper of its own and shows its pages, and so does printing.
    void pekerjaMacetTidakMenular()
    {
        // Short enough for a quick failure, yet the second preview, with a working helper, has to
        // fit into it as well.
        setBatasBukaPdf(std::chrono::milliseconds(500));
        const auto batasKembali = qScopeGuard([] { setBatasBukaPdf({}); });
        uji::PenjagaHook durasi;
        durasi.ganti(DialogMotion::durasiMs(), 1);
        {
            QWidget w;
            w.resize(1100, 800);
            // The helper inherits the environment it is started with. The guard removes the
            // variable at the end of this block, so the second preview starts its helper without
            // it.
            qputenv("LOTWISE_PDF_PEKERJA_MACET", "1");
            const auto lepas = qScopeGuard([] { qunsetenv("LOTWISE_PDF_PEKERJA_MACET"); });
            std::optional<QCoro::Task<void>> tugas;
            QWidget *d = buka(w, tugas);
            QVERIFY(d);
            QWidget *panel = d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.halaman"));
            QTRY_VERIFY(panel->property("gagal").toBool());
            auto *pesan = d->findChild<PesanKosong *>(QStringLiteral("pratinjauPdf.gagal"));
            QVERIFY(pesan);
            QCOMPARE(pesan->judul(), QStringLiteral("File tidak bisa ditampilkan"));
            QVERIFY(!d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.cetak"))->isEnabled());
            tutup(w, tugas);
        }
        // The same document opens now, so the failure above came from the stuck helper and left
        // nothing behind for later previews.
        QWidget w;
        w.resize(1100, 800);
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas);
        QVERIFY(d);
        QWidget *panel = d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.halaman"));
        QTRY_COMPARE(panel->property("jumlahHalaman").toInt(), 3);
        QTRY_COMPARE(panel->property("tergambar").toList(), (QVariantList{0, 1}));
        QVERIFY(!panel->property("gagal").toBool());
        QVERIFY(d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.cetak"))->isEnabled());
        tutup(w, tugas);
    }

    // Bytes that are no PDF: the preview says the file cannot be shown, and neither saving as a
    // PDF nor printing is offered; closing still works.
    void bukanPdf_data()
    {
        // A width of 600 is below the 720 boundary and gives the narrow layout. The cut-off row
        // keeps 40 bytes, which begin like a PDF but lack the page data and the closing part.
        QTest::addColumn<int>("lebar");
        QTest::addColumn<QByteArray>("isi");
        QTest::newRow("lebar, teks") << 1100 << QByteArray("isi catatan, bukan PDF");
        QTest::newRow("sempit, kosong") << 600 << QByteArray();
        QTest::newRow("lebar, pdf terpotong") << 1100 << buatPdf(1).left(40);
    }
    void bukanPdf()
    {
        QFETCH(int, lebar);
        QFETCH(QByteArray, isi);
        QWidget w;
        w.resize(lebar, 800);
        std::optional<QCoro::Task<void>> tugas;
        // An empty QByteArray still counts as a value in the optional, so buka shows it and does
        // not fall back to `_pdf`.
        QWidget *d = buka(w, tugas, QStringLiteral("KTP"), QStringLiteral("scan.pdf"), isi);
        QVERIFY(d);
        QWidget *panel = d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.halaman"));
        QTRY_VERIFY(panel->property("gagal").toBool());
        auto *pesan = d->findChild<PesanKosong *>(QStringLiteral("pratinjauPdf.gagal"));
        QVERIFY(pesan);
        QTRY_VERIFY(pesan->isVisible());
        QCOMPARE(pesan->judul(), QStringLiteral("File tidak bisa ditampilkan"));
        auto *gulir = d->findChild<QScrollArea *>(QStringLiteral("pratinjauPdf.gulir"));
        // The message is placed relative to the panel and the panel relative to the viewport.
        // Adding the panel's position puts both in the same coordinates, so this checks that the
        // whole message can be seen without scrolling.
        QVERIFY(gulir->viewport()->rect().contains(pesan->geometry().translated(panel->pos())));
        QVERIFY(!d->findChild<QWidget *>(QStringLiteral("pratinjauPdf.putar"))->isVisible());
        // All four buttons have to be disabled, also the two that this width hides.
        for (const char *nama :
             {"pratinjauPdf.simpan", "pratinjauPdf.cetak", "pratinjauPdf.simpanIkon", "pratinjauPdf.cetakIkon"})
            QVERIFY2(!d->findChild<QWidget *>(QString::fromLatin1(nama))->isEnabled(), nama);
        // Clicks the print button that is visible at this width; being disabled, it must not start
        // a job.
        if (lebar < 720)
            d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.cetakIkon"))->klik();
        else
            d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.cetak"))->klik();
        QCOMPARE(_pencetak.tugas.size(), 0);
        QCOMPARE(_pemilih.diminta.size(), 0);
        // A picture is kept only when a picture folder is set, and only for the wide layout. The
        // window has to come to rest before it is grabbed.
        if (const QString folder = uji::folderGambar(); !folder.isEmpty() && lebar >= 720) {
            QVERIFY(uji::tungguGerakDiam(&w));
            w.grab().save(folder + QStringLiteral("/pratinjau_bukan_pdf.png"));
        }
        QVERIFY(d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.tutup"))->isEnabled());
        tutup(w, tugas);
    }

    void simpanDariDialog_data()
    {
        QTest::addColumn<QString>("hasil"); // "ok", "batal", "gagal"
        QTest::newRow("tersimpan") << "ok";
        QTest::newRow("batal") << "batal";
        QTest::newRow("gagal") << "gagal";
    }
    // Drives one save through its three endings. The dialog is busy from the click until the
    // answer, and afterwards the result shows as a notice, as nothing or as an error message.
    void simpanDariDialog()
    {
        QFETCH(QString, hasil);
        QWidget w;
        w.resize(1100, 800);
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas, QStringLiteral("Surat Pesanan"), QStringLiteral("SPR A/12.pdf"));
        QVERIFY(d);
        QTimer tahan;
        tahan.setSingleShot(true);
        // Far longer than the case takes, so the answer stays pending until the timer is started
        // again with 0.
        tahan.start(60000);
        _pemilih.tahan = &tahan;
        const QString tujuan = _dir.filePath(QStringLiteral("dialog-") + hasil);
        // For "batal" nothing is set: init left the answer empty, which means cancelled.
        if (hasil == QLatin1String("ok"))
            _pemilih.jawaban = tujuan;
        else if (hasil == QLatin1String("gagal"))
            _pemilih.jawaban = _dir.filePath(QStringLiteral("tidak-ada/x.pdf"));
        auto *simpan = d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.simpan"));
        auto *cetak = d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.cetak"));
        simpan->klik();
        // The busy state has to be set within the click itself, as no events are processed in
        // between.
        QVERIFY(d->property("sibuk").toBool());
        QVERIFY(!simpan->isEnabled());
        QVERIFY(!cetak->isEnabled());
        simpan->klik(); // a second save does not start while one runs
        QCOMPARE(_pemilih.diminta.size(), 1);
        QCOMPARE(_pemilih.diminta.first().namaSaran, QStringLiteral("SPR A-12.pdf"));
        // Restarting with 0 lets the held answer go at the next turn of the event loop.
        tahan.start(0);
        QTRY_VERIFY(!d->property("sibuk").toBool());
        QVERIFY(simpan->isEnabled());
        QVERIFY(cetak->isEnabled());
        if (hasil == QLatin1String("ok")) {
            // The chosen path had no extension, so the file is found under the name with ".pdf"
            // added.
            QFile f(tujuan + QStringLiteral(".pdf"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), _pdf);
            QVERIFY(kabarSekarang(&w));
            QCOMPARE(kabarSekarang(&w)->accessibleName(), QStringLiteral("PDF disimpan: ") + f.fileName());
            QCOMPARE(snack::sekarang(&w), QString());
        } else if (hasil == QLatin1String("batal")) {
            QCOMPARE(kabarSekarang(&w), nullptr);
            QCOMPARE(snack::sekarang(&w), QString());
        } else {
            QCOMPARE(kabarSekarang(&w), nullptr);
            QVERIFY2(snack::sekarang(&w).startsWith(QStringLiteral("Gagal menyimpan: ")),
                     qPrintable(snack::sekarang(&w)));
            // Some reason has to follow the prefix; its wording is left open.
            QVERIFY(snack::sekarang(&w).size() > QStringLiteral("Gagal menyimpan: ").size());
        }
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("pratinjauPdf"))); // the dialog stays open
        if (auto *k = kabarSekarang(&w))
            delete k;
        tutup(w, tugas);
    }

    // The notice of a save from a preview opened for a page goes when that page is left.
    void kabarDariDialogIkutHalaman()
    {
        QWidget w;
        w.resize(1100, 800);
        // A page inside the window. The preview is opened for it and not for the window, which is
        // why buka is not used here.
        auto *halaman = new QWidget(&w);
        halaman->resize(w.size());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoro::Task<void> tugas =
            pratinjauPdf(halaman, _pdf, QStringLiteral("Surat Pesanan"), QStringLiteral("SPR.pdf"));
        QWidget *d = nullptr;
        QTRY_VERIFY((d = w.findChild<QWidget *>(QStringLiteral("pratinjauPdf"))));
        _pemilih.jawaban = _dir.filePath(QStringLiteral("dari-halaman"));
        auto *simpan = d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.simpan"));
        QTRY_VERIFY(simpan->isEnabled());
        simpan->klik();
        QTRY_VERIFY(kabarSekarang(&w));
        auto *x = w.findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.tutup"));
        QVERIFY(x);
        x->klik();
        uji::tunggu(std::move(tugas));
        // Closing the dialog does not take the notice away; only leaving the page does.
        QVERIFY(kabarSekarang(&w));
        halaman->hide();
        // Compared without waiting: hiding the page removes the notice at once.
        QCOMPARE(kabarSekarang(&w), nullptr);
    }

    void cetakDariDialog_data()
    {
        QTest::addColumn<bool>("gagal");
        QTest::newRow("berhasil") << false;
        QTest::newRow("gagal") << true;
    }
    // Printing locks both action buttons but not the close button, and a second click adds no job.
    // Success and failure leave the dialog in the same state.
    void cetakDariDialog()
    {
        QFETCH(bool, gagal);
        QWidget w;
        w.resize(600, 800); // narrow: the icon buttons
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas, QStringLiteral("Rekap"), QStringLiteral("rekap-31-12.pdf"));
        QVERIFY(d);
        QTimer tahan;
        tahan.setSingleShot(true);
        tahan.start(60000);
        _pencetak.tahan = &tahan;
        _pencetak.gagal = gagal;
        auto *cetak = d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.cetakIkon"));
        auto *simpan = d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.simpanIkon"));
        auto *x = d->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.tutup"));
        cetak->klik();
        QVERIFY(!cetak->isEnabled());
        QVERIFY(!simpan->isEnabled());
        QVERIFY(x->isEnabled());
        cetak->klik();
        QCOMPARE(_pencetak.tugas.size(), 1);
        QCOMPARE(_pencetak.tugas.first().first, _pdf);
        QCOMPARE(_pencetak.tugas.first().second, QStringLiteral("rekap-31-12.pdf"));
        tahan.start(0);
        // The buttons come back after a failed job too, so the exception must not end the dialog's
        // handling early.
        QTRY_VERIFY(cetak->isEnabled());
        QVERIFY(simpan->isEnabled());
        QCOMPARE(snack::sekarang(&w), QString()); // a print failure is not shown
        tutup(w, tugas);
    }

    void tutupSaatMencetak()
    {
        // The dialog closes while the print service still runs: nothing touches it afterwards.
        uji::PenjagaHook durasi;
        durasi.ganti(DialogMotion::durasiMs(), 1);
        QWidget w;
        w.resize(1000, 800);
        std::optional<QCoro::Task<void>> tugas;
        QWidget *d = buka(w, tugas);
        QVERIFY(d);
        QTimer tahan;
        tahan.setSingleShot(true);
        tahan.start(60000);
        _pencetak.tahan = &tahan;
        d->findChild<Tombol *>(QStringLiteral("pratinjauPdf.cetak"))->klik();
        // Returns although the print job is still held, so the preview's coroutine does not wait
        // for printing.
        tutup(w, tugas);
        // The widget may be deleted a little after the coroutine ends, and the late answer should
        // arrive only once it has gone.
        QTRY_VERIFY(!w.findChild<QWidget *>(QStringLiteral("pratinjauPdf")));
        tahan.start(0);
        // The print service answers now, after the dialog has gone.
        QTRY_VERIFY(!tahan.isActive());
        // Lets the remaining events run inside this case, so a late access to the closed dialog
        // would show up here.
        uji::tenang();
    }
};

// Creates the application object that widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(PratinjauPdfTest)
#include "pratinjau_pdf_test.moc"
