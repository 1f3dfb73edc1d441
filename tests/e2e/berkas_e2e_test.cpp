// The customer-documents dialog against the real sandbox process: a photo above the upload limit
// is compressed and stored, fetched and shown, then deleted; a seeded PDF goes to the preview.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "lingkungan_sandbox.h"
#include "models/booking.h"
#include "screens/berkas_konsumen.h"
#include "screens/dialog_kompres.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/kompres_berkas.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;

// Every step waits on the sandbox process; a loaded machine can take far longer than QTRY's 5 s.
constexpr int kTunggu = 20000;

// The single test case walks one dialog through steps that depend on each other: document 3 (NPWP)
// starts without a file, gains one, is viewed and then loses it. The hooks set in
// OpsiBerkas::aktif() stand in for the file picker and the PDF viewer, taking their input from
// pilihan and leaving their trace in namaPdf.
class BerkasE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<uji::FolderDataUji> data;
    // The path the replaced picker hands back. The hook reads it when called, so it must be set
    // before an upload button is clicked.
    QString pilihan;
    QStringList namaPdf;

    // The session is taken by value and the result is shared, so both stay valid while the
    // coroutine is suspended, even if the test function returns early on a failed check.
    static QCoro::Task<void> buka(QWidget *w, UserSession s, std::shared_ptr<std::optional<bool>> hasil)
    {
        QCoro::Task<bool> t =
            bukaBerkasKonsumen(w, QStringLiteral("30001"), QStringLiteral("11"), std::move(s), QStringLiteral("5001"));
        *hasil = co_await std::move(t);
    }

    // Searches the dialog's current list on every call and returns a copy, so a polling check sees
    // each reload. Empty while the dialog has no data or when the id is not listed, hence the test
    // before each dereference in the polls.
    static std::optional<DokumenBerkas> dokumen(const DialogBerkas *d, const QString &id)
    {
        if (!d || !d->berkas())
            return std::nullopt;
        for (const DokumenBerkas &x : d->berkas()->dokumen())
            if (x.id() == id)
                return x;
        return std::nullopt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
        muatFont();
        DialogMotion::durasiMs() = 0;
        OpsiBerkas::aktif().pilihFile = [this](QWidget *, const QString &, const QString &) { return pilihan; };
        OpsiBerkas::aktif().bukaPdf = [this](QWidget *, QByteArray pdf, QString, QString nama) -> QCoro::Task<void> {
            // A name is recorded only when the bytes carry the PDF signature, so an entry in
            // namaPdf proves that the content arrived too.
            if (pdf.startsWith("%PDF"))
                namaPdf << nama;
            // Makes the lambda a coroutine, which its Task return type needs.
            co_return;
        };
    }
    // The hooks capture this test object, so they are dropped before it is destroyed.
    void cleanupTestCase() { OpsiBerkas::aktif() = OpsiBerkas(); }

    void unggahKompresLihatHapus()
    {
        const UserSession sesi = masuk("penjualan");
        QWidget jendela;
        jendela.resize(1100, 820);
        jendela.show();
        auto jawaban = std::make_shared<std::optional<bool>>();
        // The returned Task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle, and the answer comes back through jawaban.
        buka(&jendela, sesi, jawaban);
        DialogBerkas *d = nullptr;
        // Polls until the dialog exists and has both its documents and its upload limit, since the
        // checks below dereference both.
        QTRY_VERIFY_WITH_TIMEOUT((d = jendela.findChild<DialogBerkas *>()) && d->berkas() && d->batasMb(), kTunggu);
        QCOMPARE(*d->batasMb(), 5);
        QCOMPARE(d->teksKepala(), QStringLiteral("Ahmad Fauzi  ·  A-01  ·  BK/GAR/0001  ·  3/8 berkas"));
        QVERIFY(dokumen(d, QStringLiteral("3")));
        QVERIFY(dokumen(d, QStringLiteral("3"))->file().isEmpty());

        // The seeded PDF of the KTP goes to the preview under its uploaded name.
        jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.1"))
            ->findChild<IkonBulat *>(QStringLiteral("berkas.lihat"))
            ->klik();
        QTRY_COMPARE_WITH_TIMEOUT(namaPdf, QStringList{QStringLiteral("KTP Konsumen Ahmad Fauzi.pdf")}, kTunggu);

        // A noise photo above 5 MB: compressed, then stored by the sandbox as a JPEG.
        QImage img(1400, 1400, QImage::Format_RGB32);
        // The fixed seed gives the same pixels on every run. Noise hardly compresses in a PNG:
        // 1400 × 1400 × 3 bytes is 5,880,000, above 5 MB (5,242,880).
        QRandomGenerator acak(3);
        for (int y = 0; y < img.height(); ++y) {
            auto *baris = reinterpret_cast<quint32 *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                baris[x] = 0xFF000000u | (acak.generate() & 0xFFFFFFu);
        }
        pilihan = dir.filePath(QStringLiteral("foto npwp.png"));
        QVERIFY(img.save(pilihan, "PNG"));
        // Guards the premise of the step: the photo must start above the target that the
        // compression has to reach.
        QVERIFY(QFile(pilihan).size() > targetKompres(5));
        QTRY_VERIFY_WITH_TIMEOUT(jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3")), kTunggu);
        jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3"))
            ->findChild<Tombol *>(QStringLiteral("berkas.upload"))
            ->klik();
        DialogKompres *k = nullptr;
        QTRY_VERIFY((k = jendela.findChild<DialogKompres *>()));
        QTRY_COMPARE_WITH_TIMEOUT(k->keadaan(), DialogKompres::Keadaan::Selesai, 60000);
        QVERIFY(k->hasil()->bytes.size() <= targetKompres(5));
        k->findChild<Tombol *>(QStringLiteral("kompres.upload"))->klik();
        // The base name is kept while .png becomes .jpg, which shows that the converted file was
        // sent and not the one picked.
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(&jendela), QStringLiteral("foto npwp.jpg terunggah ke NPWP."), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(dokumen(d, QStringLiteral("3")) && !dokumen(d, QStringLiteral("3"))->file().isEmpty(),
                                 kTunggu);
        QCOMPARE(dokumen(d, QStringLiteral("3"))->fileAsli(), QStringLiteral("foto npwp.jpg"));
        QVERIFY(dokumen(d, QStringLiteral("3"))->sudah());
        QVERIFY(d->berubah());

        // Fetched back and shown upright and whole in the viewer.
        QTRY_VERIFY_WITH_TIMEOUT(jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3"))
                                     ->findChild<IkonBulat *>(QStringLiteral("berkas.lihat")),
                                 kTunggu);
        jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3"))
            ->findChild<IkonBulat *>(QStringLiteral("berkas.lihat"))
            ->klik();
        LihatGambar *v = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((v = jendela.findChild<LihatGambar *>()), 20000);
        // The size drawn above, so the compression reached its target without scaling the picture
        // down.
        QCOMPARE(v->gambar().size(), QSize(1400, 1400));
        v->findChild<IkonBulat *>(QStringLiteral("gambar.tutup"))->klik();
        QTRY_VERIFY(!jendela.findChild<LihatGambar *>());

        // Deleted after the confirmation: without its file the document is no longer present, in
        // the dialog and in the booking's detail alike.
        jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3"))
            ->findChild<IkonBulat *>(QStringLiteral("berkas.hapus"))
            ->klik();
        Kartu *konfirmasi = nullptr;
        QTRY_VERIFY((konfirmasi = jendela.findChild<Kartu *>(QStringLiteral("berkas.dialogHapus"))));
        konfirmasi->findChild<Tombol *>(QStringLiteral("dialog.ya"))->klik();
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(&jendela), QStringLiteral("File NPWP dihapus."), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(dokumen(d, QStringLiteral("3")) && dokumen(d, QStringLiteral("3"))->file().isEmpty(),
                                 kTunggu);
        QTRY_VERIFY_WITH_TIMEOUT(jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3")), kTunggu);
        QVERIFY(!jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3"))
                     ->findChild<IkonBulat *>(QStringLiteral("berkas.lihat")));
        QVERIFY(!dokumen(d, QStringLiteral("3"))->sudah());
        QVERIFY(!jendela.findChild<QWidget *>(QStringLiteral("berkas.baris.3"))
                     ->findChild<QCheckBox *>(QStringLiteral("berkas.centang"))
                     ->isChecked());
        // The same count as on opening: the upload added one document and the deletion took it
        // away again, 3 + 1 - 1 = 3.
        QCOMPARE(d->teksKepala(), QStringLiteral("Ahmad Fauzi  ·  A-01  ·  BK/GAR/0001  ·  3/8 berkas"));
        // A separate request under the same session, so the checks below read what the sandbox
        // stored and not the dialog's own copy.
        KaveraApi api(sesi);
        const BookingDetail detail = tunggu(api.fetchBookingDetail(QStringLiteral("70001")));
        const auto npwp =
            std::find_if(detail.kelengkapanDokumenKonsumen.cbegin(), detail.kelengkapanDokumenKonsumen.cend(),
                         [](const DokumenDetail &x) { return x.nama == u"NPWP"; });
        // Must come before npwp is dereferenced.
        QVERIFY(npwp != detail.kelengkapanDokumenKonsumen.cend());
        QVERIFY(!npwp->ada);
        QCOMPARE(std::count_if(detail.kelengkapanDokumenKonsumen.cbegin(), detail.kelengkapanDokumenKonsumen.cend(),
                               [](const DokumenDetail &x) { return x.ada; }),
                 3);

        // Closed with its button after changes: the caller hears of them.
        jendela.findChild<IkonBulat *>(QStringLiteral("berkas.tutup"))->klik();
        QTRY_VERIFY_WITH_TIMEOUT(jawaban->has_value(), kTunggu);
        // The first star opens the shared pointer, the second the optional, leaving the dialog's
        // own true or false.
        QVERIFY(**jawaban);
    }
};

QTEST_MAIN(BerkasE2eTest)
#include "berkas_e2e_test.moc"
