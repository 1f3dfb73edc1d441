/*
 * Checks the customer spec in two ways: the amount conversions directly on small records, and the
 * saves through simpan() against a test Kavera server. An add first reads a new customer code for
 * the project and then posts the customer, so the tests steer it by changing one of those two
 * answers and counting the requests that follow. Answers set with jawab() stay in force, while
 * those given to antri() are used up first, one per request. Form values come from baru() for an
 * add and from tanpaUbah() for an edit that changes nothing.
 */
#include "master_form_uji.h"
#include "services/data_master_spek_konsumen.h"

#include <QObject>

#include <QTest>

#include <algorithm>
#include <memory>

#include "fixture_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"
#include "utils/angka_form.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

// A client whose saves wait one second, for a create that gets no answer.
class ApiSingkat : public KaveraApi {
public:
    explicit ApiSingkat(UserSession s)
        : KaveraApi(std::move(s))
    {
        // Set in the body because a derived constructor can't name a base class member in its
        // initialiser list. The short limit keeps the waktuHabis() rows quick.
        _batasSimpan = 1;
    }
};

// Wraps one text as the field "x", so the amount functions can be tried on a value without
// building a whole customer.
RekMaster satu(const QString &nilai)
{
    boost::json::object o;
    o["x"] = nilai.toStdString();
    return RekMaster::dari(o);
}

// The spec is static because the result refers into it; a local one would be gone on return. It is
// built on the first call and shared by the tests, which just read it.
const TabMaster &tab()
{
    static const SpekMaster spek = spekKonsumen();
    return spek.daftarTab.first();
}

// This form's fields are a fixed list in the static spec, not loaded per record, so the reference
// stays good for the whole run.
const IsianMaster &isian(const QString &kunci)
{
    const auto it = std::find_if(tab().form.isian.begin(), tab().form.isian.end(),
                                 [&](const IsianMaster &i) { return i.kunci == kunci; });
    Q_ASSERT(it != tab().form.isian.end());
    return *it;
}

// An unknown label gives a visible text instead of "", because several tests expect an empty value
// and would otherwise pass on a row that is not there.
QString rincian(const RekMaster &r, const QString &label)
{
    for (const RincianMaster &d : tab().rincian)
        if (d.label == label)
            return d.nilai(r);
    return QStringLiteral("<tidak ada>");
}

// What the form hands over when it opens on the record and is saved unchanged: every field's
// initial value in the form of its kind.
NilaiForm tanpaUbah(const RekMaster &r)
{
    NilaiForm n;
    for (const IsianMaster &f : tab().form.isian) {
        // Fields offered when adding alone take no part in an edit, so they get no value here.
        if (f.hanyaTambah)
            continue;
        QString v = f.nilaiAwal ? f.nilaiAwal(r) : QString();
        // An amount field shows a decimal comma but hands over a point: a stored 1500.5 opens as
        // "1500,5" and is turned back to "1500.5". Text that can't be read as a number passes
        // unchanged. A tick box gives "1" for exactly "1" and "0" for anything else, an empty
        // value included.
        if (f.jenis == JenisIsian::angka)
            v = nilaiIsian::angka(v).value_or(v);
        else if (f.jenis == JenisIsian::centang)
            v = v == u"1" ? QStringLiteral("1") : QStringLiteral("0");
        n.nilai.insert(f.kunci, v);
    }
    return n;
}

// A new customer as typed: a name with markup, no amounts, the project chosen.
NilaiForm baru()
{
    NilaiForm n;
    // Project 14 differs on purpose from the 11 that simpan() passes by default, so a request
    // shows which of the two was used. The extra income is left empty to cover an amount that was
    // not filled in.
    n.nilai = {{QStringLiteral("prj_id"), QStringLiteral("14")},
               {QStringLiteral("cus_nm"), QStringLiteral("<b>Rina</b> & Co")},
               {QStringLiteral("cus_tgllahir"), QStringLiteral("1990-05-03")},
               {QStringLiteral("cus_provinsi"), QStringLiteral("JAWA TIMUR")},
               {QStringLiteral("cus_kota"), QStringLiteral("KOTA SURABAYA")},
               {QStringLiteral("cus_hsl_gaji"), QStringLiteral("7500000")},
               {QStringLiteral("cus_hsl_tmbhn"), QString()},
               {QStringLiteral("cus_pph_pot"), QStringLiteral("0")},
               {QStringLiteral("cus_non_aktif"), QStringLiteral("0")}};
    return n;
}

