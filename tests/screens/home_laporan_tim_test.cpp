// A manager's home: the staff follow-up report loads with the day data (sharing its requests),
// shows on the report card and on the main card, follows notes without a reload, opens the report
// page with the home's project and reloads with the home's forced reload.
#include <QObject>
#include <QTest>

#include "app/daftar_halaman.h"
#include "lingkungan_shell.h"
#include "screens/home_kartu.h"
#include "screens/home_screen.h"
#include "services/beranda_data.h"
#include "services/langkah_tugas.h"
#include "services/tindak_lanjut.h"
#include "sesi_contoh.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;
using lotwise::uji::halamanPalsu;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

const QByteArray kProyek = R"({"status":true,"daftarProyek":[{"prj_id":"2","prj_nm":"TAMAN INDAH"}]})";

// Two mortgage files of project 2: one late with a bank, one not started: two duties, with the
// sale duty of a day without bookings three.
const QByteArray kKpr =
    R"({"status":true,"list_data":[)"
    R"({"arkon_id":"31","book_id":"7","cus_nm":"dewi","sprop_blok":"B-07","bnk_nm":"BTN","items":[)"
    R"({"pkp_id":"11","pkp_nm":"VERIFIKASI","pkp_urut":"1","pkp_stat":"1","is_telat":"0","pkp_hr":"7"},)"
    R"({"pkp_id":"12","pkp_nm":"BI CHECKING","pkp_urut":"2","pkp_stat":"0","is_telat":"1","selisih_hr":"9","pkp_hr":"7"}]},)"
    R"({"arkon_id":"32","book_id":"8","cus_nm":"eko","sprop_blok":"C-01","bnk_nm":"BNI","items":[)"
    R"({"pkp_id":"11","pkp_nm":"VERIFIKASI","pkp_urut":"1","pkp_stat":"0","is_telat":"0","pkp_hr":"7"}]}]})";

UserSession sesi()
{
    return uji::sesiSari(QStringLiteral("h.o.me"), QStringLiteral("Kasir"));
}

bj::object catatan(const QString &kunci, const QString &grup)
{
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", "Sepi pengunjung"},
                      {"waktu", json::keString(jam::sekarang().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", "Dimas Prasetyo"},
                      {"user", "dimas"},
                      {"batal", false},
                      {"proyek", "2"}};
}

} // namespace

class HomeLaporanTimTest : public QObject, uji::LingkunganShell {
    Q_OBJECT

    std::unique_ptr<ShellHost> shell;

    HomeScreen *buka()
    {
        daftarkanHalaman();
        RegistriHal::daftarkan(Hal::laporan, halamanPalsu);
        shell.reset(home_screen::aplikasiUtama(sesi()));
        shell->resize(1280, 800);
        shell->show();
        return shell->findChild<HomeScreen *>();
    }

    // The home once the report of the project has arrived.
    HomeScreen *bukaSampaiTermuat()
    {
        HomeScreen *home = buka();
        if (!home)
            return nullptr;
        if (!QTest::qWaitFor([&] { return home->laporanTim().selesai() && home->kartuLaporanTim(); }))
            return nullptr;
        uji::tenang();
        return home;
    }

private slots:
    void initTestCase() { pasang(); }

