// Customer deposits end to end: the real client against the real sandbox process, as the
// cashier: the contracts with deposits and their figures, a schedule, a voucher number, a deposit
// payment over two terms with what it changes (the history, the contract's paid figure), Kavera's
// refusals, an edit, a delete that owes the terms again, the receipt-number hook and a create
// that Kavera holds past its time-out.
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "kavera_uji.h"
#include "lingkungan_sandbox.h"
#include "models/titipan.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "uji.h"
#include "utils/format.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

// The project and the contract that most slots work on; the contract starts with two unpaid terms
// of 4.000.000, so 8.000.000 is owed until bayar() pays.
const QString kProyek = QStringLiteral("14");
const QString kKontrak = QStringLiteral("81005");

// Makes the base client's _simpanTitipan callable from the test, so that ditahan() can pass its
// own time-out; the base constructors are inherited as they are.
class ApiUji : public KaveraApi {
public:
    using KaveraApi::_simpanTitipan;
    using KaveraApi::KaveraApi;
};

// Points into the list passed in, so the result holds only as long as that list does. With a
// temporary list, as in bayar(), it must be used within the same full expression. nullptr when no
// contract has the id.
const KontrakTitipan *cariKontrak(const QList<KontrakTitipan> &daftar, const QString &id)
{
    const auto it = std::find_if(daftar.begin(), daftar.end(), [&](const KontrakTitipan &k) { return k.id() == id; });
    return it == daftar.end() ? nullptr : &*it;
}

// Keeps the order of the list, so a comparison with its result checks the order of the contracts
// as well as which ones are there.
QStringList idKontrak(const QList<KontrakTitipan> &daftar)
{
    QStringList id;
    for (const KontrakTitipan &k : daftar)
        id << k.id();
    return id;
}

} // namespace

