// The tasks of the home page's reminder cards: the cashier's, the marketing staff's, the
// mortgage administrator's and the legal staff's, from the home data and today's follow-up notes.
#include <QTemporaryDir>
#include <QTest>

#include "json_uji.h"
#include "services/alamat.h"
#include "services/pengingat_tugas.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "test_server.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// Feeds small hand-made inputs to the reminder builders and compares the finished tasks: their
// texts, order, rows and flags. The helpers build bookings, instalments, mortgage files and legal
// papers, mostly by parsing JSON through fromJson, and a Bacaan wraps them as running, failed or
// present. Today's notes take another path: they go into the shared TindakLanjutStore, which the
// builders consult without being handed it. Nothing empties that store between tests, so the tests
// that send notes use different keys. Dates count from the fixed day below, which keeps the
// expected texts stable.
const QDate kHari(2026, 3, 10);
// The time the replaced clock returns. It lies on kHari and after the default 09:05 of catatan(),
// so a note made with that default is from today and already in the past.
const QDateTime kSekarang(kHari, QTime(10, 30));

// Counts backwards: tgl(7) is 2026-03-03 and a negative argument would give a future day. um()
// counts the other way, so the same number means opposite directions in the two helpers.
QString tgl(int hariLalu)
{
    return kHari.addDays(-hariLalu).toString(Qt::ISODate);
}

// The default username "kasir" is also the `user` of the notes that stand for the user's own. The
// full name here differs from the "Rina" in those notes, so a test that expects them to go unnamed
// cannot pass by comparing names.
UserSession sesi(const char *user = "kasir", const char *nama = "Rina Wulandari")
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QString::fromLatin1(user);
    s.namaKaryawan = QString::fromUtf8(nama);
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("KRS");
    return s;
}

// `sisa` fills book_nom_saldo while book_nom stays at 1000000. An expected amount such as "Rp
// 500.000" therefore shows that the outstanding balance was used and not the full fee.
BookingRingkas booking(const char *id, const QString &tanggal, const char *nama = "Budi", const char *mrk = "Dimas",
                       qint64 sisa = 0)
{
    // Amounts and flags are sent as strings, so these tests also cover their conversion in
    // fromJson.
    bj::object o{{"book_id", id},
                 {"book_tgl", json::keString(tanggal)},
                 {"cus_nm", nama},
                 {"sprop_blok", "A-1"},
                 {"mrk_nm", mrk},
                 {"book_nom", "1000000"},
                 {"book_nom_saldo", std::to_string(sisa)},
                 {"book_cancel", "0"}};
    return BookingRingkas::fromJson(o);
}

BookingSiapKontrak siap(const char *id, const QString &tanggal, const char *nama = "Budi")
{
    return BookingSiapKontrak::fromJson(bj::object{{"book_id", id},
                                                   {"book_tgl", json::keString(tanggal)},
                                                   {"cus_nm", nama},
                                                   {"sprop_blok", "B-2"},
                                                   {"cara_bayar", "KPR"}});
}

// `hariLagi` is days from kHari to the due date: negative is overdue, 0 is due today. The booking
// date stays 40 days back whatever the due date. `ke` is the instalment number, which together
// with the booking id makes the key of a note, as in "u3-1".
JadwalUm um(const char *id, int ke, int hariLagi, const char *mrk = "Dimas")
{
    JadwalUm j;
    j.booking = booking(id, tgl(40), "Sari", mrk);
    j.ke = ke;
    j.jatuhTempo = kHari.addDays(hariLagi);
    j.nominal = 2500000;
    return j;
}

// A mortgage file: "t" a late open step, "b" an open step, "s" a done one.
ProsesKpr berkas(const char *id, const char *pola, const char *bank = "BTN", const char *mrk = "Dimas")
{
    // Each letter of `pola` becomes one step, in order, up to the terminating null. "st" gives
    // step 11, done, and step 12, open and late by 20 against 14 days. Any letter other than 's'
    // or 't' gives an open step that is not late.
    bj::array items;
    for (int k = 0; pola[k]; ++k) {
        const char c = pola[k];
        items.push_back(bj::object{{"pkp_id", std::to_string(11 + k)},
                                   {"pkp_nm", "VERIFIKASI berkas"},
                                   {"pkp_urut", std::to_string(k + 1)},
                                   {"pkp_stat", c == 's' ? "1" : "0"},
                                   {"is_telat", c == 't' ? "1" : "0"},
                                   {"selisih_hr", c == 't' ? "20" : "0"},
                                   {"pkp_hr", "14"},
                                   {"pkp_hsl", "3"}});
    }
    // The arkon_id is the argument while book_id is the same for every file, so files can be told
    // apart by arkon_id alone. The tests use that id as the key of their notes.
    return ProsesKpr::fromJson(bj::object{{"arkon_id", id},
                                          {"book_id", "9"},
                                          {"cus_nm", "Budi"},
                                          {"sprop_blok", "A-12"},
                                          {"bnk_nm", bank},
                                          {"mrk_nm", mrk},
                                          {"book_tgl", "2025-01-10"},
                                          {"items", items}});
}

