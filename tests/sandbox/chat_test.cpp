// The sandbox's staff chat over loopback: the summary with the rooms a user may read and the
// unread counts of the read marks sent, pages, sends with their events, private rooms that only
// their two employees see, the refusals, presence on the event stream, and the hooks; with the
// role-settings save's checks that the chat's people share (titles, employees).
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <memory>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::daftar;
using uji::objek;
using uji::teks;

namespace bj = boost::json;

namespace {

// The private room of the cashier (1001) and the kpr user (1003). The lower id comes first; the
// reversed name is refused, as ruangTidakSah() checks.
const QString kKasirKpr = QStringLiteral("dm-1001--1003");
const QString kTandaKosong = QStringLiteral("{}"); // no read marks

// Takes the length from the string itself, so the text may hold zero bytes and needs no
// terminator.
QString keQ(const bj::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Keeps the order of the page, which runs from oldest to newest. An element that is not an object
// throws and fails the test.
QStringList idDari(const bj::array &pesan)
{
    QStringList id;
    for (const bj::value &v : pesan)
        id << teks(v.as_object(), "id");
    return id;
}

QStringList namaRuang(const bj::object &ringkas)
{
    QStringList nama;
    for (const bj::value &v : daftar(ringkas, "ruang"))
        nama << teks(v.as_object(), "ruang");
    return nama;
}

// The pointer leads into the summary passed in, so that object must outlive it. With a temporary,
// only a null check within the same expression is valid; keep the summary in a variable to read
// the room's fields. Null means the room is not listed.
const bj::object *ruangDi(const bj::object &ringkas, const QString &nama)
{
    const bj::value *r = ringkas.if_contains("ruang");
    if (!r || !r->is_array())
        return nullptr;
    for (const bj::value &v : r->get_array())
        if (teks(v.as_object(), "ruang") == nama)
            return &v.as_object();
    return nullptr;
}

// One open event stream of a session, its events kept in the order they came.
class Aliran {
public:
    Aliran(QNetworkAccessManager &nam, const QString &alamat, const QString &token)
    {
        QNetworkRequest req(QUrl(alamat + QStringLiteral("/api/kabar/KRS")));
        req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        req.setRawHeader("Accept", "text/event-stream");
        // Asks for an uncompressed stream. Setting this header by hand also turns off Qt's own
        // decompression, so _baca() would otherwise have to unpack the bytes before looking for
        // line ends.
        req.setRawHeader("Accept-Encoding", "identity");
        _r = nam.get(req);
        QObject::connect(_r, &QIODevice::readyRead, _r, [this] { _baca(); });
    }
    ~Aliran() { tutup(); }
    // The readyRead handler holds this object's address, so a copy would share the reply but
    // receive no events of its own.
    Aliran(const Aliran &) = delete;
    Aliran &operator=(const Aliran &) = delete;

    void tutup()
    {
        // The pointer becomes null once the event loop has deleted the reply, so the destructor
        // may follow an explicit call. abort() ends the request at once; the deletion waits for
        // the event loop.
        if (_r) {
            _r->abort();
            _r->deleteLater();
        }
    }
    bool selesai() const { return !_r || _r->isFinished(); }

    // The data of every event of that name, in order.
    QList<bj::object> event(const QByteArray &nama) const
    {
        QList<bj::object> hasil;
        for (const auto &[n, data] : _event)
            if (n == nama) {
                boost::system::error_code ec;
                bj::value v = bj::parse(std::string_view(data.constData(), std::size_t(data.size())), ec);
                // Data that does not parse to an object is kept as an empty object, so the number
                // of events still matches what arrived.
                hasil << (!ec && v.is_object() ? v.get_object() : bj::object());
            }
        return hasil;
    }
    // The "chat" events of the room.
    QList<bj::object> chat(const QString &ruang) const
    {
        QList<bj::object> hasil;
        for (const bj::object &o : event("chat"))
            if (teks(o, "ruang") == ruang)
                hasil << o;
        return hasil;
    }
    // The stream counts as open once its first "keadaan" event is here, not when the request is
    // sent. aliran() waits for this, so tests post only after the server has begun to answer on
    // the stream.
    bool terbuka() const { return !event("keadaan").isEmpty(); }

private:
    void _baca()
    {
        // Network chunks end anywhere, so the tail of an unfinished event stays here until its
        // blank line comes. After "event: chat\ndata: {}\n\nevent: ha", one event is stored and
        // "event: ha" waits for the next chunk.
        _sisa += _r->readAll();
        for (qsizetype akhir; (akhir = _sisa.indexOf("\n\n")) >= 0;) {
            // Declared inside the loop so that the name and data of one event do not run into the
            // next when a chunk holds several.
            QByteArray nama, data;
            for (const QByteArray &baris : _sisa.left(akhir).split('\n')) {
                // The prefixes are 7 and 6 characters long, space included. Several data lines of
                // one event are joined with a newline, as the event stream format defines.
                if (baris.startsWith("event: "))
                    nama = baris.mid(7);
                else if (baris.startsWith("data: "))
                    data += (data.isEmpty() ? QByteArray() : QByteArray("\n")) + baris.mid(6);
            }
            // A block without a name, such as a comment line that only keeps the connection alive,
            // is dropped.
            if (!nama.isEmpty())
                _event.append({nama, data});
            // Removes the event together with its two line ends; without this the loop would find
            // the same event for ever.
            _sisa.remove(0, akhir + 2);
        }
    }

    QPointer<QNetworkReply> _r;
    QByteArray _sisa;
    QList<QPair<QByteArray, QByteArray>> _event;
};

} // namespace

// The tests share one sandbox and four sessions, and Qt Test runs them in the order they are
// declared, so messages pile up from one to the next. Those that expect the seed's exact state,
// such as the 150 messages of "semua" or the empty "bagian-teknik", must stay ahead of those that
// send there. Streams are opened per test and close with their owner, so each one starts with no
// events.
class SandboxChatTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    QNetworkAccessManager _nam;
    // Signed in once and kept for the whole run. Their employee ids, in order, are 1001, 1003,
    // 1004 and 1011, which the tests write out in room names and events.
    UserSession kasir, kpr, legal, it2;

