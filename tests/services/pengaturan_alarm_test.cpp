// The rules of the alarm settings page without its widgets: the employee rows, the edits of the
// schedule, the Area Manager check, the recipients of a project, the people picker's list, the
// texts of the test section, and the load and the save against a loopback server.
#include <QObject>
#include <QTest>

#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "services/alarm_tim.h"
#include "services/kavera_api.h"
#include "services/pengaturan_alarm.h"
#include "services/peran.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace pa = pengaturan_alarm;

namespace {

// The status is read from and the settings are posted to this one path, so a count of requests on
// it covers both; the method tells them apart.
const QByteArray kAlarm = "/api/alarm/KRS";

// Without a third argument the person has no division, which is also how people come out of the
// employee list.
OrangAlarm orang(const QString &id, const QString &nama, std::optional<DivisiAlarm> d = std::nullopt)
{
    return OrangAlarm{id, nama, d};
}

// "id:divisi" of each person, in order ("-" for none).
QString teks(const QList<OrangAlarm> &daftar)
{
    QStringList s;
    for (const OrangAlarm &o : daftar)
        s << o.id + u':' + (o.divisi ? divisi_alarm::nama(*o.divisi) : QStringLiteral("-"));
    return s.join(u',');
}

// The text is an array of objects; j lets the tests write it with single quotes, which are not
// valid JSON by themselves.
QList<Baris> baris(const char *json)
{
    QList<Baris> b;
    const boost::json::value v = boost::json::parse(j(json).toStdString());
    for (const boost::json::value &e : v.as_array())
        b.append(Baris::dari(e.as_object()));
    return b;
}

// Both arguments are put between the quotes unescaped, so they must hold no quote or backslash.
// There is no maks_tunda in this answer, which matters in simpan, where the local copy sets it to
// 5.
QByteArray status(const char *diubah, const char *oleh)
{
    return QByteArray("{\"status\":true,\"konfigurasi\":{\"mulai\":\"13:00\",\"diubah\":\"") + diubah +
           "\",\"oleh\":\"" + oleh + "\"}}";
}

} // namespace

