/*
 * Checks how legal paper rows are grouped into units, then filtered, counted, searched, sorted and
 * refreshed, and how the edit form turns them into request bodies. The list tests each build a
 * fresh four-unit sample, run a function that yields unit indices, and turn those back into ids,
 * so that both membership and order are compared. Slots ending in _data feed rows to the slot of
 * the same name. The form tests need no grouped data: they go from rows through a form state to
 * bodies and messages, and change that one state step by step, so their statements depend on
 * order.
 */
#include "models/legalitas_daftar.h"
#include "models/legalitas_form.h"

#include "json_uji.h"
#include "utils/json.h"

#include <QTest>

using namespace lotwise;
namespace bj = boost::json;

// Lets the enum travel as a QVariant through the addColumn and QFETCH calls of the status test.
// The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(lotwise::SaringBerkas)

namespace {

// A row: unit id (also its block), plt_status, customer, isAkad, tgl_akad, number.
BerkasUnit baris(const QString &unit, const QString &status, const QString &konsumen = QString(), bool akad = false,
                 const QString &tglAkad = QString(), const QString &nomor = QStringLiteral("-"))
{
    bj::object o;
    o["sprop_id"] = json::keString(unit);
    o["sprop_blok"] = json::keString(unit);
    o["plt_status"] = json::keString(status);
    o["cus_nm"] = json::keString(konsumen);
    // The flag is written as the text 1 or 0, not as a JSON bool.
    o["isAkad"] = akad ? "1" : "0";
    o["tgl_akad"] = json::keString(tglAkad);
    o["plt_no"] = json::keString(nomor);
    return BerkasUnit::fromJson(o);
}

// The first field is the key used everywhere below, as in status("2") or the sort key dok-2.
const QList<JenisDokumen> kJenis{{"1", "biaya_Sertifikat", "SERTIFIKAT"}, {"2", "biaya_imb", "IMB"}};

// A1 both available; A2 certificate in process, no permit row; A3 none, permit available;
// A4 only a permit row, in process.
DataLegal contoh()
{
    // The outer list runs parallel to kJenis: certificate rows first, permit rows second. A3 and
    // A1 are swapped in the second list on purpose, to show that the first meeting fixes the unit
    // order.
    return kelompokkanLegal(kJenis, {{baris("A1", "1", "Budi", true, "2025-06-11", "SHM 12"),
                                      baris("A2", "2", "Sari", false), baris("A3", "0", "", false)},
                                     {baris("A3", "1", "", false, "", "IMB A3"), baris("A1", "1"),
                                      baris("A4", "2", "Dodi", true, "1985-01-01")}});
}

// Keeps the order of the indices, so a comparison with the result also checks sorting.
QStringList id(const DataLegal &d, const QList<qsizetype> &indeks)
{
    QStringList h;
    for (qsizetype i : indeks)
        h << d.unit.at(i).id();
    return h;
}

QList<qsizetype> semua(const DataLegal &d)
{
    QList<qsizetype> h;
    for (qsizetype i = 0; i < d.unit.size(); ++i)
        h << i;
    return h;
}

} // namespace

class LegalitasDaftarTest : public QObject {
    Q_OBJECT

private slots:
    void kelompok()
    {
        const DataLegal d = contoh();
        QCOMPARE(id(d, semua(d)), QStringList({"A1", "A2", "A3", "A4"}));
        // The base row is the first met: A1's certificate row, with its customer.
        QCOMPARE(d.unit[0].dasar.konsumen(), QStringLiteral("Budi"));
        // A4 has no certificate row, so its permit row becomes the base.
        QCOMPARE(d.unit[3].dasar.konsumen(), QStringLiteral("Dodi"));
        // The two calls differ on a missing row: berkas() gives nothing, while status() reports it
        // as belum.
        QVERIFY(!d.unit[1].berkas(QStringLiteral("2")));
        QCOMPARE(d.unit[1].status(QStringLiteral("2")), StatusBerkas::belum);
        // The numbers of every paper are searchable.
        QVERIFY(d.unit[2].teksCari.endsWith(QStringLiteral(" imb a3")));
        // A4 is met only in the second list, after the three units of the first, so it lands at
        // index 3.
        QCOMPARE(d.indeks(QStringLiteral("A4")), std::optional<qsizetype>(3));
        QCOMPARE(d.unitExcel()[2].dok.size(), 2);
    }

