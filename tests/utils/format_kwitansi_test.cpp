/*
 * Checks the text pieces of a receipt: amounts in words and figures, dates, payment notes, bank
 * and city names, account numbers, block codes and the PDF file name. Each table slot ending in
 * _data feeds the slot of the same name without that ending, which runs once per row and shares no
 * state with the others. Most expected texts are compared through QTEST, which looks the value up
 * in the current row by column name, so a renamed column must be renamed in both slots.
 */
#include "utils/format_kwitansi.h"

#include <QTest>
#include <QTimeZone>

#include <limits>

using namespace lotwise;

namespace {
// The two ends of the qint64 range. The magnitude of min is one more than maks, so a formatter
// can't simply negate it.
constexpr qint64 maks = std::numeric_limits<qint64>::max();
constexpr qint64 min = std::numeric_limits<qint64>::min();
} // namespace

class FormatKwitansiTest : public QObject {
    Q_OBJECT

private slots:
    // terbilang, rpKwitansi and rpKoma of one amount.
    void uang_data()
    {
        // One amount goes through three formatters in a row: the words, the figures with dots and
        // ",00", and the figures with commas and no decimals.
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("kata");
        QTest::addColumn<QString>("rp");
        QTest::addColumn<QString>("koma");
        // Zero needs a word of its own, since spelling out only the non-zero groups would leave
        // nothing before "Rupiah".
        QTest::newRow("0") << qint64(0) << "Nol Rupiah"
                           << "Rp. 0,00"
                           << "Rp. 0";
        // Eleven is a single irregular word, while 12 in the next row follows the regular pattern
        // of digit and "Belas".
        QTest::newRow("11") << qint64(11) << "Sebelas Rupiah"
                            << "Rp. 11,00"
                            << "Rp. 11";
        QTest::newRow("12") << qint64(12) << "Dua Belas Rupiah"
                            << "Rp. 12,00"
                            << "Rp. 12";
        QTest::newRow("21") << qint64(21) << "Dua Puluh Satu Rupiah"
                            << "Rp. 21,00"
                            << "Rp. 21";
        QTest::newRow("115") << qint64(115) << "Seratus Lima Belas Rupiah"
                             << "Rp. 115,00"
                             << "Rp. 115";
        QTest::newRow("999") << qint64(999) << "Sembilan Ratus Sembilan Puluh Sembilan Rupiah"
                             << "Rp. 999,00"
                             << "Rp. 999";
        // One thousand is "Seribu", not "Satu Ribu". From 2000 on the count is spelled before
        // "Ribu".
        QTest::newRow("1000") << qint64(1000) << "Seribu Rupiah"
                              << "Rp. 1.000,00"
                              << "Rp. 1,000";
        QTest::newRow("2000") << qint64(2000) << "Dua Ribu Rupiah"
                              << "Rp. 2.000,00"
                              << "Rp. 2,000";
        QTest::newRow("100 000") << qint64(100'000) << "Seratus Ribu Rupiah"
                                 << "Rp. 100.000,00"
                                 << "Rp. 100,000";
        // The contracted form for one stops at thousands: a million takes "Satu Juta".
        QTest::newRow("1 000 000") << qint64(1'000'000) << "Satu Juta Rupiah"
                                   << "Rp. 1.000.000,00"
                                   << "Rp. 1,000,000";
        // The short form "Seribu" also holds for the thousands group inside a larger amount, so 1
        // 001 000 is "Satu Juta Seribu".
        QTest::newRow("1 001 000") << qint64(1'001'000) << "Satu Juta Seribu Rupiah"
                                   << "Rp. 1.001.000,00"
                                   << "Rp. 1,001,000";
        QTest::newRow("1 234 567") << qint64(1'234'567)
                                   << "Satu Juta Dua Ratus Tiga Puluh Empat Ribu Lima Ratus Enam Puluh Tujuh Rupiah"
                                   << "Rp. 1.234.567,00"
                                   << "Rp. 1,234,567";
        QTest::newRow("1 250 000") << qint64(1'250'000) << "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah"
                                   << "Rp. 1.250.000,00"
                                   << "Rp. 1,250,000";
        QTest::newRow("2 000 000") << qint64(2'000'000) << "Dua Juta Rupiah"
                                   << "Rp. 2.000.000,00"
                                   << "Rp. 2,000,000";
        QTest::newRow("a thousand million") << qint64(1'000'000'000) << "Satu Miliar Rupiah"
                                            << "Rp. 1.000.000.000,00"
                                            << "Rp. 1,000,000,000";
        // The words drop the minus sign, while both figure forms keep it, placed after "Rp. " and
        // before the first digit.
        QTest::newRow("-5 000") << qint64(-5000) << "Lima Ribu Rupiah"
                                << "Rp. -5.000,00"
                                << "Rp. -5,000";
        // "Triliun" is the largest unit, so its count may pass 999 and is itself spelled as a
        // number: 10^15 is 1000 times 10^12, which gives "Seribu Triliun".
        QTest::newRow("10^15") << qint64(1'000'000'000'000'000) << "Seribu Triliun Rupiah"
                               << "Rp. 1.000.000.000.000.000,00"
                               << "Rp. 1,000,000,000,000,000";
        // The count of trillions here is 9 223 372, so "Juta" and "Ribu" appear before "Triliun"
        // as part of that count, and again later for the rest of the amount.
        QTest::newRow("largest") << maks
                                 << "Sembilan Juta Dua Ratus Dua Puluh Tiga Ribu Tiga Ratus Tujuh Puluh Dua Triliun "
                                    "Tiga Puluh Enam Miliar Delapan Ratus Lima Puluh Empat Juta Tujuh Ratus Tujuh "
                                    "Puluh Lima Ribu Delapan Ratus Tujuh Rupiah"
                                 << "Rp. 9.223.372.036.854.775.807,00"
                                 << "Rp. 9,223,372,036,854,775,807";
        // The magnitude ends in 808 and doesn't fit in qint64, so the words must end in "Delapan",
        // where the largest value ends in "Tujuh".
        QTest::newRow("smallest") << min
                                  << "Sembilan Juta Dua Ratus Dua Puluh Tiga Ribu Tiga Ratus Tujuh Puluh Dua Triliun "
                                     "Tiga Puluh Enam Miliar Delapan Ratus Lima Puluh Empat Juta Tujuh Ratus Tujuh "
                                     "Puluh Lima Ribu Delapan Ratus Delapan Rupiah"
                                  << "Rp. -9.223.372.036.854.775.808,00"
                                  << "Rp. -9,223,372,036,854,775,808";
    }
    void uang()
    {
        QFETCH(qint64, n);
        QTEST(terbilang(n), "kata");
        QTEST(rpKwitansi(n), "rp");
        QTEST(rpKoma(n), "koma");
    }

    void tanggal_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("kwitansi");
        QTest::addColumn<QString>("inggris");
        QTest::addColumn<QString>("panjang");
        QTest::addColumn<QString>("jam");
        QTest::addColumn<QString>("ymd");
        // The day is padded to two digits except in the long form, which gives "5 Maret 2024".
        // That form also has Indonesian month names, while the two short forms use English
        // abbreviations.
        QTest::newRow("5 March 2024") << QDateTime(QDate(2024, 3, 5), QTime(7, 5, 9)) << "05-Mar-2024"
                                      << "05 Mar 2024"
                                      << "5 Maret 2024"
                                      << "05/03/2024 07:05:09"
                                      << "2024-03-05";
        // December tells the languages apart, "Dec" against "Desember", and the evening hour shows
        // that the clock runs to 23 and keeps its seconds.
        QTest::newRow("31 December, evening") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)) << "31-Dec-2023"
                                              << "31 Dec 2023"
                                              << "31 Desember 2023"
                                              << "31/12/2023 23:59:58"
                                              << "2023-12-31";
        // A year below 1000 is printed with the digits it has, even in the year-first form:
        // "999-05-01", not "0999-05-01".
        QTest::newRow("year without padding") << QDateTime(QDate(999, 5, 1), QTime(0, 0)) << "01-May-999"
                                              << "01 May 999"
                                              << "1 Mei 999"
                                              << "01/05/999 00:00:00"
                                              << "999-05-01";
        // At nine hours ahead of UTC this moment is 16:02:03 on 1 January in UTC. The expected
        // texts keep 2 January and 01:02:03, so a formatter that converted the value to UTC first
        // would fail on both date and time.
        QTest::newRow("in its own zone") << QDateTime(QDate(2024, 1, 2), QTime(1, 2, 3), QTimeZone(9 * 3600))
                                         << "02-Jan-2024"
                                         << "02 Jan 2024"
                                         << "2 Januari 2024"
                                         << "02/01/2024 01:02:03"
                                         << "2024-01-02";
        // A date and time that isn't valid gives empty text in all five forms, not a dash or a
        // zero date.
        QTest::newRow("invalid") << QDateTime() << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void tanggal()
    {
        QFETCH(QDateTime, t);
        // The date is taken from the value as stored, in its own zone, and only _jamCetak gets the
        // full date and time.
        QTEST(tglKwitansi(t.date()), "kwitansi");
        QTEST(tglInggris(t.date()), "inggris");
        QTEST(tglPanjangKwitansi(t.date()), "panjang");
        QTEST(_jamCetak(t), "jam");
        QTEST(ymdKwitansi(t.date()), "ymd");
    }

    void noted_data()
    {
        QTest::addColumn<QString>("metode");
        QTest::addColumn<QDate>("transfer"); // invalid: none
        QTest::addColumn<QString>("hasil");
        // Without a method the note starts with "TF", and without a transfer date it uses the date
        // that noted passes last, 5 March 2024.
        QTest::newRow("no method") << "" << QDate() << "TF TGL 05/03/24";
        // A transfer date replaces the other date, and the year is cut to two digits, so 2000
        // becomes "00".
        QTest::newRow("transfer date first") << "Bank Transfer" << QDate(2000, 11, 30) << "TF TGL 30/11/00";
        // The method is matched without regard to case or outer blanks, and both "Tunai" and
        // "cash" give "CASH".
        QTest::newRow("tunai") << " Tunai " << QDate() << "CASH TGL 05/03/24";
        QTest::newRow("cash") << "cash" << QDate() << "CASH TGL 05/03/24";
        // A method that is neither cash nor a transfer is put into the note under its own name in
        // capitals.
        QTest::newRow("giro") << "Giro" << QDate() << "GIRO TGL 05/03/24";
    }
    void noted()
    {
        QFETCH(QString, metode);
        QFETCH(QDate, transfer);
        // The table can't leave a cell out, so an invalid QDate marks a missing transfer date and
        // is turned into an empty optional here.
        const std::optional<QDate> tf = transfer.isValid() ? std::optional<QDate>(transfer) : std::nullopt;
        QTEST(notedKwitansi(metode, tf, QDate(2024, 3, 5)), "hasil");
    }

    // metodeKwitansi, namaBankLengkap, judulKapital, kotaKuitansi: one text in, one out.
    void teks_data()
    {
        // The key in this column picks the function to call, which lets four functions share one
        // table.
        QTest::addColumn<QString>("fungsi");
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("method blank") << "metode"
                                      << "  "
                                      << "";
        // The word "transfer" decides the result and the bank after it is lost.
        QTest::newRow("method transfer") << "metode"
                                         << "transfer bca"
                                         << "Bank Transfer";
        // Other methods are trimmed and put in title case, whatever case they came in.
        QTest::newRow("method other") << "metode"
                                      << " SETOR tunai "
                                      << "Setor Tunai";
        // The bank is found by its code at the start of the text, and the full name replaces
        // everything, the branch included.
        QTest::newRow("bank with branch") << "bank"
                                          << " bca kcp pusat "
                                          << "Bank Central Asia (BCA)";
        QTest::newRow("bank code alone") << "bank"
                                         << "btn"
                                         << "Bank Tabungan Negara (BTN)";
        QTest::newRow("bank mandiri") << "bank"
                                      << "Mandiri Syariah"
                                      << "Bank Mandiri";
        QTest::newRow("bank bjb") << "bank"
                                  << "BJB"
                                  << "Bank BJB";
        // A code has to end where the word ends: "BCAX" starts with "BCA" but is another word, so
        // the text comes back trimmed and otherwise unchanged.
        QTest::newRow("bank longer code kept") << "bank"
                                               << " BCAX "
                                               << "BCAX";
        QTest::newRow("bank unknown kept") << "bank"
                                           << "Bank Jago"
                                           << "Bank Jago";
        // Only letter case changes. The double space and the trailing blank both stay, so callers
        // that want clean edges have to trim first.
        QTest::newRow("title runs of spaces stay") << "judul"
                                                   << "BUDI  santoso "
                                                   << "Budi  Santoso ";
        QTest::newRow("title empty") << "judul"
                                     << ""
                                     << "";
        // The prefix is removed whatever its case, outer blanks go too, and the rest is put in
        // title case.
        QTest::newRow("city kab.") << "kota"
                                   << " KAB. PELITA JAYA "
                                   << "Pelita Jaya";
        // Both blanks after the prefix go with it, so the city doesn't start with a space.
        QTest::newRow("city kabupaten") << "kota"
                                        << "kabupaten  sidoarjo"
                                        << "Sidoarjo";
        QTest::newRow("city kota") << "kota"
                                   << "Kota Surabaya"
                                   << "Surabaya";
        // Removal happens once. Repeating it would turn "KOTA KOTA BARU" into "Baru" and lose part
        // of the name.
        QTest::newRow("city only one prefix") << "kota"
                                              << "KOTA KOTA BARU"
                                              << "Kota Baru";
        // A prefix counts only as a separate word, so "KOTABARU" stays whole and just changes
        // case.
        QTest::newRow("city prefix inside a word") << "kota"
                                                   << "KOTABARU"
                                                   << "Kotabaru";
        // With nothing after the prefix the text is kept, so the result isn't empty.
        QTest::newRow("city prefix alone") << "kota"
                                           << "Kab."
                                           << "Kab.";
    }
    void teks()
    {
        QFETCH(QString, fungsi);
        QFETCH(QString, masuk);
        QString hasil;
        // Any key not matched above falls to kotaKuitansi, so a new function needs its own branch
        // here as well as its rows.
        if (fungsi == QLatin1String("metode"))
            hasil = metodeKwitansi(masuk);
        else if (fungsi == QLatin1String("bank"))
            hasil = namaBankLengkap(masuk);
        else if (fungsi == QLatin1String("judul"))
            hasil = judulKapital(masuk);
        else
            hasil = kotaKuitansi(masuk);
        QTEST(hasil, "hasil");
    }

    void rekening_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("biasa");
        QTest::addColumn<QString>("btn");
        QTest::newRow("16 digits") << " 1234567890123456 "
                                   << "12345.67.89.012345.6"
                                   << "12345.67.89.0123456";
        // One digit fewer, or one more as in the next row, and the number is only trimmed.
        QTest::newRow("15 digits") << " 123456789012345 "
                                   << "123456789012345"
                                   << "123456789012345";
        QTest::newRow("17 digits") << "12345678901234567"
                                   << "12345678901234567"
                                   << "12345678901234567";
        // The dots make this text longer than sixteen characters and not all digits, so a number
        // already grouped passes through unchanged, even by the BTN form that groups differently.
        QTest::newRow("with dots") << "12345.67.89.012345.6"
                                   << "12345.67.89.012345.6"
                                   << "12345.67.89.012345.6";
        // These are sixteen digits too, but not 0 to 9. A test based on Unicode digits would group
        // them, while the rule takes ASCII digits only.
        QTest::newRow("non-ASCII digits") << "١٢٣٤٥٦٧٨٩٠١٢٣٤٥٦"
                                          << "١٢٣٤٥٦٧٨٩٠١٢٣٤٥٦"
                                          << "١٢٣٤٥٦٧٨٩٠١٢٣٤٥٦";
    }
    void rekening()
    {
        QFETCH(QString, masuk);
        QTEST(nomorRekening(masuk), "biasa");
        QTEST(nomorRekeningBtn(masuk), "btn");
    }

