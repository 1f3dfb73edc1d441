// What the follow-up report's views show of a report: one reading of the notes per section
// (agreeing with the section's own getters and the store's per-item look-up), the division and
// status filters, the chips, and the texts of the cards and the section dialog.
#include <QTemporaryDir>
#include <QTest>

#include "services/alamat.h"
#include "services/laporan_tim.h"
#include "services/preferensi.h"
#include "services/tampil_laporan_tim.h"
#include "services/tindak_lanjut.h"
#include "test_server.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// The tests' clock and the times of their notes both hang on this moment, so "today" is 10 March
// 2026 whatever day the tests run.
const QDateTime kSekarang(QDate(2026, 3, 10), QTime(10, 0));

// The company has to match the path "/api/tim/KRS" that init() prepares an answer for.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = QStringLiteral("pm");
    s.namaKaryawan = QStringLiteral("Project Manager");
    s.company = QStringLiteral("KRS");
    return s;
}

// Only the day is relative to the fixed clock; the hour and minute are times of that day. pada(-1,
// 16) is 9 March at 16:00, not sixteen hours from now.
QDateTime pada(int hari, int jam, int menit = 0)
{
    return QDateTime(kSekarang.date().addDays(hari), QTime(jam, menit));
}

// Builds a note as the JSON object the store takes in. The T is quoted in the time format so that
// it is written as a plain letter, and batal = true turns the note into a cancellation of an
// earlier one for the same kunci and grup.
bj::object catatan(const QString &kunci, const QString &grup, const QDateTime &waktu, const QString &alasan,
                   const QString &oleh = QStringLiteral("DIMAS prasetyo"),
                   const QString &user = QStringLiteral("dimas"), bool batal = false)
{
    return bj::object{{"kunci", json::keString(kunci)},
                      {"grup", json::keString(grup)},
                      {"alasan", json::keString(alasan)},
                      {"waktu", json::keString(waktu.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")))},
                      {"oleh", json::keString(oleh)},
                      {"user", json::keString(user)},
                      {"batal", batal},
                      {"proyek", "11"}};
}

// Each item gets "telat" as its kind, so a note counts for it only when its grup is "telat" too.
// The other texts are derived from the key: k0 gives "Nama k0" and "Blok k0".
BagianLaporan bagian(const QString &divisi, const QString &judul, const QStringList &kunci, bool info = false,
                     IkonBagian ikon = IkonBagian::jam)
{
    BagianLaporan b;
    b.divisi = divisi;
    b.judul = judul;
    b.ikon = ikon;
    b.hanyaInfo = info;
    b.kosong = QStringLiteral("Tidak ada");
    for (const QString &k : kunci)
        b.item.append({k, QStringLiteral("telat"), QStringLiteral("Nama ") + k, QStringLiteral("Blok ") + k});
    return b;
}

// The indices point into b.bagian.item and must be in its range. Their order is kept, so a
// comparison checks the sorting as well as the choice.
QStringList kunciDari(const BagianTerbaca &b, const QList<int> &indeks)
{
    QStringList k;
    for (int i : indeks)
        k << b.bagian.item.at(i).kunci;
    return k;
}

QStringList kunciDari(const QList<ItemLaporan> &item)
{
    QStringList k;
    for (const ItemLaporan &i : item)
        k << i.kunci;
    return k;
}

QStringList judulDari(const QList<BagianTerbaca> &b)
{
    QStringList j;
    for (const BagianTerbaca &x : b)
        j << x.bagian.judul;
    return j;
}

// A day of three divisions: Kasir (one open, one done), Admin KPR (k0 followed up, k1 open, one
// empty section) and the informational legal section with a note on l0.
QList<BagianLaporan> laporan()
{
    // The order matters: teks() picks sections by position, 1 for um1, 2 for k0 and k1, 3 for the
    // empty one and 4 for the informational one. Nothing is followed up yet here; a duty becomes
    // done only through the notes a test hands to terima().
    return {bagian(QStringLiteral("Kasir"), QStringLiteral("Booking fee menunggu"), {QStringLiteral("bf1")}, false,
                   IkonBagian::uang),
            bagian(QStringLiteral("Kasir"), QStringLiteral("Uang muka jatuh tempo"), {QStringLiteral("um1")}, false,
                   IkonBagian::dompet),
            bagian(QStringLiteral("Admin KPR"), QStringLiteral("KPR terlambat"),
                   {QStringLiteral("k0"), QStringLiteral("k1")}),
            bagian(QStringLiteral("Admin KPR"), QStringLiteral("Siap akad"), {}),
            bagian(QStringLiteral("Legal"), QStringLiteral("Sertifikat/IMB unit akad belum tersedia"),
                   {QStringLiteral("l0"), QStringLiteral("l1")}, true, IkonBagian::dokumen)};
}

} // namespace

// The store is reached through static functions and outlives a single test, so init() and
// cleanup() reset it around each test function and each data row. A test then feeds its notes
// through terima() and reads a report against them.
class TampilLaporanTimTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    QTemporaryDir dir;
    // Counted up in init(), so each run gets a preference file of its own (1.ini, 2.ini and so on)
    // and none sees what an earlier one saved.
    int nomor = 0;

    // Waits until the store has finished with the note, so the next line can already read it and
    // notes arrive in the order they are written in the test.
    void terima(const bj::object &c) { tunggu(TindakLanjutStore::terima(sesi(), c)); }

private slots:
    void init()
    {
        jam::aturUji([] { return kSekarang; });
        aturPreferensiUji(dir.filePath(QStringLiteral("%1.ini").arg(++nomor)));
        // Points the addresses at the local test server, which has to happen before muat() sends
        // its request.
        alamat::aturUntukUji(server.alamat() + QStringLiteral("/api"), {}, server.alamat());
        server.bersihkan();
        // An empty list of notes makes the load succeed with nothing followed up; the answer must
        // be in place before muat() asks for it.
        server.jawab("/api/tim/KRS", uji::JawabanUji::json(R"({"status":true,"catatan":[]})"));
        TindakLanjutStore::aturBatasUji(3000);
        // Reset before loading, so that what is loaded below isn't thrown away again.
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(sesi()));
        QVERIFY(uji::tungguJaringanSepi());
    }
    void cleanup()
    {
        // Waits for running requests before the reset, so that a late answer doesn't reach the
        // store of the next test.
        QVERIFY(uji::tungguJaringanSepi());
        TindakLanjutStore::pulihkanUntukUji();
        jam::aturUji({});
    }

    // One pass over the notes gives what the store says of each duty and what the section's
    // getters give: a cancellation after today's note, yesterday's note, a later note of the same
    // time, an empty writer name counted under the user name.
    void bacaanSamaDenganGetter()
    {
        // Six duties, one for each case, in an order the checks below rely on: position 4 is t4.
        const BagianLaporan b = bagian(QStringLiteral("Admin KPR"), QStringLiteral("KPR terlambat"),
                                       {QStringLiteral("t0"), QStringLiteral("t1"), QStringLiteral("t2"),
                                        QStringLiteral("t3"), QStringLiteral("t4"), QStringLiteral("t5")});
        terima(catatan(QStringLiteral("t0"), QStringLiteral("telat"), pada(0, 8), QStringLiteral("Menunggu bank")));
        // With no writer name the note is counted under "rina", its user name.
        terima(catatan(QStringLiteral("t1"), QStringLiteral("telat"), pada(0, 8), QStringLiteral("Sudah selesai"),
                       QString(), QStringLiteral("rina")));
        terima(catatan(QStringLiteral("t2"), QStringLiteral("telat"), pada(0, 8), QStringLiteral("Sudah selesai")));
        // The cancellation at 9:00 is later than the note of 8:00, so t2 is open again.
        terima(catatan(QStringLiteral("t2"), QStringLiteral("telat"), pada(0, 9), {}, QStringLiteral("Dimas"),
                       QStringLiteral("dimas"), true));
        terima(catatan(QStringLiteral("t3"), QStringLiteral("telat"), pada(-1, 16), QStringLiteral("Kemarin")));
        terima(catatan(QStringLiteral("t4"), QStringLiteral("telat"), pada(0, 7), QStringLiteral("Sudah selesai")));
        // Both notes for t4 carry 7:00, so the time can't decide between them; the one received
        // last must win.
        terima(catatan(QStringLiteral("t4"), QStringLiteral("telat"), pada(0, 7),
                       QStringLiteral("Sudah selesai") + QStringLiteral(" (ulang)"), QStringLiteral("Rina"),
                       QStringLiteral("rina")));
        // The note is from today but its grup is "bank" while the duty's kind is "telat", so t5
        // stays open.
        terima(catatan(QStringLiteral("t5"), QStringLiteral("bank"), pada(0, 9), QStringLiteral("Grup lain")));

        const BagianTerbaca r = tampil_tim::baca(b);
        // r.catatan runs parallel to b.item: the entry at position i belongs to the duty at
        // position i, with or without a note.
        for (int i = 0; i < b.item.size(); ++i)
            QCOMPARE(r.catatan.at(i), TindakLanjutStore::hariIni(b.item.at(i).kunci, b.item.at(i).jenis));
        QCOMPARE(kunciDari(r, r.sudah), kunciDari(b.sudah()));
        QCOMPARE(kunciDari(r, r.belum), kunciDari(b.belum()));
        // The fixed list is needed besides the comparisons above, which would also pass if both
        // ways of reading shared the same mistake. Open are t2 (cancelled), t3 (yesterday) and t5
        // (other group).
        QCOMPARE(kunciDari(r, r.sudah), QStringList({"t0", "t1", "t4"}));
        // The note can be followed here because the check above has already ended the test if t4
        // isn't done.
        QCOMPARE(r.catatan.at(4)->alasan, QStringLiteral("Sudah selesai (ulang)"));
        QCOMPARE(r.alasan, b.alasan());
        QCOMPARE(r.oleh, HitungOleh(b.oleh()));
        // Names are counted exactly as written: "rina" from t1's user name and "Rina" from t4's
        // writer stay two entries. The cancelled note of t2 adds nothing, so the first writer has
        // 1 and not 2.
        QCOMPARE(r.oleh, HitungOleh({{QStringLiteral("DIMAS prasetyo"), 1},
                                     {QStringLiteral("rina"), 1},
                                     {QStringLiteral("Rina"), 1}}));
        QCOMPARE(r.beres(), b.beres());
        QCOMPARE(tampil_tim::hitung({r}), hitungLaporan({b}));
    }

    // The division filter falls back to all divisions when the report has none of the chosen
    // one; the tab keeps the sections with open duties ("Belum", never an informational one) or
    // with followed-up ones ("Sudah", an informational one too when noted).
    void saring_data()
    {
        QTest::addColumn<QString>("divisi");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("judul");
        QTest::addColumn<QStringList>("label");
        const QString info = QStringLiteral("Sertifikat/IMB unit akad belum tersedia");
        // The labels count duties, not sections: 1 + 1 + 2 + 0 + 2 makes 6. Open are bf1 and k1,
        // done are um1 and k0. The two informational duties count only under "Semua", even with
        // the note on l0, which is why 2 and 2 don't add up to 6.
        QTest::newRow("semua") << QString() << QStringLiteral("Semua")
                               << QStringList{"Booking fee menunggu", "Uang muka jatuh tempo", "KPR terlambat",
                                              "Siap akad", info}
                               << QStringList{"Semua (6)", "Belum (2)", "Sudah (2)"};
        // "KPR terlambat" shows under both "Belum" and "Sudah", since k1 is open and k0 is done.
        // The empty "Siap akad" shows under neither.
        QTest::newRow("belum") << QString() << QStringLiteral("Belum")
                               << QStringList{"Booking fee menunggu", "KPR terlambat"}
                               << QStringList{"Semua (6)", "Belum (2)", "Sudah (2)"};
        QTest::newRow("sudah, legal dicatat")
            << QString() << QStringLiteral("Sudah") << QStringList{"Uang muka jatuh tempo", "KPR terlambat", info}
            << QStringList{"Semua (6)", "Belum (2)", "Sudah (2)"};
        QTest::newRow("admin kpr") << QStringLiteral("Admin KPR") << QStringLiteral("Semua")
                                   << QStringList{"KPR terlambat", "Siap akad"}
                                   << QStringList{"Semua (2)", "Belum (1)", "Sudah (1)"};
        // No section is left, yet the label still says 2 for "Semua": l0 and l1 belong to the
        // division but are neither open nor done in the counts.
        QTest::newRow("legal di belum") << QStringLiteral("Legal") << QStringLiteral("Belum") << QStringList{}
                                        << QStringList{"Semua (2)", "Belum (0)", "Sudah (0)"};
        // The report has no such division, so the result must equal that of the "belum" row.
        QTest::newRow("divisi tak ada") << QStringLiteral("Admin Penjualan") << QStringLiteral("Belum")
                                        << QStringList{"Booking fee menunggu", "KPR terlambat"}
                                        << QStringList{"Semua (6)", "Belum (2)", "Sudah (2)"};
    }
    void saring()
    {
        QFETCH(QString, divisi);
        QFETCH(QString, tab);
        QFETCH(QStringList, judul);
        QFETCH(QStringList, label);
        // The notes go in before bacaLaporan(), since that reading is what matches notes to
        // duties.
        terima(catatan(QStringLiteral("um1"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Transfer")));
        terima(catatan(QStringLiteral("k0"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Bank")));
        terima(catatan(QStringLiteral("l0"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Dicek")));
        const QList<BagianTerbaca> r = tampil_tim::bacaLaporan(laporan());
        // An empty text in the data table stands for no chosen division and is passed as nullopt,
        // not as a division without a name.
        const std::optional<QString> efektif =
            tampil_tim::divisiEfektif(r, divisi.isEmpty() ? std::nullopt : std::optional<QString>(divisi));
        // The division is applied first and the tab afterwards. The counts are taken between the
        // two, so the labels stay the same whichever tab is open.
        const QList<BagianTerbaca> tampil = tampil_tim::bagianDivisi(r, efektif);
        QCOMPARE(judulDari(tampil_tim::bagianTab(tampil, tab)), judul);
        QCOMPARE(tampil_tim::labelStatus(tampil_tim::hitungStatus(tampil)), label);
        // Cutting a label at its first word gives the tab's name back, "Belum (2)" to "Belum",
        // which is the form bagianTab() is called with.
        QCOMPARE(tampil_tim::kataPertama(label.at(1)), QStringLiteral("Belum"));
    }

    // Chips in order of first appearance with every duty counted; a division whose sections are
    // all done is marked done; the icon goes by division.
    void chip()
    {
        // With both k0 and k1 noted, "KPR terlambat" is done. "Siap akad" has no duties and must
        // not keep the division from being done.
        terima(catatan(QStringLiteral("k0"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Bank")));
        terima(catatan(QStringLiteral("k1"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Bank")));
        const QList<tampil_tim::ChipDivisi> c = tampil_tim::chipDivisi(tampil_tim::bacaLaporan(laporan()));
        QCOMPARE(c.size(), 3);
        QCOMPARE(c.at(0).divisi, QStringLiteral("Kasir"));
        QCOMPARE(c.at(0).jumlah, 2);
        QVERIFY(!c.at(0).beres);
        // The sections of this division carry the icons uang and dompet; the chip has one of its
        // own.
        QCOMPARE(c.at(0).ikon, IkonBagian::kasir);
        QCOMPARE(c.at(1).divisi, QStringLiteral("Admin KPR"));
        QVERIFY(c.at(1).beres);
        QCOMPARE(c.at(1).ikon, IkonBagian::bank);
        QCOMPARE(c.at(2).jumlah, 2); // informational duties count
        QVERIFY(!c.at(2).beres);     // an informational section with duties is not done
        QCOMPARE(c.at(2).ikon, IkonBagian::lencana);
        // The same total as the chips give together: 2 + 2 + 2.
        QCOMPARE(tampil_tim::jumlahItem(tampil_tim::bacaLaporan(laporan())), 6);
    }

    // The card's and the dialog's texts for an informational, a partly done, a done and an empty
    // section.
    void teks_data()
    {
        // The position of the section in laporan().
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<double>("progres");
        QTest::addColumn<QString>("subjudul");
        QTest::addColumn<QStringList>("semua");
        QTest::addColumn<QString>("tanpaItem");
        // One of two duties is done, so progress is 1 / 2 = 0.5. The writer is noted as "DIMAS
        // prasetyo" but shown with capitalised words, and k1 comes before k0 because it is still
        // open.
        QTest::newRow("sebagian") << 2 << QStringLiteral("1 belum ditindaklanjuti")
                                  << QStringLiteral("oleh Dimas Prasetyo") << 0.5
                                  << QStringLiteral("Admin KPR  ·  1 / 2 sudah ditindaklanjuti  ·  oleh Dimas Prasetyo")
                                  << QStringList{"k1", "k0"} << QStringLiteral("Tidak ada item.");
        QTest::newRow("beres") << 1 << QStringLiteral("Semua sudah ditindaklanjuti")
                               << QStringLiteral("oleh Dimas Prasetyo") << 1.0
                               << QStringLiteral("Kasir  ·  1 / 1 sudah ditindaklanjuti  ·  oleh Dimas Prasetyo")
                               << QStringList{"um1"} << QStringLiteral("Tidak ada item.");
        // Without duties progress is 1.0, so no division by zero may show through. No writer means
        // an empty detail and a subtitle of just the division, and the section's own kosong text
        // replaces the general "Tidak ada item.".
        QTest::newRow("kosong") << 3 << QStringLiteral("Tidak ada yang perlu ditindaklanjuti") << QString() << 1.0
                                << QStringLiteral("Admin KPR") << QStringList{} << QStringLiteral("Tidak ada");
        // The section's summary stands where other sections name the writers, and progress stays
        // at 0.0. Its duties keep the order of the report.
        QTest::newRow("info") << 4 << QStringLiteral("Belum memakai tindak lanjut")
                              << QStringLiteral("AJB: 3 unit akad belum dicatat · 1 proses") << 0.0
                              << QStringLiteral("Legal  ·  AJB: 3 unit akad belum dicatat · 1 proses")
                              << QStringList{"l0", "l1"} << QStringLiteral("Tidak ada item.");
    }
    void teks()
    {
        QFETCH(int, no);
        QFETCH(QString, status);
        QFETCH(QString, detail);
        QFETCH(double, progres);
        QFETCH(QString, subjudul);
        QFETCH(QStringList, semua);
        QFETCH(QString, tanpaItem);
        terima(catatan(QStringLiteral("um1"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Transfer")));
        terima(catatan(QStringLiteral("k0"), QStringLiteral("telat"), pada(0, 9), QStringLiteral("Bank")));
        QList<BagianLaporan> l = laporan();
        // bagian() leaves the summary unset, so it is filled in here on the informational section
        // of this local copy.
        l[4].ringkasan = QStringLiteral("AJB: 3 unit akad belum dicatat · 1 proses");
        const BagianTerbaca b = tampil_tim::baca(l.at(no));
        QCOMPARE(tampil_tim::statusKartu(b), status);
        QCOMPARE(tampil_tim::detailKartu(b), detail);
        // QCOMPARE allows doubles a small relative error, which leaves no room around zero: the
        // 0.0 of the informational row has to be exact.
        QCOMPARE(tampil_tim::progresKartu(b), progres);
        QCOMPARE(tampil_tim::subjudulDialog(b), subjudul);
        // Open duties first; an informational section lists all whatever the status.
        QCOMPARE(kunciDari(b, tampil_tim::itemDialog(b, QStringLiteral("Semua"))), semua);
        // The switch between open and done is offered only where it can change the list: in the
        // rows "sebagian" and "beres", but not for the empty or the informational section.
        QCOMPARE(tampil_tim::adaSegmenDialog(b), !b.hanyaInfo() && b.jumlah() > 0);
        // Neither l0 nor l1 is noted in this test, so a filter on "Sudah" would leave nothing;
        // both must still be listed.
        if (b.hanyaInfo())
            QCOMPARE(kunciDari(b, tampil_tim::itemDialog(b, QStringLiteral("Sudah"))), semua);
        QCOMPARE(tampil_tim::teksTanpaItem(b), tanpaItem);
    }

    // An empty "Belum" tab means all is done, while an empty "Sudah" tab means nothing has been
    // done yet, so the titles differ. The message quotes the name of the tab it is given.
    void pesanTab()
    {
        QCOMPARE(tampil_tim::judulTanpaBagian(QStringLiteral("Belum")), QStringLiteral("Semua sudah ditindaklanjuti"));
        QCOMPARE(tampil_tim::judulTanpaBagian(QStringLiteral("Sudah")),
                 QStringLiteral("Belum ada yang ditindaklanjuti"));
        QCOMPARE(tampil_tim::pesanTanpaBagian(QStringLiteral("Belum")),
                 QStringLiteral("Tidak ada tugas dengan status \"Belum\" di tab ini."));
    }
};

// These tests look only at texts, counts and lists, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TampilLaporanTimTest)
#include "tampil_laporan_tim_test.moc"
