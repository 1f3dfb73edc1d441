#include "master_form_uji.h"
#include "services/data_master_spek_rab.h"

#include <QObject>

#include <QTest>

#include <algorithm>
#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/data_master.h"
#include "services/kavera_api.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

RekMaster rek(const QByteArray &teks)
{
    return RekMaster::dari(uji::objek(j(teks.constData())));
}

const SpekMaster &spek()
{
    static const SpekMaster s = spekRab();
    return s;
}

const TabMaster &tabItem()
{
    return spek().daftarTab.at(0);
}

const TabMaster &tabProyek()
{
    return spek().daftarTab.at(1);
}

// The changes as "+11,-14".
QString teksPerubahan(const QList<PerubahanRab> &p)
{
    QStringList h;
    for (const PerubahanRab &x : p)
        h.append((x.pakai ? u'+' : u'-') + x.prjId);
    return h.join(u',');
}

// The membership posts as "11=1,14=0", each checked to carry the item's id first.
QString teksKirim(const QList<uji::PermintaanTercatat> &kirim, const QString &rabId)
{
    QStringList h;
    for (const uji::PermintaanTercatat &r : kirim) {
        QStringList nama;
        for (const auto &[k, v] : r.form)
            if (k != u"company")
                nama.append(k);
        if (nama != QStringList{QStringLiteral("rab_id"), QStringLiteral("prj_id"), QStringLiteral("rab_value")} ||
            r.field(QStringLiteral("rab_id")) != rabId)
            return QStringLiteral("<field salah: %1>").arg(nama.join(u','));
        h.append(r.field(QStringLiteral("prj_id")) + u'=' + r.field(QStringLiteral("rab_value")));
    }
    return h.join(u',');
}

// An item used in Griya Asri (11) and Bukit Permata (17), not in Taman Sentosa (14), with one
// entry of another kind and one that is no map.
const QByteArray itemJalan = "{'rab_id':'7','rab_kode':'F07','rab_nama':'Jalan Lingkungan','items':["
                             "{'prj_id':'11','prj_nm':'GRIYA ASRI','rab_value':'1'},"
                             "{'prj_id':'14','prj_nm':'TAMAN SENTOSA','rab_value':'0'},"
                             "{'prj_id':'17','prj_nm':'bukit permata','rab_value':'1'},"
                             "{'prj_id':'20','prj_nm':'PERMATA NIAGA','rab_value':'2'},"
                             "'11']}";

QByteArray daftarDengan(const QByteArray &baris)
{
    return "{'status':true,'list_data':[{'rab_id':'3','items':[]}," + baris + "]}";
}

// A client whose saves wait one second, for a lost answer.
class ApiSingkat : public KaveraApi {
public:
    explicit ApiSingkat(UserSession s)
        : KaveraApi(std::move(s))
    {
        _batasSimpan = 1;
    }
};

} // namespace

class DataMasterSpekRabTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    KlienMaster api;

