#include "master_form_uji.h"
#include "services/data_master_spek_marketing.h"

#include <QObject>

#include <QTest>

#include <memory>

#include "fixture_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "utils/warna.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

const SpekMaster &spek()
{
    static const SpekMaster s = spekMarketing();
    return s;
}
const TabMaster &tabMarketing()
{
    return spek().daftarTab.at(0);
}
const TabMaster &tabJenis()
{
    return spek().daftarTab.at(1);
}

// The values an untouched edit form holds: each field's initial value from the record; a choice
// whose stored id has no option has no label.
NilaiForm nilaiAwal(const TabMaster &tab, const RekMaster &r)
{
    NilaiForm n;
    for (const IsianMaster &f : tab.form.isian) {
        n.nilai.insert(f.kunci, f.nilaiAwal ? f.nilaiAwal(r).trimmed() : QString());
        if (f.jenis == JenisIsian::pilihan)
            n.teksPilihan.insert(f.kunci, QString());
    }
    return n;
}

// A marketer as getById gives it: an id at the top of the 64-bit range, markup in the name, a
// position that the position list does not hold, a status other than active, an organisation
// the form has no field for, and projects of which one is outside the user's, one "0", one
// empty and two entries that are no maps.
const char *const kSari = "{'kry_id':'9223372036854775807','kry_add4':'3578 01','kry_nm':'<b>Sari</b> & Co',"
                          "'kry_alm':'Jl. Kenanga 5, Blok C','kry_telp':'0812','kry_mail':'sari@contoh.id',"
                          "'kry_npwp':'','kry_atasan':'0','atasan_nm':'','jab_id':' 9 ',"
                          "'kry_jbt':'KOORDINATOR MARKETING','org_id':'4','kry_add5':'1234',"
                          "'kry_group':'TIM ALPHA','bank_eksternal_id':'3','kry_status':'0',"
                          "'tgl_join':'2021-03-04 00:00:00',"
                          "'detail':[{'prj_id':'11'},{'prj_id':' 26 '},{'prj_id':'0'},'x',7,{'prj_id':''}]}";

// The user's projects as Kavera lists them, out of order: the client keeps them by name.
const char *const kAkses = "{'status':true,'daftarProyek':["
                           "{'prj_id':'14','prj_nm':'taman sentosa'},"
                           "{'prj_id':'11','prj_nm':'GRIYA ASRI RESIDENCE'},"
                           "{'prj_id':'20','prj_nm':'Permata niaga'}]}";

const char *const kBerhasil = "{'status':true,'message':'Data berhasil disimpan'}";

} // namespace

class DataMasterSpekMarketingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    KlienMaster api;

