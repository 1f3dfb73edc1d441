// The staff chat of the real client against the real sandbox process: the process's ChatStore fed
// by its own event stream on one side, a raw client (its own token, its own stream, its own
// requests) on the other. Messages cross within a second, unread counts follow the read marks
// across a new summary and a restart, pages go back to the room's first message, a private room
// stays with its two members, presence follows streams that go and come back, and sends around a
// cut stream or a lost answer are stored once each.
#include <QElapsedTimer>
#include <QObject>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <memory>

#include "aliran_kabar.h"
#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/chat.h"
#include "services/galat.h"
#include "services/http.h"
#include "services/kabar.h"
#include "services/penerima_kabar.h"
#include "services/preferensi.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;
using uji::daftar;
using uji::objek;
using uji::teks;

namespace bj = boost::json;

namespace {

const QString kSemua = QStringLiteral("semua");
const QString kKasirKpr = QStringLiteral("dm-1001--1003");
const QString kBukanMilik = QStringLiteral("Ruang pribadi ini bukan milik Anda.");

// How many messages of the list carry this text.
int jumlahTeks(const QList<PesanChat> &daftarPesan, const QString &isi)
{
    return int(
        std::count_if(daftarPesan.cbegin(), daftarPesan.cend(), [&](const PesanChat &m) { return m.teks == isi; }));
}

QStringList idDari(const bj::array &pesan)
{
    QStringList id;
    for (const bj::value &v : pesan)
        id << teks(v.as_object(), "id");
    return id;
}

QByteArray json(const bj::object &o)
{
    return QByteArray::fromStdString(bj::serialize(o));
}

} // namespace