private slots:
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        api = std::make_shared<KaveraApi>(uji::sesiKasir());
        kavera->server.jawab("/api/Item_rab/create_item", ok("{'status':true,'message':'Data berhasil disimpan'}"));
        kavera->server.jawab("/api/Item_rab/update_rab_proyek", ok("{'status':true,'message':'Berhasil'}"));
    }
    void cleanup()
    {
        QVERIFY(uji::tungguJaringanSepi());
        api.reset();
        kavera.reset();
    }

    // The projects an item is used in: entries with "1" and a name, title case, in list order,
    // repeats kept; the "Dipakai di" cell counts them and names the first three; it sorts by the
    // count. An entry with "1" and no name is used (preselected) but neither named nor counted.
    void proyekRab_data()
    {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QStringList>("nama");
        QTest::addColumn<QStringList>("dipakai");
        QTest::addColumn<QString>("sel");
        QTest::addColumn<QString>("kedua");

        QTest::newRow("tanpa items") << QByteArray("null") << QStringList() << QStringList() << ""
                                     << "";
        QTest::newRow("items bukan daftar") << QByteArray("'11'") << QStringList() << QStringList() << ""
                                            << "";
        QTest::newRow("nilai lain dan bukan map")
            << QByteArray("[{'prj_id':'11','prj_nm':'GRIYA ASRI','rab_value':'0'},"
                          "{'prj_id':'14','prj_nm':'TSN','rab_value':1},'x',7,null,[]]")
            << QStringList{"Tsn"} << QStringList{"14"} << "1 proyek"
            << "Tsn";
        QTest::newRow("tanpa nama")
            << QByteArray("[{'prj_id':'11','rab_value':'1'},{'prj_id':'14','prj_nm':'taman sentosa','rab_value':'1'}]")
            << QStringList{"Taman Sentosa"} << QStringList{"11", "14"} << "1 proyek"
            << "Taman Sentosa";
        QTest::newRow("empat, satu dua kali")
            << QByteArray("[{'prj_id':'11','prj_nm':'GRIYA  ASRI','rab_value':'1'},"
                          "{'prj_id':'14','prj_nm':'TAMAN SENTOSA','rab_value':'1'},"
                          "{'prj_id':'11','prj_nm':'GRIYA ASRI','rab_value':'1'},"
                          "{'prj_id':'17','prj_nm':'BUKIT PERMATA','rab_value':'1'}]")
            << QStringList{"Griya Asri", "Taman Sentosa", "Griya Asri", "Bukit Permata"}
            << QStringList{"11", "14", "17"} << "4 proyek"
            << "Griya Asri, Taman Sentosa, Griya Asri";
        QTest::newRow("id dengan koma")
            << QByteArray("[{'prj_id':'1,4','prj_nm':'GANDA','rab_value':'1'},{'prj_id':'17','rab_value':'1'}]")
            << QStringList{"Ganda"} << QStringList{"17"} << "1 proyek"
            << "Ganda";
        QTest::newRow("markup dan id besar")
            << QByteArray("[{'prj_id':'9223372036854775808','prj_nm':'<b>RUMAH</b> &amp;','rab_value':'1'}]")
            << QStringList{"<b>rumah</b> &amp;"} << QStringList{"9223372036854775808"} << "1 proyek"
            << "<b>rumah</b> &amp;";
    }
    void proyekRab()
    {
        QFETCH(QByteArray, items);
        QFETCH(QStringList, nama);
        QFETCH(QStringList, dipakai);
        QFETCH(QString, sel);
        QFETCH(QString, kedua);

        const RekMaster r = rek("{'rab_id':'7','items':" + items + "}");
        QCOMPARE(lotwise::proyekRab(r), nama);
        QCOMPARE(proyekDipakaiRab(r), dipakai);
        const KolomMaster &k = uji::kolomUji(tabProyek(), QStringLiteral("Dipakai di"));
        QCOMPARE(k.nilai(r), sel);
        QCOMPARE(k.nilaiKedua(r), kedua);
        QCOMPARE(k.nilaiUrut(r), NilaiUrutMaster(double(nama.size())));
        QList<std::pair<QString, QString>> rincian;
        for (const QString &n : nama)
            rincian.append({n, QString()});
        QCOMPARE(tabProyek().rincianDaftar->isi(r), rincian);
        QCOMPARE(tabProyek().form.isian.first().nilaiAwal(r), dipakai.join(u','));
    }

    // The order number sorts the code column as a whole number; anything else has no value.
    void urutKode_data()
    {
        QTest::addColumn<QString>("noUrut");
        QTest::addColumn<NilaiUrutMaster>("urut");
        QTest::newRow("12") << "12" << NilaiUrutMaster(12.0);
        QTest::newRow("9") << "9" << NilaiUrutMaster(9.0);
        QTest::newRow("kosong") << "" << NilaiUrutMaster();
        QTest::newRow("huruf") << "x" << NilaiUrutMaster();
        QTest::newRow("pecahan") << "1.5" << NilaiUrutMaster();
        QTest::newRow("lewat 64 bit") << "9223372036854775808" << NilaiUrutMaster();
    }
    void urutKode()
    {
        QFETCH(QString, noUrut);
        QFETCH(NilaiUrutMaster, urut);
        boost::json::object o;
        o["no_urut"] = noUrut.toStdString();
        for (const TabMaster *tab : {&tabItem(), &tabProyek()})
            QCOMPARE(uji::kolomUji(*tab, QStringLiteral("Kode")).nilaiUrut(RekMaster::dari(o)), urut);
    }

    // The changes from the item's projects to the chosen ones: uses in chosen order, then
    // releases in the item's order; entries of another kind are neither current nor released.
    void perubahan_data()
    {
        QTest::addColumn<QString>("dipilih");
        QTest::addColumn<QString>("perubahan");
        QTest::newRow("tetap") << "11,17"
                               << "";
        QTest::newRow("urutan lain tetap") << "17,11"
                                           << "";
        QTest::newRow("tambah dua lepas satu") << "20,11,14"
                                               << "+20,+14,-17";
        QTest::newRow("lepas semua") << ""
                                     << "-11,-17";
        QTest::newRow("berulang dan kosong") << ",14,,14,11,17"
                                             << "+14";
        QTest::newRow("id besar apa adanya") << "11,17,9223372036854775808"
                                             << "+9223372036854775808";
    }
    void perubahan()
    {
        QFETCH(QString, dipilih);
        QFETCH(QString, perubahan);
        QCOMPARE(teksPerubahan(perubahanRab(rek(itemJalan), dipilih)), perubahan);
    }

    // Adding and changing an item post one item_data to create_item: a new one with id "0",
    // in the cash flow and without kind; a change echoes the stored id, cash-flow mark and kind
    // as received, never the account or the cost item; typed text goes as typed.
    void simpanItem_data()
    {
        QTest::addColumn<QByteArray>("diubah");
        QTest::addColumn<QByteArray>("itemData");

        const QString isian = QStringLiteral("rab_kode=F07;rab_nama=Jalan <b>Utama</b>;rab_group1=PEKERJAAN;"
                                             "rab_group2=A. PERTANAHAN;no_urut=12");
        QTest::newRow("tambah") << QByteArray()
                                << QByteArray(R"([{"rab_id":"0","rab_kode":"F07","rab_nama":"Jalan <b>Utama</b>",)"
                                              R"("rab_group1":"PEKERJAAN","rab_group2":"A. PERTANAHAN",)"
                                              R"("no_urut":"12","rab_cashflow":"1","jnshpp_id":"0"}])");
        QTest::newRow("ubah di luar cashflow")
            << QByteArray("{'rab_id':'9223372036854775807','rab_kode':'F06','rab_cashflow':'0','jnshpp_id':'4',"
                          "'coa_kd':'5.1','by_kd':'B1'}")
            << QByteArray(R"([{"rab_id":"9223372036854775807","rab_kode":"F07","rab_nama":"Jalan <b>Utama</b>",)"
                          R"("rab_group1":"PEKERJAAN","rab_group2":"A. PERTANAHAN",)"
                          R"("no_urut":"12","rab_cashflow":"0","jnshpp_id":"4"}])");
        QTest::newRow("ubah tanpa tanda dan jenis")
            << QByteArray("{'rab_id':9223372036854775807,'rab_cashflow':null}")
            << QByteArray(R"([{"rab_id":"9223372036854775807","rab_kode":"F07","rab_nama":"Jalan <b>Utama</b>",)"
                          R"("rab_group1":"PEKERJAAN","rab_group2":"A. PERTANAHAN",)"
                          R"("no_urut":"12","rab_cashflow":"1","jnshpp_id":"0"}])");
    }
    void simpanItem()
    {
        QFETCH(QByteArray, diubah);
        QFETCH(QByteArray, itemData);
        NilaiForm n;
        for (const QString &b : QStringLiteral("rab_kode=F07;rab_nama=Jalan <b>Utama</b>;rab_group1=PEKERJAAN;"
                                               "rab_group2=A. PERTANAHAN;no_urut=12")
                                    .split(u';')) {
            const qsizetype sama = b.indexOf(u'=');
            n.nilai.insert(b.left(sama), b.mid(sama + 1));
        }
        std::optional<RekMaster> r;
        if (!diubah.isEmpty())
            r = rek(diubah);
        const BookingResult h = tunggu(tabItem().form.simpan(api, r, n, std::nullopt));
        QVERIFY2(h.ok, qPrintable(h.pesan));
        const QList<uji::PermintaanTercatat> kirim = kavera->ke("/api/Item_rab/create_item");
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(kirim.first().form.size(), 2);
        QCOMPARE(kirim.first().field(QStringLiteral("item_data")), QString::fromUtf8(itemData));
        QTRY_COMPARE(kavera->entriLog(0),
                     (r ? u"master|Ubah item RAB "_qs : u"master|Tambah item RAB "_qs) + u"Jalan <b>Utama</b>");
    }

    // The membership save: no change sends nothing at all; otherwise the item is read again and
    // the changes still missing there go one by one, each awaited. A refusal stops the rest: the
    // first one's message as Kavera gave it; a later one's message says what was stored and
    // marks the result partly saved. A repeat after such a stop sends only the rest.
    void simpanProyek_data()
    {
        QTest::addColumn<QString>("dipilih");
        QTest::addColumn<QByteArray>("kini"); // the item as read again, "" for none
        QTest::addColumn<int>("tolakKe");     // the refused post (1-based), 0 for none
        QTest::addColumn<QString>("dikirim");
        QTest::addColumn<bool>("berhasil");
        QTest::addColumn<bool>("sebagian");
        QTest::addColumn<QStringList>("pesan"); // parts the message holds

        QTest::newRow("tanpa perubahan") << "17,11" << QByteArray() << 0 << "" << true << false
                                         << QStringList{"Tidak ada perubahan."};
        QTest::newRow("tambah dua lepas satu")
            << "20,11,14" << itemJalan << 0 << "20=1,14=1,17=0" << true << false << QStringList{"Berhasil disimpan."};
        QTest::newRow("pertama ditolak") << "20,11,14" << itemJalan << 1 << "20=1" << false << false
                                         << QStringList{"Proyek ditutup."};
        QTest::newRow("kedua ditolak") << "20,11,14" << itemJalan << 2 << "20=1,14=1" << false << true
                                       << QStringList{"Proyek ditutup.", "Sudah tersimpan: dipakai di Permata Niaga.",
                                                      "Belum dikirim: dilepas dari Bukit Permata."};
        // The first try stored the use in 20 and was refused at 14: the form still holds the
        // old item, Kavera the new state.
        QTest::newRow("ulang dari baca baru")
            << "20,11,14"
            << QByteArray("{'rab_id':'7','rab_nama':'Jalan Lingkungan','items':["
                          "{'prj_id':'11','prj_nm':'GRIYA ASRI','rab_value':'1'},"
                          "{'prj_id':'17','prj_nm':'BUKIT PERMATA','rab_value':'1'},"
                          "{'prj_id':'20','prj_nm':'PERMATA NIAGA','rab_value':'1'}]}")
            << 0 << "14=1,17=0" << true << false << QStringList{"Berhasil disimpan."};
        QTest::newRow("sudah semua di Kavera")
            << "11" << QByteArray("{'rab_id':'7','items':[{'prj_id':'11','prj_nm':'GRIYA ASRI','rab_value':'1'}]}") << 0
            << "" << true << false << QStringList{"Berhasil disimpan."};
        QTest::newRow("item sudah dihapus") << "11" << QByteArray() << 0 << "" << false << false
                                            << QStringList{"Item RAB ini tidak ada lagi di Kavera."};
    }
    void simpanProyek()
    {
        QFETCH(QString, dipilih);
        QFETCH(QByteArray, kini);
        QFETCH(int, tolakKe);
        QFETCH(QString, dikirim);
        QFETCH(bool, berhasil);
        QFETCH(bool, sebagian);
        QFETCH(QStringList, pesan);

        kavera->server.jawab("/api/Item_rab/get_all_item_proyek",
                             ok(daftarDengan(kini.isEmpty() ? QByteArray("{'rab_id':'8'}") : kini).constData()));
        for (int k = 1; k < tolakKe; ++k)
            kavera->server.antri("/api/Item_rab/update_rab_proyek", ok("{'status':true,'message':'Berhasil'}"));
        if (tolakKe > 0)
            kavera->server.antri("/api/Item_rab/update_rab_proyek", ok("{'status':false,'message':'Proyek ditutup.'}"));

        NilaiForm n;
        n.nilai.insert(QStringLiteral("proyek"), dipilih);
        const BookingResult h = tunggu(tabProyek().form.simpan(api, rek(itemJalan), n, std::nullopt));
        QCOMPARE(teksKirim(kavera->ke("/api/Item_rab/update_rab_proyek"), QStringLiteral("7")), dikirim);
        QCOMPARE(h.ok, berhasil);
        QCOMPARE(h.sebagian, sebagian);
        for (const QString &p : pesan)
            QVERIFY2(h.pesan.contains(p), qPrintable(h.pesan));
        if (tolakKe == 1)
            QCOMPARE(h.pesan, QStringLiteral("Proyek ditutup."));
        if (dipilih == u"17,11")
            QCOMPARE(kavera->server.jumlah(), 0);
        if (dikirim.startsWith(u"20=1") && tolakKe != 1)
            QTRY_COMPARE(kavera->entriLog(0), QStringLiteral("master|Item RAB Jalan Lingkungan dipakai di proyek 20"));
    }

    // The second post's answer lost: the result is uncertain and partly saved, naming what was
    // stored and the change that may be; the third is not sent.
    void simpanProyekTanpaJawaban()
    {
        kavera->server.jawab("/api/Item_rab/get_all_item_proyek", ok(daftarDengan(itemJalan).constData()));
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.antri("/api/Item_rab/update_rab_proyek", ok("{'status':true,'message':'Berhasil'}"));
        kavera->server.antri("/api/Item_rab/update_rab_proyek", ok("{'status':true}").ditahan(pintu));
        const KlienMaster singkat = std::make_shared<ApiSingkat>(uji::sesiKasir());
        NilaiForm n;
        n.nilai.insert(QStringLiteral("proyek"), QStringLiteral("20,11,14"));
        const BookingResult h = tunggu(tabProyek().form.simpan(singkat, rek(itemJalan), n, std::nullopt));
        pintu->buka();
        QCOMPARE(teksKirim(kavera->ke("/api/Item_rab/update_rab_proyek"), QStringLiteral("7")),
                 QStringLiteral("20=1,14=1"));
        QVERIFY(!h.ok);
        QVERIFY(h.takPasti);
        QVERIFY(h.sebagian);
        for (const char *p : {"Sudah tersimpan: dipakai di Permata Niaga.", "Belum pasti: dipakai di Taman Sentosa.",
                              "Belum dikirim: dilepas dari Bukit Permata."})
            QVERIFY2(h.pesan.contains(QString::fromUtf8(p)), qPrintable(h.pesan));
    }

    // A read of the item that fails sends no change; an item without an id is not guessed at.
    void simpanProyekTanpaKirim_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("baca ulang gagal") << itemJalan << "Proyek item RAB belum dapat diperiksa";
        QTest::newRow("tanpa id") << QByteArray("{'rab_id':'None','items':[]}") << "tidak punya id";
    }
    void simpanProyekTanpaKirim()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, pesan);
        kavera->server.jawab("/api/Item_rab/get_all_item_proyek", ok("{'status':false,'message':'Server sibuk.'}"));
        NilaiForm n;
        n.nilai.insert(QStringLiteral("proyek"), QStringLiteral("14"));
        const BookingResult h = tunggu(tabProyek().form.simpan(api, rek(item), n, std::nullopt));
        QVERIFY(!h.ok);
        QVERIFY(!h.sebagian);
        QVERIFY2(h.pesan.contains(pesan), qPrintable(h.pesan));
        QVERIFY(kavera->ke("/api/Item_rab/update_rab_proyek").isEmpty());
    }

    // The group options: the distinct groups in use, first seen first; case makes another group,
    // an empty one none.
    void pilihanKelompok()
    {
        kavera->server.jawab(
            "/api/Item_rab/get_distinct_item_list",
            ok("{'status':true,'list_data':[{'rab_group1':'Pekerjaan'},{'rab_group1':''},"
               "{'rab_group1':'PEKERJAAN'},{'rab_group1':'Pekerjaan'},'x',{'rab_group1':' <i>B</i> '}]}"));
        const IsianMaster &kelompok = tabItem().form.isian.at(2);
        QCOMPARE(kelompok.kunci, QStringLiteral("rab_group1"));
        QStringList label;
        for (const PilihanMaster &p : tunggu(kelompok.muatPilihan(api)))
            label.append(p.id + u'=' + p.label);
        QCOMPARE(label, (QStringList{"Pekerjaan=Pekerjaan", "PEKERJAAN=PEKERJAAN", "<i>B</i>=<i>B</i>"}));
    }
};

QTEST_MAIN(DataMasterSpekRabTest)
#include "data_master_spek_rab_test.moc"
