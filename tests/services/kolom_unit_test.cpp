// The unit report's columns: the catalogue, the cells and export values that matter (legal
// papers, status labels, bounds of the down payment), the hidden columns per mode in the
// preferences store, the export sheet and the suggested file name.

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "services/kolom_unit.h"
#include "services/preferensi.h"
#include "utils/format.h"
#include "utils/urut.h"

using namespace lotwise;

namespace bj = boost::json;

namespace {

// Builds a unit from a JSON literal through Baris and UnitMonitoring. Fields may be left out, and
// many cases do so to test the empty value; text that is not a JSON object throws.
UnitLaporan unit(const char *json)
{
    return UnitLaporan::dari(UnitMonitoring(Baris::dari(bj::parse(json).as_object())), {});
}

// A sold, locked unit at 85 % with a few papers: the base of most cases.
const char *const kDasar = R"({"sprop_id":"1","sprop_blok":"A-1","cus_nm":"SITI aminah","mrk_nm":"BUDI santoso",
    "kry_group":"Tim A","sprop_type":"36 /  72","tag_list":["LOT 3"],"progress_real":"85","book_tgl":"2024-03-10",
    "cr_byr_nm":"KPR","nom_um_total_konsumen":"1500000","persen_bayar_um_konsumen":"45.5","bnk_kd":"BTN",
    "items_proses_kpr":[{"pkp_nm":"Berkas Lengkap","pkp_stat":"1","pkpd_tgl":"2024-03-12"}]})";

// Looks a column up by key for the checks below. An unknown key ends the whole run with its name,
// instead of going on to dereference a null pointer.
const KolomUnit &kol(const QString &kunci)
{
    const KolomUnit *k = kolom_unit::cari(kunci);
    if (!k)
        qFatal("no column %s", qPrintable(kunci));
    return *k;
}

// Reduces columns to their keys, so that a whole catalogue can be compared in one check, order
// included.
QStringList kunci(const QList<KolomUnit> &kolom)
{
    QStringList k;
    for (const KolomUnit &c : kolom)
        k.append(c.kunci);
    return k;
}

} // namespace

class KolomUnitTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // Qt Test runs this before every test function and every data row. All of them share one file
    // in the folder, so it is cleared here; without that, hidden columns saved by one case would
    // show up in the next.
    void init()
    {
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        preferensi().clear();
    }
    void cleanup() { aturPreferensiUji(QString()); }

    void katalog()
    {
        // Order matters as much as content here: the export tests address cells by position in
        // these lists.
        QCOMPARE(kunci(kolom_unit::kiri()), (QStringList{"no", "konsumen"}));
        QCOMPARE(kunci(kolom_unit::dasar()), (QStringList{"mkt", "unit", "tipe", "lot", "prog", "booking", "akad",
                                                          "cara", "um", "pct", "status", "bl", "wwc", "sp3k", "bank"}));
        const QList<KolomUnit> &legal = kolom_unit::legal();
        QCOMPARE(legal.size(), 9);
        QCOMPARE(legal.front().kunci, QString("legal-IMB"));
        QCOMPARE(legal.at(2).judul, QString("PPH Final Penjualan"));
        QCOMPARE(legal.back().kunci, QString("legal-Notaris"));
        for (const KolomUnit &k : legal) {
            QCOMPARE(k.lebar, 118.0);
            QCOMPARE(k.rata, RataSel::tengah);
            // The separator belongs to the first legal column alone. The test compares addresses,
            // so the loop variable must stay a reference; a copy would never match the front
            // element.
            QCOMPARE(k.pemisah, &k == &legal.front());
        }
        QVERIFY(!kol("no").bisaUrut);
        QCOMPARE(kol("um").rata, RataSel::kanan);
        QCOMPARE(kol("prog").rata, RataSel::tengah);
        QCOMPARE(kolom_unit::nomor(2, 4), 105);
        // A key that is not in the catalogue gives null, the case that kol() guards against.
        QCOMPARE(kolom_unit::cari("tidak-ada"), nullptr);
    }

    // Pixels are divided by 6.5 to get characters, then held between 8 and 40. 130 px gives
    // exactly 20 and 118 px about 18.2; 48 px would give about 7.4 and is raised to 8, while 300
    // px would give about 46.2 and is cut to 40.
    void lebarEkspor_data()
    {
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("karakter");
        QTest::newRow("130 px") << 130.0 << 20.0;
        QTest::newRow("legal 118") << 118.0 << 118 / 6.5;
        QTest::newRow("sempit ke 8") << 48.0 << 8.0;
        QTest::newRow("lebar ke 40") << 300.0 << 40.0;
    }
    void lebarEkspor()
    {
        QFETCH(double, px);
        QFETCH(double, karakter);
        QCOMPARE(kolom_unit::lebarEkspor(px), karakter);
    }

    // Hidden base columns and the legal switch: 2 + (15 − hidden) + 9 columns, legal last,
    // every row as wide as the header; rows numbered from 1 in the given order.
    void lembarEkspor()
    {
        // Two real keys and one unknown one are hidden. The unknown key is ignored, so 15 − 2 = 13
        // base columns remain, followed by the nine legal ones.
        const QList<KolomUnit> kolom = kolom_unit::tampil({"bank", "tipe", "bukan-kolom"}, true);
        QCOMPARE(kolom.size(), 13 + 9);
        // With Bank hidden, sp3k is the last base column, and the legal block starts right after
        // it.
        QCOMPARE(kolom.at(12).kunci, QString("sp3k"));
        QCOMPARE(kolom.at(13).kunci, QString("legal-IMB"));
        // Only the base columns come back: No and Konsumen are not part of this list, and the
        // sheet adds them itself in front.
        QCOMPARE(kolom_unit::tampil({}, false).size(), 15);

        // The second unit has almost nothing filled in and serves the checks on empty cells.
        const QList<UnitLaporan> u{unit(kDasar), unit(R"({"sprop_blok":"B-2","cus_nm":"","progress_real":""})")};
        const LembarXlsx l = kolom_unit::lembar(u, ModeLaporan::makro, kolom);
        QCOMPARE(l.nama, QString("Laporan Makro"));
        QCOMPARE(l.judul.size(), 2 + 13 + 9);
        QCOMPARE(l.judul.mid(0, 4), (QStringList{"No", "Konsumen", "Marketing", "Unit"}));
        QCOMPARE(l.judul.last(), QString("Notaris"));
        QCOMPARE(l.lebar.size(), l.judul.size());
        // Widths are in characters: the Marketing column's 170 / 6.5 is about 26.2.
        QCOMPARE(l.lebar.mid(0, 4), (QList<double>{6, 28, 170 / 6.5, 20}));
        QCOMPARE(l.baris.size(), 2);
        // The positions follow the hidden list: 0 No, 1 Konsumen, 2 Marketing, 3 Unit, then lot at
        // 4 because tipe is hidden, prog 5, booking 6, akad 7, cara 8, um 9, pct 10, status 11 and
        // bl 12.
        const QList<QVariant> &a = l.baris.at(0);
        QCOMPARE(a.size(), l.judul.size());
        QCOMPARE(a.at(0), QVariant(qint64(1)));
        QCOMPARE(a.at(1), QVariant(QString("SITI aminah"))); // as received, not title-cased
        QCOMPARE(a.at(2), QVariant(QString("BUDI santoso")));
        QCOMPARE(a.at(4), QVariant(QString("LOT 3")));
        QCOMPARE(a.at(5), QVariant(qint64(85)));
        QCOMPARE(a.at(6), QVariant(QDate(2024, 3, 10)));
        QCOMPARE(a.at(7), QVariant()); // no akad date
        QCOMPARE(a.at(9), QVariant(qint64(1'500'000)));
        QCOMPARE(a.at(10).typeId(), QMetaType::Double);
        QCOMPARE(a.at(10).toDouble(), 45.5);
        QCOMPARE(a.at(11), QVariant(QString("BL-BW")));
        // The date comes from the finished Berkas Lengkap step in the unit's bank process list,
        // which also gives the BL-BW status in the cell before it.
        QCOMPARE(a.at(12), QVariant(QDate(2024, 3, 12)));
        const QList<QVariant> &b = l.baris.at(1);
        QCOMPARE(b.at(0), QVariant(qint64(2)));
        QVERIFY(!b.at(1).isValid());
        QVERIFY(!b.at(5).isValid()); // no progress: an empty cell
        QVERIFY(!b.at(9).isValid()); // Total UM 0: an empty cell
    }

    void sel()
    {
        // Covers the screen text, which differs from the export on purpose: names are title-cased
        // here, dates are written dd/mm/yyyy, and numbers use a dot for thousands and a comma for
        // decimals.
        const UnitLaporan u = unit(kDasar);
        const SelUnit konsumen = kol("konsumen").sel(u, ModeLaporan::mikro);
        QCOMPARE(konsumen.teks, QString("Siti Aminah"));
        QCOMPARE(konsumen.baris, 2);
        const SelUnit mkt = kol("mkt").sel(u, ModeLaporan::mikro);
        QCOMPARE(mkt.teks, QString("Budi Santoso"));
        QCOMPARE(mkt.bawah, QString("Tim A"));
        // The run of two spaces in "36 /  72" is reduced to one.
        QCOMPARE(kol("tipe").sel(u, ModeLaporan::mikro).teks, QString("36 / 72"));
        QCOMPARE(kol("booking").sel(u, ModeLaporan::mikro).teks, QString("10/03/2024"));
        QCOMPARE(kol("um").sel(u, ModeLaporan::mikro).teks, QString("1.500.000"));
        QCOMPARE(kol("pct").sel(u, ModeLaporan::mikro).teks, QString("45,5"));
        QCOMPARE(kol("bl").sel(u, ModeLaporan::mikro).teks, QString("12/03/2024"));
        // The unit has no interview step in its process list, so the cell stays empty.
        QCOMPARE(kol("wwc").sel(u, ModeLaporan::mikro).teks, QString());
        // The sort value is lower case, so "BUDI santoso" and "Budi Santoso" take the same place
        // in the order.
        QCOMPARE(kol("mkt").nilaiUrut(u, ModeLaporan::mikro), NilaiUrut(QString("budi santoso")));

        // Values that count as nothing: a dash for the bank, an empty progress and no customer
        // name.
        const UnitLaporan kosong = unit(R"({"sprop_blok":"B-2","bnk_kd":"-","nom_um":"0","progress_real":""})");
        QCOMPARE(kol("um").sel(kosong, ModeLaporan::stock).teks, QString()); // "—" on screen
        // Unlike the total, the percentage shows its zero.
        QCOMPARE(kol("pct").sel(kosong, ModeLaporan::stock).teks, QString("0,0"));
        QCOMPARE(kol("bank").sel(kosong, ModeLaporan::stock).teks, QString());
        QCOMPARE(kol("prog").sel(kosong, ModeLaporan::stock).teks, QString());
        // A missing customer has no sort value at all, which is distinct from an empty string.
        QCOMPARE(kol("konsumen").nilaiUrut(kosong, ModeLaporan::stock), NilaiUrut(std::monostate{}));
    }

    // A unit without progress sorts before the ones at 0 % ascending (it reads −1, not none).
    void urutProgres()
    {
        // "abc" cannot be read as a number and D lacks the field; both count as no progress, ahead
        // of A at 0.
        const QList<UnitLaporan> u{unit(R"({"sprop_blok":"A","progress_real":"0"})"),
                                   unit(R"({"sprop_blok":"B","progress_real":"abc"})"),
                                   unit(R"({"sprop_blok":"C","progress_real":"79.5"})"), unit(R"({"sprop_blok":"D"})")};
        // The flag false sorts ascending; the key of the chosen column arrives as a QVariant and
        // is resolved through the catalogue.
        const QList<UnitLaporan> urut =
            urutkan(u, UrutTabel{QStringLiteral("prog"), false}, [](const UnitLaporan &x, const QVariant &k) {
                return kolom_unit::cari(k.toString())->nilaiUrut(x, ModeLaporan::mikro);
            });
        QStringList blok;
        for (const UnitLaporan &x : urut)
            blok.append(x.unit.blok());
        // B and D tie at −1 and keep the order in which they were given.
        QCOMPARE(blok, (QStringList{"B", "D", "A", "C"}));
        // The cell shows a whole number, so 79.5 is rounded up to 80.
        QCOMPARE(kol("prog").sel(u.at(2), ModeLaporan::mikro).teks, QString("80"));
    }

    // Figures beyond what a spreadsheet or the screen holds are bounded the same on both.
    void batas_data()
    {
        // The first two columns hold raw JSON, quotes included, because they are pasted into the
        // object as they are; that is how the last row can pass a real null.
        QTest::addColumn<QString>("persen");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("teksPersen");
        QTest::addColumn<double>("eksporPersen");
        QTest::addColumn<QString>("teksTotal");
        // The sort value: the percentage bounded as shown, but not rounded.
        QTest::addColumn<double>("urutPersen");
        // Upper bounds: the percentage stops at 1000 and the total at 1e15, in the cell and in the
        // export alike.
        QTest::newRow("1e308") << "\"1e308\""
                               << "\"9223372036854775807\""
                               << "1000,0" << 1000.0 << "1.000.000.000.000.000" << 1000.0;
        // Negative figures are raised to 0. The percentage then shows 0,0, whereas the total
        // becomes an empty cell.
        QTest::newRow("negatif") << "\"-3\""
                                 << "\"-5\""
                                 << "0,0" << 0.0 << "" << 0.0;
        // Cell and export are rounded to one decimal, 12.34 to 12.3, but the sort keeps 12.34, so
        // units that look equal can still be told apart.
        QTest::newRow("pembulatan") << "\"12.34\""
                                    << "\"999\""
                                    << "12,3" << 12.3 << "999" << 12.34;
        // The half goes up: 0.05 shows as 0,1 and exports as 0.1.
        QTest::newRow("setengah") << "\"0.05\""
                                  << "\"1\""
                                  << "0,1" << 0.1 << "1" << 0.05;
        QTest::newRow("null, cadangan") << "null"
                                        << "null"
                                        << "0,0" << 0.0 << "" << 0.0;
    }
    void batas()
    {
        QFETCH(QString, persen);
        QFETCH(QString, total);
        QFETCH(QString, teksPersen);
        QFETCH(double, eksporPersen);
        QFETCH(QString, teksTotal);
        QFETCH(double, urutPersen);
        const QByteArray json =
            QStringLiteral(R"({"persen_bayar_um_konsumen":%1,"nom_um_total_konsumen":%2})").arg(persen, total).toUtf8();
        const UnitLaporan u = unit(json.constData());
        QCOMPARE(kol("pct").sel(u, ModeLaporan::mikro).teks, teksPersen);
        const QVariant p = kol("pct").nilaiEkspor(u, ModeLaporan::mikro);
        // A percentage of infinity or NaN would have no valid form in a number cell.
        QVERIFY(std::isfinite(p.toDouble()));
        QCOMPARE(p.toDouble(), eksporPersen);
        QCOMPARE(kol("pct").nilaiUrut(u, ModeLaporan::mikro), NilaiUrut(urutPersen));
        QCOMPARE(kol("um").sel(u, ModeLaporan::mikro).teks, teksTotal);
        const QVariant t = kol("um").nilaiEkspor(u, ModeLaporan::mikro);
        // The total is exported exactly when the screen shows one, so a blank cell never turns
        // into a 0 in the file.
        QCOMPARE(t.isValid(), !teksTotal.isEmpty());
        // Formatting the exported number again must give the screen text, which ties the two
        // together beyond the bound as well.
        if (t.isValid())
            QCOMPARE(ribuan(t.toLongLong()), teksTotal);
    }
    void persenCadangan()
    {
        // A null in the consumer's percentage falls back to persen_bayar_um instead of reading as
        // 0.
        const UnitLaporan u = unit(R"({"persen_bayar_um_konsumen":null,"persen_bayar_um":"45.5"})");
        QCOMPARE(kol("pct").sel(u, ModeLaporan::mikro).teks, QString("45,5"));
    }

    // The rule behind the rows: a paper with a number shows that number, a finished one without a
    // number shows a check mark, and anything else a dot. The sort value is 2 for finished with a
    // number, 1 for finished without, and 0 for unfinished, with or without a number.
    void legal_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("bawah");
        QTest::addColumn<int>("warna");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<qint64>("urut");
        QTest::addColumn<QVariant>("ekspor");
        const auto titik = int(SelUnit::Jenis::titik);
        const auto teks = int(SelUnit::Jenis::teks);
        QTest::newRow("tidak ada") << "[]" << titik << ""
                                   << "" << int(WarnaSel::pembatas) << "Sertifikat: belum" << qint64(0) << QVariant();
        // A number made of blanks counts as none, and the paper's name is matched whatever its
        // case.
        QTest::newRow("belum, tanpa nomor")
            << R"([{"lt_nm":"sertifikat","lt_no":" ","lt_status":"0"}])" << titik << ""
            << "" << int(WarnaSel::pembatas) << "Sertifikat: belum" << qint64(0) << QVariant();
        QTest::newRow("selesai tanpa nomor")
            << R"([{"lt_nm":"SERTIFIKAT","lt_no":"","lt_status":"1"}])" << int(SelUnit::Jenis::centang) << ""
            << "" << int(WarnaSel::sukses) << "Sertifikat: selesai (tanpa nomor)" << qint64(1)
            << QVariant(QString("Selesai"));
        // The date moves to the second line and into the tooltip; the export carries the number
        // alone.
        QTest::newRow("selesai bernomor")
            << R"([{"lt_nm":"Sertifikat","lt_no":"SHM 12","lt_status":"1","lt_tgl":"2024-05-02"}])" << teks << "SHM 12"
            << "02/05/2024" << int(WarnaSel::sukses) << "Sertifikat · 02/05/2024" << qint64(2)
            << QVariant(QString("SHM 12"));
        // The number is still shown and exported, but in the secondary colour and with sort value
        // 0, since the paper is unfinished. The 1989 date is treated as no date, so it appears in
        // neither the cell nor the tooltip.
        QTest::newRow("bernomor, belum selesai, tanpa tanggal")
            << R"([{"lt_nm":"Sertifikat","lt_no":"SHM 12","lt_status":"0","lt_tgl":"1989-01-01"}])" << teks << "SHM 12"
            << "" << int(WarnaSel::sekunder) << "Sertifikat" << qint64(0) << QVariant(QString("SHM 12"));
        // The later entry wins even though it says less: the number SHM 1 is dropped and the cell
        // goes back to a dot. The trailing space in the second name does not make it a different
        // paper.
        QTest::newRow("nama dua kali: yang terakhir")
            << R"([{"lt_nm":"Sertifikat","lt_no":"SHM 1","lt_status":"1"},{"lt_nm":"SERTIFIKAT ","lt_no":"","lt_status":"0"}])"
            << titik << ""
            << "" << int(WarnaSel::pembatas) << "Sertifikat: belum" << qint64(0) << QVariant();
        // Angle brackets pass through unchanged in both the cell and the export.
        QTest::newRow("markup tetap teks")
            << R"([{"lt_nm":"Sertifikat","lt_no":"<b>SHM</b>","lt_status":"1"}])" << teks << "<b>SHM</b>"
            << "" << int(WarnaSel::sukses) << "Sertifikat" << qint64(2) << QVariant(QString("<b>SHM</b>"));
    }
    void legal()
    {
        QFETCH(QString, items);
        QFETCH(int, jenis);
        QFETCH(QString, teks);
        QFETCH(QString, bawah);
        QFETCH(int, warna);
        QFETCH(QString, tooltip);
        QFETCH(qint64, urut);
        QFETCH(QVariant, ekspor);
        const QByteArray json = (u"{\"items_legal\":" + items + u"}").toUtf8();
        const UnitLaporan u = unit(json.constData());
        const KolomUnit &k = kol("legal-Sertifikat");
        // Only one of the nine legal columns is asked; the list of papers is the one thing that
        // varies between rows.
        const SelUnit s = k.sel(u, ModeLaporan::akad);
        QCOMPARE(int(s.jenis), jenis);
        QCOMPARE(s.teks, teks);
        QCOMPARE(s.bawah, bawah);
        QCOMPARE(int(s.warna), warna);
        QCOMPARE(s.tooltip, tooltip);
        QCOMPARE(k.nilaiUrut(u, ModeLaporan::akad), NilaiUrut(urut));
        QCOMPARE(k.nilaiEkspor(u, ModeLaporan::akad), ekspor);
    }

    // The papers of one unit are read once for its nine columns; another unit, asked in
    // between, gets its own.
    void legalBergantian()
    {
        const UnitLaporan a = unit(R"({"items_legal":[{"lt_nm":"IMB","lt_no":"I-1","lt_status":"1"}]})");
        const UnitLaporan b = unit(R"({"items_legal":[{"lt_nm":"AJB","lt_no":"","lt_status":"1"}]})");
        const KolomUnit &imb = kol("legal-IMB");
        const KolomUnit &ajb = kol("legal-AJB");
        // The units are asked in the order a, b, b, a, and the second round starts with a again.
        // This covers both a change of unit and the same unit twice in a row; papers kept from the
        // previous unit would give b the number I-1.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(imb.nilaiEkspor(a, ModeLaporan::mikro), QVariant(QString("I-1")));
            QCOMPARE(imb.nilaiEkspor(b, ModeLaporan::mikro), QVariant());
            QCOMPARE(ajb.nilaiEkspor(b, ModeLaporan::mikro), QVariant(QString("Selesai")));
            QCOMPARE(ajb.nilaiEkspor(a, ModeLaporan::mikro), QVariant());
        }
    }

    // Each row reaches one label. In all modes but Akad it depends on the customer, the payment
    // method and the finished bank steps; Akad mode gives the same label to everything.
    void status_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("warna");
        // Without a customer name the unit is stock.
        QTest::newRow("stock") << R"({"cus_nm":""})" << int(ModeLaporan::stock) << "STOCK" << int(WarnaSel::redup);
        // Any wording seen here that begins with Cash is shortened: "Cash Bertahap" becomes CASH.
        QTest::newRow("cash") << R"({"cus_nm":"A","cr_byr_nm":"Cash Bertahap"})" << int(ModeLaporan::mikro) << "CASH"
                              << int(WarnaSel::sukses);
        QTest::newRow("sp3k") << R"({"cus_nm":"A","items_proses_kpr":[{"pkp_nm":"TERBIT SP3K","pkp_stat":"1"}]})"
                              << int(ModeLaporan::mikro) << "TERBIT SP3K" << int(WarnaSel::sukses);
        // A finished interview without the SP3K step puts the unit in the bank process.
        QTest::newRow("proses bank") << R"({"cus_nm":"A","items_proses_kpr":[{"pkp_nm":"WAWANCARA","pkp_stat":"1"}]})"
                                     << int(ModeLaporan::makro) << "PROSES BANK" << int(WarnaSel::aksen);
        // Only the Berkas Lengkap step is finished here, which ranks below the interview.
        QTest::newRow("bl-bw") << kDasar << int(ModeLaporan::mikro) << "BL-BW" << int(WarnaSel::peringatan);
        QTest::newRow("bbl") << R"({"cus_nm":"A"})" << int(ModeLaporan::nonLot) << "BBL" << int(WarnaSel::peringatan);
        // Outside Akad mode a signed akad changes the colour to success but leaves the label as it
        // was, here BBL.
        QTest::newRow("akad di Mikro") << R"({"cus_nm":"A","is_akad":"1"})" << int(ModeLaporan::mikro) << "BBL"
                                       << int(WarnaSel::sukses);
        QTest::newRow("mode Akad") << R"({"cus_nm":"A","is_akad":"1","cr_byr_nm":"KPR"})" << int(ModeLaporan::akad)
                                   << "AKAD" << int(WarnaSel::sukses);
        // Even a unit without a customer reads AKAD in this mode, so the mode is considered before
        // the stock rule.
        QTest::newRow("mode Akad, stok") << R"({"cus_nm":""})" << int(ModeLaporan::akad) << "AKAD"
                                         << int(WarnaSel::sukses);
    }
    void status()
    {
        QFETCH(QString, json);
        QFETCH(int, mode);
        QFETCH(QString, label);
        QFETCH(int, warna);
        const UnitLaporan u = unit(json.toUtf8().constData());
        const auto m = ModeLaporan(mode);
        const SelUnit s = kol("status").sel(u, m);
        QCOMPARE(s.jenis, SelUnit::Jenis::pil);
        QCOMPARE(s.teks, label);
        QCOMPARE(int(s.warna), warna);
        // The export carries the plain label, without colour or icon.
        QCOMPARE(kol("status").nilaiEkspor(u, m), QVariant(label));
    }

    // The resale icon shows outside Akad mode only.
    void jualUlang()
    {
        // The flag is set on the finished unit, because it is a field of UnitLaporan itself and
        // kDasar does not carry it.
        UnitLaporan u = unit(kDasar);
        u.jualUlang = true;
        QVERIFY(kol("status").sel(u, ModeLaporan::mikro).jualUlang);
        QVERIFY(!kol("status").sel(u, ModeLaporan::akad).jualUlang);
    }

    // A customer's unit without a LOT tag belongs to Non Lot, and one from 80 to 100 % belongs to
    // Mikro. The mark appears when both hold and names the other tab, not the one being viewed.
    void irisan_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("tanda");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Mikro, tanpa LOT")
            << R"({"cus_nm":"A","progress_real":"90"})" << int(ModeLaporan::mikro) << "JUGA DI NON LOT"
            << "Unit ini juga muncul di tab Non Lot";
        QTest::newRow("Non Lot, 85") << R"({"cus_nm":"A","progress_real":"85"})" << int(ModeLaporan::nonLot)
                                     << "JUGA DI MIKRO"
                                     << "Unit ini juga muncul di tab Mikro";
        // 75 is below Mikro's lower limit, so the unit is in Non Lot alone and has no mark.
        QTest::newRow("Non Lot, 75") << R"({"cus_nm":"A","progress_real":"75"})" << int(ModeLaporan::nonLot) << ""
                                     << "";
        // The base unit is at 85 % but carries LOT 3, so it does not appear in Non Lot.
        QTest::newRow("Mikro, ber-LOT") << kDasar << int(ModeLaporan::mikro) << ""
                                        << "";
        QTest::newRow("Stock") << R"({"cus_nm":""})" << int(ModeLaporan::stock) << ""
                               << "";
    }
    void irisan()
    {
        QFETCH(QString, json);
        QFETCH(int, mode);
        QFETCH(QString, tanda);
        QFETCH(QString, tip);
        const SelUnit s = kol("unit").sel(unit(json.toUtf8().constData()), ModeLaporan(mode));
        QCOMPARE(s.tandaIrisan, tanda);
        QCOMPARE(s.tipIrisan, tip);
    }

    // Hidden columns per mode: Bank hidden in Mikro stays visible in Makro, and is still hidden
    // once the store is read again from its file (a new session of the page).
    void sembunyiPerMode()
    {
        // The key is spelled out because it is stored in the user's file: changing it would lose
        // the columns hidden so far.
        QCOMPARE(kolom_unit::kunciPreferensi(ModeLaporan::nonLot), QString("laporan_kolom_nonLot"));
        QCOMPARE(kolom_unit::muatSembunyi(ModeLaporan::mikro), QSet<QString>());
        kolom_unit::simpanSembunyi(ModeLaporan::mikro, {"bank"});
        kolom_unit::simpanSembunyi(ModeLaporan::akad, {"wwc", "mkt"});
        QCOMPARE(kolom_unit::muatSembunyi(ModeLaporan::makro), QSet<QString>());

        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini"))); // the store read anew
        QCOMPARE(kolom_unit::muatSembunyi(ModeLaporan::mikro), QSet<QString>{"bank"});
        QCOMPARE(kolom_unit::muatSembunyi(ModeLaporan::makro), QSet<QString>());
        // The set was given as wwc, mkt and has no order of its own; the stored list has a fixed
        // one.
        QCOMPARE(preferensi().value("laporan_kolom_akad").toStringList(), (QStringList{"mkt", "wwc"}));

        // Saving an empty set has to replace the earlier {"bank"}, and the second reading of the
        // file confirms that the removal was stored too.
        kolom_unit::simpanSembunyi(ModeLaporan::mikro, {});
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        QCOMPARE(kolom_unit::muatSembunyi(ModeLaporan::mikro), QSet<QString>());
        // Keys of no base column (a legal column, an old key) hide nothing.
        preferensi().setValue("laporan_kolom_stock", QStringList{"legal-IMB", "lama", "um"});
        QCOMPARE(kolom_unit::muatSembunyi(ModeLaporan::stock), QSet<QString>{"um"});
    }

    // The name is the mode's title, the project and the ISO date joined by " - ", with the project
    // made fit for a file name.
    void namaBerkas_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<QString>("nama");
        QTest::newRow("biasa") << int(ModeLaporan::mikro) << "Grand Melati"
                               << "Laporan Mikro - Grand Melati - 2024-03-05";
        // Forbidden characters are removed, not replaced, so "1/2:" closes up to "12".
        QTest::newRow("garis miring, titik dua") << int(ModeLaporan::nonLot) << "Tahap 1/2: Barat"
                                                 << "Laporan Non Lot - Tahap 12 Barat - 2024-03-05";
        QTest::newRow("semua yang dilarang") << int(ModeLaporan::akad) << "a\\b/c:d*e?f\"g<h>i|j"
                                             << "Laporan Akad - abcdefghij - 2024-03-05";
        // A project of blanks is left out together with its separator, so no double dash remains.
        QTest::newRow("tanpa proyek") << int(ModeLaporan::stock) << "  "
                                      << "Laporan Stock - 2024-03-05";
        // Control characters turn into underscores instead of vanishing: the tab, the line break
        // and 0x7f give three, including one at the end.
        QTest::newRow("karakter kendali") << int(ModeLaporan::makro) << "Blok\tA\nB\x7f"
                                          << "Laporan Makro - Blok_A_B_ - 2024-03-05";
    }
    void namaBerkas()
    {
        QFETCH(int, mode);
        QFETCH(QString, proyek);
        QFETCH(QString, nama);
        QCOMPARE(kolom_unit::namaBerkas(ModeLaporan(mode), proyek, QDate(2024, 3, 5)), nama);
    }
};

QTEST_GUILESS_MAIN(KolomUnitTest)
#include "kolom_unit_test.moc"
