// The rules that send the sales of the sales entry, without any widget: a batch of new sales
// and the edit of a booking, against Kavera on loopback, with the drafts in a private folder.
#include "services/kirim_penjualan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <functional>

#include "json_uji.h"
#include "kavera_uji.h"
#include "penjualan_contoh.h"
#include "services/draft_store.h"
#include "services/kavera_api.h"
#include "services/master_data.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::tunggu;

namespace {

// The paths serve twice: jawabanBawaan() and the Naskah of a case attach answers to them, and
// diterima() turns recorded requests into words by comparing with them.
const QByteArray kAkses = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kNomor = "/api/Booking/getBooking_nomor";
const QByteArray kCek = "/api/Booking/getAll";
const QByteArray kBuat = "/api/Booking/create";
const QByteArray kUbah = "/api/Booking/update";
const QByteArray kLog = "/api/log/KRS";

// The sales of a case, and how the server answers beyond its defaults.
using Siapkan = std::function<void(BatchPenjualan &)>;
using Naskah = std::function<void(uji::ServerUji &)>;

// A complete sale of that customer, added to the batch under its own draft id.
PenjualanInput &tambah(BatchPenjualan &b, const QString &nama)
{
    // The reference stays valid while more sales are added, because items holds pointers and only
    // those move when it grows. The draft id comes from the name ("d-Ani"), so the sales of one
    // batch need different names to have different ids.
    b.items.push_back(std::make_unique<PenjualanInput>(QDate(2026, 12, 1), QStringLiteral("d-") + nama));
    uji::lengkapkan(*b.items.back(), nama);
    return *b.items.back();
}

// A sale with a typed booking number.
PenjualanInput &manual(BatchPenjualan &b, const QString &nama, const QString &nomor)
{
    // The number is put in exactly as given, blanks and case included; some cases rely on that to
    // see the send trim it. nomorManual sets it apart from a preview number, which also stands in
    // bookNo.
    PenjualanInput &p = tambah(b, nama);
    p.nomorManual = true;
    p.bookNo.setTeks(nomor);
    return p;
}

// What became of each sale, one line per sale.
QStringList ringkas(const HasilKirim &h)
{
    // Indexed by the value of HasilPenjualan, so the names must stand in the enum's order. A line
    // is built from the parts that are set: "terkirim BK/GAR/2612/0005 (pratinjau) | Data berhasil
    // disimpan" has all of them, a sale that was not sent gives just "tidakDikirim".
    static const char *const nama[] = {"terkirim",        "sudahTerkirim", "tidakDikirim", "aksesDitolak",
                                       "belumLengkap",    "nomorGanda",    "nomorDipakai", "nomorTakTerperiksa",
                                       "nomorTakDiambil", "ditolak",       "takPasti"};
    QStringList out;
    for (const KeluaranPenjualan &k : h.penjualan) {
        QString t = QString::fromLatin1(nama[int(k.hasil)]);
        if (!k.nomor.isEmpty())
            t += u' ' + k.nomor;
        if (k.nomorPratinjau)
            t += QStringLiteral(" (pratinjau)");
        if (!k.pesan.isEmpty())
            t += QStringLiteral(" | ") + k.pesan;
        out << t;
    }
    return out;
}

QString akhir(AkhirKirim a)
{
    // Indexed by the value of AkhirKirim, as in ringkas(): a value added in the middle of the enum
    // shifts the names after it.
    static const char *const nama[] = {"semuaTerkirim", "adaGagal", "aksesDitolak", "belumLengkap",
                                       "kosong",        "batal",    "ditinggal"};
    return QString::fromLatin1(nama[int(a)]);
}

// What Kavera received, in order, without the activity entries.
QStringList diterima(const uji::ServerUji &server)
{
    // Shortens each request to the fields that tell it apart, such as "buat BK/GAR/2612/0001 Ani",
    // so one comparison of lists checks what went out, in which order and with which number. A
    // path without a word of its own is listed as it is, so an unexpected request makes the
    // comparison fail.
    QStringList out;
    for (const uji::PermintaanTercatat &r : server.permintaan()) {
        // The entries are sent without waiting, so their place among the other requests is not
        // fixed.
        if (r.path == kLog)
            continue;
        if (r.path == kAkses)
            out << QStringLiteral("akses");
        else if (r.path == kNomor)
            out << QStringLiteral("nomor ") + r.field(QStringLiteral("prj_id"));
        else if (r.path == kCek)
            out << QStringLiteral("cek ") + r.field(QStringLiteral("book_no"));
        else if (r.path == kBuat)
            out << QStringLiteral("buat ") + r.field(QStringLiteral("book_no")) + u' ' +
                       r.field(QStringLiteral("cus_nm"));
        else if (r.path == kUbah)
            out << QStringLiteral("ubah ") + r.field(QStringLiteral("book_id")) + u' ' +
                       r.field(QStringLiteral("book_no")) + u' ' + r.field(QStringLiteral("cus_nm"));
        else
            out << QString::fromLatin1(r.path);
    }
    return out;
}

// The owner's drafts by customer, with the failure each shows, sorted.
QStringList drafDari(const DraftStore &store)
{
    // A draft with a failure reads "Ani: Unit sudah terjual", one without just "Ani". Sorting
    // makes the result independent of the order in which the store lists them.
    QStringList out;
    for (const Draf &d : store.list())
        out << d.nama() + (d.gagal() ? QStringLiteral(": ") + *d.gagal() : QString());
    out.sort();
    return out;
}

// The names of the steps of TahapKirim, for the case that leaves at one of them.
TahapKirim tahapDari(const QString &nama)
{
    // A name other than the first three gives dijawab. An empty name does not get here from
    // siapkanKirim(), which tests for it first and then lets the caller stay to the end.
    if (nama == u"mulai")
        return TahapKirim::mulai;
    if (nama == u"penjualan")
        return TahapKirim::penjualan;
    if (nama == u"posting")
        return TahapKirim::posting;
    return TahapKirim::dijawab;
}

const QByteArray kDetail = "/api/Booking/getById";

// Kavera's answer for the booking read after a lost update: the values of the update it
// received, or (tersimpan false) the booking as it was before.
JawabanUji detailSesudahUbah(const uji::ServerUji &s, bool tersimpan)
{
    // Built from the update the server has recorded, so the booking read back agrees with what was
    // sent. If several updates came in, the later one overwrites the fields of the earlier.
    QJsonObject baris;
    for (const uji::PermintaanTercatat &r : s.permintaan())
        if (r.path == kUbah)
            for (const char *k : {"book_id", "book_no", "book_tgl", "cus_id", "book_nom_jual", "book_ket"})
                baris.insert(QLatin1String(k), r.field(QString::fromLatin1(k)));
    // One differing value is enough for the booking not to match the update; the price "1" must
    // therefore differ from the price of a complete sale.
    if (!tersimpan)
        baris.insert(QStringLiteral("book_nom_jual"), QStringLiteral("1"));
    return JawabanUji::json(
        QJsonDocument(QJsonObject{{"status", true}, {"booking", QJsonArray{baris}}}).toJson(QJsonDocument::Compact));
}

// The common end of the message for a number typed twice in a batch and for one that Kavera
// already holds; "Nomor booking BK/BARU/1 " goes in front.
const QString kDipakai = QStringLiteral("sudah dipakai — ganti nomornya atau kembali ke nomor otomatis.");

} // namespace

