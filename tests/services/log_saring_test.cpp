/*
 * Checks the activity-log filter without a GUI: entries go in through muat(), a filter and a sort
 * state go into saring(), and the tests read back counts, project groups, day sections and index
 * lists. Those lists hold positions in log.entri(), so aksiDari() turns them into action names
 * that can be compared. Two table-driven tests cover the date ranges and the matching of a single
 * entry, and the last test covers the report texts built from the same kind of filter. Tests that
 * need a SaringLog build their own, so no state passes between them.
 */
#include <QtTest>

#include "services/log_saring.h"
#include "utils/format.h"

using namespace lotwise;

namespace {

// Takes its arguments by value and moves them into the entry. With waktu left at {} the optional
// stays empty, which makes an entry without a time; this differs from an entry at midnight.
EntriLog entri(QString aksi, QString user, QString oleh, QString proyek = {}, std::optional<QDateTime> waktu = {},
               QString versi = {}, QString detail = {})
{
    EntriLog e;
    e.aksi = std::move(aksi);
    e.user = std::move(user);
    e.oleh = std::move(oleh);
    e.proyek = std::move(proyek);
    e.waktu = std::move(waktu);
    e.versi = std::move(versi);
    e.detail = std::move(detail);
    return e;
}

// Month and year are fixed at December 2026, so a test varies just day and time: pada(24, 23, 59)
// is the last minute of 24 December.
QDateTime pada(int hari, int jam, int menit = 0)
{
    return QDateTime(QDate(2026, 12, hari), QTime(jam, menit));
}

// The first name is in capitals on purpose: grupProyekDanUrutanKartu() expects namaProyek() to
// give it back as "Griya Asri Residence", and also looks for the capital form inside an entry's
// detail text.
QList<Proyek> proyekUji()
{
    Proyek a;
    a.id = QStringLiteral("12");
    a.nama = QStringLiteral("GRIYA ASRI RESIDENCE");
    a.kode = QStringLiteral("GAR");
    Proyek b;
    b.id = QStringLiteral("7");
    b.nama = QStringLiteral("Taman Sentosa");
    b.kode = QStringLiteral("TSN");
    return {a, b};
}

// Resolves the indices against log.entri() in the order given, so a comparison also checks the
// sort order. Pass the log that produced the indices: at() needs each one to be in range.
QStringList aksiDari(const SaringLog &log, const QList<int> &indeks)
{
    QStringList hasil;
    for (int i : indeks)
        hasil.append(log.entri().at(i).entri.aksi);
    return hasil;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name. Q_OBJECT inside a .cpp file is why the .moc file is included at the
// end.
class LogSaringTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periode_data();
    void periode();
    void cocok_data();
    void cocok();
    void hitunganMengikutiPenggunaBukanKategori();
    void grupProyekDanUrutanKartu();
    void bagianHari();
    void urutVersiTigaKlik();
    void pilihanPengguna();
    void laporan();
};

void LogSaringTest::periode_data()
{
    QTest::addColumn<RentangLog>("rentang");
    QTest::addColumn<QDate>("dari");
    QTest::addColumn<QDate>("sampai");
    QTest::addColumn<QString>("teks");
    // The first of March in a year without 29 February makes the ranges cross a month boundary,
    // where an error in the day arithmetic would show.
    const QDate hariIni(2026, 3, 1);
    QTest::newRow("hari ini") << RentangLog::hariIni << hariIni << hariIni << QStringLiteral("01/03/2026 (hari ini)");
    QTest::newRow("kemarin lintas bulan")
        << RentangLog::kemarin << QDate(2026, 2, 28) << QDate(2026, 2, 28) << QStringLiteral("28/02/2026 (kemarin)");
    // Today counts as one of the seven days, so the start is six days back: 23 to 28 February is
    // six days, and 1 March is the seventh.
    QTest::newRow("7 hari") << RentangLog::tujuh << QDate(2026, 2, 23) << hariIni
                            << QStringLiteral("23/02/2026 – 01/03/2026 (7 hari)");
    // Again today is included: 31 January, the 28 days of February and 1 March add up to 30.
    QTest::newRow("30 hari") << RentangLog::tigaPuluh << QDate(2026, 1, 31) << hariIni
                             << QStringLiteral("31/01/2026 – 01/03/2026 (30 hari)");
}

void LogSaringTest::periode()
{
    QFETCH(RentangLog, rentang);
    QFETCH(QDate, dari);
    QFETCH(QDate, sampai);
    QFETCH(QString, teks);
    // This date is not a column of the table, so it must stay equal to the one in periode_data()
    // or the expected ranges no longer fit.
    const QDate hariIni(2026, 3, 1);
    // The parentheses keep the comma inside the braces from being read as a separator of macro
    // arguments.
    QCOMPARE(hariRentang(rentang, hariIni), (HariRentang{dari, sampai}));
    QCOMPARE(teksPeriodeLog(rentang, hariIni), teks);
}

void LogSaringTest::cocok_data()
{
    QTest::addColumn<QString>("pengguna");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<bool>("cocok");
    // The entry: user "budi", oleh "BUDI santoso", action kontrak, detail "PPJB-GAR/001 · Ani".
    QTest::newRow("semua") << QString() << QString() << true;
    // Blanks and tabs yield no search words, and a search without words matches like an empty one.
    QTest::newRow("hanya blank") << QString() << QStringLiteral("  \t ") << true;
    QTest::newRow("dua kata urut") << QString() << QStringLiteral("budi kontrak") << true;
    // Neither the order of the words, nor their case, nor repeated spaces between them matter.
    QTest::newRow("dua kata terbalik, huruf besar") << QString() << QStringLiteral("KONTRAK   Budi") << true;
    // Each word has to be found somewhere: "budi" is there but "bayar" is not, so the entry drops
    // out.
    QTest::newRow("satu kata tidak ada") << QString() << QStringLiteral("budi bayar") << false;
    QTest::newRow("detail") << QString() << QStringLiteral("ppjb-gar/001") << true;
    QTest::newRow("pengguna tepat") << QStringLiteral("budi") << QString() << true;
    // The chosen user is compared exactly, case included, unlike the search words.
    QTest::newRow("pengguna beda huruf") << QStringLiteral("Budi") << QString() << false;
    // The search word alone would match here; the user condition is applied as well and rejects
    // the entry.
    QTest::newRow("pengguna lain") << QStringLiteral("ani") << QStringLiteral("kontrak") << false;
    // The entry does carry version 1.2.9, so this row shows that the version is left out of the
    // search.
    QTest::newRow("versi tidak dicari") << QString() << QStringLiteral("1.2.9") << false;
}

void LogSaringTest::cocok()
{
    QFETCH(QString, pengguna);
    QFETCH(QString, cari);
    QFETCH(bool, cocok);
    SaringLog log;
    // cocokLog() works on the prepared entries that the log holds, not on a plain EntriLog, so the
    // entry is loaded first.
    log.muat({entri(QStringLiteral("kontrak"), QStringLiteral("budi"), QStringLiteral("BUDI santoso"), {}, {},
                    QStringLiteral("1.2.9"), QStringLiteral("PPJB-GAR/001 · Ani"))},
             {});
    QCOMPARE(cocokLog(log.entri().first(), pengguna, kataCariLog(cari)), cocok);
}

void LogSaringTest::hitunganMengikutiPenggunaBukanKategori()
{
    SaringLog log;
    log.muat(
        {
            entri(QStringLiteral("tindak_lanjut"), QStringLiteral("budi"), QStringLiteral("Budi")),
            entri(QStringLiteral("pembayaran"), QStringLiteral("budi"), QStringLiteral("Budi")),
            entri(QStringLiteral("penjualan"), QStringLiteral("ani"), QStringLiteral("Ani")),
            entri(QStringLiteral("login"), QStringLiteral("ani"), QStringLiteral("Ani")),
            entri(QStringLiteral("logout"), QString(), QStringLiteral("Tamu")),
        },
        {});
    // A new SaringanLog sets neither user nor search text, so all five entries match and only the
    // category narrows what is shown.
    SaringanLog s;
    s.kategori = KategoriLog::input;
    HasilSaring h = log.saring(s, {});
    QCOMPARE(h.jumlahKategori(KategoriLog::semua), 5);
    // These two are pembayaran and penjualan. A tindak_lanjut entry is not input; it has a tile
    // count of its own.
    QCOMPARE(h.jumlahKategori(KategoriLog::input), 2);
    QCOMPARE(h.jumlahKategori(KategoriLog::akun), 2);
    QCOMPARE(h.tampil.size(), 2);
    // The tiles count the matched entries, before the category.
    QCOMPARE(h.ubin.total, 5);
    QCOMPARE(h.ubin.pengguna, 3); // budi, ani, and the entry named only by oleh
    QCOMPARE(h.ubin.input, 2);
    QCOMPARE(h.ubin.tindakLanjut, 1);

    // The category stays on input while the user changes. Ani has two entries, penjualan and
    // login, so the total is 2 although a single one is shown.
    s.pengguna = QStringLiteral("ani");
    h = log.saring(s, {});
    QCOMPARE(h.ubin.total, 2);
    QCOMPARE(h.ubin.pengguna, 1);
    QCOMPARE(h.jumlahKategori(KategoriLog::input), 1);
    QCOMPARE(aksiDari(log, h.tampil), QStringList{QStringLiteral("penjualan")});

    // A chosen user absent from the loaded entries drops everything (the page then says so).
    s.pengguna = QStringLiteral("hilang");
    h = log.saring(s, {});
    QVERIFY(h.cocok.isEmpty());
    QCOMPARE(h.ubin.pengguna, 0);
}

void LogSaringTest::grupProyekDanUrutanKartu()
{
    SaringLog log;
    // Umum first in the log and most numerous, then project 7 once, then project 12 twice.
    log.muat(
        {
            entri(QStringLiteral("login"), QStringLiteral("a"), QStringLiteral("A"), QString()),
            entri(QStringLiteral("login"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("0")),
            entri(QStringLiteral("login"), QStringLiteral("c"), QStringLiteral("C"), QString()),
            entri(QStringLiteral("tindak_lanjut"), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("7")),
            entri(QStringLiteral("pembayaran"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("12")),
            entri(QStringLiteral("pembayaran"), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("12")),
            entri(QStringLiteral("tindak_lanjut"), QStringLiteral("a"), QStringLiteral("Ali"), QStringLiteral("9")),
        },
        proyekUji());
    const HasilSaring h = log.saring({}, {});
    // Seven entries fall into four groups: none, 7, 12 and 9. The project "0" joins the empty
    // ones, and 9 gets a group although the project list does not contain it.
    QCOMPARE(h.grup.size(), 4);
    // grup itself is in order of first appearance, so the group without a project comes first
    // here; its key is the empty string.
    QCOMPARE(h.grup.at(0).kunci, QString());
    QCOMPARE(h.grup.at(0).indeks.size(), 3);
    // Grid: 12 (2) before 7 (1) and 9 (1) in first-appearance order, Umum last despite its count.
    QStringList kunci;
    // urutanGrid holds positions in h.grup, not project ids, so each has to be looked up there.
    for (int g : h.urutanGrid)
        kunci.append(h.grup.at(g).kunci);
    QCOMPARE(kunci, (QStringList{QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("9"), QString()}));
    const GrupProyek &g12 = h.grup.at(h.urutanGrid.first());
    QCOMPARE(g12.input, 2);
    QCOMPARE(g12.tindakLanjut, 0);
    // Two different users, a and b, each made one payment in project 12.
    QCOMPARE(g12.jumlahOrang, 2);
    // People are named as in the picker: the user's last entry names them.
    QCOMPARE(g12.orang, (QStringList{QStringLiteral("B"), QStringLiteral("Ali")}));
    QCOMPARE(log.namaProyek(QStringLiteral("12")), QStringLiteral("Griya Asri Residence"));
    // The empty key has the fixed name Umum, with no project record behind it.
    QCOMPARE(log.namaProyek(QString()), QStringLiteral("Umum"));

    // The open project's entries are in view; an emptied group leaves nothing in view.
    SaringanLog s;
    s.proyek = QStringLiteral("12");
    HasilSaring b = log.saring(s, {});
    QCOMPARE(b.tampilLog.size(), 2);
    QVERIFY(b.grupBuka);
    // Both entries of project 12 are payments, so the account category empties that group while
    // the project stays chosen in the filter.
    s.kategori = KategoriLog::akun;
    b = log.saring(s, {});
    QVERIFY(b.tampilLog.isEmpty());
    QVERIFY(!b.grupBuka);
    QVERIFY(b.bagian.isEmpty());

    // The project list arriving later places the entries again.
    SaringLog tanpa;
    // This entry has no project id, but its detail names a project. With an empty project list
    // that name cannot be recognised yet.
    tanpa.muat({entri(QStringLiteral("login"), QStringLiteral("a"), {}, {}, {}, {},
                      QStringLiteral("Bayar unit GRIYA ASRI RESIDENCE A-1"))},
               {});
    QCOMPARE(tanpa.entri().first().proyek, QString());
    // No second muat() is needed: setProyek() works on the entries already loaded and finds
    // project 12 through the name in the detail.
    tanpa.setProyek(proyekUji());
    QCOMPARE(tanpa.entri().first().proyek, QStringLiteral("12"));
}

void LogSaringTest::bagianHari()
{
    SaringLog log;
    // The order of entries matters: a section is a run of neighbours with the same day. The run
    // breaks at the entry without a time and at 24 December, so a3 does not join a1 and a2.
    log.muat(
        {
            entri(QStringLiteral("a1"), QStringLiteral("u"), {}, QStringLiteral("12"), pada(25, 10)),
            entri(QStringLiteral("a2"), QStringLiteral("u"), {}, QStringLiteral("12"), pada(25, 8)),
            entri(QStringLiteral("tanpa"), QStringLiteral("u"), {}, QStringLiteral("12")),
            entri(QStringLiteral("b1"), QStringLiteral("u"), {}, QStringLiteral("12"), pada(24, 23, 59)),
            entri(QStringLiteral("a3"), QStringLiteral("u"), {}, QStringLiteral("12"), pada(25, 0, 0)),
        },
        {});
    SaringanLog s;
    s.proyek = QStringLiteral("12");
    HasilSaring h = log.saring(s, {});
    QCOMPARE(h.bagian.size(), 4);
    QCOMPARE(h.bagian.at(0).judul, tanggalPanjang(QDate(2026, 12, 25)));
    QCOMPARE(aksiDari(log, h.bagian.at(0).indeks), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
    QCOMPARE(h.bagian.at(1).judul, QStringLiteral("Tanpa tanggal"));
    // A section without a date is recognised by its invalid day, not by its title.
    QVERIFY(!h.bagian.at(1).hari.isValid());
    QCOMPARE(h.bagian.at(2).hari, QDate(2026, 12, 24));
    // The same day again, not adjacent: a section of its own.
    QCOMPARE(h.bagian.at(3).hari, QDate(2026, 12, 25));

    // Sorted by time inside each section, ascending then descending; no time sorts last.
    UrutTabel urut = UrutTabel().klik(0);
    // The sections are formed as before and sorting works inside them: a2 at 08:00 now precedes a1
    // at 10:00.
    h = log.saring(s, urut);
    QCOMPARE(aksiDari(log, h.bagian.at(0).indeks), (QStringList{QStringLiteral("a2"), QStringLiteral("a1")}));
    // klik() returns the new state instead of changing the old one, so the result must be
    // assigned. A second click on the same column turns the direction round.
    urut = urut.klik(0);
    h = log.saring(s, urut);
    QCOMPARE(aksiDari(log, h.bagian.at(0).indeks), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
    // Entry 2 has no time, so its value in column 0 counts as empty.
    QVERIFY(kosong(nilaiKolomLog(log.entri().at(2), 0)));
}

void LogSaringTest::urutVersiTigaKlik()
{
    // One shared time puts the four entries into a single section, so bagian.first() holds them
    // all.
    const QDateTime t = pada(25, 9);
    SaringLog log;
    log.muat(
        {
            entri(QStringLiteral("v10"), QStringLiteral("u"), {}, {}, t, QStringLiteral("1.2.10")),
            entri(QStringLiteral("kosong"), QStringLiteral("u"), {}, {}, t, QString()),
            entri(QStringLiteral("v9"), QStringLiteral("u"), {}, {}, t, QStringLiteral("1.2.9")),
            entri(QStringLiteral("v9b"), QStringLiteral("u"), {}, {}, t, QStringLiteral("1.2.9+3")),
        },
        {});
    SaringanLog s;
    // The empty string opens the group of entries without a project, to which all four belong.
    s.proyek = QString();
    UrutTabel urut;
    // Column 3 is the version, compared by its numeric parts: 9 comes before 10, where a
    // comparison as text would put 1.2.10 first. The build suffix makes 1.2.9+3 later than 1.2.9.
    urut = urut.klik(3);
    QCOMPARE(
        aksiDari(log, log.saring(s, urut).bagian.first().indeks),
        (QStringList{QStringLiteral("v9"), QStringLiteral("v9b"), QStringLiteral("v10"), QStringLiteral("kosong")}));
    // Descending order reverses the three versions, but the entry without one stays at the end.
    urut = urut.klik(3);
    QCOMPARE(
        aksiDari(log, log.saring(s, urut).bagian.first().indeks),
        (QStringList{QStringLiteral("v10"), QStringLiteral("v9b"), QStringLiteral("v9"), QStringLiteral("kosong")}));
    // The third click removes the sort column, and the order of the log returns.
    urut = urut.klik(3);
    QVERIFY(!urut.adaKolom());
    QCOMPARE(
        aksiDari(log, log.saring(s, urut).bagian.first().indeks),
        (QStringList{QStringLiteral("v10"), QStringLiteral("kosong"), QStringLiteral("v9"), QStringLiteral("v9b")}));
}

void LogSaringTest::pilihanPengguna()
{
    SaringLog log;
    // Zaki has two names, and the later one gives "Zaki". Ani has no name, so the user name stands
    // in as typed, in small letters. The entry without a user offers no choice in the picker.
    log.muat(
        {
            entri(QStringLiteral("x"), QStringLiteral("zaki"), QStringLiteral("ahmad ZAKI")),
            entri(QStringLiteral("x"), QStringLiteral("budi"), QStringLiteral("budi")),
            entri(QStringLiteral("x"), QStringLiteral("zaki"), QStringLiteral("zaki")),
            entri(QStringLiteral("x"), QStringLiteral("ani"), QString()),
            entri(QStringLiteral("x"), QString(), QStringLiteral("Tanpa User")),
            entri(QStringLiteral("x"), QStringLiteral("eko"), QStringLiteral("Eko")),
        },
        {});
    // The last entry names a user; order by character codes (capitals before small letters).
    QCOMPARE(log.pilihanPengguna(), (QList<PilihanPengguna>{{QStringLiteral("budi"), QStringLiteral("Budi")},
                                                            {QStringLiteral("eko"), QStringLiteral("Eko")},
                                                            {QStringLiteral("zaki"), QStringLiteral("Zaki")},
                                                            {QStringLiteral("ani"), QStringLiteral("ani")}}));
    // A chosen user with no entry in this range keeps an item of its own.
    const QList<PilihanPengguna> p = log.pilihanPengguna(QStringLiteral("rina"), QStringLiteral("Rina Wati"));
    QCOMPARE(p.size(), 5);
    QVERIFY(p.contains(PilihanPengguna{QStringLiteral("rina"), QStringLiteral("Rina Wati")}));
    // Budi already has an item, so the name passed along adds no fifth one.
    QCOMPARE(log.pilihanPengguna(QStringLiteral("budi"), QStringLiteral("X")).size(), 4);
}

void LogSaringTest::laporan()
{
    SaringanLog s;
    QCOMPARE(barisSaringanLog(s, {}, {}), QStringList{QStringLiteral("Semua proyek")});
    s.proyek = QStringLiteral("12");
    s.pengguna = QStringLiteral("budi");
    s.kategori = KategoriLog::input;
    s.cari = QStringLiteral("kontrak ani");
    // Budi appears here under two names. The report takes the first, "BUDI santoso", whereas the
    // picker takes the last.
    const QList<EntriLog> ekspor{entri(QStringLiteral("x"), QStringLiteral("ani"), QStringLiteral("Ani")),
                                 entri(QStringLiteral("x"), QStringLiteral("budi"), QStringLiteral("BUDI santoso")),
                                 entri(QStringLiteral("x"), QStringLiteral("budi"), QStringLiteral("Lain"))};
    QCOMPARE(barisSaringanLog(s, QStringLiteral("Griya Asri"), ekspor),
             (QStringList{QStringLiteral("Proyek: Griya Asri"), QStringLiteral("Pengguna: Budi Santoso"),
                          QStringLiteral("Kategori: Input data"), QStringLiteral("Kata kunci: \"kontrak ani\"")}));
    // No exported entry of that user: the user name.
    QCOMPARE(barisSaringanLog(s, QStringLiteral("G"), {}).at(1), QStringLiteral("Pengguna: budi"));

    UserSession sesi;
    sesi.company = QStringLiteral("GAS");
    // A user name of blanks is returned unchanged, while " admin " further down is trimmed. An
    // employee name, once set, takes precedence over both.
    sesi.username = QStringLiteral("  ");
    QCOMPARE(perusahaanLog(sesi), QStringLiteral("GAS"));
    QCOMPARE(dicetakOlehLog(sesi), QStringLiteral("  "));
    sesi.perusahaan = QStringLiteral("PT Griya");
    sesi.username = QStringLiteral(" admin ");
    QCOMPARE(perusahaanLog(sesi), QStringLiteral("PT Griya · GAS"));
    QCOMPARE(dicetakOlehLog(sesi), QStringLiteral("admin"));
    sesi.namaKaryawan = QStringLiteral(" Rina ");
    QCOMPARE(dicetakOlehLog(sesi), QStringLiteral("Rina"));

    QCOMPARE(namaBerkasLog(std::nullopt, QDate(2026, 12, 25)),
             QStringLiteral("Laporan Aktivitas Semua Proyek 2026-12-25.pdf"));
    QCOMPARE(namaBerkasLog(QStringLiteral("Umum"), QDate(2026, 12, 25)),
             QStringLiteral("Laporan Aktivitas Umum 2026-12-25.pdf"));
    // The thousands are grouped with a dot, so 1234 reads 1.234.
    QCOMPARE(tanyaEksporLog(1234, QStringLiteral("P"), std::nullopt),
             QStringLiteral("1.234 aktivitas · periode P · semua proyek.\n\nIsi laporan mengikuti saringan yang sedang "
                            "dipakai."));
    // The first 31 characters end right after "Umum.", which leaves out the fixed closing
    // sentence.
    QCOMPARE(tanyaEksporLog(0, QStringLiteral("P"), QStringLiteral("Umum")).left(31),
             QStringLiteral("0 aktivitas · periode P · Umum."));

    IsiLaporanLog isi;
    isi.entri = ekspor;
    isi.proyek = proyekUji();
    isi.session = sesi;
    isi.saringan = s;
    isi.periode = QStringLiteral("P");
    isi.namaProyekBuka = QStringLiteral("Griya Asri");
    isi.rincian = true;
    const LaporanLog l = laporanLog(isi);
    // All three entries stay, Ani's included, although the filter names budi: laporanLog() does
    // not filter the list again.
    QCOMPARE(l.entri.size(), 3);
    QCOMPARE(l.saringan.size(), 4);
    QVERIFY(l.rincian);
    QCOMPARE(l.namaProyek(QStringLiteral("12")), QStringLiteral("Griya Asri Residence"));
    QCOMPARE(l.proyekDari(entri(QStringLiteral("x"), {}, {}, QStringLiteral("7"))), QStringLiteral("7"));
}

// Starts the tests with a core application, so no display is needed.
QTEST_GUILESS_MAIN(LogSaringTest)
#include "log_saring_test.moc"
