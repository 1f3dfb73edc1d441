// The onboarding dialog's state without its views: the texts of the greeting and the section
// page, the page moves, the search and the ticks, and how answers become follow-up notes (against
// a companion server of the test's own).
#include <QObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>
#include <stdexcept>

#include "services/alamat.h"
#include "services/keadaan_onboarding.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The default name and login are the ones Pendamping::jawab writes into "oleh" and "user", so a
// note recorded by the dialog comes back as this cashier's own.
UserSession sesiKasir(const QString &nama = QStringLiteral("Rina Wulandari"),
                      const QString &user = QStringLiteral("kasir"))
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = user;
    s.namaKaryawan = nama;
    s.idKaryawan = QStringLiteral("1004");
    s.company = QStringLiteral("KRS");
    return s;
}

// The time without an offset but with milliseconds, such as "2027-01-01T08:05:00.000". Without
// ".zzz" the millisecond steps by which Pendamping::jawab keeps quick writes apart would be lost.
QString iso(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

LangkahTugas item(const QString &bagian, const QString &kunci, const QString &judul, const QString &keterangan = {},
                  QList<InfoLangkah> rincian = {})
{
    LangkahTugas l;
    l.bagian = bagian;
    l.kunci = kunci;
    l.grup = QStringLiteral("bf");
    l.judul = judul;
    l.pertanyaan = QStringLiteral("Booking fee ") + judul + QStringLiteral(" sudah masuk?");
    l.keterangan = keterangan;
    l.rincian = std::move(rincian);
    l.pilihanAlasan = {QStringLiteral("Konsumen belum transfer"), QStringLiteral("Konsumen minta waktu")};
    return l;
}

// Two sections: three booking fees, then one down payment.
SesiOnboarding sesiContoh()
{
    // The position in s.langkah is the number the tests pass to catat, centang and jawabSemua. It
    // runs through the whole session, not per section: 0 to 2 are the booking fees, 3 is the down
    // payment on the second section page.
    SesiOnboarding s;
    s.judul = QStringLiteral("Tugas Kasir");
    s.langkah = {
        item(QStringLiteral("Booking fee"), QStringLiteral("B1"), QStringLiteral("Ani Lestari"),
             QStringLiteral("Booking 02/01/2027"), {{QStringLiteral("home_outlined"), QStringLiteral("A-01 Melati")}}),
        item(QStringLiteral("Booking fee"), QStringLiteral("B2"), QStringLiteral("Budi Hartono"),
             QStringLiteral("sisa booking fee Rp 500.000"),
             {{QStringLiteral("home_outlined"), QStringLiteral("B-07 Mawar")}}),
        item(QStringLiteral("Booking fee"), QStringLiteral("B3"), QStringLiteral("Citra Dewi"), {},
             {{QStringLiteral("person_outline"), QStringLiteral("Marketing Joko")}}),
        item(QStringLiteral("Uang muka"), QStringLiteral("B1-1"), QStringLiteral("Ani Lestari")),
    };
    s.langkah[3].grup = QStringLiteral("um");
    return s;
}

// The companion server's notes: a write is stored with the server's time and answered with it;
// a read gives every note stored. Used from the server's thread and the test's, under its lock.
struct Pendamping {
    std::mutex m;
    bj::array catatan;
    // Delay of a write's answer in milliseconds. A test sets it before it starts the write, to
    // have time to look at the state while the note is still under way; reads are answered without
    // it.
    int tundaTulisMs = 0;
    // Grows by one with each write and is added to the clock, so two notes written within the same
    // millisecond still get different, rising times: one gets now + 1 ms, the next now + 2 ms.
    qint64 ms = 0;

    JawabanUji jawab(const uji::PermintaanTercatat &r)
    {
        std::lock_guard lk(m);
        if (r.metode == "POST") {
            const std::optional<bj::object> b = json::uraiObjek(json::sv(r.body));
            if (!b)
                return JawabanUji::json(R"({"status":false})", 400);
            bj::object c;
            // at() throws for a key the body lacks, so a write has to carry these three and
            // "batal" as well; "isi" may be missing and is then left out of the note.
            for (std::string_view k : {"kunci", "grup", "alasan"})
                c[k] = b->at(k);
            c["waktu"] = json::keString(iso(QDateTime::currentDateTime().addMSecs(++ms)));
            c["oleh"] = "Rina Wulandari";
            c["user"] = "kasir";
            c["batal"] = b->at("batal");
            c["proyek"] = "11";
            if (const bj::value *isi = b->if_contains("isi"))
                c["isi"] = *isi;
            // Stored before the answer goes out: during tundaTulisMs a read already gives this
            // note, although its writer has no answer yet.
            catatan.push_back(c);
            const bj::object jawaban{{"status", true}, {"catatan", c}};
            return JawabanUji::json(QByteArray::fromStdString(json::tulis(jawaban))).ditunda(tundaTulisMs);
        }
        return JawabanUji::json(QByteArray::fromStdString(json::tulis(bj::object{{"catatan", catatan}})));
    }
    // Puts a note on the server as if it had been written elsewhere, with a time and a writer of
    // the caller's choice. It makes no request, so the count of posts is unchanged, and
    // TindakLanjutStore learns of the note only by segarkan().
    void tambah(const QString &kunci, const QString &grup, const QString &alasan, const QDateTime &waktu,
                const QString &user, const QString &oleh)
    {
        std::lock_guard lk(m);
        catatan.push_back(bj::object{{"kunci", json::keString(kunci)},
                                     {"grup", json::keString(grup)},
                                     {"alasan", json::keString(alasan)},
                                     {"waktu", json::keString(iso(waktu))},
                                     {"oleh", json::keString(oleh)},
                                     {"user", json::keString(user)},
                                     {"batal", false},
                                     {"proyek", "11"}});
    }
    std::size_t jumlah()
    {
        std::lock_guard lk(m);
        return catatan.size();
    }
};

} // namespace

