// Drives the built lotwise-sandbox as a separate process over loopback.

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QImage>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <algorithm>

#include "build_config.h"
#include "models/booking_fee.h"
#include "services/alamat.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "uji.h"

using namespace lotwise;
namespace bj = boost::json;

namespace {

using Header = QList<QPair<QByteArray, QByteArray>>;

// What a test keeps of a finished request. The status stays 0 when no HTTP answer came, for
// example when tunggu gave up waiting, so a comparison with 200 or 401 then fails and shows 0 as
// the value it got.
struct Jawaban {
    int status = 0;
    QByteArray body;

    // Parses the body on each call and hands back a copy, so the result is independent of this
    // answer. Bad JSON and JSON that is not an object both give an empty object; benar, teks and
    // daftar then read it as false, empty text and an empty list. Tests of a refusal therefore
    // compare the message as well as the status.
    bj::object json() const
    {
        // The overload with an error code reports a syntax error here. The plain overload would
        // throw out of the test slot.
        boost::system::error_code ec;
        bj::value v = bj::parse(std::string_view(body.constData(), std::size_t(body.size())), ec);
        return !ec && v.is_object() ? v.get_object() : bj::object();
    }
};

// Reads a string field. An absent key, a null and a number all come back as empty text, so a
// comparison with QString() holds for an absent field as well as for an empty one. Where the
// difference matters, the tests ask contains() first, as they do for uc_tgl.
QString teks(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    // The length is passed along because the JSON string is read by pointer and size; the bytes
    // are decoded as UTF-8.
    return v && v->is_string() ? QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()))
                               : QString();
}

// True only for the JSON literal true. The texts "true" and "1" and the number 1 count as false,
// so a reply that changes the type of its status field is noticed.
bool benar(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_bool() && v->get_bool();
}

// Returns a reference into o, not a copy. The object must outlive its use: a loop directly over
// daftar(lookup(...).json(), ...) would walk freed memory, because the temporary object is gone
// before the first turn. Callers either give the object a name first or copy the list into a
// bj::array within the same statement.
const bj::array &daftar(const bj::object &o, std::string_view kunci)
{
    // Static so that the reference handed out for an absent or mistyped list stays valid after the
    // return. It is shared by the calls that find no list, and const so that no caller can fill
    // it.
    static const bj::array kosong;
    const bj::value *v = o.if_contains(kunci);
    return v && v->is_array() ? v->get_array() : kosong;
}

// Reads whole amounts sent as text, as the cancellation answers do. An absent field gives 0, and
// so does text with decimals: "15000000" becomes 15000000, but "12250000.50" becomes 0. Payment
// amounts carry two decimals and are therefore compared as text.
qint64 angka(const bj::object &o, std::string_view kunci)
{
    return teks(o, kunci).toLongLong();
}

// Form fields of a request by name.
using Isian = QMap<QString, QString>;

// Lower-case hexadecimal digest of the UTF-8 text, 32 characters long. This is the form in which
// masuk sends the password.
QByteArray md5(const QString &s)
{
    return QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex();
}

} // namespace

// Runs against one sandbox process that initTestCase starts and cleanupTestCase stops. Qt Test
// calls the slots in the order they are declared, and what one slot stores the next ones see:
// bookingSiapKontrak expects booking 70002 as ready, kontrak then turns it into a contract, and
// the candidate lists of calonPembatalan hold only until the cancelling slots after it have run. A
// new slot that writes must either delete what it made or stand after the slots that count the
// seeded rows.
class SandboxTest : public QObject {
    Q_OBJECT

    QProcess _proses;
    // The process's log so far, appended whenever the sandbox writes to its error channel.
    // cleanupTestCase searches it for request lines and shows it when the exit code is not 0.
    QByteArray _stderr;
    // Ports the sandbox announced on its ready line. Both are 0 until initTestCase has read it, so
    // no address may be built before that.
    int _kavera = 0;
    int _pendamping = 0;
    // One manager for the whole run, shared by the blocking helpers and by the slots that keep a
    // request open while they send others.
    QNetworkAccessManager _nam;

    QUrl kavera(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2").arg(_kavera).arg(path));
    }
    // Address on the second server. Here the path must begin with its own slash, because this
    // server answers under several roots: /api/, /peran/, /_sandbox/ and /version.json.
    QUrl pendamping(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_pendamping).arg(path));
    }

    // Turns an asynchronous reply into a plain result by running a nested event loop until the
    // reply finishes or ten seconds pass. It takes over the reply: after the call the pointer must
    // not be used again. Other replies keep moving while the loop runs, which the hold tests and
    // the event stream rely on.
    Jawaban tunggu(QNetworkReply *r)
    {
        QEventLoop loop;
        // The loop is the timer's context object. If the reply finishes early, the loop is
        // destroyed on return and the pending timer goes with it, so it cannot fire into a loop
        // that no longer exists.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that finished before this call will not emit finished again. Entering the loop
        // for it would wait out the full ten seconds, so its result is read at once.
        if (!r->isFinished())
            loop.exec();
        Jawaban j;
        j.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        j.body = r->readAll();
        // Deletion is left to the event loop, since the reply may still be delivering its own
        // signals. Children of the reply, such as the multipart body of a sign-in, are deleted
        // with it.
        r->deleteLater();
        return j;
    }

    // Sends one request with the given verb and waits for the answer. Custom requests are used for
    // GET as well, so that all verbs share this path. An HTTP error status is not treated
    // specially: it comes back in Jawaban for the test to compare.
    Jawaban kirim(const QByteArray &metode, const QUrl &url, const Header &header = {}, const QByteArray &body = {})
    {
        QNetworkRequest req(url);
        for (const auto &[nama, nilai] : header)
            req.setRawHeader(nama, nilai);
        // JSON is only the default for a body without a stated type. Kavera calls bring their own
        // form type through kepalaKavera and keep it, and a request without a body gets no type at
        // all.
        if (!body.isEmpty() && !req.hasRawHeader("Content-Type"))
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return tunggu(_nam.sendCustomRequest(req, metode, body));
    }

    // Signs in the way the client does: a multipart form with the company code, the user name and
    // the MD5 of the password. The caller gets the raw answer, because a refused sign-in also
    // comes with status 200 and has to be told apart by its body. The defaults are the demo
    // password and company, so most tests pass only the user name.
    Jawaban masuk(const QString &uname, const QString &password = QStringLiteral("demo123"),
                  const QString &company = QStringLiteral("KRS"))
    {
        auto *mp = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &[nama, nilai] : {std::pair{"company", company.toUtf8()}, std::pair{"uname", uname.toUtf8()},
                                          std::pair{"passwd", md5(password)}}) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray(QByteArray("form-data; name=\"") + nama + '"'));
            // The part has to be complete before it is appended, because append stores a copy of
            // it.
            part.setBody(nilai);
            mp->append(part);
        }
        QNetworkReply *r = _nam.post(QNetworkRequest(kavera(QStringLiteral("Welcome/login"))), mp);
        // The upload reads from the multipart object after post has returned, so it must live as
        // long as the reply. Making it a child of the reply ties both together; tunggu's
        // deleteLater then frees them.
        mp->setParent(r);
        return tunggu(r);
    }

    // Makes a new sign-in on each call and returns its token. A refused sign-in gives an empty
    // token, which shows up as a 401 in the next request. Slots that send several requests keep
    // the token in a variable instead of signing in for each one.
    QByteArray token(const QString &uname) { return teks(masuk(uname).json(), "token").toUtf8(); }

    // Headers of a signed-in Kavera call. Authorization has to stay the first entry, because
    // penolakanKavera makes a request without a token by removing the first header.
    static Header kepalaKavera(const QByteArray &token, const QByteArray &company = "KRS")
    {
        return {{"Authorization", "Bearer " + token},
                {"X-KVR-Company-Code", company},
                {"Content-Type", "application/x-www-form-urlencoded"}};
    }

    // One Kavera form call. The company is sent twice, in the header by way of kepalaKavera and as
    // the first form field, so both have to name KRS. The extra fields are appended as they are:
    // values with spaces, slashes or brackets that matter must already be percent-encoded by the
    // caller.
    Jawaban lookup(const QString &path, const QByteArray &token, const QByteArray &fields = {})
    {
        return kirim("POST", kavera(path), kepalaKavera(token), "company=KRS&" + fields);
    }

    // Tells the second server which release to offer from now on. The choice lasts until the next
    // call, so a test that changes it puts the built version back. With salah set, the archive
    // served no longer matches the checksum in the manifest.
    Jawaban rilis(const QString &versi, int build, bool salah)
    {
        return kirim(
            "POST",
            pendamping(
                QStringLiteral("/_sandbox/rilis?versi=%1&build=%2&salah=%3").arg(versi).arg(build).arg(salah ? 1 : 0)));
    }

    // ---- Cancellations: requests and what the client reads of their answers

    const QString kBatal = QStringLiteral("v7/Pembatalan_penjualan/");

    // Rows of the cancellation list for these filters. The server refuses an empty result with a
    // message instead of sending an empty list, so a refusal and "nothing found" both arrive here
    // as an empty array. Tests that care about the message call lookup themselves.
    bj::array daftarBatal(const QByteArray &tok, const QByteArray &fields)
    {
        return daftar(lookup(kBatal + u"getAll", tok, fields).json(), "list_pembatalan");
    }
    // The voucher numbers in the order of the answer. Comparing them with a list therefore checks
    // the sorting as well as the selection.
    static QStringList nomorBatal(const bj::array &a)
    {
        QStringList n;
        for (const bj::value &v : a)
            n << teks(v.as_object(), "uc_no");
        return n;
    }
    // Asks which number a cancellation of this project and date would get. Asking reserves
    // nothing: the number stays the same until a cancellation is stored, which pembatalanKontrak
    // uses to predict what an empty number will become.
    QString nomorBatalBaru(const QByteArray &tok, const QByteArray &prj, const QDate &tanggal)
    {
        return teks(lookup(kBatal + u"get_nomor_pembatalan", tok,
                           "uc_tgl=" + tanggal.toString(Qt::ISODate).toUtf8() + "&prj_id=" + prj)
                        .json(),
                    "nomor_pembatalan");
    }
    // The cancellable bookings of a project, by id.
    QStringList calonBooking(const QByteArray &tok, const QByteArray &prj, const QByteArray &sumber = "5011")
    {
        // The sumber field selects the server's list. The default asks for bookings that may be
        // cancelled; "5006" asks for those ready for a contract, which leaves out bookings without
        // a booking-fee receipt. Both are asked with status 0, so a booking drops out once it is
        // cancelled.
        QStringList id;
        const bj::object o = lookup(QStringLiteral("Ctrl_11800_list/list_booking"), tok,
                                    "prj_id=" + prj + "&sumber=" + sumber + "&status=0&nomor=&cust=&unit=")
                                 .json();
        for (const bj::value &v : daftar(o, "daftarbooking"))
            id << teks(v.as_object(), "book_id");
        return id;
    }
    // The contracts of a project that the client offers for cancellation: standing, not moved to
    // another contract, credit not signed.
    QStringList calonKontrak(const QByteArray &tok, const QByteArray &prj)
    {
        // The rule is applied here and not by the server, which sends the contracts of the project
        // in any state. The test thus repeats the client's own selection on the server's data.
        QStringList id;
        const bj::array kontrak = daftar(
            lookup(QStringLiteral("Kontrak/getAll"), tok, "prj_id=" + prj + "&isHttpStatus=true").json(), "list_data");
        for (const bj::value &v : kontrak) {
            const bj::object &k = v.as_object();
            // A contract that was not moved either lacks new_arkon_id or carries "0", and both
            // must pass. An absent isAkad reads as empty text and so counts as not signed. A
            // contract such as 81002, whose credit is signed, fails the last condition.
            if (teks(k, "arkon_status") == u"0" && (!k.contains("new_arkon_id") || teks(k, "new_arkon_id") == u"0") &&
                teks(k, "isAkad") != u"1")
                id << teks(k, "arkon_id");
        }
        return id;
    }
    // Ids of the units open for sale in a project. The cancellation tests compare this list before
    // and after, since a cancelled sale has to give its unit back.
    QStringList unitTersedia(const QByteArray &tok, const QByteArray &prj)
    {
        QStringList id;
        const bj::array unit =
            daftar(lookup(QStringLiteral("Ctrl_11800_list/list_unit_persediaan_tersedia"), tok, "idprj=" + prj).json(),
                   "daftarView");
        for (const bj::value &v : unit)
            id << teks(v.as_object(), "sprop_id");
        return id;
    }
    // A cancellation body as the form sends it, these fields changed.
    static QByteArray bodyBatal(const Isian &isian)
    {
        // The defaults form an accepted kind of body once a sale and its project are filled in.
        // Only the names in this table are sent: a key of isian that is not listed here has no
        // effect, apart from uc_id below. An entry with empty text does replace the default, which
        // is how the tests send an empty category or reason.
        const std::pair<const char *, QString> bawaan[] = {{"uc_no", ""},
                                                           {"uc_tgl", QDate::currentDate().toString(Qt::ISODate)},
                                                           {"tran_jns", "B"},
                                                           {"book_id", ""},
                                                           {"arkon_id", "0"},
                                                           {"keterangan", "Konsumen mengundurkan diri"},
                                                           {"prj_id", ""},
                                                           {"uc_nominal", "0.00"},
                                                           {"uc_pot", ""},
                                                           {"uc_nom_pot", ""},
                                                           {"app_id", "0"},
                                                           {"uc_status", "0"},
                                                           {"uc_ket", "Mengundurkan Diri"},
                                                           {"uc_nom_ppn", ""},
                                                           {"uc_is_jurnal_ppn", "0"},
                                                           {"uc_nominal_ttp", ""},
                                                           {"uc_pot_ttp", ""},
                                                           {"uc_nom_pot_ttp", ""}};
        QByteArray b;
        // The id is sent only when the caller gives one. It names the record an update rewrites; a
        // create goes without it.
        if (isian.contains(QStringLiteral("uc_id")))
            b = "uc_id=" + QUrl::toPercentEncoding(isian.value(QStringLiteral("uc_id")));
        // The fields keep the order of the table, with a separator before each one but the first.
        // Encoding the values keeps spaces and slashes intact, so " btl/gar/0001 " reaches the
        // server with its blanks and can test the trimming there.
        for (const auto &[k, v] : bawaan)
            b += (b.isEmpty() ? "" : "&") + QByteArray(k) + '=' +
                 QUrl::toPercentEncoding(isian.value(QString::fromUtf8(k), v));
        return b;
    }
    // Posts a form to the create or update action, named by aksi, and returns the parsed answer. A
    // refusal is not an error here; the caller reads status and message.
    bj::object simpanBatal(const QByteArray &tok, const char *aksi, const Isian &isian)
    {
        return lookup(kBatal + QString::fromUtf8(aksi), tok, bodyBatal(isian)).json();
    }
    // Short form for the common case of storing a new cancellation.
    bj::object buatBatal(const QByteArray &tok, const Isian &isian) { return simpanBatal(tok, "create", isian); }

    // ---- Customer payments

    const QString kBayar = QStringLiteral("Pembayaran_konsumen/");

    // Rows of the payment list for these filters. As with daftarBatal, a refusal for want of rows
    // becomes an empty array, which is what the tests expect after a payment has been deleted.
    bj::array daftarBayar(const QByteArray &tok, const QByteArray &fields)
    {
        return daftar(lookup(kBayar + u"get_all", tok, fields).json(), "list_data");
    }
    // Voucher numbers in the order the server sent them, so that a comparison also fixes the order
    // of the list.
    static QStringList nomorBayar(const bj::array &a)
    {
        QStringList n;
        for (const bj::value &v : a)
            n << teks(v.as_object(), "cinv_byr_no");
        return n;
    }
    // The terms of a contract's arrears by arkond_id.
    QMap<QString, bj::object> tunggakan(const QByteArray &tok, const QByteArray &arkonId, bj::object *data = nullptr)
    {
        // Indexed by term id so that the tests can name a term without depending on its position.
        // Reading an id that is not there with [] yields an empty object, whose fields are empty
        // text and fail the comparison that follows.
        const bj::object o = lookup(kBayar + u"get_tunggakkan", tok, "arkon_id=" + arkonId).json();
        QMap<QString, bj::object> hasil;
        // The caller's data is written only when the answer holds a data object. After a refused
        // request it keeps its earlier content, so a variable used for several contracts is
        // meaningful only after a successful call.
        if (const bj::value *d = o.if_contains("data"); d && d->is_object()) {
            if (data)
                *data = d->get_object();
            // The terms are copied out of the answer, because the answer ends with this function.
            // If two terms had the same id, the later one would win.
            for (const bj::value &t : daftar(d->get_object(), "termin"))
                hasil.insert(teks(t.as_object(), "arkond_id"), t.as_object());
        }
        return hasil;
    }
    // A new-payment body as the payment form sends it, these fields changed.
    static QByteArray bodyBayar(const Isian &isian)
    {
        // The defaults pay 1,000,000.00 on term 8100902 of contract 81009. The amount appears in
        // cinv_byr_nom and again inside termin, and the server compares the two, so a test that
        // changes one has to change the other unless it wants the refusal. The voucher number is
        // empty by default and must be given for a create to succeed.
        const std::pair<const char *, QString> bawaan[] = {
            {"arkon_id", "81009"},
            {"cinv_byr_no", ""},
            {"cinv_byr_tgl", QDate::currentDate().toString(Qt::ISODate)},
            {"is_reclass", "0"},
            {"metode_byr_id", "1"},
            {"rek_id", "4"},
            {"rek_no", "0023456789"},
            {"cinv_byr_ket", "Uang Muka *KTR/BPM/0003*Bukit Permata"},
            {"cinv_byr_giro", ""},
            {"kui_no", ""},
            {"giro_tgl", QDate::currentDate().toString(Qt::ISODate)},
            {"cinv_byr_denda", "0"},
            {"pph_id", "0"},
            {"pph_persen", "0"},
            {"cinv_byr_nom", "1000000.00"},
            {"cinv_byr_lain", "0.00"},
            {"cinv_nom_adm", "0"},
            {"cinv_nom_ppn", "0.00"},
            {"cinv_byr_pph", "0"},
            {"cinv_byr_nom_total", "1000000.00"},
            {"is_pph_konsumen", "0"},
            {"termin", R"([{"arkond_id":"8100902","nom_bayar":"1000000.00"}])"},
            {"is_gen_termin_bayar", "0"},
            {"is_alokasi_denda", "0"},
            {"ppn_persen", "0"}};
        QByteArray b;
        // Sent only for an update, where it names the payment to change.
        if (isian.contains(QStringLiteral("cinv_byr_id")))
            b = "cinv_byr_id=" + QUrl::toPercentEncoding(isian.value(QStringLiteral("cinv_byr_id")));
        // Takes the caller's value where there is one and the default otherwise. Encoding is
        // essential here: termin is JSON full of quotes and brackets, and the note holds spaces
        // and slashes. Names outside the table are not sent.
        for (const auto &[k, v] : bawaan)
            b += (b.isEmpty() ? "" : "&") + QByteArray(k) + '=' +
                 QUrl::toPercentEncoding(isian.value(QString::fromUtf8(k), v));
        return b;
    }
    // Posts a payment form to create or update and returns the parsed answer, the counterpart of
    // simpanBatal for payments.
    bj::object simpanBayar(const QByteArray &tok, const char *aksi, const Isian &isian)
    {
        return lookup(kBayar + QString::fromUtf8(aksi), tok, bodyBayar(isian)).json();
    }

