/*
 * Checks the rules for a unit's legal documents: how document types are labelled and found, how a
 * received row is read, what is sent back after an edit, and how rows are summed up into lists.
 * Rows are built with baris() or unit(), which both go through BerkasUnit::fromJson, so each test
 * starts from the received form. Edits run from item() to bodyUpdateBerkas(), and the results are
 * compared with fixture files or parsed back from the form body. The tests share constants but no
 * mutable state, so they can run in any order.
 */
#include "models/fasilitas.h"
#include "models/legalitas.h"

#include "fixture_uji.h"
#include "json_uji.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

using namespace lotwise;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace bj = boost::json;

Q_DECLARE_METATYPE(std::optional<StatusBerkas>)

namespace {

// Rows may be written with single quotes, which keeps the JSON readable inside C++ strings.
BerkasUnit baris(const char *teks)
{
    return BerkasUnit::fromJson(objek(j(teks)));
}

// A unit's certificate row as Kavera sends it: numbers and notes "-", values as numbers.
const char *const kBaris = "{'sprop_id':5012,'sprop_blok':'A-12','arkon_no':'KTR/BPM/0003','cus_id':'901',"
                           "'cus_nm':' Budi Santoso ','sprop_cluster':'Melati','sprop_type':'36/72',"
                           "'plt_ket':'-','sprop_luas_b':36,'sprop_luas_t':'72','plt_tgl':'2023-11-02',"
                           "'plt_tgls':'2024-01-15 00:00:00','plt_no':'-','plt_status':'2','isAkad':'1',"
                           "'prop_lt_img_name':'shm_a12.jpg','tgl_akad':'0000-00-00'}";

// Block and status together let one list compare check which units are present, their order, and
// which document's row was taken when a unit has several.
QStringList blok(const QList<BerkasUnit> &rows)
{
    QStringList h;
    for (const BerkasUnit &r : rows)
        h << r.blok() + u':' + r.statusTeks();
    return h;
}

// A row of one unit: block (also its id), plt_status, isAkad.
BerkasUnit unit(const QString &b, const QString &status, bool akad)
{
    bj::object o;
    o["sprop_id"] = json::keString(b);
    o["sprop_blok"] = json::keString(b);
    o["plt_status"] = json::keString(status);
    o["isAkad"] = akad ? "1" : "0";
    return BerkasUnit::fromJson(o);
}

} // namespace

