/*
 * Checks the list logic for KPR files and cash units: default order, search and bank filter,
 * counts per state, filter chips and column sorting. Two builders turn a few arguments into JSON
 * rows from which the model objects are parsed. Apart from the default orders, the checks run on
 * an index built from the models, and filtering and sorting pass along positions rather than
 * objects. A position is therefore only meaningful against the list its index came from. The small
 * id helpers turn results into short ids, so an expected order can be read directly.
 */
#include "models/proses_kpr_daftar.h"

#include <QTest>

#include "json_uji.h"
#include "models/kontrak_daftar.h"

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// A file in the given state: two counted steps and the signing step "7".
ProsesKpr berkas(const QString &id, StatusKpr status, const QString &tglBooking = {}, const QString &bank = u"BTN"_qs,
                 const QString &nama = u"Konsumen"_qs, const QString &marketing = u"Dimas"_qs)
{
    // Wrapping the first literal in QByteArray is needed because two plain char pointers cannot be
    // joined with +. Flags and numbers are written as quoted strings, "1" or "0" for the booleans.
    const auto langkah = [](const char *pkp, int urut, bool selesai, bool telat, const char *hasil) -> QByteArray {
        return QByteArray(R"({"pkp_id":")") + pkp + R"(","pkp_nm":"Tahap )" + pkp + R"(","pkp_urut":)" +
               QByteArray::number(urut) + R"(,"pkp_stat":")" + (selesai ? "1" : "0") + R"(","is_telat":")" +
               (telat ? "1" : "0") + R"(","pkp_hsl":")" + hasil + R"("})";
    };
    // The state is not stored in the row; it has to follow from the steps. For belum no step is
    // done, for telat step 1 is done and step 2 is late, for ditolak step 1 is done with result
    // "2", and for akad all three steps are done. Changing a flag here changes which state the
    // tests below really exercise.
    const bool satu = status != StatusKpr::belum;
    const bool dua = status == StatusKpr::akad;
    const QByteArray items = '[' + langkah("1", 1, satu, false, status == StatusKpr::ditolak ? "2" : "3") + ',' +
                             langkah("2", 2, dua, status == StatusKpr::telat, "1") + ',' +
                             langkah("7", 3, dua, false, "1") + ']';
    // The quotes belong to the value, so that a missing date becomes a real JSON null and not the
    // text "null". The texts are spliced in without escaping, so arguments must not contain a
    // quote or a backslash.
    const QByteArray tgl = tglBooking.isEmpty() ? QByteArray("null") : '"' + tglBooking.toUtf8() + '"';
    return ProsesKpr(
        Baris::dari(objek(R"({"arkon_id":")" + id.toUtf8() + R"(","book_id":"1","book_tgl":)" + tgl + R"(,"cus_nm":")" +
                          nama.toUtf8() + R"(","mrk_nm":")" + marketing.toUtf8() +
                          R"(","sprop_blok":"A-1","bnk_nm":")" + bank.toUtf8() + R"(","items":)" + items + '}')));
}

// The default amounts, 50 paid of 100, make a unit that is not fully paid; pass equal amounts for
// a paid one. Without tglAkad the signing date is sent as an empty string, even when akad is true.
AkadUnit unit(const QString &id, bool akad, const QString &tglKontrak, const QString &cara = u"CASH KERAS"_qs,
              qint64 harga = 100, qint64 bayar = 50, const QString &tglAkad = {})
{
    return AkadUnit(Baris::dari(objek(R"({"arkon_id":")" + id.toUtf8() + R"(","cus_nm":"Unit )" + id.toUtf8() +
                                      R"(","arkon_tgl":")" + tglKontrak.toUtf8() + R"(","cr_bayar":")" + cara.toUtf8() +
                                      R"(","nom_jual":")" + QByteArray::number(harga) + R"(","total_bayar":")" +
                                      QByteArray::number(bayar) + R"(","isAkad":")" + (akad ? "1" : "0") +
                                      R"(","tgl_akad":")" + tglAkad.toUtf8() + R"("})")));
}

QStringList idBerkas(const QList<ProsesKpr> &d)
{
    QStringList h;
    for (const ProsesKpr &p : d)
        h.append(p.arkonId());
    return h;
}

