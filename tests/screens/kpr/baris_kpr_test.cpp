// The rows of the mortgage lists, built from the sandbox's files and cash units: the cells each
// shows, wide and narrow, and pictures of both lists.
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "models/proses_kpr.h"
#include "models/tahap_kpr.h"
#include "screens/kpr/baris_kpr.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Only the children are drawn over the filled page colour; the widget's own background is left out
// because DrawWindowBackground isn't passed.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

// QObject has to come first among the bases, as moc requires. The sandbox's data is loaded once
// and only read by the tests, so they can run in any order.
class BarisKprTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    // Built from the session that the login returns, so it cannot exist before initTestCase() has
    // logged in.
    std::shared_ptr<KaveraApi> api;
    QList<ProsesKpr> berkas;
    QList<AkadUnit> cash;

private slots:
    void initTestCase()
    {
        // The sandbox has to be running before the login, because the session and the lists below
        // come from it.
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = tunggu(AuthService::login("KRS", "demo123", "kpr"));
        api = std::make_shared<KaveraApi>(sesi);
        for (const char *proyek : {"11", "14", "17", "20"})
            berkas += tunggu(api->fetchProsesKpr(QString::fromLatin1(proyek)));
        // The answer holds units of more than one kind of payment, so only those that report
        // cash() are kept for the cash rows.
        for (const char *proyek : {"11", "14", "17", "20"})
            for (const AkadUnit &u : tunggu(api->fetchAkadKredit(QString::fromLatin1(proyek))))
                if (u.cash())
                    cash << u;
        // The tests loop over these lists and would pass without checking anything if they were
        // empty. More than 5 files also means that the narrow picture gets its full six rows.
        QVERIFY(berkas.size() > 5);
        QVERIFY(!cash.isEmpty());
    }

    // Every file's row shows its customer, bank, stage text and badge; a tap opens it.
    void kprBaris()
    {
        for (bool sempit : {false, true}) {
            for (const ProsesKpr &p : berkas) {
                int dibuka = 0;
                // The row is made without a parent, so the unique_ptr owns it. The callback counts
                // in a local that is declared earlier and therefore outlives the row.
                std::unique_ptr<BarisDaftar> b(lotwise::barisKpr(p, false, sempit, [&] { ++dibuka; }));
                QCOMPARE(b->findChild<TeksDua *>(QStringLiteral("kpr.baris.konsumen"))->utama(), p.konsumen());
                const TeksDua *bank = b->findChild<TeksDua *>(QStringLiteral("kpr.baris.bank"));
                // A file without a bank shows a fixed text in its place, never an empty cell.
                QCOMPARE(bank->utama(), p.bank().isEmpty() ? QStringLiteral("Bank belum dipilih") : p.bank());
                QCOMPARE(b->findChild<TeksTema *>(QStringLiteral("kpr.baris.teksTahap"))->teks(),
                         kpr::teksTahapFile(p).teks);
                QCOMPARE(b->findChild<Pill *>(QStringLiteral("kpr.baris.status"))->teks(), labelStatusKpr(p.status()));
                QCOMPARE(b->findChild<TeksTema *>(QStringLiteral("kpr.baris.persen"))->teks(), p.teksPersen());
                // The stage dots exist exactly when the file has a stage; otherwise the widget is
                // not created at all, rather than hidden.
                QCOMPARE(b->findChild<TitikTahap *>() != nullptr, !p.tanpaTahap());
                // The row is never shown, so no layout gives it a size. It is set by hand, with
                // the height that belongs to the width, so that the click at 8, 8 falls inside it.
                b->resize(sempit ? 400 : 1100, b->heightForWidth(sempit ? 400 : 1100));
                QTest::mouseClick(b.get(), Qt::LeftButton, {}, QPoint(8, 8));
                QCOMPARE(dibuka, 1);
            }
        }
    }

    void cashBaris()
    {
        for (const AkadUnit &u : cash) {
            // The empty callback is enough here, since these rows are read and not tapped.
            std::unique_ptr<BarisDaftar> b(lotwise::barisCash(u, true, false, {}));
            QCOMPARE(b->findChild<TeksTema *>(QStringLiteral("kpr.cash.teksBayar"))->teks(), kpr::teksPembayaran(u));
            QCOMPARE(b->findChild<Pill *>(QStringLiteral("kpr.cash.status"))->teks(),
                     u.sudahAkad() ? QStringLiteral("Sudah Akad") : QStringLiteral("Belum Akad"));
            // The date widget is only created when there is a date to show.
            QCOMPARE(b->findChild<TeksTema *>(QStringLiteral("kpr.cash.tanggal")) != nullptr,
                     kpr::tanggalAkadCash(u).has_value());
        }
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): both lists with their header, wide
    // and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1200, 420}) {
                const bool sempit = lebar < 720;
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                for (bool kpr : {true, false}) {
                    QWidget bingkai;
                    bingkai.resize(lebar, sempit ? 1600 : 900);
                    auto *v = new QVBoxLayout(&bingkai);
                    v->setContentsMargins(sempit ? 16 : 32, 24, sempit ? 16 : 32, 24);
                    v->setSpacing(sempit ? 10 : 0);
                    v->addWidget(new KepalaDaftar(kpr ? kolomKpr(sempit) : kolomCash(sempit)));
                    // The number of rows is capped to suit the window's height: 6 files when
                    // narrow, 12 when wide, and 8 cash units in both. The smaller of cap and list
                    // size keeps at() within the list.
                    const int n = kpr ? int(std::min<qsizetype>(berkas.size(), sempit ? 6 : 12))
                                      : int(std::min<qsizetype>(cash.size(), 8));
                    for (int i = 0; i < n; ++i)
                        v->addWidget(kpr ? lotwise::barisKpr(berkas.at(i), i == n - 1, sempit, [] {})
                                         : lotwise::barisCash(cash.at(i), i == n - 1, sempit, [] {}));
                    // The stretch takes up the spare height, so the rows stay together at the top
                    // instead of being spread over the window.
                    v->addStretch(1);
                    bingkai.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&bingkai));
                    QVERIFY(uji::tungguGerakDiam(&bingkai));
                    QVERIFY(diLatar(&bingkai).save(keluar + (kpr ? u"/kpr_daftar_"_qs : u"/kpr_cash_"_qs) + akhir));
                }
            }
        }
        // Puts the default theme back after the last round, which was dark.
        uji::terapkanTema();
    }
};

QTEST_MAIN(BarisKprTest)
#include "baris_kpr_test.moc"