    DaftarHeader kepala(const UserSession &s) const
    {
        return {{"Authorization", "Bearer " + s.token.toUtf8()},
                {"Content-Type", "application/json"},
                {"Accept", "application/json"}};
    }
    QUrl url(const QUrlQuery &q = {}) const
    {
        QUrl u(sandbox.alamatPendamping() + QStringLiteral("/api/chat/KRS"));
        u.setQuery(q);
        return u;
    }
    JawabanHttp baca(const UserSession &s, const QUrlQuery &q)
    {
        return tunggu(http::kirim("GET", url(q), kepala(s), {}, 20000, http::Ulang::boleh));
    }
    JawabanHttp kirim(const UserSession &s, const QByteArray &body)
    {
        return tunggu(http::kirim("POST", url(), kepala(s), body, 20000));
    }
    JawabanHttp kait(const QString &path)
    {
        return tunggu(
            http::kirim("POST", QUrl(sandbox.alamatPendamping() + path), DaftarHeader(), QByteArray(), 20000));
    }
    // The read marks have three cases: the default sends "{}", which marks nothing as read; a text
    // is sent as it stands, even if it is not JSON; nullopt leaves the parameter out, and the
    // server then counts with the marks it got last.
    bj::object ringkas(const UserSession &s, const std::optional<QString> &baca = kTandaKosong)
    {
        QUrlQuery q{{QStringLiteral("ringkas"), QStringLiteral("1")}};
        // The marks are encoded first because addQueryItem() takes percent sequences in a value as
        // encoding already done. kiriman() checks that marks holding a space and an ampersand
        // arrive unchanged.
        if (baca)
            q.addQueryItem(QStringLiteral("baca"), QString::fromUtf8(QUrl::toPercentEncoding(*baca)));
        // The parameter has the same name as the method, hence the explicit this. Any status other
        // than 200 becomes an empty object, so a test fails at the field it looks up.
        const JawabanHttp j = this->baca(s, q);
        return j.status == 200 ? objek(j) : bj::object();
    }
    // A page of the room: its messages and "lagi", or the failed answer.
    JawabanHttp halaman(const UserSession &s, const QString &ruang, const QString &batas = {},
                        const QString &sebelum = {})
    {
        QUrlQuery q{{QStringLiteral("ruang"), ruang}};
        // Null and empty differ here: a null text leaves the parameter out, an empty one sends it
        // without a value. batasHalaman() has a row for each.
        if (!batas.isNull())
            q.addQueryItem(QStringLiteral("batas"), batas);
        if (!sebelum.isNull())
            q.addQueryItem(QStringLiteral("sebelum"), sebelum);
        return baca(s, q);
    }
    // Asks for a page of one, which is the newest message. The result is empty when the answer
    // lists no message, and the tests compare it before and after a refused send to show that
    // nothing was stored.
    QString idTerakhir(const UserSession &s, const QString &ruang)
    {
        const bj::array p = daftar(objek(halaman(s, ruang, QStringLiteral("1"))), "pesan");
        return p.empty() ? QString() : teks(p.back().as_object(), "id");
    }
    static QByteArray json(const bj::object &o) { return QByteArray::fromStdString(bj::serialize(o)); }
    // Gives null when the stream has not opened within 5 seconds, so callers check the pointer
    // first. The stream lives as long as the pointer: dropping it hangs up, which the server sees
    // as the employee leaving if it was the last one.
    std::unique_ptr<Aliran> aliran(const UserSession &s)
    {
        auto a = std::make_unique<Aliran>(_nam, sandbox.alamatPendamping(), s.token);
        if (!uji::tungguSampai([&] { return a->terbuka(); }, 5000))
            return nullptr;
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        kasir = masuk(QStringLiteral("kasir"));
        kpr = masuk(QStringLiteral("kpr"));
        legal = masuk(QStringLiteral("legal"));
        it2 = masuk(QStringLiteral("it2"));
        QVERIFY(!kasir.token.isEmpty() && !kpr.token.isEmpty() && !legal.token.isEmpty() && !it2.token.isEmpty());
    }

    // The rooms each user may read: the six group rooms and the old division's, then the
    // user's own private rooms, the newest first by the number of their last id (100 above 99).
    void ringkasan()
    {
        const bj::object k = ringkas(kasir);
        QCOMPARE(teks(k, "saya"), QStringLiteral("1001"));
        // The order matters, since the names are compared as a list: the group rooms come first
        // and are the same for each of the three users checked here.
        const QStringList grup{"semua",        "bagian-kasir",  "bagian-kpr",   "bagian-penjualan",
                               "bagian-legal", "bagian-teknik", "bagian-gudang"};
        // The ids are compared as numbers. As text, "99" would sort above "100" and the two
        // private rooms would change places.
        QCOMPARE(namaRuang(k), grup + QStringList({QStringLiteral("dm-1001--1101"), kKasirKpr}));
        QCOMPARE(teks(ruangDi(k, QStringLiteral("dm-1001--1101"))->at("terakhir").as_object(), "id"),
                 QStringLiteral("100"));
        QCOMPARE(teks(ruangDi(k, kKasirKpr)->at("terakhir").as_object(), "id"), QStringLiteral("99"));
        // Others' private rooms are never listed.
        QCOMPARE(namaRuang(ringkas(legal)), grup);
        QCOMPARE(namaRuang(ringkas(kpr)), grup + QStringList({kKasirKpr}));

        // The odd rows a client must read: a count as text, rooms without a last message.
        QVERIFY(ruangDi(k, QStringLiteral("bagian-kasir"))->at("belum").is_string());
        QCOMPARE(teks(*ruangDi(k, QStringLiteral("bagian-kasir")), "belum"), QStringLiteral("3"));
        for (const char *r : {"bagian-teknik", "bagian-gudang"}) {
            QVERIFY2(ruangDi(k, QString::fromUtf8(r))->at("terakhir").is_null(), r);
            QCOMPARE(ruangDi(k, QString::fromUtf8(r))->at("belum").as_int64(), 0);
        }

        // Users: Fajar never used the application, one user has no name, titles as they stand.
        bool fajar = false, tanpaNama = false, rina = false;
        // The loop covers all users before anything is checked. The flag for a missing name stays
        // set once found, while the other two are decided by the one row with their id.
        for (const bj::value &v : daftar(k, "pengguna")) {
            const bj::object &u = v.as_object();
            if (teks(u, "id") == u"1101")
                fajar = u.at("aplikasi").is_bool() && !u.at("aplikasi").as_bool();
            if (teks(u, "id") == u"1001")
                rina = u.at("aplikasi").as_bool() && teks(u, "nama") == u"Rina Wulandari" &&
                       teks(u, "jabatan") == u"KASIR";
            tanpaNama = tanpaNama || teks(u, "nama").isEmpty();
        }
        QVERIFY(fajar && tanpaNama && rina);
        QVERIFY(!daftar(k, "pengguna").empty());
    }

