/*
 * Drives the receipt print dialog with simulated clicks, keys and wheel turns, and then the whole
 * action around it, from reading the project to writing the PDF. Dialog tests call buka, which
 * opens the dialog over a new window and starts a coroutine that puts the outcome in hasil; the
 * test works the dialog and waits until hasil is filled. The action tests run AksiKuitansi against
 * a test server instead, with a flag set when its coroutine ends. Remembered sheets, preferences,
 * account data and the save picker outlive a single test, so init and cleanup reset them.
 */
#include <QBuffer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "kombo_uji.h"
#include "services/cetak_kuitansi.h"
#include "services/peran.h"
#include "services/preferensi.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/aksi_kuitansi.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kRekening = "/api/Ctrl_11800_list/list_rekening";
const QDate kTanggal(2025, 3, 5);

// With the number 12 and the date kTanggal this pattern gives 00012/KWT-ABC/III/25: the number
// filled up to five digits, the project code, the month in Roman numerals and the year in two
// digits. The expected numbers below rest on it.
FormatKwt formatAbc()
{
    return FormatKwt(QStringLiteral("ABC"), QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}"), 5);
}

// Awaits nothing, so the data is there without a delay. Tests still wait for cekDimuat before they
// read what the dialog found.
QCoro::Task<DataCekKwt> dataSegera(QList<NomorDipakai> dipakai)
{
    co_return DataCekKwt{formatAbc(), std::move(dipakai)};
}

// Holds the data back for the given milliseconds, which leaves tungguCek time to look at the
// dialog while it is still loading. No number counts as used here.
QCoro::Task<DataCekKwt> dataTertunda(int ms)
{
    co_await uji::tidur(ms);
    co_return DataCekKwt{formatAbc(), {}};
}

// The stored number and the data vary by test; the transaction label and the date stay fixed, so
// built numbers end in III/25 whatever day the test runs.
SumberCekKwt cekDengan(const QString &tersimpan, HasilBersama<DataCekKwt> data)
{
    return {tersimpan, QStringLiteral("BM-0007"), kTanggal, std::move(data)};
}

// The window as the shell shows it: on the page background.
QPixmap diLatar(QWidget *w)
{
    // A new pixmap has undefined content, and DrawChildren alone leaves out the window's own
    // background. The fill therefore has to come first, or the areas between child widgets would
    // show garbage.
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// One fixed receipt in which just the style, the logo and the account number change. Without an
// account the number is a null string. The date is kTanggal, which is why the PDF title in
// bukaSimpan ends in III/25.
DataKwitansi kwitansiUji(GayaKwitansi gaya, const std::optional<Rekening> &rekening,
                         const std::optional<QByteArray> &logo)
{
    DataKwitansi::Isian i;
    i.nomor = QStringLiteral("BM-0007");
    i.tanggal = QDateTime(kTanggal, QTime(10, 0));
    i.nama = QStringLiteral("Budi Santoso");
    i.jumlah = 42'250'000;
    i.guna = QStringLiteral("ANGSURAN 3 - A-12 a/n Budi Santoso");
    i.metode = QStringLiteral("TRANSFER");
    i.gaya = gaya;
    i.logo = logo;
    i.noRekening = rekening ? rekening->nomor : QString();
    return DataKwitansi(i);
}

} // namespace

class AksiKuitansiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> jendela;
    // Two optionals in one: the outer is empty while the dialog is open, the inner is empty when
    // it was cancelled. So has_value() on the outer means "closed", and only then may value() be
    // read. It is shared because the coroutine in buka writes it later.
    std::shared_ptr<std::optional<std::optional<PilihanCetak>>> hasil;
    QTemporaryDir dir;

    // Opens the print dialog over a fresh window; the dialog once it is there.
    DialogCetak *buka(GayaKwitansi gaya, std::optional<QString> bank, std::optional<SumberCekKwt> cek,
                      std::optional<QDate> tanggal, std::optional<QDate> transfer, TataCetak tata = TataCetak(),
                      QSize ukuran = QSize(1280, 800))
    {
        // Assigning the new window deletes the one from an earlier call, together with its child
        // widgets. A test that opens two dialogs must let the first one finish before it calls
        // buka again.
        jendela = std::make_unique<QWidget>();
        jendela->resize(ukuran);
        jendela->show();
        // A new record for each call, not a cleared one: an earlier coroutine keeps its own
        // pointer and can't write its outcome into the record of the next dialog.
        hasil = std::make_shared<std::optional<std::optional<PilihanCetak>>>();
        // Everything goes in as a parameter and nothing is captured. Parameters are copied into
        // the coroutine's frame, while captures live in the lambda object, which is gone at the
        // end of this statement, long before the dialog closes.
        [](QWidget *w, GayaKwitansi g, std::optional<QString> b, std::optional<SumberCekKwt> c, std::optional<QDate> t,
           std::optional<QDate> tr, TataCetak tc,
           std::shared_ptr<std::optional<std::optional<PilihanCetak>>> h) -> QCoro::Task<void> {
            QCoro::Task<std::optional<PilihanCetak>> tugas = pilihLembarKwitansi(w, g, b, c, t, tr, tc);
            *h = co_await std::move(tugas);
        }(jendela.get(), gaya, bank, cek, tanggal, transfer, tata, hasil);
        DialogCetak *d = nullptr;
        // QTRY_VERIFY contains a plain "return;", which doesn't compile in a function that returns
        // a pointer. The small lambda gives it a void function to return from.
        [&] { QTRY_VERIFY((d = jendela->findChild<DialogCetak *>())); }();
        return d;
    }

    // Replaces the text as a user would. Real key events also make QLineEdit emit textEdited,
    // which setText does not, and selecting first keeps the new digits from being added to the old
    // ones.
    static void ketik(QLineEdit *e, const QString &teks)
    {
        e->selectAll();
        QTest::keyClicks(e, teks);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Shortens dialog animations to one millisecond for the whole run. Preferences go to a
        // file in the temporary folder, so the tests neither read nor change the user's own.
        DialogMotion::durasiMs() = 1;
        aturPreferensiUji(dir.filePath(QStringLiteral("pref.ini")));
    }
    void cleanupTestCase() { aturPreferensiUji(QString()); }

    void init()
    {
        // Sheets remembered by one test would be ticked at the start of the next. For example,
        // pilihan leaves three sheets behind, while batal expects only the customer's sheet and
        // checks that nothing is remembered.
        uji::terapkanTema();
        lembarTerakhir().reset();
        preferensi().clear();
        InfoAkun::bersihkan();
    }

    void cleanup()
    {
        jendela.reset();
        // processEvents alone can leave objects given to deleteLater waiting, so their
        // DeferredDelete events are sent explicitly. One round may post further deletions, hence
        // the repeats.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // The picker is set for the whole process. Without this a later test would still run the
        // lambda of bukaSimpan or halamanDitutup.
        pratinjau_pdf::setPemilihSimpan({});
    }

    // The cashier's choices come back as one record: the built number, the sheets in the
    // style's order, the dates, the trimmed bank and the layout.
    void pilihan()
    {
        // An empty bank string still shows the bank field; std::nullopt, as in tanpaBagian, leaves
        // the field out.
        DialogCetak *d =
            buka(GayaKwitansi::tarvel, QString(), cekDengan(QString(), HasilBersama<DataCekKwt>(dataSegera({}))),
                 kTanggal, QDate(2025, 3, 1));
        QTRY_VERIFY(d->cekDimuat());
        // The date field starts with today although kTanggal was passed in. The printed number
        // below still ends in III/25, so its month and year do not follow this field.
        QCOMPARE(d->tanggalKwitansi(), std::optional<QDate>(QDate::currentDate()));
        QCOMPARE(d->dipilih().size(), 4);
        ketik(d->kolomNomor(), QStringLiteral("12"));
        QCOMPARE(d->bagianNomor()->catatan, QStringLiteral("Tercetak: 00012/KWT-ABC/III/25"));
        ketik(d->kolomBank(), QStringLiteral(" bri "));
        // Four sheets are ticked at first. Sales goes off, admin goes off and on again, which
        // leaves three. The second click on admin also shows that the result keeps the style's
        // order and not the order of clicks: admin still comes before arsip.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("cetak.lembar.sales")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("cetak.lembar.admin")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("cetak.lembar.admin")), Qt::LeftButton);
        QCOMPARE(d->tombolBuat()->label(), QStringLiteral("Buat 3 lembar"));
        d->pilihanKertas()->setCurrentIndex(d->pilihanKertas()->findData(int(KertasKwitansi::custom)));
        // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
        // test emits it by hand to stand in for the pick.
        emit d->pilihanKertas()->activated(d->pilihanKertas()->currentIndex());
        QVERIFY(d->kolomLebar()->isVisibleTo(d));
        // Each change is read whole: a width out of 50 to 1000 mm is not taken.
        d->kolomLebar()->setText(QStringLiteral("40"));
        QCOMPARE(d->tata().lebarMm(), 210.0);
        // A decimal comma is read like a point, giving 215.9. The height 1200 on the next line is
        // above the limit and is refused, so the final layout keeps 297.
        d->kolomLebar()->setText(QStringLiteral("215,9"));
        d->kolomTinggi()->setText(QStringLiteral("1200"));
        d->setTanggalTransfer(QDate(2025, 3, 2));
        QTest::mouseClick(d->tombolBuat(), Qt::LeftButton);
        QTRY_VERIFY(hasil->has_value());
        // The outer optional says the dialog has closed; this checks the inner one, which would be
        // empty after a cancel.
        QVERIFY(hasil->value());
        const PilihanCetak p = hasil->value().value();
        QCOMPARE(p.bank, QStringLiteral("BRI"));
        QCOMPARE(p.lembar,
                 (QList<LembarKwitansi>{LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::arsip}));
        QCOMPARE(p.nomor, QStringLiteral("00012/KWT-ABC/III/25"));
        QCOMPARE(p.tanggal, std::optional<QDate>(QDate::currentDate()));
        QCOMPARE(p.tanggalTransfer, std::optional<QDate>(QDate(2025, 3, 2)));
        QCOMPARE(p.tata, TataCetak(KertasKwitansi::custom, 1, 215.9, 297));
        // The next dialog of any style starts with these sheets.
        QCOMPARE(lembarTerakhir(), std::optional<QList<LembarKwitansi>>(p.lembar));
    }

    // The paper picked with the mouse, the keyboard or the wheel (with the focus) is the paper the
    // dialog gives; a wheel turn over the closed drop-down without the focus changes nothing.
    void kertas_data()
    {
        QTest::addColumn<int>("cara");
        for (const uji::CaraPilih c : {uji::CaraPilih::mouse, uji::CaraPilih::keyboard, uji::CaraPilih::wheel})
            QTest::newRow(qPrintable(uji::namaCara(c))) << int(c);
    }
    void kertas()
    {
        QFETCH(int, cara);
        DialogCetak *d = buka(GayaKwitansi::bca, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        KomboTema *k = d->pilihanKertas();
        // The wheel turn has to come before pilihKombo, while the drop-down has no focus yet. The
        // paper must still be the default afterwards.
        QVERIFY(uji::gulirTanpaFokus(k));
        QCOMPARE(d->tata().kertas(), TataCetak().kertas());
        QVERIFY(uji::pilihKombo(k, k->findData(int(KertasKwitansi::custom)), uji::CaraPilih(cara)));
        QCOMPARE(d->tata().kertas(), KertasKwitansi::custom);
        QVERIFY(d->kolomLebar()->isVisibleTo(d));
        QTest::mouseClick(d->tombolBuat(), Qt::LeftButton);
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(hasil->value()->tata.kertas(), KertasKwitansi::custom);
    }

    // A tap on "Kwitansi per halaman" moves the highlight with the summary.
    void perHalaman()
    {
        DialogCetak *d = buka(GayaKwitansi::kavera, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                              TataCetak(KertasKwitansi::a4, 1));
        SegmenPil *per = d->pilihanPer();
        QCOMPARE(per->nilai(), QStringLiteral("1"));
        // Segments count from zero, so index 2 is the third one, "3". The layout, the summary and
        // the control's own value are compared separately, as each could be left behind on "1".
        QTest::mouseClick(per, Qt::LeftButton, {}, per->rectSegmen(2).center().toPoint());
        QCOMPARE(d->tata().perHalaman(), 3);
        QCOMPARE(d->ringkasan(), ringkasTataCetak(GayaKwitansi::kavera, TataCetak(KertasKwitansi::a4, 3)));
        QCOMPARE(per->nilai(), QStringLiteral("3"));
    }

    // "Batal", Escape and a tap beside the dialog give nothing, and nothing is remembered.
    void batal_data()
    {
        QTest::addColumn<int>("cara");
        QTest::newRow("Batal") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("tutup") << 2;
    }
    void batal()
    {
        QFETCH(int, cara);
        DialogCetak *d = buka(GayaKwitansi::bca, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        // With nothing remembered, this style starts with the customer's sheet alone, where tarvel
        // starts with four.
        QCOMPARE(d->dipilih(), QList<LembarKwitansi>{LembarKwitansi::konsumen});
        if (cara == 0)
            QTest::mouseClick(d->tombolBatal(), Qt::LeftButton);
        else if (cara == 1)
            QTest::keyClick(d->dialog(), Qt::Key_Escape);
        else
            d->tombolTutup()->klik();
        QTRY_VERIFY(hasil->has_value());
        // The outer optional is filled and the inner one is empty, which is how a cancel differs
        // from a dialog that is still open.
        QCOMPARE(hasil->value(), std::optional<PilihanCetak>());
        QVERIFY(!lembarTerakhir());
    }

    // An other receipt: no number, date or bank section; sheets and layout only.
    void tanpaBagian()
    {
        DialogCetak *d = buka(GayaKwitansi::kavera, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                              TataCetak(KertasKwitansi::a4, 7));
        QVERIFY(!d->kolomNomor());
        QVERIFY(!d->kolomBank());
        QVERIFY(!d->findChild<DateField *>());
        QVERIFY(!d->kolomLebar()->isVisibleTo(d));
        // Seven receipts per page were asked for, but the summary must read the same as for three,
        // so a value that is too high is brought down to 3.
        QCOMPARE(d->ringkasan(), ringkasTataCetak(GayaKwitansi::kavera, TataCetak(KertasKwitansi::a4, 3)));
        // Unticking every sheet leaves nothing to make.
        for (const char *n : {"cetak.lembar.konsumen", "cetak.lembar.admin", "cetak.lembar.sales"})
            QTest::mouseClick(d->findChild<QWidget *>(QString::fromLatin1(n)), Qt::LeftButton);
        QCOMPARE(d->tombolBuat()->label(), QStringLiteral("Buat 0 lembar"));
        QVERIFY(!d->tombolBuat()->isEnabled());
        // "cetak.konsumen" ticks the customer's sheet alone and "cetak.semua" ticks all three,
        // both starting from any earlier choice. Here they also bring the dialog back from zero
        // sheets, where the button was disabled.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("cetak.konsumen")), Qt::LeftButton);
        QCOMPARE(d->dipilih(), QList<LembarKwitansi>{LembarKwitansi::konsumen});
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("cetak.semua")), Qt::LeftButton);
        QCOMPARE(d->dipilih().size(), 3);
        QTest::mouseClick(d->tombolBuat(), Qt::LeftButton);
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(hasil->value()->nomor, QString());
        QCOMPARE(hasil->value()->tanggal, std::optional<QDate>());
        QCOMPARE(hasil->value()->bank, QString());
    }

    // The end of the number field: "Pakai berikutnya" with no number in Kavera, the undo button
    // once the text differs from Kavera's number, gone again when it is typed back.
    void ujungNomor()
    {
        // No number is stored and 00041 is the last one used, so 00042 is offered. The count runs
        // on from February (II) to March (III) and does not start again with the month.
        DialogCetak *d =
            buka(GayaKwitansi::kavera, std::nullopt,
                 cekDengan(QString(), HasilBersama<DataCekKwt>(dataSegera(
                                          {{QStringLiteral("00041/KWT-ABC/II/25"), QStringLiteral("BM-9")}}))),
                 kTanggal, std::nullopt);
        QTRY_VERIFY(d->cekDimuat());
        auto *berikut = d->findChild<Tombol *>(QStringLiteral("cetak.berikutnya"));
        auto *kembali = d->findChild<IkonBulat *>(QStringLiteral("cetak.kembalikan"));
        QVERIFY(berikut->isVisibleTo(d));
        QVERIFY(!kembali->isVisibleTo(d));
        QCOMPARE(d->kolomNomor()->placeholderText(), QStringLiteral("00042"));
        QVERIFY(d->teksTemuan().contains(QStringLiteral("Terakhir dipakai: 00041/KWT-ABC/II/25")));
        berikut->klik();
        QCOMPARE(d->kolomNomor()->text(), QStringLiteral("00042"));
        QVERIFY(kembali->isVisibleTo(d));
        QCOMPARE(kembali->toolTip(), QStringLiteral("Kembalikan nomor Kavera"));
        kembali->klik();
        QCOMPARE(d->kolomNomor()->text(), QString());
        QVERIFY(!kembali->isVisibleTo(d));
        d->dialog()->tutup();
        // Waits for the coroutine to store its outcome before cleanup deletes the window under it.
        QTRY_VERIFY(hasil->has_value());
    }

    // While the check data loads the section says so; a confirm waits for it and then builds
    // the number from the project's pattern.
    void tungguCek()
    {
        // The stored number is a bare "7" and the data comes after 400 ms. The checks up to the
        // empty hasil must run within that time; the later QTRY_VERIFY waits up to five seconds by
        // default, which is ample.
        DialogCetak *d =
            buka(GayaKwitansi::kavera, std::nullopt,
                 cekDengan(QStringLiteral("7"), HasilBersama<DataCekKwt>(dataTertunda(400))), kTanggal, std::nullopt);
        QCOMPARE(d->teksTemuan(), QStringList{QStringLiteral("Memeriksa nomor kwitansi…")});
        QTest::mouseClick(d->tombolBuat(), Qt::LeftButton);
        QVERIFY(d->tombolBuat()->sibuk());
        QVERIFY(!hasil->has_value());
        QTRY_VERIFY(hasil->has_value());
        QCOMPARE(hasil->value()->nomor, QStringLiteral("00007/KWT-ABC/III/25"));
    }

    // A finding that carries a server's text shows it as written in its tooltip, never as markup.
    void tooltipPolos()
    {
        // Qt shows a tooltip as rich text when it looks like markup, so the label must arrive
        // there escaped. The visible text is compared unescaped, and the label widget is found by
        // that text.
        const QString label = QStringLiteral("<b>BM-1</b>");
        DialogCetak *d =
            buka(GayaKwitansi::kavera, std::nullopt,
                 cekDengan(QStringLiteral("00012/KWT-ABC/III/25"),
                           HasilBersama<DataCekKwt>(dataSegera({{QStringLiteral("00012/KWT-ABC/III/25"), label}}))),
                 kTanggal, std::nullopt);
        QTRY_VERIFY(d->cekDimuat());
        const QString teks = QStringLiteral("Nomor ini sudah dipakai transaksi lain: ") + label + u'.';
        QCOMPARE(d->teksTemuan().value(0), teks);
        QString tip;
        for (const TeksTema *t : d->findChildren<TeksTema *>())
            if (t->teks() == teks && t->isVisibleTo(d))
                tip = t->toolTip();
        QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;BM-1&lt;/b&gt;")));
        QVERIFY(!tip.contains(QStringLiteral("<b>BM-1")));
        d->dialog()->tutup();
        QTRY_VERIFY(hasil->has_value());
    }

    // The whole action against a test server: the project and its accounts are read, the dialog
    // asks, the layout is stored under the style and the PDF is written where the cashier chose.
    void bukaSimpan()
    {
        uji::KaveraUji kavera;
        kavera.server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[{'prj_id':'14','prj_nm':"
                                                        "'TAMAN SARI','prj_kd':'TSR'}]}")));
        // The action is given 0012345678 and must pick the account with id 4, written
        // 0012-3456-78. The dashes therefore must not count in the comparison.
        kavera.server.jawab(kRekening,
                            JawabanUji::json(j("{'status':true,'daftarrekening':["
                                               "{'rek_id':'1','rek_nomor':'000','bnk_nm':'KAS','bnk_stat':'K'},"
                                               "{'rek_id':'4','rek_nomor':'0012-3456-78','bnk_nm':'BTN'},"
                                               "{'rek_id':'5','rek_nomor':'99.88','bnk_nm':'BRI'}]}")));
        const QString tujuan = dir.filePath(QStringLiteral("kuitansi.pdf"));
        auto saran = std::make_shared<QString>();
        // Takes the place of the file dialog: it notes the suggested name and answers with a path
        // in the temporary folder. Both captures are held by value because the picker is called
        // long after this statement.
        pratinjau_pdf::setPemilihSimpan(
            [tujuan, saran](QWidget *, pratinjau_pdf::PermintaanSimpan m) -> QCoro::Task<std::optional<QString>> {
                *saran = m.namaSaran;
                co_return tujuan;
            });
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 800);
        jendela->show();
        auto dipanggil = std::make_shared<std::optional<Rekening>>();
        auto selesai = std::make_shared<bool>(false);
        AksiKuitansi aksi(uji::sesiKasir(), BahanKuitansi::untuk(uji::sesiKasir()));
        [](AksiKuitansi a, QWidget *w, std::shared_ptr<std::optional<Rekening>> r,
           std::shared_ptr<bool> s) -> QCoro::Task<void> {
            QCoro::Task<void> t = a.buka(
                w, false, QStringLiteral("14"), QStringLiteral("0012345678"),
                [r](const std::optional<Proyek> &, const std::optional<Rekening> &rek,
                    const std::optional<QByteArray> &logo) {
                    *r = rek;
                    return kwitansiUji(GayaKwitansi::kavera, rek, logo);
                },
                QString(), QStringLiteral("BM-0007"));
            // The flag is set only after the whole action has ended, so once it is true the file,
            // the message and the stored layout can be checked without further waiting.
            co_await std::move(t);
            *s = true;
        }(aksi, jendela.get(), dipanggil, selesai);
        DialogCetak *d = nullptr;
        // The dialog comes only after the project and its accounts have been read from the server,
        // hence a longer limit than the default.
        QTRY_VERIFY_WITH_TIMEOUT((d = jendela->findChild<DialogCetak *>()), 10000);
        QCOMPARE(dipanggil->value().id, QStringLiteral("4"));
        QTRY_VERIFY(d->cekDimuat());
        ketik(d->kolomNomor(), QStringLiteral("12"));
        d->pilihanKertas()->setCurrentIndex(d->pilihanKertas()->findData(int(KertasKwitansi::a4)));
        emit d->pilihanKertas()->activated(d->pilihanKertas()->currentIndex());
        QTest::mouseClick(d->tombolBuat(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(*selesai, 20000);
        QCOMPARE(snack::sekarang(jendela.get()), QString());
        // Slashes can't stand in a file name, so 00012/KWT-TSR/III/25 becomes
        // 00012_KWT-TSR_III_25. The code TSR comes from the server's project answer.
        QCOMPARE(*saran, QStringLiteral("Kuitansi No _ 00012_KWT-TSR_III_25.pdf"));
        QVERIFY(QFile::exists(tujuan));
        QFile f(tujuan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The PDF document reads from this buffer, so the buffer must be open and must outlive it.
        // Being declared first, it is destroyed last.
        QBuffer isi;
        isi.setData(f.readAll());
        QVERIFY(isi.data().startsWith("%PDF"));
        QVERIFY(isi.open(QIODevice::ReadOnly));
        // The style's three sheets, one on each A4 page, under the number chosen in the dialog.
        QPdfDocument pdf;
        pdf.load(&isi);
        QCOMPARE(pdf.pageCount(), 3);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Kuitansi 00012/KWT-TSR/III/25"));
        QVERIFY(pratinjau_pdf::kabarSekarang(jendela.get()));
        QCOMPARE(pratinjau_pdf::kabarSekarang(jendela.get())->accessibleName(),
                 QStringLiteral("Kuitansi disimpan: ") + tujuan);
        QCOMPARE(tataCetakTersimpan(GayaKwitansi::kavera), TataCetak(KertasKwitansi::a4));
        QCOMPARE(kavera.ke(kRekening).size(), 1);
        // Pending requests must end before the test server, a local object, is destroyed. The
        // other action tests close in the same way.
        QVERIFY(uji::tungguJaringanSepi());
    }

    // A receipt that cannot be built is told, and nothing else happens.
    void bukaGagal()
    {
        uji::KaveraUji kavera;
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 800);
        jendela->show();
        auto selesai = std::make_shared<bool>(false);
        AksiKuitansi aksi(uji::sesiKasir(), BahanKuitansi::untuk(uji::sesiKasir()));
        [](AksiKuitansi a, QWidget *w, std::shared_ptr<bool> s) -> QCoro::Task<void> {
            QCoro::Task<void> t = a.buka(
                w, true, QStringLiteral("14"), QString(),
                [](const std::optional<Proyek> &, const std::optional<Rekening> &,
                   const std::optional<QByteArray> &) -> DataKwitansi { throw std::runtime_error("data rusak"); },
                std::nullopt, QString(), false);
            co_await std::move(t);
            *s = true;
        }(aksi, jendela.get(), selesai);
        QTRY_VERIFY_WITH_TIMEOUT(*selesai, 20000);
        QCOMPARE(snack::sekarang(jendela.get()), QStringLiteral("Gagal membuat kuitansi: data rusak"));
        QVERIFY(!jendela->findChild<DialogCetak *>());
        QVERIFY(uji::tungguJaringanSepi());
    }

    // The page closing while the dialog is open ends the action without a message or a file.
    void halamanDitutup()
    {
        uji::KaveraUji kavera;
        auto dipilih = std::make_shared<bool>(false);
        pratinjau_pdf::setPemilihSimpan(
            [dipilih](QWidget *, pratinjau_pdf::PermintaanSimpan) -> QCoro::Task<std::optional<QString>> {
                *dipilih = true;
                co_return std::nullopt;
            });
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 800);
        jendela->show();
        // The page is a child of its own, so it can be deleted while the window lives on and can
        // still be searched for a dialog or a message.
        auto *halaman = new QWidget(jendela.get());
        auto selesai = std::make_shared<bool>(false);
        AksiKuitansi aksi(uji::sesiKasir(), BahanKuitansi::untuk(uji::sesiKasir()));
        [](AksiKuitansi a, QWidget *w, std::shared_ptr<bool> s) -> QCoro::Task<void> {
            QCoro::Task<void> t = a.buka(
                w, false, QStringLiteral("14"), QString(),
                [](const std::optional<Proyek> &, const std::optional<Rekening> &rek,
                   const std::optional<QByteArray> &logo) { return kwitansiUji(GayaKwitansi::bca, rek, logo); },
                QStringLiteral("00012"), QStringLiteral("BM-0007"));
            co_await std::move(t);
            *s = true;
        }(aksi, halaman, selesai);
        QTRY_VERIFY_WITH_TIMEOUT(jendela->findChild<DialogCetak *>(), 10000);
        // A plain delete takes the page away at once, with the action still waiting for the
        // dialog. Qt removes it from the window's children, so the window won't delete it a second
        // time.
        delete halaman;
        QTRY_VERIFY(*selesai);
        QTRY_VERIFY(!jendela->findChild<DialogCetak *>());
        QVERIFY(!*dipilih);
        QCOMPARE(snack::sekarang(jendela.get()), QString());
        QVERIFY(!lembarTerakhir());
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the dialog with every section, wide
    // and narrow, light and dark, and one without number and dates.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (const QSize ukuran : {QSize(1280, 1500), QSize(420, 860)}) {
                // Width and theme make the file names unique, for example
                // cetak_kwitansi_lengkap_420_gelap.png.
                const QString akhir = QString::number(ukuran.width()) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                lembarTerakhir().reset();
                DialogCetak *d =
                    buka(GayaKwitansi::tarvel, QStringLiteral("BCA"),
                         cekDengan(QStringLiteral("00012/KWT-ABC/III/25"),
                                   HasilBersama<DataCekKwt>(dataSegera(
                                       {{QStringLiteral("00015/KWT-ABC/II/25"), QStringLiteral("BM-0031")},
                                        {QStringLiteral("00016/KWT-ABC/III/25"), QStringLiteral("BM-0032")}}))),
                         kTanggal, QDate(2025, 3, 4), TataCetak(KertasKwitansi::custom, 2, 215.9, 140), ukuran);
                QTRY_VERIFY(d->cekDimuat());
                // Typing 16 builds 00016/KWT-ABC/III/25, which BM-0032 already holds, so the
                // picture is taken with a number that is in use.
                ketik(d->kolomNomor(), QStringLiteral("16"));
                // Rendering before the animations have settled would catch a half-drawn state and
                // give pictures that differ from run to run.
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(diLatar(jendela.get()).save(keluar + u"/cetak_kwitansi_lengkap_"_qs + akhir));
                d->dialog()->tutup();
                QTRY_VERIFY(hasil->has_value());
                d = buka(GayaKwitansi::kavera, std::nullopt, std::nullopt, std::nullopt, std::nullopt, TataCetak(),
                         ukuran);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(diLatar(jendela.get()).save(keluar + u"/cetak_kwitansi_ringkas_"_qs + akhir));
                d->dialog()->tutup();
                QTRY_VERIFY(hasil->has_value());
                // Qt Test calls cleanup only once the whole slot has ended. Calling it here
                // removes the window and its deferred deletions before the next size or theme.
                cleanup();
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(AksiKuitansiTest)
#include "aksi_kuitansi_test.moc"
