// The follow-up report page with a report of the test's own: the project first chosen, the tiles,
// chips and cards, a note that moves a duty in the open section dialog, on its card and in the
// tiles without a load, overlapping loads, a failed load and its retry, the page without a
// project, the filters across loads, and plain hover texts.
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "gerak_uji.h"
#include "screens/laporan/laporan_tim_screen.h"
#include "services/alamat.h"
#include "services/galat.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "test_server.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "utils/json.h"
#include "widgets/aktivitas_tim.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/tooltip_polos.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The clock for all tests. Note times and the subtitle's "10:00" derive from it, so results do not
// depend on when the tests run.
const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));

// The company code has to match the path "/api/tim/KRS" that init prepares on the test server.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("pm");
    s.namaKaryawan = QStringLiteral("Project Manager");
    s.company = QStringLiteral("KRS");
    return s;
}

Proyek proyek(const QString &id, const QString &nama)
{
    Proyek p;
    p.id = id;
    p.nama = nama;
    return p;
}

// Builds a note in the store's JSON form. Key and group together name the duty it belongs to, and
// the default time is five minutes before the test clock, 09:55.
bj::object catatan(const QString &kunci, const QString &grup, const QString &alasan,
                   const QDateTime &waktu = kSekarang.addSecs(-300))
{
    // The mixed case of "DIMAS prasetyo" is deliberate: the page is expected to show "Dimas
    // Prasetyo".
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", json::keString(alasan)},
                      {"waktu", json::keString(waktu.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", "DIMAS prasetyo"},
                      {"user", "dimas"},
                      {"batal", false},
                      {"proyek", "11"}};
}

// Gives each key an item of the same kind, with texts made from the key: "b77" becomes "Konsumen
// b77" and "Blok b77". Tests find rows again by these texts.
BagianLaporan bagian(const QString &divisi, const QString &judul, const QString &jenis, const QStringList &kunci,
                     bool info = false)
{
    BagianLaporan b;
    b.divisi = divisi;
    b.judul = judul;
    // An information section is listed but has no follow-up; its items stay out of the tiles and
    // of the counts of open and done.
    b.hanyaInfo = info;
    b.kosong = QStringLiteral("Tidak ada");
    for (const QString &k : kunci)
        b.item.append({k, jenis, QStringLiteral("Konsumen ") + k, QStringLiteral("Blok ") + k});
    return b;
}

// A day: one booking fee open, a late mortgage file of two duties, the legal list.
QList<BagianLaporan> laporanLengkap()
{
    // Four items but three duties, as the legal one is information. That is why the tests expect a
    // first tile of 3 next to a tab "Semua (4)".
    return {bagian(QStringLiteral("Kasir"), QStringLiteral("Booking fee menunggu"), QStringLiteral("bf"),
                   {QStringLiteral("101")}),
            bagian(QStringLiteral("Admin KPR"), QStringLiteral("KPR terlambat"), QStringLiteral("telat"),
                   {QStringLiteral("b77"), QStringLiteral("501")}),
            bagian(QStringLiteral("Legal"), QStringLiteral("Sertifikat/IMB unit akad belum tersedia"),
                   QStringLiteral("legal"), {QStringLiteral("901")}, true)};
}

// One load held until the test lets it go (with its sections or a failure).
struct Muatan {
    QString proyekId;
    QList<BagianLaporan> bagian;
    std::optional<QString> galat;
    // Set by the test or by cleanup, and polled by the waiting loader; the shared pointer keeps
    // the record alive for both.
    bool lepas = false;
};

} // namespace

