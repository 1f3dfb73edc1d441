/*
 * Checks how a land unit's facilities (drain, electricity meter, water, road) are read from a row,
 * validated, summed up, compared and written back as form fields. The tests start either from JSON
 * through baris and IsianFasilitas::dari, or from values set directly through isian. Stage, error
 * and summary all depend on the kind of facility, so the same fields are tried with different
 * kinds. The last test works on the stages of a whole unit, from which a score and completeness
 * are derived.
 */
#include "models/fasilitas.h"

#include "json_uji.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

// QTest::addColumn and QFETCH carry values in QVariant form, which needs these types registered.
// The macro specialises a Qt template and so must stand outside the namespaces.
Q_DECLARE_METATYPE(JenisFasilitas)
Q_DECLARE_METATYPE(TahapFasilitas)
Q_DECLARE_METATYPE(IsianFasilitas)

namespace {

BerkasUnit baris(const char *teks)
{
    return BerkasUnit::fromJson(objek(j(teks)));
}

// A full row of the legal module, as Berkas_unit/get_detail gives it.
const char *const kBarisAir = R"({"sprop_id":"501","sprop_blok":"A-01","arkon_no":"PPJB/01","cus_id":"77",
    "plt_ket":"Sumur Bor dalam","lb":"x","sprop_luas_b":"36","sprop_luas_t":"72","plt_tgl":"2024-03-05",
    "plt_tgls":"","plt_status":"2","plt_no":"12-34","prop_lt_img_name":"air.jpg"})";

// The arguments are positional and hold three flags: ada, sumur and selesai. Passing {} for a date
// leaves it unset, and for a text leaves it empty.
IsianFasilitas isian(bool ada, QString nomor, QString ukuran, bool sumur, std::optional<QDate> aju, bool selesai,
                     std::optional<QDate> beres)
{
    IsianFasilitas e;
    e.ada = ada;
    e.nomor = std::move(nomor);
    e.ukuran = std::move(ukuran);
    e.sumur = sumur;
    e.tanggalAju = aju;
    e.selesai = selesai;
    e.tanggalSelesai = beres;
    return e;
}

// kAju lies before kBeres, so the pair forms a valid application and completion.
const QDate kAju(2024, 3, 5);
const QDate kBeres(2024, 4, 1);

} // namespace

