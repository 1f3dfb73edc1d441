// The money save against a loopback Kavera, for each kind of money: what goes out (voucher
// number, post, look-ups, receipt-number edit) and what the save reports, on every path a post
// can take; and the same for other receipts against the loopback companion server.
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/bayar.h"
#include "models/titipan.h"
#include "services/galat.h"
#include "services/kwitansi_lain.h"
#include "services/simpan_uang.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

namespace bj = boost::json;

// The client with the posts' time-outs open to the test.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_createPembayaran;
    using KaveraApi::_simpanTitipan;
    using KaveraApi::KaveraApi;
};

// The kinds of money under test. They differ in paths, field names and unit of amount, and the
// helpers below hide those differences so that one table can cover all three.
enum class Jenis { bayar, titipan, bf };

// The number handed out by the number request, carried by the records that the look-up finds, and
// used for the earlier unanswered post. Sharing it is what lets the save match a record to its
// post.
const QString kNomor = QStringLiteral("BM/GAR/2403/0007");
const QString kKwt = QStringLiteral("00042/KWT/03/24");

// How the post is answered.
enum class Jawab { ok, tolak, tahan };
// What the look-up by voucher number finds.
enum class Temu { tidak, sama, kwtHilang, kontrakLain };

// Where Kavera expects the requests of one kind. The tests both set the answers and count the
// requests by these paths.
struct Jalur {
    QByteArray nomor;
    QByteArray cari;
    QByteArray kirim;
    // Where this is empty, a receipt number that was not stored cannot be put right by the save,
    // and the user is told instead.
    QByteArray ubah; // the receipt-number edit, empty where the kind has none
};

// Payments and booking fees fetch their voucher number from the same path; deposits have their
// own. Only payments have a path for editing the receipt number.
Jalur jalur(Jenis k)
{
    switch (k) {
    case Jenis::bayar:
        return {"/api/Ctrl_global/p_load_nobkt_Byr", "/api/Pembayaran_konsumen/get_all",
                "/api/Pembayaran_konsumen/create", "/api/Pembayaran_konsumen/update"};
    case Jenis::titipan:
        return {"/api/Pembayaran_titipan_konsumen/get_nomor_transaksi",
                "/api/Pembayaran_titipan_konsumen/getAll",
                "/api/Pembayaran_titipan_konsumen/create",
                {}};
    case Jenis::bf:
        return {"/api/Ctrl_global/p_load_nobkt_Byr",
                "/api/Terima_booking_fee/getAll",
                "/api/Terima_booking_fee/create",
                {}};
    }
    // Not reached for the listed kinds; it gives the function a value on the path after the
    // switch.
    return {};
}

// Kavera's answer to the look-up: the record under kNomor as `temu` says (Rp 100.000 for the
// contract K-1 / booking 77), or none.
JawabanUji jawabCari(Jenis k, Temu temu)
{
    // An empty list with a true status is a successful look-up that found nothing, unlike a failed
    // one. The key of the list differs for deposits.
    if (temu == Temu::tidak)
        return k == Jenis::titipan ? ok("{'status':true,'list_pembayaran_titipan':[]}")
                                   : ok("{'status':true,'list_data':[]}");
    // For kwtHilang the record is found but its receipt number is blank, which is how a save that
    // lost the number looks.
    const QString kwt = temu == Temu::kwtHilang ? QString() : kKwt;
    const QString jumlah = QStringLiteral("100000");
    // The other contract keeps the voucher number and the amount, so just the owner tells the save
    // that the record is not its own.
    const bool lain = temu == Temu::kontrakLain;
    QString baris;
    switch (k) {
    case Jenis::bayar:
        // The amount stands in two fields, filled from the same argument, so they cannot disagree.
        baris = QStringLiteral("{'cinv_byr_id':'501','cinv_byr_no':'%1','kui_no':'%2','arkon_no':'%3',"
                               "'cinv_byr_nom':'%4','total':'%4'}")
                    .arg(kNomor, kwt, lain ? u"K-9"_qs : u"K-1"_qs, jumlah);
        return JawabanUji::json(j(("{'status':true,'list_data':[" + baris + "]}").toUtf8().constData()));
    case Jenis::titipan:
        // A deposit names its contract by number and by id; both change together for another
        // contract, so the record stays consistent.
        baris = QStringLiteral("{'prop_ttp_id':'601','prop_ttp_no':'%1','kui_no':'%2','arkon_no':'%3',"
                               "'arkon_id':'%4','total_pembayaran':'%5'}")
                    .arg(kNomor, kwt, lain ? u"K-9"_qs : u"K-1"_qs, lain ? u"899"_qs : u"812"_qs, jumlah);
        return JawabanUji::json(j(("{'status':true,'list_pembayaran_titipan':[" + baris + "]}").toUtf8().constData()));
    case Jenis::bf:
        // A booking fee has no contract, so its owner is the booking: 77 is the one being saved
        // and 78 a foreign one.
        baris = QStringLiteral("{'trmb_id':'701','trmb_no':'%1','kui_no':'%2','book_id':'%3','trmb_nom':'%4'}")
                    .arg(kNomor, kwt, lain ? u"78"_qs : u"77"_qs, jumlah);
        return JawabanUji::json(j(("{'status':true,'list_data':[" + baris + "]}").toUtf8().constData()));
    }
    return {};
}