// `status` goes into plt_status. Judged by the results in legal(), "1" is a paper that is there,
// "0" one not recorded and "2" one in process. An empty `nama` or an early `akad` exercises the
// fallbacks of the row text.
BerkasUnit berkasUnit(const char *unit, const char *status, const char *nama = "Ani", const char *akad = "2025-06-01",
                      bool sudahAkad = true)
{
    return BerkasUnit::fromJson(bj::object{{"sprop_id", unit},
                                           {"sprop_blok", "C-3"},
                                           {"cus_nm", nama},
                                           {"plt_status", status},
                                           {"isAkad", sudahAkad ? "1" : "0"},
                                           {"tgl_akad", akad},
                                           {"plt_tgl", "2026-02-01"},
                                           {"arkon_no", "PPJB/7"}});
}

// A note of today by `user`, at 09:05 unless told.
bj::object catatan(const QString &kunci, const QString &grup, const char *user, const char *oleh,
                   const char *alasan = "Sudah dicek", QTime waktu = QTime(9, 5))
{
    // The date is fixed to kHari and only the time can be chosen, so the helper cannot make a note
    // from another day.
    const QDateTime w(kHari, waktu);
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", alasan},
                      {"waktu", json::keString(w.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", oleh},
                      {"user", user},
                      {"batal", false},
                      {"proyek", "11"}};
}

// Returns a reference into `isi`, so it is valid only while that object lives and is not assigned
// anew. Tests that keep one finish with it before the next `isi = ...`. Passing a temporary works
// when the result is used within the same expression.
const TugasPengingat &tugas(const IsiPengingat &isi, const QString &id)
{
    for (const TugasPengingat &t : isi.tugas)
        if (t.id == id)
            return t;
    // Ends the whole test program instead of failing one test. A reference must be returned, and
    // there is no task to refer to.
    qFatal("no task %s", qPrintable(id));
}

// Keeps the order of the card, so comparing the list checks which tasks exist and in what sequence
// they are shown.
QStringList id(const IsiPengingat &isi)
{
    QStringList hasil;
    for (const TugasPengingat &t : isi.tugas)
        hasil << t.id;
    return hasil;
}

// The first list is today's sales and the second the bookings with an unpaid fee. A test of the
// second must pass {} for the first, or its bookings would count as sales.
RingkasanBeranda ringkasan(QList<BookingRingkas> hariIni = {}, QList<BookingRingkas> sisaBf = {})
{
    RingkasanBeranda r;
    r.hariIni = std::move(hariIni);
    r.sisaBf = std::move(sisaBf);
    return r;
}

} // namespace

// The slots run in the order they are declared. initTestCase() prepares the clock, the address and
// the store for all of them, and cleanupTestCase() puts the clock and the store back at the end.
class PengingatTugasTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Holds the preferences file and is deleted with the test object, so a run leaves no settings
    // behind and does not touch the user's own.
    QTemporaryDir dir;

    // Waits until the store has finished with the note, so the next builder call already sees it.
    // The session is the cashier's even when the note's own `user` is a colleague; it is the note
    // that decides whose check it is.
    void terima(const bj::object &c) { tunggu(TindakLanjutStore::terima(sesi(), c)); }