class FasilitasTest : public QObject {
    Q_OBJECT

private slots:
    // The stage follows the status, then any sign of the facility; the note is a size only for
    // drains and roads, and names a well only for water.
    void bacaBaris_data()
    {
        QTest::addColumn<JenisFasilitas>("jenis");
        QTest::addColumn<QString>("row");
        QTest::addColumn<TahapFasilitas>("tahap");
        QTest::addColumn<QString>("ukuran");
        QTest::addColumn<bool>("sumur");

        // The defaults stand for "no size, no well", so a row names these only where it expects
        // them.
        const auto row = [](const char *nama, JenisFasilitas jn, const char *r, TahapFasilitas t, const char *u = "",
                            bool s = false) {
            QTest::newRow(nama) << jn << QString::fromUtf8(r) << t << QString::fromUtf8(u) << s;
        };
        // The completion date outweighs status 2, which without such a date is sent for unfinished
        // work in the item test.
        row("status 2 with a completion date", JenisFasilitas::kwh, R"({"plt_status":"2","plt_tgls":"2024-04-01"})",
            TahapFasilitas::selesai);
        // Status 1 is enough without a date, and the blanks around it are ignored.
        row("status 1 alone", JenisFasilitas::kwh, R"({"plt_status":" 1 "})", TahapFasilitas::selesai);
        row("only a number", JenisFasilitas::kwh, R"({"plt_status":"","plt_no":"5510"})", TahapFasilitas::proses);
        row("only an application date", JenisFasilitas::jalan, R"({"plt_tgl":"2024-03-05"})", TahapFasilitas::proses);
        row("nothing", JenisFasilitas::saluran, R"({"plt_status":"0"})", TahapFasilitas::belum);
        // Placeholders are no sign of a facility: a dash counts as empty text, and the zero date
        // and the one from 1989 count as no date.
        row("dashes and no date", JenisFasilitas::saluran,
            R"({"plt_no":"-","plt_ket":"-","plt_tgl":"0000-00-00","plt_tgls":"1989-12-31"})", TahapFasilitas::belum);
        row("drain size", JenisFasilitas::saluran, R"({"plt_ket":"U-Ditch 40"})", TahapFasilitas::proses, "U-Ditch 40");
        row("well in any case", JenisFasilitas::air, R"({"plt_ket":"SUMUR bor"})", TahapFasilitas::proses, "", true);
        // The note still moves the stage to proses, although it gives neither a size nor a well
        // for this kind.
        row("a kwh note is no well", JenisFasilitas::kwh, R"({"plt_ket":"sumur"})", TahapFasilitas::proses);
    }
    void bacaBaris()
    {
        QFETCH(JenisFasilitas, jenis);
        QFETCH(QString, row);
        QFETCH(TahapFasilitas, tahap);
        QFETCH(QString, ukuran);
        QFETCH(bool, sumur);
        // The temporary from toUtf8 lives until the end of this full expression, so the pointer
        // stays valid while baris parses it.
        const IsianFasilitas e = IsianFasilitas::dari(jenis, baris(row.toUtf8().constData()));
        QCOMPARE(e.tahap(), tahap);
        QCOMPARE(e.ukuran, ukuran);
        QCOMPARE(e.sumur, sumur);
        QVERIFY(!e.tanggalAju || e.tanggalAju->year() >= 1990);
        // Without a row the stage is belum, whatever the kind.
        QCOMPARE(IsianFasilitas::dari(jenis, std::nullopt).tahap(), TahapFasilitas::belum);
    }

    // The save entry keeps the row's own fields and order; a well read back is sent as
    // "Sumur bor" without a number, and a facility switched off sends nothing of its own.
    void item()
    {
        const BerkasUnit row = baris(kBarisAir);
        IsianFasilitas e = IsianFasilitas::dari(JenisFasilitas::air, row);
        QVERIFY(e.sumur);
        QCOMPARE(e.nomor, QStringLiteral("12-34"));
        const FormBody body = e.item(JenisFasilitas::air, row);
        // Fields are compared in order. lb and lt come from sprop_luas_b and sprop_luas_t, so the
        // row's own lb of "x" does not show up. The number 12-34 was read into e.nomor, yet goes
        // out empty because the note marks a well.
        const QList<FormBody::Field> harap{{"prop_id", "501"}, {"sprop_blok", "A-01"},      {"arkon_no", "PPJB/01"},
                                           {"cus_id", "77"},   {"plt_ket", "Sumur bor"},    {"lb", "36"},
                                           {"lt", "72"},       {"tgl_aju", "2024-03-05"},   {"tgl_selesai", ""},
                                           {"nomor", ""},      {"keterangan", "Sumur bor"}, {"is_selesai", "2"},
                                           {"img", "air.jpg"}, {"img_nm", "air.jpg"},       {"img_googleid", ""}};
        QCOMPARE(body.fields(), harap);

        // The same entry now becomes mains water: the well note disappears, the number is sent
        // trimmed, and is_selesai changes from 2 to 1 along with the completion date.
        e.sumur = false;
        e.nomor = QStringLiteral(" 9001 ");
        e.selesai = true;
        e.tanggalSelesai = kBeres;
        const FormBody pdam = e.item(JenisFasilitas::air, row);
        QCOMPARE(pdam[QStringLiteral("nomor")], QStringLiteral("9001"));
        QCOMPARE(pdam[QStringLiteral("plt_ket")], QString());
        QCOMPARE(pdam[QStringLiteral("tgl_selesai")], QStringLiteral("2024-04-01"));
        QCOMPARE(pdam[QStringLiteral("is_selesai")], QStringLiteral("1"));

        // Number and dates are still set in e; the ada flag alone must keep them out of the form,
        // while the row's identifying fields stay.
        e.ada = false;
        const FormBody mati = e.item(JenisFasilitas::air, row);
        for (const char *k : {"plt_ket", "keterangan", "tgl_aju", "tgl_selesai", "nomor", "is_selesai"})
            QCOMPARE(mati[QString::fromLatin1(k)], QString());
        QCOMPARE(mati[QStringLiteral("prop_id")], QStringLiteral("501"));

        // A number is sent only for the meter and mains water.
        IsianFasilitas jalan = isian(true, QStringLiteral("77"), QStringLiteral(" lebar 6 m "), false, kAju, false, {});
        // The road's note is its trimmed size, not the note of the water row passed in, and the 77
        // set above is dropped.
        const FormBody j = jalan.item(JenisFasilitas::jalan, row);
        QCOMPARE(j[QStringLiteral("nomor")], QString());
        QCOMPARE(j[QStringLiteral("plt_ket")], QStringLiteral("lebar 6 m"));
    }

