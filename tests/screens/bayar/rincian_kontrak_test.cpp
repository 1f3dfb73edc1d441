// The contract payment detail with the real client against the sandbox process.
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <QCoroSignal>

#include <algorithm>
#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/booking_fee.h"
#include "models/data_bayar.h"
#include "screens/bayar/rincian_kontrak.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// The one project whose contracts, payments and booking fees initTestCase loads for the cases.
const QString kProyek = QStringLiteral("17");

// A gate the page's payment data waits behind until the case opens it.
class Gerbang : public QObject {
    Q_OBJECT

public:
    // The signal is not remembered: it resumes only a coroutine that is already waiting, so open
    // the gate after dataGerbang has been called, not before.
    void buka() { emit dibuka(); }

Q_SIGNALS:
    void dibuka();
};

// A QCoro task starts at the call, so this one is already waiting on the gate when the caller gets
// it. The data and the error text are taken by value because the coroutine outlives the call; the
// gate is a bare pointer and must live until the wait has ended.
QCoro::Task<DataBayar> dataNanti(Gerbang *g, DataBayar data, std::optional<QString> galat)
{
    co_await qCoro(g, &Gerbang::dibuka);
    // Thrown only after the gate opens, so a failure arrives as late as the data would and the
    // waiting state can be seen first.
    if (galat)
        throw ApiException(*galat);
    co_return data;
}

// Runs on after the caller drops the returned task. The shared pointer keeps the place for the
// answer alive until then, and the optional stays empty until the dialog answers, which tells "no
// answer yet" from an answer of false.
QCoro::Task<void> catatJawab(QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> keluar)
{
    const bool b = co_await std::move(t);
    *keluar = b;
}

// "<text>|<sub>" of each cell of a table's shown rows, one line per row, cells joined by " ; ".
QStringList teksBaris(const TabelLaporan *t)
{
    QStringList h;
    for (const QList<SelTabel> &b : t->barisTampil()) {
        QStringList sel;
        for (const SelTabel &s : b)
            sel << s.teks + (s.sub ? u'|' + *s.sub : QString());
        h << sel.join(QStringLiteral(" ; "));
    }
    return h;
}

} // namespace