QStringList idUnit(const QList<AkadUnit> &d)
{
    QStringList h;
    for (const AkadUnit &u : d)
        h.append(u.arkonId());
    return h;
}

// Translates positions back to ids. The list must be the one the index was built from, in the same
// order, since at() requires every position to be in range.
QStringList idPada(const QList<ProsesKpr> &d, const QList<qsizetype> &posisi)
{
    QStringList h;
    for (qsizetype p : posisi)
        h.append(d.at(p).arkonId());
    return h;
}

// The positions 0 to n-1 in list order, standing for a filter that lets everything through.
QList<qsizetype> semua(qsizetype n)
{
    QList<qsizetype> h;
    for (qsizetype i = 0; i < n; ++i)
        h.append(i);
    return h;
}

} // namespace

class ProsesKprDaftarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Late files first, then running, unstarted, rejected and signed ones; within a state the
    // newest booking first, undated bookings last and in their load order.
    void urutanBerkas()
    {
        // The input is shuffled so that each rule shows: "a" has the newest booking yet ends last
        // because the state outranks the date, and "f" (June) overtakes "c" (January) within the
        // same state.
        const QList<ProsesKpr> daftar{
            berkas(u"a"_qs, StatusKpr::akad, u"2026-12-01"_qs),
            berkas(u"b"_qs, StatusKpr::belum),
            berkas(u"c"_qs, StatusKpr::proses, u"2026-01-05"_qs),
            berkas(u"d"_qs, StatusKpr::telat, u"2026-03-01"_qs),
            berkas(u"e"_qs, StatusKpr::belum),
            berkas(u"f"_qs, StatusKpr::proses, u"2026-06-05"_qs),
            berkas(u"g"_qs, StatusKpr::ditolak, u"2026-06-05"_qs),
            berkas(u"h"_qs, StatusKpr::belum, u"1989-06-05"_qs),
            berkas(u"i"_qs, StatusKpr::belum, u"2025-02-02"_qs),
        };
        // Confirms that the builder's steps really yield these two states, on which the expected
        // order relies.
        QCOMPARE(daftar.at(3).status(), StatusKpr::telat);
        QCOMPARE(daftar.at(6).status(), StatusKpr::ditolak);
        // "h" is booked before 1990: no date.
        QCOMPARE(idBerkas(urutkanBerkasKpr(daftar)),
                 (QStringList{u"d"_qs, u"f"_qs, u"c"_qs, u"i"_qs, u"b"_qs, u"e"_qs, u"h"_qs, u"g"_qs, u"a"_qs}));
    }

    // Every word of the search, blanks around and between them ignored, in the chosen bank.
    void saringDanHitung_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QStringList>("harap");
        // Empty search text and empty bank both mean no restriction.
        QTest::newRow("semua") << u""_qs << u""_qs << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs};
        // "budi" fits files 1 and 3, but "dimas" is the marketing name of file 1 alone, so words
        // may match in different fields.
        QTest::newRow("dua kata") << u"  budi    dimas "_qs << u""_qs << QStringList{u"1"_qs};
        // "santoso" is found in file 1 and "rina" in files 2 to 5; no file has both, so the result
        // is empty.
        QTest::newRow("kata kedua tidak ada") << u"santoso rina"_qs << u""_qs << QStringList{};
        QTest::newRow("bank") << u""_qs << u"Bank BRI"_qs << QStringList{u"3"_qs};
        // Unlike the search words, the bank is compared with regard to case.
        QTest::newRow("bank persis") << u""_qs << u"bank bri"_qs << QStringList{};
        QTest::newRow("bank dan cari") << u"ani"_qs << u"BTN"_qs << QStringList{u"2"_qs};
    }
    void saringDanHitung()
    {
        QFETCH(QString, cari);
        QFETCH(QString, bank);
        QFETCH(QStringList, harap);
        const QList<ProsesKpr> d{berkas(u"1"_qs, StatusKpr::proses, {}, u"BTN"_qs, u"Budi Santoso"_qs),
                                 berkas(u"2"_qs, StatusKpr::telat, {}, u"BTN"_qs, u"Ani"_qs, u"Rina"_qs),
                                 berkas(u"3"_qs, StatusKpr::akad, {}, u"Bank BRI"_qs, u"Budi Utomo"_qs, u"Rina"_qs),
                                 berkas(u"4"_qs, StatusKpr::proses, {}, u"-"_qs, u"Citra"_qs, u"Rina"_qs),
                                 berkas(u"5"_qs, StatusKpr::belum, {}, u"bank lokal"_qs, u"Dodi"_qs, u"Rina"_qs)};
        // The same index serves the matching, the counting and the state filter, so their
        // positions agree.
        const QList<IndeksKpr> indeks = indeksKpr(d);
        const QList<qsizetype> cocok = cocokKpr(indeks, kataCari(cari.trimmed()), bank);
        QCOMPARE(idPada(d, cocok), harap);
        const HitungKpr h = hitungKpr(indeks, cocok);
        QCOMPARE(h.semua, qint64(harap.size()));
        qint64 jumlah = 0;
        // Each state's count must equal the size of its filtered list, and the counts must add up
        // to the total, so no match is lost or counted twice. For the row "semua" that is 2
        // proses, 1 telat, 1 akad and 1 belum, making 5.
        for (StatusKpr s : daftarStatusKpr()) {
            jumlah += h.dari(s);
            QCOMPARE(h.dari(s), qint64(saringStatus(indeks, cocok, s).size()));
        }
        QCOMPARE(jumlah, h.semua);
        // No chosen state leaves the matches and their order untouched.
        QCOMPARE(saringStatus(indeks, cocok, std::nullopt), cocok);
    }

    // The bank chips in plain character order (upper-case first), counted over every loaded
    // file; a file whose bank is "-" is under none.
    void chipBank()
    {
        const QList<ProsesKpr> d{
            berkas(u"1"_qs, StatusKpr::proses, {}, u"Bank BRI"_qs), berkas(u"2"_qs, StatusKpr::proses, {}, u"BTN"_qs),
            berkas(u"3"_qs, StatusKpr::proses, {}, u"-"_qs), berkas(u"4"_qs, StatusKpr::proses, {}, u"BTN"_qs),
            berkas(u"5"_qs, StatusKpr::proses, {}, u"bca"_qs)};
        // "BTN" precedes "Bank BRI" because an upper-case "T" sorts before a lower-case "a"; a
        // comparison ignoring case would swap them.
        const QList<std::pair<QString, qint64>> harap{{u"BTN"_qs, 2}, {u"Bank BRI"_qs, 1}, {u"bca"_qs, 1}};
        QCOMPARE(bankKpr(indeksKpr(d)), harap);
        QVERIFY(bankKpr(indeksKpr({berkas(u"1"_qs, StatusKpr::proses, {}, u"-"_qs)})).isEmpty());
    }

    // Columns: files without a bank last both ways, banks compared without regard to case; the state by the
    // enumeration's order; names regardless of case; a third click restores the list order.
    void urutKolom()
    {
        const QList<ProsesKpr> d{berkas(u"1"_qs, StatusKpr::telat, {}, u"-"_qs, u"budi"_qs),
                                 berkas(u"2"_qs, StatusKpr::akad, {}, u"BTN"_qs, u"Ani"_qs),
                                 berkas(u"3"_qs, StatusKpr::belum, {}, u"Bank BRI"_qs, u"Citra"_qs)};
        const QList<IndeksKpr> indeks = indeksKpr(d);
        // klik() returns the new sort state, so the result has to be assigned back for the next
        // click to build on it.
        UrutTabel u = UrutTabel().klik(u"bank"_qs);
        QCOMPARE(idPada(d, urutkanKpr(indeks, semua(3), u)), (QStringList{u"3"_qs, u"2"_qs, u"1"_qs}));
        u = u.klik(u"bank"_qs);
        // Descending swaps only the files with a bank; file 1 stays last instead of moving to the
        // front.
        QCOMPARE(idPada(d, urutkanKpr(indeks, semua(3), u)), (QStringList{u"2"_qs, u"3"_qs, u"1"_qs}));
        u = u.klik(u"bank"_qs);
        QCOMPARE(idPada(d, urutkanKpr(indeks, semua(3), u)), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
        QCOMPARE(idPada(d, urutkanKpr(indeks, semua(3), UrutTabel().klik(u"status"_qs))),
                 (QStringList{u"3"_qs, u"1"_qs, u"2"_qs}));
        // Ani, budi, Citra: with regard to case, "budi" would come after "Citra".
        QCOMPARE(idPada(d, urutkanKpr(indeks, semua(3), UrutTabel().klik(u"konsumen"_qs))),
                 (QStringList{u"2"_qs, u"1"_qs, u"3"_qs}));
        // The expected order follows the finished steps set by the builder: none for file 3, one
        // for file 1, all three for file 2.
        QCOMPARE(idPada(d, urutkanKpr(indeks, semua(3), UrutTabel().klik(u"tahap"_qs))),
                 (QStringList{u"3"_qs, u"1"_qs, u"2"_qs}));
    }

    // Cash units only, unsigned first, newest contract first, undated last; a fully paid
    // unsigned unit is counted in "Belum Akad" and in "Lunas, Belum Akad".
    void cash()
    {
        // Unit 3 has blanks around its payment method and is still expected as a cash unit, while
        // unit 5 must drop out. Unit 4 carries an all-zero date that counts as undated, and unit 6
        // is signed without a signing date and has a price of 0.
        const QList<AkadUnit> d{unit(u"1"_qs, true, u"2026-05-01"_qs, u"CASH KERAS"_qs, 100, 100, u"2026-06-01"_qs),
                                unit(u"2"_qs, false, u"2026-01-01"_qs),
                                unit(u"3"_qs, false, u"2026-03-01"_qs, u" CASH BERTAHAP "_qs, 100, 100),
                                unit(u"4"_qs, false, u"0000-00-00"_qs),
                                unit(u"5"_qs, false, u"2026-04-01"_qs, u"KPR BTN"_qs),
                                unit(u"6"_qs, true, u"2026-02-01"_qs, u"CASH KERAS"_qs, 0, 0)};
        const QList<AkadUnit> c = urutkanAkadCash(d);
        QCOMPARE(idUnit(c), (QStringList{u"3"_qs, u"2"_qs, u"4"_qs, u"1"_qs, u"6"_qs}));
        // Built from the sorted list, so positions 0 to 4 now stand for units 3, 2, 4, 1 and 6.
        // All position lists below are to be read that way.
        const QList<IndeksCash> indeks = indeksCash(c);
        const QList<qsizetype> cocok = cocokCash(indeks, {}, {});
        const HitungCash h = hitungCash(indeks, cocok);
        QCOMPARE(h.semua, 5);
        QCOMPARE(h.belum, 3);
        QCOMPARE(h.lunasBelum, 1);
        QCOMPARE(h.sudah, 2);
        // The blanks are gone from the chip text, and the same trimmed text selects unit 3 in the
        // next filter.
        const QList<std::pair<QString, qint64>> cara{{u"CASH BERTAHAP"_qs, 1}, {u"CASH KERAS"_qs, 4}};
        QCOMPARE(caraBayarCash(indeks), cara);
        QCOMPARE(cocokCash(indeks, {}, u"CASH BERTAHAP"_qs), QList<qsizetype>{0});
        QCOMPARE(saringAkad(indeks, cocok, true), (QList<qsizetype>{3, 4}));
        QCOMPARE(saringAkad(indeks, cocok, false), (QList<qsizetype>{0, 1, 2}));
        // Signing dates: a signed unit without one counts as 1 January 1990; unsigned ones last.
        QCOMPARE(urutkanCash(indeks, cocok, UrutTabel().klik(u"akad"_qs)), (QList<qsizetype>{4, 3, 0, 1, 2}));
        // The paid amounts in this order are 0, 50, 50, 100, 100; equal ones keep their earlier
        // order, so 1 stays before 2 and 0 before 3.
        QCOMPARE(urutkanCash(indeks, cocok, UrutTabel().klik(u"bayar"_qs)), (QList<qsizetype>{4, 1, 2, 0, 3}));
    }
};

// Runs the tests with a core application only, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(ProsesKprDaftarTest)
#include "proses_kpr_daftar_test.moc"