    void galat_data()
    {
        QTest::addColumn<JenisFasilitas>("jenis");
        QTest::addColumn<IsianFasilitas>("isi");
        // An empty pesan means that the entry is valid.
        QTest::addColumn<QString>("pesan");

        const auto add = [](const char *nama, JenisFasilitas jn, IsianFasilitas e, const char *p) {
            QTest::newRow(nama) << jn << e << QString::fromUtf8(p);
        };
        // With ada off nothing else is checked, not even the finished flag without its date.
        add("absent is valid", JenisFasilitas::kwh, isian(false, {}, {}, false, {}, true, {}), "");
        // A number made only of blanks counts as missing.
        add("kwh without id", JenisFasilitas::kwh, isian(true, QStringLiteral("  "), {}, false, kAju, false, {}),
            "Isi ID pelanggan KWH.");
        add("pdam without id", JenisFasilitas::air, isian(true, {}, {}, false, kAju, false, {}),
            "Isi nomor ID PDAM, atau pilih Sumur bor.");
        add("well needs no id", JenisFasilitas::air, isian(true, {}, {}, true, kAju, false, {}), "");
        add("drain without size", JenisFasilitas::saluran, isian(true, {}, {}, false, kAju, false, {}),
            "Isi ukuran saluran.");
        add("road without size", JenisFasilitas::jalan, isian(true, {}, {}, false, kAju, false, {}),
            "Isi ukuran jalan.");
        // Size and date are both missing here; only the first error is returned, and the size is
        // checked before the date.
        add("size before date", JenisFasilitas::jalan, isian(true, {}, {}, false, {}, false, {}), "Isi ukuran jalan.");
        add("no application date", JenisFasilitas::kwh, isian(true, QStringLiteral("1"), {}, false, {}, false, {}),
            "Isi tanggal pengajuan / pemasangan.");
        add("finished without date", JenisFasilitas::kwh, isian(true, QStringLiteral("1"), {}, false, kAju, true, {}),
            "Isi tanggal selesai.");
        // The boundary: completion on the application day, 5 March, is accepted, while 4 March in
        // the next row is refused.
        add("finished the same day", JenisFasilitas::kwh, isian(true, QStringLiteral("1"), {}, false, kAju, true, kAju),
            "");
        add("finished a day early", JenisFasilitas::kwh,
            isian(true, QStringLiteral("1"), {}, false, kAju, true, kAju.addDays(-1)),
            "Tanggal selesai tidak boleh sebelum tanggal pengajuan.");
    }
    void galat()
    {
        QFETCH(JenisFasilitas, jenis);
        QFETCH(IsianFasilitas, isi);
        QFETCH(QString, pesan);
        // No error comes back as an empty optional, which value_or turns into the empty text of
        // the valid rows.
        QCOMPARE(isi.galat(jenis).value_or(QString()), pesan);
    }

