/*
 * Checks receipt numbers built from a pattern with placeholders such as {NO} and {KODE}: composing
 * one, taking one apart, finding the next free counter and judging a number before printing.
 * FormatKwt holds code, pattern and digit count, and FormatKwt::dari chooses them from a project
 * and an optional stored setting. Most tests are data tables whose last columns hold the expected
 * values. cekNomorKwt combines the format with the numbers already used and the stored number, and
 * its findings are compared as text lines, order included.
 */
#include "models/format_kwt.h"

#include "build_config.h"
#include "services/pengaturan_peran.h"

#include <QTest>

using namespace lotwise;

namespace {

// This is also the expected built-in pattern, as bawaanDanDigit and the dari rows show, so a
// change of the default must be made here too.
const QString polaContoh = QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}");
// The day gives III for {BLN}, 03 for {BULAN}, 24 for {TH} and 2024 for {TAHUN}.
const QDate maret2024(2024, 3, 5);

Proyek proyek(const QString &kode, const QString &nama)
{
    Proyek p;
    p.id = QStringLiteral("7");
    p.kode = kode;
    p.nama = nama;
    return p;
}

// Findings as "level: text" lines, so that a failing comparison shows them.
QStringList baris(const QList<CekKwt> &temuan)
{
    // The level's integer value is the index, so this list has to keep the order of the enum.
    static const QStringList tingkat{QStringLiteral("ok"), QStringLiteral("info"), QStringLiteral("peringatan"),
                                     QStringLiteral("bahaya")};
    QStringList hasil;
    for (const CekKwt &c : temuan)
        hasil.append(tingkat.at(int(c.tingkat)) + QStringLiteral(": ") + c.teks);
    return hasil;
}

// Expected as the first line wherever neither a wrong format nor a use elsewhere is found.
const QString barisOk = QStringLiteral("ok: Nomor sesuai format & tidak dipakai transaksi lain (6 bulan terakhir).");

// Each pair is the receipt number first, then the transaction that uses it.
QList<NomorDipakai> pakai(std::initializer_list<std::pair<const char *, const char *>> daftar)
{
    QList<NomorDipakai> hasil;
    for (const auto &[kuitansi, transaksi] : daftar)
        hasil.append({QString::fromUtf8(kuitansi), QString::fromUtf8(transaksi)});
    return hasil;
}

} // namespace

