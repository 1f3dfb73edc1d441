/*
 * Checks the pages for projects and for approval officials against a test server: what the rows
 * show, what a save or delete sends, and what is left behind when it is refused. Saves go through
 * simpan(), which waits for the result; the tests then read the recorded requests and the activity
 * entries, which arrive on their own after the save. Changing an official takes several requests
 * in a fixed order, a fresh read, then the revocations, then one update, and urutanTulis() turns
 * the writes among them into a single line to compare. The kept project list in InfoAkun is shared
 * by the whole process, so init and cleanup both clear it.
 */
#include "master_form_uji.h"
#include "services/data_master_spek_proyek.h"

#include <QDirIterator>
#include <QFile>
#include <QObject>
#include <QStringList>

#include <QTest>

#include <algorithm>
#include <memory>

#include "fixture_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

// The page is kept in a static because the caller gets a reference to its first tab; a page made
// for each call would be gone by the time the tab is used.
const TabMaster &tabProyek()
{
    static const SpekMaster spek = spekProyek();
    return spek.daftarTab.first();
}

// Kept in a static for the same reason as tabProyek().
const TabMaster &tabPejabat()
{
    static const SpekMaster spek = spekPejabat();
    return spek.daftarTab.first();
}

// Form input from pairs of key and value. The texts shown for choices, teksPilihan, stay empty
// unless a test fills them in.
NilaiForm isian(std::initializer_list<std::pair<const char *, const char *>> pasangan)
{
    NilaiForm n;
    for (const auto &[k, v] : pasangan)
        n.nilai.insert(QString::fromUtf8(k), QString::fromUtf8(v));
    return n;
}

// "path:field=value,..." of each write after the first request, short paths.
QString urutanTulis(const uji::ServerUji &server)
{
    QStringList hasil;
    for (const uji::PermintaanTercatat &r : server.permintaan()) {
        // The last part of the path is enough to tell the writes apart. Reads such as show_pejabat
        // and the activity entries match neither name and are passed over.
        const QString path = QString::fromUtf8(r.path).section(u'/', -1);
        // A revocation reads as official/entry, for example "delete_pejabat:501/12", and an update
        // as the JSON text of its approval list.
        if (path == u"delete_pejabat")
            hasil << path + u':' + r.field(QStringLiteral("kry_id")) + u'/' + r.field(QStringLiteral("pjbt_id"));
        else if (path == u"update_pejabat")
            hasil << path + u':' + r.field(QStringLiteral("approval_detail"));
    }
    return hasil.join(u'|');
}

// The reply that lets a write succeed; init sets it for each write path of both pages.
const char *const berhasil = "{'status':true,'message':'Data berhasil disimpan'}";

// The messages the program wrote while a test ran.
QStringList *pesanTertangkap = nullptr;
// Qt takes a plain function as message handler, so the list to fill has to be reached through the
// global pointer above. While this handler is installed, messages go to the list and not to the
// usual output.
void tangkapPesan(QtMsgType, const QMessageLogContext &, const QString &pesan)
{
    // A null pointer means that no test is listening, and the message is dropped.
    if (pesanTertangkap)
        pesanTertangkap->append(pesan);
}

} // namespace

// The tests of the two pages share one server setup: projects come first, then the approval
// officials.
class DataMasterSpekProyekTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Also carries the session under which InfoAkun keeps the project list, so the tests read that
    // list through api->session.
    KlienMaster api;

    // Runs a tab's save and waits for its result. A missing record means an add, and no project is
    // passed.
    BookingResult simpan(const TabMaster &tab, const std::optional<RekMaster> &diubah, const NilaiForm &n)
    {
        return tunggu(tab.form.simpan(api, diubah, n, std::nullopt));
    }

