// The customer-documents dialog against a loopback Kavera: the accepted types, the header, the
// rows, the busy set, uploads with and without compression, ticks, deletion, viewing, the answer
// on close; and the compression dialog's progress and cancellation with a scripted rasteriser.
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTimer>

#include "gerak_uji.h"
#include "ikon.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/berkas_konsumen.h"
#include "screens/dialog_kompres.h"
#include "services/kavera_api.h"
#include "services/kompres_berkas.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "utils/json.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;

namespace {

// KTP: mandatory, present, with a file; NPWP: mandatory, not present, a date and a note, no
// file; Surat Nikah: nothing at all.
const char *kSet =
    "{'status':true,'data':{'tran_id':'70001','tran_no':'BK/GAR/0001','tran_jns':'booking','prj_id':'11',"
    "'prop_id':'5001','sprop_blok':'A-01','cus_id':'30001','cus_nm':'AHMAD fauzi','detail_berkas':["
    "{'dok_id':'1','dok_nama':' KTP ','is_mandatory':'1','is_sudah':'1','file_name':'ktp_30001.jpg',"
    "'file_name_ori':'ktp asli.jpg','dok_catatan':'-','dok_tgl':'2026-12-20','updated_at':'',"
    "'created_at':'2026-12-20 09:15:00'},"
    "{'dok_id':'2','dok_nama':'NPWP','is_mandatory':'1','is_sudah':'0','file_name':null,'file_name_ori':'None',"
    "'dok_catatan':'Menyusul','dok_tgl':'2026-12-21','updated_at':'','created_at':'2026-12-21 10:00:00'},"
    "{'dok_id':'3','dok_nama':'Surat Nikah','is_mandatory':'0','is_sudah':'0','file_name':null,"
    "'file_name_ori':'None','dok_catatan':'-','dok_tgl':'','updated_at':'','created_at':''}]}}";

// Below a full 1 MiB (1048576 bytes) by 31458 bytes, so a file can still be under the nominal
// limit and already count as too large. The size rows below rest on this exact value.
const qint64 kTarget1Mb = 1017118; // targetKompres(1)

// A PNG of noise: PNG cannot shrink it, JPEG can.
QByteArray pngAcak(int lebar, int tinggi)
{
    // RGB32 takes four bytes per pixel, which is what lets a scan line be written as quint32
    // values below.
    QImage img(lebar, tinggi, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. At 700 × 700 the noise holds 490000 × 3 =
    // 1470000 bytes of colour, well above kTarget1Mb.
    QRandomGenerator acak(7);
    for (int y = 0; y < tinggi; ++y) {
        auto *baris = reinterpret_cast<quint32 *>(img.scanLine(y));
        for (int x = 0; x < lebar; ++x)
            baris[x] = 0xFF000000u | (acak.generate() & 0xFFFFFFu);
    }
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// A rasteriser whose pages come only when the test lets them: each page is a 200 × 200 noise
// raster (its JPEG alone is far above a small target).
struct Gerbang {
    // izin is a running total, not a number of pages per round: a page is let through while izin
    // is greater than terkirim. With izin 1 and terkirim 0 one page passes, and the next one waits
    // until izin is 2.
    int izin = 0;
    int terkirim = 0;
    // Rounds constructed and not yet destroyed. Zero shows that the compression has let go of its
    // rasteriser, also after a cancellation.
    int putaranHidup = 0;
};
// One pass over the pages of a document. It has no last page: berikut() goes on giving pages as
// long as the gate allows, so a round ends when its owner drops it.
class PutaranUji final : public PutaranRaster {
public:
    explicit PutaranUji(std::shared_ptr<Gerbang> g)
        : _g(std::move(g))
    {
        ++_g->putaranHidup;
    }
    ~PutaranUji() override { --_g->putaranHidup; }
    QCoro::Task<std::optional<RasterHalaman>> berikut() override
    {
        // The coroutine keeps its own reference to the gate and does not touch the object after
        // this line, so the wait below does not depend on the round's members.
        const std::shared_ptr<Gerbang> g = _g;
        // The wait polls through the event loop, so the test thread stays free to press buttons
        // and raise izin in the meantime.
        while (g->izin <= g->terkirim)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        // Counted across all rounds that share the gate. The number is also the seed below, so
        // pages differ from each other but are the same on each run.
        ++g->terkirim;
        RasterHalaman h;
        h.lebar = 200;
        h.tinggi = 200;
        // Four bytes per pixel, 160000 bytes in all; the size has to agree with lebar and tinggi
        // above.
        h.rgba.resize(200 * 200 * 4);
        QRandomGenerator acak(g->terkirim);
        for (char &c : h.rgba)
            c = char(acak.generate() & 0xFF);
        co_return h;
    }

private:
    std::shared_ptr<Gerbang> _g;
};
// Ignores the PDF bytes and the number passed to mulai(), so a filler file with nothing but a PDF
// signature still yields pages.
class RasterUji final : public LayananRasterPdf {
public:
    // Shared by all rounds of this rasteriser: a second try at a lower resolution goes on counting
    // where the first one stopped, and does not start again at page one.
    std::shared_ptr<Gerbang> g = std::make_shared<Gerbang>();
    bool tersedia() const override { return true; }
    std::unique_ptr<PutaranRaster> mulai(const QByteArray &, int) override { return std::make_unique<PutaranUji>(g); }
};

} // namespace

// QtTest uses a single object for all tests and rows, so the members live across them. init() and
// cleanup() renew the server, the window and the recorded names; dir and raster carry over.
class BerkasKonsumenUiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // The parent of whatever a test opens. Dialogs are found by searching its children, and
    // dropping it in cleanup() takes them down as well.
    std::unique_ptr<QWidget> jendela;
    // Unset inside means that the dialog has not answered yet. It is shared with the coroutine in
    // buka(), which can therefore still write to it after a test has ended and replaced its own
    // pointer.
    std::shared_ptr<std::optional<bool>> jawaban;
    // One folder for the whole run: rows that write the same name, such as "scan.pdf", overwrite
    // each other's file.
    QTemporaryDir dir;
    QString pilihan;        // what the file-open seam answers
    QString simpanKe;       // what the file-save seam answers
    QStringList namaSimpan; // the names offered to the save seam
    QStringList ekstensiSimpan;
    QStringList namaPdf; // the names given to the PDF preview seam
    QStringList judulPdf;
    // Its gate is not reset between rows. A further row that lets pages through must raise izin
    // above the terkirim reached so far, or its round stays waiting.
    RasterUji raster;

    // Static, with all it needs passed by value, so the coroutine does not hold on to the test
    // object. It stays suspended while the dialog is open and stores the answer once the dialog
    // has closed.
    static QCoro::Task<void> buka(QWidget *w, std::shared_ptr<std::optional<bool>> hasil)
    {
        QCoro::Task<bool> t = bukaBerkasKonsumen(w, QStringLiteral("30001"), QStringLiteral("11"), uji::sesiPenjualan(),
                                                 QStringLiteral("5001"));
        *hasil = co_await std::move(t);
    }

    // Null while no dialog is open. Looked up anew on each call, so a dialog that has closed is
    // not reached through an old pointer.
    DialogBerkas *dialog() const { return jendela->findChild<DialogBerkas *>(); }
    QWidget *baris(const QString &id) const
    {
        // Rows carry the document id in their object name. Searching each time matters because a
        // successful save loads the list again, and a kept pointer might then refer to a row that
        // is gone.
        return jendela->findChild<QWidget *>(QStringLiteral("berkas.baris.") + id);
    }
    // Gives nullptr for a missing row as well as for a missing part. A check that something is
    // absent therefore means something once the row itself is known to be there.
    template <typename T> T *di(const QString &id, const char *nama) const
    {
        QWidget *b = baris(id);
        return b ? b->findChild<T *>(QString::fromLatin1(nama)) : nullptr;
    }
    // Opens the dialog and waits for its rows and its limit.
    bool bukaDanMuat()
    {
        // A fresh holder for each opening, so that an answer from an earlier dialog cannot be
        // taken for this one.
        jawaban = std::make_shared<std::optional<bool>>();
        // The returned task is dropped on purpose of the pattern: a QCoro task starts at once and
        // runs on without its handle.
        buka(jendela.get(), jawaban);
        // The limit arrives by a request of its own, separate from the rows. Tests that upload
        // compare sizes with the limit of 1 MB set in init(), so both answers must be in before
        // they begin.
        if (!QTest::qWaitFor([&] { return dialog() && dialog()->berkas() && dialog()->batasMb() && baris("1"); }))
            return false;
        return true;
    }
    QString tulis(const QString &nama, const QByteArray &isi)
    {
        const QString path = dir.filePath(nama);
        QFile f(path);
        // An empty path tells the caller that the file could not be made.
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(isi);
        // The file is flushed and closed when f goes out of scope on return, before the dialog
        // gets to read it.
        return path;
    }
    // Ticking a document posts to the same address as sending a file, so this counts both; the
    // field is_upload tells them apart.
    int unggahan() const { return kavera->server.jumlah("/api/Monitoring_berkas_konsumen/upload"); }
    uji::PermintaanTercatat terakhirUpload() const
    {
        return kavera->terakhirKe("/api/Monitoring_berkas_konsumen/upload");
    }
    bool logBerisi(const QString &detail) const
    {
        // Goes through all log entries of this test, since other actions may write entries too.
        // The detail has to match in full, and a body that is not a JSON object is passed over.
        for (const uji::PermintaanTercatat &p : kavera->ke("/api/log/KRS")) {
            const std::optional<boost::json::object> e = json::uraiObjek(json::sv(p.body));
            if (e && json::teksNilai(e->if_contains("detail")).value_or(QString()) == detail)
                return true;
        }
        return false;
    }
    // Returns a text instead of checking by itself, because QVERIFY leaves by a plain return and
    // so works in void functions only. Empty means the click was made.
    QString tekanDiLuar()
    {
        auto *lapis = jendela->findChild<DialogMotion *>();
        if (!lapis)
            return QStringLiteral("tanpa lapisan");
        // The point is in the corner of the layer. The dialog is at most 760 wide in a window of
        // 1000, so at least 240 pixels of width are left beside it.
        QTest::mouseClick(lapis, Qt::LeftButton, {}, QPoint(3, 3));
        return {};
    }

private slots:
    void initTestCase()
    {
        muatFont();
        // durasiMs() hands out a reference to the shared setting. With a duration of zero the
        // tests do not have to wait for dialogs to move in or out.
        DialogMotion::durasiMs() = 0;
        // Stands in for the system's file dialog. It is installed once and reads pilihan when
        // called, so a test sets pilihan first and presses the button afterwards.
        OpsiBerkas::aktif().pilihFile = [this](QWidget *, const QString &, const QString &filter) {
            Q_ASSERT(filter.contains(u"*.jpeg"));
            return pilihan;
        };
        // This coroutine has no co_await, so it runs to its end within the call, and the names are
        // recorded before the caller goes on.
        pratinjau_pdf::setPemilihSimpan(
            [this](QWidget *, pratinjau_pdf::PermintaanSimpan m) -> QCoro::Task<std::optional<QString>> {
                namaSimpan << m.namaSaran;
                ekstensiSimpan << m.ekstensi;
                // An empty simpanKe plays the user who cancels the save dialog.
                co_return simpanKe.isEmpty() ? std::nullopt : std::optional<QString>(simpanKe);
            });
        // A plain pointer to a member of the test object, which is why cleanupTestCase() puts the
        // options back to their defaults.
        OpsiBerkas::aktif().raster = &raster;
        // Records the names and opens nothing, so the PDF rows need no real PDF content.
        OpsiBerkas::aktif().bukaPdf = [this](QWidget *, QByteArray, QString judul, QString nama) -> QCoro::Task<void> {
            namaPdf << nama;
            judulPdf << judul;
            co_return;
        };
    }
    void cleanupTestCase()
    {
        // A round still waiting at the gate would show here as a compression that was not let go.
        QTRY_COMPARE(raster.g->putaranHidup, 0);
        // The functions installed in initTestCase() capture this object and must not outlive it.
        OpsiBerkas::aktif() = OpsiBerkas();
        pratinjau_pdf::setPemilihSimpan({});
    }

    void init()
    {
        // A new server for each row starts the request counts at zero; the tests rely on that when
        // they expect exactly one upload or one load.
        kavera = std::make_unique<uji::KaveraUji>();
        // cons_add3 is the upload limit in MB as the dialog reads it: with 1 here the footer
        // speaks of 1 MB and the compression target is kTarget1Mb. The count of loads in the tests
        // covers the document list, not this request.
        kavera->server.jawab("/api/Ctrl_constanta/const_get_constants",
                             ok("{'status':true,'konstanta':[{'cons_add3':'1'}]}"));
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/get", JawabanUji::json(j(kSet)));
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/upload", ok("{'status':true,'message':'ok'}"));
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/delete_file_dokumen",
                             ok("{'status':true,'message':'ok'}"));
        jendela = std::make_unique<QWidget>();
        // The size matters to the tests: the picture viewer is measured against this height, and
        // the click beside the dialog needs the free width.
        jendela->resize(1000, 800);
        jendela->show();
        pilihan.clear();
        simpanKe.clear();
        namaSimpan.clear();
        ekstensiSimpan.clear();
        namaPdf.clear();
        judulPdf.clear();
    }
    void cleanup()
    {
        // The order counts: dropping the window destroys the dialogs, then their running requests
        // finish, and the server goes last so that it is still there to answer them.
        jendela.reset();
        QVERIFY(uji::tungguJaringanSepi()); // let the dropped dialogs' tasks finish
        kavera.reset();
    }

