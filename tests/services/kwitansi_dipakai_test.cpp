/*
 * Checks how used receipt numbers are gathered from several places into one ordered list of number
 * and transaction pairs. Fake places that answer after a short wait exercise the period, the
 * merging of duplicates and the handling of failures, while a test server feeds the real Kavera
 * client for the cases on its own places. A fixed clock makes the period predictable, and fakes of
 * one case share a start counter that reveals whether they ran side by side. Server answers must
 * be set before the read that uses them, and a later answer for the same path takes over from the
 * earlier one.
 */
#include <QObject>
#include <QTest>

#include <QCoroTimer>

#include <boost/json.hpp>

#include <chrono>
#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/bayar.h"
#include "models/booking_fee.h"
#include "services/kavera_api.h"
#include "services/kwitansi_dipakai.h"
#include "sesi_contoh.h"
#include "uji.h"
#include "utils/format.h"

using namespace lotwise;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;
using namespace std::chrono_literals;

namespace {

using Pasangan = QList<NomorDipakai>;

// A place that answers after a short wait, with its pairs or a failure.
struct SumberPalsu : SumberKuitansi {
    // Handed out in this order on every read, unless galat is set.
    Pasangan pasangan;
    QString galat; // not empty: fails with this message
    // When true, a failure of this place counts as an empty list instead of failing the whole
    // gathering.
    bool bolehGagal = false;

    // Shared by the places of one test: how many have started, and what each saw.
    std::shared_ptr<int> mulai = std::make_shared<int>(0);
    // The shared start count as seen when this place woke up, or -1 if it never got that far. With
    // two places, 2 means both had started before this one ended; 1 would mean they were read one
    // after the other.
    int mulaiSaatSelesai = -1;
    bool selesai = false;
    // Gets one entry per read, so comparing it with a list of one also proves that the place was
    // read just once.
    QList<JendelaKuitansi> jendela;

    QCoro::Task<QList<NomorDipakai>> baca(QString, JendelaKuitansi j) override
    {
        // A QCoro task runs at once up to its first suspension, so the count and the period are
        // recorded during the call itself, before the wait.
        ++*mulai;
        jendela.append(j);
        co_await QCoro::sleepFor(5ms);
        mulaiSaatSelesai = *mulai;
        // Set before the possible throw, so a failed read counts as ended too.
        selesai = true;
        if (!galat.isEmpty())
            throw ApiException(galat);
        // kunciGanda reads the same fakes twice, and a list that was moved out would leave the
        // second read without pairs.
        Pasangan salinan = pasangan; // QCoro moves from a non-const lvalue given to co_return
        co_return salinan;
    }
    bool gagalBerartiKosong() const override { return bolehGagal; }
};

// Makes a fake place. Pass the mulai of another fake to count starts together; without it the
// place keeps a counter of its own.
std::shared_ptr<SumberPalsu> palsu(Pasangan p, QString galat = {}, bool bolehGagal = false,
                                   std::shared_ptr<int> mulai = nullptr)
{
    auto s = std::make_shared<SumberPalsu>();
    s->pasangan = std::move(p);
    s->galat = std::move(galat);
    s->bolehGagal = bolehGagal;
    if (mulai)
        s->mulai = std::move(mulai);
    return s;
}

// The odd milliseconds show that the period is computed from the full time and not from a rounded
// one.
const QDateTime sekarang(QDate(2024, 3, 15), QTime(10, 20, 30, 456));

// A clock that always gives sekarang. It counts its calls in dibaca when given, and holds only the
// pointer, so that variable must outlive the clock.
JamKuitansi jamTetap(int *dibaca = nullptr)
{
    return [dibaca] {
        if (dibaca)
            ++*dibaca;
        return sekarang;
    };
}

} // namespace