    void status_data()
    {
        QTest::addColumn<QString>("jenis"); // "" for none
        QTest::addColumn<SaringBerkas>("saring");
        QTest::addColumn<QStringList>("harap");
        QTest::newRow("semua") << "" << SaringBerkas::semua << QStringList{"A1", "A2", "A3", "A4"};
        // Without a type, one paper short of available is enough to match, while tersedia needs
        // them all. A3 has its permit but no certificate, so it is listed here and not below.
        QTest::newRow("belum lengkap") << "" << SaringBerkas::belumTersedia << QStringList{"A2", "A3", "A4"};
        QTest::newRow("lengkap semua") << "" << SaringBerkas::tersedia << QStringList{"A1"};
        // One matching paper is enough, so the groups overlap: A2 is here for its certificate and
        // under belum for its permit.
        QTest::newRow("ada proses") << "" << SaringBerkas::proses << QStringList{"A2", "A4"};
        // A missing row counts as none.
        QTest::newRow("ada belum") << "" << SaringBerkas::belum << QStringList{"A2", "A3", "A4"};
        // belumTersedia covers both in process and none: A4's permit is in process, A2's row is
        // missing.
        QTest::newRow("imb belum tersedia") << "2" << SaringBerkas::belumTersedia << QStringList{"A2", "A4"};
        QTest::newRow("imb tersedia") << "2" << SaringBerkas::tersedia << QStringList{"A1", "A3"};
        QTest::newRow("imb belum") << "2" << SaringBerkas::belum << QStringList{"A2"};
        QTest::newRow("sertifikat proses") << "1" << SaringBerkas::proses << QStringList{"A2"};
    }
    void status()
    {
        QFETCH(QString, jenis);
        QFETCH(SaringBerkas, saring);
        QFETCH(QStringList, harap);
        const DataLegal d = contoh();
        // With no type given, cocokStatus and hitungLegal judge a unit by all its papers together.
        const std::optional<QString> j = jenis.isEmpty() ? std::nullopt : std::optional<QString>(jenis);
        QList<qsizetype> lolos;
        for (qsizetype i : semua(d))
            if (cocokStatus(d.unit.at(i), d.jenis, j, saring))
                lolos << i;
        QCOMPARE(id(d, lolos), harap);
        // The counts of the tiles and chips use the same rule.
        QCOMPARE(hitungLegal(d, semua(d), j).untuk(saring), harap.size());
    }

    void akadDanCari()
    {
        const DataLegal d = contoh();
        // The base row decides: A1's permit row says unsigned, yet A1 counts as signed. A4 counts
        // by its flag, despite its unreadable date.
        QCOMPARE(id(d, dasarLegal(d, SaringAkad::akad, {})), QStringList({"A1", "A4"}));
        // A3 has no customer and still falls under belumAkad.
        QCOMPARE(id(d, dasarLegal(d, SaringAkad::belumAkad, {})), QStringList({"A2", "A3"}));
        // Two words with blanks around and between them, in any order.
        const QStringList p = potonganCari(QStringLiteral("  SHM \t a1  "));
        QCOMPARE(p, QStringList({"shm", "a1"}));
        // Every word must be found, but they may come from different fields: "a1" is the unit,
        // "12" is from the number SHM 12.
        QCOMPARE(id(d, dasarLegal(d, SaringAkad::semua, potonganCari(QStringLiteral("a1 12")))), QStringList({"A1"}));
        // Both words match A1, but A1 is signed: the filters are combined, not alternatives.
        QVERIFY(dasarLegal(d, SaringAkad::belumAkad, p).isEmpty());
    }

