// The real client against the real sandbox process: sign-in, the saved session, a refused
// token, and the self-update's check and download.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include "lingkungan_sandbox.h"
#include "models/booking.h"
#include "models/penjualan.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/penyimpan_token.h"
#include "services/updater.h"
#include "uji.h"
#include "utils/format.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// Exercises the client's services end to end against one sandbox process that initTestCase starts
// and the cases share. A case that needs an account signs in itself, waits for the client's
// coroutines with tunggu, and compares the answers with each other or with known values. Qt Test
// runs the cases in the order of their declaration, so the seeded bookings and prices are read
// before the last two cases add bookings. Api makes _json public so that a case can send a bare
// request and see its ApiException.
class Api : public KaveraApi {
public:
    using KaveraApi::_json;
    using KaveraApi::KaveraApi;
};

} // namespace

class SandboxE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    QTemporaryDir dir;
    // A pointer, because it is created in initTestCase once the sandbox is up; declared after dir,
    // it is destroyed before it.
    std::unique_ptr<uji::FolderDataUji> data;

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        data = std::make_unique<uji::FolderDataUji>();
    }
    void cleanupTestCase() { hapusPenanganSesiBerakhir(this); }

    // The steps depend on their order: the restored session has to serve its reads before the
    // revocation, because afterwards the server refuses its token.
    void masukPulihkanDanTokenDitolak()
    {
        QVERIFY_THROWS_EXCEPTION(AuthException, tunggu(AuthService::login("KRS", "salah", "kasir")));
        const UserSession sesi = masuk("kasir");
        QVERIFY(!sesi.token.isEmpty());
        QVERIFY(!sesi.idKaryawan.isEmpty());

        const std::optional<UserSession> pulih = tunggu(AuthService::loadSession());
        QVERIFY(pulih);
        // The whole session is compared, so a field lost in saving or loading fails here and not
        // in a later request.
        QCOMPARE(*pulih, sesi);

        auto api = std::make_shared<KaveraApi>(*pulih);
        const QList<Proyek> proyek = tunggu(api->fetchProyekAkses());
        QVERIFY(!proyek.isEmpty());
        // Comparing with a filled optional makes a missing position fail as well as a wrong one.
        QCOMPARE(tunggu(api->fetchJabatan()), std::optional<QString>(QStringLiteral("KASIR")));

        // The server revokes the token: the session ends once, however many reads are refused.
        int berakhir = 0;
        aturPenanganSesiBerakhir(this, [&berakhir](UserSession s) -> QCoro::Task<void> {
            // The handler may be called for each refused read; tokenBaruBerakhir lets a token
            // count once, so the two refusals below must leave berakhir at 1.
            if (tokenBaruBerakhir(s.token))
                ++berakhir;
            co_await AuthService::logout();
        });
        QVERIFY(sandbox.cabut());
        Api ditolak(*pulih);
        // Two refusals with the same token are needed to show that the second does not end the
        // session again.
        for (int i = 0; i < 2; ++i) {
            try {
                tunggu(ditolak._json(QStringLiteral("Ctrl_11800_list/list_proyek"),
                                     {{"isGeneral", "0"}, {"prsh_id", ""}}));
                QFAIL("a revoked token must be refused");
            } catch (const ApiException &e) {
                QCOMPARE(e.message, QStringLiteral("Token tidak valid"));
            }
        }
        // The handler is a coroutine and may still be running when the second refusal has been
        // caught, so both the count and the removal of the saved session are polled.
        QTRY_COMPARE(berakhir, 1);
        QTRY_VERIFY(!tunggu(AuthService::loadSession()));
    }

    // Three releases are published in turn, each with a higher build number (99, 100, 101), and
    // each goes through the same Updater and download folder. The last argument of rilis makes the
    // archive differ from its published checksum.
    void pembaruanDiunduhDanDiperiksa()
    {
        QVERIFY(sandbox.rilis(QStringLiteral("9.9.9"), 99, false));
        Updater updater;
        updater.folderSementara = dir.filePath(QStringLiteral("unduh"));
        QDir().mkpath(updater.folderSementara);
        const std::optional<InfoUpdate> info = tunggu(updater.cek());
        QVERIFY(info);
        QCOMPARE(info->label(), QStringLiteral("9.9.9+99"));
        const QString arsip = tunggu(updater.unduh(*info));
        QFile f(arsip);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The stored file is read back and hashed here, so the check covers what reached the disk
        // and does not rest on the updater's own verdict.
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()),
                 info->sha256);

        // An archive whose checksum does not match is refused and not kept.
        QVERIFY(sandbox.rilis(QStringLiteral("9.9.10"), 100, true));
        const std::optional<InfoUpdate> rusak = tunggu(updater.cek());
        QVERIFY(rusak);
        QVERIFY_THROWS_EXCEPTION(UpdateException, tunggu(updater.unduh(*rusak)));
        // The folder may still hold the archive of 9.9.9, so the listing is narrowed to the
        // refused version; comparing lists prints the names left behind on failure.
        QCOMPARE(QDir(updater.folderSementara).entryList(QDir::Files).filter(u"9.9.10"), QStringList());

        // A version that reads like a path never writes outside the temporary folder.
        QVERIFY(sandbox.rilis(QStringLiteral("9.9.11/../../x"), 101, false));
        const std::optional<InfoUpdate> jalur = tunggu(updater.cek());
        QVERIFY(jalur);
        const QString tersimpan = tunggu(updater.unduh(*jalur));
        // Joined to the folder as it stands, "9.9.11/../../x" would climb to the parent: the first
        // ".." undoes "9.9.11", the second leaves "unduh". The saved file's directory must
        // therefore equal the folder itself.
        QCOMPARE(QFileInfo(tersimpan).absolutePath(), QFileInfo(updater.folderSementara).absoluteFilePath());
    }

    // Every seeded booking that may be edited opens in the sales form with a schedule that
    // passes its checks: its lines carry their kind codes, and its booking fee and
    // down-payment lines add up to its down payment.
    void bookingSeedBisaDiubah()
    {
        const UserSession sesi = masuk("penjualan");
        auto api = std::make_shared<KaveraApi>(sesi);
        const QList<CaraBayar> cara = tunggu(api->fetchCaraBayar());
        int diperiksa = 0;
        for (const Proyek &proyek : tunggu(api->fetchProyekAkses())) {
            for (const BookingRingkas &b : tunggu(api->fetchBooking(proyek.id))) {
                const BookingDetail detail = tunggu(api->fetchBookingDetail(b.id));
                // A returned reason means the booking may not be edited; it is skipped and not
                // counted.
                if (alasanTolakUbah(detail))
                    continue;
                // Stays empty when no payment way has the booking's id, and the form is then built
                // without one.
                std::optional<CaraBayar> caraBooking;
                for (const CaraBayar &c : cara)
                    if (c.id == detail.s("cr_byr"))
                        caraBooking = c;
                PenjualanInput p = PenjualanInput::dariBooking(detail, caraBooking, {}, proyek);
                QVERIFY2(p.manualAktif, qPrintable(b.nomor));
                // value() gives an empty list when the schedule tab has no entry, so no entry
                // counts as no problem.
                const QStringList masalah = p.masalah().value(TabForm::jadwal);
                QVERIFY2(masalah.isEmpty(), qPrintable(b.nomor + u' ' + masalah.join(u'|')));
                QCOMPARE(p.umManual(), p.totalUm());
                QCOMPARE(p.jadwal().first().nomor, 0); // the booking-fee line, by its code
                ++diperiksa;
            }
        }
        // Without a minimum the case would pass with no booking checked, for example if the
        // project list came back empty or every booking were skipped.
        QVERIFY(diperiksa >= 10);
    }

    // The price list of an open unit gives the standard price the unit list shows for it.
    void hargaUnitSamaDenganHargaStandar()
    {
        const UserSession sesi = masuk("penjualan");
        auto api = std::make_shared<KaveraApi>(sesi);
        // Counts the prices compared; a payment way that the project refuses is left out through
        // the catch below.
        int diperiksa = 0;
        for (const Proyek &proyek : tunggu(api->fetchProyekAkses())) {
            for (const Unit &u : tunggu(api->fetchUnitTersedia(proyek.id))) {
                for (const QString &cara : {QStringLiteral("42"), QStringLiteral("6"), QStringLiteral("43")}) {
                    QCoro::Task<HargaUnit> t = api->fetchHargaUnit(cara, proyek.id, u.id);
                    std::optional<HargaUnit> harga;
                    try {
                        harga = tunggu(std::move(t));
                    } catch (const ApiException &) {
                        continue; // a way without settings in the project
                    }
                    // harga is filled whenever this line is reached, since the catch moves on to
                    // the next payment way.
                    QVERIFY2(harga->harga == u.hargaStandar,
                             qPrintable(u.blok + u' ' + cara + u' ' + QString::number(harga->harga) + u' ' +
                                        QString::number(u.hargaStandar)));
                    ++diperiksa;
                }
            }
        }
        // The minimum of 36 is reached, for example, by 12 units priced in all three ways.
        QVERIFY(diperiksa >= 36);
    }

    // Three creates in a row: one accepted, one refused for its used number, and one whose answer
    // is lost. The first takes unit[0]; the refused one leaves unit[1] free for the third, so two
    // open units are enough.
    void bookingDibuatDanNomorGanda()
    {
        const UserSession sesi = masuk("penjualan");
        auto api = std::make_shared<KaveraApi>(sesi);
        const QList<Unit> unit = tunggu(api->fetchUnitTersedia(QStringLiteral("11")));
        QVERIFY(unit.size() >= 2);
        const QString nomor = tunggu(api->fetchNomorBooking(QStringLiteral("11"), QDate::currentDate()));
        QVERIFY2(nomor.startsWith(u"BK/GAR/"), qPrintable(nomor));
        // Asking for a number does not mark it as used; that happens when a booking is created
        // with it.
        QVERIFY(!tunggu(api->nomorBookingDipakai(QStringLiteral("11"), nomor)));
        const HargaUnit harga = tunggu(api->fetchHargaUnit(QStringLiteral("42"), QStringLiteral("11"), unit[0].id));
        QVERIFY(harga.harga > 0);

        // Number, price and customer are the same in each body and the unit alone changes, so the
        // second create can be refused for its number and not for its unit.
        const auto body = [&](const Unit &u) {
            return FormBody{{"company", "KRS"},
                            {"book_id", ""},
                            {"book_tgl", ymd(QDate::currentDate())},
                            {"book_no", nomor},
                            {"prj_id", "11"},
                            {"prop_id", u.id},
                            {"cus_nm", "Rudi Hartono"},
                            {"cr_byr", "42"},
                            {"book_nom", QString::number(harga.bookingFee)},
                            {"book_nom_jual", QString::number(harga.harga)},
                            {"booking_termin_cicilan",
                             "[{\"bookd_id\":1,\"bookd_termin\":0,\"bookd_jns\":\"Booking Fee\","
                             "\"bookd_nom\":\"4504504.50\",\"bookd_subtotal\":\"5000000.00\"}]"},
                            {"booking_termin_titipan", "[]"}};
        };
        const BookingResult dibuat = tunggu(api->createBooking(body(unit[0])));
        QVERIFY2(dibuat.ok, qPrintable(dibuat.pesan));

        bool ada = false;
        for (const BookingRingkas &b : tunggu(api->fetchBooking(QStringLiteral("11"))))
            ada = ada || (b.nomor == nomor && b.konsumen == u"Rudi Hartono" && b.blok == unit[0].blok);
        QVERIFY(ada);
        // The leading space and lower case show that the lookup ignores both: " bk/gar/..." still
        // finds "BK/GAR/...".
        QVERIFY(tunggu(api->nomorBookingDipakai(QStringLiteral("11"), u' ' + nomor.toLower())));

        // The same number again, on another unit: refused.
        const BookingResult ganda = tunggu(api->createBooking(body(unit[1])));
        // A refusal by the server arrives as a result with ok false and its message, not as an
        // exception.
        QVERIFY(!ganda.ok);
        QCOMPARE(ganda.pesan, QStringLiteral("Nomor booking sudah digunakan."));
        QVERIFY(tunggu(api->fetchNomorBooking(QStringLiteral("11"), QDate::currentDate())) != nomor);

        // The next create is stored and its answer lost: it went out once, Kavera holds one
        // booking under the number, and the client says the outcome is unknown, not refused.
        const QString nomor2 = tunggu(api->fetchNomorBooking(QStringLiteral("11"), QDate::currentDate()));
        // The body still carries the number already used, so book_no has to be replaced before
        // sending.
        FormBody kedua = body(unit[1]);
        kedua.set(QStringLiteral("book_no"), nomor2);
        // Set up directly before the create, so that the lost answer is the one to this request.
        QVERIFY(sandbox.putusJawaban(QStringLiteral("Booking/create")));
        const BookingResult hilang = tunggu(api->createBooking(kedua));
        QVERIFY(!hilang.ok);
        QVERIFY2(hilang.takPasti, qPrintable(hilang.pesan));
        // Counted, not just searched for: 0 would mean that the booking was not stored, 2 that the
        // client sent it again.
        int sama = 0;
        for (const BookingRingkas &b : tunggu(api->fetchBooking(QStringLiteral("11"))))
            sama += b.nomor == nomor2 ? 1 : 0;
        QCOMPARE(sama, 1);
    }

    // A new booking is listed with the total the drawer shows: the price with its VAT.
    void bookingBaruDenganPpn()
    {
        const UserSession sesi = tunggu(AuthService::login("KRS", "demo123", "penjualan"));
        auto api = std::make_shared<KaveraApi>(sesi);
        const QList<Unit> unit = tunggu(api->fetchUnitTersedia(QStringLiteral("11")));
        QVERIFY(!unit.isEmpty());
        const QString nomor = tunggu(api->fetchNomorBooking(QStringLiteral("11"), QDate::currentDate()));
        // The amounts fit together at 11 percent: 385,000,000 gives a VAT of 42,350,000, and the
        // schedule line's 4,504,504.50 × 1.11 = 4,999,999.995 rounds to its subtotal of 5,000,000.
        const FormBody body{{"company", "KRS"},
                            {"book_id", ""},
                            {"book_tgl", ymd(QDate::currentDate())},
                            {"book_no", nomor},
                            {"prj_id", "11"},
                            {"prop_id", unit[0].id},
                            {"cus_nm", "Dewi Lestari"},
                            {"cr_byr", "42"},
                            {"book_nom", "5000000"},
                            {"book_nom_jual", "385000000.00"},
                            {"ppn_persen", "11"},
                            {"book_ppn", "42350000.00"},
                            {"booking_termin_cicilan",
                             "[{\"bookd_id\":1,\"bookd_termin\":0,\"bookd_jns\":\"Booking Fee\","
                             "\"bookd_nom\":\"4504504.50\",\"bookd_subtotal\":\"5000000.00\"}]"},
                            {"booking_termin_titipan", "[]"}};
        const BookingResult r = tunggu(api->createBooking(body));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        // Stays empty if the booking is not listed, so the comparison below fails for a missing
        // booking as well as for a wrong total.
        std::optional<qint64> harga;
        for (const BookingRingkas &b : tunggu(api->fetchBooking(QStringLiteral("11"))))
            if (b.nomor == nomor)
                harga = b.harga;
        // 385,000,000 + 42,350,000 = 427,350,000, in whole rupiah although the form sends
        // decimals.
        QCOMPARE(harga, std::optional<qint64>(427'350'000));
    }
};

QTEST_GUILESS_MAIN(SandboxE2eTest)
#include "sandbox_e2e_test.moc"
