// Contracts end to end: the real client against the real sandbox process, from a ready
// booking to the contract, its schedule and its activity entry.
#include <QObject>
#include <QTest>

#include <algorithm>

#include "lingkungan_sandbox.h"
#include "models/booking.h"
#include "models/kontrak.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

// Makes _createKontrak callable from the tests, since its second argument lets a test cut the wait
// for an answer short. The constructors are inherited, so it is made from a session like
// KaveraApi.
class Api : public KaveraApi {
public:
    using KaveraApi::_createKontrak;
    using KaveraApi::KaveraApi;
};

// Tells whether the booking is among the ready ones; false for an empty list.
bool siap(const QList<BookingSiapKontrak> &daftar, const QString &bookId)
{
    return std::any_of(daftar.begin(), daftar.end(), [&](const BookingSiapKontrak &b) { return b.id() == bookId; });
}

// Returns a pointer into the caller's list, or nullptr when the number is not there. The list must
// outlive the pointer, so callers keep it in a variable and do not pass the result of a fetch
// directly.
const KontrakRingkas *cari(const QList<KontrakRingkas> &daftar, const QString &nomor)
{
    const auto it =
        std::find_if(daftar.begin(), daftar.end(), [&](const KontrakRingkas &k) { return k.nomor() == nomor; });
    return it == daftar.end() ? nullptr : &*it;
}

} // namespace

