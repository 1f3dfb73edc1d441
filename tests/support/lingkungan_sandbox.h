#pragma once

#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "sandbox_proses.h"
#include "services/http.h"

namespace lotwise {
struct BookingResult;
class KaveraApi;
struct UserSession;
} // namespace lotwise

namespace lotwise::uji {

// The real sandbox process with the client pointed at it: Kavera, the back-office web and the
// companion server are the sandbox, the preferences are an ini of the test program's own and the
// credential store is the one in memory. The test class derives from it and starts it from
// initTestCase: QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat())).
class LingkunganSandbox {
protected:
    ProsesSandbox sandbox;

    // False when the sandbox did not start (the reason in sandbox.galat()).
    bool mulaiSandbox();

    // Signs in with the sandbox's demo account `akun` ("kasir", "penjualan", ...) of its company.
    static UserSession masuk(const QString &akun);

    // The headers of a raw post to Kavera in the session: its token, the company and, with
    // `form`, the form content type.
    static DaftarHeader kepalaKavera(const UserSession &sesi, bool form = true);
    // `fields` posted as a form (after "company=KRS&") to Kavera's `path` in the session; the
    // answer as it came.
    JawabanHttp kirimKavera(const UserSession &sesi, const QString &path, const QByteArray &fields);

private:
    QTemporaryDir _dir;
};

// Stores a received booking fee of `rupiah` (VAT of 11 % in it, paid in cash) for the sandbox
// booking, as the cashier's form would; a booking is ready for a contract only with one.
BookingResult terimaBookingFee(KaveraApi &api, const QString &bookId, const QString &proyekId, const QString &nomor,
                               qint64 rupiah);

// Runs the event loop until the condition holds (true) or the time is up (false).
template <typename F> bool tungguSampai(F kondisi, int ms = 10000)
{
    return QTest::qWaitFor(std::move(kondisi), ms);
}

} // namespace lotwise::uji
