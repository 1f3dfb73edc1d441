// The monthly sales recap end to end: the real application with the real client against the real
// sandbox process, signed in as the project manager: the page from the menu on Taman Sentosa,
// its years against Kavera's answer, the fallback to the latest year, the year chips with "Semua
// tahun", a month's unit transfers ("+1 GU" and "incl. 1 GU"), a count opening its transactions
// with as many rows as it counted (Griya Asri's booking cancelled twice in a month among them),
// Permata Niaga's odd history for the manager; and the page when the sandbox stops.
#include <QDate>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>
#include <set>
#include <string_view>

#include "aplikasi_uji.h"
#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "screens/home_screen.h"
#include "screens/laporan/dialog_transaksi.h"
#include "screens/laporan/rekap_penjualan_screen.h"
#include "services/rekap_penjualan.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::tungguSampai;

namespace bj = boost::json;

namespace {

const QString kTsn = QStringLiteral("14");
constexpr int kKolomBulan = 0, kKolomBooking = 1, kKolomBatal = 6;

} // namespace

class RekapPenjualanE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession pm;
    QPointer<RekapPenjualanScreen> layar;

    bool tungguMuat(int sebelum)
    {
        return tungguSampai([&] { return layar && layar->jumlahSelesai() > sebelum && !layar->memuat(); }, 30000);
    }

    // The page from the drawer, on the home's project.
    bool bukaDariMenu(const UserSession &s, const QString &proyek)
    {
        ShellHost *sh = bukaAplikasi(s, proyek);
        if (!uji::tungguBeranda(sh))
            return false;
        ItemLaci *item = nullptr;
        if (!tungguSampai([&] { return (item = sh->laci()->item(Hal::rekap)) != nullptr; }, 20000))
            return false;
        item->klik();
        if (!tungguSampai([&] { return (layar = sh->findChild<RekapPenjualanScreen *>()) != nullptr; }))
            return false;
        return tungguMuat(0);
    }

    // Kavera's monthly rows of the project's recap, as it answers them.
    bj::array rekapKavera(const UserSession &s, const QString &proyek)
    {
        return uji::daftar(
            uji::objek(kirimKavera(s, QStringLiteral("History_penjualan/get_rekap"), "prj_id=" + proyek.toUtf8())),
            "list_data");
    }

    // Kavera's years of the project's recap, newest first.
    QList<int> tahunKavera(const UserSession &s, const QString &proyek)
    {
        std::set<int, std::greater<>> t;
        for (const bj::value &v : rekapKavera(s, proyek))
            t.insert(uji::teks(v.as_object(), "tahun").toInt());
        return QList<int>(t.begin(), t.end());
    }

    // The sum of a count over Kavera's rows of one year.
    static qint64 jumlahKavera(const bj::array &rekap, int tahun, std::string_view kunci)
    {
        qint64 n = 0;
        for (const bj::value &v : rekap)
            if (uji::teks(v.as_object(), "tahun").toInt() == tahun)
                n += qRound64(uji::teks(v.as_object(), kunci).toDouble());
        return n;
    }

    // The table row of a month ("Agu 2026"), or -1.
    int barisBulan(const QString &label) const
    {
        const QList<QList<SelTabel>> &b = layar->tabel()->baris();
        for (int i = 0; i < b.size(); ++i)
            if (b[i].at(kKolomBulan).teks == label)
                return i;
        return -1;
    }

    // Taps a count cell and waits for its dialog to finish loading.
    DialogTransaksi *bukaAngka(int baris, int kolom)
    {
        const SelTabel sel = layar->tabel()->baris().at(baris).at(kolom);
        if (!sel.onTap)
            return nullptr;
        sel.onTap();
        DialogTransaksi *d = nullptr;
        tungguSampai([&] { return (d = shell->findChild<DialogTransaksi *>()) && d->isVisible() && !d->memuat(); },
                     20000);
        return d;
    }

    void tutupDialog(DialogTransaksi *d)
    {
        QPointer<DialogTransaksi> p(d);
        d->dialog()->tutup();
        QVERIFY(tungguSampai([&] { return !p || !p->isVisible(); }));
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
        tutupAplikasi();
    }

    void tahunDanPeralihan()
    {
        QVERIFY(bukaDariMenu(pm, kTsn));
        QCOMPARE(layar->idProyek(), std::optional<QString>(kTsn));
        const QList<int> tahun = tahunKavera(pm, kTsn);
        QVERIFY(tahun.size() >= 2);
        QCOMPARE(layar->daftarTahun(), tahun);
        // This year, or the latest one when this year has no month.
        const int ini = QDate::currentDate().year();
        const int tampil = tahun.contains(ini) ? ini : tahun.first();
        QCOMPARE(layar->tahunTampil(), std::optional<int>(tampil));
        QCOMPARE(layar->barFilter()->aktif().first().label, QStringLiteral("Tahun ") + QString::number(tampil));
        for (const AngkaRekap &a : layar->bulan())
            QCOMPARE(a.awal()->year(), tampil);
        // The tiles sum Kavera's figures of the year shown.
        const bj::array rekap = rekapKavera(pm, kTsn);
        const QList<UbinAngka *> ubin = layar->ubin();
        QStringList labelUbin;
        for (UbinAngka *u : ubin)
            labelUbin << u->label();
        QCOMPARE(labelUbin, (QStringList{"Booking", "Kontrak", "Akad", "Batal", "Nett"}));
        QCOMPARE(ubin.at(0)->nilai(), ribuan(jumlahKavera(rekap, tampil, "book_qty")));
        QCOMPARE(ubin.at(1)->nilai(), ribuan(jumlahKavera(rekap, tampil, "kontrak_qty")));
        QCOMPARE(ubin.at(2)->nilai(), ribuan(jumlahKavera(rekap, tampil, "akad_qty")));
        QVERIFY(ubin.at(0)->sub()->endsWith(QStringLiteral(" · ") + QString::number(tampil)));
        qint64 batal = 0;
        for (const AngkaRekap &a : layar->bulan())
            batal += a.batal();
        QCOMPARE(ubin.at(3)->nilai(), ribuan(batal));
        QCOMPARE(ubin.at(4)->nilai(), ribuan(jumlahKavera(rekap, tampil, "book_qty") - batal));

        // The year chips of the filter sheet: the years and "Semua tahun".
        QVERIFY(layar->barFilter()->buka());
        QWidget *chips = nullptr;
        QVERIFY(tungguSampai([&] { return (chips = shell->findChild<QWidget *>(u"rekapPenjualan.tahun"_qs)); }));
        QStringList label;
        ChipPil *semua = nullptr;
        for (ChipPil *c : chips->findChildren<ChipPil *>()) {
            label << c->label();
            if (c->label() == u"Semua tahun")
                semua = c;
        }
        QStringList harap;
        for (int t : tahun)
            harap << QString::number(t);
        harap << QStringLiteral("Semua tahun");
        QCOMPARE(label, harap);
        semua->klik();
        QTRY_VERIFY(!layar->tahunTampil());
        const auto semuaBulan = layar->bulan();
        QVERIFY(semuaBulan.size() > 2);

        // A month with a unit transfer: "+P GU" beside the count without it, "incl. P GU" with it.
        const auto it = std::find_if(semuaBulan.cbegin(), semuaBulan.cend(),
                                     [](const AngkaRekap &a) { return a.peralihan > 0 && a.batalQty() > 0; });
        QVERIFY(it != semuaBulan.cend());
        const QString bulan = labelBulan(*it->awal());
        const int p = it->peralihan;
        int i = barisBulan(bulan);
        QVERIFY(i >= 0);
        SelTabel sel = layar->tabel()->baris().at(i).at(kKolomBatal);
        QCOMPARE(sel.sub, std::optional<QString>(QStringLiteral("+%1 GU").arg(p)));
        QCOMPARE(sel.teks, QString::number(std::max<qint64>(0, it->batalQty() - p)));
        layar->setTermasukPeralihan(true);
        i = barisBulan(bulan);
        sel = layar->tabel()->baris().at(i).at(kKolomBatal);
        QCOMPARE(sel.sub, std::optional<QString>(QStringLiteral("incl. %1 GU").arg(p)));
        QCOMPARE(sel.teks, QString::number(it->batalQty()));
    }

    // A count opens "<kind> · <month>" with as many rows as it counted: a month of bookings, and
    // Griya Asri's month of three cancellations, one booking cancelled twice.
    void angkaMembukaTransaksi()
    {
        QVERIFY(bukaDariMenu(pm, kTsn));
        layar->pilihTahun(std::nullopt);
        QTRY_VERIFY(!layar->tahunTampil());
        const QList<AngkaRekap> bulan = layar->bulan();
        const auto it = std::find_if(bulan.cbegin(), bulan.cend(), [](const AngkaRekap &a) {
            return a.baris.bulan() > 0 && a.baris.angka("book_qty") > 1;
        });
        QVERIFY(it != bulan.cend());
        const int i = barisBulan(labelBulan(*it->awal()));
        DialogTransaksi *d = bukaAngka(i, kKolomBooking);
        QVERIFY(d);
        QVERIFY2(!d->galat(), qPrintable(d->galat().value_or(QString())));
        QCOMPARE(d->judul(), QStringLiteral("Booking · ") + labelBulan(*it->awal()));
        QCOMPARE(qint64(d->baris().size()), it->baris.angka("book_qty"));
        QCOMPARE(qint64(d->barisTampil().size()), it->baris.angka("book_qty"));
        tutupDialog(d);

        const int n = layar->jumlahSelesai();
        layar->pilihProyek(QStringLiteral("11"));
        QVERIFY(tungguMuat(n));
        layar->pilihTahun(std::nullopt);
        QTRY_VERIFY(!layar->tahunTampil());
        const QList<AngkaRekap> gar = layar->bulan();
        const auto tiga = std::find_if(gar.cbegin(), gar.cend(), [](const AngkaRekap &a) { return a.batalQty() == 3; });
        QVERIFY(tiga != gar.cend());
        d = bukaAngka(barisBulan(labelBulan(*tiga->awal())), kKolomBatal);
        QVERIFY(d);
        QCOMPARE(d->judul(), QStringLiteral("Batal · ") + labelBulan(*tiga->awal()));
        QCOMPARE(d->baris().size(), 3);
        QStringList booking;
        for (const TransaksiRekap &t : d->baris())
            booking << t.bookId();
        QCOMPARE(booking.count(u"70005"_qs), 2);
        tutupDialog(d);
    }

    // Permata Niaga for the manager: nothing this year, so the latest year shows; the odd months
    // ("13", no bookings with two cancellations) are read without fault.
    void riwayatGanjil()
    {
        QVERIFY(bukaDariMenu(masuk(QStringLiteral("manajer")), QStringLiteral("20")));
        const int ini = QDate::currentDate().year();
        QCOMPARE(layar->daftarTahun(), QList<int>({ini - 1, ini - 2}));
        QCOMPARE(layar->tahunTampil(), std::optional<int>(ini - 1));
        layar->pilihTahun(std::nullopt);
        QTRY_VERIFY(!layar->tahunTampil());
        QCOMPARE(layar->bulan().size(), 5);
        const int i = barisBulan(labelBulan(QDate(ini - 2, 5, 1)));
        QVERIFY(i >= 0);
        QCOMPARE(layar->tabel()->baris().at(i).at(kKolomBooking).teks, QStringLiteral("–"));
        QCOMPARE(layar->tabel()->baris().at(i).at(kKolomBatal).teks, QStringLiteral("2"));
        // Month "13" of two years ago is January of last year.
        QVERIFY(barisBulan(labelBulan(QDate(ini - 1, 1, 1))) >= 0);
    }

    // Last: the sandbox stops; a project never read fails with the panel and "Coba lagi".
    void sandboxBerhenti()
    {
        QVERIFY(bukaDariMenu(pm, kTsn));
        sandbox.berhenti();
        const int n = layar->jumlahSelesai();
        layar->pilihProyek(QStringLiteral("17"));
        QVERIFY(tungguSampai([&] { return layar->jumlahSelesai() > n && !layar->memuat(); }, 60000));
        PesanLaporan *p = layar->pesan();
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat rekap"));
        QVERIFY(p->tombolCoba());
        QCOMPARE(p->tombolCoba()->label(), QStringLiteral("Coba lagi"));
    }
};

QTEST_MAIN(RekapPenjualanE2eTest)
#include "rekap_penjualan_e2e_test.moc"
