// Today's tasks against the real sandbox process, through the real client: every kind of item of
// the cashier's and the mortgage administrator's morning walk-through has its data today in
// Bukit Permata (bookings ready for a contract of every age, booking-fee balances, down payments
// due around today, a detail that is refused, late and ready-to-sign mortgage files), the
// colleague's notes of today count for the walk-through's "already done by", the account with
// two task roles holds both, and the summary's read can be refused once.
#include <QTest>

#include <algorithm>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/booking.h"
#include "models/grup_tl.h"
#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "services/galat.h"
#include "services/http.h"
#include "services/kavera_api.h"
#include "services/keadaan_onboarding.h"
#include "services/pengaturan_peran.h"
#include "services/tindak_lanjut.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::tunggu;

namespace {

const QString kProyek = QStringLiteral("17");

QDate hariIni()
{
    return QDate::currentDate();
}

const BookingRingkas *cariBooking(const QList<BookingRingkas> &daftar, const QString &id)
{
    const auto it = std::find_if(daftar.cbegin(), daftar.cend(), [&](const BookingRingkas &b) { return b.id == id; });
    return it == daftar.cend() ? nullptr : &*it;
}

QStringList kunci(const QList<ProsesKpr> &file)
{
    QStringList k;
    for (const ProsesKpr &f : file)
        k << f.kunci();
    return k;
}

// The down payments of a booking's schedule, numbered from 1 in term order, with their due dates.
QList<std::pair<int, std::optional<QDate>>> uangMuka(const BookingDetail &d)
{
    QList<std::pair<int, std::optional<QDate>>> hasil;
    for (const TerminDetail &t : d.jadwalPembayaranCicilan)
        if (t.jenis.contains(u"uang muka", Qt::CaseInsensitive))
            hasil.append({int(hasil.size()) + 1, t.tanggal ? std::optional<QDate>(t.tanggal->date()) : std::nullopt});
    return hasil;
}

// Three contract items of the cashier's project, keyed to seed bookings ready for a contract.
SesiOnboarding sesiKontrak()
{
    SesiOnboarding sesi;
    sesi.judul = QStringLiteral("Tugas Kasir");
    sesi.tanyaBagian = {{QStringLiteral("Kontrak"), QStringLiteral("Kenapa booking ini belum dibuatkan kontrak?")}};
    sesi.hari = hariIni();
    for (const char *id : {"70201", "70204", "70205"}) {
        LangkahTugas l;
        l.bagian = QStringLiteral("Kontrak");
        l.kunci = QString::fromLatin1(id);
        l.grup = QStringLiteral("kontrak");
        l.judul = l.kunci;
        l.pilihanAlasan = {QStringLiteral("Berkas konsumen belum lengkap"),
                           QStringLiteral("Menunggu tanda tangan konsumen")};
        sesi.langkah.append(l);
    }
    return sesi;
}

} // namespace

