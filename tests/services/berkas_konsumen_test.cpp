// Customer files: the records of a customer's document set and the upload fields, and the
// KaveraApi operations (the upload limit, the set, the multipart upload, the deletion and the
// data-URL fetch) against the loopback server.
#include <QObject>

#include <QTest>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/berkas_konsumen.h"
#include "services/kavera_api.h"
#include "services/local_store.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::objek;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

using Medan = QList<QPair<QString, QString>>;

// Written with single quotes, which objek() and j() turn into JSON. The odd values are deliberate:
// a padded tran_id, a numeric prj_id, two entries of detail_berkas that are no objects, and
// "None", "-", "null" and "" standing for no value. Changing one of them removes a case that
// setDanDokumen checks.
const char *kSet = "{'tran_id':' 70001 ','tran_no':'BK/GAR/0001','tran_jns':'BOOKING','prj_id':11,'prop_id':'5001',"
                   "'sprop_blok':'A-01','cus_id':'30001','cus_nm':'Ahmad Fauzi','detail_berkas':["
                   "{'dok_id':'1','dok_nama':'KTP','is_mandatory':'1','is_sudah':'1','file_name':'ktp_30001.jpg',"
                   "'file_name_ori':'None','dok_catatan':'-','dok_tgl':'2026-12-20',"
                   "'updated_at':'','created_at':'2026-12-20 09:15:00'},"
                   "'teks',12,"
                   "{'dok_id':'2','dok_nama':'NPWP','is_mandatory':0,'is_sudah':'0','file_name':'null',"
                   "'file_name_ori':'npwp asli.pdf','dok_catatan':'menyusul','updated_at':'bukan tanggal'}]}";

// Shared by the ambilFile rows where the server answers 200 but the body is no usable data URL.
const QString kTidakBisaDibuka200 = QStringLiteral("File tidak bisa dibuka (HTTP 200).");

} // namespace

// Each test function scripts the server's answer for a path, makes one KaveraApi call through
// tunggu() or pesan(), then checks both the outcome and the request the server recorded. The
// record tests need no request and work on kSet alone.
class BerkasKonsumenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

    // The part names of the last recorded request, in the order they were sent. Comparing the
    // whole list also catches a part that is extra, missing or out of place.
    QList<QByteArray> namaBagian() const
    {
        QList<QByteArray> n;
        for (const uji::BagianMultipart &b : kavera->server.terakhir().bagian)
            n << b.nama;
        return n;
    }
    BerkasKonsumen set() const { return BerkasKonsumen(objek(kSet)); }