// The columns "siapkan", "naskah" and "ubah" hold functions; this makes the two types known to
// Qt's metatype system, so that rows can store them and QFETCH can read them.
Q_DECLARE_METATYPE(Siapkan)
Q_DECLARE_METATYPE(Naskah)

class KirimPenjualanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // Also selects the drafts: a DraftStore(sesi) made in a test reads what the send wrote through
    // another one with the same session.
    UserSession sesi;

    // The answers every case starts from: the account may use project "1", the typed numbers
    // Kavera holds are "BK/LAMA/9", every post and update goes through, and a fresh number
    // counts the number requests so far.
    void jawabanBawaan()
    {
        // An answer set with jawab() is given each time, and a case's Naskah can replace it; one
        // set with antri() is used once, after which the default applies again.
        uji::ServerUji &s = kavera->server;
        s.jawab(kAkses, ok("{'status':true,'daftarProyek':[{'prj_id':'1','prj_nm':'Griya'}]}"));
        // The list comes back the same whatever number is asked for, so the send itself must
        // compare: a look-up of BK/BARU/1 returns only BK/LAMA/9 and the number counts as free.
        s.jawab(kCek, ok("{'status':true,'list_booking':[{'book_id':'9','book_no':'BK/LAMA/9'}]}"));
        s.jawab(kBuat, ok("{'status':true,'message':'Data berhasil disimpan'}"));
        s.jawab(kUbah, ok("{'status':true,'message':'Data berhasil diubah'}"));
        // Answers the paths that have no fixed answer. The request being answered is already
        // counted, so the first number ends in 0001 and the second in 0002. The four digits hold
        // for up to nine requests.
        s.jawabDengan([&s](const uji::PermintaanTercatat &r) {
            if (r.path == kNomor)
                return JawabanUji::json(QByteArrayLiteral("{\"status\":true,\"new_book_nomor\":\"BK/GAR/2612/000") +
                                        QByteArray::number(s.jumlah(kNomor)) + "\"}");
            return JawabanUji::json("{\"status\":false,\"message\":\"tidak ada\"}", 404);
        });
    }

    // The send as the page starts it; the caller goes away at the first step of that name.
    KirimPenjualan siapkanKirim(std::shared_ptr<BatchPenjualan> batch, bool setuju, const QString &pergi,
                                std::shared_ptr<bool> ada, std::shared_ptr<int> ditanya)
    {
        // The send and MasterData share one api, so both work under the same session. The last
        // three members start empty and are filled below.
        auto api = std::make_shared<KaveraApi>(sesi);
        KirimPenjualan k{batch, api, std::make_shared<MasterData>(api), DraftStore(sesi), sesi.company, {}, {}, {}};
        // Records how many sales the question listed. *ditanya keeps its 0 when the send ends
        // before asking, which is how a row shows that access or completeness stopped it.
        k.konfirmasi = [setuju, ditanya](QList<PenjualanInput *> daftar) -> QCoro::Task<bool> {
            *ditanya = int(daftar.size());
            co_return setuju;
        };
        // The step named by pergi sets *ada to false, and from then on hidup() says the caller is
        // gone. The check in front fails the test if the send still reports progress after that.
        // The flag is shared, so both functions and the test see one value.
        k.kemajuan = [ada, pergi](const KemajuanKirim &m) {
            QVERIFY2(*ada, "told of progress after it went away");
            if (!pergi.isEmpty() && m.tahap == tahapDari(pergi))
                *ada = false;
        };
        k.hidup = [ada] { return *ada; };
        return k;
    }

    // The recorded state of every sale that was tried matches what the send says of it.
    static void periksaCatatan(const BatchPenjualan &batch, const HasilKirim &h)
    {
        // Results and sales correspond by position. A result that is neither terkirim nor gagal(),
        // such as a sale not sent, has no state to compare here.
        for (size_t i = 0; i < batch.items.size(); ++i) {
            const PenjualanInput &p = *batch.items[i];
            const KeluaranPenjualan &k = h.penjualan[qsizetype(i)];
            if (k.hasil == HasilPenjualan::terkirim) {
                QCOMPARE(p.status, KirimStatus::success);
                // A typed number may still have blanks around it in the sale, while the result
                // gives it trimmed.
                QCOMPARE(p.bookNo.teks().trimmed(), k.nomor);
            } else if (k.gagal()) {
                QCOMPARE(p.status, KirimStatus::failed);
                QCOMPARE(p.gagal, std::optional<QString>(k.pesan));
            }
        }
    }