    void ringkas()
    {
        QCOMPARE(isian(true, QStringLiteral(" 5510 "), {}, false, kAju, false, {}).ringkas(JenisFasilitas::kwh),
                 QStringLiteral("KWH Listrik ID 5510 proses"));
        // The well hides the number 9, which the mains water case below does show.
        QCOMPARE(isian(true, QStringLiteral("9"), {}, true, kAju, true, kBeres).ringkas(JenisFasilitas::air),
                 QStringLiteral("Air sumur bor selesai 01/04/2024"));
        // The finished flag without a date still reads as "proses".
        QCOMPARE(isian(true, QStringLiteral("9"), {}, false, kAju, true, {}).ringkas(JenisFasilitas::air),
                 QStringLiteral("Air PDAM 9 proses"));
        QCOMPARE(isian(true, {}, QStringLiteral("U-Ditch"), false, kAju, false, {}).ringkas(JenisFasilitas::saluran),
                 QStringLiteral("Saluran U-Ditch proses"));
        QCOMPARE(isian(false, QStringLiteral("1"), {}, false, kAju, true, kBeres).ringkas(JenisFasilitas::jalan),
                 QStringLiteral("Jalan: tidak ada"));
    }

    // Only what the flags show counts: switching a facility on and off again leaves nothing
    // to save, and a hidden completion date is no change.
    void samaDengan()
    {
        // The completion date is set while selesai is off, so it is hidden and must not influence
        // the comparison.
        const IsianFasilitas asal = isian(true, QStringLiteral("5510"), {}, false, kAju, false, kBeres);
        IsianFasilitas e = asal;
        QVERIFY(e.samaDengan(asal));
        e.tanggalSelesai = kAju;
        QVERIFY(e.samaDengan(asal));
        // Texts are compared trimmed.
        e.nomor = QStringLiteral(" 5510 ");
        QVERIFY(e.samaDengan(asal));
        e.selesai = true;
        QVERIFY(!e.samaDengan(asal));
        e = asal;
        // The application date is visible while the facility is on, so clearing it is a change.
        e.tanggalAju.reset();
        QVERIFY(!e.samaDengan(asal));

        const IsianFasilitas mati = isian(false, {}, {}, false, {}, false, {});
        // lain keeps its number and dates, yet equals the blank entry because both are switched
        // off.
        IsianFasilitas lain = asal;
        lain.ada = false;
        QVERIFY(lain.samaDengan(mati));
        QVERIFY(!asal.samaDengan(mati));
    }

    // A project without a road document type: no unit reaches complete, and the road adds 0.
    void skorDanLengkap()
    {
        // A unit without known stages scores 0 and is not complete.
        QCOMPARE(skorFasilitas(std::nullopt), 0);
        QVERIFY(!fasilitasLengkap(std::nullopt));
        TahapUnit tanpaJalan{{JenisFasilitas::saluran, TahapFasilitas::selesai},
                             {JenisFasilitas::kwh, TahapFasilitas::selesai},
                             {JenisFasilitas::air, TahapFasilitas::proses}};
        // The totals fit 2 points for a finished facility and 1 for one in progress: 2 + 2 + 1 =
        // 5. Finishing the water gives 6, and the road brings it to 8.
        QCOMPARE(skorFasilitas(tanpaJalan), 5);
        tanpaJalan.insert(JenisFasilitas::air, TahapFasilitas::selesai);
        QCOMPARE(skorFasilitas(tanpaJalan), 6);
        QVERIFY(!fasilitasLengkap(tanpaJalan));
        // The road is added to a copy, so tanpaJalan stays the three-facility case.
        TahapUnit semua = tanpaJalan;
        semua.insert(JenisFasilitas::jalan, TahapFasilitas::selesai);
        QCOMPARE(skorFasilitas(semua), 8);
        QVERIFY(fasilitasLengkap(semua));
    }
};

QTEST_GUILESS_MAIN(FasilitasTest)
#include "fasilitas_test.moc"