    // "semua" holds the seed's odd messages; pages of 60 walk back to the first one without a
    // gap or a repeat.
    void halamanSemua()
    {
        // Ids are collected oldest first. The first request has no "sebelum" because the text is
        // still null, and each later one asks for what lies before the oldest id seen so far.
        QStringList id;
        QString sebelum;
        bj::array semua;
        for (int putaran = 0;; ++putaran) {
            // Three pages are enough for 150 messages, so ten rounds only bound the loop if the
            // server kept answering that there is more.
            QVERIFY(putaran < 10);
            const JawabanHttp j = halaman(kasir, QStringLiteral("semua"), QStringLiteral("60"), sebelum);
            QCOMPARE(j.status, 200);
            const bj::object o = objek(j);
            const bj::array pesan = daftar(o, "pesan");
            // Has to be evaluated before id grows: a page with more behind it is full, and the
            // last one holds the rest, 150 - 120 = 30.
            QCOMPARE(pesan.size(), std::size_t(o.at("lagi").as_bool() ? 60 : 150 - id.size()));
            id = idDari(pesan) + id;
            // Walks the page backwards because each message goes in at the front; forwards, every
            // page would end up reversed.
            for (auto it = pesan.rbegin(); it != pesan.rend(); ++it)
                semua.insert(semua.begin(), *it);
            if (!o.at("lagi").as_bool())
                break;
            sebelum = teks(pesan.front().as_object(), "id");
        }
        QCOMPARE(id.size(), 150);
        // Strictly rising numbers rule out a repeat and a wrong order across page borders; the
        // count above covers lost messages.
        for (qsizetype i = 1; i < id.size(); ++i)
            QVERIFY2(id[i - 1].toLongLong() < id[i].toLongLong(), qPrintable(id[i]));
        QCOMPARE(id.front(), QStringLiteral("1"));

        // One flag for each odd kind of message the seed must contain. Each stays set after the
        // first match, so the order of the messages does not matter.
        bool panjang = false, markup = false, emoji = false, baris = false, orangLuar = false, tanpaZona = false,
             nol = false, kosong = false, booking = false, kontrak = false, kartuSaja = false;
        for (const bj::value &v : semua) {
            const bj::object &m = v.as_object();
            const QString t = teks(m, "teks");
            // Counts code points, not UTF-16 units, so an emoji outside the basic plane is one
            // character. The send limit is measured the same way.
            panjang = panjang || t.toUcs4().size() == 2000;
            markup =
                markup || (t.contains(u"<img src=\"file:x.png\">") && t.contains(u"<a href=") && t.contains(u"<b>"));
            // Looks for a zero-width joiner and a skin tone modifier, the parts of an emoji that
            // break when text is cut between code points.
            emoji = emoji || (t.contains(QChar(0x200D)) && t.contains(QString::fromUcs4(U"\U0001F3FD")));
            baris = baris || t.contains(u'\n');
            orangLuar = orangLuar || teks(m, "kry") == u"1999";
            const bj::value &w = m.at("waktu");
            // A time of 19 characters, such as "2026-01-01T00:00:00", has neither fraction nor
            // offset. The field must exist in each message, but may be null.
            tanpaZona = tanpaZona || (w.is_string() && teks(m, "waktu").size() == 19);
            nol = nol || teks(m, "waktu") == u"0000-00-00";
            kosong = kosong || w.is_null();
            // A message without an attachment leaves the key out. A null there would make
            // as_object() throw.
            if (const bj::value *l = m.if_contains("lampiran")) {
                booking = booking || teks(l->as_object(), "jenis") == u"booking";
                kontrak = kontrak || teks(l->as_object(), "jenis") == u"kontrak";
                kartuSaja = kartuSaja || t.isEmpty();
            }
        }
        QVERIFY(panjang && markup && emoji && baris && orangLuar);
        QVERIFY(tanpaZona && nol && kosong);
        QVERIFY(booking && kontrak && kartuSaja);
        // The sender of the 1999 row is not a listed user.
        for (const bj::value &v : daftar(ringkas(kasir), "pengguna"))
            QVERIFY(teks(v.as_object(), "id") != u"1999");
    }

    // "batas" is clamped to 1–100, 60 when it is not a number; a page is the newest one; an id
    // the server never gave has nothing before it.
    void batasHalaman_data()
    {
        QTest::addColumn<QString>("batas");
        QTest::addColumn<int>("jumlah");
        QTest::newRow("nol") << "0" << 1;
        QTest::newRow("negatif") << "-5" << 1;
        QTest::newRow("satu") << "1" << 1;
        QTest::newRow("seratus") << "100" << 100;
        QTest::newRow("di atas") << "101" << 100;
        // Twenty nines do not fit a 64-bit integer, so the value counts as not a number and gives
        // 60, whereas 101 is read and cut to 100.
        QTest::newRow("jauh di atas") << "99999999999999999999" << 60;
        QTest::newRow("bukan angka") << "abc" << 60;
        QTest::newRow("kosong") << "" << 60;
        QTest::newRow("tanpa") << QString() << 60;
    }
    void batasHalaman()
    {
        QFETCH(QString, batas);
        QFETCH(int, jumlah);
        // Read first as the reference: whatever the limit, the page must end with this newest
        // message. "lagi" stays true even for 100 because the room holds at least 150.
        const QString terakhir = idTerakhir(kasir, QStringLiteral("semua"));
        const bj::object o = objek(halaman(kasir, QStringLiteral("semua"), batas));
        const bj::array pesan = daftar(o, "pesan");
        QCOMPARE(int(pesan.size()), jumlah);
        QCOMPARE(teks(pesan.back().as_object(), "id"), terakhir);
        QVERIFY(o.at("lagi").as_bool());
    }
    void sebelumAsing()
    {
        // One value has the shape of a client's temporary key, the other is plain text. Both get
        // an empty page with status 200 and no "lagi", so a client walking back simply stops.
        for (const char *sebelum : {"tmp-1767300000000000-3", "abc"}) {
            const JawabanHttp j =
                halaman(kasir, QStringLiteral("semua"), QStringLiteral("60"), QString::fromUtf8(sebelum));
            QCOMPARE(j.status, 200);
            QVERIFY(daftar(objek(j), "pesan").empty());
            QVERIFY(!objek(j).at("lagi").as_bool());
        }
    }