// Runs the page against a fixed clock, a local test server for the notes and hooks for projects,
// reports and activity. Notes pass through the real TindakLanjutStore, so tests see the page react
// to the store itself, while reports come from laporanProyek. Each report load leaves a Muatan in
// muatan, through which a test can count loads and decide when they end. A page has to be
// destroyed and its held loads released before the hooks go; cleanup keeps that order.
class LaporanTimScreenTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Numbers the preference files, so each test starts from a new and empty one.
    int nomor = 0;
    uji::PenjagaHook penjaga;
    std::unique_ptr<KontenShell> bingkai;
    // Belongs to bingkai and is invalid once that is reset.
    LaporanTimScreen *layar = nullptr;
    // In the order the loads began, so index 0 is the oldest.
    QList<std::shared_ptr<Muatan>> muatan;
    // Tests may edit a report before the load that reads it; a load works on its own copy.
    QHash<QString, QList<BagianLaporan>> laporanProyek;
    // Stays in force for every later load until it is reset, not for the next one alone.
    std::optional<QString> galatBerikut;
    QList<Proyek> daftarProyek;
    int bacaLog = 0;
    int segarCatatan = 0;
    // Read when a load begins. Clearing it later does not release a load already held; its own
    // lepas does.
    bool tahan = false;
    bool tahanSegar = false;

    // Without tunggu the call returns at once. Tests that hold the load, or that have no project,
    // need this, since no load would end and the wait would run into its timeout.
    void buka(std::optional<QString> proyekId = std::nullopt, bool tunggu = true, int lebar = 1280)
    {
        bingkai.reset(LaporanTimScreen::halaman(sesi(), proyekId));
        layar = qobject_cast<LaporanTimScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 900);
        bingkai->show();
        if (tunggu)
            QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() > 0 && !layar->memuat(); }, 10000));
    }
    // The page as the shell shows it: over the page background.
    bool simpanGambar(const QString &path) const
    {
        QImage gambar(bingkai->size(), QImage::Format_ARGB32);
        gambar.fill(Tok::aktif().latarHalaman);
        QPainter p(&gambar);
        // The grab is drawn over the filled background, so transparent parts of the page show the
        // page colour.
        p.drawPixmap(0, 0, bingkai->grab());
        p.end();
        return gambar.save(path);
    }
    // Waits for the store's task, so the note has been taken in when the call returns.
    void terima(const bj::object &c) { lotwise::uji::tunggu(TindakLanjutStore::terima(sesi(), c)); }
    QStringList nilaiUbin() const
    {
        QStringList n;
        for (UbinAngka *u : layar->ubin())
            n << u->nilai();
        return n;
    }
    // Gives null when no dialog appears within five seconds. It returns a value and so cannot use
    // QVERIFY itself; callers check the result.
    DialogBagianTim *bukaDialog(int indeks)
    {
        layar->bukaBagian(indeks);
        DialogBagianTim *d = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    d = layar->dialogBagian();
                    return d != nullptr;
                },
                5000))
            return nullptr;
        return d;
    }
    // Takes the first cell of each row. A hidden table counts as no rows, whatever it still holds.
    static QStringList judulBaris(const DialogBagianTim *d)
    {
        QStringList j;
        for (const QList<SelTabel> &b : d->tabel()->barisTampil())
            j << b.first().teks;
        return d->tabel()->isVisible() ? j : QStringList();
    }

