#include "services/data_master_spek_supplier.h"

#include <QObject>

#include <QTest>

#include <algorithm>
#include <memory>

#include "fixture_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "master_form_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

const TabMaster &tab()
{
    return spekMaster(Hal::supplier)->daftarTab.first();
}

QString kolom(const QString &judul, const RekMaster &r, bool kedua = false)
{
    const auto it =
        std::find_if(tab().kolom.begin(), tab().kolom.end(), [&](const KolomMaster &k) { return k.judul == judul; });
    Q_ASSERT(it != tab().kolom.end());
    return kedua ? it->nilaiKedua(r) : it->nilai(r);
}

QString rincian(const QString &label, const RekMaster &r)
{
    for (const RincianMaster &d : tab().rincian)
        if (d.label == label)
            return d.nilai(r);
    qFatal("no detail row");
}

// A stored supplier as Kavera's detail gives it: a web address and the special mark filled,
// the bank "0", the account and an id at the top of the 64-bit range as numbers.
const char *const tersimpan =
    "{'prj_id':'7','sup_id':9223372036854775807,'sup_kd':'SUP/TSN/0003 ','sup_nm':'CV Baja','sup_alm':'Jl. Besi',"
    "'sup_telp':'021','sup_fax':'','sup_mail':'baja@contoh.id','sup_web':'www.baja.co.id','sup_usaha':'Besi',"
    "'sup_npwp':'01.2','sup_nppkp':'','sup_istimewa':'1','sup_pkp':'PKP','sup_kontak':'Andi','sup_ktp':'3202',"
    "'sup_jabatan':'Direktur','sup_rek':'555','sup_atasnm':'CV Baja','bank_eksternal_id':'0','coa_id':1301}";

const char *const berhasil = "{'status':true,'message':'Data supplier berhasil disimpan'}";

} // namespace

class DataMasterSpekSupplierTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    KlienMaster api;