    // A send takes its id, time and sender from the session, never from the body; it is
    // answered and pushed to the sender's and the others' streams alike, with the client's key.
    void kirimPesan()
    {
        // Both streams are open before the send, since they hold only what arrives from then on.
        const std::unique_ptr<Aliran> diKasir = aliran(kasir), diKpr = aliran(kpr);
        QVERIFY(diKasir && diKpr);
        const QString sebelum = idTerakhir(kasir, QStringLiteral("semua"));
        const bj::object lampiran{{"jenis", "booking"},
                                  {"id", "70001"},
                                  {"judul", "BK/GAR/0001"},
                                  {"sub", "Ahmad Fauzi · A-01"},
                                  {"proyek", "11"}};
        // Besides its real content the body claims an id, a sender, an employee and a time. The
        // checks below expect all four to be replaced, the text to lose its outer white space, and
        // the markup inside it to stay as typed.
        const JawabanHttp j = kirim(kasir, json({{"ruang", "semua"},
                                                 {"teks", "  Halo <b>tim</b>\n"},
                                                 {"lampiran", lampiran},
                                                 {"klien", "tmp-1767300000000000-7"},
                                                 {"id", "1"},
                                                 {"oleh", "Palsu"},
                                                 {"kry", "1007"},
                                                 {"waktu", "2020-01-01T00:00:00Z"}}));
        QCOMPARE(j.status, 200);
        const bj::object pesan = objek(j).at("pesan").as_object();
        QVERIFY(teks(pesan, "id").toLongLong() > sebelum.toLongLong());
        QCOMPARE(teks(pesan, "teks"), QStringLiteral("Halo <b>tim</b>"));
        QCOMPARE(teks(pesan, "oleh"), QStringLiteral("Rina Wulandari"));
        QCOMPARE(teks(pesan, "user"), QStringLiteral("kasir"));
        QCOMPARE(teks(pesan, "kry"), QStringLiteral("1001"));
        QCOMPARE(teks(pesan, "jabatan"), QStringLiteral("KASIR"));
        QCOMPARE(teks(pesan, "klien"), QStringLiteral("tmp-1767300000000000-7"));
        // Comparing serialized text also compares the order of the keys, because a Boost.JSON
        // object keeps the order of insertion.
        QCOMPARE(bj::serialize(pesan.at("lampiran")), bj::serialize(lampiran));
        // The server's time with its offset, now.
        const QString waktu = teks(pesan, "waktu");
        const QDateTime t = QDateTime::fromString(waktu, Qt::ISODateWithMs);
        // Qt would read a time without an offset as local time, so the offset is checked on the
        // text itself; the parsed value alone would not show that it is missing.
        QVERIFY2(t.isValid() && QRegularExpression(QStringLiteral("[+-]\\d\\d:\\d\\d$")).match(waktu).hasMatch(),
                 qPrintable(waktu));
        QVERIFY(qAbs(t.secsTo(QDateTime::currentDateTime())) < 60);

        for (Aliran *a : {diKasir.get(), diKpr.get()}) {
            QVERIFY(uji::tungguSampai([&] { return !a->chat(QStringLiteral("semua")).isEmpty(); }, 3000));
            // The pushed event must equal the answer in every field, the client's key included, so
            // that the sender can match its own message on either path.
            QCOMPARE(bj::serialize(a->chat(QStringLiteral("semua")).constFirst()), bj::serialize(pesan));
        }

        // Sent again under the same key (its answer was lost): the stored one, no second copy or
        // event.
        const JawabanHttp lagi = kirim(kasir, json({{"ruang", "semua"},
                                                    {"teks", "Halo <b>tim</b>"},
                                                    {"lampiran", lampiran},
                                                    {"klien", "tmp-1767300000000000-7"}}));
        QCOMPARE(lagi.status, 200);
        QCOMPARE(bj::serialize(objek(lagi).at("pesan")), bj::serialize(pesan));
        // That no event came cannot be waited for, so another user's message serves as a marker.
        // If the repeat had been pushed, it would be the second event on the stream and the
        // comparison with "penanda" would fail.
        QCOMPARE(kirim(kpr, json({{"ruang", "semua"}, {"teks", "penanda"}})).status, 200);
        QVERIFY(uji::tungguSampai([&] { return diKasir->chat(QStringLiteral("semua")).size() == 2; }, 3000));
        QCOMPARE(teks(diKasir->chat(QStringLiteral("semua")).constLast(), "teks"), QStringLiteral("penanda"));
        const QStringList id =
            idDari(daftar(objek(halaman(kasir, QStringLiteral("semua"), QStringLiteral("5"))), "pesan"));
        QCOMPARE(id.count(teks(pesan, "id")), 1);
        // Another sender may use the same key: keys are the sender's own.
        const JawabanHttp lain =
            kirim(kpr, json({{"ruang", "semua"}, {"teks", "x"}, {"klien", "tmp-1767300000000000-7"}}));
        QVERIFY(teks(objek(lain).at("pesan").as_object(), "id") != teks(pesan, "id"));
    }

