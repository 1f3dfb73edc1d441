/*
 * Checks the filtering, sorting, paging, status cards and texts of the unit report against small
 * hand-made data sets. A Row builds the JSON of one unit and turns into a UnitLaporan; the units
 * go into a SaringUnit with muat, a FilterUnit describes what the user chose, and saring returns
 * the matching indices, the page and the dropdown entries, which kartuUnit turns into cards.
 * Indices refer to the loaded list, so helpers translate them to block names before comparing. The
 * tests share no data: each one that needs units loads its own, and muat must come before saring.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "services/saring_unit.h"

using namespace lotwise;
namespace bj = boost::json;

// Needed so that a mode can be a test data column and be read back with QFETCH. It stands at
// global scope because the macro specialises a Qt template and cannot be used inside another
// namespace.
Q_DECLARE_METATYPE(lotwise::ModeLaporan)

namespace {

// A unit row of the monitoring answer. By default a buyer's unit with a LOT tag (so in the
// progress buckets) paid by mortgage without steps (BBL).
struct Row {
    // The raw answer row. The setters below edit it freely, and nothing is parsed until the
    // conversion to UnitLaporan, so a test can hold texts, numbers or missing keys just as they
    // would arrive.
    bj::object o;

    // Progress is passed as text, so unreadable values such as "abc" can be tested. std::nullopt
    // leaves the key out altogether, which is a different input from an empty or zero text.
    Row(const char *blok, std::optional<const char *> progres = "85")
    {
        o["sprop_blok"] = blok;
        // The buyer's name follows the block, so Row("C") is bought by "Konsumen C". The search
        // test finds units by this name, and the sort by buyer relies on it for a known
        // alphabetical order.
        o["cus_nm"] = QStringLiteral("Konsumen %1").arg(QLatin1String(blok)).toStdString();
        o["tag_list"] = bj::array{bj::object{{"tag_title", "LOT 1"}}};
        o["cr_byr_nm"] = "KPR";
        if (progres)
            o["progress_real"] = *progres;
    }
    // Overwrites a default or adds a key. Like the other setters it returns the row itself, so
    // calls can be chained on a temporary; the conversion to UnitLaporan then happens before that
    // temporary dies at the end of the full expression.
    Row &set(const char *k, bj::value v)
    {
        o[k] = std::move(v);
        return *this;
    }
    // Removes the key instead of blanking it. Row("G").tanpa("cus_nm") thus gives a unit without a
    // buyer, which the tests count as stock.
    Row &tanpa(const char *k)
    {
        o.erase(k);
        return *this;
    }
    // Adds one finished mortgage step with a fixed date; the name of the step is what moves a unit
    // from one status to another.
    Row &tahap(const char *nama)
    {
        // The array is made on the first call only, so chained calls add steps instead of
        // replacing the earlier ones. A row without a call has no such key at all.
        if (!o.contains("items_proses_kpr"))
            o["items_proses_kpr"] = bj::array();
        o["items_proses_kpr"].as_array().push_back(
            bj::object{{"pkp_nm", nama}, {"pkp_stat", "1"}, {"pkpd_tgl", "2026-01-05"}});
        return *this;
    }
    // Left implicit so that a braced list of rows can be handed straight to muat. The JSON takes
    // the path through Baris and UnitMonitoring, so the field parsing is exercised too; the second
    // argument of dari stays empty.
    operator UnitLaporan() const { return UnitLaporan::dari(UnitMonitoring(Baris::dari(o)), {}); }
};

// Looks the indices up in the loaded list and keeps their order, so a comparison with the result
// checks both which units were chosen and how they were sorted.
QStringList blok(const SaringUnit &s, const QList<qsizetype> &indeks)
{
    QStringList hasil;
    for (qsizetype i : indeks)
        hasil << s.daftar().at(i).unit.blok();
    return hasil;
}

// Goes through pilihMode instead of setting a field, because the mode change also fills in the
// mode's default progress bounds. Tests that want other bounds must overwrite them afterwards.
FilterUnit filter(ModeLaporan m)
{
    FilterUnit f;
    f.pilihMode(m);
    return f;
}

// Writes an entry as "label=value", with ∅ where there is no value. That keeps the "Semua" entry,
// which filters nothing, apart from an entry whose value is an empty text.
QStringList label(const QList<EntriSaringUnit> &p)
{
    QStringList hasil;
    for (const EntriSaringUnit &e : p)
        hasil << e.label + u'=' + e.nilai.value_or(QStringLiteral("∅"));
    return hasil;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. A new test therefore needs its declaration here,
// and the _data name must match exactly.
class SaringUnitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void batasProgres_data();
    void batasProgres();
    void subjudul_data();
    void subjudul();
    void filterAktif_data();
    void filterAktif();
    void keadaanBerpindah();
    void kartuStatusDanCash();
    void kartuAkadStockHanyaJumlah();
    void cariTermasukLotPertama_data();
    void cariTermasukLotPertama();
    void dropdownDariDaftarMode();
    void urutan_data();
    void urutan();
    void urutKunciTakDikenal();
    void halaman_data();
    void halaman();
    void teksAlat();
};

// Which units each mode and range shows: the bounds are inclusive, a unit without a readable
// progress counts as 0, Akad units never show in Mikro or Makro.
void SaringUnitTest::batasProgres_data()
{
    QTest::addColumn<ModeLaporan>("mode");
    // The bounds are columns of text, not numbers, because reading what the user typed is part of
    // what is tested: blanks, spaces, fractions and overlong numbers.
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("maks");
    QTest::addColumn<QStringList>("tampil");

    // Units: A 79, B 80, C 100, D 0, E 1, F 70, G 71, H without progress, I "abc", J akad at 90,
    // K 79.5 (rounds to 80), L "1e300" (100).
    QTest::newRow("mikro bawaan") << ModeLaporan::mikro << "80"
                                  << "100" << QStringList{"B", "C", "K", "L"};
    // Both ends belong to the range: E at 1 and F at 70 are in, while D at 0 and G at 71 fall just
    // outside.
    QTest::newRow("makro bawaan") << ModeLaporan::makro << "1"
                                  << "70" << QStringList{"E", "F"};
    // With no bounds even the zero and unreadable rows appear. J is still missing although its 90
    // would fit, since an Akad unit is kept out by the mode and not by the range.
    QTest::newRow("kosong: semua non-akad") << ModeLaporan::mikro << ""
                                            << "" << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "K", "L"};
    QTest::newRow("tanpa progres = 0") << ModeLaporan::mikro << ""
                                       << "0" << QStringList{"D", "H", "I"};
    QTest::newRow("tak terbaca: tanpa batas") << ModeLaporan::makro << "x"
                                              << " 70 " << QStringList{"D", "E", "F", "H", "I"};
    QTest::newRow("desimal bukan bilangan bulat") << ModeLaporan::makro << "1.5"
                                                  << "1" << QStringList{"D", "E", "H", "I"};
    // A whole number beyond 32 bits still bounds; beyond 64 bits it is no number.
    QTest::newRow("bilangan panjang tetap batas") << ModeLaporan::mikro << "99999999999"
                                                  << "" << QStringList{};
    // The text has twenty digits and exceeds the largest signed 64-bit number, about 9.2e18. Were
    // it clamped to that limit the result would be empty; instead the lower bound falls away and
    // the upper bound of 0 picks the three zero units.
    QTest::newRow("di luar 64 bit: tanpa batas") << ModeLaporan::mikro << "99999999999999999999"
                                                 << "0" << QStringList{"D", "H", "I"};
}

void SaringUnitTest::batasProgres()
{
    QFETCH(ModeLaporan, mode);
    QFETCH(QString, min);
    QFETCH(QString, maks);
    QFETCH(QStringList, tampil);
    SaringUnit s;
    // Loaded in alphabetical order. No sort key is set in this test, so the expected lists read in
    // the same order.
    s.muat({Row("A", "79"), Row("B", "80"), Row("C", "100"), Row("D", "0"), Row("E", "1"), Row("F", "70"),
            Row("G", "71"), Row("H", std::nullopt), Row("I", "abc"), Row("J", "90").set("is_akad", "1"),
            Row("K", "79.5"), Row("L", "1e300")});
    // The mode comes first, because choosing it writes its own default bounds; set earlier, the
    // texts under test would be overwritten.
    FilterUnit f = filter(mode);
    f.progMinTeks = min;
    f.progMaksTeks = maks;
    QCOMPARE(blok(s, s.saring(f).tampil), tampil);
}

void SaringUnitTest::subjudul_data()
{
    QTest::addColumn<ModeLaporan>("mode");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("maks");
    QTest::addColumn<QString>("teks");

    // The upper bound of 100 is left out of the text: progress is capped at 100, so that bound
    // excludes nothing.
    QTest::newRow("mikro bawaan") << ModeLaporan::mikro << "80"
                                  << "100"
                                  << "Rekap unit progres ≥ 80%";
    QTest::newRow("makro bawaan") << ModeLaporan::makro << "1"
                                  << "70"
                                  << "Rekap unit progres 1% – 70%";
    QTest::newRow("keduanya kosong") << ModeLaporan::mikro << ""
                                     << ""
                                     << "Rekap semua unit (tanpa filter progres)";
    // An upper bound of 100 alone restricts nothing, so the subtitle is the same as with both
    // fields empty.
    QTest::newRow("bawah kosong, atas 100") << ModeLaporan::mikro << ""
                                            << "100"
                                            << "Rekap semua unit (tanpa filter progres)";
    QTest::newRow("hanya atas") << ModeLaporan::makro << ""
                                << "50"
                                << "Rekap unit progres ≤ 50%";
    // 150 is handled like 100: a bound at or above the maximum is not mentioned, and just the
    // lower one remains.
    QTest::newRow("atas di atas 100") << ModeLaporan::makro << "10"
                                      << "150"
                                      << "Rekap unit progres ≥ 10%";
    // The lower end is not treated like the upper one: a typed 0 is still named, although no unit
    // can lie below it.
    QTest::newRow("bawah nol tetap batas") << ModeLaporan::makro << "0"
                                           << ""
                                           << "Rekap unit progres ≥ 0%";
    // Printed in full, beyond the 32-bit range and without the thousands dots that unit counts
    // get.
    QTest::newRow("bilangan panjang") << ModeLaporan::mikro << "99999999999"
                                      << ""
                                      << "Rekap unit progres ≥ 99999999999%";
    QTest::newRow("tak terbaca") << ModeLaporan::mikro << "abc"
                                 << "-"
                                 << "Rekap semua unit (tanpa filter progres)";
    QTest::newRow("non lot") << ModeLaporan::nonLot << ""
                             << ""
                             << "Unit dengan konsumen tapi belum punya LOT (belum akad)";
    // The fields hold 80 and 90, yet the text does not mention them, since this mode has no
    // progress range.
    QTest::newRow("stock") << ModeLaporan::stock << "80"
                           << "90"
                           << "Unit stok, belum ada konsumen (siap dijual)";
    QTest::newRow("akad") << ModeLaporan::akad << ""
                          << ""
                          << "Unit yang sudah akad";
}

void SaringUnitTest::subjudul()
{
    QFETCH(ModeLaporan, mode);
    QFETCH(QString, min);
    QFETCH(QString, maks);
    QFETCH(QString, teks);
    FilterUnit f = filter(mode);
    f.progMinTeks = min;
    f.progMaksTeks = maks;
    QCOMPARE(subjudulUnit(f), teks);
}

void SaringUnitTest::filterAktif_data()
{
    QTest::addColumn<ModeLaporan>("mode");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("maks");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<bool>("cluster");
    QTest::addColumn<bool>("aktif");

    // The mode's own default range does not count as an active filter, otherwise a freshly opened
    // report would already look filtered.
    QTest::newRow("mikro bawaan") << ModeLaporan::mikro << "80"
                                  << "100"
                                  << "" << false << false;
    // The comparison with the defaults ignores surrounding spaces: " 80" and "100 " still mean 80
    // and 100.
    QTest::newRow("mikro bawaan berspasi") << ModeLaporan::mikro << " 80"
                                           << "100 "
                                           << "" << false << false;
    // Clearing a bound shows more units, not fewer, but it departs from the default of 80 and so
    // counts as active.
    QTest::newRow("bawah dikosongkan") << ModeLaporan::mikro << ""
                                       << "100"
                                       << "" << false << true;
    // "7o" ends in a letter and is no number, so the upper bound is gone. That differs from the
    // default of 70 and makes the filter active.
    QTest::newRow("atas tak terbaca") << ModeLaporan::makro << "1"
                                      << "7o"
                                      << "" << false << true;
    // From here on the mode has no range, so the search text or the cluster alone must make the
    // filter active.
    QTest::newRow("cari") << ModeLaporan::akad << ""
                          << ""
                          << "budi" << false << true;
    QTest::newRow("cluster") << ModeLaporan::stock << ""
                             << ""
                             << "" << true << true;
    // Modes without a range ignore whatever the fields hold.
    QTest::newRow("stock tanpa rentang") << ModeLaporan::stock << "5"
                                         << "9"
                                         << "" << false << false;
}

void SaringUnitTest::filterAktif()
{
    QFETCH(ModeLaporan, mode);
    QFETCH(QString, min);
    QFETCH(QString, maks);
    QFETCH(QString, cari);
    QFETCH(bool, cluster);
    QFETCH(bool, aktif);
    FilterUnit f = filter(mode);
    f.progMinTeks = min;
    f.progMaksTeks = maks;
    f.cari = cari;
    // The cluster is optional: it is assigned only in the row that asks for it, so that the other
    // rows test a cluster that is not set, not an empty one.
    if (cluster)
        f.cluster = QStringLiteral("MAWAR");
    QCOMPARE(f.aktif(), aktif);
}

// What a mode change, a project change, a reset and the header taps keep and clear.
void SaringUnitTest::keadaanBerpindah()
{
    // A new filter starts in Mikro with its bounds, as the reset below confirms. Every field is
    // then moved off its default so that both what is kept and what is cleared can be seen.
    FilterUnit f;
    f.progMinTeks = QString();
    f.cari = QStringLiteral("lot");
    f.cluster = QStringLiteral("MAWAR");
    f.tipe = QStringLiteral("36/72");
    f.subkategori = QStringLiteral("Komersial");
    f.status = StatusMikro::cash;
    f.halaman = 3;

    // Works on a copy, so the project change does not clear the fields that the later steps start
    // from.
    FilterUnit p = f;
    p.pilihProyek();
    QCOMPARE(p.cari, QStringLiteral("lot"));
    QCOMPARE(p.status, std::optional(StatusMikro::cash));
    // The emptied lower bound stays empty; a project change does not bring back the mode's 80,
    // unlike a reset.
    QCOMPARE(p.progMinTeks, QString());
    // The three dropdown choices go because they are picked from entries built from the loaded
    // units, and another project may not have them.
    QVERIFY(!p.cluster && !p.tipe && !p.subkategori);
    QCOMPARE(p.halaman, 0);

    // Sorting keeps the page; the same key flips the direction, another starts ascending.
    f.klikJudul(QStringLiteral("um"));
    QCOMPARE(f.urut, std::optional(QStringLiteral("um")));
    QVERIFY(!f.turun);
    f.klikJudul(QStringLiteral("um"));
    QVERIFY(f.turun);
    f.klikJudul(QStringLiteral("um"));
    QVERIFY(!f.turun);
    // This fourth tap leaves the direction descending, so the next check proves that a new key
    // really starts ascending and does not inherit the direction.
    f.klikJudul(QStringLiteral("um"));
    f.klikJudul(QStringLiteral("akad"));
    QVERIFY(!f.turun);
    // Turns the direction to descending again; the checks after the reset and the mode change
    // below start from the key "akad" in this state.
    f.klikJudul(QStringLiteral("akad"));
    QCOMPARE(f.halaman, 3);

    // A reset restores the mode's bounds and clears search, dropdowns, status and page. The sort
    // key survives, and the last check shows that sorting alone does not make the filter active.
    FilterUnit r = f;
    r.reset();
    QCOMPARE(r.progMinTeks, QStringLiteral("80"));
    QCOMPARE(r.progMaksTeks, QStringLiteral("100"));
    QVERIFY(r.cari.isEmpty() && !r.cluster && !r.tipe && !r.subkategori && !r.status);
    QCOMPARE(r.urut, std::optional(QStringLiteral("akad")));
    QCOMPARE(r.halaman, 0);
    QVERIFY(!r.aktif());

    f.pilihMode(ModeLaporan::makro);
    QCOMPARE(f.progMinTeks, QStringLiteral("1"));
    QCOMPARE(f.progMaksTeks, QStringLiteral("70"));
    // A mode change goes further than a reset: the sort key is dropped as well.
    QVERIFY(f.cari.isEmpty() && !f.cluster && !f.tipe && !f.subkategori && !f.status && !f.urut);
    QVERIFY(f.turun); // the direction stays
    QCOMPARE(f.halaman, 0);
    f.pilihMode(ModeLaporan::akad);
    // Akad has no progress range, so both texts are emptied and no bound is read from them; the
    // bounds of Makro must not linger.
    QVERIFY(f.progMinTeks.isEmpty() && f.progMaksTeks.isEmpty());
    QVERIFY(!f.progMin() && !f.progMax() && !f.aktif());
}

// The status cards count before the status filter; "Jumlah" counts what is shown.
void SaringUnitTest::kartuStatusDanCash()
{
    SaringUnit s;
    // A and F pay cash, B has its SP3K, C is with the bank, D has complete papers but no
    // interview, E has no steps and G has no buyer. H would be cash too, but its progress of 10 is
    // below the default 80, so it is counted nowhere and the total is 7.
    s.muat({Row("A").set("cr_byr_nm", "CASH KERAS"), Row("B").tahap("TERBIT SP3K"), Row("C").tahap("WAWANCARA"),
            Row("D").tahap("BERKAS LENGKAP"), Row("E"), Row("F").set("cr_byr_nm", "Cash Bertahap"),
            Row("G").tanpa("cus_nm"), Row("H", "10").set("cr_byr_nm", "CASH")});
    FilterUnit f;
    // Folds a card into one text: label, count, a star if selected, then the caption. The blank
    // before the caption stays even when there is none, which is why the expected texts end in a
    // space.
    const auto ringkas = [](const QList<KartuUnit> &k) {
        QStringList hasil;
        for (const KartuUnit &c : k)
            hasil << QStringLiteral("%1 %2%3 %4")
                         .arg(c.label)
                         .arg(c.jumlah)
                         .arg(c.terpilih ? QStringLiteral("*") : QString())
                         .arg(c.keterangan.value_or(QString()));
        return hasil;
    };
    // With no status chosen the total card is the selected one. The other six add up to it: 1 + 1
    // + 1 + 1 + 1 + 2 = 7.
    const QStringList semua{"Jumlah 7* semua status",
                            "Terbit SP3K 1 ",
                            "Berkas Belum Lengkap 1 ",
                            "BL Belum Wawancara 1 ",
                            "Proses Bank 1 ",
                            "Stok 1 ",
                            "Cash 2 "};
    QCOMPARE(ringkas(kartuUnit(f, s.saring(f))), semua);

    const QList<KartuUnit> kartu = kartuUnit(f, s.saring(f));
    QCOMPARE(kartu.last().status, std::optional(StatusMikro::cash));
    QCOMPARE(kartu.last().warna, WarnaSel::sukses);
    QCOMPARE(kartu.at(2).warna, WarnaSel::peringatan);
    QCOMPARE(kartu.at(4).warna, WarnaSel::aksen);
    QCOMPARE(kartu.at(5).warna, WarnaSel::sekunder);

    // Moves off the first page beforehand, so that the check shows the tap going back to it; a
    // narrower list may not have the old page.
    f.halaman = 1;
    f.ketukKartu(StatusMikro::cash);
    QCOMPARE(f.halaman, 0);
    const HasilSaringUnit h = s.saring(f);
    QCOMPARE(blok(s, h.tampil), (QStringList{"A", "F"}));
    // Starts from the unfiltered texts and changes two entries only. The remaining cards must keep
    // their counts, since they are counted before the status filter.
    QStringList pilih = semua;
    pilih[0] = QStringLiteral("Jumlah 2 klik untuk semua");
    pilih[6] = QStringLiteral("Cash 2* ");
    QCOMPARE(ringkas(kartuUnit(f, h)), pilih);

    // Tapping the selected card again clears the status.
    f.ketukKartu(StatusMikro::cash);
    QVERIFY(!f.status);
    f.ketukKartu(StatusMikro::bbl);
    // std::nullopt is what the total card carries; tapping it clears whichever status was
    // selected.
    f.ketukKartu(std::nullopt);
    QVERIFY(!f.status);
    QCOMPARE(statusDariLabel(QStringLiteral("BL-BW")), std::optional(StatusMikro::blbw));
    QCOMPARE(statusDariLabel(QStringLiteral("Semua")), std::nullopt);
    // The dropdown offers its statuses in another order than the cards, with stock and cash first.
    // Each value equals its label, which is what statusDariLabel turns back into a status.
    QCOMPARE(label(s.saring(f).pilihanStatus),
             (QStringList{"Semua=∅", "STOCK=STOCK", "CASH=CASH", "TERBIT SP3K=TERBIT SP3K", "PROSES BANK=PROSES BANK",
                          "BL-BW=BL-BW", "BBL=BBL"}));
}

void SaringUnitTest::kartuAkadStockHanyaJumlah()
{
    SaringUnit s;
    // Two Akad units and one without a buyer, so the two modes have different totals, 2 and 1, and
    // a mixed-up mode would show.
    s.muat({Row("A").set("is_akad", "1"), Row("B").tanpa("cus_nm"), Row("C").set("is_akad", "1")});
    for (ModeLaporan m : {ModeLaporan::akad, ModeLaporan::stock}) {
        const FilterUnit f = filter(m);
        const QList<KartuUnit> k = kartuUnit(f, s.saring(f));
        // These modes have no status cards at all, not cards with a count of zero.
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().label, QStringLiteral("Jumlah"));
        QCOMPARE(k.first().jumlah, m == ModeLaporan::akad ? 2 : 1);
    }
}

void SaringUnitTest::cariTermasukLotPertama_data()
{
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QStringList>("tampil");

    QTest::newRow("LOT di tag pertama") << "lot 3" << QStringList{"A"};
    QTest::newRow("huruf besar") << "LOT 3" << QStringList{"A"};
    // Unit A does carry "LOT 9", but as its second tag, and just the first one is searched.
    QTest::newRow("tag kedua tidak") << "lot 9" << QStringList{};
    // C has a plain text where the others have an array of tags; that text is searched as a whole,
    // here "Blok Lotus".
    QTest::newRow("tag teks") << "blok lotus" << QStringList{"C"};
    QTest::newRow("marketing") << "sari" << QStringList{"A", "B"};
    QTest::newRow("grup") << "tim timur" << QStringList{"B"};
    // The searched columns are joined with one space, so a text may run across two of them: the
    // end of one holding "A-7" and the start of the next holding "SARI".
    QTest::newRow("antar kolom dengan satu spasi") << "a-7 sari" << QStringList{"A"};
    QTest::newRow("unit") << "b-2" << QStringList{"B"};
    QTest::newRow("konsumen") << "konsumen c" << QStringList{"C"};
    QTest::newRow("tak ada") << "zzz" << QStringList{};
}

void SaringUnitTest::cariTermasukLotPertama()
{
    QFETCH(QString, cari);
    QFETCH(QStringList, tampil);
    SaringUnit s;
    s.muat({Row("A-7")
                .set("mrk_nm", "SARI")
                .set("tag_list", bj::array{bj::object{{"tag_title", "LOT 3"}}, bj::object{{"tag_title", "LOT 9"}}}),
            Row("B-2").set("mrk_nm", "Sari Dewi").set("kry_group", "Tim Timur"),
            Row("C").set("tag_list", "Blok Lotus")});
    FilterUnit f;
    f.progMinTeks.clear();
    f.cari = cari;
    QStringList hasil = blok(s, s.saring(f).tampil);
    // Cuts "A-7" and "B-2" to their first letter, which is all the expected lists name.
    for (QString &b : hasil)
        b = b.left(1);
    QCOMPARE(hasil, tampil);
}

// Dropdown entries come from the mode's units (not the filtered ones), distinct, ascending by
// code unit; the filter compares the trimmed cluster and the cleaned type.
void SaringUnitTest::dropdownDariDaftarMode()
{
    SaringUnit s;
    // A and C have the same type apart from extra spaces, and clusters differing only in case. D
    // has an empty cluster, E is Akad, and F lies outside the default range with its progress of
    // 20.
    s.muat({Row("A").set("sprop_cluster", "mawar").set("sprop_type", "Tipe  36 /  72"),
            Row("B").set("sprop_cluster", " MELATI ").set("subkategori_nama", "komersial hook"),
            Row("C").set("sprop_cluster", "MAWAR").set("sprop_type", "Tipe 36 / 72").set("subkategori_nama", "Rumah"),
            Row("D").set("sprop_cluster", ""), Row("E").set("sprop_cluster", "ANGGREK").set("is_akad", "1"),
            Row("F", "20").set("sprop_cluster", "KAMBOJA")});
    FilterUnit f;
    HasilSaringUnit h = s.saring(f);
    // KAMBOJA is offered though F itself is filtered out. Capitals sort before small letters by
    // code unit, so "mawar" comes last and stays separate from "MAWAR" although both are labelled
    // alike. The blank cluster of D makes no entry.
    QCOMPARE(label(h.cluster),
             (QStringList{"Semua=∅", "Kamboja=KAMBOJA", "Mawar=MAWAR", "Melati=MELATI", "Mawar=mawar"}));
    // The two spellings of the type collapse into one entry once the repeated spaces are cleaned.
    QCOMPARE(label(h.tipe), (QStringList{"Semua=∅", "Tipe 36 / 72=Tipe 36 / 72"}));
    QCOMPARE(label(h.subkategori), (QStringList{"Semua=∅", "Komersial=Komersial", "Rumah=Rumah"}));

    f.cluster = QStringLiteral("MELATI");
    h = s.saring(f);
    QCOMPARE(blok(s, h.tampil), (QStringList{"B"}));
    QCOMPARE(h.cluster.size(), 5); // the entries stay those of the mode
    // Each dropdown is cleared before the next is tried, because the filters combine: Melati
    // together with this type would match nothing.
    f.cluster.reset();
    f.tipe = QStringLiteral("Tipe 36 / 72");
    QCOMPARE(blok(s, s.saring(f).tampil), (QStringList{"A", "C"}));
    f.tipe.reset();
    f.subkategori = QStringLiteral("Komersial");
    QCOMPARE(blok(s, s.saring(f).tampil), (QStringList{"B"}));

    f.pilihMode(ModeLaporan::akad);
    QCOMPARE(label(s.saring(f).cluster), (QStringList{"Semua=∅", "Anggrek=ANGGREK"}));
}

void SaringUnitTest::urutan_data()
{
    QTest::addColumn<QString>("kunci");
    QTest::addColumn<bool>("turun");
    QTest::addColumn<QStringList>("urutan");

    // Units: A 5,000,000 akad 2026-03-01; B no amount, no date; C 1,000,000 2025-01-10; D the
    // same 5,000,000, no date; E 0, 2026-03-01; F no buyer.
    QTest::newRow("Total UM naik") << "um" << false << QStringList{"B", "E", "F", "C", "A", "D"};
    // For amounts a missing value counts as 0, so B, E and F tie. Descending is not the ascending
    // list reversed: A stays before D, and B, E, F keep their data order.
    QTest::newRow("Total UM turun") << "um" << true << QStringList{"A", "D", "C", "B", "E", "F"};
    // A and E share a date and stay in data order. B with "0000-00-00", D without a date and F
    // with an empty one have no value and go last.
    QTest::newRow("Tgl Akad naik") << "akad" << false << QStringList{"C", "A", "E", "B", "D", "F"};
    // Only the dated units turn round; B, D and F stay at the end instead of moving to the front.
    QTest::newRow("Tgl Akad turun") << "akad" << true << QStringList{"A", "E", "C", "B", "D", "F"};
    QTest::newRow("konsumen kosong terakhir") << "konsumen" << true << QStringList{"E", "D", "C", "B", "A", "F"};
    QTest::newRow("tanpa urut") << "" << false << QStringList{"A", "B", "C", "D", "E", "F"};
}

// Units without a value go last in both directions; equal values keep the data order.
void SaringUnitTest::urutan()
{
    QFETCH(QString, kunci);
    QFETCH(bool, turun);
    QFETCH(QStringList, urutan);
    SaringUnit s;
    // Amounts come as text and, for C, as a JSON number, so the sort must compare numbers:
    // compared as texts, "1000000" and "5000000" would not tell the difference.
    s.muat({Row("A").set("nom_um_total_konsumen", "5000000").set("tgl_akad", "2026-03-01"),
            Row("B").set("tgl_akad", "0000-00-00"),
            Row("C").set("nom_um_total_konsumen", 1000000).set("tgl_akad", "2025-01-10"),
            Row("D").set("nom_um_total_konsumen", "5000000"),
            Row("E").set("nom_um_total_konsumen", "0").set("tgl_akad", "2026-03-01"),
            Row("F").tanpa("cus_nm").set("tgl_akad", "")});
    FilterUnit f;
    // An empty key in the table means that no sort is set, which leaves the optional empty instead
    // of holding an empty text.
    if (!kunci.isEmpty())
        f.urut = kunci;
    f.turun = turun;
    QCOMPARE(blok(s, s.saring(f).tampil), urutan);
    // A second draw with the cached values gives the same.
    QCOMPARE(blok(s, s.saring(f).tampil), urutan);
}

void SaringUnitTest::urutKunciTakDikenal()
{
    SaringUnit s;
    // Loaded as B then A on purpose: any sorting by name would swap them and be noticed.
    s.muat({Row("B"), Row("A")});
    FilterUnit f;
    f.urut = QStringLiteral("tidak-ada");
    QCOMPARE(blok(s, s.saring(f).tampil), (QStringList{"B", "A"}));
    f.urut = QStringLiteral("no");
    QCOMPARE(blok(s, s.saring(f).tampil), (QStringList{"B", "A"}));
    // The filter accepts any key, and one that cannot be sorted by leaves the data order as it is;
    // this function tells beforehand which keys will work.
    QVERIFY(!bisaUrutUnit(QStringLiteral("no")));
    QVERIFY(bisaUrutUnit(QStringLiteral("legal-IMB")));
}

void SaringUnitTest::halaman_data()
{
    QTest::addColumn<int>("jumlah");
    QTest::addColumn<int>("dipilih");
    QTest::addColumn<int>("halaman");
    QTest::addColumn<int>("halamanSemua");
    QTest::addColumn<int>("baris");
    QTest::addColumn<qint64>("nomorPertama");

    // A page holds 50 rows and pages count from 0. 101 units make three pages, and page 2 starts
    // at 2 × 50 + 1 = 101 with a single row.
    QTest::newRow("101: halaman terakhir") << 101 << 2 << 2 << 3 << 1 << qint64(101);
    // Page 9 does not exist and is pulled back to the last page, 2, so a list that shrank still
    // shows rows.
    QTest::newRow("101: di luar, dijepit") << 101 << 9 << 2 << 3 << 1 << qint64(101);
    QTest::newRow("negatif") << 101 << -4 << 0 << 3 << 50 << qint64(1);
    // An exact multiple gives no empty extra page: 100 units make two, and the second starts at
    // 51.
    QTest::newRow("tepat 100") << 100 << 1 << 1 << 2 << 50 << qint64(51);
    // With no units there are zero pages and the page falls back to 0. The number of a first row
    // is still computed as 1, as it depends on the page and row alone.
    QTest::newRow("kosong") << 0 << 3 << 0 << 0 << 0 << qint64(1);
}

void SaringUnitTest::halaman()
{
    QFETCH(int, jumlah);
    QFETCH(int, dipilih);
    QFETCH(int, halaman);
    QFETCH(int, halamanSemua);
    QFETCH(int, baris);
    QFETCH(qint64, nomorPertama);
    QList<UnitLaporan> unit;
    // Blocks are named "1", "2" and so on, so the name of a unit is also its running number.
    for (int i = 0; i < jumlah; ++i)
        unit.append(Row(QByteArray::number(i + 1).constData()));
    SaringUnit s;
    s.muat(unit);
    FilterUnit f;
    f.halaman = dipilih;
    const HasilSaringUnit h = s.saring(f);
    QCOMPARE(h.halaman, halaman);
    QCOMPARE(h.jumlahHalaman, halamanSemua);
    QCOMPARE(h.baris.size(), baris);
    QCOMPARE(qint64(kolom_unit::nomor(h.halaman, 0)), nomorPertama);
    // Guards first(), which must not be called on an empty list. Where there are rows, the unit
    // shown first must be the one whose number the page displays.
    if (baris > 0)
        QCOMPARE(s.daftar().at(h.baris.first()).unit.blok(), QString::number(nomorPertama));
}

void SaringUnitTest::teksAlat()
{
    // The two texts are made to be joined: the second brings its own " / ". Thousands are grouped
    // with dots, so 10500 reads 10.500.
    QCOMPARE(teksJumlahUnit(1234) + teksJumlahMode(ModeLaporan::mikro, 10500),
             QStringLiteral("1.234 unit / 10.500 non-akad"));
    QCOMPARE(teksJumlahMode(ModeLaporan::nonLot, 3), QStringLiteral(" / 3 non lot"));
    QCOMPARE(teksJumlahMode(ModeLaporan::stock, 0), QStringLiteral(" / 0 stok"));
    QCOMPARE(teksJumlahMode(ModeLaporan::akad, 2), QStringLiteral(" / 2 akad"));
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// below it is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(SaringUnitTest)
#include "saring_unit_test.moc"
