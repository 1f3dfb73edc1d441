// The staff follow-up report end to end: the real application with the real client against the
// real sandbox process, signed in as the project manager on Bukit Permata: the home card, "Buka
// Laporan Tim", the tiles, chips and status segments, the duties the seed gives (down payments
// due today and five days ago but not tomorrow, a late file without a bank in two sections, a
// booking of today), a section dialog, a note written in the mortgage follow-up dialog reaching
// the open dialog, the card and the tiles without a reload, the staff activity of today and of
// seven days; which accounts see the reports in the menu; and the page when the sandbox stops.
#include <QDate>
#include <QTest>

#include <algorithm>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "models/grup_tl.h"
#include "screens/home_screen.h"
#include "screens/kpr/tindak_lanjut_kpr.h"
#include "screens/laporan/laporan_tim_screen.h"
#include "services/kavera_api.h"
#include "services/laporan_tim.h"
#include "services/tindak_lanjut.h"
#include "services/tindak_lanjut_kpr.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "widgets/aktivitas_tim.h"
#include "widgets/form_parts.h"
#include "widgets/kartu_laporan_tim.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kBpm = QStringLiteral("17");
const QString kTelat = QStringLiteral("b70210"); // late, without a bank and without a contract

const BagianLaporan *bagianBerjudul(const QList<BagianLaporan> &laporan, const QString &judul)
{
    const auto it =
        std::find_if(laporan.cbegin(), laporan.cend(), [&](const BagianLaporan &b) { return b.judul == judul; });
    return it == laporan.cend() ? nullptr : &*it;
}

QStringList kunci(const QList<ItemLaporan> &item)
{
    QStringList k;
    for (const ItemLaporan &i : item)
        k << i.kunci;
    return k;
}

bool adaTeks(const QWidget *w, const QString &teks)
{
    const QList<TeksTema *> semua = w->findChildren<TeksTema *>();
    return std::any_of(semua.cbegin(), semua.cend(), [&](const TeksTema *t) { return t->teks() == teks; });
}

} // namespace