class KwitansiDipakaiTest : public QObject {
    Q_OBJECT

private slots:
    // The clock may be read just once per gathering, so that all places are asked about the same
    // period; separate readings would give each a slightly different one.
    void jendelaDariSatuBacaanJam()
    {
        auto a = palsu({});
        auto b = palsu({}, {}, false, a->mulai);
        int dibaca = 0;
        tunggu(pemakaianKuitansi({a, b}, QStringLiteral("11"), jamTetap(&dibaca)));
        QCOMPARE(dibaca, 1);
        // 15,811,200 seconds are 183 days and 86,400 are one day, so the period runs from
        // 2023-09-14 to 2024-03-16, both at 10:20:30.456.
        const JendelaKuitansi harap{sekarang.addSecs(-15'811'200), sekarang.addSecs(86'400)};
        QCOMPARE(harap.dari, QDateTime(QDate(2023, 9, 14), QTime(10, 20, 30, 456)));
        QCOMPARE(a->jendela, QList<JendelaKuitansi>{harap});
        QCOMPARE(b->jendela, QList<JendelaKuitansi>{harap});
        // Every place was started before the first one ended.
        QCOMPARE(a->mulaiSaatSelesai, 2);
        QCOMPARE(b->mulaiSaatSelesai, 2);
    }

    void batasPenerimaanBf_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("tanggal");
        QTest::addColumn<bool>("dipakai");
        const QDateTime dari = JendelaKuitansi::pada(sekarang).dari;
        // The start of the period is exclusive: a receipt dated exactly then is left out, and one
        // a millisecond later is kept. A receipt without a date cannot be judged and is kept.
        QTest::newRow("tepat di awal") << std::optional(dari) << false;
        QTest::newRow("sebelum awal") << std::optional(dari.addMSecs(-1)) << false;
        QTest::newRow("sesudah awal") << std::optional(dari.addMSecs(1)) << true;
        QTest::newRow("tanpa tanggal") << std::optional<QDateTime>() << true;
    }
    void batasPenerimaanBf()
    {
        QFETCH(std::optional<QDateTime>, tanggal);
        QFETCH(bool, dipakai);
        PenerimaanBf p;
        p.nomor = QStringLiteral("BF/0001");
        // The blanks must survive into the pair, since the number is passed on as held and not
        // trimmed.
        p.kuitansi = QStringLiteral(" 00012 ");
        p.tanggal = tanggal;
        const Pasangan hasil = pasanganPenerimaanBf({p}, JendelaKuitansi::pada(sekarang).dari);
        const Pasangan harap{{QStringLiteral(" 00012 "), QStringLiteral("BF/0001")}};
        QCOMPARE(hasil, dipakai ? harap : Pasangan{});
    }

    // A payment without a receipt number is not skipped but gives a pair with an empty number.
    void pembayaranTanpaKuitansi()
    {
        const PembayaranKonsumen ada(Baris::dari({{"cinv_byr_no", "BM/1"}, {"kui_no", "00007"}}));
        const PembayaranKonsumen tanpa(Baris::dari({{"cinv_byr_no", "BM/2"}}));
        QCOMPARE(pasanganPembayaran({ada, tanpa}),
                 (Pasangan{{QStringLiteral("00007"), QStringLiteral("BM/1")}, {QString(), QStringLiteral("BM/2")}}));
    }

    // Pairs are duplicates only when number and transaction are both equal, compared as exact
    // text.
    void kunciGanda_data()
    {
        QTest::addColumn<Pasangan>("pertama");
        QTest::addColumn<Pasangan>("kedua");
        QTest::addColumn<Pasangan>("harap");
        const NomorDipakai a1{"001", "A"}, b1{"001", "B"}, a2{"002", "A"}, kosongA{"", "A"}, a1spasi{"001 ", "A"};
        QTest::newRow("nomor sama, transaksi lain") << Pasangan{a1, b1} << Pasangan{} << Pasangan{a1, b1};
        QTest::newRow("transaksi sama dua kali") << Pasangan{a1, a1} << Pasangan{} << Pasangan{a1};
        // The first occurrence decides the position: a2 from the first place stays in front, and
        // the second place adds only a1.
        QTest::newRow("ganda antar sumber") << Pasangan{a2} << Pasangan{a1, a2} << Pasangan{a2, a1};
        // "001 " and "001" are different numbers here, while the empty number follows the usual
        // rule and appears once for transaction A.
        QTest::newRow("kosong dan spasi tetap beda")
            << Pasangan{kosongA, a1spasi} << Pasangan{a1, kosongA} << Pasangan{kosongA, a1spasi, a1};
    }
    void kunciGanda()
    {
        QFETCH(Pasangan, pertama);
        QFETCH(Pasangan, kedua);
        QFETCH(Pasangan, harap);
        auto a = palsu(pertama);
        auto b = palsu(kedua, {}, false, a->mulai);
        QCOMPARE(tunggu(pemakaianKuitansi({a, b}, QStringLiteral("11"), jamTetap())), harap);
        QStringList nomor;
        for (const NomorDipakai &n : harap)
            nomor.append(n.kuitansi);
        // The plain list has one number per remaining pair and is not reduced further: a1 and b1
        // give "001" twice.
        QCOMPARE(tunggu(kuitansiDipakai({a, b}, QStringLiteral("11"), jamTetap())), nomor);
    }

    void sumberGagal_data()
    {
        QTest::addColumn<QString>("galatPertama");
        QTest::addColumn<QString>("galatKedua");
        QTest::addColumn<bool>("keduaBolehGagal");
        QTest::addColumn<QString>("harap"); // the failure, or "" for the first place's pairs alone
        QTest::newRow("wajib gagal") << ""
                                     << "Koneksi gagal." << false << "Koneksi gagal.";
        // When several required places fail, the message comes from the one listed first.
        QTest::newRow("yang pertama menang") << "Satu."
                                             << "Dua." << false << "Satu.";
        QTest::newRow("boleh gagal dihitung kosong") << ""
                                                     << "Tak terjangkau." << true << "";
        // The tolerated failure of the second place must not hide or replace the failure of the
        // required first one.
        QTest::newRow("boleh gagal tak menutupi wajib") << "Satu."
                                                        << "Dua." << true << "Satu.";
    }
    void sumberGagal()
    {
        QFETCH(QString, galatPertama);
        QFETCH(QString, galatKedua);
        QFETCH(bool, keduaBolehGagal);
        QFETCH(QString, harap);
        const NomorDipakai a1{"001", "A"};
        auto a = palsu({a1}, galatPertama);
        auto b = palsu({{"009", "Z"}}, galatKedua, keduaBolehGagal, a->mulai);
        // Stays empty when nothing is thrown, which is what harap holds for the row that expects
        // success.
        QString didapat;
        Pasangan hasil;
        try {
            hasil = tunggu(pemakaianKuitansi({a, b}, QStringLiteral("11"), jamTetap()));
        } catch (const ApiException &e) {
            didapat = e.message;
        }
        QCOMPARE(didapat, harap);
        if (harap.isEmpty())
            QCOMPARE(hasil, Pasangan{a1});
        // The failure is given only after every place has ended.
        QVERIFY(a->selesai && b->selesai);
    }

    // The Kavera places read through the real client: the payments of the period's dates, the
    // booking fees narrowed by date, booking fees first; a refused read fails the whole.
    void sumberKavera()
    {
        uji::KaveraUji kavera;
        // BKM/1 is dated 2020, before the period starts, and drops out of the result; BKM/2 has no
        // date and stays.
        kavera.server.jawab("/api/Terima_booking_fee/getAll",
                            ok("{'status':true,'list_data':[{'trmb_no':'BKM/1','kui_no':'00001',"
                               "'trmb_tgl':'2020-01-01 08:00:00'},{'trmb_no':'BKM/2','kui_no':'00002'}]}"));
        kavera.server.jawab("/api/Pembayaran_konsumen/get_all",
                            ok("{'status':true,'list_data':[{'cinv_byr_no':'BM/1','kui_no':'00002'},"
                               "{'cinv_byr_no':'BM/2'}]}"));
        // Deposits come after the payments: one pair per deposit payment (its rows merged), the
        // receipt number as held, and a pair the payments already gave dropped.
        kavera.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                            ok("{'status':true,'list_pembayaran_titipan':["
                               "{'prop_ttp_id':'7','prop_ttp_no':'BM/TTP/1','kui_no':'00003 '},"
                               "{'prop_ttp_id':'7','prop_ttp_no':'BM/TTP/1','kui_no':'00003 '},"
                               "{'prop_ttp_id':'8','prop_ttp_no':'BM/1','kui_no':'00002'},"
                               "{'prop_ttp_id':'9','prop_ttp_no':'BM/TTP/2','kui_no':'00002'}]}"));
        auto api = std::make_shared<KaveraApi>(uji::sesiKasir());
        const Pasangan hasil = tunggu(pemakaianKuitansi(sumberKuitansiKavera(api), QStringLiteral("11"), jamTetap()));
        QCOMPARE(
            hasil,
            (Pasangan{
                {"00002", "BKM/2"}, {"00002", "BM/1"}, {"", "BM/2"}, {"00003 ", "BM/TTP/1"}, {"00002", "BM/TTP/2"}}));
        // The period reaches the server as dates without a time: the start 2023-09-14 and the end
        // 2024-03-16, a day after the fixed clock. Deposits and payments are asked for the same
        // range.
        const auto titipan = kavera.terakhirKe("/api/Pembayaran_titipan_konsumen/getAll").form;
        QVERIFY(titipan.contains({QStringLiteral("tanggal_awal"), QStringLiteral("2023-09-14")}));
        QVERIFY(titipan.contains({QStringLiteral("tanggal_akhir"), QStringLiteral("2024-03-16")}));
        const auto bayar = kavera.terakhirKe("/api/Pembayaran_konsumen/get_all").form;
        QVERIFY(bayar.contains({QStringLiteral("tanggal_awal"), QStringLiteral("2023-09-14")}));
        QVERIFY(bayar.contains({QStringLiteral("tanggal_akhir"), QStringLiteral("2024-03-16")}));

        // The client's own operations read the same places over the clock's period, also from a
        // client that is not shared-owned.
        QCOMPARE(tunggu(api->kuitansiDipakai(QStringLiteral("11"))),
                 (QStringList{"00002", "00002", "", "00003 ", "00002"}));
        KaveraApi sendiri(uji::sesiKasir());
        QCOMPARE(tunggu(sendiri.pemakaianKuitansi(QStringLiteral("11"))), hasil);
        const QDate hariIni = QDate::currentDate();
        const auto bayarKini = kavera.terakhirKe("/api/Pembayaran_konsumen/get_all").form;
        QVERIFY(bayarKini.contains({QStringLiteral("tanggal_akhir"), ymd(hariIni.addDays(1))}));

        // Only the payments answer changes; the other places still succeed, so the message can
        // come from nowhere else.
        kavera.server.jawab("/api/Pembayaran_konsumen/get_all", ok("{'status':false,'message':'Server sibuk.'}"));
        QCOMPARE(pesan(pemakaianKuitansi(sumberKuitansiKavera(api), QStringLiteral("11"), jamTetap())),
                 QStringLiteral("Server sibuk."));
        QCOMPARE(pesan(api->kuitansiDipakai(QStringLiteral("11"))), QStringLiteral("Server sibuk."));

        // The payments succeed again, with no rows, so that the refused deposits are the only
        // failure left.
        kavera.server.jawab("/api/Pembayaran_konsumen/get_all", ok("{'status':true,'list_data':[]}"));
        kavera.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                            ok("{'status':false,'message':'Titipan sibuk.'}"));
        QCOMPARE(pesan(pemakaianKuitansi(sumberKuitansiKavera(api), QStringLiteral("11"), jamTetap())),
                 QStringLiteral("Titipan sibuk."));
    }

    // The other receipts on the companion server come last, labelled by payer; their failure
    // counts as none.
    void sumberKwitansiLain()
    {
        uji::KaveraUji kavera;
        kavera.server.jawab("/api/Terima_booking_fee/getAll", ok("{'status':true,'list_data':[]}"));
        kavera.server.jawab("/api/Pembayaran_konsumen/get_all",
                            ok("{'status':true,'list_data':[{'cinv_byr_no':'BM/1','kui_no':'00002'}]}"));
        kavera.server.jawab("/api/Pembayaran_titipan_konsumen/getAll",
                            ok("{'status':true,'list_pembayaran_titipan':[]}"));
        // The path carries the company code in capitals, taken from the same sample session as the
        // client below, so that the two agree.
        const QByteArray path = "/api/kwitansi/" + uji::sesiKasir().company.toUpper().toUtf8();
        // Receipt 2 has no date and is still expected. Its number 00002 is also held by BM/1, but
        // the transaction label differs, so both pairs stay.
        kavera.server.jawab(path, ok("{'status':true,'kwitansi':[{'id':'1','nomor':'00003','nama':'Budi',"
                                     "'tanggal':'2024-03-01'},{'id':'2','nomor':'00002','nama':'Ani'}]}"));
        auto api = std::make_shared<KaveraApi>(uji::sesiKasir());
        QCOMPARE(
            tunggu(pemakaianKuitansi(sumberKuitansiKavera(api), QStringLiteral("11"), jamTetap())),
            (Pasangan{{"00002", "BM/1"}, {"00003", "kwitansi lain-lain Budi"}, {"00002", "kwitansi lain-lain Ani"}}));
        QCOMPARE(kavera.terakhirKe(path).query, QByteArray("proyek=11"));

        // A server error with an empty body removes only this place's pairs; the payment pair is
        // still returned and nothing is thrown.
        kavera.server.jawab(path, uji::JawabanUji::dengan(500, QByteArray()));
        QCOMPARE(tunggu(pemakaianKuitansi(sumberKuitansiKavera(api), QStringLiteral("11"), jamTetap())),
                 (Pasangan{{"00002", "BM/1"}}));
    }
};

// The waits need an event loop but no graphical interface, so a core application is enough.
QTEST_GUILESS_MAIN(KwitansiDipakaiTest)
#include "kwitansi_dipakai_test.moc"