private slots:
    // Starts the sandbox and learns its ports. When a check in here fails, Qt Test runs none of
    // the test functions, so the others may assume that both ports are set.
    void initTestCase()
    {
        // The requests go to the loopback address; a proxy configured on the machine must not get
        // between the test and the sandbox.
        _nam.setProxy(QNetworkProxy::NoProxy);
        // Connected before the start so that the first lines of the log are caught too. Reading
        // the channel as it fills keeps the whole log in one place for cleanupTestCase.
        connect(&_proses, &QProcess::readyReadStandardError, this,
                [this] { _stderr += _proses.readAllStandardError(); });
        // Port 0 lets the system pick a free port for each server. Several runs on one machine
        // then do not collide, but the real ports are known only from the ready line below.
        _proses.start(QStringLiteral(LOTWISE_SANDBOX_BIN), {QStringLiteral("--port-kavera"), QStringLiteral("0"),
                                                            QStringLiteral("--port-pendamping"), QStringLiteral("0")});
        QVERIFY2(_proses.waitForStarted(5000), qPrintable(_proses.errorString()));
        QByteArray baris;
        QElapsedTimer t;
        t.start();
        // Output may arrive in pieces, so it is collected until a line end is seen. The inner wait
        // returns after half a second at most, which lets the loop check its limit of fifteen
        // seconds; if that runs out, the checks below fail on the incomplete line.
        while (!baris.contains('\n') && t.elapsed() < 15'000) {
            _proses.waitForReadyRead(500);
            baris += _proses.readAllStandardOutput();
        }
        // The ready line has three words, for example "SIAP kavera=40001 pendamping=40002".
        const QList<QByteArray> kata = baris.trimmed().split(' ');
        QCOMPARE(kata.size(), 3);
        QCOMPARE(kata[0], QByteArray("SIAP"));
        QVERIFY(kata[1].startsWith("kavera=") && kata[2].startsWith("pendamping="));
        // The prefixes are cut off by length: "kavera=" has 7 characters and "pendamping=" has 11.
        // Text that is not a number becomes 0 and is rejected by the last check.
        _kavera = kata[1].mid(7).toInt();
        _pendamping = kata[2].mid(11).toInt();
        QVERIFY(_kavera > 0 && _pendamping > 0 && _kavera != _pendamping);
    }

    void cleanupTestCase()
    {
        // On Unix terminate sends SIGTERM, a request to stop. The process has to handle it and
        // leave by itself: dying from the signal would show as a crash exit below.
        _proses.terminate();
        QVERIFY2(_proses.waitForFinished(20000), "the sandbox stops on SIGTERM");
        QCOMPARE(_proses.exitStatus(), QProcess::NormalExit);
        // Collects what was written between the last notification and the end of the process.
        // Without it the final log lines could be absent from the failure text and from the
        // searches below.
        _stderr += _proses.readAllStandardError();
        // The log is the message of a non-zero exit, since it is the only trace of what the
        // process met while stopping.
        QVERIFY2(_proses.exitCode() == 0, _stderr.constData());
        // One line per request.
        QVERIFY(_stderr.contains("[kavera] POST /api/Welcome/login 200\n"));
        // This needs a request for the manifest to have been made in the same run; manifest and
        // arsip make one. The login line above comes from the many calls of token.
        QVERIFY(_stderr.contains("[pendamping] GET /version.json 200\n"));
    }

    // A second copy on a port the first one listens on must not start (with SO_REUSEPORT it
    // would, and take half of the connections).
    void portSudahDipakai_data()
    {
        // The flag picks the server whose port is already taken. The other server of the second
        // copy gets port 0, so the collision under test is the sole reason for it to fail.
        QTest::addColumn<bool>("kavera");
        QTest::newRow("port Kavera") << true;
        QTest::newRow("port pendamping") << false;
    }

    // Starts a second sandbox next to the running one and expects it to give up by itself: exit
    // code 1, no ready line and a message that names the server and the port.
    void portSudahDipakai()
    {
        QFETCH(bool, kavera);
        QProcess kedua;
        kedua.start(QStringLiteral(LOTWISE_SANDBOX_BIN),
                    {QStringLiteral("--port-kavera"), QString::number(kavera ? _kavera : 0),
                     QStringLiteral("--port-pendamping"), QString::number(kavera ? 0 : _pendamping)});
        QVERIFY2(kedua.waitForStarted(5000), qPrintable(kedua.errorString()));
        // The second copy has to end without being told to. If it did start and listen, this wait
        // would run out and fail the test.
        QVERIFY(kedua.waitForFinished(15'000));
        QCOMPARE(kedua.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kedua.exitCode(), 1);
        QVERIFY(!kedua.readAllStandardOutput().contains("SIAP"));
        const QByteArray galat = kedua.readAllStandardError();
        // Builds the expected text for this row. With the first port at 40001 it reads "Port
        // Kavera 40001 sudah dipakai". Only a part of the error output has to match, since other
        // log lines may surround it.
        const QByteArray pesan = QByteArray("Port ") + (kavera ? "Kavera " : "pendamping ") +
                                 QByteArray::number(kavera ? _kavera : _pendamping) + " sudah dipakai";
        QVERIFY2(galat.contains(pesan), galat.constData());
    }

    void masuk_data()
    {
        // A row is one sign-in form and the message expected for it; the password is given in
        // clear and hashed by the helper.
        QTest::addColumn<QString>("uname");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("pesan"); // empty: accepted
        // The name is typed in capitals here, while the test expects the session to hold "kasir":
        // the account is found in any case, and the stored spelling is what comes back.
        QTest::newRow("user name in another case") << "KASIR"
                                                   << "demo123"
                                                   << "KRS"
                                                   << "";
        QTest::newRow("wrong password") << "kasir"
                                        << "demo12"
                                        << "KRS"
                                        << "Username atau password salah.";
        // An unknown user gets the same message as a wrong password, so the answer does not tell
        // which of the two was wrong.
        QTest::newRow("unknown user") << "kasir2"
                                      << "demo123"
                                      << "KRS"
                                      << "Username atau password salah.";
        QTest::newRow("unknown company") << "kasir"
                                         << "demo123"
                                         << "ABC"
                                         << "Kode perusahaan tidak terdaftar. Periksa kembali kode perusahaan Anda.";
        QTest::newRow("missing user name") << ""
                                           << "demo123"
                                           << "KRS"
                                           << "Username dan password wajib diisi.";
    }
    // Checks refused and accepted sign-ins with the same steps. The transport status is 200 in
    // both cases; the verdict is in the body.
    void masuk()
    {
        QFETCH(QString, uname);
        QFETCH(QString, password);
        QFETCH(QString, company);
        QFETCH(QString, pesan);
        const Jawaban j = SandboxTest::masuk(uname, password, company);
        QCOMPARE(j.status, 200);
        const bj::object o = j.json();
        // A refusal must also leave out datauser, so that no account data travels with a failed
        // sign-in. The return ends this row, because the checks after it read a session.
        if (!pesan.isEmpty()) {
            QVERIFY(!benar(o, "status"));
            QCOMPARE(teks(o, "message"), pesan);
            QVERIFY(!o.contains("datauser"));
            return;
        }
        QVERIFY(benar(o, "status"));
        // The answer goes through the client's own parser. This proves that the sandbox sends the
        // fields in the shape the program reads, not merely that they are there.
        const UserSession s = AuthService::fromLogin(o, company);
        // The token consists of three parts joined by dots. penolakanKavera uses "a.b.c", which
        // has the same outer shape but is not known to the server.
        QCOMPARE(s.token.split(u'.').size(), 3);
        QCOMPARE(s.username, QStringLiteral("kasir"));
        QCOMPARE(s.namaKaryawan, QStringLiteral("Rina Wulandari"));
        QCOMPARE(s.idKaryawan, QStringLiteral("1001"));
        QCOMPARE(s.perusahaan, QStringLiteral("PT Kencana Raya Sejahtera"));
        QCOMPARE(s.role, QStringLiteral("kasir"));
    }

    // The accounts of the README: job title and projects as documented.
    void akunDemo_data()
    {
        // A row gives the account, the job title the employee record must show and the number of
        // projects the account may see.
        QTest::addColumn<QString>("uname");
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<int>("proyek");
        QTest::newRow("cashier") << "kasir"
                                 << "KASIR" << 3;
        QTest::newRow("marketing") << "marketing"
                                   << "MARKETING" << 2;
        QTest::newRow("mortgage admin") << "kpr"
                                        << "ADMIN KPR" << 3;
        QTest::newRow("legal") << "legal"
                               << "STAFF LEGAL" << 4;
        QTest::newRow("project manager") << "pm"
                                         << "PROJECT MANAGER" << 3;
        QTest::newRow("manager") << "manajer"
                                 << "MGR FINANCE" << 5;
        QTest::newRow("IT administrator") << "admin"
                                          << "IT" << 5;
        QTest::newRow("sales admin") << "penjualan"
                                     << "ADM PENJUALAN" << 3;
        QTest::newRow("general") << "umum"
                                 << "STAFF UMUM" << 1;
        QTest::newRow("two task roles") << "tambahan"
                                        << "STAFF LEGAL" << 3;
    }
    void akunDemo()
    {
        // Follows one account through four answers: the sign-in gives the token and the employee
        // id, the id finds the job title, the project list is counted, and the employee list has
        // to contain the same id.
        QFETCH(QString, uname);
        QFETCH(QString, jabatan);
        QFETCH(int, proyek);
        const bj::object o = masuk(uname).json();
        const QByteArray tok = teks(o, "token").toUtf8();
        // The employee id is read from the sign-in and not written in the table, so the later
        // steps also prove that the sign-in and the employee records agree.
        const QString id = teks(o.at("datauser").as_object(), "idkaryawan");
        const bj::object k = lookup(QStringLiteral("Karyawan/get"), tok, "kry_id=" + id.toUtf8()).json();
        QCOMPARE(teks(k.at("data").as_object(), "jab_nm"), jabatan);
        // With isGeneral=0 the count depends on the account: the general account gets 1 project
        // and the manager 5, though both ask the same question.
        const bj::object p = lookup(QStringLiteral("Ctrl_11800_list/list_proyek"), tok, "isGeneral=0&prj_id=").json();
        QCOMPARE(int(daftar(p, "daftarProyek").size()), proyek);
        // Set once the id is seen and kept from then on, so the position in the list does not
        // matter.
        bool diDaftar = false;
        const bj::object semua = lookup(QStringLiteral("Karyawan/getAll"), tok).json();
        for (const bj::value &v : daftar(semua, "list_data"))
            diDaftar = diDaftar || teks(v.as_object(), "kry_id") == id;
        QVERIFY(diDaftar);
    }

    void penolakanKavera_data()
    {
        // The token column holds the literal token to send, except for "asli", which the test
        // replaces by one from a new sign-in. An empty value means that no Authorization header is
        // sent at all.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("tokenDipakai"); // "asli": a live token
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("pesan");
        const QString proyek = QStringLiteral("Ctrl_11800_list/list_proyek");
        QTest::newRow("no token") << proyek << QByteArray() << QByteArray("KRS") << 401 << "Token tidak valid";
        QTest::newRow("unknown token") << proyek << QByteArray("a.b.c") << QByteArray("KRS") << 401
                                       << "Token tidak valid";
        QTest::newRow("other company")
            << proyek << QByteArray("asli") << QByteArray("XYZ") << 401
            << "Kode perusahaan tidak sesuai dengan sesi. Silakan periksa kembali kode perusahaan.";
        // This row uses a live token and the right company, so that the path is the one thing
        // wrong and the answer is 404 rather than 401.
        QTest::newRow("unknown path") << "Ctrl_0/tidak_ada" << QByteArray("asli") << QByteArray("KRS") << 404
                                      << "Halaman tidak ditemukan";
    }
    void penolakanKavera()
    {
        // Unlike a refused sign-in, these refusals carry a real HTTP status, and the test compares
        // both the status and the message.
        QFETCH(QString, path);
        QFETCH(QByteArray, tokenDipakai);
        QFETCH(QByteArray, company);
        QFETCH(int, status);
        QFETCH(QString, pesan);
        const QByteArray tok = tokenDipakai == "asli" ? token(QStringLiteral("kasir")) : tokenDipakai;
        Header h = kepalaKavera(tok, company);
        // Removes the whole header instead of sending "Bearer " with nothing behind it. This
        // depends on kepalaKavera putting Authorization first.
        if (tok.isEmpty())
            h.removeFirst();
        // The company of the row goes into the header and into the form alike, so the "other
        // company" row is refused because it differs from the session and not because the two
        // places disagree.
        const Jawaban j = kirim("POST", kavera(path), h, "company=" + company);
        QCOMPARE(j.status, status);
        QCOMPARE(teks(j.json(), "message"), pesan);
    }

    // Every lookup answers with rows that carry the fields the client reads.
    void lookup_data()
    {
        // A row gives the path, the form fields as the client sends them, the key under which the
        // list is found, and the names each row of the answer has to carry. The list key differs
        // from call to call, for example daftarProyek, list_data or plain data.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QStringList>("bidang");
        QTest::newRow("projects") << "Ctrl_11800_list/list_proyek" << QByteArray("isGeneral=0&prj_id=")
                                  << "daftarProyek" << QStringList{"prj_id",  "prj_nm",   "prj_kd",      "prj_kota",
                                                                   "prj_alm", "prj_gmbr", "prj_gmbr_url"};
        QTest::newRow("deposit kinds") << "Ctrl_11000_master/labeltitipan" << QByteArray() << "labeltitipan"
                                       << QStringList{"link_id", "link_nama", "link_acuan"};
        QTest::newRow("payment ways") << "Ctrl_237_set_cara_pembayaran/get_list_setting" << QByteArray("prj_id=")
                                      << "data" << QStringList{"cons_id", "cons_nm", "cons_label", "detail_data"};
        QTest::newRow("marketing") << "Ctrl_11800_list/list_marketing" << QByteArray("prj_id=11&nama=&group=&alamat=")
                                   << "daftarMarketing"
                                   << QStringList{"kry_id", "kry_nm", "kry_group", "kry_atasan", "atasan_nm"};
        QTest::newRow("customers") << "Ctrl_11800_list/list_customer" << QByteArray("prj_id=14&nama=&alamat=")
                                   << "daftarcustomer"
                                   << QStringList{"cus_id",   "cus_kd",      "cus_nm",           "cus_identitas",
                                                  "cus_hp",   "cus_telp",    "cus_mail",         "cus_alm",
                                                  "cus_npwp", "cus_profesi", "cus_profesi_desc", "cus_alm_surat"};
        QTest::newRow("available units")
            << "Ctrl_11800_list/list_unit_persediaan_tersedia"
            << QByteArray("idprj=&idpjns=&tipe=&cluster=&nomor=&sumber=5005&subkategori_id=&tag=") << "daftarView"
            << QStringList{"sprop_id",     "prj_id",           "prj_nm",        "spjns_id",   "pjns_nm",
                           "tp_id",        "sprop_type",       "sprop_cluster", "sprop_blok", "sprop_luas_b",
                           "sprop_luas_t", "subkategori_nama", "prop_hrg_std",  "tags_list"};
        QTest::newRow("marketing groups") << "Ctrl_20302_marketing/listMarkGroup" << QByteArray("prj_id=0")
                                          << "list_data" << QStringList{"market_grp"};
        QTest::newRow("employees") << "Karyawan/getAll" << QByteArray("status=0&nama=&is_aktif=&is_all=&sumber=")
                                   << "list_data" << QStringList{"kry_id", "kry_nm", "jab_nm", "kry_status"};
        QTest::newRow("bookings") << "Booking/getAll"
                                  << QByteArray("prj_id=11&book_no=&is_periode=0&tanggal_awal=&tanggal_akhir=")
                                  << "list_booking"
                                  << QStringList{"book_id",    "book_no", "book_tgl", "book_jthtempo", "prj_id",
                                                 "sprop_blok", "cus_nm",  "mrk_nm",   "book_nom",      "book_cancel"};
        QTest::newRow("contracts") << "Kontrak/getAll"
                                   << QByteArray("prj_id=17&arkon_no=&is_periode=&isHttpStatus=true") << "list_data"
                                   << QStringList{"arkon_id",     "arkon_no",     "arkon_tgl",    "book_no",
                                                  "cus_nm",       "sprop_blok",   "arkon_status", "label",
                                                  "warna",        "arkon_nom",    "persen_bayar", "arkon_cr_byr",
                                                  "old_arkon_no", "new_arkon_id", "bnk_nm"};
        QTest::newRow("booking fees") << "Terima_booking_fee/getAll" << QByteArray("prj_id=11") << "list_data"
                                      << QStringList{"trmb_id", "trmb_no", "trmb_tgl", "book_id", "trmb_nom"};
        QTest::newRow("income tax") << "Ctrl_11800_list/list_pph" << QByteArray("menu_id=711") << "daftarPPH"
                                    << QStringList{"pph_id", "pph_nm", "pph_nom"};
        QTest::newRow("accounts") << "Ctrl_11800_list/list_rekening" << QByteArray() << "daftarrekening"
                                  << QStringList{"rek_id", "rek_nomor", "bnk_nm", "rek_add2"};
        QTest::newRow("unit tags") << "Tag/getAll" << QByteArray("tag_id=&tag_title=&modul=unit_stock") << "tag"
                                   << QStringList{"tag_id", "tag_title", "tag_color"};
    }
    // One body for the whole table, run as the administrator, who sees five projects. A field has
    // to be present, but it may be empty.
    void lookup()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, fields);
        QFETCH(QString, kunci);
        QFETCH(QStringList, bidang);
        const Jawaban j = SandboxTest::lookup(path, token(QStringLiteral("admin")), fields);
        QCOMPARE(j.status, 200);
        const bj::object o = j.json();
        QVERIFY(benar(o, "status"));
        // A reference into o, which therefore has to stay a named variable for the rest of the
        // function.
        const bj::array &baris = daftar(o, kunci.toStdString());
        // Demanding three rows keeps the loop from passing on an empty or nearly empty list.
        QVERIFY(baris.size() >= 3);
        for (const bj::value &v : baris) {
            const bj::object &r = v.as_object();
            for (const QString &b : bidang)
                // The employee 1304 is the seed's one row without a name.
                QVERIFY2(r.contains(b.toStdString()) || (b == u"kry_nm" && teks(r, "kry_id") == u"1304"),
                         qPrintable(b));
            // For the list of available units the status has to be "0" in each row: a unit that is
            // sold or booked must not be offered.
            if (kunci == u"daftarView")
                QCOMPARE(teks(r, "prop_status"), QStringLiteral("0"));
        }
    }

    // Projects with a picture point their logo address at the sandbox on its own port; the
    // picture answers a plain GET without a session, an unknown one 404.
    void logoProyek()
    {
        // Takes the picture addresses from the project list and fetches them just as they were
        // sent. The port is chosen by the system at the start, so the address cannot be a fixed
        // text; the comparison with _kavera shows that it was built for this process.
        const bj::object o =
            lookup(QStringLiteral("Ctrl_11800_list/list_proyek"), token(QStringLiteral("admin")), "isGeneral=1&prj_id=")
                .json();
        QStringList dengan;
        for (const bj::value &v : daftar(o, "daftarProyek")) {
            const bj::object &r = v.as_object();
            // Projects without a picture are passed over; the comparison after the loop makes sure
            // that this does not hide the ones that should have one.
            if (teks(r, "prj_gmbr").isEmpty())
                continue;
            dengan << teks(r, "prj_kd");
            const QUrl url(teks(r, "prj_gmbr_url"));
            QCOMPARE(url.port(), _kavera);
            const Jawaban j = kirim("GET", url);
            QCOMPARE(j.status, 200);
            // Decoding the bytes proves that a real image came, not just some body with status
            // 200.
            QVERIFY(!QImage::fromData(j.body).isNull());
        }
        // Names the two projects with a picture in list order. Without this check the loop above
        // would also pass if no project had one.
        QCOMPARE(dengan, (QStringList{"GAR", "BPM"}));
        QCOMPARE(kirim("GET", QUrl(QStringLiteral("http://127.0.0.1:%1/assets/images/prj_no_image.png").arg(_kavera)))
                     .status,
                 404);
    }

    // Every live booking may be cancelled; only those with a booking-fee receipt are ready for a
    // contract.
    void bookingSiapKontrak_data()
    {
        // For each project the table holds two lists, and the ready one is a part of the
        // cancellable one. In GAR, 70004 is cancellable but not ready, so it appears on one side
        // only.
        QTest::addColumn<QByteArray>("prj");
        QTest::addColumn<QStringList>("batal");
        QTest::addColumn<QStringList>("siap");
        QTest::newRow("GAR") << QByteArray("11") << QStringList({"70001", "70002", "70004", "70015", "70017"})
                             << QStringList({"70001", "70002", "70015", "70017"});
        QTest::newRow("TSN") << QByteArray("14") << QStringList({"70007", "70020"}) << QStringList({"70007"});
        QTest::newRow("BPM") << QByteArray("17")
                             << QStringList({"70009", "70011", "70023", "70201", "70202", "70203", "70204", "70205",
                                             "70209", "70210", "70211", "70212"})
                             << QStringList(
                                    {"70009", "70023", "70201", "70202", "70203", "70204", "70205", "70210", "70211"});
    }
    // Reads the seeded state, so it has to run before kontrak uses up 70002 and before the
    // cancellation tests take 70014 and others away.
    void bookingSiapKontrak()
    {
        QFETCH(QByteArray, prj);
        QFETCH(QStringList, batal);
        QFETCH(QStringList, siap);
        const QByteArray tok = token(QStringLiteral("penjualan"));
        QCOMPARE(calonBooking(tok, prj), batal);
        QCOMPARE(calonBooking(tok, prj, "5006"), siap);
    }

    void bookingDanBookingFee()
    {
        const QByteArray tok = token(QStringLiteral("kasir"));
        // the period filter: today's bookings only
        const QByteArray hari = QDate::currentDate().toString(Qt::ISODate).toUtf8();
        // Both ends of the period are today: the range includes its limits, so exactly the one
        // booking dated today remains.
        const bj::object per = lookup(QStringLiteral("Booking/getAll"), tok,
                                      "prj_id=11&is_periode=1&tanggal_awal=" + hari + "&tanggal_akhir=" + hari)
                                   .json();
        const bj::array &hariIni = daftar(per, "list_booking");
        QCOMPARE(hariIni.size(), std::size_t(1));
        const QString id = teks(hariIni.at(0).as_object(), "book_id");
        QCOMPARE(teks(hariIni.at(0).as_object(), "book_tgl"), QString::fromUtf8(hari));

        // The same booking is read again by id. The detail adds the payment schedule to what the
        // list shows, and the key "hari" must not appear in the answer.
        const bj::object detail = lookup(QStringLiteral("Booking/getById"), tok, "book_id=" + id.toUtf8()).json();
        const bj::object &b = daftar(detail, "booking").at(0).as_object();
        QVERIFY(b.contains("jadwal_pembayaran_cicilan"));
        QVERIFY(!b.contains("hari"));

        // the booking-fee state follows the receipts of the booking
        const bj::object bf =
            lookup(QStringLiteral("Terima_booking_fee/get_booking_detail"), tok, "book_id=" + id.toUtf8()).json();
        // The open booking fee is recomputed from the other two figures, the agreed fee less what
        // was received, so the check holds whatever amounts the seed gives this booking.
        const bj::object &d = bf.at("data").as_object();
        QCOMPARE(teks(d, "saldo_booking_fee").toLongLong(),
                 teks(d, "book_nom").toLongLong() - teks(d, "total_sdh_nom_terima").toLongLong());
        // An id that does not exist has to be refused rather than answered with an empty record.
        const bj::object tidak =
            lookup(QStringLiteral("Terima_booking_fee/get_booking_detail"), tok, "book_id=999").json();
        QVERIFY(!benar(tidak, "status"));
    }

    void klienBooking()
    {
        // The real client reads the seeded bookings and booking fees.
        const uji::FolderDataUji folder;
        // Redirects the client's server addresses to this sandbox. The setting is shared by the
        // whole program, so it is put back at the end of the test.
        alamat::aturUntukUji(QStringLiteral("http://127.0.0.1:%1/api").arg(_kavera), QString(),
                             QStringLiteral("http://127.0.0.1:%1").arg(_pendamping));
        // A session put together by hand with the three fields set here; the token comes from a
        // real sign-in, because the sandbox checks it.
        UserSession s;
        s.token = QString::fromUtf8(token(QStringLiteral("kasir")));
        s.username = QStringLiteral("kasir");
        s.company = QStringLiteral("KRS");
        KaveraApi api(s);

        // The list must be readable by the client's own types. The loop asks for a parsed date, a
        // known status, a price above 0 and a customer in each row, which would reveal a value the
        // client cannot interpret.
        const QList<BookingRingkas> semua = uji::tunggu(api.fetchBooking(QStringLiteral("11")));
        QCOMPARE(semua.size(), 9);
        for (const BookingRingkas &b : semua) {
            QVERIFY(b.tanggal && b.status);
            QVERIFY(b.harga > 0 && !b.konsumen.isEmpty());
        }
        const QDate hariIni = QDate::currentDate();
        // The same call with a period of one day has to find the single booking of today, the one
        // bookingDanBookingFee reads in raw form.
        QCOMPARE(uji::tunggu(api.fetchBooking(QStringLiteral("11"), hariIni, hariIni)).size(), 1);

        // The detail of the first listed booking is compared with the list entry it came from, so
        // no id or amount needs to be written here.
        const BookingDetail d = uji::tunggu(api.fetchBookingDetail(semua[0].id));
        QCOMPARE(d.s("book_id"), semua[0].id);
        QVERIFY(d.jadwalPembayaranCicilan.size() >= 2);
        // The client's detail is expected to hold the instalments in order of their term number.
        QVERIFY(std::is_sorted(d.jadwalPembayaranCicilan.begin(), d.jadwalPembayaranCicilan.end(),
                               [](const TerminDetail &a, const TerminDetail &b) { return a.termin < b.termin; }));

        const DetailBookingFee bf = uji::tunggu(api.fetchDetailBookingFee(semua[0].id));
        QCOMPARE(bf.bookingFee(), semua[0].bookingFee);
        QCOMPARE(bf.ppnPersen(), 11.0);
        const QList<PenerimaanBf> terima = uji::tunggu(api.fetchPenerimaanBf(QStringLiteral("11")));
        QVERIFY(!terima.isEmpty());
        // Adds up the receipts that belong to the first booking. The sum has to equal the figure
        // the detail call reports as received, which ties two separate answers together.
        qint64 diterima = 0;
        for (const PenerimaanBf &p : terima) {
            QCOMPARE(p.proyekId, QStringLiteral("11"));
            if (p.bookId == semua[0].id)
                diterima += p.nominal;
        }
        QCOMPARE(bf.sudahDiterima(), diterima);
        QCOMPARE(uji::tunggu(api.fetchPph()).size(), 3);
        const QList<Rekening> rek = uji::tunggu(api.fetchRekening());
        // At least one account has to be recognised as cash by the client's own test; which one it
        // is does not matter here.
        QVERIFY(std::any_of(rek.begin(), rek.end(), [](const Rekening &r) { return r.kas(); }));
        // Ends the redirection made at the start, so that later code sees the normal addresses
        // again.
        alamat::pulihkan();
    }

    // Goes through the life of a contract in order: the filters of the list, the links between
    // bookings and contracts, one detail, the next number, refused creates and then a real one.
    // The create at the end is permanent: booking 70002 stays a contract for the rest of the run.
    void kontrak()
    {
        const QByteArray tok = token(QStringLiteral("penjualan"));
        // Returns the rows by value, since the answer they come from ends with the call.
        const auto daftarKontrak = [&](const QByteArray &fields) {
            return daftar(lookup(QStringLiteral("Kontrak/getAll"), tok, fields).json(), "list_data");
        };
        const auto nomor = [](const bj::array &a) {
            QStringList n;
            for (const bj::value &v : a)
                n << teks(v.as_object(), "arkon_no");
            return n;
        };
        QCOMPARE(nomor(daftarKontrak("prj_id=11")), QStringList({"KTR/GAR/0001", "KTR/GAR/0002"}));
        // An empty project stands for all projects. The total of 17 is that of the seed, so it is
        // taken before this test stores a contract of its own.
        QCOMPARE(daftarKontrak("prj_id=").size(), std::size_t(17));
        QCOMPARE(nomor(daftarKontrak("prj_id=11&arkon_status=2")), QStringList({"KTR/GAR/0001"}));
        // The unit is asked for in lower case and the next filter gives part of a name: the
        // filters ignore case and match inside the text.
        QCOMPARE(nomor(daftarKontrak("prj_id=17&sprop_blok=e-02")), QStringList({"KTR/BPM/0003"}));
        QCOMPARE(nomor(daftarKontrak("prj_id=&cus_nm=aini")), QStringList({"KTR/TSN/0002", "KTR/TSN/0003"}));
        // The period is on the contract date: 45 days ago, and never the contract without a date.
        const QDate hari = QDate::currentDate();
        // Limits as days relative to today, because the seeded dates move with the calendar. -46
        // and -44 enclose a contract made 45 days ago without touching the limits themselves.
        const auto periode = [&](int dari, int sampai) -> QByteArray {
            return "is_periode=1&tanggal_awal=" + hari.addDays(dari).toString(Qt::ISODate).toUtf8() +
                   "&tanggal_akhir=" + hari.addDays(sampai).toString(Qt::ISODate).toUtf8();
        };
        QCOMPARE(nomor(daftarKontrak("prj_id=11&" + periode(-46, -44))), QStringList({"KTR/GAR/0002"}));
        QVERIFY(!nomor(daftarKontrak("prj_id=17&" + periode(-3650, 3650))).contains("KTR/BPM/0001"));
        // The contract without a date is in the list when no period is asked for. The check before
        // it, with ten years to either side, therefore shows that the period filter left it out
        // and not that it is absent.
        QVERIFY(nomor(daftarKontrak("prj_id=17")).contains("KTR/BPM/0001"));
        // No match is answered with status false and a message, the same way as for the other
        // lists of this server.
        const bj::object kosong = lookup(QStringLiteral("Kontrak/getAll"), tok, "prj_id=999").json();
        QVERIFY(!benar(kosong, "status"));
        QCOMPARE(teks(kosong, "message"), QStringLiteral("Data tidak ditemukan"));

        // Every booking in state Kontrak has its standing contract; every moved one (Peralihan)
        // a contract of state 3 whose follow-up names it.
        const bj::array semua = daftarKontrak("prj_id=");
        // Both lists cover all projects, so that the links can be followed from either side.
        const bj::array booking =
            daftar(lookup(QStringLiteral("Booking/getAll"), tok, "prj_id=").json(), "list_booking");
        for (const bj::value &v : booking) {
            const bj::object &b = v.as_object();
            const QString status = teks(b, "book_cancel");
            // Only bookings that became a contract ("2") or were moved ("3") have a contract to
            // look for.
            if (status != u"2" && status != u"3")
                continue;
            // Collects the states of the contracts that name this booking. There can be more than
            // one, so the check asks whether a fitting state is among them.
            QStringList kode;
            for (const bj::value &k : semua)
                if (teks(k.as_object(), "book_id") == teks(b, "book_id"))
                    kode << teks(k.as_object(), "arkon_status");
            // A booking in state "2" needs a standing contract ("0") and a moved one needs a moved
            // contract ("3"). A closed contract ("2") is accepted in both cases.
            QVERIFY2(kode.contains(status == u"2" ? "0" : "3") || kode.contains("2"), qPrintable(teks(b, "book_id")));
        }
        for (const bj::value &v : semua) {
            const bj::object &k = v.as_object();
            if (teks(k, "arkon_status") != u"3")
                continue;
            // Finds the follow-up by id and then looks back: the old contract names the new one by
            // id, and the new one names the old one by number. Both directions have to agree.
            const auto lanjut = std::find_if(semua.begin(), semua.end(), [&](const bj::value &x) {
                return teks(x.as_object(), "arkon_id") == teks(k, "new_arkon_id");
            });
            // The iterator is checked before it is used, and the message names the contract whose
            // follow-up is not in the list.
            QVERIFY2(lanjut != semua.end(), qPrintable(teks(k, "arkon_no")));
            QCOMPARE(teks(lanjut->as_object(), "old_arkon_no"), teks(k, "arkon_no"));
        }

        // One contract with its schedule.
        const bj::object detail = lookup(QStringLiteral("Kontrak/getById"), tok, "arkon_id=81009").json();
        const bj::array &satu = daftar(detail, "kontrak");
        // The detail arrives as a list that must hold exactly one entry for the id asked for.
        QCOMPARE(satu.size(), std::size_t(1));
        const bj::array &jadwal = daftar(satu.at(0).as_object(), "jadwal_pembayaran_cicilan");
        QVERIFY(jadwal.size() >= 3);
        // Here the fields must have content and not merely be present, since an instalment without
        // an id, date or amount would be of no use to a payment.
        for (const char *k : {"arkond_id", "arkond_termin", "arkond_jns_byr", "arkond_tgl", "arkond_subtotal"})
            QVERIFY2(!teks(jadwal.at(0).as_object(), k).isEmpty(), k);
        // An unknown id is refused.
        QVERIFY(!benar(lookup(QStringLiteral("Kontrak/getById"), tok, "arkon_id=1").json(), "status"));

        // The number of a new contract: per project and month.
        const QByteArray bulan = hari.toString(QStringLiteral("yyMM")).toUtf8();
        const QByteArray tgl = hari.toString(Qt::ISODate).toUtf8();
        // The seeded numbers such as KTR/GAR/0002 have no month part and do not count for the new
        // form, so the first number of this month ends in 0001 although the project already has
        // contracts.
        QCOMPARE(teks(lookup(QStringLiteral("Kontrak/getKontrak_nomor"), tok,
                             "arkon_tgl=" + tgl + "&prj_id=11&mrk_id=&prop_id=5003")
                          .json(),
                      "new_kontrak_nomor"),
                 QStringLiteral("KTR/GAR/%1/0001").arg(QString::fromUtf8(bulan)));

        // The create, refused and then made.
        const QByteArray jadwalBaru = QUrl::toPercentEncoding(
            QStringLiteral("[{\"arkond_id\":1,\"arkond_termin\":\"1\",\"arkond_jns_byr\":\"71\",\"arkond_tgl\":\"%1\","
                           "\"arkond_nom\":\"4504504.50\",\"arkond_subtotal\":\"5000000.00\"}]")
                .arg(QString::fromUtf8(tgl)));
        // Sends a create for one booking. The number and the schedule have to be passed in encoded
        // form already: "%5B%5D" is the empty list "[]". An empty number asks the server to take
        // the next one.
        const auto buat = [&](const QByteArray &bookId, const QByteArray &no, const QByteArray &cicilan) {
            return lookup(QStringLiteral("Kontrak/create"), tok,
                          "arkon_id=0&arkon_no=" + no + "&arkon_tgl=" + tgl + "&book_id=" + bookId +
                              "&arkon_termin_cicilan=" + cicilan + "&arkon_termin_titipan=%5B%5D")
                .json();
        };
        // The creates run while this table is being filled, in the order written. Three of them
        // use booking 70002, which is accepted right afterwards, so a refused create must not
        // leave the booking changed. In "ktr%2Fgar%2F0002+" the plus stands for a space: the
        // number in use is recognised in lower case and with a blank behind it.
        const std::pair<bj::object, const char *> tolakan[] = {
            {buat("79999", "", jadwalBaru), "Data booking tidak ditemukan"},
            {buat("70005", "", jadwalBaru), "Booking sudah berstatus Batal."},
            {buat("70003", "", jadwalBaru), "Booking ini sudah memiliki kontrak."},
            {buat("70002", "", "%5B%5D"), "Jadwal pembayaran kontrak kosong."},
            {buat("70002", "ktr%2Fgar%2F0002+", jadwalBaru), "Nomor kontrak sudah digunakan."},
            {buat("70002", "", "x"), "Jadwal pembayaran tidak valid."},
        };
        for (const auto &[o, pesan] : tolakan) {
            QVERIFY(!benar(o, "status"));
            QCOMPARE(teks(o, "message"), QString::fromUtf8(pesan));
        }
        // Now the same booking with a good schedule and no number. The number it gets has to be
        // the one that was announced before the refusals, which shows that those used none up.
        const bj::object dibuat = buat("70002", "", jadwalBaru);
        QVERIFY(benar(dibuat, "status"));
        const QString nomorBaru = QStringLiteral("KTR/GAR/%1/0001").arg(QString::fromUtf8(bulan));
        QCOMPARE(teks(dibuat, "arkon_no"), nomorBaru);
        QVERIFY(nomor(daftarKontrak("prj_id=11")).contains(nomorBaru));
        const bj::object baru =
            daftar(
                lookup(QStringLiteral("Kontrak/getById"), tok, "arkon_id=" + teks(dibuat, "arkon_id").toUtf8()).json(),
                "kontrak")
                .at(0)
                .as_object();
        // The create sent only the booking id. The booking number and the customer in the stored
        // contract were filled in by the server from that booking.
        QCOMPARE(teks(baru, "book_no"), QStringLiteral("BK/GAR/0002"));
        QCOMPARE(teks(baru, "cus_nm"), QStringLiteral("Eka Putri Handayani"));
        // The amount was sent as 4504504.50 and is stored in whole units, rounded up to 4504505.
        QCOMPARE(teks(daftar(baru, "jadwal_pembayaran_cicilan").at(0).as_object(), "arkond_nom"),
                 QStringLiteral("4504505"));
        // Its terms are named the way payments allocate to them, and its arrears list them.
        const QString termin = teks(dibuat, "arkon_id") + u"01";
        // The term was sent with the id 1 and gets a new one made of the contract id and its
        // two-digit place. In the same way 8100902 is the second term of contract 81009.
        QCOMPARE(teks(daftar(baru, "jadwal_pembayaran_cicilan").at(0).as_object(), "arkond_id"), termin);
        const bj::object tagihan = lookup(QStringLiteral("Pembayaran_konsumen/get_tunggakkan"), tok,
                                          "arkon_id=" + teks(dibuat, "arkon_id").toUtf8())
                                       .json();
        // The arrears must list the term under the same id; otherwise a payment on the new
        // contract could not be matched to it.
        QCOMPARE(teks(daftar(tagihan.at("data").as_object(), "termin").at(0).as_object(), "arkond_id"), termin);
        // The booking is a contract now: no longer ready, refused a second time.
        const bj::object b =
            daftar(lookup(QStringLiteral("Booking/getById"), tok, "book_id=70002").json(), "booking").at(0).as_object();
        QCOMPARE(teks(b, "book_cancel"), QStringLiteral("2"));
        QCOMPARE(teks(b, "status_label"), QStringLiteral("Kontrak"));
        // Asked without a source or a state. The booking has to be gone from this list too.
        const bj::object siap = lookup(QStringLiteral("Ctrl_11800_list/list_booking"), tok, "prj_id=11").json();
        for (const bj::value &v : daftar(siap, "daftarbooking"))
            QVERIFY(teks(v.as_object(), "book_id") != u"70002");
        // The same create again, with nothing changed: it is now refused because of the booking,
        // not because of the number, which was left empty.
        QCOMPARE(teks(buat("70002", "", jadwalBaru), "message"), QStringLiteral("Booking ini sudah memiliki kontrak."));
        // Storing the contract moved the counter, so the preview that gave 0001 before now gives
        // 0002.
        QCOMPARE(teks(lookup(QStringLiteral("Kontrak/getKontrak_nomor"), tok,
                             "arkon_tgl=" + tgl + "&prj_id=11&mrk_id=&prop_id=5003")
                          .json(),
                      "new_kontrak_nomor"),
                 QStringLiteral("KTR/GAR/%1/0002").arg(QString::fromUtf8(bulan)));
    }

    // ---- Cancellations

    // The cancellation list of a project comes whole unless pages are asked for; the filters
    // narrow it as sent.
    void pembatalanDaftar()
    {
        // Relies on the seeded cancellations alone: 22 in project 14, none in project 20, 26 in
        // all. It therefore has to stand before the tests that store new ones.
        const QByteArray tok = token(QStringLiteral("penjualan"));
        // The filters as the client sends them when nothing is entered. Empty values must not
        // narrow the list.
        const QByteArray semua = "is_periode=0&tanggal_awal=&tanggal_akhir=&uc_no=&cus_nm=&sprop_blok=&tran_jns=&"
                                 "search=&orderby=&isHttpStatus=true";
        // A limit of 20 is sent along, but with paginate=false it must be ignored: 22 rows come
        // back.
        const bj::array utuh = daftarBatal(tok, "prj_id=14&page=1&limit=20&paginate=false&" + semua);
        QCOMPARE(utuh.size(), std::size_t(22));
        // Every key the list and the detail read.
        for (const bj::value &v : utuh)
            for (const char *k : {"uc_id",
                                  "uc_no",
                                  "tran_jns",
                                  "book_id",
                                  "arkon_id",
                                  "no_reff",
                                  "tgl_reff",
                                  "uc_ket",
                                  "keterangan",
                                  "cus_nm",
                                  "cus_kd",
                                  "sprop_blok",
                                  "sprop_cluster",
                                  "sprop_type",
                                  "cara_bayar_label",
                                  "bnk_nm",
                                  "mrk_nm",
                                  "usr_nm",
                                  "approval_status",
                                  "nom_penjualan",
                                  "nom_bfee_diterima",
                                  "nom_angsuran_diterima",
                                  "uc_nominal",
                                  "uc_nominal_ttp",
                                  "uc_nom_pot",
                                  "uc_nom_pot_ttp",
                                  "uc_pot",
                                  "uc_pot_ttp",
                                  "nom_total_telah_kembali",
                                  "nom_saldo_kembali",
                                  "jenis_cancel",
                                  "is_peralihan"})
                QVERIFY2(v.as_object().contains(k), k);

        // The same request with pages on gives the first 20 rows, and total still reports all 22
        // so that a client can tell that there is more.
        const bj::object hal1 =
            lookup(kBatal + "getAll", tok, "prj_id=14&page=1&limit=20&paginate=true&" + semua).json();
        QCOMPARE(daftar(hal1, "list_pembatalan").size(), std::size_t(20));
        QCOMPARE(hal1.at("total").to_number<int>(), 22);
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&page=2&limit=20&paginate=true&" + semua)),
                 QStringList({"BTL/TSN/0021", "BTL/TSN/0022"}));
        // A page after the last one is answered like an empty search, with a refusal and its
        // message. Pages 1 and 2 hold 20 and 2 rows, so page 3 has none.
        QCOMPARE(teks(lookup(kBatal + "getAll", tok, "prj_id=14&page=3&limit=20&paginate=true").json(), "message"),
                 QStringLiteral("Data tidak ditemukan"));

        // The kind is matched in either case; without a project the same filter reaches across the
        // projects.
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&tran_jns=k")), QStringList({"BTL/TSN/0021"}));
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=&tran_jns=K")), QStringList({"BTL/TSN/0021", "BTL/BPM/0001"}));
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&cus_nm=arif")), QStringList({"BTL/TSN/0005", "BTL/TSN/0010"}));
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&sprop_blok=c-03")),
                 QStringList({"BTL/TSN/0001", "BTL/TSN/0011"}));
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&uc_no=0009")), QStringList({"BTL/TSN/0009"}));
        // The text arrives as " sakura  GANTI ", with blanks around it and two between the words.
        // Neither the extra blanks nor the case may change what is found.
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&search=%20sakura++GANTI%20")),
                 QStringList({"BTL/TSN/0005", "BTL/TSN/0013", "BTL/TSN/0022"}));
        // Only the first two rows are compared. They are enough to show that the order was turned
        // round.
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=14&orderby=uc_tgl%20desc")).mid(0, 2),
                 QStringList({"BTL/TSN/0022", "BTL/TSN/0021"}));
        // The period is on the cancellation date and leaves out the one without a date.
        const QDate hari = QDate::currentDate();
        const QByteArray periode = "is_periode=1&tanggal_awal=" + hari.addDays(-3650).toString(Qt::ISODate).toUtf8() +
                                   "&tanggal_akhir=" + hari.toString(Qt::ISODate).toUtf8();
        // 21 of the 22 remain although the range covers ten years up to today. The one left out is
        // the cancellation without a date.
        const QStringList berperiode = nomorBatal(daftarBatal(tok, "prj_id=14&" + periode));
        QCOMPARE(berperiode.size(), 21);
        QVERIFY(!berperiode.contains("BTL/TSN/0009"));
        QCOMPARE(teks(lookup(kBatal + "getAll", tok, "prj_id=20&paginate=false").json(), "message"),
                 QStringLiteral("Data tidak ditemukan"));

        // Every cancelled booking has its one cancellation, of both kinds: a contract's names it
        // and its cancelled contract; BK/GAR/0005 (70005) was cancelled twice on one day, and each
        // cancellation names the unit.
        const bj::array seluruh = daftarBatal(tok, "prj_id=");
        const bj::array kontrak = daftar(lookup(QStringLiteral("Kontrak/getAll"), tok, "prj_id=").json(), "list_data");
        // Counts cancellations by way of the bookings: one for each cancelled booking, plus the
        // extra one where a booking has two.
        int batal = 0;
        const bj::array dibatalkan =
            daftar(lookup(QStringLiteral("Booking/getAll"), tok, "prj_id=&book_cancel=1").json(), "list_booking");
        for (const bj::value &v : dibatalkan) {
            ++batal;
            const QString id = teks(v.as_object(), "book_id");
            const auto milik = [&](const bj::value &r) { return teks(r.as_object(), "book_id") == id; };
            const auto kali = std::count_if(seluruh.begin(), seluruh.end(), milik);
            QVERIFY2(kali == (id == u"70005" ? 2 : 1), qPrintable(id));
            // Adds what goes beyond the first cancellation. For 70005, with two, this is 1; for
            // the others it is 0.
            batal += int(kali) - 1;
            // The search cannot fail here, because the count above has just been checked to be at
            // least 1. With two cancellations it takes the first.
            const bj::object &r = std::find_if(seluruh.begin(), seluruh.end(), milik)->as_object();
            QCOMPARE(teks(r, "prj_id"), teks(v.as_object(), "prj_id"));
            QCOMPARE(teks(r, "prop_id"), teks(v.as_object(), "prop_id"));
            // A cancellation of kind K must lead to a contract that is itself cancelled and
            // belongs to the same booking. The other kind carries "0" in place of a contract.
            if (teks(r, "tran_jns") == u"K") {
                const auto k = std::find_if(kontrak.begin(), kontrak.end(), [&](const bj::value &x) {
                    return teks(x.as_object(), "arkon_id") == teks(r, "arkon_id");
                });
                QVERIFY(k != kontrak.end());
                QCOMPARE(teks(k->as_object(), "arkon_status"), QStringLiteral("1"));
                QCOMPARE(teks(k->as_object(), "book_id"), id);
            } else {
                QCOMPARE(teks(r, "arkon_id"), QStringLiteral("0"));
            }
        }
        // 25 cancelled bookings and the one extra cancellation make 26. As the whole list has the
        // same size, no cancellation exists without a cancelled booking.
        QCOMPARE(batal, 26);
        QCOMPARE(int(seluruh.size()), batal);

        // The money of each: the refund still open is the refund less what was paid back.
        QStringList ciri;
        // Recomputes the refund of each row: funds less deduction, plus deposits less their
        // deduction. For BTL/BPM/0001 that is 38,000,000 - 3,800,000 + 6,000,000 - 0 = 40,200,000;
        // all of it has been paid back, so 0 is left open.
        for (const bj::value &v : seluruh) {
            const bj::object &r = v.as_object();
            const qint64 dana = angka(r, "uc_nominal"), potongan = angka(r, "uc_nom_pot"),
                         titipan = angka(r, "uc_nominal_ttp"), potonganTitipan = angka(r, "uc_nom_pot_ttp"),
                         kembali = dana - potongan + titipan - potonganTitipan,
                         telah = angka(r, "nom_total_telah_kembali");
            // The limits that keep the refund from becoming negative: a deduction may not exceed
            // what it is taken from, and no more may have been paid back than is due.
            QVERIFY(potongan <= dana && potonganTitipan <= titipan && telah <= kembali);
            QCOMPARE(angka(r, "nom_saldo_kembali"), kembali - telah);
            // The loop also notes which special cases it met. They are needed by the check after
            // it.
            if (telah > 0 && telah < kembali)
                ciri << "sebagian";
            if (potongan == 0 && potonganTitipan > 0)
                ciri << "titipan saja";
            if (!r.contains("uc_tgl"))
                ciri << "tanpa tanggal";
            // The flag has to follow the category: "1" for "Ganti Unit" and "0" for the rest.
            QCOMPARE(teks(r, "is_peralihan"),
                     teks(r, "uc_ket") == u"Ganti Unit" ? QStringLiteral("1") : QStringLiteral("0"));
            if (teks(r, "is_peralihan") == u"1")
                ciri << "ganti unit";
        }
        // Makes sure that the seed still holds a partly paid refund, a deduction on deposits
        // alone, a row without a date and a change of unit. If one vanished, the loop would still
        // pass but prove less.
        for (const char *c : {"sebagian", "titipan saja", "tanpa tanggal", "ganti unit"})
            QVERIFY2(ciri.contains(c), c);
    }

    void pembatalanById()
    {
        // Reads one cancelled contract in full. The figures belong together: 3,000,000 booking fee
        // and 35,000,000 instalments are the 38,000,000 of uc_nominal, and the 10 in uc_pot is the
        // percentage that gives 3,800,000.
        const QByteArray tok = token(QStringLiteral("kasir"));
        const bj::object o = lookup(kBatal + "getBy_id", tok, "uc_id=85023").json();
        QVERIFY(benar(o, "status"));
        const bj::object &r = o.at("pembatalan").as_object(); // one map, not a list
        const std::pair<const char *, const char *> harap[] = {{"uc_no", "BTL/BPM/0001"},
                                                               {"tran_jns", "K"},
                                                               {"no_reff", "KTR/BPM/0002"},
                                                               {"uc_ket", "Mengundurkan Diri"},
                                                               {"sprop_blok", "F-01"},
                                                               {"sprop_cluster", "PERMATA BIRU"},
                                                               {"sprop_type", "Tipe 60/120"},
                                                               {"cara_bayar_label", "CASH KERAS"},
                                                               {"bnk_nm", ""},
                                                               {"mrk_nm", "Galih Ramadhan"},
                                                               {"cus_nm", "Kartika Sari"},
                                                               {"usr_nm", "manajer"},
                                                               {"approval_status", "Disetujui"},
                                                               {"nom_penjualan", "880000000"},
                                                               {"nom_bfee_diterima", "3000000"},
                                                               {"nom_angsuran_diterima", "35000000"},
                                                               {"uc_nominal", "38000000"},
                                                               {"uc_nominal_ttp", "6000000"},
                                                               {"uc_nom_pot", "3800000"},
                                                               {"uc_nom_pot_ttp", "0"},
                                                               {"uc_pot", "10"},
                                                               {"nom_total_telah_kembali", "40200000"},
                                                               {"nom_saldo_kembali", "0"},
                                                               {"jenis_cancel", "Batal Kontrak"}};
        for (const auto &[k, v] : harap)
            QCOMPARE(teks(r, k), QString::fromUtf8(v));
        // Seeded dates are counted back from today, so they are compared as dates with an offset.
        // The sale was made 14 days before it was cancelled.
        QCOMPARE(QDate::fromString(teks(r, "uc_tgl"), Qt::ISODate), QDate::currentDate().addDays(-92));
        QCOMPARE(QDate::fromString(teks(r, "tgl_reff"), Qt::ISODate), QDate::currentDate().addDays(-106));
        QVERIFY(!r.contains("hari"));

        // The record without a date lacks the key altogether; it is not sent as empty text. A
        // reader has to cope with the key being absent.
        const bj::object tanpa = lookup(kBatal + "getBy_id", tok, "uc_id=85009").json().at("pembatalan").as_object();
        QVERIFY(!tanpa.contains("uc_tgl"));
        QCOMPARE(teks(tanpa, "uc_ket"), QStringLiteral("Salah Input"));
        // An unknown id has its own message here, different from the one for an empty list.
        const bj::object tidak = lookup(kBatal + "getBy_id", tok, "uc_id=1").json();
        QVERIFY(!benar(tidak, "status"));
        QCOMPARE(teks(tidak, "message"), QStringLiteral("Data pembatalan tidak ditemukan"));
    }

    void kategoriPembatalan()
    {
        // The categories come just as they are stored, including one with blanks around it and an
        // empty one. The test holds on to that, since a client has to cope with such values.
        const QByteArray tok = token(QStringLiteral("kasir"));
        QStringList kategori;
        const bj::array semua =
            daftar(lookup(kBatal + "get_kategori_pembatalan", tok, "kategori=").json(), "kategori_pembatal");
        for (const bj::value &v : semua)
            kategori << teks(v.as_object(), "uc_ket");
        QVERIFY(kategori.contains(" Ganti Unit ") && kategori.contains(""));
        QVERIFY(kategori.size() >= 6);
        // The filter finds the category by a part of its name in lower case and narrows the list
        // to a single entry.
        const bj::array kpr =
            daftar(lookup(kBatal + "get_kategori_pembatalan", tok, "kategori=kpr").json(), "kategori_pembatal");
        QCOMPARE(kpr.size(), std::size_t(1));
        QCOMPARE(teks(kpr.at(0).as_object(), "uc_ket"), QStringLiteral("KPR Ditolak Bank"));
    }

    // What was paid for a sale: its booking-fee receipts, the rest of what its contract was
    // paid, its deposits.
    void detailPenjualan_data()
    {
        // The five amounts are, in order: sale, booking fee, instalments, deposits and total
        // received. An empty list stands for a refusal. For the deposits row, 3,000,000 + 0 +
        // 2,500,000 gives 5,500,000.
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QList<qint64>>("dana"); // sale, booking fee, instalments, deposits, total
        QTest::newRow("booking paid") << QByteArray("book_id=70001&arkon_id=")
                                      << QList<qint64>{420'000'000, 5'000'000, 0, 0, 5'000'000};
        QTest::newRow("booking paid in part")
            << QByteArray("book_id=70002&arkon_id=") << QList<qint64>{385'000'000, 2'000'000, 0, 0, 2'000'000};
        QTest::newRow("booking with deposits")
            << QByteArray("book_id=70031&arkon_id=") << QList<qint64>{345'000'000, 3'000'000, 0, 2'500'000, 5'500'000};
        // Named by its contract alone, the sale still shows the booking fee of the booking behind
        // it: 3,000,000 + 17,250,000 = 20,250,000.
        QTest::newRow("contract") << QByteArray("book_id=&arkon_id=81006")
                                  << QList<qint64>{345'000'000, 3'000'000, 17'250'000, 0, 20'250'000};
        QTest::newRow("contract named with its booking")
            << QByteArray("book_id=70006&arkon_id=81006")
            << QList<qint64>{345'000'000, 3'000'000, 17'250'000, 0, 20'250'000};
        QTest::newRow("cancelled contract with deposits")
            << QByteArray("book_id=&arkon_id=81008")
            << QList<qint64>{880'000'000, 3'000'000, 35'000'000, 6'000'000, 44'000'000};
        // A sale that exists but has received nothing is answered with zeros. Only an unknown sale
        // is refused.
        QTest::newRow("booking without receipts")
            << QByteArray("book_id=70037&arkon_id=0") << QList<qint64>{470'000'000, 0, 0, 0, 0};
        QTest::newRow("unknown booking") << QByteArray("book_id=79999&arkon_id=") << QList<qint64>{};
        // The booking in this row exists, but the contract does not. The request must be refused
        // and not answered for the booking instead.
        QTest::newRow("unknown contract") << QByteArray("book_id=70001&arkon_id=89999") << QList<qint64>{};
        QTest::newRow("neither") << QByteArray("book_id=&arkon_id=") << QList<qint64>{};
    }
    void detailPenjualan()
    {
        // Compares the amounts as one list, so a failure shows which position differs.
        QFETCH(QByteArray, fields);
        QFETCH(QList<qint64>, dana);
        const bj::object o = lookup(kBatal + "get_detail_penjualan", token(QStringLiteral("kasir")), fields).json();
        // The rows with an empty list end here, because a refusal has no detail_penjualan to read.
        if (dana.isEmpty()) {
            QVERIFY(!benar(o, "status"));
            QCOMPARE(teks(o, "message"), QStringLiteral("Data penjualan tidak ditemukan"));
            return;
        }
        const bj::object &d = o.at("detail_penjualan").as_object();
        QCOMPARE(
            (QList<qint64>{angka(d, "nom_penjualan"), angka(d, "nom_bfee_diterima"), angka(d, "nom_angsuran_diterima"),
                           angka(d, "nom_titipan_diterima"), angka(d, "nom_total_terima_konsumen")}),
            dana);
    }

    // Each seeded cancellation holds the funds and deposits its sale was paid.
    void detailPenjualanSeed()
    {
        // Checks each cancellation of the seed against a fresh calculation of its sale. It
        // compares seeded figures, so it comes before ubahPembatalan changes one of them.
        const QByteArray tok = token(QStringLiteral("kasir"));
        for (const bj::value &v : daftarBatal(tok, "prj_id=")) {
            const bj::object &r = v.as_object();
            const bool kontrak = teks(r, "tran_jns") == u"K";
            // A contract is asked for by its own id with an empty booking, and a booking by its id
            // alone, the two forms that detailPenjualan has tested.
            const bj::object d = lookup(kBatal + "get_detail_penjualan", tok,
                                        kontrak ? QByteArray("book_id=&arkon_id=" + teks(r, "arkon_id").toUtf8())
                                                : QByteArray("book_id=" + teks(r, "book_id").toUtf8()))
                                     .json()
                                     .at("detail_penjualan")
                                     .as_object();
            // Kept in a variable because the checks below use it as their message and need the
            // bytes to stay alive.
            const QByteArray nomor = teks(r, "uc_no").toUtf8();
            // The funds of a cancellation are what was received without the deposits: with
            // 44,000,000 received and 6,000,000 of it deposits, uc_nominal has to be 38,000,000.
            // The deposits are compared separately after it.
            QVERIFY2(angka(d, "nom_total_terima_konsumen") - angka(d, "nom_titipan_diterima") == angka(r, "uc_nominal"),
                     nomor);
            QVERIFY2(angka(d, "nom_titipan_diterima") == angka(r, "uc_nominal_ttp"), nomor);
            for (const char *k : {"nom_penjualan", "nom_bfee_diterima", "nom_angsuran_diterima"})
                QVERIFY2(angka(d, k) == angka(r, k), QByteArray(nomor + ' ' + k).constData());
        }
    }

    // The number of a new cancellation: per project and month, one above the highest of that form.
    void nomorPembatalan()
    {
        // The 22 seeded numbers of project 14 have no month part, so they do not count: the first
        // number of the month still ends in 0001.
        const QByteArray tok = token(QStringLiteral("kasir"));
        const QDate hari = QDate::currentDate();
        // Year and month in two digits each, so March 2025 is written 2503. The month comes from
        // the date sent with the request, not from today, which is why a cancellation dated last
        // month gets a number of last month.
        const QString bulanIni = hari.toString(QStringLiteral("yyMM")),
                      bulanLalu = hari.addMonths(-1).toString(QStringLiteral("yyMM"));
        QCOMPARE(nomorBatalBaru(tok, "14", hari), QStringLiteral("BTL/TSN/%1/0001").arg(bulanIni));
        QCOMPARE(nomorBatalBaru(tok, "20", hari.addMonths(-1)), QStringLiteral("BTL/PNG/%1/0001").arg(bulanLalu));
        // Without a known project there is no code to put into the number, and the request is
        // refused.
        const bj::object tidak = lookup(kBatal + "get_nomor_pembatalan", tok, "uc_tgl=&prj_id=99").json();
        QVERIFY(!benar(tidak, "status"));
    }

    // Before anything is cancelled: the live bookings and the contracts that pass the candidate
    // rules (standing, not moved, credit not signed) of each project.
    void calonPembatalan()
    {
        // Pins down the starting point that pembatalanBooking, pembatalanKontrak and
        // penolakanPembatalan build on. It has to run before the first of them.
        const QByteArray tok = token(QStringLiteral("penjualan"));
        QCOMPARE(calonBooking(tok, "14"), QStringList({"70007", "70020"}));
        QCOMPARE(calonKontrak(tok, "14"), QStringList({"81005", "81006"}));
        // Only the two contracts that must not appear are checked in this project. kontrak has
        // stored a contract here whose id the server chose, so the full list is not written down.
        const QStringList gar = calonKontrak(tok, "11"); // 81002 signed, 81001 closed
        QVERIFY(!gar.contains("81001") && !gar.contains("81002"));
        QCOMPARE(calonKontrak(tok, "17"), QStringList({"81007", "81009", "81010", "81015", "81016", "81017"}));
        QCOMPARE(calonKontrak(tok, "20"), QStringList({"81012", "81014"}));
    }

    // A booking cancelled: stored as sent, the booking Batal, its unit open again, no longer
    // a candidate nor ready for a contract.
    void pembatalanBooking()
    {
        // Records the state before the change first: the booking is a candidate and its unit is
        // not for sale. Without these two checks the same questions after the cancellation would
        // prove nothing.
        const QByteArray tok = token(QStringLiteral("penjualan"));
        const QDate hari = QDate::currentDate();
        const QString nomor = nomorBatalBaru(tok, "20", hari);
        QVERIFY(calonBooking(tok, "20").contains("70014"));
        QVERIFY(!unitTersedia(tok, "20").contains("5057"));
        // Cancels a booking with 15,000,000 received and 10 percent kept, which is 1,500,000. The
        // refund still open has to come out as 13,500,000.
        const bj::object o = buatBatal(tok, {{"uc_no", nomor},
                                             {"book_id", "70014"},
                                             {"prj_id", "20"},
                                             {"uc_nominal", "15000000.00"},
                                             {"uc_pot", "10"},
                                             {"uc_nom_pot", "1500000.00"}});
        QVERIFY2(benar(o, "status"), qPrintable(teks(o, "message")));
        QCOMPARE(teks(o, "message"), QStringLiteral("Data pembatalan berhasil disimpan"));
        QCOMPARE(teks(o, "uc_no"), nomor);

        const bj::object r =
            lookup(kBatal + "getBy_id", tok, "uc_id=" + teks(o, "uc_id").toUtf8()).json().at("pembatalan").as_object();
        // Compares what was sent and also what the server added: the reference number, customer
        // and unit of the booking, the user who made it, and the state of waiting for approval.
        // Amounts sent with decimals come back as whole numbers.
        const std::pair<const char *, QString> harap[] = {{"uc_no", nomor},
                                                          {"uc_tgl", hari.toString(Qt::ISODate)},
                                                          {"tran_jns", "B"},
                                                          {"book_id", "70014"},
                                                          {"arkon_id", "0"},
                                                          {"no_reff", "BK/PNG/0003"},
                                                          {"cus_nm", "Lukman Hakim"},
                                                          {"sprop_blok", "R-07"},
                                                          {"uc_ket", "Mengundurkan Diri"},
                                                          {"keterangan", "Konsumen mengundurkan diri"},
                                                          {"uc_nominal", "15000000"},
                                                          {"uc_pot", "10"},
                                                          {"uc_nom_pot", "1500000"},
                                                          {"uc_nominal_ttp", "0"},
                                                          {"nom_bfee_diterima", "15000000"},
                                                          {"nom_saldo_kembali", "13500000"},
                                                          {"usr_nm", "penjualan"},
                                                          {"approval_status", "Menunggu Persetujuan"}};
        for (const auto &[k, v] : harap)
            QCOMPARE(teks(r, k), v);
        // Project 20 had no cancellation in the seed, so the new one is the whole list.
        QCOMPARE(nomorBatal(daftarBatal(tok, "prj_id=20&paginate=false")), QStringList({nomor}));

        const bj::object b =
            daftar(lookup(QStringLiteral("Booking/getById"), tok, "book_id=70014").json(), "booking").at(0).as_object();
        // The booking changes its state code and its label together, and the unit returns to the
        // list of available ones.
        QCOMPARE(teks(b, "book_cancel"), QStringLiteral("1"));
        QCOMPARE(teks(b, "status_label"), QStringLiteral("Batal"));
        QVERIFY(unitTersedia(tok, "20").contains("5057"));
        QVERIFY(!calonBooking(tok, "20").contains("70014"));
        QVERIFY(!calonBooking(tok, "20", "5006").contains("70014"));
        // The state asked for is the one listed; a list the server does not know is refused.
        const bj::object batal = lookup(QStringLiteral("Ctrl_11800_list/list_booking"), tok,
                                        "prj_id=20&sumber=5011&status=1&nomor=&cust=&unit=")
                                     .json();
        // Asked for with status 1, the list shows cancelled bookings, so the one just cancelled
        // must have moved there.
        QStringList idBatal;
        for (const bj::value &v : daftar(batal, "daftarbooking"))
            idBatal << teks(v.as_object(), "book_id");
        QVERIFY(idBatal.contains("70014"));
        QCOMPARE(
            teks(lookup(QStringLiteral("Ctrl_11800_list/list_booking"), tok, "prj_id=20&sumber=9999&status=0").json(),
                 "message"),
            QStringLiteral("Sumber daftar booking tidak dikenal."));
        // A second cancellation of the same booking is refused, and the number after it shows that
        // the refusal used none up.
        QCOMPARE(teks(buatBatal(tok, {{"book_id", "70014"}, {"prj_id", "20"}}), "message"),
                 QStringLiteral("Booking sudah berstatus Batal."));
        // Cuts off the last four digits and puts 0002 in their place: BTL/PNG/<month>/0001 has to
        // be followed by 0002 in the same month.
        QCOMPARE(nomorBatalBaru(tok, "20", hari), nomor.left(nomor.size() - 4) + u"0002");
    }

    // A contract cancelled: state "1", its booking Batal, its unit open again; an empty number
    // takes the next one.
    void pembatalanKontrak()
    {
        // The number is asked for first and then left empty in the create. The stored number must
        // equal the announced one.
        const QByteArray tok = token(QStringLiteral("penjualan"));
        const QDate hari = QDate::currentDate();
        const QString nomor = nomorBatalBaru(tok, "14", hari);
        QVERIFY(!unitTersedia(tok, "14").contains("5020"));
        // The funds of 20,250,000 are the full amount paid on this sale, 3,000,000 booking fee and
        // 17,250,000 instalments, so this is the highest figure the server accepts for it.
        const bj::object o = buatBatal(tok, {{"uc_no", ""},
                                             {"tran_jns", "K"},
                                             {"book_id", "70006"},
                                             {"arkon_id", "81006"},
                                             {"prj_id", "14"},
                                             {"uc_ket", "KPR Ditolak Bank"},
                                             {"keterangan", "SP3K tidak terbit"},
                                             {"uc_nominal", "20250000.00"}});
        QVERIFY2(benar(o, "status"), qPrintable(teks(o, "message")));
        QCOMPARE(teks(o, "uc_no"), nomor);

        // Of the two candidates found by calonPembatalan one is left.
        QCOMPARE(calonKontrak(tok, "14"), QStringList({"81005"}));
        const bj::array k =
            daftar(lookup(QStringLiteral("Kontrak/getAll"), tok, "prj_id=14&arkon_id=81006").json(), "list_data");
        QCOMPARE(teks(k.at(0).as_object(), "arkon_status"), QStringLiteral("1"));
        QCOMPARE(teks(k.at(0).as_object(), "label"), QStringLiteral("Batal"));
        const bj::object b =
            daftar(lookup(QStringLiteral("Booking/getById"), tok, "book_id=70006").json(), "booking").at(0).as_object();
        // Cancelling the contract also cancels the booking it was made from; the client sent no
        // separate request for that.
        QCOMPARE(teks(b, "status_label"), QStringLiteral("Batal"));
        QVERIFY(unitTersedia(tok, "14").contains("5020"));
        const bj::object r =
            lookup(kBatal + "getBy_id", tok, "uc_id=" + teks(o, "uc_id").toUtf8()).json().at("pembatalan").as_object();
        QCOMPARE(teks(r, "no_reff"), QStringLiteral("KTR/TSN/0004"));
        QCOMPARE(teks(r, "bnk_nm"), QStringLiteral("BRI"));
        QCOMPARE(teks(r, "nom_angsuran_diterima"), QStringLiteral("17250000"));
        // A percentage that was not entered stays empty. It is not turned into 0.
        QCOMPARE(teks(r, "uc_pot"), QString());
        // The 22 seeded ones and this one.
        QCOMPARE(daftarBatal(tok, "prj_id=14&paginate=false").size(), std::size_t(23));
        // The contract is now refused by its own state, with a message that speaks of the contract
        // and not of the booking.
        QCOMPARE(
            teks(buatBatal(tok, {{"tran_jns", "K"}, {"book_id", "70006"}, {"arkon_id", "81006"}, {"prj_id", "14"}}),
                 "message"),
            QStringLiteral("Kontrak sudah berstatus Batal."));
    }

    void penolakanPembatalan_data()
    {
        // The fields of a row replace those of a valid body for booking 70001 in project 11 with
        // funds of 5,000,000.00. A row thus names just what is wrong with it.
        QTest::addColumn<Isian>("isian");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("booking made a contract")
            << Isian{{"book_id", "70003"}} << "Booking ini sudah menjadi kontrak. Batalkan kontraknya.";
        QTest::newRow("cancelled booking") << Isian{{"book_id", "70005"}} << "Booking sudah berstatus Batal.";
        QTest::newRow("signed contract") << Isian{{"tran_jns", "K"}, {"book_id", "70003"}, {"arkon_id", "81002"}}
                                         << "Kontrak sudah akad kredit, tidak dapat dibatalkan.";
        QTest::newRow("closed contract") << Isian{{"tran_jns", "K"}, {"arkon_id", "81001"}}
                                         << "Kontrak sudah berstatus Close.";
        QTest::newRow("moved contract") << Isian{{"tran_jns", "K"}, {"arkon_id", "81004"}, {"prj_id", "14"}}
                                        << "Kontrak sudah berstatus Peralihan.";
        // The kind is given as a small "k" here, and the message is still the one for a cancelled
        // contract: the kind is read in either case.
        QTest::newRow("cancelled contract")
            << Isian{{"tran_jns", "k"}, {"arkon_id", "81003"}, {"prj_id", "14"}} << "Kontrak sudah berstatus Batal.";
        QTest::newRow("unknown booking") << Isian{{"book_id", "79999"}} << "Data booking tidak ditemukan";
        QTest::newRow("unknown contract")
            << Isian{{"tran_jns", "K"}, {"arkon_id", "89999"}} << "Data kontrak tidak ditemukan";
        // Booking 70001 belongs to project 11, while the row sends project 14. The pair is refused
        // although both exist.
        QTest::newRow("another project's sale")
            << Isian{{"prj_id", "14"}} << "Penjualan ini bukan milik proyek yang dipilih.";
        // The stored number is BTL/GAR/0001. Blanks and lower case must not make it look like a
        // different one.
        QTest::newRow("number used, in another case")
            << Isian{{"uc_no", " btl/gar/0001 "}} << "Nomor pembatalan sudah digunakan.";
        // One unit above the 5,000,000 of the funds, the smallest whole step past the limit.
        QTest::newRow("deduction above the funds")
            << Isian{{"uc_nom_pot", "5000001.00"}} << "Potongan melebihi dana yang diterima.";
        QTest::newRow("deposit deduction without deposits")
            << Isian{{"uc_nom_pot_ttp", "1000.00"}} << "Potongan titipan melebihi titipan yang diterima.";
        // The same limit from the other side: the funds may not exceed what the sale received, and
        // 5,000,001 is one more than was paid.
        QTest::newRow("funds above what was paid")
            << Isian{{"uc_nominal", "5000001.00"}} << "Dana melebihi yang sudah dibayar konsumen.";
        QTest::newRow("deposits above what was paid")
            << Isian{{"uc_nominal_ttp", "1.00"}} << "Dana melebihi yang sudah dibayar konsumen.";
        QTest::newRow("no category") << Isian{{"uc_ket", "  "}} << "Kategori pembatalan wajib diisi.";
        QTest::newRow("no reason") << Isian{{"keterangan", ""}} << "Keterangan (alasan pembatalan) wajib diisi.";
        // Written in the right form, but there is no 30 February, so checking the pattern alone
        // would let it through.
        QTest::newRow("no date") << Isian{{"uc_tgl", "2026-02-30"}} << "Tanggal pembatalan tidak valid.";
        QTest::newRow("unknown kind") << Isian{{"tran_jns", "X"}} << "Jenis pembatalan tidak valid.";
        QTest::newRow("negative amount") << Isian{{"uc_nominal", "-5000000"}} << "Nominal pembatalan tidak valid.";
        QTest::newRow("grouped amount") << Isian{{"uc_nominal", "5.000.000"}} << "Nominal pembatalan tidak valid.";
        // Twenty digits do not fit into a 64-bit integer, whose largest value has nineteen. Funds
        // and deduction are equal, so a comparison between the two would not object; the amount
        // itself has to be refused.
        QTest::newRow("amount beyond any sale")
            << Isian{{"uc_nominal", "99999999999999999999"}, {"uc_nom_pot", "99999999999999999999"}}
            << "Nominal pembatalan tidak valid.";
    }
    // Refused with its message; nothing is stored and the sale stays as it was.
    void penolakanPembatalan()
    {
        // Checks the message and then that nothing happened: the same number of cancellations,
        // booking 70001 still a candidate and the contracts of project 17 as before.
        QFETCH(Isian, isian);
        QFETCH(QString, pesan);
        const QByteArray tok = token(QStringLiteral("penjualan"));
        Isian dasar{{"book_id", "70001"}, {"prj_id", "11"}, {"uc_nominal", "5000000.00"}};
        // Lays the row over the valid body. An existing key is overwritten, so prj_id or book_id
        // can be changed as well as added to.
        for (const auto &[k, v] : isian.asKeyValueRange())
            dasar.insert(k, v);
        // Counted anew for each row, over all projects, so the result does not depend on what
        // earlier tests stored.
        const std::size_t sebelum = daftarBatal(tok, "prj_id=").size();
        const bj::object o = buatBatal(tok, dasar);
        QVERIFY(!benar(o, "status"));
        QCOMPARE(teks(o, "message"), pesan);
        QCOMPARE(daftarBatal(tok, "prj_id=").size(), sebelum);
        QVERIFY(calonBooking(tok, "11").contains("70001"));
        QCOMPARE(calonKontrak(tok, "17"), QStringList({"81007", "81009", "81010", "81015", "81016", "81017"}));
    }

    // An update rewrites what was entered and keeps the cancelled sale and what was paid back.
    void ubahPembatalan()
    {
        // Edits a seeded cancellation as another user than the one who made it. The author has to
        // stay "penjualan".
        const QByteArray tok = token(QStringLiteral("manajer"));
        const QDate tanggal = QDate::currentDate().addDays(-370);
        // Booking, contract, kind and project are deliberately those of another sale. The server
        // must ignore them and keep booking 70031 in project 14. The amounts do change: 40 percent
        // of the 2,500,000 deposits are kept, which is 1,000,000.
        Isian ubah{{"uc_id", "85003"},
                   {"uc_no", "BTL/TSN/0003"},
                   {"uc_tgl", tanggal.toString(Qt::ISODate)},
                   {"tran_jns", "K"},
                   {"book_id", "70001"},
                   {"arkon_id", "81006"},
                   {"prj_id", "11"},
                   {"uc_ket", "Kendala Keuangan"},
                   {"keterangan", "Gaji konsumen belum memenuhi syarat bank"},
                   {"uc_nominal", "3000000.00"},
                   {"uc_nominal_ttp", "2500000.00"},
                   {"uc_pot_ttp", "40"},
                   {"uc_nom_pot_ttp", "1000000.00"}};
        const bj::object o = simpanBatal(tok, "update", ubah);
        QVERIFY2(benar(o, "status"), qPrintable(teks(o, "message")));
        QCOMPARE(teks(o, "message"), QStringLiteral("Data pembatalan berhasil diubah"));
        // Reads the stored record anew on each call, so it can be compared before and after the
        // refused updates.
        const auto rekam = [&] {
            return lookup(kBatal + "getBy_id", tok, "uc_id=85003").json().at("pembatalan").as_object();
        };
        const bj::object r = rekam();
        // The refund is 3,000,000 + 2,500,000 - 1,000,000 = 4,500,000. With 3,000,000 already paid
        // back, 1,500,000 stays open.
        const std::pair<const char *, QString> harap[] = {{"uc_tgl", tanggal.toString(Qt::ISODate)},
                                                          {"uc_ket", "Kendala Keuangan"},
                                                          {"uc_nom_pot_ttp", "1000000"},
                                                          {"uc_pot_ttp", "40"},
                                                          {"tran_jns", "B"},
                                                          {"book_id", "70031"},
                                                          {"arkon_id", "0"},
                                                          {"prj_id", "14"},
                                                          {"usr_nm", "penjualan"},
                                                          {"nom_total_telah_kembali", "3000000"},
                                                          {"nom_saldo_kembali", "1500000"}};
        for (const auto &[k, v] : harap)
            QCOMPARE(teks(r, k), v);

        // Each entry spoils one field of the accepted update. The first raises the deduction to
        // 3,000,000, so the refund would be 0 + 1,500,000, less than the 3,000,000 already paid
        // back. The third claims 3,500,000 where the sale received 3,000,000.
        const std::pair<Isian, const char *> tolakan[] = {
            {{{"uc_nom_pot", "3000000.00"}}, "Pengembalian tidak boleh kurang dari yang sudah dibayarkan ke konsumen."},
            {{{"uc_no", "btl/tsn/0001"}}, "Nomor pembatalan sudah digunakan."},
            {{{"uc_nominal", "3500000.00"}}, "Dana melebihi yang sudah dibayar konsumen."},
            {{{"uc_ket", ""}}, "Kategori pembatalan wajib diisi."},
            {{{"uc_id", "1"}}, "Data pembatalan tidak ditemukan"}};
        for (const auto &[isian, pesan] : tolakan) {
            // Starts from a fresh copy of the good form each time, so that the faults do not add
            // up.
            Isian salah = ubah;
            for (const auto &[k, v] : isian.asKeyValueRange())
                salah.insert(k, v);
            const bj::object t = simpanBatal(tok, "update", salah);
            QVERIFY(!benar(t, "status"));
            QCOMPARE(teks(t, "message"), QString::fromUtf8(pesan));
        }
        // Compares the complete record, so a refused update may not have changed even a field that
        // is not listed above.
        QVERIFY(rekam() == r);
    }

    // The hold hook holds cancellation saves too, while the rest answers.
    void tahanPembatalan()
    {
        // Proves that a held save is carried out after the delay and not before it: the booking
        // stays live during the wait and is gone afterwards.
        const QByteArray tok = token(QStringLiteral("penjualan"));
        // Sets the delay in milliseconds on the second server; 0 turns it off. It applies to later
        // requests until it is changed.
        const auto tunda = [&](int ms) {
            return kirim("POST", pendamping(QStringLiteral("/_sandbox/tunda?ms=%1").arg(ms))).status;
        };
        QCOMPARE(tunda(1200), 200);
        // Turns the delay off however the function is left. A failed check returns early, and
        // without this the saves of the following tests would be held too.
        const auto lepas = qScopeGuard([&] { tunda(0); });
        QElapsedTimer t;
        t.start();
        // Put together by hand because lookup would wait for the answer. Here the reply has to
        // stay open while other requests are sent, so the headers and the company field are
        // repeated.
        QNetworkRequest req(kavera(kBatal + "create"));
        for (const auto &[nama, nilai] : kepalaKavera(tok))
            req.setRawHeader(nama, nilai);
        QNetworkReply *buat = _nam.post(req, "company=KRS&" + bodyBatal({{"book_id", "70025"}, {"prj_id", "20"}}));
        // Meanwhile the booking is still live and a list answers.
        QVERIFY(calonBooking(tok, "20").contains("70025"));
        // The other list came back while the save was still waiting, so the delay does not block
        // the whole server.
        QVERIFY(!buat->isFinished());
        const bj::object o = tunggu(buat).json();
        QVERIFY2(benar(o, "status"), qPrintable(teks(o, "message")));
        // The limit is a little under the 1200 ms that were set, which leaves room for the
        // inexactness of timers.
        QVERIFY(t.elapsed() >= 1100);
        QVERIFY(!calonBooking(tok, "20").contains("70025"));

        t.restart();
        // The update is sent through the blocking helper, so the elapsed time covers the hold. The
        // clock was restarted for it, as the first wait would otherwise be enough to pass.
        const bj::object u = simpanBatal(
            tok, "update",
            {{"uc_id", teks(o, "uc_id")}, {"uc_no", teks(o, "uc_no")}, {"book_id", "70025"}, {"prj_id", "20"}});
        QVERIFY2(benar(u, "status"), qPrintable(teks(u, "message")));
        QVERIFY(t.elapsed() >= 1100);
    }

    void pembayaranDaftar()
    {
        const QByteArray tok = token(QStringLiteral("kasir"));
        // The filters are sent empty, as from a form with nothing entered, and give the four
        // payments of the project.
        const bj::array semua = daftarBayar(tok, "prj_id=17&is_periode=0&cinv_byr_no=&kui_no=&metode_byr_id=");
        QCOMPARE(nomorBayar(semua), QStringList({"BM/BPM/0001", "KM/BPM/0002", "BM/BPM/0003", "BM/BPM/0004"}));
        const bj::object &r = semua.at(1).as_object();
        QCOMPARE(teks(r, "arkon_no"), QStringLiteral("KTR/BPM/0001"));
        QCOMPARE(teks(r, "cus_nm"), QStringLiteral("Taufik Ismail"));
        QCOMPARE(teks(r, "no_unit"), QStringLiteral("F-08"));
        QCOMPARE(teks(r, "metode_bayar"), QStringLiteral("CASH"));
        QCOMPARE(teks(r, "bnk_nm"), QStringLiteral("KAS*KAS"));
        // Payment amounts keep their sen and are sent with two decimals, unlike the whole amounts
        // of the cancellations.
        QCOMPARE(teks(r, "total"), QStringLiteral("18499999.50"));
        QCOMPARE(teks(r, "cinv_byr_tgl"), QDate::currentDate().addDays(-57).toString(Qt::ISODate));
        QVERIFY(teks(r, "cinv_byr_ket").startsWith(u"Uang Muka pelunasan *KTR/BPM/0001*Bukit Permata"));
        // The list must not carry the allocation to the terms nor the key "kunci". The allocation
        // is read through the edit call.
        QVERIFY(!r.contains("termin") && !r.contains("kunci"));
        // The fine is part of the total, not of the amount paid on the terms.
        QCOMPARE(teks(semua.at(3).as_object(), "cinv_byr_nom"), QStringLiteral("15000000.00"));
        // 15,000,000.00 on the terms and a fine of 150,000.00 make a total of 15,150,000.00.
        QCOMPARE(teks(semua.at(3).as_object(), "total"), QStringLiteral("15150000.00"));

        // A date so many days from today, in the form the filter expects.
        const auto hari = [](int n) { return QDate::currentDate().addDays(n).toString(Qt::ISODate).toUtf8(); };
        // From 58 to 12 days ago. The payment made 57 days ago is inside, and the oldest one falls
        // out.
        QCOMPARE(nomorBayar(daftarBayar(tok, "prj_id=17&is_periode=1&tanggal_awal=" + hari(-58) +
                                                 "&tanggal_akhir=" + hari(-12))),
                 QStringList({"KM/BPM/0002", "BM/BPM/0003", "BM/BPM/0004"}));
        // The voucher filter matches a part in any case; the client picks the exact one.
        QCOMPARE(nomorBayar(daftarBayar(tok, "prj_id=&cinv_byr_no=bm/bpm/000")),
                 QStringList({"BM/BPM/0001", "BM/BPM/0003", "BM/BPM/0004"}));
        const bj::object kosong = lookup(kBayar + u"get_all", tok, "prj_id=999").json();
        QVERIFY(!benar(kosong, "status"));
        QCOMPARE(teks(kosong, "message"), QStringLiteral("Data tidak ditemukan"));

        // A contract without its own paid figure is paid its booking fee and payments.
        const bj::array kontrak =
            daftar(lookup(QStringLiteral("Kontrak/getAll"), tok, "prj_id=17&arkon_id=81007").json(), "list_data");
        // Asked for by id within the project, so one row has to come. It lacks nom_total_terbayar,
        // and its percentage must then be worked out from the receipts and payments.
        QCOMPARE(kontrak.size(), std::size_t(1));
        QVERIFY(!kontrak.at(0).as_object().contains("nom_total_terbayar"));
        QCOMPARE(teks(kontrak.at(0).as_object(), "persen_bayar"), QStringLiteral("10.62"));
    }

    void tunggakanKontrak()
    {
        // Looks at three contracts that differ in how they are billed: one late without a fine,
        // one with VAT and one with the fine running.
        const QByteArray tok = token(QStringLiteral("kasir"));
        bj::object data;
        QMap<QString, bj::object> t = tunggakan(tok, "81007", &data);
        QCOMPARE(teks(data, "ppn_persen"), QStringLiteral("0"));
        QCOMPARE(teks(data, "is_aktif_denda"), QStringLiteral("0"));
        QCOMPARE(t.size(), 8);
        QCOMPARE(teks(t["8100701"], "link_acuan"), QStringLiteral("booking_fee"));
        QCOMPARE(teks(t["8100701"], "saldo"), QStringLiteral("0.00")); // the booking-fee receipt
        // 48,499,999.50 was paid and 0.50 is still open. Half a unit must survive the calculation;
        // penolakanBayar uses this remainder for its limit.
        QCOMPARE(teks(t["8100702"], "saldo"), QStringLiteral("0.50"));
        QCOMPARE(teks(t["8100702"], "terbayar"), QStringLiteral("48499999.50"));
        QCOMPARE(teks(t["8100703"], "saldo"), QStringLiteral("72250000.00"));
        QCOMPARE(teks(t["8100703"], "terlambat"), QStringLiteral("28"));
        // The term is 28 days late, yet its fine is 0.00, because is_aktif_denda is "0" for this
        // contract.
        QCOMPARE(teks(t["8100703"], "denda"), QStringLiteral("0.00"));
        QCOMPARE(teks(t["8100703"], "keterangan"), QStringLiteral("Angsuran 1 Bukit Permata F-08"));
        QCOMPARE(teks(t["8100703"], "tgl_jth_tempo"),
                 QDate::currentDate().addDays(-28).toString(Qt::ISODate) + u" 00:00:00");
        // A term that is not due yet shows 0 days late, not a negative number.
        QCOMPARE(teks(t["8100704"], "terlambat"), QStringLiteral("0"));

        // The one contract billed with VAT.
        t = tunggakan(tok, "81002", &data);
        QCOMPARE(teks(data, "ppn_persen"), QStringLiteral("11"));
        QCOMPARE(teks(t["8100202"], "arkond_nom"), QStringLiteral("18018018.00"));
        // 11 percent of 18,018,018 is 1,981,981.98, rounded to 1,981,982. Together they make an
        // even 20,000,000.
        QCOMPARE(teks(t["8100202"], "ppn"), QStringLiteral("1981982.00"));
        QCOMPARE(teks(t["8100202"], "saldo"), QStringLiteral("0.00"));
        QCOMPARE(teks(t["8100203"], "link_acuan"), QStringLiteral("kpr"));

        // Late, partly paid, with the fine running.
        t = tunggakan(tok, "81010", &data);
        // The fine is worked out on what is still open: 2,250,000 for 22 days at one thousandth a
        // day gives 2,250 x 22 = 49,500.
        QCOMPARE(teks(data, "is_aktif_denda"), QStringLiteral("1"));
        QCOMPARE(teks(t["8101002"], "terbayar"), QStringLiteral("40000000.00"));
        QCOMPARE(teks(t["8101002"], "saldo"), QStringLiteral("2250000.00"));
        QCOMPARE(teks(t["8101002"], "terlambat"), QStringLiteral("22"));
        QCOMPARE(teks(t["8101002"], "denda"), QStringLiteral("49500.00"));

        // An unknown contract is refused with the message about the contract, not the one for an
        // empty list.
        const bj::object tidak = lookup(kBayar + u"get_tunggakkan", tok, "arkon_id=1").json();
        QVERIFY(!benar(tidak, "status"));
        QCOMPARE(teks(tidak, "message"), QStringLiteral("Data kontrak tidak ditemukan"));
    }

    void metodeDanRekening()
    {
        // The payment ways come with a one-letter code and a name; both and their order are
        // compared.
        const QByteArray tok = token(QStringLiteral("kasir"));
        const bj::array metode =
            daftar(lookup(QStringLiteral("Ctrl_11800_list/list_metode_bayar"), tok).json(), "daftarMetodeBayar");
        QStringList nama;
        for (const bj::value &v : metode)
            nama << teks(v.as_object(), "cons_kd") + u':' + teks(v.as_object(), "cons_nm");
        QCOMPARE(nama, QStringList({"T:TRANSFER", "C:CASH", "G:GIRO / CEK"}));

        // Lists the account ids for these filters. The suffix "+proyek" would appear if a row
        // carried the project key; the expected lists have none, so one comparison checks both the
        // selection and that this key stays inside the server.
        const auto rekening = [&](const QByteArray &fields) {
            QStringList id;
            const bj::object o = lookup(QStringLiteral("Ctrl_11800_list/list_rekening"), tok, fields).json();
            for (const bj::value &v : daftar(o, "daftarrekening"))
                id << teks(v.as_object(), "rek_id") + (v.as_object().contains("proyek") ? u"+proyek" : u"");
            return id;
        };
        // The client sends these fields along, but they do not narrow the answer: four accounts
        // come back despite norek=999. Only the project decides.
        const QByteArray lain = "&bnk_stat=B&norek=999&rek_nonaktif=0&bnk_id=&sumber=&rek_jenis=K";
        QCOMPARE(rekening("prj_id=" + lain), QStringList({"1", "2", "3", "4"}));
        // Account 1 is offered in both projects, while 2 and 3 belong to the one and 4 to the
        // other.
        QCOMPARE(rekening("prj_id=11" + lain), QStringList({"1", "2", "3"}));
        QCOMPARE(rekening("prj_id=17" + lain), QStringList({"1", "4"}));
    }

    void nomorBuktiBayar_data()
    {
        // A row fills either the expected number or the expected message and leaves the other
        // empty; the test reads from this whether the request should succeed.
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("harap");
        QTest::addColumn<QString>("pesan");
        const QDate hariIni = QDate::currentDate();
        // Shared ending of most rows. The number carries the month of this date, so the expected
        // text is built from the same day.
        const QByteArray tgl = "&tgltrans=" + hariIni.toString(Qt::ISODate).toUtf8();
        const QString yymm = hariIni.toString(QStringLiteral("yyMM"));
        QTest::newRow("bank") << "kode=BM&prj_id=17&rekid=4" + tgl << u"BM/BPM/" + yymm + u"/0001" << QString();
        QTest::newRow("cash") << "kode=KM&prj_id=11&rekid=1" + tgl << u"KM/GAR/" + yymm + u"/0001" << QString();
        // Code in lower case and a date in March 2025: the answer uses capitals and the month
        // 2503, whatever today is.
        QTest::newRow("other month") << QByteArray("kode=bm&prj_id=20&rekid=2&tgltrans=2025-03-04")
                                     << QStringLiteral("BM/PNG/2503/0001") << QString();
        // KM is the code for cash, as the row with account 1 shows. Account 4 is a bank account,
        // so code and account contradict each other.
        QTest::newRow("cash code on a bank") << "kode=KM&prj_id=17&rekid=4" + tgl << QString()
                                             << QStringLiteral("Kode bukti tidak sesuai dengan rekening.");
        QTest::newRow("unknown code") << "kode=XX&prj_id=17&rekid=4" + tgl << QString()
                                      << QStringLiteral("Kode bukti tidak valid.");
        QTest::newRow("unknown project") << "kode=BM&prj_id=999&rekid=4" + tgl << QString()
                                         << QStringLiteral("Proyek tidak ditemukan");
    }
    void nomorBuktiBayar()
    {
        // Picks the field to compare by the kind of row: data holds the number on success, message
        // the reason of a refusal.
        QFETCH(QByteArray, fields);
        QFETCH(QString, harap);
        QFETCH(QString, pesan);
        const bj::object o = lookup(QStringLiteral("Ctrl_global/p_load_nobkt_Byr"), token(QStringLiteral("kasir")),
                                    fields + "&isHttpStatus=true")
                                 .json();
        QCOMPARE(benar(o, "status"), pesan.isEmpty());
        QCOMPARE(teks(o, pesan.isEmpty() ? "data" : "message"), pesan.isEmpty() ? harap : pesan);
    }

    // A payment made, read back, edited and deleted, and what each does to the arrears.
    void pembayaranSiklus()
    {
        // Follows a single payment on term 8100902 through create, edit and delete. At the end the
        // balance is back at 42,250,000.00, so the tests after it find the contract as it was.
        const QByteArray tok = token(QStringLiteral("kasir"));
        QCOMPARE(teks(tunggakan(tok, "81009")["8100902"], "saldo"), QStringLiteral("42250000.00"));
        // The funds a cancellation of the contract would see.
        const auto angsuranBatal = [&] {
            // Asks the cancellation side what instalments this contract has received. The figure
            // has to follow the payments, because a later cancellation is limited by it.
            return angka(lookup(kBatal + "get_detail_penjualan", tok, "book_id=&arkon_id=81009")
                             .json()
                             .at("detail_penjualan")
                             .as_object(),
                         "nom_angsuran_diterima");
        };
        const qint64 angsuranAwal = angsuranBatal();
        // A date in a fixed month makes the number predictable, and no seeded payment is counted
        // in it.
        const QString nomor = teks(
            lookup(QStringLiteral("Ctrl_global/p_load_nobkt_Byr"), tok, "kode=BM&prj_id=17&rekid=4&tgltrans=2026-12-31")
                .json(),
            "data");
        QCOMPARE(nomor, QStringLiteral("BM/BPM/2612/0001"));
        // The receipt number is sent with blanks around it and read back without them. The second
        // term is listed with 0.00, which must be accepted and change nothing.
        const bj::object buat = simpanBayar(tok, "create",
                                            {{"cinv_byr_no", nomor},
                                             {"cinv_byr_tgl", "2026-12-31"},
                                             {"kui_no", " KWT/BPM/0010 "},
                                             {"cinv_byr_nom", "12250000.50"},
                                             {"termin", R"([{"arkond_id":"8100902","nom_bayar":"12250000.50"},)"
                                                        R"({"arkond_id":"8100903","nom_bayar":"0.00"}])"}});
        QVERIFY2(benar(buat, "status"), qPrintable(teks(buat, "message")));
        QCOMPARE(teks(buat, "message"), QStringLiteral("Data pembayaran berhasil disimpan"));
        const QString id = teks(buat, "cinv_byr_id");
        QVERIFY(!id.isEmpty());
        QCOMPARE(teks(buat, "cinv_byr_no"), nomor);
        // The next number moves on; the arrears and the list show the payment at once.
        QCOMPARE(teks(lookup(QStringLiteral("Ctrl_global/p_load_nobkt_Byr"), tok,
                             "kode=BM&prj_id=17&rekid=4&tgltrans=2026-12-01")
                          .json(),
                      "data"),
                 QStringLiteral("BM/BPM/2612/0002"));
        QMap<QString, bj::object> t = tunggakan(tok, "81009");
        // 42,250,000.00 - 12,250,000.50 = 29,999,999.50.
        QCOMPARE(teks(t["8100902"], "saldo"), QStringLiteral("29999999.50"));
        QCOMPARE(teks(t["8100902"], "terbayar"), QStringLiteral("12250000.50"));
        // The cancellation side works in whole amounts, so the half unit of the payment does not
        // appear in the difference.
        QCOMPARE(angsuranBatal(), angsuranAwal + 12'250'000);
        // Finds the payment by the number it was given and checks who made it; the user comes from
        // the session, not from the form.
        const bj::array baru = daftarBayar(tok, "prj_id=17&cinv_byr_no=" + nomor.toUtf8());
        QCOMPARE(baru.size(), std::size_t(1));
        QCOMPARE(teks(baru.at(0).as_object(), "kui_no"), QStringLiteral("KWT/BPM/0010"));
        QCOMPARE(teks(baru.at(0).as_object(), "total"), QStringLiteral("12250000.50"));
        QCOMPARE(teks(baru.at(0).as_object(), "usr_nm"), QStringLiteral("kasir"));

        // Loaded for editing: the terms with what this payment paid on them.
        const bj::object edit = lookup(kBayar + u"edit", tok, "cinv_byr_id=" + id.toUtf8()).json();
        // status says that the payment was found. Whether it may be changed is a separate answer
        // under editable.
        QVERIFY(benar(edit, "status"));
        QVERIFY(benar(edit.at("editable").as_object(), "allow_edit"));
        const bj::object &row = edit.at("data").as_object();
        QCOMPARE(teks(row, "metode_byr_id"), QStringLiteral("1"));
        QCOMPARE(teks(row, "cinv_byr_rek"), QStringLiteral("0023456789"));
        QStringList dibayar;
        // Lists for each term what this payment put on it and the balance beside it. For 8100902
        // that balance is 42,250,000.00, as if the payment had not been made; a form can therefore
        // offer the full amount again.
        for (const bj::value &v : daftar(row, "termin_edit"))
            dibayar << teks(v.as_object(), "arkond_id") + u'=' + teks(v.as_object(), "nom_bayar") + u'/' +
                           teks(v.as_object(), "saldo");
        // The balance left out of an edit is the one before this payment.
        QCOMPARE(dibayar,
                 QStringList({"8100901=0.00/0.00", "8100902=12250000.50/42250000.00", "8100903=0.00/792750000.00"}));

        // Edited: another amount, receipt and note; the contract and voucher number stay.
        const bj::object ubah = simpanBayar(tok, "update",
                                            {{"cinv_byr_id", id},
                                             {"arkon_id", "81010"},
                                             {"cinv_byr_no", "LAIN"},
                                             {"cinv_byr_tgl", "2026-12-30"},
                                             {"kui_no", "KWT/BPM/0011"},
                                             {"cinv_byr_ket", "Uang Muka sebagian"},
                                             {"cinv_byr_nom", "42250000.00"},
                                             {"termin", R"([{"arkond_id":"8100902","nom_bayar":"42250000.00"}])"}});
        QVERIFY2(benar(ubah, "status"), qPrintable(teks(ubah, "message")));
        QCOMPARE(teks(ubah, "message"), QStringLiteral("Data pembayaran berhasil diubah"));
        // The new amount of 42,250,000.00 settles the whole term. It is accepted because the old
        // amount of this same payment is set aside first; against the open 29,999,999.50 it would
        // be too much.
        QCOMPARE(teks(tunggakan(tok, "81009")["8100902"], "saldo"), QStringLiteral("0.00"));
        const bj::object sesudah = daftarBayar(tok, "prj_id=17&cinv_byr_no=" + nomor.toUtf8()).at(0).as_object();
        QCOMPARE(teks(sesudah, "kui_no"), QStringLiteral("KWT/BPM/0011"));
        QCOMPARE(teks(sesudah, "cinv_byr_tgl"), QStringLiteral("2026-12-30"));
        // The update named contract 81010 and the voucher "LAIN". Neither was taken over: the
        // payment is still found under its old number and on its old contract.
        QCOMPARE(teks(sesudah, "arkon_id"), QStringLiteral("81009"));
        QCOMPARE(teks(sesudah, "cinv_byr_ket"), QStringLiteral("Uang Muka sebagian"));
        // The old receipt number is free again.
        QVERIFY(daftarBayar(tok, "prj_id=17&kui_no=KWT/BPM/0010").empty());

        // Deleted: the reason is required, and the term is owed again.
        const bj::object tanpaAlasan =
            lookup(kBayar + u"delete", tok, "cinv_byr_id=" + id.toUtf8() + "&alasan=%20").json();
        // The reason was a single blank, which must count as empty. The payment is still there for
        // the delete that follows.
        QVERIFY(!benar(tanpaAlasan, "status"));
        QCOMPARE(teks(tanpaAlasan, "message"), QStringLiteral("Alasan penghapusan wajib diisi."));
        const bj::object hapus =
            lookup(kBayar + u"delete", tok, "cinv_byr_id=" + id.toUtf8() + "&alasan=Salah%20input").json();
        QVERIFY2(benar(hapus, "status"), qPrintable(teks(hapus, "message")));
        QCOMPARE(teks(hapus, "message"), QStringLiteral("Data pembayaran berhasil dihapus"));
        // Deleting gives the term its full balance back, not the one before the edit.
        QCOMPARE(teks(tunggakan(tok, "81009")["8100902"], "saldo"), QStringLiteral("42250000.00"));
        QVERIFY(daftarBayar(tok, "prj_id=17&cinv_byr_no=" + nomor.toUtf8()).empty());
        // A second delete finds nothing, so the payment is really gone and not just hidden from
        // the list.
        const bj::object lagi = lookup(kBayar + u"delete", tok, "cinv_byr_id=" + id.toUtf8() + "&alasan=x").json();
        QCOMPARE(teks(lagi, "message"), QStringLiteral("Data pembayaran tidak ditemukan"));
    }

    void penolakanBayar_data()
    {
        // Rows replace fields of the default payment form. Apart from the rows about the voucher
        // number itself, each has an unused number of its own, so that the refusal comes from the
        // point under test.
        QTest::addColumn<Isian>("isian");
        QTest::addColumn<QString>("pesan");
        // Writes an allocation to a single term. The rows that expect a refusal of the term itself
        // set cinv_byr_nom to match, so the comparison of the totals does not answer first.
        const auto satu = [](const char *termin, const char *nominal) {
            return QStringLiteral(R"([{"arkond_id":"%1","nom_bayar":"%2"}])").arg(termin, nominal);
        };
        QTest::newRow("voucher number in use")
            << Isian{{"cinv_byr_no", " bm/bpm/0001 "}} << QStringLiteral("Nomor bukti sudah digunakan.");
        // An empty row suffices, because the default form has no voucher number.
        QTest::newRow("no voucher number") << Isian{} << QStringLiteral("Nomor bukti wajib diisi.");
        QTest::newRow("receipt number in use") << Isian{{"cinv_byr_no", "BM/BPM/T/1"}, {"kui_no", "kwt/bpm/0002"}}
                                               << QStringLiteral("Nomor kuitansi sudah digunakan.");
        // 0.50 is open on this term, so 0.51 is the smallest amount that is too much.
        QTest::newRow("above the balance") << Isian{{"arkon_id", "81007"},
                                                    {"cinv_byr_no", "BM/BPM/T/2"},
                                                    {"cinv_byr_nom", "0.51"},
                                                    {"termin", satu("8100702", "0.51")}}
                                           << QStringLiteral("Nominal pembayaran melebihi sisa tagihan Uang Muka.");
        QTest::newRow("paid-off term") << Isian{{"arkon_id", "81007"},
                                                {"cinv_byr_no", "BM/BPM/T/3"},
                                                {"cinv_byr_nom", "1.00"},
                                                {"termin", satu("8100701", "1.00")}}
                                       << QStringLiteral("Nominal pembayaran melebihi sisa tagihan Booking Fee.");
        // The allocation stays at the default of 1,000,000.00 while the total says 999.00.
        QTest::newRow("total not the terms") << Isian{{"cinv_byr_no", "BM/BPM/T/4"}, {"cinv_byr_nom", "999.00"}}
                                             << QStringLiteral("Total pembayaran tidak sesuai rincian termin.");
        // Term 8100703 belongs to contract 81007, but the form pays on 81009. A term is valid only
        // together with its own contract.
        QTest::newRow("term of another contract")
            << Isian{{"cinv_byr_no", "BM/BPM/T/5"}, {"termin", satu("8100703", "1000000.00")}}
            << QStringLiteral("Rincian termin pembayaran tidak valid.");
        QTest::newRow("amount with a sign")
            << Isian{{"cinv_byr_no", "BM/BPM/T/6"}, {"termin", satu("8100902", "-1000000.00")}}
            << QStringLiteral("Rincian termin pembayaran tidak valid.");
        // An empty list and something that is not a list are told apart: the first asks the user
        // to choose a term, the second is reported as invalid.
        QTest::newRow("nothing paid") << Isian{{"cinv_byr_no", "BM/BPM/T/7"}, {"termin", "[]"}}
                                      << QStringLiteral("Pilih termin yang dibayar.");
        QTest::newRow("not a list") << Isian{{"cinv_byr_no", "BM/BPM/T/8"}, {"termin", "{}"}}
                                    << QStringLiteral("Rincian termin pembayaran tidak valid.");
        QTest::newRow("cancelled contract") << Isian{{"arkon_id", "81008"}, {"cinv_byr_no", "BM/BPM/T/9"}}
                                            << QStringLiteral("Kontrak sudah berstatus Batal.");
        QTest::newRow("moved contract") << Isian{{"arkon_id", "81011"}, {"cinv_byr_no", "BM/PNG/T/1"}}
                                        << QStringLiteral("Kontrak sudah berstatus Peralihan.");
        QTest::newRow("unknown contract") << Isian{{"arkon_id", "1"}, {"cinv_byr_no", "BM/BPM/T/10"}}
                                          << QStringLiteral("Data kontrak tidak ditemukan");
        QTest::newRow("bad date") << Isian{{"cinv_byr_no", "BM/BPM/T/11"}, {"cinv_byr_tgl", "31-12-2026"}}
                                  << QStringLiteral("Tanggal pembayaran tidak valid.");
        QTest::newRow("unknown method") << Isian{{"cinv_byr_no", "BM/BPM/T/12"}, {"metode_byr_id", "9"}}
                                        << QStringLiteral("Metode pembayaran tidak valid.");
        QTest::newRow("unknown account") << Isian{{"cinv_byr_no", "BM/BPM/T/13"}, {"rek_id", "9"}}
                                         << QStringLiteral("Rekening tidak ditemukan.");
        // Payment way 3 is the giro, which needs its number in cinv_byr_giro; the default form
        // leaves that empty.
        QTest::newRow("giro without its number") << Isian{{"cinv_byr_no", "BM/BPM/T/14"}, {"metode_byr_id", "3"}}
                                                 << QStringLiteral("Nomor giro wajib diisi.");
    }
    void penolakanBayar()
    {
        // Compares the list of vouchers and one balance before and after. The balance is the 0.50
        // of term 8100702, on which a wrongly accepted row would show at once.
        QFETCH(Isian, isian);
        QFETCH(QString, pesan);
        const QByteArray tok = token(QStringLiteral("kasir"));
        const QStringList sebelum = nomorBayar(daftarBayar(tok, "prj_id="));
        const QString saldo = teks(tunggakan(tok, "81007")["8100702"], "saldo");
        // Calls lookup directly instead of simpanBayar because the HTTP status is checked too:
        // these refusals come with 200.
        const Jawaban j = lookup(kBayar + u"create", tok, bodyBayar(isian));
        QCOMPARE(j.status, 200);
        QVERIFY(!benar(j.json(), "status"));
        QCOMPARE(teks(j.json(), "message"), pesan);
        QCOMPARE(nomorBayar(daftarBayar(tok, "prj_id=")), sebelum);
        QCOMPARE(teks(tunggakan(tok, "81007")["8100702"], "saldo"), saldo);
    }

    // What the server will not let the client change, and the payment that carries a fine.
    void pembayaranTerkunci()
    {
        // Payment 86013 is posted and locked. The lock has to hold for reading, updating and
        // deleting alike, with the same explanation each time.
        const QByteArray tok = token(QStringLiteral("kasir"));
        const bj::object edit = lookup(kBayar + u"edit", tok, "cinv_byr_id=86013").json();
        QVERIFY(benar(edit, "status"));
        const bj::object &boleh = edit.at("editable").as_object();
        // Asks for the type as well, because benar would give false for an absent field too. The
        // server has to say no explicitly.
        QVERIFY(boleh.at("allow_edit").is_bool() && !boleh.at("allow_edit").get_bool());
        const QString alasan = QStringLiteral("Pembayaran sudah diposting ke jurnal bulan lalu, tidak dapat diubah.");
        QCOMPARE(teks(boleh, "err_msg"), alasan);
        // The form is valid apart from the lock, with the amount the payment already has, so that
        // nothing else can be the reason for the refusal.
        const bj::object ubah = simpanBayar(tok, "update",
                                            {{"cinv_byr_id", "86013"},
                                             {"kui_no", "KWT/BPM/0099"},
                                             {"cinv_byr_nom", "18499999.50"},
                                             {"termin", R"([{"arkond_id":"8100702","nom_bayar":"18499999.50"}])"}});
        QVERIFY(!benar(ubah, "status"));
        QCOMPARE(teks(ubah, "message"), alasan);
        const bj::object hapus = lookup(kBayar + u"delete", tok, "cinv_byr_id=86013&alasan=Salah").json();
        QVERIFY(!benar(hapus, "status"));
        QCOMPARE(teks(hapus, "message"), alasan);
        // No payment carries the receipt number from the refused update, so nothing of it was
        // stored.
        QCOMPARE(nomorBayar(daftarBayar(tok, "prj_id=17&kui_no=KWT/BPM/0099")), QStringList());

        // The second payment is open for editing and includes a fine, which appears on the payment
        // and again on the term it was charged for.
        const bj::object denda = lookup(kBayar + u"edit", tok, "cinv_byr_id=86015").json();
        QVERIFY(benar(denda.at("editable").as_object(), "allow_edit"));
        const bj::object &row = denda.at("data").as_object();
        QCOMPARE(teks(row, "cinv_byr_denda"), QStringLiteral("150000.00"));
        QStringList baris;
        // Terms on which this payment paid nothing are left out. One remains, with its fine and
        // the mark that the fine was collected.
        for (const bj::value &v : daftar(row, "termin_edit"))
            if (teks(v.as_object(), "nom_bayar") != u"0.00")
                baris << teks(v.as_object(), "arkond_id") + u':' + teks(v.as_object(), "denda") + u':' +
                             teks(v.as_object(), "is_collect_denda");
        QCOMPARE(baris, QStringList({"8101002:150000.00:1"}));

        const bj::object tidak = lookup(kBayar + u"edit", tok, "cinv_byr_id=1").json();
        QVERIFY(!benar(tidak, "status"));
        QCOMPARE(teks(tidak, "message"), QStringLiteral("Data pembayaran tidak ditemukan"));
    }

    // With the hook on, a create forgets its receipt number; the correction puts it back.
    void kuitansiHilang()
    {
        // Plays the case in which the server accepts a payment but loses its receipt number, and
        // the update with which the client puts it right.
        const QByteArray tok = token(QStringLiteral("kasir"));
        // Switches the behaviour on the second server and returns its answer, which repeats the
        // new state in "aktif".
        const auto hook = [&](const char *aktif) {
            return kirim("POST", pendamping(u"/_sandbox/kwt_hilang?aktif=" + QString::fromUtf8(aktif))).json();
        };
        QVERIFY(benar(hook("1"), "aktif"));
        // Covers an early return from a failed check. It is not const, because it is dismissed
        // below.
        auto lepas = qScopeGuard([&] { hook("0"); });
        const Isian isian{{"cinv_byr_no", "BM/BPM/H/1"}, {"kui_no", "KWT/BPM/0020"}};
        const bj::object buat = simpanBayar(tok, "create", isian);
        QVERIFY2(benar(buat, "status"), qPrintable(teks(buat, "message")));
        // From here the hook is switched off by an ordinary call whose answer can be checked, so
        // the guard has nothing left to do.
        lepas.dismiss();
        QVERIFY(!benar(hook("0"), "aktif"));
        // The create reported success, yet the stored number is empty. The client can notice this
        // only by reading the payment back.
        QCOMPARE(teks(daftarBayar(tok, "prj_id=17&cinv_byr_no=BM/BPM/H/1").at(0).as_object(), "kui_no"), QString());

        Isian koreksi = isian;
        // The correction is the same form with the id of the stored payment added, sent as an
        // update.
        koreksi.insert(QStringLiteral("cinv_byr_id"), teks(buat, "cinv_byr_id"));
        const bj::object ubah = simpanBayar(tok, "update", koreksi);
        QVERIFY2(benar(ubah, "status"), qPrintable(teks(ubah, "message")));
        QCOMPARE(teks(daftarBayar(tok, "prj_id=17&cinv_byr_no=BM/BPM/H/1").at(0).as_object(), "kui_no"),
                 QStringLiteral("KWT/BPM/0020"));
        // Another payment may not take it now.
        const bj::object kedua =
            simpanBayar(tok, "create", {{"cinv_byr_no", "BM/BPM/H/2"}, {"kui_no", "KWT/BPM/0020"}});
        // Once the number is stored again, it is protected against a second use. The refused
        // payment is not stored, so only the first has to be removed.
        QCOMPARE(teks(kedua, "message"), QStringLiteral("Nomor kuitansi sudah digunakan."));
        // Deletes the payment so that the lists and balances of the contract are left as they
        // were.
        QVERIFY(benar(
            lookup(kBayar + u"delete", tok, "cinv_byr_id=" + teks(buat, "cinv_byr_id").toUtf8() + "&alasan=uji").json(),
            "status"));
    }

    void tahanPembayaran()
    {
        // The counterpart of tahanPembatalan for payments. Here the list that is asked for in the
        // meantime is delayed as well.
        const QByteArray tok = token(QStringLiteral("kasir"));
        const auto tunda = [&](int ms) {
            return kirim("POST", pendamping(QStringLiteral("/_sandbox/tunda?ms=%1").arg(ms))).status;
        };
        QCOMPARE(tunda(1200), 200);
        // Resets the delay even if a check below fails, since the following tests would otherwise
        // run against a slow server.
        const auto lepas = qScopeGuard([&] { tunda(0); });
        QElapsedTimer t;
        t.start();
        // Sent without waiting, by hand, for the same reason as in tahanPembatalan: the reply has
        // to stay open while the list is read.
        QNetworkRequest req(kavera(kBayar + "create"));
        for (const auto &[nama, nilai] : kepalaKavera(tok))
            req.setRawHeader(nama, nilai);
        QNetworkReply *buat = _nam.post(req, "company=KRS&" + bodyBayar({{"cinv_byr_no", "BM/BPM/D/1"}}));
        // Lets the event loop run for a moment so that the request really leaves before the list
        // is asked for. Without it the two could reach the server in the other order.
        QTest::qWait(100);
        QVERIFY(!buat->isFinished());
        // The list is held too, and answers with what was there when it came.
        QVERIFY(daftarBayar(tok, "prj_id=17&cinv_byr_no=BM/BPM/D/1").empty());
        // The reply may have finished while the list was being waited for; tunggu copes with both
        // cases.
        const bj::object o = tunggu(buat).json();
        QVERIFY2(benar(o, "status"), qPrintable(teks(o, "message")));
        QVERIFY(t.elapsed() >= 1100);
        // The payment that the earlier list did not show is there once the save has been answered.
        QCOMPARE(daftarBayar(tok, "prj_id=17&cinv_byr_no=BM/BPM/D/1").size(), std::size_t(1));
        // Removes the payment again, so that the term and the list stay as the seed has them.
        QVERIFY(benar(
            lookup(kBayar + u"delete", tok, "cinv_byr_id=" + teks(o, "cinv_byr_id").toUtf8() + "&alasan=uji").json(),
            "status"));
    }

    void lookupKosong()
    {
        // An empty result is refused with "tidak ditemukan", as Kavera does.
        const bj::object o = lookup(QStringLiteral("Ctrl_11800_list/list_customer"), token(QStringLiteral("kasir")),
                                    "prj_id=999&nama=&alamat=")
                                 .json();
        // Reading the list alone would not show the difference between a refusal and an empty
        // list, so status and message are checked.
        QVERIFY(!benar(o, "status"));
        QCOMPARE(teks(o, "message"), QStringLiteral("Data tidak ditemukan"));
    }

    void log()
    {
        // Writes one entry, reads it back and then checks the refusals. Name, user and job title
        // are not in the body sent: the server has to take them from the session.
        const QByteArray tok = token(QStringLiteral("manajer"));
        const Header h{
            {"Authorization", "Bearer " + tok}, {"Content-Type", "application/json"}, {"Accept", "application/json"}};
        const Jawaban tulis = kirim("POST", pendamping(QStringLiteral("/api/log/KRS")), h,
                                    R"({"aksi":"kontrak","detail":"Kontrak uji","versi":"0.1.0+1","proyek":null})");
        QCOMPARE(tulis.status, 200);
        QVERIFY(benar(tulis.json(), "status"));

        // The server stores UTC and reads a day as a UTC day.
        const QString hariIni = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate);
        // The day is taken from the UTC clock. Near midnight the local date can differ from it,
        // and the entry just written would then be searched for on the wrong day.
        const Jawaban baca = kirim("GET", pendamping(QStringLiteral("/api/log/KRS?dari=%1&sampai=%1").arg(hariIni)), h);
        QCOMPARE(baca.status, 200);
        const bj::object isi = baca.json();
        // A reference into isi, which has to stay alive while the entry is read.
        const bj::array &log = daftar(isi, "log");
        QVERIFY(!log.empty());
        const bj::object &e = log.front().as_object(); // newest first
        QCOMPARE(teks(e, "aksi"), QStringLiteral("kontrak"));
        QCOMPARE(teks(e, "detail"), QStringLiteral("Kontrak uji"));
        QCOMPARE(teks(e, "oleh"), QStringLiteral("Hendra Wijaya"));
        QCOMPARE(teks(e, "user"), QStringLiteral("manajer"));
        QCOMPARE(teks(e, "jabatan"), QStringLiteral("MGR FINANCE"));
        // The project was sent as null and reads as empty text here.
        QCOMPARE(teks(e, "proyek"), QString());
        const QString waktu = teks(e, "waktu");
        QVERIFY2(waktu.endsWith(u'Z'), qPrintable(waktu)); // UTC
        // The time is set by the server, so it is only required to be valid and within a minute of
        // now, not equal to a given value.
        const QDateTime t = QDateTime::fromString(waktu, Qt::ISODateWithMs);
        QVERIFY(t.isValid() && qAbs(t.secsTo(QDateTime::currentDateTime())) < 60);

        // A later day holds only the entries without a time.
        const QString besok = QDateTime::currentDateTimeUtc().date().addDays(1).toString(Qt::ISODate);
        const Jawaban kosong = kirim("GET", pendamping(QStringLiteral("/api/log/KRS?dari=%1&sampai=%1").arg(besok)), h);
        QCOMPARE(kosong.status, 200);
        const bj::object isiKosong = kosong.json();
        // Entries without a time belong to no day and come back for a day in the future too; one
        // with a time must not.
        for (const bj::value &v : daftar(isiKosong, "log"))
            QVERIFY(teks(v.as_object(), "waktu").isEmpty());

        // Four kinds of refusal with different codes: 400 for a date in the wrong form or broken
        // JSON, 401 without a token and 403 for a company that is not the one of the session.
        QCOMPARE(kirim("GET", pendamping(QStringLiteral("/api/log/KRS?dari=31-12-2026")), h).status, 400);
        QCOMPARE(kirim("POST", pendamping(QStringLiteral("/api/log/KRS")), h, "{\"aksi\":").status, 400);
        QCOMPARE(kirim("GET", pendamping(QStringLiteral("/api/log/KRS")), {}).status, 401);
        QCOMPARE(kirim("GET", pendamping(QStringLiteral("/api/log/ABC")), h).status, 403);
    }

    // The follow-up notes: stored with the server's time and the author, answered with the
    // stored note, read back by day; the hook's broken answers.
    void catatanTim()
    {
        // Writes a note, compares the answer with what a later read returns, and then walks
        // through the refusals and the broken answers that the hook can produce.
        const QByteArray tok = token(QStringLiteral("marketing"));
        const Header h{
            {"Authorization", "Bearer " + tok}, {"Content-Type", "application/json"}, {"Accept", "application/json"}};
        // The company is written in small letters here and in capitals when reading. Both have to
        // reach the same notes.
        const QUrl url = pendamping(QStringLiteral("/api/tim/krs"));
        const Jawaban tulis = kirim("POST", url, h,
                                    R"({"kunci":"5003","grup":"telat","alasan":"Menunggu SP3K","proyek":"",)"
                                    R"("proyek_log":"11","batal":false,"isi":true})");
        QCOMPARE(tulis.status, 200);
        const bj::object jawab = tulis.json();
        QVERIFY(benar(jawab, "status"));
        // A reference into jawab; the note is compared again further down, so jawab must stay.
        const bj::object &c = jawab.at("catatan").as_object();
        QCOMPARE(teks(c, "kunci"), QStringLiteral("5003"));
        QCOMPARE(teks(c, "alasan"), QStringLiteral("Menunggu SP3K"));
        QCOMPARE(teks(c, "oleh"), QStringLiteral("Dimas Prasetyo"));
        QCOMPARE(teks(c, "user"), QStringLiteral("marketing"));
        // The project was sent empty, with "11" in proyek_log. The stored note carries 11.
        QCOMPARE(teks(c, "proyek"), QStringLiteral("11"));
        QVERIFY(c.at("isi").as_bool() && !c.at("batal").as_bool());
        const QDateTime t = QDateTime::fromString(teks(c, "waktu"), Qt::ISODateWithMs);
        QVERIFY(t.isValid() && qAbs(t.secsTo(QDateTime::currentDateTime())) < 60);

        const QString hariIni = QDate::currentDate().toString(Qt::ISODate);
        const QString besok = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        // Reads the notes of a range of days, both limits included, since the same day is passed
        // for both.
        const auto baca = [&](const QString &dari, const QString &sampai) {
            return kirim("GET", pendamping(QStringLiteral("/api/tim/KRS?dari=%1&sampai=%2").arg(dari, sampai)), h);
        };
        const bj::array semua = daftar(baca(hariIni, hariIni).json(), "catatan");
        // Compares the whole note and not just its key: what the write answered has to be exactly
        // what is stored.
        QVERIFY(std::any_of(semua.begin(), semua.end(), [&](const bj::value &v) { return v == bj::value(c); }));
        QVERIFY(daftar(baca(besok, besok).json(), "catatan").empty());
        QCOMPARE(baca(QStringLiteral("31-12-2026"), hariIni).status, 400);
        // A key of blanks alone is well-formed JSON with unusable content and gets 422, whereas a
        // body that is no object gets 400.
        QCOMPARE(kirim("POST", url, h, R"({"kunci":" ","grup":"telat"})").status, 422);
        QCOMPARE(kirim("POST", url, h, "[]").status, 400);
        QCOMPARE(kirim("GET", pendamping(QStringLiteral("/api/tim/ABC")), h).status, 403);
        QCOMPARE(kirim("GET", url, {}).status, 401);

        // Chooses how the notes fail from now on; it stays in force until "normal" is set. An
        // unknown name is refused with 400.
        const auto rusak = [&](const char *cara) {
            return kirim("POST", pendamping(QStringLiteral("/_sandbox/tim_rusak?cara=%1").arg(cara))).status;
        };
        QCOMPARE(rusak("gagal"), 200);
        // In this state both writing and reading fail.
        QCOMPARE(kirim("POST", url, h, R"({"kunci":"1"})").status, 503);
        QCOMPARE(baca(hariIni, hariIni).status, 503);
        QCOMPARE(rusak("bukan_json"), 200);
        const Jawaban bukanJson = kirim("POST", url, h, R"({"kunci":"1"})");
        // The status says success, but the body is not a JSON object. A client that trusted the
        // status alone would take the note as stored.
        QCOMPARE(bukanJson.status, 200);
        QVERIFY(!bukanJson.body.trimmed().startsWith('{'));
        QCOMPARE(rusak("lain"), 400);
        QCOMPARE(rusak("normal"), 200);
        // After the return to normal the number of notes is the same as before, so none of the
        // writes during the faults was kept.
        QCOMPARE(daftar(baca(hariIni, hariIni).json(), "catatan").size(), semua.size());
    }

    void pengaturanPeran()
    {
        // Reads the settings as the sandbox starts with them, saves new ones, and checks the stamp
        // and who may save. It depends on no save having been made before it in the run; kabar,
        // which saves too, comes later.
        const Header h{{"Authorization", "Bearer " + token(QStringLiteral("admin"))},
                       {"Content-Type", "application/json"}};
        const QUrl baca = pendamping(QStringLiteral("/peran/KRS.json"));
        // The sandbox starts with the receipt-number formats of its projects and the extra role of
        // the account with two task roles, and no role settings.
        const Jawaban awal = kirim("GET", baca, h);
        QCOMPARE(awal.status, 200);
        const bj::object awalJson = awal.json();
        QVERIFY(!awalJson.contains("peran"));
        // Compared as serialized text, so the order of the keys counts as well as their values.
        QCOMPARE(bj::serialize(awalJson.at("tambahan")),
                 std::string(R"({"1010":{"nama":"Nanda Kusuma","jabatan":"STAFF LEGAL","peran":["kasir"]}})"));
        QCOMPARE(teks(awalJson, "oleh"), QStringLiteral("Sandbox"));
        const bj::object &kwt = awalJson.at("format_kwt").as_object();
        // One format for each of four projects, found by the project id. The pattern keeps {NO} as
        // a placeholder, and digit says how many places the number takes.
        QCOMPARE(kwt.size(), std::size_t(4));
        QCOMPARE(teks(kwt.at("17").as_object(), "pola"), QStringLiteral("KWT/BPM/{NO}"));
        QCOMPARE(kwt.at("17").as_object().at("digit").to_number<int>(), 4);

        // Saves a document with new roles. The stamp and the name in the answer are set by the
        // server from its clock and the session.
        const Jawaban simpan =
            kirim("POST", pendamping(QStringLiteral("/api/peran/KRS")), h,
                  R"({"versi":1,"peran":{"kasir":{"label":"Kasir Utama"}},"tambahan":{},"format_kwt":{}})");
        QCOMPARE(simpan.status, 200);
        const bj::object jawab = simpan.json();
        QVERIFY(benar(jawab, "status"));
        const QString diubah = teks(jawab, "diubah");
        QVERIFY(QDateTime::fromString(diubah, Qt::ISODateWithMs).isValid());
        QCOMPARE(teks(jawab, "oleh"), QStringLiteral("Yoga Pratama"));

        // The document read back holds the new label and the same stamp and author that the save
        // answered with.
        const Jawaban dok = kirim("GET", baca, h);
        QCOMPARE(dok.status, 200);
        const bj::object o = dok.json();
        QCOMPARE(teks(o.at("peran").at("kasir").as_object(), "label"), QStringLiteral("Kasir Utama"));
        QCOMPARE(teks(o, "diubah"), diubah);
        QCOMPARE(teks(o, "oleh"), QStringLiteral("Yoga Pratama"));

        // Each save moves the stamp forward, even within the same millisecond.
        const QString lagi =
            teks(kirim("POST", pendamping(QStringLiteral("/api/peran/KRS")), h, "{}").json(), "diubah");
        // The stamps are compared as text. That works because they are written in one fixed form
        // from the year down to the milliseconds, so the later one is also the greater text.
        QVERIFY2(lagi > diubah, qPrintable(lagi + u" > " + diubah));
        QCOMPARE(kirim("POST", pendamping(QStringLiteral("/api/peran/KRS")), h, "[1,2]").status, 400);
        QCOMPARE(kirim("GET", baca, {}).status, 401);

        // Whatever a client offers, only IT staff save: the manager's save is refused and
        // changes nothing.
        const Header hManajer{{"Authorization", "Bearer " + token(QStringLiteral("manajer"))},
                              {"Content-Type", "application/json"}};
        // A valid body and a valid session, so the refusal can only come from the job title.
        const Jawaban tolak = kirim("POST", pendamping(QStringLiteral("/api/peran/KRS")), hManajer, "{}");
        QCOMPARE(tolak.status, 403);
        QVERIFY(!benar(tolak.json(), "status"));
        QCOMPARE(teks(tolak.json(), "message"),
                 QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan peran."));
        // The stamp is still that of the last accepted save, which proves that the refused one did
        // not touch the document.
        QCOMPARE(teks(kirim("GET", baca, h).json(), "diubah"), lagi);
    }

    void manifest()
    {
        // Before a test offers another release, the manifest names the version this test was built
        // with, as build 1.
        const bj::object m =
            kirim("GET", pendamping(QStringLiteral("/version.json")), {{"Cache-Control", "no-cache"}}).json();
        QCOMPARE(teks(m, "versi"), QString::fromUtf8(bangun::versi));
        QCOMPARE(m.at("build").to_number<int>(), 1);
        QVERIFY(!teks(m, "catatan").isEmpty());
    }

    void arsip_data()
    {
        // The flag decides whether the archive on offer agrees with the checksum in the manifest.
        QTest::addColumn<bool>("salah");
        QTest::newRow("sound archive") << false;
        QTest::newRow("archive that does not match") << true;
    }
    void arsip()
    {
        // Offers an invented release, follows the manifest to its archive and checks the content
        // against the stated checksum, as an updating client would.
        QFETCH(bool, salah);
        const Jawaban r = rilis(QStringLiteral("9.8.7"), 42, salah);
        QCOMPARE(r.status, 200);
        const bj::object m = kirim("GET", pendamping(QStringLiteral("/version.json"))).json();
        QCOMPARE(teks(m, "versi"), QStringLiteral("9.8.7"));
        QCOMPARE(m.at("build").to_number<int>(), 42);
        QVERIFY(teks(m, "url").endsWith(u"/lotwise-9.8.7+42.zip"));
        // The address is taken from the manifest and not put together here, so it is tested as
        // well.
        const Jawaban unduh = kirim("GET", QUrl(teks(m, "url")));
        QCOMPARE(unduh.status, 200);
        QVERIFY(unduh.body.startsWith("PK\x03\x04")); // a zip archive
        QVERIFY(unduh.body.contains("lotwise/VERSION"));
        // Computed over the bytes that arrived, in the hexadecimal form used by the manifest.
        const QString sha =
            QString::fromLatin1(QCryptographicHash::hash(unduh.body, QCryptographicHash::Sha256).toHex());
        // One comparison for both rows: the sums have to be equal for the sound archive and
        // different for the other. If the faulty one matched by mistake, this would fail too.
        QCOMPARE(sha == teks(m, "sha256"), !salah);

        // Puts the built version back on offer, which both cleans up for later tests and withdraws
        // the archive of 9.8.7. The address kept in m then leads to a 404.
        QCOMPARE(rilis(QString::fromUtf8(bangun::versi), 1, false).status, 200);
        QCOMPARE(kirim("GET", QUrl(teks(m, "url"))).status, 404); // only the release on offer is served
    }

    void rilisTidakSah()
    {
        // A version with characters beyond the usual ones and a negative build number are refused.
        // Nothing is put on offer by them.
        QCOMPARE(rilis(QStringLiteral("1.0;rm"), 1, false).status, 400);
        QCOMPARE(rilis(QStringLiteral("1.0"), -3, false).status, 400);
    }

    void kabar()
    {
        // Keeps an event stream open while other requests cause events, and looks for those events
        // in the text received.
        const QByteArray tok = token(QStringLiteral("admin"));
        // Built by hand, because the helpers wait for a reply to finish and this one stays open
        // until it is aborted.
        QNetworkRequest req(pendamping(QStringLiteral("/api/kabar/KRS")));
        req.setRawHeader("Authorization", "Bearer " + tok);
        req.setRawHeader("Accept", "text/event-stream");
        req.setRawHeader("Cache-Control", "no-cache");
        req.setRawHeader("Accept-Encoding", "identity");
        // A guarded pointer, which becomes null if the reply is deleted, so that it cannot dangle.
        QPointer<QNetworkReply> aliran = _nam.get(req);
        QByteArray diterima;
        // Adds up what arrives. An event may come in several pieces or together with others, so
        // the checks search the collected text instead of single reads.
        connect(aliran, &QIODevice::readyRead, this, [&] { diterima += aliran->readAll(); });

        // The stream opens with the company's state.
        QTRY_VERIFY_WITH_TIMEOUT(diterima.contains("event: keadaan\ndata: {\"peran\":"), 5000);
        // The status can be read although the reply is not finished, because the headers have
        // arrived with the first event.
        QCOMPARE(aliran->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(aliran->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(u"text/event-stream"));

        // The body sent contains a line break. In the event format each line needs its own "data:"
        // prefix, so the event has to arrive with two such lines and an empty line after them.
        const Jawaban kirimKabar = kirim("POST", pendamping(QStringLiteral("/_sandbox/kabar/KRS?event=chat")), {},
                                         "{\"pesan\":\"halo\",\n\"dari\":\"uji\"}");
        QCOMPARE(kirimKabar.status, 200);
        // The number of streams the event was sent to. At least the one opened here has to be
        // among them.
        QVERIFY(kirimKabar.json().at("terkirim").to_number<int>() >= 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            diterima.contains("event: chat\ndata: {\"pesan\":\"halo\",\ndata: \"dari\":\"uji\"}\n\n"), 5000);

        // Saving the role settings tells every open stream the new stamp.
        const QString stamp =
            teks(kirim("POST", pendamping(QStringLiteral("/api/peran/KRS")), {{"Authorization", "Bearer " + tok}}, "{}")
                     .json(),
                 "diubah");
        // The new stamp must reach the stream by itself, without a request for it, and it has to
        // be the very stamp that the save answered with.
        QTRY_VERIFY_WITH_TIMEOUT(diterima.contains(QByteArray("{\"peran\":\"" + stamp.toUtf8() + "\"")), 5000);

        // Another company's event does not reach this stream.
        QCOMPARE(kirim("POST", pendamping(QStringLiteral("/_sandbox/kabar/ABC?event=alarm")), {}, "{}")
                     .json()
                     .at("terkirim")
                     .to_number<int>(),
                 0);
        // The stream would not end by itself. Aborting it stops further reads into diterima, which
        // is local to this function.
        aliran->abort();
        aliran->deleteLater();

        QNetworkRequest tanpaToken(pendamping(QStringLiteral("/api/kabar/KRS")));
        // Without a token the stream is refused. That reply does finish, so the ordinary wait can
        // be used.
        QCOMPARE(tunggu(_nam.get(tanpaToken)).status, 401);
    }

    void bodyTerlaluBesar()
    {
        const Header h{{"Authorization", "Bearer " + token(QStringLiteral("kasir"))}};
        // 5 << 20 is 5,242,880 bytes of blanks. The answer has to be about the size and not about
        // the blanks failing to parse as JSON.
        const Jawaban j = kirim("POST", pendamping(QStringLiteral("/api/log/KRS")), h, QByteArray(5 << 20, ' '));
        QCOMPARE(j.status, 413);
        QCOMPARE(teks(j.json(), "message"), QStringLiteral("Ukuran data terlalu besar."));
    }

    // Last: it ends every session.
    void cabut()
    {
        // The token is used once first, so the refusal afterwards is known to come from the
        // revocation and not from a bad sign-in.
        const QByteArray tok = token(QStringLiteral("kasir"));
        QCOMPARE(lookup(QStringLiteral("Tag/getAll"), tok).status, 200);
        const Jawaban c = kirim("POST", pendamping(QStringLiteral("/_sandbox/cabut")));
        QCOMPARE(c.status, 200);
        // At least the session made above is counted; those of the earlier tests may be included.
        QVERIFY(c.json().at("dicabut").to_number<int>() >= 1);
        const Jawaban sesudah = lookup(QStringLiteral("Tag/getAll"), tok);
        QCOMPARE(sesudah.status, 401);
        QCOMPARE(teks(sesudah.json(), "message"), QStringLiteral("Token tidak valid"));
        // The second server has to refuse the old token as well: both take the same sessions.
        QCOMPARE(
            kirim("GET", pendamping(QStringLiteral("/peran/KRS.json")), {{"Authorization", "Bearer " + tok}}).status,
            401);
        // A new sign-in works again.
        QCOMPARE(lookup(QStringLiteral("Tag/getAll"), token(QStringLiteral("kasir"))).status, 200);
    }
};

// Runs the slots with a core application, so the test needs no display; decoding an image in
// logoProyek works without one. The generated file is included after the class because a class
// with Q_OBJECT that is defined in a source file needs its meta-object code in the same unit.
QTEST_GUILESS_MAIN(SandboxTest)
#include "sandbox_test.moc"