    void blok_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("huruf");
        QTest::addColumn<QString>("nomor");
        QTest::newRow("letters and number") << "A1-07"
                                            << "A1"
                                            << "07";
        // The split is at the last dash, so the block itself may contain one. Both parts are
        // trimmed: " C-2 - 11 " gives "C-2" and "11".
        QTest::newRow("last dash") << " C-2 - 11 "
                                   << "C-2"
                                   << "11";
        QTest::newRow("no dash") << " B12 "
                                 << "B12"
                                 << "";
        // A dash in first place doesn't split, because that would leave the block part empty. The
        // whole text stays in huruf.
        QTest::newRow("leading dash only") << "-07"
                                           << "-07"
                                           << "";
        // A closing dash does split: it is dropped and the number part is empty, the same number
        // as for text with no dash.
        QTest::newRow("dash at the end") << "D4-"
                                         << "D4"
                                         << "";
    }
    void blok()
    {
        QFETCH(QString, masuk);
        const BagianBlok b = pecahBlok(masuk);
        QTEST(b.huruf, "huruf");
        QTEST(b.nomor, "nomor");
    }

    void guna_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("tipe");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("hasil");
        // Kind, type and unit are joined with " - ", while the name follows after " a/n " and not
        // as a fourth joined part.
        QTest::newRow("all parts") << "UANG MUKA"
                                   << "Type 36"
                                   << "A-07"
                                   << "Budi"
                                   << "UANG MUKA - Type 36 - A-07 a/n Budi";
        // An empty kind is replaced by "PEMBAYARAN". The blank type disappears together with its
        // separator, and an empty name leaves out "a/n" as well.
        QTest::newRow("no kind, blanks dropped") << ""
                                                 << "  "
                                                 << "A-07"
                                                 << ""
                                                 << "PEMBAYARAN - A-07";
        // A kind of one blank isn't empty, so the default doesn't step in, yet it is dropped when
        // the parts are joined. Nothing is left before the name, and the result starts with the
        // space of " a/n ".
        QTest::newRow("blank kind dropped") << " "
                                            << ""
                                            << ""
                                            << "Ani"
                                            << " a/n Ani";
    }
    void guna()
    {
        QFETCH(QString, jenis);
        QFETCH(QString, tipe);
        QFETCH(QString, unit);
        QFETCH(QString, nama);
        QTEST(gunaPembayaran(jenis, tipe, unit, nama), "hasil");
    }

    void latin1()
    {
        // The long dash has no place in Latin-1 and becomes "?". The letter ÿ is code 255, the
        // last one that fits, so it checks the upper edge.
        QCOMPARE(_l1(QStringLiteral("Rp. 5.000 — ÿé")), QStringLiteral("Rp. 5.000 ? ÿé"));
        // a character outside the basic plane is one "?", a lone surrogate too
        QCOMPARE(_l1(QStringLiteral("a\U0001F600b")), QStringLiteral("a?b"));
        QCOMPARE(_l1(QString(QChar(0xD800)) + u'x'), QStringLiteral("?x"));
    }

    void namaFile_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QString>("hasil");
        // Slashes can't stand in a file name, and each one that stands alone becomes one
        // underscore.
        QTest::newRow("slashes") << "00042/KWT-ABC/III/24"
                                 << "Kuitansi No _ 00042_KWT-ABC_III_24.pdf";
        // Without the C++ escapes the text between A and B is nine reserved characters in a row,
        // and the whole run turns into a single underscore.
        QTest::newRow("runs made one") << "A\\/:*?\"<>|B"
                                       << "Kuitansi No _ A_B.pdf";
        QTest::newRow("plain") << "KW-17"
                               << "Kuitansi No _ KW-17.pdf";
    }
    void namaFile()
    {
        QFETCH(QString, nomor);
        QTEST(namaFileKwitansi(nomor), "hasil");
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc output is included below
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(FormatKwitansiTest)
#include "format_kwitansi_test.moc"
