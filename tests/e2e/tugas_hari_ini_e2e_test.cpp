// Today's tasks against the real sandbox process, through the real client: every kind of item of
// the cashier's and the mortgage administrator's morning walk-through has its data today in
// Bukit Permata (bookings ready for a contract of every age, booking-fee balances, down payments
// due around today, a detail that is refused, late and ready-to-sign mortgage files), the
// colleague's notes of today count for the walk-through's "already done by", the account with
// two task roles holds both, and the summary's read can be refused once.
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <vector>

#include "aplikasi_uji.h"
#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "models/bayar.h"
#include "models/booking.h"
#include "models/grup_tl.h"
#include "models/kontrak.h"
#include "models/proses_kpr.h"
#include "models/tahap_kpr.h"
#include "sandbox_proses.h"
#include "screens/bayar/form_bayar.h"
#include "screens/home_kartu.h"
#include "screens/home_screen.h"
#include "screens/isi_tugas.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_update_kpr.h"
#include "screens/kpr/rincian_kpr.h"
#include "screens/onboarding/jawab_onboarding.h"
#include "screens/onboarding/onboarding_tugas.h"
#include "services/alamat.h"
#include "services/beranda_data.h"
#include "services/galat.h"
#include "services/http.h"
#include "services/kartu_tugas.h"
#include "services/kavera_api.h"
#include "services/keadaan_onboarding.h"
#include "services/langkah_tugas.h"
#include "services/pengaturan_peran.h"
#include "services/tindak_lanjut.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pemuat_tugas.h"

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

// The value of a shared result, once it has come.
template <typename T> T tungguHasil(HasilBersama<T> hasil)
{
    const auto ambil = [](HasilBersama<T> h) -> QCoro::Task<T> {
        T v = co_await h;
        co_return v;
    };
    return tunggu(ambil(std::move(hasil)));
}

} // namespace