    // ---- pure helpers

    void jenisDiterima_data()
    {
        // An empty mime column stands for a refused name. The value is derived from the name
        // alone, so none of these files has to exist.
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("mime");
        QTest::newRow("JPEG besar") << "KTP.JPEG"
                                    << "image/jpeg";
        QTest::newRow("jpg") << "foto.jpg"
                             << "image/jpeg";
        QTest::newRow("png") << "scan.Png"
                             << "image/png";
        QTest::newRow("pdf di folder windows") << "C:\\Users\\dewi\\ktp.pdf"
                                               << "application/pdf";
        // The last extension decides, so ".pdf" in the middle of a name does not help.
        QTest::newRow("exe di belakang") << "scan.pdf.exe"
                                         << "";
        QTest::newRow("tanpa titik") << "scanpdf"
                                     << "";
        QTest::newRow("titik di akhir") << "scan."
                                        << "";
        // The dot belongs to a folder and the file itself has no extension. Both kinds of
        // separator are covered, whatever system the test runs on.
        QTest::newRow("folder ber-ekstensi") << "C:\\arsip.pdf\\scan"
                                             << "";
        QTest::newRow("folder unix ber-ekstensi") << "/home/dewi/arsip.png/scan"
                                                  << "";
    }
    void jenisDiterima()
    {
        QFETCH(QString, nama);
        QFETCH(QString, mime);
        // A refused name gives no value, which is turned into an empty text so that one comparison
        // serves accepted and refused rows.
        QCOMPARE(berkas_konsumen::mimeUntuk(nama).value_or(QString()), mime);
    }