// Qt Test pairs each slot with the one named after it plus _data and runs it once per row added
// there; QFETCH reads the columns by name, so names and types must agree in both.
class LegalitasTest : public QObject {
    Q_OBJECT

private slots:
    // Words are handled one by one: a three-letter word in capitals stays, other words get one
    // capital and the rest small. Length matters, as "BPHTB" with five letters becomes "Bphtb"
    // while "AJB" is untouched.
    void label_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("harap");
        // A short word already in capitals stays, as the rule says ("HAK" as "AJB").
        QTest::newRow("tiga kata") << "SERTIFIKAT HAK MILIK"
                                   << "Sertifikat HAK Milik";
        QTest::newRow("kata panjang") << "sertifikat induk"
                                      << "Sertifikat Induk";
        QTest::newRow("singkatan") << "AJB"
                                   << "AJB";
        QTest::newRow("campur") << "IMB dan PBB"
                                << "IMB Dan PBB";
        QTest::newRow("lima huruf") << "BPHTB"
                                    << "Bphtb";
        QTest::newRow("titik") << "dll."
                               << "Dll.";
        QTest::newRow("kosong") << ""
                                << "";
        // The double space must survive, so splitting and joining may not drop the empty piece
        // between the two spaces.
        QTest::newRow("dua spasi") << "AJB  PBB"
                                   << "AJB  PBB";
    }
    void label()
    {
        QFETCH(QString, nama);
        QFETCH(QString, harap);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        QCOMPARE((JenisDokumen{"1", "k", nama}).label(), harap);
    }

    void cari()
    {
        const QList<JenisDokumen> jenis{{"1", "biaya_ajb", "AKTA"}, {"2", "lain", "imb"}, {"3", "BIAYA_IMB", "IZIN"}};
        // The code wins over an earlier type matched by name.
        QCOMPARE(cariJenis(jenis, QStringLiteral("biaya_imb"), QStringLiteral("IMB"))->id, QStringLiteral("3"));
        // With the third type cut off no code matches, so the name decides: "IMB" finds "imb",
        // again without regard to case.
        QCOMPARE(cariJenis(jenis.mid(0, 2), QStringLiteral("biaya_imb"), QStringLiteral("IMB"))->id,
                 QStringLiteral("2"));
        // A type that matches neither by code nor by name gives an empty result, as does an empty
        // list, so callers must test the result before using it.
        QVERIFY(!cariJenis(jenis, QStringLiteral("biaya_Sertifikat"), QStringLiteral("SERTIFIKAT")));
        QVERIFY(!cariJenis({}, QStringLiteral("x"), QStringLiteral("x")));
    }

    void getter()
    {
        const BerkasUnit b = baris(kBaris);
        QCOMPARE(b.unitId(), QStringLiteral("5012"));
        // The row holds "-" for both number and note; the getters turn that into empty text.
        QCOMPARE(b.nomor(), QString());
        QCOMPARE(b.keterangan(), QString());
        QCOMPARE(b.status(), StatusBerkas::proses);
        QCOMPARE(b.tanggalAju(), std::optional<QDate>(QDate(2023, 11, 2)));
        // The time part of "2024-01-15 00:00:00" is dropped.
        QCOMPARE(b.tanggalSelesai(), std::optional<QDate>(QDate(2024, 1, 15)));
        QVERIFY(!b.tanggalAkad()); // before 1990
        QVERIFY(b.akad());
        // One area arrives as a number and the other as text; both must read as integers.
        QCOMPARE(b.luasBangunan(), 36);
        QCOMPARE(b.luasTanah(), 72);
        // The search text is in small letters with the name trimmed. Its two trailing spaces
        // belong to the expected value, since the compare is exact.
        QCOMPARE(b.teksCari(), QStringLiteral("budi santoso a-12 melati 36/72 ktr/bpm/0003  "));
    }

    // Anything other than 1 or 2, including the unknown "3" and empty text, falls back to belum;
    // spaces around the digit are ignored.
    void status_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("harap");
        QTest::newRow("1") << "1" << int(StatusBerkas::tersedia);
        QTest::newRow("2 berspasi") << " 2 " << int(StatusBerkas::proses);
        QTest::newRow("0") << "0" << int(StatusBerkas::belum);
        QTest::newRow("kosong") << "" << int(StatusBerkas::belum);
        QTest::newRow("3") << "3" << int(StatusBerkas::belum);
    }
    void status()
    {
        QFETCH(QString, teks);
        QFETCH(int, harap);
        QCOMPARE(int(statusBerkasDari(teks)), harap);
        // Reading and writing are not exact inverses: "0" and "3" both read as belum, whose own id
        // is empty text.
        QCOMPARE(idStatusBerkas(StatusBerkas::belum), QString());
        QCOMPARE(labelStatusBerkas(StatusBerkas::belum), QStringLiteral("Belum Ada"));
    }

    // Single mode: every value of the form given, the empty finishing date cleared.
    void itemSatu()
    {
        // Passing nullopt for the finishing date would by itself keep the row's 2024-01-15; the
        // hapusTanggalSelesai flag is what empties it.
        const FormBody e =
            baris(kBaris).item(QStringLiteral("Sudah di notaris"), StatusBerkas::belum, QDate(2024, 3, 5), std::nullopt,
                               {.nomor = QStringLiteral("SHM 12/2024"), .hapusTanggalSelesai = true});
        bandingkan(e, bacaFixture(QStringLiteral("berkas_item_satu.txt")));
    }

    // Bulk mode with nothing set: the row goes back as received, "-" included.
    void itemMassal()
    {
        // The getters read "-" as empty, so an item built from their results instead of the
        // received values would fail this compare.
        const FormBody e = baris(kBaris).item(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        bandingkan(e, bacaFixture(QStringLiteral("berkas_item_massal.txt")));
    }

    // A date has three outcomes: a new value replaces it, nullopt keeps the received one, and the
    // delete flag empties it. The flag wins when a new value is given too.
    void itemTanggal_data()
    {
        QTest::addColumn<std::optional<QDate>>("baru");
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<QString>("harap");
        QTest::newRow("baru") << std::optional<QDate>(QDate(2024, 3, 5)) << false << "2024-03-05";
        QTest::newRow("tetap") << std::optional<QDate>() << false << "2023-11-02";
        QTest::newRow("hapus") << std::optional<QDate>() << true << "";
        QTest::newRow("hapus menang") << std::optional<QDate>(QDate(2024, 3, 5)) << true << "";
    }
    void itemTanggal()
    {
        QFETCH(std::optional<QDate>, baru);
        QFETCH(bool, hapus);
        QFETCH(QString, harap);
        const FormBody e = baris(kBaris).item(std::nullopt, StatusBerkas::tersedia, baru, std::nullopt,
                                              {.nomor = std::nullopt, .hapusTanggalAju = hapus});
        QCOMPARE(e[QStringLiteral("tgl_aju")], harap);
        // The untouched finishing date goes back with its time part, although tanggalSelesai()
        // leaves that out.
        QCOMPARE(e[QStringLiteral("tgl_selesai")], QStringLiteral("2024-01-15 00:00:00"));
        // The row itself says "2"; the status passed to item() replaces it.
        QCOMPARE(e[QStringLiteral("is_selesai")], QStringLiteral("1"));
    }

    void body()
    {
        // The note carries quotes, an ampersand and a non-ASCII letter, which must survive both
        // the JSON escaping and the form body.
        const BerkasUnit b = baris("{'sprop_id':'7','plt_ket':'Kata \\\"kutip\\\" & é'}");
        const FormBody item = b.item(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        const FormBody body = bodyUpdateBerkas({item, item}, QStringLiteral("3"), QStringLiteral("11"));
        QCOMPARE(body.size(), 3);
        QCOMPARE(body.fields()[0], (FormBody::Field{"lt_id", "3"}));
        QCOMPARE(body.fields()[1], (FormBody::Field{"prj_id", "11"}));
        // All items travel as JSON text in one form field, so the text is parsed again here
        // instead of being compared as a string.
        const std::optional<bj::value> v = json::urai(body[QStringLiteral("item_berkas")].toStdString());
        QVERIFY(v && v->is_array());
        QCOMPARE(v->get_array().size(), 2u);
        const bj::object &o = v->get_array()[0].get_object();
        // The source row has two members, yet the item has all 15: absent values are still sent.
        QCOMPARE(o.size(), 15u);
        QCOMPARE(o.begin()->key(), "prop_id");
        QCOMPARE(json::q(o.at("plt_ket").get_string()), QStringLiteral("Kata \"kutip\" & é"));
        // No items must give an empty JSON array, not an empty field.
        QCOMPARE(bodyUpdateBerkas({}, QStringLiteral("3"), QStringLiteral("11"))[QStringLiteral("item_berkas")],
                 QStringLiteral("[]"));
    }

    void ringkas()
    {
        // A certificate or permit row is listed when isAkad is 1 and its status is not 1. Here A1
        // and A4 qualify, A2 is finished, and A3 has isAkad 0.
        const QList<BerkasUnit> sertifikat{unit("A1", "2", true), unit("A2", "1", true), unit("A3", "", false),
                                           unit("A4", "", true)};
        const QList<BerkasUnit> imb{unit("A4", "", true), unit("A2", "0", true), unit("A5", "2", false),
                                    unit("A1", "1", true)};
        const QList<BerkasUnit> ajb{unit("A1", "2", false), unit("A2", "", true), unit("A3", "2", true),
                                    unit("A4", "1", true), unit("A5", "3", false)};
        // The first document type alone is given; the permit and deed lists are still filled from
        // their rows.
        const RingkasLegal r(JenisDokumen{"1", "biaya_Sertifikat", "SERTIFIKAT"}, std::nullopt, std::nullopt,
                             sertifikat, imb, ajb);
        QCOMPARE(blok(r.sertifikatAkad()), QStringList({"A1:2", "A4:"}));
        QCOMPARE(blok(r.imbAkad()), QStringList({"A4:", "A2:0"}));
        // A4 lacks both and is listed once with its certificate row; A2 only by its permit.
        QCOMPARE(blok(r.sertifikatImbAkad()), QStringList({"A1:2", "A4:", "A2:0"}));
        // A1 is listed although its deed row has isAkad 0, so a deed in process does not depend on
        // that flag.
        QCOMPARE(blok(r.ajbProses()), QStringList({"A1:2", "A3:2"}));
        // A5 stays out: its "3" reads as not started, but its isAkad is 0.
        QCOMPARE(blok(r.ajbBelum()), QStringList({"A2:"}));
        const RingkasLegal kosong;
        QVERIFY(!kosong.jenisSertifikat() && kosong.sertifikatImbAkad().isEmpty() && kosong.ajbBelum().isEmpty());
    }

    // The whole name has to match after trimming and ignoring case; "KWH LISTRIK" is no facility
    // although it begins with one.
    void fasilitas_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<int>("harap"); // -1 for none
        QTest::newRow("saluran") << "SALURAN" << int(JenisFasilitas::saluran);
        QTest::newRow("kwh kecil berspasi") << " kwh " << int(JenisFasilitas::kwh);
        QTest::newRow("air") << "Air" << int(JenisFasilitas::air);
        QTest::newRow("jalan") << "JALAN" << int(JenisFasilitas::jalan);
        QTest::newRow("kwh listrik") << "KWH LISTRIK" << -1;
        QTest::newRow("imb") << "IMB" << -1;
        QTest::newRow("kosong") << "" << -1;
    }
    void fasilitas()
    {
        QFETCH(QString, nama);
        QFETCH(int, harap);
        const std::optional<JenisFasilitas> f = fasilitas::dari(nama);
        QCOMPARE(f ? int(*f) : -1, harap);
    }
};

// The tests need no GUI application. Since the Q_OBJECT class lives in a .cpp file, the moc output
// has to be included after it, or its meta-object code would be absent at link time.
QTEST_GUILESS_MAIN(LegalitasTest)
#include "legalitas_test.moc"