// The tests share one sandbox process and Qt Test runs them in the order they are declared.
// daftarDanDetail counts the contracts of project 17 and so has to come before the two tests that
// add some. Each of those uses up a booking of its own, 70009 and 70011; 70023 is tried as well
// but stays ready.
class KontrakE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    std::unique_ptr<uji::FolderDataUji> data;
    UserSession sesi;
    // Held as the derived Api, so waktuHabisTakPasti can reach _createKontrak while the other
    // tests use the ordinary calls.
    std::shared_ptr<Api> api;

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
        sesi = masuk("penjualan");
        api = std::make_shared<Api>(sesi);
    }

    void daftarDanDetail()
    {
        const QList<KontrakRingkas> semua = tunggu(api->fetchKontrak(QStringLiteral("17")));
        QCOMPARE(semua.size(), 7);
        const KontrakRingkas *tanpaBank = cari(semua, QStringLiteral("KTR/BPM/0003"));
        QVERIFY(tanpaBank);
        QCOMPARE(tanpaBank->bank(), QString());
        QCOMPARE(tanpaBank->statusLabel(), QStringLiteral("Kontrak"));
        QVERIFY(tanpaBank->persenBayar() > 0 && tanpaBank->terbayar() > 0);
        const KontrakRingkas *tanpaTanggal = cari(semua, QStringLiteral("KTR/BPM/0001"));
        // The date is optional, and this contract has none. The period check below depends on
        // that.
        QVERIFY(tanpaTanggal && !tanpaTanggal->tanggal());
        // A period leaves out the one without a date; a block narrows to its contract.
        const QDate hari = QDate::currentDate();
        const QList<KontrakRingkas> periode = tunggu(api->fetchKontrak(QStringLiteral("17"), hari.addYears(-1), hari));
        // Of the 7 contracts 6 remain: the other six are dated within the past year, and the one
        // without a date matches no period.
        QCOMPARE(periode.size(), 6);
        QVERIFY(!cari(periode, QStringLiteral("KTR/BPM/0001")));
        const QList<KontrakRingkas> blok =
            tunggu(api->fetchKontrak(QStringLiteral("17"), std::nullopt, std::nullopt, QStringLiteral("E-02")));
        // Both dates are left out here, so the block alone narrows the list.
        QCOMPARE(blok.size(), 1);
        QCOMPARE(blok.first().id(), tanpaBank->id());

        // The mortgage bank of that contract may be set, and the body sends its totals back.
        const KontrakDetail d = tunggu(api->fetchKontrakDetail(tanpaBank->id()));
        QVERIFY(d.jadwal.size() >= 3);
        // alasanTolakIsiBank gives the reason for a refusal, so an empty optional means the bank
        // may be set.
        QVERIFY(!alasanTolakIsiBank(d.kontrak));
        // Amounts travel in the form body as text with two decimals, which is why the comparison
        // is with a string and not with a number.
        QCOMPARE(bodyIsiBankKontrak(d.kontrak, QStringLiteral("3"))[QStringLiteral("arkon_nom_bphtb2")],
                 QStringLiteral("7500000.00"));
        const KontrakDetail berbank =
            tunggu(api->fetchKontrakDetail(cari(semua, QStringLiteral("KTR/BPM/0004"))->id()));
        // The opposite case: this contract already has a bank, so a reason must come back, and it
        // names that bank.
        QCOMPARE(alasanTolakIsiBank(berbank.kontrak),
                 std::optional<QString>(QStringLiteral("Kontrak sudah memakai bank MANDIRI — muat ulang Proses KPR.")));
    }

    void buatDariBookingSiap()
    {
        const QString proyek = QStringLiteral("17");
        const QList<BookingSiapKontrak> sebelum = tunggu(api->fetchBookingSiapKontrak(proyek));
        // Checked beforehand, so that the booking's absence from the list later on is the work of
        // the create.
        QVERIFY(siap(sebelum, QStringLiteral("70009")));
        const BookingDetail booking = tunggu(api->fetchBookingDetail(QStringLiteral("70009")));
        const QDate hari = QDate::currentDate();
        const QString nomor = tunggu(api->fetchNomorKontrak(booking.s("prop_id"), proyek, hari));
        // The number holds year and month as yyMM and then a sequence: a day in March 2031 gives
        // KTR/BPM/3103/0001. It ends in 0001 as long as no contract has taken a number for the
        // current month, so a test that makes one must not run before this.
        QCOMPARE(nomor, QStringLiteral("KTR/BPM/%1/0001").arg(hari.toString(QStringLiteral("yyMM"))));

        const FormBody body = bodyKontrakBaru(booking.data, nomor, hari);
        const BookingResult r = tunggu(api->createKontrak(body));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(r.pesan, QStringLiteral("Data kontrak berhasil disimpan"));

        // The booking left the ready list; the contract is in the list with the posted schedule.
        QVERIFY(!siap(tunggu(api->fetchBookingSiapKontrak(proyek)), QStringLiteral("70009")));
        // The same day serves as start and end, which also shows that a period includes both of
        // its limits.
        const QList<KontrakRingkas> daftar = tunggu(api->fetchKontrak(proyek, hari, hari));
        const KontrakRingkas *baru = cari(daftar, nomor);
        QVERIFY(baru);
        QCOMPARE(baru->bookNo(), booking.s("book_no"));
        QCOMPARE(baru->konsumen(), booking.s("cus_nm"));
        QCOMPARE(baru->total(), booking.n("nom_jual_total"));
        const KontrakDetail d = tunggu(api->fetchKontrakDetail(baru->id()));
        // The schedule is compared with the booking's by number of terms and by total. The two
        // loops add up different fields, nominal on the contract and subtotal on the booking.
        QCOMPARE(d.jadwal.size(), booking.jadwalPembayaranCicilan.size());
        qint64 jumlah = 0;
        for (const TerminKontrak &t : d.jadwal)
            jumlah += t.nominal;
        qint64 harap = 0;
        for (const TerminDetail &t : booking.jadwalPembayaranCicilan)
            harap += t.subtotal;
        // An equal total shows that no term lost or changed its amount on the way in a manner that
        // alters the sum.
        QCOMPARE(jumlah, harap);
        // The buyer's relative went with it.
        QVERIFY(!body[QStringLiteral("cusp_id")].isEmpty());
        // The check above rules out an empty value first; otherwise two empty strings would pass
        // as equal.
        QCOMPARE(d.s("cusp_id"), body[QStringLiteral("cusp_id")]);

        // The activity entry.
        const QString detail =
            QStringLiteral("Kontrak ") + nomor + QStringLiteral(" · booking ") + booking.s("book_no");
        // The log is fetched again on each poll, because the entry may arrive after the create has
        // already answered.
        QVERIFY(tungguSampai([&] {
            const QList<EntriLog> log = tunggu(LogAktivitas::ambil(sesi, hari, hari));
            return std::any_of(log.begin(), log.end(),
                               [&](const EntriLog &e) { return e.aksi == u"kontrak" && e.detail == detail; });
        }));

        // The same number again is refused with Kavera's message.
        const BookingResult lagi = tunggu(api->createKontrak(
            bodyKontrakBaru(tunggu(api->fetchBookingDetail(QStringLiteral("70023"))).data, nomor.toLower(), hari)));
        // The second create is for another booking and sends the number in lower case, so the
        // refusal concerns the number itself and shows that case makes no difference to it.
        QVERIFY(!lagi.ok);
        // A refusal is a definite answer: takPasti stays false, unlike after a timeout, and the
        // user may correct and send again.
        QVERIFY(!lagi.takPasti);
        QCOMPARE(lagi.pesan, QStringLiteral("Nomor kontrak sudah digunakan."));
        // The refused booking has not been used up.
        QVERIFY(siap(tunggu(api->fetchBookingSiapKontrak(proyek)), QStringLiteral("70023")));
    }

    // No answer in time: the result says the outcome is unknown, and indeed Kavera made the
    // contract meanwhile.
    void waktuHabisTakPasti()
    {
        // Ready for a contract once its fee has been received: half of it here.
        const BookingResult bf = uji::terimaBookingFee(*api, QStringLiteral("70011"), QStringLiteral("17"),
                                                       QStringLiteral("KM/BPM/UJI/0001"), 5'000'000);
        QVERIFY2(bf.ok, qPrintable(bf.pesan));
        QVERIFY(siap(tunggu(api->fetchBookingSiapKontrak(QStringLiteral("17"))), QStringLiteral("70011")));
        // Read before the delay is set, so this request is answered at normal speed.
        const BookingDetail booking = tunggu(api->fetchBookingDetail(QStringLiteral("70011")));
        const QDate hari = QDate::currentDate();
        QVERIFY(sandbox.tunda(2500));
        // The sandbox holds its answer for 2500 ms, and with 1 as second argument the call gives
        // up before that. The body carries an empty number, so the contract is looked up by its
        // booking further down.
        const BookingResult r = tunggu(api->_createKontrak(bodyKontrakBaru(booking.data, QString(), hari), 1));
        QVERIFY(!r.ok);
        // ok is false in both cases; takPasti is what separates an unknown outcome from a refusal.
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::kontrakTakPasti);
        // The delay is lifted before polling, or each fetch below would be held up too.
        QVERIFY(sandbox.tunda(0));
        // Giving up on the client's side does not stop the sandbox, which may store the contract a
        // little later; hence a poll and not a single check.
        QVERIFY(tungguSampai([&] {
            return !siap(tunggu(api->fetchBookingSiapKontrak(QStringLiteral("17"))), QStringLiteral("70011"));
        }));
        const QList<KontrakRingkas> daftar = tunggu(api->fetchKontrak(QStringLiteral("17")));
        QVERIFY(std::any_of(daftar.begin(), daftar.end(),
                            [&](const KontrakRingkas &k) { return k.bookNo() == booking.s("book_no"); }));
    }
};

// Starts the test class; the moc include below has to follow the class, which is defined in this
// .cpp.
QTEST_MAIN(KontrakE2eTest)
#include "kontrak_e2e_test.moc"