class FormatKwtTest : public QObject {
    Q_OBJECT

private slots:
    void susun_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("pola");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QString>("hasil");
        const QString abc = QStringLiteral("ABC");
        // Only bare digits are composed: 42 is padded to 00042, then code, Roman month and
        // two-digit year are filled in.
        QTest::newRow("running number composed")
            << abc << polaContoh << 5 << "42" << maret2024 << "00042/KWT-ABC/III/24";
        // A text that is not purely digits is taken as a finished number and kept, whether it
        // follows the pattern or not; only blanks at its ends go.
        QTest::newRow("full number kept")
            << abc << polaContoh << 5 << "00042/KWT-ABC/III/24" << maret2024 << "00042/KWT-ABC/III/24";
        QTest::newRow("other form kept") << abc << polaContoh << 5 << " KW-17 " << maret2024 << "KW-17";
        QTest::newRow("blank") << abc << polaContoh << 5 << "  " << maret2024 << "";
        QTest::newRow("blanks around, three digits")
            << abc << polaContoh << 3 << " 7 " << maret2024 << "007/KWT-ABC/III/24";
        // Padding only lengthens: six digits stay six although the format asks for five.
        QTest::newRow("longer number stays whole")
            << abc << polaContoh << 5 << "123456" << maret2024 << "123456/KWT-ABC/III/24";
        // The pattern needs {KODE} but there is no code, so the padded digits stand alone, without
        // month and year.
        QTest::newRow("no code: digits alone") << "" << polaContoh << 5 << "7" << maret2024 << "00007";
        QTest::newRow("bare pattern") << ""
                                      << "{NO}" << 5 << "7" << maret2024 << "00007";
        // The two-digit year keeps its leading zero, so 2000 gives "00".
        QTest::newRow("year 2000") << abc << polaContoh << 5 << "42" << QDate(2000, 3, 5) << "00042/KWT-ABC/III/00";
        // A placeholder that occurs twice is filled in both times, here {NO} at the start and the
        // end.
        QTest::newRow("december, every placeholder") << abc << "{NO}-{BLN}-{BULAN}-{TAHUN}-{TH}-{KODE}-{NO}" << 4 << "9"
                                                     << QDate(2024, 12, 31) << "0009-XII-12-2024-24-ABC-0009";
        // Unknown names and lower-case {no} are no placeholders and stay as they are.
        QTest::newRow("other braces literal") << abc << "{X}{NO}{no}" << 2 << "1" << maret2024 << "{X}01{no}";
        // Only ASCII digits make a running number; these Arabic-Indic digits count as another
        // form.
        QTest::newRow("non-ASCII digits kept") << abc << polaContoh << 5 << "٤٢" << maret2024 << "٤٢";
    }
    void susun()
    {
        QFETCH(QString, kode);
        QFETCH(QString, pola);
        QFETCH(int, digit);
        QFETCH(QString, teks);
        QFETCH(QDate, tanggal);
        // QTEST compares the result with the column of the given name in the current row.
        QTEST(FormatKwt(kode, pola, digit).susun(teks, tanggal), "hasil");
    }

    void bawaanDanDigit()
    {
        QCOMPARE(FormatKwt::bawaan(), FormatKwt(QString(), polaContoh, 5));
        // A format is known when its pattern can be filled in. The default needs {KODE} and has no
        // code, while "{NO}/X" in the next check manages without one.
        QVERIFY(!FormatKwt::bawaan().dikenal());
        QVERIFY(FormatKwt(QString(), QStringLiteral("{NO}/X"), 5).dikenal());
        // digit counts from outside are held to 1..10
        QCOMPARE(FormatKwt(QString(), QStringLiteral("{NO}"), 0).digit(), 1);
        // The limit also bounds the padding: a count of a million gives ten characters, not a
        // million.
        QCOMPARE(FormatKwt(QString(), QStringLiteral("{NO}"), 1'000'000).susun(QStringLiteral("7"), maret2024),
                 QStringLiteral("0000000007"));
    }

    void dari_data()
    {
        // The first four columns are input, the last three the expected code, pattern and digits.
        QTest::addColumn<bool>("adaProyek");
        QTest::addColumn<QString>("kodeProyek");
        QTest::addColumn<QString>("namaProyek");
        QTest::addColumn<QByteArray>("setelan"); // the stored JSON value; empty: none
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("pola");
        QTest::addColumn<int>("digit");
        const QString lengkap = polaContoh;
        const QString polos = QString::fromUtf8(bangun::kwtPolosA);
        QTest::newRow("no project, no setting") << false << ""
                                                << "" << QByteArray() << "" << lengkap << 5;
        // The code is the run of letters at the start, in upper case: gar01 gives GAR.
        QTest::newRow("letters of the code") << true << "gar01"
                                             << "Griya Asri" << QByteArray() << "GAR" << lengkap << 5;
        // This code switches to the bare pattern, but KWL itself is still kept as the code.
        QTest::newRow("KWL code, bare pattern") << true << "KWL01"
                                                << "Griya" << QByteArray() << "KWL"
                                                << "{NO}" << 5;
        QTest::newRow("kwl with a dash") << true << "kwl-2"
                                         << "Griya" << QByteArray() << "KWL"
                                         << "{NO}" << 5;
        // A digit in front leaves no leading letters, so the code is empty while the full pattern
        // stays.
        QTest::newRow("code not starting with a letter") << true << "1ABC"
                                                         << "Griya" << QByteArray() << "" << lengkap << 5;
        // The word is put in lower case in the middle of a longer name, so it must be found in any
        // letter case and position. It decides the pattern only; the code still comes from PRM.
        QTest::newRow("name word, bare pattern")
            << true << "PRM" << (QStringLiteral("Perumahan ") + polos.toLower() + QStringLiteral(" Indah"))
            << QByteArray() << "PRM"
            << "{NO}" << 5;
        QTest::newRow("second name word") << true << "" << QString::fromUtf8(bangun::kwtPolosB) << QByteArray() << ""
                                          << "{NO}" << 5;
        // A valid setting outranks the project: pattern and code are trimmed, and the code is put
        // in upper case.
        QTest::newRow("setting with a code")
            << true << "GAR"
            << "Griya" << QByteArray(R"({"pola":" {NO}-{KODE} ","digit":3,"kode":" xy "})") << "XY"
            << "{NO}-{KODE}" << 3;
        // The setting's pattern replaces the bare one that KWL would bring, the missing code falls
        // back to the project's letters, and 25 digits are cut to 10.
        QTest::newRow("setting without a code")
            << true << "KWL9"
            << "Griya" << QByteArray(R"({"pola":"{NO}/{KODE}","digit":25})") << "KWL"
            << "{NO}/{KODE}" << 10;
        // Without {NO} no counter could be placed, so the whole setting is ignored: the digit
        // count returns to 5 instead of 3.
        QTest::newRow("setting without {NO} is dropped")
            << true << "GAR"
            << "Griya" << QByteArray(R"({"pola":"KWT-{KODE}","digit":3})") << "GAR" << lengkap << 5;
    }
    void dari()
    {
        QFETCH(bool, adaProyek);
        QFETCH(QString, kodeProyek);
        QFETCH(QString, namaProyek);
        QFETCH(QByteArray, setelan);
        std::optional<Proyek> p;
        if (adaProyek)
            p = proyek(kodeProyek, namaProyek);
        std::optional<AturKwt> a;
        // An empty text is not valid JSON and parse would throw, hence the check for "no setting"
        // above.
        if (!setelan.isEmpty())
            a = AturKwt::dariJson(boost::json::parse(setelan.toStdString()));
        const FormatKwt f = FormatKwt::dari(p, a);
        QTEST(f.kode(), "kode");
        QTEST(f.pola(), "pola");
        QTEST(f.digit(), "digit");
    }

    void urai_data()
    {
        QTest::addColumn<QString>("pola");
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<bool>("cocok");
        QTest::addColumn<QStringList>("bagian"); // name=value, in name order
        QTest::newRow("example") << polaContoh << "00042/KWT-ABC/III/24" << true
                                 << QStringList{"BLN=III", "NO=00042", "TH=24"};
        // The match ignores letter case, but the parts are returned as written: iii stays iii.
        QTest::newRow("letter case ignored, ends trimmed")
            << polaContoh << " 00042/kwt-abc/iii/24 " << true << QStringList{"BLN=iii", "NO=00042", "TH=24"};
        // {KODE} has to equal the format's own code, here ABC. It is only checked and does not
        // appear among the parts.
        QTest::newRow("wrong code") << polaContoh << "00042/KWT-ABD/III/24" << false << QStringList{};
        QTest::newRow("text after the end") << polaContoh << "00042/KWT-ABC/III/24x" << false << QStringList{};
        // {TH} takes exactly two digits, so in 2024 the last two are left over and the match
        // fails.
        QTest::newRow("two-digit year only") << polaContoh << "00042/KWT-ABC/III/2024" << false << QStringList{};
        QTest::newRow("four-digit year and month")
            << "{NO}.{BULAN}(+){TAHUN}"
            << "7.03(+)2024" << true << QStringList{"BULAN=03", "NO=7", "TAHUN=2024"};
        // The dot of the pattern must not match the x, as it would in an unescaped regular
        // expression.
        QTest::newRow("metacharacters are literal") << "{NO}.{BULAN}(+){TAHUN}"
                                                    << "7x03(+)2024" << false << QStringList{};
        // The two values need not agree; 22 replaces 1.
        QTest::newRow("repeated placeholder keeps the last") << "{NO}-{NO}"
                                                             << "1-22" << true << QStringList{"NO=22"};
        // The result is present but holds no parts, which differs from "does not fit".
        QTest::newRow("empty pattern, no number") << "" << QString() << true << QStringList{};
        // In a regular expression \0 followed by 4 reads as one octal escape, so NUL and digit
        // must be kept apart. The texts are joined from a QChar because a NUL would end a C
        // string.
        QTest::newRow("NUL before a digit is literal")
            << (QString(QChar(u'\0')) + QStringLiteral("4{NO}")) << (QString(QChar(u'\0')) + QStringLiteral("47"))
            << true << QStringList{"NO=7"};
        QTest::newRow("non-ASCII digits do not fit") << "{NO}"
                                                     << "٤٢" << false << QStringList{};
    }
    void urai()
    {
        QFETCH(QString, pola);
        QFETCH(QString, nomor);
        QFETCH(bool, cocok);
        const std::optional<QMap<QString, QString>> hasil = FormatKwt(QStringLiteral("ABC"), pola, 5).urai(nomor);
        QCOMPARE(hasil.has_value(), cocok);
        // There are no parts to compare, and the optional must not be dereferenced when empty.
        if (!hasil)
            return;
        QStringList bagian;
        for (auto it = hasil->cbegin(); it != hasil->cend(); ++it)
            bagian.append(it.key() + u'=' + it.value());
        QTEST(bagian, "bagian");
    }

    void berikut_data()
    {
        QTest::addColumn<QString>("pola");
        QTest::addColumn<QStringList>("dipakai");
        QTest::addColumn<QString>("nomor"); // "" for nothing
        QTest::addColumn<QString>("terakhir");
        QTest::newRow("nothing used") << polaContoh << QStringList{} << ""
                                      << "";
        // The number with code XYZ has the right shape but another code, so its 41 does not count.
        QTest::newRow("none fits") << polaContoh << QStringList{"x", "KW-17", "00041/KWT-XYZ/III/24"} << ""
                                   << "";
        // The highest counter among the fitting numbers is 41, whatever its month, and the result
        // is 41 + 1 padded to five digits. Only the counter is returned, not a full number.
        QTest::newRow("example") << polaContoh << QStringList{"00041/KWT-ABC/III/24", "x", "00039/KWT-ABC/II/24"}
                                 << "00042"
                                 << "00041/KWT-ABC/III/24";
        // Both counters are 41, so the first in the list is reported, without its blanks but in
        // its own letter case.
        QTest::newRow("tie keeps the earlier, trimmed")
            << polaContoh << QStringList{" 00041/kwt-abc/iii/24 ", "41/KWT-ABC/IV/24"} << "00042"
            << "00041/kwt-abc/iii/24";
        QTest::newRow("longer than the digits") << polaContoh << QStringList{"123456/KWT-ABC/III/24"} << "123457"
                                                << "123456/KWT-ABC/III/24";
        // Length is judged after the leading zeros are dropped, so this long text is simply 41.
        QTest::newRow("leading zeros do not count") << "{NO}" << QStringList{"0000000000000000000000000041"} << "00042"
                                                    << "0000000000000000000000000041";
        // Eighteen nines plus one is 10^18, which still fits a signed 64-bit integer.
        QTest::newRow("eighteen digits still count")
            << "{NO}" << QStringList{"999999999999999999"} << "1000000000000000000"
            << "999999999999999999";
        // The second value is the largest signed 64-bit integer, where adding one would overflow.
        // It and the longer one are passed over, so 7 leads to 00008.
        QTest::newRow("longer counters are skipped")
            << "{NO}" << QStringList{"7", "9223372036854775807", "99999999999999999999999999999"} << "00008"
            << "7";
        QTest::newRow("pattern without {NO}") << "KWT" << QStringList{"KWT"} << ""
                                              << "";
    }
    void berikut()
    {
        QFETCH(QString, pola);
        QFETCH(QStringList, dipakai);
        QFETCH(QString, nomor);
        const std::optional<NomorBerikut> b = FormatKwt(QStringLiteral("ABC"), pola, 5).berikut(dipakai);
        // An empty expected number stands for an empty optional.
        QCOMPARE(b.has_value(), !nomor.isEmpty());
        if (!b)
            return;
        QCOMPARE(b->nomor, nomor);
        QTEST(b->terakhir, "terakhir");
    }

    void cek_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<bool>("adaFormat");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QList<NomorDipakai>>("dipakai");
        QTest::addColumn<QString>("transaksi");
        QTest::addColumn<QStringList>("temuan");
        const QString no = QStringLiteral("00042/KWT-ABC/III/24");
        const QString abc = QStringLiteral("ABC");
        const QList<NomorDipakai> kosong;

        // A missing number ends the check at once: neither the use by BYR-9 nor the difference
        // from the stored number is reported.
        QTest::newRow("no number") << no << true << abc << "  " << pakai({{"00042/KWT-ABC/III/24", "BYR-9"}}) << "BYR-1"
                                   << QStringList{"peringatan: Transaksi ini belum punya nomor kwitansi — cetakan "
                                                  "memakai nomor bukti BYR-1."};
        QTest::newRow("no number, no transaction")
            << "" << true << abc << "" << kosong << ""
            << QStringList{"peringatan: Transaksi ini belum punya nomor kwitansi — cetakan memakai nomor bukti."};
        // The list holds the transaction being checked itself; its own use is no conflict.
        QTest::newRow("all in order") << no << true << abc << no << pakai({{"00042/KWT-ABC/III/24", "BYR-1"}})
                                      << "BYR-1" << QStringList{barisOk};
        // The suggested form takes code, month and year from this transaction, with 00123 as a
        // sample counter. The warning takes the place of the ok line.
        QTest::newRow("pattern not followed")
            << "KW-17" << true << abc << "KW-17" << kosong << "BYR-1"
            << QStringList{"peringatan: Format tidak sesuai proyek ini (seharusnya 00123/KWT-ABC/III/24)."};
        // A different month or year is only a remark, so the ok line stays. The number's parts are
        // quoted as typed, next to those of the date.
        QTest::newRow("month and year differ")
            << "00042/KWT-ABC/ii/23" << true << abc << " 00042/KWT-ABC/ii/23 " << kosong << "BYR-1"
            << QStringList{barisOk, "info: Bulan/tahun di nomor (ii/23) beda dengan tanggal transaksi (III/24)."};
        // BYR-1 is the transaction itself, BF-2 occurs twice but counts once, and TTP-9 has
        // another number. Five users remain, of which three are named and the rest become (+2).
        QTest::newRow("used by five others")
            << no << true << abc << no
            << pakai({{"00042/KWT-ABC/III/24", "BYR-1"},
                      {" 00042/kwt-abc/iii/24 ", "BF-2"},
                      {"00042/KWT-ABC/III/24", "BF-2"},
                      {"00042/KWT-ABC/III/24", "TTP-3"},
                      {"00043/KWT-ABC/III/24", "TTP-9"},
                      {"00042/KWT-ABC/III/24", "kwitansi lain-lain Budi"},
                      {"00042/KWT-ABC/III/24", "BYR-5"},
                      {"00042/KWT-ABC/III/24", "BYR-6"}})
            << "BYR-1"
            << QStringList{
                   "bahaya: Nomor ini sudah dipakai transaksi lain: BF-2, TTP-3, kwitansi lain-lain Budi (+2)."};
        // Exactly three users are all named, so no remainder is added.
        QTest::newRow("used by three others")
            << no << true << abc << no
            << pakai({{"00042/KWT-ABC/III/24", "A"}, {"00042/KWT-ABC/III/24", "B"}, {"00042/KWT-ABC/III/24", "C"}})
            << "BYR-1" << QStringList{"bahaya: Nomor ini sudah dipakai transaksi lain: A, B, C."};
        // Format and month ignore letter case, but the comparison with the stored number does not,
        // so the spelling alone triggers the remark.
        QTest::newRow("lower case against the stored number")
            << no << true << abc << "00042/kwt-abc/iii/24" << kosong << "BYR-1"
            << QStringList{barisOk, "info: Hanya untuk cetakan ini — di Kavera tetap 00042/KWT-ABC/III/24."};
        // A stored number of blanks counts as empty and gets its own wording.
        QTest::newRow("nothing stored") << "  " << true << abc << no << kosong << "BYR-1"
                                        << QStringList{barisOk, "info: Hanya untuk cetakan ini — di Kavera nomor "
                                                                "kwitansinya masih kosong."};
        QTest::newRow("no format: any form")
            << "KW-17" << false << abc << "KW-17" << kosong << "BYR-1" << QStringList{barisOk};
        // A pattern that cannot be filled in for lack of a code is treated like no format at all:
        // the form is not checked.
        QTest::newRow("format without its code: any form") << "KW-17" << true << ""
                                                           << "KW-17" << kosong << "BYR-1" << QStringList{barisOk};
        // Order of the findings: format, use elsewhere, then the difference from the stored
        // number. The use is found although kw-17 is in lower case.
        QTest::newRow("every finding in order")
            << "00040/KWT-ABC/III/24" << true << abc << "KW-17" << pakai({{"kw-17", "BF-2"}}) << "BYR-1"
            << QStringList{"peringatan: Format tidak sesuai proyek ini (seharusnya 00123/KWT-ABC/III/24).",
                           "bahaya: Nomor ini sudah dipakai transaksi lain: BF-2.",
                           "info: Hanya untuk cetakan ini — di Kavera tetap 00040/KWT-ABC/III/24."};
    }
    void cek()
    {
        QFETCH(QString, tersimpan);
        QFETCH(bool, adaFormat);
        QFETCH(QString, kode);
        QFETCH(QString, nomor);
        QFETCH(QList<NomorDipakai>, dipakai);
        QFETCH(QString, transaksi);
        // Left empty for the rows without a format, which cekNomorKwt accepts.
        std::optional<FormatKwt> f;
        if (adaFormat)
            f = FormatKwt(kode, polaContoh, 5);
        QTEST(baris(cekNomorKwt(tersimpan, f, nomor, dipakai, maret2024, transaksi)), "temuan");
    }

    void cekSemuaBagianTanggal()
    {
        // The pattern has no {KODE}, so the empty code does not switch off the checks. Its year
        // parts are in the order TAHUN, TH, while the message lists months first and then TH
        // before TAHUN: x/10/23/2023.
        const FormatKwt f(QString(), QStringLiteral("{NO}-{BLN}-{BULAN}-{TAHUN}-{TH}"), 5);
        const QList<CekKwt> c = cekNomorKwt(QStringLiteral("1-x-10-2023-23"), f, QStringLiteral("1-x-10-2023-23"), {},
                                            maret2024, QString());
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(baris(c), (QStringList{barisOk, "info: Bulan/tahun di nomor (x/10/23/2023) beda dengan tanggal "
                                                 "transaksi (III/03/24/2024)."}));
    }
};

QTEST_GUILESS_MAIN(FormatKwtTest)
#include "format_kwt_test.moc"