// TindakLanjutStore, its clock and the preferences are shared by the whole process, so init() and
// cleanup() put them back around each case; otherwise a note or a clock of one case could show up
// in the next. Cases that need notes beforehand put them in pendamping, call segarkan() and then
// empty the server's log. True as the last constructor argument of KeadaanOnboarding makes a
// demonstration.
class KeadaanOnboardingTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    std::shared_ptr<Pendamping> pendamping;
    int nomorUji = 0;

    int jumlahPost() const
    {
        const QList<uji::PermintaanTercatat> semua = server.permintaan();
        return int(std::count_if(semua.cbegin(), semua.cend(),
                                 [](const uji::PermintaanTercatat &r) { return r.metode == "POST"; }));
    }
    // Bodies in the order in which the server received them, which is not fixed for notes written
    // side by side. The parse result is dereferenced unchecked, so the posts must carry JSON
    // objects.
    QList<bj::object> bodyPost() const
    {
        QList<bj::object> hasil;
        for (const uji::PermintaanTercatat &r : server.permintaan())
            if (r.metode == "POST")
                hasil.append(*json::uraiObjek(json::sv(r.body)));
        return hasil;
    }
    // The store holds what the server holds now.
    void segarkan() { tunggu(TindakLanjutStore::segarkan(sesiKasir())); }