    void urut_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<bool>("turun");
        QTest::addColumn<QStringList>("harap");
        // Unsold units last; signed without a (readable) date first, unsigned last.
        QTest::newRow("konsumen") << "konsumen" << false << QStringList{"A1", "A4", "A2", "A3"};
        // Descending reverses the whole order, so the unsold A3 comes first here.
        QTest::newRow("konsumen turun") << "konsumen" << true << QStringList{"A3", "A2", "A4", "A1"};
        QTest::newRow("akad") << "akad" << false << QStringList{"A4", "A1", "A2", "A3"};
        // Ascending runs none, in process, available: A2 (missing row), A4, then A1 and A3, which
        // tie and keep their order.
        QTest::newRow("dokumen") << "dok-2" << false << QStringList{"A2", "A4", "A1", "A3"};
        // No paper has type 9, so all units tie and the order must stay as it was.
        QTest::newRow("dokumen asing") << "dok-9" << false << QStringList{"A1", "A2", "A3", "A4"};
    }
    void urut()
    {
        QFETCH(QString, kunci);
        QFETCH(bool, turun);
        QFETCH(QStringList, harap);
        const DataLegal d = contoh();
        QList<qsizetype> i = semua(d);
        urutkanLegal(i, d, kunci, turun);
        QCOMPARE(id(d, i), harap);
    }

    void teksAkadSel()
    {
        const DataLegal d = contoh();
        QCOMPARE(teksAkad(d.unit[0].dasar), QStringLiteral("11/06/2025"));
        QCOMPARE(teksAkad(d.unit[3].dasar), QStringLiteral("Sudah akad")); // before 1990
        QCOMPARE(teksAkad(d.unit[1].dasar), QStringLiteral("Belum akad"));
        // A3 is unsigned like A2 but has no customer, so it gets a dash.
        QCOMPARE(teksAkad(d.unit[2].dasar), QStringLiteral("–"));
    }

    // After a save only the type is read again: loaded units take their new row, others are
    // ignored, a unit missing from the answer keeps its paper.
    void gantiJenis()
    {
        DataLegal d = contoh();
        d.gantiJenis(QStringLiteral("2"), {baris("A2", "1", "", false, "", "IMB BARU"), baris("A9", "1")});
        // A9 must not be appended, and the size stays at 4.
        QCOMPARE(d.unit.size(), 4);
        QCOMPARE(d.unit[1].status(QStringLiteral("2")), StatusBerkas::tersedia);
        // The search text has to be rebuilt along with the row, or the new number could not be
        // found.
        QVERIFY(d.unit[1].teksCari.contains(QStringLiteral("imb baru")));
        QCOMPARE(d.unit[2].status(QStringLiteral("2")), StatusBerkas::tersedia);
    }

    // ---- the form's rules

    // A stored date the client cannot read goes back as received unless the user cleared it; an
    // empty date field otherwise clears the date.
    void formSatu()
    {
        // Id and block differ here, unlike in baris(), so the texts below prove that the block is
        // shown.
        bj::object o{{"sprop_id", "5"},         {"sprop_blok", "A-05"},    {"cus_nm", "Budi"},
                     {"plt_status", "1"},       {"plt_no", "SHM 9"},       {"plt_ket", "-"},
                     {"plt_tgl", "0000-00-00"}, {"plt_tgls", "2024-02-01"}};
        const QList<BerkasUnit> rows{BerkasUnit::fromJson(o)};
        IsianBerkas isi = form_berkas::awal(rows);
        QCOMPARE(isi.status, std::optional<StatusBerkas>(StatusBerkas::tersedia));
        QVERIFY(!isi.aju);
        // For one unit even the untouched form counts as a change; in bulk it does not.
        QVERIFY(form_berkas::adaPerubahan(rows, isi));
        FormBody e = form_berkas::items(rows, isi).first();
        QCOMPARE(e[QStringLiteral("tgl_aju")], QStringLiteral("0000-00-00"));
        QCOMPARE(e[QStringLiteral("tgl_selesai")], QStringLiteral("2024-02-01"));
        QCOMPARE(e[QStringLiteral("plt_ket")], QString());
        QCOMPARE(e[QStringLiteral("nomor")], QStringLiteral("SHM 9"));

        isi.selesai.reset();
        isi.selesaiDiubah = true;
        // The date was already empty, so this flag alone turns the stored 0000-00-00 into an empty
        // field.
        isi.ajuDiubah = true;
        isi.nomor = QStringLiteral("  ");
        e = form_berkas::items(rows, isi).first();
        QCOMPARE(e[QStringLiteral("tgl_aju")], QString());
        QCOMPARE(e[QStringLiteral("tgl_selesai")], QString());
        QCOMPARE(e[QStringLiteral("nomor")], QString());

        // Tersedia fills an empty finishing date with today, but keeps one that is set.
        form_berkas::pilihStatus(isi, rows, StatusBerkas::tersedia, QDate(2026, 12, 31));
        QCOMPARE(isi.selesai, std::optional<QDate>(QDate(2026, 12, 31)));
        isi.selesai = QDate(2026, 1, 2);
        // The current day is passed in, which keeps the result independent of the clock.
        form_berkas::pilihStatus(isi, rows, StatusBerkas::tersedia, QDate(2026, 12, 31));
        QCOMPARE(isi.selesai, std::optional<QDate>(QDate(2026, 1, 2)));

        // The type name SERTIFIKAT is shown as Sertifikat, while IMB keeps its capitals.
        QCOMPARE(form_berkas::judul(rows, kJenis[0]), QStringLiteral("Ubah Sertifikat"));
        QCOMPARE(form_berkas::subjudul(rows), QStringLiteral("Budi  ·  A-05"));
        QCOMPARE(form_berkas::teksKonfirmasi(rows, kJenis[0], isi),
                 QStringLiteral("Sertifikat untuk Budi (A-05) akan disimpan dengan status TERSEDIA."));
        // The number is trimmed before it is shown; a blank one, as before this line, is sent as
        // empty.
        isi.nomor = QStringLiteral(" SHM 10 ");
        QCOMPARE(form_berkas::detail(rows, kJenis[0], isi),
                 QStringLiteral("Sertifikat · Budi (A-05) · status Tersedia · nomor SHM 10"));
    }

    void formMassal()
    {
        QList<BerkasUnit> rows;
        // Eleven units exceed both cuts tested below: eight names in the subtitle and ten in the
        // detail text.
        for (int i = 1; i <= 11; ++i)
            rows << baris(QStringLiteral("B%1").arg(i), QStringLiteral("2"));
        IsianBerkas isi = form_berkas::awal(rows);
        QVERIFY(!form_berkas::adaPerubahan(rows, isi));
        // A note of blanks only is no change.
        isi.keterangan = QStringLiteral("   ");
        QVERIFY(!form_berkas::adaPerubahan(rows, isi));
        // Bulk mode never fills a date by itself.
        form_berkas::pilihStatus(isi, rows, StatusBerkas::tersedia, QDate(2026, 12, 31));
        QVERIFY(!isi.selesai);
        QVERIFY(form_berkas::adaPerubahan(rows, isi));
        isi.aju = QDate(2024, 3, 5);
        // One body per unit, in row order, so e[3] belongs to B4.
        const QList<FormBody> e = form_berkas::items(rows, isi);
        QCOMPARE(e.size(), 11);
        QCOMPARE(e[3][QStringLiteral("tgl_aju")], QStringLiteral("2024-03-05"));
        QCOMPARE(e[3][QStringLiteral("is_selesai")], QStringLiteral("1"));
        // The number was not edited, so the row's own value goes back, even a bare dash.
        QCOMPARE(e[3][QStringLiteral("nomor")], QStringLiteral("-"));
        QCOMPARE(e[3][QStringLiteral("plt_ket")], QString()); // the row's own (none here)

        QCOMPARE(form_berkas::judul(rows.mid(0, 9), kJenis[1]), QStringLiteral("Ubah IMB 9 Unit"));
        QCOMPARE(form_berkas::subjudul(rows.mid(0, 9)), QStringLiteral("B1, B2, B3, B4, B5, B6, B7, B8, …"));
        // Exactly eight names fit without the ellipsis; the ninth brings it.
        QCOMPARE(form_berkas::subjudul(rows.mid(0, 8)), QStringLiteral("B1, B2, B3, B4, B5, B6, B7, B8"));
        isi.keterangan = QStringLiteral("Dari notaris");
        // Only the fields that were set are named; the finishing date and the number are left out.
        QCOMPARE(form_berkas::teksKonfirmasi(rows, kJenis[1], isi),
                 QStringLiteral("IMB untuk 11 unit akan diubah: status TERSEDIA, tgl pengajuan 05/03/2024, keterangan "
                                "baru. Data lain tiap unit tetap seperti semula."));
        // B11 is dropped without an ellipsis, and only the count of 11 tells that the list is cut.
        QCOMPARE(form_berkas::detail(rows, kJenis[1], isi),
                 QStringLiteral("IMB · 11 unit: B1, B2, B3, B4, B5, B6, B7, B8, B9, B10 · status Tersedia"));
        QCOMPARE(form_berkas::items(rows, isi)[0][QStringLiteral("keterangan")], QStringLiteral("Dari notaris"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(LegalitasDaftarTest)
#include "legalitas_daftar_test.moc"
