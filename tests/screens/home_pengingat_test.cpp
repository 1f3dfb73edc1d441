// The home page's reminder cards per role: which cards each role gets and in which order, the
// alarm panel only in the first role's first card, the guide anchor on the first card, the
// page's progress as the sum of the reporting cards, and pictures of each role's cards.
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include "app/daftar_halaman.h"
#include "lingkungan_shell.h"
#include "screens/alarm/kartu_pengingat.h"
#include "screens/home_screen.h"
#include "services/beranda_data.h"
#include "services/langkah_tugas.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "services/tindak_lanjut.h"
#include "services/tugas_hari_ini.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kartu_tugas_view.h"
#include "widgets/panduan.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;

namespace {

const QDateTime kSekarang(QDate(2027, 1, 4), QTime(9, 30));

// Project 1 with two bookings: one of today with its fee paid, one of last week still owing its
// fee (marketing "Dimas"); one late mortgage file.
QByteArray booking()
{
    const QByteArray hari = kSekarang.date().toString(Qt::ISODate).toUtf8();
    const QByteArray lalu = kSekarang.date().addDays(-9).toString(Qt::ISODate).toUtf8();
    return R"({"status":true,"list_booking":[)"
           R"({"book_id":"6","book_tgl":")" +
           hari +
           R"( 10:00:00","prj_id":"1","sprop_blok":"A-12","cus_nm":"Rina Wulandari","mrk_nm":"Dimas",)"
           R"("book_nom":"2500000","book_nom_saldo":"0","nom_total_um":"0","book_cancel":"0"},)"
           R"({"book_id":"5","book_tgl":")" +
           lalu +
           R"( 10:00:00","prj_id":"1","sprop_blok":"B-03","cus_nm":"Budi Santoso","mrk_nm":"Dimas",)"
           R"("book_nom":"5000000","book_nom_saldo":"5000000","nom_total_um":"0","book_cancel":"0"}]})";
}

const QByteArray kKpr =
    R"({"status":true,"list_data":[)"
    R"({"arkon_id":"31","book_id":"7","cus_nm":"Dewi","sprop_blok":"B-07","bnk_nm":"BTN","mrk_nm":"Dimas","items":[)"
    R"({"pkp_id":"11","pkp_nm":"VERIFIKASI","pkp_urut":"1","pkp_stat":"1","is_telat":"0","pkp_hr":"7"},)"
    R"({"pkp_id":"12","pkp_nm":"BI CHECKING","pkp_urut":"2","pkp_stat":"0","is_telat":"1","selisih_hr":"9","pkp_hr":"7"}]}]})";

} // namespace

class HomePengingatTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;

    HomeScreen *buka(const QString &judul, const QList<Peran> &tambahan, QSize ukuran = {1280, 900})
    {
        jabatan(judul);
        if (!tambahan.isEmpty()) {
            const PengaturanPeran dok =
                PengaturanPeran::bawaan().aturTambahan(PeranTambahan{QStringLiteral("17"), {}, {}, tambahan});
            server.jawab("/peran/KRS.json", JawabanUji::json(QByteArray::fromStdString(
                                                boost::json::serialize(boost::json::value(dok.toJson())))));
            PengaturanPeranStore::aktif = dok;
        }
        daftarkanHalaman();
        shell.reset(home_screen::aplikasiUtama(uji::sesiSari(QStringLiteral("t.ok"), QStringLiteral("Kasir"))));
        shell->resize(ukuran);
        shell->show();
        if (!QTest::qWaitForWindowExposed(shell.get()))
            return nullptr;
        return shell->findChild<HomeScreen *>();
    }

    // The home once every day read it asked for has ended.
    static bool termuat(HomeScreen *home)
    {
        const auto selesai = [](const auto &h) { return !h.sah() || h.selesai(); };
        return home->jabatanSiap() && home->proyek() && home->ringkasan().selesai() && selesai(home->jadwalUm()) &&
               selesai(home->kpr()) && selesai(home->siapKontrak()) && selesai(home->legal());
    }

