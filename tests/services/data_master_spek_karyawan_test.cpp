/*
 * Checks the employee and position specs by calling the functions they carry and reading back the
 * requests that reach a test Kavera server. A test takes the first tab of a page, runs its list
 * loader, value functions or save, and compares the shown text or the sent fields. init() gives
 * each run a new server and client with standing answers for the employee list and the four saves;
 * tests that need another path set its answer themselves. In the data rows an empty byte array
 * means an add, and record text means an edit of that record.
 */
#include "services/data_master_spek_karyawan.h"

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

// No text gives no record, which the form functions take as an add; other text becomes the record
// being edited. This lets a data row choose the mode through a plain QByteArray column.
std::optional<RekMaster> rekAtauTidak(const QByteArray &teks)
{
    if (teks.isEmpty())
        return std::nullopt;
    return uji::rekUji(teks.constData());
}

// Returns a reference into the spec rather than a copy, so it is good for as long as the spec
// behind spekMaster() lives.
const TabMaster &tabKaryawan()
{
    return spekMaster(Hal::karyawan)->daftarTab.first();
}

const TabMaster &tabJabatan()
{
    return spekMaster(Hal::jabatan)->daftarTab.first();
}

// Looks the column up by its title instead of its place, so columns can be reordered without
// touching the tests, while a changed title trips the assert.
QString kolom(const TabMaster &tab, const QString &judul, const RekMaster &r)
{
    const auto it =
        std::find_if(tab.kolom.begin(), tab.kolom.end(), [&](const KolomMaster &k) { return k.judul == judul; });
    Q_ASSERT(it != tab.kolom.end());
    return it->nilai(r);
}

// Here a label the spec lacks ends the program, so it can't be mistaken for a row whose value is
// empty, which comes back as "".
QString rincian(const TabMaster &tab, const QString &label, const RekMaster &r)
{
    for (const RincianMaster &d : tab.rincian)
        if (d.label == label)
            return d.nilai(r);
    qFatal("no detail row");
}

// The result points into the list passed in, so the caller has to keep that list in a variable
// while it uses the field.
const IsianMaster &field(const QList<IsianMaster> &isian, const QString &kunci)
{
    const auto it = std::find_if(isian.begin(), isian.end(), [&](const IsianMaster &f) { return f.kunci == kunci; });
    Q_ASSERT(it != isian.end());
    return *it;
}

// Three employees: Dewi (whose id is at the top of the 64-bit range), her superior Bayu and
// Rudi, then an entry that is no map and one without an id.
const char *const karyawan =
    "{'status':true,'list_data':["
    "{'kry_id':'9223372036854775807','kry_nm':'Dewi'},{'kry_id':'12','kry_nm':'bayu'},"
    "{'kry_id':'9223372036854775806','kry_nm':'<b>Rudi</b>'},'x',{'kry_id':'','kry_nm':'Tanpa id'}]}";

// Dewi as Kavera's detail gives her: position 6 with an empty name beside her own title, no
// superior, no bank, her code with a blank before it.
const char *const dewi =
    "{'kry_id':'9223372036854775807','kry_kd':' K-077','kry_nm':'Dewi','kry_alm':'Jl. Anggrek','kry_telp':'0815',"
    "'kry_mail':'dewi@contoh.id','kry_npwp':'','kry_add4':'3203','kry_atasan':'0','org_id':'4','kry_add5':'777',"
    "'jab_id':'6','jab_nm':'','kry_jbt':'Staf Keuangan','bank_eksternal_id':'0','tgl_join':'2019-07-01 00:00:00'}";

// One success answer serves both tabs, since the tests look at what was sent and whether the save
// reports ok.
const char *const berhasil = "{'status':true,'message':'Data berhasil disimpan'}";

} // namespace

class DataMasterSpekKaryawanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // The spec functions receive this client as an argument and keep their requests on it, so
    // replacing it in init() is enough to isolate a run.
    KlienMaster api;

    // The employee form hands out its fields from an asynchronous call that gets the edited
    // record. That is how the superior field can leave this employee out later, when its option
    // loader is given nothing but the client.
    QList<IsianMaster> isianForm(const std::optional<RekMaster> &diubah)
    {
        return tunggu(tabKaryawan().form.muatIsian(api, diubah));
    }