    void namaSimpanAman_data()
    {
        QTest::addColumn<QString>("dariServer");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("nama");
        QTest::newRow("biasa") << "KTP Ahmad Fauzi.pdf"
                               << "application/pdf"
                               << "KTP Ahmad Fauzi.pdf";
        // Just the part after the last separator is kept, and its own extension stays.
        QTest::newRow("jalur naik") << "../../etc/passwd.txt"
                                    << "text/plain"
                                    << "passwd.txt";
        // The folders go first, then the characters that file names may not hold: "a:b*c?.pdf"
        // becomes "abc.pdf".
        QTest::newRow("jalur windows") << "C:\\tmp\\a:b*c?.pdf"
                                       << "application/pdf"
                                       << "abc.pdf";
        QTest::newRow("tanda terlarang") << "KTP \"Ahmad\" <1>|.jpg"
                                         << "image/jpeg"
                                         << "KTP Ahmad 1.jpg";
        // Dots alone leave no usable name, so the fallback "berkas" is taken and gets the
        // extension of its type. Without a known type, as in the next row, it stays bare.
        QTest::newRow("titik saja") << ".."
                                    << "application/pdf"
                                    << "berkas.pdf";
        QTest::newRow("kosong tanpa jenis") << ""
                                            << ""
                                            << "berkas";
        QTest::newRow("tanpa ekstensi") << "catatan"
                                        << "text/plain"
                                        << "catatan.txt";
        // The type adds an extension where the name has none; it does not replace one that is
        // there.
        QTest::newRow("ekstensi sendiri tetap") << "data.csv"
                                                << "application/pdf"
                                                << "data.csv";
    }
    void namaSimpanAman()
    {
        QFETCH(QString, dariServer);
        QFETCH(QString, mime);
        QFETCH(QString, nama);
        QCOMPARE(berkas_konsumen::namaSimpan(dariServer, mime), nama);
    }

    void kaki_data()
    {
        QTest::addColumn<int>("batas"); // -1: not read yet
        QTest::addColumn<int>("mb");
        // The footer keeps the limit between 1 and 5 MB: 12 becomes 5 and 0 becomes 1, while an
        // unread limit counts as 5.
        QTest::newRow("belum dibaca") << -1 << 5;
        QTest::newRow("2 MB") << 2 << 2;
        QTest::newRow("12 MB dibatasi") << 12 << 5;
        QTest::newRow("0 dinaikkan") << 0 << 1;
    }
    void kaki()
    {
        QFETCH(int, batas);
        QFETCH(int, mb);
        // The int column cannot be empty, so -1 is turned into an absent value here.
        const QString teks = berkas_konsumen::teksKaki(batas < 0 ? std::nullopt : std::optional<int>(batas));
        QCOMPARE(teks, QStringLiteral("File PDF, JPG, atau PNG. File di atas %1 MB dikompres otomatis sebelum "
                                      "diunggah. Perubahan langsung tersimpan di Kavera.")
                           .arg(mb));
    }

    // ---- the dialog