private slots:
    void initTestCase() { pasang(); }

    void init()
    {
        siapkan();
        jam::aturUji([] { return kSekarang; });
        TindakLanjutStore::pulihkanUntukUji();
        TugasHariIni::reset();
        server.jawab("/api/Ctrl_11800_list/list_proyek",
                     JawabanUji::json(R"({"status":true,"daftarProyek":[{"prj_id":"1","prj_nm":"GRAND CITY"}]})"));
        server.jawab("/api/Booking/getAll", JawabanUji::json(booking()));
        server.jawab("/api/Proses_kpr/getAll", JawabanUji::json(kKpr));
        server.jawab("/api/Ctrl_11800_list/list_booking", JawabanUji::json(R"({"status":true,"daftarbooking":[]})"));
        server.jawab("/api/Berkas_unit/get_dokumen", JawabanUji::json(R"({"status":true,"list_data":[]})"));
        server.jawab("/api/tim/KRS", JawabanUji::json(R"({"status":true,"catatan":[]})"));
        // The day's walk-throughs are not what is looked at here.
        HomeScreen::bukaSesiUji() = [](QWidget *, SesiOnboarding, UserSession, bool) -> QCoro::Task<bool> {
            co_return false;
        };
    }

    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        shell.reset();
        HomeScreen::bukaSesiUji() = {};
        PemuatTugas::tutup();
        BerandaData::bersihkan();
        TindakLanjutStore::pulihkanUntukUji();
        TugasHariIni::reset();
        jam::aturUji({});
        bereskan();
    }

    void kartuPerPeran_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QList<Peran>>("tambahan");
        QTest::addColumn<QStringList>("kartu");
        QTest::addColumn<bool>("laporanTim");
        QTest::newRow("kasir") << "KASIR" << QList<Peran>{} << QStringList{"PengingatKasir"} << false;
        QTest::newRow("kpr") << "ADMIN KPR" << QList<Peran>{} << QStringList{"PengingatKpr"} << false;
        QTest::newRow("legal") << "STAFF LEGAL" << QList<Peran>{} << QStringList{"PengingatLegal"} << false;
        QTest::newRow("marketing") << "MARKETING" << QList<Peran>{} << QStringList{"PengingatMarketing"} << false;
        QTest::newRow("lengkap") << "MGR FINANCE" << QList<Peran>{}
                                 << QStringList{"PengingatKasir", "PengingatKpr", "PengingatLegal"} << false;
        QTest::newRow("pm") << "PROJECT MANAGER" << QList<Peran>{} << QStringList{} << true;
        QTest::newRow("penjualan") << "ADM PENJUALAN" << QList<Peran>{} << QStringList{} << false;
        QTest::newRow("umum") << "STAFF UMUM" << QList<Peran>{} << QStringList{} << false;
        QTest::newRow("legal lalu kasir")
            << "STAFF LEGAL" << QList<Peran>{Peran::kasir} << QStringList{"PengingatLegal", "PengingatKasir"} << false;
        // A manager first: the report card, then the cashier card, without the panel.
        QTest::newRow("pm lalu kasir") << "PROJECT MANAGER" << QList<Peran>{Peran::kasir}
                                       << QStringList{"PengingatKasir"} << true;
    }
    void kartuPerPeran()
    {
        QFETCH(QString, judul);
        QFETCH(QList<Peran>, tambahan);
        QFETCH(QStringList, kartu);
        QFETCH(bool, laporanTim);
        HomeScreen *home = buka(judul, tambahan);
        QVERIFY(home);
        QTRY_VERIFY(termuat(home));
        uji::tenang();
        const QList<KartuPengingat *> daftar = home->kartuPengingat();
        QStringList nama;
        for (KartuPengingat *k : daftar)
            nama << QString::fromLatin1(k->metaObject()->className()).remove(QStringLiteral("lotwise::"));
        QCOMPARE(nama, kartu);
        QCOMPARE(bool(home->kartuLaporanTim()), laporanTim);
        QCOMPARE(home->jumlahKartuTugas(), int(kartu.size()) + (laporanTim ? 1 : 0));

        // The panel only in the first card of the first role, and only when that role has a
        // reminder card.
        const bool laporanDulu = judul == QStringLiteral("PROJECT MANAGER");
        for (int i = 0; i < daftar.size(); ++i)
            QCOMPARE(daftar[i]->kartu()->panelAlarm() != nullptr, i == 0 && !laporanDulu);
        // The full role's mortgage and legal cards keep no pair.
        for (int i = 0; i < daftar.size(); ++i)
            QCOMPARE(daftar[i]->lapor(), judul != QStringLiteral("MGR FINANCE") || i == 0);

        // The guide points at the first card of the list.
        QWidget *pertama = laporanDulu ? static_cast<QWidget *>(home->kartuLaporanTim())
                                       : (daftar.isEmpty() ? nullptr : daftar.front());
        QCOMPARE(Panduan::cari(home, QStringLiteral("beranda.tugas")), pertama);
    }

    // Two roles, two cards: the page's pair and today's progress are their sum, not the last
    // card that wrote.
    void progresDijumlah()
    {
        HomeScreen *home = buka(QStringLiteral("STAFF LEGAL"), {Peran::kasir});
        QVERIFY(home);
        QTRY_VERIFY(termuat(home));
        const QList<KartuPengingat *> daftar = home->kartuPengingat();
        QCOMPARE(daftar.size(), 2);
        // Legal: no papers, three tasks done. Cashier: a sale today; the owed fee and nothing due
        // leave two of four.
        QTRY_COMPARE(daftar[0]->progres().value(), (std::optional<std::pair<int, int>>({3, 3})));
        QTRY_COMPARE(daftar[1]->progres().value(), (std::optional<std::pair<int, int>>({2, 4})));
        QTRY_COMPARE(home->progres().value(), (std::pair<int, int>(5, 7)));
        QTRY_COMPARE(TugasHariIni::progres.value(), (std::optional<TugasHariIni::Pasangan>({5, 7})));
        QTRY_COMPARE(home->kartuUtama()->teksProgres()->teks(), QStringLiteral("5/7 selesai"));
    }

    // Pictures for a look by eye: each role's cards, wide and narrow, light and dark
    // (LOTWISE_GAMBAR).
    void gambar_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QList<Peran>>("tambahan");
        for (const auto &[nama, judul, tambahan] :
             std::initializer_list<std::tuple<const char *, const char *, QList<Peran>>>{
                 {"kasir", "KASIR", {}},
                 {"kpr", "ADMIN KPR", {}},
                 {"legal", "STAFF LEGAL", {}},
                 {"marketing", "MARKETING", {}},
                 {"lengkap", "MGR FINANCE", {}},
                 {"legal_kasir", "STAFF LEGAL", {Peran::kasir}}})
            QTest::newRow(nama) << QString::fromLatin1(judul) << tambahan;
    }
    void gambar()
    {
        QFETCH(QString, judul);
        QFETCH(QList<Peran>, tambahan);
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        for (const bool gelap : {false, true})
            for (const bool sempit : {false, true}) {
                uji::terapkanTema(gelap);
                HomeScreen *home = buka(judul, tambahan, sempit ? QSize(420, 2400) : QSize(1280, 2000));
                QVERIFY(home);
                QTRY_VERIFY(termuat(home));
                QTRY_COMPARE(home->sempit(), sempit);
                QTRY_VERIFY(!PemuatTugas::status.value());
                QTest::qWait(900); // the cards' entrance and the counting number
                const QList<KartuPengingat *> daftar = home->kartuPengingat();
                QVERIFY(!daftar.isEmpty());
                for (int i = 0; i < daftar.size(); ++i)
                    QVERIFY(daftar[i]->grab().save(
                        folder + QStringLiteral("/pengingat_") + QString::fromLatin1(QTest::currentDataTag()) +
                        QStringLiteral("_%1").arg(i) + (sempit ? QStringLiteral("_sempit") : QStringLiteral("_lebar")) +
                        (gelap ? QStringLiteral("_gelap") : QString()) + QStringLiteral(".png")));
                QVERIFY(uji::tungguJaringanSepi());
                shell.reset();
                BerandaData::bersihkan();
            }
        uji::terapkanTema(false);
    }
};

QTEST_MAIN(HomePengingatTest)
#include "home_pengingat_test.moc"