private slots:
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        kavera->server.jawab("/api/Supplier/create", ok(berhasil));
        kavera->server.jawab("/api/Supplier/update", ok(berhasil));
    }
    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
    }

    // The list is read for the screen's project, "" without one.
    void daftarPerProyek_data()
    {
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<bool>("ada");
        QTest::newRow("proyek") << "7" << true;
        QTest::newRow("tanpa proyek") << "" << false;
    }
    void daftarPerProyek()
    {
        QFETCH(QString, proyek);
        QFETCH(bool, ada);
        kavera->server.jawab("/api/Supplier/getAll",
                             ok("{'status':true,'list_suppliers':[{'sup_id':'1','sup_nm':'CV Baja'},'x',7]}"));
        QVERIFY(spekMaster(Hal::supplier)->perProyek);
        const QList<RekMaster> baris =
            tunggu(tab().muatDaftar(api, ada ? std::optional<QString>(proyek) : std::nullopt));
        QCOMPARE(baris.size(), 1); // entries that are no map are no rows
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Supplier/getAll")),
                 QStringLiteral("prj_id=%1|sup_nm=|sup_alm=|sup_kontak=").arg(proyek));
    }

    // The subtitle joins code and kind, leaving out what is empty; names come as they are,
    // markup included, and the project in title case.
    void tampilan_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("subjudul");
        QTest::newRow("kode dan usaha") << QByteArray("{'sup_kd':'SUP/TSN/0001','sup_usaha':'Besi'}")
                                        << QStringLiteral("SUP/TSN/0001 · Besi");
        QTest::newRow("hanya kode") << QByteArray("{'sup_kd':'SUP/TSN/0001','sup_usaha':''}")
                                    << QStringLiteral("SUP/TSN/0001");
        QTest::newRow("kosong") << QByteArray("{'sup_kd':'','sup_usaha':null}") << QString();
    }
    void tampilan()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, subjudul);
        QCOMPARE(tab().subjudulBaris(uji::rekUji(baris.constData())), subjudul);

        const RekMaster r =
            uji::rekUji("{'sup_nm':'<b>CV</b> &amp; Co','prj_nm':'TAMAN SARI NUSA','sup_web':'baja.id',"
                        "'bank_nama':'BCA','sup_rek':'555','sup_atasnm':'','sup_update':'2024-03-05 10:00:00'}");
        QCOMPARE(tab().judulBaris(r), QStringLiteral("<b>CV</b> &amp; Co"));
        QCOMPARE(kolom(QStringLiteral("Proyek"), r), QStringLiteral("Taman Sari Nusa"));
        QCOMPARE(rincian(QStringLiteral("Web"), r), QStringLiteral("baja.id"));
        QCOMPARE(rincian(QStringLiteral("Rekening"), r), QStringLiteral("BCA · 555"));
        QCOMPARE(rincian(QStringLiteral("Terakhir diubah"), r), QStringLiteral("05/03/2024"));
    }

    // The lock comes with the detail read (its top-level `editable`): a locked supplier shows
    // Kavera's message and can be neither changed nor deleted.
    void kunci_data()
    {
        QTest::addColumn<QByteArray>("editable");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("terkunci") << QByteArray("{'allow_edit':false,'err_msg':'Supplier sudah dipakai di SPK.'}")
                                  << QStringLiteral("Supplier sudah dipakai di SPK.");
        QTest::newRow("teks FALSE tanpa pesan")
            << QByteArray("{'allow_edit':'FALSE'}") << QStringLiteral("Data terkunci.");
        QTest::newRow("pesan bermarkup") << QByteArray("{'allow_edit':'false','err_msg':'<i>dipakai</i>'}")
                                         << QStringLiteral("<i>dipakai</i>");
        QTest::newRow("terbuka") << QByteArray("{'allow_edit':true,'err_msg':'x'}") << QString();
        QTest::newRow("bukan peta") << QByteArray("'false'") << QString();
        QTest::newRow("tidak ada") << QByteArray() << QString();
    }
    void kunci()
    {
        QFETCH(QByteArray, editable);
        QFETCH(QString, pesan);
        const QByteArray jawab = "{'status':true,'supplier':{'sup_id':'301','sup_nm':'CV Baja'}" +
                                 (editable.isEmpty() ? QByteArray() : ",'editable':" + editable) + '}';
        kavera->server.jawab("/api/Supplier/getById", ok(jawab.constData()));
        const RekMaster r = tunggu(tab().muatRincian(api, uji::rekUji("{'sup_id':'301'}")));
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Supplier/getById")), QStringLiteral("sup_id=301"));
        QCOMPARE(tab().terkunci(r).value_or(QString()), pesan);
        QVERIFY(!tab().bolehUbahTerkunci);
        QVERIFY(tab().hapus);
    }

    // The kinds of business keep Kavera's order and repeats; empty kinds and entries that are
    // no map are left out.
    void jenisUsaha()
    {
        kavera->server.jawab("/api/Ctrl_207_supplier/daftarJenisUsaha",
                             ok("{'status':true,'daftarJenisUsaha':[{'sup_usaha':'Kayu'},{'sup_usaha':' '},"
                                "'Besi',{'sup_usaha':'Besi'},{'sup_usaha':null},{'sup_usaha':'Kayu'}]}"));
        const IsianMaster &usaha = tab().form.isian.at(2);
        QCOMPARE(usaha.kunci, QStringLiteral("sup_usaha"));
        const QList<PilihanMaster> pilihan = tunggu(usaha.muatPilihan(api));
        QStringList label;
        for (const PilihanMaster &p : pilihan)
            label << p.id + u'/' + p.label;
        QCOMPARE(label, QStringList({u"Kayu/Kayu"_qs, u"Besi/Besi"_qs, u"Kayu/Kayu"_qs}));
    }

    // The form: sixteen fields, the project only when adding; a stored bank "0" opens empty.
    void form()
    {
        const QList<IsianMaster> &f = tab().form.isian;
        QStringList kunci;
        for (const IsianMaster &i : f)
            kunci << i.kunci;
        QCOMPARE(kunci, QStringList({u"prj_id"_qs, u"sup_nm"_qs, u"sup_usaha"_qs, u"sup_alm"_qs, u"sup_telp"_qs,
                                     u"sup_fax"_qs, u"sup_mail"_qs, u"sup_kontak"_qs, u"sup_jabatan"_qs, u"sup_ktp"_qs,
                                     u"sup_npwp"_qs, u"sup_pkp"_qs, u"sup_nppkp"_qs, u"bank_eksternal_id"_qs,
                                     u"sup_rek"_qs, u"sup_atasnm"_qs}));
        QVERIFY(f.first().hanyaTambah && f.first().wajib);
        QCOMPARE(f.at(13).nilaiAwal(uji::rekUji(tersimpan)), QString());
        QCOMPARE(f.at(13).nilaiAwal(uji::rekUji("{'bank_eksternal_id':'4'}")), QStringLiteral("4"));
    }

    // An add goes to the project chosen in the form with no id and no code (Kavera gives the
    // code); an edit keeps the stored project, id, code and account and sends back the web
    // address and special mark the form does not show. The special mark stands before
    // sup_pkp when adding and after it when editing.
    void simpan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("proyekLayar");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("log");
        QTest::newRow("tambah") << QByteArray() << "prj_id=3;sup_nm=UD Kayu;sup_pkp=Non PKP;bank_eksternal_id="
                                << "9" << QByteArray("/api/Supplier/create") << "supplier_tambah.txt"
                                << "master|Tambah supplier UD Kayu";
        QTest::newRow("ubah") << QByteArray(tersimpan)
                              << "sup_nm=CV Baja Utama;sup_alm=Jl. Besi;sup_telp=022;sup_fax=;sup_mail=baja@contoh.id;"
                                 "sup_kontak=Andi;sup_jabatan=Direktur;sup_ktp=3202;sup_npwp=01.2;sup_pkp=PKP;"
                                 "sup_nppkp=;sup_usaha=Besi;bank_eksternal_id=;sup_rek=555;sup_atasnm=CV Baja"
                              << "9" << QByteArray("/api/Supplier/update") << "supplier_ubah.txt"
                              << "master|Ubah supplier CV Baja Utama";
    }
    void simpan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QString, nilai);
        QFETCH(QString, proyekLayar);
        QFETCH(QByteArray, path);
        QFETCH(QString, fixture);
        QFETCH(QString, log);
        const std::optional<RekMaster> rekDiubah =
            diubah.isEmpty() ? std::nullopt : std::optional<RekMaster>(uji::rekUji(diubah.constData()));
        const BookingResult r = tunggu(tab().form.simpan(api, rekDiubah, uji::nilaiForm(nilai), proyekLayar));
        QVERIFY(r.ok);
        QCOMPARE(kavera->server.jumlah(path), 1);
        uji::bandingkan(uji::medanKirim(kavera->terakhirKe(path)), uji::bacaFixture(fixture));
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0), log);
    }

    // Without a project in the form (an add from a page without one), the screen's project goes.
    void proyekLayarBilaFormTanpa()
    {
        const BookingResult r = tunggu(tab().form.simpan(api, std::nullopt, uji::nilaiForm("sup_nm=UD Kayu"), u"9"_qs));
        QVERIFY(r.ok);
        QCOMPARE(uji::medanKirim(kavera->terakhirKe("/api/Supplier/create"))[u"prj_id"_qs], QStringLiteral("9"));
    }
};

QTEST_GUILESS_MAIN(DataMasterSpekSupplierTest)
#include "data_master_spek_supplier_test.moc"