private slots:
    void initTestCase()
    {
        // The clock is replaced before the store loads anything, so whatever it reads through jam
        // already falls on the fixed day.
        jam::aturUji([] { return kSekarang; });
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        // An empty but successful list of team notes, so the tests start without any. It is
        // registered before the store is refreshed below, and the last part of the path is the
        // company code from sesi().
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        aturPreferensiUji(dir.filePath(QStringLiteral("tl.ini")));
        TindakLanjutStore::aturBatasUji(3000);
        // Reset first, then load, then refresh, each waited for. The tests therefore start with a
        // store at rest, and no late answer can change the notes between two checks.
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesi()));
        tunggu(TindakLanjutStore::segarkan(sesi()));
    }
    void cleanupTestCase()
    {
        // Requests still under way are given time to end before the store and the clock are reset.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
        jam::aturUji({});
    }

    void kapan_data()
    {
        // The number is the offset in days from today, positive for the future. Tomorrow has a
        // word of its own but yesterday does not: -1 gives "1 hari lalu".
        QTest::addColumn<int>("hari");
        QTest::addColumn<QString>("harap");
        QTest::newRow("hari ini") << 0 << "hari ini";
        QTest::newRow("besok") << 1 << "besok";
        QTest::newRow("lusa") << 2 << "2 hari lagi";
        QTest::newRow("kemarin") << -1 << "1 hari lalu";
        QTest::newRow("seminggu lalu") << -7 << "7 hari lalu";
    }
    void kapan()
    {
        QFETCH(int, hari);
        QTEST(pengingat::kapan(kHari.addDays(hari), kHari), "harap");
    }

    // The compact rows: instalments past due and bookings older than a week are warnings.
    void baris()
    {
        // One instalment a day overdue and one due in three days. Both texts are counted from the
        // date passed in, and a due date ahead never sets the warning.
        const QList<BarisPengingat> u = pengingat::barisUm({um("1", 2, -1), um("2", 1, 3)}, kHari);
        QCOMPARE(u[0], (BarisPengingat{"Sari", "Rp 2.500.000", "A-1 · UM 2 · 1 hari lalu", true}));
        QCOMPARE(u[1].sub, QStringLiteral("A-1 · UM 1 · 3 hari lagi"));
        QVERIFY(!u[1].waspada);

        // 7 whole days from the booking date is not yet a warning, 8 is; no date: no warning and
        // nothing after " · booking ".
        const QList<BarisPengingat> b =
            pengingat::barisBf({booking("1", tgl(7), "Ani", "X", 500000), booking("2", tgl(8)),
                                booking("3", QStringLiteral("0000-00-00"))},
                               QDateTime(kHari, QTime(0, 0)));
        // With midnight as the current time the first booking is exactly seven days old, which is
        // the limit itself. The amount is the balance of 500000, not the fee of 1000000.
        QCOMPARE(b[0], (BarisPengingat{"Ani", "Rp 500.000", "A-1 · booking " + kHari.addDays(-7).toString("dd/MM/yyyy"),
                                       false}));
        QVERIFY(b[1].waspada);
        QCOMPARE(b[2].sub, QStringLiteral("A-1 · booking "));
        QVERIFY(!b[2].waspada);

        // A late file: its bank ("-" is none), the next step and its days.
        const QList<BarisPengingat> k = pengingat::barisKpr({berkas("9", "st", "-")});
        // The done first step is passed over and the second supplies the rest: "VERIFIKASI berkas"
        // is shown as "Verifikasi Berkas", 20 comes from selisih_hr and 14 from pkp_hr. The empty
        // second field is the bank, given here as "-".
        QCOMPARE(k[0], (BarisPengingat{"Budi", "", "A-12 · Verifikasi Berkas · 20/14 hari", true}));
    }

    // Bookings without a contract: oldest first (undated first of all), 31 days is old, 30 is not.
    void kontrak()
    {
        const UserSession s = sesi();
        // Deliberately unsorted, with dates on both sides of the limit: 30 days back is 8
        // February, 31 days back is 7 February. The names say which row is which once the builder
        // has sorted them.
        const QList<BookingSiapKontrak> daftar{siap("k30", tgl(30), "Tiga Puluh"), siap("k31", tgl(31), "Tiga Satu"),
                                               siap("k0", QStringLiteral(""), "Tanpa"), siap("k5", tgl(5), "Lima")};
        const TugasPengingat t = pengingat::tugasKontrak(s, Bacaan<QList<BookingSiapKontrak>>::ada(daftar), kHari);
        // Only the booking of 31 days is counted as old. The undated one is part of the four but
        // not of the old ones.
        QCOMPARE(t.keterangan, QStringLiteral("4 booking belum dibuatkan kontrak, 1 di antaranya lebih dari 30 hari."));
        QVERIFY(!t.otomatis);
        QVERIFY(t.mendesak);
        QCOMPARE(t.aksi, AksiPengingat::bukaKontrak);
        QCOMPARE(t.kataLebih, QStringLiteral("booking lainnya"));
        QStringList judul;
        for (const BarisPengingat &b : t.baris)
            judul << b.judul;
        QCOMPARE(judul, (QStringList{"Tanpa", "Tiga Satu", "Tiga Puluh", "Lima"}));
        // An undated booking comes first yet shows 0 days and carries no warning, so its place in
        // the list says nothing about its age.
        QCOMPARE(t.baris[0], (BarisPengingat{"Tanpa", "KPR", "B-2 · 0 hari sejak booking", false}));
        QCOMPARE(t.baris[1], (BarisPengingat{"Tiga Satu", "KPR", "B-2 · 31 hari sejak booking", true}));
        QVERIFY(!t.baris[2].waspada);

        // Every one noted today, two by one colleague and one by another, one by the user: the
        // colleagues are named, the user is not.
        terima(catatan("k30", "kontrak", "budi", "BUDI SANTOSO"));
        terima(catatan("k31", "kontrak", "budi", "BUDI SANTOSO"));
        terima(catatan("k5", "kontrak", "ani", "ani"));
        terima(catatan("k0", "kontrak", "kasir", "Rina"));
        const TugasPengingat semua = pengingat::tugasKontrak(s, Bacaan<QList<BookingSiapKontrak>>::ada(daftar), kHari);
        QVERIFY(semua.otomatis);
        // Names are put into title case and followed by a count only when it is above one: two
        // notes give "Budi Santoso (2)", one gives "Ani". The note from user "kasir" counts
        // towards "semua" but is left out of the brackets.
        QCOMPARE(semua.keterangan, QStringLiteral("4 booking belum dibuatkan kontrak — semua sudah dicek hari ini "
                                                  "(oleh Budi Santoso (2), Ani)."));
        // The same id with another date still finds its note, because the key is the booking id.
        // With the user as the sole checker the brackets disappear altogether.
        const TugasPengingat sendiri =
            pengingat::tugasKontrak(s, Bacaan<QList<BookingSiapKontrak>>::ada({siap("k0", tgl(5))}), kHari);
        QCOMPARE(sendiri.keterangan, QStringLiteral("1 booking belum dibuatkan kontrak — semua sudah dicek hari ini."));

        // An empty list that was read is finished work, so the task is done by itself. The action
        // is gone, but the label stays set.
        const TugasPengingat kosong = pengingat::tugasKontrak(s, Bacaan<QList<BookingSiapKontrak>>::ada({}), kHari);
        QVERIFY(kosong.otomatis);
        QCOMPARE(kosong.keterangan, QStringLiteral("Semua booking sudah dibuatkan kontrak."));
        QCOMPARE(kosong.aksi, AksiPengingat::tidakAda);
        QCOMPARE(kosong.labelAksi, std::optional<QString>(QStringLiteral("Buat Kontrak")));

        // A failed read must not look like the empty list above: the task stays open and its text
        // names the failure. While the read is running a third text is used.
        const TugasPengingat gagal = pengingat::tugasKontrak(
            s, Bacaan<QList<BookingSiapKontrak>>::gagalDengan(QStringLiteral("HTTP 500")), kHari);
        QCOMPARE(gagal.keterangan, QStringLiteral("Booking yang belum dibuatkan kontrak gagal dimuat."));
        QVERIFY(!gagal.otomatis);
        QCOMPARE(pengingat::tugasKontrak(s, Bacaan<QList<BookingSiapKontrak>>::berjalan(), kHari).keterangan,
                 QStringLiteral("Memeriksa booking yang belum dibuatkan kontrak…"));
    }

    void penjualan_data()
    {
        QTest::addColumn<int>("keadaan"); // 0 loading, 1 none today, 2 two today
        QTest::addColumn<bool>("adaCatatan");
        QTest::addColumn<bool>("otomatis");
        QTest::addColumn<QString>("keterangan");
        QTest::newRow("memuat") << 0 << false << false << "Memeriksa penjualan hari ini…";
        // Without a summary a note is enough, the detail still waits.
        QTest::newRow("memuat, dicatat") << 0 << true << true << "Memeriksa penjualan hari ini…";
        QTest::newRow("belum ada")
            << 1 << false << false
            << "Belum ada penjualan tercatat hari ini. Jangan lupa input setiap ada booking baru.";
        // The text quotes the reason of the note, its writer in title case and its time without
        // seconds.
        QTest::newRow("dicatat") << 1 << true << true
                                 << "Ditandai \"Tidak ada penjualan hari ini\" oleh Budi Santoso pukul 09:05.";
        // Real sales take precedence over the note: although someone marked the day as having
        // none, the text reports the two bookings.
        QTest::newRow("ada") << 2 << true << true
                             << "2 penjualan tercatat hari ini. Tetap input kalau ada booking baru.";
    }
    void penjualan()
    {
        QFETCH(int, keadaan);
        QFETCH(bool, adaCatatan);
        Bacaan<RingkasanBeranda> r = Bacaan<RingkasanBeranda>::berjalan();
        if (keadaan == 1)
            r = Bacaan<RingkasanBeranda>::ada(ringkasan());
        if (keadaan == 2)
            r = Bacaan<RingkasanBeranda>::ada(ringkasan({booking("1", tgl(0)), booking("2", tgl(0))}));
        std::optional<CatatanTL> c;
        // The note is handed to the builder directly and never enters the store, so the rows do
        // not influence each other or the tests that follow.
        if (adaCatatan)
            c = CatatanTL::dariJson(
                catatan(kunciPenjualan("11"), "penjualan", "budi", "BUDI SANTOSO", "Tidak ada penjualan hari ini"));
        const TugasPengingat t = pengingat::tugasPenjualan(r, c);
        QTEST(t.otomatis, "otomatis");
        QTEST(t.keterangan, "keterangan");
        // Holds for every row: whatever the state, recording a sale stays possible and the task is
        // never urgent.
        QVERIFY(!t.mendesak);
        QCOMPARE(t.aksi, AksiPengingat::inputPenjualan);
    }

    // The whole cashier card: the order of its tasks, loading, the failure, booking fees and the
    // down payments.
    void kasir()
    {
        const UserSession s = sesi();
        pengingat::DataKasir d;
        d.proyekId = QStringLiteral("11");
        // d.siapKontrak is left unset here, which is what removes the contract task. Setting it,
        // even to a read still running, brings the task in as the second one.
        d.ringkasan = Bacaan<RingkasanBeranda>::berjalan();
        d.jadwalUm = Bacaan<QList<JadwalUm>>::berjalan();
        IsiPengingat isi = pengingat::kasir(s, d, kSekarang);
        // Roles without contract work: three tasks.
        QCOMPARE(id(isi), (QStringList{"penjualan", "bf", "um"}));
        QVERIFY(isi.memuat);
        QCOMPARE(tugas(isi, "bf").keterangan, QStringLiteral("Memeriksa booking fee…"));
        QCOMPARE(tugas(isi, "um").keterangan, QStringLiteral("Memeriksa jadwal uang muka…"));

        d.siapKontrak = Bacaan<QList<BookingSiapKontrak>>::berjalan();
        d.ringkasan = Bacaan<RingkasanBeranda>::ada(
            ringkasan({}, {booking("bf1", tgl(2), "A", "X", 1500000), booking("bf2", tgl(2), "B", "X", 500000)}));
        d.jadwalUm = Bacaan<QList<JadwalUm>>::ada({um("u1", 1, 1), um("u2", 2, 3)});
        isi = pengingat::kasir(s, d, kSekarang);
        QCOMPARE(id(isi), (QStringList{"penjualan", "kontrak", "bf", "um"}));
        QVERIFY(isi.memuat); // the contract list still runs
        const TugasPengingat &bf = tugas(isi, "bf");
        // The sum of the two balances, 1500000 + 500000.
        QCOMPARE(bf.keterangan, QStringLiteral("2 booking menunggu pembayaran · Rp 2.000.000"));
        QVERIFY(bf.mendesak);
        QVERIFY(!bf.otomatis);
        QCOMPARE(bf.aksi, AksiPengingat::bukaBookingFee);
        // Instalments due only in the coming days: not done, not urgent, the user ticks it.
        const TugasPengingat &u = tugas(isi, "um");
        QCOMPARE(u.keterangan,
                 QStringLiteral("2 uang muka jatuh tempo ±7 hari. Cek pembayarannya lalu catat yang sudah dibayar."));
        QVERIFY(!u.otomatis);
        QVERIFY(!u.mendesak);
        QCOMPARE(u.baris[0].sub, QStringLiteral("A-1 · UM 1 · besok"));
        QCOMPARE(u.baris[1].sub, QStringLiteral("A-1 · UM 2 · 3 hari lagi"));

        // Booking fees all noted; of two instalments due one is noted by a colleague.
        terima(catatan("bf1", "bf", "kasir", "Rina"));
        terima(catatan("bf2", "bf", "kasir", "Rina"));
        // The key is the booking id, a dash and the instalment number, so a note on instalment 1
        // does not cover instalment 2 of the same booking.
        terima(catatan("u3-1", "um", "ani", "ani"));
        d.siapKontrak = Bacaan<QList<BookingSiapKontrak>>::ada({});
        // Due two days ago, today and in four days. The text counts all three, but just the first
        // two are already due, hence "1 dari 2" after the note on u3.
        d.jadwalUm = Bacaan<QList<JadwalUm>>::ada({um("u3", 1, -2), um("u4", 1, 0), um("u5", 1, 4)});
        isi = pengingat::kasir(s, d, kSekarang);
        QVERIFY(!isi.memuat);
        QVERIFY(tugas(isi, "bf").otomatis);
        QCOMPARE(tugas(isi, "bf").keterangan,
                 QStringLiteral("2 booking menunggu pembayaran — semua sudah dicek hari ini."));
        QCOMPARE(tugas(isi, "um").keterangan, QStringLiteral("3 uang muka jatuh tempo ±7 hari. 1 dari 2 yang sudah "
                                                             "jatuh tempo sudah dicek hari ini (oleh Ani)."));
        QVERIFY(tugas(isi, "um").mendesak);
        QVERIFY(!tugas(isi, "um").otomatis);
        // Completes the due ones, and the task becomes done although u5 has no note: an instalment
        // still ahead does not hold it open.
        terima(catatan("u4-1", "um", "kasir", "Rina"));
        QVERIFY(tugas(pengingat::kasir(s, d, kSekarang), "um").otomatis);

        // A failed summary is the card's failure; a failed instalment list says so and is not
        // taken for "nothing due".
        d.ringkasan = Bacaan<RingkasanBeranda>::gagalDengan(QStringLiteral("Server tidak menjawab"));
        d.jadwalUm = Bacaan<QList<JadwalUm>>::gagalDengan(QStringLiteral("HTTP 502"));
        isi = pengingat::kasir(s, d, kSekarang);
        QVERIFY(!isi.memuat);
        QCOMPARE(isi.galat, std::optional<QString>(QStringLiteral("Server tidak menjawab")));
        // The booking fee task keeps its waiting text, since the failure is reported once for the
        // card in `galat`. The instalment list has its own failure text because its failure is not
        // the one shown there.
        QCOMPARE(tugas(isi, "bf").keterangan, QStringLiteral("Memeriksa booking fee…"));
        QVERIFY(!tugas(isi, "bf").otomatis);
        QCOMPARE(tugas(isi, "um").keterangan, QStringLiteral("Jadwal uang muka gagal dimuat."));
        QVERIFY(!tugas(isi, "um").otomatis);
        // Nothing due is a good answer but does not finish the task, unlike an empty contract
        // list; ticking it is left to the user.
        d.jadwalUm = Bacaan<QList<JadwalUm>>::ada({});
        QCOMPARE(tugas(pengingat::kasir(s, d, kSekarang), "um").keterangan,
                 QStringLiteral("Tidak ada uang muka jatuh tempo ±7 hari ini."));
        QVERIFY(!tugas(pengingat::kasir(s, d, kSekarang), "um").otomatis);
    }

    void milikSaya_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("harap");
        // Spaces and letter case are ignored on both sides: " dimas " finds "DIMAS " and "Dimas"
        // but not "Ani".
        QTest::newRow("cocok, beda huruf dan spasi") << " dimas " << QStringList{"1", "3"};
        // When no entry matches, the full list comes back instead of an empty one, so a name
        // spelled differently in the two sources does not hide all the work. An empty name is
        // treated likewise.
        QTest::newRow("tidak ada yang cocok") << "Joko" << QStringList{"1", "2", "3"};
        QTest::newRow("tanpa nama") << "" << QStringList{"1", "2", "3"};
    }
    void milikSaya()
    {
        QFETCH(QString, nama);
        UserSession s = sesi("marketing");
        s.namaKaryawan = nama;
        const QList<BookingRingkas> semua{booking("1", tgl(1), "A", "DIMAS "), booking("2", tgl(1), "B", "Ani"),
                                          booking("3", tgl(1), "C", "Dimas")};
        QStringList hasil;
        // The function passed in tells which field holds the marketing name, so one filter can
        // serve different kinds of list.
        for (const BookingRingkas &b :
             pengingat::milikSaya<BookingRingkas>(s, semua, [](const BookingRingkas &x) { return x.marketing; }))
            hasil << b.id;
        QTEST(hasil, "harap");
    }

    void marketing()
    {
        const UserSession s = sesi("marketing", "Dimas");
        pengingat::DataMarketing d;
        d.ringkasan = Bacaan<RingkasanBeranda>::berjalan();
        d.jadwalUm = Bacaan<QList<JadwalUm>>::berjalan();
        d.kpr = Bacaan<QList<ProsesKpr>>::berjalan();
        IsiPengingat isi = pengingat::marketing(s, d, kSekarang);
        QCOMPARE(id(isi), (QStringList{"bf", "um", "kpr"}));
        QVERIFY(isi.memuat);
        QCOMPARE(tugas(isi, "kpr").keterangan, QStringLiteral("Memeriksa proses KPR…"));

        d.ringkasan = Bacaan<RingkasanBeranda>::ada(
            ringkasan({}, {booking("1", tgl(1), "A", "Dimas", 5), booking("2", tgl(1), "B", "Ani", 5)}));
        d.jadwalUm = Bacaan<QList<JadwalUm>>::ada({um("1", 1, 2, "Ani")});
        // One file of three remains: p1 is late and belongs to Dimas, p2 is open but not late, and
        // p3 is late but belongs to Ani.
        d.kpr =
            Bacaan<QList<ProsesKpr>>::ada({berkas("p1", "st"), berkas("p2", "sb"), berkas("p3", "st", "BNI", "Ani")});
        isi = pengingat::marketing(s, d, kSekarang);
        QVERIFY(!isi.memuat);
        QCOMPARE(tugas(isi, "bf").keterangan, QStringLiteral("1 konsumen belum melunasi booking fee."));
        QCOMPARE(tugas(isi, "bf").aksi, AksiPengingat::bukaBooking);
        // Nobody else's instalment is the user's: the whole list is shown.
        QCOMPARE(tugas(isi, "um").keterangan, QStringLiteral("1 uang muka jatuh tempo ±7 hari."));
        QCOMPARE(tugas(isi, "um").labelAksi, std::nullopt);
        QCOMPARE(tugas(isi, "kpr").keterangan, QStringLiteral("1 konsumen tertahan di tahap KPR."));
        QCOMPARE(tugas(isi, "kpr").baris.size(), 1);
        // On this card nothing is urgent and each task can be ticked by hand, whichever list it
        // comes from.
        for (const TugasPengingat &t : isi.tugas) {
            QVERIFY(!t.mendesak);
            QVERIFY(t.bisaManual);
            QCOMPARE(t.labelCentang, QStringLiteral("Sudah dihubungi"));
            QVERIFY(!t.otomatis);
        }

        // The failure of the mortgage files shows when the summary came.
        d.kpr = Bacaan<QList<ProsesKpr>>::gagalDengan(QStringLiteral("HTTP 500"));
        // An empty summary finishes the booking fee task even though another read failed, so one
        // failure does not stop the other tasks.
        d.ringkasan = Bacaan<RingkasanBeranda>::ada(ringkasan());
        isi = pengingat::marketing(s, d, kSekarang);
        QCOMPARE(isi.galat, std::optional<QString>(QStringLiteral("HTTP 500")));
        QVERIFY(tugas(isi, "bf").otomatis);
        QCOMPARE(tugas(isi, "bf").keterangan, QStringLiteral("Semua booking fee sudah masuk."));
        QCOMPARE(tugas(isi, "kpr").keterangan, QStringLiteral("Memeriksa proses KPR…"));
        // Both the summary and the mortgage read have now failed, and the summary's message is the
        // one shown.
        d.ringkasan = Bacaan<RingkasanBeranda>::gagalDengan(QStringLiteral("Offline"));
        QCOMPARE(pengingat::marketing(s, d, kSekarang).galat, std::optional<QString>(QStringLiteral("Offline")));
    }

    // The mortgage groups: counts, today's checks, the actions and what is urgent.
    void kpr()
    {
        QList<ProsesKpr> daftar;
        // Each file has a done step followed by a late one. They therefore count as late and as
        // already started, which is why "belum" is empty further down.
        for (const char *k : {"t1", "t2", "t3", "t4", "t5"})
            daftar << berkas(k, "st");
        terima(catatan("t2", "telat", "kpr", "Siti"));
        // A note by another user counts just like the first. The builder gets no session, so its
        // text gives the number of checks without naming anybody.
        terima(catatan("t4", "telat", "budi", "Budi"));
        IsiPengingat isi = pengingat::kpr(Bacaan<QList<ProsesKpr>>::ada(daftar));
        QCOMPARE(id(isi), (QStringList{"telat", "belum", "akad", "bank"}));
        const TugasPengingat &telat = tugas(isi, "telat");
        QCOMPARE(telat.keterangan, QStringLiteral("5 unit melewati target hari tahapnya. 2 sudah dicek hari ini."));
        QVERIFY(!telat.otomatis);
        QVERIFY(telat.mendesak);
        QVERIFY(!telat.bisaManual);
        QCOMPARE(telat.grupTL, std::optional<GrupTL>(GrupTL::telat));
        QCOMPARE(telat.fileTL.size(), 5);
        // With these three all five files are noted, and the group turns done and loses its
        // urgency. fileTL still holds all five, so checked files stay reachable.
        for (const char *k : {"t1", "t3", "t5"})
            terima(catatan(k, "telat", "kpr", "Siti"));
        isi = pengingat::kpr(Bacaan<QList<ProsesKpr>>::ada(daftar));
        QVERIFY(tugas(isi, "telat").otomatis);
        QVERIFY(!tugas(isi, "telat").mendesak);
        QCOMPARE(tugas(isi, "telat").fileTL.size(), 5);
        QCOMPARE(tugas(isi, "belum").keterangan, QStringLiteral("Semua unit sudah mulai diproses."));
        QCOMPARE(tugas(isi, "belum").grupTL, std::nullopt);

        // No files at all: every group done with its empty text; "telat" still opens the page.
        isi = pengingat::kpr(Bacaan<QList<ProsesKpr>>::ada({}));
        QVERIFY(!isi.memuat);
        for (const TugasPengingat &t : isi.tugas)
            QVERIFY2(t.otomatis, qPrintable(t.id));
        QCOMPARE(tugas(isi, "telat").keterangan, QStringLiteral("Tidak ada tahap yang terlambat."));
        QCOMPARE(tugas(isi, "telat").aksi, AksiPengingat::bukaKpr);
        QCOMPARE(tugas(isi, "bank").aksi, AksiPengingat::tidakAda);
        QCOMPARE(tugas(isi, "bank").keterangan, QStringLiteral("Semua unit yang berjalan sudah punya bank KPR."));

        // A failed read: waiting texts, nothing done, the two urgent groups urgent.
        isi = pengingat::kpr(Bacaan<QList<ProsesKpr>>::gagalDengan(QStringLiteral("HTTP 500")));
        QVERIFY(!isi.memuat);
        QCOMPARE(isi.galat, std::optional<QString>(QStringLiteral("HTTP 500")));
        for (const TugasPengingat &t : isi.tugas) {
            QCOMPARE(t.keterangan, QStringLiteral("Memeriksa data KPR…"));
            QVERIFY(!t.otomatis);
            // Without data the urgency depends on the group alone, so "telat" and "bank" are
            // marked even though no file is known.
            QCOMPARE(t.mendesak, t.id == u"telat" || t.id == u"bank");
        }
    }

    void legal()
    {
        IsiPengingat isi = pengingat::legal(Bacaan<RingkasLegal>::berjalan());
        QVERIFY(isi.memuat);
        QCOMPARE(id(isi), (QStringList{"sertifikat", "ajb", "proses"}));
        for (const TugasPengingat &t : isi.tugas) {
            QCOMPARE(t.keterangan, QStringLiteral("Memeriksa legalitas unit…"));
            QVERIFY(!t.otomatis);
        }

        // Unit 1 lacks both papers, unit 2 only the permit (its customer unnamed, its signing date
        // before 1990); unit 3 has both.
        const QList<BerkasUnit> sert{berkasUnit("1", "0"), berkasUnit("3", "1"),
                                     berkasUnit("2", "1", "", "1985-01-01")};
        // The lists name the units in different orders, so papers must be matched by unit and not
        // by position. Unit 1 has "2" here, a permit in process, which still counts as lacking.
        const QList<BerkasUnit> imb{berkasUnit("1", "2"), berkasUnit("2", "0", "", "1985-01-01"), berkasUnit("3", "1")};
        // Unit 1 has no deed recorded, units 2 and 4 have one in process. Unit 4 is not signed yet
        // but is counted in "proses" all the same.
        const QList<BerkasUnit> ajb{berkasUnit("1", "0"), berkasUnit("2", "2"), berkasUnit("4", "2", "Eko", "", false)};
        const RingkasLegal r(JenisDokumen{"1", "biaya_Sertifikat", "SERTIFIKAT"}, JenisDokumen{"2", "biaya_imb", "IMB"},
                             JenisDokumen{"3", "biaya_ajb", "AJB"}, sert, imb, ajb);
        isi = pengingat::legal(Bacaan<RingkasLegal>::ada(r));
        QVERIFY(!isi.memuat);
        const TugasPengingat &s = tugas(isi, "sertifikat");
        // Unit 1 lacks both papers and is counted once as a unit but once under each paper, so the
        // numbers in brackets add up to 3 for 2 units.
        QCOMPARE(s.keterangan,
                 QStringLiteral("2 unit sudah akad tapi dokumennya belum tersedia (sertifikat 1, IMB 2)."));
        QVERIFY(s.mendesak);
        QCOMPARE(s.aksi, AksiPengingat::legalSertifikat);
        QCOMPARE(s.baris[0], (BarisPengingat{"Ani", "Sertifikat & IMB", "C-3 · akad 01/06/2025", false}));
        // Without a customer name the block becomes the title, and the signing date of 1985 is
        // left out instead of being shown.
        QCOMPARE(s.baris[1], (BarisPengingat{"C-3", "IMB", "C-3", false}));
        QCOMPARE(s.kataLebih, QStringLiteral("unit lainnya"));
        const TugasPengingat &a = tugas(isi, "ajb");
        QCOMPARE(a.keterangan, QStringLiteral("1 unit sudah akad tapi AJB-nya belum dicatat."));
        QCOMPARE(a.baris[0].kanan, QStringLiteral("PPJB/7"));
        QVERIFY(!a.mendesak);
        const TugasPengingat &p = tugas(isi, "proses");
        QCOMPARE(p.keterangan, QStringLiteral("2 AJB masih berstatus proses."));
        QCOMPARE(p.labelCentang, QStringLiteral("Sudah dipantau"));
        // The date is plt_tgl, 2026-02-01, written day first.
        QCOMPARE(p.baris[1].kanan, QStringLiteral("diajukan 01/02/2026"));
        QCOMPARE(p.aksi, AksiPengingat::legalProses);

        // A default summary has no units in any list, so all three tasks are done, each with its
        // own text and without an action.
        isi = pengingat::legal(Bacaan<RingkasLegal>::ada(RingkasLegal()));
        QCOMPARE(tugas(isi, "sertifikat").keterangan,
                 QStringLiteral("Sertifikat & IMB semua unit akad sudah tersedia."));
        QCOMPARE(tugas(isi, "ajb").keterangan, QStringLiteral("AJB semua unit akad sudah dicatat."));
        QCOMPARE(tugas(isi, "proses").keterangan, QStringLiteral("Tidak ada AJB yang sedang diproses."));
        for (const TugasPengingat &t : isi.tugas) {
            QVERIFY(t.otomatis);
            QCOMPARE(t.aksi, AksiPengingat::tidakAda);
        }
        // The tasks keep the waiting text although the read has ended; the failure itself is found
        // in `galat`.
        isi = pengingat::legal(Bacaan<RingkasLegal>::gagalDengan(QStringLiteral("HTTP 500")));
        QVERIFY(!isi.memuat);
        QCOMPARE(isi.galat, std::optional<QString>(QStringLiteral("HTTP 500")));
        QCOMPARE(tugas(isi, "ajb").keterangan, QStringLiteral("Memeriksa legalitas unit…"));
    }
};

// Runs the slots with a core application and no window system, which still gives the awaited calls
// an event loop. The class is declared in a .cpp file, so its generated moc code has to be
// included after it.
QTEST_GUILESS_MAIN(PengingatTugasTest)
#include "pengingat_tugas_test.moc"
