// Today's task items of the cashier and the mortgage administrator: which candidates become
// items, their texts, who already answered, the ticks after the walk-through and the fill-now
// actions' contract look-up.
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "json_uji.h"
#include "kavera_uji.h"
#include "services/beranda_data.h"
#include "services/kartu_tugas.h"
#include "services/langkah_tugas.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The fixed "today" that every due date, age and note in these tests is counted from; 2026-02-03,
// for example, is 30 days earlier.
const QDate kHari(2026, 3, 5);

// The id 11 also appears in booking(), in the colleague's notes and in the sales key
// "penjualan-11", so it has to change in all of them together. The name is in capitals because the
// texts are expected to show "Grand City".
Proyek proyek()
{
    Proyek p;
    p.id = QStringLiteral("11");
    p.nama = QStringLiteral("GRAND CITY");
    return p;
}

// Name, cluster and marketing are deliberately in raw upper or lower case, so the expected texts
// also prove the title-casing. Passing std::nullopt as the date gives a booking without one.
BookingRingkas booking(const QString &id, const QString &nama = QStringLiteral("ANI WIJAYA"),
                       std::optional<QDate> tanggal = QDate(2026, 2, 1))
{
    BookingRingkas b;
    b.id = id;
    b.nomor = QStringLiteral("BK/") + id;
    if (tanggal)
        b.tanggal = QDateTime(*tanggal, QTime(0, 0));
    b.proyekId = QStringLiteral("11");
    b.blok = QStringLiteral("A-12");
    b.cluster = QStringLiteral("BOUGENVILLE");
    b.konsumen = nama;
    b.telepon = QStringLiteral("0812");
    b.marketing = QStringLiteral("dimas prasetyo");
    b.bookingFee = 5000000;
    b.sisaBookingFee = 2500000;
    b.status = StatusBooking::booking;
    return b;
}

// `hariDariIni` is the due date relative to kHari: -3 is 2 March, 0 is today, 1 is tomorrow. The
// item key is expected to be booking id and instalment, so um("B7", 2, 0) becomes "B7-2".
JadwalUm um(const QString &bookId, int ke, int hariDariIni)
{
    JadwalUm u;
    u.booking = booking(bookId);
    u.ke = ke;
    u.jatuhTempo = kHari.addDays(hariDariIni);
    u.nominal = 5000000;
    return u;
}

// Built through fromJson, so a test can hand in the date as raw text, including empty or
// unreadable ones. The two spaces in the customer's name are intentional; kontrak() expects them
// to survive.
BookingSiapKontrak siap(const char *id, const char *tgl, const char *caraBayar = "KPR")
{
    return BookingSiapKontrak::fromJson(bj::object{{"book_id", id},
                                                   {"book_no", std::string("BK/") + id},
                                                   {"book_tgl", tgl},
                                                   {"cus_nm", "BUDI  hartono"},
                                                   {"cara_bayar", caraBayar},
                                                   {"sprop_blok", "C-3"},
                                                   {"sprop_cluster", "melati"}});
}

// A file whose steps follow `pola`: "s" done, "t" open and late (20 of 14 days), "b" open,
// "a" the open signing step.
ProsesKpr berkas(const char *arkonId, const char *pola, const char *bank, const char *bookId = "9")
{
    // One step per letter of `pola`, in order: "st" gives a finished step 1 with id 11 and a late,
    // open step 2 with id 12.
    bj::array items;
    for (int k = 0; pola[k]; ++k) {
        const char c = pola[k];
        bj::object t;
        // The signing step has the fixed id 7 wherever it stands in the pattern; the others take
        // their id from their position, so ids stay distinct within a file.
        t["pkp_id"] = c == 'a' ? "7" : std::to_string(11 + k);
        t["pkp_nm"] = c == 'a' ? "AKAD KREDIT" : (c == 's' ? "VERIFIKASI berkas" : "PENGAJUAN SP3K ke bank");
        t["pkp_urut"] = std::to_string(k + 1);
        // Only "s" counts as finished. "t", "b" and "a" are all open and differ in lateness and
        // name.
        t["pkp_stat"] = c == 's' ? "1" : "0";
        t["is_telat"] = c == 't' ? "1" : "0";
        t["selisih_hr"] = c == 't' ? "20" : "0";
        t["pkp_hr"] = "14";
        items.push_back(t);
    }
    // An `arkonId` of "0" or "" stands for a file without a contract. Its items are then keyed by
    // the booking, as in "b41", instead of by the contract id, as in "812".
    return ProsesKpr::fromJson(bj::object{{"arkon_id", arkonId},
                                          {"book_id", bookId},
                                          {"cus_nm", "SITI aminah"},
                                          {"sprop_blok", "D-1"},
                                          {"sprop_cluster", "ANGGREK"},
                                          {"mrk_nm", "dimas"},
                                          {"bnk_nm", bank},
                                          {"arkon_no", "PPJB/7"},
                                          {"book_tgl", "2026-01-10"},
                                          {"items", items}});
}

// With `adaHariIni` the summary holds one booking for today, which keeps the sales question away.
// Tests about other kinds of items pass true so that their own items are the only ones in the
// list.
RingkasanBeranda ringkasan(bool adaHariIni = false, QList<BookingRingkas> sisaBf = {})
{
    RingkasanBeranda r;
    if (adaHariIni)
        r.hariIni << booking(QStringLiteral("H1"));
    r.sisaBf = std::move(sisaBf);
    return r;
}

// Flattens a session to "section:key:group" texts, so one comparison checks which items exist, how
// they are grouped and in what order.
QStringList kunci(const SesiOnboarding &s)
{
    QStringList k;
    for (const LangkahTugas &l : s.langkah)
        k << l.bagian + QStringLiteral(":") + l.kunci + QStringLiteral(":") + l.grup;
    return k;
}

} // namespace

