// The booking detail drawer: the lines of its panels, and the drawer against the real sandbox
// (the detail, the copy, the refused edit, the documents dialog, the edit pushed in a shell).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QObject>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "json_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/berkas_konsumen.h"
#include "screens/booking/booking_detail_drawer.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Milliseconds, as QTest::qWaitFor and the QTRY macros take them. It is an upper bound: a wait
// ends as soon as its condition holds.
constexpr int kTunggu = 20000;

// The text must be a JSON object: boost::json::parse throws on malformed text, so a typo in a
// test's literal ends the test with an exception and not with a failed comparison.
BookingDetail detailDari(const char *json)
{
    return BookingDetail::fromJson(boost::json::parse(json).as_object());
}

// "label=nilai" per line, dimmed lines marked "~", bold ones "*", joined by "|".
QString ringkas(const QList<BarisDetail> &baris)
{
    // Dimmed is tested before bold, so a line that is both gets "~". The label is trimmed but the
    // value is not, which is why the two spaces in "Rp 5.000.000  (include)" are compared exactly.
    QStringList hasil;
    for (const BarisDetail &b : baris)
        hasil.append((b.redup   ? QStringLiteral("~")
                      : b.tebal ? QStringLiteral("*")
                                : QString()) +
                     b.label.trimmed() + u'=' + b.nilai);
    return hasil.join(u'|');
}

// Returns the object names of all panels below w at any depth. Tests rely on both the names and
// their order, so renaming a panel or moving it in the drawer changes what they see.
QStringList judulPanel(const QWidget *w)
{
    QStringList hasil;
    for (const Panel *p : w->findChildren<Panel *>())
        hasil.append(p->objectName());
    return hasil;
}

} // namespace

