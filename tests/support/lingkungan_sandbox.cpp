/*
 * Starts the sandbox process, turns the client's addresses, preferences and credential store to
 * test ones, and offers sign-in and posts on top. mulaiSandbox() has to succeed first, because
 * masuk() signs in through the addresses it sets. The calls wait for their answers, so a test
 * reads from top to bottom.
 */
#include "lingkungan_sandbox.h"

#include <QDate>
#include <QUrl>

#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/preferensi.h"
#include "token_memori.h"
#include "uji.h"

namespace lotwise::uji {

bool LingkunganSandbox::mulaiSandbox()
{
    // Nothing is redirected until the process is up, so a failed start leaves the client's
    // settings alone.
    if (!sandbox.mulai())
        return false;
    alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
    aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini")));
    pasangTokenMemori();
    return true;
}

UserSession LingkunganSandbox::masuk(const QString &akun)
{
    return tunggu(AuthService::login(QStringLiteral("KRS"), QStringLiteral("demo123"), akun));
}

DaftarHeader LingkunganSandbox::kepalaKavera(const UserSession &sesi, bool form)
{
    DaftarHeader h{{"Authorization", "Bearer " + sesi.token.toUtf8()}, {"X-KVR-Company-Code", "KRS"}};
    if (form)
        h.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    return h;
}

JawabanHttp LingkunganSandbox::kirimKavera(const UserSession &sesi, const QString &path, const QByteArray &fields)
{
    // StrictMode does not repair a malformed address, so `path` must come already percent-encoded.
    const QUrl url(sandbox.alamatKavera() + u'/' + path, QUrl::StrictMode);
    return tunggu(http::kirim("POST", url, kepalaKavera(sesi), "company=KRS&" + fields, 10000));
}

BookingResult terimaBookingFee(KaveraApi &api, const QString &bookId, const QString &proyekId, const QString &nomor,
                               qint64 rupiah)
{
    // The base and the VAT in sen, as the form splits the amount received.
    const qint64 dpp = (rupiah * 20000 + 111) / 222;
    // dpp is rupiah * 100 / 1.11 rounded to the nearest sen, with 111 as half the divisor. The VAT
    // is the remainder, so the two always add up to the amount: 1000000 gives 90090090 and 9909910
    // sen, sent as "900900.90" and "99099.10".
    const qint64 ppn = rupiah * 100 - dpp;
    const auto sen = [](qint64 v) -> QString {
        return QString::number(v / 100) + u'.' + QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
    };
    FormBody body{{QStringLiteral("book_id"), bookId},
                  {QStringLiteral("prj_id"), proyekId},
                  {QStringLiteral("trmb_no"), nomor},
                  {QStringLiteral("trmb_tgl"), QDate::currentDate().toString(Qt::ISODate)},
                  {QStringLiteral("rek_id"), QStringLiteral("1")},
                  {QStringLiteral("cr_byr"), QStringLiteral("2")},
                  {QStringLiteral("trmb_nom"), sen(dpp)},
                  {QStringLiteral("trmb_nomppn"), sen(ppn)},
                  {QStringLiteral("trmb_nompph"), QStringLiteral("0")},
                  {QStringLiteral("res_nom"), QStringLiteral("0")}};
    const QString deskripsi = QStringLiteral("booking fee ") + bookId;
    // deskripsi is a named local, so it outlives the wait even where the task refers to it.
    QCoro::Task<BookingResult> t = api.createPenerimaanBf(std::move(body), deskripsi);
    return tunggu(std::move(t));
}

} // namespace lotwise::uji