class LaporanTimE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession pm;
    QPointer<LaporanTimScreen> layar;
    QPointer<HomeScreen> home;

    // The app on the manager's home with the report loaded on its card.
    KartuLaporanTim *bukaBeranda(ShellHost *&sh)
    {
        sh = bukaAplikasi(pm, kBpm);
        home = uji::tungguBeranda(sh);
        if (!home)
            return nullptr;
        KartuLaporanTim *kartu = nullptr;
        tungguSampai(
            [&] {
                kartu = home ? home->kartuLaporanTim() : nullptr;
                return kartu && !kartu->keadaan().memuat && kartu->keadaan().bagian;
            },
            30000);
        return kartu;
    }

    bool tungguHalaman(ShellHost *sh)
    {
        return tungguSampai(
            [&] {
                layar = sh->findChild<LaporanTimScreen *>();
                return layar && layar->jumlahSelesai() > 0 && !layar->memuat();
            },
            30000);
    }

    QStringList nilaiUbin() const
    {
        QStringList n;
        for (UbinAngka *u : layar->ubin())
            n << u->nilai();
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        DialogMotion::durasiMs() = 0;
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        pm = masuk(QStringLiteral("pm"));
    }
    void cleanup()
    {
        layar = nullptr;
        home = nullptr;
        tutupAplikasi();
    }

    // The reports in the menu: the three pages for the project manager, the manager and the
    // administrator, none for the others.
    void menuLaporan_data()
    {
        QTest::addColumn<QString>("akun");
        QTest::addColumn<bool>("lihat");
        for (const char *a : {"pm", "manajer", "admin"})
            QTest::newRow(a) << QString::fromLatin1(a) << true;
        for (const char *a : {"kasir", "marketing", "kpr", "legal", "penjualan", "umum"})
            QTest::newRow(a) << QString::fromLatin1(a) << false;
    }
    void menuLaporan()
    {
        QFETCH(QString, akun);
        QFETCH(bool, lihat);
        ShellHost *sh = bukaAplikasi(masuk(akun), kBpm);
        QVERIFY(uji::tungguBeranda(sh));
        QVERIFY(RegistriHal::ada(Hal::laporan));
        // The drawer is built again once the account's job title is known.
        if (lihat)
            QVERIFY(tungguSampai([&] { return sh->laci()->item(Hal::laporan) != nullptr; }, 20000));
        for (Hal h : {Hal::laporan, Hal::mikro, Hal::rekap})
            QVERIFY2((sh->laci()->item(h) != nullptr) == (lihat && RegistriHal::ada(h)), qPrintable(hal::kunci(h)));
    }

    void kartuSampaiDialog()
    {
        ShellHost *sh = nullptr;
        KartuLaporanTim *kartu = bukaBeranda(sh);
        QVERIFY(kartu);
        QVERIFY(adaTeks(kartu, QStringLiteral("LAPORAN TIM HARI INI")));
        const QPair<int, int> awal = kartu->hitung();
        QVERIFY(awal.second > 0);
        QCOMPARE(kartu->teksUtama(), QStringLiteral("%1 dari %2 ditindaklanjuti").arg(awal.first).arg(awal.second));

        // "Buka Laporan Tim" opens the page on the home's project with the home's report.
        QTest::mouseClick(kartu->tombolBuka(), Qt::LeftButton);
        QVERIFY(tungguHalaman(sh));
        QCOMPARE(layar->proyekId(), std::optional<QString>(kBpm));
        QVERIFY2(!layar->galat(), qPrintable(layar->galat().value_or(QString())));
        const QList<BagianLaporan> laporan = *layar->bagian();
        QCOMPARE(hitungLaporan(laporan), awal);
        const auto ubin = [&](QPair<int, int> h) {
            return QStringList{QString::number(h.second), QString::number(h.first), QString::number(h.second - h.first),
                               QString::number(persenSelesai(h.first, h.second)) + u'%'};
        };
        QCOMPARE(nilaiUbin(), ubin(awal));

        // The seed's duties: Bukit Permata booked today; down payments due today and five days
        // ago but not tomorrow; the late file without a bank in both its sections.
        const BagianLaporan *jual = bagianBerjudul(laporan, QStringLiteral("Penjualan hari ini"));
        QVERIFY(jual && jual->item.isEmpty());
        QVERIFY2(jual->ringkasan.endsWith(u" penjualan tercatat hari ini"), qPrintable(jual->ringkasan));
        const BagianLaporan *um = bagianBerjudul(laporan, QStringLiteral("Uang muka jatuh tempo"));
        QVERIFY(um);
        QVERIFY(kunci(um->item).contains(u"70206-3"_qs) && kunci(um->item).contains(u"70212-1"_qs));
        QVERIFY(!kunci(um->item).contains(u"70202-1"_qs));
        const BagianLaporan *telat = bagianBerjudul(laporan, QStringLiteral("KPR terlambat"));
        const BagianLaporan *bank = bagianBerjudul(laporan, QStringLiteral("Bank KPR belum dipilih"));
        QVERIFY(telat && bank);
        QVERIFY(kunci(telat->item).contains(kTelat) && kunci(bank->item).contains(kTelat));
        QVERIFY(bagianBerjudul(laporan, QStringLiteral("Sertifikat/IMB unit akad belum tersedia")));

        // Chips of the divisions, status segments with their counts.
        QStringList chip;
        for (ChipPil *c : layar->chipDivisi())
            chip << c->label();
        for (const char *d : {"Kasir", "Admin KPR", "Legal"})
            QVERIFY2(std::any_of(chip.cbegin(), chip.cend(),
                                 [&](const QString &c) { return c.startsWith(QString::fromLatin1(d)); }),
                     qPrintable(chip.join(u',')));
        const QStringList segmen = layar->segmenStatus()->pilihan();
        QCOMPARE(segmen.size(), 3);
        QVERIFY(segmen[1].startsWith(u"Belum") && segmen[2].startsWith(u"Sudah"));

        // The late files' dialog, under "Belum".
        const int iTelat = int(
            std::distance(laporan.cbegin(), std::find_if(laporan.cbegin(), laporan.cend(), [](const BagianLaporan &b) {
                              return b.judul == u"KPR terlambat";
                          })));
        QCoro::Task<void> bukaDialog = layar->bukaBagian(iTelat);
        QVERIFY(tungguSampai([&] { return layar->dialogBagian() && layar->dialogBagian()->isVisible(); }));
        DialogBagianTim *d = layar->dialogBagian();
        const auto kunciBelum = [&] {
            QStringList k;
            for (int i : d->bacaan().belum)
                k << d->bacaan().bagian.item.at(i).kunci;
            return k;
        };
        QVERIFY(kunciBelum().contains(kTelat));
        const int selesai = layar->jumlahSelesai();

        // The mortgage follow-up dialog, as the KPR page opens it: the late file is ticked with
        // the first preset reason.
        KaveraApi api(pm);
        const QList<KelompokTL> kelompok = kelompokKpr(tunggu(api.fetchProsesKpr(kBpm)));
        QWidget jendela;
        jendela.resize(1100, 800);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QCoro::Task<void> tl = bukaTindakLanjut(&jendela, kelompok, {}, pm);
        uji::tenang();
        auto *dtl = jendela.findChild<DialogTindakLanjut *>();
        QVERIFY(dtl);
        BarisUnitTL *baris = nullptr;
        for (BarisUnitTL *b : dtl->barisTampil())
            if (b->file().kunci() == kTelat && !baris)
                baris = b;
        QVERIFY(baris);
        QTest::mouseClick(baris->kotakCentang(), Qt::LeftButton);
        KerangkaDialog *alasan = nullptr;
        QVERIFY(
            tungguSampai([&] { return (alasan = jendela.findChild<KerangkaDialog *>(u"tl.alasan"_qs)) != nullptr; }));
        const QList<ChipPil *> preset = alasan->findChildren<ChipPil *>();
        QVERIFY(!preset.isEmpty());
        preset.first()->klik();
        alasan->findChild<Tombol *>(QStringLiteral("tl.alasan.simpan"))->klik();
        QVERIFY(tungguSampai([&] { return TindakLanjutStore::hariIni(kTelat, QStringLiteral("telat")).has_value(); }));

        // Moved to "Sudah" in the open dialog, on the card and the tiles, without a new load; the
        // same file's duty of the other group stays open.
        QTRY_VERIFY(!kunciBelum().contains(kTelat));
        QCOMPARE(kartu->hitung(), qMakePair(awal.first + 1, awal.second));
        QCOMPARE(kartu->teksUtama(), QStringLiteral("%1 dari %2 ditindaklanjuti").arg(awal.first + 1).arg(awal.second));
        QTRY_COMPARE(nilaiUbin(), ubin(qMakePair(awal.first + 1, awal.second)));
        QCOMPARE(layar->jumlahSelesai(), selesai);
        QVERIFY(!BagianLaporan::ditindaklanjuti(bank->item.at(int(kunci(bank->item).indexOf(kTelat)))));

        dtl->dialog()->tutup();
        tunggu(std::move(tl));
        d->dialog()->tutup();
        tunggu(std::move(bukaDialog));
        // The note is taken back, so that the other cases start from the seed.
        tunggu(TindakLanjutStore::batal(pm, kTelat, QStringLiteral("telat")));
    }

    // "Aktivitas Tim": today's log, then the seven days up to today.
    void aktivitasTim()
    {
        ShellHost *sh = bukaAplikasi(pm, kBpm);
        QVERIFY(uji::tungguBeranda(sh));
        sh->dorong(LaporanTimScreen::halaman(pm, kBpm));
        QVERIFY(tungguHalaman(sh));
        BlokAktivitasTim *a = layar->aktivitas();
        QVERIFY(a);
        QCOMPARE(a->segmen()->pilihan(), QStringList({"Hari ini", "7 hari"}));
        QVERIFY(tungguSampai([&] { return !a->memuat(); }));
        QVERIFY(!a->tujuhHari());
        const int sebelum = int(sandbox.bacaLog().size());
        a->pilihRentang(QStringLiteral("7 hari"));
        QVERIFY(a->tujuhHari());
        QVERIFY(tungguSampai([&] { return !a->memuat() && int(sandbox.bacaLog().size()) > sebelum; }));
        QVERIFY2(a->teksGalat().isEmpty(), qPrintable(a->teksGalat()));
        const QDate hari = QDate::currentDate();
        // The read covers the seven local days up to today (the log's days are UTC days, so it
        // may ask one more on each side).
        const QStringList baca = sandbox.bacaLog().last();
        QCOMPARE(baca.size(), 3);
        const QDate dari = QDate::fromString(baca[1], Qt::ISODate), sampai = QDate::fromString(baca[2], Qt::ISODate);
        QVERIFY2(dari.isValid() && dari <= hari.addDays(-6) && dari >= hari.addDays(-7), qPrintable(baca[1]));
        QVERIFY2(sampai.isValid() && sampai >= hari && sampai <= hari.addDays(1), qPrintable(baca[2]));
    }

    // Last: the sandbox stops; a project whose home data were never read (no cached answers to
    // fall back on) fails with the panel and "Coba lagi".
    void sandboxBerhenti()
    {
        ShellHost *sh = bukaAplikasi(pm, kBpm);
        QVERIFY(uji::tungguBeranda(sh));
        sh->dorong(LaporanTimScreen::halaman(pm, kBpm));
        QVERIFY(tungguHalaman(sh));
        sandbox.berhenti();
        const int n = layar->jumlahSelesai();
        layar->pilihProyek(QStringLiteral("14"));
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > n && !layar->memuat(); }, 60000));
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat laporan"));
        QVERIFY(p->tombolCoba());
        QCOMPARE(p->tombolCoba()->label(), QStringLiteral("Coba lagi"));
        QVERIFY(layar->ubin().isEmpty());
    }
};

QTEST_MAIN(LaporanTimE2eTest)
#include "laporan_tim_e2e_test.moc"