// QObject has to stay the first base, because moc requires it. The test functions share one
// sandbox and one session, and nothing resets them in between.
class BookingDetailDrawerTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;

    // Fetches the whole booking list and picks the row by id, blocking until the answer is in. An
    // unknown id gives a default-constructed row rather than a failure here.
    BookingRingkas baris(const QString &id)
    {
        auto api = std::make_shared<KaveraApi>(sesi);
        const QList<BookingRingkas> semua = tunggu(api->fetchBooking(QString()));
        for (const BookingRingkas &b : semua)
            if (b.id == id)
                return b;
        return {};
    }

    // The drawer of a booking at the right of a shown window, its detail loaded (null otherwise).
    BookingDetailDrawer *bukaDi(QWidget &jendela, const QString &id)
    {
        // The drawer fills the right part of the window: 520 + 580 = 1100. The window is its
        // parent and so owns it, and callers must not delete the pointer they get back.
        jendela.resize(1100, 820);
        auto *laci = new BookingDetailDrawer(baris(id), std::make_shared<KaveraApi>(sesi), &jendela);
        laci->setGeometry(520, 0, 580, 820);
        jendela.show();
        // Waits for the detail itself, so a load that fails also runs into the timeout and gives
        // null. QVERIFY cannot be used here, since it expands to a plain return in a function that
        // returns a pointer; callers check the result instead.
        return QTest::qWaitFor([laci] { return laci->detail().has_value(); }, kTunggu) ? laci : nullptr;
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
        // without a sandbox.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
        // durasiMs() hands out a reference to a shared setting, so this zero holds for the whole
        // run and dialogs need no extra waiting.
        DialogMotion::durasiMs() = 0;
        sesi = tunggu(AuthService::login("KRS", "demo123", "penjualan"));
    }

    void harga_data()
    {
        // The names and types of these columns must match the QFETCH lines in harga().
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("hasil");
        // Only a unit price is given, so no dimmed breakdown follows the sale price. This row
        // expects a "Plafon KPR" line and no "Angsuran" line; the rows after it expect the
        // reverse.
        QTest::newRow("harga unit saja, KPR")
            << R"({"crbyr_nama":"KPR","cr_byr":"42","book_nom_jual":"350000000","nom_total_um":"35000000",
                   "nom_kpr":"315000000","book_nom":"5000000","book_exclude_status":"Include"})"
            << "Cara bayar=KPR|*Harga jual=Rp 350.000.000|Uang muka=Rp 35.000.000|Plafon KPR=Rp 315.000.000|"
               "Booking fee=Rp 5.000.000  (include)";
        // The sale price is the sum of its parts: 400,000,000 + 25,000,000 - 10,000,000 +
        // 41,500,000 + 1,500,000 = 458,000,000. The deposit of 3,000,000 stays out of it, and the
        // balance of 455,500,000 agrees with 458,000,000 less the 2,500,000 paid. An amount that
        // is absent shows as a dash, not as Rp 0.
        QTest::newRow("rincian harga, tunai bertahap")
            << R"({"crbyr_nama":"Tunai Bertahap","cr_byr":"6","book_nom_jual":"400000000","book_nom_tb":"25000000",
                   "book_disc":"10000000","book_ppn":"41500000","book_nom_disc2":"1500000","nom_kpr":"0",
                   "book_nom":"2500000","book_exclude_status":"Exclude","nom_titipan":"3000000",
                   "book_nom_bayar":"2500000","book_nom_saldo":"455500000"})"
            << "Cara bayar=Tunai Bertahap|*Harga jual=Rp 458.000.000|~· Harga unit=Rp 400.000.000|"
               "~· Tambahan tanah=Rp 25.000.000|~· Diskon=− Rp 10.000.000|~· PPN=Rp 41.500.000|~· Biaya lain=Rp "
               "1.500.000|"
               "Uang muka=–|Angsuran=–|Booking fee=Rp 2.500.000  (exclude)|"
               "Titipan=Rp 3.000.000  (di luar harga jual)|Terbayar=Rp 2.500.000|Saldo=Rp 455.500.000";
        // The total billed is taken from nom_jual_total and not worked out from the lines above
        // it: the sale price is Rp 0 here and the total is still 95,000,000. An absent status
        // leaves empty brackets after the booking fee.
        QTest::newRow("harga nol, diskon uang muka, status kosong")
            << R"({"cr_byr":"43","disc_um":"5000000","nom_jual_total":"95000000","nom_total_um":"20000000"})"
            << "Cara bayar=|*Harga jual=Rp 0|Diskon uang muka=− Rp 5.000.000|*Total tagihan=Rp 95.000.000|"
               "Uang muka=Rp 20.000.000|Angsuran=–|Booking fee=–  ()";
        // A sum of Kavera's amounts past qint64 is refused, not shown wrapped.
        QTest::newRow("harga melewati 64 bit")
            << R"({"crbyr_nama":"Tunai","cr_byr":"6","book_nom_jual":"9223372036854775807","book_nom_disc2":"1"})"
            << "Cara bayar=Tunai|*Harga jual=Tidak dapat dihitung|~· Harga unit=Rp 9.223.372.036.854.775.807|"
               "~· Biaya lain=Rp 1|Uang muka=–|Angsuran=–|Booking fee=–  ()";
    }

    void harga()
    {
        QFETCH(QString, json);
        QFETCH(QString, hasil);
        // The temporary from toUtf8() lives until the end of this whole expression, so the pointer
        // stays valid while it is parsed. In the 64-bit row the unit price is exactly the largest
        // qint64, so each part can still be shown and just adding the 1 goes past the range.
        QCOMPARE(ringkas(booking::harga(detailDari(json.toUtf8().constData()))), hasil);
    }

    void panelLain()
    {
        const BookingDetail d = detailDari(R"({"cus_nm":"Rina","cus_kd":"K-9","cus_hp":"","cus_telp":"0761-55",
            "prj_nm":"Griya Asri","mrk_nm":"Dodi","mrk_group":"","comrk_nm":"Sinta","usr_nm":"admin",
            "book_ket":"  ","list_hadiah":[{"book_id":"70001","hdh_nm":"Kulkas","x":" ","qty":"1"}]})");
        // The mobile number is empty, so the line falls back to cus_telp. Customer fields without
        // a value keep their line with nothing after the label.
        QCOMPARE(ringkas(booking::konsumen(d)),
                 QStringLiteral("*Nama=Rina|Kode=K-9|No. Identitas=|No. HP=0761-55|Profesi=|Alamat="));
        // The empty mrk_group and the blank book_ket add no line here, unlike the empty fields of
        // the customer panel.
        QCOMPARE(ringkas(booking::marketing(d)), QStringLiteral("Marketing=Dodi|Koordinator=Sinta|Diinput oleh=admin"));
        // The gift's text leaves out the blank field and the book_id that equals the id passed in,
        // which leaves "Kulkas" and "1".
        QCOMPARE(booking::hadiah(d.listHadiah.value(0), QStringLiteral("70001")), QStringLiteral("Kulkas · 1"));

        BookingRingkas b;
        b.id = QStringLiteral("70001");
        b.nomor = QStringLiteral("BK/001");
        b.blok = QStringLiteral("A-01");
        b.cluster = QStringLiteral("Melati");
        b.tipe = QStringLiteral("36/72");
        b.tag = QStringLiteral("Hook");
        b.proyekId = QStringLiteral("11");
        // The project name comes from the detail, while block, cluster, type and tag come from the
        // list row. The row's proyekId does not appear in these lines.
        QCOMPARE(ringkas(booking::unit(b, d)),
                 QStringLiteral("Proyek=Griya Asri|*Blok=A-01 · Melati|Tipe=36/72|Kategori=Hook"));
        // Checked before any date is set: without dates the text is empty, with no label or
        // separator left over.
        QCOMPARE(booking::keteranganTanggal(b), QString());
        b.tanggal = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        b.jatuhTempo = QDateTime(QDate(2024, 3, 19), QTime(0, 0));
        QCOMPARE(booking::keteranganTanggal(b),
                 QStringLiteral("Booking Selasa, 5 Maret 2024  ·  jatuh tempo 19/03/2024"));
        // The subtitle is the block alone, without the cluster that the unit panel adds, and the
        // project is passed as its id, not its name.
        const LampiranChat l = booking::lampiran(b);
        QCOMPARE(QStringList({l.jenis, l.id, l.judul, l.sub, l.proyek}),
                 QStringList({"booking", "70001", "BK/001", "A-01", "11"}));
    }

    void detailDariSandbox()
    {
        QWidget jendela;
        BookingDetailDrawer *laci = bukaDi(jendela, QStringLiteral("70001"));
        QVERIFY(laci);
        // Checks the order of the first four panels. The documents panel is looked up by its
        // prefix instead, because its title ends in a count that changes.
        QCOMPARE(judulPanel(laci).mid(0, 4), QStringList({"Konsumen", "Unit", "Harga & Pembayaran", "Marketing"}));
        QVERIFY(judulPanel(laci).filter(QStringLiteral("Kelengkapan Dokumen · ")).size() == 1);
        QVERIFY(laci->findChild<Tombol *>(QStringLiteral("cetakSpr"))->isEnabled());
        // Pictures are taken only when a folder is set; the checks after this block run either
        // way.
        if (const QString folder = uji::folderGambar(); !folder.isEmpty()) {
            for (const bool gelap : {false, true}) {
                uji::terapkanTema(gelap);
                // Waits until the motion has come to rest, so that the picture does not catch the
                // drawer halfway through an animation.
                QVERIFY(uji::tungguGerakDiam(laci));
                laci->grab().save(folder + (gelap ? "/laci_booking_gelap.png" : "/laci_booking.png"));
                // Grabs the widget inside the scroll area and not the viewport, so the picture
                // also holds the content that is scrolled out of sight.
                if (auto *gulir = laci->findChild<QScrollArea *>(QStringLiteral("isiDetail")); gulir && !gelap)
                    gulir->widget()->grab().save(folder + "/laci_booking_isi.png");
            }
            // Back to the default theme, and below to the first geometry, so that the later steps
            // run under the same conditions with and without pictures.
            uji::terapkanTema();
            jendela.resize(600, 900);
            laci->setGeometry(0, 0, 600, 900);
            QVERIFY(uji::tungguGerakDiam(laci));
            laci->grab().save(folder + "/laci_booking_sempit.png");
            jendela.resize(1100, 820);
            laci->setGeometry(520, 0, 580, 820);
        }
        // Nobody registered a chat: nothing offers to share.
        QVERIFY(laci->findChild<Tombol *>(QStringLiteral("bagikan"))->isHidden());

        laci->salinNomor();
        QCOMPARE(QApplication::clipboard()->text(), laci->baris().nomor);
        // The notice is looked up on the window, not on the drawer that caused it.
        QCOMPARE(snack::sekarang(&jendela), laci->baris().nomor + QStringLiteral(" disalin."));

        // The documents dialog of the booking's customer and unit.
        laci->findChild<Tombol *>(QStringLiteral("kelolaBerkas"))->klik();
        DialogBerkas *d = nullptr;
        // The dialog is searched again on each try, and the assignment inside the condition keeps
        // the pointer for later. Finding it is not enough: its documents must have loaded before a
        // row can be ticked.
        QTRY_VERIFY_WITH_TIMEOUT((d = jendela.findChild<DialogBerkas *>()) && d->berkas(), kTunggu);
        QVERIFY(d->teksKepala().contains(laci->baris().nomor));
        const QString sebelum = judulPanel(laci).filter(QStringLiteral("Kelengkapan Dokumen · ")).value(0);
        QCOMPARE(sebelum, QStringLiteral("Kelengkapan Dokumen · 3/8"));
        // A document ticked in the dialog: closed with its button, the drawer loads the detail again.
        d->findChild<QWidget *>(QStringLiteral("berkas.baris.4"))->findChild<QCheckBox *>()->click();
        // Waits for the notice before the dialog is closed, so that the tick has been processed by
        // the time the drawer asks for the detail again.
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(&jendela), QStringLiteral("Surat Nikah ditandai sudah ada."),
                                  kTunggu);
        // Connected after the first load, so the counter sees just the reload that closing the
        // dialog causes.
        int muat = 0;
        connect(laci, &BookingDetailDrawer::detailSelesai, this, [&] { ++muat; });
        d->findChild<IkonBulat *>(QStringLiteral("berkas.tutup"))->klik();
        QTRY_COMPARE_WITH_TIMEOUT(muat, 1, kTunggu);
        // Compared with a list of one entry, which also proves that no panel with the old 3/8 is
        // left beside the new one.
        QTRY_COMPARE(judulPanel(laci).filter(QStringLiteral("Kelengkapan Dokumen · ")),
                     QStringList{QStringLiteral("Kelengkapan Dokumen · 4/8")});
        // Lets open requests end before the window, and the drawer it owns, leave scope.
        uji::tungguJaringanSepi();
    }

    // Cached answers: the header carries the list's offline mark, in the warning colour, and
    // follows the mark at once.
    void tandaOffline()
    {
        QWidget jendela;
        BookingDetailDrawer *laci = bukaDi(jendela, QStringLiteral("70001"));
        QVERIFY(laci);
        // Looks the label up anew on each call, because setBaris below builds the header again and
        // a pointer kept from before could refer to a deleted label.
        const auto tanda = [laci] { return laci->findChild<TeksTema *>(QStringLiteral("offline")); };
        QVERIFY(tanda());
        QVERIFY(tanda()->isHidden());

        // A static of KaveraApi, so setting it needs no request. The next check runs without a
        // wait, which requires the header to react within the assignment itself.
        KaveraApi::offlineSejak = QDateTime(QDate(2026, 12, 30), QTime(16, 5));
        QVERIFY(!tanda()->isHidden());
        QCOMPARE(tanda()->teks(), QStringLiteral("offline, data 30/12/2026 16:05"));
        QCOMPARE(tanda()->gaya().warna.warna(), Tok::aktif().peringatan);
        if (const QString folder = uji::folderGambar(); !folder.isEmpty()) {
            QVERIFY(uji::tungguGerakDiam(laci));
            laci->grab().save(folder + "/laci_booking_offline.png");
        }
        // A header built again while offline shows the mark from the start.
        laci->setBaris(laci->baris());
        QVERIFY(!tanda()->isHidden());
        QCOMPARE(tanda()->teks(), QStringLiteral("offline, data 30/12/2026 16:05"));
        QCOMPARE(laci->findChild<TeksTema *>(QStringLiteral("tanggal"))->teks(),
                 booking::keteranganTanggal(laci->baris()));

        // Besides testing that the mark goes away, this clears state shared by the whole process,
        // which the later test functions would otherwise start with.
        KaveraApi::offlineSejak = std::nullopt;
        QVERIFY(tanda()->isHidden());
        uji::tungguJaringanSepi();
    }

    void ubahDitolakDanGagalMuat()
    {
        QWidget jendela;
        BookingDetailDrawer *laci = bukaDi(jendela, QStringLiteral("70005"));
        QVERIFY(laci);
        // Runs the edit to its end, so the refusal is already on screen on the next line and the
        // busy flag must be down again.
        tunggu(laci->ubahPenjualan());
        QCOMPARE(snack::sekarang(&jendela), QStringLiteral("Booking sudah dibatalkan."));
        QVERIFY(!laci->mengubah());

        // A booking Kavera no longer has: the failure panel, and the header's actions wait.
        BookingRingkas hilang = laci->baris();
        hilang.id = QStringLiteral("79999");
        laci->setBaris(hilang);
        // Waits for the end of the load and not for a detail, since a refused load never brings
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(!laci->memuat(), kTunggu);
        QCOMPARE(laci->galat(), QStringLiteral("Data booking tidak ditemukan")); // Kavera's refusal
        auto *gagal = laci->findChild<PesanKosong *>();
        QVERIFY(gagal && gagal->tombolCoba());
        QVERIFY(!laci->findChild<Tombol *>(QStringLiteral("cetakSpr"))->isEnabled());
        QVERIFY(!laci->findChild<Tombol *>(QStringLiteral("ubahPenjualan"))->isEnabled());
        uji::tungguJaringanSepi();
    }

    // The order letter: saved where the save dialog says with the saved notice, previewed under
    // its number; a drawer closed while the letter is built shows nothing.
    void suratPesanan()
    {
        QTemporaryDir dir;
        const QString tujuan = dir.filePath(QStringLiteral("spr.pdf"));
        QString saran;
        // Stands in for the save dialog: it records the suggested name and answers at once with
        // the path in the temporary folder. The lambda refers to locals of this test, so it must
        // be taken out again before they go, which happens right after the save.
        pratinjau_pdf::setPemilihSimpan(
            [&](QWidget *, pratinjau_pdf::PermintaanSimpan p) -> QCoro::Task<std::optional<QString>> {
                saran = p.namaSaran;
                co_return tujuan;
            });
        QWidget jendela;
        BookingDetailDrawer *laci = bukaDi(jendela, QStringLiteral("70001"));
        QVERIFY(laci);
        laci->findChild<Tombol *>(QStringLiteral("simpanPdf"))->klik();
        // Checked straight after the click, without a wait: the flag must be up before the click
        // returns. The busy sign is expected on the print button although the save button was
        // pressed.
        QVERIFY(laci->membuatSpr());
        QVERIFY(laci->findChild<Tombol *>(QStringLiteral("cetakSpr"))->sibuk());
        QTRY_VERIFY_WITH_TIMEOUT(!laci->membuatSpr(), kTunggu);
        pratinjau_pdf::setPemilihSimpan({});
        // Error messages come as a snack, so it must be empty here; if it is not, its text becomes
        // the failure message. The saved notice is a separate one, checked further down.
        QVERIFY2(snack::sekarang(&jendela).isEmpty(), qPrintable(snack::sekarang(&jendela)));
        QVERIFY(saran.startsWith(QStringLiteral("SPR ")) && saran.endsWith(QStringLiteral(".pdf")));
        QFile f(tujuan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes, so this tells a real document from an empty or
        // foreign file.
        QVERIFY(f.read(5) == "%PDF-");
        QVERIFY(pratinjau_pdf::kabarSekarang(&jendela));

        laci->findChild<Tombol *>(QStringLiteral("cetakSpr"))->klik();
        QWidget *pratinjau = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pratinjau = jendela.findChild<QWidget *>(QStringLiteral("pratinjauPdf"))), kTunggu);
        QCOMPARE(pratinjau->findChild<TeksTema *>(QStringLiteral("pratinjauPdf.judul"))->teks(),
                 QStringLiteral("SPR ") + laci->baris().nomor);
        pratinjau->findChild<IkonBulat *>(QStringLiteral("pratinjauPdf.tutup"))->klik();
        // Checked after the preview is closed. The wait for the preview to disappear matters too:
        // the last part of this test asserts that none exists.
        QTRY_VERIFY_WITH_TIMEOUT(!laci->membuatSpr(), kTunggu);
        QTRY_VERIFY(!jendela.findChild<QWidget *>(QStringLiteral("pratinjauPdf")));

        // Closed while building: no preview, no message.
        laci->findChild<Tombol *>(QStringLiteral("cetakSpr"))->klik();
        laci->tutup();
        // The letter is built from what its reads bring: once they are all in, it is done.
        QVERIFY(!uji::balasanTerbuka().isEmpty());
        // The absence of a preview proves something only after the replies have arrived, because
        // before that the letter could not have been finished anyway.
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(!jendela.findChild<QWidget *>(QStringLiteral("pratinjauPdf")));
        QVERIFY(snack::sekarang(&jendela).isEmpty());
    }

    // In the booking page's frame: each opening loads the detail again, and the edit of the sale
    // is pushed as a page of the shell in edit mode.
    void diBingkaiShell()
    {
        // The sales form is opened through the page registry, as the application registers it.
        daftarkanHalaman();
        auto api = std::make_shared<KaveraApi>(sesi);
        ShellHost shell(sesi, new QWidget);
        shell.resize(1280, 800);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        auto *bingkai = new KontenShell(Hal::booking, new QWidget);
        shell.dorong(bingkai);
        auto *laci = new BookingDetailDrawer(baris(QStringLiteral("70001")), api);
        bingkai->setLaci(laci);
        bingkai->bukaLaci();
        QTRY_VERIFY_WITH_TIMEOUT(laci->detail().has_value(), kTunggu);
        // The right to edit may arrive apart from the detail, so it has its own wait before the
        // edit button is used.
        QTRY_VERIFY_WITH_TIMEOUT(laci->bolehInput(), kTunggu);
        // No geometry is set in this test, so the width comes from the drawer and its frame.
        QCOMPARE(laci->width(), 580);

        // The counter starts after the first load: reopening the same booking brings it to 1, and
        // switching to another row while the drawer is open brings it to 2.
        int muat = 0;
        connect(laci, &BookingDetailDrawer::detailSelesai, this, [&] { ++muat; });
        laci->findChild<IkonBulat *>(QStringLiteral("tutup"))->klik();
        QVERIFY(!bingkai->laciTerbuka());
        bingkai->bukaLaci();
        QTRY_COMPARE_WITH_TIMEOUT(muat, 1, kTunggu);
        // Opening it for another booking (one without gifts, so that it may be edited here) loads that one.
        laci->setBaris(baris(QStringLiteral("70007")));
        QTRY_COMPARE_WITH_TIMEOUT(muat, 2, kTunggu);
        QCOMPARE(laci->detail()->s("book_id"), QStringLiteral("70007"));

        QWidget *form = nullptr;
        connect(laci, &BookingDetailDrawer::formDibuka, this, [&](QWidget *h) { form = h; });
        laci->findChild<Tombol *>(QStringLiteral("ubahPenjualan"))->klik();
        // On a timeout the failure shows the notice then on the shell, which gives the reason if
        // the edit was refused.
        QTRY_VERIFY2_WITH_TIMEOUT(form, qPrintable(snack::sekarang(&shell)), kTunggu);
        QVERIFY(!laci->mengubah());
        // The signal passes a plain QWidget, but what is pushed is a KontenShell frame, and the
        // form is the content inside it.
        auto *layar = qobject_cast<PenjualanFormScreen *>(static_cast<KontenShell *>(form)->isi());
        QVERIFY(layar && layar->modeUbah());
        // QCOMPARE needs the same type on both sides, hence size_t(1) and not a plain 1.
        QCOMPARE(layar->items().size(), size_t(1));
        QCOMPARE(layar->cur().bookId, QStringLiteral("70007"));
        QTRY_COMPARE(shell.bingkaiAtas(), static_cast<KontenShell *>(form));
        // The form loads its projects and suggestions once shown: let them end before it goes.
        QVERIFY(uji::tungguJaringanSepi(20000, 300));
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(BookingDetailDrawerTest)
#include "booking_detail_drawer_test.moc"