    void kepalaDanBaris()
    {
        QVERIFY(bukaDanMuat());
        // The name is recased from "AHMAD fauzi". In "1/3" the 3 counts all document kinds, not
        // just the two mandatory ones, and the 1 is KTP, the one with is_sudah set.
        QCOMPARE(dialog()->teksKepala(), QStringLiteral("Ahmad Fauzi  ·  A-01  ·  BK/GAR/0001  ·  1/3 berkas"));
        QCOMPARE(jendela->findChild<TeksTema *>(QStringLiteral("berkas.kaki"))->teks(), berkas_konsumen::teksKaki(1));

        // A present mandatory document with a file: "Wajib" stays, view and delete, "Ganti".
        QVERIFY(di<Pill>("1", "berkas.wajib"));
        QVERIFY(di<QCheckBox>("1", "berkas.centang")->isChecked());
        QCOMPARE(di<QCheckBox>("1", "berkas.centang")->toolTip(),
                 QStringLiteral("Berkas sudah ada (klik untuk melepas)"));
        QVERIFY(di<IkonBulat>("1", "berkas.lihat"));
        QVERIFY(di<IkonBulat>("1", "berkas.hapus"));
        QCOMPARE(di<Tombol>("1", "berkas.upload")->label(), QStringLiteral("Ganti"));
        TeksTema *info1 = di<TeksTema>("1", "berkas.info");
        // The info line shows file_name_ori, the name the file had when it was sent, not the
        // stored name "ktp_30001.jpg".
        QCOMPARE(info1->teks(),
                 QStringLiteral("ktp asli.jpg  ·  ") + dmy(QDate(2026, 12, 20))); // the "-" note is left out
        // Compared with the tokens of the active theme and not with a fixed colour, so the check
        // holds in whichever theme is applied.
        QCOMPARE(info1->gaya().warna.warna(), Tok::aktif().aksenTeks);
        QVERIFY(di<IkonLabel>("1", "berkas.klip"));

        // No file but a date and a note: muted, without the paper clip, no view or delete.
        TeksTema *info2 = di<TeksTema>("2", "berkas.info");
        // Kavera sends the text "None" as the original name here; it is read as no file and must
        // not appear in the line.
        QCOMPARE(info2->teks(), dmy(QDate(2026, 12, 21)) + QStringLiteral("  ·  Menyusul"));
        QCOMPARE(info2->gaya().warna.warna(), Tok::aktif().teksRedup);
        QVERIFY(!di<IkonLabel>("2", "berkas.klip"));
        QVERIFY(!di<IkonBulat>("2", "berkas.lihat"));
        QVERIFY(!di<IkonBulat>("2", "berkas.hapus"));
        QCOMPARE(di<QCheckBox>("2", "berkas.centang")->toolTip(), QStringLiteral("Tandai berkas sudah ada"));

        // Nothing at all: no info line, "Upload", not mandatory.
        QVERIFY(!di<TeksTema>("3", "berkas.info"));
        QVERIFY(!di<Pill>("3", "berkas.wajib"));
        // Finding this button also proves that row 3 exists, which gives the two checks for absent
        // parts above their meaning.
        QCOMPARE(di<Tombol>("3", "berkas.upload")->label(), QStringLiteral("Upload"));
        QVERIFY(dialog()->width() <= 760);
    }

    void muatGagalDanKosong_data()
    {
        QTest::addColumn<QByteArray>("jawab");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("kepala");
        // A success status without data counts as a failed load, and the header keeps its loading
        // text because there is no customer to name.
        QTest::newRow("tanpa data") << j("{'status':true,'message':'ok'}") << "berkas.gagal"
                                    << "Gagal memuat berkas"
                                    << "Data berkas konsumen tidak ditemukan."
                                    << "Memuat…";
        // An empty list is a valid answer, not a failure: the header is filled in. The empty block
        // is left out together with its separator.
        QTest::newRow("tanpa jenis berkas")
            << j("{'status':true,'data':{'tran_no':'BK/1','sprop_blok':'','cus_nm':'citra','detail_berkas':[]}}")
            << "berkas.kosong"
            << "Belum ada jenis berkas"
            << "Cara bayar & profesi konsumen ini belum punya daftar berkas di Kavera."
            << "Citra  ·  BK/1";
    }
    void muatGagalDanKosong()
    {
        QFETCH(QByteArray, jawab);
        QFETCH(QString, panel);
        QFETCH(QString, judul);
        QFETCH(QString, pesan);
        QFETCH(QString, kepala);
        // Replaces the answer from init() and has to come before the dialog opens, since opening
        // starts the load.
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/get", JawabanUji::json(jawab));
        jawaban = std::make_shared<std::optional<bool>>();
        // Opened directly, because bukaDanMuat() waits for row 1 and would run into its timeout
        // with these answers.
        buka(jendela.get(), jawaban);
        PesanLaporan *p = nullptr;
        QTRY_VERIFY((p = jendela->findChild<PesanLaporan *>(panel)));
        QCOMPARE(p->judul(), judul);
        QCOMPARE(p->pesan(), pesan);
        QCOMPARE(dialog()->teksKepala(), kepala);
        // The panel for an empty list has no retry button, so that row ends here.
        if (!p->tombolCoba())
            return;
        // "Coba lagi" loads again.
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/get", JawabanUji::json(j(kSet)));
        p->tombolCoba()->klik();
        QTRY_VERIFY(baris("1"));
        QVERIFY(!dialog()->galatMuat());
    }

