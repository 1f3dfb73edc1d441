// The sandbox's marketing tables over loopback: the seed's odd rows, a marketer saved as
// multipart and read back (also by the sales form's list), Kavera's refusals with nothing
// stored, and the activity kinds.
#include <QObject>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::cari;
using uji::daftar;
using uji::objek;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

// A marketer's fields as the page sends them; `ganti` replaces or adds fields ("k=v|k=v").
FormBody marketer(const QString &ganti = {})
{
    // A complete save that passes as it stands, so a test that changes one field knows what caused
    // the answer. idkry "0" asks for a new marketer. It serves project 23, which has no sales
    // person in the seed, so anything stored from this body shows up in penjual("23").
    FormBody b{{QStringLiteral("idkry"), QStringLiteral("0")},
               {QStringLiteral("kryktp"), QStringLiteral("3578000011112222")},
               {QStringLiteral("krynm"), QStringLiteral("Nina Kartika")},
               {QStringLiteral("kryalm"), QStringLiteral("Jl. Pahlawan 4")},
               {QStringLiteral("krytelp"), QStringLiteral("0813")},
               {QStringLiteral("kryemail"), QString()},
               {QStringLiteral("krynpwp"), QString()},
               {QStringLiteral("idatasan"), QStringLiteral("1104")},
               {QStringLiteral("idjabatan"), QStringLiteral("8")},
               {QStringLiteral("idorganisasi"), QStringLiteral("0")},
               {QStringLiteral("kryrek"), QStringLiteral("777")},
               {QStringLiteral("jabatan"), QStringLiteral("MARKETING")},
               {QStringLiteral("krygroup"), QStringLiteral("TIM CHARLIE")},
               {QStringLiteral("prjid"), QString()},
               {QStringLiteral("detail"), QStringLiteral(R"([{"prj_id":"23"}])")},
               {QStringLiteral("bank_eksternal_id"), QStringLiteral("3")},
               {QStringLiteral("kry_status"), QStringLiteral("1")},
               {QStringLiteral("tgl_join"), QStringLiteral("2026-12-01")},
               {QStringLiteral("is_upload"), QStringLiteral("0")},
               {QStringLiteral("file_upload"), QString()}};
    // With the default empty text there are no parts and the body stays as built. A value must not
    // hold "|", as that would split it.
    for (const QString &f : ganti.split(u'|', Qt::SkipEmptyParts)) {
        // Cuts at the first "=" only, so a value may hold more of them. "krynm= " sets the name to
        // a single blank, and "kryktp=" sets an empty number. Each part needs its "=".
        const qsizetype sama = f.indexOf(u'=');
        b.set(f.left(sama), f.mid(sama + 1));
    }
    return b;
}

} // namespace

