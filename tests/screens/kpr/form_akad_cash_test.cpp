// The cash signing dialog against the real sandbox process: a signing recorded, "Belum Akad"
// clearing the date, the customer documents of the unit, and a refused or timed-out save that
// keeps the form open with its choices.
#include <QTest>

#include <boost/json.hpp>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/proses_kpr.h"
#include "screens/berkas_konsumen.h"
#include "screens/kpr/form_akad_cash.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Drives the signing dialog in a real window and checks both what it shows and what the server
// then holds. buka() starts the dialog as a coroutine and returns the live form, its answer lands
// later in `hasil`, and unit() reads the row back from the server. Each test replaces the dialog's
// hooks through `penjaga`, and cleanup() puts them back once the window is gone. The tests share
// one login and one server, and those that check the unit expect 81007 to be unsigned, so catat()
// signs it and then clears it again.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanLangsung;
    using KaveraApi::KaveraApi;
};

// Filled by the confirmation hook that init() installs; shared by pointer because the hook keeps
// its own copy of that pointer.
struct Konfirmasi {
    int jumlah = 0;
    QString judul;
    QString teks;
};

// The fill comes first because a new pixmap has undefined content and DrawChildren alone leaves
// out the window's own background.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

class FormAkadCashTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<ApiUji> api;
    std::unique_ptr<QWidget> jendela;
    // Has three states: outer optional empty while the dialog is open, inner one empty when it
    // closed without a value, otherwise the bool it returned.
    std::shared_ptr<std::optional<std::optional<bool>>> hasil;
    std::shared_ptr<Konfirmasi> konfirmasi;
    uji::PenjagaHook penjaga;
    // The real hooks, read in initTestCase() before init() first replaces one, so that a test can
    // put the real dialog back.
    FormAkadCash::BukaBerkas asliBerkas;
    FormAkadCash::Konfirmasi asliKonfirmasi;

    // Fetches the list of project 17 anew on each call, so the answer shows what the server holds
    // now; nullopt when the id is not listed.
    std::optional<AkadUnit> unit(const QString &arkonId)
    {
        for (const AkadUnit &a : tunggu(api->fetchAkadKredit(QStringLiteral("17"))))
            if (a.arkonId() == arkonId)
                return a;
        return std::nullopt;
    }

    // Opening again destroys the previous window together with its form, so a form pointer from an
    // earlier call must not be used afterwards.
    FormAkadCash *buka(const AkadUnit &u, int lebar = 1280)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, 860);
        // Shown before the form exists because isVisible() on a child is false while its window is
        // hidden.
        jendela->show();
        // A new result for each opening: the wait for the second save in catat() would otherwise
        // pass at once on the first save's answer.
        hasil = std::make_shared<std::optional<std::optional<bool>>>();
        // Everything is passed as a parameter and nothing captured: parameters are copied into the
        // coroutine frame, while captures would die with this temporary lambda at the first
        // suspension. The returned task is dropped, and the coroutine still runs on to set the
        // result.
        [](QWidget *w, std::shared_ptr<KaveraApi> a, AkadUnit un,
           std::shared_ptr<std::optional<std::optional<bool>>> h) -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> t = FormAkadCash::buka(w, un, a);
            *h = co_await std::move(t);
        }(jendela.get(), api, u, hasil);
        FormAkadCash *f = nullptr;
        // QTRY_VERIFY leaves with a bare return on failure, which only a void function allows,
        // hence the lambda. After a failure the caller still goes on, with a null form.
        [&] { QTRY_VERIFY((f = jendela->findChild<FormAkadCash *>())); }();
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        // Set through a reference, so it holds for every dialog of the run; the waits then do not
        // depend on animations.
        DialogMotion::durasiMs() = 1;
        asliBerkas = FormAkadCash::bukaBerkas();
        asliKonfirmasi = FormAkadCash::konfirmasi();
        sesi = tunggu(AuthService::login("KRS", "demo123", "kpr"));
        api = std::make_shared<ApiUji>(sesi);
    }

    void init()
    {
        uji::terapkanTema();
        konfirmasi = std::make_shared<Konfirmasi>();
        // Answers yes at once, so a click on "Simpan" goes straight on to the save while the title
        // and text stay available for checking.
        penjaga.ganti(FormAkadCash::konfirmasi(),
                      [k = konfirmasi](QWidget *, QString judul, QString teks) -> QCoro::Task<bool> {
                          ++k->jumlah;
                          k->judul = judul;
                          k->teks = teks;
                          co_return true;
                      });
    }

    void cleanup()
    {
        sandbox.tunda(0);
        jendela.reset();
        // processEvents() alone may leave deleteLater() objects alive, so their events are sent
        // explicitly; it is repeated because handling one round can post more.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        uji::tungguJaringanSepi();
        penjaga.pulihkan();
    }

    // A unit paid in part opens as "Sudah Akad" today with the warning; "Belum Akad" hides the
    // date and the warning; "Berkas Konsumen" opens the unit's documents, also while it saves.
    void awal()
    {
        const std::optional<AkadUnit> u = unit(QStringLiteral("81007"));
        QVERIFY(u && !u->sudahAkad() && !u->tanggalAkad());
        FormAkadCash *f = buka(*u);
        QVERIFY(f->akad());
        QCOMPARE(f->tanggal(), QDate::currentDate());
        QCOMPARE(f->pilihStatus()->nilai(), QStringLiteral("Sudah Akad"));
        QVERIFY(f->fieldTanggal()->isVisible());
        QCOMPARE(f->fieldTanggal()->awal(), QDate(2015, 1, 1));
        QCOMPARE(f->fieldTanggal()->akhir(), QDate::currentDate());
        QVERIFY(f->teksPeringatan()->isVisible());
        QVERIFY(f->teksPeringatan()->teks().startsWith(QStringLiteral("Pembayaran baru ")));
        // The facts are read by position: 0 is the PPJB, 1 the price and 3 the signing state.
        QCOMPARE(f->fakta().size(), 4);
        QCOMPARE(f->fakta().at(0).first, QStringLiteral("PPJB"));
        QVERIFY(f->fakta().at(0).second.startsWith(u->ppjb()));
        QCOMPARE(f->fakta().at(1).second, rupiah(u->hargaJual()));
        QCOMPARE(f->fakta().at(3).second, QStringLiteral("Belum"));

        f->pilihStatus()->setNilai(QStringLiteral("Belum Akad"));
        f->setAkad(false);
        QVERIFY(!f->fieldTanggal()->isVisible());
        QVERIFY(!f->teksPeringatan()->isVisible());

        auto dibuka = std::make_shared<QStringList>();
        // Records the ids in the order customer, project, unit and opens nothing, so the arguments
        // can be checked apart from the real dialog.
        penjaga.ganti(FormAkadCash::bukaBerkas(),
                      [dibuka](QWidget *, QString cus, QString prj, UserSession, QString prop) -> QCoro::Task<bool> {
                          *dibuka = {cus, prj, prop};
                          co_return false;
                      });
        f->tombolBerkas()->klik();
        QTRY_COMPARE(*dibuka, (QStringList{u->konsumenId(), u->proyekId(), u->propId()}));
        QVERIFY(!hasil->has_value());
        // The real one: the documents dialog over the form.
        FormAkadCash::bukaBerkas() = asliBerkas;
        f->tombolBerkas()->klik();
        DialogBerkas *berkas = nullptr;
        QTRY_VERIFY((berkas = jendela->findChild<DialogBerkas *>()));
        // Climbs to the DialogMotion that holds the documents, since a search from the window
        // could return the form's own layer and close the wrong dialog.
        QWidget *atas = berkas;
        while (atas && !qobject_cast<DialogMotion *>(atas))
            atas = atas->parentWidget();
        QVERIFY(atas);
        static_cast<DialogMotion *>(atas)->tutup();
        QTRY_VERIFY(!jendela->findChild<DialogBerkas *>());
        QVERIFY(!hasil->has_value());
        f->tombolBatal()->klik();
        QTRY_VERIFY(hasil->has_value());
        // The two stars unwrap the shared pointer and the outer optional; "Batal" yields false,
        // which differs from closing without a value.
        QCOMPARE(**hasil, std::optional<bool>(false));
    }

    // A refused or timed-out save keeps the form open with its message and choices; a tap
    // outside while it saves does not close it.
    void simpanGagal_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("tundaMs");
        QTest::addColumn<QString>("harap");
        // Marked signed but with an empty date, which the server itself refuses without any delay.
        QTest::newRow("ditolak") << R"([{"arkon_id":"81007","is_akad":"1","tgl_akad":""}])" << 0
                                 << "Tanggal akad tidak valid.";
        // The 3000 ms delay outlasts the request's time-out. Id 99 is used instead of 81007, so a
        // request handled late cannot alter the unit read at the end.
        QTest::newRow("waktu habis")
            << R"([{"arkon_id":"99","is_akad":"0","tgl_akad":""}])" << 3000
            << "Server tidak menjawab; perubahan mungkin sudah tersimpan. Muat ulang datanya sebelum mencoba lagi.";
    }
    void simpanGagal()
    {
        QFETCH(QString, body);
        QFETCH(int, tundaMs);
        QFETCH(QString, harap);
        // Ignores the body the form built and sends the row's body instead, so the form meets a
        // real server answer to a request it would not make itself.
        penjaga.ganti(FormAkadCash::simpanAkad(),
                      [api = api, body](std::shared_ptr<KaveraApi>, FormBody, QString) -> QCoro::Task<BookingResult> {
                          QCoro::Task<BookingResult> t =
                              api->_simpanLangsung(QStringLiteral("Akad_kredit/save_all"),
                                                   FormBody{{"item_akad_kredit", body}}, {}, false, 1);
                          co_return co_await std::move(t);
                      });
        const std::optional<AkadUnit> u = unit(QStringLiteral("81007"));
        FormAkadCash *f = buka(*u);
        // Three days back differs from the default of today, so the later check proves that the
        // choice was kept and not reset.
        const QDate tgl = QDate::currentDate().addDays(-3);
        f->setTanggal(tgl);
        // Set only after the unit is fetched and the form is open, so that just the save and what
        // follows it are slowed.
        QVERIFY(sandbox.tunda(tundaMs));
        f->tombolSimpan()->klik();
        QTRY_VERIFY(f->sibuk());
        QCOMPARE(konfirmasi->judul, QStringLiteral("Simpan akad?"));
        QCOMPARE(f->tombolSimpan()->label(), QStringLiteral("Menyimpan…"));
        QVERIFY(!f->tombolSimpan()->isEnabled() && !f->tombolBatal()->isEnabled());
        QVERIFY(!f->pilihStatus()->isEnabled() && !f->fieldTanggal()->isEnabled());
        QVERIFY(f->tombolBerkas()->isEnabled());
        // The hook answers without a dialog of its own, so the layer found here is the form's; (4,
        // 4) is its corner, beside the form.
        auto *d = jendela->findChild<DialogMotion *>();
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(d, Qt::Key_Escape);
        // The default wait of five seconds leaves little room above the 3000 ms delay, so a longer
        // limit is given.
        QTRY_VERIFY_WITH_TIMEOUT(!f->sibuk(), 20000);
        QVERIFY(!hasil->has_value());
        QCOMPARE(f->galat().value_or(QString()), harap);
        QCOMPARE(f->teksGalat()->teks(), harap);
        QVERIFY(f->teksGalat()->isVisible());
        QVERIFY(f->akad());
        QCOMPARE(f->tanggal(), tgl);
        QVERIFY(f->tombolSimpan()->isEnabled() && f->tombolBatal()->isEnabled() && f->pilihStatus()->isEnabled());
        // Asks the server again, because the form's message alone does not prove that nothing was
        // stored.
        QVERIFY(!unit(QStringLiteral("81007"))->sudahAkad());
    }

    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        const std::optional<AkadUnit> u = unit(QStringLiteral("81007"));
        for (bool gelap : {false, true}) {
            for (int lebar : {1280, 600}) {
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                // Waits for motion to stop before drawing; "awal" at width 1280 in the light theme
                // gives akad_cash_awal_1280_terang.png.
                const auto simpan = [&](const QString &nama) {
                    return uji::tungguGerakDiam(jendela.get()) &&
                           diLatar(jendela.get()).save(keluar + u"/akad_cash_"_qs + nama + u"_"_qs + akhir);
                };
                FormAkadCash *f = buka(*u, lebar);
                QVERIFY(simpan(u"awal"_qs));
                f->pilihStatus()->setNilai(QStringLiteral("Belum Akad"));
                f->setAkad(false);
                QVERIFY(simpan(u"belum"_qs));
                // Qt Test calls these two only around the whole test, so they are called by hand
                // for each combination. init() also resets the theme, which is why the loop
                // applies it again before opening.
                cleanup();
                init();
            }
        }
        uji::terapkanTema();
    }

    // The signing recorded: the form closes with true and says so; the unit reads signed on
    // the date chosen. "Belum Akad" then clears it, sending an empty date.
    // A double click on "Simpan": the first click opens the confirmation, and the second press,
    // which lands on it, is not taken as its answer.
    void simpanKlikGanda()
    {
        // Undoes the automatic yes from init(), since this test needs the real confirmation on
        // screen.
        penjaga.ganti(FormAkadCash::konfirmasi(), asliKonfirmasi);
        const std::optional<AkadUnit> u = unit(QStringLiteral("81007"));
        QVERIFY(u && !u->sudahAkad());
        FormAkadCash *f = buka(*u);
        uji::tenang();
        // Window coordinates, so the second click goes to whatever lies on top at that point by
        // then, not to the button itself.
        const QPoint p = f->tombolSimpan()->mapTo(jendela.get(), f->tombolSimpan()->rect().center());
        // Both clicks carry explicit times, 70,000,000 and 70,000,150, so their gap does not
        // depend on how long the confirmation takes to appear.
        const quint64 t0 = 70'000'000;
        uji::klikDi(*jendela, p, t0);
        QWidget *tanya = nullptr;
        QTRY_VERIFY((tanya = jendela->findChild<QWidget *>(QStringLiteral("kpr.konfirmasi"))));
        uji::klikDi(*jendela, p, t0 + 150, true);
        uji::tenang();
        QPointer<QWidget> masih(jendela->findChild<QWidget *>(QStringLiteral("kpr.konfirmasi")));
        QVERIFY(masih);
        // The widget can still exist while its layer is closing, so finding it is not enough: the
        // layer must also not be on its way out.
        auto *lapis = jendela->findChildren<DialogMotion *>().last();
        QVERIFY(lapis->isAncestorOf(masih) && !lapis->menutup());
        QVERIFY(!hasil->has_value());
        QVERIFY(!unit(QStringLiteral("81007"))->sudahAkad());
        auto *tidak = masih->findChild<Tombol *>(QStringLiteral("dialog.tidak"));
        QVERIFY(tidak);
        tidak->klik();
        QTRY_VERIFY(!jendela->findChild<QWidget *>(QStringLiteral("kpr.konfirmasi")));
        QVERIFY(!hasil->has_value());
        QVERIFY(!f->sibuk());
    }

    void catat()
    {
        const std::optional<AkadUnit> u = unit(QStringLiteral("81007"));
        FormAkadCash *f = buka(*u);
        const QDate tgl = QDate::currentDate().addDays(-2);
        f->setTanggal(tgl);
        f->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, std::optional<bool>(true));
        QCOMPARE(konfirmasi->teks, QStringLiteral("%1 (%2) akan ditandai SUDAH AKAD tanggal %3.")
                                       .arg(u->konsumen(), u->blok(), tanggalPanjang(tgl)));
        QVERIFY(!snack::sekarang(jendela.get()).isEmpty());
        // Read anew because `u` keeps the values from before the save.
        std::optional<AkadUnit> lagi = unit(QStringLiteral("81007"));
        QVERIFY(lagi->sudahAkad());
        QCOMPARE(lagi->tanggalAkad()->date(), tgl);

        // Opened again: its saved date and "Sudah" in the facts.
        FormAkadCash *g = buka(*lagi);
        QCOMPARE(g->tanggal(), tgl);
        QCOMPARE(g->fakta().at(3).second, QStringLiteral("Sudah · ") + dmy(tgl));
        auto dikirim = std::make_shared<FormBody>();
        // Keeps a copy of the body and then does the real save, so both what was sent and what was
        // stored can be checked.
        penjaga.ganti(
            FormAkadCash::simpanAkad(),
            [dikirim](std::shared_ptr<KaveraApi> a, FormBody body, QString detail) -> QCoro::Task<BookingResult> {
                *dikirim = body;
                QCoro::Task<BookingResult> t = a->simpanAkadKredit(std::move(body), std::move(detail));
                co_return co_await std::move(t);
            });
        g->setAkad(false);
        g->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, std::optional<bool>(true));
        QCOMPARE(konfirmasi->teks, QStringLiteral("%1 (%2) akan ditandai BELUM AKAD dan tanggal akadnya dikosongkan.")
                                       .arg(u->konsumen(), u->blok()));
        // The field holds JSON text: an array whose first object is the unit, with its values as
        // strings, so unsigned is "0" and not a number.
        const boost::json::object o = boost::json::parse((*dikirim)[QStringLiteral("item_akad_kredit")].toStdString())
                                          .as_array()
                                          .at(0)
                                          .as_object();
        QCOMPARE(QString::fromStdString(std::string(o.at("is_akad").as_string())), QStringLiteral("0"));
        QCOMPARE(QString::fromStdString(std::string(o.at("tgl_akad").as_string())), QString());
        // Also leaves the unit unsigned on the shared server, as it was before this test.
        QVERIFY(!unit(QStringLiteral("81007"))->sudahAkad());
    }
};

QTEST_MAIN(FormAkadCashTest)
#include "form_akad_cash_test.moc"