    // A private room is its two employees' only: anyone else is refused on read and send, and
    // hears nothing of it.
    void ruangPribadi()
    {
        const std::unique_ptr<Aliran> diKasir = aliran(kasir), diKpr = aliran(kpr), diLegal = aliran(legal);
        QVERIFY(diKasir && diKpr && diLegal);
        // Taken before the refused send and compared after it, so a message stored despite the 403
        // would show.
        const QString terakhir = idTerakhir(kasir, kKasirKpr);
        for (const JawabanHttp &j : {halaman(legal, kKasirKpr),
                                     kirim(legal, json({{"ruang", kKasirKpr.toStdString()}, {"teks", "ikut baca"}}))}) {
            QCOMPARE(j.status, 403);
            QCOMPARE(teks(objek(j), "message"), QStringLiteral("Ruang pribadi ini bukan milik Anda."));
        }
        QCOMPARE(idTerakhir(kasir, kKasirKpr), terakhir);

        // The members' message reaches both of them, not the third; a later group message shows
        // the third's stream is live.
        const JawabanHttp j = kirim(kpr, json({{"ruang", kKasirKpr.toStdString()}, {"teks", "khusus berdua"}}));
        QCOMPARE(j.status, 200);
        // Events of a group room go to everyone, so this one reaches all three streams. Once the
        // third has it, a private event sent earlier would have arrived too, and its absence means
        // something.
        QCOMPARE(kirim(kasir, json({{"ruang", "bagian-legal"}, {"teks", "untuk semua"}})).status, 200);
        for (Aliran *a : {diKasir.get(), diKpr.get(), diLegal.get()})
            QVERIFY(uji::tungguSampai([&] { return !a->chat(QStringLiteral("bagian-legal")).isEmpty(); }, 3000));
        // Exactly one each: the streams were opened in this test, so neither older messages nor
        // the refused send may appear.
        QCOMPARE(diKasir->chat(kKasirKpr).size(), 1);
        QCOMPARE(diKpr->chat(kKasirKpr).size(), 1);
        for (const bj::object &o : diLegal->event("chat"))
            QVERIFY(!teks(o, "ruang").startsWith(u"dm-"));
        QVERIFY(!ruangDi(ringkas(legal), kKasirKpr));
        QCOMPARE(halaman(kpr, kKasirKpr).status, 200);
    }

    // Names that are no room of the company, on read and send.
    void ruangTidakSah_data()
    {
        QTest::addColumn<QString>("ruang");
        QTest::newRow("kosong") << "";
        QTest::newRow("bagian tak dikenal") << "bagian-direksi";
        // With only one valid order, two employees cannot end up with two separate rooms.
        QTest::newRow("urutan terbalik") << "dm-1003--1001";
        QTest::newRow("diri sendiri") << "dm-1001--1001";
        QTest::newRow("tiga orang") << "dm-1001--1003--1004";
        QTest::newRow("bukan karyawan") << "dm-1001--9999";
        QTest::newRow("tanpa pemisah") << "dm-10011003";
        QTest::newRow("huruf besar") << "SEMUA";
        QTest::newRow("sangat panjang") << QString(5000, u'a');
    }
    void ruangTidakSah()
    {
        QFETCH(QString, ruang);
        const JawabanHttp baca = halaman(kasir, ruang);
        const JawabanHttp tulis = kirim(kasir, json({{"ruang", ruang.toStdString()}, {"teks", "coba"}}));
        // Reading and sending must refuse a name with the same status and message, including the
        // 5,000 characters that the read carries in its URL.
        for (const JawabanHttp &j : {baca, tulis}) {
            QCOMPARE(j.status, 422);
            QCOMPARE(teks(objek(j), "message"), QStringLiteral("Nama ruang tidak valid."));
        }
    }