private slots:
    void init()
    {
        // The kept project list outlives a test object. Left over from an earlier run, it would
        // spare the request that the tests count.
        InfoAkun::bersihkan();
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        kavera->server.jawab("/api/Ctrl_210_proyek/simpanData_v2", ok(berhasil));
        kavera->server.jawab("/api/Ctrl_210_proyek/ctrl_210_proyek_delete", ok(berhasil));
        // The reply to the read of the account's projects; the test on forgetting the list counts
        // how often it is asked for.
        kavera->server.jawab("/api/Ctrl_11800_list/list_proyek",
                             ok("{'status':true,'daftarProyek':[{'prj_id':'7','prj_nm':'Bukit Permata'}]}"));
        kavera->server.jawab("/api/Ctrl_11102_approval/create_pejabat", ok(berhasil));
        kavera->server.jawab("/api/Ctrl_11102_approval/update_pejabat", ok(berhasil));
        kavera->server.jawab("/api/Ctrl_11102_approval/delete_pejabat", ok(berhasil));
    }
    void cleanup()
    {
        // An activity entry can still be on its way when the test function returns, so the client
        // and the server stay until the network is quiet.
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
        InfoAkun::bersihkan();
    }

    // ---- projects

    // Name in title case, the town of the row or of the form, the status, and a picture only
    // where the record names its stored file.
    void kolomProyek_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kota");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("gambar");
        // Closed wins over general when both flags are '1'. The town comes from kota_nm, and
        // prj_add1 is not looked at while that holds a name.
        QTest::newRow("umum dan ditutup")
            << QByteArray(
                   "{'prj_nm':'BUKIT PERMATA','kota_nm':'Malang','prj_add1':'Batu','prj_general':'1','prj_close':'1',"
                   "'prj_gmbr':'a.png','prj_gmbr_url':'http://x/a.png'}")
            << "Bukit Permata"
            << "Malang"
            << "Ditutup"
            << "http://x/a.png";
        // Without kota_nm the town is taken from prj_add1, the field that the form writes.
        QTest::newRow("umum") << QByteArray("{'prj_nm':'kantor pusat','prj_add1':'Surabaya','prj_general':'1'}")
                              << "Kantor Pusat"
                              << "Surabaya"
                              << "Umum"
                              << "";
        // The text 'None' counts as no town, so Gresik is shown. '01' is not '1', so the project
        // is not closed. The picture has an address but no stored file name and is left out.
        QTest::newRow("aktif, alamat gambar tanpa berkas")
            << QByteArray("{'prj_nm':'Taman','kota_nm':'None','prj_add1':'Gresik','prj_general':'0','prj_close':'01',"
                          "'prj_gmbr':'','prj_gmbr_url':'http://x/prj_no_image.png'}")
            << "Taman"
            << "Gresik"
            << "Aktif"
            << "";
        // Markup in a name or town comes through as plain text, neither removed nor escaped. The
        // title case leaves "griya" alone, because the word begins with '<'.
        QTest::newRow("markup") << QByteArray("{'prj_nm':'<b>griya</b>','prj_add1':'<i>x</i>'}") << "<b>griya</b>"
                                << "<i>x</i>"
                                << "Aktif"
                                << "";
    }
    void kolomProyek()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, nama);
        const RekMaster r = uji::rekUji(baris.constData());
        const TabMaster &tab = tabProyek();
        QCOMPARE(uji::kolomUji(tab, QStringLiteral("Proyek")).nilai(r), nama);
        // The row's title must match the column, title case included.
        QCOMPARE(tab.judulBaris(r), nama);
        // QTEST compares with the named column of the current data row, which is why town, status
        // and picture are not fetched above.
        QTEST(uji::kolomUji(tab, QStringLiteral("Kota")).nilai(r), "kota");
        QTEST(uji::kolomUji(tab, QStringLiteral("Status")).nilai(r), "status");
        QTEST(tab.gambar(r), "gambar");
    }

    // Entries with a name or a value, group by group; entries with neither, empty groups and
    // elements that are no maps add nothing. The detail's rows show the record as stored.
    void dataTambahan()
    {
        // The record mixes good entries with each kind that must be skipped: an entry with just a
        // label, a number, a text, an empty group, an element that is no group, and a group whose
        // data is a map where a list belongs.
        const RekMaster r =
            uji::rekUji("{'prj_nm':'BUKIT PERMATA','prj_add1':'Batu','prj_update':'1900-01-01','detail':["
                        "{'prjd_nm':'Pemegang Saham','prjd_data':[{'label':'1','nama':'Budi','nilai':'60%'},"
                        "{'label':'2','nama':'','nilai':''},7,'x']},"
                        "{'prjd_nm':'Kosong','prjd_data':[]},'bukan grup',"
                        "{'prjd_nm':'Info Lainnya','prjd_data':[{'label':'Tanggal Mulai Proyek','nilai':'2024-01-02'},"
                        "{'label':'','nama':'Catatan'}]},{'prjd_nm':'Tanpa daftar','prjd_data':{'nama':'x'}}]}");
        const TabMaster &tab = tabProyek();
        QCOMPARE(tab.rincianDaftar->judul, QStringLiteral("Data tambahan"));
        // Three entries are left. Name and value are joined by a dot when both exist, and one
        // alone stands without it. An empty label still leaves the separator behind the group's
        // name.
        const QList<std::pair<QString, QString>> harap{
            {QStringLiteral("Pemegang Saham \u00b7 1"), QStringLiteral("Budi \u00b7 60%")},
            {QStringLiteral("Info Lainnya \u00b7 Tanggal Mulai Proyek"), QStringLiteral("2024-01-02")},
            {QStringLiteral("Info Lainnya \u00b7 "), QStringLiteral("Catatan")},
        };
        QCOMPARE(tab.rincianDaftar->isi(r), harap);
        QStringList rincian;
        for (const RincianMaster &baris : tab.rincian)
            rincian << baris.label + u'=' + baris.nilai(r);
        // The name stays in capitals here, unlike in the column. Fields without data keep their
        // line with an empty value, flags that are not set read "Tidak", and the date 1900-01-01
        // shows as empty.
        QCOMPARE(rincian.join(u'|'), QStringLiteral("Kode=|Nama=BUKIT PERMATA|Perusahaan=|Alamat=|Kota=Batu|Telepon=|"
                                                    "Fax=|Email=|Penanggung jawab=|Rekening=|Proyek umum=Tidak|"
                                                    "Ditutup=Tidak|Terakhir diubah="));
    }

    // The save is one multipart post of the form's fields in Kavera's order, without company:
    // an add with the default additional data and nothing stored, an edit with every stored
    // field the form does not show sent back as it was (the picture's name included).
    void simpanProyek_data()
    {
        QTest::addColumn<QByteArray>("rekaman");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("aktivitas");
        QTest::newRow("baru") << QByteArray() << "master_proyek_simpan_baru.txt"
                              << "master|Tambah proyek Griya <Baru>";
        // The stored record holds the awkward values: the largest signed 64-bit id as a JSON
        // number, a null, the text 'None', a 6 with blanks around it and a share given as a
        // number. The form shows none of these fields, so the save has to take them from the
        // record.
        QTest::newRow("ubah")
            << QByteArray(
                   "{'prj_id':9223372036854775807,'prj_kd':'BPM','prj_nm':'BUKIT PERMATA','prj_add2':'catatan lama',"
                   "'prj_gmbr':'logo-bpm.png','prj_gmbr_url':'http://x/logo-bpm.png','prj_add7':'7','prj_bnk2':'BCA',"
                   "'prj_rek2':'0123','prj_add3':'a3','prj_add4':null,'prj_add5':'None','prj_add6':' 6 "
                   "','cbg_desc':'Pusat',"
                   "'detail':[{'prjd_kd':'pemegang_saham','prjd_nm':'Pemegang "
                   "Saham','prjd_data':[{'label':'1','nama':'Budi',"
                   "'nilai':60}]}]}")
            << "master_proyek_simpan_ubah.txt"
            << "master|Ubah proyek Griya <Baru>";
    }
    void simpanProyek()
    {
        QFETCH(QByteArray, rekaman);
        QFETCH(QString, fixture);
        // An empty row text stands for an add.
        const std::optional<RekMaster> diubah =
            rekaman.isEmpty() ? std::nullopt : std::optional(uji::rekUji(rekaman.constData()));
        // The same input serves the add and the edit, so the two fixtures differ just by what the
        // stored record brings in. prsh_id is filled in although the post goes out without the
        // company, and the name has angle brackets to show up any escaping.
        const NilaiForm n = isian({{"prj_kd", "GRB"},
                                   {"prj_nm", "Griya <Baru>"},
                                   {"prsh_id", "2"},
                                   {"prj_add1", "Sidoarjo"},
                                   {"prj_alm", "Jl. Raya 1 Blok A"},
                                   {"prj_telp", "031"},
                                   {"prj_fax", ""},
                                   {"prj_add9", "a@b.id"},
                                   {"prj_add8", "Budi"},
                                   {"prj_general", "0"},
                                   {"prj_close", "1"}});
        const BookingResult hasil = simpan(tabProyek(), diubah, n);
        QVERIFY2(hasil.ok, qPrintable(hasil.pesan));
        const uji::PermintaanTercatat r = kavera->terakhirKe("/api/Ctrl_210_proyek/simpanData_v2");
        // No decoded form fields means that the body was not sent as a plain form; its parts are
        // read by bagianKirim below.
        QVERIFY(r.form.isEmpty());
        uji::bandingkan(uji::bagianKirim(r), uji::bacaFixture(fixture));
        // The activity entry is a request of its own that the save does not wait for, so it can be
        // read once the network is quiet.
        QVERIFY(uji::tungguJaringanSepi());
        QTEST(kavera->entriLog(0), "aktivitas");
    }

    // A save or a delete that Kavera took drops the account's kept project list, so the next
    // read asks again; a refusal leaves it kept.
    void tulisProyekMelupakanAkses_data()
    {
        // The four rows pair save and delete with accepted and refused.
        QTest::addColumn<bool>("hapus");
        QTest::addColumn<bool>("diterima");
        QTest::newRow("simpan") << false << true;
        QTest::newRow("hapus") << true << true;
        QTest::newRow("simpan ditolak") << false << false;
        QTest::newRow("hapus ditolak") << true << false;
    }
    void tulisProyekMelupakanAkses()
    {
        QFETCH(bool, hapus);
        QFETCH(bool, diterima);
        // The first read fetches the list and the second is served from memory, hence one request.
        // Without this check, the count after the write would prove nothing.
        const QList<Proyek> awal = tunggu(InfoAkun::akses(api->session));
        QCOMPARE(awal.size(), 1);
        tunggu(InfoAkun::akses(api->session));
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_11800_list/list_proyek"), 1);
        // The revision is a counter that tells others when the list has changed. Its value at the
        // start is not known here, so the test compares against it.
        const int revisi = InfoAkun::revisiAkses.value();
        // Later replies replace those from init for both writes, so either kind of refusal row
        // finds its answer.
        if (!diterima) {
            kavera->server.jawab("/api/Ctrl_210_proyek/simpanData_v2",
                                 ok("{'status':false,'message':'Kode proyek sudah digunakan.'}"));
            kavera->server.jawab("/api/Ctrl_210_proyek/ctrl_210_proyek_delete",
                                 ok("{'status':false,'message':'Proyek masih memiliki unit, tidak dapat dihapus.'}"));
        }
        const RekMaster proyek = uji::rekUji("{'prj_id':'7','prj_nm':'Bukit Permata'}");
        const BookingResult hasil = hapus ? tunggu(tabProyek().hapus(api, proyek))
                                          : simpan(tabProyek(), proyek, isian({{"prj_nm", "Bukit Permata"}}));
        QCOMPARE(hasil.ok, diterima);
        // An accepted write raises the revision by exactly one, so listeners are told once. A
        // refusal leaves it as it was.
        QCOMPARE(InfoAkun::revisiAkses.value(), diterima ? revisi + 1 : revisi);
        tunggu(InfoAkun::akses(api->session));
        // After an accepted write the third read goes to the server and makes it two requests.
        // After a refusal the kept list still answers and the count stays at one.
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_11800_list/list_proyek"), diterima ? 2 : 1);
        // The delete names the project in a field of its own, idprj, and not in prj_id.
        if (hapus)
            QCOMPARE(kavera->terakhirKe("/api/Ctrl_210_proyek/ctrl_210_proyek_delete").field(QStringLiteral("idprj")),
                     QStringLiteral("7"));
    }

    // ---- approval officials

    // "k jenis" with k the maps of the list (0 included), sorted by k; the first two kinds in
    // title case.
    void kolomPejabat_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("hak");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<double>("urut");
        // An official without any list still gets a count and a sort value of 0, while the second
        // line stays empty.
        QTest::newRow("tanpa jenis") << QByteArray("{'namakaryawan':'Dewi'}") << "0 jenis"
                                     << "" << 0.0;
        // All three kinds are counted, but the second line stops after two: "batal" is not named.
        QTest::newRow("tiga") << QByteArray("{'detail_approval':[{'jenisapp':'BOOKING'},{'jenisapp':'kontrak baru'},"
                                            "{'jenisapp':'batal'}]}")
                              << "3 jenis"
                              << "Booking, Kontrak Baru" << 3.0;
        // The number, the text and the null are passed over, in the count as well as in the names.
        QTest::newRow("bukan map") << QByteArray("{'detail_approval':[1,'x',null,{'jenisapp':'kpr'}]}") << "1 jenis"
                                   << "Kpr" << 1.0;
    }
    void kolomPejabat()
    {
        QFETCH(QByteArray, baris);
        QFETCH(double, urut);
        const RekMaster r = uji::rekUji(baris.constData());
        const KolomMaster &k = uji::kolomUji(tabPejabat(), QStringLiteral("Hak Approval"));
        QTEST(k.nilai(r), "hak");
        QTEST(k.nilaiKedua(r), "jenis");
        // Sorting goes by the number and not by the text, in which "10 jenis" would come before "2
        // jenis".
        QCOMPARE(std::get<double>(k.nilaiUrut(r)), urut);
    }

    // A kind is granted when can_approve reads true in any letter case, as text or as JSON
    // truth: the detail lists it and the edit form opens with it ticked.
    void bolehMenyetujui_data()
    {
        QTest::addColumn<QByteArray>("nilai");
        QTest::addColumn<bool>("diberi");
        QTest::newRow("teks true") << QByteArray("'true'") << true;
        QTest::newRow("teks TRUE") << QByteArray("'TRUE'") << true;
        QTest::newRow("JSON true") << QByteArray("true") << true;
        QTest::newRow("teks false") << QByteArray("'false'") << false;
        QTest::newRow("JSON false") << QByteArray("false") << false;
        // Elsewhere in these records '1' stands for yes, but here it does not grant anything.
        QTest::newRow("1") << QByteArray("'1'") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void bolehMenyetujui()
    {
        QFETCH(QByteArray, nilai);
        QFETCH(bool, diberi);
        // The first kind takes its flag from the row while the second is granted throughout, so a
        // row can change just one entry. The text 'x' must be skipped in both the detail and the
        // form.
        const QByteArray teks =
            "{'detail':[{'jenis_nama':'BOOKING','deskripsi':'<b>Setuju</b> booking','can_approve':" + nilai +
            "},{'jenis_nama':'kontrak','can_approve':'true'},'x']}";
        const RekMaster r = uji::rekUji(teks.constData());
        QList<std::pair<QString, QString>> harap;
        if (diberi)
            harap.append({QStringLiteral("Booking"), QStringLiteral("<b>Setuju</b> booking")});
        // The second kind has no description and gives an empty text, but its line is still there.
        harap.append({QStringLiteral("Kontrak"), QString()});
        QCOMPARE(tabPejabat().rincianDaftar->isi(r), harap);
        const IsianMaster &jenis = tabPejabat().form.isian.last();
        QCOMPARE(jenis.kunci, QStringLiteral("jenis"));
        // The form keeps the kinds as stored, "BOOKING,kontrak", and not in title case as in the
        // detail, because these texts are matched with the record and sent when the form is saved.
        QCOMPARE(jenis.nilaiAwal(r), diberi ? QStringLiteral("BOOKING,kontrak") : QStringLiteral("kontrak"));
    }

    // An add sends the ticked kinds as text "true" and the password as typed, in create_pejabat
    // only: no other request, no activity text, no message of the program and no file of the
    // data folder holds it.
    void tambahPejabat()
    {
        // From here until the old handler is put back, whatever the program logs lands in this
        // list, the activity entry's request included.
        QStringList pesan;
        pesanTertangkap = &pesan;
        const QtMessageHandler lama = qInstallMessageHandler(tangkapPesan);
        // Blanks at both ends show whether the password is sent as typed. The searches further
        // down use it without them, so that a trimmed copy is found as well.
        const QString sandi = QStringLiteral(" Rahasia#99 ");
        // BOOKING is ticked twice, to cover a kind that is repeated in the input.
        NilaiForm n = isian({{"kry_id", "1004"}, {"pjbt_nm", "andi"}, {"jenis", "BOOKING,kontrak,BOOKING"}});
        n.nilai.insert(QStringLiteral("pjbt_pwd"), sandi);
        // The text shown for the chosen employee supplies the name for the activity entry, "Andi
        // Saputra", where the field itself holds just the id 1004.
        n.teksPilihan.insert(QStringLiteral("kry_id"), QStringLiteral("Andi Saputra"));
        const BookingResult hasil = simpan(tabPejabat(), std::nullopt, n);
        // The activity request has to be recorded before the search below, or it would not be
        // among the requests searched.
        QVERIFY(uji::tungguJaringanSepi());
        qInstallMessageHandler(lama);
        pesanTertangkap = nullptr;
        QVERIFY2(hasil.ok, qPrintable(hasil.pesan));

        const uji::PermintaanTercatat r = kavera->terakhirKe("/api/Ctrl_11102_approval/create_pejabat");
        uji::bandingkan(uji::bagianKirim(r), uji::bacaFixture(QStringLiteral("master_pejabat_simpan_baru.txt")));
        QCOMPARE(kavera->entriLog(0), QStringLiteral("master|Tambah pejabat approval Andi Saputra"));

        const QByteArray rahasia = sandi.trimmed().toUtf8();
        // Both the body and the query are searched in each request other than the add itself,
        // since a value can leave by either way.
        for (const uji::PermintaanTercatat &p : kavera->server.permintaan())
            if (p.path != "/api/Ctrl_11102_approval/create_pejabat")
                QVERIFY2(!p.body.contains(rahasia) && !p.query.contains(rahasia), p.path.constData());
        for (const QString &m : std::as_const(pesan))
            QVERIFY2(!m.contains(sandi.trimmed()), qPrintable(m));
        // Hidden files and subfolders are included, so settings, caches and logs written there are
        // all read. Each file must open, so none is passed over silently.
        QDirIterator berkas(kavera->folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (berkas.hasNext()) {
            QFile f(berkas.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(rahasia), qPrintable(f.fileName()));
        }
    }

    // A change reads the official afresh, revokes one by one the granted kinds taken away that
    // hold an entry id (in the order of the record), then sends every entry with the ticked ones
    // true, and the ticked kinds the record lacks as new grants.
    void ubahPejabat_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<QString>("urutan");
        // Two granted kinds with an entry id, one id as text and one as a number, and a third that
        // is not granted and has none. 'TRUE' in capitals counts as granted too.
        const QByteArray tiga = "[{'jenis_nama':'booking','can_approve':'true','pjbt_id':'12'},"
                                "{'jenis_nama':'kontrak','can_approve':'TRUE','pjbt_id':14},"
                                "{'jenis_nama':'batal','can_approve':'false','pjbt_id':''}]";
        // Both granted kinds stay ticked, so nothing is revoked and the update is the one write.
        // It carries all three entries, with id 14 turned into text.
        QTest::newRow("hanya nama") << tiga << "booking,kontrak"
                                    << "update_pejabat:[{\"can_approve\":true,\"jenis_app\":\"booking\",\"pjbt_id\":"
                                       "\"12\"},{\"can_approve\":true,\"jenis_app\":\"kontrak\",\"pjbt_id\":\"14\"},"
                                       "{\"can_approve\":false,\"jenis_app\":\"batal\",\"pjbt_id\":\"\"}]";
        // Entries 12 and 14 are revoked first, in the order of the record. The update then still
        // lists both with their ids, now as false, next to the new grant for batal.
        QTest::newRow("cabut dua")
            << tiga << "batal"
            << "delete_pejabat:501/12|delete_pejabat:501/14|update_pejabat:[{\"can_approve\":"
               "false,\"jenis_app\":\"booking\",\"pjbt_id\":\"12\"},{\"can_approve\":false,"
               "\"jenis_app\":\"kontrak\",\"pjbt_id\":\"14\"},{\"can_approve\":true,\"jenis_app\":"
               "\"batal\",\"pjbt_id\":\"\"}]";
        // booking is granted but has no entry id, so there is nothing to revoke by and it goes out
        // as false in the update. The element 7 is skipped, a missing id becomes an empty text,
        // and kpr, which the record lacks, is added at the end.
        QTest::newRow("diberi tanpa id, jenis baru")
            << QByteArray("[{'jenis_nama':'booking','can_approve':true,'pjbt_id':''},7,"
                          "{'jenis_nama':'kontrak','can_approve':true}]")
            << "kontrak,kpr"
            << "update_pejabat:[{\"can_approve\":false,\"jenis_app\":\"booking\",\"pjbt_id\":\"\"},{\"can_approve\":"
               "true,\"jenis_app\":\"kontrak\",\"pjbt_id\":\"\"},{\"can_approve\":true,\"jenis_app\":\"kpr\","
               "\"pjbt_id\":\"\"}]";
        // The ids are 2^63-1 and 2^64-1. Read as doubles they would round to the powers of two
        // above them, and the requests would name other entries, so their digits must survive
        // unchanged.
        QTest::newRow("id besar")
            << QByteArray("[{'jenis_nama':'booking','can_approve':'true','pjbt_id':9223372036854775807},"
                          "{'jenis_nama':'kpr','can_approve':'true','pjbt_id':18446744073709551615}]")
            << "x"
            << "delete_pejabat:501/9223372036854775807|delete_pejabat:501/18446744073709551615|update_pejabat:"
               "[{\"can_approve\":false,\"jenis_app\":\"booking\",\"pjbt_id\":\"9223372036854775807\"},"
               "{\"can_approve\":false,\"jenis_app\":\"kpr\",\"pjbt_id\":\"18446744073709551615\"},"
               "{\"can_approve\":true,\"jenis_app\":\"x\",\"pjbt_id\":\"\"}]";
    }
    void ubahPejabat()
    {
        QFETCH(QByteArray, detail);
        QFETCH(QString, jenis);
        const QByteArray rekaman =
            "{'status':true,'data':{'idkaryawan':'501','namakaryawan':'Dewi','username':'dewi','detail':" + detail +
            "}}";
        kavera->server.jawab("/api/Ctrl_11102_approval/show_pejabat", ok(rekaman.constData()));
        // The form opened with an older record: the fresh read decides.
        const RekMaster dibuka = uji::rekUji("{'idkaryawan':'501','namakaryawan':'Dewi','detail':[]}");
        // The fresh reply has the entries while the opened record has none, so a save that used
        // the opened record would revoke nothing and these rows would not match.
        const BookingResult hasil =
            simpan(tabPejabat(), dibuka, isian({{"pjbt_nm", "dewi2"}, {"jenis", jenis.toUtf8().constData()}}));
        QVERIFY2(hasil.ok, qPrintable(hasil.pesan));
        QTEST(urutanTulis(kavera->server), "urutan");
        const uji::PermintaanTercatat u = kavera->terakhirKe("/api/Ctrl_11102_approval/update_pejabat");
        // The official's id has to be the first part of the update.
        QCOMPARE(uji::bagianKirim(u).fields().first(),
                 FormBody::Field(QStringLiteral("kry_id"), QStringLiteral("501")));
        QCOMPARE(u.field(QStringLiteral("pjbt_nm")), QStringLiteral("dewi2"));
        // No password was typed, so the update must not carry the field.
        QVERIFY(u.field(QStringLiteral("pjbt_pwd")).isNull());
        // The fresh read asks for the official whose form was open.
        QCOMPARE(kavera->terakhirKe("/api/Ctrl_11102_approval/show_pejabat").field(QStringLiteral("kry_id")),
                 QStringLiteral("501"));
    }

    // A refusal part-way stops the change: the message names Kavera's refusal and what is
    // stored already, and the page reads its rows again. A repeat works from
    // a fresh read, so it revokes only what is still granted.
    void ubahTerhentiSebagian()
    {
        // Queued replies are used up one after the other: the first revocation succeeds and the
        // second is refused.
        kavera->server.antri("/api/Ctrl_11102_approval/show_pejabat",
                             ok("{'status':true,'data':{'idkaryawan':'501','namakaryawan':'Dewi','detail':["
                                "{'jenis_nama':'booking','can_approve':'true','pjbt_id':'12'},"
                                "{'jenis_nama':'kontrak','can_approve':'true','pjbt_id':'14'}]}}"));
        kavera->server.antri("/api/Ctrl_11102_approval/delete_pejabat", ok(berhasil));
        kavera->server.antri("/api/Ctrl_11102_approval/delete_pejabat",
                             ok("{'status':false,'message':'Data approval tidak ditemukan'}"));
        const RekMaster dibuka = uji::rekUji("{'idkaryawan':'501','namakaryawan':'Dewi'}");
        // Neither granted kind is ticked, so both are due to be revoked before batal can be
        // granted.
        const NilaiForm n = isian({{"pjbt_nm", "dewi"}, {"jenis", "batal"}});
        const BookingResult gagal = simpan(tabPejabat(), dibuka, n);
        QVERIFY(!gagal.ok);
        // Entry 12 is already gone at this point. The flag separates this from a refusal that
        // changed nothing and tells the page to read its rows again.
        QVERIFY(gagal.sebagian);
        QCOMPARE(gagal.pesan, QStringLiteral("Data approval tidak ditemukan Sudah tersimpan: approval Booking sudah "
                                             "dicabut. Simpan lagi untuk menyelesaikan perubahan."));
        // The list ends with the refused revocation: the update that should follow is not sent.
        QCOMPARE(urutanTulis(kavera->server), QStringLiteral("delete_pejabat:501/12|delete_pejabat:501/14"));
        QVERIFY(uji::tungguJaringanSepi());
        // Just the revocation that succeeded is logged, under the kind's stored spelling. The
        // refused one leaves no second entry.
        QCOMPARE(kavera->entriLog(0), QStringLiteral("master|Cabut approval booking dari Dewi"));
        QCOMPARE(kavera->entriLog(1), QStringLiteral("<tidak ada>"));

        // Starts the repeat with a clean record of requests, so the count and order below leave
        // out the first attempt. The replies it needs are set again, the one for activity entries
        // included.
        kavera->server.bersihkan();
        kavera->server.jawab("/api/log/KRS", ok("{'status':true}"));
        kavera->server.jawab("/api/Ctrl_11102_approval/delete_pejabat", ok(berhasil));
        kavera->server.jawab("/api/Ctrl_11102_approval/update_pejabat", ok(berhasil));
        // The state after the first attempt: booking is no longer granted and has lost its id,
        // kontrak is still granted.
        kavera->server.jawab("/api/Ctrl_11102_approval/show_pejabat",
                             ok("{'status':true,'data':{'idkaryawan':'501','namakaryawan':'Dewi','detail':["
                                "{'jenis_nama':'booking','can_approve':'false','pjbt_id':''},"
                                "{'jenis_nama':'kontrak','can_approve':'true','pjbt_id':'14'}]}}"));
        const BookingResult lagi = simpan(tabPejabat(), dibuka, n);
        QVERIFY2(lagi.ok, qPrintable(lagi.pesan));
        // The first write is now the revocation of 14; entry 12 is not revoked a second time.
        QCOMPARE(urutanTulis(kavera->server).section(u'|', 0, 0), QStringLiteral("delete_pejabat:501/14"));
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_11102_approval/update_pejabat"), 1);
    }

    // Without a fresh record nothing is sent; the first refusal, before anything was stored,
    // comes back as Kavera said it.
    void ubahTanpaKiriman()
    {
        // The reply is a success but describes official 9, not 501. That counts as not found,
        // because applying the change to it would alter the wrong person's rights.
        kavera->server.jawab("/api/Ctrl_11102_approval/show_pejabat", ok("{'status':true,'data':{'idkaryawan':'9'}}"));
        const RekMaster dibuka = uji::rekUji("{'idkaryawan':'501','namakaryawan':'Dewi'}");
        const BookingResult bukan = simpan(tabPejabat(), dibuka, isian({{"pjbt_nm", "dewi"}, {"jenis", "a"}}));
        QCOMPARE(bukan.pesan, QStringLiteral("Data tidak ditemukan."));
        QVERIFY(!bukan.sebagian);
        QCOMPARE(urutanTulis(kavera->server), QString());

        // Now the right official comes back, with one granted kind that the new input no longer
        // ticks, so the first write is a revocation.
        kavera->server.jawab("/api/Ctrl_11102_approval/show_pejabat",
                             ok("{'status':true,'data':{'idkaryawan':'501','detail':[{'jenis_nama':'a',"
                                "'can_approve':'true','pjbt_id':'3'}]}}"));
        kavera->server.jawab("/api/Ctrl_11102_approval/delete_pejabat",
                             ok("{'status':false,'message':'Data approval tidak ditemukan'}"));
        const BookingResult tolak = simpan(tabPejabat(), dibuka, isian({{"pjbt_nm", "dewi"}, {"jenis", "b"}}));
        // Nothing was stored before the refusal, so the message has no part about saved changes
        // and the result is not marked as partial.
        QCOMPARE(tolak.pesan, QStringLiteral("Data approval tidak ditemukan"));
        QVERIFY(!tolak.sebagian);
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_11102_approval/update_pejabat"), 0);
    }
};

// Runs the tests with an event loop and without windows. The .moc include after it belongs to the
// class with Q_OBJECT declared above.
QTEST_GUILESS_MAIN(DataMasterSpekProyekTest)
#include "data_master_spek_proyek_test.moc"
