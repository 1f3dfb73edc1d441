/*
 * Turns a JSON booking fixture into DataSpr records, checks the amounts, schedules, names and
 * dates they yield, then prints them to PDF and reads the text of the pages back. The usual path
 * runs from fixture() through rekam() or rekamDengan() to buatSprPdf(), whose result tunggu()
 * waits for, and on into Pdf. A second group runs ambilLogo() against a local test server or with
 * addresses that must not be fetched. The slots share no state, since each builds its own record,
 * but many expected values come from the one fixture, so a change there moves several tests at
 * once.
 */
#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

#include <boost/json.hpp>

#include "json_uji.h"
#include "services/kavera_api.h"
#include "services/spr.h"
#include "services/spr_cetak.h"
#include "services/spr_data.h"
#include "test_server.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// Reads and parses the JSON anew on each call, so a caller may change the object it gets without
// touching another test. Text that is not valid JSON, or whose root is not an object, throws here.
boost::json::object fixture()
{
    const QByteArray isi = uji::bacaFile(QFINDTESTDATA("data/spr_booking.json"));
    // The view only borrows the bytes of isi, which live until the parse is done. The length is
    // passed along, so nothing depends on a closing zero byte.
    return boost::json::parse(std::string_view(isi.constData(), size_t(isi.size()))).as_object();
}

// Takes the same way in for all tests: the JSON object becomes the row of a BookingDetail, and
// DataSpr::dari() derives the record from it. The defaults stand for a booking with no deposit
// kinds, no project and no downloaded logo, so a test names only what it is about.
DataSpr rekam(const boost::json::object &o, QList<JenisTitipan> jenis = {}, std::optional<Proyek> proyek = {},
              std::optional<QByteArray> logo = {})
{
    BookingDetail d;
    d.data = Baris::dari(o);
    return DataSpr::dari(d, std::move(jenis), std::move(logo), proyek);
}

// Overwrites or adds the given top-level keys and leaves the rest of the fixture as it is. A key
// can be set to null but not removed, and if a key is given twice the last value wins. Nested
// values such as a single schedule row have to be changed through fixture() and rekam() instead.
DataSpr rekamDengan(std::initializer_list<std::pair<const char *, boost::json::value>> ubah)
{
    boost::json::object o = fixture();
    for (const auto &[k, v] : ubah)
        o[k] = v;
    return rekam(o);
}

// Keeps the printed bytes open for as long as the document is in use. The document gets a pointer
// to the buffer, so the order of the members matters: buffer is built before dok and destroyed
// after it.
struct Pdf {
    QBuffer buffer;
    QPdfDocument dok;
    explicit Pdf(const QByteArray &bytes)
    {
        // QByteArray shares its data by reference count, so a temporary such as the result of
        // tunggu() may be passed in. The data has to be set before open(), because QBuffer ignores
        // setData() while it is open.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        dok.load(&buffer);
    }
    // The page's text with its line breaks as blanks.
    QString teks(int halaman) { return dok.getAllText(halaman).text().simplified(); }
};