class TugasHariIniE2eTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat())); }

    // The cashier's project: one booking of today, bookings ready for a contract aged 0, 30 and
    // 31 days, without a readable date and of 1989; a booking-fee balance sent as text.
    void kontrakDanBookingFee()
    {
        KaveraApi api(masuk("kasir"));
        const QList<BookingRingkas> setahun = tunggu(api.fetchBooking(kProyek, hariIni().addYears(-1), hariIni()));
        QStringList hariIniId;
        for (const BookingRingkas &b : setahun)
            if (b.tanggal && b.tanggal->date() == hariIni())
                hariIniId << b.id;
        QCOMPARE(hariIniId, QStringList{QStringLiteral("70201")});
        // Taman Sentosa has no booking today.
        QVERIFY(tunggu(api.fetchBooking(QStringLiteral("14"), hariIni(), hariIni())).isEmpty());

        const BookingRingkas *sisa = cariBooking(setahun, QStringLiteral("70202"));
        QVERIFY(sisa);
        QCOMPARE(sisa->bookingFee, qint64(5'000'000));
        QCOMPARE(sisa->sisaBookingFee, qint64(2'500'000));
        QVERIFY(sisa->status && sisa->status->nilai() == StatusBooking::booking);

        const QList<BookingSiapKontrak> siap = tunggu(api.fetchBookingSiapKontrak(kProyek));
        const auto umur = [&](const QString &id) -> std::optional<qint64> {
            for (const BookingSiapKontrak &b : siap)
                if (b.id() == id)
                    return b.tanggal() ? std::optional<qint64>(b.tanggal()->date().daysTo(hariIni())) : std::nullopt;
            return qint64(-1);
        };
        QCOMPARE(umur(QStringLiteral("70201")), std::optional<qint64>(0));
        QCOMPARE(umur(QStringLiteral("70202")), std::optional<qint64>(30));
        QCOMPARE(umur(QStringLiteral("70203")), std::optional<qint64>(31));
        QCOMPARE(umur(QStringLiteral("70204")), std::nullopt); // "0000-00-00"
        QCOMPARE(umur(QStringLiteral("70205")), std::nullopt); // 1989
        QCOMPARE(siap.size(), qsizetype(9));
    }

    // Down payments due today, three, seven and eight days ago, tomorrow and in seven days; the
    // third of three; a line without a due date; a detail that is refused; the contracts that let
    // the due ones be paid, and the booking without one.
    void uangMukaJatuhTempo_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QList<int>>("hari"); // days from today of each down payment; 9999: none
        QTest::newRow("the third of three, today") << "70206" << QList<int>{-30, -15, 0};
        QTest::newRow("seven days ago, then none") << "70207" << QList<int>{-7, 9999};
        QTest::newRow("eight days ago") << "70208" << QList<int>{-8, 22};
        QTest::newRow("three days ago") << "70010" << QList<int>{-3};
        QTest::newRow("today, no contract") << "70023" << QList<int>{0};
        QTest::newRow("tomorrow") << "70202" << QList<int>{1};
        QTest::newRow("seven ahead") << "70203" << QList<int>{7};
    }
    void uangMukaJatuhTempo()
    {
        QFETCH(QString, book);
        QFETCH(QList<int>, hari);
        KaveraApi api(masuk("kasir"));
        const QList<std::pair<int, std::optional<QDate>>> um = uangMuka(tunggu(api.fetchBookingDetail(book)));
        QCOMPARE(um.size(), hari.size());
        for (qsizetype i = 0; i < um.size(); ++i)
            QCOMPARE(um[i].second, hari[i] == 9999 ? std::nullopt : std::optional<QDate>(hariIni().addDays(hari[i])));
    }
    void kontrakPembayaran()
    {
        KaveraApi api(masuk("kasir"));
        QStringList aktif;
        for (const KontrakBayar &k : tunggu(api.fetchKontrakBayar(kProyek)))
            if (k.aktif())
                aktif << k.bookId();
        for (const char *id : {"70206", "70207", "70208", "70010"})
            QVERIFY2(aktif.contains(QLatin1String(id)), id);
        QVERIFY(!aktif.contains(u"70023"_qs));
    }
    // Forty-five live bookings with a down payment in Kirana Wangsa Lestari, one of whose
    // details is refused while it is listed.
    void banyakUangMuka()
    {
        KaveraApi api(masuk("manajer"));
        const QList<BookingRingkas> semua = tunggu(api.fetchBooking(QStringLiteral("23")));
        const auto n = std::count_if(semua.cbegin(), semua.cend(), [](const BookingRingkas &b) {
            return b.status && b.status->nilai() == StatusBooking::booking && b.uangMuka > 0;
        });
        QCOMPARE(n, 45);
        QVERIFY(cariBooking(semua, QStringLiteral("70222")));
        QCoro::Task<BookingDetail> t = api.fetchBookingDetail(QStringLiteral("70222"));
        try {
            tunggu(std::move(t));
            QFAIL("the detail was served");
        } catch (const ApiException &e) {
            QCOMPARE(e.message, QStringLiteral("Detail booking sedang dikunci oleh proses lain."));
        }
        QCOMPARE(uangMuka(tunggu(api.fetchBookingDetail(QStringLiteral("70221")))).size(), qsizetype(1));
    }

    // The mortgage files: late without a bank and without a contract (asked under both groups),
    // ready for signing (next stage "7"), and late at the signing.
    void berkasKpr()
    {
        KaveraApi api(masuk("kpr"));
        const QList<KelompokTL> kelompok = kelompokKpr(tunggu(api.fetchProsesKpr(kProyek)));
        QCOMPARE(kelompok.size(), qsizetype(4));
        const QStringList telat = kunci(kelompok[0].second), belum = kunci(kelompok[1].second),
                          akad = kunci(kelompok[2].second), bank = kunci(kelompok[3].second);
        QVERIFY2(telat.contains(u"b70210"_qs) && bank.contains(u"b70210"_qs), qPrintable(telat.join(u',')));
        QVERIFY(telat.contains(u"81010"_qs) && telat.contains(u"b70023"_qs));
        QCOMPARE(akad, QStringList{QStringLiteral("b70211")});
        QVERIFY(belum.contains(u"b70009"_qs) && belum.contains(u"81009"_qs));
        for (const ProsesKpr &f : kelompok[2].second)
            QCOMPARE(f.tahapBerikut()->id(), QString::fromUtf16(kpr::kAkad));
    }

    // The colleague's notes of today count for the walk-through's "already done by".
    void sudahOlehRekan()
    {
        const UserSession rina = masuk("kasir");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(rina));
        tunggu(TindakLanjutStore::segarkan(rina));
        const HitungOleh oleh =
            TindakLanjutStore::olehTim(rina, {{QStringLiteral("70203"), QStringLiteral("kontrak")},
                                              {QStringLiteral("70202"), QStringLiteral("bf")},
                                              {QStringLiteral("70201"), QStringLiteral("kontrak")}});
        QCOMPARE(daftarOleh(oleh), QStringLiteral("Budi Santoso (2)"));
        TindakLanjutStore::pulihkanUntukUji();
    }

    // The account with two task roles: its job title's and the cashier's from the role document.
    void duaPeran()
    {
        const UserSession s = masuk("tambahan");
        tunggu(PengaturanPeranStore::muat(s));
        QVERIFY(PengaturanPeranStore::aktifDariServer());
        const QList<Peran> peran = PengaturanPeranStore::aktif.value().semuaPeran(QStringLiteral("STAFF LEGAL"),
                                                                                  QStringLiteral("1010"), s.role);
        QCOMPARE(peran, (QList<Peran>{Peran::legal, Peran::kasir}));
    }

    // The notes of today as the companion server stores them, oldest first.
    boost::json::array catatanServer(const UserSession &sesi)
    {
        const QString hari = hariIni().toString(Qt::ISODate);
        const QUrl url(sandbox.alamatPendamping() + u"/api/tim/KRS?dari="_qs + hari + u"&sampai="_qs + hari);
        const JawabanHttp j = tunggu(http::kirim(
            "GET", url, {{"Authorization", "Bearer " + sesi.token.toUtf8()}, {"Accept", "application/json"}}, {},
            10000));
        return uji::daftar(uji::objek(j), "catatan");
    }

    // One reason for three ticked items writes three notes, each with its own key and the same
    // reason, by the signed-in cashier; a demonstration writes none.
    void satuAlasanTigaCatatan()
    {
        const UserSession rina = masuk("kasir");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(rina));
        tunggu(TindakLanjutStore::segarkan(rina));
        const qsizetype sebelum = catatanServer(rina).size();

        KeadaanOnboarding demo(sesiKontrak(), rina, true);
        demo.ke(1);
        tunggu(demo.jawabSemua({0, 1, 2}, QStringLiteral("Menunggu tanda tangan konsumen")));
        QCOMPARE(demo.jawaban().size(), 3);
        QCOMPARE(catatanServer(rina).size(), sebelum);

        KeadaanOnboarding k(sesiKontrak(), rina, false);
        k.ke(1);
        for (int i : {0, 1, 2})
            k.centang(i, true);
        QVERIFY(k.semuaDipilih());
        tunggu(k.jawabSemua(k.dipilih().values(), QStringLiteral("Menunggu tanda tangan konsumen")));
        QCOMPARE(k.jawaban().size(), 3);
        QCOMPARE(k.belumDijawab(), 0);

        const boost::json::array semua = catatanServer(rina);
        QCOMPARE(semua.size(), std::size_t(sebelum + 3));
        QStringList kunciBaru;
        for (std::size_t i = std::size_t(sebelum); i < semua.size(); ++i) {
            const boost::json::object &c = semua.at(i).as_object();
            kunciBaru << uji::teks(c, "kunci");
            QCOMPARE(uji::teks(c, "grup"), QStringLiteral("kontrak"));
            QCOMPARE(uji::teks(c, "alasan"), QStringLiteral("Menunggu tanda tangan konsumen"));
            QCOMPARE(uji::teks(c, "oleh"), QStringLiteral("Rina Wulandari"));
            QCOMPARE(uji::teks(c, "user"), QStringLiteral("kasir"));
            QVERIFY(!c.at("batal").as_bool() && !c.contains("isi"));
        }
        kunciBaru.sort();
        QCOMPARE(kunciBaru, (QStringList{"70201", "70204", "70205"}));
        TindakLanjutStore::pulihkanUntukUji();
    }

    // The summary's read refused once, then served again.
    void ringkasanDitolak()
    {
        KaveraApi api(masuk("kasir"));
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Booking/getAll"), 1));
        QCoro::Task<QList<BookingRingkas>> t = api.fetchBooking(kProyek);
        QVERIFY_THROWS_EXCEPTION(ApiException, tunggu(std::move(t)));
        QVERIFY(!tunggu(api.fetchBooking(kProyek)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TugasHariIniE2eTest)
#include "tugas_hari_ini_e2e_test.moc"