// The account data, the team data and the offline mark are static and outlive a single test, so
// they are reset around each one. The server is made anew each time, which starts the answers and
// request counts from nothing.
class PengaturanAlarmTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void init()
    {
        InfoAkun::bersihkan();
        AlarmTim::reset();
        kavera = std::make_unique<uji::KaveraUji>();
        KaveraApi::offlineSejak = std::nullopt;
    }
    void cleanup()
    {
        // Waits for requests still under way before the server is destroyed, so that none of them
        // ends up in the next test.
        QVERIFY(uji::tungguJaringanSepi());
        kavera.reset();
        InfoAkun::bersihkan();
        AlarmTim::reset();
    }

    // Rows without a name are not offered but keep their title; "None" goes from a title, and an
    // empty jab_nm falls back to kry_jbt; the list is by name whatever the case.
    void karyawan()
    {
        // Ids may arrive as numbers or as text and come out as text. The row without an id is
        // dropped altogether, while 1009, which has no name, still adds its title.
        const auto [orangList, jabatan] =
            pa::bacaKaryawan(baris("[{'kry_id':1004,'kry_nm':' budi legal ','jab_nm':'LEGAL'},"
                                   "{'kry_id':'1001','kry_nm':'Ani','jab_nm':null,'kry_jbt':'KASIR None'},"
                                   "{'kry_id':'1009','jab_nm':'TEKNIK'},"
                                   "{'kry_nm':'Tanpa Id','jab_nm':'X'},"
                                   "{'kry_id':'1003','kry_nm':'citra','jab_nm':'','kry_jbt':'ADMIN KPR'},"
                                   "{'kry_id':'1004','kry_nm':'Budi Legal','jab_nm':'LEGAL SENIOR'}]"));
        QCOMPARE(teks(orangList), QStringLiteral("1001:-,1004:-,1004:-,1003:-"));
        // The name is trimmed. The two rows of 1004 are equal when case is ignored, so this also
        // checks that they keep the order in which they came.
        QCOMPARE(orangList[1].nama, QStringLiteral("budi legal"));
        // The null jab_nm makes way for kry_jbt, "KASIR None", from which the trailing "None" is
        // then cut.
        QCOMPARE(jabatan.value(QStringLiteral("1001")), QStringLiteral("KASIR"));
        QCOMPARE(jabatan.value(QStringLiteral("1009")), QStringLiteral("TEKNIK"));
        QCOMPARE(jabatan.value(QStringLiteral("1003")), QStringLiteral("ADMIN KPR"));
        // With a repeated id the later row decides the title, although both rows stay in the list
        // of people.
        QCOMPARE(jabatan.value(QStringLiteral("1004")), QStringLiteral("LEGAL SENIOR"));
    }

    // An accepted value goes to its sorted place. The highest one allowed is 240, spaces around
    // the number are ignored, and 0, 241, fractions and words change nothing.
    void tunda_data()
    {
        QTest::addColumn<QList<int>>("awal");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QList<int>>("harap");
        const QList<int> dasar{15, 30, 60};
        QTest::newRow("45 di tengah") << dasar << "45" << QList<int>{15, 30, 45, 60};
        QTest::newRow("sudah ada") << dasar << "30" << dasar;
        QTest::newRow("nol") << dasar << "0" << dasar;
        QTest::newRow("241") << dasar << "241" << dasar;
        QTest::newRow("240") << dasar << " 240 " << QList<int>{15, 30, 60, 240};
        QTest::newRow("bukan angka") << dasar << "sepuluh" << dasar;
        QTest::newRow("pecahan") << dasar << "4.5" << dasar;
        // 45 would be fine by itself, but a list that already has six choices takes no seventh.
        QTest::newRow("penuh") << QList<int>{5, 10, 15, 30, 60, 90} << "45" << QList<int>{5, 10, 15, 30, 60, 90};
    }
    void tunda()
    {
        QFETCH(QList<int>, awal);
        QFETCH(QString, ketik);
        QFETCH(QList<int>, harap);
        const std::optional<int> menit = pa::bacaMenitTunda(ketik);
        // Text that gives no number skips the insertion. The rows expect an unchanged list for
        // every refusal, whichever of the two functions makes it.
        QCOMPARE(menit ? pa::tambahTunda(awal, *menit) : awal, harap);
    }

    void suntingJadwal()
    {
        QCOMPARE(pa::hapusTunda({15, 30}, 15), QList<int>{30});
        QCOMPARE(pa::hapusTunda({30}, 30), QList<int>{30}); // the last choice stays
        // The extra parentheses are needed: the preprocessor would take the commas inside the
        // braces as separators between the arguments of QCOMPARE. The day lands in sorted
        // position, and adding one that is already there makes no duplicate.
        QCOMPARE(pa::aturHari({1, 3}, 2, true), (QList<int>{1, 2, 3}));
        QCOMPARE(pa::aturHari({1, 2, 3}, 2, false), (QList<int>{1, 3}));
        QCOMPARE(pa::aturHari({1, 2}, 2, true), (QList<int>{1, 2}));
        QCOMPARE(pa::labelTunda(15), QStringLiteral("15 menit"));
        QCOMPARE(pa::labelTunda(60), QStringLiteral("1 jam"));
        // Only whole hours are shown in hours: 60 and 120 divide evenly, 90 does not and stays in
        // minutes.
        QCOMPARE(pa::labelTunda(90), QStringLiteral("90 menit"));
        QCOMPARE(pa::labelTunda(120), QStringLiteral("2 jam"));
        QCOMPARE(pa::awalJam(QStringLiteral("9:05")), (std::pair<int, int>{9, 5}));
        // Without a colon the text is not split into 16 and 30; the picker starts at 13:00
        // instead, just as for parts that are not numbers.
        QCOMPARE(pa::awalJam(QStringLiteral("1630")), (std::pair<int, int>{13, 0}));
        QCOMPARE(pa::awalJam(QStringLiteral("x:y")), (std::pair<int, int>{13, 0}));
        QCOMPARE(pa::tulisJam(7, 5), QStringLiteral("07:05"));
    }

    // Both limits are exclusive, so a time equal to the start or the end is refused. If the start
    // lies after the end, no time can be between them, which is why 15:00 fails between 17:00 and
    // 13:00.
    void batasAm_data()
    {
        QTest::addColumn<QString>("mulai");
        QTest::addColumn<QString>("selesai");
        QTest::addColumn<QString>("am");
        QTest::addColumn<bool>("boleh");
        QTest::newRow("16:30") << "13:00"
                               << "17:00"
                               << "16:30" << true;
        QTest::newRow("sama dengan selesai") << "13:00"
                                             << "17:00"
                                             << "17:00" << false;
        QTest::newRow("sama dengan mulai") << "13:00"
                                           << "17:00"
                                           << "13:00" << false;
        QTest::newRow("sebelum mulai") << "13:00"
                                       << "17:00"
                                       << "12:00" << false;
        QTest::newRow("mulai sesudah selesai") << "17:00"
                                               << "13:00"
                                               << "15:00" << false;
        // The check does not insist on the colon: 1630 passes here, while awalJam falls back to
        // 13:00 for the same text.
        QTest::newRow("tanpa titik dua") << "13:00"
                                         << "17:00"
                                         << "1630" << true;
    }
    void batasAm()
    {
        QFETCH(QString, mulai);
        QFETCH(QString, selesai);
        QFETCH(QString, am);
        QFETCH(bool, boleh);
        KonfigAlarm k;
        k.mulai = mulai;
        k.selesai = selesai;
        k.batasAm = am;
        // The result is the reason for a refusal, so nothing means that the time is accepted.
        const std::optional<QString> tolak = pa::cekBatasAm(k);
        QCOMPARE(!tolak.has_value(), boleh);
        if (tolak)
            QCOMPARE(*tolak, QStringLiteral("Laporan Area Manager (") + am +
                                 QStringLiteral(") harus di antara jam mulai ") + mulai +
                                 QStringLiteral(" dan jam pulang ") + selesai +
                                 QStringLiteral(" — di luar jam kerja alarm tidak dibunyikan."));
    }

    // A person picked under another division moves; emptying a division leaves the others; the
    // staff without a division have a row only while there are any.
    void penerimaDivisi()
    {
        KonfigAlarm k;
        ProyekAlarm gar{QStringLiteral("GAR"), {}};
        // Index 0 holds the staff level, the same list that is read back below with
        // LevelAlarm::staff.
        gar.penerima[0] = {orang("1", "Ani", DivisiAlarm::kasir), orang("2", "Budi", DivisiAlarm::kasir),
                           orang("3", "Citra", DivisiAlarm::legal), orang("9", "Lain")};
        k.proyek = {gar};
        k.diubah = QStringLiteral("stempel");

        // Budi is passed without a division and gets the one being edited. His old entry under
        // kasir goes and the new one is appended, so the order turns from 1,2,3,9 into 1,3,9,2.
        KonfigAlarm b = pa::gantiDivisi(k, QStringLiteral("GAR"), DivisiAlarm::kpr, {orang("2", "Budi")});
        QCOMPARE(teks(pa::proyekDi(b, QStringLiteral("GAR"))->orang(LevelAlarm::staff)),
                 QStringLiteral("1:kasir,3:legal,9:-,2:kpr"));
        // An edit must leave the stamp alone, because the save sends it as the base on which the
        // changes were made.
        QCOMPARE(b.diubah, QStringLiteral("stempel"));

        b = pa::gantiDivisi(b, QStringLiteral("GAR"), DivisiAlarm::legal, {});
        QCOMPARE(teks(pa::proyekDi(b, QStringLiteral("GAR"))->orang(LevelAlarm::staff)),
                 QStringLiteral("1:kasir,9:-,2:kpr"));

        // Four divisions, the row for staff without one and the two upper levels make seven rows.
        // The divisions have a row even when empty, as Legal and Teknik are here.
        QList<pa::BarisPenerima> rows = pa::barisProyek(b, QStringLiteral("GAR"));
        QStringList label;
        for (const auto &r : rows)
            label << r.label;
        QCOMPARE(label.join(u','), QStringLiteral("Kasir,Admin KPR,Legal,Teknik,Staff lain,Pimpro,Area Manager"));
        // No division as the target means the staff without one. Emptying that group removes
        // person 9 and with it the row "Staff lain", so six rows remain and Pimpro moves up to
        // index 4.
        b = pa::gantiDivisi(b, QStringLiteral("GAR"), std::nullopt, {});
        rows = pa::barisProyek(b, QStringLiteral("GAR"));
        QCOMPARE(rows.size(), 6);
        QVERIFY(rows[4].jenis == pa::BarisPenerima::Jenis::pimpro);
    }

    // The first change of a project without an entry writes all three levels for it; projects
    // the page does not show stay.
    void proyekBaru()
    {
        KonfigAlarm k;
        ProyekAlarm lain{QStringLiteral("PNG"), {}};
        lain.penerima[1] = {orang("5", "Pimpro")};
        k.proyek = {lain};
        const KonfigAlarm b = pa::ganti(k, QStringLiteral("GAR"), LevelAlarm::am, {orang("6", "Area")});
        // The comparison is on the written text, so order matters as well: the new project comes
        // after the existing one, its levels are staff, pimpro, am, and empty levels are written
        // as empty arrays.
        QCOMPARE(json::tulis(boost::json::value(b.toJson().at("proyek"))),
                 std::string(j("{'PNG':{'staff':[],'pimpro':[{'id':'5','nama':'Pimpro'}],'am':[]},"
                               "'GAR':{'staff':[],'pimpro':[],'am':[{'id':'6','nama':'Area'}]}}")
                                 .toStdString()));
        QCOMPARE(k.proyek.size(), 1); // the original is not changed
        // Only the first entry with the id is taken out: of A, B and C, where A and C share id 1,
        // B and C remain.
        QCOMPARE(teks(pa::tanpa({orang("1", "A"), orang("2", "B"), orang("1", "C")}, QStringLiteral("1"))),
                 QStringLiteral("2:-,1:-"));
    }

    // The picker: chosen people missing from the list first, the team filter, the search over
    // names and titles, the matching people first, and the result's order.
    void pemilih()
    {
        DaftarPilihOrang::Masukan m;
        m.kandidat = {orang("1", "Ani"), orang("2", "Budi"), orang("3", "Citra"), orang("4", "Dodi")};
        m.jabatan = {{"1", "MARKETING"}, {"2", "STAFF KEUANGAN"}, {"3", "KASIR"}, {"4", "TEKNIK"}};
        m.cocok = [](const QString &s) { return divisi_alarm::cocok(DivisiAlarm::kasir, s); };
        // Person 8 is not among the candidates and has no title; person 4 is a candidate but
        // outside the team. Both must stay visible because they are already chosen.
        m.terpilih = {orang("8", "Lama", DivisiAlarm::kasir), orang("4", "Dodi", DivisiAlarm::kasir)};
        m.tim = QSet<QString>{"1", "3"};
        DaftarPilihOrang d(m);
        // saring returns positions in entri(), not people, so they have to be looked up in the
        // same object.
        const auto id = [&](const QList<int> &idx) {
            QStringList s;
            for (int i : idx)
                s << d.entri()[i].orang.id;
            return s.join(u',');
        };
        QVERIFY(d.tim());
        // The team is 1 and 3, and the chosen 8 and 4 are added to it. Person 3 has a matching
        // title and leads; the others keep the list order, in which 8 stands before the
        // candidates. Budi is neither in the team nor chosen and is left out.
        QCOMPARE(id(d.saring({}, false)), QStringLiteral("3,8,1,4"));
        // With the whole list shown, Budi appears too, and before Citra: his title STAFF KEUANGAN
        // also matches the cashier division, and matching people keep their order among
        // themselves.
        QCOMPARE(id(d.saring({}, true)), QStringLiteral("2,3,8,1,4"));
        // The search looks at the title, not at the division: 8 and 4 were chosen as kasir, but
        // neither has that word in a name or title.
        QCOMPARE(id(d.saring(QStringLiteral(" KASIR "), true)), QStringLiteral("3"));
        // Each word has to occur, but not in the same field: "budi" is found in the name and
        // "staff" in the title.
        QCOMPARE(id(d.saring(QStringLiteral("budi staff"), true)), QStringLiteral("2"));
        // Searching does not lift the team filter, so Budi, who is outside the team, is not found.
        QCOMPARE(id(d.saring(QStringLiteral("budi"), false)), QString());

        d.setDipilih(QStringLiteral("8"), false);
        d.setDipilih(QStringLiteral("3"), true);
        d.setDipilih(QStringLiteral("1"), true);
        QCOMPARE(d.jumlahDipilih(), 3);
        // Person 4 was chosen from the start and comes first with the division kept. The new ones
        // follow in list order, 1 before 3 although 3 was ticked first, and have no division yet.
        QCOMPARE(teks(d.hasil()), QStringLiteral("4:kasir,1:-,3:-"));

        // An empty team is no team.
        m.tim = QSet<QString>();
        QVERIFY(!DaftarPilihOrang(m).tim());
    }

    // n is the number of recipients and m how many of them are online; the rest is n - m, so 3 and
    // 1 give "1 sedang" and "2 lainnya". A part whose number would be zero is left out of the
    // sentence.
    void pesanKirim_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::addColumn<QString>("harap");
        QTest::newRow("satu online")
            << 3 << 1
            << "Uji \"Laporan Pimpro\" dikirim ke 3 orang. 1 sedang membuka aplikasi — langsung tampil. 2 lainnya "
               "tampil saat aplikasinya dibuka (30 menit).";
        QTest::newRow("tak ada online")
            << 3 << 0
            << "Uji \"Laporan Pimpro\" dikirim ke 3 orang. 3 lainnya tampil saat aplikasinya dibuka (30 menit).";
        QTest::newRow("semua online") << 3 << 3
                                      << "Uji \"Laporan Pimpro\" dikirim ke 3 orang. 3 sedang membuka aplikasi — "
                                         "langsung tampil.";
    }
    void pesanKirim()
    {
        QFETCH(int, n);
        QFETCH(int, m);
        QFETCH(QString, harap);
        QCOMPARE(uji_alarm::pesanKirim(JenisUji::pimpro, n, m), harap);
    }

    void riwayat_data()
    {
        QTest::addColumn<QByteArray>("uji");
        QTest::addColumn<QString>("status");
        QTest::newRow("kedaluwarsa") << j("{'id':'a','kepada':'7','jenis':'staff','sampai':'2027-01-04T09:59:00'}")
                                     << "Tidak tampil · kedaluwarsa";
        // A test that was never shown and has no deadline counts as expired, not as waiting
        // forever.
        QTest::newRow("tanpa batas") << j("{'id':'a','kepada':'7','jenis':'staff'}") << "Tidak tampil · kedaluwarsa";
        // The deadline is still ahead, so the online set decides: it holds just recipient 7, and
        // the same test for 8 waits for the application to be opened.
        QTest::newRow("menunggu online") << j("{'id':'a','kepada':'7','jenis':'staff','sampai':'2027-01-04T10:20:00'}")
                                         << "Menunggu · sedang online";
        QTest::newRow("menunggu tertutup")
            << j("{'id':'a','kepada':'8','jenis':'staff','sampai':'2027-01-04T10:20:00'}")
            << "Menunggu aplikasi dibuka";
        // Once a test has been shown, its time is what counts and no deadline is needed. Only the
        // value "notifikasi" is named as such; "layar" in the next row reads as "aplikasi".
        QTest::newRow("notifikasi") << j("{'id':'a','kepada':'8','jenis':'am','tampil':'2027-01-04T09:05:00',"
                                         "'cara':'notifikasi'}")
                                    << "Tampil 09:05 · notifikasi";
        QTest::newRow("cara lain") << j("{'id':'a','kepada':'8','jenis':'am','tampil':'2027-01-04T09:05:00',"
                                        "'cara':'layar'}")
                                   << "Tampil 09:05 · aplikasi";
    }
    void riwayat()
    {
        // This local variable has the same name as the namespace. uji::objek(uji) still compiles,
        // because a name before :: is looked up without regard to variables.
        QFETCH(QByteArray, uji);
        QFETCH(QString, status);
        const std::optional<UjiAlarm> u = UjiAlarm::fromJson(uji::objek(uji));
        QVERIFY(u);
        // The time is passed in, so the result does not depend on the clock. It lies one minute
        // after the deadline of the first row and twenty before that of the waiting ones.
        const QDateTime sekarang(QDate(2027, 1, 4), QTime(10, 0));
        QCOMPARE(uji_alarm::status(*u, sekarang, {QStringLiteral("7")}).teks, status);
    }

    void teksUji()
    {
        const UjiAlarm tanpaNama = *UjiAlarm::fromJson(
            uji::objek(j("{'id':'a','kepada':'1001','nama':'','jenis':'pimpro','waktu':'2027-01-04T08:30:00',"
                         "'oleh':'yoga pratama'}")));
        // An empty name falls back to the recipient's id, so the row is never without a label.
        QCOMPARE(uji_alarm::namaPenerima(tanpaNama), QStringLiteral("1001"));
        // Only the time of day is taken from the stamp, and the sender's name is written with
        // capitals whatever its case in the data.
        QCOMPARE(uji_alarm::keterangan(tanpaNama),
                 QStringLiteral("Laporan Pimpro · dikirim 08:30 · oleh Yoga Pratama"));

        // The table only fills in for a user without a title: for id 5 it gives KASIR, but a title
        // of the user's own, LEGAL, wins. Id 6 is in neither, so that part is dropped together
        // with its separator.
        const QHash<QString, QString> jab{{"5", "KASIR"}};
        QCOMPARE(uji_alarm::keteranganPengguna(PenggunaUji{"5", "A", "", std::nullopt, true}, jab),
                 QStringLiteral("KASIR · online sekarang"));
        QCOMPARE(uji_alarm::keteranganPengguna(PenggunaUji{"5", "A", "LEGAL", std::nullopt, false}, jab),
                 QStringLiteral("LEGAL"));
        QCOMPARE(uji_alarm::keteranganPengguna(
                     PenggunaUji{"6", "B", "", QDateTime(QDate(2027, 1, 3), QTime(16, 5)), false}, jab),
                 QStringLiteral("terakhir aktif 3 Januari 16:05"));
    }

    // After a send whose answer was lost: the recipients that the history now shows a new test
    // of that kind for.
    void sudahTerkirim()
    {
        const DataUji d = DataUji::fromJson(uji::objek(j(
            "{'pengguna':[],'uji':[{'id':'lama','kepada':'1','jenis':'staff'},{'id':'b1','kepada':'1','jenis':'staff'},"
            "{'id':'b2','kepada':'2','jenis':'am'},{'id':'b3','kepada':'9','jenis':'staff'}]}")));
        // Of the four tests only b1 counts: "lama" was known before the send, b2 is of another
        // kind, and b3 went to someone who is not among the recipients. Recipient 3 has no test at
        // all.
        const QSet<QString> s = uji_alarm::sudahTerkirim(d, {QStringLiteral("lama")}, JenisUji::staff, {"1", "2", "3"});
        QCOMPARE(s, QSet<QString>{QStringLiteral("1")});
    }

    // The four reads: a failed team list still loads (no team); no status fails with the
    // page's text.
    void muat()
    {
        kavera->server.jawab(kAlarm, JawabanUji::json(status("2027-01-04 09:00:00", "Yoga")));
        kavera->server.jawab("/api/Ctrl_11800_list/list_proyek",
                             ok("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':'GRIYA ASRI'}]}"));
        kavera->server.jawab("/api/Karyawan/getAll",
                             ok("{'status':true,'list_data':[{'kry_id':'1001','kry_nm':'Rina','jab_nm':'KASIR'}]}"));
        kavera->server.jawab("/api/Ctrl_210_proyek/proyek_get_team", JawabanUji::dengan(500, "x", "text/plain"));
        auto api = std::make_shared<KaveraApi>(uji::sesiKasir());
        const DataPengaturanAlarm d = tunggu(pa::muat(uji::sesiKasir(), api));
        QCOMPARE(d.konfig.oleh, QStringLiteral("Yoga"));
        QCOMPARE(d.proyek.size(), 1);
        QCOMPARE(teks(d.karyawan), QStringLiteral("1001:-"));
        QVERIFY(!d.tim);

        // Clears what the first load left in AlarmTim. The other routes keep their answers, so the
        // status is the only thing that differs in the second load.
        AlarmTim::reset();
        kavera->server.jawab(kAlarm, JawabanUji::dengan(500, "x", "text/plain"));
        QCOMPARE(uji::pesan(pa::muat(uji::sesiKasir(), api)), pa::kGagalMuat);
    }

    // The save reads the status first: a copy older than the server's is refused before anything
    // is posted; a current one is posted with its base stamp, and the refreshed settings come back.
    void simpan()
    {
        KonfigAlarm salinan;
        salinan.diubah = QStringLiteral("2027-01-04 09:00:00");
        // A content value that can be recognised later: the posted body has to carry it, and the
        // lost-answer case below depends on the server holding the same one.
        salinan.maksTunda = 5;

        kavera->server.jawab(kAlarm, JawabanUji::json(status("2027-01-04 09:30:00", "Dewi")));
        pa::HasilSimpan h = tunggu(pa::simpan(uji::sesiKasir(), salinan));
        QVERIFY(h.jenis == pa::HasilSimpan::Jenis::basi);
        QVERIFY(h.pesan.contains(QStringLiteral("Dewi")));
        // One request, and that a GET, shows that the refusal came from comparing 09:30 with the
        // copy's 09:00 before anything was posted.
        QCOMPARE(kavera->server.jumlah(kAlarm), 1);
        QCOMPARE(kavera->ke(kAlarm).last().metode, QByteArray("GET"));

        kavera->server.bersihkan();
        // The answers are used up in order: the status check, the post, then the fresh read after
        // the save.
        kavera->server.antri(kAlarm, JawabanUji::json(status("2027-01-04 09:00:00", "Yoga")));
        kavera->server.antri(kAlarm, JawabanUji::json(j("{'status':true}")));
        kavera->server.antri(kAlarm, JawabanUji::json(status("2027-01-04 10:00:00", "Yoga Pratama")));
        h = tunggu(pa::simpan(uji::sesiKasir(), salinan));
        QVERIFY(h.jenis == pa::HasilSimpan::Jenis::tersimpan);
        QCOMPARE(h.pesan, QStringLiteral("Pengaturan alarm tersimpan untuk semua perangkat."));
        // This name appears only in the third answer, so the returned settings come from the new
        // read and not from the first one.
        QCOMPARE(h.konfig->oleh, QStringLiteral("Yoga Pratama"));
        const auto r = kavera->ke(kAlarm);
        QCOMPARE(r.size(), 3);
        // Index 1 is the post, between the two reads. Its base stamp must be the one the copy was
        // loaded with.
        const boost::json::object body = uji::objek(r[1].body);
        QCOMPARE(body.at("diubah_dasar").as_string(), "2027-01-04 09:00:00");
        QCOMPARE(body.at("konfigurasi").as_object().at("maks_tunda").as_int64(), 5);

        // The answer of a save was lost, but the save went through: the server holds this copy
        // under a newer stamp. Pressing again posts nothing and reads as saved.
        kavera->server.bersihkan();
        kavera->server.jawab(kAlarm, JawabanUji::json(j("{'status':true,'konfigurasi':{'maks_tunda':5,"
                                                        "'diubah':'2027-01-04 10:05:00','oleh':'Yoga'}}")));
        // The stamp is newer than the copy's, as in the first case, but the content is the same,
        // and that makes the difference between saved and outdated. The copy returned has the
        // server's stamp, so a later edit starts from the right base.
        h = tunggu(pa::simpan(uji::sesiKasir(), salinan));
        QVERIFY(h.jenis == pa::HasilSimpan::Jenis::tersimpan);
        QCOMPARE(h.konfig->diubah, QStringLiteral("2027-01-04 10:05:00"));
        QCOMPARE(kavera->server.jumlah(kAlarm), 1);

        // A refusal in a 200 answer is no save; the message comes back.
        kavera->server.bersihkan();
        kavera->server.antri(kAlarm, JawabanUji::json(status("2027-01-04 09:00:00", "Yoga")));
        kavera->server.antri(kAlarm, JawabanUji::json(j("{'status':false,'message':' Hanya jabatan IT. '}")));
        h = tunggu(pa::simpan(uji::sesiKasir(), salinan));
        QVERIFY(h.jenis == pa::HasilSimpan::Jenis::ditolak);
        QCOMPARE(h.pesan, QStringLiteral("Hanya jabatan IT."));
    }
};

// A core application without a GUI is enough, since no widgets are used, and it provides the event
// loop for the network requests.
QTEST_GUILESS_MAIN(PengaturanAlarmTest)
#include "pengaturan_alarm_test.moc"