// A stored customer with a contacts list, a placeholder birth date, amounts with and without
// a fraction, a bank id "0" and numbers where Kavera usually sends texts.
const char *const tersimpan =
    "{'cus_id':30007,'cus_kd':'CUS-TSN-0007','cus_nm':'Gita Permata','prj_id':'14','prj_nm':'TAMAN SARI NUSANTARA',"
    "'cus_tgllahir':'0000-00-00','cus_hsl_gaji':'5000000.00','cus_hsl_tmbhn':'1500.5','cus_pengeluaran':'abc',"
    "'bank_eksternal_id':'0','cus_sumber_dana':'0','cus_pph_pot':'1','cus_non_aktif':'','cusp_id':'12',"
    "'cus_stat_prospek':'1','cus_stat_pwd_prospek':'','cus_update':'2024-03-02 10:00:00','cus_pwd':'x',"
    "'personal_kontaks':[{'nama':'Ibu','hp':'0814'}],'cus_provinsi':'JAWA TIMUR','cus_kota':'KOTA SURABAYA',"
    "'cus_profesi':'Profesional','cus_tmplahir':'Malang'}";

const char *const berhasil = "{'status':true,'message':'Data berhasil disimpan'}";

// The value is put into the JSON as it stands, so a text needs its own quotes, as in
// "'CUS-TSN-0042'", while null and 1234 go in bare. That is how kodeBaru_data() can vary the type
// of the code.
JawabanUji kode(const char *k)
{
    const QByteArray teks = QByteArray("{'status':true,'daftarCusKd':") + QByteArray(k) + QByteArray("}");
    return ok(teks.constData());
}

} // namespace

class DataMasterSpekKonsumenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // waktuHabis() swaps in a client with a short limit; simpan() picks up whichever client is set
    // when it is called.
    KlienMaster api;

    // proyek stands for the project the page is on, as opposed to the one chosen in the form.
    BookingResult simpan(const std::optional<RekMaster> &diubah, const NilaiForm &n,
                         std::optional<QString> proyek = QStringLiteral("11"))
    {
        return tunggu(tab().form.simpan(api, diubah, n, proyek));
    }

