// The deposit detail with the real client: the terms, totals and payments of the sandbox's
// contracts on the wide table and the narrow cards, and the footer's action; the edge cases of
// the footer, the terms and the full-payment receipt against a test server.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/titipan_form.h"
#include "screens/titipan/daftar_bayar_titipan.h"
#include "screens/titipan/rincian_titipan.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// What the receipt callback last received. The count separates "never called" from "called with
// default values", and shows a receipt that was sent twice.
struct Cetak {
    int jumlah = 0;
    PembayaranTitipan bayar;
    bool cetak = false;
    QString jenis;
};

// Runs beside the test, which drops the returned task: the coroutine keeps going until the dialog
// answers. Both parameters are taken by value so that they live in the coroutine's frame and not
// on the stack of a caller that has already returned.
QCoro::Task<void> catatJawab(QCoro::Task<std::optional<bool>> t, std::shared_ptr<std::optional<std::optional<bool>>> k)
{
    const std::optional<bool> b = co_await std::move(t);
    *k = b;
}

// "<text>|<sub>" of each cell of a table's shown rows, one line per row, cells joined by " ; ".
QStringList teksBaris(const QList<QList<SelTabel>> &baris)
{
    QStringList h;
    for (const QList<SelTabel> &b : baris) {
        QStringList sel;
        for (const SelTabel &s : b)
            sel << s.teks + (s.sub ? u'|' + *s.sub : QString());
        // An empty cell keeps its place, so a total row with two blank columns reads "Total ;  ;
        // ; Rp …" and the column positions still match.
        h << sel.join(QStringLiteral(" ; "));
    }
    return h;
}

// The date that many days from today, as the dialog writes it: tgl(-30) is thirty days ago. The
// sandbox's terms and payments are compared as offsets from the current day, so no expected text
// holds a fixed date.
QString tgl(int hari)
{
    return dmy(QDate::currentDate().addDays(hari));
}

} // namespace

