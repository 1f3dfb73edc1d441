/*
 * Checks the legal-paper workbook in both directions: a template is written from units and
 * document types, and a filled-in workbook is compared with those same units to give changes,
 * unchanged rows and problems. The small helpers for header text, block order, status words, sheet
 * names and problem texts are tested first, then the template and the import that rest on them.
 * The import tests share the units of unitContoh() and the types of kJenis, so expected counts and
 * row numbers follow from that data. Sheets come either from a real template read back through
 * bacaXlsx() or straight from lembar(), which skips the file format.
 */
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include "models/legalitas.h"
#include "services/legal_excel.h"
#include "services/xlsx.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;

// Lets a list of sheets be a column of test data in lembarDanJudul_data(). The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(lotwise::SheetTerbaca)

namespace {

namespace bj = boost::json;

JenisDokumen jenis(const QString &id, const QString &kode, const QString &nama)
{
    return JenisDokumen{id, kode, nama};
}

// One unit's paper of one type: the unit's own data and the paper's fields.
BerkasUnit berkas(const QString &id, const QString &blok, const QString &cluster, bj::object paper = {})
{
    // These defaults describe a paper in process: status "2", filed on 2025-03-04, with "-" and
    // "0000-00-00" where nothing was entered. Tests that leave a cell blank rely on them, for
    // example tanggalBaruTanpaLama() expects the number "-" and status "2" to come back as they
    // are.
    bj::object o{{"sprop_id", id.toStdString()},
                 {"sprop_blok", blok.toStdString()},
                 {"sprop_cluster", cluster.toStdString()},
                 {"sprop_type", "36/72"},
                 {"cus_nm", "BUDI santoso"},
                 {"cus_id", "c" + id.toStdString()},
                 {"arkon_no", "PPJB/" + id.toStdString()},
                 {"isAkad", "1"},
                 {"sprop_luas_b", "36"},
                 {"sprop_luas_t", "72"},
                 {"plt_status", "2"},
                 {"plt_no", "-"},
                 {"plt_tgl", "2025-03-04"},
                 {"plt_tgls", "0000-00-00"},
                 {"plt_ket", "-"},
                 {"prop_lt_img_name", ""}};
    // The paper's fields go in last and replace a default of the same key, so a test names just
    // what differs.
    for (const auto &kv : paper)
        o[kv.key()] = kv.value();
    return BerkasUnit(Baris::dari(o));
}

// dok is keyed by type id. An empty object still gives the unit a paper of that type with the
// default fields, while a type left out of the list means the unit has no such paper and a row for
// it is a problem.
UnitBerkas unit(const QString &id, const QString &blok, const QString &cluster,
                const QList<std::pair<QString, bj::object>> &dok)
{
    UnitBerkas u;
    u.dasar = berkas(id, blok, cluster);
    for (const auto &[jenisId, paper] : dok)
        u.dok.insert(jenisId, berkas(id, blok, cluster, paper));
    return u;
}

// The types cover the ways a sheet name can match: by name or by code, with the code in mixed
// case. The third has no code, so only its name can match.
const QList<JenisDokumen> kJenis{jenis("1", "biaya_Sertifikat", "SERTIFIKAT"), jenis("2", "biaya_imb", "IMB"),
                                 jenis("3", "", "AKTA JUAL BELI")};

// Type 1 has four papers, type 2 has two (units 10 and 7) and type 3 has one (unit 2), which is
// where the sum 4 + 2 + 1 comes from. The units are out of sort order, A-10 before A-2 and Melati
// before Anggrek, so the template has to sort them. Adding a unit or paper here shifts the counts
// in several tests.
QList<UnitBerkas> unitContoh()
{
    return {
        unit("10", "A-10", "Melati",
             {{"1", {{"plt_status", "1"}, {"plt_no", "SHM 12"}, {"plt_tgls", "2026-11-25"}}}, {"2", {}}}),
        unit("2", "A-2", "Melati", {{"1", {{"plt_ket", "di notaris"}}}, {"3", {{"plt_tgl", "1990-01-01"}}}}),
        unit("7", "B1", "Anggrek", {{"1", {{"plt_status", "3"}}}, {"2", {{"plt_tgl", "2119-01-11"}}}}),
        // The same block in another cluster.
        unit("8", "B1", "Mawar", {{"1", {}}}),
    };
}

// A sheet with the template's header and these rows (Blok, Status, Nomor, Pengajuan, Selesai,
// Keterangan, ID Unit).
SheetTerbaca lembar(const QString &nama, const QList<QStringList> &baris)
{
    // Only seven of the template's twelve columns are present, so the import must find its columns
    // by heading rather than by position. The header is row 1 of the sheet, so the first row
    // passed in is reported as "baris 2".
    SheetTerbaca s{nama,
                   {{"Blok", "Status", "Nomor Dokumen", "Tanggal Pengajuan", "Tanggal Selesai", "Keterangan",
                     "ID Unit (jangan diubah)"}}};
    s.baris.append(baris);
    return s;
}

// Keeps the order in which the import reported the problems, so comparing the list checks the
// order, row numbers and wording at once.
QStringList teksMasalah(const HasilImporLegal &h)
{
    QStringList t;
    for (const MasalahImpor &m : h.masalah)
        t.append(m.teks());
    return t;
}

} // namespace