// The slots share one sandbox and run in the order written. The seed sizes are checked first;
// disimpan() and jenisAktivitas() delete what they add, and tolak() relies on project 23 being
// empty again by the time it runs.
class MasterMarketingSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    // form is true for urlencoded posts. simpan() passes false, because a multipart body needs a
    // Content-Type with its own boundary.
    DaftarHeader kepala(bool form = true) const { return kepalaKavera(sesi, form); }
    bj::object kirim(const QString &path, const QByteArray &fields = {})
    {
        return objek(kirimKavera(sesi, path, fields));
    }
    // The one write that goes out as multipart; the other calls post urlencoded fields through
    // kirim().
    bj::object simpan(const FormBody &body)
    {
        const QUrl url(sandbox.alamatKavera() + u"/Ctrl_20302_marketing/simpanData", QUrl::StrictMode);
        return objek(tunggu(http::kirimMultipart(url, kepala(false), body, {}, 10000)));
    }
    // Asks the sandbox anew on each call, so a size or a search made after a write sees the table
    // as it is then.
    bj::array marketers() { return daftar(kirim(QStringLiteral("Ctrl_20302_marketing/listData")), "list_data"); }
    // The empty name, group and address switch those filters off and leave the project as the only
    // one.
    bj::array penjual(const QByteArray &prj)
    {
        return daftar(
            kirim(QStringLiteral("Ctrl_11800_list/list_marketing"), "prj_id=" + prj + "&nama=&group=&alamat="),
            "daftarMarketing");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    // Every list with its size and the issue's odd rows (parts of the raw answer).
    void daftarBenih_data()
    {
        // The column names must match the QFETCH names in daftarBenih(), or the fetch fails at run
        // time.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<QStringList>("ganjil");
        // One marketer lists "0" next to the real project 26. penjualPerProyek() looks at what
        // becomes of such a pair in the sales form's list.
        QTest::newRow("marketing") << "Ctrl_20302_marketing/listData"
                                   << "list_data" << 10
                                   << QStringList{R"({"prj_id":"26"},{"prj_id":"0"})", R"("kry_status":"0")",
                                                  R"("jab_id":"31","kry_jbt":"SALES SENIOR")"};
        // Colours are handed out as stored, whether a short form, an empty text or hex digits
        // without "#".
        QTest::newRow("jenis aktivitas") << "Ctrl_20302_marketing/get_jenis_aktivitas"
                                         << "list_jenis_aktivitas" << 7
                                         << QStringList{R"("mark_jns_aktiv_wrn":"#fff")", R"("mark_jns_aktiv_wrn":"")",
                                                        R"("mark_jns_aktiv_wrn":"1d4ed8")",
                                                        R"("mark_jns_aktiv_nm":"Iklan <b>Online</b>")"};
        // The braces in these pieces matter. The second one closes right after bank_kode, so that
        // bank has no status at all; the third opens with bank_nama, so a bank_id does not lead
        // that entry.
        QTest::newRow("bank") << "Bank_eksternal/getAll"
                              << "list_bank_eksternal" << 8
                              << QStringList{R"("bank_nama":"BNI","bank_kode":"009","status":"0")",
                                             R"({"bank_id":"4","bank_nama":"BRI","bank_kode":"002"})",
                                             R"({"bank_nama":"Bank Tanpa Id")"};
    }
    void daftarBenih()
    {
        QFETCH(QString, path);
        QFETCH(QString, kunci);
        QFETCH(int, jumlah);
        QFETCH(QStringList, ganjil);
        const QUrl url(sandbox.alamatKavera() + u'/' + path, QUrl::StrictMode);
        // Posts directly because kirim() returns only the parsed map, while the odd rows are
        // looked for in the raw body.
        const JawabanHttp j = tunggu(http::kirim("POST", url, kepala(), "company=KRS", 10000));
        QCOMPARE(j.status, 200);
        // The size comes from the parsed list and the odd rows from the bytes, so a row that is
        // present but written differently still fails.
        QCOMPARE(int(daftar(objek(j), kunci.toStdString()).size()), jumlah);
        for (const QString &g : ganjil)
            QVERIFY2(j.body.contains(g.toUtf8()), qPrintable(g));
    }

    // The sales form's list keeps its shape: one row per marketer and project served, none for
    // "0"; project 23 has no sales person yet.
    void penjualPerProyek()
    {
        // Counts rows per project, so a marketer who serves several projects is counted under each
        // of them.
        QCOMPARE(int(penjual("11").size()), 5);
        QVERIFY(cari(penjual("26"), "kry_nm", QStringLiteral("Yusuf Hidayat")));
        // The "0" in a marketer's project list is not a project that can be asked for.
        QVERIFY(penjual("0").empty());
        // The baseline for disimpan() and tolak(), which both read this project to see whether a
        // save took effect.
        QVERIFY(penjual("23").empty());
    }

    // A marketer added for project 23 is read back with the names looked up and is a sales
    // person of that project at once; an edit keeps the id and moves it, a delete removes it.
    void disimpan()
    {
        bj::object o = simpan(marketer());
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        const QString id = teks(o, "id");
        // toLongLong() gives 0 for text that is not a number, so a missing or garbled id fails
        // here too.
        QVERIFY(id.toLongLong() > 1302); // above every employee too

        // The save sent only ids: superior 1104 and bank 3 come back with their names, the bank's
        // even though its status in the seed is "0". The joining day comes back with midnight
        // added.
        o = kirim(QStringLiteral("Ctrl_20302_marketing/getById"), "idkry=" + id.toUtf8());
        QVERIFY(ok(o));
        const bj::object data = o.at("data").as_object();
        QCOMPARE(teks(data, "atasan_nm"), QStringLiteral("Sari Indah Permata"));
        QCOMPARE(teks(data, "bank_nama"), QStringLiteral("BNI"));
        QCOMPARE(teks(data, "tgl_join"), QStringLiteral("2026-12-01 00:00:00"));
        QCOMPARE(teks(data, "kry_status"), QStringLiteral("1"));
        // The sales form's list has its own field names: what was sent as idatasan and krytelp is
        // kry_atasan and kry_hp here.
        std::optional<bj::object> p = cari(penjual("23"), "kry_id", id);
        // Must stay ahead of the two reads below, which dereference p.
        QVERIFY(p);
        QCOMPARE(teks(*p, "kry_atasan"), QStringLiteral("1104"));
        QCOMPARE(teks(*p, "kry_hp"), QStringLiteral("0813"));
        // A marketer is an employee: the employee list (the sales form's coordinators) has it.
        const auto karyawan = [&] {
            return daftar(kirim(QStringLiteral("Karyawan/getAll"), "status=0&nama=&is_aktif=&is_all=&sumber="),
                          "list_data");
        };
        std::optional<bj::object> k = cari(karyawan(), "kry_id", id);
        QVERIFY(k);
        QCOMPARE(teks(*k, "jab_nm"), QStringLiteral("MARKETING"));

        // The whole marketer is sent again, with the id just given and four fields changed.
        // Without idkry the base body would add a second marketer.
        o = simpan(marketer("idkry=" + id + QStringLiteral("|krygroup=TIM ALPHA|kry_status=0|detail=") +
                            QStringLiteral(R"([{"prj_id":"20"}])")));
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        QCOMPARE(teks(o, "id"), id);
        // The project list of an edit replaces the old one: only 20 was sent, so 23 is gone rather
        // than kept beside it.
        QVERIFY(penjual("23").empty());
        // Also shows that the sales form's list does not drop a marketer whose kry_status is "0",
        // since that was set in the same edit.
        p = cari(penjual("20"), "kry_id", id);
        QVERIFY(p);
        QCOMPARE(teks(*p, "kry_group"), QStringLiteral("TIM ALPHA"));
        QCOMPARE(teks(*cari(marketers(), "kry_id", id), "kry_status"), QStringLiteral("0"));

        // The delete has to reach the sales form's list as well as the marketing table, so both
        // are read again.
        QVERIFY(ok(kirim(QStringLiteral("Ctrl_20302_marketing/hapusData"), "idkry=" + id.toUtf8())));
        QVERIFY(!cari(marketers(), "kry_id", id));
        QVERIFY(!cari(penjual("20"), "kry_id", id));
        // A seed marketer is already an employee and is listed once.
        int dimas = 0;
        // Each comparison adds 1 or 0, which counts the rows with this id. A search with cari()
        // would not reveal a second one.
        for (const bj::value &v : karyawan())
            dimas += teks(v.as_object(), "kry_id") == u"1002";
        QCOMPARE(dimas, 1);
    }

    // Kavera's refusals leave the table as it was.
    void tolak_data()
    {
        // Each row changes one field of the valid body from marketer(), so the message can only
        // come from that field.
        QTest::addColumn<QString>("ganti");
        QTest::addColumn<QString>("pesan");
        // A name of one blank counts as no name.
        QTest::newRow("tanpa nama") << "krynm= "
                                    << "Nama marketing wajib diisi.";
        QTest::newRow("tanpa ktp") << "kryktp="
                                   << "No. KTP wajib diisi.";
        QTest::newRow("tanpa group") << "krygroup="
                                     << "Group marketing wajib diisi.";
        // The key has no quotes, so the text does not parse as JSON.
        QTest::newRow("proyek bukan json") << "detail=[{prj_id:5}"
                                           << "Data proyek tidak valid.";
        // This one does parse, but the project is the number 5, where the accepted form is text,
        // as in "23".
        QTest::newRow("proyek angka") << R"(detail=[{"prj_id":5}])"
                                      << "Data proyek tidak valid.";
        // The number is wrapped in blanks and is still recognised as taken, so the comparison
        // ignores them.
        QTest::newRow("ktp dipakai") << "kryktp= 3515010101900137 "
                                     << "No. KTP sudah digunakan marketing lain.";
        // This is 2^63, one more than the largest signed 64-bit number. It must be answered like
        // any unknown id, not wrap round to another one.
        QTest::newRow("id tak dikenal") << "idkry=9223372036854775808"
                                        << "Data marketing tidak ditemukan";
    }
    void tolak()
    {
        QFETCH(QString, ganti);
        QFETCH(QString, pesan);
        const std::size_t sebelum = marketers().size();
        const bj::object o = simpan(marketer(ganti));
        QVERIFY(!ok(o));
        QCOMPARE(teks(o, "message"), pesan);
        QCOMPARE(marketers().size(), sebelum);
        // Covers the rows that keep the base body's project: a marketer stored in spite of the
        // refusal would be a sales person of 23.
        QVERIFY(penjual("23").empty());
    }

    // Activity kinds: added with markup and any colour text as sent, changed, refused on a used
    // code, deleted.
    void jenisAktivitas()
    {
        const QString path = QStringLiteral("Ctrl_20302_marketing/");
        // The body is encoded by hand: %3Cb%3E is <b> and %23ff is #ff. Two digits do not make a
        // colour, yet the text must come back unchanged.
        bj::object o = kirim(path + u"create_jenis_aktivitas",
                             "mark_jns_aktiv_kd=MJA009&mark_jns_aktiv_nm=%3Cb%3EReferral%3C%2Fb%3E&"
                             "mark_jns_aktiv_desc=&mark_jns_aktiv_wrn=%23ff");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        const QString id = teks(o, "id");
        // Reads the list afresh at each use, so it can follow every write below.
        const auto daftarJenis = [&] { return daftar(kirim(path + u"get_jenis_aktivitas"), "list_jenis_aktivitas"); };
        std::optional<bj::object> j = cari(daftarJenis(), "mark_jns_aktiv_id", id);
        QVERIFY(j);
        QCOMPARE(teks(*j, "mark_jns_aktiv_nm"), QStringLiteral("<b>Referral</b>"));
        QCOMPARE(teks(*j, "mark_jns_aktiv_wrn"), QStringLiteral("#ff"));

        // The code is in lower case and still counts as used.
        o = kirim(path + u"create_jenis_aktivitas",
                  "mark_jns_aktiv_kd=mja001&mark_jns_aktiv_nm=Lain&mark_jns_aktiv_desc=&mark_jns_aktiv_wrn=");
        QCOMPARE(teks(o, "message"), QStringLiteral("Kode jenis aktivitas sudah digunakan."));
        // Sends the kind's own code again together with its id, which is not a clash with itself.
        o = kirim(path + u"update_jenis_aktivitas",
                  "mark_jns_aktiv_id=" + id.toUtf8() +
                      "&mark_jns_aktiv_kd=MJA009&mark_jns_aktiv_nm=Referral&"
                      "mark_jns_aktiv_desc=Dari%20konsumen&mark_jns_aktiv_wrn=%231d4ed8");
        QVERIFY2(ok(o), qPrintable(teks(o, "message")));
        j = cari(daftarJenis(), "mark_jns_aktiv_id", id);
        QVERIFY(j);
        QCOMPARE(teks(*j, "mark_jns_aktiv_wrn"), QStringLiteral("#1d4ed8"));
        // Seven from the seed and the one created; neither the refused create nor the update added
        // a row.
        QCOMPARE(int(daftarJenis().size()), 8);

        QVERIFY(ok(kirim(path + u"delete_jenis_aktivitas", "mark_jns_aktiv_id=" + id.toUtf8())));
        // Deleting the same id twice is answered with a message of its own, not with a second
        // success.
        QCOMPARE(teks(kirim(path + u"delete_jenis_aktivitas", "mark_jns_aktiv_id=" + id.toUtf8()), "message"),
                 QStringLiteral("Data jenis aktivitas tidak ditemukan"));
        // Back to the seed's size, so the slot leaves no kind behind.
        QCOMPARE(int(daftarJenis().size()), 7);
    }
};

// Generates main() for this class, so each of these test files builds into a program of its own
// with its own sandbox.
QTEST_GUILESS_MAIN(MasterMarketingSandboxTest)
#include "master_marketing_test.moc"