// Each test opens the dialog as a child of a fresh window, waits for its loads, reads its widgets,
// then closes it. What leaves the dialog comes back on two paths: its answer through catatJawab
// into jawab, its receipt through kuitansi() into cetak. Both are shared records, so a late
// coroutine or callback still has somewhere valid to write.
class RincianTitipanTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::shared_ptr<KaveraApi> api;
    // By contract id, filled once for all tests. value() on an unknown id gives a
    // default-constructed contract and does not fail, which gambar() uses for its failure picture.
    QHash<QString, KontrakTitipan> kontrak;
    std::unique_ptr<QWidget> jendela;
    // Two levels of optional. Outer empty: the dialog has not answered yet. Outer set with inner
    // empty: closed without an answer. Otherwise the inner value is the true or false it gave.
    std::shared_ptr<std::optional<std::optional<bool>>> jawab;
    std::shared_ptr<Cetak> cetak;

    // The callback holds its own copy of the shared pointer, so it keeps writing to the record of
    // the test that made it, even after init() has put a new one in cetak.
    KuitansiTitipan kuitansi()
    {
        return [c = cetak](const PembayaranTitipan &b, bool ct, const QString &jenis) {
            ++c->jumlah;
            c->bayar = b;
            c->cetak = ct;
            c->jenis = jenis;
        };
    }

    // Opens the dialog and returns it once it hangs under the window, with its loads possibly
    // still running. Without a client given, the sandbox client is used.
    RincianTitipan *buka(const KontrakTitipan &k, std::shared_ptr<KaveraApi> a = {})
    {
        catatJawab(RincianTitipan::buka(jendela.get(), k, a ? a : api, kuitansi()), jawab);
        RincianTitipan *r = nullptr;
        // QTRY_VERIFY leaves its function with a bare return, which a function returning a pointer
        // cannot hold, so it stands in a lambda. A timeout marks the test as failed but ends only
        // the lambda, and buka then returns null.
        [&] { QTRY_VERIFY((r = jendela->findChild<RincianTitipan *>())); }();
        return r;
    }
    // Opened, with both loads ended.
    RincianTitipan *bukaDimuat(const QString &id)
    {
        RincianTitipan *r = buka(kontrak.value(id));
        [&] {
            // The second wait applies only after a successful detail load: the payment list is not
            // requested after a failed one, so there would be nothing to wait for.
            QTRY_VERIFY_WITH_TIMEOUT(r->keadaan() != RincianTitipan::Keadaan::memuat, 20000);
            if (r->keadaan() == RincianTitipan::Keadaan::siap)
                QTRY_VERIFY_WITH_TIMEOUT(r->keadaanBayar() != RincianTitipan::Keadaan::memuat, 20000);
        }();
        return r;
    }
    // True once the answer is stored and the dialog is gone from the window. The second half
    // matters when a test opens another dialog: findChild could otherwise return the one still
    // closing.
    bool tungguJawab()
    {
        return tungguSampai([&] { return jawab->has_value() && !jendela->findChild<RincianTitipan *>(); }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // durasiMs() returns a reference, so this sets the dialog transition time for the whole
        // run, to one millisecond.
        DialogMotion::durasiMs() = 1;
        const UserSession sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
        for (const char *p : {"11", "14", "17"})
            for (const KontrakTitipan &k : tunggu(api->fetchKontrakTitipan(QString::fromLatin1(p))))
                kontrak.insert(k.id(), k);
        // A failure here stops the run before the first test, so a sandbox without the expected
        // contracts shows up once and not as a row of timeouts.
        QVERIFY(kontrak.contains(QStringLiteral("81002")));
    }

    // The theme is set again each time because a failed check in gambar() returns before its own
    // reset. The window must be really on screen: isVisible() is false for every child of a hidden
    // window, and lunasDuaBayar() would then pass its visibility check for the wrong reason.
    void init()
    {
        uji::terapkanTema();
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 900);
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
        jawab = std::make_shared<std::optional<std::optional<bool>>>();
        cetak = std::make_shared<Cetak>();
    }

    // The window goes first and takes any open dialog with it. Only then is the network checked
    // for quiet, so that a request from one test cannot run into the next.
    void cleanup()
    {
        jendela.reset();
        uji::tenang();
        QVERIFY(uji::tungguJaringanSepi());
    }

    // A contract with a paid, a part-paid and an undated term: loading, the tiles, the table with
    // its total, the payments in date order, and "Bayar Titipan" answering true.
    void lebar()
    {
        const KontrakTitipan &k = kontrak[QStringLiteral("81002")];
        RincianTitipan *r = buka(k);
        QCOMPARE(r->judul(), QStringLiteral("Rincian Titipan"));
        QCOMPARE(r->subjudul(), QStringLiteral("Irfan Maulana  ·  A-04 Anggrek  ·  KTR/GAR/0002"));
        QCOMPARE(r->keadaan(), RincianTitipan::Keadaan::memuat);
        QVERIFY(r->findChild<MemuatIsi *>());
        // Before the terms are known the action is already "Bayar Titipan", but disabled, so a
        // click during loading cannot answer true.
        QCOMPARE(r->tombolAksi(), r->tombolBayar());
        QCOMPARE(r->tombolBayar()->label(), QStringLiteral("Bayar Titipan"));
        QVERIFY(!r->tombolBayar()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianTitipan::Keadaan::siap, 20000);
        QVERIFY(r->tombolBayar()->isEnabled());

        QStringList ubin;
        for (const UbinAngka *u : r->ubin())
            ubin << u->label() + u'=' + u->nilai();
        // The remainder is the total less what was paid: 15.000.000 - 9.500.000 = 5.500.000.
        QCOMPARE(ubin, (QStringList{u"Total Titipan=Rp 15.000.000"_qs, u"Sudah Dibayar=Rp 9.500.000"_qs,
                                    u"Sisa=Rp 5.500.000"_qs}));
        QVERIFY(r->ubin().at(2)->sorot());
        // The two layouts exclude each other: at this width there is a table and no cards, and
        // sempit() checks the reverse.
        QVERIFY(r->kartuTermin().isEmpty());
        QVERIFY(r->tabelTermin());
        const QStringList baris = teksBaris(r->tabelTermin()->barisTampil());
        QCOMPARE(baris.size(), 3);
        // The part after "|" is the cell's second line, here the day of payment under the amount
        // paid. A term with nothing left shows "Lunas" in place of a zero.
        QCOMPARE(baris.at(0), u"1 ; Biaya AJB dan BPHTB ; "_qs + tgl(42) + u" ; Rp 7.500.000 ; Rp 7.500.000|"_qs +
                                  tgl(-30) + u" ; Lunas"_qs);
        // A missing due date and a missing payment are both dashes, while the remainder is the
        // full amount.
        QCOMPARE(baris.at(2), u"3 ; Titipan Biaya Akad KPR ; – ; Rp 2.500.000 ; – ; Rp 2.500.000"_qs);
        QCOMPARE(teksBaris({*r->tabelTermin()->total()}).first(),
                 u"Total ;  ;  ; Rp 15.000.000 ; Rp 9.500.000 ; Rp 5.500.000"_qs);
        // The part-paid term, checked by colour. Taking the other two rows from the totals leaves
        // 5.000.000 due, 2.000.000 paid and 3.000.000 remaining, so the paid cell has the success
        // colour and the remaining cell the warning colour.
        const QList<SelTabel> &kedua = r->tabelTermin()->barisTampil().at(1);
        QCOMPARE(kedua.at(4).warna->warna(Tok::aktif()), Tok::aktif().sukses);
        QCOMPARE(kedua.at(5).warna->warna(Tok::aktif()), Tok::aktif().peringatan);

        // The payments, oldest first, in the page's list.
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaanBayar(), RincianTitipan::Keadaan::siap, 20000);
        // The terms can be ready while the payments are still loading, hence the separate wait
        // before this list is read.
        QStringList nomor;
        for (const PembayaranTitipan &p : r->bayar())
            nomor << p.nomor();
        QCOMPARE(nomor, (QStringList{u"BM/TTP/GAR/0001"_qs, u"KM/TTP/GAR/0001"_qs}));
        QVERIFY(r->daftarBayar());
        QTRY_COMPARE(r->daftarBayar()->keadaan(), DaftarBayarTitipan::Keadaan::ada);
        QCOMPARE(r->daftarBayar()->bayar().size(), 2);
        // The list stands at its full height.
        QTRY_VERIFY(r->daftarBayar()->height() >= r->daftarBayar()->sizeHint().height());
        // Guards the check above, which a list with a size hint near zero would also pass.
        QVERIFY(r->daftarBayar()->height() > 60);

        r->tombolBayar()->klik();
        QVERIFY(tungguJawab());
        // The first star reaches the record, the second the answer in it. Reading it is valid only
        // because tungguJawab() has just confirmed that there is one.
        QCOMPARE(**jawab, std::optional<bool>(true));
    }

    // The narrow layout: one card per term; a remaining Kavera gives as 0 is "Lunas". The cross
    // answers nothing.
    void sempit()
    {
        jendela->resize(600, 900);
        RincianTitipan *r = bukaDimuat(QStringLiteral("81006"));
        QCOMPARE(r->keadaan(), RincianTitipan::Keadaan::siap);
        QVERIFY(!r->tabelTermin());
        QStringList kartu;
        // Each card is a pair of text blocks: number, name, due date and payment on the left,
        // amount and remainder on the right.
        for (const auto &[kiri, kanan] : r->kartuTermin())
            kartu << kiri->utama() + u'|' + kiri->kedua() + u'|' + kanan->utama() + u'|' + kanan->kedua();
        // First card: 7.500.000 - 2.500.000 paid leaves 5.000.000. The second has no payment part
        // in its text and is still "Lunas", because the remainder Kavera gives decides this.
        QCOMPARE(kartu,
                 (QStringList{u"1. Biaya AJB dan BPHTB|jatuh tempo "_qs + tgl(50) + u" · terbayar Rp 2.500.000 ("_qs +
                                  tgl(-12) + u")|Rp 7.500.000|sisa Rp 5.000.000"_qs,
                              u"2. Titipan Kelebihan Tanah|jatuh tempo "_qs + tgl(25) + u"|Rp 3.000.000|Lunas"_qs}));
        QCOMPARE(r->kartuTermin().at(1).second->warnaKedua(), Tok::aktif().sukses);
        QCOMPARE(r->ubin().at(2)->nilai(), QStringLiteral("Rp 5.000.000"));
        QCOMPARE(r->tombolBayar()->label(), QStringLiteral("Bayar Titipan"));
        QVERIFY(r->tombolBayar()->isEnabled());
        r->tombolTutup()->klik();
        QVERIFY(tungguJawab());
        // The expected value is an outer optional holding an empty inner one. A plain empty
        // optional would mean "no answer yet", and false is what "Tutup" gives.
        QCOMPARE(*jawab, std::optional<std::optional<bool>>(std::optional<bool>()));
    }

    // Every term paid over two payments: one merged receipt, printed; "Tutup" answers false.
    void lunasDuaBayar()
    {
        RincianTitipan *r = bukaDimuat(QStringLiteral("81007"));
        // With nothing left to pay, the footer's action changes from the pay button to the print
        // button.
        QCOMPARE(r->tombolAksi(), r->tombolCetak());
        QVERIFY(!r->tombolBayar()->isVisible());
        QCOMPARE(r->tombolCetak()->label(), QStringLiteral("Cetak Kuitansi"));
        QVERIFY(r->tombolCetak()->isEnabled());
        QCOMPARE(r->ubin().at(2)->nilai(), QStringLiteral("Rp 0"));
        r->tombolCetak()->klik();
        QCOMPARE(cetak->jumlah, 1);
        QVERIFY(cetak->cetak);
        // More than one payment gives the "PELUNASAN" wording with the term names joined by
        // commas. A single payment gives only "UANG TITIPAN …", as the first row of kasus_data()
        // expects.
        QCOMPARE(cetak->jenis,
                 QStringLiteral("PELUNASAN UANG TITIPAN Titipan Biaya Akad KPR, Titipan Biaya AJB & Balik Nama"));
        // The merged receipt carries the sum of both payments but a single payment number.
        QCOMPARE(cetak->bayar.total, 5'000'000);
        QCOMPARE(cetak->bayar.nomor(), QStringLiteral("BM/TTP/BPM/0003"));
        // "Bayar Titipan" does nothing here.
        r->bayarTitipan();
        // Gives a wrongly started close time to happen. Without this pause the next check could
        // pass merely because the answer had not arrived yet.
        uji::tenang();
        QVERIFY(!jawab->has_value());
        r->tombolTutupKaki()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, std::optional<bool>(false));
    }

    // The footer and the terms for answers the sandbox does not give, from a test server.
    void kasus_data()
    {
        // The two raw replies come first, then the expected action label, whether it is enabled,
        // the error or term text, and the receipt wording. An empty wording means that no receipt
        // may be sent.
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QByteArray>("bayar");
        QTest::addColumn<QString>("aksi");
        QTest::addColumn<bool>("bisa");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("jenis");
        // The second term is paid 80 on an amount of 50. Its remainder counts as zero and not as
        // -30, so the contract is paid up. That term also has no name, and the receipt wording
        // lists only "Titipan ROW".
        const QByteArray lunas = "{'status':true,'data_kontrak':{'arkon_id':'5','detail_titipan':["
                                 "{'arkond5_id':'1','arkond5_ttp_termin':'0','link_nama':'Titipan ROW',"
                                 "'arkond5_ttp_nom':'100','total_pembayaran':'100'},"
                                 "{'arkond5_id':'2','arkond5_ttp_termin':'2','link_nama':'',"
                                 "'arkond5_ttp_nom':'50','total_pembayaran':'80'}]}}";
        // The second payment belongs to contract 6 and must be left out. Counted in, it would make
        // two payments and change the wording to "PELUNASAN".
        const QByteArray satuBayar = "{'status':true,'list_pembayaran_titipan':["
                                     "{'prop_ttp_id':'7','arkon_id':'5','prop_ttp_no':'BM/7','total_pembayaran':'180'},"
                                     "{'prop_ttp_id':'8','arkon_id':'6','prop_ttp_no':'BM/8'}]}";
        QTest::newRow("lunas, satu bayar") << lunas << satuBayar << "Cetak Kuitansi" << true << ""
                                           << "UANG TITIPAN Titipan ROW";
        // Paid up, but with no payment to print. This row and the next end the same way: the usual
        // print label, disabled, and not a label that stays on loading.
        QTest::newRow("lunas, tanpa bayar") << lunas << QByteArray("{'status':false,'message':'Data tidak ditemukan'}")
                                            << "Cetak Kuitansi" << false << ""
                                            << "";
        QTest::newRow("lunas, daftar gagal")
            << lunas << QByteArray("{'status':false,'message':'Server sibuk'}") << "Cetak Kuitansi" << false << ""
            << "";
        // A reply without terms is still a successful load with its own text. An empty
        // data_kontrak, in the next row, is a failure even though its status is true.
        QTest::newRow("tanpa termin") << QByteArray("{'status':true,'data_kontrak':{'arkon_id':'5'}}") << satuBayar
                                      << "Bayar Titipan" << false << "Kontrak ini tidak punya termin titipan."
                                      << "";
        QTest::newRow("tanpa data kontrak")
            << QByteArray("{'status':true,'data_kontrak':[]}") << satuBayar << "Bayar Titipan" << false
            << "Rincian tidak dapat dimuat: Data kontrak tidak ditemukan."
            << "";
        // The "<" shows that a server message is displayed as plain text and not read as markup.
        QTest::newRow("ditolak") << QByteArray("{'status':false,'message':'Kontrak A < B dikunci'}") << satuBayar
                                 << "Bayar Titipan" << false << "Rincian tidak dapat dimuat: Kontrak A < B dikunci"
                                 << "";
    }
    void kasus()
    {
        QFETCH(QByteArray, detail);
        QFETCH(QByteArray, bayar);
        QFETCH(QString, aksi);
        QFETCH(bool, bisa);
        QFETCH(QString, teks);
        QFETCH(QString, jenis);
        // Points the addresses back at the sandbox on leaving the function, also when a failed
        // check returns early; later tests rely on it. Declared before kv, it is destroyed after
        // it, so the sandbox addresses are the last ones set.
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        kv.server.jawab("/api/Pembayaran_titipan_konsumen/get_kontrak_detail", uji::ok(detail.constData()));
        kv.server.jawab("/api/Pembayaran_titipan_konsumen/getAll", uji::ok(bayar.constData()));
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakTitipan k(Baris::dari(
            uji::objek(uji::j("{'arkon_id':'5','arkon_no':'K-5','prj_id':'11','cus_nm':'Sari','sprop_blok':'B-1'}"))));
        catatJawab(RincianTitipan::buka(jendela.get(), k, lokal, kuitansi()), jawab);
        RincianTitipan *r = nullptr;
        QTRY_VERIFY((r = jendela->findChild<RincianTitipan *>()));
        // These waits stand in the test function itself, so a timeout ends the test at once. In
        // bukaDimuat() it would end only the lambda.
        QTRY_VERIFY_WITH_TIMEOUT(r->keadaan() != RincianTitipan::Keadaan::memuat, 20000);
        if (r->keadaan() == RincianTitipan::Keadaan::siap)
            QTRY_VERIFY_WITH_TIMEOUT(r->keadaanBayar() != RincianTitipan::Keadaan::memuat, 20000);
        QCOMPARE(r->tombolAksi()->label(), aksi);
        QCOMPARE(r->tombolAksi()->isEnabled(), bisa);
        QCOMPARE(r->keadaan() == RincianTitipan::Keadaan::gagal ? r->teksGalat() : r->teksTermin(), teks);
        if (r->keadaan() == RincianTitipan::Keadaan::gagal) {
            // The payment list is never asked for, and the message is shown as written.
            QCOMPARE(kv.ke("/api/Pembayaran_titipan_konsumen/getAll").size(), 0);
            QCOMPARE(r->findChild<TeksTema *>(QStringLiteral("rincianTitipan.gagal"))->teks(), teks);
        } else {
            // The range from 2000 to 2100 asks for the contract's payments whatever their date,
            // and the project and contract number must be those of the contract passed in.
            const uji::PermintaanTercatat q = kv.terakhirKe("/api/Pembayaran_titipan_konsumen/getAll");
            QCOMPARE(q.field(u"tanggal_awal"_qs), QStringLiteral("2000-01-01"));
            QCOMPARE(q.field(u"tanggal_akhir"_qs), QStringLiteral("2100-12-31"));
            QCOMPARE(q.field(u"prj_id"_qs), QStringLiteral("11"));
            QCOMPARE(q.field(u"arkon_no"_qs), QStringLiteral("K-5"));
        }
        if (r->tabelTermin()) {
            // A term numbered 0 shows a dash; a term paid above its amount is "Lunas".
            const QStringList b = teksBaris(r->tabelTermin()->barisTampil());
            QVERIFY2(b.at(0).startsWith(u"– ; Titipan ROW"_qs), qPrintable(b.at(0)));
            QVERIFY2(b.at(1).endsWith(u" ; Lunas"_qs), qPrintable(b.at(1)));
            QCOMPARE(r->ubin().at(2)->nilai(), QStringLiteral("Rp 0"));
        }
        // Called directly because a click on a disabled button does nothing: the method itself
        // must refuse when there is no receipt to print.
        r->cetakKuitansi();
        QCOMPARE(cetak->jumlah, jenis.isEmpty() ? 0 : 1);
        QCOMPARE(cetak->jenis, jenis);
        r->tombolTutupKaki()->klik();
        QVERIFY(tungguJawab());
        // Must come before the scope ends, while the test server is still there to finish its
        // requests.
        QVERIFY(uji::tungguJaringanSepi());
    }

    // "Cetak Kuitansi" waits for the payment list, and the list for the detail.
    void cetakMenunggu()
    {
        struct KeSandbox {
            uji::ProsesSandbox &s;
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        // Each gate holds back one reply until it is opened, so the test fixes the order of events
        // and does not depend on timing.
        auto pintuDetail = std::make_shared<uji::PintuUji>();
        auto pintuBayar = std::make_shared<uji::PintuUji>();
        kv.server.jawab("/api/Pembayaran_titipan_konsumen/get_kontrak_detail",
                        uji::ok("{'status':true,'data_kontrak':{'arkon_id':'5','detail_titipan':["
                                "{'arkond5_id':'1','link_nama':'Titipan ROW','arkond5_ttp_nom':'100',"
                                "'total_pembayaran':'100'}]}}")
                            .ditahan(pintuDetail));
        kv.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                        uji::ok("{'status':true,'list_pembayaran_titipan':[{'prop_ttp_id':'7','arkon_id':'5'}]}")
                            .ditahan(pintuBayar));
        const auto lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakTitipan k(Baris::dari(uji::objek(uji::j("{'arkon_id':'5','arkon_no':'K-5','prj_id':'11'}"))));
        RincianTitipan *r = buka(k, lokal);
        QTRY_COMPARE(kv.ke("/api/Pembayaran_titipan_konsumen/get_kontrak_detail").size(), 1);
        // Leaves time for a payment request sent too early to reach the server. Checking at once
        // could miss it.
        uji::tenang();
        QCOMPARE(kv.ke("/api/Pembayaran_titipan_konsumen/getAll").size(), 0);
        pintuDetail->buka();
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianTitipan::Keadaan::siap, 20000);
        QCOMPARE(r->tombolAksi(), r->tombolCetak());
        // The only term is paid 100 of 100, so printing is already the action, but its receipt
        // needs the payments. With that reply held back, the loading label stays in place and can
        // be checked without a race.
        QCOMPARE(r->tombolCetak()->label(), QStringLiteral("Memuat kuitansi…"));
        QVERIFY(!r->tombolCetak()->isEnabled());
        QTRY_COMPARE(kv.ke("/api/Pembayaran_titipan_konsumen/getAll").size(), 1);
        pintuBayar->buka();
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaanBayar(), RincianTitipan::Keadaan::siap, 20000);
        QCOMPARE(r->tombolCetak()->label(), QStringLiteral("Cetak Kuitansi"));
        QVERIFY(r->tombolCetak()->isEnabled());
        r->tombolTutupKaki()->klik();
        QVERIFY(tungguJawab());
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): the table and the cards, light and
    // dark, the paid-up footer, loading and failure.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                // False when the movement does not settle or the file cannot be saved, so one
                // QVERIFY covers both. A name comes out as
                // rincian_titipan_81002_bawah_1280_gelap.png.
                const auto simpan = [&](const QString &nama) {
                    return uji::tungguGerakDiam(jendela.get()) &&
                           jendela->grab().save(keluar + u"/rincian_titipan_"_qs + nama + u"_"_qs + akhir);
                };
                jendela->resize(lebar, 900);
                for (const char *id : {"81002", "81007"}) {
                    RincianTitipan *r = bukaDimuat(QString::fromLatin1(id));
                    QVERIFY(simpan(QString::fromLatin1(id)));
                    auto *gulir = r->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
                    // Scrolls to the end for a second picture, since the lower part of the page
                    // may not fit in the window.
                    gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
                    QVERIFY(simpan(QString::fromLatin1(id) + u"_bawah"_qs));
                    r->tombolTutupKaki()->klik();
                    QVERIFY(tungguJawab());
                    // Empties the optional and keeps the shared record. With the old answer left
                    // in, the next tungguJawab() would no longer be waiting for a new one.
                    jawab->reset();
                }
                // This id is not among the loaded contracts, so the dialog gets an empty contract
                // and shows its failure state.
                RincianTitipan *r = bukaDimuat(QStringLiteral("99999"));
                QVERIFY(simpan(u"gagal"_qs));
                r->tombolTutupKaki()->klik();
                QVERIFY(tungguJawab());
                jawab->reset();
            }
        }
        uji::terapkanTema();
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below, after the
// class.
QTEST_MAIN(RincianTitipanTest)
#include "rincian_titipan_test.moc"