private slots:
    void initTestCase()
    {
        DialogMotion::durasiMs() = 1;
        uji::terapkanTema();
    }

    void init()
    {
        // The clock is fixed before the store loads, so nothing in the test sees the real time.
        jam::aturUji([] { return kSekarang; });
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        server.bersihkan();
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        TindakLanjutStore::aturBatasUji(3000);
        // The store is static and would carry notes from one test to the next, so it is emptied
        // and then loaded with the server's empty list.
        TindakLanjutStore::pulihkanUntukUji();
        lotwise::uji::tunggu(TindakLanjutStore::muat(sesi()));
        // Waits for the network to fall quiet, so no late answer from the setup reaches the test.
        QVERIFY(uji::tungguJaringanSepi());

        muatan.clear();
        tahan = false;
        tahanSegar = false;
        galatBerikut.reset();
        bacaLog = 0;
        segarCatatan = 0;
        // Project 12 has no "Admin KPR" section, and its two sections tell its report from the
        // three of project 11.
        laporanProyek = {{QStringLiteral("11"), laporanLengkap()},
                         {QStringLiteral("12"), {laporanLengkap().at(0), laporanLengkap().at(2)}}};
        daftarProyek = {proyek(QStringLiteral("11"), QStringLiteral("GRIYA ASRI")),
                        proyek(QStringLiteral("12"), QStringLiteral("TAMAN SENTOSA"))};
        penjaga.ganti(LaporanTimScreen::pembacaProyek(), [this](UserSession) -> QCoro::Task<QList<Proyek>> {
            QList<Proyek> kopi = daftarProyek;
            co_return kopi;
        });
        penjaga.ganti(LaporanTimScreen::pemuat(),
                      [this](std::shared_ptr<KaveraApi>, QString id) -> QCoro::Task<QList<BagianLaporan>> {
                          auto m = std::make_shared<Muatan>();
                          m->proyekId = id;
                          // An id without an entry gives an empty report.
                          m->bagian = laporanProyek.value(id);
                          // Report and failure are fixed as the load begins; later changes to the
                          // members do not touch it.
                          m->galat = galatBerikut;
                          m->lepas = !tahan;
                          // Listed before the wait, so a test can find a held load and release it.
                          muatan.append(m);
                          while (!m->lepas)
                              co_await uji::tidur(5);
                          // The failure also waits for the release, so a test can time it like a
                          // good result.
                          if (m->galat)
                              throw ApiException(*m->galat);
                          QList<BagianLaporan> kopi = m->bagian;
                          co_return kopi;
                      });
        penjaga.ganti(LaporanTimScreen::pemuatCatatan(), [](UserSession) -> QCoro::Task<void> { co_return; });
        // Counts the call, then hangs for as long as tahanSegar is set, which stands for a refresh
        // that gets no answer.
        penjaga.ganti(LaporanTimScreen::penyegarCatatan(), [this](UserSession) -> QCoro::Task<void> {
            ++segarCatatan;
            while (tahanSegar)
                co_await uji::tidur(5);
        });
        // An empty log; these tests check how often the activity is read, not what it shows.
        penjaga.ganti(LaporanTimScreen::pembacaLog(),
                      [this](UserSession, QDate, QDate) -> QCoro::Task<QList<EntriLog>> {
                          ++bacaLog;
                          co_return QList<EntriLog>();
                      });
    }

    void cleanup()
    {
        // Destroyed first, so loads released below find no page to fill.
        bingkai.reset();
        layar = nullptr;
        tahanSegar = false;
        // Held loads and a hanging refresh are let go while the hooks still exist, because those
        // coroutines still use the hooks' lambdas. The wait below covers several polls of 5 ms, so
        // they can finish before pulihkan removes the hooks.
        for (const auto &m : std::as_const(muatan))
            m->lepas = true;
        QTest::qWait(20);
        penjaga.pulihkan();
        // Undoes the short limit of segarCatatanDibatasi; the setting is static and would
        // otherwise hold for later tests.
        LaporanTimScreen::batasSegarMs() = 10'000;
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
        // An empty function gives the clock back, after the store has been reset.
        jam::aturUji({});
    }

    // A project the user may no longer open gives way to the first one; 1 of 3 followed up reads
    // 33%; the chips, the cards in report order with their guide anchors, and the update time.
    void bukaDanRingkasan()
    {
        // Stored before the page opens, so the first summary already has to count it.
        terima(catatan(QStringLiteral("b77"), QStringLiteral("telat"), QStringLiteral("Menunggu bank")));
        buka(QStringLiteral("99"));
        QCOMPARE(layar->proyekId(), QStringLiteral("11"));
        QCOMPARE(muatan.size(), 1);
        // Three duties, one done, two open: 1 / 3 is shown as 33%.
        QCOMPARE(nilaiUbin(), QStringList({"3", "1", "2", "33%"}));
        QStringList chip;
        for (ChipPil *c : layar->chipDivisi())
            chip << c->label() + (c->dipilih() ? QStringLiteral("*") : QString());
        QCOMPARE(chip, QStringList({"Semua*", "Kasir", "Admin KPR", "Legal"}));
        // "Semua" counts the legal item too, so 2 and 1 do not add up to its 4.
        QCOMPARE(layar->segmenStatus()->pilihan(), QStringList({"Semua (4)", "Belum (2)", "Sudah (1)"}));
        const QList<KartuBagianTim *> kartu = layar->kartuBagian();
        QCOMPARE(kartu.size(), 3);
        // The first card has no number in its name and later ones carry their index.
        QCOMPARE(kartu.at(0)->objectName(), QStringLiteral("laporanTim.bagian"));
        QCOMPARE(kartu.at(1)->objectName(), QStringLiteral("laporanTim.bagian.1"));
        QCOMPARE(kartu.at(1)->teksAngka(), QStringLiteral("1 / 2"));
        QCOMPARE(kartu.at(1)->teksDetail(), QStringLiteral("oleh Dimas Prasetyo"));
        QCOMPARE(kartu.at(2)->teksAngka(), QStringLiteral("1  unit"));
        QCOMPARE(kartu.at(2)->teksStatus(), QStringLiteral("Belum memakai tindak lanjut"));
        QVERIFY(layar->teksSubjudul().startsWith(QStringLiteral("Tindak lanjut tugas tim · ") +
                                                 tanggalPanjang(kSekarang.date())));
        QVERIFY(layar->teksSubjudul().endsWith(QStringLiteral("  ·  diperbarui 10:00")));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        // The activity is read apart from the report, so it may come after the load has ended and
        // is waited for.
        QVERIFY(QTest::qWaitFor([&] { return bacaLog == 1; }, 5000));

        // Left open past midnight: the next load names the new day.
        const QDateTime besok = kSekarang.addDays(1).addSecs(-9 * 3600);
        jam::aturUji([besok] { return besok; });
        layar->segarkan();
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() == 2 && !layar->memuat(); }, 5000));
        QCOMPARE(layar->teksSubjudul(), QStringLiteral("Tindak lanjut tugas tim · ") + tanggalPanjang(besok.date()) +
                                            QStringLiteral("  ·  diperbarui 01:00"));
    }

    // A note written elsewhere while the dialog is open moves its duty from "Belum" to "Sudah" in
    // the dialog, on the card and in the tiles, with no new load; the dialog's status is its own.
    void catatanMemindahkanTugas()
    {
        buka();
        // The tab is chosen by its label with the count, while tab() later gives the bare "Belum".
        layar->pilihTab(QStringLiteral("Belum (3)"));
        KartuBagianTim *kartu = layar->kartuBagian().at(1);
        DialogBagianTim *d = bukaDialog(1);
        QVERIFY(d);
        // The dialog starts with the status of the page's tab and from then on keeps its own.
        QCOMPARE(d->status(), QStringLiteral("Belum"));
        QCOMPARE(judulBaris(d), QStringList({"Konsumen b77", "Konsumen 501"}));
        QCOMPARE(d->segmen()->pilihan(), QStringList({"Semua (2)", "Belum (2)", "Sudah (0)"}));

        terima(catatan(QStringLiteral("b77"), QStringLiteral("telat"), QStringLiteral("Menunggu bank")));
        // Checked right after the note is stored, without a wait: the dialog has to follow the
        // store at once.
        QCOMPARE(judulBaris(d), QStringList({"Konsumen 501"}));
        QCOMPARE(d->segmen()->pilihan(), QStringList({"Semua (2)", "Belum (1)", "Sudah (1)"}));
        QCOMPARE(d->subjudul(), QStringLiteral("Admin KPR  ·  1 / 2 sudah ditindaklanjuti  ·  oleh Dimas Prasetyo"));
        QCOMPARE(d->teksAlasan(), QStringList({"Menunggu bank · 1"}));
        d->pilihStatus(QStringLiteral("Sudah (1)"));
        const QList<SelTabel> baris = d->tabel()->barisTampil().first();
        QCOMPARE(baris.at(1).teks, QStringLiteral("Menunggu bank"));
        QCOMPARE(baris.at(1).sub.value_or(QString()), QStringLiteral("Sudah ditindaklanjuti"));
        QCOMPARE(baris.at(2).teks, QStringLiteral("Dimas Prasetyo"));
        // The note's default time, 300 seconds before 10:00.
        QCOMPARE(baris.at(2).sub.value_or(QString()), QStringLiteral("09:55"));
        // Switching the dialog to "Sudah" has not moved the page's tab.
        QCOMPARE(layar->tab(), QStringLiteral("Belum"));

        // The same card took the new count in place; the tiles follow.
        QCOMPARE(layar->kartuBagian().at(1), kartu);
        QCOMPARE(kartu->teksAngka(), QStringLiteral("1 / 2"));
        QCOMPARE(kartu->bilah()->fraksi(), 0.5);
        QCOMPARE(nilaiUbin(), QStringList({"3", "1", "2", "33%"}));
        QCOMPARE(muatan.size(), 1);

        // The last open duty of the section: the dialog under "Belum" lists nothing, and the page's
        // "Belum" tab drops the section.
        terima(catatan(QStringLiteral("501"), QStringLiteral("telat"), QStringLiteral("Menunggu bank")));
        d->pilihStatus(QStringLiteral("Belum (0)"));
        QCOMPARE(d->teksKosong(), QStringLiteral("Tidak ada item."));
        // Just the booking fee card is left: "Admin KPR" has no open duty now, and the legal
        // section does not appear under "Belum".
        QCOMPARE(layar->kartuBagian().size(), 1);
        // Two of three duties are done, and 2 / 3 rounds to 67%.
        QCOMPARE(nilaiUbin(), QStringList({"3", "2", "1", "67%"}));
        QCOMPARE(muatan.size(), 1);
    }

    // Overlapping loads: whichever ends first, only the newest is shown and only it sets the
    // update time.
    void muatBasi_data()
    {
        QTest::addColumn<bool>("lamaDulu");
        QTest::newRow("lama selesai dulu") << true;
        QTest::newRow("baru selesai dulu") << false;
    }
    void muatBasi()
    {
        QFETCH(bool, lamaDulu);
        // Set before the page opens, so both loads stay held until the test releases them in the
        // order of the data row.
        tahan = true;
        buka(std::nullopt, false);
        QVERIFY(QTest::qWaitFor([&] { return muatan.size() == 1; }, 5000));
        // Asked for while the first load is still held, which makes that one outdated.
        layar->pilihProyek(QStringLiteral("12"));
        QVERIFY(QTest::qWaitFor([&] { return muatan.size() == 2; }, 5000));
        std::shared_ptr<Muatan> lama = muatan.at(0);
        std::shared_ptr<Muatan> baru = muatan.at(1);
        QVERIFY(!layar->tombolMuatUlang()->isEnabled());
        if (lamaDulu) {
            // The clock moves before each release, so the update time tells which load set it: 60
            // or 120 seconds after the start.
            jam::aturUji([] { return kSekarang.addSecs(60); });
            lama->lepas = true;
            // Long enough for several polls of 5 ms, so the released load has ended; nothing on
            // the page may have changed by then.
            QTest::qWait(60);
            QVERIFY(layar->memuat());
            QVERIFY(!layar->diperbarui());
            QVERIFY(!layar->bagian());
            QVERIFY(layar->lapisan()->sibuk());
            jam::aturUji([] { return kSekarang.addSecs(120); });
            baru->lepas = true;
            QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
            QCOMPARE(layar->diperbarui(), kSekarang.addSecs(120));
        } else {
            jam::aturUji([] { return kSekarang.addSecs(60); });
            baru->lepas = true;
            QVERIFY(QTest::qWaitFor([&] { return !layar->memuat(); }, 5000));
            jam::aturUji([] { return kSekarang.addSecs(120); });
            lama->lepas = true;
            // The outdated load now ends last. It gets time to arrive, and the update time must
            // stay at 60 seconds.
            QTest::qWait(60);
            QCOMPARE(layar->diperbarui(), kSekarang.addSecs(60));
        }
        // Two sections mean the report of project 12; project 11 has three.
        QCOMPARE(layar->bagian()->size(), 2);
        // The outdated load is not counted as ended, whichever finished first.
        QCOMPARE(layar->jumlahSelesai(), 1);
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
    }

    // A failed load: the panel with the error and "Coba lagi", which loads again (forced) and
    // reads the activity again; the update time of the last good load stays meanwhile.
    void gagalDanCobaLagi()
    {
        galatBerikut = QStringLiteral("Server Kavera tidak menjawab");
        buka();
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat laporan"));
        QCOMPARE(p->pesan(), QStringLiteral("Server Kavera tidak menjawab"));
        QVERIFY(layar->ubin().isEmpty());
        QVERIFY(!layar->diperbarui());
        // The activity is read separately, so a failed report does not hide it.
        QVERIFY(layar->aktivitas()->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return bacaLog == 1; }, 5000));
        // Cleared before the click, since the retry copies the failure as it begins.
        galatBerikut.reset();
        p->tombolCoba()->klik();
        // The failed load was the first to end, the retry is the second.
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() == 2 && !layar->memuat(); }, 5000));
        QCOMPARE(muatan.size(), 2);
        QCOMPARE(bacaLog, 2);
        QCOMPARE(nilaiUbin().size(), 4);
        QVERIFY(layar->diperbarui());
    }

    // No project: the placeholder, no report; the reload is enabled and reads only the activity.
    void tanpaProyek()
    {
        daftarProyek.clear();
        buka(std::nullopt, false);
        // No report load will end here, so the activity read serves as the sign that the page is
        // ready.
        QVERIFY(QTest::qWaitFor([&] { return bacaLog == 1; }, 5000));
        QVERIFY(layar->tombolMuatUlang()->isEnabled());
        layar->tombolMuatUlang()->klik();
        QVERIFY(QTest::qWaitFor([&] { return bacaLog == 2; }, 5000));
        QVERIFY(muatan.isEmpty());
        QVERIFY(!layar->proyekId());
        QCOMPARE(layar->konten()->objectName(), QStringLiteral("laporanTim.memuat"));
    }

    // The chosen division and tab outlive loads: a report without that division shows all (with
    // "Semua" selected), a later one with it applies it again; an empty tab says why.
    void saringanBertahan()
    {
        buka();
        layar->pilihDivisi(QStringLiteral("Admin KPR"));
        QCOMPARE(layar->kartuBagian().size(), 1);
        layar->pilihProyek(QStringLiteral("12"));
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() == 2 && !layar->memuat(); }, 5000));
        // The choice is remembered although project 12 lacks that division; the "Semua" chip shows
        // what is applied in the meantime.
        QCOMPARE(layar->divisi(), QStringLiteral("Admin KPR"));
        QVERIFY(layar->chipDivisi().first()->dipilih());
        QCOMPARE(layar->kartuBagian().size(), 2);
        layar->pilihTab(QStringLiteral("Belum"));
        // Key 101 is the sole duty of project 12, as its other section is information, so this
        // note empties the "Belum" tab.
        terima(catatan(QStringLiteral("101"), QStringLiteral("bf"), QStringLiteral("Sudah transfer")));
        QVERIFY(layar->pesan());
        QCOMPARE(layar->pesan()->judul(), QStringLiteral("Semua sudah ditindaklanjuti"));
        QCOMPARE(layar->pesan()->pesan(), QStringLiteral("Tidak ada tugas dengan status \"Belum\" di tab ini."));
        layar->pilihProyek(QStringLiteral("11"));
        QVERIFY(QTest::qWaitFor([&] { return layar->jumlahSelesai() == 3 && !layar->memuat(); }, 5000));
        // Division and tab both apply again: "Admin KPR" still has its two open duties.
        QCOMPARE(layar->kartuBagian().size(), 1);
        QCOMPARE(layar->kartuBagian().first()->bagian().bagian.judul, QStringLiteral("KPR terlambat"));
    }

    // Three cards a row on a wide page, one on a narrow one; every card keeps the room its
    // contents need (a card without a detail line too).
    void grid_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<int>("perBaris");
        QTest::newRow("lebar") << 1440 << 3;
        QTest::newRow("sempit") << 600 << 1;
    }
    void grid()
    {
        QFETCH(int, lebar);
        QFETCH(int, perBaris);
        buka(std::nullopt, true, lebar);
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        const QList<KartuBagianTim *> kartu = layar->kartuBagian();
        QCOMPARE(kartu.size(), 3);
        // Cards in the same row share their y. The two sides have to agree, so a narrow page must
        // put the second card elsewhere.
        QCOMPARE(kartu.at(1)->y() == kartu.at(0)->y(), perBaris > 1);
        // The layout's total minimum includes its margins, so a card squeezed below what its
        // contents need is caught.
        for (KartuBagianTim *k : kartu)
            QVERIFY2(k->height() >= k->layout()->totalMinimumSize().height() && k->height() > 100,
                     qPrintable(k->objectName()));
    }

    // The section dialog is as tall as its duties need, at most the window less 80 held to
    // 360 … 900; a long list scrolls inside that height.
    void tinggiDialog_data()
    {
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<int>("tinggiJendela");
        QTest::addColumn<int>("tinggi"); // 0: shorter than the most
        QTest::newRow("sedikit") << 2 << 900 << 0;
        // 900 − 80 = 820 lies within the limits. In the next rows 1200 − 80 = 1120 is cut to 900,
        // and 420 − 80 = 340 is raised to 360.
        QTest::newRow("banyak") << 80 << 900 << 820;
        QTest::newRow("banyak, jendela tinggi") << 80 << 1200 << 900;
        QTest::newRow("banyak, jendela pendek") << 80 << 420 << 360;
    }
    void tinggiDialog()
    {
        QFETCH(int, jumlah);
        QFETCH(int, tinggiJendela);
        QFETCH(int, tinggi);
        QStringList kunci;
        for (int i = 0; i < jumlah; ++i)
            kunci << QString::number(600 + i);
        // Replaces the late mortgage section before the page loads it, with the keys from 600
        // upward.
        laporanProyek[QStringLiteral("11")][1] =
            bagian(QStringLiteral("Admin KPR"), QStringLiteral("KPR terlambat"), QStringLiteral("telat"), kunci);
        buka();
        // Resized after buka, which sets a height of 900, and before the dialog opens.
        bingkai->resize(1280, tinggiJendela);
        DialogBagianTim *d = bukaDialog(1);
        QVERIFY(d);
        QVERIFY(uji::tungguGerakDiam(bingkai.get()));
        if (tinggi == 0)
            QVERIFY2(d->height() < 600, qPrintable(QString::number(d->height())));
        else
            QCOMPARE(d->height(), tinggi);
    }

    // Customers' and notes' texts reach the hover texts as plain text.
    void tooltipPolos()
    {
        // Markup and an entity in one text: both must show as typed and not be interpreted. Edited
        // before buka, since the load copies the report.
        laporanProyek[QStringLiteral("11")][1].item[0].sub = QStringLiteral("<b>B-07</b> &amp; BTN");
        terima(catatan(QStringLiteral("501"), QStringLiteral("telat"), QStringLiteral("<i>tunggu</i> bank")));
        buka();
        DialogBagianTim *d = bukaDialog(1);
        QVERIFY(d);
        QCOMPARE(d->tabel()->sel(0, 0)->toolTip(), teksTooltipPolos(QStringLiteral("<b>B-07</b> &amp; BTN")));
        // Row 1 is duty 501, and column 1 holds the reason of its note.
        QCOMPARE(d->tabel()->sel(1, 1)->toolTip(), teksTooltipPolos(QStringLiteral("<i>tunggu</i> bank")));
    }

    // Pictures for a look by eye: the page and a section dialog, wide and narrow, light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        laporanProyek[QStringLiteral("11")][1].item.append({QStringLiteral("b78"), QStringLiteral("telat"),
                                                            QStringLiteral("Eko Saputra"),
                                                            QStringLiteral("C-01 · BTN · BI Checking · 3/7 hari")});
        laporanProyek[QStringLiteral("11")][2].ringkasan = QStringLiteral("AJB: 3 unit akad belum dicatat · 1 proses");
        terima(catatan(QStringLiteral("b77"), QStringLiteral("telat"), QStringLiteral("Menunggu jadwal dari bank")));
        terima(catatan(QStringLiteral("b78"), QStringLiteral("telat"), QStringLiteral("Menunggu jadwal dari bank")));
        // Notes stay in the store across the rounds, as init does not run between them. Moving two
        // minutes on each time makes a round's note newer than the withdrawal before it: 09:52:00
        // and 09:52:30, then 09:54:00.
        int menit = 0;
        for (bool gelap : {false, true}) {
            for (int lebar : {1440, 600}) {
                uji::terapkanTema(gelap);
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                buka(std::nullopt, true, lebar);
                bingkai->resize(lebar, 1000);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpanGambar(keluar + u"/laporan_tim_"_qs + akhir));
                DialogBagianTim *d = bukaDialog(1);
                QVERIFY(d);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpanGambar(keluar + u"/laporan_tim_dialog_"_qs + akhir));
                // A note arriving while the dialog is open, and taken back.
                menit += 2;
                terima(catatan(QStringLiteral("501"), QStringLiteral("telat"), QStringLiteral("Konsumen minta ditunda"),
                               kSekarang.addSecs(-600 + 60 * menit)));
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(simpanGambar(keluar + u"/laporan_tim_dialog_catatan_"_qs + akhir));
                // The withdrawal has the same key and group and is 30 seconds newer than the note
                // it takes back, so the next round starts with the duty open.
                bj::object batal = catatan(QStringLiteral("501"), QStringLiteral("telat"), QString(),
                                           kSekarang.addSecs(-570 + 60 * menit));
                batal["batal"] = true;
                terima(batal);
                d->dialog()->tutup();
                // Lets the dialog finish closing before the next round replaces the page.
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
            }
        }
        uji::terapkanTema();
    }

    // A notes refresh that hangs holds the report back for the time limit only.
    void segarCatatanDibatasi()
    {
        // 80 ms in place of the usual 10 seconds, so the test sees the limit run out quickly.
        LaporanTimScreen::batasSegarMs() = 80;
        tahanSegar = true;
        // The refresh hangs for the whole test, so this wait can end only if the page goes on
        // without it.
        buka();
        QCOMPARE(segarCatatan, 1);
        // All four tiles are there: the report was shown although the refresh never ended.
        QCOMPARE(nilaiUbin().size(), 4);
    }
};

QTEST_MAIN(LaporanTimScreenTest)
#include "laporan_tim_screen_test.moc"