// Each slot runs against a fake server, its own settings file and a clock it can move. The usual
// course is to place notes or ticks, build a session, then call the session's or an item's
// callbacks and look at the ticks, the answers or the requests made. Notes placed after the
// session is built do not change its items, but they do count when it is finished.
class LangkahTugasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Not released in cleanup(): the folder with the settings file stays until the next init()
    // replaces it.
    std::unique_ptr<QTemporaryDir> dir;
    // Read through `this` each time a clock hook is called, so assigning a new value moves the
    // time for both hooks at once.
    QDateTime sekarang;
    uji::PenjagaHook hook;

    UserSession sesi() const { return uji::sesiKasir(); }

    // A colleague's note on (kunci, grup) at `waktu` (today 08:00 unless given).
    void catatanRekan(const QString &k, const QString &g, bool batal = false, std::optional<QDateTime> waktu = {})
    {
        // 08:00 is later than the 07:30 set in init(), yet such a note is expected to count as
        // today's: what matters is the day.
        const QDateTime w = waktu.value_or(QDateTime(kHari, QTime(8, 0)));
        // Handed over as a raw object, the way a note from elsewhere would arrive. The user "budi"
        // is what makes it a colleague's note, and "oleh" is the name expected, title-cased, in
        // sudahOleh. A withdrawal carries the same key and group with `batal` true and no reason.
        const bj::object o{{"kunci", json::keString(k)},
                           {"grup", json::keString(g)},
                           {"alasan", batal ? "" : "Konsumen belum transfer"},
                           {"waktu", json::keString(w.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                           {"oleh", "budi santoso"},
                           {"user", "budi"},
                           {"batal", batal},
                           {"proyek", "11"}};
        tunggu(TindakLanjutStore::terima(sesi(), o));
    }
    void catatSendiri(const QString &k, const QString &g)
    {
        // Written under the session's own user, so it answers the item without naming anyone in
        // sudahOleh.
        tunggu(TindakLanjutStore::catat(sesi(), k, g, QStringLiteral("Konsumen minta waktu")));
    }
    SesiOnboarding kasir(QList<JadwalUm> jadwal, RingkasanBeranda r, QList<BookingSiapKontrak> siapKontrak = {},
                         bool semua = false)
    {
        // By default only unanswered items come back; `semua` also brings those already answered
        // today.
        return tunggu(langkah_tugas::sesiKasir(std::move(jadwal), Peran::kasir, proyek(), std::move(r), sesi(),
                                               std::move(siapKontrak), semua));
    }
    // No day is passed in, so the result follows the test clock. tengahMalam() uses this to look
    // at two different days.
    QStringList centang() const { return KartuTugas::dicentang(sesi(), QStringLiteral("kasir")); }
    void aturJam(const QDateTime &t) { sekarang = t; }

private slots:
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        // The empty list of team notes has to be in place before segarkan() below asks for it.
        kavera->server.jawab("/api/tim/KRS", ok("{'status':true,'catatan':[]}"));
        dir = std::make_unique<QTemporaryDir>();
        // Points the settings at a fresh file before anything is loaded, so ticks and notes of an
        // earlier slot cannot leak into this one.
        aturPreferensiUji(dir->filePath(QStringLiteral("langkah.ini")));
        aturJam(QDateTime(kHari, QTime(7, 30)));
        // The notes store has a clock hook of its own, set on the next line. Both must read the
        // same time, or a note and the session could disagree about which day it is.
        jam::aturUji([this] { return sekarang; });
        TindakLanjutStore::aturJamUji([this] { return sekarang; });
        TindakLanjutStore::aturBatasUji(3000);
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesi()));
        tunggu(TindakLanjutStore::segarkan(sesi()));
        // Starts every slot without fill-now actions; a test that needs some sets them itself
        // before it builds its session.
        langkah_tugas::aturAksiIsi({});
        // The home data keeps summaries between calls. Without clearing them, the request counts
        // in isiPenjualan() would depend on which slot ran before.
        BerandaData::bersihkan();
    }
    void cleanup()
    {
        // Waits for open requests first, because the fake server they talk to is destroyed at the
        // end of this method.
        QVERIFY(uji::tungguJaringanSepi());
        hook.pulihkan();
        // Hooks set by a test hold references to its local variables, such as `panel` or
        // `berhasil`, which are gone by now.
        langkah_tugas::aturAksiIsi({});
        TindakLanjutStore::pulihkanUntukUji();
        // Both clock lambdas capture `this`, so they are taken out before the fixture itself can
        // go away.
        TindakLanjutStore::aturJamUji({});
        jam::aturUji({});
        kavera.reset();
    }

    // Whether the sales question is asked, and who already answered it.
    void penjualan_data()
    {
        QTest::addColumn<bool>("bookingHariIni");
        QTest::addColumn<QString>("catatan"); // "", "rekan", "kemarin", "batal"
        QTest::addColumn<bool>("dicentang");
        QTest::addColumn<bool>("semua");
        QTest::addColumn<bool>("ditanya");
        QTest::addColumn<QString>("oleh");
        // Today's booking makes the question pointless, but the colleague who answered it is still
        // named.
        QTest::newRow("booking hari ini") << true << "rekan" << false << false << false << "Budi Santoso";
        // Even asking for everything does not bring the question back once a booking exists:
        // `semua` only lifts the filter on answered items.
        QTest::newRow("booking hari ini, semua") << true << "" << false << true << false << "";
        QTest::newRow("belum ada apa-apa") << false << "" << false << false << true << "";
        QTest::newRow("dijawab rekan hari ini") << false << "rekan" << false << false << false << "Budi Santoso";
        // The same note as in the row above: with `semua` the item returns, and the name stays.
        QTest::newRow("dijawab rekan, semua") << false << "rekan" << false << true << true << "Budi Santoso";
        QTest::newRow("dijawab kemarin") << false << "kemarin" << false << false << true << "";
        QTest::newRow("dibatalkan") << false << "batal" << false << false << true << "";
        // A tick alone is enough to hide the question, but it names nobody.
        QTest::newRow("sudah dicentang") << false << "" << true << false << false << "";
    }
    void penjualan()
    {
        QFETCH(bool, bookingHariIni);
        QFETCH(QString, catatan);
        QFETCH(bool, dicentang);
        QFETCH(bool, semua);
        QFETCH(bool, ditanya);
        QFETCH(QString, oleh);
        const QString k = QStringLiteral("penjualan-11");
        const QString g = QStringLiteral("penjualan");
        if (catatan == u"rekan")
            catatanRekan(k, g);
        if (catatan == u"kemarin")
            catatanRekan(k, g, false, QDateTime(kHari.addDays(-1), QTime(16, 0)));
        // The answer is from 08:00 and its withdrawal from 09:00. The later one wins, so the
        // question is open again and no name is left.
        if (catatan == u"batal") {
            catatanRekan(k, g);
            catatanRekan(k, g, true, QDateTime(kHari, QTime(9, 0)));
        }
        if (dicentang)
            tunggu(KartuTugas::centang(sesi(), g));

        // Built after the notes and the tick, because the items are chosen at this moment.
        const SesiOnboarding s = kasir({}, ringkasan(bookingHariIni), {}, semua);
        QCOMPARE(s.langkah.size(), ditanya ? 1 : 0);
        // An absent name is folded into the empty text of the table row.
        QCOMPARE(s.sudahOleh.value_or(QString()), oleh);
        QCOMPARE(s.hari, kHari);
        // There is no first item to look at in these rows.
        if (!ditanya)
            return;
        const LangkahTugas &l = s.langkah.first();
        QCOMPARE(l.bagian, QStringLiteral("Penjualan"));
        QCOMPARE(l.kunci, k);
        QCOMPARE(l.grup, g);
        QCOMPARE(l.judul, QStringLiteral("Penjualan hari ini · Grand City"));
        QCOMPARE(l.pertanyaan, QStringLiteral("Ada penjualan baru hari ini?"));
        QCOMPARE(l.keterangan, QStringLiteral("Belum ada penjualan tercatat hari ini di Grand City."));
        QVERIFY(l.rincian.isEmpty());
        QCOMPARE(l.pilihanAlasan, QStringList({"Tidak ada penjualan hari ini", "Sudah diinput oleh admin lain"}));
        QCOMPARE(l.petunjukIsi, QStringLiteral("Input penjualannya sekarang."));
        QVERIFY(l.saatDijawab);
        // No form hook set: nothing to fill at once.
        QVERIFY(!l.bolehIsi());
    }

    // Down payments: only those due today or earlier; the text says how long ago.
    void uangMuka_data()
    {
        QTest::addColumn<int>("hari");
        QTest::addColumn<QString>("keterangan"); // "" for no item
        // One day ahead is not due yet, so no item is expected.
        QTest::newRow("besok") << 1 << "";
        QTest::newRow("hari ini") << 0 << "UM 2 sebesar Rp 5.000.000 jatuh tempo 05/03/2026 (hari ini).";
        // Three days before 5 March is 2 March, which appears both as the date and as the count of
        // days.
        QTest::newRow("tiga hari lalu") << -3 << "UM 2 sebesar Rp 5.000.000 jatuh tempo 02/03/2026 (3 hari lalu).";
    }
    void uangMuka()
    {
        QFETCH(int, hari);
        QFETCH(QString, keterangan);
        // The booking of today removes the sales question, so the down payment is the only
        // possible item.
        const SesiOnboarding s = kasir({um(QStringLiteral("B7"), 2, hari)}, ringkasan(true));
        if (keterangan.isEmpty()) {
            QVERIFY(s.langkah.isEmpty());
            return;
        }
        QCOMPARE(s.langkah.size(), 1);
        const LangkahTugas &l = s.langkah.first();
        QCOMPARE(l.bagian, QStringLiteral("Uang muka"));
        // The instalment number is part of the key, so two instalments of one booking can be
        // answered separately.
        QCOMPARE(l.kunci, QStringLiteral("B7-2"));
        QCOMPARE(l.grup, QStringLiteral("um"));
        QCOMPARE(l.judul, QStringLiteral("Ani Wijaya"));
        QCOMPARE(l.pertanyaan, QStringLiteral("Uang muka Ani Wijaya sudah dibayar?"));
        QCOMPARE(l.keterangan, keterangan);
        QCOMPARE(l.rincian, (QList<InfoLangkah>{{"home_outlined", "A-12 · Bougenville"},
                                                {"person_outline", "Marketing Dimas Prasetyo"},
                                                {"phone_outlined", "0812"},
                                                {"description_outlined", "BK/B7"}}));
        QCOMPARE(l.petunjukIsi, QStringLiteral("Catat pembayarannya langsung di sini."));
    }

    // Candidates answered today are left out unless `semua`; every candidate counts for sudahOleh.
    void dijawabHariIni()
    {
        // Two candidates of each kind are set up, so every kind can have one answered and one
        // open, apart from the contracts, where both are answered.
        const QList<JadwalUm> jadwal{um(QStringLiteral("B1"), 1, -1), um(QStringLiteral("B2"), 1, 0)};
        const RingkasanBeranda r = ringkasan(true, {booking(QStringLiteral("F1")), booking(QStringLiteral("F2"))});
        const QList<BookingSiapKontrak> sk{siap("K1", "2026-01-01"), siap("K2", "2026-01-02")};
        // The sales question would not be asked here because of today's booking, yet this note
        // still counts in the total below.
        catatanRekan(QStringLiteral("penjualan-11"), QStringLiteral("penjualan"));
        catatanRekan(QStringLiteral("K2"), QStringLiteral("kontrak"));
        catatanRekan(QStringLiteral("F1"), QStringLiteral("bf"));
        catatanRekan(QStringLiteral("B1-1"), QStringLiteral("um"));
        // A note of another kind on the same key does not count.
        catatanRekan(QStringLiteral("B2-1"), QStringLiteral("bf"));
        // My own note leaves the item out but is nobody else's work.
        catatSendiri(QStringLiteral("K1"), QStringLiteral("kontrak"));

        const SesiOnboarding s = kasir(jadwal, r, sk);
        // K1 went by my own note, and K2, F1 and B1-1 by the colleague's. B2-1 stays, since its
        // only note belongs to the group "bf".
        QCOMPARE(kunci(s), (QStringList{"Booking fee:F2:bf", "Uang muka:B2-1:um"}));
        // Four notes match a candidate: the sales one, K2, F1 and B1-1. The number is shown only
        // when there is more than one; a single answer gives just the name, as in penjualan().
        QCOMPARE(s.sudahOleh, std::optional<QString>(QStringLiteral("Budi Santoso (4)")));

        const SesiOnboarding semua = kasir(jadwal, r, sk, true);
        // Also fixes the order of the sections: contracts, booking fees, down payments. The sales
        // item is missing because a booking exists today.
        QCOMPARE(kunci(semua), (QStringList{"Kontrak:K1:kontrak", "Kontrak:K2:kontrak", "Booking fee:F1:bf",
                                            "Booking fee:F2:bf", "Uang muka:B1-1:um", "Uang muka:B2-1:um"}));
        QCOMPARE(semua.sudahOleh, s.sudahOleh);
    }

    void tanpaItem()
    {
        // Due in four days, so the only candidate is dropped and the opening text counts 0.
        const SesiOnboarding s = kasir({um(QStringLiteral("B1"), 1, 4)}, ringkasan(true));
        QVERIFY(s.langkah.isEmpty());
        QCOMPARE(s.judul, QStringLiteral("Tugas Kasir"));
        QCOMPARE(s.pembuka, QStringLiteral("Sebelum mulai kerja, cek dulu 0 tugas kasir hari ini. Isi langsung, atau "
                                           "pilih alasannya — bisa sekaligus untuk beberapa item."));
        // The question of a section is available even when the section has no items; an unknown
        // section gives no value rather than an empty text.
        QCOMPARE(s.tanya(QStringLiteral("Booking fee")), std::optional<QString>("Booking fee ini sudah masuk?"));
        QCOMPARE(s.tanya(QStringLiteral("Lain")), std::nullopt);
        QCOMPARE(s.ikon, peran::ikon(Peran::kasir));
        QVERIFY(!s.sudahOleh);

        // Built directly, without waiting on a task as the cashier's session needs.
        const SesiOnboarding k = langkah_tugas::sesiKpr(sesi(), {});
        QVERIFY(k.langkah.isEmpty());
        QCOMPARE(k.judul, QStringLiteral("Tindak Lanjut KPR"));
        QCOMPARE(k.pembuka, QStringLiteral("Sebelum mulai kerja, cek dulu 0 unit KPR yang belum ter-update. Isi "
                                           "tahapnya sekarang, atau pilih alasannya — bisa sekaligus untuk beberapa "
                                           "unit."));
        // Only the cashier's session has work to do when it closes, namely the ticking checked in
        // centangSelesai().
        QVERIFY(!k.saatSelesai);
    }

    // Contracts: oldest booking first, no readable date (or before 1990) the earliest.
    void kontrak()
    {
        // The contracts are given out of order on purpose. K89 and KNOL both count as having no
        // usable date and are expected first, in the order given here; then come K31, K30 and K0
        // by age.
        const SesiOnboarding s =
            kasir({}, ringkasan(true),
                  {siap("K30", "2026-02-03"), siap("K0", "2026-03-05 10:00:00", ""), siap("K89", "1989-12-31", ""),
                   siap("KNOL", "0000-00-00"), siap("K31", "2026-02-02")});
        QCOMPARE(kunci(s), (QStringList{"Kontrak:K89:kontrak", "Kontrak:KNOL:kontrak", "Kontrak:K31:kontrak",
                                        "Kontrak:K30:kontrak", "Kontrak:K0:kontrak"}));
        // Neither a usable date nor a way of paying, so nothing is left to say.
        QCOMPARE(s.langkah[0].keterangan, QString());
        QCOMPARE(s.langkah[1].keterangan, QStringLiteral("KPR"));
        // From 2 February to 5 March is 31 days; K30, booked one day later, gives 30.
        QCOMPARE(s.langkah[2].keterangan, QStringLiteral("31 hari sejak booking · KPR"));
        QCOMPARE(s.langkah[3].keterangan, QStringLiteral("30 hari sejak booking · KPR"));
        // The time of day in the booking date does not matter: 10:00 on the same day is 0 days.
        // Without a way of paying the separator is left out too.
        QCOMPARE(s.langkah[4].keterangan, QStringLiteral("0 hari sejak booking"));
        const LangkahTugas &l = s.langkah[3];
        QCOMPARE(l.judul, QStringLiteral("Budi  Hartono"));
        QCOMPARE(l.pertanyaan, QStringLiteral("Kenapa booking Budi  Hartono belum dibuatkan kontrak?"));
        QCOMPARE(l.rincian,
                 (QList<InfoLangkah>{{"home_outlined", "C-3 · Melati"}, {"description_outlined", "BK/K30"}}));
        QCOMPARE(l.pilihanAlasan.size(), 4);
        QCOMPARE(l.petunjukIsi, QStringLiteral("Buat kontrak (PPJB) langsung."));
    }

    void bookingFee()
    {
        // A booking with as little as possible filled in. Each missing field must drop its own row
        // or part of the text instead of leaving an empty one.
        BookingRingkas tanpa = booking(QStringLiteral("F2"), QStringLiteral("ani"), std::nullopt);
        tanpa.marketing.clear();
        tanpa.telepon.clear();
        tanpa.nomor.clear();
        tanpa.cluster.clear();
        const SesiOnboarding s = kasir({}, ringkasan(true, {booking(QStringLiteral("F1")), tanpa}));
        QCOMPARE(kunci(s), (QStringList{"Booking fee:F1:bf", "Booking fee:F2:bf"}));
        QCOMPARE(s.langkah[0].keterangan, QStringLiteral("Booking 01/02/2026, sisa booking fee Rp 2.500.000"));
        QCOMPARE(s.langkah[0].pertanyaan, QStringLiteral("Booking fee Ani Wijaya sudah masuk?"));
        QCOMPARE(s.langkah[1].keterangan, QStringLiteral("sisa booking fee Rp 2.500.000"));
        // Only the unit row remains, and without a cluster it carries no separator.
        QCOMPARE(s.langkah[1].rincian, (QList<InfoLangkah>{{"home_outlined", "A-12"}}));
    }

    // The mortgage items: the key, the groups in their order, and a late file without a bank
    // asked twice.
    void kpr()
    {
        // Four files, each for a different case: b41 is late and has no bank, b42 has a bank but
        // no finished step, 812 has only the signing step open, and 813 is under way with "-" as
        // its bank, which counts as not chosen.
        const QList<ProsesKpr> file{berkas("0", "st", "", "41"), berkas("", "b", "BTN", "42"),
                                    berkas("812", "sa", "BNI"), berkas("813", "sb", "-")};
        const SesiOnboarding s = langkah_tugas::sesiKpr(sesi(), file);
        // b41 appears under two sections with the same key and different groups, which is why an
        // answer is stored by key and group together.
        QCOMPARE(kunci(s), (QStringList{"Terlambat:b41:telat", "Siap akad:812:akad", "Bank belum dipilih:b41:bank",
                                        "Bank belum dipilih:813:bank", "Belum diproses:b42:belum"}));
        const LangkahTugas &telat = s.langkah[0];
        QCOMPARE(telat.pertanyaan, QStringLiteral("Kenapa Siti Aminah belum ter-update?"));
        // The late item names the open step with its 20 days against a target of 14.
        QCOMPARE(telat.keterangan, QStringLiteral("Tahap Pengajuan SP3K KE Bank sudah 20 hari, targetnya 14 hari."));
        QCOMPARE(telat.petunjukIsi, QStringLiteral("Update tahap Pengajuan SP3K KE Bank langsung di sini."));
        QCOMPARE(telat.rincian, (QList<InfoLangkah>{{"home_outlined", "D-1 · Anggrek"},
                                                    {"account_balance", "Bank belum dipilih"},
                                                    {"person_outline", "Marketing Dimas"},
                                                    {"description_outlined", "PPJB/7"}}));
        QCOMPARE(telat.pilihanAlasan.first(), QStringLiteral("Menunggu proses dari bank"));
        QCOMPARE(s.langkah[1].keterangan, QStringLiteral("Semua tahap sebelum akad sudah selesai."));
        QCOMPARE(s.langkah[1].pertanyaan, QStringLiteral("Bagaimana persiapan akad Siti Aminah?"));
        QCOMPARE(s.langkah[2].pertanyaan, QStringLiteral("Bank KPR Siti Aminah belum dipilih"));
        // The bank item, in contrast, names the last finished step of the same file.
        QCOMPARE(s.langkah[2].keterangan,
                 QStringLiteral("Sudah sampai Verifikasi Berkas, tapi bank KPR di kontrak masih kosong."));
        QCOMPARE(s.langkah[2].petunjukIsi, QStringLiteral("Pilih bank KPR-nya langsung di sini."));
        QCOMPARE(s.langkah[4].keterangan, QStringLiteral("Booking 10/01/2026, belum ada tahap yang diproses."));
        // The second detail row is the bank; for b42 it is the real name, where b41 shows that
        // none is chosen.
        QCOMPARE(s.langkah[4].rincian[1].teks, QStringLiteral("BTN"));
        QCOMPARE(s.tanyaBagian.first().first, QStringLiteral("Terlambat"));

        // Answering the late question leaves the bank question of the same file open; a
        // colleague's answer is named.
        catatanRekan(QStringLiteral("b41"), QStringLiteral("telat"));
        // The note does not touch the session already built, so a new one is built from the same
        // files to see its effect.
        const SesiOnboarding lagi = langkah_tugas::sesiKpr(sesi(), file);
        QCOMPARE(kunci(lagi), (QStringList{"Siap akad:812:akad", "Bank belum dipilih:b41:bank",
                                           "Bank belum dipilih:813:bank", "Belum diproses:b42:belum"}));
        QCOMPARE(lagi.sudahOleh, std::optional<QString>(QStringLiteral("Budi Santoso")));
        // With answered items included, all five are back.
        QCOMPARE(langkah_tugas::sesiKpr(sesi(), file, true).langkah.size(), 5);
    }

    // The fill-now action of each mortgage item follows the hooks that are set.
    void kprIsi()
    {
        AksiIsiTugas aksi;
        int panel = 0;
        // Only counts its calls. Returning no widget is enough, as the test looks at whether the
        // hook is reached.
        aksi.rincianKpr = [&panel](UserSession, ProsesKpr, std::function<void(const QString &)>) -> QWidget * {
            ++panel;
            return nullptr;
        };
        langkah_tugas::aturAksiIsi(aksi);
        // This file gives a late item and a bank item, in that order, and only the first has its
        // hook set.
        const SesiOnboarding s = langkah_tugas::sesiKpr(sesi(), {berkas("0", "st", "", "41")});
        QCOMPARE(s.langkah.size(), 2);
        QVERIFY(s.langkah[0].panelIsi);
        // The late step is filled in inside the walk-through through a panel, so it has no
        // separate action that opens a form.
        QVERIFY(!s.langkah[0].isiSekarang);
        s.langkah[0].panelIsi([](const QString &) {});
        QCOMPARE(panel, 1);
        // Without the bank hook the bank item cannot be filled at once.
        QVERIFY(!s.langkah[1].bolehIsi());
    }

    // After the dialog closes, a kind whose every candidate got a note is ticked, in order.
    void centangSelesai_data()
    {
        QTest::addColumn<QStringList>("dijawab"); // keys answered in the dialog
        QTest::addColumn<bool>("tanpaUm");        // no down-payment candidates at all
        QTest::addColumn<QStringList>("harap");
        // K1 and F1 are candidates here too but get no answer, so their kinds stay unticked.
        QTest::newRow("semua uang muka") << QStringList{"B1-1", "B2-1"} << false << QStringList{"um"};
        // B2-1 is still open, and one open candidate is enough to keep the whole kind unticked.
        QTest::newRow("sebagian") << QStringList{"B1-1"} << false << QStringList{};
        // The ticks come in the order contract, booking fee, down payment.
        QTest::newRow("semua jenis") << QStringList{"K1", "F1", "B1-1", "B2-1"} << false
                                     << QStringList{"kontrak", "bf", "um"};
        // A kind without candidates is not taken as finished: with nothing to answer, nothing is
        // ticked.
        QTest::newRow("tanpa calon") << QStringList{} << true << QStringList{};
    }
    void centangSelesai()
    {
        QFETCH(QStringList, dijawab);
        QFETCH(bool, tanpaUm);
        QFETCH(QStringList, harap);
        QList<JadwalUm> jadwal{um(QStringLiteral("B1"), 1, -1), um(QStringLiteral("B2"), 1, 0)};
        if (tanpaUm)
            jadwal.clear();
        // The session is built before any note is written, because its candidates are the ones
        // present now. Built afterwards, it would already leave the answered items out.
        const SesiOnboarding s =
            kasir(jadwal, ringkasan(true, tanpaUm ? QList<BookingRingkas>{} : QList<BookingRingkas>{booking("F1")}),
                  tanpaUm ? QList<BookingSiapKontrak>{} : QList<BookingSiapKontrak>{siap("K1", "")});
        // The first letter of the test key decides the group: K for a contract, F for a booking
        // fee, anything else a down payment. New rows have to follow this.
        for (const QString &k : dijawab)
            catatSendiri(k, k.startsWith(u'K')   ? QStringLiteral("kontrak")
                            : k.startsWith(u'F') ? QStringLiteral("bf")
                                                 : QStringLiteral("um"));
        QVERIFY(s.saatSelesai);
        // Stands in for the dialog closing; the notes written above are read at this point.
        tunggu(s.saatSelesai());
        QCOMPARE(centang(), harap);
    }

    // Only "Tidak ada penjualan hari ini" ticks the sales task.
    void jawabPenjualan_data()
    {
        QTest::addColumn<QString>("jawaban");
        QTest::addColumn<QStringList>("harap");
        QTest::newRow("tidak ada") << "Tidak ada penjualan hari ini" << QStringList{"penjualan"};
        // Someone else having entered the sales answers the question but leaves the task unticked.
        QTest::newRow("admin lain") << "Sudah diinput oleh admin lain" << QStringList{};
        QTest::newRow("diisi") << "1 penjualan hari ini sudah diinput" << QStringList{};
    }
    void jawabPenjualan()
    {
        QFETCH(QString, jawaban);
        QFETCH(QStringList, harap);
        const SesiOnboarding s = kasir({}, ringkasan());
        QCOMPARE(s.langkah.size(), 1);
        // Calls the item's callback directly, as the walk-through would with the chosen text.
        tunggu(s.langkah.first().saatDijawab(jawaban));
        QCOMPARE(centang(), harap);
    }

    // A walk-through built at 23:59 and answered after midnight ticks nothing, neither for the
    // day it was built nor for the new day.
    void tengahMalam()
    {
        // One minute before midnight, so the session's day is still 5 March.
        aturJam(QDateTime(kHari, QTime(23, 59)));
        const SesiOnboarding s = kasir({um(QStringLiteral("B1"), 1, 0)}, ringkasan());
        QCOMPARE(kunci(s), (QStringList{"Penjualan:penjualan-11:penjualan", "Uang muka:B1-1:um"}));
        // Answers the only down payment while the old day still lasts, so nothing but the change
        // of day keeps "um" from being ticked below.
        catatSendiri(QStringLiteral("B1-1"), QStringLiteral("um"));

        // Two minutes later on the clock, but a different day from the one the session was built
        // for.
        aturJam(QDateTime(kHari.addDays(1), QTime(0, 1)));
        tunggu(s.langkah.first().saatDijawab(QStringLiteral("Tidak ada penjualan hari ini")));
        tunggu(s.saatSelesai());
        QCOMPARE(centang(), QStringList());
        // Moves the clock back into the old day, because ticks can only be read for the day the
        // clock shows.
        aturJam(QDateTime(kHari, QTime(23, 59, 30)));
        QCOMPARE(centang(), QStringList());
    }

    // The down payment's fill-now: one contract fetch per session, fetched again after the
    // session made a contract and once more on a miss; a failed fetch is forgotten; a gone view
    // gets no answer.
    void isiUangMuka()
    {
        struct Panggil {
            QStringList bayar;
            QStringList pesan;
        };
        // Shared with the hooks below, which each hold their own reference, so the record lives as
        // long as any of them.
        auto p = std::make_shared<Panggil>();
        AksiIsiTugas aksi;
        // Records contract and project, for example "90@11", and always reports success. The
        // captures of a coroutine lambda live in the lambda and not in the running task, so the
        // stored hook must outlive the call.
        aksi.bayar = [p](QWidget *, KontrakBayar k, std::shared_ptr<KaveraApi>, Proyek pr) -> QCoro::Task<bool> {
            p->bayar << k.id() + QStringLiteral("@") + pr.id;
            co_return true;
        };
        aksi.pemberitahuan = [p](QWidget *, QString judul, QString teks) -> QCoro::Task<void> {
            p->pesan << judul + QStringLiteral(" | ") + teks;
            co_return;
        };
        aksi.kontrak = [](QWidget *, BookingSiapKontrak, std::shared_ptr<KaveraApi>, QString) -> QCoro::Task<bool> {
            co_return true;
        };
        // The returned function tells whether the asking view still exists. QPointer turns null
        // when its widget is destroyed, where a raw pointer would dangle.
        aksi.pantau = [](QWidget *konteks) -> std::function<bool()> {
            const QPointer<QWidget> hidup(konteks);
            return [hidup] { return !hidup.isNull(); };
        };
        langkah_tugas::aturAksiIsi(aksi);
        const QByteArray path("/api/Kontrak/getAll");
        // The first list knows a contract for booking B9 only, so B7 misses.
        const char *tanpaKontrak = "{'status':true,'list_data':[{'arkon_id':'90','book_id':'B9','arkon_status':'0'}]}";
        // B7 has two contracts here, and the one with status 1 comes first. The test expects 70,
        // so that first entry must be passed over and not simply taken as a match on the booking.
        const char *denganKontrak = "{'status':true,'list_data':[{'arkon_id':'90','book_id':'B9','arkon_status':'0'},"
                                    "{'arkon_id':'77','book_id':'B7','arkon_status':'1'},"
                                    "{'arkon_id':'70','book_id':'B7','arkon_status':'0'}]}";
        kavera->server.jawab(path, ok(tanpaKontrak));
        QWidget w;

        // B7 appears both as a booking still without a contract and as a due down payment, so one
        // session can make the contract and then record the payment.
        const SesiOnboarding s = kasir({um(QStringLiteral("B7"), 2, 0), um(QStringLiteral("B9"), 1, 0)},
                                       ringkasan(true), {siap("B7", "2026-03-01")});
        QCOMPARE(kunci(s), (QStringList{"Kontrak:B7:kontrak", "Uang muka:B7-2:um", "Uang muka:B9-1:um"}));
        const LangkahTugas &kontrak = s.langkah[0];
        const LangkahTugas &b7 = s.langkah[1];
        const LangkahTugas &b9 = s.langkah[2];

        // A miss on a list just fetched: the notice, and no second fetch.
        QCOMPARE(tunggu(b7.isiSekarang(&w)), std::nullopt);
        QCOMPARE(kavera->ke(path).size(), 1);
        QCOMPARE(p->pesan, QStringList{"Kontrak belum ada | Booking A-12 belum punya kontrak (PPJB), jadi "
                                       "pembayarannya belum bisa dicatat. Pilih alasannya dulu."});
        // A hit on the kept list.
        QCOMPARE(tunggu(b9.isiSekarang(&w)), std::optional<QString>("Pembayaran UM 1 dicatat"));
        // Still one request: both down payments share the list of their session.
        QCOMPARE(kavera->ke(path).size(), 1);

        // The contract made in the walk-through: the next fill fetches again and finds it.
        QCOMPARE(tunggu(kontrak.isiSekarang(&w)), std::optional<QString>("Kontrak dibuat"));
        // Swapped only after the contract was made, so finding it below proves a new fetch.
        kavera->server.jawab(path, ok(denganKontrak));
        QCOMPARE(tunggu(b7.isiSekarang(&w)), std::optional<QString>("Pembayaran UM 2 dicatat"));
        QCOMPARE(kavera->ke(path).size(), 2);
        // Payments so far: contract 90 for B9, then contract 70 for B7, each with project 11.
        QCOMPARE(p->bayar, (QStringList{"90@11", "70@11"}));

        // A contract made elsewhere: the kept list misses, one more fetch finds it.
        const SesiOnboarding s2 =
            kasir({um(QStringLiteral("B7"), 2, 0), um(QStringLiteral("B9"), 1, 0)}, ringkasan(true));
        // The old list comes back first, so that the one this session keeps does not contain B7.
        kavera->server.jawab(path, ok(tanpaKontrak));
        QCOMPARE(tunggu(s2.langkah[1].isiSekarang(&w)), std::optional<QString>("Pembayaran UM 1 dicatat"));
        kavera->server.jawab(path, ok(denganKontrak));
        QCOMPARE(tunggu(s2.langkah[0].isiSekarang(&w)), std::optional<QString>("Pembayaran UM 2 dicatat"));
        // Two requests from the first session and two from this one: the first for B9, the second
        // after the miss on B7.
        QCOMPARE(kavera->ke(path).size(), 4);

        // A failed fetch counts as no contract and is fetched again next time.
        const SesiOnboarding s3 = kasir({um(QStringLiteral("B7"), 2, 0)}, ringkasan(true));
        // The failure gives the same result as a missing contract: the notice and no answer.
        kavera->server.jawab(path, uji::JawabanUji::json("{}", 500));
        p->pesan.clear();
        QCOMPARE(tunggu(s3.langkah[0].isiSekarang(&w)), std::nullopt);
        QCOMPARE(p->pesan.size(), 1);
        kavera->server.jawab(path, ok(denganKontrak));
        // The same item works on a second try, which shows that the failed result was not kept.
        QCOMPARE(tunggu(s3.langkah[0].isiSekarang(&w)), std::optional<QString>("Pembayaran UM 2 dicatat"));

        // The asking view went away during the look-up: no answer, no notice, no form.
        const SesiOnboarding s4 = kasir({um(QStringLiteral("B8"), 1, 0)}, ringkasan(true));
        auto *hilang = new QWidget;
        p->pesan.clear();
        const qsizetype bayarSebelum = p->bayar.size();
        // The task starts running at once and is held up by the request, so the widget can be
        // destroyed before the reply is handled.
        QCoro::Task<std::optional<QString>> t = s4.langkah[0].isiSekarang(hilang);
        delete hilang;
        QCOMPARE(tunggu(std::move(t)), std::nullopt);
        QVERIFY(p->pesan.isEmpty());
        // Compared with the count taken before, since earlier parts of this test have already
        // recorded payments.
        QCOMPARE(p->bayar.size(), bayarSebelum);
    }

    // The sales form: once it is closed the day's summary is read again (not the kept one), and
    // the answer counts today's bookings; none, or a failed read, gives no answer.
    void isiPenjualan_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // "" for no answer
        // Two bookings fall on 5 March and one on 1 March, so the answer must say 2 and not 3.
        QTest::newRow("dua penjualan")
            << uji::j("{'status':true,'list_booking':["
                      "{'book_id':'1','prj_id':'11','book_tgl':'2026-03-05 09:00:00','book_cancel':'0'},"
                      "{'book_id':'2','prj_id':'11','book_tgl':'2026-03-05 10:00:00','book_cancel':'0'},"
                      "{'book_id':'3','prj_id':'11','book_tgl':'2026-03-01 10:00:00','book_cancel':'0'}]}")
            << "2 penjualan hari ini sudah diinput";
        QTest::newRow("belum ada") << uji::j("{'status':true,'list_booking':["
                                             "{'book_id':'3','prj_id':'11','book_tgl':'2026-03-01 10:00:00'}]}")
                                   << "";
        // A refusal by the server is treated like a day without sales: no answer, and the item
        // stays open.
        QTest::newRow("gagal dimuat") << uji::j("{'status':false,'message':'Data sedang dikunci'}") << "";
    }
    void isiPenjualan()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        const QByteArray path("/api/Booking/getAll");
        // An empty list at first, so a count taken from the kept summary would be 0 and could not
        // give the expected 2.
        kavera->server.jawab(path, uji::JawabanUji::json(uji::j("{'status':true,'list_booking':[]}")));
        // The day's summary read before the walk-through, kept by the home data.
        const KaveraApi api(sesi());
        // Fills the kept summary; the request count of 1 below is the base for the last check.
        tunggu(BerandaData::ringkasan(api, QStringLiteral("11")).hasil());
        QCOMPARE(kavera->server.jumlah(path), 1);

        QStringList dibuka;
        AksiIsiTugas aksi;
        // `path` and `jawaban` are copied into the hook; `dibuka` is a reference, valid because
        // the task is waited for inside this test.
        aksi.penjualan = [&dibuka, this, path, jawaban](QWidget *, UserSession s,
                                                        QString proyekId) -> QCoro::Task<void> {
            dibuka << s.username + QStringLiteral("@") + proyekId;
            // The sale is saved while the form is open.
            kavera->server.jawab(path, uji::JawabanUji::json(jawaban));
            co_return;
        };
        langkah_tugas::aturAksiIsi(aksi);
        const SesiOnboarding s = kasir({}, ringkasan());
        QCOMPARE(s.langkah.size(), 1);
        QWidget w;
        const std::optional<QString> hasil = tunggu(s.langkah.first().isiSekarang(&w));
        QCOMPARE(hasil.value_or(QString()), harap);
        QCOMPARE(dibuka, QStringList{sesi().username + QStringLiteral("@11")});
        // Exactly one more request than before the form opened, so the summary was really read
        // again.
        QCOMPARE(kavera->server.jumlah(path), 2);
    }

    // The other fill-now answers.
    void isiLain()
    {
        AksiIsiTugas aksi;
        // Held by reference in both hooks, so the same sessions can be answered first with success
        // and later with a form closed without saving.
        bool berhasil = true;
        aksi.bookingFee = [&berhasil](QWidget *, BookingRingkas, std::shared_ptr<KaveraApi>) -> QCoro::Task<bool> {
            co_return berhasil;
        };
        aksi.bank = [&berhasil](QWidget *, ProsesKpr, std::shared_ptr<KaveraApi>) -> QCoro::Task<bool> {
            co_return berhasil;
        };
        langkah_tugas::aturAksiIsi(aksi);
        QWidget w;
        const SesiOnboarding s = kasir({}, ringkasan(true, {booking(QStringLiteral("F1"))}));
        // This file is neither late nor untouched, so the bank question is its only item and has
        // index 0.
        const SesiOnboarding k = langkah_tugas::sesiKpr(sesi(), {berkas("813", "sb", "-")});
        QCOMPARE(tunggu(s.langkah[0].isiSekarang(&w)), std::optional<QString>("Booking fee diterima"));
        QCOMPARE(tunggu(k.langkah[0].isiSekarang(&w)), std::optional<QString>("Bank KPR diisi"));
        // A form that reports false must give no answer, or the item would pass as done. The same
        // items are used again, so a success does not stick to them.
        berhasil = false;
        QCOMPARE(tunggu(s.langkah[0].isiSekarang(&w)), std::nullopt);
        QCOMPARE(tunggu(k.langkah[0].isiSekarang(&w)), std::nullopt);
    }

    void barisUnit_data()
    {
        QTest::addColumn<QString>("blok");
        QTest::addColumn<QString>("cluster");
        QTest::addColumn<QString>("harap");
        QTest::newRow("keduanya") << "A-12"
                                  << "GRAND bougenville"
                                  << "A-12 · Grand Bougenville";
        // With either part missing the separator has to go as well; otherwise a lone dot would
        // stand before or after the text.
        QTest::newRow("tanpa blok") << ""
                                    << "melati"
                                    << "Melati";
        QTest::newRow("tanpa cluster") << "A-12"
                                       << ""
                                       << "A-12";
        QTest::newRow("kosong") << ""
                                << ""
                                << "";
    }
    void barisUnit()
    {
        QFETCH(QString, blok);
        QFETCH(QString, cluster);
        // QTEST compares with the "harap" column of the current row, so that column needs no
        // QFETCH.
        QTEST(langkah_tugas::barisUnit(blok, cluster), "harap");
    }
};

// Several slots create widgets, so the tests need the application object that this macro sets up.
QTEST_MAIN(LangkahTugasTest)
#include "langkah_tugas_test.moc"