    // A file of exactly the target goes as it is; one byte more asks for compression, and
    // cancelling (or a failed compression) sends nothing.
    void batasKompres_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<qint64>("ukuran");
        QTest::addColumn<bool>("kompres");
        QTest::addColumn<QString>("aksiKompres"); // button pressed in the compression dialog
        QTest::newRow("tepat target") << "scan.pdf" << kTarget1Mb << false << "";
        // On Unix a backslash is an ordinary character in a file name, so tulis() creates one file
        // with this whole text as its name. The upload must still cut it down to "scan.pdf".
        QTest::newRow("nama dengan garis miring terbalik") << "C\\dokumen\\scan.pdf" << kTarget1Mb << false << "";
        QTest::newRow("lebih 1 byte, batal") << "scan.pdf" << kTarget1Mb + 1 << true << "kompres.batal";
        // The content is a JPEG signature followed by filler, so it passes as a picture by its
        // first bytes and fails when it is decoded.
        QTest::newRow("lebih 1 byte, gagal") << "scan.jpg" << kTarget1Mb + 1 << true << "kompres.tutup";
    }
    void batasKompres()
    {
        QFETCH(QString, nama);
        QFETCH(qint64, ukuran);
        QFETCH(bool, kompres);
        QFETCH(QString, aksiKompres);
        QVERIFY(bukaDanMuat());
        // Filler behind the signature of the named kind, so that only the size decides.
        QByteArray isi(ukuran, 'x');
        const QByteArray tanda = nama.endsWith(u".pdf") ? QByteArray("%PDF-1.4\n") : QByteArray("\xFF\xD8\xFF");
        // Overwrites as many bytes as the signature has, so the length stays as given: 9 bytes for
        // the PDF mark, and the whole file is still 1017118 bytes.
        isi.replace(0, tanda.size(), tanda);
        pilihan = tulis(nama, isi);
        QVERIFY(!pilihan.isEmpty());
        di<Tombol>("3", "berkas.upload")->klik();
        if (!kompres) {
            QTRY_COMPARE(unggahan(), 1);
            QVERIFY(!jendela->findChild<DialogKompres *>());
            const uji::PermintaanTercatat p = terakhirUpload();
            // The file is expected as the last part of the form, after the plain fields.
            QCOMPARE(p.bagian.last().nama, QByteArray("file_upload"));
            QCOMPARE(p.bagian.last().namaFile, QByteArray("scan.pdf")); // never a folder of this machine
            QCOMPARE(p.bagian.last().jenis, QByteArray("application/pdf"));
            QCOMPARE(p.bagian.last().isi.size(), ukuran);
            QCOMPARE(p.field(QStringLiteral("dok_id")), QStringLiteral("3"));
            // Sending a file does not set the mark: document 3 is unticked and goes out with 0,
            // while uploadDikompres() sees 1 for the ticked KTP.
            QCOMPARE(p.field(QStringLiteral("nilai")), QStringLiteral("0"));
            QCOMPARE(p.field(QStringLiteral("is_upload")), QStringLiteral("1"));
            QTRY_COMPARE(snack::sekarang(jendela.get()), QStringLiteral("scan.pdf terunggah ke Surat Nikah."));
            // One load on opening and a second one after the successful upload.
            QTRY_COMPARE(kavera->server.jumlah("/api/Monitoring_berkas_konsumen/get"), 2);
            QVERIFY(dialog()->berubah());
            return;
        }
        DialogKompres *k = nullptr;
        QTRY_VERIFY((k = jendela->findChild<DialogKompres *>()));
        if (aksiKompres == u"kompres.batal") {
            // The PDF's pages are held back: the dialog is still at work when "Batal" is pressed.
            QCOMPARE(k->judul(), QStringLiteral("Mengompres berkas"));
            QCOMPARE(k->teksStatus(), QStringLiteral("Membaca PDF…"));
        } else {
            // This row is a picture, so it does not pass the gate and reaches its failure unaided.
            QTRY_COMPARE(k->keadaan(), DialogKompres::Keadaan::Gagal);
            QCOMPARE(k->judul(), QStringLiteral("Gagal mengompres"));
            QCOMPARE(k->galat().value_or(QString()), QStringLiteral("Gambar tidak bisa dibaca."));
        }
        k->findChild<Tombol *>(aksiKompres)->klik();
        QTRY_VERIFY(!jendela->findChild<DialogKompres *>());
        QVERIFY(uji::tungguJaringanSepi()); // an upload would start as soon as the dialog has answered
        QCOMPARE(unggahan(), 0);
        QVERIFY(!dialog()->berubah());
        // The row must be free again after a cancelled or failed compression, or no second attempt
        // would be possible.
        QVERIFY(dialog()->sibuk().isEmpty());
        raster.g->izin = 1; // the next page meets the cancellation
        // The round is destroyed once its pending page has arrived, so the gate had to be opened
        // first. For the picture row no round was started and the count is zero already.
        QTRY_COMPARE(raster.g->putaranHidup, 0);
    }

    void uploadDikompres()
    {
        QVERIFY(bukaDanMuat());
        const QByteArray png = pngAcak(700, 700);
        // Guards the precondition: with a smaller picture the file would go up as it is and no
        // compression dialog would appear.
        QVERIFY(png.size() > kTarget1Mb);
        pilihan = tulis(QStringLiteral("foto.png"), png);
        di<Tombol>("1", "berkas.upload")->klik();
        DialogKompres *k = nullptr;
        QTRY_VERIFY((k = jendela->findChild<DialogKompres *>()));
        QCOMPARE(k->teksStatus(), QStringLiteral("Memperkecil gambar…"));
        // Compressing encodes the picture for real and may need several tries, hence a longer wait
        // than the default five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(k->keadaan(), DialogKompres::Keadaan::Selesai, 20000);
        // A copy, because the dialog that owns the result closes after the button below is
        // pressed.
        const HasilKompres h = *k->hasil();
        QCOMPARE(k->judul(), QStringLiteral("Berkas siap diunggah"));
        QCOMPARE(k->findChild<TeksTema *>(QStringLiteral("kompres.ringkas"))->teks(),
                 QStringLiteral("%1 → %2  (hemat %3%)")
                     .arg(ukuranFile(png.size()), ukuranFile(h.bytes.size()))
                     .arg(h.hemat()));
        // The result is a JPEG, so the extension changes along with the content.
        QCOMPARE(k->findChild<TeksTema *>(QStringLiteral("kompres.nama"))->teks(), QStringLiteral("foto.jpg"));
        k->findChild<Tombol *>(QStringLiteral("kompres.upload"))->klik();
        QTRY_COMPARE(unggahan(), 1);
        const uji::PermintaanTercatat p = terakhirUpload();
        QCOMPARE(p.bagian.last().namaFile, QByteArray("foto.jpg"));
        QCOMPARE(p.bagian.last().jenis, QByteArray("image/jpeg"));
        // The bytes shown as ready in the dialog are the ones sent, with no second compression in
        // between.
        QCOMPARE(p.bagian.last().isi, h.bytes);
        QCOMPARE(p.field(QStringLiteral("nilai")), QStringLiteral("1")); // the mark as it stands
        QTRY_COMPARE(snack::sekarang(jendela.get()), QStringLiteral("foto.jpg terunggah ke KTP."));
        // The activity entry names the compression.
        const QString catatan =
            QStringLiteral(" · dikompres %1 → %2").arg(ukuranFile(png.size()), ukuranFile(h.bytes.size()));
        // The log entry is a request of its own, so it is waited for separately. It carries the
        // customer's name as Kavera sent it, not recased as in the header.
        QTRY_VERIFY(logBerisi(QStringLiteral("Upload berkas KTP · AHMAD fauzi · foto.jpg") + catatan));
    }

    void jenisDitolakDanTakTerbaca_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("ada");
        QTest::addColumn<QString>("awalPesan");
        QTest::newRow("exe") << "scan.pdf.exe" << true << "Hanya file PDF, JPG, atau PNG.";
        // The message is compared by its beginning, as the rest is the reason why the file could
        // not be read.
        QTest::newRow("tak terbaca") << "hilang.pdf" << false << "File tidak bisa dibaca: ";
        // Named as an accepted kind, holding something else: Kavera would keep a file nobody can open.
        QTest::newRow("bukan pdf") << "scan.pdf" << true << "File tidak bisa dibaca: isinya bukan PDF.";
        // The extension is accepted whatever its case, so it is the content that gets this file
        // refused.
        QTest::newRow("bukan gambar") << "KTP.JPEG" << true
                                      << "File tidak bisa dibaca: isinya bukan gambar JPG atau PNG.";
    }
    void jenisDitolakDanTakTerbaca()
    {
        QFETCH(QString, nama);
        QFETCH(bool, ada);
        QFETCH(QString, awalPesan);
        QVERIFY(bukaDanMuat());
        // "isi" begins with no known signature. For the row without a file just the path is built
        // and nothing is written.
        pilihan = ada ? tulis(nama, "isi") : dir.filePath(nama);
        di<Tombol>("3", "berkas.upload")->klik();
        QTRY_VERIFY2(snack::sekarang(jendela.get()).startsWith(awalPesan), qPrintable(snack::sekarang(jendela.get())));
        // A zero count proves something once the network is quiet; checked earlier, it would also
        // pass with an upload about to start.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(unggahan(), 0);
    }

    void centang_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("nilai");
        QTest::addColumn<QString>("tanggal"); // "<none>": not sent
        QTest::addColumn<QString>("catatan");
        QTest::addColumn<QString>("sukses");
        // Setting the mark sends neither date nor note, although this document has both.
        QTest::newRow("tandai") << "2" << true << "<none>"
                                << "<none>"
                                << "NPWP ditandai sudah ada.";
        // Taking the mark off sends the stored date and note along with it.
        QTest::newRow("lepas dengan tanggal dan catatan") << "2" << false << "2026-12-21"
                                                          << "Menyusul"
                                                          << "NPWP ditandai belum ada.";
        // "-" stands for no note, so the field is left out and the dash is not sent as text.
        QTest::newRow("lepas, catatan strip") << "1" << false << "2026-12-20"
                                              << "<none>"
                                              << "KTP ditandai belum ada.";
    }
    void centang()
    {
        QFETCH(QString, id);
        QFETCH(bool, nilai);
        QFETCH(QString, tanggal);
        QFETCH(QString, catatan);
        QFETCH(QString, sukses);
        QVERIFY(bukaDanMuat());
        auto *kotak = di<QCheckBox>(id, "berkas.centang");
        // For document 2 with nilai false the box is already clear: it is set first, then the
        // click clears it. setChecked() does not emit clicked, and the count of one below would
        // show if it had caused a save.
        if (kotak->isChecked() == nilai)
            kotak->setChecked(!nilai); // the box as the user leaves it
        kotak->click();
        QTRY_COMPARE(unggahan(), 1);
        const uji::PermintaanTercatat p = terakhirUpload();
        const auto medan = [&](const char *n) {
            for (const auto &[k, v] : p.form)
                if (k == QLatin1String(n))
                    return v;
            for (const uji::BagianMultipart &b : p.bagian)
                if (b.nama == n)
                    return QString::fromUtf8(b.isi);
            return QStringLiteral("<none>");
        };
        QCOMPARE(medan("nilai"), nilai ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(medan("is_upload"), QStringLiteral("0"));
        QCOMPARE(medan("dok_tgl"), tanggal);
        QCOMPARE(medan("dok_catatan"), catatan);
        // If the request is multipart, its last part must not carry a file.
        QVERIFY(p.bagian.isEmpty() || p.bagian.last().namaFile.isEmpty());
        QTRY_COMPARE(snack::sekarang(jendela.get()), sukses);
    }

    // While a save of one document runs, only its row is busy and a second action on it does
    // nothing; other rows stay usable.
    void sibukMenahanAksiKedua()
    {
        QVERIFY(bukaDanMuat());
        auto pintu = std::make_shared<uji::PintuUji>();
        // The answer is held until the gate opens, which keeps the save running for as long as the
        // checks need.
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/upload",
                             ok("{'status':true,'message':'ok'}").ditahan(pintu));
        di<QCheckBox>("2", "berkas.centang")->click();
        QTRY_VERIFY(di<IndikatorPutar>("2", "berkas.putar"));
        QVERIFY(dialog()->sibuk().contains(QStringLiteral("2")));
        QVERIFY(!di<QCheckBox>("2", "berkas.centang")->isEnabled());
        // The spinner takes the place of the button while the row is busy, so di() finds none.
        QVERIFY(!di<Tombol>("2", "berkas.upload"));
        QVERIFY(di<QCheckBox>("1", "berkas.centang")->isEnabled());
        QVERIFY(!di<IndikatorPutar>("1", "berkas.putar"));
        // Nothing runs the event loop from here to the two calls below, so the dialog has not yet
        // seen the answer and the row still counts as busy when they are made.
        pintu->buka();

        pilihan = tulis(QStringLiteral("kedua.pdf"), "x");
        // Called directly, since clicks could not reach the disabled box or the missing button;
        // this tests the check inside the actions themselves.
        dialog()->centang(QStringLiteral("2"), false);
        dialog()->upload(QStringLiteral("2"));
        QTRY_COMPARE(unggahan(), 1);
        QTRY_VERIFY(dialog()->sibuk().isEmpty());
        QTRY_VERIFY(di<Tombol>("2", "berkas.upload"));
        QVERIFY(uji::tungguJaringanSepi()); // an action held back would start once the save has ended
        QCOMPARE(unggahan(), 1);
    }

    void simpanDitolak()
    {
        QVERIFY(bukaDanMuat());
        // The refusal is in the status field of the body, and its message is what the user gets to
        // see.
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/upload",
                             ok("{'status':false,'message':'Data transaksi tidak ditemukan'}"));
        di<QCheckBox>("3", "berkas.centang")->click();
        QTRY_COMPARE(snack::sekarang(jendela.get()), QStringLiteral("Data transaksi tidak ditemukan"));
        QVERIFY(!dialog()->berubah());
        QVERIFY(dialog()->sibuk().isEmpty());
        // Still the one load from opening: a refused save does not load the list again.
        QCOMPARE(kavera->server.jumlah("/api/Monitoring_berkas_konsumen/get"), 1);
    }

    void hapusDenganKonfirmasi()
    {
        QVERIFY(bukaDanMuat());
        // Searches on each call and gives nullptr once the question is closed, so the same
        // function serves to wait for its coming and its going.
        const auto konfirmasi = [&]() -> Kartu * {
            return jendela->findChild<Kartu *>(QStringLiteral("berkas.dialogHapus"));
        };
        di<IkonBulat>("1", "berkas.hapus")->klik();
        QTRY_VERIFY(konfirmasi());
        QCOMPARE(konfirmasi()->findChild<TeksTema *>(QStringLiteral("dialog.judul"))->teks(),
                 QStringLiteral("Hapus file berkas?"));
        QCOMPARE(konfirmasi()->findChild<TeksTema *>(QStringLiteral("dialog.teks"))->teks(),
                 QStringLiteral("File \"ktp asli.jpg\" untuk KTP akan dihapus dari Kavera."));
        konfirmasi()->findChild<Tombol *>(QStringLiteral("dialog.tidak"))->klik();
        QTRY_VERIFY(!konfirmasi());
        // As with uploads, the zero below counts once no request can still be on its way.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/Monitoring_berkas_konsumen/delete_file_dokumen"), 0);

        di<IkonBulat>("1", "berkas.hapus")->klik();
        QTRY_VERIFY(konfirmasi());
        QCOMPARE(konfirmasi()->findChild<Tombol *>(QStringLiteral("dialog.ya"))->label(), QStringLiteral("Iya, Hapus"));
        konfirmasi()->findChild<Tombol *>(QStringLiteral("dialog.ya"))->klik();
        QTRY_COMPARE(kavera->server.jumlah("/api/Monitoring_berkas_konsumen/delete_file_dokumen"), 1);
        const uji::PermintaanTercatat p = kavera->terakhirKe("/api/Monitoring_berkas_konsumen/delete_file_dokumen");
        // The question shows the user the original name, but the request must give the stored one,
        // which is how Kavera knows the file.
        QCOMPARE(p.field(QStringLiteral("file_name")), QStringLiteral("ktp_30001.jpg"));
        QCOMPARE(p.field(QStringLiteral("cus_id")), QStringLiteral("30001"));
        QTRY_COMPARE(snack::sekarang(jendela.get()), QStringLiteral("File KTP dihapus."));
        QVERIFY(dialog()->berubah());
    }

    // The close button answers the changed flag; a click beside the dialog answers false.
    void jawabanSaatTutup_data()
    {
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<bool>("tombol");
        QTest::addColumn<bool>("hasil");
        QTest::newRow("berubah, tombol tutup") << true << true << true;
        // A save has gone through and yet the answer is false, so the caller cannot take false to
        // mean that nothing changed.
        QTest::newRow("berubah, klik di luar") << true << false << false;
        QTest::newRow("tanpa ubah, tombol tutup") << false << true << false;
    }
    void jawabanSaatTutup()
    {
        QFETCH(bool, ubah);
        QFETCH(bool, tombol);
        QFETCH(bool, hasil);
        QVERIFY(bukaDanMuat());
        if (ubah) {
            di<QCheckBox>("3", "berkas.centang")->click();
            // The flag is set after the save has succeeded, so closing must wait for it; a click
            // right after the tick would close with the flag still unset.
            QTRY_VERIFY(dialog()->berubah());
        }
        if (tombol)
            jendela->findChild<IkonBulat *>(QStringLiteral("berkas.tutup"))->klik();
        else
            QCOMPARE(tekanDiLuar(), QString());
        QTRY_VERIFY(jawaban->has_value());
        // The first star follows the shared pointer, the second takes the answer out of the
        // optional.
        QCOMPARE(**jawaban, hasil);
    }

    // A stored file by its type: a PDF goes to the preview, an image to the viewer, anything else
    // to a plain save under its own cleaned name (never with ".pdf" added).
    void lihat_data()
    {
        QTest::addColumn<QByteArray>("jawab");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("asli");
        QTest::addColumn<QString>("pdf");    // name given to the PDF preview
        QTest::addColumn<QString>("simpan"); // name offered in the save dialog
        QTest::addColumn<bool>("gambar");
        QTest::addColumn<QString>("pesan");
        const QByteArray b64 = QByteArray("isi catatan").toBase64();
        // The folder is cut off, then ":" and "?" are dropped, which leaves "KTP Ahmad.pdf".
        QTest::newRow("pdf") << QByteArray("data:application/pdf;base64," + b64) << 200 << "arsip/KTP: Ahmad?.pdf"
                             << "KTP Ahmad.pdf"
                             << "" << false << "";
        // The name holds two backslashes. What follows the last one is "rahasia|catatan.txt", and
        // without the bar it becomes "rahasiacatatan.txt".
        QTest::newRow("teks") << QByteArray("data:text/plain;base64," + b64) << 200 << "..\\\\rahasia|catatan.txt"
                              << ""
                              << "rahasiacatatan.txt" << false << "Tersimpan: ";
        QTest::newRow("tanpa ekstensi") << QByteArray("data:text/plain;base64," + b64) << 200 << "catatan"
                                        << ""
                                        << "catatan.txt" << false << "Tersimpan: ";
        QTest::newRow("gambar") << QByteArray("data:image/png;base64," + pngAcak(40, 30).toBase64()) << 200 << "ktp.png"
                                << ""
                                << "" << true << "";
        QTest::newRow("tidak ada di server") << QByteArray("{'status':false}") << 404 << "ktp.png"
                                             << ""
                                             << "" << false << "File tidak bisa dibuka (HTTP 404).";
    }
    void lihat()
    {
        QFETCH(QByteArray, jawab);
        QFETCH(int, status);
        QFETCH(QString, asli);
        QFETCH(QString, pdf);
        QFETCH(QString, simpan);
        QFETCH(bool, gambar);
        QFETCH(QString, pesan);
        QByteArray set = j(kSet);
        // Backslashes are doubled for JSON, so that the dialog reads back exactly the name in the
        // row. The search text occurs once in the set, as the original name of document 1.
        set.replace("ktp asli.jpg", asli.toUtf8().replace("\\", "\\\\"));
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/get", JawabanUji::json(set));
        kavera->server.jawab("/api/Ctrl_global/get_file_remote", JawabanUji::dengan(status, jawab, "text/plain"));
        // Rows that save nothing give a path with no suffix here, which stays unused.
        simpanKe = dir.filePath(QStringLiteral("tersimpan.") + QFileInfo(simpan).suffix());
        QVERIFY(bukaDanMuat());
        di<IkonBulat>("1", "berkas.lihat")->klik();
        // Checked without waiting: the row has to be busy by the time the click returns, so that a
        // second click finds it taken.
        QVERIFY(dialog()->sibuk().contains(QStringLiteral("1")));
        QTRY_VERIFY(dialog()->sibuk().isEmpty());
        // value(0) is an empty text for an empty list, so a preview that was not called matches
        // the empty column. The same holds for the save names below.
        QTRY_COMPARE(namaPdf.value(0), pdf);
        QCOMPARE(judulPdf.value(0), pdf.isEmpty() ? QString() : QStringLiteral("KTP"));
        QCOMPARE(namaSimpan.value(0), simpan);
        if (!simpan.isEmpty())
            QCOMPARE(ekstensiSimpan.value(0), QStringLiteral("txt"));
        QTRY_COMPARE(bool(jendela->findChild<LihatGambar *>()), gambar);
        if (!pesan.isEmpty())
            QTRY_VERIFY2(snack::sekarang(jendela.get()).startsWith(pesan), qPrintable(snack::sekarang(jendela.get())));
        // Kavera sends the content as a base64 data address; the saved file must hold the decoded
        // bytes.
        if (!simpan.isEmpty()) {
            QFile f(simpanKe);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("isi catatan"));
        }
    }

    // An image larger than the window is shown whole, its proportions kept.
    void gambarBesarDitampilkanUtuh()
    {
        // The sides are in the ratio 3 to 2, the 1.5 checked below, and both exceed the window of
        // 1000 × 800.
        QImage img(3000, 2000, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        lihatGambar(jendela.get(), QStringLiteral("Foto"), png);
        LihatGambar *v = nullptr;
        QTRY_VERIFY((v = jendela->findChild<LihatGambar *>()));
        QVERIFY(v->width() <= 900);
        // At a window height of 800 the viewer may be at most 720 high.
        QVERIFY(v->height() <= jendela->height() - 80);
        const QRectF r = v->rectGambar();
        QVERIFY(QRectF(v->rect()).contains(r));
        // A small tolerance, since fitting to whole pixels can shift the ratio slightly.
        QVERIFY(qAbs(r.width() / r.height() - 1.5) < 0.01);
        v->findChild<IkonBulat *>(QStringLiteral("gambar.tutup"))->klik();
        QTRY_VERIFY(!jendela->findChild<LihatGambar *>());
    }

    // ---- the compression dialog

    void kompresPdfKemajuanDanBatal()
    {
        // A rasteriser of its own, with a gate that starts at zero, so the page counts below do
        // not depend on the tests run before.
        RasterUji rasterPdf;
        // Two layers: the outer one tells whether the dialog has answered, the inner one is empty
        // when that answer is a cancellation.
        auto hasil = std::make_shared<std::optional<std::optional<HasilKompres>>>();
        auto jalan = [](QWidget *w, RasterUji *r, auto out) -> QCoro::Task<void> {
            QCoro::Task<std::optional<HasilKompres>> t =
                DialogKompres::buka(w, QByteArray(200000, 'p'), QStringLiteral("scan.pdf"),
                                    QStringLiteral("application/pdf"), 70000, QStringLiteral("KTP"), r);
            *out = co_await std::move(t);
        };
        jalan(jendela.get(), &rasterPdf, hasil);
        auto *k = jendela->findChild<DialogKompres *>();
        QVERIFY(k);
        // Sizes are rounded up to whole KB: 200000 / 1024 is 195.3 and shows as 196, 70000 / 1024
        // is 68.4 and shows as 69.
        QCOMPARE(k->findChild<TeksTema *>(QStringLiteral("kompres.teks"))->teks(),
                 QStringLiteral("File 196 KB lebih besar dari batas upload, sedang dikompres sampai di bawah 69 KB…"));
        auto *status = k->findChild<TeksTema *>(QStringLiteral("kompres.status"));
        QCOMPARE(status->teks(), QStringLiteral("Membaca PDF…"));
        // Lets exactly one page through. The work then waits at the gate again, so the status
        // stands still long enough to be read.
        rasterPdf.g->izin = 1;
        QTRY_COMPARE(status->teks(), QStringLiteral("Halaman 1"));
        // The first page alone is beyond the target: the next step starts at a lower resolution.
        rasterPdf.g->izin = 2;
        QTRY_COMPARE(status->teks(), QStringLiteral("Halaman 1 · percobaan ke-2 (resolusi lebih rendah)"));
        if (const QString folder = uji::folderGambarPolos(); !folder.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(jendela->grab().save(folder + QStringLiteral("/kompres-berjalan.png")));
        }
        // "Batal" closes at once; the next page stops the rasterising.
        k->findChild<Tombol *>(QStringLiteral("kompres.batal"))->klik();
        QTRY_VERIFY(hasil->has_value());
        // An answer without a result. It came while the third page was still held, so closing does
        // not wait for the rasteriser.
        QVERIFY(!hasil->value());
        rasterPdf.g->izin = 3;
        QTRY_COMPARE(rasterPdf.g->putaranHidup, 0);
        // The page let through after the cancellation is the last one. Had the work gone on, a
        // round would still be waiting for a fourth page and the check above would fail.
        QCOMPARE(rasterPdf.g->terkirim, 3);
    }

    // ---- screenshots (only when LOTWISE_GAMBAR names a folder)

    void tangkapLayar_data()
    {
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<int>("lebar");
        QTest::newRow("terang-lebar") << false << 1100;
        QTest::newRow("terang-sempit") << false << 600;
        QTest::newRow("gelap-lebar") << true << 1100;
        QTest::newRow("gelap-sempit") << true << 600;
    }
    void tangkapLayar()
    {
        const QString folderShots = uji::folderGambarPolos();
        if (folderShots.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        QFETCH(bool, gelap);
        QFETCH(int, lebar);
        // The theme is shared by the whole process, so it is set before the dialog is built and
        // put back to light at the end.
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, gelap, QStringLiteral("Inter")));
        // Gives the grabbed picture the window's own background behind the dialog.
        jendela->setAutoFillBackground(true);
        // The two widths lie on either side of the 720 used for the file name: 600 is saved as
        // "sempit", 1100 as "lebar".
        jendela->resize(lebar, 820);
        QVERIFY(bukaDanMuat());
        // The picture is taken when nothing moves any more, so that it does not catch a dialog
        // halfway.
        QVERIFY(uji::tungguGerakDiam(jendela.get()));
        QVERIFY(jendela->grab().save(folderShots +
                                     QStringLiteral("/berkas-%1-%2.png")
                                         .arg(gelap ? QStringLiteral("gelap") : QStringLiteral("terang"))
                                         .arg(lebar < 720 ? QStringLiteral("sempit") : QStringLiteral("lebar"))));
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter")));
    }
};

// Supplies main() with an application object. The .moc include after it is needed because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(BerkasKonsumenUiTest)
#include "berkas_konsumen_test.moc"