    void init()
    {
        siapkan();
        TindakLanjutStore::pulihkanUntukUji();
        jabatan(QStringLiteral("PROJECT MANAGER"));
        server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(kProyek));
        server.jawab("/api/Booking/getAll", JawabanUji::json(R"({"status":true,"list_booking":[]})"));
        server.jawab("/api/Proses_kpr/getAll", JawabanUji::json(kKpr));
        server.jawab("/api/Ctrl_11800_list/list_booking", JawabanUji::json(R"({"status":true,"daftarbooking":[]})"));
        server.jawab("/api/Berkas_unit/get_dokumen", JawabanUji::json(R"({"status":true,"list_data":[]})"));
        server.jawab("/api/tim/KRS", JawabanUji::json(R"({"status":true,"catatan":[]})"));
    }

    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        shell.reset();
        PemuatTugas::tutup();
        BerandaData::bersihkan();
        TindakLanjutStore::pulihkanUntukUji();
        bereskan();
    }

    // The card and the main card show the report; a colleague's note moves both on at once,
    // without a request.
    void kartuDanCatatan()
    {
        HomeScreen *home = bukaSampaiTermuat();
        QVERIFY(home);
        KartuLaporanTim *kartu = home->kartuLaporanTim();
        QCOMPARE(kartu->teksUtama(), QStringLiteral("0 dari 3 ditindaklanjuti"));
        QVERIFY(kartu->teksGalat().isEmpty());
        QVERIFY(!kartu->teksBaris().isEmpty());
        QVERIFY(kartu->isVisibleTo(home));
        QCOMPARE(home->kartuUtama()->angka()->nilai(), 3);
        QCOMPARE(home->kartuUtama()->rincian()->teks(),
                 QStringLiteral("0 dari 3 sudah ditindaklanjuti  ·  0 penjualan hari ini"));
        // The report and the home read the same memo: one request of each.
        QCOMPARE(server.jumlah("/api/Booking/getAll"), 1);
        QCOMPARE(server.jumlah("/api/Proses_kpr/getAll"), 1);

        QVERIFY(uji::tungguJaringanSepi());
        const qsizetype permintaan = server.permintaan().size();
        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("penjualan-2"), QStringLiteral("penjualan"))));
        QTRY_COMPARE(kartu->teksUtama(), QStringLiteral("1 dari 3 ditindaklanjuti"));
        QTRY_COMPARE(home->kartuUtama()->angka()->nilai(), 2);
        QCOMPARE(home->kartuUtama()->rincian()->teks(),
                 QStringLiteral("1 dari 3 sudah ditindaklanjuti  ·  0 penjualan hari ini"));
        uji::tenang();
        QCOMPARE(server.permintaan().size(), permintaan);
    }

    // "Buka Laporan Tim" opens the report page with the home's project.
    void bukaLaporan()
    {
        HomeScreen *home = bukaSampaiTermuat();
        QVERIFY(home);
        QTest::mouseClick(home->kartuLaporanTim()->tombolBuka(), Qt::LeftButton);
        QWidget *isi = nullptr;
        QTRY_VERIFY((isi = shell->findChild<QWidget *>(QStringLiteral("isi.laporan"))));
        QCOMPARE(isi->parentWidget()->property("proyek").toString(), QStringLiteral("2"));
    }

    // The card's reload is the home's forced reload: the day data and the report are asked again.
    void muatUlang()
    {
        HomeScreen *home = bukaSampaiTermuat();
        QVERIFY(home);
        server.jawab("/api/Booking/getAll",
                     JawabanUji::json(R"({"status":true,"list_booking":[{"book_id":"5","prj_id":"2","book_tgl":")" +
                                      jam::sekarang().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() +
                                      R"(","book_cancel":"0"}]})"));
        QTest::mouseClick(home->kartuLaporanTim()->tombolMuatUlang(), Qt::LeftButton);
        QVERIFY(home->laporanTim().sah() && !home->laporanTim().selesai());
        QTRY_VERIFY(home->laporanTim().selesai());
        QCOMPARE(server.jumlah("/api/Booking/getAll"), 2);
        QCOMPARE(server.jumlah("/api/Proses_kpr/getAll"), 2);
        // With a sale today the sale duty is gone.
        QTRY_COMPARE(home->kartuLaporanTim()->teksUtama(), QStringLiteral("0 dari 2 ditindaklanjuti"));
        QTRY_COMPARE(home->kartuUtama()->rincian()->teks(),
                     QStringLiteral("0 dari 2 sudah ditindaklanjuti  ·  1 penjualan hari ini"));
    }

    // A failed summary: the card says so, the main card has no figure.
    void gagal()
    {
        server.jawab("/api/Booking/getAll", JawabanUji::json(R"({"status":false,"message":"Data sedang dikunci"})"));
        HomeScreen *home = bukaSampaiTermuat();
        QVERIFY(home);
        QTRY_COMPARE(home->kartuLaporanTim()->teksGalat(), QStringLiteral("Gagal memuat laporan: Data sedang dikunci"));
        QCOMPARE(home->kartuLaporanTim()->teksUtama(), QStringLiteral("Tidak ada yang perlu ditindaklanjuti"));
        QVERIFY(home->kartuUtama()->rincian()->teks().isEmpty());
        QCOMPARE(home->kartuUtama()->angka()->teksTunggu(), QStringLiteral("–"));
    }

    // A reload that fails after a good load: the report card tells of the failure, the main card
    // keeps counting the sections it had (and follows notes on them).
    void muatUlangGagal()
    {
        HomeScreen *home = bukaSampaiTermuat();
        QVERIFY(home);
        QCOMPARE(home->kartuUtama()->angka()->nilai(), 3);
        server.jawab("/api/Booking/getAll", JawabanUji::json(R"({"status":false,"message":"Data sedang dikunci"})"));
        QTest::mouseClick(home->kartuLaporanTim()->tombolMuatUlang(), Qt::LeftButton);
        QTRY_COMPARE(home->kartuLaporanTim()->teksGalat(), QStringLiteral("Gagal memuat laporan: Data sedang dikunci"));
        uji::tenang();
        QCOMPARE(home->kartuUtama()->angka()->nilai(), 3);
        QCOMPARE(home->kartuUtama()->rincian()->teks(), QStringLiteral("0 dari 3 sudah ditindaklanjuti"));
        tunggu(TindakLanjutStore::terima(sesi(), catatan(QStringLiteral("penjualan-2"), QStringLiteral("penjualan"))));
        QTRY_COMPARE(home->kartuUtama()->angka()->nilai(), 2);
    }

    // The manager's home with one duty of three followed up, for a look by eye.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        for (const bool gelap : {false, true})
            for (const bool sempit : {false, true}) {
                uji::terapkanTema(gelap);
                HomeScreen *home = bukaSampaiTermuat();
                QVERIFY(home);
                // Once the page has bound the notes to the session (a repeat is ignored).
                tunggu(TindakLanjutStore::terima(sesi(),
                                                 catatan(QStringLiteral("penjualan-2"), QStringLiteral("penjualan"))));
                shell->resize(sempit ? 420 : 1280, sempit ? 1400 : 900);
                QTRY_COMPARE(home->sempit(), sempit);
                QTRY_VERIFY(home->kartuLaporanTim());
                QTRY_COMPARE(home->kartuLaporanTim()->teksUtama(), QStringLiteral("1 dari 3 ditindaklanjuti"));
                QTest::qWait(900);
                QVERIFY(shell->grab().save(folder + QStringLiteral("/beranda_laporan_tim") +
                                           (sempit ? QStringLiteral("_sempit") : QStringLiteral("_lebar")) +
                                           (gelap ? QStringLiteral("_gelap") : QString()) + QStringLiteral(".png")));
                QVERIFY(uji::tungguJaringanSepi());
                shell.reset();
                BerandaData::bersihkan();
            }
        uji::terapkanTema(false);
    }

    // Other roles neither load the report nor show its card.
    void peranLain()
    {
        jabatan(QStringLiteral("KASIR"));
        HomeScreen::bukaSesiUji() = [](QWidget *, SesiOnboarding, UserSession, bool) -> QCoro::Task<bool> {
            co_return false;
        };
        HomeScreen *home = buka();
        QVERIFY(home);
        QTRY_VERIFY(home->ringkasan().selesai());
        uji::tenang();
        QVERIFY(!home->laporanTim().sah());
        QVERIFY(!home->kartuLaporanTim());
        // The cashier's own reminder card only.
        QCOMPARE(home->jumlahKartuTugas(), 1);
        HomeScreen::bukaSesiUji() = {};
    }
};

QTEST_MAIN(HomeLaporanTimTest)
#include "home_laporan_tim_test.moc"