    // Refused sends store nothing and push nothing; each is noted as sent.
    void penolakan_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("pesan");
        // 1,999 letters plus one emoji of four bytes make 2,000 characters, and the row that uses
        // it adds an "a" to reach 2,001. The text alone is exactly at the limit.
        const QByteArray duaRibu = QString(1999, u'a').toUtf8() + "\xF0\x9F\x91\x8D"; // 2,000 with one emoji
        QTest::newRow("spasi saja") << QByteArray(R"({"ruang":"semua","teks":"  \n\t "})") << 422 << "Pesan kosong.";
        QTest::newRow("tanpa teks") << QByteArray(R"({"ruang":"semua"})") << 422 << "Pesan kosong.";
        // Null counts as no text and gives 422, while a number as text is a wrong type and gives
        // 400 further down. In general 400 is for a body or field that cannot be read, 422 for
        // content that is refused.
        QTest::newRow("teks null") << QByteArray(R"({"ruang":"semua","teks":null})") << 422 << "Pesan kosong.";
        QTest::newRow("2001 karakter") << QByteArray("{\"ruang\":\"semua\",\"teks\":\"" + duaRibu + "a\"}") << 422
                                       << "Pesan terlalu panjang (maks. 2.000 karakter).";
        QTest::newRow("lampiran teks") << QByteArray(R"({"ruang":"semua","teks":"a","lampiran":"booking"})") << 422
                                       << "Lampiran tidak valid.";
        QTest::newRow("lampiran tanpa id")
            << QByteArray(R"({"ruang":"semua","teks":"a","lampiran":{"jenis":"booking","judul":"BK"}})") << 422
            << "Lampiran tidak valid.";
        // The id is a number here although everything else fits; attachment ids must be text.
        QTest::newRow("lampiran angka") << QByteArray(R"({"ruang":"semua","lampiran":{"jenis":"booking","id":70001}})")
                                        << 422 << "Lampiran tidak valid.";
        QTest::newRow("jenis berbahaya") << QByteArray(R"({"ruang":"semua","lampiran":{"jenis":"file:x","id":"1"}})")
                                         << 422 << "Lampiran tidak valid.";
        QTest::newRow("bukan json") << QByteArray("ruang=semua&teks=a") << 400 << "Data pesan tidak valid.";
        QTest::newRow("teks angka") << QByteArray(R"({"ruang":"semua","teks":5})") << 400 << "Data pesan tidak valid.";
        QTest::newRow("kunci klien panjang")
            << QByteArray("{\"ruang\":\"semua\",\"teks\":\"a\",\"klien\":\"" + QByteArray(101, 'k') + "\"}") << 400
            << "Kunci klien tidak valid.";
    }
    void penolakan()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, pesan);
        const std::unique_ptr<Aliran> diKpr = aliran(kpr);
        QVERIFY(diKpr);
        const QString terakhir = idTerakhir(kasir, QStringLiteral("semua"));
        // Taken after the read above, so that read is not part of the difference checked below.
        const qsizetype tercatat = sandbox.kiriman(QStringLiteral("api/chat/KRS")).size();
        const JawabanHttp j = kirim(kasir, body);
        QCOMPARE(j.status, status);
        QCOMPARE(teks(objek(j), "message"), pesan);
        QCOMPARE(idTerakhir(kasir, QStringLiteral("semua")), terakhir);
        // Noted as sent (with the reads around it).
        const auto kiriman = sandbox.kiriman(QStringLiteral("api/chat/KRS"));
        // The two are the refused send and the idTerakhir() call after it. Another chat request
        // placed between the two counts would change the number; opening a stream uses a different
        // path and does not.
        QCOMPARE(kiriman.size(), tercatat + 2);
        // Nothing reached the stream: a later message is the first it hears.
        QCOMPARE(kirim(kasir, json({{"ruang", "bagian-teknik"}, {"teks", "penanda"}})).status, 200);
        QVERIFY(uji::tungguSampai([&] { return !diKpr->event("chat").isEmpty(); }, 3000));
        // The refused body names "semua" where it names a room at all, so the room of the first
        // event tells whether the refusal leaked.
        QCOMPARE(teks(diKpr->event("chat").constFirst(), "ruang"), QStringLiteral("bagian-teknik"));
    }
    void duaRibuKarakter()
    {
        // 2,000 characters, several of them of four bytes, pass.
        const QString t =
            QString(1990, u'x') + QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FD");
        // 1,990 letters and seven code points, two of them joiners. With "abc" that is 2,000
        // characters but 2,005 UTF-16 units, so a limit counted in units would refuse this text.
        QCOMPARE(t.toUcs4().size(), 1997);
        const QString penuh = t + QStringLiteral("abc");
        const JawabanHttp j = kirim(kasir, json({{"ruang", "semua"}, {"teks", penuh.toStdString()}}));
        QCOMPARE(j.status, 200);
        QCOMPARE(teks(objek(j).at("pesan").as_object(), "teks"), penuh);
    }

    // What the client sent, field by field: the summary's encoded read marks, a send's body in
    // its order.
    void kiriman()
    {
        const QString baca = QStringLiteral(R"({"semua":"12","bagian-kpr":"3 & 4"})");
        ringkas(kasir, baca);
        const QByteArray body = R"({"ruang":"bagian-kpr","teks":"urut","klien":"tmp-9-9"})";
        QCOMPARE(kirim(kasir, body).status, 200);
        const auto k = sandbox.kiriman(QStringLiteral("api/chat/KRS"));
        QVERIFY(k.size() >= 2);
        using P = QList<QPair<QString, QString>>;
        // The sandbox lists its requests in order, so these are the last two, with their values
        // decoded. The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(k[k.size() - 2], (P{{"ringkas", "1"}, {"baca", baca}}));
        QCOMPARE(k.last(), (P{{"ruang", "bagian-kpr"}, {"teks", "urut"}, {"klien", "tmp-9-9"}}));
    }

    // Unread counts follow the read marks sent: messages of others after the mark; a summary
    // without marks counts with the ones sent last; marks that do not read count everything.
    void tandaBaca()
    {
        const QString ruang = QStringLiteral("bagian-penjualan");
        // Gives -1 for a room that is not listed, so a missing room cannot pass for a count of 0.
        // The summary is held in a variable because ruangDi() points into it.
        const auto belum = [&](const UserSession &s, const std::optional<QString> &baca) {
            const bj::object o = ringkas(s, baca);
            const bj::object *r = ruangDi(o, ruang);
            return r ? r->at("belum").as_int64() : -1;
        };
        QCOMPARE(belum(kasir, QStringLiteral("{}")), 2);
        const QString akhir = idTerakhir(kasir, ruang);
        // A mark pairs the room's name with the last id read, as text. Both placeholders are
        // filled in one call.
        const QString tanda = QStringLiteral(R"({"%1":"%2"})").arg(ruang, akhir);
        QCOMPARE(belum(kasir, tanda), 0);
        // One's own message is never unread; another's is.
        QCOMPARE(kirim(kasir, json({{"ruang", ruang.toStdString()}, {"teks", "dari kasir"}})).status, 200);
        QCOMPARE(belum(kasir, tanda), 0);
        QCOMPARE(kirim(kpr, json({{"ruang", ruang.toStdString()}, {"teks", "dari kpr"}})).status, 200);
        QCOMPARE(belum(kasir, tanda), 1);
        // Has to come before the two unreadable marks, because it depends on the valid mark being
        // the one sent last.
        QCOMPARE(belum(kasir, std::nullopt), 1);
        // The seed's two messages and the one from kpr make 3; the cashier's own is left out even
        // when everything counts as unread. The kpr user also gets 3 below, with the cashier's
        // message in place of their own.
        QCOMPARE(belum(kasir, QStringLiteral("bukan json")), 3);
        QCOMPARE(belum(kasir, QStringLiteral(R"({"bagian-penjualan":"tmp-1-1"})")), 3);
        QCOMPARE(belum(kpr, QStringLiteral("{}")), 3);
    }

    // "hadir": when an employee's first stream opens and when the last one closes (within 2 s),
    // once each; the summary's "online" agrees.
    void hadir()
    {
        const auto daring = [&] {
            QStringList id;
            for (const bj::value &v : daftar(ringkas(kasir), "online"))
                id << keQ(v.as_string());
            return id;
        };
        // The streams of the tests before have gone.
        QVERIFY(uji::tungguSampai([&] { return !daring().contains(QStringLiteral("1004")); }, 3000));
        const std::unique_ptr<Aliran> diKasir = aliran(kasir);
        QVERIFY(diKasir);
        // Collects this employee's events as a list of true and false, so a repeated or swapped
        // event shows as a different list and not just as a last state.
        const auto kabarLegal = [&] {
            QList<bool> hasil;
            for (const bj::object &o : diKasir->event("hadir"))
                if (teks(o, "id") == u"1004")
                    hasil << (o.at("online").is_bool() && o.at("online").as_bool());
            return hasil;
        };
        std::unique_ptr<Aliran> satu = aliran(legal);
        QVERIFY(satu);
        // Waits for exactly one event. The second stream opened below must not add another.
        QVERIFY(uji::tungguSampai([&] { return kabarLegal() == QList<bool>{true}; }, 3000));
        QVERIFY(daring().contains(QStringLiteral("1004")) && daring().contains(QStringLiteral("1001")));
        std::unique_ptr<Aliran> dua = aliran(legal);
        QVERIFY(dua);
        satu->tutup();
        // The second stream keeps the employee online: a later event comes first.
        QVERIFY(uji::tungguSampai([&] { return satu->selesai(); }, 3000));
        QCOMPARE(kirim(kpr, json({{"ruang", "semua"}, {"teks", "penanda hadir"}})).status, 200);
        QVERIFY(uji::tungguSampai([&] { return !diKasir->chat(QStringLiteral("semua")).isEmpty(); }, 3000));
        QCOMPARE(kabarLegal(), QList<bool>{true});
        QVERIFY(daring().contains(QStringLiteral("1004")));

        QElapsedTimer t;
        t.start();
        dua->tutup();
        // The wait is longer than the 2 seconds allowed, so an event that comes slightly late
        // still ends it and the next check can report the time it took.
        QVERIFY(uji::tungguSampai([&] { return kabarLegal() == (QList<bool>{true, false}); }, 2500));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!daring().contains(QStringLiteral("1004")));
    }

    // /_sandbox/putus ends every stream and keeps the sessions: the client reconnects with its
    // token.
    void putus()
    {
        const std::unique_ptr<Aliran> a = aliran(kasir);
        QVERIFY(a);
        QVERIFY(sandbox.putus());
        QVERIFY(uji::tungguSampai([&] { return a->selesai(); }, 3000));
        // The same token must still be accepted after the cut, both for a plain read and for a new
        // stream. That stream is a temporary and closes again at once.
        QCOMPARE(baca(kasir, QUrlQuery{{QStringLiteral("ringkas"), QStringLiteral("1")}}).status, 200);
        QVERIFY(aliran(kasir));
    }

    // A lost answer: stored and pushed, then 503; sent again under its key, the one stored copy.
    void jawabanHilang()
    {
        const std::unique_ptr<Aliran> diKpr = aliran(kpr);
        QVERIFY(diKpr);
        QVERIFY(sandbox.chatRusak(QStringLiteral("hilang")));
        const QByteArray body = R"({"ruang":"dm-1001--1003","teks":"hilang di jalan","klien":"tmp-5-5"})";
        QCOMPARE(kirim(kasir, body).status, 503);
        // The sender got only a 503, so the other member's stream is what shows that the message
        // was stored.
        QVERIFY(uji::tungguSampai([&] { return diKpr->chat(kKasirKpr).size() == 1; }, 3000));
        QVERIFY(sandbox.chatRusak(QStringLiteral("normal")));
        // The body is unchanged, key included, and that is what lets the server return the stored
        // message. Its id must be the one already pushed, and the room must hold it once.
        const JawabanHttp j = kirim(kasir, body);
        QCOMPARE(j.status, 200);
        const QString id = teks(objek(j).at("pesan").as_object(), "id");
        QCOMPARE(id, teks(diKpr->chat(kKasirKpr).constFirst(), "id"));
        QCOMPARE(idDari(daftar(objek(halaman(kpr, kKasirKpr)), "pesan")).count(id), 1);

        // "gagal": nothing stored.
        QVERIFY(sandbox.chatRusak(QStringLiteral("gagal")));
        // In contrast to the lost answer, the newest message of the room must not be this one.
        QCOMPARE(kirim(kasir, R"({"ruang":"semua","teks":"tidak sampai"})").status, 503);
        QVERIFY(sandbox.chatRusak(QStringLiteral("normal")));
        const bj::array akhir = daftar(objek(halaman(kasir, QStringLiteral("semua"), QStringLiteral("1"))), "pesan");
        QVERIFY(teks(akhir.back().as_object(), "teks") != u"tidak sampai");
        QCOMPARE(kait(QStringLiteral("/_sandbox/chat_rusak?cara=rusak")).status, 400);
    }

    // /_sandbox/tunda holds a send, a page read and a role-settings save.
    void tunda_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::newRow("kirim") << 0;
        QTest::newRow("halaman") << 1;
        QTest::newRow("simpan peran") << 2;
    }
    void tunda()
    {
        QFETCH(int, jenis);
        QVERIFY(sandbox.tunda(700));
        // Runs on every way out, including a failed check that returns early; otherwise the delay
        // would slow the tests that follow.
        const auto kembali = qScopeGuard([&] { sandbox.tunda(0); });
        QElapsedTimer t;
        t.start();
        JawabanHttp j;
        if (jenis == 0)
            j = kirim(kasir, R"({"ruang":"semua","teks":"ditahan"})");
        else if (jenis == 1)
            j = halaman(kasir, QStringLiteral("semua"));
        else
            j = tunggu(http::kirim("POST", QUrl(sandbox.alamatPendamping() + QStringLiteral("/api/peran/KRS")),
                                   kepala(it2), "{}", 20000));
        QCOMPARE(j.status, 200);
        // The 50 ms below the set 700 leave room for the rounding of two clocks.
        QVERIFY2(t.elapsed() >= 650, qPrintable(QString::number(t.elapsed())));
    }

    // /_sandbox/jabatan retitles an employee, live sessions included: " i.t. " saves the role
    // settings, another title is refused at once; a message carries the new title.
    void jabatan()
    {
        const QUrl peran(sandbox.alamatPendamping() + QStringLiteral("/api/peran/KRS"));
        QCOMPARE(tunggu(http::kirim("POST", peran, kepala(it2), "{}", 20000)).status, 200);
        // Changes the title without a new sign-in: the same token that could save a moment ago is
        // refused in the next request.
        QVERIFY(sandbox.jabatan(QStringLiteral("1011"), QStringLiteral("STAFF UMUM")));
        const JawabanHttp j = tunggu(http::kirim("POST", peran, kepala(it2), "{}", 20000));
        QCOMPARE(j.status, 403);
        QCOMPARE(teks(objek(j), "message"), QStringLiteral("Hanya jabatan IT yang boleh mengubah pengaturan peran."));
        const JawabanHttp m = kirim(it2, R"({"ruang":"semua","teks":"jabatan baru"})");
        QCOMPARE(teks(objek(m).at("pesan").as_object(), "jabatan"), QStringLiteral("STAFF UMUM"));
        // The employee table and a new sign-in read it too.
        const bj::object k = objek(kirimKavera(kasir, QStringLiteral("Karyawan/get"), "kry_id=1011"));
        QCOMPARE(teks(k.at("data").as_object(), "jab_nm"), QStringLiteral("STAFF UMUM"));
        // Spaces, dots and case are ignored when the title is compared. This also gives the
        // session back its right to save, which peranTambahan() needs afterwards.
        QVERIFY(sandbox.jabatan(QStringLiteral("1011"), QStringLiteral(" i.t. ")));
        QCOMPARE(tunggu(http::kirim("POST", peran, kepala(it2), "{}", 20000)).status, 200);
        QCOMPARE(kait(QStringLiteral("/_sandbox/jabatan?kry=9999&jabatan=IT")).status, 400);
    }

    // Extra roles name employees of the company by id; any other key refuses the whole save.
    void peranTambahan_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::newRow("karyawan") << "1001" << 200;
        // Being in the employee table is enough; the id need not belong to a user of the chat.
        QTest::newRow("hanya di tabel karyawan") << "1401" << 200;
        QTest::newRow("tak dikenal") << "9999" << 422;
        QTest::newRow("kosong") << "" << 422;
        // The key is compared as it stands: the same id without the space passes in the first row.
        QTest::newRow("berspasi") << " 1001" << 422;
    }
    void peranTambahan()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        const QUrl url(sandbox.alamatPendamping() + QStringLiteral("/api/peran/KRS"));
        bj::object tambahan;
        tambahan[id.toStdString()] = bj::object{{"nama", "Uji"}, {"jabatan", "KASIR"}, {"peran", bj::array{"kpr"}}};
        const QByteArray body = json({{"versi", 1}, {"tambahan", tambahan}});
        const JawabanHttp j = tunggu(http::kirim("POST", url, kepala(it2), body, 20000));
        QCOMPARE(j.status, status);
        // Reads the stored document back, so the status alone does not decide. The key must be
        // there exactly when the save was accepted.
        const JawabanHttp dok = tunggu(http::kirim(
            "GET", QUrl(sandbox.alamatPendamping() + QStringLiteral("/peran/KRS.json")), kepala(it2), {}, 20000));
        QCOMPARE(objek(dok).at("tambahan").as_object().contains(id.toStdString()), status == 200);
        if (status != 200)
            QVERIFY(teks(objek(j), "message").contains(u"tidak dikenal"));
    }

    // The session and the company are checked before anything else.
    void sesi()
    {
        // A copy with only the token replaced, so nothing else can cause the 401. The last check
        // turns it round: a valid token on another company's path gives 403.
        UserSession palsu = kasir;
        palsu.token = QStringLiteral("bukan-token");
        QCOMPARE(baca(palsu, QUrlQuery{{QStringLiteral("ringkas"), QStringLiteral("1")}}).status, 401);
        QCOMPARE(kirim(palsu, R"({"ruang":"semua","teks":"a"})").status, 401);
        const QUrl lain(sandbox.alamatPendamping() + QStringLiteral("/api/chat/ABC?ringkas=1"));
        QCOMPARE(tunggu(http::kirim("GET", lain, kepala(kasir), {}, 20000)).status, 403);
    }

    // LOTWISE_SANDBOX_CHAT_BANYAK=1: "semua" holds 10,000 messages.
    void banyak()
    {
        qputenv("LOTWISE_SANDBOX_CHAT_BANYAK", "1");
        uji::ProsesSandbox besar;
        // The new process takes its environment when it starts, so the variable is needed only
        // around this call. The result is kept in a variable so that the variable is cleared
        // before the check below can return.
        const bool mulai = besar.mulai();
        qunsetenv("LOTWISE_SANDBOX_CHAT_BANYAK");
        QVERIFY2(mulai, qPrintable(besar.galat()));
        const QByteArray md5 = QCryptographicHash::hash("demo123", QCryptographicHash::Md5).toHex();
        // This sandbox is a second process with its own addresses, and the sessions of the first
        // belong to the other one. The sign-in is therefore made directly, with the password as an
        // MD5 hex digest, and only the token is filled in.
        const JawabanHttp m = tunggu(http::kirim("POST", QUrl(besar.alamatKavera() + QStringLiteral("/Welcome/login")),
                                                 {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                 "company=KRS&uname=kasir&passwd=" + md5, 20000));
        UserSession s;
        s.token = teks(objek(m), "token");
        QVERIFY(!s.token.isEmpty());
        int jumlah = 0;
        QString sebelum;
        // 10,000 messages in pages of 100 take 100 rounds; 200 is a bound that ends the loop if
        // the server never says it is done.
        for (int putaran = 0; putaran < 200; ++putaran) {
            QUrlQuery q{{QStringLiteral("ruang"), QStringLiteral("semua")},
                        {QStringLiteral("batas"), QStringLiteral("100")}};
            if (!sebelum.isEmpty())
                q.addQueryItem(QStringLiteral("sebelum"), sebelum);
            QUrl u(besar.alamatPendamping() + QStringLiteral("/api/chat/KRS"));
            u.setQuery(q);
            const bj::object o = objek(tunggu(http::kirim("GET", u, kepala(s), {}, 20000)));
            const bj::array p = daftar(o, "pesan");
            jumlah += int(p.size());
            // The check for an empty page also protects front() below, which needs at least one
            // message.
            if (!o.at("lagi").as_bool() || p.empty())
                break;
            sebelum = teks(p.front().as_object(), "id");
        }
        QCOMPARE(jumlah, 10000);
    }
};

// Runs with an event loop but without a GUI application, which is enough for the network replies
// and waits used here.
QTEST_GUILESS_MAIN(SandboxChatTest)
#include "chat_test.moc"