private slots:
    void initTestCase() { alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat()); }
    void init()
    {
        // The counter rises before it is used: the first case gets 1.ini, the next 2.ini, and none
        // reads preferences saved by an earlier one.
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomorUji)));
        TindakLanjutStore::aturJamUji({});
        TindakLanjutStore::aturBatasUji(3000);
        pendamping = std::make_shared<Pendamping>();
        server.bersihkan();
        server.jawabDengan([p = pendamping](const uji::PermintaanTercatat &r) { return p->jawab(r); });
        // Reset, load and refresh run while pendamping holds no note and after the handler is in
        // place, so the store starts the case empty and in step with the server.
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesiKasir()));
        tunggu(TindakLanjutStore::segarkan(sesiKasir()));
        // Drops the requests made by the loading, so that jumlahPost() and the empty-log check of
        // demo() see the case's own traffic. The handler is installed again after each
        // bersihkan().
        server.bersihkan();
        server.jawabDengan([p = pendamping](const uji::PermintaanTercatat &r) { return p->jawab(r); });
    }
    void cleanup()
    {
        // An answer still on its way must arrive before the store is reset, or it could land in
        // the store of the next case.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // ---- texts

    void bagianHari_data()
    {
        // Each limit is tested on both sides: 10:59 is still "pagi" and 11:00 already "siang", and
        // likewise at 15:00 and 18:00. "malam" ends at midnight, since 00:30 counts as "pagi".
        QTest::addColumn<QTime>("jam");
        QTest::addColumn<QString>("bagian");
        QTest::newRow("00:30") << QTime(0, 30) << "pagi";
        QTest::newRow("10:59") << QTime(10, 59) << "pagi";
        QTest::newRow("11:00") << QTime(11, 0) << "siang";
        QTest::newRow("14:59") << QTime(14, 59) << "siang";
        QTest::newRow("15:00") << QTime(15, 0) << "sore";
        QTest::newRow("17:59") << QTime(17, 59) << "sore";
        QTest::newRow("18:00") << QTime(18, 0) << "malam";
        QTest::newRow("23:59") << QTime(23, 59) << "malam";
    }
    void bagianHari()
    {
        QFETCH(QTime, jam);
        QTEST(KeadaanOnboarding::bagianHari(jam), "bagian");
    }

    void salam_data()
    {
        // The greeting takes the first word of the employee name and keeps its case. Leading
        // blanks are skipped, so "  Dewi  Sartika" gives "Dewi", and an empty name falls back to
        // the login.
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("salam");
        QTest::newRow("nama karyawan") << "Rina Wulandari"
                                       << "kasir"
                                       << "Selamat siang, Rina.";
        QTest::newRow("huruf kecil tetap") << "rina wulandari"
                                           << "kasir"
                                           << "Selamat siang, rina.";
        QTest::newRow("tanpa nama karyawan") << ""
                                             << "kasir"
                                             << "Selamat siang, kasir.";
        QTest::newRow("blank di depan") << "  Dewi  Sartika"
                                        << "kasir"
                                        << "Selamat siang, Dewi.";
    }
    void salam()
    {
        QFETCH(QString, nama);
        QFETCH(QString, user);
        QTEST(KeadaanOnboarding::salam(QTime(11, 0), sesiKasir(nama, user)), "salam");
    }

    void menit_data()
    {
        // Fifteen items count as one minute, rounded up, with a floor of 1 and a ceiling of 60: 16
        // items give 2, 900 / 15 gives exactly 60, and 100000 would give 6667 without the ceiling.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("menit");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("15") << 15 << 1;
        QTest::newRow("16") << 16 << 2;
        QTest::newRow("900") << 900 << 60;
        QTest::newRow("100000") << 100000 << 60;
    }
    void menit()
    {
        QFETCH(int, item);
        QTEST(KeadaanOnboarding::menit(item), "menit");
    }

    void lebarPanelKiri_data()
    {
        QTest::addColumn<qreal>("lebar");
        QTest::addColumn<qreal>("panel"); // 0: no panel
        // From 1180 on the panel takes 26 % of the width: 1180 × 0.26 = 306.8 and 1300 × 0.26 =
        // 338. At 1500 that would be 390, so the upper limit of 380 applies.
        QTest::newRow("1179") << 1179.0 << 0.0;
        QTest::newRow("1180") << 1180.0 << 306.8;
        QTest::newRow("1300") << 1300.0 << 338.0;
        QTest::newRow("1500") << 1500.0 << 380.0;
    }
    void lebarPanelKiri()
    {
        QFETCH(qreal, lebar);
        QFETCH(qreal, panel);
        const std::optional<qreal> w = KeadaanOnboarding::lebarPanelKiri(lebar);
        QCOMPARE(w.has_value(), panel > 0);
        if (w)
            QVERIFY(qAbs(*w - panel) < 1e-9);
    }

    void teksCatatan()
    {
        // The writer is shown with capitals although stored as "budi santoso". jawabanDemo adds
        // the time of day, teksTerakhir the date, and its flag puts writer and date in brackets.
        // Once oleh is empty the two differ: jawabanDemo falls back to the login, written "Budi",
        // while teksTerakhir leaves the writer out.
        CatatanTL c;
        c.alasan = QStringLiteral("Konsumen minta waktu");
        c.waktu = QDateTime(QDate(2027, 1, 1), QTime(8, 5));
        c.oleh = QStringLiteral("budi santoso");
        c.user = QStringLiteral("budi");
        QCOMPARE(KeadaanOnboarding::jawabanDemo(c), QStringLiteral("Konsumen minta waktu — Budi Santoso, 08:05"));
        QCOMPARE(KeadaanOnboarding::teksTerakhir(c, true),
                 QStringLiteral("Terakhir (Budi Santoso, 01/01/2027): Konsumen minta waktu"));
        QCOMPARE(KeadaanOnboarding::teksTerakhir(c, false),
                 QStringLiteral("Terakhir Budi Santoso, 01/01/2027: Konsumen minta waktu"));
        c.oleh.clear();
        QCOMPARE(KeadaanOnboarding::jawabanDemo(c), QStringLiteral("Konsumen minta waktu — Budi, 08:05"));
        QCOMPARE(KeadaanOnboarding::teksTerakhir(c, true),
                 QStringLiteral("Terakhir (01/01/2027): Konsumen minta waktu"));
        QCOMPARE(KeadaanOnboarding::teksTerakhir(c, false),
                 QStringLiteral("Terakhir 01/01/2027: Konsumen minta waktu"));
        QVERIFY(KeadaanOnboarding::penandaLain().startsWith(QChar(u'\0')));
        QCOMPARE(KeadaanOnboarding::penandaLain().mid(1), QStringLiteral("lain"));
    }

    // ---- pages

    void halamanKosong()
    {
        // Without sections the greeting on page 0 is followed directly by the end on page 1.
        // lanjut() returns whether it moved, so at the end it gives false and the page stays 1.
        KeadaanOnboarding k(SesiOnboarding{}, sesiKasir(), false);
        QCOMPARE(k.m(), 0);
        QCOMPARE(k.halaman(), 0);
        QVERIFY(!k.diBagian() && !k.diAkhir());
        QVERIFY(k.lanjut());
        QVERIFY(k.diAkhir());
        QCOMPARE(k.belumDijawab(), 0);
        QVERIFY(!k.lanjut());
        QCOMPARE(k.halaman(), 1);
    }

    void pindahHalaman()
    {
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), true);
        QCOMPARE(k.bagian(), (QStringList{QStringLiteral("Booking fee"), QStringLiteral("Uang muka")}));
        QCOMPARE(k.b(), QString());
        QVERIFY(k.lanjut());
        QCOMPARE(k.b(), QStringLiteral("Booking fee"));
        QCOMPARE(k.barisBagian(k.b()), (QList<int>{0, 1, 2}));
        QCOMPARE(k.kepalaBagian(), QStringLiteral("BOOKING FEE  ·  BAGIAN 1 DARI 2"));
        QCOMPARE(k.belumDijawab(), 3);
        // lanjut() does not leave a section that has an open item. Three are open here; answering
        // items 0 and 1 leaves one, which still holds the page at 1.
        QVERIFY(!k.lanjut());
        tunggu(k.jawabSemua({0, 1}, QStringLiteral("Konsumen minta waktu")));
        QCOMPARE(k.belumDijawab(), 1);
        QVERIFY(!k.lanjut());
        QCOMPARE(k.halaman(), 1);

        // A page change clears the ticks and the search.
        k.centang(2, true);
        k.setCari(QStringLiteral("  citra "));
        QCOMPARE(k.cari(), QStringLiteral("citra"));
        k.kembali();
        QCOMPARE(k.halaman(), 0);
        QVERIFY(k.dipilih().isEmpty());
        QVERIFY(k.cari().isEmpty());
        k.kembali();
        QCOMPARE(k.halaman(), 0);
        // ke() moves without asking for answers, unlike lanjut(): item 2 and the down payment are
        // still open. A page beyond the last is cut to the last, so 99 becomes 3.
        k.ke(99);
        QVERIFY(k.diAkhir());
        QCOMPARE(k.halaman(), 3);
        QVERIFY(!k.lanjut());
    }

    // ---- the section page's texts, search and ticks

    void penjelasan()
    {
        SesiOnboarding s = sesiContoh();
        KeadaanOnboarding tanpaIsi(s, sesiKasir(), true);
        tanpaIsi.ke(1);
        QCOMPARE(tanpaIsi.penjelasan(true),
                 QStringLiteral("3 item · 0 sudah dijawab · centang beberapa untuk menjawab sekaligus"));
        QCOMPARE(tanpaIsi.penjelasan(false),
                 QStringLiteral("3 item · 0 sudah dijawab. Pilih alasan di tiap baris, atau "
                                "centang beberapa lalu pilih alasan sekaligus."));
        tanpaIsi.ke(2);
        QCOMPARE(tanpaIsi.penjelasan(true), QStringLiteral("1 item · 0 sudah dijawab"));

        // Only item 0 gets a fill-now action. One such item is enough for the section's text to
        // mention the "Isi" button, while bolehIsi() answers per item and gives false for -1 and
        // 4, which lie outside 0 to 3.
        s.langkah[0].isiSekarang = [](QWidget *) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        KeadaanOnboarding denganIsi(s, sesiKasir(), true);
        denganIsi.ke(1);
        tunggu(denganIsi.catat(2, QStringLiteral("Konsumen belum transfer"), false));
        QCOMPARE(denganIsi.penjelasan(false),
                 QStringLiteral("3 item · 1 sudah dijawab. Pilih alasan di tiap baris, atau centang beberapa lalu "
                                "pilih alasan sekaligus. Tombol \"Isi\" untuk langsung mengisi."));
        QVERIFY(denganIsi.bolehIsi(0));
        QVERIFY(!denganIsi.bolehIsi(1));
        QVERIFY(!denganIsi.bolehIsi(-1));
        QVERIFY(!denganIsi.bolehIsi(4));
    }

    void cari_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QList<int>>("tampil");
        // A row lists the items left on page 1. The text is split at blanks, and each word must
        // occur somewhere in the title, keterangan or rincian, in any case and order: "MELATI
        // lestari" finds one word in the rincian and the other in the title of item 0.
        QTest::newRow("kosong") << "" << QList<int>{0, 1, 2};
        QTest::newRow("judul") << "ani" << QList<int>{0};
        QTest::newRow("dua kata, urutan dan huruf") << "MELATI  lestari" << QList<int>{0};
        QTest::newRow("keterangan") << "rp 500" << QList<int>{1};
        QTest::newRow("rincian") << "marketing joko" << QList<int>{2};
        // "ani" is in item 0 and "mawar" in item 1; no item holds both, so nothing is left.
        QTest::newRow("satu kata tak cocok") << "ani mawar" << QList<int>{};
        QTest::newRow("bagian lain tidak") << "uang" << QList<int>{};
    }
    void cari()
    {
        QFETCH(QString, cari);
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), true);
        // The page comes first: changing it clears the search, so the text must be set afterwards.
        k.ke(1);
        k.setCari(cari);
        QTEST(k.barisTampil(), "tampil");
        // The header and the explanation count the whole section.
        QCOMPARE(k.belumDijawab(), 3);
        QVERIFY(k.penjelasan(true).startsWith(QStringLiteral("3 item · 0 sudah dijawab")));
    }

    void pilihSemua()
    {
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), true);
        k.ke(1);
        k.setCari(QStringLiteral("a-01"));
        QCOMPARE(k.barisTampil(), QList<int>{0});
        QVERIFY(!k.semuaDipilih() && !k.sebagianDipilih());
        // Items 0 and 1 match by their keterangan. Item 2 stays out although its section and its
        // question hold the word, since neither of those is searched.
        k.setCari(QStringLiteral("booking"));
        QCOMPARE(k.barisTampil(), (QList<int>{0, 1}));
        k.centang(0, true);
        QVERIFY(k.sebagianDipilih() && !k.semuaDipilih());
        // With part of the shown items ticked, the first call completes the ticks; with all of
        // them ticked, the second takes them off. Item 2 is hidden by the search and gets no tick.
        k.pilihSemua();
        QCOMPARE(k.dipilih(), (QSet<int>{0, 1}));
        QVERIFY(k.semuaDipilih() && !k.sebagianDipilih());
        k.pilihSemua();
        QVERIFY(k.dipilih().isEmpty());

        // Nothing matches: nothing to tick.
        k.setCari(QStringLiteral("zzz"));
        QVERIFY(k.barisTampil().isEmpty());
        k.pilihSemua();
        QVERIFY(k.dipilih().isEmpty());
        QVERIFY(!k.semuaDipilih());
        QCOMPARE(k.alasanSekaligus(), sesiContoh().langkah.at(0).pilihanAlasan);
    }

    // ---- answers and notes

    // The reason already noted today writes nothing, shows the answer and still calls
    // saatDijawab; another reason writes a note that hariIni then gives.
    void alasanSamaTanpaCatatan()
    {
        // A note by another user from one minute ago. It counts for the cashier too: what matters
        // is the reason noted today for this key and group, not who wrote it.
        pendamping->tambah(QStringLiteral("B1"), QStringLiteral("bf"), QStringLiteral("Konsumen minta waktu"),
                           QDateTime::currentDateTime().addSecs(-60), QStringLiteral("budi"),
                           QStringLiteral("Budi Santoso"));
        // tambah() reaches the server only; the refresh brings the note into the store, so that
        // catat() can find today's reason. The refresh itself is then removed from the log.
        segarkan();
        server.bersihkan();
        server.jawabDengan([p = pendamping](const uji::PermintaanTercatat &r) { return p->jawab(r); });

        SesiOnboarding s = sesiContoh();
        QStringList dijawab;
        s.langkah[0].saatDijawab = [&dijawab](QString t) -> QCoro::Task<void> {
            dijawab.append(t);
            co_return;
        };
        KeadaanOnboarding k(s, sesiKasir(), false);
        tunggu(k.catat(0, QStringLiteral("Konsumen minta waktu"), false));
        QCOMPARE(jumlahPost(), 0);
        QCOMPARE(k.jawaban().value(0), QStringLiteral("Konsumen minta waktu"));
        QCOMPARE(dijawab, QStringList{QStringLiteral("Konsumen minta waktu")});

        // The trimmed text is what gets posted, kept as the answer and passed to hariIni(). The
        // server stamps it later than the note of a minute ago, so it is the newer one that
        // hariIni() gives.
        tunggu(k.catat(0, QStringLiteral("  Konsumen belum transfer  "), false));
        QCOMPARE(jumlahPost(), 1);
        QCOMPARE(bodyPost().at(0).at("alasan"), bj::value("Konsumen belum transfer"));
        QCOMPARE(TindakLanjutStore::hariIni(QStringLiteral("B1"), QStringLiteral("bf"))->alasan,
                 QStringLiteral("Konsumen belum transfer"));
        QCOMPARE(k.jawaban().value(0), QStringLiteral("Konsumen belum transfer"));
        QCOMPARE(dijawab.size(), 2);
        QVERIFY(k.sibuk().isEmpty());
    }

    // Three ticked items and one reason: the ticks go at once, the items are busy while their
    // notes are written side by side, and three notes with isi no reach the server.
    void tigaSekaligus()
    {
        // Holds the answers back long enough for the checks between the call and tunggu() to see
        // the notes still being written.
        pendamping->tundaTulisMs = 300;
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), false);
        k.ke(1);
        k.pilihSemua();
        QCOMPARE(k.dipilih().size(), 3);
        QSignalSpy ubah(&k, &KeadaanOnboarding::diubah);
        // A QCoro task runs at once up to its first suspension, so the ticks are already gone and
        // the busy marks set when the call returns. The list is copied from the ticks beforehand,
        // because jawabSemua() clears them.
        QCoro::Task<void> t =
            k.jawabSemua(QList<int>(k.dipilih().cbegin(), k.dipilih().cend()), QStringLiteral("Konsumen minta waktu"));
        QVERIFY(k.dipilih().isEmpty());
        QCOMPARE(k.sibuk(), (QSet<int>{0, 1, 2}));
        QVERIFY(k.jawaban().isEmpty());
        QVERIFY(!ubah.isEmpty());
        tunggu(std::move(t));
        QVERIFY(k.sibuk().isEmpty());
        QCOMPARE(k.jawaban().size(), 3);
        QVERIFY(k.beres(k.b()));
        QCOMPARE(k.jumlahAlasan(), 3);
        QCOMPARE(k.jumlahDiisi(), 0);
        QVERIFY(!k.berubah());
        const QList<bj::object> body = bodyPost();
        QCOMPARE(body.size(), 3);
        QStringList kunci;
        for (const bj::object &o : body) {
            QVERIFY(!o.contains("isi"));
            QCOMPARE(o.at("grup"), bj::value("bf"));
            QCOMPARE(o.at("alasan"), bj::value("Konsumen minta waktu"));
            kunci.append(QString::fromStdString(std::string(o.at("kunci").as_string())));
        }
        // The three posts run side by side and may arrive in any order, so the keys are sorted
        // before they are compared.
        kunci.sort();
        QCOMPARE(kunci, (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}));
    }

    // Filled at once, then answered with a reason: the item moves from "Langsung diisi" to
    // "Dijawab dengan alasan"; the run's result stays yes.
    void diisiLaluAlasan()
    {
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), false);
        tunggu(k.catat(3, QStringLiteral("Pembayaran UM 1 dicatat"), true));
        QCOMPARE(k.jumlahDiisi(), 1);
        QCOMPARE(k.jumlahAlasan(), 0);
        QVERIFY(k.berubah());
        QCOMPARE(bodyPost().at(0).at("isi"), bj::value(true));
        tunggu(k.catat(3, QStringLiteral("Konsumen minta waktu"), false));
        QCOMPARE(k.jumlahDiisi(), 0);
        QCOMPARE(k.jumlahAlasan(), 1);
        QVERIFY(k.berubah());
        QCOMPARE(jumlahPost(), 2);
    }

    // A free reason is recorded trimmed and cut to its longest length; blanks record nothing.
    void alasanDibatasi()
    {
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), false);
        tunggu(k.catat(1, QStringLiteral("   "), false));
        QVERIFY(k.jawaban().isEmpty());
        QCOMPARE(jumlahPost(), 0);
        // Trimmed first, then cut: the result has the full kMaksAlasan characters, while cutting
        // first would count the two leading blanks and leave two fewer. The letter x takes one
        // byte in UTF-8, so the byte size in the posted body is the same number.
        tunggu(k.catat(1, QStringLiteral("  ") + QString(KeadaanOnboarding::kMaksAlasan + 50, u'x'), false));
        QCOMPARE(k.jawaban().value(1).size(), KeadaanOnboarding::kMaksAlasan);
        QCOMPARE(bodyPost().at(0).at("alasan").as_string().size(), std::size_t(KeadaanOnboarding::kMaksAlasan));
        tunggu(k.catat(7, QStringLiteral("Di luar sesi"), false));
        QCOMPARE(jumlahPost(), 1);
    }

    // saatDijawab failing leaves the answer recorded and the busy mark cleared; the failure
    // passes on.
    void saatDijawabGagal()
    {
        SesiOnboarding s = sesiContoh();
        s.langkah[0].saatDijawab = [](QString) -> QCoro::Task<void> {
            // The co_return after it is not reached but makes the lambda a coroutine, so the
            // exception is kept in the task and thrown again where the task is awaited, not at the
            // call.
            throw std::runtime_error("centang gagal");
            co_return;
        };
        KeadaanOnboarding k(s, sesiKasir(), false);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, tunggu(k.catat(0, QStringLiteral("Konsumen minta waktu"), false)));
        QCOMPARE(k.jawaban().value(0), QStringLiteral("Konsumen minta waktu"));
        QVERIFY(k.sibuk().isEmpty());
    }

    // A demonstration starts with today's notes as answers and writes nothing.
    void demo()
    {
        const QDateTime jam0805(QDate::currentDate(), QTime(8, 5));
        // The clock stands at 09:05 today, an hour after the note, so the note lies in the past at
        // whatever time the test runs.
        TindakLanjutStore::aturJamUji([jam0805] { return jam0805.addSecs(3600); });
        pendamping->tambah(QStringLiteral("B2"), QStringLiteral("bf"), QStringLiteral("Konsumen minta waktu"), jam0805,
                           QStringLiteral("budi"), QStringLiteral("budi santoso"));
        segarkan();
        server.bersihkan();
        server.jawabDengan([p = pendamping](const uji::PermintaanTercatat &r) { return p->jawab(r); });

        SesiOnboarding s = sesiContoh();
        bool dipanggil = false;
        s.langkah[0].saatDijawab = [&dipanggil](QString) -> QCoro::Task<void> {
            dipanggil = true;
            co_return;
        };
        KeadaanOnboarding k(s, sesiKasir(), true);
        // The constructor takes today's note from the store: key "B2" and group "bf" belong to
        // item 1, so that item starts answered, with writer and time, but does not count as
        // filled.
        QCOMPARE(k.jawaban().size(), 1);
        QCOMPARE(k.jawaban().value(1), QStringLiteral("Konsumen minta waktu — Budi Santoso, 08:05"));
        QVERIFY(k.diisi().isEmpty());
        tunggu(k.catat(0, QStringLiteral("Konsumen belum transfer"), false));
        tunggu(k.catat(3, QStringLiteral("Pembayaran UM 1 dicatat"), true));
        QCOMPARE(k.jawaban().value(0), QStringLiteral("Konsumen belum transfer"));
        QVERIFY(k.diisi().isEmpty());
        QVERIFY(!k.berubah());
        QVERIFY(!dipanggil);
        // The wait comes before the check, or a request still on its way would go unnoticed. The
        // one note counted below is the one put in by tambah().
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(server.permintaan().isEmpty());
        QCOMPARE(pendamping->jumlah(), std::size_t(1));
    }

    // After the dialog closed, a fill-now text that comes back records nothing; a recording
    // that was running finishes its note without signalling a view that is gone.
    void setelahTutup()
    {
        KeadaanOnboarding k(sesiContoh(), sesiKasir(), false);
        pendamping->tundaTulisMs = 200;
        // The write has started when the call returns, so tutup() falls between the post and its
        // delayed answer. The spy is created after that and sees only signals sent once the dialog
        // is closed.
        QCoro::Task<void> berjalan = k.catat(0, QStringLiteral("Konsumen minta waktu"), false);
        k.tutup();
        QSignalSpy ubah(&k, &KeadaanOnboarding::diubah);
        tunggu(std::move(berjalan));
        QVERIFY(ubah.isEmpty());
        QCOMPARE(jumlahPost(), 1);
        // Called after tutup(), catat() and jawabSemua() return without a post, so the count stays
        // at the one note begun earlier, and the fill does not turn berubah() to true.
        tunggu(k.catat(1, QStringLiteral("Booking fee diterima"), true));
        tunggu(k.jawabSemua({2}, QStringLiteral("Konsumen minta waktu")));
        QCOMPARE(jumlahPost(), 1);
        QVERIFY(!k.jawaban().contains(1) && !k.jawaban().contains(2));
        QVERIFY(!k.berubah());
    }

    // The state going away while a note is written: the recording ends without touching it.
    void stateHilang()
    {
        pendamping->tundaTulisMs = 200;
        // Held by a plain pointer so that it can be deleted in the middle of the writes. The
        // coroutine lives on in t and, once it resumes, has to know that k is gone before it uses
        // a member; both notes still reach the server.
        auto *k = new KeadaanOnboarding(sesiContoh(), sesiKasir(), false);
        QCoro::Task<void> t = k->jawabSemua({0, 1}, QStringLiteral("Konsumen minta waktu"));
        delete k;
        tunggu(std::move(t));
        QCOMPARE(jumlahPost(), 2);
    }
};

QTEST_GUILESS_MAIN(KeadaanOnboardingTest)
#include "keadaan_onboarding_test.moc"