// One sandbox and one login serve all cases; the window, the gate and the answer are made anew for
// each. The cases open the dialog on that window, find it again as the window's child and read its
// answer from jawab.
class RincianKontrakTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::shared_ptr<KaveraApi> api;
    // Fetched once. The dialog gets a copy through the gate, and dimuat works out the history it
    // expects from the same data.
    DataBayar data;
    QList<KontrakBayar> kontrak;
    std::unique_ptr<QWidget> jendela;
    std::unique_ptr<Gerbang> gerbang;
    std::shared_ptr<std::optional<bool>> jawab;

    // An id that is not in the list gives a row holding nothing but that id instead of a failure
    // here. That lets a case open a contract whose detail can't be loaded, but a mistyped id also
    // shows up only later.
    KontrakBayar kontrakId(const QString &id)
    {
        for (const KontrakBayar &k : kontrak)
            if (k.id() == id)
                return k;
        return KontrakBayar(Baris::dari(boost::json::object{{"arkon_id", id.toStdString()}}));
    }

    RincianKontrak *buka(const KontrakBayar &k, HasilBersama<DataBayar> d)
    {
        catatJawab(RincianKontrak::buka(jendela.get(), api, k, d), jawab);
        RincianKontrak *r = nullptr;
        // QTRY_VERIFY leaves with a plain return when it fails, which a function returning a
        // pointer can't hold, so it sits in a lambda of its own.
        [&] { QTRY_VERIFY((r = jendela->findChild<RincianKontrak *>())); }();
        return r;
    }
    // Binds to the gate of the moment: call it after init, or after a new gate has been put in
    // place.
    HasilBersama<DataBayar> dataGerbang(std::optional<QString> galat = std::nullopt)
    {
        return HasilBersama<DataBayar>(dataNanti(gerbang.get(), data, galat));
    }
    bool tungguJawab()
    {
        // Waits for the answer and also for the dialog to be gone, so that the next buka can't
        // find the old dialog under the same window.
        return tungguSampai([&] { return jawab->has_value() && !jendela->findChild<RincianKontrak *>(); }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes first, since the login and the fetches below are answered by the sandbox.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // Shortens the dialog's motion to 1 ms for all cases, so opening and closing hardly add to
        // the waits.
        DialogMotion::durasiMs() = 1;
        const UserSession sesi = tunggu(AuthService::login("KRS", "demo123", "kasir"));
        api = std::make_shared<KaveraApi>(sesi);
        kontrak = tunggu(api->fetchKontrakBayar(kProyek));
        // The dates are set wide, 2000 to 2100, so that the range leaves out none of the sandbox's
        // payments.
        const QList<PembayaranKonsumen> bayar =
            tunggu(api->fetchPembayaran(QDate(2000, 1, 1), kProyek, QDate(2100, 1, 1)));
        const QList<PenerimaanBf> fee = tunggu(api->fetchPenerimaanBf(kProyek));
        data = DataBayar(bayar, fee);
    }

    void init()
    {
        uji::terapkanTema();
        jendela = std::make_unique<QWidget>();
        jendela->resize(1280, 900);
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
        gerbang = std::make_unique<Gerbang>();
        jawab = std::make_shared<std::optional<bool>>();
    }

    void cleanup()
    {
        // The order matters: the window goes first and takes an open dialog with it, then the gate
        // opens so that a coroutine still waiting can end, and the gate itself goes last, once
        // events and network are quiet.
        jendela.reset();
        gerbang->buka();
        uji::tenang();
        QVERIFY(uji::tungguJaringanSepi());
        gerbang.reset();
    }

    // Loading, then the totals, the schedule and (once the page's data arrives) the history of
    // a contract with a late term and a 50-sen balance; "Bayar Tagihan" answers true.
    void dimuat()
    {
        const KontrakBayar k = kontrakId(QStringLiteral("81007"));
        RincianKontrak *r = buka(k, dataGerbang());
        QCOMPARE(r->judul(), QStringLiteral("Rincian Pembayaran"));
        QCOMPARE(r->subjudul(), subjudulRincian(k));
        QCOMPARE(r->keadaan(), RincianKontrak::Keadaan::memuat);
        QVERIFY(r->findChild<MemuatIsi *>());
        QCOMPARE(r->tombolBayar()->label(), QStringLiteral("Bayar Tagihan"));
        // Paying doesn't wait for the detail: the button works while it loads.
        QVERIFY(r->tombolBayar()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianKontrak::Keadaan::siap, 20000);

        const TotalRincian t = *r->totalRincian();
        QStringList ubin;
        // Label and value are joined, so one comparison checks the tiles' texts, number and order.
        for (const UbinAngka *u : r->ubin())
            ubin << u->label() + u'=' + u->nilai();
        QCOMPARE(ubin, (QStringList{QStringLiteral("Total Tagihan=") + rupiah(t.total),
                                    QStringLiteral("Sudah Dibayar=") + rupiah(t.dibayar),
                                    QStringLiteral("Sisa Tagihan=") + (t.lunas() ? u"Lunas"_qs : rupiah(t.sisa))}));
        QVERIFY(r->ubin().at(2)->sorot());
        QCOMPARE(r->teksTerbayarTampil(), teksTerbayar(t.rasio));
        QCOMPARE(r->bilah()->fraksi(), t.rasio);
        QCOMPARE(r->bilah()->gaya().tinggi, 8);

        // The schedule: one row per term, the late one and the 50-sen one as the rules say.
        QVERIFY(r->tabelTermin());
        const QStringList termin = teksBaris(r->tabelTermin());
        // The cells are joined in order, so ending in " hari" means the days late stand at the end
        // of the row's last cell.
        QVERIFY2(std::any_of(termin.begin(), termin.end(),
                             [](const QString &s) { return s.contains(u"Terlambat ") && s.endsWith(u" hari"); }),
                 qPrintable(termin.join(u'\n')));
        // The table's foot must agree with the first tile, though it is written by ribuan and the
        // tile by rupiah.
        QCOMPARE(r->tabelTermin()->total()->at(2).teks, ribuan(t.total));

        // The history waits for the page's data with a spinner.
        QCOMPARE(r->keadaanRiwayat(), RincianKontrak::Keadaan::memuat);
        QVERIFY(r->findChild<IndikatorPutar *>(QStringLiteral("rincianKontrak.memuatRiwayat")));
        // No count is shown while waiting, not a count of zero.
        QCOMPARE(r->teksJumlahRiwayat(), QString());
        gerbang->buka();
        QTRY_COMPARE(r->keadaanRiwayat(), RincianKontrak::Keadaan::siap);
        const QList<EntriRiwayat> riwayat = riwayatBayar(data, k);
        QVERIFY(!riwayat.isEmpty());
        QVERIFY(r->tabelRiwayat());
        QCOMPARE(r->tabelRiwayat()->barisTampil().size(), riwayat.size());
        QCOMPARE(r->teksJumlahRiwayat(), QString::number(riwayat.size()) + u" kali bayar"_qs);
        QCOMPARE(r->tabelRiwayat()->total()->at(5).teks, ribuan(jumlahRiwayat(riwayat)));
        // Kavera's text is a plain tooltip.
        const SelTabel &untuk = r->tabelRiwayat()->barisTampil().at(0).at(2);
        // The conversion escapes markup, so a text such as "<b>" would be shown as typed and not
        // taken as rich text.
        QCOMPARE(untuk.tooltip, std::optional<QString>(Qt::convertFromPlainText(untuk.teks, Qt::WhiteSpaceNormal)));

        r->tombolBayar()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, true);
    }

    // The sandbox's 50-sen balance and late term in the schedule of 81007.
    void sisaLimaPuluhSen()
    {
        // No dialog here: the rules are run directly on the fetched detail and arrears.
        const KontrakBayar k = kontrakId(QStringLiteral("81007"));
        const Tunggakan tg = tunggu(api->fetchTunggakan(k.id()));
        const KontrakDetail d = tunggu(api->fetchKontrakDetail(k.id()));
        const QList<TerminRincian> b = terminRincian(d, tg);
        const QHash<QString, TerminTagihan> indeks = indeksTunggakan(tg);
        bool adaSen = false;
        for (const TerminKontrak &t : d.jadwal) {
            // Above 0 and below 100 sen is a balance of less than one rupiah: 50 passes, while 0
            // and 100 don't.
            const qint64 s = sen(indeks.value(t.id).data, "saldo");
            if (s > 0 && s < 100)
                adaSen = true;
        }
        QVERIFY(adaSen);
        QVERIFY(std::any_of(b.begin(), b.end(),
                            [](const TerminRincian &x) { return x.status == StatusTermin::terlambat; }));
    }

    // A failed detail: the failure text, and the pay button still usable; "Tutup" answers false.
    void gagal()
    {
        // The page data is a default one without a gate, as this case looks only at the detail.
        RincianKontrak *r = buka(kontrakId(QStringLiteral("99999")), HasilBersama<DataBayar>());
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianKontrak::Keadaan::gagal, 20000);
        QVERIFY2(r->teksGalat().startsWith(u"Rincian tidak dapat dimuat: "), qPrintable(r->teksGalat()));
        QCOMPARE(r->teksGalat(), QStringLiteral("Rincian tidak dapat dimuat: ") + *r->galat());
        QCOMPARE(r->tombolBayar()->label(), QStringLiteral("Bayar Tagihan"));
        QVERIFY(r->tombolBayar()->isEnabled());
        r->tombolTutupKaki()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, false);
    }

    // A failed page data touches only the history; the close icon answers false.
    void riwayatGagal()
    {
        RincianKontrak *r = buka(kontrakId(QStringLiteral("81009")), dataGerbang(QStringLiteral("Server sibuk.")));
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianKontrak::Keadaan::siap, 20000);
        // Opened only after the detail is ready, which shows that the schedule doesn't depend on
        // the page's data.
        gerbang->buka();
        QTRY_COMPARE(r->keadaanRiwayat(), RincianKontrak::Keadaan::gagal);
        QCOMPARE(r->teksRiwayat(), QStringLiteral("Riwayat pembayaran gagal dimuat: Server sibuk."));
        QVERIFY(!r->tabelRiwayat());
        // The schedule stays in place beside the failed history.
        QVERIFY(r->tabelTermin());
        r->tombolTutup()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, false);
    }

    // A paid-off contract (from a test server): "Lunas", the success bar and "Sudah Lunas"
    // disabled; without a schedule the bill is the contract row's and the schedule says so.
    void lunas_data()
    {
        QTest::addColumn<QByteArray>("jadwal");
        QTest::addColumn<qint64>("total");
        // With a schedule the total is the sum of its terms, here one of 300000000; with an empty
        // one it falls back to the contract row's nom_jual_total, 154000000.
        QTest::newRow("satu termin") << uji::j("[{'arkond_id':'1','arkond_termin':'1','link_nama':'Tunai Keras',"
                                               "'arkond_subtotal':'300000000'}]")
                                     << qint64(300000000);
        QTest::newRow("tanpa jadwal") << uji::j("[]") << qint64(154000000);
    }
    void lunas()
    {
        QFETCH(QByteArray, jadwal);
        QFETCH(qint64, total);
        // Back to the sandbox once the test server has gone (it puts back the build's addresses).
        struct KeSandbox {
            uji::ProsesSandbox &s;
            // Locals are destroyed in reverse order, so this runs after kv, declared below it, is
            // gone. It also runs when a failed check leaves the case early.
            ~KeSandbox() { alamat::aturUntukUji(s.alamatKavera(), s.alamatWeb(), s.alamatPendamping()); }
        } keSandbox{sandbox};
        uji::KaveraUji kv;
        kv.server.jawab("/api/Kontrak/getById",
                        uji::JawabanUji::json("{\"status\":true,\"kontrak\":{\"arkon_id\":\"5\","
                                              "\"jadwal_pembayaran_cicilan\":" +
                                              jadwal + "}}"));
        // A balance of 0.00 for term 1 is what makes the contract paid off.
        kv.server.jawab(
            "/api/Pembayaran_konsumen/get_tunggakkan",
            uji::JawabanUji::json(uji::j("{'status':true,'data':{'termin':[{'arkond_id':'1','saldo':'0.00'}]}}")));
        const std::shared_ptr<KaveraApi> lokal = std::make_shared<KaveraApi>(uji::sesiKasir());
        const KontrakBayar k(Baris::dari(uji::objek(uji::j("{'arkon_id':'5','nom_jual_total':'154000000'}"))));
        // Not through the buka helper, which would use the sandbox's client instead of lokal.
        catatJawab(RincianKontrak::buka(jendela.get(), lokal, k, HasilBersama<DataBayar>()), jawab);
        RincianKontrak *r = nullptr;
        QTRY_VERIFY((r = jendela->findChild<RincianKontrak *>()));
        QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianKontrak::Keadaan::siap, 20000);
        QCOMPARE(r->totalRincian()->total, total);
        QCOMPARE(r->ubin().at(2)->nilai(), QStringLiteral("Lunas"));
        QCOMPARE(r->teksTerbayarTampil(), QStringLiteral("100,0% terbayar"));
        QCOMPARE(r->bilah()->warna(), Tok::aktif().sukses);
        QCOMPARE(r->tombolBayar()->label(), QStringLiteral("Sudah Lunas"));
        QVERIFY(!r->tombolBayar()->isEnabled());
        // The table is missing exactly when the schedule is empty, so one line covers both data
        // rows.
        QCOMPARE(r->tabelTermin() == nullptr, jadwal == "[]");
        QCOMPARE(r->teksTermin(), jadwal == "[]" ? QStringLiteral("Jadwal termin tidak tersedia.") : QString());
        // Called directly, past the disabled button, to check that the method itself refuses.
        r->bayar(); // nothing while paid off
        // Lets pending events run first, so that a wrongly given answer would have arrived before
        // the check.
        uji::tenang();
        QVERIFY(!jawab->has_value());
        r->tombolTutupKaki()->klik();
        QVERIFY(tungguJawab());
        QCOMPARE(**jawab, false);
        // Waits here and not only in cleanup, because kv ends with this function and its requests
        // must be done by then.
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): loaded, wide and narrow, light and
    // dark, and the loading and failed states.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // Two themes by two widths with four pictures each, 16 in all, with names such as
        // rincian_kontrak_gagal_600_gelap.png.
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                jendela->resize(lebar, 900);
                RincianKontrak *r = buka(kontrakId(QStringLiteral("81007")), dataGerbang());
                QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianKontrak::Keadaan::siap, 20000);
                // A fixed wait, since tungguGerakDiam can't find stillness while the spinner
                // turns.
                QTest::qWait(600); // the history's spinner turns for as long as it waits
                QVERIFY(jendela->grab().save(keluar + u"/rincian_kontrak_menunggu_"_qs + akhir));
                gerbang->buka();
                QTRY_COMPARE(r->keadaanRiwayat(), RincianKontrak::Keadaan::siap);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/rincian_kontrak_"_qs + akhir));
                // Scrolled to the end: the history.
                auto *gulir = r->findChild<QScrollArea *>(QStringLiteral("kerangka.gulir"));
                QVERIFY(gulir);
                gulir->verticalScrollBar()->setValue(gulir->verticalScrollBar()->maximum());
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/rincian_kontrak_riwayat_"_qs + akhir));
                r->tombolTutupKaki()->klik();
                QVERIFY(tungguJawab());
                // Empties the shared optional itself, so the next dialog's answer can't be
                // mistaken for this one.
                jawab->reset();
                // The old gate has been opened and nothing waits on it any more; the next round's
                // dataGerbang takes this one.
                gerbang = std::make_unique<Gerbang>();
                r = buka(kontrakId(QStringLiteral("99999")), HasilBersama<DataBayar>());
                QTRY_COMPARE_WITH_TIMEOUT(r->keadaan(), RincianKontrak::Keadaan::gagal, 20000);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/rincian_kontrak_gagal_"_qs + akhir));
                r->tombolTutupKaki()->klik();
                QVERIFY(tungguJawab());
                jawab->reset();
            }
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(RincianKontrakTest)
#include "rincian_kontrak_test.moc"