// The slots run in the order they are declared and share one sandbox, so each builds on what the
// earlier ones left there. bayar() makes the payment and keeps its id in idBaru; penolakan() needs
// its voucher, its receipt number and the 500.000 it leaves; ubah() changes it and hapus() removes
// it, after which the contract owes 8.000.000 again and the last two slots have room for small
// payments. Moving a slot changes the figures that the others expect.
class TitipanE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;
    std::shared_ptr<ApiUji> api;
    QDate hari;
    QString idBaru;

    // A test hook of the sandbox's companion side.
    bool kait(const QString &path)
    {
        // The hook takes its switch from the query string, so the POST carries an empty body.
        QNetworkRequest req(QUrl(sandbox.alamatPendamping() + path));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = http::jaringan().post(req, QByteArray());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after ten seconds if no answer comes. With the loop as context, the timer
        // cannot fire into it once it is gone.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        // A reply that has already finished sends no second finished signal, and the loop would
        // then run until the timer.
        if (!reply->isFinished())
            loop.exec();
        // After a time-out the reply is still unfinished and may carry no error yet, so both
        // conditions are needed.
        const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    // The note is made from all terms still unpaid in d, not just those in alokasi. The slots ask
    // for the voucher number with the same "2" and the same hari as the body carries. The time is
    // fixed at 10:30 so that bayar() can check that it comes back in the history.
    FormBody bodyBaru(const DetailTitipan &d, const AlokasiTitipan &alokasi, const QString &nomor,
                      const QString &kuitansi)
    {
        return bodyPembayaranTitipan(alokasi, d, QString(), keteranganTitipan(d, d.belumLunas()), kuitansi,
                                     QStringLiteral("1"), nomor, QStringLiteral("2"), QStringLiteral("4681203357"),
                                     QDateTime(hari, QTime(10, 30)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk("kasir");
        api = std::make_shared<ApiUji>(sesi);
        // Read once, so that voucher numbers, payment dates and history ranges in all slots speak
        // of the same day.
        hari = QDate::currentDate();
    }

    // Running contracts with deposits only; billed and paid as the payments stand, overpaid too.
    void kontrak()
    {
        QCOMPARE(idKontrak(tunggu(api->fetchKontrakTitipan(kProyek))), QStringList({"81005", "81006"}));
        const QList<KontrakTitipan> bpm = tunggu(api->fetchKontrakTitipan(QStringLiteral("17")));
        QCOMPARE(idKontrak(bpm), QStringList({"81007", "81009"}));
        // A contract paid in full stays in the list; being paid up does not remove it.
        QCOMPARE(cariKontrak(bpm, "81007")->terbayar(), cariKontrak(bpm, "81007")->nominal());
        QCOMPARE(cariKontrak(bpm, "81009")->nominal(), qint64(8'700'000));
        QCOMPARE(cariKontrak(bpm, "81009")->terbayar(), qint64(8'000'000));
        // The moved contract of Permata Niaga is left out.
        QCOMPARE(idKontrak(tunggu(api->fetchKontrakTitipan(QStringLiteral("20")))), QStringList({"81012"}));
    }

    void jadwal()
    {
        const DetailTitipan g = tunggu(api->fetchDetailTitipan(QStringLiteral("81002")));
        // A value of the contract's head, read by its Kavera field name.
        QCOMPARE(g.s("prj_kd"), QStringLiteral("GAR"));
        QCOMPARE(g.termin.size(), 3);
        QCOMPARE(g.termin[0].jenis(), QStringLiteral("Biaya AJB dan BPHTB"));
        QCOMPARE(g.terbayar(), qint64(9'500'000));
        // A term may have no due date; the optional is then empty.
        QVERIFY(!g.termin[2].jatuhTempo());
        const DetailTitipan tsn = tunggu(api->fetchDetailTitipan(QStringLiteral("81006")));
        QCOMPARE(tsn.termin[1].saldo(), qint64(0));
        QCOMPARE(tsn.sisa(), qint64(5'000'000));
        const DetailTitipan lebih = tunggu(api->fetchDetailTitipan(QStringLiteral("81009")));
        // An overpaid term has a negative balance, and it does not lower what the other terms owe.
        // The contract is 8.700.000 with 8.000.000 paid, a difference of 700.000, yet 1.200.000 is
        // still due: the 500.000 too much on the first term is not set off.
        QCOMPARE(lebih.termin[0].saldo(), qint64(-500'000));
        QCOMPARE(lebih.sisa(), qint64(1'200'000));
        // An unknown contract id must end in Kavera's own message, not in an empty schedule.
        QCOMPARE(uji::pesan(api->fetchDetailTitipan(QStringLiteral("1"))),
                 QStringLiteral("Data kontrak tidak ditemukan"));
    }

    // 7.500.000 over two terms with receipt 43; the history and the contract follow.
    void bayar()
    {
        const DetailTitipan d = tunggu(api->fetchDetailTitipan(kKontrak));
        QCOMPARE(d.sisa(), qint64(8'000'000));
        CalonBatal calon;
        calon.jenis = QStringLiteral("K");
        calon.arkonId = kKontrak;
        // Taken before the payment, as the starting point for the comparison after it.
        const qint64 titipanBatal = tunggu(api->fetchDetailBatal(calon)).titipan();
        const QString nomor = tunggu(api->fetchNomorTitipan(kProyek, QStringLiteral("2"), hari));
        // The counter stands at 0001 only while the project has no such voucher in this month, so
        // no slot that creates a payment may run before this one.
        QCOMPARE(nomor,
                 QStringLiteral("BM/TTP/TSN/") + hari.toString(QStringLiteral("yyMM")) + QStringLiteral("/0001"));
        // The first term is paid in full and the second keeps 500.000 of its 4.000.000;
        // penolakan() relies on that remainder.
        const AlokasiTitipan alokasi{{d.termin[0].id(), 4'000'000}, {d.termin[1].id(), 3'500'000}};
        const BookingResult r = tunggu(api->createPembayaranTitipan(
            bodyBaru(d, alokasi, nomor, QStringLiteral("00043/KWT-TSN")), QStringLiteral("Sari C-05")));
        QVERIFY2(r.ok, qPrintable(r.pesan));

        const QList<PembayaranTitipan> riwayat =
            tunggu(api->fetchPembayaranTitipan(hari.addDays(-1), kProyek, hari.addDays(1)));
        // Looked up by voucher number, since the range of three days may hold other payments too.
        const auto it = std::find_if(riwayat.begin(), riwayat.end(),
                                     [&](const PembayaranTitipan &p) { return p.nomor() == nomor; });
        QVERIFY(it != riwayat.end());
        QCOMPARE(it->total, qint64(7'500'000));
        // Both term rows come back as one payment: 4.000.000 + 3.500.000 under one voucher.
        QCOMPARE(it->jumlahBaris, 2);
        QCOMPARE(it->kuitansi(), QStringLiteral("00043/KWT-TSN"));
        QCOMPARE(it->tanggal()->time(), QTime(10, 30));
        // ubah() and hapus() work on this id; it stays empty if a check above fails.
        idBaru = it->id();
        QCOMPARE(cariKontrak(tunggu(api->fetchKontrakTitipan(kProyek)), kKontrak)->terbayar(), qint64(7'500'000));
        QCOMPARE(tunggu(api->fetchDetailTitipan(kKontrak)).sisa(), qint64(500'000));
        // The funds a cancellation of the contract would refund follow the deposit.
        QCOMPARE(tunggu(api->fetchDetailBatal(calon)).titipan(), titipanBatal + 7'500'000);
        QVERIFY(tunggu(api->kuitansiDipakai(kProyek)).contains(QStringLiteral("00043/KWT-TSN")));
        // The saved voucher moves the counter on, so the next number offered ends in 0002.
        QCOMPARE(tunggu(api->fetchNomorTitipan(kProyek, QStringLiteral("2"), hari)).right(4), QStringLiteral("0002"));
    }

    // kasus picks the one field that penolakan() spoils; pesan is the start of the expected
    // refusal. The voucher row stops before the year and month, which change with the day of the
    // run.
    void penolakan_data()
    {
        QTest::addColumn<QString>("kasus");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("melebihi sisa") << "lebih"
                                       << "Nominal melebihi sisa titipan";
        QTest::newRow("nomor bukti dipakai") << "nomor"
                                             << "Nomor bukti BM/TTP/TSN/";
        QTest::newRow("kwitansi dipakai") << "kuitansi"
                                          << "Nomor kwitansi 00043/KWT-TSN sudah dipakai.";
        QTest::newRow("tanggal lain") << "tanggal"
                                      << "Tanggal pembayaran tidak valid.";
    }
    void penolakan()
    {
        QFETCH(QString, kasus);
        QFETCH(QString, pesan);
        const DetailTitipan d = tunggu(api->fetchDetailTitipan(kKontrak));
        const QString nomorBaru = tunggu(api->fetchNomorTitipan(kProyek, QStringLiteral("2"), hari));
        // Relies on a payment dated today, which is why this runs before ubah() moves the one of
        // bayar() to yesterday.
        const QString nomorLama = tunggu(api->fetchPembayaranTitipan(hari, kProyek, hari)).first().nomor();
        // Only one thing is wrong in each case. 600.000 is more than the 500.000 left on the
        // second term, while the 100.000 of the other cases fits, so their refusal cannot come
        // from the amount.
        FormBody f = bodyBaru(d, {{d.termin[1].id(), kasus == u"lebih" ? 600'000 : 100'000}},
                              kasus == u"nomor" ? nomorLama : nomorBaru,
                              kasus == u"kuitansi" ? QStringLiteral("00043/KWT-TSN") : QString());
        // Overwrites the date that bodyBaru() put in, leaving the rest of the form valid.
        if (kasus == u"tanggal")
            f.set(QStringLiteral("prop_ttp_tgl"), ymd(hari));
        const BookingResult r = tunggu(api->createPembayaranTitipan(f, QString()));
        QVERIFY(!r.ok);
        QVERIFY2(r.pesan.startsWith(pesan), qPrintable(r.pesan));
        // A refused payment must leave nothing behind, which also keeps the remainder right for
        // the next row.
        QCOMPARE(tunggu(api->fetchDetailTitipan(kKontrak)).sisa(), qint64(500'000));
    }

    void ubah()
    {
        const EditTitipan e = tunggu(api->detailUbahTitipan(idBaru));
        // An empty reason means that the payment may be edited.
        QVERIFY(!e.alasanTidakBisa());
        QCOMPARE(e.detail.size(), 2);
        // Only the note and the date change; the receipt number is handed back as it was read.
        const BookingResult r = tunggu(api->updatePembayaranTitipan(
            bodyUpdateTitipan(e, QString(), QStringLiteral("catatan baru"), e.kuitansi(), hari.addDays(-1)),
            QString()));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const EditTitipan lagi = tunggu(api->detailUbahTitipan(idBaru));
        QCOMPARE(lagi.keterangan(), QStringLiteral("catatan baru"));
        QCOMPARE(lagi.tanggal()->date(), hari.addDays(-1));

        // Two payments that cannot be edited, each with its own reason: one is already in the
        // journal, the other has no term rows.
        QCOMPARE(*tunggu(api->detailUbahTitipan(QStringLiteral("95003"))).alasanTidakBisa(),
                 QStringLiteral("Pembayaran titipan sudah diposting ke jurnal; ubah lewat web Kavera."));
        QCOMPARE(*tunggu(api->detailUbahTitipan(QStringLiteral("95007"))).alasanTidakBisa(),
                 QStringLiteral("Rincian termin pembayaran ini tidak ditemukan."));
    }

    void hapus()
    {
        // Without a reason the delete is refused and the payment stays, so the second call still
        // has something to delete.
        QVERIFY(!tunggu(api->hapusPembayaranTitipan(QString(), idBaru, QString(), QString())).ok);
        const BookingResult r = tunggu(api->hapusPembayaranTitipan(
            QStringLiteral("salah input"), idBaru, QStringLiteral("Sari C-05"), QStringLiteral("BM/1")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        QCOMPARE(tunggu(api->fetchDetailTitipan(kKontrak)).sisa(), qint64(8'000'000));
        QCOMPARE(cariKontrak(tunggu(api->fetchKontrakTitipan(kProyek)), kKontrak)->terbayar(), qint64(0));
    }

    // The hook drops the receipt number: the payment is kept without it.
    void kuitansiHilang()
    {
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=1")));
        const DetailTitipan d = tunggu(api->fetchDetailTitipan(kKontrak));
        const QString nomor = tunggu(api->fetchNomorTitipan(kProyek, QStringLiteral("2"), hari));
        const BookingResult r = tunggu(
            api->createPembayaranTitipan(bodyBaru(d, {{d.termin[0].id(), 1'000}}, nomor, QStringLiteral("00099")), {}));
        // Switched off before the result is checked: a failing QVERIFY leaves the slot at once and
        // would keep the hook on for the slots after it.
        QVERIFY(kait(QStringLiteral("/_sandbox/kwt_hilang?aktif=0")));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        const std::optional<PembayaranTitipan> p = tunggu(api->cariPembayaranTitipan(nomor, kProyek, hari));
        QVERIFY(p);
        QCOMPARE(p->kuitansi(), QString());
    }

    // Held past the client's time-out: uncertain, and the look-up by voucher number then finds the
    // one payment Kavera kept, so that no second one is made.
    void ditahan()
    {
        const DetailTitipan d = tunggu(api->fetchDetailTitipan(kKontrak));
        const QString nomor = tunggu(api->fetchNomorTitipan(kProyek, QStringLiteral("2"), hari));
        QVERIFY(sandbox.tunda(2000));
        // Called directly because createPembayaranTitipan() is not given a time-out here; the last
        // argument is the short one that the delay outlasts.
        const BookingResult r = tunggu(api->_simpanTitipan(bodyBaru(d, {{d.termin[1].id(), 2'000}}, nomor, {}),
                                                           QStringLiteral("Pembayaran_titipan_konsumen/create"), 1));
        // The delay is lifted before any check, so that neither the look-ups below nor a failed
        // check run into it.
        QVERIFY(sandbox.tunda(0));
        QVERIFY(r.takPasti);
        QCOMPARE(r.pesan, kavera::titipanTakPasti);
        // The sandbox may still be working on the request when the client gives up, so the look-up
        // is repeated until the payment appears.
        QVERIFY(
            uji::tungguSampai([&] { return tunggu(api->cariPembayaranTitipan(nomor, kProyek, hari)).has_value(); }));
        const QList<PembayaranTitipan> semua = tunggu(api->fetchPembayaranTitipan(hari, kProyek, hari));
        QCOMPARE(
            std::count_if(semua.begin(), semua.end(), [&](const PembayaranTitipan &p) { return p.nomor() == nomor; }),
            1);
    }
};

// No widgets are used, so a QCoreApplication without a display is enough. The moc output is
// included below because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TitipanE2eTest)
#include "titipan_e2e_test.moc"