class ChatE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession kasir, kpr, legal;

    // ---- the raw client: its own requests with its own token
    static DaftarHeader kepala(const UserSession &s)
    {
        return {{"Authorization", "Bearer " + s.token.toUtf8()},
                {"Content-Type", "application/json"},
                {"Accept", "application/json"}};
    }
    QUrl urlChat(const QUrlQuery &q = {}) const
    {
        QUrl u(sandbox.alamatPendamping() + QStringLiteral("/api/chat/KRS"));
        u.setQuery(q);
        return u;
    }
    JawabanHttp kirimMentah(const UserSession &s, const QString &ruang, const QString &isi)
    {
        return tunggu(http::kirim("POST", urlChat(), kepala(s),
                                  json({{"ruang", ruang.toStdString()}, {"teks", isi.toStdString()}}), 20000));
    }
    // The stored message of a raw send (empty when it was refused).
    bj::object kirimPesan(const UserSession &s, const QString &ruang, const QString &isi)
    {
        const JawabanHttp j = kirimMentah(s, ruang, isi);
        const bj::object o = objek(j);
        return j.status == 200 && o.contains("pesan") && o.at("pesan").is_object() ? o.at("pesan").as_object()
                                                                                   : bj::object();
    }
    JawabanHttp halamanMentah(const UserSession &s, const QString &ruang, int batas = 100)
    {
        return tunggu(http::kirim(
            "GET",
            urlChat(QUrlQuery{{QStringLiteral("ruang"), ruang}, {QStringLiteral("batas"), QString::number(batas)}}),
            kepala(s), {}, 20000, http::Ulang::boleh));
    }
    // The summary as the server computes it for these read marks.
    bj::object ringkasMentah(const UserSession &s, const QString &baca)
    {
        QUrlQuery q{{QStringLiteral("ringkas"), QStringLiteral("1")},
                    {QStringLiteral("baca"), QString::fromUtf8(QUrl::toPercentEncoding(baca))}};
        return objek(tunggu(http::kirim("GET", urlChat(q), kepala(s), {}, 20000, http::Ulang::boleh)));
    }
    std::unique_ptr<uji::AliranKabar> aliran(const UserSession &s)
    {
        auto a = std::make_unique<uji::AliranKabar>(sandbox.alamatPendamping() + QStringLiteral("/api/kabar/KRS"), s);
        return a->terbuka(5000) ? std::move(a) : nullptr;
    }
    static QList<bj::object> chatDi(const uji::AliranKabar &a, const QString &ruang)
    {
        QList<bj::object> hasil;
        for (const bj::object &o : a.data("chat"))
            if (teks(o, "ruang") == ruang)
                hasil << o;
        return hasil;
    }
    // The chat requests the sandbox noted, each as its query pairs (then the body's keys).
    QList<QList<QPair<QString, QString>>> kirimanChat() { return sandbox.kiriman(QStringLiteral("api/chat/KRS")); }

    // ---- the application's side: the store with its own event stream
    bool sambungkan(const UserSession &s)
    {
        ChatStore::reset();
        Kabar::mulai(s);
        return tungguSampai([] { return Kabar::tersambung.value() && ChatStore::siap(); }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        pasangPenerimaKabar();
        Kabar::izinkanUntukUji(true);
        kasir = masuk(QStringLiteral("kasir"));
        kpr = masuk(QStringLiteral("kpr"));
        legal = masuk(QStringLiteral("legal"));
        QCOMPARE(kasir.idKaryawan, QStringLiteral("1001"));
        QCOMPARE(kpr.idKaryawan, QStringLiteral("1003"));
    }
    void cleanup()
    {
        sandbox.chatRusak(QStringLiteral("normal"));
        Kabar::berhenti();
        ChatStore::reset();
        QVERIFY(uji::tungguJaringanSepi());
    }
    void cleanupTestCase() { Kabar::pulihkanUntukUji(); }

    // "Semua" holds the seed's 150 messages (this case runs first): the newest 60, the 60 before
    // them, then the last 30 with no more to come; every page asked before the oldest one held.
    void halamanSampaiAwal()
    {
        tunggu(ChatStore::muatPesan(kasir, kSemua));
        QCOMPARE(ChatStore::pesan(kSemua).size(), 60);
        QVERIFY(ChatStore::adaLagi(kSemua));
        QStringList sebelum{ChatStore::pesan(kSemua).constFirst().id};
        tunggu(ChatStore::muatPesan(kasir, kSemua, true));
        QCOMPARE(ChatStore::pesan(kSemua).size(), 120);
        QVERIFY(ChatStore::adaLagi(kSemua));
        sebelum << ChatStore::pesan(kSemua).constFirst().id;
        tunggu(ChatStore::muatPesan(kasir, kSemua, true));
        const QList<PesanChat> semua = ChatStore::pesan(kSemua);
        QCOMPARE(semua.size(), 150);
        QVERIFY(!ChatStore::adaLagi(kSemua));

        // Oldest first, each once, in the order of the server's numbers (which pass 99 → 100).
        for (qsizetype i = 1; i < semua.size(); ++i)
            QVERIFY2(semua[i - 1].id.toLongLong() < semua[i].id.toLongLong(),
                     qPrintable(semua[i - 1].id + u' ' + semua[i].id));
        QCOMPARE(ChatStore::terakhir(kSemua)->id, semua.constLast().id);

        // The page requests as they went out, field by field.
        QList<QList<QPair<QString, QString>>> halaman;
        for (const auto &k : kirimanChat())
            if (!k.isEmpty() && k.constFirst().first == u"ruang")
                halaman << k;
        QCOMPARE(halaman.size(), 3);
        using P = QPair<QString, QString>;
        QCOMPARE(halaman[0], (QList<P>{{"ruang", "semua"}, {"batas", "60"}}));
        QCOMPARE(halaman[1], (QList<P>{{"ruang", "semua"}, {"batas", "60"}, {"sebelum", sebelum[0]}}));
        QCOMPARE(halaman[2], (QList<P>{{"ruang", "semua"}, {"batas", "60"}, {"sebelum", sebelum[1]}}));
    }

    // Each side's message reaches the other within a second. One's own send does not count as
    // unread; another's does, once, until the room is marked read, and stays read after a new
    // summary and after a restart (the marks go with the summary; the server agrees).
    void duaKlien()
    {
        QVERIFY(sambungkan(kasir));
        const std::unique_ptr<uji::AliranKabar> diKpr = aliran(kpr);
        QVERIFY(diKpr);
        ChatStore::tandaiDibaca(kSemua);
        QCOMPARE(ChatStore::belum(kSemua), 0);
        const int totalAwal = ChatStore::totalBelum();

        // The app's message reaches the raw client.
        QElapsedTimer t;
        t.start();
        QVERIFY(tunggu(ChatStore::kirim(kasir, kSemua, QStringLiteral("dari aplikasi"))));
        QVERIFY(tungguSampai([&] { return !chatDi(*diKpr, kSemua).isEmpty(); }, 3000));
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(teks(chatDi(*diKpr, kSemua).constLast(), "teks"), QStringLiteral("dari aplikasi"));
        QCOMPARE(teks(chatDi(*diKpr, kSemua).constLast(), "oleh"), QStringLiteral("Rina Wulandari"));

        // The raw client's message reaches the app's store (after the app's own event: one stream
        // keeps its order).
        t.restart();
        const bj::object dariKpr = kirimPesan(kpr, kSemua, QStringLiteral("dari klien lain"));
        QVERIFY(!dariKpr.empty());
        const QString idKpr = teks(dariKpr, "id");
        QVERIFY(tungguSampai([&] { return ChatStore::terakhir(kSemua) && ChatStore::terakhir(kSemua)->id == idKpr; },
                             3000));
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));

        const QList<PesanChat> daftarPesan = ChatStore::pesan(kSemua);
        QCOMPARE(jumlahTeks(daftarPesan, QStringLiteral("dari aplikasi")), 1);
        QCOMPARE(jumlahTeks(daftarPesan, QStringLiteral("dari klien lain")), 1);
        for (const PesanChat &m : daftarPesan)
            QCOMPARE(m.status, StatusPesan::terkirim);
        QCOMPARE(ChatStore::belum(kSemua), 1);
        QCOMPARE(ChatStore::totalBelum(), totalAwal + 1);
        QVERIFY(ChatStore::masuk.value());
        QCOMPARE(ChatStore::masuk.value()->id, idKpr);
        QCOMPARE(ChatStore::masuk.value()->oleh, QStringLiteral("Siti Rahmawati"));

        // Read: 0, stored at once, sent with the next summary, and the server counts nothing.
        ChatStore::tandaiDibaca(kSemua);
        QCOMPARE(ChatStore::belum(kSemua), 0);
        QCOMPARE(ChatStore::totalBelum(), totalAwal);
        QVERIFY(preferensi().value(ChatStore::kunciBaca(kasir)).toString().contains(idKpr));
        tunggu(ChatStore::muatRingkas(kasir));
        QCOMPARE(ChatStore::belum(kSemua), 0);
        const QList<QPair<QString, QString>> terakhirDikirim = kirimanChat().constLast();
        QCOMPARE(terakhirDikirim.value(0), (QPair<QString, QString>("ringkas", "1")));
        QCOMPARE(terakhirDikirim.value(1).first, QStringLiteral("baca"));
        const bj::value tanda = bj::parse(terakhirDikirim.value(1).second.toStdString());
        QCOMPARE(teks(tanda.as_object(), "semua"), idKpr);
        QString bacaJson;
        {
            bj::object o;
            const QHash<QString, QString> b = ChatStore::bacaSaatIni();
            for (auto it = b.cbegin(); it != b.cend(); ++it)
                o[it.key().toStdString()] = it.value().toStdString();
            bacaJson = QString::fromStdString(bj::serialize(o));
        }
        const std::optional<bj::object> diServer =
            uji::cari(daftar(ringkasMentah(kasir, bacaJson), "ruang"), "ruang", kSemua);
        QVERIFY(diServer);
        QCOMPARE(teks(*diServer, "belum"), QStringLiteral("0"));

        // The program starts again: the stored marks go with its first summary.
        ChatStore::reset();
        QCOMPARE(ChatStore::totalBelum(), 0);
        tunggu(ChatStore::muatRingkas(kasir));
        QVERIFY(ChatStore::siap());
        QCOMPARE(ChatStore::belum(kSemua), 0);
        QCOMPARE(ChatStore::terakhir(kSemua)->id, idKpr);
    }

    // A booking shared without text: the body goes out field by field in its order, the other
    // client gets the attachment's texts as sent, and the store holds one copy with them.
    void bagikanBooking()
    {
        QVERIFY(sambungkan(kasir));
        const std::unique_ptr<uji::AliranKabar> diKpr = aliran(kpr);
        QVERIFY(diKpr);
        const QString ruang = QStringLiteral("bagian-kasir");
        tunggu(ChatStore::muatPesan(kasir, ruang));
        const LampiranChat lampiran{QStringLiteral("booking"), QStringLiteral("70001"), QStringLiteral("BK/GAR/0001"),
                                    QStringLiteral("Ahmad <b>Fauzi</b> · A-01"), QStringLiteral("11")};
        QVERIFY(tunggu(ChatStore::kirim(kasir, ruang, QStringLiteral("  \n "), lampiran)));

        const QList<QPair<QString, QString>> body = kirimanChat().constLast();
        QCOMPARE(body.size(), 4);
        QCOMPARE(body[0], (QPair<QString, QString>("ruang", ruang)));
        QCOMPARE(body[1], (QPair<QString, QString>("teks", QString())));
        QCOMPARE(body[2].first, QStringLiteral("lampiran"));
        QCOMPARE(body[2].second, QString::fromStdString(bj::serialize(lampiran.toJson())));
        QCOMPARE(body[3].first, QStringLiteral("klien"));
        QVERIFY(body[3].second.startsWith(u"tmp-"));

        QVERIFY(tungguSampai([&] { return !chatDi(*diKpr, ruang).isEmpty(); }, 3000));
        const bj::object diterima = chatDi(*diKpr, ruang).constLast();
        QCOMPARE(bj::serialize(diterima.at("lampiran")), bj::serialize(lampiran.toJson()));
        QCOMPARE(teks(diterima, "klien"), body[3].second);

        // The app's own event has come too (a later message of the other client follows it).
        const QString penanda = teks(kirimPesan(kpr, ruang, QStringLiteral("sesudah bagikan")), "id");
        QVERIFY(tungguSampai([&] { return ChatStore::terakhir(ruang) && ChatStore::terakhir(ruang)->id == penanda; },
                             3000));
        int n = 0;
        for (const PesanChat &m : ChatStore::pesan(ruang))
            if (m.lampiran == lampiran) {
                ++n;
                QCOMPARE(m.status, StatusPesan::terkirim);
                QVERIFY(m.teks.isEmpty());
                QCOMPARE(m.id, teks(diterima, "id"));
            }
        QCOMPARE(n, 1);
    }

    // While the app's send is held by the server, the same user writes the same text from another
    // client that sends no client key: both are stored, and the app shows both, once each, its
    // pending one replaced by its stored copy.
    void teksSamaDariMesinLain()
    {
        QVERIFY(sambungkan(kasir));
        const UserSession kasirLain = masuk(QStringLiteral("kasir"));
        QVERIFY(kasirLain.token != kasir.token);
        const QString ruang = QStringLiteral("bagian-penjualan");
        const QString isi = QStringLiteral("siap");
        tunggu(ChatStore::muatPesan(kasir, ruang));
        ChatStore::tandaiDibaca(ruang);
        QVERIFY(sandbox.tunda(800));
        const auto kembali = qScopeGuard([&] { sandbox.tunda(0); });
        QCoro::Task<bool> kirimApp = ChatStore::kirim(kasir, ruang, isi);
        QCOMPARE(ChatStore::pesan(ruang).constLast().status, StatusPesan::mengirim);
        const QString idLain = teks(kirimPesan(kasirLain, ruang, isi), "id");
        QVERIFY(!idLain.isEmpty());
        QVERIFY(tunggu(std::move(kirimApp)));
        sandbox.tunda(0);
        // Both events have come once a later message of another client has.
        const QString penanda = teks(kirimPesan(kpr, ruang, QStringLiteral("penanda")), "id");
        QVERIFY(tungguSampai([&] { return ChatStore::terakhir(ruang) && ChatStore::terakhir(ruang)->id == penanda; },
                             3000));
        QStringList id;
        for (const PesanChat &m : ChatStore::pesan(ruang))
            if (m.teks == isi) {
                QCOMPARE(m.status, StatusPesan::terkirim);
                id << m.id;
            }
        QCOMPARE(id.size(), 2);
        QVERIFY(id.contains(idLain));
        QVERIFY(id[0] != id[1]);
        QCOMPARE(ChatStore::belum(ruang), 1); // only the other client's marker: both are one's own
    }

    // The legal staff's client hears nothing of the cashier's and the mortgage admin's private
    // room: no event on its stream, no room in its summary, 403 on read and send (the store does
    // not even ask); a forged event of that room is dropped by the store.
    void ruangOrangLain()
    {
        QVERIFY(sambungkan(legal));
        const std::unique_ptr<uji::AliranKabar> diLegal = aliran(legal);
        QVERIFY(diLegal);
        const int totalAwal = ChatStore::totalBelum();

        QVERIFY(!kirimPesan(kpr, kKasirKpr, QStringLiteral("khusus berdua")).empty());
        const QString penanda =
            teks(kirimPesan(kasir, QStringLiteral("bagian-legal"), QStringLiteral("untuk legal")), "id");
        QVERIFY(!penanda.isEmpty());
        QVERIFY(tungguSampai(
            [&] {
                return !chatDi(*diLegal, QStringLiteral("bagian-legal")).isEmpty() &&
                       ChatStore::terakhir(QStringLiteral("bagian-legal")) &&
                       ChatStore::terakhir(QStringLiteral("bagian-legal"))->id == penanda;
            },
            3000));
        for (const bj::object &o : diLegal->data("chat"))
            QVERIFY2(!teks(o, "ruang").startsWith(u"dm-"), qPrintable(teks(o, "ruang")));
        QVERIFY(!ChatStore::terakhir(kKasirKpr));
        QVERIFY(!ChatStore::ruangPribadiSaya().contains(kKasirKpr));

        tunggu(ChatStore::muatRingkas(legal));
        QVERIFY(!ChatStore::ruangPribadiSaya().contains(kKasirKpr));
        QVERIFY(!uji::cari(daftar(ringkasMentah(legal, QStringLiteral("{}")), "ruang"), "ruang", kKasirKpr));

        // The server refuses the raw client; the store refuses before asking.
        for (const JawabanHttp &j :
             {halamanMentah(legal, kKasirKpr), kirimMentah(legal, kKasirKpr, QStringLiteral("ikut baca"))}) {
            QCOMPARE(j.status, 403);
            QCOMPARE(teks(objek(j), "message"), kBukanMilik);
        }
        const qsizetype diminta = kirimanChat().size();
        try {
            tunggu(ChatStore::muatPesan(legal, kKasirKpr));
            QFAIL("a private room of others was read");
        } catch (const ApiException &e) {
            QCOMPARE(e.message, kBukanMilik);
        }
        QVERIFY(!tunggu(ChatStore::kirim(legal, kKasirKpr, QStringLiteral("ikut baca"))));
        QCOMPARE(kirimanChat().size(), diminta);
        QVERIFY(ChatStore::pesan(kKasirKpr).isEmpty());

        // A forged event of that room, then one of a group room: only the second is taken.
        QVERIFY(sandbox.kabar(QStringLiteral("KRS"), QStringLiteral("chat"),
                              R"({"id":"990001","ruang":"dm-1001--1003","teks":"palsu","kry":"1001","oleh":"Rina"})"));
        QVERIFY(sandbox.kabar(QStringLiteral("KRS"), QStringLiteral("chat"),
                              R"({"id":"990002","ruang":"bagian-legal","teks":"asli","kry":"1001","oleh":"Rina"})"));
        QVERIFY(tungguSampai(
            [] {
                return ChatStore::terakhir(QStringLiteral("bagian-legal")) &&
                       ChatStore::terakhir(QStringLiteral("bagian-legal"))->id == u"990002";
            },
            3000));
        QCOMPARE(diLegal->data("chat").constLast().at("id").as_string(), "990002"); // the hook pushes both
        QVERIFY(!ChatStore::terakhir(kKasirKpr));
        QVERIFY(!ChatStore::ruangPribadiSaya().contains(kKasirKpr));
        QVERIFY(!ChatStore::masuk.value() || ChatStore::masuk.value()->id != u"990001");
        QCOMPARE(ChatStore::totalBelum(), totalAwal + 2); // the marker and the forged group message
    }

    // Presence: another client's stream that goes reads offline within 2 s, and online again when
    // it comes back; a cut of every stream clears what the app knew at once, and its reconnect
    // learns it again. The app's own going is seen by the other side within 2 s.
    void hadir()
    {
        QVERIFY(sambungkan(kasir));
        const auto daring = [](const char *id) { return ChatStore::online().contains(QString::fromLatin1(id)); };
        QVERIFY(tungguSampai([&] { return !daring("1003"); }, 3000)); // earlier cases' streams are gone

        std::unique_ptr<uji::AliranKabar> diKpr = aliran(kpr);
        QVERIFY(diKpr);
        QVERIFY(tungguSampai([&] { return daring("1003"); }, 2000));
        QElapsedTimer t;
        t.start();
        diKpr->tutup();
        QVERIFY(tungguSampai([&] { return !daring("1003"); }, 3000));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));

        diKpr = aliran(kpr);
        QVERIFY(diKpr);
        QVERIFY(tungguSampai([&] { return daring("1003"); }, 2000));

        // Every stream cut: offline at once; after the reconnect (the raw client has not come
        // back) still offline; online when it does.
        t.restart();
        QVERIFY(sandbox.putus());
        QVERIFY(tungguSampai([&] { return !daring("1003"); }, 3000));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(tungguSampai([&] { return diKpr->selesai(); }, 3000));
        QVERIFY(tungguSampai([] { return Kabar::tersambung.value(); }, 10000));
        QVERIFY(tungguSampai([&] { return daring("1001"); }, 3000)); // its own summary came
        QVERIFY(!daring("1003"));
        diKpr = aliran(kpr);
        QVERIFY(diKpr);
        QVERIFY(tungguSampai([&] { return daring("1003"); }, 2000));

        // The app goes and comes back, as the other client sees it.
        const auto kabarKasir = [&] {
            QList<bool> hasil;
            for (const bj::object &o : diKpr->data("hadir"))
                if (teks(o, "id") == u"1001")
                    hasil << (o.at("online").is_bool() && o.at("online").as_bool());
            return hasil;
        };
        t.restart();
        Kabar::berhenti();
        QVERIFY(tungguSampai([&] { return kabarKasir().endsWith(false); }, 3000));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        Kabar::mulai(kasir);
        QVERIFY(tungguSampai([&] { return kabarKasir().endsWith(true); }, 3000));
    }

    // Messages written while the app's stream was cut reach no event; the reconnect's summary
    // counts them from the read marks, once, and the room's last message is the newest.
    void belumSetelahPutus()
    {
        const QString ruang = QStringLiteral("bagian-kpr");
        QVERIFY(sambungkan(kasir));
        ChatStore::tandaiDibaca(ruang);
        QCOMPARE(ChatStore::belum(ruang), 0);
        QVERIFY(sandbox.putus());
        QVERIFY(tungguSampai([] { return !Kabar::tersambung.value(); }, 3000));
        QString akhir;
        for (int i = 0; i < 3; ++i)
            akhir = teks(kirimPesan(kpr, ruang, QStringLiteral("selagi putus %1").arg(i)), "id");
        QVERIFY(!akhir.isEmpty());
        QVERIFY(
            tungguSampai([&] { return ChatStore::terakhir(ruang) && ChatStore::terakhir(ruang)->id == akhir; }, 10000));
        QCOMPARE(ChatStore::belum(ruang), 3);
        // A message after the reconnect counts on top, by its event.
        const QString lagi = teks(kirimPesan(kpr, ruang, QStringLiteral("sesudah sambung")), "id");
        QVERIFY(tungguSampai([&] { return ChatStore::terakhir(ruang)->id == lagi; }, 3000));
        QCOMPARE(ChatStore::belum(ruang), 4);
    }

    // 70 messages, the app's and the other client's in turn, with every stream cut after the
    // 35th: each is stored once, none is missing, in the app's store as on the server.
    void tujuhPuluhSekitarPutus()
    {
        QVERIFY(sambungkan(kasir));
        tunggu(ChatStore::muatPesan(kasir, kKasirKpr));
        ChatStore::buka(std::nullopt, kKasirKpr);
        QStringList isi;
        for (int i = 0; i < 70; ++i) {
            isi << QStringLiteral("urutan %1").arg(i);
            if (i == 35)
                QVERIFY(sandbox.putus());
            if (i % 2 == 0)
                QVERIFY2(tunggu(ChatStore::kirim(kasir, kKasirKpr, isi.constLast())), qPrintable(isi.constLast()));
            else
                QVERIFY(!kirimPesan(kpr, kKasirKpr, isi.constLast()).empty());
        }

        // The reconnect's summary reloads the open room; once it is done, the page before.
        QVERIFY(tungguSampai([] { return Kabar::tersambung.value(); }, 10000));
        uji::tenang();
        QVERIFY(uji::tungguJaringanSepi(u"/api/chat/KRS"));
        QVERIFY(tungguSampai([&] { return jumlahTeks(ChatStore::pesan(kKasirKpr), isi.constLast()) == 1; }, 3000));
        tunggu(ChatStore::muatPesan(kasir, kKasirKpr, true));
        const QList<PesanChat> diToko = ChatStore::pesan(kKasirKpr);
        for (const QString &s : std::as_const(isi))
            QVERIFY2(jumlahTeks(diToko, s) == 1, qPrintable(s + u' ' + QString::number(jumlahTeks(diToko, s))));
        for (const PesanChat &m : diToko)
            QCOMPARE(m.status, StatusPesan::terkirim);
        QCOMPARE(ChatStore::belum(kKasirKpr), 0); // the open room

        bj::array diServer = daftar(objek(halamanMentah(kpr, kKasirKpr)), "pesan");
        QStringList teksServer;
        for (const bj::value &v : diServer)
            teksServer << teks(v.as_object(), "teks");
        for (const QString &s : std::as_const(isi))
            QCOMPARE(teksServer.count(s), 1);
        const QStringList id = idDari(diServer);
        QCOMPARE(QSet<QString>(id.cbegin(), id.cend()).size(), id.size());
    }

    // A send whose answer is lost ("hilang": stored and pushed, then 503): with the stream up the
    // event's copy takes the failed one's place; with it down the failed copy stays, and its
    // resend under the same key brings back the stored one. One copy each way, here and there.
    void jawabanHilang_data()
    {
        QTest::addColumn<bool>("aliranHidup");
        QTest::newRow("aliran hidup") << true;
        QTest::newRow("aliran mati") << false;
    }
    void jawabanHilang()
    {
        QFETCH(bool, aliranHidup);
        const QString isi = QStringLiteral("hilang di jalan ") + QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(sambungkan(kasir));
        tunggu(ChatStore::muatPesan(kasir, kKasirKpr));
        if (!aliranHidup)
            Kabar::berhenti();
        QVERIFY(sandbox.chatRusak(QStringLiteral("hilang")));
        QVERIFY(!tunggu(ChatStore::kirim(kasir, kKasirKpr, isi)));
        QVERIFY(sandbox.chatRusak(QStringLiteral("normal")));

        if (aliranHidup) {
            QVERIFY(tungguSampai(
                [&] {
                    const QList<PesanChat> p = ChatStore::pesan(kKasirKpr);
                    return jumlahTeks(p, isi) == 1 && p.constLast().status == StatusPesan::terkirim;
                },
                3000));
        } else {
            const QList<PesanChat> p = ChatStore::pesan(kKasirKpr);
            QCOMPARE(jumlahTeks(p, isi), 1);
            QCOMPARE(p.constLast().status, StatusPesan::gagal);
            QVERIFY(tunggu(ChatStore::ulang(kasir, p.constLast())));
        }
        const QList<PesanChat> p = ChatStore::pesan(kKasirKpr);
        QCOMPARE(jumlahTeks(p, isi), 1);
        QCOMPARE(p.constLast().status, StatusPesan::terkirim);
        QVERIFY(!p.constLast().id.startsWith(u"tmp-"));

        bj::array diServer = daftar(objek(halamanMentah(kpr, kKasirKpr)), "pesan");
        int n = 0;
        for (const bj::value &v : diServer)
            if (teks(v.as_object(), "teks") == isi) {
                ++n;
                QCOMPARE(teks(v.as_object(), "id"), p.constLast().id);
            }
        QCOMPARE(n, 1);
    }
};

QTEST_GUILESS_MAIN(ChatE2eTest)
#include "chat_e2e_test.moc"