private slots:
    void init()
    {
        InfoAkun::bersihkan();
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        kavera->server.jawab("/api/Ctrl_11800_list/list_proyek", ok(kAkses));
        kavera->server.jawab("/api/Ctrl_20302_marketing/simpanData", ok(kBerhasil));
    }
    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
        InfoAkun::bersihkan();
    }

    // The detail names the user's projects in title case and shows any other by its id; "0",
    // empty ids and entries that are no maps are left out. The record is read by its clean id.
    void rincian()
    {
        kavera->server.jawab("/api/Ctrl_20302_marketing/getById",
                             ok(QByteArray("{'status':true,'data':" + j(kSari) + "}").constData()));
        const RekMaster baris = uji::rekUji("{'kry_id':' 9223372036854775807 ','kry_nm':'Sari'}");
        const RekMaster r = tunggu(tabMarketing().muatRincian(api, baris));
        QCOMPARE(kavera->terakhirKe("/api/Ctrl_20302_marketing/getById").field(QStringLiteral("idkry")),
                 QStringLiteral("9223372036854775807"));
        const QList<std::pair<QString, QString>> isi = tabMarketing().rincianDaftar->isi(r);
        QCOMPARE(isi, (QList<std::pair<QString, QString>>{{QStringLiteral("Griya Asri Residence"), QString()},
                                                          {QStringLiteral("26"), QString()}}));
        QCOMPARE(tabMarketing().rincianDaftar->judul, QStringLiteral("Proyek"));
        // The form still holds the foreign project, so an untouched edit sends it back.
        QCOMPARE(nilaiAwal(tabMarketing(), r)[QStringLiteral("proyek")], QStringLiteral("11,26"));
        // A record without projects has none; one read before the detail has no entries either.
        QVERIFY(tabMarketing().rincianDaftar->isi(uji::rekUji("{'kry_nm':'x','_proyek':'11'}")).isEmpty());
    }

    // Either read failing fails the detail.
    void rincianGagal_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("rekaman") << QByteArray("/api/Ctrl_20302_marketing/getById");
        QTest::newRow("proyek pengguna") << QByteArray("/api/Ctrl_11800_list/list_proyek");
    }
    void rincianGagal()
    {
        QFETCH(QByteArray, path);
        kavera->server.jawab("/api/Ctrl_20302_marketing/getById",
                             ok("{'status':true,'data':{'kry_id':'5','kry_nm':'Eko'}}"));
        kavera->server.jawab(path, ok("{'status':false,'message':'Server sibuk'}"));
        QCOMPARE(uji::pesan(tabMarketing().muatRincian(api, uji::rekUji("{'kry_id':'5'}"))),
                 QStringLiteral("Server sibuk"));
    }

    // Adding with nothing chosen and an untouched edit, part by part against their fixtures.
    // The edit keeps the stored status, organisation, foreign project and position name.
    void simpan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("log");
        QTest::newRow("tambah") << QByteArray() << "master_marketing_tambah.txt"
                                << "master|Tambah marketing Nina";
        QTest::newRow("ubah") << QByteArray(kSari) << "master_marketing_ubah.txt"
                              << "master|Ubah marketing <b>Sari</b> & Co";
    }
    void simpan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QString, fixture);
        QFETCH(QString, log);
        std::optional<RekMaster> r;
        NilaiForm n;
        if (diubah.isEmpty()) {
            n = nilaiAwal(tabMarketing(), RekMaster());
            n.nilai[QStringLiteral("krynm")] = QStringLiteral("Nina");
            n.nilai[QStringLiteral("kryktp")] = QStringLiteral("3201");
            n.nilai[QStringLiteral("krygroup")] = QStringLiteral("TIM BRAVO");
            n.teksPilihan[QStringLiteral("krygroup")] = QStringLiteral("TIM BRAVO");
        } else {
            r = uji::rekUji(diubah.constData());
            n = nilaiAwal(tabMarketing(), *r);
        }
        const BookingResult hasil = tunggu(tabMarketing().form.simpan(api, r, n, std::nullopt));
        QVERIFY(hasil.ok);
        const uji::PermintaanTercatat p = kavera->terakhirKe("/api/Ctrl_20302_marketing/simpanData");
        QVERIFY(p.form.isEmpty());
        uji::bandingkan(uji::bagianKirim(p), uji::bacaFixture(fixture));
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), log);
    }

    // The position name sent: the chosen option's label, but the stored name when the stored
    // position is still chosen and the options did not name it.
    void namaJabatan_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("harap");
        const QByteArray simpanan("{'jab_id':'9','kry_jbt':'KOORDINATOR MARKETING'}");
        QTest::newRow("tersimpan tak terdaftar") << "9"
                                                 << "" << simpanan << "KOORDINATOR MARKETING";
        QTest::newRow("label berupa id") << "9"
                                         << "9" << simpanan << "KOORDINATOR MARKETING";
        QTest::newRow("tersimpan terdaftar") << "9"
                                             << "Koordinator" << simpanan << "Koordinator";
        QTest::newRow("pilihan baru") << "5"
                                      << "STAF" << simpanan << "STAF";
        QTest::newRow("tanpa pilihan") << ""
                                       << "" << simpanan << "";
        QTest::newRow("tambah tak bernama") << "5"
                                            << "" << QByteArray() << "";
    }
    void namaJabatan()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QByteArray, diubah);
        QFETCH(QString, harap);
        NilaiForm n;
        n.nilai[QStringLiteral("idjabatan")] = id;
        n.teksPilihan[QStringLiteral("idjabatan")] = label;
        const std::optional<RekMaster> r =
            diubah.isEmpty() ? std::nullopt : std::optional(uji::rekUji(diubah.constData()));
        QCOMPARE(_namaPilihan(n, QStringLiteral("idjabatan"), r, QStringLiteral("jab_id"), QStringLiteral("kry_jbt")),
                 harap);
    }

    // The colour rule shared by the form and the page: how a stored colour opens, and what the
    // field refuses.
    void warna_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("dibuka");
        QTest::addColumn<bool>("sah");       // the stored text passes the field's check
        QTest::addColumn<bool>("dibukaSah"); // what the field opens with passes it
        QTest::newRow("pendek") << "#fff"
                                << "#ffffff" << false << true;
        QTest::newRow("pendek tanpa pagar") << "FFF"
                                            << "#FFFFFF" << false << true;
        QTest::newRow("kosong") << ""
                                << "" << false << false;
        QTest::newRow("tanpa pagar") << "1d4ed8"
                                     << "#1d4ed8" << true << true;
        QTest::newRow("huruf besar berspasi") << " #1D4ED8 "
                                              << "#1D4ED8" << true << true;
        QTest::newRow("dua digit") << "#ff"
                                   << "#ff" << false << false;
        QTest::newRow("dua pagar") << "##123456"
                                   << "##123456" << false << false;
        QTest::newRow("bukan hex") << "#12345g"
                                   << "#12345g" << false << false;
        QTest::newRow("tujuh digit") << "#1234567"
                                     << "#1234567" << false << false;
        QTest::newRow("nama warna") << "red"
                                    << "red" << false << false;
    }
    void warna()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QString, dibuka);
        QFETCH(bool, sah);
        QFETCH(bool, dibukaSah);
        QCOMPARE(warnaTersimpan(tersimpan), dibuka);
        QCOMPARE(warnaIsianHex(tersimpan).has_value(), sah);
        QCOMPARE(warnaIsianHex(dibuka).has_value(), dibukaSah);
        boost::json::object o;
        o["mark_jns_aktiv_wrn"] = tersimpan.toStdString();
        const IsianMaster &wrn = tabJenis().form.isian.last();
        QCOMPARE(wrn.jenis, JenisIsian::warna);
        QCOMPARE(wrn.nilaiAwal(RekMaster::dari(o)), dibuka);
    }

    // Activity kinds: an add sends no id, an edit its clean id; markup and line breaks go as
    // typed.
    void simpanJenis_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("dikirim");
        QTest::addColumn<QString>("log");
        QTest::newRow("tambah") << QByteArray() << QByteArray("/api/Ctrl_20302_marketing/create_jenis_aktivitas")
                                << "mark_jns_aktiv_kd=MJA008|mark_jns_aktiv_nm=<i>Pameran</i>|"
                                   "mark_jns_aktiv_desc=Stan mal\n<script>x</script>|mark_jns_aktiv_wrn=#1d4ed8"
                                << "master|Tambah jenis aktivitas marketing <i>Pameran</i>";
        QTest::newRow("ubah") << QByteArray("{'mark_jns_aktiv_id':' 9223372036854775807 '}")
                              << QByteArray("/api/Ctrl_20302_marketing/update_jenis_aktivitas")
                              << "mark_jns_aktiv_id=9223372036854775807|mark_jns_aktiv_kd=MJA008|"
                                 "mark_jns_aktiv_nm=<i>Pameran</i>|mark_jns_aktiv_desc=Stan mal\n<script>x</script>|"
                                 "mark_jns_aktiv_wrn=#1d4ed8"
                              << "master|Ubah jenis aktivitas marketing <i>Pameran</i>";
    }
    void simpanJenis()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QByteArray, path);
        QFETCH(QString, dikirim);
        QFETCH(QString, log);
        kavera->server.jawab(path, ok(kBerhasil));
        NilaiForm n;
        n.nilai = {{QStringLiteral("kd"), QStringLiteral("MJA008")},
                   {QStringLiteral("nm"), QStringLiteral("<i>Pameran</i>")},
                   {QStringLiteral("desc"), QStringLiteral("Stan mal\n<script>x</script>")},
                   {QStringLiteral("wrn"), QStringLiteral("#1d4ed8")}};
        const std::optional<RekMaster> r =
            diubah.isEmpty() ? std::nullopt : std::optional(uji::rekUji(diubah.constData()));
        QVERIFY(tunggu(tabJenis().form.simpan(api, r, n, std::nullopt)).ok);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe(path)), dikirim);
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), log);
    }

    // Deletes send the id as received, at the top of the 64-bit range too.
    void hapus_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("dikirim");
        QTest::newRow("marketing") << 0 << QByteArray("{'kry_id':'9223372036854775808','kry_nm':'Sari'}")
                                   << QByteArray("/api/Ctrl_20302_marketing/hapusData") << "idkry=9223372036854775808";
        QTest::newRow("jenis aktivitas") << 1 << QByteArray("{'mark_jns_aktiv_id':12,'mark_jns_aktiv_nm':'Pameran'}")
                                         << QByteArray("/api/Ctrl_20302_marketing/delete_jenis_aktivitas")
                                         << "mark_jns_aktiv_id=12";
    }
    void hapus()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, baris);
        QFETCH(QByteArray, path);
        QFETCH(QString, dikirim);
        kavera->server.jawab(path, ok(kBerhasil));
        QVERIFY(tunggu(spek().daftarTab.at(tab).hapus(api, uji::rekUji(baris.constData()))).ok);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe(path)), dikirim);
    }

    // The user's projects in the order the account keeps them (by name, as character codes),
    // named in title case, with no sorting of their own.
    void pilihanProyek()
    {
        kavera->server.jawab("/api/Ctrl_11800_list/list_proyek",
                             ok("{'status':true,'daftarProyek':[{'prj_id':'14','prj_nm':'alpha permai'},"
                                "{'prj_id':'11','prj_nm':'ZETA RESIDENCE'},{'prj_id':'','prj_nm':'Tanpa Id'}]}"));
        const QList<PilihanMaster> p = tunggu(_pilihanProyek(api));
        QCOMPARE(p, (QList<PilihanMaster>{{QStringLiteral("11"), QStringLiteral("Zeta Residence")},
                                          {QStringLiteral("14"), QStringLiteral("Alpha Permai")}}));
        // The marketing form's project field offers exactly these.
        const IsianMaster &proyek = tabMarketing().form.isian.at(10);
        QCOMPARE(proyek.kunci, QStringLiteral("proyek"));
        QCOMPARE(tunggu(proyek.muatPilihan(api)), p);
    }

    // Every bank, active or not, by name ignoring case; a bank without an id is left out, one
    // without a name is named by its id; entries that are no maps are skipped.
    void pilihanBank()
    {
        kavera->server.jawab("/api/Bank_eksternal/getAll",
                             ok("{'status':true,'list_bank_eksternal':["
                                "{'bank_id':'3','bank_nama':'mandiri','status':'0'},"
                                "{'bank_id':'1','bank_nama':'BCA'},"
                                "{'bank_nama':'Tanpa Id','status':'1'},"
                                "'BNI',"
                                "{'bank_id':'7','bank_nama':'','status':'1'},"
                                "{'bank_id':' 9 ','bank_nama':'<b>Bank</b> Jatim','status':'1'}]}"));
        const QList<PilihanMaster> p = tunggu(_pilihanBank()(api));
        QCOMPARE(p, (QList<PilihanMaster>{{QStringLiteral("7"), QStringLiteral("7")},
                                          {QStringLiteral("9"), QStringLiteral("<b>Bank</b> Jatim")},
                                          {QStringLiteral("1"), QStringLiteral("BCA")},
                                          {QStringLiteral("3"), QStringLiteral("mandiri")}}));
        QCOMPARE(kavera->terakhirKe("/api/Bank_eksternal/getAll").form.size(), 1); // the company only
    }
};

QTEST_GUILESS_MAIN(DataMasterSpekMarketingTest)
#include "data_master_spek_marketing_test.moc"