// The number itself is the same for all kinds; deposits return it under another key than the rest.
JawabanUji jawabNomor(Jenis k)
{
    return k == Jenis::titipan ? ok("{'status':true,'nomor_transaksi':'BM/GAR/2403/0007'}")
                               : ok("{'status':true,'data':'BM/GAR/2403/0007'}");
}

// The amount in the kind's unit for this many rupiah.
qint64 jumlah(Jenis k, qint64 rupiah)
{
    // Payments are counted in hundredths of a rupiah: 100000 rupiah become 10000000. The other
    // kinds count whole rupiah. Leaving out the factor would make an equal amount look changed
    // when the earlier post is found.
    return k == Jenis::bayar ? rupiah * 100 : rupiah;
}

// A small body of the kind: the fields the save and Kavera's answers look at.
FormBody body(Jenis k, const QString &nomor, const QString &kuitansi, qint64 rupiah)
{
    // The body carries plain rupiah for all kinds, also for payments, whose compared amount is in
    // hundredths.
    const QString n = QString::number(rupiah);
    switch (k) {
    case Jenis::bayar:
        return {{"arkon_id", "812"},
                {"cinv_byr_no", nomor},
                {"cinv_byr_nom", n},
                {"cinv_byr_giro", ""},
                {"kui_no", kuitansi}};
    case Jenis::titipan:
        return {{"prop_ttp_no", nomor},
                {"prop_ttp_tgl", "2024-03-09T10:15:00"},
                {"arkon_id", "812"},
                {"kui_no", kuitansi},
                {"total", n}};
    case Jenis::bf:
        return {{"trmb_no", nomor}, {"book_id", "77"}, {"kui_no", kuitansi}, {"trmb_nom", n}};
    }
    return {};
}

// Builds the kind with the real factory functions, so number request, look-up and texts are those
// of the program; just the post is wrapped. saatKirim runs right before the post, which lets a
// test close the form at that moment.
JenisUang jenisUji(Jenis k, std::shared_ptr<ApiUji> api, std::function<void()> saatKirim)
{
    Rekening rek;
    rek.id = QStringLiteral("21");
    const QDate tanggal(2024, 3, 9);
    switch (k) {
    case Jenis::bayar: {
        // Only the contract's id and number are given; these are what the answers of jawabCari
        // carry as well, so a found record can be recognised as belonging to it.
        const KontrakBayar kontrak(Baris::dari(bj::object{{"arkon_id", "812"}, {"arkon_no", "K-1"}}));
        return jenisPembayaran(api, kontrak, QStringLiteral("11"), rek, tanggal,
                               [api, saatKirim](FormBody b) -> QCoro::Task<BookingResult> {
                                   // QCoro starts a task at once, so both captures are read before
                                   // the first suspension. Keep it that way: a coroutine lambda
                                   // reaches its captures through the closure, which may be gone
                                   // by the time it resumes.
                                   saatKirim();
                                   // The last argument is the time-out, kept small so that a
                                   // withheld answer runs out soon and the test does not wait for
                                   // the usual limit.
                                   QCoro::Task<BookingResult> t = api->_createPembayaran(std::move(b), QString(), 1);
                                   const BookingResult r = co_await std::move(t);
                                   co_return r;
                               });
    }
    case Jenis::titipan: {
        const KontrakTitipan kontrak(Baris::dari(bj::object{{"arkon_id", "812"}, {"arkon_no", "K-1"}}));
        return jenisTitipan(api, kontrak, QStringLiteral("11"), QStringLiteral("11"), rek.id, tanggal,
                            [api, saatKirim](FormBody b) -> QCoro::Task<BookingResult> {
                                saatKirim();
                                // Deposits go through a method that is given its path, so the path
                                // here must agree with the one in jalur, or the post would meet no
                                // prepared answer.
                                QCoro::Task<BookingResult> t = api->_simpanTitipan(
                                    std::move(b), QStringLiteral("Pembayaran_titipan_konsumen/create"), 1);
                                const BookingResult r = co_await std::move(t);
                                co_return r;
                            });
    }
    case Jenis::bf:
        return jenisTerimaBf(api, QStringLiteral("11"), QStringLiteral("77"), rek, tanggal,
                             [api, saatKirim](FormBody b) -> QCoro::Task<BookingResult> {
                                 saatKirim();
                                 QCoro::Task<BookingResult> t = api->createPenerimaanBf(std::move(b), QString(), 1);
                                 const BookingResult r = co_await std::move(t);
                                 co_return r;
                             });
    }
    return {};
}

// ---- other receipts on the companion server