private slots:
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        // These answers describe a save that goes well. A later jawab() for the same path replaces
        // the one set here.
        kavera->server.jawab("/api/Ctrl_206_konsumen/konsumen_Gen_kode", kode("'CUS-TSN-0042'"));
        kavera->server.jawab("/api/Customer/create", ok(berhasil));
        kavera->server.jawab("/api/Customer/update", ok(berhasil));
    }
    void cleanup()
    {
        // Log entries and a held create can outlast the save's result, so they are waited for
        // before the client and then the server go.
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
    }

    // The number a stored amount opens with in its field: digit for digit, whatever its length.
    void angka_data()
    {
        QTest::addColumn<QString>("simpan");
        QTest::addColumn<QString>("harap");
        // A fraction made of zeros disappears, so a whole amount opens as plain digits.
        QTest::newRow("pecahan nol") << "5000000.00"
                                     << "5000000";
        QTest::newRow("pecahan") << "1500.5"
                                 << "1500,5";
        // Zero opens as an empty field, and so does 0.000: the rule looks at the value, not at the
        // text.
        QTest::newRow("nol") << "0"
                             << "";
        QTest::newRow("nol berpecahan") << "0.000"
                                        << "";
        QTest::newRow("huruf") << "abc"
                               << "";
        // Text with several commas is no number and opens empty; it must not be cut to 1,2 or
        // joined to 123.
        QTest::newRow("koma") << "1,2,3"
                              << "";
        QTest::newRow("negatif") << "-2.50"
                                 << "-2,5";
        QTest::newRow("nol di depan") << "007"
                                      << "7";
        QTest::newRow("eksponen") << "1.5e3"
                                  << "1500";
        // A double keeps about 17 digits, so this amount comes through whole only if the
        // conversion works on the text.
        QTest::newRow("30 digit") << "123456789012345678901234567890"
                                  << "123456789012345678901234567890";
    }
    void angka()
    {
        QFETCH(QString, simpan);
        QFETCH(QString, harap);
        // The second comparison below is skipped where the field is empty, and for the exponent
        // and negative rows.
        QCOMPARE(_angka(satu(simpan), QStringLiteral("x")), harap);
        // The field (which holds no sign) sends it back as the same number.
        if (!harap.isEmpty() && !simpan.contains(u'e') && !simpan.startsWith(u'-'))
            QCOMPARE(nilaiIsian::angka(harap).value_or(QStringLiteral("<tolak>")).toDouble(), simpan.toDouble());
    }

    void rp_data()
    {
        QTest::addColumn<QString>("simpan");
        QTest::addColumn<QString>("harap");
        QTest::newRow("pecahan nol") << "5000000.00"
                                     << "Rp 5.000.000";
        // Halves round away from zero: 1500.5 becomes 1501, and the negative row gives -1501
        // instead of -1500.
        QTest::newRow("setengah naik") << "1500.5"
                                       << "Rp 1.501";
        QTest::newRow("di bawah setengah") << "1500.49"
                                           << "Rp 1.500";
        QTest::newRow("negatif setengah") << "-1500.5"
                                          << "Rp -1.501";
        // Rounding comes before grouping, since 999.5 gains a digit and with it a thousands
        // separator.
        QTest::newRow("naik ke ribuan") << "999.5"
                                        << "Rp 1.000";
        // An amount that rounds to zero still shows "Rp 0", while a stored zero in the next row
        // shows nothing. The check for zero therefore has to look at the value before rounding.
        QTest::newRow("kecil") << "0.4"
                               << "Rp 0";
        QTest::newRow("nol") << "0"
                             << "";
        // Text that is already formatted is not read as a number: the point would otherwise turn
        // five thousand into five.
        QTest::newRow("huruf") << "Rp 5.000"
                               << "";
        QTest::newRow("eksponen") << "1e3"
                                  << "Rp 1.000";
        // Rounding up gives 9223372036854775808, one more than a signed 64-bit integer can hold,
        // so the carry can't be done in qint64.
        QTest::newRow("batas 64 bit") << "9223372036854775807.5"
                                      << "Rp 9.223.372.036.854.775.808";
        QTest::newRow("30 digit") << "123456789012345678901234567890"
                                  << "Rp 123.456.789.012.345.678.901.234.567.890";
    }
    void rp()
    {
        QFETCH(QString, simpan);
        QFETCH(QString, harap);
        QCOMPARE(_rp(satu(simpan), QStringLiteral("x")), harap);
    }

    // Incomes go as whole rupiah up to 10^15; a stored figure goes back as it opened.
    void penghasilan_data()
    {
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("harap"); // "<tolak>": refused
        // An empty income is allowed and stays empty; it is not turned into "0".
        QTest::newRow("kosong") << ""
                                << ""
                                << "";
        QTest::newRow("bulat") << "7500000"
                               << ""
                               << "7500000";
        // The limit itself is accepted and one rupiah more is refused, so the comparison has to be
        // exact at this size.
        QTest::newRow("batas") << "1000000000000000"
                               << ""
                               << "1000000000000000";
        QTest::newRow("lewat batas") << "1000000000000001"
                                     << ""
                                     << "<tolak>";
        QTest::newRow("30 digit") << "123456789012345678901234567890"
                                  << ""
                                  << "<tolak>";
        QTest::newRow("koma ganda") << "1,2,3"
                                    << ""
                                    << "<tolak>";
        QTest::newRow("pecahan baru") << "1500.5"
                                      << ""
                                      << "<tolak>";
        // A fraction passes because it equals the stored figure. The same 1500.5 with nothing
        // stored is refused in the row before, and 1500.7 against 1500.5 in the row after.
        QTest::newRow("pecahan tersimpan") << "1500.5"
                                           << "1500.5"
                                           << "1500.5";
        QTest::newRow("pecahan lain") << "1500.7"
                                      << "1500.5"
                                      << "<tolak>";
        QTest::newRow("negatif") << "-1"
                                 << ""
                                 << "<tolak>";
    }
    void penghasilan()
    {
        QFETCH(QString, nilai);
        QFETCH(QString, tersimpan);
        QFETCH(QString, harap);
        // A refusal comes back as no value, which differs from the valid empty text; value_or()
        // makes the two tell apart in the comparison.
        QCOMPARE(penghasilanKirim(nilai, tersimpan).value_or(QStringLiteral("<tolak>")), harap);
    }

    // The table and the detail read the stored record as Kavera holds it.
    void tabelDanRincian()
    {
        const RekMaster r = uji::rekUji(tersimpan);
        // The project is stored in capitals and shown with a capital for each word, here and in
        // the column below.
        QCOMPARE(tab().subjudulBaris(r), QStringLiteral("CUS-TSN-0007 \u00b7 Taman Sari Nusantara"));
        // Reads the column by its place, so moving a column in front of it means changing this
        // index.
        QCOMPARE(tab().kolom.at(3).nilai(r), QStringLiteral("Taman Sari Nusantara"));
        // The stored word is 'Profesional'; the search text holds it in lower case.
        QVERIFY(tab().teksCari(r).contains(u"profesional"));
        // The placeholder 0000-00-00 drops out together with its comma, leaving the birthplace
        // alone.
        QCOMPARE(rincian(r, QStringLiteral("Tempat, tgl lahir")), QStringLiteral("Malang"));
        QCOMPARE(rincian(r, QStringLiteral("Penghasilan")), QStringLiteral("Rp 5.000.000"));
        QCOMPARE(rincian(r, QStringLiteral("Penghasilan tambahan")), QStringLiteral("Rp 1.501"));
        // The stored expense is 'abc', which shows as nothing instead of as zero.
        QCOMPARE(rincian(r, QStringLiteral("Pengeluaran")), QString());
        QCOMPARE(rincian(r, QStringLiteral("Sumber dana")), QString());
        QCOMPARE(rincian(r, QStringLiteral("Potong PPh")), QStringLiteral("Ya"));
        // An empty cus_non_aktif counts as active.
        QCOMPARE(rincian(r, QStringLiteral("Status")), QStringLiteral("Aktif"));
        QCOMPARE(rincian(r, QStringLiteral("Terakhir diubah")), QStringLiteral("02/03/2024"));
        // The two counts pin the size of the spec, so a new detail row or form field has to be
        // counted here on purpose.
        QCOMPARE(tab().rincian.size(), 30);
        QCOMPARE(tab().form.isian.size(), 42);
        QCOMPARE(isian(QStringLiteral("bank_eksternal_id")).nilaiAwal(r), QString());
    }

    // An add reads the project's code first, then posts the fifty fields once.
    void tambah()
    {
        const BookingResult r = simpan(std::nullopt, baru());
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const QList<uji::PermintaanTercatat> semua = kavera->server.permintaan();
        QStringList urutan;
        // Log calls are left out so that the order compared is that of the customer requests
        // alone.
        for (const uji::PermintaanTercatat &p : semua)
            if (!p.path.startsWith("/api/log"))
                urutan << QString::fromUtf8(p.path);
        // The code has to be read first because the create sends it as cus_kd.
        QCOMPARE(urutan.mid(0, 2), QStringList({QStringLiteral("/api/Ctrl_206_konsumen/konsumen_Gen_kode"),
                                                QStringLiteral("/api/Customer/create")}));
        // The code is asked for the project chosen in the form, 14, and not for the 11 that
        // simpan() passes. A code for the wrong project would be stored with the customer.
        QCOMPARE(kavera->terakhirKe("/api/Ctrl_206_konsumen/konsumen_Gen_kode").field(QStringLiteral("prjid")),
                 QStringLiteral("14"));
        uji::bandingkan(uji::medanKirim(kavera->terakhirKe("/api/Customer/create")),
                        uji::bacaFixture(QStringLiteral("master_konsumen_tambah.txt")));
        QCOMPARE(kavera->server.jumlah("/api/Customer/create"), 1);
        // The name is logged with its markup as typed, with no escaping.
        QTRY_COMPARE(kavera->entriLog(0), QStringLiteral("master|Tambah konsumen <b>Rina</b> & Co"));
    }

    // An edit opened and saved unchanged sends the record back: its ids and code, the stored
    // contacts list, the amounts as stored, "" for the placeholder birth date; no code read.
    void ubahTanpaPerubahan()
    {
        const RekMaster r = uji::rekUji(tersimpan);
        // The stored extra income of 1500.5 has a fraction that a new entry could not have. The
        // save accepts it because it still equals the stored figure, which is why the record is
        // passed along with the form values.
        const BookingResult h = simpan(r, tanpaUbah(r));
        QVERIFY2(h.ok, qPrintable(h.pesan));
        // Reading a new code here could replace the one the customer already has.
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_206_konsumen/konsumen_Gen_kode"), 0);
        uji::bandingkan(uji::medanKirim(kavera->terakhirKe("/api/Customer/update")),
                        uji::bacaFixture(QStringLiteral("master_konsumen_ubah_tetap.txt")));
    }

    // Input the save refuses before anything is sent.
    void ditolakSebelumKirim_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("pesan");
        // The message opens with the field's own label, which is why the expense row further down
        // expects a different text for the same rule.
        const QString gaji =
            QStringLiteral("Penghasilan / bulan harus rupiah bulat, paling besar 1.000.000.000.000.000.");
        QTest::newRow("koma ganda") << "cus_hsl_gaji"
                                    << "1,2,3" << gaji;
        QTest::newRow("30 digit") << "cus_hsl_gaji"
                                  << "123456789012345678901234567890" << gaji;
        QTest::newRow("pengeluaran pecahan")
            << "cus_pengeluaran"
            << "10.5"
            << "Pengeluaran / bulan harus rupiah bulat, paling besar 1.000.000.000.000.000.";
    }
    void ditolakSebelumKirim()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, nilai);
        QFETCH(QString, pesan);
        // Starts from a form that would be accepted and spoils one field, so the refusal can come
        // from nothing else.
        NilaiForm n = baru();
        n.nilai[kunci] = nilai;
        const BookingResult r = simpan(std::nullopt, n);
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, pesan);
        // Without a path the count covers every request, so the amounts have to be checked before
        // the code is read, not merely before the post.
        QCOMPARE(kavera->server.jumlah(), 0);
    }

    // The code read decides whether anything is posted; a code that comes as a number is used
    // as its digits.
    void kodeBaru_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("pesan"); // "" : saved
        QTest::addColumn<QString>("kodeDikirim");
        const QString tanpa = QStringLiteral("Kode konsumen baru tidak bisa diambil.");
        QTest::newRow("tanpa kunci") << ok("{'status':true}") << tanpa << "";
        // The code is trimmed before it is tested for being empty, so blanks count as no code.
        QTest::newRow("hanya spasi") << kode("'   '") << tanpa << "";
        QTest::newRow("null") << kode("null") << tanpa << "";
        // When Kavera refuses with a message of its own, that message reaches the user in place of
        // the general one.
        QTest::newRow("ditolak") << ok("{'status':false,'message':'Proyek tidak aktif'}") << "Proyek tidak aktif"
                                 << "";
        QTest::newRow("angka") << kode("1234") << ""
                               << "1234";
        QTest::newRow("berspasi") << kode("' CUS-TSN-0043 '") << ""
                                  << "CUS-TSN-0043";
    }
    void kodeBaru()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, pesan);
        QFETCH(QString, kodeDikirim);
        kavera->server.jawab("/api/Ctrl_206_konsumen/konsumen_Gen_kode", jawaban);
        const BookingResult r = simpan(std::nullopt, baru());
        // An empty pesan doubles as the mark of a row that should succeed.
        QCOMPARE(r.ok, pesan.isEmpty());
        if (!pesan.isEmpty())
            QCOMPARE(r.pesan, pesan);
        // Without a usable code nothing may be posted, or a customer would be stored with no code.
        QCOMPARE(kavera->server.jumlah("/api/Customer/create"), kodeDikirim.isEmpty() ? 0 : 1);
        if (!kodeDikirim.isEmpty())
            QCOMPARE(kavera->terakhirKe("/api/Customer/create").field(QStringLiteral("cus_kd")), kodeDikirim);
    }

    // A code another user took first: one fresh code and one more post; never a third.
    void kodeDipakai_data()
    {
        QTest::addColumn<QString>("kodeKedua");
        QTest::addColumn<bool>("keduaDitolak");
        QTest::addColumn<int>("jumlahPost");
        QTest::addColumn<bool>("tersimpan");
        QTest::newRow("kode baru diterima") << "CUS-TSN-0043" << false << 2 << true;
        QTest::newRow("kode baru juga dipakai") << "CUS-TSN-0043" << true << 2 << false;
        // If the fresh code is the taken one again, a second post could only repeat the refusal,
        // so the save stops after one.
        QTest::newRow("kode yang sama lagi") << "CUS-TSN-0042" << false << 1 << false;
    }
    void kodeDipakai()
    {
        QFETCH(QString, kodeKedua);
        QFETCH(bool, keduaDitolak);
        QFETCH(int, jumlahPost);
        QFETCH(bool, tersimpan);
        const QByteArray dipakai = "{'status':false,'message':'Kode konsumen sudah digunakan.'}";
        // The queued answer serves the first code read and the standing one below serves the
        // second, so the save sees 0042 and then kodeKedua.
        kavera->server.antri("/api/Ctrl_206_konsumen/konsumen_Gen_kode", kode("'CUS-TSN-0042'"));
        const QByteArray kedua = QByteArray("'") + kodeKedua.toUtf8() + QByteArray("'");
        kavera->server.jawab("/api/Ctrl_206_konsumen/konsumen_Gen_kode", kode(kedua.constData()));
        // One refusal is queued for the first post. Unless the row queues another, the second post
        // meets the success set in init().
        kavera->server.antri("/api/Customer/create", ok(dipakai.constData()));
        if (keduaDitolak)
            kavera->server.antri("/api/Customer/create", ok(dipakai.constData()));
        const BookingResult r = simpan(std::nullopt, baru());
        QCOMPARE(r.ok, tersimpan);
        if (!tersimpan)
            QCOMPARE(r.pesan, QStringLiteral("Kode konsumen sudah digunakan."));
        const QList<uji::PermintaanTercatat> post = kavera->ke("/api/Customer/create");
        QCOMPARE(post.size(), jumlahPost);
        // The first post must carry the first code and the last one the fresh code; sending the
        // old code twice would pass the count but not this.
        QCOMPARE(post.first().field(QStringLiteral("cus_kd")), QStringLiteral("CUS-TSN-0042"));
        if (jumlahPost == 2)
            QCOMPARE(post.last().field(QStringLiteral("cus_kd")), kodeKedua);
    }

    // A create without an answer: the customer is looked up by its code before anything else,
    // so it is added once.
    void waktuHabis_data()
    {
        QTest::addColumn<JawabanUji>("daftar");
        QTest::addColumn<bool>("tersimpan");
        QTest::addColumn<bool>("takPasti");
        // The entry 7 is no map and stands before the match, so the search has to step over it
        // instead of giving up.
        QTest::newRow("ada di Kavera")
            << ok("{'status':true,'list_data':[{'cus_kd':'CUS-TSN-0041'},7,{'cus_kd':'CUS-TSN-0042'}]}") << true
            << false;
        // The list was read and lacks the code, so the customer is known not to be stored: a plain
        // failure, not an uncertain one.
        QTest::newRow("tidak ada") << ok("{'status':true,'list_data':[{'cus_kd':'CUS-TSN-0041'}]}") << false << false;
        // Kavera reports an empty list as a failure with this message. It has to count as a list
        // without the customer, or the result would wrongly be uncertain.
        QTest::newRow("daftar kosong") << ok("{'status':false,'message':'Data tidak ditemukan'}") << false << false;
        // The lookup fails too, so neither outcome is proven and takPasti is set. Reporting a
        // plain failure here would invite a second add.
        QTest::newRow("tak terbaca") << JawabanUji::dengan(500, "<html>") << false << true;
    }
    void waktuHabis()
    {
        QFETCH(JawabanUji, daftar);
        QFETCH(bool, tersimpan);
        QFETCH(bool, takPasti);
        // The gate holds the create's answer back, so the one-second limit of ApiSingkat runs out
        // while the request is still open.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab("/api/Customer/create", ok(berhasil).ditahan(pintu));
        kavera->server.jawab("/api/Customer/getAll", daftar);
        api = std::make_shared<ApiSingkat>(uji::sesiKasir());
        const BookingResult r = simpan(std::nullopt, baru());
        // Opened after the save has returned, so that the held answer can finish and cleanup() can
        // find the network quiet.
        pintu->buka();
        QCOMPARE(r.ok, tersimpan);
        QCOMPARE(r.takPasti, takPasti);
        // One post and one code read: a lost answer is not treated like a taken code, which would
        // bring a fresh code and a second customer.
        QCOMPARE(kavera->server.jumlah("/api/Customer/create"), 1);
        QCOMPARE(kavera->server.jumlah("/api/Ctrl_206_konsumen/konsumen_Gen_kode"), 1);
        const uji::PermintaanTercatat cari = kavera->terakhirKe("/api/Customer/getAll");
        // The lookup is made in the project chosen in the form, the one the customer would be
        // stored under.
        QCOMPARE(cari.field(QStringLiteral("prj_id")), QStringLiteral("14"));
        // "belum tersimpan" may be said when the list has shown that the customer is absent, and
        // not while the outcome is unknown.
        if (!tersimpan && !takPasti)
            QVERIFY(r.pesan.contains(u"belum tersimpan"));
        // A customer found after all is logged like any other add.
        if (tersimpan)
            QTRY_COMPARE(kavera->entriLog(0), QStringLiteral("master|Tambah konsumen <b>Rina</b> & Co"));
    }

    // The region lists: each level asks with its parent's name; a level under nothing reads
    // nothing; a failed read is a failure, never an empty list.
    void wilayah()
    {
        kavera->server.jawab("/api/Ctrl_11800_list/list_regencies",
                             ok("{'status':true,'data':[{'name':' KOTA MALANG '},{'name':''},{'name':'KAB. MALANG'},"
                                "{'name':'KAB. MALANG'}]}"));
        const IsianMaster &kota = isian(QStringLiteral("cus_kota"));
        QCOMPARE(kota.induk.value_or(QString()), QStringLiteral("cus_provinsi"));
        const QList<PilihanMaster> p = tunggu(kota.muatPilihanInduk(api, QStringLiteral("JAWA TIMUR")));
        // Names are trimmed and the empty one is dropped, but the order and the repeated entry
        // stay as sent. The name serves as id too, because the next level asks by name.
        QCOMPARE(p, (QList<PilihanMaster>{{QStringLiteral("KOTA MALANG"), QStringLiteral("KOTA MALANG")},
                                          {QStringLiteral("KAB. MALANG"), QStringLiteral("KAB. MALANG")},
                                          {QStringLiteral("KAB. MALANG"), QStringLiteral("KAB. MALANG")}}));
        QCOMPARE(kavera->terakhirKe("/api/Ctrl_11800_list/list_regencies").field(QStringLiteral("province")),
                 QStringLiteral("JAWA TIMUR"));
        // Together with the city above, this makes the chain province, city, district, village; a
        // wrong parent would ask a level with a name from another one.
        QCOMPARE(isian(QStringLiteral("cus_kec")).induk.value_or(QString()), QStringLiteral("cus_kota"));
        QCOMPARE(isian(QStringLiteral("cus_kelurahan")).induk.value_or(QString()), QStringLiteral("cus_kec"));

        // A read that fails, or a list Kavera garbled, fails the level (the form shows it with a
        // retry); it never becomes a short or empty list.
        for (const JawabanUji &rusak :
             {JawabanUji::dengan(500, "<html>"), ok("{'status':true,'data':[{'name':'LOWOKWARU'},'x']}")}) {
            // The second answer holds a good entry and a bad one. It must fail as a whole, since
            // offering LOWOKWARU alone would look like a complete list.
            kavera->server.jawab("/api/Ctrl_11800_list/list_districts", rusak);
            bool gagal = false;
            // Which exception arrives does not matter here, just that the wait throws instead of
            // returning a list.
            try {
                tunggu(isian(QStringLiteral("cus_kec")).muatPilihanInduk(api, QStringLiteral("KOTA MALANG")));
            } catch (...) {
                gagal = true;
            }
            QVERIFY(gagal);
        }

        // This list holds plain texts instead of maps. The blank and the null are skipped without
        // failing the read, which leaves two of the four, in the order sent.
        kavera->server.jawab("/api/Ctrl_global/get_status_nikah",
                             ok("{'status':true,'data':['Kawin',' ',null,'Belum Kawin']}"));
        const QList<PilihanMaster> nikah = tunggu(isian(QStringLiteral("cus_stat_nikah")).muatPilihan(api));
        QCOMPARE(nikah.size(), 2);
        QCOMPARE(nikah.first().id, QStringLiteral("Kawin"));
        QCOMPARE(nikah.last().id, QStringLiteral("Belum Kawin"));
    }
};

// No window is opened, so this runs on a core application, whose event loop drives the requests
// and the timeout.
QTEST_GUILESS_MAIN(DataMasterSpekKonsumenTest)
#include "data_master_spek_konsumen_test.moc"