private slots:
    // Qt Test runs this before every data row too, so a request count such as the 1 in simpan()
    // starts from zero.
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        // Set for every test because the superior field reads the same list for its options as the
        // tab does for its rows.
        kavera->server.jawab("/api/Karyawan/getAll", ok(karyawan));
        for (const char *path :
             {"/api/Karyawan/create", "/api/Karyawan/update", "/api/Jabatan/create", "/api/Jabatan/update"})
            kavera->server.jawab(path, ok(berhasil));
    }
    void cleanup()
    {
        // A save's log entry can arrive after its result, so the network has to go quiet before
        // client and server are taken down.
        QVERIFY(uji::tungguJaringanSepi());
        // The client goes first, while the server it talks to still exists.
        api.reset();
        kavera.reset();
    }

    void daftar()
    {
        // Of the five entries sent, the plain text 'x' is dropped and the one with an empty id
        // stays, which makes four. The option list in atasan() is stricter and leaves out the
        // entry without an id as well.
        QCOMPARE(tunggu(tabKaryawan().muatDaftar(api, u"7"_qs)).size(), 4);
        // The "7" passed to the loader shows up in no field: the employee list is not narrowed by
        // it. Filters that are not used go out empty instead of being left out.
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Karyawan/getAll")),
                 QStringLiteral("status=0|nama=|is_aktif=|is_all=|sumber="));
        kavera->server.jawab("/api/Jabatan/index", ok("{'status':true,'list_data':[{'jab_id':'1'}]}"));
        QCOMPARE(tunggu(tabJabatan().muatDaftar(api, std::nullopt)).size(), 1);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Jabatan/index")), QStringLiteral("jab_kd=|nama="));
    }

    // The position shown is the name from the position list, else the employee's own title.
    void jabatanTampil_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("subjudul");
        // With both names present the one from the position list wins, so 'Kasir lama' must appear
        // nowhere.
        QTest::newRow("nama jabatan") << QByteArray("{'jab_nm':'KASIR','kry_jbt':'Kasir lama','kry_kd':'K-1'}")
                                      << "KASIR"
                                      << "KASIR · K-1";
        QTest::newRow("jab_nm kosong") << QByteArray("{'jab_nm':'','kry_jbt':'Staf Keuangan','kry_kd':'K-1'}")
                                       << "Staf Keuangan"
                                       << "Staf Keuangan · K-1";
        // With jab_nm null and kry_jbt absent, the subtitle loses its separator too: "K-1", not "
        // · K-1".
        QTest::newRow("tanpa keduanya") << QByteArray("{'jab_nm':null,'kry_kd':'K-1'}") << ""
                                        << "K-1";
    }
    void jabatanTampil()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, jabatan);
        QFETCH(QString, subjudul);
        const RekMaster r = uji::rekUji(baris.constData());
        // Column, detail row and subtitle show the same position, so a change to the fallback has
        // to reach all three.
        QCOMPARE(kolom(tabKaryawan(), QStringLiteral("Jabatan"), r), jabatan);
        QCOMPARE(rincian(tabKaryawan(), QStringLiteral("Jabatan"), r), jabatan);
        QCOMPARE(tabKaryawan().subjudulBaris(r), subjudul);
    }

    // A picture only when the employee has one; the join date as dd/mm/yyyy.
    void rincianKaryawan()
    {
        // Both records carry the same URL, so it is photo_profile alone that decides whether a
        // picture is shown.
        const RekMaster tanpa = uji::rekUji("{'photo_profile':'','photo_profile_url':'https://kavera.test/f.jpg'}");
        const RekMaster dengan =
            uji::rekUji("{'photo_profile':'f.jpg','photo_profile_url':'https://kavera.test/f.jpg'}");
        QCOMPARE(tabKaryawan().gambar(tanpa), QString());
        QCOMPARE(tabKaryawan().gambar(dengan), QStringLiteral("https://kavera.test/f.jpg"));
        // The stored value is 2019-07-01 00:00:00; its time part has to go before the date is
        // turned round.
        QCOMPARE(rincian(tabKaryawan(), QStringLiteral("Tanggal bergabung"), uji::rekUji(dewi)),
                 QStringLiteral("01/07/2019"));
    }

    // "Atasan" offers every employee but the one being edited (ids compared whole, so one
    // that differs only in its last digit stays); links stored as "0" open empty.
    void atasan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QStringList>("ids");
        // The order is by name: '<b>Rudi</b>' starts with '<', which sorts ahead of letters, then
        // bayu, then Dewi. A comparison that minds case would put Dewi before bayu.
        QTest::newRow("tambah") << QByteArray()
                                << QStringList{u"9223372036854775806"_qs, u"12"_qs, u"9223372036854775807"_qs};
        // Dewi's id ends in 807 and Rudi's in 806. Read as doubles the two become the same number,
        // and Rudi would vanish from the list along with her.
        QTest::newRow("ubah") << QByteArray(dewi) << QStringList{u"9223372036854775806"_qs, u"12"_qs};
    }
    void atasan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QStringList, ids);
        const std::optional<RekMaster> r = rekAtauTidak(diubah);
        const QList<IsianMaster> isian = isianForm(r);
        QStringList kunci;
        for (const IsianMaster &f : isian)
            kunci << f.kunci;
        // Keys are compared in order, so adding, removing or moving a field in the spec means
        // changing this list too.
        QCOMPARE(kunci, QStringList({u"nik"_qs, u"nama"_qs, u"ktp"_qs, u"npwp"_qs, u"jabatan_id"_qs, u"atasan_id"_qs,
                                     u"organisasi_id"_qs, u"tgl_join"_qs, u"telp"_qs, u"email"_qs, u"alamat"_qs,
                                     u"bank_eksternal_id"_qs, u"rekening"_qs}));
        const IsianMaster &atasan = field(isian, u"atasan_id"_qs);
        QVERIFY(!atasan.wajib);
        QStringList dapat;
        for (const PilihanMaster &p : tunggu(atasan.muatPilihan(api))) // sorted by name, any case
            dapat << p.id;
        QCOMPARE(dapat, ids);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Karyawan/getAll")),
                 QStringLiteral("status=0|nama=|is_aktif=|is_all=|sumber="));
        if (r) {
            QCOMPARE(atasan.nilaiAwal(*r), QString());
            QCOMPARE(field(isian, u"bank_eksternal_id"_qs).nilaiAwal(*r), QString());
            // The position id opens as stored although its jab_nm is empty: a missing name does
            // not clear the link.
            QCOMPARE(field(isian, u"jabatan_id"_qs).nilaiAwal(*r), QStringLiteral("6"));
        }
    }

    // The position and organisation lists, by name.
    void pilihanLain()
    {
        // The null entry must be skipped, and 'admin' must come before 'Manajer' although it is
        // sent second; sorting by character code would put the capital M first.
        kavera->server.jawab("/api/Ctrl_11800_list/list_jabatan",
                             ok("{'status':true,'daftarJabatan':[{'jab_id':'2','jab_nm':'Manajer'},"
                                "{'jab_id':'1','jab_nm':'admin'},null]}"));
        kavera->server.jawab("/api/Ctrl_11800_list/list_organisasi",
                             ok("{'status':true,'daftarOrganisasi':[{'org_id':'4','org_nm':'Keuangan'}]}"));
        const QList<IsianMaster> isian = isianForm(std::nullopt);
        const QList<PilihanMaster> jabatan = tunggu(field(isian, u"jabatan_id"_qs).muatPilihan(api));
        QCOMPARE(jabatan, (QList<PilihanMaster>{{u"1"_qs, u"admin"_qs}, {u"2"_qs, u"Manajer"_qs}}));
        QCOMPARE(tunggu(field(isian, u"organisasi_id"_qs).muatPilihan(api)),
                 (QList<PilihanMaster>{{u"4"_qs, u"Keuangan"_qs}}));
        // An empty text here means the list is requested without a single field.
        QCOMPARE(uji::teksMedan(kavera->terakhirKe("/api/Ctrl_11800_list/list_jabatan")), QString());
    }

    // The bodies against their fixtures: an add without superior or bank sends both "" and no
    // kry_id, its code trimmed; an edit sends "0" for both, the code exactly as stored when
    // it is unchanged, and the date up to its first blank.
    void simpan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("fixture");
        // In nilai the part before the bar holds the field values, and the part after it the label
        // of the chosen option, so jabatan_id=2 goes with Manajer. The save needs both, since it
        // sends the position's name beside its id.
        QTest::newRow("tambah") << QByteArray()
                                << "nik= K-100 ;nama=Eko;ktp=;npwp=;jabatan_id=2;atasan_id=;organisasi_id=4;"
                                   "tgl_join=2025-02-01;telp=0816;email=;alamat=;bank_eksternal_id=;rekening="
                                   "|jabatan_id:Manajer;atasan_id:;organisasi_id:Keuangan;bank_eksternal_id:"
                                << QByteArray("/api/Karyawan/create") << "karyawan_tambah.txt";
        // Dewi's stored code has a blank in front and the form value has none, so this row covers
        // a code that differs by that blank alone. Her date still carries its time, and her bank
        // link is the stored "0".
        QTest::newRow("ubah") << QByteArray(dewi)
                              << "nik=K-077;nama=Dewi;ktp=3203;npwp=;jabatan_id=2;atasan_id=12;organisasi_id=4;"
                                 "tgl_join=2019-07-01 00:00:00;telp=0899;email=dewi@contoh.id;alamat=Jl. Anggrek;"
                                 "bank_eksternal_id=0;rekening=777|jabatan_id:Manajer;atasan_id:bayu"
                              << QByteArray("/api/Karyawan/update") << "karyawan_ubah.txt";
    }
    void simpan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QString, nilai);
        QFETCH(QByteArray, path);
        QFETCH(QString, fixture);
        const BookingResult r =
            tunggu(tabKaryawan().form.simpan(api, rekAtauTidak(diubah), uji::nilaiForm(nilai), std::nullopt));
        QVERIFY(r.ok);
        // More than one post would mean the save was repeated, which for an add could create the
        // employee twice.
        QCOMPARE(kavera->server.jumlah(path), 1);
        // The expected body lives in the fixture file, so a change to the fields sent has to be
        // made there as well.
        uji::bandingkan(uji::medanKirim(kavera->terakhirKe(path)), uji::bacaFixture(fixture));
        // Polls because the log entry is written apart from the save's result; entriLog(0) can be
        // read once the count is 1.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        QCOMPARE(kavera->entriLog(0),
                 QStringLiteral("master|%1 karyawan %2")
                     .arg(diubah.isEmpty() ? u"Tambah"_qs : u"Ubah"_qs, diubah.isEmpty() ? u"Eko"_qs : u"Dewi"_qs));
    }

    // The name sent beside the position id: the chosen option's label; a stored position the
    // list lacks (offered under its id) goes back under its stored name, never its id.
    void namaJabatan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("jabatan");
        // The label wins even though the id is the stored one and Dewi's own title says 'Staf
        // Keuangan'.
        QTest::newRow("dari daftar") << QByteArray(dewi) << "jabatan_id=6|jabatan_id:Keuangan"
                                     << "Keuangan";
        // A label equal to the id, 6 and "6", marks a position that the option list did not have.
        // Dewi's jab_nm is empty, so the name falls through to kry_jbt.
        QTest::newRow("tersimpan tak ada di daftar, kry_jbt") << QByteArray(dewi) << "jabatan_id=6|jabatan_id:6"
                                                              << "Staf Keuangan";
        // Here jab_nm is filled and is taken before kry_jbt, the same order as in the table.
        QTest::newRow("tersimpan tak ada di daftar, jab_nm")
            << QByteArray("{'kry_id':'5','kry_kd':'K','jab_id':'9','jab_nm':'Direktur','kry_jbt':'x'}")
            << "jabatan_id=9|jabatan_id:9"
            << "Direktur";
        QTest::newRow("jabatan lain") << QByteArray(dewi) << "jabatan_id=2|jabatan_id:Manajer"
                                      << "Manajer";
        QTest::newRow("tambah") << QByteArray() << "jabatan_id=2|jabatan_id:Manajer"
                                << "Manajer";
        // With no position chosen there is no label either, and the name goes out empty.
        QTest::newRow("tanpa pilihan") << QByteArray() << "jabatan_id="
                                       << "";
    }
    void namaJabatan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QString, nilai);
        QFETCH(QString, jabatan);
        const std::optional<RekMaster> r = rekAtauTidak(diubah);
        QVERIFY(tunggu(tabKaryawan().form.simpan(api, r, uji::nilaiForm(nilai), std::nullopt)).ok);
        const QByteArray path = r ? "/api/Karyawan/update" : "/api/Karyawan/create";
        QCOMPARE(uji::medanKirim(kavera->terakhirKe(path))[u"jabatan"_qs], jabatan);
    }

    // `atasan_id` and `bank_eksternal_id`: trimmed; empty or "0" is "" when adding, "0" when
    // editing.
    void tautanNol_data()
    {
        QTest::addColumn<bool>("ubah");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("dikirim");
        QTest::newRow("tambah kosong") << false << ""
                                       << "";
        QTest::newRow("tambah nol") << false << "0"
                                    << "";
        // Blanks have to be trimmed before the comparison with "0"; the other way round " 0 "
        // would be sent as a link.
        QTest::newRow("tambah spasi nol") << false << " 0 "
                                          << "";
        QTest::newRow("tambah isi") << false << " 12 "
                                    << "12";
        // An edit turns the empty value into "0", the opposite of an add, so the two modes can't
        // share one rule.
        QTest::newRow("ubah kosong") << true << ""
                                     << "0";
        QTest::newRow("ubah nol") << true << "0"
                                  << "0";
        QTest::newRow("ubah isi") << true << "12"
                                  << "12";
    }
    void tautanNol()
    {
        QFETCH(bool, ubah);
        QFETCH(QString, nilai);
        QFETCH(QString, dikirim);
        const std::optional<RekMaster> r = ubah ? std::optional<RekMaster>(uji::rekUji(dewi)) : std::nullopt;
        // arg() replaces both %1 marks with the same text, so one row covers both links.
        const NilaiForm n = uji::nilaiForm(u"nik=K-1;atasan_id=%1;bank_eksternal_id=%1"_qs.arg(nilai));
        QVERIFY(tunggu(tabKaryawan().form.simpan(api, r, n, std::nullopt)).ok);
        const FormBody b = uji::medanKirim(kavera->terakhirKe(ubah ? "/api/Karyawan/update" : "/api/Karyawan/create"));
        QCOMPARE(b[u"atasan_id"_qs], dikirim);
        QCOMPARE(b[u"bank_eksternal_id"_qs], dikirim);
    }

    // Positions: no id when adding, the fee as "1"/"0"; the column reads "Ya" only for "1".
    void jabatan_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("dikirim");
        QTest::newRow("tambah tanpa fee") << QByteArray() << "jab_kd=JAB28;jab_nm=Surveyor;jab_status_fee=0"
                                          << "jab_kd=JAB28|jab_nm=Surveyor|jab_status_fee=0";
        // The id ' 9 ' from the record is sent trimmed, while the markup in the name goes out
        // exactly as typed.
        QTest::newRow("ubah dengan fee") << QByteArray("{'jab_id':' 9 ','jab_kd':'MKT','jab_nm':'Marketing'}")
                                         << "jab_kd=MKT;jab_nm=Marketing <b>;jab_status_fee=1"
                                         << "jab_id=9|jab_kd=MKT|jab_nm=Marketing <b>|jab_status_fee=1";
    }
    void jabatan()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QString, nilai);
        QFETCH(QString, dikirim);
        const std::optional<RekMaster> r = rekAtauTidak(diubah);
        QVERIFY(tunggu(tabJabatan().form.simpan(api, r, uji::nilaiForm(nilai), std::nullopt)).ok);
        QCOMPARE(uji::teksMedan(kavera->terakhirKe(r ? "/api/Jabatan/update" : "/api/Jabatan/create")), dikirim);
        // The column tests for the exact text "1", so "true" reads "Tidak" just like an empty
        // value. The first pair names its type so that the others can be bare braces.
        for (const auto &[nilaiFee, teks] : {std::pair{"1", "Ya"}, {"0", "Tidak"}, {"true", "Tidak"}, {"", "Tidak"}}) {
            boost::json::object o;
            o["jab_status_fee"] = nilaiFee;
            QCOMPARE(kolom(tabJabatan(), QStringLiteral("Dapat Fee"), RekMaster::dari(o)), QString::fromLatin1(teks));
        }
    }
};

// The tests need an event loop for the network but no window, so a core application is enough. The
// .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(DataMasterSpekKaryawanTest)
#include "data_master_spek_karyawan_test.moc"