// The receipt the form holds, for this many rupiah.
KwitansiLain kwitansiUji(qint64 rupiah)
{
    // The id is left unset, which marks a receipt as new; the test adds one where it needs the
    // stored record.
    KwitansiLain k;
    k.proyek = QStringLiteral("11");
    k.proyekNama = QStringLiteral("Griya Asri");
    k.nomor = kKwt;
    k.tanggal = QDateTime(QDate(2024, 3, 9), QTime(0, 0));
    k.nama = QStringLiteral("Budi");
    k.nominal = rupiah;
    k.jenis = QStringLiteral("Biaya Pasang Listrik");
    k.metode = QStringLiteral("TUNAI");
    return k;
}

// How the companion server answers the post of a receipt.
enum class JawabKwt { ok, tolak, tanpaRekam, putus };
// What the project's list holds: nothing, the receipt of Rp 100.000 stored as id 21, or the
// list cannot be read.
enum class DaftarKwt { kosong, ada, gagal };

// The list and the post both use this path and differ by method, so a count on it covers reads and
// posts together. The company is written in capitals in the path.
QByteArray jalurKwt()
{
    return "/api/kwitansi/" + uji::sesiKasir().company.toUpper().toUtf8();
}

// The text shown when a save is known from the look-up and not from an answer to the post; the
// table writes it as "%T".
QString teksTersimpan(Jenis k)
{
    switch (k) {
    case Jenis::bayar:
        return QStringLiteral("Pembayaran tersimpan.");
    case Jenis::titipan:
        return QStringLiteral("Pembayaran titipan tersimpan.");
    case Jenis::bf:
        return QStringLiteral("Penerimaan tersimpan.");
    }
    return {};
}

} // namespace

// These make the enums usable as data columns. They stand outside the unnamed namespace because
// the macro must be used at global scope, and they must come before the first use in addColumn or
// QFETCH.
Q_DECLARE_METATYPE(Jenis)
Q_DECLARE_METATYPE(Jawab)
Q_DECLARE_METATYPE(Temu)
Q_DECLARE_METATYPE(AkhirSimpan)
Q_DECLARE_METATYPE(JawabKwt)
Q_DECLARE_METATYPE(DaftarKwt)

class SimpanUangTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    // Runs before every data row, not just once per test, so each row gets a fresh server and its
    // request counts start at zero.
    void init() { kavera = std::make_unique<uji::KaveraUji>(); }
    void cleanup() { kavera.reset(); }

    // Fills one table for all three kinds. A row states what happened before, how the post is
    // answered and what the look-up finds, followed by the outcome, the number of requests and the
    // message expected from that.
    void simpan_data()
    {
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<bool>("tertunda"); // an earlier post of Rp 100.000 got no answer
        QTest::addColumn<qint64>("rupiah"); // the form's amount now
        QTest::addColumn<Jawab>("jawab");
        QTest::addColumn<Temu>("temu");
        QTest::addColumn<bool>("tutup"); // the form goes away once the post is out
        QTest::addColumn<AkhirSimpan>("akhir");
        QTest::addColumn<int>("kiriman");   // posts Kavera received
        QTest::addColumn<int>("ubah");      // receipt-number edits it received
        QTest::addColumn<QString>("pesan"); // "%T": the kind's found text, "%P": its unknown-outcome text

        // The start of the messages for a finished save: voucher number, receipt number, and then
        // a text that depends on how the save became known.
        const QString snack = kNomor + QStringLiteral(" — Kwitansi ") + kKwt + QStringLiteral(" — ");
        for (Jenis k : {Jenis::bayar, Jenis::titipan, Jenis::bf}) {
            const char *n = k == Jenis::bayar ? "bayar" : k == Jenis::titipan ? "titipan" : "bf";
            const QString benda = k == Jenis::bf ? u"Penerimaan "_qs : u"Pembayaran "_qs;
            // Puts the kind in front of the row's name, as in "bayar ditolak", so that a failure
            // tells which kind it was. It returns the row so that the values can be streamed into
            // it.
            const auto baris = [&](const char *nama) -> QTestData & { return QTest::addRow("%s %s", n, nama); };
            // The plain case still uses the look-up, to check that the receipt number was stored.
            // The message ends in the server's own words, not in the text for a found record.
            baris("dijawab") << k << false << 100000LL << Jawab::ok << Temu::sama << false << AkhirSimpan::tersimpan
                             << 1 << 0 << snack + u"Data tersimpan"_qs;
            // The refusal counts only because the look-up finds nothing under the number; the
            // server's reason is then passed on unchanged.
            baris("ditolak") << k << false << 100000LL << Jawab::tolak << Temu::tidak << false << AkhirSimpan::ditolak
                             << 1 << 0 << u"Nomor bukti sudah dipakai."_qs;
            // A post resent on a closed connection is refused as a double of the one that landed.
            baris("ditolak tapi tersimpan") << k << false << 100000LL << Jawab::tolak << Temu::sama << false
                                            << AkhirSimpan::tersimpan << 1 << 0 << snack + u"%T"_qs;
            // The time-out alone decides nothing: the record is found under the number with the
            // same owner and amount, so the save is reported as done.
            baris("waktu habis, ditemukan") << k << false << 100000LL << Jawab::tahan << Temu::sama << false
                                            << AkhirSimpan::tersimpan << 1 << 0 << snack + u"%T"_qs;
            // Finding nothing does not prove that the post failed, as it may still arrive. The
            // outcome stays open, and the user is told that the next save looks the number up
            // first.
            baris("waktu habis, tak ditemukan") << k << false << 100000LL << Jawab::tahan << Temu::tidak << false
                                                << AkhirSimpan::takPasti << 1 << 0 << u"%P"_qs;
            // The earlier post did arrive, so nothing is sent now: no post and no edit. A second
            // post would book the money twice.
            baris("tertunda, ditemukan sama") << k << true << 100000LL << Jawab::ok << Temu::sama << false
                                              << AkhirSimpan::ditemukan << 0 << 0 << snack + u"%T"_qs;
            // The record holds Rp 100.000 but the form now says 250.000. Neither a new post nor an
            // edit is made; the message names the stored amount and where to go from there.
            baris("tertunda, jumlah diubah")
                << k << true << 250000LL << Jawab::ok << Temu::sama << false << AkhirSimpan::berbeda << 0 << 0
                << benda + kNomor + u" sudah tersimpan dengan Rp 100.000; perubahan belum disimpan. "_qs +
                       (k == Jenis::bayar     ? u"Ubah lewat menu ⋮ di riwayat pembayaran."_qs
                        : k == Jenis::titipan ? u"Ubah lewat menu ⋮ di riwayat titipan."_qs
                                              : u"Periksa di daftar Diterima."_qs);
            // The number now belongs to somebody else, so the earlier post did not land and a new
            // one goes out. The check afterwards finds the foreign record again and cannot confirm
            // the receipt number, hence the added hint.
            baris("tertunda, milik kontrak lain")
                << k << true << 100000LL << Jawab::ok << Temu::kontrakLain << false << AkhirSimpan::tersimpan << 1 << 0
                << snack + u"Data tersimpan — "_qs +
                       (k == Jenis::bf ? u"Nomor kwitansi belum bisa dicek, periksa "
                                         u"di daftar Diterima."_qs
                                       : u"Nomor kwitansi belum bisa dicek, periksa "
                                         u"di riwayat."_qs);
            // Closing the form must not end the search for the post: the money may be booked, and
            // the result is the same as with the form open.
            baris("form ditutup, waktu habis") << k << false << 100000LL << Jawab::tahan << Temu::sama << true
                                               << AkhirSimpan::tersimpan << 1 << 0 << snack + u"%T"_qs;
            // The money is stored but the receipt number is blank. A payment is put right with one
            // edit and the message stays plain; the other kinds have no such edit and ask the user
            // to fill it in.
            baris("kwitansi hilang") << k << false << 100000LL << Jawab::ok << Temu::kwtHilang << false
                                     << AkhirSimpan::tersimpan << 1 << (k == Jenis::bayar ? 1 : 0)
                                     << snack + u"Data tersimpan"_qs +
                                            (k == Jenis::bayar ? QString()
                                                               : u" — Nomor kwitansi tidak ikut tersimpan — isi lewat "
                                                                 u"web Kavera."_qs);
        }
    }
    // Prepares the answers, runs one save to its end, and then compares the reported result with
    // the requests that reached the server.
    void simpan()
    {
        QFETCH(Jenis, jenis);
        QFETCH(bool, tertunda);
        QFETCH(qint64, rupiah);
        QFETCH(Jawab, jawab);
        QFETCH(Temu, temu);
        QFETCH(bool, tutup);
        QFETCH(AkhirSimpan, akhir);
        QFETCH(int, kiriman);
        QFETCH(int, ubah);
        QFETCH(QString, pesan);

        const Jalur jl = jalur(jenis);
        uji::ServerUji &s = kavera->server;
        s.jawab(jl.nomor, jawabNomor(jenis));
        s.jawab(jl.cari, jawabCari(jenis, temu));
        // Kinds without an edit path get no answer for it; an empty path must not be registered.
        if (!jl.ubah.isEmpty())
            s.jawab(jl.ubah, ok("{'status':true}"));
        // Holds back an answer until it is opened. It is shared because the prepared answer and
        // the test both need it.
        const auto pintu = std::make_shared<uji::PintuUji>();
        switch (jawab) {
        case Jawab::ok:
            s.jawab(jl.kirim, ok("{'status':true,'message':'Data tersimpan'}"));
            break;
        case Jawab::tolak:
            s.jawab(jl.kirim, ok("{'status':false,'message':'Nomor bukti sudah dipakai.'}"));
            break;
        case Jawab::tahan:
            // The withheld answer would report success, so an outcome other than that can come
            // only from the time-out and the look-up.
            s.jawab(jl.kirim, ok("{'status':true}").ditahan(pintu));
            break;
        }

        // Stands in for the open form. It is shared, since the post's callback clears it while the
        // save asks for it through another lambda.
        auto ada = std::make_shared<bool>(true);
        const auto api = std::make_shared<ApiUji>(uji::sesiKasir());
        SimpanUang su;
        // Called when the post is about to go out, so the form is already gone when the answer or
        // the time-out arrives.
        su.jenis = jenisUji(jenis, api, [ada, tutup] {
            if (tutup)
                *ada = false;
        });
        su.body = [jenis, rupiah](const QString &nomor, const QString &kuitansi) {
            return body(jenis, nomor, kuitansi, rupiah);
        };
        // Must be in the same unit as the amount of the earlier post below, because the two are
        // compared with what the look-up finds.
        su.jumlah = jumlah(jenis, rupiah);
        su.teksKuitansi = kKwt;
        su.tanggal = QDate(2024, 3, 9);
        // The earlier post is always Rp 100.000, whatever the form says now. In the row with
        // 250.000 this is the difference the save has to notice.
        if (tertunda)
            su.tertunda = KirimanUang{body(jenis, kNomor, kKwt, 100000), kNomor, kKwt, jumlah(jenis, 100000)};
        su.hidup = [ada] { return *ada; };

        const HasilSimpan h = tunggu(SimpanUang::simpan(su));
        // Opened only after the save has ended, so the held answer cannot slip in before the
        // time-out. It also lets go of the waiting request before the server is torn down.
        pintu->buka();

        QCOMPARE(h.akhir, akhir);
        // The marks are filled in here because the texts depend on the kind. Messages without a
        // mark pass through unchanged.
        pesan.replace(u"%T"_qs, teksTersimpan(jenis));
        pesan.replace(u"%P"_qs, jenis == Jenis::bf ? u"Server tidak menjawab; penerimaan "_qs + kNomor +
                                                         u" mungkin sudah tersimpan. Simpan lagi: nomor bukti itu "
                                                         u"dicari dulu sebelum dikirim ulang."_qs
                                                   : u"Server tidak menjawab; pembayaran "_qs + kNomor +
                                                         u" mungkin sudah tersimpan. Simpan lagi: nomor bukti itu "
                                                         u"dicari dulu sebelum dikirim ulang."_qs);
        QCOMPARE(h.pesan, pesan);
        QCOMPARE(s.jumlah(jl.kirim), kiriman);
        if (!jl.ubah.isEmpty())
            QCOMPARE(s.jumlah(jl.ubah), ubah);
        // The edit must name the record the look-up found, id 501, and carry the receipt number of
        // the form, not the blank one from the record.
        if (ubah == 1) {
            const uji::PermintaanTercatat p = kavera->terakhirKe(jl.ubah);
            QCOMPARE(p.field(u"cinv_byr_id"_qs), u"501"_qs);
            QCOMPARE(p.field(u"kui_no"_qs), kKwt);
        }
        // A voucher number is fetched exactly for the post that goes out.
        QCOMPARE(s.jumlah(jl.nomor), kiriman);
        // The number that was fetched has to be the one in the post, under the kind's own field
        // name, or a later look-up would search for the wrong record.
        if (kiriman == 1) {
            const uji::PermintaanTercatat p = kavera->terakhirKe(jl.kirim);
            QCOMPARE(p.field(jenis == Jenis::bayar     ? u"cinv_byr_no"_qs
                             : jenis == Jenis::titipan ? u"prop_ttp_no"_qs
                                                       : u"trmb_no"_qs),
                     kNomor);
            QCOMPARE(p.field(u"kui_no"_qs), kKwt);
        }
        // Every outcome rests on a look-up: of the earlier post, of a post without a good answer, or
        // the receipt-number check of a saved one.
        QVERIFY(s.jumlah(jl.cari) > 0);
        // The post is handed back where the matter is still open: its fate is unknown, or it
        // differs from the form. Passing it to the next save makes that one look first instead of
        // booking again.
        const bool terbuka = akhir == AkhirSimpan::takPasti || akhir == AkhirSimpan::berbeda;
        QCOMPARE(h.tertunda.has_value(), terbuka);
        // The found record comes along with its id, so the form can lead the user to the entry
        // that has to be changed.
        if (akhir == AkhirSimpan::berbeda) {
            QVERIFY(h.temuan);
            QCOMPARE(h.temuan->id, jenis == Jenis::bayar ? u"501"_qs : jenis == Jenis::titipan ? u"601"_qs : u"701"_qs);
        }
    }

    // A failed step before the post leaves Kavera untouched and says why; a look-up of the earlier
    // post that cannot be made keeps it for the next try.
    void gagalSebelumKirim_data()
    {
        QTest::addColumn<Jenis>("jenis");
        QTest::addColumn<bool>("tertunda");
        QTest::addColumn<QString>("pesan");
        // The server's own reason follows the fixed text. With no earlier post, fetching the
        // number is the first step and the one that fails here.
        QTest::newRow("bayar nomor") << Jenis::bayar << false << u"Nomor bukti tidak dapat diambil: Rekening tutup"_qs;
        QTest::newRow("titipan nomor") << Jenis::titipan << false
                                       << u"Nomor bukti tidak dapat diambil: Rekening tutup"_qs;
        // With an earlier post the look-up comes first. It cannot be made, so it is unknown
        // whether the money is booked, and the message says that nothing was sent again.
        QTest::newRow("bayar cek ulang")
            << Jenis::bayar << true
            << u"Pembayaran BM/GAR/2403/0007 belum bisa dicek (Tidak dapat terhubung ke server.); tidak dikirim "
               u"ulang. Coba lagi nanti."_qs;
        QTest::newRow("bf cek ulang")
            << Jenis::bf << true
            << u"Penerimaan BM/GAR/2403/0007 belum bisa dicek (Tidak dapat terhubung ke server.); tidak dikirim "
               u"ulang. Coba lagi nanti."_qs;
    }
    void gagalSebelumKirim()
    {
        QFETCH(Jenis, jenis);
        QFETCH(bool, tertunda);
        QFETCH(QString, pesan);
        const Jalur jl = jalur(jenis);
        // Both steps are set to fail in all rows; which of them is met first depends on whether
        // there is an earlier post, and the expected message tells the two apart.
        kavera->server.jawab(jl.nomor, ok("{'status':false,'message':'Rekening tutup'}"));
        kavera->server.jawab(jl.cari, JawabanUji::terputus());
        const auto api = std::make_shared<ApiUji>(uji::sesiKasir());
        SimpanUang su;
        su.jenis = jenisUji(jenis, api, [] {});
        su.body = [jenis](const QString &nomor, const QString &kuitansi) {
            return body(jenis, nomor, kuitansi, 100000);
        };
        su.jumlah = jumlah(jenis, 100000);
        // The earlier post has no receipt number here; the voucher number alone is enough to look
        // for it.
        if (tertunda)
            su.tertunda = KirimanUang{body(jenis, kNomor, QString(), 100000), kNomor, QString(), jumlah(jenis, 100000)};
        const HasilSimpan h = tunggu(SimpanUang::simpan(su));
        QCOMPARE(h.akhir, AkhirSimpan::gagal);
        QCOMPARE(h.pesan, pesan);
        // A failed try neither loses the earlier post nor invents one: it is there afterwards
        // exactly when it was there before.
        QCOMPARE(h.tertunda.has_value(), tertunda);
        QCOMPARE(kavera->server.jumlah(jl.kirim), 0);
        // After a failed look-up no new number may be drawn, hence 0. Without an earlier post it
        // is asked for once and refused.
        QCOMPARE(kavera->server.jumlah(jl.nomor), tertunda ? 0 : 1);
    }

    // Other receipts: no voucher number is fetched (the receipt number is the key), the list is
    // the look-up, and a lost save found again is changed in place rather than posted anew.
    void kwitansiLain_data()
    {
        QTest::addColumn<bool>("tertunda"); // an earlier save of Rp 100.000 lost its answer
        QTest::addColumn<qint64>("rupiah"); // the form's amount now
        QTest::addColumn<JawabKwt>("jawab");
        QTest::addColumn<DaftarKwt>("daftar");
        QTest::addColumn<bool>("tutup"); // the form goes away once the post is out
        QTest::addColumn<AkhirSimpan>("akhir");
        QTest::addColumn<int>("kiriman");     // posts the server received
        QTest::addColumn<QString>("idKirim"); // the id the post carried ("" for a new receipt)
        QTest::addColumn<QString>("pesan");   // the form's message; "" where it closes

        // Put before the reason when the list cannot be read, so the user sees that it is the
        // earlier receipt that is in doubt.
        const QString lama = u"Belum dapat memastikan kwitansi sebelumnya tersimpan: "_qs;
        // The list is empty although the save succeeds: a complete answer brings the stored record
        // with it, and no read of the list is needed.
        QTest::newRow("dijawab") << false << 100000LL << JawabKwt::ok << DaftarKwt::kosong << false
                                 << AkhirSimpan::tersimpan << 1 << QString() << QString();
        QTest::newRow("ditolak") << false << 100000LL << JawabKwt::tolak << DaftarKwt::kosong << false
                                 << AkhirSimpan::ditolak << 1 << QString() << u"Nomor sudah dipakai."_qs;
        // As with money, a refusal is not taken at its word: the receipt is in the list, so the
        // save has succeeded.
        QTest::newRow("ditolak tapi tersimpan") << false << 100000LL << JawabKwt::tolak << DaftarKwt::ada << false
                                                << AkhirSimpan::tersimpan << 1 << QString() << QString();
        QTest::newRow("terputus, ditemukan") << false << 100000LL << JawabKwt::putus << DaftarKwt::ada << false
                                             << AkhirSimpan::tersimpan << 1 << QString() << QString();
        // The status is true but the answer holds no record, so the save cannot tell what was
        // stored and turns to the list.
        QTest::newRow("tak pasti, ditemukan") << false << 100000LL << JawabKwt::tanpaRekam << DaftarKwt::ada << false
                                              << AkhirSimpan::tersimpan << 1 << QString() << QString();
        QTest::newRow("tak pasti, tak ditemukan")
            << false << 100000LL << JawabKwt::tanpaRekam << DaftarKwt::kosong << false << AkhirSimpan::takPasti << 1
            << QString() << u"Jawaban server tidak berisi kwitansi yang tersimpan."_qs;
        // The list has the earlier receipt with the same amount, so nothing is posted.
        QTest::newRow("tertunda, ditemukan sama") << true << 100000LL << JawabKwt::ok << DaftarKwt::ada << false
                                                  << AkhirSimpan::ditemukan << 0 << QString() << QString();
        // The stored receipt has 100.000 and the form 250.000. The post carries id 21, so the
        // server changes that receipt and no second one arises.
        QTest::newRow("tertunda, jumlah diubah") << true << 250000LL << JawabKwt::ok << DaftarKwt::ada << false
                                                 << AkhirSimpan::tersimpan << 1 << u"21"_qs << QString();
        // The list was read and does not hold the earlier receipt, so it is posted as a new one,
        // without an id.
        QTest::newRow("tertunda, tak ditemukan") << true << 100000LL << JawabKwt::ok << DaftarKwt::kosong << false
                                                 << AkhirSimpan::tersimpan << 1 << QString() << QString();
        // Here the list could not be read, which is not the same as an empty one. Posting might
        // double the receipt, so nothing goes out.
        QTest::newRow("tertunda, daftar gagal")
            << true << 100000LL << JawabKwt::ok << DaftarKwt::gagal << false << AkhirSimpan::gagal << 0 << QString()
            << lama + u"Connection closed"_qs;
        QTest::newRow("form ditutup, tak pasti") << false << 100000LL << JawabKwt::tanpaRekam << DaftarKwt::ada << true
                                                 << AkhirSimpan::tersimpan << 1 << QString() << QString();
    }
    void kwitansiLain()
    {
        QFETCH(bool, tertunda);
        QFETCH(qint64, rupiah);
        QFETCH(JawabKwt, jawab);
        QFETCH(DaftarKwt, daftar);
        QFETCH(bool, tutup);
        QFETCH(AkhirSimpan, akhir);
        QFETCH(int, kiriman);
        QFETCH(QString, idKirim);
        QFETCH(QString, pesan);

        // The record as the server keeps it: the form's receipt of Rp 100.000 plus the id that the
        // server gave it.
        KwitansiLain tersimpan = kwitansiUji(100000);
        tersimpan.id = QStringLiteral("21");
        bj::object rekam = tersimpan.toJson();
        // A field that the form does not fill. Finding it in the result proves that the record
        // came from the server and is not the form's own copy.
        rekam["oleh"] = "Sari Kasir";
        const QByteArray daftarJson =
            daftar == DaftarKwt::ada
                ? QByteArray::fromStdString(json::tulis(bj::object{{"status", true}, {"kwitansi", bj::array{rekam}}}))
                : QByteArray(R"({"status":true,"kwitansi":[]})");
        // Three shapes of answer: a refusal, a success whose "kwitansi" is no record, and a full
        // record. The record holds the stored 100.000 in the row with the changed amount too, so
        // the result is checked by id and name, not by amount.
        const QByteArray kirimJson =
            jawab == JawabKwt::tolak ? QByteArray(R"({"status":false,"message":"Nomor sudah dipakai."})")
            : jawab == JawabKwt::tanpaRekam
                ? QByteArray(R"({"status":true,"kwitansi":true})")
                : QByteArray::fromStdString(json::tulis(bj::object{{"status", true}, {"kwitansi", rekam}}));
        // One handler serves both requests, since they share a path. A GET is the list and
        // anything else the post; each can be cut off independently of the other.
        kavera->server.jawabDengan([daftar, jawab, daftarJson, kirimJson](const uji::PermintaanTercatat &p) {
            if (p.metode == "GET")
                return daftar == DaftarKwt::gagal ? JawabanUji::terputus() : JawabanUji::json(daftarJson);
            return jawab == JawabKwt::putus ? JawabanUji::terputus() : JawabanUji::json(kirimJson);
        });

        auto ada = std::make_shared<bool>(true);
        const auto api = std::make_shared<KwitansiLainApi>(uji::sesiKasir());
        SimpanRekam<KwitansiLain> su;
        // The kind takes two functions, one to post and one to read the list. The first also
        // closes the form, just before the post goes out.
        su.jenis = jenisKwitansiLain(
            [api, ada, tutup](KwitansiLain k) {
                if (tutup)
                    *ada = false;
                return api->simpan(std::move(k));
            },
            [api] { return api->daftar(QStringLiteral("11")); });
        // Throws if a second number is passed, so any such call makes the test fail. The first
        // argument is the receipt number, taken from teksKuitansi, as no number is fetched for
        // this kind.
        su.body = [rupiah](const QString &nomor, const QString &kuitansi) {
            // The receipt number is the record's number: there is no other.
            if (!kuitansi.isEmpty())
                throw DataTidakValid(QStringLiteral("nomor kedua"));
            KwitansiLain k = kwitansiUji(rupiah);
            k.nomor = nomor;
            return k;
        };
        // Whole rupiah, the same unit as in the earlier receipt below, where the amount is written
        // as 100000.
        su.jumlah = rupiah;
        su.teksKuitansi = kKwt;
        su.tanggal = QDate(2024, 3, 9);
        // Holds the receipt number in the place of the voucher number and leaves the second number
        // empty, matching what the body function accepts.
        if (tertunda)
            su.tertunda = KirimanRekam<KwitansiLain>{kwitansiUji(100000), kKwt, QString(), 100000};
        su.hidup = [ada] { return *ada; };

        const HasilRekam<KwitansiLain> h = tunggu(SimpanRekam<KwitansiLain>::simpan(su));

        QCOMPARE(h.akhir, akhir);
        // Posts are counted by method, because the path is shared with the list. With several
        // posts the body of the last one is kept.
        int posts = 0;
        QByteArray body;
        for (const uji::PermintaanTercatat &p : kavera->server.permintaan())
            if (p.metode == "POST") {
                ++posts;
                body = p.body;
            }
        // A post whose connection closed may be resent by Qt's HTTP layer: it went out at least once.
        if (jawab == JawabKwt::putus)
            QVERIFY(posts >= kiriman);
        else
            QCOMPARE(posts, kiriman);
        // Reads the receipt back out of the posted body. The id decides whether the server makes a
        // new receipt or changes one, so it has to be empty in all rows but the one with the
        // changed amount.
        if (kiriman == 1) {
            const bj::object o = *json::uraiObjek(std::string_view(body.constData(), std::size_t(body.size())));
            const KwitansiLain dikirim = KwitansiLain::dariJson(o.at("kwitansi").as_object());
            QCOMPARE(dikirim.id, idKirim);
            QCOMPARE(dikirim.nomor, kKwt);
            QCOMPARE(dikirim.nominal, rupiah);
        }
        // Every outcome but a plain answer rests on a read of the list.
        const int bacaan = kavera->server.jumlah(jalurKwt()) - posts;
        QCOMPARE(bacaan > 0, !(jawab == JawabKwt::ok && !tertunda));
        // A finished save must carry the stored record, with the server's id and name, whether it
        // came from the answer or from the list. The other outcomes are checked by their message.
        if (h.selesai()) {
            QVERIFY(h.rekam);
            QCOMPARE(h.rekam->id, u"21"_qs);
            QCOMPARE(h.rekam->oleh, u"Sari Kasir"_qs);
        } else {
            QCOMPARE(h.pesan, pesan);
        }
        // The post stays pending when its fate is unknown or the earlier one could not be checked.
        // A refusal confirmed by the list clears it, so the next try starts afresh.
        QCOMPARE(h.tertunda.has_value(), akhir == AkhirSimpan::takPasti || akhir == AkhirSimpan::gagal);
    }

    // The receipt check before a post: trimmed and without regard to case; an empty number, or
    // numbers in use that could not be read, never stop a save.
    void kuitansiDipakai_data()
    {
        // The number as typed in the form, so spaces and small letters are part of the input.
        QTest::addColumn<QString>("kuitansi");
        QTest::addColumn<bool>("bacaGagal");
        QTest::addColumn<QString>("galat"); // empty: passes
        QTest::newRow("dipakai") << "KWT/BPM/0006" << false << "Nomor kwitansi KWT/BPM/0006 sudah dipakai.";
        // The comparison ignores case and spaces, but the message shows the number as the user
        // typed it, trimmed and still in small letters.
        QTest::newRow("huruf kecil, spasi")
            << " kwt/bpm/0006 " << false << "Nomor kwitansi kwt/bpm/0006 sudah dipakai.";
        QTest::newRow("bebas") << "KWT/BPM/0007" << false << "";
        // The numbers in use include an empty text, so this row shows that an empty number is
        // passed over before the comparison and not matched with it.
        QTest::newRow("kosong") << "" << false << "";
        // The same number is refused in the first row; here the list is unknown, and the save goes
        // on instead of being blocked by a failed read.
        QTest::newRow("daftar gagal dibaca") << "KWT/BPM/0006" << true << "";
    }

    void kuitansiDipakai()
    {
        QFETCH(QString, kuitansi);
        QFETCH(bool, bacaGagal);
        QFETCH(QString, galat);
        // The flag is a parameter and not a capture: a coroutine copies its parameters into its
        // own frame, while the closure of this temporary lambda is gone after the statement.
        const HasilBersama<QStringList> dipakai([](bool gagal) -> QCoro::Task<QStringList> {
            if (gagal)
                throw ApiException(QStringLiteral("putus"));
            // The stored numbers are untidy on purpose: one is empty and one begins with a space,
            // so the trimming must cover both sides of the comparison.
            co_return QStringList{QString(), QStringLiteral("KWT/BPM/0005"), QStringLiteral(" KWT/BPM/0006")};
        }(bacaGagal));
        FormBody body;
        body.set(QStringLiteral("kui_no"), kuitansi);
        // The check is a function made from the shared result and then applied to the body. No
        // value means that the save may go on, which the next line turns into an empty text to fit
        // the table.
        const std::optional<QString> hasil = tunggu(periksaKuitansiDipakai(dipakai)(body));
        QCOMPARE(hasil.value_or(QString()), galat);
    }
};

// Provides the main function with an application object and its event loop, which the network
// requests and coroutines need. The moc file below belongs to the test class declared in this
// source.
QTEST_MAIN(SimpanUangTest)
#include "simpan_uang_test.moc"
