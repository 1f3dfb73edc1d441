#include <QObject>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <boost/json.hpp>

#include "app/daftar_halaman.h"
#include "lingkungan_shell.h"
#include "screens/home_kartu.h"
#include "screens/home_screen.h"
#include "services/beranda_data.h"
#include "services/langkah_tugas.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/motion.h"
#include "widgets/panduan.h"
#include "widgets/pemuat_tugas.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;

namespace {

const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kBooking = "/api/Booking/getAll";
const QByteArray kKpr = "/api/Proses_kpr/getAll";
const QByteArray kSatuProyek = R"({"status":true,"daftarProyek":[{"prj_id":"1","prj_nm":"GRAND CITY"}]})";

// Six recent bookings of project 1: received, waiting, no fee, cancelled with a balance.
QByteArray bookingTerbaru(const QDate &hari)
{
    const auto baris = [&](int id, int umurHari, const char *nama, const char *blok, qint64 nom, qint64 saldo,
                           const char *batal) -> QByteArray {
        return QByteArray(R"({"book_id":")") + QByteArray::number(id) + R"(","book_no":"BK-)" + QByteArray::number(id) +
               R"(","book_tgl":")" + hari.addDays(-umurHari).toString(Qt::ISODate).toUtf8() +
               R"( 10:00:00","prj_id":"1","sprop_blok":")" + blok + R"(","cus_nm":")" + nama + R"(","book_nom":")" +
               QByteArray::number(nom) + R"(","book_nom_saldo":")" + QByteArray::number(saldo) +
               R"(","nom_total_um":"0","book_cancel":")" + batal + R"("})";
    };
    return R"({"status":true,"list_booking":[)" + baris(6, 0, "Rina Wulandari", "A-12", 2'500'000, 0, "0") + "," +
           baris(5, 0, "Budi Santoso", "B-03", 5'000'000, 5'000'000, "0") + "," +
           baris(4, 2, "Citra Lestari", "C-07", 0, 0, "0") + "," +
           baris(3, 5, "Dewi Anggraini", "A-01", 2'000'000, 2'000'000, "1") + "," +
           baris(2, 9, "Eko Prasetyo", "D-11", 1'000'000, 0, "2") + "," +
           baris(1, 20, "Fajar Nugroho", "E-02", 3'000'000, 1'500'000, "0") + "]}";
}

const QString kLabelKasir = QStringLiteral("Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…");
const QString kLabelKpr = QStringLiteral("Memeriksa unit KPR yang perlu ditindaklanjuti…");

// A session the page opened, and whether it was a demo.
struct SesiDibuka {
    QString judul;
    int langkah = 0;
    bool demo = false;
};

} // namespace

class HomeTugasTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;
    QDateTime sekarang;
    QList<SesiDibuka> dibuka;
    QStringList labelPemuat;
    QPropertyNotifier pantauPemuat;
    // While set, an opened session stays open until the test opens the gate.
    bool tahan = false;
    std::shared_ptr<bool> pintu;

    HomeScreen *buka(const QString &judul, QList<Peran> tambahan = {}, int tundaJabatanMs = 0,
                     QSize ukuran = {1280, 800})
    {
        jabatan(judul, tundaJabatanMs);
        // Extra roles come with the company's role document, which the shell loads.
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

private slots:
    void initTestCase() { pasang(); }

    void init()
    {
        siapkan();
        sekarang = QDateTime(QDate(2027, 1, 4), QTime(9, 30));
        jam::aturUji([this] { return sekarang; });
        server.jawab(kProyek, JawabanUji::json(kSatuProyek));
        server.jawab(kBooking, JawabanUji::json(R"({"status":true,"list_booking":[]})"));
        server.jawab(kKpr, JawabanUji::json(R"({"status":true,"list_data":[]})"));
        dibuka.clear();
        labelPemuat.clear();
        tahan = false;
        pintu = std::make_shared<bool>(false);
        pantauPemuat = PemuatTugas::status.addNotifier([this] {
            const std::optional<StatusPemuat> st = PemuatTugas::status.value();
            if (st && !st->galat && (labelPemuat.isEmpty() || labelPemuat.back() != st->label))
                labelPemuat.append(st->label);
        });
        HomeScreen::bukaSesiUji() = [this](QWidget *, SesiOnboarding sesi, UserSession, bool demo) {
            dibuka.append({sesi.judul, int(sesi.langkah.size()), demo});
            return tunggu(pintu, tahan);
        };
    }

    void cleanup()
    {
        *pintu = true;
        shell.reset();
        HomeScreen::bukaSesiUji() = {};
        pantauPemuat = {};
        PemuatTugas::tutup();
        BerandaData::bersihkan();
        jam::aturUji({});
        bereskan();
    }

    // The sessions run in the order of the roles; before the second the loader shows that
    // role's label again. Roles without a session run none.
    void urutanSesi_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QList<Peran>>("tambahan");
        QTest::addColumn<QStringList>("label");
        QTest::addColumn<bool>("kasirDibuka");
        QTest::newRow("kasir") << "KASIR" << QList<Peran>{} << QStringList{kLabelKasir} << true;
        QTest::newRow("legal lalu kasir")
            << "STAFF LEGAL" << QList<Peran>{Peran::kasir} << QStringList{kLabelKasir} << true;
        QTest::newRow("admKpr lalu kasir")
            << "ADMIN KPR" << QList<Peran>{Peran::kasir} << QStringList{kLabelKpr, kLabelKasir} << true;
        QTest::newRow("marketing") << "MARKETING" << QList<Peran>{} << QStringList{} << false;
    }
    void urutanSesi()
    {
        QFETCH(QString, judul);
        QFETCH(QList<Peran>, tambahan);
        QFETCH(QStringList, label);
        QFETCH(bool, kasirDibuka);
        HomeScreen *home = buka(judul, tambahan);
        QVERIFY(home);
        QTRY_VERIFY(home->jabatanSiap() && home->ringkasan().selesai());
        if (kasirDibuka) {
            QTRY_COMPARE(dibuka.size(), 1);
            QCOMPARE(dibuka.front().judul, QStringLiteral("Tugas Kasir"));
            QVERIFY(!dibuka.front().demo);
            QVERIFY(home->onboardingMulai());
            QCOMPARE(home->hariOnboarding(), std::optional<QDate>(sekarang.date()));
        } else {
            QVERIFY(!home->onboardingMulai());
        }
        // A first loader label may have been the guess before the title came ("no role").
        QStringList dilihat = labelPemuat;
        dilihat.removeAll(QStringLiteral("Memeriksa tugas hari ini…"));
        QCOMPARE(dilihat, label);
        QTRY_VERIFY(!PemuatTugas::status.value());
        // The requests follow the roles.
        QCOMPARE(home->kpr().sah(), judul == QStringLiteral("ADMIN KPR") || judul == QStringLiteral("MARKETING"));
        QCOMPARE(home->siapKontrak().sah(), tambahan.contains(Peran::kasir) || judul == QStringLiteral("KASIR"));
        QCOMPARE(home->legal().sah(), judul == QStringLiteral("STAFF LEGAL"));
    }

    // The job title late or the project late: the sessions start once both are there.
    void jabatanSetelahProyek()
    {
        HomeScreen *home = buka(QStringLiteral("KASIR"), {}, 300);
        QVERIFY(home);
        QTRY_VERIFY(home->proyek());
        QVERIFY(!home->onboardingMulai());
        QTRY_COMPARE(dibuka.size(), 1);
    }
    void proyekSetelahJabatan()
    {
        server.jawab(kProyek, JawabanUji::json(kSatuProyek).ditunda(300));
        HomeScreen *home = buka(QStringLiteral("KASIR"));
        QVERIFY(home);
        QTRY_VERIFY(home->jabatanSiap());
        QVERIFY(!home->proyek());
        QVERIFY(!home->onboardingMulai());
        QTRY_COMPARE(dibuka.size(), 1);
    }

    // Past midnight the next tick fetches the new day's data and runs the sessions again; with a
    // session open at midnight nothing happens until it has closed and the next tick comes.
    void hariBaru_data()
    {
        QTest::addColumn<bool>("terbuka");
        QTest::newRow("tanpa sesi terbuka") << false;
        QTest::newRow("sesi terbuka lewat tengah malam") << true;
    }
    void hariBaru()
    {
        QFETCH(bool, terbuka);
        tahan = terbuka;
        HomeScreen *home = buka(QStringLiteral("KASIR"));
        QVERIFY(home);
        QTRY_COMPARE(dibuka.size(), 1);
        QTRY_COMPARE(home->onboardingTerbuka(), terbuka);
        // The reminder cards' reads (the bookings ready for a contract among them) may still be
        // under way when the session opens: count from once they have all ended.
        const auto berakhir = [](const auto &h) { return !h.sah() || h.selesai(); };
        QTRY_VERIFY(berakhir(home->ringkasan()) && berakhir(home->jadwalUm()) && berakhir(home->kpr()) &&
                    berakhir(home->siapKontrak()) && berakhir(home->legal()));
        const int bookingSebelum = server.jumlah(kBooking);
        // The same day: a tick changes nothing.
        home->tikTimer();
        QCOMPARE(server.jumlah(kBooking), bookingSebelum);
        sekarang = QDateTime(QDate(2027, 1, 5), QTime(0, 1));
        home->tikTimer();
        if (terbuka) {
            QCOMPARE(server.jumlah(kBooking), bookingSebelum);
            QVERIFY(!PemuatTugas::status.value());
            *pintu = true;
            QTRY_VERIFY(!home->onboardingTerbuka());
            // Closing the session asks nothing of the new day by itself.
            QCOMPARE(dibuka.size(), 1);
            home->tikTimer();
        }
        QTRY_COMPARE(dibuka.size(), 2);
        QVERIFY(server.jumlah(kBooking) > bookingSebelum);
        QCOMPARE(home->hariOnboarding(), std::optional<QDate>(QDate(2027, 1, 5)));
    }

    // Every role's day data follows the new day, not only the roles that have sessions.
    void hariBaruPeranLain()
    {
        HomeScreen *home = buka(QStringLiteral("MARKETING"));
        QVERIFY(home);
        QTRY_VERIFY(home->ringkasan().selesai() && home->kpr().selesai());
        const int booking = server.jumlah(kBooking);
        const int kpr = server.jumlah(kKpr);
        sekarang = sekarang.addDays(1);
        home->tikTimer();
        QTRY_VERIFY(server.jumlah(kBooking) > booking);
        QTRY_VERIFY(server.jumlah(kKpr) > kpr);
        QVERIFY(!PemuatTugas::status.value());
        QVERIFY(dibuka.isEmpty());
    }

    // A refused summary: the loader fails with a retry and "Keluar"; the retry runs the session.
    void gagalLaluUlangi()
    {
        server.jawab(kBooking, JawabanUji::json(R"({"status":false,"message":"Server sibuk"})", 500));
        HomeScreen *home = buka(QStringLiteral("KASIR"));
        QVERIFY(home);
        QTRY_VERIFY(PemuatTugas::status.value() && PemuatTugas::status.value()->galat);
        QVERIFY(PemuatTugas::status.value()->ulangi);
        QVERIFY(PemuatTugas::keluar());
        QVERIFY(dibuka.isEmpty());
        server.jawab(kBooking, JawabanUji::json(R"({"status":true,"list_booking":[]})"));
        const std::function<void()> ulangi = PemuatTugas::status.value()->ulangi;
        ulangi();
        QCOMPARE(PemuatTugas::status.value()->label, kLabelKasir);
        QTRY_COMPARE(dibuka.size(), 1);
        QTRY_VERIFY(!PemuatTugas::status.value());
    }

    // A manual start with nothing open says so and opens nothing.
    void manualTanpaTugas()
    {
        HomeScreen *home = buka(QStringLiteral("ADMIN KPR"));
        QVERIFY(home);
        QTRY_VERIFY(home->kpr().selesai());
        QTRY_VERIFY(!PemuatTugas::status.value());
        QCoro::Task<void> t = home->onboardingKpr(true);
        QTRY_COMPARE(snack::sekarang(home), QStringLiteral("Semua tugas hari ini sudah beres."));
        QVERIFY(dibuka.isEmpty());
    }

    // The IT demo: the card, a role with nothing to do, a failing load, a second tap while one is
    // prepared.
    void demo()
    {
        HomeScreen *home = buka(QStringLiteral("IT"));
        QVERIFY(home);
        QTRY_VERIFY(home->demoTampil() && home->kartuDemo() && home->ringkasan().selesai());
        // The mortgage files take a while: the demo is being prepared meanwhile.
        server.jawab(kKpr, JawabanUji::json(R"({"status":true,"list_data":[]})").ditunda(300));
        BerandaData::bersihkan();
        home->muatData(true);
        QTRY_VERIFY(home->ringkasan().selesai());
        QCoro::Task<void> t1 = home->demo(Peran::admKpr);
        QCOMPARE(home->demoPeran(), std::optional<Peran>(Peran::admKpr));
        QTRY_VERIFY(home->kartuDemo()->tombol(Peran::admKpr)->sibuk());
        QVERIFY(!home->kartuDemo()->tombol(Peran::kasir)->isEnabled());
        QCoro::Task<void> t2 = home->demo(Peran::kasir); // ignored while one is prepared
        QCOMPARE(home->demoPeran(), std::optional<Peran>(Peran::admKpr));
        QTRY_COMPARE(snack::sekarang(home), QStringLiteral("Tidak ada tugas ") + peran::label(Peran::admKpr) +
                                                QStringLiteral(" di proyek ini hari ini."));
        QTRY_VERIFY(!home->demoPeran());
        QVERIFY(dibuka.isEmpty());
        BerandaData::bersihkan();
        server.jawab(kKpr, JawabanUji::json(R"({"status":false,"message":"Ditolak"})", 500));
        home->muatData(true);
        QTRY_VERIFY(home->kpr().selesai());
        QCoro::Task<void> t3 = home->demo(Peran::admKpr);
        QTRY_VERIFY(snack::sekarang(home).startsWith(QStringLiteral("Demo gagal dimuat: ")));
        // The cashier demo keeps items already answered and opens in demo mode.
        QCoro::Task<void> t4 = home->demo(Peran::kasir);
        QTRY_COMPARE(dibuka.size(), 1);
        QVERIFY(dibuka.front().demo);
        QTRY_VERIFY(!home->demoPeran());
    }

    // The main card: "–" with no detail while the data is missing; two roles give the switch.
    void kartuUtama()
    {
        server.jawab(kBooking, JawabanUji::json(R"({"status":true,"list_booking":[]})").ditunda(400));
        HomeScreen *home = buka(QStringLiteral("STAFF LEGAL"), {Peran::kasir});
        QVERIFY(home);
        QTRY_VERIFY(home->kartuUtama());
        KartuUtama *k = home->kartuUtama();
        QCOMPARE(k->property("titikPanduan").toString(), QStringLiteral("beranda.utama"));
        QTRY_VERIFY(k->chip()->adaPanah());
        QCOMPARE(home->peranAktif(), std::optional<Peran>(Peran::legal));
        QVERIFY(home->barisPeran().startsWith(peran::label(Peran::legal) + QStringLiteral(" + ") +
                                              peran::label(Peran::kasir)));
        home->pilihPeran(Peran::kasir);
        QTRY_VERIFY(home->kartuUtama()->chip()->judul().startsWith(peran::label(Peran::kasir)));
        QCOMPARE(home->kartuUtama()->angka()->teksTunggu(), QStringLiteral("–"));
        QVERIFY(!home->kartuUtama()->rincian()->isVisible());
        QTRY_VERIFY(home->ringkasan().selesai());
        QTRY_COMPARE(home->kartuUtama()->angka()->teksTunggu(), QString());
        QCOMPARE(home->kartuUtama()->angka()->nilai(), qint64(0));
        // The two roles' reminder cards keep the progress row.
        QTRY_VERIFY(home->kartuUtama()->blokProgres()->isVisible());
    }

    // An account without any project: the no-access card stands in the task-card list (and is
    // the guide's first task card), so the main card shows the progress row at 0 done of 4.
    void tanpaProyek()
    {
        server.jawab(kProyek, JawabanUji::json(R"({"status":true,"daftarProyek":[]})"));
        HomeScreen *home = buka(QStringLiteral("KASIR"));
        QVERIFY(home);
        QTRY_VERIFY(home->tanpaProyek() && home->kartuUtama());
        QTRY_VERIFY(!PemuatTugas::status.value());
        QCOMPARE(home->jumlahKartuTugas(), 1);
        QTRY_VERIFY(home->kartuUtama()->blokProgres()->isVisible());
        QCOMPARE(home->kartuUtama()->teksProgres()->teks(), QStringLiteral("0/4 selesai"));
        QCOMPARE(home->kartuUtama()->angka()->teksTunggu(), QStringLiteral("–"));
        QVERIFY(home->kartuAktivitas()->kosong());
        QWidget *tugas = Panduan::cari(home, QStringLiteral("beranda.tugas"));
        QVERIFY(tugas);
        QCOMPARE(tugas->objectName(), QStringLiteral("beranda.tugas"));
        QCOMPARE(Panduan::cari(home, QStringLiteral("beranda.utama")), home->kartuUtama());
        QVERIFY(dibuka.isEmpty());
    }

    // Signing out or the page going closes the loader and takes its sign-out action away.
    void halamanTutupMenutupPemuat()
    {
        server.jawab(kBooking, JawabanUji::json(R"({"status":true,"list_booking":[]})").ditunda(2000));
        HomeScreen *home = buka(QStringLiteral("KASIR"));
        QVERIFY(home);
        QTRY_VERIFY(PemuatTugas::status.value());
        QVERIFY(PemuatTugas::keluar());
        shell.reset();
        QVERIFY(!PemuatTugas::status.value());
        QVERIFY(!PemuatTugas::keluar());
    }

    // Pictures for a look by eye: the main card of each role, the recent sales, the demo card,
    // wide and narrow, light and dark (LOTWISE_GAMBAR).
    void gambar_data()
    {
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QList<Peran>>("tambahan");
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("gelap");
        QTest::newRow("kasir_lebar") << "KASIR" << QList<Peran>{} << 1280 << false;
        QTest::newRow("kasir_sempit") << "KASIR" << QList<Peran>{} << 420 << false;
        QTest::newRow("kasir_lebar_gelap") << "KASIR" << QList<Peran>{} << 1280 << true;
        QTest::newRow("kpr_lebar") << "ADMIN KPR" << QList<Peran>{} << 1280 << false;
        QTest::newRow("legal_kasir_lebar") << "STAFF LEGAL" << QList<Peran>{Peran::kasir} << 1280 << false;
        QTest::newRow("manajer_lebar") << "PROJECT MANAGER" << QList<Peran>{} << 1280 << false;
        QTest::newRow("marketing_sempit") << "MARKETING" << QList<Peran>{} << 420 << true;
        QTest::newRow("it_demo_lebar") << "IT" << QList<Peran>{} << 1280 << false;
        QTest::newRow("it_demo_sempit_gelap") << "IT" << QList<Peran>{} << 420 << true;
    }
    void gambar()
    {
        QFETCH(QString, judul);
        QFETCH(QList<Peran>, tambahan);
        QFETCH(int, lebar);
        QFETCH(bool, gelap);
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        uji::terapkanTema(gelap);
        server.jawab(kBooking, JawabanUji::json(bookingTerbaru(sekarang.date())));
        HomeScreen *home = buka(judul, tambahan, 0, {lebar, 900});
        QVERIFY(home);
        QTRY_VERIFY(home->ringkasan().selesai() && home->kartuUtama() && home->kartuAktivitas());
        QTRY_VERIFY(!PemuatTugas::status.value());
        QTRY_VERIFY(!home->kartuAktivitas()->baris().isEmpty());
        QTest::qWait(900); // the cards' entrance and the counting number
        const QString nama = folder + QStringLiteral("/beranda_") + QString::fromLatin1(QTest::currentDataTag()) +
                             QStringLiteral(".png");
        QVERIFY(shell->grab().save(nama));
        uji::terapkanTema(false);
    }

private:
    static QCoro::Task<bool> tunggu(std::shared_ptr<bool> pintu, bool tahan)
    {
        while (tahan && !*pintu) {
            QTimer t;
            t.setSingleShot(true);
            t.start(10);
            co_await t;
        }
        co_return true;
    }
};

QTEST_MAIN(HomeTugasTest)
#include "home_tugas_test.moc"
