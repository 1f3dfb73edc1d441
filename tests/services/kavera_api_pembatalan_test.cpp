/*
 * Exercises the sales cancellation calls of KaveraApi: the list and recap reads, single records,
 * categories, new numbers, refund details, the sales that may still be cancelled, and saving. The
 * fake server of the fixture supplies an answer for each path, and the tests compare the parsed
 * result with the exact form received. Several tests control timing as well, by holding, delaying
 * or cutting an answer, to show that two requests run at once or that an outcome is unknown. Tests
 * of the cache wait for the write queue before they cut the connection.
 */
#include <QObject>

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

#include <limits>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/pembatalan.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

// The using declarations make _simpanPembatalan callable from a test, which needs its time limit
// argument, and take over the constructors of KaveraApi.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanPembatalan;
    using KaveraApi::KaveraApi;
};

using Medan = QList<QPair<QString, QString>>;

// The list and the recap both read this path, so one prepared answer serves either call.
const QByteArray kGetAll = "/api/v7/Pembatalan_penjualan/getAll";
const QByteArray kDaftarBooking = "/api/Ctrl_11800_list/list_booking";
const QByteArray kDaftarKontrak = "/api/Kontrak/getAll";

// Reduces rows to their ids so that an order can be compared as one list of strings.
QStringList ids(const QList<PembatalanPenjualan> &daftar)
{
    QStringList n;
    for (const PembatalanPenjualan &p : daftar)
        n << p.id();
    return n;
}

// Joins kind and number, as in "B:BK-2" or "K:KTR-9", so one comparison covers the source of a
// candidate, its number and its place.
QStringList nomor(const QList<CalonBatal> &daftar)
{
    QStringList n;
    for (const CalonBatal &c : daftar)
        n << c.jenis + u':' + c.nomor;
    return n;
}

// Builds a candidate with just the three fields that the detail request is tested on; the others
// keep their defaults.
CalonBatal calon(const char *jenis, const char *bookId, const char *arkonId)
{
    CalonBatal c;
    c.jenis = QString::fromLatin1(jenis);
    c.bookId = QString::fromLatin1(bookId);
    c.arkonId = QString::fromLatin1(arkonId);
    return c;
}

// A complete body for a save. An empty id makes it a new cancellation and "97" a change of an
// existing one; the project in it is "14", which the log test relies on.
FormBody bodyContoh(const QString &id)
{
    return bodyPembatalan(id, QStringLiteral("BTL/GAR/2603/0004"), QDate(2026, 3, 12), QStringLiteral("B"),
                          QStringLiteral("4471"), QString(), QStringLiteral("Mengundurkan Diri"), QString(),
                          QStringLiteral("14"), 750, 0, 0, 0);
}

} // namespace

class KaveraApiPembatalanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Runs before each data row too, so counts such as "one create, no update" cover a single
    // save.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // Newest first; the rows without a readable date after every dated one, however old.
    void daftar()
    {
        // Rows 3 and 6 share a day and differ in the time alone, so the time must take part in the
        // sort: 09:30 comes before 08:00.
        kavera->server.jawab(kGetAll, ok("{'status':true,'list_pembatalan':["
                                         "{'uc_id':'1','uc_tgl':'2026-03-01'},"
                                         "{'uc_id':'2','uc_tgl':''},"
                                         "{'uc_id':'3','uc_tgl':'2026-03-05 08:00:00'},"
                                         "{'uc_id':'4','uc_tgl':'0000-00-00'},"
                                         "{'uc_id':'5'},"
                                         "{'uc_id':'6','uc_tgl':'2026-03-05 09:30:00'},"
                                         "{'uc_id':'7','uc_tgl':'1900-01-01'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<PembatalanPenjualan> daftar = tunggu(api.fetchDaftarPembatalan(QStringLiteral("11")));
        QCOMPARE(daftar.size(), 7);
        const QStringList urutan = ids(daftar);
        // Row 7 from 1900 is the oldest real date and still precedes row 4, whose "0000-00-00" is
        // no valid date.
        QCOMPARE(urutan.mid(0, 5), QStringList({"6", "3", "1", "7", "4"}));
        // Rows 2 (empty date) and 5 (no date) come last; they are compared as a set because their
        // order between themselves is left open.
        QCOMPARE(QSet<QString>(urutan.cbegin() + 5, urutan.cend()), QSet<QString>({"2", "5"}));
        // page and limit are sent although paginate is "false"; the test expects the complete
        // form, with its empty filters, in this order.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"is_periode", "0"},
                                                        {"tanggal_awal", ""},
                                                        {"tanggal_akhir", ""},
                                                        {"uc_no", ""},
                                                        {"cus_nm", ""},
                                                        {"sprop_blok", ""},
                                                        {"tran_jns", ""},
                                                        {"page", "1"},
                                                        {"limit", "20"},
                                                        {"search", ""},
                                                        {"paginate", "false"},
                                                        {"orderby", ""},
                                                        {"isHttpStatus", "true"}}));
    }

    // Amounts at the ends of qint64 and beyond it read without a wrapped sum.
    void daftarAngkaBatas()
    {
        // Row 1 would pass the upper end: the largest qint64 less -1 is already too big, before
        // the second amount is added. Row 2 does the same at the lower end. In row 3, 1e400 does
        // not fit a qint64 as a number or as text.
        kavera->server.jawab(kGetAll,
                             ok("{'status':true,'list_pembatalan':["
                                "{'uc_id':'1','uc_nominal':9223372036854775807,'uc_nom_pot':-1,"
                                "'uc_nominal_ttp':'9223372036854775807'},"
                                "{'uc_id':'2','uc_nominal':-9223372036854775808,'uc_nom_pot':'1',"
                                "'uc_nominal_ttp':'-9223372036854775808','uc_nom_pot_ttp':1},"
                                "{'uc_id':'3','uc_nominal':1e400,'uc_nom_pot':'1e400','uc_nominal_ttp':'7'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<PembatalanPenjualan> daftar = tunggu(api.fetchDaftarPembatalan(QStringLiteral("11")));
        QCOMPARE(daftar.size(), 3);
        // The expected value is chosen by id because the rows have no dates, so their order is not
        // something to rely on.
        for (const PembatalanPenjualan &p : daftar) {
            // Rows 1 and 2 must stop at the limits of qint64 instead of wrapping to the other
            // sign. Row 3 comes out as 7, its uc_nominal_ttp, with the unreadable amounts adding
            // nothing.
            const qint64 harap = p.id() == u"1"   ? std::numeric_limits<qint64>::max()
                                 : p.id() == u"2" ? std::numeric_limits<qint64>::min()
                                                  : qint64(7);
            QCOMPARE(p.dikembalikan(), harap);
        }
    }

    void daftarKosongDanCache()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab(kGetAll, ok("{'status':false,'message':'Data tidak ditemukan'}"));
        // Nothing found is an empty list for both reads of this path, not an error.
        QVERIFY(tunggu(api.fetchDaftarPembatalan(QStringLiteral("11"))).isEmpty());
        QVERIFY(tunggu(api.fetchPembatalan(QStringLiteral("11"))).isEmpty());

        // Replaces the earlier refusal, so the two rows are the latest answer for project 11 and
        // the one expected from the cache below.
        kavera->server.jawab(kGetAll, ok("{'status':true,'list_pembatalan':[{'uc_id':'1'},{'uc_id':'2'}]}"));
        QCOMPARE(tunggu(api.fetchDaftarPembatalan(QStringLiteral("11"))).size(), 2);
        // Without this wait the connection might be cut before the two rows are stored.
        uji::tungguAntrianTulis();
        kavera->server.jawab(kGetAll, JawabanUji::terputus());
        QCOMPARE(tunggu(api.fetchDaftarPembatalan(QStringLiteral("11"))).size(), 2);
        QVERIFY(KaveraApi::offlineSejak.value().has_value());
        // Project 14 was never read, so there is no stored answer for it. The rows of project 11
        // must not be given in its place; the call fails with the connection message.
        QCOMPARE(pesan(api.fetchDaftarPembatalan(QStringLiteral("14"))), kavera::tidakTerhubung);
    }

    // The recap's read: its own period and fields, rows in answer order.
    void rekap()
    {
        // The dates ascend and the last row has none. The list read would turn the first two
        // around, while the recap must leave them as they came.
        kavera->server.jawab(kGetAll, ok("{'status':true,'list_pembatalan':["
                                         "{'uc_id':'1','uc_tgl':'2026-01-01'},{'uc_id':'2','uc_tgl':'2026-03-01'},"
                                         "{'uc_id':'3'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QList<Pembatalan> daftar = tunggu(api.fetchPembatalan(QStringLiteral("11")));
        QStringList n;
        for (const Pembatalan &p : daftar)
            n << p.id();
        QCOMPARE(n, QStringList({"1", "2", "3"}));
        // Differs from the list's form: the dates span 2000-01-01 to 2100-12-31 although
        // is_periode is "0", and the page, limit, search, paginate and orderby fields are absent.
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"},
                                                        {"prj_id", "11"},
                                                        {"is_periode", "0"},
                                                        {"tanggal_awal", "2000-01-01"},
                                                        {"tanggal_akhir", "2100-12-31"},
                                                        {"uc_no", ""},
                                                        {"cus_nm", ""},
                                                        {"sprop_blok", ""},
                                                        {"tran_jns", ""},
                                                        {"isHttpStatus", "true"}}));
    }

    void byId_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // the cancellation's number, or the failure
        QTest::newRow("objek") << j("{'status':true,'pembatalan':{'uc_id':'97','uc_no':'BTL-97'}}") << "BTL-97";
        // The record has to be an object under the key. A list with the right record in it, a
        // text, null and a missing key all end in the same message.
        QTest::newRow("daftar") << j("{'status':true,'pembatalan':[{'uc_no':'BTL-97'}]}")
                                << "Data pembatalan tidak ditemukan.";
        QTest::newRow("teks") << j("{'status':true,'pembatalan':'BTL-97'}") << "Data pembatalan tidak ditemukan.";
        QTest::newRow("null") << j("{'status':true,'pembatalan':null}") << "Data pembatalan tidak ditemukan.";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "Data pembatalan tidak ditemukan.";
        QTest::newRow("penolakan") << j("{'status':false,'message':'Akses ditolak'}") << "Akses ditolak";
    }
    void byId()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/v7/Pembatalan_penjualan/getBy_id", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QString hasil;
        // pesan would show a success as "<berhasil>"; catching the exception here lets one column
        // hold either the number read or the failure's message.
        try {
            hasil = tunggu(api.fetchPembatalanById(QStringLiteral("97"))).s("uc_no");
        } catch (const ApiException &e) {
            hasil = e.message;
        }
        QCOMPARE(hasil, harap);
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"uc_id", "97"}}));
    }

    void kategori()
    {
        const QByteArray path = "/api/v7/Pembatalan_penjualan/get_kategori_pembatalan";
        // Texts are trimmed, and an empty, missing or null one is dropped. A repeated one is kept,
        // so "Ganti Unit" is expected twice, in its original places.
        kavera->server.jawab(path, ok("{'status':true,'kategori_pembatal':[{'uc_ket':' Ganti Unit '},{'uc_ket':''},"
                                      "{},{'uc_ket':null},{'uc_ket':'Ditolak Bank'},{'uc_ket':'Ganti Unit'}]}"));
        KaveraApi api(uji::sesiKasir());
        const QStringList harap{"Ganti Unit", "Ditolak Bank", "Ganti Unit"};
        QCOMPARE(tunggu(api.fetchKategoriBatal()), harap);
        QCOMPARE(kavera->server.terakhir().form, Medan({{"company", "KRS"}, {"kategori", ""}}));
        // The answer must be stored before the cut, as the next read is expected to return the
        // same three entries from the cache.
        uji::tungguAntrianTulis();
        kavera->server.jawab(path, JawabanUji::terputus());
        QCOMPARE(tunggu(api.fetchKategoriBatal()), harap);

        // A refusal with this wording also counts as nothing found. The server did answer, so the
        // result is empty and the stored categories are not used.
        kavera->server.jawab(path, ok("{'status':false,'message':'Kategori tidak ditemukan'}"));
        QVERIFY(tunggu(api.fetchKategoriBatal()).isEmpty());
    }

    void nomorBaru_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("teks") << j("{'status':true,'nomor_pembatalan':' BTL/GAR/2603/0004 '}") << "BTL/GAR/2603/0004";
        // A number is accepted and turned into text, and the text form is trimmed.
        QTest::newRow("angka") << j("{'status':true,'nomor_pembatalan':12}") << "12";
        // No number is not a failure: a missing key and null both give empty text, which the
        // caller has to expect.
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "";
        QTest::newRow("null") << j("{'status':true,'nomor_pembatalan':null}") << "";
    }
    void nomorBaru()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/v7/Pembatalan_penjualan/get_nomor_pembatalan", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.fetchNomorBatal(QStringLiteral("11"), QDate(2026, 3, 9))), harap);
        // The date is sent as ISO text with leading zeros, 2026-03-09, and comes before the
        // project.
        QCOMPARE(kavera->server.terakhir().form,
                 Medan({{"company", "KRS"}, {"uc_tgl", "2026-03-09"}, {"prj_id", "11"}}));
    }

    void nomorTakDisimpan()
    {
        const QByteArray path = "/api/v7/Pembatalan_penjualan/get_nomor_pembatalan";
        kavera->server.jawab(path, ok("{'status':true,'nomor_pembatalan':'BTL-1'}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(tunggu(api.fetchNomorBatal(QStringLiteral("11"), QDate(2026, 3, 9))), QStringLiteral("BTL-1"));
        // Gives a possible cache write the time to finish; otherwise the failure below might just
        // mean that the write was late.
        uji::tungguAntrianTulis();
        kavera->server.jawab(path, JawabanUji::terputus());
        // The same request that succeeded a moment ago now fails: a new number has to come from
        // the server, and an earlier one is never offered again from a cache.
        QCOMPARE(pesan(api.fetchNomorBatal(QStringLiteral("11"), QDate(2026, 3, 9))), kavera::tidakTerhubung);
    }

    void detail_data()
    {
        QTest::addColumn<CalonBatal>("c");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("arkonId");
        // Both candidates carry a booking id and a contract id. The kind decides which one is
        // sent, and the other field goes out empty: "B" sends 4471, "K" sends 812.
        QTest::newRow("booking") << calon("B", "4471", "812") << "4471"
                                 << "";
        QTest::newRow("kontrak") << calon("K", "4380", "812") << ""
                                 << "812";
    }
    void detail()
    {
        QFETCH(CalonBatal, c);
        QFETCH(QString, bookId);
        QFETCH(QString, arkonId);
        kavera->server.jawab("/api/v7/Pembatalan_penjualan/get_detail_penjualan",
                             ok("{'status':true,'detail_penjualan':{'nom_total_terima_konsumen':'12000000',"
                                "'nom_titipan_diterima':'2000000'}}"));
        KaveraApi api(uji::sesiKasir());
        const DetailBatal d = tunggu(api.fetchDetailBatal(c));
        // The principal is the total received less the deposit: 12,000,000 - 2,000,000 =
        // 10,000,000. The amounts arrive as text.
        QCOMPARE(d.pokok(), 10'000'000);
        QCOMPARE(d.titipan(), 2'000'000);
        QCOMPARE(kavera->server.terakhir().form,
                 Medan({{"company", "KRS"}, {"book_id", bookId}, {"arkon_id", arkonId}}));
    }

    void detailGagal_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("daftar") << j("{'status':true,'detail_penjualan':[]}") << "Rincian penjualan tidak ditemukan.";
        QTest::newRow("tanpa kunci") << j("{'status':true}") << "Rincian penjualan tidak ditemukan.";
        // In the list reads this same refusal means an empty list; for a single sale it stays a
        // failure and keeps the server's text.
        QTest::newRow("penolakan") << j("{'status':false,'message':'Data tidak ditemukan'}") << "Data tidak ditemukan";
    }
    void detailGagal()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/v7/Pembatalan_penjualan/get_detail_penjualan", JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.fetchDetailBatal(calon("B", "1", ""))), harap);
    }

    // Which contracts may still be cancelled, each value compared as the text it came as.
    void calonKontrak_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("calon");
        // A contract qualifies with the status "0", provided it has no successor and no akad. Here
        // both of those fields are absent, which counts as none.
        QTest::newRow("aktif, tanpa pengganti dan akad") << QByteArray("{'arkon_status':'0'}") << true;
        QTest::newRow("aktif lengkap") << QByteArray("{'arkon_status':'0','new_arkon_id':'0','isAkad':'0'}") << true;
        QTest::newRow("angka") << QByteArray("{'arkon_status':0,'new_arkon_id':0,'isAkad':0}") << true;
        // A null successor is treated like a missing one and like "0".
        QTest::newRow("pengganti null") << QByteArray("{'arkon_status':'0','new_arkon_id':null}") << true;
        QTest::newRow("sudah akad") << QByteArray("{'arkon_status':'0','isAkad':'1'}") << false;
        QTest::newRow("akad angka") << QByteArray("{'arkon_status':'0','isAkad':1}") << false;
        QTest::newRow("dialihkan") << QByteArray("{'arkon_status':'0','new_arkon_id':'15'}") << false;
        QTest::newRow("close") << QByteArray("{'arkon_status':'2'}") << false;
        QTest::newRow("tanpa status") << QByteArray("{'new_arkon_id':'0'}") << false;
        // Nothing is trimmed: " 0" differs from "0", so the contract is left out.
        QTest::newRow("status berspasi") << QByteArray("{'arkon_status':' 0'}") << false;
        // Empty text is neither null nor "0", so it counts as a successor and rules the contract
        // out.
        QTest::newRow("pengganti kosong") << QByteArray("{'arkon_status':'0','new_arkon_id':''}") << false;
    }
    void calonKontrak()
    {
        QFETCH(QByteArray, row);
        // The fetched bool hides the helper function calon inside this test.
        QFETCH(bool, calon);
        // With no bookings found, the result can come from the contract row alone; the refusal
        // must count as empty and not fail the whole read.
        kavera->server.jawab(kDaftarBooking, ok("{'status':false,'message':'Data tidak ditemukan'}"));
        QByteArray kontrak = row;
        // Position 1 is just behind the opening brace, so {'arkon_status':'0'} becomes
        // {'arkon_no':'KTR-1','arkon_status':'0'} and the row has a number to recognise it by.
        kontrak.insert(1, "'arkon_no':'KTR-1',");
        const QByteArray jawaban = QByteArray("{'status':true,'list_data':[") + kontrak + "]}";
        kavera->server.jawab(kDaftarKontrak, ok(jawaban.constData()));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(nomor(tunggu(api.fetchCalonBatal(QStringLiteral("11")))),
                 calon ? QStringList({"K:KTR-1"}) : QStringList());
    }

    void calonUrutan()
    {
        // Bookings come first and contracts after them, each group in its answer's order; BK-2
        // before BK-1 shows that nothing is sorted. KTR-8 drops out for its status "1".
        kavera->server.jawab(kDaftarBooking, ok("{'status':true,'daftarbooking':[{'book_no':'BK-2','book_id':'2'},"
                                                "{'book_no':'BK-1','book_id':'1'}]}"));
        kavera->server.jawab(kDaftarKontrak,
                             ok("{'status':true,'list_data':[{'arkon_no':'KTR-9','arkon_status':'0'},"
                                "{'arkon_no':'KTR-8','arkon_status':'1'},{'arkon_no':'KTR-7','arkon_status':'0'}]}"));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(nomor(tunggu(api.fetchCalonBatal(QStringLiteral("11")))),
                 QStringList({"B:BK-2", "B:BK-1", "K:KTR-9", "K:KTR-7"}));
        // The two requests run together, so either may arrive last; each is looked up by its path.
        QCOMPARE(kavera->terakhirKe(kDaftarBooking).form, Medan({{"company", "KRS"},
                                                                 {"prj_id", "11"},
                                                                 {"sumber", "5011"},
                                                                 {"status", "0"},
                                                                 {"nomor", ""},
                                                                 {"cust", ""},
                                                                 {"unit", ""}}));
        QCOMPARE(kavera->terakhirKe(kDaftarKontrak).field(QStringLiteral("prj_id")), QStringLiteral("11"));
        // Whether the field is sent empty or not at all makes no difference here; the contracts
        // must just not be limited to a period.
        QCOMPARE(kavera->terakhirKe(kDaftarKontrak).field(QStringLiteral("is_periode")), QString());
    }

    // Both lists are asked at once: the second request goes out before the first answers.
    void calonBersamaan()
    {
        // Neither answers until both have been asked: asked one after the other, the second
        // would never come.
        auto pintu = std::make_shared<uji::PintuUji>();
        kavera->server.jawab(kDaftarBooking, ok("{'status':true,'daftarbooking':[]}").ditahan(pintu));
        kavera->server.jawab(kDaftarKontrak, ok("{'status':true,'list_data':[]}").ditahan(pintu));
        KaveraApi api(uji::sesiKasir());
        // The task is kept and not awaited yet. A QCoro task starts running when it is called, so
        // the requests can go out while the test still holds the gate shut.
        QCoro::Task<QList<CalonBatal>> t = api.fetchCalonBatal(QStringLiteral("11"));
        // Polls with the event loop running, for up to 20 seconds, until both requests have
        // arrived.
        QTRY_COMPARE_WITH_TIMEOUT(kavera->server.jumlah(), 2, 20000);
        // One gate holds both answers, so opening it releases the two together.
        pintu->buka();
        QVERIFY(tunggu(std::move(t)).isEmpty());
    }

    // A failure of either list fails the whole, after both have answered.
    void calonGagal_data()
    {
        QTest::addColumn<bool>("bookingGagal");
        QTest::newRow("booking") << true;
        QTest::newRow("kontrak") << false;
    }
    void calonGagal()
    {
        QFETCH(bool, bookingGagal);
        // Holds both list keys, so the same answer suits either path. The 200 ms delay makes it
        // the slower one; the check below asks for 150 ms, which leaves some room for timer
        // inaccuracy.
        const JawabanUji baik = ok("{'status':true,'daftarbooking':[{'book_no':'BK-1'}],'list_data':[]}").ditunda(200);
        const JawabanUji gagal = JawabanUji::json(j("{'status':false,'message':'Server sibuk'}"));
        // The failing list answers at once and the good one late, so a client that gave up at the
        // first failure would finish too early.
        kavera->server.jawab(kDaftarBooking, bookingGagal ? gagal : baik);
        kavera->server.jawab(kDaftarKontrak, bookingGagal ? baik : gagal);
        KaveraApi api(uji::sesiKasir());
        QElapsedTimer jam;
        jam.start();
        QCOMPARE(pesan(api.fetchCalonBatal(QStringLiteral("11"))), QStringLiteral("Server sibuk"));
        // The failure comes once the slower list has answered too.
        QVERIFY(jam.elapsed() >= 150);
        // Both lists were asked once: the failure of one neither stops the other request nor
        // causes a repeat.
        QCOMPARE(kavera->server.jumlah(kDaftarBooking), 1);
        QCOMPARE(kavera->server.jumlah(kDaftarKontrak), 1);
    }

    void simpan_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("aksi");
        // The id inside the body picks the path and the log action: an empty one creates, "97"
        // updates. The caller does not name the path.
        QTest::newRow("baru") << "" << QByteArray("/api/v7/Pembatalan_penjualan/create") << "pembatalan";
        QTest::newRow("ubah") << "97" << QByteArray("/api/v7/Pembatalan_penjualan/update") << "ubah_pembatalan";
    }
    void simpan()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, path);
        QFETCH(QString, aksi);
        kavera->server.jawab(path, ok("{'status':true,'message':'Data berhasil disimpan'}"));
        // Set to a project other than the body's "14", so that the log entry shows which of the
        // two was used.
        aturIdProyekTerakhir(QStringLiteral("11"));
        KaveraApi api(uji::sesiKasir());
        const FormBody body = bodyContoh(id);
        const QString detail = QStringLiteral("BTL/GAR/2603/0004 · Booking BK/GAR/0009 · Budi (A-04)");
        const BookingResult r = tunggu(api.simpanPembatalan(body, detail));
        QVERIFY(r.ok);
        QCOMPARE(r.pesan, QStringLiteral("Data berhasil disimpan"));
        QCOMPARE(kavera->server.jumlah(path), 1);
        // The expected form is company followed by the body's own fields in their order, so the
        // client may not add, drop or move a field.
        Medan harap{{"company", "KRS"}};
        harap += body.fields();
        QCOMPARE(kavera->terakhirKe(path).form, harap);
        // The log entry may follow the save's result, so its arrival is polled.
        QTRY_COMPARE(kavera->server.jumlah("/api/log/KRS"), 1);
        // The entry ends in "|14": the project logged is the one in the body and not the last one
        // opened, 11.
        QCOMPARE(kavera->entriLog(0, true), aksi + u'|' + detail + QStringLiteral("|14"));
    }

    void simpanGagal_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("harap");
        QTest::newRow("penolakan") << JawabanUji::json(j("{'status':false,'message':'Nomor sudah dipakai'}"))
                                   << "Nomor sudah dipakai";
        // With an empty HTML body there is no server message to show, so the text is built from
        // the HTTP status.
        QTest::newRow("http 500") << JawabanUji::dengan(500, "", "text/html") << "Gagal (HTTP 500).";
        // The post reached Kavera before the reset: it may be saved.
        QTest::newRow("terputus") << JawabanUji::terputus() << kavera::pembatalanTakPasti;
    }
    void simpanGagal()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab("/api/v7/Pembatalan_penjualan/create", jawaban);
        KaveraApi api(uji::sesiKasir());
        const BookingResult r = tunggu(api.simpanPembatalan(bodyContoh(QString()), QStringLiteral("x")));
        QVERIFY(!r.ok);
        QCOMPARE(r.pesan, harap);
        // Without this wait a log entry still on its way would escape the zero count.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
        // A failed create must not be tried again as an update.
        QCOMPARE(kavera->server.jumlah("/api/v7/Pembatalan_penjualan/update"), 0);
    }

    // The post went out and no answer came: the cancellation may be saved, so the result says
    // that the outcome is unknown rather than inviting the same post again.
    void simpanWaktuHabis()
    {
        // The answer comes after 2.5 seconds while the call below waits for one, so the limit runs
        // out although the server has the request and would report success.
        kavera->server.jawab("/api/v7/Pembatalan_penjualan/create",
                             JawabanUji::json(j("{'status':true}")).ditunda(2500));
        ApiUji api(uji::sesiKasir());
        // Calls the inner method directly to pass a limit of one second; simpanPembatalan, as used
        // above, is called without one.
        const BookingResult r = tunggu(api._simpanPembatalan(bodyContoh(QString()), QStringLiteral("x"), 1));
        QVERIFY(!r.ok);
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, QStringLiteral("Server tidak menjawab; pembatalan mungkin sudah tersimpan. Muat ulang "
                                         "daftar pembatalan sebelum mencoba lagi."));
        // One post and no more: repeating it after a timeout could store the cancellation twice.
        QCOMPARE(kavera->server.jumlah("/api/v7/Pembatalan_penjualan/create"), 1);
        // Lets the network settle before counting, so a log entry triggered late would still be
        // noticed.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah("/api/log/KRS"), 0);
    }
};

// No GUI is needed, just an event loop for the network calls and timers; the moc include must stay
// below the class because it holds that class's generated code.
QTEST_GUILESS_MAIN(KaveraApiPembatalanTest)
#include "kavera_api_pembatalan_test.moc"