private slots:
    // Qt Test runs init and cleanup around each data row too, so every row starts with a new
    // server and request counts of zero. The expected counts of log entries rely on this.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // ---- records

    void setDanDokumen()
    {
        const BerkasKonsumen b = set();
        // The spaces around the id in kSet are trimmed.
        QCOMPARE(b.transaksiId(), QStringLiteral("70001"));
        QCOMPARE(b.nomorTransaksi(), QStringLiteral("BK/GAR/0001"));
        QCOMPARE(b.jenisTransaksi(), QStringLiteral("BOOKING"));
        // prj_id comes as a JSON number and is still read as text, without a decimal part.
        QCOMPARE(b.proyekId(), QStringLiteral("11"));
        QCOMPARE(b.unitId(), QStringLiteral("5001"));
        QCOMPARE(b.blok(), QStringLiteral("A-01"));
        QCOMPARE(b.konsumenId(), QStringLiteral("30001"));
        QCOMPARE(b.konsumen(), QStringLiteral("Ahmad Fauzi"));

        const QList<DokumenBerkas> d = b.dokumen(); // the text and the number are skipped
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].id(), QStringLiteral("1"));
        QCOMPARE(d[0].nama(), QStringLiteral("KTP"));
        QVERIFY(d[0].wajib());
        QVERIFY(d[0].sudah());
        QCOMPARE(d[0].file(), QStringLiteral("ktp_30001.jpg"));
        // With no original name left, fileAsli() falls back to file_name. The second document has
        // a usable original name and keeps it even though its file_name is empty.
        QCOMPARE(d[0].fileAsli(), QStringLiteral("ktp_30001.jpg")); // "None" reads ""
        QCOMPARE(d[0].catatan(), QString());                        // "-" reads ""
        QCOMPARE(d[0].tanggal(), QStringLiteral("2026-12-20"));
        // An empty updated_at counts as absent, so the time comes from created_at. An updated_at
        // that holds unreadable text does not fall back, as the second document shows.
        QCOMPARE(d[0].diubah(), std::optional<QDateTime>(QDateTime(QDate(2026, 12, 20), QTime(9, 15))));

        QVERIFY(!d[1].wajib()); // the number 0
        QVERIFY(!d[1].sudah());
        QCOMPARE(d[1].file(), QString()); // "null": no file
        QCOMPARE(d[1].fileAsli(), QStringLiteral("npwp asli.pdf"));
        QCOMPARE(d[1].catatan(), QStringLiteral("menyusul"));
        QVERIFY(!d[1].diubah()); // updated_at is no date; created_at is not looked at
    }

    void tanpaDetailBerkas()
    {
        // A missing list and a null one both give an empty list, not an error.
        QVERIFY(BerkasKonsumen(objek("{'tran_id':'1'}")).dokumen().isEmpty());
        QVERIFY(BerkasKonsumen(objek("{'detail_berkas':null}")).dokumen().isEmpty());
        // A date without a time of day is accepted as well.
        QVERIFY(DokumenBerkas(objek("{'created_at':'2026-01-02'}")).diubah()); // no updated_at
    }

    void fieldUpload_data()
    {
        QTest::addColumn<bool>("nilai");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<QString>("catatan");
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<QStringList>("ekor"); // the fields after is_upload, "name=value"
        // An empty note and an empty date are left out of the form, not sent as empty fields, so
        // nothing follows is_upload here.
        QTest::newRow("upload") << true << true << ""
                                << "" << QStringList();
        // The date goes before the note, although the function takes the note first.
        QTest::newRow("tandai belum") << false << false << "menyusul"
                                      << "2026-12-20" << QStringList{"dok_tgl=2026-12-20", "dok_catatan=menyusul"};
        QTest::newRow("hanya catatan") << false << false << "x"
                                       << "" << QStringList{"dok_catatan=x"};
    }
    void fieldUpload()
    {
        QFETCH(bool, nilai);
        QFETCH(bool, upload);
        QFETCH(QString, catatan);
        QFETCH(QString, tanggal);
        QFETCH(QStringList, ekor);
        const BerkasKonsumen b = set();
        // Uses the second document, so dok_id must be 2. The other ids come from the set itself.
        const FormBody f = fieldUploadBerkas(b, b.dokumen().at(1), nilai, upload, catatan, tanggal);
        // These eight fields are expected in every row and in this order. nilai and is_upload are
        // separate flags: one is the mark to store, the other tells whether a file comes along.
        Medan harap{{"prj_id", "11"},
                    {"cus_id", "30001"},
                    {"prop_id", "5001"},
                    {"dok_id", "2"},
                    {"tran_id", "70001"},
                    {"tran_jns", "BOOKING"},
                    {"nilai", nilai ? "1" : "0"},
                    {"is_upload", upload ? "1" : "0"}};
        // Splits at the first "=" only: "dok_tgl=2026-12-20" becomes the name dok_tgl and the
        // value 2026-12-20, and a value could itself hold a "=".
        for (const QString &e : ekor)
            harap.append({e.section(u'=', 0, 0), e.section(u'=', 1)});
        QCOMPARE(f.fields(), harap);
    }

    // ---- operations

    void isiSesuaiJenis_data()
    {
        QTest::addColumn<QByteArray>("isi");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<bool>("sesuai");
        // The length is given because the data holds zero bytes. Built from the bare literal, the
        // array would end at the first of them, after the 8 signature bytes, and lose the other 8.
        const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        // Here a bare literal would end after 4 bytes, at the zero that follows 0xE0.
        const QByteArray jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n%\xE2\xE3") << "application/pdf" << true;
        // Leading junk is tolerated up to a limit. Here "%PDF-" starts after 1000 bytes and ends
        // at byte 1005, which is accepted.
        QTest::newRow("pdf, sampah di depan") << QByteArray(1000, ' ') + "%PDF-1.4"
                                              << "application/pdf" << true;
        // Here the five bytes of "%PDF-" end at byte 1025, one past the first 1024, and the file
        // is refused. Together with the row above, this keeps the limit between the two.
        QTest::newRow("pdf, tanda terlalu jauh") << QByteArray(1020, ' ') + "%PDF-1.4"
                                                 << "application/pdf" << false;
        QTest::newRow("teks bernama pdf") << QByteArray("isi catatan") << "application/pdf" << false;
        QTest::newRow("gambar bernama pdf") << png << "application/pdf" << false;
        QTest::newRow("kosong") << QByteArray() << "application/pdf" << false;
        QTest::newRow("png") << png << "image/png" << true;
        QTest::newRow("jpeg") << jpeg << "image/jpeg" << true;
        // An image under the other image type passes, so a wrongly named photo is not refused. A
        // PDF under an image type is, as the next row shows.
        QTest::newRow("jpeg bernama png") << jpeg << "image/png" << true;
        QTest::newRow("pdf bernama jpg") << QByteArray("%PDF-1.4") << "image/jpeg" << false;
        // Five bytes cut the 8-byte PNG signature short, and a partial match does not count.
        QTest::newRow("png terpotong") << png.left(5) << "image/png" << false;
        // A type other than PDF or image is refused whatever the content, here a valid PDF start.
        QTest::newRow("jenis lain") << QByteArray("%PDF-1.4") << "text/plain" << false;
    }
    void isiSesuaiJenis()
    {
        QFETCH(QByteArray, isi);
        QFETCH(QString, mime);
        // QTEST compares the result with the "sesuai" column of the current row, so that column
        // needs no QFETCH.
        QTEST(lotwise::isiSesuaiJenis(isi, mime), "sesuai");
    }

    void batasUpload_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<int>("harap");
        // The limit is the cons_add3 of the first entry, trimmed. A positive whole number is used
        // as it is; the rows that expect 5 show the default taking over for zero, negative,
        // fractional, empty, missing or misplaced values.
        QTest::newRow("10") << j("{'status':true,'konstanta':[{'cons_add3':' 10 '}]}") << 10;
        QTest::newRow("angka json") << j("{'status':true,'konstanta':[{'cons_add3':3}]}") << 3;
        QTest::newRow("0") << j("{'status':true,'konstanta':[{'cons_add3':'0'}]}") << 5;
        QTest::newRow("-3") << j("{'status':true,'konstanta':[{'cons_add3':'-3'}]}") << 5;
        QTest::newRow("2.5") << j("{'status':true,'konstanta':[{'cons_add3':'2.5'}]}") << 5;
        QTest::newRow("kosong") << j("{'status':true,'konstanta':[{'cons_add3':''}]}") << 5;
        QTest::newRow("tanpa konstanta") << j("{'status':true}") << 5;
        QTest::newRow("daftar kosong") << j("{'status':true,'konstanta':[]}") << 5;
        QTest::newRow("bukan objek") << j("{'status':true,'konstanta':['10']}") << 5;
        // The refused answer carries a usable 9, which must be ignored: a limit counts only from
        // an accepted answer.
        QTest::newRow("penolakan") << j("{'status':false,'message':'x','konstanta':[{'cons_add3':'9'}]}") << 5;
        QTest::newRow("bukan json") << QByteArray("<html>") << 5;
    }
    void batasUpload()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(int, harap);
        kavera->server.jawab("/api/Ctrl_constanta/const_get_constants", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiPenjualan());
        // batasUploadMb() does not throw on a refusal or an unreadable body. It yields the
        // default, so a caller gets a number in all these rows.
        QCOMPARE(tunggu(api.batasUploadMb()), harap);
        // The comparison covers order and empty values too: cons_id is sent although it is empty.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"cons_id", ""},
                                                        {"cons_kd", "max_upload_size"},
                                                        {"cons_nm", "max_upload_size"},
                                                        {"cons_jns", "setting"}}));
    }

    // The order of the three steps matters. Cut off with nothing stored, the limit is the default
    // 5; a good answer then stores 3; cut off again, the result is 3 and not 5. With the good
    // answer first, the default would never be seen.
    void batasUploadOffline()
    {
        KaveraApi api(uji::sesiPenjualan());
        kavera->server.jawab("/api/Ctrl_constanta/const_get_constants", JawabanUji::terputus());
        QCOMPARE(tunggu(api.batasUploadMb()), 5);
        kavera->server.jawab("/api/Ctrl_constanta/const_get_constants",
                             ok("{'status':true,'konstanta':[{'cons_add3':'3'}]}"));
        QCOMPARE(tunggu(api.batasUploadMb()), 3);
        kavera->server.jawab("/api/Ctrl_constanta/const_get_constants", JawabanUji::terputus());
        QCOMPARE(tunggu(api.batasUploadMb()), 3); // the cached limit
    }

    void fetchSet()
    {
        // Only kSet passes through j(), as the wrapper around it is already written with double
        // quotes.
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/get",
                             JawabanUji::json(QByteArray("{\"status\":true,\"data\":") + j(kSet) + '}'));
        KaveraApi api(uji::sesiPenjualan());
        // Customer, project and unit are all strings, so swapped arguments would still compile.
        // The form check below, with three different ids, is what catches a swap.
        const BerkasKonsumen b =
            tunggu(api.fetchBerkasKonsumen(QStringLiteral("30001"), QStringLiteral("11"), QStringLiteral("5001")));
        QCOMPARE(b.konsumen(), QStringLiteral("Ahmad Fauzi"));
        QCOMPARE(b.dokumen().size(), 2);
        QCOMPARE(kavera->server.terakhir().form,
                 Medan({{"company", "KRS"}, {"cus_id", "30001"}, {"prj_id", "11"}, {"prop_id", "5001"}}));
    }

    void fetchSetGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("harap");
        // A list, a null and a missing "data" all mean that there is no set, and the caller gets
        // this text instead of an empty BerkasKonsumen.
        const QString tidakAda = QStringLiteral("Data berkas konsumen tidak ditemukan.");
        QTest::newRow("data daftar") << ok("{'status':true,'data':[]}") << tidakAda;
        QTest::newRow("data null") << ok("{'status':true,'data':null}") << tidakAda;
        QTest::newRow("tanpa data") << ok("{'status':true}") << tidakAda;
        QTest::newRow("penolakan") << ok("{'status':false,'message':'Konsumen tidak ada'}") << "Konsumen tidak ada";
        // A cut connection has its own message, so it is not mistaken for a customer without
        // files.
        QTest::newRow("terputus") << JawabanUji::terputus() << kavera::tidakTerhubung;
    }
    void fetchSetGagal()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/get", jawaban);
        KaveraApi api(uji::sesiPenjualan());
        QCOMPARE(pesan(api.fetchBerkasKonsumen(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"))), harap);
    }

    // Text parts in their order with dok_tgl and dok_catatan last, then the one file part
    // under its base name, whichever separator the chosen path used.
    void uploadBagian_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QByteArray>("dikirim");
        QTest::newRow("nama saja") << "ktp.jpg" << QByteArray("ktp.jpg");
        QTest::newRow("garis miring") << "/home/dewi/Berkas/ktp.jpg" << QByteArray("ktp.jpg");
        QTest::newRow("garis miring terbalik") << "C:\\Users\\Dewi\\Berkas\\ktp scan.jpg" << QByteArray("ktp scan.jpg");
        // The name starts after the last separator of either kind. Cutting at "/" alone would
        // leave "Dewi\ktp.jpg" here.
        QTest::newRow("campuran") << "C:\\Users/Dewi\\ktp.jpg" << QByteArray("ktp.jpg");
    }
    void uploadBagian()
    {
        QFETCH(QString, nama);
        QFETCH(QByteArray, dikirim);
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/upload",
                             ok("{'status':true,'message':'Berkas tersimpan'}"));
        KaveraApi api(uji::sesiPenjualan());
        // The caller's fields with the date and note in the middle: they go out last.
        FormBody f{{"prj_id", "11"},
                   {"dok_catatan", "asli"},
                   {"cus_id", "30001"},
                   {"dok_tgl", "2026-12-20"},
                   {"is_upload", "1"}};
        // The label in the second argument is not a form field: it comes back only in the activity
        // log entry checked at the end.
        const BookingResult r = tunggu(api.simpanBerkasKonsumen(
            f, QStringLiteral("KTP · Ahmad Fauzi"),
            KaveraApi::FileBerkas{QByteArray("\xFF\xD8JPEG", 6), QStringLiteral("image/jpeg"), nama}));
        QVERIFY(r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Berkas tersimpan"));
        const uji::PermintaanTercatat req = kavera->server.terakhir();
        QCOMPARE(req.path, QByteArray("/api/Monitoring_berkas_konsumen/upload"));
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer aaa.bbb.ccc"));
        // dok_catatan was given second and dok_tgl fourth. Both move behind the other fields, date
        // first, while the rest keep the caller's order. The indexes used below depend on this
        // list.
        QCOMPARE(namaBagian(), (QList<QByteArray>{"prj_id", "cus_id", "is_upload", "dok_tgl", "dok_catatan",
                                                  "file_upload"})); // no company
        QCOMPARE(req.bagian[3].isi, QByteArray("2026-12-20"));
        QCOMPARE(req.bagian[4].isi, QByteArray("asli"));
        QVERIFY(req.bagian[4].namaFile.isEmpty());
        QCOMPARE(req.bagian[5].namaFile, dikirim);
        QCOMPARE(req.bagian[5].jenis, QByteArray("image/jpeg"));
        QCOMPARE(req.bagian[5].isi, QByteArray("\xFF\xD8JPEG", 6));
        // The log entry is a request of its own and may arrive after the save has returned, hence
        // the wait.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("berkas|KTP · Ahmad Fauzi"));
    }

    void tandaiTanpaFile()
    {
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/upload", ok("{'status':true,'message':'Ditandai'}"));
        KaveraApi api(uji::sesiPenjualan());
        const BerkasKonsumen b = set();
        // Date and note are left at their defaults, so the form ends with is_upload.
        const FormBody f = fieldUploadBerkas(b, b.dokumen().at(0), true, false);
        QVERIFY(tunggu(api.simpanBerkasKonsumen(f, QStringLiteral("KTP"))).ok);
        // Without a file the same address still gets a multipart body, but with no file_upload
        // part, not even an empty one.
        QCOMPARE(namaBagian(), (QList<QByteArray>{"prj_id", "cus_id", "prop_id", "dok_id", "tran_id", "tran_jns",
                                                  "nilai", "is_upload"}));
        for (const uji::BagianMultipart &p : kavera->server.terakhir().bagian)
            QVERIFY(p.namaFile.isEmpty());
    }

    void uploadGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("harap");
        // Unlike a read, a save that is cut off does not report kavera::tidakTerhubung: the client
        // cannot tell whether the server stored the file before the connection broke, so the
        // message must leave that open.
        QTest::newRow("terputus") << JawabanUji::terputus() << kavera::simpanTakPasti;
        QTest::newRow("penolakan") << ok("{'status':false,'message':'Ukuran file melebihi batas'}")
                                   << "Ukuran file melebihi batas";
        // The HTML of an error page is not shown to the user; only the status is reported.
        QTest::newRow("halaman 500") << JawabanUji::dengan(500, "<html>Fatal</html>", "text/html")
                                     << "Gagal (HTTP 500).";
    }
    void uploadGagal()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/upload", jawaban);
        KaveraApi api(uji::sesiPenjualan());
        // A failed save comes back as a BookingResult with ok false and the message in pesan.
        // Nothing is caught here, so an exception would fail the test.
        const BookingResult r = tunggu(api.simpanBerkasKonsumen(
            {{"dok_id", "1"}}, QStringLiteral("KTP"),
            KaveraApi::FileBerkas{"x", QStringLiteral("application/pdf"), QStringLiteral("a.pdf")}));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
        QVERIFY(uji::tungguJaringanSepi());                 // an entry is sent before the save returns
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0); // no entry after a failure
    }

    void hapusFile()
    {
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/delete_file_dokumen",
                             ok("{'status':true,'message':'Terhapus'}"));
        KaveraApi api(uji::sesiPenjualan());
        const BookingResult r = tunggu(
            api.hapusFileBerkas(QStringLiteral("ktp_30001.jpg"), QStringLiteral("30001"), QStringLiteral("Hapus KTP")));
        QVERIFY(r.ok);
        // As with the upload, the label stays out of the form and goes to the log alone.
        QCOMPARE(kavera->server.terakhir().form,
                 Medan({{"company", "KRS"}, {"file_name", "ktp_30001.jpg"}, {"cus_id", "30001"}}));
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), QStringLiteral("berkas|Hapus KTP"));

        // Sets a new answer for the same path, which the second deletion then receives.
        kavera->server.jawab("/api/Monitoring_berkas_konsumen/delete_file_dokumen",
                             ok("{'status':false,'message':'Tidak ada'}"));
        const BookingResult tolak =
            tunggu(api.hapusFileBerkas(QStringLiteral("x"), QStringLiteral("30001"), QStringLiteral("Hapus")));
        QVERIFY(!tolak.ok);
        QCOMPARE(tolak.pesan, QStringLiteral("Tidak ada"));
        QVERIFY(uji::tungguJaringanSepi());
        // The count is still the 1 of the first deletion, so the refused one added no entry.
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
    }

    void ambilFile_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        // An empty type marks a row that must fail; the third column then holds the message as
        // UTF-8 instead of the file's content.
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QByteArray>("bytes"); // or the message
        const QByteArray png("\x89PNG\r\n\x1A\nisi", 11);
        const QByteArray b64 = png.toBase64();
        QTest::newRow("png") << JawabanUji::dengan(200, "data:image/png;base64," + b64, "text/plain") << "image/png"
                             << png;
        // The type comes from the data URL and not from the Content-Type header, here text/html.
        // The content is PNG bytes announced as a PDF and is still returned unchanged: the fetch
        // does not compare content with type.
        QTest::newRow("spasi di depan") << JawabanUji::dengan(200, " \n data:application/pdf;base64," + b64 + "\n",
                                                              "text/html")
                                        << "application/pdf" << png;
        // The 11 bytes encode to 16 characters, broken after the 8th. Line breaks inside the
        // base64 text must be skipped, not taken as damage.
        QTest::newRow("baris terpotong") << JawabanUji::dengan(
                                                200, "data:image/png;base64," + b64.left(8) + "\r\n" + b64.mid(8),
                                                "text/plain")
                                         << "image/png" << png;
        QTest::newRow("amplop json") << ok("{'status':false,'message':'File tidak ada'}") << ""
                                     << kTidakBisaDibuka200.toUtf8();
        // The status decides before the body is looked at: a valid data URL under a 404 is still a
        // failure.
        QTest::newRow("404 dengan data") << JawabanUji::dengan(404, "data:image/png;base64," + b64, "text/plain") << ""
                                         << QByteArray("File tidak bisa dibuka (HTTP 404).");
        QTest::newRow("tanpa jenis") << JawabanUji::dengan(200, "data:;base64," + b64, "text/plain") << ""
                                     << kTidakBisaDibuka200.toUtf8();
        QTest::newRow("bukan base64 penanda")
            << JawabanUji::dengan(200, "data:image/png," + b64, "text/plain") << "" << kTidakBisaDibuka200.toUtf8();
        // The header is well formed but the text after it is not base64. This gets its own message
        // instead of an empty or partly decoded file.
        QTest::newRow("isi rusak") << JawabanUji::dengan(200, "data:image/png;base64,@@@", "text/plain") << ""
                                   << QByteArray("File tidak bisa dibuka (isi file rusak).");
        QTest::newRow("terputus") << JawabanUji::terputus() << "" << kavera::tidakTerhubung.toUtf8();
    }
    void ambilFile()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, mime);
        QFETCH(QByteArray, bytes);
        kavera->server.jawab("/api/Ctrl_global/get_file_remote", jawaban);
        KaveraApi api(uji::sesiPenjualan());
        // Both outcomes are checked in one body. If a row that must fail returns a file, the
        // comparison with its empty type fails; if a row that must succeed throws, the check in
        // the catch block fails and prints the message.
        try {
            const KaveraApi::FileBerkas f = tunggu(api.ambilFileBerkas(QStringLiteral("ktp_30001.png")));
            QCOMPARE(f.mime, mime);
            QCOMPARE(f.bytes, bytes);
        } catch (const ApiException &e) {
            QVERIFY2(mime.isEmpty(), qPrintable(e.message));
            QCOMPARE(e.message, QString::fromUtf8(bytes));
        }
        // Checked after success and failure alike, as the server records the request even when it
        // then cuts the connection.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"file_name", "ktp_30001.png"}}));
    }
};

// Runs without a GUI application but with an event loop, which the network calls need. The include
// after it brings in the meta-object code that Q_OBJECT requires for a class defined in a source
// file.
QTEST_GUILESS_MAIN(BerkasKonsumenTest)
#include "berkas_konsumen_test.moc"