// Only the logo address varies; an empty one means a project without a logo. The name and city are
// fixed because the PDF tests search the pages for them.
Proyek proyekDengan(const QString &logo)
{
    Proyek p;
    p.id = QStringLiteral("11");
    p.nama = QStringLiteral("Griya Asri Residence");
    p.kota = QStringLiteral("Sidoarjo");
    p.logo = logo;
    return p;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The pair is tied by name alone, and QFETCH finds a column by the name of its
// variable, so renames have to be made on both sides.
class SprTest : public QObject {
    Q_OBJECT

private slots:
    void hargaDariBooking()
    {
        const DataSpr d = rekam(fixture());
        QCOMPARE(d.hargaJual(), 380'000'000.0); // nom_jual_sblm_ppn 0: the booking price
        QCOMPARE(d.ppn(), 41'800'000.0);
        QCOMPARE(d.biayaAdmin(), 2'500'000.0);
        // The expected figures fit together: 380,000,000 price + 41,800,000 VAT + 2,500,000 admin
        // fee = 424,300,000. Less the credit of 340,000,000 this leaves the total down payment of
        // 84,300,000.
        QCOMPARE(d.hargaAllIn(), 424'300'000.0);
        QCOMPARE(d.kpr(), 340'000'000.0);
        QCOMPARE(d.totalUm(), 84'300'000.0);
        QCOMPARE(d.diskonUm(), 1'500'000.0);
        QCOMPARE(d.umSendiri(), 40'000'000.0);
        // The half rupiah shows that amounts are not cut to whole numbers. QCOMPARE compares
        // doubles to about one part in 10^12, which is fine enough at this size to notice a lost
        // half.
        QCOMPARE(d.sbum(), 8'000'000.5);
        QCOMPARE(d.s("cus_nm"), QStringLiteral("Budi Santoso"));
        QCOMPARE(d.tipe(), QStringLiteral("T36"));
        QCOMPARE(d.t(), std::optional<QDate>(QDate(2024, 3, 5)));

        // A price before VAT counts only when above 0.
        QCOMPARE(rekamDengan({{"nom_jual_sblm_ppn", "350000000"}}).hargaJual(), 350'000'000.0);
        QCOMPARE(rekamDengan({{"nom_jual_sblm_ppn", "-5"}}).hargaJual(), 380'000'000.0);
        QCOMPARE(rekamDengan({{"nom_jual_sblm_ppn", ""}}).hargaJual(), 380'000'000.0);
        // "-" is empty; a missing amount is 0.
        QCOMPARE(rekamDengan({{"cus_alm", " - "}}).s("cus_alm"), QString());
        // Text that is no number is read as 0 as well and does not throw.
        QCOMPARE(rekamDengan({{"book_ppn", "abc"}}).ppn(), 0.0);
    }

    // Compares whole lists, so the order of the rows counts as much as their labels, dates and
    // amounts. A row without a due date keeps its place and carries an empty date.
    void jadwalDanBiayaNonStandar()
    {
        const DataSpr d = rekam(fixture());
        const QList<BarisJadwalSpr> jadwal{
            {QStringLiteral("Booking Fee"), QDate(2024, 3, 5), 5'000'000},
            {QStringLiteral("Uang Muka 1"), QDate(2024, 4, 5), 20'000'000},
            {QStringLiteral("Uang Muka 2"), QDate(2024, 5, 5), 20'000'000},
            {QStringLiteral("SBUM 1"), std::nullopt, 4'000'000},
            {QStringLiteral("SBUM 2"), std::nullopt, 4'000'000.5},
            {QStringLiteral("Plafon Kredit"), QDate(2024, 6, 5), 340'000'000},
        };
        QCOMPARE(d.jadwal(), jadwal);
        // The three amounts add up to 27,500,000.4, the total that pdf() looks for on page 2.
        // Labels are in title case here, while rincianNonStandar() gives "tambahan row" as it is
        // written.
        const QList<BarisJadwalSpr> nonStandar{
            {QStringLiteral("Biaya Pinggir 1"), QDate(2024, 4, 20), 7'500'000},
            {QStringLiteral("Biaya Pinggir Baru 2"), QDate(2024, 5, 20), 7'500'000},
            {QStringLiteral("Tambahan Row"), std::nullopt, 12'500'000.4},
        };
        QCOMPARE(d.nonStandar(), nonStandar);
        // Without deposit kinds: per key, named after its last row.
        QCOMPARE(d.rincianNonStandar(), (QList<TotalBiayaSpr>{{QStringLiteral("Biaya Pinggir Baru"), 15'000'000},
                                                              {QStringLiteral("tambahan row"), 12'500'000.4}}));
        // With kinds: every kind in the kinds' order, unknown keys left out.
        const DataSpr berjenis = rekam(fixture(), {{"5", "Biaya Pinggir", ""}, {"9", "Biaya Taman", ""}});
        QCOMPARE(berjenis.rincianNonStandar(), (QList<TotalBiayaSpr>{{QStringLiteral("Biaya Pinggir"), 15'000'000},
                                                                     {QStringLiteral("Biaya Taman"), 0}}));
        // Labels that end with a digit are not numbered again.
        const DataSpr satu = rekamDengan(
            {{"jadwal_pembayaran_cicilan", boost::json::array{boost::json::object{{"bookd_jns", "Uang Muka 1"}},
                                                              boost::json::object{{"bookd_jns", "uang muka 1"}}}}});
        // value(1) gives a default row when the list is too short, so a missing row fails the
        // comparison instead of reading past the end. The second label also shows the title case:
        // "uang muka 1" becomes "Uang Muka 1".
        QCOMPARE(satu.jadwal().value(1).label, QStringLiteral("Uang Muka 1"));
    }

    // The block decides first whether there is a fee at all, and only then does the amount of the
    // deposit row count. A-01 has no table entry and gets nothing despite its 12,500,000.4, while
    // "bb 7" with an amount of 0 falls back to the table's 12,000,000. A letter group that is in
    // the table still gives nothing when the number lies outside its range.
    void biayaRow_data()
    {
        QTest::addColumn<QString>("blok");
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<qint64>("biaya"); // -1: none
        // A fee is a whole number of rupiah: the 0.4 is gone from the result.
        QTest::newRow("baris ROW") << "BB-07"
                                   << "12500000.4" << qint64(12'500'000);
        // Lower case, a blank for the hyphen and a missing leading zero must still find the table
        // entry.
        QTest::newRow("baris nol: tabel") << "bb 7"
                                          << "0" << qint64(12'000'000);
        QTest::newRow("blok tanpa tabel") << "A-01"
                                          << "12500000.4" << qint64(-1);
        QTest::newRow("nomor di luar rentang") << "FA-05"
                                               << "0" << qint64(-1);
    }
    void biayaRow()
    {
        QFETCH(QString, blok);
        QFETCH(QString, nominal);
        QFETCH(qint64, biaya);
        boost::json::object o = fixture();
        o["sprop_blok"] = blok.toStdString();
        // Changes the last deposit row, so this relies on the ROW deposit being the last one in
        // the fixture. A row added after it there would make the test change the wrong amount.
        o["jadwal_pembayaran_titipan"].as_array().back().as_object()["bookd3_ttp_nom"] = nominal.toStdString();
        const std::optional<qint64> row = rekam(o).biayaRow();
        // An empty result is mapped to -1, the marker used in the column, so that one comparison
        // covers both outcomes.
        QCOMPARE(row.value_or(-1), biaya);
    }

    // The project code is the text between "SPR-" and the first "/". "SPR-KWL/0012/III/2024" gives
    // KWL; without the prefix, without a slash, with nothing between them or in lower case the
    // code is empty, and the template is then not the KWL one.
    void nomorDanTemplate_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<bool>("kwl");
        QTest::newRow("KWL") << "SPR-KWL/0012/III/2024"
                             << "KWL" << true;
        QTest::newRow("proyek lain") << "SPR-GAR/0031/III/2024"
                                     << "GAR" << false;
        QTest::newRow("huruf kecil") << "SPR-kwl/0012"
                                     << "" << false;
        QTest::newRow("tanpa SPR-") << "KWL/0012"
                                    << "" << false;
        QTest::newRow("kode kosong") << "SPR-/001"
                                     << "" << false;
        QTest::newRow("tanpa garis miring") << "SPR-KWL"
                                            << "" << false;
    }
    void nomorDanTemplate()
    {
        QFETCH(QString, nomor);
        QFETCH(QString, kode);
        QFETCH(bool, kwl);
        const DataSpr d = rekamDengan({{"book_no", boost::json::string(nomor.toStdString())}});
        // The number itself comes back unchanged even where no code can be read from it.
        QCOMPARE(d.nomor(), nomor);
        QCOMPARE(d.kodeProyek(), kode);
        QCOMPARE(d.templat() == TemplateSpr::kwl, kwl);
    }

    // The name is built as "SPR", number, buyer and ".pdf" with blanks between. Slashes turn into
    // hyphens, so "SPR-KWL/0012/III/2024" becomes "SPR-KWL-0012-III-2024", while the other
    // characters that file systems refuse are dropped, which makes "A\B:C*D?E"F<G>H|I" into
    // "ABCDEFGHI".
    void namaFile_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("file");
        QTest::newRow("contoh") << "SPR-KWL/0012/III/2024"
                                << "Siti"
                                << "SPR SPR-KWL-0012-III-2024 Siti.pdf";
        QTest::newRow("tanda terlarang") << "SPR-GAR/1"
                                         << "A\\B:C*D?E\"F<G>H|I"
                                         << "SPR SPR-GAR-1 ABCDEFGHI.pdf";
        // A "/" in the name must not turn the name into a folder path.
        QTest::newRow("garis miring di nama") << "SPR-GAR/2"
                                              << "Budi S/O Ali"
                                              << "SPR SPR-GAR-2 Budi S-O Ali.pdf";
    }
    void namaFile()
    {
        QFETCH(QString, nomor);
        QFETCH(QString, nama);
        QFETCH(QString, file);
        QCOMPARE(rekamDengan({{"book_no", boost::json::string(nomor.toStdString())},
                              {"cus_nm", boost::json::string(nama.toStdString())}})
                     .namaFile(),
                 file);
    }

    // The project's city wins over the address: the first row expects SIDOARJO although the
    // address names Kota Malang. Without it the address is searched for "Kab.", "Kabupaten" or
    // "Kota" and the result is put in capitals, with the short form written out as KABUPATEN. A
    // bare place name without one of these words gives an empty result.
    void kotaTtd_data()
    {
        QTest::addColumn<QString>("kota");
        QTest::addColumn<QString>("alamat");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("kota proyek") << "Sidoarjo"
                                     << "Jl. Mawar 1, Kota Malang"
                                     << "SIDOARJO";
        QTest::newRow("kab.") << ""
                              << "Jl. Mawar 1, Kab. Sukamaju"
                              << "KABUPATEN SUKAMAJU";
        QTest::newRow("kabupaten") << ""
                                   << "Jl. Melati 2, Kabupaten Sukamaju"
                                   << "KABUPATEN SUKAMAJU";
        QTest::newRow("kota") << ""
                              << "Jl. Melati 2, Kota Sukamaju"
                              << "KOTA SUKAMAJU";
        QTest::newRow("tidak ada") << ""
                                   << "Jl. Melati 2, Sukamaju"
                                   << "";
    }
    void kotaTtd()
    {
        QFETCH(QString, kota);
        QFETCH(QString, alamat);
        QFETCH(QString, hasil);
        boost::json::object o = fixture();
        o["prj_alm"] = alamat.toStdString();
        // With an empty city the record gets no project at all, not a project whose city is blank.
        std::optional<Proyek> p;
        if (!kota.isEmpty())
            p = proyekDengan(QString()), p->kota = kota;
        QCOMPARE(rekam(o, {}, p).kotaTtd(), hasil);
    }

    // Amounts are written with dots between thousands, a comma before the decimals and exactly two
    // decimals, whatever the locale of the machine running the test.
    void format_data()
    {
        QTest::addColumn<double>("angka");
        QTest::addColumn<QString>("teks");
        QTest::newRow("sen dibulatkan") << 1234567.891 << "1.234.567,89";
        QTest::newRow("nol") << 0.0 << "0,00";
        QTest::newRow("negatif") << -1500.0 << "-1.500,00";
        QTest::newRow("pecahan") << 0.4 << "0,40";
        QTest::newRow("pecahan negatif") << -0.4 << "-0,40";
        // 0.125 has an exact binary form, so this is a true tie: rounding half up gives 0,13,
        // while rounding half to even would give 0,12.
        QTest::newRow("setengah sen naik") << 0.125 << "0,13";
        QTest::newRow("juta") << 1000000.0 << "1.000.000,00";
        QTest::newRow("ratusan") << 1234.5 << "1.234,50";
        // Rounded to nothing: no minus sign before the zero.
        QTest::newRow("negatif nyaris nol") << -0.004 << "0,00";
        // Floating-point sums seldom end at exactly 0. Here 0.1 + 0.2 - 0.3 leaves about 5.6e-17,
        // and taking off 1e-9 makes it slightly negative, which must not show up as "-0,00".
        QTest::newRow("sisa hitungan negatif") << (0.1 + 0.2 - 0.3 - 1e-9) << "0,00";
    }
    void format()
    {
        QFETCH(double, angka);
        QFETCH(QString, teks);
        QCOMPARE(angkaSpr(angka), teks);
    }

    void tanggalDanJudul()
    {
        // Months are English short names even though the letter is in Indonesian; December shows
        // the difference, as Indonesian would have "Des".
        QCOMPARE(tglSpr(QDate(2024, 3, 5)), QStringLiteral("05-Mar-2024"));
        QCOMPARE(tglSpr(QDate(2023, 12, 31)), QStringLiteral("31-Dec-2023"));
        QCOMPARE(tglSpr(std::nullopt), QString());
        // judul() trims the text and reduces runs of blanks to one, and it writes SBUM and PPN in
        // capitals where plain title case would give "Sbum" and "Ppn".
        QCOMPARE(spr::judul(QStringLiteral(" uang  muka 1 ")), QStringLiteral("Uang Muka 1"));
        QCOMPARE(spr::judul(QStringLiteral("biaya sbum")), QStringLiteral("Biaya SBUM"));
        QCOMPARE(spr::judul(QStringLiteral("2b ppn")), QStringLiteral("2B PPN"));
        QCOMPARE(judulKapitalSpr(QStringLiteral("KOTA sukamaju")), QStringLiteral("Kota Sukamaju"));
        // Unlike judul(), judulKapitalSpr() changes only the case of the letters: the double blank
        // and the trailing blank stay.
        QCOMPARE(judulKapitalSpr(QStringLiteral("KABUPATEN  sukamaju ")), QStringLiteral("Kabupaten  Sukamaju "));
    }

    // The schedule keys must hold lists: anything else fails the letter.
    void jadwalBukanDaftar()
    {
        // Building the record succeeds with the broken value. The error comes up only when the
        // schedule is read.
        const DataSpr d = rekamDengan({{"jadwal_pembayaran_cicilan", "rusak"}});
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, d.jadwal());
        // The same fault reaches a caller of the printing function as GagalSpr, raised when the
        // result is awaited, and not as the DataTidakValid of the record.
        QVERIFY_THROWS_EXCEPTION(GagalSpr, tunggu(buatSprPdf(d)));
        // Entries that are not objects are skipped; null is an empty list.
        const DataSpr campur = rekamDengan(
            {{"jadwal_pembayaran_cicilan", boost::json::array{"x", boost::json::object{{"bookd_jns", "KPR"}}}},
             {"jadwal_pembayaran_titipan", nullptr}});
        QCOMPARE(campur.jadwal().size(), 1);
        QCOMPARE(campur.nonStandar().size(), 0);
    }

    // The columns ada and tidakAda hold texts that must and must not be on page 1, and halaman2
    // those of page 2. The unwanted texts are mostly wordings of the other template, so a record
    // printed with the wrong one fails on both lists.
    void pdf_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QStringList>("ada");
        QTest::addColumn<QStringList>("tidakAda");
        QTest::addColumn<QStringList>("halaman2");
        QTest::addColumn<int>("halaman"); // the KWL letter of a block with a ROW fee has the statement
        QTest::newRow("standar") << "SPR-GAR/0031/III/2024"
                                 << QStringList{"Yang bertandatangan di bawah ini :",
                                                "Alamat KTP",
                                                "Rumah",
                                                "GRIYA ASRI RESIDENCE",
                                                "V.A Syarat dan Kondisi",
                                                "Diskon Uang Muka",
                                                "Materai",
                                                "468-155-7720",
                                                "Griya Asri Residence"}
                                 << QStringList{"Rmh", "IV. Syarat dan Kondisi", "Demikian Surat Pesanan"}
                                 << QStringList{"Jenis Pembayaran",    "Biaya Pinggir Baru 2 20-May-2024 7.500.000,00",
                                                "TOTAL 27.500.000,40", "( Budi Santoso )",
                                                "( Dimas Prasetyo )",  "Griya Asri Residence"}
                                 << 2;
        // The expected page 2 texts run across table cells, so they check the reading order too.
        // Rows are numbered on through both tables: 1 and 2 stand in the first, 3 in the second,
        // whose row has no due date and goes straight from number to amount.
        QTest::newRow("kwl")
            << "SPR-KWL/0012/III/2024"
            << QStringList{"Yang bertanda tangan dibawah ini :",
                           "Nomor Tlp",
                           "Rmh",
                           "UM Sendiri",
                           "IV. Syarat dan Kondisi",
                           "Material",
                           "Demikian Surat Pesanan"}
            << QStringList{"Alamat KTP", "V.A Syarat", "GRIYA ASRI RESIDENCE"}
            << QStringList{"1 Biaya Pinggir Baru : Rp. 15.000.000,00", "TOTAL BIAYA NON STANDARD Rp. 27.500.000,40",
                           "No Jth. Tempo Nominal 1 20-Apr-2024 7.500.000,00 2 20-May-2024 7.500.000,00",
                           "No Jth. Tempo Nominal 3 12.500.000,40", "KONSUMEN Budi Santoso MARKETING Dimas Prasetyo"}
            << 3;
    }
    void pdf()
    {
        QFETCH(QString, nomor);
        QFETCH(QStringList, ada);
        QFETCH(QStringList, tidakAda);
        QFETCH(QStringList, halaman2);
        QFETCH(int, halaman);
        // Only the booking number differs between the two runs, so the choice of template follows
        // from that number alone.
        const DataSpr d = rekamDengan({{"book_no", boost::json::string(nomor.toStdString())}});
        const QByteArray bytes = tunggu(buatSprPdf(d));
        QVERIFY(bytes.startsWith("%PDF"));
        // The search runs over the raw bytes, so it needs the font's description to be written as
        // plain text in the PDF and not inside a compressed stream.
        QVERIFY(bytes.contains("/FontFile2")); // Inter embedded
        Pdf pdf(bytes);
        QCOMPARE(pdf.dok.status(), QPdfDocument::Status::Ready);
        QCOMPARE(pdf.dok.pageCount(), halaman);
        QCOMPARE(pdf.dok.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("SPR ") + nomor);
        QCOMPARE(pdf.dok.metaData(QPdfDocument::MetaDataField::Creator).toString(), QStringLiteral("Lotwise"));
        // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.28 by 841.89. The tolerance of
        // one point leaves room for rounding by the PDF writer.
        const QSizeF a4 = pdf.dok.pagePointSize(0);
        QVERIFY2(qAbs(a4.width() - 595.28) < 1 && qAbs(a4.height() - 841.89) < 1,
                 qPrintable(QString::number(a4.width())));
        const QString teks = pdf.teks(0);
        // Texts both templates share on page 1. The TOTAL of 393.000.000,50 is the sum of the
        // schedule rows, 5 + 20 + 20 + 4 + 4.0000005 + 340 million, and differs from the all-in
        // price of 424.300.000,00 printed on the same page.
        const QStringList umum{"SURAT PESANAN DAN KONFIRMASI PEMBELIAN",
                               "Tanggal : 05-Mar-2024",
                               "Nomor : " + nomor,
                               "Budi Santoso",
                               "Blok/No : BB-07",
                               "Type : T36",
                               "LT/LB : 72 / 36",
                               "Hook",
                               "424.300.000,00",
                               "84.300.000,00",
                               "8.000.000,50",
                               "Uang Muka 2",
                               "SBUM 2",
                               "05-Apr-2024",
                               "TOTAL",
                               "393.000.000,50",
                               "( Dimas Prasetyo )",
                               "( Budi Santoso )",
                               "Materai 10.000,-",
                               "WIRANIAGA/SALES",
                               "PIMPINAN",
                               "Pembayaran :"};
        for (const QString &t : umum + ada)
            QVERIFY2(teks.contains(t), qPrintable(t + " not in: " + teks));
        for (const QString &t : tidakAda)
            QVERIFY2(!teks.contains(t), qPrintable(t));
        // Heading, number, block, buyer, place and date are expected on page 2 of both templates,
        // together with the texts of the row. The record has no project, so this place does not
        // come from a project's city.
        const QString kedua = pdf.teks(1);
        for (const QString &t :
             halaman2 + QStringList{"JADWAL (TERMIN) PEMBAYARAN BIAYA NON STANDAR", "NO SPKP : " + nomor,
                                    "BLOK : BB-07", "NAMA : Budi Santoso", "KABUPATEN SIDOARJO, 05-Mar-2024", "Note:"})
            QVERIFY2(kedua.contains(t), qPrintable(t + " not in: " + kedua));
    }

    // An empty schedule still has its heading and a TOTAL of 0,00; without a sub-category or a
    // sales name no box or brackets are printed.
    void pdfKosong()
    {
        // A lone "-" counts as empty just like "", so both spellings of a missing value are tried
        // here.
        const DataSpr d = rekamDengan(
            {{"jadwal_pembayaran_cicilan", boost::json::array{}}, {"subkategori_nama", "-"}, {"mrk_nm", ""}});
        Pdf pdf(tunggu(buatSprPdf(d)));
        const QString teks = pdf.teks(0);
        // The column headings and TOTAL are expected side by side, which proves that no row is
        // printed between them.
        QVERIFY2(teks.contains("Jenis Pembayaran Tgl Jth. Tempo Nominal TOTAL 0,00"), qPrintable(teks));
        QVERIFY(!teks.contains("Hook"));
        QVERIFY(!teks.contains("(  )"));
    }

    // Page 2 without deposit rows, booking date or buyer name: the standard page says so, the
    // KWL page lists every deposit kind at 0,00 under two heading-only tables.
    void pdfHalaman2Kosong_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QStringList>("ada");
        QTest::addColumn<int>("halaman");
        QTest::newRow("standar") << "SPR-GAR/0031/III/2024" << QStringList{"Tidak ada jadwal pembayaran"} << 2;
        // Without a ROW deposit row the block's entry of the ROW table still gives the statement.
        QTest::newRow("kwl") << "SPR-KWL/0012/III/2024"
                             << QStringList{"1 Biaya Pinggir : Rp. 0,00 2 Biaya Taman : Rp. 0,00",
                                            "TOTAL BIAYA NON STANDARD Rp. 0,00",
                                            "No Jth. Tempo Nominal No Jth. Tempo Nominal"}
                             << 3;
    }
    void pdfHalaman2Kosong()
    {
        QFETCH(QString, nomor);
        QFETCH(QStringList, ada);
        QFETCH(int, halaman);
        // The four changes need rekam() directly, since the deposit kinds and the project are
        // passed as well.
        boost::json::object o = fixture();
        o["book_no"] = nomor.toStdString();
        o["jadwal_pembayaran_titipan"] = boost::json::array{};
        // An all-zero date is no calendar date and has to count as missing. The place is then
        // printed with its comma and no date behind it, which the checks for "SIDOARJO," and
        // against "Mar-2024" confirm.
        o["book_tgl"] = "0000-00-00";
        o["cus_nm"] = "";
        const DataSpr d = rekam(o, {{"5", "Biaya Pinggir", ""}, {"9", "Biaya Taman", ""}}, proyekDengan(QString()));
        Pdf pdf(tunggu(buatSprPdf(d)));
        // The KWL letter keeps its third page with no deposit rows at all, for the same reason as
        // the "baris nol: tabel" row of biayaRow(): the block's table entry supplies the fee.
        QCOMPARE(pdf.dok.pageCount(), halaman);
        const QString kedua = pdf.teks(1);
        for (const QString &t : ada + QStringList{"SIDOARJO,"})
            QVERIFY2(kedua.contains(t), qPrintable(t + " not in: " + kedua));
        QVERIFY(!kedua.contains("(  )"));
        QVERIFY(!kedua.contains("Mar-2024"));
    }

    // A downloaded logo takes the project name's place in the logo boxes; bytes that are no
    // picture leave the name there.
    void pdfLogoUnduhan()
    {
        // A plain coloured area is enough: the test only needs bytes that decode as a picture and
        // bring no text of their own onto the page.
        QImage gambar(60, 20, QImage::Format_RGB32);
        gambar.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer tulis(&png);
        tulis.open(QIODevice::WriteOnly);
        QVERIFY(gambar.save(&tulis, "PNG"));
        // The flag says whether the project name is expected as text. Both entries must have the
        // same pair type for the list to compile, hence the explicit QByteArray.
        for (const auto &[logo, nama] : {std::pair{png, false}, std::pair{QByteArray("bukan gambar"), true}}) {
            // The bytes go straight into the record, so the project's logo address stays empty and
            // no network is involved.
            Pdf pdf(tunggu(buatSprPdf(rekam(fixture(), {}, proyekDengan(QString()), logo))));
            QCOMPARE(pdf.teks(0).contains("Griya Asri Residence"), nama);
            QCOMPARE(pdf.teks(1).contains("Griya Asri Residence"), nama);
        }
    }

    // A schedule too long for the column is set smaller: every row and the total stay on page 1.
    void pdfJadwalPanjang()
    {
        // 48 instalments of 1,000,000 give the expected total of 48,000,000. Their shared due date
        // does not matter; the number of rows does.
        boost::json::array baris;
        for (int i = 1; i <= 48; ++i)
            baris.push_back(boost::json::object{{"bookd_termin", std::to_string(i)},
                                                {"bookd_jns", "Angsuran"},
                                                {"bookd_tgl_Tempo", "2024-04-05"},
                                                {"bookd_nom", "1000000"}});
        Pdf pdf(tunggu(buatSprPdf(rekamDengan({{"jadwal_pembayaran_cicilan", baris}}))));
        // The count of two shows that the rows did not push anything onto an extra page. The last
        // row, the total and the next heading are then looked for on page 1, since any of them
        // could be cut off without changing the count.
        QCOMPARE(pdf.dok.pageCount(), 2);
        const QString teks = pdf.teks(0);
        QVERIFY2(teks.contains("Angsuran 48") && teks.contains("TOTAL 48.000.000,00"), qPrintable(teks));
        QVERIFY(teks.contains("III. Harga Belum Termasuk Biaya"));
    }

    // The ROW statement of a KWL letter: both parties, the unit, the fee of the ROW deposit row
    // without decimals, the place and date, the signatures and the contractor's account.
    void suratPernyataanRow_data()
    {
        QTest::addColumn<QString>("alamatProyek");
        QTest::addColumn<QStringList>("ada");
        QTest::newRow("kota proyek") << "Jl. Raya Darmo 5, Kota Surabaya" << QStringList{"Kota Surabaya, 05-Mar-2024"};
        // The build's default city of the KWL project.
        QTest::newRow("tanpa kota: kota bawaan") << "" << QStringList{"Kabupaten Sidoarjo, 05-Mar-2024"};
    }
    void suratPernyataanRow()
    {
        QFETCH(QString, alamatProyek);
        QFETCH(QStringList, ada);
        boost::json::object o = fixture();
        // The number is set explicitly because the statement belongs to the KWL template.
        o["book_no"] = "SPR-KWL/0012/III/2024";
        o["prj_alm"] = alamatProyek.toStdString();
        // No project is passed, so the city must come from the address or, where that is empty,
        // from the default.
        Pdf pdf(tunggu(buatSprPdf(rekam(o))));
        QCOMPARE(pdf.dok.pageCount(), 3);
        const QString ketiga = pdf.teks(2);
        // The fee is the deposit row's 12,500,000.4 without its decimals. Name and address of the
        // first party are in capitals, but the signature keeps the name as entered. The unit reads
        // 36/72, building before land, the reverse of "LT/LB : 72 / 36" on page 1.
        const QStringList umum{"SURAT PERNYATAAN",
                               "Yang bertanda tangan di bawah ini Pihak Pertama:",
                               "Nama Lengkap : BUDI SANTOSO",
                               "Alamat Lengkap : JL. KENANGA NO. 7 RT 02 RW 05, SIDOARJO",
                               "Nomor Telp : 081234567890",
                               "Dengan ini memberikan tanggung jawab pekerjaan kepada Pihak Kedua:",
                               "rumah tipe 36/72",
                               "blok BB-07",
                               "Rp. 12.500.000.",
                               "PIHAK PERTAMA,",
                               "PIHAK KEDUA,",
                               "( Budi Santoso )",
                               "Note:"};
        for (const QString &t : umum + ada)
            QVERIFY2(ketiga.contains(t), qPrintable(t + " not in: " + ketiga));
    }

    // The result is building area, slash, land area. Decimals that are all zeros are dropped, so
    // 36.00 becomes 36 and 90.0 becomes 90, while 45.50 stays as written. If the building area is
    // 0 or the land area is missing, the unit type is used instead of half a pair.
    void tipeLuas_data()
    {
        QTest::addColumn<QString>("bangunan");
        QTest::addColumn<QString>("tanah");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("luas") << "36.00"
                              << "72"
                              << "36/72";
        QTest::newRow("desimal tetap") << "45.50"
                                       << "90.0"
                                       << "45.50/90";
        QTest::newRow("bangunan 0: tipe") << "0"
                                          << "72"
                                          << "T36";
        QTest::newRow("tanpa tanah: tipe") << "36"
                                           << ""
                                           << "T36";
    }
    void tipeLuas()
    {
        QFETCH(QString, bangunan);
        QFETCH(QString, tanah);
        QFETCH(QString, hasil);
        // The type is set here too, so the expected fallback T36 does not depend on the fixture.
        const DataSpr d = rekamDengan({{"sprop_luas_b", boost::json::string(bangunan.toStdString())},
                                       {"sprop_luas_t", boost::json::string(tanah.toStdString())},
                                       {"sprop_type", "T36"}});
        QCOMPARE(spr::tipeLuas(d), hasil);
    }

    // Pictures of both pages of both templates, to look at by eye: only when LOTWISE_GAMBAR
    // names a folder to write them into.
    void gambarHalaman()
    {
        // QSKIP leaves the slot at once and marks it as skipped, so a normal run neither writes
        // files nor fails.
        const QString folder = uji::folderGambarPolos();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        for (const char *nomor : {"SPR-GAR/0031/III/2024", "SPR-KWL/0012/III/2024"}) {
            const DataSpr d = rekamDengan({{"book_no", nomor}});
            Pdf pdf(tunggu(buatSprPdf(d)));
            for (int i = 0; i < pdf.dok.pageCount(); ++i) {
                // Two pixels per point make an A4 page about 1191 by 1684 pixels, enough to read
                // the small print.
                const QImage gambar = pdf.dok.render(i, (pdf.dok.pagePointSize(i) * 2).toSize());
                // The project code and page number keep the names apart, as in spr-gar-1.png and
                // spr-kwl-3.png. A later run into the same folder overwrites the earlier pictures.
                const QString berkas =
                    QStringLiteral("%1/spr-%2-%3.png").arg(folder, d.kodeProyek().toLower()).arg(i + 1);
                QVERIFY2(gambar.save(berkas), qPrintable(berkas));
            }
        }
    }

    // Only an answer with status 200 that comes in time counts as a logo. Every other row must
    // give an empty result, not an exception.
    void ambilLogo_data()
    {
        QTest::addColumn<QString>("berkas");
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("dapat");
        QTest::newRow("200") << "logo.png" << JawabanUji::dengan(200, "PNGDATA", "image/png") << true;
        QTest::newRow("404") << "logo.png" << JawabanUji::dengan(404, "tidak ada", "text/plain") << false;
        // The body and type are the same as in the good answer, so the status alone has to cause
        // the refusal.
        QTest::newRow("500") << "logo.png" << JawabanUji::dengan(500, "PNGDATA", "image/png") << false;
        // The delay of 3000 ms is well above the 500 ms that ambilLogo() gives the request.
        QTest::newRow("waktu habis") << "logo.png" << JawabanUji::dengan(200, "PNGDATA", "image/png").ditunda(3000)
                                     << false;
        // Kavera puts an uploaded file name into the address as it is, blanks included.
        QTest::newRow("nama berspasi") << "logo proyek.png" << JawabanUji::dengan(200, "PNGDATA", "image/png") << true;
    }
    void ambilLogo()
    {
        QFETCH(QString, berkas);
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, dapat);
        uji::ServerUji server;
        // The server knows the path in encoded form, while the project's address below holds the
        // bare file name. "logo proyek.png" is therefore found only if the blank goes out as %20.
        server.jawab("/gambar/" + QUrl::toPercentEncoding(berkas), jawaban);
        const std::optional<QByteArray> logo =
            tunggu(lotwise::ambilLogo(proyekDengan(server.alamat() + "/gambar/" + berkas), 500));
        QCOMPARE(logo.has_value(), dapat);
        if (dapat)
            QCOMPARE(*logo, QByteArray("PNGDATA"));
        // Exactly one request, also after an error or a time-out: a failed fetch is not tried
        // again.
        QCOMPARE(server.jumlah(), 1);
        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("GET"));
        // A logo is fetched as a plain public file, so neither the login nor the company code may
        // go out with the request.
        QVERIFY(!r.punyaHeader("Authorization"));
        QVERIFY(!r.punyaHeader("X-KVR-Company-Code"));
        QVERIFY(uji::tungguJaringanSepi());
    }

    // The body is read up to the limit and no further: a larger answer gives nothing, whether it
    // announces its length or streams without one.
    void ambilLogoBatas_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("dapat");
        // The limit passed in ambilLogoBatas() is 4096 bytes, so the two bodies lie exactly on it
        // and one byte above. The sizes here and the limit there have to change together.
        const QByteArray pas(4096, 'x');
        const QByteArray lebih(4097, 'x');
        // Each piece of 3000 bytes is below the limit, but together they make 6000. With chunked
        // transfer no length is announced, so only a count kept across the pieces can notice it.
        JawabanUji mengalir = JawabanUji::dengan(200, {}, "image/png");
        mengalir.potongan = {QByteArray(3000, 'x'), QByteArray(3000, 'x')};
        mengalir.chunked = true;
        QTest::newRow("tepat batas") << JawabanUji::dengan(200, pas, "image/png") << true;
        QTest::newRow("lewat satu byte") << JawabanUji::dengan(200, lebih, "image/png") << false;
        QTest::newRow("tanpa panjang, lewat") << mengalir << false;
        // Refused on its header, before the rest comes.
        JawabanUji bohong = JawabanUji::dengan(200, {}, "image/png");
        bohong.potongan = {pas, pas};
        bohong.jedaMs = 3000;
        bohong.headers = {{"Content-Length", "999999999"}};
        QTest::newRow("panjang diumumkan lewat") << bohong << false;
    }
    void ambilLogoBatas()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, dapat);
        uji::ServerUji server;
        server.jawab("/logo.png", jawaban);
        const std::optional<QByteArray> logo =
            tunggu(lotwise::ambilLogo(proyekDengan(server.alamat() + "/logo.png"), 5000, 4096));
        QCOMPARE(logo.has_value(), dapat);
        // The size is checked as well, so that a body cut short does not pass for a complete one.
        if (dapat)
            QCOMPARE(logo->size(), 4096);
        QVERIFY(!server.terakhir().punyaHeader("Authorization"));
        QVERIFY(uji::tungguJaringanSepi());
    }

    // Only web addresses are fetched: nothing is asked for any other scheme.
    void ambilLogoSkema_data()
    {
        // None of these may give a result. The file address points at a local path and the data
        // address carries its content within itself, so both could yield bytes without any web
        // server; the last has a web scheme but no host to ask.
        QTest::addColumn<QString>("alamat");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/logo.png";
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
        QTest::newRow("tanpa host") << "http:///logo.png";
    }
    void ambilLogoSkema()
    {
        QFETCH(QString, alamat);
        QCOMPARE(tunggu(lotwise::ambilLogo(proyekDengan(alamat), 500)), std::optional<QByteArray>());
    }

    // No project, a project without an address and text that is no web address are all ordinary
    // cases: each gives an empty result without throwing, so a caller needs no check of its own
    // beforehand.
    void ambilLogoTanpaAlamat()
    {
        QCOMPARE(tunggu(lotwise::ambilLogo(std::nullopt)), std::optional<QByteArray>());
        QCOMPARE(tunggu(lotwise::ambilLogo(proyekDengan(QString()))), std::optional<QByteArray>());
        QCOMPARE(tunggu(lotwise::ambilLogo(proyekDengan(QStringLiteral("bukan alamat")))), std::optional<QByteArray>());
    }
};

// Creates the application object before the slots run; the network replies need its event loop,
// and drawing text needs its fonts. Since the class with Q_OBJECT stands in a .cpp, the moc output
// has to be included after it, or the link fails.
QTEST_MAIN(SprTest)
#include "spr_test.moc"
