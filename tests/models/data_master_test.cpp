/*
 * Checks how master data records are read and how the form bodies sent to the backend are built
 * from them. The first tests cover the readers of RekMaster on odd values and nested lists. The
 * later ones call the body functions and compare the fields with a short text in the table, with a
 * fixture or with one expected field. Table rows hold builders, so a body is made only when its
 * own row runs. The sample records come from one JSON file that is read once and shared unchanged.
 */
#include "models/data_master.h"

#include "fixture_uji.h"
#include "json_uji.h"
#include "utils/json.h"

#include <QTest>

#include <functional>

using namespace lotwise;
using lotwise::uji::bacaData;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

// Builds a record from single-quoted text; j turns it into JSON that objek can parse.
RekMaster rek(const char *teks)
{
    return RekMaster::dari(objek(j(teks)));
}

// One record of data/master_rekaman.json.
RekMaster rekaman(const char *nama)
{
    // The lambda runs on the first call only, and the object then stays for the whole run. It is
    // const, so one row cannot change the sample data of another.
    static const boost::json::object semua = [] {
        const QByteArray b = bacaData(QStringLiteral("master_rekaman.json"));
        std::optional<boost::json::object> o = json::uraiObjek(json::sv(b));
        // Without the sample records the tests using them mean nothing, so the whole run is
        // aborted instead of failing row by row.
        if (!o)
            qFatal("master_rekaman.json is no object");
        // The object is moved out of the optional, which is about to go away, to spare a deep
        // copy.
        return std::move(*o);
    }();
    // A misspelt record name throws from at() instead of quietly giving an empty record.
    return RekMaster::dari(semua.at(nama).as_object());
}

// "a=1|b=|c=x" as the fields of a body.
QList<FormBody::Field> medan(const QString &teks)
{
    // A list keeps the order of the fields and would keep a repeated name, which a map would lose.
    // Each piece must hold an equals sign, and a value cannot contain the bar, because that is the
    // separator.
    QList<FormBody::Field> hasil;
    for (const QString &f : teks.split(u'|')) {
        // Only the first equals sign splits, so a value may contain more of them. With "b=" the
        // part after it is empty, which means a field sent empty, not a missing one.
        const qsizetype sama = f.indexOf(u'=');
        hasil.append({f.left(sama), f.mid(sama + 1)});
    }
    return hasil;
}

using Pembuat = std::function<FormBody()>;

} // namespace

// Lets a std::function be the type of a table column. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Pembuat)

