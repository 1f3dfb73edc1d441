// The mortgage follow-up groups: sorting a project's files into the four groups, the texts of a
// file, the dialog's search and the day's ticks per group.
#include <QTemporaryDir>
#include <QTest>

#include "json_uji.h"
#include "models/grup_tl.h"
#include "models/tahap_kpr.h"
#include "services/alamat.h"
#include "services/preferensi.h"
#include "services/tindak_lanjut.h"
#include "services/tindak_lanjut_kpr.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// A file whose steps follow the letters of `pola`: "s" done, "b" open, "t" open and late by
// `selisih` days of a 14-day target, "a" the open signing step "7", "A" the signing done, "x" done
// and rejected.
ProsesKpr berkas(const char *id, const char *pola, const char *bank = "BTN", const char *tgl = "2025-01-10",
                 qint64 selisih = 0, const char *nama = "Budi Santoso", const char *blok = "A-12")
{
    bj::array items;
    for (int k = 0; pola[k]; ++k) {
        const char c = pola[k];
        const bool akad = c == 'a' || c == 'A';
        bj::object t;
        // Ids count up from 11 by position, so "sst" gives 11, 12 and 13, while a signing step
        // gets "7" wherever it stands. A plain step cannot take that id, as its number starts
        // above it.
        t["pkp_id"] = akad ? "7" : std::to_string(11 + k);
        t["pkp_nm"] = akad ? "AKAD KREDIT" : "VERIFIKASI berkas";
        t["pkp_urut"] = std::to_string(k + 1);
        // "x" sets both this flag and pkp_hsl "2", so a rejected step still counts as done here;
        // "a", "b" and "t" leave the step open.
        t["pkp_stat"] = (c == 's' || c == 'A' || c == 'x') ? "1" : "0";
        t["is_telat"] = c == 't' ? "1" : "0";
        // The days count for "t" steps alone. A file built as "st" with selisih 20 carries 20 days
        // against the target of 14, which keterangan() expects to read as "20/14 hari".
        t["selisih_hr"] = std::to_string(c == 't' ? selisih : 0);
        t["pkp_hr"] = "14";
        t["pkp_hsl"] = c == 'x' ? "2" : "3";
        items.push_back(t);
    }
    bj::object o{{"arkon_id", id}, {"book_id", "9"},  {"cus_nm", nama}, {"sprop_blok", blok},
                 {"bnk_nm", bank}, {"book_tgl", tgl}, {"items", items}};
    return ProsesKpr::fromJson(o);
}

QStringList kunci(const QList<ProsesKpr> &daftar)
{
    // Reduces files to their keys in list order, so one comparison checks both which files a group
    // holds and how they are sorted.
    QStringList k;
    for (const ProsesKpr &f : daftar)
        k << f.kunci();
    return k;
}

QList<ProsesKpr> proyek()
{
    // The ids tell the group a file is meant for: t late, b unstarted, k at signing, p in
    // progress, s signed, x rejected. The bank varies inside each set, because a missing bank puts
    // a file in a further group whatever its steps say.
    return {berkas("t1", "st", "BTN", "2025-01-10", 5),
            berkas("t2", "st", "", "2025-01-10", 20),
            berkas("t3", "sst", "-", "2025-01-10", 12),
            berkas("b1", "b", "", "2025-01-10"),
            berkas("b2", "b", "", "2025-03-01"),
            berkas("b3", "b", "", "0000-00-00"),
            berkas("k1", "sa", "BNI"),
            berkas("k2", "sa", ""),
            berkas("p1", "sb", "BNI"),
            berkas("p2", "sb", ""),
            berkas("s1", "sA", ""),
            berkas("x1", "xb", "")};
}

UserSession siti()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("kpr");
    s.namaKaryawan = QStringLiteral("Siti Rahmawati");
    s.idKaryawan = QStringLiteral("1003");
    s.company = QStringLiteral("KRS");
    return s;
}

bj::object catatan(const QString &kunci, const QString &grup, bool batal = false, int jam = 9)
{
    // The time is today's, since ticks count for the current day only. The hour lets a test place
    // a cancel after the tick it takes back.
    const QDateTime w(QDate::currentDate(), QTime(jam, 0));
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", batal ? "" : "Menunggu proses dari bank"},
                      {"waktu", json::keString(w.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", "Dimas Prasetyo"},
                      {"user", "marketing"},
                      {"batal", batal},
                      {"proyek", "11"}};
}

} // namespace

class TindakLanjutKprTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // The address has to point at the test's own server before the store is loaded, or its
        // first refresh would go elsewhere.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        // An empty list of notes makes the first refresh leave the store empty, so each file
        // starts out unticked.
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        aturPreferensiUji(dir.filePath(QStringLiteral("tl.ini")));
        TindakLanjutStore::aturBatasUji(3000);
        // Reset, load, refresh, in this order: the store drops a pushed note when it is not loaded
        // for the receiving session, and dicek() feeds it through such pushes.
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(siti()));
        tunggu(TindakLanjutStore::segarkan(siti()));
    }
    void cleanupTestCase()
    {
        // Requests under way must end before the reset, so that no late answer reaches a store
        // that has been emptied.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
    }

    void kelompok_data()
    {
        QTest::addColumn<GrupTL>("grup");
        QTest::addColumn<QStringList>("harap");
        // Late: the most days first. Unstarted: newest booking first, no date last. Signing:
        // list order. Bank: neither signed nor unstarted, no bank ("-" is none), list order;
        // a late file without a bank is in both.
        QTest::newRow("telat") << GrupTL::telat << QStringList{"t2", "t3", "t1"};
        // b2 is booked on 2025-03-01 and b1 on 2025-01-10. The date "0000-00-00" of b3 counts as
        // no date, so it goes last.
        QTest::newRow("belum") << GrupTL::belum << QStringList{"b2", "b1", "b3"};
        QTest::newRow("akad") << GrupTL::akad << QStringList{"k1", "k2"};
        // s1 has no bank either but is signed, and b1 to b3 are unstarted, so they stay out. x1
        // has a finished first step, rejected or not, and therefore counts as started.
        QTest::newRow("bank") << GrupTL::bank << QStringList{"t2", "t3", "k2", "p2", "x1"};
    }
    void kelompok()
    {
        QFETCH(GrupTL, grup);
        QFETCH(QStringList, harap);
        const QList<KelompokTL> k = kelompokKpr(proyek());
        QCOMPARE(k.size(), 4);
        // The groups must come in the order of daftarGrupTL(), as the next check uses a position
        // in that list as an index into the result.
        for (qsizetype i = 0; i < k.size(); ++i)
            QCOMPARE(k[i].first, daftarGrupTL()[i]);
        QCOMPARE(kunci(k[daftarGrupTL().indexOf(grup)].second), harap);

        // Still loading: four empty lists.
        const QList<KelompokTL> muat = kelompokKpr(std::nullopt);
        QCOMPARE(muat.size(), 4);
        QVERIFY(std::all_of(muat.cbegin(), muat.cend(), [](const KelompokTL &x) { return x.second.isEmpty(); }));
        QVERIFY(kelompokTerisi(muat).isEmpty());
    }

    void grup()
    {
        QCOMPARE(idGrupTL(GrupTL::akad), QStringLiteral("akad"));
        QCOMPARE(judulGrupTL(GrupTL::bank), QStringLiteral("Lengkapi bank KPR"));
        QCOMPARE(alasanGrupTL(GrupTL::telat).size(), 5);
        QCOMPARE(alasanGrupTL(GrupTL::belum).last(), QStringLiteral("Masih pertimbangan cara bayar"));
    }

    void namaTahap_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("harap");
        QTest::newRow("akad") << "AKAD KREDIT"
                              << "Akad Kredit";
        // A word with a digit in it keeps its capitals instead of becoming "Sp3k".
        QTest::newRow("angka") << "SP3K"
                               << "SP3K";
        // Each word is treated by itself: the two-letter "ke" turns into capitals like "bi" below,
        // the longer words get one capital.
        QTest::newRow("kata pendek") << "PENGAJUAN SP3K ke bank"
                                     << "Pengajuan SP3K KE Bank";
        // The run of two blanks has to survive, so the name may not be split and joined again with
        // single blanks.
        QTest::newRow("dua spasi") << "bi  checking"
                                   << "BI  Checking";
        QTest::newRow("kosong") << ""
                                << "";
    }
    void namaTahap()
    {
        QFETCH(QString, nama);
        QTEST(kpr::namaTahap(nama), "harap");
    }

    void keterangan_data()
    {
        QTest::addColumn<QString>("pola");
        QTest::addColumn<QString>("blok");
        QTest::addColumn<QString>("harap");
        QTest::newRow("telat") << "st"
                               << "A-12"
                               << "A-12 · Verifikasi Berkas · 20/14 hari";
        // An open step that is not late is named without a day count.
        QTest::newRow("berikut") << "sa"
                                 << "A-12"
                                 << "A-12 · Akad Kredit";
        // With every step done there is no step to name, and the block stands alone without a
        // trailing separator.
        QTest::newRow("selesai") << "sA"
                                 << "A-12"
                                 << "A-12";
        // An empty block takes its separator with it, so the text does not start with a dot.
        QTest::newRow("tanpa blok") << "sb"
                                    << ""
                                    << "Verifikasi Berkas";
    }
    void keterangan()
    {
        QFETCH(QString, pola);
        QFETCH(QString, blok);
        // berkas() takes plain char pointers, so these byte arrays must live until the call is
        // over; a pointer into a temporary would dangle.
        const QByteArray p = pola.toLatin1();
        const QByteArray b = blok.toLatin1();
        QTEST(keteranganUnit(berkas("1", p.constData(), "BTN", "2025-01-10", 20, "Budi", b.constData())), "harap");
    }

    void cari_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QStringList>("harap");
        QTest::newRow("kosong") << "" << QStringList{"1", "2", "3"};
        // Blanks and tabs yield no search words, and without words every file matches.
        QTest::newRow("hanya spasi") << " \t " << QStringList{"1", "2", "3"};
        // Part of a word is enough: "budi" also finds "Budiman" in file 3.
        QTest::newRow("nama") << "budi" << QStringList{"1", "3"};
        // Words may match in different fields, here the name and the block, but each of them has
        // to match somewhere. File 3 has "budi" but not "a-12".
        QTest::newRow("huruf besar dan blok") << "  BUDI   a-12 " << QStringList{"1"};
        QTest::newRow("semua kata") << "budi c-1" << QStringList{};
        QTest::newRow("bank") << "bni" << QStringList{"2"};
    }
    void cari()
    {
        QFETCH(QString, cari);
        const QList<ProsesKpr> daftar{berkas("1", "st", "BTN", "", 1, "Budi Santoso", "A-12"),
                                      berkas("2", "st", "BNI", "", 1, "Ani", "B-3"),
                                      berkas("3", "st", "BTN", "", 1, "Budiman", "B-7")};
        const QStringList kata = kataCariTL(cari);
        QList<ProsesKpr> cocok;
        for (const ProsesKpr &f : daftar)
            if (cocokCariTL(f, kata))
                cocok.append(f);
        QTEST(kunci(cocok), "harap");
    }

    void teks()
    {
        QCOMPARE(teksKemajuanTL(2, 5), QStringLiteral("2 dari 5 sudah dicek"));
        QCOMPARE(teksKepalaGrupTL(GrupTL::telat, 1, 3), QStringLiteral("TINDAK LANJUTI KPR TERLAMBAT  ·  1/3"));
        // The link appears from five files on; with four there is no text at all rather than an
        // empty one.
        QCOMPARE(teksLihatSemuaTL(4), std::nullopt);
        QCOMPARE(teksLihatSemuaTL(5), std::optional<QString>(QStringLiteral("Lihat semua 5 unit")));
    }

    // A tick counts for its group only and for today only; a cancel opens the file again.
    void dicek()
    {
        const QList<KelompokTL> k = kelompokKpr(proyek());
        // These are references into k, which must outlive them. Positions 0 and 3 are the late and
        // the bank group.
        const QList<ProsesKpr> &telat = k[0].second;
        const QList<ProsesKpr> &bank = k[3].second;
        // The groups hold 3 + 3 + 2 + 5 entries. t2, t3 and k2 sit in two groups and count once in
        // each.
        QCOMPARE(hitungTL(k).total, 13);
        QCOMPARE(hitungTL(k).belum, 13);

        tunggu(TindakLanjutStore::terima(siti(), catatan(QStringLiteral("t3"), QStringLiteral("telat"))));
        bj::object kemarin = catatan(QStringLiteral("t2"), QStringLiteral("telat"));
        // The key and group stay those of a valid tick and just the day moves back, so t2 must
        // remain open because of its date alone.
        kemarin["waktu"] = json::keString(QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0))
                                              .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
        tunggu(TindakLanjutStore::terima(siti(), kemarin));
        QCOMPARE(kunci(belumDicek(telat, GrupTL::telat)), (QStringList{"t2", "t1"}));
        // t3 was ticked as late, yet it is still open here because the tick names another group.
        QCOMPARE(kunci(belumDicek(bank, GrupTL::bank)), (QStringList{"t2", "t3", "k2", "p2", "x1"}));
        // Unticked files keep their order, t2 before t1, and the ticked t3 moves from the middle
        // to the end.
        QCOMPARE(kunci(urutBelumDulu(telat, GrupTL::telat)), (QStringList{"t2", "t1", "t3"}));
        HitungTL h = hitungTL(k);
        QCOMPARE(h.sudah(), 1);
        QVERIFY(!h.selesai());

        // The cancel is dated 10:00, an hour after the tick, so it is the later word on t3 today.
        tunggu(TindakLanjutStore::terima(siti(), catatan(QStringLiteral("t3"), QStringLiteral("telat"), true, 10)));
        QCOMPARE(kunci(belumDicek(telat, GrupTL::telat)), (QStringList{"t2", "t3", "t1"}));

        // Nothing to do counts as done.
        QCOMPARE(hitungTL({}).fraksi(), 1.0);
        QVERIFY(hitungTL({}).selesai());
    }
};

// The test runs without a GUI application. The moc include that follows is needed because the test
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TindakLanjutKprTest)
#include "tindak_lanjut_kpr_test.moc"