class TugasHariIniE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat())); }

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
        QTest::newRow("today, no contract nor date") << "70023" << QList<int>{0};
        QTest::newRow("two days ago, no contract") << "70209" << QList<int>{-2};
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
        QVERIFY(!aktif.contains(u"70023"_qs) && !aktif.contains(u"70209"_qs));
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

    // The mortgage walk-through's fill-now panel: two stage updates in the file's detail become
    // two filled answers, two notes "Update tahap <stage>" at the companion server.
    void duaUpdateTahapDuaCatatan()
    {
        uji::terapkanTema();
        FormUpdateKpr::konfirmasi() = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; };
        DialogMotion::durasiMs() = 0;
        pasangAksiIsiTugas();
        const UserSession siti = masuk("kpr");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(siti));
        tunggu(TindakLanjutStore::segarkan(siti));
        const qsizetype sebelum = catatanServer(siti).size();

        KaveraApi api(siti);
        const SesiOnboarding sesi = langkah_tugas::sesiKpr(siti, tunggu(api.fetchProsesKpr(kProyek)));
        int i = -1;
        for (int k = 0; k < sesi.langkah.size(); ++k)
            if (sesi.langkah[k].kunci == u"b70211" && sesi.langkah[k].grup == u"akad")
                i = k;
        QVERIFY(i >= 0);
        QCOMPARE(sesi.langkah[i].bagian, QStringLiteral("Siap akad"));
        QVERIFY(sesi.langkah[i].panelIsi && !sesi.langkah[i].isiSekarang);

        KeadaanOnboarding keadaan(sesi, siti, false);
        keadaan.ke(int(keadaan.bagian().indexOf(u"Siap akad"_qs)) + 1);
        std::vector<QCoro::Task<void>> catat;
        QWidget jendela;
        jendela.resize(1100, 860);
        auto *tata = new QVBoxLayout(&jendela);
        QWidget *isi = sesi.langkah[i].panelIsi([&](const QString &t) { catat.push_back(keadaan.catat(i, t, true)); });
        tata->addWidget(isi);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        RincianKpr *r = qobject_cast<RincianKpr *>(isi);
        if (!r)
            r = isi->findChild<RincianKpr *>();
        QVERIFY(r);

        QStringList tahap;
        for (int ke = 0; ke < 2; ++ke) {
            QTRY_VERIFY_WITH_TIMEOUT(!r->sibuk(), 20000);
            const std::optional<TahapKpr> t = r->proses().tahapBerikut();
            QVERIFY(t);
            tahap << QStringLiteral("Update tahap ") + kpr::namaTahap(t->nama());
            BarisTahapKpr *baris = nullptr;
            for (BarisTahapKpr *b : r->barisTahap())
                if (b->tampil().nama == kpr::namaTahap(t->nama()))
                    baris = b;
            QVERIFY(baris);
            baris->tombolUpdate()->klik();
            FormUpdateKpr *f = nullptr;
            QVERIFY(uji::tungguSampai([&] { return (f = jendela.findChild<FormUpdateKpr *>()) != nullptr; }, 20000));
            QTRY_VERIFY(f->opsiTiba());
            f->setSudahProses(true);
            if (f->bagianExpired() && f->bagianExpired()->isVisible())
                f->pilihExpired(hariIni().addDays(10));
            QTRY_VERIFY(f->tombolSimpan()->isEnabled());
            f->kirim();
            QTRY_VERIFY_WITH_TIMEOUT(!jendela.findChild<FormUpdateKpr *>(), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(catat.size() == std::size_t(ke + 1), 20000);
        }
        for (QCoro::Task<void> &t : catat)
            tunggu(std::move(t));
        QCOMPARE(tahap.size(), 2);
        QVERIFY(tahap[0] != tahap[1]);
        QCOMPARE(keadaan.jawaban().value(i), tahap[1]);
        QVERIFY(keadaan.diisi().contains(i));

        const boost::json::array semua = catatanServer(siti);
        QCOMPARE(semua.size(), std::size_t(sebelum + 2));
        for (int k = 0; k < 2; ++k) {
            const boost::json::object &c = semua.at(std::size_t(sebelum + k)).as_object();
            QCOMPARE(uji::teks(c, "kunci"), QStringLiteral("b70211"));
            QCOMPARE(uji::teks(c, "grup"), QStringLiteral("akad"));
            QCOMPARE(uji::teks(c, "alasan"), tahap[k]);
            QCOMPARE(uji::teks(c, "user"), QStringLiteral("kpr"));
            QVERIFY(c.contains("isi") && c.at("isi").as_bool());
        }
        TindakLanjutStore::pulihkanUntukUji();
    }

    // The cashier's first walk-through of the day in the real dialog, over the sandbox's data:
    // the greeting with the time it takes and the colleague's share; one reason for three ticked
    // bookings; "Lanjut" held while one is open; a down payment paid at once, one without a
    // contract refused with its notice; the end page's counts.
    void jalanKasir()
    {
        uji::terapkanTema();
        DialogMotion::durasiMs() = 0;
        pasangAksiIsiTugas();
        jam::aturUji([] { return QDateTime(QDate::currentDate(), QTime(8, 30)); });
        const auto pulih = qScopeGuard([] { jam::aturUji({}); });
        const UserSession rina = masuk("kasir");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(rina));
        tunggu(TindakLanjutStore::segarkan(rina));
        const qsizetype sebelum = catatanServer(rina).size();

        KaveraApi api(rina);
        std::optional<Proyek> bpm;
        for (const Proyek &p : tunggu(api.fetchProyekAkses()))
            if (p.id == kProyek)
                bpm = p;
        QVERIFY(bpm);
        const RingkasanBeranda ringkasan = tungguHasil(BerandaData::ringkasan(api, kProyek));
        const QList<JadwalUm> jadwal = tungguHasil(BerandaData::jadwalUm(api, kProyek));
        const QList<BookingSiapKontrak> siap = tungguHasil(BerandaData::siapKontrak(api, kProyek));
        QCoro::Task<SesiOnboarding> ts = langkah_tugas::sesiKasir(jadwal, Peran::kasir, *bpm, ringkasan, rina, siap);
        const SesiOnboarding sesi = tunggu(std::move(ts));
        QCOMPARE(sesi.sudahOleh, std::optional<QString>(QStringLiteral("Budi Santoso (2)")));
        const auto indeks = [&](const QString &kunci) {
            for (int k = 0; k < sesi.langkah.size(); ++k)
                if (sesi.langkah[k].kunci == kunci)
                    return k;
            return -1;
        };
        QCOMPARE(indeks(QStringLiteral("70203")), -1);        // answered by the colleague
        QCOMPARE(indeks(QStringLiteral("penjualan-17")), -1); // a booking of today
        QVERIFY(indeks(QStringLiteral("70206-3")) >= 0 && indeks(QStringLiteral("70208-1")) < 0);

        QWidget jendela;
        jendela.resize(1280, 820);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        std::optional<bool> hasil;
        const auto jalankan = [&]() -> QCoro::Task<void> {
            QCoro::Task<bool> t = mulaiOnboarding(&jendela, sesi, rina, false);
            hasil = co_await std::move(t);
        };
        jalankan();
        QWidget *d = onboardingTerbuka();
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QVERIFY(d && k);
        const auto teks = [&](const char *nama) {
            const TeksTema *t = d->findChild<TeksTema *>(QLatin1String(nama));
            return t ? t->teks() : QStringLiteral("<none>");
        };
        QCOMPARE(teks("salam"), QStringLiteral("Selamat pagi, Rina."));
        QVERIFY2(teks("pembuka").endsWith(u" Kira-kira 1 menit."), qPrintable(teks("pembuka")));
        QCOMPARE(teks("teksSudahOleh"), QStringLiteral("Sebagian sudah dikerjakan rekan setim hari ini: Budi "
                                                       "Santoso (2). Itu tidak ditanyakan lagi."));
        // The main button is made anew as the page changes: looked up each time.
        const auto utama = [&] { return d->findChild<Tombol *>(QStringLiteral("tombolUtama")); };
        QVERIFY(utama());
        QTest::mouseClick(utama(), Qt::LeftButton);

        // Contracts: three ticked bookings answered with one reason, then all but one.
        QCOMPARE(k->b(), QStringLiteral("Kontrak"));
        const QList<int> kontrak = k->barisBagian(QStringLiteral("Kontrak"));
        QVERIFY(kontrak.size() >= 4);
        for (int i : kontrak.mid(0, 3))
            k->centang(i, true);
        tunggu(k->jawabSemua(k->dipilih().values(), QStringLiteral("Menunggu tanda tangan konsumen")));
        for (int i : kontrak.mid(3, kontrak.size() - 4))
            tunggu(k->catat(i, QStringLiteral("Konsumen minta ditunda"), false));
        QCOMPARE(teks("belumDijawab"), QStringLiteral("1 belum dijawab"));
        QVERIFY(!utama()->isEnabled());
        tunggu(k->catat(kontrak.last(), QStringLiteral("Berkas konsumen belum lengkap"), false));
        QVERIFY(utama()->isEnabled());
        const boost::json::array catatan = catatanServer(rina);
        QCOMPARE(catatan.size(), std::size_t(sebelum + kontrak.size()));
        QStringList tiga;
        for (std::size_t n = std::size_t(sebelum); n < std::size_t(sebelum + 3); ++n) {
            const boost::json::object &c = catatan.at(n).as_object();
            QCOMPARE(uji::teks(c, "alasan"), QStringLiteral("Menunggu tanda tangan konsumen"));
            QCOMPARE(uji::teks(c, "grup"), QStringLiteral("kontrak"));
            tiga << uji::teks(c, "kunci");
        }
        QStringList diharap;
        for (int i : kontrak.mid(0, 3))
            diharap << sesi.langkah[i].kunci;
        tiga.sort();
        diharap.sort();
        QCOMPARE(tiga, diharap);
        QTest::mouseClick(utama(), Qt::LeftButton);

        // Booking fees.
        QCOMPARE(k->b(), QStringLiteral("Booking fee"));
        for (int i : k->barisBagian(QStringLiteral("Booking fee")))
            tunggu(k->catat(i, QStringLiteral("Konsumen minta waktu"), false));
        QTest::mouseClick(utama(), Qt::LeftButton);

        // Down payments: one without a contract, one paid at once.
        QCOMPARE(k->b(), QStringLiteral("Uang muka"));
        const int tanpaKontrak = indeks(QStringLiteral("70209-1"));
        QVERIFY(tanpaKontrak >= 0);
        QCoro::Task<void> isi1 = isiLangsung(d, k, tanpaKontrak);
        QWidget *beritahu = nullptr;
        QVERIFY(uji::tungguSampai(
            [&] { return (beritahu = jendela.findChild<QWidget *>(QStringLiteral("pemberitahuanTugas"))) != nullptr; },
            20000));
        const TeksTema *judul = beritahu->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"));
        QVERIFY(judul);
        QCOMPARE(judul->teks(), QStringLiteral("Kontrak belum ada"));
        Tombol *oke = beritahu->findChild<Tombol *>(QStringLiteral("dialog.oke"));
        QVERIFY(oke);
        QTest::mouseClick(oke, Qt::LeftButton);
        tunggu(std::move(isi1));
        QVERIFY(!k->jawaban().contains(tanpaKontrak));

        const int dibayar = indeks(QStringLiteral("70207-1"));
        QVERIFY(dibayar >= 0);
        QCoro::Task<void> isi2 = isiLangsung(d, k, dibayar);
        FormBayar *f = nullptr;
        QVERIFY(uji::tungguSampai([&] { return (f = jendela.findChild<FormBayar *>()) != nullptr; }, 20000));
        QVERIFY(uji::tungguSampai([&] { return !f->memuat(); }, 20000));
        QVERIFY2(f->dimuat(), qPrintable(f->galatMuat().value_or(QString())));
        QVERIFY(uji::tungguSampai([&] { return !f->fieldKwt() || f->fieldKwt()->dimuat(); }, 20000));
        f->pilihRekening(QStringLiteral("4"));
        for (const MetodeBayar &m : f->daftarMetode())
            if (m.nama.toUpper().contains(u"TRANSFER"))
                f->pilihMetode(m.id);
        uji::ketik(f->editTotal(), QStringLiteral("25000000"));
        if (f->fieldKwt()) {
            uji::ketik(f->fieldKwt()->lineEdit(), QStringLiteral("77"));
            f->fieldKwt()->lineEdit()->clearFocus();
        }
        QVERIFY(uji::tungguSampai([&] { return !f->teksNomorBukti().startsWith(u"Memuat"_qs); }, 20000));
        QVERIFY2(!f->masalah(), qPrintable(f->masalah().value_or(QString())));
        f->simpan();
        QWidget *konfirmasi = uji::tungguKonfirmasi(&jendela, QStringLiteral("bayar.konfirmasi"));
        QVERIFY(konfirmasi);
        QVERIFY(uji::jawabYa(konfirmasi));
        tunggu(std::move(isi2));
        QCOMPARE(k->jawaban().value(dibayar), QStringLiteral("Pembayaran UM 1 dicatat"));
        QVERIFY(k->diisi().contains(dibayar));
        for (int i : k->barisBagian(QStringLiteral("Uang muka")))
            if (!k->jawaban().contains(i))
                tunggu(k->catat(i, QStringLiteral("Belum bayar, sudah diingatkan"), false));
        QTest::mouseClick(utama(), Qt::LeftButton);

        // The end page counts the filled one apart; "Mulai Kerja" closes with true.
        QVERIFY(k->diAkhir());
        QCOMPARE(utama()->label(), QStringLiteral("Mulai Kerja"));
        QCOMPARE(k->jumlahDiisi(), 1);
        QCOMPARE(k->jumlahAlasan(), int(sesi.langkah.size()) - 1);
        QTest::mouseClick(utama(), Qt::LeftButton);
        QVERIFY(uji::tungguSampai([&] { return hasil.has_value(); }, 20000));
        QCOMPARE(*hasil, true);

        // The same day again: every item has its note, the session asks nothing.
        tunggu(TindakLanjutStore::segarkan(rina));
        BerandaData::lupakan(api, kProyek);
        const RingkasanBeranda ringkasan2 = tungguHasil(BerandaData::ringkasan(api, kProyek));
        const QList<JadwalUm> jadwal2 = tungguHasil(BerandaData::jadwalUm(api, kProyek));
        const QList<BookingSiapKontrak> siap2 = tungguHasil(BerandaData::siapKontrak(api, kProyek));
        QCoro::Task<SesiOnboarding> ts2 =
            langkah_tugas::sesiKasir(jadwal2, Peran::kasir, *bpm, ringkasan2, rina, siap2);
        QVERIFY(tunggu(std::move(ts2)).langkah.isEmpty());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // The session of a project as the home page builds it (`semua`: the demonstration's).
    SesiOnboarding sesiProyek(const UserSession &sesi, const QString &proyekId, bool semua = false)
    {
        KaveraApi api(sesi);
        std::optional<Proyek> proyek;
        for (const Proyek &p : tunggu(api.fetchProyekAkses()))
            if (p.id == proyekId)
                proyek = p;
        if (!proyek)
            qFatal("project %s not open to %s", qPrintable(proyekId), qPrintable(sesi.username));
        BerandaData::lupakan(api, proyekId);
        const RingkasanBeranda ringkasan = tungguHasil(BerandaData::ringkasan(api, proyekId));
        const QList<JadwalUm> jadwal = tungguHasil(BerandaData::jadwalUm(api, proyekId));
        const QList<BookingSiapKontrak> siap = tungguHasil(BerandaData::siapKontrak(api, proyekId));
        QCoro::Task<SesiOnboarding> t =
            langkah_tugas::sesiKasir(jadwal, Peran::kasir, *proyek, ringkasan, sesi, siap, semua);
        return tunggu(std::move(t));
    }

    // Every entry of the activity log, as the companion server holds it.
    qint64 jumlahLog(const UserSession &sesi)
    {
        const QUrl url(sandbox.alamatPendamping() + u"/api/log/KRS"_qs);
        const JawabanHttp j = tunggu(http::kirim(
            "GET", url, {{"Authorization", "Bearer " + sesi.token.toUtf8()}, {"Accept", "application/json"}}, {},
            10000));
        return uji::objek(j).at("total").to_number<qint64>();
    }

    // The IT demonstration: every item of today, the demo chip, "Isi" shows the notice instead of
    // the form, Escape closes; nothing reaches the notes or the activity log.
    void demoTanpaSimpan()
    {
        uji::terapkanTema();
        DialogMotion::durasiMs() = 0;
        pasangAksiIsiTugas();
        const UserSession yoga = masuk("admin");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(yoga));
        tunggu(TindakLanjutStore::segarkan(yoga));
        const SesiOnboarding sesi = sesiProyek(yoga, kProyek, true);
        QVERIFY(!sesi.langkah.isEmpty());
        QVERIFY(uji::tungguJaringanSepi());
        const qsizetype catatanAwal = catatanServer(yoga).size();
        const qint64 logAwal = jumlahLog(yoga);

        QWidget jendela;
        jendela.resize(1280, 820);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        std::optional<bool> hasil;
        const auto jalankan = [&]() -> QCoro::Task<void> {
            QCoro::Task<bool> t = mulaiOnboarding(&jendela, sesi, yoga, true);
            hasil = co_await std::move(t);
        };
        jalankan();
        QWidget *d = onboardingTerbuka();
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QVERIFY(d && k && k->demo());
        const Pill *chip = d->findChild<Pill *>(QStringLiteral("chipDemo"));
        QVERIFY(chip);
        QCOMPARE(chip->teks(), QStringLiteral("MODE DEMO · jawaban tidak disimpan"));
        k->ke(1);
        const int i = k->barisBagian(k->b()).first();
        QCoro::Task<void> isi = isiLangsung(d, k, i);
        QWidget *notis = nullptr;
        QVERIFY(uji::tungguSampai(
            [&] { return (notis = jendela.findChild<QWidget *>(QStringLiteral("dialogModeDemo"))) != nullptr; }));
        auto *judulDemo = notis->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"));
        QVERIFY(judulDemo && judulDemo->teks() == u"Mode demo");
        Tombol *mengerti = notis->findChild<Tombol *>(QStringLiteral("dialog.oke"));
        QVERIFY(mengerti);
        QTest::mouseClick(mengerti, Qt::LeftButton);
        tunggu(std::move(isi));
        tunggu(k->catat(i, sesi.langkah[i].pilihanAlasan.first(), false));
        QCOMPARE(k->jawaban().value(i), sesi.langkah[i].pilihanAlasan.first());
        d->setFocus();
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(uji::tungguSampai([&] { return hasil.has_value(); }));
        QCOMPARE(*hasil, false);
        QVERIFY(!onboardingTerbuka());
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(catatanServer(yoga).size(), catatanAwal);
        QCOMPARE(jumlahLog(yoga), logAwal);
        TindakLanjutStore::pulihkanUntukUji();
    }

    // A walk-through built before midnight and answered after it: its answers are the notes of
    // the day it was built for, and closing it ticks nothing of the new day.
    void lewatTengahMalam()
    {
        uji::terapkanTema();
        DialogMotion::durasiMs() = 0;
        pasangAksiIsiTugas();
        const QDate hari = hariIni();
        QDateTime sekarang(hari, QTime(23, 58));
        jam::aturUji([&sekarang] { return sekarang; });
        const auto pulih = qScopeGuard([] { jam::aturUji({}); });
        const UserSession rina = masuk("kasir");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(rina));
        tunggu(TindakLanjutStore::segarkan(rina));
        const SesiOnboarding sesi = sesiProyek(rina, QStringLiteral("14"));
        QCOMPARE(sesi.hari, hari);
        QVERIFY(!sesi.langkah.isEmpty());

        QWidget jendela;
        jendela.resize(1280, 820);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        std::optional<bool> hasil;
        const auto jalankan = [&]() -> QCoro::Task<void> {
            QCoro::Task<bool> t = mulaiOnboarding(&jendela, sesi, rina, false);
            hasil = co_await std::move(t);
        };
        jalankan();
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QVERIFY(k);
        sekarang = QDateTime(hari.addDays(1), QTime(0, 1));
        for (int n = 1; n <= k->m(); ++n) {
            k->ke(n);
            for (int i : k->barisBagian(k->b()))
                tunggu(k->catat(i, sesi.langkah[i].pilihanAlasan.first(), false));
        }
        k->ke(k->m() + 1);
        QVERIFY(k->diAkhir());
        Tombol *utama = onboardingTerbuka()->findChild<Tombol *>(QStringLiteral("tombolUtama"));
        QVERIFY(utama);
        QTest::mouseClick(utama, Qt::LeftButton);
        QVERIFY(uji::tungguSampai([&] { return hasil.has_value(); }, 20000));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(KartuTugas::dicentang(rina, QStringLiteral("kasir"), hari.addDays(1)), QStringList());
        TindakLanjutStore::pulihkanUntukUji();
    }

    // The reads of the bookings summary the sandbox has had.
    qsizetype bacaRingkasan() { return sandbox.kiriman(QStringLiteral("Booking/getAll")).size(); }

    // The task loader over the window, when it shows.
    LapisanPemuatTugas *pemuat() const { return shell ? shell->findChild<LapisanPemuatTugas *>() : nullptr; }

    // The real application, the cashier's first opening of the day in Griya Asri: the loader's
    // text, the greeting, every item answered (one as filled), "Mulai Kerja" reloads the home;
    // the second opening the same day asks nothing.
    void aplikasiKasir()
    {
        DialogMotion::durasiMs() = 0;
        jam::aturUji([] { return QDateTime(QDate::currentDate(), QTime(9, 0)); });
        const auto pulih = qScopeGuard([] { jam::aturUji({}); });
        QStringList label;
        const QPropertyNotifier pantau = PemuatTugas::status.addNotifier([&label] {
            if (const std::optional<StatusPemuat> st = PemuatTugas::status.value(); st && !st->galat)
                label.append(st->label);
        });
        const UserSession rina = masuk("kasir");
        ShellHost *sh = bukaAplikasi(rina, QStringLiteral("11"));
        QVERIFY(sh);
        QVERIFY(uji::tungguSampai([] { return onboardingTerbuka() != nullptr; }, 30000));
        QVERIFY(label.contains(u"Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…"_qs));
        QWidget *d = onboardingTerbuka();
        KeadaanOnboarding *k = keadaanOnboardingTerbuka();
        QCOMPARE(k->sesi().judul, QStringLiteral("Tugas Kasir"));
        const TeksTema *salam = d->findChild<TeksTema *>(QStringLiteral("salam"));
        QVERIFY(salam);
        QCOMPARE(salam->teks(), QStringLiteral("Selamat pagi, Rina."));
        const SesiOnboarding sesi = k->sesi();
        QVERIFY(!sesi.langkah.isEmpty());
        for (int n = 1; n <= k->m(); ++n) {
            k->ke(n);
            for (int i : k->barisBagian(k->b()))
                tunggu(k->catat(i,
                                n == 1 && i == k->barisBagian(k->b()).first() ? QStringLiteral("Diisi uji")
                                                                              : sesi.langkah[i].pilihanAlasan.first(),
                                n == 1 && i == k->barisBagian(k->b()).first()));
        }
        k->ke(k->m() + 1);
        QCOMPARE(k->jumlahDiisi(), 1);
        const qsizetype sebelum = bacaRingkasan();
        Tombol *utama = d->findChild<Tombol *>(QStringLiteral("tombolUtama"));
        QVERIFY(utama);
        QCOMPARE(utama->label(), QStringLiteral("Mulai Kerja"));
        QTest::mouseClick(utama, Qt::LeftButton);
        QVERIFY(uji::tungguSampai([] { return onboardingTerbuka() == nullptr; }, 20000));
        QVERIFY(uji::tungguSampai([&] { return bacaRingkasan() > sebelum; }, 20000));
        tutupAplikasi();
        BerandaData::bersihkan();

        // The same day again: the loader comes and goes, nothing is asked.
        label.clear();
        sh = bukaAplikasi(rina, QStringLiteral("11"));
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QVERIFY(uji::tungguSampai(
            [&] {
                return home->hariOnboarding() == hariIni() && !label.isEmpty() && !PemuatTugas::status.value() &&
                       home->ringkasan().selesai();
            },
            30000));
        QVERIFY(!onboardingTerbuka() && !home->onboardingTerbuka());
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // A slow summary (held by the sandbox): the loader's slow notice comes after its wait, set
    // short here in place of 45 s.
    void aplikasiLambat()
    {
        const int lama = PemuatTugas::batasLambatMs();
        PemuatTugas::batasLambatMs() = 100;
        const auto pulih = qScopeGuard([lama, this] {
            PemuatTugas::batasLambatMs() = lama;
            sandbox.tunda(0);
        });
        QVERIFY(sandbox.tunda(3000));
        ShellHost *sh = bukaAplikasi(masuk("kasir"), QStringLiteral("14"));
        QVERIFY(sh);
        QVERIFY(uji::tungguSampai([] { return PemuatTugas::status.value() && PemuatTugas::status.value()->lambat; },
                                  10000));
        QVERIFY(!PemuatTugas::status.value()->galat);
        QVERIFY(sandbox.tunda(0));
        QVERIFY(uji::tungguSampai([] { return !PemuatTugas::status.value(); }, 30000));
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // The mortgage administrator's first opening: the mortgage walk-through.
    void aplikasiKpr()
    {
        DialogMotion::durasiMs() = 0;
        ShellHost *sh = bukaAplikasi(masuk("kpr"), kProyek);
        QVERIFY(sh);
        QVERIFY(uji::tungguSampai([] { return onboardingTerbuka() != nullptr; }, 30000));
        const SesiOnboarding &sesi = keadaanOnboardingTerbuka()->sesi();
        QCOMPARE(sesi.judul, QStringLiteral("Tindak Lanjut KPR"));
        // The late file without a bank is asked twice (the signing file was answered above).
        QStringList b70210;
        for (const LangkahTugas &l : sesi.langkah)
            if (l.kunci == u"b70210")
                b70210 << l.bagian;
        QCOMPARE(b70210, (QStringList{"Terlambat", "Bank belum dipilih"}));
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // The summary refused: the loader says so and offers "Coba Lagi" and "Keluar".
    void aplikasiRingkasanDitolak()
    {
        DialogMotion::durasiMs() = 0;
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Booking/getAll"), 1));
        ShellHost *sh = bukaAplikasi(masuk("tambahan"), QStringLiteral("14")); // legal and kasir
        QVERIFY(sh);
        QVERIFY(uji::tungguSampai(
            [] { return PemuatTugas::status.value() && PemuatTugas::status.value()->galat.has_value(); }, 30000));
        LapisanPemuatTugas *l = pemuat();
        QVERIFY(l);
        QTRY_COMPARE(l->teksJudul()->teks(), QStringLiteral("Tugas hari ini gagal dimuat"));
        QVERIFY(l->tombolCobaLagi() && l->tombolKeluar());
        QCOMPARE(l->tombolCobaLagi()->label(), QStringLiteral("Coba Lagi"));
        QCOMPARE(l->tombolKeluar()->label(), QStringLiteral("Keluar"));
        QVERIFY(!onboardingTerbuka());
        // The retry reads the summary again (the project's items were answered above, so nothing
        // is asked then).
        const qsizetype sebelum = bacaRingkasan();
        QTest::mouseClick(l->tombolCobaLagi(), Qt::LeftButton);
        QVERIFY(uji::tungguSampai([&] { return bacaRingkasan() > sebelum; }, 30000));
        QVERIFY(uji::tungguSampai([] { return !PemuatTugas::status.value() || !PemuatTugas::status.value()->galat; },
                                  30000));
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // IT: the demo card, and no walk-through of its own.
    void aplikasiAdmin()
    {
        ShellHost *sh = bukaAplikasi(masuk("admin"), kProyek);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QVERIFY(uji::tungguSampai([home] { return home->demoTampil() && home->kartuDemo(); }, 30000));
        QStringList teks;
        for (const TeksTema *t : home->kartuDemo()->findChildren<TeksTema *>())
            teks << t->teks();
        for (const Pill *p : home->kartuDemo()->findChildren<Pill *>())
            teks << p->teks();
        QVERIFY2(teks.contains(u"Demo Tugas Hari Ini"_qs) && teks.contains(u"Khusus IT"_qs),
                 qPrintable(teks.join(u'|')));
        QVERIFY(!home->onboardingMulai() && !onboardingTerbuka());
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // Midnight with the home page open (a role without a walk-through): the first tick of the
    // new day reads the day's data again.
    void aplikasiTengahMalam()
    {
        const int intervalLama = HomeScreen::intervalTimerMs();
        HomeScreen::intervalTimerMs() = 200;
        const auto pulihInterval = qScopeGuard([intervalLama] { HomeScreen::intervalTimerMs() = intervalLama; });
        QDateTime sekarang(hariIni(), QTime(23, 59, 50));
        jam::aturUji([&sekarang] { return sekarang; });
        const auto pulih = qScopeGuard([] { jam::aturUji({}); });
        ShellHost *sh = bukaAplikasi(masuk("manajer"), kProyek);
        HomeScreen *home = uji::tungguBeranda(sh);
        QVERIFY(home);
        QVERIFY(uji::tungguSampai([home] { return home->ringkasan().selesai(); }, 30000));
        const int tik = home->segarkanTimer();
        QVERIFY(uji::tungguSampai([&] { return home->segarkanTimer() > tik; }, 10000));
        const qsizetype sebelum = bacaRingkasan();
        sekarang = QDateTime(hariIni().addDays(1), QTime(0, 0, 30));
        const int tik2 = home->segarkanTimer();
        QVERIFY(uji::tungguSampai([&] { return home->segarkanTimer() > tik2; }, 10000));
        QVERIFY(uji::tungguSampai([&] { return bacaRingkasan() > sebelum; }, 20000));
        QVERIFY(!onboardingTerbuka());
        tutupAplikasi();
        BerandaData::bersihkan();
    }

    // A client in Makassar (UTC+8) against a server that stamps its notes in Jakarta time
    // (+07:00): a note written now is today's note for the client, its item not asked again,
    // whatever the hour (from 16:00 to 17:00 UTC the two zones are on different days).
    void zonaWaktu()
    {
        const bool adaTz = qEnvironmentVariableIsSet("TZ");
        const QByteArray tzLama = qgetenv("TZ");
        qputenv("TZ", "Asia/Jakarta");
        uji::ProsesSandbox jakarta;
        const bool jalan = jakarta.mulai();
        qputenv("TZ", "Asia/Makassar");
        tzset();
        const auto pulih = qScopeGuard([&] {
            if (adaTz)
                qputenv("TZ", tzLama);
            else
                qunsetenv("TZ");
            tzset();
            alamat::aturUntukUji(sandbox.alamatKavera(), sandbox.alamatWeb(), sandbox.alamatPendamping());
            TindakLanjutStore::pulihkanUntukUji();
        });
        QVERIFY2(jalan, qPrintable(jakarta.galat()));
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 8 * 3600);
        alamat::aturUntukUji(jakarta.alamatKavera(), jakarta.alamatWeb(), jakarta.alamatPendamping());
        const UserSession rina = masuk("kasir");
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(rina));
        tunggu(TindakLanjutStore::catat(rina, QStringLiteral("70201"), QStringLiteral("kontrak"),
                                        QStringLiteral("Konsumen minta ditunda")));
        TindakLanjutStore::pulihkanUntukUji();
        tunggu(TindakLanjutStore::muat(rina));
        tunggu(TindakLanjutStore::segarkan(rina));
        const std::optional<CatatanTL> c =
            TindakLanjutStore::hariIni(QStringLiteral("70201"), QStringLiteral("kontrak"));
        QVERIFY(c);
        QVERIFY(!c->tertunda);
        QCOMPARE(c->waktu.toLocalTime().date(), QDate::currentDate());
        // The stamp as the server wrote it, in its own zone.
        const QString hari = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        const QUrl url(jakarta.alamatPendamping() + u"/api/tim/KRS?dari="_qs + hari);
        const JawabanHttp j = tunggu(http::kirim(
            "GET", url, {{"Authorization", "Bearer " + rina.token.toUtf8()}, {"Accept", "application/json"}}, {},
            10000));
        const boost::json::array semua = uji::daftar(uji::objek(j), "catatan");
        QVERIFY(!semua.empty());
        QVERIFY(uji::teks(semua.back().as_object(), "waktu").endsWith(u"+07:00"));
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

QTEST_MAIN(TugasHariIniE2eTest)
#include "tugas_hari_ini_e2e_test.moc"