class DataMasterTest : public QObject {
    Q_OBJECT

private slots:
    // The readers on odd values: white space, the backend's blanks, numbers, dates at 1901.
    void pembaca_data()
    {
        // Every row holds its value under the key k. The second column names the reader to call,
        // and the third is its result as text, with "-" for no date.
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("pembaca");
        QTest::addColumn<QString>("harap");
        // The reader s cleans text for display: outer blanks go, inner white space becomes one
        // blank, and the words None and null or a single dash count as empty.
        QTest::newRow("s None berspasi") << j("{'k':'  None '}") << "s"
                                         << "";
        QTest::newRow("s dua kata") << j("{'k':' dua \\n\\t  kata '}") << "s"
                                    << "dua kata";
        QTest::newRow("s null teks") << j("{'k':'null'}") << "s"
                                     << "";
        QTest::newRow("s strip") << j("{'k':'-'}") << "s"
                                 << "";
        // Only a single dash is a blank mark; two dashes are ordinary text.
        QTest::newRow("s dua strip") << j("{'k':'--'}") << "s"
                                     << "--";
        QTest::newRow("s JSON null") << j("{'k':null}") << "s"
                                     << "";
        QTest::newRow("s angka") << j("{'k':12}") << "s"
                                 << "12";
        QTest::newRow("s tidak ada") << j("{}") << "s"
                                     << "";
        // A list is not refused by s but comes back as compact JSON text.
        QTest::newRow("s daftar") << j("{'k':[1,'a']}") << "s"
                                  << "[1,\"a\"]";
        // The reader kirim is for values that are sent back, so blanks around the text are kept.
        // Using s there would alter stored codes on every save.
        QTest::newRow("kirim berspasi") << j("{'k':'  A-01 '}") << "kirim"
                                        << "  A-01 ";
        QTest::newRow("kirim None") << j("{'k':'None'}") << "kirim"
                                    << "";
        // Unlike s, kirim keeps a dash, though None is emptied by both.
        QTest::newRow("kirim strip") << j("{'k':'-'}") << "kirim"
                                     << "-";
        QTest::newRow("kirim angka") << j("{'k':1301}") << "kirim"
                                     << "1301";
        QTest::newRow("kirim dekat 2^63") << j("{'k':9223372036854775807}") << "kirim"
                                          << "9223372036854775807";
        // This number fits only the unsigned 64-bit range. It has to come out digit for digit,
        // which a detour over double or a signed integer would spoil.
        QTest::newRow("kirim di atas 2^63") << j("{'k':18446744073709551615}") << "kirim"
                                            << "18446744073709551615";
        // The first accepted day is 1901-01-01, so this last day of 1900 counts as no date, and so
        // does a date made of zeros.
        QTest::newRow("t akhir 1900") << j("{'k':'1900-12-31'}") << "t"
                                      << "-";
        QTest::newRow("t awal 1901") << j("{'k':'1901-01-01'}") << "t"
                                     << "1901-01-01";
        QTest::newRow("t nol") << j("{'k':'0000-00-00 00:00:00'}") << "t"
                               << "-";
        QTest::newRow("t dengan jam") << j("{'k':'2025-03-04 10:20:30'}") << "t"
                                      << "2025-03-04";
        QTest::newRow("t bukan tanggal") << j("{'k':'kemarin'}") << "t"
                                         << "-";
        // A decimal comma is not understood by n and gives 0, not 1 and not 1.5. Text with
        // anything left over, like a percent sign, gives 0 as well.
        QTest::newRow("n koma") << j("{'k':'1,5'}") << "n"
                                << "0";
        QTest::newRow("n titik") << j("{'k':' 1.5 '}") << "n"
                                 << "1.5";
        QTest::newRow("n angka JSON") << j("{'k':-2.25}") << "n"
                                      << "-2.25";
        // The text parses to infinity, which is replaced by 0 along with nan, so that later sums
        // stay finite.
        QTest::newRow("n tak hingga") << j("{'k':'1e999'}") << "n"
                                      << "0";
        QTest::newRow("n nan") << j("{'k':'nan'}") << "n"
                               << "0";
        // As a double the largest qint64 becomes 2^63, which prints like this with 16 digits.
        QTest::newRow("n dekat 2^63") << j("{'k':9223372036854775807}") << "n"
                                      << "9.223372036854776e+18";
        QTest::newRow("n teks") << j("{'k':'11%'}") << "n"
                                << "0";
    }
    void pembaca()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, pembaca);
        QFETCH(QString, harap);
        const RekMaster r = RekMaster::dari(objek(baris));
        QString nyata;
        if (pembaca == u"s") {
            nyata = r.s("k");
        } else if (pembaca == u"kirim") {
            nyata = r.kirim("k");
        } else if (pembaca == u"t") {
            const std::optional<QDateTime> t = r.t("k");
            // Only the day is compared, so this test does not show whether the time of 10:20:30
            // survives in the reader's result.
            nyata = t ? t->date().toString(Qt::ISODate) : QStringLiteral("-");
        } else {
            // Any other reader name ends up here, so a typing error in the table would test n.
            // With format g trailing zeros are dropped and 1.5 prints as 1.5.
            nyata = QString::number(r.n("k"), 'g', 16);
        }
        QCOMPARE(nyata, harap);
    }

    // Nested rows: only the maps of a list; nothing for an absent key or anything but a list.
    void daftarBersarang()
    {
        // Of the four entries in l only the two objects become records. The key s holds text that
        // looks like a list; it is not parsed, so it gives nothing.
        const RekMaster r = rek("{'l':[{'a':'1'},'teks',2,{'a':' 2 '}],'o':{'a':'1'},'s':'[{}]'}");
        const QList<RekMaster> l = r.l("l");
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).s("a"), QStringLiteral("1"));
        // The inner records keep their raw values: kirim still sees the blanks around 2.
        QCOMPARE(l.at(1).kirim("a"), QStringLiteral(" 2 "));
        QVERIFY(r.l("tidak_ada").isEmpty());
        QVERIFY(r.l("o").isEmpty());
        QVERIFY(r.l("s").isEmpty());
        // A key given as run-time text reads the same as a literal.
        QCOMPARE(r.l(QStringLiteral("l")).size(), 2);
        // A default record has no fields and can be read all the same.
        QCOMPARE(RekMaster().s("a"), QString());
    }

    // The bodies of the tables whose editor passes typed values.
    void bodyKetik_data()
    {
        // The builder is stored, not the finished body. Should a body function throw, that happens
        // while its own row runs and not while the table is filled.
        QTest::addColumn<Pembuat>("buat");
        QTest::addColumn<QString>("harap");
        // Project ids that are 0 or empty are skipped, and the index counts only those kept: 7
        // gets 0 and 9 gets 1. The typed code is trimmed, but the name keeps its last blank.
        QTest::newRow("tipe baru") << Pembuat([] {
            return bodyTipeUnit(QStringLiteral(" T36 "), std::nullopt, QStringLiteral("Tipe 36 "),
                                {QStringLiteral("0"), QString(), QStringLiteral("7"), QStringLiteral("9")});
        }) << "tpkd=T36|tpnm=Tipe 36 |projects[0][prj_id]=7|projects[1][prj_id]=9";
        // The typed code equals the stored one apart from blanks, so the stored text goes back
        // unchanged, with its leading blank. An edit that does not touch the code must not alter
        // it on the server.
        QTest::newRow("tipe ubah kode sama") << Pembuat([] {
            return bodyTipeUnit(QStringLiteral("T36"), rek("{'tp_id':12,'tp_kd':' T36'}"), QStringLiteral("Tipe 36"),
                                {});
        }) << "tpid=12|tpkd= T36|tpnm=Tipe 36";
        // Now the code really differs, so the typed one is sent, trimmed.
        QTest::newRow("tipe ubah kode baru") << Pembuat([] {
            return bodyTipeUnit(QStringLiteral(" T45 "), rek("{'tp_id':'12','tp_kd':'T36'}"), QStringLiteral("Tipe 45"),
                                {QStringLiteral("3")});
        }) << "tpid=12|tpkd=T45|tpnm=Tipe 45|projects[0][prj_id]=3";
        // An empty id marks a new record and leaves the id field out altogether; the edit below
        // puts idktgr first.
        QTest::newRow("kategori baru") << Pembuat([] {
            return bodyKategoriUnit(QString(), QStringLiteral("RMH"), true, QStringLiteral("Rumah"));
        }) << "kode=RMH|nama=Rumah|status=1";
        QTest::newRow("kategori ubah") << Pembuat([] {
            return bodyKategoriUnit(QStringLiteral("4"), QStringLiteral("APT"), false, QStringLiteral("Apartemen"));
        }) << "idktgr=4|kode=APT|nama=Apartemen|status=0";
        QTest::newRow("ppn")
            << Pembuat([] {
                   // The first flag is the active one and the second the default one; swapped
                   // arguments would still compile. The percentage is typed by a user, so 2,5 is
                   // accepted and sent as 2.5, unlike in the reader n.
                   return bodyPpn(true, false, QStringLiteral("1301"), QStringLiteral("2"), QStringLiteral("Keluaran"),
                                  QString(), QStringLiteral("PPN11"), QStringLiteral(" 2,5 "));
               })
            << "ppn_id=2|ppn_kode=PPN11|ppn_jenis=Keluaran|ppn_persen=2.5|coa_id=1301|ppn_is_default=0|"
               "ppn_is_aktif=1|ppn_desc=";
        QTest::newRow("pph baru") << Pembuat([] {
            // With an empty id no id field is sent. The two flags land in pph_isap and pph_isar in
            // that order.
            return bodyPph(true, false, QStringLiteral("2101"), QString(), QStringLiteral("PPH4"),
                           QStringLiteral("PPh final"), QStringLiteral("2.5"));
        }) << "pph_kd=PPH4|pph_nm=PPh final|pph_nom=2.5|coa_id=2101|pph_isap=1|pph_isar=0";
        QTest::newRow("cashflow ubah") << Pembuat([] {
            // For this table the id is added at the end of the body.
            return bodyItemCashflow(QStringLiteral("OPERASI"), QStringLiteral("MASUK"), QStringLiteral("Penjualan"),
                                    QStringLiteral("9"), QStringLiteral("CF1"), QStringLiteral("1"));
        }) << "cf_kd=CF1|cf_grp=OPERASI|cf_grp_s1=MASUK|cf_grp_s2=Penjualan|cf_stat=1|cf_id=9";
        QTest::newRow("sub akun") << Pembuat([] {
            // Here an id of 0 is not treated as missing: by_id is sent as 0.
            return bodySubAkun(QStringLiteral("1301"), QStringLiteral("0"), QStringLiteral("BY1"),
                               QStringLiteral("Listrik"));
        }) << "by_id=0|by_kd=BY1|by_nm=Listrik|coa_id=1301";
        QTest::newRow("akun baru level 2")
            << Pembuat([] {
                   // The level is that of the parent plus one, 2 + 1 = 3, and the group A is taken
                   // from the parent too. The parent id is sent with its blanks, just as the
                   // server gave it. The false flag sets coa_nrc to 1 and coa_lr to 0; true in the
                   // next row swaps them.
                   return bodyKodeAkun(QStringLiteral("5"), QStringLiteral("0"), QString(),
                                       rek("{'coa_id':' 40 ','coa_level':'2','coa_grp':'A'}"), QStringLiteral("1.1.1"),
                                       false, std::nullopt, QStringLiteral("Kas"), QStringLiteral("D"));
               })
            << "coa_kd=1.1.1|coa_nm=Kas|coa_level=3|coa_idinduk= 40 |coa_saldo=D|gcoa_id=|coa_nrc=1|coa_lr=0|"
               "cf_id=5|cf_id_2=0|coa_oci=0|coa_grp=A";
        QTest::newRow("akun ubah induk tanpa level")
            << Pembuat([] {
                   // A parent without a level counts as level 0, so the account gets level 1. The
                   // stored record adds coa_id at the front.
                   return bodyKodeAkun(QStringLiteral("0"), QStringLiteral("0"), QString(), rek("{'coa_id':'0'}"),
                                       QStringLiteral("4"), true, rek("{'coa_id':77}"), QStringLiteral("Pendapatan"),
                                       QStringLiteral("K"));
               })
            << "coa_id=77|coa_kd=4|coa_nm=Pendapatan|coa_level=1|coa_idinduk=0|coa_saldo=K|gcoa_id=0|coa_nrc=0|"
               "coa_lr=1|cf_id=0|cf_id_2=0|coa_oci=0|coa_grp=";
        // A level at the end of the range stays there (UBSan would stop an overflow).
        QTest::newRow("akun level 2^63") << Pembuat([] {
            FormBody b = bodyKodeAkun({}, {}, QStringLiteral("3"), rek("{'coa_level':9223372036854775807}"), {}, false,
                                      std::nullopt, {}, {});
            // Only the level matters in this row, so a body with that single field is compared and
            // the other fields are left out.
            return FormBody{{QStringLiteral("coa_level"), b[QStringLiteral("coa_level")]}};
        }) << "coa_level=9223372036854775807";
        QTest::newRow("akun level di atas 2^63") << Pembuat([] {
            // The text is larger than any qint64 and so not readable as a level. It counts as 0,
            // which gives 1, while the readable maximum above stays at the maximum.
            FormBody b = bodyKodeAkun({}, {}, QStringLiteral("3"), rek("{'coa_level':'99999999999999999999'}"), {},
                                      false, std::nullopt, {}, {});
            return FormBody{{QStringLiteral("coa_level"), b[QStringLiteral("coa_level")]}};
        }) << "coa_level=1";
        QTest::newRow("item pekerjaan") << Pembuat([] {
            // Project 0 is dropped and the index closes up, so 12 gets index 1 and not 2.
            return bodyItemPekerjaan(QStringLiteral("3"), QStringLiteral("5101"), QString(), QStringLiteral("P1"),
                                     QStringLiteral("Galian"),
                                     {QStringLiteral("11"), QStringLiteral("0"), QStringLiteral("12")}, true);
        }) << "prop_krj_kd=P1|prop_krj_nm=Galian|coa_id=5101|by_id=3|is_pekerjaan_unit=1|prj_id[0]=11|prj_id[1]=12";
        QTest::newRow("grup tanpa anggota") << Pembuat([] {
            // A group without members still sends one entry with the value 0, so the member field
            // is never missing from the body. The group id comes last.
            return bodyGroupPekerjaan({}, QString(), QString(), QStringLiteral("8"), QStringLiteral("G1"), QString());
        }) << "prod_kd=G1|prod_nm=|coa_id=|by_id=|prop_krj_id[0]=0|prod_id=8";
        QTest::newRow("grup dua anggota") << Pembuat([] {
            return bodyGroupPekerjaan({QStringLiteral("4"), QStringLiteral("6")}, QStringLiteral("1"),
                                      QStringLiteral("2"), QString(), QStringLiteral("G2"), QStringLiteral("Atap"));
        }) << "prod_kd=G2|prod_nm=Atap|coa_id=2|by_id=1|prop_krj_id[0]=4|prop_krj_id[1]=6";
        QTest::newRow("bobot")
            << Pembuat([] {
                   // Each inner list begins with the weight, followed by the work id. The whole
                   // table travels as JSON text in a single field: 25.0 is written as 25, and a
                   // very large weight takes the exponent form.
                   return bodyBobotTipe(12, {{25.0, 4, 1, 1}, {12.5, 6, 2, 2}, {1e300, 7, 3, 3}});
               })
            << "data=[{\"tp_id\":12,\"detail\":[{\"krj_id\":4,\"krj_tahapan\":1,\"krj_bbt\":25,\"krj_urutan\":1},"
               "{\"krj_id\":6,\"krj_tahapan\":2,\"krj_bbt\":12.5,\"krj_urutan\":2},"
               "{\"krj_id\":7,\"krj_tahapan\":3,\"krj_bbt\":1e+300,\"krj_urutan\":3}]}]";
        QTest::newRow("jenis aktivitas") << Pembuat([] {
            // The missing id leaves no trace in the body, whereas the empty description is still
            // sent as an empty field.
            return bodyJenisAktivitas(QString(), QString(), QStringLiteral("KNJ"), QStringLiteral("Kunjungan"),
                                      QStringLiteral("#3d1a1a"));
        }) << "mark_jns_aktiv_kd=KNJ|mark_jns_aktiv_nm=Kunjungan|mark_jns_aktiv_desc=|mark_jns_aktiv_wrn=#3d1a1a";
        QTest::newRow("jabatan") << Pembuat([] {
            // The flag comes first in the call but is sent last, as 1 or 0.
            return bodyJabatan(true, QStringLiteral("3"), QStringLiteral("MKT"), QStringLiteral("Marketing"));
        }) << "jab_id=3|jab_kd=MKT|jab_nm=Marketing|jab_status_fee=1";
    }
    void bodyKetik()
    {
        QFETCH(Pembuat, buat);
        QFETCH(QString, harap);
        // The expected text is split into fields again, so a difference can be told per field.
        bandingkan(buat(), medan(harap));
    }

    // The bodies built from whole forms, field by field against their fixtures.
    void bodyForm_data()
    {
        QTest::addColumn<Pembuat>("buat");
        // These bodies are too long for a table cell, so the row names a fixture file instead.
        QTest::addColumn<QString>("fixture");
        // Quotes, backslashes and line breaks stay valid JSON text.
        QTest::newRow("rab baru") << Pembuat([] {
            return bodyItemRab(std::nullopt,
                               {{QStringLiteral("rab_kode"), QStringLiteral("R-02")},
                                {QStringLiteral("rab_nama"), QStringLiteral("Atap \"Baja\" \\ ringan\nbaris 2")}});
        }) << "master_rab_baru.txt";
        // A field the form holds empty is sent empty, even where the record holds a value.
        QTest::newRow("rab ubah") << Pembuat([] {
            return bodyItemRab(rekaman("rab"), {{QStringLiteral("rab_nama"), QStringLiteral("Pondasi Cakar")},
                                                {QStringLiteral("rab_group2"), QString()}});
        }) << "master_rab_ubah.txt";
        QTest::newRow("proyek baru") << Pembuat([] {
            return bodyProyek(std::nullopt, {{QStringLiteral("prj_nm"), QStringLiteral("Taman Asri")},
                                             {QStringLiteral("prj_kd"), QStringLiteral("TA")},
                                             {QStringLiteral("prj_general"), QStringLiteral("1")}});
        }) << "master_proyek_baru.txt";
        // For an edit the stored record is given along with a form that holds just some of the
        // fields. The phone is in the form but empty, which is not the same as leaving it out.
        QTest::newRow("proyek ubah") << Pembuat([] {
            return bodyProyek(rekaman("proyek"), {{QStringLiteral("prj_nm"), QStringLiteral("Bukit Permata II")},
                                                  {QStringLiteral("prj_telp"), QString()}});
        }) << "master_proyek_ubah.txt";
        // One form value is a lone blank and two project ids are passed, so the fixture also fixes
        // how these are written.
        QTest::newRow("marketing ubah") << Pembuat([] {
            return bodyMarketing(QStringLiteral("KOORDINATOR"), rekaman("marketing"),
                                 {QStringLiteral("3"), QStringLiteral("9")},
                                 {{QStringLiteral("krynm"), QStringLiteral("Sari W")},
                                  {QStringLiteral("idorganisasi"), QStringLiteral(" ")}});
        }) << "master_marketing_ubah.txt";
        QTest::newRow("supplier baru") << Pembuat([] {
            return bodySupplier(std::nullopt, QStringLiteral("7"),
                                {{QStringLiteral("sup_nm"), QStringLiteral("UD Kayu")},
                                 {QStringLiteral("sup_pkp"), QStringLiteral("0")},
                                 {QStringLiteral("coa_id"), QString()}});
        }) << "master_supplier_baru.txt";
        QTest::newRow("supplier ubah") << Pembuat([] {
            return bodySupplier(rekaman("supplier"), QStringLiteral("9"),
                                {{QStringLiteral("sup_telp"), QStringLiteral("022")}});
        }) << "master_supplier_ubah.txt";
        // The first argument is the new customer code; the edit further down passes an empty one
        // and brings the stored record. The birth date is given with blanks around it on purpose.
        QTest::newRow("konsumen baru") << Pembuat([] {
            return bodyKonsumen(QStringLiteral("CUS-0999"), std::nullopt, QStringLiteral("7"),
                                {{QStringLiteral("cus_nm"), QStringLiteral("Agus")},
                                 {QStringLiteral("cus_tgllahir"), QStringLiteral(" 1990-07-15 ")},
                                 {QStringLiteral("cus_hp"), QStringLiteral("0816")},
                                 {QStringLiteral("cus_provinsi"), QStringLiteral("JAWA BARAT")}});
        }) << "master_konsumen_baru.txt";
        QTest::newRow("konsumen ubah") << Pembuat([] {
            return bodyKonsumen(QString(), rekaman("konsumen"), QStringLiteral("9"),
                                {{QStringLiteral("cus_alm"), QStringLiteral("Jl. Melati 3")},
                                 {QStringLiteral("cus_pwd"), QStringLiteral("baru")}});
        }) << "master_konsumen_ubah.txt";
        // The staff number has outer blanks and the superior is 0, two inputs with rules of their
        // own; the next test checks them for an edit.
        QTest::newRow("karyawan baru") << Pembuat([] {
            return bodyKaryawan(QStringLiteral("STAF"), std::nullopt,
                                {{QStringLiteral("nik"), QStringLiteral(" K-100 ")},
                                 {QStringLiteral("nama"), QStringLiteral("Eko")},
                                 {QStringLiteral("atasan_id"), QStringLiteral("0")},
                                 {QStringLiteral("jabatan_id"), QStringLiteral("6")},
                                 {QStringLiteral("tgl_join"), QStringLiteral("2025-02-01")}});
        }) << "master_karyawan_baru.txt";
        QTest::newRow("karyawan ubah") << Pembuat([] {
            return bodyKaryawan(
                QStringLiteral("MANAJER"), rekaman("karyawan"),
                {{QStringLiteral("nik"), QStringLiteral("K-077")}, {QStringLiteral("telp"), QStringLiteral("0899")}});
        }) << "master_karyawan_ubah.txt";
        QTest::newRow("pejabat baru") << Pembuat([] {
            return bodyPejabat({QStringLiteral("booking"), QStringLiteral("kontrak")}, QStringLiteral("77"),
                               QStringLiteral("dewi"), QStringLiteral("s3 cret "));
        }) << "master_pejabat_baru.txt";
        // Three stored rows meet one chosen kind: one with an id, one whose id is the blank word
        // None and whose name has blanks, and one without an id. The password is passed as no
        // value at all, which the type keeps apart from an empty text.
        QTest::newRow("pejabat ubah") << Pembuat([] {
            return bodyPejabat({QStringLiteral("kontrak")}, QStringLiteral("77"), QStringLiteral("dewi"), std::nullopt,
                               {rek("{'jenis_nama':'booking','pjbt_id':12}"),
                                rek("{'jenis_nama':' kontrak ','pjbt_id':'None'}"), rek("{'jenis_nama':'batal'}")});
        }) << "master_pejabat_ubah.txt";
    }
    void bodyForm()
    {
        QFETCH(Pembuat, buat);
        QFETCH(QString, fixture);
        bandingkan(buat(), bacaFixture(fixture));
    }

    // The single rules of the whole-form bodies, one field each.
    void aturanForm_data()
    {
        // Each row names one field and its expected value, so a broken rule shows up by name and
        // not as a difference somewhere in a long fixture.
        QTest::addColumn<Pembuat>("buat");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("harap");
        // Without projects the field detail is sent empty and not as an empty JSON list.
        QTest::newRow("marketing tanpa proyek")
            << Pembuat([] { return bodyMarketing(QString(), std::nullopt, {}, {}); }) << "detail"
            << "";
        QTest::newRow("marketing atasan 0 baru") << Pembuat([] {
            return bodyMarketing(QString(), std::nullopt, {}, {{QStringLiteral("idatasan"), QStringLiteral("0")}});
        }) << "idatasan"
                                                 << "0";
        // A join date with a time is cut to the day.
        QTest::newRow("marketing tanggal baru") << Pembuat([] {
            return bodyMarketing(QString(), std::nullopt, {},
                                 {{QStringLiteral("tgl_join"), QStringLiteral("2024-06-07 13:00:00")}});
        }) << "tgl_join"
                                                << "2024-06-07";
        // The superior 0 is a real answer, meaning the stored one must not be put back in its
        // place. The blanks around it are removed.
        QTest::newRow("karyawan atasan 0 ubah") << Pembuat([] {
            return bodyKaryawan(QString(), rekaman("karyawan"), {{QStringLiteral("atasan_id"), QStringLiteral(" 0 ")}});
        }) << "atasan_id"
                                                << "0";
        // A typed number that replaces the stored one is sent trimmed.
        QTest::newRow("karyawan nik baru diketik") << Pembuat([] {
            return bodyKaryawan(QString(), rekaman("karyawan"), {{QStringLiteral("nik"), QStringLiteral(" K-078 ")}});
        }) << "nik"
                                                   << "K-078";
        // Birth dates follow the same limit as the reader t: one day before 1901 is sent as empty
        // text.
        QTest::newRow("konsumen lahir 1900") << Pembuat([] {
            return bodyKonsumen(QString(), std::nullopt, QString(),
                                {{QStringLiteral("cus_tgllahir"), QStringLiteral("1900-12-31")}});
        }) << "cus_tgllahir"
                                             << "";
        // Day, month and year with slashes is not a form the reader knows, so the field is emptied
        // and the typed text is not passed on.
        QTest::newRow("konsumen lahir tak terbaca") << Pembuat([] {
            return bodyKonsumen(QString(), std::nullopt, QString(),
                                {{QStringLiteral("cus_tgllahir"), QStringLiteral("15/07/1990")}});
        }) << "cus_tgllahir"
                                                    << "";
        // An edit sends the stored contacts back as they are, whatever their form.
        QTest::newRow("konsumen kontak bukan daftar")
            << Pembuat([] { return bodyKonsumen(QString(), rek("{'personal_kontaks':'[]x'}"), QString(), {}); })
            << "personal_kontaks"
            << "[]x";
        // The backslashes are peeled off in two steps, first by C++ and then by JSON, so the
        // stored value is a text that itself holds a JSON list. It has to go out as that text,
        // without being quoted again.
        QTest::newRow("konsumen kontak teks daftar") << Pembuat([] {
            return bodyKonsumen(QString(), rek("{'personal_kontaks':'[{\\\"nama\\\":\\\"Ibu\\\"}]'}"), QString(), {});
        }) << "personal_kontaks"
                                                     << "[{\"nama\":\"Ibu\"}]";
        // With no stored record there are no contacts to return, and an empty list is sent.
        QTest::newRow("konsumen baru kontak")
            << Pembuat([] { return bodyKonsumen(QString(), std::nullopt, QString(), {}); }) << "personal_kontaks"
            << "[]";
    }
    void aturanForm()
    {
        QFETCH(Pembuat, buat);
        QFETCH(QString, field);
        QFETCH(QString, harap);
        const FormBody b = buat();
        // An expected value can be empty, so presence is checked first; otherwise a field missing
        // from the body could pass for one sent empty.
        QVERIFY(b.contains(field));
        QCOMPARE(b[field], harap);
    }

    // Every customer body has the same fifty fields, adding or editing.
    void konsumenLimaPuluh()
    {
        // Run once without a record and once with one, both with an empty form. A field added to
        // just one of the two paths breaks this count.
        QCOMPARE(bodyKonsumen(QString(), std::nullopt, QString(), {}).size(), 50);
        QCOMPARE(bodyKonsumen(QString(), rekaman("konsumen"), QString(), {}).size(), 50);
        // The stored detail is the text of an empty object, not of a list. The body must still
        // carry a list, one that starts with the pemegang_saham entry.
        const FormBody proyek = bodyProyek(rek("{'detail':'{}'}"), {});
        QVERIFY(proyek[QStringLiteral("detail")].startsWith(u"[{\"prjd_kd\":\"pemegang_saham\""));
    }
};

// The tests need an application object but no window system, so they also run on a machine without
// a display.
QTEST_GUILESS_MAIN(DataMasterTest)
#include "data_master_test.moc"