class LegalExcelTest : public QObject {
    Q_OBJECT

private slots:
    // Everything but ASCII letters and digits is dropped and the rest is lowercased. A letter with
    // an accent is removed, not turned into its plain form: "Tánggal_1" loses the á and becomes
    // "tnggal1".
    void norm_data()
    {
        QTest::addColumn<QString>("masuk");
        QTest::addColumn<QString>("keluar");
        QTest::newRow("id unit") << "ID Unit (jangan diubah)"
                                 << "idunitjangandiubah";
        QTest::newRow("ppjb") << "No. PPJB"
                              << "noppjb";
        QTest::newRow("blok") << " Blok: "
                              << "blok";
        QTest::newRow("huruf lain") << "Tánggal_1"
                                    << "tnggal1";
    }
    void norm()
    {
        QFETCH(QString, masuk);
        QFETCH(QString, keluar);
        QCOMPARE(legal_excel::norm(masuk), keluar);
    }

    void bandingBlok_data()
    {
        // Runs of digits compare by value and letters without case, so A2 comes before A10 and B01
        // equals B1. A block that is the start of another comes first.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("hasil");
        QTest::newRow("A2 A10") << "A2"
                                << "A10" << -1;
        QTest::newRow("a-1 A-1") << "a-1"
                                 << "A-1" << 0;
        QTest::newRow("B01 B1") << "B01"
                                << "B1" << 0;
        QTest::newRow("A A1") << "A"
                              << "A1" << -1;
        QTest::newRow("B A99") << "B"
                               << "A99" << 1;
        // The first number has 21 digits and exceeds what a 64-bit integer holds (about 1.8 ×
        // 10^19), so this case fails if digit runs are converted to such an integer.
        QTest::newRow("angka panjang") << "A123456789012345678901"
                                       << "A99" << 1;
    }
    void bandingBlok()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, hasil);
        QCOMPARE(legal_excel::bandingBlok(a, b), hasil);
        // Swapping the arguments must flip the sign exactly. A sort needs this symmetry, otherwise
        // its order is undefined.
        QCOMPARE(legal_excel::bandingBlok(b, a), -hasil);
    }

    void status_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("status"); // -1: none
        QTest::newRow("Sudah Ada") << " Sudah Ada " << int(StatusBerkas::tersedia);
        QTest::newRow("OK") << "OK" << int(StatusBerkas::tersedia);
        QTest::newRow("1") << "1" << int(StatusBerkas::tersedia);
        QTest::newRow("sedang proses") << "Sedang Proses" << int(StatusBerkas::proses);
        QTest::newRow("0") << "0" << int(StatusBerkas::belum);
        QTest::newRow("-") << "-" << int(StatusBerkas::belum);
        // Blank text is no status at all, distinct from "-", which means belum. The import depends
        // on the difference: an empty status cell keeps the stored value.
        QTest::newRow("kosong") << "  " << -1;
    }
    void status()
    {
        QFETCH(QString, teks);
        QFETCH(int, status);
        const std::optional<StatusBerkas> s = legal_excel::status(teks);
        QCOMPARE(s ? int(*s) : -1, status);
    }

    void statusDitolak()
    {
        try {
            // The message quotes the text trimmed but in the case it was typed, and the import
            // passes the same wording on for its row, as masalahBaris() shows.
            legal_excel::status(" Lengkap ");
            QFAIL("no failure");
        } catch (const FormatSalah &e) {
            QCOMPARE(e.pesan, QString("Status \"Lengkap\" tidak dikenali (isi Tersedia, Proses, atau Belum Ada)"));
        }
    }

    void namaSheet()
    {
        // The slash becomes a space, and the type called "petunjuk" gets " (2)" because the
        // template's own instruction sheet already has that name. Without the suffix the two
        // sheets would clash, and the import would skip the type's sheet as instructions.
        QCOMPARE(namaSheetLegal({jenis("1", "", "SERTIFIKAT/IMB"), jenis("2", "", "petunjuk"), jenis("3", "", "AJB")}),
                 (QStringList{"Sertifikat imb", "Petunjuk (2)", "AJB"}));
    }

    void masalahTeks()
    {
        // Row 0 marks a problem of the whole sheet, such as a missing "Blok" heading, and leaves
        // the row out of the text.
        QCOMPARE((MasalahImpor{"IMB", 0, "x"}).teks(), QString("IMB: x"));
        QCOMPARE((MasalahImpor{"IMB", 7, "Blok kosong"}).teks(), QString("IMB baris 7: Blok kosong"));
    }

    // The template as written, read back: the sheets, the sorted rows, the values and dates.
    void template_()
    {
        // Four sheets are expected: the instructions and one for each of the three types, in the
        // order of kJenis.
        const QList<SheetTerbaca> s = bacaXlsx(templateLegal(kJenis, unitContoh()));
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[0].nama, QString("Petunjuk"));
        QCOMPARE(s[0].baris.size(), 8);
        QCOMPARE(s[0].baris[0], QStringList{"Petunjuk impor legalitas"});
        QCOMPARE(s[1].nama, QString("Sertifikat"));
        QCOMPARE(s[2].nama, QString("IMB"));
        QCOMPARE(s[3].nama, QString("AKTA JUAL BELI"));
        QCOMPARE(s[1].baris[0],
                 (QStringList{"Blok", "Cluster", "Tipe", "Konsumen", "No. PPJB", "Akad", "Status", "Nomor Dokumen",
                              "Tanggal Pengajuan", "Tanggal Selesai", "Keterangan", "ID Unit (jangan diubah)"}));
        // Cluster by code order, then natural block order: Anggrek B1, Mawar B1, Melati.
        QStringList blok;
        for (qsizetype r = 1; r < s[1].baris.size(); ++r)
            blok.append(s[1].baris[r][0] + u'/' + s[1].baris[r][1]);
        QCOMPARE(blok, (QStringList{"B1/Anggrek", "B1/Mawar", "A-2/Melati", "A-10/Melati"}));
        // Dates are stored as Excel day numbers: 45720 is 2025-03-04 and 46351 is 2026-11-25. The
        // stored note "-" is written as an empty cell.
        QCOMPARE(s[1].baris[4], (QStringList{"A-10", "Melati", "36/72", "BUDI santoso", "PPJB/10", "Ya", "Tersedia",
                                             "SHM 12", "45720", "46351", "", "10"}));
        QCOMPARE(s[1].baris[3][10], QString("di notaris"));
        // Units without a paper of the type are not in its sheet.
        QCOMPARE(s[2].baris.size(), 3);
        QCOMPARE(s[3].baris.size(), 2);
        QCOMPARE(s[3].baris[1][8], QString("32874"));
        // Row 1 is B1 of Anggrek, since its cluster sorts before Melati; its filing date
        // 2119-01-11 is day 80000.
        QCOMPARE(s[2].baris[1][8], QString("80000"));
    }

    void templateDibacaUlangTanpaPerubahan()
    {
        const QList<UnitBerkas> u = unitContoh();
        const HasilImporLegal h = imporLegal(bacaXlsx(templateLegal(kJenis, u)), kJenis, u);
        QCOMPARE(teksMasalah(h), QStringList());
        QCOMPARE(h.perubahan.size(), 0);
        // Each paper gives one unchanged row. Both B1 rows are told apart by the unit id the
        // template writes, and values written as blanks read back as "keep", so placeholders such
        // as "0000-00-00" do not turn into changes.
        QCOMPARE(h.sama, 4 + 2 + 1);
        QCOMPARE(h.diabaikan, QStringList());
    }

    // A check with progress counts every row of the type sheets and ends at a stop asked
    // meanwhile; the progress line reads in thousands.
    void kemajuanDanBatal()
    {
        const QList<UnitBerkas> u = unitContoh();
        const QList<SheetTerbaca> sheet = bacaXlsx(templateLegal(kJenis, u));
        KemajuanImpor k;
        // With a total of 0 the text says the file is being opened, since there is no row count to
        // show yet.
        QCOMPARE(teksKemajuanImpor(k), QStringLiteral("Membuka file\u2026"));
        const HasilImporLegal h = imporLegal(sheet, kJenis, u, &k);
        QCOMPARE(h.sama, 4 + 2 + 1);
        QVERIFY(k.total > 0);
        QCOMPARE(k.baris.load(), k.total.load());
        // The counters are set by hand here, which tests the text apart from the size of the
        // sample sheets.
        k.total = 50'000;
        k.baris = 12'000;
        QCOMPARE(teksKemajuanImpor(k), QStringLiteral("Membaca baris 12.000 dari 50.000\u2026"));

        KemajuanImpor henti;
        // The stop is requested before the call, so the import must notice it itself. It ends with
        // an exception rather than a partial result that could pass for a complete one.
        henti.batal = true;
        QVERIFY_THROWS_EXCEPTION(ImporDibatalkan, imporLegal(sheet, kJenis, u, &henti));
    }

    // The worker reads the file as the UI thread would, and passes its failures on.
    void bacaDiLatar()
    {
        QTemporaryDir dir;
        const QList<UnitBerkas> u = unitContoh();
        const QString path = dir.filePath(QStringLiteral("isi.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(templateLegal(kJenis, u));
        // Closing writes out buffered data; the worker opens the file by its path and would
        // otherwise find it incomplete.
        f.close();
        const auto k = std::make_shared<KemajuanImpor>();
        const HasilImporLegal h = uji::tunggu(imporLegalLatar(path, kJenis, u, k));
        QCOMPARE(h.sama, 4 + 2 + 1);
        QCOMPARE(k->baris.load(), k->total.load());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 uji::tunggu(imporLegalLatar(dir.filePath(QStringLiteral("tidak.xlsx")), kJenis, u,
                                                             std::make_shared<KemajuanImpor>())));
    }

    void perubahan()
    {
        const QList<UnitBerkas> u = unitContoh();
        // Three ways to name a unit: the block alone, the block in another case ("a-2"), and an id
        // beside a block that does not exist ("x" with id 7). The day comes first in typed dates,
        // so 5/1/2026 is 5 January.
        const HasilImporLegal h =
            imporLegal({lembar("SERTIFIKAT", {{"A-10", "Proses", "SHM 13", "5/1/2026", "25/11/2026", "-", ""},
                                              {"a-2", "", "", "", "", "di notaris", ""},
                                              {"x", "Belum Ada", "", "", "", "", "7"}})},
                       kJenis, u);
        QCOMPARE(teksMasalah(h), QStringList());
        // Same-day finishing date, same note, and "Belum Ada" for a plt_status "3" change nothing.
        QCOMPARE(h.sama, 2);
        QCOMPARE(h.perubahan.size(), 1);
        const PerubahanLegal &p = h.perubahan[0];
        QCOMPARE(p.jenis.id, QString("1"));
        QCOMPARE(p.berkas.unitId(), QString("10"));
        // Only fields that differ are listed, so the finishing date is absent. A stored "-" is
        // shown as an empty value, which is why typing "-" as the note counts as a change.
        QCOMPARE(p.rincian,
                 (QStringList{"Status: Tersedia \u2192 Proses", "Nomor: SHM 12 \u2192 SHM 13",
                              "Tgl pengajuan: 04/03/2025 \u2192 05/01/2026", "Keterangan: \u2013 \u2192 -"}));
        // The entry carries every value read, the dates included.
        QCOMPARE(p.item["is_selesai"], QString("2"));
        QCOMPARE(p.item["nomor"], QString("SHM 13"));
        QCOMPARE(p.item["tgl_aju"], QString("2026-01-05"));
        QCOMPARE(p.item["tgl_selesai"], QString("2026-11-25"));
        QCOMPARE(p.item["plt_ket"], QString("-"));
        QCOMPARE(p.item["keterangan"], QString("-"));
        QCOMPARE(p.item["prop_id"], QString("10"));
    }

    void tanggalBaruTanpaLama()
    {
        const QList<UnitBerkas> u = unitContoh();
        // The date is given as a day number, the form a real date cell has when read, and must
        // give the same date as typed text. The stored "0000-00-00" counts as no date and is shown
        // as a dash.
        const HasilImporLegal h = imporLegal({lembar("Sertifikat", {{"A-2", "", "", "", "46351", "", ""}})}, kJenis, u);
        QCOMPARE(h.perubahan.size(), 1);
        QCOMPARE(h.perubahan[0].rincian, QStringList{"Tgl selesai: \u2013 \u2192 25/11/2026"});
        QCOMPARE(h.perubahan[0].item["tgl_selesai"], QString("2026-11-25"));
        // Left out: the row's own values as received.
        QCOMPARE(h.perubahan[0].item["tgl_aju"], QString("2025-03-04"));
        QCOMPARE(h.perubahan[0].item["nomor"], QString("-"));
        QCOMPARE(h.perubahan[0].item["is_selesai"], QString("2"));
    }

    void masalahBaris()
    {
        const QList<UnitBerkas> u = unitContoh();
        // B1 is ambiguous although only the Anggrek unit has an IMB paper, because blocks are
        // looked up among all units before the paper is. The unknown id 999 falls back to the
        // block A-10. The empty row 9 is skipped without a problem but still counts in the
        // numbering.
        const HasilImporLegal h = imporLegal({lembar("IMB", {{"", "Proses", "", "", "", "", ""},
                                                             {"B1", "Proses", "", "", "", "", ""},
                                                             {"Z-9", "", "", "", "", "x", ""},
                                                             {"A-2", "Proses", "", "", "", "", ""},
                                                             {"A-10", "", "", "31/02/2026", "", "", ""},
                                                             {"A-10", "Proses", "", "", "", "", ""},
                                                             {"B1", "lengkap", "", "", "", "", "7"},
                                                             {},
                                                             {"A-10", "", "", "", "", "", "999"},
                                                             {"A-10", "", "", "", "zz", "", ""},
                                                             {"B1", "", "", "", "", "x", "8"}})},
                                             kJenis, u);
        // A row claims its unit even when its own values are wrong: row 6 has a bad date, yet rows
        // 7, 10 and 11 are duplicates of it. The duplicate check comes before the values are read,
        // so row 11 reports that and not its date "zz".
        QCOMPARE(
            teksMasalah(h),
            (QStringList{"IMB baris 2: Blok kosong",
                         "IMB baris 3: Blok B1 ada di beberapa cluster \u2014 isi kolom ID Unit",
                         "IMB baris 4: Blok \"Z-9\" tidak ditemukan di proyek ini",
                         "IMB baris 5: Unit A-2 tidak punya dokumen IMB",
                         "IMB baris 6: Tanggal \"31/02/2026\" tidak dikenali (pakai dd/mm/yyyy)",
                         "IMB baris 7: Unit A-10 sudah ada di baris 6",
                         "IMB baris 8: Status \"lengkap\" tidak dikenali (isi Tersedia, Proses, atau Belum Ada)",
                         "IMB baris 10: Unit A-10 sudah ada di baris 6", "IMB baris 11: Unit A-10 sudah ada di baris 6",
                         "IMB baris 12: Unit B1 tidak punya dokumen IMB"}));
        QCOMPARE(h.perubahan.size(), 0);
        // A row with a problem is counted neither as changed nor as unchanged.
        QCOMPARE(h.sama, 0);
    }

    // A formula without a stored result reads as "": its row is a problem, not a row without a
    // block, an unchanged row or an empty one.
    void rumusTanpaNilai()
    {
        const QList<UnitBerkas> u = unitContoh();
        SheetTerbaca s = lembar("IMB", {{"", "Proses", "", "", "", "", ""},
                                        {"", "", "", "", "", "", ""},
                                        {"A-10", "", "", "", "", "", ""},
                                        {"A-10", "", "", "", "", "", ""}});
        // The pairs are row and column, both counted from 0, so {2, 3} is cell D3. The pair {0, 3}
        // lies in the header row and gives no problem.
        s.rumusTanpaNilai = {{0, 3}, {1, 0}, {2, 3}, {3, 1}, {3, 2}};
        const HasilImporLegal h = imporLegal({s}, kJenis, u);
        QCOMPARE(teksMasalah(h), (QStringList{"IMB baris 2: Sel berisi rumus tanpa nilai: A2",
                                              "IMB baris 3: Sel berisi rumus tanpa nilai: D3",
                                              "IMB baris 4: Sel berisi rumus tanpa nilai: B4, C4"}));
        // Row 5 counts as unchanged although row 4 names the same A-10: a row refused for its
        // formulas does not claim the unit, unlike one with a bad date.
        QCOMPARE(h.sama, 1);
    }

    void idMengalahkanBlok()
    {
        const QList<UnitBerkas> u = unitContoh();
        // The block says A-2 but the id says unit 8, and the id decides. The sheet name matches
        // the type's code in spite of its capital letter.
        const HasilImporLegal h =
            imporLegal({lembar("biaya_sertifikat", {{"A-2", "Tersedia", "", "", "", "", "8"}})}, kJenis, u);
        QCOMPARE(teksMasalah(h), QStringList());
        QCOMPARE(h.perubahan.size(), 1);
        QCOMPARE(h.perubahan[0].berkas.unitId(), QString("8"));
    }

    void lembarDanJudul_data()
    {
        QTest::addColumn<QList<SheetTerbaca>>("sheet");
        QTest::addColumn<QStringList>("masalah");
        QTest::addColumn<QStringList>("diabaikan");
        QTest::addColumn<int>("sama");
        const QList<QStringList> isi{{"A-10"}};
        // Instruction sheets are passed over whatever they hold, with case and outer spaces
        // ignored, and are not listed as ignored either.
        QTest::newRow("petunjuk dilewati")
            << QList<SheetTerbaca>{{"PETUNJUK", isi}, {"Petunjuk ", isi}} << QStringList() << QStringList() << 0;
        // A sheet that matches no type is listed as ignored only if some cell has text, here one
        // in its second row; the blank one in the next case goes unmentioned.
        QTest::newRow("catatan berisi") << QList<SheetTerbaca>{{"Catatan", {{}, {"", "teks"}}}} << QStringList()
                                        << QStringList{"Catatan"} << 0;
        QTest::newRow("catatan kosong") << QList<SheetTerbaca>{{"Catatan", {{}, {"", ""}}}} << QStringList()
                                        << QStringList() << 0;
        // Sheet names and headings are compared without case and punctuation. A sheet with just a
        // block column is enough: the missing columns read as "keep", so A-10 and A-2 count as
        // unchanged, 2 in all.
        QTest::newRow("kode dan nama")
            << QList<SheetTerbaca>{{"Biaya-IMB", {{"BLOK"}, {"B1"}, {"A-10"}}},
                                   {"akta jual-beli", {{"Blok:"}, {"A-2"}}}}
            << QStringList{"Biaya-IMB baris 2: Blok B1 ada di beberapa cluster \u2014 isi kolom ID Unit"}
            << QStringList() << 2;
        // Rows above the heading are skipped and "Blok" may stand in any column, here the second.
        // The "x" beside it is an unknown heading and is passed over.
        QTest::newRow("judul baris 3") << QList<SheetTerbaca>{{"IMB",
                                                               {{"Legalitas"}, {""}, {"x", "Blok"}, {"", "A-10"}}}}
                                       << QStringList() << QStringList() << 1;
        // A heading in the sixth row is too far down to be found, so the sheet gets one problem
        // and none of its rows are read.
        QTest::newRow("judul baris 6") << QList<SheetTerbaca>{{"IMB", {{"a"}, {}, {}, {}, {}, {"Blok"}, {"A-10"}}}}
                                       << QStringList{"IMB: kolom \"Blok\" tidak ditemukan di baris judul"}
                                       << QStringList() << 0;
        // The heading must equal "Blok" after normalizing; one that merely begins with it does not
        // count.
        QTest::newRow("blok unit bukan blok")
            << QList<SheetTerbaca>{{"IMB", {{"Blok Unit"}, {"A-10"}}}}
            << QStringList{"IMB: kolom \"Blok\" tidak ditemukan di baris judul"} << QStringList() << 0;
        // A missing heading is a problem only when the sheet has content.
        QTest::newRow("tanpa judul, kosong")
            << QList<SheetTerbaca>{{"IMB", {{}, {""}}}} << QStringList() << QStringList() << 0;
    }
    void lembarDanJudul()
    {
        QFETCH(QList<SheetTerbaca>, sheet);
        QFETCH(QStringList, masalah);
        QFETCH(QStringList, diabaikan);
        QFETCH(int, sama);
        const HasilImporLegal h = imporLegal(sheet, kJenis, unitContoh());
        QCOMPARE(teksMasalah(h), masalah);
        QCOMPARE(h.diabaikan, diabaikan);
        QCOMPARE(h.sama, sama);
        // No case here asks for a new value, so a change would mean that a missing column or empty
        // cell was taken as input.
        QCOMPARE(h.perubahan.size(), 0);
    }
};

QTEST_GUILESS_MAIN(LegalExcelTest)
#include "legal_excel_test.moc"