private slots:
    void init()
    {
        // The order matters: jawabanBawaan() writes into the server that KaveraUji brings. Each
        // case gets a new one, so scripted answers and request counts do not carry over.
        kavera = std::make_unique<uji::KaveraUji>();
        sesi = uji::sesiPenjualan();
        jawabanBawaan();
    }
    void cleanup()
    {
        // The activity entries of the posts are sent without waiting.
        QVERIFY(uji::tungguJaringanSepi());
        // The server goes only once the network is quiet; an entry still on its way would
        // otherwise lose its receiver.
        kavera.reset();
    }

    void kirim_data()
    {
        QTest::addColumn<Siapkan>("siapkan");
        QTest::addColumn<Naskah>("naskah");
        QTest::addColumn<bool>("setuju");
        QTest::addColumn<QString>("pergi"); // the step at which the caller goes away
        QTest::addColumn<QString>("akhir");
        QTest::addColumn<QString>("pesan");
        // Counts from 0 and is -1 when there is no sale to point at, while the messages count
        // sales from 1: "Penjualan 2, 4" goes with a 1 here.
        QTest::addColumn<int>("pertama");
        QTest::addColumn<int>("ditanya"); // sales the confirmation listed
        QTest::addColumn<QStringList>("keluaran");
        QTest::addColumn<QStringList>("diterima");
        QTest::addColumn<QStringList>("draf"); // the drafts afterwards (all were stored before)

        const Naskah biasa = [](uji::ServerUji &) {};
        const QString ok1 = QStringLiteral("terkirim BK/GAR/2612/0001 | Data berhasil disimpan");
        const QString ok2 = QStringLiteral("terkirim BK/GAR/2612/0002 | Data berhasil disimpan");

        // The number is fetched right before each post, not for the whole batch at once: number,
        // create, number, create. Both sales are delivered, so no draft is left.
        QTest::newRow("semua terkirim") << Siapkan([](BatchPenjualan &b) {
            tambah(b, QStringLiteral("Ani"));
            tambah(b, QStringLiteral("Bayu"));
        }) << biasa << true << ""
                                        << "semuaTerkirim"
                                        << "" << -1 << 2 << QStringList{ok1, ok2}
                                        << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Ani", "nomor 1",
                                                       "buat BK/GAR/2612/0002 Bayu"}
                                        << QStringList{};

        // A sale an earlier send delivered is neither checked nor sent again.
        QTest::newRow("yang terkirim dilewati")
            << Siapkan([](BatchPenjualan &b) {
                   // Without its unit this sale would be incomplete and stop the batch if
                   // delivered sales were checked. The confirmation lists only 1 sale, and Bayu
                   // gets the first number.
                   PenjualanInput &a = tambah(b, QStringLiteral("Ani"));
                   a.status = KirimStatus::success;
                   a.unit.reset();
                   tambah(b, QStringLiteral("Bayu"));
               })
            << biasa << true << ""
            << "semuaTerkirim"
            << "" << -1 << 1
            << QStringList{"sudahTerkirim", QStringLiteral("terkirim BK/GAR/2612/0001 | Data berhasil disimpan")}
            << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Bayu"} << QStringList{};

        // Access is checked before completeness, over the whole batch; nothing is posted.
        QTest::newRow("akses ditolak")
            << Siapkan([](BatchPenjualan &b) {
                   // Cici's hp is emptied, yet the sale comes out as tidakDikirim, which shows
                   // that completeness was not looked at. Sales 2 and 4 are both named, although
                   // the first of them already stops the send.
                   tambah(b, QStringLiteral("Ani"));
                   tambah(b, QStringLiteral("Bayu")).proyek->id = QStringLiteral("2");
                   tambah(b, QStringLiteral("Cici")).hp.kosongkan();
                   tambah(b, QStringLiteral("Dodi")).proyek->id = QStringLiteral("3");
               })
            << biasa << true << ""
            << "aksesDitolak"
            << "Penjualan 2, 4 memakai proyek yang tidak bisa Anda akses. Ganti proyeknya atau hubungi admin." << 1 << 0
            << QStringList{"tidakDikirim", "aksesDitolak", "tidakDikirim", "aksesDitolak"} << QStringList{"akses"}
            << QStringList{"Ani", "Bayu", "Cici", "Dodi"};

        // When the account's projects cannot be read, the check is left to Kavera.
        QTest::newRow("akses tak terbaca")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")).proyek->id = QStringLiteral("2"); })
            << Naskah([](uji::ServerUji &s) { s.jawab(kAkses, ok("{'status':false,'message':'Gagal memuat'}")); })
            << true << ""
            << "semuaTerkirim"
            << "" << -1 << 1 << QStringList{ok1} << QStringList{"akses", "nomor 2", "buat BK/GAR/2612/0001 Ani"}
            << QStringList{};

        // One incomplete sale holds back the whole batch: Ani is complete and still not sent. The
        // two gaps differ, an emptied hp and a missing caraBayar, and both sales are listed. The
        // access check comes earlier and is the only request.
        QTest::newRow("belum lengkap") << Siapkan([](BatchPenjualan &b) {
            tambah(b, QStringLiteral("Ani"));
            tambah(b, QStringLiteral("Bayu")).hp.kosongkan();
            tambah(b, QStringLiteral("Cici")).caraBayar.reset();
        }) << biasa << true << ""
                                       << "belumLengkap"
                                       << "Penjualan 2, 3 belum lengkap." << 1 << 0
                                       << QStringList{"tidakDikirim", "belumLengkap", "belumLengkap"}
                                       << QStringList{"akses"} << QStringList{"Ani", "Bayu", "Cici"};

        // A sale whose price list is still loading is not ready: nothing is asked nor sent.
        QTest::newRow("harga masih dimuat") << Siapkan([](BatchPenjualan &b) {
            // The sale has all its fields; the flag alone makes it count as incomplete.
            tambah(b, QStringLiteral("Ani"));
            tambah(b, QStringLiteral("Bayu")).memuatHarga = true;
        }) << biasa << true << ""
                                            << "belumLengkap"
                                            << "Penjualan 2 belum lengkap." << 1 << 0
                                            << QStringList{"tidakDikirim", "belumLengkap"} << QStringList{"akses"}
                                            << QStringList{"Ani", "Bayu"};

        // Two unsent sales typing one number (any case, any blanks): neither is checked nor
        // sent; the others go on.
        QTest::newRow("nomor ganda dalam batch")
            << Siapkan([](BatchPenjualan &b) {
                   // Each message shows the number as that sale typed it, without the blanks. The
                   // confirmation comes earlier and still lists 3 sales. No "cek" appears among
                   // the requests, as the clash is found within the batch.
                   manual(b, QStringLiteral("Ani"), QStringLiteral(" bk/baru/1 "));
                   tambah(b, QStringLiteral("Bayu"));
                   manual(b, QStringLiteral("Cici"), QStringLiteral("BK/BARU/1"));
               })
            << biasa << true << ""
            << "adaGagal"
            << "2 penjualan gagal dikirim." << 0 << 3
            << QStringList{QStringLiteral("nomorGanda bk/baru/1 | Nomor booking bk/baru/1 ") + kDipakai, ok1,
                           QStringLiteral("nomorGanda BK/BARU/1 | Nomor booking BK/BARU/1 ") + kDipakai}
            << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Bayu"}
            << QStringList{QStringLiteral("Ani: Nomor booking bk/baru/1 ") + kDipakai,
                           QStringLiteral("Cici: Nomor booking BK/BARU/1 ") + kDipakai};

        // The typed "bk/lama/9" meets Kavera's "BK/LAMA/9" regardless of case. The sales go in
        // turn, so Ani's is already delivered when Bayu's fails, and only Bayu's draft stays, with
        // its failure.
        QTest::newRow("nomor dipakai") << Siapkan([](BatchPenjualan &b) {
            tambah(b, QStringLiteral("Ani"));
            manual(b, QStringLiteral("Bayu"), QStringLiteral("bk/lama/9"));
        }) << biasa << true << ""
                                       << "adaGagal"
                                       << "1 penjualan gagal dikirim." << 1 << 2
                                       << QStringList{ok1, QStringLiteral(
                                                               "nomorDipakai bk/lama/9 | Nomor booking bk/lama/9 ") +
                                                               kDipakai}
                                       << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Ani", "cek bk/lama/9"}
                                       << QStringList{QStringLiteral("Bayu: Nomor booking bk/lama/9 ") + kDipakai};

        // The blanks around the number are gone both in the look-up and in the post. No fresh
        // number is requested for a typed one.
        QTest::newRow("nomor ketikan bebas")
            << Siapkan([](BatchPenjualan &b) { manual(b, QStringLiteral("Ani"), QStringLiteral(" BK/BARU/1 ")); })
            << biasa << true << ""
            << "semuaTerkirim"
            << "" << -1 << 1 << QStringList{"terkirim BK/BARU/1 | Data berhasil disimpan"}
            << QStringList{"akses", "cek BK/BARU/1", "buat BK/BARU/1 Ani"} << QStringList{};

        // A check that cannot be made stops the sale: the number is never taken as free.
        QTest::newRow("nomor tak terperiksa")
            << Siapkan([](BatchPenjualan &b) { manual(b, QStringLiteral("Ani"), QStringLiteral("BK/BARU/1")); })
            << Naskah([](uji::ServerUji &s) { s.jawab(kCek, ok("{'status':false,'message':'Akses ditolak'}")); })
            << true << ""
            << "adaGagal"
            << "1 penjualan gagal dikirim." << 0 << 1
            << QStringList{"nomorTakTerperiksa BK/BARU/1 | Nomor booking BK/BARU/1 belum bisa diperiksa (Akses "
                           "ditolak) — coba kirim ulang."}
            << QStringList{"akses", "cek BK/BARU/1"}
            << QStringList{"Ani: Nomor booking BK/BARU/1 belum bisa diperiksa (Akses ditolak) — coba kirim ulang."};

        // The sale shows no number to fall back on, so nothing is posted. The message is the app's
        // own text and not the server's "Proyek tidak aktif".
        QTest::newRow("nomor baru gagal")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")); })
            << Naskah([](uji::ServerUji &s) { s.jawab(kNomor, ok("{'status':false,'message':'Proyek tidak aktif'}")); })
            << true << ""
            << "adaGagal"
            << "1 penjualan gagal dikirim." << 0 << 1
            << QStringList{"nomorTakDiambil | Nomor booking tidak bisa diambil — periksa koneksi internet lalu kirim "
                           "ulang."}
            << QStringList{"akses", "nomor 1"}
            << QStringList{"Ani: Nomor booking tidak bisa diambil — periksa koneksi internet lalu kirim ulang."};

        // Without a fresh number the one the sale already shows (its preview) is posted.
        QTest::newRow("nomor baru gagal, pratinjau dipakai")
            << Siapkan([](BatchPenjualan &b) {
                   // bookNo is filled without being marked as typed, which makes it a preview: it
                   // is posted without a look-up, and the result carries nomorPratinjau.
                   tambah(b, QStringLiteral("Ani")).bookNo.setTeks(QStringLiteral("BK/GAR/2612/0005"));
               })
            << Naskah([](uji::ServerUji &s) { s.jawab(kNomor, ok("{'status':false,'message':'Proyek tidak aktif'}")); })
            << true << ""
            << "semuaTerkirim"
            << "" << -1 << 1 << QStringList{"terkirim BK/GAR/2612/0005 (pratinjau) | Data berhasil disimpan"}
            << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0005 Ani"} << QStringList{};

        // antri() refuses one create, Ani's; Bayu's gets the default answer, so a refusal does not
        // end the batch. The "cek" after the refused post finds only BK/LAMA/9 in the list, so the
        // refusal stands. Number 0001 is not used again: Bayu gets 0002.
        QTest::newRow("post ditolak") << Siapkan([](BatchPenjualan &b) {
            tambah(b, QStringLiteral("Ani"));
            tambah(b, QStringLiteral("Bayu"));
        }) << Naskah([](uji::ServerUji &s) { s.antri(kBuat, ok("{'status':false,'message':'Unit sudah terjual'}")); })
                                      << true << ""
                                      << "adaGagal"
                                      << "1 penjualan gagal dikirim." << 0 << 2
                                      << QStringList{"ditolak BK/GAR/2612/0001 | Unit sudah terjual", ok2}
                                      << QStringList{"akses",
                                                     "nomor 1",
                                                     "buat BK/GAR/2612/0001 Ani",
                                                     "cek BK/GAR/2612/0001",
                                                     "nomor 1",
                                                     "buat BK/GAR/2612/0002 Bayu"}
                                      << QStringList{"Ani: Unit sudah terjual"};

        // A post without an answer, or refused (a create that went out twice is refused for
        // its number), is looked up by the number posted before it is called failed.
        const QString tersimpan = QStringLiteral("terkirim BK/GAR/2612/0001 | Booking BK/GAR/2612/0001 tersimpan di "
                                                 "Kavera.");
        // One create and one look-up; a second create in this list would mean that the sale was
        // posted twice.
        const QStringList dicari{"akses", "nomor 1", "buat BK/GAR/2612/0001 Ani", "cek BK/GAR/2612/0001"};
        // Kavera's list holds the posted number for unit A-12 and customer "ani". Ani's sale
        // matches despite the capital, while Bayu's in a later row does not, so the number alone
        // does not decide.
        const auto dipegang = [](uji::ServerUji &s) {
            s.jawab(kCek, ok("{'status':true,'list_booking':[{'book_id':'31','book_no':'BK/GAR/2612/0001',"
                             "'sprop_blok':'A-12','cus_nm':'ani'}]}"));
        };
        QTest::newRow("jawaban hilang, ada di Kavera")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")); })
            << Naskah([dipegang](uji::ServerUji &s) {
                   // The connection breaks on the create, yet the look-up then finds the booking,
                   // so the sale counts as sent and its draft goes.
                   s.antri(kBuat, JawabanUji::terputus());
                   dipegang(s);
               })
            << true << ""
            << "semuaTerkirim"
            << "" << -1 << 1 << QStringList{tersimpan} << dicari << QStringList{};
        QTest::newRow("ditolak, ada di Kavera")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")); })
            << Naskah([dipegang](uji::ServerUji &s) {
                   // Here the server does answer, with a refusal that the look-up contradicts; the
                   // booking found in the list decides.
                   s.antri(kBuat, ok("{'status':false,'message':'Nomor booking sudah digunakan.'}"));
                   dipegang(s);
               })
            << true << ""
            << "semuaTerkirim"
            << "" << -1 << 1 << QStringList{tersimpan} << dicari << QStringList{};
        // Another sale holds the number: the refusal stands.
        QTest::newRow("ditolak, nomor milik booking lain")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Bayu")); })
            << Naskah([dipegang](uji::ServerUji &s) {
                   // Same refusal and same list as in the row before, but the sale is Bayu's and
                   // the holder is "ani"; that difference turns the result into ditolak.
                   s.antri(kBuat, ok("{'status':false,'message':'Nomor booking sudah digunakan.'}"));
                   dipegang(s);
               })
            << true << ""
            << "adaGagal"
            << "1 penjualan gagal dikirim." << 0 << 1
            << QStringList{"ditolak BK/GAR/2612/0001 | Nomor booking sudah digunakan."}
            << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Bayu", "cek BK/GAR/2612/0001"}
            << QStringList{"Bayu: Nomor booking sudah digunakan."};
        // The server ended the session: the sale says so as the rest of the app does, not with
        // Kavera's own wording of the refused token.
        QTest::newRow("sesi berakhir") << Siapkan([](BatchPenjualan &b) {
            tambah(b, QStringLiteral("Ani"));
        }) << Naskah([](uji::ServerUji &s) {
            // A refused token fails the look-up just as it fails the create, so both paths answer
            // 401. Although the list cannot be read, the result is ditolak and not takPasti: the
            // create did get an answer here.
            const JawabanUji tolak = JawabanUji::json(uji::j("{'status':false,'message':'Token tidak valid'}"), 401);
            s.jawab(kBuat, tolak);
            s.jawab(kCek, tolak);
        }) << true << ""
                                       << "adaGagal"
                                       << "1 penjualan gagal dikirim." << 0 << 1
                                       << QStringList{QStringLiteral("ditolak BK/GAR/2612/0001 | ") + teksSesiBerakhir}
                                       << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Ani",
                                                      "cek BK/GAR/2612/0001"}
                                       << QStringList{QStringLiteral("Ani: ") + teksSesiBerakhir};
        // The look-up could be read and does not show the number, so the outcome is known and the
        // text can ask the user to send again.
        const QString tidakTersimpan = QStringLiteral("Server tidak menjawab dan booking tidak tersimpan di Kavera — "
                                                      "kirim ulang.");
        QTest::newRow("jawaban hilang, tidak ada di Kavera")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")); })
            << Naskah([](uji::ServerUji &s) { s.antri(kBuat, JawabanUji::terputus()); }) << true << ""
            << "adaGagal"
            << "1 penjualan gagal dikirim." << 0 << 1
            << QStringList{QStringLiteral("ditolak BK/GAR/2612/0001 | ") + tidakTersimpan} << dicari
            << QStringList{QStringLiteral("Ani: ") + tidakTersimpan};
        // Neither the post nor the look-up tells what happened, so the sale is neither sent nor
        // refused. The summary says "belum pasti terkirim" instead of "gagal dikirim", and the
        // draft keeps the text. What the next send does with such a sale is tested in
        // kirimUlangTakPasti().
        const QString takPasti = QStringLiteral("Belum pasti terkirim: server tidak menjawab dan daftar booking belum "
                                                "bisa diperiksa (Akses ditolak); booking BK/GAR/2612/0001 akan dicek "
                                                "ulang sebelum dikirim lagi.");
        QTest::newRow("jawaban hilang, tak bisa dicari")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")); }) << Naskah([](uji::ServerUji &s) {
                   s.antri(kBuat, JawabanUji::terputus());
                   s.jawab(kCek, ok("{'status':false,'message':'Akses ditolak'}"));
               })
            << true << ""
            << "adaGagal"
            << "1 penjualan belum pasti terkirim; akan dicek ulang sebelum dikirim lagi." << 0 << 1
            << QStringList{QStringLiteral("takPasti BK/GAR/2612/0001 | ") + takPasti} << dicari
            << QStringList{QStringLiteral("Ani: ") + takPasti};

        // The question comes after the access check and before a number is requested, so declining
        // leaves one request, both drafts and no failure on either sale.
        QTest::newRow("tidak disetujui") << Siapkan([](BatchPenjualan &b) {
            tambah(b, QStringLiteral("Ani"));
            tambah(b, QStringLiteral("Bayu"));
        }) << biasa << false << ""
                                         << "batal"
                                         << "" << -1 << 2 << QStringList{"tidakDikirim", "tidakDikirim"}
                                         << QStringList{"akses"} << QStringList{"Ani", "Bayu"};

        // The page closes while the first sale is posted: Kavera's answer is still recorded and
        // the drafts stored again, so the booking Kavera now holds leaves the drafts; nothing
        // more is sent.
        QTest::newRow("ditutup saat posting") << Siapkan([](BatchPenjualan &b) {
            // *ada turns false at the step posting, which is announced before Ani's create goes
            // out. Bayu's sale is not begun. The result ends as ditinggal, with an empty pesan and
            // pertama -1.
            tambah(b, QStringLiteral("Ani"));
            tambah(b, QStringLiteral("Bayu"));
        }) << biasa << true << "posting"
                                              << "ditinggal"
                                              << "" << -1 << 2 << QStringList{ok1, "tidakDikirim"}
                                              << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Ani"}
                                              << QStringList{"Bayu"};

        // The look-up after a refusal is also made when the page is gone, and the reason ends up
        // in the draft, where it can be read later.
        QTest::newRow("ditutup saat posting, ditolak")
            << Siapkan([](BatchPenjualan &b) { tambah(b, QStringLiteral("Ani")); })
            << Naskah([](uji::ServerUji &s) { s.jawab(kBuat, ok("{'status':false,'message':'Unit sudah terjual'}")); })
            << true << "posting"
            << "ditinggal"
            << "" << -1 << 1 << QStringList{"ditolak BK/GAR/2612/0001 | Unit sudah terjual"}
            << QStringList{"akses", "nomor 1", "buat BK/GAR/2612/0001 Ani", "cek BK/GAR/2612/0001"}
            << QStringList{"Ani: Unit sudah terjual"};

        // Closed before the post: the page stored its drafts itself; nothing is posted.
        QTest::newRow("ditutup saat cek nomor")
            << Siapkan([](BatchPenjualan &b) { manual(b, QStringLiteral("Ani"), QStringLiteral("BK/BARU/1")); })
            << biasa << true << "penjualan"
            << "ditinggal"
            << "" << -1 << 1 << QStringList{"tidakDikirim"} << QStringList{"akses", "cek BK/BARU/1"}
            << QStringList{"Ani"};
    }

    void kirim()
    {
        QFETCH(Siapkan, siapkan);
        QFETCH(Naskah, naskah);
        QFETCH(bool, setuju);
        QFETCH(QString, pergi);
        // Runs after init() has set the default answers, so what a case scripts takes their place.
        naskah(kavera->server);
        auto batch = std::make_shared<BatchPenjualan>();
        siapkan(*batch);
        // Stored as drafts before the send, as the page's timer would.
        const DraftStore store(sesi);
        // The column "draf" is measured against this starting point: a delivered sale must
        // disappear, a failed one must stay with its reason, an untouched one must stay as it was.
        tunggu(store.simpan(batch->semua()));
        auto ada = std::make_shared<bool>(true);
        auto ditanya = std::make_shared<int>(0);

        const HasilKirim h = tunggu(KirimPenjualan::kirim(siapkanKirim(batch, setuju, pergi, ada, ditanya)));

        QTEST(akhir(h.akhir), "akhir");
        QTEST(h.pesan, "pesan");
        QTEST(h.pertama, "pertama");
        QTEST(*ditanya, "ditanya");
        QTEST(ringkas(h), "keluaran");
        QTEST(diterima(kavera->server), "diterima");
        QTEST(drafDari(store), "draf");
        QVERIFY(!h.drafGagal);
        periksaCatatan(*batch, h);
    }

    // A sale whose outcome stayed unknown is looked up by its number on the next send before
    // anything is posted: found, it is sent; absent, it goes out once with a fresh number;
    // still not readable, nothing is posted. The same holds for the sale reopened from its
    // draft after the page was closed.
    void kirimUlangTakPasti_data()
    {
        QTest::addColumn<bool>("dariDraf");  // the second send takes the sale from its draft
        QTest::addColumn<QByteArray>("cek"); // the look-up's answer on the second send
        QTest::addColumn<QString>("keluaran");
        QTest::addColumn<QStringList>("diterima");
        QTest::newRow("ada di Kavera")
            << false
            << uji::j(
                   "{'status':true,'list_booking':[{'book_no':'BK/GAR/2612/0001','sprop_blok':'A-12','cus_nm':'Ani'}]}")
            << "terkirim BK/GAR/2612/0001 | Booking BK/GAR/2612/0001 tersimpan di Kavera."
            << QStringList{"akses", "cek BK/GAR/2612/0001"};
        // The empty list settles that the first post was not stored, so a fresh number is fetched
        // and posted. It is 0001 again only because the server's count restarted.
        QTest::newRow("tidak ada") << false << uji::j("{'status':true,'list_booking':[]}")
                                   << "terkirim BK/GAR/2612/0001 | Data berhasil disimpan"
                                   << QStringList{"akses", "cek BK/GAR/2612/0001", "nomor 1",
                                                  "buat BK/GAR/2612/0001 Ani"};
        // Same state and text as after the first send: the sale keeps waiting, and no create goes
        // out while the list cannot be read.
        QTest::newRow("masih tak bisa dicari")
            << false << uji::j("{'status':false,'message':'Akses ditolak'}")
            << "takPasti BK/GAR/2612/0001 | Belum pasti terkirim: server tidak menjawab dan daftar booking belum bisa "
               "diperiksa (Akses ditolak); booking BK/GAR/2612/0001 akan dicek ulang sebelum dikirim lagi."
            << QStringList{"akses", "cek BK/GAR/2612/0001"};
        // The number posted earlier has to survive in the draft for this: the reopened sale is
        // looked up under BK/GAR/2612/0001 and not posted.
        QTest::newRow("dibuka dari draf, ada di Kavera")
            << true
            << uji::j(
                   "{'status':true,'list_booking':[{'book_no':'BK/GAR/2612/0001','sprop_blok':'A-12','cus_nm':'Ani'}]}")
            << "terkirim BK/GAR/2612/0001 | Booking BK/GAR/2612/0001 tersimpan di Kavera."
            << QStringList{"akses", "cek BK/GAR/2612/0001"};
    }

    void kirimUlangTakPasti()
    {
        QFETCH(bool, dariDraf);
        QFETCH(QByteArray, cek);
        uji::ServerUji &s = kavera->server;
        // The create is cut off and the look-up refused, which together give takPasti, the state
        // from which the second send starts.
        s.antri(kBuat, JawabanUji::terputus());
        s.jawab(kCek, ok("{'status':false,'message':'Akses ditolak'}"));
        auto batch = std::make_shared<BatchPenjualan>();
        tambah(*batch, QStringLiteral("Ani"));
        auto ada = std::make_shared<bool>(true);
        auto ditanya = std::make_shared<int>(0);
        const HasilKirim pertama = tunggu(KirimPenjualan::kirim(siapkanKirim(batch, true, {}, ada, ditanya)));
        QCOMPARE(pertama.penjualan.first().hasil, HasilPenjualan::takPasti);
        QCOMPARE(s.jumlah(kBuat), 1);
        // The send has stored the draft itself, as this test saves none beforehand. The new batch
        // holds only what the draft can restore; the old sale object is dropped.
        if (dariDraf) {
            const QList<Draf> draf = DraftStore(sesi).list();
            QCOMPARE(draf.size(), 1);
            batch = std::make_shared<BatchPenjualan>();
            batch->items.push_back(std::make_unique<PenjualanInput>(draf.first().toInput()));
        }

        // The second send's server starts afresh (its numbers count from one again).
        s.bersihkan();
        jawabanBawaan();
        // Must follow jawabanBawaan(), which sets its own answer for the same path.
        s.jawab(kCek, JawabanUji::json(cek));
        const HasilKirim h = tunggu(KirimPenjualan::kirim(siapkanKirim(batch, true, {}, ada, ditanya)));

        QTEST(ringkas(h).first(), "keluaran");
        QTEST(diterima(s), "diterima");
        periksaCatatan(*batch, h);
    }

    // The page follows the send through its steps: each sale is announced with its status
    // sending, its post before it is sent, its answer once recorded, then the end before the
    // drafts are written.
    void kemajuan()
    {
        auto batch = std::make_shared<BatchPenjualan>();
        // Kavera holds this number, so the sale stops before its post: its steps go from penjualan
        // to dijawab without posting.
        manual(*batch, QStringLiteral("Ani"), QStringLiteral("BK/LAMA/9"));
        tambah(*batch, QStringLiteral("Bayu"));
        auto api = std::make_shared<KaveraApi>(sesi);
        // Of the last three members only kemajuan is filled below. The send then runs without a
        // confirmation and without asking whether its caller is still there.
        KirimPenjualan k{batch, api, std::make_shared<MasterData>(api), DraftStore(sesi), sesi.company, {}, {}, {}};
        QStringList langkah;
        // revisi() belongs to the class and not to one store, so the test looks at the difference
        // from this value.
        const int revisiAwal = DraftStore::revisi();
        k.kemajuan = [&](const KemajuanKirim &m) {
            static const char *const nama[] = {"mulai", "penjualan", "posting", "dijawab", "selesai"};
            QString t = QString::fromLatin1(nama[int(m.tahap)]);
            // mulai and selesai carry no sale. The status is read during the call, so a sale must
            // have its new status before the step is announced.
            if (m.penjualan) {
                static const char *const status[] = {"draft", "sending", "success", "failed"};
                t += u' ' + m.penjualan->nama.teks() + u' ' + QString::fromLatin1(status[int(m.penjualan->status)]);
            }
            // At this step the drafts are not yet written (0); after the send has returned the
            // count is up by exactly one, so the whole batch is stored in one go.
            if (m.tahap == TahapKirim::selesai)
                t += u' ' + QString::number(DraftStore::revisi() - revisiAwal);
            langkah << t;
        };
        const HasilKirim h = tunggu(KirimPenjualan::kirim(k));
        QCOMPARE(akhir(h.akhir), QStringLiteral("adaGagal"));
        QCOMPARE(langkah, (QStringList{"mulai", "penjualan Ani sending", "dijawab Ani failed", "penjualan Bayu sending",
                                       "posting Bayu sending", "dijawab Bayu success", "selesai 0"}));
        QCOMPARE(DraftStore::revisi() - revisiAwal, 1);
        QCOMPARE(drafDari(DraftStore(sesi)), QStringList{QStringLiteral("Ani: Nomor booking BK/LAMA/9 ") + kDipakai});
    }

    void simpanUbah_data()
    {
        QTest::addColumn<Naskah>("naskah");
        QTest::addColumn<Siapkan>("ubah"); // how the edited booking differs from a complete sale
        QTest::addColumn<bool>("setuju");
        QTest::addColumn<QString>("pergi");
        QTest::addColumn<QString>("akhir");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<int>("ditanya");
        QTest::addColumn<QStringList>("keluaran");
        QTest::addColumn<QStringList>("diterima");
        QTest::addColumn<QString>("log"); // the activity entry, "" for none

        const Naskah biasa = [](uji::ServerUji &) {};
        const Siapkan sama = [](BatchPenjualan &) {};
        // The entry as entriLog() gives it: the kind, a bar, then number, customer and unit of the
        // booking.
        const QString log = QStringLiteral("ubah_penjualan|Booking BK/LAMA/1 · Lama · A-12");

        // An edit keeps the booking's number, so neither a fresh number nor a look-up is
        // requested; the update names the booking by its id 77.
        QTest::newRow("disimpan") << biasa << sama << true << ""
                                  << "semuaTerkirim"
                                  << "Booking BK/LAMA/1 diubah — Data berhasil diubah" << 1
                                  << QStringList{"terkirim BK/LAMA/1 | Data berhasil diubah"}
                                  << QStringList{"akses", "ubah 77 BK/LAMA/1 Lama"} << log;
        // Unlike a refused create, a refused update is taken at its word: no read follows it, and
        // there is no activity entry.
        QTest::newRow("ditolak") << Naskah([](uji::ServerUji &s) {
            s.jawab(kUbah, ok("{'status':false,'message':'Booking sudah menjadi kontrak'}"));
        }) << sama << true << ""
                                 << "adaGagal"
                                 << "Gagal menyimpan: Booking sudah menjadi kontrak" << 1
                                 << QStringList{"ditolak BK/LAMA/1 | Booking sudah menjadi kontrak"}
                                 << QStringList{"akses", "ubah 77 BK/LAMA/1 Lama"} << "";
        QTest::newRow("tidak disetujui") << biasa << sama << false << ""
                                         << "batal"
                                         << "" << 1 << QStringList{"tidakDikirim"} << QStringList{"akses"} << "";
        // The batch holds one sale, hence "Penjualan 1". The completeness check stops the edit
        // before the question, so ditanya is 0.
        QTest::newRow("belum lengkap") << biasa << Siapkan([](BatchPenjualan &b) { b.items[0]->hp.kosongkan(); })
                                       << true << ""
                                       << "belumLengkap"
                                       << "Penjualan 1 belum lengkap." << 0 << QStringList{"belumLengkap"}
                                       << QStringList{"akses"} << "";
        QTest::newRow("akses ditolak")
            << biasa << Siapkan([](BatchPenjualan &b) { b.items[0]->proyek->id = QStringLiteral("2"); }) << true << ""
            << "aksesDitolak"
            << "Penjualan 1 memakai proyek yang tidak bisa Anda akses. Ganti proyeknya atau hubungi admin." << 0
            << QStringList{"aksesDitolak"} << QStringList{"akses"} << "";
        // A lost answer: the booking is read again and compared before anything else is offered.
        for (bool tersimpan : {true, false})
            QTest::newRow(tersimpan ? "jawaban hilang, tersimpan" : "jawaban hilang, tidak tersimpan")
                << Naskah([tersimpan](uji::ServerUji &s) {
                       // The break applies to one update. The handler set next replaces the one
                       // from jawabanBawaan() and builds its answer from the update the server has
                       // recorded. Found saved, the edit counts as terkirim, yet the expected log
                       // stays empty.
                       s.antri(kUbah, JawabanUji::terputus());
                       s.jawabDengan([&s, tersimpan](const uji::PermintaanTercatat &r) {
                           if (r.path == kDetail)
                               return detailSesudahUbah(s, tersimpan);
                           return JawabanUji::json("{\"status\":false,\"message\":\"tidak ada\"}", 404);
                       });
                   })
                << sama << true << "" << (tersimpan ? "semuaTerkirim" : "adaGagal")
                << (tersimpan
                        ? "Booking BK/LAMA/1 diubah — Perubahan tersimpan di Kavera."
                        : "Gagal menyimpan: Server tidak menjawab dan perubahan booking BK/LAMA/1 belum tersimpan "
                          "di Kavera — simpan lagi.")
                << 1
                << QStringList{tersimpan ? "terkirim BK/LAMA/1 | Perubahan tersimpan di Kavera."
                                         : "ditolak BK/LAMA/1 | Server tidak menjawab dan perubahan booking BK/LAMA/1 "
                                           "belum tersimpan di Kavera — simpan lagi."}
                << QStringList{"akses", "ubah 77 BK/LAMA/1 Lama", QString::fromLatin1(kDetail)} << "";
        QTest::newRow("jawaban hilang, tak terbaca")
            << Naskah([](uji::ServerUji &s) {
                   // Nothing tells whether the update arrived, so the message says it is not
                   // certain instead of "Gagal menyimpan" and sends the user back to the booking
                   // before a second save.
                   s.antri(kUbah, JawabanUji::terputus());
                   s.jawab(kDetail, ok("{'status':false,'message':'Akses ditolak'}"));
               })
            << sama << true << ""
            << "adaGagal"
            << "Belum pasti tersimpan: server tidak menjawab dan booking BK/LAMA/1 belum bisa dibaca ulang (Akses "
               "ditolak). Buka lagi bookingnya untuk memeriksa sebelum menyimpan lagi."
            << 1
            << QStringList{"takPasti BK/LAMA/1 | Belum pasti tersimpan: server tidak menjawab dan booking BK/LAMA/1 "
                           "belum bisa dibaca ulang (Akses ditolak). Buka lagi bookingnya untuk memeriksa sebelum "
                           "menyimpan lagi."}
            << QStringList{"akses", "ubah 77 BK/LAMA/1 Lama", QString::fromLatin1(kDetail)} << "";
        // The page closes while the update is on its way: it still goes, and its answer is kept.
        QTest::newRow("ditutup saat menyimpan") << biasa << sama << true << "mulai"
                                                << "ditinggal"
                                                << "" << 1 << QStringList{"terkirim BK/LAMA/1 | Data berhasil diubah"}
                                                << QStringList{"akses", "ubah 77 BK/LAMA/1 Lama"} << log;
    }

    void simpanUbah()
    {
        QFETCH(Naskah, naskah);
        QFETCH(Siapkan, ubah);
        QFETCH(bool, setuju);
        QFETCH(QString, pergi);
        QFETCH(QString, log);
        naskah(kavera->server);
        auto batch = std::make_shared<BatchPenjualan>();
        PenjualanInput &p = tambah(*batch, QStringLiteral("Lama"));
        // These three values turn a complete new sale into an edit of booking 77. ubah() runs
        // after them, so that a case changes the finished edit.
        p.draftId = QStringLiteral("ubah-77");
        p.bookId = QStringLiteral("77");
        p.bookNo.setTeks(QStringLiteral("BK/LAMA/1"));
        ubah(*batch);
        auto ada = std::make_shared<bool>(true);
        auto ditanya = std::make_shared<int>(0);

        const HasilKirim h = tunggu(KirimPenjualan::simpanUbah(siapkanKirim(batch, setuju, pergi, ada, ditanya)));

        QTEST(akhir(h.akhir), "akhir");
        QTEST(h.pesan, "pesan");
        QTEST(*ditanya, "ditanya");
        QTEST(ringkas(h), "keluaran");
        QTEST(diterima(kavera->server), "diterima");
        periksaCatatan(*batch, h);
        // An edit is never kept as a draft.
        QVERIFY(DraftStore(sesi).list().isEmpty());
        // That no entry was sent can be told only once the traffic has ended, so this branch waits
        // for silence and then counts. An expected entry is sent without waiting, so the other
        // branch polls until it arrives.
        if (log.isEmpty()) {
            QVERIFY(uji::tungguJaringanSepi());
            QCOMPARE(kavera->server.jumlah(kLog), 0);
        } else {
            QTRY_COMPARE(kavera->server.jumlah(kLog), 1);
            QCOMPARE(kavera->entriLog(0), log);
        }
    }
};

QTEST_MAIN(KirimPenjualanTest)
#include "kirim_penjualan_test.moc"
